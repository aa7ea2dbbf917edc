// The client regions: discovery reading and its open-area flag, the region
// nodes, the open-region outline through the clipping library, and the
// polygon helpers it rests on.
#include <algorithm>

#include "engine/core/object.h"
#include "realm/grid/TerrainUtilities.h"
#include "tests/render_scene/render_scene_fixture.h"

namespace render_scene_test {
namespace {

using engine::Vector3;

// Checks how a ClientRegionGrid turns discovery text into open regions, change flags, scene nodes
// and an outline, and then the polygon helpers on a plain square. Tests feed text through Read and
// look at the grid's public state; outlines are compared by their bounds, which ExtentOf collects
// in this struct. The bounds start inside out, so the first point replaces all four.
struct Extent {
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
};
// Height is ignored. An empty polygon leaves the inside-out start values, with minX at 1e9 and
// maxX at -1e9, so callers need an outline that has points.
Extent ExtentOf(const std::vector<Vector3>& polygon) {
  Extent e;
  for (const Vector3& p : polygon) {
    e.minX = std::min(e.minX, p.x);
    e.maxX = std::max(e.maxX, p.x);
    e.minZ = std::min(e.minZ, p.z);
    e.maxZ = std::max(e.maxZ, p.z);
  }
  return e;
}

// The text holds a count, that many region numbers in discovery order, the previous index and the
// current index. An index is a place in the order, not a region number: "2 0 3 -1 1" opens regions
// 0 and 3, and a current index of -1 opens none.
void Read(ClientRegionGrid& grid, const std::string& text) {
  StringTextReader reader(text);
  grid.Deserialize(reader);
}

// Each test gets a new grid with nothing read yet. The engine world is a member of the base class,
// so it exists before the grid makes its region nodes and outlives it.
class RegionGridTest : public RenderSceneTest {
 protected:
  // 3 x 2 regions of 4 x 4 cells, 34 units wide.
  ClientRegionGrid grid{34.0f, 4, 4, 3, 2};
};

TEST_F(RegionGridTest, DiscoveryOpensTheNamedRegionsAndMarksTheAreaChanged) {
  // Current index 1 reaches the first two entries, regions 0 and 1; region 4 is third in the order
  // and stays closed.
  Read(grid, "3 0 1 4 0 1");
  EXPECT_TRUE(grid.Regions[0]->IsOpen);
  EXPECT_TRUE(grid.Regions[1]->IsOpen);
  EXPECT_FALSE(grid.Regions[4]->IsOpen);
  EXPECT_TRUE(grid.Dirty());
  EXPECT_TRUE(grid.HasExpanded);

  // The same progress again with no previous index changes nothing, and the
  // expansion already noted stays until the realm state takes it up.
  grid.SetDirty(false);
  Read(grid, "3 0 1 4 -1 1");
  EXPECT_TRUE(grid.Dirty()) << "the expansion noted before is still pending";
  grid.SetDirty(false);
  // Both flags have to be cleared here, since a pending expansion alone makes the next read dirty
  // again.
  grid.HasExpanded = false;
  Read(grid, "3 0 1 4 -1 1");
  EXPECT_FALSE(grid.Dirty());
  // Moving the index from 1 to 2 opens region 4, and that change marks the grid dirty even without
  // a previous index.
  Read(grid, "3 0 1 4 -1 2");
  EXPECT_TRUE(grid.Dirty());
  EXPECT_TRUE(grid.Regions[4]->IsOpen);
}

TEST_F(RegionGridTest, RegionNodesAreMadeRowByRowAndNamedAfterTheirPlace) {
  engine::SceneObject* regions = engine::find("Regions");
  ASSERT_NE(regions, nullptr);
  ASSERT_EQ(regions->transform().child_count(), 6);
  const char* names[] = {"Region 0:0", "Region 1:0", "Region 2:0", "Region 0:1", "Region 1:1", "Region 2:1"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(regions->transform().get_child(i)->scene_object()->name(), names[i]);
  // Region 4 is column 1 of row 1, as 4 = 1 * 3 + 1, so with 4 x 4 cells per region its first cell
  // is (4, 4).
  EXPECT_EQ(grid.GetClientRegion(4)->FirstCell, engine::Vector2(4, 4));
}

TEST_F(RegionGridTest, LastOpenRegionMarksEveryOpenRegionItPasses) {
  Read(grid, "2 0 3 -1 1");
  EXPECT_EQ(grid.GetLastOpenRegion(), grid.GetClientRegion(3));
  EXPECT_EQ(grid.GetFirstOpenRegion(), grid.GetClientRegion(0));
  // The flags are indexed by region number, not by place in the discovery order.
  EXPECT_EQ(grid.OpenRegions, (std::vector<bool>{true, false, false, true, false, false}));
}

TEST_F(RegionGridTest, TwoRegionsSideBySideGiveOneOutlineOneUnitLarger) {
  Read(grid, "1 0 -1 0");
  const Extent one = ExtentOf(grid.OpenRegionPolygon);
  Read(grid, "2 0 1 0 1");
  const Extent two = ExtentOf(grid.OpenRegionPolygon);
  // One rectangle per region, offset by one unit together: one outline.
  EXPECT_EQ(grid.OpenRegionPolygon.size(), 4u);
  // The left edge before the offset is -8.5, so the outline is expected to start at -9.5.
  const float x0 = -34.0f * 0.25f;
  const float z0 = 34.0f * 0.5f / 0.8660254f / 2.0f - grid.WorldCellSizeY * 0.5f;
  EXPECT_NEAR(two.minX, x0 - 1.0f, 1e-3);
  EXPECT_NEAR(two.maxX, x0 + 2.0f * grid.WorldRegionSizeX + 1.0f, 1e-3);
  EXPECT_NEAR(two.minZ, z0 - 1.0f, 1e-3);
  EXPECT_NEAR(two.maxZ, z0 + grid.WorldRegionSizeY + 1.0f, 1e-3);
  EXPECT_NEAR(two.minX, one.minX, 1e-3);
  EXPECT_NEAR(two.maxX - one.maxX, grid.WorldRegionSizeX, 1e-3);
}

TEST_F(RegionGridTest, RegionsTouchingAtACornerMergeAndNoneOpenLeavesNoOutline) {
  // Regions 0 and 4 lie diagonally and share just a corner. The one-unit offset makes them overlap
  // there, which joins them into one outline with more corners than a rectangle.
  Read(grid, "2 0 4 -1 1");
  const Extent both = ExtentOf(grid.OpenRegionPolygon);
  EXPECT_GT(both.maxX - both.minX, 2.0f * grid.WorldRegionSizeX);
  EXPECT_GT(grid.OpenRegionPolygon.size(), 4u);
  Read(grid, "2 0 4 -1 -1");
  EXPECT_TRUE(grid.OpenRegionPolygon.empty());
}

TEST(TerrainUtilitiesTest, PolygonHelpers) {
  using P = TerrainUtilities::Polygon;
  const P square{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};

  P once = square;
  TerrainUtilities::SubdividePolygon(once, 1, true);
  EXPECT_EQ(once, square);
  P open = square;
  TerrainUtilities::SubdividePolygon(open, 1, false);
  // An open polygon has no edge from the last point back to the first, and here its last point is
  // dropped, leaving three.
  EXPECT_EQ(open, P(square.begin(), square.end() - 1));
  P halves = square;
  TerrainUtilities::SubdividePolygon(halves, 2, true);
  // Four closed edges cut in two give eight points, with the midpoint of the first edge at
  // position 1.
  ASSERT_EQ(halves.size(), 8u);
  EXPECT_EQ(halves[1], Vector3(1, 0, 0));

  P smooth = square;
  TerrainUtilities::SmoothPolygon(smooth, 1);
  // Each corner's two neighbours are opposite ends of a diagonal, whose midpoint is the square's
  // centre.
  for (const Vector3& p : smooth) EXPECT_EQ(p, Vector3(1, 0, 1));

  EXPECT_TRUE(TerrainUtilities::IsPointInsidePolygon(square, {1, 0, 1}));
  EXPECT_FALSE(TerrainUtilities::IsPointInsidePolygon(square, {3, 0, 1}));
  // A point level with a horizontal edge is decided by the other edges only.
  EXPECT_TRUE(TerrainUtilities::IsPointInsidePolygon(square, {1, 0, 0}));

  // Counter-clockwise seen from above: the normals point outwards.
  P grown = square;
  TerrainUtilities::ExtrudePolygon(grown, 1.0f);
  // These comparisons fix the direction of the push, not its exact length.
  EXPECT_LT(grown[0].x, 0.0f);
  EXPECT_LT(grown[0].z, 0.0f);
  EXPECT_GT(grown[2].x, 2.0f);

  EXPECT_EQ(TerrainUtilities::InvertHexagonalDirection(static_cast<HexagonalDirection>(7)), HexagonalDirection::North);
  EXPECT_EQ(TerrainUtilities::InvertHexagonalDirection(HexagonalDirection::NorthEast), HexagonalDirection::SouthWest);
  EXPECT_EQ(TerrainUtilities::HexagonalDirectionTypeToVector3(HexagonalDirection::SouthEast),
            TerrainUtilities::TangentSouthEast);
}

}  // namespace
}  // namespace render_scene_test
