#pragma once
// The panel the login scene shows when an account that was registered but
// not activated yet tries to log in: it asks the player to follow the link
// in the activation mail, shows the address and offers to send the mail
// again and to go back. Its widgets are found by name under its node
// ("TitleLabel", "MessageLabel", "EmailLabel", "ResendButton" with
// "ResendLabel", "Back").
#include <string>

#include "engine/core/object.h"

namespace engine::ui {
class Label;
}

namespace ZarizadirEzoder {

class Login;

class VerifyEmailPanel {
 public:
  // Puts the fixed texts on the labels and makes the resend button active;
  // a missing node leaves a panel that shows nothing.
  VerifyEmailPanel(engine::Transform* node, const std::string& title, const std::string& description,
                   const std::string& action);

  // Keeps the login scene and the address the resend uses.
  void Setup(Login& login, const std::string& email);
  void OnResendEmailButtonClicked();
  // The login scene's answer to a successful resend.
  void OnEmailResendResponse() { m_waitingEmailResend = false; }
  void OnBackButtonClicked();
  // Enables the two buttons while no resend is under way and no message box shows.
  void PanelFrameStepUpdate(bool messageBoxVisible);
  void SetShown(bool shown);

  bool IsShown() const;
  bool IsWaitingEmailResend() const { return m_waitingEmailResend; }
  const std::string& OriginalEmail() const { return m_originalEmail; }

 private:
  engine::Handle<engine::SceneObject> m_node;
  engine::Handle<Login> m_login;
  engine::Handle<engine::ui::Label> m_emailLabel;
  std::string m_originalEmail;
  bool m_waitingEmailResend = false;
};

}  // namespace ZarizadirEzoder
