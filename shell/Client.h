#pragma once
// The one object of the application that outlives every scene. Created on
// first use, it loads the settings objects under a persistent, inactive
// holder, applies the stored quality, language and options, knows the active
// scene controller and performs every scene switch after the boot scenes:
// closing the connections, destroying the controller and loading the target
// through the scene "Transition". It also answers the build's platform
// questions. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "shell/ClientComponent.h"
#include "shell/ClientDisplaySetup.h"
#include "shell/ClientSetup.h"
#include "shell/CrestPreviewType.h"
#include "shell/ClientSharedUISetup.h"
#include "shell/DynamicTexture.h"
#include "shell/LanguageManager.h"
#include "shell/OptionsSettings.h"
#include "shell/PlatformQualitySettings.h"
#include "shell/QualityType.h"
#include "shell/RenderTextureInterface.h"
#include "tuning/BattlefieldType.h"
#include "tuning/SeasonType.h"

namespace ZarizadirEzoder {

#define ZARIZADIR_TRANSACTION_AUTHORIZATION_TYPE_VALUES(V, A) \
  A(None, 0) A(UserValidated, 1) A(UserDeclined, 2)
ENGINE_ENUM(TransactionAuthorizationType, int32_t, ZARIZADIR_TRANSACTION_AUTHORIZATION_TYPE_VALUES)
#define ZARIZADIR_SHOP_TYPE_VALUES(V, A) \
  A(None, 0) A(Steam, 1) A(GooglePlay, 2) A(Apple, 3) A(Windows10, 4) A(Facebook, 5)
ENGINE_ENUM(ShopType, int32_t, ZARIZADIR_SHOP_TYPE_VALUES)
#define ZARIZADIR_OS_TYPE_VALUES(V, A) \
  A(Unknown, 0) A(Windows, 1) A(OSX, 2) A(IOS, 3) A(Android, 4) A(UWP, 5) A(WebGL, 6)
ENGINE_ENUM(OSType, int32_t, ZARIZADIR_OS_TYPE_VALUES)

class Client {
 public:
  static constexpr const char* LoginSceneName = "Login";
  static constexpr const char* GDPRCheckScene = "LegalServiceCheck";
  static constexpr const char* IntroSceneName = "Intro";
  static constexpr const char* TransitionSceneName = "Transition";
  static constexpr int CrestBannerTextureWidth = 400;
  static constexpr int CrestBannerTextureHeight = 400;

  // Screenshot taken before a reconnect: while held, scene switches skip the
  // transition scene and the controllers count as loading.
  static inline std::shared_ptr<IRenderTexture> TextureReconnect;
  static inline bool IsTrialUser = false;
  static inline int MetricsBenchmarkFPS = 0;
  static inline bool ResolutionConfirmRequired = false;

  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // ---- creation and access
  // The singleton; the first call creates it and then runs its start-up.
  static Client& Instance();
  // The language the device is set to, among the client's; English otherwise.
  static Language SystemLanguageChoice();
  // The client settings; when missing (never created, or destroyed) a new
  // client is created first.
  static ClientSetup* ClientSettings();
  // The graphics quality record of the current quality type; null for Default.
  static ::ZarizadirEzoder::PlatformQualitySettings* PlatformQualitySettings();
  static ClientDisplaySetup* DisplaySettings();
  ClientSharedUISetup* SharedUISettings() const { return m_sharedUISettings.get(); }
  ::ZarizadirEzoder::LanguageManager& LanguageManager() { return *m_languageManager; }
  // The holder of every settings object.
  engine::Transform* SetupsGroup() const;
  // Ends the singleton and its holder (tests, and the end of a run).
  static void DestroyInstance();
  static bool HasInstance() { return ms_instance != nullptr; }

  engine::Handle<ClientComponent> ActiveComponent;
  bool OptionsSettingsPendient = false;
  ::ZarizadirEzoder::OptionsSettings OptionsSettingsNew;

  // ---- build and device facts
  static constexpr bool IsAndroid = true;
  static constexpr bool IsUWP = false;
  static constexpr bool IsIos = false;
  static constexpr bool IsOSX = false;
  static constexpr bool IsDesktop = false;
  static constexpr bool IsEditor = false;
  static constexpr bool IsWebGL = false;
  static constexpr bool IsFacebookArcade = false;
  static constexpr ::ZarizadirEzoder::ShopType ShopType = ::ZarizadirEzoder::ShopType::GooglePlay;
  static constexpr ::ZarizadirEzoder::OSType OSType = ::ZarizadirEzoder::OSType::Android;
  // System plus graphics memory below 1250 MB, and below 896 MB.
  static bool IsOneGigOrLowerAndroidDevice();
  static bool IsLowerThanOneGigAndroidDevice();
  static bool ShouldUseSmallScreenScaling();
  static bool IsSmallScreen() { return ShouldUseSmallScreenScaling(); }
  // "Phone" on a small screen, else "Tablet".
  static std::string DeviceType();
  // "HQ" when the quality record asks for high quality, else "LQ".
  static std::string QualityPostfixString();

