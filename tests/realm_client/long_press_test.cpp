/*
 * Checks which pickups a long press on a structure draws in, and which it leaves. The tests set up
 * structures and pickups first, then either report the finished press with CellHeldCompleted or
 * let HandleMagneticPickups judge the hold time. Results are read from what the services recorded:
 * transfers written as "from->to" cell pairs, the number of held-cell clears and the calls to the
 * tutorial.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/scene_doubles.h"

namespace realm_client_testing {
namespace {

using T = ::GridCellType;
using R = ResourceType;
using Strings = std::vector<std::string>;

// A collector in the middle of the 12 x 12 grid with pickups around it.
struct LongPress : SceneRealm {
  // Always uses cell (6, 6). On a 12 x 12 grid that leaves five cells to the east and six to the
  // west, which the range tests depend on.
  GridCell* Collector(T type, R collected, int32_t range) {
    GridCell* cell = Typed(6, 6, type);
    Build(cell).MakeCollector(collected, range);
    return cell;
  }
  void Put(int32_t x, int32_t y, R type) { Services.PickupsDisplay.Put(Cell(x, y), type); }
  // Sorts a copy, so expectations do not depend on the order of collection. The order is by text:
  // "1,6->6,6" comes before "11,6->6,6" because a comma sorts before a digit. Expected lists have
  // to be written that way.
  Strings Taken() {
    Strings taken = Services.PickupsDisplay.Taken;
    std::sort(taken.begin(), taken.end());
    return taken;
  }
};

TEST(LongPress, AWoodcutterTakesWoodAndSilverButNotFood) {
  LongPress realm;
  GridCell* woodcutter = realm.Collector(T::WoodCutter, R::Wood, 2);
  realm.Put(7, 6, R::Wood);
  realm.Put(5, 6, R::Silver);
  // Two cells away and so within range: only its type keeps it out.
  realm.Put(8, 6, R::Food);
  realm.Put(9, 6, R::Wood);  // three cells away: out of range
  realm.Services.HeldCell = woodcutter;
  realm.State.CellHeldCompleted(*woodcutter);
  EXPECT_EQ(realm.Taken(), (Strings{"5,6->6,6", "7,6->6,6"}));
  // One clear for the whole press, although two pickups were taken.
  EXPECT_EQ(realm.Services.HeldCellClears, 1);
}

TEST(LongPress, EachKindOfCollectorAddsItsOwnTypes) {
  struct Case {
    T type;
    R collected;
    // In the text order that Taken() returns. The Wood rows list only added types, since no Wood
    // lies on the ring: the woodcutter's single entry is the Silver at (7, 5).
    Strings taken;
  };
  // One pickup on each cell around the collector at (6, 6): Honour east,
  // Gold north-east, CraftingMaterial north-west, Food west, Stone
  // south-west, Silver south-east.
  const Case cases[] = {
      {T::SheepFarm, R::Food, {"5,6->6,6", "6,7->6,6", "7,6->6,6", "7,7->6,6"}},
      {T::CattleFarm, R::Wood, {"6,7->6,6", "7,6->6,6", "7,7->6,6"}},
      {T::Quarry, R::Stone, {"6,5->6,6", "6,7->6,6", "7,5->6,6", "7,7->6,6"}},
      {T::WoodCutter, R::Wood, {"7,5->6,6"}},
      {T::Harbour, R::Food, {"5,6->6,6", "7,5->6,6"}},
      {T::Farm, R::Food, {"5,6->6,6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EnumNames<T>::name(c.type)));
    // A new realm for each case, because takings pile up in the recording display.
    LongPress realm;
    // Range 1 already covers the whole ring, so type alone decides. Row 6 touches rows 5 and 7 at
    // x 6 and 7, which is why nothing is put on (5, 5) or (5, 7).
    GridCell* collector = realm.Collector(c.type, c.collected, 1);
    realm.Put(7, 6, R::Honour);
    realm.Put(7, 7, R::Gold);
    realm.Put(6, 7, R::CraftingMaterial);
    realm.Put(5, 6, R::Food);
    realm.Put(6, 5, R::Stone);
    realm.Put(7, 5, R::Silver);
    realm.State.CellHeldCompleted(*collector);
    EXPECT_EQ(realm.Taken(), c.taken);
  }
}

TEST(LongPress, AHarbourReachesFiveCellsWhateverItsRange) {
  LongPress realm;
  GridCell* harbour = realm.Collector(T::Harbour, R::Food, 1);
  realm.Put(11, 6, R::Silver);  // five cells east
  realm.Put(1, 6, R::Silver);   // five cells west
  // The sixth cell can only be tried to the west; eastwards the grid ends at x = 11.
  realm.Put(0, 6, R::Silver);   // six
  realm.State.CellHeldCompleted(*harbour);
  EXPECT_EQ(realm.Taken(), (Strings{"1,6->6,6", "11,6->6,6"}));
}

TEST(LongPress, TownCellsAndInvadedCellsAreLeftToTheirOwners) {
  LongPress realm;
  GridCell* quarry = realm.Collector(T::Quarry, R::Stone, 2);
  // Holds Stone, which a quarry collects, so it is the town building that keeps the pickup from
  // being taken.
  GridCell* house = realm.Typed(7, 6, T::Houses);
  realm.Build(house).MakeTownBuilding();
  realm.Put(7, 6, R::Stone);
  realm.Put(5, 6, R::Stone);
  realm.Cell(5, 6)->Invader = 2;
  // Lies beyond the town building in the same row: a refused cell does not block the cells behind
  // it.
  realm.Put(8, 6, R::Stone);
  realm.State.CellHeldCompleted(*quarry);
  EXPECT_EQ(realm.Taken(), Strings{"8,6->6,6"});
}

TEST(LongPress, ACastleTakesItsTownsGoldSilverAndWorkers) {
  LongPress realm;
  GridCell* castle = realm.Typed(6, 6, T::Base);
  realm.Build(castle).MakeCastle();
  // City range 1 at every tier: the castle's town is the ring around it.
  StringTextReader citySettings("3 2 1 1 0 0 0\n");
  realm.State.DeserializeGlobalCitySettings(citySettings);
  // Each refused cell fails for one reason: (5, 6) holds Food, (6, 5) is no town building, (7, 5)
  // is invaded below and (8, 6) is two cells out. The other three are taken.
  const struct {
    int32_t x, y;
    R type;
    bool townBuilding;
  } cells[] = {{7, 6, R::Worker, true}, {5, 6, R::Food, true},   {6, 5, R::Gold, false}, {6, 7, R::SkilledWorker, true},
               {7, 5, R::Silver, true}, {7, 7, R::Gold, true},   {8, 6, R::Gold, true}};
  for (const auto& c : cells) {
    // Every cell gets the type Houses, so (6, 5) differs from the rest only by the missing
    // MakeTownBuilding call.
    GridCell* cell = realm.Typed(c.x, c.y, T::Houses);
    if (c.townBuilding) realm.Build(cell).MakeTownBuilding();
    realm.Put(c.x, c.y, c.type);
  }
  realm.Cell(7, 5)->Invader = 1;
  realm.State.CellHeldCompleted(*castle);
  EXPECT_EQ(realm.Taken(), (Strings{"6,7->6,6", "7,6->6,6", "7,7->6,6"}));
  EXPECT_EQ(realm.Services.HeldCellClears, 1);
}

TEST(LongPress, TakesNothingOnACellWithItsOwnPickupOrThatCollectsNothing) {
  LongPress realm;
  GridCell* woodcutter = realm.Collector(T::WoodCutter, R::Wood, 2);
  realm.Put(7, 6, R::Wood);
  realm.Put(6, 6, R::Wood);  // the woodcutter's own pickup
  realm.State.CellHeldCompleted(*woodcutter);
  // A cell with no structure built on it; the Wood beside it has to stay.
  GridCell* grass = realm.Cell(2, 2);
  realm.Put(3, 2, R::Wood);
  realm.State.CellHeldCompleted(*grass);
  EXPECT_TRUE(realm.Services.PickupsDisplay.Taken.empty());
  // A press that takes nothing leaves the held cell alone, unlike the presses above that took
  // something.
  EXPECT_EQ(realm.Services.HeldCellClears, 0);
}

TEST(LongPress, AnActiveTutorialHearsOfTheCompletedPress) {
  LongPress realm;
  GridCell* woodcutter = realm.Collector(T::WoodCutter, R::Wood, 1);
  // No pickups are placed here, so the tutorial call expected below does not depend on anything
  // being taken.
  realm.State.CellHeldCompleted(*woodcutter);
  EXPECT_TRUE(realm.Services.Tutorial.Calls.empty());
  realm.StartTutorial();
  realm.State.CellHeldCompleted(*woodcutter);
  EXPECT_EQ(realm.Services.Tutorial.Calls, Strings{"CellHeld 6,6"});
}

TEST(LongPress, HeldHalfASecondActsOnce) {
  LongPress realm;
  GridCell* woodcutter = realm.Collector(T::WoodCutter, R::Wood, 1);
  realm.Put(7, 6, R::Wood);
  realm.Services.HeldCell = woodcutter;
  realm.Services.HeldSeconds = 0.49f;
  realm.State.HandleMagneticPickups();
  EXPECT_TRUE(realm.Services.PickupsDisplay.Taken.empty());
  // The limit is inclusive, and 0.5 is exact as a float, so the comparison has no rounding to
  // worry about.
  realm.Services.HeldSeconds = 0.5f;
  realm.State.HandleMagneticPickups();
  EXPECT_EQ(realm.Taken(), Strings{"7,6->6,6"});
  // The held cell is gone: the next frames do nothing more.
  realm.Put(5, 6, R::Wood);
  // HeldSeconds is still 0.5 here. What stops a second collection is the held cell, which the
  // first one cleared.
  realm.State.HandleMagneticPickups();
  EXPECT_EQ(realm.Taken(), Strings{"7,6->6,6"});
  EXPECT_EQ(realm.Services.HeldCell, nullptr);
}

}  // namespace
}  // namespace realm_client_testing
