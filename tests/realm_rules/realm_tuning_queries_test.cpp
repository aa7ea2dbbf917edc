/*
 * Checks the tuning queries that combine a realm's state with its setup objects: grass growth and
 * stump decay times, tower tribute, digsite time, butchering reward and unit crafting limits. The
 * queries take everything from the realm state, so a test first hangs setups, season, settings or
 * a crafting manager on it and then asks. Tuning is reached through plain pointers into a Setups
 * object that the test owns, which therefore has to outlive the queries. Several tests also ask
 * before the tuning or manager is in place, to pin down the answer for a bare realm.
 */
#include <gtest/gtest.h>

#include "realm/model/RegionGrid.h"
#include "realm/rules/RealmTuningQueries.h"
#include "realm/rules/StructureSetup.h"
#include "realm/rules/SystemManagerSetup.h"
#include "tests/realm_rules/rules_fixture.h"
#include "tests/support/test_crafting_manager.h"

namespace {

using namespace VorudizovEdade;
using rules_testing::RulesRealm;
namespace Q = RealmTuningQueries;

// Six cells by five, with nothing but dots; the tests give the cell they use its type themselves.
constexpr std::string_view kPicture = R"(
  . . . . . .
  . . . . . .
  . . . . . .
  . . . . . .
  . . . . . .
)";

struct Setups {
  struct Quarry : StructureSetup {
    int32_t ProspectTimeSeconds() const override { return 1000; }
  } quarry;
  struct Stumps : StructureSetup {
    int32_t DecaySeconds() const override { return 600; }
  } stumps;
  struct Tower : StructureSetup {
    // Only index 1 has a price. Any other index gives null, which the tribute query is expected to
    // turn into a zero cost.
    const VorudizovEdade::ConstructionCost* GetTributeCost(int32_t index) const override {
      return index == 1 ? &cost : nullptr;
    }
    VorudizovEdade::ConstructionCost cost;
  } tower;
  struct Grass : SystemManagerSetup {
    int32_t NumGrassRanks() const override { return 3; }
    float GrassRankGrowthSeconds() const override { return 100.0f; }
    // Stretches the first rank only: 100 s * 2.5 = 250 s for rank 0, while later ranks keep 100 s.
    float FirstGrassRankGrowthScalar() const override { return 2.5f; }
  } grass;
  BattleSystemSetup::SeasonModifiersSetup seasons;

  // Stores the addresses of this object's own members in the realm state. The object must stay
  // alive and in place while queries run; a copy would leave the state pointing at the original's
  // members.
  explicit Setups(RulesRealm& realm) {
    tower.cost.Silver = 200;
    // Percentages indexed by season. The expected results below put Summer at 0, Autumn at 1 and
    // Winter at 2, so Autumn halves the grass times and Winter brings them to 0.
    seasons.GrassGrowthTimeModifiers = std::vector<int32_t>{100, 50, 0, 200};
    seasons.QuarryCollectionTimeModifiers = std::vector<int32_t>{100, 150, 100, 100};
    seasons.ButcherCattleModifiers = std::vector<int32_t>{100, 100, 120, 100};
    realm.State->StructureSetups[GridCellType::Quarry] = &quarry;
    realm.State->StructureSetups[GridCellType::PineStumps] = &stumps;
    realm.State->StructureSetups[GridCellType::EnemyTower] = &tower;
    realm.State->SystemManagerSetups[SystemManagerType::Grass] = &grass;
    realm.State->SeasonModifiers = &seasons;
  }
};

TEST(RealmTuningQueryTest, GrassGrowsBySeasonAndStumpsDecayWhole) {
  struct Case {
    SeasonType season;
    GridCellType type;
    float first, later;
    int32_t total;
  };
  // The total is the first rank plus two later ones, as the grass setup has 3 ranks: 250 + 100 +
  // 100 = 450 in Summer and 125 + 50 + 50 = 225 in Autumn. Stumps ignore both the season and the
  // first-rank scalar: even in Winter each rank takes the full 600 s, 1800 in total.
  const Case cases[] = {
      {SeasonType::Summer, GridCellType::Grass, 250.0f, 100.0f, 450},
      {SeasonType::Autumn, GridCellType::Grass, 125.0f, 50.0f, 225},
      {SeasonType::Winter, GridCellType::Grass, 0.0f, 0.0f, 0},  // a 0 % modifier
      {SeasonType::Winter, GridCellType::PineStumps, 600.0f, 600.0f, 1800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.season));
    // A new realm for each case, so season and cell type do not carry over from the one before.
    RulesRealm realm(kPicture);
    Setups setups(realm);
    realm.State->Season = c.season;
    GridCell* cell = realm.Cell(2, 2);
    cell->CellType = c.type;
    EXPECT_FLOAT_EQ(Q::GrassRankGrowthTime(*realm.State, *cell, 0), c.first);
    EXPECT_FLOAT_EQ(Q::GrassRankGrowthTime(*realm.State, *cell, 1), c.later);
    EXPECT_EQ(Q::TotalGrassRegrowthSeconds(*realm.State, *cell), c.total);
  }
}

