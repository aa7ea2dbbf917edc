/*
 * Checks calculations and lookups of the realm state: limits and counts of cells, costs, healing
 * prices, lord levels, region gates, master effects, market exchange, upgrade conditions and saved
 * sections. Each test builds its own blank realm and fills in just the tables its query reads, so
 * the expected numbers can be worked out from the test body. Several of them fix how results are
 * rounded or cut and what is returned past the end of a table. The last test reads sections from
 * text and checks that malformed input raises FormatError.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "realm/model/GridCell.h"
#include "realm/model/RealmState.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;
using testing_realm::GridBuilder;
using testing_realm::TestRealm;
using T = ::GridCellType;

TEST(RealmQueryTest, CellTypeLimits) {
  TestRealm realm = GridBuilder::Blank(7, 7);
  realm.State->CityMarkets = 4;
  // The surveyor raises the farm limit by 2 and is assigned, yet farms must stay at NoLimit: the
  // bonus must not turn "no limit" into a number. The market limit follows CityMarkets.
  BattleSystemSetup::MasterDetails farmer(MasterType::Surveyor, nullptr, MasterEffectType::IncreaseFarmLimit, 2, {});
  realm.State->MasterDetails[MasterType::Surveyor] = &farmer;
  realm.State->AssignedMasters.insert(
      {MasterType::Surveyor, MakeRecordPtr(std::make_unique<AssignedMasterDetails>(*realm.Cell(3, 3),
                                                                                   MasterType::Surveyor))});
  struct Case {
    T type;
    int32_t limit;
  };
  for (const Case& c : {Case{T::KnightsQuarters, 3}, Case{T::Market, 4}, Case{T::Church, 9},
                        Case{T::Farm, RealmState::NoLimit}, Case{T::Quarry, RealmState::NoLimit},
                        Case{T::Tavern, RealmState::NoLimit}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(realm.State->GetCellTypeLimit(c.type), c.limit);
  }
}

TEST(RealmQueryTest, CountsSkipRuinedAndLockedCells) {
  TestRealm realm = GridBuilder::Blank(7, 7);
  realm.Cell(2, 3)->CellType = T::Farm;
  realm.Cell(3, 3)->CellType = T::Farm;
  realm.Cell(0, 3)->CellType = T::Farm;  // hard-locked border
  auto& ruined = realm.State->AddStructure(realm.Cell(3, 3));
  ruined.Constructable = true;
  ruined.Ruined = true;
  EXPECT_EQ(realm.State->GetCellTypeCount(T::Farm, false), 1);
  // There are three farms: one plain, one ruined, one locked. The flag lets just one of the two
  // skipped farms back in, so the count is 2 and not 3.
  EXPECT_EQ(realm.State->GetCellTypeCount(T::Farm, true), 2);
  realm.Cell(4, 4)->CellType = T::EnemyTower;
  realm.Cell(4, 3)->CellType = T::EnemyTowerBase;
  EXPECT_EQ(realm.State->EnemyTowerCount(), 2);
}

TEST(RealmQueryTest, CostStrings) {
  struct Case {
    ConstructionCost cost;
    std::string text;
  };
  // The text starts with four spaces, every non-zero amount is followed by one space, and two more
  // separate it from the next, which makes three between entries. A cost of nothing is therefore
  // four spaces, not an empty string. The seventh amount is not printed, as the row with 8 shows.
  const Case cases[] = {
      {ConstructionCost(10, 0, 0, 0, 5, 0, 0), "    10 <Gold>   5 <Wood> "},
      {ConstructionCost(), "    "},
      {ConstructionCost(ResourceType::Silver, 3), "    3 <Silver> "},
      {ConstructionCost(0, 0, 0, 0, 0, 0, 8), "    "},
      {ConstructionCost(1, 2, 3, 4, 5, 6, 7), "    1 <Gold>   2 <Silver>   3 <Food>   4 <Stone>   5 <Wood>   6 <Craft> "},
  };
  for (const Case& c : cases) EXPECT_EQ(RealmState::CreateCostString(c.cost), c.text);
}

TEST(RealmQueryTest, HealGoldRoundsHalvesToEven) {
  struct Case {
    float sum;
    int32_t gold;
  };
  // A sum above 0 costs at least 1 gold, so 0.4 gives 1 where plain rounding would give 0. From
  // there halves go to the even neighbour: 1.5 and 2.5 both give 2, and 3.5 gives 4.
  for (const Case& c : {Case{0.0f, 0}, Case{0.4f, 1}, Case{0.99f, 1}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4},
                        Case{2.6f, 3}}) {
    SCOPED_TRACE(c.sum);
    EXPECT_EQ(RealmState::HealGoldFromSum(c.sum), c.gold);
  }
}

TEST(RealmQueryTest, HealCostsOverWoundedUnits) {
  TestRealm realm = GridBuilder::Blank(7, 7);
  realm.State->MilitaryConfig = std::make_unique<::MilitaryConfig>();
  for (int32_t id : {10, 11, 12}) {
    auto unit = std::make_unique<MilitaryConfig::Unit>();
    unit->ID(id);
    unit->Type(UnitType::Swordsmen);
    unit->RankIndex(0);
    realm.State->MilitaryConfig->AddUnitToAvailableUnits(std::move(unit));
  }
  realm.State->MilitaryConfig->AddUnitToAssignedUnits(std::make_unique<MilitaryConfig::ArmyUnitConfig>(10, 0, 0));
  BattleSystemSetup::HealSetup heal;
  heal.RecruitedUnitCostValue = std::vector<int32_t>{1250, 2000, 3000};
  heal.HealCostForSingleUnit = 7;
  EXPECT_EQ(realm.State->GetHealAllUnitsGoldCost(heal), 0);
  EXPECT_FALSE(realm.State->HasWoundedUnits());
  realm.State->UnitsHealingTimers[10] = std::nullopt;
  realm.State->UnitsHealingTimers[11] = std::nullopt;
  // Units 10 and 11 are wounded and cost 1250 / 1000 = 1.25 each. The sum of 2.5 is rounded once,
  // to 2. Unit 10 alone is assigned, so the army's share is 1.25, rounded to 1. The single price
  // is the flat 7, and an unwounded unit costs 0.
  EXPECT_EQ(realm.State->GetHealAllUnitsGoldCost(heal), 2);       // 2.5
  EXPECT_EQ(realm.State->GetHealAssignedUnitsGoldCost(heal), 1);  // 1.25
  EXPECT_TRUE(realm.State->IsArmyWounded());
  EXPECT_EQ(realm.State->GetHealSingleUnitGoldCost(heal, 11), 7);
  EXPECT_EQ(realm.State->GetHealSingleUnitGoldCost(heal, 12), 0);
}

// Builds settings in which required[i] is the honour needed for level i + 1, so the values should
// ascend. Levels beyond the end of contents keep their default rewards.
std::unique_ptr<BattleSystemSetup> HonourLevels(std::vector<int32_t> required,
                                                std::vector<std::vector<GatedContentType>> contents = {}) {
  auto settings = std::make_unique<BattleSystemSetup>();
  std::vector<std::unique_ptr<BattleSystemSetup::HonorLevelReward>> levels;
  for (size_t i = 0; i < required.size(); ++i) {
    auto level = std::make_unique<BattleSystemSetup::HonorLevelReward>();
    level->RequiredHonor = required[i];
    if (i < contents.size()) level->ContentRewards = contents[i];
    levels.push_back(std::move(level));
  }
  settings->HonorLevelRewards = std::move(levels);
  return settings;
}

TEST(RealmQueryTest, LordLevelFromHonour) {
  TestRealm realm = GridBuilder::Blank(7, 7);
  realm.State->Settings = HonourLevels({0, 100, 300});
  struct Case {
    int32_t honour, level;
  };
  for (const Case& c : {Case{0, 1}, Case{99, 1}, Case{100, 2}, Case{299, 2}, Case{1000, 3}}) {
    SCOPED_TRACE(c.honour);
    EXPECT_EQ(realm.State->GetLordLevelFromHonor(c.honour), c.level);
  }
  // A level above the table is cut to the last one, 3, and the honour is set to that level's
  // threshold, 300.
  realm.State->SetLordLevel(10);
  EXPECT_EQ(realm.State->LordHonor(), 300);
  EXPECT_EQ(realm.State->LordLevel(), 3);
  // Progress is measured between two thresholds: (200 - 100) / (300 - 100) = 0.5. The top level
  // has no next threshold, so it reports 0 and not 1.
  EXPECT_FLOAT_EQ(realm.State->GetLordLevelProgress(200), 0.5f);
  EXPECT_FLOAT_EQ(realm.State->GetLordLevelProgress(1000), 0.0f);
}

TEST(RealmQueryTest, RenownGateFollowsTheOpenRegions) {
  TestRealm realm = GridBuilder::Blank(7, 7);
  realm.Regions->ProgressIndex = 0;
  EXPECT_EQ(realm.State->RequiredRenownToOpenNextRegion(), GatedContentType::Region2Renown);
  realm.Regions->ProgressIndex = 4;
  EXPECT_EQ(realm.State->RequiredRenownToOpenNextRegion(), GatedContentType::Region6Renown);
  realm.Regions->ProgressIndex = 5;
  // Index i asks for the renown of region i + 2, up to region 6. After that the gate is None,
  // which counts as not met, so no further region can be opened.
  EXPECT_EQ(realm.State->RequiredRenownToOpenNextRegion(), GatedContentType::None);
  EXPECT_FALSE(realm.State->HasRequiredRenownToOpenNextRegion());
}

TEST(RealmQueryTest, MasterEffectsThatActRealmWide) {
  using E = MasterEffectType;
  for (E effect : {E::IncreasedReinforcePower, E::IncreaseQuarryLimit, E::IncreaseFarmLimit, E::IncreaseWoodcutterLimit,
                   E::SilverChanceWhenFishing, E::IncreasedFoodFromDeer})
    EXPECT_TRUE(RealmState::IsMasterEffectGlobal(effect));
  for (E effect : {E::IncreasedBuildingRank, E::IncreaseSheepAndCattleFarmLimit, E::IncreasedGrazerFarmRange})
    EXPECT_FALSE(RealmState::IsMasterEffectGlobal(effect));
  // None has no classification and must throw. FAIL() returns from the test rather than throwing,
  // so the handler below cannot swallow it.
  try {
    RealmState::IsMasterEffectGlobal(E::None);
    FAIL() << "None is not an effect";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "IsMasterEffectGlobal None not recognised!");
  }

  TestRealm realm = GridBuilder::Blank(7, 7);
  BattleSystemSetup::MasterDetails shepherd(MasterType::Shepherd, nullptr, E::IncreaseSheepAndCattleFarmLimit, 1, {});
  BattleSystemSetup::MasterDetails hunter(MasterType::Hunter, nullptr, E::IncreasedFoodFromDeer, 1, {});
  realm.State->MasterDetails[MasterType::Shepherd] = &shepherd;
  realm.State->MasterDetails[MasterType::Hunter] = &hunter;
  for (MasterType master : {MasterType::Shepherd, MasterType::Hunter})
    realm.State->AssignedMasters.insert(
        {master, MakeRecordPtr(std::make_unique<AssignedMasterDetails>(*realm.Cell(3, 3), master))});
  // Both masters are assigned, but the shepherd's effect is not a global one and is left out.
  EXPECT_EQ(realm.State->ActiveGlobalMasterEffects(), std::vector<E>{E::IncreasedFoodFromDeer});
  EXPECT_EQ(realm.State->MastersAssignedCell(MasterType::Hunter), realm.Cell(3, 3));
  EXPECT_EQ(realm.State->MastersAssignedCell(MasterType::Priest), nullptr);
}

TEST(RealmQueryTest, ExchangeTakesTheRateOfTheMarketCountInExactDecimal) {
  TestRealm realm = GridBuilder::Blank(9, 9);
  // The rate is picked by the number of markets: two read the second entry, 20, and seven go past
  // the end and get the last, 55. Gold has a table of its own, whose single rate of 1000 percent
  // turns 3 into 30.
  realm.State->ExchangeRates = {10, 20, 30, 40, 55};
  realm.State->GoldExchangeRates = {1000};
  std::vector<GridCell*> markets;
  for (int32_t x = 1; x <= 7; ++x) markets.push_back(realm.Cell(x, 4));
  EXPECT_EQ(realm.State->MarketCountExchangeRatePercentage(&markets, ResourceType::Wood, false), 55);
  std::vector<GridCell*> two(markets.begin(), markets.begin() + 2);
  EXPECT_EQ(realm.State->MarketCountExchangeRatePercentage(&two, ResourceType::Wood, false), 20);
  EXPECT_EQ(realm.State->CalculateResourceExchangeAmount(&markets, ResourceType::Wood, 7, false), 3);  // 3.85
  // -3.85 becomes -3: fractions are cut towards zero in both directions, where rounding down would
  // give -4.
  EXPECT_EQ(realm.State->CalculateResourceExchangeAmount(&markets, ResourceType::Wood, -7, false), -3);
  EXPECT_EQ(realm.State->CalculateResourceExchangeAmount(&two, ResourceType::Gold, 3, false), 30);
}

TEST(RealmQueryTest, UpgradeConditionsByType) {
  TestRealm realm = GridBuilder::Blank(9, 9);
  GridCell* castle = realm.Cell(4, 4);
  castle->CellType = T::Base;
  auto& keep = realm.State->AddStructure(castle);
  keep.TownCastle = true;
  keep.Constructable = true;
  // The castle wants to go from tier 1 to tier 2, and each tier needs ten walls. The division is
  // in whole numbers, so 19 walls count as 1 and 20 as 2.
  keep.TierValue = 1;
  keep.Walls = 19;
  keep.ConnectionsForTier = 3;
  EXPECT_FALSE(RealmState::UpgradeConditionsMet(*castle));  // 19 / 10 < 2
  keep.Walls = 20;
  EXPECT_TRUE(RealmState::UpgradeConditionsMet(*castle));

  GridCell* tavern = realm.Cell(5, 4);
  tavern->CellType = T::Tavern;
  auto& inn = realm.State->AddStructure(tavern);
  inn.TownBuilding = true;
  inn.Constructable = true;
  EXPECT_FALSE(RealmState::UpgradeConditionsMet(*tavern));  // not in a town
  // A town building may not outgrow its castle: with the castle at tier 1 the tavern can leave
  // tier 0 but not tier 1. The farm below has no structure record and meets the conditions anyway.
  inn.CastleCell = castle;
  EXPECT_TRUE(RealmState::UpgradeConditionsMet(*tavern));
  inn.TierValue = 1;
  EXPECT_FALSE(RealmState::UpgradeConditionsMet(*tavern));
  realm.Cell(3, 3)->CellType = T::Farm;
  EXPECT_TRUE(RealmState::UpgradeConditionsMet(*realm.Cell(3, 3)));
}

TEST(RealmQueryTest, CellSetSectionsAndPledging) {
  TestRealm realm = GridBuilder::Blank(7, 7);
  // The section is a count followed by x y pairs, here (3, 4) and (5, 5).
  StringTextReader castles("2 3 4 5 5 ");
  realm.State->DeserializeConstructedCastles(castles);
  EXPECT_EQ(realm.State->CastleCells().size(), 2u);
  EXPECT_EQ(realm.State->CastleCells().count(realm.Cell(3, 4)), 1u);
  // Reading replaces the set rather than adding to it, so a count of 0 empties it.
  StringTextReader again("0 ");
  realm.State->DeserializeConstructedCastles(again);
  EXPECT_TRUE(realm.State->CastleCells().empty());

  StringTextReader pledging("2 3 17 ");
  realm.State->DeserializePledging(pledging);
  EXPECT_EQ(realm.State->PledgingChurchCell, realm.Cell(2, 3));
  EXPECT_EQ(realm.State->SerializePledging(), "2 3 17");
  // The coordinates -1 -1 stand for no church and must survive a round trip.
  StringTextReader none("-1 -1 0 ");
  realm.State->DeserializePledging(none);
  EXPECT_EQ(realm.State->PledgingChurchCell, nullptr);
  EXPECT_EQ(realm.State->SerializePledging(), "-1 -1 0");

  // The inputs are a word for the count, a negative count, a list that ends inside its second
  // pair, and a huge count with no data. The last must fail as FormatError too, so the count
  // cannot be trusted for reserving memory before the pairs are read.
  for (const char* bad : {"x 1 2", "-3 ", "2 1 1 1", "1000000000 "}) {
    SCOPED_TRACE(bad);
    StringTextReader reader(bad);
    EXPECT_THROW(realm.State->DeserializeConstructedMarkets(reader), FormatError);
  }
}

}  // namespace
