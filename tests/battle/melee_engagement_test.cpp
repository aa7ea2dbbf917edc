// The units' side of melee: pairing soldiers, the melee line, taunts and fright.
#include <gtest/gtest.h>

#include "battle/sim/BattleSimulation.h"
#include "tests/battle/battle_helpers.h"
#include "tests/battle/melee_fixture.h"

namespace {

using battle_test::ArmyText;
using battle_test::MeleeField;
using battle_test::SimulationOptions;
using namespace VozazaradAderaz;

using U = UnitStateType;

void KeepAlive(UnitModel& unit, std::size_t n) { MeleeField::KeepAlive(unit, n); }

// Links the two units in both directions, since each one holds its own enemy. The state is written
// straight into CurrentState, bypassing ChangeState.
void Fighting(UnitModel& a, UnitModel& b) {
  a.SetEnemy(&b);
  b.SetEnemy(&a);
  a.CurrentState.State = U::MeleeFight;
  b.CurrentState.State = U::MeleeFight;
}

// Both left soldiers are at squared distance 3 * 3 + 1 * 1 = 10 from the right one, so the tie
// falls to the one listed first.
TEST(MeleeEngagementTest, OnlyTheLowerIdUnitPairsAndTheNearestPairGoesFirst) {
  MeleeField m;
  UnitModel &left = m.LeftUnit(), &right = m.RightUnit();
  ASSERT_LT(left.UniqueID, right.UniqueID);
  KeepAlive(left, 2);
  KeepAlive(right, 1);
  Fighting(left, right);
  // Both left soldiers stand as far from the right one: the first one wins.
  MeleeField::Place(m.L(0), 0, 0);
  MeleeField::Place(m.L(1), 0, 2);
  MeleeField::Place(m.R(0), 3, 1);

  // The higher id has to go first here: once the left unit has paired the soldiers, this call
  // could no longer show that it does nothing.
  right.UpdateFightOpportunities();
  EXPECT_FALSE(m.R(0).HasMeleeMoveTarget()) << "the higher id leaves the pairing to the other";
  EXPECT_FALSE(m.L(0).HasMeleeMoveTarget());

  // One call by the lower id sets the targets of both soldiers, so the right unit needs no pairing
  // pass of its own.
  left.UpdateFightOpportunities();
  EXPECT_EQ(m.L(0).CurrentState.MeleeMoveTarget, m.R(0).ID);
  EXPECT_EQ(m.R(0).CurrentState.MeleeMoveTarget, m.L(0).ID);
  EXPECT_FALSE(m.L(1).HasMeleeMoveTarget()) << "the enemy's only place is taken";
  EXPECT_EQ(m.L(0).GetMeleeSlotIndex(m.R(0)), 0);
}

// By true positions the nearest pair is L(1) with R(0), at 40 across and 6 up, against 10 up for
// the pairs of equal index. It is taken first, which leaves L(0) with R(1). Laid over each other,
// the blocks cancel the offset of 10 and equal indexes meet.
TEST(MeleeEngagementTest, AfterAChargeTheFirstPairingMatchesPlacesInsideTheBlocks) {
  for (bool overlay : {true, false}) {
    MeleeField m;
    UnitModel &left = m.LeftUnit(), &right = m.RightUnit();
    KeepAlive(left, 2);
    KeepAlive(right, 2);
    Fighting(left, right);
    MeleeField::Place(m.L(0), -20, 0);
    MeleeField::Place(m.L(1), -20, 4);
    MeleeField::Place(m.R(0), 20, 10);
    MeleeField::Place(m.R(1), 20, 14);
    // Refreshed after the soldiers are placed, so that the boxes describe the new positions when
    // the blocks are laid over each other.
    left.UpdateBoundingBoxes();
    right.UpdateBoundingBoxes();
    left.CurrentState.MeleeOverlayPositions = overlay;

    left.UpdateFightOpportunities();
    // The overlay serves a single pairing: the flag is cleared by the first pass, and later passes
    // go by true positions.
    EXPECT_FALSE(left.CurrentState.MeleeOverlayPositions);
    // Laid on top of each other the lower soldiers meet; by true positions
    // the upper left soldier is nearest the lower right one.
    EXPECT_EQ(m.L(0).CurrentState.MeleeMoveTarget, overlay ? m.R(0).ID : m.R(1).ID) << overlay;
    EXPECT_EQ(m.L(1).CurrentState.MeleeMoveTarget, overlay ? m.R(1).ID : m.R(0).ID) << overlay;
  }
}

// Left unit at lane 1; right units at lanes 0 and 2.
SimulationOptions Lanes() {
  SimulationOptions o;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 1}});
  // Lane 1 is left empty on this side, so the left unit has no enemy straight ahead and must look
  // to its neighbours. The third unit stands in the second row of lane 2.
  o.right = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Swordsmen, 0, 2}, {UnitType::Swordsmen, 1, 2}});
  return o;
}

