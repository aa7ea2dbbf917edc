/*
 * Turns each event on the realm map into an object that is filled once by its constructor and then
 * only read. Code that holds a record as a GameAction can ask whether cells changed, which cell
 * type is concerned, and which metrics id and values to report; a record that leaves one of these
 * out falls back on the base class. Two small bases, one for events without data and one for
 * events that name a single cell type, carry the simplest records. Some records copy what they
 * need, while others keep pointers to cells and costs, so the moment of reading matters for those.
 */
#pragma once
// The game action records of work on the realm: construction and buildings,
// terrain and water, connections, regions and discoveries, collection,
// herds, workers, and raiders and invaders on the map. (The construction,
// upgrade, region-opened and prey-tracked records are in
// GameActionRecords.h.) Cells, costs and package lists are the creator's,
// which outlives the record; values read from a kept cell are read when the
// record reports.
#include <cstdint>
#include <string>

#include "quests/shared/GameAction.h"
#include "realm/model/MobileType.h"
#include "realm/rules/GrazerActionType.h"
#include "tuning/BattleType.h"
#include "tuning/CellActionType.h"

// A record without members or metrics; only whether cells changed.
template <bool Changed>
class GameActionPlain : public GameAction {
 public:
  // Fixed by the template argument, so the true and false variants are unrelated types with no
  // common base below GameAction.
  bool CellsChanged() const override { return Changed; }
};

// A record that names one cell type and answers it as its CellType.
class GameActionOfCellType : public GameAction {
 public:
  // Explicit, and it stays explicit when derived records inherit it, so a bare cell type never
  // turns into a record by itself.
  explicit GameActionOfCellType(::GridCellType cellType) : m_cellType(cellType) {}
  // The derived records below all rely on this answer; one that leaves cells untouched would have
  // to override it.
  bool CellsChanged() const override { return true; }
  ::GridCellType CellType() const override { return m_cellType; }

 private:
  ::GridCellType m_cellType;
};

// ---- construction and buildings ----

class GameActionStartConstruction : public GameAction {
 public:
  // The cost is stored as a pointer and not copied, so a temporary passed here would dangle as
  // soon as the calling statement ends.
  GameActionStartConstruction(::GridCellType type, const VorudizovEdade::ConstructionCost* cost)
      : m_type(type), m_cost(cost) {}
  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override { return "Start_Construction"; }
  GameActionMetrics MetricsValues() const override;

 private:
  ::GridCellType m_type;
  const VorudizovEdade::ConstructionCost* m_cost;
};

// CellType is not overridden, so asking this record for it gives the base class's answer and not
// the type of the kept cell.
class GameActionCancelConstruction : public GameAction {
 public:
  GameActionCancelConstruction(const VorudizovEdade::GridCell* cell, const VorudizovEdade::ConstructionCost* refund)
      : m_cell(cell), m_refund(refund) {}
  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override { return "Cancel_Construction"; }
  GameActionMetrics MetricsValues() const override;

 private:
  const VorudizovEdade::GridCell* m_cell;
  const VorudizovEdade::ConstructionCost* m_refund;
};

// Holds the building's type by value instead of the cell, so the report stays the same after the
// cell has been cleared or built over.
class GameActionBuildingDemolished : public GameActionOfCellType {
 public:
  using GameActionOfCellType::GameActionOfCellType;
  std::optional<std::string> MetricsID() const override { return "Building_Demolish"; }
  // The key is Building here but Building_Type in the ruined record, so whoever reads the metrics
  // has to look for both.
  GameActionMetrics MetricsValues() const override { return {{"Building", GameActionEnumValue::Of(CellType())}}; }
};

// CellType answers the type handed in by the creator, not what Cell() holds now; the two can
// differ once the cell has changed.
class GameActionBuildingDestroyed : public GameAction {
 public:
  GameActionBuildingDestroyed(const VorudizovEdade::GridCell* cell, ::GridCellType cellType)
      : m_cell(cell), m_previousCellType(cellType) {}
  bool CellsChanged() const override { return true; }
  ::GridCellType CellType() const override { return m_previousCellType; }
  const VorudizovEdade::GridCell* Cell() const { return m_cell; }

 private:
  const VorudizovEdade::GridCell* m_cell;
  ::GridCellType m_previousCellType;
};

