/*
 * Loads project settings from JSON, both the shipped file and small ones written by the tests, and
 * checks that they reach the layer table, the tags and the frame time clamp. A bad file must be
 * refused as a whole, with a log message that names the file and the path of the field. All of
 * this is process-wide state, so the fixture puts it back after each test.
 */
#include "hexmarch_source_dir.h"
#include "engine/core/project_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/testing/scratch_dir.h"

namespace {

class ProjectSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::ProjectSettings::reset();
    engine::Layers::reset();
    // The clamp lives in Time and a loaded file may have changed it, so it is set back to a third
    // of a second here.
    engine::Time::set_max_delta_time(1.0 / 3.0);
  }
  // Each call overwrites the same file. The stream closes at the end of its statement, so load()
  // sees the complete text.
  std::filesystem::path write(const std::string& text) {
    std::ofstream(file_) << text;
    return file_;
  }
  engine::testing::ScratchDir scratch_{"hexmarch-project-settings"};
  // Initialised from scratch_, so it must stay declared after it.
  std::filesystem::path file_ = scratch_ / "project.json";
};

TEST_F(ProjectSettingsTest, TheShippedFileNamesTheLayersTheGameLooksUp) {
  ASSERT_TRUE(engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json"));
  for (const char* layer : {"Default", "Ignore Raycast", "Terrain", "Water", "Reflection", "NoView", "Particles",
                            "Vistra", "Vistra2"})
    EXPECT_GE(engine::Layers::index(layer), 0) << layer;
  EXPECT_TRUE(engine::ProjectSettings::is_tag("MainCamera"));
  EXPECT_FALSE(engine::ProjectSettings::get().quality_level_names.empty());
  EXPECT_EQ(engine::ProjectSettings::get().ui.touch_drag_threshold_px, 40);
}

TEST_F(ProjectSettingsTest, AppliesLayersAndTheFrameTimeClamp) {
  ASSERT_TRUE(engine::ProjectSettings::load(write(R"({"format":"engine.project/1",
      "layers":{"0":"Default","7":"Custom"},"tags":["Untagged","Boss"],"time":{"max_delta_time":0.25}})")));
  // Layer slots are the object's keys, given as text: "7" becomes index 7.
  EXPECT_EQ(engine::Layers::index("Custom"), 7);
  EXPECT_TRUE(engine::ProjectSettings::is_tag("Boss"));
  EXPECT_DOUBLE_EQ(engine::Time::max_delta_time(), 0.25);
}

TEST_F(ProjectSettingsTest, AMalformedFileIsRefusedWholeNamingTheField) {
  // A good file goes first, so that there is something a refused file could wrongly change; each
  // case below checks that Keep is still in slot 5.
  ASSERT_TRUE(engine::ProjectSettings::load(write(R"({"format":"engine.project/1","layers":{"5":"Keep"}})")));
  struct Case {
    const char* text;
    const char* field;
  };
  // The field is a JSON pointer expected in the log. The last text breaks off before it is
  // complete, so there is no field to name and the message speaks of parsing.
  const Case cases[] = {
      {R"({"format":"engine.project/1","layers":{"40":"Far"}})", "/layers/40"},
      {R"({"format":"engine.project/1","layers":{"3":7}})", "/layers/3"},
      {R"({"format":"engine.project/1","time":{"max_delta_time":"fast"}})", "/time/max_delta_time"},
      {R"({"format":"engine.project/1","tags":["Untagged",3]})", "/tags/1"},
      {R"({"format":"other"})", "/format"},
      {R"({"format":1})", "/format"},
      // Numbers that would not fit their field.
      {R"({"format":"engine.project/1","audio":{"max_voices":1e300}})", "/audio/max_voices"},
      {R"({"format":"engine.project/1","audio":{"max_voices":2.5}})", "/audio/max_voices"},
      {R"({"format":"engine.project/1","ui":{"double_click_seconds":1e300}})", "/ui/double_click_seconds"},
      {R"({"format":"engine.project/1",)", "parse"},
  };
  for (const auto& c : cases) {
    std::string logged;
    auto token = engine::log::add_listener([&](std::string_view m, std::string_view, engine::log::Level) {
      logged += std::string(m);
    });
    // Keeps the expected errors off the console; the listener still receives them.
    engine::log::set_stderr_enabled(false);
    EXPECT_FALSE(engine::ProjectSettings::load(write(c.text))) << c.text;
    engine::log::set_stderr_enabled(true);
    engine::log::remove_listener(token);
    EXPECT_NE(logged.find(c.field), std::string::npos) << logged;
    EXPECT_NE(logged.find(file_.filename().string()), std::string::npos) << logged;
    EXPECT_EQ(engine::Layers::index("Keep"), 5) << "a refused file changes nothing";
  }
}

}  // namespace
