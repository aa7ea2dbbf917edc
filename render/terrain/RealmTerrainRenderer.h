#pragma once
// The realm renderer's terrain member over the terrain's own renderer and
// the client grid's terrain model: the section meshes, the ground texture
// kind of a cell, and the displacement and texturing of a changed cell's
// triangles.
#include <memory>

#include "render/scene/RealmSectionRenderers.h"
#include "render/terrain/TerrainRendering.h"

namespace ZarizadirEzoder {

class RealmTerrainRenderer final : public TerrainSectionRenderer {
 public:
  RealmTerrainRenderer(const ClientHexGrid& grid, TerrainMasterGrid& masterGrid, int32_t sectionSize,
                       engine::Light* light);

  void UpdateTerrainSection(engine::SceneObject& terrainObject, int32_t firstX, int32_t firstY) override;
  void FrameStep() override { m_terrain->FrameStep(); }
  void ChangeSeason() override;
  int32_t GetCellTextureType(::GridCellType type, int32_t level, bool wetland) const override;
  // By the texture kind: mud kinds with a seeded mud weight, plain kinds
  // without a secondary texture, grass over its barren sub-kind weighted by
  // the cell's secondary amount, the highest level over its barren kind.
  void SetTextureSurfaces(RealmRenderingSection& section, ClientGridCell& cell, int32_t textureType) override;
  void Displace(ClientGridCell& cell) override;

  TerrainRendering& Terrain() const { return *m_terrain; }

 private:
  TerrainMasterGrid& m_masterGrid;
  std::unique_ptr<TerrainRendering> m_terrain;
};

// The members of the realm renderer: the terrain over the grid's terrain
// model when the grid has one, the members that draw nothing for the rest.
class RealmSceneRenderers : public RealmRenderersFactory {
 public:
  std::unique_ptr<TerrainSectionRenderer> CreateTerrain(RealmRendering& rendering, int32_t sectionSize) override;
  // The pools, water meshes, waterfalls and shore waves over the terrain model.
  std::unique_ptr<WaterRendering> CreateWater(RealmRendering& rendering, engine::SceneObject* effectsGroup) override;
  std::unique_ptr<WetlandRendering> CreateWetland(RealmRendering& rendering) override;
  std::unique_ptr<SurfaceReflectionLevels> CreateReflections(RealmRendering& rendering, int32_t levels,
                                                             int32_t textureSize, uint32_t layerMask) override;
  // The scenery: trees and ground features, bank reeds and boulders, water
  // lilies, wheat fields and town fillers.
  std::unique_ptr<VegetationRendering> CreateVegetation(RealmRendering& rendering) override;
  std::unique_ptr<TerrainBankCountourRenderer> CreateBankContour(RealmRendering& rendering) override;
  std::unique_ptr<WaterLiliesRenderer> CreateWaterLilies(RealmRendering& rendering) override;
  std::unique_ptr<WheatRendering> CreateWheat(RealmRendering& rendering) override;
  std::unique_ptr<TownRendering> CreateTown(RealmRendering& rendering) override;
  // Town walls, barricades and retaining walls with their corner joints.
  std::unique_ptr<ClientPerimeterRenderer> CreatePerimeter(RealmRendering& rendering) override;
  // The cloud bank around the open regions and the season's cloud shadows.
  std::unique_ptr<CloudRendering> CreateClouds(RealmRendering& rendering, engine::SceneObject* effectsGroup) override;
  std::unique_ptr<CloudShadow> CreateCloudShadow(RealmRendering& rendering, engine::SceneObject* effectsGroup) override;
};

}  // namespace ZarizadirEzoder