class GameActionBuildingRuined : public GameActionOfCellType {
 public:
  using GameActionOfCellType::GameActionOfCellType;
  std::optional<std::string> MetricsID() const override { return "Building_Ruined"; }
  // Goes through the CellType accessor because m_cellType is private to GameActionOfCellType.
  GameActionMetrics MetricsValues() const override { return {{"Building_Type", GameActionEnumValue::Of(CellType())}}; }
};

// Adds no data or metrics of its own; the class is all that tells it from the unstaffed record.
class GameActionBuildingStaffed : public GameActionOfCellType {
 public:
  using GameActionOfCellType::GameActionOfCellType;
};

class GameActionBuildingUnstaffed : public GameActionOfCellType {
 public:
  using GameActionOfCellType::GameActionOfCellType;
};

class GameActionForceComplete : public GameAction {
 public:
  // The initialiser list follows the order of the members, cost first, and not that of the
  // parameters. Members are initialised in declaration order whatever the list says, so keep the
  // two in step when adding a field.
  GameActionForceComplete(::GridCellType gridCellType, ::CellActionType actionType, int32_t cost,
                          ::ResourceType costResource)
      : m_cost(cost), m_costResource(costResource), m_cellActionType(actionType), m_building(gridCellType) {}
  // The one construction record that answers false: finishing an action for a price is not itself
  // reported as a change of cells.
  bool CellsChanged() const override { return false; }
  std::optional<std::string> MetricsID() const override { return "Action_Complete"; }
  GameActionMetrics MetricsValues() const override;

 private:
  int32_t m_cost;
  ::ResourceType m_costResource;
  ::CellActionType m_cellActionType;
  ::GridCellType m_building;
};

// Has value members only, so it remains valid whatever happens to the cell later. That is also
// what allows a record to be made without a cell at all.
class GameActionClearComplete : public GameAction {
 public:
  // Build the record while the cell is still in the state to be reported, because later changes to
  // the cell do not reach it.
  explicit GameActionClearComplete(const VorudizovEdade::GridCell& cell);
  // For a record of a cell's state without building the cell.
  GameActionClearComplete(::GridCellType cellType, int32_t x, int32_t y, bool isRuins, bool isTrees)
      : m_isRuins(isRuins), m_isTrees(isTrees), m_x(x), m_y(y), m_cellType(cellType) {}
  bool CellsChanged() const override { return true; }
  ::GridCellType CellType() const override { return m_cellType; }
  std::optional<std::string> MetricsID() const override { return "Clear"; }
  GameActionMetrics MetricsValues() const override;

  bool IsRuins() const { return m_isRuins; }
  bool IsTrees() const { return m_isTrees; }
  int32_t X() const { return m_x; }
  int32_t Y() const { return m_y; }

 private:
  // This flag and the next are independent: the second constructor accepts any combination, so do
  // not assume that exactly one of them is set.
  bool m_isRuins;
  bool m_isTrees;
  int32_t m_x;
  int32_t m_y;
  ::GridCellType m_cellType;
};

class GameActionClearDepositComplete : public GameAction {
 public:
  // Only a cell type outlives this constructor. Unlike GameActionClearComplete, the record cannot
  // say where the deposit was.
  explicit GameActionClearDepositComplete(const VorudizovEdade::GridCell& cell);
  bool CellsChanged() const override { return true; }
  ::GridCellType CellType() const override { return m_cellType; }
  std::optional<std::string> MetricsID() const override { return "Clear_Deposit"; }
  // The key is CellType without an underscore, while the assign-worker record uses Cell_Type;
  // renaming either changes the reported data.
  GameActionMetrics MetricsValues() const override { return {{"CellType", GameActionEnumValue::Of(m_cellType)}}; }

 private:
  ::GridCellType m_cellType;
};

// ---- terrain and water ----

class GameActionRaiseLowerComplete : public GameAction {
 public:
  // The position ends up in m_x and m_y, but the cost remains a pointer, so after construction the
  // record depends on the cost object and no longer on the cell.
  GameActionRaiseLowerComplete(const VorudizovEdade::GridCell& cell, bool raised,
                               const VorudizovEdade::ConstructionCost* cost);
  bool CellsChanged() const override { return true; }
  // One class serves two events: raised true reports Terrain_Raise, false reports Terrain_Lower.
  // Values and accessors are shared between them.
  std::optional<std::string> MetricsID() const override { return m_raised ? "Terrain_Raise" : "Terrain_Lower"; }
  GameActionMetrics MetricsValues() const override;

