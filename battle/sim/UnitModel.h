#pragma once
// A unit of an army: a block of soldiers standing in one slot of its army's
// grid that waits, marches, changes slot, charges, shoots and dies as one.
// Its whole changeable state is one value record; other units are named in it
// by their battle-wide ids and soldiers by their index in the unit's soldier
// array, so that a restored saved state never refers to a stale object.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/sim/BattleGrid.h"
#include "battle/sim/BattleAnimSetup.h"
#include "battle/sim/BattleSimulationChargeSetup.h"
#include "battle/sim/ProjectileType.h"
#include "battle/sim/RandomSequence.h"
#include "battle/sim/BattleTypes.h"
#include "battle/sim/SoldierModel.h"
#include "battle/sim/StateHash.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/EquipmentItemType.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/PowerType.h"
#include "tuning/SkillType.h"
#include "tuning/UnitType.h"
#include "tuning/UnitTypeInfo.h"

namespace VozazaradAderaz {

class ArmyModel;
class BattleSimulation;
class MeleeFight;

#define VOZAZARADADERAZ_UNIT_STATE_TYPE_VALUES(V, A)                                              \
  V(Init)                                                                                         \
  V(Wait) V(March) V(Charge) V(MeleeFight) V(Regroup) V(MeleeWait) V(MeleeRange) V(MeleeTaunt) \
      V(Taunted) V(Die) V(Dead)
ENGINE_ENUM(UnitStateType, int32_t, VOZAZARADADERAZ_UNIT_STATE_TYPE_VALUES)

// A formation: points indexed [x index, y index], local to the front position.
using SoldierGrid = BattleGrid<Vector2D>;

class UnitModel {
 public:
  static constexpr int32_t CavalryVsInfantrySlotCount = 4;
  static constexpr int32_t CavalryVsCavalrySlotCount = 2;
  static constexpr int32_t NoUnit = -1;

  using StateType = UnitStateType;
  using ChargePhase = ChargePhaseType;

  struct ModelState {
    Fixed32 ActiveSkillTimeLeft;
    bool ActiveSkillUsed = false;
    int32_t X = 0;
    int32_t Y = 0;
    StateType State = StateType::Init;
    int32_t StateStartTimeStep = 0;
    ChargePhaseType ChargePhase = ChargePhaseType::Start;
    int32_t Enemy = NoUnit;  // unit ids
    int32_t TauntingEnemy = NoUnit;
    int32_t TauntedEnemy = NoUnit;
    Vector2D FrontPosition;
    Fixed32 MoveSpeed;
    Fixed32 TargetMoveSpeed;
    bool IsTaunted = false;
    PowerType ActivePowerType = PowerType::None;
    int32_t UsedPowerCount = 0;
    Vector2D AliveBoundingBoxMin;
    Vector2D AliveBoundingBoxMax;
    Vector2D BoundingBoxMin;
    Vector2D BoundingBoxMax;
    Fixed32 ActivePowerTimeLeft;
    int32_t SwapUnit = NoUnit;
    Fixed32 ChargeStartDelay;
    Fixed32 ChargePhaseTimeLeft;
    Fixed32 ChargeAttackValue;
    Fixed32 ChargeKillChance;
    bool InSlotChange = false;
    Fixed32 TimeToSlotChangeEnd;
    bool Frightened = false;
    bool IsReserve = false;
    int32_t ReinforceCount = 0;
    Fixed32 DelayToNextReinforceAttempt;
    Fixed32 TimeLeftToNextReinforceAttempt;
    bool Enabled = false;
    Fixed32 MeleeDelayToNextFleeCheck;
    bool MeleeOverlayPositions = false;
    int32_t DeadSoldierCount = 0;
    int32_t RangeEnemy = NoUnit;
    int32_t FutureRangeEnemy = NoUnit;
    bool TryFrightenMeleeEnemy = false;
    bool CanFireAtEnemy = false;
    Fixed32 RangeDelayToVolley;
    Fixed32 RangeDelayToVolleyMax;
    int32_t RangeCurrentVolleyID = 0;
    std::vector<int32_t> AliveSoldiers;  // indices into Soldiers, set when saved
    std::vector<int32_t> RangeAliveSoldiers;
    void HashInto(StateHasher& h) const;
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

