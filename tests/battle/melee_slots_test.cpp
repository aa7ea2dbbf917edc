// The soldier's ring of melee places, claiming and releasing targets, and the
// walk to a claimed enemy.
#include <gtest/gtest.h>

#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "tests/battle/battle_helpers.h"
#include "tests/battle/melee_fixture.h"

namespace {

using battle_test::ArmyText;
using battle_test::MeleeField;
using battle_test::SimulationOptions;
using namespace VozazaradAderaz;

// Infantry and cavalry on both sides: unit 0 swordsmen, unit 1 light cavalry.
SimulationOptions MixedArmies() {
  SimulationOptions o;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::LightCavalry, 0, 1}});
  o.right = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::LightCavalry, 0, 1}});
  return o;
}

// The number of places and their angles come from the pairing of infantry and cavalry, not from
// the soldier alone. Angles are in degrees relative to the ring's rotation, so that rotation is
// set to zero to compare them directly.
TEST(MeleeSlotsTest, PlacesInUseAndTheirAnglesDependOnBothKinds) {
  MeleeField m(MixedArmies());
  struct Case {
    std::size_t ownUnit, enemyUnit;
    int32_t count;
    std::vector<float> angles;
  } cases[] = {
      {0, 0, 4, {0, 90, 180, 270}},      // infantry against infantry: evenly around
      {0, 1, 3, {0, 120, 240}},          // infantry against cavalry
      {1, 0, 4, {-120, -45, 45, 120}},   // a rider against infantry: its flanks
      {1, 1, 2, {-90, 90}},              // riders side by side
  };
  for (const Case& c : cases) {
    SoldierModel& s = m.L(0, c.ownUnit);
    SoldierModel& enemy = m.R(0, c.enemyUnit);
    // The unit's enemy has to be set first: the count without a soldier, the angles and the
    // positions take the enemy's kind from it.
    m.LeftUnit(c.ownUnit).SetEnemy(&m.RightUnit(c.enemyUnit));
    MeleeField::Place(s, 0, 0);
    s.CurrentState.MeleeFightSlotsRotation = Fixed32::Zero;
    EXPECT_EQ(s.MeleeFightSlotCount(&enemy), c.count) << c.ownUnit << c.enemyUnit;
    EXPECT_EQ(s.MeleeFightSlotCount(nullptr), c.count) << "the unit's enemy decides without a soldier";
    Fixed32 distance = s.MeleeFightDistance(m.RightUnit(c.enemyUnit).IsCavalry());
    for (int32_t i = 0; i < c.count; ++i) {
      EXPECT_NEAR(static_cast<float>(s.GetMeleeSlotAngleLocal(i)), c.angles[static_cast<std::size_t>(i)], 0.01f)
          << c.ownUnit << c.enemyUnit << " place " << i;
      // The soldier stands at the origin, so the length of a place's position is its distance from
      // the soldier, and it must equal the melee distance for that kind of enemy.
      EXPECT_NEAR(static_cast<float>(s.GetMeleeSlotPosition(i).Magnitude()), static_cast<float>(distance), 0.01f);
    }
  }
  // Place 0 of an infantry soldier facing +x lies straight ahead.
  m.LeftUnit(0).SetEnemy(&m.RightUnit(0));
  // The second case left unit 0 with a cavalry enemy, hence the reset to infantry. At angle 0 and
  // an infantry distance of 1.8 m the place is (1.8, 0).
  EXPECT_NEAR(static_cast<float>(m.L(0).GetMeleeSlotPosition(0).x), 1.8f, 0.01f);
  EXPECT_NEAR(static_cast<float>(m.L(0).GetMeleeSlotPosition(0).y), 0.0f, 0.01f);
}

