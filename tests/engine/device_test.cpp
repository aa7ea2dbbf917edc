#include "engine/core/device.h"
#include "engine/testing/scratch_dir.h"
#include "hexmarch_source_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application_info.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "tests/support/scoped_env.h"

namespace {

namespace fs = std::filesystem;
using engine::ApplicationInfo;
using engine::Device;
using engine::DeviceProfile;
using engine::Screen;
using engine::ScreenRect;

using hexmarch::testing::ScopedEnv;

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = scratch_.path();
    fs::create_directories(base_ / "content" / "settings");
    token_ = engine::log::add_listener([this](std::string_view msg, std::string_view, engine::log::Level level) {
      if (level != engine::log::Level::Log) messages_.emplace_back(msg);
    });
  }
  void TearDown() override {
    engine::log::remove_listener(token_);
    ApplicationInfo::configure({});
    Screen::reset();
  }

  void use_content(const std::string& profile_json) {
    std::ofstream(base_ / "content" / "settings" / "device-profile.json") << profile_json;
    engine::EngineConfig config;
    config.content_root = base_ / "content";
    ApplicationInfo::configure(config);
  }

  engine::testing::ScratchDir scratch_{"device_test"};
  fs::path base_;
  std::vector<std::string> messages_;
  engine::log::ListenerToken token_ = 0;
  ScopedEnv no_override_{"ENGINE_DEVICE_PROFILE", std::nullopt};
};

TEST_F(DeviceTest, TheShippedProfileGivesTheDesktopDefaults) {
  engine::EngineConfig config;
  config.content_root = fs::path(HEXMARCH_SOURCE_DIR) / "content";  // the shipped content
  ApplicationInfo::configure(config);
  EXPECT_EQ(Device::model(), "Generic PC");
  EXPECT_EQ(Device::manufacturer(), "Generic");
  EXPECT_EQ(Device::name(), "linux");
  EXPECT_EQ(Device::system_memory_mb(), 8192);
  EXPECT_EQ(Device::graphics_memory_mb(), 2048);
  EXPECT_EQ(Screen::dpi(), 96.0f);
  EXPECT_FALSE(Device::profile().safe_area.has_value());
  EXPECT_FALSE(Device::profile().language.has_value());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(DeviceTest, TheEnvironmentProfileIsLaidOverTheContentProfile) {
  use_content(R"({"format":"engine.device/1","model":"Tab 7","manufacturer":"Acme","device":"tab7",
                  "system_memory_mb":1024,"graphics_memory_mb":256,"dpi":150,"unique_id":"abc"})");
  EXPECT_EQ(Device::model(), "Tab 7");
  EXPECT_EQ(Device::system_memory_mb(), 1024);
  EXPECT_EQ(Device::graphics_memory_mb(), 256);
  EXPECT_EQ(Screen::dpi(), 150.0f);

  const fs::path over = base_ / "low-memory.json";
  std::ofstream(over) << R"({"format":"engine.device/1","system_memory_mb":512,"safe_area":[10,20,300,400],
                             "os":"TestOS 1","max_texture_size":2048})";
  ScopedEnv env("ENGINE_DEVICE_PROFILE", over.string());
  Device::load();
  EXPECT_EQ(Device::system_memory_mb(), 512);
  EXPECT_EQ(Device::graphics_memory_mb(), 256);  // from the content profile
  EXPECT_EQ(Device::model(), "Tab 7");
  EXPECT_EQ(Device::unique_id(), "abc");
  EXPECT_EQ(Device::os(), "TestOS 1");
  EXPECT_EQ(Device::max_texture_size(), 2048);
  Screen::set_size(1920, 1080);
  EXPECT_EQ(Screen::safe_area(), (ScreenRect{10, 20, 300, 400}));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(DeviceTest, MissingValuesComeFromTheSystem) {
  use_content(R"({"format":"engine.device/1","system_memory_mb":null,"dpi":null})");
  EXPECT_GT(Device::system_memory_mb(), 0);
  EXPECT_EQ(Device::graphics_memory_mb(), 2048);
  EXPECT_FALSE(Device::os().empty());
  EXPECT_EQ(Screen::dpi(), 96.0f);
  Screen::set_platform_dpi(110);
  EXPECT_EQ(Screen::dpi(), 110.0f);
}

