/*
 * Takes a player from the typed fields to a linked account: a page's fields are checked, a request
 * goes to the login client, its answer is polled on the frame step, the consent step runs, and
 * then the profile and the realm are told. m_waitingResponse is set when a request starts and
 * stays set until a failure, the end of the consent step or a Hide during it. While it is set or
 * the message box is open, UpdateButtonStates locks the pages. m_requestedLogIn and m_username
 * carry the kind of request across to HandleLoggedIn and OnConsentFinished.
 */
#include "ui/realm/RegistrationPanels.h"

#include <algorithm>
#include <utility>

#include "account/legal/LegalConstants.h"
#include "account/legal/LegalServicesCheckLogin.h"
#include "account/login/FacebookInterface.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/preferences.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/services/url_opener.h"
#include "engine/ui/controls.h"
#include "engine/ui/input_field.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealmState.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "shell/ClientProfile.h"
#include "shell/ClientSetup.h"
#include "shell/LanguageManager.h"
#include "shell/LocalizedText.h"
#include "shell/UIButtonClick.h"
#include "tuning/BattleSystemSetup.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/panels/GamePanelManager.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using Operation = LoginClient::OperationType;
using PanelNodes::Find;
using PanelNodes::ShowNode;

constexpr std::string_view kCancelSprite = "RE_panel_cancel_button";
constexpr std::string_view kBackSprite = "RE_menu_button_back";

template <class C>
C* ComponentOf(engine::Transform* node) {
  return node ? node->scene_object()->get_component<C>() : nullptr;
}

void SetButtonEnabled(const engine::Handle<engine::ui::Button>& button, bool enabled) {
  if (engine::ui::Button* b = button.get()) b->set_is_enabled(enabled);
}

// A toggle is locked through its collider, so its value is untouched and a tick survives the wait
// for an answer.
void SetToggleEnabled(const engine::Handle<engine::ui::Toggle>& toggle, bool enabled) {
  engine::ui::Toggle* t = toggle.get();
  if (!t) return;
  if (auto* box = t->scene_object()->get_component<engine::BoxCollider>()) box->enabled = enabled;
}

// A toggle missing from the layout counts as off, so TogglesOn then refuses the registration
// instead of assuming agreement.
bool IsOn(const engine::Handle<engine::ui::Toggle>& toggle) {
  const engine::ui::Toggle* t = toggle.get();
  return t && t->value;
}

// The consent components made from their templates: the account check
// "Legal/LegalServicesCheckLogin" after a sign-in, the automatic updater
// "Legal/LegalServiceUpdaters" otherwise.
class TemplateRegistrationConsent final : public IRegistrationConsent {
 public:
  void Start(bool signIn, const std::string& userId, std::function<void(bool)> done) override {
    // Removes the copy left by an earlier start, so this object holds one consent component at a
    // time.
    Destroy();
    const char* path = signIn ? LegalConstants::c_legalServicesCheckLoginPath
                              : LegalConstants::c_legalServiceUpdatersPath;
    auto prefab = engine::Resources::load<engine::Prefab>(path);
    engine::SceneObject* copy = prefab ? engine::instantiate(*prefab) : nullptr;
    if (copy) m_object = copy;
    if (signIn) {
      if (auto* check = copy ? copy->get_component<LegalServicesCheckLogin>() : nullptr) {
        // The answer arrives later through the callback, which holds its own copy of done because
        // Start has returned by then. Only the first flag, the acceptance, is passed on.
        check->TriggerFlow(false, userId, [done](bool accepted, bool) { done(accepted); });
        return;
      }
    } else if (auto* updater = copy ? copy->get_component<AutomaticLegalServiceUpdater>() : nullptr) {
      // The updater's callback carries no answer, so its finishing is reported as consent.
      updater->AutomaticUpdateLegalDocumentation(userId, [done] { done(true); });
      return;
    }
    // Without the component the consent cannot be asked for: not consent.
    engine::log::error("The consent component \"{}\" is missing", path);
    Destroy();
    done(!signIn);
  }
  // Can be called repeatedly: once the handle is empty, a further call finds no object. Callers
  // use this to clean up without knowing whether a consent step was started.
  void Destroy() override {
    if (engine::SceneObject* object = m_object.get()) engine::destroy(*object);
    m_object = nullptr;
  }

