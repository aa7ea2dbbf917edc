// The viking barracks' voyage: the water path from the map's edge, the boat
// moved by the construction's progress, its sounds and its docking, and the
// outpost's moored boat.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "audio/SoundEngine.h"
#include "audio/SoundFacade.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/model.h"
#include "engine/testing/world.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/display/ClientVikingDisplays.h"
#include "realm/model/HexDirection.h"
#include "tests/realm_display/cell_display_fixture.h"

namespace {

using namespace cell_display_testing;
namespace fs = std::filesystem;
using T = ::GridCellType;
using Cells = std::vector<GridCell*>;

const fs::path kContent = fs::path(HEXMARCH_SOURCE_DIR) / "content";

// One cell line of a realm section. The level comes right after the type and the water count after
// two zeros; a structure without components is just the closing E.
std::string CellLine(int x, int y, T type, int level, int water, bool structure) {
  return "B " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(static_cast<int>(type)) + " " +
         std::to_string(level) + " 0 0 " + std::to_string(water) + " I 2 0 15 0" + (structure ? " E\n" : "\n");
}

// A construction on the cell with that many of its 100 seconds passed.
void Construct(ClientRealmState& state, const GridCell& cell, float passed) {
  // The stream holds the fraction still to run, not the one passed. 60 seconds passed writes 0.4
  // and the length 100, which the barracks reads back as progress 0.6.
  StringTextReader reader("1\n" + std::to_string(static_cast<int>(::CellActionType::Construct)) + " 1 0 " +
                          std::to_string(cell.X) + " " + std::to_string(cell.Y) + " -1 -1 0 0 0 0 " +
                          std::to_string((100.0f - passed) / 100.0f) + " 100 0 0 0 \n");
  state.InitialiseExclusiveCellActions(reader, false);
}

// An entry of None for the cell: with no construction running, the barracks shows itself as built
// instead of under way.
void NoAction(ClientRealmState& state, const GridCell& cell) {
  StringTextReader reader("1\nNone " + std::to_string(cell.X) + " " + std::to_string(cell.Y) + "\n");
  state.InitialiseExclusiveCellActions(reader, false);
}

// A played one-shot leaves a node named after its event under the sound group. Tests compare with
// a count taken beforehand, not with zero.
int SoundsPlayed(const std::string& event) {
  int count = 0;
  const engine::Transform& sounds = SoundEngine::SoundGroupNode();
  for (int i = 0; i < sounds.child_count(); ++i)
    if (sounds.get_child(i)->scene_object()->name() == "One Shot Sound(" + event + ")") ++count;
  return count;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// Height is left out because water and land cells lie at different heights, which would blur a
// comparison of who is nearer.
float Horizontal(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A 10 x 10 realm: the rows below 'shore' are a lake of water count 2 at
// level 0, the rest dry land at level 1, with a viking barracks at (4, 5).
class VikingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The model loaders are registered before the first prefab is loaded, so that the boats'
    // models can be read.
    engine::register_model_loaders();
    engine::Resources::init(kContent);
    auto& boats = engine::SceneObject::create("Boats").add_component<ClientVikingsBoatsSetup>();
    boats.VikingBoat = engine::Resources::load<engine::Prefab>("Realm/Vikings/RE_viking_boat");
    boats.VikingBoatDockedSailUp = engine::Resources::load<engine::Prefab>("Realm/Vikings/RE_viking_boat_docked_sail_up");
    boats.VikingBoatDockedSailDown =
        engine::Resources::load<engine::Prefab>("Realm/Vikings/RE_viking_boat_docked_sail_down");
    boats.VikingBoatOutpost = engine::Resources::load<engine::Prefab>("Realm/Vikings/RE_viking_boat_outpost");
    // The setting is a global pointer to a component in this test's world, hence the clearing in
    // TearDown: the next test has a world of its own.
    ClientRealm::VikingsBoatsSettings() = &boats;
    ClientServices::Get().Sound.Use(sound);
    realm.State.Season = SeasonType::Summer;
    // The neighbours are linked once per cell before any test looks for a path, an edge cell or a
    // docking cell.
    for (int32_t y = 0; y < 10; ++y)
      for (int32_t x = 0; x < 10; ++x) realm.Cell(x, y)->SetNeighboursIncludingHardLocked();
  }
  void TearDown() override {
    ClientRealm::VikingsBoatsSettings() = nullptr;
    ClientServices::Reset();
  }

  // The lake below 'shore', with the cells 'dry' left dry; then the barracks.
  ClientVikingBarrackStructure& Build(int shore, const std::function<bool(int, int)>& dry = nullptr) {
    std::string lines;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        // A cell the predicate calls dry becomes level 1 land even below the shore. With no
        // predicate the whole strip is water, and the null check keeps an empty function from
        // being called.
        const bool water = y < shore && !(dry && dry(x, y));
        lines += CellLine(x, y, T::Grass, water ? 0 : 1, water ? 2 : 0, false);
      }
    realm.ReadCells(lines + CellLine(4, 5, T::VikingBarracks, 1, 0, true));
    // This has to follow the read, since HasWater answers from the lines just read.
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        if (realm.Cell(x, y)->HasWater()) realm.Cell(x, y)->GlobalWaterLevelAlign = 2;
    return Barracks();
  }
  // Fetched from the cell at each call, so a test that reads the barracks' line again gets the
  // structure the cell holds by then. The reference cast throws if the cell holds another kind.
  ClientVikingBarrackStructure& Barracks() {
    return dynamic_cast<ClientVikingBarrackStructure&>(*realm.Cell(4, 5)->GetClientStructure());
  }

