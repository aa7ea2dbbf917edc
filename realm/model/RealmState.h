#pragma once
// One player's realm as the client knows it: the grid, the cell actions, the
// resources, the masters, the army, the season, the region progress and the
// realm-wide counters. Abstract: the client realm state fills the virtual
// operations from the server's tuning sections and the scene, and the rules
// and cells reach all tuning through them, so a rule runs against any
// implementation. The model mirrors the server: it replaces what the state
// stream sends and never applies an order itself.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "tuning/AvatarTypes.h"
#include "realm/model/CanResetUnitSkillMessageType.h"
#include "realm/model/CellAction.h"
#include "realm/model/CellKeys.h"
#include "realm/model/EventTimer.h"
#include "realm/model/MasterRecords.h"
#include "realm/model/MobileType.h"
#include "realm/model/RealmModeType.h"
#include "realm/model/RecordPtr.h"
#include "realm/model/SystemManagerType.h"
#include "text/LocalizedStringID.h"
#include "tuning/BattleStatsTracker.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/IntVector2.h"
#include "tuning/CellActionType.h"
#include "tuning/ConstructionCost.h"
#include "tuning/GatedContentType.h"
#include "tuning/GoldCostType.h"
#include "tuning/GridCellType.h"
#include "tuning/MasterEffectType.h"
#include "tuning/MasterType.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/ResourceType.h"
#include "tuning/PowerType.h"
#include "tuning/SeasonType.h"
#include "tuning/UnitType.h"

class TextReader;

namespace VorudizovEdade {

class GridCell;
class HexGrid;
class MobileStateView;
class StructureStateView;
class RegionGrid;
// Records defined above the realm model; the model only holds them.
class AssignableMasterDetails;
class AssignedMasterDetails;
class AvatarSettings;
class CraftingManager;
class GatedContent;
class MobileSetup;
class PlayerActionEvaluator;
class SharedHuntingPrey;
class SharedStructure;
class StructureSetup;
class SystemManagerSetup;

class RealmState {
 public:
  // The cell actions by the cell they are on, in the order they came.
  using ExclusiveCellActionMap = tsl::ordered_map<GridCell*, std::unique_ptr<CellAction>, CellKeys::PointerHash>;
  using NonExclusiveCellActionMap =
      tsl::ordered_map<GridCell*, std::vector<std::unique_ptr<CellAction>>, CellKeys::PointerHash>;

  static constexpr int32_t StarterPackSilverAmount = 350;
  static constexpr int32_t StarterPackAdvisorDuration = 1;
  static constexpr int32_t Region1RenownDuelRank = 18;
  static constexpr std::string_view Region4RenownQuestName = "QT50";
  static constexpr int32_t Region5RenownMasterCount = 7;
  static constexpr int32_t Region6RenownDuelRank = 12;
  static constexpr int32_t CommonResourceMultiplier = 10;
  static constexpr int32_t WorkerToSkilledWorkerExchangeRate = 10;
  static constexpr int32_t RaiderInvaderTributeResource = static_cast<int32_t>(ResourceType::Silver);
  static constexpr int32_t MaxTavernConnections = 5;
  static constexpr int32_t NormalRealmCommonResourceLimit = 100000;
  // Gold .. FailedCraftedItem.
  static constexpr int32_t PlayerResourceCount = 14;

  static constexpr ResourceType SpeedupResource = ResourceType::Silver;
  static constexpr int32_t SpeedupResourceMultiplier = 20;
  static constexpr ResourceType PortraitUnlockResource = ResourceType::Silver;
  static constexpr int32_t PortraitUnlockResourceMultiplier = 20;

  // Sets the grid's RealmState to this object.
  explicit RealmState(VorudizovEdade::HexGrid& hexGrid);
  RealmState(const RealmState&) = delete;
  RealmState& operator=(const RealmState&) = delete;
  virtual ~RealmState();