TEST(RealmTuningQueryTest, TributeDigsiteAndButcherModifiers) {
  RulesRealm realm(kPicture);
  // Asked before Setups exists, so the state has no tower or quarry tuning to read; the answers
  // must be a zero cost and 0 seconds.
  EXPECT_TRUE(Q::GetEnemyTowerTributeCost(*realm.State).IsZero());  // no tuning
  EXPECT_EQ(Q::DigsiteConstructionSeconds(*realm.State, SeasonType::Autumn), 0);
  Setups setups(realm);
  // The progress index selects the tribute: 1 is the one index for which the tower setup returns a
  // cost.
  realm.State->RegionGrid().ProgressIndex = 1;
  EXPECT_EQ(Q::GetEnemyTowerTributeCost(*realm.State).Silver, 200);
  // The advisor discount needs both the percentage in the settings and a timer set on the state.
  // With 25 percent off, 200 silver becomes 150.
  auto settings = std::make_unique<BattleSystemSetup>();
  settings->AdvisorEffectPercentages = std::vector<int32_t>{0, 0, 25};
  realm.State->Settings = std::move(settings);
  realm.State->SetAdvisorTimer(EventTimer(60.0f));
  EXPECT_EQ(Q::GetEnemyTowerTributeCost(*realm.State).Silver, 150);
  // No tribute exists for index 2, so the cost is zero even with the advisor still set.
  realm.State->RegionGrid().ProgressIndex = 2;
  EXPECT_TRUE(Q::GetEnemyTowerTributeCost(*realm.State).IsZero());

  // The quarry's prospect time of 1000 s is scaled by the quarry modifier of the season passed in:
  // 150 percent in Autumn gives 1500, 100 percent in Summer leaves 1000.
  EXPECT_EQ(Q::DigsiteConstructionSeconds(*realm.State, SeasonType::Autumn), 1500);
  EXPECT_EQ(Q::DigsiteConstructionSeconds(*realm.State, SeasonType::Summer), 1000);

  // This query has no season argument and reads the state's own season. The Winter entry of 120
  // percent becomes a factor of 1.2 for butchering, while shearing stays at 1.
  realm.State->Season = SeasonType::Winter;
  EXPECT_FLOAT_EQ(Q::SeasonalGrazerActionRewardModifier(*realm.State, GrazerActionType::Butcher), 1.2f);
  EXPECT_FLOAT_EQ(Q::SeasonalGrazerActionRewardModifier(*realm.State, GrazerActionType::Shear), 1.0f);
}

}  // namespace

namespace {

TEST(RealmTuningQueriesTest, CraftingOfUniqueUnits) {
  RulesRealm realm(kPicture);
  auto settings = std::make_unique<BattleSystemSetup>();
  // One row per unit type and a single column. Types without an entry stay null, which is why
  // Levies cannot be crafted below.
  Array2D<std::unique_ptr<BattleSystemSetup::UnitSetup>> units(static_cast<int32_t>(::UnitType::Count), 1);
  auto unique = std::make_unique<BattleSystemSetup::UnitSetup>();
  unique->Unique = true;
  unique->PurchaseCost = 40;
  units(static_cast<int32_t>(::UnitType::GreatswordKnights), 0) = std::move(unique);
  auto common = std::make_unique<BattleSystemSetup::UnitSetup>();
  common->PurchaseCost = 10;
  units(static_cast<int32_t>(::UnitType::Swordsmen), 0) = std::move(common);
  settings->Units = std::move(units);
  realm.State->Settings = std::move(settings);
  realm.State->MilitaryConfig = std::make_unique<::MilitaryConfig>();

  // These checks run with no crafting manager at all, so the limit and craft queries must work
  // without one.
  EXPECT_EQ(Q::ActiveCraftingCell(*realm.State), nullptr);  // no crafting manager
  EXPECT_TRUE(Q::CanCraftItem(*realm.State, ::CraftingItemType::MilitaryUnit, ::UnitType::GreatswordKnights));
  EXPECT_TRUE(Q::CanCraftItem(*realm.State, ::CraftingItemType::Medals, ::UnitType::None));
  EXPECT_FALSE(Q::CanCraftItem(*realm.State, ::CraftingItemType::MilitaryUnit, ::UnitType::Levies));  // no cost
  // Puts the unique unit into the army, which alone reaches its limit; removing it again frees the
  // limit, so the later crafting check starts from an empty army.
  auto knights = std::make_unique<MilitaryConfig::Unit>();
  knights->Type(::UnitType::GreatswordKnights);
  realm.State->MilitaryConfig->AddUnitToAvailableUnits(std::move(knights));
  EXPECT_TRUE(Q::MilitaryUnitLimitReached(*realm.State, ::UnitType::GreatswordKnights));
  realm.State->MilitaryConfig->RemoveUnitsFromAvailableUnits([](const MilitaryConfig::Unit&) { return true; });
  EXPECT_FALSE(Q::MilitaryUnitLimitReached(*realm.State, ::UnitType::GreatswordKnights));

  // A unique unit being crafted, or already in the army, reaches its limit;
  // a common one never does.
  auto manager = std::make_unique<testing_realm::TestCraftingManager>(realm.State.get());
  CraftingItem item;
  item.Type = ::CraftingItemType::MilitaryUnit;
  item.ItemIndex = static_cast<int32_t>(::UnitType::GreatswordKnights);
  // The item is keyed by the cell it is crafted on, and that cell is what ActiveCraftingCell
  // returns. It is inserted before the manager is moved into the state, after which the local
  // pointer is empty.
  manager->ActiveCraftingItems.insert({realm.Cell(2, 2), item});
  realm.State->SetCraftingManager(MakeRecordPtr<CraftingManager>(std::move(manager)));
  EXPECT_EQ(Q::ActiveCraftingCell(*realm.State), realm.Cell(2, 2));
  EXPECT_TRUE(Q::MilitaryUnitLimitReached(*realm.State, ::UnitType::GreatswordKnights));
  EXPECT_FALSE(Q::CanCraftItem(*realm.State, ::CraftingItemType::MilitaryUnit, ::UnitType::GreatswordKnights));
  EXPECT_FALSE(Q::MilitaryUnitLimitReached(*realm.State, ::UnitType::Swordsmen));
  EXPECT_TRUE(Q::CanCraftItem(*realm.State, ::CraftingItemType::MilitaryUnit, ::UnitType::Swordsmen));
}

}  // namespace
