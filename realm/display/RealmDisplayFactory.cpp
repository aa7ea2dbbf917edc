/*
 * Builds the client-side grids, loaders, pickups and displays that the realm scene asks for
 * through the factory interface, and refreshes the displays of a grid after its state was read.
 * The create methods hand ownership to the caller and keep no record of what they made. Terrain
 * measures come from the realm's shared settings at the time of the call. The refresh walks the
 * grid once to remake displays, then runs its follow-up passes over what that walk collected.
 */
#include "realm/display/RealmDisplayFactory.h"

#include "realm/client/ClientRealm.h"
#include "realm/client/settings/IRealmModelLoader.h"
#include "realm/display/ClientCreatureBehaviour.h"
#include "realm/display/ClientGridCellPickups.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/ClientHuntingDisplays.h"
#include "realm/display/ClientStructure.h"
#include "render/scene/ClientBaseLoad.h"
#include "realm/grid/ClientRegionGrid.h"
#include "realm/display/RealmSceneDisplays.h"

namespace ZarizadirEzoder {

std::unique_ptr<VorudizovEdade::HexGrid> RealmDisplayFactory::CreateGrid(int32_t cellCountX, int32_t cellCountY,
                                                                         VorudizovEdade::RegionGrid& regionGrid) {
  // The settings may not be loaded yet; a default setup then stands in, so a grid made early keeps
  // the default measures.
  const ClientTerrainSetup* terrain = ClientRealm::TerrainSettings().get();
  // Each grid gets a terrain model and a display factory of its own. A factory built without a
  // terrain factory passes null for the model.
  return std::make_unique<ClientHexGrid>(cellCountX, cellCountY, regionGrid, terrain ? *terrain : ClientTerrainSetup{},
                                         m_terrain ? m_terrain->CreateTerrainMasterGrid() : nullptr,
                                         std::make_unique<ClientDisplayFactory>());
}

// The kind must match exactly, including case. An unknown kind gives null, and "Perimeters" is one
// here because it is only made per season.
std::unique_ptr<IRealmModelLoader> RealmDisplayFactory::CreateModelLoader(std::string_view kind,
                                                                          const std::string& folder) {
  if (kind == "Structures") return std::make_unique<ClientStructuresLoad>(folder);
  if (kind == "Town") return std::make_unique<ClientTownLoad>(folder);
  return nullptr;
}

std::unique_ptr<IRealmModelLoader> RealmDisplayFactory::CreateSeasonModelLoader(std::string_view kind,
                                                                                SeasonType season,
                                                                                const std::string& quality) {
  if (kind == "Structures") return std::make_unique<ClientStructuresLoad>(season, quality);
  if (kind == "Town") return std::make_unique<ClientTownLoad>(season, quality);
  if (kind == "Perimeters") return std::make_unique<ClientPerimetersLoad>(season, quality);
  return nullptr;
}

// The set is both input and output: cells already in it are remade even when their displays are
// not dirty, and cells remade for a dirty display are added, so the caller gets the extended set
// back.
void RealmDisplayFactory::RebuildDisplays(VorudizovEdade::HexGrid& grid,
                                          tsl::ordered_set<VorudizovEdade::GridCell*>& changedCells) {
  auto* clientGrid = ClientHexGrid::Of(&grid);
  if (!clientGrid) return;
  // Collects each structure the walk meets, remade or not, because the later passes run for
  // unchanged structures too.
  std::vector<ClientStructure*> structures;
  for (int32_t y = 0; y < clientGrid->CellCountY; ++y)
    for (int32_t x = 0; x < clientGrid->CellCountX; ++x) {
      ClientGridCell* cell = clientGrid->Cell(x, y);
      if (!cell) continue;
      // Read before the structure branch can insert the cell. If a cell outside the set has a
      // dirty structure and a clean mobile, the structure is remade and the cell added, but the
      // mobile keeps its display.
      const bool changed = changedCells.contains(cell);
      if (ClientStructure* structure = cell->GetClientStructure()) {
        structures.push_back(structure);
        if (structure->Dirty || changed) {
          structure->CreateDisplay();
          changedCells.insert(cell);
        }
      }
      if (ClientMobile* mobile = cell->GetClientMobile(); mobile && (mobile->Dirty || changed)) {
        mobile->CreateDisplay();
        changedCells.insert(cell);
      }
    }
  // A loop of its own, so that by the time the first structure takes the state, the dirty and
  // changed displays of the whole grid have been remade.
  for (ClientStructure* structure : structures) structure->OnPostRealmDeserialize();
  // The warning icons follow the state just read.
  for (ClientStructure* structure : structures) structure->UpdateIcons();
  // Last, the changed cells decide their ambient creatures again.
  for (VorudizovEdade::GridCell* cell : changedCells)
    if (auto* client = ClientGridCell::Of(cell)) client->Creatures()->CreatureInit(*client, false);
}

std::unique_ptr<IRealmPickups> RealmDisplayFactory::CreatePickups(ClientRealmState& state) {
  return std::make_unique<ClientGridCellPickups>(state);
}

std::unique_ptr<VorudizovEdade::RegionGrid> RealmDisplayFactory::CreateRegionGrid(int32_t regionCellCountX,
                                                                                 int32_t regionCellCountY,
                                                                                 int32_t regionCountX,
                                                                                 int32_t regionCountY) {
  const ClientTerrainSetup* terrain = ClientRealm::TerrainSettings().get();
  // Falls back to the same default setup as CreateGrid, so both grids measure alike when they are
  // made under the same settings.
  const float cellWidth = terrain ? terrain->CellTotalWidth : ClientTerrainSetup{}.CellTotalWidth;
  return std::make_unique<VorudizovEdade::ClientRegionGrid>(cellWidth, regionCellCountX, regionCellCountY, regionCountX,
                                                            regionCountY);
}

std::unique_ptr<IRealmDisplays> RealmDisplayFactory::CreateDisplays(RealmSceneContext& context,
                                                                    ClientRealmState&) {
  // The displays hold on to the realm itself and ask it for its state when needed, so the state
  // passed here is not used.
  return std::make_unique<RealmSceneDisplays>(context.Realm());
}

std::unique_ptr<VorudizovEdade::SharedHuntingPrey> RealmDisplayFactory::CreateHuntingPrey(TextReader& reader,
                                                                                        ClientRealmState& state) {
  return std::make_unique<ClientHuntingPrey>(reader, state);
}

}  // namespace ZarizadirEzoder