// A neighbour qualifies if it began to wait no earlier than this unit, at step 5: a start of 5
// passes and 4 does not. Among those that qualify, the one with fewer living soldiers is taken,
// and equal sizes go to lane 2.
TEST(MeleeEngagementTest, AWaitingUnitTurnsToAnEnemyInANeighbouringLane) {
  struct Case {
    std::size_t belowAlive, aboveAlive;
    int32_t belowStart, aboveStart;  // steps at which they began to wait
    int32_t expectedLane;            // -1: keeps waiting
  } cases[] = {
      {8, 8, 5, 5, 2},   // equal size: the lane above
      {3, 8, 5, 5, 0},   // the smaller one
      {8, 8, 5, 4, 0},   // above began to wait earlier than this unit
      {8, 8, 4, 4, -1},  // both earlier
  };
  for (const Case& c : cases) {
    MeleeField m(Lanes());
    UnitModel& own = m.LeftUnit(0);
    UnitModel& below = m.RightUnit(0);
    UnitModel& above = m.RightUnit(1);
    KeepAlive(below, c.belowAlive);
    KeepAlive(above, c.aboveAlive);
    // The soldiers were removed by hand, so the army's unit lists are rebuilt before a unit
    // searches them.
    m.Field().RightArmy->RecalculateUnitLists();
    own.ChangeState(U::MeleeWait);
    below.ChangeState(U::MeleeWait);
    above.ChangeState(U::MeleeWait);
    // Set after the ChangeState calls, so that nothing done on entering the state can replace
    // these start steps.
    own.CurrentState.StateStartTimeStep = 5;
    below.CurrentState.StateStartTimeStep = c.belowStart;
    above.CurrentState.StateStartTimeStep = c.aboveStart;

    own.UpdateMeleeWait(m.sim->GlobalSettings.TimestepAsFixed32());
    if (c.expectedLane < 0) {
      EXPECT_TRUE(own.IsMeleeWaiting());
      EXPECT_EQ(own.Enemy(), nullptr);
      continue;
    }
    UnitModel& taken = c.expectedLane == 0 ? below : above;
    // Taking an enemy in another lane starts with a move, not a fight: the unit takes over the
    // lane number at once and re-forms at its own army's front row start position there.
    EXPECT_TRUE(own.IsRegrouping()) << c.expectedLane;
    EXPECT_EQ(own.Y(), c.expectedLane);
    EXPECT_EQ(taken.Enemy(), &own);
    EXPECT_EQ(own.Enemy(), nullptr) << "re-forming drops it; the other side takes the fight up";
    EXPECT_EQ(own.CurrentState.FrontPosition.y, m.Field().LeftArmy->UnitStartPosition(0, c.expectedLane).y);
  }
}

TEST(MeleeEngagementTest, ARangedUnitWithNothingToFightShootsAtItsEarlierTarget) {
  SimulationOptions o;
  o.left = ArmyText({{UnitType::LongbowArchers, 0, 1}});
  o.right = ArmyText({{UnitType::Swordsmen, 1, 0}});
  MeleeField m(o);
  UnitModel& archers = m.LeftUnit();
  archers.ChangeState(U::MeleeWait);
  // The state holds the target as a unit id, and RangeEnemy() turns it back into the unit. The
  // swordsmen stand in the second row of the next lane, so no melee enemy is taken before the
  // shot.
  archers.CurrentState.FutureRangeEnemy = m.RightUnit().UniqueID;
  archers.UpdateMeleeWait(m.sim->GlobalSettings.TimestepAsFixed32());
  EXPECT_TRUE(archers.IsMeleeRanging());
  EXPECT_EQ(archers.RangeEnemy(), &m.RightUnit());
}

