#pragma once
// The in-realm account panel, through which a guest signs in to an existing
// account or registers a new one and links the realm to it, and the
// registration-success notice.
//
// NewRegistrationPanel shows one of three pages: the opening page (the
// reward, the ways in, the consent toggles), the sign-in page and the
// register page. A request goes out through the panel's own login client
// (or the social-network login); on success the consent step runs, then
// the guest account is forgotten, the realm server is told with the order
// AccountRegistered, and the panel closes. The controls are refused while a
// request or the consent step runs, or while the message box is up.
//
// The submit buttons check everything again when clicked, enabled or not:
// the register button also refuses while the privacy and terms toggles are
// not both on, and a sign-in whose consent failed is not completed (the
// realm stays a guest's, the player is told and may try again).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "account/login/LoginClient.h"
#include "engine/core/object.h"
#include "ui/framework/GamePanel.h"

namespace engine::ui {
class Button;
class InputField;
class Toggle;
}  // namespace engine::ui

namespace ZarizadirEzoder {

// The legal-consent step after a successful link.
class IRegistrationConsent {
 public:
  virtual ~IRegistrationConsent() = default;
  // signIn: the account's own consent check (the consent window when
  // needed); else the automatic update. done(consented) is called once.
  virtual void Start(bool signIn, const std::string& userId, std::function<void(bool consented)> done) = 0;
  // Removes the running component, if any; done is not called afterwards.
  virtual void Destroy() = 0;
};

class NewRegistrationPanel : public GamePanel {
 public:
  enum class PageType { Opening = 0, Login = 1, Register = 2, Count = 3 };
  enum class PanelState { None = 0, Registered = 1, WaitingGuid = 2, SignedIn = 3 };
  static constexpr int32_t PasswordLengthMinimum = 8;
  static constexpr LocalizedStringID PageTitles[3] = {LocalizedStringID::Registration_Title_Registration,
                                                      LocalizedStringID::Registration_Header_SignIn,
                                                      LocalizedStringID::Registration_Header_RegisterNewAccount};

  // A page over a section node with an e-mail and a password input.
  class RegisterationPanelPage {
   public:
    RegisterationPanelPage(engine::Transform* section, NewRegistrationPanel& panel);
    virtual ~RegisterationPanelPage() = default;
    engine::Transform* SectionTransform() const { return m_section.get(); }
    NewRegistrationPanel& RegistrationPanel() const { return m_panel; }
    // The inputs' values with every "|" removed.
    std::string Email() const;
    std::string Password() const;
    virtual bool AllFieldsValid() const = 0;
    virtual void SubmitEnabled(bool enabled) = 0;
    // Every button under the section, and every box collider under it.
    void Enabled(bool enabled);

   protected:
    static std::string Read(const engine::Handle<engine::ui::InputField>& field);
    engine::Handle<engine::Transform> m_section;
    NewRegistrationPanel& m_panel;
    engine::Handle<engine::ui::InputField> m_emailField, m_passwordField;
  };

  class LoginPage : public RegisterationPanelPage {
   public:
    LoginPage(engine::Transform* section, NewRegistrationPanel& panel);
    bool AllFieldsValid() const override;
    void SubmitEnabled(bool enabled) override;
  };

  class NewRegisterationPage : public RegisterationPanelPage {
   public:
    NewRegisterationPage(engine::Transform* section, NewRegistrationPanel& panel);
    std::string ConfirmedEmail() const;
    bool AllFieldsValid() const override;
    void SubmitEnabled(bool enabled) override;

   private:
    engine::Handle<engine::ui::InputField> m_confirmEmailField;
    NewRegistrationPanel& m_parentPanel;
  };

  explicit NewRegistrationPanel(::ZarizadirEzoder::PanelManager& manager);
  ~NewRegistrationPanel() override;

  void Show(bool fade) override;
  void Hide(bool fade) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  // The whole address must have the form of an e-mail address (letters in
  // any case).
  static bool IsUserEmailValid(std::string_view email, std::string_view confirmation = {});
  static bool PasswordTooShort(std::string_view password);

  void ShowPage(PageType page);
  void TrySignIn(const std::string& email, const std::string& password, bool acceptsMarketing);
  void TryRegister(const std::string& email, const std::string& confirmation, const std::string& password,
                   bool acceptsMarketing);
  void ParseLoginClientResult(const LoginClient::LoginCallResult& result);
  void OnFacebookLoginClicked();
  void OnCancelOrBackClicked();

  // Replace the login client and the consent step (tests; the defaults are
  // the account services' client and the consent components' templates).
  void SetLoginClient(std::shared_ptr<LoginClient> client) { m_loginClient = std::move(client); }
  void SetConsent(std::unique_ptr<IRegistrationConsent> consent);

  PageType CurrentPage() const { return m_currentPage; }
  PanelState State() const { return m_panelState; }
  bool WaitingResponse() const { return m_waitingResponse; }
  bool IsMessageBoxShown() const;
  // The registration reward: the tuning record's second gold award.
  int32_t RegistrationReward() const;

 private:
  void UpdateButtonStates();
  void ShowMessageBox(LocalizedStringID title, const std::string& message);
  void HideMessageBox();
  void HandleLoggedIn();
  void OnConsentFinished(bool consented);
  void OnSignInClicked();
  void OnRegisterClicked();
  void OnLegalTextClicked(TermsOfServiceSelectionType type);
  LoginClient& Client();
  bool TogglesOn() const;

  std::shared_ptr<LoginClient> m_loginClient;
  engine::Handle<engine::Transform> m_pages[3];
  std::unique_ptr<LoginPage> m_loginPage;
  std::unique_ptr<NewRegisterationPage> m_newRegistrationPage;
  PageType m_currentPage = PageType::Opening;
  engine::Handle<engine::Transform> m_messageBox;
  engine::Handle<engine::ui::Toggle> m_marketingToggle, m_privacyToggle, m_tosToggle;
  bool m_acceptsMarketing = false;
  engine::Handle<engine::ui::Button> m_loginButton, m_registerButton, m_registerPageButton, m_signInButton,
      m_cancelOrBackButton, m_closeButton, m_facebookButton;
  bool m_waitingResponse = false;
  bool m_requestedLogIn = false;
  std::string m_username;
  LoginClient::OperationType m_previousLoginCallType = LoginClient::OperationType::GetRealmServerAddress;
  PanelState m_panelState = PanelState::None;
  std::unique_ptr<IRegistrationConsent> m_legalServiceChecker;
  bool m_consentRunning = false;
  // Cleared when the panel goes, for the social-network login's late answer.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// A plain notice of a finished registration; its close button hides it.
class RegistrationSuccessfulPanel : public GamePanel {
 public:
  explicit RegistrationSuccessfulPanel(::ZarizadirEzoder::PanelManager& manager);
};

}  // namespace ZarizadirEzoder