  // ---- virtual operations, in slot order ----
  virtual void OnCellActionStarted(CellAction& /*action*/) {}
  virtual void OnCellActionCancelled(CellAction& /*action*/, bool /*cancellingAll*/) {}
  virtual bool OnCellActionComplete(CellAction& /*action*/, bool /*forced*/) { return true; }
  virtual void PauseCellActions(GridCell* /*cell*/, ::CellActionType /*type*/) {}
  virtual void UnpauseCellActions(GridCell* /*cell*/, ::CellActionType /*type*/) {}
  // Amounts below 1 are ignored; the stock stays within 0 .. the type's
  // limit, and reaching or passing the limit marks the type capped.
  virtual void AddPlayerResource(ResourceType type, int32_t amount);
  virtual RealmModeType RealmMode() const = 0;
  virtual int32_t CompletedBattleQuestsCount() const = 0;
  virtual float GameTime() const = 0;
  virtual VorudizovEdade::HexGrid* HexGrid() const = 0;
  virtual const BattleSystemSetup* BattleSystemSettings() const = 0;
  virtual SharedHuntingPrey* HuntingPrey() const = 0;
  virtual bool UnlockContent() const { return false; }
  virtual int32_t MinCitySpacing() const = 0;
  virtual int32_t MaxCityMarkets() const = 0;
  virtual std::span<const std::unique_ptr<BattleSystemSetup::QuestSetup>> BattleQuestsSetup() const = 0;
  virtual const BattleSystemSetup::SeasonModifiersSetup* SeasonModifiersSetup() const = 0;
  virtual const SystemManagerSetup* GetSystemManagerSetup(SystemManagerType type) const = 0;
  virtual const StructureSetup* GetStructureSetup(::GridCellType type) const = 0;
  virtual const MobileSetup* GetMobileSetup(MobileType type) const = 0;
  virtual int32_t MaxCityRange(int32_t tier) const = 0;
  virtual int32_t MaxCitySize(int32_t tier) const = 0;
  virtual int32_t MaxCityWalls(int32_t tier) const = 0;
  virtual int32_t MaxCityWorkers(int32_t tier) const = 0;
  virtual const BattleSystemSetup::MissionSetup* GetMissionSetup(std::string_view name) const = 0;
  virtual bool CellHasCollectablePickups(const GridCell* cell) const = 0;
  virtual ResourceType CollectablePickupsType(const GridCell* cell) const = 0;
  virtual bool IsWaterSource(const GridCell* cell) const = 0;
  virtual bool IsTemporaryWaterSource(const GridCell* cell) const = 0;
  virtual int32_t GetSpeedupCost(int32_t remainingSeconds, ResourceType& costResource, ::GridCellType cellType,
                                 ::CellActionType actionType) const = 0;
  // Null when the type has no cost.
  virtual const ConstructionCost* GetConstructionCost(::GridCellType type) const = 0;
  virtual const ConstructionCost* GetConstructionCost(MobileType type) const = 0;
  virtual const ConstructionCost* GetUpgradeCost(::GridCellType type, int32_t tier) const = 0;
  virtual float GetDemolishTimeFactor(bool ruined) const = 0;
  virtual int32_t FullSkilledWorkersBonusPercent(::GridCellType type) const = 0;
  virtual int32_t GetGoldCost(GoldCostType type) const = 0;
  virtual const BattleSystemSetup::MasterDetails* MasterTypeDetails(::MasterType type) const = 0;
  virtual bool CellHasHuntingPrey(const GridCell* cell) const = 0;
  virtual std::optional<std::string> FormatPlayerActionError(const PlayerActionEvaluator& /*evaluator*/,
                                                             LocalizedStringID /*id*/,
                                                             std::span<const std::string> /*arguments*/) const {
    return std::nullopt;
  }
  virtual void TutorialAddWater() {}
  // Stores the value as it is, without a limit.
  virtual void SetPlayerResource(ResourceType type, int32_t value);
  virtual bool TryDeductPlayerGold(int32_t amount);
  virtual bool TryDeductPlayerResources(const ConstructionCost* cost);
  virtual std::span<const int32_t> MarketCountExchangeRates() const = 0;
  virtual std::span<const int32_t> MarketCountGoldExchangeRates() const = 0;
  // State section '1': groups of passive actions, each group replacing the
  // passive list of its cell.
  virtual void InitialiseNonExclusiveCellActions(TextReader& reader, bool serverData);
  // State section '2': exclusive chains, each replacing its cell's chain.
  virtual void InitialiseExclusiveCellActions(TextReader& reader, bool serverData);
  virtual void OnCellActionsChanged(GridCell* /*cell*/) {}
  // One entry of section '1' or '2': the removal of a cell's actions (no
  // action), or an action for its target cell; ClearsList marks the first
  // action of a passive group, which replaces the cell's passive list.
  struct CellActionEntry {
    GridCell* Removed = nullptr;
    std::unique_ptr<CellAction> Action;
    bool ClearsList = false;
  };
  using CellActionEntries = std::vector<CellActionEntry>;
  // The sections read whole without changing anything (the actions belong to
  // this state and its cells; the lists take the storage of the ones last
  // applied), and applied later exactly as the Initialise readers apply
  // them; a malformed section throws before any entry is applied.
  CellActionEntries ReadNonExclusiveCellActions(TextReader& reader, bool serverData);
  CellActionEntries ReadExclusiveCellActions(TextReader& reader, bool serverData);
  void ApplyNonExclusiveCellActions(CellActionEntries entries);
  void ApplyExclusiveCellActions(CellActionEntries entries);
  // State section '3': the healing timers of wounded units, replacing all.
  virtual void InitialiseUnitsHealingTimers(TextReader& reader);
  // The views of the structure and the mobile standing on the cell; null
  // when there is none. The realm state that owns the structures fills them.
  virtual const StructureStateView* StructureView(const GridCell& /*cell*/) const { return nullptr; }
  virtual const MobileStateView* MobileView(const GridCell& /*cell*/) const { return nullptr; }
  // A tutorial exists and is enabled; the client realm state knows its
  // tutorial.
  virtual bool TutorialActive() const { return false; }
  // The player's duel rank (1 is the best); the client realm state keeps the
  // duel record. 0 when unknown.
  virtual int32_t PlayerDuelRank() const { return 0; }
  // State section 'z': a tracker read from the text replaces the old one.
  virtual void DeserializeBattleStatsTracker(TextReader& reader);

