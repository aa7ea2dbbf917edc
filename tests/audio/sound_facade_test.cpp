/*
 * Drives the sound facade through its static entry points and components, and checks the result by
 * reading what a recording audio engine was asked to do. A test typically triggers a sound,
 * advances the world by a frame or ends an event on the recorder, then compares recorded calls,
 * playing events or scene objects. Posting and clean-up partly happen in later frames or
 * callbacks, so the order of trigger, frame and check matters. The facade's state and the
 * installed engine are reached statically and shared between tests, so the fixture resets both
 * around each one.
 */
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/ClientSoundSettings.h"
#include "audio/SoundComponents.h"
#include "audio/SoundEngine.h"
#include "audio/SoundFacade.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_engine.h"
#include "engine/audio/media.h"
#include "engine/audio_api/components.h"
#include "engine/audio_api/recording_engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/controls.h"
#include "realm/rules/GrazerCapability.h"
#include "shell/Client.h"
#include "tests/shell/client_fixture.h"

namespace {

using namespace ZarizadirEzoder;
namespace audio = engine::audio;

// The client shell with the repository's content, the sound facade
// installed as the shell's sound service and a recording audio engine.
class SoundFacadeTest : public client_test::ClientFixture {
 protected:
  // The recorder is installed before any test body runs, so the calls made while the facade first
  // comes up are recorded as well; the test of the bank order depends on that.
  void SetUp() override {
    ClientFixture::SetUp();
    SoundEngine::Reset();
    audio::install(&rec);
    ClientServices::Get().Sound.Use(facade);
  }
  // The base fixture is torn down while the recorder is still installed, so calls made during that
  // teardown still reach a living engine. The pointer must then be cleared, because rec is a
  // member and dies with the fixture.
  void TearDown() override {
    ClientFixture::TearDown();
    SoundEngine::Reset();
    audio::install(nullptr);
  }

  // Posts of the event, whether posted by name or by id.
  int posts(std::string_view event) const {
    int n = 0;
    for (const auto& c : rec.calls())
      if (c.call == "post_event" && c.id == audio::id_of(event)) ++n;
    return n;
  }
  // Gives a snapshot of the direct children only. The pointers are not owned, so take a new
  // snapshot after a frame that may have created or destroyed objects.
  static std::vector<engine::SceneObject*> children(engine::Transform& t) {
    std::vector<engine::SceneObject*> out;
    for (int i = 0; i < t.child_count(); ++i) out.push_back(t.get_child(i)->scene_object());
    return out;
  }

