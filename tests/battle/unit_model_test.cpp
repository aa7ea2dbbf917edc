/*
 * Builds small battles from army text, fetches units by id (the left army counts from 1 in text
 * order, the right from 100) and checks how a unit forms up, loses and regains soldiers, uses
 * powers and skills, changes slots, charges and shoots. Many tests write CurrentState directly and
 * then call a single method or Update, so that one rule is seen without playing the battle up to
 * it; others run whole steps with StepUntil. Direct Update calls pass twice the simulation
 * timestep, or a short fixed step where a phase must not run out. Random behaviour is checked
 * through the draw index of the sequence, so the number and order of draws are part of what is
 * tested.
 */
#include "battle/sim/UnitModel.h"

#include <gtest/gtest.h>

#include <set>

#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattlefieldModel.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle/battle_helpers.h"

namespace {

using battle_test::ArmyText;
using battle_test::KillSoldier;
using battle_test::KillUnit;
using battle_test::MakeSimulation;
using battle_test::ManualTime;
using battle_test::SimulationOptions;
using battle_test::Steps;
using battle_test::StepUntil;
using namespace VozazaradAderaz;

TEST(UnitFormationTest, GridExtentsAndPerturbation) {
  ManualTime time;
  struct Case {
    int32_t countX, countY;
  } cases[] = {{1, 1}, {1, 4}, {4, 1}, {4, 2}};
  // The single-column and single-row shapes are listed because they have no spacing between
  // neighbours along that axis and have to be centred instead.
  for (const auto& c : cases) {
    SimulationOptions o;
    o.tuning = battle_test::BattleTuning(c.countX, c.countY);
    auto sim = MakeSimulation(o);
    for (const ArmyModel* army : {sim->Battlefield().LeftArmy.get(), sim->Battlefield().RightArmy.get()}) {
      const UnitModel& unit = *army->Units[0];
      EXPECT_EQ(unit.SoldierCount, c.countX * c.countY);
      // A null random sequence gives the plain grid without perturbation, so exact positions can
      // be compared.
      SoldierGrid grid = unit.CreateSoldierGrid(nullptr);
      ASSERT_EQ(grid.CountX(), c.countX);
      ASSERT_EQ(grid.CountY(), c.countY);
      const Fixed32 halfDepth = Fixed32(5) / Fixed32::Two;
      // The block runs from the front position backwards by the unit depth.
      Fixed32 back = -army->ForwardX * Fixed32(5);
      if (c.countX == 1) {
        EXPECT_EQ(grid(0, 0).x, (-army->ForwardX * Fixed32(5)) / Fixed32::Two) << "one column: half the depth back";
        EXPECT_EQ(Fixed32::Abs(grid(0, 0).x), halfDepth);
      } else {
        // The columns lie symmetrically about half the depth, so the first and last x add up to
        // the whole depth. With ForwardX 1 and depth 5 the sum is -5, whatever the column count.
        EXPECT_EQ(grid(0, 0).x + grid(c.countX - 1, 0).x, back);
      }
      if (c.countY == 1) {
        EXPECT_EQ(grid(0, 0).y, Fixed32::Zero) << "one row: on the lane centre";
      }
      // Grid soldiers take their points x index outer, y index inner; the
      // perturbed points stay within 0.4 * chaos of a spacing.
      const SoldierModel& last = *unit.Soldiers[static_cast<std::size_t>(unit.SoldierCount - 1)];
      Vector2D offset = last.CurrentState.LocalSlotPosition - grid(c.countX - 1, c.countY - 1);
      EXPECT_LE(Fixed32::Abs(offset.x), Fixed32(5) * Fixed32::FourTenth);
      EXPECT_LE(Fixed32::Abs(offset.y), Fixed32(5) * Fixed32::FourTenth);
    }
  }
}

TEST(UnitFormationTest, PerturbedGridDrawsTwicePerPointRowByRow) {
  // Two sequences with the same seed: one is consumed by the grid, the other replays the same
  // draws by hand to predict the points.
  RandomSequence a(5), b(5);
  SoldierGrid grid =
      UnitModel::CreatePerturbedGrid(Vector2D(), 3, 2, Fixed32::One, Fixed32::Two, Fixed32::Half, Fixed32::Half, &a);
  // Six points at two draws each make 12. Changing the number of draws would shift all later
  // random results in a battle that shares the sequence.
  EXPECT_EQ(a.NextIndex(), b.NextIndex() + 12);
  // The first draw pair belongs to point [0, 0], the second to [1, 0].
  Fixed32 x0 = b.Next(Fixed32::Half), y0 = b.Next(Fixed32::Half);
  // This must be the third draw taken from b, after both draws of the first point; swapping the
  // order would compare the wrong values.
  Fixed32 x1 = b.Next(Fixed32::Half);
  // Around the origin, three columns with spacing 1 stand at -1, 0 and 1, and two rows with
  // spacing 2 at -1 and 1. Hence the first point is offset from (-1, -1), while the second column
  // adds its draw to zero.
  EXPECT_EQ(grid(0, 0).x, -Fixed32::One + x0);
  EXPECT_EQ(grid(0, 0).y, -Fixed32::One + y0);
  EXPECT_EQ(grid(1, 0).x, x1);
}

// Room for reinforcements is made when the unit is created: the extra soldiers are appended to
// Soldiers as dead ones, and SoldierCount keeps the formation size. With 4 x 2 soldiers and a
// reserve of 2, indices 0 to 7 are alive and 8 and 9 wait.
TEST(UnitModelTest, ReserveSoldiersStartDeadAndAreNotCounted) {
  ManualTime time;
  SimulationOptions o;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Spearmen, 0, 1}}, {{PowerType::Reinforce, 2}});
  auto sim = MakeSimulation(o);
  const UnitModel& swords = *sim->Battlefield().GetUnit(1);
  const UnitModel& spears = *sim->Battlefield().GetUnit(2);
  EXPECT_EQ(swords.ReserveSoldierCount, 2) << "Reinforce value at rank 2";
  // Spearmen carry the Rally skill, so their reserve covers the army's power and their own skill
  // together, 4 in all.
  EXPECT_EQ(spears.ReserveSoldierCount, 2 + 2) << "plus the Rally value";
  EXPECT_EQ(swords.SoldierCount, 8);
  EXPECT_EQ(swords.Soldiers.size(), 10u);
  EXPECT_EQ(swords.AliveSoldiers.size(), 8u);
  EXPECT_TRUE(swords.Soldiers[8]->IsDead());
  EXPECT_TRUE(swords.Soldiers[9]->IsDead());
}

