/*
 * Runs the client singleton from creation to teardown and carries its scene switches. Creation
 * makes a persistent holder object, then Initialise fills it with settings objects and applies the
 * quality, language and options kept in ClientProfile. Static handles point at those settings, so
 * the static getters work without going through Instance, and some return null until start-up has
 * set them. Scene changes funnel through LoadScene, which normally passes the target name to
 * TransitionScene by a static string. Option changes are compared with the set in force, written
 * to the profile and then applied through ClientServices.
 */
#include "shell/Client.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/application_info.h"
#include "engine/core/device.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "shell/ClientProfile.h"
#include "base/DebugHelpers.h"
#include "shell/Resolution.h"
#include "tuning/BattlefieldTypeInfo.h"
#include "tuning/SeasonTypeInfo.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(TransitionScene, "TransitionScene", engine::Behaviour);

namespace {

constexpr const char* kHolderName = "ClientSettings";
// System plus graphics memory (MB) of the smallest devices.
constexpr int64_t kOneGigMemoryMB = 1250;
constexpr int64_t kLowerThanOneGigMemoryMB = 896;
constexpr float kSmallScreenDiagonalInches = 7;
// The interface root's height when no toolkit reports it: every controller
// fixes it to this at creation.
constexpr float kUIReferenceHeight = 1080;

// The scene word of each battlefield and season, as the battle scenes are named.
std::string BattlefieldSceneWord(BattlefieldType battlefield) {
  return BattlefieldTypeInfo::SceneName(battlefield).value_or("<none>");
}

std::string SeasonWord(SeasonType season) { return SeasonTypeInfo::SeasonName(season).value_or("none"); }

// Both figures are widened to 64 bits before they are added. A device with 1024 MB of system and
// 200 MB of graphics memory counts as 1224, which is under the 1250 limit but over the 896 one.
int64_t DeviceMemoryMB() {
  return static_cast<int64_t>(engine::Device::system_memory_mb()) +
         static_cast<int64_t>(engine::Device::graphics_memory_mb());
}


}  // namespace

Language Client::SystemLanguageChoice() {
  switch (engine::ApplicationInfo::system_language()) {
    case engine::SystemLanguage::French:
      return Language::French;
    case engine::SystemLanguage::German:
      return Language::German;
    case engine::SystemLanguage::Spanish:
      return Language::Spanish;
    default:
      return Language::English;
  }
}

// ---- creation ---------------------------------------------------------------------

Client::Client() {
  // Every engine log message also goes to the event log; log lines carry
  // the frame number the controllers store.
  DebugHelpers::AttachEngineLog();
  // Registered here so that the transition scene exists before a LoadScene on this client can ask
  // for it.
  TransitionScene::Register();
  engine::SceneObject& holder = engine::SceneObject::create(kHolderName);
  engine::keep_across_loads(holder);
  holder.set_active(false);
  m_setup = engine::Handle<engine::SceneObject>(&holder);
}

Client::~Client() {
  // The manager's creation callbacks capture this client, so they are dropped while its members
  // still exist.
  m_dynamicTextureManager.Destroy();
  if (engine::SceneObject* holder = m_setup.get()) engine::destroy(holder);
}

Client& Client::Instance() {
  if (!ms_instance) CreateInstance();
  return *ms_instance;
}

void Client::CreateInstance() {
  ms_instance.reset(new Client());
  // Start-up runs with the instance already in place, so what it calls sees it.
  ms_instance->Initialise();
}

// The static handles outlive the instance and are cleared by hand. A later Instance or
// ClientSettings call then builds a new client from scratch.
void Client::DestroyInstance() {
  ms_instance.reset();
  ms_clientSettings = nullptr;
  ms_platformQualitySettings = nullptr;
  ms_displaySettings = nullptr;
}

