// The realm interface's duration texts, rank stars and interface scale.
#include <gtest/gtest.h>

#include "ui/realm/UIManager.h"

namespace realm_ui_test {
namespace {

using ZarizadirEzoder::UIManager;
using F = TimeHelpers::TimeFormat;
using L = LocalizedStringID;

// Expected values follow from the breakdown. 3601 s is 1 h 0 min 1 s and the begun minute counts
// as a whole one, so Dynamic gives 1 and 1, while Single keeps the hour alone. 120 s leaves no
// seconds: Dynamic drops the empty second unit, Pair keeps it as 0.
TEST(FormatTimePartial, TakesTheLargestWholeUnitAndPairsItAsTheFormatSays) {
  struct Case {
    float seconds;
    F format;
    L id;
    int32_t first, second;
  };
  const Case cases[] = {
      {0.0f, F::Dynamic, L::Infopanel_Seconds, 0, 0},
      {59.0f, F::Pair, L::Infopanel_Seconds, 59, 0},
      {61.0f, F::Dynamic, L::Infopanel_Minutes_Seconds, 1, 1},
      {120.0f, F::Dynamic, L::Infopanel_Minutes, 2, 0},
      {120.0f, F::Pair, L::Infopanel_Minutes_Seconds, 2, 0},
      {3601.0f, F::Dynamic, L::Infopanel_Hours_Minutes, 1, 1},
      {3601.0f, F::Single, L::Infopanel_Hours, 1, 0},
      // The minutes round up to a full hour.
      {7199.0f, F::Dynamic, L::Infopanel_Hours, 2, 0},
      {7199.0f, F::Pair, L::Infopanel_Hours_Minutes, 2, 0},
      {86399.5f, F::Dynamic, L::Infopanel_Days, 1, 0},
      {90000.0f, F::Dynamic, L::Infopanel_Days_Hours, 1, 1},
  };
  for (const Case& c : cases) {
    const UIManager::TimeText text = UIManager::TimePartial(c.seconds, c.format);
    EXPECT_EQ(text.Id, c.id) << c.seconds << " " << static_cast<int>(c.format);
    EXPECT_EQ(text.First, c.first) << c.seconds;
    // Second is compared only for the ids that carry two units; for the others the table's 0 is a
    // filler and goes unchecked.
    if (c.id == L::Infopanel_Hours_Minutes || c.id == L::Infopanel_Days_Hours || c.id == L::Infopanel_Minutes_Seconds) {
      EXPECT_EQ(text.Second, c.second) << c.seconds;
    }
  }
}

// The rank is a zero-based index, so rank r gives r + 1 copies of the star text, capped at three:
// 2 and 5 both give "***".
TEST(GetRankString, OneToThreeStarsNoneForANegativeRank) {
  EXPECT_EQ(UIManager::GetRankString(-1, "*"), "");
  EXPECT_EQ(UIManager::GetRankString(0, "*"), "*");
  EXPECT_EQ(UIManager::GetRankString(1, "<Star>"), "<Star><Star>");
  EXPECT_EQ(UIManager::GetRankString(2, "*"), "***");
  EXPECT_EQ(UIManager::GetRankString(5, "*"), "***");
}

TEST(ScaleAspect, ShrinksOnlyScreensNarrowerThanTheMinimumAspect) {
  EXPECT_NEAR(UIManager::ScaleForAspect(1600, 1000), 1.6f / 1.7f, 1e-6f);
  EXPECT_NEAR(UIManager::ScaleForAspect(1600, 1000), 0.941f, 5e-4f);
  EXPECT_EQ(UIManager::ScaleForAspect(1700, 1000), 1.0f);
  EXPECT_EQ(UIManager::ScaleForAspect(2400, 1000), 1.0f);
}

}  // namespace
}  // namespace realm_ui_test
