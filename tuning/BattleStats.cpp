/*
 * Turns a battle's outcome into category counts, prices them as points, and spreads the total over
 * the fielded units. The order matters: the tutorial rule overwrites some points, so it must run
 * before the total is taken, and the total must exist before units are raised. The caller's
 * MilitaryConfig is changed in place, while the army and the tuning record are only read. The
 * reward chance and the mission difficulty are separate queries that change nothing.
 */
#include "tuning/BattleStats.h"

#include <algorithm>
#include <stdexcept>

#include "tuning/BattleSystemSetup.h"
#include "tuning/MilitaryConfig.h"

namespace {

int32_t Mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t Sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Checks the table by hand so that a missing or short one gives std::out_of_range rather than an
// invalid read.
int32_t SetupExperiencePoints(const BattleSystemSetup& settings, std::size_t i) {
  if (!settings.ExperiencePoints || i >= settings.ExperiencePoints->size())
    throw std::out_of_range("ExperiencePoints has no entry " + std::to_string(i));
  return (*settings.ExperiencePoints)[i];
}

// value / 100 as the battle's fixed-point numbers compute it (16 fractional
// bits; the integer conversion keeps 32 bits; the division truncates toward
// zero), then read back through single precision.
double FixedHundredth(int32_t value) {
  // Value 25 gives a quotient of 16384 and so 0.25; value 10 gives 6553, cut from 6553.6, and so
  // about 0.09999. The shift keeps 32 bits, so values above 32767 wrap.
  const int64_t raw = static_cast<int32_t>(static_cast<uint32_t>(value) << 16);
  const int64_t hundred = int64_t{100} << 16;
  const int64_t quotient = (raw * 65536) / hundred;
  return static_cast<double>(static_cast<float>(quotient) * (1.0f / 65536.0f));
}

}  // namespace