ClientSetup* Client::ClientSettings() {
  // Start-up itself calls this getter through InitialiseQualitySettings. It does not recurse there
  // because the instance and the settings handle are both set by then.
  if (!ms_instance || !ms_clientSettings) CreateInstance();
  return ms_clientSettings.get();
}

PlatformQualitySettings* Client::PlatformQualitySettings() {
  return ms_platformQualitySettings.get();
}

ClientDisplaySetup* Client::DisplaySettings() {
  return ms_displaySettings.get();
}

engine::Transform* Client::SetupsGroup() const {
  engine::SceneObject* holder = m_setup.get();
  return holder ? &holder->transform() : nullptr;
}

// Returns an object that hangs under the holder and is not owned by the caller. A resource of that
// name with another asset type raises bad_cast, while an absent one or a failed instantiation
// raises runtime_error, so callers get a valid reference or an exception.
engine::SceneObject& Client::InstantiateUnderHolder(const std::string& resourceName) {
  auto prefab = engine::Resources::load<engine::Prefab>(resourceName);
  if (!prefab) {
    if (engine::Resources::exists<engine::Asset>(resourceName)) throw std::bad_cast();
    throw std::runtime_error("The settings resource \"" + resourceName + "\" is missing");
  }
  engine::SceneObject* object = engine::instantiate(*prefab, SetupsGroup());
  if (!object)
    throw std::runtime_error("The settings resource \"" + resourceName + "\" could not be instantiated");
  return *object;
}

namespace {
// Finds the settings component on a freshly made object and throws if it is absent. The reference
// points into that object and is valid only as long as the object lives.
template <class T>
T& TakeSetup(engine::SceneObject& object, const std::string& resourceName) {
  T* setup = object.get_component<T>();
  if (!setup)
    throw std::runtime_error("The settings resource \"" + resourceName + "\" holds no " +
                             std::string(engine::ComponentRegistry::find(typeid(T))->name));
  return *setup;
}
}  // namespace

// The order matters. The settings handle must be set before the quality is written to it, and the
// quality must be written before InitialiseQualitySettings picks a resource by it. Language comes
// before the options, because it replaces a stored None with a real language that
// LoadAndApplyOptionsSettings then reads. An exception from a required resource leaves start-up at
// that point.
void Client::Initialise() {
  ms_clientSettings = &TakeSetup<ClientSetup>(InstantiateUnderHolder("ClientSettings"), "ClientSettings");
  ms_displaySettings = &TakeSetup<ClientDisplaySetup>(InstantiateUnderHolder("ClientDisplaySettings"),
                                                      "ClientDisplaySettings");
  m_sharedUISettings = &TakeSetup<ClientSharedUISetup>(InstantiateUnderHolder("ClientSharedUISettings"),
                                                       "ClientSharedUISettings");
  // The returned object is not kept in a handle; it simply stays under the holder. The resource is
  // still required, since a missing one throws.
  InstantiateUnderHolder("ClientShaders OGLES");
  ms_clientSettings->Quality = ClientQuality::GetAndroidQuality(ClientProfile::QualityIndex());
  InitialiseQualitySettings();
  InitialiseLanguageSettings();
  InitialiseDebugSettings();
  LoadAndApplyOptionsSettings();
  ClientServices::Get().Account->CreateCrossPromoHandler();
}

// ---- device facts -----------------------------------------------------------------

bool Client::IsOneGigOrLowerAndroidDevice() {
  return DeviceMemoryMB() < kOneGigMemoryMB;
}

bool Client::IsLowerThanOneGigAndroidDevice() {
  return DeviceMemoryMB() < kLowerThanOneGigMemoryMB;
}

