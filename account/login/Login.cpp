/*
 * Drives the login scene: it builds the panels, signs the player in and leaves for the realm or
 * the intro. Initialise binds the scene's nodes and picks the first panel, and after that
 * FrameStepUpdate moves everything on frame by frame. The visible panel follows from the top of
 * m_panelHistory, which TryShowPanel and HideCurrentPanel change and ShowPanel draws. Login
 * results pass through ParseLoginClientResult to ProcessServerMessage, where session, realm
 * address and crest follow one another until m_loginSuccess is set. StepLegalCheckAndSwitch then
 * needs consent and accepted documents before it fades in the loading panel and changes the scene.
 */
#include "account/login/Login.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>

#include "account/legal/LegalServiceVinx.h"
#include "account/legal/TermsOfServicePanel.h"
#include "account/legal/TnCClient.h"
#include "account/login/LoginPanelManager.h"
#include "account/login/MorbekHelpers.h"
#include "account/login/FacebookInterface.h"
#include "account/login/VerifyEmailPanel.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/services/url_opener.h"
#include "engine/ui/controls.h"
#include "engine/ui/layout.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "net/HttpHelpers.h"
#include "shell/Benchmark.h"
#include "shell/Client.h"
#include "shell/ClientProfile.h"
#include "base/DebugHelpers.h"
#include "base/Trim.h"
#include "shell/LanguageManager.h"
#include "shell/NodeSearch.h"
#include "shell/UIButtonClick.h"
#include "text/LocalizedStringIDNames.h"
#include "ui/framework/GamePanel.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/UICameraLayers.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(Login, "Login", engine::Behaviour);
ENGINE_COMPONENT(LoginProgressIndicator, "LoginProgressIndicator", engine::Behaviour);

namespace {

using L = LocalizedStringID;

// Initialise loads this scene beside the login scene, and StepBenchmark finds the measuring
// component through the camera's name.
constexpr const char* kBenchmarkSceneName = "Benchmark";
constexpr const char* kBenchmarkCameraName = "Benchmark Camera";
// How much longer than its own measuring time the login waits for the
// benchmark's result: the warm-up and extra second, the scene's load and
// some slow frames.
constexpr float kBenchmarkExtraWaitSeconds = 10;
// Appended to "LoginNode", it names the small-screen variant "LoginNode_phone". Initialise uses
// one of the two nodes and switches the other off.
constexpr const char* kSmallScreenLoginNodeSuffix = "_phone";
// The interface camera's layers: the scene's own nodes and the shared
// panels on the normal one; the terms-of-service page and the accept
// dialog on the overlay one.
constexpr const char* kNormalLayer = "Vistra";
constexpr const char* kOverlayLayer = "Vistra2";

// Removes each bar and keeps the rest: "ab|c" becomes "abc". A typed password passes through here
// both when it is sent and when it is saved, so the two agree.
std::string WithoutBars(std::string text) {
  std::erase(text, '|');
  return text;
}

// The length test must come first: with a text shorter than the suffix the subtraction would wrap
// round and substr would throw.
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Gives an empty handle when the node or the component is missing. Scene variants may therefore
// lack a control, provided that users of the handle check it first.
template <class T>
engine::Handle<T> ComponentOf(engine::Transform* node) {
  T* component = node ? node->scene_object()->get_component<T>() : nullptr;
  return component ? engine::Handle<T>(component) : engine::Handle<T>();
}

engine::Handle<engine::SceneObject> ObjectOf(engine::Transform* node) {
  return node ? engine::Handle<engine::SceneObject>(node->scene_object()) : engine::Handle<engine::SceneObject>();
}

void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.get()) o->set_active(active);
}

// Asks for the state in the tree, so an object that is itself switched on but sits under an
// inactive parent counts as inactive.
bool IsActive(const engine::Handle<engine::SceneObject>& object) {
  const engine::SceneObject* o = object.get();
  return o && o->active_in_tree();
}

void ScaleNode(engine::Transform* node, float scale) {
  if (node) node->set_local_scale({scale, scale, scale});
}

}  // namespace

// ---- the spinner ------------------------------------------------------------------------

void LoginProgressIndicator::on_update() {
  // Unscaled time keeps the spinner turning when the game's time scale is changed or zero.
  const float delta = static_cast<float>(engine::Time::unscaled_delta_time());
  transform()->rotate({0, 0, delta * SpeedInDegPerSecond});
  if (auto* widget = scene_object()->get_component<engine::ui::Widget>()) {
    const float alpha = widget->alpha();
    // The step is clamped at the target so that the alpha cannot swing around it. With FadeSpeed 2
    // and a frame of 0.1 s the step is 0.2, and an alpha of 0.9 going to 1 ends at 1, not 1.1.
    const float step = FadeSpeed * delta;
    if (alpha < TargetAlpha)
      widget->set_alpha(std::min(TargetAlpha, alpha + step));
    else if (alpha > TargetAlpha)
      widget->set_alpha(std::max(TargetAlpha, alpha - step));
  }
}

// ---- creation -------------------------------------------------------------------------

Login::Login() = default;
Login::~Login() = default;

// Drops a consent check that is still running when the scene goes. Its callback holds a handle
// rather than a plain pointer, so a late answer finds no login to change.
void Login::on_destroy() { m_activeLegalServiceChecker.reset(); }

// Gives an empty string until Initialise has set the language manager, which is why that
// assignment stands near its start.
std::string Login::Text(LocalizedStringID id) const {
  return m_languageManager ? std::string(m_languageManager->GetLocalizedString(id)) : std::string();
}

void Login::SetLabel(engine::Transform* node, const std::string& text) {
  if (auto label = ComponentOf<engine::ui::Label>(node); label) label->set_localised_text(text);
}

engine::Transform* Login::Node(std::string_view name) const { return FindBelow(UIRoot.get(), name); }

// A node without a click component receives one, and a node that is missing is passed over.
// Binding again replaces the earlier action, so a button has one action at a time.
void Login::Bind(engine::Transform* node, std::function<void()> action) {
  if (!node) return;
  auto* button = node->scene_object()->get_component<UIButtonClick>();
  if (!button) button = &node->scene_object()->add_component<UIButtonClick>();
  button->OnClicked = [action = std::move(action)](engine::SceneObject&) { action(); };
}

// A guest gets the start panel whatever the profile says. For others the profile remembers which
// of the two panels led to the last attempt.
Login::PanelType Login::StartPanelType() const {
  if (Client::IsTrialUser) return PanelType::StartGame;
  return ClientProfile::StartPanelIsLogin() ? PanelType::Login : PanelType::StartGame;
}