TEST(UnitModelTest, LastSoldierFleeingEndsTheUnit) {
  ManualTime time;
  auto sim = MakeSimulation();
  UnitModel& unit = *sim->Battlefield().GetUnit(1);
  // Stops one short of the end, leaving a single soldier to hold the unit alive.
  for (std::size_t i = 0; i + 1 < unit.Soldiers.size(); ++i) KillSoldier(*unit.Soldiers[i], 0);
  EXPECT_TRUE(unit.IsAlive());
  SoldierModel& last = *unit.Soldiers.back();
  // The flee state is set by hand before the call, because OnSoldierFlee then judges whether
  // anyone is still standing.
  last.CurrentState.MeleeFleeState = MeleeFleeStateType::DropWeapon;
  unit.OnSoldierFlee(last);
  EXPECT_FALSE(unit.IsAlive());
  EXPECT_TRUE(unit.IsDead()) << "Die, then Dead at once: every soldier is dead or fleeing";
  // The fleeing soldier counts as dead here: 7 killed plus 1 fleeing.
  EXPECT_EQ(unit.DeadSoldierCount(), 8);
  // The emptiness test has to come first, since front() on an empty list is undefined.
  EXPECT_TRUE(sim->Battlefield().LeftArmy->AliveUnits.empty() ||
              sim->Battlefield().LeftArmy->AliveUnits.front() != &unit);
}

// On the march, a dead front unit leaves the grid at x -1 and the unit behind it moves up from 1
// to 0. Before the march nothing moves, so both keep their slots.
TEST(UnitModelTest, AFrontUnitDyingOnTheMarchHandsItsSlotBack) {
  ManualTime time;
  for (bool marching : {true, false}) {
    SimulationOptions o;
    o.left = ArmyText({{UnitType::Swordsmen, 0, 1}, {UnitType::Spearmen, 1, 1}});
    auto sim = MakeSimulation(o);
    ArmyModel& left = *sim->Battlefield().LeftArmy;
    if (marching) {
      ASSERT_TRUE(StepUntil(*sim, [&] { return left.GetUnit(2)->IsMarching(); }));
    }
    UnitModel& front = *left.GetUnit(1);
    KillUnit(front, sim->TimestepIndex());
    EXPECT_EQ(front.X(), marching ? -1 : 0) << marching;
    EXPECT_EQ(left.GetUnit(2)->X(), marching ? 0 : 1) << marching;
  }
}

// The update that brings the time to zero leaves the power active; the next one, finding no time
// left, ends it. Code that reads the active power must therefore accept one update with zero time
// remaining.
TEST(UnitModelTest, APowerEndsOneStepAfterItsTimeRunsOut) {
  ManualTime time;
  auto sim = MakeSimulation();
  UnitModel& unit = *sim->Battlefield().GetUnit(1);
  const Fixed32 dt = sim->GlobalSettings.TimestepAsFixed32() * Fixed32(2);
  unit.StartPower(PowerType::WarCry, 0);
  unit.CurrentState.ActivePowerTimeLeft = dt;
  unit.Update(dt);
  EXPECT_EQ(unit.ActivePowerType(), PowerType::WarCry);
  EXPECT_EQ(unit.CurrentState.ActivePowerTimeLeft, Fixed32::Zero);
  unit.Update(dt);
  EXPECT_EQ(unit.ActivePowerType(), PowerType::None);
}

// A unit has a power or a skill running, not both: starting one stops the other. The skill's
// single use stays spent even when a power cuts it short, whereas powers can be started again and
// each start raises UsedPowerCount.
TEST(UnitModelTest, PowerAndSkillEndEachOther) {
  ManualTime time;
  SimulationOptions o;
  o.left = ArmyText({{UnitType::Spearmen, 0, 0}});
  auto sim = MakeSimulation(o);
  UnitModel& unit = *sim->Battlefield().GetUnit(1);
  ASSERT_EQ(unit.ActiveSkillType, SkillType::Rally);
  unit.StartPower(PowerType::SlayThemAll, 10);
  unit.TryStartActiveSkill();
  EXPECT_EQ(unit.ActivePowerType(), PowerType::None);
  EXPECT_EQ(unit.CurrentState.ActiveSkillTimeLeft, Fixed32(6));
  unit.StartPower(PowerType::SlayThemAll, 10);
  EXPECT_EQ(unit.CurrentState.ActiveSkillTimeLeft, Fixed32::Zero);
  EXPECT_EQ(unit.CurrentState.UsedPowerCount, 2);
  unit.TryStartActiveSkill();
  EXPECT_EQ(unit.ActivePowerType(), PowerType::SlayThemAll) << "a skill is used once per battle";
}

