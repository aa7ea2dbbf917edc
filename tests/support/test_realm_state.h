#pragma once
// A realm state for tests: every virtual operation answers from a public,
// settable field, and the hooks the readers raise are recorded.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/model/RegionGrid.h"
#include "realm/model/WaterSource.h"

namespace testing_realm {

using namespace VorudizovEdade;

// A cell that keeps its dirty flag and lets tests pour water on it.
class TestGridCell : public GridCell {
 public:
  using GridCell::GridCell;
  bool Dirty() const override { return m_dirty; }
  void SetDirty(bool dirty) override { m_dirty = dirty; }
  void SetWaterCount(int32_t count) { m_waterCount = count; }

 private:
  bool m_dirty = false;
};

// Regions of equal size, created row by row with their neighbours, all closed.
class TestRegionGrid : public RegionGrid {
 public:
  TestRegionGrid(int32_t regionCellCountX, int32_t regionCellCountY, int32_t regionCountX, int32_t regionCountY);
};

class TestHexGrid : public HexGrid {
 public:
  // Builds at once.
  TestHexGrid(int32_t cellCountX, int32_t cellCountY, VorudizovEdade::RegionGrid& regionGrid);
  TestGridCell* Cell(int32_t x, int32_t y) const { return static_cast<TestGridCell*>(GetCell(x, y)); }
  void ClearDirty();

 protected:
  std::unique_ptr<GridCell> CreateGridCell(int32_t x, int32_t y, HexGrid& grid) override;
};

class TestRealmState : public RealmState {
 public:
  explicit TestRealmState(VorudizovEdade::HexGrid& grid) : RealmState(grid), Grid(&grid) {}

  // ---- settable answers ----
  VorudizovEdade::HexGrid* Grid;
  RealmModeType Mode = RealmModeType::Normal;
  int32_t CompletedBattleQuests = 0;
  float Time = 0.0f;
  std::unique_ptr<BattleSystemSetup> Settings;
  SharedHuntingPrey* Prey = nullptr;
  bool UnlockContentFlag = false;
  int32_t CitySpacing = 0;
  int32_t CityMarkets = 0;
  std::vector<std::unique_ptr<BattleSystemSetup::QuestSetup>> Quests;
  const BattleSystemSetup::SeasonModifiersSetup* SeasonModifiers = nullptr;
  std::map<SystemManagerType, const SystemManagerSetup*> SystemManagerSetups;
  std::map<::GridCellType, const StructureSetup*> StructureSetups;
  std::map<MobileType, const MobileSetup*> MobileSetups;
  // Indexed by tier; a tier outside the table answers 0.
  std::vector<int32_t> CityRanges, CitySizes, CityWalls, CityWorkers;
  std::map<std::string, const BattleSystemSetup::MissionSetup*, std::less<>> Missions;
  std::map<const GridCell*, ResourceType> Pickups;
  // The water sources by cell, as the client keeps them.
  std::map<const GridCell*, WaterSource> WaterSources;
  std::function<int32_t(int32_t, ResourceType&, ::GridCellType, ::CellActionType)> SpeedupCost;
  std::map<::GridCellType, ConstructionCost> ConstructionCosts;
  std::map<MobileType, ConstructionCost> MobileCosts;
  std::map<std::pair<::GridCellType, int32_t>, ConstructionCost> UpgradeCosts;
  float DemolishTimeFactor = 1.0f;
  float RuinedDemolishTimeFactor = 1.0f;
  std::map<::GridCellType, int32_t> FullSkilledBonusPercents;
  std::map<GoldCostType, int32_t> GoldCosts;
  std::map<::MasterType, const BattleSystemSetup::MasterDetails*> MasterDetails;
  std::set<const GridCell*> PreyCells;
  std::vector<int32_t> ExchangeRates, GoldExchangeRates;

  // ---- what the readers reported ----
  std::vector<GridCell*> CellActionsChanged;

  // Shortcuts for the stores tests fill by hand.
  void SetSeasonTimer(std::optional<EventTimer> timer) { m_seasonTimer = timer; }
  void SetAdvisorTimer(std::optional<EventTimer> timer) { m_advisorTimer = timer; }

