/*
 * Checks the rules that decide whether a structure is active, whether a town can expand into a
 * cell and whether a cell type must be demolished before another action. Activity depends on more
 * than the structure: its components come from the stream, while cell type, water, invader,
 * season, running actions and a neighbouring road come from the realm around it. The tests
 * therefore set up the cell and the state, build the structure with the fixture and then ask.
 */
#include <gtest/gtest.h>

#include "realm/rules/SharedStructure.h"
#include "tests/realm_rules/rules_fixture.h"

namespace {

using namespace VorudizovEdade;
using rules_testing::RulesRealm;

constexpr std::string_view kPicture = R"(
  . . . . . . . .
  . . . . . . . .
  . . . . . . . .
  . . . . . . . .
  . . . . . . . .
  . . . . . . . .
  . . . . . . . .
  . . . . . . . .
)";

TEST(StructureStatusTest, ActiveByCellTypeWaterAndSeason) {
  struct Case {
    const char* name;
    GridCellType type;
    int32_t water;
    SeasonType season;
    std::string stream;
    bool active;
  };
  // Water stops a house but not a raider camp, a bridge or a lowering, while a harbour needs it
  // and also rests in Winter. The burnt house sets the common flag that the model view reports as
  // TowerInspected. The cattle farm has no road beside it, which the next test supplies.
  const Case cases[] = {
      {"flooded raider camp", GridCellType::RaiderCamp, 2, SeasonType::Summer, "", true},
      {"flooded bridge with a path", GridCellType::Bridge, 4, SeasonType::Summer, "O True 0", true},
      {"flooded bridge site", GridCellType::Bridge, 4, SeasonType::Summer, "", true},
      {"flooded house", GridCellType::Houses, 1, SeasonType::Summer, "I 0 0 0 False", false},
      {"dry house", GridCellType::Houses, 0, SeasonType::Summer, "I 0 0 0 False", true},
      {"ruined house", GridCellType::Houses, 0, SeasonType::Summer, "I 0 0 0 True", false},
      {"burnt house", GridCellType::Houses, 0, SeasonType::Summer, "F 0 True", false},
      {"harbour in summer", GridCellType::Harbour, 3, SeasonType::Summer, "I 0 0 0 False", true},
      {"harbour in winter", GridCellType::Harbour, 3, SeasonType::Winter, "I 0 0 0 False", false},
      {"dry harbour", GridCellType::Harbour, 0, SeasonType::Summer, "I 0 0 0 False", false},
      {"flooded lowering", GridCellType::Lowering, 3, SeasonType::Summer, "", true},
      {"unconnected cattle farm", GridCellType::CattleFarm, 0, SeasonType::Summer, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RulesRealm realm(kPicture);
    realm.State->Season = c.season;
    auto* cell = realm.Cell(3, 3);
    cell->CellType = c.type;
    cell->SetWaterCount(c.water);
    auto& s = realm.Build(3, 3, c.stream);
    EXPECT_EQ(s.Active(), c.active);
    // In these cases a structure can be upgraded exactly when it is active.
    EXPECT_EQ(s.Upgradable(), c.active);
  }
}

TEST(StructureStatusTest, ActivityStopsUnderInvaderLockAndDemolition) {
  RulesRealm realm(kPicture);
  auto* cell = realm.Cell(3, 3);
  cell->CellType = GridCellType::CattleFarm;
  // A connected road next to the farm.
  realm.Cell(4, 3)->CellType = GridCellType::Path;
  // The farm counts as active only with a connected road beside it, so without this path the first
  // check below would fail.
  realm.Build(4, 3, "O True 0");
  auto& s = realm.Build(3, 3, "I 0 0 0 False J 2 Food Cattle");
  EXPECT_TRUE(s.Active());
  cell->Invader = 0x00050005u;
  EXPECT_FALSE(s.Active());
  // Cleared again so that the demolition is the only thing left that can stop the farm.
  cell->Invader = 0;
  // Goes through the state's own action reader, as a Demolish on this cell with half of a 100 s
  // timer left.
  realm.Exclusive({RulesRealm::Line(CellActionType::Demolish, cell)});
  EXPECT_FALSE(s.Active());
}

TEST(StructureStatusTest, CanExpandIntoNeedsRoomAndRange) {
  RulesRealm realm(kPicture);
  realm.Cell(3, 3)->CellType = GridCellType::Base;
  // Limits indexed by castle tier. The castle below is tier 0, so it may hold 4 buildings and
  // reach 2 cells: from 3 3 the cell 5 3 is in range and 6 3, three cells away, is not.
  realm.State->CitySizes = {4, 6, 8};
  realm.State->CityRanges = {2, 3, 4};
  auto& castle = realm.Build(3, 3, "I 0 0 0 False M 0 1 0 0 0");
  EXPECT_TRUE(castle.CanExpandInto(realm.Cell(5, 3)));
  EXPECT_FALSE(castle.CanExpandInto(realm.Cell(6, 3)));
  // The N words 3 3 name the castle's cell, which lets a town building answer for the town it
  // belongs to.
  auto& house = realm.Build(4, 4, "I 0 0 0 False N 3 3 None True 0 0 0 0 0");
  EXPECT_TRUE(house.CanExpandInto(realm.Cell(5, 3)));

  // Four buildings fill a tier 0 town, so even the cell right next to the castle is refused. The
  // count stays at 4 for the harbour check as well.
  castle.TownCastle()->TownBuildingCount = 4;
  EXPECT_FALSE(castle.CanExpandInto(realm.Cell(4, 3)));
  realm.Cell(5, 5)->CellType = GridCellType::Harbour;
  EXPECT_FALSE(realm.Build(5, 5, "N 3 3 None True 0 0 0 0 0").CanExpandInto(realm.Cell(4, 3)));
}

// The rule is static and looks at the cell type alone, so no realm is needed. Types are listed on
// both sides, as a change to the rule could go wrong either way.
TEST(StructureStatusTest, MustDemolishBeforeAction) {
  for (auto type : {GridCellType::Quarry, GridCellType::Base, GridCellType::Harbour, GridCellType::EnemyTower}) {
    EXPECT_TRUE(SharedStructure::MustDemolishBeforeAction(type)) << engine::EnumNames<GridCellType>::name(type);
  }
  for (auto type : {GridCellType::Tavern, GridCellType::Church, GridCellType::Barracks, GridCellType::Grass}) {
    EXPECT_FALSE(SharedStructure::MustDemolishBeforeAction(type)) << engine::EnumNames<GridCellType>::name(type);
  }
}

}  // namespace
