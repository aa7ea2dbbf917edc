#pragma once
// One hexagonal cell of the realm grid: what the server tells about it (kind,
// position, terrain level, water, grass, lock, wetness, the attacking camp),
// links to its grid, region, structure and mobile, and the two neighbour sets
// every search walks. The client's cell class derives from it; the grid
// creates cells through HexGrid::CreateGridCell.
#include <cstdint>
#include <memory>
#include <string>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <tsl/ordered_map.h>

#include "realm/model/CellKeys.h"
#include "realm/model/GridCellLockingType.h"
#include "realm/model/GridCellNeighbours.h"
#include "tuning/GridCellType.h"
#include "tuning/MasterEffectType.h"
#include "tuning/MasterType.h"
#include "tuning/PowerType.h"
#include "tuning/ResourceType.h"
#include "tuning/UnitType.h"

class SharedMobile;
class MilitaryConfigUnit;

namespace VorudizovEdade {

class HexGrid;
class Region;
class RealmState;
class SharedStructure;
class CellAction;
class StructureStateView;
class MobileStateView;

class GridCell {
 public:
  static constexpr int32_t PathLevel = 2;
  static constexpr int32_t LevelWaterCount = 5;
  static constexpr int32_t SeaWaterCount = 3;
  static constexpr int32_t DestroyBridgeWaterCount = 7;
  static constexpr int32_t DestroyHarbourWaterCount = 6;
  static constexpr int32_t DestroyStructureWaterCount = 3;
  static constexpr int32_t DestroyTownWallWaterCount = 4;
  static constexpr int32_t DestroyCastleWallWaterCount = 9;
  static constexpr int32_t DestroyDamWaterCount = 4;
  static constexpr int32_t MaxPropagationWaterDistance = 2;
  static constexpr int32_t MaxIceChipWaterLevels = 5;

  GridCell(int32_t x, int32_t y, VorudizovEdade::HexGrid* hexGrid, VorudizovEdade::Region* region);
  GridCell(const GridCell&) = delete;
  GridCell& operator=(const GridCell&) = delete;
  virtual ~GridCell();

  // "x, y level CellTypeName".
  virtual std::string ToString() const;
  virtual bool Dirty() const { return false; }
  virtual void SetDirty(bool /*dirty*/) {}
  virtual int32_t Level() const { return m_level; }
  virtual void SetLevel(int32_t level) { m_level = level; }

  // What the server says the cell is; plain fields, none of them marks the
  // cell dirty when written.
  ::GridCellType CellType = ::GridCellType::None;
  int32_t X = 0;
  int32_t Y = 0;
  VorudizovEdade::HexGrid* HexGrid = nullptr;
  VorudizovEdade::Region* Region = nullptr;
  // Not owned: whoever creates a structure or mobile keeps it alive while it
  // stands on the cell.
  SharedStructure* Structure = nullptr;
  ::SharedMobile* Mobile = nullptr;
  int32_t WaterDistance = 0;
  GridCellLockingType LockType = GridCellLockingType::None;
  // Low 32 bits: the Key of the attacking camp's cell; a camp's own cell
  // carries the camp's data here instead.
  uint64_t Invader = 0;
  bool IsWetted = false;

  // Neighbours that are not hard-locked; never null.
  const GridCellNeighbours& Neighbours() const { return *m_neighbours; }
  // Every existing neighbour; null until the grid has built it.
  const GridCellNeighbours* NeighboursIncludingHardLocked() const { return m_neighboursIncludingHardLocked.get(); }
  const std::vector<GridCell*>& NeighboursList() const { return m_neighbours->List(); }
  // Empty until the grid has built the set.
  const std::vector<GridCell*>& NeighboursListIncludingHardLocked() const;
  void SetNeighboursIncludingHardLocked();
  void SetNeighbours();