  // setup is the owned unit of the configuration; soldierID is the army's
  // running soldier id counter.
  UnitModel(const MilitaryConfigUnit& setup, ArmyModel& army, int32_t slotX, int32_t slotY, int32_t unitID,
            int32_t& soldierID, BattleSimulation& simulation, int32_t reserveSoldierCount);
  UnitModel(const UnitModel&) = delete;
  UnitModel& operator=(const UnitModel&) = delete;

  ModelState CurrentState;
  int32_t UniqueID;
  int32_t MilitaryConfigID;
  UnitType Type;
  ArmyModel* Army;
  MilitaryConfigUnit InstanceSettings;
  BattleAnimGroupType AttackGroupType{};
  BattleAnimGroupType DefendGroupType{};
  BattleAnimGroupType LocomoGroupType{};
  BattleAnimGroupType MeleeLocomoGroupType{};
  BattleAnimGroupType RangedGroupType{};
  BattleAnimGroupType FleeGroupType{};
  int32_t SoldierCount = 0;
  // The soldiers' animation set for this unit type, held by the simulation.
  const BattleAnimGroup* Actions = nullptr;
  std::vector<std::unique_ptr<SoldierModel>> Soldiers;
  std::vector<SoldierModel*> AliveSoldiers;
  std::vector<SoldierModel*> RangeAliveSoldiers;
  SkillType ActiveSkillType = SkillType::None;
  int32_t ActiveSkillRank = 0;
  int32_t ReserveSoldierCount = 0;

  // ---- plain queries ----
  StateType State() const { return CurrentState.State; }
  bool Is(StateType s) const { return CurrentState.State == s; }
  bool IsWaiting() const { return Is(StateType::Wait); }
  bool IsMarching() const { return Is(StateType::March); }
  bool IsCharging() const { return Is(StateType::Charge); }
  bool IsMeleeFighting() const { return Is(StateType::MeleeFight); }
  bool IsRegrouping() const { return Is(StateType::Regroup); }
  bool IsMeleeWaiting() const { return Is(StateType::MeleeWait); }
  bool IsMeleeRanging() const { return Is(StateType::MeleeRange); }
  bool IsMeleeTaunting() const { return Is(StateType::MeleeTaunt); }
  bool IsTaunted() const { return Is(StateType::Taunted); }
  bool IsDead() const { return Is(StateType::Dead); }
  bool InRangeMode() const { return IsWaiting() || IsMarching() || IsMeleeRanging(); }
  bool IsInMelee() const { return IsMeleeFighting() || IsRegrouping() || IsMeleeWaiting() || IsMeleeRanging(); }
  bool IsAlive() const { return !AliveSoldiers.empty(); }
  bool IsEnabled() const { return CurrentState.Enabled; }
  bool IsReserve() const { return CurrentState.IsReserve; }
  bool Frightened() const { return CurrentState.Frightened; }
  PowerType ActivePowerType() const { return CurrentState.ActivePowerType; }
  int32_t DeadSoldierCount() const { return CurrentState.DeadSoldierCount; }
  bool IsSwarmed() const { return CurrentState.ActivePowerType == PowerType::Swarm; }
  int32_t X() const { return CurrentState.X; }
  int32_t Y() const { return CurrentState.Y; }
  SideType Side() const { return m_side; }
  SideType EnemySide() const { return Side() == SideType::Left ? SideType::Right : SideType::Left; }
  bool IsCavalry() const { return UnitTypeInfo::IsCavalry(Type); }
  bool IsArtillery() const { return UnitTypeInfo::IsArtillery(Type); }
  bool IsMercenaries() const;
  int32_t ForwardAngle() const;
  Vector2D ForwardDirection() const;
  RangeWeaponType RangeWeapon() const { return Settings().RangeWeapon; }
  ContactWeaponType ContactWeapon() const { return Settings().ContactWeapon; }
  ArmourType Armour() const { return Settings().Armour; }
  ShieldType Shield() const { return Settings().Shield; }
  ::MeleeType MeleeType() const { return Settings().MeleeType; }
  int32_t TierIndex() const { return Settings().TierIndex; }
  int32_t DisciplinePercent() const { return Settings().DisciplinePercent; }
  Fixed32 Discipline() const { return Fixed32(DisciplinePercent()) / Fixed32(100); }
  Fixed32 Chaos() const;
  bool HasRangeAttack() const { return RangeWeapon() != RangeWeaponType::None; }
  bool HasBow() const;
  bool IsRangeAttackCrossbow() const { return RangeWeapon() == RangeWeaponType::Crossbow; }
  bool HasSeparateRangeWeapon() const {
    return RangeWeapon() != RangeWeaponType::None && RangeWeapon() != RangeWeaponType::Javelin;
  }
  int32_t AttackValue() const;
  int32_t DefenceValue() const;
  int32_t RangeAttackValue() const;
  int32_t ChargeValue() const;
  Fixed32 AliveFraction() const;
  Vector2D AliveCentrePosition() const {
    return (CurrentState.AliveBoundingBoxMin + CurrentState.AliveBoundingBoxMax) / Fixed32::Two;
  }
  int32_t MeleeMoveTurn180Direction() const { return IsCavalry() ? -1 : 1; }
  int32_t MeleeFightTurn180Direction() const { return ContactWeapon() == ContactWeaponType::Spear ? -1 : 1; }
  bool IsInAdjacentLane(const UnitModel& target) const;
  UnitModel* GetAliveEnemyUnitInFront() const;
  bool HasEnemyUnitInFront() const { return GetAliveEnemyUnitInFront() != nullptr; }
  Fixed32 DistanceToEnemy() const;
  Fixed32 BoundingBoxSignedDistanceX(const UnitModel& other) const;
  bool AnySoldiersInSlotChange() const;
  bool AnySoldiersInMeleeFight() const;
  SoldierModel* GetAliveSoldier(Vector2D position, Fixed32 maxDistance, const SoldierModel* soldierToIgnore) const;
  std::string ToString() const;

