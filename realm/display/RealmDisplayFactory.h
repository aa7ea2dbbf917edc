#pragma once
// The display layer's factories for the realm scene: the client grid with the
// loaded terrain measures (its cells make the structure displays), the
// on-demand model loaders and the pickups.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "realm/client/RealmSceneServices.h"
#include "realm/grid/ClientGridHooks.h"

namespace ZarizadirEzoder {

class RealmDisplayFactory final : public IRealmDisplayFactory {
 public:
  RealmDisplayFactory() = default;
  // The grids it makes own a terrain model of the factory's.
  explicit RealmDisplayFactory(std::unique_ptr<ITerrainMasterGridFactory> terrain) : m_terrain(std::move(terrain)) {}

  // A ClientHexGrid with the realm's terrain settings (their defaults before
  // the settings are loaded).
  std::unique_ptr<VorudizovEdade::HexGrid> CreateGrid(int32_t cellCountX, int32_t cellCountY,
                                                      VorudizovEdade::RegionGrid& regionGrid) override;
  // "Structures" and "Town" loaders of a folder of their own (the ruins).
  std::unique_ptr<IRealmModelLoader> CreateModelLoader(std::string_view kind, const std::string& folder) override;
  // "Structures", "Town" and "Perimeters" loaders of a season and quality.
  std::unique_ptr<IRealmModelLoader> CreateSeasonModelLoader(std::string_view kind, SeasonType season,
                                                             const std::string& quality) override;
  // Over the client grid's cells, in grid order.
  void RebuildDisplays(VorudizovEdade::HexGrid& grid, tsl::ordered_set<VorudizovEdade::GridCell*>& changedCells) override;
  // The pickups' records over the realm's grid.
  std::unique_ptr<IRealmPickups> CreatePickups(ClientRealmState& state) override;
  // The client region grid, measured with the realm's terrain settings.
  std::unique_ptr<VorudizovEdade::RegionGrid> CreateRegionGrid(int32_t regionCellCountX, int32_t regionCellCountY,
                                                              int32_t regionCountX, int32_t regionCountY) override;
  std::unique_ptr<IRealmDisplays> CreateDisplays(RealmSceneContext& context,
                                                 ClientRealmState& state) override;
  // The drawn prey spawn: its track icons while it is hidden.
  std::unique_ptr<VorudizovEdade::SharedHuntingPrey> CreateHuntingPrey(TextReader& reader,
                                                                     ClientRealmState& state) override;

 private:
  std::unique_ptr<ITerrainMasterGridFactory> m_terrain;
};

}  // namespace ZarizadirEzoder
