#include <gtest/gtest.h>

#include "realm/rules/CellWork.h"
#include "realm/rules/SharedStructure.h"
#include "tests/realm_rules/rules_fixture.h"

namespace {

using namespace VorudizovEdade;
using rules_testing::RulesRealm;

constexpr std::string_view kPicture = R"(
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
  . . . . . . . . .
)";

TEST(CellWorkTest, WorkerPlacesOfAMarket) {
  struct Case {
    int32_t skilled, ordinary;
    bool canWorker, canSkilled, fullyStaffed;
  };
  const Case cases[] = {
      {1, 3, false, true, false},
      {1, 2, true, true, false},
      {2, 3, false, false, true},
      {0, 0, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.skilled) + " skilled, " + std::to_string(c.ordinary) + " ordinary");
    RulesRealm realm(kPicture);
    auto* cell = realm.Cell(4, 4);
    cell->CellType = GridCellType::Market;
    // Tier 1 needs two skilled workers.
    realm.Build(4, 4, "I 1 0 0 False N -1 -1 None True 3 0 2 2 0");
    std::vector<std::string> lines;
    for (int i = 0; i < c.skilled; ++i) lines.push_back(RulesRealm::Line(CellActionType::SkilledWorkerLifetime, cell));
    for (int i = 0; i < c.ordinary; ++i) lines.push_back(RulesRealm::Line(CellActionType::WorkerLifetime, cell));
    if (!lines.empty()) realm.Passive(cell, lines);
    EXPECT_EQ(CellWork::SkilledWorkersRequired(*cell), 2);
    EXPECT_EQ(CellWork::WorkersRequired(*cell), 3);
    EXPECT_TRUE(CellWork::RequiresPopulating(*cell));
    EXPECT_EQ(CellWork::SkilledWorkersAssigned(*cell), c.skilled);
    EXPECT_EQ(CellWork::WorkersAssigned(*cell), c.ordinary);
    EXPECT_EQ(CellWork::CanAssignWorker(*cell), c.canWorker);
    EXPECT_EQ(CellWork::CanAssignSkilledWorker(*cell), c.canSkilled);
    EXPECT_EQ(CellWork::IsFullyStaffed(*cell), c.fullyStaffed);
  }
}

TEST(CellWorkTest, CraftingSeconds) {
  EXPECT_EQ(CellWork::CraftingSeconds(8, 5, 2), 25920);
  EXPECT_EQ(CellWork::CraftingSeconds(8, 5, 0), 28800);
  EXPECT_EQ(CellWork::CraftingSeconds(1, 50, 3), -1800);
  // Extreme tuning saturates instead of overflowing.
  EXPECT_EQ(CellWork::CraftingSeconds(INT32_MAX, 0, 0), INT32_MAX);
}

TEST(CellWorkTest, SpeedupPriceOfACastleUnderConstruction) {
  RulesRealm realm(kPicture);
  auto* castle = realm.Cell(4, 4);
  castle->CellType = GridCellType::Base;
  realm.Build(4, 4, "I 0 0 0 False M 0 0 0 0 0");
  auto* farm = realm.Cell(6, 6);
  farm->CellType = GridCellType::Farm;
  realm.Build(6, 6, "I 0 0 0 False J 2 Food None L 1");
  realm.Exclusive({RulesRealm::Line(CellActionType::Construct, castle), RulesRealm::Line(CellActionType::Construct, farm)});
  CellActionType asked = CellActionType::None;
  int32_t askedSeconds = -1;
  int32_t price = 0;
  realm.State->SpeedupCost = [&](int32_t seconds, ResourceType& resource, GridCellType, CellActionType type) {
    asked = type;
    askedSeconds = seconds;
    resource = ResourceType::Silver;
    return price;
  };
  ResourceType resource = ResourceType::Gold;
  price = 30;
  EXPECT_EQ(CellWork::GetSpeedupCost(*castle, resource), 30);
  EXPECT_EQ(resource, ResourceType::Silver);
  EXPECT_EQ(asked, CellActionType::Construct);
  EXPECT_EQ(askedSeconds, 50);

  // A price of 0 becomes 1 while the tutorial runs.
  price = 0;
  EXPECT_EQ(CellWork::GetSpeedupCost(*castle, resource), 0);
  realm.State->Tutorial = true;
  EXPECT_EQ(CellWork::GetSpeedupCost(*castle, resource), 1);

  // A farm under construction has nothing to finish.
  EXPECT_EQ(CellWork::GetSpeedupCost(*farm, resource), 0);
  EXPECT_EQ(resource, ResourceType::None);
}