 private:
  engine::Handle<engine::SceneObject> m_object;
};

}  // namespace

// ---- pages ----------------------------------------------------------------------------------

NewRegistrationPanel::RegisterationPanelPage::RegisterationPanelPage(engine::Transform* section,
                                                                     NewRegistrationPanel& panel)
    : m_section(section), m_panel(panel) {
  m_emailField = ComponentOf<engine::ui::InputField>(Find(section, "EmailInput"));
  m_passwordField = ComponentOf<engine::ui::InputField>(Find(section, "PasswordInput"));
}

// Drops every '|' from the typed text, so "pass|word" is read as "password". Because all fields
// are read through here, the checks, the comparison of the two e-mail fields and the request see
// the same text. A missing field reads as empty and so fails validation.
std::string NewRegistrationPanel::RegisterationPanelPage::Read(const engine::Handle<engine::ui::InputField>& field) {
  const engine::ui::InputField* input = field.get();
  std::string value = input ? input->value() : std::string();
  value.erase(std::remove(value.begin(), value.end(), '|'), value.end());
  return value;
}

std::string NewRegistrationPanel::RegisterationPanelPage::Email() const { return Read(m_emailField); }
std::string NewRegistrationPanel::RegisterationPanelPage::Password() const { return Read(m_passwordField); }

// Switches all buttons and colliders below the page, the submit button among them. SubmitEnabled
// therefore has to come after this, or an incomplete form would get its submit button back.
void NewRegistrationPanel::RegisterationPanelPage::Enabled(bool enabled) {
  engine::Transform* section = m_section.get();
  for (engine::Transform* t : TransformHelpers::FindAllChildrenWithComponent<engine::ui::Button>(section))
    t->scene_object()->get_component<engine::ui::Button>()->set_is_enabled(enabled);
  for (engine::Transform* t : TransformHelpers::FindAllChildrenWithComponent<engine::BoxCollider>(section))
    t->scene_object()->get_component<engine::BoxCollider>()->enabled = enabled;
}

NewRegistrationPanel::LoginPage::LoginPage(engine::Transform* section, NewRegistrationPanel& panel)
    : RegisterationPanelPage(section, panel) {}

bool NewRegistrationPanel::LoginPage::AllFieldsValid() const {
  const std::string email = Email(), password = Password();
  return !email.empty() && IsUserEmailValid(email) && !password.empty() && !PasswordTooShort(password);
}

// Reaches the button through the panel at call time: the page is constructed before the panel has
// looked the button up.
void NewRegistrationPanel::LoginPage::SubmitEnabled(bool enabled) { SetButtonEnabled(m_panel.m_signInButton, enabled); }

NewRegistrationPanel::NewRegisterationPage::NewRegisterationPage(engine::Transform* section,
                                                                 NewRegistrationPanel& panel)
    : RegisterationPanelPage(section, panel), m_parentPanel(panel) {
  m_confirmEmailField = ComponentOf<engine::ui::InputField>(Find(section, "ConfirmEmailInput"));
}

std::string NewRegistrationPanel::NewRegisterationPage::ConfirmedEmail() const { return Read(m_confirmEmailField); }

bool NewRegistrationPanel::NewRegisterationPage::AllFieldsValid() const {
  const std::string email = Email(), confirmation = ConfirmedEmail(), password = Password();
  // The confirmation has to match byte for byte, so a difference in upper and lower case alone
  // keeps the register button off.
  return !email.empty() && IsUserEmailValid(email) && !confirmation.empty() && confirmation == email &&
         !password.empty() && !PasswordTooShort(password);
}

void NewRegistrationPanel::NewRegisterationPage::SubmitEnabled(bool enabled) {
  SetButtonEnabled(m_parentPanel.m_registerButton, enabled);
}