// Needs a diagonal under 7 inches and a dpi above a threshold scaled by screen pixels per
// interface unit. At 1920 by 1080 and 400 dpi the diagonal is about 2203 pixels, or 5.5 inches.
// With an active height of 1080 the ratio is 1, so the answer is true if ScaleThresholdDPI is
// below 400. A screen 2160 high with the same active height doubles the threshold.
bool Client::ShouldUseSmallScreenScaling() {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const float dpi = engine::Screen::dpi();
  // An unknown dpi would divide by zero below; such a device counts as not small, which makes
  // DeviceType answer "Tablet".
  if (dpi <= 0) return false;
  const float diagonal = std::sqrt(width * width + height * height);
  if (diagonal / dpi >= kSmallScreenDiagonalInches) return false;

  float activeHeight = kUIReferenceHeight;
  if (engine::SceneObject* root = engine::find("UIRoot"))
    activeHeight = ClientServices::Get().Toolkit->UIRootActiveHeight(root->transform()).value_or(kUIReferenceHeight);
  if (activeHeight <= 0) return false;
  const ClientDisplaySetup* display = DisplaySettings();
  // Without a client there is no display handle, so a setup in the loaded scenes is tried, and
  // after that the default value of the class.
  if (!display) display = engine::find_first<ClientDisplaySetup>();
  const float scaleThreshold = display ? display->ScaleThresholdDPI : ClientDisplaySetup().ScaleThresholdDPI;
  const float threshold = height / activeHeight * scaleThreshold;
  return threshold < dpi;
}

std::string Client::DeviceType() {
  return ShouldUseSmallScreenScaling() ? "Phone" : "Tablet";
}

std::string Client::QualityPostfixString() {
  const auto* quality = PlatformQualitySettings();
  return quality && quality->HighQuality ? "HQ" : "LQ";
}

// ---- user and files ---------------------------------------------------------------

std::string Client::UserName() const {
  return ClientServices::Get().Account->UserName();
}

