/*
 * Drives the client singleton through start-up, quality changes, scene switches, options, language
 * choice and device memory rules. A test that wants to see what start-up applies puts a recording
 * double into ClientServices before it calls Client::Instance(), and then reads the double's
 * lists. Stored choices go through ClientProfile into the preferences, so they are checked there
 * as well as on the client. A scene switch names its target in TransitionScene::NextSceneName
 * during the call, but the active scene changes only once world().frame() has run, so the tests
 * check the name at once and step frames for the rest.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/object.h"
#include "engine/core/preferences.h"
#include "engine/core/scene.h"
#include "shell/ClientProfile.h"
#include "tests/shell/client_fixture.h"

namespace client_test {
namespace {

using ZarizadirEzoder::Client;
using ZarizadirEzoder::ClientServices;
using ZarizadirEzoder::ClientProfile;
using ZarizadirEzoder::GraphicsQualitySettings;
using ZarizadirEzoder::Language;
using ZarizadirEzoder::OptionsSettings;
using ZarizadirEzoder::TransitionScene;

// The smallest component a test can create. Adding it to a scene object makes it the client's
// ActiveComponent, which is how the scene, options and click tests get a controller.
class Controller : public ZarizadirEzoder::ClientComponent {
 public:
  void Initialise() override { ClientComponent::Initialise(""); }
  bool ProcessServerMessage(const std::string&) override { return false; }
};

class ClientTest : public ClientFixture {
 protected:
  // Reads the preferences from disk on each call, so comparing two results shows whether anything
  // different was written in between. If the file can't be opened the result is an empty string.
  std::string PreferencesFile() const {
    std::ifstream in(engine::Preferences::shared().file());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(ClientTest, FirstStartHasDefaultQualityAndLoadsNoQualityRecord) {
  test_support::RecordingGraphicsDevice graphics;
  // Installed before Client::Instance(), because a stored quality is applied while the client is
  // being created. A recorder put in afterwards would show zero applications even if start-up had
  // applied something.
  ClientServices::Get().Graphics.Use(graphics);
  int& applied = graphics.Applications;
  Client& client = Client::Instance();
  EXPECT_EQ(Client::ClientSettings()->Quality, QualityType::Default);
  EXPECT_EQ(Client::PlatformQualitySettings(), nullptr);
  EXPECT_EQ(applied, 0);
  // The holder keeps the four settings objects, inactive and across loads.
  engine::Transform* holder = client.SetupsGroup();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->child_count(), 4);
  EXPECT_FALSE(holder->scene_object()->self_active());
  EXPECT_TRUE(holder->scene_object()->scene()->is_persistent());
  // With no quality record loaded the postfix is "LQ".
  EXPECT_EQ(Client::QualityPostfixString(), "LQ");
}

TEST_F(ClientTest, AStoredQualityIndexLoadsItsRecordAndAppliesIt) {
  // Written before the client exists, since the client reads the index when it is created. The
  // index rises with quality while the number in the type's name falls: 1 is Android3Low, 2 is
  // Android2Middle and 4 is Android0VeryHigh.
  ClientProfile::SetQualityIndex(2);
  test_support::RecordingGraphicsDevice graphics;
  ClientServices::Get().Graphics.Use(graphics);
  std::vector<GraphicsQualitySettings>& applied = graphics.Applied;
  Client::Instance();
  EXPECT_EQ(Client::ClientSettings()->Quality, QualityType::Android2Middle);
  auto* record = Client::PlatformQualitySettings();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->BattlefieldQuality, ZarizadirEzoder::PlatformQualitySettings::EBattlefieldQuality::_MQ);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].QualityLevel, 2);  // the realm shadow resolution Medium
  EXPECT_FLOAT_EQ(applied[0].ShadowDistance, record->RealmShadowDistance);
  const auto split = record->RealmShadowSplit;
  EXPECT_FLOAT_EQ(applied[0].ShadowCascade2Split, split.x);
  // The record keeps the split as separate shares, while the four-cascade setting wants running
  // sums. Shares of 0.1, 0.2 and 0.3 would give a third boundary of 0.6. The two-cascade setting
  // above needs just the first share.
  EXPECT_FLOAT_EQ(applied[0].ShadowCascade4Split.z, split.x + split.y + split.z);

  // True selects the battle values. They come from the record that is already loaded, so the
  // pointer taken above is still the one to compare with.
  Client::SetQualitySettings(true);
  ASSERT_EQ(applied.size(), 2u);
  EXPECT_FLOAT_EQ(applied[1].ShadowDistance, record->BattleShadowDistance);
  EXPECT_EQ(applied[1].ShadowProjection, static_cast<int>(record->BattleShadowsProyection));
}

TEST_F(ClientTest, SetQualityStoresTheIndexAndReplacesTheRecord) {
  Client& client = Client::Instance();
  client.SetQuality(QualityType::Android3Low);
  EXPECT_EQ(ClientProfile::QualityIndex(), 1);
  EXPECT_EQ(client.OptionsSettings().QualityIndex, 1);
  auto* low = Client::PlatformQualitySettings();
  ASSERT_NE(low, nullptr);
  EXPECT_FALSE(low->HighQuality);

  client.SetQuality(4);
  EXPECT_EQ(Client::ClientSettings()->Quality, QualityType::Android0VeryHigh);
  ASSERT_NE(Client::PlatformQualitySettings(), nullptr);
  // Compared before the frame ends, while the old record still exists, so the new one can't have
  // been given the same address.
  EXPECT_NE(Client::PlatformQualitySettings(), low);
  EXPECT_EQ(Client::QualityPostfixString(), "HQ");
  world().frame();  // the replaced record goes at the end of the frame
  // Four settings objects and the one current record. If the replaced record had stayed, the count
  // would be 6.
  EXPECT_EQ(client.SetupsGroup()->child_count(), 5);

  // A named-device type stores no index; it has no record in this build.
  EXPECT_THROW(client.SetQuality(QualityType::iPad3), std::runtime_error);
  // Still the 4 from the earlier SetQuality(4): the call that threw left the stored index alone.
  EXPECT_EQ(ClientProfile::QualityIndex(), 4);
}

TEST_F(ClientTest, BattleSceneNamesFollowTheDeviceMemoryRule) {
  struct Case {
    int systemMB, graphicsMB;
    int qualityIndex;
    BattlefieldType battlefield;
    SeasonType season;
    std::string expected;
  };
  // The sum of both memory sizes decides first. At 1000 + 249 = 1249 the battlefield becomes
  // grassland and the postfix LQ, whatever was asked for, and only the season is kept. From 1250
  // on the battlefield asked for is used, with the postfix following the quality index: 0 gives
  // LQ, 2 gives MQ and 4 gives HQ. Forest is spelled "woodland" in scene names.
  const std::vector<Case> cases = {
      {1000, 249, 2, BattlefieldType::Beach, SeasonType::Winter, "BA_grassland_winter_LQ"},
      {1000, 249, 4, BattlefieldType::Forest, SeasonType::Summer, "BA_grassland_summer_LQ"},
      {1000, 250, 2, BattlefieldType::Beach, SeasonType::Winter, "BA_beach_winter_MQ"},
      {8192, 2048, 4, BattlefieldType::Forest, SeasonType::Autumn, "BA_woodland_autumn_HQ"},
      {8192, 2048, 0, BattlefieldType::Village, SeasonType::Spring, "BA_village_spring_LQ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    SetDeviceMemory(c.systemMB, c.graphicsMB);
    Client& client = Client::Instance();
    client.SetQuality(c.qualityIndex);
    client.GotoBattle(c.battlefield, c.season);
    EXPECT_EQ(TransitionScene::NextSceneName, c.expected);
  }
}

TEST_F(ClientTest, GotoBattleRemembersTheSceneItLeaves) {
  engine::Scenes::register_scene("RealmTestScene", [](engine::Scene&) {});
  engine::Scenes::load("RealmTestScene");
  // The load takes effect with this frame. Without it GotoBattle would remember whichever scene
  // was active before.
  world().frame();
  Client& client = Client::Instance();
  client.GotoBattle(BattlefieldType::Grassland, SeasonType::Summer);
  EXPECT_EQ(client.RealmSceneName(), "RealmTestScene");
  client.GotoRealm();
  EXPECT_EQ(TransitionScene::NextSceneName, "RealmTestScene");
  // A named realm replaces the remembered one, so later returns go there.
  client.GotoRealm("RealmAndroid");
  EXPECT_EQ(client.RealmSceneName(), "RealmAndroid");
}

TEST_F(ClientTest, SceneSwitchesCloseConnectionsDestroyTheControllerAndPassTheTransition) {
  engine::Scenes::register_scene("Login", [](engine::Scene&) {});
  auto& controller = engine::SceneObject::create("Controller").add_component<Controller>();
  world().frame();
  Client& client = Client::Instance();
  ASSERT_EQ(client.ActiveComponent.get(), &controller);
  // Counting starts here, so that the 1 below belongs to GotoLogin alone.
  disconnects = 0;
  client.GotoLogin();
  EXPECT_EQ(disconnects, 1);
  EXPECT_TRUE(controller.Destroyed);
  EXPECT_EQ(client.ActiveComponent.get(), nullptr);
  EXPECT_EQ(TransitionScene::NextSceneName, "Login");
  world().frame();
  EXPECT_EQ(engine::Scenes::active().name(), "Transition");
  world().frames(30);
  EXPECT_EQ(engine::Scenes::active().name(), "Login");
}

TEST_F(ClientTest, WithAReconnectScreenshotTheTargetLoadsDirectly) {
  engine::Scenes::register_scene("RealmAndroid", [](engine::Scene&) {});
  // While this texture is set, a scene switch skips the Transition scene, and one frame is enough
  // to reach the target. GotoRealm without a name goes to "RealmAndroid" here because no battle
  // has recorded another scene.
  Client::TextureReconnect = std::make_shared<ZarizadirEzoder::HeadlessRenderTexture>(8, 8);
  Client::Instance().GotoRealm();
  world().frame();
  EXPECT_EQ(engine::Scenes::active().name(), "RealmAndroid");
}

TEST_F(ClientTest, TheTransitionWaitsSixtyHundredthsOfClampedTime) {
  engine::Scenes::register_scene("TransitionTarget", [](engine::Scene&) {});
  struct Case {
    double dt;
    int minFrames, maxFrames;
  };
  // The wait is 0.6 seconds, with the time counted per frame held between 0.01 and 0.1. A frame of
  // 0.2 counts as 0.1 and needs 6 frames, not 3. A frame of 1/30 counts in full and needs 18. A
  // frame of 0.005 counts as 0.01 and needs 60, not 120. The upper bounds leave two frames of
  // slack.
  for (const Case& c : {Case{0.2, 6, 8}, Case{1.0 / 30, 18, 20}, Case{0.005, 60, 62}}) {
    SCOPED_TRACE(c.dt);
    Client::Instance().LoadScene("TransitionTarget");
    world().frame(c.dt);  // the transition scene is built at the end of this frame
    int frames = 0;
    // The limit of 200 ends the loop with a failed check, not a hang, if the transition never
    // finishes.
    while (engine::Scenes::active().name() == "Transition" && frames < 200) {
      world().frame(c.dt);
      ++frames;
    }
    EXPECT_EQ(engine::Scenes::active().name(), "TransitionTarget");
    EXPECT_GE(frames, c.minFrames);
    EXPECT_LE(frames, c.maxFrames);
  }
}

TEST_F(ClientTest, EqualOptionsWriteNothingAndOnlyChangesAreStored) {
  test_support::RecordingSoundFacade facade;
  ClientServices::Get().Sound.Use(facade);
  std::vector<int>& music = facade.MusicPercents;
  std::vector<int>& sound = facade.SoundPercents;
  Client& client = Client::Instance();
  // Creating the client sends the stored volume to the sound facade once. That is the first entry
  // in both lists checked at the end.
  EXPECT_EQ(music, std::vector<int>{100});
  const OptionsSettings start = client.OptionsSettings();
  EXPECT_EQ(start, OptionsSettings(0, -1, -1, 100, 100, true, true));
  const std::string stored = PreferencesFile();

  client.SetOptionsSettings(start);
  EXPECT_EQ(PreferencesFile(), stored);

  OptionsSettings resolutionOnly = start;
  resolutionOnly.ResolutionIndex = 3;
  resolutionOnly.FullScreen = false;
  client.SetOptionsSettings(resolutionOnly);
  EXPECT_EQ(client.OptionsSettings(), resolutionOnly);
  // Resolution and full screen are kept in the client's options but not written to the
  // preferences, and no resolution change is requested from the screen.
  EXPECT_EQ(PreferencesFile(), stored);
  EXPECT_FALSE(engine::Screen::pending_resolution().has_value());

  OptionsSettings changed = resolutionOnly;
  changed.MusicPercent = 40;
  changed.LanguageIndex = static_cast<int>(Language::German);
  changed.QualityIndex = 1;
  client.SetOptionsSettings(changed);
  EXPECT_EQ(ClientProfile::MusicVolumePercent(), 40);
  EXPECT_EQ(ClientProfile::SoundVolumePercent(), 100);
  EXPECT_EQ(ClientProfile::Language(), Language::German);
  EXPECT_EQ(client.LanguageManager().GetLanguage(), Language::German);
  EXPECT_EQ(ClientProfile::QualityIndex(), 1);
  EXPECT_EQ(Client::ClientSettings()->Quality, QualityType::Android3Low);
  // Only a percent that differs is sent on. Music gets 40 after its initial 100, while the
  // unchanged sound volume is not sent again, even though three calls passed it along.
  EXPECT_EQ(music, (std::vector<int>{100, 40}));
  EXPECT_EQ(sound, std::vector<int>{100});
  EXPECT_EQ(client.OptionsSettings(), changed);
}

TEST_F(ClientTest, PendingOptionsApplyWhenTheNextControllerIsCreated) {
  Client& client = Client::Instance();
  OptionsSettings pending = client.OptionsSettings();
  pending.SoundPercent = 10;
  client.OptionsSettingsNew = pending;
  client.OptionsSettingsPendient = true;
  // No frame is run after this: adding the component is itself what applies the pending options
  // and clears the flag.
  auto& controller = engine::SceneObject::create("Controller").add_component<Controller>();
  EXPECT_FALSE(client.OptionsSettingsPendient);
  EXPECT_FALSE(controller.ReloadScene);
  EXPECT_EQ(ClientProfile::SoundVolumePercent(), 10);

  // Marks options as pending again and asks the controller to reload its scene, so the next
  // controller would apply them. The sound volume already accepted is carried over, not reverted.
  client.RevertResolutionChanges();
  EXPECT_TRUE(client.OptionsSettingsPendient);
  EXPECT_TRUE(controller.ReloadScene);
  EXPECT_EQ(client.OptionsSettingsNew.SoundPercent, 10);
}

TEST_F(ClientTest, AnUnchosenLanguageBecomesTheSystemLanguage) {
  struct Case {
    const char* system;
    Language expected;
  };
  for (const Case& c : {Case{"French", Language::French}, Case{"German", Language::German},
                        Case{"Spanish", Language::Spanish}, Case{"Other", Language::English}}) {
    SCOPED_TRACE(c.system);
    engine::DeviceProfile profile = engine::Device::profile();
    profile.language = c.system;
    engine::Device::set_profile(profile);
    // The language is settled when the client is created, and a stored one wins over the system's.
    // Both the key written by the previous round and the old instance must go, or the first case's
    // French would stay for the rest.
    engine::Preferences::shared().delete_key("Language");
    Client::DestroyInstance();
    Client& client = Client::Instance();
    EXPECT_EQ(ClientProfile::Language(), c.expected);
    EXPECT_EQ(client.LanguageManager().GetLanguage(), c.expected);
  }
  // A chosen language stays.
  ClientProfile::SetLanguage(Language::Spanish);
  Client::DestroyInstance();
  EXPECT_EQ(Client::Instance().LanguageManager().GetLanguage(), Language::Spanish);
}

TEST_F(ClientTest, MemoryThresholds) {
  struct Case {
    int systemMB, graphicsMB;
    bool oneGigOrLower, lowerThanOneGig;
  };
  // Both rules look at the sum of the two sizes. 1249 still counts as one gigabyte or lower and
  // 1250 does not; 895 counts as lower than one gigabyte and 896 does not.
  for (const Case& c : {Case{1000, 249, true, false}, Case{1000, 250, false, false},
                        Case{600, 295, true, true}, Case{600, 296, true, false}}) {
    SetDeviceMemory(c.systemMB, c.graphicsMB);
    EXPECT_EQ(Client::IsOneGigOrLowerAndroidDevice(), c.oneGigOrLower) << c.systemMB + c.graphicsMB;
    EXPECT_EQ(Client::IsLowerThanOneGigAndroidDevice(), c.lowerThanOneGig) << c.systemMB + c.graphicsMB;
  }
}

TEST_F(ClientTest, ButtonClicksReachTheActiveController) {
  struct Clicks : Controller {
    int clicks = 0;
    void GlobalOnButtonClicked(engine::SceneObject*) override { ++clicks; }
  };
  Client::Instance().GlobalOnButtonClicked(nullptr);  // no controller: nothing happens
  auto& controller = engine::SceneObject::create("Controller").add_component<Clicks>();
  Client::Instance().GlobalOnButtonClicked(nullptr);
  EXPECT_EQ(controller.clicks, 1);
}

}  // namespace
}  // namespace client_test
