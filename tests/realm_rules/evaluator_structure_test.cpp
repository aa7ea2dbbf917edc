/*
 * Checks the structure side of the action evaluator: which capabilities a structure offers, the
 * order in which failing conditions are reported, and where the answer points the player. Each
 * test builds a small realm, puts structures on it and changes cells, costs, pickups or running
 * actions between calls. The realm is read afresh on each call, so later expectations in a test
 * build on the earlier changes. Most checks go through the fixture's Act, while the list of
 * offered capabilities is read from the evaluator object itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "realm/rules/CraftingRules.h"
#include "realm/rules/StructureActionEvaluator.h"
#include "tests/realm_rules/evaluator_fixture.h"
#include "tests/support/test_crafting_manager.h"

namespace {

using namespace VorudizovEdade;
using evaluator_testing::ErrorOf;
using evaluator_testing::EvaluatorRealm;
using C = StructureCapability;
using L = LocalizedStringID;
using T = GridCellType;

// Builds one evaluator per capability and reads Capable straight after construction, so the
// constructor already does the evaluation. The result is in enum order, which the expected lists
// must follow.
std::vector<C> CapableOn(EvaluatorRealm& realm, int32_t x, int32_t y) {
  std::vector<C> capable;
  for (int32_t value = 0; value < static_cast<int32_t>(C::Count); ++value) {
    const auto capability = static_cast<C>(value);
    PlayerActionEvaluator::StructureActionEvaluator evaluator(realm.State.get(), realm.Cell(x, y), capability);
    if (evaluator.Capable) capable.push_back(capability);
  }
  return capable;
}

TEST(StructureEvaluatorTest, NoneAnswersWhetherTheCellHasActionsAtAll) {
  EvaluatorRealm realm;
  realm.PutCastle(4, 4);
  auto none = realm.Act(4, 4, C::None);
  EXPECT_TRUE(none.Capable);
  EXPECT_FALSE(none.CanPerform);
  EXPECT_EQ(ErrorOf(none), "");

  auto allowed = realm.Act(4, 4, C::TrainWorkersMenu);
  EXPECT_TRUE(allowed.CanPerform);
  EXPECT_EQ(ErrorOf(allowed), "");
  // Conditions are collected only when all errors are asked for, and Act leaves that off by
  // default.
  EXPECT_TRUE(allowed.ConditionResults().empty());

  // A herd or invaders on the cell, or no structure at all: nothing applies.
  realm.State->AddMobile(realm.Cell(4, 4));
  EXPECT_FALSE(realm.Act(4, 4, C::None).Capable);
  realm.PutCastle(5, 5);
  // The castle itself is intact here; the invader alone takes every action away, even the plain
  // None question.
  realm.Cell(5, 5)->Invader = 7;
  EXPECT_FALSE(realm.Act(5, 5, C::None).Capable);
  auto empty = realm.Act(3, 3, C::None);
  EXPECT_FALSE(empty.Capable);
  EXPECT_EQ(ErrorOf(empty), "Incapable");
}

TEST(StructureEvaluatorTest, UnknownCapabilityIsAnError) {
  EvaluatorRealm realm;
  realm.PutCastle(4, 4);
  try {
    // The error comes out of the constructor, so the object never exists and FAIL is reached only
    // if nothing was thrown.
    PlayerActionEvaluator::StructureActionEvaluator evaluator(realm.State.get(), realm.Cell(4, 4),
                                                               static_cast<C>(99));
    FAIL() << "no error";
  } catch (const std::out_of_range& error) {
    // Finding the text at position 0 compares only the start of the message, since the rest
    // depends on the value passed in.
    EXPECT_EQ(std::string(error.what()).rfind("StructureActionEvaluator::EvaluateCapability did not handle ", 0), 0u);
  }
  // The herd evaluator has the same rule for values it does not know. The cell gets a herd first,
  // because a cell without one is answered with Incapable.
  realm.Herd(5, 5, MobileType::Sheep, GrazerType::Sheep, 3, 3);
  realm.State->AddMobile(realm.Cell(5, 5));
  EXPECT_THROW(realm.ActOnHerd(5, 5, static_cast<GrazerCapability>(42)), std::out_of_range);
}

TEST(StructureEvaluatorTest, CastleMenusByRealmMode) {
  for (RealmModeType mode : {RealmModeType::Normal, RealmModeType::Outpost}) {
    SCOPED_TRACE(std::string(engine::EnumNames<RealmModeType>::name(mode)));
    EvaluatorRealm realm;
    realm.State->Mode = mode;
    realm.PutCastle(4, 4);
    // The advisors belong to the normal mode only, while training workers is offered in both.
    EXPECT_EQ(realm.Act(4, 4, C::AdvisorsMenu).Capable, mode == RealmModeType::Normal);
    EXPECT_TRUE(realm.Act(4, 4, C::TrainWorkersMenu).Capable);
    EXPECT_FALSE(realm.Act(4, 4, C::Battle).Capable);
  }
}

TEST(StructureEvaluatorTest, ExclusiveActivityLeavesOnlyItsCancellation) {
  struct Case {
    CellActionType running;
    T type;
    std::vector<C> offered;
  };
  const Case cases[] = {
      {CellActionType::Demolish, T::Base, {C::CancelDemolish}},
      {CellActionType::Demolish, T::Farm, {C::CancelDemolish}},
      {CellActionType::Digging, T::Digsite, {C::CancelDigging}},
      {CellActionType::Tracking, T::Farm, {C::CancelTracking}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EnumNames<CellActionType>::name(c.running)) + " on " +
                 std::string(engine::EnumNames<T>::name(c.type)));
    EvaluatorRealm realm;
    auto& view = realm.Put(4, 4, c.type);
    // Put leaves this flag alone, so a castle has to be marked here; the other types must stay
    // unmarked.
    view.TownCastle = c.type == T::Base;
    realm.Running(c.running, realm.Cell(4, 4));
    // The whole list is compared, so a menu or upgrade that stayed open during the activity would
    // fail the case.
    EXPECT_EQ(CapableOn(realm, 4, 4), c.offered);
    EXPECT_TRUE(realm.Act(4, 4, c.offered.front()).CanPerform);
  }
  // A ruin that is not being cleared offers only clearing.
  EvaluatorRealm realm;
  realm.Put(4, 4, T::Tavern).Ruined = true;
  // Put writes the building type to the cell, so the change to ruins has to come after it.
  realm.Cell(4, 4)->CellType = T::Ruins;
  for (C capability : CapableOn(realm, 4, 4)) EXPECT_EQ(capability, C::Clear);
}

TEST(StructureEvaluatorTest, UpgradeCapabilityStopsAtTheTopTier) {
  for (int32_t tier : {1, 2}) {
    EvaluatorRealm realm;
    realm.Put(4, 4, T::Farm).TierValue = tier;
    // A price exists for both tiers, so it is the tier and not a missing cost that closes the
    // upgrade at tier 2.
    realm.State->UpgradeCosts[{T::Farm, tier}] = ConstructionCost(ResourceType::Wood, 10);
    EXPECT_EQ(realm.Act(4, 4, C::Upgrade).Capable, tier < 2) << tier;
  }
}

// The castle is made to fail everything at once: no connections or walls, water on the cell, a
// pickup lying there and no stone for the price. The results must come in the order of the ids
// below, as the first failing one also supplies the error shown to the player.
TEST(StructureEvaluatorTest, CastleUpgradeListsEveryFailingCondition) {
  EvaluatorRealm realm;
  realm.PutCastle(4, 4);
  realm.Cell(4, 4)->SetWaterCount(1);
  realm.State->Pickups[realm.Cell(4, 4)] = ResourceType::Gold;
  const ConstructionCost cost(ResourceType::Stone, 50);
  realm.State->UpgradeCosts[{T::Base, 0}] = cost;

  auto result = realm.Act(4, 4, C::Upgrade, true);
  EXPECT_FALSE(result.CanPerform);
  const std::vector<L> ids = {L::Castle_UpgradeCondition_Connections, L::Castle_UpgradeCondition_Walls,
                              L::Building_Message_Flooded, L::Collection_Message_PickUp,
                              L::Cost_Message_ResourcesRequired};
  // ASSERT stops the test on a wrong count, which keeps the indexing below within the results.
  ASSERT_EQ(result.ConditionResults().size(), ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(result.ConditionResults()[i].ErrorID, ids[i]);
    EXPECT_FALSE(result.ConditionResults()[i].Passed);
  }
  EXPECT_EQ(*result.ConditionResults()[0].FormattedError, "Castle_UpgradeCondition_Connections(2,1)");
  EXPECT_EQ(*result.ConditionResults()[1].FormattedError, "Castle_UpgradeCondition_Walls(10)");
  // The first error is the formatted text of the first failing condition, with its numbers filled
  // in.
  EXPECT_EQ(ErrorOf(result), "Castle_UpgradeCondition_Connections(2,1)");
  ASSERT_TRUE(result.BlockingCost);
  // The blocking cost is set although the price is the last of five failures.
  EXPECT_EQ(result.BlockingCost->Stone, 50);

  // Without all errors nothing is collected; the menu stays open while only
  // listed requirements fail, and closes on the flooded cell.
  EXPECT_TRUE(realm.Act(4, 4, C::Upgrade).ConditionResults().empty());
  // Connections and walls fail here too, but the menu skips them and reports the flooding, which
  // comes third in the full list.
  auto menu = realm.Act(4, 4, C::UpgradeBuildingMenu);
  EXPECT_FALSE(menu.CanPerform);
  EXPECT_EQ(ErrorOf(menu), "Building_Message_Flooded");
  realm.Cell(4, 4)->SetWaterCount(0);
  realm.State->Pickups.clear();
  menu = realm.Act(4, 4, C::UpgradeBuildingMenu);
  EXPECT_TRUE(menu.CanPerform);
  // With the water and the pickup gone the menu opens although the stone is still missing, and the
  // cost is passed along.
  EXPECT_TRUE(menu.BlockingCost);
}

TEST(StructureEvaluatorTest, UpgradeOfBuildingsOutsideAndInsideTowns) {
  // A farm needs a castle of a higher tier somewhere in the realm.
  EvaluatorRealm realm;
  realm.Put(4, 4, T::Farm);
  realm.State->UpgradeCosts[{T::Farm, 0}] = ConstructionCost(ResourceType::Wood, 1);
  // One wood covers the price exactly, so the missing castle is what holds the farm back.
  realm.State->SetPlayerResource(ResourceType::Wood, 1);
  auto farm = realm.Act(4, 4, C::Upgrade, true);
  ASSERT_EQ(farm.ConditionResults().size(), 4u);
  EXPECT_EQ(farm.ConditionResults()[0].ErrorID, L::TownBuildings_UpgradeCondition_CastleRank);
  // The text can differ from the id: the condition keeps the town id while a farm outside a town
  // gets the realm wording.
  EXPECT_EQ(*farm.ConditionResults()[0].FormattedError, "RealmBuildings_UpgradeCondition_CastleRank(2)");
  EXPECT_FALSE(farm.CanPerform);
  // The menu opens although the castle condition fails, as it did for the castle's own
  // requirements.
  EXPECT_TRUE(realm.Act(4, 4, C::UpgradeBuildingMenu).CanPerform);
  // Tier 1 is above the farm's tier 0, so the castle condition now passes and the upgrade goes
  // through.
  realm.PutCastle(6, 6).TierValue = 1;
  realm.State->ConstructedCastles().insert(realm.Cell(6, 6));
  EXPECT_TRUE(realm.Act(4, 4, C::Upgrade).CanPerform);

  // A barracks without a recruited unit fails the pickups line, which also
  // keeps the upgrade panel closed.
  auto& barracks = realm.Put(3, 3, T::Barracks);
  // The flag and the castle cell tie the barracks to the town at (6, 6). A town building is
  // checked against five conditions, one more than the farm.
  barracks.TownBuilding = true;
  barracks.CastleCell = realm.Cell(6, 6);
  realm.State->UpgradeCosts[{T::Barracks, 0}] = ConstructionCost(ResourceType::Wood, 1);
  auto upgrade = realm.Act(3, 3, C::Upgrade, true);
  ASSERT_EQ(upgrade.ConditionResults().size(), 5u);
  EXPECT_TRUE(upgrade.ConditionResults()[0].Passed);
  EXPECT_TRUE(upgrade.ConditionResults()[1].Passed);
  // Index 3 is the pickups line. The conditions before it do not fail, so its text becomes the
  // first error.
  EXPECT_FALSE(upgrade.ConditionResults()[3].Passed);
  EXPECT_EQ(ErrorOf(upgrade), "Collection_Message_PickUp");
  EXPECT_EQ(ErrorOf(realm.Act(3, 3, C::UpgradeBuildingMenu)), "Collection_Message_PickUp");
}

TEST(StructureEvaluatorTest, CraftMenuPointsAtTheBlacksmithThatCrafts) {
  EvaluatorRealm realm;
  // Both smiths name the same castle cell and so belong to one town, which is what lets the work
  // of one block the other.
  for (int32_t x : {3, 5}) {
    auto& smith = realm.Put(x, 4, T::Blacksmith);
    smith.TownBuilding = true;
    smith.CastleCell = realm.Cell(4, 6);
  }
  auto manager = std::make_unique<testing_realm::TestCraftingManager>(realm.State.get());
  // The item is set before the manager is handed over, because the move below leaves this pointer
  // empty.
  manager->SetCraftingItemToCell(realm.Cell(3, 4), CraftingItemType::Medals, 1);
  realm.State->SetCraftingManager(MakeRecordPtr<CraftingManager>(std::move(manager)));

  auto second = realm.Act(5, 4, C::CraftMenu);
  EXPECT_FALSE(second.CanPerform);
  EXPECT_EQ(ErrorOf(second), "Crafting_Message_AlreadyCrafting");
  // The refusal leads the player to the smith at (3, 4) that is at work, not to the one that was
  // asked.
  EXPECT_EQ(second.PanToOnFail, realm.Cell(3, 4));
  EXPECT_EQ(second.SelectOnFail, realm.Cell(3, 4));

  // A finished pickup on the asked smith does not block its own menu; the answer names the cell to
  // collect from instead.
  realm.State->Pickups[realm.Cell(3, 4)] = ResourceType::CraftingMaterial;
  auto first = realm.Act(3, 4, C::CraftMenu);
  EXPECT_TRUE(first.CanPerform);
  EXPECT_EQ(first.ForcePickup, realm.Cell(3, 4));
  // The unit menu is refused even on the smith that does the crafting, because the item in work is
  // medals.
  EXPECT_EQ(ErrorOf(realm.Act(3, 4, C::UnitCraftMenu)), "Crafting_Message_AlreadyCrafting");

  // Locked crafting shows the requirement with its level.
  realm.LockUntilLevel(GatedContentType::Crafting, 3);
  EXPECT_EQ(ErrorOf(realm.Act(3, 4, C::CraftMenu)), "Unlock_Requirement_Honour(3)");
}

TEST(StructureEvaluatorTest, CancellingAllCollectionsNeedsOne) {
  EvaluatorRealm realm;
  realm.Put(4, 4, T::Farm);
  // With nothing to cancel the farm still offers the action and refuses it with a text, whereas
  // cancelling felling does not apply to a farm at all.
  EXPECT_EQ(ErrorOf(realm.Act(4, 4, C::CancelAllHarvesting)), "Farm_Message_CantCancel");
  EXPECT_FALSE(realm.Act(4, 4, C::CancelAllFelling).Capable);
  realm.Cell(5, 4)->CellType = T::Crop;
  realm.Running(CellActionType::Collecting, realm.Cell(5, 4));
  // The last cell ties the collection on (5, 4) to the farm at (4, 4), and one such collection is
  // enough to cancel.
  realm.Exclusive({EvaluatorRealm::Line(CellActionType::Collecting, realm.Cell(5, 4), realm.Cell(4, 4))});
  EXPECT_TRUE(realm.Act(4, 4, C::CancelAllHarvesting).CanPerform);
}

}  // namespace
