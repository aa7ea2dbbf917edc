/*
 * Runs crafting managers on fixed tuning to check quality limits and stage costs, and checks the
 * static lookups without a manager. The last test feeds a text section through a reader into a
 * manager that has a realm, then writes it out again, which pins the field order in both
 * directions. Bad arguments and missing tuning surface as std::out_of_range, broken text as
 * FormatError.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "realm/rules/CraftingRules.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tests/realm_rules/evaluator_fixture.h"
#include "tests/support/test_crafting_manager.h"
#include "tuning/BattleSystemSetup.h"

namespace {

using namespace VorudizovEdade;
using evaluator_testing::EvaluatorRealm;
using Q = CraftingQualityType;
using Setup = BattleSystemSetup::CraftingSetup;

using RecordingCraftingManager = testing_realm::TestCraftingManager;

using testing_realm::CraftingTuning;

TEST(CraftingTest, QualityFromTheSumOfTheStageResults) {
  auto settings = CraftingTuning();
  RecordingCraftingManager manager(nullptr);
  manager.SetBattleSystemSettings(settings.get());
  struct Case {
    float sum;
    Q quality;
  };
  for (const Case& c : {Case{9, Q::Failed}, Case{10, Q::Normal}, Case{29, Q::Good}, Case{30, Q::Perfect}}) {
    CraftingItem item(CraftingItemType::Medals, 0);
    // The first stage takes the remainder so that the five results add up to sum: 9 becomes
    // 5+1+1+1+1. The cases pin the limits at 10 and 30; where Normal turns into Good is left open.
    item.StageResults = {c.sum - 4, 1, 1, 1, 1};
    EXPECT_EQ(manager.GetCraftingQuality(item), c.quality) << c.sum;
  }
  EXPECT_EQ(manager.GetCraftingQualityBonus(CraftingItemType::Medals, 0, Q::Good), 22);
  EXPECT_EQ(manager.GetCraftingQualityBonus(CraftingItemType::Medals, 0, Q::Failed), 0);
  EXPECT_EQ(manager.GetGoldSellingValue(Q::Perfect), 120);
  // A failed item has a bonus of 0 but no selling value at all, so a caller has to rule out Failed
  // before asking for the price.
  EXPECT_THROW(manager.GetGoldSellingValue(Q::Failed), std::out_of_range);
}

TEST(CraftingTest, StageCosts) {
  auto settings = CraftingTuning();
  RecordingCraftingManager manager(nullptr);
  manager.SetBattleSystemSettings(settings.get());
  // 150 % of 2 x 25 gold, in the resource of the stage; stage 7 pays like 4.
  ConstructionCost cost = manager.GetCraftingCost(CraftingType::MasterCraft, CraftingItemType::BattleConsumable, 0, 7);
  EXPECT_EQ(cost.Gold, 75);
  EXPECT_EQ(cost.CraftingMaterial, 12);
  cost = manager.GetCraftingCost(CraftingType::Craft, CraftingItemType::BattleConsumable, 0, 1);
  // Plain Craft pays the unscaled 2 x 25 = 50. The material follows the same factor: 8 here, 12 at
  // 150 %.
  EXPECT_EQ(cost.Stone, 50);
  EXPECT_EQ(cost.CraftingMaterial, 8);
  EXPECT_THROW(manager.GetCraftingCost(CraftingType::Craft, CraftingItemType::BattleConsumable, 0, -1),
               std::out_of_range);
  // Without settings even a default item has no quality; the lookup throws instead of falling back
  // to Failed.
  RecordingCraftingManager untuned(nullptr);
  EXPECT_THROW(untuned.GetCraftingQuality(CraftingItem()), std::out_of_range);
}

TEST(CraftingTest, ItemsAndNames) {
  CraftingItem item(CraftingItemType::Troopsequipments, 3);
  // Index 4 is still the fifth stage in work; only 5, one past the last stage result, counts as
  // finished.
  item.CurrentStageIndex = 4;
  EXPECT_FALSE(item.IsCompleted());
  item.CurrentStageIndex = 5;
  EXPECT_TRUE(item.IsDoneCrafting());
  EXPECT_EQ(CraftingItem::GetEquipmentTypeFromIndex(3), EquipmentType::RangeWeapon);
  EXPECT_THROW(CraftingItem::GetEquipmentTypeFromIndex(4), std::out_of_range);
  // Index 4 is answered with None here, while the equipment lookup above throws for the same
  // index.
  EXPECT_EQ(CraftingItem::GetMedalType(4), EquipmentItemType::None);
  EXPECT_EQ(CraftingItem::GetNameID(CraftingItemType::Medals, 1), LocalizedStringID::UnitCustomise_Equipment_StDavidMedal);
  EXPECT_EQ(CraftingItem::GetNameID(CraftingItemType::Troopsequipments, 1), LocalizedStringID::Crafting_ChooseItem_Shield);
  EXPECT_EQ(CraftingManager::GetCraftedEquipmentItemTypeForQuality(EquipmentType::Weapon, 1),
            EquipmentItemType::T1SuperiorWeapon);
  EXPECT_EQ(CraftingManager::GetCraftedEquipmentItemTypeForQuality(EquipmentType::RangeWeapon, 3),
            EquipmentItemType::T3SuperiorRangeWeapon);
  EXPECT_THROW(CraftingManager::GetCraftedEquipmentItemTypeForQuality(EquipmentType::Medal, 1), std::out_of_range);
}

TEST(CraftingTest, SectionSkipsItemsOffBlacksmiths) {
  EvaluatorRealm realm;
  realm.Cell(3, 3)->CellType = GridCellType::Blacksmith;
  realm.Cell(5, 5)->CellType = GridCellType::Blacksmith;
  RecordingCraftingManager manager(realm.State.get());
  // This item is on a valid blacksmith but not in the section, so loading has to drop it: the
  // state is replaced, not merged.
  manager.SetCraftingItemToCell(realm.Cell(5, 5), CraftingItemType::Medals, 0);
  // Each entry holds x, y, type, item index, stage, two flags, crafting type, five stage results
  // and the bonus left. The entry at 4 4 is skipped because no blacksmith stands there, yet its
  // fields must still be consumed or the entry after it would be read from the wrong place.
  const std::string text =
      "3 "
      "4 4 Medals 1 2 True False MasterCraft 3 4 0 0 0 0 "
      "3 3 MilitaryUnit 7 5 False True Craft 5 6 7 8 9 2 "
      "99 99 1 0 0 False False 1 0 0 0 0 0 0 ";
  StringTextReader reader(text);
  manager.DeserializeCraftingManager(realm.State.get(), reader);
  EXPECT_EQ(manager.Clears, 1);
  ASSERT_EQ(manager.ActiveCraftingItems.size(), 1u);
  const CraftingItem* item = manager.GetCraftingItem(realm.Cell(3, 3));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Type, CraftingItemType::MilitaryUnit);
  EXPECT_EQ(item->ItemIndex, 7);
  EXPECT_EQ(item->CurrentStageIndex, 5);
  EXPECT_TRUE(item->HasSeenReward);
  EXPECT_EQ(item->StageResults[4], 9.0f);
  EXPECT_EQ(item->BonusLeft, 2);
  // Only the surviving entry is written, so the count drops from 3 to 1, and the trailing space
  // belongs to the format.
  EXPECT_EQ(manager.SerializeCraftingManager(), "1 3 3 MilitaryUnit 7 5 False True Craft 5 6 7 8 9 2 ");
  EXPECT_TRUE(manager.IsCraftingUnit(static_cast<UnitType>(7)));

  // In turn: an unknown type name, too few stage results, a negative count, and a number with no
  // crafting type behind it. Numbers as such are accepted in place of names, as the third entry
  // above shows with 1.
  for (const char* bad : {"1 3 3 Nothing 0 0 False False Craft 0 0 0 0 0 0 ",
                          "1 3 3 Medals 0 0 False False Craft 0 0 ", "-1 ", "1 3 3 Medals 0 0 False False 2 0 0 0 0 0 0 "}) {
    SCOPED_TRACE(bad);
    StringTextReader malformed(bad);
    EXPECT_THROW(manager.DeserializeCraftingManager(realm.State.get(), malformed), FormatError);
  }
}

}  // namespace
