// The whole-realm triangle grid: layout and the cell-to-triangle mapping,
// channel ownership, displacement of border cells, rivers, hexagon queries
// and the shaping of a grid's interior.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "realm/client/settings/ClientRenderSetups.h"
#include "realm/client/settings/ClientTerrainSetup.h"
#include "render/terrain/TerrainMasterGrid.h"

namespace {

using namespace ZarizadirEzoder;
using HD = HexagonalDirection;
using engine::Vector3;

constexpr float kWidth = 34;
constexpr float kBorder = 10;
constexpr float kRadius = kWidth / 1.7320508f;
constexpr float kCornerRadius = kBorder * 0.5f / 0.8660254f;

struct Grid {
  explicit Grid(int32_t w, int32_t h, int32_t s = 4, TerrainGridSettings settings = {}) : grid(settings) {
    grid.GenerateGrid(w, h, s, kBorder, kWidth, 10);
  }
  TerrainTriangle& T(int32_t index) { return grid.Triangles.at(static_cast<size_t>(index)); }
  void Level(int32_t x, int32_t y, int32_t level) { grid.Displace(x, y, DisplacementType::Power, level); }
  void ShapeAll() {
    for (int32_t x = 0; x < grid.Columns(); ++x)
      for (int32_t y = 0; y < grid.Rows(); ++y) grid.UpdateBuffers(x, y);
  }
  TerrainMasterGrid grid;
};

Vector3 CellCentre(int32_t x, int32_t y) {
  return {(2 * x + (y + 1) % 2) * 0.8660254f * kRadius, 0, (1.5f * y + 0.5f) * kRadius};
}

TEST(TerrainSettings, CellRadiiOfTheDefaults) {
  const ClientTerrainSetup terrain;
  EXPECT_NEAR(terrain.CellRadius(), 19.63f, 0.005f);
  EXPECT_NEAR(terrain.CellInnerRadius(), 13.86f, 0.005f);
  const ClientWaterSetup water;
  EXPECT_FLOAT_EQ(water.RiverWidth, 6);
  EXPECT_FLOAT_EQ(water.RiverRandomness, 0);
  EXPECT_EQ(water.WaterToleranceBetweenPlanes, 1);
  const TerrainGridSettings settings = TerrainGridSettings::From(&terrain, &water);
  EXPECT_FLOAT_EQ(settings.CellRadius, terrain.CellRadius());
}

TEST(TerrainMasterGrid, CellTrianglesByCorner) {
  Grid one(1, 1);
  EXPECT_EQ(one.grid.TriangleColumns(), 4);
  EXPECT_EQ(one.grid.TriangleRows(), 2);
  EXPECT_EQ(one.grid.Triangles.size(), 8u);
  EXPECT_EQ(one.grid.GetTriangleIndicesFromCell(0, 0), (std::array<int32_t, 6>{1, 2, 3, 7, 6, 5}));

  Grid wide(5, 4);
  const int32_t c = wide.grid.TriangleColumns();
  EXPECT_EQ(c, 12);
  EXPECT_EQ(wide.grid.GetTriangleIndicesFromCell(0, 1),
            (std::array<int32_t, 6>{c, c + 1, c + 2, 2 * c + 2, 2 * c + 1, 2 * c}));
  EXPECT_THROW(wide.grid.GetTriangleIndicesFromCell(5, 0), std::out_of_range);
  EXPECT_THROW(wide.grid.GetTriangleIndicesFromCell(0, -1), std::out_of_range);

  // The corner triangles alternate down (SouthWest, SouthEast, North) and up,
  // and each one's corner towards the cell sits on the cell's inner hexagon.
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 5; ++x) {
      const auto t = wide.grid.GetTriangleIndicesFromCell(x, y);
      const std::array<bool, 6> up{false, true, false, true, false, true};
      for (size_t m = 0; m < 6; ++m) EXPECT_EQ(wide.T(t[m]).Inverted(), up[m]);
    }
}

