/*
 * Keeps the values that change during a battle in small copyable state structs, apart from the
 * objects that hold them, so that an army can be hashed, captured by GetTimelineInfo and put back
 * by SetTimelineInfo. The current phase is one field of that state, and the phase queries are
 * plain tests of it. Powers and unit actions share one recharge scheme: a start sets the total and
 * the remaining time to the same value, Update counts the remainder down to zero, and progress is
 * derived from the two. Units are owned in one list, while the alive lists point into it and have
 * to be kept in step with it.
 */
#pragma once
// One side of a battle: its units on the slot grid and its artillery pieces,
// its powers and its four shared unit actions, the army-wide phases (wait,
// two marches, fight, finished), the front line's position, the reserve
// units that step up into emptied lanes, the mercenary reserve unit that a
// consumable brings in, and the army's part of a saved state.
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
#include "tuning/MilitaryConfig.h"
#include "tuning/PowerType.h"
#include "tuning/UnitType.h"

class BattleSystemSetup;

namespace VozazaradAderaz {

class BattlefieldModel;

// The army's phase (ArmyModel::StateType).
#define VOZAZARADADERAZ_ARMY_STATE_TYPE_VALUES(V, A) \
  V(Init) V(Wait) V(March1) V(March2) V(Fight) V(FinishDead) V(FinishAlive)
// Two values end the battle for an army, FinishDead and FinishAlive. IsFinished accepts both,
// while IsDead accepts only the first, so a new end phase would have to be added to IsFinished as
// well.
ENGINE_ENUM(ArmyStateType, int32_t, VOZAZARADADERAZ_ARMY_STATE_TYPE_VALUES)

// A power the army took into battle, with its recharge.
class Power {
 public:
  // Holds only the two times. Type, rank, cooldown bonus and master effects stay in the Power
  // itself, so a saved state makes sense only for the same power. A new field affects the hash
  // only if HashInto adds it too.
  struct ModelState {
    Fixed32 RechargeTime;
    Fixed32 RechargeTimeLeft;
    void HashInto(StateHasher& h) const {
      h.Add(RechargeTime);
      h.Add(RechargeTimeLeft);
    }
  };
  static constexpr Fixed32 ms_instantRechargeTime = Fixed32::One;

  Power(const MilitaryConfig::PowerConfig& powerConfig, const BattleSystemSetup* battleSystemSetup);

  ModelState CurrentState;

  PowerType Type() const { return m_type; }
  int32_t Rank() const { return m_rank; }
  int32_t PowerCooldownBonus() const { return m_cooldownBonus; }
  const std::vector<MasterEffectType>& MasterEffects() const { return m_masterEffects; }

  // Gives the finished share of the recharge, from zero to one: with 20 in total and 5 left it is
  // 1 - 5/20 = 0.75. The early return also avoids a division by zero when both times are zero. Its
  // exact comparison with zero relies on Update never leaving a negative remainder.
  Fixed32 RechargeProgress() const {
    if (CurrentState.RechargeTimeLeft == Fixed32::Zero) return Fixed32::One;
    return Fixed32::One - CurrentState.RechargeTimeLeft / CurrentState.RechargeTime;
  }
  // The clamp absorbs a step longer than the remainder: 0.3 left and a step of 0.5 gives 0, not
  // -0.2.
  void Update(Fixed32 deltaTime) {
    CurrentState.RechargeTimeLeft = Fixed32::Max(Fixed32::Zero, CurrentState.RechargeTimeLeft - deltaTime);
  }
  void StartRecharge(Fixed32 rechargeTime) { CurrentState = {rechargeTime, rechargeTime}; }
  // Scales both times by the same factor, so a running recharge gets shorter while its progress
  // stays put: 20 in total and 5 left with a speedup of 0.25 become 15 and 3.75, still 0.75 done.
  // The change is made to the current values, so repeated calls compound, and a later
  // StartRecharge replaces it.
  void SetRechargeSpeedup(Fixed32 speedup) {
    CurrentState.RechargeTime = CurrentState.RechargeTime * (Fixed32::One - speedup);
    CurrentState.RechargeTimeLeft = CurrentState.RechargeTimeLeft * (Fixed32::One - speedup);
  }
  void ChangeToInstantRecharge() {
    if (CurrentState.RechargeTimeLeft > Fixed32::Zero) {
      CurrentState.RechargeTimeLeft =
          (ms_instantRechargeTime / CurrentState.RechargeTime) * ms_instantRechargeTime;
      CurrentState.RechargeTime = ms_instantRechargeTime;
    }
  }
  Fixed32 GetRefreshDuration(const BattleSystemSetup* settings, ConsumableType consumableType) const;

