/*
 * Checks that draws walk through a fixed table of 5000 values from a start chosen by the seed,
 * wrapping at the end. Tests on a plain RandomSequence follow its position through NextIndex.
 * FixedValueSequence instead overrides the two primitive draws with one chosen value and counts
 * them, so the derived draws can be tried at the ends 0 and 999. The position matters as much as
 * the values: one draw too many or too few would shift the results that follow.
 */
#include "hexmarch_source_dir.h"
#include "battle/sim/RandomSequence.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A sequence whose primitive draw returns chosen table values, to pin the
// arithmetic of the derived draws.
class FixedValueSequence : public RandomSequence {
 public:
  explicit FixedValueSequence(int32_t value) : RandomSequence(0), value_(value) {}
  Fixed32 NextFixed() override {
    ++draws;
    return Fixed32(value_) / MaxValue;
  }
  double NextDouble() override {
    ++draws;
    return value_ / 999.0;
  }
  int draws = 0;

 private:
  int32_t value_;
};

TEST(RandomSequenceTest, TableHoldsEveryValueFiveTimesWithTheFixedEnds) {
  std::array<int, 1000> counts{};
  for (int32_t i = 0; i < RandomSequence::SequenceLength; ++i) {
    int32_t v = RandomSequence::TableValue(i);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 999);
    ++counts[static_cast<std::size_t>(v)];
  }
  for (int v = 0; v < 1000; ++v) EXPECT_EQ(counts[static_cast<std::size_t>(v)], 5) << v;
  const int32_t head[] = {745, 98,  891, 541, 896, 965, 688, 389, 357, 39,
                          242, 408, 12,  773, 528, 801, 956, 290, 18,  667};
  const int32_t tail[] = {931, 991, 107, 993, 296, 682, 525, 957, 612, 294};
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(RandomSequence::TableValue(i), head[i]) << i;
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(RandomSequence::TableValue(4990 + i), tail[i]) << i;
}

TEST(RandomSequenceTest, CommittedTableMatchesItsGenerator) {
  // A non-zero exit status means that python3 can't be run, and the test is then skipped instead
  // of failed.
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  std::string cmd = std::string("python3 ") + HEXMARCH_SOURCE_DIR + "/tools/gen_random_sequence.py --check";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST(RandomSequenceTest, SeedChoosesTheStart) {
  // The start is the seed modulo 5000, brought into range when negative: -1 gives 4999, and
  // INT32_MIN leaves -3648, so 5000 - 3648 = 1352. A first value of -1 means that the expected one
  // is read from the table.
  struct Case {
    int32_t seed, index, first;
  } cases[] = {{0, 0, 745},     {5001, 1, 98},         {-1, 4999, 294},
               {-5000, 0, 745}, {INT32_MIN, 1352, -1}, {INT32_MAX, 3647, -1}};
  for (const auto& c : cases) {
    RandomSequence r(c.seed);
    EXPECT_EQ(r.NextIndex(), c.index) << c.seed;
    int32_t expected = c.first >= 0 ? c.first : RandomSequence::TableValue(c.index);
    EXPECT_EQ(r.NextFixed(), Fixed32(expected) / RandomSequence::MaxValue) << c.seed;
  }
}

TEST(RandomSequenceTest, NextFixedValues) {
  struct Case {
    int32_t value;
    // The raw value counts 65536ths and is cut off, not rounded: 1 / 999 is 65.6 of them and gives
    // 65.
    int64_t raw;
  } cases[] = {{999, 65536}, {0, 0}, {745, 48873}, {1, 65}};
  for (const auto& c : cases) {
    FixedValueSequence r(c.value);
    EXPECT_EQ(r.NextFixed().RawValue(), c.raw) << c.value;
  }
  RandomSequence r(0);
  EXPECT_EQ(r.NextFixed().RawValue(), 48873);
  EXPECT_EQ(r.NextIndex(), 1);
}

TEST(RandomSequenceTest, DerivedDrawsAndWhenTheyDraw) {
  {
    FixedValueSequence r(999);
    EXPECT_EQ(r.Next(10), 9);  // the factor below one keeps it under the bound
    EXPECT_EQ(r.Next(1), 0);
    EXPECT_EQ(r.draws, 2);
    // A bound of zero or less returns 0 without drawing, so the count stays at 2.
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(-3), 0);
    EXPECT_EQ(r.draws, 2);
    EXPECT_EQ(r.Next(Fixed32(2), Fixed32(6)), Fixed32(6));
    EXPECT_EQ(r.Next(Fixed32(3)), Fixed32(3));
    EXPECT_DOUBLE_EQ(r.Next(2.0, 4.0), 4.0);
    EXPECT_DOUBLE_EQ(r.Next(1.5f, 2.5f), 2.5);
    EXPECT_DOUBLE_EQ(r.Next(3.0), 3.0);
  }
  {
    FixedValueSequence r(0);
    // With a single fixed-point bound the range is symmetric: 0 gives -3, where 999 gave 3.
    EXPECT_EQ(r.Next(Fixed32(3)), Fixed32(-3));
    EXPECT_EQ(r.Next(Fixed32(2), Fixed32(6)), Fixed32(2));
  }
  {
    RandomSequence r(7);
    // Chances of zero and one are decided without a draw, so the index is still 7 after four
    // rolls.
    EXPECT_FALSE(r.Roll(Fixed32::Zero));
    EXPECT_TRUE(r.Roll(Fixed32::One));
    EXPECT_FALSE(r.Roll(0.0));
    EXPECT_TRUE(r.Roll(1.0f));
    EXPECT_EQ(r.NextIndex(), 7);
    int32_t v = RandomSequence::TableValue(7);
    // The comparison is strict. Entry 7 is 389, and 389 / 999 is below one half, so this roll
    // succeeds.
    EXPECT_EQ(r.Roll(Fixed32::Half), Fixed32(v) / RandomSequence::MaxValue < Fixed32::Half);
    EXPECT_EQ(r.NextIndex(), 8);
    r.Roll(0.25);
    EXPECT_EQ(r.NextIndex(), 9);
  }
}

TEST(RandomSequenceTest, WrapsAroundTheTable) {
  for (int32_t start : {0, 17, 4999}) {
    RandomSequence r(start);
    for (int i = 0; i < RandomSequence::SequenceLength; ++i) r.NextDouble();
    EXPECT_EQ(r.NextIndex(), start);
  }
  RandomSequence r(-1);
  // Seed -1 starts at the last entry, so a single draw wraps to 0.
  r.NextFixed();
  EXPECT_EQ(r.NextIndex(), 0);
  r.NextIndex(-2);
  EXPECT_EQ(r.NextIndex(), 4998);
}

}  // namespace