// Sets up the scene in an order that later steps rely on: language before texts, clients before
// the session refresh, nodes before labels, and the panel manager before the first shared panel.
void Login::Initialise() {
  m_legalServicesChecked = false;
  m_languageManager = &Client::Instance().LanguageManager();
  // A negative value means that nothing has been measured; the device checks test for it before
  // they compare with the lower limit.
  m_benchmarkFPS = -1;

  // The first start with no quality chosen measures the device.
  ClientSetup& settings = *Client::ClientSettings();
  if (settings.Quality == QualityType::Default && Client::IsAndroid) {
    if (Client::IsOneGigOrLowerAndroidDevice()) {
      // Such a device is not measured: it gets the low quality and an assumed 30 frames per second
      // at once. The profile stores 30, while the metrics value is set to 1.
      m_benchmarkFPS = 30;
      Client::Instance().SetQuality(QualityType::Android3Low);
      ClientProfile::SetBenchmarkFPS(30);
      Client::MetricsBenchmarkFPS = 1;
    } else {
      // While this flag is set, FrameStepUpdate steps the benchmark and returns before it handles
      // server messages. ApplyBenchmarkResult clears it.
      m_runBenchmark = true;
      m_benchmarkWaitSeconds = 0;
      engine::Scenes::load(kBenchmarkSceneName, engine::LoadMode::additive);
    }
  } else {
    Client::Instance().SetQuality(settings.Quality);
  }

  ClientComponent::Initialise(std::string());
  MorbekID.clear();
  // Connections left from an earlier visit to a realm are closed before the new clients are made.
  ClientServices::Get().Transport->DisconnectAll();
  m_tncClient = TnCClient::Create();
  m_loginClient = CreateLoginClient();

  m_foregroundGroup = ObjectOf(Node("Foreground"));
  m_welcomeBoxPanel = ObjectOf(Node("WelcomeBoxNode"));
  // During a measurement the welcome box stands in for the foreground. ApplyBenchmarkResult swaps
  // the two back, also when no result came.
  SetActive(m_foregroundGroup, !m_runBenchmark);
  SetActive(m_welcomeBoxPanel, m_runBenchmark);
  if (m_runBenchmark) SetLabel(Node("WelcomeTextLabel"), Text(L::Benchmarking_In_Progress));

  // Nodes and controls.
  const bool small = Client::IsSmallScreen();
  m_startGamePanel = ObjectOf(Node("StartGameNode"));
  engine::Transform* loginNode = Node(small ? std::string("LoginNode") + kSmallScreenLoginNodeSuffix : "LoginNode");
  engine::Transform* otherLoginNode =
      Node(small ? std::string("LoginNode") : std::string("LoginNode") + kSmallScreenLoginNodeSuffix);
  // Both variants are in the scene, so the unused one is switched off here. The controls carry the
  // same names in either variant, hence the searches below start from loginNode and not from the
  // root.
  if (otherLoginNode) otherLoginNode->scene_object()->set_active(false);
  m_loginPanel = ObjectOf(loginNode);
  m_messageBoxPanel = ObjectOf(Node("MessageBoxNode"));
  m_scaledPanelsGroup = ObjectOf(Node("ScaledPanels"));
  m_unscaledPanelsGroup = ObjectOf(Node("UnscaledPanels"));
  m_settingsButtonNode = ObjectOf(Node("SettingsButtonNode"));
  m_crossPromoButtonNode = ObjectOf(Node("CrossPromoteButtonNode"));
  m_userNameLabel = ComponentOf<engine::ui::InputField>(FindBelow(loginNode, "UserNameInput"));
  m_passwordInput = ComponentOf<engine::ui::InputField>(FindBelow(loginNode, "PasswordInput"));
  m_savePasswordToggle = ComponentOf<engine::ui::Toggle>(FindBelow(loginNode, "RememberPasswordCheckBox"));
  m_messageBoxLabel = ComponentOf<engine::ui::Label>(FindBelow(Node("MessageBoxNode"), "MessageLabel"));
  m_internetAvailabilityLabel = ComponentOf<engine::ui::Label>(Node("InternetAvailability"));
  m_loginProgress = ComponentOf<LoginProgressIndicator>(Node("LoginProgress"));

  engine::Transform* startNode = m_startGamePanel ? &m_startGamePanel->transform() : nullptr;
  Bind(FindBelow(startNode, "10StartGameButton"), [this] { OnStartGameButtonClicked(); });
  Bind(FindBelow(startNode, "30LoginButton"), [this] { OnLoginPanelButtonClicked(); });
  // Social-network login exists only in web and social-platform builds.
  if (engine::Transform* social = FindBelow(startNode, "20FacebookLoginButton"))
    social->scene_object()->set_active(Client::IsWebGL || Client::IsFacebookArcade);
  Bind(FindBelow(startNode, "20FacebookLoginButton"), [this] {
    ClientProfile::SetStartPanelIsLogin(false);
    // The guest flag is cleared before any panel is chosen, since StartPanelType reads it when a
    // failed attempt returns to the start.
    Client::IsTrialUser = false;
    if (ShowSupportProblemMessage()) return;
    TryShowPanel(PanelType::None);
    m_isLoggingIn = true;
    // The callback holds a handle because the social-network component outlives this scene. If the
    // login scene has gone when the answer arrives, the handle is empty and the result is dropped.
    FacebookInterface::Instance().LoginAsync(
        [self = engine::Handle<Login>(this)](bool, const LoginClient::LoginCallResult& result) {
          if (Login* login = self.get()) login->ParseLoginClientResult(result, false);
        });
  });
  Bind(FindBelow(loginNode, "LoginButton"), [this] { OnLoginButtonClicked(); });
  Bind(FindBelow(loginNode, "BackButton"), [this] { TryShowPanel(PanelType::StartGame); });
  Bind(FindBelow(loginNode, "ForgotPasswordButton"), [] {
    // The address is asked for at the click, not when the button is bound; an empty one makes the
    // button do nothing.
    const std::string url = ForgotPasswordURL();
    if (!url.empty()) engine::open_url(url);
  });
  Bind(Node("StartGameQuery"), [this] { TryShowPanel(PanelType::StartGameQuery); });
  Bind(Node("LoginQuery"), [this] { TryShowPanel(PanelType::LoginQuery); });
  Bind(Node("FacebookLoginQuery"), [this] { TryShowPanel(PanelType::FacebookLoginQuery); });
  Bind(FindBelow(Node("MessageBoxNode"), "OKButton"), [this] { OnOKButtonClicked(); });
  Bind(FindBelow(Node("SettingsButtonNode"), "Options"), [this] { OnSettingsButtonClicked(); });

  if (small) {
    if (const ClientDisplaySetup* display = Client::DisplaySettings()) {
      const SmallScreenSettings& s = display->SmallScreenSettings;
      ScaleNode(startNode, s.ModalPanelsScale);
      ScaleNode(Node("ScaledPanels"), s.ModalPanelsScale);
      ScaleNode(Node("TitleLogo"), s.LoginTitleLogoScale);
      ScaleNode(Node("SettingsButtonNode"), s.AdditionalGameMenuScale);
      ScaleNode(Node("CrossPromoteButtonNode"), s.AdditionalGameMenuScale);
      if (auto grid = ComponentOf<engine::ui::Grid>(FindBelow(startNode, "ButtonGrid")); grid) {
        // The cell height is only stored here; the reposition call after this block lays the
        // buttons out with it.
        grid->cell_height = static_cast<float>(s.LoginStartScreenGridButtonHeight);
        engine::Vector3 p = grid->transform()->local_position();
        p.y = static_cast<float>(s.LoginStartScreenGridOffsetY);
        grid->transform()->set_local_position(p);
      }
    }
  }
  // Runs after the social-network button has been shown or hidden and after the cell height is
  // set, so that the layout takes both into account.
  if (auto grid = ComponentOf<engine::ui::Grid>(FindBelow(startNode, "ButtonGrid")); grid) grid->reposition();

  // Must exist before the SharedPanel calls that follow, because SharedPanel makes its panels
  // through this manager.
  m_loginPanelManger = std::make_unique<LoginPanelManager>(&m_dynamicTextureManager, *this);
  // These two panels are made ahead of use; the other shared panels are made when they are first
  // asked for. ShowPanel hides both until their turn comes.
  SharedPanel(GamePanelType::ConfirmResolutionPanel, m_confirmChangesPanel);
  SharedPanel(GamePanelType::AcceptConditionsPanel, m_acceptConditionsPanel);
  m_verifyEmailPanel = std::make_unique<VerifyEmailPanel>(Node("VerifyEmailNode"), Text(L::VerifyEmail_Title),
                                                          Text(L::VerifyEmail_Description), Text(L::VerifyEmail_Action));

  // Texts.
  const std::string lordName = ClientProfile::TrialUserLordName();
  // The lord's name appears only when a guest account is stored too. It is escaped because the
  // label reads markup, and brackets in a name would otherwise be taken for tags.
  SetLabel(FindBelow(startNode, "StartGameTitleLabel"),
           !lordName.empty() && !ClientProfile::TrialUserName().empty() ? engine::ui::escape_markup(lordName)
                                                                        : Text(L::MainMenu_NewPlayer));
  SetLabel(FindBelow(Node("TitleLogo"), "Motto"), Text(L::Title_Motto));
  SetLabel(FindBelow(startNode, "LoginTitleLabel"), Text(L::MainMenu_RegisteredPlayer));
  SetLabel(FindBelow(startNode, "LoginButtonLabel"), Text(L::MainMenu_Login));
  SetLabel(FindBelow(startNode, "FacebookLoginTitleLabel"), Text(L::MainMenu_Facebook));
  SetLabel(FindBelow(startNode, "FacebookLoginButtonLabel"), Text(L::MainMenu_Login));
  SetLabel(FindBelow(loginNode, "UserNameTitleLabel"), Text(L::MainMenu_Email));
  SetLabel(FindBelow(loginNode, "PasswordTitleLabel"), Text(L::MainMenu_Password));
  SetLabel(FindBelow(loginNode, "RememberPasswordLabel"), Text(L::MainMenu_RememberPassword));
  SetLabel(FindBelow(loginNode, "LoginLabel"), Text(L::MainMenu_Login));
  SetLabel(FindBelow(Node("MessageBoxNode"), "OKLabel"), Text(L::MainMenu_ConnectionErrorOK));
  SetLabel(FindBelow(loginNode, "ForgotPasswordButton"),
           "[0066FF][u]" + Text(L::MainMenu_ForgotPassword) + "[/u]");
  RefreshGuestMode();
  if (auto version = ComponentOf<engine::ui::Label>(Node("Version")); version && BuildNumberFile)
    version->set_text(std::string(BuildNumberFile->text()));

  // The login panel's inputs.
  if (auto* input = m_userNameLabel.get()) input->set_value(ClientProfile::RegisteredUserName());
  if (ClientProfile::RememberMe()) {
    m_savedPassword = ClientProfile::Password();
    // The field shows a placeholder instead of the stored password. PasswordForLogin recognises it
    // and sends m_savedPassword, so the real one never has to stand in the control.
    if (auto* input = m_passwordInput.get()) input->set_value(FakePasswordString);
  } else {
    m_savedPassword.reset();
    if (auto* input = m_passwordInput.get()) input->set_value("");
  }
  if (auto* toggle = m_savePasswordToggle.get()) toggle->set_value(ClientProfile::RememberMe());

  m_connectivityStatus = L::Connection_Status_CheckingConnection;
  if (auto* label = m_internetAvailabilityLabel.get()) label->set_localised_text(Text(m_connectivityStatus));

  // The first panel.
  if (InitialMessageToShow) {
    // The old session is dropped along with the message, so the next start of this scene shows the
    // start panel rather than trying to refresh it.
    ClientProfile::SetLastSession("");
    SetErrorText(*InitialMessageToShow);
    InitialMessageToShow.reset();
    // The start panel goes into the history first and the error on top of it: the history is then
    // start panel, Error, and the OK button leads back to the start panel.
    TryShowPanel(StartPanelType());
    TryShowPanel(PanelType::Error);
  } else if (ClientProfile::LastSession().empty()) {
    TryShowPanel(StartPanelType());
  } else {
    // PanelType::None shows the spinner alone while the stored session is refreshed. The answer
    // comes through m_loginClient->Update in a later frame, and a failed one leads to the start
    // panel.
    TryShowPanel(PanelType::None);
    if (m_loginClient) m_loginClient->RefreshSession(ClientProfile::LastSession());
  }

  // A new resolution or screen mode applied by the reload that built this
  // scene is confirmed by the player.
  if (Client::ResolutionConfirmRequired) {
    // Placed after the first panel was chosen, so the confirmation lies on top of it in the
    // history.
    ShowConfirmChangesPanel();
    Client::ResolutionConfirmRequired = false;
  }

  if (ILoadingPanel* overlay = LoadingPanel()) {
    overlay->Hide(0);
  }

  ISoundFacade& sound = *ClientServices::Get().Sound;
  // The sound system is initialised before its banks are loaded, and the music starts last, when
  // banks and listener are in place.
  sound.InitialiseSound();
  sound.LoadGlobalSoundBanks();
  if (engine::SceneObject* root = UIRoot ? UIRoot->scene_object() : nullptr) sound.SetUIListener(*root);
  sound.PlayMainMenuMusic();

  // A social-network session of an earlier run does not carry over.
  FacebookInterface::Instance().Logout();
}