 private:
  PowerType m_type;
  int32_t m_rank;
  int32_t m_cooldownBonus;
  std::vector<MasterEffectType> m_masterEffects;
  // Not owned: Power has no destructor that frees it, so the setup must outlive any use made of it
  // here.
  const BattleSystemSetup* m_battleSystemSetup;
};

// One of the army's shared unit actions, with its recharge.
class UnitAction {
 public:
  // Both times are needed to restore progress, since the remainder alone does not tell how long
  // the recharge was.
  struct ModelState {
    Fixed32 RechargeTimeTotal;
    Fixed32 RechargeTimeLeft;
    void HashInto(StateHasher& h) const {
      h.Add(RechargeTimeTotal);
      h.Add(RechargeTimeLeft);
    }
  };
  static constexpr Fixed32 ms_instantRechargeTime = Fixed32::One;

  ModelState CurrentState;

  // Returns early for a remainder of zero or less, which keeps an action that is not recharging
  // from dividing by its total. Otherwise 8 in total with 2 left gives 1 - 2/8 = 0.75.
  Fixed32 RechargeProgress() const {
    if (CurrentState.RechargeTimeLeft <= Fixed32::Zero) return Fixed32::One;
    return Fixed32::One - CurrentState.RechargeTimeLeft / CurrentState.RechargeTimeTotal;
  }
  void Update(Fixed32 deltaTime) {
    CurrentState.RechargeTimeLeft = Fixed32::Max(Fixed32::Zero, CurrentState.RechargeTimeLeft - deltaTime);
  }
  void StartNormalRecharge(Fixed32 rechargeTime) { CurrentState = {rechargeTime, rechargeTime}; }
  // Instant still means a recharge of length one, not zero: progress starts at 1 - 1/1 = 0 and is
  // full once the Update steps add up to one.
  void StartInstantRecharge() { CurrentState = {ms_instantRechargeTime, ms_instantRechargeTime}; }
  void ChangeToInstantRecharge() {
    if (CurrentState.RechargeTimeLeft > Fixed32::Zero) {
      CurrentState.RechargeTimeLeft =
          (ms_instantRechargeTime / CurrentState.RechargeTimeTotal) * ms_instantRechargeTime;
      CurrentState.RechargeTimeTotal = ms_instantRechargeTime;
    }
  }
};

class ArmyModel {
 public:
  static constexpr int32_t LeftMercenaryReservesID = 50;
  static constexpr int32_t RightMercenaryReservesID = 150;
  static constexpr int32_t RiderBrotherhoodSkillReinforceOtherUnitsValue = 1;
  static constexpr int32_t FeatherBrotherhoodSkillReinforceOtherUnitsValue = 2;

  using StateType = ArmyStateType;

  struct ModelState {
    StateType State = StateType::Init;
    Fixed32 StateDuration;
    Fixed32 StateTimeLeft;
    Fixed32 FrontLinePositionX;
    Fixed32 ScoutPowerTimeLeft;
    // Kept as an id instead of a pointer, so the state can be copied and restored without
    // referring to a particular unit object.
    int32_t ScoutPowerTargetUnitID = -1;  // unique id, -1 for none
    bool UsedPowers = false;
    int32_t PerfectChargeCount = 0;
    int32_t ArtilleryKillCount = 0;
    // Whether the consumable's effects are in this state; a restore to a
    // state from before they were applied applies them again.
    bool ConsumableApplied = false;
    void HashInto(StateHasher& h) const;
  };

  // Carries neither the alive lists nor the chosen consumable type. After a restore the alive
  // lists must again match the restored units, or the counts and lookups built on them go stale.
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
  ArmyModel(const ArmyModel&) = delete;
  ArmyModel& operator=(const ArmyModel&) = delete;

  ModelState CurrentState;
  Fixed32 ForwardX;
  SideType Side;
  int32_t AITier = 0;
  BattlefieldModel* Battlefield;
  // Null until it is linked; the constructor has no parameter for the opposing army.
  ArmyModel* EnemyArmy = nullptr;
  Vector2D StartPosition;
  UnitType MercenariesType = UnitType::SaxonMercenaries;
  int32_t PowerCooldownReduction = 0;
  // Owns the units through pointers, so growing the vector does not move the units and raw
  // pointers to them stay valid. Removing or replacing an entry destroys its unit and leaves such
  // pointers dangling.
  std::vector<std::unique_ptr<UnitModel>> Units;
  std::vector<std::unique_ptr<ArtilleryModel>> Artilleries;
  std::vector<std::unique_ptr<Power>> Powers;
  // Held by value, so there are four at all times, unlike the powers, whose number can vary.
  std::array<UnitAction, 4> UnitActions;
  // Plain pointers that own nothing. They must refer to units still held in Units.
  std::vector<UnitModel*> AliveUnits;
  std::vector<UnitModel*> EnabledAliveUnits;

