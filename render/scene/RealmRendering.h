#pragma once
// The root of everything that draws the realm's ground and scenery: it cuts
// the client grid into square render sections, owns one renderer of each
// kind (terrain, water, wetland, wheat, town fillers, vegetation, perimeter
// walls, bank contour, water lilies, clouds, cloud shadow and, with water
// reflections on, the per-level reflections), and answers realm-wide
// questions: the render layers, the height of the ground under a point and
// its tilt. The realm scene drives it: Update after every realm-state
// message, FrameStep and UpdateDirtyBatches every frame, OnCellLocksUpdated
// when the open regions changed.
#include <cstdint>
#include <memory>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/object.h"
#include "render/scene/RealmRenderingSection.h"
#include "render/scene/RealmSectionRenderers.h"
#include "render/scene/SceneryBatching.h"

namespace engine {
class Light;
}

namespace VorudizovEdade {
class ClientRegionGrid;
class GridCell;
}  // namespace VorudizovEdade

namespace ZarizadirEzoder {

class ClientHexGrid;
class ClientRealmSetup;
class ITerrainMasterGrid;

class RealmRendering {
 public:
  using CellSet = tsl::ordered_set<VorudizovEdade::GridCell*>;

  // Render layer numbers, looked up by name in the project's layers.
  static int32_t DefaultLayer();
  static int32_t ReflectionLayer();
  static int32_t TerrainLayer();
  static int32_t ParticlesLayer();
  static int32_t WaterLayer();
  static int32_t NoViewLayer();

  // Ground-height values of the terrain settings (PhyInit).
  struct PhyCell {
    static inline float InnerRadius = 0;
    static inline float OuterRadius = 0;
    static inline float InnerRadius2 = 0;
    static inline float OuterRadius2 = 0;
    static inline float LenI = 0;
  };
  // The season light (LightSetup).
  struct LightInfo {
    static inline engine::Vector3 LightDir;
    static inline engine::Color LightColour;
    static inline engine::Color AmbientColour;
    static inline engine::Color AmbientBaseColour;
  };

  // What the renderer has rebuilt since it was made: one count per section
  // rebuild of each kind.
  struct Statistics {
    int64_t TerrainSectionUpdates = 0;
    int64_t WaterSectionUpdates = 0;
    int64_t WetlandSectionUpdates = 0;
    int64_t BatchSectionUpdates = 0;
    int64_t Updates = 0;
  };

  // The grid's region grid must be a client region grid. The realm settings,
  // when given, get back the section size actually used. The members come
  // from the factory (the empty ones without it).
  RealmRendering(engine::Light* light, ClientHexGrid& hexGrid, engine::SceneObject* effectsGroup,
                 ClientRealmSetup* realmSettings = nullptr, std::unique_ptr<RealmRenderersFactory> renderers = nullptr);
  // Destroy first while the grid lives: it unhooks the cells from the sections.
  ~RealmRendering();
  RealmRendering(const RealmRendering&) = delete;
  RealmRendering& operator=(const RealmRendering&) = delete;

  // After a realm-state message (with the cells it changed) or a season
  // change (none).
  void Update(const CellSet* changedCells);
  void FrameStep();
  void UpdateDirtyBatches();
  void ClearSeason();
  void ChangeSeason(engine::Light* light);
  void OnCellLocksUpdated();
  void Destroy();

  // Cells read before the renderer existed (the first state message reads
  // its grid section before the season that makes the renderer) get the
  // first display a cell line gives: displaced, textured, entered into the
  // pools, the wetland and the wheat fields.
  void DisplayCellsAlreadyRead();

  // No range check.
  RealmRenderingSection& GetSection(int32_t x, int32_t y) const;
  RealmRenderingSection* TryGetSection(int32_t x, int32_t y) const;

  // Puts the point on the ground, smoothing the step between cells of
  // different level; false (point unchanged) off the grid.
  static bool HeightCorrect(engine::Vector3& position);
  // The slope under the point as angles in radians about x and z.
  static engine::Vector2 AjustOrientationAtTerrain(engine::Vector3& position);

  static ClientHexGrid* HexGrid() { return ms_hexGrid; }
  ITerrainMasterGrid* MasterGrid() const;
  engine::Light* Light() const { return m_light; }
  int32_t SectionSize() const { return m_sectionSize; }
  int32_t Columns() const { return m_columns; }
  int32_t Rows() const { return m_rows; }
  VorudizovEdade::ClientRegionGrid& Regions() const { return m_regions; }
  const Statistics& Stats() const { return m_statistics; }
  Statistics& MutableStats() { return m_statistics; }