  audio::RecordingAudioEngine rec;
  SoundFacade facade;
};

TEST_F(SoundFacadeTest, TheClientInitialisesTheFacadeSetsTheLanguageAndLoadsTheGlobalBanksOnce) {
  // Setting a volume first brings up the facade, the client with it.
  SoundEngine::SetListenerMusicPercent(0);
  ASSERT_TRUE(Client::HasInstance());
  ASSERT_NE(SoundEngine::Settings(), nullptr);
  EXPECT_EQ(rec.parameter(audio::id_of("global_music_volume")), 0.0f);
  // The settings live under the client's persistent holder, the engine object across loads.
  EXPECT_EQ(SoundEngine::Settings()->scene_object()->transform().parent(), Client::Instance().SetupsGroup());
  engine::SceneObject* engineObject = engine::find("SoundEngineInstance(Clone)");
  ASSERT_NE(engineObject, nullptr);
  EXPECT_TRUE(engineObject->scene()->is_persistent());
  ASSERT_NE(engine::audio::SoundEngine::instance(), nullptr);  // started by its settings
  EXPECT_EQ(&audio::current(), &rec);  // the engine the test installed stays current

  // The language manager set "English(UK)" before loading the global banks.
  std::vector<std::string> order;
  // Keeps just these two kinds of call, so other start-up calls cannot disturb the comparison
  // while the order between language and banks stays visible.
  for (const auto& c : rec.calls())
    if (c.call == "load_bank" || c.call == "set_current_language") order.push_back(c.call + " " + c.name);
  EXPECT_EQ(order, (std::vector<std::string>{"set_current_language English(UK)", "load_bank Global.bnk",
                                             "load_bank GlobalLocalised.bnk"}));
  // The counts cover the whole recording, including the load during start-up, so 1 means that this
  // explicit request loaded nothing again.
  SoundEngine::LoadGlobalBanks();
  EXPECT_EQ(rec.count("load_bank", "Global.bnk"), 1);
  EXPECT_EQ(rec.count("load_bank", "GlobalLocalised.bnk"), 1);

  // The stored options set both volumes.
  EXPECT_EQ(rec.parameter(audio::id_of("global_sfx_volume")), 100.0f);
  // The percentage reaches the engine parameter unscaled: 35 arrives as 35.0, not 0.35.
  SoundEngine::SetListenerSoundPercent(35);
  EXPECT_EQ(rec.parameter(audio::id_of("global_sfx_volume")), 35.0f);
}

TEST_F(SoundFacadeTest, TheListenerStandsAheadOfTheCameraByTheOffsetOfItsKind) {
  SoundEngine::Initialise();
  engine::SceneObject& camera = engine::SceneObject::create("Camera");
  camera.transform().set_position({10, 50, -20});
  // With both a pitch and a turn, the camera's forward is not a plain world axis, so an offset
  // applied along a fixed axis would miss the expected point.
  camera.transform().set_rotation(engine::Quaternion::euler(30, 90, 0));
  const engine::Vector3 forward = camera.transform().forward();
  struct Case {
    SoundEngine::CameraType type;
    float offset;
  };
  for (const Case& c : {Case{SoundEngine::CameraType::Realm, 200}, Case{SoundEngine::CameraType::Battle, 10},
                        Case{SoundEngine::CameraType::None, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    SoundEngine::SetListener(camera, c.type);
    auto kids = children(camera.transform());
    ASSERT_EQ(kids.size(), 1u);  // the last listener replaced the one before
    EXPECT_EQ(kids[0]->name(), "Sound Listener");
    ASSERT_NE(kids[0]->get_component<audio::Listener>(), nullptr);
    // For Realm this is 200 units along forward from the camera, for Battle 10, and for None the
    // camera's own position.
    const engine::Vector3 expected = camera.transform().position() + forward * c.offset;
    EXPECT_LT(engine::distance(SoundEngine::SoundListenerPosition(), expected), 1e-3f);
  }
  // It follows the camera.
  camera.transform().set_position({0, 0, 0});
  // The last case in the loop was None with offset 0, so the listener must sit exactly on the
  // moved camera, whatever its rotation.
  EXPECT_LT(engine::distance(SoundEngine::SoundListenerPosition(), {0, 0, 0}), 1e-3f);
}

TEST_F(SoundFacadeTest, AOneShotLeavesOneObjectUnderSoundsUntilItsEventEnds) {
  SoundEngine::TriggerOneShotSound("e", {3, 4, 5});
  engine::Transform& sounds = SoundEngine::SoundGroupNode();
  EXPECT_EQ(sounds.scene_object()->name(), "Sounds");
  EXPECT_TRUE(sounds.scene_object()->scene()->is_persistent());
  auto kids = children(sounds);
  ASSERT_EQ(kids.size(), 1u);
  EXPECT_EQ(kids[0]->name(), "One Shot Sound(e)");
  EXPECT_EQ(kids[0]->transform().position(), engine::Vector3(3, 4, 5));

  world().frame();  // posted in its first frame, once
  world().frame();
  EXPECT_EQ(posts("e"), 1);
  ASSERT_EQ(rec.playing().size(), 1u);
  EXPECT_EQ(rec.playing()[0].object.get(), kids[0]);
  EXPECT_EQ(children(sounds).size(), 1u);

  // Ending the event queues its callback; the following frame delivers it and lets the object's
  // removal take effect, so the children are read only after that frame.
  rec.end_events("e");
  world().frame();
  EXPECT_TRUE(children(sounds).empty());

  // An id of 0 posts nothing and stays; an object destroyed first cancels its callback.
  SoundEngine::TriggerOneShotSound(audio::AudioId{0}, {});
  SoundEngine::TriggerOneShotSound("f", {});
  world().frame();
  kids = children(sounds);
  ASSERT_EQ(kids.size(), 2u);
  EXPECT_EQ(kids[0]->name(), "One Shot Sound");
  // This is the object of "f", taken from the snapshot after its event was posted. When the event
  // ends, the callback's owner is already gone, so nothing may be left queued for it.
  engine::destroy(kids[1]);
  world().frame();
  rec.clear_calls();
  rec.end_events("f");
  world().frame();
  // The child that remains is the one with id 0: no event was started for it, so no end can remove
  // it.
  EXPECT_EQ(children(sounds).size(), 1u);
  EXPECT_EQ(rec.queued_callbacks(), 0u);
}

TEST_F(SoundFacadeTest, MenuMusicStartsOnceLoadsItsBankOnceAndReleasesItWhenItEnds) {
  SoundEngine::StopMainMenuMusic();  // nothing running: nothing posted
  EXPECT_EQ(posts("global_music_menu_stop"), 0);
  SoundEngine::PlayMainMenuMusic();
  // The second call must be a no-op while the music runs, which is why both the bank load and the
  // start event are counted once.
  SoundEngine::PlayMainMenuMusic();
  EXPECT_EQ(rec.count("load_bank_by_name", "MenuMusic.bnk"), 1);
  EXPECT_EQ(posts("global_music_menu_start"), 1);
  EXPECT_EQ(rec.playing()[0].object.get(), SoundEngine::SoundGroupNode().scene_object());

  // Stopping only posts the stop event. The bank is released by the end callback of the start
  // event, since it is still needed until the music has really ended.
  SoundEngine::StopMainMenuMusic();
  EXPECT_EQ(posts("global_music_menu_stop"), 1);
  rec.end_events("global_music_menu_start");
  // Callbacks are pumped directly here, so the release does not depend on a world frame.
  rec.process_pending_callbacks();
  EXPECT_EQ(rec.count("release_bank_by_name", "MenuMusic.bnk"), 1);
  EXPECT_EQ(rec.bank_users("MenuMusic.bnk"), 0);

  // Playing again after the end must load the bank and post the start event a second time, which
  // shows that the callback also cleared the running state.
  SoundEngine::PlayMainMenuMusic();
  EXPECT_EQ(rec.count("load_bank_by_name", "MenuMusic.bnk"), 2);
  EXPECT_EQ(posts("global_music_menu_start"), 2);
}

TEST_F(SoundFacadeTest, NarrationAndInterfaceSoundsPlayOnTheSoundsNode) {
  SoundEngine::TriggerAdvice("Dravik_Into2");
  SoundEngine::StopAdvice();
  SoundEngine::TriggerUISound("global_ui_button_click");
  ASSERT_EQ(rec.calls_of("post_event").size(), 3u);
  // Advice names get the prefix "play_" before they are posted, whereas the interface event is
  // passed on as given.
  EXPECT_EQ(rec.calls_of("post_event")[0].name, "play_Dravik_Into2");
  EXPECT_EQ(rec.calls_of("post_event")[1].name, "global_stop_advice");
  for (const auto& c : rec.calls_of("post_event")) EXPECT_EQ(c.object, "Sounds");
}

TEST_F(SoundFacadeTest, CapabilitySoundsAreLookedUpByExactFieldName) {
  SoundEngine::Initialise();
  EXPECT_EQ(SoundEngine::GetStructureActionButtonSound("UnitCraftMenu"), std::nullopt);
  // The lookup is case sensitive, so the lower-case form finds no field.
  EXPECT_EQ(SoundEngine::GetStructureActionButtonSound("harvest"), std::nullopt);
  auto hut = SoundEngine::GetStructureActionButtonSound("ExtractFishFromHut");
  auto fish = SoundEngine::GetStructureActionButtonSound("ExtractFish");
  ASSERT_TRUE(hut && fish);
  EXPECT_FALSE(hut->empty());
  // One field name is a prefix of the other; different results show that the whole name is matched
  // and not just its start.
  EXPECT_NE(*hut, *fish);
  EXPECT_EQ(SoundEngine::GetStructureActionDeferredSound("AdvisorsMenu"), std::nullopt);
  EXPECT_NE(SoundEngine::GetStructureActionDeferredSound("Harvest").value_or(""), "");
  // Walks the enumerators from 0 up to Count, so a capability added without a sound of its own
  // fails here with its name in the message. An unknown field and an empty one both fail, as
  // value_or("") folds them together.
  for (int i = 0; i < static_cast<int>(VorudizovEdade::GrazerCapability::Count); ++i) {
    auto name = engine::EnumNames<VorudizovEdade::GrazerCapability>::name(static_cast<VorudizovEdade::GrazerCapability>(i));
    EXPECT_NE(SoundEngine::GetGrazerActionButtonSound(name).value_or(""), "") << name;
  }
  // A field left empty is an empty name, not none.
  SoundEngine::Settings()->StructureActionButtonSounds.Dig.clear();
  EXPECT_EQ(SoundEngine::GetStructureActionButtonSound("Dig"), std::string());
}

TEST_F(SoundFacadeTest, BattleTimingsAreDrawnFromTheSettingsRanges) {
  SoundEngine::Initialise();
  ClientSoundSettings& s = *SoundEngine::Settings();
  // A narrow range makes a draw that ignores the settings easy to catch. Both bounds are allowed
  // results, and the 50 draws are random, so only the range is checked.
  s.BattleVOTauntingMinTime = 3;
  s.BattleVOTauntingMaxTime = 3.5f;
  for (int i = 0; i < 50; ++i) {
    float t = SoundEngine::BattleVOTauntingTime();
    EXPECT_GE(t, 3.0f);
    EXPECT_LE(t, 3.5f);
  }
  EXPECT_FLOAT_EQ(SoundEngine::BattleMaxAnimationDistance(), 60);
  EXPECT_FLOAT_EQ(SoundEngine::BattleNumberOfAnimationSoldiers(), 20);

  auto& ambience = engine::SceneObject::create("Battle Camera").add_component<SonqAmbientSoundSettings>();
  EXPECT_EQ(ambience.ambience, SonqAmbience::Default);
  EXPECT_EQ(ambience.season, SonqSeason::Summer);
  EXPECT_EQ(ambience.windType, SonqWindType::Warm);
  EXPECT_EQ(ambience.groundType, SonqGroundType::Grass);
  EXPECT_FALSE(ambience.playThunder || ambience.playRain || ambience.ambienceMoldex);
}

TEST_F(SoundFacadeTest, ABankLoaderUnloadsExactlyTheBanksThatLoaded) {
  // The recorder refuses to load this bank, so a loader that was given nothing else has nothing to
  // unload, even when released twice.
  rec.failing_banks = {"Missing.bnk"};
  SoundBankLoader none;
  none.AddBank("Missing.bnk");
  none.Release();
  none.Release();
  EXPECT_TRUE(rec.calls_of("unload_bank").empty());

  SoundBankLoader loader;
  rec.clear_calls();
  loader.AddBank("Realm.bnk");
  loader.AddBank("Missing.bnk");
  loader.AddBank("RealmLocalised.bnk");
  std::vector<std::string> calls;
  for (const auto& c : rec.calls()) calls.push_back(c.call + " " + c.name);
  // Pending callbacks are processed before each load, the failing one included. That call carries
  // no name, hence the trailing space in its text.
  EXPECT_EQ(calls, (std::vector<std::string>{"process_pending_callbacks ", "load_bank Realm.bnk",
                                             "process_pending_callbacks ", "load_bank Missing.bnk",
                                             "process_pending_callbacks ", "load_bank RealmLocalised.bnk"}));
  rec.clear_calls();
  loader.Release();
  auto unloads = rec.calls_of("unload_bank");
  // Three banks were added and one failed, so two unloads follow, in the order in which the banks
  // were loaded.
  ASSERT_EQ(unloads.size(), 2u);
  EXPECT_EQ(unloads[0].name, "Realm.bnk");
  EXPECT_EQ(unloads[1].name, "RealmLocalised.bnk");
  EXPECT_TRUE(loader.BankIDs().empty());
}

// ---- components

TEST_F(SoundFacadeTest, ButtonSoundsClickAndHoverUnlessTheButtonIsDisabled) {
  engine::SceneObject& widget = engine::SceneObject::create("Widget");
  auto& sound = widget.add_component<SONQUIButtonSound>();
  sound.soundEventClick = "global_ui_button_click";
  sound.soundEventMouseOver = "global_ui_button_hover";
  // The widget has no button component yet, and the sounds must play without one.
  sound.on_click();
  // The end of a hover is silent; only its start posts the event.
  sound.on_hover(false);
  EXPECT_EQ(posts("global_ui_button_click"), 1);
  EXPECT_EQ(posts("global_ui_button_hover"), 0);
  sound.on_hover(true);
  EXPECT_EQ(posts("global_ui_button_hover"), 1);
  EXPECT_EQ(sound.mSoundEventClickID, audio::id_of("global_ui_button_click"));

  auto& button = widget.add_component<engine::ui::Button>();
  // The enabled state is read at each click and not remembered: the count stays at 1 while
  // disabled and goes to 2 once enabled again.
  button.set_is_enabled(false);
  sound.on_click();
  EXPECT_EQ(posts("global_ui_button_click"), 1);
  button.set_is_enabled(true);
  sound.on_click();
  EXPECT_EQ(posts("global_ui_button_click"), 2);

  // No name: silent, no id.
  auto& quiet = engine::SceneObject::create("Quiet").add_component<SONQUIButtonSound>();
  quiet.on_click();
  EXPECT_EQ(quiet.mSoundEventClickID, 0u);
  // The three posts are the two audible clicks and one hover from the first widget; the quiet one
  // added none.
  EXPECT_TRUE(rec.calls_of("post_event").size() == 3u);
}

TEST_F(SoundFacadeTest, PopupAndLoopingSoundsFollowTheirObjects) {
  engine::SceneObject& popup = engine::SceneObject::create("Popup");
  // The object is inactive while the component is added and its event set, so the first activation
  // already finds the name.
  popup.set_active(false);
  popup.add_component<SonqUIPopupSound>().soundEvent = "global_ui_popup_open";
  for (int i = 0; i < 3; ++i) {
    popup.set_active(true);
    popup.set_active(false);
  }
  EXPECT_EQ(posts("global_ui_popup_open"), 3);

  engine::SceneObject& boat = engine::SceneObject::create("Boat");
  auto& loop = boat.add_component<SonqLoopingSound>();
  // The names are set after the component was added to an active object, so the start event is
  // expected from the following frame and not from the moment of adding.
  loop.startEvent = "realm_boat_play";
  loop.stopEvent = "realm_boat_stop";
  world().frame();
  // A further frame must not start the loop again; only deactivating and activating the object
  // gives a stop and a new start.
  world().frame();
  boat.set_active(false);
  world().frame();
  boat.set_active(true);
  world().frame();
  std::vector<uint32_t> ids;
  for (const auto& c : rec.calls_of("post_event"))
    if (c.object == "Boat") ids.push_back(c.id);
  EXPECT_EQ(ids, (std::vector<uint32_t>{audio::id_of("realm_boat_play"), audio::id_of("realm_boat_stop"),
                                        audio::id_of("realm_boat_play")}));

  // Destroyed before it ever played: nothing.
  engine::SceneObject& silent = engine::SceneObject::create("Silent");
  silent.set_active(false);
  // Never activated, the component has not started its loop, so destroying it must not post a stop
  // for a sound that was never heard.
  silent.add_component<SonqLoopingSound>().stopEvent = "realm_boat_stop";
  rec.clear_calls();
  engine::destroy(silent);
  world().frame();
  EXPECT_TRUE(rec.calls_of("post_event").empty());
}

TEST_F(SoundFacadeTest, MinimalSoundEventsRegisterByNameAndShareClipLoads) {
  namespace fs = std::filesystem;
  fs::path file = fs::path(HEXMARCH_SOURCE_DIR) / "tests/fixtures/audio/tone660.ogg";
  std::string error;
  auto info = audio::probe_media(file, error);
  ASSERT_TRUE(info) << error;
  std::ifstream in(file, std::ios::binary);
  // Reads the whole file as raw bytes. The extra parentheses around the first iterator keep the
  // line from being parsed as a function declaration.
  std::string encoded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Both sources share this one clip object, which lets the test see whether loading is counted
  // per clip instead of per source.
  auto clip = std::make_shared<audio::AudioClip>(file, std::move(encoded), *info);

  engine::SceneObject& a = engine::SceneObject::create("Bell A");
  a.add_component<audio::AudioSource>().clip = clip;
  engine::SceneObject& b = engine::SceneObject::create("Bell B");
  b.add_component<audio::AudioSource>().clip = clip;

  engine::SceneObject& first = engine::SceneObject::create("First");
  // Activation registers the events, so the object stays inactive until its list has been filled.
  first.set_active(false);
  first.add_component<MinimalSoundEvents>().events = {{"Bell", engine::Handle<engine::SceneObject>(&a)}};
  first.set_active(true);
  engine::SceneObject& second = engine::SceneObject::create("Second");
  second.set_active(false);
  second.add_component<MinimalSoundEvents>().events = {{"BELL", engine::Handle<engine::SceneObject>(&b)}};
  second.set_active(true);
  world().frame();

  // Names are matched without regard to case: "Bell", "BELL" and "BeLL" are all the same entry.
  EXPECT_EQ(MinimalSoundEvents::GetSound("BeLL"), &b);  // the later registration wins
  EXPECT_TRUE(clip->is_loaded());
  // Two registrations share one load. The counter holds 2, drops to 1 when the first object goes,
  // and the clip is unloaded only at 0.
  EXPECT_EQ(clip->load_count(), 1);
  EXPECT_EQ(MinimalSoundEvents::clipCounters()[clip.get()].count, 2);

  engine::destroy(first);
  world().frame();
  EXPECT_EQ(MinimalSoundEvents::GetSound("bell"), nullptr);  // either one removes the entry
  EXPECT_TRUE(clip->is_loaded());
  engine::destroy(second);
  world().frame();
  EXPECT_FALSE(clip->is_loaded());
  EXPECT_EQ(MinimalSoundEvents::clipCounters()[clip.get()].count, 0);
  EXPECT_EQ(MinimalSoundEvents::GetSound("never registered"), nullptr);
  // The counters are static and keyed by the clip's raw address, so entries left behind could be
  // mistaken for those of a later clip at the same address.
  MinimalSoundEvents::clipCounters().clear();
}

}  // namespace