  // ---- counts and limits (grid scans x outer, y inner) ----
  static constexpr int32_t NoLimit = 2147483647;
  int32_t GetCellTypeLimit(::GridCellType type) const;
  int32_t GetCellTypeCount(::GridCellType type, bool includeLocked) const;
  int32_t TotalChurchCount(int32_t minimumTier) const;
  int32_t MarketCount() const;
  int32_t EnemyTowerCount() const;
  int32_t TotalTownWallCount() const;
  int32_t TotalConstructedMajorBuildingCount() const;
  bool AnyCastleInRange(const GridCell* fromCell, int32_t range) const;
  int32_t TownCastlesRemainingWallCount(const GridCell* cell) const;
  int32_t TownsTavernConnectionCount(const GridCell* castleCell) const;
  // The directions a road cell could still connect in (bridges aside); 0 for
  // null and any other cell.
  int32_t PathExtensionsCount(const GridCell* cell) const;
  GridCell* GetCellWithPower(PowerType power) const;
  bool AreCellsMisalignedBridges(const GridCell* a, const GridCell* b) const;

  // ---- markets, cattle and exchange ----
  std::vector<GridCell*> ActiveMarkets() const;
  int32_t AvailableCattleCount() const;
  float TownVendorFullSkilledWorkersBonus(::GridCellType type) const;
  float TownVendorFullSkilledWorkersBonus(const GridCell* vendorCell) const;
  // A null list stands for ActiveMarkets.
  int32_t MarketExchangeFullSkilledWorkersBonusPercent(const std::vector<GridCell*>* markets) const;
  int32_t GlobalMarketsSkilledWorkerCount(const std::vector<GridCell*>* markets) const;
  // Whole percent; the ratio is percent / 100, kept exact as an integer
  // fraction. Needs at least one market (0 otherwise).
  int32_t MarketCountExchangeRatePercentage(const std::vector<GridCell*>* markets, ResourceType source,
                                            bool useBonuses) const;
  double CalculateResourceExchangeRatio(const std::vector<GridCell*>* markets, ResourceType source,
                                        bool useBonus) const;
  // amount x ratio, truncated toward zero, computed exactly.
  int32_t CalculateResourceExchangeAmount(const std::vector<GridCell*>* markets, ResourceType source, int32_t amount,
                                          bool useBonus) const;

  // ---- costs, refunds and upgrades ----
  static std::string CreateCostString(const ConstructionCost& cost);
  ConstructionCost GetDemolishRefund(const GridCell& cell) const;
  const ConstructionCost* UpgradeCost(const GridCell* cell) const;
  bool HasUpgradeCost(const GridCell* cell) const;
  static bool UpgradeConditionsMet(const GridCell& cell);
  bool CanUpgrade(const GridCell* cell) const;
  bool IsStructureInUpgradableState(const GridCell* cell) const;
  // The raise check of the cell at (x, y); false outside the grid.
  bool CanRaiseCell(int32_t x, int32_t y) const;

