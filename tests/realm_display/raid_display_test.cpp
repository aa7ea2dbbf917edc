// Raids on the realm's buildings: a raided building (or the town wall in
// front of it) burning with the raid's progress, the raider camp's siege
// engines shooting at it, and the enemy tower's name plate and soldiers.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/clip.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/trail.h"
#include "engine/testing/world.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/model/HexGrid.h"
#include "render/scene/ClientBaseLoad.h"
#include "realm/display/ClientCreatureBehaviour.h"
#include "render/scene/ClientCreatureSprites.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "ui/framework/TransformHelpers.h"
#include "tests/realm_display/cell_display_fixture.h"
#include "tests/realm_display/display_fixture.h"
#include "tests/shell/client_fixture.h"

namespace {

using T = ::GridCellType;
using ZarizadirEzoder::ClientGridCell;
using ZarizadirEzoder::ClientRaiderCampStructure;
using ZarizadirEzoder::ClientRealm;
using ZarizadirEzoder::ClientStructure;

// The states text is put straight before the closing "E", so it must end in a space unless it is
// empty. As in the road tests, the caller adds the final "Q".
std::string TypeLine(int x, int y, T type, const std::string& states = "") {
  return "B " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(static_cast<int>(type)) +
         " 2 0 0 0 I 2 0 15 0 " + states + "E\n";
}
// The town castle's state component: a castle cell.
const std::string kCastleState = "F 0 False M 1 2 3 4 65541 ";

std::shared_ptr<engine::Prefab> PrefabOf(const std::string& json) {
  return engine::Prefab::from_json(engine::Json::parse(json), "test.prefab.json");
}

// A burning reference with its fire points at the given heights.
std::shared_ptr<engine::Prefab> BurningRef(const std::string& name, std::initializer_list<float> heights) {
  // Names the points Fire0, Fire1 and so on in the order given. They differ only in height, which
  // lets a test work out the expected burning height from the list: 2, 4, 6 and 8 give 5.
  std::string children;
  int i = 0;
  for (float y : heights)
    children += std::string(children.empty() ? "" : ",") + R"({"name": "Fire)" + std::to_string(i++) +
                R"(", "position": [1, )" + std::to_string(y) + ", 0]}";
  return PrefabOf(R"({"format": "engine.prefab/1", "root": {"name": ")" + name + R"(", "children": [)" + children +
                  "]}}");
}