// ---- the panel ------------------------------------------------------------------------------

NewRegistrationPanel::NewRegistrationPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::NewRegistrationPanel),
      m_legalServiceChecker(std::make_unique<TemplateRegistrationConsent>()) {
  engine::Transform* root = Transform();
  const char* pageNodes[] = {"OpeningPage", "LoginPage", "RegisterPage"};
  // The order is the numeric order of PageType, because ShowPage uses the page's value as the
  // index here. Slot 1 is also taken for the login page and slot 2 for the register page below.
  for (int i = 0; i < 3; ++i) m_pages[i] = RequireNode(pageNodes[i], nullptr);
  m_loginPage = std::make_unique<LoginPage>(m_pages[1].get(), *this);
  m_newRegistrationPage = std::make_unique<NewRegisterationPage>(m_pages[2].get(), *this);
  m_messageBox = RequireNode("MessageBox", nullptr);

  InitialiseLabel("OR", L::Registration_Or);
  InitialiseLabel("SkipRegistrationWarning", L::Skip_Registration_Warning);

  m_loginButton = InitialiseButton(
      "SignInPageButton", [this](engine::SceneObject&) { ShowPage(PageType::Login); }, nullptr, L::MainMenu_Login);
  m_registerPageButton = InitialiseButton(
      "RegisterPageButton", [this](engine::SceneObject&) { ShowPage(PageType::Register); }, nullptr,
      L::Registration_Register);
  m_cancelOrBackButton = InitialiseButton(
      "CancelOrBack", [this](engine::SceneObject&) { OnCancelOrBackClicked(); }, nullptr, std::nullopt);
  m_closeButton = InitialiseButton(
      "CloseButton", [this](engine::SceneObject&) { HideCurrentPanel(); }, nullptr, "CloseLabel",
      L::Button_Label_Close);

  InitialiseButton(
      "RegisterQuery",
      [this](engine::SceneObject&) {
        // The reward is looked up on the click, not when the button is made, so the text uses
        // tuning that arrived after the panel was built.
        ShowMessageBox(L::MainMenu_Tooltip_Header_Register,
                       FormatLocalizedText(Localize(L::MainMenu_Tooltip_Description_Register),
                                           std::to_string(RegistrationReward())));
      },
      nullptr, std::nullopt);
  InitialiseButton(
      "SignInQuery",
      [this](engine::SceneObject&) {
        ShowMessageBox(L::MainMenu_Tooltip_Header_LogIn, Localize(L::MainMenu_Tooltip_Description_LogIn_Progress) +
                                                             "\n\n" +
                                                             Localize(L::MainMenu_Tooltip_Description_LogIn_NoProgress));
      },
      nullptr, std::nullopt);
  InitialiseButton(
      "FacebookQuery",
      [this](engine::SceneObject&) {
        ShowMessageBox(L::MainMenu_Tooltip_Header_FacebookLogIn, Localize(L::Registration_Tooltip_Description_FacebookLogIn));
      },
      nullptr, std::nullopt);
  // The layout's social-network link: only where the platform has the network's login.
  m_facebookButton = InitialiseButton(
      "FacebookButton", [this](engine::SceneObject&) { OnFacebookLoginClicked(); }, nullptr, L::MainMenu_Facebook);
  // The button is made on every platform and then shown or hidden, together with its help button,
  // so the handle is filled either way.
  ShowNode(m_facebookButton.get(), Client::IsWebGL || Client::IsFacebookArcade);
  ShowNode(Find(root, "FacebookQuery"), Client::IsWebGL || Client::IsFacebookArcade);

  // The marketing choice is copied into a member on each change. The two legal toggles have no
  // callback, since TogglesOn reads their values directly when they are needed.
  m_marketingToggle = InitialiseToggle("MarketingText", L::Receive_Email_Updates, "MarketingToggle",
                                       [this](bool on) { m_acceptsMarketing = on; });
  m_privacyToggle = InitialiseToggle("PrivacyText", L::Privacy_Policy_Acknowledgement, "PrivacyToggle", nullptr);
  m_tosToggle = InitialiseToggle("TOSText", L::TOS_Policy_Acknowledgement, "TOSToggle", nullptr);
  // The same text node labels the toggle and opens the document, so reading the policy does not
  // need a separate button.
  InitialiseButton(
      "PrivacyText", [this](engine::SceneObject&) { OnLegalTextClicked(TermsOfServiceSelectionType::PrivacyPolicy); },
      nullptr, std::nullopt);
  InitialiseButton(
      "TOSText", [this](engine::SceneObject&) { OnLegalTextClicked(TermsOfServiceSelectionType::TermsOfService); },
      nullptr, std::nullopt);

  // The message box.
  engine::Transform* box = m_messageBox.get();
  InitialiseButton(
      "OKButton", [this](engine::SceneObject&) { HideMessageBox(); }, nullptr, std::nullopt, 0, box);
  InitialiseLabel("OKLabel", L::MainMenu_ConnectionErrorOK, box);
  // The box has to start hidden: while it is active, UpdateButtonStates treats the panel as
  // blocked.
  ShowNode(box, false);

  // The sign-in page.
  engine::Transform* login = m_pages[1].get();
  InitialiseLabel("SignInLabel", L::Registration_SignIn, login);
  // Both pages have nodes with this path, so the page is given as the root of the search; without
  // it the two lookups could not be told apart.
  InitialiseLabel("EmailInput/Prompt", L::Registration_Email, login);
  InitialiseLabel("PasswordInput/Prompt", L::Registration_EnterPassword, login);
  // The handler is passed twice, the second time for clicks on the disabled button. A press with
  // an incomplete form thus reaches TrySignIn, which explains the refusal in a message.
  m_signInButton = InitialiseButton(
      "SignInButton", [this](engine::SceneObject&) { OnSignInClicked(); },
      [this](engine::SceneObject&) { OnSignInClicked(); }, std::nullopt, 0, login);
  InitialiseURLButton("ForgotPassword", "[0066FF][u]" + Localize(L::MainMenu_ForgotPassword) + "[/u][-]",
                      ClientComponent::ForgotPasswordURL());

  // The register page.
  engine::Transform* reg = m_pages[2].get();
  InitialiseLabel("EmailInput/Prompt", L::Registration_Email, reg);
  InitialiseLabel("ConfirmEmailInput/Prompt", L::Registration_ConfirmEmail, reg);
  InitialiseLabel("PasswordInput/Prompt", L::Registration_Password, reg);
  InitialiseLabel("RegisterLabel", L::Registration_Register, reg);
  m_registerButton = InitialiseButton(
      "RegisterButton", [this](engine::SceneObject&) { OnRegisterClicked(); },
      [this](engine::SceneObject&) { OnRegisterClicked(); }, std::nullopt, 0, reg);
  InitialiseButton(
      "PasswordQuery",
      [this](engine::SceneObject&) { ShowMessageBox(L::MainMenu_Password, Localize(L::Registration_Message_PasswordRules)); },
      nullptr, std::nullopt, 0, reg);

  ShowPage(PageType::Opening);
}

