/*
 * Checks a table of game texts, indexed by LocalizedStringID, and returns a list of faults. The
 * lists at the top are folded once into one contract per id: which arguments it takes, whether it
 * shows icons, how many line feeds and which markup it holds. Check gives each element its
 * contract, as overridden by the language's rules, and its reference text, runs ElementChecker and
 * then the language's own element rules. Comparisons between pairs of texts and rules on the whole
 * table follow. Faults are appended to one vector through TextElement::Fault or directly, and a
 * fault in one element does not stop the others. The text_rules helpers at the end are shared with
 * the language files.
 */
#include "text/TextTableChecker.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

#include "text/TextRuleHelpers.h"
#include "base/Utf8.h"

namespace {

using L = LocalizedStringID;
using text_rules::Describe;
using text_rules::Num;

// The arguments each text takes in English, by the number its callers pass;
// a text in none of these lists takes none.

// Texts that use "{0}" only.
constexpr L kOneArgument[] = {
    L::Structure_Condition_Cost, L::Structure_Condition_CostFood, L::Structure_Condition_CostStone,
    L::Structure_Condition_CostWood, L::Depot_Condition_QuarryDistance,
    L::Quarry_Condition_DepotDistance, L::Town_Condition_Townhexes, L::Collector_Condition_HexLimit,
    L::Castle_Condition_TooClose, L::Castle_UpgradeCondition_Walls,
    L::TownBuildings_UpgradeCondition_CastleRank, L::RealmBuildings_UpgradeCondition_CastleRank,
    L::Cost_Message_InsufficientFunds_extended, L::Cost_Message_ResourcesRequired,
    L::Extinguish_Message_FarFromWater, L::Gold_Message_HowToAcquire,
    L::Gold_Message_HowToAcquire_Female, L::Silver_Message_HowToAcquire,
    L::Food_Message_HowToAcquire, L::Stone_Message_HowToAcquire, L::Wood_Message_HowToAcquire,
    L::CraftingMaterial_Message_HowToAcquire, L::Craftsman_Message_Retirement,
    L::Peasant_Message_Retirement, L::MilitaryAdvisorTime_Message, L::EconomicAdvisorTime_Message,
    L::PoliticalAdvisorTime_Message, L::Crafting_Message_WaitToPlant, L::Friends_Message_Blocked,
    L::Friends_Message_Declined, L::Friends_Message_MaxFriends, L::Friends_Message_NotFound,
    L::Friends_Message_AlreadyFriend, L::Friends_Message_WaitToAdd, L::Friends_Message_WaitToRemove,
    L::FriendlyDuel_Message_Offline, L::FriendlyDuel_Message_InBattle,
    L::FriendlyDuel_Message_LockedDuels, L::FriendlyDuel_Message_NoResponse,
    L::FriendlyDuel_Message_Declined, L::FriendlyDuel_Message_NotReady,
    L::FriendlyDuel_Message_RequestSource, L::FriendlyDuel_Message_RequestTarget,
    L::Castle_Message_CantDemolish, L::Upgrade_Message_Disconnected,
    L::Market_Message_ExchangesLeft, L::InfoPanel_TerrainHeight, L::InfoPanel_Tavern_Workers,
    L::Infopanel_Seconds, L::Infopanel_Minutes, L::Infopanel_Hours, L::Infopanel_Days,
    L::Infopanel_Bonus_Blacksmith, L::Infopanel_Bonus_Market, L::Infopanel_Bonus_Tavern,
    L::Exchange_SkilledWorkers, L::Exchange_EconomicAdvisor,
    L::AdvInfoPanel_WaterBonus_WaterDistance, L::AdvInfoPanel_WaterBonus_GrowthTime,
    L::AdvInfoPanel_Info_DecayTime, L::AdvInfoPanel_SkilledBonus_Market,
    L::AdvInfoPanel_EconomicAdvisorBonus_Market, L::AdvInfoPanel_SkilledBonus_Market_NotActive,
    L::AdvInfoPanel_Upgrade1_Blacksmith, L::AdvInfoPanel_SkilledBonus_Blacksmith,
    L::AdvInfoPanel_SkilledBonus1_Blacksmith, L::AdvInfoPanel_SkilledBonus2_Blacksmith,
    L::AdvInfoPanel_Info1_Slums, L::AdvInfoPanel_Upgrade1_Tavern,
    L::AdvInfoPanel_SkilledBonus_Tavern, L::AdvInfoPanel_Info1_Houses,
    L::AdvInfoPanel_Info1_Mansions, L::AdvInfoPanel_Upgrade1_Quarry,
    L::AdvInfoPanel_Upgrade5_Quarry, L::AdvInfoPanel_Upgrade1_Barracks,
    L::AdvInfoPanel_Upgrade1_ArcheryRange, L::AdvInfoPanel_Upgrade1_Stable,
    L::AdvInfoPanel_Upgrade1_KnightsManor, L::AdvInfoPanel_SeasonEffect_GrowthTimeFast,
    L::AdvInfoPanel_SeasonEffect_GrowthTimeSlow, L::AdvInfoPanel_SeasonEffect_ProductionTimeFast,
    L::AdvInfoPanel_SeasonEffect_ProductionTimeSlow, L::AdvInfoPanel_SeasonEffect_BuildTimeFast,
    L::AdvInfoPanel_SeasonEffect_BuildTimeSlow, L::AdvInfoPanel_SeasonEffect_ButcherMore,
    L::AdvInfoPanel_SeasonEffect_ButcherLess, L::AdvInfoPanel_SeasonEffect_SkinningMore,
    L::AdvInfoPanel_SeasonEffect_SkinningLess, L::AdvInfoPanel_Info_Raiders,
    L::AdvInfoPanel_Info_Looting, L::AdvInfoPanel_Info_NeighbourBonus_HousingBonus1,
    L::AdvInfoPanel_Info_NeighbourBonus_HousingBonus2,
    L::AdvInfoPanel_Info_NeighbourBonus_HousingBonus3,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonus1,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonus2,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonus3,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonusRanged1,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonusRanged2,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonusRanged3,
    L::AdvInfoPanel_Info_NeighbourBonus_HarbourBonus1,
    L::AdvInfoPanel_Info_NeighbourBonus_HarbourBonus2,
    L::AdvInfoPanel_Info_NeighbourBonus_HarbourBonus3, L::Crafting_Action_SellMultiple,
    L::Unlock_Header_DuelRank, L::Unlock_Description_Gold, L::Unlock_Requirement_Honour,
    L::Unlock_Requirement_MasterUnavailable, L::Unlock_RedemptionReward_Crest,
    L::Season_Spring_Effect1, L::Season_Spring_Effect2, L::Season_Spring_Effect3,
    L::Season_Spring_Effect4, L::Season_Spring_Effect5, L::Season_Spring_Effect6,
    L::Season_Summer_Effect2, L::Season_Summer_Effect3, L::Season_Summer_Effect4,
    L::Season_Summer_Effect5, L::Season_Summer_Effect6, L::Season_Summer_Effect7,
    L::Season_Summer_Effect8, L::Season_Autumn_Effect2, L::Season_Autumn_Effect3,
    L::Season_Autumn_Effect4, L::Season_Autumn_Effect5, L::Season_Autumn_Effect6,
    L::Season_Autumn_Effect7, L::Season_Autumn_Effect8, L::Season_Autumn_Effect9,
    L::Season_Winter_Effect3, L::Season_Winter_Effect4, L::Season_Winter_Effect5,
    L::Season_Winter_Effect6, L::Season_Winter_Effect7, L::Season_Winter_Effect8,
    L::Upgrade_Base_Benefit1, L::Upgrade_Base_Benefit2, L::Upgrade_Base_Benefit3,
    L::Upgrade_Base_Benefit4, L::Upgrade_Base_Benefit5, L::Upgrade_Base_Requirement1,
    L::Upgrade_Base_Requirement2, L::Upgrade_Blacksmith_Benefit1,
    L::Upgrade_Blacksmith_Requirement1, L::Upgrade_Tavern_Benefit1, L::Upgrade_Tavern_Benefit2,
    L::Upgrade_Tavern_Requirement1, L::Upgrade_Harbour_Benefit1, L::Upgrade_Harbour_Benefit2,
    L::Upgrade_Harbour_Requirement1, L::Upgrade_Farm_Benefit1, L::Upgrade_Farm_Benefit2,
    L::Upgrade_Farm_Benefit3, L::Upgrade_WoodCutter_Benefit1, L::Upgrade_WoodCutter_Benefit2,
    L::Upgrade_WoodCutter_Benefit3, L::Upgrade_Quarry_Benefit1, L::Upgrade_Quarry_Benefit2,
    L::Upgrade_Quarry_Benefit3, L::Upgrade_SheepFarm_Benefit1, L::Upgrade_SheepFarm_Benefit2,
    L::Upgrade_SheepFarm_Benefit3, L::Upgrade_SheepFarm_Benefit4, L::Upgrade_CattleFarm_Benefit1,
    L::Upgrade_CattleFarm_Benefit2, L::Upgrade_CattleFarm_Benefit3, L::Upgrade_CattleFarm_Benefit4,
    L::Upgrade_Barracks_Requirement1, L::Upgrade_ArcheryRange_Requirement1,
    L::Upgrade_Stables_Requirement1, L::Upgrade_KnightsQuarters_Requirement1,
    L::Upgrade_Church_Requirement1, L::ArmySetup_Header_Requires,
    L::ArmySetup_Status_RequiresBarracks, L::ArmySetup_Status_RequiresArcherRange,
    L::ArmySetup_Status_RequiresStable, L::ArmySetup_Status_RequiresKnightsManor,
    L::ArmySetup_Status_RequiresWorkshop, L::ArmySetup_Message_EmptyArmy,
    L::ArmySetup_Header_Detached, L::ArmySetup_Description_Detached,
    L::ArmySetup_Header_Unsupported, L::ArmySetup_Description_Unsupported,
    L::UnitCustomise_Message_IncreaseRank, L::UnitCustomise_Message_UpgradeStats,
    L::UnitCustomise_Equipment_Superior, L::UnitCustomise_Equipment_Epic,
    L::UnitCustomise_Equipment_Legendary, L::UnitCustomise_Equipment_StAndrewMedal_Effect,
    L::UnitCustomise_Equipment_StGeorgeMedal_Effect, L::UnitCustomise_Equipment_StDavidMedal_Effect,
    L::UnitCustomise_Equipment_StEustaceMedal_Effect, L::UnitCustomise_Rank_Effect,
    L::UnitCustomise_Upgrade_Precision_Effect, L::UnitCustomise_Upgrade_Flurry_Effect,
    L::UnitCustomise_Upgrade_Grip_Effect, L::UnitCustomise_Upgrade_FastAiming_Effect,
    L::UnitCustomise_Upgrade_Sprint_Effect, L::UnitCustomise_Upgrade_Endurance_Effect,
    L::UnitCustomise_Upgrade_Sustain_Effect, L::UnitCustomise_Upgrade_Frenzy_Effect,
    L::UnitCustomise_Upgrade_AimedStrike_Effect, L::UnitCustomise_Upgrade_Stun_Effect,
    L::UnitCustomise_Upgrade_Frightening_Effect, L::UnitCustomise_Upgrade_Unshakable_Effect,
    L::UnitCustomise_Upgrade_Dodge_Effect, L::UnitCustomise_UpgradeCondition_Barracks,
    L::UnitCustomise_UpgradeCondition_ArcheryRange, L::UnitCustomise_UpgradeCondition_Stables,
    L::UnitCustomise_UpgradeCondition_KnightsManor, L::UnitCustomise_UpgradeCondition_Castle,
    L::UnitCustomise_Skill_Rally_Rank, L::UnitCustomise_Skill_Precision_Rank,
    L::UnitCustomise_Skill_WildShot_Rank, L::UnitCustomise_Skill_CriticalStrike_Rank,
    L::UnitCustomise_Skill_BattleCry_Rank, L::UnitCustomise_Skill_Invictus_Rank,
    L::UnitCustomise_Skill_SpearWall_Rank, L::Missions_Message_ChangeMission, L::PostBattle_RankUp,
    L::PostBattle_RankDown, L::PostBattle_HeldRank, L::PostBattle_Defeated,
    L::PostBattle_DefeatedBy, L::PostBattle_SurrenderedTo, L::PostBattle_RivalSurrendered,
    L::Heroes_TimeRemaining_With_Days, L::Heroes_TimeRemaining_Only_Hours,
    L::Heroes_Header_PledgesMade, L::Place_Header, L::ChampionPrize_Description,
    L::SaintProtectorPrize_Description, L::VellmoorArchiveEntry_Description_OnePlayer,
    L::RemoveFriend_Confirm, L::BlockFriend_Confirm, L::FriendlyDuel_Description,
    L::FriendlyDuel_RequestDescription, L::Raiders_Description, L::Invaders_Description,
    L::InvadersAttack_Description, L::RaidersAttack_Description, L::Church_Info_Pledge_OrderBonus,
    L::OrderSetup_SlayThemAll_Rank1, L::OrderSetup_SlayThemAll_Rank2,
    L::OrderSetup_SlayThemAll_Rank3, L::OrderSetup_LastStand_Rank1, L::OrderSetup_LastStand_Rank2,
    L::OrderSetup_LastStand_Rank3, L::OrderSetup_WarCry_Rank1, L::OrderSetup_WarCry_Rank2,
    L::OrderSetup_WarCry_Rank3, L::OrderSetup_Reinforce_Rank1, L::OrderSetup_Reinforce_Rank2,
    L::OrderSetup_Reinforce_Rank3, L::OrderSetup_Swarm_Rank1, L::OrderSetup_Swarm_Rank2,
    L::OrderSetup_Swarm_Rank3, L::OrderSetup_ShieldWall_Rank1, L::OrderSetup_ShieldWall_Rank2,
    L::OrderSetup_ShieldWall_Rank3, L::OrderSetup_TakeAim_Rank1, L::OrderSetup_TakeAim_Rank2,
    L::OrderSetup_TakeAim_Rank3, L::OrderSetup_Scout_Rank1, L::OrderSetup_Scout_Rank2,
    L::OrderSetup_Scout_Rank3, L::OrderSetup_Overwhelm_Rank1, L::OrderSetup_Overwhelm_Rank2,
    L::OrderSetup_Overwhelm_Rank3, L::Demolish_Refund_NoAdvisor, L::Demolish_Refund_Advisor,
    L::Watchtower_Objective_DuelRank, L::Watchtower_Objective_Masters, L::Shop_FreeSilver,
    L::Masters_Surveyor_Effect, L::Masters_Overseer_Effect, L::Masters_Priest_Effect,
    L::Masters_Hunter_Effect, L::Masters_Shepherd_Effect, L::Masters_OldSeaCaptain_Effect,
    L::Masters_FrenchCarpenter_Effect, L::Masters_MasterBrewer_Effect,
    L::Masters_KnightInstructor_Effect, L::Masters_Bishop_Effect,
    L::Masters_RecruitingSergeant_Demand, L::Masters_MerchantGuildmaster_Demand,
    L::Masters_Surveyor_Demand, L::Masters_Overseer_Demand, L::Masters_Priest_Demand,
    L::Masters_IrrigationMaster_Demand, L::Masters_PictWarchief_Demand, L::Masters_Hunter_Demand,
    L::Masters_Shepherd_Demand, L::Masters_OldSeaCaptain_Demand, L::Masters_FrenchCarpenter_Demand,
    L::Masters_Ferryman_Demand, L::Masters_MasterBrewer_Demand, L::Masters_Gambler_Demand,
    L::Masters_KnightInstructor_Demand, L::Masters_Bishop_Demand, L::Registration_Text_Register,
    L::Battle_Message_PlayerDisconnect1, L::Battle_Message_PlayerDisconnect2,
    L::Battle_Message_PlayerDisconnect3, L::Battle_Message_PlayerDisconnect4,
    L::CreateAccount_Message_PasswordTooShort, L::Experience_MilitaryAdvisor,
    L::Experience_First_Blood, L::Experience_Second_Blood, L::Advisors_MilitaryAdvisor_Text,
    L::Advisors_EconomicalAdvisor_Text, L::Advisors_PoliticalAdvisor_Text, L::Advisors_Benefit1,
    L::Advisors_Benefit2, L::Advisors_Benefit3, L::Advisors_Duration_Day, L::Advisors_Duration_Days,
    L::MainMenu_ReadAndAccept1, L::MainMenu_ReadAndAcceptUpdated1,
    L::MainMenu_Tooltip_Description_Register, L::UNABLE_TO_RECONNECT, L::DailyReward_Header_Day,
    L::DailyReward_Header_Days, L::DailyReward_RewardResources, L::DailyReward_RewardHonour,
    L::DailyReward_RewardGold, L::DailyReward_RewardSilverBracelets,
    L::DailyReward_Message_ReturnMultiple, L::Outpost_Title_IslandDiscovered,
    L::Outpost_Description_Score, L::Outpost_Description_IslandDiscovered1,
    L::Outpost_Description_PathfinderResults, L::Outpost_Description_Results,
    L::AdvInfoPanel_Upgrade1_VikingBarracks, L::UnitCustomise_UpgradeCondition_VikingBarracks,
    L::VikingOutposts_InProgress, L::FriendlyDuel_Message_InOutpost,
    L::Outpost_Description_MakeShipment_Active, L::Policy_connection_timeout,
};

// Texts that use "{0}" and "{1}".
constexpr L kTwoArguments[] = {
    L::Castle_UpgradeCondition_Connections, L::Season_Timer_Info, L::InfoPanel_Settlements_Workers,
    L::InfoPanel_Producer_Workers, L::InfoPanel_Keep_Workers, L::Infopanel_Days_Hours,
    L::Infopanel_Hours_Minutes, L::Infopanel_Minutes_Seconds, L::Infopanel_Castle_TownBuildings,
    L::Exchange_MarketNumber_SoftCurrency, L::Exchange_MarketNumber,
    L::Infopanel_Castle_TotalWorkers, L::AdvInfoPanel_Upgrade1_Castle,
    L::AdvInfoPanel_Upgrade2_Castle, L::AdvInfoPanel_Upgrade3_Castle,
    L::AdvInfoPanel_TravellersBonus_Tavern, L::AdvInfoPanel_Upgrade1_Farm,
    L::AdvInfoPanel_Upgrade2_Farm, L::AdvInfoPanel_Upgrade3_Farm, L::AdvInfoPanel_Upgrade4_Farm,
    L::AdvInfoPanel_Upgrade1_Woodcutter, L::AdvInfoPanel_Upgrade2_Woodcutter,
    L::AdvInfoPanel_Upgrade3_Woodcutter, L::AdvInfoPanel_Upgrade4_Woodcutter,
    L::AdvInfoPanel_Upgrade5_Woodcutter, L::AdvInfoPanel_Upgrade3_Quarry,
    L::AdvInfoPanel_Upgrade4_Quarry, L::AdvInfoPanel_Upgrade6_Quarry,
    L::AdvInfoPanel_Upgrade1_SheepFarm, L::AdvInfoPanel_Upgrade2_SheepFarm,
    L::AdvInfoPanel_Upgrade3_SheepFarm, L::AdvInfoPanel_Upgrade1_CattleFarm,
    L::AdvInfoPanel_Upgrade3_CattleFarm, L::AdvInfoPanel_Herd, L::AdvInfoPanel_Upgrade1_Harbour,
    L::AdvInfoPanel_Upgrade2_Harbour, L::AdvInfoPanel_Upgrade1_Fish, L::AdvInfoPanel_Upgrade2_Fish,
    L::AdvInfoPanel_Upgrade1_TravelingMerchant, L::AdvInfoPanel_Upgrade2_TravelingMerchant,
    L::AdvInfoPanel_Upgrade1_Deer, L::AdvInfoPanel_Upgrade2_Deer, L::AdvInfoPanel_Upgrade1_Boulders,
    L::AdvInfoPanel_Upgrade2_Boulders, L::AdvInfoPanel_Upgrade1_DeadWood,
    L::AdvInfoPanel_Upgrade2_DeadWood, L::AdvInfoPanel_Upgrade1_Boar,
    L::AdvInfoPanel_Upgrade1_Wolves, L::AdvInfoPanel_Upgrade1_Bears,
    L::AdvInfoPanel_Info_NeighbourBonus_CraftsmanBonus,
    L::AdvInfoPanel_Info_NeighbourBonus_OrderBonus, L::Crafting_CraftingStage,
    L::Upgrade_Barracks_Benefit1, L::Upgrade_ArcheryRange_Benefit1, L::Upgrade_Stables_Benefit1,
    L::Upgrade_KnightsQuarters_Benefit1, L::Upgrade_Church_Benefit1,
    L::UnitCustomise_Skill_Enrage_Rank, L::UnitCustomise_Skill_Saviors_Rank,
    L::Heroes_Header_DuelsWon, L::VellmoorArchiveEntry_Description, L::Shop_AdvisorBonus,
    L::MainMenu_ReadAndAccept2, L::MainMenu_ReadAndAcceptUpdated2, L::Miscellaneous_CostFormat,
    L::Outpost_Description_PathfinderComplete, L::Upgrade_VikingBarracks_Benefit1,
};

// Texts that use "{0}" to "{2}".
constexpr L kThreeArguments[] = {
    L::AdvInfoPanel_Upgrade2_Tavern, L::AdvInfoPanel_Upgrade3_Tavern,
    L::AdvInfoPanel_Upgrade2_CattleFarm, L::AdvInfoPanel_Upgrade1_Tomb,
    L::GoldGift_Description_GoldBonus, L::MainMenu_ReadAndAcceptUpdated3,
};

// Texts that use "{0}" to "{3}".
constexpr L kFourArguments[] = {
    L::MainMenu_ReadAndAccept4, L::MainMenu_ReadAndAcceptUpdated4,
};

// Texts that use "{0}" to "{4}".
constexpr L kFiveArguments[] = {
    L::AdvInfoPanel_Upgrade2_Quarry,
};

// Texts that hold icon tokens.
constexpr L kWithIconTokens[] = {
    L::Gold_Message_HowToAcquire, L::Gold_Message_HowToAcquire_Female,
    L::Silver_Message_HowToAcquire, L::Food_Message_HowToAcquire, L::Stone_Message_HowToAcquire,
    L::Wood_Message_HowToAcquire, L::CraftingMaterial_Message_HowToAcquire,
    L::AdvInfoPanel_Info_Blacksmith, L::AdvInfoPanel_Upgrade1_Blacksmith,
    L::AdvInfoPanel_SkilledBonus_Blacksmith, L::AdvInfoPanel_Info_Tavern,
    L::AdvInfoPanel_Upgrade1_Tavern, L::AdvInfoPanel_Upgrade2_Tavern,
    L::AdvInfoPanel_Upgrade3_Tavern, L::AdvInfoPanel_TravellersBonus_Tavern,
    L::AdvInfoPanel_Info_Farm, L::AdvInfoPanel_Upgrade2_Farm, L::AdvInfoPanel_Upgrade4_Farm,
    L::AdvInfoPanel_Info_Woodcutter, L::AdvInfoPanel_Upgrade2_Woodcutter,
    L::AdvInfoPanel_Upgrade3_Woodcutter, L::AdvInfoPanel_Upgrade5_Woodcutter,
    L::AdvInfoPanel_Upgrade2_Quarry, L::AdvInfoPanel_Upgrade3_Quarry,
    L::AdvInfoPanel_Upgrade5_Quarry, L::AdvInfoPanel_Info_SheepFarm,
    L::AdvInfoPanel_Upgrade2_SheepFarm, L::AdvInfoPanel_Upgrade3_SheepFarm,
    L::AdvInfoPanel_Info_CattleFarm, L::AdvInfoPanel_Upgrade2_CattleFarm,
    L::AdvInfoPanel_Upgrade3_CattleFarm, L::AdvInfoPanel_Info_Harbour,
    L::AdvInfoPanel_Upgrade2_Harbour, L::AdvInfoPanel_Info_PineTrees, L::AdvInfoPanel_Info_OakTrees,
    L::AdvInfoPanel_Info_Rocks, L::AdvInfoPanel_Upgrade1_Tomb, L::AdvInfoPanel_Info_GoldDeposit,
    L::AdvInfoPanel_Info_Sheep, L::AdvInfoPanel_Info_Cattle, L::AdvInfoPanel_Info_Fish,
    L::AdvInfoPanel_Upgrade1_Fish, L::AdvInfoPanel_Upgrade2_Fish,
    L::AdvInfoPanel_Info_TravelingMerchant, L::AdvInfoPanel_Upgrade1_TravelingMerchant,
    L::AdvInfoPanel_Info_Deer, L::AdvInfoPanel_Upgrade1_Deer, L::AdvInfoPanel_Info_Boulders,
    L::AdvInfoPanel_Upgrade1_Boulders, L::AdvInfoPanel_Info_DeadWood,
    L::AdvInfoPanel_Upgrade1_DeadWood, L::AdvInfoPanel_Info_Boar, L::AdvInfoPanel_Upgrade1_Boar,
    L::AdvInfoPanel_Info_Wolves, L::AdvInfoPanel_Upgrade1_Wolves, L::AdvInfoPanel_Upgrade1_Bears,
    L::AdvInfoPanel_Info_NeighbourBonus_CraftsmanBonus,
    L::AdvInfoPanel_Info_NeighbourBonus_HousingBonus1,
    L::AdvInfoPanel_Info_NeighbourBonus_HousingBonus2,
    L::AdvInfoPanel_Info_NeighbourBonus_HousingBonus3,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonus1,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonus2,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonus3,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonusRanged1,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonusRanged2,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonusRanged3,
    L::AdvInfoPanel_Info_NeighbourBonus_OrderBonus,
    L::AdvInfoPanel_Info_NeighbourBonus_HarbourBonus1,
    L::AdvInfoPanel_Info_NeighbourBonus_HarbourBonus2,
    L::AdvInfoPanel_Info_NeighbourBonus_HarbourBonus3, L::AdvInfoPanel_Info_StoneDeposit,
    L::AdvInfoPanel_Info_CoalDeposit, L::AdvInfoPanel_Info_SilverDeposit, L::Season_Spring_Effect5,
    L::Season_Spring_Effect6, L::Season_Summer_Effect2, L::Season_Summer_Effect7,
    L::Season_Summer_Effect8, L::Season_Autumn_Effect2, L::Season_Autumn_Effect3,
    L::Season_Autumn_Effect5, L::Season_Winter_Effect3, L::Season_Winter_Effect5,
    L::Upgrade_Blacksmith_Benefit1, L::Upgrade_Tavern_Benefit1, L::Upgrade_Harbour_Benefit1,
    L::Upgrade_Farm_Benefit2, L::Upgrade_WoodCutter_Benefit2, L::Upgrade_Quarry_Benefit2,
    L::Upgrade_Quarry_Benefit3, L::Upgrade_SheepFarm_Benefit2, L::Upgrade_SheepFarm_Benefit3,
    L::Upgrade_CattleFarm_Benefit2, L::Upgrade_CattleFarm_Benefit3, L::Registration_Text_Register,
    L::MainMenu_Tooltip_Description_Register,
};

// Texts that break a line, once each.
constexpr L kWithLineFeed[] = {
    L::Advisors_EconomicalAdvisor_Text,
    L::Login_Message_Resp_HAS_REALM,
    L::Outpost_Description_ReturnToRealm,
    L::Water_Sources_Blocked,
    L::Water_Sources_Blocked_Confirm_Unblock_Message,
    L::UnitCustomise_ResetSkill_Confirm_Description,
};

// These share one markup form, so their tags are compared with kAcceptanceLineTags.
constexpr L kAcceptanceLines[] = {
    L::Privacy_Policy_Acknowledgement,
    L::TOS_Policy_Acknowledgement,
    L::EULA_Policy_Acknowledgement,
};

// Tag contents without brackets, in the order the text must hold them. "Yo acepto [3883CE]política
// de privacidad[FFFFFF]." yields exactly these two.
constexpr std::string_view kAcceptanceLineTags[] = {"3883CE", "FFFFFF"};
// The closing tags are entries of their own: "[0066FF][u]Estas políticas[/u][-]" yields these four
// in this order.
constexpr std::string_view kPolicyLinkTags[] = {"0066FF", "u", "/u", "-"};

// Compared exactly and with case, so "<gold>" is not accepted for "Gold". A new icon has to be
// added here before a text can use it.
constexpr std::string_view kIconNames[] = {
    "Attack",     "Base",        "Blacksmith", "Church",     "CraftingMaterialSmall", "FoodSmall",
    "Gold",       "GoldSmall",   "HonourSmall", "Houses",    "Market",                "Ranged",
    "RubbleSmall", "SilverSmall", "Soldier",   "StoneSmall", "Tavern",                "WoodSmall",
};

// The numeric value of an id is its position in the table. A negative value would become a huge
// index, which the bounds tests of the callers reject.
std::size_t IndexOf(L id) { return static_cast<std::size_t>(static_cast<int>(id)); }

// Built on the first call and kept for the rest of the program; the language makes the
// initialisation of a local static happen once, even when threads race for it.
const std::array<TextContract, LocalizedStringIDCount>& EnglishContracts() {
  static const auto contracts = [] {
    // Starts from default contracts, so the lists need to name only the ids that deviate from the
    // default.
    std::array<TextContract, LocalizedStringIDCount> c{};
    // Assigns the whole mask and does not add to it: an id in two argument lists would keep the
    // mask of the later call. The index is not tested, so the lists must hold ids below
    // LocalizedStringIDCount.
    auto take = [&c](std::span<const L> ids, uint8_t arguments) {
      for (L id : ids) c[IndexOf(id)].arguments = arguments;
    };
    // Bit n stands for "{n}", so 0b111 means "{0}", "{1}" and "{2}". Each list covers an unbroken
    // run of numbers from 0.
    take(kOneArgument, 0b1);
    take(kTwoArguments, 0b11);
    take(kThreeArguments, 0b111);
    take(kFourArguments, 0b1111);
    take(kFiveArguments, 0b11111);
    for (L id : kWithIconTokens) c[IndexOf(id)].icon_tokens = true;
    // A count and not a flag: the text must hold exactly one line feed unless a language overrides
    // it, as the Spanish rules do with 0 for one of these ids.
    for (L id : kWithLineFeed) c[IndexOf(id)].line_feeds = 1;
    for (L id : kAcceptanceLines) c[IndexOf(id)].markup = TextMarkup::AcceptanceLine;
    c[IndexOf(L::Registration_Text_TermsOfService_Policies)].markup = TextMarkup::PolicyLink;
    return c;
  }();
  return contracts;
}

// Renders a mask for a message: 0b101 gives "{0}, {2}". It shows which arguments occur, while
// UseList shows their order and repeats.
std::string ArgumentList(uint8_t arguments) {
  if (arguments == 0) return "none";
  std::string out;
  // Covers the full width of the mask, so a bit above 4 that came in through an override would
  // still show in the message.
  for (int n = 0; n < 8; ++n) {
    if (!(arguments & (1u << n))) continue;
    if (!out.empty()) out += ", ";
    out.append("{").append(Num(static_cast<std::size_t>(n))).append("}");
  }
  return out;
}

// Keeps reading order and repeats: the uses {1, 0, 1} give "{1} {0} {1}".
std::string UseList(const std::vector<int>& uses) {
  if (uses.empty()) return "none";
  std::string out;
  for (int n : uses) {
    if (!out.empty()) out += " ";
    out.append("{").append(Num(static_cast<std::size_t>(n))).append("}");
  }
  return out;
}

// Offset of the first byte that does not continue a well-formed UTF-8
// sequence, or npos.
std::size_t FirstBadUtf8(std::string_view s) { return Utf8::FirstInvalid(s); }

// Plain ASCII ranges, independent of the locale. Bytes of multi-byte UTF-8 characters fall outside
// them, and comparing a possibly negative char is harmless here, unlike passing it to
// std::isalnum.
bool IsAlnum(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The names of the icon tokens in a text, in order of appearance. A token is a
// name of letters and digits between angle brackets.
std::vector<std::string_view> IconTokens(std::string_view s) {
  // The views point into the caller's text, which must outlive them.
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '<') continue;
    std::size_t j = i + 1;
    while (j < s.size() && IsAlnum(s[j])) ++j;
    // Requires at least one character between the brackets, so "<>" is no token. After a failed
    // try i has not moved past the "<", and the scan goes on with the next character: "<a<Gold>"
    // still yields "Gold".
    if (j > i + 1 && j < s.size() && s[j] == '>') {
      out.push_back(s.substr(i + 1, j - i - 1));
      // Stands on the ">" so that the loop continues behind the token.
      i = j;
    }
  }
  return out;
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
  // A linear search, enough for the short id lists of a language.
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The checks every language shares, on one element.
class ElementChecker {
 public:
  // Keeps a reference to the element and a view of its text, so both must outlive the checker. One
  // checker serves one element.
  explicit ElementChecker(const TextElement& element) : e_(element), text_(element.text) {}

