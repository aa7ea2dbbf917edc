#pragma once
// The panels of an enemy selected on the realm map: a raider or invader
// camp (its army, the time left until its looting ends, the share it will
// loot, the battle's difficulty and rewards, and the choice to pay it off
// in silver or fight it) and the enemy tower that guards the next region
// (its lord offers the region for a tribute or for enough renown). Hiding
// either by any means clears the realm's selection.
#include <array>
#include <cstdint>
#include <string>

#include "tuning/BattleSystemSetup.h"
#include "tuning/ResourceType.h"
#include "ui/framework/GamePanel.h"
#include "ui/panels/PanelInitialisers.h"
#include "ui/panels/UIArmyLayout.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

namespace ZarizadirEzoder {

class GamePanelManager;

class EnemyInvaderPanel : public GamePanel, public IInitialisedPanel {
 public:
  static constexpr ResourceType TributeResource = ResourceType::Silver;

  explicit EnemyInvaderPanel(GamePanelManager& manager);
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(VorudizovEdade::GridCell* campCell);
  void PanelFrameStepUpdate(float deltaTime) override;
  void Hide(bool fade) override;

  // "05 <Silver>": the amount with at least two digits and the resource's icon.
  static std::string TributeAmountText(int32_t amount);

  void OnCardClicked(engine::SceneObject& card);
  void SelectCard(int32_t index);
  void OnTributeClicked(engine::SceneObject& button);
  void OnTributeClickedDisabled(engine::SceneObject& button);
  void OnBattleClicked(engine::SceneObject& button);
  void OnBattleClickedDisabled(engine::SceneObject& button);
  void OnExitClicked(engine::SceneObject& button);

  int32_t SelectedUnit() const { return m_selectedUnit; }
  int32_t TributeAmount() const { return m_tributeAmount; }

 private:
  // The unit of card d: line d / 3 and lane 2 - d % 3 (the lanes run the
  // other way than on the missions panel's cards).
  UnitType CardUnit(int32_t card, int32_t* tier) const;
  void UpdateRewards();

  GamePanelManager& m_manager;
  VorudizovEdade::GridCell* m_cell = nullptr;
  const BattleSystemSetup::MissionSetup* m_mission = nullptr;
  bool m_raider = false;
  int32_t m_selectedUnit = -1;
  int32_t m_tributeAmount = 0;
  UIArmyLayout::Stands m_unitSlots{};
  engine::ui::Button* m_tributeButton = nullptr;
  engine::ui::Button* m_battleButton = nullptr;
  engine::ui::Label* m_unitTitle = nullptr;
};

class EnemyTowerPanel : public GamePanel, public IInitialisedPanel {
 public:
  explicit EnemyTowerPanel(GamePanelManager& manager);
  bool SetupFrom(const GamePanelInitialiser& initialiser) override;
  void Setup(VorudizovEdade::GridCell* towerCell, int32_t towerIndex);
  void PanelFrameStepUpdate(float deltaTime) override;
  void Hide(bool fade) override;

  void OnTributeClicked(engine::SceneObject& button);
  void OnRenownClicked(engine::SceneObject& button);
  void OnTributeClickedDisabled(engine::SceneObject& button);
  void OnRenownClickedDisabled(engine::SceneObject& button);
  void OnExitClicked(engine::SceneObject& button);

 private:
  void Reposition(const char* gridName);
  std::string RenownRequirementText() const;

  VorudizovEdade::GridCell* m_towerCell = nullptr;
  engine::ui::Button* m_tributeButton = nullptr;
  engine::ui::Button* m_renownButton = nullptr;
  engine::Transform* m_renownSection = nullptr;
  engine::ui::Label* m_renownText = nullptr;
};

}  // namespace ZarizadirEzoder