// Sets up one raid by hand: a camp, its neighbour as the target and the shared burning settings,
// with progress pushed in directly by the tests instead of coming from a running march.
class RaidTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Neighbours are linked before any test reads a cell, since camp, target and town wall are
    // found by their place next to each other.
    for (int32_t y = 0; y < 10; ++y)
      for (int32_t x = 0; x < 10; ++x) realm.Cell(x, y)->SetNeighbours();
    // The settings are a component on a scene object, as in the game, so the fixture holds plain
    // pointers and does not free them.
    settingsObject = &engine::SceneObject::create("ClientBurningSettings");
    settings = &settingsObject->add_component<ZarizadirEzoder::ClientBurningSetup>();
    settings->Shader = "Realm/Burning";
    settings->Particles = {PrefabOf(R"({"format": "engine.prefab/1", "root": {"name": "Fire",
        "components": [{"type": "ParticleSystem", "fields": {"looping": true, "emission": {"rate": 10}}}]}})")};
    // The default reference has four fire points. It fits the test model because "house", the part
    // after "RE_Burning_", occurs in "RE_house_test".
    settings->BurningRef = {BurningRef("RE_Burning_house", {2, 4, 6, 8})};
    // A global pointer, read by the structures themselves. Tests may still change the settings
    // behind it afterwards, and several do.
    ClientRealm::BurningSettings() = settings;
  }
  // Cleared after each test, so that no later test reaches a component that went away with this
  // one's scene.
  void TearDown() override { ClientRealm::BurningSettings() = nullptr; }

  // A raider camp at (4, 4) (packed value as given) attacking its neighbour
  // (5, 4), a house with its main mesh on a node bearing its name.
  ClientStructure& Raid(uint64_t campValue, T targetType = T::Houses) {
    // A castle needs its own state component in the record; the other target types are read
    // without one.
    realm.Read(TypeLine(4, 4, T::RaiderCamp) +
               TypeLine(5, 4, targetType, targetType == T::Base ? kCastleState : "") + "Q");
    camp = realm.Cell(4, 4);
    target = realm.Cell(5, 4);
    // On the camp this field carries the packed value whose bit 23 is the wall flag, while on the
    // target it holds the key of the attacking cell. Both are set after the read, directly on the
    // cells.
    camp->Invader = campValue;
    target->Invader = camp->Key();
    ClientStructure& display = *target->GetClientStructure();
    engine::SceneObject& model = engine::SceneObject::create("RE_house_test");
    // The child repeats the name of its root because the burning look is put on the node that
    // bears the model's name.
    engine::SceneObject& body = engine::SceneObject::create("RE_house_test", &model.transform());
    body.add_component<engine::MeshHolder>();
    // Kept by the fixture, so a test can tell by pointer whether the body wears its own material
    // or a burning copy.
    original = std::make_shared<engine::Material>(nullptr);
    body.add_component<engine::MeshRenderer>().set_shared_material(original);
    display.ChangeModel(&model);
    return display;
  }
  // Relies on the body being the first child, which holds because Raid adds it before any fire is
  // hung under the model.
  static engine::MeshRenderer& Body(const ClientStructure& display) {
    return *display.Model()->transform().get_child(0)->scene_object()->get_component<engine::MeshRenderer>();
  }
  // No list of particles counts as no fires, so the same check serves before, during and after a
  // raid.
  static size_t Fires(const ClientStructure& display) {
    return display.BurningParticles() ? display.BurningParticles()->size() : 0;
  }

  // Declared ahead of the realm, so it is built before it and destroyed after it, and the realm's
  // scene objects have a world throughout.
  engine::testing::World world;
  display_testing::DisplayRealm realm;
  engine::SceneObject* settingsObject = nullptr;
  ZarizadirEzoder::ClientBurningSetup* settings = nullptr;
  // Both cells are null until Raid has run.
  ClientGridCell* camp = nullptr;
  ClientGridCell* target = nullptr;
  std::shared_ptr<engine::Material> original;
};

// Traces the burn value b: without the flag b = p, and with it b = 2p - 1. Point i of n catches at
// b = (i - 1) / n, and the material's amount is 2b, for which 0.6 through a wall gives b = 0.2,
// two fires and 0.4.
TEST_F(RaidTest, FirePointsCatchOneByOneAsTheRaidGoesOn) {
  struct Case {
    uint64_t campValue;
    float progress;
    size_t fires;
    float amount;
  };
  // Bit 23 of the camp's packed value: the raid has to get through a town wall first.
  constexpr uint64_t kWall = uint64_t{1} << 23;
  const Case cases[] = {
      // Without the wall flag the building burns over the whole raid:
      // points 0 and 1 at once, 2 at b = 0.25, 3 at b = 0.5.
      {0, 0.0f, 2, 0.0f},      {0, 0.24f, 2, 0.48f},     {0, 0.25f, 3, 0.5f},
      {0, 0.49f, 3, 0.98f},    {0, 0.5f, 4, 1.0f},
      // Through a wall that is no longer there the building burns in the
      // second half: no fire before p = 0.375, no charring before 0.5.
      {kWall, 0.3f, 0, -0.8f}, {kWall, 0.375f, 1, -0.5f}, {kWall, 0.6f, 2, 0.4f},
  };
  for (const Case& c : cases) {
    // Each case builds a new raid and ends with DestroySelf, so fires lit at a higher progress
    // cannot be counted in the next case.
    ClientStructure& display = Raid(c.campValue);
    display.SetProgressUnderAttack(c.progress);
    EXPECT_EQ(Fires(display), c.fires) << c.campValue << " at " << c.progress;
    // Holds for the 0.3 case as well, where nothing is on fire yet: the burning copy is already
    // there, with a negative amount.
    ASSERT_NE(display.BurningMaterial(), nullptr);
    EXPECT_NEAR(display.BurningMaterial()->get_float("_Amount"), c.amount, 1e-5f) << c.progress;
    // The mean of the four point heights, (2 + 4 + 6 + 8) / 4, whatever the progress.
    EXPECT_NEAR(display.BurningHeight(), 5.0f, 1e-5f);
    display.DestroySelf();
  }
}

