/*
 * Gives tests a realm whose contents they write by hand, so code that reads a RealmState can run
 * without a live one. TestHexGrid makes the cells, and TestRealmState keys structures, mobiles,
 * pickups, prey and water by the address of those cells, so the grid has to stay alive while the
 * state is in use. A test fills the fields first, then lets the readers call the overrides, which
 * look the answer up at call time. What was not filled in mostly reads as null, zero or None, so a
 * forgotten entry looks like an absent one.
 */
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

#include "realm/model/GatedContent.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/model/RegionGrid.h"
#include "realm/model/StructureStateView.h"
#include "realm/model/WaterSource.h"

namespace testing_realm {

using namespace VorudizovEdade;

// A cell that keeps its dirty flag and lets tests pour water on it.
class TestGridCell : public GridCell {
 public:
  using GridCell::GridCell;
  // The flag starts false and changes only through SetDirty, which stores the value and tells
  // nobody.
  bool Dirty() const override { return m_dirty; }
  void SetDirty(bool dirty) override { m_dirty = dirty; }
  // Writes the inherited counter directly. The dirty flag stays as it was, so a test that needs
  // the cell dirty has to set that itself.
  void SetWaterCount(int32_t count) { m_waterCount = count; }

 private:
  bool m_dirty = false;
};

// Regions of equal size, created row by row with their neighbours, all closed.
class TestRegionGrid : public RegionGrid {
 public:
  // The size of one region in cells comes first, the number of regions second. All four are
  // int32_t, so swapped pairs still compile.
  TestRegionGrid(int32_t regionCellCountX, int32_t regionCellCountY, int32_t regionCountX, int32_t regionCountY);
};

// A grid whose cells are TestGridCell objects, which is what lets Cell hand them out under their
// test type.
class TestHexGrid : public HexGrid {
 public:
  // Builds at once.
  TestHexGrid(int32_t cellCountX, int32_t cellCountY, VorudizovEdade::RegionGrid& regionGrid);
  // The cast is unchecked and holds only while CreateGridCell makes nothing but TestGridCell
  // objects. A null from GetCell stays null.
  TestGridCell* Cell(int32_t x, int32_t y) const { return static_cast<TestGridCell*>(GetCell(x, y)); }
  void ClearDirty();

 protected:
  // A virtual call made while the HexGrid base constructor runs would not reach this override, so
  // the cells have to be built after the base is complete.
  std::unique_ptr<GridCell> CreateGridCell(int32_t x, int32_t y, HexGrid& grid) override;
};

// A structure whose components and answers are plain fields; a component is
// present when its flag is set.
struct TestStructure : StructureStateView {
  // The flags are independent of each other and of the values below: setting TownCastle gives no
  // tier, cell or workers. A new structure has the common state alone.
  bool TownCastle = false, TownBuilding = false, Constructable = false, Producer = false, Collector = false,
       Propagator = false, Extractable = false, Path = false, Common = true;
  int32_t TierValue = 0;
  bool Ruined = false;
  bool Inspected = false;
  int32_t DirectionValue = 999;
  // Kept apart from Connected: setting bits here does not make PathConnected answer true.
  uint8_t ConnectionMask = 0;
  bool Connected = false;
  // Borrowed, never freed here. TownCastleCell answers null until a test points it at a cell.
  GridCell* CastleCell = nullptr;
  bool WallsAllowed = false;
  // Plain numbers with no link between them. ConnectionsForTier is not derived from
  // ConnectionsTotal, so a test has to keep the two consistent.
  int32_t Walls = 0, Buildings = 0, Workers = 0, SkilledWorkers = 0, ConnectionsTotal = 0, ConnectionsForTier = 0;
  int32_t Propagation = 0;
  // StaffedWorkers feeds SkilledAndMilitaryWorkers, while SkilledWorkers above feeds
  // SkilledWorkerPool. Setting one leaves the other at zero.
  int32_t StaffedWorkers = 0, NeededWorkers = 0;
  bool IsActive = true;
  bool IsUpgradable = false;
  PowerType Power = PowerType::None;
  // Both sets compare cell addresses, not coordinates, so a cell at the same place in another grid
  // does not match. An empty set refuses every cell.
  std::set<const GridCell*> ExpandableInto;
  std::set<const GridCell*> CapabilityArea;

