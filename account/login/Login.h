#pragma once
// The scene controller of the scene "Login". It greets the player with the
// start panel (start or continue as a guest) and the account login panel,
// refreshes a session kept from the last run without asking, turns the
// login server's answers into a session, the realm server's address, the
// player's crest and identifiers, fetches the crest from the realm server,
// runs the legal-consent check for the user, shows the loading overlay with
// the crest and switches to the intro (first play of this user) or the realm.
//
// On the first start with no quality chosen it runs the frame-rate benchmark
// (the scene "Benchmark", loaded beside this one) unless the device has too
// little memory for it. Devices with too little memory are refused at the
// guest start and the login panel's button, slow devices are warned once,
// and both are reported to the metrics endpoint over HTTPS.
//
// Main thread only; the login client answers through its result slot, which
// the frame step polls.
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/legal/LegalDocument.h"
#include "account/login/LoginClient.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "shell/ClientComponent.h"
#include "shell/QualityType.h"
#include "shell/TermsOfServiceSelectionType.h"
#include "text/LocalizedStringID.h"
#include "tuning/CrestConfig.h"
#include "ui/framework/GamePanelType.h"

namespace engine::ui {
class InputField;
class Label;
class Toggle;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GamePanel;
class LanguageManager;
class LoginPanelManager;
class TnCClient;
class VerifyEmailPanel;

// The spinner shown while the login scene waits for an answer: turns about
// its z axis and fades its widget toward a target alpha.
class LoginProgressIndicator : public engine::Behaviour {
 public:
  float SpeedInDegPerSecond = -360;
  float TargetAlpha = 1;
  static constexpr float FadeSpeed = 0.5f;

  template <class V>
  void visit(V& v) {
    v("SpeedInDegPerSecond", SpeedInDegPerSecond);
    v("TargetAlpha", TargetAlpha);
  }
  void on_update() override;
};

// The consent check the login runs for the user before leaving the scene:
// one of the legal components, started and awaited. The callback tells
// whether the user's consent stands (always true for the background update
// of documents already accepted).
class ILoginConsentCheck {
 public:
  enum class Flow { UpdateDocuments, CheckAccount, CheckDevice };
  using Completed = std::function<void(bool accepted)>;
  virtual ~ILoginConsentCheck() = default;
  virtual void Start(Flow flow, const std::string& userName, Completed completed) = 0;
};

// What the login scene shows; its panel history holds these.
#define ZARIZADIR_LOGIN_PANEL_TYPE_VALUES(V, A)                                                  \
  A(None, 0)                                                                                     \
  A(StartGame, 1) A(Login, 2) A(Menu, 3) A(Options, 4) A(Credits, 5) A(ConfirmChanges, 6)        \
      A(TermsOfService, 7) A(VerifyEmail, 8) A(Error, 9) A(StartGameQuery, 10) A(LoginQuery, 11) \
          A(FacebookLoginQuery, 12) A(AcceptConditions, 13)
ENGINE_ENUM(LoginPanelType, int32_t, ZARIZADIR_LOGIN_PANEL_TYPE_VALUES)

class Login : public ClientComponent {
 public:
  using PanelType = LoginPanelType;

  struct MessageBoxDetails {
    MessageBoxDetails(std::string header, std::string text) : Header(std::move(header)), Text(std::move(text)) {}
    std::string Header;
    std::string Text;
  };

  // Shown in place of a remembered password.
  static constexpr const char* FakePasswordString = "**********";
  // A benchmark result below this counts as a slow device.
  static constexpr float BenchmarkFPSLowerLimit = 7.0f;
  // The preference that says consent was given in this run.
  static constexpr const char* AcceptedLegalServicesThisSession = "ACCEPTED_LEGAL_SERVICES_THIS_SESSION_DRAVIK_VINX";

  // Shown as an error by the next start of the scene (then cleared).
  static inline std::optional<std::string> InitialMessageToShow;
  // Set when the player logged out in the realm.
  static inline bool LoggedOutInRealm = false;

  Login();
  ~Login() override;

  // The build number shown in the "Version" label (set in the scene).
  engine::AssetRef<engine::TextData> BuildNumberFile;

  template <class V>
  void visit(V& v) {
    v("BuildNumberFile", BuildNumberFile);
  }

  // ---- ClientComponent
  void Initialise() override;
  bool ProcessServerMessage(const std::string& message) override;
  // One "KEY=value" line of a login result: the value up to the next "=",
  // and the whole rest of the line after the first.
  struct ResultLine {
    std::string Key, Value, Rest;
  };
  // The lines of a login result up to the first unknown key (known keys
  // without a value are skipped).
  static std::vector<ResultLine> ReadResultLines(std::string_view message);
  void FrameStepUpdate(float deltaRealtime, float addedTime) override;
  void ApplicationQuit() override {}
  void on_destroy() override;