// Clears the flag that the social login's callback shares, so an answer arriving after this does
// not touch the dead panel. The consent step is destroyed as well, because its callback holds a
// plain pointer to the panel.
NewRegistrationPanel::~NewRegistrationPanel() {
  *m_alive = false;
  if (m_legalServiceChecker) m_legalServiceChecker->Destroy();
}

void NewRegistrationPanel::SetConsent(std::unique_ptr<IRegistrationConsent> consent) {
  // The old step is destroyed explicitly, since dropping the template version's pointer would
  // leave its scene object behind. Null may be passed in: HandleLoggedIn then makes the template
  // version.
  if (m_legalServiceChecker) m_legalServiceChecker->Destroy();
  m_legalServiceChecker = std::move(consent);
}

int32_t NewRegistrationPanel::RegistrationReward() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  // The reward is the second entry, so at least two are required: a list of 100 and 250 gives 250,
  // while a list with 100 alone gives 0, as does missing tuning.
  if (!tuning || !tuning->GoldAwardedToPlayers || tuning->GoldAwardedToPlayers->size() < 2) return 0;
  return (*tuning->GoldAwardedToPlayers)[1];
}

bool NewRegistrationPanel::IsUserEmailValid(std::string_view email, std::string_view) {
  // The whole text must be one address: dot-separated runs of the local
  // part's characters, "@", and two or more dot-separated host labels of
  // letters, digits and inner hyphens (letters in either case). A valid
  // address found inside a longer text is no address: it would let blanks,
  // line ends or markup through.
  const auto alphanumeric = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  const auto localCharacter = [&](char c) {
    return alphanumeric(c) || std::string_view("!#$%&'*+/=?^_`{|}~-").find(c) != std::string_view::npos;
  };
  // Splits at the first '@'. A second one falls into the host part, where it is neither a letter,
  // a digit nor a hyphen and so gets the text refused.
  const size_t at = email.find('@');
  if (at == std::string_view::npos) return false;
  // Counts the dot-separated parts, or returns 0 as soon as one is invalid. "a.b" gives 2 and "a"
  // gives 1; "a..b" has an empty middle part and gives 0, and so do an empty text and one that
  // starts or ends with a dot.
  const auto eachPart = [](std::string_view text, auto&& valid) {
    size_t start = 0, parts = 0;
    while (true) {
      const size_t dot = text.find('.', start);
      const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
      if (!valid(part)) return size_t{0};
      ++parts;
      if (dot == std::string_view::npos) return parts;
      start = dot + 1;
    }
  };
  const size_t localParts = eachPart(email.substr(0, at), [&](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), localCharacter);
  });
  // The first and last characters are tested apart from the rest, so "my-host" passes as a label
  // but "-host" and "host-" do not. The host "mail" has one label and is refused below;
  // "mail.example" has two and passes.
  const size_t hostLabels = eachPart(email.substr(at + 1), [&](std::string_view part) {
    return !part.empty() && alphanumeric(part.front()) && alphanumeric(part.back()) &&
           std::all_of(part.begin(), part.end(), [&](char c) { return alphanumeric(c) || c == '-'; });
  });
  return localParts >= 1 && hostLabels >= 2;
}