  bool Raised() const { return m_raised; }
  int32_t X() const { return m_x; }
  int32_t Y() const { return m_y; }

 private:
  bool m_raised;
  int32_t m_x;
  int32_t m_y;
  const VorudizovEdade::ConstructionCost* m_cost;
};

class GameActionTerrainModified : public GameAction {
 public:
  // Both totals are int32_t and the low one comes first; swapped arguments would compile without a
  // warning.
  GameActionTerrainModified(int32_t totalVeryLowCells, int32_t totalVeryHighCells)
      : m_totalVeryLowCells(totalVeryLowCells), m_totalVeryHighCells(totalVeryHighCells) {}
  bool CellsChanged() const override { return true; }
  int32_t TotalVeryLowCells() const { return m_totalVeryLowCells; }
  int32_t TotalVeryHighCells() const { return m_totalVeryHighCells; }

 private:
  int32_t m_totalVeryLowCells;
  int32_t m_totalVeryHighCells;
};

class GameActionRealmWaterModified : public GameAction {
 public:
  // The parameters run deep water, buildings, wheat, but the members run deep water, wheat,
  // buildings. A call with (4, 2, 7) gives 2 from TotalWaterfrontBuildings and 7 from
  // TotalWaterfrontWheat. All three share one type, so the compiler cannot catch a mix-up.
  GameActionRealmWaterModified(int32_t totalDeepWaterCells, int32_t totalWaterfrontBuildings,
                               int32_t totalWaterfrontWheat)
      : m_totalDeepWaterCells(totalDeepWaterCells), m_totalWaterfrontWheat(totalWaterfrontWheat),
        m_totalWaterfrontBuildings(totalWaterfrontBuildings) {}
  bool CellsChanged() const override { return true; }
  int32_t TotalDeepWaterCells() const { return m_totalDeepWaterCells; }
  int32_t TotalWaterfrontWheat() const { return m_totalWaterfrontWheat; }
  int32_t TotalWaterfrontBuildings() const { return m_totalWaterfrontBuildings; }

 private:
  int32_t m_totalDeepWaterCells;
  int32_t m_totalWaterfrontWheat;
  int32_t m_totalWaterfrontBuildings;
};

// Reports an id without values of its own; the answer on changed cells comes from the template
// argument, true here and false for the two flood protection records.
class GameActionDamFilled : public GameActionPlain<true> {
 public:
  std::optional<std::string> MetricsID() const override { return "Dam_Filled"; }
};

// Activation and deactivation are two classes with fixed ids, unlike raising and lowering terrain,
// where one class chooses the id by a flag.
class GameActionFloodProtectionActivated : public GameActionPlain<false> {
 public:
  std::optional<std::string> MetricsID() const override { return "Flood_Protection_Activated"; }
};

class GameActionFloodProtectionDeactivated : public GameActionPlain<false> {
 public:
  std::optional<std::string> MetricsID() const override { return "Flood_Protection_Deactivated"; }
};

// ---- connections ----

class GameActionConnectWatchTower : public GameActionPlain<true> {};

// Gives the type of the connected cell but no position, so a reader that needs the cell itself
// cannot get it from here.
class GameActionTownConnected : public GameActionOfCellType {
 public:
  using GameActionOfCellType::GameActionOfCellType;
};

class GameActionTownDisconnected : public GameActionOfCellType {
 public:
  using GameActionOfCellType::GameActionOfCellType;
};

// Holds the castle and not the new count, so a reader has to work the count out from the cell, as
// it stands at the time of reading.
class GameActionCastleConnectionCountChange : public GameAction {
 public:
  explicit GameActionCastleConnectionCountChange(VorudizovEdade::GridCell* castle) : m_castle(castle) {}
  bool CellsChanged() const override { return true; }
  // The pointer is not const: even a const record hands out a cell that the reader can modify.
  VorudizovEdade::GridCell* Castle() const { return m_castle; }

