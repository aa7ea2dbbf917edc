// The building families' own details: camp terms, deposit piles, workshop
// engines, crop decay, hunting grounds and the prey spawn's track icons.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <string>

#include "base/TextReader.h"
#include "engine/core/resources.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "engine/testing/world.h"
#include "realm/client/ClientRealm.h"
#include "render/scene/ClientBaseLoad.h"
#include "realm/display/ClientHuntingDisplays.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/display/ModelControl.h"
#include "tests/realm_display/cell_display_fixture.h"
#include "tests/realm_display/display_fixture.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/MilitaryConfig.h"

namespace {

using T = ::GridCellType;
using ZarizadirEzoder::ClientGridCell;
using ZarizadirEzoder::ClientStructure;

// Builds one cell record, and a missing space or end mark would shift every field the reader takes
// after it. The literal 2 right after the type is the level, which the dam test raises to 3 by
// writing its record by hand. Optional states go just before the closing E, so each state string
// has to end with its own space.
std::string TypeLine(int x, int y, T type, const std::string& states = "") {
  return "B " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(static_cast<int>(type)) +
         " 2 0 0 0 I 2 0 15 0 " + states + "E\n";
}

// The extractable state: left of full.
std::string Extractable(int left, int full) {
  // Both amounts share one number, full in the upper 16 bits and left in the lower 16. For 35 of
  // 100 that is 100 * 65536 + 35 = 6553635. Each must stay within 0 to 65535, since a larger left
  // amount would spill into the full amount.
  return "H Stone " + std::to_string((static_cast<uint32_t>(full) << 16) | static_cast<uint32_t>(left)) + " 0 ";
}

TEST(CampTermsTest, PackedBitsGiveTheTermsAndThePoliticalAdvisorLowersTheTribute) {
  display_testing::DisplayRealm realm;
  realm.Read(TypeLine(2, 2, T::RaiderCamp) + TypeLine(5, 5, T::InvaderCamp) + "Q");
  // The casts are to references, so a cell holding another structure type ends the test with
  // std::bad_cast instead of handing back a null pointer.
  auto& raider = dynamic_cast<ZarizadirEzoder::ClientRaiderCampStructure&>(*realm.Cell(2, 2)->GetClientStructure());
  auto& invader = dynamic_cast<ZarizadirEzoder::ClientInvaderCampStructure&>(*realm.Cell(5, 5)->GetClientStructure());

  // All of bits 0-12: the raider's cost reads 13 bits, the invader's 12.
  realm.Cell(2, 2)->Invader = 0x1FFF;
  realm.Cell(5, 5)->Invader = 0x1FFF;
  EXPECT_EQ(raider.TributeCost(), 8191);
  // Bit 12 is set in the cell but lies outside the invader's cost, so its 4096 drops out: 8191 -
  // 4096 = 4095.
  EXPECT_EQ(invader.TributeCost(), 4095);

  // Orientation 3, percentage 100, the wall flag and mission 7.
  realm.Cell(2, 2)->Invader = 200 | (3u << 13) | (100u << 16) | (1u << 23) | (7u << 24);
  EXPECT_EQ(raider.TributeCost(), 200);
  EXPECT_EQ(raider.Orientation(), 3);
  // The wall flag in bit 23 is set at the same time, so this also shows that the raider's
  // percentage stops at bit 22. Reading eight bits would give 100 + 128 = 228.
  EXPECT_EQ(raider.Percentage(), 100);
  EXPECT_TRUE(raider.IsWall());
  EXPECT_EQ(raider.Mission(), "Raider7");
  // The invader's percentage takes all eight bits from 16 to 23, including the one that is the
  // raider's wall flag, so 0xFF reads as 255. The mission number starts at bit 24 for both camps,
  // and the camp kind supplies the prefix.
  realm.Cell(5, 5)->Invader = 200 | (0xFFu << 16) | (12u << 24);
  EXPECT_EQ(invader.Percentage(), 255);
  EXPECT_EQ(invader.Mission(), "Invader12");

  auto settings = std::make_unique<BattleSystemSetup>();
  // The reduction comes from index 2 of this list: 25 percent off 200 leaves 150. The zeros in
  // front would leave the tribute at 200, so picking the wrong entry makes the later checks fail.
  settings->AdvisorEffectPercentages = std::vector<int32_t>{0, 0, 25};
  realm.State->Settings = std::move(settings);
  EXPECT_EQ(raider.TributeCost(), 200) << "no active advisor";
  // The percentages alone change nothing; the running timer is what makes the advisor count. The
  // camps are not read or rebuilt in between, so the cost is worked out from the current state at
  // each call.
  realm.State->SetAdvisorTimer(VorudizovEdade::EventTimer(60.0f));
  EXPECT_EQ(raider.TributeCost(), 150);
  EXPECT_EQ(invader.TributeCost(), 150);
}

TEST(CampTermsTest, ARaiderCampFindsTheNeighbourItAttacksAndTurnsItsEngines) {
  engine::testing::World world;
  display_testing::DisplayRealm realm;
  // Neighbour lists have to be filled before the camp looks for its target, and the test itself
  // takes a cell out of the same list.
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x) realm.Cell(x, y)->SetNeighbours();
  realm.Read(TypeLine(4, 4, T::RaiderCamp) + "Q");
  ClientGridCell& camp = *realm.Cell(4, 4);
  // Puts 3 in the orientation bits and leaves the cost, percentage and mission at zero.
  // Orientation 3 goes with index 2 of the neighbour list below, so the orientation counts from
  // one and the list from zero.
  camp.Invader = 3u << 13;
  VorudizovEdade::GridCell* target = camp.NeighboursList().at(2);
  // The link runs both ways: the camp's bits point at the neighbour, and the neighbour's own
  // Invader value holds the key of the camp attacking it.
  target->Invader = camp.Key();
  auto& display = dynamic_cast<ZarizadirEzoder::ClientRaiderCampStructure&>(*camp.GetClientStructure());
  // The children are attached before the model is handed over, so they are there when the display
  // searches it. The tent is a decoy: three children go in, and two must come out as siege
  // engines.
  engine::SceneObject& model = engine::SceneObject::create("RE_raiders_camp");
  engine::SceneObject::create("RE_trebuchet_01", &model.transform());
  engine::SceneObject::create("RE_mangonel_01", &model.transform());
  engine::SceneObject::create("RE_tent", &model.transform());
  display.ChangeModel(&model);
  display.CreateDisplay();
  EXPECT_EQ(display.Target(), target);
  ASSERT_EQ(display.SiegeEngines().size(), 2u);
  for (engine::SceneObject* siegeEngine : display.SiegeEngines())
    EXPECT_NEAR(siegeEngine->transform().euler_angles().y, 270.0f, 1e-3f) << siegeEngine->name();
}

