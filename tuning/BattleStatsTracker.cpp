/*
 * Keeps running battle counters and the best duel ranks, updated once per finished battle and once
 * per reward. The constructor and Serialize exchange twelve counters as text, while the collected
 * rewards live only in memory and are not part of that text. A smaller rank number is better
 * throughout.
 */
#include "tuning/BattleStatsTracker.h"

#include <utility>

#include "tuning/CompletedBattleInfo.h"
#include "tuning/MilitaryConfig.h"
#include "base/ParsingHelpers.h"

namespace {

// Counters wrap like the 32-bit values they are.
int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Ranks 15 to 20 pass the test, as it asks for more than 14.
constexpr int32_t kLowDuelRankAbove = 14;
constexpr int32_t kBrutalDifficulty = 3;
constexpr int32_t kVeteranUnitsNeeded = 6;

}  // namespace

// The words carry no names, so the order here must match the list in Serialize exactly; swapping
// two reads would exchange two counters without an error.
BattleStatsTracker::BattleStatsTracker(TextReader& reader) {
  m_missionsWonCount = ParsingHelpers::ReadInt(reader);
  m_consecutiveRank15DuelsWonCount = ParsingHelpers::ReadInt(reader);
  m_missionsChallengingOrHarderWonCount = ParsingHelpers::ReadInt(reader);
  m_pictUnitsDefeatedCount = ParsingHelpers::ReadInt(reader);
  m_brutalMissionsWith6Tier3UnitsWonCount = ParsingHelpers::ReadInt(reader);
  m_battlesWonCount = ParsingHelpers::ReadInt(reader);
  m_battlesLostCount = ParsingHelpers::ReadInt(reader);
  m_killedUnitsCount = ParsingHelpers::ReadInt(reader);
  m_currentBestHeroesRank = ParsingHelpers::ReadInt(reader);
  m_currentBestHeroesScore = ParsingHelpers::ReadInt(reader);
  m_allTimeBestHeroesRank = ParsingHelpers::ReadInt(reader);
  m_allTimeBestHeroesScore = ParsingHelpers::ReadInt(reader);
}

std::string BattleStatsTracker::Serialize() const {
  std::string out;
  // Leaves out m_rewardsObtained, so a tracker read back from this text starts with no rewards.
  for (int32_t v : {m_missionsWonCount, m_consecutiveRank15DuelsWonCount, m_missionsChallengingOrHarderWonCount,
                    m_pictUnitsDefeatedCount, m_brutalMissionsWith6Tier3UnitsWonCount, m_battlesWonCount,
                    m_battlesLostCount, m_killedUnitsCount, m_currentBestHeroesRank, m_currentBestHeroesScore,
                    m_allTimeBestHeroesRank, m_allTimeBestHeroesScore}) {
    ParsingHelpers::WriteInt(out, v);
  }
  return out;
}

void BattleStatsTracker::ResetCurrentHeroesStats() {
  // Starting from the lowest rank lets the next counted win register even at rank 20, where it
  // ties and makes the score 1. The all-time record is left alone.
  m_currentBestHeroesRank = LowestHeroesRank;
  m_currentBestHeroesScore = 0;
}

int32_t BattleStatsTracker::BattlesPlayedCount() const { return Add(m_battlesWonCount, m_battlesLostCount); }

// The score counts wins at the best rank. From best 12 with score 2, a win at 12 gives score 3, a
// win at 10 gives best 10 with score 1, and a win at 13 changes nothing.
void BattleStatsTracker::UpdateBest(int32_t rank, int32_t& bestRank, int32_t& bestScore) {
  if (rank > bestRank) return;
  if (rank < bestRank) {
    bestRank = rank;
    bestScore = 1;
  } else {
    bestScore = Add(bestScore, 1);
  }
}

void BattleStatsTracker::UpdateHeroesStats(const CompletedBattleInfo& info, int32_t pvpRank) {
  if (!info.WasDuelBattle() || !info.PlayerWon || info.Friendly) return;
  UpdateBest(pvpRank, m_currentBestHeroesRank, m_currentBestHeroesScore);
  UpdateBest(pvpRank, m_allTimeBestHeroesRank, m_allTimeBestHeroesScore);
}

void BattleStatsTracker::UpdateCompletedBattleDetails(const CompletedBattleInfo& info, int32_t pvpRank,
                                                      MilitaryConfig& militaryConfig) {
  UpdateHeroesStats(info, pvpRank);
  const bool duelLow = info.WasDuelBattle() && pvpRank > kLowDuelRankAbove;
  const bool hardMission = info.WasMissionBattle() && info.Difficulty > 1;
  if (info.PlayerWon) {
    // A won mission above difficulty 1 takes this branch, so the duel streak is not touched by it.
    if (hardMission)
      m_missionsChallengingOrHarderWonCount = Add(m_missionsChallengingOrHarderWonCount, 1);
    else if (duelLow)
      m_consecutiveRank15DuelsWonCount = Add(m_consecutiveRank15DuelsWonCount, 1);
    m_battlesWonCount = Add(m_battlesWonCount, 1);
    if (info.WasMissionBattle()) {
      m_missionsWonCount = Add(m_missionsWonCount, 1);
      // Such a win has already been counted as challenging or harder above; the counters overlap.
      if (info.Difficulty >= kBrutalDifficulty) {
        int32_t veterans = 0;
        for (const auto& assigned : militaryConfig.GetAssignedUnits()) {
          if (!assigned) continue;
          const MilitaryConfig::Unit* unit = militaryConfig.GetUnit(assigned->ID);
          // Counts assigned units with a rank index of 2 or more; an empty slot or an ID without a
          // unit is passed over.
          if (unit && unit->RankIndex() > 1) ++veterans;
        }
        if (veterans >= kVeteranUnitsNeeded)
          m_brutalMissionsWith6Tier3UnitsWonCount = Add(m_brutalMissionsWith6Tier3UnitsWonCount, 1);
      }
    }
  } else {
    // Only a lost duel at rank 15 or lower in standing breaks the streak; a lost mission, or a
    // lost duel at a better rank, leaves it.
    if (duelLow) m_consecutiveRank15DuelsWonCount = 0;
    m_battlesLostCount = Add(m_battlesLostCount, 1);
  }
  // Kills count for wins and losses alike.
  m_killedUnitsCount = Add(m_killedUnitsCount, info.KilledEnemyUnitCount);
  m_pictUnitsDefeatedCount = Add(m_pictUnitsDefeatedCount, info.KilledEnemyPictsCount);
}

void BattleStatsTracker::OnRewardsObtained(ResourceType type1, int32_t amount1, ResourceType type2,
                                           int32_t amount2) {
  for (auto [type, amount] : {std::pair{type1, amount1}, std::pair{type2, amount2}}) {
    // Count stands for no resource, so a caller with one reward can fill the second pair with it.
    if (type == ResourceType::Count || amount <= 0) continue;
    // The map creates a zero entry for a type seen for the first time. If both pairs name the same
    // type, both amounts are added.
    int32_t& total = m_rewardsObtained[type];
    total = Add(total, amount);
  }
}
