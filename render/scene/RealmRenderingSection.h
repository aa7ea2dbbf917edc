#pragma once
// One square block of cells drawn together. Reading a cell from the server
// only sets this section's dirty flags (and its neighbours' sections', so
// seams stay closed); the realm renderer rebuilds what is flagged, section
// by section. A changed cell is also re-displaced, re-textured and entered
// into or taken out of the water pools, the wetland and the wheat fields
// here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "realm/grid/ClientGridHooks.h"
#include "tuning/GridCellType.h"

namespace engine {
class Material;
}

namespace ZarizadirEzoder {

class ClientGridCell;
class ClientRegion;
class RealmRendering;
struct BatchModelInfo;
class GeometryBatcher;

class RealmRenderingSection final : public IClientRenderSection {
 public:
  enum class UpdateType : int32_t { Terrain = 0, Water = 1, Other = 2 };

  // The cells in reverse row-major order (the last row's last cell first).
  RealmRenderingSection(int32_t x, int32_t y, int32_t sectionSize, RealmRendering& realmRenderer,
                        std::vector<ClientGridCell*> cells, ClientRegion* parentRegion);
  ~RealmRenderingSection() override;

  // Rebuilds what is flagged for that kind.
  void Update(UpdateType type);

  void OnCellChanged(ClientGridCell& cell, ::GridCellType oldType, int32_t oldProductionRank, int32_t oldLevel,
                     int32_t oldWaterCount, int32_t oldGrassLevel, bool oldWetLand, bool wasRuined,
                     bool structureChanged) override;
  // Each setter flags this section and, with a cell, the sections of the
  // cell's neighbours (hard-locked ones left out).
  void SetTerrainDirty(ClientGridCell& cell, bool terrainChangeLevel) override;
  void SetTerrainDirty(ClientGridCell* cell, bool terrainChangeLevel);
  void SetWaterDirty(ClientGridCell* cell);
  void SetWetDirty(ClientGridCell* cell);
  void SetWheatDirty(ClientGridCell* cell);
  void SetBatchesDirty(ClientGridCell* cell) override;

  // One cell's scenery, from a generator seeded with the cell's seed.
  void UpdateCellBatches(ClientGridCell& cell);
  float GetSecondaryMaterialAmount(const ClientGridCell& cell) const;

  // Copies of every sub-model of the info into this section's batchers (one
  // per batch name, made on first use; the layer is OR-ed into an existing
  // one). Turned by the quaternion, or by (terrainAng.y in degrees + the
  // sub-model's Euler.x, -antiClockwiseRotation, terrainAng.x in degrees).
  void AddModelsToBatch(const BatchModelInfo& info, engine::Vector3 position, engine::Quaternion orientation,
                        engine::Vector3 scale, engine::Color colourVariation, bool flipX, int32_t layer);
  void AddModelsToBatch(const BatchModelInfo& info, engine::Vector3 position, float antiClockwiseRotation,
                        engine::Vector3 scale, engine::Color colourVariation, bool flipX, int32_t layer,
                        engine::Vector2 terrainAng = engine::Vector2());
  // Copies drawn only into the water reflections.
  void AddModelsToReflectionBatch(const BatchModelInfo& info, engine::Vector3 position, float antiClockwiseRotation,
                                  engine::Vector3 scale, engine::Color colourVariation, bool flipX, int32_t layer);
  using Batchers = tsl::ordered_map<std::string, std::unique_ptr<GeometryBatcher>>;
  const Batchers& BatchersByName() const { return m_batchers; }
  const Batchers& ReflectionBatchersByName() const { return m_reflectionBatchers; }

  // Season change and teardown.
  void Clear();
  void ChangeBatchers();
  void Destroy();

  ClientRegion* ParentRegion() const { return m_parentRegion; }
  // The node the section's cells hang their displays under.
  engine::Transform* GroupNode() const override { return m_groupNode ? &m_groupNode->transform() : nullptr; }
  bool IsSeaCell(const ClientGridCell& cell) const override;
  std::vector<engine::Vector3> VegetationPointPositions(const ClientGridCell& cell) const override;
  // Through the realm renderer's perimeter walls.
  engine::SceneObject* WallModel(uint32_t wallKey) const override;
  void WallResetCreature(uint32_t wallKey, bool create) override;
  engine::SceneObject* TerrainObject() const { return m_terrainObzet.get(); }
  bool DirtyBatches() const { return m_dirtyBatches; }
  void SetDirtyBatches(bool dirty) { m_dirtyBatches = dirty; }
  bool DirtyTerrain() const { return m_dirtyTerrain; }
  bool DirtyWater() const { return m_dirtyWater; }
  bool DirtyWetlands() const { return m_dirtyWetlands; }
  bool DirtyWheat() const { return m_dirtyWheat; }
  int32_t X() const { return m_x; }
  int32_t Y() const { return m_y; }
  int32_t QueueAlpha() const { return m_queueAlpha; }
  const std::vector<ClientGridCell*>& Cells() const { return m_cells; }
  // The section that draws the cell; none before a renderer has placed it
  // and for a section of another kind.
  static RealmRenderingSection* SectionOf(const ClientGridCell& cell);

 private:
  void CreateTerrain();
  // The season's terrain material on the terrain object (none before it is loaded).
  void SetSeasonTerrainMaterial();

  ClientRegion* m_parentRegion;
  void FinishBatchers();
  GeometryBatcher& BatcherFor(Batchers& batchers, const std::string& name,
                              const std::shared_ptr<engine::Material>& material, int32_t layer, int32_t queueAlpha,
                              bool orLayer);

  engine::Handle<engine::SceneObject> m_groupNode;
  Batchers m_batchers;
  Batchers m_reflectionBatchers;
  bool m_dirtyBatches = true;
  int32_t m_x;
  int32_t m_y;
  int32_t m_sectionSize;
  std::vector<ClientGridCell*> m_cells;
  RealmRendering& m_realmRenderer;
  int32_t m_queueAlpha = 0;
  bool m_dirtyTerrain = true;
  bool m_dirtyWater = true;
  bool m_dirtyWetlands = true;
  bool m_dirtyWheat = false;
  engine::Handle<engine::SceneObject> m_terrainObzet;
};

}  // namespace ZarizadirEzoder
