#pragma once
// Small dialogs of the realm: the invitation to rate the game (from the
// game menu, or when its content unlocks), the message of the day, the
// advisor's offer to lower the graphics quality, and the bare splash-screen
// panel.
#include <string>

#include "engine/core/object.h"
#include "realm/client/IRealmPanelManager.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Label;
}  // namespace engine::ui

namespace ZarizadirEzoder {

// The store page the rate button opens on this platform, from the client
// settings; empty without settings (or without an Android identifier).
struct RateUsLinks {
  static std::string ForThisPlatform();
};

class RateUsPanel : public GamePanel, public IInitialisedPanel {
 public:
  static constexpr const char* BackSprite = "RE_menu_button_back";
  static constexpr const char* CancelSprite = "RE_panel_cancel_button";
  explicit RateUsPanel(::ZarizadirEzoder::PanelManager& manager);
  // Opened from the game menu, its cancel button leads back to the menu.
  void Setup(bool fromOptionsPanel);
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void OnRateClicked(engine::SceneObject* button);
  void OnCancelClicked(engine::SceneObject* button);

 private:
  bool m_openedFromGameOptions = false;
};

class MotdPanel : public GamePanel, public IInitialisedPanel {
 public:
  explicit MotdPanel(::ZarizadirEzoder::PanelManager& manager);
  bool UserMustClose() const override { return true; }
  void Setup(const std::string& text, IRealmPanelManager::ButtonHandler onAccept);
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void OnAcceptClicked(engine::SceneObject& button);

 private:
  engine::Handle<engine::ui::Label> m_textLabel;
  IRealmPanelManager::ButtonHandler m_onAccept;
};

// The advisor's offer to lower the graphics quality on a slow device. Exit
// declines the advice; Confirm accepts it and the panel stays up until the
// reload that the advice starts.
class ConfirmLowerQualityPanel : public GamePanel {
 public:
  explicit ConfirmLowerQualityPanel(::ZarizadirEzoder::PanelManager& manager);
  void OnExitClicked(engine::SceneObject* button);
  void OnConfirmClicked(engine::SceneObject* button);
};

// A panel of its own type with no widgets or behaviour of its own.
class SplashScreenPanel : public GamePanel {
 public:
  explicit SplashScreenPanel(::ZarizadirEzoder::PanelManager& manager)
      : GamePanel(manager, GamePanelType::SplashScreenPanel) {}
};

}  // namespace ZarizadirEzoder
