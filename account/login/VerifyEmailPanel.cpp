/*
 * Binds an existing node tree to the resend and back actions of the login scene. The constructor
 * fills the labels and hooks the clicks, and Setup must then supply the login scene and the
 * address before a click has an effect. A resend click raises the waiting flag, the login scene's
 * response lowers it, and PanelFrameStepUpdate turns that flag into the state of the buttons.
 * Scene objects are held through handles and looked up again at each use, so a handle that
 * resolves to null makes the call do nothing.
 */
#include "account/login/VerifyEmailPanel.h"

#include "account/login/Login.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "shell/NodeSearch.h"
#include "shell/UIButtonClick.h"

namespace ZarizadirEzoder {

namespace {

void SetText(engine::Transform* node, const std::string& text) {
  if (!node) return;
  if (auto* label = node->scene_object()->get_component<engine::ui::Label>()) label->set_localised_text(text);
}

// Adds the click component where the node lacks one, so the result is null just when the node is.
// That is why the constructor dereferences it for the found resend button but tests it for "Back".
UIButtonClick* ButtonOf(engine::Transform* node) {
  if (!node) return nullptr;
  auto* button = node->scene_object()->get_component<UIButtonClick>();
  return button ? button : &node->scene_object()->add_component<UIButtonClick>();
}

void SetButtonEnabled(engine::Transform* node, bool enabled) {
  if (!node) return;
  if (auto* button = node->scene_object()->get_component<engine::ui::Button>()) button->set_is_enabled(enabled);
}

}  // namespace

VerifyEmailPanel::VerifyEmailPanel(engine::Transform* node, const std::string& title, const std::string& description,
                                   const std::string& action) {
  if (!node) return;
  m_node = engine::Handle<engine::SceneObject>(node->scene_object());
  SetText(FindBelow(node, "TitleLabel"), title);
  SetText(FindBelow(node, "MessageLabel"), description);
  SetText(FindBelow(node, "ResendLabel"), action);
  if (engine::Transform* email = FindBelow(node, "EmailLabel"))
    if (auto* label = email->scene_object()->get_component<engine::ui::Label>())
      m_emailLabel = engine::Handle<engine::ui::Label>(label);
  if (engine::Transform* resend = FindBelow(node, "ResendButton")) {
    resend->scene_object()->set_active(true);
    // The callback keeps a bare this, so the panel must stay at its address while the button can
    // be clicked.
    ButtonOf(resend)->OnClicked = [this](engine::SceneObject&) { OnResendEmailButtonClicked(); };
  }
  if (UIButtonClick* back = ButtonOf(FindBelow(node, "Back")))
    back->OnClicked = [this](engine::SceneObject&) { OnBackButtonClicked(); };
}

void VerifyEmailPanel::Setup(Login& login, const std::string& email) {
  m_login = engine::Handle<Login>(&login);
  // The address is shown as the player typed it, never as markup.
  if (engine::ui::Label* label = m_emailLabel.get()) label->set_text(email);
  m_originalEmail = email;
  // A panel set up again for another address must not inherit the wait of an earlier resend, which
  // would keep both buttons disabled.
  m_waitingEmailResend = false;
}

void VerifyEmailPanel::OnResendEmailButtonClicked() {
  Login* login = m_login.get();
  if (!login) return;
  login->ResendEmailVerification(m_originalEmail, [this] { OnEmailResendResponse(); });
  m_waitingEmailResend = true;
}

void VerifyEmailPanel::OnBackButtonClicked() {
  if (Login* login = m_login.get()) login->HideCurrentPanel(true);
}

void VerifyEmailPanel::PanelFrameStepUpdate(bool messageBoxVisible) {
  engine::SceneObject* node = m_node.get();
  if (!node) return;
  // Worked out afresh at each call: after a resend click both buttons go off even with no message
  // box, and they come back on the first call after OnEmailResendResponse.
  const bool enabled = !m_waitingEmailResend && !messageBoxVisible;
  SetButtonEnabled(FindBelow(&node->transform(), "ResendButton"), enabled);
  SetButtonEnabled(FindBelow(&node->transform(), "Back"), enabled);
}

void VerifyEmailPanel::SetShown(bool shown) {
  if (engine::SceneObject* node = m_node.get()) node->set_active(shown);
}

bool VerifyEmailPanel::IsShown() const {
  const engine::SceneObject* node = m_node.get();
  return node && node->self_active();
}

}  // namespace ZarizadirEzoder
