/*
 * Builds a small realm, changes a few cells and asks the evaluator whether something may be
 * constructed there. The answers have two levels: Capable tells whether the cell and arguments can
 * be judged for that type at all, CanPerform whether the rules and the cost allow it. Because a
 * refusal reports one error text, many cases also pin the order in which the rules are checked.
 * Table cases each get a fresh realm, so no change leaks into the next case.
 */
#include <gtest/gtest.h>

#include "realm/rules/StructureSetup.h"
#include "tests/realm_rules/evaluator_fixture.h"

namespace {

using namespace VorudizovEdade;
using evaluator_testing::ErrorOf;
using evaluator_testing::EvaluatorRealm;
using T = GridCellType;

class QuarrySetup : public StructureSetup {
 public:
  // Fixes the range at 2, so that the distances in the quarry test can be worked out by hand.
  int32_t CollectionRange() const override { return 2; }
};

TEST(ConstructionEvaluatorTest, TextsOfPassingAndFailingTypeChecks) {
  struct Case {
    T type;
    bool canPerform;
    std::string error;
  };
  const Case cases[] = {
      {T::Farm, true, "No error"},
      // Crop has no rule of its own: the type check fails without a text.
      {T::Crop, false, "Unknown error"},
      {T::None, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EnumNames<T>::name(c.type)));
    EvaluatorRealm realm;
    auto result = realm.Construct(4, 4, c.type);
    // Capable stays true even for the refused types: a failed type check is a rule result, not an
    // unusable cell. None differs from Crop in that its text is empty.
    EXPECT_TRUE(result.Capable);
    EXPECT_EQ(result.CanPerform, c.canPerform);
    EXPECT_EQ(ErrorOf(result), c.error);
    EXPECT_FALSE(result.BlockingCost);
    EXPECT_TRUE(result.ConditionResults().empty());
  }
  // Without texts from the realm state a refusal still names itself.
  EvaluatorRealm realm;
  realm.State->FormatsPlayerActionErrors = false;
  // Water 4 is too deep for a dam and normally yields Dam_Condition_DeepWater; with formatting
  // switched off only the generic text is left.
  realm.Cell(4, 4)->SetWaterCount(4);
  EXPECT_EQ(ErrorOf(realm.Construct(4, 4, T::Dam)), "Unknown error");
}

