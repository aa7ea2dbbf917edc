// The numbers behind the enumeration names travel on the wire: spot checks
// at the boundaries of each long list.
#include <gtest/gtest.h>

#include "tuning/BattleSystemSetup.h"

namespace {

// The lookup runs from name to number only, so a name that shares its number with another can
// still be checked here.
template <class E>
void ExpectNamed(std::string_view name, int32_t value) {
  auto parsed = engine::EnumNames<E>::parse(name);
  // ASSERT_TRUE leaves only this helper when the name is unknown. It keeps the dereference below
  // off an empty result, and the caller goes on to its next line.
  ASSERT_TRUE(parsed) << name;
  EXPECT_EQ(static_cast<int32_t>(*parsed), value) << name;
}

TEST(TuningEnumerations, WireNumbers) {
  ExpectNamed<GoldCostType>("UnitSkillReset", 22);
  ExpectNamed<GoldCostType>("Portrait_Face_Male_01", 23);
  ExpectNamed<GoldCostType>("Portrait_Clothes_Male_21", 96);
  ExpectNamed<GoldCostType>("Portrait_Background_13", 162);
  // 162 and 163 are the two sides of a seam between groups of names, so an entry added or dropped
  // earlier in the list shifts both.
  ExpectNamed<GoldCostType>("CR_Charge_01", 163);
  ExpectNamed<GoldCostType>("CR_Crest_58", 269);
  ExpectNamed<GoldCostType>("CR_Position_34", 303);
  ExpectNamed<GoldCostType>("Count", 304);
  ExpectNamed<GatedContentType>("ArmySlot6", 29);
  ExpectNamed<GatedContentType>("GoldReward", 90);
  ExpectNamed<GatedContentType>("MasterOverseer", 93);
  ExpectNamed<GatedContentType>("CrestSetup", 112);
  ExpectNamed<GatedContentType>("Count", 113);
  ExpectNamed<GridCellType>("Harbour", 40);
  ExpectNamed<GridCellType>("VikingBarracks", 60);
  ExpectNamed<GridCellType>("Count", 61);
  ExpectNamed<CellActionType>("All", 0);
  ExpectNamed<CellActionType>("Navigating", 40);
  ExpectNamed<UnitType>("Trebuchet", 22);
  ExpectNamed<UnitType>("Count", 35);
  ExpectNamed<MasterEffectType>("IncreasedGrazerFarmRange", 37);
  ExpectNamed<MasterObjectiveType>("HaveWetlands", 29);
  ExpectNamed<MasterType>("Shepherd", 14);
  ExpectNamed<ResourceType>("Any", 14);
  ExpectNamed<ResourceType>("Treasure", 32768);
  ExpectNamed<StatType>("None", -1);
  ExpectNamed<EquipmentItemType>("StEustaceMedal", 20);
  // None is 4 here and -1 in StatType, so code must not take it for zero.
  ExpectNamed<BattleSystemSetup::PlayerGoldRewardTypes>("None", 4);

  // Where names share a value, None is written.
  EXPECT_EQ(engine::EnumNames<ResourceType>::name(ResourceType::Count), "None");
  // Count parses to 113, yet 113 is written as "None", so going from name to number and back does
  // not return the same name.
  EXPECT_EQ(engine::EnumNames<GatedContentType>::name(GatedContentType::Count), "None");
  EXPECT_EQ(engine::EnumNames<CellActionType>::name(CellActionType::All), "None");
  EXPECT_EQ(engine::EnumNames<SeasonType>::name(SeasonType::Count), "None");
}

}  // namespace