// A claim writes four things: each soldier's entry in the other's ring and each one's move target.
// Releasing must undo them together, or one side would keep walking to, or holding a place for, a
// soldier that has left.
TEST(MeleeSlotsTest, ClaimingFillsBothRingsAndReleasingEmptiesThem) {
  MeleeField m;
  SoldierModel &l0 = m.L(0), &r0 = m.R(0), &r1 = m.R(1);
  m.LeftUnit().SetEnemy(&m.RightUnit());
  m.RightUnit().SetEnemy(&m.LeftUnit());

  // The first number is the place in the claimer's own ring, the last the place in the enemy's
  // ring.
  l0.ClaimMeleeTarget(1, r0, 2);
  EXPECT_EQ(l0.GetMeleeSlotIndex(r0), 1);
  EXPECT_EQ(r0.GetMeleeSlotIndex(l0), 2);
  EXPECT_EQ(l0.CurrentState.MeleeMoveTarget, r0.ID);
  EXPECT_EQ(r0.CurrentState.MeleeMoveTarget, l0.ID) << "the two walk toward each other";
  EXPECT_EQ(l0.GetFirstFilledMeleeSlotIndex(), 1);

  // An enemy already walking elsewhere keeps its own target.
  m.L(1).ClaimMeleeTarget(0, r0, 0);
  EXPECT_EQ(r0.CurrentState.MeleeMoveTarget, l0.ID);

  // r0 was walking toward l0, so its target is cleared along with l0's. An index of -1 means that
  // the soldier is not in the ring.
  l0.ReleaseMeleeTarget(true);
  EXPECT_EQ(l0.GetMeleeSlotIndex(r0), -1);
  EXPECT_EQ(r0.GetMeleeSlotIndex(l0), -1);
  EXPECT_FALSE(l0.HasMeleeMoveTarget());
  EXPECT_EQ(r0.CurrentState.MeleeMoveTarget, MeleeFight::NoSoldier);
  EXPECT_EQ(l0.GetFirstFilledMeleeSlotIndex(), -1);

  // Four places are in use against infantry, so four entries fill the ring.
  for (int32_t i = 0; i < 4; ++i) l0.SetSlot(m.R(static_cast<std::size_t>(i)), i);
  EXPECT_FALSE(l0.HasFreeMeleeFightSlot());
  // Clearing frees place 1 alone; the others don't move up, so the third soldier is still at place
  // 2.
  l0.ClearSlot(r1);
  EXPECT_TRUE(l0.HasFreeMeleeFightSlot());
  EXPECT_EQ(l0.GetMeleeSlotIndex(m.R(2)), 2);
  l0.ClearAllMeleeFightSlots();
  EXPECT_EQ(l0.GetFirstFilledMeleeSlotIndex(), -1);
}

TEST(MeleeSlotsTest, AnEnemyMovesToTheNearestFreePlace) {
  MeleeField m;
  SoldierModel &l0 = m.L(0), &r0 = m.R(0), &r1 = m.R(1);
  m.LeftUnit().SetEnemy(&m.RightUnit());
  MeleeField::Place(l0, 0, 0);
  l0.CurrentState.MeleeFightSlotsRotation = Fixed32::Zero;
  // Standing exactly on place 2 makes its distance zero, so no other place can be nearer.
  r0.CurrentState.Position = l0.GetMeleeSlotPosition(2);
  EXPECT_EQ(l0.GetClosestMeleeSlotIndex(r0), 2);

  l0.SetSlot(r0, 0);
  // The ring now disagrees with the field: r0 is entered at place 0 but stands on place 2, which
  // is held by r1 far away at (50, 50). An occupied place is not taken over, so r0 stays at 0
  // until r1 is cleared.
  l0.SetSlot(r1, 2);
  MeleeField::Place(r1, 50, 50);
  l0.UpdateBestMeleeFightSlots();
  EXPECT_EQ(l0.GetMeleeSlotIndex(r0), 0) << "its nearest place is taken";
  l0.ClearSlot(r1);
  l0.UpdateBestMeleeFightSlots();
  EXPECT_EQ(l0.GetMeleeSlotIndex(r0), 2);
  // Beyond 100 m no place is nearer than the search's start.
  MeleeField::Place(r1, 200, 0);
  EXPECT_EQ(l0.GetClosestMeleeSlotIndex(r1), 0);
}

// The checks build on each other's state, so their order matters: fleeing, then a running fight,
// then a full ring, then a second fighter, then the taunt.
TEST(MeleeSlotsTest, WhoCanBeFought) {
  MeleeField m;
  m.LeftUnit().SetEnemy(&m.RightUnit());
  m.RightUnit().SetEnemy(&m.LeftUnit());
  SoldierModel &l0 = m.L(0), &l1 = m.L(1), &l2 = m.L(2), &r0 = m.R(0), &r1 = m.R(1);
  EXPECT_TRUE(l0.CanMeleeFightEnemy(r0));

  r1.CurrentState.MeleeFleeState = MeleeFleeStateType::Run;
  EXPECT_FALSE(l0.CanMeleeFightEnemy(r1)) << "a fleeing enemy";
  // Without this reset the next refusal of r1 could come from its fleeing instead of from l0's
  // fight.
  r1.CurrentState.MeleeFleeState = MeleeFleeStateType::None;

  MeleeFight& fight = MeleeField::Engage(l0, r0);
  EXPECT_FALSE(l0.CanMeleeFightEnemy(r1)) << "already fighting";
  EXPECT_TRUE(l1.CanMeleeFightEnemy(r0)) << "r0 has free places: l1 may join";
  // Soldiers 4 to 7 fill the ring, which keeps l1 and l2 out of it as genuine newcomers.
  for (int32_t i = 0; i < 4; ++i) r0.SetSlot(m.L(static_cast<std::size_t>(4 + i)), i);
  EXPECT_FALSE(l1.CanMeleeFightEnemy(r0)) << "r0's ring is full and r0 cannot leave alone";
  // With r1 on its side, r0 can be drawn out of the fight without leaving that side empty, so the
  // full ring no longer rules it out.
  fight.AddFighter(r1);
  EXPECT_TRUE(l2.CanMeleeFightEnemy(r0)) << "r0 has a friend: it may be stolen";

  m.RightUnit().ChangeState(UnitStateType::Taunted);
  EXPECT_FALSE(l2.CanMeleeFightEnemy(r0)) << "a taunted unit's soldier";
}

