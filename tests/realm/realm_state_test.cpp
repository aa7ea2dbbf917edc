/*
 * Checks the realm's resource stock, its text form, the water sources and the static groupings of
 * cell and resource types. The stock and water tests start from a blank realm of their own, so
 * changed modes, costs or amounts do not leak from one test to the next. Within a test the calls
 * build on each other: amounts set or left by one step are the starting point of the next, so
 * reordering steps changes the expected numbers. The parsing tests feed short texts through a
 * StringTextReader and expect a FormatError when the text does not fit.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "realm/model/GridCellTypeInfo.h"
#include "realm/model/ResourceTypeInfo.h"
#include "realm/model/WaterSource.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;
using testing_realm::GridBuilder;
using testing_realm::TestRealm;

// The capped flag follows the stock after the addition, not whether something was lost: 99990 + 10
// gives exactly 100000 and already counts as capped. In the overflow row the plain sum 2000000000
// + 2147483647 does not fit in int32_t, yet the result has to be 100000 and not a negative number.
TEST(RealmStateResourcesTest, AddingIsCappedAtTheLimit) {
  struct Case {
    const char* name;
    int32_t stock, amount;
    int32_t expected;
    bool capped;
  };
  const std::vector<Case> cases = {
      {"zero ignored", 500, 0, 500, false},
      {"negative ignored", 500, -5, 500, false},
      {"reaches the cap", 99990, 20, 100000, true},
      {"stays below", 99980, 10, 99990, false},
      {"exactly the cap", 99990, 10, 100000, true},
      {"full stock", 100000, 1, 100000, true},
      {"no overflow", 2000000000, INT32_MAX, 100000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new realm for every row keeps the previous row's stock out of the sum.
    TestRealm realm = GridBuilder::Blank(4, 4);
    realm.State->SetPlayerResource(ResourceType::Food, c.stock);
    realm.State->AddPlayerResource(ResourceType::Food, c.amount);
    EXPECT_EQ(realm.State->GetResourceAmount(ResourceType::Food), c.expected);
    EXPECT_EQ(realm.State->IsResourceCapped(ResourceType::Food), c.capped);
  }
  // Gold has no common limit; types outside the stock are ignored.
  TestRealm realm = GridBuilder::Blank(4, 4);
  realm.State->AddPlayerResource(ResourceType::Gold, 250000);
  EXPECT_EQ(realm.State->GetResourceAmount(ResourceType::Gold), 250000);
  realm.State->AddPlayerResource(ResourceType::None, 5);
  // Adding Treasure just has to pass without failing; the check below reads None, which has to
  // stay at 0.
  realm.State->AddPlayerResource(ResourceType::Treasure, 5);
  EXPECT_EQ(realm.State->GetResourceAmount(ResourceType::None), 0);
}

TEST(RealmStateResourcesTest, LimitsFollowTheRealmMode) {
  TestRealm realm = GridBuilder::Blank(4, 4);
  // This refers to the same object as realm.State, so the mode and settings changed further down
  // show through it.
  RealmState& state = *realm.State;
  EXPECT_EQ(state.GetResourceLimit(ResourceType::Wood), 100000);
  EXPECT_EQ(state.GetResourceLimit(ResourceType::CraftingMaterial), INT32_MAX);
  EXPECT_EQ(state.GetResourceLimit(ResourceType::Gold), INT32_MAX);

  // In Outpost mode the limit comes from the outpost settings, so both nested objects must exist
  // before a limit is asked for. The cap also reaches CraftingMaterial, which was unlimited
  // before, while SilverBracelets stays unlimited.
  realm.State->Mode = RealmModeType::Outpost;
  realm.State->Settings = std::make_unique<BattleSystemSetup>();
  realm.State->Settings->OutpostSettings = std::make_unique<BattleSystemSetup::OutpostSetup>();
  realm.State->Settings->OutpostSettings->ResourceCap = 5000;
  EXPECT_EQ(state.GetResourceLimit(ResourceType::Silver), 5000);
  EXPECT_EQ(state.GetResourceLimit(ResourceType::CraftingMaterial), 5000);
  EXPECT_EQ(state.GetResourceLimit(ResourceType::SilverBracelets), INT32_MAX);
  state.AddPlayerResource(ResourceType::CraftingMaterial, 6000);
  EXPECT_EQ(state.GetResourceAmount(ResourceType::CraftingMaterial), 5000);
}

TEST(RealmStateResourcesTest, QuantitiesAffordingAndDeducting) {
  TestRealm realm = GridBuilder::Blank(4, 4);
  RealmState& state = *realm.State;
  state.SetPlayerResource(ResourceType::Gold, 40);
  state.SetPlayerResource(ResourceType::Stone, 30);
  // ResourceQuantity answers 0 for Gold although 40 are in stock; GetResourceAmount is the call
  // that sees gold. Stone gives the same number through both.
  EXPECT_EQ(state.ResourceQuantity(ResourceType::Gold), 0);
  EXPECT_EQ(state.GetResourceAmount(ResourceType::Gold), 40);
  EXPECT_EQ(state.ResourceQuantity(ResourceType::Stone), 30);
  EXPECT_TRUE(state.HasResourceQuantity(ResourceType::Stone, 30));
  EXPECT_FALSE(state.HasResourceQuantity(ResourceType::Stone, 31));

  // The cast spells out the pointer form, as CanAfford also takes a cell type. A null cost counts
  // as affordable.
  EXPECT_TRUE(state.CanAfford(static_cast<const ConstructionCost*>(nullptr)));
  // The first argument is gold and the fourth is stone. A negative price is refused even though
  // the 30 stone in stock is more than -1.
  ConstructionCost negative(0, 0, 0, -1, 0, 0, 0);
  EXPECT_FALSE(state.CanAfford(&negative));
  ConstructionCost tooMuch(0, 0, 0, 31, 0, 0, 0);
  // One stone too many makes the whole deduction fail, and the stock stays at 30.
  EXPECT_FALSE(state.TryDeductPlayerResources(&tooMuch));
  EXPECT_EQ(state.GetResourceAmount(ResourceType::Stone), 30);

  // Spending the exact stock is allowed: gold goes from 40 to 30 and stone from 30 to 0.
  ConstructionCost cost(10, 0, 0, 30, 0, 0, 0);
  EXPECT_TRUE(state.TryDeductPlayerResources(&cost));
  EXPECT_EQ(state.GetResourceAmount(ResourceType::Gold), 30);
  EXPECT_EQ(state.GetResourceAmount(ResourceType::Stone), 0);

  // Subtracting -5 would raise the gold to 35, so a negative amount is refused and nothing
  // changes.
  EXPECT_FALSE(state.TryDeductPlayerGold(-5));
  EXPECT_EQ(state.GetResourceAmount(ResourceType::Gold), 30);
  EXPECT_TRUE(state.TryDeductPlayerGold(30));
  EXPECT_EQ(state.GetResourceAmount(ResourceType::Gold), 0);

  // The farm needs 5 of the fifth resource, which AddResources supplies below through the fifth
  // argument of its cost. That same call puts 7 into SilverBracelets, the seventh argument, which
  // the map lookup relies on.
  realm.State->ConstructionCosts[GridCellType::Farm] = ConstructionCost(0, 0, 0, 0, 5, 0, 0);
  EXPECT_FALSE(state.CanAfford(GridCellType::Farm));
  EXPECT_TRUE(state.CanAfford(GridCellType::Tavern));  // no cost at all
  state.AddResources(ConstructionCost(1, 2, 3, 4, 5, 6, 7));
  EXPECT_TRUE(state.CanAfford(GridCellType::Farm));
  auto all = state.GetPlayerResources();
  ASSERT_EQ(all.size(), 14u);
  EXPECT_EQ(all.begin()->first, "Gold");
  EXPECT_EQ(all.at("SilverBracelets"), 7);
  // The rate is 1 until GoldCosts holds an entry for the conversion; from then on that entry is
  // used.
  EXPECT_EQ(state.GoldToCommonResourceExchangeRate(), 1);
  realm.State->GoldCosts[GoldCostType::GoldconvertiontoSC] = 40;
  EXPECT_EQ(state.GoldToCommonResourceExchangeRate(), 40);
}

TEST(RealmStateResourcesTest, ResourceSection) {
  TestRealm realm = GridBuilder::Blank(4, 4);
  RealmState& state = *realm.State;
  // Pairs may come in any order, and a type may be given by number: "3 3" is read as 3 Stone.
  // Writing uses one fixed order, so the output differs from this input.
  StringTextReader reader("Wood 4 Food 1 3 3 Silver 2 CraftingMaterial 5 SilverBracelets 6 Gold 7 ");
  state.DeserializeResources(reader, true);
  EXPECT_EQ(state.SerializeResources(true), "Food 1 Stone 3 Silver 2 Wood 4 CraftingMaterial 5 SilverBracelets 6 Gold 7 ");
  // With the flag off, the gold pair at the end is left out and the rest stays the same.
  EXPECT_EQ(state.SerializeResources(false), "Food 1 Stone 3 Silver 2 Wood 4 CraftingMaterial 5 SilverBracelets 6 ");

  // The first two texts name types that the section does not take, the third has a word in place
  // of an amount, and the last ends after five of the six pairs. Its 9s differ from the stored
  // amounts, so the Food check would reveal values stored before the end was reached.
  for (const char* bad : {"Food 1 Stone 3 Silver 2 Wood 4 CraftingMaterial 5 Treasure 6 ",
                          "Food 1 Stone 3 Silver 2 Wood 4 CraftingMaterial 5 None 6 ",
                          "Food 1 Stone 3 Silver 2 Wood x CraftingMaterial 5 SilverBracelets 6 ",
                          "Food 9 Stone 9 Silver 9 Wood 9 CraftingMaterial 9 "}) {
    StringTextReader in(bad);
    EXPECT_THROW(state.DeserializeResources(in, false), FormatError) << bad;
    EXPECT_EQ(state.GetResourceAmount(ResourceType::Food), 1) << bad;  // nothing taken over
  }
}

TEST(WaterSourceTest, StateWords) {
  TestRealm realm = GridBuilder::Blank(6, 6);
  struct Case {
    const char* text;
    int32_t index;
  };
  // The flag word is optional: "3 " is an index alone, and "false" is accepted in lower case. A
  // leading True is read past but does not set IsBlocked.
  for (const Case& c : std::vector<Case>{{"True -1 ", -1}, {"3 ", 3}, {"false 0 ", 0}}) {
    WaterSource source(realm.Cell(2, 2));
    StringTextReader reader(c.text);
    source.Initialise(&reader);
    EXPECT_EQ(source.DeactivatingRegionIndex, c.index) << c.text;
    EXPECT_FALSE(source.IsBlocked) << c.text;
  }
  WaterSource blocked(realm.Cell(2, 2));
  blocked.IsBlocked = true;
  blocked.DeactivatingRegionIndex = 4;
  // Writing does include the flag, so a round trip keeps the index 4 and loses the blocked state,
  // as the checks below expect.
  EXPECT_EQ(blocked.SerializeState(), "True 4 ");
  WaterSource back(realm.Cell(2, 2));
  StringTextReader reader(blocked.SerializeState());
  back.Initialise(&reader);
  EXPECT_EQ(back.DeactivatingRegionIndex, 4);
  EXPECT_FALSE(back.IsBlocked);
  StringTextReader bad("True maybe ");
  EXPECT_THROW(back.Initialise(&bad), FormatError);
}

TEST(WaterSourceTest, Section) {
  TestRealm realm = GridBuilder::Blank(6, 6);
  // The text is the common blocked flag, the count 2, then for each source its cell and its state.
  // The first state is "False -1" with a flag and the second is just "2", so both forms may be
  // mixed in one section.
  StringTextReader reader("True 2 1 3 False -1 4 4 2 ");
  WaterSourceSection section = WaterSourceSection::Deserialize(reader, *realm.Grid);
  EXPECT_TRUE(section.WaterSourcesBlocked);
  ASSERT_EQ(section.Sources.size(), 2u);
  EXPECT_EQ(section.Sources[0].GridCell, realm.Cell(1, 3));
  EXPECT_FALSE(section.Sources[0].IsTemporary());
  EXPECT_EQ(section.Sources[1].DeactivatingRegionIndex, 2);

  // In order: a cell outside the 6 by 6 grid, two sources on cell 1 1, a negative count, a count
  // of 99999 with a single source behind it, and a flag that is no truth value.
  for (const char* bad : {"False 1 6 0 -1 ", "False 2 1 1 -1 1 1 0 ", "False -1 ", "False 99999 1 1 0 ", "maybe 0 "}) {
    StringTextReader in(bad);
    EXPECT_THROW(WaterSourceSection::Deserialize(in, *realm.Grid), FormatError) << bad;
  }
}

TEST(GridCellTypeInfoTest, Groups) {
  using T = GridCellType;
  // The harbour depends on the season and is refused in winter, while the dam is accepted in
  // winter too.
  EXPECT_FALSE(GridCellTypeInfo::CanBuildInWater(T::Harbour, SeasonType::Winter));
  EXPECT_TRUE(GridCellTypeInfo::CanBuildInWater(T::Harbour, SeasonType::Autumn));
  EXPECT_TRUE(GridCellTypeInfo::CanBuildInWater(T::Dam, SeasonType::Winter));
  EXPECT_FALSE(GridCellTypeInfo::CanBuildInWater(T::Clearing, SeasonType::Summer));
  EXPECT_FALSE(GridCellTypeInfo::IsTown(T::TownWall));
  EXPECT_FALSE(GridCellTypeInfo::IsTown(T::Path));
  EXPECT_TRUE(GridCellTypeInfo::IsTown(T::Harbour));
  EXPECT_TRUE(GridCellTypeInfo::IsTown(T::Base));
  // Base is a town but not a non-base town, so the two predicates are not interchangeable.
  EXPECT_FALSE(GridCellTypeInfo::IsNonBaseTown(T::Base));
  EXPECT_FALSE(GridCellTypeInfo::IsConstructable(T::TownWall));
  EXPECT_TRUE(GridCellTypeInfo::IsConstructable(T::Raising));
  EXPECT_TRUE(GridCellTypeInfo::IsMilitaryBuilding(T::VikingBarracks));
  EXPECT_FALSE(GridCellTypeInfo::IsMilitaryTownBuilding(T::VikingBarracks));
  // None and Count must fall into no group. The predicates in the list share one signature, which
  // lets a loop over function pointers cover them; CanBuildInWater also needs a season and is
  // called on its own.
  for (T none : {T::None, T::Count}) {
    for (auto predicate : {&GridCellTypeInfo::IsTree, &GridCellTypeInfo::IsVegetation, &GridCellTypeInfo::IsClearType,
                           &GridCellTypeInfo::IsNaturalResource, &GridCellTypeInfo::IsHuntingAnimal,
                           &GridCellTypeInfo::IsTown, &GridCellTypeInfo::IsConstructable,
                           &GridCellTypeInfo::CanBuildOnSand, &GridCellTypeInfo::CanBuildOnPickups,
                           &GridCellTypeInfo::IsMilitaryBuilding, &GridCellTypeInfo::IsTownVendor,
                           &GridCellTypeInfo::IsTownResidence})
      EXPECT_FALSE(predicate(none));
    EXPECT_FALSE(GridCellTypeInfo::CanBuildInWater(none, SeasonType::Summer));
  }
  // A treasure is a resource number with 32768 added: 32769 is recognised as one, and stripping it
  // leaves Silver.
  EXPECT_TRUE(ResourceTypeInfo::IsTreasure(32768 + 1));
  EXPECT_EQ(ResourceTypeInfo::StripTreasure(32768 + 1), ResourceType::Silver);
  EXPECT_FALSE(ResourceTypeInfo::IsTreasure(1));
  EXPECT_TRUE(ResourceTypeInfo::IsGold(ResourceType::Gold));
}

}  // namespace