bool NewRegistrationPanel::PasswordTooShort(std::string_view password) {
  // The length is counted in bytes, so a letter stored as two bytes counts twice.
  return static_cast<int32_t>(password.size()) < PasswordLengthMinimum;
}

void NewRegistrationPanel::Show(bool fade) {
  GamePanel::Show(fade);
  // The reward comes with the tuning record, which may follow the panel.
  InitialiseLocalisedLabel("PleaseRegisterLabel", FormatLocalizedText(Localize(L::Registration_Text_Register),
                                                                      std::to_string(RegistrationReward())));
  // Shows the page that was current last, so reopening the panel does not by itself go back to the
  // opening page.
  ShowPage(m_currentPage);
}

void NewRegistrationPanel::Hide(bool fade) {
  GamePanel::Hide(fade);
  // Closing during the consent step ends it and also lifts the wait, as its callback will no
  // longer do so; otherwise the panel would come back locked. A login request still on its way is
  // not cancelled here.
  if (m_legalServiceChecker && m_consentRunning) {
    m_legalServiceChecker->Destroy();
    m_consentRunning = false;
    m_waitingResponse = false;
  }
}

void NewRegistrationPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  // There is no client to poll until the first request creates one. Results are handled before
  // UpdateButtonStates, so a wait that ends now unlocks the buttons in the same frame.
  if (m_loginClient)
    if (std::unique_ptr<LoginClient::LoginCallResult> result = m_loginClient->Update())
      ParseLoginClientResult(*result);
  UpdateButtonStates();
}