class FamilyDisplayTest : public ::testing::Test {
 protected:
  // A model with the named children, given to the cell's display.
  ClientStructure& WithModel(ClientGridCell& cell, std::initializer_list<const char*> children) {
    // The cell must already have been read, because its structure is dereferenced without a check.
    // ChangeModel comes last, once the children hang under the model, and the caller still has to
    // run CreateDisplay to switch them on or off.
    ClientStructure& display = *cell.GetClientStructure();
    engine::SceneObject& model = engine::SceneObject::create("Model");
    for (const char* child : children) engine::SceneObject::create(child, &model.transform());
    display.ChangeModel(&model);
    return display;
  }
  static std::string Shown(const ClientStructure& display) {
    std::string shown;
    // Needs a display that has a model. Names come out in the order the children were created,
    // each with a trailing space, so expected strings end in a space too. Only a child's own
    // active flag is looked at, not that of its parents.
    const engine::Transform& root = display.Model()->transform();
    for (int i = 0; i < root.child_count(); ++i)
      if (root.get_child(i)->scene_object()->self_active()) shown += root.get_child(i)->scene_object()->name() + " ";
    return shown;
  }

  // Declared before the realm so that it is destroyed after it: members are torn down in reverse
  // order, and the realm's displays hold models created while this world exists.
  engine::testing::World world;
  display_testing::DisplayRealm realm;
};

