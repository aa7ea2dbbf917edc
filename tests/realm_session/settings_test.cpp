/*
 * Checks how creating a realm controller loads the shipped settings objects, which of them a later
 * interface set-up loads again, and what destroying the realm releases. The tests set a quality,
 * create a realm and then read the results through static accessors on ClientRealm and the child
 * objects of the client's settings group. Because most of those objects outlive a realm scene, a
 * test that needs another first load destroys the client instance before it sets the quality. The
 * last tests use no realm: they build single settings components in a world of their own and call
 * their lookups directly.
 */
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/RealmSceneServices.h"
#include "shell/Client.h"
#include "tests/shell/client_fixture.h"
#include "tests/support/service_doubles.h"

namespace {

using namespace ZarizadirEzoder;

// Keeps a handle to each realm a test creates, so that teardown can destroy the ones still alive
// while the scene services are in place.
class RealmSettingsTest : public client_test::ClientFixture {
 protected:
  // The base fixture comes first because the later steps use the client. The clock and the quality
  // must both be in place before a realm is created, since its creation already reads them.
  void SetUp() override {
    ClientFixture::SetUp();
    RealmSceneServices::Reset();
    RealmSceneServices::Get().Clock.Use(clock_);
    Client::Instance().SetQuality(QualityType::Android1High);
  }
  // Works in the reverse order of the set-up: realms go first, then the services, then the client.
  // A realm the test has destroyed itself is skipped, either because its handle is empty or
  // because its Destroyed flag is set.
  void TearDown() override {
    for (auto& realm : realms_)
      if (ClientRealm* r = realm.get(); r && !r->Destroyed) r->Destroy();
    realms_.clear();
    RealmSceneServices::Reset();
    ClientFixture::TearDown();
  }

  // A realm controller on a new object; its creation runs the first interface set-up.
  ClientRealm& CreateRealm() {
    auto& object = engine::SceneObject::create("Realm");
    // Adding the component runs a whole set-up at once, so a test has to install its displays,
    // quality, scene objects and reconnect texture before this call.
    ClientRealm& realm = object.add_component<ClientRealm>();
    realms_.emplace_back(&realm);
    return realm;
  }

  // Names of the settings holder's children that are not being destroyed,
  // from `from` on.
  static std::vector<std::string> HolderNames(int from = 0) {
    // `from` is a child index, usually the count taken before a realm was created, so that only
    // what the realm added is listed. Destroyed objects stay in the child list until a frame has
    // run, hence the check for pending ones.
    std::vector<std::string> names;
    engine::Transform* holder = Client::Instance().SetupsGroup();
    for (int i = from; i < holder->child_count(); ++i) {
      engine::SceneObject* child = holder->get_child(i)->scene_object();
      if (!child->is_pending_destroy()) names.push_back(child->name());
    }
    return names;
  }

  // A null parent makes a root object.
  static engine::SceneObject& Node(const std::string& name, engine::SceneObject* parent) {
    return engine::SceneObject::create(name, parent ? &parent->transform() : nullptr);
  }