// Rally does not lift a unit above its formation size. Spearmen do have reserve soldiers from this
// skill, yet with all 8 alive ReinforceCount is 0, and the skill just runs its time down.
TEST(UnitModelTest, RallyAtFullStrengthBringsNobodyAndEndsOnTime) {
  ManualTime time;
  SimulationOptions o;
  o.left = ArmyText({{UnitType::Spearmen, 0, 0}});
  auto sim = MakeSimulation(o);
  UnitModel& unit = *sim->Battlefield().GetUnit(1);
  unit.TryStartActiveSkill();
  EXPECT_EQ(unit.CurrentState.ReinforceCount, 0);
  const Fixed32 dt = sim->GlobalSettings.TimestepAsFixed32() * Fixed32(2);
  int32_t updates = 0;
  // The cap of 1000 makes a timer that never reaches zero fail the checks below instead of hanging
  // the test.
  while (unit.CurrentState.ActiveSkillTimeLeft > Fixed32::Zero && updates < 1000) {
    unit.Update(dt);
    ++updates;
  }
  // 6 s of army updates; 40 ms is a little under 0.04 in fixed point, hence 151.
  EXPECT_EQ(updates, Fixed32::CeilToInt(Fixed32(6) / dt));
  EXPECT_EQ(updates, 151);
  EXPECT_EQ(unit.AliveSoldiers.size(), 8u);
}

TEST(UnitModelTest, ReinforcePowerBringsOneAtOnceThenOneEveryFiveSeconds) {
  ManualTime time;
  SimulationOptions o;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}}, {{PowerType::Reinforce, 3}});
  auto sim = MakeSimulation(o);
  UnitModel& unit = *sim->Battlefield().GetUnit(1);
  ASSERT_EQ(unit.ReserveSoldierCount, 3);
  ASSERT_EQ(unit.Soldiers.size(), 11u);
  // Kills four at steps 5 to 8. The three reserve soldiers also start dead but are not in
  // DeadSoldierCount, which is why it reads 4 and not 7.
  for (std::size_t i = 0; i < 4; ++i) KillSoldier(*unit.Soldiers[i], 5 + static_cast<int32_t>(i));
  ASSERT_EQ(unit.AliveSoldiers.size(), 4u);
  ASSERT_EQ(unit.DeadSoldierCount(), 4);

  unit.StartPower(PowerType::Reinforce, 5);
  EXPECT_EQ(unit.CurrentState.ReinforceCount, 3);
  // The power has no clock of its own: it lasts until the soldiers it owes have come back, so its
  // time is set to the maximum.
  EXPECT_EQ(unit.CurrentState.ActivePowerTimeLeft, Fixed32::MaxValue);
  const Fixed32 dt = sim->GlobalSettings.TimestepAsFixed32() * Fixed32(2);
  std::vector<int32_t> cameBackAt;
  std::vector<std::size_t> order;
  // The third soldier is due at update 2 * 126 = 252, so 400 updates leave room to notice a fourth
  // one arriving by mistake.
  for (int32_t update = 0; update < 400; ++update) {
    std::size_t before = unit.AliveSoldiers.size();
    unit.Update(dt);
    // A returning soldier is appended to AliveSoldiers, so the last entry identifies the newcomer;
    // its index in Soldiers tells a reserve soldier (8 and up) from one who fell.
    if (unit.AliveSoldiers.size() > before) {
      cameBackAt.push_back(update);
      for (std::size_t i = 0; i < unit.Soldiers.size(); ++i)
        if (unit.Soldiers[i].get() == unit.AliveSoldiers.back()) order.push_back(i);
    }
  }
  // One at once, then one each time 5 s have run down (126 updates of a
  // fixed-point 40 ms, which is a little under 0.04).
  const int32_t spacing = Fixed32::CeilToInt(Fixed32(5) / dt);
  EXPECT_EQ(spacing, 126);
  EXPECT_EQ(cameBackAt, (std::vector<int32_t>{0, spacing, 2 * spacing}));
  EXPECT_EQ(order, (std::vector<std::size_t>{8, 9, 10})) << "the reserve soldiers come first";
  EXPECT_EQ(unit.ActivePowerType(), PowerType::None);
  // Reserve soldiers fill the gaps of the fallen: 4 dead less 3 replacements leaves 1, and 4 alive
  // plus 3 makes 7.
  EXPECT_EQ(unit.DeadSoldierCount(), 1);
  EXPECT_EQ(unit.AliveSoldiers.size(), 7u);
}

TEST(UnitModelTest, ReinforcementsEndWhenNobodyIsLeftToBringBack) {
  ManualTime time;
  SimulationOptions o;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}});
  auto sim = MakeSimulation(o);
  UnitModel& unit = *sim->Battlefield().GetUnit(1);
  // The later index is killed first, so the order of return shows whether time of death or
  // position in the list decides.
  KillSoldier(*unit.Soldiers[3], 2);
  KillSoldier(*unit.Soldiers[1], 7);
  unit.StartPower(PowerType::Reinforce, 0);
  // Asks for five soldiers while only two are dead, with no wait between them, so one Update
  // brings both back and then has to drop the remaining claims.
  unit.StartReinforce(5, 0);
  const Fixed32 dt = sim->GlobalSettings.TimestepAsFixed32() * Fixed32(2);
  unit.Update(dt);
  EXPECT_EQ(unit.AliveSoldiers.size(), 8u);
  // Six soldiers were alive at indices 0 to 5, so the two who return take 6 and 7 in order of
  // their return.
  EXPECT_EQ(unit.AliveSoldiers[6], unit.Soldiers[3].get()) << "the earliest death comes back first";
  EXPECT_EQ(unit.AliveSoldiers[7], unit.Soldiers[1].get());
  EXPECT_EQ(unit.CurrentState.ReinforceCount, 0);
  EXPECT_EQ(unit.ActivePowerType(), PowerType::None);
}

