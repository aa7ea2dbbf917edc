/*
 * Drives a SoundEngine through small banks written to disk and checks what it reports: voices,
 * gains, positions, parameter values, logs and callbacks. A test usually makes an engine, loads
 * Test.bnk, posts events, advances time with world.frame() and then reads voices(), so the bank
 * must be loaded before its events are posted. Time moves in steps chosen by the test, which lets
 * fades, delays and media lengths be checked against exact numbers. The tests at the end use a
 * loopback output instead and measure the energy of the samples it renders.
 */
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_engine.h"
#include "engine/audio_api/components.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/testing/world.h"

namespace {

using namespace engine;
using namespace engine::audio;
namespace fs = std::filesystem;

// The tones stay in the source tree; SetUp copies them, so the tests do their writing below the
// world's content root.
const fs::path kFixtures = fs::path(HEXMARCH_SOURCE_DIR) / "tests/fixtures/audio";

// A bank of the fixture tones: "tone" (1 s of 440 Hz), "high" (0.5 s of
// 660 Hz), "long" (6 s, streamed), a loop, a music bus driven by a volume
// parameter, and containers of each kind.
constexpr const char* kBank = R"({
  "format": "engine.bank/1",
  "media": "test",
  "buses": {
    "music": { "parameter": "music_volume", "curve": [[0, 0], [100, 1]] },
    "sfx": { "volume": 0.5 }
  },
  "parameters": {
    "music_volume": { "min": 0, "max": 100, "default": 100 },
    "loudness": { "min": 0, "max": 1, "default": 1 }
  },
  "states": { "season": ["summer", "winter"] },
  "switches": { "ground": ["grass", "snow"] },
  "sounds": {
    "tone": { "file": "tone440.ogg", "volume": 0.8, "bus": "sfx", "spatial": "3d",
              "min_distance": 10, "max_distance": 100,
              "curves": [{ "parameter": "loudness", "property": "volume", "points": [[0, 0], [1, 1]] }] },
    "high": { "file": "tone660.ogg" },
    "left": { "file": "tone440.ogg", "pan": -1 },
    "loop": { "file": "tone440.ogg", "loop": true, "bus": "music" },
    "long": { "file": "tone440_long.ogg" }
  },
  "containers": {
    "step": { "type": "switch", "switch": "ground", "cases": { "snow": "high" }, "default": "tone" },
    "music": { "type": "state", "state": "season", "cases": { "winter": "high", "summer": "loop" } },
    "either": { "type": "random", "children": ["tone", "high"], "avoid_repeat": 1 }
  },
  "events": {
    "Play_Tone": [{ "action": "play", "target": "tone" }],
    "play_high": [{ "action": "play", "target": "high" }],
    "play_left": [{ "action": "play", "target": "left" }],
    "play_both": [{ "action": "play", "target": "tone" }, { "action": "play", "target": "high", "delay_ms": 200 }],
    "play_loop": [{ "action": "play", "target": "loop", "fade_ms": 400 }],
    "stop_loop": [{ "action": "stop", "target": "loop", "fade_ms": 300 }],
    "stop_all_loops": [{ "action": "stop", "target": "loop", "everywhere": true }],
    "stop_sfx": [{ "action": "stop_bus", "bus": "sfx" }],
    "play_step": [{ "action": "play", "target": "step" }],
    "play_music": [{ "action": "play", "target": "music" }],
    "play_either": [{ "action": "play", "target": "either" }],
    "play_long": [{ "action": "play", "target": "long" }],
    "winter": [{ "action": "set_state", "group": "season", "state": "winter" }],
    "quiet": [{ "action": "set_parameter", "parameter": "music_volume", "value": 0, "global": true }]
  }
})";

