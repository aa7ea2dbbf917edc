#pragma once
// One soldier of a unit: its whole changeable state in one value record, its
// ten states and per-step update, the animation clock that times what it
// does, walking and turning in formation, its part in the unit's charge,
// fleeing, ranged fire and being hit by projectiles and area impacts.
//
// Other soldiers are named in the state by their battle-wide ids and melee
// fights by their fight ids (-1 for none), so a restored saved state never
// refers to a stale object.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/sim/BattleAnimSetup.h"
#include "battle/sim/ProjectileType.h"
#include "battle/sim/StateHash.h"
#include "battle/sim/Vector2D.h"
#include "engine/core/enum_names.h"
#include "tuning/ArmourType.h"
#include "tuning/PowerType.h"
#include "tuning/SkillType.h"

class BattleSystemSetup;

namespace VozazaradAderaz {

class ArtilleryModel;
class BattleSimulation;
class MeleeFight;
class ProjectileModel;
class UnitModel;

#define VOZAZARADADERAZ_SOLDIER_STATE_TYPE_VALUES(V, A) \
  V(Init)                                               \
  V(Unit) V(Charge) V(MeleeRange) V(MeleeWait) V(MeleeMove) V(MeleeFight) V(MeleeFlee) V(Dying) V(Dead)
ENGINE_ENUM(SoldierStateType, int32_t, VOZAZARADADERAZ_SOLDIER_STATE_TYPE_VALUES)

#define VOZAZARADADERAZ_MELEE_FLEE_STATE_VALUES(V, A) V(None) V(DropWeapon) V(Turn) V(Run)
ENGINE_ENUM(MeleeFleeStateType, int32_t, VOZAZARADADERAZ_MELEE_FLEE_STATE_VALUES)

#define VOZAZARADADERAZ_SOLDIER_QUADRANT_TYPE_VALUES(V, A) V(Front) V(Left) V(Back) V(Right)
ENGINE_ENUM(SoldierQuadrantType, int32_t, VOZAZARADADERAZ_SOLDIER_QUADRANT_TYPE_VALUES)

#define VOZAZARADADERAZ_SOLDIER_CAVALRY_QUADRANT_TYPE_VALUES(V, A) \
  V(LeftFront) V(RightFront) V(LeftRear) V(RightRear)
ENGINE_ENUM(SoldierCavalryQuadrantType, int32_t, VOZAZARADADERAZ_SOLDIER_CAVALRY_QUADRANT_TYPE_VALUES)

class SoldierModel {
 public:
  using StateType = SoldierStateType;
  using QuadrantType = SoldierQuadrantType;
  using CavalryQuadrantType = SoldierCavalryQuadrantType;
  static constexpr int32_t NoSoldier = -1;
  static constexpr int32_t NoFight = -1;

  struct ModelState {
    // Laid out by use, as the soldiers are read in every step's passes and
    // updates: what the passes over a unit's soldiers and over the fights'
    // fighters read (state, flight, melee target and fights, the action under
    // way, place and size) comes first, and the flags after it; then what
    // every update reads and writes (radius, speeds, turns, the action's
    // clock, the fire delay), then walking and slot changes, then what only
    // melee, charges, deaths and skills use. Fields of four bytes go in pairs
    // so that no padding lengthens the record.
    StateType State = StateType::Init;
    MeleeFleeStateType MeleeFleeState = MeleeFleeStateType::None;
    int32_t MeleeMoveTarget = NoSoldier;  // soldier id
    int32_t MeleeFight = NoFight;         // fight id
    int32_t MeleeNewFight = NoFight;      // fight id
    int32_t ActionIndex = -1;
    Vector2D Position;
    Fixed32 Radius;
    Vector2D LocalSlotPosition;  // relative to the unit's front position
    bool InSlotChange = false;
    bool IsVolleyRangeFire = false;
    bool IsRangeKillTarget = false;
    bool IsOnFire = false;
    bool SinkAtDeath = true;
    bool MeleeMoveTurning = false;
    bool MeleeFightIsAttacker = false;
    bool MustMeleeFightFlee = false;
    Fixed32 TargetRadius;
    Fixed32 MoveSpeed;
    Fixed32 TargetMoveSpeed;
    Fixed32 DeltaRotation;
    Fixed32 ActionRotationRemaining;
    Fixed32 ActionStartDelay;
    Fixed32 ActionTimeLeft;
    Fixed32 DelayToRangeFire = -Fixed32::One;
    Fixed32 SkillOrPowerUsedDelay;
    Fixed32 ActionTimeDone;
    Fixed32 ActionSpeed = Fixed32::One;
    Fixed32 Rotation;  // degrees
    Vector2D Direction;
    Fixed32 StartWalkDelay;
    Fixed32 SlotChangeStartDelay;
    Fixed32 SlotChangeDistance;
    Fixed32 ActionRotationVelocity;
    Vector2D MeleeMoveGoalPosition;
    Fixed32 MeleeFightSlotsRotation;
    int32_t ChargeIgnore = NoSoldier;  // soldier id
    int32_t ChargeAttemptCount = 0;
    int32_t ActionStartID = 0;
    int32_t ResurrectedCount = 0;
    int32_t TimestepOfDeath = -10000;
    int32_t SkillOrPowerUsed = 0;
    int32_t SkillRemainingFlurryVolleys = 0;
    BattleAnimCategoryType ActionCategory = BattleAnimCategoryType::None;
    ProjectileType ProjectileInChest = ProjectileType::None;
    std::vector<int32_t> MeleeFightSlots;  // soldier ids; the length is fixed at construction