// ---- panels ----------------------------------------------------------------------------

void Login::RefreshGuestMode() {
  // A stored guest name decides both the button's text and which tooltip ShowPanel picks for the
  // start button.
  m_continueGame = !ClientProfile::TrialUserName().empty();
  engine::Transform* startNode = m_startGamePanel ? &m_startGamePanel->transform() : nullptr;
  SetLabel(FindBelow(startNode, "StartGameButtonLabel"),
           Text(m_continueGame ? L::MainMenu_ContinueGame : L::MainMenu_StartGame));
}

// Keeps a panel at most once in the history. With StartGame, Login, Error in it, asking for
// StartGame cuts the list back to nothing and adds StartGame again, so going back cannot run in
// circles.
void Login::TryShowPanel(PanelType type) {
  // A panel already on top is not drawn again. A further error then changes the visible text
  // through the label that SetErrorText writes, not through a new message box.
  if (!m_panelHistory.empty() && m_panelHistory.back() == type) return;
  if (auto at = std::find(m_panelHistory.begin(), m_panelHistory.end(), type); at != m_panelHistory.end())
    m_panelHistory.erase(at, m_panelHistory.end());
  m_panelHistory.push_back(type);
  ShowPanel();
}

// Takes the top panel off together with waiting entries (None) below it, so that going back does
// not end at a bare spinner. With openPrevious false the screen stays as it was until the next
// ShowPanel.
void Login::HideCurrentPanel(bool openPrevious) {
  if (!m_panelHistory.empty()) m_panelHistory.pop_back();
  while (!m_panelHistory.empty() && m_panelHistory.back() == PanelType::None) m_panelHistory.pop_back();
  if (openPrevious) ShowPanel();
}