std::string Client::GetPersistentDataPath() {
  std::string path = engine::ApplicationInfo::persistent_dir().string();
  // An empty directory becomes "/", and a path that already ends in a slash is left alone, so
  // callers can append a file name directly.
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// ---- scene switching --------------------------------------------------------------

void Client::LoadScene(const std::string& name) {
  // Connections close first and the controller is destroyed before the load starts. Destroy runs
  // while ActiveComponent still points at the controller; the handle is cleared only afterwards.
  ClientServices::Get().Transport->DisconnectAll();
  if (ClientComponent* active = ActiveComponent.get()) {
    active->Destroy();
    ActiveComponent = nullptr;
  }
  if (!TextureReconnect) {
    // The name must be stored before the transition scene runs, because its component reads this
    // static when its time is up.
    TransitionScene::NextSceneName = name;
    engine::Scenes::load(TransitionSceneName);
  } else {
    engine::Scenes::load(name);
  }
}

void Client::GotoRealm() {
  LoadScene(m_realmSceneName);
}

void Client::GotoRealm(const std::string& realmSceneName) {
  // The name is remembered, so GotoRealm without an argument returns to the same scene later.
  m_realmSceneName = realmSceneName;
  LoadScene(m_realmSceneName);
}

std::string Client::BattleSceneName(BattlefieldType battlefield, SeasonType season) {
  std::string name = "BA_";
  // Above 1249 is the same as at least 1250, the exact opposite of IsOneGigOrLowerAndroidDevice.
  // Below that the battlefield argument is ignored: a season without a name gives
  // "BA_grassland_none_LQ".
  if (DeviceMemoryMB() > kOneGigMemoryMB - 1) {
    // Before a quality has been chosen there is no quality record; the
    // battlefield quality then is the record's default.
    const auto* quality = PlatformQualitySettings();
    const auto battlefieldQuality = quality ? quality->BattlefieldQuality
                                            : ::ZarizadirEzoder::PlatformQualitySettings().BattlefieldQuality;
    name += BattlefieldSceneWord(battlefield);
    name += "_";
    name += SeasonWord(season);
    // The enum name follows the season directly, with no separator added here, so renaming an
    // enumerator changes which scene is loaded.
    name += engine::EnumNames<PlatformQualitySettings::EBattlefieldQuality>::name(battlefieldQuality);
  } else {
    name += "grassland";
    name += "_";
    name += SeasonWord(season);
    name += "_LQ";
  }
  return name;
}

void Client::GotoBattle(BattlefieldType battlefield, SeasonType season) {
  // Read before LoadScene leaves the current scene, so that GotoRealm comes back to the scene the
  // battle was started from.
  m_realmSceneName = engine::Scenes::active().name();
  LoadScene(BattleSceneName(battlefield, season));
}

void Client::GlobalOnButtonClicked(engine::SceneObject* button) {
  if (ClientComponent* active = ActiveComponent.get()) active->GlobalOnButtonClicked(button);
}

// ---- options, quality and language ------------------------------------------------

void Client::SetOptionsSettings(const ::ZarizadirEzoder::OptionsSettings& value) {
  // Each field is compared with the options in force, which is why they are overwritten only at
  // the end. Language, volumes and quality take effect here; changed resolution, full-screen and
  // vsync values are merely recorded.
  if (value == m_optionsSettings) return;
  ISoundFacade& sound = *ClientServices::Get().Sound;
  if (value.LanguageIndex != m_optionsSettings.LanguageIndex) {
    ClientProfile::SetLanguage(static_cast<Language>(value.LanguageIndex));
    if (m_languageManager) m_languageManager->SetLanguage(static_cast<Language>(value.LanguageIndex));
    // Builds a new manager from the profile, so the profile has to hold the new language first.
    // References obtained earlier from LanguageManager() do not survive this call.
    InitialiseLanguageSettings();
  }
  if (value.MusicPercent != m_optionsSettings.MusicPercent) {
    ClientProfile::SetMusicVolumePercent(value.MusicPercent);
    sound.SetListenerMusicPercent(value.MusicPercent);
  }
  if (value.SoundPercent != m_optionsSettings.SoundPercent) {
    ClientProfile::SetSoundVolumePercent(value.SoundPercent);
    sound.SetListenerSoundPercent(value.SoundPercent);
  }
  if (value.QualityIndex != m_optionsSettings.QualityIndex)
    SetQuality(ClientQuality::GetAndroidQuality(value.QualityIndex));
  m_optionsSettings = value;
}

void Client::SetQuality(QualityType quality) {
  ClientSettings()->Quality = quality;
  // A custom quality applies to the running client but is written neither to the profile nor to
  // the options, so the next start returns to the last stored index.
  if (!QualityTypeInfo::IsCustomQuality(quality)) {
    const int index = ClientQuality::GetQualityIndex(quality);
    ClientProfile::SetQualityIndex(index);
    m_optionsSettings.QualityIndex = index;
  }
  InitialiseQualitySettings();
}

void Client::SetQuality(int qualityLevelIndex) {
  SetQuality(ClientQuality::GetAndroidQuality(qualityLevelIndex));
}

QualityType Client::DetectQuality() {
  return ClientQuality::GetAndroidQuality(ClientProfile::QualityIndex());
}

// Swaps the quality record: the previous object is destroyed and its handle cleared before the
// next is loaded. Default has no record, so the handle stays null and SetQualitySettings returns
// without touching the graphics. Otherwise the resource name ends in the enumerator's name, which
// ties the assets to the enum. Realm values are applied, so battle values need a separate
// SetQualitySettings(true).
void Client::InitialiseQualitySettings() {
  if (auto* existing = ms_platformQualitySettings.get()) {
    engine::destroy(existing->scene_object());
    ms_platformQualitySettings = nullptr;
  }
  const QualityType quality = ClientSettings()->Quality;
  if (quality != QualityType::Default) {
    const std::string resource =
        "Settings/Settings " + std::string(engine::EnumNames<QualityType>::name(quality));
    ms_platformQualitySettings =
        &TakeSetup<::ZarizadirEzoder::PlatformQualitySettings>(InstantiateUnderHolder(resource), resource);
  }
  SetQualitySettings(false);
}

void Client::SetQualitySettings(bool battle) {
  const auto* q = PlatformQualitySettings();
  if (!q) return;
  GraphicsQualitySettings s;
  // The battle flag selects between two sets of shadow values; the other settings are shared by
  // realm and battle.
  s.QualityLevel = static_cast<int>(battle ? q->BattleShadowResolution : q->RealmShadowResolution);
  s.BlendWeights = static_cast<int>(q->BlendWeights);
  s.MasterTextureLimit = q->MasterTextureLimit;
  s.Anisotropic = static_cast<int>(q->Anisotropic);
  s.AntiAliasing = q->AntiAliasing;
  s.ShadowDistance = battle ? q->BattleShadowDistance : q->RealmShadowDistance;
  s.ShadowProjection = static_cast<int>(battle ? q->BattleShadowsProyection : q->RealmShadowsProyection);
  s.ShadowCascades = battle ? q->BattleShadowCascades : q->RealmShadowCascades;
  const engine::Vector4 split = battle ? q->BattleShadowSplit : q->RealmShadowSplit;
  s.ShadowCascade2Split = split.x;
  // The record stores the width of each cascade, while this structure takes running totals. A
  // split of 0.1, 0.2, 0.3 becomes 0.1, 0.3, 0.6, and the two-cascade value is just the first,
  // 0.1.
  s.ShadowCascade4Split = engine::Vector3(split.x, split.x + split.y, split.x + split.y + split.z);
  s.PostProBloom = q->PostProBloom;
  s.PostProScreenOverlay = q->PostProScreenOverlay;
  s.PostProDepthOfField = q->PostProDepthOfField;
  s.PostProColorCorrectionCurves = q->PostProColorCorrectionCurves;
  s.PostProColorCorrectionLut = q->PostProColorCorrectionLut;
  s.PostProContrastEnhance = q->PostProContrastEnhance;
  s.PostProGlobalFog = q->PostProGlobalFog;
  ClientServices::Get().Graphics->ApplyGraphicsQuality(s);
}

void Client::InitialiseLanguageSettings() {
  if (ClientProfile::Language() == Language::None) ClientProfile::SetLanguage(SystemLanguageChoice());
  m_languageManager =
      std::make_unique<::ZarizadirEzoder::LanguageManager>(ClientProfile::Language(), nullptr);
}

void Client::LoadAndApplyOptionsSettings() {
  // Takes the stored profile as the options in force. Only the volumes are pushed on from here;
  // during start-up, quality and language have already been applied.
  m_optionsSettings = ::ZarizadirEzoder::OptionsSettings(
      static_cast<int>(ClientProfile::Language()), ClientProfile::QualityIndex(),
      ClientProfile::ResolutionIndex(), ClientProfile::MusicVolumePercent(),
      ClientProfile::SoundVolumePercent(), ClientProfile::FullScreen(), ClientProfile::Vsync());
  ISoundFacade& sound = *ClientServices::Get().Sound;
  sound.SetListenerMusicPercent(m_optionsSettings.MusicPercent);
  sound.SetListenerSoundPercent(m_optionsSettings.SoundPercent);
}

void Client::SetNewResolution(int resolutionIndex, bool fullScreen) {
  Resolution::SetResolution(resolutionIndex, fullScreen);
}

void Client::ConfirmResolutionChanges() {
  ClientProfile::SetResolutionIndex(m_unconfirmedResolutionIndex);
  ClientProfile::SetFullScreen(m_unconfirmedFullScreen);
  ClientProfile::SetVsync(m_unconfirmedVsync);
  ResolutionConfirmRequired = false;
}

void Client::RevertResolutionChanges() {
  // Takes quality, resolution, full screen and vsync from the profile, and language and volumes
  // from the options in force. The result is only left pending and the active controller is marked
  // for a reload; nothing is applied in this method.
  OptionsSettingsNew = ::ZarizadirEzoder::OptionsSettings(
      m_optionsSettings.LanguageIndex, ClientProfile::QualityIndex(), ClientProfile::ResolutionIndex(),
      m_optionsSettings.MusicPercent, m_optionsSettings.SoundPercent, ClientProfile::FullScreen(),
      ClientProfile::Vsync());
  OptionsSettingsPendient = true;
  if (ClientComponent* active = ActiveComponent.get()) active->ReloadScene = true;
  ResolutionConfirmRequired = false;
}

void Client::InitialiseDebugSettings() {
  DebugHelpers::Log("Using LIVE Cluster");
}

// ---- the transition scene ----------------------------------------------------------

void TransitionScene::Register() {
  // A client created again after DestroyInstance finds the scene already registered and leaves it
  // as it is.
  if (engine::Scenes::exists(Client::TransitionSceneName)) return;
  engine::Scenes::register_scene(Client::TransitionSceneName, [](engine::Scene&) {
    engine::SceneObject::create("TransitionScene").add_component<TransitionScene>();
  });
}

void TransitionScene::on_update() {
  const float previous = m_time;
  // A slow frame counts as 0.1 s at most, so the scene lasts about six updates or more, and one
  // frame cannot cross both the 0.2 and 0.4 marks. The 0.01 s minimum keeps time advancing even
  // when the delta is zero. Comparing the previous and new time makes each pass run once.
  m_time += std::clamp(static_cast<float>(engine::Time::delta_time()), 0.01f, 0.1f);
  // Two passes free memory before the next scene loads (unused resources;
  // there is no collector to run).
  if (previous < 0.2f && m_time >= 0.2f) {
    engine::Resources::unload_unused();
    return;
  }
  if (previous < 0.4f && m_time >= 0.4f) {
    engine::Resources::unload_unused();
    return;
  }
  if (m_time >= 0.6f) engine::Scenes::load(NextSceneName);
}

void Client::CreateClientCrestTexture(const std::vector<int32_t>& crestAttributes) {
  // Stored before the textures are requested, because drawing reads this member. A later redraw
  // also uses whatever attributes are held at that time.
  m_crestAttributes = crestAttributes;
  m_dynamicTextureManager.Destroy();
  ClientCrestBannerTexture.reset();
  ClientCrestRoundShieldTexture.reset();
  ClientCrestKiteShieldTexture.reset();
  m_dynamicTextureManager.CreateTexture(
      [this] { return CreateCrestTexture(ClientCrestBannerTexture, "ClientCrestBanner", CrestPreviewType::Banner); });
  m_dynamicTextureManager.CreateTexture([this] {
    return CreateCrestTexture(ClientCrestRoundShieldTexture, "ClientCrestRoundShield", CrestPreviewType::RoundShield);
  });
  m_dynamicTextureManager.CreateTexture([this] {
    return CreateCrestTexture(ClientCrestKiteShieldTexture, "ClientCrestKiteShield", CrestPreviewType::KiteShield);
  });
}

std::shared_ptr<IRenderTexture> Client::CreateCrestTexture(std::shared_ptr<IRenderTexture>& slot, const char* name,
                                                           CrestPreviewType shape) {
  ClientServices& services = ClientServices::Get();
  // Every shape is drawn on the same 400 by 400 size, not only the banner.
  std::shared_ptr<IRenderTexture> texture =
      services.Graphics->CreateRenderTexture(CrestBannerTextureWidth, CrestBannerTextureHeight);
  if (!texture) return nullptr;
  texture->SetName(name);
  services.Crests->RenderCrest(*texture, m_crestAttributes, shape);
  // Filled only after drawing, so a failed creation leaves the slot as it was. A redraw puts a new
  // texture here, and code still holding the earlier shared pointer keeps the old one.
  slot = texture;
  return texture;
}

}  // namespace ZarizadirEzoder
