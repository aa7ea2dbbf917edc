/*
 * Checks the work that structures start on other cells: harvesting, tracking, buying and trading
 * cattle, connecting roads and extracting natural resources. The tests mainly pin down which
 * obstacle is reported when several hold at once. They do this by adding or removing obstacles
 * step by step, or by starting a fresh realm where earlier state would get in the way.
 */
#include <gtest/gtest.h>

#include "tests/realm_rules/evaluator_fixture.h"

namespace {

using namespace VorudizovEdade;
using evaluator_testing::ErrorOf;
using evaluator_testing::EvaluatorRealm;
using C = StructureCapability;
using T = GridCellType;

// Obstacles pile up without being removed, and the text changes with each one. For the rushed
// harvest the order from weakest to strongest is no crops, unable to harvest, a pickup to collect,
// then the honour lock.
TEST(StructureWorkTest, HarvestLimitAndUnlock) {
  EvaluatorRealm realm;
  realm.Put(4, 4, T::Farm);
  EXPECT_EQ(ErrorOf(realm.Act(4, 4, C::Harvest)), "Farm_Message_NoCrops");
  // One running harvest fills a tier-0 farm; a rushed one does not count.
  realm.Exclusive({EvaluatorRealm::Line(CellActionType::Collecting, realm.Cell(5, 4), realm.Cell(4, 4))});
  EXPECT_EQ(ErrorOf(realm.Act(4, 4, C::Harvest)), "Farm_Condition_HarvestLimit");
  EXPECT_EQ(ErrorOf(realm.Act(4, 4, C::RushedHarvest)), "Farm_Message_NoCrops");
  // A crop in the area that has grown but cannot be taken now.
  realm.Cell(5, 4)->CellType = T::Crop;
  EXPECT_EQ(ErrorOf(realm.Act(4, 4, C::RushedHarvest)), "Farm_Message_UnableToHarvest");
  realm.State->Pickups[realm.Cell(5, 4)] = ResourceType::Food;
  EXPECT_EQ(ErrorOf(realm.Act(4, 4, C::RushedHarvest)), "Collector_Message_MustCollectPickup");
  realm.LockUntilLevel(GatedContentType::HarvestAll, 4);
  EXPECT_EQ(ErrorOf(realm.Act(4, 4, C::RushedHarvest)), "Unlock_Requirement_Honour(4)");
  realm.Cell(4, 4)->SetWaterCount(1);
  // The harvest limit is still reached at this point, so the flood is reported ahead of it.
  EXPECT_EQ(ErrorOf(realm.Act(4, 4, C::Harvest)), "Building_Message_Flooded");
}

TEST(StructureWorkTest, TrackingElsewherePansToTheTrackedCell) {
  EvaluatorRealm realm;
  realm.Put(4, 4, T::Farm);
  realm.Put(2, 6, T::WoodCutter);
  realm.Cell(6, 6)->CellType = T::PineForest;
  // The tracking belongs to the wood cutter at (2, 6), yet it stops the farm at (4, 4) as well.
  // The camera goes to the forest being tracked, not to the wood cutter.
  realm.Exclusive({EvaluatorRealm::Line(CellActionType::Tracking, realm.Cell(6, 6), realm.Cell(2, 6))});
  auto track = realm.Act(4, 4, C::Track);
  EXPECT_TRUE(track.Capable);
  EXPECT_EQ(ErrorOf(track), "Hunting_Message_AlreadyTracking");
  EXPECT_EQ(track.PanToOnFail, realm.Cell(6, 6));

  // A second realm is needed because the running tracking would hide the lack of trees.
  EvaluatorRealm quiet;
  quiet.Put(4, 4, T::Farm);
  EXPECT_EQ(ErrorOf(quiet.Act(4, 4, C::Track)), "Hunting_Message_NotEnoughTrees");
}

TEST(StructureWorkTest, BuyingCattleNeedsARoadAndCattleLeft) {
  struct Case {
    bool road;
    int32_t activeMarkets, bought;
    std::string error;
  };
  // The city has 2 markets. With 1 active and 1 bought the allowance is used up, but another
  // market could raise it. With 2 active and 2 bought the limit is final. With 2 active and 1
  // bought one purchase is left, so the check moves on to the missing grass.
  const Case cases[] = {
      {false, 2, 0, "CattleFarm_BuyCattle_Condition_ConnectedRoad"},
      {true, 1, 1, "CattleFarm_BuyCattle_Condition_BuildMarket"},
      {true, 2, 2, "CattleFarm_BuyCattle_Condition_Limit"},
      {true, 2, 1, "CattleFarm_Condition_NoGrass"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EvaluatorRealm realm;
    realm.State->CityMarkets = 2;
    realm.State->SetMarketCounters(c.activeMarkets, c.bought);
    realm.Put(4, 4, T::CattleFarm);
    if (c.road) {
      auto& road = realm.Put(5, 4, T::Path);
      // The neighbour counts as a road to the farm once it is both a path and connected.
      road.Path = true;
      road.Connected = true;
    }
    EXPECT_EQ(ErrorOf(realm.Act(4, 4, C::BuyCattle)), c.error);
  }
}

TEST(StructureWorkTest, TradingAtTheLimitReportsTheLimitFirst) {
  EvaluatorRealm realm;
  realm.Put(4, 4, T::CattleFarm);
  realm.Exclusive({EvaluatorRealm::Line(CellActionType::Trading, realm.Cell(5, 5), realm.Cell(4, 4))});
  // This farm has no connection either, as the idle one below shows, so the limit is checked
  // before the connection.
  EXPECT_EQ(ErrorOf(realm.Act(4, 4, C::TradeCattle)), "Cattle_Farm_Message_TradeLimit");
  EvaluatorRealm idle;
  idle.Put(4, 4, T::CattleFarm);
  EXPECT_EQ(ErrorOf(idle.Act(4, 4, C::TradeCattle)), "CattleFarm_Condition_NotConnected");
}

TEST(StructureWorkTest, RoadConnectionTowardsFloodedRoads) {
  for (bool flooded : {true, false}) {
    SCOPED_TRACE(flooded);
    EvaluatorRealm realm;
    realm.Put(4, 4, T::Path).Path = true;
    // A lone path has nothing to join, so it is told to extend first.
    EXPECT_EQ(ErrorOf(realm.Act(4, 4, C::ConnectPath)), "Path_Condition_Extend");
    realm.Put(5, 4, T::Path).Path = true;
    if (flooded) realm.Cell(5, 4)->SetWaterCount(1);
    auto connect = realm.Act(4, 4, C::ConnectPath);
    // The same neighbour that makes the connection possible when dry blocks it when flooded.
    EXPECT_EQ(connect.CanPerform, !flooded);
    EXPECT_EQ(ErrorOf(connect), flooded ? "Road_Message_FloodedConnection" : "");
  }
}

TEST(StructureWorkTest, ExtractionChecks) {
  EvaluatorRealm realm;
  realm.Put(4, 4, T::NaturalFood);
  // Not extractable while its pickups lie there: refused without a text.
  realm.State->Pickups[realm.Cell(4, 4)] = ResourceType::Food;
  auto extract = realm.Act(4, 4, C::ExtractNaturalFood);
  EXPECT_TRUE(extract.Capable);
  EXPECT_FALSE(extract.CanPerform);
  EXPECT_EQ(ErrorOf(extract), "");
  // The kind of extraction must match the resource on the cell, otherwise it is not even offered.
  EXPECT_FALSE(realm.Act(4, 4, C::ExtractNaturalWood).Capable);
  // The pickup is still there, so the flood is checked first and brings back a text.
  realm.Cell(4, 4)->SetWaterCount(1);
  EXPECT_EQ(ErrorOf(realm.Act(4, 4, C::ExtractNaturalFood)), "Building_Message_Flooded");
  realm.Cell(4, 4)->SetWaterCount(0);
  realm.State->Pickups.clear();
  EXPECT_TRUE(realm.Act(4, 4, C::ExtractNaturalFood).CanPerform);

  realm.Put(3, 3, T::Tomb);
  realm.State->Pickups[realm.Cell(3, 3)] = ResourceType::Gold;
  // A tomb with a pickup is refused with a text, unlike the natural food above.
  EXPECT_EQ(ErrorOf(realm.Act(3, 3, C::ExtractTombTreasure)), "Collection_Message_PickUp");
}

}  // namespace