// Brings the whole scene in line with the top of the history, so callers change the history and
// leave the nodes alone. An empty history counts as the start panel.
void Login::ShowPanel() {
  const PanelType current = m_panelHistory.empty() ? StartPanelType() : m_panelHistory.back();
  if (current == PanelType::StartGame) RefreshGuestMode();
  SetActive(m_startGamePanel, current == PanelType::StartGame);
  SetActive(m_loginPanel, current == PanelType::Login);
  switch (current) {
    case PanelType::Error:
      // The text is read back from the message label, where SetErrorText put it. SetErrorText must
      // therefore run before the Error panel is shown.
      ShowMessageBox(Text(m_errorHeader), MessageBoxText());
      break;
    case PanelType::StartGameQuery:
      if (m_continueGame)
        ShowMessageBox(Text(L::MainMenu_Tooltip_Header_ContinueGame), Text(L::MainMenu_Tooltip_Description_ContinueGame));
      else
        ShowMessageBox(Text(L::MainMenu_Tooltip_Header_StartGame), Text(L::MainMenu_Tooltip_Description_StartGame));
      break;
    case PanelType::LoginQuery:
      ShowMessageBox(Text(L::MainMenu_Tooltip_Header_LogIn), Text(L::MainMenu_Tooltip_Description_LogIn_Progress) +
                                                                 "\n\n" +
                                                                 Text(L::MainMenu_Tooltip_Description_LogIn_NoProgress));
      break;
    case PanelType::FacebookLoginQuery:
      ShowMessageBox(Text(L::MainMenu_Tooltip_Header_FacebookLogIn),
                     Text(L::MainMenu_Tooltip_Description_FacebookLogIn_Progress));
      break;
    default:
      // A panel that is not a message closes the box, even if the player has not pressed OK.
      HideMessageBox();
      break;
  }
  if (m_verifyEmailPanel) m_verifyEmailPanel->SetShown(current == PanelType::VerifyEmail);
  // A panel that was never made is skipped, so each show call below can stand without its own
  // test.
  auto show = [](GamePanel* panel, bool shown) {
    if (!panel) return;
    if (shown) {
      panel->Show(false);
    } else {
      panel->Hide(false);
      // A panel fresh from its template is active while it counts as hidden.
      panel->SetActive(false);
    }
  };
  show(m_confirmChangesPanel, current == PanelType::ConfirmChanges);
  show(m_menuPanel, current == PanelType::Menu);
  show(m_optionsPanel, current == PanelType::Options);
  show(m_termsOfServicePanel, current == PanelType::TermsOfService);
  show(m_acceptConditionsPanel, current == PanelType::AcceptConditions);
  if (m_creditsPanel) {
    show(m_creditsPanel, current == PanelType::Credits);
    if (current != PanelType::Credits) UICameraLayers::AddVisibleLayer(kOverlayLayer);
  }
  // An overlay panel is drawn over the scene and alone takes the touches;
  // without one the scene's own nodes take them again.
  const bool overlay = (current == PanelType::TermsOfService && m_termsOfServicePanel) ||
                       (current == PanelType::AcceptConditions && m_acceptConditionsPanel);
  if (overlay) {
    UICameraLayers::AddVisibleLayer(kOverlayLayer);
    UICameraLayers::InputLayer(kOverlayLayer);
    // Remembers that the input was moved, so the normal layer takes it back once when the overlay
    // closes and not at each change of panel.
    m_overlayTakesInput = true;
  } else if (m_overlayTakesInput) {
    UICameraLayers::InputLayer(kNormalLayer);
    m_overlayTakesInput = false;
  }
}

// The cache is passed by reference and filled on first success. After a failure it stays null, so
// the next call tries again, and the caller leaves the current panel in place.
GamePanel* Login::SharedPanel(GamePanelType type, GamePanel*& cached) {
  if (!cached && m_loginPanelManger) cached = m_loginPanelManger->GetPanel(type);
  if (!cached)
    engine::log::error("Login: the panel {} cannot be made; it is not shown",
                       engine::EnumNames<GamePanelType>::to_string(type));
  return cached;
}

void Login::SetupSharedPanel(GamePanel& panel) {
  ::ZarizadirEzoder::PanelManager::SharedPanels()->SetupOutsideRealm(panel);
}

void Login::ShowGameOptionsPanel() {
  if (GamePanel* panel = SharedPanel(GamePanelType::GameOptionsPanel, m_optionsPanel)) {
    SetupSharedPanel(*panel);
    TryShowPanel(PanelType::Options);
  }
}

void Login::ShowTermsOfServicePanel(const std::vector<TermsOfServiceSelectionType>& documents) {
  if (GamePanel* panel = SharedPanel(GamePanelType::TermsOfServicePanel, m_termsOfServicePanel)) {
    // The documents are set before the panel is shown, so it opens with the requested selection.
    if (auto* terms = dynamic_cast<TermsOfServicePanel*>(panel)) terms->Setup(documents);
    TryShowPanel(PanelType::TermsOfService);
  }
}

void Login::ShowCreditsPanel() {
  if (SharedPanel(GamePanelType::GameCreditsPanel, m_creditsPanel)) TryShowPanel(PanelType::Credits);
}

void Login::ShowGameMenuPanel() {
  if (GamePanel* panel = SharedPanel(GamePanelType::GameMenuPanel, m_menuPanel)) {
    SetupSharedPanel(*panel);
    TryShowPanel(PanelType::Menu);
  }
}

void Login::ShowConfirmChangesPanel() {
  if (GamePanel* panel = SharedPanel(GamePanelType::ConfirmResolutionPanel, m_confirmChangesPanel)) {
    SetupSharedPanel(*panel);
    TryShowPanel(PanelType::ConfirmChanges);
  }
}

void Login::ShowAcceptConditionsPanel() {
  if (GamePanel* panel = SharedPanel(GamePanelType::AcceptConditionsPanel, m_acceptConditionsPanel)) {
    // The login goes on only once the documents are accepted: no exit.
    if (auto* accept = dynamic_cast<AcceptConditionsPanel*>(panel)) accept->Setup(false, {});
    TryShowPanel(PanelType::AcceptConditions);
  }
}

// Called when the player agrees in the dialog. It closes the dialog and sends the acceptance,
// after which StepUserDocuments waits for the answer and opens the dialog again if documents are
// still left.
void Login::OnAcceptTermsAndConditions() {
  if (GamePanel* panel = m_acceptConditionsPanel) {
    panel->Hide(false);
    panel->SetActive(false);
  }
  // This also removes a None entry below the dialog. Without that, TryShowPanel would find None on
  // top already and return without drawing the spinner.
  if (CurrentPanel() == PanelType::AcceptConditions) HideCurrentPanel(false);
  // The login waits, with its spinner, for the terms service.
  TryShowPanel(PanelType::None);
  // A request that is still running is left alone; replacing it would lose its answer.
  if (m_userDocumentsRequest.valid()) return;
  if (!m_tncClient) {
    // Without a terms client no acceptance can be sent. Emptying the list lets StepUserDocuments
    // report that the login may go on.
    m_userSpecificLegalDocuments.reset();
    return;
  }
  FetchLatestLegalDocumentsForUser(m_userSpecificLegalDocuments.value_or(std::vector<LegalDocument>{}));
}

// Accepts the given documents, then asks which ones are still open. An empty list just asks, which
// is how the first check uses it.
void Login::FetchLatestLegalDocumentsForUser(std::vector<LegalDocument> accepting) {
  using Pending = std::optional<std::vector<LegalDocument>>;
  // The job takes its own share of the client and copies of the user id and the list. It does not
  // touch this object, which may be destroyed while the job runs.
  std::shared_ptr<TnCClient> client = m_tncClient;
  // The requests block until answered: they run off the frame loop.
  m_userDocumentsRequest = RunOffFrameLoop<Pending>([client, user = m_guid, accepting = std::move(accepting)] {
    for (const LegalDocument& document : accepting) client->AcceptLegalDocument(user, document);
    // Stays empty when the service reports no success, while a successful answer with nothing left
    // gives an empty list. StepUserDocuments treats both as nothing to ask.
    Pending latest;
    client->GetLatestTnCForUser(user, [&latest](bool success, const std::vector<LegalDocument>& documents) {
      if (success) latest = documents;
    });
    return latest;
  });
}

