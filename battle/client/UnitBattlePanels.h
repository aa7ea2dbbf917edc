#pragma once
// Four small battle panels about what the player has picked:
// - UnitActionsBattlePanel: the orders the selected friendly unit can be
//   given (change slot, start and stop ranged attack, taunt, active skill),
//   each enabled by the unit's state and showing its cooldown; a click
//   starts the matching interaction, a click on a disabled order tells why.
// - UnitInfoBattlePanel: the selected unit or artillery piece (name,
//   portrait, rank, soldiers left, its running power, the army's colour);
//   its power icon can be clicked.
// - ZoomBattlePanel: the zoom-out button.
// - PowerInfoBattlePanel: the power last chosen in the buttons panel.
//
// For the orders code: the unit actions panel raises OnStartInteraction with
// the interaction a click asks for (the selected button stays flashing until
// Deselect or another click); it shows its refusal texts itself through the
// controller's message bar.
#include <cstdint>

#include "battle/client/BattlePanel.h"
#include "engine/core/event.h"
#include "text/LocalizedStringID.h"

namespace VozazaradAderaz {
class Power;
}

namespace ZarizadirEzoder {

class ClientBattle;
class IArmyView;
class ITroopView;
class IUnitView;
class UIGridExtended;

class UnitActionBattleButton : public BattleButton {
 public:
  bool IsRecharging() const { return m_rechargeProgress < 1; }
  float RechargeProgress() const { return m_rechargeProgress; }
  // Below 1 the overlay shows the part of the cooldown still to run; the
  // end of a cooldown flashes an enabled button once.
  void RechargeProgress(float value);
  // The progress alone, without overlay or flash.
  void SetRechargeProgressWithoutEffects(float newUnitRechargeProgress) { m_rechargeProgress = newUnitRechargeProgress; }
  engine::SceneObject* RechargeOverlay() const { return m_rechargeOverlay.get(); }

  void on_create() override;
  void on_update() override;

  template <class V>
  void visit(V& v) {
    BattleButton::visit(v);
  }

 private:
  void FindOverlay();

  engine::Handle<engine::SceneObject> m_rechargeOverlay;
  engine::Handle<engine::ui::Sprite> m_rechargeOverlaySprite;
  float m_rechargeProgress = 1;
};

class UnitActionsBattlePanel : public BattlePanel {
 public:
  // What a click on an order asks the battle phase to start.
  enum class Interaction : int32_t { SelectingSwapSlot, SelectingRangeEnemy, StopRangeAttack, SelectingTauntEnemy,
                                     StartActiveSkill };

  UnitActionsBattlePanel(engine::SceneObject& panelObject, ClientBattle& clientBattle);

  engine::Event<Interaction> OnStartInteraction;

  // Every frame: the selected friendly troop, or null.
  void FramestepUpdate(ITroopView* troop);
  // No button selected (the battle phase starts another interaction).
  void Deselect() { SelectButton(nullptr); }
  engine::ui::Button* SelectedButton() const { return m_selectedButton; }

  // The click handlers of the five orders.
  void OnChangeSlotClicked(engine::SceneObject& button);
  void OnStartRangeClicked(engine::SceneObject& button);
  void OnStopRangeClicked(engine::SceneObject& button);
  void OnTauntClicked(engine::SceneObject& button);
  void OnActiveSkillClicked(engine::SceneObject& button);
  void OnDisabledClicked(LocalizedStringID message);

  // The message of a click on each disabled order.
  LocalizedStringID ChangeSlotDisabledError() const { return m_changeSlotDisabledError; }
  LocalizedStringID TauntDisabledError() const { return m_tauntDisabledError; }
  LocalizedStringID StartRangeDisabledError() const { return m_startRangeDisabledError; }
  LocalizedStringID StopRangeDisabledError() const { return m_stopRangeDisabledError; }
  LocalizedStringID ActiveSkillDisabledError() const { return m_activeSkillDisabledError; }

 private:
  void UpdateButton(engine::ui::Button* button, bool active, bool enabled, float rechargeProgress, bool justShown);
  static bool IsButtonRecharging(engine::SceneObject& buttonObject);
  void SelectButton(engine::ui::Button* button);
  void Clicked(engine::SceneObject& buttonObject, Interaction interaction, bool keepSelected, bool evenWhileRecharging);

  ClientBattle& m_clientBattle;
  UIGridExtended* m_buttonGrid = nullptr;
  engine::ui::Button* m_changeSlotButton = nullptr;
  engine::ui::Button* m_startRangeButton = nullptr;
  engine::ui::Button* m_stopRangeButton = nullptr;
  engine::ui::Button* m_tauntButton = nullptr;
  engine::ui::Button* m_activeSkillButton = nullptr;
  engine::ui::Sprite* m_activeSkillIcon = nullptr;
  LocalizedStringID m_changeSlotDisabledError = LocalizedStringID::None;
  LocalizedStringID m_tauntDisabledError = LocalizedStringID::None;
  LocalizedStringID m_activeSkillDisabledError = LocalizedStringID::None;
  LocalizedStringID m_startRangeDisabledError = LocalizedStringID::None;
  LocalizedStringID m_stopRangeDisabledError = LocalizedStringID::None;
  engine::ui::Button* m_selectedButton = nullptr;
  bool m_showActiveSkillButton = false;
  ITroopView* m_troopLast = nullptr;
};

class UnitInfoBattlePanel : public BattlePanel {
 public:
  explicit UnitInfoBattlePanel(engine::SceneObject& panelObject);
  // A click on the power icon: the unit shown (null for an artillery piece).
  engine::Event<IUnitView*> OnPowerIconClicked;
  void FrameStepUpdate(ITroopView* troop);
  ITroopView* Troop() const { return m_troop; }

 private:
  void OnPowerClicked();

  engine::ui::Sprite* m_iconSprite = nullptr;
  engine::ui::Label* m_nameLabel = nullptr;
  engine::ui::Sprite* m_rankSprite = nullptr;
  engine::ui::Label* m_countLabel = nullptr;
  engine::ui::Sprite* m_powerSprite = nullptr;
  engine::ui::Sprite* m_powerBackgroundSprite = nullptr;
  engine::ui::Sprite* m_colourSprite = nullptr;
  ITroopView* m_troop = nullptr;
};

class ZoomBattlePanel : public BattlePanel {
 public:
  ZoomBattlePanel(engine::SceneObject& panelObject, UIButtonClick::Clicked zoomButtonClickedCallback);
  BattleButton* ZoomButton() const { return m_zoomButton.get(); }

 private:
  engine::Handle<BattleButton> m_zoomButton;
};

class PowerInfoBattlePanel : public BattlePanel {
 public:
  explicit PowerInfoBattlePanel(engine::SceneObject& panelObject);
  // The power last chosen and its army; hidden without a power.
  void FrameStepUpdate(const VozazaradAderaz::Power* power, IArmyView* army);

 private:
  engine::ui::Sprite* m_iconSprite = nullptr;
  engine::ui::Sprite* m_iconBackgroundSprite = nullptr;
  engine::ui::Sprite* m_rankSprite = nullptr;
  engine::ui::Label* m_nameLabel = nullptr;
  engine::ui::Sprite* m_colourSprite = nullptr;
};

// The uniform scale of a battle panel sized for a 1080-unit-high interface:
// the interface root's minimum height over 1080 (1 without a root).
float BattlePanelHeightScale();

}  // namespace ZarizadirEzoder