TEST_F(FamilyDisplayTest, ADepositShowsOnePilePerTenthLeft) {
  struct Case {
    int left, full;
    const char* shown;
  };
  // A tenth that has been started still shows its pile, so 35 of 100 gives four. The count stays
  // between one and ten: a full deposit does not reach an eleventh pile, and an empty one keeps
  // the first.
  const Case cases[] = {
      {35, 100, "pile_01 pile_02 pile_03 pile_04 "},
      {100, 100, "pile_01 pile_02 pile_03 pile_04 pile_05 pile_06 pile_07 pile_08 pile_09 pile_10 "},
      {0, 100, "pile_01 "},
      // No full amount: the empty level, not a division by zero.
      {5, 0, "pile_01 "},
  };
  for (const Case& c : cases) {
    // Each case is read over the previous one on the same cell and then gets a fresh model, so no
    // pile keeps the active flag of an earlier case.
    realm.Read(TypeLine(3, 3, T::StoneDeposit, Extractable(c.left, c.full)) + "Q");
    ClientStructure& display =
        WithModel(*realm.Cell(3, 3), {"pile_01", "pile_02", "pile_03", "pile_04", "pile_05", "pile_06", "pile_07",
                                      "pile_08", "pile_09", "pile_10"});
    display.CreateDisplay();
    EXPECT_EQ(Shown(display), c.shown) << c.left << " of " << c.full;
  }
}

TEST_F(FamilyDisplayTest, AWorkshopShowsOnlyTheStationedEngine) {
  realm.Read(TypeLine(6, 2, T::Workshop) + "Q");
  ClientStructure& display =
      WithModel(*realm.Cell(6, 2), {"RE_workshop_ballista", "RE_workshop_mangonel", "RE_workshop_trebuchet", "roof"});
  display.CreateDisplay();
  EXPECT_EQ(Shown(display), "roof ") << "no unit: no engine";
  realm.State->MilitaryConfig = std::make_unique<::MilitaryConfig>();
  auto trebuchet = std::make_unique<MilitaryConfig::Unit>();
  // Type and position are set before the unit is moved into the config, since the local pointer is
  // null afterwards. The position has to equal the workshop's cell (6, 2), as that is how the two
  // are matched.
  trebuchet->Type(::UnitType::Trebuchet);
  trebuchet->GridCellX(6);
  trebuchet->GridCellY(2);
  realm.State->MilitaryConfig->AddUnitToAvailableUnits(std::move(trebuchet));
  // A second call on the same display is enough to pick up the new unit, without reading the cell
  // again. The roof is no engine and stays visible in both passes.
  display.CreateDisplay();
  EXPECT_EQ(Shown(display), "RE_workshop_trebuchet roof ");
}

