/*
 * Checks the grid builder that the other realm tests rely on, both from a text picture and as a
 * blank grid with chosen region sizes. A picture gives one row per line with y growing downwards
 * in the text, and a malformed one throws std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;
using testing_realm::GridBuilder;
using testing_realm::GridOptions;

TEST(GridBuilderTest, PictureSetsTypesLevelsAndWater) {
  // A word is a cell type, an optional level and an optional water count after "~". Without a
  // level it is 2, so "Tavern~2" is level 2 with water 2, while "Sea0~3" is level 0 with water 3.
  auto realm = GridBuilder::FromPicture(R"(
      .  s  g3
      F1 Tavern~2 Sea0~3
  )");
  ASSERT_EQ(realm.Grid->CellCountX, 3);
  ASSERT_EQ(realm.Grid->CellCountY, 2);
  struct Case {
    int32_t x, y;
    GridCellType type;
    int32_t level, water;
  };
  const Case cases[] = {{0, 0, GridCellType::Grass, 2, 0}, {1, 0, GridCellType::Sea, 2, 0},
                        {2, 0, GridCellType::Grass, 3, 0}, {0, 1, GridCellType::Farm, 1, 0},
                        {1, 1, GridCellType::Tavern, 2, 2}, {2, 1, GridCellType::Sea, 0, 3}};
  for (const auto& c : cases) {
    const GridCell* cell = realm.Cell(c.x, c.y);
    SCOPED_TRACE(cell->ToString());
    EXPECT_EQ(cell->CellType, c.type);
    EXPECT_EQ(cell->Level(), c.level);
    EXPECT_EQ(cell->WaterCount(), c.water);
    EXPECT_FALSE(cell->Dirty());
  }
  EXPECT_EQ(realm.State->HexGrid(), realm.Grid.get());
  EXPECT_EQ(realm.Grid->RealmState, realm.State.get());
}

TEST(GridBuilderTest, RegionsAndBadPictures) {
  GridOptions options;
  options.RegionCellCountX = 3;
  options.RegionCellCountY = 2;
  options.OpenAllRegions = false;
  auto realm = GridBuilder::Blank(7, 4, options);
  // Regions are rounded up to cover the edges: 7 cells at 3 per region need 3 columns and 4 at 2
  // need 2 rows, giving 6. Cell (6,3) is in column 2, row 1, so its region is 1 * 3 + 2 = 5.
  EXPECT_EQ(realm.Regions->RegionCount, 6);
  EXPECT_EQ(realm.Cell(6, 3)->Region, realm.Regions->GetRegion(5));
  EXPECT_EQ(realm.Cell(4, 4 - 1)->LockType, GridCellLockingType::HardLocked);

  // The rejected pictures have rows of unequal length, a word that is not accepted as a cell type,
  // and a "~" with no number after it.
  EXPECT_THROW(GridBuilder::FromPicture(". .\n."), std::invalid_argument);
  EXPECT_THROW(GridBuilder::FromPicture(". Castle"), std::invalid_argument);
  EXPECT_THROW(GridBuilder::FromPicture(". g~"), std::invalid_argument);
}

}  // namespace