  // ---- seasonal modifiers ----
  float SeasonalProductionTimeModifier(::GridCellType type) const { return SeasonalProductionTimeModifier(type, Season); }
  float SeasonalProductionTimeModifier(::GridCellType type, SeasonType season) const;
  float SeasonalExtractionTimeModifier(SeasonType season, ::GridCellType type) const;
  float SeasonalConstructionOrUpgradeTimeModifier() const;

  // ---- state sections ----
  // 'u', 'v', 'w': a count, then that many x y pairs.
  void DeserializeConstructedCastles(TextReader& reader);
  void DeserializeConstructedMarkets(TextReader& reader);
  void DeserializeConstructedCattleFarms(TextReader& reader);
  // 'A': x y count.
  void DeserializePledging(TextReader& reader);
  std::string SerializePledging() const;
  void DeserializePreviousDecadePledging(TextReader& reader);
  std::string SerializePreviousDecadePledging() const;
  // 'x'
  void DeserializeAvatarSettings(TextReader& reader);
  std::string SerializeAvatarSettings(bool serverSave) const;
  // 'y'
  void DeserializeGatedContent(TextReader& reader);
  // '0': into RealmMissions, when there is one.
  void DeserializeMissions(TextReader& reader);
  // 'P'
  void DeserializeDailyRewards(TextReader& reader);
  // 'r', 's': a count, then that many master records.
  void DeserializeAssignableMasters(TextReader& reader);
  void DeserializeAssignedMasters(TextReader& reader);
  std::string SerializeAssignableMasters(bool serverSave);
  std::string SerializeAssignedMasters() const;

  // ---- masters ----
  GridCell* MastersAssignedCell(::MasterType master) const;
  bool IsMasterOnCooldown(::MasterType master) const;
  MasterEffectType MasterEffectForMasterType(::MasterType master) const;
  // Throws std::out_of_range for None and values outside the effects.
  static bool IsMasterEffectGlobal(MasterEffectType effect);
  std::vector<MasterEffectType> ActiveGlobalMasterEffects() const;
  int32_t HonorLevelForStructuresFirstMaster(::GridCellType type, ::MasterType& master) const;

  // ---- lord level and regions ----
  int32_t GetLordLevelFromHonor(int32_t honour) const;
  int32_t LordLevel() const { return GetLordLevelFromHonor(m_lordHonor); }
  void SetLordLevel(int32_t value);
  float GetLordLevelProgress(int32_t honour) const;
  GatedContentType RequiredRenownToOpenNextRegion() const;
  bool HasRequiredRenownToOpenNextRegion() const;

  // ---- army ----
  static std::vector<UnitType> GetAvailableMilitaryUnitsOfCell(::GridCellType type);
  std::vector<UnitType> GetAvailableMilitaryUnitsOfCell(int32_t x, int32_t y) const;
  bool IsArmyWounded() const;
  bool HasWoundedUnits() const;
  int32_t GetHealAllUnitsGoldCost(const BattleSystemSetup::HealSetup& heal) const;
  int32_t GetHealAssignedUnitsGoldCost(const BattleSystemSetup::HealSetup& heal) const;
  int32_t GetHealSingleUnitGoldCost(const BattleSystemSetup::HealSetup& heal, int32_t unitId) const;
  // The gold for healing: each cost / 1000 summed in single precision, a sum
  // in (0, 1) counting as 1, then rounded half to even.
  static int32_t HealGoldFromSum(float sum);
  bool HasWoundedAssignedUnits() const { return IsArmyWounded(); }
  bool HasGoldToHealAllUnits(const BattleSystemSetup::HealSetup& heal) const;
  bool HasGoldToHealAssignedUnits(const BattleSystemSetup::HealSetup& heal) const;
  bool HasGoldToHealUnit(const BattleSystemSetup::HealSetup& heal, int32_t unitId) const;
  bool CanHealAllUnits(const BattleSystemSetup::HealSetup& heal) const;
  bool CanHealAssignedUnits(const BattleSystemSetup::HealSetup& heal) const;
  bool CanHealUnit(const BattleSystemSetup::HealSetup& heal, int32_t unitId) const;
  // The first reason the army cannot go to battle; None when it can.
  LocalizedStringID GetArmyCannotGotoBattleProblem() const;
  bool ArmyCanGoToBattle() const { return GetArmyCannotGotoBattleProblem() == LocalizedStringID::None; }
  int32_t ArmyRank() const;
  std::vector<IntVector2> LockedArmySlots() const;
  bool IsUnitSupported(const MilitaryConfigUnit& unit) const;
  bool IsAnyAssignedUnitUnsupported() const;
  MilitaryConfigUnit* GetUnitInCell(const GridCell* cell) const;
  BattleSystemSetup::CanUpgradeMessageType CanUnitUpgradeRank(const MilitaryConfigUnit& unit) const;
  CanResetUnitSkillMessageType CanResetUnitSkills(const MilitaryConfigUnit& unit) const;
  // The rank-0 purchase price of the unit type; 0 without tuning.
  int32_t MilitaryUnitGoldCost(UnitType type) const;
  bool IsPremiumMilitaryUnit(UnitType type) const { return MilitaryUnitGoldCost(type) > 0; }
  bool IsCraftableMilitaryUnit(UnitType type) const;