  CellCoord Coord() const { return {X, Y}; }
  // The cell's keys (CellKeys.h): y | x << 16, and x | y << 8.
  uint32_t Key() const { return CellKeys::Key(Coord()); }
  uint32_t ShortKey() const { return CellKeys::ShortKey(Coord()); }
  int32_t RandomSeed() const;
  VorudizovEdade::RealmState* RealmState() const;

  int32_t WaterCount() const { return m_waterCount; }
  int32_t LocalWaterLevel() const { return m_waterCount; }
  int32_t GlobalWaterLevel() const { return Level() * LevelWaterCount + m_waterCount; }
  bool HasWater() const { return m_waterCount != 0; }
  bool IsUnlocked() const { return LockType == GridCellLockingType::Unlocked; }
  bool HasStructure() const { return Structure != nullptr; }
  bool HasMobile() const { return Mobile != nullptr; }

  int32_t GrassLevel() const { return m_grassLevel; }
  // Marks the cell dirty when the value changes.
  void SetGrassLevel(int32_t grassLevel);

  // Steps (x, y) one cell in the direction; the row parity is taken from the
  // y passed in. Directions outside 0..5 leave (x, y) as they are.
  static void GetNeighbourPosition(int32_t direction, int32_t& x, int32_t& y);
  // The first direction whose slot holds the cell (null finds the first empty
  // slot); -1 when none.
  int32_t DirectionTo(const GridCell* neighbour, bool includeHardLocked) const;
  // The direction from the neighbour to this cell; HexDirection::None when
  // the cell is not a neighbour.
  int32_t DirectionFrom(const GridCell* neighbour) const;
  bool Is(int32_t x, int32_t y) const { return X == x && Y == y; }
  // Steps between the two cells in this layout; 0 to itself, 1 to a neighbour.
  int32_t DistanceTo(const GridCell& other) const;

  void Raise();
  void Lower();

  // Takes the lock the cell's state calls for; a change to or from a hard
  // lock rebuilds the neighbours' lists of cells that are not hard-locked.
  void UpdateLock();
  // The lock the cell's state calls for: a manual lock, else from its type,
  // level, water and region.
  GridCellLockingType LockFromState() const;
  GridCellLockingType GetLockTypeConsideringRegionCorners(const GridCell& cell) const;

  // ---- components, as the realm state shows them; null when missing ----
  const StructureStateView* StructureState() const;
  const MobileStateView* MobileState() const;

  // ---- type tests ----
  bool IsType(::GridCellType type) const { return CellType == type; }
  bool IsAnyType(std::initializer_list<::GridCellType> types) const {
    for (::GridCellType type : types)
      if (CellType == type) return true;
    return false;
  }
  bool IsSea() const { return IsType(::GridCellType::Sea); }
  bool IsTreeType() const;
  bool IsForestType() const { return IsTreeType(); }
  bool IsStumpsType() const;
  bool IsFarm() const { return IsType(::GridCellType::Farm); }
  bool IsQuarry() const { return IsType(::GridCellType::Quarry); }
  bool IsTavern() const { return IsType(::GridCellType::Tavern); }
  bool IsMarket() const { return IsType(::GridCellType::Market); }
  bool IsBlacksmith() const { return IsType(::GridCellType::Blacksmith); }
  bool IsTownVendor() const;
  bool IsChurch() const { return IsType(::GridCellType::Church); }
  bool IsTomb() const { return IsType(::GridCellType::Tomb); }
  bool IsDigsite() const { return IsType(::GridCellType::Digsite); }
  bool IsDeposit() const;
  bool IsHuntingPreyType() const;
  bool IsFish() const { return IsType(::GridCellType::Fish); }
  bool IsPath() const { return IsType(::GridCellType::Path); }
  bool IsPathType() const { return IsPath() || IsType(::GridCellType::Bridge); }
  bool IsDam() const { return IsType(::GridCellType::Dam); }
  bool IsHarbour() const { return IsType(::GridCellType::Harbour); }
  bool IsEnemyTower() const;
  bool IsCompleteEnemyTower() const { return IsType(::GridCellType::EnemyTower); }

