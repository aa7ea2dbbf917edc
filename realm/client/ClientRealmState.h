#pragma once
// The client's copy of the realm. The server's realm state streams are read
// into it; the player's actions leave it as order lines and change nothing
// here but a few bookkeeping fields, because the effect of every order comes
// back in the next stream. It answers the realm model's tuning questions from
// the tables of the realm scene controller and the interface's questions
// about costs, units, masters and badges.
#include <cstdint>
#include <exception>
#include <memory>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "quests/client/ClientQuestServices.h"
#include "quests/shared/HeroType.h"
#include "realm/client/ClientRealmFriends.h"
#include "realm/client/ClientRealmLongPress.h"
#include "realm/client/ClientRealmOrders.h"
#include "realm/client/ClientRealmSelection.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmTuning.h"
#include "realm/client/FriendlyDuelResponseType.h"
#include "ui/framework/GamePanelType.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmCamera.h"
#include "realm/client/SelectionItem.h"
#include "realm/client/ShopTransactionResult.h"
#include "realm/client/QuestPageType.h"
#include "realm/client/RealmClientOrderType.h"
#include "realm/client/RealmServerMessageType.h"
#include "engine/core/math.h"
#include "tutorial/shared/AdvisorPanelMode.h"
#include "tuning/AvatarTypes.h"
#include "realm/model/GridSectionReader.h"
#include "realm/model/RealmState.h"
#include "realm/model/WaterSource.h"
#include "realm/rules/StructureViews.h"
#include "tuning/BattleType.h"
#include "tuning/CraftingItemType.h"
#include "tuning/EquipmentItemType.h"
#include "tuning/MissionType.h"
#include "tuning/SkillType.h"
#include "tuning/StatType.h"
#include "tuning/UnitType.h"

class CompletedBattleInfo;
class ClientLordDetails;
class FriendsDetails;
class HeroesCategoriesDetails;
class HeroCategoryDetails;
struct FriendDetails;
class MasterObjectiveDetails;
class PVPRank;
class RaiderInvaderEvent;
class VikingOutpostDetails;
class BattleStatsTracker;
struct CrestConfig;
struct Gift;
struct PortraitConfig;

namespace engine {
class SceneObject;
}

namespace engine {
class SceneObject;
}

namespace VorudizovEdade {
class CellAction;
class PlayerActionEvaluator;
class SharedHuntingPrey;
}

