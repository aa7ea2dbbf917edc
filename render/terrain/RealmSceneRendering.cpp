/*
 * Assembles the parts a realm scene draws with, taking grids, settings and group nodes from the
 * scene context. The renderer is built over the client grid and fed the existing cells before it
 * is handed out, while the camera part wraps either the scene's camera or one made here. Missing
 * lights, models or a missing main camera are tolerated; grids of the wrong kind are not.
 */
#include "render/terrain/RealmSceneRendering.h"

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/layer_mask.h"
#include "engine/render/light.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/grid/ClientRegionGrid.h"
#include "render/scene/ClientCreatureSprites.h"
#include "render/scene/RealmCamera.h"
#include "render/terrain/RealmTerrainRenderer.h"

namespace ZarizadirEzoder {

namespace {

// The view at zoom 1: the camera's height above the ground and its pitch.
constexpr float kFarthestHeight = 420.0f;
constexpr float kFarthestPitch = 55.0f;
constexpr float kFieldOfView = 40.0f;
constexpr float kFarClip = 3000.0f;
constexpr float kNearClip = 5.0f;

// The season's directional light: the first enabled one of the scene.
engine::Light* SceneLight() {
  // Null when no enabled directional light exists; the renderer is then created without one.
  for (engine::Light* light : engine::find_all<engine::Light>())
    if (light->enabled() && light->type == engine::LightType::directional) return light;
  return nullptr;
}

}  // namespace

// Both grids are checked before anything is built, so a refusal leaves nothing half made. The
// season argument is not used: the settings come from the context.
std::unique_ptr<IRealmRenderer> RealmSceneRendering::CreateRenderer(RealmSceneContext& context, SeasonType) {
  ClientRealm& realm = context.Realm();
  auto* grid = ClientHexGrid::Of(realm.Grid());
  if (!grid || !VorudizovEdade::ClientRegionGrid::Of(realm.RegionGrid())) {
    engine::log::warning("The realm's grids are not the client's: the realm is not drawn");
    return nullptr;
  }
  std::unique_ptr<RealmRenderersFactory> renderers =
      m_renderers ? m_renderers() : std::make_unique<RealmSceneRenderers>();
  auto rendering =
      std::make_unique<RealmRendering>(SceneLight(), *grid, &realm.EffectsGroupNode(),
                                       context.Settings().RealmSettings.get(), std::move(renderers));
  // Done before the renderer is returned, so the caller receives one that already knows the cells
  // present in the grid.
  rendering->DisplayCellsAlreadyRead();
  return std::make_unique<RealmRendererPart>(std::move(rendering));
}

std::unique_ptr<IRealmCreatureSprites> RealmSceneRendering::CreateCreatureSprites(std::string_view modelSet,
                                                                                  std::string_view shader) {
  // The set's models come from the creature settings loaded under that name.
  const ClientCreaturesSetup* settings = nullptr;
  // A name matching neither set leaves the settings null, and the sprites are then made with null
  // models but still with the given shader.
  if (modelSet == kCreaturePeopleModelSet) settings = ClientRealm::ClientCreaturePeopleSettings().get();
  else if (modelSet == kCreatureAnimalsModelSet)
    settings = ClientRealm::ClientCreatureAnimalsSettings().get();
  return std::make_unique<ClientCreatureSprites>(settings ? settings->CreatureModels.get() : nullptr, shader);
}

engine::Camera& RealmSceneRendering::CreateMainCamera() {
  engine::SceneObject& object = engine::SceneObject::create("Main Camera");
  object.tag = "MainCamera";
  object.transform().set_local_position({0.0f, kFarthestHeight, 0.0f});
  object.transform().set_local_euler_angles({kFarthestPitch, 0.0f, 0.0f});
  engine::Camera& camera = object.add_component<engine::Camera>();
  camera.field_of_view = kFieldOfView;
  camera.near_clip = kNearClip;
  camera.far_clip = kFarClip;
  // The interface's layers have their own cameras; the reflection-only
  // layer is drawn by the reflections alone.
  uint32_t mask = engine::kEverythingMask;
  // Each layer found has its bit cleared: index 5 removes bit 5 and leaves the rest. An unknown
  // layer gives a negative index, which must not reach the shift.
  for (const char* layer : {"Vistra", "Vistra2", "NoView"})
    if (const int index = engine::Layers::index(layer); index >= 0) mask &= ~(1u << index);
  camera.culling_mask = mask;
  return camera;
}

// A main camera already in the scene is used as it is, without the lens values and layer mask set
// above. The callback keeps a bare pointer to the state, so the state must outlive the returned
// camera.
std::unique_ptr<IRealmCamera> RealmSceneRendering::CreateCamera(RealmSceneContext& context,
                                                                ClientRealmState& state) {
  ClientRealm& realm = context.Realm();
  engine::Camera* camera = engine::Camera::main();
  if (!camera) camera = &CreateMainCamera();
  ClientRealmState* owner = &state;
  return std::make_unique<RealmCamera>(owner, *camera, [owner] { owner->OnCameraMoved(); }, &realm,
                                       realm.RegionGrid());
}

}  // namespace ZarizadirEzoder
