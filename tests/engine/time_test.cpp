/*
 * Checks how frame deltas, scaling, clamping and wall time are derived from a clock that moves
 * only on request. Time is static state, so the fixture installs a manual clock before each test
 * and removes it afterwards. A test advances the clock and then calls begin_frame, which fixes
 * game time for that frame, while real time follows the clock directly. The last test uses the
 * system clock instead.
 */
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::ManualClock;
using engine::Time;

class TimeTest : public ::testing::Test {
 protected:
  // Installing the clock also starts the counts afresh: tests expect frame 1 after a single frame
  // and a real time that sums only their own steps.
  void SetUp() override { clock_ = &Time::use_manual_clock(); }
  void TearDown() override { Time::set_clock(nullptr); }

  // One frame of `seconds` real time: the clock moves, then the frame begins.
  void frame(double seconds) {
    clock_->advance(seconds);
    Time::begin_frame();
  }

  ManualClock* clock_ = nullptr;
};

TEST_F(TimeTest, ScaleZeroFreezesGameTimeButNotRealTime) {
  frame(0.1);
  frame(0.1);
  double game_before = Time::time();
  Time::set_time_scale(0);
  // The new scale waits for the next frame.
  EXPECT_DOUBLE_EQ(Time::delta_time(), 0.1);
  for (int i = 0; i < 5; ++i) {
    frame(0.1);
    EXPECT_EQ(Time::delta_time(), 0.0);
    EXPECT_EQ(Time::time(), game_before);
    EXPECT_DOUBLE_EQ(Time::unscaled_delta_time(), 0.1);
  }
  // Two frames before the freeze and five during it make 0.7. The tolerance absorbs the rounding
  // from adding 0.1 repeatedly.
  EXPECT_NEAR(Time::real_time(), 0.7, 1e-12);
  EXPECT_NEAR(Time::unscaled_time(), 0.7, 1e-12);

  Time::set_time_scale(2);
  frame(0.1);
  EXPECT_DOUBLE_EQ(Time::delta_time(), 0.2);
  EXPECT_DOUBLE_EQ(Time::time(), game_before + 0.2);
}

TEST_F(TimeTest, BlockingCallAdvancesRealTimeButNotGameTimeWithinTheFrame) {
  frame(0.05);
  double game = Time::time();
  double real_before = Time::real_time();
  clock_->advance(2.0);  // a 2 s blocking call inside the frame
  EXPECT_DOUBLE_EQ(Time::real_time() - real_before, 2.0);
  EXPECT_EQ(Time::time(), game);
  EXPECT_EQ(Time::frame_count(), 1);

  // The next frame sees the whole stall unclamped, and a clamped game delta.
  Time::begin_frame();
  EXPECT_DOUBLE_EQ(Time::unscaled_delta_time(), 2.0);
  EXPECT_DOUBLE_EQ(Time::delta_time(), 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(Time::time(), game + 1.0 / 3.0);
}

TEST_F(TimeTest, DeltaIsClampedByMaxDeltaTime) {
  struct Case {
    double max_delta;
    double scale;
    double real_step;
    double expected_delta;
  };
  // The fifth case stays under its cap, so 0.01 is only scaled, giving 0.04. In the third, 1.0 is
  // cut to 1/3 and then halved to 1/6.
  const Case cases[] = {
      {1.0 / 3.0, 1, 0.1, 0.1},
      {1.0 / 3.0, 1, 1.0, 1.0 / 3.0},
      {1.0 / 3.0, 0.5, 1.0, 1.0 / 6.0},  // clamp first, then scale
      {0.05, 1, 0.1, 0.05},
      {0.05, 4, 0.01, 0.04},
  };
  EXPECT_DOUBLE_EQ(Time::max_delta_time(), 1.0 / 3.0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.real_step);
    Time::set_max_delta_time(c.max_delta);
    Time::set_time_scale(c.scale);
    frame(c.real_step);
    // The clock accumulates steps, so differences carry rounding.
    EXPECT_NEAR(Time::unscaled_delta_time(), c.real_step, 1e-12);
    EXPECT_NEAR(Time::delta_time(), c.expected_delta, 1e-12);
  }
}