 private:
  VorudizovEdade::GridCell* m_castle;
};

// Has the same shape as the record above but does not derive from it, so code that picks records
// by class must handle the two separately.
class GameActionCastleTierConnectionCountChange : public GameAction {
 public:
  explicit GameActionCastleTierConnectionCountChange(VorudizovEdade::GridCell* castle) : m_castle(castle) {}
  bool CellsChanged() const override { return true; }
  VorudizovEdade::GridCell* Castle() const { return m_castle; }

 private:
  VorudizovEdade::GridCell* m_castle;
};

class GameActionTavernConnectionCountChange : public GameAction {
 public:
  explicit GameActionTavernConnectionCountChange(VorudizovEdade::GridCell* tavern) : m_tavern(tavern) {}
  bool CellsChanged() const override { return true; }
  // Returned as it was passed in, without a null check.
  VorudizovEdade::GridCell* Tavern() const { return m_tavern; }

 private:
  VorudizovEdade::GridCell* m_tavern;
};

// ---- regions and discoveries ----

class GameActionRegionOpened : public GameAction {
 public:
  // cost is null for a region opened by renown.
  GameActionRegionOpened(int32_t regionOpened, const VorudizovEdade::ConstructionCost* cost)
      : m_regionOpened(regionOpened), m_cost(cost) {}
  bool CellsChanged() const override { return true; }
  // Differs from the Region_Opened id of GameActionOpenRegion, which keeps the reports of the two
  // records apart.
  std::optional<std::string> MetricsID() const override { return "Region_Unlock"; }
  GameActionMetrics MetricsValues() const override;

 private:
  int32_t m_regionOpened;
  // Check this before reading a price: an opening by renown leaves it null while m_regionOpened is
  // still set.
  const VorudizovEdade::ConstructionCost* m_cost;
};

// Has neither data nor an id; its type is the whole message.
class GameActionAllRegionsOpen : public GameActionPlain<true> {};

class GameActionDepositFound : public GameActionOfCellType {
 public:
  using GameActionOfCellType::GameActionOfCellType;
  std::optional<std::string> MetricsID() const override { return "Deposit_Found"; }
  GameActionMetrics MetricsValues() const override { return {{"Deposit_Type", GameActionEnumValue::Of(CellType())}}; }
};

class GameActionProspectCompleted : public GameAction {
 public:
  explicit GameActionProspectCompleted(int32_t digCount) : m_digCount(digCount) {}
  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override { return "Prospect"; }
  // The count is reported as passed, without the factor of ten that the collection records use: 3
  // digs give a Dig_Count of 3.
  GameActionMetrics MetricsValues() const override { return {{"Dig_Count", m_digCount}}; }

 private:
  int32_t m_digCount;
};

class GameActionTombDiscovered : public GameActionPlain<true> {
 public:
  std::optional<std::string> MetricsID() const override { return "Tomb_Discovered"; }
};

// ---- collection ----
// Amounts gathered by working buildings and herds are kept at ten times the
// amount gathered.

class GameActionExtraction : public GameAction {
 public:
  // An amount of 25 is stored as 250. The product is computed in int32_t, so the amount has to
  // stay within 214748364 in either direction to avoid overflow; the same limit holds for the
  // other records that multiply by ten.
  GameActionExtraction(::GridCellType extractedType, ::GridCellType extractorType, ::ResourceType resourceType,
                       int32_t amount)
      : m_amount(amount * 10), m_resourceType(resourceType), m_extractedType(extractedType),
        m_extractorType(extractorType) {}
  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override { return "Terrain_Mined"; }
  GameActionMetrics MetricsValues() const override;

  // Returns the scaled figure; divide by ten to get back what the creator passed.
  int32_t Amount() const { return m_amount; }
  ::ResourceType ResourceType() const { return m_resourceType; }
  ::GridCellType ExtractedType() const { return m_extractedType; }
  ::GridCellType ExtractorType() const { return m_extractorType; }

 private:
  int32_t m_amount;
  ::ResourceType m_resourceType;
  ::GridCellType m_extractedType;
  ::GridCellType m_extractorType;
};