    void HashInto(StateHasher& h) const;
  };

  struct TimelineInfo {
    ModelState State;
    void HashInto(StateHasher& h) const { State.HashInto(h); }
  };

  SoldierModel(int32_t id, UnitModel& unit, Vector2D localSlotPosition, BattleSimulation& simulation,
               bool startDead);
  SoldierModel(const SoldierModel&) = delete;
  SoldierModel& operator=(const SoldierModel&) = delete;

  // Before the state, next to its first fields: every update reads them.
  int32_t ID;
  UnitModel* Unit;
  BattleSimulation* Simulation;
  ModelState CurrentState;

  // ---- plain queries ----
  StateType State() const { return CurrentState.State; }
  bool IsAlive() const { return CurrentState.State != StateType::Dying && CurrentState.State != StateType::Dead; }
  bool IsDead() const { return CurrentState.State == StateType::Dead; }
  bool IsFleeing() const { return CurrentState.MeleeFleeState != MeleeFleeStateType::None; }
  bool FleeingHasDroppedWeapons() const {
    return CurrentState.MeleeFleeState == MeleeFleeStateType::Turn ||
           CurrentState.MeleeFleeState == MeleeFleeStateType::Run;
  }
  bool IsMoving() const;
  bool ExecutingAction() const { return CurrentState.ActionIndex >= 0; }
  MeleeFleeStateType MeleeFleeState() const { return CurrentState.MeleeFleeState; }
  Vector2D Position() const { return CurrentState.Position; }
  Fixed32 Radius() const { return CurrentState.Radius; }
  bool MustMeleeFightFlee() const { return CurrentState.MustMeleeFightFlee; }
  bool InSlotChange() const { return CurrentState.InSlotChange; }
  Vector2D SlotPosition() const;
  Fixed32 DistanceToSlotPosition() const { return (CurrentState.Position - SlotPosition()).Magnitude(); }
  int32_t RotationSpeed() const;
  Fixed32 RandomisedActionSpeed();
  Fixed32 Rotation() const { return CurrentState.Rotation; }
  void SetRotation(Fixed32 value);
  Fixed32 TargetRotation() const;
  void SetTargetRotation(Fixed32 value);
  void SetTargetDirection(Vector2D v);
  static bool IsRangeAnimationCategory(BattleAnimCategoryType category);
  static void GetPowerOrSkillTypeFromIndex(int32_t index, PowerType& powerType, SkillType& skillType);
  std::string ToString() const;
  // A soldier named by id in the state, looked up on the battlefield (null for none).
  SoldierModel* LookupSoldier(int32_t soldierID) const;

  // ---- states ----
  void ChangeState(StateType newState, SoldierModel* target = nullptr);
  void StartVictoryState() { ChangeState(StateType::MeleeWait); }
  void StrikeVictoryPose(Vector2D direction);
  void TryToFlee();
  void Update(Fixed32 deltaTime);

  // ---- animation actions ----
  void PlayAction(const BattleAnimInfo& actionInfo, BattleAnimCategoryType category, Fixed32 speed, Fixed32 delay,
                  int32_t actionRotation, const BattleAnimInfo* syncTo);
  // Null when the unit's animation set has no variation of the category.
  const BattleAnimInfo* GetRandomAction(BattleAnimCategoryType category);
  void PlayActionCategory(BattleAnimCategoryType category, int32_t actionRotation);
  void PlayActionCategory(BattleAnimCategoryType category, Fixed32 speed, Fixed32 delay, int32_t actionRotation,
                          const BattleAnimInfo* syncTo);

