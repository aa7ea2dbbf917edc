#pragma once
// The battle phase's command input: taps on the drawn battlefield select the
// local army's troops and finish the interaction that the unit-actions
// panel or the buttons panel started (swap slots, ranged target, taunt,
// power target, artillery target); a touch going down on a charging unit
// boosts its charge. Every finished interaction becomes one order of the
// controller (carried out at once in a mission, queued for the battle
// server always). Every frame it marks the valid targets of the running
// interaction, cancels an interaction that has none, and places the ground
// icons: the selected troop, its ranged target, the range marker, the swap
// positions and the short-lived target effect.
//
// The panels it talks to are reached through BattleOrderPanels; without
// them the buttons panel has no selected button and nothing is shown.
#include <array>
#include <cstdint>

#include "battle/setup/BattlefieldViews.h"
#include "battle/sim/ArmyModel.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/render/geometry.h"
#include "tuning/PowerType.h"

namespace ZarizadirEzoder {

class ClientBattle;

enum class ClientBattlePhaseInteractionType : int32_t {
  None = 0,
  SelectingSwapSlot = 1,
  SelectingTauntEnemy = 2,
  SelectingRangeEnemy = 3,
  SelectingPowerTarget = 4,
  StopRangeAttack = 5,
  SelectingArtilleryTarget = 6,
  StartActiveSkill = 7,
};

// What the order input reads of and asks from the battle panels (the
// buttons panel, the unit-actions, unit-info and power-info panels and the
// contextual advisor). Every operation has a neutral default, so a scene
// without a panel still commands its units.
class BattleOrderPanels {
 public:
  virtual ~BattleOrderPanels() = default;
  // The buttons panel's selected button: its power (None for an artillery
  // button or without a selection) and its artillery view.
  virtual PowerType SelectedButtonPower() const { return PowerType::None; }
  virtual IArtilleryView* SelectedButtonArtillery() const { return nullptr; }
  virtual void DeselectButtonsPanel() {}
  virtual void DeselectUnitActionsPanel() {}
  virtual void StopZoomButtonFlashing() {}
  virtual void HideUnitInfoPanel() {}
  virtual bool ContextualAdvisorVisible() const { return false; }
  // The clipped-order advice, while it is still due on this device.
  virtual bool ClippedOrderAdviceDue() const { return false; }
  virtual void ShowClippedOrderAdvice(IUnitView& target) {}
  // The frame steps of the selection panels.
  virtual void UpdateUnitActionsPanel(ITroopView* friendlySelection) {}
  virtual void UpdateUnitInfoPanel(ITroopView* troop) {}
  virtual void UpdatePowerInfoPanel(const VozazaradAderaz::Power* power, IArmyView* army) {}
};

// A click on the buttons panel: the button's power (None for artillery),
// its artillery view, its recharge progress and its state after the click.
struct ButtonsPanelClick {
  PowerType Power = PowerType::None;
  IArtilleryView* Artillery = nullptr;
  float RechargeProgress = 1;
  bool Enabled = true;
  bool Selected = true;
};

class BattleOrderInput {
 public:
  using InteractionType = ClientBattlePhaseInteractionType;
  // Any troop may be tapped.
  static constexpr int32_t AnyTroop = 9999;
  // No tap does anything.
  static constexpr int32_t NoTroop = -1;
  // Seconds a target effect icon shows.
  static constexpr float TargetEffectTime = 1;

  BattleOrderInput(ClientBattle& clientBattle, IBattlefield& view);
  ~BattleOrderInput();
  BattleOrderInput(const BattleOrderInput&) = delete;
  BattleOrderInput& operator=(const BattleOrderInput&) = delete;

  void SetPanels(BattleOrderPanels* panels) { m_panels = panels ? panels : &m_noPanels; }

  // ---- touches
  // A touch went down at the pointer's position.
  void OnFingerDown(engine::Vector2 pointer);
  void OnFingerDownCharge(float x, float y);
  // A single-finger tap ended; fightEnded once the mission has a winner.
  void OnFingerUp(engine::Vector2 position, bool fightEnded);

  // ---- selection and interactions
  void SelectTroop(ITroopView* troop);
  void ClearSelection() { SelectTroop(nullptr); }
  void StartInteraction(InteractionType interaction);
  // Marks the running interaction's valid targets; ends it when there is none.
  void UpdateCurrentInteraction();
  void FinishSelectingSwapSlotInteraction(ITroopView* friendlyTroop, engine::Vector3 hitPosition);
  void FinishSelectingPowerTargetInteraction(PowerType powerType, ITroopView* friendlyTroop, ITroopView* enemyTroop);
  void FinishSelectingArtilleryTargetInteraction(engine::Vector3 hitPosition);
  void OnButtonsPanelButtonClicked(const ButtonsPanelClick& button);
  void OnUnitInfoPanelPowerIconClicked(IUnitView& unit);
  void OnZoomButtonClicked() { m_panels->DeselectButtonsPanel(); }
  void ClearLastButtonPanelButtonClicked();
  static bool PowerNeedsTarget(PowerType powerType) { return powerType != PowerType::Overwhelm; }