// The wheat harvest, felled trees: one amount and a fixed report.
class GameActionCropHarvested : public GameAction {
 public:
  explicit GameActionCropHarvested(int32_t amount) : m_amount(amount * 10) {}
  bool CellsChanged() const override { return true; }
  // The id is fixed and no resource is stored, so a harvest of anything else would still be
  // reported as wheat.
  std::optional<std::string> MetricsID() const override { return "Wheat_Harvest"; }
  GameActionMetrics MetricsValues() const override;
  int32_t Amount() const { return m_amount; }

 private:
  int32_t m_amount;
};

class GameActionForestChopped : public GameAction {
 public:
  // Callers pass the plain amount. Passing one that is already scaled, such as 50 for 5, would
  // store 500.
  explicit GameActionForestChopped(int32_t amount) : m_amount(amount * 10) {}
  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override { return "Trees_Fell"; }
  GameActionMetrics MetricsValues() const override;
  int32_t Amount() const { return m_amount; }

 private:
  int32_t m_amount;
};

class GameActionFishFished : public GameAction {
 public:
  // Neither value has an accessor, so the scaled amount and the resource can leave the record only
  // through MetricsValues.
  GameActionFishFished(int32_t amount, ::ResourceType resource) : m_amount(amount * 10), m_resource(resource) {}
  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override { return "Fish_Fished"; }
  GameActionMetrics MetricsValues() const override;

 private:
  int32_t m_amount;
  ::ResourceType m_resource;
};

class GameActionNaturalResourceCollected : public GameAction {
 public:
  // The amount is kept as passed.
  GameActionNaturalResourceCollected(const VorudizovEdade::GridCell& cell, ::ResourceType resourceType, int32_t amount);
  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override { return "NaturalResource_Collected"; }
  GameActionMetrics MetricsValues() const override;

  ::ResourceType ResourceType() const { return m_resourceType; }
  // No position is stored here, unlike in GameActionClearComplete, so the kept cell must still
  // exist when X or Y is called.
  int32_t X() const;
  int32_t Y() const;

 private:
  ::ResourceType m_resourceType;
  // Not comparable with the amounts of the harvest records: 30 stays 30 here but would be 300
  // there, so do not add them together without converting.
  int32_t m_amount;
  // Comes from a reference, so it is not null, but it does not keep the cell alive. The type is
  // held separately in m_cellType and does not follow later changes of the cell.
  const VorudizovEdade::GridCell* m_cell;
  ::GridCellType m_cellType;
};

class GameActionRushCollection : public GameAction {
 public:
  // Only the amount is scaled; the realm total is a number of collections and stays as passed. An
  // amount of 5 with a total of 3 gives 50 from ResourcesProduced and 3 from
  // RealmTotalRushedCollections.
  GameActionRushCollection(::GridCellType collector, int32_t amount, int32_t realmTotalRushCollections)
      : m_collector(collector), m_resourcesProduced(amount * 10),
        m_realmTotalRushedCollections(realmTotalRushCollections) {}
  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override;
  GameActionMetrics MetricsValues() const override;

  ::GridCellType Collector() const { return m_collector; }
  int32_t ResourcesProduced() const { return m_resourcesProduced; }
  int32_t RealmTotalRushedCollections() const { return m_realmTotalRushedCollections; }

 private:
  ::GridCellType m_collector;
  int32_t m_resourcesProduced;
  int32_t m_realmTotalRushedCollections;
};

class GameActionMobileCollection : public GameAction {
 public:
  // The collector type is the first parameter but the second member; the list follows the members.
  GameActionMobileCollection(::GridCellType collectorType, VorudizovEdade::GrazerActionType collectionAction,
                             int32_t amount)
      : m_collectionAction(collectionAction), m_collectorType(collectorType), m_amount(amount * 10) {}
  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override;
  GameActionMetrics MetricsValues() const override;

  // Only the action can be read back directly; the collector type and the scaled amount have no
  // accessor.
  VorudizovEdade::GrazerActionType CollectionAction() const { return m_collectionAction; }

 private:
  VorudizovEdade::GrazerActionType m_collectionAction;
  ::GridCellType m_collectorType;
  int32_t m_amount;
};