  // ---- the indicator of a power or skill that took effect ----
  void SetSkillOrPowerUsed(int32_t index);
  void SetSkillOrPowerUsed(PowerType powerType) { SetSkillOrPowerUsed(static_cast<int32_t>(powerType)); }
  void SetSkillOrPowerUsed(SkillType skillType) { SetSkillOrPowerUsed(static_cast<int32_t>(skillType) + 10); }

  // ---- death and resurrection ----
  void Die(BattleAnimCategoryType category) { Die(category, Fixed32::Zero, Fixed32::One); }
  void Die(BattleAnimCategoryType category, Fixed32 delay, Fixed32 speed);
  void Die(Vector2D projectilePosition, Vector2D projectileDirection, const ProjectileModel& projectile);
  void Resurrect();
  void ResetPositionToSlotPosition() { CurrentState.Position = SlotPosition(); }
  void AbortSlotChange();

  // ---- movement and turning ----
  void MovePosition(Fixed32 distance) { CurrentState.Position += CurrentState.Direction * distance; }
  Fixed32 GetDeltaAngleToPosition(Vector2D position) const;
  QuadrantType GetTargetQuadrant(Vector2D targetPosition) const;
  QuadrantType GetTargetQuadrant(const SoldierModel& target) const { return GetTargetQuadrant(target.Position()); }
  Fixed32 GetTargetQuadrantAngle(Vector2D position) const;
  Fixed32 GetTargetQuadrantAngle(const SoldierModel& target) const {
    return GetTargetQuadrantAngle(target.Position());
  }
  CavalryQuadrantType GetTargetCavalryQuadrant(Vector2D targetPosition) const;
  bool IsFacing(const SoldierModel& target) const;
  bool TryNonMeleeStepRotation(Vector2D goalPosition);
  void TurnToFacePosition(Vector2D position, bool rotateWhenInFrontQuadrant);
  void StartSlotChange();
  void ResolveCollisions(const UnitModel&, Fixed32) {}
  // Pushed a little out of every fight of its unit (MeleeFights()) it overlaps.
  void ResolveColllisions();

  // ---- ranged fire and projectile hits ----
  void FireVolley();
  // The unit's flurry skill: the next shot after fireDelay, then volleys extra shots.
  void SetFlurry(Fixed32 fireDelay, int32_t volleys) {
    CurrentState.DelayToRangeFire = fireDelay;
    CurrentState.SkillRemainingFlurryVolleys = volleys;
  }
  void FireRangeWeapon();
  void MakeRangeKillTarget();
  void OnProjectileHit(Vector2D projectileStartPosition, const ProjectileModel& projectile);
  void OnAOEProjectileImpact(const ProjectileModel& projectile);

  // ---- saved state ----
  TimelineInfo GetTimelineInfo() const { return {CurrentState}; }
  void SetTimelineInfo(const TimelineInfo& info);

  // ---- per-state work ----
  void UpdateStateUnit(Fixed32 deltaTime);
  void UpdateSlotChange(Fixed32 deltaTime);
  void StartStateCharge();
  void UpdateStateCharge(Fixed32 deltaTime);
  void UpdateStateMeleeRange(Fixed32 deltaTime);
  void StartStateMeleeWait();
  void StartStateMeleeFlee();
  void UpdateStateMeleeFlee(Fixed32 deltaTime);
  void StartStateDying();
  void StartStateDead();
  void UpdateStateDying(Fixed32 deltaTime);
  void UpdateRotation(Fixed32 deltaTime);