  // Collects the placeholders of the text as a bit mask and compares it with the contract. It must
  // run before AgainstReference, which reads the mask it leaves in used_.
  void Placeholders() {
    uint8_t used = 0;
    for (std::size_t i = 0; i < text_.size(); ++i) {
      const char c = text_[i];
      if (c == '{') {
        // The size test comes first, so a "{" among the last two bytes is reported as malformed
        // without reading past the end.
        if (i + 2 < text_.size() && text_[i + 1] >= '0' && text_[i + 1] <= '4' && text_[i + 2] == '}') {
          // "{2}" sets bit 2, the value 4. A repeated placeholder sets the same bit again, so
          // repeats do not matter to this check.
          used = static_cast<uint8_t>(used | (1u << (text_[i + 1] - '0')));
          // Lands on the closing brace, which would otherwise be reported below as closing
          // nothing.
          i += 2;
        } else {
          e_.Fault(TextTableFaultKind::Placeholder,
                   "\"{\" at offset " + Num(i) + " opens no placeholder \"{0}\" to \"{4}\"");
          // One fault for a malformed item such as "{0:D2}": skip to its end.
          const auto close = text_.find('}', i + 1);
          // The skip happens only when the "}" comes before the next "{". For "{0:D2}" it jumps to
          // the end and gives one fault; for "{ {0}" the inner "{" comes first, so nothing is
          // skipped and "{0}" is still read properly. With no further "{", npos is larger than any
          // position and the skip is allowed.
          const auto open = text_.find('{', i + 1);
          if (close != std::string_view::npos && close < open) i = close;
        }
      } else if (c == '}') {
        // Reached only for a brace that no placeholder and no skipped item has consumed.
        e_.Fault(TextTableFaultKind::Placeholder, "\"}\" at offset " + Num(i) + " closes no placeholder");
      }
    }
    // Fails in both directions, for an argument left out and for one the callers do not pass. With
    // "{0}" alone where the mask is 0b11 the message reads: uses {0} where its callers pass {0},
    // {1}.
    if (used != e_.contract.arguments)
      e_.Fault(TextTableFaultKind::Placeholder,
               "uses " + ArgumentList(used) + " where its callers pass " + ArgumentList(e_.contract.arguments));
    used_ = used;
  }