// Called once a frame after consent is given; true means that the login may go on. The first call
// starts the request, later ones poll it, and a list with entries holds the login until the player
// has accepted.
bool Login::StepUserDocuments() {
  if (!m_userDocumentsChecked) {
    m_userDocumentsChecked = true;
    m_userSpecificLegalDocuments.reset();
    // A player who agreed to the current documents at this run's start is
    // not asked a second time at once.
    const bool given = engine::Preferences::shared().get_int(AcceptedLegalServicesThisSession, 0) != 0;
    if (given || m_guid.empty() || !m_tncClient) return true;
    FetchLatestLegalDocumentsForUser({});
    return false;
  }
  if (m_userDocumentsRequest.valid()) {
    // A wait of zero seconds only asks whether the answer is there, so the frame is not held up.
    if (m_userDocumentsRequest.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    try {
      // get passes on an exception thrown in the job. It is caught here so that a lost answer
      // counts as no documents to accept and does not end the frame loop.
      m_userSpecificLegalDocuments = m_userDocumentsRequest.get();
    } catch (const std::exception& e) {
      engine::log::warning("Login: the terms service's answer for the user is lost ({})", e.what());
      m_userSpecificLegalDocuments.reset();
    }
    m_userDocumentsRequest = {};
  }
  if (!m_userSpecificLegalDocuments || m_userSpecificLegalDocuments->empty()) return true;
  if (CurrentPanel() != PanelType::AcceptConditions) ShowAcceptConditionsPanel();
  // The panel is checked a second time because SharedPanel may have failed to make the dialog, in
  // which case the history is unchanged.
  if (CurrentPanel() != PanelType::AcceptConditions) {
    // Without its dialog nothing could be accepted: the login goes on.
    m_userSpecificLegalDocuments.reset();
    return true;
  }
  return false;
}

bool Login::AreOptionsPanelsVisible() const {
  for (const GamePanel* panel : {m_menuPanel, m_optionsPanel, m_termsOfServicePanel})
    if (panel && panel->Active()) return true;
  return false;
}

void Login::ShowMessageBox(const std::string& header, const std::string& text) {
  // The message is queued even when it is shown at once. If the box is already open, it waits
  // there until OnOKButtonClicked asks for the next one.
  m_pendingMessages.emplace_back(header, text);
  if (!IsActive(m_messageBoxPanel)) ShowNextMessageBox();
}

bool Login::ShowNextMessageBox() {
  if (m_pendingMessages.empty()) return false;
  // The panels with buttons are switched off while a message stands. ShowPanel brings the right
  // one back when the history moves on.
  SetActive(m_loginPanel, false);
  SetActive(m_startGamePanel, false);
  // The most recent first.
  MessageBoxDetails details = std::move(m_pendingMessages.back());
  m_pendingMessages.pop_back();
  engine::Transform* box = m_messageBoxPanel ? &m_messageBoxPanel->transform() : nullptr;
  SetLabel(FindBelow(box, "HeaderTitle"), details.Header);
  if (auto* label = m_messageBoxLabel.get()) label->set_localised_text(details.Text);
  SetActive(m_messageBoxPanel, true);
  // The player reads it; the log keeps it for whoever follows a run.
  engine::log::info("Login message: {}: {}", WithoutSession(details.Header), WithoutSession(details.Text));
  return true;
}

void Login::HideMessageBox() { SetActive(m_messageBoxPanel, false); }

bool Login::IsMessageBoxVisible() const { return IsActive(m_messageBoxPanel); }

// Besides reporting the shown text, this is the way the Error panel gets its message, since the
// label is the place where SetErrorText keeps it.
std::string Login::MessageBoxText() const {
  const engine::ui::Label* label = m_messageBoxLabel.get();
  return label ? label->text : std::string();
}

std::string Login::MessageBoxHeader() const {
  engine::Transform* box = m_messageBoxPanel ? &m_messageBoxPanel->transform() : nullptr;
  auto label = ComponentOf<engine::ui::Label>(FindBelow(box, "HeaderTitle"));
  return label ? label->text : std::string();
}

// Waiting messages come first. After the last one the history goes back a step: StartGame, Error
// becomes StartGame. With a single entry there is nothing to go back to, so the login panel opens.
void Login::OnOKButtonClicked() {
  if (ShowNextMessageBox()) return;
  if (m_panelHistory.size() > 1)
    HideCurrentPanel(true);
  else
    TryShowPanel(PanelType::Login);
}

// ---- errors ------------------------------------------------------------------------------

std::string Login::ErrorTextOf(const std::string& message) {
  // Only the whole message, line breaks and brackets included, is replaced. "Unknown
  // Error\n\n(ANON_DENIED)" becomes "Login_Message_UnknownError", which SetErrorText then looks up
  // in the player's language; other messages pass unchanged.
  if (message == "Unknown Error\n\n(USERNAME_TOO_LONG)") return "USERNAME_TOO_LONG";
  if (message == "Unknown Error\n\n(ANON_DENIED)" || message == "Unknown Error\n\n(PASSWORD_TOO_LONG)" ||
      message == "Unknown Error\n\n(SESSION_TOO_LONG)")
    return "Login_Message_UnknownError";
  return message;
}

// Prepares the error without showing it: the header is kept as an id for ShowPanel and the text
// goes into the label. The caller follows with TryShowPanel(PanelType::Error).
void Login::SetErrorText(const std::string& message, LocalizedStringID header) {
  m_errorHeader = header;
  std::string text = ErrorTextOf(message);
  // The two named replacements are text ids: the player reads their text.
  if (text != message)
    if (auto id = LocalizedStringIDFromName(text)) text = Text(*id);
  if (auto* label = m_messageBoxLabel.get()) label->set_localised_text(text);
}

void Login::OnIncomingErrorMessage(const std::string& message) {
  // A message may be the name of a text or the text itself. A known name is translated, and
  // anything else is shown as it came.
  if (auto id = LocalizedStringIDFromName(message))
    SetErrorText(Text(*id));
  else
    SetErrorText(message);
  TryShowPanel(PanelType::Error);
}

void Login::OnIncomingErrorMessages(const std::vector<LocalizedStringID>& errors) {
  for (LocalizedStringID id : errors)
    if (id == L::Login_Message_Resp_INVALID_TRIAL || id == L::Login_Message_Resp_MALFORMED_TRIAL ||
        id == L::Login_Message_Resp_MISSING_TRIAL || id == L::Login_Message_Resp_DEPRECATED_ACCOUNT) {
      // The server has refused the stored guest account. Clearing it makes the next press of the
      // start button begin a new trial instead of continuing the refused one, and title and button
      // are changed to match.
      ClientProfile::ClearTrialData();
      engine::Transform* startNode = m_startGamePanel ? &m_startGamePanel->transform() : nullptr;
      SetLabel(FindBelow(startNode, "StartGameTitleLabel"), Text(L::MainMenu_NewPlayer));
      RefreshGuestMode();
      break;
    }
  std::string joined;
  // Puts the texts on lines of their own: two errors give "first\r\nsecond", with no break before
  // the first one.
  for (size_t i = 0; i < errors.size(); ++i) joined += (i ? "\r\n" : "") + Text(errors[i]);
  SetErrorText(joined);
  TryShowPanel(PanelType::Error);
}

// ---- controls ----------------------------------------------------------------------------

void Login::OnStartGameButtonClicked() {
  // Tested before anything is changed, so a refused device leaves the profile and the guest flag
  // as they were.
  if (ShowSupportProblemMessage()) return;
  ClientProfile::SetStartPanelIsLogin(false);
  Client::IsTrialUser = true;
  // A success left from before would let FrameStepUpdate start the consent step before the new
  // login has been answered.
  m_loginSuccess = false;
  TryShowPanel(PanelType::None);
  if (!m_loginClient) return;
  const std::string guest = ClientProfile::TrialUserName();
  // A stored guest name continues that account; without one a new trial is started.
  if (!guest.empty())
    m_loginClient->ContinueTrial(guest);
  else
    m_loginClient->StartTrial();
}

void Login::OnLoginPanelButtonClicked() {
  if (!ShowSupportProblemMessage()) TryShowPanel(PanelType::Login);
}

std::string Login::UserNameInput() const {
  const engine::ui::InputField* input = m_userNameLabel.get();
  return input ? input->value() : std::string();
}

std::string Login::PasswordForLogin() const {
  const engine::ui::InputField* input = m_passwordInput.get();
  const std::string typed = input ? input->value() : std::string();
  // An untouched or emptied field means the remembered password. With the placeholder in the field
  // and "abc" saved, "abc" is sent; with nothing saved the result is empty. A newly typed password
  // is used without its bars.
  if (typed.empty() || typed == FakePasswordString) return m_savedPassword.value_or(std::string());
  return WithoutBars(typed);
}

void Login::OnLoginButtonClicked() {
  // Blocks the keys in HandleKeys until the result is in, so Return or Escape cannot interfere
  // with a running login.
  m_isLoggingIn = true;
  ClientProfile::SetStartPanelIsLogin(true);
  Client::IsTrialUser = false;
  if (m_loginClient) m_loginClient->Login(AccountDetails(UserNameInput(), PasswordForLogin(), false), false);
  TryShowPanel(PanelType::None);
}

void Login::ResendEmailVerification(const std::string& email, std::function<void()> callback) {
  // Kept until the resend has been answered. ParseLoginClientResult calls it on success and clears
  // it after either outcome.
  m_onEmailResendResponse = std::move(callback);
  if (m_loginClient) m_loginClient->ResendActivationEmail(email);
}

void Login::SaveLoginConfig() {
  // A missing toggle counts as off. The password is then stored as an empty string, while the user
  // name is still kept.
  const bool remember = m_savePasswordToggle ? m_savePasswordToggle->value : false;
  ClientProfile::SetLoginData(WithoutBars(UserNameInput()), remember ? PasswordForLogin() : std::string(), remember);
}

// ---- device support ------------------------------------------------------------------------

std::optional<std::string> Login::NotSupportedDeviceReportURL(const std::string& reason, int benchmarkFPS) {
  // No host means no report; the caller logs that and sends nothing. Otherwise the path ends in
  // frame rate and reason, for example "12/android_low_fps", with -1 for a device that was not
  // measured. The device text is encoded because it may hold characters that would break the path.
  const std::string& host = Client::ClientSettings()->MetricsHost;
  if (host.empty()) return std::nullopt;
  // The report names the device: it goes over HTTPS only.
  return "https://" + host + "/metricsproxy/excluded/" + HttpHelpers::UrlEncode(ClientFullDeviceInfo()) + "/" +
         std::string(engine::EnumNames<ShopType>::name(Client::ShopType)) + "/" + std::to_string(benchmarkFPS) + "/" + reason;
}

void Login::ReportNotSupportedDevice(const std::string& reason) {
  const std::optional<std::string> url = NotSupportedDeviceReportURL(reason, m_benchmarkFPS);
  if (!url) {
    engine::log::warning("No metrics host configured: the device report \"{}\" is not sent", reason);
    return;
  }
  engine::net::HttpRequest request;
  request.url = *url;
  // Bounds a request whose answer nobody waits for, so that an unreachable host does not keep it
  // open for long.
  request.timeout_ms = 2000;
  request.headers = {{"Accept", "application/xml,application/xhtml+xml,text/html;text/plain;application/json"},
                     {"User-Agent", "Tarvo Zidizadir Client"}};
  // Not waited for; the answer and any failure are dropped.
  MorbekHelpers::SharedHttpClient()->request(std::move(request), [](engine::net::HttpResult) {});
}

bool Login::IsSupportedDevice() {
  if (!Client::IsAndroid) return true;
  // A low frame rate is reported but does not exclude the device; only too little memory makes the
  // result false. Each call sends its reports anew.
  if (m_benchmarkFPS >= 0 && m_benchmarkFPS < BenchmarkFPSLowerLimit) ReportNotSupportedDevice("android_low_fps");
  const bool lowMemory = Client::IsLowerThanOneGigAndroidDevice();
  if (lowMemory) ReportNotSupportedDevice("android_low_memory");
  return !lowMemory;
}

bool Login::ShowSupportProblemMessage() {
  if (!Client::IsAndroid) return false;
  // What the device is told concerns the device, not the connection: the
  // message box says so in its heading.
  if (!IsSupportedDevice()) {
    SetErrorText(Text(L::Device_Not_Supported), L::Warning_Title);
    TryShowPanel(PanelType::Error);
    return true;
  }
  if (m_benchmarkFPS >= 0 && m_benchmarkFPS < BenchmarkFPSLowerLimit && !m_performanceProblemMessageShown) {
    // The warning about slow performance is given once per login scene. The first press shows it
    // and returns true, which stops the action; the next press returns false and the login goes
    // ahead.
    m_performanceProblemMessageShown = true;
    SetErrorText(Text(L::Device_Not_Supported_Slow_Performance), L::Warning_Title);
    TryShowPanel(PanelType::Error);
    return true;
  }
  return false;
}

// ---- login results -------------------------------------------------------------------------

void Login::ParseLoginClientResult(const LoginClient::LoginCallResult& result, bool hideErrors) {
  using Operation = LoginClient::OperationType;
  const bool success = result.Result == LoginClient::ReturnCode::Success;
  // A failure gives the keys back to HandleKeys, while a success keeps them blocked.
  m_isLoggingIn = success;
  if (!success) {
    if (result.LastOperation == Operation::RefreshSession) {
      // The session could not be refreshed, so it is forgotten; the next start of the scene then
      // goes straight to the start panel.
      ClientProfile::SetLastSession("");
      TryShowPanel(StartPanelType());
    }
    if (result.IsUserDisabled()) {
      // A disabled account leads to the e-mail confirmation, which is set up with the address from
      // the login field before the panel is shown.
      if (m_verifyEmailPanel) m_verifyEmailPanel->Setup(*this, UserNameInput());
      TryShowPanel(PanelType::VerifyEmail);
    } else if (hideErrors || result.LastOperation == Operation::RefreshSession) {
      // A failed refresh returns silently to the start panel.
      TryShowPanel(StartPanelType());
    } else {
      OnIncomingErrorMessages(result.GetErrorMessages());
    }
  } else {
    if (result.LastOperation == Operation::ResendActivationEmail) {
      ShowMessageBox(Text(L::MainMenu_Email), Text(L::Registration_Text_Congratulations));
      if (m_onEmailResendResponse) m_onEmailResendResponse();
    } else if (result.LastOperation == Operation::Login) {
      // A login returns a value that still has to be validated. The answer to that comes back
      // through this method under another operation and reaches ProcessServerMessage below.
      if (m_loginClient) m_loginClient->Validate(result.ReturnValue.value_or(std::string()), std::string());
    } else {
      ProcessServerMessage(result.ReturnValue.value_or(std::string()));
    }
    // Saved after a success only, so a refused password does not replace the remembered one.
    SaveLoginConfig();
  }
  // Cleared after success and failure alike, so the callback cannot be called for a later request
  // it does not belong to.
  if (result.LastOperation == Operation::ResendActivationEmail) m_onEmailResendResponse = nullptr;
}

// Cuts a reply into key and value lines. From "SESSION=a=b\r\nFOO=1\nCREST=c" it returns one line,
// with Key "SESSION", Rest "a=b" and Value "a"; FOO is unknown and ends the reading, so CREST is
// not reached.
std::vector<Login::ResultLine> Login::ReadResultLines(std::string_view message) {
  std::vector<ResultLine> lines;
  size_t start = 0;
  // The bound includes the size itself: after a final line break one more, empty line is read. Its
  // empty key is unknown, so an empty line ends the reading wherever it stands.
  while (start <= message.size()) {
    size_t end = message.find('\n', start);
    if (end == std::string_view::npos) end = message.size();
    std::string line(message.substr(start, end - start));
    // Line ends of both kinds are accepted; a carriage return left in place would become part of
    // the value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
    const size_t equals = line.find('=');
    ResultLine read;
    // Without an equals sign the position is npos, and substr then takes the whole line as the
    // key.
    read.Key = line.substr(0, equals);
    // The value is the part after the first "=" up to the next one; the
    // guest user name alone keeps the whole rest of the line.
    read.Rest = equals == std::string::npos ? std::string() : line.substr(equals + 1);
    read.Value = read.Rest.substr(0, read.Rest.find('='));
    const std::string& key = read.Key;
    const bool known = key == "SESSION" || key == "SERVICE_BOX" || key == "REALM_BOX" ||
                       key == "SAVE_TRIAL_USERNAME" || key == "CREST" || key == "GUID" || key == "REALMID" ||
                       EndsWith(key, "_SESSION");
    // A known key without a value: ignored, the next line is read.
    if (equals == std::string::npos && !key.empty() && known) continue;
    // The first unknown key ends the reading.
    if (!known) break;
    lines.push_back(std::move(read));
  }
  return lines;
}

// Stores what a reply contains and starts the next request of the chain: session and service
// address ask for the realm's address, the realm address asks for the crest, and a readable crest
// completes the login. The next step is chosen after the loop, so the order of the lines does not
// matter.
bool Login::ProcessServerMessage(const std::string& message) {
  ClientSetup& settings = *Client::ClientSettings();
  bool gotSession = false, gotServiceBox = false, gotRealmBox = false, gotCrest = false;
  for (const ResultLine& line : ReadResultLines(message)) {
    const std::string& key = line.Key;
    const std::string& value = line.Value;
    const std::string& rest = line.Rest;
    if (key == "SESSION") {
      settings.SessionID = value;
      // The session is kept in three places: for the running client, under the preferred tag among
      // the alternative sessions, and in the profile for a refresh at the next start.
      AlternativeSessions()[PreferredAlternativeSession] = value;
      ClientProfile::SetLastSession(value);
      gotSession = true;
    } else if (EndsWith(key, "_SESSION")) {
      // The tag is what stands before the suffix: "XY_SESSION" gives "XY". "MAIN_SESSION" gives
      // "MAIN", which is stored under the preferred tag instead.
      std::string tag = key.substr(0, key.size() - std::string_view("_SESSION").size());
      if (tag == "MAIN") tag = PreferredAlternativeSession;
      AlternativeSessions()[tag] = value;
    } else if (key == "SERVICE_BOX") {
      settings.ServiceBoxAddress = value;
      gotServiceBox = true;
    } else if (key == "REALM_BOX") {
      settings.RealmBoxAddress = value;
      gotRealmBox = true;
    } else if (key == "SAVE_TRIAL_USERNAME") {
      // Takes the rest of the line and not the value, because a guest name that contains an equals
      // sign would otherwise be cut short.
      ClientProfile::SetTrialUserName(rest);
    } else if (key == "CREST") {
      try {
        // Reading the crest may throw or give null. Either way gotCrest stays false and the
        // remaining lines are still read.
        std::unique_ptr<CrestConfig> crest = CrestConfig::Deserialize(value);
        if (crest) {
          m_crestConfig = *crest;
          gotCrest = true;
        }
      } catch (const std::exception& e) {
        engine::log::warning("Login: the crest is not readable ({}); the default crest is shown", e.what());
      }
    } else if (key == "GUID") {
      MorbekID = std::string(Trim(value));
    } else if (key == "REALMID") {
      // m_guid, the user in the requests to the terms service, comes from the REALMID line, while
      // the GUID line above fills MorbekID.
      m_guid = std::string(Trim(value));
    }
  }
  // One step is taken per reply, and the first match wins: a reply with session and service
  // address asks for the realm even if it also holds a crest.
  if (gotSession && gotServiceBox) {
    if (m_loginClient) m_loginClient->GetRealmServerAddress(settings.SessionID);
  } else if (gotRealmBox) {
    RequestCrest();
  } else if (gotCrest) {
    m_loginSuccess = true;
  }
  return false;
}

void Login::RequestCrest() {
  const ClientSetup& settings = *Client::ClientSettings();
  // Needs the realm address and the session in the settings, so it is called only after a
  // REALM_BOX line has been stored.
  SendHTTPMessage(settings.RealmBoxAddress, GameServerQuery::Crest(settings.SessionID));
}

// ---- the frame --------------------------------------------------------------------------------

void Login::StepBenchmark(float deltaRealtime) {
  m_benchmarkWaitSeconds += deltaRealtime;
  // Searched for in each frame, because the additive scene takes some time to load and the camera
  // does not exist until then.
  engine::SceneObject* camera = engine::find(kBenchmarkCameraName);
  Benchmark* benchmark = camera ? camera->get_component<Benchmark>() : nullptr;
  if (benchmark && benchmark->IsDone()) {
    ApplyBenchmarkResult(benchmark->QualityType(), benchmark->FramesPerSecond());
    return;
  }
  // A measurement ends a few seconds after it starts; one that never
  // started (no benchmark scene) or never ends must not hold the player here.
  const float bound = (benchmark ? benchmark->BenchmarkTime : Benchmark{}.BenchmarkTime) + kBenchmarkExtraWaitSeconds;
  // With a measuring time of 5 s the bound is 15 s. Before the component exists, the time comes
  // from a default-made Benchmark, so the wait has an end even if the scene never loads.
  if (m_benchmarkWaitSeconds < bound) return;
  engine::log::error("Benchmark: no result after {} s; the device is not measured", bound);
  // The late component is switched off so that it does not go on measuring after the login has
  // stopped waiting.
  if (benchmark) benchmark->set_enabled(false);
  // The quality is chosen by the device's memory class, and -1 marks the frame rate as unknown.
  ApplyBenchmarkResult(Benchmark::UnmeasuredQualityFor(Client::IsOneGigOrLowerAndroidDevice()), -1);
}

void Login::ApplyBenchmarkResult(::QualityType quality, int framesPerSecond) {
  Client::Instance().SetQuality(quality);
  m_benchmarkFPS = framesPerSecond;
  // An unknown rate is neither stored nor reported; otherwise -1 would pass for a very slow
  // device.
  if (framesPerSecond >= 0) {
    ClientProfile::SetBenchmarkFPS(framesPerSecond);
    Client::MetricsBenchmarkFPS = framesPerSecond;
    DebugHelpers::Log("Benchmark FPS = " + std::to_string(framesPerSecond));
    if (framesPerSecond < BenchmarkFPSLowerLimit) ReportNotSupportedDevice("android_low_fps");
  } else {
    DebugHelpers::Log("Benchmark FPS unknown: quality " + std::string(engine::EnumNames<::QualityType>::name(quality)));
  }
  // Lets FrameStepUpdate go past the benchmark again, after which server messages and the loading
  // panel are handled.
  m_runBenchmark = false;
  SetActive(m_welcomeBoxPanel, false);
  SetActive(m_foregroundGroup, true);
}

void Login::UpdatePanels(float deltaRealtime) {
  // The credits take Escape themselves (back to the options): the scene's
  // own Escape must not act on it again in the same frame.
  m_escapeTakenByPanel = m_creditsPanel && m_creditsPanel->Active() && engine::Input::key_down(engine::Key::Escape);
  for (GamePanel* panel : {m_menuPanel, m_optionsPanel, m_creditsPanel, m_confirmChangesPanel, m_termsOfServicePanel,
                            m_acceptConditionsPanel})
    if (panel && panel->Active()) {
      // Panels that are hidden or not yet made get no update.
      panel->PanelStateUpdate(deltaRealtime);
      panel->PanelFrameStepUpdate(deltaRealtime);
    }
  // The terms page can be opened over the accept dialog. The dialog's background is hidden for
  // that time and comes back when the page closes.
  const bool termsShown = m_termsOfServicePanel && m_termsOfServicePanel->Active();
  const bool acceptShown = m_acceptConditionsPanel && m_acceptConditionsPanel->Active();
  if (m_acceptConditionsPanel)
    if (engine::Transform* background = FindBelow(m_acceptConditionsPanel->Transform(), "Background"))
      background->scene_object()->set_active(!termsShown);
  // Settings and cross-promotion buttons belong to the start and login panels, and they disappear
  // while the accept dialog waits for an answer.
  const bool menus = !acceptShown && (IsActive(m_startGamePanel) || IsActive(m_loginPanel));
  SetActive(m_settingsButtonNode, menus);
  SetActive(m_crossPromoButtonNode, menus);
}

void Login::HandleKeys() {
  // Keys are ignored while a login runs or the loading panel is in view, since they could change
  // panels during the switch to the realm.
  if (m_isLoggingIn) return;
  if (ILoadingPanel* overlay = LoadingPanel(); overlay && !overlay->IsHidden()) return;
  // Escape opens the game menu over the start panel, and goes back to the
  // start panel from anywhere else.
  if (engine::Input::key_down(engine::Key::Escape) && !m_escapeTakenByPanel && !m_panelHistory.empty() &&
      m_panelHistory.back() != PanelType::AcceptConditions) {
    // The accept dialog is excluded above, so Escape cannot be used to leave it. From the login
    // panel TryShowPanel cuts the history back to the start panel.
    if (m_panelHistory.back() == PanelType::StartGame)
      ShowGameMenuPanel();
    else
      TryShowPanel(PanelType::StartGame);
  }
  // Return logs in only if it was pressed and released with the login panel active. Pressing it in
  // a message box and letting go after the panel has appeared does nothing, because the press
  // stored false.
  if (engine::Input::key_down(engine::Key::Return)) m_returnKeyDownInLoginPanel = IsActive(m_loginPanel);
  if (engine::Input::key_up(engine::Key::Return) && IsActive(m_loginPanel) && m_returnKeyDownInLoginPanel) {
    m_returnKeyDownInLoginPanel = false;
    OnLoginButtonClicked();
  }
}

// Runs once a frame from the moment the login has succeeded. It starts the consent check once,
// waits for its answer, then for the user's documents, then for the loading panel, and finally
// changes the scene.
void Login::StepLegalCheckAndSwitch() {
  if (!m_legalServicesChecked) {
    m_legalServicesCompleted = false;
    m_legalServicesAccepted = false;
    // Marks the check as started, so the following frames only wait for it. The branch for missing
    // consent sets it back to allow another attempt.
    m_legalServicesChecked = true;
    // Makes StepUserDocuments ask again for this login and not rely on what an earlier attempt
    // found.
    m_userDocumentsChecked = false;
    m_activeLegalServiceChecker.reset();
    const std::string remembered = ClientProfile::RegisteredUserName();
    const bool given = engine::Preferences::shared().get_int(AcceptedLegalServicesThisSession, 0) != 0;
    // With no remembered account and consent already given in this run, there is nothing left to
    // ask.
    if (remembered.empty() && given) {
      m_legalServicesCompleted = true;
      m_legalServicesAccepted = true;
    } else {
      // A remembered account with consent from this run needs just the document update; without
      // that consent the account is checked. With no remembered account the check is made for the
      // device.
      const ILoginConsentCheck::Flow flow = !remembered.empty() ? (given ? ILoginConsentCheck::Flow::UpdateDocuments
                                                                         : ILoginConsentCheck::Flow::CheckAccount)
                                                                : ILoginConsentCheck::Flow::CheckDevice;
      m_activeLegalServiceChecker = CreateConsentCheck();
      if (!m_activeLegalServiceChecker) {
        engine::log::error("Login: no consent check is available; the login does not go on");
        // Completed without accepted leads into the refusal branch below, so a missing check
        // cannot pass for consent.
        m_legalServicesCompleted = true;
      } else {
        // The callback only sets two flags through the handle. The checker is destroyed further
        // down in this method, not from inside its own callback.
        engine::Handle<Login> self(this);
        m_activeLegalServiceChecker->Start(flow, remembered, [self](bool accepted) {
          Login* login = self.get();
          if (!login) return;
          login->m_legalServicesCompleted = true;
          login->m_legalServicesAccepted = accepted;
        });
      }
    }
  }
  if (!m_legalServicesCompleted) return;
  if (m_activeLegalServiceChecker) {
    // Its own scene object goes with it.
    m_activeLegalServiceChecker.reset();
  }
  if (!m_legalServicesAccepted) {
    // Without consent the player does not enter the realm: the check runs
    // again at the next attempt.
    m_loginSuccess = false;
    m_legalServicesChecked = false;
    m_isLoggingIn = false;
    SetErrorText(Text(L::MainMenu_MustAccept), L::Warning_Title);
    TryShowPanel(StartPanelType());
    TryShowPanel(PanelType::Error);
    return;
  }
  if (!StepUserDocuments()) return;
  ILoadingPanel* overlay = LoadingPanel();
  // The scene changes only behind a fully visible loading panel, or at once when there is none.
  // Whoever has not seen the intro goes there first.
  if (!overlay || overlay->IsFullyVisible()) {
    if (ClientProfile::GetHasSeenIntro(Client::Instance().UserName()))
      Client::Instance().GotoRealm();
    else
      Client::Instance().GotoIntro();
    return;
  }
  if (overlay->IsHidden()) {
    // The banner needs a crest, so the default one stands in when none was received. The texture
    // is made before SetTextures and Show. While the panel fades in, neither condition holds and
    // the method simply waits.
    if (!m_crestConfig) m_crestConfig = DefaultCrestConfig();
    Client::Instance().CreateClientCrestTexture(m_crestConfig->AttributeValues.value_or(std::vector<int32_t>{}));
    overlay->SetTextures();
    overlay->Show(LoadingPanelIcon::Banner, true);
  }
}

// The order matters: login results come first, then panels and keys, then server messages, and the
// consent step last, so a success found in this frame can already be acted on.
void Login::FrameStepUpdate(float deltaRealtime, float addedTime) {
  if (m_runBenchmark) StepBenchmark(deltaRealtime);
  if (m_loginClient)
    if (std::unique_ptr<LoginClient::LoginCallResult> result = m_loginClient->Update())
      ParseLoginClientResult(*result, false);
  if (auto* label = m_internetAvailabilityLabel.get()) label->set_localised_text(Text(m_connectivityStatus));
  UpdatePanels(deltaRealtime);
  HandleKeys();
  // Switching "remember me" off in the login panel forgets the account at once.
  if (IsActive(m_loginPanel))
    if (auto* toggle = m_savePasswordToggle.get(); toggle && !toggle->value && toggle->value != ClientProfile::RememberMe())
      ClientProfile::ClearRememberedUserAccount();
  if (engine::SceneObject* unscaled = m_unscaledPanelsGroup.get(); unscaled && UIRoot)
    if (std::optional<float> active = ClientServices::Get().Toolkit->UIRootActiveHeight(*UIRoot);
        active && *active > 0 && engine::Screen::height() > 0) {
      const float scale = 1.0f / (static_cast<float>(engine::Screen::height()) / *active);
      unscaled->transform().set_local_scale({scale, scale, scale});
    }
  ClientComponent::FrameStepUpdate(deltaRealtime, addedTime);
  // Until the device has been measured, server messages, the loading panel, the spinner and a
  // requested reload all wait.
  if (m_runBenchmark) return;
  ProcessServerMessages([this](const std::string& error) { OnIncomingErrorMessage(error); });
  if (ILoadingPanel* overlay = LoadingPanel()) overlay->FramestepUpdate(deltaRealtime);
  if (m_loginSuccess) {
    StepLegalCheckAndSwitch();
    // While the consent check is open the rest of the frame is left out, so the spinner keeps its
    // last target.
    if (!m_legalServicesCompleted) return;
  }
  if (LoginProgressIndicator* spinner = m_loginProgress.get()) {
    // The spinner shows while no panel is in front, which is what PanelType::None stands for. Once
    // the loading panel is in view it fades out.
    ILoadingPanel* overlay = LoadingPanel();
    if (overlay && !overlay->IsHidden())
      spinner->TargetAlpha = 0;
    else
      spinner->TargetAlpha = (m_panelHistory.empty() || m_panelHistory.back() == PanelType::None) ? 1.0f : 0.0f;
  }
  if (ReloadScene) {
    // Reset before the scene is loaded again; left set, the flag would make the new login scene
    // reload itself.
    ReloadScene = false;
    Client::Instance().GotoLogin();
  }
}

}  // namespace ZarizadirEzoder