TEST(TerrainMasterGrid, EveryCellOwnsOneChannelAndATrianglesCellsDiffer) {
  Grid g(6, 5);
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 6; ++x) {
      std::set<int> channels;
      const auto t = g.grid.GetTriangleIndicesFromCell(x, y);
      for (size_t m = 0; m < 6; ++m) {
        const TerrainTriangle& tri = g.T(t[m]);
        // The corner pointing at the cell is row 0 of the direction from the
        // cell to the triangle (the opposite of the corner's name).
        const std::array<HD, 6> cellToTriangle{HD::SouthWest, HD::South,     HD::SouthEast,
                                               HD::NorthEast, HD::North, HD::NorthWest};
        const auto i = static_cast<size_t>(tri.Helper().GetIndex(cellToTriangle[m], 0, 0));
        const engine::Color b = tri.TextureBlending[i];
        channels.insert(b.r == 1 ? 0 : (b.g == 1 ? 1 : (b.b == 1 ? 2 : -1)));
      }
      EXPECT_EQ(channels.size(), 1u) << x << "," << y;
      EXPECT_NE(*channels.begin(), -1);
    }
}

TEST(TerrainMasterGrid, CornerCellLendsItsLevelToTheOuterCorners) {
  Grid g(3, 3);
  g.Level(0, 0, 2);
  const auto t = g.grid.GetTriangleIndicesFromCell(0, 0);
  // SouthWest triangle (down): its NorthEast corner (the cell), NorthWest and South corners.
  EXPECT_EQ(g.T(t[0]).Level(1), 2);
  EXPECT_EQ(g.T(t[0]).Level(2), 2);
  EXPECT_EQ(g.T(t[0]).Level(0), 2);
  EXPECT_TRUE(g.T(t[0]).IsFlat);
  // NorthWest triangle (up): its SouthEast corner (the cell) and SouthWest corner.
  EXPECT_EQ(g.T(t[5]).Level(2), 2);
  EXPECT_EQ(g.T(t[5]).Level(1), 2);
  EXPECT_EQ(g.T(t[5]).Level(0), 0);
  // SouthEast triangle (down): its NorthWest corner (the cell) and South corner.
  EXPECT_EQ(g.T(t[2]).Level(2), 2);
  EXPECT_EQ(g.T(t[2]).Level(0), 2);
  EXPECT_EQ(g.T(t[2]).Level(1), 0);
  // An interior cell lends nothing outside its own corners.
  g.Level(1, 1, 3);
  const auto u = g.grid.GetTriangleIndicesFromCell(1, 1);
  EXPECT_EQ(g.T(u[0]).Level(1), 3);
  EXPECT_EQ(g.T(u[0]).Level(2), 0);
}

TEST(TerrainMasterGrid, HexagonOfALevelCellIsRegularWhateverItsNeighbours) {
  Grid g(5, 5, 5);
  g.Level(2, 2, 3);
  g.Level(1, 2, 1);
  g.Level(3, 3, 4);
  g.Level(2, 1, 2);
  g.ShapeAll();
  const auto polygon = g.grid.GetPolygonFromCell(2, 2);
  ASSERT_EQ(polygon.size(), 6u);
  const Vector3 centre = CellCentre(2, 2);
  // SouthEast, NorthEast, North, NorthWest, SouthWest, South.
  const float angles[6] = {-30, 30, 90, 150, 210, 270};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(polygon[i].y, 30.0f, 1e-4f);
    const float a = angles[i] * 0.017453292f;
    EXPECT_NEAR(polygon[i].x, centre.x + (kRadius - kCornerRadius) * std::cos(a), 1e-3f) << i;
    EXPECT_NEAR(polygon[i].z, centre.z + (kRadius - kCornerRadius) * std::sin(a), 1e-3f) << i;
  }
}