  // ---- user and files
  std::string UserName() const;
  // The persistent data directory, ending in a separator.
  static std::string GetPersistentDataPath();

  // ---- scene switching
  void LoadScene(const std::string& name);
  void GotoRealm();
  void GotoRealm(const std::string& realmSceneName);
  void GotoLogin() { LoadScene(LoginSceneName); }
  void GotoIntro() { LoadScene(IntroSceneName); }
  void GotoBattle(BattlefieldType battlefield, SeasonType season);
  // The battle scene for that battlefield and season on this device.
  static std::string BattleSceneName(BattlefieldType battlefield, SeasonType season);
  const std::string& RealmSceneName() const { return m_realmSceneName; }
  void GlobalOnButtonClicked(engine::SceneObject* button);

  // ---- options, quality and language
  const ::ZarizadirEzoder::OptionsSettings& OptionsSettings() const { return m_optionsSettings; }
  // Applies the changes of value against the options in force; equal options change nothing.
  void SetOptionsSettings(const ::ZarizadirEzoder::OptionsSettings& value);
  void SetQuality(QualityType quality);
  void SetQuality(int qualityLevelIndex);
  static QualityType DetectQuality();
  void InitialiseQualitySettings();
  static void SetQualitySettings(bool battle);
  void InitialiseLanguageSettings();
  void LoadAndApplyOptionsSettings();
  void SetNewResolution(int resolutionIndex, bool fullScreen);
  void ConfirmResolutionChanges();
  void RevertResolutionChanges();
  void InitialiseDebugSettings();

  // ---- crest textures and other state
  // Keeps the crest (its attribute values: a crest configuration's
  // AttributeValues) and makes the three crest textures anew (banner, round
  // shield, kite shield), each drawn at once and redrawn when lost.
  void CreateClientCrestTexture(const std::vector<int32_t>& crestAttributes);
  const std::vector<int32_t>& CrestAttributes() const { return m_crestAttributes; }
  std::shared_ptr<IRenderTexture> ClientCrestBannerTexture;
  std::shared_ptr<IRenderTexture> ClientCrestRoundShieldTexture;
  std::shared_ptr<IRenderTexture> ClientCrestKiteShieldTexture;
  // Steps the crest textures without forcing, so a lost one is redrawn.
  void CrestClientCrestCheck() { m_dynamicTextureManager.FramestepUpdate(false); }
  DynamicTextureManager& CrestTextures() { return m_dynamicTextureManager; }
  TransactionAuthorizationType GetPendingQueuedAuthorizationMessage() const {
    return m_queuedTransactionAuthorizationMessage;
  }
  void QueueTransactionAuthorizationMessage(TransactionAuthorizationType type) {
    m_queuedTransactionAuthorizationMessage = type;
  }

 private:
  Client();
  static void CreateInstance();
  void Initialise();
  // Instantiates a settings resource under the holder; throws when it is missing.
  engine::SceneObject& InstantiateUnderHolder(const std::string& resourceName);

  static inline std::unique_ptr<Client> ms_instance;
  static inline engine::Handle<ClientSetup> ms_clientSettings;
  static inline engine::Handle<::ZarizadirEzoder::PlatformQualitySettings> ms_platformQualitySettings;
  static inline engine::Handle<ClientDisplaySetup> ms_displaySettings;

  engine::Handle<ClientSharedUISetup> m_sharedUISettings;
  std::unique_ptr<::ZarizadirEzoder::LanguageManager> m_languageManager;
  TransactionAuthorizationType m_queuedTransactionAuthorizationMessage = TransactionAuthorizationType::None;
  int m_unconfirmedResolutionIndex = -1;
  bool m_unconfirmedFullScreen = true;
  bool m_unconfirmedVsync = true;
  ::ZarizadirEzoder::OptionsSettings m_optionsSettings;
  std::string m_realmSceneName = "RealmAndroid";
  engine::Handle<engine::SceneObject> m_setup;
  DynamicTextureManager m_dynamicTextureManager;
  std::vector<int32_t> m_crestAttributes;

  std::shared_ptr<IRenderTexture> CreateCrestTexture(std::shared_ptr<IRenderTexture>& slot, const char* name,
                                                     CrestPreviewType shape);

  friend class ClientComponent;
};

// The scene between two scenes: frees memory in two passes and then loads
// the scene it was asked for.
class TransitionScene : public engine::Behaviour {
 public:
  static inline std::string NextSceneName;
  void on_update() override;
  // Registers the scene "Transition", built by code (once).
  static void Register();

 private:
  float m_time = 0;
};

}  // namespace ZarizadirEzoder