namespace ZarizadirEzoder {

class ClientBattleQuests;
class ClientCraftingManager;
class ClientGatedContent;
class ClientRealmMissions;
class ClientRealmQuests;
class ClientRealmTutorial;
class ClientRealmUISetup;
class ClientGameAction;
class AnimatedIcon2D;
class ICellProgressDisplay;
class IRealmDisplays;
class IRealmInterfaceManager;
class IRealmPanelManager;
class IRealmTutorialRunner;

using VorudizovEdade::GridCell;
using VorudizovEdade::CrestAttributeType;
using VorudizovEdade::GenderType;
using VorudizovEdade::PortraitAttributeType;

class ClientRealmState : public VorudizovEdade::RealmState,
                         public VorudizovEdade::GridDisplayEvents,
                         public QuestOrderSink,
                         public QuestRewardPresenter {
 public:
  using CellSet = VorudizovEdade::GridSectionReader::CellSet;
  // Cells are allocated one by one at regular strides, so their addresses
  // share their low bits.
  struct CellPointerHash {
    size_t operator()(const GridCell* cell) const {
      return static_cast<size_t>((reinterpret_cast<uintptr_t>(cell) >> 4) * 0x9E3779B97F4A7C15ull >> 32);
    }
  };
  // Timers by cell in the order the server listed them; the entries are
  // held in one vector, filled in one go when a state stream is read.
  template <class Key, class Hash>
  using CellTimerMap =
      tsl::ordered_map<Key, std::optional<VorudizovEdade::EventTimer>, Hash, std::equal_to<Key>,
                       std::allocator<std::pair<Key, std::optional<VorudizovEdade::EventTimer>>>,
                       std::vector<std::pair<Key, std::optional<VorudizovEdade::EventTimer>>>>;
  using TreeTimerMap = CellTimerMap<uint32_t, VorudizovEdade::CellKeys::KeyHash>;
  using GrassTimerMap = CellTimerMap<GridCell*, CellPointerHash>;

  // Town limits by castle tier and the realm-wide city limits.
  class CityTuningValues {
   public:
    int32_t GetMaxCityRange(int32_t tier) const { return AtTier(TierMaxCityRanges, tier); }
    int32_t GetMaxCitySize(int32_t tier) const { return AtTier(TierMaxCityBuildings, tier); }
    int32_t GetMaxCityWalls(int32_t tier) const { return AtTier(TierMaxCityWalls, tier); }
    int32_t GetMaxCityWorkers(int32_t tier) const { return AtTier(TierMaxCityWorkers, tier); }

    int32_t MinCitySpacing = 0;
    int32_t MaxCityMarkets = 0;
    std::vector<int32_t> TierMaxCityRanges;
    std::vector<int32_t> TierMaxCityBuildings;
    std::vector<int32_t> TierMaxCityWalls;
    std::vector<int32_t> TierMaxCityWorkers;

   private:
    // A tier beyond the array takes the last entry; an empty array or a
    // negative tier answers 0.
    static int32_t AtTier(const std::vector<int32_t>& values, int32_t tier);
  };

  // The counts and flags whose growth marks panels with a change badge; one
  // snapshot before a stream, one at its end.
  class PanelsStateData {
   public:
    explicit PanelsStateData(const ClientRealmState& owner) : m_owner(owner) {}
    virtual ~PanelsStateData() = default;
    // Called on the earlier snapshot with the later one of the same kind.
    virtual void IdentifyChangedPanels(const PanelsStateData& later) const = 0;

   protected:
    ClientRealmState& Owner() const { return const_cast<ClientRealmState&>(m_owner); }

   private:
    const ClientRealmState& m_owner;
  };
  class SetupsPanelsGroupStateData final : public PanelsStateData {
   public:
    explicit SetupsPanelsGroupStateData(const ClientRealmState& owner);
    void IdentifyChangedPanels(const PanelsStateData& later) const override;
    int32_t UnlockedMastersCount = 0;
    int32_t AssignableMasterCount = 0;
    int32_t AvailablePowersCount = 0;
    int32_t AvailableUnitsCount = 0;
    int32_t UnlockedCrestAttributeCount = 0;
    int32_t UnlockedPortraitAttributeCount = 0;
    int32_t AvailableArmySlotCount = 0;
  };
  class RecordsPanelGroupStateData final : public PanelsStateData {
   public:
    explicit RecordsPanelGroupStateData(const ClientRealmState& owner);
    void IdentifyChangedPanels(const PanelsStateData& later) const override;
    bool HasPendingInvites = false;
    bool WaitingInviteResponse = false;
  };
  class BattlePanelsStateData final : public PanelsStateData {
   public:
    explicit BattlePanelsStateData(const ClientRealmState& owner);
    void IdentifyChangedPanels(const PanelsStateData& later) const override;
    bool DuelingAvailable = false;
    bool MissionsAvailable = false;
    bool BattleQuestsAvailable = false;
    bool VikingOutpostsAvailable = false;
  };
  class QuestInfoPanelStateData final : public PanelsStateData {
   public:
    explicit QuestInfoPanelStateData(const ClientRealmState& owner);
    void IdentifyChangedPanels(const PanelsStateData& later) const override;
    uint64_t RealmQuestsState = 0;
    uint64_t BattleQuestsState = 0;
    uint64_t MasterObjectiveState = 0;
  };

  // services may be null (nothing around the state). The grid's region grid
  // is the state's region grid.
  ClientRealmState(ClientRealmServices* services, RealmModeType realmMode, VorudizovEdade::HexGrid& hexGrid);
  ~ClientRealmState() override;

  // ---- overrides of the realm model ----
  void AddPlayerResource(ResourceType type, int32_t amount) override;
  RealmModeType RealmMode() const override { return m_realmMode; }
  int32_t CompletedBattleQuestsCount() const override;
  float GameTime() const override;
  VorudizovEdade::HexGrid* HexGrid() const override { return m_hexGrid; }
  const BattleSystemSetup* BattleSystemSettings() const override;
  VorudizovEdade::SharedHuntingPrey* HuntingPrey() const override;
  bool UnlockContent() const override;
  int32_t MinCitySpacing() const override { return m_cityTuningValues.MinCitySpacing; }
  int32_t MaxCityMarkets() const override { return m_cityTuningValues.MaxCityMarkets; }
  std::span<const std::unique_ptr<BattleSystemSetup::QuestSetup>> BattleQuestsSetup() const override;
  const BattleSystemSetup::SeasonModifiersSetup* SeasonModifiersSetup() const override;
  const VorudizovEdade::SystemManagerSetup* GetSystemManagerSetup(VorudizovEdade::SystemManagerType type) const override;
  const VorudizovEdade::StructureSetup* GetStructureSetup(::GridCellType type) const override;
  const VorudizovEdade::MobileSetup* GetMobileSetup(VorudizovEdade::MobileType type) const override;
  int32_t MaxCityRange(int32_t tier) const override { return m_cityTuningValues.GetMaxCityRange(tier); }
  int32_t MaxCitySize(int32_t tier) const override { return m_cityTuningValues.GetMaxCitySize(tier); }
  int32_t MaxCityWalls(int32_t tier) const override { return m_cityTuningValues.GetMaxCityWalls(tier); }
  int32_t MaxCityWorkers(int32_t tier) const override { return m_cityTuningValues.GetMaxCityWorkers(tier); }
  const BattleSystemSetup::MissionSetup* GetMissionSetup(std::string_view name) const override;
  bool CellHasCollectablePickups(const GridCell* cell) const override;
  ResourceType CollectablePickupsType(const GridCell* cell) const override;
  bool IsWaterSource(const GridCell* cell) const override;
  bool IsTemporaryWaterSource(const GridCell* cell) const override;
  int32_t GetSpeedupCost(int32_t remainingSeconds, ResourceType& costResource, ::GridCellType cellType,
                         ::CellActionType actionType) const override;
  const ConstructionCost* GetConstructionCost(::GridCellType type) const override;
  const ConstructionCost* GetConstructionCost(VorudizovEdade::MobileType type) const override;
  const ConstructionCost* GetUpgradeCost(::GridCellType type, int32_t tier) const override;
  float GetDemolishTimeFactor(bool ruined) const override;
  int32_t FullSkilledWorkersBonusPercent(::GridCellType type) const override;
  int32_t GetGoldCost(GoldCostType type) const override;
  // A table the battle settings lack (or an entry outside it) is a fault of
  // the server's data: it is logged once and the price answers NoLimit, the
  // master's details null, so that the action asking is refused.
  const BattleSystemSetup::MasterDetails* MasterTypeDetails(::MasterType type) const override;
  bool CellHasHuntingPrey(const GridCell* cell) const override;
  void SetPlayerResource(ResourceType type, int32_t value) override;
  std::span<const int32_t> MarketCountExchangeRates() const override;
  std::span<const int32_t> MarketCountGoldExchangeRates() const override;
  void OnCellActionsChanged(GridCell* cell) override;
  const VorudizovEdade::StructureStateView* StructureView(const GridCell& cell) const override;
  const VorudizovEdade::MobileStateView* MobileView(const GridCell& cell) const override;

  // ---- displays of the grid ----
  void OnStructureCreated(VorudizovEdade::SharedStructure& structure) override;
  void OnStructureDestroyed(VorudizovEdade::SharedStructure& structure) override;
  void OnMobileCreated(::SharedMobile& mobile) override;
  void OnMobileDestroyed(::SharedMobile& mobile) override;
  const std::vector<::SharedMobile*>& Mobiles() const { return m_mobiles; }

  // ---- lifecycle ----
  void PostRealmDeserialization(int32_t ackId, bool first);
  // Leaves an outpost for the home realm: with a home session known (the
  // alternative session "Normal"), every connection is dropped, that session
  // becomes the one to resume and to connect with, and the realm scene
  // reloads on it. Nothing without a home session.
  void ReturnToVevuvav();
  void SetTopPanelResourcesText();

  // ---- the state stream ----
  // Reads one stream up to and including its end token and answers the
  // changed cells. The stream is read and checked whole before anything
  // changes: a malformed section, or a text that ends before the end token,
  // is logged, the rest of the stream is skipped to its end-token line, and
  // the state stays as it was (the answer is then empty).
  CellSet DeserializeState(TextReader& reader);
  // Why the last stream was rejected; none when it was read.
  const std::optional<std::string>& LastStreamError() const { return m_lastStreamError; }
  bool ShouldShowLoginDailyRewards(int32_t& dayRewardIndex) const;
  void DeserializeGlobalCitySettings(TextReader& reader);
  void DeserializeTreeTimers(TextReader& reader);
  void DeserializeGrassTimers(TextReader& reader);
  void DeserializeWaterSources(TextReader& reader);
  void DeserializeCattleSystemDetails(TextReader& reader);
  void DeserializeFishingHuts(TextReader& reader);
  void DeserializeCappedResources(TextReader& reader);
  void DeserializeClientGatedContent(TextReader& reader);
  void DeserializeCollectionRanges(TextReader& reader);

  // ---- order lines ----
  // Player-typed and record texts that would split a field or a line (";",
  // line breaks, control characters) are refused, and so is text that is
  // not valid UTF-8 (an overlong form could hide any of those): the player
  // is told, and no line is sent. Answers why the text may not go into a
  // line, or nothing when it may.
  static std::optional<ClientNotice> OrderTextProblem(std::string_view text) {
    return ClientRealmOrders::OrderTextProblem(text);
  }
  void IssueTutorialAdvanceOrder() { m_orders.IssueTutorialAdvanceOrder(); }
  void IssueTransactionFinishedOrder() { m_orders.IssueTransactionFinishedOrder(); }
  void IssueEndOfDecadeAcceptedOrder() { m_orders.IssueEndOfDecadeAcceptedOrder(); }
  void IssueKingsPathChoiceOfferedOrder() { m_orders.IssueKingsPathChoiceOfferedOrder(); }
  void IssueClientTutorialCompleteOrder() { m_orders.IssueClientTutorialCompleteOrder(); }
  void IssuePurchaseAcknowledgedOrder() { m_orders.IssuePurchaseAcknowledgedOrder(); }
  void IssueGiftAcknowledgedOrder() { m_orders.IssueGiftAcknowledgedOrder(); }
  void IssueUnblockWaterSourcesOrder() { m_orders.IssueUnblockWaterSourcesOrder(); }
  void IssueAccountRegisteredOrder(std::string_view accountId) {
    m_orders.IssueAccountRegisteredOrder(accountId);
  }
  void IssueVisitOutpostOrder() { m_orders.IssueVisitOutpostOrder(); }
  void IssueMakeShipmentdOrder() { m_orders.IssueMakeShipmentdOrder(); }
  void IssueHealAllUnits() { m_orders.IssueHealAllUnits(); }
  void IssueHealAssignedUnits() { m_orders.IssueHealAssignedUnits(); }
  void IssueStartNextBattleQuestMission() { m_orders.IssueStartNextBattleQuestMission(); }
  void IssueBattleOrder() { m_orders.IssueBattleOrder(); }
  // Every realm order leaves through SendOrder.
  // The order line: the type's name, then each field after a ";".
  static std::string OrderLine(VorudizovEdade::RealmClientOrderType type, std::span<const std::string> fields) {
    return ClientRealmOrders::OrderLine(type, fields);
  }
  // Sends the order line; the number of the message that carries it, none
  // when nothing numbers it (no channel, or no services at all).
  std::optional<int32_t> SendOrder(VorudizovEdade::RealmClientOrderType type) {
    return m_orders.SendOrder(type);
  }
  std::optional<int32_t> SendOrder(VorudizovEdade::RealmClientOrderType type, std::span<const std::string> fields) {
    return m_orders.SendOrder(type, fields);
  }
  void IssueSellCraftedItemOrder() { m_orders.IssueSellCraftedItemOrder(); }
  void IssuePickupCraftedUnitOrder() { m_orders.IssuePickupCraftedUnitOrder(); }
  void IssueArmyConfigOrder() { m_orders.IssueArmyConfigOrder(); }
  void IssuePowerConfigOrder() { m_orders.IssuePowerConfigOrder(); }
  void IssueAcknowledgeBattleResult() { m_orders.IssueAcknowledgeBattleResult(); }
  void IssueUpdateFriendsOrder() { m_orders.IssueUpdateFriendsOrder(); }
  void IssueOrderDuelRequestCancel() { m_orders.IssueOrderDuelRequestCancel(); }
  void IssueQuestRewardsCollectedOrder(const std::string& questKey) override {
    m_orders.IssueQuestRewardsCollectedOrder(questKey);
  }
  void IssueQuestRewardsOfferedOrder(const std::string& questKey) {
    m_orders.IssueQuestRewardsOfferedOrder(questKey);
  }
  void IssueApplyAvatarPortraitSettings(const std::string& portrait) {
    m_orders.IssueApplyAvatarPortraitSettings(portrait);
  }
  void IssueApplyAvatarCrestSettings(const std::string& crest) {
    m_orders.IssueApplyAvatarCrestSettings(crest);
  }
  void IssuePlayerNameRequest(const std::string& name) { m_orders.IssuePlayerNameRequest(name); }
  void IssueAddFriendOrder(const std::string& playerName) { m_orders.IssueAddFriendOrder(playerName); }
  void IssueRedeemVoucherCodeOrder(const std::string& voucherCode) {
    m_orders.IssueRedeemVoucherCodeOrder(voucherCode);
  }
  void IssueVikingOutpostBuyInOrder(int32_t buyInIndex) { m_orders.IssueVikingOutpostBuyInOrder(buyInIndex); }
  void IssueRemoveFriendOrder(int32_t friendId) { m_orders.IssueRemoveFriendOrder(friendId); }
  void IssueUpgradeRank(int32_t unitId) { m_orders.IssueUpgradeRank(unitId); }
  void IssueResetSkills(int32_t unitId) { m_orders.IssueResetSkills(unitId); }
  void IssueBuyAdvisorOrder(int32_t durationIndex) { m_orders.IssueBuyAdvisorOrder(durationIndex); }
  void IssueSetSeasonOrder(SeasonType season) { m_orders.IssueSetSeasonOrder(season); }
  void IssueChangeMission(::MissionType mission) { m_orders.IssueChangeMission(mission); }
  void IssueStartMission(::MissionType mission) { m_orders.IssueStartMission(mission); }
  void IssueOrderDuelRequest(int32_t friendId) { m_orders.IssueOrderDuelRequest(friendId); }
  void IssueTryOpenRegion(bool payTribute) { m_orders.IssueTryOpenRegion(payTribute); }
  void IssueStartMasterObjectiveOrder(::MasterType master) {
    m_orders.IssueStartMasterObjectiveOrder(master);
  }
  void IssueCompleteMasterOfferedOrder(::MasterType master) {
    m_orders.IssueCompleteMasterOfferedOrder(master);
  }
  void IssueCompleteMasterAcceptedOrder(::MasterType master) {
    m_orders.IssueCompleteMasterAcceptedOrder(master);
  }
  void IssueUnlockRewardsOfferedOrder(GatedContentType content) {
    m_orders.IssueUnlockRewardsOfferedOrder(content);
  }
  void IssueUnlockRewardsAcceptedOrder(GatedContentType content) {
    m_orders.IssueUnlockRewardsAcceptedOrder(content);
  }
  void IssueOrderDuelRequestConfirm(FriendlyDuelResponseType response) {
    m_orders.IssueOrderDuelRequestConfirm(response);
  }
  void IssueUpgradeStructureOrder(const GridCell* cell) { m_orders.IssueUpgradeStructureOrder(cell); }
  void IssueTryTributeInvader(const GridCell* cell) { m_orders.IssueTryTributeInvader(cell); }
  void IssueChurchPledgeOrder(const GridCell* church) { m_orders.IssueChurchPledgeOrder(church); }
  void IssueCancelChurchPledgeOrder(const GridCell* church) { m_orders.IssueCancelChurchPledgeOrder(church); }
  void IssueClearCraftingItemFromCellRequest(const GridCell* cell) {
    m_orders.IssueClearCraftingItemFromCellRequest(cell);
  }
  void IssueCraftDestroyRequest(const GridCell* cell) { m_orders.IssueCraftDestroyRequest(cell); }
  void IssueCraftingSeenResultOrder(const GridCell* cell) { m_orders.IssueCraftingSeenResultOrder(cell); }
  void IssueCraftingSeenRewardOrder(const GridCell* cell) { m_orders.IssueCraftingSeenRewardOrder(cell); }
  void IssueEnemyTowerInspectedOrder(const GridCell* towerCell) {
    m_orders.IssueEnemyTowerInspectedOrder(towerCell);
  }
  void IssuePickupOrder(std::span<const GridCell* const> cells) { m_orders.IssuePickupOrder(cells); }
  void IssueConstructStartOrder(::GridCellType type, int32_t direction, const GridCell* cell) {
    m_orders.IssueConstructStartOrder(type, direction, cell);
  }
  void IssueTrainWorkersOrder(const GridCell* castle, int32_t amount) {
    m_orders.IssueTrainWorkersOrder(castle, amount);
  }
  void IssueAssignMasterOrder(const GridCell* cell, ::MasterType master) {
    m_orders.IssueAssignMasterOrder(cell, master);
  }
  void IssueMilitaryPickupOrder(const GridCell* cell, UnitType unit) {
    m_orders.IssueMilitaryPickupOrder(cell, unit);
  }
  void IssueUnlockPowerType(const GridCell* church, PowerType power) {
    m_orders.IssueUnlockPowerType(church, power);
  }
  void IssueDisbandUnitFromBuilding(const ::MilitaryConfig::Unit* unit) {
    m_orders.IssueDisbandUnitFromBuilding(unit);
  }
  void IssueHealUnit(const ::MilitaryConfig::Unit* unit) { m_orders.IssueHealUnit(unit); }
  void IssueUpgradeStat(int32_t unitId, StatType stat) { m_orders.IssueUpgradeStat(unitId, stat); }
  void IssueUpgradeSkill(int32_t unitId, int32_t skillIndex, SkillType skill) {
    m_orders.IssueUpgradeSkill(unitId, skillIndex, skill);
  }
  void IssueBuyEquipment(int32_t unitId, int32_t tabIndex, EquipmentItemType item) {
    m_orders.IssueBuyEquipment(unitId, tabIndex, item);
  }
  void IssueSetCraftingItemToCellRequest(const GridCell* cell, CraftingItemType type, int32_t itemIndex) {
    m_orders.IssueSetCraftingItemToCellRequest(cell, type, itemIndex);
  }
  void IssueCraftRequest(const GridCell* cell, CraftingItemType type, int32_t itemIndex) {
    m_orders.IssueCraftRequest(cell, type, itemIndex);
  }
  void IssueMasterCraftRequest(const GridCell* cell, CraftingItemType type, int32_t itemIndex) {
    m_orders.IssueMasterCraftRequest(cell, type, itemIndex);
  }
  void IssueCurrencyExchange(ResourceType source, ResourceType target, int32_t amount) {
    m_orders.IssueCurrencyExchange(source, target, amount);
  }
  void IssueStartKingsPathQuest(int32_t objectivesSetIndex, int32_t objectiveIndex) {
    m_orders.IssueStartKingsPathQuest(objectivesSetIndex, objectiveIndex);
  }
  void IssuePortraitAttributeUnlock(GenderType gender, PortraitAttributeType attribute, int32_t index) {
    m_orders.IssuePortraitAttributeUnlock(gender, attribute, index);
  }
  void IssueCrestAttributeUnlock(CrestAttributeType attribute, int32_t index) {
    m_orders.IssueCrestAttributeUnlock(attribute, index);
  }
  // The status is given by its wire word.
  void IssueConfirmFriendOrder(int32_t friendId, std::string_view addFriendStatus) {
    m_orders.IssueConfirmFriendOrder(friendId, addFriendStatus);
  }
  void IssueEquipCraftedItemOrder(std::span<const int32_t> unitIds) {
    m_orders.IssueEquipCraftedItemOrder(unitIds);
  }
  // The metrics id, then the entries joined with ";" (an empty list leaves a
  // trailing ";").
  void SendMetrics(const std::string& id, std::span<const std::string> entries) {
    m_orders.SendMetrics(id, entries);
  }

  // ---- queries for the interface ----
  int32_t GetConstructionSeconds(::GridCellType type, int32_t tier) const;
  int32_t GetHealingSpeedupCost(int32_t remainingSeconds) const;
  // The unit type's name and description in the interface's language.
  std::string GetUnitNameString(UnitType type) const;
  std::string GetUnitDescriptionString(UnitType type) const;
  int32_t GetUnitStatsValue(const ::MilitaryConfig::Unit& unit) const;
  std::string GetUnitStatsString(UnitType type) const;
  std::string GetUnitStatsString(const ::MilitaryConfig::Unit& unit) const;
  std::string GetUnitRankString(const ::MilitaryConfig::Unit& unit) const;
  LocalizedStringID GetUnitStatusStringID(const ::MilitaryConfig::Unit& unit, bool showReady) const;
  // The interface shows the action icon of that name on the cell (false
  // without an interface).
  bool CellHasActionIcon(const GridCell& cell, std::string_view iconName) const;
  // The cell shows one of the warnings that matter more than any other icon:
  // a disabled building, missing workers or a full quarry.
  bool CellHasImportantIcon(const GridCell& cell) const;
  const VorudizovEdade::EventTimer* GetTreeTimer(const GridCell* cell) const;
  const VorudizovEdade::EventTimer* GrassRankRegrowthTimer(const GridCell* cell) const;
  int32_t StructureCollectionRange(::GridCellType type, int32_t tier) const;
  GridCell* FindTier3Church() const;
  // The structures whose cell can begin burning, in the order they were
  // made: their displays are made anew after a state message and at a
  // season change.
  std::vector<VorudizovEdade::SharedStructure*> BurnableStructures() const;
  // The realm renderer's water counts the cell as sea (false before the
  // renderer or without the cell's display).
  bool IsSeaCell(const GridCell& cell) const;
  int32_t PotentialFullSkilledWorkersBonusPercent(::GridCellType type) const { return FullSkilledWorkersBonusPercent(type); }
  int32_t GetBattleXPMultiplier(BattleType type, int32_t difficulty, bool friendly) const;
  std::vector<::MasterType> UnlockedMasters() const;
  bool IsMasterAssigned(::MasterType master) const { return MastersAssignedCell(master) != nullptr; }
  bool IsMasterAvailable(::MasterType master, bool includeCooldown) const;
  bool IsMasterAvailableForBuilding(::GridCellType type) const;
  int32_t MasterCooldownSeconds(::MasterType master) const;
  std::optional<std::string> GetMissionIDFromName(std::string_view name) const;
  float SeasonProgress() const;
  float SeasonDuration() const;
  float AdvisorTimeRemaining() const;
  bool HasPendingUnlockedContent() const;
  bool HasPendingQuestRewards() const;
  GridCell* TutorialFocusCell() const;
  bool TutorialWaitsForWorldSelection() const;
  bool TutorialActive() const override;
  int32_t PlayerDuelRank() const override;

  // ---- change badges ----
  bool HaveSetupsGroupPanelsChanged() const { return !m_changedSetupsGroupPanels.empty(); }
  bool HaveRecordsGroupPanelsChanged() const { return !m_changedRecordsGroupPanels.empty(); }
  bool HaveBattlePanelsChanged() const { return !m_changedBattlePanels.empty(); }
  bool HaveQuestPagesChanged() const { return !m_changedQuestPages.empty(); }
  bool HasPanelChanged(GamePanelType type) const;
  // The portrait choices (for the avatar's gender) and crest choices that
  // are unlocked, over every variation the compositors offer; `only`
  // counts just those unlocked by a gated content.
  int32_t TotalUnlockedPortraitAttributesCount(bool onlyCountGatedContentUnlocks) const;
  int32_t TotalUnlockedCrestAttributesCount(bool onlyCountGatedContentUnlocks) const;
  bool HasQuestPageChanged(QuestPageType page) const { return m_changedQuestPages.count(page) != 0; }
  void ClearQuestPageChanges(QuestPageType page) { m_changedQuestPages.erase(page); }
  void ClearPanelChanges(GamePanelType type);

  // ---- quest reward presentation (the interface answers later) ----
  bool HasActivePanel() const override { return false; }
  bool IsCameraControllable() const override { return true; }
  bool HasBattleResultsToShow() const override { return m_lastBattleResults != nullptr; }
  std::optional<std::string> ActiveRewardsQuestNameLabel() const override { return ActiveRewardsQuestNameLabelText; }
  bool ShowQuestAdvisor(const std::string& questKey, const VorudizovEdade::QuestRewards& rewards) override;

  // ---- accessors ----
  ClientRealmServices* Services() const { return m_services; }
  // The text of an id in the interface's language (English without one).
  std::string Text(LocalizedStringID id) const;
  // By id name: blanks stand for "_", case is ignored; the empty name and a
  // name that is no id give the empty text.
  std::string TextByName(std::string_view name) const;
  std::string MasterName(::MasterType master) const;
  std::string MasterFlavourText(::MasterType master) const;
  const CityTuningValues& CityTuning() const { return m_cityTuningValues; }
  ClientGatedContent* ClientGatedContentRecord() const;
  // The realm's crafting manager; none in an outpost.
  ClientCraftingManager* ClientCraftingManagerRecord() const;
  // The player backed out of a crafting choice: the cell's item is released
  // while it has run no stage.
  void UnlockCraftingItem(const GridCell* cell);
  ClientRealmTutorial* RealmTutorial() const { return m_tutorial.get(); }
  ClientRealmMissions* Missions() const;
  ClientRealmQuests* RealmQuests() const { return m_realmQuestsSystem.get(); }
  ClientBattleQuests* BattleQuests() const { return m_battleQuestsSystem.get(); }
  const CompletedBattleInfo* BattleResults() const { return m_lastBattleResults.get(); }
  const ::ClientLordDetails* LordDetails() const { return m_lordDetails.get(); }
  const ::FriendsDetails* Friends() const { return m_friendsDetails.get(); }
  bool FriendsDetailsAvailable() const { return m_friendsDetails != nullptr; }
  const ::HeroesCategoriesDetails* HeroesDetails() const { return m_heroesDetails.get(); }
  bool HeroesDetailsAvailable() const { return m_heroesDetails != nullptr; }
  // The end-of-decade announcement was shown: the heroes record's flag goes.
  void ClearDecadeEnded();
  // The details of one heroes category; none before the heroes record came
  // or for a type that is no category.
  const ::HeroCategoryDetails* GetHeroCategoryDetails(::HeroType heroType) const;
  // 0 before the heroes record came.
  int32_t GetRemainingHoursInDecade() const;
  // Why a friendly duel with the friend cannot be asked for, or None.
  ::LocalizedStringID GetFriendlyDuelRequestProblem(const ::FriendDetails* friendDetails) const {
    return m_friends.GetFriendlyDuelRequestProblem(friendDetails);
  }
  const ::PVPRank* DuelRank() const { return m_pvpRank.get(); }
  const ::MasterObjectiveDetails* ActiveMasterObjective() const { return m_activeMasterObjective.get(); }
  const ::VikingOutpostDetails* OutpostDetails() const { return m_vikingOutpostDetails.get(); }
  const std::vector<std::unique_ptr<::RaiderInvaderEvent>>& RaiderInvaderEvents() const { return m_raiderInvaderEvents; }
  // The notice of the first event was shown: the event leaves the queue.
  void RemoveFirstRaiderInvaderEvent();
  const std::vector<std::unique_ptr<VorudizovEdade::SharedHuntingPrey>>& HuntingPreySpawns() const {
    return m_huntingPreySpawns;
  }
  const tsl::ordered_map<GridCell*, std::vector<GridCell*>>& CastleConnections() const { return m_castleConnectionLists; }
  const tsl::ordered_map<GridCell*, VorudizovEdade::WaterSource>& WaterSources() const { return m_waterSources; }
  const TreeTimerMap& TreeTimers() const { return m_treeTimers; }
  const GrassTimerMap& GrassTimers() const { return m_regrowGrassTimers; }
  const StructureCollectionRanges& StructureCollectionRangesTable() const { return m_structureCollectionRanges; }
  const std::optional<VorudizovEdade::EventTimer>& SeasonTimer() const { return m_seasonTimer; }
  const std::optional<VorudizovEdade::EventTimer>& AdvisorTimer() const { return m_advisorTimer; }
  int32_t CattleBought() const { return m_cattleBought; }
  const tsl::ordered_set<ResourceType>& CappedResources() const { return m_cappedResources; }
  bool IsFirstRealmState() const { return m_isFirstRealmState; }
  bool IsNewlyCreatedOutpost() const { return m_isNewlyCreatedOutpost; }

  // ---- the selection ----
  // Changes only through the operations below and the setter.
  const std::optional<SelectionItem>& CurrentSelection() const { return m_selection.CurrentSelection(); }
  void SetCurrentSelection(std::optional<SelectionItem> item) { m_selection.SetCurrentSelection(item); }
  // Grows by one with every selection made, also of the cell already
  // selected: two reads with the same number saw the same selection.
  uint64_t SelectionSerial() const { return m_selection.SelectionSerial(); }

  // The realm camera, or none while the scene has made none.
  IRealmCamera* RealmCamera() const { return Camera(); }
  // The realm camera's zoom, 0 to 1; 0 without a camera.
  float CameraNormalisedZoom() const {
    const IRealmCamera* camera = Camera();
    return camera ? camera->NormalisedZoom() : 0.0f;
  }
  // The current selection's cell; none without a selection. Orders on "the
  // selected cell" use it.
  GridCell* SelectedCell() const { return m_selection.SelectedCell(); }
  // Refused (false, nothing changes) under a modal or overlay panel, for a
  // cell in a closed region, or when the interface refuses it.
  bool TryChangeSelection(const SelectionItem& item) { return m_selection.TryChangeSelection(item); }
  // The interface applies the item as forced; no check is made.
  void ForceChangeSelection(const SelectionItem& item) { m_selection.ForceChangeSelection(item); }
  void ClearSelection() { m_selection.ClearSelection(); }
  // The interface hears the selected cell again (after the cell changed);
  // the selection itself stays.
  void RefreshSelection() { m_selection.RefreshSelection(); }
  // The frame step of the current selection: nothing, a selection is a
  // record of its cell; its highlight and panels step with the interface.
  void SelectionFramestepUpdate(float /*deltaGameTime*/) {}

  // ---- touches ----
  // The cell under the UI toolkit's last touch position; none off the grid.
  GridCell* GetFingerCell() const { return m_selection.GetFingerCell(); }
  // At the start of a touch, after StartDrag, with the cell under the finger:
  // collects the cell's pickups or opens the panel they wait for.
  void HandleFingerDownOnCell(GridCell& cell) { m_selection.HandleFingerDownOnCell(cell); }
  // The end of a touch that was not a drag (button: none), or a cell icon's
  // click with its button: the selection follows the cell.
  void FingerUp(GridCell* newCell, engine::SceneObject* button) { m_selection.FingerUp(newCell, button); }
  // A drag keeps the world point under the finger where the finger is.
  void StartDrag(engine::Vector3 position) { m_selection.StartDrag(position); }
  void FingerDrag(engine::Vector2 delta) { m_selection.FingerDrag(delta); }
  void EndDrag() { m_selection.EndDrag(); }
  void Zoom(float delta) { m_selection.Zoom(delta); }
  // Every frame: a finger held on a cell for 0.5 s collects its reach once.
  void HandleMagneticPickups() { m_longPress.HandleMagneticPickups(); }
  void ClearFingerHeldCell() { m_longPress.ClearFingerHeldCell(); }
  // The finger's cell holds a pickup (animating ones included).
  bool IsOverPickup() const { return m_selection.IsOverPickup(); }
  bool CanDragCamera() const { return m_selection.CanDragCamera(); }

  // ---- pickups ----
  bool TryTakePickups(GridCell& cell);
  // Only for pickups of plain resources, workers and crafting material.
  bool TryTakeResourcePickups(GridCell& cell);
  // Shows the cell's pickup with the value when it is there and not on its way.
  void ShowPickup(GridCell& cell, int32_t value);
  void TryShowPostCraftingPanel(GridCell& cell);
  // A long press on the cell completed: a collector collects its range, a
  // castle its town; a tutorial waiting for this held cell goes on.
  void CellHeldCompleted(GridCell& cell) { m_longPress.CellHeldCompleted(cell); }
  void TakeAllCollectorsPickups(GridCell& collector) { m_longPress.TakeAllCollectorsPickups(collector); }
  void TakeAllTownPickups(GridCell& castle) { m_longPress.TakeAllTownPickups(castle); }
  // The player's unit choice for the cell's military pickup.
  void OnPickedUp(GridCell& cell, UnitType unit);

  // ---- camera requests ----
  // False while the camera refuses (another automatic pan runs) or without one.
  bool TryPanCamera(engine::Vector3 target, float seconds, float zoom, IRealmCamera::PanCompleteCallback onComplete);
  // Scripted camera instructions are running (the player may not move the camera).
  bool IsProcessingCameraInstructions() const;
  void MoveCamera(engine::Vector3 target);
  void LockCameraInput(bool locked);
  // Once, when the realm is first shown: boundaries, then the stored, the
  // tutorial's or the new outpost's camera, then a pan into a new region.
  void SetInitialCamera();
  // Stores the camera's look-at position and zoom for this realm mode and user.
  void SaveRealmCamera();
  // The centre of the last opened region (zero without one), after the
  // camera's limits were recomputed from the regions.
  engine::Vector3 UpdateCameraBoundariesAndPosition(const VorudizovEdade::RegionGrid& regionGrid, bool panIntoNewArea);
  static engine::Vector3 LastOpenedRegionCenter(const VorudizovEdade::RegionGrid& regionGrid,
                                                engine::Vector2 regionWorldSize);
  // The camera moved: the progress bars follow their displays.
  void OnCameraMoved();

  // ---- frame step and timers ----
  static constexpr float AndroidFramerateSampleSeconds = 30.0f;
  static constexpr int32_t AndroidFramerateMinThresholdFPS = 20;
  // A frame longer than this (a hitch, a return from the background) is left
  // out of the frame-rate average.
  static constexpr float AndroidFramerateMaxFrameSeconds = 0.5f;
  // The frame step; the realm controller passes its real-time delta as both
  // deltas and 0 as addedTime.
  void FramestepUpdate(float deltaRealtime, float deltaGameTime, float addedTime);
  // Counts every timer of the realm down.
  void UpdateTimers(float delta, float addedTime);
  // Nothing for an absent or paused timer.
  static void TryUpdateEventTimer(VorudizovEdade::EventTimer* timer, float timePassed, float addedTime);
  static void TryUpdateEventTimer(std::optional<VorudizovEdade::EventTimer>& timer, float timePassed,
                                  float addedTime) {
    TryUpdateEventTimer(timer ? &*timer : nullptr, timePassed, addedTime);
  }
  // The frame-rate watchdog, given the frame's engine time step: true when a
  // lower quality is to be suggested.
  bool UpdateAndroidFrameRate(float frameSeconds);
  void ResetAndroidFramerateTimer() { m_androidFramerateLastTime = -1.0f; }
  // The progress bars of the clearing and ice-breaking actions.
  void ShowCellsActionProgress();
  // The value a bar shows for the action: its progress, never less than
  // 4 pixels of the bar.
  static float CellProgressValue(const VorudizovEdade::CellAction& action, int32_t barWidth);
  static engine::Color ProgressBarColor(const ClientRealmUISetup& uiSettings, float secondsRemaining,
                                        bool frozen);
  size_t CellProgressDisplayCount() const { return m_cellProgressDisplays.size(); }
  // The found duel's announcement counts down in real time; at its end the
  // duel's battle scene loads.
  void CheckDuelTimerAndStartBattleIfNecessary(float deltaRealTime);
  static bool HasPendingDuel();
  static void StartDuelTimer(float timeLeft);
  // In an outpost realm, the per-frame update of the water source displays.
  void WaterSourcesUpdate();
  // The water source displays take the new season.
  void UpdateSeason();
  void RegenerateClouds();

  // ---- the message bar ----
  // Nothing for an empty message, and nothing while the tutorial is active
  // unless showInTutorial is set.
  void ShowMessage(const std::string& message, bool showInTutorial = false, float extraTime = 0.0f,
                   bool truncateNumbers = true);
  void ShowMessage(LocalizedStringID id, bool showInTutorial = false, float extraTime = 0.0f,
                   bool truncateNumbers = true);
  std::optional<std::string> FormatPlayerActionError(const VorudizovEdade::PlayerActionEvaluator& evaluator,
                                                     LocalizedStringID label,
                                                     std::span<const std::string> arguments) const override;
  void OnProspectingFailed();
  void ShowCannotGoToBattleMessage();
  // A live-operations or message-of-the-day broadcast; a text that names a
  // text id (in any letter case) is replaced by that text.
  void OnIncomingOperationsMessage(const std::string& broadcastMessage,
                                   VorudizovEdade::RealmServerMessageType type);
  void OnIncomingMotdMessageConfirmed(engine::SceneObject* /*sender*/) {}
  // The realm server could not take the voucher code.
  void OnRedeemVoucherError(LocalizedStringID text) { ShowMessage(text, false, 0.0f, true); }

  // ---- advisor and panels ----
  void ShowAdvisor(const std::string& message, AdvisorPanelMode mode);
  void HideAdvisor(AdvisorPanelMode mode);
  void ShowConfirmResolutionPanel();
  void ShowMarketExchangePanel();
  void ShowChurchPledgePanel();

  // ---- animated icons over cells ----
  // The factor a picked-up amount is shown with; none for a resource whose
  // pickups show no value.
  static std::optional<int32_t> PickupValueMultiplier(ResourceType resource);
  void ShowPickupValue(ResourceType resource, const GridCell& cell, int32_t value);
  void ShowWorkerAdjustment(const GridCell& cell, bool skilled, int32_t value, float delay);
  void ShowExtinguishedStructureIcons(GridCell* cell, GridCell* castle, GridCell* water);
  void HideExtinguishedStructureIcons(GridCell* cell);
  bool HasExtinguishedStructureIcons(const GridCell* cell) const {
    return m_extinguishedIconLists.count(const_cast<GridCell*>(cell)) != 0;
  }
  void ShowArrowIcon(GridCell* cellFrom, GridCell* cellTo, const std::string& name);
  // The y component of a x b with the sign taken in the ground plane.
  static float AngleDir2D(engine::Vector3 a, engine::Vector3 b) { return a.z * b.x - a.x * b.z; }
  // The arrow's angle in degrees for the projected points of the two cells.
  static float ArrowAngle(engine::Vector3 fromScreen, engine::Vector3 toScreen);

  // ---- interface events ----
  void GlobalOnButtonClicked(engine::SceneObject* button);
  void OnGridCellIconClicked(GridCell& cell, const std::string& iconType);
  void OnAdvicePanelDismissed();
  void OnCelebrationPanelDismissed();
  void OnRegistrationPanelClosed();
  void OnAvatarNameAccepted();
  void HandleGameAction(const ClientGameAction* gameAction);
  bool TutorialBlocksButton(engine::SceneObject* button) const;
  void ApplicationQuit();

  // ---- the player's choices and results ----
  void OnUserConfirmedBattleResults();
  void SetPortraitSetup(const PortraitConfig& portrait);
  void SetCrestSetup(const CrestConfig& crest);
  void UpdateHeroes(int32_t decadeDelta);
  void UpdateVikingOutpost();

  // ---- friends, duels and matchmaking ----
  void StartMatchmaking(int32_t friendId) { m_friends.StartMatchmaking(friendId); }
  void OnMatchmakingEnded(bool opponentFound, bool failed, FriendlyDuelResponseType response,
                          const std::string& opponentName, const PortraitConfig* portrait,
                          const ::MilitaryConfig* army) {
    m_friends.OnMatchmakingEnded(opponentFound, failed, response, opponentName, portrait, army);
  }
  // The text of a friendly duel that ended without a match; none for Accept.
  static std::optional<LocalizedStringID> FriendlyDuelResponseText(FriendlyDuelResponseType response) {
    return ClientRealmFriends::FriendlyDuelResponseText(response);
  }
  // The status by its wire word; an empty name is looked up by the id.
  void OnAddFriendStatusChanged(int32_t playerId, const std::string& playerName, const std::string& status) {
    m_friends.OnAddFriendStatusChanged(playerId, playerName, status);
  }
  void OnRemoveFriendCompleted(int32_t /*friendId*/, bool /*success*/) { m_friends.OnFriendsChanged(); }
  void OnConfirmFriendCompleted(int32_t /*friendId*/) { m_friends.OnFriendsChanged(); }
  void OnRemovedAsFriend(int32_t /*removerId*/) { m_friends.OnFriendsChanged(); }
  void OnFriendConnectionStatusChanged() { m_friends.OnFriendsChanged(); }
  void OnIncomingFriendlyDuelRequest(int32_t friendId, int32_t seconds) {
    m_friends.OnIncomingFriendlyDuelRequest(friendId, seconds);
  }
  void ShowFriendlyDuelRequestProblemMessage(const ::FriendDetails* friendDetails) {
    m_friends.ShowFriendlyDuelRequestProblemMessage(friendDetails);
  }
  // The friend asked for a duel, 0 for any opponent, -1 when none.
  int32_t MatchmakingFriendID() const { return m_friends.MatchmakingFriendID(); }

  // ---- the state's collaborators ----
  ClientRealmOrders& Orders() { return m_orders; }
  ClientRealmFriends& FriendsAndDuels() { return m_friends; }
  ClientRealmSelection& Selection() { return m_selection; }
  const ClientRealmSelection& Selection() const { return m_selection; }
  ClientRealmLongPress& LongPress() { return m_longPress; }

  // ---- records the realm server sends outside the state stream ----
  // The collection ranges of the tuning message.
  void SetStructureCollectionRanges(StructureCollectionRanges ranges) {
    m_structureCollectionRanges = std::move(ranges);
  }
  // The last shop transaction's result, until the interface shows it.
  std::optional<ShopTransactionResult> LastShopTransactionResult;
  // The last gift received; none before one.
  std::shared_ptr<const ::Gift> LastGiftResult;

  bool ShowRegistration = false;
  bool ShowRegistrationGoldReward = false;
  bool ShowCrossPlatformGoldReward = false;
  int32_t RealmResetCompensationGoldReward = 0;
  bool ShowLevelUpPending = false;
  std::optional<std::string> ActiveRewardsQuestNameLabelText;
  ::MasterType ActiveCompleteMasterType = static_cast<::MasterType>(0);
  GatedContentType ActiveUnlockContentType = GatedContentType::Count;
  bool HasActiveOpponentSearch = false;
  int32_t BattleXPMultiplier = 0;
  bool DismissNextFingerUp = false;
  // Subscribers hear that friend details arrived.
  std::vector<std::function<void()>> FriendsChangedEvent;

 private:
  void ReportSettingsFault(const std::exception& error) const;
  friend class ClientRealmStateStream;

  // ---- pickups and camera requests ----
  IRealmCamera* Camera() const;
  IRealmPickups* PickupsDisplay() const;
  // The pickups are taken towards the player; shows the value when any were.
  bool TakePickupsToPlayer(GridCell& cell);

  // ---- frame step, timers and messages ----
  float m_androidFramerateLastTime = -1.0f;
  float m_androidFramerateTotal = 0.0f;
  int32_t m_androidFramerateTestTicks = 0;
  tsl::ordered_map<const VorudizovEdade::CellAction*, std::unique_ptr<ICellProgressDisplay>>
      m_cellProgressDisplays;
  tsl::ordered_map<GridCell*, std::vector<std::shared_ptr<AnimatedIcon2D>>> m_extinguishedIconLists;
  IRealmInterfaceManager* InterfaceManager() const;
  IRealmPanelManager* PanelManager() const;
  IRealmDisplays* Displays() const;
  IRealmTutorialRunner* TutorialRunner() const;


  const ClientRealmTuning* Tuning() const;
  GridCell* CellAt(int32_t x, int32_t y) const;

  // The scratch grid that streams are checked on, made at the first stream.
  struct CheckingWorld;
  struct CheckingWorldDeleter {
    void operator()(CheckingWorld* world) const;
  };
  std::unique_ptr<CheckingWorld, CheckingWorldDeleter> m_checkingWorld;

  ClientRealmServices* m_services;
  RealmModeType m_realmMode;
  VorudizovEdade::HexGrid* m_hexGrid;
  bool m_isNewlyCreatedOutpost = false;
  bool m_outpostDiscoveryPanelShown = false;
  bool m_isFirstRealmState = true;
  std::optional<std::string> m_lastStreamError;
  // The battle settings faults already logged, each once.
  mutable tsl::ordered_set<std::string> m_settingsFaults;
  CityTuningValues m_cityTuningValues;
  std::unique_ptr<CompletedBattleInfo> m_lastBattleResults;
  std::unique_ptr<::ClientLordDetails> m_lordDetails;
  std::unique_ptr<::FriendsDetails> m_friendsDetails;
  std::unique_ptr<::HeroesCategoriesDetails> m_heroesDetails;
  std::unique_ptr<::PVPRank> m_pvpRank;
  std::unique_ptr<::MasterObjectiveDetails> m_activeMasterObjective;
  std::unique_ptr<::VikingOutpostDetails> m_vikingOutpostDetails;
  int32_t m_loginDayRewardIndex = -1;
  int32_t m_highestLoginDayRewardIndex = -1;
  GrassTimerMap m_regrowGrassTimers;
  std::unique_ptr<ClientRealmQuests> m_realmQuestsSystem;
  std::unique_ptr<ClientBattleQuests> m_battleQuestsSystem;
  std::unique_ptr<ClientRealmTutorial> m_tutorial;
  std::vector<::SharedMobile*> m_mobiles;
  tsl::ordered_map<const VorudizovEdade::SharedStructure*, std::unique_ptr<VorudizovEdade::SharedStructureView>,
                   VorudizovEdade::CellKeys::PointerHash>
      m_structureViews;
  tsl::ordered_map<const ::SharedMobile*, std::unique_ptr<VorudizovEdade::SharedMobileView>,
                   VorudizovEdade::CellKeys::PointerHash>
      m_mobileViews;
  tsl::ordered_map<GridCell*, VorudizovEdade::WaterSource> m_waterSources;
  std::vector<std::unique_ptr<VorudizovEdade::SharedHuntingPrey>> m_huntingPreySpawns;
  StructureCollectionRanges m_structureCollectionRanges;
  std::vector<std::unique_ptr<::RaiderInvaderEvent>> m_raiderInvaderEvents;
  TreeTimerMap m_treeTimers;
  // The storage of the timer maps before the last stream, reused by the next.
  TreeTimerMap m_spareTreeTimers;
  GrassTimerMap m_spareGrassTimers;
  tsl::ordered_set<GamePanelType> m_changedSetupsGroupPanels;
  tsl::ordered_set<GamePanelType> m_changedRecordsGroupPanels;
  tsl::ordered_set<GamePanelType> m_changedBattlePanels;
  tsl::ordered_set<QuestPageType> m_changedQuestPages;

  // Hold a reference to the state and ask it, so they come last.
  ClientRealmOrders m_orders{*this};
  ClientRealmFriends m_friends{*this};
  ClientRealmSelection m_selection{*this};
  ClientRealmLongPress m_longPress{*this};
};

}  // namespace ZarizadirEzoder
