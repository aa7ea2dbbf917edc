// The ground mesh of a render section: what a flat dry section is made of,
// the edge rules of the first row and column, the water rule, repeatable
// rebuilds, and the soundness of a sloped mesh (every face upward and
// clockwise, no edge used twice in one direction).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/mesh.h"
#include "realm/client/settings/ClientRenderSetups.h"
#include "render/terrain/TerrainRendering.h"
#include "tests/support/test_realm_state.h"

namespace {

using namespace ZarizadirEzoder;

struct Section {
  explicit Section(int32_t cells = 6, int32_t s = 4, int32_t sectionSize = 2)
      : regions(cells, cells, 1, 1), hexGrid(cells, cells, regions) {
    grid.GenerateGrid(cells, cells, s, 10, 34, 10);
    renderer = std::make_unique<TerrainRendering>(hexGrid, grid, sectionSize, nullptr, &material);
    renderer->QualityOverride = TerrainQuality{true, false, true};
  }
  std::shared_ptr<engine::Mesh> Build(int32_t x, int32_t y) {
    auto mesh = std::make_shared<engine::Mesh>();
    renderer->UpdateTerrainSection(*mesh, x, y);
    return mesh;
  }
  void Level(int32_t x, int32_t y, int32_t level) {
    hexGrid.Cell(x, y)->SetLevel(level);
    grid.Displace(x, y, DisplacementType::Power, level);
  }
  void ShapeAll() {
    for (int32_t x = 0; x < grid.Columns(); ++x)
      for (int32_t y = 0; y < grid.Rows(); ++y) grid.UpdateBuffers(x, y);
  }

  ClientTerrainMaterialSetup material;
  testing_realm::TestRegionGrid regions;
  testing_realm::TestHexGrid hexGrid;
  TerrainMasterGrid grid;
  std::unique_ptr<TerrainRendering> renderer;
};

size_t Triangles(const std::shared_ptr<engine::Mesh>& mesh) { return mesh->triangles(0).size() / 3; }

TEST(TerrainSection, FlatDrySectionIsHexagonsQuadsAndCornerTriangles) {
  Section s;
  // Cells (2..3, 2..3): per cell a hexagon of 4, three seams of 2 and two
  // corner triangles of 1.
  const auto mesh = s.Build(2, 2);
  EXPECT_EQ(Triangles(mesh), 4u * (4 + 3 * 2 + 2));
  // Every triangle of the 3 x 6 window is flat: three vertices each.
  const size_t vertices = static_cast<size_t>(mesh->vertex_count());
  EXPECT_EQ(vertices, 3u * 6u * 3u);
  EXPECT_EQ(mesh->uv().size(), vertices);
  EXPECT_EQ(mesh->tangents().size(), vertices);
  EXPECT_EQ(mesh->colors().size(), vertices);
  for (const engine::Vector3& n : mesh->normals()) EXPECT_EQ(n, engine::Vector3::up());
}

TEST(TerrainSection, FirstRowAndColumnDrawLess) {
  Section s;
  // Row 0: the hexagons, and the west seam of cell (1, 0) (cell (0, 0) has no
  // west neighbour); no south seams and no corner triangles: 2 x 4 + 2.
  // Cell (0, 1), in the first triangle column: its hexagon and south-east
  // seam only: 4 + 2. Cell (1, 1) draws everything: 4 + 3 x 2 + 2.
  EXPECT_EQ(Triangles(s.Build(0, 0)), 10u + 6u + 12u);
}

TEST(TerrainSection, WaterCellsAreLeftOutWithoutUnderwaterDrawing) {
  Section s;
  s.renderer->QualityOverride = TerrainQuality{true, false, false};
  const size_t dry = Triangles(s.Build(2, 2));
  // One water cell among dry ones loses its hexagon only: every edge still
  // faces a dry neighbour.
  s.hexGrid.Cell(2, 2)->SetWaterCount(3);
  EXPECT_EQ(Triangles(s.Build(2, 2)), dry - 4);
  // Its west (1, 2) and south-west (2, 1) neighbours wet as well: the west
  // and south-west seams between water cells go, and the SouthWest corner
  // triangle (the cell, W and SW all wet); the South corner triangle stays
  // for the dry south-east neighbour.
  s.hexGrid.Cell(1, 2)->SetWaterCount(3);
  s.hexGrid.Cell(2, 1)->SetWaterCount(3);
  EXPECT_EQ(Triangles(s.Build(2, 2)), dry - 4 - 2 - 2 - 1);
  // Underwater drawing brings everything back.
  s.renderer->QualityOverride = TerrainQuality{true, false, true};
  EXPECT_EQ(Triangles(s.Build(2, 2)), dry);
}

TEST(TerrainSection, FlatSouthWestSeamOfASeaCellIsNeverDrawn) {
  Section s;
  const size_t dry = Triangles(s.Build(2, 2));
  s.hexGrid.Cell(3, 3)->CellType = ::GridCellType::Sea;
  EXPECT_EQ(Triangles(s.Build(2, 2)), dry - 2);
}

TEST(TerrainSection, RebuildingASectionGivesTheSameMesh) {
  Section s;
  s.Level(2, 2, 1);
  s.Level(3, 3, 2);
  s.Level(2, 4, 1);
  s.ShapeAll();
  const auto first = s.Build(2, 2);
  // The section above shares the window row 4 and rewrites its offsets.
  const auto above = s.Build(2, 4);
  EXPECT_GT(Triangles(above), 0u);
  const auto again = s.Build(2, 2);
  EXPECT_EQ(first->vertices(), again->vertices());
  EXPECT_EQ(first->triangles(0), again->triangles(0));
  EXPECT_EQ(first->tangents(), again->tangents());
}

TEST(TerrainSection, SlopedMeshFacesUpAndUsesEachEdgeOnce) {
  Section s(6, 5, 6);
  const int32_t levels[6][6] = {{0, 1, 1, 2, 0, 0}, {0, 1, 2, 2, 1, 0}, {1, 3, 3, 2, 1, 0},
                                {1, 2, 3, 1, 0, 0}, {0, 1, 2, 1, 0, 2}, {0, 0, 1, 1, 1, 2}};
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 6; ++x) s.Level(x, y, levels[y][x]);
  s.ShapeAll();
  const auto mesh = s.Build(0, 0);
  const auto v = mesh->vertices();
  const auto indices = mesh->triangles(0);
  std::map<std::pair<uint32_t, uint32_t>, int> directed;
  for (size_t i = 0; i < indices.size(); i += 3) {
    const engine::Vector3 a = v[indices[i]], b = v[indices[i + 1]], c = v[indices[i + 2]];
    const float area = 0.5f * ((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z));
    EXPECT_LT(area, 0) << "face " << i / 3;
    for (int e = 0; e < 3; ++e) ++directed[{indices[i + e], indices[i + (e + 1) % 3]}];
  }
  int shared = 0;
  for (const auto& [edge, count] : directed) {
    EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
    shared += directed.count({edge.second, edge.first}) ? 1 : 0;
  }
  // Most edges are shared by two faces: the mesh is one connected surface.
  EXPECT_GT(shared, static_cast<int>(directed.size()) * 3 / 4);
}

}  // namespace
