/*
 * Checks the arithmetic behind modified timers: season factors as relative percentages, durations
 * as a percentage of their base, and the texts made from them through a formatter that records
 * what it was asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "realm/model/RealmEventTimeModifiers.h"

namespace {

using VorudizovEdade::ModifiedTimerDetails;
using VorudizovEdade::RealmEventTimeModifiers;

// Writes the seconds and the format it was asked for.
struct RecordingFormatter : VorudizovEdade::DurationTextFormatter {
  std::string FormatTimePartial(float seconds, TimeHelpers::TimeFormat format) const override {
    return std::to_string(static_cast<int>(seconds)) + "/" + std::string(engine::EnumNames<TimeHelpers::TimeFormat>::name(format));
  }
};

TEST(RealmEventTimeModifiers, SeasonFactorsAsRelativePercentages) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float modifier;
    int32_t percent;
  } cases[] = {
      {1.0f, 0},     {1.25f, 25},   {0.8f, -20},   {2.0f, 100},  {0.0f, -100}, {0.999f, -1}, {1.0001f, 0},
      {-0.5f, -150}, {inf, INT32_MAX - 100}, {-inf, INT32_MIN}, {std::nanf(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RealmEventTimeModifiers::SeasonModifierToRelativePercentage(c.modifier), c.percent) << c.modifier;
}

TEST(RealmEventTimeModifiers, NoBreakdownOfAnActionIsMade) {
  // Without any input the result is null and not an empty breakdown, so callers have to test for
  // it.
  EXPECT_EQ(RealmEventTimeModifiers::GetEventTimeModifiers(nullptr, nullptr), nullptr);
}

TEST(ModifiedTimerDetails, ModifiedDurationAsAPercentageOfTheBase) {
  const struct {
    int32_t base, modified, percent;
  } cases[] = {
      {100, 150, 150}, {100, 50, 50}, {3, 1, 33}, {100, 100, 100}, {7200, 5400, 75},
      // No percentage of nothing, and nothing of something.
      {0, 150, 0}, {150, 0, 0}, {0, 0, 0},
      // Far beyond the 32-bit range it saturates.
      {1, INT32_MAX, INT32_MAX}, {-1, INT32_MAX, INT32_MIN},
  };
  // Fractions are dropped: 1 of 3 is 33. A base of 0 gives 0 instead of dividing by it.
  for (const auto& c : cases)
    EXPECT_EQ(ModifiedTimerDetails(c.base, c.modified).ModificationPercent(), c.percent) << c.base << " " << c.modified;
}

TEST(ModifiedTimerDetails, DurationTextsAreTwoUnitTexts) {
  const RecordingFormatter format;
  const ModifiedTimerDetails details(3600, 2700);
  EXPECT_EQ(details.BaseTime(format), "3600/Pair");
  EXPECT_EQ(details.ModifiedTime(format), "2700/Pair");
  // The modification is modified minus base, 2700 - 3600 = -900, so a shortened timer gives a
  // negative duration.
  EXPECT_EQ(details.Modification(format), "-900/Pair");
  EXPECT_EQ(ModifiedTimerDetails(INT32_MIN, INT32_MAX).BaseSeconds(), INT32_MIN);
}

}  // namespace