class GameActionWheatComplete : public GameAction {
 public:
  // The total is taken on trust from the creator: the record neither counts nor checks it.
  explicit GameActionWheatComplete(int32_t totalRealmCompleteWheat) : m_total(totalRealmCompleteWheat) {}
  bool CellsChanged() const override { return true; }
  int32_t TotalRealmCompleteWheat() const { return m_total; }

 private:
  int32_t m_total;
};

class GameActionTreeGrowthComplete : public GameAction {
 public:
  // A number of trees and not a gathered amount, so it is not multiplied by ten.
  explicit GameActionTreeGrowthComplete(int32_t fullyGrownTreeCount) : m_count(fullyGrownTreeCount) {}
  bool CellsChanged() const override { return true; }
  int32_t FullyGrownTreeCount() const { return m_count; }

 private:
  int32_t m_count;
};

// ---- herds ----

class GameActionPurchaseGrazers : public GameAction {
 public:
  GameActionPurchaseGrazers(VorudizovEdade::MobileType mobileType, const VorudizovEdade::ConstructionCost* cost,
                            int32_t totalRealmGrazers)
      : m_mobileType(mobileType), m_totalRealmGrazers(totalRealmGrazers), m_cost(cost) {}
  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override {
    // Whatever is not Sheep is reported as Cattle_Purchase, so a further kind of grazer would need
    // its own branch here.
    return m_mobileType == VorudizovEdade::MobileType::Sheep ? "Sheep_Purchase" : "Cattle_Purchase";
  }
  GameActionMetrics MetricsValues() const override;

  // Within the class the plain name MobileType now means this function, which is why the type is
  // written with its namespace.
  VorudizovEdade::MobileType MobileType() const { return m_mobileType; }
  int32_t TotalRealmGrazers() const { return m_totalRealmGrazers; }

 private:
  VorudizovEdade::MobileType m_mobileType;
  int32_t m_totalRealmGrazers;
  const VorudizovEdade::ConstructionCost* m_cost;
};

class GameActionGrazerGroupSizeChanged : public GameAction {
 public:
  // The new size is stored unchecked, so a group that shrinks to 0 is passed on as 0.
  GameActionGrazerGroupSizeChanged(VorudizovEdade::MobileType mobileType, int32_t newSize)
      : m_newGroupSize(newSize), m_mobileType(mobileType) {}
  bool CellsChanged() const override { return true; }
  int32_t NewGroupSize() const { return m_newGroupSize; }
  VorudizovEdade::MobileType MobileType() const { return m_mobileType; }

 private:
  int32_t m_newGroupSize;
  VorudizovEdade::MobileType m_mobileType;
};

// ---- workers ----

class GameActionAssignWorker : public GameAction {
 public:
  // Position and type are held as values and the cell is not kept, so the record goes on
  // describing the cell as it was at the assignment.
  GameActionAssignWorker(const VorudizovEdade::GridCell& cell, bool skilled);
  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override {
    // The flag shows only in this id: there is no Skilled accessor here, as there is in the
    // recruit and replace records.
    return m_skilled ? "SkilledWorker_Assign" : "Worker_Assign";
  }
  GameActionMetrics MetricsValues() const override { return {{"Cell_Type", GameActionEnumValue::Of(m_cellType)}}; }

  int32_t X() const { return m_x; }
  int32_t Y() const { return m_y; }

 private:
  int32_t m_x;
  int32_t m_y;
  bool m_skilled;
  ::GridCellType m_cellType;
};

class GameActionRecruitWorker : public GameAction {
 public:
  GameActionRecruitWorker(int32_t amount, bool skilled) : m_amount(amount), m_skilled(skilled) {}
  // The only worker record that answers false; assigning, replacing, training and completing all
  // report changed cells.
  bool CellsChanged() const override { return false; }
  int32_t Amount() const { return m_amount; }
  bool Skilled() const { return m_skilled; }

 private:
  int32_t m_amount;
  bool m_skilled;
};

// Carries no amount, so one record cannot say that several workers were replaced.
class GameActionReplaceWorker : public GameAction {
 public:
  explicit GameActionReplaceWorker(bool skilled) : m_skilled(skilled) {}
  bool CellsChanged() const override { return true; }
  bool Skilled() const { return m_skilled; }

 private:
  bool m_skilled;
};

