#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/bank.h"
#include "engine/audio/sound_engine.h"
#include "engine/testing/world.h"

namespace {

using namespace engine;
using namespace engine::audio;
namespace fs = std::filesystem;

// The generated banks load together with all their media, and every event
// they define posts (the voices are only timed: no device).
TEST(ShippedBanks, LoadWithTheirMediaAndEveryEventPosts) {
  engine::testing::World world;
  const fs::path root = fs::path(HEXMARCH_SOURCE_DIR) / "content/sound";
  SoundEngine::Config config;
  config.media_root = root;
  SoundEngine engine(config);
  for (const char* file : {"Global.bnk", "GlobalLocalised.bnk", "MenuMusic.bnk", "Realm.bnk", "RealmLocalised.bnk",
                           "Battle.bnk", "BattleLocalised.bnk"}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(engine.load_bank(file).result, AudioResult::success);
    std::ifstream in(root / file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BankDef def = parse_bank(text, file);
    for (const auto& [id, event] : def.events) EXPECT_NE(engine.post_event(event.name, nullptr), 0u) << event.name;
  }
  EXPECT_EQ(world.count_logs(log::Level::Error), 0u);
  // The menu theme is long enough to stream.
  engine.post_event("global_music_menu_start", nullptr);
  bool streamed = false;
  for (const auto& v : engine.voices()) streamed |= v.sound == "menu_theme" && v.streamed;
  EXPECT_TRUE(streamed);
}

}  // namespace
