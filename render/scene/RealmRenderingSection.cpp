/*
 * Turns changes of single cells into rebuilt terrain, water, wheat and scenery for one block of
 * the realm. OnCellChanged compares a cell's old and new state, passes the difference to the realm
 * renderer's sub-renderers and raises dirty flags, on neighbouring sections too. Update later
 * lowers those flags, one kind of work per call, and refills the batchers by running the scenery
 * renderers over the cells. Batchers are kept by name and survive a rebuild. A season change needs
 * Clear first and ChangeBatchers after it, while Destroy ends the section's use.
 */
#include "render/scene/RealmRenderingSection.h"

#include <string>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "realm/client/ClientRealm.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/grid/ClientRegionGrid.h"
#include "realm/rules/CellWork.h"
#include "render/scene/ClientPerimeterWalls.h"
#include "render/scene/RealmRendering.h"
#include "render/scene/SceneryBatching.h"
#include "render/scene/VegetationScenery.h"

namespace ZarizadirEzoder {

using T = ::GridCellType;
using VorudizovEdade::GridCell;
using VorudizovEdade::GridCellLockingType;

namespace {

// Cells locked this way are passed over when scenery is batched and when structure displays are
// destroyed or created.
bool HardLocked(const GridCell& cell) { return cell.LockType == GridCellLockingType::HardLocked; }

}  // namespace

RealmRenderingSection::RealmRenderingSection(int32_t x, int32_t y, int32_t sectionSize, RealmRendering& realmRenderer,
                                             std::vector<ClientGridCell*> cells, ClientRegion* parentRegion)
    : m_parentRegion(parentRegion),
      m_x(x),
      m_y(y),
      m_sectionSize(sectionSize),
      m_cells(std::move(cells)),
      m_realmRenderer(realmRenderer) {
  engine::Transform* parent = nullptr;
  if (parentRegion)
    if (engine::SceneObject* node = parentRegion->Obzet.get()) parent = &node->transform();
  engine::SceneObject& group =
      engine::SceneObject::create("Section " + std::to_string(x) + " " + std::to_string(y), parent);
  m_groupNode = engine::Handle<engine::SceneObject>(&group);
  // Numbers the sections row by row starting from the highest y. With 4 columns and 3 rows,
  // section (1, 2) gets 1 + 0 * 4 = 1 and section (1, 0) gets 1 + 2 * 4 = 9.
  m_queueAlpha = x + (realmRenderer.Rows() - 1 - y) * realmRenderer.Columns();
  // Hangs the terrain under the group node, so the handle to that node has to be set by now.
  CreateTerrain();
  // This back pointer is what SectionOf reads, so from here on a change in a neighbouring section
  // can flag this one. Entries of the cell list may be null.
  for (ClientGridCell* cell : m_cells)
    if (cell) cell->RenderingSection = this;
}

// Defined here because the header only forward-declares GeometryBatcher, and destroying the maps
// of unique_ptr needs the complete type.
RealmRenderingSection::~RealmRenderingSection() = default;

void RealmRenderingSection::CreateTerrain() {
  engine::SceneObject& terrain = engine::SceneObject::create(
      "Terrain " + std::to_string(m_x) + ", " + std::to_string(m_y), &m_groupNode->transform());
  terrain.layer = RealmRendering::TerrainLayer();
  // Each section has a mesh of its own, empty until the first terrain update fills it;
  // m_dirtyTerrain starts out true for that reason.
  terrain.add_component<engine::MeshHolder>().shared_mesh = std::make_shared<engine::Mesh>();
  auto& renderer = terrain.add_component<engine::MeshRenderer>();
  renderer.cast_shadows = engine::ShadowCasting::off;
  m_terrainObzet = engine::Handle<engine::SceneObject>(&terrain);
  SetSeasonTerrainMaterial();
}

void RealmRenderingSection::SetSeasonTerrainMaterial() {
  engine::SceneObject* terrain = m_terrainObzet.get();
  auto* renderer = terrain ? terrain->get_component<engine::MeshRenderer>() : nullptr;
  if (!renderer) return;
  const ClientTerrainMaterialSetup* material = ClientRealm::TerrainMaterialSettings().get();
  // Without loaded settings the material is set to null, which also takes off one left from an
  // earlier season.
  renderer->set_shared_material(material ? material->TerrainMaterial : nullptr);
}

// The cast gives null both for a cell without a section and for a section of another class, so
// callers test the result before raising a flag.
RealmRenderingSection* RealmRenderingSection::SectionOf(const ClientGridCell& cell) {
  return dynamic_cast<RealmRenderingSection*>(cell.RenderingSection);
}

// ---- dirty flags ---------------------------------------------------------------------

void RealmRenderingSection::SetTerrainDirty(ClientGridCell& cell, bool terrainChangeLevel) {
  SetTerrainDirty(&cell, terrainChangeLevel);
}

// A null cell flags this section alone. With a cell, a neighbour across the border gets its own
// section flagged, since the ground on both sides of a seam has to be rebuilt together.
void RealmRenderingSection::SetTerrainDirty(ClientGridCell* cell, bool terrainChangeLevel) {
  m_dirtyTerrain = true;
  if (!cell) return;
  for (GridCell* neighbour : cell->NeighboursList()) {
    auto* other = static_cast<ClientGridCell*>(neighbour);
    RealmRenderingSection* section = SectionOf(*other);
    if (!section) continue;
    section->m_dirtyTerrain = true;
    // Water is rebuilt only in sections where a neighbour holds some; a dry neighbour costs no
    // more than the terrain update.
    if (terrainChangeLevel && other->HasWater()) section->m_dirtyWater = true;
  }
}

// Besides raising flags, this tells the water renderer at once which cell changed, so calling it
// twice for one cell is not the same as calling it once.
void RealmRenderingSection::SetWaterDirty(ClientGridCell* cell) {
  if (cell) m_realmRenderer.WaterRenderer().ChangeWaterCell(*cell);
  m_dirtyWater = true;
  if (!cell) return;
  for (GridCell* neighbour : cell->NeighboursList())
    if (RealmRenderingSection* section = SectionOf(*static_cast<ClientGridCell*>(neighbour)))
      section->m_dirtyWater = true;
}

void RealmRenderingSection::SetWetDirty(ClientGridCell* cell) {
  m_dirtyWetlands = true;
  if (!cell) return;
  for (GridCell* neighbour : cell->NeighboursList())
    if (RealmRenderingSection* section = SectionOf(*static_cast<ClientGridCell*>(neighbour)))
      section->m_dirtyWetlands = true;
}

void RealmRenderingSection::SetWheatDirty(ClientGridCell* cell) {
  m_dirtyWheat = true;
  if (!cell) return;
  for (GridCell* neighbour : cell->NeighboursList())
    if (RealmRenderingSection* section = SectionOf(*static_cast<ClientGridCell*>(neighbour)))
      section->m_dirtyWheat = true;
}

void RealmRenderingSection::SetBatchesDirty(ClientGridCell* cell) {
  m_dirtyBatches = true;
  if (!cell) return;
  for (GridCell* neighbour : cell->NeighboursList())
    if (RealmRenderingSection* section = SectionOf(*static_cast<ClientGridCell*>(neighbour)))
      section->m_dirtyBatches = true;
}

// ---- rebuilding ---------------------------------------------------------------------------

void RealmRenderingSection::Update(UpdateType type) {
  RealmRendering::Statistics& stats = m_realmRenderer.MutableStats();
  switch (type) {
    case UpdateType::Terrain:
      if (m_dirtyTerrain) {
        // Takes the section's first cell, not its index: with a section size of 10, section (2, 1)
        // passes 20 and 10. The terrain object is dereferenced unchecked, so this must not run
        // after Destroy.
        m_realmRenderer.TerrainRenderer().UpdateTerrainSection(*m_terrainObzet, m_sectionSize * m_x,
                                                               m_sectionSize * m_y);
        m_dirtyTerrain = false;
        ++stats.TerrainSectionUpdates;
      }
      break;
    case UpdateType::Water:
      if (m_dirtyWater) {
        m_realmRenderer.WaterRenderer().UpdateSection(m_x, m_y);
        m_dirtyWater = false;
        ++stats.WaterSectionUpdates;
      }
      if (m_dirtyWetlands) {
        m_realmRenderer.WetlandRenderer().UpdateSection(m_x, m_y);
        m_dirtyWetlands = false;
        ++stats.WetlandSectionUpdates;
      }
      break;
    case UpdateType::Other:
      // The wheat renderer is called on each pass, flagged or not, and gets the flag as an
      // argument. While high-quality wheat is off the flag stays raised, so the rebuild happens
      // once it is turned on.
      if (RealmRendering::WheatHighQualityOn()) {
        m_realmRenderer.WheatRenderer().UpdateSection(m_x, m_y, m_dirtyWheat);
        m_dirtyWheat = false;
      }
      if (m_dirtyBatches) {
        // Batches can't be changed for one cell alone: all batchers are emptied, then the whole
        // section is filled again. The batchers themselves stay, keeping their material and layer.
        for (auto& [name, batcher] : m_batchers) batcher->ClearBatchedModels();
        for (auto& [name, batcher] : m_reflectionBatchers) batcher->ClearBatchedModels();
        for (ClientGridCell* cell : m_cells)
          if (cell && !HardLocked(*cell)) UpdateCellBatches(*cell);
        FinishBatchers();
        // Lowered after the refill, so a batch flag raised on this section during the refill is
        // dropped as well.
        m_dirtyBatches = false;
        ++stats.BatchSectionUpdates;
      }
      break;
  }
}

void RealmRenderingSection::UpdateCellBatches(ClientGridCell& cell) {
  // Starting from the cell's own seed on each rebuild keeps its vegetation from changing when
  // something else in the section does.
  CellRandom random(static_cast<uint32_t>(cell.RandomSeed()));
  if (TownRendering* towns = m_realmRenderer.TownRenderer()) towns->Update(cell);
  if (TerrainBankCountourRenderer* banks = m_realmRenderer.TerrainBankContourRenderer()) banks->Update(cell);
  if (WaterLiliesRenderer* lilies = m_realmRenderer.WaterLilies()) lilies->Update(cell);
  // A riverbed grows vegetation only while it is dry, so water arriving or leaving has to flag the
  // batches; OnCellChanged does that through the water count.
  const bool vegetated = cell.IsAnyType({T::Barren, T::Grass, T::PineForest, T::DecidForest, T::Crop, T::DecidStumps,
                                         T::PineStumps, T::Path, T::Sand}) ||
                         (cell.IsType(T::Riverbed) && !cell.HasWater());
  if (vegetated)
    if (VegetationRendering* vegetation = m_realmRenderer.VegetationRenderer()) vegetation->Update(*this, cell, random);
}

void RealmRenderingSection::FinishBatchers() {
  for (auto& [name, batcher] : m_batchers) batcher->FinishBatching();
  for (auto& [name, batcher] : m_reflectionBatchers) batcher->FinishBatching();
}

// The name alone is the key. Material, queue value and vertex limit count only on the call that
// makes the batcher; later calls with the same name get the existing one, whatever they pass.
GeometryBatcher& RealmRenderingSection::BatcherFor(Batchers& batchers, const std::string& name,
                                                   const std::shared_ptr<engine::Material>& material, int32_t layer,
                                                   int32_t queueAlpha, bool orLayer) {
  if (auto found = batchers.find(name); found != batchers.end()) {
    // Merges layer bits: a batcher made with layer 1 and asked for again with layer 4 ends up with
    // 5.
    if (orLayer) found.value()->Layer |= layer;
    return *found->second;
  }
  const ClientRealmSetup* realm = ClientRealm::RealmSettings().get();
  // Without loaded settings the limit comes from a default-constructed setup.
  const int32_t maxVertices = realm ? realm->BatchMaxVertexCount : ClientRealmSetup().BatchMaxVertexCount;
  auto made = std::make_unique<GeometryBatcher>(material, GroupNode(), maxVertices, layer, queueAlpha);
  // The reference outlives the move below, because the map takes over the pointer and the batcher
  // itself stays where it is.
  GeometryBatcher& batcher = *made;
  batchers.emplace(name, std::move(made));
  return batcher;
}

// The orientation is handed on as given; unlike the overload with an angle, nothing from the
// sub-model's Euler is added to it here.
void RealmRenderingSection::AddModelsToBatch(const BatchModelInfo& info, engine::Vector3 position,
                                             engine::Quaternion orientation, engine::Vector3 scale,
                                             engine::Color colourVariation, bool flipX, int32_t layer) {
  for (const BatchSubmodelInfo& sub : info.Submodels) {
    GeometryBatcher& batcher = BatcherFor(m_batchers, sub.BatchName, sub.BatchMaterial, layer, m_queueAlpha, true);
    batcher.AddModel(sub, position, orientation, scale, colourVariation, flipX);
  }
}

void RealmRenderingSection::AddModelsToBatch(const BatchModelInfo& info, engine::Vector3 position,
                                             float antiClockwiseRotation, engine::Vector3 scale,
                                             engine::Color colourVariation, bool flipX, int32_t layer,
                                             engine::Vector2 terrainAng) {
  constexpr float kDegrees = 57.29578f;
  for (const BatchSubmodelInfo& sub : info.Submodels) {
    GeometryBatcher& batcher = BatcherFor(m_batchers, sub.BatchName, sub.BatchMaterial, layer, m_queueAlpha, true);
    // The terrain angles are in radians and the rotation is already in degrees. With terrainAng.x
    // = 0.1 and a rotation of 90, the last two angles are about 5.73 and -90.
    const engine::Quaternion rotation = engine::Quaternion::euler(terrainAng.y * kDegrees + sub.Euler.x,
                                                                  -antiClockwiseRotation, terrainAng.x * kDegrees);
    batcher.AddModel(sub, position, rotation, scale, colourVariation, flipX);
  }
}

void RealmRenderingSection::AddModelsToReflectionBatch(const BatchModelInfo& info, engine::Vector3 position,
                                                       float antiClockwiseRotation, engine::Vector3 scale,
                                                       engine::Color colourVariation, bool flipX, int32_t layer) {
  for (const BatchSubmodelInfo& sub : info.Submodels) {
    // Reflection batchers live in a map of their own, so equal batch names don't mix with the
    // normal ones. They get -1 instead of the section's queue value, and the layer of the first
    // call stays.
    GeometryBatcher& batcher = BatcherFor(m_reflectionBatchers, sub.BatchName, sub.BatchMaterial, layer, -1, false);
    batcher.AddModel(sub, position, engine::Quaternion::euler(sub.Euler.x, -antiClockwiseRotation, 0.0f), scale,
                     colourVariation, flipX);
  }
}

// ---- a cell line was read ---------------------------------------------------------------

void RealmRenderingSection::OnCellChanged(ClientGridCell& cell, ::GridCellType oldType, int32_t oldProductionRank,
                                          int32_t oldLevel, int32_t oldWaterCount, int32_t oldGrassLevel,
                                          bool oldWetLand, bool wasRuined, bool structureChanged) {
  TerrainSectionRenderer& terrain = m_realmRenderer.TerrainRenderer();
  WaterRendering& water = m_realmRenderer.WaterRenderer();
  const bool wheatOn = RealmRendering::WheatHighQualityOn();
  const int32_t level = cell.Level();
  const bool wetland = cell.IsWetLand();

  // First reading of the cell: there is no old state to compare, so it is entered into whatever it
  // belongs to, and only this section's flags are raised directly.
  if (oldType == T::None) {
    terrain.Displace(cell);
    terrain.SetTextureSurfaces(*this, cell, terrain.GetCellTextureType(cell.CellType, level, wetland));
    if (cell.HasWater()) {
      water.AddWaterToPools(cell);
    } else if (wetland) {
      m_realmRenderer.WetlandRenderer().AddCell(cell);
      m_dirtyWetlands = true;
    }
    if (wheatOn && cell.IsType(T::Crop)) {
      m_realmRenderer.WheatRenderer().AddCell(cell);
      m_dirtyWheat = true;
    }
    m_dirtyBatches = true;
    cell.SetDirty(false);
    return;
  }

  bool levelChanged = false;
  bool textureChanged = false;
  const bool typeChanged = cell.CellType != oldType;
  const bool waterCountChanged = cell.WaterCount() != oldWaterCount;
  // Compares whether there is water, not how much: going from 3 to 5 still counts as unchanged
  // here, and the water step further down picks it up.
  const bool unchanged = level == oldLevel && !typeChanged && cell.GrassLevel() == oldGrassLevel &&
                         cell.HasWater() == (oldWaterCount != 0) && wetland == oldWetLand;
  if (!unchanged) {
    if (level != oldLevel) {
      terrain.Displace(cell);
      levelChanged = true;
    }
    const int32_t newTexture = terrain.GetCellTextureType(cell.CellType, level, wetland);
    // Runs old and new values through the same lookup, so a new type that maps to the same texture
    // causes no re-texturing. A new grass level does so in any case.
    if (terrain.GetCellTextureType(oldType, oldLevel, oldWetLand) != newTexture ||
        cell.GrassLevel() != oldGrassLevel) {
      terrain.SetTextureSurfaces(*this, cell, newTexture);
      textureChanged = true;
    }
    // Reuses the caller's parameter, so a difference found here forces a batch rebuild even if the
    // caller reported no structure change.
    structureChanged = true;
  }

  const int32_t productionRank = VorudizovEdade::CellWork::ProductionRank(cell);
  if (wheatOn && (oldType == T::Crop || cell.IsType(T::Crop))) {
    // One of the two types is Crop, so if they differ the cell has either just become a field or
    // just stopped being one.
    if (typeChanged) {
      if (cell.IsType(T::Crop)) m_realmRenderer.WheatRenderer().AddCell(cell);
      else m_realmRenderer.WheatRenderer().RemoveCell(cell);
      SetWheatDirty(&cell);
    } else if (productionRank != oldProductionRank || VorudizovEdade::CellWork::DecayNormal(cell) > 0.0f) {
      SetWheatDirty(&cell);
    }
  }

  // A dam appearing or going affects the water even at an equal count.
  if (waterCountChanged || (typeChanged && (oldType == T::Dam || cell.IsType(T::Dam)))) {
    // Called before and after the pools change, so the water renderer is told of the cell under
    // both its old and its new pool membership.
    SetWaterDirty(&cell);
    // From 2 to 0 takes the cell out of the pools, 0 to 2 enters it, and 2 to 5 keeps its
    // membership and only marks the water dirty.
    if (cell.WaterCount() < 1) water.RemoveWaterFromPools(cell);
    else if (oldWaterCount != 0) water.Dirty = true;
    else water.AddWaterToPools(cell);
    SetWaterDirty(&cell);
  }

  if (wetland != oldWetLand) {
    if (wetland) m_realmRenderer.WetlandRenderer().AddCell(cell);
    else m_realmRenderer.WetlandRenderer().RemoveCell(cell);
    SetWetDirty(&cell);
  }

  if (textureChanged) SetTerrainDirty(&cell, level == oldLevel);

  if (waterCountChanged || textureChanged || structureChanged || levelChanged || cell.IsRuined() != wasRuined ||
      productionRank != oldProductionRank || cell.GrassLevel() != oldGrassLevel)
    SetBatchesDirty(&cell);

  cell.SetDirty(false);
}

// Fixed shares for certain cell types; other types get theirs from the grass level.
float RealmRenderingSection::GetSecondaryMaterialAmount(const ClientGridCell& cell) const {
  switch (cell.CellType) {
    case T::PineForest:
    case T::DecidForest:
    case T::Path: return 0.0f;
    case T::Farm:
    case T::WoodCutter:
    case T::Quarry:
    case T::SheepFarm:
    case T::CattleFarm: return 0.5f;
    case T::Church: return 0.4f;
    case T::Barracks:
    case T::VikingBarracks: return 0.97f;
    case T::ArcheryRange: return 0.8f;
    case T::Stables: return 0.75f;
    case T::NaturalFood: return 0.7f;
    case T::NaturalSilver: return 0.98f;
    default: break;
  }
  const ClientGrassSetup* grass = ClientRealm::GrassSettings().get();
  const float levels = static_cast<float>(grass ? grass->NumGrassLevels : ClientGrassSetup().NumGrassLevels);
  // The less grass, the larger the share: with 8 levels, grass level 2 gives (8 - 2) / 8 = 0.75
  // and level 8 gives 0. The test avoids dividing by zero.
  return levels > 0.0f ? (levels - static_cast<float>(cell.GrassLevel())) / levels : 0.0f;
}

// ---- season change and teardown ----------------------------------------------------------

void RealmRenderingSection::Clear() {
  for (auto& [name, batcher] : m_batchers) batcher->ClearBatchedModels();
  m_batchers.clear();
  for (auto& [name, batcher] : m_reflectionBatchers) batcher->ClearBatchedModels();
  m_reflectionBatchers.clear();
  for (ClientGridCell* cell : m_cells)
    if (cell && !HardLocked(*cell))
      if (ICellStructureDisplay* structure = cell->StructureDisplay()) structure->DestroySelf();
  // Everything is flagged, wheat included, so the next updates rebuild the section from nothing.
  m_dirtyBatches = m_dirtyTerrain = m_dirtyWater = m_dirtyWetlands = m_dirtyWheat = true;
  // Lets go of the old season's material; ChangeBatchers puts on the new one.
  if (engine::SceneObject* terrain = m_terrainObzet.get())
    if (auto* renderer = terrain->get_component<engine::MeshRenderer>()) renderer->set_shared_material(nullptr);
}

// Second half of a season change. It adds models without emptying the batchers first, as Update
// does, so Clear must have run before it.
void RealmRenderingSection::ChangeBatchers() {
  SetSeasonTerrainMaterial();
  for (ClientGridCell* cell : m_cells) {
    if (!cell || HardLocked(*cell)) continue;
    // The display comes first, so the cell has its new structure by the time its scenery is
    // batched.
    if (ICellStructureDisplay* structure = cell->StructureDisplay()) structure->CreateDisplay();
    UpdateCellBatches(*cell);
  }
  FinishBatchers();
}

void RealmRenderingSection::Destroy() {
  if (engine::SceneObject* terrain = m_terrainObzet.get()) {
    if (auto* holder = terrain->get_component<engine::MeshHolder>()) holder->shared_mesh = nullptr;
    engine::destroy(terrain);
  }
  // With the handle empty, Clear skips its material step on the terrain object just destroyed.
  m_terrainObzet = nullptr;
  // Runs while the group node still exists, since the batchers were created under it.
  Clear();
  if (engine::SceneObject* group = m_groupNode.get()) engine::destroy(group);
  m_groupNode = nullptr;
}

bool RealmRenderingSection::IsSeaCell(const ClientGridCell& cell) const {
  return m_realmRenderer.WaterRenderer().IsSeaWater(cell);
}

// Empty when there is no vegetation renderer, when it is of another class, or when it has no
// points for the cell.
std::vector<engine::Vector3> RealmRenderingSection::VegetationPointPositions(const ClientGridCell& cell) const {
  std::vector<engine::Vector3> positions;
  const auto* vegetation = dynamic_cast<const RealmVegetationRendering*>(m_realmRenderer.VegetationRenderer());
  if (const auto* points = vegetation ? vegetation->VegetationPoints(cell) : nullptr)
    for (const GridCellVegetationPoint& point : *points) positions.push_back(point.Position);
  return positions;
}

// Null when the perimeter renderer is of another class; WallResetCreature then does nothing.
engine::SceneObject* RealmRenderingSection::WallModel(uint32_t wallKey) const {
  const auto* walls = dynamic_cast<const ClientPerimeterWalls*>(&m_realmRenderer.PerimeterRenderer());
  return walls ? walls->GetWallModel(wallKey) : nullptr;
}

void RealmRenderingSection::WallResetCreature(uint32_t wallKey, bool create) {
  if (auto* walls = dynamic_cast<ClientPerimeterWalls*>(&m_realmRenderer.PerimeterRenderer()))
    walls->WallResetCreature(wallKey, create);
}

}  // namespace ZarizadirEzoder