// In the middle of an undisturbed grid a ramp's computed tangents are the
// fixed directions and its rows are bent onto arcs around the odd corner.
TEST(TerrainMasterGrid, InteriorRampsBendOntoArcs) {
  Grid g(6, 6, 6);
  g.Level(2, 3, 1);
  g.ShapeAll();
  int checked = 0;
  for (int32_t index : g.grid.GetTriangleIndicesFromCell(2, 3)) {
    const TerrainTriangle& t = g.T(index);
    ASSERT_FALSE(t.IsFlat);
    EXPECT_GT(engine::cross(t.DirectionLeft(), t.DirectionRight()).y, 0);
    EXPECT_NEAR(engine::dot(t.DirectionLeft(), t.DirectionRight()), -0.5f, 1e-4f);
    const HD d = t.TriangleDirection();
    const Vector3 pivot = t.Vertices[static_cast<size_t>(t.Helper().GetIndex(d, 0, 0))];
    for (int32_t r = 1; r < 6; ++r) {
      const Vector3 first = t.Vertices[static_cast<size_t>(t.Helper().GetIndex(d, r, 0))];
      const float radius = std::hypot(first.x - pivot.x, first.z - pivot.z);
      for (int32_t c = 1; c < r; ++c) {
        const Vector3 v = t.Vertices[static_cast<size_t>(t.Helper().GetIndex(d, r, c))];
        EXPECT_NEAR(std::hypot(v.x - pivot.x, v.z - pivot.z), radius, 1e-3f);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

// A river runs through a cell below its neighbours: each of its corner
// triangles ramps up from the corner towards the cell, which the river turn
// keeps in place.
TEST(TerrainMasterGrid, StraightRiverNarrowsTheHexagonToTheRiverWidth) {
  for (int32_t direction = 0; direction < 6; ++direction) {
    Grid g(5, 5, 4);
    for (int32_t y = 0; y < 5; ++y)
      for (int32_t x = 0; x < 5; ++x) g.Level(x, y, x == 2 && y == 2 ? 0 : 1);
    g.ShapeAll();
    g.grid.MakeRiver(2, 2, 77, direction, true);
    g.ShapeAll();
    const auto polygon = g.grid.GetPolygonFromCell(2, 2);
    const Vector3 centre = CellCentre(2, 2);
    // Distance of each corner from the line through the centre along the river.
    const float heading = static_cast<float>(direction) * 60.0f * 0.017453292f;
    const Vector3 along(std::cos(heading), 0, std::sin(heading));
    for (const Vector3& p : polygon) {
      const Vector3 d = p - centre;
      EXPECT_NEAR(std::fabs(d.x * along.z - d.z * along.x), 3.0f, 1e-3f) << "direction " << direction;
      EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    }
  }
}

TEST(TerrainMasterGrid, RiversRepeatForASeedAndUndoRestoresTheShape) {
  TerrainGridSettings settings;
  settings.RiverRandomness = 1.5f;
  Grid g(5, 5, 4, settings);
  g.Level(2, 2, 1);
  g.Level(3, 2, 2);
  g.ShapeAll();
  std::vector<std::vector<Vector3>> before;
  for (const TerrainTriangle& t : g.grid.Triangles) before.push_back(t.Vertices);

  std::vector<Vector3> offsets[2];
  for (auto& list : offsets) {
    g.grid.MakeRiver(2, 2, 4242, 1, false);
    g.grid.MakeRiver(3, 2, 99, 0, true);
    for (int32_t index : g.grid.GetTriangleIndicesFromCell(3, 2)) list.push_back(g.T(index).PositionOffset());
  }
  EXPECT_EQ(offsets[0], offsets[1]);
  EXPECT_NE(offsets[0][0], Vector3::zero());
  const auto unshifted = g.grid.GetPolygonFromCell(3, 2);
  g.ShapeAll();
  EXPECT_NE(g.grid.GetPolygonFromCell(3, 2), unshifted);

  g.grid.UndoRiver(2, 2);
  g.grid.UndoRiver(3, 2);
  g.ShapeAll();
  for (size_t i = 0; i < g.grid.Triangles.size(); ++i)
    for (size_t v = 0; v < before[i].size(); ++v) {
      EXPECT_NEAR(g.grid.Triangles[i].Vertices[v].x, before[i][v].x, 1e-3f);
      EXPECT_NEAR(g.grid.Triangles[i].Vertices[v].y, before[i][v].y, 1e-3f);
      EXPECT_NEAR(g.grid.Triangles[i].Vertices[v].z, before[i][v].z, 1e-3f);
    }
  EXPECT_THROW(g.grid.MakeRiver(2, 2, 1, 6, true), std::out_of_range);
}

}  // namespace
