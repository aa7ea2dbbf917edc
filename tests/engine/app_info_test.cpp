#include "engine/core/application_info.h"
#include "engine/testing/scratch_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "tests/support/scoped_env.h"

namespace {

namespace fs = std::filesystem;
using engine::ApplicationInfo;
using engine::EngineConfig;
using engine::SystemLanguage;

using hexmarch::testing::ScopedEnv;

mode_t mode_of(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

class AppInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = scratch_.path();
    config_.organization = "TestOrg";
    config_.application = "TestApp";
  }
  void TearDown() override {
    ApplicationInfo::configure({});
  }

  engine::testing::ScratchDir scratch_{"app_info_test"};
  fs::path base_;
  EngineConfig config_;
};

TEST(SystemLanguageMapping, LocaleAndLanguageNames) {
  struct Case {
    const char* text;
    std::optional<SystemLanguage> expected;
  };
  const Case cases[] = {
      {"en_US.UTF-8", SystemLanguage::English},
      {"en_GB", SystemLanguage::English},
      {"C", SystemLanguage::English},
      {"C.UTF-8", SystemLanguage::English},
      {"POSIX", SystemLanguage::English},
      {"fr_FR.UTF-8", SystemLanguage::French},
      {"fr_CA", SystemLanguage::French},
      {"fr", SystemLanguage::French},
      {"de_DE@euro", SystemLanguage::German},
      {"de_AT.ISO-8859-1", SystemLanguage::German},
      {"DE_de", SystemLanguage::German},
      {"es_ES.UTF-8", SystemLanguage::Spanish},
      {"es_MX", SystemLanguage::Spanish},
      {"it_IT.UTF-8", SystemLanguage::Other},
      {"pt_BR", SystemLanguage::Other},
      {"ja_JP.eucJP", SystemLanguage::Other},
      {"English", SystemLanguage::English},
      {"french", SystemLanguage::French},
      {"German", SystemLanguage::German},
      {"Spanish", SystemLanguage::Spanish},
      {"Other", SystemLanguage::Other},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ApplicationInfo::language_from_text(c.text), c.expected);
  }
}

TEST_F(AppInfoTest, SystemLanguageFollowsTheLocaleRulesAndTheProfile) {
  struct Case {
    std::optional<std::string> lc_all, lc_messages, lang, profile;
    SystemLanguage expected;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, "fr_FR.UTF-8", std::nullopt, SystemLanguage::French},
      {std::nullopt, "de_DE.UTF-8", "fr_FR.UTF-8", std::nullopt, SystemLanguage::German},
      {"es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", std::nullopt, SystemLanguage::Spanish},
      {"", "", "it_IT.UTF-8", std::nullopt, SystemLanguage::Other},  // empty values do not count
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, SystemLanguage::English},
      {std::nullopt, std::nullopt, "fr_FR.UTF-8", "German", SystemLanguage::German},
      {std::nullopt, std::nullopt, "fr_FR.UTF-8", "es_ES", SystemLanguage::Spanish},
      {std::nullopt, std::nullopt, "fr_FR.UTF-8", "", SystemLanguage::French},
  };
  for (const auto& c : cases) {
    ScopedEnv all("LC_ALL", c.lc_all), messages("LC_MESSAGES", c.lc_messages), lang("LANG", c.lang);
    engine::DeviceProfile profile;
    profile.language = c.profile;
    engine::Device::set_profile(profile);
    EXPECT_EQ(ApplicationInfo::system_language(), c.expected)
        << c.lang.value_or("-") << " / " << c.profile.value_or("-");
  }
}

TEST_F(AppInfoTest, PersistentDirFollowsXdgAndIsPrivate) {
  ScopedEnv xdg("XDG_DATA_HOME", (base_ / "xdg" / "data").string());
  ApplicationInfo::configure(config_);
  const fs::path dir = ApplicationInfo::persistent_dir();
  EXPECT_EQ(dir, base_ / "xdg" / "data" / "TestOrg" / "TestApp");
  ASSERT_TRUE(fs::is_directory(dir));
  for (const fs::path& p : {base_ / "xdg", base_ / "xdg" / "data", base_ / "xdg" / "data" / "TestOrg", dir}) {
    SCOPED_TRACE(p.string());
    EXPECT_EQ(mode_of(p), 0700u);
  }
  // A directory that already existed keeps its mode.
  EXPECT_EQ(mode_of(base_), 0700u);  // mkdtemp's own
}

TEST_F(AppInfoTest, PersistentDirIsCreatedPrivateEvenUnderAWideUmask) {
  mode_t old = ::umask(0);
  ScopedEnv xdg("XDG_DATA_HOME", (base_ / "wide").string());
  ApplicationInfo::configure(config_);
  const fs::path dir = ApplicationInfo::persistent_dir();
  ::umask(old);
  EXPECT_EQ(mode_of(dir), 0700u);
  EXPECT_EQ(mode_of(base_ / "wide"), 0700u);
}

TEST_F(AppInfoTest, PersistentDirFallsBackToHomeAndHonoursTheOverride) {
  fs::create_directories(base_ / "home");
  {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt), home("HOME", (base_ / "home").string());
    ApplicationInfo::configure(config_);
    EXPECT_EQ(ApplicationInfo::persistent_dir(), base_ / "home" / ".local" / "share" / "TestOrg" / "TestApp");
  }
  {
    // A relative XDG_DATA_HOME is not a valid base directory.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/data"), home("HOME", (base_ / "home").string());
    ApplicationInfo::configure(config_);
    EXPECT_EQ(ApplicationInfo::persistent_dir(), base_ / "home" / ".local" / "share" / "TestOrg" / "TestApp");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", (base_ / "xdg").string());
    EngineConfig config = config_;
    config.persistent_dir = base_ / "chosen";
    ApplicationInfo::configure(config);
    EXPECT_EQ(ApplicationInfo::persistent_dir(), base_ / "chosen");
    EXPECT_EQ(mode_of(base_ / "chosen"), 0700u);
    EXPECT_FALSE(fs::exists(base_ / "xdg"));
  }
}

TEST_F(AppInfoTest, AnUnusablePersistentDirIsEmptyAndReported) {
  std::ofstream(base_ / "file") << "x";
  EngineConfig config = config_;
  config.persistent_dir = base_ / "file" / "sub";
  ApplicationInfo::configure(config);
  int errors = 0;
  auto token = engine::log::add_listener([&](std::string_view, std::string_view, engine::log::Level level) {
    if (level == engine::log::Level::Error) ++errors;
  });
  EXPECT_TRUE(ApplicationInfo::persistent_dir().empty());
  engine::log::remove_listener(token);
  EXPECT_EQ(errors, 1);
}

TEST_F(AppInfoTest, ContentRootAndProfilePathDefaults) {
  // Without a configured root there is none: never the tree the engine was built from.
  ApplicationInfo::configure({});
  EXPECT_TRUE(ApplicationInfo::content_root().empty());
  EXPECT_TRUE(ApplicationInfo::device_profile_path().empty());
  EngineConfig config;
  config.content_root = base_;
  ApplicationInfo::configure(config);
  EXPECT_EQ(ApplicationInfo::device_profile_path(), base_ / "settings" / "device-profile.json");
  config.content_root = base_;
  config.device_profile = base_ / "p.json";
  ApplicationInfo::configure(config);
  EXPECT_EQ(ApplicationInfo::content_root(), base_);
  EXPECT_EQ(ApplicationInfo::device_profile_path(), base_ / "p.json");
}

}  // namespace