TEST_F(RaidTest, ABuildingWithSeveralBurningReferencesGetsItsOwnMaterialBackAfterTheRaid) {
  // Both references fit "RE_house_test"; the second takes over.
  settings->BurningRef = {BurningRef("RE_Burning_house", {2, 4}), BurningRef("RE_Burning_house_test", {6, 8, 10})};
  ClientStructure& display = Raid(0);
  // A weak pointer watches the burning copy without keeping it alive, so that its expiry after the
  // raid shows that no owner is left.
  std::weak_ptr<engine::Material> burning;
  for (float p : {0.1f, 0.2f, 0.45f}) {
    display.SetProgressUnderAttack(p);
    ASSERT_NE(Body(display).shared_material(), original);
    // Taken on the first pass only. Later passes compare with it, which would reveal a copy made
    // anew on each progress step.
    if (burning.expired()) burning = Body(display).shared_material();
    EXPECT_EQ(Body(display).shared_material(), burning.lock()) << "one burning copy all raid long";
  }
  // "house" and "house_test" both occur in the model's name, and the later entry in the list wins.
  EXPECT_EQ(display.BurningRef()->root()->name(), "RE_Burning_house_test");
  // The mean of 6, 8 and 10, taken from the winning reference alone and not mixed with the 2 and 4
  // of the other.
  EXPECT_NEAR(display.BurningHeight(), 8.0f, 1e-5f);
  // With three points the thresholds are -1/3, 0 and 1/3, so at 0.45 all of them burn.
  EXPECT_EQ(Fires(display), 3u);

  // The raid ends: the next frame's progress update removes the look.
  display.UpdateProgressDisplay();
  // The very same material object must be back, not an equal copy.
  EXPECT_EQ(Body(display).shared_material(), original);
  EXPECT_TRUE(burning.expired()) << "no burning copy is left behind";
  EXPECT_EQ(display.BurningParticles(), nullptr);
  EXPECT_EQ(Fires(display), 0u);

  // A castle being raided gets its fire points but keeps its materials.
  ClientStructure& castle = Raid(0, T::Base);
  // At 0.5 the last threshold of 1/3 is passed, so all three points burn, just as on a house.
  castle.SetProgressUnderAttack(0.5f);
  EXPECT_EQ(Fires(castle), 3u);
  EXPECT_EQ(Body(castle).shared_material(), original);
  EXPECT_EQ(castle.BurningMaterial(), nullptr);
}

// A building burns only for a raider camp found through its attacker key. Other attackers and
// unknown keys must leave its look untouched, and must do so without failing.
TEST_F(RaidTest, AnAttackerThatIsNoRaiderCampOrNoCellBurnsNothing) {
  struct Case {
    const char* what;
    T attackerType;
    bool keyOfNoCell;
  };
  const Case cases[] = {{"a castle's looters", T::Base, false},
                        {"an invader camp", T::InvaderCamp, false},
                        {"a key of no cell", T::RaiderCamp, true}};
  for (const Case& c : cases) {
    ClientStructure& display = Raid(0);
    // Reads the attacker's cell again with another type. The target still holds the key of (4, 4),
    // so the lookup succeeds and only the type speaks against burning.
    realm.Read(TypeLine(4, 4, c.attackerType) + "Q");
    // Here the type would be right, but the key leads to no cell at all.
    if (c.keyOfNoCell) target->Invader = 0xFFFFFFFFu;
    // An empty result means that no burning applies, which differs from an amount of 0, where a
    // raided building already has two fires.
    EXPECT_FALSE(display.BurnAmount(0.5f, false).has_value()) << c.what;
    display.SetProgressUnderAttack(0.5f);
    EXPECT_EQ(display.BurningParticles(), nullptr) << c.what;
    EXPECT_EQ(Body(display).shared_material(), original) << c.what;
    // A wall burns through in the first half whoever attacks.
    EXPECT_NEAR(*display.BurnAmount(0.25f, true), 0.5f, 1e-6f) << c.what;
    display.DestroySelf();
  }
}