// Gives each test its own world and a sound folder holding the tones and Test.bnk. Engines from
// make() are locals of the test bodies, so they are destroyed before the world, which is a member
// of the fixture.
class SoundEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = world.content_root() / "sound";
    // Creates root_ along with the media folder. write() needs that, since an ofstream does not
    // create directories.
    fs::create_directories(root_ / "media/test");
    // copy_file throws if the target exists, so this relies on a content root that does not hold
    // these files yet. The folder name must match the bank's "media": "test".
    for (const char* f : {"tone440.ogg", "tone660.ogg", "tone440_long.ogg"})
      fs::copy_file(kFixtures / f, root_ / "media/test" / f);
    write("Test.bnk", kBank);
  }

  // Replaces the whole file, so a test can reuse one name for several banks. The stream is a
  // temporary that closes at the end of the statement, which puts the text on disk before a
  // following load_bank() reads it.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / name, std::ios::binary) << text;
  }

  // The caller owns the engine, while install() gets a plain pointer to it. Installing comes
  // before returning because the tests advance the engine through world.frame() and not by a call
  // on the engine itself. The fixed seed makes random containers repeat their picks from run to
  // run.
  std::unique_ptr<SoundEngine> make(AudioBackend output = AudioBackend::Null, int max_voices = 48) {
    SoundEngine::Config c;
    c.output = output;
    c.max_voices = max_voices;
    c.media_root = root_;
    c.seed = 7;
    auto e = std::make_unique<SoundEngine>(c);
    install(e.get());
    return e;
  }

  // Keeps the order of voices(), and the tests compare whole lists, so they also check that older
  // voices come before newer ones.
  static std::vector<std::string> sounds(const SoundEngine& e) {
    std::vector<std::string> out;
    for (const auto& v : e.voices()) out.push_back(v.sound);
    return out;
  }

  static IAudioEngine* current_engine() { return installed(); }

  engine::testing::World world;
  fs::path root_;
};

// Follows the user count of one bank: two loads make 2, an unload by id leaves 1 and the bank
// stays, a release by name leaves 0 and the bank goes. One more unload then reports
// bank_not_loaded.
TEST_F(SoundEngineTest, BankLoadsCountUsersAndRejectBadDescriptions) {
  auto e = make();
  BankLoad a = e->load_bank("Test.bnk");
  ASSERT_EQ(a.result, AudioResult::success);
  EXPECT_EQ(a.bank, id_of("Test.bnk"));
  EXPECT_EQ(e->load_bank("Test.bnk").bank, a.bank);
  EXPECT_EQ(e->bank_users("Test.bnk"), 2);
  EXPECT_EQ(e->unload_bank(a.bank), AudioResult::success);
  EXPECT_TRUE(e->is_bank_loaded("Test.bnk"));
  EXPECT_EQ(e->release_bank_by_name("Test.bnk"), AudioResult::success);
  EXPECT_FALSE(e->is_bank_loaded("Test.bnk"));
  EXPECT_EQ(e->unload_bank(a.bank), AudioResult::bank_not_loaded);

  struct Case {
    const char* text;
    const char* pointer;  // the JSON pointer the log names
  };
  // Each text has one mistake, and its second field must appear in the error. The containers c and
  // d refer to each other, and either could be named as the place of the cycle, so just the shared
  // prefix is matched. Text that is not JSON has no pointer, so part of the message stands in for
  // it.
  const Case cases[] = {
      {R"({"format":"engine.bank/2"})", "/format"},
      {R"({"format":"engine.bank/1","colour":1})", "/colour"},
      {R"({"format":"engine.bank/1","sounds":{"a":{"file":"../../secret.ogg"}}})", "/sounds/a/file"},
      {R"({"format":"engine.bank/1","events":{"e":[{"action":"play","target":"nothing"}]}})", "/events/e/0/target"},
      {R"({"format":"engine.bank/1","sounds":{"a":{"file":"x.ogg"}},
           "containers":{"c":{"type":"random","children":["d"]},"d":{"type":"random","children":["c"]}}})",
       "/containers/"},
      {R"({"format":"engine.bank/1","sounds":{"a":{"file":"x.ogg","pitch":100}}})", "/sounds/a/pitch"},
      {R"({"format":"engine.bank/1","sounds":{"a":{"file":"missing.ogg"}}})", "missing.ogg"},
      {"not json", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Every case reuses this name, so a rejected bank must leave nothing behind that would affect
    // the next load.
    write("Bad.bnk", c.text);
    // Without this, errors from earlier cases would count towards the single one expected here.
    world.clear_logs();
    EXPECT_EQ(e->load_bank("Bad.bnk").result, AudioResult::invalid_bank);
    EXPECT_EQ(world.count_logs(log::Level::Error, c.pointer), 1u);
    EXPECT_FALSE(e->is_bank_loaded("Bad.bnk"));
  }
  EXPECT_EQ(e->load_bank("Nothing.bnk").result, AudioResult::file_not_found);
  // The result is invalid_name and not file_not_found: a name that climbs out of the folder is
  // refused for its form, whether or not a file is there.
  EXPECT_EQ(e->load_bank("../Test.bnk").result, AudioResult::invalid_name);

  // Two banks may not define one event.
  ASSERT_EQ(e->load_bank("Test.bnk").result, AudioResult::success);
  // PLAY_TONE differs from Test.bnk's Play_Tone in case alone, which makes them the same event.
  // The sound and its media are valid, so the clash is what fails the load.
  write("Twin.bnk", R"({"format":"engine.bank/1","media":"test","sounds":{"a":{"file":"tone440.ogg"}},
                        "events":{"PLAY_TONE":[{"action":"play","target":"a"}]}})");
  EXPECT_EQ(e->load_bank("Twin.bnk").result, AudioResult::invalid_bank);
}

