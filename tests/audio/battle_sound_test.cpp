// The battle sound driver against a recording audio engine, over a
// battlefield view of a computer-played mission whose model states the tests
// set by hand, and a whole mission heard through the loopback output.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/BattleSound.h"
#include "audio/SoundComponents.h"
#include "audio/SoundEngine.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/sim/ProjectileModel.h"
#include "battle/view/SoldierView.h"
#include "battle/view/UnitView.h"
#include "engine/audio/sound_engine.h"
#include "engine/audio_api/recording_engine.h"
#include "engine/core/project_settings.h"
#include "engine/core/random.h"
#include "tuning/UnitTypeInfo.h"
#include "tests/battle_view/battle_view_fixture.h"
#include "tests/shell/client_fixture.h"
#include "tests/support/tee_audio_engine.h"

namespace {

using namespace ZarizadirEzoder;
namespace audio = engine::audio;
using engine::Vector3;
using Call = audio::RecordingAudioEngine::Call;
using UnitState = VozazaradAderaz::UnitModel::StateType;

class BattleSoundTest : public client_test::ClientFixture {
 protected:
  // The recorder goes in before anything that makes sound, and the random state is fixed before
  // the mission and view are built so that each run draws the same numbers. The left army's units
  // are set to wait, so a test that wants marching, charging or melee from them sets that state
  // itself.
  void SetUp() override {
    ClientFixture::SetUp();
    engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
    SoundEngine::Reset();
    audio::install(&rec);
    engine::Random::init_state(7);
    sim = battle_view_test::MakeMission();
    view = battle_view_test::MakeView(*sim);
    camera = &engine::SceneObject::create("Battle Camera");
    for (UnitView* unit : Units()) unit->Model().CurrentState.State = UnitState::Wait;
  }
  // Taken down from the top of the chain: the driver refers to the camera and the view, the view
  // to the mission, and the camera belongs to the world the base fixture ends. The recorder is
  // uninstalled last so that late stop events still reach it.
  void TearDown() override {
    driver.reset();
    view.reset();
    sim.reset();
    ClientFixture::TearDown();
    SoundEngine::Reset();
    audio::install(nullptr);
  }

  BattleSound& Make() {
    // A second call would build the new driver before the old one is destroyed, so both would
    // exist for a moment and their calls would mix in the recorder.
    driver = std::make_unique<BattleSound>(*camera, *view);
    return *driver;
  }
  std::vector<UnitView*> Units(bool left = true) const {
    // Borrowed pointers; they are good until the test replaces or resets the view.
    std::vector<UnitView*> units;
    for (const auto& u : (left ? view->LeftArmy() : view->RightArmy())->Units()) units.push_back(u.get());
    return units;
  }
  // The events posted since the last clear, in order; one-shots post by id,
  // named here when they are among the names the test expects.
  std::vector<std::string> Posts(const std::vector<std::string>& known = {}) const {
    std::vector<std::string> names;
    for (const Call& c : rec.calls_of("post_event")) {
      // A post made by id has an empty name. If no known name has its id it stays in the list as
      // an empty string, so an unexpected one-shot still breaks a comparison of the whole list.
      std::string name = c.name;
      for (const std::string& k : known)
        if (name.empty() && audio::id_of(k) == c.id) name = k;
      names.push_back(name);
    }
    return names;
  }
  int Posted(std::string_view name) const {
    int n = 0;
    for (const Call& c : rec.calls_of("post_event")) n += c.id == audio::id_of(name);
    return n;
  }
  static bool Has(const std::vector<std::string>& posts, std::string_view name) {
    return std::find(posts.begin(), posts.end(), name) != posts.end();
  }
  // Children of the sound group node with that name.
  static std::vector<engine::SceneObject*> SoundObjects(std::string_view name) {
    // Objects already marked for destruction are still children until the world's next frame, so a
    // caller may find one that has ended.
    std::vector<engine::SceneObject*> found;
    engine::Transform& node = SoundEngine::SoundGroupNode();
    for (int i = 0; i < node.child_count(); ++i)
      if (engine::Transform* child = node.get_child(i); child->scene_object()->name() == name)
        found.push_back(child->scene_object());
    return found;
  }
  // Both units in melee with each other in the row.
  static void Fight(UnitView& a, UnitView& b, int32_t row) {
    // The pair is walked in both directions so that each unit names the other as its enemy and
    // both stand in the same row; the driver is meant to see one fight, not two.
    for (auto [u, e] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
      u->Model().CurrentState.State = UnitState::MeleeFight;
      u->Model().CurrentState.Enemy = e->Model().UniqueID;
      u->Model().CurrentState.Y = row;
    }
  }
  // The camera at the left army's first unit, looking along +z at it from behind.
  void LookAtLeftArmy() {
    const Vector3 centre = Units().front()->Soldiers().front()->Transform()->position();
    camera->transform().set_position(centre - Vector3(0, 0, 10));
    camera->transform().set_rotation(engine::Quaternion::identity());
  }