TEST_F(RaidTest, TheTownWallTowardsTheCampBurnsFirstAndTheBuildingAfterItFalls) {
  // Stands in for the map section that owns the wall models. It knows one wall by its key and
  // returns null for others; the handle also turns null once the wall object is destroyed, which
  // is how the wall falls in this test.
  struct WallSection : display_testing::RecordingSection {
    engine::SceneObject* WallModel(uint32_t key) const override { return key == Key ? Wall.get() : nullptr; }
    uint32_t Key = 0;
    engine::Handle<engine::SceneObject> Wall;
  } section;
  // Added after the house reference. Its "wall_outer" occurs only in the wall's name, so each
  // model finds the reference meant for it.
  settings->BurningRef.push_back(BurningRef("RE_Burning_wall_outer", {3, 5}));
  // The wall flag alone is not enough: the wall must also exist in the grid and have a model in
  // the section, both set up below before the first progress call.
  ClientStructure& display = Raid(uint64_t{1} << 23);
  target->RenderingSection = &section;
  realm.Grid->AddTownWall(target, camp);
  // The key uses the two cells in the same order as AddTownWall above.
  section.Key = VorudizovEdade::HexGrid::GetCellsKey(target, camp);
  engine::SceneObject& wall = engine::SceneObject::create("RE_wall_outer_01");
  section.Wall = &wall;

  display.SetProgressUnderAttack(0.25f);
  EXPECT_EQ(display.BurningModel(), &wall);
  EXPECT_EQ(display.BurningTransform(), &wall.transform());
  // At p = 0.25 the wall has b = 0.5, past both thresholds of its two points, -0.5 and 0.
  EXPECT_EQ(Fires(display), 2u);
  // The one child is the body made by Raid.
  EXPECT_EQ(display.Model()->transform().child_count(), 1) << "the fires hang under the wall";
  EXPECT_EQ(wall.transform().child_count(), 2);
  EXPECT_EQ(Body(display).shared_material(), original) << "a wall gets no burning material";

  // The wall is gone: the building becomes the target at once.
  engine::destroy(&wall);
  // Lets a frame go by so that the destruction is complete and the section's handle is empty when
  // the next progress call asks for the wall.
  world.frame();
  display.SetProgressUnderAttack(0.75f);
  EXPECT_EQ(display.BurningModel(), display.Model());
  // The reference is chosen again for the new target; the wall's fire points would not fit the
  // house.
  EXPECT_EQ(display.BurningRef()->root()->name(), "RE_Burning_house");
  EXPECT_NE(Body(display).shared_material(), original);
  EXPECT_NEAR(display.BurningMaterial()->get_float("_Amount"), 1.0f, 1e-6f) << "b = 2p - 1 = 0.5";
  // The replacement section is a local of this test, so the cell must stop pointing at it before
  // it goes out of scope.
  target->RenderingSection = &realm.Section;
}

// A siege engine as the camps' models carry it: a "fire" clip of a second
// and the launch node on its arm.
engine::SceneObject& SiegeEngine(engine::SceneObject& model, const std::string& name, float x) {
  // Builds the node path Reference/Body/Arm/Projectile, the same one that the generated camp
  // models are checked for at the end of these tests.
  engine::SceneObject& siegeEngine = engine::SceneObject::create(name, &model.transform());
  siegeEngine.transform().set_local_position({x, 0, 0});
  engine::SceneObject& reference = engine::SceneObject::create("Reference", &siegeEngine.transform());
  engine::SceneObject& body = engine::SceneObject::create("Body", &reference.transform());
  engine::SceneObject& arm = engine::SceneObject::create("Arm", &body.transform());
  engine::SceneObject& launch = engine::SceneObject::create("Projectile", &arm.transform());
  launch.transform().set_local_position({0, 6, 0});
  auto clip = std::make_shared<engine::AnimationClip>();
  // The length matters to the shots, which take their timing from the swing. A second is long
  // enough that no swing ends by itself during the test.
  clip->length = 1.0f;
  auto& animation = siegeEngine.add_component<engine::Animation>();
  // Nothing plays until the camp starts it, so a running "fire" clip proves that a shot was made.
  animation.auto_play = false;
  animation.add_clip(clip, "fire");
  return siegeEngine;
}

