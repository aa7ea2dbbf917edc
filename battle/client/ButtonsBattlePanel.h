#pragma once
// The battle's row of buttons for the local army's powers and artillery
// pieces. One template button of the scene is copied once per power and per
// piece and the copies laid out in a row, 150 units apart: the powers from
// the left, the artillery pieces after them, the last piece on the
// template's place. The panel keeps which button is selected (armed for
// targeting), shows each button's recharge, and reports every click to its
// listeners, who turn a selected button into targeting.
//
// For the orders code: subscribe to OnButtonClicked; the clicked button's
// Selected() tells whether it is now armed, SelectedButton() is the armed
// button of the panel (or null), PowerType() / Artillery() what it fires.
#include <cstdint>
#include <vector>

#include "battle/client/BattlePanel.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "tuning/PowerType.h"

namespace ZarizadirEzoder {

class IArmyView;
class IArtilleryView;

class ButtonsBattlePanelButton : public BattleButton {
 public:
  bool Selected() const { return m_selected; }
  IArmyView* Army() const { return m_army; }
  void Army(IArmyView* army) { m_army = army; }
  bool IsEnabled() const;
  ::PowerType PowerType() const { return m_powerType; }
  // Shows the power's battle sprite and takes its colour; Take Aim gets the
  // tutorial's button id.
  void PowerType(::PowerType powerType);
  IArtilleryView* Artillery() const { return m_artillery; }
  void Artillery(IArtilleryView* artillery);
  float RechargeProgress() const { return m_rechargeProgress; }
  // 0 just used, 1 ready: a recharge that starts unselects the button, one
  // that finishes flashes it once.
  void RechargeProgress(float value);

  void Deselect();
  void Show(bool show);
  // The power of that type of the army, when it has one.
  void SetPower(IArmyView& army, ::PowerType powerType);
  // Finds the overlay, icon and glow and the toolkit button.
  void Setup();

  // A ready, enabled button toggles its selection, then the click runs.
  void Execute() override;
  void on_create() override;
  void on_update() override;
  // The per-frame step with the frame time given (also what on_update runs).
  void FrameStep(float deltaTime);

  template <class V>
  void visit(V& v) {
    BattleButton::visit(v);
  }

 private:
  bool m_selected = false;
  IArmyView* m_army = nullptr;
  engine::Handle<engine::ui::Button> m_button;
  engine::Handle<engine::SceneObject> m_rechargeOverlay;
  engine::Handle<engine::ui::Sprite> m_rechargeOverlaySprite;
  float m_rechargeProgress = 1;
  ::PowerType m_powerType = ::PowerType::None;
  IArtilleryView* m_artillery = nullptr;
  engine::Color m_hoverColour = engine::Color::white();
  engine::Color m_rechargeColour = engine::Color::white();
  engine::Handle<engine::ui::Sprite> m_iconSprite;
  engine::Handle<engine::ui::Sprite> m_glowSprite;
};

class ButtonsBattlePanel : public BattlePanel {
 public:
  // The distance between two buttons of the row.
  static constexpr float ButtonSpacing = 150;

  // army: the local army's view; the template is the descendant "Button".
  ButtonsBattlePanel(engine::SceneObject& panelObject, IArmyView& army);

  // Raised on every click of a button of the panel, enabled or not.
  engine::Event<ButtonsBattlePanelButton&> OnButtonClicked;
  ButtonsBattlePanelButton* SelectedButton() const { return m_selectedButton.get(); }
  // The buttons in creation order (the last piece of artillery first).
  const std::vector<engine::Handle<ButtonsBattlePanelButton>>& Buttons() const { return m_buttons; }

  void SetPowerRechargeProgress(::PowerType powerType, float progress);
  void SetArtilleryRechargeProgress(const IArtilleryView& artillery, float progress);
  void Deselect();
  // Power buttons of that type shown, the others hidden; Count shows them
  // all. Artillery buttons are left as they are.
  void ShowPower(::PowerType powerType);
  // Execute of the buttonIndex-th button from the left.
  void ToggleButton(size_t buttonIndex);

 private:
  void OnClicked(engine::SceneObject& buttonObject);

  engine::Handle<ButtonsBattlePanelButton> m_selectedButton;
  std::vector<engine::Handle<ButtonsBattlePanelButton>> m_buttons;
};

}  // namespace ZarizadirEzoder
