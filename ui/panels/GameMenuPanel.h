#pragma once
// The small panel of system actions: options, help, rating the game,
// registering a guest account, logging out and quitting, with links to the
// game's pages on three social networks. The realm's manager and the login
// scene's both use it; outside the realm there is no register, log-out or
// rate button. While the realm tutorial runs only log-out and exit remain
// (and rate-us once that content is unlocked).
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"

namespace engine::ui {
class Button;
class Sprite;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class UIGridExtended;

// The web addresses the menu's link buttons open.
struct GameMenuLinks {
  static constexpr const char* Help = "https://hexmarch.example/support";
  static constexpr const char* SocialA = "https://hexmarch.example/community/a";
  static constexpr const char* SocialB = "https://hexmarch.example/community/b";
  static constexpr const char* SocialC = "https://hexmarch.example/community/c";
};

class GameMenuPanel : public GamePanel, public IInitialisedPanel {
 public:
  explicit GameMenuPanel(::ZarizadirEzoder::PanelManager& manager);

  // Lays the menu out for one showing: which buttons show, and the
  // background's height for the buttons shown.
  void Setup(bool showRegisterButton, bool showLogoutButton);
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void PanelFrameStepUpdate(float deltaTime) override;

  void OnOptionsClicked(engine::SceneObject& button);
  void OnRateClicked(engine::SceneObject& button);
  void OnRegisterClicked(engine::SceneObject& button);
  void OnExitClicked(engine::SceneObject& button);
  void OnLogOutClicked(engine::SceneObject& button);
  void OnExitGameClicked(engine::SceneObject& button);

  // The background's height for n shown buttons of the grid's cell height
  // and vertical scale, each product cut to whole units.
  static int BackgroundHeight(float cellHeight, int shownButtons, float gridScale);

 private:
  static void SetShown(engine::ui::Button* button, bool shown);
  static void SetShown(engine::Transform* node, bool shown);
  void HideWithoutFade();

  engine::Handle<engine::ui::Button> m_registerButton;
  engine::Handle<engine::ui::Button> m_logoutButton;
  engine::Handle<engine::Transform> m_rateUsButton;
  engine::Handle<engine::ui::Button> m_exitButton;
  engine::Handle<UIGridExtended> m_grid;
  std::vector<engine::Handle<engine::Transform>> m_nonTutorialButtons;
};

}  // namespace ZarizadirEzoder