  engine::testing::World world;
  CellRealm realm;
  SoundFacade sound;
};

TEST_F(VikingTest, ThePathFloodsOneWaterCountAndLeavesTheStartOut) {
  // A channel along row 2 from (0, 2) to the land cell (8, 2).
  struct Case {
    const char* name;
    std::function<void(CellRealm&)> change;
    size_t length;
  };
  // The open channel gives 8 because the path counts (1, 2) to (8, 2): the start is left out and
  // the dry end is included. The other two cases break the channel at (4, 2), and with no way
  // round the path is empty.
  const Case cases[] = {
      {"open channel", [](CellRealm&) {}, 8},
      {"a building in the channel", [](CellRealm& r) { r.ReadCells(CellLine(4, 2, T::Fish, 0, 2, true)); }, 0},
      {"deeper water in the channel", [](CellRealm& r) { r.ReadCells(CellLine(4, 2, T::Grass, 0, 3, false)); }, 0},
  };
  for (const Case& c : cases) {
    std::string lines;
    // The whole row is read again for each case, which puts (4, 2) back to plain water of count 2
    // before the next change is made to it.
    for (int x = 0; x < 10; ++x) lines += CellLine(x, 2, T::Grass, 0, x < 8 ? 2 : 0, false);
    realm.ReadCells(lines);
    c.change(realm);
    const Cells path = ClientVikingBarrackStructure::CalculatePath(realm.Cell(0, 2), realm.Cell(8, 2));
    ASSERT_EQ(path.size(), c.length) << c.name;
    if (path.empty()) continue;
    EXPECT_EQ(path.front(), realm.Cell(1, 2)) << c.name;
    EXPECT_EQ(path.back(), realm.Cell(8, 2)) << c.name << ": the end is reached whatever it holds";
    for (size_t i = 0; i + 1 < path.size(); ++i) EXPECT_EQ(path[i]->X + 1, path[i + 1]->X) << c.name;
  }
}

