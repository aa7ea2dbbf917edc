#pragma once
// Two small dialogs of the realm: the invitation to rate the game (from
// the game menu, or when its content unlocks) and the message of the day.
#include <string>

#include "engine/core/object.h"
#include "realm/client/IRealmPanelManager.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Label;
}  // namespace engine::ui

namespace ZarizadirEzoder {

// The store pages the rate button opens, per platform.
struct RateUsLinks {
  static constexpr const char* AppStore = "https://hexmarch.example/store/ios";
  static constexpr const char* AndroidApplicationId = "example.hexmarch";
  static constexpr const char* DesktopStore = "https://hexmarch.example/store/desktop";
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

}  // namespace ZarizadirEzoder