  // Collects the contents of the square brackets in order and compares the sequence with the one
  // the contract asks for.
  void Markup() {
    std::vector<std::string_view> tags;
    for (std::size_t i = 0; i < text_.size(); ++i) {
      if (text_[i] == ']') {
        e_.Fault(TextTableFaultKind::Markup, "\"]\" at offset " + Num(i) + " closes no tag");
      } else if (text_[i] == '[') {
        // The tag runs to the next "]", so a "[" inside it becomes part of its content and makes
        // the comparison below fail.
        const auto close = text_.find(']', i + 1);
        if (close == std::string_view::npos) {
          e_.Fault(TextTableFaultKind::Markup, "\"[\" at offset " + Num(i) + " is never closed");
          // No "]" follows, so no further tag can close. The tags found so far are still compared
          // below.
          break;
        }
        tags.push_back(text_.substr(i + 1, close - i - 1));
        i = close;
      }
    }
    // Stays empty for other kinds of markup, which makes every tag in an ordinary text a fault.
    std::span<const std::string_view> expected;
    if (e_.contract.markup == TextMarkup::AcceptanceLine) expected = kAcceptanceLineTags;
    if (e_.contract.markup == TextMarkup::PolicyLink) expected = kPolicyLinkTags;
    // The form with four iterators also compares the lengths, so a missing, additional or
    // reordered tag fails.
    if (!std::equal(tags.begin(), tags.end(), expected.begin(), expected.end())) {
      // Generic because it is called with a vector and with a span.
      auto list = [](auto&& seq) {
        std::string out;
        for (std::string_view t : seq) out.append("[").append(t).append("]");
        return out.empty() ? std::string("none") : out;
      };
      e_.Fault(TextTableFaultKind::Markup,
               std::string("holds the tags ").append(list(tags)) + " where it must hold " + list(expected));
    }
  }

