/*
 * Checks how a region grid links its regions, finds the region of a cell, opens regions along the
 * discovery order and reads that progress from text, plus the text form of the camera borders.
 * Most grid tests use 3 by 2 regions of 10 by 8 cells, numbered row by row from 0 to 5. Progress
 * is an index into DiscoveryOrder, not a region number, and the tests compare the set of open
 * regions to see that both stay in step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "realm/model/CameraBorders.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;
using testing_realm::TestRegionGrid;

// Turns a region pointer into its position so that expectations can be plain numbers. A null
// pointer matches no region and gives -1, which is how the tables write a missing neighbour.
int32_t IndexOf(const RegionGrid& grid, const Region* region) {
  for (size_t i = 0; i < grid.Regions.size(); ++i)
    if (grid.Regions[i].get() == region) return static_cast<int32_t>(i);
  return -1;
}

// The result is in ascending region number, not in the order of opening.
std::vector<int32_t> OpenRegions(const RegionGrid& grid) {
  std::vector<int32_t> open;
  for (size_t i = 0; i < grid.Regions.size(); ++i)
    if (grid.Regions[i]->IsOpen) open.push_back(static_cast<int32_t>(i));
  return open;
}

TEST(RegionGridTest, NeighboursAndCellLookup) {
  TestRegionGrid grid(10, 8, 3, 2);
  ASSERT_EQ(grid.RegionCount, 6);
  struct Case {
    int32_t region;
    std::array<int32_t, 4> neighbours;  // right, next row, left, previous row
  };
  // Region 4 is row 1, column 1: 5 is on its right, 3 on its left and 1 in the previous row, and
  // there is no next row.
  const std::vector<Case> cases = {{0, {1, 3, -1, -1}}, {4, {5, -1, 3, 1}}, {2, {-1, 5, 1, -1}}, {5, {-1, -1, 4, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.region);
    for (size_t slot = 0; slot < 4; ++slot)
      EXPECT_EQ(IndexOf(grid, grid.GetRegion(c.region)->Neighbours[slot]), c.neighbours[slot]) << slot;
  }
  // Column 25 / 10 = 2 and row 9 / 8 = 1 give region 1 * 3 + 2 = 5.
  EXPECT_EQ(IndexOf(grid, grid.GetRegionFromCellCoordinates(25, 9)), 5);
  EXPECT_EQ(IndexOf(grid, grid.GetRegionFromCellCoordinates(0, 0)), 0);
  EXPECT_EQ(grid.GetRegionFromCellCoordinates(30, 0), nullptr);  // past the last column, not the next row
  EXPECT_EQ(grid.GetRegionFromCellCoordinates(0, 16), nullptr);
  // Integer division turns -3 / 10 into 0, so a negative coordinate has to be caught before
  // dividing or it would land in region 0.
  EXPECT_EQ(grid.GetRegionFromCellCoordinates(-3, 0), nullptr);
  EXPECT_EQ(grid.GetRegion(6), nullptr);
  EXPECT_EQ(grid.GetRegion(-1), nullptr);
}

TEST(RegionGridTest, ProgressOpensRegionsInDiscoveryOrder) {
  TestRegionGrid grid(10, 8, 3, 2);
  grid.DiscoveryOrder = {4, 1, 0, 2, 3, 5};
  // Index 2 opens the first three entries of the order, 4, 1 and 0; the last of them is the
  // current region.
  grid.SetCurrentIndex(2);
  EXPECT_EQ(OpenRegions(grid), (std::vector<int32_t>{0, 1, 4}));
  EXPECT_EQ(IndexOf(grid, grid.GetCurrentRegion()), 0);
  EXPECT_EQ(grid.OpenCount(), 3);
  // -1 is the valid state with nothing open, while 6 is past the last of the six entries and
  // throws.
  grid.SetCurrentIndex(-1);
  EXPECT_TRUE(OpenRegions(grid).empty());
  EXPECT_EQ(grid.GetCurrentRegion(), nullptr);
  EXPECT_THROW(grid.SetCurrentIndex(6), std::out_of_range);

  grid.SetCurrentIndex(4);
  // No region has the number -7, so a value that was not written would show. With everything open,
  // the second call leaves both this number and the previous index as they were.
  int32_t opened = -7;
  EXPECT_TRUE(grid.TryOpenNextRegion(opened));
  EXPECT_EQ(opened, 5);
  EXPECT_EQ(grid.PreviousProgressIndex, 4);
  EXPECT_TRUE(grid.AreAllRegionsOpen());
  EXPECT_FALSE(grid.TryOpenNextRegion(opened));
  EXPECT_EQ(opened, 5);
  EXPECT_EQ(grid.PreviousProgressIndex, 4);
}

TEST(RegionGridTest, RegionSection) {
  struct Case {
    std::string text;
    bool changed;
    // Progress goes from 0 to 1 in the second and the fourth row, but the fourth has -1 as its
    // previous index and does not count as an expansion.
    bool expanded;
    std::vector<int32_t> open;
  };
  // Starting from discovery order 0..5 with region 0 open and the previous index -1.
  const std::vector<Case> cases = {
      {"6 0 1 2 3 4 5 -1 0 ", false, false, {0}},
      {"6 0 1 2 3 4 5 0 1 ", true, true, {0, 1}},
      {"6 3 0 1 2 4 5 0 0 ", true, false, {3}},  // same index, other region
      {"2 0 5 -1 1 ", true, false, {0, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TestRegionGrid grid(10, 8, 3, 2);
    grid.InitialiseDefaultValues();
    grid.SetCurrentIndex(0);
    // The text holds the length of the order, the order itself, the previous index and the
    // progress index. The order may be shorter than the region count.
    StringTextReader reader(c.text);
    EXPECT_EQ(grid.DeserializeRegionSection(reader), c.changed);
    EXPECT_EQ(grid.HasExpanded, c.expanded);
    EXPECT_EQ(OpenRegions(grid), c.open);
  }
}

TEST(RegionGridTest, MalformedRegionSectionChangesNothing) {
  const std::vector<std::string> cases = {
      "7 0 1 2 3 4 5 0 -1 0 ",  // longer than the region count
      "-1 ",                    // negative count
      "2 0 6 -1 0 ",            // not a region
      "2 0 1 -1 2 ",            // progress past the order
      "2 0 1 -2 0 ",            // previous index below -1
      "2 0 x -1 0 ",            // not a number
      "2 0 1 -1 ",              // cut short
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    TestRegionGrid grid(10, 8, 3, 2);
    grid.InitialiseDefaultValues();
    // Two regions are open beforehand, so the checks below would notice a reset as well as a
    // partly applied text. Reading has to validate everything before it stores anything.
    grid.SetCurrentIndex(1);
    StringTextReader reader(text);
    EXPECT_THROW(grid.DeserializeRegionSection(reader), FormatError);
    EXPECT_EQ(grid.DiscoveryOrder, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(grid.ProgressIndex, 1);
    EXPECT_EQ(OpenRegions(grid), (std::vector<int32_t>{0, 1}));
  }
}

TEST(RegionGridTest, RejectsNegativeDimensions) {
  EXPECT_THROW(RegionGrid(10, 8, -1, 2), FormatError);
  // Both dimensions are positive here, but 65536 * 65536 is 2^32 and would wrap to 0 in 32 bits.
  EXPECT_THROW(RegionGrid(10, 8, 65536, 65536), FormatError);
}

TEST(CameraBordersTest, RoundTrip) {
  CameraBorders borders;
  borders.Up = 5;
  borders.Down = 6;
  borders.Left = 7;
  borders.Right = -8;
  // The order is up, down, left, right, without a trailing space, so the reader has to accept a
  // last number that ends with the text. Four different values make swapped sides visible.
  EXPECT_EQ(borders.Serialize(), "5 6 7 -8");
  StringTextReader reader(borders.Serialize());
  CameraBorders read = CameraBorders::Deserialize(reader);
  EXPECT_EQ(read.Up, 5);
  EXPECT_EQ(read.Down, 6);
  EXPECT_EQ(read.Left, 7);
  EXPECT_EQ(read.Right, -8);
  StringTextReader bad("5 6 seven 8");
  EXPECT_THROW(CameraBorders::Deserialize(bad), FormatError);
}

}  // namespace