  audio::RecordingAudioEngine rec;
  std::unique_ptr<VozazaradAderaz::BattleSimulation> sim;
  std::unique_ptr<BattlefieldView> view;
  engine::SceneObject* camera = nullptr;
  std::unique_ptr<BattleSound> driver;
};

// The driver is built before the settings are looked up, because it is the constructor that adds
// them to a camera that has none.
TEST_F(BattleSoundTest, ACameraWithoutSettingsGetsTheDefaultsAndTheirLoopsStartAndStopInOrder) {
  BattleSound& sound = Make();
  auto* settings = camera->get_component<SonqAmbientSoundSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->ambience, SonqAmbience::Default);
  EXPECT_EQ(settings->season, SonqSeason::Summer);
  EXPECT_EQ(settings->groundType, SonqGroundType::Grass);
  EXPECT_EQ(Posts(), (std::vector<std::string>{"global_join_battle", "battle_music_start",
                                               "battle_element_wind_warm_play", "battle_ambience_summer_play"}));
  std::vector<std::string> banks;
  for (const Call& c : rec.calls_of("load_bank")) banks.push_back(c.name);
  EXPECT_EQ(banks, (std::vector<std::string>{"Global.bnk", "GlobalLocalised.bnk", "Battle.bnk", "BattleLocalised.bnk"}));
  // Besides a fixed 19, there are two group sounds for each unit of both armies.
  EXPECT_EQ(sound.GroupSounds().size(), 19u + 2 * (Units(true).size() + Units(false).size()));

  rec.clear_calls();
  sound.Release();
  // Everything stops in the reverse of the order it started in: the ambience, the wind, the music,
  // then leaving the battle.
  EXPECT_EQ(Posts(), (std::vector<std::string>{"battle_ambience_summer_stop", "battle_element_wind_warm_stop",
                                               "battle_music_stop", "global_leave_battle"}));
  // Two of the four banks loaded at the start are given back here; the other two stay loaded after
  // the battle.
  EXPECT_EQ(rec.calls_of("unload_bank").size(), 2u);
}

TEST_F(BattleSoundTest, TheWeatherAndTheAmbienceFollowTheCamerasSettings) {
  struct Case {
    SonqAmbience ambience;
    SonqSeason season;
    SonqWindType wind;
    bool rain, thunder;
    std::vector<std::string> start, stop;
  };
  // Each stop list is its start list backwards. Rain and thunder appear when their flags are set,
  // between the wind and the ambience.
  const std::vector<Case> cases = {
      {SonqAmbience::Beach, SonqSeason::Winter, SonqWindType::Cold, true, true,
       {"battle_element_wind_cold_play", "battle_element_rain_play", "battle_element_distant_thunder_play",
        "battle_ambience_beach_winter_play"},
       {"battle_ambience_beach_winter_stop", "battle_element_distant_thunder_stop", "battle_element_rain_stop",
        "battle_element_wind_cold_stop"}},
      // An ambience of no known kind: the weather alone.
      {static_cast<SonqAmbience>(5), SonqSeason::Spring, SonqWindType::Warm, true, false,
       {"battle_element_wind_warm_play", "battle_element_rain_play"},
       {"battle_element_rain_stop", "battle_element_wind_warm_stop"}},
      // A season out of range counts as summer.
      {SonqAmbience::Default, static_cast<SonqSeason>(9), SonqWindType::Warm, false, false,
       {"battle_element_wind_warm_play", "battle_ambience_summer_play"},
       {"battle_ambience_summer_stop", "battle_element_wind_warm_stop"}},
  };
  for (const Case& c : cases) {
    engine::SceneObject& cam = engine::SceneObject::create("Camera");
    // The settings are on the camera before the driver is made, so it takes these and not the
    // defaults.
    auto& s = cam.add_component<SonqAmbientSoundSettings>();
    s.ambience = c.ambience;
    s.season = c.season;
    s.windType = c.wind;
    s.playRain = c.rain;
    s.playThunder = c.thunder;
    rec.clear_calls();
    BattleSound sound(cam, *view);
    std::vector<std::string> posts = Posts();
    posts.erase(posts.begin(), posts.begin() + 2);  // joining and the music
    EXPECT_EQ(posts, c.start);
    rec.clear_calls();
    sound.Release();
    posts = Posts();
    posts.resize(posts.size() - 2);  // the music's end and leaving
    EXPECT_EQ(posts, c.stop);
  }
}