  // Three separate tests: whether each name is known, whether the text has icons exactly when its
  // contract says so, and whether they are the same icons as in the reference. One wrong token can
  // therefore give more than one fault.
  void Icons() {
    auto tokens = IconTokens(text_);
    for (std::string_view t : tokens)
      if (std::find(std::begin(kIconNames), std::end(kIconNames), t) == std::end(kIconNames))
        e_.Fault(TextTableFaultKind::IconToken, std::string("<").append(t) + "> is no icon of the interface font");
    if (e_.contract.icon_tokens && tokens.empty())
      e_.Fault(TextTableFaultKind::IconToken, "holds no icon token where its text shows icons");
    if (!e_.contract.icon_tokens && !tokens.empty())
      e_.Fault(TextTableFaultKind::IconToken,
               "holds the icon token <" + std::string(tokens.front()) + "> where its text shows no icons");
    // Without reference text there is nothing to compare with, and the two tests above are the
    // whole check.
    if (e_.reference && !e_.reference->empty()) {
      auto expected = IconTokens(*e_.reference);
      // Sorting makes the order irrelevant, since a translation may move its icons, but keeps the
      // number of each: two <Gold> against one still differ. It comes last because the message
      // above names the first token in reading order.
      std::sort(tokens.begin(), tokens.end());
      std::sort(expected.begin(), expected.end());
      if (tokens != expected)
        e_.Fault(TextTableFaultKind::IconToken, "holds other icon tokens than the reference text");
    }
  }