  // ---- more type tests ----
  bool IsGrass() const { return IsType(::GridCellType::Grass); }
  bool IsSand() const { return IsType(::GridCellType::Sand); }
  bool IsCropType() const { return IsType(::GridCellType::Crop); }
  bool IsWoodCutter() const { return IsType(::GridCellType::WoodCutter); }
  bool IsSheepFarm() const { return IsType(::GridCellType::SheepFarm); }
  bool IsCattleFarm() const { return IsType(::GridCellType::CattleFarm); }
  bool IsWorkshop() const { return IsType(::GridCellType::Workshop); }
  bool IsArcheryRange() const { return IsType(::GridCellType::ArcheryRange); }
  bool IsBanditCamp() const { return IsType(::GridCellType::BanditCamp); }
  bool IsInvaderCamp() const { return IsType(::GridCellType::InvaderCamp); }
  bool IsRaiderCamp() const { return IsType(::GridCellType::RaiderCamp); }
  bool IsVikingOutpost() const { return IsType(::GridCellType::VikingOutpost); }
  bool IsVikingBarracks() const { return IsType(::GridCellType::VikingBarracks); }
  bool IsIncompleteEnemyTower() const { return IsType(::GridCellType::EnemyTowerBase); }
  bool IsWatchtower() const { return IsEnemyTower(); }
  bool IsRaise() const { return IsType(::GridCellType::Raising); }
  bool IsRaiseLower() const { return IsRaise() || IsType(::GridCellType::Lowering); }
  bool HasInvaderLock() const { return !IsInvaderCamp() && !IsRaiderCamp() && Invader != 0; }
  bool IsBeingRaidedOrInvaded() const { return Invader != 0; }

  // ---- more towns and harbours ----
  bool HasConnectedTownNeighbour() const;
  std::vector<GridCell*> GetTownNeighboursThatCanPathBackToCastle() const;
  GridCell* FindExpandableTownNeighbour() const;
  bool HasExpandableTownNeighbour() const { return FindExpandableTownNeighbour() != nullptr; }
  GridCell* CastlesTownTavern() const;
  bool CastlesTownHasTavern() const { return CastlesTownTavern() != nullptr; }
  bool CanSupportHarbour(const GridCell& harbourCell) const;
  bool HasHarbourSupportNeighbour() const;
  bool HarbourHeightPreventsConstruction() const;
  bool CanConnectTownsOverWater() const;
  bool CanFillDam() const;

  // ---- roads and bridges ----
  bool HasExplicitConnection(const GridCell* cell) const;
  bool HasImplicitConnection(int32_t direction) const;
  bool IsConnectedPathType() const;
  bool HasPathNeighbour() const;
  // Directions ascending, each once.
  std::vector<int32_t> CalculatePossiblePathConnectionDirections(bool includeFlooded) const;
  std::vector<int32_t> CalculatePossibleBridgeDirections() const;
  bool CanPlaceOrExtendPath() const;
  bool CanConnectBridge() const { return !CalculatePossibleBridgeDirections().empty(); }
  int32_t CountBridgeSegments(int32_t direction, bool constructedOnly) const;
  int32_t BridgeLength() const;

  // ---- structure components ----
  bool IsCastle() const;
  bool IsNonBaseTown() const;
  // An intact town building or castle.
  bool IsTown() const;
  bool IsConstructable() const;
  bool IsProducer() const;
  bool IsCollector() const;
  bool IsPropagator() const;
  bool Active() const;
  // No constructable component, or one that is not ruined.
  bool IsIntact() const;
  int32_t Tier() const;
  bool IsRuined() const;
  bool IsBurnt() const;
  bool HasPower() const;

  // ---- actions in progress ----
  bool IsBeingConstructed() const;
  bool IsBeingDemolished() const;
  bool IsBeingRaised() const;
  bool IsBeingLowered() const;
  bool IsCursing() const;

  // ---- herds ----
  bool HasGrazers() const;
  bool HasSheep() const;
  bool HasCattle() const;

