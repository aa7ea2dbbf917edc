/*
 * Runs the battle tutorial as a numbered script. The first Update starts step 1, and RunStep then
 * sets up one step at a time: an advisor text, an indicated unit, a pause, or something to wait
 * for. A step ends through the advisor's button, a tap on the awaited troop, a press of the
 * awaited button, or the simulation reaching a time step; all four lead to StartNextStep. Taps and
 * presses arrive only while CurrentPhase has been given a battle phase, whose ClickableTroopID
 * also serves as the record of the awaited troop.
 */
#include "battle/client/BattleTutorial.h"

#include <cmath>

#include "battle/client/ButtonsBattlePanel.h"
#include "battle/client/ClientBattle.h"
#include "battle/client/ClientBattlePhase.h"
#include "battle/client/UnitIndicator.h"
#include "battle/setup/BattlefieldViews.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/UnitModel.h"
#include "shell/ClientServices.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using ShowType = BattleAdvisor::ShowType;
// Every troop may be tapped.
constexpr int32_t kAnyTroop = 9999;

}  // namespace

BattleTutorial::BattleTutorial(ClientBattle& clientBattle, IBattlefield* battlefield)
    : m_clientBattle(clientBattle),
      m_battlefield(battlefield),
      m_advisor([this](bool small) { OnAdvisorButtonClicked(small); }, true),
      m_unitIndicator(std::make_unique<UnitIndicator>(&clientBattle.Scene())) {
  // The ids are read once from the starting slots, so the simulation must already hold both
  // armies. Later steps use the ids and do not look at the slots again, even after units have
  // changed places.
  m_levies2UnitID = UnitIDAt(true, 0, 0);
  m_swordsmenUnitID = UnitIDAt(true, 0, 1);
  m_levies1UnitID = UnitIDAt(true, 0, 2);
  m_hunters1UnitID = UnitIDAt(true, 1, 2);
  m_plunderersUnitID = UnitIDAt(false, 0, 1);
  m_maraudersUnitID = UnitIDAt(false, 1, 1);
  m_poachersUnitID = UnitIDAt(false, 2, 1);
}

// The handlers capture this, so they have to leave the phase's events before the tutorial is gone.
BattleTutorial::~BattleTutorial() { CurrentPhase(nullptr); }

int32_t BattleTutorial::UnitIDAt(bool left, int32_t slotX, int32_t slotY) const {
  const VozazaradAderaz::BattleSimulation* simulation = m_clientBattle.Simulation();
  if (!simulation) return -1;
  const VozazaradAderaz::BattlefieldModel& field = simulation->Battlefield();
  const VozazaradAderaz::ArmyModel* army = left ? field.LeftArmy.get() : field.RightArmy.get();
  const VozazaradAderaz::UnitModel* unit = army ? army->GetUnit(slotX, slotY) : nullptr;
  return unit ? unit->UniqueID : -1;
}

// Handlers are removed from the old phase before they are added to the new one, so setting the
// same phase twice does not make one tap count double. A phase that is not a battle phase leaves
// the tutorial without one.
void BattleTutorial::CurrentPhase(ClientBattlePhase* phase) {
  if (m_battlePhase) {
    m_battlePhase->TroopClickedEvent.remove(m_troopToken);
    m_battlePhase->ButtonClickedEvent.remove(m_buttonToken);
  }
  m_battlePhase = phase ? phase->AsBattle() : nullptr;
  if (!m_battlePhase) return;
  m_troopToken = m_battlePhase->TroopClickedEvent.add([this](ITroopView* troop) { OnTroopClicked(troop); });
  m_buttonToken = m_battlePhase->ButtonClickedEvent.add([this](int32_t id) { OnButtonClicked(id); });
}

