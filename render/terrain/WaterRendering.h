#pragma once
// The realm's water: the pools (WaterPools.h), one WaterSection per render
// section that on rebuild makes one WaterMesh per pool with cells in it, the
// waterfalls those meshes place along drops to lower water, and the shore
// wave strips of every pool. RealmWaterRendering is the realm renderer's
// water member; the render sections report changed cells to it.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "render/scene/RealmSectionRenderers.h"
#include "render/terrain/WaterPools.h"

namespace ZarizadirEzoder {

class SeaWavesRenderer;
class TerrainMasterGrid;
class WaterSection;

// The drawn surface of one pool in one section.
class WaterMesh {
 public:
  static constexpr int32_t RenderQueueFrozenWater = 2435;

  WaterMesh(WaterSection& section, int32_t x, int32_t y, int32_t creationNumber, const TerrainMasterGrid& masterGrid,
            bool isSea, const WaterLevelManager& pools, RealmRendering* realmRendering);
  ~WaterMesh();
  WaterMesh(const WaterMesh&) = delete;
  WaterMesh& operator=(const WaterMesh&) = delete;

  void AddWaterCell(ClientGridCell& cell) { m_waterCells.insert(&cell); }
  // Builds the mesh under the parent node and places the waterfalls.
  void Update(engine::Transform* parent);
  void Destroy();

  engine::SceneObject* Object() const { return m_object.get(); }
  const std::shared_ptr<engine::Mesh>& Mesh() const { return m_mesh; }
  const std::shared_ptr<engine::Material>& Material() const { return m_material; }
  const std::vector<engine::Handle<engine::SceneObject>>& Waterfalls() const { return m_waterfalls; }

  bool IsSea = false;
  // Height of the surface vertices.
  float WaterHeight = 1000;
  // The pool's aligned level.
  int32_t m_waterLevel = 1000;

 private:
  struct Lists;
  // Water of this mesh: a sea cell, or water at the mesh's level.
  bool HasWater(const ClientGridCell& cell) const;
  // Lower water than the mesh's.
  bool HasWaterfall(const ClientGridCell& cell) const;
  void CreateObject();
  void CreateMesh(engine::Transform* parent);
  int32_t AddRing(Lists& lists, ClientGridCell& cell, engine::Color colour, float reflection, float shallow,
                  float scale, float height);
  int32_t AddDeepRing(Lists& lists, ClientGridCell& cell);
  void SeaWaterEdge(Lists& lists, ClientGridCell& cell, int32_t ring, engine::Vector3 offset);
  void RealmEdgeTint(Lists& lists) const;

  void CreateWaterfall(ClientGridCell& c, int32_t i, int32_t j, ClientGridCell* n);
  void CreateWaterfallStraight(float height, ClientGridCell& c, int32_t i, ClientGridCell& lower);
  void CreateWaterfallOuter(float height, ClientGridCell& c, int32_t corner);
  void CreateWaterfallInner(float height, ClientGridCell& c, ClientGridCell* a, ClientGridCell* b);
  void FinishWaterfall(engine::SceneObject& model, ClientGridCell& c);
  static void WaterfallShadowsOff(engine::SceneObject& model);

  WaterSection& m_waterSection;
  const TerrainMasterGrid& m_terrainMasterGrid;
  const WaterLevelManager& m_waterLevelManager;
  RealmRendering* m_realmRendering;
  int32_t m_x, m_y, m_indexPool;
  std::array<engine::Vector3, 6> m_waterfallsDir;
  std::array<engine::Vector3, 6> m_waterfallsCornerDir;
  tsl::ordered_set<ClientGridCell*> m_waterCells;
  std::vector<engine::Handle<engine::SceneObject>> m_waterfalls;
  engine::Handle<engine::SceneObject> m_object;
  std::shared_ptr<engine::Mesh> m_mesh;
  std::shared_ptr<engine::Material> m_material;
};

// The water cells of one render section and their meshes, keyed by pool index.
class WaterSection {
 public:
  static constexpr float WaterOffset = 1.0f;

  WaterSection(RealmRendering* realmRendering, int32_t x, int32_t y, const TerrainMasterGrid& masterGrid,
               engine::Transform* parent);
  ~WaterSection();

  void AddWaterToPools(ClientGridCell& cell) { m_waterCells.insert(&cell); }
  void RemoveWaterFromPools(ClientGridCell& cell) { m_waterCells.erase(&cell); }
  const tsl::ordered_set<ClientGridCell*>& GetCells() const { return m_waterCells; }
  void Update(const WaterLevelManager& pools);
  void Destroy();
  const std::map<int32_t, std::unique_ptr<WaterMesh>>& Meshes() const { return m_mapHeighWaterMeshes; }

 private:
  RealmRendering* m_realmRendering;
  int32_t m_x, m_y;
  const TerrainMasterGrid& m_terrainMasterGrid;
  engine::Transform* m_parent;
  std::map<int32_t, std::unique_ptr<WaterMesh>> m_mapHeighWaterMeshes;
  tsl::ordered_set<ClientGridCell*> m_waterCells;
};

class RealmWaterRendering final : public WaterRendering {
 public:
  // realmRendering may be null (no reflections, no render section nodes).
  RealmWaterRendering(const ClientHexGrid& grid, const TerrainMasterGrid& masterGrid, int32_t sectionSize,
                      RealmRendering* realmRendering, engine::SceneObject* parentGroup);
  ~RealmWaterRendering() override;

  void AddWaterToPools(ClientGridCell& cell) override;
  void RemoveWaterFromPools(ClientGridCell& cell) override;
  void ChangeWaterCell(ClientGridCell& cell) override;
  void UpdateAlign() override;
  void UpdateSection(int32_t x, int32_t y) override;
  void UpdateWaves() override;
  void Destroy() override;
  // False for a cell in no pool.
  bool IsSeaWater(const ClientGridCell& cell) const override;

  const WaterLevelManager& Pools() const { return m_waterLevelManager; }
  WaterLevelManager& MutablePools() { return m_waterLevelManager; }
  WaterSection* Section(int32_t x, int32_t y) const;
  const std::vector<std::unique_ptr<SeaWavesRenderer>>& Waves() const { return m_waves; }

 private:
  WaterSection* SectionOf(const ClientGridCell& cell) const;

  RealmRendering* m_realmRendering;
  const TerrainMasterGrid& m_terrainMasterGrid;
  engine::SceneObject* m_parentGroup;
  WaterLevelManager m_waterLevelManager;
  int32_t m_sectionSize;
  int32_t m_columns = 0;
  int32_t m_rows = 0;
  // [x + y * columns].
  std::vector<std::unique_ptr<WaterSection>> m_waterSections;
  std::vector<std::unique_ptr<SeaWavesRenderer>> m_waves;
};

// The season and quality facts the water drawing reads.
namespace WaterDrawing {
bool IsWinter(const ClientHexGrid* grid);
float CellLevelHeight(const ClientGridCell& cell);
// The main camera's up vector, world up without one.
engine::Vector3 CameraUp();
}  // namespace WaterDrawing

}  // namespace ZarizadirEzoder
