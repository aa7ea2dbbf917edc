#pragma once
// One corner triangle of the realm's ground: the small subdivided triangle on
// a point where three cells meet, one corner pointing at each of the three
// cells. It holds its grid of vertices, the levels of its three cells, the
// per-vertex texture channels and secondary weights, and the index list of
// its own small triangles; UpdateShape turns the levels into a flat piece or
// a curved ramp. The vertex-index tables that are the same for every
// triangle of one orientation live in a shared TerrainTriangleHelper.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "realm/grid/TerrainTypes.h"

namespace ZarizadirEzoder {

// Per direction, the triangle's vertices grouped by their number of steps
// from the side or corner opposite that direction (row k lists, in creation
// order, the vertices k steps away).
class TerrainTriangleHelper {
 public:
  TerrainTriangleHelper();

  void Generate(int32_t subdivisions, bool inverted);

  // The steps of a vertex (creation row, column, row length) from the side or
  // corner opposite the direction; 0 for values above 5.
  int32_t DistanceFromCorner(int32_t corner, int32_t column, int32_t row, int32_t columnMax) const;

  int32_t GetIndex(HexagonalDirection corner, int32_t row, int32_t column) const;
  int32_t CountItemsInRow(HexagonalDirection corner, int32_t row) const;
  int32_t GetLastIndexInRow(HexagonalDirection corner, int32_t row) const;

  int32_t Subdivisions() const { return m_subdivisions; }
  bool Inverted() const { return m_inverted; }

 private:
  void AddPoint(int32_t column, int32_t row, int32_t columnMax, int32_t indexCount);
  const std::vector<int32_t>& Row(HexagonalDirection corner, int32_t row) const;

  std::array<std::vector<std::vector<int32_t>>, 6> m_rows;
  int32_t m_subdivisions = 0;
  bool m_inverted = false;
};

class TerrainTriangle {
 public:
  // Neighbour slots: for a down-pointing triangle 0 the one above, 1 the east
  // and 2 the west neighbour; for an up-pointing one 0 the one below, 1 the
  // west and 2 the east neighbour.
  static constexpr int32_t NeighbourSlots = 3;

  // s = subdivisions (at least 2) vertices along a side; inverted = pointing
  // up (corners North, SouthWest, SouthEast); the three channel corner
  // directions; the height of one level; the shared row tables of the
  // orientation; the spacing of the vertex grid; the centroid in the world.
  TerrainTriangle(int32_t subdivisions, bool inverted, HexagonalDirection terrainEdgeX,
                  HexagonalDirection terrainEdgeY, HexagonalDirection terrainEdgeZ, float verticalDisplacementScale,
                  const TerrainTriangleHelper& triangleHelper, float scale, const engine::Vector3& position);

  // ---- per-vertex data, in creation order
  std::vector<engine::Vector3> Vertices;
  std::vector<engine::Vector3> Normals;
  // The triangle's own small triangles, offset by IndicesOffset.
  std::vector<int32_t> Indices;
  // Texture types and sub-types: (channel 0 type, channel 1 type),
  // (channel 2 type, channel 0 sub-type), (channel 1 sub-type, channel 2 sub-type).
  std::vector<engine::Vector2> AtlasCoordinates1;
  std::vector<engine::Vector2> AtlasCoordinates2;
  std::vector<engine::Vector2> AtlasCoordinates3;
  // r, g, b: the vertex's weights of the three channels.
  std::vector<engine::Color> TextureBlending;
  // x, y, z stay 1; w is the secondary-texture weight.
  std::vector<engine::Vector4> Colors;
  bool IsFlat = true;
  int32_t IndicesOffset = 0;
  std::array<TerrainTriangle*, NeighbourSlots> NeighbourTriangles{};

  // ---- levels
  void DisplaceLevel(HexagonalDirection terrainEdge, int32_t level);
  void MakeDisplacement(DisplacementType displacementType);
  void Flatten();

  // ---- texturing one corner; terrainEdge is the direction from the cell to
  // this triangle (a side direction of the triangle), whose row 0 is the
  // corner pointing at the cell.
  void SetTexture(HexagonalDirection terrainEdge, TextureType textureType, TextureType subTextureType);
  void SetSecondaryTexture(HexagonalDirection terrainEdge, float blendWeight);
  void CleanSecondaryTexture(HexagonalDirection terrainEdge);

