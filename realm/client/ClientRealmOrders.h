#pragma once
// The realm state's order lines: every order of the player's actions is
// written here and leaves through one sender. The order type's name comes
// first, then each field after a ";". Nothing here changes the realm but a
// few bookkeeping fields named with their orders; the effect of an order
// comes back in the next state stream.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "realm/client/FriendlyDuelResponseType.h"
#include "realm/client/RealmClientOrderType.h"
#include "realm/model/RealmState.h"
#include "text/ClientNotices.h"
#include "tuning/CraftingItemType.h"
#include "tuning/EquipmentItemType.h"
#include "tuning/MissionType.h"
#include "tuning/SkillType.h"
#include "tuning/StatType.h"
#include "tuning/UnitType.h"

namespace ZarizadirEzoder {

class ClientRealmState;

class ClientRealmOrders {
 public:
  // Reads the selection, the army and the records from the state, and sends
  // through the state's services.
  explicit ClientRealmOrders(ClientRealmState& state) : m_state(state) {}
  ClientRealmOrders(const ClientRealmOrders&) = delete;
  ClientRealmOrders& operator=(const ClientRealmOrders&) = delete;

  // Player-typed and record texts that would split a field or a line (";",
  // line breaks, control characters) are refused, and so is text that is
  // not valid UTF-8 (an overlong form could hide any of those): the player
  // is told, and no line is sent. Answers the notice that says why the text
  // may not go into a line, or nothing when it may.
  static std::optional<ClientNotice> OrderTextProblem(std::string_view text);
  // The order line: the type's name, then each field after a ";".
  static std::string OrderLine(VorudizovEdade::RealmClientOrderType type, std::span<const std::string> fields);
  // Sends the order line; the number of the message that carries it, none
  // when nothing numbers it (no channel, or no services at all).
  std::optional<int32_t> SendOrder(VorudizovEdade::RealmClientOrderType type);
  std::optional<int32_t> SendOrder(VorudizovEdade::RealmClientOrderType type, std::span<const std::string> fields);
  // False (and the player told) when a text cannot go into an order line.
  bool CheckOrderText(std::string_view text) const;

