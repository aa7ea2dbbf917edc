#include "tests/support/test_realm_state.h"

namespace testing_realm {

TestRegionGrid::TestRegionGrid(int32_t regionCellCountX, int32_t regionCellCountY, int32_t regionCountX,
                               int32_t regionCountY)
    : RegionGrid(regionCellCountX, regionCellCountY, regionCountX, regionCountY) {
  for (int32_t y = 0; y < regionCountY; ++y)
    for (int32_t x = 0; x < regionCountX; ++x) AddRegion(std::make_unique<Region>(x, y, false));
  DetermineNeighbours();
}

TestHexGrid::TestHexGrid(int32_t cellCountX, int32_t cellCountY, VorudizovEdade::RegionGrid& regionGrid)
    : HexGrid(cellCountX, cellCountY, regionGrid) {
  Build();
}

void TestHexGrid::ClearDirty() {
  for (int32_t x = 0; x < CellCountX; ++x)
    for (int32_t y = 0; y < CellCountY; ++y) Cell(x, y)->SetDirty(false);
}

std::unique_ptr<GridCell> TestHexGrid::CreateGridCell(int32_t x, int32_t y, HexGrid& grid) {
  return std::make_unique<TestGridCell>(x, y, &grid, grid.RegionGrid.GetRegionFromCellCoordinates(x, y));
}

const BattleSystemSetup::MissionSetup* TestRealmState::GetMissionSetup(std::string_view name) const {
  auto it = Missions.find(name);
  return it == Missions.end() ? nullptr : it->second;
}

bool TestRealmState::IsTemporaryWaterSource(const GridCell* cell) const {
  auto it = WaterSources.find(cell);
  return it != WaterSources.end() && it->second.IsTemporary();
}

int32_t TestRealmState::GetSpeedupCost(int32_t remainingSeconds, ResourceType& costResource, ::GridCellType cellType,
                                       ::CellActionType actionType) const {
  costResource = SpeedupResource;
  return SpeedupCost ? SpeedupCost(remainingSeconds, costResource, cellType, actionType) : 0;
}

}  // namespace testing_realm
