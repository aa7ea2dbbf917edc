/*
 * Pins the fixed-point number, its vectors and their small math helpers to exact raw results, so
 * that a change of a single bit fails a test. Most tests walk a table of cases and compare the raw
 * 64-bit integer, in which 65536 stands for 1.0. The square root is held to two oracles: an exact
 * floor root computed here for raw values up to 2^32, and the digit-by-digit reference for wrapped
 * and negative input as well. The sweeps take one raw value at a time, except the disabled
 * exhaustive one, which shares its ranges among threads.
 */
#include "battle/sim/Fixed32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "battle/sim/FloatIntHelper.h"
#include "battle/sim/MathHelpers.h"
#include "battle/sim/Vector2D.h"
#include "base/FormatError.h"
#include "tests/battle/fixed32_reference.h"

namespace {

// Takes the integer as it stands, while the constructor from int scales by 65536: Raw(1) is
// 1/65536, Fixed32(1) is raw 65536.
Fixed32 Raw(int64_t r) {
  return Fixed32::FromRaw(r);
}

// Fractions are cut, not rounded: a tenth is 6553.6 and must be 6553. Rad2Deg follows from the
// truncated pi: (180 * 65536 * 65536) / 205887 gives 3754943, whereas the true ratio would give
// 3754936. Recomputing a constant more precisely therefore changes results.
TEST(Fixed32Test, ConstantsCarryTheirTruncation) {
  struct Case {
    const char* name;
    Fixed32 value;
    int64_t raw;
  } cases[] = {
      {"MaxValue", Fixed32::MaxValue, 2147483647},
      {"Nine", Fixed32::Nine, 589824},
      {"OneQuarter", Fixed32::OneQuarter, 16384},
      {"OneTenth", Fixed32::OneTenth, 6553},
      {"TwoTenth", Fixed32::TwoTenth, 13107},
      {"ThreeTenth", Fixed32::ThreeTenth, 19660},
      {"FourTenth", Fixed32::FourTenth, 26214},
      {"FiveTenth", Fixed32::FiveTenth, 32768},
      {"SixTenth", Fixed32::SixTenth, 39321},
      {"SevenTenth", Fixed32::SevenTenth, 45875},
      {"EightTenth", Fixed32::EightTenth, 52428},
      {"NineTenth", Fixed32::NineTenth, 58982},
      {"OneTwentieth", Fixed32::OneTwentieth, 3276},
      {"OneHundreth", Fixed32::OneHundreth, 655},
      {"OneThousanth", Fixed32::OneThousanth, 65},
      {"PID2", Fixed32::PID2, 102943},
      {"PID4", Fixed32::PID4, 51471},
      {"ThreePID4", Fixed32::ThreePID4, 154415},
      {"Deg2Rad", Fixed32::Deg2Rad, 1143},
      {"Rad2Deg", Fixed32::Rad2Deg, 3754943},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.RawValue(), c.raw) << c.name;
}

// A product is shifted right by 16 and so rounds down: raw -1 * 1 stays -1. A quotient shifts the
// dividend left by 16 and then truncates toward zero. The wrapping cases follow from the same
// steps: INT64_MAX squared is 1 modulo 2^64, and 1 >> 16 is 0; INT64_MIN << 16 is already 0 before
// the division. An int is scaled in 32 bits, so 32768 becomes -2^31.
TEST(Fixed32Test, ArithmeticRoundsAsTheRawOperationsDo) {
  struct Case {
    const char* what;
    Fixed32 got;
    int64_t raw;
  } cases[] = {
      {"1.5 * 2.5", Raw(98304) * Raw(163840), 245760},
      {"-1 * 0.5", Fixed32(-1) * Fixed32::Half, -32768},
      {"raw -1 * raw 1 rounds toward -inf", Raw(-1) * Raw(1), -1},
      {"1 / 3", Fixed32(1) / Fixed32(3), 21845},
      {"-1 / 3 truncates toward zero", Fixed32(-1) / Fixed32(3), -21845},
      {"x / 0", Fixed32(7) / Fixed32::Zero, 0},
      {"int 32767", Fixed32(32767), 2147418112},
      {"int 32768 wraps", Fixed32(32768), -2147483648LL},
      {"int -32768", Fixed32(-32768), -2147483648LL},
      {"sum wraps", Raw(INT64_MAX) + Raw(1), INT64_MIN},
      {"negation wraps", -Raw(INT64_MIN), INT64_MIN},
      {"product wraps", Raw(INT64_MAX) * Raw(INT64_MAX), 0},
      {"overflowing quotient wraps", Raw(INT64_MIN) / Raw(-1), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got.RawValue(), c.raw) << c.what;
}

// A float is scaled by 65536 and rounded to the nearest integer, ties going to the even one: raw
// 2.5 gives 2 and 3.5 gives 4. NaN and infinity have no integer value, and a plain C++ cast of
// them is undefined, so their result is pinned to INT64_MIN.
TEST(Fixed32Test, FromSinglePrecisionRoundsHalvesToEven) {
  struct Case {
    float f;
    int64_t raw;
  } cases[] = {
      {0.5f, 32768},
      {2.5f / 65536.0f, 2},
      {3.5f / 65536.0f, 4},
      {-2.5f / 65536.0f, -2},
      {-1.25f, -81920},
      {std::numeric_limits<float>::quiet_NaN(), INT64_MIN},
      {std::numeric_limits<float>::infinity(), INT64_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(Fixed32(c.f).RawValue(), c.raw) << c.f;
  EXPECT_EQ(static_cast<float>(Raw(245760)), 3.75f);
  EXPECT_EQ(static_cast<float>(Raw(-1)), -1.0f / 65536.0f);
}

// Rounding amounts to the floor of the value plus one half: -163840 + 32768 is -131072, exactly
// -2, and 98303 + 32768 is 131071, whose floor is 65536. The int forms must agree with the
// fixed-point forms on each row.
TEST(Fixed32Test, FloorCeilRound) {
  struct Case {
    int64_t raw;
    int64_t floor, ceil, round;
    int32_t floorInt, ceilInt, roundInt;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0},
      {1, 0, 65536, 0, 0, 1, 0},
      {163840, 131072, 196608, 196608, 2, 3, 3},         // 2.5
      {-163840, -196608, -131072, -131072, -3, -2, -2},  // -2.5: halves go up
      {-1, -65536, 0, 0, -1, 0, 0},
      {98303, 65536, 131072, 65536, 1, 2, 1},  // just under 1.5
  };
  for (const auto& c : cases) {
    Fixed32 v = Raw(c.raw);
    EXPECT_EQ(Fixed32::Floor(v).RawValue(), c.floor) << c.raw;
    EXPECT_EQ(Fixed32::Ceil(v).RawValue(), c.ceil) << c.raw;
    EXPECT_EQ(Fixed32::Round(v).RawValue(), c.round) << c.raw;
    EXPECT_EQ(Fixed32::FloorToInt(v), c.floorInt) << c.raw;
    EXPECT_EQ(Fixed32::CeilToInt(v), c.ceilInt) << c.raw;
    EXPECT_EQ(Fixed32::RoundToInt(v), c.roundInt) << c.raw;
  }
}

TEST(Fixed32Test, MinMaxClampAbsAndHash) {
  EXPECT_EQ(Fixed32::Max(Fixed32(2), Fixed32(3)), Fixed32(3));
  EXPECT_EQ(Fixed32::Min(Fixed32(2), Fixed32(3)), Fixed32(2));
  // max wins when min > max
  EXPECT_EQ(Fixed32::Clamp(Fixed32(0), Fixed32(5), Fixed32(3)), Fixed32(3));
  EXPECT_EQ(Fixed32::Clamp(Fixed32(4), Fixed32(1), Fixed32(3)), Fixed32(3));
  EXPECT_EQ(Fixed32::Clamp(Fixed32(-4), Fixed32(1), Fixed32(3)), Fixed32(1));
  EXPECT_EQ(Fixed32::Abs(Fixed32(-4)), Fixed32(4));
  // The hash folds the upper 32 bits into the lower by xor: 5 ^ 3 is 6, and the two equal halves
  // of -1 cancel to 0.
  EXPECT_EQ(Raw(0x0000000500000003LL).GetHashCode(), 6);
  EXPECT_EQ(Raw(-1).GetHashCode(), 0);
}

// Index 8192 is the quarter turn. Entries are rounded to nearest, so the last few already reach
// 65536: at 8188 the scaled sine is about 65535.98.
TEST(Fixed32Test, SineTableEntries) {
  struct Case {
    int32_t index;
    int64_t raw;
  } cases[] = {{0, 0}, {1, 13}, {2, 25}, {4096, 46341}, {8188, 65536}, {8190, 65536}, {8192, 65536}};
  for (const auto& c : cases) EXPECT_EQ(Fixed32::SinTableEntry(c.index), c.raw) << c.index;
  // The table rises, and as a whole it matches a table computed independently
  // (the same rounding steps, outside this code): a platform whose sine
  // differs in a single entry would compute different battles.
  uint64_t digest = 0xCBF29CE484222325ull;
  for (int32_t i = 0; i < Fixed32::SinLUTSize; ++i) {
    if (i > 0) {
      // Equal neighbours are allowed because the rounded table is flat near its top.
      ASSERT_GE(Fixed32::SinTableEntry(i), Fixed32::SinTableEntry(i - 1)) << i;
    }
    auto u = static_cast<uint64_t>(Fixed32::SinTableEntry(i));
    for (int k = 0; k < 8; ++k) {
      // Bytes are taken by shifting, lowest first, so the digest depends on the values and their
      // order but not on the byte order of the machine.
      digest ^= (u >> (8 * k)) & 0xFF;
      digest *= 0x100000001B3ull;
    }
  }
  EXPECT_EQ(digest, 0x8ca085328a9d2ed1ull);
}

// The expected values include the error of the table lookup. Sin(PID4) and Sin(-PID4) differ in
// size, 46332 against 46341, which is one table step at that angle: about 12.57 * 0.707 = 8.9.
// Atan2(0, 1) is likewise raw -1 and not 0. Making these symmetric or more exact would change
// computed results.
TEST(Fixed32Test, Trigonometry) {
  struct Case {
    const char* what;
    Fixed32 got;
    int64_t raw;
  } cases[] = {
      {"Sin(0)", Fixed32::Sin(Fixed32::Zero), 0},
      {"Sin(PID2)", Fixed32::Sin(Fixed32::PID2), 65536},
      {"Sin(PI)", Fixed32::Sin(Fixed32::PI), 0},
      {"Sin(-PID2)", Fixed32::Sin(-Fixed32::PID2), -65536},
      {"Sin(PID4)", Fixed32::Sin(Fixed32::PID4), 46332},
      {"Sin(-PID4)", Fixed32::Sin(-Fixed32::PID4), -46341},
      {"Sin(3*PID2)", Fixed32::Sin(Fixed32::PID2 * Fixed32(3)), -65536},
      {"Cos(0)", Fixed32::Cos(Fixed32::Zero), 65536},
      {"Cos(PID2)", Fixed32::Cos(Fixed32::PID2), 0},
      {"Cos(PID4)", Fixed32::Cos(Fixed32::PID4), 46341},
      {"Cos(PI)", Fixed32::Cos(Fixed32::PI), -65536},
      {"Atan2(0,0)", Fixed32::Atan2(Fixed32::Zero, Fixed32::Zero), 0},
      {"Atan2(0,1)", Fixed32::Atan2(Fixed32::Zero, Fixed32::One), -1},
      {"Atan2(1,0)", Fixed32::Atan2(Fixed32::One, Fixed32::Zero), 102943},
      {"Atan2(-1,-1)", Fixed32::Atan2(-Fixed32::One, -Fixed32::One), -154415},
      {"Atan2(1,1)", Fixed32::Atan2(Fixed32::One, Fixed32::One), 51471},
      {"Atan2(0,-1)", Fixed32::Atan2(Fixed32::Zero, -Fixed32::One), 205887},
      {"Atan2(-1,0)", Fixed32::Atan2(-Fixed32::One, Fixed32::Zero), -102943},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got.RawValue(), c.raw) << c.what;
}

// The inputs are extremes at which negating or reducing the angle can wrap. Only the bounds are
// checked, since a bad table index would most likely show as a value outside [-1, 1].
TEST(Fixed32Test, SineStaysInsideTheTableForAnyInput) {
  const int64_t inputs[] = {INT64_MIN,        INT64_MIN + 1,       -(int64_t{1} << 62), INT64_MAX,
                            int64_t{1} << 47, -(int64_t{1} << 47), 0x7FFFFFFF,          -0x7FFFFFFF};
  for (int64_t raw : inputs) {
    int64_t s = Fixed32::Sin(Raw(raw)).RawValue();
    EXPECT_LE(s, 65536) << raw;
    EXPECT_GE(s, -65536) << raw;
  }
}

// The raw root is floor(sqrt(raw * 65536)): for raw 2 that is sqrt(131072) = 362.04, so 362.
// Negative input gives 0.
TEST(Fixed32Test, SqrtIsExactFloorOfTheScaledRoot) {
  EXPECT_EQ(Fixed32::Sqrt(Fixed32::One), Fixed32::One);
  EXPECT_EQ(Fixed32::Sqrt(Fixed32::Four), Fixed32::Two);
  EXPECT_EQ(Fixed32::Sqrt(Raw(2)).RawValue(), 362);
  EXPECT_EQ(Fixed32::Sqrt(Raw(-5)).RawValue(), 0);
  EXPECT_EQ(Fixed32::Sqrt(Raw(0)).RawValue(), 0);
  EXPECT_EQ(Fixed32::Sqrt(Raw(int64_t{1} << 32)).RawValue(), int64_t{1} << 24);
  // The floating-point root is only a first guess; the two loops move it to the exact floor, so
  // the precision of long double does not matter. With raw at most 2^32 the shifted value is at
  // most 2^48, and neither the shift nor the squares overflow.
  auto exact = [](int64_t raw) {
    auto v = static_cast<uint64_t>(raw) << 16;
    auto r = static_cast<uint64_t>(std::sqrt(static_cast<long double>(v)));
    while (r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return static_cast<int64_t>(r);
  };
  // Every raw value up to 2^17, then a spread up to 2^32, including the squares
  // and their neighbours where an inexact method would slip.
  for (int64_t raw = 0; raw <= (1 << 17); ++raw)
    ASSERT_EQ(Fixed32::Sqrt(Raw(raw)).RawValue(), exact(raw)) << raw;
  // The odd stride keeps the samples from lining up with whole numbers, which are multiples of
  // 65536.
  for (int64_t raw = 1 << 17; raw <= (int64_t{1} << 32); raw += 65521)
    ASSERT_EQ(Fixed32::Sqrt(Raw(raw)).RawValue(), exact(raw)) << raw;
  for (int64_t k = 1; k <= 65536; k += 97) {
    for (int64_t d = -1; d <= 1; ++d) {
      int64_t raw = k * k + d;
      if (raw < 0 || raw > (int64_t{1} << 32)) continue;
      ASSERT_EQ(Fixed32::Sqrt(Raw(raw)).RawValue(), exact(raw)) << raw;
    }
  }
  // Far outside the served range the method still answers without fault.
  (void)Fixed32::Sqrt(Raw(INT64_MAX));
}

// ---- the root against its digit-by-digit reference ----

constexpr int64_t kTop = 65535LL * 65535LL;  // the square where the integer part stops

// The raw inputs, each checked against the reference; the first mismatch is reported.
::testing::AssertionResult SqrtMatchesReference(int64_t raw) {
  // Returning an AssertionResult instead of asserting here lets each caller stop at its own line
  // while the message still carries the raw input and both roots.
  const int64_t got = Fixed32::Sqrt(Raw(raw)).RawValue();
  const int64_t want = fixed32_reference::SqrtRaw(raw);
  if (got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "raw " << raw << ": " << got << " instead of " << want;
}

// The reference finds 16 integer bits, so its integer part never exceeds 65535. From kTop =
// 65535^2 upward that part stands still and whatever is left goes into the remainder, which makes
// kTop and 2^32 the edges to test.
TEST(Fixed32Test, SqrtMatchesTheDigitByDigitRootAtEveryEdge) {
  for (int64_t raw : {INT64_MIN, INT64_MIN + 1, int64_t{-65536}, int64_t{-1}, int64_t{0}, int64_t{1}, int64_t{2},
                      int64_t{3}, int64_t{4}, INT64_MAX, INT64_MAX - 1, kTop, kTop + 1})
    ASSERT_TRUE(SqrtMatchesReference(raw));
  // Every power of two and its neighbours.
  for (int k = 0; k < 63; ++k)
    for (int64_t d = -3; d <= 3; ++d) ASSERT_TRUE(SqrtMatchesReference((int64_t{1} << k) + d));
  // Every raw value up to 2^20, and every one within 2^17 of 2^32 (where the
  // exact range ends and the integer part stops).
  for (int64_t raw = 0; raw <= (1 << 20); ++raw) ASSERT_TRUE(SqrtMatchesReference(raw));
  for (int64_t raw = (int64_t{1} << 32) - (1 << 17); raw <= (int64_t{1} << 32) + (1 << 17); ++raw)
    ASSERT_TRUE(SqrtMatchesReference(raw));
  // Every perfect square of the exact range and its neighbours.
  for (int64_t k = 1; k <= 65536; ++k)
    for (int64_t d = -1; d <= 1; ++d) ASSERT_TRUE(SqrtMatchesReference(k * k + d));
  // The raw values where the root steps to r, and the ones just below: every r
  // below 2^16, then every 251st up to 2^24, and the last 4096.
  auto steps = [](int64_t r) {
    // The root reaches r once raw * 65536 >= r * r, so this is r * r / 65536 rounded up. For r =
    // 362: (131044 + 65535) / 65536 = 2, and the root of raw 2 is indeed 362.
    const int64_t first = (r * r + 65535) / 65536;  // the least raw with root >= r
    for (int64_t raw : {first - 1, first, first + 1}) {
      // For r = 0 the value below the step is -1, which is no step of the root.
      if (raw >= 0) {
        // A fatal assertion inside the lambda returns from the lambda alone, so the loops below go
        // on to the next r after a mismatch.
        ASSERT_TRUE(SqrtMatchesReference(raw)) << "step to " << r;
      }
    }
  };
  for (int64_t r = 0; r < (1 << 16); ++r) steps(r);
  for (int64_t r = 1 << 16; r <= (1 << 24); r += 251) steps(r);
  // The stride of 251 does not land on 2^24, so the top end is walked one by one.
  for (int64_t r = (1 << 24) - 4096; r <= (1 << 24); ++r) steps(r);
}

// Above 2^32 the root depends only on m = (raw - 65535^2) mod 2^48, through
// the wrapped remainder m * 2^16: it takes all fraction bits from m about
// 261,600 on, and none while the remainder is negative (m from 2^47).
TEST(Fixed32Test, SqrtMatchesTheDigitByDigitRootBeyondTheExactRange) {
  // Starts at raw 2^32 + 1, where m is 131072, and runs past the point where all nine low bits are
  // set and the root stays at 65535 * 256 + 511 = 16777471.
  for (int64_t m = (int64_t{1} << 32) + 1 - kTop; m <= (1 << 19); ++m) ASSERT_TRUE(SqrtMatchesReference(kTop + m));
  for (int64_t period = 0; period < 4; ++period) {
    // Shifting the remainder left by 16 drops its top 16 bits, so m and m + 2^48 give the same
    // root.
    const int64_t base = kTop + period * (int64_t{1} << 48);
    for (int64_t d = -2048; d <= 2048; ++d) {
      // At m = 2^47 the shifted remainder is 2^63, which wraps to a negative number; the fraction
      // pass then finds nothing and the root falls back to 65535 * 256.
      ASSERT_TRUE(SqrtMatchesReference(base + (int64_t{1} << 47) + d));
      // In period 0 the values around kTop lie below 2^32, and those around m = 300000 were
      // covered by the loop above.
      if (period > 0) {
        ASSERT_TRUE(SqrtMatchesReference(base + d));
        ASSERT_TRUE(SqrtMatchesReference(base + 300000 + d));
      }
    }
  }
  for (int64_t d = 0; d < 4096; ++d) ASSERT_TRUE(SqrtMatchesReference(INT64_MAX - d));
}

// A million raw values spread over every magnitude, from a fixed seed.
TEST(Fixed32Test, SqrtMatchesTheDigitByDigitRootOnASpreadSample) {
  // The standard fixes the output of this generator, so a failure repeats with the same values on
  // every platform.
  std::mt19937_64 dice(20240611);
  for (int i = 0; i < 1000000; ++i) {
    const uint64_t bits = dice();
    // The shift varies from 0 to 63, which spreads the values over all bit lengths; unshifted
    // draws would nearly all be huge.
    const int64_t raw = static_cast<int64_t>(bits >> (bits % 64));
    ASSERT_TRUE(SqrtMatchesReference(raw));
    ASSERT_TRUE(SqrtMatchesReference(-raw));
  }
}

// Every raw value from 0 to 2^32 (the exact range, with the step into the
// range beyond), and beyond it every m below 2^21 and within 2^21 of 2^47 and
// of 2^48, which covers every behaviour of that range (see the test above).
// Several minutes on four cores in a release build, so not part of the suite:
//   build/release/battle_tests --gtest_also_run_disabled_tests
//     --gtest_filter='Fixed32Test.DISABLED_SqrtMatchesTheDigitByDigitRootOnEveryRawValue'
TEST(Fixed32Test, DISABLED_SqrtMatchesTheDigitByDigitRootOnEveryRawValue) {
  struct Range {
    int64_t from, to;  // inclusive
  };
  std::vector<Range> ranges;
  constexpr int64_t kChunk = int64_t{1} << 24;
  // The last chunk starts at 2^32 itself and is cut by std::min to that single value.
  for (int64_t from = 0; from <= (int64_t{1} << 32); from += kChunk)
    ranges.push_back({from, std::min(from + kChunk - 1, int64_t{1} << 32)});
  ranges.push_back({(int64_t{1} << 32) + 1, kTop + (1 << 21)});
  ranges.push_back({kTop + (int64_t{1} << 47) - (1 << 21), kTop + (int64_t{1} << 47) + (1 << 21)});
  ranges.push_back({kTop + (int64_t{1} << 48) - (1 << 21), kTop + (int64_t{1} << 48) + (1 << 21)});
  // Hands out the ranges: each fetch_add gives an index to one thread only, so no range is checked
  // twice and faster threads take more of them.
  std::atomic<std::size_t> next{0};
  std::atomic<int64_t> checked{0};
  // -1 can mean "none" because every raw value in the ranges is non-negative.
  std::atomic<int64_t> firstMismatch{-1};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < ranges.size();) {
      for (int64_t raw = ranges[i].from; raw <= ranges[i].to; ++raw)
        if (Fixed32::Sqrt(Raw(raw)).RawValue() != fixed32_reference::SqrtRaw(raw)) {
          int64_t none = -1;
          // Succeeds only while the slot still holds -1, so later mismatches do not overwrite it.
          // The kept value is the first one found in time, not necessarily the smallest.
          firstMismatch.compare_exchange_strong(none, raw);
          return;
        }
      // Counted only after a whole range has matched; a thread that meets a mismatch leaves before
      // this.
      checked += ranges[i].to - ranges[i].from + 1;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(work);
  // The threads use the ranges and counters by reference, so they must be joined before the
  // results are read and before those locals go out of scope.
  for (auto& t : threads) t.join();
  EXPECT_EQ(firstMismatch.load(), -1);
  // Keeps the test from passing when the ranges were not worked through.
  EXPECT_GT(checked.load(), int64_t{1} << 32);
}

// A negative exponent divides 1 repeatedly and truncates each time: 65536 / 3 = 21845, then 7281.
// Halving 65536 reaches 0 after 17 steps, hence the zero for INT32_MIN, whose negation does not
// fit in 32 bits. An exponent of 0 gives 1 even for base 0.
TEST(Fixed32Test, Pow) {
  EXPECT_EQ(Fixed32::Pow(2, -3).RawValue(), 8192);
  EXPECT_EQ(Fixed32::Pow(0, 0), Fixed32::One);
  EXPECT_EQ(Fixed32::Pow(0, 5), Fixed32::Zero);
  EXPECT_EQ(Fixed32::Pow(3, 0), Fixed32::One);
  EXPECT_EQ(Fixed32::Pow(3, 4), Fixed32(81));
  EXPECT_EQ(Fixed32::Pow(3, -1).RawValue(), 21845);
  EXPECT_EQ(Fixed32::Pow(3, -2).RawValue(), 7281);  // each quotient rounded: 21845 / 3
  EXPECT_EQ(Fixed32::Pow(2, INT32_MIN), Fixed32::Zero);
}

// Clamped angles lie in [-180, 180), so 180 itself becomes -180. DeltaAngle is target minus angle
// by the short way: from 170 to -170 is +20.
TEST(Fixed32Test, RotationHelpers) {
  auto deg = [](int32_t d) { return Fixed32(d); };
  EXPECT_EQ(Fixed32::ClampRotation(deg(-190)), deg(170));
  EXPECT_EQ(Fixed32::ClampRotation(deg(180)), deg(-180));
  EXPECT_EQ(Fixed32::ClampRotation(deg(-180)), deg(-180));
  EXPECT_EQ(Fixed32::ClampRotation(deg(600)), deg(240));  // one correction only
  EXPECT_EQ(Fixed32::ClampRotation(deg(10), deg(0)), deg(10));
  EXPECT_EQ(Fixed32::DeltaAngle(deg(170), deg(-170)), deg(20));

  struct Case {
    int32_t angle, target, maxChange, expected;
  } angles[] = {
      {170, -170, 5, 175},   // the short way round, across 180, not wrapped after
      {178, -178, 10, 182},  // stops at the target brought near the angle
      {10, 0, 3, 7},        {10, 10, 3, 10}, {-170, 170, 5, -175},
  };
  for (const auto& c : angles) {
    Fixed32 a = deg(c.angle);
    // The target is first moved by a full turn to lie near the angle: -170 becomes 190 as seen
    // from 170, and a step of 5 gives 175. In the last case 170 becomes -190, and -170 moves down
    // to -175.
    Fixed32::UpdateAngle(a, deg(c.target), deg(c.maxChange));
    EXPECT_EQ(a, deg(c.expected)) << c.angle << " -> " << c.target;
  }
  Fixed32 v = deg(5);
  Fixed32::UpdateValue(v, deg(-100), deg(30));
  EXPECT_EQ(v, deg(-25));
}

// Serialized text is the raw integer and must fit in 32 bits, so 2147483648 is refused, while
// ToString prints the real value. The encoded form is base 62 with a leading minus sign, z being
// digit 61: 3843 = 61 * 62 + 61 is "zz". INT64_MIN is included because its magnitude does not fit
// in a signed 64-bit integer.
TEST(Fixed32Test, TextForms) {
  EXPECT_EQ(Raw(-123456).Serialize(), "-123456");
  EXPECT_EQ(Fixed32::Deserialize("-123456").RawValue(), -123456);
  EXPECT_EQ(Fixed32::Deserialize("2147483647").RawValue(), 2147483647);
  for (const char* bad : {"", "12a", "2147483648", "1.5", "--1", "x"})
    EXPECT_THROW(Fixed32::Deserialize(bad), FormatError) << bad;
  EXPECT_EQ(Raw(245760).ToString(), "3.75");

  struct Case {
    int64_t raw;
    const char* encoded;
  } cases[] = {{0, "0"}, {61, "z"}, {62, "10"}, {-62, "-10"}, {3843, "zz"}, {INT64_MIN, "-AzL8n0Y58m8"}};
  for (const auto& c : cases) EXPECT_EQ(Raw(c.raw).RawValueEncoded(), c.encoded) << c.raw;
}

TEST(Vector2DTest, ArithmeticAndGeometry) {
  Vector2D a(Fixed32(3), Fixed32(4));
  EXPECT_EQ(a.Magnitude(), Fixed32(5));
  EXPECT_EQ(a.MagnitudeSquared(), Fixed32(25));
  EXPECT_EQ(Vector2D::Dot(a, Vector2D(Fixed32(2), Fixed32(-1))), Fixed32(2));
  EXPECT_TRUE(a.Cross2D().Equals(Vector2D(Fixed32(4), Fixed32(-3))));
  EXPECT_TRUE((a * Fixed32(2)).Equals(Vector2D(Fixed32(6), Fixed32(8))));
  EXPECT_TRUE((Fixed32(2) * a - a).Equals(a));
  EXPECT_TRUE(Vector2D::Scale(a, Vector2D(Fixed32(2), Fixed32(3))).Equals(Vector2D(Fixed32(6), Fixed32(12))));

  // A zero vector has no direction, and normalizing it must leave it zero instead of failing on
  // the zero length.
  Vector2D zero = Vector2D::Zero;
  zero.Normalize();
  EXPECT_TRUE(zero.Equals(Vector2D::Zero));
  Vector2D n = a.Normalized();
  EXPECT_EQ(n.x.RawValue(), 39321);  // 3/5 truncated
  EXPECT_EQ(n.y.RawValue(), 52428);

  // The angle is in degrees but not exactly 90: the truncated constants multiply to raw 5898210,
  // while 90 is 5898240. The expectation therefore repeats the product.
  EXPECT_EQ(Vector2D(Fixed32::Zero, Fixed32::One).GetAngle().RawValue(),
            (Fixed32::Rad2Deg * Fixed32::PID2).RawValue());
  Vector2D r = Vector2D(Fixed32::One, Fixed32::Zero).Rotate(Fixed32(90));
  // 90 * 1143 is 102870, a little short of PID2, so the expected value takes the same route
  // through Deg2Rad instead of assuming 1.
  EXPECT_EQ(r.y.RawValue(), Fixed32::Sin(Fixed32::Deg2Rad * Fixed32(90)).RawValue());
}

// The rotation table is built before anything reads it. An angle is truncated toward zero to whole
// degrees and then wrapped into 0..359: -0.5 uses entry 0, not 359, and -721 leaves -1, so 359.
TEST(Vector2DTest, AngleConstructorUsesTheWholeDegreeTable) {
  Vector2D::CreateRotations();
  const auto& table = Vector2D::Rotations();
  ASSERT_EQ(table.size(), 360u);
  EXPECT_TRUE(table[0].Equals(Vector2D(Fixed32::One, Fixed32::Zero)));
  EXPECT_TRUE(table[90].Equals(
      Vector2D(Fixed32::Cos(Fixed32::Deg2Rad * Fixed32(90)), Fixed32::Sin(Fixed32::Deg2Rad * Fixed32(90)))));
  struct Case {
    Fixed32 angle;
    int entry;
  } cases[] = {{Fixed32(-1), 359},
               {Fixed32(360), 0},
               {-Fixed32::Half, 0},
               {Fixed32(45) + Fixed32::Half, 45},
               {Fixed32(-721), 359}};
  for (const auto& c : cases)
    EXPECT_TRUE(Vector2D(c.angle).Equals(table[static_cast<std::size_t>(c.entry)])) << c.angle.RawValue();
  // Every raw angle of the integer way and a margin beyond, against the
  // single-precision truncation.
  constexpr int64_t kEdge = int64_t{1} << 24;
  int64_t wrong = 0, firstWrong = 0;
  for (int64_t raw = -kEdge - 4096; raw <= kEdge + 4096; ++raw) {
    int32_t k = FloatIntHelper::TruncateToInt32(static_cast<float>(Raw(raw))) % 360;
    // The remainder keeps the sign of the dividend in C++, so -1 must be lifted to 359 before it
    // can index the table.
    if (k < 0) k += 360;
    // The count rises only on a mismatch, and its old value of 0 marks the first one. Counting
    // instead of asserting keeps some 33 million checks from flooding the output.
    if (!Vector2D(Raw(raw)).Equals(table[static_cast<std::size_t>(k)]) && wrong++ == 0) firstWrong = raw;
  }
  EXPECT_EQ(wrong, 0) << "first at raw " << firstWrong;
}

// The text is two raw integers joined by an underscore, both required. The hash shifts that of y
// left by 2 before the xor, so swapping x and y usually changes it: 1 ^ 12 = 13.
TEST(Vector2DTest, TextFormAndHash) {
  Vector2D v = Vector2D::Deserialize("123_-456");
  EXPECT_EQ(v.x.RawValue(), 123);
  EXPECT_EQ(v.y.RawValue(), -456);
  EXPECT_EQ(v.Serialize(), "123_-456");
  for (const char* bad : {"123", "", "_", "1_", "a_2", "1__2"})
    EXPECT_THROW(Vector2D::Deserialize(bad), FormatError) << bad;
  EXPECT_EQ(Vector2D(Raw(1), Raw(3)).GetHashCode(), 1 ^ (3 << 2));
}

// Bits leaving one end of the given width come back at the other, and the width need not be the
// full byte: 0b0001 turned right by 1 in 4 bits is 0b1000, not 0x80.
TEST(MathHelpersTest, BitRotations) {
  struct Case {
    uint8_t value;
    int32_t amount, bits;
    uint8_t right, left;
  } cases[] = {
      {0b0001, 1, 4, 0b1000, 0b0010}, {0b1000, 1, 4, 0b0100, 0b0001}, {0b0011, 2, 4, 0b1100, 0b1100},
      {0b0101, 0, 4, 0b0101, 0b0101}, {0x81, 1, 8, 0xC0, 0x03},
  };
  for (const auto& c : cases) {
    // The cast makes the message show a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(MathHelpers::RotateRight(c.value, c.amount, c.bits), c.right) << int(c.value);
    EXPECT_EQ(MathHelpers::RotateLeft(c.value, c.amount, c.bits), c.left) << int(c.value);
  }
}

// Factorials wrap modulo 2^32: 13! is 6227020800, and less 4294967296 that leaves 1932053504. From
// 34! on the product holds 32 factors of two, so 40! is 0. The float inputs are exactly
// representable, which allows plain equality.
TEST(MathHelpersTest, ClampsAnglesAndFactorial) {
  EXPECT_EQ(MathHelpers::Clamp(5, 0, 3), 3);
  EXPECT_EQ(MathHelpers::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(MathHelpers::Clamp(1.5f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(MathHelpers::ClampRotation(190.0f), -170.0f);
  EXPECT_EQ(MathHelpers::DeltaAngle(170.0f, -170.0f), 20.0f);
  EXPECT_EQ(MathHelpers::UpdateAngle(170.0f, -170.0f, 5.0f), 175.0f);
  float v = 1.0f;
  MathHelpers::UpdateValue(v, 2.0f, 0.25f);
  EXPECT_EQ(v, 1.25f);
  EXPECT_EQ(MathHelpers::Factorial(0), 1);
  EXPECT_EQ(MathHelpers::Factorial(5), 120);
  EXPECT_EQ(MathHelpers::Factorial(13), 1932053504);  // wraps in 32 bits
  EXPECT_EQ(MathHelpers::Factorial(40), 0);
}

// The bits are reinterpreted, not converted: 1.0f becomes its IEEE 754 pattern 0x3F800000, not the
// integer 1.
TEST(FloatIntHelperTest, RoundTripsBitPatterns) {
  EXPECT_EQ(FloatIntHelper::FloatToInt(1.0f), 0x3F800000u);
  EXPECT_EQ(FloatIntHelper::IntToFloat(0xC0000000u), -2.0f);
  EXPECT_EQ(FloatIntHelper::DoubleToInt(1.0), 0x3FF0000000000000ull);
  EXPECT_EQ(FloatIntHelper::IntToDouble(0x4000000000000000ull), 2.0);
}

}  // namespace