void NewRegistrationPanel::ShowPage(PageType page) {
  // Keeps the index inside the three pages and their titles: a value of 5 shows the register page.
  const int index = std::clamp(static_cast<int>(page), 0, 2);
  SetTitle(PageTitles[index]);
  for (int i = 0; i < 3; ++i) ShowNode(m_pages[i].get(), i == index);
  if (engine::ui::Button* back = m_cancelOrBackButton.get())
    if (auto* sprite = back->scene_object()->get_component<engine::ui::Sprite>())
      sprite->set_sprite_name(std::string(page == PageType::Opening ? kCancelSprite : kBackSprite));
  m_currentPage = static_cast<PageType>(index);
}

void NewRegistrationPanel::OnCancelOrBackClicked() {
  engine::ui::Button* back = m_cancelOrBackButton.get();
  auto* sprite = back ? back->scene_object()->get_component<engine::ui::Sprite>() : nullptr;
  // The sprite set by ShowPage tells the button's two roles apart, so renaming it there alone
  // would break closing. On the opening page the click closes the panel, on the others it goes
  // back.
  if (sprite && sprite->sprite_name == kCancelSprite) HideCurrentPanel();
  ShowPage(PageType::Opening);
}

bool NewRegistrationPanel::IsMessageBoxShown() const {
  engine::Transform* box = m_messageBox.get();
  return box && box->scene_object()->self_active();
}

bool NewRegistrationPanel::TogglesOn() const { return IsOn(m_privacyToggle) && IsOn(m_tosToggle); }

// Runs on each frame step and derives every state afresh, so code that starts or ends a wait only
// has to change the flag. The general switches come first and the stricter rules for the submit
// buttons last, which lets the latter win.
void NewRegistrationPanel::UpdateButtonStates() {
  const bool interactive = !m_waitingResponse && !IsMessageBoxShown();
  m_loginPage->Enabled(interactive);
  m_newRegistrationPage->Enabled(interactive);
  SetButtonEnabled(m_loginButton, interactive);
  SetButtonEnabled(m_registerPageButton, interactive);
  SetButtonEnabled(m_facebookButton, interactive);
  SetButtonEnabled(m_signInButton, interactive);
  SetButtonEnabled(m_cancelOrBackButton, interactive);
  SetToggleEnabled(m_marketingToggle, interactive);
  SetToggleEnabled(m_privacyToggle, interactive);
  SetToggleEnabled(m_tosToggle, interactive);
  // The submit buttons are already off at this point, so the field checks can be left out while
  // the panel is locked.
  if (!interactive) return;
  m_newRegistrationPage->SubmitEnabled(m_newRegistrationPage->AllFieldsValid() && TogglesOn());
  m_loginPage->SubmitEnabled(m_loginPage->AllFieldsValid());
}

void NewRegistrationPanel::ShowMessageBox(LocalizedStringID title, const std::string& message) {
  engine::Transform* box = m_messageBox.get();
  // Without a box the message is dropped, and the panel does not lock itself behind something the
  // player could not close.
  if (!box) return;
  InitialiseLabel("HeaderTitle", title, box);
  InitialiseLocalisedLabel("MessageLabel", message, box);
  ShowNode(box, true);
}

void NewRegistrationPanel::HideMessageBox() { ShowNode(m_messageBox.get(), false); }

// Creates the login client on first use. This member shares its name with the shell's class:
// Client() calls it, while Client::ClientSettings() still finds the class, because a name before
// "::" is not looked up as a function.
LoginClient& NewRegistrationPanel::Client() {
  if (!m_loginClient) m_loginClient = LoginClient::Create();
  return *m_loginClient;
}

void NewRegistrationPanel::OnSignInClicked() {
  // Clicks arrive while the panel waits too (the disabled button's click).
  if (m_waitingResponse || IsMessageBoxShown()) return;
  TrySignIn(m_loginPage->Email(), m_loginPage->Password(), false);
}

