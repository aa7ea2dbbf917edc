#pragma once
// Wetland: dry barren or riverbed cells soaked by nearby water, drawn as a
// thin wet surface half a unit above the ground and, at high water quality,
// eight stacked grass layers over it that share its mesh. One WetlandSection
// per render section keeps the section's wetland cells and makes one
// WetlandMesh per terrain level among them on rebuild.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <tsl/ordered_set.h>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "render/scene/RealmSectionRenderers.h"

namespace ZarizadirEzoder {

class TerrainMasterGrid;

class WetlandMesh {
 public:
  static constexpr size_t GrassSlots = 10;
  static constexpr int32_t GrassLayers = 8;

  WetlandMesh(int32_t x, int32_t y, const TerrainMasterGrid& masterGrid, int32_t level, float levelHeight,
              RealmRendering* realmRendering);
  ~WetlandMesh();
  WetlandMesh(const WetlandMesh&) = delete;
  WetlandMesh& operator=(const WetlandMesh&) = delete;

  void AddCell(ClientGridCell& cell) { m_wetCells.insert(&cell); }
  void Update(engine::Transform* parent);
  void Destroy();

  engine::SceneObject* Object() const { return m_object.get(); }
  const std::shared_ptr<engine::Mesh>& Mesh() const { return m_mesh; }
  const std::array<engine::Handle<engine::SceneObject>, GrassSlots>& Grass() const { return m_goGrass; }
  int32_t Level() const { return m_level; }

 private:
  struct Lists;
  // A dry, wetted barren or riverbed cell of the mesh's level.
  bool HasLink(const ClientGridCell& cell) const;
  int32_t AddRing(Lists& lists, ClientGridCell& cell, bool wet);
  void CreateMesh(engine::Transform* parent);
  void DestroyGrass();

  std::array<engine::Handle<engine::SceneObject>, GrassSlots> m_goGrass;
  const TerrainMasterGrid& m_terrainMasterGrid;
  RealmRendering* m_realmRendering;
  tsl::ordered_set<ClientGridCell*> m_wetCells;
  int32_t m_x, m_y;
  float m_height;
  int32_t m_level;
  engine::Handle<engine::SceneObject> m_object;
  std::shared_ptr<engine::Mesh> m_mesh;
  std::shared_ptr<engine::Material> m_material;
};

class WetlandSection {
 public:
  WetlandSection(RealmRendering* realmRendering, int32_t x, int32_t y, const TerrainMasterGrid& masterGrid,
                 engine::Transform* parent);

  void AddCell(ClientGridCell& cell) { m_wetlandCells.insert(&cell); }
  void RemoveCell(ClientGridCell& cell) { m_wetlandCells.erase(&cell); }
  void Update();
  void Destroy() { m_mapHeighWetMeshes.clear(); }
  const std::map<int32_t, std::unique_ptr<WetlandMesh>>& Meshes() const { return m_mapHeighWetMeshes; }

 private:
  RealmRendering* m_realmRendering;
  int32_t m_x, m_y;
  const TerrainMasterGrid& m_terrainMasterGrid;
  engine::Transform* m_parent;
  std::map<int32_t, std::unique_ptr<WetlandMesh>> m_mapHeighWetMeshes;
  tsl::ordered_set<ClientGridCell*> m_wetlandCells;
};

class RealmWetlandRendering final : public WetlandRendering {
 public:
  RealmWetlandRendering(const ClientHexGrid& grid, const TerrainMasterGrid& masterGrid, int32_t sectionSize,
                        RealmRendering* realmRendering);

  void AddCell(ClientGridCell& cell) override;
  void RemoveCell(ClientGridCell& cell) override;
  void UpdateSection(int32_t x, int32_t y) override;
  void Destroy() override;
  WetlandSection* Section(int32_t x, int32_t y) const;

 private:
  int32_t m_sectionSize;
  int32_t m_columns = 0;
  int32_t m_rows = 0;
  std::vector<std::unique_ptr<WetlandSection>> m_wetlandSections;
};

}  // namespace ZarizadirEzoder
