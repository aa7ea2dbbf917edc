#pragma once
// The lord's name, chosen by a new player right after the first portrait:
// the portrait just chosen, an entry for the name, "Back" and "Confirm". A
// name goes to the realm server, which answers with its verdict in the
// avatar settings; a refused name gives a message, an accepted one sends the
// portrait, closes the panel and lets the tutorial go on.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Button;
class InputField;
class Label;
class TextureWidget;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GamePanelManager;

class NameSetupPanel : public GamePanel, public IInitialisedPanel {
 public:
  static constexpr int32_t MinNameLength = 3;
  static constexpr int32_t MaxNameLength = 20;

  explicit NameSetupPanel(GamePanelManager& manager);
  ~NameSetupPanel() override;

  // Length in characters (not bytes) from 3 to 20.
  static bool IsValidName(std::string_view text);

  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup() { CreateRenderTexture(); }
  void CreateRenderTexture();
  void DestroyRenderTexture() override;
  void PanelFrameStepUpdate(float deltaTime) override;

  void OnConfirmClicked();
  void OnConfirmClickedDisabled();
  void OnBackClicked();
  // The entry's submit: the focus leaves the entry, then as Confirm.
  void OnNameEntered();

  bool NameSubmitted() const { return m_nameSubmitted; }
  engine::ui::InputField* Input() const;

 private:
  std::string EnteredText() const;

  GamePanelManager& m_manager;
  bool m_nameSubmitted = false;
  engine::Handle<engine::ui::InputField> m_input;
  engine::Handle<engine::ui::Label> m_inputLabel;
  engine::Handle<engine::ui::Button> m_backButton;
  engine::Handle<engine::ui::Button> m_confirmButton;
  engine::Handle<engine::ui::Label> m_backgroundMessage;
  engine::Handle<engine::ui::TextureWidget> m_compositeImage;
  std::shared_ptr<IRenderTexture> m_renderTexture;
};

}  // namespace ZarizadirEzoder
