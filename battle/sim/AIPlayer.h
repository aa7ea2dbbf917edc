#pragma once
// A computer opponent for one army. It runs inside the simulation step,
// before the battlefield is updated, reads the model and acts on it directly
// (it issues no orders) and takes all its chance from the battle's random
// sequence, so the server, computing the same battle, makes the same
// decisions with the same draws. Its delays and maps are not part of the
// saved states: a rollback does not restore them.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/sim/BattleSimulationAISetup.h"
#include "battle/sim/BattleTypes.h"
#include "battle/sim/Fixed32.h"
#include "battle/sim/Vector2D.h"
#include "tuning/ConsumableType.h"

class RandomSequence;

namespace VozazaradAderaz {

class ArmyModel;
class BattleSimulation;
class UnitModel;

class AIPlayer {
 public:
  AIPlayer(ArmyModel& army, BattleSimulation& simulation, ConsumableType consumable);
  virtual ~AIPlayer() = default;
  AIPlayer(const AIPlayer&) = delete;
  AIPlayer& operator=(const AIPlayer&) = delete;

  // The opponent for the army's tier: 1 and 2 as named, 0 the passive one,
  // every other value (3 and above, and negative tiers) the scoring one.
  static std::unique_ptr<AIPlayer> CreateAIPlayer(ArmyModel& army, BattleSimulation& simulation);

  SideType Side() const;
  int32_t Tier() const { return m_tier; }

  void TimestepUpdate(Fixed32 deltaTime);

  // Seconds from now at which the unit should start its charge boost so that
  // the boost's faster phase and half its optimal phase are spent before it
  // meets its enemy; OneHundred without an enemy.
  Fixed32 GetOptimalChargeTimeForUnit(const UnitModel& unit) const;

  Fixed32 DelayToNextPowerUseAttempt() const { return m_delayToNextPowerUseAttempt; }
  Fixed32 DelayToNextRangeAssignAttempt() const { return m_delayToNextRangeAssignAttempt; }
  Fixed32 DelayToNextChargeAttempt() const { return m_delayToNextChargeAttempt; }
  Fixed32 DelayToNextArtilleryUseAttempt() const { return m_delayToNextArtilleryUseAttempt; }
  Fixed32 DelayToNextSwap() const { return m_delayToNextSwap; }
  Fixed32 DelayToNextTaunt() const { return m_delayToNextTaunt; }

 protected:
  virtual void UpdateAssignRangeTargets(Fixed32) {}
  virtual void UpdateCharge(Fixed32) {}
  virtual void UpdateUsePowers(Fixed32) {}
  virtual void UpdateUseArtillery(Fixed32) {}
  virtual void UpdateSwapPositions(Fixed32) {}
  virtual void UpdateTauntEnemies(Fixed32) {}
  virtual void UpdateUseUnitSkills(Fixed32) {}
  virtual void UpdateSwapAndTauntLists(Fixed32) {}

  // The charge-boost timing of tiers 2 and 3, keyed by unit id.
  struct ChargeTimingMaps {
    std::map<int32_t, ChargeQualityType> Quality;
    std::map<int32_t, Fixed32> Times;
    std::map<int32_t, bool> Recalculated;
  };
  // Runs at every step: draws each unit's charge quality when it first can
  // boost, times the boost and starts it once the time runs below zero.
  void UpdateChargeBoostTiming(ChargeTimingMaps& maps, int32_t perfectChancePercent,
                               int32_t averageChancePercent, int32_t perturbationMsec, Fixed32 deltaTime);

  // The middle of the largest cluster of the target's alive soldiers among
  // clusterCount drawn candidate points (two draws each).
  Vector2D GetBestAOEArtilleryTarget(const UnitModel& target, int32_t clusterCount) const;

  RandomSequence& Random() const;
  const BattleSimulationAISetup& Settings() const;
  ArmyModel& Army() const { return m_army; }
  ArmyModel& EnemyArmy() const;
  // Whether the army's unit action has recharged: at least One, or exactly One.
  bool IsUnitActionReadyAtLeast(UnitActionType type) const;
  bool IsUnitActionReadyExactly(UnitActionType type) const;
  void UseUnitAction(UnitActionType type) const;

  // Subtracts the step from the delay; whether the attempt is due.
  static bool CountDown(Fixed32& delay, Fixed32 deltaTime) {
    delay = delay - deltaTime;
    return delay <= Fixed32::Zero;
  }

  BattleSimulation& m_simulation;
  int32_t m_tier;
  ArmyModel& m_army;
  Fixed32 m_delayToNextPowerUseAttempt;
  Fixed32 m_delayToNextRangeAssignAttempt;
  Fixed32 m_delayToNextChargeAttempt;
  Fixed32 m_delayToNextArtilleryUseAttempt;
  Fixed32 m_delayToNextSwap;
  Fixed32 m_delayToNextTaunt;
};

// The opponent of tier 0: it never acts.
class Tier0AIPlayer final : public AIPlayer {
 public:
  using AIPlayer::AIPlayer;
};

// Facts about units that the opponents' rules test.
namespace ai_facts {
int32_t AliveCount(const UnitModel& u);
bool HasRangedWeapon(const UnitModel& u);
bool HasShield(const UnitModel& u);
bool CarriesSpears(const UnitModel& u);
bool IsCavalry(const UnitModel& u);
// A copy of a unit list, so that an action taken inside a walk over it
// cannot disturb the walk.
std::vector<UnitModel*> Snapshot(const std::vector<UnitModel*>& units);
// Integer rules are 32-bit arithmetic on server-sent values: computed wide,
// wrapped once (the same as wrapping every step).
inline int32_t Wrap32(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
}  // namespace ai_facts

}  // namespace VozazaradAderaz
