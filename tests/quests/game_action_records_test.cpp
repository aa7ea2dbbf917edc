/*
 * Builds game action records directly and checks what they report: an event id, named values and
 * whether cells changed. Most records need no running realm; tests that depend on a cell take one
 * from a small blank grid. Several records accept null for a cell, cost, item or objective list
 * and then leave out the values that depend on it. Keys are compared as ordered lists, so an
 * extra, absent or moved value fails a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quests/shared/ActiveQuestObjective.h"
#include "quests/shared/GameActionPlayerRecords.h"
#include "quests/shared/GameActionRecords.h"
#include "realm/rules/CraftingRules.h"
#include "tests/support/grid_builder.h"
#include "tuning/BattleStatsTracker.h"
#include "tuning/ConstructionCost.h"

namespace {

using namespace testing_realm;

// Reduces a report to its keys in reporting order, for tests where the presence of a value matters
// more than its content.
std::vector<std::string> Keys(const GameAction& action) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : action.MetricsValues()) keys.push_back(key);
  return keys;
}

using Keys_ = std::vector<std::string>;

// Wraps an enum member as a metrics value, so a comparison expects an enum and not the bare number
// behind it.
template <class E>
GameActionMetricsValue Enum(E value) {
  return GameActionEnumValue::Of(value);
}

TEST(GameActionRecords, GatheredAmountsAreKeptAtTenTimes) {
  // Harvest, extraction and rush collection multiply the amount they are given by ten: 7 becomes
  // 70, both in the accessor and in the report.
  const GameActionCropHarvested crops(7);
  EXPECT_EQ(crops.Amount(), 70);
  EXPECT_EQ(crops.MetricsID(), "Wheat_Harvest");
  EXPECT_EQ(crops.MetricsValues().at("Amount"), GameActionMetricsValue(70));
  EXPECT_EQ(crops.MetricsValues().at("Building"), Enum(GridCellType::Farm));
  EXPECT_EQ(GameActionExtraction(GridCellType::StoneDeposit, GridCellType::Quarry, ResourceType::Stone, 3).Amount(), 30);
  EXPECT_EQ(GameActionRushCollection(GridCellType::Farm, 4, 1).ResourcesProduced(), 40);

  TestRealm realm = GridBuilder::Blank(4, 4);
  // The exception: a natural resource picked up from a cell is reported as given, 7 and not 70.
  // Its coordinates come from the cell.
  const GameActionNaturalResourceCollected natural(*realm.Cell(2, 2), ResourceType::Wood, 7);
  EXPECT_EQ(natural.MetricsValues().at("Amount"), GameActionMetricsValue(7));
  EXPECT_EQ(natural.X(), 2);
}

TEST(GameActionRecords, ReportsChooseTheirEventFromMembers) {
  // A quarry rush has no event id, but its values are still there, with Food as the resource and
  // Unspecified as the activity. A wood cutter does get an id, so the building type decides.
  const GameActionRushCollection quarry(GridCellType::Quarry, 1, 1);
  EXPECT_EQ(quarry.MetricsID(), std::nullopt);
  EXPECT_EQ(Keys(quarry), (Keys_{"Amount", "Resource", "Building", "Activity"}));
  EXPECT_EQ(quarry.MetricsValues().at("Resource"), Enum(ResourceType::Food));
  EXPECT_EQ(quarry.MetricsValues().at("Activity"), GameActionMetricsValue(std::string("Unspecified")));
  EXPECT_EQ(GameActionRushCollection(GridCellType::WoodCutter, 1, 1).MetricsID(), "Trees_RushedFelling");

  const GameActionMobileCollection cleared(GridCellType::Farm, VorudizovEdade::GrazerActionType::Clear, 1);
  // Here the id is the text "None", not an empty optional as for the quarry above; a caller that
  // tests for an absent id would not skip this one.
  EXPECT_EQ(cleared.MetricsID(), "None");
  EXPECT_EQ(cleared.MetricsValues().at("Resource"), Enum(ResourceType::None));
  // The cell type is the same as for the cleared record; the action alone changes the event to a
  // trade.
  EXPECT_EQ(GameActionMobileCollection(GridCellType::Farm, VorudizovEdade::GrazerActionType::Trade, 1).MetricsID(),
            "Cattle_Trade");

  // The animal type picks the event, and the record accepts a null pointer as its second argument.
  EXPECT_EQ(GameActionPurchaseGrazers(VorudizovEdade::MobileType::Cattle, nullptr, 1).MetricsID(), "Cattle_Purchase");
  EXPECT_EQ(GameActionPurchaseGrazers(VorudizovEdade::MobileType::Sheep, nullptr, 1).MetricsID(), "Sheep_Purchase");

  // A null cost means the region was opened by renown, and no cost value is reported.
  const GameActionRegionOpened renown(2, nullptr);
  EXPECT_EQ(Keys(renown), (Keys_{"Region_Opened", "Unlock_Method"}));
  EXPECT_EQ(renown.MetricsValues().at("Unlock_Method"), GameActionMetricsValue(std::string("Renown")));
  ConstructionCost tribute;
  // Gold is the one resource set in the tribute, and Cost_Gold is the one cost key added to the
  // report.
  tribute.SetResourceAmount(ResourceType::Gold, 5);
  const GameActionRegionOpened paid(2, &tribute);
  EXPECT_EQ(Keys(paid), (Keys_{"Region_Opened", "Unlock_Method", "Cost_Gold"}));

  // The forest type is stored as Tree, so the accessor and the report agree on it.
  const GameActionConstructionComplete forest(GridCellType::DecidForest, 1, 1, 1, 0);
  EXPECT_EQ(forest.CellType(), GridCellType::Tree);
  EXPECT_EQ(forest.MetricsValues().at("Building"), Enum(GridCellType::Tree));
}

TEST(GameActionRecords, CellValuesAreReportedOnlyWithACell) {
  TestRealm realm = GridBuilder::Blank(6, 6);
  GridCell* target = realm.Cell(3, 4);
  target->CellType = GridCellType::Tavern;
  // With no invader given, just the target's values and the outcome are reported. Destroyed reads
  // Wall although the target cell is a tavern, so that text is not the cell's type.
  const GameActionInvadersRaidedCityCell raid(nullptr, target, true);
  EXPECT_EQ(Keys(raid), (Keys_{"Target_X", "Target_Y", "Target_Type", "Destroyed"}));
  EXPECT_EQ(raid.MetricsValues().at("Destroyed"), GameActionMetricsValue(std::string("Wall")));
  // Without a cell this report is empty; it doesn't contain blank coordinates.
  EXPECT_EQ(Keys(GameActionInvadersFinishedLooting(nullptr)), Keys_{});
  EXPECT_EQ(Keys(GameActionInvadersFinishedLooting(target)), (Keys_{"X", "Y", "Type"}));
  EXPECT_EQ(Keys(GameActionCreateInvaders(nullptr, "Raiders", "Camp")), Keys_{"Mission"});

  // A cancellation reads the cell when it reports: no running action, no "Action".
  EXPECT_EQ(Keys(GameActionCancelConstruction(target, nullptr)), Keys_{"Building"});
}

TEST(GameActionRecords, HeraldryReportsOneValuePerAttribute) {
  // Three fixed values come first, then one per array element in order, so the sixth element is
  // reported as Layout. The flag is reported as the number 1, not as a boolean.
  const GameActionCrestConfiguration crest({1, 2, 3, 4, 5, 6}, 40, true);
  EXPECT_EQ(Keys(crest), (Keys_{"Amount", "Resource", "Was Illegal", "Background", "PrimaryColour",
                                "SecondaryColour", "Emblem", "EmblemColour", "Layout"}));
  EXPECT_EQ(crest.MetricsValues().at("Was Illegal"), GameActionMetricsValue(1));
  EXPECT_EQ(crest.MetricsValues().at("Layout"), GameActionMetricsValue(6));
  // Eight elements give 3 + 8 = 11 values, and the last element, 7, is HairColour. The one-element
  // crest below gives 3 + 1 = 4 in the same way.
  const GameActionPortraitConfiguration portrait({0, 1, 2, 3, 4, 5, 6, 7}, 0, false);
  EXPECT_EQ(portrait.MetricsValues().size(), 3u + 8u);
  EXPECT_EQ(portrait.MetricsValues().at("Was Illegal"), GameActionMetricsValue(0));
  EXPECT_EQ(portrait.MetricsValues().at("HairColour"), GameActionMetricsValue(7));
  // A short array reports what it holds instead of reading past its end.
  EXPECT_EQ(GameActionCrestConfiguration({9}, 0, false).MetricsValues().size(), 4u);
}

TEST(GameActionRecords, OptionalPartsOfPlayerReports) {
  // An empty GUID means a single heal and drops both GUID and Type; a filled one adds both, with
  // Type as Heal_All.
  EXPECT_EQ(Keys(GameActionHealUnit(UnitType{}, 10, 2, "")), (Keys_{"Unit_Type", "Cost_Gold", "Unit_Rank"}));
  const GameActionHealUnit all(UnitType{}, 10, 2, "g-1");
  EXPECT_EQ(Keys(all), (Keys_{"Unit_Type", "Cost_Gold", "Unit_Rank", "GUID", "Type"}));
  EXPECT_EQ(all.MetricsValues().at("Type"), GameActionMetricsValue(std::string("Heal_All")));

  // A null objective list still reports the quest itself.
  EXPECT_EQ(Keys(GameActionQuestAvailable("Q", nullptr)), Keys_{"Quest"});
  auto objective = std::shared_ptr<QuestObjective>(
      QuestObjective::Create("L", QuestObjectiveType::HaveWalls, QuestParams(4)));
  // Both entries share one objective, so the suffixes _0 and _1 can come only from the position in
  // the list. The target 4 is the number given to QuestParams.
  const std::vector<ActiveQuestObjective> objectives{ActiveQuestObjective(objective, nullptr, 0),
                                                     ActiveQuestObjective(objective, nullptr, 0)};
  const GameActionQuestAvailable quest("Q", &objectives);
  EXPECT_EQ(Keys(quest), (Keys_{"Quest", "Objective_Type_0", "Objective_Target_0", "Objective_Type_1",
                                "Objective_Target_1"}));
  EXPECT_EQ(quest.MetricsValues().at("Objective_Target_1"), GameActionMetricsValue(4));

  VorudizovEdade::CraftingItem item;
  // An item with no finished stage has no roll to report, so the keys stop at the step type.
  const GameActionCraftedItemDestroyed fresh(nullptr, &item, "Sword", CraftingQualityType::Good);
  EXPECT_EQ(Keys(fresh), (Keys_{"ItemType", "ItemSubType", "Step", "Completed", "LastCraftingStepType"}));
  // Completion is reached when the stage index equals StageCount, one past the last stage. The
  // last stage's result, 0.5, is then reported as LastRoll, and Quality is reported too.
  item.CurrentStageIndex = VorudizovEdade::CraftingItem::StageCount;
  item.StageResults.back() = 0.5f;
  const GameActionCraftingStepCompleted done(nullptr, &item, "Sword", CraftingQualityType::Good, nullptr);
  EXPECT_TRUE(done.IsCompleted());
  EXPECT_EQ(done.MetricsValues().at("LastRoll"), GameActionMetricsValue(0.5f));
  EXPECT_EQ(done.MetricsValues().at("Quality"), Enum(CraftingQualityType::Good));
  // A null item counts as not completed and must not be dereferenced.
  EXPECT_FALSE(GameActionCraftingStepCompleted(nullptr, nullptr, "", CraftingQualityType::Good, nullptr).IsCompleted());
}

TEST(GameActionRecords, RewardTotalsComeFromTheStatistics) {
  BattleStatsTracker stats;
  // The tracker knows 300 silver and no food, while the reward below holds 5 food and 20 silver,
  // so the two sources can be told apart.
  stats.OnRewardsObtained(ResourceType::Silver, 300, ResourceType::None, 0);
  VorudizovEdade::BattleReward rewards;
  rewards.Type1 = ResourceType::Food;
  rewards.Amount1 = 5;
  rewards.Type2 = ResourceType::Silver;
  rewards.Amount2 = 20;
  // The types come from the reward and the amounts from the tracker: food gives 0 and not 5,
  // silver gives 300 and not 20.
  const GameActionBattleRewardsObtained obtained(stats, rewards);
  EXPECT_EQ(obtained.TotalBattleRewards().Type1, ResourceType::Food);
  EXPECT_EQ(obtained.TotalBattleRewards().Amount1, 0);
  EXPECT_EQ(obtained.TotalBattleRewards().Type2, ResourceType::Silver);
  EXPECT_EQ(obtained.TotalBattleRewards().Amount2, 300);
}

TEST(GameActionRecords, OnlyTheDailyRewardChangesCellsAmongPlayerRecords) {
  EXPECT_TRUE(GameActionDailyRewardPickedUp(1, ResourceType::Gold, 5).CellsChanged());
  EXPECT_FALSE(GameActionCurrencyExchange(ResourceType::Wood, 1, ResourceType::Gold, 1).CellsChanged());
  EXPECT_FALSE(GameActionUnitAssignedFrom(GridCellType::Barracks, false).CellsChanged());
  // This record is built with Barracks yet gives None as its cell type, while the staffing record
  // keeps the building it was given.
  EXPECT_EQ(GameActionUnitAssignedFrom(GridCellType::Barracks, false).CellType(), GridCellType::None);
  EXPECT_EQ(GameActionBuildingStaffed(GridCellType::Farm).CellType(), GridCellType::Farm);
}

}  // namespace