// Once the army has finished alive, a single Update clears the enemy, ends the running power and
// takes the unit out of its fight. A fighting unit goes to the melee waiting state, while one that
// never fought stays in the ordinary waiting state.
TEST(UnitModelTest, AfterVictoryUnitsStandWithoutEnemiesOrPowers) {
  ManualTime time;
  SimulationOptions o;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Swordsmen, 0, 1}});
  auto sim = MakeSimulation(o);
  ArmyModel& left = *sim->Battlefield().LeftArmy;
  UnitModel& fighting = *left.GetUnit(1);
  UnitModel& waiting = *left.GetUnit(2);
  fighting.SetEnemy(sim->Battlefield().GetUnit(100));
  fighting.ChangeState(UnitStateType::MeleeFight);
  waiting.StartPower(PowerType::WarCry, 10);
  left.CurrentState.State = ArmyStateType::FinishAlive;
  const Fixed32 dt = sim->GlobalSettings.TimestepAsFixed32() * Fixed32(2);
  fighting.Update(dt);
  waiting.Update(dt);
  EXPECT_TRUE(fighting.IsMeleeWaiting());
  EXPECT_TRUE(waiting.IsWaiting());
  EXPECT_EQ(fighting.Enemy(), nullptr);
  EXPECT_EQ(waiting.ActivePowerType(), PowerType::None);
}

TEST(UnitSlotTest, WhichSlotChangesAreAllowed) {
  ManualTime time;
  SimulationOptions o;
  // Left: 1 at (0,0), 2 at (1,0), 3 at (0,2), ballista at (2,1).
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0},
                     {UnitType::Swordsmen, 1, 0},
                     {UnitType::Swordsmen, 0, 2},
                     {UnitType::Ballista, 2, 1}});
  struct Case {
    const char* what;
    ArmyStateType armyState;
    int32_t unit, x, y;
    bool forwards;
    bool allowed;
  } cases[] = {
      {"outside the grid", ArmyStateType::Wait, 2, 3, 0, false, false},
      {"lane neighbour, empty", ArmyStateType::Wait, 2, 1, 1, false, true},
      {"swap with the unit in front", ArmyStateType::Wait, 2, 0, 0, false, true},
      {"diagonal", ArmyStateType::Wait, 2, 0, 1, false, false},
      {"two slots away", ArmyStateType::Wait, 1, 0, 2, false, false},
      {"backwards into an empty slot", ArmyStateType::Wait, 2, 2, 0, false, false},
      {"forwards into an empty slot by order", ArmyStateType::Wait, 3, 0, 1, false, true},
      {"forwards into an empty column slot", ArmyStateType::Fight, 2, 0, 0, false, false},
      {"ballista blocks while waiting", ArmyStateType::Wait, 2, 2, 1, false, false},
      {"front unit back after the march", ArmyStateType::Fight, 1, 1, 0, false, false},
      {"second line forward after the march", ArmyStateType::Fight, 2, 0, 0, false, false},
      {"front lane change after the march", ArmyStateType::Fight, 1, 0, 1, false, true},
  };
  // CanChangeSlotTo is asked about the starting layout with the army state written in directly, so
  // no step is run that could move units first. The x coordinate counts lines back from the front
  // and y is the lane. In the Fight state, for instance, unit 1 may go sideways from (0, 0) to (0,
  // 1) but not back to (1, 0).
  for (const auto& c : cases) {
    auto sim = MakeSimulation(o);
    ArmyModel& left = *sim->Battlefield().LeftArmy;
    left.CurrentState.State = c.armyState;
    EXPECT_EQ(left.GetUnit(c.unit)->CanChangeSlotTo(c.x, c.y, c.forwards), c.allowed) << c.what;
  }
}

TEST(UnitSlotTest, ASwapMovesTheOccupantToTheMoversOldSlotAtOnce) {
  ManualTime time;
  SimulationOptions o;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Spearmen, 1, 0}});
  auto sim = MakeSimulation(o);
  UnitModel& front = *sim->Battlefield().GetUnit(1);
  UnitModel& back = *sim->Battlefield().GetUnit(2);
  // Both front positions are copied before the change, as ChangeSlot overwrites them at once.
  Vector2D backFront = back.CurrentState.FrontPosition;
  Vector2D frontFront = front.CurrentState.FrontPosition;
  back.ChangeSlot(0, 0, nullptr);
  EXPECT_EQ(front.X(), 1);
  EXPECT_TRUE(front.CurrentState.FrontPosition.Equals(backFront));
  EXPECT_EQ(back.X(), 0);
  EXPECT_TRUE(back.CurrentState.FrontPosition.Equals(frontFront));
  // Slots and front positions are exchanged immediately, but the soldiers still have to walk.
  // Until both units have finished, each keeps a pointer to its partner in SwapUnit.
  EXPECT_EQ(front.SwapUnit(), &back);
  EXPECT_EQ(back.SwapUnit(), &front);
  EXPECT_EQ(back.CurrentState.TimeToSlotChangeEnd, Fixed32::Ten);
  ASSERT_TRUE(StepUntil(*sim, [&] { return !front.CurrentState.InSlotChange && !back.CurrentState.InSlotChange; },
                        2000));
  EXPECT_EQ(front.SwapUnit(), nullptr);
}

// Regrouping arranges the survivors on the smallest square that holds them, regardless of the
// original formation. For 10 soldiers a side of 3 gives just 9 points, so the side becomes 4.
TEST(UnitSlotTest, RegroupGridSizes) {
  ManualTime time;
  struct Case {
    int32_t countX, countY, alive;
  } cases[] = {{4, 2, 1}, {8, 2, 10}, {4, 2, 8}};
  for (const auto& c : cases) {
    SimulationOptions o;
    o.tuning = battle_test::BattleTuning(c.countX, c.countY);
    auto sim = MakeSimulation(o);
    UnitModel& unit = *sim->Battlefield().GetUnit(1);
    while (static_cast<int32_t>(unit.AliveSoldiers.size()) > c.alive) KillSoldier(*unit.AliveSoldiers.back(), 0);
    // Read after the killings, so that the difference below covers the regroup alone.
    int32_t before = sim->Random.NextIndex();
    unit.ChangeState(UnitStateType::Regroup);
    EXPECT_EQ(unit.CurrentState.FrontPosition.x, Fixed32::Zero) << "regroups on the centre line";
    EXPECT_TRUE(unit.CurrentState.InSlotChange);
    // Two draws per grid point: 1 x 1, 4 x 4 and 3 x 3; and one per soldier
    // for each of its two slot-change starts (its own and the unit's).
    int32_t expectedPoints = c.alive == 1 ? 1 : c.alive == 10 ? 16 : 9;
    // For 10 alive this is 2 * 16 + 2 * 10 = 52 draws, for 8 it is 2 * 9 + 2 * 8 = 34, and for a
    // single soldier 2 + 2 = 4.
    EXPECT_EQ(sim->Random.NextIndex() - before, 2 * expectedPoints + 2 * c.alive) << c.alive;
    // Raw fixed-point values give exact, ordered keys, so two soldiers on the same point collapse
    // into one entry and the size falls below the number alive.
    std::set<std::pair<int64_t, int64_t>> slots;
    for (const SoldierModel* s : unit.AliveSoldiers)
      slots.insert({s->CurrentState.LocalSlotPosition.x.RawValue(), s->CurrentState.LocalSlotPosition.y.RawValue()});
    EXPECT_EQ(static_cast<int32_t>(slots.size()), c.alive) << "every soldier its own point";
  }
}