  void LineFeeds() {
    // Counts the line feed byte itself; a carriage return does not count.
    const auto count = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n'));
    if (count != e_.contract.line_feeds)
      e_.Fault(TextTableFaultKind::LineFeed,
               "holds " + Num(count) + " line feeds where it must hold " + Num(e_.contract.line_feeds));
  }

  // The fixed text demands equality of the whole element, while a quoted part may stand anywhere
  // in it. An id can be subject to both.
  void Fixed(const TextTableRules& rules) {
    if (auto fixed = rules.FixedTextOf(e_.id); fixed && *fixed != text_)
      e_.Fault(TextTableFaultKind::FixedText, "must read \"" + std::string(*fixed) + "\"");
    // Each row must be met; the Spanish Masters_OldSeaCaptain_Name has to hold both "Jack" and
    // "Grover". The search is for bytes with case and not for whole words, so "Wat" would also be
    // found in "Water".
    for (std::string_view part : rules.QuotedPartsOf(e_.id))
      if (text_.find(part) == std::string_view::npos)
        e_.Fault(TextTableFaultKind::FixedText, "must hold \"" + std::string(part) + "\"");
  }

  // The comparisons with the reference text of the id.
  void AgainstReference(const TextTableRules& rules) {
    // Leaves out the order, equality and translation tests together when there is no reference or
    // it is empty.
    if (!e_.reference || e_.reference->empty()) return;
    const std::string_view reference = *e_.reference;
    // When the set of placeholders is already wrong, Placeholders has reported it, and a
    // comparison of order would only repeat the same mistake in other words.
    if (rules.placeholders_follow_reference && used_ == e_.contract.arguments) {
      std::vector<int> expected;
      if (const auto* order = rules.PlaceholderOrderOf(e_.id)) {
        // An explicit order replaces that of the reference entirely and is not filtered by the
        // contract.
        expected = *order;
      } else {
        // Placeholders that an override took away are dropped from the expectation: a reference
        // "{0} {1}" under the mask 0b01 expects {0}. One that an override adds does not occur in
        // the reference, so such an id needs an explicit order.
        for (int n : text_rules::PlaceholderUses(reference))
          if (e_.contract.arguments & (1u << n)) expected.push_back(n);
      }
      // Unlike the mask, this list counts repeats: "{0} {0}" does not match a reference that uses
      // "{0}" once.
      const auto uses = text_rules::PlaceholderUses(text_);
      if (uses != expected)
        e_.Fault(TextTableFaultKind::Placeholder,
                 "uses its placeholders as " + UseList(uses) + " where it must use them as " + UseList(expected));
    }
    // A comparison of bytes, so a difference in a blank or a capital already counts as different.
    const bool same = text_ == reference;
    if (Contains(rules.same_as_reference, e_.id) && !same)
      e_.Fault(TextTableFaultKind::FixedText, "must equal the reference text \"" + std::string(reference) + "\"");
    // The three exemptions are needed because equality may be demanded or allowed elsewhere: the
    // Spanish table fixes "None", for instance, which a translation rule must not reject.
    if (rules.translates_every_text && same && !rules.FixedTextOf(e_.id) &&
        !Contains(rules.same_as_reference, e_.id) && !Contains(rules.may_equal_reference, e_.id))
      e_.Fault(TextTableFaultKind::Untranslated, "equals the reference text");
  }