TEST_F(BattleSoundTest, PauseIsSentOnChangeAndReleaseAlwaysResumes) {
  BattleSound& sound = Make();
  rec.clear_calls();
  sound.SetPauseState(true);
  // The repeated call changes nothing and must not reach the engine, hence the single state below.
  sound.SetPauseState(true);
  auto states = rec.calls_of("set_state");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0].name, "paused");
  EXPECT_EQ(states[0].value, "true");
  sound.Release();
  states = rec.calls_of("set_state");
  // The calls were not cleared since the pause, so the second entry is the one Release sent.
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[1].value, "false");

  // Never paused: Release still resumes.
  BattleSound other(*camera, *view);
  rec.clear_calls();
  other.Release();
  EXPECT_EQ(rec.state("paused"), "false");
  // Release sends the resume without looking at its own pause state, so a battle cannot leave the
  // "paused" state set for whatever is heard next.
  EXPECT_EQ(rec.calls_of("set_state").size(), 1u);
}

TEST_F(BattleSoundTest, OnlyTheFirstOutcomeCountsAndAWinTurnsTheTauntsIntoTheWinnersLine) {
  // The line is spoken by an animated soldier, and those are picked from the ones ahead of the
  // camera; looking elsewhere, the driver would have nobody to give it to.
  LookAtLeftArmy();
  BattleSound& sound = Make();
  rec.clear_calls();
  sound.BattleEnded(true);
  // The contrary outcome is dropped: no second music transition is posted, and the win keeps
  // deciding which line the soldiers speak.
  sound.BattleEnded(false);
  EXPECT_EQ(Posts(), (std::vector<std::string>{"battle_music_transition_win"}));

  // The first frame chooses the soldiers, the second runs the timers.
  sound.FramestepUpdate(0.04f);
  ASSERT_FALSE(sound.AnimationSoldiers().empty());
  // Shorter than the 0.04 s step, so the timer runs out within the next update.
  sound.SetVOTauntingTimer(0.01f);
  rec.clear_calls();
  sound.FramestepUpdate(0.04f);
  const auto posts = rec.calls_of("post_event");
  auto won = std::find_if(posts.begin(), posts.end(), [](const Call& c) { return c.name == "battle_vo_won"; });
  ASSERT_NE(won, posts.end());
  // On one of the animated soldiers of the waiting army.
  bool onSoldier = false;
  // The recorder keeps the object's name, so the soldier is recognised by that name.
  for (const auto& soldier : sound.AnimationSoldiers())
    onSoldier |= soldier.First->Transform()->scene_object()->name() == won->object;
  EXPECT_TRUE(onSoldier) << won->object;
  EXPECT_EQ(Posted("battle_vo_taunting"), 0);
  // Once the line is spoken the timer starts again, with at least two seconds until the next one.
  EXPECT_GE(sound.VOTauntingTimer(), 2.0f);
}