  std::vector<engine::Handle<ClientRealm>> realms_;
  // The quarter second shows that the ping time stays a double: a float near 1.7 billion moves in
  // steps of 128 and would lose it.
  test_support::ManualClock clock_{1700000000.25};
};

// Runs three set-ups in one client run: the realm's creation, a repeat on the same realm, and the
// creation of a second realm.
TEST_F(RealmSettingsTest, FirstSetUpLoadsEverySettingsObjectInOrderLaterOnesOnlyTheCreatures) {
  test_support::TestDisplayFactory displays;
  displays.MakesLoaders = true;
  RealmSceneServices::Get().Displays.Use(displays);
  std::vector<std::string>& loaders = displays.Loaders;
  const int before = Client::Instance().SetupsGroup()->child_count();
  ClientRealm& realm = CreateRealm();

  // The order counts, as the lists are compared element by element. The three creature objects
  // stand last, so when they are loaded again and appended behind the other twenty, the list reads
  // the same as after the first set-up.
  const std::vector<std::string> expected = {"ClientParticleSettings HQ(Clone)",
                                             "ClientRealmSettings(Clone)",
                                             "ClientRealmUISettings(Clone)",
                                             "ClientFireSettings(Clone)",
                                             "ClientCameraSettings(Clone)",
                                             "ClientCelebrationSettings(Clone)",
                                             "ClientTerrainSettings(Clone)",
                                             "ClientCloudSettings(Clone)",
                                             "ClientGrassSettings(Clone)",
                                             "ClientNaturalFoodSettings(Clone)",
                                             "ClientPathSettings(Clone)",
                                             "ClientBoatsSettings(Clone)",
                                             "ClientWindSettings(Clone)",
                                             "ClientProgressBarSettings(Clone)",
                                             "ClientCellLevelColorsSettings(Clone)",
                                             "ClientMasterBannerSettings(Clone)",
                                             "ClientBurningSettings(Clone)",
                                             "ClientWaterfallParticlesSettings(Clone)",
                                             "ClientPositionSettings(Clone)",
                                             "ClientVikingsBoatsSettings HQ(Clone)",
                                             "ClientCreatureAnimalsSettings(Clone)",
                                             "ClientCreaturePeopleSettings(Clone)",
                                             "ClientCreaturesMiscSettings(Clone)"};
  EXPECT_EQ(HolderNames(before), expected);
  EXPECT_EQ(realm.LastPingSendTime, 1700000000.25);

  // These addresses are compared again after the later set-ups: an equal address means the object
  // was kept, a different one that it was loaded anew.
  ClientRealmSetup* realmSettings = ClientRealm::RealmSettings().get();
  ClientTerrainSetup* terrain = ClientRealm::TerrainSettings().get();
  ClientCreaturesSetup* people = ClientRealm::ClientCreaturePeopleSettings().get();
  ASSERT_NE(realmSettings, nullptr);
  ASSERT_NE(people, nullptr);
  ASSERT_NE(people->CreatureModels.get(), nullptr);
  // The set-up has to build the name maps as well as load the object, because FindModel finds
  // nothing without them.
  EXPECT_TRUE(people->CreatureModels->ModelsMap.has_value());
  ASSERT_NE(ClientRealm::ClientCreatureAnimalsSettings().get(), nullptr);
  EXPECT_TRUE(ClientRealm::ClientCreatureAnimalsSettings()->CreatureModels->ModelsMap.has_value());

  // A second set-up (the screen size changed), and a second realm scene of the run.
  realm.InitialiseUI();
  CreateRealm();
  // Lets the pending destructions finish. From here on `people` points to an object that is gone
  // and may only be compared, not dereferenced.
  world().frame();
  EXPECT_EQ(ClientRealm::RealmSettings().get(), realmSettings);
  EXPECT_EQ(ClientRealm::TerrainSettings().get(), terrain);
  EXPECT_NE(ClientRealm::ClientCreaturePeopleSettings().get(), nullptr);
  EXPECT_NE(ClientRealm::ClientCreaturePeopleSettings().get(), people);
  EXPECT_EQ(HolderNames(before), expected)
      << "the earlier creature settings are gone, nothing else was loaded again";
  // Each loader appears once although three set-ups ran, so the ruined models too are requested
  // only by the first.
  EXPECT_EQ(loaders, (std::vector<std::string>{"Town Ruined", "Structures Ruined"}));
  EXPECT_NE(ClientRealm::TownSettingsRuined(), nullptr);
  EXPECT_NE(ClientRealm::RuinedStructureSettings(), nullptr);
}

TEST_F(RealmSettingsTest, ParticleSettingsFollowTheQualityAndReloadOnlyWhenTheirNameChanges) {
  ClientRealm& realm = CreateRealm();
  ClientParticleSetup* high = ClientRealm::ParticleSettings().get();
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(high->scene_object()->name(), "ClientParticleSettings HQ(Clone)");
  // The resource name is the path without the clone suffix; the loaded object carries its last
  // part plus "(Clone)".
  EXPECT_EQ(ClientRealm::ParticleSettingsResourceName(), "Realm/ClientParticleSettings HQ");

  realm.InitialiseUI();
  EXPECT_EQ(ClientRealm::ParticleSettings().get(), high) << "same name: kept";

  // Changing the quality loads nothing by itself; the next set-up picks the new name and replaces
  // the object.
  Client::Instance().SetQuality(QualityType::Android3Low);
  realm.InitialiseUI();
  ClientParticleSetup* low = ClientRealm::ParticleSettings().get();
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(low->scene_object()->name(), "ClientParticleSettings LQ(Clone)");
  // Once-per-run objects stay as first loaded.
  EXPECT_EQ(ClientRealm::VikingsBoatsSettings()->scene_object()->name(),
            "ClientVikingsBoatsSettings HQ(Clone)");

  // Going back loads the high-quality object again. The check is by name, since the object `high`
  // pointed to was replaced.
  Client::Instance().SetQuality(QualityType::Android1High);
  realm.InitialiseUI();
  EXPECT_EQ(ClientRealm::ParticleSettings()->scene_object()->name(), "ClientParticleSettings HQ(Clone)");
}

// Middle quality gives 4 subdivisions and low quality 3. The terrain object is kept for a whole
// run, so the second value is read in a new run.
TEST_F(RealmSettingsTest, TerrainBorderSubdivisionsComeFromTheQuality) {
  Client::Instance().SetQuality(QualityType::Android2Middle);
  CreateRealm();
  ASSERT_NE(ClientRealm::TerrainSettings().get(), nullptr);
  EXPECT_EQ(ClientRealm::TerrainSettings()->CellBorderSubdivisions, 4);
  // A new run at low quality: low-quality particles and Viking boats for the whole run.
  Client::DestroyInstance();
  world().frame();
  // Set on the new client instance and before the realm exists, because the first load also fixes
  // which Viking boats the run keeps.
  Client::Instance().SetQuality(QualityType::Android3Low);
  CreateRealm();
  EXPECT_EQ(ClientRealm::TerrainSettings()->CellBorderSubdivisions, 3);
  EXPECT_EQ(ClientRealm::VikingsBoatsSettings()->scene_object()->name(),
            "ClientVikingsBoatsSettings LQ(Clone)");
  EXPECT_EQ(ClientRealm::ParticleSettings()->scene_object()->name(), "ClientParticleSettings LQ(Clone)");
}

TEST_F(RealmSettingsTest, ShippedAssetsCarryTheComponentDefaults) {
  CreateRealm();
  ClientRealmSetup& realm = *ClientRealm::RealmSettings();
  ClientRealmUISetup& ui = *ClientRealm::RealmUISettings();
  ClientTerrainSetup& terrain = *ClientRealm::TerrainSettings();
  struct Case {
    const char* what;
    double actual;
    double expected;
  };
  // Integer members are cast because braces do not allow an implicit integer to double conversion,
  // while a float widens freely. The cell radii are half a width divided by half the square root
  // of 3: 17 / 0.8660254 is about 19.63 for the total width of 34, and 12 / 0.8660254 about 13.86
  // for the 24 left after the border of 10.
  const Case cases[] = {
      {"ResendMessageSeconds", static_cast<double>(realm.ResendMessageSeconds), 4},
      // The realm's own nearest pitch: steeper than the default 20, so that the
      // nearest view's upper edge comes down to the ground.
      {"CameraMinimumAngle", realm.CameraMinimumAngle, 35},
      {"BatchMaxVertexCount", static_cast<double>(realm.BatchMaxVertexCount), 65000},
      {"UIConstructionProgressBarWidth", static_cast<double>(ui.UIConstructionProgressBarWidth), 200},
      {"ArmySetupPanelInjuredColor.g", ui.ArmySetupPanelInjuredColor.g, 0},
      {"MedalsExplodeSpeed", ui.BattleResultsSettings.MedalsExplodeSpeed, 3200},
      {"CastleSceneY", ui.UpgradePanelSettings.CastleSceneY, -25},
      {"CellTotalWidth", terrain.CellTotalWidth, 34},
      {"CellBorderWidth", terrain.CellBorderWidth, 10},
      {"CellRadius", terrain.CellRadius(), 34 * 0.5 / 0.8660254},
      {"CellInnerRadius", terrain.CellInnerRadius(), 24 * 0.5 / 0.8660254},
      {"ParticleAmbientTimeMax", ClientRealm::ParticleSettings()->ParticleAmbientTimeMax, 240},
      {"FarFocalDiscanceDOF", ClientRealm::CameraSettings()->FarFocalDiscanceDOF, 429.26},
      {"Near34FocalSize", ClientRealm::CameraSettings()->Near34FocalSize, 80},
      {"NumGrassLevels", static_cast<double>(ClientRealm::GrassSettings()->NumGrassLevels), 10},
      {"TranslationAnimationVelocity", ClientRealm::ClientNaturalFoodSettings()->TranslationAnimationVelocity,
       0.5},
      {"RealmWindLQLargeScreen", ClientRealm::WindSettings()->RealmWindLQLargeScreen, 0.75},
      {"StaindglassVel", ClientRealm::CelebrationSettings()->StaindglassVel, 6},
      {"TreeHighMinMax.y", ClientRealm::ClientCreaturesMiscSettings()->TreeHighMinMax.y, 25},
      {"ConnectedPathSections",
       static_cast<double>(ClientRealm::PathSettings()->ConnectedPathSections.size()), 14},
  };
  // The tolerance absorbs float rounding: 429.26 has no exact float, but the nearest one is less
  // than 0.00002 away.
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-4) << c.what;
  EXPECT_FALSE(realm.EditMode());
  EXPECT_TRUE(ClientRealm::CellLevelColorsSettings()->Colors.empty());
}