  // ---- the virtual operations ----
  RealmModeType RealmMode() const override { return Mode; }
  int32_t CompletedBattleQuestsCount() const override { return CompletedBattleQuests; }
  float GameTime() const override { return Time; }
  VorudizovEdade::HexGrid* HexGrid() const override { return Grid; }
  const BattleSystemSetup* BattleSystemSettings() const override { return Settings.get(); }
  SharedHuntingPrey* HuntingPrey() const override { return Prey; }
  bool UnlockContent() const override { return UnlockContentFlag; }
  int32_t MinCitySpacing() const override { return CitySpacing; }
  int32_t MaxCityMarkets() const override { return CityMarkets; }
  std::span<const std::unique_ptr<BattleSystemSetup::QuestSetup>> BattleQuestsSetup() const override { return Quests; }
  const BattleSystemSetup::SeasonModifiersSetup* SeasonModifiersSetup() const override { return SeasonModifiers; }
  const SystemManagerSetup* GetSystemManagerSetup(SystemManagerType type) const override {
    return Find(SystemManagerSetups, type, static_cast<const SystemManagerSetup*>(nullptr));
  }
  const StructureSetup* GetStructureSetup(::GridCellType type) const override {
    return Find(StructureSetups, type, static_cast<const StructureSetup*>(nullptr));
  }
  const MobileSetup* GetMobileSetup(MobileType type) const override {
    return Find(MobileSetups, type, static_cast<const MobileSetup*>(nullptr));
  }
  int32_t MaxCityRange(int32_t tier) const override { return ByTier(CityRanges, tier); }
  int32_t MaxCitySize(int32_t tier) const override { return ByTier(CitySizes, tier); }
  int32_t MaxCityWalls(int32_t tier) const override { return ByTier(CityWalls, tier); }
  int32_t MaxCityWorkers(int32_t tier) const override { return ByTier(CityWorkers, tier); }
  const BattleSystemSetup::MissionSetup* GetMissionSetup(std::string_view name) const override;
  bool CellHasCollectablePickups(const GridCell* cell) const override { return Pickups.count(cell) != 0; }
  ResourceType CollectablePickupsType(const GridCell* cell) const override {
    return Find(Pickups, cell, ResourceType::None);
  }
  bool IsWaterSource(const GridCell* cell) const override { return WaterSources.count(cell) != 0; }
  bool IsTemporaryWaterSource(const GridCell* cell) const override;
  int32_t GetSpeedupCost(int32_t remainingSeconds, ResourceType& costResource, ::GridCellType cellType,
                         ::CellActionType actionType) const override;
  const ConstructionCost* GetConstructionCost(::GridCellType type) const override { return FindPtr(ConstructionCosts, type); }
  const ConstructionCost* GetConstructionCost(MobileType type) const override { return FindPtr(MobileCosts, type); }
  const ConstructionCost* GetUpgradeCost(::GridCellType type, int32_t tier) const override {
    return FindPtr(UpgradeCosts, std::make_pair(type, tier));
  }
  float GetDemolishTimeFactor(bool ruined) const override { return ruined ? RuinedDemolishTimeFactor : DemolishTimeFactor; }
  int32_t FullSkilledWorkersBonusPercent(::GridCellType type) const override {
    return Find(FullSkilledBonusPercents, type, 0);
  }
  int32_t GetGoldCost(GoldCostType type) const override { return Find(GoldCosts, type, 0); }
  const BattleSystemSetup::MasterDetails* MasterTypeDetails(::MasterType type) const override {
    return Find(MasterDetails, type, static_cast<const BattleSystemSetup::MasterDetails*>(nullptr));
  }
  bool CellHasHuntingPrey(const GridCell* cell) const override { return PreyCells.count(cell) != 0; }
  std::span<const int32_t> MarketCountExchangeRates() const override { return ExchangeRates; }
  std::span<const int32_t> MarketCountGoldExchangeRates() const override { return GoldExchangeRates; }
  void OnCellActionsChanged(GridCell* cell) override { CellActionsChanged.push_back(cell); }

 private:
  template <class Map, class K, class V>
  static V Find(const Map& map, const K& key, V fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
  }
  template <class Map, class K>
  static const ConstructionCost* FindPtr(const Map& map, const K& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
  }
  static int32_t ByTier(const std::vector<int32_t>& table, int32_t tier) {
    return tier >= 0 && static_cast<size_t>(tier) < table.size() ? table[static_cast<size_t>(tier)] : 0;
  }
};

}  // namespace testing_realm