TEST_F(SoundEngineTest, EventsGiveVoicesWithGainAndPositionAndNamesAreCaseInsensitive) {
  auto e = make();
  ASSERT_EQ(e->load_bank("Test.bnk").result, AudioResult::success);
  SceneObject& horn = SceneObject::create("Horn");
  horn.transform().set_position({30, 0, 0});

  EXPECT_NE(e->post_event("PLAY_TONE", &horn), 0u);
  // Posting by id must reach the same event as posting by name. With no object the voice has no
  // position to measure from, even though the sound is 3d.
  EXPECT_NE(e->post_event(id_of("play_tone"), nullptr), 0u);
  auto v = e->voices();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].sound, "tone");
  EXPECT_EQ(v[0].object, "Horn");
  EXPECT_EQ(v[0].position, Vector3(30, 0, 0));
  EXPECT_TRUE(v[0].spatial);
  EXPECT_FLOAT_EQ(v[0].gain, 0.8f * 0.5f);  // the sound's volume times the bus's
  // Listener at the origin: 30 units with a minimum of 10 is a third.
  EXPECT_FLOAT_EQ(v[0].distance_gain, 10.0f / 30.0f);
  EXPECT_EQ(v[1].object, "");
  EXPECT_FLOAT_EQ(v[1].distance_gain, 1.0f);  // a 2-D post has no distance

  // A game-parameter curve scales the volume; an object's value overrides the global one.
  e->set_parameter("loudness", 0.5f);
  e->set_parameter("loudness", 0.25f, &horn);
  // Running voices take up the new values on a frame. The loudness curve is a straight line from 0
  // to 1, so horn's voice gets 0.4 * 0.25 = 0.1 and the other 0.4 * 0.5 = 0.2.
  world.frame(0.01);
  v = e->voices();
  EXPECT_FLOAT_EQ(v[0].gain, 0.8f * 0.5f * 0.25f);
  EXPECT_FLOAT_EQ(v[1].gain, 0.8f * 0.5f * 0.5f);

  // A one-shot ends with its media.
  world.frames(35, 1.0 / 30);
  EXPECT_TRUE(e->voices().empty());
}