TEST_F(RaidTest, SiegeEnginesShootAtTheBurningTargetEachWhenItsSwingHasEnded) {
  settings->Projectile = PrefabOf(R"({"format": "engine.prefab/1", "root": {"name": "Shot",
      "components": [{"type": "TrailRenderer", "fields": {"time": 3}}, {"type": "MeshHolder"}, {"type": "MeshRenderer"}]}})");
  settings->Impact = PrefabOf(R"({"format": "engine.prefab/1", "root": {"name": "Impact"}})");
  // With no wall flag the house starts burning at once, so the first progress call below already
  // gives the engines fire points to aim at.
  ClientStructure& house = Raid(0);
  auto& raiders = dynamic_cast<ClientRaiderCampStructure&>(*camp->GetClientStructure());
  engine::SceneObject& model = engine::SceneObject::create("RE_raiders_camp");
  engine::SceneObject& trebuchet = SiegeEngine(model, "RE_trebuchet_01", -5);
  engine::SceneObject& mangonel = SiegeEngine(model, "RE_mangonel_01", 5);
  // The model is handed over before the display is created. After both calls the camp must know
  // its target, the neighbour whose attacker key is its own.
  raiders.ChangeModel(&model);
  raiders.CreateDisplay();
  ASSERT_EQ(raiders.Target(), target);

  // Nothing burns yet: no shots.
  raiders.UpdateProgressDisplay();
  EXPECT_TRUE(raiders.Projectiles().empty());

  house.SetProgressUnderAttack(0.3f);
  raiders.UpdateProgressDisplay();
  // One shot for each engine, made in the same update.
  ASSERT_EQ(raiders.Projectiles().size(), 2u);
  EXPECT_TRUE(trebuchet.get_component<engine::Animation>()->is_playing("fire"));
  for (const auto& shot : raiders.Projectiles()) {
    ASSERT_NE(shot->Object(), nullptr);
    // The prefab's trail lasts 3 seconds; the camp sets it to 0.5 on the shot it creates.
    EXPECT_NEAR(shot->Object()->get_component<engine::TrailRenderer>()->time, 0.5f, 1e-6f);
  }

  // Both swings go on: no more shots. The mangonel's ends first.
  raiders.UpdateProgressDisplay();
  // No time has passed between the two updates, so both clips still play and each engine has to
  // wait.
  EXPECT_EQ(raiders.Projectiles().size(), 2u);
  // Stops one swing by hand in place of letting it run out. The trebuchet keeps swinging, so the
  // count must rise by one and not by two.
  mangonel.get_component<engine::Animation>()->stop("fire");
  raiders.UpdateProgressDisplay();
  EXPECT_EQ(raiders.Projectiles().size(), 3u) << "the mangonel shoots again on its own";

  // The camp goes: its shots with it, and the wall's guard is made again.
  struct WallCreatures : display_testing::RecordingSection {
    // Records what the camp asks of the wall's guard, so that the number of requests, the wall and
    // the create flag can all be checked.
    void WallResetCreature(uint32_t key, bool create) override { Resets.push_back({key, create}); }
    std::vector<std::pair<uint32_t, bool>> Resets;
  } section;
  camp->RenderingSection = &section;
  std::vector<engine::Handle<engine::SceneObject>> shots;
  // Handles are copied out first because the camp drops its list in DestroySelf. They turn false
  // once their objects are gone.
  for (const auto& shot : raiders.Projectiles()) shots.push_back(shot->Object());
  raiders.DestroySelf();
  world.frame();
  for (const auto& shot : shots) EXPECT_FALSE(shot) << "destroyed with the camp";
  ASSERT_EQ(section.Resets.size(), 1u);
  // The true asks for the guard to be created again, not merely removed, on the wall between camp
  // and target.
  EXPECT_EQ(section.Resets[0], std::make_pair(VorudizovEdade::HexGrid::GetCellsKey(camp, target), true));
  // The recording section ends with this test, so the cell gets the realm's own section back.
  camp->RenderingSection = &realm.Section;
}

