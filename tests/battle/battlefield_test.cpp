/*
 * Checks the battlefield's rules: where armies start, which one acts on which step, what lies
 * within the bounds, how a duel lays out lanes and when a side has won. The tests change the live
 * model through Battlefield(), so a situation need not arise from play. Two of them return to a
 * TimelineInfo with SetState and go on using references taken earlier, which works only while a
 * restore writes into the same objects.
 */
#include "battle/sim/BattlefieldModel.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/battle/battle_fixture.h"

namespace {

using battle_test::ArmyText;
using battle_test::MakeSimulation;
using battle_test::ManualTime;
using battle_test::SimulationOptions;
using namespace VozazaradAderaz;

TEST(BattlefieldTest, ArmiesStartFacingEachOtherAcrossTheCentre) {
  ManualTime time;
  SimulationOptions o;
  o.global.ArmyDistance = 60;
  o.global.UnitDistanceY = 10;
  auto sim = MakeSimulation(o);
  auto& field = sim->Battlefield();
  EXPECT_TRUE(field.LeftArmy->StartPosition.Equals(Vector2D(Fixed32(-30), Fixed32(-10))));
  EXPECT_TRUE(field.RightArmy->StartPosition.Equals(Vector2D(Fixed32(30), Fixed32(-10))));
  EXPECT_EQ(field.LeftArmy->ForwardX, Fixed32::One);
  EXPECT_EQ(field.RightArmy->ForwardX, -Fixed32::One);
  EXPECT_EQ(field.LeftArmy->EnemyArmy, field.RightArmy.get());
  EXPECT_EQ(field.RightArmy->EnemyArmy, field.LeftArmy.get());
}

TEST(BattlefieldTest, OneArmyPerStepLeftOnEvenSteps) {
  ManualTime time;
  auto sim = MakeSimulation();
  auto& field = sim->Battlefield();
  Fixed32 leftStart = field.LeftArmy->CurrentState.StateTimeLeft;
  Fixed32 rightStart = field.RightArmy->CurrentState.StateTimeLeft;
  // An army acts on every second step, so one turn has to count for two steps of time. Step 0
  // takes them off the left army's timer and leaves the right one alone; step 1 does the reverse.
  Fixed32 twoSteps = sim->GlobalSettings.TimestepAsFixed32() * Fixed32(2);
  sim->TimestepUpdateOne(nullptr);
  EXPECT_EQ(field.LeftArmy->CurrentState.StateTimeLeft, leftStart - twoSteps);
  EXPECT_EQ(field.RightArmy->CurrentState.StateTimeLeft, rightStart);
  sim->TimestepUpdateOne(nullptr);
  EXPECT_EQ(field.RightArmy->CurrentState.StateTimeLeft, rightStart - twoSteps);
  EXPECT_EQ(field.LeftArmy->CurrentState.StateTimeLeft, leftStart - twoSteps);
}

// Halves are cut to whole numbers: 101 gives 50 and 51 gives 25. A point on the limit is inside,
// but x = 50.5 is outside although it is half of 101, and so is a point one raw unit past y = 25.
TEST(BattlefieldTest, IsInsideIncludesTheTruncatedHalfBounds) {
  ManualTime time;
  SimulationOptions o;
  o.global.BattlefieldLength = 101;
  o.global.BattlefieldWidth = 51;
  auto sim = MakeSimulation(o);
  auto& field = sim->Battlefield();
  struct Case {
    Fixed32 x, y;
    bool inside;
  } cases[] = {
      {Fixed32(50), Fixed32(0), true},    {Fixed32(50) + Fixed32::Half, Fixed32(0), false},
      {Fixed32(-50), Fixed32(-25), true}, {Fixed32(0), Fixed32(25) + Fixed32::FromRaw(1), false},
      {Fixed32(-51), Fixed32(0), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(field.IsInside(Vector2D(c.x, c.y)), c.inside) << c.x.RawValue() << "," << c.y.RawValue();
}

TEST(BattlefieldTest, IdCountersAndInFlightObjectsComeBackWithASavedState) {
  ManualTime time;
  auto sim = MakeSimulation();
  auto& field = sim->Battlefield();
  EXPECT_EQ(field.NextUniqueVolleyID(), 1);
  EXPECT_EQ(field.NextUniqueVolleyID(), 2);
  ProjectileModel& p =
      field.CreateProjectile(ProjectileType::FlamingArrow, Vector2D(Fixed32(5), Fixed32(1)), nullptr,
                             Vector2D(Fixed32(5), Fixed32(1)), 2, false, false);  // no way to go: lands at once
  int32_t projectileID = p.ID();
  // A fight that ends in the next step: one of its units is being taunted.
  const int32_t fightID = field.CreateMeleeFight(*field.LeftArmy->Units[0]->Soldiers[0],
                                                 *field.RightArmy->Units[0]->Soldiers[0])
                              .ID();
  TimelineInfo saved = sim->GetTimelineInfo();
  // Set after the snapshot, so the taunt ends the fight in the running battle only and the
  // restored one does not hold it.
  field.RightArmy->Units[0]->CurrentState.TauntingEnemy = field.LeftArmy->Units[0]->UniqueID;

  sim->TimestepUpdateOne(nullptr);
  EXPECT_EQ(field.GetProjectile(projectileID), nullptr) << "landed";
  EXPECT_TRUE(field.MeleeFights().empty()) << "over";
  // This takes id 3 after the snapshot. A restore that left the counter alone would hand out 4
  // below, where 3 is expected again.
  EXPECT_EQ(field.NextUniqueVolleyID(), 3);

  sim->SetState(saved);
  ASSERT_NE(field.GetProjectile(projectileID), nullptr);
  EXPECT_TRUE(field.GetProjectile(projectileID)
                  ->CurrentState.ToPosition.Equals(Vector2D(Fixed32(5), Fixed32(1))));
  ASSERT_EQ(field.MeleeFights().size(), 1u);
  EXPECT_EQ(field.MeleeFights()[0]->ID(), fightID) << "the fight is back";
  EXPECT_FALSE(field.MeleeFights()[0]->Finished());
  EXPECT_EQ(field.NextUniqueVolleyID(), 3);
  EXPECT_EQ(field.CreateProjectile(ProjectileType::FlamingArrow, Vector2D::Zero, nullptr, Vector2D::Zero, 3, false,
                                   false)
                .ID(),
            projectileID + 1);
}

// A fleeing soldier runs on every step, outside its army's turn. One brought
// back from flight and rolled back to a state where it flees must run again.
TEST(BattlefieldTest, TheFleeingRunEveryStepAlsoAfterARollbackToTheirFlight) {
  ManualTime time;
  auto run = [](bool resurrectAndRollBack) {
    auto sim = MakeSimulation();
    auto& field = sim->Battlefield();
    SoldierModel& s = *field.RightArmy->Units[0]->Soldiers[1];
    s.ChangeState(SoldierStateType::MeleeFlee);
    // The snapshot holds the soldier in flight. Resurrect then ends the flight and four steps pass
    // without it, so whatever the battlefield keeps to find its fleeing soldiers has to be right
    // again after SetState.
    const TimelineInfo fled = sim->GetTimelineInfo();
    if (resurrectAndRollBack) {
      s.Resurrect();
      for (int32_t i = 0; i < 4; ++i) sim->TimestepUpdateOne(nullptr);
      sim->SetState(fled);
    }
    std::vector<Fixed32> timeLeft;
    for (int32_t i = 0; i < 4; ++i) {
      sim->TimestepUpdateOne(nullptr);
      timeLeft.push_back(s.CurrentState.ActionTimeLeft);
    }
    return std::make_pair(timeLeft, sim->StateHash());
  };
  const auto straight = run(false);
  // The right army has its turn only on odd steps, so a timer that falls from each step to the
  // next shows updates outside that turn.
  for (std::size_t i = 1; i < straight.first.size(); ++i)
    EXPECT_LT(straight.first[i], straight.first[i - 1]) << "updated at step " << i;
  EXPECT_EQ(run(true), straight);
}

TEST(BattlefieldTest, WinnerWhenAnArmyHasNoAliveUnit) {
  ManualTime time;
  auto sim = MakeSimulation();
  auto& field = sim->Battlefield();
  bool leftWon = false;
  EXPECT_FALSE(field.DoWeHaveAWinner(leftWon));
  // No step runs in this test, so the unit lists have to be recalculated by hand before the winner
  // is asked for.
  for (auto& u : field.RightArmy->Units) u->ReserveCancelled();
  field.RightArmy->RecalculateUnitLists();
  EXPECT_TRUE(field.DoWeHaveAWinner(leftWon));
  EXPECT_TRUE(leftWon);
  for (auto& u : field.LeftArmy->Units) u->ReserveCancelled();
  field.LeftArmy->RecalculateUnitLists();
  EXPECT_TRUE(field.DoWeHaveAWinner(leftWon));
  EXPECT_TRUE(leftWon) << "both empty";
}

TEST(BattlefieldTest, DuelMirrorsTheRightArmysLanes) {
  ManualTime time;
  for (bool pvp : {false, true}) {
    SimulationOptions o;
    o.isPVP = pvp;
    o.right = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Spearmen, 0, 0}});
    auto sim = MakeSimulation(o);
    auto& right = *sim->Battlefield().RightArmy;
    // Id 100 is the first unit of the right army's text. A duel mirrors its lane, 2 - 0 = 2, and a
    // mission leaves it at 0. The second unit asks for the same slot, so nothing is found under
    // 101.
    ASSERT_NE(right.GetUnit(100), nullptr);
    EXPECT_EQ(right.GetUnit(100)->Y(), pvp ? 2 : 0);
    EXPECT_EQ(right.GetUnit(101), nullptr) << "a second unit on a taken slot is skipped";
    EXPECT_EQ(right.GetUnit(150)->X(), 3);
    EXPECT_EQ(right.GetUnit(150)->Type, UnitType::SaxonMercenaries);
  }
}

}  // namespace
