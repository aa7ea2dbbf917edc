// The soldier model: construction, quadrants, the action clock, fleeing and
// dying, walking in formation, slot changes, the charge strike and the saved
// state. Each test drives one soldier's update directly, with the unit's
// doubled step time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle/soldier_fixture.h"
#include "tests/battle/battle_helpers.h"

namespace {

using namespace VozazaradAderaz;
using battle_test::ArmyText;
using battle_test::MakeSimulation;
using battle_test::ManualTime;
using battle_test::SimulationOptions;
using Category = BattleAnimCategoryType;

using battle_test::kUnitStep;

Vector2D At(Fixed32 x, Fixed32 y) {
  return Vector2D(x, y);
}


// The digest covers CurrentState alone, so a soldier field kept outside that struct can change
// without the tests here noticing. Equal digests stand for an unchanged state.
uint64_t Hash(const SoldierModel& s) {
  StateHasher h;
  s.CurrentState.HashInto(h);
  return h.Digest();
}

// Builds a soldier with the dead flag set and checks that an update leaves it alone. The digest
// and the random index are both taken before Update, because a stray draw would change no field of
// this soldier yet still shift the numbers that later soldiers receive.
TEST(SoldierModelTest, ASoldierCreatedDeadStaysDead) {
  battle_test::UnitsField f;
  SoldierModel dead(4242, *f.left, Vector2D(), *f.sim, true);
  EXPECT_TRUE(dead.IsDead());
  EXPECT_EQ(dead.Radius(), Fixed32::Zero);
  // A soldier that dies during the battle records the simulation's current step instead, as the
  // dying test further down shows.
  EXPECT_EQ(dead.CurrentState.TimestepOfDeath, -10000);
  EXPECT_EQ(dead.CurrentState.MeleeFightSlots.size(), 4u) << "max(2, 4, vs cavalry 3, vs infantry 4)";
  uint64_t before = Hash(dead);
  int32_t draws = f.Draws();
  dead.Update(kUnitStep);
  EXPECT_EQ(Hash(dead), before);
  EXPECT_EQ(f.Draws(), draws);
  const SoldierModel& alive = *f.left->Soldiers[0];
  EXPECT_EQ(alive.State(), SoldierStateType::Unit);
  EXPECT_EQ(alive.Radius(), f.sim->GlobalSettings.SoldierRadius());
  EXPECT_EQ(alive.Rotation(), Fixed32(f.left->ForwardAngle()));
  // Units of one type share one animation set, built from their six groups.
  ASSERT_NE(f.left->Actions, nullptr);
  // The pointers themselves are compared, so both units must use the very same object and not two
  // equal copies. Changing the set through one unit would therefore change it for the other.
  EXPECT_EQ(f.left->Actions, f.right->Actions);
  EXPECT_NE(f.left->Actions->GetVariations(Category::LocomoFleeDropWeapon), nullptr) << "from the flee group";
}

// Sweeps the turn angle over the edges between quadrants. The front takes in both -45 and 45, the
// sides reach up to and including 135 degrees, and anything beyond that is the back.
TEST(SoldierModelTest, QuadrantsAroundTheFacing) {
  battle_test::UnitsField f;
  SoldierModel& s = *f.left->Soldiers[0];
  // With the soldier at the origin, the target's position is also the direction to it, so its
  // angle can be used as it is.
  s.CurrentState.Position = Vector2D();
  const Vector2D ahead(Fixed32::One, Fixed32::Two);
  const Fixed32 toward = -ahead.GetAngle();  // the facing that looks straight at it
  struct Case {
    Fixed32 d;  // the turn to face the target
    SoldierQuadrantType quadrant;
    // What is left to turn once the quadrant's own middle angle is taken off. At 45.5 the middle
    // is 90, which leaves -44.5; at -136 it is -180, which leaves 44.
    Fixed32 rest;
    // Riders have no pure front or back. The sign of the turn picks the side, with zero counted as
    // right, and the table finds 45.5 still in front but -100 already to the rear.
    SoldierCavalryQuadrantType cavalry;
  };
  const Fixed32 half = Fixed32::Half;
  const Case cases[] = {
      {Fixed32::Zero, SoldierQuadrantType::Front, Fixed32::Zero, SoldierCavalryQuadrantType::RightFront},
      {Fixed32(45), SoldierQuadrantType::Front, Fixed32(45), SoldierCavalryQuadrantType::RightFront},
      {Fixed32(-45), SoldierQuadrantType::Front, Fixed32(-45), SoldierCavalryQuadrantType::LeftFront},
      {Fixed32(45) + half, SoldierQuadrantType::Right, -Fixed32(44) - half, SoldierCavalryQuadrantType::RightFront},
      {Fixed32(-100), SoldierQuadrantType::Left, Fixed32(-10), SoldierCavalryQuadrantType::LeftRear},
      {Fixed32(-135), SoldierQuadrantType::Left, Fixed32(-45), SoldierCavalryQuadrantType::LeftRear},
      {Fixed32(135), SoldierQuadrantType::Right, Fixed32(45), SoldierCavalryQuadrantType::RightRear},
      {Fixed32(-136), SoldierQuadrantType::Back, Fixed32(44), SoldierCavalryQuadrantType::LeftRear},
      {Fixed32(170), SoldierQuadrantType::Back, Fixed32(-10), SoldierCavalryQuadrantType::RightRear},
  };
  for (const Case& c : cases) {
    // Turning away by d from the facing that looks at the target leaves exactly d to turn back.
    // For d = 45 the soldier faces toward - 45.
    s.SetRotation(toward - c.d);
    // An exact match is required before the quadrants are looked at, since a rounding error at 45
    // or 135 would push the case over an edge and test the wrong quadrant.
    ASSERT_EQ(s.GetDeltaAngleToPosition(ahead), c.d);
    EXPECT_EQ(s.GetTargetQuadrant(ahead), c.quadrant) << c.d.ToString();
    EXPECT_EQ(s.GetTargetQuadrantAngle(ahead), c.rest) << c.d.ToString();
    EXPECT_EQ(s.GetTargetCavalryQuadrant(ahead), c.cavalry) << c.d.ToString();
  }
}

// Replaces the unit's animations with a small table of known lengths, then follows one turn from
// its start delay to the last degree of rotation.
TEST(SoldierModelTest, ActionsTimeTurnAndSyncAndDrawOnlyBetweenSeveralVariations) {
  battle_test::UnitsField f;
  SoldierModel& s = *f.left->Soldiers[0];
  BattleAnimGroup group;
  // Fills one category from pairs of index and length in milliseconds. The sync time is a quarter
  // of the length, so clips of different lengths also differ in sync time, which the delay check
  // below depends on.
  auto add = [&](Category c, std::vector<std::pair<int32_t, int32_t>> variations) {
    auto category = std::make_unique<BattleAnimCategory>();
    category->Variations.emplace();
    for (auto [index, length] : variations) {
      auto info = std::make_unique<BattleAnimInfo>();
      info->Index = index;
      info->LengthInMs = length;
      info->SyncTimeInMs = length / 4;
      category->Variations->push_back(std::move(info));
    }
    (*group.Categories)[static_cast<std::size_t>(c)] = std::move(category);
  };
  add(Category::LocomoTurnLeft90, {{11, 1500}});
  add(Category::AttackMiss, {{21, 800}, {22, 1200}});
  // Points the left unit at the local table instead of editing the set it shares with the right
  // unit.
  f.left->Actions = &group;

  int32_t draws = f.Draws();
  EXPECT_EQ(s.GetRandomAction(Category::LocomoTurnLeft90)->Index, 11);
  EXPECT_EQ(f.Draws(), draws) << "one variation: no draw";
  EXPECT_NE(s.GetRandomAction(Category::AttackMiss), nullptr);
  EXPECT_EQ(f.Draws(), draws + 1);
  // The lookup answers a missing category with null, and PlayActionCategory has to cope with that
  // null without starting an action.
  EXPECT_EQ(s.GetRandomAction(Category::ChargeKill), nullptr) << "a category the table lacks";
  s.PlayActionCategory(Category::ChargeKill, 0);
  EXPECT_FALSE(s.ExecutingAction()) << "plays nothing instead of reading past the table";

  // The second miss clip lasts 1200 ms and syncs at 300 ms. The turn lasts 1500 ms and syncs at
  // 375 ms.
  const BattleAnimInfo& syncTo = *(*(*group.Categories)[static_cast<std::size_t>(Category::AttackMiss)]->Variations)[1];
  const BattleAnimInfo& turn = *s.GetRandomAction(Category::LocomoTurnLeft90);
  const Fixed32 rotation = s.Rotation();
  // Plays the turn at double speed, 0.1 s late, over -90 degrees, lined up with the sync moment of
  // the other clip.
  s.PlayActionCategory(Category::LocomoTurnLeft90, Fixed32::Two, Fixed32::OneTenth, -90, &syncTo);
  const auto& st = s.CurrentState;
  EXPECT_EQ(st.ActionIndex, 11);
  EXPECT_EQ(st.ActionCategory, Category::LocomoTurnLeft90);
  // The turn reaches its sync moment 75 ms later than the other clip does, so it has to start that
  // much sooner: 0.1 + 0.3 - 0.375 = 0.025 s.
  EXPECT_EQ(st.ActionStartDelay, Fixed32::OneTenth + (syncTo.SyncTime() - turn.SyncTime())) << "0.1 s - 75 ms";
  EXPECT_EQ(st.ActionRotationRemaining, Fixed32(-90));
  // Degrees per second, scaled by the playing speed: 2 * -90 / 1.5 = -120.
  EXPECT_EQ(st.ActionRotationVelocity, (Fixed32::Two * Fixed32(-90)) / turn.Length());
  // The time left is counted in clip time and is not divided by the speed. The speed comes in when
  // the clock advances.
  EXPECT_EQ(st.ActionTimeLeft, turn.Length() - f.sim->GlobalSettings.SoldierActionShortenTime());
  const int32_t started = st.ActionStartID;

  // The clock waits for the start delay, then runs at the action's speed.
  s.Update(kUnitStep);
  EXPECT_EQ(st.ActionTimeDone, Fixed32::Zero);
  // One update of 0.04 s takes the 0.025 s delay to about -0.015. That surplus is not passed on to
  // the clock, which is why the next update brings it to exactly one step times the speed.
  EXPECT_LT(st.ActionStartDelay, Fixed32::Zero) << "25 ms of delay are used up";
  s.Update(kUnitStep);
  EXPECT_EQ(st.ActionTimeDone, kUnitStep * Fixed32::Two);
  while (s.ExecutingAction()) s.Update(kUnitStep);
  EXPECT_EQ(st.ActionTimeLeft, Fixed32::Zero);
  // Running out must not start the action again, and a changed start ID would show that it had.
  EXPECT_EQ(st.ActionStartID, started);
  // The turn is spread over the clip's whole length, longer than the shortened clock.
  EXPECT_LT(st.ActionRotationRemaining, Fixed32::Zero);
  // Another 0.4 s is ample for the part of the turn that the shortened clock left over.
  for (int i = 0; i < 10; ++i) s.Update(kUnitStep);
  EXPECT_EQ(st.ActionRotationRemaining, Fixed32::Zero);
  EXPECT_EQ(st.ActionRotationVelocity, Fixed32::Zero);
  // DeltaAngle compares the two facings across the wrap at 360 degrees. Two degrees of slack allow
  // for the rounding of the rotation's many small steps.
  EXPECT_LT(Fixed32::Abs(Fixed32::DeltaAngle(rotation - Fixed32(90), s.Rotation())), Fixed32::Two);
}

// Sets the war cry to 100 percent at each of its three ranks, so that an enemy carrying it makes
// fleeing certain and the flee tests need no luck.
std::shared_ptr<BattleSystemSetup> CertainWarCry() {
  auto t = battle_test::BattleTuning();
  (*t->Powers)[static_cast<std::size_t>(PowerType::WarCry)]->RankValues = std::vector<int32_t>{100, 100, 100};
  return t;
}

// Follows a flight through its phases of dropping the weapon, turning and running, and then over
// the line where it ends in death. A soldier in the middle of a fight is checked first, because it
// takes a different path.
TEST(SoldierModelTest, FleeingDropsTheWeaponTurnsRunsAndDiesBeyondTheLine) {
  SimulationOptions o;
  o.tuning = CertainWarCry();
  o.right = ArmyText({{UnitType::Swordsmen, 0, 0}}, {{PowerType::WarCry, 1}});
  battle_test::UnitsField f(o);
  // The flee chance depends on the opposing unit's war cry, so the enemy has to be set before the
  // chance is read.
  f.left->SetEnemy(f.right);
  ASSERT_EQ(f.left->FleeChance(), Fixed32::One);

  SoldierModel& fighter = *f.left->Soldiers[1];
  fighter.CurrentState.State = SoldierStateType::MeleeFight;
  int32_t draws = f.Draws();
  // For a soldier in a melee fight TryToFlee just leaves a mark. Its state has to stay as it is,
  // since the fight still holds it.
  fighter.TryToFlee();
  EXPECT_EQ(f.Draws(), draws) << "a certain chance draws nothing";
  EXPECT_EQ(fighter.State(), SoldierStateType::MeleeFight) << "the fight lets it go later";
  EXPECT_TRUE(fighter.MustMeleeFightFlee());

  SoldierModel& s = *f.left->Soldiers[0];
  s.TryToFlee();
  ASSERT_EQ(s.State(), SoldierStateType::MeleeFlee);
  EXPECT_EQ(s.MeleeFleeState(), MeleeFleeStateType::DropWeapon);
  EXPECT_EQ(s.CurrentState.ActionCategory, Category::LocomoFleeDropWeapon);
  // The unit drops the soldier from its living at the start of the flight, long before the soldier
  // reaches the line and dies.
  EXPECT_EQ(std::count(f.left->AliveSoldiers.begin(), f.left->AliveSoldiers.end(), &s), 0) << "the unit was told";
  EXPECT_FALSE(s.FleeingHasDroppedWeapons());
  while (s.ExecutingAction()) s.Update(kUnitStep);
  // The loop stops in the update that ends the action. The next phase is entered one update later,
  // hence the extra call here and after the turn.
  s.Update(kUnitStep);
  EXPECT_EQ(s.MeleeFleeState(), MeleeFleeStateType::Turn);
  EXPECT_EQ(s.CurrentState.ActionCategory, Category::LocomoFleeTurn180) << "toward the own army's rear";
  while (s.ExecutingAction()) s.Update(kUnitStep);
  s.Update(kUnitStep);
  EXPECT_EQ(s.MeleeFleeState(), MeleeFleeStateType::Run);
  Fixed32 optimal = f.sim->ChargeSettings.OptimalSpeed(*f.left);
  // The running speed may differ from the optimal charge speed by up to 30 percent either way, so
  // an optimal speed of 5 would allow 3.5 to 6.5.
  EXPECT_GE(s.CurrentState.TargetMoveSpeed, optimal * (Fixed32::One - Fixed32::ThreeTenth));
  EXPECT_LE(s.CurrentState.TargetMoveSpeed, optimal * (Fixed32::One + Fixed32::ThreeTenth));

  // The line: a left-side soldier whose x rounds to -250 still runs; -251 ends it.
  s.CurrentState.MoveSpeed = Fixed32::Zero;
  // -250.4 rounds to -250, which is still inside the line. The speed was set to zero so that the
  // step taken in this update cannot carry the soldier across.
  s.CurrentState.Position.x = Fixed32(-250) - Fixed32::FourTenth;
  s.Update(kUnitStep);
  EXPECT_EQ(s.State(), SoldierStateType::MeleeFlee);
  s.CurrentState.Position.x = Fixed32(-250) - Fixed32::SixTenth;
  // These values are ones a normal update would count down or act upon. They are set just before
  // the soldier crosses at -250.6, so that the checks below can prove the update stopped at the
  // death.
  s.CurrentState.SkillOrPowerUsed = 3;
  s.CurrentState.SkillOrPowerUsedDelay = Fixed32::ThreeTenth;
  s.CurrentState.DelayToRangeFire = Fixed32::OneTenth;
  s.CurrentState.DeltaRotation = Fixed32::Ten;
  s.CurrentState.TargetMoveSpeed = Fixed32::Five;
  s.CurrentState.MoveSpeed = Fixed32::Zero;
  const Fixed32 radius = s.Radius();
  // Taken while the soldier is already fleeing, so the comparison covers the death at the line and
  // not the start of the flight.
  const int32_t deadBefore = f.left->DeadSoldierCount();
  s.Update(kUnitStep);
  EXPECT_EQ(s.State(), SoldierStateType::Dying);
  EXPECT_EQ(f.left->DeadSoldierCount(), deadBefore) << "a fled soldier's death is not reported";
  // In that same update the radius shrinks at the dying rate; nothing else moves on.
  EXPECT_EQ(s.Radius(), radius - kUnitStep * f.sim->GlobalSettings.SoldierRadiusSpeedDying());
  EXPECT_EQ(s.CurrentState.SkillOrPowerUsedDelay, Fixed32::ThreeTenth);
  EXPECT_EQ(s.CurrentState.DelayToRangeFire, Fixed32::OneTenth);
  EXPECT_EQ(s.CurrentState.DeltaRotation, Fixed32::Ten);
  EXPECT_EQ(s.CurrentState.MoveSpeed, Fixed32::Zero);
}

// Mirrors the line at x = 250: 250.4 rounds to 250 and keeps running, 250.6 rounds to 251 and
// dies. The tenths also pick the soldier, so the two cases do not share one. The running state is
// set by hand, without the earlier phases.
TEST(SoldierModelTest, TheFleeLineOfTheRightSide) {
  battle_test::UnitsField f;
  for (int32_t tenths : {4, 6}) {
    SoldierModel& s = *f.right->Soldiers[static_cast<std::size_t>(tenths)];
    s.CurrentState.State = SoldierStateType::MeleeFlee;
    s.CurrentState.MeleeFleeState = MeleeFleeStateType::Run;
    s.CurrentState.Position.x = Fixed32(250) + Fixed32(tenths) / Fixed32::Ten;
    s.Update(kUnitStep);
    EXPECT_EQ(s.State(), tenths == 4 ? SoldierStateType::MeleeFlee : SoldierStateType::Dying) << tenths;
  }
}

TEST(SoldierModelTest, ADyingBodySlidesOnForHalfASecondOfItsAction) {
  battle_test::UnitsField f;
  SoldierModel& s = *f.left->Soldiers[0];
  s.CurrentState.MoveSpeed = Fixed32::Two;
  s.Die(Category::DefendDieMid);
  ASSERT_EQ(s.State(), SoldierStateType::Dying);
  int32_t updates = 0;
  while (s.State() == SoldierStateType::Dying) {
    // Read before the update, because the slide is worked out from the clock as it stood before
    // this step.
    Fixed32 done = s.CurrentState.ActionTimeDone;
    Vector2D before = s.Position();
    s.Update(kUnitStep);
    Fixed32 factor = Fixed32::Max(Fixed32::Zero, Fixed32::Half - done);
    EXPECT_TRUE(s.Position().Equals(before + s.CurrentState.Direction * ((factor * Fixed32::Two) * kUnitStep)))
        << "update " << updates;
    EXPECT_EQ(s.CurrentState.MoveSpeed, Fixed32::Two) << "no longer changed";
    ++updates;
  }
  EXPECT_EQ(updates, 19) << "0.7 s of action run out in 18 updates of 0.04 s; dead in the next";
  EXPECT_TRUE(s.IsDead());
  EXPECT_EQ(s.CurrentState.TimestepOfDeath, f.sim->TimestepIndex());
  // Unlike the death of a fled soldier, this one is added to the unit's count.
  EXPECT_EQ(f.left->DeadSoldierCount(), 1);
}

// The delay is drawn once when the unit starts to march and is then counted down by the unit step.
// The soldier gets its walking speed in the update that uses it up.
TEST(SoldierModelTest, StandingSoldiersSetOffAfterTheirOwnRandomDelay) {
  battle_test::UnitsField f;
  SoldierModel& s = *f.left->Soldiers[0];
  f.left->CurrentState.State = UnitStateType::March;
  f.left->CurrentState.MoveSpeed = Fixed32::One;
  int32_t draws = f.Draws();
  s.Update(kUnitStep);
  EXPECT_EQ(f.Draws(), draws + 1);
  Fixed32 delay = s.CurrentState.StartWalkDelay;
  EXPECT_GE(delay, Fixed32::OneHundreth);
  EXPECT_LE(delay, Fixed32::Half);
  EXPECT_EQ(s.CurrentState.TargetMoveSpeed, Fixed32::Zero) << "drawn in the first update, no walking yet";
  int32_t expected = 0;
  // Repeats the soldier's own subtraction instead of dividing, so that both round alike. A delay
  // of 0.1 runs 0.1, 0.06, 0.02 and gives 3: two updates standing, then the one that walks.
  for (Fixed32 d = delay; d > Fixed32::Zero; d -= kUnitStep) ++expected;
  for (int32_t i = 1; i < expected; ++i) {
    s.Update(kUnitStep);
    ASSERT_EQ(s.CurrentState.TargetMoveSpeed, Fixed32::Zero) << i;
  }
  s.Update(kUnitStep);
  EXPECT_EQ(s.CurrentState.TargetMoveSpeed, Fixed32::One) << "walks in the update the delay runs out";
  EXPECT_EQ(s.CurrentState.StartWalkDelay, Fixed32::Zero);
}

// A slot two metres behind makes the soldier brake, turn right round and walk there. It must not
// walk backwards or sideways into the slot, so its position is compared with the start once the
// turn begins.
TEST(SoldierModelTest, ASlotBehindIsReachedByStoppingTurningAndWalking) {
  battle_test::UnitsField f;
  SoldierModel& s = *f.left->Soldiers[0];
  auto& st = s.CurrentState;
  const Vector2D front = f.left->CurrentState.FrontPosition;
  // The slot is stored relative to the unit's front position, so the front is taken off the wanted
  // place on the field.
  st.LocalSlotPosition = st.Position - st.Direction * Fixed32::Two - front;
  st.InSlotChange = true;
  // This holds the distance at the previous update. A huge value makes the first update look like
  // an approach; a small one would count as having overshot, as in the next test.
  st.SlotChangeDistance = Fixed32(9999);
  st.MoveSpeed = st.TargetMoveSpeed = Fixed32::One;
  const Vector2D start = st.Position;
  int32_t updates = 0;
  while (!s.ExecutingAction() && updates < 100) {
    // The turn is decided on the speed the soldier had when the update began, not on the speed it
    // has after braking.
    Fixed32 speedBefore = st.MoveSpeed;
    s.Update(kUnitStep);
    ++updates;
    EXPECT_EQ(s.ExecutingAction(), speedBefore <= Fixed32::OneTenth) << "turns once slowed to 0.1 m/s";
    EXPECT_EQ(st.TargetMoveSpeed, Fixed32::Zero);
  }
  EXPECT_GT(updates, 1);
  EXPECT_TRUE(st.Position.Equals(start)) << "no steps before the turn";
  EXPECT_EQ(st.ActionCategory, Category::LocomoTurn180);
  EXPECT_EQ(st.ActionRotationVelocity, Fixed32(-180)) << "infantry turn the negative way, over the 1 s clip";
  for (int32_t i = 0; i < 400 && st.InSlotChange; ++i) s.Update(kUnitStep);
  EXPECT_FALSE(st.InSlotChange);
  EXPECT_TRUE(st.Position.Equals(s.SlotPosition()));
}

// The slot lies 0.3 m away, but the previous update recorded 0.2 m. A growing distance means the
// soldier has passed its place, so it is put there and stopped instead of circling back.
TEST(SoldierModelTest, ASoldierThatOvershootsItsPlaceIsSetOntoIt) {
  battle_test::UnitsField f;
  SoldierModel& s = *f.left->Soldiers[0];
  auto& st = s.CurrentState;
  st.LocalSlotPosition = st.Position + st.Direction * Fixed32::ThreeTenth - f.left->CurrentState.FrontPosition;
  st.InSlotChange = true;
  st.SlotChangeDistance = Fixed32::TwoTenth;  // nearer at the previous update
  st.MoveSpeed = Fixed32::OneHundreth;
  s.Update(kUnitStep);
  EXPECT_TRUE(st.Position.Equals(s.SlotPosition()));
  EXPECT_EQ(st.MoveSpeed, Fixed32::Zero);
  EXPECT_FALSE(st.InSlotChange) << "already facing forward";
}

// Runs one charger through a failed strike, a blocked one and a certain one. The victim is placed
// afresh before each, because the charger moves on in between.
TEST(SoldierModelTest, AChargeStrikeThatFailsStillCountsAndRemembersItsVictim) {
  battle_test::UnitsField f;
  UnitModel& attackers = *f.left;
  UnitModel& defenders = *f.right;
  attackers.CurrentState.State = UnitStateType::Charge;
  attackers.SetEnemy(&defenders);
  attackers.CurrentState.ChargeKillChance = Fixed32::Zero;  // the roll fails without a draw
  SoldierModel& s = *attackers.Soldiers[0];
  s.ChangeState(SoldierStateType::Charge);
  s.CurrentState.MoveSpeed = Fixed32::Five;
  attackers.CurrentState.TargetMoveSpeed = Fixed32::Five;  // the soldier keeps its speed
  Fixed32 forward = attackers.ForwardDirection().x;
  Fixed32 strike = f.sim->ChargeSettings.GetStrikeTime(false);
  // Moves the defenders out of the way, 10 m ahead and spread from y = 40 upwards in steps of 3,
  // so that the victim placed below is the one soldier in the charger's path.
  for (std::size_t i = 0; i < defenders.Soldiers.size(); ++i)
    defenders.Soldiers[i]->CurrentState.Position = At(s.Position().x + forward * Fixed32(10), Fixed32(40 + 3 * int(i)));
  SoldierModel& victim = *defenders.Soldiers[3];
  // The way covered at speed 5 during the strike time and one more update. With a strike time of
  // 0.4 s that would be 5 * 0.44 = 2.2 m.
  Fixed32 ahead = Fixed32::Five * (strike + kUnitStep);
  victim.CurrentState.Position = At(s.Position().x + forward * ahead, s.Position().y);
  // The soldiers were moved by hand, so the unit's box is set by hand too. One metre between the
  // boxes brings the enemy within the charge's minimum distance, which the assertion confirms.
  defenders.CurrentState.BoundingBoxMin.x = attackers.CurrentState.BoundingBoxMax.x + Fixed32::One;
  defenders.CurrentState.BoundingBoxMax.x = attackers.CurrentState.BoundingBoxMax.x + Fixed32::Two;
  ASSERT_LT(attackers.DistanceToEnemy(), f.sim->GlobalSettings.UnitChargeMinDistance());

  s.Update(kUnitStep);
  EXPECT_TRUE(victim.IsAlive());
  // The failed victim is remembered by ID. The later strike at the same soldier has to clear this
  // first.
  EXPECT_EQ(s.CurrentState.ChargeIgnore, victim.ID);
  EXPECT_EQ(s.CurrentState.ChargeAttemptCount, 1);

  // No strike while an action plays.
  s.PlayActionCategory(Category::ChargeKill, 0);
  victim.CurrentState.Position = At(s.Position().x + forward * ahead, s.Position().y);
  s.Update(kUnitStep);
  EXPECT_EQ(s.CurrentState.ChargeAttemptCount, 1);

  // A certain strike kills: the striker plays its kill, the victim dies after the strike time.
  while (s.ExecutingAction()) s.Update(kUnitStep);
  s.CurrentState.ChargeIgnore = SoldierModel::NoSoldier;
  s.CurrentState.ChargeAttemptCount = 0;  // a first strike is not halved
  attackers.CurrentState.ChargeKillChance = Fixed32::One;
  victim.CurrentState.Position = At(s.Position().x + forward * ahead, s.Position().y);
  s.Update(kUnitStep);
  EXPECT_EQ(s.CurrentState.ChargeAttemptCount, 1);
  EXPECT_EQ(s.CurrentState.ActionCategory, Category::ChargeKill);
  // The victim counts as dying from the moment the strike is decided, although its death animation
  // waits out the strike time.
  EXPECT_EQ(victim.State(), SoldierStateType::Dying);
  EXPECT_EQ(victim.CurrentState.ActionCategory, Category::ChargeDie);
  EXPECT_EQ(victim.CurrentState.ActionStartDelay, strike);

  attackers.CurrentState.State = UnitStateType::MeleeWait;
  s.Update(kUnitStep);
  EXPECT_EQ(s.State(), SoldierStateType::MeleeWait) << "the unit's charge is over";
}

// Restores one saved state twice. A restore that swapped or moved the slot array out of the saved
// state could pass the first round but would fail the second.
TEST(SoldierModelTest, ASavedStateRestoresTheSameSlotsEveryTime) {
  battle_test::UnitsField f;
  SoldierModel& s = *f.left->Soldiers[0];
  s.CurrentState.MeleeFightSlots = {1005, SoldierModel::NoSoldier, 1007, SoldierModel::NoSoldier};
  s.CurrentState.Position.x += Fixed32::One;
  const SoldierModel::TimelineInfo saved = s.GetTimelineInfo();
  const uint64_t savedHash = Hash(s);
  // The address of the slot array. Restoring has to copy the values into this storage, not replace
  // it.
  const int32_t* storage = s.CurrentState.MeleeFightSlots.data();
  for (int round = 0; round < 2; ++round) {
    // Spoils the slots with a different number in each round, so leftovers from the round before
    // cannot pass for restored values.
    std::fill(s.CurrentState.MeleeFightSlots.begin(), s.CurrentState.MeleeFightSlots.end(), 1000 + round);
    s.Update(kUnitStep);
    s.SetTimelineInfo(saved);
    EXPECT_EQ(s.CurrentState.MeleeFightSlots, (std::vector<int32_t>{1005, -1, 1007, -1}));
    EXPECT_EQ(s.CurrentState.MeleeFightSlots.data(), storage) << "the soldier keeps its own array";
    EXPECT_EQ(Hash(s), savedHash);
  }
  EXPECT_EQ(saved.State.MeleeFightSlots, (std::vector<int32_t>{1005, -1, 1007, -1}));
}

// Leaves fire, an arrow and a taken fight slot on the soldier before it dies, and then checks that
// coming back clears all three and puts the soldier on its slot.
TEST(SoldierModelTest, ResurrectionBringsAFreshSoldierBack) {
  battle_test::UnitsField f;
  SoldierModel& s = *f.left->Soldiers[0];
  s.CurrentState.IsOnFire = true;
  s.CurrentState.ProjectileInChest = ProjectileType::Arrow;
  s.CurrentState.MeleeFightSlots[2] = 1003;
  // Without a death animation there is no action to wait for, so a single update takes the soldier
  // from dying to dead.
  s.Die(Category::None);
  s.Update(kUnitStep);
  ASSERT_TRUE(s.IsDead());
  s.Resurrect();
  EXPECT_EQ(s.State(), SoldierStateType::Unit) << "the unit is in range mode while it waits";
  EXPECT_FALSE(s.CurrentState.IsOnFire);
  EXPECT_EQ(s.CurrentState.ProjectileInChest, ProjectileType::None);
  EXPECT_EQ(s.CurrentState.ResurrectedCount, 1);
  EXPECT_EQ(s.CurrentState.SkillOrPowerUsed, static_cast<int32_t>(PowerType::Reinforce));
  EXPECT_EQ(s.CurrentState.MeleeFightSlots, std::vector<int32_t>(4, SoldierModel::NoSoldier));
  EXPECT_TRUE(s.Position().Equals(s.SlotPosition()));
  PowerType power;
  SkillType skill;
  // Powers and skills share one index. The call fills in both results and sets the one that does
  // not apply to None, so the second call must also clear the skill left by the first.
  SoldierModel::GetPowerOrSkillTypeFromIndex(17, power, skill);
  EXPECT_EQ(power, PowerType::None);
  EXPECT_EQ(skill, SkillType::Enrage);
  SoldierModel::GetPowerOrSkillTypeFromIndex(8, power, skill);
  EXPECT_EQ(power, PowerType::TakeAim);
  EXPECT_EQ(skill, SkillType::None);
}

}  // namespace