TEST_F(VikingTest, EqualEdgePathsPickTheSameSideForTheSameCellAndADrySideSailsFromTheOther) {
  ClientVikingBarrackStructure& barracks = Build(5);
  Construct(realm.State, *realm.Cell(4, 5), 10.0f);
  barracks.CreateDisplay();
  ASSERT_GE(barracks.Path().size(), 2u);
  // Both lower corners are equally far over the open lake, so either end is right. What matters is
  // that the choice stays the same.
  GridCell* first = barracks.Path().front();
  EXPECT_TRUE(first == ClientVikingBarrackStructure::FindEnd(realm.Cell(4, 5), VorudizovEdade::HexDirection::SW) ||
              first == ClientVikingBarrackStructure::FindEnd(realm.Cell(4, 5), VorudizovEdade::HexDirection::SE));
  EXPECT_EQ(first->Y, 0) << "the voyage starts at the map's edge";
  EXPECT_EQ(barracks.Path().back(), realm.Cell(4, 5));
  // Each rebuild chooses again. If the choice between equal paths varied, the boat would jump to
  // the other side of the map in the middle of its voyage.
  for (int i = 0; i < 3; ++i) {
    barracks.CreateDisplay();
    EXPECT_EQ(barracks.Path().front(), first);
  }
  ASSERT_NE(barracks.Boat(), nullptr);
  EXPECT_TRUE(StartsWith(barracks.Boat()->name(), "RE_viking_boat")) << barracks.Boat()->name();
  // The docked prefabs' names begin with the sailing boat's name too, so the check above cannot
  // tell them apart on its own.
  EXPECT_FALSE(StartsWith(barracks.Boat()->name(), "RE_viking_boat_docked")) << "a sailing boat while building";
  // CreateDisplay sets the boat 0.5 above the pool. The tests that step a frame expect 0.75
  // instead.
  EXPECT_NEAR(barracks.Boat()->transform().position().y, realm.Cell(first->X, first->Y)->WaterPoolHeight() + 0.5f,
              1e-4f);

  // With the lake left of x = 4 dry, only the south-eastern edge has water.
  CellRealm& r = realm;
  GridCell* southEast = ClientVikingBarrackStructure::FindEnd(r.Cell(4, 5), VorudizovEdade::HexDirection::SE);
  ClientVikingBarrackStructure& eastOnly = Build(5, [](int x, int) { return x < 4; });
  eastOnly.CreateDisplay();
  ASSERT_GE(eastOnly.Path().size(), 2u);
  EXPECT_EQ(eastOnly.Path().front(), southEast);
}

TEST_F(VikingTest, TheProgressMovesTheBoatAlongItsLegsAndTheLastLegEndsShortOfTheBarracks) {
  ClientVikingBarrackStructure& barracks = Build(5);
  ClientGridCell& home = *realm.Cell(4, 5);
  Construct(realm.State, home, 60.0f);
  barracks.CreateDisplay();
  // Four water cells up to the barracks: d = 4.
  const Cells legs{realm.Cell(4, 1), realm.Cell(4, 2), realm.Cell(4, 3), realm.Cell(4, 4), &home};
  // The path chosen by CreateDisplay is replaced by one with known legs. Five cells make four
  // legs, and progress times four gives the place: 0.6 x 4 = 2.4 is leg 2 with 0.4 of it done.
  barracks.SetPath(legs);
  barracks.FrameStepUpdate(0.02f);
  ASSERT_NE(barracks.Boat(), nullptr);
  // Progress 0.6: leg 2, from (4, 3) to (4, 4), 40 percent along.
  auto onWater = [](ClientGridCell& c) { return engine::Vector3{c.Position.x, c.WaterPoolHeight() + 0.75f, c.Position.z}; };
  const engine::Vector3 expected = engine::lerp(onWater(*realm.Cell(4, 3)), onWater(*realm.Cell(4, 4)), 0.4f);
  EXPECT_NEAR(engine::distance(barracks.Boat()->transform().position(), expected), 0.0f, 1e-3f);

  // Progress 0.9: the last leg, 60 percent of the way to the dock 0.4 cell
  // widths short of the barracks on the water's side.
  Construct(realm.State, home, 90.0f);
  barracks.FrameStepUpdate(0.02f);
  // Level headings: the dock lies at the height of the low docking water.
  const engine::Vector3 direction = engine::normalize(home.Position2D - realm.Cell(4, 4)->Position2D);
  // The direction points from the water to the barracks, so the negative factor steps back from
  // the barracks towards the lake.
  const engine::Vector3 dock = home.Position2D + engine::Vector3::up() + direction * (home.Grid().CellWidth * -0.4f);
  EXPECT_NEAR(engine::distance(barracks.Boat()->transform().position(),
                               engine::lerp(onWater(*realm.Cell(4, 4)), dock, 0.6f)),
              0.0f, 1e-3f);
  // These two lines check the expected dock itself: 0.4 cell widths from the barracks, and on the
  // lake's side of it rather than behind it.
  EXPECT_NEAR(Horizontal(dock, home.Position), 0.4f * home.Grid().CellWidth, 1e-3f);
  EXPECT_LT(Horizontal(dock, realm.Cell(4, 4)->Position), Horizontal(home.Position, realm.Cell(4, 4)->Position));
}

