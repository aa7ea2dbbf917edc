#pragma once
// The realm menu bar: the row of buttons that stays on the realm screen —
// battles, setups, records, finances and options, or, in an outpost realm,
// back-to-realm and options — with the battle-experience multiplier icons
// and the node the cross-promotion button sits under. Each button opens
// another panel through the panel manager; the bar keeps no game state. It
// pulses a button while what that button opens holds something new (and
// that is not on screen), except while the tutorial runs, which leaves every
// highlight to the tutorial.
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "text/ClientNotices.h"
#include "ui/framework/GamePanel.h"

namespace engine::ui {
class Button;
class Sprite;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GamePanelManager;

// A button's node name and a position in the bar. The bar's own layout
// does not read it.
struct RealmMenuButtonPosition {
  std::string Name;
  engine::Vector2 Pos;
  RealmMenuButtonPosition() = default;
  RealmMenuButtonPosition(std::string name, float x, float y) : Name(std::move(name)), Pos{x, y} {}
  template <class V>
  void visit(V& v) {
    v("Name", Name);
    v("Pos", Pos);
  }
};

class RealmMenuPanel : public GamePanel {
 public:
  explicit RealmMenuPanel(GamePanelManager& manager);

  void PanelFrameStepUpdate(float deltaTime) override;

  // ---- click handlers
  void OnBattlesButtonClicked(engine::SceneObject& button);
  void OnBackToRealmButtonClicked(engine::SceneObject& button);
  void OnSetupsButtonClicked(engine::SceneObject& button);
  void OnRecordsButtonClicked(engine::SceneObject& button);
  void OnFinancesButtonClicked(engine::SceneObject& button);
  void OnOptionsButtonClicked(engine::SceneObject& button);
  // Escape on the realm with nothing else to close: the game menu.
  void OnEscape();

  // The notice a button whose panel this version lacks shows, in the
  // player's language: the part's name and that it is not there yet.
  static std::string NotBuiltYetText(ClientNotice part);

  // ---- the bar's widgets (none when the layout lacks them)
  engine::ui::Button* BattlesButton() const { return m_battlesButton.get(); }
  engine::ui::Button* BackToRealmButton() const { return m_backToRealmButton.get(); }
  engine::ui::Button* SetupsButton() const { return m_setupsButton.get(); }
  engine::ui::Button* RecordsButton() const { return m_recordsButton.get(); }
  engine::ui::Button* FinancesButton() const { return m_financesButton.get(); }
  engine::ui::Sprite* BattleXPx3Icon() const { return m_battleXPx3Icon.get(); }
  engine::ui::Sprite* BattleXPx2Icon() const { return m_battleXPx2Icon.get(); }

 private:
  bool Outpost() const;
  // Switches the button's highlight off, outside the tutorial, when it has one.
  void ClearHighlight(engine::ui::Button* button);
  void SetHighlight(engine::ui::Button* button, bool on);
  // A button whose panel this interface does not have yet: a notice on
  // screen says so, with an OK button, and the log names the panel.
  void NotBuiltYet(const char* button, const char* panel, ClientNotice part);

  GamePanelManager& m_manager;
  engine::Handle<engine::ui::Button> m_battlesButton;
  engine::Handle<engine::ui::Button> m_backToRealmButton;
  engine::Handle<engine::ui::Button> m_setupsButton;
  engine::Handle<engine::ui::Button> m_recordsButton;
  engine::Handle<engine::ui::Button> m_financesButton;
  engine::Handle<engine::ui::Sprite> m_battleXPx3Icon;
  engine::Handle<engine::ui::Sprite> m_battleXPx2Icon;
};

}  // namespace ZarizadirEzoder
