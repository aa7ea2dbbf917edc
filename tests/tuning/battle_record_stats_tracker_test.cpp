/*
 * Checks running battle statistics: their text form, and how finished battles and rewards change
 * them. Small builders make duels, missions and armies, which go into UpdateCompletedBattleDetails
 * or UpdateHeroesStats before the counters are compared. The first of these keeps win, loss,
 * streak and kill counts, the second the best ranks reached in duels. Counters carry over from
 * call to call, so the order of battles matters in the streak and rank tests.
 */
#include "tuning/BattleStatsTracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/FormatError.h"
#include "tuning/CompletedBattleInfo.h"
#include "tuning/MilitaryConfig.h"

namespace {

// A battle record that knows it was a mission.
class MissionBattleInfo : public CompletedBattleInfo {
 public:
  // The plain record answers false whatever its fields say, so a mission needs this override. It
  // survives only through a reference or pointer; copying into a CompletedBattleInfo would slice
  // it off.
  bool WasMissionBattle() const override { return true; }
};

CompletedBattleInfo Duel(bool won, bool friendly = false) {
  CompletedBattleInfo info;
  // A non-empty opponent name is what makes the record a duel.
  info.OpponentName = "Rival";
  info.PlayerWon = won;
  info.Friendly = friendly;
  return info;
}

// Returns the derived type, since returning the base would lose the override.
MissionBattleInfo Mission(bool won, int32_t difficulty) {
  MissionBattleInfo info;
  info.PlayerWon = won;
  info.Difficulty = difficulty;
  return info;
}

// An army of assigned units with the given rank indices.
MilitaryConfig Army(const std::vector<int32_t>& ranks) {
  MilitaryConfig config;
  int32_t id = 1;
  for (int32_t rank : ranks) {
    auto unit = std::make_unique<MilitaryConfig::Unit>();
    unit->ID(id);
    unit->RankIndex(rank);
    config.AddUnitToAvailableUnits(std::move(unit));
    // An assigned entry carries only an ID and a slot, so the rank has to be found through the
    // available unit with the same ID. All entries share slot (0, 0); the config accepts that
    // here, and the veterans are still counted one by one.
    config.AddUnitToAssignedUnits(std::make_unique<MilitaryConfig::ArmyUnitConfig>(id, 0, 0));
    ++id;
  }
  return config;
}

TEST(BattleStatsTracker, TextFormOrderAndRoundTrip) {
  BattleStatsTracker t;
  // Each field gets its own place in the text as its value, so the expected line spells out the
  // field order. The negative last value shows that the sign is kept.
  t.MissionsWonCount(1);
  t.ConsecutiveRank15DuelsWonCount(2);
  t.MissionsChallengingOrHarderWonCount(3);
  t.PictUnitsDefeatedCount(4);
  t.BrutalMissionsWith6Tier3UnitsWonCount(5);
  t.BattlesWonCount(6);
  t.BattlesLostCount(7);
  t.KilledUnitsCount(8);
  t.CurrentBestHeroesRank(9);
  t.CurrentBestHeroesScore(10);
  t.AllTimeBestHeroesRank(11);
  t.AllTimeBestHeroesScore(-12);
  const std::string text = t.Serialize();
  EXPECT_EQ(text, "1 2 3 4 5 6 7 8 9 10 11 -12 ");
  EXPECT_EQ(BattleStatsTracker().Serialize(), "0 0 0 0 0 0 0 0 0 0 0 0 ");

  StringTextReader reader(text + "rest");
  BattleStatsTracker back(reader);
  EXPECT_EQ(back.Serialize(), text);
  // The number of battles played is not a word of its own but the sum of won and lost, 6 + 7 = 13.
  EXPECT_EQ(back.BattlesPlayedCount(), 13);
  EXPECT_EQ(back.AllTimeBestHeroesScore(), -12);
}

TEST(BattleStatsTracker, MalformedTextIsAFormatError) {
  for (const char* text : {"", "1 2 3 4 5 6 7 8 9 10 11", "1 2 3 4 5 6 x 8 9 10 11 12", "1 2 3 4 5 6 7 8 9 10 11 1e3"}) {
    StringTextReader reader(text);
    // The braces matter: BattleStatsTracker(reader) as a statement would declare a new variable
    // named reader instead of reading from the existing one.
    EXPECT_THROW(BattleStatsTracker{reader}, FormatError) << text;
  }
}

TEST(BattleStatsTracker, HeroesRecordsFollowTheBestRankOfWonDuels) {
  BattleStatsTracker t;
  t.ResetCurrentHeroesStats();
  // A lower rank number is better, so after a reset any won duel at a rank below 20 sets a new
  // best.
  EXPECT_EQ(t.CurrentBestHeroesRank(), 20);
  EXPECT_EQ(t.CurrentBestHeroesScore(), 0);
  t.AllTimeBestHeroesRank(17);
  t.AllTimeBestHeroesScore(4);

  // The last four members are the state expected after the step. One tracker runs through all
  // steps, so each row builds on those before it.
  struct Step {
    CompletedBattleInfo battle;
    int32_t rank;
    int32_t current, currentScore, allTime, allTimeScore;
  };
  CompletedBattleInfo notADuel;
  notADuel.PlayerWon = true;
  // A score counts the wins at the best rank and restarts at 1 when that rank improves. The win at
  // 17 beats the current 18, giving 17 with score 1, but only equals the all-time 17, whose score
  // goes from 4 to 5. The win at 15 beats both, so both restart at 1.
  const Step steps[] = {
      {Duel(true), 18, 18, 1, 17, 4},
      {Duel(true), 18, 18, 2, 17, 4},
      {Duel(true), 19, 18, 2, 17, 4},      // a worse rank counts nowhere
      {Duel(true, true), 12, 18, 2, 17, 4},  // friendly duels never count
      {Duel(false), 12, 18, 2, 17, 4},
      {notADuel, 12, 18, 2, 17, 4},
      {Duel(true), 17, 17, 1, 17, 5},
      {Duel(true), 15, 15, 1, 15, 1},
  };
  for (const Step& s : steps) {
    t.UpdateHeroesStats(s.battle, s.rank);
    EXPECT_EQ(t.CurrentBestHeroesRank(), s.current) << "rank " << s.rank;
    EXPECT_EQ(t.CurrentBestHeroesScore(), s.currentScore) << "rank " << s.rank;
    EXPECT_EQ(t.AllTimeBestHeroesRank(), s.allTime) << "rank " << s.rank;
    EXPECT_EQ(t.AllTimeBestHeroesScore(), s.allTimeScore) << "rank " << s.rank;
  }
}

TEST(BattleStatsTracker, LowRankDuelStreakEndsWithALoss) {
  BattleStatsTracker t;
  t.ResetCurrentHeroesStats();
  MilitaryConfig army;
  for (int i = 0; i < 3; ++i) t.UpdateCompletedBattleDetails(Duel(true), 16, army);
  EXPECT_EQ(t.ConsecutiveRank15DuelsWonCount(), 3);
  // Wins at rank 14 and better neither count nor break the streak.
  t.UpdateCompletedBattleDetails(Duel(true), 14, army);
  // A loss at rank 14 leaves the streak alone too, yet it still counts as a lost battle.
  t.UpdateCompletedBattleDetails(Duel(false), 14, army);
  EXPECT_EQ(t.ConsecutiveRank15DuelsWonCount(), 3);
  t.UpdateCompletedBattleDetails(Duel(false), 16, army);
  EXPECT_EQ(t.ConsecutiveRank15DuelsWonCount(), 0);
  // Three wins at rank 16 and one at 14 make 4; the losses at 14 and 16 make 2.
  EXPECT_EQ(t.BattlesWonCount(), 4);
  EXPECT_EQ(t.BattlesLostCount(), 2);
  EXPECT_EQ(t.BattlesPlayedCount(), 6);
  EXPECT_EQ(t.MissionsWonCount(), 0);
}

TEST(BattleStatsTracker, MissionCounters) {
  struct Case {
    const char* what;
    bool won;
    int32_t difficulty;
    std::vector<int32_t> ranks;
    int32_t missionsWon, hardWon, brutalVeterans, battlesWon, battlesLost;
  };
  // A win counts as hard from difficulty 2 and as a veteran win from difficulty 3, the latter only
  // with at least six assigned units of rank index 2 or more. The army {2, 2, 2, 2, 2, 1, 1} has
  // seven units but only five such veterans, so it gives 0.
  const Case cases[] = {
      {"normal win", true, 1, {}, 1, 0, 0, 1, 0},
      {"challenging win", true, 2, {}, 1, 1, 0, 1, 0},
      {"brutal win with six veterans", true, 3, {2, 2, 2, 2, 2, 2, 0}, 1, 1, 1, 1, 0},
      {"insane win with six veterans", true, 4, {2, 3, 2, 2, 2, 2}, 1, 1, 1, 1, 0},
      {"brutal win with five veterans", true, 3, {2, 2, 2, 2, 2, 1, 1}, 1, 1, 0, 1, 0},
      {"brutal loss", false, 3, {2, 2, 2, 2, 2, 2}, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    BattleStatsTracker t;
    MilitaryConfig army = Army(c.ranks);
    MissionBattleInfo battle = Mission(c.won, c.difficulty);
    battle.KilledEnemyUnitCount = 5;
    battle.KilledEnemyPictsCount = 2;
    t.UpdateCompletedBattleDetails(battle, 16, army);
    EXPECT_EQ(t.MissionsWonCount(), c.missionsWon) << c.what;
    EXPECT_EQ(t.MissionsChallengingOrHarderWonCount(), c.hardWon) << c.what;
    EXPECT_EQ(t.BrutalMissionsWith6Tier3UnitsWonCount(), c.brutalVeterans) << c.what;
    EXPECT_EQ(t.BattlesWonCount(), c.battlesWon) << c.what;
    EXPECT_EQ(t.BattlesLostCount(), c.battlesLost) << c.what;
    // A duel won at rank 16 would have raised this streak; a mission does not.
    EXPECT_EQ(t.ConsecutiveRank15DuelsWonCount(), 0) << c.what;
    // Kills are added after a loss as well, and Picts are not added on top: the total is 5, not 7.
    EXPECT_EQ(t.KilledUnitsCount(), 5) << c.what;
    EXPECT_EQ(t.PictUnitsDefeatedCount(), 2) << c.what;
  }
}

TEST(BattleStatsTracker, AssignedUnitsMissingFromTheArmyAreSkipped) {
  MilitaryConfig army = Army({2, 2, 2, 2, 2});
  // No unit has ID 77. Counting this entry as a veteran would bring the five up to six and the
  // result to 1.
  army.AddUnitToAssignedUnits(std::make_unique<MilitaryConfig::ArmyUnitConfig>(77, 1, 1));
  BattleStatsTracker t;
  t.UpdateCompletedBattleDetails(Mission(true, 3), 20, army);
  EXPECT_EQ(t.BrutalMissionsWith6Tier3UnitsWonCount(), 0);
}

TEST(BattleStatsTracker, RewardsAddUpByTypeInFirstSeenOrder) {
  BattleStatsTracker t;
  // Only positive amounts of real resources count. Silver gets 5 and later 2, which makes 7; the
  // -4 is skipped rather than subtracted, and so are the zero Gold and the 7 under Count.
  t.OnRewardsObtained(ResourceType::Silver, 5, ResourceType::Count, 7);
  t.OnRewardsObtained(ResourceType::Gold, 0, ResourceType::Gold, 3);
  t.OnRewardsObtained(ResourceType::Silver, -4, ResourceType::Silver, 2);
  std::vector<std::pair<ResourceType, int32_t>> totals(t.TotalRewardsObtained().begin(),
                                                       t.TotalRewardsObtained().end());
  const std::vector<std::pair<ResourceType, int32_t>> expected = {{ResourceType::Silver, 7}, {ResourceType::Gold, 3}};
  EXPECT_EQ(totals, expected);
}

}  // namespace