  bool HasTownCastleState() const override { return TownCastle; }
  bool HasTownBuildingState() const override { return TownBuilding; }
  bool HasConstructableState() const override { return Constructable; }
  bool HasProducerState() const override { return Producer; }
  bool HasCollectorState() const override { return Collector; }
  bool HasPropagatorState() const override { return Propagator; }
  bool HasExtractableState() const override { return Extractable; }
  bool HasPathState() const override { return Path; }
  bool HasCommonState() const override { return Common; }
  int32_t Tier() const override { return TierValue; }
  bool IsRuined() const override { return Ruined; }
  bool TowerInspected() const override { return Inspected; }
  int32_t Direction() const override { return DirectionValue; }
  uint8_t ExplicitConnectionMask() const override { return ConnectionMask; }
  bool PathConnected() const override { return Connected; }
  GridCell* TownCastleCell() const override { return CastleCell; }
  bool CanHaveTownWalls() const override { return WallsAllowed; }
  int32_t TownWallCount() const override { return Walls; }
  int32_t TownBuildingCount() const override { return Buildings; }
  int32_t WorkerPool() const override { return Workers; }
  int32_t SkilledWorkerPool() const override { return SkilledWorkers; }
  int32_t ConnectionCountTotal() const override { return ConnectionsTotal; }
  int32_t ConnectionCountForTier() const override { return ConnectionsForTier; }
  int32_t PropagationRange() const override { return Propagation; }
  int32_t SkilledAndMilitaryWorkers() const override { return StaffedWorkers; }
  int32_t RequiredWorkers() const override { return NeededWorkers; }
  bool Active() const override { return IsActive; }
  bool Upgradable() const override { return IsUpgradable; }
  PowerType GetPower() const override { return Power; }
  bool CanExpandInto(const GridCell& cell) const override { return ExpandableInto.count(&cell) != 0; }
  bool CapabilityAreaHolds(const GridCell& cell) const override { return CapabilityArea.count(&cell) != 0; }
  // CanPropagate answers from this flag alone, so a structure can have the propagator state and a
  // range above zero and still refuse.
  bool Propagates = false;
  bool CanPropagate() const override { return Propagates; }
  // The gold chance answers TavernChancePerTier x (tier + 1) with
  // TavernConnections connected taverns.
  int32_t TavernChancePerTier = 0, TavernConnections = 0;
  // With TavernChancePerTier 5, tier 0 gives 5 and tier 2 gives 15. The caller's connectionCount
  // is overwritten on every call, even when the chance is 0.
  int32_t TavernProductionGoldChancePercent(int32_t tier, int32_t& connectionCount) const override {
    connectionCount = TavernConnections;
    return TavernChancePerTier * (tier + 1);
  }
};

// By default a grazer that takes sheep but not cattle and is not being processed. Clearing Grazers
// leaves GrazesSheep true, so a test for a mobile without grazers may need to clear both.
struct TestMobile : MobileStateView {
  bool Grazers = true, Sheep = true, Cattle = false, Processed = false;
  GridCell* Previous = nullptr;
  bool HasGrazerState() const override { return Grazers; }
  bool GrazesSheep() const override { return Sheep; }
  bool GrazesCattle() const override { return Cattle; }
  bool IsBeingProcessed() const override { return Processed; }
  GridCell* PreviousCell() const override { return Previous; }
};

// Gated content whose unlocks tests set directly; the requirement text of a
// locked content is "Unlock <content name>".
class TestGatedContent : public GatedContent {
 public:
  using GatedContent::GatedContent;
  // Writes the inherited table straight away, without any requirement being met. The enumerator
  // serves as the index, so it has to be a real content and not a count or sentinel beyond the
  // table.
  void Set(GatedContentType content, bool unlocked) {
    m_unlockedContent[static_cast<size_t>(content)] = unlocked;
  }
  // A later Set can lock single contents again, which is the short way to test one lock among many
  // open ones.
  void UnlockAll() { m_unlockedContent.fill(true); }
  std::optional<std::string> UnlockRequirementsText(GatedContentType content) const override {
    // The text comes back for unlocked content too and is never nullopt, so a result here does not
    // prove that the content is locked.
    return "Unlock " + std::string(engine::EnumNames<GatedContentType>::name(content));
  }
};

// Settings, Quests, TestStructures and TestMobiles own what they hold. The setups behind raw
// pointers in the other tables are borrowed, so the test has to keep them alive for as long as the
// state may be asked for them.
class TestRealmState : public RealmState {
 public:
  // The grid goes both to the base and to the Grid field. Assigning Grid later changes what
  // HexGrid() answers, not the grid the base was built with.
  explicit TestRealmState(VorudizovEdade::HexGrid& grid) : RealmState(grid), Grid(&grid) {}