TEST_F(VikingTest, WaterBuiltOnAheadOfTheBoatReplansFromWhereItIs) {
  ClientVikingBarrackStructure& barracks = Build(5);
  ClientGridCell& home = *realm.Cell(4, 5);
  Construct(realm.State, home, 30.0f);
  barracks.CreateDisplay();
  // Progress 0.3 over four legs is 1.2, so the boat is a fifth into leg 1 when the cell that leg
  // leads to is built on.
  barracks.SetPath({realm.Cell(4, 1), realm.Cell(4, 2), realm.Cell(4, 3), realm.Cell(4, 4), &home});
  // Leg 1 runs from (4, 2) to (4, 3): a building on (4, 3).
  realm.ReadCells(CellLine(4, 3, T::Fish, 0, 2, true));
  barracks.FrameStepUpdate(0.02f);
  ASSERT_GE(barracks.Path().size(), 2u);
  // The new path begins at the start of the broken leg, not at the map's edge, and still ends at
  // the barracks.
  EXPECT_EQ(barracks.Path().front(), realm.Cell(4, 2));
  EXPECT_EQ(barracks.Path().back(), &home);
  for (GridCell* cell : barracks.Path()) EXPECT_NE(cell, realm.Cell(4, 3));
  // The progress at the moment of replanning is kept as the new path's start. Without it, 0.3
  // would be taken as a distance already covered on the new path and the boat would leap ahead.
  EXPECT_NEAR(barracks.ProgressStart(), 0.3f, 1e-4f);
  EXPECT_FALSE(barracks.IsArrived());
}

TEST_F(VikingTest, ADisplayWithFiveSecondsLeftStopsTheLoopsAndNeverLands) {
  ClientVikingBarrackStructure& barracks = Build(5);
  const int before = SoundsPlayed("realm_ship_landing");
  Construct(realm.State, *realm.Cell(4, 5), 95.0f);
  // Five seconds are already inside the landing time, so a display made this late starts without
  // its loops, and the steps after it must not play the landing either.
  barracks.CreateDisplay();
  EXPECT_FALSE(barracks.IsSoundActive());
  barracks.FrameStepUpdate(0.02f);
  barracks.FrameStepUpdate(0.02f);
  EXPECT_EQ(SoundsPlayed("realm_ship_landing"), before);
}

TEST_F(VikingTest, ADisplayWithThirtySecondsLeftLandsOnceWhenSixRemain) {
  ClientVikingBarrackStructure& barracks = Build(5);
  ClientGridCell& home = *realm.Cell(4, 5);
  const int before = SoundsPlayed("realm_ship_landing");
  Construct(realm.State, home, 70.0f);
  barracks.CreateDisplay();
  EXPECT_TRUE(barracks.IsSoundActive());
  Construct(realm.State, home, 93.0f);
  barracks.FrameStepUpdate(0.02f);
  EXPECT_EQ(SoundsPlayed("realm_ship_landing"), before) << "7 s left";
  // 94.5 seconds passed leaves 5.5, below the limit of six that 7 seconds had not reached. The
  // second step shows that the landing plays once and not in every frame below the limit.
  Construct(realm.State, home, 94.5f);
  barracks.FrameStepUpdate(0.02f);
  barracks.FrameStepUpdate(0.02f);
  EXPECT_EQ(SoundsPlayed("realm_ship_landing"), before + 1);
  EXPECT_FALSE(barracks.IsSoundActive());
}