  // Units named in the state, looked up by id (null for none).
  UnitModel* Enemy() const { return Lookup(CurrentState.Enemy); }
  UnitModel* RangeEnemy() const { return Lookup(CurrentState.RangeEnemy); }
  UnitModel* FutureRangeEnemy() const { return Lookup(CurrentState.FutureRangeEnemy); }
  UnitModel* SwapUnit() const { return Lookup(CurrentState.SwapUnit); }
  void SetEnemy(const UnitModel* u) { CurrentState.Enemy = IdOf(u); }

  // ---- state machine and step ----
  void ChangeState(StateType newState);
  void Update(Fixed32 deltaTime);
  void UpdateBoundingBoxes();
  void RecalculateAliveSoldiers();
  void OnSoldierDying(SoldierModel& soldier);
  void OnSoldierDead();
  void OnSoldierFlee(SoldierModel& soldier);
  void StartVictoryState();
  void ReserveCancelled();

  // ---- movement, slots and formation ----
  SoldierGrid CreateSoldierGrid(RandomSequence* random) const;
  static SoldierGrid CreatePerturbedGrid(Vector2D origin, int32_t countX, int32_t countY, Fixed32 spacingX,
                                         Fixed32 spacingY, Fixed32 maxRandomX, Fixed32 maxRandomY,
                                         RandomSequence* random);
  bool CanChangeSlot() const;
  bool CanChangeSlotTo(int32_t slotX, int32_t slotY, bool allowForwardsIntoEmptySlot) const;
  void ChangeSlot(int32_t slotX, int32_t slotY, UnitModel* enemyUnitToSwapTo);
  void StartSlotChange(UnitModel* swapUnit, int32_t x, int32_t y, Vector2D frontPosition,
                       Fixed32 timeToSlotChangeEnd);
  void UpdateSlotChange(Fixed32 deltaTime);
  void ResolveCollisons(const UnitModel& collidingUnit, Fixed32 strength);
  void ActivateReserve();
  void ReserveCancelled(int32_t newSlotX, int32_t newSlotY);
  void ResetSoldierPositionsToSlotPositions();
  void StartCharge();