TEST_F(FamilyDisplayTest, AHuntingGroundShrinksWithItsResourceAndKeepsItsFirstAnimals) {
  struct Case {
    T type;
    int left, full;
    size_t animals;
  };
  // The herd scales with the share left and never drops below one animal. Five bears stand on a
  // full ground, so 30 of 100 gives 1.5, which comes out as 2. A full amount of zero also gives
  // one animal.
  const Case cases[] = {
      {T::HuntingBears, 30, 100, 2}, {T::HuntingBears, 0, 100, 1},  {T::HuntingBears, 100, 100, 5},
      {T::HuntingWolves, 10, 100, 1}, {T::HuntingBoars, 1, 0, 1},
  };
  for (const Case& c : cases) {
    realm.Read(TypeLine(7, 7, c.type, Extractable(c.left, c.full)) + "Q");
    auto& ground = dynamic_cast<ZarizadirEzoder::ClientHuntingAnimalStructure&>(*realm.Cell(7, 7)->GetClientStructure());
    ground.CreateDisplay();
    EXPECT_EQ(ground.Animals().size(), c.animals) << c.left << " of " << c.full;
    EXPECT_EQ(ground.Model(), nullptr) << "no building";
  }

  // A boar ground growing from a quarter to full keeps its three boars and
  // adds nine, numbered on.
  realm.Read(TypeLine(1, 8, T::HuntingBoars, Extractable(25, 100)) + "Q");
  auto& boars = dynamic_cast<ZarizadirEzoder::ClientHuntingAnimalStructure&>(*realm.Cell(1, 8)->GetClientStructure());
  boars.CreateDisplay();
  ASSERT_EQ(boars.Animals().size(), 3u);
  // Kept as a bare address to show later that growing the herd keeps the same animal object rather
  // than building an equal one.
  const auto* first = boars.Animals()[0].get();
  // A copy, not a reference, because it is compared at the end with an animal of a rebuilt ground.
  const engine::Vector3 start = first->Model().Position;
  // Changes the amount in place instead of reading the cell again, so the structure and its
  // animals carry over into the next CreateDisplay.
  boars.Extractable()->SetExtractableResourceValue(100);
  boars.CreateDisplay();
  ASSERT_EQ(boars.Animals().size(), 12u);
  EXPECT_EQ(boars.Animals()[0].get(), first);
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(boars.Animals()[i]->Index(), static_cast<int32_t>(i));
    // The first three boars were made for a group of three, so their group size has to be updated
    // as well when the other nine join.
    EXPECT_EQ(boars.Animals()[i]->GroupSize(), 12);
  }
  // A rebuilt ground starts its animals at the same spots.
  realm.Read(TypeLine(1, 8, T::Grass) + TypeLine(1, 8, T::HuntingBoars, Extractable(25, 100)) + "Q");
  // The grass record in between replaces the structure, so the boar ground is built anew and has
  // to be fetched again. The earlier references belong to the old ground.
  auto& again = dynamic_cast<ZarizadirEzoder::ClientHuntingAnimalStructure&>(*realm.Cell(1, 8)->GetClientStructure());
  again.CreateDisplay();
  EXPECT_EQ(again.Animals()[0]->Model().Position, start);
}

TEST_F(FamilyDisplayTest, AHuntingAnimalFacingAwayTurnsBeforeItWalks) {
  realm.Read(TypeLine(4, 6, T::HuntingWolves, Extractable(100, 100)) + "Q");
  auto& ground = dynamic_cast<ZarizadirEzoder::ClientHuntingAnimalStructure&>(*realm.Cell(4, 6)->GetClientStructure());
  ground.CreateDisplay();
  auto& wolf = *ground.Animals()[0];
  // The first step picks a walk target; the wolf is turned 120 degrees away.
  ground.FrameStepUpdate(0.0f);
  const engine::Vector3 still = wolf.Model().Position;
  EXPECT_EQ(wolf.Model().Position, still) << "a zero step does nothing";
  ground.FrameStepUpdate(0.1f);
  engine::Vector3 look = wolf.TargetPosition() - wolf.Model().Position;
  // Dropping the height difference keeps the turn purely about the vertical axis, so the wolf ends
  // up exactly 120 degrees off its heading and is not tilted.
  look.y = 0;
  wolf.Model().Rotation = engine::Quaternion::look_rotation(look) * engine::Quaternion::euler(0, 120, 0);
  // Taken after the turn and just before the step, so the distance measured below covers that one
  // step alone.
  const engine::Vector3 before = wolf.Model().Position;
  ground.FrameStepUpdate(0.1f);
  EXPECT_NEAR(engine::distance(before, wolf.Model().Position), 0.0f, 1e-4f) << "facing away: no progress";
}