  // Melee engagement (SoldierMelee.cpp)
  void StartStateMeleeMove();
  void StartStateMeleeFight(SoldierModel* target, StateType oldState);
  void UpdateStateMeleeWait(Fixed32 deltaTime);
  void UpdateStateMeleeMove(Fixed32 deltaTime);
  void UpdateStateMeleeFight();
  void ClearAllMeleeFightSlots();
  // The blow lists, in their fixed order.
  static const std::span<const BattleAnimCategoryType> ms_meleeGeneralInfVsInfKillCategories;
  static const std::span<const BattleAnimCategoryType> ms_meleeSpearInfVsInfKillCategories;
  static const std::span<const BattleAnimCategoryType> ms_meleeInfVsCavKillCategories;
  static const std::span<const BattleAnimCategoryType> ms_meleeInfVsInfHitCategories;
  static const std::span<const BattleAnimCategoryType> ms_meleeInfVsCavHitCategories;
  // The fights named in the state (null for none or for a fight that has ended).
  VozazaradAderaz::MeleeFight* CurrentMeleeFight() const;
  VozazaradAderaz::MeleeFight* NewMeleeFight() const;
  bool HasMeleeFight() const { return CurrentState.MeleeFight != NoFight; }
  bool HasMeleeMoveTarget() const { return CurrentState.MeleeMoveTarget != NoSoldier; }
  // The slot ring: the places in use against an enemy (given, or else the unit's Enemy unit).
  int32_t MeleeFightSlotCount(const SoldierModel* enemySoldier) const;
  Fixed32 GetMeleeSlotAngleLocal(int32_t slotIndex) const;
  Fixed32 MeleeFightDistance(bool enemyIsCavalry) const;
  Vector2D GetMeleeSlotOffset(int32_t slotIndex) const;
  Vector2D GetMeleeSlotPosition(int32_t slotIndex) const;
  // The free places of the ring in use against the enemy unit, in order, with
  // their positions (as GetMeleeSlotPosition), appended to out.
  struct MeleePlace {
    int32_t index;
    Vector2D position;
  };
  void AppendFreeMeleePlaces(std::vector<MeleePlace>& out) const;
  Vector2D GetMeleeSlotOffset(const SoldierModel& enemy) const;
  Vector2D GetMeleeSlotPosition(const SoldierModel& enemy) const;
  Vector2D GetPositionAtFightDistance(const SoldierModel& forSoldier) const;
  bool MeleeSlotIsEmpty(int32_t slotIndex) const;
  SoldierModel* MeleeSlotEnemy(int32_t slotIndex) const;
  void SetSlot(const SoldierModel& enemy, int32_t slotIndex);
  void ClearSlot(const SoldierModel& enemy);
  bool HasFreeMeleeFightSlot() const;
  bool HasEnemyInMeleeSlot(const SoldierModel& enemy) const;
  int32_t GetMeleeSlotIndex(const SoldierModel& enemy) const;
  int32_t GetFirstFilledMeleeSlotIndex() const;
  int32_t GetClosestMeleeSlotIndex(const SoldierModel& enemy) const;
  void UpdateBestMeleeFightSlots();
  void ClearAllOldMeleeFightSlots();
  // Targets and fights.
  void ClaimMeleeTarget(int32_t mySlotIndex, SoldierModel& enemy, int32_t enemySlotIndex);
  void ReleaseMeleeTarget(bool clearSlot);
  SoldierModel* GetNearestTargeter(Fixed32& minDistance, int32_t& targeterCount) const;
  bool CanMeleeFightEnemy(const SoldierModel& enemyToFight) const;
  void StartMeleeFightWithEnemy(SoldierModel& enemy);
  void LeaveMeleeFight(VozazaradAderaz::MeleeFight& fight);
  void MeleeFightRoundEnded();
  bool RollAttackMiss(ArmourType enemyArmour);
  static Fixed32 GetAttackMissChance(const BattleSystemSetup* tuning, ArmourType enemyArmour);
  // The blow of a round and its defence.
  BattleAnimCategoryType GetMeleeAttackCategory(const SoldierModel& defender, int32_t& actionRotation);
  BattleAnimCategoryType GetMeleeKillCategory(const SoldierModel& victim);
  BattleAnimCategoryType GetMeleeDefendCategory(BattleAnimCategoryType category, const SoldierModel& attacker) const;
  BattleAnimCategoryType GetHitHighCentreDefenseCategory(const SoldierModel& attacker) const;
  void PlayActionCategoryPair(BattleAnimCategoryType attackCategory, int32_t attackRotation,
                              BattleAnimCategoryType defendCategory, SoldierModel& defender, Fixed32 speed);
  BattleAnimCategoryType PickMeleeCategory(std::span<const BattleAnimCategoryType> list);
  void SwitchMeleeFight(int32_t fightID);
  // End of melee engagement block

  // The metrics report of this soldier's death, sent after it started to die
  // (nothing without a metrics sender). The killer is a unit, or for the
  // projectile and area causes an artillery piece.
  enum class KillCause { Charge, Melee, ProjectileHit, AreaImpact };
  void SendKillReport(KillCause cause, const UnitModel* killerUnit, const ArtilleryModel* killerArtillery);
};

}  // namespace VozazaradAderaz