// Left: swordsmen at lane 0 and archers at lane 2; right: a unit at lane 1 and one behind it.
SimulationOptions TauntField() {
  // The target in lane 1 neighbours both left units, which lets the tests compare a melee unit and
  // a ranged one against the same enemy. The axemen behind it decide whether it may be taunted
  // while fighting.
  SimulationOptions o;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::LongbowArchers, 0, 2}});
  o.right = ArmyText({{UnitType::Swordsmen, 0, 1}, {UnitType::Axemen, 1, 1}});
  return o;
}

TEST(MeleeEngagementTest, WhoMayTaunt) {
  struct Case {
    const char* name;
    void (*setup)(MeleeField&);
    bool canTaunt;
  } cases[] = {
      {"a waiting target", [](MeleeField&) {}, true},
      {"not melee-waiting", [](MeleeField& m) { m.LeftUnit().ChangeState(U::Wait); }, false},
      {"a fighting target with a unit behind it", [](MeleeField& m) { m.RightUnit().CurrentState.State = U::MeleeFight; },
       false},
      {"a fighting target alone in its lane",
       [](MeleeField& m) {
         // A fighting target may be pulled away only when no living unit stands behind it in its
         // lane, so the axemen are killed off here.
         m.RightUnit().CurrentState.State = U::MeleeFight;
         battle_test::KillUnit(m.RightUnit(1), 0);
       },
       true},
      {"a swarmed target", [](MeleeField& m) { m.RightUnit().CurrentState.ActivePowerType = PowerType::Swarm; },
       false},
      {"a marching target", [](MeleeField& m) { m.RightUnit().CurrentState.State = U::March; }, false},
  };
  for (const Case& c : cases) {
    MeleeField m(TauntField());
    // Comes before the case's setup, because one case puts the taunter back into a plain wait.
    m.LeftUnit().ChangeState(U::MeleeWait);
    c.setup(m);
    EXPECT_EQ(m.LeftUnit().CanTaunt(m.RightUnit()), c.canTaunt) << c.name;
  }
  MeleeField m(TauntField());
  // The archers are given the same waiting state and an equally near target, so the refusal comes
  // from their weapon.
  m.LeftUnit(1).ChangeState(U::MeleeWait);
  EXPECT_FALSE(m.LeftUnit(1).CanTaunt(m.RightUnit())) << "a unit with a range weapon never taunts";
  EXPECT_FALSE(m.LeftUnit(1).CanTauntAnyone());
  m.LeftUnit().ChangeState(U::MeleeWait);
  EXPECT_TRUE(m.LeftUnit().CanTauntAnyone());
}

// The taunt is held as two ids, one on each unit, and they are cleared at different times. The
// target drops its id as soon as it starts moving to lane 0; the taunter keeps its own until the
// target waits in the melee line, and then the fight begins.
TEST(MeleeEngagementTest, ATauntPullsTheTargetIntoTheTauntersLane) {
  MeleeField m(TauntField());
  UnitModel &taunter = m.LeftUnit(), &target = m.RightUnit();
  taunter.ChangeState(U::MeleeWait);
  // Gives the target a shooting target first, to show that a taunt cancels it.
  target.CurrentState.RangeEnemy = taunter.UniqueID;
  taunter.TauntEnemy(target);
  EXPECT_TRUE(taunter.IsMeleeTaunting());
  EXPECT_TRUE(target.IsTaunted());
  EXPECT_EQ(target.RangeEnemy(), nullptr);
  EXPECT_EQ(target.CurrentState.TauntingEnemy, taunter.UniqueID);

  target.UpdateTaunted();
  EXPECT_TRUE(target.IsRegrouping()) << "it re-forms in the taunter's lane";
  EXPECT_EQ(target.Y(), taunter.Y());
  EXPECT_EQ(target.X(), 0);
  EXPECT_EQ(target.CurrentState.TauntingEnemy, UnitModel::NoUnit);

  taunter.UpdateTaunt();
  EXPECT_TRUE(taunter.IsMeleeTaunting()) << "waits until the target stands in the melee line";
  // Puts the target into the state it would reach after re-forming, without running the steps in
  // between.
  target.ChangeState(U::MeleeWait);
  taunter.UpdateTaunt();
  EXPECT_TRUE(taunter.IsMeleeFighting());
  EXPECT_EQ(taunter.CurrentState.TauntedEnemy, UnitModel::NoUnit);
  EXPECT_EQ(target.Enemy(), &taunter);

  // A taunter whose enemy is someone else gives up.
  MeleeField other(TauntField());
  other.LeftUnit().ChangeState(U::MeleeWait);
  other.LeftUnit().TauntEnemy(other.RightUnit());
  // Replaces the enemy while the taunt is pending. The taunter then returns to waiting and also
  // lets go of the new enemy, instead of fighting it.
  other.LeftUnit().SetEnemy(&other.RightUnit(1));
  other.LeftUnit().UpdateTaunt();
  EXPECT_TRUE(other.LeftUnit().IsMeleeWaiting());
  EXPECT_EQ(other.LeftUnit().Enemy(), nullptr);
}