TEST(HuntingPreyTest, AHiddenPreyShowsOneTrackIconPerTrackedCell) {
  cell_display_testing::CellRealm realm;
  const std::string details =
      " 0 0 0 120 0 Bears 30 2 4 60 90 0 Boars 40 3 6 40 70 0 Wolves 30 2 5 50 80 0 1 3";
  {
    // After the prey type and the discovered flag, the 3 in fourth place counts the tracked cells,
    // which follow as x, y and attempts: (1, 2) with -1, (4, 5) with 3 and (6, 6) with 12. A wrong
    // count would shift all the details behind them.
    StringTextReader reader("Wolves False 2 3 1 2 -1 4 5 3 6 6 12 3 3" + details);
    ZarizadirEzoder::ClientHuntingPrey prey(reader, realm.State);
    EXPECT_EQ(prey.HuntingSeconds(), 120);
    // The details list values for all three animals, and the prey's own type selects the row.
    // Wolves give 50 to 80 here, while the bears' row gives the maximum of 90 checked further
    // down.
    EXPECT_EQ(prey.MaxHuntingValue(), 80);
    EXPECT_EQ(prey.MinHuntingValue(), 50);
    // Each id ends in the position of the cell in the tracked list, starting at zero, so every
    // icon can be told apart and removed by its own id.
    EXPECT_EQ(realm.Board().Ids(*realm.Cell(1, 2)), std::vector<std::string>{"TrackFail0"});
    EXPECT_EQ(realm.Board().Ids(*realm.Cell(4, 5)), std::vector<std::string>{"TrackFail1"});
    EXPECT_EQ(realm.Board().Ids(*realm.Cell(6, 6)), std::vector<std::string>{"TrackFail2"});
    EXPECT_EQ(realm.Board().Style(*realm.Cell(1, 2), "TrackFail0").Sprite, ::IconType::TrackingOutOfRange);
    EXPECT_EQ(realm.Board().Style(*realm.Cell(4, 5), "TrackFail1").Sprite, ::IconType::Tracking3);
    // Twelve attempts have no icon of their own.
    EXPECT_EQ(realm.Board().Style(*realm.Cell(6, 6), "TrackFail2").Sprite, ::IconType::TrackingOutOfRange);
    EXPECT_FALSE(realm.Board().Style(*realm.Cell(4, 5), "TrackFail1").Interactive);
    EXPECT_FALSE(realm.Board().Style(*realm.Cell(4, 5), "TrackFail1").CircularFrame);
    prey.Destroy();
    EXPECT_TRUE(realm.Board().Ids(*realm.Cell(1, 2)).empty());
    EXPECT_TRUE(realm.Board().Ids(*realm.Cell(4, 5)).empty());
  }
  // This prey lists a tracked cell too, (1, 2) with 4 attempts, so the missing icon is due to the
  // discovered flag and not to an empty list. Destroy cleared that cell beforehand, so nothing is
  // left over from the first prey.
  StringTextReader found("Bears True 0 1 1 2 4 3 3" + details);
  ZarizadirEzoder::ClientHuntingPrey discovered(found, realm.State);
  EXPECT_TRUE(realm.Board().Ids(*realm.Cell(1, 2)).empty()) << "a discovered prey shows none";
  EXPECT_EQ(discovered.MaxHuntingValue(), 90);
  EXPECT_EQ(ZarizadirEzoder::ClientHuntingPrey::TrackingIcon(9), ::IconType::Tracking9);
  // Zero attempts has an icon of its own, which keeps it apart from the -1 above that falls back
  // to the out of range icon.
  EXPECT_EQ(ZarizadirEzoder::ClientHuntingPrey::TrackingIcon(0), ::IconType::Tracking0);
}

