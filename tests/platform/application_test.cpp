/*
 * Runs the engine's Application with offscreen video and a manual clock, so frame counts and
 * elapsed time come out exact. The application and frame loop are reached through static calls and
 * outlive a single test, so the fixture resets the loop before each test, then shuts the
 * application down and resets again afterwards, even if an assertion ended the test early.
 */
#include "hexmarch_source_dir.h"
#include "engine/platform/application.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/frame.h"
#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/testing/scratch_dir.h"

namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FrameLoop::reset();
  }
  void TearDown() override {
    engine::Application::shutdown();
    engine::FrameLoop::reset();
  }
  engine::EngineConfig config() const {
    engine::EngineConfig c;
    c.content_root = HEXMARCH_SOURCE_DIR "/content";
    c.persistent_dir = dir_;
    c.video = engine::VideoBackend::Offscreen;
    c.clock = engine::ClockKind::Manual;
    c.window_width = 160;
    c.window_height = 120;
    return c;
  }
  // Must stay declared before dir_, whose initialiser uses it; members are initialised in
  // declaration order.
  engine::testing::ScratchDir scratch_{"hexmarch-app"};
  // Not there yet: the application makes it.
  std::filesystem::path dir_ = scratch_ / "persistent";
};

TEST_F(ApplicationTest, ClosingTheWindowEndsTheLoopAfterThatFrame) {
  ASSERT_TRUE(engine::Application::init(config()));
  engine::Scenes::load("Start");
  engine::Application::run_frames(3);
  ASSERT_TRUE(engine::Application::is_running());
  EXPECT_EQ(engine::Scenes::active().name(), "Start");

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Five frames are asked for but only one runs: 3 + 1 gives the count of 4 below.
  engine::Application::run_frames(5);
  EXPECT_FALSE(engine::Application::is_running());
  EXPECT_EQ(engine::Time::frame_count(), 4);  // the frame that saw the close was the last
}

TEST_F(ApplicationTest, BringsUpProjectSettingsAndPacesToTheTargetRate) {
  ASSERT_TRUE(engine::Application::init(config()));
  EXPECT_EQ(engine::Layers::index("Vistra"), 12);
  EXPECT_NEAR(engine::Time::max_delta_time(), 1.0 / 3.0, 1e-6);
  EXPECT_EQ(engine::Application::window().width(), 160);

  engine::ApplicationInfo::set_target_frame_rate(30);
  engine::Application::run_frames(31);
  // Under the manual clock pacing sleeps exactly: 30 frame periods after the first.
  EXPECT_NEAR(engine::Time::real_time(), 30.0 / 30.0, 1e-6);
  // The rate is set through a static call, so it is put back to keep it from pacing later tests.
  engine::ApplicationInfo::set_target_frame_rate(-1);
}

}  // namespace