  TerrainSectionRenderer& TerrainRenderer() const { return *m_terrainRenderer; }
  WaterRendering& WaterRenderer() const { return *m_waterRenderer; }
  WetlandRendering& WetlandRenderer() const { return *m_wetlandRenderer; }
  WheatRendering& WheatRenderer() const { return *m_wheatRenderer; }
  ClientPerimeterRenderer& PerimeterRenderer() const { return *m_perimeterRenderer; }
  CloudRendering& CloudRenderer() const { return *m_cloudRenderer; }
  // Absent between ClearSeason and ChangeSeason.
  TownRendering* TownRenderer() const { return m_townRenderer.get(); }
  VegetationRendering* VegetationRenderer() const { return m_vegetationRenderer.get(); }
  TerrainBankCountourRenderer* TerrainBankContourRenderer() const { return m_bankContourRenderer.get(); }
  WaterLiliesRenderer* WaterLilies() const { return m_waterLiliesRenderer.get(); }
  // Present only with water reflections on.
  SurfaceReflectionLevels* Reflections() const { return m_surfaceReflectionLevels.get(); }

  // ---- batch materials and batched model descriptions
  // The realm-wide batch material of a source material, made on first
  // request with one copy per section.
  std::shared_ptr<MaterialBatch> GetBatchMaterial(const engine::Material& source);
  void ClearBatchMaterials();
  // Before (false) and after (true) a reflection camera renders.
  void MaterialAlphaSwap2Pass(bool enable);
  // One description per template, from the object that draws it.
  std::vector<BatchModelInfo> CreateModelInfos(const std::vector<engine::AssetRef<engine::Prefab>>& templates);
  // Copies the vertex data of a whole model hierarchy (not for batching).
  void CreateModelInfo(BatchModelInfo& info, engine::SceneObject& master, bool topLevel);
  const tsl::ordered_map<std::string, std::shared_ptr<MaterialBatch>>& BatchMaterials() const {
    return m_batchMaterials;
  }

  // The quality switches the renderer and its sections read.
  static bool WaterReflectionOn();
  static bool WheatHighQualityOn();
  static bool GrassLowQA();

 private:
  static void PhyInit(const ClientHexGrid& grid);
  static void LightSetup(engine::Light* light);
  static void SetGlobalShaderVariables();
  template <class F>
  void ForEachSectionByRegion(F&& f);

  static inline ClientHexGrid* ms_hexGrid = nullptr;

  engine::Light* m_light = nullptr;
  ClientHexGrid& m_hexGrid;
  VorudizovEdade::ClientRegionGrid& m_regions;
  std::unique_ptr<RealmRenderersFactory> m_factory;
  std::unique_ptr<TownRendering> m_townRenderer;
  std::unique_ptr<ClientPerimeterRenderer> m_perimeterRenderer;
  std::unique_ptr<VegetationRendering> m_vegetationRenderer;
  std::unique_ptr<TerrainSectionRenderer> m_terrainRenderer;
  std::unique_ptr<WaterRendering> m_waterRenderer;
  std::unique_ptr<WetlandRendering> m_wetlandRenderer;
  std::unique_ptr<WheatRendering> m_wheatRenderer;
  std::unique_ptr<CloudRendering> m_cloudRenderer;
  std::unique_ptr<TerrainBankCountourRenderer> m_bankContourRenderer;
  std::unique_ptr<WaterLiliesRenderer> m_waterLiliesRenderer;
  std::unique_ptr<SurfaceReflectionLevels> m_surfaceReflectionLevels;
  std::unique_ptr<CloudShadow> m_cloudShadow;
  int32_t m_sectionSize = 1;
  int32_t m_columns = 0;
  int32_t m_rows = 0;
  // [x + y * columns].
  std::vector<std::unique_ptr<RealmRenderingSection>> m_sections;
  engine::SceneObject* m_effectsGroup = nullptr;
  tsl::ordered_map<std::string, std::shared_ptr<MaterialBatch>> m_batchMaterials;
  Statistics m_statistics;
  bool m_destroyed = false;
};

}  // namespace ZarizadirEzoder