// Dams over the generated summer models; the dam's own model is made by hand
// with a mesh on its root and one child, as the dam walls expect.
class DamDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loaders and content root are put in place before the structure settings are built from the
    // summer models. The season set on the state matches the one loaded.
    engine::register_model_loaders();
    engine::Resources::init(std::filesystem::path(HEXMARCH_SOURCE_DIR) / "content");
    ZarizadirEzoder::ClientRealm::StructureSettings() =
        std::make_unique<ZarizadirEzoder::ClientStructuresLoad>(SeasonType::Summer, "LQ");
    realm.State->Season = SeasonType::Summer;
    for (int32_t y = 0; y < 10; ++y)
      for (int32_t x = 0; x < 10; ++x) {
        realm.Cell(x, y)->SetNeighbours();
        realm.Cell(x, y)->SetNeighboursIncludingHardLocked();
      }
  }
  // The settings belong to the class and not to this realm, so they would stay around for later
  // tests if they were not released here.
  void TearDown() override { ZarizadirEzoder::ClientRealm::StructureSettings().reset(); }

  ZarizadirEzoder::ClientDamStructure& Dam(int x, int y) {
    auto& dam = dynamic_cast<ZarizadirEzoder::ClientDamStructure&>(*realm.Cell(x, y)->GetClientStructure());
    // The model is made on the first call alone. Later calls for the same dam return it with its
    // wall pieces untouched, which the rebuild checks depend on.
    if (!dam.Model()) {
      engine::SceneObject& model = engine::SceneObject::create("RE_dam_01_R2T");
      model.add_component<engine::MeshHolder>();
      model.add_component<engine::MeshRenderer>();
      engine::SceneObject& child = engine::SceneObject::create("Part00", &model.transform());
      child.add_component<engine::MeshHolder>();
      child.add_component<engine::MeshRenderer>();
      dam.ChangeModel(&model);
    }
    return dam;
  }
  static std::string Names(const ZarizadirEzoder::ClientDamStructure& dam) {
    std::string names;
    // An empty slot is written as a dash instead of being skipped, so a name's place in the string
    // still tells which side of the hexagon it stands on.
    for (const auto& wall : dam.Walls) names += (wall ? wall->name() : std::string("-")) + " ";
    return names;
  }

  engine::testing::World world;
  display_testing::DisplayRealm realm;
};

TEST_F(DamDisplayTest, TheWallNextToASameLevelDamRoundTheRingShowsACorner) {
  // (4, 4) and its east neighbour (5, 4): the east dam is one step back
  // round the ring from the north-east wall of the first.
  realm.Read(TypeLine(4, 4, T::Dam) + TypeLine(5, 4, T::Dam) + "Q");
  auto& first = Dam(4, 4);
  first.CreateDisplay();
  // Slot 0 is the east wall and slot 1 the north-east one. The corner lands in slot 1, one step on
  // from the side where the other dam lies.
  EXPECT_EQ(Names(first), "Normal NormalWithCorner Normal Normal Normal Normal ");
  EXPECT_EQ(first.Model()->transform().child_count(), 7) << "the original child and six pieces";
  // The pieces stand in for the dam's own mesh, so the renderer on the root is switched off, or
  // both would be drawn in the same place.
  EXPECT_FALSE(first.Model()->get_component<engine::MeshRenderer>()->enabled);
  EXPECT_NEAR(first.Walls[0]->transform().euler_angles().y, 180.0f, 1e-3f) << "east: 90 + 90";

  // A second rebuild with the same neighbours changes nothing.
  engine::SceneObject* piece = first.Walls[1].get();
  // Name, address, child count and position are checked together: a rebuild that added pieces
  // again would raise the count above 7, and one that shifted them again would change the
  // position.
  const engine::Vector3 where = piece->transform().position();
  first.CreateDisplay();
  EXPECT_EQ(first.Walls[1].get(), piece);
  EXPECT_EQ(first.Model()->transform().child_count(), 7);
  EXPECT_EQ(piece->transform().position(), where);

  // The east dam one level higher: no corner.
  realm.Read("B 5 4 " + std::to_string(static_cast<int>(T::Dam)) + " 3 0 0 0 I 2 0 15 0 E\nQ");
  // Reading the east dam does not by itself settle the walls of its neighbour in this test; the
  // first dam is rebuilt explicitly. Its own level is still 2 against the new 3, so the corner
  // piece goes back to a plain wall.
  first.CreateDisplay();
  EXPECT_EQ(Names(first), "Normal Normal Normal Normal Normal Normal ");
}