void BattleTutorial::Update(float deltaRealtime) {
  if (m_currentStep == LastStep) return;
  // Starting here and not in the constructor lets the owner set the phase first; step 1 needs it
  // to lock the troops and hide the powers.
  if (m_currentStep == 0) StartNextStep();
  m_advisor.Update(deltaRealtime);
  if (m_waitSimulationStep > 0) {
    const VozazaradAderaz::BattleSimulation* simulation = m_clientBattle.Simulation();
    // The advisor has already been updated at this point, but the unit indicator is not updated
    // while a wait is running.
    if (simulation && static_cast<float>(simulation->TimestepIndex()) < m_waitSimulationStep) return;
    // Cleared before the next step starts, because that step may call Sleep and set a new wait.
    m_waitSimulationStep = -1;
    StartNextStep();
  }
  m_unitIndicator->Update();
}

void BattleTutorial::StartNextStep() {
  ClientServices::Get().Sound->StopAdvice();
  ++m_currentStep;
  // Hidden before the step runs, so steps without a text of their own, such as 8 or 11, leave the
  // advisor away.
  m_advisor.Hide();
  if (m_currentStep < 1 || m_currentStep > LastStep) return;
  RunStep(m_currentStep);
}

// True pauses the battle, false lets it go on.
void BattleTutorial::Order(bool pause) { m_clientBattle.Pause(pause); }