TEST(CellWorkTest, TavernGoldChance) {
  RulesRealm realm(kPicture);
  auto* castle = realm.Cell(4, 4);
  castle->CellType = GridCellType::Base;
  realm.Build(4, 4, "I 0 0 0 False M 0 0 0 0 0");
  auto* tavern = realm.Cell(5, 4);
  tavern->CellType = GridCellType::Tavern;
  auto& s = realm.Build(5, 4, "I 2 0 0 False N 4 4 None True 3 0 0 0 0");
  realm.State->TavernConnections[castle] = 7;
  int32_t connections = 0;
  EXPECT_EQ(s.TavernProductionGoldChancePercent(2, connections), 15);
  EXPECT_EQ(connections, 7);

  BattleSystemSetup::MasterDetails brewer;
  brewer.EffectType = MasterEffectType::IncreaseTavernGoldChance;
  brewer.EffectValue = 50;
  realm.State->MasterDetails[MasterType::MasterBrewer] = &brewer;
  realm.State->Masters[tavern] = MasterType::MasterBrewer;
  EXPECT_EQ(s.TavernProductionGoldChancePercent(2, connections), 22);

  // Not a tavern: nothing, and no connections.
  auto& other = realm.Build(6, 6, "I 0 0 0 False");
  EXPECT_EQ(other.TavernProductionGoldChancePercent(2, connections), 0);
  EXPECT_EQ(connections, 0);
}

TEST(CellWorkTest, CollectionRangeIdleAndMasters) {
  RulesRealm realm(kPicture);
  auto* farm = realm.Cell(4, 4);
  farm->CellType = GridCellType::SheepFarm;
  realm.Build(4, 4, "I 0 0 0 False J " + std::to_string(static_cast<int32_t>(0x80000003u)) + " Food Sheep");
  EXPECT_EQ(CellWork::CollectionRange(*farm), 3);
  EXPECT_TRUE(CellWork::ShowIdle(*farm));
  EXPECT_EQ(CellWork::AssignedMasterType(*farm), MasterType::None);
  EXPECT_EQ(CellWork::AssignedMasterEffectType(*farm), MasterEffectType::None);

  BattleSystemSetup::MasterDetails shepherd;
  shepherd.EffectType = MasterEffectType::IncreasedGrazerFarmRange;
  shepherd.EffectValue = 1;
  realm.State->MasterDetails[MasterType::Shepherd] = &shepherd;
  realm.State->Masters[farm] = MasterType::Shepherd;
  EXPECT_EQ(CellWork::CollectionRange(*farm), 4);
  EXPECT_EQ(CellWork::ActiveActionsLimit(*farm), 1);
}

