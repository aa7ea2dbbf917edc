#include "battle/sim/ArmyModel.h"

#include <algorithm>

#include "battle/sim/BattleSimulation.h"
#include "battle/sim/BattlefieldModel.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/MasterType.h"
#include "tuning/MilitaryConfig.h"

namespace VozazaradAderaz {

void ArmyModel::ModelState::HashInto(StateHasher& h) const {
  h.Add(State);
  h.Add(StateDuration);
  h.Add(StateTimeLeft);
  h.Add(FrontLinePositionX);
  h.Add(ScoutPowerTimeLeft);
  h.Add(ScoutPowerTargetUnitID);
  h.Add(UsedPowers);
  h.Add(PerfectChargeCount);
  h.Add(ArtilleryKillCount);
}

void ArmyModel::TimelineInfo::HashInto(StateHasher& h) const {
  State.HashInto(h);
  h.Count(UnitInfos.size());
  for (const auto& u : UnitInfos) u.HashInto(h);
  h.Count(ArtilleryInfos.size());
  for (const auto& a : ArtilleryInfos) a.HashInto(h);
  h.Count(PowerInfos.size());
  for (const auto& p : PowerInfos) p.HashInto(h);
  h.Count(UnitActionInfos.size());
  for (const auto& a : UnitActionInfos) a.HashInto(h);
}

ArmyModel::ArmyModel(BattlefieldModel& battlefield, SideType side, MilitaryConfig* militaryConfig,
                     int32_t idleDuration, Vector2D initialFrontlinePosition, int32_t firstUnitID, bool isPVP)
    : ForwardX(side == SideType::Left ? Fixed32::One : -Fixed32::One),
      Side(side),
      Battlefield(&battlefield),
      StartPosition(initialFrontlinePosition) {
  if (militaryConfig) AITier = militaryConfig->AITier();
  CurrentState.FrontLinePositionX = initialFrontlinePosition.x;

  if (militaryConfig) {
    MilitaryConfig& config = *militaryConfig;
    for (const auto& p : config.GetAssignedPowers())
      if (p && p->Rank > 0) Powers.push_back(std::make_unique<Power>(p->Type, p->Rank));

    int32_t id = firstUnitID;
    for (const auto& assigned : config.GetAssignedUnits()) {
      if (!assigned) continue;
      const MilitaryConfigUnit* configured = config.GetUnit(assigned->ID);
      if (!configured) continue;
      int32_t lane = assigned->SlotY;
      if (isPVP && side == SideType::Right) lane = 2 - lane;
      if (GetUnit(assigned->SlotX, lane)) continue;
      if (configured->IsArtillery())
        Artilleries.push_back(
            std::make_unique<ArtilleryModel>(*this, configured->Type(), id, assigned->SlotX, lane));
      else
        Units.push_back(std::make_unique<UnitModel>(*this, configured->Type(), assigned->SlotX, lane, id));
      ++id;
    }
  }
  // The mercenary reserve unit: last, at the first reserve rank of lane 0.
  UnitType mercenaries = militaryConfig && militaryConfig->HasMastery(MasterType::PictWarchief)
                             ? UnitType::PictMercenaries
                             : UnitType::SaxonMercenaries;
  Units.push_back(std::make_unique<UnitModel>(*this, mercenaries, 3, 0, MercenaryReservesID()));
  RecalculateUnitLists();
  CurrentState.State = StateType::Wait;
  CurrentState.StateDuration = CurrentState.StateTimeLeft = Fixed32(idleDuration);
}

void ArmyModel::ChangeState(StateType newState, Fixed32 stateDuration) {
  CurrentState.State = newState;
  CurrentState.StateDuration = stateDuration;
  CurrentState.StateTimeLeft = stateDuration;
  if (newState == StateType::March1) StartMarch1State();
}

void ArmyModel::StartMarch1State() {
  BattleSimulation& sim = *Battlefield->Simulation;
  if (sim.IsTutorial || Side != SideType::Left) return;
  // The shared lane order in which the front units start their charges.
  int32_t lanes[3] = {0, 1, 2};
  for (int32_t n = 3; n >= 2; --n) {
    int32_t k = sim.Random.Next(n);
    std::swap(lanes[k], lanes[n - 1]);
  }
}

void ArmyModel::Update(Fixed32 deltaTime) {
  const BattleSimulationGlobalSetup& settings = Battlefield->Simulation->GlobalSettings;
  if (!m_consumableSet) Consumable(ConsumableType::None);
  bool anyStanding =
      std::any_of(Units.begin(), Units.end(), [](const auto& u) { return u->IsEnabled() || u->IsAlive(); });
  if (!anyStanding) {
    ChangeState(StateType::FinishDead, Fixed32::MaxValue);
  } else if (EnemyArmy && EnemyArmy->CurrentState.State == StateType::FinishDead) {
    ChangeState(StateType::FinishAlive, Fixed32::MaxValue);
  } else if (CurrentState.State == StateType::March1 || CurrentState.State == StateType::March2) {
    CurrentState.FrontLinePositionX += ForwardX * settings.ArmyMarchSpeed() * deltaTime;
  }

  if (CurrentState.StateTimeLeft <= Fixed32::Zero) {
    switch (CurrentState.State) {
      case StateType::Wait:
        ChangeState(StateType::March1,
                    Fixed32(settings.ArmyFrontlineMarchDistance) / settings.ArmyMarchSpeed());
        break;
      case StateType::March1:
        CurrentState.FrontLinePositionX -= ForwardX * Fixed32(settings.UnitDistanceX);
        ChangeState(StateType::March2,
                    Fixed32(settings.ArmyOtherlineMarchDistance - settings.ArmyFrontlineMarchDistance) /
                        settings.ArmyMarchSpeed());
        break;
      case StateType::March2:
        ChangeState(StateType::Fight, Fixed32::MaxValue);
        break;
      default:
        break;
    }
  } else {
    CurrentState.StateTimeLeft -= deltaTime;
  }

  for (auto& u : Units) u->Update(deltaTime);
  for (auto& a : Artilleries) a->Update(deltaTime);
  for (auto& p : Powers) p->Update(deltaTime);
  for (auto& a : UnitActions) a.Update(deltaTime);
  if (CurrentState.ScoutPowerTimeLeft > Fixed32::Zero) {
    CurrentState.ScoutPowerTimeLeft =
        Fixed32::Max(Fixed32::Zero, CurrentState.ScoutPowerTimeLeft - deltaTime);
    const UnitModel* target = Battlefield->GetUnit(CurrentState.ScoutPowerTargetUnitID);
    if (!target || !target->IsAlive()) CurrentState.ScoutPowerTimeLeft = Fixed32::Zero;
  }
}

Power* ArmyModel::GetPower(PowerType powerType) const {
  for (const auto& p : Powers)
    if (p->Type == powerType) return p.get();
  return nullptr;
}

bool ArmyModel::CanApplyPower(PowerType powerType, const UnitModel* targetUnit) const {
  const Power* power = GetPower(powerType);
  if (!power || power->IsRecharging()) return false;
  return !targetUnit || targetUnit->IsAlive();
}

void ArmyModel::TryApplyPower(PowerType powerType, UnitModel* targetUnit) {
  if (!CanApplyPower(powerType, targetUnit)) return;
  if (powerType == PowerType::Scout) {
    CurrentState.ScoutPowerTargetUnitID = targetUnit ? targetUnit->UniqueID : -1;
  } else if (targetUnit) {
    targetUnit->StartPower(powerType, 0);
  }
  CurrentState.UsedPowers = true;
}

void ArmyModel::StartUnitAction(UnitActionType actionType) {
  auto index = static_cast<std::size_t>(actionType);
  if (index >= UnitActions.size()) return;
  int32_t seconds = 0;
  if (const BattleSystemSetup* tuning = Battlefield->Simulation->BattleSystemSettings.get())
    seconds = tuning->GetUnitActionRechargeTime(static_cast<int32_t>(actionType));
  UnitActions[index].StartNormalRecharge(Fixed32(seconds));
}

Fixed32 ArmyModel::GetUnitActionRechargeProgress(UnitActionType actionType) const {
  auto index = static_cast<std::size_t>(actionType);
  return index < UnitActions.size() ? UnitActions[index].RechargeProgress() : Fixed32::One;
}

UnitModel* ArmyModel::GetUnit(int32_t unitID) const {
  for (const auto& u : Units)
    if (u->UniqueID == unitID) return u.get();
  return nullptr;
}

UnitModel* ArmyModel::GetUnit(int32_t slotX, int32_t slotY) const {
  for (const auto& u : Units)
    if (u->X() == slotX && u->Y() == slotY) return u.get();
  return nullptr;
}

ArtilleryModel* ArmyModel::GetArtillery(int32_t artilleryID) const {
  for (const auto& a : Artilleries)
    if (a->ID == artilleryID) return a.get();
  return nullptr;
}

void ArmyModel::RecalculateUnitLists() {
  AliveUnits.clear();
  EnabledAliveUnits.clear();
  for (const auto& u : Units) {
    if (!u->IsAlive()) continue;
    AliveUnits.push_back(u.get());
    if (u->IsEnabled()) EnabledAliveUnits.push_back(u.get());
  }
}

ArmyModel::TimelineInfo ArmyModel::GetTimelineInfo() const {
  TimelineInfo info;
  info.State = CurrentState;
  for (const auto& u : Units) info.UnitInfos.push_back(u->GetTimelineInfo());
  for (const auto& a : Artilleries) info.ArtilleryInfos.push_back(a->CurrentState);
  for (const auto& p : Powers) info.PowerInfos.push_back(p->CurrentState);
  for (const auto& a : UnitActions) info.UnitActionInfos.push_back(a.CurrentState);
  return info;
}

void ArmyModel::SetTimelineInfo(const TimelineInfo& info) {
  CurrentState = info.State;
  for (std::size_t i = 0; i < Units.size() && i < info.UnitInfos.size(); ++i)
    Units[i]->SetTimelineInfo(info.UnitInfos[i]);
  for (std::size_t i = 0; i < Artilleries.size() && i < info.ArtilleryInfos.size(); ++i)
    Artilleries[i]->CurrentState = info.ArtilleryInfos[i];
  for (std::size_t i = 0; i < Powers.size() && i < info.PowerInfos.size(); ++i)
    Powers[i]->CurrentState = info.PowerInfos[i];
  for (std::size_t i = 0; i < UnitActions.size() && i < info.UnitActionInfos.size(); ++i)
    UnitActions[i].CurrentState = info.UnitActionInfos[i];
  RecalculateUnitLists();
}

}  // namespace VozazaradAderaz