TEST_F(SoundEngineTest, ParameterRampsRunOnUnscaledTime) {
  auto e = make();
  ASSERT_EQ(e->load_bank("Test.bnk").result, AudioResult::success);
  e->post_event("play_loop", nullptr);
  Time::set_time_scale(0);  // ramps do not pause with the game
  world.frame(0.5);         // past the 400 ms fade-in
  // The loop has no volume of its own, and music_volume starts at 100, which the bus curve maps to
  // 1. Once the fade is over nothing lowers the gain.
  EXPECT_FLOAT_EQ(e->voices()[0].gain, 1.0f);

  e->set_parameter("music_volume", 40, nullptr, 600);
  // Starting a ramp does not move the value; the frames do.
  EXPECT_FLOAT_EQ(e->parameter_value(id_of("music_volume")), 100);
  world.frame(0.3);
  // Half of the 600 ms has passed: 100 - 60 * 0.5 = 70. The music bus curve turns 70 into a gain
  // of 0.7.
  EXPECT_NEAR(e->parameter_value(id_of("music_volume")), 70, 1e-3);
  EXPECT_NEAR(e->voices()[0].gain, 0.7f, 1e-4);
  world.frame(0.3);
  EXPECT_FLOAT_EQ(e->parameter_value(id_of("music_volume")), 40);
  // One frame beyond the end shows that the ramp holds its target. Carried on at the same rate it
  // would reach 10.
  world.frame(0.3);
  EXPECT_FLOAT_EQ(e->parameter_value(id_of("music_volume")), 40);
  EXPECT_NEAR(e->voices()[0].gain, 0.4f, 1e-5);

  // Values are held to the parameter's range; an event can set one.
  e->set_parameter("music_volume", 500);
  EXPECT_FLOAT_EQ(e->parameter_value(id_of("music_volume")), 100);
  e->post_event("quiet", nullptr);
  EXPECT_FLOAT_EQ(e->parameter_value(id_of("music_volume")), 0);
  // The time scale is global state, so it is put back for whatever runs next.
  Time::set_time_scale(1);
}

TEST_F(SoundEngineTest, SwitchesStatesAndRandomContainersPickChildren) {
  auto e = make();
  ASSERT_EQ(e->load_bank("Test.bnk").result, AudioResult::success);
  SceneObject& a = SceneObject::create("A");
  SceneObject& b = SceneObject::create("B");
  // A switch belongs to one object, so setting it on b must leave a with the container's default.
  e->set_switch("ground", "snow", b);
  e->post_event("play_step", &a);  // no switch: the default
  e->post_event("play_step", &b);
  EXPECT_EQ(sounds(*e), (std::vector<std::string>{"tone", "high"}));

  // Has to outlast the 1 s tone, or the check for no voices below would still find it.
  world.frames(40);
  e->post_event("play_music", nullptr);  // no state: no default, nothing plays
  EXPECT_TRUE(e->voices().empty());
  e->set_state("season", "summer");
  e->post_event("play_music", nullptr);
  // Changing the state affects later posts, not voices already playing: the summer loop stays, and
  // the next play_music adds "high" beside it.
  e->post_event("winter", nullptr);  // an event's set_state
  EXPECT_EQ(e->state("season"), "winter");
  e->post_event("play_music", nullptr);
  EXPECT_EQ(sounds(*e), (std::vector<std::string>{"loop", "high"}));

  // Avoiding the last pick of two children alternates them.
  e->post_event("stop_all_loops", nullptr);
  // The loop stops at once, but the 0.5 s "high" needs these frames to run out.
  world.frames(40);
  std::vector<std::string> picks;
  for (int i = 0; i < 6; ++i) {
    e->post_event("play_either", nullptr);
    // No frame runs between the posts, so the voices pile up and the newest is at the back. Six
    // fit easily within the default limit of 48.
    picks.push_back(e->voices().back().sound);
  }
  for (size_t i = 1; i < picks.size(); ++i) EXPECT_NE(picks[i], picks[i - 1]);
}