TEST(UnitChargeTest, BoostRisesHoldsAndFalls) {
  ManualTime time;
  auto sim = MakeSimulation();
  UnitModel& unit = *sim->Battlefield().GetUnit(1);
  // Entering the charge picks the enemy and links both units, so the opponent now has this unit as
  // its enemy too.
  unit.ChangeState(UnitStateType::Charge);
  EXPECT_EQ(unit.Enemy(), sim->Battlefield().GetUnit(100));
  EXPECT_EQ(unit.Enemy()->Enemy(), &unit);
  EXPECT_FALSE(unit.CanChargeBoost()) << "not yet at charge speed";
  // The boost becomes available when the current speed equals the target speed, so setting it
  // replaces the run-up.
  unit.CurrentState.MoveSpeed = unit.CurrentState.TargetMoveSpeed;
  EXPECT_TRUE(unit.CanChargeBoost());
  unit.StartChargeBoost();
  EXPECT_FALSE(unit.CanChargeBoost()) << "once per charge";
  struct Case {
    ChargePhaseType phase;
    Fixed32 left, boost;
  } cases[] = {
      {ChargePhaseType::Start, Fixed32::MaxValue, Fixed32::Zero},
      {ChargePhaseType::Faster, Fixed32::One, Fixed32::Zero},
      {ChargePhaseType::Faster, Fixed32::OneQuarter, Fixed32::One - Fixed32::OneQuarter},
      {ChargePhaseType::Optimal, Fixed32::Half, Fixed32::One},
      {ChargePhaseType::Slower, Fixed32::OneQuarter, Fixed32::OneQuarter},
      {ChargePhaseType::End, Fixed32::MaxValue, Fixed32::Zero},
  };
  // ChargeBoost is worked out from the phase and its remaining time alone. In Faster it is one
  // minus the time left, so 0.25 s left gives 0.75; in Slower it is the time left itself; Optimal
  // holds it at 1 and the two open-ended phases give 0.
  for (const auto& c : cases) {
    unit.CurrentState.ChargePhase = c.phase;
    unit.CurrentState.ChargePhaseTimeLeft = c.left;
    EXPECT_EQ(unit.ChargeBoost(), c.boost) << static_cast<int>(c.phase);
  }
  // The two raw values are neighbours, so together they pin the threshold to the last fixed-point
  // digit and show that it is inclusive.
  EXPECT_TRUE(UnitModel::IsPerfectCharge(Fixed32::FromRaw(62260)));
  EXPECT_FALSE(UnitModel::IsPerfectCharge(Fixed32::FromRaw(62259)));
}

// Each call returns the current chance and then lowers it for the next strike, so the first strike
// gets the full value.
TEST(UnitChargeTest, KillChanceDecaysToTheChargeFloor) {
  ManualTime time;
  auto sim = MakeSimulation();
  UnitModel& unit = *sim->Battlefield().GetUnit(1);
  unit.CurrentState.ChargeAttackValue = Fixed32::One;
  unit.CurrentState.ChargeKillChance = Fixed32::One;
  // Charge 50: the floor is 0.5; each strike takes 0.1 off.
  Fixed32 floor = (Fixed32::One * Fixed32(50)) / Fixed32::OneHundred;
  std::vector<Fixed32> seen;
  // The calls return about 1, 0.9, 0.8, 0.7, 0.6 and 0.5. The seventh would fall below the floor
  // and is held there, which also removes the rounding of the fixed-point tenth.
  for (int i = 0; i < 7; ++i) seen.push_back(unit.GetAndUpdateChargeKillChance());
  EXPECT_EQ(seen.front(), Fixed32::One);
  EXPECT_EQ(seen.back(), floor);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1]);
  unit.CurrentState.ChargeAttackValue = Fixed32::Zero;
  unit.CurrentState.ChargeKillChance = Fixed32::Zero;
  EXPECT_EQ(unit.GetAndUpdateChargeKillChance(), Fixed32::Zero) << "an unboosted charge";
}

TEST(UnitChargeTest, ChargesMeetAndAChargeIntoAnEmptyLaneStopsAtTheCentreLine) {
  ManualTime time;
  SimulationOptions o;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Swordsmen, 0, 1}});
  o.right = ArmyText({{UnitType::Swordsmen, 0, 0}});
  auto sim = MakeSimulation(o);
  UnitModel& a = *sim->Battlefield().GetUnit(1);
  UnitModel& lonely = *sim->Battlefield().GetUnit(2);
  UnitModel& b = *sim->Battlefield().GetUnit(100);
  // The lonely unit has nobody in its lane, so it has to end in melee waiting, not fighting. The
  // lambda waits for both outcomes at once.
  ASSERT_TRUE(StepUntil(*sim, [&] { return a.IsMeleeFighting() && lonely.IsMeleeWaiting(); }, 10000));
  EXPECT_EQ(a.Enemy(), &b);
  EXPECT_EQ(b.Enemy(), &a);
  EXPECT_TRUE(b.IsMeleeFighting());
  EXPECT_EQ(a.CurrentState.ChargeAttackValue, Fixed32::Zero) << "nobody boosted";
  Fixed32 centre = lonely.AliveCentrePosition().x;
  // The left army comes from negative x, so the unit halts about where its leading soldiers touch
  // x = 0: its centre lies above minus one soldier radius and below 1.
  EXPECT_GT(centre + sim->GlobalSettings.SoldierRadius(), Fixed32::Zero);
  EXPECT_LT(centre, Fixed32::One);
}