TEST_F(TimeTest, InvalidSettingsAreRefused) {
  Time::set_max_delta_time(-1);
  Time::set_max_delta_time(0);
  EXPECT_DOUBLE_EQ(Time::max_delta_time(), 1.0 / 3.0);
  // A negative scale is not ignored like the bad clamp values above, which leave the old setting
  // in place. It becomes zero.
  Time::set_time_scale(-2);
  EXPECT_EQ(Time::time_scale(), 0.0);
}

// The defaulted comparison is exact, doubles included, so two runs must agree to the last bit.
struct FrameSample {
  int64_t frame;
  double time, delta, unscaled, real, since_load;
  int64_t wall;
  bool operator==(const FrameSample&) const = default;
};

// Installs a new clock by itself, so each call starts at frame 1 and at normal scale, even though
// the previous run ended at 0.5.
std::vector<FrameSample> run_scripted_frames() {
  auto& clock = Time::use_manual_clock();
  std::vector<FrameSample> out;
  // The steps include a zero and two above the default clamp. On frame 6, 1.25 is cut to 1/3 and
  // halved to 1/6.
  const double steps[] = {0.016, 0.033, 0.5, 0.0, 0.016, 1.25, 0.02};
  int i = 0;
  for (double step : steps) {
    clock.advance(step);
    // Set before begin_frame, so the third frame already uses it.
    if (i == 2) Time::set_time_scale(0.5);
    Time::begin_frame();
    if (i == 3) Time::mark_scene_loaded();
    out.push_back({Time::frame_count(), Time::time(), Time::delta_time(), Time::unscaled_delta_time(),
                   Time::real_time(), Time::time_since_scene_load(), Time::wall_ticks_100ns()});
    ++i;
  }
  return out;
}

TEST_F(TimeTest, ManualClockRepeatsTheSameFrameSequence) {
  auto first = run_scripted_frames();
  auto second = run_scripted_frames();
  ASSERT_EQ(first.size(), 7u);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.front().frame, 1);
  EXPECT_EQ(first.back().frame, 7);
  // Frame 4 had the scene load; game time since then sums frames 5..7.
  EXPECT_DOUBLE_EQ(first.back().since_load, first.back().time - first[3].time);
}

TEST_F(TimeTest, WallClockFollowsTheManualClock) {
  ManualClock& clock = Time::use_manual_clock();
  int64_t start = Time::wall_ticks_100ns();
  // A tick is 100 ns, so ten million make a second and ten thousand a millisecond.
  EXPECT_EQ(Time::unix_seconds(), start / 10'000'000);
  clock.advance(1.5);
  EXPECT_EQ(Time::wall_ticks_100ns() - start, 15'000'000);
  EXPECT_DOUBLE_EQ(Time::unix_time(), static_cast<double>(start + 15'000'000) / 1e7);
  auto since_epoch = std::chrono::duration_cast<std::chrono::milliseconds>(Time::utc_now().time_since_epoch());
  EXPECT_EQ(since_epoch.count(), (start + 15'000'000) / 10'000);

  engine::Stopwatch watch;
  clock.advance(0.25);
  // The stopwatch reads the same manual clock, so 0.25 seconds is exactly a quarter of its tick
  // rate.
  EXPECT_EQ(watch.elapsed_ticks(), engine::Stopwatch::ticks_per_second / 4);
}

TEST(TimeSystemClock, RealTimeMovesAndFramesCount) {
  // Selects the system clock and restarts the frame count, which is why exactly 2 is expected
  // below.
  Time::set_clock(nullptr);
  double t0 = Time::real_time();
  Time::begin_frame();
  Time::clock().sleep_seconds(0.01);
  Time::begin_frame();
  // Only a lower limit is checked, since a real sleep may last longer than requested.
  EXPECT_GE(Time::real_time() - t0, 0.01);
  EXPECT_EQ(Time::frame_count(), 2);
  EXPECT_GE(Time::unscaled_delta_time(), 0.01);
  EXPECT_GT(Time::unix_seconds(), 1'600'000'000);
}

}  // namespace
