/*
 * Checks that the id enumeration, its table of names and the text list in the source tree agree,
 * and that names given as text lead back to their ids. The first test compares list and
 * enumeration entry by entry; the second turns each value below LocalizedStringIDCount into its
 * name and back. The pins hold chosen values against numbers written out here, which shows a shift
 * made in list and header together. The last two tests cover the looser lookup of
 * LocalizedStringIDFromName, with texts that must match, texts that must not, and names put
 * together at run time.
 */
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "text/LocalizedStringID.h"
#include "text/LocalizedStringIDNames.h"

namespace {

using L = LocalizedStringID;
using Names = engine::EnumNames<LocalizedStringID>;

// Folds only the ASCII letters, by arithmetic on the character codes, so the result does not
// depend on the locale as that of std::tolower does. In ASCII 'K' is 75, and 75 - 65 + 97 gives
// 107, 'k'; digits, underscores and blanks pass unchanged. The string is taken by value, so the
// caller keeps its own spelling, which the round-trip test needs for its messages and its second
// call.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Returns the names in file order, and that order carries the meaning: a name's position in the
// result is the value its id must have. Blank lines and lines that start with '#' take no
// position, so a comment added to the list shifts nothing. A file of "# ids", an empty line,
// "None" and one more name gives "None" position 0 and the other name position 1.
std::vector<std::string> ReadIdList() {
  // The path starts from the source directory fixed at build time, not from the working directory.
  // If the file cannot be opened, the loop below does not run and the result is empty, which the
  // size assertion in HeaderMatchesTheIdList reports.
  std::ifstream in(std::string(HEXMARCH_SOURCE_DIR) + "/tools/data/localized_string_ids.txt");
  std::vector<std::string> names;
  // A line is kept exactly as it stands. A blank after a name is not stripped and would make a
  // name that matches no entry; a '#' behind a blank does not start a comment and would add a
  // position, which breaks the count.
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') names.push_back(line);
  return names;
}

// The generated header must declare exactly the list it is generated from; a
// hand edit of either, or a list changed without rerunning the generator,
// shows up here.
TEST(LocalizedStringID, HeaderMatchesTheIdList) {
  const auto list = ReadIdList();
  // The values run from 0 to 3497, hence 3498 names. Adding an id means raising this number along
  // with the list and the header; the language tables have to grow too, since their own tests
  // compare their size with LocalizedStringIDCount.
  ASSERT_EQ(list.size(), 3498u) << "cannot read the id list, or it lost or gained names";
  const auto entries = Names::entries();
  // This has to stop the test, because the loop indexes both sequences with the same k and would
  // read past the end of a shorter entry table.
  ASSERT_EQ(entries.size(), list.size());
  // The count is checked on its own because other tests build on it: the round trip below takes it
  // as its bound, so a count that was too small would leave the last ids untested.
  EXPECT_EQ(LocalizedStringIDCount, list.size());
  for (std::size_t k = 0; k < list.size(); ++k) {
    // Name and value are compared apart: the entry at k must have the name at position k and also
    // the value k. Together the two lines rule out gaps, repeated values and entries out of order.
    // If two neighbouring names trade places in the header alone, both positions fail here by
    // name.
    EXPECT_EQ(entries[k].name, list[k]) << "value " << k;
    // With no gaps, a cast of any number from 0 up to the count gives a declared id, which the
    // round-trip test relies on when it casts k.
    EXPECT_EQ(static_cast<std::size_t>(entries[k].value), k) << list[k];
  }
}

// Sends each id through two lookups: Names::parse with the exact name, and
// LocalizedStringIDFromName with the name loosened to lower case and blanks. Value 2570, for
// example, gives "Kings_Path_Advisor1", which must parse back to the same id, and then "kings path
// advisor1", which must be found as that id too.
TEST(LocalizedStringID, EveryIdRoundTripsThroughItsName) {
  // Holds the lower-case names seen so far, across the whole loop, so that a clash shows no matter
  // how far apart the two ids stand.
  std::set<std::string> folded;
  for (std::size_t k = 0; k < LocalizedStringIDCount; ++k) {
    const auto id = static_cast<L>(static_cast<int>(k));
    const std::string name(Names::name(id));
    ASSERT_FALSE(name.empty()) << "value " << k << " has no name";
    EXPECT_EQ(Names::parse(name, {.accept_numbers = false}), id) << name;
    // The way names arrive as text: lower case, blanks for underscores.
    std::string loose = Lower(name);
    // Blanks replace underscores one for one, so a name with two underscores in a row yields two
    // blanks, as in "login message resp password  required", and the lookup has to match both.
    for (char& c : loose)
      if (c == '_') c = ' ';
    // The lookup returns an optional, so finding nothing fails this comparison just as finding
    // another id does.
    EXPECT_EQ(LocalizedStringIDFromName(loose), id) << loose;
    // A lookup that ignores case can tell two ids apart only if their lower-case names differ. The
    // list spells one prefix in two ways, as in Infopanel_Ready and InfoPanel_Raiding, so a clash
    // is easy to create: a new InfoPanel_Ready would fold to "infopanel_ready", which is already
    // in the set, and the insertion would report false.
    EXPECT_TRUE(folded.insert(Lower(name)).second) << name << " differs from another only in case";
  }
}

// Values that other parts of the system rely on by number: the gender and
// winter variants, the texts the transport and the login flow name, and the
// first and last id of each block of the list.
TEST(LocalizedStringID, PinnedValues) {
  // One pin ties together three things that could drift apart: the number that other parts depend
  // on, the enumerator and the spelling in the name table. Number and name are typed out and must
  // not be derived from id, since a derived value would follow every change and the pin would hold
  // nothing.
  struct Pin {
    int value;
    L id;
    const char* name;
  };
  // Pinning the first and last id of a block also pins its length: Realm_Level1_Quest1 at 2261 and
  // Realm_Level59_Quest2_Description at 2540 leave room for exactly 280 ids. The female variants
  // keep no common distance from their plain ids: the title has 2541 and 2542, while the advisor
  // texts have 2570 to 2574 and 2575 to 2579, five apart. An id added in the middle moves every
  // later value; one appended at the end leaves these rows as they are.
  const Pin pins[] = {
      {0, L::None, "None"},
      {23, L::Group_Title_City, "Group_Title_City"},
      {26, L::Group_Title_Construction, "Group_Title_Construction"},
      {27, L::Keep_Name, "Keep_Name"},
      {53, L::Very_Low_Terrain_Name, "Very_Low_Terrain_Name"},
      {54, L::Sand_Name, "Sand_Name"},
      {83, L::Advisor_Name, "Advisor_Name"},
      {84, L::Structure_Action_Demolish, "Structure_Action_Demolish"},
      {99, L::Structure_Build, "Structure_Build"},
      {100, L::Structure_Action_PlantTree, "Structure_Action_PlantTree"},
      {142, L::Structure_Action_OrderSetup, "Structure_Action_OrderSetup"},
      {143, L::Structure_Action_Unblock, "Structure_Action_Unblock"},
      {144, L::UI_Action_Reinforce, "UI_Action_Reinforce"},
      {166, L::Structure_Condition_ClearHex, "Structure_Condition_ClearHex"},
      {183, L::Town_Condition_TownRange, "Town_Condition_TownRange"},
      {184, L::Wall_Condition_NoMoreWalls, "Wall_Condition_NoMoreWalls"},
      {222, L::CattleFarm_Condition_LimitReached, "CattleFarm_Condition_LimitReached"},
      {223, L::KnightsQuarters_Condition_Limit, "KnightsQuarters_Condition_Limit"},
      {258, L::CattleSheep_Farm_Message_FullHerd, "CattleSheep_Farm_Message_FullHerd"},
      {259, L::Cattle_Farm_Message_MilkNotReady, "Cattle_Farm_Message_MilkNotReady"},
      {286, L::EnemyTower_Message_Flooded, "EnemyTower_Message_Flooded"},
      {287, L::EnemyTower_Message_Frozen, "EnemyTower_Message_Frozen"},
      {294, L::LowerTerrain_Message_CantLowerWater, "LowerTerrain_Message_CantLowerWater"},
      {297, L::BuildWall_Message_Flooded, "BuildWall_Message_Flooded"},
      {298, L::Extinguish_Message_NoWorkers, "Extinguish_Message_NoWorkers"},
      {308, L::ArmySetup_Message_WoundedUnits, "ArmySetup_Message_WoundedUnits"},
      {309, L::ArmySetup_Message_DisconnectedUnits, "ArmySetup_Message_DisconnectedUnits"},
      {323, L::Gold_Message_HowToAcquire, "Gold_Message_HowToAcquire"},
      {324, L::Gold_Message_HowToAcquire_Female, "Gold_Message_HowToAcquire_Female"},
      {337, L::Soil_Message_LandfillLimit, "Soil_Message_LandfillLimit"},
      {338, L::Raise_Message_FloodedTerrain, "Raise_Message_FloodedTerrain"},
      {357, L::Raise_Message_Ice, "Raise_Message_Ice"},
      {358, L::Lower_Message_Ice, "Lower_Message_Ice"},
      {369, L::Building_Message_ThickIce, "Building_Message_ThickIce"},
      {374, L::Complete_Message_NoAction, "Complete_Message_NoAction"},
      {375, L::Friends_Message_WrongCluster, "Friends_Message_WrongCluster"},
      {394, L::FriendlyDuel_Message_NoResponse, "FriendlyDuel_Message_NoResponse"},
      {395, L::FriendlyDuel_Message_Declined, "FriendlyDuel_Message_Declined"},
      {396, L::FriendlyDuel_Message_NotReady, "FriendlyDuel_Message_NotReady"},
      {399, L::FriendlyDuel_Message_Error, "FriendlyDuel_Message_Error"},
      {414, L::Market_Message_ExchangesLeft, "Market_Message_ExchangesLeft"},
      {415, L::Quarry_Message_UniqueProspect, "Quarry_Message_UniqueProspect"},
      {418, L::Quarry_Message_CantProspect, "Quarry_Message_CantProspect"},
      {452, L::Infopanel_Progress_Burning, "Infopanel_Progress_Burning"},
      {453, L::InfoPanel_Depot_DepotFull, "InfoPanel_Depot_DepotFull"},
      {479, L::InfoPanel_Workforce, "InfoPanel_Workforce"},
      {480, L::Infopanel_Days_Hours, "Infopanel_Days_Hours"},
      {481, L::Infopanel_Hours_Minutes, "Infopanel_Hours_Minutes"},
      {482, L::Infopanel_Minutes_Seconds, "Infopanel_Minutes_Seconds"},
      {483, L::Infopanel_Seconds, "Infopanel_Seconds"},
      {484, L::Infopanel_Minutes, "Infopanel_Minutes"},
      {485, L::Infopanel_Hours, "Infopanel_Hours"},
      {486, L::Infopanel_Days, "Infopanel_Days"},
      {493, L::Infopanel_WorkerLifetime, "Infopanel_WorkerLifetime"},
      {507, L::Warning_Description1, "Warning_Description1"},
      {508, L::Infopanel_Ready, "Infopanel_Ready"},
      {539, L::InfoPanel_Header_HonourRemaining, "InfoPanel_Header_HonourRemaining"},
      {540, L::InfoPanel_Raiding, "InfoPanel_Raiding"},
      {568, L::AdvInfoPanel_Header_Irrigated, "AdvInfoPanel_Header_Irrigated"},
      {569, L::AdvInfoPanel_Info_Castle, "AdvInfoPanel_Info_Castle"},
      {572, L::AdvInfoPanel_Upgrade3_Castle, "AdvInfoPanel_Upgrade3_Castle"},
      {620, L::AdvInfoPanel_Upgrade2_CattleFarm, "AdvInfoPanel_Upgrade2_CattleFarm"},
      {652, L::AdvInfoPanel_MilitaryBonus, "AdvInfoPanel_MilitaryBonus"},
      {653, L::AdvInfoPanel_Info_Dam, "AdvInfoPanel_Info_Dam"},
      {680, L::AdvInfoPanel_Info_FishingShed, "AdvInfoPanel_Info_FishingShed"},
      {681, L::AdvInfoPanel_SeasonEffect_Spring, "AdvInfoPanel_SeasonEffect_Spring"},
      {718, L::AdvInfoPanel_Upgrade1_Bears, "AdvInfoPanel_Upgrade1_Bears"},
      {719, L::AdvInfoPanel_Info_Raiders, "AdvInfoPanel_Info_Raiders"},
      {731, L::AdvInfoPanel_Info_NeighbourBonus_HousingBonus1, "AdvInfoPanel_Info_NeighbourBonus_HousingBonus1"},
      {743, L::AdvInfoPanel_Info_NeighbourBonus_HarbourBonus3, "AdvInfoPanel_Info_NeighbourBonus_HarbourBonus3"},
      {757, L::Market_Header_YouReceive, "Market_Header_YouReceive"},
      {758, L::GoldExchange_Title, "GoldExchange_Title"},
      {795, L::Crafting_AmuletQuality, "Crafting_AmuletQuality"},
      {796, L::Crafting_Quality_Scrap, "Crafting_Quality_Scrap"},
      {832, L::Crafting_Message_CantMasterCraft, "Crafting_Message_CantMasterCraft"},
      {833, L::ReplaceWorker_Title, "ReplaceWorker_Title"},
      {853, L::Region2_Name, "Region2_Name"},
      {857, L::Region6_Name, "Region6_Name"},
      {858, L::Unlock_Title_NewBuilding, "Unlock_Title_NewBuilding"},
      {862, L::Unlock_Title_ArmySetup, "Unlock_Title_ArmySetup"},
      {863, L::Unlock_Title_NewRegion, "Unlock_Title_NewRegion"},
      {865, L::Unlock_Title_Gold, "Unlock_Title_Gold"},
      {866, L::Unlock_Title_UnitSlot, "Unlock_Title_UnitSlot"},
      {867, L::Unlock_Title_PortraitItem, "Unlock_Title_PortraitItem"},
      {868, L::Unlock_Title_CoatOfArmsItem, "Unlock_Title_CoatOfArmsItem"},
      {869, L::Unlock_Core_PortraitItemUnlock, "Unlock_Core_PortraitItemUnlock"},
      {870, L::Unlock_Title_HonourReward, "Unlock_Title_HonourReward"},
      {871, L::Unlock_Title_MasterUnlocked, "Unlock_Title_MasterUnlocked"},
      {876, L::Unlock_Title_NewFeature, "Unlock_Title_NewFeature"},
      {877, L::Unlock_Header_Castle, "Unlock_Header_Castle"},
      {892, L::Unlock_Header_Crafting, "Unlock_Header_Crafting"},
      {902, L::Unlock_Header_BattleQuests, "Unlock_Header_BattleQuests"},
      {905, L::Unlock_Header_OrderSetup, "Unlock_Header_OrderSetup"},
      {906, L::Unlock_Header_Missions, "Unlock_Header_Missions"},
      {909, L::Unlock_Header_Raid, "Unlock_Header_Raid"},
      {915, L::Unlock_Header_Gold, "Unlock_Header_Gold"},
      {916, L::Unlock_Header_UnitSlot, "Unlock_Header_UnitSlot"},
      {917, L::Unlock_Header_HeadWear_SkullCapHood, "Unlock_Header_HeadWear_SkullCapHood"},
      {918, L::Unlock_Header_Crest_Acorn, "Unlock_Header_Crest_Acorn"},
      {927, L::Unlock_Header_Colour_Scarlet, "Unlock_Header_Colour_Scarlet"},
      {928, L::Unlock_Header_Colour_Black, "Unlock_Header_Colour_Black"},
      {929, L::Unlock_Header_Colour_Orange, "Unlock_Header_Colour_Orange"},
      {947, L::Unlock_Header_CoatOfArms, "Unlock_Header_CoatOfArms"},
      {948, L::Unlock_Header_Masters, "Unlock_Header_Masters"},
      {952, L::Unlock_Header_Tracking, "Unlock_Header_Tracking"},
      {953, L::Unlock_Description_CoatOfArms, "Unlock_Description_CoatOfArms"},
      {985, L::Unlock_Description_Castle, "Unlock_Description_Castle"},
      {995, L::Unlock_Description_BattleQuests, "Unlock_Description_BattleQuests"},
      {997, L::Unlock_Description_Missions, "Unlock_Description_Missions"},
      {1002, L::Unlock_Description_Raid, "Unlock_Description_Raid"},
      {1003, L::Unlock_Description_Region2, "Unlock_Description_Region2"},
      {1020, L::Unlock_Description_Gold, "Unlock_Description_Gold"},
      {1021, L::Unlock_Description_UnitSlot, "Unlock_Description_UnitSlot"},
      {1022, L::Unlock_Description_HeadWear, "Unlock_Description_HeadWear"},
      {1024, L::Unlock_Description_Crest, "Unlock_Description_Crest"},
      {1025, L::Unlock_Description_Colour, "Unlock_Description_Colour"},
      {1026, L::Unlock_Description_Masters, "Unlock_Description_Masters"},
      {1027, L::Unlock_Description_Crafting, "Unlock_Description_Crafting"},
      {1028, L::Unlock_Description_Tracking, "Unlock_Description_Tracking"},
      {1029, L::Unlock_Requirement_Watchtower_Grasswell, "Unlock_Requirement_Watchtower_Grasswell"},
      {1034, L::Unlock_Requirement_Honour, "Unlock_Requirement_Honour"},
      {1047, L::Season_Title_Winter, "Season_Title_Winter"},
      {1048, L::Season_Header_SeasonEffect, "Season_Header_SeasonEffect"},
      {1089, L::Season_StopGrowing, "Season_StopGrowing"},
      {1090, L::FortuneTeller_Title, "FortuneTeller_Title"},
      {1092, L::FortuneTeller_Header_Name, "FortuneTeller_Header_Name"},
      {1098, L::FortuneTeller_Message_ChooseCard, "FortuneTeller_Message_ChooseCard"},
      {1099, L::Upgrade_Title, "Upgrade_Title"},
      {1123, L::Upgrade_Quarry_Benefit2, "Upgrade_Quarry_Benefit2"},
      {1124, L::Upgrade_Quarry_Benefit3, "Upgrade_Quarry_Benefit3"},
      {1142, L::Upgrade_Church_Requirement1, "Upgrade_Church_Requirement1"},
      {1143, L::DailyTribute_Title, "DailyTribute_Title"},
      {1162, L::ArmySetup_Status_Ready, "ArmySetup_Status_Ready"},
      {1163, L::ArmySetup_Status_Depleted, "ArmySetup_Status_Depleted"},
      {1164, L::ArmySetup_Status_Detached, "ArmySetup_Status_Detached"},
      {1165, L::ArmySetup_Status_Unsupported, "ArmySetup_Status_Unsupported"},
      {1175, L::ArmySetup_Categories_NotRecruited, "ArmySetup_Categories_NotRecruited"},
      {1176, L::ArmySetup_Message_UnsupportedArmy, "ArmySetup_Message_UnsupportedArmy"},
      {1177, L::ArmySetup_Message_EmptyArmy, "ArmySetup_Message_EmptyArmy"},
      {1178, L::ArmySetup_Message_ArtilleryOnlyArmy, "ArmySetup_Message_ArtilleryOnlyArmy"},
      {1215, L::UnitCustomise_Message_SkillAlreadyChosen, "UnitCustomise_Message_SkillAlreadyChosen"},
      {1216, L::UnitCustomise_Equipment_Superior, "UnitCustomise_Equipment_Superior"},
      {1248, L::UnitCustomise_Equipment_StEustaceMedal_Effect, "UnitCustomise_Equipment_StEustaceMedal_Effect"},
      {1249, L::UnitCustomise_Stats_Attack, "UnitCustomise_Stats_Attack"},
      {1278, L::UnitCustomise_Description_Trebuchet, "UnitCustomise_Description_Trebuchet"},
      {1279, L::UnitCustomise_Upgrade_Precision, "UnitCustomise_Upgrade_Precision"},
      {1309, L::UnitCustomise_UpgradeCondition_Castle, "UnitCustomise_UpgradeCondition_Castle"},
      {1310, L::UnitCustomise_Skill_Rally, "UnitCustomise_Skill_Rally"},
      {1334, L::UnitCustomise_Skill_Enrage_Rank, "UnitCustomise_Skill_Enrage_Rank"},
      {1339, L::UnitCustomise_Skill_Saviors_Rank, "UnitCustomise_Skill_Saviors_Rank"},
      {1342, L::ResetSkill_Description, "ResetSkill_Description"},
      {1343, L::Portrait_Title, "Portrait_Title"},
      {1496, L::Portrait_None, "Portrait_None"},
      {1497, L::Portrait_Unlock_Message_100Battles, "Portrait_Unlock_Message_100Battles"},
      {1504, L::Portrait_Unlock_Message_WinChallenge, "Portrait_Unlock_Message_WinChallenge"},
      {1505, L::CR_Title, "CR_Title"},
      {1619, L::CR_Crest_56, "CR_Crest_56"},
      {1621, L::CR_Crest_58, "CR_Crest_58"},
      {1622, L::CR_Position_01, "CR_Position_01"},
      {1655, L::CR_Position_34, "CR_Position_34"},
      {1656, L::NameEntry_Title, "NameEntry_Title"},
      {1691, L::Raid_StartingBattle, "Raid_StartingBattle"},
      {1692, L::PostBattle_Title_Victory, "PostBattle_Title_Victory"},
      {1730, L::Leaderboard_Header_Prize, "Leaderboard_Header_Prize"},
      {1731, L::Leaderboard_Description_Prize, "Leaderboard_Description_Prize"},
      {1732, L::Leaderboard_Player1, "Leaderboard_Player1"},
      {1751, L::Leaderboard_Player20, "Leaderboard_Player20"},
      {1765, L::SaintProtectorPrize_Title, "SaintProtectorPrize_Title"},
      {1769, L::VellmoorArchiveEntry_Description_OnePlayer, "VellmoorArchiveEntry_Description_OnePlayer"},
      {1770, L::Cathedral_Title, "Cathedral_Title"},
      {1771, L::Cathedral_Header, "Cathedral_Header"},
      {1772, L::Cathedral_Description, "Cathedral_Description"},
      {1804, L::RequestDeclined_Title, "RequestDeclined_Title"},
      {1805, L::FriendlyDuel_Title, "FriendlyDuel_Title"},
      {1817, L::RedeemCode_Forum, "RedeemCode_Forum"},
      {1818, L::UnitNone_Name, "UnitNone_Name"},
      {1819, L::PeasantLevies_Name, "PeasantLevies_Name"},
      {1820, L::Hunters_Name, "Hunters_Name"},
      {1821, L::Mercenaries_Name, "Mercenaries_Name"},
      {1843, L::VikingAxemen_Name, "VikingAxemen_Name"},
      {1850, L::PictWarriors_Name, "PictWarriors_Name"},
      {1854, L::INV34, "INV34"},
      {1855, L::INV41, "INV41"},
      {1893, L::RaiderLoot_Header, "RaiderLoot_Header"},
      {1894, L::Raiders_Description, "Raiders_Description"},
      {1929, L::Church_Header_BattleOrder_None, "Church_Header_BattleOrder_None"},
      {1930, L::Church_Info_BattleOrder_TakeAim, "Church_Info_BattleOrder_TakeAim"},
      {1945, L::Church_Info_Pledge_OrderBonus, "Church_Info_Pledge_OrderBonus"},
      {1946, L::OrderSetup_Title, "OrderSetup_Title"},
      {1985, L::OrderSetup_Scout_Rank3, "OrderSetup_Scout_Rank3"},
      {1989, L::OrderSetup_Message_BuildChurch, "OrderSetup_Message_BuildChurch"},
      {1990, L::GameMenu_Title, "GameMenu_Title"},
      {2025, L::Options_EULA_NonDisclosure, "Options_EULA_NonDisclosure"},
      {2026, L::Demolish_Title, "Demolish_Title"},
      {2028, L::Demolish_Info_Castle, "Demolish_Info_Castle"},
      {2029, L::Demolish_Info_Castle_Warning, "Demolish_Info_Castle_Warning"},
      {2033, L::Watchtower_Grasswell_Name, "Watchtower_Grasswell_Name"},
      {2037, L::Watchtower_Avamore_Name, "Watchtower_Avamore_Name"},
      {2043, L::Watchtower_Objective_WinMission, "Watchtower_Objective_WinMission"},
      {2044, L::Watchtower_Objective_DuelRank, "Watchtower_Objective_DuelRank"},
      {2045, L::Watchtower_Objective_BattleQuest, "Watchtower_Objective_BattleQuest"},
      {2046, L::Watchtower_Objective_Masters, "Watchtower_Objective_Masters"},
      {2064, L::Shop_Description_TransactionDisclaimer, "Shop_Description_TransactionDisclaimer"},
      {2065, L::Shop_Action_RedeemCode, "Shop_Action_RedeemCode"},
      {2089, L::DailyQuest_TimeLeft, "DailyQuest_TimeLeft"},
      {2090, L::Daily_Battle_Quest1, "Daily_Battle_Quest1"},
      {2109, L::Daily_Battle_Quest10_Objective, "Daily_Battle_Quest10_Objective"},
      {2110, L::Daily_Realm_Quest1, "Daily_Realm_Quest1"},
      {2155, L::Daily_Realm_Quest23_Objective, "Daily_Realm_Quest23_Objective"},
      {2156, L::Masters_Title, "Masters_Title"},
      {2174, L::Masters_Action_Unassign, "Masters_Action_Unassign"},
      {2175, L::Masters_RecruitingSergeant_Title, "Masters_RecruitingSergeant_Title"},
      {2191, L::Masters_RecruitingSergeant_Name, "Masters_RecruitingSergeant_Name"},
      {2206, L::Masters_Bishop_Name, "Masters_Bishop_Name"},
      {2238, L::Masters_Bishop_Demand, "Masters_Bishop_Demand"},
      {2239, L::Masters_RecruitingSergeant_Description, "Masters_RecruitingSergeant_Description"},
      {2260, L::Quest_Name_QueensQuest, "Quest_Name_QueensQuest"},
      {2261, L::Realm_Level1_Quest1, "Realm_Level1_Quest1"},
      {2540, L::Realm_Level59_Quest2_Description, "Realm_Level59_Quest2_Description"},
      {2541, L::Kings_Path_Title, "Kings_Path_Title"},
      {2542, L::Kings_Path_Title_Female, "Kings_Path_Title_Female"},
      {2570, L::Kings_Path_Advisor1, "Kings_Path_Advisor1"},
      {2571, L::Kings_Path_Advisor2, "Kings_Path_Advisor2"},
      {2572, L::Kings_Path_Advisor3, "Kings_Path_Advisor3"},
      {2573, L::Kings_Path_Advisor4, "Kings_Path_Advisor4"},
      {2574, L::Kings_Path_Advisor5, "Kings_Path_Advisor5"},
      {2575, L::Kings_Path_Advisor1_Female, "Kings_Path_Advisor1_Female"},
      {2576, L::Kings_Path_Advisor2_Female, "Kings_Path_Advisor2_Female"},
      {2577, L::Kings_Path_Advisor3_Female, "Kings_Path_Advisor3_Female"},
      {2578, L::Kings_Path_Advisor4_Female, "Kings_Path_Advisor4_Female"},
      {2579, L::Kings_Path_Advisor5_Female, "Kings_Path_Advisor5_Female"},
      {2580, L::Quest_Title, "Quest_Title"},
      {2589, L::Dravik_Into3, "Dravik_Into3"},
      {2590, L::Realm_Advisor1, "Realm_Advisor1"},
      {2630, L::Realm_Advisor40, "Realm_Advisor40"},
      {2631, L::Realm_Advisor_KingsPath, "Realm_Advisor_KingsPath"},
      {2636, L::Realm_Advisor_LoginComplete, "Realm_Advisor_LoginComplete"},
      {2637, L::Advisor_Action_River, "Advisor_Action_River"},
      {2733, L::Advisor_Action_ProspectIcon, "Advisor_Action_ProspectIcon"},
      {2734, L::Realm_EnemyTower_NotReady, "Realm_EnemyTower_NotReady"},
      {2743, L::Realm_EnemyTower5, "Realm_EnemyTower5"},
      {2744, L::ContextualAdvisor_Crafting1, "ContextualAdvisor_Crafting1"},
      {2792, L::ContextualAdvisor_Performance, "ContextualAdvisor_Performance"},
      {2793, L::Registration_Title_Registration, "Registration_Title_Registration"},
      {2812, L::Registration_Text_TermsOfService_Policies, "Registration_Text_TermsOfService_Policies"},
      {2825, L::Registration_OptIn, "Registration_OptIn"},
      {2826, L::Battle_Advisor1, "Battle_Advisor1"},
      {2858, L::Battle_Consumable_None_Name, "Battle_Consumable_None_Name"},
      {2864, L::Battle_ConsumablesPanel_Title, "Battle_ConsumablesPanel_Title"},
      {2865, L::Battle_Consumable_TacticalAdvisor_Description, "Battle_Consumable_TacticalAdvisor_Description"},
      {2866, L::Battle_Consumable_SaxonMercs_Description, "Battle_Consumable_SaxonMercs_Description"},
      {2870, L::Battle_Consumable_TimeLeft, "Battle_Consumable_TimeLeft"},
      {2871, L::Battle_Message_SelectConsumable, "Battle_Message_SelectConsumable"},
      {2905, L::Battle_Message_ArmyOccupied, "Battle_Message_ArmyOccupied"},
      {2909, L::Battle_Message_WaitingForDuelOpponent, "Battle_Message_WaitingForDuelOpponent"},
      {2910, L::CreateAccount_Message_PasswordsDiffer, "CreateAccount_Message_PasswordsDiffer"},
      {2947, L::Experience_NoEXP_Surrendered, "Experience_NoEXP_Surrendered"},
      {2948, L::AIName_Rank1, "AIName_Rank1"},
      {2975, L::FTUE1, "FTUE1"},
      {2976, L::MT10, "MT10"},
      {3159, L::FMT690, "FMT690"},
      {3160, L::QT10, "QT10"},
      {3170, L::QT23, "QT23"},
      {3212, L::FQT74, "FQT74"},
      {3213, L::MT1000, "MT1000"},
      {3241, L::MainMenu_ReadAndAcceptUpdated4, "MainMenu_ReadAndAcceptUpdated4"},
      {3242, L::MainMenu_Tooltip_Header_StartGame, "MainMenu_Tooltip_Header_StartGame"},
      {3281, L::Login_Message_CrossPlatformReward_Title_Facebook, "Login_Message_CrossPlatformReward_Title_Facebook"},
      {3282, L::Login_Message_CrossPlatformReward_Core_iOS, "Login_Message_CrossPlatformReward_Core_iOS"},
      {3318, L::OFFLINE_CHECK_CONNECTION, "OFFLINE_CHECK_CONNECTION"},
      {3319, L::Login_Message_UnknownError, "Login_Message_UnknownError"},
      {3352, L::VellmoorNews_Title, "VellmoorNews_Title"},
      {3353, L::Notifiction_NoLogin_1, "Notifiction_NoLogin_1"},
      {3380, L::Miscellaneous_ColonSeparator, "Miscellaneous_ColonSeparator"},
      {3381, L::Miscellaneous_CostFormat, "Miscellaneous_CostFormat"},
      {3382, L::Outpost_Title, "Outpost_Title"},
      {3391, L::Outpost_Header_NextOutpost, "Outpost_Header_NextOutpost"},
      {3392, L::Outpost_Description_Score, "Outpost_Description_Score"},
      {3426, L::Outpost_Description_PathfinderComplete, "Outpost_Description_PathfinderComplete"},
      {3428, L::Outpost_Description_Results, "Outpost_Description_Results"},
      {3429, L::Outpost_Place_1st, "Outpost_Place_1st"},
      {3434, L::Unlock_Description_VikingOutposts, "Unlock_Description_VikingOutposts"},
      {3458, L::Unlock_Description_VikingBarracks, "Unlock_Description_VikingBarracks"},
      {3464, L::Unlock_Header_VikingBarracks, "Unlock_Header_VikingBarracks"},
      {3465, L::Water_Sources_Blocked, "Water_Sources_Blocked"},
      {3467, L::Water_Sources_Blocked_Confirm_Unblock_Message, "Water_Sources_Blocked_Confirm_Unblock_Message"},
      {3468, L::Water_Sources_Blocked_Confirm_Unblock_Title, "Water_Sources_Blocked_Confirm_Unblock_Title"},
      {3469, L::UnitCustomise_SubHeader_ChooseSkill, "UnitCustomise_SubHeader_ChooseSkill"},
      {3485, L::Privacy_Policy_Acknowledgement, "Privacy_Policy_Acknowledgement"},
      {3486, L::TOS_Policy_Acknowledgement, "TOS_Policy_Acknowledgement"},
      {3487, L::EULA_Policy_Acknowledgement, "EULA_Policy_Acknowledgement"},
      {3488, L::Receive_Email_Updates, "Receive_Email_Updates"},
      {3489, L::Contacting_Server_Message, "Contacting_Server_Message"},
      {3490, L::Legal_Splash_Info, "Legal_Splash_Info"},
      {3491, L::Policy_connection_timeout, "Policy_connection_timeout"},
      {3492, L::Skip_Registration_Warning, "Skip_Registration_Warning"},
      {3493, L::Button_Label_Close, "Button_Label_Close"},
      {3494, L::SkipRegistrationWarning, "SkipRegistrationWarning"},
      {3495, L::Disconnect_Title, "Disconnect_Title"},
      {3496, L::Disconnect_Info, "Disconnect_Info"},
      {3497, L::Title_Motto, "Title_Motto"},
  };
  // A failure does not stop the loop, so one id inserted in the middle makes all later pins fail.
  // Because the rows go up by value, the first failure and the pin before it enclose the place: an
  // id added between Structure_Action_Demolish (84) and Structure_Build (99) leaves the first at
  // 84 and moves the second to 100, and the report starts there.
  for (const auto& p : pins) {
    // This line tests the enumeration alone, and the next one asks the name table. Each message
    // prints the half of the pin that its comparison does not show.
    EXPECT_EQ(static_cast<int>(p.id), p.value) << p.name;
    EXPECT_EQ(Names::name(p.id), p.name) << p.value;
  }
}

// Fixes what counts as the same name: case is ignored, and a blank and an underscore are
// interchangeable. The refused cases show where the tolerance ends: the text is not trimmed,
// repeated blanks are not merged, and a hyphen does not stand for an underscore.
TEST(LocalizedStringID, FindsNamesAsTheLookupByNameReadsThem) {
  struct Case {
    const char* text;
    // std::nullopt means that the text names no id, which differs from finding the id None: "none"
    // gives L::None, and the empty text gives std::nullopt. A caller must therefore test the
    // optional itself and not compare with None.
    std::optional<L> expected;
  };
  // Separators are matched one for one. "login message resp password  required" has two blanks
  // before its last word and matches because the id's name has two underscores there, while "Kings
  // Path Advisor1" fails because the name it resembles has one. "2570" is refused although it is
  // the value of Kings_Path_Advisor1, so a number that arrives as text does not turn into an id by
  // this route. "Kings_Path_Advisor6" is well formed, but the advisors end at 5.
  const Case cases[] = {
      {"kings path advisor1", L::Kings_Path_Advisor1},
      {"Kings_Path_Advisor1", L::Kings_Path_Advisor1},
      {"KINGS_PATH_ADVISOR1_FEMALE", L::Kings_Path_Advisor1_Female},
      {"button label close", L::Button_Label_Close},
      {"Kings path_Advisor5", L::Kings_Path_Advisor5},
      {"General_Message_Timeout", L::General_Message_Timeout},
      {"login message resp password  required", L::Login_Message_Resp_password__required},
      {"None", L::None},
      {"none", L::None},
      // Not ids.
      {"", std::nullopt},
      {"Kings_Path_Advisor6", std::nullopt},
      {"Kings  Path Advisor1", std::nullopt},
      {" Kings_Path_Advisor1", std::nullopt},
      {"Kings_Path_Advisor1 ", std::nullopt},
      {"Kings-Path-Advisor1", std::nullopt},
      {"2570", std::nullopt},
      {"0", std::nullopt},
  };
  // Both sides are optionals, and two empty ones compare equal, so the refused texts need no
  // branch of their own. The message puts the text between quotes because some cases differ only
  // by a blank at the start or the end.
  for (const auto& c : cases) EXPECT_EQ(LocalizedStringIDFromName(c.text), c.expected) << '"' << c.text << '"';
}

// A name put together from pieces is not checked when the program is built: after an id is
// renamed, the code that joins the pieces still compiles and its lookup comes back empty at run
// time. Here such a rename becomes a test failure.
TEST(LocalizedStringID, NamesBuiltFromAStemAndANumberExist) {
  // The base is one less than the value of Kings_Path_Advisor1, so n = 1 gives 2570 and n = 5
  // gives 2574. The bound matters: n = 6 would give 2575, which is Kings_Path_Advisor1_Female and
  // not a sixth advisor. The five ids therefore have to stay consecutive and in this order, and
  // 2569 has to change together with the pins if an id is inserted before them.
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(LocalizedStringIDFromName("Kings_Path_Advisor" + std::to_string(n)), static_cast<L>(2569 + n)) << n;
  // Only existence is asked here, so this loop does not fix the order or the values of the four
  // titles. Winter's value, 1047, is held by its pin above.
  for (const char* season : {"Spring", "Summer", "Autumn", "Winter"})
    EXPECT_TRUE(LocalizedStringIDFromName(std::string("Season_Title_") + season).has_value()) << season;
}

}  // namespace