TEST(ConstructionEvaluatorTest, CellsThatCannotBeBuiltOn) {
  struct Case {
    const char* name;
    std::function<void(EvaluatorRealm&)> prepare;
    T type;
    int32_t direction;
  };
  // The last three cases fail on the direction, not on the cell. A road mask has one bit for each
  // of six sides, so 64 needs a seventh bit; bridge directions count from 0, so 6 is one too many.
  const Case cases[] = {
      {"hard-locked edge", [](EvaluatorRealm&) {}, T::Farm, 0},
      {"sea", [](EvaluatorRealm& r) { r.Cell(4, 4)->CellType = T::Sea; }, T::Farm, 0},
      {"water source", [](EvaluatorRealm& r) { r.State->WaterSources.emplace(r.Cell(4, 4), WaterSource(r.Cell(4, 4))); }, T::Farm, 0},
      {"herd", [](EvaluatorRealm& r) { r.State->AddMobile(r.Cell(4, 4)); }, T::Farm, 0},
      {"a building", [](EvaluatorRealm& r) { r.Put(4, 4, T::Farm); }, T::Farm, 0},
      {"forest", [](EvaluatorRealm& r) { r.Cell(4, 4)->CellType = T::PineForest; }, T::Farm, 0},
      {"road mask 64", [](EvaluatorRealm&) {}, T::Path, 64},
      {"road mask -1", [](EvaluatorRealm&) {}, T::Path, -1},
      {"bridge direction 6", [](EvaluatorRealm&) {}, T::Bridge, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EvaluatorRealm realm;
    c.prepare(realm);
    // The edge case is picked by its name and moves to cell 0,0. If the name were changed only in
    // the table, the farm would be tried on the free cell 4,4 and the case would fail.
    const int32_t x = std::string_view(c.name) == "hard-locked edge" ? 0 : 4;
    auto result = realm.Construct(x, x, c.type, c.direction);
    EXPECT_FALSE(result.Capable);
    EXPECT_FALSE(result.CanPerform);
    EXPECT_EQ(ErrorOf(result), "Incapable");
  }
  // A null cell is not capable either.
  EvaluatorRealm realm;
  // Called directly because the fixture's Construct takes coordinates and supplies its own realm,
  // which leaves no way to pass a null for either.
  auto result = PlayerActionEvaluator::EvaluateConstructionAction(realm.State.get(), nullptr, T::Farm, 0);
  EXPECT_FALSE(result.Capable);
  EXPECT_EQ(ErrorOf(result), "Incapable");
  // Nor is a cell judged without its realm.
  EXPECT_FALSE(PlayerActionEvaluator::EvaluateConstructionAction(nullptr, realm.Cell(4, 4), T::Farm, 0).Capable);
  EXPECT_FALSE(PlayerActionEvaluator::EvaluateStructureAction(nullptr, realm.Cell(4, 4), StructureCapability::None,
                                                              false)
                   .Capable);
}

TEST(ConstructionEvaluatorTest, RoadIsExtendedOnAPathCell) {
  EvaluatorRealm realm;
  // Both the cell type and the Path flag are set, so 4,4 is an existing road with a road neighbour
  // at 5,4.
  for (int32_t x : {4, 5}) realm.Put(x, 4, T::Path).Path = true;
  auto extension = realm.Construct(4, 4, T::Path, 1);
  EXPECT_TRUE(extension.Capable);
  EXPECT_TRUE(extension.CanPerform) << ErrorOf(extension);
  EXPECT_EQ(ErrorOf(extension), "No error");
  // Any other type stays refused on the road.
  EXPECT_FALSE(realm.Construct(4, 4, T::Farm).Capable);
  // A new road next to the road is allowed; one off the path level is not.
  EXPECT_TRUE(realm.Construct(3, 4, T::Path, 1).CanPerform);
  // Only the target cell is lifted; the road beside it keeps its level, so the two no longer
  // match.
  realm.Cell(4, 5)->SetLevel(3);
  EXPECT_EQ(ErrorOf(realm.Construct(4, 5, T::Path, 1)), "Path_Condition_TerrainHeight");
}

TEST(ConstructionEvaluatorTest, QuarryKeepsOutOfAnotherQuarrysProspectingRange) {
  constexpr std::string_view kWide = R"(
    . . . . . . . . . . . .
    . . . . . . . . . . . .
    . . . . . . . . . . . .
    . . . . . . . . . . . .
    . . . . . . . . . . . .
    . . . . . . . . . . . .
    . . . . . . . . . . . .
  )";
  QuarrySetup setup;
  // Both quarries lie in row 4, so the distance is the difference in x. With range 2 on each side,
  // distance 4 (3 to 7) still collides, while distance 5 (3 to 8) is the first that is free.
  for (auto [x, allowed] : {std::pair{7, false}, std::pair{8, true}}) {
    SCOPED_TRACE(x);
    EvaluatorRealm realm(kWide);
    realm.State->StructureSetups[T::Quarry] = &setup;
    realm.Cell(x, 4)->CellType = T::Quarry;
    // Guards the setup: the wide map must really contain this cell as unlocked ground, or the
    // allowed case would prove nothing about the range.
    ASSERT_TRUE(realm.Cell(x, 4)->IsUnlocked());
    auto result = realm.Construct(3, 4, T::Quarry);
    EXPECT_EQ(result.CanPerform, allowed);
    EXPECT_EQ(ErrorOf(result), allowed ? "No error" : "Quarry_Message_WithinProspectingRange");
  }
}

