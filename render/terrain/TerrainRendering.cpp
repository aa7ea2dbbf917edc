/*
 * Builds the mesh for a square block of cells out of the master grid's triangles.
 * UpdateTerrainSection copies the vertices of a window of triangles and tells each one where its
 * vertices start, then walks the cells and joins those vertices by index into hexagons, seams and
 * corner pieces, and finally packs the texture data and fills the mesh. A cell leaves its eastern
 * and northern seams to its neighbours, so none is drawn twice. The offsets are kept in the shared
 * triangles, so sections must be built one after another, not in parallel.
 */
#include "render/terrain/TerrainRendering.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/ClientRenderSetups.h"
#include "realm/model/GridCell.h"
#include "realm/model/GridCellNeighbours.h"
#include "realm/model/HexDirection.h"
#include "realm/model/HexGrid.h"

namespace ZarizadirEzoder {

namespace {

using HD = HexagonalDirection;
using VorudizovEdade::GridCell;
using VorudizovEdade::HexDirection;

template <class T>
void Append(std::vector<T>& to, const std::vector<T>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

// The master grid cannot be copied and is held by reference, so it must outlive this object. A
// section of n cells spans 2n + 2 triangle columns and n + 1 rows, 10 by 5 for n = 4, because it
// includes the triangles on its rim that the next section uses too.
TerrainRendering::TerrainRendering(const VorudizovEdade::HexGrid& grid, TerrainMasterGrid& masterGrid,
                                   int32_t sectionSize, engine::Light* light,
                                   const ClientTerrainMaterialSetup* material)
    : m_grid(grid),
      m_light(light),
      m_sectionSize(sectionSize),
      m_sectionSizeX(2 * sectionSize + 2),
      m_sectionSizeY(sectionSize + 1),
      m_masterGrid(masterGrid) {
  if (sectionSize < 1) throw std::invalid_argument("a terrain section needs at least one cell");
  // The realm's material is only a fallback. If that is missing as well, m_terrainIndices keeps
  // its initial value and SetColorLow is handed null.
  if (!material) material = ClientRealm::TerrainMaterialSettings().get();
  if (material) m_terrainIndices = material->Indices();
  m_textureSetLQ = {engine::Color(1, 0, 0, 0), engine::Color(0, 1, 0, 0), engine::Color(0, 0, 1, 0),
                    engine::Color(0, 0, 0, 1)};
  SetGlobalShaderVariables();
  SetColorLow(material);
}

// Evaluated again for each section update, so a changed override reaches only the sections built
// afterwards.
TerrainQuality TerrainRendering::Quality() const {
  return QualityOverride ? *QualityOverride : TerrainQuality::FromPlatform();
}

// The result is a position in the mesh being built, so it is meaningful only after BuildIndices
// has run on the triangle for that mesh. A rim triangle lies in several windows and is placed anew
// for each.
int32_t TerrainRendering::GetIndexOfMasterGridVertex(int32_t triangleIndex, HexagonalDirection corner,
                                                     int32_t triangleRow, int32_t triangleColumn) const {
  const TerrainTriangle& t = m_masterGrid.Triangles.at(static_cast<size_t>(triangleIndex));
  return t.GetIndex(corner, triangleRow, triangleColumn) + t.IndicesOffset;
}

void TerrainRendering::UpdateTerrainSection(engine::SceneObject& terrainObject, int32_t startCellX,
                                            int32_t startCellY) {
  // An existing mesh is rewritten in place, so everything that shares it shows the new terrain.
  auto* holder = terrainObject.get_component<engine::MeshHolder>();
  if (!holder) holder = &terrainObject.add_component<engine::MeshHolder>();
  if (!holder->shared_mesh) holder->shared_mesh = std::make_shared<engine::Mesh>();
  UpdateTerrainSection(*holder->shared_mesh, startCellX, startCellY);
}

void TerrainRendering::UpdateTerrainSection(engine::Mesh& mesh, int32_t startCellX, int32_t startCellY) {
  const int32_t size = m_sectionSize;
  const int32_t columns = m_masterGrid.TriangleColumns();
  // Only whole sections are accepted: in a grid 10 cells wide, a section of 4 may start at 6 but
  // not at 8. A grid that was never generated has no columns and fails here too.
  if (startCellX < 0 || startCellY < 0 || startCellX + size > m_masterGrid.Columns() ||
      startCellY + size > m_masterGrid.Rows())
    throw std::out_of_range("terrain section at " + std::to_string(startCellX) + "," + std::to_string(startCellY) +
                            " outside the grid");

  // 1. The lists.
  std::vector<engine::Vector3> positions, normals;
  std::vector<engine::Vector2> atlas1, atlas2, atlas3;
  std::vector<engine::Color> colours;
  std::vector<engine::Vector4> secondary;
  std::vector<uint32_t> indices;
  for (auto* list : {&positions, &normals}) list->reserve(1024);
  for (auto* list : {&atlas1, &atlas2, &atlas3}) list->reserve(1024);
  colours.reserve(1024);
  secondary.reserve(1024);
  indices.reserve(1024);

  // 2. The vertices of the window, row by row from the bottom, west to east.
  int32_t offset = 0;
  for (int32_t row = startCellY; row <= startCellY + size; ++row) {
    for (int32_t column = 2 * startCellX; column < 2 * startCellX + m_sectionSizeX; ++column) {
      TerrainTriangle& t = m_masterGrid.Triangles.at(static_cast<size_t>(column + row * columns));
      // This has to precede step 3, which reads the triangle's Indices and IndicesOffset. The
      // offset is the number of vertices appended so far and must grow by exactly what the branch
      // below appends.
      t.BuildIndices(offset);
      // A flat triangle needs no slope rows, so its three outer vertices are enough. All seven
      // lists must grow equally in both branches, or the attributes would drift away from their
      // positions.
      if (t.IsFlat) {
        Append(positions, t.GetExternalVertices());
        Append(normals, t.GetExternalNormals());
        Append(atlas1, t.GetExternalAtlasCoordinates1());
        Append(atlas2, t.GetExternalAtlasCoordinates2());
        Append(atlas3, t.GetExternalAtlasCoordinates3());
        Append(colours, t.GetExternalTextureBlending());
        Append(secondary, t.GetExternalColors());
        offset += 3;
      } else {
        Append(positions, t.Vertices);
        Append(normals, t.Normals);
        Append(atlas1, t.AtlasCoordinates1);
        Append(atlas2, t.AtlasCoordinates2);
        Append(atlas3, t.AtlasCoordinates3);
        Append(colours, t.TextureBlending);
        Append(secondary, t.Colors);
        offset += m_masterGrid.TriangleArea();
      }
    }
  }

  // 3. Cell by cell: the hexagon, the seams on the south-west, south-east and
  // west edges and the SouthWest and South corner triangles.
  const bool drawUnderWater = Quality().DrawUnderWater;
  const int32_t s = m_masterGrid.Subdivisions();
  // The direction is the one in which a cell sees the triangle, so it also tells whose corner is
  // meant. For t1, South is this cell's corner, NorthEast that of the south-west neighbour and
  // NorthWest that of the south-east one.
  const auto v = [&](int32_t triangle, HD direction, int32_t row = 0, int32_t column = 0) {
    return static_cast<uint32_t>(GetIndexOfMasterGridVertex(triangle, direction, row, column));
  };
  const auto add = [&](uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); };
  // These indices already count from the start of the mesh, so no offset is added here, unlike in
  // GetIndexOfMasterGridVertex.
  const auto addOwn = [&](int32_t triangle) {
    for (int32_t index : m_masterGrid.Triangles.at(static_cast<size_t>(triangle)).Indices)
      indices.push_back(static_cast<uint32_t>(index));
  };
  const auto flat = [&](int32_t triangle) { return m_masterGrid.Triangles.at(static_cast<size_t>(triangle)).IsFlat; };

  for (int32_t y = startCellY; y < startCellY + size; ++y) {
    for (int32_t x = startCellX;; ++x) {
      // Even rows begin one column further east, yet both kinds of row yield exactly size cells:
      // with size 4 and a start at 0, col runs over 1, 3, 5, 7 or 0, 2, 4, 6 before the break. The
      // furthest triangle, col + 2, is then at most 9, the last column of the window.
      const int32_t col = 2 * startCellX + (y + 1) % 2 + 2 * (x - startCellX);
      if (col >= 2 * startCellX + 2 * size) break;
      const GridCell* cell = m_grid.GetCell(x, y);
      if (!cell) throw std::out_of_range("terrain section cell outside the grid");
      const int32_t t0 = col + y * columns;
      const int32_t t1 = t0 + 1;
      const int32_t t2 = t0 + 2;
      const int32_t t5 = col + (y + 1) * columns;
      const int32_t t4 = t5 + 1;
      const int32_t t3 = t5 + 2;

      const bool shown = drawUnderWater || !cell->HasWater();
      const VorudizovEdade::GridCellNeighbours* neighbours = cell->NeighboursIncludingHardLocked();
      const auto neighbour = [&](int32_t direction) -> const GridCell* {
        return neighbours ? (*neighbours)[direction] : nullptr;
      };
      const auto dry = [&](int32_t direction) {
        const GridCell* n = neighbour(direction);
        return n && !n->HasWater();
      };
      // A hidden water cell still draws its seam towards a dry neighbour; otherwise the bank would
      // have a gap.
      const auto edgeShown = [&](int32_t direction) { return shown || dry(direction); };

      // a. The hexagon.
      if (shown) {
        // Four triangles fan out from the SouthWest corner over the six corners, clockwise seen
        // from above. The single-quad seams below keep the same winding.
        const uint32_t a = v(t0, HD::SouthWest), b = v(t1, HD::South), c = v(t2, HD::SouthEast);
        const uint32_t d = v(t5, HD::NorthWest), e = v(t4, HD::North), f = v(t3, HD::NorthEast);
        add(a, d, e);
        add(a, e, f);
        add(a, f, c);
        add(a, c, b);
      }

      // b. The south-west seam and the two southern corner triangles.
      if (y > 0 && col > 0) {
        // A strip needs a full row of vertices at both ends, and a flat triangle has only three in
        // the mesh. If either end is flat, one quad between the cells' corners closes the seam.
        if (!flat(t0) && !flat(t1)) {
          if (edgeShown(HexDirection::SW))
            for (int32_t k = 0; k <= s - 2; ++k) {
              // Both sides carry s vertices, so k stops at s - 2 and k + 1 is still the last one:
              // s = 5 gives four quads.
              const uint32_t mk = v(t1, HD::SouthEast, 0, k), mk1 = v(t1, HD::SouthEast, 0, k + 1);
              const uint32_t nk = v(t0, HD::NorthWest, 0, k), nk1 = v(t0, HD::NorthWest, 0, k + 1);
              add(mk1, mk, nk);
              add(nk, nk1, mk1);
            }
        } else if (edgeShown(HexDirection::SW) && !cell->IsSea()) {
          const uint32_t p = v(t1, HD::South), q = v(t1, HD::NorthEast);
          const uint32_t r = v(t0, HD::SouthWest), t = v(t0, HD::North);
          add(p, q, r);
          add(r, q, t);
        }
        // A corner triangle is drawn when at least one of the three cells around it is shown or
        // dry. The column tests drop those at the sides of the grid, where one of the three cells
        // does not exist.
        if (col > 1 && (edgeShown(HexDirection::W) || dry(HexDirection::SW))) addOwn(t0);
        if (col + 3 < columns && (edgeShown(HexDirection::SW) || dry(HexDirection::SE))) addOwn(t1);
      }

      // c. The south-east seam.
      if (y > 0 && col + 3 < columns) {
        // The enclosing test leaves out the last cell of an even row, which has no south-east
        // neighbour. In a grid 3 cells wide there are 8 columns and that cell has col 5, so col +
        // 3 is not below 8.
        if (!flat(t1) && !flat(t2)) {
          if (edgeShown(HexDirection::SE))
            for (int32_t k = 0; k <= s - 2; ++k) {
              const uint32_t pk = v(t2, HD::NorthEast, 0, k), pk1 = v(t2, HD::NorthEast, 0, k + 1);
              const uint32_t qk = v(t1, HD::SouthWest, 0, k), qk1 = v(t1, HD::SouthWest, 0, k + 1);
              add(pk1, pk, qk);
              add(qk, qk1, pk1);
            }
        } else if (edgeShown(HexDirection::SE)) {
          const uint32_t p = v(t1, HD::South), q = v(t2, HD::SouthEast);
          const uint32_t r = v(t2, HD::North), t = v(t1, HD::NorthWest);
          add(p, q, r);
          add(t, p, r);
        }
      }

      // d. The west seam, where the cell has a west neighbour.
      if ((col > 1 && y % 2 == 0) || (col > 0 && y % 2 == 1)) {
        // The first cell has col 1 in an even row and col 0 in an odd one, hence the two limits in
        // the enclosing test.
        if (!flat(t0) && !flat(t5)) {
          if (edgeShown(HexDirection::W))
            for (int32_t k = 0; k <= s - 2; ++k) {
              const uint32_t uk = v(t0, HD::South, 0, k), uk1 = v(t0, HD::South, 0, k + 1);
              const uint32_t wk = v(t5, HD::North, 0, k), wk1 = v(t5, HD::North, 0, k + 1);
              add(uk, wk, wk1);
              add(wk1, uk1, uk);
            }
        } else if (edgeShown(HexDirection::W)) {
          const uint32_t p = v(t0, HD::SouthEast), q = v(t5, HD::NorthEast);
          const uint32_t r = v(t5, HD::NorthWest), t = v(t0, HD::SouthWest);
          add(p, q, r);
          add(r, t, p);
        }
      }
    }
  }

  // 4. The packed texture attributes.
  std::vector<engine::Vector4> tangents = std::move(secondary);
  // This must come before the lists are moved into the mesh. The third atlas list gets no mesh
  // channel of its own and is used only here.
  SetColorsAndTangents(colours, tangents, atlas1, atlas2, atlas3);

  // 5. The mesh.
  mesh.clear();
  // The vertex count varies between updates as triangles turn flat or sloped, so the mesh is
  // cleared before the new lists go in. Each list is moved and must not be read afterwards.
  mesh.set_vertices(std::move(positions));
  mesh.set_triangles(std::move(indices));
  mesh.set_normals(std::move(normals));
  mesh.set_uv(std::move(atlas1));
  mesh.set_uv2(std::move(atlas2));
  mesh.set_colors(std::move(colours));
  mesh.set_tangents(std::move(tangents));
}

}  // namespace ZarizadirEzoder