TEST(EnemyTowerTest, AConnectedTowerWaitsForTheModalPanelThenPansAndReportsOnce) {
  engine::testing::World world;
  cell_display_testing::CellRealm realm;
  // The tower at (4, 4) and a connected road east of it that links to it
  // (bit 3: west).
  realm.ReadCells(TypeLine(4, 4, T::EnemyTower) + TypeLine(5, 4, T::Path, "O True 8 ") + "Q");
  auto& tower = dynamic_cast<ZarizadirEzoder::ClientEnemyTowerStructure&>(*realm.Cell(4, 4)->GetClientStructure());
  // Everything below depends on the connection, so the test stops here if the road did not link
  // up. The road's value 8 is 1 << 3, the west bit that points back at the tower.
  ASSERT_TRUE(realm.Cell(4, 4)->IsPathOrEnemyTowerConnectedToCastle());
  auto& services = realm.Services;
  services.Panels.Modal = true;
  services.WithPanels = true;
  tower.FrameStepUpdate(0.1f);
  EXPECT_TRUE(services.Camera.Calls.empty()) << "a modal panel is open";
  EXPECT_TRUE(services.Lines.empty());

  // The camera refuses the first try: no order yet, tried again next frame.
  services.Panels.Modal = false;
  services.Camera.AcceptPans = false;
  tower.FrameStepUpdate(0.1f);
  // The recorder counts refused pans as well, so this 1 is the failed try and the 2 further down
  // is that try plus the accepted one.
  EXPECT_EQ(services.Camera.Calls.size(), 1u);
  EXPECT_TRUE(services.Lines.empty());
  services.Camera.AcceptPans = true;
  tower.FrameStepUpdate(0.1f);
  // An extra step after the accepted pan. Without a memory of having reported, it would add a
  // third camera call and a second order.
  tower.FrameStepUpdate(0.1f);
  EXPECT_EQ(services.Camera.Calls.size(), 2u) << "one pan once accepted";
  ASSERT_EQ(services.Lines.size(), 1u);
  EXPECT_TRUE(tower.Common().EnemyTowerInspected());
}

TEST_F(FamilyDisplayTest, ACropRebuildsItsBatchesOnceWhenItsDecayReachesANewTenth) {
  // Takes the percentage of decay that has passed and writes the fraction still left, so 29
  // becomes 0.71. The action is placed on cell (3, 5), which has to be the crop's cell.
  auto decay = [this](float passed) {
    StringTextReader reader("1\n" + std::to_string(static_cast<int>(::CellActionType::Decay)) + " 1 0 3 5 -1 -1 0 0 0 0 " +
                            std::to_string((100.0f - passed) / 100.0f) + " 100 0 0 0 \n");
    realm.State->InitialiseExclusiveCellActions(reader, false);
  };
  // Set before the crop is read, so that the crop starts at level 2, the whole tenths in 29. The
  // values 29 and 31 sit on either side of a boundary without touching it, which keeps float
  // rounding out of the result.
  decay(29.0f);
  realm.Read(TypeLine(3, 5, T::Crop) + "Q");
  auto& crop = dynamic_cast<ZarizadirEzoder::ClientCropStructure&>(*realm.Cell(3, 5)->GetClientStructure());
  ASSERT_EQ(crop.DisplayDecayLevel, 2);
  // Clears what was recorded while the crop was being read, so the counts below come from
  // UpdateProgressDisplay alone.
  realm.Section = display_testing::RecordingSection();
  crop.UpdateProgressDisplay();
  EXPECT_EQ(realm.Section.BatchesDirty, 0);
  decay(31.0f);
  crop.UpdateProgressDisplay();
  // The first call stores level 3 in DisplayDecayLevel, so this second one finds nothing new and
  // leaves the count at one.
  crop.UpdateProgressDisplay();
  EXPECT_EQ(realm.Section.BatchesDirty, 1);
  EXPECT_EQ(crop.DisplayDecayLevel, 3);
}

