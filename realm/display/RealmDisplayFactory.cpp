#include "realm/display/RealmDisplayFactory.h"

#include "realm/client/ClientRealm.h"
#include "realm/client/settings/IRealmModelLoader.h"
#include "realm/display/ClientGridCellPickups.h"
#include "realm/display/ClientHexGrid.h"
#include "realm/display/ClientRegionGrid.h"
#include "realm/display/RealmSceneDisplays.h"

namespace ZarizadirEzoder {

std::unique_ptr<VorudizovEdade::HexGrid> RealmDisplayFactory::CreateGrid(int32_t cellCountX, int32_t cellCountY,
                                                                         VorudizovEdade::RegionGrid& regionGrid) {
  const ClientTerrainSetup* terrain = ClientRealm::TerrainSettings.get();
  return std::make_unique<ClientHexGrid>(cellCountX, cellCountY, regionGrid, terrain ? *terrain : ClientTerrainSetup{},
                                         m_terrain ? m_terrain->CreateTerrainMasterGrid() : nullptr);
}

std::unique_ptr<IRealmModelLoader> RealmDisplayFactory::CreateModelLoader(std::string_view, const std::string&) {
  return nullptr;
}

std::unique_ptr<IRealmPickups> RealmDisplayFactory::CreatePickups(ClientRealmState& state) {
  return std::make_unique<ClientGridCellPickups>(state);
}

std::unique_ptr<VorudizovEdade::RegionGrid> RealmDisplayFactory::CreateRegionGrid(int32_t regionCellCountX,
                                                                                 int32_t regionCellCountY,
                                                                                 int32_t regionCountX,
                                                                                 int32_t regionCountY) {
  const ClientTerrainSetup* terrain = ClientRealm::TerrainSettings.get();
  const float cellWidth = terrain ? terrain->CellTotalWidth : ClientTerrainSetup{}.CellTotalWidth;
  return std::make_unique<VorudizovEdade::ClientRegionGrid>(cellWidth, regionCellCountX, regionCellCountY, regionCountX,
                                                            regionCountY);
}

std::unique_ptr<IRealmDisplays> RealmDisplayFactory::CreateDisplays(ClientRealm& realm, ClientRealmState&) {
  return std::make_unique<RealmSceneDisplays>(realm);
}

}  // namespace ZarizadirEzoder
