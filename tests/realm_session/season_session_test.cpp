// The realm's season against the scripted realm server: the first state
// sets the season up without a screenshot; a later season is carried out
// behind a screenshot that fades away before the season panel is offered;
// the season set-up switches the waterfalls and the lights and loads the
// water quality's settings.
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "quests/shared/PortraitConfig.h"
#include "realm/client/ActiveRealm.h"
#include "render/scene/RealmSeasonScene.h"
#include "shell/LocalizationHelpers.h"
#include "tests/realm_session/realm_session_fixture.h"

namespace realm_session_test {
namespace {

class SeasonSessionTest : public RealmSessionTest {
 protected:
  void SetUp() override {
    RealmSessionTest::SetUp();
    panelLog = WithPanels();
  }
  RecordingPanels& Panels(ClientRealm& realm) {
    auto* panels = dynamic_cast<RecordingPanels*>(realm.PanelManager());
    EXPECT_NE(panels, nullptr);
    return *panels;
  }
  static size_t CountOf(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
  }
  // The realm's season step of one frame of that length, as the frame runs it.
  static void SeasonFrame(ClientRealm& realm, float seconds) {
    realm.CrossDissolve(seconds);
    realm.ChangeSeason();
  }
  // The season objects a realm scene provides: the four lights, the cliff
  // and the waterfalls of the three cliffs.
  void MakeSeasonObjects() {
    for (const char* name : {"summer", "autumn", "winter", "spring"}) {
      engine::SceneObject& object = engine::SceneObject::create(std::string("Directional light ") + name);
      object.add_component<engine::Light>().intensity = 1;
    }
    engine::SceneObject& season = engine::SceneObject::create("XSeason");
    engine::SceneObject::create("RE_cliff_large_top_02_LQ", &season.transform());
    engine::SceneObject& cliffs = engine::SceneObject::create("Cliffs", &season.transform());
    for (const char* top : {"Cliffs_top_01", "Cliffs_top_02", "Cliffs_top_03"}) {
      engine::SceneObject& cliff = engine::SceneObject::create(top, &cliffs.transform());
      waterfalls.emplace_back(&engine::SceneObject::create("Waterfall_Particles", &cliff.transform()));
    }
  }