TEST_F(RealmSettingsTest, EffectInfosAreKeyedByNameTheLaterOfTwoWinning) {
  // A copy of the shipped content whose low-quality particle settings name
  // one effect twice.
  const std::filesystem::path root = world().persistent_dir() / "content";
  // The copy lies in the test world's own directory, so the shipped content is not changed by the
  // overwrite that follows.
  std::filesystem::copy(HEXMARCH_SOURCE_DIR "/content", root, std::filesystem::copy_options::recursive);
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the resources are read from the new root.
  std::ofstream(root / "resources/Realm/ClientParticleSettings LQ.prefab.json")
      << R"({ "format": "engine.prefab/1", "root": { "name": "ClientParticleSettings LQ",
             "components": [ { "type": "ClientParticleSetup", "fields": { "ParticleEffectsInfo": [
               { "Name": "RE_smoke", "ShowCondition": "None" },
               { "Name": "RE_fire", "ShowCondition": "WhenBurning" },
               { "Name": "RE_smoke", "ShowCondition": "WhenBurning" } ] } } ] } })";
  engine::Resources::init(root);
  Client::DestroyInstance();
  Client::Instance().SetQuality(QualityType::Android3Low);
  ClientRealm& realm = CreateRealm();

  // Three entries give two keys. RE_smoke keeps the place of its first entry but takes the
  // condition of its second, and it comes before RE_fire, so the map runs in order of first
  // insertion and not by name.
  ASSERT_EQ(ClientRealm::ParticleEffectsInfo().size(), 2u);
  auto it = ClientRealm::ParticleEffectsInfo().begin();
  EXPECT_EQ(it->first, "RE_smoke");
  EXPECT_EQ(it->second.ShowCondition, ShowCondition::WhenBurning);
  EXPECT_EQ((++it)->first, "RE_fire");

  // High quality ships no effects: the map is built anew, not added to.
  Client::Instance().SetQuality(QualityType::Android1High);
  realm.InitialiseUI();
  EXPECT_TRUE(ClientRealm::ParticleEffectsInfo().empty());
}

