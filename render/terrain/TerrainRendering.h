#pragma once
// The ground mesh of one render section, built from the terrain master grid:
// the vertices of every corner triangle in the section's window, then the
// flat hexagon of every cell, the seams between neighbouring corner triangles
// along the cell edges and the corner triangles themselves, leaving out what
// lies under water unless the quality asks for it. The texturing side: the
// ground texture a cell shows, and the packing of the triangles' texture
// channels into vertex colours and tangents for the high- or low-quality
// terrain shader (the season's colour sets stand in for textures in low
// quality). One per realm renderer; main thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "render/terrain/TerrainMasterGrid.h"
#include "realm/grid/TerrainTypes.h"
#include "tuning/GridCellType.h"

namespace engine {
class Light;
class Mesh;
class SceneObject;
}  // namespace engine

namespace VorudizovEdade {
class HexGrid;
}

namespace ZarizadirEzoder {

class ClientTerrainMaterialSetup;

// The quality flags the terrain reads.
struct TerrainQuality {
  // The high-quality packing: GLES off and RealmTerrainHighQuality on.
  bool HighQuality = true;
  bool GrassTab = false;
  bool DrawUnderWater = true;

  // The active quality record's flags (its defaults without one).
  static TerrainQuality FromPlatform();
};

class TerrainRendering {
 public:
  static constexpr int32_t TextureTypeCount = 16;
  static constexpr int32_t SlotTextureTypeCount = 14;
  static constexpr int32_t ColorMixCount = 11;
  using ColorSet = std::array<engine::Color, SlotTextureTypeCount>;

  // The realm's grid (its cells and water), its terrain model, the section
  // size in cells, and the light whose direction the terrain shader reads
  // (none: straight down). The texture slots and colours come from the
  // realm's loaded terrain material settings, or from `material` when given.
  TerrainRendering(const VorudizovEdade::HexGrid& grid, TerrainMasterGrid& masterGrid, int32_t sectionSize,
                   engine::Light* light = nullptr, const ClientTerrainMaterialSetup* material = nullptr);

  // Rebuilds the mesh of the section whose first cell is (startCellX,
  // startCellY). The object's MeshHolder gets a new mesh when it has none.
  void UpdateTerrainSection(engine::SceneObject& terrainObject, int32_t startCellX, int32_t startCellY);
  void UpdateTerrainSection(engine::Mesh& mesh, int32_t startCellX, int32_t startCellY);

  // The vertex's index in the section's vertex list (as last gathered).
  int32_t GetIndexOfMasterGridVertex(int32_t triangleIndex, HexagonalDirection corner, int32_t triangleRow,
                                     int32_t triangleColumn) const;

  void FrameStep() {}
  // After the season's settings were replaced: the light direction and the
  // colour sets (baked into the vertices at each section's next rebuild).
  void ChangeSeason(const ClientTerrainMaterialSetup* material = nullptr);
  void SetLight(engine::Light* light);
  // "_LightDirection": the negated forward direction of the light, w = 0.
  void SetGlobalShaderVariables();
  void SetColorLow(const ClientTerrainMaterialSetup* material = nullptr);

  // Rewrites the colours and tangents in place, one entry per vertex of
  // atlasCoordinates3. In: colour = channel weights, tangent = (1, 1, 1,
  // secondary weight).
  void SetColorsAndTangents(std::vector<engine::Color>& colours, std::vector<engine::Vector4>& tangents,
                            const std::vector<engine::Vector2>& atlasCoordinates1,
                            const std::vector<engine::Vector2>& atlasCoordinates2,
                            const std::vector<engine::Vector2>& atlasCoordinates3);

  static TerrainType GetCellTerrainType(::GridCellType cellType);
  static TextureType GetCellTextureType(::GridCellType cellType, int32_t cellLevel, bool wetLand);

  // The quality the next rebuild uses; the platform's while unset.
  std::optional<TerrainQuality> QualityOverride;

  const std::array<int32_t, SlotTextureTypeCount>& TerrainIndices() const { return m_terrainIndices; }
  const ColorSet& ColorsA() const { return m_terrainColorsA; }
  const ColorSet& ColorsB() const { return m_terrainColorsB; }
  const std::array<ColorSet, ColorMixCount>& ColorsMix() const { return m_terrainColorsMix; }
  int32_t SectionSizeX() const { return m_sectionSizeX; }
  int32_t SectionSizeY() const { return m_sectionSizeY; }

 private:
  TerrainQuality Quality() const;

  ColorSet m_terrainColors{};
  ColorSet m_terrainColorsA{};
  ColorSet m_terrainColorsB{};
  std::array<int32_t, SlotTextureTypeCount> m_terrainIndices{};
  std::array<engine::Color, 4> m_textureSetLQ{};
  std::array<ColorSet, ColorMixCount> m_terrainColorsMix{};
  const VorudizovEdade::HexGrid& m_grid;
  engine::Handle<engine::Light> m_light;
  int32_t m_sectionSize = 0;
  int32_t m_sectionSizeX = 0;
  int32_t m_sectionSizeY = 0;
  TerrainMasterGrid& m_masterGrid;
};

}  // namespace ZarizadirEzoder