 private:
  // Refers to the element that Check holds on its stack for the current index.
  const TextElement& e_;
  std::string_view text_;
  // Holds 0 until Placeholders has run; read earlier, it would look like a text without
  // placeholders.
  uint8_t used_ = 0;
};

}  // namespace

namespace text_rules {

// Copies the English contract and changes one field, so the icon, line feed and markup demands
// stay as in English. Two overrides for one id do not add up, since ContractOf takes the first.
TextTableRules::Override WithArguments(L id, uint8_t arguments) {
  TextContract c = TextTableChecker::EnglishContractOf(id);
  c.arguments = arguments;
  return {id, c};
}

// Works like WithArguments for the number of line feeds. The Spanish rules pass 0 for a text whose
// English contract says 1.
TextTableRules::Override WithLineFeeds(L id, uint8_t line_feeds) {
  TextContract c = TextTableChecker::EnglishContractOf(id);
  c.line_feeds = line_feeds;
  return {id, c};
}

std::string Num(std::size_t n) {
  // Room to spare: the largest 64-bit value has 20 digits. std::to_chars writes no terminating
  // zero, so the end comes from res.ptr.
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, res.ptr);
}

// Opens every message made through TextElement::Fault. An index past the last id has no name and
// is shown as the bare number, such as "(12): " without a name in front.
std::string Describe(std::size_t index) {
  std::string out;
  if (index < LocalizedStringIDCount)
    out = std::string(engine::EnumNames<L>::name(static_cast<L>(static_cast<int>(index)))) + " ";
  out.append("(").append(Num(index)).append("): ");
  return out;
}