void NewRegistrationPanel::OnRegisterClicked() {
  if (m_waitingResponse || IsMessageBoxShown()) return;
  TryRegister(m_newRegistrationPage->Email(), m_newRegistrationPage->ConfirmedEmail(),
              m_newRegistrationPage->Password(), m_acceptsMarketing);
}

void NewRegistrationPanel::OnLegalTextClicked(TermsOfServiceSelectionType type) {
  // A document without an address makes the click do nothing.
  if (std::optional<std::string> url = GetLegalURL(type)) engine::open_url(*url);
}

void NewRegistrationPanel::TrySignIn(const std::string& email, const std::string& password, bool acceptsMarketing) {
  // Checked again here because the disabled button's click also ends up in this method. Nothing
  // has been stored or sent yet, so a refused try leaves the panel's state as it was.
  if (!IsUserEmailValid(email) || PasswordTooShort(password)) {
    ShowMessageBox(L::Registration_Title_UnableToSignIn, Localize(L::Login_Message_Resp_BadCredentials));
    return;
  }
  m_panelState = PanelState::WaitingGuid;
  m_username = email;
  m_acceptsMarketing = acceptsMarketing;
  // Marks the result as a sign-in: HandleLoggedIn may then ask for the account check, and
  // OnConsentFinished does not store the login name.
  m_requestedLogIn = true;
  m_waitingResponse = true;
  const ClientSetup* settings = Client::ClientSettings();
  Client().LoginAndLink(Operation::Login, settings ? settings->SessionID : std::string(), email, password,
                        acceptsMarketing);
}

void NewRegistrationPanel::TryRegister(const std::string& email, const std::string& confirmation,
                                       const std::string& password, bool acceptsMarketing) {
  std::optional<std::string> refusal;
  // The first failing check decides the message, so two different addresses with a short password
  // report only the difference. With both legal toggles off, the privacy text is named first; the
  // terms follow once privacy is ticked.
  if (confirmation != email)
    refusal = Localize(L::CreateAccount_Message_EmailDiffer);
  else if (!IsUserEmailValid(email))
    refusal = Localize(L::CreateAccount_Message_UserNameTooShort);
  else if (PasswordTooShort(password))
    refusal = FormatLocalizedText(Localize(L::CreateAccount_Message_PasswordTooShort),
                                  std::to_string(PasswordLengthMinimum));
  else if (!TogglesOn())
    // Registering is acknowledging both documents; the button's own state
    // is not trusted for that.
    refusal = Localize(IsOn(m_privacyToggle) ? L::TOS_Policy_Acknowledgement : L::Privacy_Policy_Acknowledgement);
  if (refusal) {
    ShowMessageBox(L::Registration_Title_UnableToRegister, *refusal);
    return;
  }
  m_acceptsMarketing = acceptsMarketing;
  m_username = email;
  m_waitingResponse = true;
  // Has to be reset, as an earlier sign-in try may have left it set, and the consent step and the
  // stored login name depend on it.
  m_requestedLogIn = false;
  const ClientSetup* settings = Client::ClientSettings();
  Client().RegisterAndLink(Operation::Register, settings ? settings->SessionID : std::string(), email, password,
                           acceptsMarketing);
}

void NewRegistrationPanel::OnFacebookLoginClicked() {
  if (m_waitingResponse) return;
  m_waitingResponse = true;
  // The social account has no e-mail of ours to remember.
  m_requestedLogIn = false;
  m_username.clear();
  // This answer comes through its own callback and not through the polled login client. The
  // captured flag outlives the panel and must be tested before any member is used.
  FacebookInterface::Instance().RegisterAsync(
      [this, alive = m_alive](bool, const LoginClient::LoginCallResult& result) {
        if (*alive) ParseLoginClientResult(result);
      });
}