// Follows one shot without a camp around it. The time steps add up to 0.15 seconds while it rides
// the arm, 0.7 half way through the flight and 1.2 at the end.
TEST_F(RaidTest, AShotRidesTheArmThroughTheWindUpThenFliesAnArcToItsFirePoint) {
  settings->Projectile = PrefabOf(R"({"format": "engine.prefab/1", "root": {"name": "Shot",
      "components": [{"type": "MeshHolder"}, {"type": "MeshRenderer"}]}})");
  settings->Impact = PrefabOf(R"({"format": "engine.prefab/1", "root": {"name": "Impact"}})");
  engine::SceneObject& parent = engine::SceneObject::create("Engine");
  engine::SceneObject& launch = engine::SceneObject::create("Projectile", &parent.transform());
  launch.transform().set_position({0, 5, 0});
  const engine::Vector3 end{20, 5, 0};
  // The shot gets the launch node itself and not just its position, which lets it follow the arm
  // until it is released.
  ClientRaiderCampStructure::Projectile shot(parent.transform(), launch.transform(), end, 1.0f);
  ASSERT_NE(shot.Object(), nullptr);
  EXPECT_EQ(shot.Object()->transform().position(), engine::Vector3(0, 5, 0));

  // The arm swings on during the wind-up; the shot goes with it.
  EXPECT_FALSE(shot.Update(0.1f));
  // Moves the launch node between two updates. The shot must take the new height of 8, which then
  // also becomes the start of its arc.
  launch.transform().set_position({0, 8, 0});
  EXPECT_FALSE(shot.Update(0.05f));
  EXPECT_NEAR(shot.Object()->transform().position().y, 8.0f, 1e-4f);
  // Half way: the middle of the line from the last launch point, 15 higher.
  EXPECT_FALSE(shot.Update(0.55f));
  // The line runs from (0, 8, 0) to (20, 5, 0), so its middle is (10, 6.5, 0). The arc adds 15
  // there, giving 21.5.
  const engine::Vector3 middle = shot.Object()->transform().position();
  EXPECT_NEAR(middle.x, 10.0f, 1e-3f);
  EXPECT_NEAR(middle.y, 6.5f + 15.0f, 1e-3f);
  // True tells the owner that the flight is over; the owner then calls Impact, as the test does
  // next.
  EXPECT_TRUE(shot.Update(0.5f)) << "arrived";

  shot.Impact();
  // Checked before the child is fetched by index. Children stand in order of creation, so the
  // impact is number 2, and the shot hangs under the engine rather than under the launch node.
  ASSERT_EQ(parent.transform().child_count(), 3) << "the launch node, the shot and the impact";
  EXPECT_EQ(parent.transform().get_child(2)->position(), end);
  // The shot object outlives the impact with its mesh switched off, since destroying it at once
  // would cut its trail short.
  EXPECT_FALSE(shot.Object()->get_component<engine::MeshRenderer>()->enabled) << "only the trail still shows";
}

TEST(EnemyTowerPlateTest, ACompleteTowerShowsItsRegionsPlateOnceAndTakesItAway) {
  engine::testing::World world;
  cell_display_testing::CellRealm realm;
  // The region's index ends up in the plate's name: 2 gives "RegionPlate2".
  realm.Regions.ProgressIndex = 2;
  realm.ReadCells(TypeLine(4, 4, T::EnemyTower) + "Q");
  auto& tower = dynamic_cast<ZarizadirEzoder::ClientEnemyTowerStructure&>(*realm.Cell(4, 4)->GetClientStructure());
  tower.UpdateIcons();
  tower.UpdateIcons();
  // The second update must see that the plate is already there. A plate made on each update would
  // show up here as a second entry.
  EXPECT_EQ(realm.Board().Plates, (std::vector<int32_t>{2})) << "shown once";
  EXPECT_EQ(tower.RegionNameplateIcon(), "RegionPlate2");
  // Asks the icon board and not the tower, so a plate that the tower merely forgot about would
  // still be found after DestroySelf.
  const auto shown = [&] {
    const std::vector<std::string> ids = realm.Board().Ids(*realm.Cell(4, 4));
    return std::find(ids.begin(), ids.end(), "RegionPlate2") != ids.end();
  };
  EXPECT_TRUE(shown());

  tower.DestroySelf();
  EXPECT_FALSE(shown());
  // With the name cleared, a later update would not take the plate for one still on show.
  EXPECT_TRUE(tower.RegionNameplateIcon().empty());
}

// Brings in the running client, whose quality settings the test below changes.
class EnemyTowerSoldiersTest : public client_test::ClientFixture {};