  // ---- panels
  void TryShowPanel(PanelType type);
  void HideCurrentPanel(bool openPrevious);
  void ShowMessageBox(const std::string& header, const std::string& text);
  void HideMessageBox();
  bool IsMessageBoxVisible() const;
  // Asks for the activation mail again; the callback runs once it was sent.
  void ResendEmailVerification(const std::string& email, std::function<void()> callback);
  void SetRealmID(const std::string& realmId) { m_guid = realmId; }
  // The shared panels, made by the panel manager on first use, set up and
  // pushed; a panel that cannot be made is not pushed.
  void ShowGameOptionsPanel();
  void ShowTermsOfServicePanel(const std::vector<TermsOfServiceSelectionType>& documents);
  void ShowCreditsPanel();
  void ShowGameMenuPanel();
  void ShowConfirmChangesPanel();
  // The menu, options or terms-of-service panel is up.
  bool AreOptionsPanelsVisible() const;
  // The read-and-accept dialog over the login, for the documents the terms
  // service still lists for the user; only its accept button leaves it.
  void ShowAcceptConditionsPanel();
  // The player accepted: the dialog goes, every pending document is
  // accepted for the user and the user's list is fetched again (off the
  // frame loop; the login goes on once nothing is pending).
  void OnAcceptTermsAndConditions();
  LoginPanelManager* LoginPanels() const { return m_loginPanelManger.get(); }
  static CrestConfig DefaultCrestConfig() { return CrestConfig::CreateDefaultSetup(); }

  // ---- controls
  void OnStartGameButtonClicked();
  void OnLoginPanelButtonClicked();
  void OnLoginButtonClicked();
  void OnOKButtonClicked();
  // The settings button: opens the game menu.
  void OnSettingsButtonClicked() { ShowGameMenuPanel(); }

  // ---- state (tests and the frame step)
  const std::vector<PanelType>& PanelHistory() const { return m_panelHistory; }
  PanelType CurrentPanel() const { return m_panelHistory.empty() ? PanelType::None : m_panelHistory.back(); }
  bool IsLoginSuccess() const { return m_loginSuccess; }
  bool IsRunningBenchmark() const { return m_runBenchmark; }
  int BenchmarkFPS() const { return m_benchmarkFPS; }
  const std::string& RealmID() const { return m_guid; }
  const std::optional<CrestConfig>& Crest() const { return m_crestConfig; }
  // The user's pending legal documents as last fetched; none before a
  // fetch or after a failed one.
  const std::optional<std::vector<LegalDocument>>& UserSpecificLegalDocuments() const {
    return m_userSpecificLegalDocuments;
  }
  // A request to the terms service for the user is out.
  bool IsTermsRequestRunning() const { return m_userDocumentsRequest.valid(); }
  std::string MessageBoxText() const;
  std::string MessageBoxHeader() const;
  // The address a device report goes to; none without a metrics host.
  static std::optional<std::string> NotSupportedDeviceReportURL(const std::string& reason, int benchmarkFPS);
  // The message box text for a failed or refused message.
  static std::string ErrorTextOf(const std::string& message);

 protected:
  // The login client made at start: one for the configured login server.
  virtual std::shared_ptr<LoginClient> CreateLoginClient() { return LoginClient::Create(); }
  // The consent component of the legal check; none leaves the consent
  // unchecked, which counts as refused.
  virtual std::unique_ptr<ILoginConsentCheck> CreateConsentCheck();