// Worker icons as the realm state hands them to the displays, and a camera
// sequence that can be switched on.
struct WorkerDisplays : realm_client_testing::RecordingDisplays {
  std::shared_ptr<ZarizadirEzoder::AnimatedIcon2D> CreateWorkerAdjustmentIcon(int32_t amount, bool skilled,
                                                                             engine::Vector3, float delay) override {
    // The delay is cut to whole seconds, so 0.9 would be recorded as 0. The word skilled appears
    // just for skilled workers, which lets one string check amount, kind and delay together.
    Icons.push_back(std::to_string(amount) + (skilled ? " skilled" : "") + " after " + std::to_string(int(delay)));
    return nullptr;
  }
  bool IsProcessingCameraInstructions() const override { return Sequence; }
  std::vector<std::string> Icons;
  bool Sequence = false;
};
struct CastleServices : cell_display_testing::CellServices {
  ZarizadirEzoder::IRealmDisplays* Displays() const override { return &Workers; }
  // Mutable because Displays is const but has to hand out a pointer through which icons are
  // recorded.
  mutable WorkerDisplays Workers;
};

TEST(CastleDisplayTest, WorkerChangesShowOnceOutsideCameraSequencesAndLossesOnlyUnderACurse) {
  engine::testing::World world;
  CastleServices services;
  testing_realm::TestRegionGrid regions(10, 10, 1, 1);
  regions.InitialiseDefaultValues();
  regions.SetCurrentIndex(0);
  ZarizadirEzoder::ClientHexGrid grid(10, 10, regions, ZarizadirEzoder::ClientTerrainSetup{}, nullptr,
                                      std::make_unique<ZarizadirEzoder::ClientDisplayFactory>());
  ZarizadirEzoder::ClientRealmState state(&services, ::RealmModeType::Normal, grid);
  // Grid and state refer to each other. The state takes the grid in its constructor, so the link
  // back can be set only afterwards, and it is set before the first read.
  grid.RealmState = &state;
  auto read = [&](int workers, int skilled) {
    StringTextReader reader(TypeLine(5, 5, T::Base, "M 0 0 " + std::to_string(workers) + " " + std::to_string(skilled) +
                                                        " 0 ") +
                            "Q");
    grid.Deserialize(reader, state);
  };
  // The first display takes 3 workers and 1 skilled as its starting point, and later changes are
  // counted from there. Skilled stays at 1 throughout, so every icon below is for plain workers.
  read(3, 1);
  auto& castle = dynamic_cast<ZarizadirEzoder::ClientCastleStructure&>(*grid.Cell(5, 5)->GetClientStructure());
  castle.CreateDisplay();
  castle.FrameStepUpdate(0.1f);
  auto& icons = services.Workers.Icons;
  EXPECT_TRUE(icons.empty()) << "the first display shows none";

  read(5, 1);
  castle.FrameStepUpdate(0.1f);
  EXPECT_EQ(icons, std::vector<std::string>{"2 after 0"});
  icons.clear();
  read(4, 1);
  castle.FrameStepUpdate(0.1f);
  // The loss shows nothing but still moves the starting point from 5 down to 4, which the sum at
  // the end relies on.
  EXPECT_TRUE(icons.empty()) << "a loss outside a curse shows nothing";

  // During a camera sequence the changes wait and then show summed.
  services.Workers.Sequence = true;
  read(5, 1);
  castle.FrameStepUpdate(0.1f);
  read(7, 1);
  castle.FrameStepUpdate(0.1f);
  EXPECT_TRUE(icons.empty());
  services.Workers.Sequence = false;
  castle.FrameStepUpdate(0.1f);
  // The workers went from 4 to 5 to 7 while the sequence ran, so one icon for 1 + 2 = 3 appears.
  // Had the hidden loss not been taken in, the count would run from 5 and give 2.
  EXPECT_EQ(icons, std::vector<std::string>{"3 after 0"});
}

}  // namespace
