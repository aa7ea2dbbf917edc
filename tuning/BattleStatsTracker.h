#pragma once
// The player's lifetime battle counters and best duel-ranking records, as the
// realm state stream carries them (section 'z'). Duel ranks run from 20, the
// lowest, to 1, the best.
#include <cstdint>
#include <string>

#include <tsl/ordered_map.h>

#include "base/TextReader.h"
#include "tuning/ResourceType.h"

class CompletedBattleInfo;
class MilitaryConfig;

class BattleStatsTracker {
 public:
  static constexpr int32_t LowestHeroesRank = 20;

  BattleStatsTracker() = default;
  // Reads the twelve words of the text form; FormatError on a missing or
  // malformed word.
  explicit BattleStatsTracker(TextReader& reader);

  // Twelve decimal integers, each followed by one blank.
  std::string Serialize() const;

  void ResetCurrentHeroesStats();

  // Counts a finished battle. pvpRank is the player's duel rank.
  void UpdateCompletedBattleDetails(const CompletedBattleInfo& completedBattleInfo, int32_t pvpRank,
                                    MilitaryConfig& militaryConfig);
  // The best duel ranks: only a won duel that is not friendly counts.
  void UpdateHeroesStats(const CompletedBattleInfo& completedBattleInfo, int32_t pvpRank);
  // Adds each pair whose type is a resource and whose amount is above 0.
  void OnRewardsObtained(ResourceType type1, int32_t amount1, ResourceType type2, int32_t amount2);

  const tsl::ordered_map<ResourceType, int32_t>& TotalRewardsObtained() const { return m_rewardsObtained; }
  int32_t BattlesPlayedCount() const;

  int32_t CurrentBestHeroesRank() const { return m_currentBestHeroesRank; }
  void CurrentBestHeroesRank(int32_t v) { m_currentBestHeroesRank = v; }
  int32_t CurrentBestHeroesScore() const { return m_currentBestHeroesScore; }
  void CurrentBestHeroesScore(int32_t v) { m_currentBestHeroesScore = v; }
  int32_t AllTimeBestHeroesRank() const { return m_allTimeBestHeroesRank; }
  void AllTimeBestHeroesRank(int32_t v) { m_allTimeBestHeroesRank = v; }
  int32_t AllTimeBestHeroesScore() const { return m_allTimeBestHeroesScore; }
  void AllTimeBestHeroesScore(int32_t v) { m_allTimeBestHeroesScore = v; }
  int32_t BattlesWonCount() const { return m_battlesWonCount; }
  void BattlesWonCount(int32_t v) { m_battlesWonCount = v; }
  int32_t KilledUnitsCount() const { return m_killedUnitsCount; }
  void KilledUnitsCount(int32_t v) { m_killedUnitsCount = v; }
  int32_t BattlesLostCount() const { return m_battlesLostCount; }
  void BattlesLostCount(int32_t v) { m_battlesLostCount = v; }
  int32_t MissionsWonCount() const { return m_missionsWonCount; }
  void MissionsWonCount(int32_t v) { m_missionsWonCount = v; }
  int32_t ConsecutiveRank15DuelsWonCount() const { return m_consecutiveRank15DuelsWonCount; }
  void ConsecutiveRank15DuelsWonCount(int32_t v) { m_consecutiveRank15DuelsWonCount = v; }
  int32_t MissionsChallengingOrHarderWonCount() const { return m_missionsChallengingOrHarderWonCount; }
  void MissionsChallengingOrHarderWonCount(int32_t v) { m_missionsChallengingOrHarderWonCount = v; }
  int32_t PictUnitsDefeatedCount() const { return m_pictUnitsDefeatedCount; }
  void PictUnitsDefeatedCount(int32_t v) { m_pictUnitsDefeatedCount = v; }
  int32_t BrutalMissionsWith6Tier3UnitsWonCount() const { return m_brutalMissionsWith6Tier3UnitsWonCount; }
  void BrutalMissionsWith6Tier3UnitsWonCount(int32_t v) { m_brutalMissionsWith6Tier3UnitsWonCount = v; }

 private:
  static void UpdateBest(int32_t rank, int32_t& bestRank, int32_t& bestScore);

  int32_t m_currentBestHeroesRank = 0;
  int32_t m_currentBestHeroesScore = 0;
  int32_t m_allTimeBestHeroesRank = 0;
  int32_t m_allTimeBestHeroesScore = 0;
  int32_t m_battlesWonCount = 0;
  int32_t m_killedUnitsCount = 0;
  int32_t m_battlesLostCount = 0;
  int32_t m_missionsWonCount = 0;
  int32_t m_consecutiveRank15DuelsWonCount = 0;
  int32_t m_missionsChallengingOrHarderWonCount = 0;
  int32_t m_pictUnitsDefeatedCount = 0;
  int32_t m_brutalMissionsWith6Tier3UnitsWonCount = 0;
  tsl::ordered_map<ResourceType, int32_t> m_rewardsObtained;
};