TEST_F(BattleSoundTest, TwoUnitsFightingInARowMakeOneMeleeVocalsSoundAtTheirMidpoint) {
  BattleSound& sound = Make();
  UnitView& left = *Units(true)[0];
  UnitView& right = *Units(false)[0];
  left.CentrePosition = {-4, 0, 10};
  right.CentrePosition = {6, 0, 20};
  Fight(left, right, 0);
  rec.clear_calls();
  sound.FramestepUpdate(0.04f);

  const auto vocals = SoundObjects("Group Sound Melee Vocals");
  ASSERT_EQ(vocals.size(), 1u);
  // Halfway between (-4, 0, 10) and (6, 0, 20) is (1, 0, 15). The centres are in the battlefield's
  // own space, so the point has to be taken to world space before it is compared with the sound's
  // position.
  const Vector3 expected = view->GlobalPosition(Vector3(1, 0, 15));
  EXPECT_NEAR(engine::distance(vocals[0]->transform().position(), expected), 0, 1e-4f);
  // The group's size counts the living of both sides, since one sound stands for the whole fight.
  const float soldiers = static_cast<float>(left.Model().AliveSoldiers.size() + right.Model().AliveSoldiers.size());
  EXPECT_EQ(rec.parameter(audio::id_of("battle_group_size"), vocals[0]), soldiers);
  EXPECT_EQ(Posted("battle_group_vocals_melee_start"), 1);

  // The fight goes on: the loop follows without a restart; the last soldier
  // of one side gone, the group stops in the same frame.
  sound.FramestepUpdate(0.04f);
  EXPECT_EQ(Posted("battle_group_vocals_melee_start"), 1);
  // A copy, put back at the end so that the unit has its soldiers again before the fixture is
  // taken down.
  auto keep = right.Model().AliveSoldiers;
  right.Model().AliveSoldiers.clear();
  sound.FramestepUpdate(0.04f);
  EXPECT_EQ(Posted("battle_group_vocals_melee_stop"), 1);
  // No world frame has run since the stop, so the object may still be in the tree, marked for
  // destruction.
  EXPECT_TRUE(SoundObjects("Group Sound Melee Vocals").empty() ||
              SoundObjects("Group Sound Melee Vocals")[0]->is_pending_destroy());
  right.Model().AliveSoldiers = keep;
}

TEST_F(BattleSoundTest, AChargeThatTurnsIntoMeleeCrashesOnceAndOtherWaysInDoNot) {
  BattleSound& sound = Make();
  UnitView& charger = *Units(true)[0];
  UnitView& other = *Units(true)[1];
  // A crash is a change from one frame to the next, so this first update exists to let the driver
  // see both units before the melee. One charges and the other marches into it.
  charger.Model().CurrentState.State = UnitState::Charge;
  other.Model().CurrentState.State = UnitState::March;
  sound.FramestepUpdate(0.04f);
  charger.Model().CurrentState.State = UnitState::MeleeFight;
  other.Model().CurrentState.State = UnitState::MeleeFight;
  sound.FramestepUpdate(0.04f);
  // The third update sees melee following melee, which is no longer a change and must not add a
  // second crash.
  sound.FramestepUpdate(0.04f);
  const auto crashes = SoundObjects("Unit Sound Collision");
  ASSERT_EQ(crashes.size(), 1u);
  // The crash is sized by the charging unit alone; the unit that marched in has no part in it.
  EXPECT_EQ(rec.parameter(audio::id_of("battle_group_size"), crashes[0]),
            static_cast<float>(charger.Model().AliveSoldiers.size()));
  // One-shot objects post their event in the world's frame, not in the driver's update, so the
  // count is taken after it.
  world().frame();
  EXPECT_EQ(Posted("battle_group_collision"), 1);
}

// Volleys the test puts into the view's table frame by frame.
class VolleySoundTest : public BattleSoundTest {
 protected:
  VozazaradAderaz::ProjectileModel& Projectile(ProjectileType type, int32_t volley, int32_t start, int32_t end) {
    VozazaradAderaz::ProjectileModel::TimeLineInfo info;
    // Ids run from 1 in the order of creation, so each projectile of a test has its own.
    info.State.ID = static_cast<int32_t>(projectiles.size()) + 1;
    info.State.Type = type;
    info.State.VolleyID = volley;
    info.State.StartTimestep = start;
    info.State.EndTimestep = end;
    // Held by pointer, so the reference returned stays valid while later calls make the vector
    // grow.
    projectiles.push_back(std::make_unique<VozazaradAderaz::ProjectileModel>(sim->Battlefield(), info));
    return *projectiles.back();
  }
  // One frame in which the first `visible` projectiles are seen.
  void Frame(BattleSound& sound, size_t visible) {
    // The view's step comes first because the volleys are entered afresh for each frame; a
    // projectile left out of the loop below counts as no longer seen. The driver then reads the
    // result, so its update has to come last.
    view->FramestepUpdate(false, 0);
    for (size_t i = 0; i < visible && i < projectiles.size(); ++i)
      view->UpdateVolleys(*projectiles[i], Vector3(static_cast<float>(i), 2, 30));
    sound.FramestepUpdate(0.04f);
  }
  std::vector<std::unique_ptr<VozazaradAderaz::ProjectileModel>> projectiles;
};