void BattleTutorial::RunStep(int32_t step) {
  ClientBattle& battle = m_clientBattle;
  // Null without a battle phase, so each use below checks it.
  ButtonsBattlePanel* buttons = m_battlePhase ? m_battlePhase->ButtonsPanel() : nullptr;
  auto clearSelection = [this] {
    if (m_battlePhase) m_battlePhase->ClearSelection();
  };
  switch (step) {
    case 1:
      // This step locks the battle down: the armies get the longest possible wait time, the AI
      // players are off, no troop counts as clickable, and zoom and keyboard are disabled. Step 11
      // ends the armies' wait; the other locks are lifted in step 36, so a new lock here needs its
      // counterpart there.
      battle.IssueSetArmiesWaitTimeOrder(Fixed32::MaxValue);
      battle.IssueEnableAIPlayersOrder(false);
      if (m_battlePhase) m_battlePhase->ClickableTroopID = -1;
      if (buttons) buttons->ShowPower(PowerType::None);
      battle.TutorialStartHighlighting();
      battle.TutorialHighlightButton(-1);
      battle.PlayerZoomEnabled = false;
      battle.KeyboardEnabled = false;
      ShowBigAdvisor(L::Battle_Advisor1);
      break;
    case 2: ShowBigAdvisor(L::Battle_Advisor3); break;
    case 3:
      ShowBigAdvisor(L::Battle_Advisor4);
      IndicateUnit(m_plunderersUnitID, false);
      break;
    case 4:
      ShowBigAdvisor(L::Battle_Advisor5);
      IndicateUnit(m_swordsmenUnitID, false);
      break;
    case 5:
      ShowSmallAdvisor(L::Battle_Advisor6);
      WaitForClickedUnit(m_swordsmenUnitID);
      break;
    case 6:
      ShowSmallAdvisor(L::Battle_Advisor7);
      WaitForClickedButton(ClientBattle::UnitOptionsChangeSlotButtonID);
      break;
    case 7:
      ShowSmallAdvisor(L::Battle_Advisor8);
      WaitForClickedUnit(m_levies2UnitID);
      break;
    case 8: Sleep(5); break;
    case 9:
      ShowBigAdvisor(L::Battle_Advisor9);
      clearSelection();
      IndicateUnit(-1, false);
      break;
    case 10: ShowBigAdvisor(L::Battle_Advisor19); break;
    case 11:
      battle.IssueSetArmiesWaitTimeOrder(Fixed32::Zero);
      Sleep(17.5f);
      break;
    case 12:
      ShowBigAdvisor(L::Battle_Advisor20);
      // Pauses carry over from step to step until an Order(false): 12 to 14, 15 to 16, 17 to 26,
      // 27 to 33 and 34 to 36. When steps are inserted or moved, these pairs must stay matched.
      Order(true);
      break;
    case 13:
      ShowSmallAdvisor(L::Battle_Advisor21);
      WaitForClickedUnit(m_levies1UnitID);
      break;
    case 14:
      // Resumes before sleeping, as Sleep counts simulation steps and not real time. Steps 16, 26
      // and 33 do the same.
      Order(false);
      Sleep(0.25f);
      break;
    case 15:
      ShowSmallAdvisor(L::Battle_Advisor22);
      IndicateUnit(m_levies2UnitID, false);
      WaitForClickedUnit(m_levies2UnitID);
      Order(true);
      break;
    case 16:
      Order(false);
      Sleep(5);
      break;
    case 17:
      ShowBigAdvisor(L::Battle_Advisor24);
      Order(true);
      break;
    case 18:
      ShowBigAdvisor(L::Battle_Advisor10);
      IndicateUnit(m_hunters1UnitID, false);
      break;
    case 19:
      ShowBigAdvisor(L::Battle_Advisor11);
      IndicateUnit(m_maraudersUnitID, false);
      break;
    case 20:
      ShowSmallAdvisor(L::Battle_Advisor12);
      WaitForClickedUnit(m_hunters1UnitID);
      break;
    case 21:
      ShowSmallAdvisor(L::Battle_Advisor13);
      WaitForClickedButton(ClientBattle::UnitOptionsStartRangeButtonID);
      break;
    case 22:
      ShowSmallAdvisor(L::Battle_Advisor14);
      IndicateUnit(m_maraudersUnitID, false);
      WaitForClickedUnit(m_maraudersUnitID);
      break;
    case 23:
      ShowBigAdvisor(L::Battle_Advisor15);
      clearSelection();
      // The power is put on show one step before step 24 waits for a press of its button.
      if (buttons) buttons->ShowPower(PowerType::TakeAim);
      break;
    case 24:
      ShowSmallAdvisor(L::Battle_Advisor16);
      WaitForClickedButton(ClientBattle::TakeAimPowerButtonID);
      break;
    case 25:
      ShowSmallAdvisor(L::Battle_Advisor17);
      WaitForClickedUnit(m_hunters1UnitID);
      break;
    case 26:
      Order(false);
      Sleep(8);
      break;
    case 27:
      ShowBigAdvisor(L::Battle_Advisor18);
      Order(true);
      break;
    case 28:
      ShowBigAdvisor(L::Battle_Advisor_Taunt_1);
      IndicateUnit(m_swordsmenUnitID, false);
      break;
    case 29:
      ShowBigAdvisor(L::Battle_Advisor_Taunt_2);
      IndicateUnit(m_poachersUnitID, false);
      break;
    case 30:
      ShowSmallAdvisor(L::Battle_Advisor_Taunt_3);
      WaitForClickedUnit(m_swordsmenUnitID);
      break;
    case 31:
      ShowSmallAdvisor(L::Battle_Advisor_Taunt_4);
      WaitForClickedButton(ClientBattle::UnitOptionsTauntButtonID);
      break;
    case 32:
      ShowSmallAdvisor(L::Battle_Advisor_Taunt_5);
      WaitForClickedUnit(m_poachersUnitID);
      break;
    case 33:
      Order(false);
      Sleep(8);
      break;
    case 34:
      Order(true);
      ShowBigAdvisor(L::Battle_Advisor_Taunt_6);
      break;
    case 35:
      ShowBigAdvisor(L::Battle_Advisor25);
      if (buttons) buttons->ShowPower(PowerType::Count);
      break;
    case 36:
      Order(false);
      // Also keeps the script from moving on: OnTroopClicked compares this value with the unit's
      // id, so taps on units with other ids are ignored there.
      if (m_battlePhase) m_battlePhase->ClickableTroopID = kAnyTroop;
      battle.IssueEnableAIPlayersOrder(true);
      battle.TutorialFinishHighlighting();
      battle.PlayerZoomEnabled = true;
      battle.KeyboardEnabled = true;
      break;
    default: break;
  }
}