  void IssueTutorialAdvanceOrder();
  void IssueTransactionFinishedOrder();
  void IssueEndOfDecadeAcceptedOrder();
  void IssueKingsPathChoiceOfferedOrder();
  void IssueClientTutorialCompleteOrder();
  void IssuePurchaseAcknowledgedOrder();
  void IssueGiftAcknowledgedOrder();
  void IssueUnblockWaterSourcesOrder();
  void IssueAccountRegisteredOrder(std::string_view accountId);
  void IssueVisitOutpostOrder();
  void IssueMakeShipmentdOrder();
  void IssueHealAllUnits();
  void IssueHealAssignedUnits();
  void IssueStartNextBattleQuestMission();
  void IssueBattleOrder();
  void IssueSellCraftedItemOrder();
  void IssuePickupCraftedUnitOrder();
  void IssueArmyConfigOrder();
  void IssuePowerConfigOrder();
  void IssueAcknowledgeBattleResult();
  void IssueUpdateFriendsOrder();
  void IssueOrderDuelRequestCancel();
  void IssueQuestRewardsCollectedOrder(const std::string& questKey);
  void IssueQuestRewardsOfferedOrder(const std::string& questKey);
  void IssueApplyAvatarPortraitSettings(const std::string& portrait);
  void IssueApplyAvatarCrestSettings(const std::string& crest);
  void IssuePlayerNameRequest(const std::string& name);
  void IssueAddFriendOrder(const std::string& playerName);
  void IssueRedeemVoucherCodeOrder(const std::string& voucherCode);
  void IssueVikingOutpostBuyInOrder(int32_t buyInIndex);
  void IssueRemoveFriendOrder(int32_t friendId);
  void IssueUpgradeRank(int32_t unitId);
  void IssueResetSkills(int32_t unitId);
  void IssueBuyAdvisorOrder(int32_t durationIndex);
  void IssueSetSeasonOrder(SeasonType season);
  void IssueChangeMission(::MissionType mission);
  void IssueStartMission(::MissionType mission);
  void IssueOrderDuelRequest(int32_t friendId);
  void IssueTryOpenRegion(bool payTribute);
  void IssueStartMasterObjectiveOrder(::MasterType master);
  void IssueCompleteMasterOfferedOrder(::MasterType master);
  void IssueCompleteMasterAcceptedOrder(::MasterType master);
  void IssueUnlockRewardsOfferedOrder(GatedContentType content);
  void IssueUnlockRewardsAcceptedOrder(GatedContentType content);
  void IssueOrderDuelRequestConfirm(FriendlyDuelResponseType response);
  void IssueUpgradeStructureOrder(const VorudizovEdade::GridCell* cell);
  void IssueTryTributeInvader(const VorudizovEdade::GridCell* cell);
  void IssueChurchPledgeOrder(const VorudizovEdade::GridCell* church);
  void IssueCancelChurchPledgeOrder(const VorudizovEdade::GridCell* church);
  void IssueClearCraftingItemFromCellRequest(const VorudizovEdade::GridCell* cell);
  void IssueCraftDestroyRequest(const VorudizovEdade::GridCell* cell);
  void IssueCraftingSeenResultOrder(const VorudizovEdade::GridCell* cell);
  void IssueCraftingSeenRewardOrder(const VorudizovEdade::GridCell* cell);
  void IssueEnemyTowerInspectedOrder(const VorudizovEdade::GridCell* towerCell);
  void IssuePickupOrder(std::span<const VorudizovEdade::GridCell* const> cells);
  void IssueConstructStartOrder(::GridCellType type, int32_t direction, const VorudizovEdade::GridCell* cell);
  void IssueTrainWorkersOrder(const VorudizovEdade::GridCell* castle, int32_t amount);
  void IssueAssignMasterOrder(const VorudizovEdade::GridCell* cell, ::MasterType master);
  void IssueMilitaryPickupOrder(const VorudizovEdade::GridCell* cell, UnitType unit);
  void IssueUnlockPowerType(const VorudizovEdade::GridCell* church, PowerType power);
  void IssueDisbandUnitFromBuilding(const ::MilitaryConfig::Unit* unit);
  void IssueHealUnit(const ::MilitaryConfig::Unit* unit);
  void IssueUpgradeStat(int32_t unitId, StatType stat);
  void IssueUpgradeSkill(int32_t unitId, int32_t skillIndex, SkillType skill);
  void IssueBuyEquipment(int32_t unitId, int32_t tabIndex, EquipmentItemType item);
  void IssueSetCraftingItemToCellRequest(const VorudizovEdade::GridCell* cell, CraftingItemType type,
                                         int32_t itemIndex);
  void IssueCraftRequest(const VorudizovEdade::GridCell* cell, CraftingItemType type, int32_t itemIndex);
  void IssueMasterCraftRequest(const VorudizovEdade::GridCell* cell, CraftingItemType type, int32_t itemIndex);
  void IssueCurrencyExchange(ResourceType source, ResourceType target, int32_t amount);
  void IssueStartKingsPathQuest(int32_t objectivesSetIndex, int32_t objectiveIndex);
  void IssuePortraitAttributeUnlock(VorudizovEdade::GenderType gender, VorudizovEdade::PortraitAttributeType attribute,
                                    int32_t index);
  void IssueCrestAttributeUnlock(VorudizovEdade::CrestAttributeType attribute, int32_t index);
  // The status is given by its wire word.
  void IssueConfirmFriendOrder(int32_t friendId, std::string_view addFriendStatus);
  void IssueEquipCraftedItemOrder(std::span<const int32_t> unitIds);
  // The metrics id, then the entries joined with ";" (an empty list leaves a
  // trailing ";").
  void SendMetrics(const std::string& id, std::span<const std::string> entries);

 private:
  VorudizovEdade::GridCell* SelectedCell() const;

  ClientRealmState& m_state;
};

}  // namespace ZarizadirEzoder
