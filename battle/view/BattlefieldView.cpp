/*
 * Shows a running battle by mirroring the simulation's model into scene objects: two armies, the
 * projectiles in flight, and the grass, decals, water and light around them. The constructor
 * settles where its settings come from, prepares the scene and then builds both armies under one
 * "Armies" node, which is turned half round for a rotated view. Positions called local are
 * relative to that node; terrain and picking queries turn them to global, cast a ray and turn the
 * result back. FramestepUpdate moves the armies first, then the projectiles, and regroups the
 * volleys on each call. Destroy takes everything down, dependents first, and the destructor runs
 * it as well.
 */
#include "battle/view/BattlefieldView.h"

#include <algorithm>
#include <cmath>

#include "battle/setup/ClientBattleSetup.h"
#include "battle/setup/VectorHelpers.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/SoldierModel.h"
#include "battle/sim/UnitModel.h"
#include "battle/view/BattlefieldWind.h"
#include "battle/view/BatchingGrass.h"
#include "battle/view/SoldierEffectManager.h"
#include "battle/view/IDecals.h"
#include "battle/view/ProjectileView.h"
#include "battle/view/SoldierView.h"
#include "engine/core/log.h"
#include "engine/core/layers.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/shader.h"
#include "engine/anim/animation.h"
#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "render/terrain/SurfaceReflection.h"
#include "shell/Client.h"
#include "shell/MaterialAlphaMode.h"
#include "shell/PlatformQualitySettings.h"

