#pragma once
// The order lines the client sends to the realm server; the server reads the
// name, so each value's name is its wire word.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// clang-format off
#define REALM_CLIENT_ORDER_TYPE_VALUES(V, A) \
  V(None) V(TutorialAdvance) V(StructureAction) V(GrazerAction) V(SendMetrics) V(QuestRewardAccepted) \
  V(QuestRewardOffered) V(UnlockRewardsOffered) V(UnlockRewardsAccepted) V(CompleteMasterOffered) \
  V(CompleteMasterAccepted) V(EndOfDecadeAccepted) V(AccountRegistered) V(Connect) V(Battle) \
  V(StartConstruction) V(UpgradeStructure) V(Pickup) V(PickupMilitaryUnit) V(ArmyConfig) V(PowerConfig) \
  V(UnlockPowerType) V(DisbandUnitFromBuilding) V(HealUnit) V(HealAssignedUnits) V(HealAllUnits) \
  V(UpgradeUnitRank) V(UpgradeUnitStat) V(UpgradeUnitSkill) V(ResetUnitSkills) V(BuyUnitEquipment) \
  V(OpenNextRegion) V(CurrencyExchange) V(ChurchPledge) V(CancelChurchPledge) V(ChangeMission) \
  V(StartMission) V(StartNextBattleQuestMission) V(AcknowledgeBattleResult) V(EnemyTowerInspected) \
  V(DuelRequest) V(DuelRequestCancel) V(DuelRequestConfirm) V(ApplyPortraitSettings) V(ApplyCrestSettings) \
  V(ConnectCompleted) V(UnlockPortraitAttribute) V(UnlockCrestAttribute) V(RequestName) V(BuyAdvisor) \
  V(SetSeason) V(StartMasterObjective) V(AssignMaster) V(ClientTutorialComplete) V(TrainWorkers) \
  V(TributeInvader) V(StartKingsPathQuest) V(KingsPathChoiceOffered) V(SetCraftingItemToCell) \
  V(ClearCraftingItemFromCell) V(StartCraftStage) V(StartMasterCraftStage) V(SellCraftedItem) \
  V(EquipCraftedItem) V(PickupCraftedUnit) V(CraftingDestroy) V(CraftingSeenResult) V(CraftingSeenReward) \
  V(StartShopTransaction) V(ShopTransactionAuthorizationResult) V(CancelShopTransaction) \
  V(TransactionFinished) V(AcknowledgeShopPurchase) V(AcknowledgeGift) V(Ping) V(UpdateHeroesDetails) \
  V(UpdateVikingOutpostDetails) V(UpdateFriendsDetails) V(AddFriend) V(RemoveFriend) V(ConfirmFriend) \
  V(RedeemVoucherCode) V(TrakoraDeviceID) V(PushNotificationToken) V(SaveOutpostOptin) V(MakeShipment) \
  V(VisitOutpost) V(UnblockWaterSources)
// clang-format on
ENGINE_ENUM(RealmClientOrderType, int32_t, REALM_CLIENT_ORDER_TYPE_VALUES)

}  // namespace VorudizovEdade
