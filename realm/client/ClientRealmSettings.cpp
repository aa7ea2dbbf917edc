// The realm scene's settings objects and the interface set-up that runs at
// creation and after every screen-size change.
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/RealmSceneServices.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"
#include "shell/EngineRenderTexture.h"
#include "shell/MaterialAlphaMode.h"

namespace ZarizadirEzoder {

namespace {

const std::string kRuinedFolder = ClientRealm::RuinedModelsFolder;

// Keeps the prefab a settings object was made from for as long as the
// object lives. A settings object may point into other prefabs (the creature
// model sets that the creature settings and the reference paths share),
// which stay loaded only while the prefab naming them is.
class KeptSettingsPrefab : public engine::Component {
 public:
  // Shared ownership: the component sits on the settings object itself, so destroying that object
  // in DestroySetup also lets go of the prefab.
  std::shared_ptr<engine::Prefab> Prefab;
};

// Instantiates the settings resource and keeps its T; a resource without one
// is broken content.
template <class T>
engine::Handle<T> LoadSetup(std::string_view resourceName) {
  T* setup = ClientComponent::CreateSetup<T>(resourceName);
  if (!setup)
    throw std::runtime_error("The settings resource \"" + std::string(resourceName) + "\" holds no " +
                             std::string(engine::ComponentRegistry::find(typeid(T))->name));
  // The prefab is loaded by the same resource name the settings object was made from. The template
  // keyword is needed because the type of the object expression depends on T.
  setup->scene_object()->template add_component<KeptSettingsPrefab>().Prefab =
      engine::Resources::load<engine::Prefab>(resourceName);
  return engine::Handle<T>(setup);
}

// Destroys the instantiated settings object that carries the setup.
template <class T>
void DestroySetup(engine::Handle<T>& setup) {
  // The whole scene object goes, not just the setup component, so its KeptSettingsPrefab goes with
  // it. An empty handle destroys nothing.
  if (T* s = setup.get())
    if (engine::SceneObject* object = s->scene_object()) engine::destroy(object);
  // LoadSettings tests handles for null to decide what to load, so the handle is emptied even when
  // there was no object left to destroy.
  setup = nullptr;
}

// Counterpart of InitModelMaps. It reaches the models through the setup, so it must run while the
// handle still holds one; with an empty handle or no models it does nothing.
void ReleaseModelMaps(const engine::Handle<ClientCreaturesSetup>& setup) {
  if (const ClientCreaturesSetup* s = setup.get())
    if (CreatureModels* models = s->CreatureModels.get()) models->ReleaseMaps();
}

void InitModelMaps(const engine::Handle<ClientCreaturesSetup>& setup) {
  if (const ClientCreaturesSetup* s = setup.get())
    if (CreatureModels* models = s->CreatureModels.get()) models->InitMaps();
}

// Depth-first below `root`, inactive objects included; the first object of
// that name other than the root, or null.
engine::SceneObject* FindBelowIncludingInactive(engine::Transform& root, std::string_view name) {
  // A child's own name is tested before its subtree, and its subtree before the next sibling: with
  // children A (holding a match) and a second match after A, the one inside A is returned.
  for (int i = 0; i < root.child_count(); ++i) {
    engine::Transform* child = root.get_child(i);
    // An object already marked for destruction is passed over with everything below it, so a
    // repeated search cannot return something that is about to go.
    if (!child || child->scene_object()->is_pending_destroy()) continue;
    if (child->scene_object()->name() == name) return child->scene_object();
    if (engine::SceneObject* found = FindBelowIncludingInactive(*child, name)) return found;
  }
  return nullptr;
}

// "HQ" when the quality record asks for high-quality realm particles, else
// (no record either) "LQ".
std::string ParticleQuality() {
  const auto* quality = Client::PlatformQualitySettings();
  return quality && quality->RealmHighQualityParticles ? "HQ" : "LQ";
}
}  // namespace

// Kept alive by the shell texture.
std::shared_ptr<engine::Texture> ClientRealm::EngineTexture(const std::shared_ptr<IRenderTexture>& texture) {
  // The cast gives null for a null texture and for a HeadlessRenderTexture alike, so callers get
  // null whenever there is no engine texture behind the shell texture.
  auto* engineTexture = dynamic_cast<EngineRenderTexture*>(texture.get());
  if (!engineTexture || !engineTexture->Texture()) return nullptr;
  // Aliasing constructor: the result points at the inner engine texture but shares the reference
  // count of the shell texture, so no second owner deletes the inner one.
  return std::shared_ptr<engine::Texture>(texture, engineTexture->Texture());
}

std::string ClientRealm::ParticleSettingsResourceName() { return ParticleSettingsResourceName(ParticleQuality()); }

std::string ClientRealm::ParticleSettingsResourceName(std::string_view quality) {
  // The quality is appended after one space: "HQ" gives "Realm/ClientParticleSettings HQ".
  return "Realm/ClientParticleSettings " + std::string(quality);
}

// Three groups with different lifetimes: the particle settings are replaced when their quality
// changes, the large group is loaded once, and the creature settings are made anew on each call.
void ClientRealm::LoadSettings() {
  const std::string particleName = ParticleSettingsResourceName();
  // A switch from "LQ" to "HQ" changes the name and forces a reload; the second test covers the
  // first call and a load that failed after the name was stored.
  if (particleName != m_context.Settings().ParticleSettingsResourceName || !ParticleSettings()) {
    m_context.Settings().ParticleSettingsResourceName = particleName;
    DestroySetup(ParticleSettings());
    ParticleSettings() = LoadSetup<ClientParticleSetup>(particleName);
    // Emptied first so that effects found only in the previous quality do not linger. If two
    // entries share a name, the later one wins.
    ParticleEffectsInfo().clear();
    for (const ParticleEffectInfo& info : ParticleSettings()->ParticleEffectsInfo)
      ParticleEffectsInfo().insert_or_assign(info.Name, info);
  }

  // This one handle stands for the whole group: once it is set, nothing in the block runs again. A
  // new setting added here is therefore loaded only once, and the boats keep the quality in force
  // at that load.
  if (!RealmSettings()) {
    RealmSettings() = LoadSetup<ClientRealmSetup>("Realm/ClientRealmSettings");
    RealmUISettings() = LoadSetup<ClientRealmUISetup>("Realm/ClientRealmUISettings");
    FireSettings() = LoadSetup<ClientFireSetup>("Realm/ClientFireSettings");
    CameraSettings() = LoadSetup<ClientCameraSetup>("Realm/ClientCameraSettings");
    CelebrationSettings() = LoadSetup<ClientCelebrationSetup>("Realm/ClientCelebrationSettings");
    TerrainSettings() = LoadSetup<ClientTerrainSetup>("Realm/ClientTerrainSettings");
    CloudSettings() = LoadSetup<ClientCloudSetup>("Realm/ClientCloudSettings");
    GrassSettings() = LoadSetup<ClientGrassSetup>("Realm/ClientGrassSettings");
    ClientNaturalFoodSettings() = LoadSetup<ClientNaturalFoodSetup>("Realm/ClientNaturalFoodSettings");
    PathSettings() = LoadSetup<ClientPathSetup>("Realm/ClientPathSettings");
    BoatsSettings() = LoadSetup<ClientBoatsSetup>("Realm/ClientBoatsSettings");
    WindSettings() = LoadSetup<ClientWindSetup>("Realm/ClientWindSettings");
    ProgressBarSettings() = LoadSetup<ClientProgressBarSetup>("Realm/ClientProgressBarSettings");
    CellLevelColorsSettings() = LoadSetup<ClientCellLevelColorsSetup>("Realm/ClientCellLevelColorsSettings");
    MasterBannerSettings() = LoadSetup<ClientMasterBannerSetup>("Realm/ClientMasterBannerSettings");
    BurningSettings() = LoadSetup<ClientBurningSetup>("Realm/ClientBurningSettings");
    WaterfallParticlesSettings() =
        LoadSetup<ClientWaterfallParticlesSetup>(WaterfallParticlesSettingsResourceName);
    PositionSettings() = LoadSetup<ClientPositionSetup>(PositionSettingsResourceName);
    VikingsBoatsSettings() =
        LoadSetup<ClientVikingsBoatsSetup>("Realm/ClientVikingsBoatsSettings " + ParticleQuality());
    PositionSettings()->Initialise();
    // Dereferenced without a test, so the display factory must be in the services before the first
    // call.
    IRealmDisplayFactory& displays = *m_context.Services().Displays;
    TownSettingsRuined() = displays.CreateModelLoader("Town", kRuinedFolder);
    RuinedStructureSettings() = displays.CreateModelLoader("Structures", kRuinedFolder);
    // Without a quality record the asset's subdivisions stay.
    if (const auto* quality = Client::PlatformQualitySettings())
      TerrainSettings()->CellBorderSubdivisions = quality->RealmTerrainSegments;
  }

  // The creature settings are made anew at every set-up; the previous ones go first.
  DestroySceneSettings();
  ClientCreatureAnimalsSettings() = LoadSetup<ClientCreaturesSetup>("Realm/ClientCreatureAnimalsSettings");
  ClientCreaturePeopleSettings() = LoadSetup<ClientCreaturesSetup>("Realm/ClientCreaturePeopleSettings");
  ClientCreaturesMiscSettings() = LoadSetup<ClientCreaturesMiscSetup>("Realm/ClientCreaturesMiscSettings");
  // Maps are built only after DestroySceneSettings has released the old ones. Creature models can
  // be shared through prefabs, so releasing after this point could empty maps just built.
  InitModelMaps(ClientCreaturePeopleSettings());
  InitModelMaps(ClientCreatureAnimalsSettings());
}

// Settings are loaded before the base class sets up its interface. The method can run repeatedly,
// so each step below starts from a clean state.
void ClientRealm::InitialiseUI() {
  LoadSettings();
  LastPingSendTime = Now();
  ClientComponent::InitialiseUI();

  // Reset before the lookup, so that when the object is not found no widget from an earlier set-up
  // stays in use.
  m_UITextureScreenBlend = nullptr;
  if (engine::SceneObject* texture =
          engine::find_including_inactive("UIRoot/UICamera/CrossDissolve/Texture")) {
    // Hidden by default; it is shown again below only when a reconnect texture is waiting.
    texture->set_active(false);
    m_UITextureScreenBlend = texture->get_component<engine::ui::TextureWidget>();
  }

  // The realm takes over the texture held by the client and shows it untinted. Without a widget
  // the texture is still kept in ScreenTexture.
  if (Client::TextureReconnect) {
    m_screenTextureBlend = 2;
    ScreenTexture = Client::TextureReconnect;
    if (engine::ui::TextureWidget* widget = m_UITextureScreenBlend.get()) {
      widget->set_main_texture(EngineTexture(ScreenTexture));
      widget->set_color(engine::Color::white());
      widget->scene_object()->set_active(true);
    }
  }

  if (engine::Transform* root = UIRoot.get())
    if (engine::SceneObject* stepPanel = FindBelowIncludingInactive(*root, "StepPanel"))
      engine::destroy(stepPanel);
}

// Only detaches the texture from the material; the render texture itself stays with the texture
// manager. MaterialSetAlphaMode gives this same material to the flag renderers, so they all lose
// the crest together.
void ClientRealm::ClearCrestFlagsTexture() {
  if (ClientRealmSetup* settings = RealmSettings().get())
    if (engine::Material* material = settings->CrestFlagsMaterial.get()) material->set_main_texture(nullptr);
}

void ClientRealm::CreateFlagTexture(const CrestConfig& crest) {
  // Stored before the texture is made, because the callback below reads the crest from here
  // instead of capturing the parameter.
  AvatarCrestConfig() = crest;
  // The previous texture is handed back to the manager before its handle is overwritten, since the
  // handle would otherwise be lost.
  if (m_flagRenderTexture) m_dynamicTextureManager.DestroyTexture(m_flagRenderTexture);
  m_flagRenderTexture = m_dynamicTextureManager.CreateTexture([]() -> std::shared_ptr<IRenderTexture> {
    constexpr int size = 256;
    std::shared_ptr<IRenderTexture> texture;
    if (engine::Graphics::available()) {
      auto flag = std::make_unique<engine::RenderTexture>(size, size, 0);
      // The mipmap options are set before create, which builds the texture from them.
      flag->mipmaps = true;
      flag->auto_mips = true;
      flag->create();
      texture = std::make_shared<EngineRenderTexture>(std::move(flag));
    } else {
      texture = std::make_shared<HeadlessRenderTexture>(size, size, true);
    }
    texture->SetName("RT Flag");
    ClientRealmSetup* settings = RealmSettings().get();
    engine::Material* flags = settings ? settings->CrestFlagsMaterial.get() : nullptr;
    if (flags) {
      // The material points at the new texture before RenderFlag receives it. A headless texture
      // has no engine texture, so the material then gets null.
      flags->set_main_texture(EngineTexture(texture));
      const auto& attributes = AvatarCrestConfig().AttributeValues;
      // A crest without attribute values is drawn from an empty list; the boat colours below treat
      // it the same way.
      ClientServices::Get().Crests->RenderFlag(attributes ? *attributes : std::vector<int32_t>{}, *flags,
                                               settings->CrestFlagsCompositeMaterial.get());
    }
    return texture;
  });
  if (ClientVikingsBoatsSetup* boats = VikingsBoatsSettings().get()) {
    const auto& attributes = AvatarCrestConfig().AttributeValues;
    boats->ActualizeColors(attributes ? *attributes : std::vector<int32_t>{});
  }
}

// Walks the object and all its descendants; an object without a renderer changes nothing itself
// but its children are still visited.
void ClientRealm::MaterialSetAlphaMode(engine::SceneObject* object) {
  if (!object) return;
  if (auto* renderer = object->get_component<engine::Renderer>()) {
    // The shared material is inspected first because asking for the renderer's own material
    // creates a copy.
    if (const engine::AssetRef<engine::Material> shared = renderer->shared_material()) {
      const bool flags = shared->name().find("RE_flags") != std::string::npos;
      // Only a material that changes gets the renderer's own copy; the rest
      // stay shared (and batched).
      if (HasAlphaForms(*shared)) MaterialSetAlphaMode(*renderer->material());
      // Done after the alpha step so that the common crest material replaces whatever the renderer
      // holds, including a fresh copy. The name was tested on the original material.
      if (flags)
        if (const ClientRealmSetup* settings = RealmSettings().get(); settings && settings->CrestFlagsMaterial)
          renderer->set_shared_material(settings->CrestFlagsMaterial);
    }
  }
  engine::Transform& transform = object->transform();
  for (int i = 0; i < transform.child_count(); ++i)
    if (engine::Transform* child = transform.get_child(i)) MaterialSetAlphaMode(child->scene_object());
}

bool ClientRealm::HasAlphaForms(const engine::Material& material) {
  const PlatformQualitySettings* quality = Client::PlatformQualitySettings();
  if (!quality || !quality->HighQuality || !material.shader()) return false;
  const std::string& name = material.shader()->name();
  const auto endsWith = [&name](std::string_view suffix) {
    // The length test must come first: for a name shorter than the suffix the unsigned subtraction
    // would wrap to a huge position.
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  // Only the end of the shader name counts: "Leaves Cutout" matches, "Cutout Leaves" does not.
  return endsWith("Cutout") || endsWith("2Pass");
}

void ClientRealm::MaterialSetAlphaMode(engine::Material& material) {
  if (const PlatformQualitySettings* quality = Client::PlatformQualitySettings())
    SetMaterialAlphaMode(material, *quality);
}

// Maps are released first, while the handles still lead to the models. On the first set-up the
// handles are empty and each step does nothing.
void ClientRealm::DestroySceneSettings() {
  ReleaseModelMaps(ClientCreaturePeopleSettings());
  ReleaseModelMaps(ClientCreatureAnimalsSettings());
  DestroySetup(ClientCreatureAnimalsSettings());
  DestroySetup(ClientCreaturePeopleSettings());
  DestroySetup(ClientCreaturesMiscSettings());
}

}  // namespace ZarizadirEzoder