class GameActionTrainWorkers : public GameAction {
 public:
  explicit GameActionTrainWorkers(int32_t amount) : m_amount(amount) {}
  bool CellsChanged() const override { return true; }
  int32_t Amount() const { return m_amount; }

 private:
  int32_t m_amount;
};

// Says that cells changed but neither which worker nor which cell was involved.
class GameActionWorkerCompleted : public GameActionPlain<true> {};

// ---- raiders and invaders ----

class GameActionCreateInvaders : public GameAction {
 public:
  // The strings are taken by value and moved into the members, so temporaries can be passed. The
  // type comes before the mission name in the call, the reverse of the member order, and a swap
  // would compile because both are strings.
  GameActionCreateInvaders(const VorudizovEdade::GridCell* cell, std::string type, std::string missionName)
      : m_cell(cell), m_missionName(std::move(missionName)), m_type(std::move(type)) {}
  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override { return "Create_Invaders"; }
  GameActionMetrics MetricsValues() const override;

 private:
  // The only borrowed member; the two strings belong to the record.
  const VorudizovEdade::GridCell* m_cell;
  std::string m_missionName;
  std::string m_type;
};

class GameActionInvaderTributePaid : public GameAction {
 public:
  GameActionInvaderTributePaid(const VorudizovEdade::GridCell* cell, const VorudizovEdade::ConstructionCost* cost)
      : m_cell(cell), m_cost(cost) {}
  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override { return "Invaders_Tribute_Paid"; }
  GameActionMetrics MetricsValues() const override;

 private:
  const VorudizovEdade::GridCell* m_cell;
  const VorudizovEdade::ConstructionCost* m_cost;
};

// Invaders gone from a cell: the report names the cell.
class GameActionInvadersAtCell : public GameAction {
 public:
  explicit GameActionInvadersAtCell(const VorudizovEdade::GridCell* cell) : m_cell(cell) {}
  bool CellsChanged() const override { return true; }
  // Shared by the two records below, which add only their ids, so a change to these values alters
  // both reports. The id is not set in this class.
  GameActionMetrics MetricsValues() const override;

 private:
  const VorudizovEdade::GridCell* m_cell;
};

class GameActionInvadersDestroyedByWater : public GameActionInvadersAtCell {
 public:
  using GameActionInvadersAtCell::GameActionInvadersAtCell;
  std::optional<std::string> MetricsID() const override { return "Invaders_Destroyed_By_Water"; }
};

class GameActionInvadersFinishedLooting : public GameActionInvadersAtCell {
 public:
  using GameActionInvadersAtCell::GameActionInvadersAtCell;
  std::optional<std::string> MetricsID() const override { return "Invaders_Finished_Looting"; }
};

class GameActionInvadersRaidedCityCell : public GameAction {
 public:
  // The two cells have the same type, so their order in the call matters: first the cell, then its
  // target. The flag is fixed at construction, whereas the cells can still change before they are
  // read.
  GameActionInvadersRaidedCityCell(const VorudizovEdade::GridCell* cell, const VorudizovEdade::GridCell* targetCell,
                                   bool onlyWallsWereDestroyed)
      : m_cell(cell), m_targetCell(targetCell), m_onlyWallsWereDestroyed(onlyWallsWereDestroyed) {}
  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override { return "Invaders_Raided_City_Cell"; }
  GameActionMetrics MetricsValues() const override;

 private:
  const VorudizovEdade::GridCell* m_cell;
  const VorudizovEdade::GridCell* m_targetCell;
  bool m_onlyWallsWereDestroyed;
};

class GameActionInvaderBattleResult : public GameAction {
 public:
  // The parameters arrive in the reverse of the member order: result, battle type, cell.
  GameActionInvaderBattleResult(bool playerWon, ::BattleType battleType, const VorudizovEdade::GridCell* cell)
      : m_cell(cell), m_battleType(battleType), m_playerWon(playerWon) {}
  // A battle's outcome does not count as a change of cells, just as in GameActionBattleResult; a
  // raid on a city cell does.
  bool CellsChanged() const override { return false; }
  std::optional<std::string> MetricsID() const override { return "Invader_Battle_Result"; }
  GameActionMetrics MetricsValues() const override;

 private:
  const VorudizovEdade::GridCell* m_cell;
  ::BattleType m_battleType;
  bool m_playerWon;
};
