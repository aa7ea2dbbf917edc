// The realm's season: the first one the realm state reports is set up and
// creates the renderer; every later one is carried out in the next frame
// behind a screenshot of the old season, which then fades away.
#include <string>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/RealmSceneServices.h"
#include "realm/client/settings/CameraInfo.h"
#include "realm/model/HexGrid.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"
#include "shell/EngineRenderTexture.h"
#include "tuning/SeasonTypeInfo.h"
#include "ui/framework/ObzetHelpers.h"

namespace ZarizadirEzoder {

namespace {

// Logged when the edge cliff is not in the scene; the set-up still carries on without it.
constexpr const char* kSeasonSetupMissing =
    "Cannot find Season setup. Are you using scene 'Realm' instead of 'RealmAndroid'?";
// Switched off for winter and on for the other seasons, in the normal realm mode only.
constexpr const char* kWaterfallParticles[] = {
    "XSeason/Cliffs/Cliffs_top_01/Waterfall_Particles",
    "XSeason/Cliffs/Cliffs_top_02/Waterfall_Particles",
    "XSeason/Cliffs/Cliffs_top_03/Waterfall_Particles",
};
// Blend per second of the fade: fast behind a reconnect, slow for a season.
constexpr float kReconnectFadeRate = 1.0f;
// At this rate the blend needs about three seconds to go from 1 to 0, against one second at the
// reconnect rate.
constexpr float kSeasonFadeRate = 0.33f;

// Gives an empty string for a season that SeasonTypeInfo has no name for.
std::string LowerSeasonName(SeasonType season) { return SeasonTypeInfo::SeasonName(season).value_or(""); }

// Returns null both when the object is not found and when it has no particle system; StopAndClear
// and Play accept that null.
engine::ParticleSystem* ParticleSystemAt(const char* path) {
  engine::SceneObject* object = engine::find(path);
  return object ? object->get_component<engine::ParticleSystem>() : nullptr;
}

void StopAndClear(engine::ParticleSystem* system) {
  if (!system) return;
  system->stop();
  system->clear();
}

void Play(engine::ParticleSystem* system) {
  if (system) system->play();
}

// Appends to whatever name the object has, so it may run just once per loaded object or the season
// names would pile up. CreateSetupSeason keeps to this by loading fresh objects first. Empty
// handles, such as missing optional scenery, are passed over.
template <class T>
void AppendSeasonToName(engine::Handle<T>& setup, const std::string& seasonName) {
  if (T* s = setup.get())
    if (engine::SceneObject* object = s->scene_object()) object->set_name(object->name() + seasonName);
}

}  // namespace

// Without a renderer the season is set up at once and the renderer created. With one, only a
// picture is taken and the season noted for ChangeSeason, so the realm state keeps the old season
// until then. A second call before that replaces the noted season, and the last one wins.
void ClientRealm::SetSeason(SeasonType season) {
  if (m_clientRealmState) m_clientRealmState->ClearSelection();
  if (m_realmRenderer) {
    // The change is carried out in the next frame behind the old season's picture.
    TakeScreenShot(false);
    m_pendingSeasonChange = season;
    return;
  }
  if (m_clientRealmState) m_clientRealmState->Season = season;
  CreateSetupSeason(season);
  m_realmRenderer = m_context.Services().Rendering->CreateRenderer(m_context, season);
  // When no renderer could be created, m_realmRenderer stays null and the next SetSeason takes
  // this immediate path again.
  m_noRenderer = m_realmRenderer == nullptr;
}

// Rebuilds the scene for a season and returns its enabled light, which ChangeSeason passes on to
// the renderer. The result is null when the season has no light, and for None, which returns
// before anything is touched.
engine::Light* ClientRealm::CreateSetupSeason(SeasonType season) {
  if (season == SeasonType::None) return nullptr;
  if (engine::SceneObject* old = engine::find("Season")) engine::destroy(*old);
  // CrossDissolve holds the old picture at full strength until this is set.
  m_borderLoaded = true;
  IRealmCamera* camera = m_clientRealmState ? m_clientRealmState->RealmCamera() : nullptr;
  if (camera) camera->SetParticlesDirty();

  // The previous season's settings go first, and with them the assets only they used.
  const bool reloading = RealmRenderSettings().get() != nullptr;
  // Destroys and refills the settings handles, so the check for a reload has to be read before
  // this call; afterwards the render settings are present on a first set-up too.
  LoadSeasonRenderSettings(season);
  if (reloading) m_context.Services().Assets->UnloadUnusedAssets();
  CreateSeasonModelLoaders(season);

  // The enumerator's own name, used only to label the scene objects; resource paths use the
  // lower-case name instead.
  const std::string seasonName(engine::EnumNames<SeasonType>::name(season));
  AppendSeasonToName(RealmRenderSettings(), seasonName);
  AppendSeasonToName(BankContourSettings(), seasonName);
  AppendSeasonToName(BankContourSettingsQuality(), seasonName);
  AppendSeasonToName(TerrainMaterialSettings(), seasonName);
  AppendSeasonToName(VegetationSettings(), seasonName);
  AppendSeasonToName(VegetationSettingsQuality(), seasonName);
  AppendSeasonToName(ClientCloudShadowSettings(), seasonName);
  AppendSeasonToName(PathSettingsQuality(), seasonName);
  AppendSeasonToName(WaterSettings(), seasonName);
  AppendSeasonToName(WaterSettingsQuality(), seasonName);

  // The cliffs at the realm's edge and their waterfalls.
  engine::SceneObject* cliff = engine::find_including_inactive("XSeason/RE_cliff_large_top_02_LQ");
  if (!cliff) engine::log::error("{}", kSeasonSetupMissing);
  // An outpost hides the whole cliff group, while a normal realm dresses it for the season. Other
  // modes leave the cliffs as they are.
  if (m_realmMode == RealmModeType::Outpost) {
    if (engine::SceneObject* cliffs = engine::find("XSeason/Cliffs")) cliffs->set_active(false);
  } else if (m_realmMode == RealmModeType::Normal) {
    // The border texture comes from the terrain settings loaded above, so this cannot move ahead
    // of LoadSeasonRenderSettings. It is written to the shared material, not to a copy for this
    // one renderer.
    if (cliff)
      if (auto* renderer = cliff->get_component<engine::Renderer>())
        if (engine::Material* material = renderer->shared_material().get())
          if (const ClientTerrainMaterialSetup* terrain = TerrainMaterialSettings().get())
            material->set_texture("_MainTex", terrain->BorderTexture);
    // The lookup must include inactive objects: a winter set-up switches the waterfalls off, and
    // the next season has to find them again to switch them on.
    for (const char* path : kWaterfallParticles)
      if (engine::SceneObject* waterfall = engine::find_including_inactive(path))
        waterfall->set_active(season != SeasonType::Winter);
  }

  // The weather.
  engine::SceneObject* autumnObject = engine::find("XSeason/Particles Autumn");
  engine::SceneObject* winterObject = engine::find("XSeason/Particles Winter");
  engine::ParticleSystem* autumn = ParticleSystemAt("XSeason/Particles Autumn");
  engine::ParticleSystem* winter = ParticleSystemAt("XSeason/Particles Winter");
  // These two names tell the camera which weather objects to use. Autumn fills in the holder,
  // winter fills in both, and the other seasons leave both empty.
  std::string holder;
  std::string system;
  if (season == SeasonType::Autumn) {
    StopAndClear(winter);
    Play(autumn);
    if (autumnObject) holder = autumnObject->name();
  } else if (season == SeasonType::Winter) {
    StopAndClear(autumn);
    Play(winter);
    if (winterObject) holder = system = winterObject->name();
  } else {
    StopAndClear(autumn);
    StopAndClear(winter);
  }
  if (camera) camera->SetParticleNames(holder, system);

  // Also applies the fog and ambient settings, falling back on RealmRenderSettings, so it has to
  // follow the loading above.
  engine::Light* light = SeasonLightEnable(season);
  if (camera) {
    // The camera's numbers for a season sit on the same scene object as its light; without a light
    // the camera gets null.
    const CameraInfo* info =
        light && light->scene_object() ? light->scene_object()->get_component<CameraInfo>() : nullptr;
    camera->SetSeason(season, info);
  }
  return light;
}

// Works in two stages over several calls. A pending season is carried out in full and the call
// returns; the season panel follows in a later call, once the fade has removed ScreenTexture.
void ClientRealm::ChangeSeason() {
  if (m_pendingSeasonChange != SeasonType::None) {
    const SeasonType season = m_pendingSeasonChange;
    IRealmDisplays* displays = m_sceneParts.Displays.get();
    VorudizovEdade::HexGrid* grid = m_clientHexGrid.get();
    // Visits the cells row by row, skipping positions without a cell, and does nothing when there
    // is no grid.
    auto forEachCell = [grid](auto&& f) {
      if (!grid) return;
      for (int32_t y = 0; y < grid->CellCountY; ++y)
        for (int32_t x = 0; x < grid->CellCountX; ++x)
          if (VorudizovEdade::GridCell* cell = grid->GetCell(x, y)) f(*cell);
    };
    // The state takes the new season before the set-up, the same order SetSeason uses for the
    // first season.
    if (m_clientRealmState) m_clientRealmState->Season = season;
    // The creatures are cleared while the old season's scene still stands and are created again
    // below, after the renderer has changed over.
    if (displays) forEachCell([displays](VorudizovEdade::GridCell& cell) { displays->ClearCellCreatures(cell); });
    if (m_clientRealmState) m_clientRealmState->ClearSelection();
    // The renderer lets go of the old season before CreateSetupSeason destroys its settings, and
    // is given the new light only when the new ones are loaded.
    if (m_realmRenderer) m_realmRenderer->ClearSeason();
    engine::Light* light = CreateSetupSeason(season);
    if (m_realmRenderer) m_realmRenderer->ChangeSeason(light);
    if (m_clientRealmState) m_clientRealmState->UpdateSeason();
    m_pendingSeasonChange = SeasonType::None;
    if (m_realmRenderer) m_realmRenderer->Update(nullptr);
    if (displays) {
      displays->RecreateBurnableStructureDisplays();
      forEachCell([displays](VorudizovEdade::GridCell& cell) { displays->InitialiseCellCreatures(cell, false); });
    }
    IRealmPanelManager* panels = PanelManager();
    // During a disconnect the season changes without announcing itself. Without a panel manager
    // the flag is still set, but the later call drops it.
    if (!panels || panels->ActivePanelType() != GamePanelType::DisconnectPanel) m_pendingShowSeasonPanel = true;
    return;
  }
  // ScreenTexture is null once CrossDissolve has finished, so the panel does not open over the
  // fading picture. The flag is cleared before the checks below, which gives the panel one attempt
  // per season change.
  if (m_pendingShowSeasonPanel && !ScreenTexture) {
    m_pendingShowSeasonPanel = false;
    IRealmPanelManager* panels = PanelManager();
    if (!panels || !m_clientRealmState) return;
    if (panels->IsPanelVisible(GamePanelType::SeasonsPanelGroupPanel)) panels->HideCurrentPanel(false);
    panels->TryShowSeasonChangePanel(m_clientRealmState->Season);
  }
}

// Puts a picture of the current view into ScreenTexture and shows it on the blend widget. The
// returned pointer shares ownership of that same texture, and CrossDissolve releases its contents
// when the fade ends.
std::shared_ptr<IRenderTexture> ClientRealm::TakeScreenShot(bool withInterface) {
  engine::Camera* main = engine::Camera::main();
  engine::Camera* interfaceCamera = nullptr;
  // The first camera whose object is named "UICamera" is used. If there is none, the interface
  // camera stays null, just as it does without the interface.
  if (withInterface)
    for (engine::Camera* camera : engine::Camera::all())
      if (camera->scene_object() && camera->scene_object()->name() == "UICamera") {
        interfaceCamera = camera;
        break;
      }
  // The cameras keep their own targets; the picture goes to a texture of its
  // own. Without a GL context (headless runs) the device's texture holds none.
  if (std::unique_ptr<engine::RenderTexture> picture = engine::take_screenshot({main, interfaceCamera}))
    ScreenTexture = std::make_shared<EngineRenderTexture>(std::move(picture));
  else
    ScreenTexture = ClientServices::Get().Graphics->CreateRenderTexture(engine::Screen::width(), engine::Screen::height());

  // The widget must be drawn by the interface camera when it draws the overlay layer alone.
  const int overlayLayer = engine::Layers::index("Vistra2");
  engine::ui::TextureWidget* widget = m_UITextureScreenBlend.get();
  // The mask must equal the overlay bit exactly: for layer index 5 that is 32, and a camera that
  // draws further layers leaves the widget where it is. The index is tested for being negative
  // before the shift, since shifting by a negative count is undefined. The whole tree under the
  // widget's parent is moved.
  if (engine::SceneObject* uiCamera = engine::find("UIRoot/UICamera"))
    if (auto* camera = uiCamera->get_component<engine::Camera>())
      if (overlayLayer >= 0 && widget && widget->scene_object()->transform().parent() &&
          static_cast<uint32_t>(camera->culling_mask) == (1u << overlayLayer))
        ObzetHelpers::SetLayerRecursively(*widget->scene_object()->transform().parent()->scene_object(), overlayLayer);

  // Starts above 1 so that a long first frame does not eat into the fade. After a frame of 0.5 s
  // at the season rate the value is 1.835, which CrossDissolve sets back to 1; a next frame of 0.1
  // s then gives 0.967 and the fade begins.
  m_screenTextureBlend = 2;
  if (widget) {
    // An earlier fade leaves the widget inactive, without a texture and almost transparent, so all
    // of this has to be restored.
    widget->set_main_texture(EngineTexture(ScreenTexture));
    widget->set_color(engine::Color::white());
    widget->set_alpha(1);
    widget->scene_object()->set_active(true);
  }
  return ScreenTexture;
}

// Advances the fade by one frame. Until there is a picture, a region grid and a loaded border it
// returns without lowering the blend, so waiting time does not shorten the fade.
void ClientRealm::CrossDissolve(float frameTime) {
  if (!ScreenTexture || !m_regionGrid || !m_borderLoaded) return;
  const float rate = Client::TextureReconnect ? kReconnectFadeRate : kSeasonFadeRate;
  m_screenTextureBlend -= frameTime * rate;
  engine::ui::TextureWidget* widget = m_UITextureScreenBlend.get();
  // The test is strictly below zero, so a blend of exactly 0 still passes through the fading
  // branch once.
  if (m_screenTextureBlend < 0) {
    ScreenTexture->Release();
    ScreenTexture->Destroy();
    m_screenTextureBlend = 0;
    // Clearing this ends the fade for the rest of the class: later calls return at the top, and
    // ChangeSeason may show its panel. Clearing TextureReconnect puts the next fade back on the
    // slow season rate.
    ScreenTexture = nullptr;
    Client::TextureReconnect = nullptr;
    if (widget) {
      widget->set_main_texture(nullptr);
      widget->scene_object()->set_active(false);
    }
    OnCrossDissolveComplete();
  } else if (m_screenTextureBlend < 1) {
    if (widget) widget->set_alpha(m_screenTextureBlend);
  } else {
    m_screenTextureBlend = 1;
  }
}

void ClientRealm::OnCrossDissolveComplete() {
  if (m_clientRealmState)
    if (IRealmDisplays* displays = m_sceneParts.Displays.get()) displays->OnCrossDissolveComplete();
}

// Finds the four season lights, scales each by the platform's factor and switches it off, leaving
// SeasonLightEnable to switch on the one in use. Lights not found yet are looked for again on the
// next call.
void ClientRealm::CreateSeasonLights() {
  const PlatformQualitySettings* quality = Client::PlatformQualitySettings();
  // Stands in when the platform has no quality record, so the factors are then the record's own
  // defaults.
  const PlatformQualitySettings defaults;
  const PlatformQualitySettings& q = quality ? *quality : defaults;
  // The order has to match the numeric values of SeasonType from 0 to 3, because the loop index is
  // used both as factor index and as season.
  const float factors[4] = {q.RealmSummerLightIntensity, q.RealmAutumnLightIntensity, q.RealmWinterLightIntensity,
                            q.RealmSpringLightIntensity};
  for (int32_t i = 0; i < 4; ++i) {
    // A filled slot is skipped because the scaling multiplies in place: a factor of 0.5 applied
    // twice would leave a quarter of the intensity.
    if (m_seasonLights[i].get()) continue;
    engine::SceneObject* object = engine::find("Directional light " + LowerSeasonName(static_cast<SeasonType>(i)));
    if (!object) continue;
    if (auto* light = object->get_component<engine::Light>()) {
      light->intensity *= factors[i];
      light->set_enabled(false);
    }
    m_seasonLights[i] = engine::Handle<engine::SceneObject>(object);
  }
}

// Switches every season light off before turning on the requested one, so no two seasons light the
// realm together. Fog and ambient settings are applied here as well, even when no light is found.
engine::Light* ClientRealm::SeasonLightEnable(SeasonType season) {
  for (auto& slot : m_seasonLights)
    if (engine::SceneObject* object = slot.get())
      if (auto* light = object->get_component<engine::Light>()) light->set_enabled(false);
  // A season whose value lies outside the slots yields no object and therefore no light.
  const auto index = static_cast<size_t>(season);
  engine::SceneObject* object = index < m_seasonLights.size() ? m_seasonLights[index].get() : nullptr;
  engine::Light* light = object ? object->get_component<engine::Light>() : nullptr;
  const PlatformQualitySettings* quality = Client::PlatformQualitySettings();
  if (light) {
    light->set_enabled(true);
    const LightShadows shadows = quality ? quality->RealmShadows : PlatformQualitySettings().RealmShadows;
    // The cast goes by number, so both shadow enums have to keep the same numbering.
    light->shadows = static_cast<engine::LightShadows>(static_cast<int>(shadows));
  }
  const bool fog = quality ? quality->RealmFog : PlatformQualitySettings().RealmFog;
  const ClientRenderSetup* own = object ? object->get_component<ClientRenderSetup>() : nullptr;
  // Render settings on the season's light object take precedence; the loaded RealmRenderSettings
  // are used only when it has none.
  if (own) {
    own->ApplySettings(fog);
  } else if (const ClientRenderSetup* settings = RealmRenderSettings().get()) {
    settings->ApplySettings(fog);
  }
  return light;
}

// Reads the season held by the realm state, so while a change is pending it still names the old
// one. Without a state the name is empty.
std::string ClientRealm::CurrentSeasonName() const {
  return m_clientRealmState ? LowerSeasonName(m_clientRealmState->Season) : std::string();
}

}  // namespace ZarizadirEzoder