// Used by steps that set no wait of their own; the advisor's button is what ends them. The small
// advisor goes with steps that wait for a troop or a button, and it is shown without delay.
void BattleTutorial::ShowBigAdvisor(LocalizedStringID stringID) {
  m_advisor.Show(ShowType::Big, stringID, DefaultAdvisorShowDelay);
}

void BattleTutorial::ShowSmallAdvisor(LocalizedStringID stringID) { m_advisor.Show(ShowType::Small, stringID, 0); }

// Searches the left army first, then the right, and keeps the first match. A negative or unknown
// id clears the indication. With toSelect the unit gets the marker as well as the focus; without
// it, only the focus.
void BattleTutorial::IndicateUnit(int32_t unitID, bool toSelect) {
  m_indicatedUnit = nullptr;
  if (unitID >= 0 && m_battlefield) {
    for (IArmyView* army : {m_battlefield->LeftArmy(), m_battlefield->RightArmy()})
      if (army && !m_indicatedUnit) m_indicatedUnit = army->GetUnit(unitID);
  }
  m_markerUnit = m_indicatedUnit && toSelect ? m_indicatedUnit : nullptr;
  m_unitIndicator->FocusUnit = m_indicatedUnit;
  m_unitIndicator->Show(m_markerUnit != nullptr, m_indicatedUnit != nullptr);
}

void BattleTutorial::WaitForClickedUnit(int32_t unitID) {
  if (m_battlePhase) m_battlePhase->ClickableTroopID = unitID;
  IndicateUnit(unitID, true);
  // Drops an earlier wait for a button, so only one kind of click can end the step.
  m_waitForClickedButtonID = -1;
}

void BattleTutorial::WaitForClickedButton(int32_t buttonID) {
  m_clientBattle.TutorialHighlightButton(buttonID);
  // No troop is awaited during a button step, so tapping one does not end it.
  if (m_battlePhase) m_battlePhase->ClickableTroopID = -1;
  m_waitForClickedButtonID = buttonID;
}

void BattleTutorial::Sleep(float seconds) {
  const VozazaradAderaz::BattleSimulation* simulation = m_clientBattle.Simulation();
  if (!simulation) return;
  const int32_t perSecond = simulation->GlobalSettings.TimestepsPerSecond();
  // Stores an absolute time step, rounded down. At 10 steps per second and time step 200,
  // Sleep(17.5) waits for 200 + 175 = 375, and Sleep(0.25) for 200 + 2 = 202.
  m_waitSimulationStep =
      static_cast<float>(simulation->TimestepIndex() + static_cast<int32_t>(std::floor(perSecond * seconds)));
}

// The advisor's big and small forms both move the script on, so the argument is not needed.
void BattleTutorial::OnAdvisorButtonClicked(bool /*showType*/) { StartNextStep(); }

void BattleTutorial::OnTroopClicked(ITroopView* troop) {
  if (!m_battlePhase || !troop) return;
  IUnitView* unit = troop->AsUnit();
  // Troops that are not units, and units other than the awaited one, do not affect the script.
  if (!unit || unit->ID() != m_battlePhase->ClickableTroopID) return;
  // The indication and the awaited id are cleared before StartNextStep; afterwards it would wipe
  // out what the new step has just set.
  IndicateUnit(-1, false);
  m_battlePhase->ClickableTroopID = -1;
  StartNextStep();
}

void BattleTutorial::OnButtonClicked(int32_t buttonID) {
  // While no button is awaited the stored id is -1, so ordinary presses, including those of
  // buttons with the id 0, stop here.
  if (buttonID != m_waitForClickedButtonID) return;
  m_clientBattle.TutorialHighlightButton(-1);
  m_waitForClickedButtonID = -1;
  StartNextStep();
}

}  // namespace ZarizadirEzoder