TEST_F(SoundEngineTest, StopsFadeAndReachTheirTargets) {
  auto e = make();
  ASSERT_EQ(e->load_bank("Test.bnk").result, AudioResult::success);
  SceneObject& a = SceneObject::create("A");
  SceneObject& b = SceneObject::create("B");
  e->post_event("play_loop", &a);
  e->post_event("play_loop", &b);
  world.frame(0.2);
  EXPECT_NEAR(e->voices()[0].gain, 0.5f, 1e-4);  // half-way through the fade-in
  // 0.5 s in total, so the 400 ms fade-in is complete and the fade-out below starts from full
  // gain.
  world.frame(0.3);

  e->post_event("stop_loop", &a);  // only a's loop, over 300 ms
  // 150 of the 300 ms have passed, so a's loop is at half gain while b's is untouched.
  world.frame(0.15);
  auto v = e->voices();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_NEAR(v[0].gain, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(v[1].gain, 1.0f);
  // 350 ms after the stop the fade is over, and the voice is removed rather than kept at zero
  // gain.
  world.frame(0.2);
  ASSERT_EQ(e->voices().size(), 1u);
  EXPECT_EQ(e->voices()[0].object, "B");

  // A bus stop ends every voice on the bus, wherever posted.
  e->post_event("Play_Tone", &a);
  e->post_event("play_high", &a);
  // "tone" is routed to sfx and goes at once, as the action has no fade. "high" names no bus and
  // stays.
  e->post_event("stop_sfx", nullptr);
  EXPECT_EQ(sounds(*e), (std::vector<std::string>{"loop", "high"}));
  // Posted on a, yet it ends b's loop, because the action is marked "everywhere". stop_loop above
  // lacks that mark and kept to its own object.
  e->post_event("stop_all_loops", &a);
  EXPECT_EQ(sounds(*e), (std::vector<std::string>{"high"}));
}

TEST_F(SoundEngineTest, EndOfEventCallbacksComeInOrderOnceEveryVoiceEndedAndCanBeCancelled) {
  auto e = make();
  ASSERT_EQ(e->load_bank("Test.bnk").result, AudioResult::success);
  std::vector<std::string> calls;
  // Each cookie is the address of a string, which the callback reads to record who was called.
  // Those strings must therefore live until the last callback has been delivered.
  auto cb = [&](void* cookie, CallbackType type, const CallbackInfo& info) {
    calls.push_back(*static_cast<std::string*>(cookie));
    EXPECT_EQ(type, CallbackType::end_of_event);
    EXPECT_EQ(info.cookie, cookie);
  };
  std::string both = "both", high = "high", nothing = "nothing", cancelled = "cancelled";
  PlayingId p = e->post_event("play_both", nullptr, post_end_of_event, cb, &both);  // ends at 1.0 s
  e->post_event("play_high", nullptr, post_end_of_event, cb, &high);                // ends at 0.5 s
  e->post_event("play_high", nullptr, post_end_of_event, cb, &cancelled);
  // No season has been set and the "music" container has no default, so the event is over as soon
  // as it is posted.
  e->post_event("play_music", nullptr, post_end_of_event, cb, &nothing);  // starts no voice
  // Shares the cookie of an earlier post, so a callback sent by mistake would show up as a second
  // "high" in calls.
  e->post_event("play_high", nullptr, post_none, cb, &high);              // no callback asked for
  EXPECT_EQ(e->queued_callbacks(), 1u);  // "nothing" ended at once
  e->cancel_event_callbacks(&cancelled);
  // The queued callback arrives with the frame, not from inside post_event().
  world.frame(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"nothing"}));
  world.frames(5, 0.1);  // 0.6 s: high has ended; both's delayed 660 Hz still runs
  EXPECT_EQ(calls, (std::vector<std::string>{"nothing", "high"}));
  world.frames(5, 0.1);  // 1.1 s: the tone has ended, the delayed one (0.2 + 0.5 s) before it
  EXPECT_EQ(calls, (std::vector<std::string>{"nothing", "high", "both"}));
  EXPECT_NE(p, 0u);

  // A bank unload stops its voices and ends their events.
  e->post_event("play_loop", nullptr, post_end_of_event, cb, &both);
  e->unload_bank(id_of("Test.bnk"));
  EXPECT_TRUE(e->voices().empty());
  // Delivers what the unload queued without running a frame.
  e->process_pending_callbacks();
  EXPECT_EQ(calls.back(), "both");
  EXPECT_EQ(calls.size(), 4u);
}

// The three posts differ in case or pass the id, but they mean one event, so a single warning is
// expected for all of them.
TEST_F(SoundEngineTest, UnknownNamesAreLoggedOncePlayNothingAndGiveZero) {
  auto e = make();
  ASSERT_EQ(e->load_bank("Test.bnk").result, AudioResult::success);
  EXPECT_EQ(e->post_event("play_nothing", nullptr), 0u);
  EXPECT_EQ(e->post_event("PLAY_NOTHING", nullptr), 0u);
  EXPECT_EQ(e->post_event(id_of("play_nothing"), nullptr), 0u);
  EXPECT_EQ(world.count_logs(log::Level::Warning, "play_nothing"), 1u);
  EXPECT_TRUE(e->voices().empty());
}