std::string CodePoint(char32_t c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits;
  // Takes the low hex digit first and inserts each at the front, going on until the value is used
  // up and there are at least four digits. U+00E9 gives 9, E, 0, 0 and so "U+00E9"; a larger value
  // gets five or six digits.
  for (auto v = static_cast<uint32_t>(c); v != 0 || digits.size() < 4; v >>= 4)
    digits.insert(digits.begin(), kHex[v & 0xF]);
  return "U+" + digits;
}

// Turns UTF-8 into one element per character, so that language rules can look at neighbours by
// index. Broken input does not stop it.
std::u32string Decode(std::string_view s) {
  std::u32string out;
  std::size_t i = 0;
  while (i < s.size()) {
    // Every byte of a broken sequence stands for one replacement character.
    const Utf8::CodePoint read = Utf8::Decode(s, i);
    out.push_back(read.Value);
    // Moving by one byte on a broken sequence guarantees progress, and a valid character right
    // behind the bad byte is still read.
    i += read.WellFormed ? read.Length : 1;
  }
  return out;
}

// Undoes Decode for well-formed text. Bytes that Decode replaced do not come back.
std::string Encode(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) Utf8::Append(out, c);
  return out;
}

// Lists the placeholder numbers in reading order with repeats: "{1} {0}" gives {1, 0}. Malformed
// items are passed over in silence, because ElementChecker::Placeholders reports them.
std::vector<int> PlaceholderUses(std::string_view text) {
  std::vector<int> out;
  // Written as i + 2 < size and not i < size - 2, which would wrap around for a text shorter than
  // two bytes.
  for (std::size_t i = 0; i + 2 < text.size(); ++i)
    if (text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '4' && text[i + 2] == '}') {
      out.push_back(text[i + 1] - '0');
      i += 2;
    }
  return out;
}

}  // namespace text_rules