// Runs the same set-up twice, once without and once with a texture left by a reconnect; only the
// second may show the dissolve widget.
TEST_F(RealmSettingsTest, InterfaceSetUpHidesTheCrossDissolveAndDropsTheStepPanel) {
  struct Variant {
    bool reconnect;
  };
  for (Variant v : {Variant{false}, Variant{true}}) {
    SCOPED_TRACE(v.reconnect ? "with a reconnect screenshot" : "without a screenshot");
    engine::SceneObject& uiRoot = Node("UIRoot", nullptr);
    engine::SceneObject& crossDissolve = Node("CrossDissolve", &Node("UICamera", &uiRoot));
    engine::SceneObject& texture = Node("Texture", &crossDissolve);
    auto& widget = texture.add_component<engine::ui::TextureWidget>();
    // Starts transparent and tinted, so that the white, opaque colour expected with a screenshot
    // can only come from the set-up.
    widget.set_color(engine::Color(0.2f, 0.3f, 0.4f, 0));
    // The step panel lies below an inactive parent, which an ordinary search for active objects
    // would miss.
    engine::SceneObject& hidden = Node("Panels", &uiRoot);
    hidden.set_active(false);
    engine::SceneObject& stepPanel = Node("StepPanel", &Node("Group", &hidden));
    engine::Handle<engine::SceneObject> stepHandle(&stepPanel);
    // Must be set before the realm is created, because the set-up that reads it runs during
    // creation.
    Client::TextureReconnect = v.reconnect ? std::make_shared<HeadlessRenderTexture>(64, 32) : nullptr;

    ClientRealm& realm = CreateRealm();
    EXPECT_EQ(texture.self_active(), v.reconnect);
    EXPECT_TRUE(stepPanel.is_pending_destroy());
    if (v.reconnect) {
      EXPECT_EQ(realm.ScreenTexture, Client::TextureReconnect);
      EXPECT_EQ(widget.color.r, 1.0f);
      EXPECT_EQ(widget.color.a, 1.0f);
    } else {
      EXPECT_EQ(realm.ScreenTexture, nullptr);
    }
    // Destruction is only marked until a frame runs; after that the handle must be empty.
    world().frame();
    EXPECT_FALSE(stepHandle.get());

    // The next round builds objects of the same names, so these must be gone first or a lookup by
    // path could find the old ones. The reconnect texture is static and would otherwise carry
    // over.
    realm.Destroy();
    engine::destroy(uiRoot);
    Client::TextureReconnect = nullptr;
    world().frame();
  }
}