  // ---- rewards ----
  // What a won battle pays: none for a friendly battle or an unknown mission;
  // a duel is a mission named "PVP" or no name.
  std::optional<BattleReward> GetBattleReward(DifficultyType difficulty, bool rewardBonus, std::string_view missionName,
                                              bool friendlyBattle, const BattleSystemSetup& tuning) const;

  // ---- avatar item prices ----
  int32_t GetCrestAttributeUnlockCost(CrestAttributeType attribute, int32_t index,
                                      GatedContentType& requiredContent) const;
  int32_t GetPortraitAttributeUnlockCost(GenderType gender, PortraitAttributeType attribute, int32_t index,
                                         GatedContentType& requiredContent) const;

  // ---- resources (section 'B') ----
  int32_t GetResourceAmount(ResourceType type) const;
  // The stock of Silver, Food, Stone, Wood, CraftingMaterial and
  // SilverBracelets; 0 for every other type, Gold included.
  int32_t ResourceQuantity(ResourceType type) const;
  bool HasResourceQuantity(ResourceType type, int32_t amount) const { return GetResourceAmount(type) >= amount; }
  static bool IsCommonResource(ResourceType type);
  int32_t CommonResourceLimit() const;
  int32_t GetResourceLimit(ResourceType type) const;
  bool IsResourceCapped(ResourceType type) const { return m_cappedResources.count(type) != 0; }
  void AddResources(const ConstructionCost& cost);
  // True for a null cost.
  bool CanAfford(const ConstructionCost* cost) const;
  bool CanAfford(::GridCellType type) const { return CanAfford(GetConstructionCost(type)); }
  bool CanAfford(MobileType type) const { return CanAfford(GetConstructionCost(type)); }
  // Type name -> stock, Gold .. FailedCraftedItem.
  tsl::ordered_map<std::string, int32_t> GetPlayerResources() const;
  int32_t GoldToCommonResourceExchangeRate() const;
  // Name and amount pairs, each word followed by a space: Food, Stone, Silver,
  // Wood, CraftingMaterial, SilverBracelets, then Gold when included.
  std::string SerializeResources(bool includeGold) const;
  std::string SerializeResource(ResourceType type) const;
  // Six pairs, seven with gold, in any order; a number may stand for the
  // name. All pairs are checked before any stock changes.
  void DeserializeResources(TextReader& reader, bool includeGold);

  // ---- cell-action bookkeeping ----
  struct CellActionSerializationHistory {
    explicit CellActionSerializationHistory(CellAction& action);
    std::string Text;
    float SecondsPassed = 0.0f;
    bool Recurring = false;
    bool Paused = false;
    // Any timer of the chain dirty.
    bool DirtyForClient() const;
    // True marks the action's own timer; false clears every timer of the chain.
    void SetDirtyForClient(bool dirty);

   private:
    CellAction* m_action;
  };

  struct NonExclusiveCellActionSerializationHistory {
    explicit NonExclusiveCellActionSerializationHistory(std::vector<CellActionSerializationHistory> actions);
    std::string Text;
    std::vector<CellActionSerializationHistory> Actions;
  };