// When the units come within the charge distance, the boost at that instant is stored as the
// charge's attack value and first kill chance. An unboosted charge goes straight to melee, unless
// the enemy is changing slots, in which case it keeps charging; a boosted one stays in Charge
// after contact.
TEST(UnitChargeTest, ContactRecordsTheBoostOfTheMoment) {
  ManualTime time;
  struct Case {
    const char* what;
    ChargePhaseType phase;
    Fixed32 timeLeft;
    bool enemyChangingSlot;
    Fixed32 attackValue;
    int32_t perfect;
    ChargePhaseType phaseAfter;
    UnitStateType stateAfter;
  } cases[] = {
      {"unboosted", ChargePhaseType::Start, Fixed32::MaxValue, false, Fixed32::Zero, 0, ChargePhaseType::End,
       UnitStateType::MeleeFight},
      {"unboosted against a slot change", ChargePhaseType::Start, Fixed32::MaxValue, true, Fixed32::Zero, 0,
       ChargePhaseType::Start, UnitStateType::Charge},
      {"early in the boost", ChargePhaseType::Faster, Fixed32::One, false, Fixed32::Zero, 0, ChargePhaseType::Faster,
       UnitStateType::Charge},
      {"at the top of the boost", ChargePhaseType::Optimal, Fixed32::Half, false, Fixed32::One, 1,
       ChargePhaseType::Optimal, UnitStateType::Charge},
      {"on the way down", ChargePhaseType::Slower, Fixed32::Half, false, Fixed32::Half, 0, ChargePhaseType::Slower,
       UnitStateType::Charge},
  };
  for (const auto& c : cases) {
    auto sim = MakeSimulation();
    UnitModel& unit = *sim->Battlefield().GetUnit(1);
    UnitModel& enemy = *sim->Battlefield().GetUnit(100);
    unit.ChangeState(UnitStateType::Charge);
    enemy.CurrentState.FrontPosition.x = unit.CurrentState.FrontPosition.x + Fixed32::One;
    // The soldiers have to follow the moved front position, because the distance between the units
    // is measured from their bounding boxes.
    enemy.ResetSoldierPositionsToSlotPositions();
    enemy.CurrentState.InSlotChange = c.enemyChangingSlot;
    ASSERT_LT(unit.BoundingBoxSignedDistanceX(enemy), sim->GlobalSettings.UnitChargeMinDistance()) << c.what;
    unit.CurrentState.ChargePhase = c.phase;
    unit.CurrentState.ChargePhaseTimeLeft = c.timeLeft;
    // A step shorter than any phase time used here, so that the phase holds.
    unit.Update(Fixed32::OneHundreth);
    // Update runs the phase time down before it takes the boost. Faster with 1 s left therefore
    // gives 1 - 0.99 = 0.01, and Slower with 0.5 s left gives 0.49. The attackValue column applies
    // to the phases whose boost does not change during the step.
    EXPECT_EQ(unit.CurrentState.ChargeAttackValue,
              c.phase == ChargePhaseType::Faster ? Fixed32::One - (Fixed32::One - Fixed32::OneHundreth)
                                                 : c.phase == ChargePhaseType::Slower
                                                       ? Fixed32::Half - Fixed32::OneHundreth
                                                       : c.attackValue)
        << c.what;
    EXPECT_EQ(unit.CurrentState.ChargeKillChance, unit.CurrentState.ChargeAttackValue) << c.what;
    EXPECT_EQ(sim->Battlefield().LeftArmy->PerfectChargeCount(), c.perfect) << c.what;
    EXPECT_EQ(unit.CurrentState.ChargePhase, c.phaseAfter) << c.what;
    EXPECT_EQ(unit.State(), c.stateAfter) << c.what;
  }
}

TEST(UnitSkillTest, SaviorsTakeOverTheFightInFront) {
  ManualTime time;
  SimulationOptions o;
  auto tuning = battle_test::BattleTuning();
  // The skill list is replaced in the tuning before the simulation is built, since units take
  // their active skill from it on creation.
  auto& macemen = (*tuning->Units)(static_cast<int32_t>(UnitType::Macemen), 0);
  macemen->Skills = std::vector<std::unique_ptr<BattleSystemSetup::UnitSetup::SkillSetup>>();
  macemen->Skills->push_back(std::make_unique<BattleSystemSetup::UnitSetup::SkillSetup>());
  macemen->Skills->back()->Type = SkillType::Saviors;
  macemen->Skills->back()->Rank = 2;
  o.tuning = tuning;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Macemen, 1, 0}});
  auto sim = MakeSimulation(o);
  UnitModel& front = *sim->Battlefield().GetUnit(1);
  UnitModel& saviours = *sim->Battlefield().GetUnit(2);
  UnitModel& enemy = *sim->Battlefield().GetUnit(100);
  ASSERT_EQ(saviours.ActiveSkillType, SkillType::Saviors);
  EXPECT_FALSE(saviours.CanUseActiveSkillNow()) << "the unit in front is not fighting";
  saviours.TryStartActiveSkill();
  // A refused attempt does not use up the skill, so it can still be started once the front unit is
  // fighting.
  EXPECT_FALSE(saviours.CurrentState.ActiveSkillUsed);

  front.SetEnemy(&enemy);
  front.ChangeState(UnitStateType::MeleeFight);
  ASSERT_EQ(enemy.Enemy(), &front);
  ASSERT_TRUE(saviours.CanUseActiveSkillNow());
  saviours.TryStartActiveSkill();
  EXPECT_TRUE(saviours.CurrentState.ActiveSkillUsed);
  EXPECT_EQ(saviours.CurrentState.ActiveSkillTimeLeft, Fixed32(7));
  EXPECT_TRUE(saviours.IsMeleeWaiting());
  EXPECT_EQ(saviours.X(), 0);
  EXPECT_EQ(front.X(), 1);
  // The enemy is handed over on one side only: the saviours already point at it, while it has lost
  // its old opponent and has not yet been given a new one.
  EXPECT_EQ(saviours.Enemy(), &enemy);
  EXPECT_EQ(front.Enemy(), nullptr);
  EXPECT_EQ(enemy.Enemy(), nullptr);
  EXPECT_EQ(saviours.CurrentState.FrontPosition.x, enemy.CurrentState.AliveBoundingBoxMax.x)
      << "its front at the enemy's near edge";
  EXPECT_EQ(saviours.GetSkillValue(SkillType::Saviors), Fixed32(3));
  // Asking for a skill the unit does not have gives zero.
  EXPECT_EQ(saviours.GetSkillValue(SkillType::Rally), Fixed32::Zero);
}

