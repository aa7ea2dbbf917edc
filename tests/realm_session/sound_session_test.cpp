// The realm scene against the scripted realm server with the real realm
// renderer, camera and sound driver, heard through the sound engine's
// loopback output: the recorded realm's season sounds.
#include "hexmarch_source_dir.h"
#include <cctype>
#include <cmath>
#include <filesystem>

#include "audio/RealmSound.h"
#include "audio/SoundEngine.h"
#include "engine/audio/sound_engine.h"
#include "engine/audio_api/recording_engine.h"
#include "realm/display/RealmDisplayFactory.h"
#include "render/terrain/RealmSceneRendering.h"
#include "tests/realm_session/realm_session_fixture.h"
#include "tests/support/drawn_realm_doubles.h"
#include "tests/support/tee_audio_engine.h"

namespace realm_session_test {
namespace {

namespace audio = engine::audio;

class SoundSessionTest : public RealmSessionTest {
 protected:
  void SetUp() override {
    RealmSessionTest::SetUp();
    SoundEngine::Reset();
    RealmSound::ResetOneShotTables();
    audio::install(nullptr);
    audio::SoundEngine::stop_instance();
    audio::SoundEngine::Config config;
    config.output = engine::AudioBackend::Loopback;
    config.media_root = std::filesystem::path(HEXMARCH_SOURCE_DIR) / "content/sound";
    config.seed = 5;
    real = &audio::SoundEngine::start_instance(config);
    tee = std::make_unique<test_support::TeeAudioEngine>(*real);
    audio::install(tee.get());
    RealmSceneServices& services = RealmSceneServices::Get();
    services.Displays.Use(displayFactory);
    services.Rendering.Use(sceneRendering);
    services.Sound.Use(soundFactory);
  }
  void TearDown() override {
    RealmSessionTest::TearDown();
    audio::install(nullptr);
    tee.reset();
    audio::SoundEngine::stop_instance();
    SoundEngine::Reset();
  }

  // The energy of one channel of interleaved stereo.
  static double Energy(const std::vector<float>& pcm, size_t channel) {
    double sum = 0;
    for (size_t i = channel; i < pcm.size(); i += 2) sum += static_cast<double>(pcm[i]) * pcm[i];
    return sum;
  }

  audio::SoundEngine* real = nullptr;
  std::unique_ptr<test_support::TeeAudioEngine> tee;
  RealmDisplayFactory displayFactory;
  RealmSceneRendering sceneRendering{[] { return std::make_unique<realm_client_testing::QuietRenderers>(); }};
  RealmSoundFactory soundFactory;
};

TEST_F(SoundSessionTest, TheRecordedRealmSoundsItsSeasonThroughTheLoopbackOutput) {
  if (real->output() != engine::AudioBackend::Loopback) GTEST_SKIP() << "no loopback device";
  ClientRealm& realm = Connected();
  auto* sound = dynamic_cast<RealmSound*>(realm.RealmSound());
  ASSERT_NE(sound, nullptr);
  // 300 frames of a realm clock at 30 frames a second.
  for (int frame = 0; frame < 300; ++frame) {
    now += 1.0 / 30.0;
    world().frame();
  }

  // Heard: the realm's music, wind and ambience.
  std::vector<float> pcm(static_cast<size_t>(22050) * 2);
  real->render(pcm.data(), 22050);
  EXPECT_GT(Energy(pcm, 0) + Energy(pcm, 1), 1.0);
  EXPECT_TRUE(real->is_bank_loaded("Realm.bnk"));

  // Recorded: the season of the recorded realm and its ambience.
  std::string season(engine::EnumNames<SeasonType>::name(realm.RealmState()->Season));
  for (char& c : season) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(season, "autumn");  // the recorded realm's season
  EXPECT_EQ(tee->state("season"), season);
  EXPECT_EQ(real->state("season"), season);
  EXPECT_EQ(tee->count("post_event", "realm_music_start"), 1);
  EXPECT_EQ(tee->count("post_event", "realm_element_wind_play"), 1);
  EXPECT_EQ(tee->count("post_event", "realm_element_rain_play"), 1);
  EXPECT_FALSE(sound->VisibleCells().empty());

  // The shore's waves, asked for by the sea cells beside the sand in view.
  int waves = 0;
  for (const auto& c : tee->calls())
    waves += c.call == "post_event" && c.id == audio::id_of("realm_ambience_oneshot_coastal_wave");
  EXPECT_GE(waves, 1);

  // Leaving the realm stops its sounds and unloads its banks.
  realm.Destroy();
  EXPECT_EQ(tee->count("post_event", "realm_music_stop"), 1);
  EXPECT_FALSE(real->is_bank_loaded("Realm.bnk"));
}

}  // namespace
}  // namespace realm_session_test
