#pragma once
// One side of a battle: its units and artillery pieces in creation order, its
// powers and its four shared unit actions, the army-wide phases (wait, two
// marches, fight, finished) and the front line's position, with the army's
// part of a saved state.
//
// The army here builds its units and pieces from the configuration with
// their battle-wide ids, runs the phase timer and the march, and answers the
// lookups and power and unit-action calls that the orders make. The unit,
// reserve, consumable and power rules arrive with the full army model.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/sim/ArtilleryModel.h"
#include "battle/sim/BattleTypes.h"
#include "battle/sim/StateHash.h"
#include "battle/sim/UnitModel.h"
#include "battle/sim/Vector2D.h"
#include "tuning/ConsumableType.h"
#include "tuning/PowerType.h"
#include "tuning/UnitType.h"

class MilitaryConfig;

namespace VozazaradAderaz {

class BattlefieldModel;

// The army's phase (ArmyModel::StateType).
#define VOZAZARADADERAZ_ARMY_STATE_TYPE_VALUES(V, A) \
  V(Init) V(Wait) V(March1) V(March2) V(Fight) V(FinishDead) V(FinishAlive)
ENGINE_ENUM(ArmyStateType, int32_t, VOZAZARADADERAZ_ARMY_STATE_TYPE_VALUES)

// A power the army took into battle, with its recharge.
class Power {
 public:
  struct ModelState {
    Fixed32 RechargeTime;
    Fixed32 RechargeTimeLeft;
    void HashInto(StateHasher& h) const {
      h.Add(RechargeTime);
      h.Add(RechargeTimeLeft);
    }
  };
  Power(PowerType type, int32_t rank) : Type(type), Rank(rank) {}
  PowerType Type;
  int32_t Rank;
  ModelState CurrentState;
  bool IsRecharging() const { return CurrentState.RechargeTimeLeft > Fixed32::Zero; }
  void StartRecharge(Fixed32 time) { CurrentState = {time, time}; }
  void Update(Fixed32 deltaTime) {
    CurrentState.RechargeTimeLeft = Fixed32::Max(Fixed32::Zero, CurrentState.RechargeTimeLeft - deltaTime);
  }
};

// One of the army's shared unit actions, with its recharge.
class UnitAction {
 public:
  struct ModelState {
    Fixed32 RechargeTime;
    Fixed32 RechargeTimeLeft;
    void HashInto(StateHasher& h) const {
      h.Add(RechargeTime);
      h.Add(RechargeTimeLeft);
    }
  };
  ModelState CurrentState;
  void StartNormalRecharge(Fixed32 time) { CurrentState = {time, time}; }
  // Zero to One; One when not recharging.
  Fixed32 RechargeProgress() const {
    if (CurrentState.RechargeTime <= Fixed32::Zero) return Fixed32::One;
    return Fixed32::One - CurrentState.RechargeTimeLeft / CurrentState.RechargeTime;
  }
  void Update(Fixed32 deltaTime) {
    CurrentState.RechargeTimeLeft = Fixed32::Max(Fixed32::Zero, CurrentState.RechargeTimeLeft - deltaTime);
  }
};

class ArmyModel {
 public:
  static constexpr int32_t LeftMercenaryReservesID = 50;
  static constexpr int32_t RightMercenaryReservesID = 150;

  using StateType = ArmyStateType;

  struct ModelState {
    StateType State = StateType::Init;
    Fixed32 StateDuration;
    Fixed32 StateTimeLeft;
    Fixed32 FrontLinePositionX;
    Fixed32 ScoutPowerTimeLeft;
    int32_t ScoutPowerTargetUnitID = -1;  // unique id, -1 for none
    bool UsedPowers = false;
    int32_t PerfectChargeCount = 0;
    int32_t ArtilleryKillCount = 0;
    void HashInto(StateHasher& h) const;
  };

  struct TimelineInfo {
    ModelState State;
    std::vector<UnitModel::TimelineInfo> UnitInfos;
    std::vector<ArtilleryModel::ModelState> ArtilleryInfos;
    std::vector<Power::ModelState> PowerInfos;
    std::vector<UnitAction::ModelState> UnitActionInfos;
    void HashInto(StateHasher& h) const;
  };

  ArmyModel(BattlefieldModel& battlefield, SideType side, MilitaryConfig* militaryConfig,
            int32_t idleDuration, Vector2D initialFrontlinePosition, int32_t firstUnitID, bool isPVP);

  ModelState CurrentState;
  Fixed32 ForwardX;
  SideType Side;
  int32_t AITier = 0;
  BattlefieldModel* Battlefield;
  ArmyModel* EnemyArmy = nullptr;
  Vector2D StartPosition;
  std::vector<std::unique_ptr<UnitModel>> Units;
  std::vector<std::unique_ptr<ArtilleryModel>> Artilleries;
  std::vector<std::unique_ptr<Power>> Powers;
  std::array<UnitAction, 4> UnitActions;
  std::vector<UnitModel*> AliveUnits;
  std::vector<UnitModel*> EnabledAliveUnits;

  bool IsFinished() const {
    return CurrentState.State == StateType::FinishDead || CurrentState.State == StateType::FinishAlive;
  }
  bool UsedPowers() const { return CurrentState.UsedPowers; }
  int32_t MercenaryReservesID() const {
    return Side == SideType::Left ? LeftMercenaryReservesID : RightMercenaryReservesID;
  }

  ConsumableType Consumable() const { return m_consumable; }
  // The consumable's effects on the army arrive with the full army model.
  void Consumable(ConsumableType value) {
    m_consumable = value;
    m_consumableSet = true;
  }

  void Update(Fixed32 deltaTime);
  void ChangeState(StateType newState, Fixed32 stateDuration);
  void SetWaitTime(Fixed32 time) { CurrentState.StateTimeLeft = time; }

  Power* GetPower(PowerType powerType) const;
  bool CanApplyPower(PowerType powerType, const UnitModel* targetUnit) const;
  void TryApplyPower(PowerType powerType, UnitModel* targetUnit);
  void StartUnitAction(UnitActionType actionType);
  Fixed32 GetUnitActionRechargeProgress(UnitActionType actionType) const;

  UnitModel* GetUnit(int32_t unitID) const;
  UnitModel* GetUnit(int32_t slotX, int32_t slotY) const;
  ArtilleryModel* GetArtillery(int32_t artilleryID) const;
  void RecalculateUnitLists();

  TimelineInfo GetTimelineInfo() const;
  void SetTimelineInfo(const TimelineInfo& info);

 private:
  void StartMarch1State();

  ConsumableType m_consumable = ConsumableType::None;
  bool m_consumableSet = false;
};

}  // namespace VozazaradAderaz