// The text form is a marker followed by six whole numbers and seven groups of four. A null setup
// is written as "x" and read back as null, and a line with too few fields throws.
TEST(UnitChargeTest, ChargeSetupTextForm) {
  BattleSimulationChargeSetup defaults;
  std::string line = BattleSimulationChargeSetup::Serialize(defaults);
  std::string expected = "v,1000,2000,10,125,530,200";
  for (int i = 0; i < 7; ++i) expected += ",1000,1000,1000,300";
  EXPECT_EQ(line, expected);
  EXPECT_EQ(BattleSimulationChargeSetup::Serialize(nullptr), "x");
  EXPECT_EQ(BattleSimulationChargeSetup::Deserialize("x"), nullptr);
  // The marker and the six leading numbers take up 26 characters, so the cut starts at the comma
  // before the first group and only those six are replaced.
  auto back = BattleSimulationChargeSetup::Deserialize("v,1,2,3,4,5,6" + expected.substr(26));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->UnitChargeDelay1Ms, 1);
  EXPECT_EQ(back->CavalryStrikeTimeMs, 6);
  EXPECT_THROW(BattleSimulationChargeSetup::Deserialize("v,1,2,3"), std::exception);
  struct Case {
    bool cavalry;
    ArmourType armour;
    ChargePhaseType phase;
    Fixed32 duration;
  } cases[] = {
      {false, ArmourType::Cloth, ChargePhaseType::Faster, Fixed32::One},
      {true, ArmourType::None, ChargePhaseType::Optimal, Fixed32::One},
      {false, ArmourType::None, ChargePhaseType::Slower, Fixed32::Zero},
      {false, ArmourType::ChainMail, ChargePhaseType::Start, Fixed32::MaxValue},
      {false, ArmourType::ChainMail, ChargePhaseType::End, Fixed32::MaxValue},
  };
  // Setup times are in milliseconds and durations in seconds, so 1000 reads as 1. Start and End
  // have no limit. Without armour, infantry gets no boost time at all, whereas cavalry gets its
  // own duration under the same armour type.
  for (const auto& c : cases)
    EXPECT_EQ(defaults.GetDuration(c.cavalry, c.armour, c.phase), c.duration) << static_cast<int>(c.phase);
  EXPECT_EQ(defaults.GetUnitChargeDelay(2), Fixed32::Two);
  EXPECT_EQ(defaults.GetUnitChargeDelay(3), Fixed32::Zero);
  EXPECT_EQ(defaults.OverChargeFactor(), Fixed32(125) / Fixed32::OneHundred);
}

TEST(UnitRangeTest, FirstVolleyDelayAndTheVolleyClock) {
  ManualTime time;
  for (UnitType type : {UnitType::LongbowArchers, UnitType::Crossbowmen}) {
    SimulationOptions o;
    o.left = ArmyText({{type, 0, 0}});
    o.right = ArmyText({{UnitType::Swordsmen, 0, 0}});
    auto sim = MakeSimulation(o);
    UnitModel& archers = *sim->Battlefield().GetUnit(1);
    UnitModel& target = *sim->Battlefield().GetUnit(100);
    // Bring the target within the 50 m reach.
    target.CurrentState.FrontPosition.x = archers.CurrentState.FrontPosition.x + Fixed32(20);
    ASSERT_TRUE(archers.CanRangeTarget(target));
    archers.SetRangeAttackEnemy(&target);
    // The maximum value marks a new target whose first delay has not been chosen yet; the first
    // range update replaces it.
    EXPECT_EQ(archers.CurrentState.RangeDelayToVolley, Fixed32::MaxValue);
    RandomSequence copy(0);
    // Moves a second sequence to the simulation's draw index before the update, so it yields the
    // same next number. Longbows wait 3 s plus a tenth of a draw from 4 to 5, about 3.4 to 3.5 s;
    // crossbows wait a fixed 1.5 s and need no draw.
    copy.NextIndex(sim->Random.NextIndex());
    archers.TimestepUpdateRange(Fixed32::OneTenth);
    Fixed32 expected = type == UnitType::Crossbowmen
                           ? Fixed32::One + Fixed32::Half
                           : Fixed32::Three + Fixed32::OneTenth * copy.Next(Fixed32(4), Fixed32(5));
    EXPECT_EQ(archers.CurrentState.RangeDelayToVolley, expected);
    EXPECT_TRUE(archers.CurrentState.CanFireAtEnemy);
    int32_t volley = archers.CurrentState.RangeCurrentVolleyID;
    // A delay equal to the step runs out exactly in this update, which fires the volley and sets
    // the wait for the next one.
    archers.CurrentState.RangeDelayToVolley = Fixed32::OneTenth;
    archers.TimestepUpdateRange(Fixed32::OneTenth);
    EXPECT_NE(archers.CurrentState.RangeCurrentVolleyID, volley) << "a volley with a new id";
    EXPECT_GE(archers.CurrentState.RangeDelayToVolley, Fixed32(4));
    // Out of reach: the clock stops.
    target.CurrentState.FrontPosition.x = archers.CurrentState.FrontPosition.x + Fixed32(60);
    archers.TimestepUpdateRange(Fixed32::OneTenth);
    // Minus one stands for a stopped clock, as opposed to the maximum value of a freshly chosen
    // target.
    EXPECT_EQ(archers.CurrentState.RangeDelayToVolley, -Fixed32::One);
    EXPECT_FALSE(archers.CurrentState.CanFireAtEnemy);
    KillUnit(target, 0);
    archers.TimestepUpdateRange(Fixed32::OneTenth);
    EXPECT_EQ(archers.RangeEnemy(), nullptr) << "a dead target is dropped";
  }
}

