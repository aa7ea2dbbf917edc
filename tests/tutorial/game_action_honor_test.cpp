/*
 * Checks how much honour a game action earns under a battle setup, and which metrics the action
 * records report. Single objectives are first asked about single records, which fixes the matching
 * and rounding rules. The setup-wide calculation then sums objectives for ordinary records, while
 * battle results and tracked prey are paid through their own ratios and master effects.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "quests/shared/GameActionHonor.h"
#include "quests/shared/GameActionRecords.h"
#include "realm/model/MasterRecords.h"
#include "tests/support/grid_builder.h"
#include "tuning/CompletedBattleInfo.h"

namespace {

using namespace testing_realm;
using HonorRewards::CalcHonorRewardForGameAction;
using HonorRewards::HandleGameAction;
using O = HonorObjectiveType;
using Objective = BattleSystemSetup::HonorObjective;

// The honour of a record made for the call.
int32_t Honour(const Objective& objective, const GameAction& action) { return HandleGameAction(objective, &action); }

class HonorTest : public ::testing::Test {
 protected:
  // Takes the record by reference so that a temporary can be passed; it lives until the call has
  // returned.
  int32_t Reward(const GameAction& action) { return CalcHonorRewardForGameAction(setup, *realm.State, &action); }
  TestRealm realm = GridBuilder::Blank(4, 4);
  BattleSystemSetup setup;

  // Replaces any earlier list. The setup owns its objectives through unique_ptr, so each value
  // from the braced list is rebuilt on the heap.
  void Objectives(std::vector<Objective> objectives) {
    setup.HonorObjectives.emplace();
    for (const Objective& o : objectives)
      setup.HonorObjectives->push_back(std::make_unique<Objective>(o.ObjectiveType, o.BaseHonorValue, o.HonorValueIsPercentage));
  }
  VorudizovEdade::ResourcePackage Package(ResourceType type, int32_t count) {
    return VorudizovEdade::ResourcePackage(GridCellType::None, type, count, realm.Cell(1, 1));
  }
};

TEST_F(HonorTest, ObjectivesEarnByExactRecordClass) {
  const Objective build(O::ConstructBuilding, 7, false);
  // With a valid objective type, a null action simply earns nothing.
  EXPECT_EQ(HandleGameAction(build, nullptr), 0);
  // A farm earns the flat 7. The cell types looped over next earn nothing under the same
  // objective.
  EXPECT_EQ(Honour(build, GameActionConstructionComplete(GridCellType::Farm, 1, 1, 1, 0)), 7);
  for (GridCellType type : {GridCellType::Path, GridCellType::PineForest, GridCellType::Grass, GridCellType::Dam})
    EXPECT_EQ(Honour(build, GameActionConstructionComplete(type, 1, 1, 1, 0)), 0);
  // Honour tells the town-building record apart from its base.
  const GameActionTownBuildingComplete town(GridCellType::Tavern, 1, 1, 1, 2, 3);
  EXPECT_EQ(HandleGameAction(build, &town), 0);

  const std::vector<VorudizovEdade::ResourcePackage> packages{Package(ResourceType::Food, 3), Package(ResourceType::Wood, 4),
                                                              Package(ResourceType::Worker, 3), Package(ResourceType::Gold, 1)};
  const GameActionPickupsTaken pickups(&packages, *realm.Cell(1, 1));
  // Food 3 and wood 4 count as resources, while the workers and gold are left to their own
  // objectives. Fractions round up, so 1.05 becomes 2.
  EXPECT_EQ(HandleGameAction(Objective(O::CollectResource, 15, true), &pickups), 2);  // 0.15 x 7 = 1.05
  EXPECT_EQ(HandleGameAction(Objective(O::CollectPeasant, 50, true), &pickups), 2);   // 0.5 x 3 = 1.5
  EXPECT_EQ(HandleGameAction(Objective(O::CollectGold, 4, false), &pickups), 4);
  // No package holds a craftsman, so the base value of 4 is multiplied by zero.
  EXPECT_EQ(HandleGameAction(Objective(O::CollectCraftsman, 4, false), &pickups), 0);

  // Region indexes start at zero, so 1 is the second region and 5 the sixth. One record satisfies
  // both the open and the conquer objective for its region.
  const GameActionOpenRegion second(1), sixth(5);
  EXPECT_EQ(HandleGameAction(Objective(O::OpenRegion2, 9, false), &second), 9);
  EXPECT_EQ(HandleGameAction(Objective(O::ConquerRegion2, 9, false), &second), 9);
  EXPECT_EQ(HandleGameAction(Objective(O::OpenRegion3, 9, false), &second), 0);
  EXPECT_EQ(HandleGameAction(Objective(O::ConquerRegion6, 9, false), &sixth), 9);
  // The upgrade level counts from zero as well: level 2 is tier 3, and it does not also pay for
  // tier 2.
  const GameActionBuildingUpgraded upgraded(GridCellType::Church, 2, nullptr);
  EXPECT_EQ(HandleGameAction(Objective(O::UpgradeBuildingToTier3, 5, false), &upgraded), 5);
  EXPECT_EQ(HandleGameAction(Objective(O::UpgradeBuildingToTier2, 5, false), &upgraded), 0);

  EXPECT_THROW(HandleGameAction(Objective(O::None, 1, false), &upgraded), std::out_of_range);
  // Throws even for a null action, so the objective type is checked before the action is looked
  // at.
  EXPECT_THROW(HandleGameAction(Objective(static_cast<O>(17), 1, false), nullptr), std::out_of_range);
  // A huge pickup saturates instead of overflowing.
  const std::vector<VorudizovEdade::ResourcePackage> heaps{Package(ResourceType::Food, 2000000000), Package(ResourceType::Stone, 2000000000)};
  // The two heaps add up to 4,000,000,000, already above the int32 limit of 2,147,483,647 before
  // the factor of 100 is applied.
  EXPECT_EQ(Honour(Objective(O::CollectResource, 100, false), GameActionPickupsTaken(&heaps, *realm.Cell(1, 1))), INT32_MAX);
}

TEST_F(HonorTest, RewardSumsObjectivesOrTakesBattlesAndTrackingAlone) {
  Objectives({{O::ConstructBuilding, 7, false}, {O::ConstructBuilding, 3, false}, {O::OpenRegion2, 9, false}});
  // A null entry in the list is skipped. The total is 7 + 3 = 10, since the region objective does
  // not match a finished building.
  setup.HonorObjectives->push_back(nullptr);
  const GameActionConstructionComplete built(GridCellType::Houses, 1, 1, 1, 0);
  EXPECT_EQ(CalcHonorRewardForGameAction(setup, *realm.State, &built), 10);
  EXPECT_EQ(CalcHonorRewardForGameAction(setup, *realm.State, nullptr), 0);

  // The mission pays 25% of 7, which is 1.75 and becomes 2. The duel pays 50% of 7, which is 3.5
  // and becomes 4. The opponent's name is all that differs between the two records, so it decides
  // which ratio applies.
  setup.PVEExpToHonorRatioPercent = 25;
  setup.PVPExpToHonorRatioPercent = 50;
  CompletedBattleInfo mission;
  mission.Experience = 7;
  EXPECT_EQ(Reward(GameActionBattleResult(mission, nullptr, 0)), 2);
  CompletedBattleInfo duel = mission;
  duel.OpponentName = "Rival";
  EXPECT_EQ(Reward(GameActionBattleResult(duel, nullptr, 0)), 4);

  // No hunter is assigned yet, so tracking earns nothing and the missing master details do not
  // matter.
  const GameActionHuntingPreyTracked quick(realm.Cell(1, 1), 2);
  EXPECT_EQ(CalcHonorRewardForGameAction(setup, *realm.State, &quick), 0);
  // The assignment's record is null; the Hunter key alone is enough to trigger the lookup, which
  // throws while the setup has no details for that master.
  realm.State->AssignedMasters.emplace(MasterType::Hunter, VorudizovEdade::NullRecordPtr<VorudizovEdade::AssignedMasterDetails>());
  EXPECT_THROW(CalcHonorRewardForGameAction(setup, *realm.State, &quick), std::out_of_range);
  setup.MasterTypeDetails.emplace();
  setup.MasterTypeDetails->push_back(std::make_unique<BattleSystemSetup::MasterDetails>());
  setup.MasterTypeDetails->back()->MasterType = MasterType::Hunter;
  setup.MasterTypeDetails->back()->EffectType = MasterEffectType::HonourGainForFastAnimalTracking;
  // The effect value is an inclusive limit: prey tracked with a value of 2 earns 100, and with 3
  // it earns nothing.
  setup.MasterTypeDetails->back()->EffectValue = 2;
  EXPECT_EQ(CalcHonorRewardForGameAction(setup, *realm.State, &quick), 100);
  EXPECT_EQ(Reward(GameActionHuntingPreyTracked(realm.Cell(1, 1), 3)), 0);
}

TEST(GameActionRecords, ReportTheirMetrics) {
  const GameActionConstructionComplete forest(GridCellType::DecidForest, 2, 3, 1, 0);
  // The record reports the forest as a plain Tree, both here and in its metrics.
  EXPECT_EQ(forest.CellType(), GridCellType::Tree);
  const GameActionMetrics built = forest.MetricsValues();
  EXPECT_EQ(std::get<GameActionEnumValue>(built.at("Building")), GameActionEnumValue::Of(GridCellType::Tree));
  EXPECT_EQ(std::get<int32_t>(built.at("Y")), 3);

  CompletedBattleInfo info;
  // The space becomes an underscore in the reported battle name.
  info.BattleID = "Bandit camp";
  info.PlayerWon = true;
  VorudizovEdade::BattleReward rewards;
  rewards.Type1 = ResourceType::Gold;
  rewards.Amount1 = 5;
  rewards.Type2 = ResourceType::None;
  rewards.Amount2 = 9;
  const GameActionMetrics battle = GameActionBattleResult(info, &rewards, 0).MetricsValues();
  ASSERT_EQ(battle.size(), 4u);
  EXPECT_EQ(std::get<std::string>(battle.at("Battle_Name")), "Bandit_camp");
  EXPECT_EQ(std::get<std::string>(battle.at("Result")), "win");
  EXPECT_EQ(std::get<int32_t>(battle.at("Reward_Gold")), 5);
  // A friendly battle is reported as "Duel" although BattleID is still set, and a null reward is
  // accepted.
  info.Friendly = true;
  EXPECT_EQ(std::get<std::string>(GameActionBattleResult(info, nullptr, 0).MetricsValues().at("Battle_Name")), "Duel");
}

}  // namespace