  std::unique_ptr<CellAction> CreateCellAction(::CellActionType type, TextReader& reader, bool serverData);
  // The entries of section '1' or '2', each handed on as soon as it is read.
  void ReadNonExclusiveCellActions(TextReader& reader, bool serverData,
                                   const std::function<void(CellActionEntry&)>& take);
  void ReadExclusiveCellActions(TextReader& reader, bool serverData, const std::function<void(CellActionEntry&)>& take);
  void ApplyNonExclusiveCellAction(CellActionEntry& entry);
  void ApplyExclusiveCellAction(CellActionEntry& entry);

  // Changes since the last call, in the names form when readable, else the
  // numbers form; none when nothing changed.
  std::optional<std::string> SerializeClientExclusiveCellActions(bool readableMessages);
  std::optional<std::string> SerializeClientNonExclusiveCellActions(bool readableMessages);
  std::string SerializeUnitsHealingTimers(bool serverSave);
  // The full stores in the names form, each line begun with the prefix: the
  // server's own save, which the names-form readers accept.
  void SerializeServerExclusiveCellActions(std::string& out, std::string_view prefix);
  void SerializeServerNonExclusiveCellActions(std::string& out, std::string_view prefix);

  // Queries. A type that is consulted for its kind must be a concrete type
  // (1..40); None (0) stands for any type where the query allows it.
  CellAction* GetCellAction(const GridCell* cell, ::CellActionType type) const;
  CellAction* GetNonExclusiveCellAction(const GridCell* cell, ::CellActionType type) const;
  CellAction* GetExclusiveCellAction(const GridCell* cell, ::CellActionType type) const;
  CellAction* GetCellActionActiveOrInactive(const GridCell* cell, ::CellActionType type, bool& isActive) const;
  CellAction* GetExclusiveCellActionActiveOrInactive(const GridCell* cell, ::CellActionType type,
                                                     bool& isActive) const;
  EventTimer* GetCellActionTimer(const GridCell* cell, ::CellActionType type) const;
  std::vector<CellAction*> GetNonExclusiveCellActions(const GridCell* cell, ::CellActionType type) const;
  std::vector<CellAction*> GetCellActions(const GridCell* cell, ::CellActionType type) const;
  std::vector<CellAction*> GetExclusiveCellActionsOfType(::CellActionType type, ::GridCellType cellType) const;
  std::vector<CellAction*> GetCellActionsInvolving(const GridCell* cell, ::CellActionType type) const;
  bool IsCellInvolvedInAction(const GridCell* cell, ::CellActionType type) const {
    return !GetCellActionsInvolving(cell, type).empty();
  }
  int32_t CellActionCount(const GridCell* cell, ::CellActionType type) const;
  bool CellHasNonExclusiveAction(const GridCell* cell, ::CellActionType type) const;
  bool CellHasExclusiveActionActiveOrInactive(const GridCell* cell, ::CellActionType type) const;
  bool CellHasExclusiveActiveAction(const GridCell* cell, ::CellActionType type) const;
  bool CellHasActionActiveOrInactive(const GridCell* cell, ::CellActionType type) const;
  bool CellHasActiveAction(const GridCell* cell, ::CellActionType type) const;
  float CellActionProgress(const GridCell* cell, ::CellActionType& type, float& remainingSeconds) const;
  bool IsUnitWounded(int32_t unitId) const { return UnitsHealingTimers.count(unitId) != 0; }

  const ExclusiveCellActionMap& ExclusiveCellActions() const {
    return m_exclusiveCellActions;
  }
  const NonExclusiveCellActionMap& NonExclusiveCellActions() const {
    return m_nonExclusiveCellActions;
  }

