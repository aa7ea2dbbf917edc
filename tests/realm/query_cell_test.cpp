/*
 * Checks the rules that decide what may be done with a cell: clearing, irrigation, town walls,
 * harbours, roads and bridges, along with its water and ice states. Each test builds a small
 * realm, sets types, structures, season or neighbours by hand and compares the cell's answer.
 * Expected values often depend on what lies in a given hex direction, so moving a cell in a test
 * also changes which neighbour it is. Where a test reuses one realm, later checks rely on the
 * state left by earlier ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "realm/model/GridCell.h"
#include "realm/model/HexDirection.h"
#include "realm/model/HexGrid.h"
#include "realm/model/MasterRecords.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;
using testing_realm::GridBuilder;
using testing_realm::TestRealm;
using testing_realm::TestStructure;
using T = ::GridCellType;

// The rows overlap on purpose, so that the order of the rules shows: a forest is clearable until a
// pickup lies on it, and plain grass is not clearable until a herd or ice gives a reason.
TEST(CellQueryTest, IsClearableTakesTheFirstRuleThatAnswers) {
  struct Case {
    std::string name;
    T type;
    std::function<void(TestRealm&, GridCell*)> setup;
    bool clearable;
  };
  auto ruined = [](TestRealm& r, GridCell* c) {
    auto& s = r.State->AddStructure(c);
    s.Constructable = true;
    s.Ruined = true;
  };
  auto intact = [](TestRealm& r, GridCell* c) { r.State->AddStructure(c).Constructable = true; };
  // Inspected is set and Ruined left alone, because the two differ by type: this state makes a
  // farm clearable but not an enemy tower, while a ruined tower is clearable.
  auto burnt = [](TestRealm& r, GridCell* c) {
    auto& s = r.State->AddStructure(c);
    s.Constructable = true;
    s.Inspected = true;
  };
  auto none = [](TestRealm&, GridCell*) {};
  const Case cases[] = {
      {"ruined farm", T::Farm, ruined, true},
      {"intact farm", T::Farm, intact, false},
      {"burnt farm", T::Farm, burnt, true},
      {"burnt enemy tower", T::EnemyTower, burnt, false},
      {"ruined enemy tower", T::EnemyTower, ruined, true},
      {"tomb", T::Tomb, none, true},
      {"dam", T::Dam, none, true},
      {"forest", T::PineForest, none, true},
      {"path", T::Path, none, true},
      {"grass", T::Grass, none, false},
      {"fish in summer", T::Fish, none, true},
      {"bridge with a road", T::Bridge, [](TestRealm& r, GridCell* c) { r.State->AddStructure(c).Path = true; }, true},
      {"forest with pickups", T::PineForest,
       [](TestRealm& r, GridCell* c) { r.State->Pickups[c] = ResourceType::Wood; }, false},
      {"grazing sheep", T::Grass, [](TestRealm& r, GridCell* c) { r.State->AddMobile(c); }, true},
      {"sheep being sheared", T::Grass,
       [](TestRealm& r, GridCell* c) { r.State->AddMobile(c).Processed = true; }, false},
      {"frozen lake", T::Grass,
       [](TestRealm& r, GridCell* c) {
         // Water alone is not the point here: the season is set to winter as well, so the grass
         // cell counts as a frozen lake.
         static_cast<testing_realm::TestGridCell*>(c)->SetWaterCount(2);
         r.State->Season = SeasonType::Winter;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRealm realm = GridBuilder::Blank(7, 7);
    GridCell* cell = realm.Cell(3, 3);
    cell->CellType = c.type;
    c.setup(realm, cell);
    EXPECT_EQ(cell->IsClearable(), c.clearable);
  }
}

TEST(CellQueryTest, IrrigationNeedsNearWaterOrTheMastersAreaAndNeverInWinter) {
  struct Case {
    int32_t waterDistance;
    SeasonType season;
    bool master;
    bool irrigated;
  };
  // Without a master, distance 2 is near enough and 3 is not. A master's area makes up for a
  // distance of 5, but winter overrules both ways of watering.
  const Case cases[] = {{2, SeasonType::Autumn, false, true},  {2, SeasonType::Winter, false, false},
                        {3, SeasonType::Autumn, false, false}, {5, SeasonType::Summer, true, true},
                        {5, SeasonType::Winter, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waterDistance);
    TestRealm realm = GridBuilder::Blank(7, 7);
    GridCell* cell = realm.Cell(3, 3);
    cell->WaterDistance = c.waterDistance;
    realm.State->Season = c.season;
    if (c.master) {
      // The master needs two entries: its structure's capability area must contain the cell, and
      // the state must list it as the assigned irrigation master.
      GridCell* masterCell = realm.Cell(4, 4);
      realm.State->AddStructure(masterCell).CapabilityArea.insert(cell);
      realm.State->AssignedMasters.insert(
          {MasterType::IrrigationMaster,
           MakeRecordPtr(std::make_unique<AssignedMasterDetails>(*masterCell, MasterType::IrrigationMaster))});
    }
    EXPECT_EQ(cell->IsIrrigated(), c.irrigated);
    // On this blank ground fertility follows irrigation in every row.
    EXPECT_EQ(cell->IsFertile(), c.irrigated);
  }
}

TEST(CellQueryTest, TownWallCountsAndLimits) {
  TestRealm realm = GridBuilder::Blank(9, 9);
  // (1, 4): its W neighbour is on the hard-locked border; E and NE are castles.
  GridCell* building = realm.Cell(1, 4);
  GridCell* castle = realm.Cell(2, 4);
  realm.State->AddStructure(castle).TownCastle = true;
  realm.State->AddStructure(realm.Cell(2, 5)).TownCastle = true;
  auto& town = realm.State->AddStructure(building);
  town.TownBuilding = true;
  town.WallsAllowed = true;
  town.CastleCell = castle;
  EXPECT_EQ(building->MaximumTownWallCount(), 4);
  EXPECT_EQ(castle->MaximumTownWallCount(), 0);

  // The list has one entry, for tier 0, and allows the castle 3 walls; the remainder is that limit
  // less the castle's own Walls count.
  realm.State->CityWalls = {3};
  EXPECT_EQ(castle->TownWallsRemaining(), 3);
  EXPECT_TRUE(building->CanBuildTownWall(HexDirection::NW));
  EXPECT_FALSE(building->CanBuildTownWall(HexDirection::E));  // towards a castle
  EXPECT_FALSE(building->CanBuildTownWall(-1));
  // Cell (1, 5) is the north-west neighbour of (1, 4), because of how the rows are offset, so this
  // wall takes up exactly the side checked above.
  realm.Grid->AddTownWall(building, realm.Cell(1, 5));
  EXPECT_EQ(building->TownWallCount(), 1);
  EXPECT_FALSE(building->CanBuildTownWall(HexDirection::NW));  // already walled
  EXPECT_TRUE(building->CanBuildATownWall());
  EXPECT_TRUE(building->CanDestroyATownWall());
  // The castle's count is set by hand to its limit, leaving 3 - 3 = 0. The south-west side carries
  // no wall, yet it is refused because the town has no walls left to give.
  realm.State->TestStructures[castle]->Walls = 3;
  EXPECT_EQ(castle->TownWallsRemaining(), 0);
  EXPECT_FALSE(building->CanBuildTownWall(HexDirection::SW));
}

TEST(CellQueryTest, WaterStates) {
  // Rows of the picture are y from 0 downwards and the words in a row are x from 0, so ".1~2" in
  // the fifth row is the raised lake at (4, 4).
  auto realm = GridBuilder::FromPicture(R"(
      s0~3 s0~3 s0~3 s0~3 s0~3 s0~3 s0~3
      s0~3 s0~3 s0~3 s0~3 s0~3 s0~3 s0~3
      s0~3 .0~3 .0~3 . . . .
      .  . . . . . .
      .  . . . .1~2 . .
      .  . . . . . .
      .  . . . . . .
  )");
  // Winter freezes the lake but not the shore, whose water joins the sea at the same height.
  realm.State->Season = SeasonType::Winter;
  GridCell* shore = realm.Cell(1, 2);  // level 0, reaches the sea at the same height
  GridCell* lake = realm.Cell(4, 4);   // level 1
  EXPECT_TRUE(shore->IsConnectedToSea());
  EXPECT_FALSE(shore->IsIce());
  EXPECT_TRUE(lake->IsIce());
  EXPECT_TRUE(lake->IsBreakableIce());
  EXPECT_TRUE(shore->IsSeaEdge());
  EXPECT_FALSE(lake->IsSeaEdge());

  struct Flood {
    T type;
    bool path;
    bool flooded;
  };
  for (const Flood& f : {Flood{T::Grass, false, true}, Flood{T::Dam, false, false}, Flood{T::Harbour, false, false},
                         Flood{T::Bridge, true, false}, Flood{T::Bridge, false, true}}) {
    SCOPED_TRACE(static_cast<int>(f.type));
    lake->CellType = f.type;
    // The same lake serves every row, so the last structure has to go first. Without this, the
    // road of the fourth row would remain for the fifth, and a bridge without a road would wrongly
    // look dry.
    realm.State->TestStructures.erase(lake);
    if (f.path) realm.State->AddStructure(lake).Path = true;
    EXPECT_EQ(lake->IsFlooded(), f.flooded);
  }
}

TEST(CellQueryTest, FishingHutsAndHiddenFish) {
  TestRealm realm = GridBuilder::Blank(7, 7);
  GridCell* fish = realm.Cell(3, 3);
  fish->CellType = T::Fish;
  realm.State->Season = SeasonType::Winter;
  EXPECT_TRUE(fish->IsHiddenFish());
  // The cell type stays Fish; entry in this set is what makes it a hut, and a hut keeps the fish
  // from being hidden in winter.
  realm.State->FishingHutCells().insert(fish);
  EXPECT_TRUE(fish->IsFishingHut());
  EXPECT_FALSE(fish->IsHiddenFish());
  EXPECT_FALSE(fish->IsFrozenStructure());
}

TEST(CellQueryTest, HarbourHeightAgainstTheTownsBeside) {
  struct Case {
    std::vector<int32_t> townLevels;  // levels of the castle-connected neighbours E, NE, ...
    bool prevents;
  };
  // One suitable town is enough: levels 1 and 2 together pass, while 1 and 1 do not. With no towns
  // the height prevents nothing, but there is no support either, so the two queries are not simple
  // opposites.
  for (const Case& c : {Case{{}, false}, Case{{1, 2}, false}, Case{{1, 1}, true}, Case{{3}, false}}) {
    SCOPED_TRACE(c.townLevels.size());
    TestRealm realm = GridBuilder::Blank(9, 9);
    GridCell* harbour = realm.Cell(4, 4);
    harbour->CellType = T::Harbour;
    GridCell* castle = realm.Cell(2, 2);
    realm.State->AddStructure(castle).TownCastle = true;
    for (size_t i = 0; i < c.townLevels.size(); ++i) {
      // The index doubles as the direction number, so the first level goes to the eastern
      // neighbour and the second to the north-eastern one.
      GridCell* n = harbour->Neighbours()[static_cast<int32_t>(i)];
      n->SetLevel(c.townLevels[i]);
      auto& town = realm.State->AddStructure(n);
      town.TownBuilding = true;
      town.CastleCell = castle;
    }
    EXPECT_EQ(harbour->HarbourHeightPreventsConstruction(), c.prevents);
    EXPECT_EQ(harbour->HasHarbourSupportNeighbour(), !c.townLevels.empty() && !c.prevents);
  }
}

TEST(CellQueryTest, TownNeighboursThatLeadBackToTheCastle) {
  TestRealm realm = GridBuilder::Blank(9, 9);
  GridCell* site = realm.Cell(4, 4);
  GridCell* castle = realm.Cell(5, 4);
  realm.State->AddStructure(castle).TownCastle = true;
  EXPECT_TRUE(site->HasConnectedTownNeighbour());
  GridCell* house = realm.Cell(4, 5);
  auto& town = realm.State->AddStructure(house);
  town.TownBuilding = true;
  town.CastleCell = castle;
  GridCell* harbour = realm.Cell(3, 4);
  harbour->CellType = T::Harbour;
  auto& dock = realm.State->AddStructure(harbour);
  dock.TownBuilding = true;
  dock.CastleCell = castle;
  // The house and the harbour have the same flags and the same castle, yet only the house is
  // listed. The castle next to the site is left out too, although it alone satisfied the check
  // above.
  EXPECT_EQ(site->GetTownNeighboursThatCanPathBackToCastle(), std::vector<GridCell*>{house});
  EXPECT_EQ(site->FindExpandableTownNeighbour(), nullptr);
  // Being a connected neighbour is not enough: the town must name the site in its own
  // ExpandableInto set. The reference from AddStructure is still in use here, so adding structures
  // must not move earlier ones.
  town.ExpandableInto.insert(site);
  EXPECT_EQ(site->FindExpandableTownNeighbour(), house);
}

// A direction between two roads stays on offer until both masks point at each other, so a link
// made from one side can still be completed.
TEST(CellQueryTest, RoadDirectionsOffered) {
  TestRealm realm = GridBuilder::Blank(9, 9);
  GridCell* road = realm.Cell(4, 4);
  GridCell* east = realm.Cell(5, 4);
  road->CellType = T::Path;
  east->CellType = T::Path;
  auto& a = realm.State->AddStructure(road);
  auto& b = realm.State->AddStructure(east);
  a.Path = b.Path = true;
  EXPECT_EQ(road->CalculatePossiblePathConnectionDirections(false), std::vector<int32_t>{HexDirection::E});
  a.ConnectionMask = 1u << HexDirection::E;  // one way only: still offered
  EXPECT_EQ(road->CalculatePossiblePathConnectionDirections(false), std::vector<int32_t>{HexDirection::E});
  b.ConnectionMask = 1u << HexDirection::W;  // both ways: no longer
  EXPECT_TRUE(road->CalculatePossiblePathConnectionDirections(false).empty());
  // A cell that is not a road next to a road is always offered it.
  EXPECT_EQ(realm.Cell(6, 4)->CalculatePossiblePathConnectionDirections(false), std::vector<int32_t>{HexDirection::W});
  EXPECT_TRUE(realm.Cell(6, 4)->CanPlaceOrExtendPath());
  realm.Cell(6, 4)->CellType = T::Farm;  // neither a clear type nor a road
  EXPECT_FALSE(realm.Cell(6, 4)->CanPlaceOrExtendPath());
}

TEST(CellQueryTest, BridgeLengthCountsExplicitSegmentsOfFinishedBridges) {
  TestRealm realm = GridBuilder::Blank(9, 9);
  std::vector<TestStructure*> spans;
  for (int32_t x = 3; x <= 5; ++x) {
    GridCell* cell = realm.Cell(x, 4);
    cell->CellType = T::Bridge;
    auto& s = realm.State->AddStructure(cell);
    s.Path = true;
    s.DirectionValue = HexDirection::E;
    spans.push_back(&s);
  }
  EXPECT_EQ(realm.Cell(4, 4)->BridgeLength(), 1);
  // Each link is set on one side only. The middle span pointing east joins x = 4 and 5 for a
  // length of 2, then the western span pointing east adds x = 3 for 3; the eastern span never
  // needs a mask.
  spans[1]->ConnectionMask = 1u << HexDirection::E;
  EXPECT_EQ(realm.Cell(4, 4)->BridgeLength(), 2);
  spans[0]->ConnectionMask = 1u << HexDirection::E;
  EXPECT_EQ(realm.Cell(4, 4)->BridgeLength(), 3);
  EXPECT_EQ(realm.Cell(6, 4)->BridgeLength(), 0);
}

TEST(CellQueryTest, BridgeSiteRunsOnIntoOneEnemyTower) {
  TestRealm realm = GridBuilder::Blank(9, 9);
  GridCell* site = realm.Cell(4, 4);
  GridCell* house = realm.Cell(3, 4);  // W
  realm.State->AddStructure(house).TownBuilding = true;
  realm.Cell(5, 4)->CellType = T::EnemyTower;  // E, opposite the house
  realm.Cell(5, 5)->CellType = T::EnemyTower;  // NE: its opposite is not offered
  // The house to the west gives the first direction, and the tower opposite lets the bridge run on
  // to the east. The comparison is ordered, so W must come before E even though E has the lower
  // number.
  EXPECT_EQ(site->CalculatePossibleBridgeDirections(), (std::vector<int32_t>{HexDirection::W, HexDirection::E}));
  EXPECT_TRUE(site->CanConnectBridge());
}

}  // namespace
