#pragma once
// The rules that turn a finished battle into army experience and apply it to
// the army's units, the reward-bonus chance of an army, and the difficulty of
// a mission battle. Run by the servers; the client only reads the results.
#include <cstdint>
#include <string_view>

#include "tuning/ArmyExperience.h"
#include "tuning/DifficultyType.h"
#include "tuning/EquipmentItemType.h"

class BattleSystemSetup;
class MilitaryConfig;

// What these rules read of one side's army in a battle, unit by unit in army
// order. The battle model answers it for its own army, so the rules need no
// part of the model.
class BattleStatsArmy {
 public:
  virtual ~BattleStatsArmy() = default;
  virtual int32_t UnitCount() const = 0;
  // The unit's id in its side's MilitaryConfig.
  virtual int32_t MilitaryConfigID(int32_t unitIndex) const = 0;
  virtual bool IsReserve(int32_t unitIndex) const = 0;
  virtual bool IsArtillery(int32_t unitIndex) const = 0;
  // The tuning value of a medal the unit's configuration unit holds; 0 for
  // any other item.
  virtual int32_t GetEquipmentValue(int32_t unitIndex, EquipmentItemType itemType) const = 0;
};

class BattleStats {
 public:
  BattleStats() = delete;

  // The army's experience of the battle; raises the experience of every
  // fielded unit, up to the tuning record's cap. Units whose configuration
  // unit is missing are skipped. std::out_of_range when the tuning record
  // lacks a table the rules read.
  static ArmyExperience CalculateExperience(bool clientWon, bool clientSurrendered, bool opponentSurrendered,
                                            DifficultyType difficulty, MilitaryConfig& militaryConfig,
                                            const BattleStatsArmy& clientArmy, int32_t clientDeadUnitCount,
                                            int32_t enemyDeadUnitCount, bool isDuelBattle, bool isTutorialBattle,
                                            bool initialFirstBlood, int32_t unitXPMultiplier, bool hasAdvisor,
                                            const BattleSystemSetup& battleSystemSettings);

  // The sum over the army's configured units that are not artillery of
  // their St Andrew medal value / 100, in fixed-point arithmetic.
  static double RewardBonusChance(const BattleStatsArmy& clientArmy, const MilitaryConfig& militaryConfig);

  // The difficulty of the named mission for an army of the given rank; an
  // unknown mission counts as two ranks below the army.
  static DifficultyType PvEBattleDifficulty(int32_t yourArmyRank, std::string_view missionName,
                                            const BattleSystemSetup& battleSystemSettings);
};
