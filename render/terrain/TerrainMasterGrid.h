#pragma once
// The terrain model of the whole realm: one corner triangle on every point
// where three cells meet, six per cell, row by row; the fixed mapping between
// a cell and its six triangles; the per-cell operations that raise and lower
// the ground, texture it and carve rivers; and the slope profile every
// triangle shares. The client grid owns one and generates it once.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "realm/grid/ClientGridHooks.h"
#include "render/terrain/TerrainTriangle.h"
#include "realm/grid/TerrainTypes.h"

namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class ClientTerrainSetup;
class ClientWaterSetup;

// The settings values the grid reads: of the terrain settings the slope
// curve, the border width and the cell radius, of the season's water
// settings the river channel.
struct TerrainGridSettings {
  float SlopePower = 3;
  bool SlopeDoubleCurve = true;
  float CellBorderWidth = 10;
  float CellRadius = 34 * 0.5f / 0.8660254f;
  float RiverWidth = 6;
  float RiverRandomness = 0;

  // The values of the given settings (defaults where one is missing).
  static TerrainGridSettings From(const ClientTerrainSetup* terrain, const ClientWaterSetup* water);
  // The values of the realm's loaded settings.
  static TerrainGridSettings FromRealm();
};

class TerrainMasterGrid final : public ITerrainMasterGrid {
 public:
  // Reads the realm's loaded settings when it generates (terrain) and when it
  // carves a river (water), so a season change reaches the next river.
  TerrainMasterGrid();
  // Always the given values.
  explicit TerrainMasterGrid(const TerrainGridSettings& settings);
  TerrainMasterGrid(const TerrainMasterGrid&) = delete;
  TerrainMasterGrid& operator=(const TerrainMasterGrid&) = delete;

  // Every triangle, row by row: row i, column j is j + i x TriangleColumns.
  std::vector<TerrainTriangle> Triangles;

  // The slope profile and its slope per slope row, rebuilt by every GenerateGrid.
  static inline std::vector<float> CurveSteps;
  static inline std::vector<float> CurveTangentSteps;
  // From a cell's centre towards its corners, in corner order.
  static const std::array<engine::Vector3, 6> ms_triangleDirections;

  // ---- ITerrainMasterGrid
  void GenerateGrid(int32_t gridWidth, int32_t gridHeight, int32_t subdivisions, float borderWidth,
                    float hexagonWidth, float verticalDisplacementScale) override;
  void MakeRiver(int32_t cellX, int32_t cellY, uint32_t randomSeed, int32_t riverDirection, bool straight) override;
  void UndoRiver(int32_t cellX, int32_t cellY) override;
  void UpdateBuffers(int32_t cellX, int32_t cellY) override;

  // The cell's triangles in corner order SouthWest, South, SouthEast,
  // NorthEast, North, NorthWest. Cells outside the grid throw std::out_of_range.
  std::array<int32_t, 6> GetTriangleIndicesFromCell(int32_t cellX, int32_t cellY) const;
  void Displace(int32_t cellX, int32_t cellY, DisplacementType displacementType, int32_t level);
  void SetTexture(int32_t cellX, int32_t cellY, TextureType type, TextureType subType);
  void SetSecondaryTexture(int32_t cellX, int32_t cellY, float blendWeight);
  void CleanSecondaryTexture(int32_t cellX, int32_t cellY);

  // The cell's flat top as currently shaped: SouthEast, NorthEast, North,
  // NorthWest, SouthWest, South (anticlockwise seen from above).
  std::vector<engine::Vector3> GetPolygonFromCell(const VorudizovEdade::GridCell& cell) const override;
  std::vector<engine::Vector3> GetPolygonFromCell(int32_t cellX, int32_t cellY) const;
  std::vector<TerrainTriangle*> GetTriangles(const VorudizovEdade::GridCell& cell);
  // The cell's sloped triangles that face a dry neighbour that is not sand.
  std::vector<TerrainTriangle*> GetTrianglesWithDryDifferentLevels(const VorudizovEdade::GridCell& cell);

  static float EvalCurve(float startHeight, float endHeight, float f, float power, bool doubleCurve);
  static float EvalCurveTangent(float startHeight, float endHeight, float f, float power, bool doubleCurve,
                                float cellBorderWidth);

  int32_t Subdivisions() const { return m_subdivisions; }
  void SetSubdivisions(int32_t value) { m_subdivisions = value; }
  float HexagonWidth() const { return m_hexagonWidth; }
  void SetHexagonWidth(float value) { m_hexagonWidth = value; }
  int32_t TriangleColumns() const { return m_triangleColumns; }
  void SetTriangleColumns(int32_t value) { m_triangleColumns = value; }
  int32_t TriangleArea() const { return m_triangleArea; }
  void SetTriangleArea(int32_t value) { m_triangleArea = value; }
  int32_t Columns() const { return m_columns; }
  int32_t Rows() const { return m_rows; }
  int32_t TriangleRows() const { return m_triangleRows; }
  const TerrainGridSettings& Settings() const { return m_settings; }

 private:
  TerrainTriangle& At(int32_t index);
  void RefreshSettings(bool water);

  int32_t m_subdivisions = 0;
  float m_hexagonWidth = 0;
  int32_t m_triangleColumns = 0;
  int32_t m_triangleArea = 0;
  int32_t m_columns = 0;
  int32_t m_rows = 0;
  int32_t m_triangleRows = 0;
  float m_triangleScale = 0;
  float m_verticalDisplacementScale = 0;
  TerrainTriangleHelper m_helperDown;
  TerrainTriangleHelper m_helperUp;
  TerrainGridSettings m_settings;
  bool m_useRealmSettings = false;
};

}  // namespace ZarizadirEzoder