TEST(UnitRangeTest, CrossbowLineOfSight) {
  ManualTime time;
  struct Case {
    const char* what;
    bool frontEmpty;
    bool frontFightsTarget;
    bool sight;
  } cases[] = {
      {"column 0 empty", true, false, true},
      {"column 0 fights the target", false, true, true},
      {"column 0 waits", false, false, false},
  };
  for (const auto& c : cases) {
    SimulationOptions o;
    std::vector<battle_test::UnitSlot> units = {{UnitType::Swordsmen, 1, 0}, {UnitType::Crossbowmen, 2, 0}};
    // The front unit is added last, so the ids of the other two stay 1 and 2 in all cases. The
    // swordsmen at (1, 0) are always present, so the first case also shows that a unit in column 1
    // does not block the shot.
    if (!c.frontEmpty) units.push_back({UnitType::Swordsmen, 0, 0});
    o.left = ArmyText(units);
    auto sim = MakeSimulation(o);
    UnitModel& crossbows = *sim->Battlefield().GetUnit(2);
    UnitModel& target = *sim->Battlefield().GetUnit(100);
    if (c.frontFightsTarget) {
      UnitModel& front = *sim->Battlefield().GetUnit(3);
      front.SetEnemy(&target);
      front.ChangeState(UnitStateType::MeleeFight);
    }
    EXPECT_EQ(crossbows.HasLineOfSightTo(target), c.sight) << c.what;
  }
}

TEST(UnitRangeTest, RandomVictimAndWildShotReach) {
  ManualTime time;
  SimulationOptions o;
  o.left = ArmyText({{UnitType::LongbowArchers, 0, 0}});
  auto sim = MakeSimulation(o);
  UnitModel& archers = *sim->Battlefield().GetUnit(1);
  UnitModel& target = *sim->Battlefield().GetUnit(100);
  int32_t before = sim->Random.NextIndex();
  ASSERT_NE(target.GetRandomRangeAliveSoldier(), nullptr);
  EXPECT_EQ(sim->Random.NextIndex(), before + 1);
  // Loops over a copy because each call takes the soldier out of RangeAliveSoldiers, which would
  // invalidate the iteration. That list holds the soldiers no killing shot is already on its way
  // to, so two projectiles do not claim the same victim.
  for (SoldierModel* s : std::vector<SoldierModel*>(target.RangeAliveSoldiers)) target.OnSoldierRangeKillTargeted(*s);
  before = sim->Random.NextIndex();
  EXPECT_EQ(target.GetRandomRangeAliveSoldier(), nullptr);
  EXPECT_EQ(sim->Random.NextIndex(), before) << "no draw without a free victim";
  // A soldier who survives the shot is appended to the list and can be picked again.
  target.OnSoldierRangeKillSurvived(*target.Soldiers[2]);
  EXPECT_EQ(target.RangeAliveSoldiers.back(), target.Soldiers[2].get());

  EXPECT_EQ(archers.RangeRadius(), Fixed32(50));
  // Wild Shot is put in force by hand: the skill has to be marked as used and still have time left
  // before the radius rises from 50 to 500.
  archers.ActiveSkillType = SkillType::WildShot;
  archers.ActiveSkillRank = 1;
  archers.CurrentState.ActiveSkillUsed = true;
  archers.CurrentState.ActiveSkillTimeLeft = Fixed32::One;
  EXPECT_EQ(archers.RangeRadius(), Fixed32(500));
  EXPECT_FALSE(archers.CanRangeTarget(*sim->Battlefield().GetUnit(150))) << "a reserve is never a target";
}

TEST(UnitRangeTest, ProjectileByWeaponAndConsumable) {
  ManualTime time;
  struct Case {
    UnitType type;
    ConsumableType consumable;
    ProjectileType projectile;
  } cases[] = {
      {UnitType::LongbowArchers, ConsumableType::None, ProjectileType::Arrow},
      {UnitType::LongbowArchers, ConsumableType::FlamingArrows, ProjectileType::FlamingArrow},
      {UnitType::Crossbowmen, ConsumableType::FlamingArrows, ProjectileType::CrossbowBolt},
      {UnitType::JavelinThrowers, ConsumableType::None, ProjectileType::Javelin},
      {UnitType::Swordsmen, ConsumableType::FlamingArrows, ProjectileType::None},
  };
  for (const auto& c : cases) {
    SimulationOptions o;
    o.left = ArmyText({{c.type, 0, 0}});
    auto sim = MakeSimulation(o);
    // The consumable is set after the battle is built, so the projectile must be worked out when
    // asked for. Flaming arrows change what longbows shoot; crossbows keep their bolts, and a unit
    // without a range weapon still has no projectile.
    sim->Battlefield().LeftArmy->Consumable(c.consumable);
    EXPECT_EQ(sim->Battlefield().GetUnit(1)->RangeProjectileType(), c.projectile) << static_cast<int>(c.type);
  }
}

}  // namespace
