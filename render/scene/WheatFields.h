#pragma once
// Crop cells drawn as a wheat "fur": one merged mesh of hexagons per render
// section and terrain level, drawn ten times with a shell material at
// growing offsets, so the stalks show as layered slices. The vertex colours
// carry each field's growth and decay, and the mesh runs out over the
// field's border as a faded rim.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "realm/client/settings/ClientScenerySetups.h"
#include "render/scene/RealmSectionRenderers.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace ZarizadirEzoder {

class ITerrainMasterGrid;

class WheatMesh {
 public:
  static constexpr int32_t GrassSlides = 10;

  WheatMesh(int32_t x, int32_t y, const ITerrainMasterGrid* masterGrid, int32_t level, float levelHeight);
  ~WheatMesh();

  void AddCell(ClientGridCell& cell) { m_cells.insert(&cell); }
  void Update(engine::Transform* parent) { CreateMesh(parent); }
  void Destroy() { DestroyObject(); }
  // A crop cell at this mesh's level.
  bool HasLink(const ClientGridCell* cell) const;
  void CreateMesh(engine::Transform* parent);
  void DestroyGrass();
  void DestroyObject();

  const std::shared_ptr<engine::Mesh>& Mesh() const { return m_mesh; }
  engine::SceneObject* Shell(int32_t k) const { return m_goGrass[static_cast<size_t>(k)].get(); }

  // The quality settings and wet rim alpha the mesh is made with (the
  // realm's season settings unless set).
  const ClientVegetationSetupQuality* Settings = nullptr;
  float RimAlpha = -1.0f;

 private:
  void CreateMeshAddVertexHex(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs,
                              std::vector<engine::Color>& colours, const ClientGridCell& cell, float alpha) const;

  std::array<engine::Handle<engine::SceneObject>, GrassSlides> m_goGrass;
  std::array<std::shared_ptr<engine::Material>, GrassSlides> m_materials;
  const ITerrainMasterGrid* m_terrainMasterGrid;
  tsl::ordered_set<ClientGridCell*> m_cells;
  int32_t m_x;
  int32_t m_y;
  int32_t m_level;
  float m_height;
  std::shared_ptr<engine::Mesh> m_mesh;
};

class WheatSection {
 public:
  WheatSection(int32_t x, int32_t y, const ITerrainMasterGrid* masterGrid, engine::Transform* parent)
      : m_terrainMasterGrid(masterGrid), m_x(x), m_y(y), m_parent(parent) {}

  void AddCell(ClientGridCell& cell) { m_wheatCells.insert(&cell); }
  void RemoveCell(ClientGridCell& cell) { m_wheatCells.erase(&cell); }
  // Rebuilds when forced or when the section's summed decay moved by more
  // than 0.01 since the last rebuild.
  void Update(bool forceUpdate);
  void Destroy() { DestroyMesh(); }
  void DestroyMesh();

  const std::map<int32_t, std::unique_ptr<WheatMesh>>& Meshes() const { return m_mapHeighWheatMeshes; }
  const ClientVegetationSetupQuality* Settings = nullptr;
  float RimAlpha = -1.0f;

 private:
  float m_lastDecay = 0;
  std::map<int32_t, std::unique_ptr<WheatMesh>> m_mapHeighWheatMeshes;
  tsl::ordered_set<ClientGridCell*> m_wheatCells;
  const ITerrainMasterGrid* m_terrainMasterGrid;
  int32_t m_x;
  int32_t m_y;
  engine::Transform* m_parent;
};

class RealmWheatRendering final : public WheatRendering {
 public:
  RealmWheatRendering(ClientHexGrid& hexGrid, const ITerrainMasterGrid* masterGrid, int32_t sectionSize,
                      RealmRendering& realmRendering);

  void AddCell(ClientGridCell& cell) override;
  void RemoveCell(ClientGridCell& cell) override;
  void UpdateSection(int32_t x, int32_t y, bool forceUpdate) override;
  void Destroy() override;

  WheatSection* Section(int32_t x, int32_t y) const;

 private:
  int32_t m_sectionSize;
  int32_t m_columns = 0;
  int32_t m_rows = 0;
  // [x + y * columns].
  std::vector<std::unique_ptr<WheatSection>> m_wheatSections;
};

}  // namespace ZarizadirEzoder