// Without a UIRoot the settings still load, and a reconnect texture is still taken over as the
// screen texture although there is no widget to show it.
TEST_F(RealmSettingsTest, InterfaceSetUpWithoutTheInterfaceObjectsDoesNothingMore) {
  ClientRealm& realm = CreateRealm();
  EXPECT_NE(ClientRealm::RealmSettings().get(), nullptr);
  Client::TextureReconnect = std::make_shared<HeadlessRenderTexture>(64, 32);
  realm.InitialiseUI();
  EXPECT_EQ(realm.ScreenTexture, Client::TextureReconnect);
}

TEST_F(RealmSettingsTest, TearDownClearsTheFlagTextureAndDropsOnlyTheCreatureSettings) {
  ClientRealm& realm = CreateRealm();
  // The test shares ownership of the material, so it can still look at it after the realm is
  // destroyed and see that only its texture was cleared.
  auto flags = std::make_shared<engine::Material>(nullptr);
  flags->set_main_texture(std::make_shared<engine::Texture2D>(4, 4));
  ClientRealm::RealmSettings()->CrestFlagsMaterial = flags;
  // Kept as a raw pointer because the accessor's handle is empty after Destroy. It may be read
  // below only because no frame runs in between.
  CreatureModels* people = ClientRealm::ClientCreaturePeopleSettings()->CreatureModels.get();
  ASSERT_NE(people, nullptr);
  ASSERT_NE(flags->main_texture(), nullptr);
  ASSERT_TRUE(people->ModelsMap.has_value());

  realm.Destroy();
  EXPECT_EQ(flags->main_texture(), nullptr);
  EXPECT_FALSE(people->ModelsMap.has_value()) << "the name maps are released";
  EXPECT_FALSE(ClientRealm::ClientCreaturePeopleSettings());
  EXPECT_FALSE(ClientRealm::ClientCreatureAnimalsSettings());
  EXPECT_FALSE(ClientRealm::ClientCreaturesMiscSettings());
  EXPECT_TRUE(ClientRealm::RealmSettings()) << "once-per-run objects outlive the scene";
  EXPECT_TRUE(ClientRealm::ParticleSettings());
}

// ---- the settings components' own operations ------------------------------------------

TEST(RealmSettingsRecords, SelectionHeightFallsBackToGrassForATypeWithoutAField) {
  engine::testing::World world;
  auto& ui = engine::SceneObject::create("UI").add_component<ClientRealmUISetup>();
  // Each field has its own value, so a lookup that reads the wrong field shows up. A wall that
  // found its field would give 9, not the 1.5 of grass.
  ui.HexSelectorHeights.Grass = 1.5f;
  ui.HexSelectorHeights.Farm = 4;
  ui.HexSelectorHeights.Wall = 9;
  ui.HexSelectorHeights.HuntingWolves = 2.5f;
  EXPECT_EQ(ui.HexSelectionHeight(GridCellType::Farm), 4.0f);
  EXPECT_EQ(ui.HexSelectionHeight(GridCellType::HuntingWolves), 2.5f);
  EXPECT_EQ(ui.HexSelectionHeight(GridCellType::TownWall), 1.5f) << "the record's field is called Wall";
  EXPECT_EQ(ui.HexSelectionHeight(GridCellType::None), 1.5f);
}