TEST(ConstructionEvaluatorTest, TerrainAndSpacingRules) {
  struct Case {
    const char* name;
    std::function<void(EvaluatorRealm&)> prepare;
    T type;
    std::string error;
  };
  const Case cases[] = {
      {"dam on water 3", [](EvaluatorRealm& r) { r.Cell(4, 4)->SetWaterCount(3); }, T::Dam, "No error"},
      {"dam on water 4", [](EvaluatorRealm& r) { r.Cell(4, 4)->SetWaterCount(4); }, T::Dam, "Dam_Condition_DeepWater"},
      {"castle at the spacing",
       [](EvaluatorRealm& r) {
         // The castle at 1,4 is 3 cells from 4,4. A spacing of 3 refuses that and a spacing of 2
         // accepts it, so the distance must be greater than the spacing, not equal to it.
         r.State->CitySpacing = 3;
         r.State->ConstructedCastles().insert(r.Cell(1, 4));
       },
       T::Base, "Castle_Condition_TooClose(3)"},
      {"castle beyond the spacing",
       [](EvaluatorRealm& r) {
         r.State->CitySpacing = 2;
         r.State->ConstructedCastles().insert(r.Cell(1, 4));
       },
       T::Base, "No error"},
      {"forest on sand", [](EvaluatorRealm& r) { r.Cell(4, 4)->CellType = T::Sand; }, T::PineForest,
       "Sand_Message_UnableToBuild"},
      {"farm in water", [](EvaluatorRealm& r) { r.Cell(4, 4)->SetWaterCount(2); }, T::Farm,
       "Structure_Condition_ClearHex"},
      {"farm on pickups", [](EvaluatorRealm& r) { r.State->Pickups[r.Cell(4, 4)] = ResourceType::Wood; }, T::Farm,
       "Collection_Message_PickUp"},
      {"raising under water", [](EvaluatorRealm& r) { r.Cell(4, 4)->SetWaterCount(1); }, T::Raising,
       "Raise_Message_FloodedTerrain"},
      {"lowering water at level 0",
       [](EvaluatorRealm& r) {
         // Both values matter: the cell is already at level 0 and also holds water, and the
         // expected text is the one about water.
         r.Cell(4, 4)->SetLevel(0);
         r.Cell(4, 4)->SetWaterCount(1);
       },
       T::Lowering, "LowerTerrain_Message_CantLowerWater"},
      {"houses without a town", [](EvaluatorRealm&) {}, T::Houses, "Town_Condition_NextTo"},
      {"viking barracks off sand", [](EvaluatorRealm&) {}, T::VikingBarracks, "VikingBarracks_Condition_Sand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EvaluatorRealm realm;
    c.prepare(realm);
    auto result = realm.Construct(4, 4, c.type);
    // These refusals all come from rules, so the cell stays capable, unlike the occupied or locked
    // cells tested above.
    EXPECT_TRUE(result.Capable);
    EXPECT_EQ(ErrorOf(result), c.error);
    EXPECT_EQ(result.CanPerform, c.error == "No error");
  }
}

TEST(ConstructionEvaluatorTest, HeldNeighbourBlocksUnlessItTouchesARaiderCamp) {
  for (bool camp : {false, true}) {
    SCOPED_TRACE(camp);
    EvaluatorRealm realm;
    // The held cell 5,4 touches the target. The camp at 6,4 touches the held cell but not the
    // target, so the exception depends on the neighbour's surroundings, not on those of the
    // building site.
    realm.Cell(5, 4)->Invader = 1;
    if (camp) realm.Cell(6, 4)->CellType = T::RaiderCamp;
    EXPECT_EQ(ErrorOf(realm.Construct(4, 4, T::Farm)),
              camp ? "No error" : "Invader_Message_InvaderControlledTerritory");
  }
}

TEST(ConstructionEvaluatorTest, FourthKnightsQuartersHitsTheLimitBeforeTheGate) {
  for (int32_t existing : {2, 3}) {
    SCOPED_TRACE(existing);
    EvaluatorRealm realm;
    // The gate stays closed in both rounds. With two quarters only the gate objects; with three
    // both rules fail, and the limit text shows that the limit is checked first.
    realm.Gates().Set(GatedContentType::KnightsManor, false);
    // Setting the cell type is enough for a quarters to be counted; the cells lie in row 6, away
    // from the target in row 4.
    for (int32_t i = 0; i < existing; ++i) realm.Cell(2 + i, 6)->CellType = T::KnightsQuarters;
    auto result = realm.Construct(4, 4, T::KnightsQuarters);
    EXPECT_FALSE(result.CanPerform);
    EXPECT_EQ(ErrorOf(result), existing == 3 ? "KnightsQuarters_Condition_Limit" : "Unlock KnightsManor");
  }
}

TEST(ConstructionEvaluatorTest, CostIsCheckedLastAndBlocks) {
  EvaluatorRealm realm;
  const ConstructionCost cost(ResourceType::Wood, 40);
  realm.State->ConstructionCosts[T::Farm] = cost;
  auto result = realm.Construct(4, 4, T::Farm);
  EXPECT_FALSE(result.CanPerform);
  // An assertion rather than an expectation, because the next line dereferences the optional cost.
  ASSERT_TRUE(result.BlockingCost);
  EXPECT_EQ(result.BlockingCost->Wood, 40);
  EXPECT_EQ(ErrorOf(result), "Cost_Message_InsufficientFunds_extended(" + RealmState::CreateCostString(cost) + ")");

  // A broken rule wins over the missing resources.
  realm.Cell(4, 4)->SetWaterCount(2);
  result = realm.Construct(4, 4, T::Farm);
  EXPECT_EQ(ErrorOf(result), "Structure_Condition_ClearHex");
  // The cost is still unaffordable here, but the evaluation stops at the broken rule, so no
  // blocking cost is reported.
  EXPECT_FALSE(result.BlockingCost);

  realm.Cell(4, 4)->SetWaterCount(0);
  // Exactly 40 wood for a cost of 40 is enough; the stock need not exceed the price. The water has
  // to go first, or its rule would still refuse.
  realm.State->SetPlayerResource(ResourceType::Wood, 40);
  EXPECT_TRUE(realm.Construct(4, 4, T::Farm).CanPerform);
}

TEST(ConstructionEvaluatorTest, LoweringBlockedByNeighboursNamesThem) {
  EvaluatorRealm realm;
  // A higher neighbour is what blocks lowering, since digging at 4,4 would widen the step between
  // the two cells.
  realm.Cell(5, 4)->SetLevel(3);
  auto result = realm.Construct(4, 4, T::Lowering);
  EXPECT_FALSE(result.CanPerform);
  EXPECT_EQ(ErrorOf(result), "LowerTerrain_Condition_AdjacentLevel");
  EXPECT_TRUE(result.BlockingLower);
  ASSERT_TRUE(result.BlockingCells);
  // Compared by pointer, so the result must name the realm's own cell objects, and only the one
  // neighbour that is in the way.
  EXPECT_EQ(*result.BlockingCells, std::vector<GridCell*>{realm.Cell(5, 4)});
  // Raising towards the higher neighbour is allowed.
  result = realm.Construct(4, 4, T::Raising);
  EXPECT_TRUE(result.CanPerform) << ErrorOf(result);
}

TEST(ConstructionEvaluatorTest, UpgradePanelRequirements) {
  // Walks the evaluator's own list, so an added requirement is covered without touching the test;
  // the castle rank below shows that the check does not simply accept every id.
  for (LocalizedStringID id : PlayerActionEvaluator::UpgradePanelDisplayedRequirements)
    EXPECT_TRUE(PlayerActionEvaluator::UpgradePanelDisplaysRequirement(id));
  EXPECT_FALSE(
      PlayerActionEvaluator::UpgradePanelDisplaysRequirement(LocalizedStringID::RealmBuildings_UpgradeCondition_CastleRank));
}

}  // namespace