  // ---- ice, water and land ----
  bool IsDeepWater() const { return m_waterCount > 5; }
  bool IsWetLand() const;
  bool IsFertile() const { return IsWetted || IsIrrigated(); }
  bool IsIrrigated() const;
  bool IsIce() const;
  bool IsConnectedToSea() const;
  bool IsBreakableIce() const { return m_waterCount <= 5 && IsIce(); }
  bool IsFrozenStructure() const;
  bool IsHiddenFish() const;
  bool IsFishingHut() const;
  bool IsFrozenHarbour() const;
  bool IsDryHarbour() const { return IsHarbour() && !HasWater(); }
  bool IsFlooded() const;
  bool IsSeaEdge() const;
  bool IsAdjacentToWaterfall() const;
  bool HasDryNeighbour() const;
  bool HasWaterNeighbour() const;
  bool IsWaterSource() const;
  bool IsTemporaryWaterSource() const;
  bool CanGrowGrass() const;
  bool HasActivePickups() const;
  bool HasHuntingPrey() const;

  // ---- neighbours ----
  bool HasUnlockedNeighbour() const;
  bool HasNeigbouringType(::GridCellType type, bool includeHardLocked) const;
  int32_t ForestNeighbourCount() const;

  // ---- demolition and clearing ----
  bool CanDemolish() const;
  bool IsClearable() const;

  // ---- town walls and towns ----
  bool HasTownWall(const GridCell* neighbour) const;
  bool HasTownWall(int32_t direction) const;
  int32_t TownWallCount() const;
  int32_t MaximumTownWallCount() const;
  bool CanHaveTownWalls() const;
  bool CanBuildATownWall() const;
  bool CanDestroyATownWall() const;
  bool CanBuildTownWall(int32_t direction) const;
  int32_t GetMaxTownWalls(int32_t tier) const;
  int32_t MaxTownWalls() const { return GetMaxTownWalls(Tier()); }
  int32_t TotalTownWallsCount() const;
  int32_t TownWallsRemaining() const;
  int32_t WaterBlockerCorrectedLevel(const GridCell& neighbour) const;
  bool IsConnectedTown() const;
  // Not a harbour, and an intact town building or castle.
  bool IsTownThatCanPathToCastle() const;
  GridCell* TownCastleCell() const;
  int32_t TownBuildingCount() const;
  int32_t TownWorkerCount() const;
  bool IsActiveDam() const;
  int32_t AvailableBoats() const;
  int32_t PathDirection() const;
  bool HasExplicitConnection(int32_t direction) const;
  int32_t PathConnectionCount() const;
  bool IsBridge() const;
  // In the key order of GetCellsInRange over the castle's town range.
  std::vector<GridCell*> FindCastlesTownBuildingCells(bool connectedOnly) const;

  // ---- further type tests ----
  bool CanTrackPrey() const;
  bool IsTownResidence() const;
  bool IsStoneDeposit() const { return IsType(::GridCellType::StoneDeposit); }
  bool IsCoalDeposit() const { return IsType(::GridCellType::CoalDeposit); }
  bool IsSilverDeposit() const { return IsType(::GridCellType::SilverDeposit); }
  bool IsGoldDeposit() const { return IsType(::GridCellType::GoldDeposit); }
  bool IsNaturalFood() const { return IsType(::GridCellType::NaturalFood); }
  bool IsNaturalWood() const { return IsType(::GridCellType::NaturalWood); }
  bool IsNaturalStone() const { return IsType(::GridCellType::NaturalStone); }
  bool IsNaturalSilver() const { return IsType(::GridCellType::NaturalSilver); }
  bool IsExtractableType() const;
  bool IsNaturalResource() const;
  bool IsClear() const;
  bool IsMilitaryBuilding() const;
  bool IsMilitaryTownBuilding() const;
  bool IsFlammable() const { return false; }
  bool CanBeginBurning() const { return false; }
  // The units a military building trains, in training order; none for any
  // other type.
  static std::optional<std::vector<::UnitType>> GetProducedUnits(::GridCellType type);