  // ---- settable answers ----
  VorudizovEdade::HexGrid* Grid;
  RealmModeType Mode = RealmModeType::Normal;
  int32_t CompletedBattleQuests = 0;
  float Time = 0.0f;
  // Empty at first, so BattleSystemSettings answers null until a test creates the settings.
  std::unique_ptr<BattleSystemSetup> Settings;
  SharedHuntingPrey* Prey = nullptr;
  // Separate from the locks in TestGatedContent: raising this flag does not unlock any entry
  // there.
  bool UnlockContentFlag = false;
  bool Tutorial = false;
  int32_t CitySpacing = 0;
  int32_t CityMarkets = 0;
  // BattleQuestsSetup hands out a span over this vector. Adding a quest may move the storage, so a
  // span taken earlier must not be used afterwards.
  std::vector<std::unique_ptr<BattleSystemSetup::QuestSetup>> Quests;
  const BattleSystemSetup::SeasonModifiersSetup* SeasonModifiers = nullptr;
  std::map<SystemManagerType, const SystemManagerSetup*> SystemManagerSetups;
  std::map<::GridCellType, const StructureSetup*> StructureSetups;
  std::map<MobileType, const MobileSetup*> MobileSetups;
  // Indexed by tier; a tier outside the table answers 0.
  std::vector<int32_t> CityRanges, CitySizes, CityWalls, CityWorkers;
  // The transparent comparator lets find take a string_view, so a lookup by name needs no
  // temporary std::string.
  std::map<std::string, const BattleSystemSetup::MissionSetup*, std::less<>> Missions;
  // One map answers two questions. A cell stored with ResourceType::None still counts as having
  // pickups, while its type reads the same as that of a cell without an entry.
  std::map<const GridCell*, ResourceType> Pickups;
  // The water sources by cell, as the client keeps them.
  std::map<const GridCell*, WaterSource> WaterSources;
  // The resource is passed by reference, so the callback can choose what is charged as well as
  // return the amount.
  std::function<int32_t(int32_t, ResourceType&, ::GridCellType, ::CellActionType)> SpeedupCost;
  std::map<::GridCellType, ConstructionCost> ConstructionCosts;
  std::map<MobileType, ConstructionCost> MobileCosts;
  // Keyed by the exact type and tier. An entry for tier 2 does not answer for tier 3, which yields
  // null.
  std::map<std::pair<::GridCellType, int32_t>, ConstructionCost> UpgradeCosts;
  float DemolishTimeFactor = 1.0f;
  float RuinedDemolishTimeFactor = 1.0f;
  std::map<::GridCellType, int32_t> FullSkilledBonusPercents;
  std::map<GoldCostType, int32_t> GoldCosts;
  std::map<::MasterType, const BattleSystemSetup::MasterDetails*> MasterDetails;
  // Independent of Prey: setting the shared prey object puts no cell in here, and
  // CellHasHuntingPrey looks only at this set.
  std::set<const GridCell*> PreyCells;
  std::vector<int32_t> ExchangeRates, GoldExchangeRates;
  // The player action texts: the id's name, with the arguments in brackets
  // when there are any ("Castle_Condition_TooClose(3)"); false answers none,
  // as a realm state without texts does.
  bool FormatsPlayerActionErrors = true;

  // The structure and mobile each cell shows; the state owns them.
  std::map<const GridCell*, std::unique_ptr<TestStructure>> TestStructures;
  std::map<const GridCell*, std::unique_ptr<TestMobile>> TestMobiles;
  // A second call for the same cell destroys the first structure, and references to it dangle.
  // Adding structures to other cells leaves earlier references valid, since each structure has its
  // own allocation.
  TestStructure& AddStructure(const GridCell* cell) {
    auto& slot = TestStructures[cell];
    slot = std::make_unique<TestStructure>();
    return *slot;
  }
  // Replaces like AddStructure, but in a map of its own, so one cell can show a structure and a
  // mobile together.
  TestMobile& AddMobile(const GridCell* cell) {
    auto& slot = TestMobiles[cell];
    slot = std::make_unique<TestMobile>();
    return *slot;
  }
  // Direct access to the sets and counters the state stream fills.
  tsl::ordered_set<GridCell*>& ConstructedCastles() { return m_constructedCastles; }
  // These containers iterate in insertion order, so the order in which a test adds cells is the
  // order a reader meets them.
  tsl::ordered_set<GridCell*>& ConstructedMarkets() { return m_constructedMarkets; }
  tsl::ordered_set<GridCell*>& FishingHutCells() { return m_fishingHuts; }
  // Each list belongs to one castle. Adding a neighbour to one list does not add the reverse link,
  // so a mutual connection takes two entries.
  tsl::ordered_map<GridCell*, std::vector<GridCell*>>& CastleConnectionLists() { return m_castleConnectionLists; }
  // Both counters are written together, so a test that changes one has to pass the current value
  // of the other again.
  void SetMarketCounters(int32_t activeMarkets, int32_t cattleBought) {
    m_activeMarkets = activeMarkets;
    m_cattleBought = cattleBought;
  }
  void SetLordHonor(int32_t honour) { m_lordHonor = honour; }

  // ---- what the readers reported ----
  std::vector<GridCell*> CellActionsChanged;

  // Shortcuts for the stores tests fill by hand.
  void SetSeasonTimer(std::optional<EventTimer> timer) { m_seasonTimer = timer; }
  // Passing std::nullopt takes the timer away again.
  void SetAdvisorTimer(std::optional<EventTimer> timer) { m_advisorTimer = timer; }