ArmyExperience BattleStats::CalculateExperience(bool clientWon, bool clientSurrendered, bool opponentSurrendered,
                                                DifficultyType difficulty, MilitaryConfig& militaryConfig,
                                                const BattleStatsArmy& clientArmy, int32_t clientDeadUnitCount,
                                                int32_t enemyDeadUnitCount, bool isDuelBattle,
                                                bool isTutorialBattle, bool initialFirstBlood,
                                                int32_t unitXPMultiplier, bool hasAdvisor,
                                                const BattleSystemSetup& settings) {
  ArmyExperience xp;
  xp.Won = clientWon;
  xp.Surrendered = clientSurrendered;
  xp.MilitaryAdvisorBonusPercent = settings.GetAdvisorEffectPercent(AdvisorEffectType::Military);
  xp.InitialFirstBlood = initialFirstBlood;
  xp.HasAssociatedMilitaryAdvisor = hasAdvisor;
  // A multiplier of 2 becomes 100 percent; 1 becomes 0, which switches the first-blood bonus off.
  xp.FirstBloodBonusPercent = Sub(Mul(unitXPMultiplier, 100), 100);
  xp.Difficulty = difficulty;

  std::vector<int32_t>& counts = *xp.ExperienceCounts;
  std::vector<int32_t>& points = *xp.ExperiencePoints;

  // An easy battle and a surrender earn nothing.
  if (static_cast<int32_t>(difficulty) >= static_cast<int32_t>(DifficultyType::Normal) && !clientSurrendered) {
    counts[ArmyExperience::WonNormal] = clientWon && difficulty == DifficultyType::Normal ? 1 : 0;
    counts[ArmyExperience::WonChallenging] = clientWon && difficulty == DifficultyType::Challenging ? 1 : 0;
    counts[ArmyExperience::WonBrutalOrHarder] =
        clientWon && static_cast<int32_t>(difficulty) >= static_cast<int32_t>(DifficultyType::Brutal) ? 1 : 0;
    counts[ArmyExperience::Lost] = clientWon ? 0 : 1;
    counts[ArmyExperience::EnemyUnitsKilled] = enemyDeadUnitCount;
    counts[ArmyExperience::NoUnitLost] = clientDeadUnitCount == 0 ? 1 : 0;
    counts[ArmyExperience::OpponentSurrendered] = opponentSurrendered ? 1 : 0;
    counts[ArmyExperience::Duel] = isDuelBattle ? 1 : 0;
    // The setup entry is read even where the count is 0, so a table shorter than the eight
    // categories throws here, before a unit has been raised.
    for (std::size_t i = 0; i < counts.size(); ++i) points[i] = Mul(SetupExperiencePoints(settings, i), counts[i]);
  }

  // A won tutorial pays one attack upgrade of its first swordsmen per win.
  if (clientWon && isTutorialBattle) {
    // Replaces the points of the three win categories only; kills and the other categories keep
    // theirs. The counts stay 0 for an easy battle, so an easy tutorial still pays nothing here.
    for (int32_t u = 0; u < clientArmy.UnitCount(); ++u) {
      const MilitaryConfig::Unit* unit = militaryConfig.GetUnit(clientArmy.MilitaryConfigID(u));
      if (!unit || unit->Type() != UnitType::Swordsmen) continue;
      const int32_t cost = settings.GetUpgradeStatExperienceCost(*unit, StatType::Attack);
      for (int32_t i = ArmyExperience::WonNormal; i <= ArmyExperience::WonBrutalOrHarder; ++i)
        points[static_cast<std::size_t>(i)] = Mul(cost, counts[static_cast<std::size_t>(i)]);
      // Only the first swordsmen in army order set the price.
      break;
    }
  }

  // Taken after the tutorial rule, and with both bonuses included. Each fielded unit gets this
  // whole amount; it is not divided among them.
  const float total = static_cast<float>(xp.TotalExperiencePoints());
  for (int32_t u = 0; u < clientArmy.UnitCount(); ++u) {
    if (clientArmy.IsReserve(u)) continue;
    MilitaryConfig::Unit* unit = militaryConfig.GetUnit(clientArmy.MilitaryConfigID(u));
    if (!unit) continue;
    const float medal = static_cast<float>(clientArmy.GetEquipmentValue(u, EquipmentItemType::StGeorgeMedal));
    float master = 0.0f;
    // The master details are looked up only for units with this effect, because the lookup throws
    // when no master has it.
    if (unit->MasterEffectType() == MasterEffectType::IncreaseUnitXPFromBattles)
      master = static_cast<float>(
                   settings.GetMasterDetailsByEffect(MasterEffectType::IncreaseUnitXPFromBattles).EffectValue) /
               100.0f;
    // Medal and master multiply rather than add: total 100, medal 25 and master 50% give 125, then
    // 187.5, and the unit gains 188.
    const float medalScaled = (medal / 100.0f + 1.0f) * total;
    const int32_t gain = ArmyExperience::CeilToInt32((master + 1.0f) * medalScaled);
    // Summed in 64 bits so that a large gain cannot overflow before the cap is applied. A unit
    // already above the cap is brought down to it.
    const int64_t raised = static_cast<int64_t>(unit->Experience()) + gain;
    unit->Experience(static_cast<int32_t>(std::min<int64_t>(raised, settings.ExperienceCap)));
  }
  return xp;
}

double BattleStats::RewardBonusChance(const BattleStatsArmy& clientArmy, const MilitaryConfig& militaryConfig) {
  double chance = 0.0;
  for (int32_t u = 0; u < clientArmy.UnitCount(); ++u) {
    // Reserves are not skipped here, unlike in CalculateExperience.
    if (clientArmy.IsArtillery(u) || !militaryConfig.GetUnit(clientArmy.MilitaryConfigID(u))) continue;
    chance += FixedHundredth(clientArmy.GetEquipmentValue(u, EquipmentItemType::StAndrewMedal));
  }
  return chance;
}

DifficultyType BattleStats::PvEBattleDifficulty(int32_t yourArmyRank, std::string_view missionName,
                                                const BattleSystemSetup& settings) {
  const BattleSystemSetup::MissionSetup* mission = settings.GetMission(missionName);
  // An army of rank 10 meets an unknown mission as if it had rank 8.
  const int32_t enemyRank = mission ? mission->ArmyRank : Sub(yourArmyRank, 2);
  return settings.GetMissionDifficulty(yourArmyRank, enemyRank);
}
