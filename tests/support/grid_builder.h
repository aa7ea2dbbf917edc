#pragma once
// A realm from a short text picture, so a realm test is a few lines:
//
//   auto realm = GridBuilder::FromPicture(R"(
//       . . . . .
//       . g3 F T~2 .
//       . s . Farm1 .
//   )");
//
// Each line is one grid row, the first line y = 0, tokens separated by blanks
// (every row the same width). A token is a cell type (a short code below or a
// full GridCellType name), then optionally its level in digits, then
// optionally "~" and the water count. "." is a Grass cell at the default
// level. Short codes: g Grass, s Sea, b Barren, r Riverbed, S Sand, p
// PineForest, d DecidForest, c Crop, B Base, F Farm, W WoodCutter, Q Quarry,
// T Tavern, C Church, M Market, H Houses, P Path, w TownWall, D Dam, R
// Bridge, h Harbour, x Clearing. Buildings are given by their cell type.
//
// By default the whole grid is one region, open; locks are computed after
// the picture is applied (so rows 0 and 1 and the outer ring are
// hard-locked, as in any realm).
#include <cstdint>
#include <memory>
#include <string_view>

#include "tests/support/test_realm_state.h"

namespace testing_realm {

struct GridOptions {
  int32_t DefaultLevel = GridCell::PathLevel;
  // 0: one region covering the whole grid.
  int32_t RegionCellCountX = 0;
  int32_t RegionCellCountY = 0;
  // Open every region (discovery order 0, 1, ...); otherwise all closed.
  bool OpenAllRegions = true;
};

// Owns the region grid, the grid and the realm state, destroyed in reverse.
struct TestRealm {
  std::unique_ptr<TestRegionGrid> Regions;
  std::unique_ptr<TestHexGrid> Grid;
  std::unique_ptr<TestRealmState> State;

  TestGridCell* Cell(int32_t x, int32_t y) const { return Grid->Cell(x, y); }
};

class GridBuilder {
 public:
  // Throws std::invalid_argument for an unknown token or ragged rows.
  static TestRealm FromPicture(std::string_view picture, const GridOptions& options = {});
  // A width x height realm of "." cells.
  static TestRealm Blank(int32_t width, int32_t height, const GridOptions& options = {});
};

}  // namespace testing_realm
