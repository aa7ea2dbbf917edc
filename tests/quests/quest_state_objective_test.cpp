/*
 * Exercises objectives that measure the state of a realm, such as buildings, walls, ranks and
 * watered cells, instead of adding up events. Each test places structures on a small blank grid,
 * then either activates an objective or hands it a game action record, and reads the counter and
 * the returned completion flag. The grid, the replaced realm state and the castle cell are shared
 * through the fixture. Which records trigger a new measurement differs between objectives, so
 * changing the realm alone does not move a counter.
 */
#include <gtest/gtest.h>

#include <memory>

#include "quests/shared/ActiveQuestObjective.h"
#include "quests/shared/GameActionPlayerRecords.h"
#include "quests/shared/GameActionRecords.h"
#include "quests/shared/QuestObjective.h"
#include "tests/support/grid_builder.h"
#include "tuning/CompletedBattleInfo.h"
#include "tuning/MilitaryConfig.h"

namespace {

using namespace testing_realm;
using T = QuestObjectiveType;

// Replaces the duel rank lookup with a plain field, so a test can change the rank between two
// calls on the same realm.
class DuelRealmState : public TestRealmState {
 public:
  using TestRealmState::TestRealmState;
  int32_t DuelRank = 0;
  int32_t PlayerDuelRank() const override { return DuelRank; }
};

// Pairs an objective with its running progress. Activate and Handle both return whether the
// objective is complete, which is separate from the counter: some objectives complete while their
// counter is still 0.
struct Progress {
  Progress(T type, QuestObjectiveParameters parameters)
      : Objective(QuestObjective::Create("Label", type, parameters)), State(Objective, nullptr, 0) {}
  bool Activate(RealmState& realm) { return State.OnBecameActive(realm); }
  bool Handle(const GameAction& action, RealmState& realm) {
    return Objective->HandleGameAction(&action, realm, State, nullptr);
  }
  // Objective must stay declared before State. Members are initialised in declaration order, and
  // State is constructed from the shared pointer.
  std::shared_ptr<QuestObjective> Objective;
  ActiveQuestObjective State;
};

// The picture's rows 0 and 1 and its outer ring are hard-locked.
class StateObjectiveTest : public ::testing::Test {
 protected:
  // The state is built on the realm's own grid and owned by realm.State. The raw pointer kept here
  // is valid as long as no test replaces that state, and the static_cast holds because the object
  // was created as a DuelRealmState one line earlier.
  StateObjectiveTest() {
    realm.State = std::make_unique<DuelRealmState>(*realm.Grid);
    state = static_cast<DuelRealmState*>(realm.State.get());
  }
  // A building of the type at the cell, constructed and standing.
  TestStructure& Building(int32_t x, int32_t y, GridCellType type) {
    GridCell* cell = realm.Cell(x, y);
    cell->CellType = type;
    TestStructure& s = state->AddStructure(cell);
    s.Constructable = true;
    return s;
  }
  // Links the tavern to the castle cell but does not put a castle there; a test that needs one
  // adds that structure itself.
  TestStructure& ConnectedTavern(int32_t x, int32_t y) {
    TestStructure& s = Building(x, y, GridCellType::Tavern);
    s.TownBuilding = true;
    s.CastleCell = castle;
    return s;
  }
  // Order matters: castle is looked up in realm, so realm has to be declared first.
  TestRealm realm = GridBuilder::Blank(9, 9);
  DuelRealmState* state = nullptr;
  GridCell* castle = realm.Cell(4, 4);
};

TEST_F(StateObjectiveTest, HaveBuildingsCountsWallsFromBothSidesOnce) {
  GridCell* a = realm.Cell(4, 5);
  GridCell* b = nullptr;
  // Without a break, the last unlocked neighbour is taken. Which one it is does not matter,
  // provided both sides of the wall are unlocked.
  for (GridCell* n : a->NeighboursListIncludingHardLocked())
    if (n->IsUnlocked()) b = n;
  ASSERT_NE(b, nullptr);
  realm.Grid->AddTownWall(a, b);
  Progress walls(T::HaveBuildings, QuestParams(GridCellType::TownWall, 10));
  EXPECT_FALSE(walls.Activate(*state));
  // Each of the two cells reports the wall, and 2 / 2 gives 1.
  EXPECT_EQ(walls.State.Counter(), 1);

  // A wall whose other side is locked is counted from one side only: 1 / 2.
  realm.Grid->RemoveTownWall(a, b);
  // Row 2 borders the locked rows, so this cell has a hard-locked neighbour to share a wall with.
  GridCell* edge = realm.Cell(4, 2);
  GridCell* locked = nullptr;
  for (GridCell* n : edge->NeighboursListIncludingHardLocked())
    if (!n->IsUnlocked()) locked = n;
  ASSERT_NE(locked, nullptr);
  realm.Grid->AddTownWall(edge, locked);
  walls.Handle(GameActionBuildingDemolished(GridCellType::TownWall), *state);
  EXPECT_EQ(walls.State.Counter(), 0);
}

// Four taverns stand on the grid, but the ruined one and the one without a castle cell do not
// count, leaving 2.
TEST_F(StateObjectiveTest, HaveBuildingsCountsStandingConnectedBuildings) {
  state->AddStructure(castle).TownCastle = true;
  ConnectedTavern(3, 3);
  ConnectedTavern(5, 3);
  ConnectedTavern(3, 5).Ruined = true;
  ConnectedTavern(5, 5).CastleCell = nullptr;  // not connected to a town
  Progress taverns(T::HaveBuildings, QuestParams(GridCellType::Tavern, 2));
  EXPECT_TRUE(taverns.Activate(*state));
  EXPECT_EQ(taverns.State.Counter(), 2);

  // The destroyed cell is left out even while it still holds its tavern;
  // the objective stays complete.
  EXPECT_TRUE(taverns.Handle(GameActionBuildingDestroyed(realm.Cell(3, 3), GridCellType::Tavern), *state));
  // The counter falls from 2 to 1, below the target, so completion here does not follow from the
  // counter.
  EXPECT_EQ(taverns.State.Counter(), 1);
  // Only records that changed cells measure again.
  taverns.State.SetCounter(0);
  taverns.Handle(GameActionRecruitWorker(1, false), *state);
  EXPECT_EQ(taverns.State.Counter(), 0);

  // With a target of 0, no matching building is needed and activation completes at once.
  Progress none(T::HaveBuildings, QuestParams(GridCellType::Market, 0));
  EXPECT_TRUE(none.Activate(*state));
}

// Column 3 holds two farms of sufficient tier but adds one to the counter, and the farm in column
// 5 has tier 0, below the required rank of 1.
TEST_F(StateObjectiveTest, BuildingsOfRankTakeOneCellPerColumn) {
  Building(3, 3, GridCellType::Farm).TierValue = 1;
  Building(3, 5, GridCellType::Farm).TierValue = 2;
  Building(5, 5, GridCellType::Farm).TierValue = 0;
  Progress farms(T::HaveBuildingsOfRank, QuestParams(GridCellType::Farm, 1, 3));
  EXPECT_TRUE(farms.Activate(*state));  // one is enough, whatever the count
  EXPECT_EQ(farms.State.Counter(), 1);

  // Base follows a different path from the farm: it completes once a base of tier 1 stands, yet
  // its counter stays at 0.
  Progress base(T::HaveBuildingsOfRank, QuestParams(GridCellType::Base, 1));
  EXPECT_FALSE(base.Activate(*state));
  Building(6, 6, GridCellType::Base).TierValue = 1;
  EXPECT_TRUE(base.Handle(GameActionBuildingUpgraded(GridCellType::Base, 1, nullptr), *state));
  EXPECT_EQ(base.State.Counter(), 0);
}

// The castle has 2 connections. Activation counts those alone and falls short of 3, while the
// record naming the castle adds the castle itself, giving 2 + 1 = 3.
TEST_F(StateObjectiveTest, ConnectedTownsCountTheCastleOnlyOnItsRecord) {
  castle->CellType = GridCellType::Base;
  TestStructure& s = state->AddStructure(castle);
  s.TownCastle = true;
  s.ConnectionsForTier = 2;
  state->ConstructedCastles().insert(castle);
  Progress towns(T::HaveConnectedTowns, QuestParams(3));
  EXPECT_FALSE(towns.Activate(*state));
  EXPECT_EQ(towns.State.Counter(), 2);
  EXPECT_TRUE(towns.Handle(GameActionCastleTierConnectionCountChange(castle), *state));
  EXPECT_EQ(towns.State.Counter(), 3);
}

TEST_F(StateObjectiveTest, RanksAndLevelsCompareAsTheirScalesRun) {
  Progress duel(T::HaveReachedPVPRank, QuestParams(3));
  const CompletedBattleInfo battle;
  const GameActionBattleResult result(battle, nullptr, 0);
  // Ranks on both sides of the target fail: 4 rules out a plain "at least 3" comparison, and 0
  // rules out a plain "at most 3".
  for (int32_t rank : {0, 4}) {
    state->DuelRank = rank;
    EXPECT_FALSE(duel.Handle(result, *state)) << rank;
  }
  state->DuelRank = 3;
  EXPECT_TRUE(duel.Handle(result, *state));

  state->MilitaryConfig = std::make_unique<MilitaryConfig>();
  auto unit = std::make_unique<MilitaryConfigUnit>();
  unit->ID(7);
  unit->RankIndex(2);
  unit->TierIndex(2);
  // Ownership moves to the configuration, so the local pointer is empty from here on and the unit
  // is reached through GetUnit(7).
  state->MilitaryConfig->AddUnitToAvailableUnits(std::move(unit));
  Progress rank(T::UpgradeUnitRank, QuestParams(3));
  Progress tier(T::HaveUnitOfRank, QuestParams(3));
  EXPECT_TRUE(rank.Activate(*state));  // rank index 2 is rank 3
  EXPECT_FALSE(tier.Activate(*state));
  // Unlike the rank index, the tier index is compared without an offset: 2 failed against the
  // target of 3 and 3 passes.
  state->MilitaryConfig->GetUnit(7)->TierIndex(3);
  EXPECT_TRUE(tier.Handle(GameActionUnitRankUpgrade(3), *state));

  Progress skill(T::ChooseUnitSkill, std::nullopt);
  EXPECT_FALSE(skill.Activate(*state));
  // One skill rank on one unit is enough. Activating a second time measures again, so no record is
  // needed to notice it.
  state->MilitaryConfig->GetUnit(7)->SetSkillRank(2, 1);
  EXPECT_TRUE(skill.Activate(*state));
}

TEST_F(StateObjectiveTest, WallsMeasureOnlyOnWallRecords) {
  castle->CellType = GridCellType::Base;
  TestStructure& s = state->AddStructure(castle);
  s.TownCastle = true;
  s.Walls = 4;
  // The objective is not activated, so its counter is still 0 when the first record arrives. The
  // farm record leaves it there although 4 walls are ready to be counted.
  Progress walls(T::HaveWalls, QuestParams(5));
  walls.Handle(GameActionBuildingDemolished(GridCellType::Farm), *state);
  EXPECT_EQ(walls.State.Counter(), 0);
  walls.Handle(GameActionBuildingDemolished(GridCellType::TownWall), *state);
  EXPECT_EQ(walls.State.Counter(), 4);
}

TEST_F(StateObjectiveTest, IrrigatedTreesIncludeBothForestsAndMeasureOnEveryCall) {
  // Puts every cell out of reach of water first, so the cells given distance 1 below are the ones
  // that can count.
  for (int32_t x = 0; x < realm.Grid->CellCountX; ++x)
    for (int32_t y = 0; y < realm.Grid->CellCountY; ++y) realm.Cell(x, y)->WaterDistance = 9;
  const GridCellType types[] = {GridCellType::Tree, GridCellType::PineForest, GridCellType::DecidForest,
                                GridCellType::Farm};
  int32_t x = 3;
  for (GridCellType type : types) {
    realm.Cell(x, 4)->CellType = type;
    realm.Cell(x, 4)->WaterDistance = 1;
    ++x;
  }
  realm.Cell(3, 5)->CellType = GridCellType::PineForest;  // dry
  Progress trees(T::HaveIrrigatedCells, QuestParams(GridCellType::Tree, 5));
  Progress pines(T::HaveIrrigatedCells, QuestParams(GridCellType::PineForest, 5));
  // A null action is passed, so this handler must measure without looking at the record.
  trees.Objective->HandleGameAction(nullptr, *state, trees.State, nullptr);
  pines.Objective->HandleGameAction(nullptr, *state, pines.State, nullptr);
  // Tree, PineForest and DecidForest on row 4 make 3; the watered farm is not a tree. Asking for
  // PineForest counts that exact type, and its second cell is too far from water, leaving 1.
  EXPECT_EQ(trees.State.Counter(), 3);
  EXPECT_EQ(pines.State.Counter(), 1);
}

// These targets are 0, so an empty realm already satisfies them. For HaveTownBuildingsOfRank the 2
// is the rank, and the count was left out.
TEST_F(StateObjectiveTest, MeasuresWithoutACountCompleteAtOnce) {
  const struct {
    T type;
    QuestObjectiveParameters parameters;
  } cases[] = {
      {T::HaveTownBuildingsOfRank, QuestParams(2)},
      {T::HaveBuildings, QuestParams(GridCellType::Church, 0)},
      {T::HaveBridgeOfLength, QuestParams(0)},
  };
  for (const auto& c : cases) {
    Progress p(c.type, c.parameters);
    EXPECT_TRUE(p.Activate(*state)) << static_cast<int32_t>(c.type);
    EXPECT_EQ(p.State.Counter(), 0);
  }
}

}  // namespace