TEST(RealmSettingsRecords, CreatureModelMapsTakeTheLaterOfTwoNamesAndAreReleased) {
  engine::testing::World world;
  auto& models = engine::SceneObject::create("Models").add_component<CreatureModels>();
  // Sized before InitMaps, because FindModel hands out pointers into this vector and a later
  // resize could leave them dangling.
  models.Models.resize(3);
  models.Models[0].Name = "Deer";
  models.Models[1].Name = "Peasant";
  models.Models[1].Animations = {{"Walk", 0, {0, 3}, 1}, {"Idle", 0, {6}, 2}, {"Walk", 0, {9}, 0.5f}};
  models.Models[2].Name = "Deer";
  EXPECT_EQ(models.FindModel("Deer"), nullptr) << "no maps before InitMaps";

  models.InitMaps();
  // Comparing addresses shows that the second Deer won and that the result is the stored element,
  // not a copy.
  EXPECT_EQ(models.FindModel("Deer"), &models.Models[2]);
  const CreatureModels::Animation* walk = models.FindModel("Peasant")->FindAnimation("Walk");
  ASSERT_NE(walk, nullptr);
  // The first Walk has length 1 and the last 0.5, so the later of two animations wins just as the
  // later model does.
  EXPECT_EQ(walk->Lenght, 0.5f);
  EXPECT_EQ(models.FindModel("Wolf"), nullptr);

  // Releasing drops the model map and each model's animation map but leaves the models themselves,
  // so lookups return null again as they did before InitMaps.
  models.ReleaseMaps();
  EXPECT_FALSE(models.ModelsMap.has_value());
  EXPECT_FALSE(models.Models[1].AnimationsMap.has_value());
  EXPECT_EQ(models.FindModel("Peasant"), nullptr);
}

TEST(RealmSettingsRecords, PositionReferencesGroupTheirMarkersSortedByName) {
  engine::testing::World world;
  auto node = [](const char* name, engine::SceneObject* parent) -> engine::SceneObject& {
    return engine::SceneObject::create(name, parent ? &parent->transform() : nullptr);
  };
  engine::SceneObject& holder = node("ClientPositionSettings", nullptr);
  auto& positions = holder.add_component<ClientPositionSetup>();
  engine::SceneObject& bridge = node("Bridge_ref", &holder);
  engine::SceneObject& pathA = node("PathA", &bridge);
  node("p2", &pathA);
  engine::SceneObject& p1 = node("p1", &pathA);
  // A second group with a name already used. It replaces the first instead of joining it, so p1
  // and p2 are lost and only q9 remains.
  engine::SceneObject& pathALater = node("PathA", &bridge);
  engine::SceneObject& q9 = node("q9", &pathALater);
  engine::SceneObject& pathB = node("PathB", &bridge);
  // Created before b1 on purpose: the expected order b1, b2 can then only come from sorting.
  engine::SceneObject& b2 = node("b2", &pathB);
  engine::SceneObject& b1 = node("b1", &pathB);
  engine::SceneObject& house = node("Houses_ref", &holder);
  // The order here sets the index that PositionPath and GetIndexRef share: 0 for the bridge, 1 for
  // the houses.
  positions.PositionRef = {engine::Handle<engine::SceneObject>(&bridge),
                           engine::Handle<engine::SceneObject>(&house)};

  positions.Initialise();
  ASSERT_EQ(positions.PositionPath.size(), 2u);
  const auto& groups = positions.PositionPath[0];
  ASSERT_EQ(groups.size(), 2u);
  ASSERT_EQ(groups.at("PathA").size(), 1u);
  EXPECT_EQ(groups.at("PathA")[0].get(), &q9) << "the later group of a name replaces the earlier";
  ASSERT_EQ(groups.at("PathB").size(), 2u);
  EXPECT_EQ(groups.at("PathB")[0].get(), &b1);
  EXPECT_EQ(groups.at("PathB")[1].get(), &b2);
  // A reference without groups still gets an empty entry, which keeps the later indices in line
  // with PositionRef.
  EXPECT_TRUE(positions.PositionPath[1].empty());
  (void)p1;

  // The names need not be equal: "Bridge" from Bridge_ref is found inside the clone's longer name.
  // An object that fits no reference gives -1, which a caller must check before using it as an
  // index.
  EXPECT_EQ(positions.GetIndexRef("RE_Bridge_01(Clone)"), 0);
  EXPECT_EQ(positions.GetIndexRef("Houses_T2"), 1);
  EXPECT_EQ(positions.GetIndexRef("Tavern"), -1);
}

}  // namespace