TEST_F(SoundEngineTest, TrackedObjectsCarryTheirSoundsUntrackedOnesPlayWhereTheyWere) {
  auto e = make();
  ASSERT_EQ(e->load_bank("Test.bnk").result, AudioResult::success);
  SceneObject& tracked = SceneObject::create("Tracked");
  // This component is the one difference between the two objects; it makes the voice follow its
  // object after the post.
  tracked.add_component<SoundObject>();
  SceneObject& plain = SceneObject::create("Plain");
  tracked.transform().set_position({1, 0, 0});
  plain.transform().set_position({2, 0, 0});
  e->post_event("Play_Tone", &tracked);
  e->post_event("Play_Tone", &plain);
  // Both objects move after posting. The tracked voice must report x = 5, while the plain one
  // keeps the x = 2 it was posted at.
  tracked.transform().set_position({5, 0, 0});
  plain.transform().set_position({6, 0, 0});
  world.frame(0.05);
  auto v = e->voices();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].position, Vector3(5, 0, 0));
  EXPECT_EQ(v[1].position, Vector3(2, 0, 0));

  // The listener is the last one enabled; distance follows it.
  SceneObject& ear = SceneObject::create("Ear");
  ear.transform().set_position({5, 0, 40});
  ear.add_component<Listener>();
  world.frame(0.05);
  EXPECT_EQ(e->listener_position(), Vector3(5, 0, 40));
  // The tracked voice is at (5, 0, 0), 40 units from the listener, with a minimum distance of 10:
  // a gain of 0.25.
  EXPECT_FLOAT_EQ(e->voices()[0].distance_gain, 10.0f / 40.0f);

  // A destroyed sound object takes its sounds with it.
  destroy(tracked);
  // About 0.15 s have run in all, far less than the 1 s tone, so the missing voice is due to the
  // destroy and not to its media ending.
  world.frame(0.05);
  ASSERT_EQ(e->voices().size(), 1u);
  EXPECT_EQ(e->voices()[0].object, "Plain");
}

// Three voices fill the limit, and the fourth post must push one out. At 90 units the tone has a
// distance gain of 10 / 90, which makes it quieter than "high". The loop has only begun its
// fade-in, so picking by loudness alone would wrongly take the loop.
TEST_F(SoundEngineTest, TheVoiceLimitStealsTheQuietestOneShotFirst) {
  auto e = make(AudioBackend::Null, 3);
  ASSERT_EQ(e->load_bank("Test.bnk").result, AudioResult::success);
  SceneObject& far = SceneObject::create("Far");
  far.transform().set_position({0, 0, 90});
  e->post_event("play_loop", nullptr);  // quiet while fading in, but a loop
  e->post_event("Play_Tone", &far);     // the quietest one-shot
  e->post_event("play_high", nullptr);
  e->post_event("play_left", nullptr);
  EXPECT_EQ(sounds(*e), (std::vector<std::string>{"loop", "high", "left"}));
  e->post_event("play_long", nullptr);
  // Another post keeps the count at the limit and spares the loop again. Which of the one-shots
  // gave way is left open.
  EXPECT_EQ(e->voices().size(), 3u);
  EXPECT_EQ(e->voices()[0].sound, "loop");
}

// With room for one voice, the second action of play_both steals the voice of the first during the
// same post. For a moment the event has lost its only voice while it is still starting others, and
// that must not count as its end.
TEST_F(SoundEngineTest, AVoiceStolenByItsOwnEventDoesNotEndTheEventEarly) {
  auto e = make(AudioBackend::Null, 1);
  ASSERT_EQ(e->load_bank("Test.bnk").result, AudioResult::success);
  int ended = 0;
  e->post_event("play_both", nullptr, post_end_of_event, [&](void*, CallbackType, const CallbackInfo&) { ++ended; });
  ASSERT_EQ(sounds(*e), (std::vector<std::string>{"high"}));  // the tone gave way to the delayed sound
  world.frame(0.1);
  EXPECT_EQ(ended, 0);
  // 0.8 s in total, past the 0.7 s the delayed sound needs. The count must be exactly 1, so the
  // stolen voice may not cause a second callback.
  world.frames(7, 0.1);  // 0.2 s of delay and 0.5 s of media
  EXPECT_EQ(ended, 1);
}