TEST_F(VolleySoundTest, AFallingCountImpactsOnceSizedByTheCountBeforeAndTheEndOnlyStopsTheFlight) {
  BattleSound& sound = Make();
  for (int i = 0; i < 10; ++i) Projectile(ProjectileType::Arrow, 3, 0, 1000);
  rec.clear_calls();
  std::vector<float> flightSizes;
  const audio::AudioId size = audio::id_of("battle_group_size");
  // The flight's size follows the visible count each frame. The first fall, from 10 to 7, makes
  // the impact with the size before it, 10; the second, from 7 to 3, makes no further one.
  for (size_t visible : {10u, 7u, 3u}) {
    Frame(sound, visible);
    ASSERT_EQ(sound.Volleys().size(), 1u);
    flightSizes.push_back(*rec.parameter(size, sound.Volleys().begin()->second->Object()));
  }
  EXPECT_EQ(flightSizes, (std::vector<float>{10, 7, 3}));
  auto impacts = SoundObjects("Projectile Volley Impact Sound Arrow");
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_EQ(rec.parameter(size, impacts[0]), 10.0f);
  EXPECT_EQ(Posted("battle_projectile_group_arrow_inflight_play"), 1);

  rec.clear_calls();
  // With nothing visible the volley is over. The flight loop is stopped, and no new impact is made
  // because the fall has already had its own.
  Frame(sound, 0);
  EXPECT_TRUE(sound.Volleys().empty());
  EXPECT_EQ(Posts(), (std::vector<std::string>{"battle_projectile_group_arrow_inflight_stop"}));
  EXPECT_EQ(Posted("battle_projectile_group_arrow_impact_flesh"), 0) << "the impact came with the fall";
  EXPECT_EQ(SoundObjects("Projectile Volley Impact Sound Arrow").size(), 1u);
  // The impact object has been waiting since the count fell; the world's frame is what lets it
  // post.
  world().frame();
  EXPECT_EQ(Posted("battle_projectile_group_arrow_impact_flesh"), 1);
}

// The call comes two seconds into a three-second flight, at the fraction 2/3. A rock that is in
// sight for two seconds gets no call at all.
TEST_F(VolleySoundTest, ARockSeenForThreeSecondsIsCalledAtTwoThirdsAndOneSeenForTwoNever) {
  const float d = view->Settings().GetProjectileStartDelay(ProjectileType::TrebuchetRock);
  const int32_t s = sim->GlobalSettings.TimestepsPerSecond();
  const int32_t now = sim->TimestepIndex();
  // The delay between a rock's start and its being seen is given in seconds; the model counts in
  // steps, so it is rounded to whole steps here.
  const int32_t delaySteps = static_cast<int32_t>(std::lround(d * static_cast<float>(s)));
  for (int32_t seconds : {3, 2}) {
    projectiles.clear();
    // Each pass has its own driver and its own volley id, 43 and then 42, so no volley carries
    // over from the first pass to the second.
    BattleSound sound(*camera, *view);
    // Visible from step `shown`; `ahead` steps of the flight already seen.
    auto& rock = Projectile(ProjectileType::TrebuchetRock, 40 + seconds, 0, 0);
    auto place = [&](int32_t ahead) {
      // The start is set back by the delay as well, so that the rock came into sight `ahead` steps
      // ago. With three seconds and `ahead` of 1 the end lies 3 * s - 1 steps from now. The
      // comparison in the end's formula counts as 0 or 1 and takes one more step off a two-second
      // flight whose delay was rounded down.
      rock.CurrentState.StartTimestep = now - delaySteps - ahead;
      rock.CurrentState.EndTimestep = now - ahead + seconds * s -
                                      (seconds == 2 && d * static_cast<float>(s) > static_cast<float>(delaySteps));
    };
    place(1);
    rec.clear_calls();
    Frame(sound, 1);
    EXPECT_EQ(Posted("battle_animation_fire_trebuchet"), 0) << "the firing sound plays from its one-shot";
    // No world frame runs between the passes, so the first pass's firing object is still there in
    // the second and the count goes up to 2.
    EXPECT_EQ(SoundObjects("Artillery Fire Sound TrebuchetRock").size(), seconds == 3 ? 1u : 2u);
    const auto& volley = *sound.Volleys().begin()->second;
    if (seconds == 2) {
      EXPECT_FALSE(volley.PlayIncomingSound());
    } else {
      EXPECT_NEAR(volley.IncomingSoundTime(), 2.0f / 3.0f, 0.01f);
    }
    // Two steps short of the two-second point the call must not have come; two steps past it, it
    // must.
    place(2 * s - 2);
    Frame(sound, 1);
    EXPECT_EQ(Posted("battle_projectile_trebuchet_rock_incoming"), 0);
    place(2 * s + 2);
    Frame(sound, 1);
    // A second frame past the point shows that the call is played once per volley.
    Frame(sound, 1);
    EXPECT_EQ(Posted("battle_projectile_trebuchet_rock_incoming"), seconds == 3 ? 1 : 0) << seconds << " s";
    Frame(sound, 0);
    sound.Release();
  }
}