// Whether a tower owns its sprite batch depends on the number of cloud slices: with one slice it
// makes its own, with two its soldiers go into the shared batch.
TEST_F(EnemyTowerSoldiersTest, WithOneCloudSliceTheTowersSoldiersDrawInABatchOfTheirOwn) {
  using namespace ZarizadirEzoder;
  Client::Instance().SetQuality(QualityType::Android1High);
  // Creates the real creature settings and puts them in the global handle, where the tower looks
  // for its models. The handle is emptied again at the end.
  ClientRealm::ClientCreaturePeopleSettings() = engine::Handle<ClientCreaturesSetup>(
      ClientComponent::CreateSetup<ClientCreaturesSetup>("Realm/ClientCreaturePeopleSettings"));
  ASSERT_TRUE(ClientRealm::ClientCreaturePeopleSettings());
  CreatureModels* models = ClientRealm::ClientCreaturePeopleSettings()->CreatureModels.get();
  ASSERT_NE(models, nullptr);
  // The maps must be filled before the sprites built on these models are created on the next line.
  models->InitMaps();
  ClientCreatureSprites people(models, "Tarvo_Battle/UnlitSpriteColour");
  // Registers the shared batch for these models. It stays a local of this test, so it has to be
  // taken out again before it ends.
  CreatureSpriteSets::Set(models, &people);
  for (int32_t slices : {1, 2}) {
    // Set before the display is created, because that is when the tower decides on its batch.
    Client::PlatformQualitySettings()->CloudSlices = slices;
    display_testing::DisplayRealm realm;
    realm.Read(TypeLine(4, 4, T::EnemyTower) + "Q");
    auto& tower = dynamic_cast<ClientEnemyTowerStructure&>(*realm.Cell(4, 4)->GetClientStructure());
    engine::SceneObject& model = engine::SceneObject::create("RE_watchtower_summer");
    tower.ChangeModel(&model);
    tower.CreateDisplay();
    if (slices == 1) {
      ASSERT_NE(tower.ClientSprites(), nullptr);
      // Not null is not enough: the tower must not simply have been handed the shared batch.
      EXPECT_NE(tower.ClientSprites(), &people);
      // Runs one step with the tower's own batch, so that its update path is used before the batch
      // is taken down.
      tower.FrameStepUpdate(0.1f);
      tower.DestroySelf();
      EXPECT_EQ(tower.ClientSprites(), nullptr) << "the batch goes with the tower";
    } else {
      EXPECT_EQ(tower.ClientSprites(), nullptr) << "several cloud slices: the shared batch draws them";
    }
  }
  // The set lets go of its pointer first; only then is the batch itself destroyed.
  CreatureSpriteSets::Clear();
  people.Destroy();
  ClientRealm::ClientCreaturePeopleSettings() = nullptr;
}