TEST_F(DeviceTest, AMalformedProfileChangesNothing) {
  const char* bad[] = {
      "not json",
      "[]",
      R"({"system_memory_mb":512})",
      R"({"format":"engine.device/2","system_memory_mb":512})",
      R"({"format":"engine.device/1","system_memory_mb":512,"dpi":-1})",
      R"({"format":"engine.device/1","system_memory_mb":"lots"})",
      R"({"format":"engine.device/1","system_memory_mb":512,"graphics_memory_mb":0})",
      R"({"format":"engine.device/1","system_memory_mb":512,"graphics_memory_mb":4294967296})",
      R"({"format":"engine.device/1","system_memory_mb":512,"safe_area":[1,2,3]})",
      R"({"format":"engine.device/1","system_memory_mb":512,"safe_area":[0,0,-5,10]})",
      R"({"format":"engine.device/1","system_memory_mb":512,"model":7})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    DeviceProfile profile;
    profile.system_memory_mb = 4096;
    messages_.clear();
    EXPECT_FALSE(profile.apply_json(text, "test"));
    EXPECT_EQ(profile.system_memory_mb, 4096);
    EXPECT_EQ(profile.graphics_memory_mb, 2048);
    EXPECT_FALSE(profile.dpi.has_value());
    EXPECT_FALSE(profile.safe_area.has_value());
    EXPECT_EQ(messages_.size(), 1u);
  }

  // An unknown field is reported but does not stop the rest.
  DeviceProfile profile;
  messages_.clear();
  EXPECT_TRUE(profile.apply_json(R"({"format":"engine.device/1","colour":"red","dpi":200})", "test"));
  EXPECT_EQ(profile.dpi, 200.0f);
  EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(DeviceTest, AMissingOverrideFileIsReportedAndTheContentProfileStays) {
  use_content(R"({"format":"engine.device/1","graphics_memory_mb":512})");
  ScopedEnv env("ENGINE_DEVICE_PROFILE", (base_ / "nowhere.json").string());
  Device::load();
  EXPECT_EQ(Device::graphics_memory_mb(), 512);
  EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(DeviceTest, SafeAreaIsTheWholeScreenUnlessGiven) {
  Device::set_profile(DeviceProfile{});
  Screen::set_size(800, 600);
  EXPECT_EQ(Screen::safe_area(), (ScreenRect{0, 0, 800, 600}));
  Screen::set_platform_safe_area(ScreenRect{0, 30, 800, 540});
  EXPECT_EQ(Screen::safe_area(), (ScreenRect{0, 30, 800, 540}));
  DeviceProfile notch;
  notch.safe_area = ScreenRect{44, 0, 712, 600};
  Device::set_profile(notch);
  EXPECT_EQ(Screen::safe_area(), (ScreenRect{44, 0, 712, 600}));
}

TEST_F(DeviceTest, ResolutionChangesWaitForTheEndOfTheFrame) {
  Screen::set_size(1280, 720);
  Screen::set_current_resolution({1280, 720, 60});
  Screen::set_resolution(1024, 768, false);
  Screen::set_resolution(0, 768, false);  // refused, the earlier request stays
  Screen::set_resolution(1920, 1080, true);
  // Nothing changes until the platform applies the request.
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::current_resolution(), (engine::Resolution{1280, 720, 60}));
  EXPECT_FALSE(Screen::full_screen());

  auto request = Screen::take_pending_resolution();
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(*request, (engine::ResolutionRequest{1920, 1080, true}));
  EXPECT_FALSE(Screen::take_pending_resolution().has_value());
}

}  // namespace