TEST_F(SoundEngineTest, EngineAudioSourcesPlayTheirClipsOnTheRunningEngine) {
  // This test uses the engine's shared instance instead of make(), so that the instance it starts
  // is the one using this configuration.
  SoundEngine::stop_instance();
  SoundEngine::Config c;
  c.media_root = root_;
  SoundEngine& e = SoundEngine::start_instance(c);
  ASSERT_EQ(current_engine(), &e);
  // Loaded below as "Bell", without folder or extension, and that name is also what the voice
  // reports as its sound.
  fs::copy_file(kFixtures / "tone660.ogg", world.content_root() / "resources/Bell.ogg");
  Resources::init(world.content_root());
  auto clip = Resources::load<AudioClip>("Bell");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  EXPECT_FALSE(clip->is_loaded());  // only the headers until it is needed

  SceneObject& bell = SceneObject::create("Bell Tower");
  auto& source = bell.add_component<AudioSource>();
  source.clip = clip;
  source.volume = 0.5f;
  // Playing is what brings in the sample data; until here the clip could give its length from the
  // headers.
  source.play();
  EXPECT_TRUE(source.is_playing());
  EXPECT_TRUE(clip->is_loaded());
  ASSERT_EQ(e.voices().size(), 1u);
  EXPECT_EQ(e.voices()[0].sound, "Bell");
  EXPECT_FLOAT_EQ(e.voices()[0].gain, 0.5f);
  // 0.6 s, past the half-second clip.
  world.frames(12, 0.05);
  EXPECT_FALSE(source.is_playing());

  source.loop = true;
  source.play();
  // 1.5 s is about three times the clip's length, so a source still playing must have looped.
  world.frames(30, 0.05);
  EXPECT_TRUE(source.is_playing());
  source.stop();
  EXPECT_FALSE(source.is_playing());
  EXPECT_TRUE(e.voices().empty());
  clip->unload_audio_data();
  EXPECT_FALSE(clip->is_loaded());
  SoundEngine::stop_instance();
  EXPECT_EQ(current_engine(), nullptr);
}

// The 6 s sound must still play after 5 s and be gone after 6.1 s, so a stream may end neither
// early nor late. The second half checks that a localised bank looks for its media under the
// current language.
TEST_F(SoundEngineTest, LongMediaStreamAndLocalisedBanksReadTheLanguageFolder) {
  auto e = make();
  ASSERT_EQ(e->load_bank("Test.bnk").result, AudioResult::success);
  e->post_event("play_long", nullptr);
  ASSERT_EQ(e->voices().size(), 1u);
  EXPECT_TRUE(e->voices()[0].streamed);
  world.frames(50, 0.1);
  ASSERT_EQ(e->voices().size(), 1u);
  world.frames(11, 0.1);
  EXPECT_TRUE(e->voices().empty());

  write("Voices.bnk", R"({"format":"engine.bank/1","localised":true,"media":"test",
                         "sounds":{"v":{"file":"tone660.ogg"}},"events":{"play_v":[{"action":"play","target":"v"}]}})");
  e->set_current_language("English(UK)");
  // The same tone exists in media/test, so this failure also shows that a localised bank does not
  // fall back to the shared folder.
  EXPECT_EQ(e->load_bank("Voices.bnk").result, AudioResult::invalid_bank);  // no media/English(UK)/test yet
  fs::create_directories(root_ / "media/English(UK)/test");
  fs::copy_file(kFixtures / "tone660.ogg", root_ / "media/English(UK)/test/tone660.ogg");
  EXPECT_EQ(e->load_bank("Voices.bnk").result, AudioResult::success);
  // The language becomes part of a path, so a value that climbs out of the folder is ignored and
  // the previous language stays.
  e->set_current_language("../x");
  EXPECT_EQ(e->language(), "English(UK)");
}

// ---- the loopback device: what is actually rendered

