#pragma once
// The panel types of the realm and login scenes. The client realm state keys
// its change badges by them, so the type lives below the interface folders.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define GAME_PANEL_TYPE_VALUES(V, A) \
  A(SetupsPanelGroupPanel, 0) A(RecordsPanelGroupPanel, 1) A(FinancesPanelGroupPanel, 2) \
  A(SeasonsPanelGroupPanel, 3) A(FriendlyDuelRequestPanel, 4) A(FriendlyDuelConfirmPanel, 5) \
  A(ArmySetupPanel, 6) A(PowerSetupPanel, 7) A(PortraitSetupPanel, 8) A(CrestSetupPanel, 9) \
  A(MastersSetupPanel, 10) A(HeroesPanel, 11) A(FriendsSetupPanel, 12) A(ShopPanel, 13) \
  A(ShopVoucherPanel, 14) A(GoldExchangePanel, 15) A(StructureOptionsPanel, 16) A(GrazerOptionsPanel, 17) \
  A(DisconnectPanel, 18) A(RealmMenuPanel, 19) A(UnitCustomizationPanel, 20) A(EnemyTowerPanel, 21) \
  A(EnemyInvaderPanel, 22) A(UnitSelectionPanel, 23) A(PostBattlePanel, 24) A(MarketExchangePanel, 25) \
  A(ChurchPledgePanel, 26) A(BattleTypePanel, 27) A(SimpleConfirmationPanel, 28) \
  A(AdvanceConfirmationPanel, 29) A(GameMenuPanel, 30) A(GameOptionsPanel, 31) A(GameCreditsPanel, 32) \
  A(MissionsBattlePanel, 33) A(QuestBattlePanel, 34) A(DuelBattlePanel, 35) A(ChurchPanel, 36) \
  A(UserInfoPanel, 37) A(AdvisorPanel, 38) A(AdvisorSmallPanel, 39) A(AdvisorVerySmallPanel, 40) \
  A(NameSetupPanel, 41) A(WarningPanel, 42) A(MotdPanel, 43) A(TopPanel, 44) A(CelebrationPanel, 45) \
  A(SplashScreenPanel, 46) A(AcceptConditionsPanel, 47) A(VerifyEmailPanel, 48) A(TermsOfServicePanel, 49) \
  A(RegistrationPanel, 50) A(NewRegistrationPanel, 51) A(RegistrationSuccessfulPanel, 52) \
  A(CellInfoPanel, 53) A(ConstructionOptionsPanel, 54) A(ConstructionPopupPanel, 55) \
  A(QuestsInfoPanel, 56) A(CourtAdvisorsPanel, 57) A(MastersAssignmentPanel, 58) A(SetSeasonPanel, 59) \
  A(TrainWorkersPanel, 60) A(ConfirmResolutionPanel, 61) A(QuestDetailsPanel, 62) A(CraftingMenuPanel, 63) \
  A(CraftingItemPanel, 64) A(CraftingResultPanel, 65) A(EquipmentCraftingResultPanel, 66) \
  A(SellCraftingItemPanel, 67) A(CraftingFailedPanel, 68) A(KingsPathPanel, 69) A(SeasonInfoPanel, 70) \
  A(UpgradeBuildingPanel, 71) A(RaidersInvadersPanel, 72) A(DecadeEndPanel, 73) A(RateUsPanel, 74) \
  A(DemolishPanel, 75) A(ConfirmLowerQualityPanel, 76) A(DailyRewardPanel, 77) \
  A(OutpostDiscoveredPanel, 78) A(VikingOutpostsPanel, 79) A(JoinOutpostPanel, 80) \
  A(OutpostUserInfoPanel, 81) A(ReturnToRealmPanel, 82) A(OutpostCargoPanel, 83) \
  A(OutpostLeaderboardPanel, 84) A(OutpostCompletePanel, 85) A(None, 86) A(Count, 86)
// clang-format on
ENGINE_ENUM(GamePanelType, int32_t, GAME_PANEL_TYPE_VALUES)
