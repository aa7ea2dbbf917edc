/*
 * Checks the duel rank arithmetic of PVPRank, which derives rank and medal from one score whose
 * normal range is 0 to 59. Tables of rows are run through a call, and a failing check prints the
 * row's input. The text tests cover a comma form and a space form; in both, a bad text must end in
 * a FormatError, while x gives a null result.
 */
#include <gtest/gtest.h>

#include <string>

#include "quests/shared/PVPRank.h"
#include "base/FormatError.h"

namespace {

TEST(PVPRankTest, RankAndMedalOfScores) {
  struct Case {
    int32_t score, rank, medal;
  };
  // Three medals make one rank and ranks count down from 20: score 56 is 18 full ranks and 2
  // medals, so rank 20 - 18 = 2 with medal 2.
  for (const Case& c : {Case{0, 20, 0}, Case{2, 20, 2}, Case{3, 19, 0}, Case{56, 2, 2}, Case{57, 1, 0}, Case{59, 1, 2}}) {
    PVPRank r(c.score);
    EXPECT_EQ(r.Rank(), c.rank) << c.score;
    EXPECT_EQ(r.MedalIndex(), c.medal) << c.score;
  }
  EXPECT_TRUE(PVPRank(59).IsBest());
  EXPECT_FALSE(PVPRank(58).IsBest());
  EXPECT_TRUE(PVPRank(0).IsWorst());
  EXPECT_FALSE(PVPRank(1).IsWorst());
}

TEST(PVPRankTest, ModifyAppliesDuelResults) {
  struct Case {
    int32_t score;
    bool win, friendly;
    int32_t after;
    bool changed;
  };
  const Case cases[] = {
      {9, false, false, 9, false},   // at 9 or below a loss costs nothing
      {10, false, false, 9, true},   //
      {59, true, false, 59, false},  // the top holds
      {58, true, false, 59, true},   //
      {0, false, false, 0, false},   //
      {30, true, true, 30, false},   // friendly duels never count
      {30, false, true, 30, false},  //
      {70, false, false, 59, true},  // an out-of-range score read unclamped is brought back
  };
  for (const Case& c : cases) {
    PVPRank r(c.score);
    // Primed with the opposite of the expected value, so a Modify that left the flag untouched
    // would fail in either direction.
    r.Changed = !c.changed;
    r.Modify(c.win, c.friendly);
    EXPECT_EQ(r.ScoreRaw(), c.after) << c.score << " win " << c.win << " friendly " << c.friendly;
    EXPECT_EQ(r.Changed, c.changed) << c.score;
  }
}

TEST(PVPRankTest, SetClampsBelowOnly) {
  struct Case {
    int32_t rank, medal, score;
  };
  // The score is (20 - rank) * 3 + medal: rank 21 gives -3 and becomes 0, while rank 0 gives 60
  // and stays. The two extreme ranks go beyond 32 bits in this sum and must end at 0 and at
  // 2147483647.
  for (const Case& c : {Case{1, 2, 59}, Case{20, 0, 0}, Case{21, 0, 0}, Case{0, 0, 60}, Case{2147483647, 0, 0},
                        Case{-2147483647 - 1, 2, 2147483647}}) {
    PVPRank r(5);
    r.Set(c.rank, c.medal);
    EXPECT_EQ(r.ScoreRaw(), c.score) << c.rank << "," << c.medal;
  }
  PVPRank same(59);
  same.Set(1, 2);
  EXPECT_FALSE(same.Changed);
  same.Set(1, 1);
  EXPECT_TRUE(same.Changed);
}

TEST(PVPRankTest, Difficulty) {
  struct Case {
    int32_t own, other, difficulty;
  };
  for (const Case& c : {Case{30, 36, 3}, Case{30, 27, 1}, Case{30, 30, 2}, Case{0, 59, 3}, Case{59, 0, 1}})
    EXPECT_EQ(PVPRank(c.own).GetDifficulty(PVPRank(c.other)), c.difficulty) << c.own << " vs " << c.other;
}

TEST(PVPRankTest, CopyTakesTheScoreOnly) {
  PVPRank a(12);
  a.Changed = true;
  PVPRank b(a);
  EXPECT_EQ(b.ScoreRaw(), 12);
  EXPECT_FALSE(b.Changed);
}

TEST(PVPRankTest, CommaForm) {
  PVPRank r(42);
  r.Changed = true;
  EXPECT_EQ(PVPRank::Serialize(r), "v,True,42");
  EXPECT_EQ(PVPRank::Serialize(static_cast<const PVPRank*>(nullptr)), "x");
  EXPECT_EQ(PVPRank::Deserialize("x"), nullptr);

  // Outer spaces and a lower-case flag are accepted on reading, though the writer produces
  // neither.
  auto read = PVPRank::Deserialize(" y,false,70 ");
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->Changed);
  EXPECT_EQ(read->ScoreRaw(), 70);  // not clamped

  for (const char* bad : {"v,maybe,3", "v,True,3x", "v,True", "v"}) EXPECT_THROW(PVPRank::Deserialize(bad), FormatError) << bad;
}

TEST(PVPRankTest, LegacyForm) {
  struct Case {
    const char* text;
    int32_t score;
    bool changed;
  };
  // The space form puts the score first, and a missing flag reads as false; the comma form is
  // accepted by the same call.
  for (const Case& c : {Case{"17 True", 17, true}, Case{"17", 17, false}, Case{"v,False,17", 17, false},
                        Case{"  v,True,3", 3, true}, Case{"80 false", 80, false}}) {
    auto r = PVPRank::LegacyDeserialize(c.text);
    ASSERT_TRUE(r) << c.text;
    EXPECT_EQ(r->ScoreRaw(), c.score) << c.text;
    EXPECT_EQ(r->Changed, c.changed) << c.text;
  }
  EXPECT_EQ(PVPRank::LegacyDeserialize("x"), nullptr);
  for (const char* bad : {"", "   ", "seventeen", "17 perhaps"})
    EXPECT_THROW(PVPRank::LegacyDeserialize(bad), FormatError) << bad;
}

}  // namespace