// The view draws the battle's projectiles, so a played mission's volleys
// are heard in flight and where they land.
TEST_F(BattleSoundTest, APlayedMissionsVolleysAreHeardInFlightAndOnImpact) {
  // The view refers to the old mission, so it is dropped before that mission is replaced. The
  // driver is made after both, since it holds on to the view it is given.
  view.reset();
  battle_view_test::MissionOptions small;
  small.soldiersX = 4;
  small.soldiersY = 2;
  sim = battle_view_test::MakeMission(small);
  view = battle_view_test::MakeView(*sim);
  camera->transform().set_position({0, 30, -40});
  BattleSound& sound = Make();
  const std::vector<std::string_view> flights = {"battle_projectile_group_arrow_inflight_play",
                                                 "battle_projectile_group_crossbow_inflight_play",
                                                 "battle_projectile_group_javelin_inflight_play"};
  const std::vector<std::string_view> impacts = {
      "battle_projectile_group_arrow_impact_flesh", "battle_projectile_group_arrow_impact_metal",
      "battle_projectile_group_crossbow_impact_flesh", "battle_projectile_group_crossbow_impact_metal",
      "battle_projectile_group_javelin_impact_flesh", "battle_projectile_group_javelin_impact_metal"};
  // Counts over all posts since the recorder was last cleared, so the totals grow as the mission
  // goes on.
  auto count = [&](const std::vector<std::string_view>& names) {
    int n = 0;
    for (std::string_view name : names) n += Posted(name);
    return n;
  };
  // Two flights and two impacts are enough. The limit of 4000 frames, or the battle's end, stops a
  // mission that does not supply them, and the checks after the loop then fail.
  for (int frame = 0; frame < 4000 && !battle_view_test::Over(*sim) && (count(flights) < 2 || count(impacts) < 2);
       ++frame) {
    battle_view_test::Frame(world(), *sim, *view, 4);
    sound.FramestepUpdate(0.04f);
  }
  EXPECT_GE(count(flights), 2) << "volleys are heard in flight";
  EXPECT_GE(count(impacts), 2) << "and where they land";
  sound.Release();
}

TEST_F(BattleSoundTest, SelectingAnOwnUnitAnswersWithItsShoutAndOneOfFiveActors) {
  BattleSound& sound = Make();
  UnitView& own = *Units(true)[0];
  // The id picks the voice: 7 divided among five actors leaves 2, hence "Battle_Actor_2" below.
  own.Model().UniqueID = 7;
  rec.clear_calls();
  sound.OnSelectUnit(&own);
  // The interface sound is posted at once; the shout and the voice are one-shots that wait for the
  // world's frame.
  EXPECT_EQ(Posts(), (std::vector<std::string>{"battle_ui_select"}));
  world().frame();
  const std::string type(engine::EnumNames<UnitType>::name(own.Type()));
  const std::vector<std::string> expected = {"battle_ui_select", "battle_group_vocal_response",
                                             "battle_vo_selection_" + type};
  // The expected list also serves as the table of names, because the one-shots are recorded by id
  // alone.
  EXPECT_EQ(Posts(expected), expected);
  const auto switches = rec.calls_of("set_switch");
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0].name, "Battle_Actor");
  EXPECT_EQ(switches[0].value, "Battle_Actor_2");
  EXPECT_EQ(switches[0].object, "Selection VO");

  // An enemy unit or nothing: the interface sound alone.
  rec.clear_calls();
  sound.OnSelectUnit(Units(false)[0]);
  sound.OnSelectUnit(nullptr);
  // The frame is run here as well, so that a shout wrongly made for the enemy unit would show up
  // in the list.
  world().frame();
  EXPECT_EQ(Posts(), (std::vector<std::string>{"battle_ui_select", "battle_ui_deselect"}));
}

