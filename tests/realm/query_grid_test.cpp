/*
 * Checks what a hex cell reports about its surroundings: ranges, closest matches, paths,
 * distances, and whether it may be raised, lowered or reflect. The tests build a small realm with
 * GridBuilder, change types, water or levels in place, then query single cells. The expected
 * ranges follow a breadth-first walk that takes neighbours in the order E, NE, NW, W, SW, SE, with
 * y growing northwards. Even rows sit half a cell to the right, so the northern neighbours of (4,
 * 4) are (4, 5) and (5, 5).
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "realm/model/GridCell.h"
#include "realm/model/HexDirection.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;
using testing_realm::GridBuilder;
using testing_realm::TestRealm;
using T = ::GridCellType;
using Position = std::pair<int32_t, int32_t>;

// Keeps the map's iteration order and swaps pointers for coordinates, so comparing two results
// checks the order of the walk as well as the ring numbers.
std::vector<std::pair<Position, int32_t>> Entries(const GridCell::RangeMap& map) {
  std::vector<std::pair<Position, int32_t>> entries;
  for (const auto& [cell, ring] : map) entries.push_back({{cell->X, cell->Y}, ring});
  return entries;
}

// 9 x 9, everything Grass: rows 0, 1, 8 and columns 0, 8 are hard-locked.
TestRealm Blank9() { return GridBuilder::Blank(9, 9); }

TEST(GridRangeTest, RingsComeInWalkOrderWithTheirNumbers) {
  TestRealm realm = Blank9();
  const GridCell* centre = realm.Cell(4, 4);
  // Ring 2 comes from visiting the ring-1 cells in turn and taking their neighbours not seen yet:
  // (5, 4) yields (6, 4), (6, 5) and (6, 3), then (5, 5) adds (5, 6) and (4, 6). Another neighbour
  // order would find the same cells but fail here.
  const std::vector<std::pair<Position, int32_t>> expected = {
      {{5, 4}, 1}, {{5, 5}, 1}, {{4, 5}, 1}, {{3, 4}, 1}, {{4, 3}, 1}, {{5, 3}, 1},
      {{6, 4}, 2}, {{6, 5}, 2}, {{6, 3}, 2}, {{5, 6}, 2}, {{4, 6}, 2}, {{3, 6}, 2},
      {{3, 5}, 2}, {{2, 4}, 2}, {{3, 3}, 2}, {{3, 2}, 2}, {{4, 2}, 2}, {{5, 2}, 2}};
  EXPECT_EQ(Entries(centre->GetCellsInRange(2, false)), expected);

  // Ranges 0 and 1 both give the first ring only; the cell itself never.
  for (int32_t range : {0, 1}) {
    auto map = centre->GetCellsInRange(range, false);
    const std::vector<std::pair<Position, int32_t>> ring1(expected.begin(), expected.begin() + 6);
    EXPECT_EQ(Entries(map), ring1);
    EXPECT_EQ(map.count(const_cast<GridCell*>(centre)), 0u);
  }
}

TEST(GridRangeTest, LockedCellsOnlyWithTheFlagAndTypeFilters) {
  TestRealm realm = Blank9();
  const GridCell* edge = realm.Cell(4, 2);  // its SW and SE are hard-locked
  EXPECT_EQ(edge->GetCellsInRange(1, false).size(), 4u);
  EXPECT_EQ(edge->GetCellsInRange(1, true).size(), 6u);

  realm.Cell(6, 4)->CellType = T::Farm;
  realm.Cell(3, 3)->CellType = T::Farm;
  realm.Cell(5, 5)->CellType = T::Tavern;
  const GridCell* centre = realm.Cell(4, 4);
  EXPECT_EQ(Entries(centre->GetCellTypesInRange(2, T::Farm)),
            (std::vector<std::pair<Position, int32_t>>{{{6, 4}, 2}, {{3, 3}, 2}}));
  // An empty type list means no filter, so the 6 + 12 cells of both rings come back.
  EXPECT_EQ(centre->GetCellTypesInRange(2, std::vector<T>{}).size(), 18u);
  EXPECT_EQ(centre->GetCellTypesInRange(2, std::vector<T>{T::Farm, T::Tavern}).size(), 3u);
}

TEST(GridRangeTest, DryRangeStopsAtWaterAfterTheFirstRing) {
  auto realm = GridBuilder::FromPicture(R"(
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . . . .~1 .~1 . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
  )");
  const GridCell* centre = realm.Cell(3, 4);
  auto dry = centre->GetDryCellsInRange(2);
  // The wet first-ring cells are kept, the wet second-ring cell is not.
  EXPECT_EQ(dry.count(realm.Cell(3, 3)), 1u);
  EXPECT_EQ(dry.count(realm.Cell(4, 3)), 1u);
  // (4, 2) touches the first ring at (4, 3) alone, which is wet, so finding it shows that the walk
  // goes on through wet first-ring cells.
  EXPECT_EQ(dry.count(realm.Cell(4, 2)), 1u);
  realm.Cell(4, 2)->SetWaterCount(1);
  EXPECT_EQ(centre->GetDryCellsInRange(2).count(realm.Cell(4, 2)), 0u);
}

TEST(GridSearchTest, ClosestTypeSkipsExcludedCellsAndWalksThroughThem) {
  TestRealm realm = Blank9();
  GridCell* first = realm.Cell(5, 4);   // ring 1 (E)
  GridCell* second = realm.Cell(6, 4);  // ring 2, found first from the E neighbour
  GridCell* later = realm.Cell(3, 2);   // ring 2, later in walk order
  for (GridCell* cell : {first, second, later}) cell->CellType = T::Harbour;
  const GridCell* centre = realm.Cell(4, 4);

  EXPECT_EQ(centre->FindClosestCellType(T::Harbour, nullptr, false, false), first);
  // Excluding (5, 4) must not stop the walk there. It is the sole ring-1 neighbour of (6, 4), so
  // treating it as a wall would make (3, 2) the closest match.
  GridCell::CellSet excluded{first};
  EXPECT_EQ(centre->FindClosestCellType(T::Harbour, &excluded, false, false), second);
  excluded.insert(second);
  EXPECT_EQ(centre->FindClosestCellType(T::Harbour, &excluded, false, false), later);
  excluded.insert(later);
  EXPECT_EQ(centre->FindClosestCellType(T::Harbour, &excluded, false, false), nullptr);
}

TEST(GridSearchTest, SeaIsSoughtThroughHardLockedCells) {
  TestRealm realm = Blank9();
  realm.Cell(0, 4)->CellType = T::Sea;
  realm.Cell(0, 4)->SetWaterCount(3);
  realm.Cell(0, 6)->CellType = T::Quarry;  // hard-locked, like the sea
  const GridCell* start = realm.Cell(1, 4);
  EXPECT_EQ(start->FindClosestCellType(T::Sea, nullptr, false, false), realm.Cell(0, 4));
  // Any other type walks only the cells that are not hard-locked.
  EXPECT_EQ(start->FindClosestCellType(T::Quarry, nullptr, false, false), nullptr);
}

TEST(GridSearchTest, WaterPathsAndClosestWater) {
  auto realm = GridBuilder::FromPicture(R"(
      . . . . . . .
      . . . . . . .
      . . . . . . .
      . .~2 .~2 .~2 . . .
      . . . . . . .
      . . . . . . .
      . . . . . . .
  )");
  const GridCell* start = realm.Cell(1, 3);
  int32_t distance = 0;
  EXPECT_EQ(start->FindClosestWater(distance), start);
  EXPECT_EQ(distance, 0);
  EXPECT_EQ(realm.Cell(5, 3)->FindClosestWater(distance), realm.Cell(3, 3));
  EXPECT_EQ(distance, 2);

  // The path runs from the argument back to the cell it is called on and holds both ends: (3, 3),
  // (2, 3), (1, 3). A path to the cell itself is empty, not one cell long.
  auto path = start->GeneratePathFrom(realm.Cell(3, 3), true, true);
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path.front(), realm.Cell(3, 3));
  EXPECT_EQ(path.back(), start);
  EXPECT_TRUE(start->GeneratePathFrom(const_cast<GridCell*>(start), false, false).empty());
  EXPECT_EQ(start->GeneratePathFrom(realm.Cell(2, 3), false, false).size(), 2u);
  // Over water only: a dry target cannot be reached.
  EXPECT_TRUE(start->GeneratePathFrom(realm.Cell(5, 3), true, false).empty());

  auto dry = GridBuilder::Blank(7, 7);
  // Without water the distance is still written, as the largest int32_t, so a caller must test the
  // pointer before adding to it.
  EXPECT_EQ(dry.Cell(3, 3)->FindClosestWater(distance), nullptr);
  EXPECT_EQ(distance, 2147483647);
}

TEST(GridSearchTest, DistanceToCellFollowsTheTargetsLockAndTheCallback) {
  TestRealm realm = Blank9();
  const GridCell* start = realm.Cell(2, 4);
  EXPECT_EQ(start->DistanceToCell(realm.Cell(5, 4), 10, nullptr), 3);
  // The second argument caps the search: the target is three steps away, so a limit of 2 gives the
  // same NoDistance as a null target.
  EXPECT_EQ(start->DistanceToCell(realm.Cell(5, 4), 2, nullptr), GridCell::NoDistance);
  EXPECT_EQ(start->DistanceToCell(nullptr, 10, nullptr), GridCell::NoDistance);
  // Blocking the straight line makes the way longer.
  GridCell* blocked = realm.Cell(3, 4);
  auto avoid = [blocked](GridCell* cell) { return cell != blocked; };
  // One shortest detour is (3, 5), (4, 5), (4, 4): three steps instead of two.
  EXPECT_EQ(start->DistanceToCell(realm.Cell(4, 4), 10, avoid), 3);
  // A hard-locked target is reached over hard-locked cells.
  EXPECT_EQ(realm.Cell(1, 4)->DistanceToCell(realm.Cell(0, 4), 3, nullptr), 1);
  EXPECT_EQ(realm.Cell(1, 4)->DistanceToCell(realm.Cell(0, 2), 3, nullptr), 2);
}

TEST(GridSearchTest, RaiseAndLowerFollowTheNeighbours) {
  TestRealm realm = Blank9();
  GridCell* cell = realm.Cell(4, 4);
  EXPECT_TRUE(cell->CanRaise());
  EXPECT_TRUE(cell->CanLower());
  // A neighbour at level 1 stops the cell from going up but not down; at level 3 it stops it from
  // going down.
  realm.Cell(5, 4)->SetLevel(1);
  EXPECT_FALSE(cell->CanRaise());
  EXPECT_EQ(cell->GetRaiseLowerBlockingCells(true), std::vector<GridCell*>{realm.Cell(5, 4)});
  EXPECT_TRUE(cell->CanLower());
  // When nothing blocks, the result is nullopt rather than an empty list.
  EXPECT_FALSE(cell->GetRaiseLowerBlockingCells(false).has_value());
  realm.Cell(5, 4)->SetLevel(3);
  EXPECT_FALSE(cell->CanLower());

  // At the top level with equal neighbours only the cell itself blocks.
  auto top = GridBuilder::Blank(9, 9, {.DefaultLevel = 4});
  EXPECT_EQ(top.Cell(4, 4)->GetRaiseLowerBlockingCells(true), std::vector<GridCell*>{top.Cell(4, 4)});
  top.Cell(4, 4)->SetWaterCount(1);
  EXPECT_FALSE(top.Cell(4, 4)->CanLower());
}

TEST(GridSearchTest, ReflectionLooksDownTheGrid) {
  TestRealm realm = Blank9();
  realm.Cell(4, 3)->SetWaterCount(1);  // SW of (4, 4)
  EXPECT_FALSE(realm.Cell(4, 4)->CanReflection(0));
  // The argument is how far down the grid to look: 0 tests the cell itself, and from (4, 6) the
  // water in row 3 is found at 3 but not at 1.
  EXPECT_TRUE(realm.Cell(4, 4)->CanReflection(1));
  EXPECT_TRUE(realm.Cell(4, 3)->CanReflection(0));
  EXPECT_FALSE(realm.Cell(4, 6)->CanReflection(1));
  EXPECT_TRUE(realm.Cell(4, 6)->CanReflection(3));
}

}  // namespace
