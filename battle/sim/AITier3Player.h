#pragma once
// The computer opponent of tier 3: it scores every candidate of a decision,
// keeps the two best and takes the best, or one of the two at random when the
// second comes close. It considers powers and unit skills at every step,
// gives ranged targets, taunts and position swaps a random pause of 2 to 4 s,
// and aims its artillery at the largest cluster of the target unit.
#include <array>
#include <optional>
#include <vector>

#include "battle/sim/AIPlayer.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/RandomSequence.h"
#include "tuning/MeleeType.h"

namespace VozazaradAderaz {

class ArtilleryModel;

// A candidate for a power, a ranged target, an artillery target or a taunt.
struct Tier3AiUnitMatchup {
  UnitModel* OwnUnit = nullptr;
  UnitModel* EnemyUnit = nullptr;
};

// A position swap: the unit in slot (X, Y) moves to slot (SwapX, SwapY).
struct Tier3AiSwapResult {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t SwapX = 0;
  int32_t SwapY = 0;
};

// The two best entries of one decision. A later entry with a score equal to a
// kept one takes its place; a negative score is never kept.
template <class T>
class Tier3AiPossibleTargetList {
 public:
  explicit Tier3AiPossibleTargetList(BattleSimulation& simulation) : m_simulation(&simulation) {}

  void Add(Fixed32 score, T entry) {
    if (score >= m_scores[0]) {
      m_entries[1] = std::move(m_entries[0]);
      m_scores[1] = m_scores[0];
      m_entries[0] = std::move(entry);
      m_scores[0] = score;
    } else if (score >= m_scores[1]) {
      m_entries[1] = std::move(entry);
      m_scores[1] = score;
    }
  }
  // The best entry, or a coin toss between the two when the second is not
  // below eight tenths of the best.
  T GetTarget() const {
    if (m_scores[1] < (m_scores[0] * Fixed32::OneTenth) * 8) return m_entries[0];
    return m_simulation->Random.Roll(Fixed32::Half) ? m_entries[0] : m_entries[1];
  }
  const std::array<T, 2>& GetAllEntries() const { return m_entries; }
  const std::array<Fixed32, 2>& Scores() const { return m_scores; }

 private:
  std::array<T, 2> m_entries{};
  std::array<Fixed32, 2> m_scores{};
  BattleSimulation* m_simulation;
};

using Tier3AiMatchupList = Tier3AiPossibleTargetList<Tier3AiUnitMatchup>;

// A copy of the slot grid that rates how strongly the enemy's front unit of
// each row threatens the own unit in each slot. It changes nothing in the
// model.
class Tier3AiBattlefieldView {
 public:
  struct ArmyUnit {
    ::MeleeType Type = ::MeleeType::None;
    Fixed32 AliveFraction;
    int32_t X = 0;
    int32_t Y = 0;
    bool HasRangeAttack = false;
  };

  Tier3AiBattlefieldView(ArmyModel& ownArmy, ArmyModel& enemyArmy, BattleSimulation& simulation);

  Fixed32 EvaluateUnitInCurrentSetup(int32_t x, int32_t y) const;
  void Swap(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  std::vector<ArmyUnit> GetPossibleSwaps(const ArmyUnit& record) const;
  void AddPossibleSwapTargets(Tier3AiPossibleTargetList<std::optional<Tier3AiSwapResult>>& results);

  const ArmyUnit& Own(int32_t x, int32_t y) const { return m_ownArmy[x][y]; }
  const ArmyUnit& Enemy(int32_t y) const { return m_enemyArmy[y]; }

 private:
  std::array<ArmyUnit, 3> m_enemyArmy{};
  std::array<std::array<ArmyUnit, 3>, 3> m_ownArmy{};  // [x][y]
  ArmyModel* m_ownArmyInSimulation;
  BattleSimulation* m_simulation;
};

class Tier3AIPlayer final : public AIPlayer {
 public:
  Tier3AIPlayer(ArmyModel& army, BattleSimulation& simulation)
      : AIPlayer(army, simulation, ConsumableType::None) {}

  Fixed32 GetRandomCooldown() const;
  int32_t GetBattleDurationInSeconds() const;
  bool IsUnitJustFrightened(const UnitModel& u) const;

  void AddPossibleWarCryTarget(Tier3AiMatchupList& list) const;
  void AddPossibleShieldWallTragets(Tier3AiMatchupList& list) const;
  void AddPossibleSwarmTargets(Tier3AiMatchupList& list) const;
  void AddPossibleScoutTargets(Tier3AiMatchupList& list) const;
  void AddPossibleSlayThemAllTargets(Tier3AiMatchupList& list) const;
  void AddPossibleTakeAimTargets(Tier3AiMatchupList& list) const;
  void AddPossibleReinforceTargets(Tier3AiMatchupList& list) const;
  void AddPossibleLastStandTargets(Tier3AiMatchupList& list) const;
  void AddPossibleRangeTargetsForUnit(UnitModel& u, Tier3AiMatchupList& list) const;
  void AddPossibleBallistaTargets(Tier3AiMatchupList& list) const;
  void AddPossibleMangonelTargets(Tier3AiMatchupList& list) const;
  void AddPossibleTrebuchetTargets(Tier3AiMatchupList& list) const;
  Vector2D GetBestArtilleryTarget(const ArtilleryModel& piece, const UnitModel& target) const;

  bool CanActivateActiveSkill(const UnitModel& u) const;
  bool CanApplyPrecision(const UnitModel& u) const;
  bool CanApplyFlurry(const UnitModel& u) const;
  bool CanApplyEnrage(const UnitModel& u) const;
  bool CanApplyCriticalStrike(const UnitModel& u) const;
  bool CanApplyBattleCry(const UnitModel& u) const;
  bool CanApplyInvictus(const UnitModel& u) const;
  bool CanApplySpearWall(const UnitModel& u) const;
  bool CanApplySaviors(const UnitModel& u) const;

  void AddPossibleTauntTargetsForUnit(UnitModel& u, Tier3AiMatchupList& list) const;
  Fixed32 EvaluateCurrentMatchupForTaunt(const UnitModel* own, const UnitModel& enemy) const;

  int32_t OverWhelmLastUsed() const { return m_overWhelmLastUsed; }
  Fixed32 SwapTimer() const { return m_swapTimer; }
  Fixed32 FireTimer() const { return m_fireTimer; }
  Fixed32 TauntTimer() const { return m_tauntTimer; }

 protected:
  void UpdateAssignRangeTargets(Fixed32 deltaTime) override;
  void UpdateCharge(Fixed32 deltaTime) override;
  void UpdateUsePowers(Fixed32 deltaTime) override;
  void UpdateUseArtillery(Fixed32 deltaTime) override;
  void UpdateSwapPositions(Fixed32 deltaTime) override;
  void UpdateTauntEnemies(Fixed32 deltaTime) override;
  void UpdateUseUnitSkills(Fixed32 deltaTime) override;

 private:
  // The ready test and the pause of ranged targets, taunts and swaps;
  // whether the attempt is made now (the new pause is drawn first).
  bool PausedAttempt(UnitActionType action, Fixed32& timer, Fixed32 deltaTime);
  void FillPowerCandidates(PowerType type, Tier3AiMatchupList& list) const;
  int32_t MeleeMod(const UnitModel& attacker, const UnitModel& defender) const;

  ChargeTimingMaps m_charge;
  int32_t m_overWhelmLastUsed = 0;
  Fixed32 m_swapTimer;
  Fixed32 m_fireTimer;
  Fixed32 m_tauntTimer;
};

}  // namespace VozazaradAderaz
