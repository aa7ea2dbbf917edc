/*
 * Covers hex direction arithmetic, the grid's geometry and cell lookup, and the locks that decide
 * which cells count as reachable neighbours. Blank or pictured grids are built with their locks
 * already computed. Later changes to water sources or the open region take effect through
 * UpdateCellLocks, while manual locks apply at once. A hard lock takes a cell out of its
 * neighbours' ordinary lists but not out of the lists that include hard-locked cells, which is why
 * the geometry tests use the latter.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "realm/model/HexDirection.h"
#include "realm/model/HexGrid.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;
using testing_realm::GridBuilder;
using testing_realm::GridOptions;

struct Pos {
  int32_t x, y;
};

TEST(HexDirectionTest, ConversionsAndRotation) {
  struct Case {
    int32_t direction;
    const char* name;
    int32_t opposite, atan2, vantor;
  };
  // ToVantorDegrees runs clockwise with north at 0, so E is 90 and NW is 330. The last three rows
  // show that a value outside the six directions yields None and angle 0. Since ToAtan2Degrees
  // also gives 0 for W, the angle alone cannot tell W from an invalid direction.
  const std::vector<Case> cases = {
      {HexDirection::E, "E", HexDirection::W, 180, 90},     {HexDirection::NE, "NE", HexDirection::SW, 120, 30},
      {HexDirection::NW, "NW", HexDirection::SE, 60, 330},  {HexDirection::W, "W", HexDirection::E, 0, 270},
      {HexDirection::SW, "SW", HexDirection::NE, 300, 210}, {HexDirection::SE, "SE", HexDirection::NW, 240, 150},
      {6, "None", HexDirection::None, 0, 0},                {-1, "None", HexDirection::None, 0, 0},
      {HexDirection::None, "None", HexDirection::None, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    EXPECT_EQ(HexDirection::Name(c.direction), c.name);
    EXPECT_EQ(HexDirection::Opposite(c.direction), c.opposite);
    EXPECT_EQ(HexDirection::ToAtan2Degrees(c.direction), c.atan2);
    EXPECT_EQ(HexDirection::ToVantorDegrees(c.direction), c.vantor);
  }
  // Steps wrap in both directions: nine from W is one and a half turns and ends at E, and thirteen
  // back from E is two full turns and one more step, ending at SE.
  EXPECT_EQ(HexDirection::Rotate(HexDirection::E, -1), HexDirection::SE);
  EXPECT_EQ(HexDirection::Rotate(HexDirection::SE, 1), HexDirection::E);
  EXPECT_EQ(HexDirection::Rotate(HexDirection::W, 9), HexDirection::E);
  EXPECT_EQ(HexDirection::Rotate(HexDirection::E, -13), HexDirection::SE);
  // The sum of both arguments does not fit in 32 bits, so the expected value is worked out in 64
  // bits: 4294967294 % 6 = 2.
  EXPECT_EQ(HexDirection::Rotate(INT32_MAX, INT32_MAX), static_cast<int32_t>((2LL * INT32_MAX) % 6));
}

TEST(HexGridTest, NeighboursFollowOffsetRowsInFixedOrder) {
  auto realm = GridBuilder::Blank(4, 4);
  struct Case {
    Pos cell;
    std::vector<Pos> neighbours;  // in direction order, missing ones left out
  };
  // The order is E, NE, NW, W, SW, SE, with y growing northwards. Even rows sit half a cell to the
  // right of odd ones: NE of (1,2) is (2,3), but NE of (1,1) is (1,2), with x unchanged.
  const std::vector<Case> cases = {
      {{0, 0}, {{1, 0}, {1, 1}, {0, 1}}},
      {{0, 1}, {{1, 1}, {0, 2}, {0, 0}}},
      {{1, 1}, {{2, 1}, {1, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}}},
      {{1, 2}, {{2, 2}, {2, 3}, {1, 3}, {0, 2}, {1, 1}, {2, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(realm.Cell(c.cell.x, c.cell.y)->ToString());
    const auto& list = realm.Cell(c.cell.x, c.cell.y)->NeighboursListIncludingHardLocked();
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(list.size(), c.neighbours.size());
    for (size_t i = 0; i < list.size(); ++i) EXPECT_TRUE(list[i]->Is(c.neighbours[i].x, c.neighbours[i].y)) << i;
  }
  // The odd-row cell (0,1): E, NE and SE present, W, NW, SW absent.
  const GridCellNeighbours* n = realm.Cell(0, 1)->NeighboursIncludingHardLocked();
  EXPECT_EQ((*n)[HexDirection::E], realm.Cell(1, 1));
  EXPECT_EQ((*n)[HexDirection::NE], realm.Cell(0, 2));
  EXPECT_EQ((*n)[HexDirection::SE], realm.Cell(0, 0));
  // The indexed form keeps a null slot for a missing direction, whereas the list form leaves it
  // out. Code that indexes by direction has to expect null.
  EXPECT_EQ((*n)[HexDirection::W], nullptr);
  EXPECT_EQ((*n)[HexDirection::NW], nullptr);
  EXPECT_EQ((*n)[HexDirection::SW], nullptr);
}

TEST(HexGridTest, DistanceAndDirections) {
  auto realm = GridBuilder::Blank(6, 6);
  struct Case {
    Pos a, b;
    int32_t distance;
  };
  // The row offset makes these pairs asymmetric: (0,0) touches (1,1), but (1,0) does not touch
  // (0,1), since the upper neighbours of (1,0) are (2,1) and (1,1).
  const std::vector<Case> cases = {{{0, 0}, {1, 1}, 1}, {{1, 0}, {0, 1}, 2}, {{0, 1}, {0, 2}, 1},
                                   {{2, 2}, {2, 2}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a.x) + "," + std::to_string(c.a.y) + " -> " + std::to_string(c.b.x) + "," +
                 std::to_string(c.b.y));
    EXPECT_EQ(realm.Cell(c.a.x, c.a.y)->DistanceTo(*realm.Cell(c.b.x, c.b.y)), c.distance);
    EXPECT_EQ(realm.Cell(c.b.x, c.b.y)->DistanceTo(*realm.Cell(c.a.x, c.a.y)), c.distance);
  }
  // The distance is the number of steps a breadth-first walk needs, from
  // every cell to every cell.
  for (int32_t sx = 0; sx < 6; ++sx) {
    for (int32_t sy = 0; sy < 6; ++sy) {
      GridCell* start = realm.Cell(sx, sy);
      // Serves as both the distance table and the set of visited cells.
      std::map<GridCell*, int32_t> steps = {{start, 0}};
      std::deque<GridCell*> queue = {start};
      while (!queue.empty()) {
        GridCell* cell = queue.front();
        queue.pop_front();
        // The list has to include hard-locked cells, or the walk would stop at the locked bottom
        // rows and outer ring. emplace succeeds only on the first arrival, which in a
        // breadth-first walk is the shortest one, so each cell is queued once.
        for (GridCell* next : cell->NeighboursListIncludingHardLocked())
          if (steps.emplace(next, steps[cell] + 1).second) queue.push_back(next);
      }
      for (auto [cell, count] : steps) ASSERT_EQ(start->DistanceTo(*cell), count) << start->ToString() << " -> " << cell->ToString();
    }
  }
  // Every neighbour is at distance 1, and the directions between them agree.
  GridCell* centre = realm.Cell(2, 3);
  for (GridCell* neighbour : centre->NeighboursList()) {
    EXPECT_EQ(centre->DistanceTo(*neighbour), 1);
    EXPECT_EQ(neighbour->DirectionFrom(centre), centre->DirectionTo(neighbour, false));
  }
  // For cells that do not touch there is no direction: DirectionFrom gives None, and DirectionTo,
  // called with false, gives -1.
  EXPECT_EQ(centre->DirectionFrom(realm.Cell(5, 5)), HexDirection::None);
  EXPECT_EQ(centre->DirectionTo(realm.Cell(5, 5), false), -1);
}

TEST(HexGridTest, LookupKeysAndTownWalls) {
  auto realm = GridBuilder::Blank(5, 4);
  HexGrid& grid = *realm.Grid;
  // Coordinates outside the grid give null, not an error. Width is 5 and height 4, so x = 5 and y
  // = 4 are the first values past the edge.
  EXPECT_EQ(grid.GetCell(-1, 0), nullptr);
  EXPECT_EQ(grid.GetCell(5, 0), nullptr);
  EXPECT_EQ(grid.GetCell(0, 4), nullptr);
  GridCell* a = grid.GetCell(3, 2);
  GridCell* b = grid.GetCell(2, 3);
  EXPECT_EQ(grid.GetCell(a->Key()), a);
  EXPECT_EQ(grid.GetCell(0xFFFFFFFFu), nullptr);

  // The key of a pair does not depend on the argument order, which lets a wall be found from
  // either side.
  uint32_t key = HexGrid::GetCellsKey(a, b);
  EXPECT_EQ(key, HexGrid::GetCellsKey(b, a));
  GridCell* first = nullptr;
  GridCell* second = nullptr;
  // Cells come back with the smaller short key first: a is 3 + 2 * 256 = 515 and b is 2 + 3 * 256
  // = 770.
  grid.GetCellPairFromKey(key, first, second);
  EXPECT_EQ(first, a);  // ShortKey 3 | 2 << 8 is below 2 | 3 << 8
  EXPECT_EQ(second, b);

  grid.AddTownWall(a, b);
  // The swapped pair has the same key, so the second call adds nothing and one wall remains.
  grid.AddTownWall(b, a);
  EXPECT_EQ(grid.TownWallKeys.size(), 1u);
  EXPECT_TRUE(grid.HasTownWall(b, a));
  EXPECT_FALSE(grid.HasTownWall(nullptr, a));
  // Neither adding a wall with a null cell nor removing one that is not there changes the set.
  grid.AddTownWall(nullptr, a);
  grid.RemoveTownWall(a, grid.GetCell(1, 1));
  EXPECT_EQ(grid.TownWallKeys.size(), 1u);
  grid.RemoveTownWall(a, b);
  EXPECT_TRUE(grid.TownWallKeys.empty());
}

TEST(HexGridTest, CountsAndOrderOfCellsOfType) {
  auto realm = GridBuilder::FromPicture(R"(
      . F . .
      F . . F
      . . F .
  )");
  EXPECT_EQ(realm.Grid->GetCellTypeCount(GridCellType::Farm), 4);
  std::vector<GridCell*> farms = realm.Grid->GetAllCellsOfType(GridCellType::Farm);
  ASSERT_EQ(farms.size(), 4u);
  // The picture is read row by row, but the list goes column by column, so (0,1) from the second
  // row precedes (1,0) from the first.
  const std::vector<Pos> expected = {{0, 1}, {1, 0}, {2, 2}, {3, 1}};  // x outer, y inner
  for (size_t i = 0; i < farms.size(); ++i) EXPECT_TRUE(farms[i]->Is(expected[i].x, expected[i].y)) << i;
}

TEST(HexGridTest, RejectsDimensionsBeyondKeyWidthsAndCellsOutsideRegions) {
  // The regions reach well past 257 cells, so the width alone is what gets rejected. A short key
  // gives x eight bits: x = 256 at y = 0 would have the same key as x = 0 at y = 1.
  testing_realm::TestRegionGrid regions(300, 300, 1, 1);
  EXPECT_THROW(testing_realm::TestHexGrid(257, 3, regions), FormatError);
  EXPECT_THROW(testing_realm::TestHexGrid(-1, 3, regions), FormatError);
  testing_realm::TestRegionGrid small(2, 2, 1, 1);
  // The regions cover only x = 0 and 1, so the cells at x = 2 would belong to no region.
  EXPECT_THROW(testing_realm::TestHexGrid(3, 2, small), FormatError);
}

// Reads the list into the given realm and returns the manual locks of four fixed cells in the
// order used by the cases below. A cell without a manual lock reports None. Locks already in the
// realm would blur the result, so callers pass a fresh one.
std::vector<GridCellLockingType> ManualLocksAfter(const std::string& words, testing_realm::TestRealm& realm) {
  StringTextReader reader(words);
  realm.Grid->DeserializeManualCellLocks(reader);
  std::vector<GridCellLockingType> locks;
  for (Pos p : {Pos{3, 4}, Pos{5, 6}, Pos{12, 7}, Pos{14, 7}}) locks.push_back(realm.Grid->ManualLockType(realm.Cell(p.x, p.y)));
  return locks;
}

TEST(HexGridTest, ManualLockList) {
  using L = GridCellLockingType;
  struct Case {
    const char* words;
    std::vector<L> locks;  // of (3,4), (5,6), (12,7), (14,7)
  };
  // An entry is x and y with an optional lock name, and "}" closes the list. Without a name the
  // lock is HardLocked: in "3 4 5 6 Unlocked }" the 5 after "3 4" starts a new entry, so (3,4) is
  // hard-locked and only (5,6) is unlocked.
  const std::vector<Case> cases = {
      {"} ", {L::None, L::None, L::None, L::None}},
      {"3 4 } ", {L::HardLocked, L::None, L::None, L::None}},
      {"3 4 5 6 Unlocked } ", {L::HardLocked, L::Unlocked, L::None, L::None}},
      {"12 7 14 7 SoftLocked } ", {L::None, L::None, L::HardLocked, L::SoftLocked}},
      {"3 4 SoftLocked 5 6 HardLocked 12 7 } ", {L::SoftLocked, L::HardLocked, L::HardLocked, L::None}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    auto realm = GridBuilder::Blank(16, 10);
    EXPECT_EQ(ManualLocksAfter(c.words, realm), c.locks);
  }
}

TEST(HexGridTest, ManualLockListReadsToItsCloseWhateverItsLength) {
  // Far more than ten thousand words: the reader must still consume the "}"
  // so the next section starts in step.
  auto realm = GridBuilder::Blank(200, 200);
  std::string words;
  // 100 rows of 60 entries with three words each make 18000 words. The last entry is (59,99), the
  // cell checked below.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 60; ++x) words += std::to_string(x) + " " + std::to_string(y) + " SoftLocked ";
  words += "} next";
  StringTextReader reader(words);
  realm.Grid->DeserializeManualCellLocks(reader);
  EXPECT_EQ(realm.Grid->ManualLockType(realm.Cell(59, 99)), GridCellLockingType::SoftLocked);
  // The cell's effective lock has changed as well, without a separate call to UpdateCellLocks.
  EXPECT_EQ(realm.Cell(59, 99)->LockType, GridCellLockingType::SoftLocked);
  EXPECT_EQ(ParsingHelpers::ReadWord(reader), "next");
}

TEST(HexGridTest, MalformedManualLockListChangesNoLock) {
  // In turn: a missing y, an unknown lock name, no closing "}", an x beyond the 16 columns, a
  // negative y, and a lock name in the wrong case.
  const std::vector<std::string> cases = {"3 } ",     "3 4 Locked 5 6 } ", "3 4 5 6 Unlocked ",
                                          "300 4 } ", "3 -1 } ",           "3 4 unlocked } "};
  for (const auto& words : cases) {
    SCOPED_TRACE(words);
    auto realm = GridBuilder::Blank(16, 10);
    StringTextReader reader(words);
    EXPECT_THROW(realm.Grid->DeserializeManualCellLocks(reader), FormatError);
    // Some cases hold valid entries before the error. None of them may remain, so locks can be
    // stored only once the whole list has been read.
    EXPECT_TRUE(realm.Grid->ManualCellLocks.empty());
  }
}

TEST(GridCellTest, LockRules) {
  using L = GridCellLockingType;
  auto realm = GridBuilder::FromPicture(R"(
      . . . . . .
      . . . . . .
      . . . . . .
      . s . g5 . .
      . . . . . .
      . . . . . .
  )");
  struct Case {
    Pos cell;
    L lock;
  };
  // The picture is 6 by 6 and "." is grass at level 2. Rows 0 and 1 are hard-locked, row 2 is
  // soft-locked, and from row 3 up ordinary grass inside the outer ring is unlocked.
  const std::vector<Case> cases = {
      {{2, 0}, L::HardLocked},  // rows 0 and 1 are never playable
      {{2, 1}, L::HardLocked},  {{2, 2}, L::SoftLocked},  {{2, 3}, L::Unlocked},
      {{1, 3}, L::HardLocked},  // sea
      {{3, 3}, L::HardLocked},  // above the normal-mode level
      {{0, 3}, L::HardLocked},  // outer ring
      {{5, 3}, L::HardLocked},  {{2, 5}, L::HardLocked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(realm.Cell(c.cell.x, c.cell.y)->ToString());
    EXPECT_EQ(realm.Cell(c.cell.x, c.cell.y)->LockType, c.lock);
  }
  // A manual lock wins over the computed one.
  realm.Grid->SetManualCellLock(realm.Cell(1, 3), L::Unlocked);
  EXPECT_EQ(realm.Cell(1, 3)->LockType, L::Unlocked);
}

TEST(GridCellTest, WaterSourcesUnlockOrSoftLock) {
  auto realm = GridBuilder::Blank(6, 6);
  // Without a source both cells would be hard-locked, one in the outer ring and the other in row
  // 1.
  GridCell* permanent = realm.Cell(0, 3);
  GridCell* temporary = realm.Cell(2, 1);
  WaterSource permanentSource(permanent);
  // With -1 here the source unlocks its cell fully, while the source left at its defaults below
  // only softens the lock.
  permanentSource.DeactivatingRegionIndex = -1;
  realm.State->WaterSources.emplace(permanent, permanentSource);
  realm.State->WaterSources.emplace(temporary, WaterSource(temporary));
  // The sources went straight into the map, which does not touch any lock, so the locks must be
  // recomputed before they are checked.
  realm.Grid->UpdateCellLocks();
  EXPECT_EQ(permanent->LockType, GridCellLockingType::Unlocked);
  EXPECT_EQ(temporary->LockType, GridCellLockingType::SoftLocked);
}

TEST(GridCellTest, HardLockMovesCellOutOfNeighbourListsAndBack) {
  auto realm = GridBuilder::Blank(6, 6);
  GridCell* centre = realm.Cell(2, 3);
  GridCell* west = realm.Cell(1, 3);
  ASSERT_EQ(west->LockType, GridCellLockingType::Unlocked);
  // Clears flags left from building, so that the dirty check below can only see the new lock.
  realm.Grid->ClearDirty();

  realm.Grid->SetManualCellLock(centre, GridCellLockingType::HardLocked);
  EXPECT_TRUE(realm.Cell(2, 3)->Dirty());
  EXPECT_FALSE(west->Neighbours().Contains(centre));
  EXPECT_TRUE(west->NeighboursIncludingHardLocked()->Contains(centre));

  // Setting None withdraws the manual lock and the computed one returns. For this cell that is
  // Unlocked, which puts it back into its neighbours' lists.
  realm.Grid->SetManualCellLock(centre, GridCellLockingType::None);
  EXPECT_TRUE(west->Neighbours().Contains(centre));
  // Back in direction order (the outer ring stays out).
  EXPECT_EQ(west->NeighboursList(), (std::vector<GridCell*>{centre, realm.Cell(1, 4), realm.Cell(1, 2)}));

  // Recomputing the same lock leaves the cell clean.
  realm.Grid->ClearDirty();
  realm.Grid->UpdateCellLocks();
  EXPECT_FALSE(realm.Cell(2, 3)->Dirty());
}

// Building a grid takes every lock and then lists each cell's neighbours
// once; the lists must be those of taking the locks one by one, each change
// to or from a hard lock rebuilding the neighbours' lists.
TEST(GridCellTest, BuildingListsTheNeighboursOfTakingEachLockInTurn) {
  // Three regions of 4 by 8 cells side by side cover the 12 by 8 grid. Only region 1, the middle
  // one, is discovered, and this has to be set before the grid is built because the constructor
  // takes the locks.
  testing_realm::TestRegionGrid regions(4, 8, 3, 1);
  regions.DiscoveryOrder = {1};
  regions.SetCurrentIndex(0);
  testing_realm::TestHexGrid grid(12, 8, regions);

  std::vector<std::vector<GridCell*>> built;
  std::map<GridCellLockingType, int> locks;
  for (int32_t y = 0; y < grid.CellCountY; ++y)
    for (int32_t x = 0; x < grid.CellCountX; ++x) {
      GridCell* cell = grid.GetCell(x, y);
      EXPECT_EQ(cell->LockType, cell->LockFromState());
      ++locks[cell->LockType];
      // Stored row by row. The comparison at the end counts through this vector, so both loops
      // must run in the same order.
      built.push_back(cell->NeighboursList());
    }
  // Open, soft-locked and hard-locked cells side by side.
  EXPECT_GT(locks[GridCellLockingType::Unlocked], 0);
  EXPECT_GT(locks[GridCellLockingType::SoftLocked], 0);
  EXPECT_GT(locks[GridCellLockingType::HardLocked], 0);

  // Start again from no locks, with every list full, and take the locks in turn.
  for (int32_t y = 0; y < grid.CellCountY; ++y)
    for (int32_t x = 0; x < grid.CellCountX; ++x) grid.GetCell(x, y)->LockType = GridCellLockingType::None;
  // Needs a pass of its own: a cell's list depends on its neighbours' locks, so every lock has to
  // be None before the first list is rebuilt.
  for (int32_t y = 0; y < grid.CellCountY; ++y)
    for (int32_t x = 0; x < grid.CellCountX; ++x) grid.GetCell(x, y)->SetNeighbours();
  grid.UpdateCellLocks();
  size_t i = 0;
  for (int32_t y = 0; y < grid.CellCountY; ++y)
    for (int32_t x = 0; x < grid.CellCountX; ++x) {
      SCOPED_TRACE(grid.GetCell(x, y)->ToString());
      EXPECT_EQ(grid.GetCell(x, y)->NeighboursList(), built[i++]);
    }
}

TEST(GridCellTest, ClosedRegionHardLocksItsBorder) {
  GridOptions options;
  options.RegionCellCountX = 4;
  options.RegionCellCountY = 8;
  options.OpenAllRegions = false;
  auto realm = GridBuilder::Blank(8, 8, options);
  // Region 0 holds x = 0 to 3 and region 1 holds x = 4 to 7. With the current index at 0, only
  // region 0 is open.
  realm.Regions->DiscoveryOrder = {0, 1};
  realm.Regions->SetCurrentIndex(0);
  realm.Grid->UpdateCellLocks();
  EXPECT_EQ(realm.Cell(2, 4)->LockType, GridCellLockingType::Unlocked);
  // (3,4) lies in the open region but has (4,4) of the closed region as its E neighbour. (2,4)
  // reaches no further than x = 3 and stays unlocked.
  EXPECT_EQ(realm.Cell(3, 4)->LockType, GridCellLockingType::HardLocked);  // touches region 1
  EXPECT_EQ(realm.Cell(5, 4)->LockType, GridCellLockingType::HardLocked);
}

TEST(GridCellTest, RecordBasics) {
  auto realm = GridBuilder::FromPicture(R"(
      . . . . .
      . . . . .
      . . . . .
      . . . . .
      . . . Farm1 .
  )");
  auto* farm = realm.Cell(3, 4);
  EXPECT_EQ(farm->ToString(), "3, 4 1 Farm");
  farm->SetLevel(2);
  farm->SetWaterCount(3);
  // Combines the level of 2 and the water count of 3 that were just set.
  EXPECT_EQ(farm->GlobalWaterLevel(), 13);
  EXPECT_TRUE(farm->HasWater());

  // The setters above may have marked the cell, so the flag is cleared to watch SetGrassLevel
  // alone.
  farm->SetDirty(false);
  // The call by itself does not mark the cell: 0 leaves this farm clean, and 2 makes it dirty.
  farm->SetGrassLevel(0);
  EXPECT_FALSE(farm->Dirty());
  farm->SetGrassLevel(2);
  EXPECT_TRUE(farm->Dirty());
  farm->SetDirty(false);
  farm->Raise();
  EXPECT_EQ(farm->Level(), 3);
  EXPECT_TRUE(farm->Dirty());
}

}  // namespace