TEST_F(BattleSoundTest, OrdersPlayTheirInterfaceSoundAndTheirCallAtTheUnit) {
  BattleSound& sound = Make();
  UnitView& unit = *Units(true)[0];
  rec.clear_calls();
  // Each order posts its interface sound immediately, in the order of the calls. The ranged attack
  // and the taunt also make a one-shot at the unit, and those two follow in the world's frame,
  // which is why they stand at the end of the list.
  sound.OnApplyPower(PowerType::ShieldWall);
  sound.OnApplyFireArtillery(UnitType::Trebuchet);
  sound.OnApplyRangedAttackOrder(unit);
  sound.OnApplyTauntOrder(unit);
  world().frame();
  const std::vector<std::string> expected = {"battle_ui_power_shieldwall", "battle_ui_fire_artillery_trebuchet",
                                             "battle_ui_attack", "battle_ui_taunt", "battle_musician_human_fire",
                                             UnitTypeInfo::IsVikings(unit.Type()) ? "battle_group_vocal_taunt_barb"
                                                                                  : "battle_group_vocal_taunt"};
  EXPECT_EQ(Posts(expected), expected);
  const auto taunt = rec.calls_of("set_parameter");
  ASSERT_FALSE(taunt.empty());
  EXPECT_EQ(taunt.back().object, "Group Taunt");
}

TEST_F(BattleSoundTest, OnlyTheNearestSoldiersAheadOfTheCameraCarryAnimationSounds) {
  LookAtLeftArmy();
  BattleSound& sound = Make();
  // A reference to the settings in use, so a new limit takes effect at the next update without
  // making a new driver.
  ClientSoundSettings& settings = *SoundEngine::Settings();
  settings.NumberOfAnimationSoldiers = 3;
  sound.FramestepUpdate(0.04f);
  ASSERT_EQ(sound.AnimationSoldiers().size(), 3u);
  const Vector3 cam = camera->transform().position();
  for (const auto& soldier : sound.AnimationSoldiers()) {
    EXPECT_NE(soldier.First->Transform()->scene_object()->get_component<AnimationSound>(), nullptr);
    // The camera looks straight along +z, so the difference in z is the distance ahead of it; the
    // chosen soldiers are at least 0.7 in front.
    EXPECT_GE(soldier.First->Transform()->position().z - cam.z, 0.7f);
  }
  // Kept from frame to frame while chosen; a limit of 0 takes every one away.
  AnimationSound* first = sound.AnimationSoldiers().front().Second.get();
  sound.FramestepUpdate(0.04f);
  EXPECT_EQ(sound.AnimationSoldiers().front().Second.get(), first);
  settings.NumberOfAnimationSoldiers = 0;
  rec.clear_calls();
  sound.FramestepUpdate(0.04f);
  EXPECT_TRUE(sound.AnimationSoldiers().empty());
  // One stop for each of the three soldiers that lost their component, so no sound of theirs runs
  // on.
  EXPECT_EQ(Posted("battle_animation_stop_sounds"), 3);

  // Turned round, the camera hears nobody.
  settings.NumberOfAnimationSoldiers = 20;
  camera->transform().set_rotation(engine::Quaternion::euler(0, 180, 0));
  sound.FramestepUpdate(0.04f);
  EXPECT_TRUE(sound.AnimationSoldiers().empty());
}