// Failures open the message box and end the wait. A successful login or link goes on to consent,
// with the wait still set. A success without a branch here, such as Register, is only remembered,
// and the panel keeps waiting for a further result.
void NewRegistrationPanel::ParseLoginClientResult(const LoginClient::LoginCallResult& result) {
  const Operation operation = result.LastOperation;
  if (result.Result != LoginClient::ReturnCode::Success) {
    Operation titled = operation;
    if (operation == Operation::Link) {
      // A failed link is titled after the step before it: Login then Link says the sign-in failed,
      // Register then Link says the registration failed.
      titled = m_previousLoginCallType;
      m_panelState = PanelState::None;
    }
    const L title = titled == Operation::Login ? L::Registration_Title_UnableToSignIn : L::Registration_Title_UnableToRegister;
    const ::ZarizadirEzoder::LanguageManager* texts = Client::HasInstance() ? &Client::Instance().LanguageManager() : nullptr;
    std::string message;
    if (texts) message = result.GetErrorMessage(*texts);
    ShowMessageBox(title, message);
    m_waitingResponse = false;
  } else if (operation == Operation::Login || operation == Operation::Link) {
    HandleLoggedIn();
  } else if (operation == Operation::ResendActivationEmail) {
    ShowMessageBox(L::MainMenu_Email, Localize(L::Registration_Text_Congratulations));
    m_waitingResponse = false;
  }
  // Stays last, because the link case above needs the previous operation; set at the top, it would
  // hold Link itself and the sign-in title would be lost.
  m_previousLoginCallType = operation;
}

void NewRegistrationPanel::HandleLoggedIn() {
  if (!m_legalServiceChecker) m_legalServiceChecker = std::make_unique<TemplateRegistrationConsent>();
  m_legalServiceChecker->Destroy();
  // The account check is for a sign-in in a session with no acceptance recorded, an absent entry
  // counting as 0. A registration, a social login or a sign-in with the entry at 1 takes the
  // updater instead.
  const bool accountCheck =
      m_requestedLogIn && engine::Preferences::shared().get_int(LegalConstants::c_acceptedLegalServicesThisSession, 0) == 0;
  // Hidden before Start, since the template version can call back before Start returns.
  // OnConsentFinished shows the node again, and hiding it afterwards would leave the panel out of
  // sight.
  if (accountCheck) ShowNode(Transform(), false);
  // Set before Start for the same reason: an immediate callback clears it, and setting it later
  // would mark a finished step as running.
  m_consentRunning = true;
  m_legalServiceChecker->Start(accountCheck, m_username, [this](bool consented) { OnConsentFinished(consented); });
}

void NewRegistrationPanel::OnConsentFinished(bool consented) {
  // Cleared before the panel closes, so a Hide that follows does not destroy the consent step from
  // inside its own callback.
  m_consentRunning = false;
  m_waitingResponse = false;
  if (!consented) {
    // Without consent the account is not taken on: the guest account stays
    // and the realm server is not told.
    ShowNode(Transform(), true);
    ShowMessageBox(L::Registration_Title_UnableToSignIn, Localize(L::Registration_Text_UnableToSignIn1));
    return;
  }
  ClientProfile::ClearTrialData();
  // The name is stored for an e-mail registration alone: a sign-in has m_requestedLogIn set, and a
  // social login has emptied m_username.
  if (!m_requestedLogIn && !m_username.empty()) ClientProfile::SetLoginData(m_username, "", false);
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
    state->IssueAccountRegisteredOrder(ClientComponent::MorbekID);
  ShowNode(Transform(), true);
  // Only this panel closes, not another one opened meanwhile.
  if (IsVisible() || IsBeingShown()) HideCurrentPanel();
}

// ---- the success notice ---------------------------------------------------------------------

RegistrationSuccessfulPanel::RegistrationSuccessfulPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::RegistrationSuccessfulPanel) {
  // Has fixed texts and a close button and reads no result, so whoever opens this panel must
  // already know that the registration succeeded.
  SetTitle(L::Registration_Title_RegistrationComplete);
  InitialiseLabel("MessageLabel", L::Registration_Text_Congratulations);
  InitialiseButton("CloseButton", [this](engine::SceneObject&) { HideCurrentPanel(); }, nullptr, L::Button_Label_Close);
}

}  // namespace ZarizadirEzoder
