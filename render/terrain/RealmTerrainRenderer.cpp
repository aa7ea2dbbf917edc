/*
 * Connects the generic realm rendering to the terrain, water, scenery and sky implementations. The
 * terrain renderer turns each cell into height and texture entries in the master grid, while
 * section meshes are updated by the terrain rendering it owns. The factory half picks an
 * implementation for every part, and where a needed grid is absent it falls back to the base
 * version, so a realm without terrain can still be assembled.
 */
#include "render/terrain/RealmTerrainRenderer.h"

#include <random>

#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "shell/Client.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "render/scene/BankScenery.h"
#include "render/scene/ClientPerimeterWalls.h"
#include "render/scene/CloudRendering.h"
#include "render/scene/RealmRendering.h"
#include "render/terrain/SurfaceReflection.h"
#include "render/terrain/WaterRendering.h"
#include "render/terrain/WetlandRendering.h"
#include "render/scene/TownFillers.h"
#include "render/scene/VegetationScenery.h"
#include "render/scene/WheatFields.h"

namespace ZarizadirEzoder {

namespace {

// The rendering's master grid as the terrain's own kind; none without one
// and for a master grid of another kind.
TerrainMasterGrid* TerrainMaster(const RealmRendering& rendering) {
  // The cast yields null for a null pointer as well as for a different type, so callers test once.
  return dynamic_cast<TerrainMasterGrid*>(rendering.MasterGrid());
}

}  // namespace

// The master grid is held by reference and must outlive this renderer; the terrain rendering works
// on the same grid.
RealmTerrainRenderer::RealmTerrainRenderer(const ClientHexGrid& grid, TerrainMasterGrid& masterGrid,
                                           int32_t sectionSize, engine::Light* light)
    : m_masterGrid(masterGrid), m_terrain(std::make_unique<TerrainRendering>(grid, masterGrid, sectionSize, light)) {}

void RealmTerrainRenderer::UpdateTerrainSection(engine::SceneObject& terrainObject, int32_t firstX, int32_t firstY) {
  m_terrain->UpdateTerrainSection(terrainObject, firstX, firstY);
}

void RealmTerrainRenderer::ChangeSeason() {
  m_terrain->ChangeSeason(ClientRealm::TerrainMaterialSettings().get());
}

int32_t RealmTerrainRenderer::GetCellTextureType(::GridCellType type, int32_t level, bool wetland) const {
  return static_cast<int32_t>(TerrainRendering::GetCellTextureType(type, level, wetland));
}

// The cell's level is passed as the displacement strength, at the cell's own grid coordinates.
void RealmTerrainRenderer::Displace(ClientGridCell& cell) {
  m_masterGrid.Displace(cell.X, cell.Y, DisplacementType::Power, cell.Level());
}

// Writes a primary texture, a second one and, in most branches, the weight of the second. A
// texture type not listed leaves the master grid untouched.
void RealmTerrainRenderer::SetTextureSurfaces(RealmRenderingSection& section, ClientGridCell& cell,
                                              int32_t textureType) {
  using TT = TextureType;
  const auto index = static_cast<TT>(textureType);
  const int32_t x = cell.X;
  const int32_t y = cell.Y;
  // Computed for this cell's level and wetness, so grass and the highest ground blend into the
  // bare soil that would lie there.
  const TT barren = TerrainRendering::GetCellTextureType(::GridCellType::Barren, cell.Level(), cell.IsWetLand());
  switch (index) {
    case TT::Dirt1:
    case TT::Dirt2:
    case TT::Dirt3:
    case TT::Dirt4:
    case TT::Dirt5: {
      m_masterGrid.SetTexture(x, y, index, TT::Mud);
      // Setting the texture clears the secondary weight: the weight comes after.
      const ClientTerrainMaterialSetup* material = ClientRealm::TerrainMaterialSettings().get();
      // Without loaded material settings the range comes from a default-constructed setup.
      const engine::Vector2 range = material ? material->MinMaxMudRandom : ClientTerrainMaterialSetup().MinMaxMudRandom;
      // Seeding from the cell makes the mud amount repeatable: redrawing the same cell gives the
      // same look instead of flickering.
      std::mt19937 random(static_cast<uint32_t>(cell.RandomSeed()));
      const double next = std::uniform_real_distribution<double>(0.0, 1.0)(random);
      // Maps the draw into the range: from 0.2 to 0.6, a draw of 0.5 gives 0.4.
      m_masterGrid.SetSecondaryTexture(x, y, range.x + (range.y - range.x) * static_cast<float>(next));
      break;
    }
    case TT::DirtDark:
    case TT::Sand:
    case TT::Cobbles:
      // These surfaces take no mud weight of their own, so one left by an earlier texture is
      // cleaned away first.
      m_masterGrid.CleanSecondaryTexture(x, y);
      m_masterGrid.SetTexture(x, y, index, TT::Mud);
      break;
    case TT::Grass1:
    case TT::Grass2:
    case TT::Grass3:
    case TT::Grass4:
    case TT::Grass5: {
      const float amount = section.GetSecondaryMaterialAmount(cell);
      // In low grass quality a cell that is more than half soil becomes soil entirely, with no
      // blend left to weigh. Exactly 0.5 still takes the blended path.
      if (amount > 0.5f && RealmRendering::GrassLowQA()) {
        m_masterGrid.SetTexture(x, y, barren, barren);
        break;
      }
      m_masterGrid.SetTexture(x, y, index, barren);
      const bool dirtLight = TerrainRendering::GetCellTerrainType(cell.CellType) == TerrainType::DirtLight;
      // Light dirt gets full soil weight whatever the section reports, so the grass texture is
      // merely its formal primary.
      m_masterGrid.SetSecondaryTexture(x, y, dirtLight ? 1.0f : amount);
      break;
    }
    case TT::Highest:
      m_masterGrid.SetTexture(x, y, TT::Highest, barren);
      // Weight 0 shows the highest texture unmixed although a second one is set.
      m_masterGrid.SetSecondaryTexture(x, y, 0.0f);
      break;
    default: break;
  }
}

std::unique_ptr<TerrainSectionRenderer> RealmSceneRenderers::CreateTerrain(RealmRendering& rendering,
                                                                           int32_t sectionSize) {
  ClientHexGrid* grid = RealmRendering::HexGrid();
  auto* master = TerrainMaster(rendering);
  // Both grids are dereferenced below, so either one missing leads to the base factory's terrain.
  if (!grid || !master) return RealmRenderersFactory::CreateTerrain(rendering, sectionSize);
  return std::make_unique<RealmTerrainRenderer>(*grid, *master, sectionSize, rendering.Light());
}

std::unique_ptr<WaterRendering> RealmSceneRenderers::CreateWater(RealmRendering& rendering,
                                                                 engine::SceneObject* effectsGroup) {
  ClientHexGrid* grid = RealmRendering::HexGrid();
  auto* master = TerrainMaster(rendering);
  if (!grid || !master) return RealmRenderersFactory::CreateWater(rendering, effectsGroup);
  // The rendering is handed over by pointer along with the grids, so the water depends on all of
  // them staying alive.
  return std::make_unique<RealmWaterRendering>(*grid, *master, rendering.SectionSize(), &rendering, effectsGroup);
}

std::unique_ptr<WetlandRendering> RealmSceneRenderers::CreateWetland(RealmRendering& rendering) {
  ClientHexGrid* grid = RealmRendering::HexGrid();
  auto* master = TerrainMaster(rendering);
  if (!grid || !master) return RealmRenderersFactory::CreateWetland(rendering);
  return std::make_unique<RealmWetlandRendering>(*grid, *master, rendering.SectionSize(), &rendering);
}

std::unique_ptr<SurfaceReflectionLevels> RealmSceneRenderers::CreateReflections(RealmRendering& rendering,
                                                                                int32_t levels, int32_t textureSize,
                                                                                uint32_t layerMask) {
  // No grid check here: this part is built from the rendering alone.
  return std::make_unique<RealmSurfaceReflectionLevels>(&rendering, levels, textureSize, layerMask);
}

// ---- scenery ------------------------------------------------------------------------------

std::unique_ptr<VegetationRendering> RealmSceneRenderers::CreateVegetation(RealmRendering& rendering) {
  ClientHexGrid* grid = RealmRendering::HexGrid();
  // Vegetation needs the hex grid but not the terrain's master grid, so the second check is
  // absent.
  if (!grid) return RealmRenderersFactory::CreateVegetation(rendering);
  return std::make_unique<RealmVegetationRendering>(rendering, *grid);
}

std::unique_ptr<TerrainBankCountourRenderer> RealmSceneRenderers::CreateBankContour(RealmRendering& rendering) {
  // The master grid may be null here and is passed on as a pointer, unlike the parts that take it
  // by reference.
  return std::make_unique<RealmBankContourRenderer>(rendering, TerrainMaster(rendering));
}

std::unique_ptr<WaterLiliesRenderer> RealmSceneRenderers::CreateWaterLilies(RealmRendering& rendering) {
  return std::make_unique<RealmWaterLiliesRenderer>(rendering);
}

std::unique_ptr<WheatRendering> RealmSceneRenderers::CreateWheat(RealmRendering& rendering) {
  ClientHexGrid* grid = RealmRendering::HexGrid();
  if (!grid) return RealmRenderersFactory::CreateWheat(rendering);
  // A missing master grid does not stop the wheat: the pointer is passed through to every section
  // and on to the polygon lookup.
  return std::make_unique<RealmWheatRendering>(*grid, TerrainMaster(rendering),
                                               rendering.SectionSize(), rendering);
}

std::unique_ptr<TownRendering> RealmSceneRenderers::CreateTown(RealmRendering&) {
  return std::make_unique<RealmTownRendering>();
}

std::unique_ptr<ClientPerimeterRenderer> RealmSceneRenderers::CreatePerimeter(RealmRendering&) {
  ClientHexGrid* grid = RealmRendering::HexGrid();
  // Without a grid the plain base renderer stands in, made directly instead of through the base
  // factory.
  if (!grid) return std::make_unique<ClientPerimeterRenderer>();
  return std::make_unique<ClientPerimeterWalls>(*grid);
}

// ---- sky ----------------------------------------------------------------------------------

std::unique_ptr<CloudRendering> RealmSceneRenderers::CreateClouds(RealmRendering& rendering,
                                                                  engine::SceneObject* effectsGroup) {
  ClientHexGrid* grid = RealmRendering::HexGrid();
  // The clouds take the grid by reference, hence the fallback before it is dereferenced.
  if (!grid) return RealmRenderersFactory::CreateClouds(rendering, effectsGroup);
  return std::make_unique<RealmCloudRendering>(*grid, effectsGroup);
}

std::unique_ptr<CloudShadow> RealmSceneRenderers::CreateCloudShadow(RealmRendering& rendering,
                                                                    engine::SceneObject* effectsGroup) {
  // The shadows shift with the zoom of the running realm scene's camera.
  auto zoom = [] {
    // Asked anew at each call, so the shadow follows whichever realm is active then and holds no
    // pointer to a camera that may be gone. No client, another active component, no realm state or
    // no camera all answer zoom 0.
    if (!Client::HasInstance()) return 0.0f;
    auto* realm = dynamic_cast<ClientRealm*>(Client::Instance().ActiveComponent.get());
    const IRealmCamera* camera = realm && realm->RealmState() ? realm->RealmState()->RealmCamera() : nullptr;
    return camera ? camera->NormalisedZoom() : 0.0f;
  };
  // The zoom function captures nothing, so it can be kept for as long as the shadow lives.
  return std::make_unique<RealmCloudShadow>(rendering.Regions(), effectsGroup, zoom);
}

}  // namespace ZarizadirEzoder