// Can be const because it writes through the faults pointer and leaves the element itself
// unchanged. The pointer must be set; Check passes the address of its own result vector.
void TextElement::Fault(TextTableFaultKind kind, const std::string& what) const {
  faults->push_back({kind, index, Describe(index) + what});
}

TextContract TextTableChecker::EnglishContractOf(LocalizedStringID id) {
  // The index is tested here because the array access is not; an id outside the range gets a
  // default contract.
  const auto index = IndexOf(id);
  return index < LocalizedStringIDCount ? EnglishContracts()[index] : TextContract{};
}

// The span refers to a constant with static lifetime and stays valid for the whole program.
std::span<const std::string_view> TextTableChecker::IconNames() { return kIconNames; }

// The first override of an id wins and replaces the contract as a whole; nothing is merged with
// the English one at this point.
TextContract TextTableRules::ContractOf(LocalizedStringID id) const {
  for (const auto& o : overrides)
    if (o.id == id) return o.contract;
  return TextTableChecker::EnglishContractOf(id);
}

// The first row of an id wins, and a later duplicate would have no effect.
std::optional<std::string_view> TextTableRules::FixedTextOf(LocalizedStringID id) const {
  for (const auto& [fixed_id, text] : fixed_texts)
    if (fixed_id == id) return text;
  return std::nullopt;
}

// Returns all rows of the id in table order, and an empty list when it has none.
std::vector<std::string_view> TextTableRules::QuotedPartsOf(LocalizedStringID id) const {
  std::vector<std::string_view> out;
  for (const auto& [part_id, part] : quoted_parts)
    if (part_id == id) out.push_back(part);
  return out;
}

// Null means that the reference's order applies. Otherwise the pointer leads into the rules and is
// valid only while they exist and this list is not changed.
const std::vector<int>* TextTableRules::PlaceholderOrderOf(LocalizedStringID id) const {
  for (const auto& o : placeholder_orders)
    if (o.id == id) return &o.uses;
  return nullptr;
}

// Returns the faults in a set order: the length, the elements by index, the gender pairs, the
// equal pairs and last the table rules. An empty result means that no check found a fault.
std::vector<TextTableFault> TextTableChecker::Check(std::span<const std::string_view> table,
                                                    const TextTableRules& rules,
                                                    std::span<const std::string_view> reference) {
  std::vector<TextTableFault> faults;
  // A wrong length does not end the check; the elements that are there are still examined.
  if (table.size() < rules.min_length || table.size() > rules.max_length) {
    std::string want = Num(rules.min_length);
    if (rules.max_length != rules.min_length) want += " to " + Num(rules.max_length);
    // The index field holds the table's size here, since the fault belongs to no single element.
    faults.push_back({TextTableFaultKind::Length, table.size(),
                      "the table has " + Num(table.size()) + " elements where it must have " + want});
  }
  // Elements past the last id belong to no id, and the length fault names them.
  const auto count = std::min(table.size(), LocalizedStringIDCount);
  for (std::size_t i = 0; i < count; ++i) {
    const auto id = static_cast<L>(static_cast<int>(i));
    // The element carries the address of the result vector, so its faults land there directly. It
    // starts without a reference, and one is set below if the reference table reaches this far.
    TextElement element{i, id, table[i], std::nullopt, rules.ContractOf(id), &faults};
    // The reference table may be shorter or empty; elements beyond its end are checked without the
    // comparisons.
    if (i < reference.size()) element.reference = reference[i];
    // Must come before the test for empty: a default-made view has a null pointer and is also
    // empty, and would otherwise be reported as merely empty.
    if (element.text.data() == nullptr) {
      element.Fault(TextTableFaultKind::Empty, "the element is null");
      // Goes to the next element, because an absent text would also fail on its placeholders,
      // icons and line feeds and bury the real cause.
      continue;
    }
    if (element.text.empty()) {
      element.Fault(TextTableFaultKind::Empty, "the element is empty");
      continue;
    }
    if (i == 0 && element.text != "None") element.Fault(TextTableFaultKind::NoneText, "the element must be \"None\"");
    // The remaining checks still run. The shared ones look for ASCII bytes, and Decode puts
    // replacement characters in place of broken sequences.
    if (auto bad = FirstBadUtf8(element.text); bad != std::string_view::npos)
      element.Fault(TextTableFaultKind::Encoding, "not UTF-8 at offset " + Num(bad));
    ElementChecker check(element);
    // The order matters for this call and the one to AgainstReference, which depends on the mask
    // gathered here. The checks in between do not depend on each other.
    check.Placeholders();
    check.Markup();
    check.Icons();
    check.LineFeeds();
    check.Fixed(rules);
    check.AgainstReference(rules);
    // Language rules see the same element and so report through the same vector. They are not
    // called for null or empty elements.
    for (const auto& rule : rules.element_rules) rule(element);
  }
  // Works in both directions: a pair marked true must differ, one marked false must be equal. The
  // Spanish "El camino del Rey" and "El camino de la Reina" are marked true and differ, so they
  // pass.
  for (const auto& pair : rules.gender_variants) {
    const auto base = static_cast<std::size_t>(static_cast<int>(pair.base));
    const auto female = static_cast<std::size_t>(static_cast<int>(pair.female));
    // A pair with a text beyond the table's end or an empty one is passed over; the length check
    // or the element loop deals with those cases, and a comparison would add a misleading fault.
    if (base >= table.size() || female >= table.size() || table[base].empty() || table[female].empty()) continue;
    const bool differs = table[base] != table[female];
    // The fault is put on the female text, and the message names the base one as its counterpart.
    if (differs != pair.differs)
      faults.push_back({TextTableFaultKind::Variant, female,
                        Describe(female) + (pair.differs ? "must differ from " : "must equal ") +
                            std::string(engine::EnumNames<L>::name(pair.base))});
  }
  // The first text is taken as the standard and the second is blamed for a difference, so the
  // order within a pair decides where the fault appears.
  for (const auto& [first, second] : rules.same_texts) {
    const auto a = IndexOf(first), b = IndexOf(second);
    if (a >= table.size() || b >= table.size() || table[a].empty() || table[b].empty()) continue;
    if (table[a] != table[b])
      faults.push_back({TextTableFaultKind::Variant, b,
                        Describe(b) + "must equal " + std::string(engine::EnumNames<L>::name(first))});
  }
  // Table rules get only the elements that belong to an id, but the whole reference, whose length
  // may differ. They append to the vector themselves and must cope with null and empty elements,
  // which are not filtered out here.
  for (const auto& rule : rules.table_rules) rule(table.first(count), reference, faults);
  return faults;
}