  // ---- every frame: icons, markers and the selection panels
  void UpdateSelectionDisplay(float deltaRealtime);
  // The end of the fight: no selection, no highlight, no effect icon.
  void Clear();

  // ---- target icons
  void SetAnimEffectIcon(const engine::AssetRef<engine::Prefab>& moldex, engine::Vector3 position, ITroopView* target);
  void ShowTargetedTroopValidIcon(IUnitView& unit);
  void ShowTargetedPositionInvalidIcon(engine::Vector3 position);
  void ShowSwappingTroopValidIcon(engine::Vector3 position);
  void DestroyAnimEffectIcon();
  void HighlightSelectedUnitSwapPosition(int32_t slotDX, int32_t slotDY);
  void ClearAllHighlights();

  // ---- read
  ITroopView* SelectedTroop() const { return m_selectedTroop; }
  InteractionType CurrentInteraction() const { return m_currentInteraction; }
  IArmyView& LocalArmy() const;
  IArmyView& EnemyArmy() const;
  bool IsFriendly(const ITroopView& troop) const { return &troop.TroopArmy() == &LocalArmy(); }
  const VozazaradAderaz::Power* LastClickedPower() const { return m_lastClickedPower; }
  IArmyView* LastClickedPowerArmy() const { return m_lastClickedPowerArmy; }
  IArtilleryView* LastClickedButtonsPanelTroop() const { return m_lastClickedButtonsPanelTroop; }
  int32_t HighlightSwapPositionIconsActiveCount() const { return m_highlightSwapPositionIconsActiveCount; }
  // The swap position a highlight marks, in the order they were lit.
  const std::array<engine::Vector3, 4>& HighlightSwapPositions() const { return m_highlightSwapPositions; }
  float TargetingIconShowTimeLeft() const { return m_targetingIconShowTimeLeft; }
  // The template the current target effect shows; null without one.
  const engine::AssetRef<engine::Prefab>* AnimEffectIconMoldex() const { return m_animEffectMoldex; }
  engine::Vector3 AnimEffectIconPosition() const { return m_animEffectPosition; }
  ITroopView* TargetedTroop() const { return m_targetedTroop; }
  engine::SceneObject* SelectedTroopIcon() const { return m_selectedTroopIcon.get(); }

  // The tutorial's limit on what may be tapped (AnyTroop, NoTroop or one id).
  int32_t ClickableTroopID = AnyTroop;
  engine::Event<ITroopView*> TroopClickedEvent;

 private:
  // Casts a ray from a screen point; false without a main camera.
  bool ScreenRay(engine::Vector2 screen, engine::Ray& ray) const;
  // The friendly and enemy troops under a tap and the local hit point.
  engine::Vector3 HitTroops(const engine::Ray* ray, ITroopView*& friendly, ITroopView*& enemy) const;
  void EndInteraction();
  engine::SceneObject* CreateIcon(const engine::AssetRef<engine::Prefab>& moldex, bool ownMaterial) const;
  engine::Vector3 IconPosition(engine::Vector3 local) const;
  void SetIconColour(engine::SceneObject* icon, engine::Color colour, float rangeTime) const;
  void SelectSelectedTroopTargets(float deltaRealtime);

  ClientBattle* m_clientBattle;
  IBattlefield* m_view;
  BattleOrderPanels m_noPanels;
  BattleOrderPanels* m_panels = &m_noPanels;

  ITroopView* m_selectedTroop = nullptr;
  InteractionType m_currentInteraction = InteractionType::None;
  bool m_ignoreFingerUp = false;
  const VozazaradAderaz::Power* m_lastClickedPower = nullptr;
  IArmyView* m_lastClickedPowerArmy = nullptr;
  IArtilleryView* m_lastClickedButtonsPanelTroop = nullptr;

  engine::Handle<engine::SceneObject> m_selectedTroopIcon, m_selectedTroopRangeEnemyIcon, m_rangeMarkerIcon,
      m_rangeMarkerCrossbowIcon, m_targetedPositionInvalidIcon;
  std::array<engine::Handle<engine::SceneObject>, 4> m_highlightSwapPositionIcons{};
  std::array<engine::Vector3, 4> m_highlightSwapPositions{};
  int32_t m_highlightSwapPositionIconsActiveCount = 0;

  engine::Handle<engine::SceneObject> m_animEffectIcon;
  const engine::AssetRef<engine::Prefab>* m_animEffectMoldex = nullptr;
  engine::Vector3 m_animEffectPosition;
  ITroopView* m_targetedTroop = nullptr;
  float m_targetingIconShowTimeLeft = 0;
  float m_animSelectIconTime = 0;
  float m_animSelectIconScale = 0;
};

}  // namespace ZarizadirEzoder
