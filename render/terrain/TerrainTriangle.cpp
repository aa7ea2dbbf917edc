/*
 * Builds the vertex grid of a corner triangle row by row from low z to high z and answers every
 * question about corners, sides and rows through index tables shared by triangles of one
 * orientation. The helper's tables have to be generated first, because the triangle's constructor
 * takes its channel weights from them and keeps a pointer to the helper. After that, levels are
 * stored per cell and MakeDisplacement either flattens the triangle or picks its slope direction,
 * while texturing spreads per-corner values over the vertices with the channel weights. IsFlat
 * then decides how indices are given out: flat triangles count in three corner values, sloped ones
 * in the full grid.
 */
#include "render/terrain/TerrainTriangle.h"

#include <cmath>
#include <stdexcept>

namespace ZarizadirEzoder {

namespace {

// Height of a unit equilateral triangle, which is the distance between two vertex rows.
constexpr float kCos30 = 0.8660254f;
// A third of that height: the distance of the centroid from a side.
constexpr float kThirdHeight = 0.28867513f;

int32_t D(HexagonalDirection d) { return static_cast<int32_t>(d); }

}  // namespace

// ---- row tables -----------------------------------------------------------------

TerrainTriangleHelper::TerrainTriangleHelper() = default;

// For a side direction, row 0 is the single opposite corner and row s - 1 the whole side; for a
// corner direction it is the reverse. Side directions are North, SouthWest and SouthEast when not
// inverted, and South, NorthEast and NorthWest when inverted. Example, not inverted, s = 4, row 2
// (3 long), column 1: North gives 2, SouthWest 4 - 1 - 1 = 2, SouthEast 1 + 4 - 3 = 2.
int32_t TerrainTriangleHelper::DistanceFromCorner(int32_t corner, int32_t column, int32_t row,
                                                  int32_t columnMax) const {
  const int32_t s = m_subdivisions;
  const int32_t c = column;
  const int32_t r = row;
  const int32_t n = columnMax;
  switch (corner) {
    case 0:  // North
      return r;
    case 1:  // NorthEast
      return m_inverted ? c + s - n : c;
    case 2:  // NorthWest
      return m_inverted ? s - 1 - c : n - 1 - c;
    case 3:  // South
      return s - 1 - r;
    case 4:  // SouthWest
      return m_inverted ? n - 1 - c : s - 1 - c;
    case 5:  // SouthEast
      return m_inverted ? c : c + s - n;
    default:
      return 0;
  }
}

// Discards the old tables and refills them, which also changes the answers for triangles already
// pointing to this helper.
void TerrainTriangleHelper::Generate(int32_t subdivisions, bool inverted) {
  m_subdivisions = subdivisions;
  m_inverted = inverted;
  for (auto& rows : m_rows) {
    rows.clear();
    rows.resize(static_cast<size_t>(subdivisions));
  }
  // The numbering has to follow the same row and column loops as the TerrainTriangle constructor,
  // because the stored numbers are used as positions in its vertex lists.
  int32_t index = 0;
  for (int32_t r = 0; r < subdivisions; ++r) {
    // An inverted triangle starts with its full side and shrinks to a point; the other starts at
    // the point and grows. With 3 subdivisions the rows are 3, 2, 1 or 1, 2, 3 long.
    const int32_t n = inverted ? subdivisions - r : r + 1;
    for (int32_t c = 0; c < n; ++c) AddPoint(c, r, n, index++);
  }
}

// Files the vertex once under each of the six directions. Vertices arrive in rising order, so
// every list is sorted and its front and back are the ends of that row.
void TerrainTriangleHelper::AddPoint(int32_t column, int32_t row, int32_t columnMax, int32_t indexCount) {
  for (int32_t d = 0; d < 6; ++d)
    m_rows[static_cast<size_t>(d)][static_cast<size_t>(DistanceFromCorner(d, column, row, columnMax))].push_back(
        indexCount);
}

const std::vector<int32_t>& TerrainTriangleHelper::Row(HexagonalDirection corner, int32_t row) const {
  // Both lookups are checked: an unknown direction, a row beyond the subdivisions or a helper that
  // was not generated throws std::out_of_range.
  return m_rows.at(static_cast<size_t>(D(corner))).at(static_cast<size_t>(row));
}

int32_t TerrainTriangleHelper::GetIndex(HexagonalDirection corner, int32_t row, int32_t column) const {
  return Row(corner, row).at(static_cast<size_t>(column));
}

int32_t TerrainTriangleHelper::CountItemsInRow(HexagonalDirection corner, int32_t row) const {
  return static_cast<int32_t>(Row(corner, row).size());
}

int32_t TerrainTriangleHelper::GetLastIndexInRow(HexagonalDirection corner, int32_t row) const {
  const std::vector<int32_t>& r = Row(corner, row);
  // Calling back() on an empty vector is undefined, hence the explicit throw.
  if (r.empty()) throw std::out_of_range("empty terrain triangle row");
  return r.back();
}

// ---- construction -----------------------------------------------------------------

TerrainTriangle::TerrainTriangle(int32_t subdivisions, bool inverted, HexagonalDirection terrainEdgeX,
                                 HexagonalDirection terrainEdgeY, HexagonalDirection terrainEdgeZ,
                                 float verticalDisplacementScale, const TerrainTriangleHelper& triangleHelper,
                                 float scale, const engine::Vector3& position)
    : m_position(position),
      m_inverted(inverted),
      m_subdivisions(subdivisions),
      m_verticalDisplacementScale(verticalDisplacementScale),
      m_triangleHelper(&triangleHelper) {
  // With a single vertex per side the weights in AddPoint would divide by s - 1 = 0.
  if (subdivisions < 2) throw std::invalid_argument("a terrain triangle needs at least 2 subdivisions");
  const int32_t s = subdivisions;
  // The z distance from creation row 0 to the centroid, so that the local origin is the centroid.
  // For s = 4 it is 3 * 0.2887 = 0.866 when row 0 is a side, and 2.598 - 0.866 = 1.732 when row 0
  // is the point.
  m_halfSubdivisions = inverted ? static_cast<float>(s - 1) * kThirdHeight
                                : static_cast<float>(s - 1) * kCos30 - static_cast<float>(s - 1) * kThirdHeight;
  // The exact vertex count s(s + 1) / 2, for example 2 + 8 = 10 for s = 4.
  const auto capacity = static_cast<size_t>(std::ceil(s * 0.5 + s * s * 0.5));
  Vertices.reserve(capacity);
  Normals.reserve(capacity);
  AtlasCoordinates1.reserve(capacity);
  AtlasCoordinates2.reserve(capacity);
  AtlasCoordinates3.reserve(capacity);
  TextureBlending.reserve(capacity);
  m_verticesCopy.reserve(capacity);
  m_originalVertices.reserve(capacity);
  for (int32_t r = 0; r < s; ++r) {
    const int32_t n = inverted ? s - r : r + 1;
    for (int32_t c = 0; c < n; ++c) AddPoint(c, r, n, terrainEdgeX, terrainEdgeY, terrainEdgeZ);
  }
  Colors.assign(Vertices.size(), engine::Vector4(1, 1, 1, 0));
  for (size_t i = 0; i < Vertices.size(); ++i) {
    // The working vertices and both copies are scaled alike; Flatten takes x and z from
    // m_verticesCopy, so an unscaled copy would change the triangle's size.
    Vertices[i] *= scale;
    m_verticesCopy[i] *= scale;
    m_originalVertices[i] *= scale;
  }
}

void TerrainTriangle::AddPoint(int32_t column, int32_t row, int32_t columnMax, HexagonalDirection terrainEdgeX,
                               HexagonalDirection terrainEdgeY, HexagonalDirection terrainEdgeZ) {
  // Centres each row on x = 0, which shifts neighbouring rows by half a step and makes the small
  // triangles equilateral.
  const engine::Vector3 local(static_cast<float>(column) - static_cast<float>(columnMax - 1) * 0.5f, 0,
                              static_cast<float>(row) * kCos30 - m_halfSubdivisions);
  Vertices.push_back(local);
  m_verticesCopy.push_back(local);
  m_originalVertices.push_back(local);
  Normals.push_back(engine::Vector3::up());
  AtlasCoordinates1.emplace_back(0, 0);
  AtlasCoordinates2.emplace_back(0, 0);
  AtlasCoordinates3.emplace_back(0, 0);
  // Turns steps into a weight from 0 to 1. When the three channels are the triangle's corner
  // directions, the weights sum to 1 and a corner has weight in a single channel. Example, not
  // inverted, s = 5, row 2, column 1: South 2/4, NorthEast 1/4, NorthWest 1/4.
  const auto weight = [&](HexagonalDirection d) {
    return static_cast<float>(m_triangleHelper->DistanceFromCorner(D(d), column, row, columnMax)) /
           static_cast<float>(m_subdivisions - 1);
  };
  TextureBlending.emplace_back(weight(terrainEdgeX), weight(terrainEdgeY), weight(terrainEdgeZ), 0.0f);
}

// ---- levels -------------------------------------------------------------------------

void TerrainTriangle::DisplaceLevel(HexagonalDirection terrainEdge, int32_t level) {
  // Opposite directions share a slot (North and South 0, NorthEast and SouthWest 1, NorthWest and
  // SouthEast 2), so both orientations fit the same three levels.
  m_levels[static_cast<size_t>(D(terrainEdge) % 3)] = level;
}

// Works on the levels stored by DisplaceLevel, so those come first. Equal levels reset the shape
// at once; otherwise the vertices stay as they are and the slope direction is chosen. Two equal
// levels leave one odd cell, and the direction points from that cell to the triangle, so its row 0
// is the odd cell's corner. Levels 1, 1, 2 make slot 2 the odd one: SouthEast, or NorthWest when
// inverted.
void TerrainTriangle::MakeDisplacement(DisplacementType) {
  const int32_t l0 = m_levels[0], l1 = m_levels[1], l2 = m_levels[2];
  if (l0 == l1 && l1 == l2) {
    IsFlat = true;
    Flatten();
    return;
  }
  IsFlat = false;
  if (l0 == l1)
    m_triangleDirection = m_inverted ? HexagonalDirection::NorthWest : HexagonalDirection::SouthEast;
  else if (l0 == l2)
    m_triangleDirection = m_inverted ? HexagonalDirection::NorthEast : HexagonalDirection::SouthWest;
  else if (l1 == l2)
    m_triangleDirection = m_inverted ? HexagonalDirection::South : HexagonalDirection::North;
}

void TerrainTriangle::Flatten() {
  // Slot 0 can stand for all three because MakeDisplacement calls this when the levels are equal.
  // A level height of 0.5 and level 3 give 1.5.
  const float height = m_verticalDisplacementScale * static_cast<float>(m_levels[0]);
  for (size_t i = 0; i < Vertices.size(); ++i) {
    // x and z come from the undisplaced copy, so no trace of an earlier slope remains.
    Vertices[i] = engine::Vector3(m_verticesCopy[i].x, height, m_verticesCopy[i].z);
    Normals[i] = engine::Vector3::up();
  }
}

// ---- texturing --------------------------------------------------------------------------

int32_t TerrainTriangle::ChannelOf(int32_t vertex) const {
  // Meant for corner vertices, where one channel carries the weight; elsewhere several may be
  // positive and the lowest number wins.
  const engine::Color& b = TextureBlending.at(static_cast<size_t>(vertex));
  if (b.r > 0) return 0;
  if (b.g > 0) return 1;
  if (b.b > 0) return 2;
  return 0;
}

void TerrainTriangle::SetChannelTexture(int32_t vertex, int32_t channel, float type, float subType) {
  const auto i = static_cast<size_t>(vertex);
  switch (channel) {
    case 0:
      AtlasCoordinates1[i].x = type;
      AtlasCoordinates2[i].y = subType;
      break;
    case 1:
      AtlasCoordinates1[i].y = type;
      AtlasCoordinates3[i].x = subType;
      break;
    default:
      AtlasCoordinates2[i].x = type;
      AtlasCoordinates3[i].y = subType;
      break;
  }
}

// Finds which channel belongs to the corner facing the cell, then recomputes the secondary weight
// of every vertex by interpolating the three corners. The direction must be a side direction: for
// a corner direction, row s - 1 holds one vertex and the lookup of other2 throws.
void TerrainTriangle::TextureCorner(HexagonalDirection terrainEdge, CornerTexturing what, float blendWeight,
                                    float type, float subType) {
  const int32_t s = m_subdivisions;
  const TerrainTriangleHelper& rows = *m_triangleHelper;
  const int32_t facing = rows.GetIndex(terrainEdge, 0, 0);
  const int32_t other1 = rows.GetIndex(terrainEdge, s - 1, 0);
  const int32_t other2 = rows.GetIndex(terrainEdge, s - 1, s - 1);
  const int32_t c0 = ChannelOf(facing);
  const int32_t c1 = ChannelOf(other1);
  const int32_t c2 = ChannelOf(other2);
  // The other two corners keep their secondary weights, whereas the facing corner's old weight is
  // dropped in all three modes.
  const float w1 = Colors[static_cast<size_t>(other1)].w;
  const float w2 = Colors[static_cast<size_t>(other2)].w;
  const auto weightOf = [](const engine::Color& b, int32_t channel) {
    return channel == 0 ? b.r : (channel == 1 ? b.g : b.b);
  };
  for (size_t i = 0; i < Vertices.size(); ++i) {
    const engine::Color& b = TextureBlending[i];
    // Example with w1 = 0.4, w2 = 0 and a blend weight of 0.8: a vertex weighted 0.5 for the
    // facing corner and 0.25 for each other gets 0.1 + 0 + 0.4 = 0.5.
    float w = w1 * weightOf(b, c1) + w2 * weightOf(b, c2);
    // The type goes to every vertex, not just the corner, so that it stays constant when
    // interpolated across the surface; the channel weights do the fading.
    if (what == CornerTexturing::Set) SetChannelTexture(static_cast<int32_t>(i), c0, type, subType);
    if (what == CornerTexturing::Secondary) w += blendWeight * weightOf(b, c0);
    Colors[i].w = w;
  }
}

void TerrainTriangle::SetTexture(HexagonalDirection terrainEdge, TextureType textureType,
                                 TextureType subTextureType) {
  // Set adds no blend weight, so it also clears this corner's secondary weight; call
  // SetSecondaryTexture afterwards, not before.
  TextureCorner(terrainEdge, CornerTexturing::Set, 0, static_cast<float>(textureType),
                static_cast<float>(subTextureType));
}

void TerrainTriangle::SetSecondaryTexture(HexagonalDirection terrainEdge, float blendWeight) {
  TextureCorner(terrainEdge, CornerTexturing::Secondary, blendWeight, 0, 0);
}

void TerrainTriangle::CleanSecondaryTexture(HexagonalDirection terrainEdge) {
  TextureCorner(terrainEdge, CornerTexturing::Clean, 0, 0, 0);
}

// ---- lookups ------------------------------------------------------------------------------

engine::Vector3 TerrainTriangle::GetCornerPosition(HexagonalDirection terrainEdge) const {
  return Vertices.at(static_cast<size_t>(m_triangleHelper->GetIndex(terrainEdge, 0, 0)));
}

int32_t TerrainTriangle::GetIndex(HexagonalDirection direction, int32_t row, int32_t column) const {
  // For a flat triangle row and column are ignored. For side directions the slot matches
  // ExternalIndices: not inverted, North is 0, SouthWest 1 and SouthEast 2; inverted, NorthWest is
  // 0, NorthEast 1 and South 2.
  if (!IsFlat) return m_triangleHelper->GetIndex(direction, row, column);
  switch (direction) {
    case HexagonalDirection::North:
    case HexagonalDirection::South:
      return m_inverted ? 2 : 0;
    case HexagonalDirection::NorthEast:
      return 1;
    case HexagonalDirection::NorthWest:
      return m_inverted ? 0 : 2;
    case HexagonalDirection::SouthWest:
      return m_inverted ? 0 : 1;
    case HexagonalDirection::SouthEast:
      return m_inverted ? 1 : 2;
  }
  throw std::out_of_range("not a terrain direction");
}

int32_t TerrainTriangle::GetLastIndexOfRow(HexagonalDirection direction, int32_t row) const {
  // Unlike GetIndex, this has no flat case: the answer is a number in the full vertex grid.
  return m_triangleHelper->GetLastIndexInRow(direction, row);
}

// Takes row 0 of the three side directions, each a single corner. The order is tied to the flat
// cases of GetIndex and BuildIndicesSafeThreading, so the three must change together.
std::array<int32_t, 3> TerrainTriangle::ExternalIndices() const {
  const TerrainTriangleHelper& rows = *m_triangleHelper;
  if (m_inverted)
    return {rows.GetIndex(HexagonalDirection::NorthWest, 0, 0), rows.GetIndex(HexagonalDirection::NorthEast, 0, 0),
            rows.GetIndex(HexagonalDirection::South, 0, 0)};
  return {rows.GetIndex(HexagonalDirection::North, 0, 0), rows.GetIndex(HexagonalDirection::SouthWest, 0, 0),
          rows.GetIndex(HexagonalDirection::SouthEast, 0, 0)};
}

namespace {
template <class T>
std::vector<T> PickThree(const std::vector<T>& values, const std::array<int32_t, 3>& indices) {
  return {values.at(static_cast<size_t>(indices[0])), values.at(static_cast<size_t>(indices[1])),
          values.at(static_cast<size_t>(indices[2]))};
}
}  // namespace

std::vector<engine::Vector3> TerrainTriangle::GetExternalVertices() const {
  return PickThree(Vertices, ExternalIndices());
}
std::vector<engine::Vector3> TerrainTriangle::GetExternalNormals() const {
  return PickThree(Normals, ExternalIndices());
}
std::vector<engine::Vector2> TerrainTriangle::GetExternalAtlasCoordinates1() const {
  return PickThree(AtlasCoordinates1, ExternalIndices());
}
std::vector<engine::Vector2> TerrainTriangle::GetExternalAtlasCoordinates2() const {
  return PickThree(AtlasCoordinates2, ExternalIndices());
}
std::vector<engine::Vector2> TerrainTriangle::GetExternalAtlasCoordinates3() const {
  return PickThree(AtlasCoordinates3, ExternalIndices());
}
std::vector<engine::Color> TerrainTriangle::GetExternalTextureBlending() const {
  return PickThree(TextureBlending, ExternalIndices());
}
std::vector<engine::Vector4> TerrainTriangle::GetExternalColors() const {
  return PickThree(Colors, ExternalIndices());
}

// ---- indices ------------------------------------------------------------------------------

std::vector<int32_t> TerrainTriangle::BuildIndicesSafeThreading(int32_t offset) const {
  std::vector<int32_t> indices;
  if (IsFlat) {
    // The corner order of ExternalIndices runs clockwise when inverted and counter-clockwise
    // otherwise, so the second case swaps the last two.
    if (m_inverted)
      indices = {offset, offset + 1, offset + 2};
    else
      indices = {offset, offset + 2, offset + 1};
    return indices;
  }
  const TerrainTriangleHelper& rows = *m_triangleHelper;
  // Rows counted towards North are the creation rows, for both orientations.
  const auto at = [&](int32_t r, int32_t c) { return offset + rows.GetIndex(HexagonalDirection::North, r, c); };
  const int32_t s = m_subdivisions;
  // The grid has (s - 1) squared small triangles, for example 9 triangles and 27 indices for s =
  // 4.
  indices.reserve(static_cast<size_t>((s - 1) * (s - 1) * 3));
  for (int32_t r = 0; r <= s - 2; ++r) {
    const int32_t k = rows.CountItemsInRow(HexagonalDirection::North, r);
    if (!m_inverted) {
      for (int32_t c = 0; c < k; ++c) {
        indices.insert(indices.end(), {at(r, c), at(r + 1, c), at(r + 1, c + 1)});
        // Fills the gap between two neighbouring small triangles; the last one in the row has no
        // such gap.
        if (c + 1 < k) indices.insert(indices.end(), {at(r, c + 1), at(r, c), at(r + 1, c + 1)});
      }
    } else {
      for (int32_t c = 0; c < k - 1; ++c) {
        indices.insert(indices.end(), {at(r, c + 1), at(r, c), at(r + 1, c)});
        // Row r + 1 is one vertex shorter here, so the gap triangle ends one column earlier than
        // the first kind.
        if (c + 2 < k) indices.insert(indices.end(), {at(r, c + 1), at(r + 1, c), at(r + 1, c + 1)});
      }
    }
  }
  return indices;
}

void TerrainTriangle::BuildIndices(int32_t offset) {
  // Stored along with the list, so that the offset contained in Indices remains known.
  IndicesOffset = offset;
  Indices = BuildIndicesSafeThreading(offset);
}

// ---- neighbours -----------------------------------------------------------------------------

TerrainTriangle* TerrainTriangle::GetLeftNeighbour(HexagonalDirection direction) const {
  switch (direction) {
    case HexagonalDirection::North:
    case HexagonalDirection::South:
      return NeighbourTriangles[1];
    case HexagonalDirection::NorthEast:
    case HexagonalDirection::SouthWest:
      return NeighbourTriangles[0];
    default:
      return NeighbourTriangles[2];
  }
}

// Seen from the same side as GetLeftNeighbour; the slot that neither of them returns is the
// neighbour across the named side itself.
TerrainTriangle* TerrainTriangle::GetRightNeighbour(HexagonalDirection direction) const {
  switch (direction) {
    case HexagonalDirection::North:
    case HexagonalDirection::South:
      return NeighbourTriangles[2];
    case HexagonalDirection::NorthEast:
    case HexagonalDirection::SouthWest:
      return NeighbourTriangles[1];
    default:
      return NeighbourTriangles[0];
  }
}

engine::Vector3 TerrainTriangle::RotatePointAroundPivot(const engine::Vector3& point, const engine::Vector3& pivot,
                                                        const engine::Vector3& angles) {
  // The rotation acts about the origin, so the pivot is subtracted first and added back
  // afterwards; a point on the pivot stays put.
  return pivot + engine::Quaternion::euler(angles) * (point - pivot);
}

}  // namespace ZarizadirEzoder
