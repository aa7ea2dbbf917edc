#include <gtest/gtest.h>

#include <cmath>

#include "realm/model/GridCellLockingType.h"
#include "base/FormatError.h"
#include "tests/realm_display/display_fixture.h"

namespace {

using namespace display_testing;
using VorudizovEdade::GridCellLockingType;

// Grass at level 2, no water, no herd, no master.
std::string Line(int x, int y, const std::string& rest = "10 2 0 0 0 I 2 0 15 0") {
  return "B " + std::to_string(x) + " " + std::to_string(y) + " " + rest + "\n";
}

TEST(ClientHexGridTest, GeometryOfCellsAndTriples) {
  DisplayRealm realm;
  const ClientHexGrid& grid = *realm.Grid;
  EXPECT_FLOAT_EQ(grid.CellWidth, 34.0f);
  EXPECT_FLOAT_EQ(grid.CellHeightSide, 34.0f * 0.5f / 0.8660254f);
  EXPECT_FLOAT_EQ(grid.CellHeightMiddle, 2.0f * grid.CellHeightSide);
  // Even rows are shifted by half a cell.
  EXPECT_FLOAT_EQ(grid.Cell2DPosition(0, 0).x, 17.0f);
  EXPECT_FLOAT_EQ(grid.Cell2DPosition(0, 1).x, 0.0f);
  EXPECT_FLOAT_EQ(grid.Cell2DPosition(0, 1).z, grid.CellHeightSide / 2.0f + 1.5f * grid.CellHeightSide);
  EXPECT_FLOAT_EQ(ClientHexGrid::Cell2DPosition(34.0f, 1, 0).x, 34.0f);
  EXPECT_FLOAT_EQ(realm.Cell(3, 4)->Position2D.x, grid.Cell2DPosition(3, 4).x);

  const GridCell* a = realm.Cell(1, 2);
  const GridCell* b = realm.Cell(2, 2);
  const GridCell* c = realm.Cell(1, 3);
  const uint64_t key = ClientHexGrid::GetCellsKey(a, b, c);
  EXPECT_EQ(key, uint64_t{0x0201} | (uint64_t{0x0202} << 16) | (uint64_t{0x0301} << 32));
  EXPECT_EQ(ClientHexGrid::GetCellsKey(c, a, b), key);
  EXPECT_EQ(ClientHexGrid::GetCellsKey(b, c, a), key);
}

// A model cell or grid reads back as the client's own only where the client
// grid made it: a cell of another grid, a grid of the model's own and none
// read as none.
TEST(ClientHexGridTest, ModelCellsAndGridsReadBackAsTheClientsOwn) {
  DisplayRealm realm;
  DisplayRealm other;
  testing_realm::TestRegionGrid plainRegions(4, 4, 1, 1);
  plainRegions.InitialiseDefaultValues();
  testing_realm::TestHexGrid plain(4, 4, plainRegions);

  GridCell* cell = realm.Cell(3, 4);
  const GridCell& constCell = *cell;
  EXPECT_EQ(ClientGridCell::Of(cell), realm.Cell(3, 4));
  EXPECT_EQ(ClientGridCell::Of(constCell), realm.Cell(3, 4));
  EXPECT_EQ(realm.Grid->Cell(cell), realm.Cell(3, 4));
  EXPECT_EQ(realm.Grid->Cell(&constCell), realm.Cell(3, 4));
  EXPECT_EQ(ClientGridCell::Of(other.Cell(3, 4)), other.Cell(3, 4));
  EXPECT_EQ(realm.Grid->Cell(other.Cell(3, 4)), nullptr);
  EXPECT_EQ(ClientGridCell::Of(plain.GetCell(1, 1)), nullptr);
  EXPECT_EQ(realm.Grid->Cell(plain.GetCell(1, 1)), nullptr);
  EXPECT_EQ(ClientGridCell::Of(static_cast<GridCell*>(nullptr)), nullptr);

  VorudizovEdade::HexGrid* model = realm.Grid.get();
  EXPECT_EQ(ClientHexGrid::Of(model), realm.Grid.get());
  EXPECT_EQ(ClientHexGrid::Of(static_cast<const VorudizovEdade::HexGrid*>(&plain)), nullptr);
  EXPECT_EQ(ClientHexGrid::Of(static_cast<VorudizovEdade::HexGrid*>(nullptr)), nullptr);
}

TEST(ClientHexGridTest, PointPickingFindsTheHexagonHoldingThePoint) {
  DisplayRealm realm;
  const ClientHexGrid& grid = *realm.Grid;
  for (int32_t x = 0; x < 10; ++x)
    for (int32_t y = 0; y < 10; ++y) EXPECT_EQ(grid.GetCell(grid.Cell2DPosition(x, y)), realm.Cell(x, y)) << x << "," << y;

  const float s = grid.CellHeightSide;
  EXPECT_EQ(grid.GetCell(engine::Vector3(17.0f, 0.0f, -s / 2.0f - 0.01f)), nullptr);
  // Inside row 1's band but below the sloped lower edges of (1,1): right of
  // the bottom corner lies (1,0) (an odd row keeps its column), left of it
  // (0,0).
  const engine::Vector3 centre = grid.Cell2DPosition(1, 1);
  EXPECT_EQ(grid.GetCell(engine::Vector3(centre.x + 10.0f, 0.0f, centre.z - s / 2.0f - 4.5f)), realm.Cell(1, 0));
  EXPECT_EQ(grid.GetCell(engine::Vector3(centre.x + 10.0f, 0.0f, centre.z - s / 2.0f - 3.5f)), realm.Cell(1, 1));
  EXPECT_EQ(grid.GetCell(engine::Vector3(centre.x - 10.0f, 0.0f, centre.z - s / 2.0f - 4.5f)), realm.Cell(0, 0));
  EXPECT_EQ(grid.GetCell(engine::Vector3(1e6f, 0.0f, 10.0f)), nullptr);
}

TEST(ClientHexGridTest, RayPickingRefinesOntoRaisedAndWaterSurfaces) {
  DisplayRealm realm;
  const ClientHexGrid& grid = *realm.Grid;
  // A level-3 plateau at (5,5); a steep ray whose level-0 hit lies on a
  // neighbour but passes over the plateau at its height.
  realm.FillGrass();
  realm.Read(Line(5, 5, "10 3 0 0 0 I 2 0 15 0") + "Q");
  const engine::Vector3 top = grid.Cell2DPosition(5, 5);
  const float h = grid.TerrainSetup().CellLevelHeight;
  const engine::Vector3 direction(0.0f, -1.0f, -1.0f);
  const engine::Vector3 origin = engine::Vector3(top.x, 3 * h, top.z) - direction * 10.0f;
  const engine::Ray ray(origin, direction);
  ASSERT_NE(grid.GetCell(engine::Vector3(top.x, 0.0f, top.z - 3 * h)), realm.Cell(5, 5));
  EXPECT_EQ(grid.GetCell(ray), realm.Cell(5, 5));
  // Over open water the pool surface + 1 decides.
  realm.Read(Line(2, 4, "10 2 0 0 6 I 2 0 15 0") + "Q");
  realm.Cell(2, 4)->GlobalWaterLevelAlign = realm.Cell(2, 4)->GlobalWaterLevel();
  const engine::Vector3 pool = grid.Cell2DPosition(2, 4);
  const float surface = realm.Cell(2, 4)->WaterPoolHeight() + 1.0f;
  EXPECT_FLOAT_EQ(surface, 2 * h + h + 1.0f);
  EXPECT_EQ(grid.GetCell(engine::Ray(engine::Vector3(pool.x, surface, pool.z) - direction * 10.0f, direction)),
            realm.Cell(2, 4));

  // Straight down always finds the cell under the origin.
  const engine::Vector3 over = grid.Cell2DPosition(2, 7);
  EXPECT_EQ(grid.GetCell(engine::Ray(engine::Vector3(over.x, 100.0f, over.z), engine::Vector3(0, -1, 0))), realm.Cell(2, 7));
  // A ray parallel to the ground picks at its origin.
  EXPECT_EQ(grid.GetCell(engine::Ray(engine::Vector3(over.x, 0.0f, over.z), engine::Vector3(1, 0, 0))), realm.Cell(2, 7));
}

TEST(ClientHexGridTest, WaterHeights) {
  const struct { int32_t n; float height; } cases[] = {
      {-1, 0.0f}, {0, 0.0f}, {1, 0.0f}, {5, 4.0f / 6.0f * 10.0f}, {6, 10.0f}, {7, 10.0f + 10.0f / 6.0f}, {10, 10.0f + 4.0f / 6.0f * 10.0f}};
  for (const auto& c : cases) EXPECT_NEAR(ClientGridCell::GetWaterHeight(c.n, 10.0f), c.height, 1e-4f) << c.n;
  EXPECT_NEAR(ClientGridCell::GetWaterHeight(10, 10.0f), 16.67f, 0.01f);
}

TEST(ClientHexGridTest, SectionReadsLocksWallsAndCells) {
  DisplayRealm realm;
  auto changed = realm.Read("A { 5 6 HardLocked } Q");
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(realm.Grid->ManualLockType(realm.Cell(5, 6)), GridCellLockingType::HardLocked);

  // Only a wall between two unchanged cells: the set holds the first cell.
  changed = realm.Read("C A 50529026 Q");
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(*changed.begin(), realm.Cell(2, 3));
  EXPECT_TRUE(realm.Grid->HasTownWall(realm.Cell(2, 3), realm.Cell(3, 3)));
  EXPECT_EQ(realm.Section.BatchesDirty, 2);
  realm.Read("C R 50529026");  // the end of the text ends the section too
  EXPECT_FALSE(realm.Grid->HasTownWall(realm.Cell(2, 3), realm.Cell(3, 3)));

  // Cells in the order first read; unknown characters in token position are skipped.
  changed = realm.Read(Line(4, 4) + "z " + Line(1, 1) + Line(4, 4) + "Q " + Line(2, 2));
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(*changed.begin(), realm.Cell(4, 4));
  EXPECT_EQ(*std::next(changed.begin()), realm.Cell(1, 1));
  EXPECT_EQ(realm.Cell(2, 2)->Level(), -1);  // after "Q": not read
}

TEST(ClientHexGridTest, CoordinatesAndKeysOutsideTheGridAreRejected) {
  DisplayRealm realm;
  for (const std::string& text : {Line(10, 0), Line(-1, 3), std::string("C A 4294967295"), std::string("C A 50529026x"),
                                 std::string("B 1 1 10 2 0 0\n"), std::string("B 1 1 99 2 0 0 0 I 2 0 15 0\n"),
                                 std::string("B 1 1 10 2 0 0 0 I 7 0 15 0\n"), std::string("B 1 1 10 2147483647 0 0 0 I 2 0 15 0\n"),
                                 std::string("B 1 1 10 2 0 0 -3 I 2 0 15 0\n")}) {
    EXPECT_THROW(realm.Read(text), FormatError) << text;
  }
  // A short or malformed line leaves the cell as it was.
  EXPECT_EQ(realm.Cell(1, 1)->CellType, ::GridCellType::None);
  EXPECT_EQ(realm.Cell(1, 1)->Level(), -1);
}

TEST(ClientHexGridTest, CastleSetFollowsTheCells) {
  DisplayRealm realm;
  realm.Read(Line(4, 4, "14 2 0 0 0 I 2 0 15 0 F 0 False M 1 2 3 4 65541 E") + "Q");
  ASSERT_TRUE(realm.Cell(4, 4)->IsCastle());
  EXPECT_EQ(realm.State->CastleCells().count(realm.Cell(4, 4)), 1u);
  realm.Read(Line(4, 4) + "Q");
  EXPECT_EQ(realm.State->CastleCells().count(realm.Cell(4, 4)), 0u);
}

}  // namespace