  // ---- charge ----
  bool CanChargeBoost() const;
  void StartChargeBoost() { StartChargePhase(ChargePhase::Faster, Fixed32::One); }
  Fixed32 ChargeBoost() const;
  static bool IsPerfectCharge(Fixed32 value) { return value >= Fixed32::One - Fixed32::OneTwentieth; }
  void StartChargePhase(ChargePhase phase);
  void StartChargePhase(ChargePhase phase, Fixed32 durationMultiplier);
  Fixed32 GetAndUpdateChargeKillChance();
  // The kill chance of this unit's blow or shot against enemy (the Enemy or
  // RangeEnemy when null), with this unit's own powers and skills in force;
  // zero when there is no one to hit.
  Fixed32 MeleeKillChance(const UnitModel* enemy = nullptr) const;
  Fixed32 RangeKillChance(const UnitModel* enemy = nullptr) const;
  SoldierModel* GetChargeTargetSoldier(const SoldierModel& attacker, const SoldierModel* targetSoldierToIgnore) const;
  Fixed32 ChargeAccelerationInPhase(ChargePhase phase) const;
  Fixed32 ChargeInitialVelocityInPhase(ChargePhase phase) const;

  // ---- ranged attacks ----
  bool CanRangeAttackNow() const;
  bool CanRangeTarget(const UnitModel& target) const;
  bool IsInMyRange(const UnitModel& enemy) const;
  Fixed32 RangeRadius() const;
  bool HasLineOfSightTo(const UnitModel& target) const;
  bool CanRangeFireAt(const UnitModel& target) const;
  bool CanRangeTargetAnyone() const;
  void SetRangeAttackEnemy(const UnitModel* target);
  void CheckRangeTargetValid();
  void TimestepUpdateRange(Fixed32 deltaTime);
  Fixed32 RandomVolleyDelay() const;
  Fixed32 DelayToNextVolley() const;
  SoldierModel* GetRandomRangeAliveSoldier() const;
  void OnSoldierRangeKillTargeted(SoldierModel& soldier);
  void OnSoldierRangeKillSurvived(SoldierModel& soldier);
  bool HasFlamingRangeAttack() const;
  ProjectileType RangeProjectileType() const;

  // ---- skills, powers and reinforcements ----
  void StartPower(PowerType powerType, int32_t powerDuration);
  void EndPower();
  int32_t ActivePowerValue() const;
  int32_t ActiveSkillValue() const;
  Fixed32 GetSkillValue(SkillType skillType) const;
  bool HasUnusedActiveSkill() const { return ActiveSkillType != SkillType::None && !CurrentState.ActiveSkillUsed; }
  bool HasActiveActiveSkill() const;
  UnitModel* SaviourSkillTargetUnit() const;
  bool CanUseSaviourSkillNow() const;
  bool CanUseActiveSkillNow() const;
  void TryStartActiveSkill();
  void EndActiveSkill() { CurrentState.ActiveSkillTimeLeft = Fixed32::Zero; }
  void StartReinforce(int32_t soldierCount, int32_t spawnDelay);
  void CreateReinforcements();
  SoldierModel* GetBestDeadSoldierToResurrect() const;
  SoldierModel* GetBestFleeingSoldierToResurrect() const;
  Vector2D GetBestSoldierResurrectSlotPosition() const;