 private:
  PanelType StartPanelType() const;
  void ShowPanel();
  bool ShowNextMessageBox();
  void RefreshGuestMode();
  // The message box text of the Error panel and its heading: a connection
  // error unless the message says otherwise.
  void SetErrorText(const std::string& message, LocalizedStringID header = LocalizedStringID::MainMenu_ConnectionError);
  void OnIncomingErrorMessage(const std::string& message);
  void OnIncomingErrorMessages(const std::vector<LocalizedStringID>& errors);
  void ParseLoginClientResult(const LoginClient::LoginCallResult& result, bool hideErrors);
  void RequestCrest();
  void SaveLoginConfig();
  std::string PasswordForLogin() const;
  std::string UserNameInput() const;
  bool IsSupportedDevice();
  bool ShowSupportProblemMessage();
  void ReportNotSupportedDevice(const std::string& reason);
  // Polls the benchmark; applies its quality once it is done, or the device
  // class's quality when no benchmark ran within the bound.
  void StepBenchmark(float deltaRealtime);
  void ApplyBenchmarkResult(::QualityType quality, int framesPerSecond);
  void StepLegalCheckAndSwitch();
  // The user's pending documents, once the consent stands: true when none
  // hold the login here (none pending, or the terms service did not answer).
  bool StepUserDocuments();
  // Asks the terms service for the user's pending documents, after
  // accepting the given ones for the user.
  void FetchLatestLegalDocumentsForUser(std::vector<LegalDocument> accepting);
  void UpdatePanels(float deltaRealtime);
  // The shared panel of the type, made on first use; none when it cannot be
  // made.
  GamePanel* SharedPanel(GamePanelType type, GamePanel*& cached);
  void SetupSharedPanel(GamePanel& panel);
  void HandleKeys();
  std::string Text(LocalizedStringID id) const;
  void SetLabel(engine::Transform* node, const std::string& text);
  engine::Transform* Node(std::string_view name) const;
  void Bind(engine::Transform* node, std::function<void()> action);

  std::vector<PanelType> m_panelHistory;
  std::vector<MessageBoxDetails> m_pendingMessages;
  std::shared_ptr<LoginClient> m_loginClient;
  std::shared_ptr<TnCClient> m_tncClient;
  LanguageManager* m_languageManager = nullptr;
  std::unique_ptr<VerifyEmailPanel> m_verifyEmailPanel;
  std::unique_ptr<LoginPanelManager> m_loginPanelManger;
  // Owned by the panel manager's cache.
  GamePanel* m_menuPanel = nullptr;
  GamePanel* m_optionsPanel = nullptr;
  GamePanel* m_creditsPanel = nullptr;
  GamePanel* m_termsOfServicePanel = nullptr;
  GamePanel* m_confirmChangesPanel = nullptr;
  GamePanel* m_acceptConditionsPanel = nullptr;
  engine::Handle<engine::SceneObject> m_startGamePanel;
  engine::Handle<engine::SceneObject> m_loginPanel;
  engine::Handle<engine::SceneObject> m_messageBoxPanel;
  engine::Handle<engine::SceneObject> m_welcomeBoxPanel;
  engine::Handle<engine::SceneObject> m_foregroundGroup;
  engine::Handle<engine::SceneObject> m_scaledPanelsGroup;
  engine::Handle<engine::SceneObject> m_unscaledPanelsGroup;
  engine::Handle<engine::SceneObject> m_settingsButtonNode;
  engine::Handle<engine::SceneObject> m_crossPromoButtonNode;
  engine::Handle<engine::ui::InputField> m_userNameLabel;
  engine::Handle<engine::ui::InputField> m_passwordInput;
  engine::Handle<engine::ui::Toggle> m_savePasswordToggle;
  engine::Handle<engine::ui::Label> m_messageBoxLabel;
  engine::Handle<engine::ui::Label> m_internetAvailabilityLabel;
  engine::Handle<LoginProgressIndicator> m_loginProgress;
  std::optional<std::string> m_savedPassword;
  bool m_runBenchmark = false;
  // Real seconds since the benchmark scene was asked for.
  float m_benchmarkWaitSeconds = 0;
  int32_t m_benchmarkFPS = -1;
  bool m_performanceProblemMessageShown = false;
  bool m_isLoggingIn = false;
  bool m_continueGame = false;
  bool m_loginSuccess = false;
  bool m_legalServicesChecked = false;
  bool m_legalServicesCompleted = false;
  bool m_legalServicesAccepted = false;
  std::unique_ptr<ILoginConsentCheck> m_activeLegalServiceChecker;
  std::optional<CrestConfig> m_crestConfig;
  std::string m_guid;
  std::optional<std::vector<LegalDocument>> m_userSpecificLegalDocuments;
  // The user's documents were asked for in this login.
  bool m_userDocumentsChecked = false;
  // The terms service's answer for the user (none when it failed).
  std::shared_future<std::optional<std::vector<LegalDocument>>> m_userDocumentsRequest;
  // The heading the Error panel shows over the message box text.
  LocalizedStringID m_errorHeader = LocalizedStringID::MainMenu_ConnectionError;
  bool m_returnKeyDownInLoginPanel = false;
  // The interface camera takes touches on the overlay layer only.
  bool m_overlayTakesInput = false;
  // A panel answered this frame's Escape.
  bool m_escapeTakenByPanel = false;
  LocalizedStringID m_connectivityStatus = LocalizedStringID::Connection_Status_CheckingConnection;
  std::function<void()> m_onEmailResendResponse;
};

}  // namespace ZarizadirEzoder