  // ---- further structure queries ----
  bool IsRuinableType() const { return IsNonBaseTown(); }
  bool CanBecomeIdle() const { return IsCollector(); }
  bool CanPropagate() const;
  bool Upgradable() const;
  bool IsUpgradableType() const;
  // -1 when the cell is no enemy tower / camp.
  int32_t EnemyTowerIndex() const;
  int32_t RaiderInvaderID() const;
  // HexDirection::None for roads, bridges and cells without a structure.
  int32_t StructureOrientation() const;
  // The quarry a digsite prospects for; null for any other cell.
  GridCell* DigsitesQuarry() const;

  // ---- further actions in progress ----
  // Active or stacked; the flag tells which.
  bool IsBeingUpgraded(bool& active) const;
  bool IsBeingCollected() const;
  bool IsBeingMassCollected() const;
  bool IsBeingRushed() const { return IsBeingMassCollected(); }
  bool IsBeingExtracted() const;
  bool IsBeingMassExtracted() const;
  bool IsBeingFished() const;
  bool IsBeingHunted() const { return IsHuntingPreyType() && IsBeingExtracted(); }
  bool IsBeingDug() const;
  bool IsCreatingWorker() const;
  bool IsBuyingSheep() const;
  bool IsBuyingCattle() const;
  bool IsBuyingGrazer() const { return IsBuyingSheep() || IsBuyingCattle(); }
  bool IsBeingBurnt() const;
  bool IsPropagating() const;
  bool IsProducing() const;
  bool IsPausedProducer() const;
  bool IsCrafting() const;
  bool IsPledging() const;
  bool IsBeingDecayed() const;
  bool IsBeingRuined() const;
  bool IsBeingTracked() const;
  bool IsTracking() const;
  bool IsBeingNavigatedTo() const;
  bool IsBeingCleared() const;
  bool IsBeingBreakingIce() const;
  bool IsBeingDoused() const;
  bool IsDamBeingFilled() const;
  bool IsFillingDam() const { return IsDam() && IsDamBeingFilled(); }
  bool IsBeingCursed() const;
  // The curse begun last (smallest progress); null for a non-castle.
  CellAction* MostRecentCurseAction() const;
  bool HasExclusiveCellAction() const;
  bool HasNonExclusiveCellActions() const;
  bool CanTrackHere() const;
  GridCell* CollectorCell() const;
  GridCell* ExtractorCell() const;

  // ---- further herd queries ----
  bool IsBeingSheared() const;
  bool IsBeingButchered() const;
  bool IsBeingSkinned() const;
  bool IsBeingTraded() const;
  bool IsProcessedGrazer() const;
  GridCell* MobilesPreviousCell() const;
  // Shearing then butchering; trading then skinning.
  std::vector<CellAction*> ActiveSheepFarmCollections() const;
  std::vector<CellAction*> ActiveCattleFarmCollections() const;

  // ---- further land and attack queries ----
  bool CanStartForest() const;
  bool IsFreeForNaturalResource() const;
  bool CanSupportHuntingPrey() const;
  ResourceType PickupsResourceType() const;
  bool IsBeingInvaded() const;

  // ---- further road and town queries ----
  bool HasPathConnection(int32_t direction) const;
  bool HasImplicitConnection(const GridCell* cell) const;
  bool IsActivePathType() const { return IsConnectedPathType(); }
  bool IsPathConnected() const;
  bool HasConnectedPathNeighbours() const;
  int32_t CountExplicitlyConnectedNeighbouringPaths(bool activePathsOnly) const;
  bool IsPathOrEnemyTowerConnectedToCastle() const;
  int32_t TownTavernConnectionCount() const;
  // A tavern's chance in percent of a gold coin per serving, with the number
  // of connected taverns of its town; 0 and 0 for any other cell.
  int32_t TavernProductionTimeGoldChancePercent(int32_t& connectionCount) const;
  int32_t CastleConnectionCountTotal() const;
  int32_t CastleConnectionCountForTier() const;
  int32_t GetMaxTownBuildings(int32_t tier) const;
  int32_t MaxTownBuildings() const { return GetMaxTownBuildings(Tier()); }
  int32_t TownBuildingsRemaining() const;
  int32_t MaxTownRange() const;
  int32_t CityRange() const { return MaxTownRange(); }
  int32_t MaxTownWorkers() const;