namespace ZarizadirEzoder {

using namespace VozazaradAderaz;

namespace {

// Searches depth first and returns the first match, testing a child before its descendants. The
// root's own name is not tested.
engine::Transform* FindIncludingInactive(engine::Transform& root, std::string_view name) {
  for (int i = 0; i < root.child_count(); ++i) {
    engine::Transform* child = root.get_child(i);
    if (!child) continue;
    if (child->scene_object()->name() == name) return child;
    if (engine::Transform* found = FindIncludingInactive(*child, name)) return found;
  }
  return nullptr;
}

// Gives the one-bit ray mask of the terrain layer, so layer 8 would give 256. Without such a layer
// it gives 0, which the callers take as having no ground to hit.
uint32_t TerrainMask() {
  const int layer = engine::Layers::index("Terrain");
  return layer < 0 ? 0u : 1u << static_cast<unsigned>(layer);
}

}  // namespace

// The model is kept by address and its simulation and both armies are dereferenced here, so they
// must exist and the model must outlive this view.
BattlefieldView::BattlefieldView(bool rotated, SeasonType season, BattlefieldModel& model, SideType playerSide,
                                 std::shared_ptr<engine::Texture> crestLeft, std::shared_ptr<engine::Texture> crestRight,
                                 engine::Color colourLeft, engine::Color soldierColourLeft, engine::Color colourRight,
                                 engine::Color soldierColourRight, IBattleScene* scene, BattleSceneRecord* record)
    : m_model(&model),
      m_scene(scene),
      m_record(record ? record : scene ? &scene->Record() : nullptr),
      m_rotated(rotated),
      m_season(season),
      m_playerSide(playerSide) {
  // The record comes from the argument, else from the scene, else from one owned here. This must
  // be settled before the wind is created and before Settings() is called, as both read it.
  if (!m_record) {
    m_ownRecord = std::make_unique<BattleSceneRecord>();
    m_record = m_ownRecord.get();
  }
  m_wind = std::make_unique<Wind>(CreateBattlefieldWind(*m_record));
  if (const ClientBattleSetup::Template& decals = Settings().ExplosionDecalMoldex; decals)
    m_explosionDecals = std::make_unique<IDecals>(*decals);
  const BattleAnimSetup& animations = model.Simulation->AnimationSettings;
  const auto clipCount = static_cast<std::size_t>(std::max(0, animations.ClipCount()));
  // These three lists run in parallel and are indexed by a clip's Index. They are sized once here,
  // and a negative clip count is taken as zero.
  m_soldierAnimationInfos.assign(clipCount, nullptr);
  m_battleAnimationClips.assign(clipCount, nullptr);
  m_missingClipReported.assign(clipCount, false);
  if (animations.Groups)
    for (const auto& group : *animations.Groups) {
      if (!group || !group->Categories) continue;
      for (const auto& category : *group->Categories) {
        if (!category || !category->Variations) continue;
        // Infos with an index outside the lists are skipped, and when two share an index the later
        // one stays. The stored pointers are not owned, so the animation settings must stay alive
        // as long as they are used.
        for (const auto& info : *category->Variations)
          if (info && info->Index >= 0 && static_cast<std::size_t>(info->Index) < clipCount)
            m_soldierAnimationInfos[static_cast<std::size_t>(info->Index)] = info.get();
      }
    }

  m_movementParticleTemplates = engine::find("Particle");
  engine::SceneObject& armies = engine::SceneObject::create("Armies");
  m_armiesRootNode = &armies.transform();
  m_unitFXRootNode = &engine::SceneObject::create("UnitFX", &armies.transform()).transform();
  m_projectilesRootNode = &engine::SceneObject::create("Projectiles", &armies.transform()).transform();
  SetUpLight();
  SetUpBackground();
  SetUpGrass();
  SetUpReflections();
  // This half turn about the vertical axis is the same change that LocalPosition and
  // GlobalPosition compute by negating x and z; the three must stay in step.
  armies.transform().set_local_euler_angles({0, rotated ? 180.0f : 0.0f, 0});
  // The handler captures this view, so the token is kept for Destroy to unhook it from the model.
  m_impactToken = model.OnAOEProjectileImpact.add(
      [this](ArtilleryModel* artillery, Vector2D position) { OnAOEProjectileImpact(artillery, position); });

  m_stepCount = 0;
  m_leftArmy = std::make_unique<ArmyView>(*model.LeftArmy, *this, armies.transform(), std::move(crestLeft), colourLeft,
                                          soldierColourLeft);
  m_rightArmy = std::make_unique<ArmyView>(*model.RightArmy, *this, armies.transform(), std::move(crestRight),
                                           colourRight, soldierColourRight);
  m_soldierEffectManager = std::make_unique<SoldierEffectManager>();
}

BattlefieldView::~BattlefieldView() { Destroy(); }

// The record is asked on each call, so settings it receives later take over from the defaults. The
// defaults are made only when first needed, hence the const_cast.
const ClientBattleSetup& BattlefieldView::Settings() const {
  if (const ClientBattleSetup* s = m_record->BattleSettings.get()) return *s;
  auto& self = const_cast<BattlefieldView&>(*this);
  if (!self.m_defaultSettings) self.m_defaultSettings = std::make_unique<ClientBattleSetup>();
  return *m_defaultSettings;
}

// The running client's settings come first, then ClientlessQuality, and last a default object made
// on first use.
const PlatformQualitySettings& BattlefieldView::Quality() const {
  if (Client::HasInstance())
    if (const PlatformQualitySettings* q = Client::PlatformQualitySettings()) return *q;
  if (ClientlessQuality) return *ClientlessQuality;
  auto& self = const_cast<BattlefieldView&>(*this);
  if (!self.m_defaultQuality) self.m_defaultQuality = std::make_unique<PlatformQualitySettings>();
  return *m_defaultQuality;
}

// Without a group in the record, the armies' root node is used, which is null once Destroy has
// run.
engine::Transform* BattlefieldView::UI3DGroup() const {
  if (engine::SceneObject* group = m_record->UI3DGroup.get()) return &group->transform();
  return m_armiesRootNode.get();
}

void BattlefieldView::SetUpLight() {
  engine::SceneObject* lightObject = engine::find("Directional light");
  engine::Light* light = lightObject ? lightObject->get_component<engine::Light>() : nullptr;
  if (!light) return;
  const PlatformQualitySettings& q = Quality();
  // The number is carried over through int, so the two shadow enums must keep matching values.
  light->shadows = static_cast<engine::LightShadows>(static_cast<int>(q.BattleShadows));
  // The factor multiplies the intensity the light already has: 1.2 with a factor of 0.5 gives 0.6.
  // Running this twice on the same light would apply the factor twice, so it belongs to
  // construction only.
  switch (m_season) {
    case SeasonType::Summer: light->intensity *= q.BattleSummerLightIntensity; break;
    case SeasonType::Autumn: light->intensity *= q.BattleAutumnLightIntensity; break;
    case SeasonType::Winter: light->intensity *= q.BattleWinterLightIntensity; break;
    case SeasonType::Spring: light->intensity *= q.BattleSpringLightIntensity; break;
    default: break;
  }
}

// At medium quality the background's richer parts are switched on by their
// own settings; every root "Background" then takes the alpha mode of the
// device.
void BattlefieldView::SetUpBackground() {
  const PlatformQualitySettings& q = Quality();
  if (q.BattlefieldQuality == PlatformQualitySettings::EBattlefieldQuality::_MQ)
    if (engine::SceneObject* background = engine::find("Background")) {
      // The part is only ever switched on; with its setting off it keeps the state it had in the
      // scene.
      if (engine::Transform* high = FindIncludingInactive(background->transform(), "HIGH_SPEC");
          high && q.MQBattleHighAssets)
        high->scene_object()->set_active(true);
      if (engine::Transform* grass = FindIncludingInactive(background->transform(), "grass");
          grass && q.MQBattleGrassAssets)
        grass->scene_object()->set_active(true);
    }
  for (engine::Scene* scene : engine::Scenes::loaded())
    for (engine::SceneObject* root : scene->roots())
      if (root && root->name() == "Background") MaterialSetAlphaMode(*root);
}

// Walks the whole subtree. An object without a renderer or material is passed over, but its
// children are still visited.
void BattlefieldView::MaterialSetAlphaMode(engine::SceneObject& object) const {
  if (auto* renderer = object.get_component<engine::Renderer>())
    if (renderer->shared_material()) MaterialSetAlphaMode(*renderer->material());
  engine::Transform& t = object.transform();
  for (int i = 0; i < t.child_count(); ++i)
    if (engine::Transform* child = t.get_child(i)) MaterialSetAlphaMode(*child->scene_object());
}

// Cut-out foliage in the alpha form the device affords.
void BattlefieldView::MaterialSetAlphaMode(engine::Material& material) const {
  SetMaterialAlphaMode(material, Quality());
}

// The scene's grass tufts are drawn by the batchers from here on: each tuft
// stands on the ground and casts no shadow, and the source objects go dark.
void BattlefieldView::SetUpGrass() {
  m_batchingGrass = std::make_unique<ZarizadirEzoder::BatchingGrass>();
  if (engine::SceneObject* grass = engine::find("grass")) {
    engine::Transform& root = grass->transform();
    for (int i = 0; i < root.child_count(); ++i) {
      engine::Transform* tuft = root.get_child(i);
      if (!tuft) continue;
      if (auto* renderer = tuft->scene_object()->get_component<engine::MeshRenderer>())
        renderer->cast_shadows = engine::ShadowCasting::off;
      // The tuft is put on the ground before AddGrass is called, so the batcher is handed tufts
      // already at their final height.
      tuft->set_position(GetTerrainPosition(false, tuft->position()));
    }
    m_batchingGrass->AddGrass(grass);
    grass->set_active(false);
  }
  // The "fake" object is batched separately and, unlike the grass, is neither moved to the ground
  // nor has its shadows changed.
  m_batchingFake = std::make_unique<ZarizadirEzoder::BatchingFake>();
  if (engine::SceneObject* fake = engine::find("fake")) {
    m_batchingFake->AddFake(fake);
    fake->set_active(false);
  }
}

// Every child of the scene's "Reflection" object is a water surface of its
// own level, reflecting only what is on the "Reflection" layer.
void BattlefieldView::SetUpReflections() {
  const PlatformQualitySettings& q = Quality();
  if (!q.WaterReflection) return;
  engine::SceneObject* reflection = engine::find("Reflection");
  if (!reflection) return;
  const int layer = engine::Layers::index("Reflection");
  const uint32_t mask = layer < 0 ? 0u : 1u << static_cast<unsigned>(layer);
  engine::Transform& root = reflection->transform();
  // One level is made per child, so a child's index is also the index of its level. A null child
  // is skipped and does not shift the levels of those after it.
  const int32_t n = root.child_count();
  m_surfaceReflectionLevels =
      std::make_unique<RealmSurfaceReflectionLevels>(nullptr, n, q.WaterReflectionTextureSize, mask);
  for (int32_t i = 0; i < n; ++i) {
    engine::Transform* surface = root.get_child(i);
    if (!surface) continue;
    auto& component = surface->scene_object()->add_component<SurfaceReflection>();
    component.Offset = {0, 0, 0};
    component.Level = m_surfaceReflectionLevels->GetSurfaceByIndex(i);
  }
}

// The levels exist only if the setting was on and a "Reflection" object was found during
// construction, so both are tested here.
void BattlefieldView::ReflectionDirty() {
  if (Quality().WaterReflection && m_surfaceReflectionLevels) m_surfaceReflectionLevels->DirtyAll();
}

// ---- frames -----------------------------------------------------------------------

engine::Vector3 BattlefieldView::LocalPosition(engine::Vector3 global) const {
  return m_rotated ? engine::Vector3{-global.x, global.y, -global.z} : global;
}

engine::Vector3 BattlefieldView::GlobalPosition(engine::Vector3 local) const {
  return m_rotated ? engine::Vector3{-local.x, local.y, -local.z} : local;
}

// Puts a position on the ground and returns it in the frame it was given in. The ray starts at
// height 50 and runs 100 down, so only ground between heights 50 and -50 is found; without a hit
// the height stays as it was.
engine::Vector3 BattlefieldView::GetTerrainPosition(bool isLocalPosition, engine::Vector3 position) const {
  engine::Vector3 global = isLocalPosition ? GlobalPosition(position) : position;
  if (const uint32_t mask = TerrainMask()) {
    if (auto hit = engine::Physics::raycast({global.x, 50, global.z}, {0, -1, 0}, 100, mask)) global.y = hit->point.y;
  }
  return isLocalPosition ? LocalPosition(global) : global;
}

// The simulation's flat y becomes the scene's z. The height starts at 0 and stays there when no
// ground is found.
engine::Vector3 BattlefieldView::GetTerrainPosition(Fixed32 x, Fixed32 y, bool isLocalPosition) const {
  return GetTerrainPosition(isLocalPosition, {static_cast<float>(x), 0, static_cast<float>(y)});
}

// The caller's hit is written only when ground is found; otherwise it keeps its old value.
bool BattlefieldView::RayCast(engine::Vector3 position, engine::Vector3 direction, float distance, engine::Vector3& hit,
                              bool isLocalPosition) const {
  if (isLocalPosition) {
    position = GlobalPosition(position);
    // A direction can go through GlobalPosition as well, because the change is a pure turn with no
    // offset, and it leaves lengths unchanged.
    direction = GlobalPosition(direction);
  }
  const uint32_t mask = TerrainMask();
  if (!mask) return false;
  auto found = engine::Physics::raycast(position, direction, distance, mask);
  if (!found) return false;
  hit = isLocalPosition ? LocalPosition(found->point) : found->point;
  return true;
}

// ---- picking ----------------------------------------------------------------------

bool BattlefieldView::GetLocalHitPosition(const engine::Ray& ray, engine::Vector3& hitPosition) const {
  const uint32_t mask = TerrainMask();
  auto found = mask ? engine::Physics::raycast(ray, 1000, mask) : std::nullopt;
  if (!found || !found->collider || found->collider->is_pending_destroy()) {
    hitPosition = {0, 0, 0};
    return false;
  }
  hitPosition = LocalPosition(found->point);
  return true;
}

// Both armies must exist, since they are used without a test. The same ground point is tested
// against each, so one ray can find a unit on both sides.
engine::Vector3 BattlefieldView::GetHitUnits(const engine::Ray& ray, UnitView*& leftUnit, UnitView*& rightUnit) const {
  engine::Vector3 p;
  if (!GetLocalHitPosition(ray, p)) {
    leftUnit = rightUnit = nullptr;
    // A point far off the field marks the miss for callers that look only at the position.
    return {9999, 9999, 9999};
  }
  const float grow = Settings().UnitSelectionBoundingBoxGrow;
  leftUnit = m_leftArmy->GetBestAliveContainingUnit(p, grow);
  rightUnit = m_rightArmy->GetBestAliveContainingUnit(p, grow);
  return p;
}

engine::Vector3 BattlefieldView::HitUnits(const engine::Ray& ray, IUnitView*& leftUnit, IUnitView*& rightUnit) const {
  // A reference to an IUnitView pointer cannot bind to a UnitView pointer, so the results pass
  // through locals of the concrete type.
  UnitView *left = nullptr, *right = nullptr;
  const engine::Vector3 hit = GetHitUnits(ray, left, right);
  leftUnit = left;
  rightUnit = right;
  return hit;
}

void BattlefieldView::HitArtilleries(const engine::Ray& ray, IArtilleryView*& leftArtillery,
                                     IArtilleryView*& rightArtillery) const {
  ArtilleryView *left = nullptr, *right = nullptr;
  GetHitArtilleries(ray, left, right);
  leftArtillery = left;
  rightArtillery = right;
}

// Works like GetHitUnits but returns no position: when the ray misses the ground, both results are
// null.
void BattlefieldView::GetHitArtilleries(const engine::Ray& ray, ArtilleryView*& leftArtillery,
                                        ArtilleryView*& rightArtillery) const {
  engine::Vector3 p;
  if (!GetLocalHitPosition(ray, p)) {
    leftArtillery = rightArtillery = nullptr;
    return;
  }
  leftArtillery = m_leftArmy->GetBestContainingArtillery(p);
  rightArtillery = m_rightArmy->GetBestContainingArtillery(p);
}

ProjectileView* BattlefieldView::NearestProjectile(const std::vector<ProjectileView*>& candidates,
                                                   engine::Vector3 position, ProjectileType type) {
  ProjectileView* best = nullptr;
  // The limit is compared with a squared distance, so it reaches about 31.6 units: offsets of 30
  // and 9 give 981 and count, while 30 and 10 give 1000 and do not.
  float bestDistance = 1000;
  for (ProjectileView* view : candidates) {
    if (!view || view->Type() != type) continue;
    // Height is left out, so a projectile high above the point is as near as one on the ground. On
    // equal distances the earlier candidate stays.
    const engine::Vector3 p = view->LocalPosition();
    const float dx = p.x - position.x;
    const float dz = p.z - position.z;
    const float d = dx * dx + dz * dz;
    if (d < bestDistance) {
      bestDistance = d;
      best = view;
    }
  }
  return best;
}

// Looks through the views still held by model address, which include those past their flight but
// not the ones moved to the linked list.
ProjectileView* BattlefieldView::GetProjectileNear(engine::Vector3 localPosition, ProjectileType type) const {
  std::vector<ProjectileView*> candidates;
  candidates.reserve(m_projectilesView.size());
  for (const auto& [model, view] : m_projectilesView) candidates.push_back(view.get());
  return NearestProjectile(candidates, localPosition, type);
}

ProjectileView* BattlefieldView::GetProjectileView(const ProjectileModel& projectile) const {
  auto found = m_projectilesView.find(&projectile);
  return found == m_projectilesView.end() ? nullptr : found->second.get();
}

// The scene's x and z become the simulation's x and y. The largest possible distance is passed, so
// the search is not limited by range.
SoldierModel* BattlefieldView::GetClosestAliveSoldier(engine::Vector3 hitPosition, int32_t unitID) const {
  return m_model->GetClosestAliveSoldier(Vector2D(Fixed32(hitPosition.x), Fixed32(hitPosition.z)), Fixed32::MaxValue,
                                         unitID);
}

// Any side other than Right gives the left army.
IDrawnArmy* BattlefieldView::DrawnArmy(SideType side) const {
  return side == SideType::Right ? m_rightArmy.get() : m_leftArmy.get();
}

void BattlefieldView::CreateGrassMesh(engine::Vector3 extraUp) {
  if (m_batchingGrass) m_batchingGrass->CreateGrassMesh(extraUp);
}

void BattlefieldView::CreateFakeGrassMesh(const engine::Camera& camera, engine::Vector3 extraUp) {
  if (m_batchingFake) m_batchingFake->CreateFakeMesh(camera, extraUp);
}

void BattlefieldView::UpdateGrass() {
  if (m_batchingGrass) m_batchingGrass->Update();
}

void BattlefieldView::EnableGrassShadows(bool on) {
  if (m_batchingGrass) m_batchingGrass->EnableShadows(on);
}

void BattlefieldView::ClearSoldierEffects() {
  if (m_soldierEffectManager) m_soldierEffectManager->Clear();
}

void BattlefieldView::DisableSoldierEffectIcons() {
  if (m_soldierEffectManager) m_soldierEffectManager->DisableIconsGroup();
}

// The left army is asked first and the right one only if it has no such unit. The armies are
// tested because Destroy clears them. GetSoldier and GetArtillery follow the same pattern.
UnitView* BattlefieldView::GetUnit(int32_t unitID) const {
  if (UnitView* u = m_leftArmy ? m_leftArmy->GetUnit(unitID) : nullptr) return u;
  return m_rightArmy ? m_rightArmy->GetUnit(unitID) : nullptr;
}

SoldierView* BattlefieldView::GetSoldier(int32_t soldierID) const {
  if (SoldierView* s = m_leftArmy ? m_leftArmy->GetSoldier(soldierID) : nullptr) return s;
  return m_rightArmy ? m_rightArmy->GetSoldier(soldierID) : nullptr;
}

ArtilleryView* BattlefieldView::GetArtillery(int32_t unitID) const {
  if (ArtilleryView* a = m_leftArmy ? m_leftArmy->GetArtillery(unitID) : nullptr) return a;
  return m_rightArmy ? m_rightArmy->GetArtillery(unitID) : nullptr;
}

// ---- per frame --------------------------------------------------------------------

void BattlefieldView::FramestepUpdate(bool timeLineJumpOccurred, float zoom) {
  m_wind->Update();
  if (m_leftArmy) m_leftArmy->FramestepUpdate(timeLineJumpOccurred);
  if (m_rightArmy) m_rightArmy->FramestepUpdate(timeLineJumpOccurred);
  ++m_stepCount;
  m_volleys.clear();
  if (m_soldierEffectManager) m_soldierEffectManager->Update();
  // The projectiles in flight are placed on their arcs and join this
  // frame's volleys.
  m_projectilesInFlight.clear();
  for (const auto& projectile : m_model->Projectiles) {
    const ProjectileType type = projectile->CurrentState.Type;
    const float p = static_cast<float>(projectile->Progress(Fixed32(Settings().GetProjectileStartDelay(type))));
    // Only progress strictly between 0 and 1 is in flight. At 0 no view is made yet; from 1 on the
    // projectile is missing from the in-flight list, so a view it already has goes on to the end
    // handling below.
    if (!(p > 0 && p < 1)) continue;
    // The lookup adds an empty entry for a new projectile. It is filled before this pass ends, so
    // the loops that walk the map later can use each view without a null test.
    std::unique_ptr<ProjectileView>& view = m_projectilesView[projectile.get()];
    if (view && !view->Shows(projectile->CurrentState)) {
      // The entry of a projectile whose model has gone, at the address a
      // new one now has: the old view's end is cut short (a bolt impaling
      // a soldier stays with it).
      if (view->State() == ProjectileEndType::Link) {
        m_linkedProjectilesView.push_back(std::move(view));
      } else {
        view->Destroy();
      }
      view.reset();
    }
    if (!view) view = std::make_unique<ProjectileView>(type, *m_projectilesRootNode, this, Settings());
    m_projectilesInFlight.push_back(projectile.get());
    UpdateVolleys(*projectile, view->FramestepUpdate(*projectile, zoom));
  }
  // The others fly on, lie on the ground or have gone.
  std::sort(m_projectilesInFlight.begin(), m_projectilesInFlight.end());
  for (auto it = m_projectilesView.begin(); it != m_projectilesView.end();) {
    // The in-flight test comes first, so a flying projectile never gets the end update. For the
    // others, a true result from FramestepUpdateEnd means the view is finished and is removed. The
    // key may belong to a model that is gone, so it is only compared and never followed.
    if (std::binary_search(m_projectilesInFlight.begin(), m_projectilesInFlight.end(), it->first) ||
        !it->second->FramestepUpdateEnd(zoom)) {
      ++it;
      continue;
    }
    it->second->Destroy();
    it = m_projectilesView.erase(it);
  }
  // The reflections are marked last, after everything they might show has moved.
  ReflectionDirty();
}

void BattlefieldView::FrameStepPostUpdate() {
  if (m_leftArmy) m_leftArmy->FrameStepPostUpdate();
  if (m_rightArmy) m_rightArmy->FrameStepPostUpdate();
}

// Adds a projectile to the volley with its VolleyID. The first one sets the type and the
// representative model; later ones only move the average position, raise the count and may supply
// a missing armour type.
void BattlefieldView::UpdateVolleys(const ProjectileModel& projectile, engine::Vector3 position) {
  auto targetArmour = [&] {
    const SoldierModel* target = projectile.ToSoldier();
    return target && target->Unit ? target->Unit->Armour() : ArmourType::None;
  };
  auto [it, added] = m_volleys.try_emplace(projectile.CurrentState.VolleyID);
  Volley& v = it->second;
  if (added) {
    v.FirstProjectileModel = &projectile;
    v.Position = position;
    v.ProjectileType = projectile.CurrentState.Type;
    v.ProjectileCount = 1;
    v.TargetArmourType = targetArmour();
    return;
  }
  const auto n = static_cast<float>(v.ProjectileCount);
  // This is a running average, so no positions need storing. For x values 2, 4 and 9 it goes from
  // 2 to (2 * 1 + 4) / 2 = 3 and then to (3 * 2 + 9) / 3 = 5. The count must be raised only
  // afterwards.
  v.Position = (v.Position * n + position) / (n + 1);
  ++v.ProjectileCount;
  // A projectile without a target soldier yields None, so later ones are asked until one gives a
  // real armour type.
  if (v.TargetArmourType == ArmourType::None) v.TargetArmourType = targetArmour();
}

// ---- clips ------------------------------------------------------------------------

bool BattlefieldView::IsLoopingAnimation(Category category) {
  switch (category) {
    case Category::LocomoIdle:
    case Category::LocomoSwap:
    case Category::LocomoWalk:
    case Category::LocomoRun:
    case Category::LocomoSprint:
    case Category::LocomoPanic:
    case Category::LocomoMeleeIdle:
    case Category::LocomoMeleeFightIdle:
    case Category::LocomoMeleeRun:
    case Category::LocomoFleeRun:
    case Category::RangeAim: return true;
    default: return false;
  }
}

// Several tests cover ranges of the enum's numeric values, both ends included. A category inserted
// inside such a range would count as dying, so the order of Category matters here.
bool BattlefieldView::IsDieAnimation(Category category) {
  const auto c = static_cast<int32_t>(category);
  auto between = [c](Category a, Category b) { return c >= static_cast<int32_t>(a) && c <= static_cast<int32_t>(b); };
  return between(Category::DefendDieOnFire, Category::LocomoDieSpearMovingRear) || category == Category::ChargeDie ||
         category == Category::ChargeDieStationary || between(Category::DefendDieMid, Category::DefendDieImpaleFront) ||
         category == Category::CavalryDefendInfantryDieLeft || category == Category::CavalryDefendInfantryDieRight ||
         category == Category::CavalryDefendCavalryDieLeft || category == Category::CavalryDefendCavalryDieRight ||
         between(Category::RangeDieArrowFront, Category::RangeDieOnFireMoving);
}

// Loads each clip on first request and serves it from the list after that. An index outside the
// list gives null. A failed load is not remembered, so it is tried again on each request, though
// the warning appears only once per index.
engine::AssetRef<engine::AnimationClip> BattlefieldView::GetSoldierAnimationClip(const BattleAnimInfo& animInfo,
                                                                                Category category) {
  if (animInfo.Index < 0 || static_cast<std::size_t>(animInfo.Index) >= m_battleAnimationClips.size()) return nullptr;
  const auto i = static_cast<std::size_t>(animInfo.Index);
  if (!m_battleAnimationClips[i]) {
    const std::string name = animInfo.Name ? std::string(*animInfo.Name) : std::string();
    engine::AssetRef<engine::AnimationClip> clip;
    if (!name.empty()) clip = engine::load_clip_file("Battle/AllAnims/" + name);
    if (!clip) {
      // A soldier asking for it again gets no clip and keeps its pose.
      if (!m_missingClipReported[i]) engine::log::warning("battle view: no clip \"Battle/AllAnims/{}\"", name);
      m_missingClipReported[i] = true;
      return nullptr;
    }
    // The wrap mode is set on first load only, so the category of the first request decides it for
    // everyone who shares the clip.
    clip->wrap_mode = IsLoopingAnimation(category) ? engine::AnimationWrap::loop : engine::AnimationWrap::clamp_forever;
    m_battleAnimationClips[i] = clip;
    OnSoldierAnimationClipLoaded(clip.get());
  }
  return m_battleAnimationClips[i];
}

// Fills the clip list ahead of use by requesting every variation in each unit's group. The results
// are dropped because the list keeps them.
void BattlefieldView::PreloadAnimations(ArmyView& armyView) {
  for (const auto& unit : armyView.Units()) {
    const BattleAnimGroup* group = unit->Model().Actions;
    if (!group || !group->Categories) continue;
    for (std::size_t c = 0; c < group->Categories->size(); ++c) {
      const auto& category = (*group->Categories)[c];
      if (!category || !category->Variations) continue;
      for (const auto& info : *category->Variations)
        if (info) GetSoldierAnimationClip(*info, static_cast<Category>(c));
    }
  }
}

void BattlefieldView::SetCrestTexture(std::shared_ptr<engine::Texture> leftTexture,
                                      std::shared_ptr<engine::Texture> rightTexture) {
  if (m_leftArmy) m_leftArmy->SetCrestTexture(std::move(leftTexture));
  if (m_rightArmy) m_rightArmy->SetCrestTexture(std::move(rightTexture));
}

void BattlefieldView::OnAOEProjectileImpact(ArtilleryModel* artillery, Vector2D impactPosition) {
  if (!artillery) return;
  // The impact comes in simulation coordinates, so it is turned to global before the ground is
  // searched. In a rotated view x = 3 and z = 5 become -3 and -5.
  const engine::Vector3 g = GetTerrainPosition(false, GlobalPosition(VectorHelpers::ToVector3(impactPosition)));
  const ClientBattleSetup::Template* moldex = Settings().GetAOEProjectileImpactMoldex(artillery->Projectile(), m_season);
  // Without an effect for this projectile and season the method ends here, so there is no decal
  // either and the grass stays.
  if (!moldex || !*moldex) return;
  if (engine::SceneObject* impact = engine::instantiate(**moldex)) {
    impact->transform().set_position(g);
    impact->transform().set_parent(m_projectilesRootNode.get(), true);
  }
  const ClientBattleSetup& settings = Settings();
  // Only these two projectile types mark the ground, each with a random size from its own range.
  switch (artillery->Projectile()) {
    case ProjectileType::MangonelJar:
      CreateExplosionDecal(g, engine::Random::range(settings.MangonelJarDecalMinMax.x, settings.MangonelJarDecalMinMax.y));
      break;
    case ProjectileType::TrebuchetRock:
      CreateExplosionDecal(g,
                           engine::Random::range(settings.TrebuchetRockDecalMinMax.x, settings.TrebuchetRockDecalMinMax.y));
      break;
    default: break;
  }
}

// The scale is the full width of the mark. A scale of 4 places the decal 2 above the ground point
// with a size of 4 on each axis, and clears grass within a radius of 2.
void BattlefieldView::CreateExplosionDecal(engine::Vector3 groundPoint, float scale) {
  // A mark of no size would be a box without volume.
  if (m_explosionDecals && scale > 0)
    m_explosionDecals->Add(groundPoint + engine::Vector3{0, scale / 2, 0},
                           engine::Quaternion::euler(0, engine::Random::range(0.0f, 360.0f), 0), {scale, scale, scale});
  // Grass is cleared even when no decal template was set, and OnExplosionGrassRemoval is told the
  // same radius.
  if (m_batchingGrass) m_batchingGrass->RemoveGrassInRadius(groundPoint, scale / 2);
  OnExplosionGrassRemoval(groundPoint, scale / 2);
}

// The destructor calls this too, so it runs again after an explicit call; the armies, projectile
// views and root node are cleared so that the second run passes over them.
void BattlefieldView::Destroy() {
  // The effects follow soldiers and banners: they go first.
  m_soldierEffectManager.reset();
  if (m_batchingGrass) m_batchingGrass->Destroy();
  if (m_batchingFake) m_batchingFake->Destroy();
  if (m_surfaceReflectionLevels) m_surfaceReflectionLevels->Destroy();
  m_surfaceReflectionLevels.reset();
  // Unhooked before the armies go, so no impact can reach a half-dismantled view. The model must
  // still be alive at this point.
  if (m_impactToken) m_model->OnAOEProjectileImpact.remove(*m_impactToken);
  m_impactToken.reset();
  if (m_leftArmy) m_leftArmy->Destroy();
  if (m_rightArmy) m_rightArmy->Destroy();
  m_leftArmy.reset();
  m_rightArmy.reset();
  for (auto& [model, view] : m_projectilesView) view->Destroy();
  m_projectilesView.clear();
  m_linkedProjectilesView.clear();
  if (m_explosionDecals) m_explosionDecals->Destroy();
  m_explosionDecals.reset();
  // The root goes last: the army views were built under it, and the "UnitFX" and "Projectiles"
  // nodes are its children.
  if (m_armiesRootNode) engine::destroy(m_armiesRootNode->scene_object());
  m_armiesRootNode = nullptr;
}

}  // namespace ZarizadirEzoder
