#pragma once
// The tutorial battle's fixed script of 36 steps. The advisor explains; the
// player must tap a given unit or press a given button before the script
// goes on; the battle is paused, resumed and left to run for set spans of
// battle time. The script's orders to the simulation (the armies wait, the
// computer opponent off and on) are ordinary order lines, so the battle
// server sees them as any mission order. While it runs only the awaited
// battle button accepts clicks (the controller's button gating) and only
// the awaited unit reacts to taps (the battle phase's ClickableTroopID).
#include <cstdint>
#include <memory>

#include "battle/client/BattleInfoPanels.h"
#include "text/LocalizedStringID.h"

namespace ZarizadirEzoder {

class ClientBattle;
class ClientBattleBattlePhase;
class ClientBattlePhase;
class IBattlefield;
class ITroopView;
class IUnitView;
class UnitIndicator;

class BattleTutorial {
 public:
  static constexpr float DefaultAdvisorShowDelay = 0.5f;
  static constexpr int32_t LastStep = 36;

  // battlefield may be null (a battle drawn by no view: no unit is indicated).
  BattleTutorial(ClientBattle& clientBattle, IBattlefield* battlefield);
  ~BattleTutorial();
  BattleTutorial(const BattleTutorial&) = delete;
  BattleTutorial& operator=(const BattleTutorial&) = delete;

  // Set by the controller at every phase change.
  void CurrentPhase(ClientBattlePhase* phase);
  // Every frame while the battle phase runs.
  void Update(float deltaRealtime);
  void StartNextStep();
  void OnAdvisorButtonClicked(bool showType);
  void OnTroopClicked(ITroopView* troop);
  void OnButtonClicked(int32_t buttonID);

  void ShowBigAdvisor(LocalizedStringID stringID);
  void ShowSmallAdvisor(LocalizedStringID stringID);
  void IndicateUnit(int32_t unitID, bool toSelect);
  void WaitForClickedUnit(int32_t unitID);
  void WaitForClickedButton(int32_t buttonID);
  void Sleep(float seconds);

  int32_t CurrentStep() const { return m_currentStep; }
  IUnitView* IndicatedUnit() const { return m_indicatedUnit; }
  // The unit the indicator's 3-D marker shows (the one to select), or null.
  IUnitView* SelectionMarkerUnit() const { return m_markerUnit; }
  int32_t WaitForClickedButtonID() const { return m_waitForClickedButtonID; }
  float WaitSimulationStep() const { return m_waitSimulationStep; }
  BattleAdvisor& Advisor() { return m_advisor; }
  // The marker and pointer at the indicated unit.
  UnitIndicator& Indicator() { return *m_unitIndicator; }

 private:
  void RunStep(int32_t step);
  void Order(bool pause);
  int32_t UnitIDAt(bool left, int32_t slotX, int32_t slotY) const;

  ClientBattle& m_clientBattle;
  IBattlefield* m_battlefield;
  IUnitView* m_indicatedUnit = nullptr;
  IUnitView* m_markerUnit = nullptr;
  BattleAdvisor m_advisor;
  std::unique_ptr<UnitIndicator> m_unitIndicator;
  int32_t m_levies2UnitID = -1;
  int32_t m_swordsmenUnitID = -1;
  int32_t m_levies1UnitID = -1;
  int32_t m_hunters1UnitID = -1;
  int32_t m_plunderersUnitID = -1;
  int32_t m_maraudersUnitID = -1;
  int32_t m_poachersUnitID = -1;
  int32_t m_currentStep = 0;
  int32_t m_waitForClickedButtonID = -1;
  ClientBattleBattlePhase* m_battlePhase = nullptr;
  int m_troopToken = 0;
  int m_buttonToken = 0;
  float m_waitSimulationStep = -1;
};

}  // namespace ZarizadirEzoder