  // ---- the virtual operations ----
  RealmModeType RealmMode() const override { return Mode; }
  int32_t CompletedBattleQuestsCount() const override { return CompletedBattleQuests; }
  float GameTime() const override { return Time; }
  // This function shares its name with the grid type and hides it inside the class, which is why
  // the type is written with its namespace here.
  VorudizovEdade::HexGrid* HexGrid() const override { return Grid; }
  const BattleSystemSetup* BattleSystemSettings() const override { return Settings.get(); }
  SharedHuntingPrey* HuntingPrey() const override { return Prey; }
  bool UnlockContent() const override { return UnlockContentFlag; }
  bool TutorialActive() const override { return Tutorial; }
  int32_t MinCitySpacing() const override { return CitySpacing; }
  int32_t MaxCityMarkets() const override { return CityMarkets; }
  std::span<const std::unique_ptr<BattleSystemSetup::QuestSetup>> BattleQuestsSetup() const override { return Quests; }
  const BattleSystemSetup::SeasonModifiersSetup* SeasonModifiersSetup() const override { return SeasonModifiers; }
  const SystemManagerSetup* GetSystemManagerSetup(SystemManagerType type) const override {
    // The cast gives Find its return type. A bare nullptr would deduce std::nullptr_t, which
    // cannot carry the setup pointer.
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
  // The factors are alternatives and are not multiplied: with 2.0 for standing and 0.5 for ruined,
  // a ruin gets 0.5.
  float GetDemolishTimeFactor(bool ruined) const override { return ruined ? RuinedDemolishTimeFactor : DemolishTimeFactor; }
  int32_t FullSkilledWorkersBonusPercent(::GridCellType type) const override {
    return Find(FullSkilledBonusPercents, type, 0);
  }
  // A cost no test has set reads as 0, the same as one set to 0.
  int32_t GetGoldCost(GoldCostType type) const override { return Find(GoldCosts, type, 0); }
  const BattleSystemSetup::MasterDetails* MasterTypeDetails(::MasterType type) const override {
    return Find(MasterDetails, type, static_cast<const BattleSystemSetup::MasterDetails*>(nullptr));
  }
  bool CellHasHuntingPrey(const GridCell* cell) const override { return PreyCells.count(cell) != 0; }
  std::optional<std::string> FormatPlayerActionError(const PlayerActionEvaluator& /*evaluator*/, LocalizedStringID id,
                                                     std::span<const std::string> arguments) const override {
    if (!FormatsPlayerActionErrors) return std::nullopt;
    std::string text(engine::EnumNames<LocalizedStringID>::name(id));
    // The first argument brings the opening bracket and later ones a comma, so 3 and 5 add "(3,5"
    // and the line below closes it. Without arguments the bare name remains.
    for (size_t i = 0; i < arguments.size(); ++i) text += (i == 0 ? "(" : ",") + arguments[i];
    if (!arguments.empty()) text += ")";
    return text;
  }
  std::span<const int32_t> MarketCountExchangeRates() const override { return ExchangeRates; }
  std::span<const int32_t> MarketCountGoldExchangeRates() const override { return GoldExchangeRates; }
  // Reports are kept in call order and not merged: a cell reported twice is listed twice. A test
  // that looks at one step clears the list before it.
  void OnCellActionsChanged(GridCell* cell) override { CellActionsChanged.push_back(cell); }
  // The view points at the structure the state owns, so later changes to its fields show through
  // it until AddStructure replaces it.
  const StructureStateView* StructureView(const GridCell& cell) const override {
    auto it = TestStructures.find(&cell);
    return it == TestStructures.end() ? nullptr : it->second.get();
  }
  const MobileStateView* MobileView(const GridCell& cell) const override {
    auto it = TestMobiles.find(&cell);
    return it == TestMobiles.end() ? nullptr : it->second.get();
  }

 private:
  // Returns a copy, which suits pointers, enums and numbers. Costs go through FindPtr because
  // their callers expect an address.
  template <class Map, class K, class V>
  static V Find(const Map& map, const K& key, V fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
  }
  // The address is that of the entry inside the map. Inserting other keys leaves it valid, erasing
  // the entry does not.
  template <class Map, class K>
  static const ConstructionCost* FindPtr(const Map& map, const K& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
  }
  // With the table {4, 6, 9}, tier 2 gives 9, while tiers 3 and -1 give 0. The sign is tested
  // before the casts, so a negative tier is never used as an index.
  static int32_t ByTier(const std::vector<int32_t>& table, int32_t tier) {
    return tier >= 0 && static_cast<size_t>(tier) < table.size() ? table[static_cast<size_t>(tier)] : 0;
  }
};

}  // namespace testing_realm
