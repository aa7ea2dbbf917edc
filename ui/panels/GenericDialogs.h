#pragma once
// The dialogs any part of the realm opens: the warning (a text with an
// accept and/or a cancel button, which the player must answer before any
// other normal panel opens) and the simple confirmation (a title, a message
// and confirm/cancel buttons for the handlers given). Both close themselves
// before they call the caller's handler, so a handler may open the next
// panel at once.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "text/LocalizedStringID.h"
#include "ui/framework/GamePanel.h"
#include "ui/framework/GamePanelInitialiser.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class WarningPanel : public GamePanel {
 public:
  explicit WarningPanel(::ZarizadirEzoder::PanelManager& manager);
  bool UserMustClose() const override { return true; }

  // With a message id, the text is followed by an empty line and the
  // message's text. The accept button shows only with an accept handler;
  // the cancel button with a cancel handler or when there is no accept one;
  // a button shown alone stands in the middle.
  void Setup(const std::string& text, Clicked onAccept, Clicked onCancel, LocalizedStringID message);
  void Setup(LocalizedStringID text, Clicked onAccept, Clicked onCancel, LocalizedStringID message);

  void OnAcceptClicked(engine::SceneObject& button);
  void OnCancelClicked(engine::SceneObject& button);

 private:
  Clicked m_onAccept;
  Clicked m_onCancel;
  engine::Handle<engine::ui::Label> m_textLabel;
  engine::Handle<engine::ui::Button> m_acceptButton;
  engine::Handle<engine::ui::Button> m_cancelButton;
  // The buttons' places side by side; a button shown alone stands centred.
  float m_acceptX = 0, m_cancelX = 0;
};

class WarningPanelInitialiser : public GamePanelInitialiser {
 public:
  using Clicked = GamePanel::Clicked;
  WarningPanelInitialiser(const std::string& text, Clicked onAccept, Clicked onCancel, LocalizedStringID message);
  WarningPanelInitialiser(LocalizedStringID text, Clicked onAccept, Clicked onCancel, LocalizedStringID message);
  // A ready text that is empty falls back to the text id.
  bool Initialise(GamePanel& panel) override;

 private:
  LocalizedStringID m_message;
  LocalizedStringID m_text = LocalizedStringID::None;
  std::optional<std::string> m_translatedText;
  Clicked m_onAccept;
  Clicked m_onCancel;
};

class SimpleConfirmationPanelInitialiser;

class SimpleConfirmationPanel : public GamePanel {
 public:
  explicit SimpleConfirmationPanel(::ZarizadirEzoder::PanelManager& manager);
  void Setup(SimpleConfirmationPanelInitialiser& initialiser);
  void OnConfirmClicked(engine::SceneObject& button);
  void OnCancelClicked(engine::SceneObject& button);

 private:
  SimpleConfirmationPanelInitialiser* m_initialiser = nullptr;
};

class SimpleConfirmationPanelInitialiser : public GamePanelInitialiser {
 public:
  using ConfirmDelegate = std::function<void()>;
  using CancelDelegate = std::function<void()>;
  SimpleConfirmationPanelInitialiser(std::string title, std::string message, ConfirmDelegate onConfirmed,
                                     CancelDelegate onCancelled)
      : Title(std::move(title)),
        Message(std::move(message)),
        OnConfirmed(std::move(onConfirmed)),
        OnCancelled(std::move(onCancelled)) {}
  bool Initialise(GamePanel& panel) override;

  std::string Title;
  std::string Message;
  ConfirmDelegate OnConfirmed;
  CancelDelegate OnCancelled;
};

}  // namespace ZarizadirEzoder