  // ---- plain accessors ----
  const std::vector<SharedStructure*>& Structures() const { return m_structures; }
  std::vector<SharedStructure*>& Structures() { return m_structures; }
  VorudizovEdade::CraftingManager* CraftingManager() const { return m_craftingManager.get(); }
  void SetCraftingManager(RecordPtr<VorudizovEdade::CraftingManager> manager) { m_craftingManager = std::move(manager); }
  VorudizovEdade::RegionGrid& RegionGrid() const { return *m_regionGrid; }
  VorudizovEdade::GatedContent* GatedContent() const { return m_gatedContent.get(); }
  void SetGatedContent(RecordPtr<VorudizovEdade::GatedContent> content) { m_gatedContent = std::move(content); }
  VorudizovEdade::AvatarSettings* AvatarSettings() const { return m_avatarSettings.get(); }
  void SetAvatarSettings(RecordPtr<VorudizovEdade::AvatarSettings> settings) { m_avatarSettings = std::move(settings); }
  int32_t LordHonor() const { return m_lordHonor; }
  const tsl::ordered_set<GridCell*>& FishingHuts() const { return m_fishingHuts; }
  const tsl::ordered_set<GridCell*>& CattleFarmCells() const { return m_constructedCattleFarms; }
  const tsl::ordered_set<GridCell*>& CastleCells() const { return m_constructedCastles; }
  // The client grid keeps the set in step with the cells' types as it reads them.
  void AddCastleCell(GridCell* cell) { m_constructedCastles.insert(cell); }
  void RemoveCastleCell(GridCell* cell) { m_constructedCastles.erase(cell); }
  const tsl::ordered_set<GridCell*>& MarketCells() const { return m_constructedMarkets; }
  int32_t ActiveMarketCount() const { return m_activeMarkets; }
  bool HasActiveAdvisor() const { return m_advisorTimer.has_value(); }

  tsl::ordered_map<::MasterType, RecordPtr<AssignableMasterDetails>> AssignableMasters;
  tsl::ordered_map<::MasterType, RecordPtr<AssignedMasterDetails>> AssignedMasters;
  tsl::ordered_set<::MasterType> LastCompletedMasters;
  // A wounded unit has an entry; its timer may be absent.
  tsl::ordered_map<int32_t, std::optional<EventTimer>> UnitsHealingTimers;
  bool WaterSourcesBlocked = false;
  GridCell* PledgingChurchCell = nullptr;
  GridCell* PreviousDecadePledgingCell = nullptr;
  int32_t PledgeCount = 0;
  int32_t MostPledgesMadeEver = 0;
  SeasonType Season = SeasonType::Summer;
  // Filled by the client realm state with its concrete missions record.
  std::unique_ptr<SharedRealmMissions> RealmMissions;
  DailyRewardsSection DailyRewards;
  std::unique_ptr<::MilitaryConfig> MilitaryConfig;
  bool BattleInProgress = false;
  // Null until section 'z' arrives.
  const ::BattleStatsTracker* BattleStatsTracker() const { return m_battleStatsTracker.get(); }

 protected:
  std::optional<EventTimer> m_advisorTimer;
  std::unique_ptr<::BattleStatsTracker> m_battleStatsTracker;
  int32_t m_cattleBought = 0;
  int32_t m_activeMarkets = 0;
  RecordPtr<VorudizovEdade::AvatarSettings> m_avatarSettings = NullRecordPtr<VorudizovEdade::AvatarSettings>();
  RecordPtr<VorudizovEdade::GatedContent> m_gatedContent = NullRecordPtr<VorudizovEdade::GatedContent>();
  std::optional<EventTimer> m_seasonTimer;
  int32_t m_lordHonor = 0;
  int32_t m_lastLordHonorLevel = 0;
  VorudizovEdade::RegionGrid* m_regionGrid;
  RecordPtr<VorudizovEdade::CraftingManager> m_craftingManager = NullRecordPtr<VorudizovEdade::CraftingManager>();
  std::array<int32_t, PlayerResourceCount> m_playerResources{};
  tsl::ordered_set<GridCell*> m_constructedCastles;
  tsl::ordered_set<GridCell*> m_constructedMarkets;
  tsl::ordered_set<GridCell*> m_constructedCattleFarms;
  tsl::ordered_map<GridCell*, std::vector<GridCell*>> m_castleConnectionLists;
  tsl::ordered_set<GridCell*> m_fishingHuts;
  tsl::ordered_set<ResourceType> m_cappedResources;
  // Not owned: whoever creates a structure keeps it alive while it is listed.
  std::vector<SharedStructure*> m_structures;

 private:
  GridCell* CellFromStream(TextReader& reader, const char* what) const;

  ExclusiveCellActionMap m_exclusiveCellActions;
  NonExclusiveCellActionMap m_nonExclusiveCellActions;
  tsl::ordered_map<GridCell*, CellActionSerializationHistory> m_lastExclusiveCellActions;
  // The storage of the entry lists last applied, reused by the next reading.
  CellActionEntries m_spareNonExclusiveEntries;
  CellActionEntries m_spareExclusiveEntries;
  tsl::ordered_map<GridCell*, NonExclusiveCellActionSerializationHistory> m_lastNonExclusiveCellActions;
};

}  // namespace VorudizovEdade
