#pragma once
// A unit of an army: identity, slot, and the state its orders change. The unit
// rules (movement, charge, ranged attacks, skills, powers) arrive with the
// unit model; what is here answers the order checks and carries their effects
// into the saved state.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/sim/BattleTypes.h"
#include "battle/sim/SoldierModel.h"
#include "battle/sim/StateHash.h"
#include "tuning/PowerType.h"
#include "tuning/UnitType.h"

namespace VozazaradAderaz {

class ArmyModel;

class UnitModel {
 public:
  struct ModelState {
    int32_t X = 0;
    int32_t Y = 0;
    bool IsReserve = false;
    bool Enabled = false;
    bool Alive = true;
    PowerType ActivePowerType = PowerType::None;
    int32_t RangeAttackEnemyID = -1;  // unique id of the ranged target, -1 for none
    int32_t TauntEnemyID = -1;
    bool ChargeBoostStarted = false;
    bool ActiveSkillStarted = false;
    void HashInto(StateHasher& h) const {
      h.Add(X);
      h.Add(Y);
      h.Add(IsReserve);
      h.Add(Enabled);
      h.Add(Alive);
      h.Add(ActivePowerType);
      h.Add(RangeAttackEnemyID);
      h.Add(TauntEnemyID);
      h.Add(ChargeBoostStarted);
      h.Add(ActiveSkillStarted);
    }
  };
  struct TimelineInfo {
    ModelState State;
    std::vector<SoldierModel::TimelineInfo> SoldierInfos;
    void HashInto(StateHasher& h) const {
      State.HashInto(h);
      h.Count(SoldierInfos.size());
      for (const auto& s : SoldierInfos) s.HashInto(h);
    }
  };

  UnitModel(ArmyModel& army, UnitType type, int32_t slotX, int32_t slotY, int32_t uniqueID)
      : Army(&army), Type(type), UniqueID(uniqueID) {
    CurrentState.X = slotX;
    CurrentState.Y = slotY;
    CurrentState.IsReserve = slotX > 2;
    CurrentState.Enabled = slotX < 3;
  }

  ArmyModel* Army;
  UnitType Type;
  int32_t UniqueID;
  ModelState CurrentState;
  std::vector<std::unique_ptr<SoldierModel>> Soldiers;

  SideType Side() const;
  bool IsAlive() const { return CurrentState.Alive; }
  bool IsEnabled() const { return CurrentState.Enabled; }
  int32_t X() const { return CurrentState.X; }
  int32_t Y() const { return CurrentState.Y; }

  bool CanRangeAttackNow() const { return IsAlive(); }
  bool CanRangeTarget(const UnitModel& target) const { return target.IsAlive(); }
  void SetRangeAttackEnemy(const UnitModel* target) {
    CurrentState.RangeAttackEnemyID = target ? target->UniqueID : -1;
  }
  bool CanChangeSlotTo(int32_t x, int32_t y, bool swap) const {
    return IsAlive() && x >= 0 && x <= 2 && y >= 0 && y <= 2 && (x != X() || y != Y());
  }
  void ChangeSlot(int32_t x, int32_t y, UnitModel* swapPartner) {
    CurrentState.X = x;
    CurrentState.Y = y;
  }
  bool CanChargeBoost() const { return IsAlive() && !CurrentState.ChargeBoostStarted; }
  void StartChargeBoost() { CurrentState.ChargeBoostStarted = true; }
  bool CanTaunt(const UnitModel& target) const { return IsAlive() && target.IsAlive(); }
  void TauntEnemy(const UnitModel& target) { CurrentState.TauntEnemyID = target.UniqueID; }
  void TryStartActiveSkill() { CurrentState.ActiveSkillStarted = true; }
  void StartPower(PowerType type, int32_t activeDuration) { CurrentState.ActivePowerType = type; }

  void Update(Fixed32 deltaTime) {}

  TimelineInfo GetTimelineInfo() const {
    TimelineInfo info{CurrentState, {}};
    info.SoldierInfos.reserve(Soldiers.size());
    for (const auto& s : Soldiers) info.SoldierInfos.push_back(s->GetTimelineInfo());
    return info;
  }
  void SetTimelineInfo(const TimelineInfo& info) {
    CurrentState = info.State;
    for (std::size_t i = 0; i < Soldiers.size() && i < info.SoldierInfos.size(); ++i)
      Soldiers[i]->SetTimelineInfo(info.SoldierInfos[i]);
  }
};

}  // namespace VozazaradAderaz