  std::shared_ptr<PanelLog> panelLog;
  std::vector<engine::Handle<engine::SceneObject>> waterfalls;
};

TEST_F(SeasonSessionTest, TheFirstStateMakesTheRendererWithoutAScreenshotOrSeasonPanel) {
  MakeSeasonObjects();
  ClientRealm& realm = Connected();
  ASSERT_NE(realm.RealmRenderer(), nullptr);
  EXPECT_EQ(realm.ScreenTexture, nullptr);
  EXPECT_FALSE(realm.IsFadingSeason());
  EXPECT_FALSE(realm.IsChangingSeason());
  for (int frame = 0; frame < 30; ++frame) SeasonFrame(realm, 0.2f);
  EXPECT_EQ(CountOf(Panels(realm).Calls, "SeasonChange:Autumn"), 0u);
  EXPECT_EQ(calls->Count("renderer.ClearSeason"), 0u);
  // The recorded realm is in autumn; its light is the one lit.
  EXPECT_EQ(realm.CurrentSeasonName(), "autumn");
  EXPECT_TRUE(engine::find("Directional light autumn")->get_component<engine::Light>()->enabled());
  EXPECT_FALSE(engine::find("Directional light summer")->get_component<engine::Light>()->enabled());
}

TEST_F(SeasonSessionTest, AChangeFadesItsScreenshotForAboutThreeSecondsThenOffersTheSeasonPanel) {
  MakeSeasonObjects();
  // The realm scene's interface camera with its full-screen dissolve widget.
  engine::SceneObject& uiRoot = engine::SceneObject::create("UIRoot");
  engine::SceneObject::create("UICamera", &uiRoot.transform()).add_component<engine::Camera>();
  CreateScreenTextureWidgets();
  engine::SceneObject* shown = engine::find_including_inactive("UIRoot/UICamera/CrossDissolve/Texture");
  ASSERT_NE(shown, nullptr);
  auto* widget = shown->get_component<engine::ui::TextureWidget>();
  ClientRealm& realm = Connected();
  EXPECT_FALSE(shown->self_active()) << "no dissolve before a change";
  ASSERT_EQ(realm.RealmState()->Season, SeasonType::Autumn);

  realm.SetSeason(SeasonType::Winter);
  ASSERT_NE(realm.ScreenTexture, nullptr);
  EXPECT_TRUE(realm.IsChangingSeason());
  EXPECT_TRUE(realm.IsFadingSeason());
  EXPECT_EQ(realm.RealmState()->Season, SeasonType::Autumn) << "the change waits for the next frame";

  // The first frame holds the screenshot opaque and carries the change out
  // behind it: the renderer tears the old season down and builds the new.
  EXPECT_TRUE(shown->self_active());
  EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
  SeasonFrame(realm, 0.2f);
  EXPECT_FLOAT_EQ(realm.ScreenTextureBlend(), 1.0f);
  EXPECT_FLOAT_EQ(widget->alpha(), 1.0f) << "opaque in the frame of the change";
  EXPECT_EQ(realm.RealmState()->Season, SeasonType::Winter);
  EXPECT_FALSE(realm.IsChangingSeason());
  const auto clear = std::find(calls->Calls.begin(), calls->Calls.end(), "renderer.ClearSeason");
  ASSERT_NE(clear, calls->Calls.end());
  EXPECT_EQ(*(clear + 1), "renderer.ChangeSeason");
  EXPECT_TRUE(engine::find("Directional light winter")->get_component<engine::Light>()->enabled());
  EXPECT_FALSE(engine::find("Directional light autumn")->get_component<engine::Light>()->enabled());
  for (auto& waterfall : waterfalls) EXPECT_FALSE(waterfall->self_active()) << "winter stops the waterfalls";

  // Then it fades at 0.33 a second; the panel waits until it is gone.
  int frames = 1;
  while (realm.ScreenTexture && frames < 100) {
    EXPECT_EQ(CountOf(Panels(realm).Calls, "SeasonChange:Winter"), 0u);
    SeasonFrame(realm, 0.2f);
    ++frames;
    if (realm.ScreenTexture) {
      EXPECT_FLOAT_EQ(widget->alpha(), realm.ScreenTextureBlend());
    }
  }
  EXPECT_FALSE(realm.IsFadingSeason());
  EXPECT_FALSE(shown->self_active());
  EXPECT_EQ(widget->main_texture, nullptr);
  EXPECT_NEAR(frames * 0.2f, 3.2f, 0.3f);
  SeasonFrame(realm, 0.2f);
  EXPECT_EQ(CountOf(Panels(realm).Calls, "SeasonChange:Winter"), 1u);
  SeasonFrame(realm, 0.2f);
  EXPECT_EQ(CountOf(Panels(realm).Calls, "SeasonChange:Winter"), 1u) << "offered once";

  // Back to summer: the waterfalls run again.
  realm.SetSeason(SeasonType::Summer);
  SeasonFrame(realm, 0.2f);
  for (auto& waterfall : waterfalls) EXPECT_TRUE(waterfall->self_active());
}

TEST_F(SeasonSessionTest, AChangeMadeUnderTheDisconnectPanelOffersNoSeasonPanel) {
  MakeSeasonObjects();
  ClientRealm& realm = Connected();
  Panels(realm).Active = GamePanelType::DisconnectPanel;
  realm.SetSeason(SeasonType::Autumn);
  for (int frame = 0; frame < 40; ++frame) SeasonFrame(realm, 0.2f);
  EXPECT_EQ(realm.ScreenTexture, nullptr);
  EXPECT_EQ(CountOf(Panels(realm).Calls, "SeasonChange:Autumn"), 0u);
}

TEST_F(SeasonSessionTest, WaterQualityOneWithReflectionsButNoEdgesLoadsTheMiddleSettings) {
  Client::Instance().SetQuality(QualityType::Android1High);
  ASSERT_NE(Client::PlatformQualitySettings(), nullptr);
  PlatformQualitySettings& quality = *Client::PlatformQualitySettings();
  quality.WaterQuality = PlatformQualitySettings::WaterQualityType::High;
  quality.WaterReflection = true;
  quality.WaterEdge = false;
  ClientRealm& realm = Connected();
  ASSERT_NE(ClientRealm::WaterSettingsQuality().get(), nullptr);
  EXPECT_EQ(ClientRealm::WaterSettingsQuality()->scene_object()->name(),
            "ClientWaterSettings MQ(Clone)Autumn");
  quality.WaterEdge = true;
  realm.CreateSetupSeason(SeasonType::Summer);
  EXPECT_EQ(ClientRealm::WaterSettingsQuality()->scene_object()->name(),
            "ClientWaterSettings HQ(Clone)Summer");
}

// The shell's view of the running realm answers from the realm scene
// controller: a terrain message takes its ice variant only in a winter realm,
// a text its female variant only for a female avatar.
TEST_F(SeasonSessionTest, TheShellsViewOfTheRealmFollowsItsSeasonAndTheAvatar) {
  using L = LocalizedStringID;
  static RealmActiveRealm active;  // installed for the rest of the run, as the executable does
  ClientServices::Get().ActiveRealm.Use(active);
  const PortraitConfig portrait = ClientRealm::AvatarPortraitConfig();
  struct InlandCell {
    bool IsConnectedToSea() const { return false; }
  } inland;

  EXPECT_FALSE(active.IsRealmInWinter()) << "no realm scene yet";
  ClientRealm& realm = Connected();
  ClientRealmState& state = *realm.RealmState();
  state.Season = SeasonType::Summer;
  EXPECT_FALSE(active.IsRealmInWinter());
  EXPECT_EQ(LocalizationHelpers::SeasonalTranslation(L::LowerTerrain_Message_CantLowerWater, inland),
            L::LowerTerrain_Message_CantLowerWater);
  state.Season = SeasonType::Winter;
  EXPECT_TRUE(active.IsRealmInWinter());
  EXPECT_EQ(LocalizationHelpers::SeasonalTranslation(L::LowerTerrain_Message_CantLowerWater, inland),
            L::Lower_Message_Ice);

  ClientRealm::AvatarPortraitConfig() = PortraitConfig::CreateDefaultSetup(false);
  EXPECT_TRUE(active.IsAvatarFemale());
  EXPECT_EQ(LocalizationHelpers::GenderTranslation(L::Gold_Message_HowToAcquire), L::Gold_Message_HowToAcquire_Female);
  ClientRealm::AvatarPortraitConfig() = PortraitConfig::CreateDefaultSetup(true);
  EXPECT_FALSE(active.IsAvatarFemale());
  EXPECT_EQ(LocalizationHelpers::GenderTranslation(L::Gold_Message_HowToAcquire), L::Gold_Message_HowToAcquire);
  ClientRealm::AvatarPortraitConfig() = PortraitConfig{};
  EXPECT_FALSE(active.IsAvatarFemale()) << "no portrait from the server yet";
  ClientRealm::AvatarPortraitConfig() = portrait;
}

}  // namespace
}  // namespace realm_session_test