double energy(const std::vector<float>& pcm, int channel) {
  double sum = 0;
  // Samples are interleaved stereo: channel 0 (left) is at 0, 2, 4 and channel 1 at 1, 3, 5.
  // Squaring keeps positive and negative swings from cancelling, and silence sums to exactly 0,
  // which the tests compare against.
  for (size_t i = static_cast<size_t>(channel); i < pcm.size(); i += 2) sum += pcm[i] * pcm[i];
  return sum;
}

// Adds reading back of the mixed output. Two clocks are involved: world.frame() advances the
// engine, while render() advances the device, so a test must drive both to hear a change.
class LoopbackTest : public SoundEngineTest {
 protected:
  std::vector<float> render(SoundEngine& e, int frames) {
    // Two floats per frame, left and right. The buffer starts at zero, so samples that are not
    // written read as silence.
    std::vector<float> pcm(static_cast<size_t>(frames) * 2);
    e.render(pcm.data(), frames);
    return pcm;
  }
};

TEST_F(LoopbackTest, ATonePlaysAndIsSilentAfterItStops) {
  auto e = make(AudioBackend::Loopback);
  // The engine may end up with another output than the one asked for, and then there is nothing to
  // measure, so the test is skipped rather than failed.
  if (e->output() != AudioBackend::Loopback) GTEST_SKIP() << "no loopback device";
  ASSERT_EQ(e->load_bank("Test.bnk").result, AudioResult::success);
  EXPECT_EQ(energy(render(*e, 4410), 0), 0.0);
  e->post_event("play_loop", nullptr);
  world.frame(0.5);  // past the fade-in
  auto pcm = render(*e, 4410);
  EXPECT_GT(energy(pcm, 0) + energy(pcm, 1), 10.0);
  e->post_event("stop_all_loops", nullptr);
  // Lets the engine act on the stop before the next block is rendered, which must then hold no
  // trace of the loop.
  world.frame(0.01);
  pcm = render(*e, 4410);
  EXPECT_EQ(energy(pcm, 0) + energy(pcm, 1), 0.0);
  EXPECT_TRUE(e->voices().empty());
}

TEST_F(LoopbackTest, PanLeftPutsTheEnergyInTheLeftChannel) {
  auto e = make(AudioBackend::Loopback);
  if (e->output() != AudioBackend::Loopback) GTEST_SKIP() << "no loopback device";
  ASSERT_EQ(e->load_bank("Test.bnk").result, AudioResult::success);
  e->post_event("play_left", nullptr);
  world.frame(0.01);
  auto pcm = render(*e, 4410);
  EXPECT_GT(energy(pcm, 0), 1.0);
  // The ratio asks for a clear lean to the left but allows a little sound on the right. The check
  // above makes sure there is sound at all, since two silent channels would say nothing about
  // panning.
  EXPECT_GT(energy(pcm, 0), 20 * energy(pcm, 1));
}

TEST_F(LoopbackTest, AStreamedSoundKeepsPlayingPastItsFirstBuffersAndEnds) {
  auto e = make(AudioBackend::Loopback);
  if (e->output() != AudioBackend::Loopback) GTEST_SKIP() << "no loopback device";
  ASSERT_EQ(e->load_bank("Test.bnk").result, AudioResult::success);
  PlayingId p = e->post_event("play_long", nullptr, post_end_of_event, [](void*, CallbackType, const CallbackInfo&) {});
  ASSERT_NE(p, 0u);
  // 3 s rendered in 100 ms steps, refilled every step: well past 4 x 250 ms.
  for (int i = 0; i < 30; ++i) {
    // The frame refills the stream and the render uses it up, so each step does both for the same
    // 100 ms.
    world.frame(0.1);
    render(*e, 4410);
  }
  // Just past 3 s of a 6 s sound: energy here means that later buffers are being heard, not only
  // those queued at the start.
  auto pcm = render(*e, 4410);
  EXPECT_GT(energy(pcm, 0) + energy(pcm, 1), 10.0);
  // About 3 s remain, or 30 steps. The limit of 40 leaves some slack and keeps the test from
  // hanging if the voice never ends.
  for (int i = 0; i < 40 && !e->voices().empty(); ++i) {
    world.frame(0.1);
    render(*e, 4410);
  }
  EXPECT_TRUE(e->voices().empty());
  EXPECT_EQ(energy(render(*e, 4410), 0), 0.0);
}

}  // namespace