// Ties the shipped content to the code that looks nodes up by name. A node renamed in a model
// would otherwise only show as a missing fire, pile or siege engine in play.
TEST(RaidModelsTest, TheGeneratedModelsCarryTheNodesTheirDisplaysLookUp) {
  engine::testing::World world;
  engine::register_model_loaders();
  engine::Resources::init(std::filesystem::path(HEXMARCH_SOURCE_DIR) / "content");
  using ZarizadirEzoder::ClientStructuresLoad;
  using ZarizadirEzoder::TransformHelpers;
  // Both quality levels have their own models, so each must pass the whole list.
  for (const char* quality : {"HQ", "LQ"}) {
    ClientStructuresLoad loader(SeasonType::Winter, quality);
    // Gives null when there is no model, which lets each use below fail with its own message
    // instead of crashing.
    const auto model = [&](T type) {
      engine::Prefab* prefab = loader.GetStructureModel(0, 7, type, 0, SeasonType::Winter, false);
      return prefab ? prefab->root() : nullptr;
    };
    // A dam's root draws its wall and holds one child, its corner.
    engine::SceneObject* dam = model(T::Dam);
    ASSERT_NE(dam, nullptr) << quality;
    EXPECT_NE(dam->get_component<engine::MeshRenderer>(), nullptr) << quality;
    // The exact count guards the fetch by index on the next line, and an extra node would make it
    // ambiguous which child is the corner.
    ASSERT_EQ(dam->transform().child_count(), 1) << quality;
    EXPECT_NE(dam->transform().get_child(0)->scene_object()->get_component<engine::MeshRenderer>(), nullptr);
    engine::Prefab* corner = loader.GetDamWallStructure(false, true);
    ASSERT_NE(corner, nullptr);
    EXPECT_NE(corner->root()->get_component<engine::MeshRenderer>(), nullptr);

    // Deposits: ten piles, the first direct child ending in each number.
    for (T deposit : {T::StoneDeposit, T::GoldDeposit, T::SilverDeposit, T::CoalDeposit}) {
      engine::SceneObject* root = model(deposit);
      ASSERT_NE(root, nullptr);
      for (int i = 1; i <= 10; ++i) {
        // Numbers are written with two digits, so 1 becomes "01" and 10 stays "10", and no pile
        // can be taken for another.
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        const engine::Transform* pile = nullptr;
        // Stops at the first child whose name ends in the number, the way the display picks its
        // pile.
        for (int c = 0; c < root->transform().child_count() && !pile; ++c) {
          const std::string& name = root->transform().get_child(c)->scene_object()->name();
          // The length is tested first, as cutting the last two characters off a shorter name
          // would throw.
          if (name.size() >= 2 && name.substr(name.size() - 2) == number) pile = root->transform().get_child(c);
        }
        ASSERT_NE(pile, nullptr) << root->name() << " " << number;
        // An earlier child that happened to end in the same digits would be found in place of the
        // pile; this comparison catches it.
        EXPECT_EQ(pile->scene_object()->name(), "RE_pile_" + number);
      }
    }

    engine::SceneObject* workshop = model(T::Workshop);
    ASSERT_NE(workshop, nullptr);
    // Searched with inactive nodes included, since a workshop may hide the engines it is not
    // building.
    for (const char* node : {"RE_workshop_ballista", "RE_workshop_mangonel", "RE_workshop_trebuchet"})
      EXPECT_NE(TransformHelpers::FindIncludingInactive(&workshop->transform(), node), nullptr) << node;

    // The camp's engines: direct children with a fire clip and a launch node.
    engine::SceneObject* campTemplate = model(T::RaiderCamp);
    ASSERT_NE(campTemplate, nullptr);
    // The animations are examined on a live copy, which is destroyed after the count, so the
    // loaded template stays as it was.
    engine::SceneObject* camp = engine::instantiate(*campTemplate);
    int engines = 0;
    for (int c = 0; c < camp->transform().child_count(); ++c) {
      engine::SceneObject* child = camp->transform().get_child(c)->scene_object();
      // The engines are recognised by a part of their name, so other children of the camp, such as
      // tents, are passed over.
      if (child->name().find("trebuchet") == std::string::npos && child->name().find("mangonel") == std::string::npos)
        continue;
      ++engines;
      auto* animation = child->get_component<engine::Animation>();
      ASSERT_NE(animation, nullptr) << child->name();
      ASSERT_NE(animation->state("fire"), nullptr) << child->name();
      // A swing of half a second or less would leave too little time for the wind-up and the
      // flight of a shot.
      EXPECT_GT(animation->state("fire")->length(), 0.5f);
      EXPECT_NE(child->transform().find("Reference/Body/Arm/Projectile"), nullptr) << child->name();
    }
    // Exactly one shot per engine leaves the camp at a time, so this count also sets how many fly
    // at once.
    EXPECT_EQ(engines, 2) << quality;
    engine::destroy(camp);

    // A house fits a burning reference and burns on a node bearing its name.
    engine::SceneObject* houses = model(T::Houses);
    ASSERT_NE(houses, nullptr);
    // The same shape as the model built in Raid: a node below the root that repeats the root's
    // name and takes the burning material.
    EXPECT_NE(houses->transform().find(houses->name()), nullptr) << houses->name();
  }
  // The settings do not depend on the quality, so they are checked once, after the loop.
  auto settings = engine::Resources::load<engine::Prefab>("Realm/ClientBurningSettings");
  ASSERT_NE(settings, nullptr);
  const auto* burning = settings->get_component<ZarizadirEzoder::ClientBurningSetup>();
  ASSERT_NE(burning, nullptr);
  EXPECT_EQ(burning->Shader, "Realm/Burning");
  EXPECT_NE(burning->Projectile, nullptr);
  EXPECT_NE(burning->Impact, nullptr);
  EXPECT_FALSE(burning->Particles.empty());
  bool housesFit = false;
  for (const auto& reference : burning->BurningRef) {
    ASSERT_NE(reference, nullptr);
    // A reference without children has no fire points, so a building matched to it would never
    // catch fire.
    EXPECT_GT(reference->root()->transform().child_count(), 0) << reference->root()->name();
    // Cuts off the eleven characters of "RE_Burning_" and looks for the rest in a house model's
    // name: "RE_Burning_houses" would leave "houses", which occurs there. Once one reference fits,
    // the result stays true.
    housesFit = housesFit || std::string("RE_houses_block_tier02a_LQ_R2T").find(reference->root()->name().substr(11)) !=
                                 std::string::npos;
  }
  EXPECT_TRUE(housesFit);
}

}  // namespace