  // ---- melee engagement, taunts and fright (UnitMelee.cpp) ----
  void UpdateMelee();
  void UpdateFightOpportunities();
  void UpdateMeleeWait(Fixed32 deltaTime);
  void UpdateMeleeRange(Fixed32 deltaTime);
  void GetVerticalEnemies(UnitModel*& above, UnitModel*& below) const;
  bool HasVerticalEnemies() const;
  bool CanTaunt(const UnitModel& target) const;
  bool CanTauntAnyone() const;
  void TauntEnemy(UnitModel& enemyUnit);
  void UpdateTaunt();
  void UpdateTaunted();
  void Frightened(bool value);
  void FrightenEnemy();
  bool RollUnshakable() const;
  void TryToWarCryEnemy();
  void TryToBattleCryEnemy();
  Fixed32 FleeChance() const;
  // A medal's tuning value when the unit has it equipped, else 0.
  int32_t GetEquipmentValue(EquipmentItemType itemType) const;
  // end of melee engagement

  // The enemy's alive soldiers sorted by their y coordinate (raw value, then
  // place in its alive list), for the charge's searches while this unit's
  // soldiers update: only this unit's soldiers move then, and the enemy's
  // alive list can only lose soldiers, which its change count shows. Null
  // outside that loop or for coordinates beyond the exact range of the
  // searches.
  struct SoldierByY {
    int64_t y;
    uint32_t alive;  // place in the enemy's AliveSoldiers
  };
  const std::vector<SoldierByY>* EnemySoldiersByY(const UnitModel& enemy) const;
  // The places in enemy's AliveSoldiers of the soldiers with y in [low, high]
  // (raw values), in no particular order; false when there is no index.
  template <typename Each>
  bool ForEnemySoldiersInY(const UnitModel& enemy, int64_t low, int64_t high, Each each) const;

  TimelineInfo GetTimelineInfo() const;
  void SetTimelineInfo(const TimelineInfo& info);

  const BattleSystemSetup::UnitSetup& Settings() const { return m_settings ? *m_settings : EmptySettings(); }

  // The fights in progress whose first left or first right fighter is one of
  // this unit's soldiers, in ascending id order (the battlefield's order);
  // kept by the fights themselves.
  const std::vector<MeleeFight*>& MeleeFights() const { return m_meleeFights; }
  void AddMeleeFight(MeleeFight& fight);
  void RemoveMeleeFight(const MeleeFight& fight);
  BattleSimulation& Simulation() const { return *m_simulation; }

 private:
  UnitModel* Lookup(int32_t id) const;
  static int32_t IdOf(const UnitModel* u) { return u ? u->UniqueID : NoUnit; }
  void SetAnimationGroupTypes();
  void StartStateDie();
  void StartChargeState();
  void StartMeleeRegroup();
  void UpdateWaitOrMarch(Fixed32 deltaTime);
  void UpdateCharge(Fixed32 deltaTime);
  void UpdateRegroup(Fixed32 deltaTime);
  void TurnToRangedFire();
  int32_t SoldierIndex(const SoldierModel& soldier) const;
  static void Remove(std::vector<SoldierModel*>& list, const SoldierModel* soldier);
  // The setup of a unit type the tuning record does not describe: no soldiers.
  static const BattleSystemSetup::UnitSetup& EmptySettings();

  void AliveSoldiersChanged() { ++m_aliveChanges; }

  const BattleSystemSetup::UnitSetup* m_settings = nullptr;
  SideType m_side;  // the army's side, which never changes
  uint64_t m_aliveChanges = 0;
  bool m_soldiersUpdating = false;
  mutable const UnitModel* m_byYEnemy = nullptr;
  mutable uint64_t m_byYChanges = 0;
  mutable std::size_t m_byYCount = 0;
  mutable bool m_byYUsable = false;
  mutable std::vector<SoldierByY> m_byY;
  std::vector<MeleeFight*> m_meleeFights;
  BattleSimulation* m_simulation;
};

template <typename Each>
bool UnitModel::ForEnemySoldiersInY(const UnitModel& enemy, int64_t low, int64_t high, Each each) const {
  const std::vector<SoldierByY>* byY = EnemySoldiersByY(enemy);
  if (!byY) return false;
  auto it = std::lower_bound(byY->begin(), byY->end(), low, [](const SoldierByY& e, int64_t y) { return e.y < y; });
  for (; it != byY->end() && it->y <= high; ++it) each(it->alive);
  return true;
}

}  // namespace VozazaradAderaz
