#pragma once
// The consent window of the legal checks: a message box ("contacting the
// server", the retry countdown, a failure with its retry button), and the
// acknowledgement rows, one toggle each, with the accept button, which is
// enabled only while every row's toggle is on. Every reference is set in the
// window's template ("Legal/UILegalServicesCheck").
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "shell/Language.h"
#include "shell/TermsOfServiceSelectionType.h"
#include "text/LocalizedStringID.h"

namespace engine::ui {
class Button;
class Label;
class Sprite;
class Toggle;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class LanguageManager;

#define ZARIZADIR_LEGAL_BUTTON_IDS_VALUES(V, A) V(EULA) V(PrivacyPolicy) V(NUM)
ENGINE_ENUM(ButtonIDS, int32_t, ZARIZADIR_LEGAL_BUTTON_IDS_VALUES)

class UILegalServiceCheck : public engine::Behaviour {
 public:
  struct ButtonData {
    // The row's text; a click opens the document's page.
    engine::Handle<engine::SceneObject> m_button;
    engine::Handle<engine::ui::Toggle> m_toggle;
    ButtonIDS m_type = ButtonIDS::NUM;
    template <class V>
    void visit(V& v) {
      v("m_button", m_button);
      v("m_toggle", m_toggle);
      v("m_type", m_type);
    }
  };
  struct MessageBox {
    engine::Handle<engine::SceneObject> m_root;
    engine::Handle<engine::ui::Label> m_text;
    // Offered after a failed check; its click runs the retry handler.
    engine::Handle<engine::SceneObject> m_retryButton;
    template <class V>
    void visit(V& v) {
      v("m_root", m_root);
      v("m_text", m_text);
      v("m_retryButton", m_retryButton);
    }
  };
  struct BackgroundElements {
    engine::Handle<engine::ui::Sprite> m_backgroundImage;
    engine::Handle<engine::ui::Sprite> m_backgroundTitle;
    template <class V>
    void visit(V& v) {
      v("m_backgroundImage", m_backgroundImage);
      v("m_backgroundTitle", m_backgroundTitle);
    }
  };

  engine::Handle<engine::SceneObject> m_buttonsRoot;
  std::vector<ButtonData> m_buttons;
  engine::Handle<engine::ui::Button> m_acceptButton;
  MessageBox m_messageBox;
  BackgroundElements m_background;
  engine::Handle<engine::ui::Sprite> m_title;
  engine::Handle<engine::Transform> m_scaledPanels;

  ~UILegalServiceCheck() override;

  // Small-screen scaling, the accept button's label, the background shown,
  // the rows hidden; hooks the toggles and the row links.
  void Initialise();
  void ShowButtons(bool show);
  void ShowMessageBox(bool show);
  void ShowMessageBox(bool show, LocalizedStringID id, const std::vector<std::string>& arguments = {});
  // The failure of a check: its message with the retry button, whose click
  // runs retry (once).
  void ShowFailure(std::function<void()> retry);
  void ShowBackground(bool show);
  void SetAcceptButtonUICorrectState();
  // The kinds of document the rows acknowledge whose toggles are on.
  std::vector<TermsOfServiceSelectionType> AcknowledgedDocuments() const;
  std::string GetLocalisedString(ButtonIDS type);
  LanguageManager& GetLanguageManager();
  engine::ui::Button* AcceptButton() const;
  // The accept button's click runs the handler (replacing an earlier one).
  void SetAcceptHandler(std::function<void()> handler);

  void OnPrivacyToggleClicked() { SetAcceptButtonUICorrectState(); }
  void OnEULAToggleClicked() { SetAcceptButtonUICorrectState(); }
  void OnPrivacyPolicyRequested();
  void OnTOSRequested();
  void OnEULARequested();
  // True when the address went to the system's page opener.
  bool OpenURL(const std::string& address);
  // A page the player asked for did not open (no address is known, or the
  // system has no opener): the message box says so, with the address when
  // there is one, and its OK button brings the rows back.
  void ShowLinkNotOpened(const std::string& address);
  static std::string LinkNotOpenedText(Language language, const std::string& address);

  template <class V>
  void visit(V& v) {
    v("m_buttonsRoot", m_buttonsRoot);
    v("m_buttons", m_buttons);
    v("m_acceptButton", m_acceptButton);
    v("m_messageBox", m_messageBox);
    v("m_background", m_background);
    v("m_title", m_title);
    v("m_scaledPanels", m_scaledPanels);
  }

 private:
  void OpenLegalPage(TermsOfServiceSelectionType type);
  std::unique_ptr<LanguageManager> m_languageManager;
  bool m_hooked = false;
};

}  // namespace ZarizadirEzoder