// The target is written directly instead of claimed, because a claim would fill the ring. Both
// stand on one point, so the rider has arrived by its first update, and that one update must put
// both soldiers into the same fight.
TEST(MeleeSlotsTest, ARiderArrivingWithAnEmptyRingStillStartsItsFight) {
  MeleeField m(MixedArmies());
  SoldierModel& rider = m.L(0, 1);
  SoldierModel& foot = m.R(0, 0);
  m.LeftUnit(1).SetEnemy(&m.RightUnit(0));
  MeleeField::Place(foot, 0, 0);
  MeleeField::Place(rider, 0, 0);
  rider.CurrentState.MeleeMoveTarget = foot.ID;
  rider.ChangeState(SoldierStateType::MeleeMove);
  ASSERT_EQ(rider.GetFirstFilledMeleeSlotIndex(), -1);

  rider.UpdateStateMeleeMove(m.sim->GlobalSettings.TimestepAsFixed32());
  EXPECT_EQ(rider.State(), SoldierStateType::MeleeFight);
  ASSERT_NE(rider.CurrentMeleeFight(), nullptr);
  EXPECT_EQ(foot.CurrentMeleeFight(), rider.CurrentMeleeFight());
}

TEST(MeleeSlotsTest, ASoldierWhoseTargetFleesSlowsDownBeforeItLetsGo) {
  MeleeField m;
  SoldierModel &l0 = m.L(0), &r0 = m.R(0);
  m.LeftUnit().SetEnemy(&m.RightUnit());
  MeleeField::Place(l0, 0, 0);
  MeleeField::Place(r0, 5, 0);
  l0.ClaimMeleeTarget(0, r0, 0);
  l0.ChangeState(SoldierStateType::MeleeMove);
  // The flight begins only after l0 has claimed r0 and is on its way.
  r0.CurrentState.MeleeFleeState = MeleeFleeStateType::Run;
  const Fixed32 dt = m.sim->GlobalSettings.TimestepAsFixed32();

  // The test sets the actual speed by hand in place of the steps of slowing down. At 1 the soldier
  // only asks for speed zero and keeps its target; at 0.1 it is slow enough to release it and
  // wait.
  l0.CurrentState.MoveSpeed = Fixed32::One;
  l0.UpdateStateMeleeMove(dt);
  EXPECT_EQ(l0.State(), SoldierStateType::MeleeMove);
  EXPECT_EQ(l0.CurrentState.TargetMoveSpeed, Fixed32::Zero);
  EXPECT_EQ(l0.CurrentState.MeleeMoveTarget, r0.ID) << "still slowing down";

  l0.CurrentState.MoveSpeed = Fixed32::OneTenth;
  l0.UpdateStateMeleeMove(dt);
  EXPECT_EQ(l0.State(), SoldierStateType::MeleeWait);
  EXPECT_FALSE(l0.HasMeleeMoveTarget());
  EXPECT_EQ(r0.GetMeleeSlotIndex(l0), -1) << "both places cleared";
}

TEST(MeleeSlotsTest, OfTwoRidersWalkingAtEachOtherTheLowerIdWaits) {
  MeleeField m(MixedArmies());
  SoldierModel& a = m.L(0, 1);
  SoldierModel& b = m.R(0, 1);
  m.LeftUnit(1).SetEnemy(&m.RightUnit(1));
  m.RightUnit(1).SetEnemy(&m.LeftUnit(1));
  MeleeField::Place(a, 0, 0);
  MeleeField::Place(b, 3, 0);
  // One claim is enough for both riders: b had no target, so it is given a as its own.
  a.ClaimMeleeTarget(0, b, 1);
  a.ChangeState(SoldierStateType::MeleeMove);
  b.ChangeState(SoldierStateType::MeleeMove);
  // The rule goes by id, so the test first makes sure that a has the lower one.
  ASSERT_LT(a.ID, b.ID);
  const Fixed32 dt = m.sim->GlobalSettings.TimestepAsFixed32();
  // Both start with a wanted speed of 1, so the zero expected for a can only come from its update.
  // If both held back, neither would close the 3 m between them.
  a.CurrentState.TargetMoveSpeed = Fixed32::One;
  b.CurrentState.TargetMoveSpeed = Fixed32::One;
  a.UpdateStateMeleeMove(dt);
  b.UpdateStateMeleeMove(dt);
  EXPECT_EQ(a.CurrentState.TargetMoveSpeed, Fixed32::Zero) << "the lower id holds back";
  EXPECT_GT(b.CurrentState.TargetMoveSpeed, Fixed32::Zero) << "the higher id comes on";
}

}  // namespace