TEST_F(VikingTest, ABuiltBarracksDocksBySeasonAndRedocksWhenItsWaterIsBuiltOn) {
  // A lake of one row beside the barracks: no way to the map's edge.
  ClientVikingBarrackStructure& barracks = Build(0, nullptr);
  realm.ReadCells(CellLine(3, 4, T::Grass, 0, 2, false) + CellLine(4, 4, T::Grass, 0, 2, false));
  realm.Cell(3, 4)->GlobalWaterLevelAlign = 2;
  realm.Cell(4, 4)->GlobalWaterLevelAlign = 2;
  ClientGridCell& home = *realm.Cell(4, 5);
  NoAction(realm.State, home);
  // The test asks which of the two cells was chosen instead of assuming one, and uses the answer
  // to decide which cell to build on.
  GridCell* dock = barracks.BoatWaterNeighbour();
  ASSERT_NE(dock, nullptr);
  barracks.CreateDisplay();
  ASSERT_NE(barracks.Boat(), nullptr);
  EXPECT_TRUE(StartsWith(barracks.Boat()->name(), "RE_viking_boat_docked_sail_down")) << "summer";
  // A docked boat has a path as well: two cells, the water it lies on and the barracks.
  EXPECT_EQ(barracks.Path(), (Cells{dock, &home}));

  realm.State.Season = SeasonType::Winter;
  barracks.CreateDisplay();
  EXPECT_TRUE(StartsWith(barracks.Boat()->name(), "RE_viking_boat_docked_sail_up")) << "winter";

  // The first step may still move the boat from where CreateDisplay put it, so the position to
  // compare is taken after it.
  barracks.FrameStepUpdate(0.02f);
  const engine::Vector3 before = barracks.Boat()->transform().position();
  barracks.FrameStepUpdate(0.02f);
  EXPECT_EQ(barracks.Boat()->transform().position(), before) << "an unchanged dock rebuilds nothing";
  // The docking water is built on: the boat moves to the other neighbour.
  realm.ReadCells(CellLine(dock->X, dock->Y, T::Fish, 0, 2, true));
  // No CreateDisplay is called here: the step itself has to notice that its docking cell is taken
  // and build the boat again at the other one.
  barracks.FrameStepUpdate(0.02f);
  GridCell* other = barracks.BoatWaterNeighbour();
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, dock);
  EXPECT_EQ(barracks.Path(), (Cells{other, &home}));
  ASSERT_NE(barracks.Boat(), nullptr);
  // The boat lies between its dock and the barracks, not on the cell's middle, so the test asks
  // which water cell it is nearer to.
  EXPECT_LT(Horizontal(barracks.Boat()->transform().position(), realm.Cell(other->X, other->Y)->Position),
            Horizontal(barracks.Boat()->transform().position(), realm.Cell(dock->X, dock->Y)->Position));
}

// A docking neighbour without a docked boat is the hard case: a step that took the missing boat
// for an outdated one would rebuild the display in every frame.
TEST_F(VikingTest, ABuiltBarracksWithoutADockedBoatIsNotRebuiltEveryFrame) {
  struct Case {
    const char* name;
    int barracksWater;
  };
  // Standing in water: a docking neighbour but no boat. Beside a lake that
  // reaches the edge: a boat from the path.
  for (const Case& c : {Case{"on water", 1}, Case{"on land", 0}}) {
    Build(5);
    // Only the barracks' own water count differs between the cases. With 1 it stands in water and
    // shows no boat; with 0 it gets one.
    realm.ReadCells(CellLine(4, 5, T::VikingBarracks, 1, c.barracksWater, true));
    ClientVikingBarrackStructure& barracks = Barracks();
    NoAction(realm.State, *realm.Cell(4, 5));
    barracks.CreateDisplay();
    EXPECT_EQ(barracks.Boat() != nullptr, c.barracksWater == 0) << c.name;
    barracks.FrameStepUpdate(0.02f);
    // A rebuild would clear the flag.
    barracks.Dirty = true;
    barracks.FrameStepUpdate(0.02f);
    barracks.FrameStepUpdate(0.02f);
    EXPECT_TRUE(barracks.Dirty) << c.name;
  }
}

TEST_F(VikingTest, TheOutpostKeepsOneMooredBoatOverRebuilds) {
  realm.ReadCells(CellLine(6, 6, T::VikingOutpost, 1, 0, true));
  ClientStructure& outpost = *realm.Cell(6, 6)->GetClientStructure();
  engine::SceneObject& model = engine::SceneObject::create("RE_viking_outpost");
  // The boat hangs below the structure's model, so the outpost is given an empty one whose
  // children can be counted.
  outpost.ChangeModel(&model);
  outpost.CreateDisplay();
  // The second build must not hang another boat beside the first.
  outpost.CreateDisplay();
  int boats = 0;
  for (int i = 0; i < model.transform().child_count(); ++i) {
    engine::Transform* child = model.transform().get_child(i);
    if (!StartsWith(child->scene_object()->name(), "RE_viking_boat_outpost")) continue;
    ++boats;
    EXPECT_EQ(child->local_position(), engine::Vector3{});
    // Finding the sail shows that the whole prefab was placed, not just an empty node with its
    // name.
    EXPECT_NE(child->find("RE_viking_outpost_boat_sail"), nullptr);
  }
  EXPECT_EQ(boats, 1);
}

}  // namespace
