#include "realm/display/RealmDisplayFactory.h"

#include "realm/client/ClientRealm.h"
#include "realm/client/settings/IRealmModelLoader.h"
#include "realm/display/ClientGridCellPickups.h"
#include "realm/display/ClientHexGrid.h"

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

}  // namespace ZarizadirEzoder