  // ---- masters, church power and resident unit ----
  // The first assigned master (map order) standing on this cell; None when
  // there is none.
  ::MasterType AssignedMasterType() const;
  bool HasAssignedMaster() const { return AssignedMasterType() != ::MasterType::None; }
  bool CanHaveMasterAssigned() const;
  bool CanAssignMasterType(::MasterType master) const;
  bool CanAssignMaster() const;
  bool HasAssignedMasterInRange(::MasterType master, int32_t range) const;
  MasterEffectType AssignedMasterEffectType() const;
  float AssignedMasterEffectValue() const;
  // On a church its power and that power's rank; elsewhere None and 0.
  PowerType ActivePower(int32_t& rank) const;
  PowerType ActivePower() const;
  // The first available unit stationed on this cell; null when none.
  MilitaryConfigUnit* ResidentUnit() const;

  // ---- range, distance and search ----
  // Cell -> ring number, in the order the walk found the cells.
  using RangeMap = tsl::ordered_map<GridCell*, int32_t>;
  using CellSet = std::unordered_set<GridCell*>;
  using DistanceToCellCanVisitCallback = std::function<bool(GridCell*)>;
  static constexpr int32_t NoDistance = 9999;

  RangeMap GetCellsInRange(int32_t range, bool includeLocked) const;
  RangeMap GetDryCellsInRange(int32_t range) const;
  RangeMap GetCellTypesInRange(int32_t range, const std::vector<::GridCellType>& types) const;
  RangeMap GetCellTypesInRange(int32_t range, ::GridCellType type) const;
  int32_t DistanceToCell(const GridCell* target, int32_t maxDistance,
                         const DistanceToCellCanVisitCallback& canVisit) const;
  bool DistanceToTownCellCloserThan(int32_t maxDistance) const;
  // Target first, this cell last; empty when unreachable or the target is
  // this cell.
  std::vector<GridCell*> GeneratePathFrom(GridCell* target, bool overWater, bool sameWaterLevel) const;
  static std::vector<GridCell*> GeneratePathFromSet(GridCell* target,
                                                    const tsl::ordered_map<GridCell*, GridCell*>& parents);
  GridCell* FindClosestCellType(::GridCellType type, const CellSet* excluded, bool pathRequiresWater,
                                bool sameWaterLevel) const;
  // Harbours found unusable are added to the excluded set.
  GridCell* ClosestHarbourExtractor(bool availableBoatsOnly, CellSet* excluded) const;
  GridCell* FindClosestWater(int32_t& distance) const;
  bool IsConnectedToWaterSource() const;
  bool HasWaterOverlapWith(const GridCell& neighbour) const;
  int32_t GetHigherNeighbourCount(bool includeTransitions) const;
  int32_t GetLowerNeighbourCount(bool includeTransitions) const;
  int32_t DryEqualLevelNeighbourCount() const;
  bool CanRaise() const;
  bool CanLower() const;
  // None when the action is allowed.
  std::optional<std::vector<GridCell*>> GetRaiseLowerBlockingCells(bool raise) const;
  bool CanReflection(int32_t depth) const;

 protected:
  static constexpr std::string_view IsWettedSymbol = "F";
  static constexpr std::string_view IsDrySymbol = "I";

  // Written only by the derived cell's record reader.
  int32_t m_waterCount = 0;

 private:
  std::unique_ptr<GridCellNeighbours> m_neighbours;
  std::unique_ptr<GridCellNeighbours> m_neighboursIncludingHardLocked;
  int32_t m_level = 0;
  int32_t m_grassLevel = 0;
};

}  // namespace VorudizovEdade
