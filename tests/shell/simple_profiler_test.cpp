/*
 * Drives the static SimpleProfiler with a hand-moved clock, so times in the reports are exact and
 * whole strings can be compared. The profiler's state is shared by the whole process, which is why
 * the fixture clears it and restores the averaging window around each test. Sections are timed
 * between BeginFrame and EndFrame, and the averages are read after the frame that closes a window.
 * Tests that need results after a single frame set the window to 1 first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/time.h"
#include "shell/SimpleProfiler.h"

namespace {

class SimpleProfilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock must be manual before any section opens, or real time would leak into the expected
    // milliseconds.
    m_clock = &engine::Time::use_manual_clock();
    SimpleProfiler::Clear();
    SimpleProfiler::FrameCountForAverage = 10;
  }
  void TearDown() override {
    SimpleProfiler::Clear();
    SimpleProfiler::FrameCountForAverage = 10;
    engine::Time::set_clock(nullptr);
  }

  // The section lasts exactly the given time, since nothing else moves the clock; 0 seconds
  // records a call without any time.
  void Timed(const char* name, double seconds) {
    SimpleProfiler::BeginSection(name);
    m_clock->advance(seconds);
    SimpleProfiler::EndSection();
  }

  // One frame: "Frame" for 4 ms of its own around two 1 ms "Draw" sections.
  void ProfiledFrame() {
    SimpleProfiler::BeginFrame();
    SimpleProfiler::BeginSection("Frame");
    m_clock->advance(0.004);
    Timed("Draw", 0.001);
    Timed("Draw", 0.001);
    SimpleProfiler::EndSection();
    SimpleProfiler::EndFrame();
  }

  engine::ManualClock* m_clock = nullptr;
};

// The window holds 2 calls in the first frame, 9 in the other nine and 4 extra in frames 1 to 4,
// so 15 / 10 = 1.5, which has to be cut to 1 and not rounded up. The pointer taken in the first
// frame is still read after the window closes, when the running count is back at 0.
TEST_F(SimpleProfilerTest, CountsCallsAndAveragesThemPerFrame) {
  SimpleProfiler::BeginFrame();
  Timed("Tick", 0);
  Timed("Tick", 0);
  auto* tick = SimpleProfiler::GetSection("Tick");
  ASSERT_NE(tick, nullptr);
  EXPECT_EQ(tick->CallCount, 2);
  SimpleProfiler::EndFrame();
  // Fifteen calls over a ten-frame window average to one call per frame.
  for (int frame = 1; frame < 10; ++frame) {
    SimpleProfiler::BeginFrame();
    Timed("Tick", 0);
    if (frame <= 4) Timed("Tick", 0);
    SimpleProfiler::EndFrame();
  }
  EXPECT_EQ(tick->AverageCallCount, 1);
  EXPECT_EQ(tick->CallCount, 0);
}

// The frame lasts 4 + 1 + 1 = 6 ms: Frame keeps 4 of its 6 ms for itself (67%), and both Draw
// calls merge into one child line of 2 ms (33%).
TEST_F(SimpleProfilerTest, HierarchyReportShowsTotalSelfAndCalls) {
  SimpleProfiler::FrameCountForAverage = 1;
  ProfiledFrame();
  EXPECT_EQ(SimpleProfiler::FrameTimeMilliseconds, 6);
  const std::string expected =
      "Frame : total 100% (6.00 ms), self 67% (4.00 ms), 1 call\n"
      "    Draw : total 33% (2.00 ms),2 calls\n";
  EXPECT_EQ(SimpleProfiler::GetHierarchyStatistics("Frame", 1), expected);
  // At level 0 the section itself is skipped and its children start at level 1.
  EXPECT_EQ(SimpleProfiler::GetHierarchyStatistics("<no such section>", 0), expected);
  // Percentages are relative to the section asked for, so Draw is 100% here, and level 2 gives the
  // four spaces of indent.
  EXPECT_EQ(SimpleProfiler::GetHierarchyStatistics("Draw", 2), "    Draw : total 100% (2.00 ms),2 calls\n");
}

TEST_F(SimpleProfilerTest, SectionReportSumsByNameLargestFirst) {
  SimpleProfiler::FrameCountForAverage = 1;
  ProfiledFrame();
  EXPECT_EQ(SimpleProfiler::GetSectionStatistics(),
            "Frame : 100% (6.00 ms), 1 call\n"
            "Draw : 33% (2.00 ms), 2 calls\n"
            "<Root> : 0% (0.00 ms), 0 calls\n");
}

TEST_F(SimpleProfilerTest, SectionsWithoutCallsInAWindowDisappear) {
  SimpleProfiler::FrameCountForAverage = 1;
  ProfiledFrame();
  ASSERT_EQ(SimpleProfiler::GetSection("Draw")->Name, "Draw");
  SimpleProfiler::BeginFrame();
  Timed("Frame", 0.001);
  SimpleProfiler::EndFrame();
  // A name that is no longer recorded yields the root section, not null; null is what the lookup
  // gives before there is a root, as the next test shows.
  EXPECT_EQ(SimpleProfiler::GetSection("Draw")->Name, "<Root>");
  EXPECT_EQ(SimpleProfiler::GetSection("Frame")->Name, "Frame");
}

TEST_F(SimpleProfilerTest, OperationsThatNeedAnOpenSectionFailCleanly) {
  EXPECT_THROW(SimpleProfiler::EndSection(), std::logic_error);
  EXPECT_THROW(SimpleProfiler::GetSectionStatistics(), std::logic_error);
  EXPECT_EQ(SimpleProfiler::GetSection("x"), nullptr);
  EXPECT_EQ(SimpleProfiler::GetHierarchyStatistics("x", 1), "");
  SimpleProfiler::FrameCountForAverage = 1;
  SimpleProfiler::BeginFrame();
  EXPECT_THROW(SimpleProfiler::EndFrame(), std::logic_error);
  // The failed frame still counts: the next averaging spans two frames, and
  // a section with no time yet is no division fault.
  SimpleProfiler::Clear();
  SimpleProfiler::BeginFrame();
  SimpleProfiler::BeginSection("Open");
  SimpleProfiler::EndFrame();
  EXPECT_EQ(SimpleProfiler::GetHierarchyStatistics("Open", 1), "Open : total 0% (0.00 ms),0 calls\n");
}

}  // namespace