// Right army with WarCry at the given rank (its value is the rank); left with none.
SimulationOptions WarCry(int32_t rank) {
  SimulationOptions o;
  // Rank 0 keeps the default right army, so the same helper also gives the case without a war cry.
  if (rank > 0) o.right = ArmyText({{UnitType::Swordsmen, 0, 0}}, {{PowerType::WarCry, rank}});
  return o;
}

// The chance is read as a percentage from the army of the current enemy: rank 2 gives 2 / 100. It
// is therefore zero before the units are linked, and stays zero for the side whose enemy has no
// war cry.
TEST(MeleeEngagementTest, FleeChanceComesFromTheEnemyArmysWarCry) {
  struct Case {
    int32_t rank;
    Fixed32 chance;
  } cases[] = {{0, Fixed32::Zero}, {2, Fixed32(2) / Fixed32::OneHundred}, {3, Fixed32(3) / Fixed32::OneHundred}};
  for (const Case& c : cases) {
    MeleeField m(WarCry(c.rank));
    EXPECT_EQ(m.LeftUnit().FleeChance(), Fixed32::Zero) << "without an enemy";
    Fighting(m.LeftUnit(), m.RightUnit());
    EXPECT_EQ(m.LeftUnit().FleeChance(), c.chance) << c.rank;
    EXPECT_EQ(m.RightUnit().FleeChance(), Fixed32::Zero) << "the left army has no war cry";
  }
}

TEST(MeleeEngagementTest, WarCryFrightensTheMeleeEnemyAndFrightEndsItsPower) {
  MeleeField m(WarCry(1));
  UnitModel &crier = m.RightUnit(), &enemy = m.LeftUnit();
  Fighting(crier, enemy);
  enemy.CurrentState.ActivePowerType = PowerType::ShieldWall;
  // The random stream is shared by the simulation, so one extra draw would shift the later rolls;
  // comparing the index before and after shows that none was made.
  const int32_t draws = m.sim->Random.NextIndex();
  // Starting the power acts on the enemy at once: it ends the running shield wall and sets two
  // seconds until the first flee check.
  crier.StartPower(PowerType::WarCry, 10);
  EXPECT_TRUE(enemy.Frightened());
  EXPECT_EQ(enemy.CurrentState.MeleeDelayToNextFleeCheck, Fixed32::Two);
  EXPECT_EQ(enemy.ActivePowerType(), PowerType::None);
  EXPECT_EQ(m.sim->Random.NextIndex(), draws) << "no medal: nothing is rolled";

  // Without its enemy the melee step ends the fright.
  enemy.SetEnemy(nullptr);
  enemy.UpdateMelee();
  EXPECT_FALSE(enemy.Frightened());
  EXPECT_TRUE(enemy.IsRegrouping());
}

TEST(MeleeEngagementTest, AFrightenedUnitWithoutWarCryOrBattleCryAgainstItNeverFlees) {
  MeleeField m;
  Fighting(m.LeftUnit(), m.RightUnit());
  // The fright is set by hand while the flee chance is zero, so the rolls due at 2 and 7 seconds
  // must both fail.
  m.LeftUnit().Frightened(true);
  battle_test::Steps(*m.sim, 500);  // ten seconds: rolls at 2 s, then every 5 s
  for (const auto& s : m.LeftUnit().Soldiers) EXPECT_FALSE(s->IsFleeing());
}

}  // namespace
