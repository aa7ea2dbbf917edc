/*
 * Checks the small helpers shared across the client: splitting, reading and writing times, text
 * and colour tags, easing curves, list and container functions, and Pair. Most tests walk a table
 * of inputs and expected results and name the failing row in the message. Many rows sit on an
 * edge, such as a rounding carry, an empty container, a value too large for an int or an enum
 * value out of range. Random picks are made repeatable by a scripted sequence that also records
 * what it was asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/time.h"
#include "shell/ColourHelpers.h"
#include "base/ContainerExtensions.h"
#include "shell/Easing.h"
#include "base/FormatError.h"
#include "shell/Pair.h"
#include "shell/StringHelpers.h"
#include "base/TimeHelpers.h"

namespace {

using TimeHelpers::TimeFormat;

// A carry clears the units below it: 86399 s is 23 h 59 min 59 s, the minutes round up to 60, the
// hours to 24, and the result is one day with zeros. Without a carry the seconds stay, so 3601 s
// reads 1 h 1 min 1 s.
TEST(TimeHelpersFractions, RoundUpTheSmallerUnitAsShown) {
  struct Case {
    float seconds;
    int days, hours, minutes, secs;
  } cases[] = {
      {0, 0, 0, 0, 0},
      {59.2f, 0, 0, 1, 0},     // the seconds round up first: 60 s is a minute
      {61, 0, 0, 1, 1},
      {3599, 0, 0, 59, 59},
      {3601, 0, 1, 1, 1},
      {5399, 0, 1, 30, 59},    // partial minutes round up, the seconds stay
      {7199, 0, 2, 0, 0},      // 1 h 119.98 min rounds to the next hour
      {86399, 1, 0, 0, 0},     // one second short of a day reads as a day
      {86400, 1, 0, 0, 0},
      {90000, 1, 1, 0, 0},
      {90001, 1, 2, 0, 1},     // from a day on, partial hours round up
      {172799, 2, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Starting at -1 makes an output that was never written show up as a mismatch.
    int d = -1, h = -1, m = -1, s = -1;
    TimeHelpers::GetTimeFractions(c.seconds, d, h, m, s);
    EXPECT_EQ((std::vector<int>{d, h, m, s}), (std::vector<int>{c.days, c.hours, c.minutes, c.secs}))
        << c.seconds << " s";
  }
}

TEST(TimeHelpersFractions, SingleUnitsRoundUpAndHugeValuesSaturate) {
  // These give the part left over from the larger unit, not the total: 3659.01 s is one hour and
  // 59.01 s, so GetMinutes gives 1 and not 61.
  EXPECT_EQ(TimeHelpers::GetDays(86399.5f), 1);
  EXPECT_EQ(TimeHelpers::GetHours(90000.f + 3599.1f), 2);
  EXPECT_EQ(TimeHelpers::GetMinutes(3659.01f), 1);
  // Converting NaN or a float out of range to int is undefined in C++, so CeilToInt has to settle
  // these cases before it converts.
  EXPECT_EQ(TimeHelpers::CeilToInt(NAN), 0);
  EXPECT_EQ(TimeHelpers::CeilToInt(1e20f), INT32_MAX);
  EXPECT_EQ(TimeHelpers::CeilToInt(-1e20f), INT32_MIN);
  int d, h, m, s;
  TimeHelpers::GetTimeFractions(INFINITY, d, h, m, s);  // must not overflow
  EXPECT_GT(d, 0);
}

// Dynamic drops a second unit that is zero, Pair writes it, and Single stops after the first.
// Single cuts off rather than rounds, so 5399 s is "1h". Plain seconds have no smaller unit, which
// is why Pair gives just "42s".
TEST(StringHelpersFormatTimePartialUnlocalized, WritesOneOrTwoUnits) {
  struct Case {
    float seconds;
    TimeFormat format;
    const char* text;
  } cases[] = {
      {3600, TimeFormat::Dynamic, "1h"},     {3600, TimeFormat::Pair, "1h 0m"},
      {3600, TimeFormat::Single, "1h"},      {5399, TimeFormat::Dynamic, "1h 30m"},
      {5399, TimeFormat::Single, "1h"},      {90000, TimeFormat::Dynamic, "1d 1h"},
      {86400, TimeFormat::Dynamic, "1d"},    {86400, TimeFormat::Pair, "1d 0h"},
      {125, TimeFormat::Dynamic, "2m 5s"},   {120, TimeFormat::Dynamic, "2m"},
      {120, TimeFormat::Pair, "2m 0s"},      {42, TimeFormat::Pair, "42s"},
      {0, TimeFormat::Dynamic, "0s"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringHelpers::FormatTimePartialUnlocalized(c.seconds, c.format), c.text)
        << c.seconds << " " << engine::EnumNames<TimeFormat>::name(c.format);
}

// The number of parts decides their meaning: two are hours and minutes, three put days in front,
// and four add seconds at the end. So "1:2:3" is 86400 + 7200 + 180 = 93780. Empty text counts as
// zero, and a part may be negative.
TEST(TimeHelpersTimeToSeconds, ReadsTwoToFourParts) {
  struct Case {
    const char* text;
    int seconds;
  } cases[] = {
      {"", 0}, {"1:30", 5400}, {"2:0:0:5", 172805}, {"1:2:3", 93780}, {"00:00", 0}, {"0:-1", -60},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeHelpers::TimeToSeconds(c.text), c.seconds) << c.text;
}

TEST(TimeHelpersTimeToSeconds, RejectsOtherShapesWithTheTextInTheMessage) {
  // The last two rows are well formed but too large: 24856 days are 2147558400 s, above the int
  // limit of 2147483647, and 99999999999 does not fit as a part.
  for (const char* text : {"1", "a:b", "1:2:3:4:5", "1::2", ":", "1:2 x", "24856:0:0:0", "1:99999999999"}) {
    try {
      TimeHelpers::TimeToSeconds(text);
      // Reached only when nothing was thrown; an exception of another type escapes the catch and
      // fails the test too.
      ADD_FAILURE() << "accepted " << text;
    } catch (const FormatError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Invalid time specification '") + text + "'");
    }
  }
}

// Leaving out the days drops them instead of adding them to the hours: 90061 s is 1 day 1:01:01
// and prints as "01:01:01", not 25 hours. Days are not padded. For -61 both the minute and the
// second carry the sign.
TEST(TimeHelpersFormatTime, WritesTwoDigitClockParts) {
  struct Case {
    int seconds;
    bool days, secs;
    const char* text;
  } cases[] = {
      {90061, true, true, "1:01:01:01"}, {90061, false, false, "01:01"}, {90061, false, true, "01:01:01"},
      {90061, true, false, "1:01:01"},   {0, true, true, "0:00:00:00"},  {45296, false, true, "12:34:56"},
      {-61, false, true, "00:-01:-01"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeHelpers::FormatTime(c.seconds, c.days, c.secs), c.text) << c.seconds;
}

TEST(TimeHelpersRankBasedTime, TurnsARankCountdownIntoAnOverallOne) {
  float overall = -1, remaining = -1;
  // Ranks count from 0 and each lasts 100 s here. The overall time is 4 * 100 = 400; what remains
  // is 30 s of rank 1 plus 100 s each for ranks 2 and 3, so 230.
  EXPECT_TRUE(TimeHelpers::CalculateRankBasedTimeDetails(1, 4, 30, 100, overall, remaining));
  EXPECT_FLOAT_EQ(overall, 400);
  EXPECT_FLOAT_EQ(remaining, 230);
  // The last rank with its time run out: done.
  EXPECT_FALSE(TimeHelpers::CalculateRankBasedTimeDetails(3, 4, 0, 100, overall, remaining));
  EXPECT_EQ(overall, 0);
  EXPECT_EQ(remaining, 0);
  // No ranks gives no countdown rather than a division fault.
  EXPECT_FALSE(TimeHelpers::CalculateRankBasedTimeDetails(0, 0, 0, 0, overall, remaining));
}

TEST(TimeHelpersClock, ReadsTheTimeService) {
  // With the manual clock the two readings compared below can't fall on either side of a second's
  // change.
  engine::Time::use_manual_clock();
  EXPECT_EQ(TimeHelpers::GetUnixTime(), static_cast<int32_t>(engine::Time::unix_seconds()));
  int month = TimeHelpers::GetMonthSeconds();
  // The bounds fit a day of the month counted from 1: at least 86400 s on the first, and under 32
  // days even late on the 31st.
  EXPECT_GE(month, 86400);
  EXPECT_LT(month, 32 * 86400);
  // The clock is static state and must not stay manual for the tests that follow.
  engine::Time::set_clock(nullptr);
}

TEST(StringHelpersSplitCamel, InsertsOneBlankAtEachBoundary) {
  // A run of capitals gives its last letter to the word that follows, so "HTMLParser2" splits
  // before the P. In the accented row the literal is broken after \xA9 because a hex escape would
  // otherwise swallow the "C" and "d" as further digits.
  struct Case {
    const char* text;
    const char* split;
  } cases[] = {
      {"HTMLParser2", "HTML Parser 2"},
      {"camelCase", "camel Case"},
      {"GoldDeposit", "Gold Deposit"},
      {"ABC", "ABC"},
      {"Level10Quest2", "Level 10 Quest 2"},
      {"A", "A"},
      {"", ""},
      {"already split", "already  split"},  // a letter before a blank is a boundary too
      {"x_Y", "x _ Y"},
      {"ab\xC3\xA9" "Cd", "ab \xC3\xA9 Cd"},  // a non-ASCII character is a non-letter
      {"99Red", "99 Red"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringHelpers::SplitCamel(c.text), c.split) << c.text;
}

TEST(StringHelpersText, RemovesBlanksAndRepeats) {
  // Only blanks go; the tab stays.
  EXPECT_EQ(StringHelpers::RemoveSpaces(" a b\tc "), "ab\tc");
  EXPECT_EQ(StringHelpers::Repeat("ab", 3), "ababab");
  EXPECT_EQ(StringHelpers::Repeat("ab", 0), "");
  EXPECT_EQ(StringHelpers::Repeat("ab", -2), "");
}

// The colour helpers are templates that read r, g, b and a, so this plain struct can stand in for
// the engine's colour.
struct TestColour {
  float r, g, b, a;
};
// The byte result, named as the template argument of ToColor32; the comparison is there for
// EXPECT_EQ.
struct TestColour32 {
  uint8_t r, g, b, a;
  bool operator==(const TestColour32&) const = default;
};

TEST(ColourHelpers, TagsAndBytesTruncateAndSaturate) {
  // 0.5 * 255 = 127.5 is cut to 127, which is 7F. The alpha has no place in the tag.
  EXPECT_EQ(HTMLHelpers::ColourTagStart(TestColour{1, 0.5f, 0, 0.2f}), "[FF7F00]");
  EXPECT_EQ(HTMLHelpers::Colour("gold", TestColour{0.2f, 0.4f, 0.6f, 1}), "[336699]gold[-]");
  EXPECT_EQ(HTMLHelpers::ColourTagEnd(), "[-]");
  // Overbright and negative channels still make a six-digit tag.
  EXPECT_EQ(HTMLHelpers::ColourTagStart(TestColour{1.5f, -0.5f, NAN, 1}), "[FF0000]");
  // The factor applies to all four channels, alpha included: 0.25 * 0.5 * 255 = 31.875 gives 31.
  EXPECT_EQ((ColourHelpers::ToColor32<TestColour32>(TestColour{1, 0.5f, 0.25f, 1}, 0.5f)),
            (TestColour32{127, 63, 31, 127}));
  EXPECT_EQ((ColourHelpers::ToColor32<TestColour32>(TestColour{1, 1, 1, 1}, 2.0f)), (TestColour32{255, 255, 255, 255}));
  EXPECT_FLOAT_EQ(ColourHelpers::Luminance(TestColour{1, 1, 1, 0}), 1.0f);
  EXPECT_FLOAT_EQ(ColourHelpers::Luminance(TestColour{0, 1, 0, 1}), 0.7152f);
  // Unlike the byte conversion, this neither limits the result to 1 nor touches the alpha.
  TestColour scaled = ColourHelpers::ScaleRGB(TestColour{0.5f, 0.25f, 1, 0.3f}, 2);
  EXPECT_FLOAT_EQ(scaled.r, 1);
  EXPECT_FLOAT_EQ(scaled.g, 0.5f);
  EXPECT_FLOAT_EQ(scaled.b, 2);
  EXPECT_FLOAT_EQ(scaled.a, 0.3f);
}

using Equation = Easing::Equation;
using Named = float (*)(float, float, float, float);

TEST(Easing, FunctionDispatchesEveryEquationToItsNamedForm) {
  // The position in this array is the enumerator's value, so the order must match the enum
  // exactly.
  const Named named[] = {
      Easing::Linear,      Easing::QuadraticIn,  Easing::QuadraticOut,  Easing::QuadraticInOnt, Easing::CubicIn,
      Easing::CubicOut,    Easing::CubicInOut,   Easing::QuartIn,       Easing::QuartOut,       Easing::QuartInOut,
      Easing::QuintIn,     Easing::QuintOut,     Easing::QuintInOut,    Easing::SineIn,         Easing::SineOut,
      Easing::SineInOut,   Easing::ExpIn,        Easing::ExpOut,        Easing::ExpInOut,       Easing::CircularIn,
      Easing::CircularOut, Easing::CircularInOut, Easing::ElasticIn,    Easing::ElasticOut,     Easing::ElasticInOut,
      Easing::ElasticOutIn, Easing::BounceIn,    Easing::BounceOut,     Easing::BounceInOut,    Easing::BounceOutIn,
      Easing::BackIn,      Easing::BackOut,      Easing::BackInOut,     Easing::BackOutIn,
  };
  // Fatal on purpose: the loop below indexes the array up to 33, and a shorter one would be read
  // past its end.
  ASSERT_EQ(engine::EnumNames<Equation>::entries().size(), std::size(named));
  for (int e = 0; e < 34; ++e)
    for (float t : {0.0f, 0.3f, 0.5f, 0.8f})
      EXPECT_EQ(Easing::Function(static_cast<Equation>(e), t, 2, 3, 1), named[e](t, 2, 3, 1)) << e << " at " << t;
  // Values on either side of the enum give 0, not b.
  EXPECT_EQ(Easing::Function(static_cast<Equation>(34), 0.5f, 1, 1, 1), 0);
  EXPECT_EQ(Easing::Function(static_cast<Equation>(-1), 0.5f, 1, 1, 1), 0);
  EXPECT_EQ(engine::EnumNames<Equation>::name(Equation::QuadraticInOnt), "QuadraticInOnt");
  EXPECT_EQ(static_cast<int>(Equation::BackOutIn), 33);
}

TEST(Easing, EquationsStartAtBAndEndAtBPlusC) {
  // The exponential forms never quite reach their ends, and the elastic
  // in-forms start a tiny swing away from b; every other equation starts at b
  // and ends at b + c.
  const std::set<Equation> offAtStart = {Equation::ExpIn, Equation::ExpInOut, Equation::ElasticIn,
                                         Equation::ElasticInOut};
  // At t = d the exponential falls short by c * 2^-10, here 20 / 1024 or about 0.02, far more than
  // the 1e-3 allowed below.
  const std::set<Equation> offAtEnd = {Equation::ExpOut, Equation::ExpInOut};
  for (int e = 0; e < 34; ++e) {
    auto eq = static_cast<Equation>(e);
    auto name = engine::EnumNames<Equation>::name(eq);
    // The arguments are time, start b, change c and duration d, so time 2 of 2 should land on 10 +
    // 20 = 30.
    if (!offAtEnd.count(eq)) {
      EXPECT_NEAR(Easing::Function(eq, 2, 10, 20, 2), 30, 1e-3f) << name;
    }
    if (!offAtStart.count(eq)) {
      EXPECT_NEAR(Easing::Function(eq, 0, 10, 20, 2), 10, 1e-3f) << name;
    }
  }
  EXPECT_NEAR(Easing::ExpOut(2, 10, 20, 2), 30 - 20.0f / 1024, 1e-4f);
}

TEST(Easing, KnownValues) {
  EXPECT_FLOAT_EQ(Easing::Function(Equation::Linear, 0.5f, 10, 20, 1), 20);
  EXPECT_FLOAT_EQ(Easing::BounceOut(1, 5, 2, 1), 7);
  EXPECT_LT(Easing::BackIn(0.2f, 0, 1, 1), 0);  // dips below b early on
  EXPECT_FLOAT_EQ(Easing::ExpIn(0, 3, 1024, 1), 4);  // no special case at 0: b + c * 2^-10
  EXPECT_FLOAT_EQ(Easing::QuadraticIn(0.5f, 0, 4, 1), 1);
  // The second half mirrors the first: 1 - 2 * 0.25 * 0.25 = 0.875.
  EXPECT_FLOAT_EQ(Easing::QuadraticInOnt(0.75f, 0, 1, 1), 0.875f);
  EXPECT_FLOAT_EQ(Easing::CubicInOut(0.25f, 0, 1, 1), 0.0625f);
  EXPECT_NEAR(Easing::SineInOut(0.5f, 0, 1, 1), 0.5f, 1e-6f);
  EXPECT_NEAR(Easing::BounceOut(0.5f, 0, 1, 1), 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f, 1e-6f);
  // The out-in forms meet at the middle: half the change, out then in.
  EXPECT_FLOAT_EQ(Easing::BackOutIn(0.25f, 0, 2, 1), Easing::BackOut(0.5f, 0, 1, 1));
  // The second half runs the in-form from b + c / 2 with doubled time: 0.75 becomes 2 * 0.75 - 1 =
  // 0.5, starting at 1.
  EXPECT_FLOAT_EQ(Easing::BounceOutIn(0.75f, 0, 2, 1), Easing::BounceIn(0.5f, 1, 1, 1));
  // The exact middle already belongs to the second half, at its time 0.
  EXPECT_FLOAT_EQ(Easing::ElasticOutIn(0.5f, 0, 2, 1), Easing::ElasticIn(0, 1, 1, 1));
}

// Replays the given draws in a circle and notes each bound it was asked for. It does not hold a
// draw below the bound, which lets a test feed a bad one. The list of draws must not be empty,
// because Next takes a remainder by its size.
struct ScriptedSequence {
  explicit ScriptedSequence(std::vector<int> d) : draws(std::move(d)) {}
  std::vector<int> draws;
  std::vector<int> asked;
  size_t next = 0;
  int Next(int maxExclusive) {
    asked.push_back(maxExclusive);
    return draws[next++ % draws.size()];
  }
};

TEST(ListExtensions, ShuffleSwapsFromTheEndWithEachDraw) {
  std::vector<int> list = {0, 1, 2, 3};
  ScriptedSequence sequence({0, 1, 0});
  ListExtensions::Shuffle(list, sequence);
  // n=4: swap 0 and 3 -> 3 1 2 0; n=3: swap 1 and 2 -> 3 2 1 0; n=2: swap 0 and 1 -> 2 3 1 0.
  EXPECT_EQ(list, (std::vector<int>{2, 3, 1, 0}));
  // No draw is made for the last remaining element, so a list of one asks for nothing.
  EXPECT_EQ(sequence.asked, (std::vector<int>{4, 3, 2}));

  std::vector<int> one = {7};
  ScriptedSequence none({0});
  ListExtensions::Shuffle(one, none);
  EXPECT_TRUE(none.asked.empty());

  ScriptedSequence broken({5});
  std::vector<int> two = {1, 2};
  // A draw of 5 for two elements must throw before the swap touches memory outside the list.
  EXPECT_THROW(ListExtensions::Shuffle(two, broken), std::out_of_range);
}

TEST(ListExtensions, ShuffleWithThePlatformGeneratorKeepsTheElements) {
  std::vector<int> list(50);
  for (int i = 0; i < 50; ++i) list[static_cast<size_t>(i)] = i;
  std::mt19937 generator(7);
  ListExtensions::Shuffle(list, generator);
  // The order is left unchecked; the count and both ends show that nothing was lost from the
  // range.
  std::multiset<int> elements(list.begin(), list.end());
  EXPECT_EQ(elements.size(), 50u);
  EXPECT_EQ(*elements.begin(), 0);
  EXPECT_EQ(*elements.rbegin(), 49);
  std::mt19937 entryGenerator(1);
  int entry = ListExtensions::RandomEntry(list, entryGenerator);
  EXPECT_TRUE(entry >= 0 && entry < 50);
}

TEST(ListExtensions, MinimumRandomEntryAndTexts) {
  struct Item {
    int value;
    int tag;
  };
  std::vector<const Item*> items;
  Item a{3, 0}, b{1, 1}, c{1, 2};
  items = {&a, &b, &c};
  // Negative, zero or positive like a three-way comparison; b and c compare equal, so the pointer
  // shows which one was chosen.
  auto byValue = [](const Item* x, const Item* y) { return x->value - y->value; };
  EXPECT_EQ(ListExtensions::Minimum(items, byValue), &b);  // the first of equal minima
  EXPECT_EQ(ListExtensions::Minimum(std::vector<const Item*>{}, byValue), nullptr);

  ScriptedSequence sequence({2});
  EXPECT_EQ(ListExtensions::RandomEntry(std::vector<int>{4, 5, 6}, sequence), 6);
  EXPECT_EQ(ListExtensions::RandomEntry(std::vector<int>{}, sequence), 0);
  // One entry after two calls: the empty list returned its default without using up a draw.
  EXPECT_EQ(sequence.asked, (std::vector<int>{3}));

  EXPECT_EQ(ListExtensions::ElementsToString(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
  EXPECT_EQ(ListExtensions::ElementsToString(std::vector<std::string>{}, ","), "");
  // Booleans are written with a capital letter, not as 1 and 0.
  EXPECT_EQ(ListExtensions::ElementsToString(std::vector<bool>{true, false}, ";"), "True;False");
  EXPECT_EQ(HashSetExtensions::ElementsToString(std::set<std::string>{"b", "a"}, "|"), "a|b");
}

TEST(ContainerExtensions, FirstLastAndLastKeyGiveDefaultsWhenEmpty) {
  EXPECT_EQ(ContainerExtensions::First(std::vector<int>{4, 5, 6}), 4);
  EXPECT_EQ(ContainerExtensions::Last(std::vector<int>{4, 5, 6}), 6);
  EXPECT_EQ(ContainerExtensions::First(std::vector<int>{}), 0);
  EXPECT_EQ(ContainerExtensions::Last(std::vector<std::string>{}), "");
  // Keeps insertion order, so "a" is last; a sorted map would put it first. First and Last return
  // the mapped value, and LastKey the key.
  tsl::ordered_map<std::string, int> ordered;
  ordered["z"] = 1;
  ordered["a"] = 2;
  EXPECT_EQ(ContainerExtensions::First(ordered), 1);
  EXPECT_EQ(ContainerExtensions::Last(ordered), 2);
  EXPECT_EQ(ContainerExtensions::LastKey(ordered), "a");
  EXPECT_EQ(ContainerExtensions::LastKey(std::map<int, int>{}), 0);
  EXPECT_EQ(ContainerExtensions::First(std::map<int, const char*>{}), nullptr);
}

TEST(PairTest, DefaultsAndValues) {
  // Both members are value-initialised; otherwise the int and the pointer would hold indeterminate
  // values.
  Pair<int, const char*> empty;
  EXPECT_EQ(empty.First, 0);
  EXPECT_EQ(empty.Second, nullptr);
  Pair<float, std::string> pair(1.5f, "x");
  pair.Second += "y";
  EXPECT_EQ(pair.First, 1.5f);
  EXPECT_EQ(pair.Second, "xy");
}

}  // namespace