// A whole mission played by the computer, heard through the loopback output.
class BattleLoopbackTest : public BattleSoundTest {
 protected:
  // The base fixture installs its recorder; it is taken out again before the real engine starts.
  // The tee then hands the calls on to that engine and keeps a list of them, so a test can both
  // hear the battle and check the order of its events. The fixed seed keeps the engine's random
  // choices the same from run to run.
  void SetUp() override {
    BattleSoundTest::SetUp();
    audio::install(nullptr);
    audio::SoundEngine::stop_instance();
    audio::SoundEngine::Config config;
    config.output = engine::AudioBackend::Loopback;
    config.media_root = std::filesystem::path(HEXMARCH_SOURCE_DIR) / "content/sound";
    config.seed = 5;
    real = &audio::SoundEngine::start_instance(config);
    tee = std::make_unique<test_support::TeeAudioEngine>(*real);
    audio::install(tee.get());
  }
  // The base goes first: it destroys the driver while the tee is still installed and then
  // uninstalls it. The tee refers to the engine, so it is freed before the engine is stopped.
  void TearDown() override {
    BattleSoundTest::TearDown();
    tee.reset();
    audio::SoundEngine::stop_instance();
  }
  // The index of the first post of any of the events; -1 for none.
  // A unit's volley released.
  static inline const std::vector<std::string_view> kVolleyFire = {
      "battle_projectile_group_arrow_fire", "battle_projectile_group_arrow_flaming_fire",
      "battle_projectile_group_crossbow_fire", "battle_projectile_group_javelin_fire"};
  int First(const std::vector<std::string_view>& events) const {
    const auto calls = tee->calls_of("post_event");
    // The posts are the outer loop, so the result is the earliest post of any listed event,
    // whatever the order of the list.
    for (size_t i = 0; i < calls.size(); ++i)
      for (std::string_view e : events)
        if (calls[i].id == audio::id_of(e)) return static_cast<int>(i);
    return -1;
  }
  audio::SoundEngine* real = nullptr;
  std::unique_ptr<test_support::TeeAudioEngine> tee;
};

TEST_F(BattleLoopbackTest, AMissionIsHeardWithItsMusicMarchMeleeAndVolleysInTheOrderTheyCame) {
  if (real->output() != engine::AudioBackend::Loopback) GTEST_SKIP() << "no loopback device";
  // A small mission of its own, with a view whose clips reach the driver.
  view.reset();
  battle_view_test::MissionOptions small;
  small.soldiersX = 4;
  small.soldiersY = 2;
  sim = battle_view_test::MakeMission(small);
  view = battle_view_test::MakeView(*sim);
  camera->transform().set_position({0, 30, -40});
  BattleSound& sound = Make();
  EXPECT_TRUE(real->is_bank_loaded("Battle.bnk"));
  EXPECT_TRUE(real->is_bank_loaded("BattleLocalised.bnk"));

  double energy = 0;
  // Room for 882 sample frames of two channels.
  std::vector<float> pcm(2 * 882);
  for (int frame = 0; frame < 20000 && !battle_view_test::Over(*sim); ++frame) {
    battle_view_test::Frame(world(), *sim, *view, 4);
    sound.FramestepUpdate(0.04f);
    // Every 25th update, one second of battle at 0.04 s each, a short piece is rendered and its
    // squared samples are added up. Silence adds nothing, so the sum shows that sound really came
    // out and was not merely asked for.
    if (frame % 25 == 0) {
      real->render(pcm.data(), 882);
      for (float v : pcm) energy += static_cast<double>(v) * v;
    }
    // The mission is left as soon as both a melee and a volley have been posted; the order of the
    // first posts is all that is checked after it.
    if (First({"battle_group_melee_swords_start", "battle_group_melee_spears_start"}) >= 0 &&
        First(kVolleyFire) >= 0)
      break;
  }
  EXPECT_GT(energy, 1.0) << "the battle is heard";
  // These are positions in the list of posts, so comparing them compares times. An event that was
  // not posted gives -1 and fails its check, as the march must lie beyond the music and the others
  // beyond the march.
  const int music = First({"battle_music_start"});
  const int march = First({"battle_group_movement_human_walk_start", "battle_group_movement_horse_walk_start"});
  const int melee = First({"battle_group_melee_swords_start", "battle_group_melee_spears_start"});
  const int volley = First(kVolleyFire);
  EXPECT_GE(music, 0);
  EXPECT_GT(march, music) << "the armies march once the music plays";
  EXPECT_GT(melee, march);
  EXPECT_GT(volley, march);
  EXPECT_FALSE(BattleSound::AnimationData().empty()) << "the clips' tags were read as the view loaded them";
  sound.BattleEnded(true);
  EXPECT_GT(First({"battle_music_transition_win"}), std::max(melee, volley));
  sound.Release();
  EXPECT_FALSE(real->is_bank_loaded("Battle.bnk"));
}

}  // namespace