TEST(CellWorkTest, CollectionCountsAndCanBeginCollecting) {
  RulesRealm realm(kPicture);
  auto* farm = realm.Cell(4, 4);
  farm->CellType = GridCellType::Farm;
  auto& s = realm.Build(4, 4, "I 1 0 0 False J 1 Food None L 1");
  std::vector<GridCell*> crops;
  for (GridCell* n : farm->NeighboursList()) {
    n->CellType = GridCellType::Crop;
    n->IsWetted = true;
    realm.Build(n->X, n->Y, "K 3 3 Food 0");
    crops.push_back(n);
  }
  EXPECT_EQ(s.AvailableCollectionCount(), 2);
  EXPECT_TRUE(s.CanBeginCollecting(false, GrazerActionType::None));
  EXPECT_EQ(s.CapabilityActionCells(StructureCapability::Harvest).size(), crops.size());

  realm.Exclusive({RulesRealm::Line(CellActionType::Collecting, crops[0], farm, true),
                   RulesRealm::Line(CellActionType::Collecting, crops[1], farm)});
  EXPECT_EQ(s.AvailableCollectionCount(), 1);
  EXPECT_EQ(s.GetCellActiveCapabilityActions(true).size(), 2u);
  EXPECT_EQ(CellWork::GetActiveCollectionCount(*farm, true), 1);

  realm.Exclusive({RulesRealm::Line(CellActionType::Collecting, crops[2], farm)});
  EXPECT_EQ(s.AvailableCollectionCount(), 0);
  EXPECT_FALSE(s.CanBeginCollecting(false, GrazerActionType::None));
  EXPECT_TRUE(s.CanBeginCollecting(true, GrazerActionType::None));
  EXPECT_TRUE(s.CapabilityActionCells(StructureCapability::Harvest).empty());
  EXPECT_FALSE(s.CapabilityActionCells(StructureCapability::RushedHarvest).empty());
  EXPECT_FALSE(CellWork::IsIdle(*farm));
}

TEST(CellWorkTest, PropagationNeedsAPropagator) {
  RulesRealm realm(kPicture);
  realm.Cell(4, 4)->CellType = GridCellType::Houses;
  auto& s = realm.Build(4, 4, "I 0 0 0 False");
  EXPECT_TRUE(s.GetPropagationCellsAndDistances(false).empty());
  EXPECT_TRUE(s.CapabilityActionCells(StructureCapability::Track).empty());
}

}  // namespace

namespace {

TEST(CapabilityAreaTest, WallCellsFollowTheTownWalls) {
  RulesRealm realm(kPicture);
  auto* castle = realm.Cell(4, 4);
  castle->CellType = GridCellType::Base;
  auto& s = realm.Build(4, 4, "I 0 0 0 False M 0 0 0 0 0");
  GridCell* east = (*castle->NeighboursIncludingHardLocked())[0];
  GridCell* west = (*castle->NeighboursIncludingHardLocked())[3];
  realm.Grid->AddTownWall(castle, east);
  EXPECT_EQ(s.FindWallActionCells(StructureCapability::DestroyWall), (CellSet{east}));
  EXPECT_EQ(s.FindWallActionCells(StructureCapability::ModifyWalls), (CellSet{east}));
  EXPECT_TRUE(s.FindWallActionCells(StructureCapability::BuildWall).empty());
  (void)west;
}

TEST(CapabilityAreaTest, DigsitesStayOffTheRimAndLowerNeighbours) {
  RulesRealm realm(kPicture);
  auto* quarry = realm.Cell(4, 4);
  quarry->CellType = GridCellType::Quarry;
  auto& s = realm.Build(4, 4, "I 0 0 0 False J 2 Stone None K 0 1 Stone 0");
  const CellSet cells = s.FindDigsiteCells();
  EXPECT_FALSE(cells.empty());
  for (GridCell* cell : cells) {
    EXPECT_TRUE(cell->IsUnlocked());
    EXPECT_EQ(cell->NeighboursListIncludingHardLocked().size(), 6u);
    for (GridCell* n : cell->NeighboursListIncludingHardLocked()) {
      EXPECT_EQ(n->NeighboursListIncludingHardLocked().size(), 6u) << cell->ToString();
    }
  }
  // Water, an invader lock or a running action takes a candidate out.
  GridCell* east = quarry->Neighbours()[0];
  ASSERT_TRUE(cells.contains(east));
  realm.Cell(east->X, east->Y)->SetWaterCount(1);
  EXPECT_FALSE(s.FindDigsiteCells().contains(east));
  realm.Cell(east->X, east->Y)->SetWaterCount(0);
  east->Invader = 1;
  EXPECT_FALSE(s.FindDigsiteCells().contains(east));
  east->Invader = 0;
  realm.Exclusive({RulesRealm::Line(CellActionType::Digging, east)});
  EXPECT_FALSE(s.FindDigsiteCells().contains(east));
}

}  // namespace