  // ---- phases and properties ----
  bool IsWaiting() const { return CurrentState.State == StateType::Wait; }
  bool IsPhase1Marching() const { return CurrentState.State == StateType::March1; }
  bool IsPhase2Marching() const { return CurrentState.State == StateType::March2; }
  bool IsFighting() const { return CurrentState.State == StateType::Fight; }
  bool IsDead() const { return CurrentState.State == StateType::FinishDead; }
  bool IsFinished() const {
    return CurrentState.State == StateType::FinishDead || CurrentState.State == StateType::FinishAlive;
  }
  // Correct only while AliveUnits is up to date and has no duplicates: 12 units with 9 alive gives
  // 3.
  int32_t NotAliveUnitCount() const { return static_cast<int32_t>(Units.size() - AliveUnits.size()); }
  bool UsedPowers() const { return CurrentState.UsedPowers; }
  int32_t PerfectChargeCount() const { return CurrentState.PerfectChargeCount; }
  int32_t ArtilleryKillCount() const { return CurrentState.ArtilleryKillCount; }
  // Looks at the timer alone and ignores the target id, so the power counts as active until the
  // timer reaches zero.
  bool ScoutPowerActive() const { return CurrentState.ScoutPowerTimeLeft > Fixed32::Zero; }
  // Init and the two finish phases also give 1, along with March2 and Fight.
  int32_t FrontLineSlotX() const { return IsWaiting() || IsPhase1Marching() ? 0 : 1; }
  bool ArtilleryIsBlocking() const;
  // The two sides get different ids, 50 for the left and 150 otherwise, so the id alone tells
  // which army the mercenary reserve belongs to.
  int32_t MercenaryReservesID() const {
    return Side == SideType::Left ? LeftMercenaryReservesID : RightMercenaryReservesID;
  }
  UnitModel* ScoutPowerTargetUnit() const;

  ConsumableType Consumable() const { return m_consumable; }
  void Consumable(ConsumableType value);

  // ---- slot positions ----
  Vector2D SlotDistance(int32_t dX, int32_t dY) const;
  Vector2D UnitStartPosition(int32_t slotX, int32_t slotY) const;

  static int32_t MercenaryTier(UnitType mercenariesType, int32_t armyRank);
  static int32_t ReserveSoldierCount(const MilitaryConfig& militaryConfig, const MilitaryConfigUnit& unit,
                                     const BattleSystemSetup* tuning);

  void Update(Fixed32 deltaTime);
  void ChangeState(StateType newState, Fixed32 stateDuration);
  // Changes only the remaining time. Neither the phase nor StateDuration is touched, so the two
  // times may differ afterwards.
  void SetWaitTime(Fixed32 time) { CurrentState.StateTimeLeft = time; }
  // A surrendering army ends in FinishAlive, so IsFinished is true but IsDead is false.
  // EnemySurrendered makes the same change, which means the phase alone does not show which side
  // gave up.
  void Surrendered() { ChangeState(StateType::FinishAlive, Fixed32::MaxValue); }
  void EnemySurrendered() { ChangeState(StateType::FinishAlive, Fixed32::MaxValue); }
  // The power factor divisor of the tiredness rule at the given step.
  static Fixed32 TirednessFactor(int32_t timestepIndex, Fixed32 timestep, int32_t timeToTired,
                                 int32_t tiredPowersTimesSlow);

  // ---- unit actions and powers ----
  void StartUnitAction(UnitActionType actionType);
  Fixed32 GetUnitActionRechargeProgress(UnitActionType actionType) const;
  Power* GetPower(PowerType powerType) const;
  int32_t GetPowerRank(PowerType powerType) const;
  int32_t GetPowerValue(PowerType powerType, UnitType unitType) const;
  bool IsPowerRecharging(PowerType powerType) const;
  void StartPowerRecharge(PowerType powerType);
  bool CanApplyPower(PowerType powerType) const;
  bool CanApplyPower(PowerType powerType, const UnitModel* targetUnit) const;
  void TryApplyPower(PowerType powerType, UnitModel* targetUnit);
  void StartOverwhelmPower();
  void StartScoutPower(UnitModel* targetUnit);

  // ---- lookups ----
  UnitModel* GetUnit(int32_t unitID) const;
  UnitModel* GetUnit(int32_t slotX, int32_t slotY) const;
  UnitModel* GetAliveUnit(int32_t slotX, int32_t slotY) const;
  ArtilleryModel* GetArtillery(int32_t artilleryID) const;
  ArtilleryModel* GetArtillery(int32_t slotX, int32_t slotY) const;
  UnitModel* GetEnabledAliveFrontUnit(int32_t slotY) const;
  UnitModel* GetEnabledAliveRearUnit(int32_t slotY) const;
  bool CanActivateReserveInLane(int32_t slotY) const;
  void OnUnitDie(UnitModel& dyingUnit);
  void RecalculateUnitLists();

  TimelineInfo GetTimelineInfo() const;
  void SetTimelineInfo(const TimelineInfo& info);
  void SendArmyCompositionMetrics() const;

  // Hands out the pointer without ownership; callers must not delete it.
  const BattleSystemSetup* Tuning() const { return m_battleSystemSettings; }

 private:
  void StartMarch1State();
  void UpdateReserves();

  const BattleSystemSetup* m_battleSystemSettings = nullptr;
  ConsumableType m_consumable = ConsumableType::None;
  bool m_consumableSet = false;
};

}  // namespace VozazaradAderaz
