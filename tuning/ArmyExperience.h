#pragma once
// The experience an army earned in one battle, by category, as the battle
// server sends it at the end of a battle (one comma record line).
#include <cstdint>
#include <string_view>
#include <vector>

#include "tuning/CommaRecord.h"
#include "tuning/DifficultyType.h"

class ArmyExperience : public CommaRecord<ArmyExperience> {
 public:
  static constexpr std::string_view Comma = ",";
  // The categories, by index into ExperienceCounts and ExperiencePoints.
  static constexpr int32_t CategoryCount = 8;
  static constexpr int32_t WonNormal = 0;
  static constexpr int32_t WonChallenging = 1;
  static constexpr int32_t WonBrutalOrHarder = 2;
  static constexpr int32_t Lost = 3;
  static constexpr int32_t EnemyUnitsKilled = 4;
  static constexpr int32_t NoUnitLost = 5;
  static constexpr int32_t OpponentSurrendered = 6;
  static constexpr int32_t Duel = 7;

  DifficultyType Difficulty{};
  bool Won = false;
  bool Surrendered = false;
  int32_t MilitaryAdvisorBonusPercent = 0;
  bool InitialFirstBlood = false;
  int32_t FirstBloodBonusPercent = 0;
  bool HasAssociatedMilitaryAdvisor = false;
  CommaArray<int32_t> ExperienceCounts = std::vector<int32_t>(CategoryCount);
  CommaArray<int32_t> ExperiencePoints = std::vector<int32_t>(CategoryCount);

  // The sum of ExperiencePoints.
  int32_t BaseExperiencePoints() const;
  // With the advisor: ceil((percent / 100 + 1) * base) - base, in single
  // precision; 0 without.
  int32_t AdvisorBonusExperiencePoints() const;
  // After a win: ceil((percent / 100 + 1) * a) - a with a = base + advisor
  // bonus, in single precision; 0 after a loss or without a percent.
  int32_t FirstBloodBonusExperiencePoints() const;
  int32_t TotalExperiencePoints() const;

  // ceil of a single-precision value as a 32-bit integer, saturating at the
  // range ends (NaN gives 0), so that outside numbers never overflow.
  static int32_t CeilToInt32(float value);

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.Difficulty);
    io(s.Won);
    io(s.Surrendered);
    io(s.MilitaryAdvisorBonusPercent);
    io(s.InitialFirstBlood);
    io(s.FirstBloodBonusPercent);
    io(s.HasAssociatedMilitaryAdvisor);
    io(s.ExperienceCounts);
    io(s.ExperiencePoints);
  }
};