  // The corner opposite the named side, as currently shaped.
  engine::Vector3 GetCornerPosition(HexagonalDirection terrainEdge) const;
  // A vertex index; a flat triangle answers with an index into its three
  // corner values (GetExternal...).
  int32_t GetIndex(HexagonalDirection direction, int32_t row, int32_t column) const;
  int32_t GetLastIndexOfRow(HexagonalDirection direction, int32_t row) const;

  // The three corner values: SouthEast, SouthWest, North of an up-pointing
  // and South, NorthEast, NorthWest of a down-pointing triangle.
  std::vector<engine::Vector3> GetExternalVertices() const;
  std::vector<engine::Vector3> GetExternalNormals() const;
  std::vector<engine::Vector2> GetExternalAtlasCoordinates1() const;
  std::vector<engine::Vector2> GetExternalAtlasCoordinates2() const;
  std::vector<engine::Vector2> GetExternalAtlasCoordinates3() const;
  std::vector<engine::Color> GetExternalTextureBlending() const;
  std::vector<engine::Vector4> GetExternalColors() const;

  // Fills Indices (clockwise seen from above) with vertex numbers + offset.
  void BuildIndices(int32_t offset);
  // The same list, leaving the triangle untouched.
  std::vector<int32_t> BuildIndicesSafeThreading(int32_t offset) const;

  void SetPositionOffset(const engine::Vector3& offset) { m_positionOffset = offset; }
  const engine::Vector3& PositionOffset() const { return m_positionOffset; }

  TerrainTriangle* GetLeftNeighbour(HexagonalDirection direction) const;
  TerrainTriangle* GetRightNeighbour(HexagonalDirection direction) const;

  static engine::Vector3 RotatePointAroundPivot(const engine::Vector3& point, const engine::Vector3& pivot,
                                                const engine::Vector3& angles);

  // Shapes the vertices from the levels, the slope direction and the river
  // offset: the slope profile tables of the master grid (one entry per slope
  // row) and the height of one level.
  void UpdateShape(std::span<const float> curveSteps, std::span<const float> curveTangentSteps,
                   float cellLevelHeight);

  // ---- read access for the grid, the meshes and tests
  bool Inverted() const { return m_inverted; }
  int32_t Subdivisions() const { return m_subdivisions; }
  const engine::Vector3& Position() const { return m_position; }
  int32_t Level(int32_t slot) const { return m_levels[static_cast<size_t>(slot)]; }
  HexagonalDirection TriangleDirection() const { return m_triangleDirection; }
  const TerrainTriangleHelper& Helper() const { return *m_triangleHelper; }
  const std::vector<engine::Vector3>& VerticesCopy() const { return m_verticesCopy; }
  const std::vector<engine::Vector3>& OriginalVertices() const { return m_originalVertices; }
  const engine::Vector3& DirectionLeft() const { return m_directionLeft; }
  const engine::Vector3& DirectionRight() const { return m_directionRight; }
  const engine::Vector3& TangentLeft() const { return m_tangentLeft; }
  const engine::Vector3& TangentRight() const { return m_tangentRight; }

 private:
  void AddPoint(int32_t column, int32_t row, int32_t columnMax, HexagonalDirection terrainEdgeX,
                HexagonalDirection terrainEdgeY, HexagonalDirection terrainEdgeZ);
  // The vertex numbers of the three corners, in the order of GetExternal...
  std::array<int32_t, 3> ExternalIndices() const;
  // The first channel with a weight above 0 at the vertex; 0 when none.
  int32_t ChannelOf(int32_t vertex) const;
  void SetChannelTexture(int32_t vertex, int32_t channel, float type, float subType);
  enum class CornerTexturing { Set, Secondary, Clean };
  void TextureCorner(HexagonalDirection terrainEdge, CornerTexturing what, float blendWeight, float type,
                     float subType);
  void UpdateSlopeFrame();

  engine::Vector3 m_position;
  bool m_inverted = false;
  int32_t m_subdivisions = 0;
  float m_halfSubdivisions = 0;
  float m_verticalDisplacementScale = 0;
  std::array<int32_t, 3> m_levels{};
  const TerrainTriangleHelper* m_triangleHelper = nullptr;
  engine::Vector3 m_positionOffset;
  HexagonalDirection m_triangleDirection = HexagonalDirection::North;
  engine::Vector3 m_tangentLeft;
  engine::Vector3 m_tangentRight;
  engine::Vector3 m_directionLeft;
  engine::Vector3 m_directionRight;
  std::vector<engine::Vector3> m_verticesCopy;
  std::vector<engine::Vector3> m_originalVertices;
};

}  // namespace ZarizadirEzoder
