/*
 * Builds whole battle simulations from short army texts and checks how an army is laid out,
 * marches, settles its consumable, fights, loses and uses its powers. A test usually reaches its
 * moment with TimestepUpdateOne or StepUntil, and a few write CurrentState directly to set up a
 * case without stepping there. The two armies take turns, the left one on even step indexes, so
 * what one army does may be noticed by the other only a step later. Expected values are built with
 * the same Fixed32 operations as the model because they are compared exactly.
 */
#include "battle/sim/ArmyModel.h"

#include <gtest/gtest.h>

#include "battle/sim/BattlefieldModel.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle/battle_helpers.h"

namespace {

using battle_test::ArmyText;
using battle_test::KillUnit;
using battle_test::MakeSimulation;
using battle_test::ManualTime;
using battle_test::SimulationOptions;
using battle_test::StepUntil;
using namespace VozazaradAderaz;

// The Ballista is second in the text and takes id 2, so the Spearmen after it get 3 although they
// are the second entry in Units. Anything that finds a unit by id must therefore not treat the id
// as an index into Units.
TEST(ArmyModelTest, UnitsAndPiecesShareOneIdSeriesAndTheMercenariesStandInReserve) {
  ManualTime time;
  SimulationOptions o;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0},
                     {UnitType::Ballista, 2, 1},
                     {UnitType::Spearmen, 0, 1},
                     {UnitType::Hunters, 1, 1}});
  auto sim = MakeSimulation(o);
  ArmyModel& left = *sim->Battlefield().LeftArmy;
  ArmyModel& right = *sim->Battlefield().RightArmy;
  // Three listed units plus the mercenaries, which the army adds itself. The Ballista is kept in
  // Artilleries and does not count here.
  ASSERT_EQ(left.Units.size(), 4u);
  EXPECT_EQ(left.Units[0]->UniqueID, 1);
  EXPECT_EQ(left.Artilleries.at(0)->ID, 2);
  EXPECT_EQ(left.Units[1]->UniqueID, 3);
  EXPECT_EQ(left.Units[2]->UniqueID, 4);
  // The mercenaries come last in Units and have a fixed id, 50 or 150, outside the running series.
  // Other tests rely on this when they call GetUnit(50).
  for (ArmyModel* army : {&left, &right}) {
    const UnitModel& merc = *army->Units.back();
    EXPECT_EQ(merc.UniqueID, army->Side == SideType::Left ? 50 : 150);
    EXPECT_EQ(merc.X(), 3);
    EXPECT_EQ(merc.Y(), 0);
    EXPECT_TRUE(merc.IsReserve());
    EXPECT_FALSE(merc.IsEnabled());
    EXPECT_EQ(merc.Type, UnitType::SaxonMercenaries);
  }
  // Soldier ids: 0 on for the left army, 1000 on for the right one.
  EXPECT_EQ(left.Units[0]->Soldiers[0]->ID, 0);
  // Soldier ids run on from unit to unit: 0 to 7 are used up before the Spearmen, whose first
  // soldier is 8.
  EXPECT_EQ(left.Units[1]->Soldiers[0]->ID, 8);
  EXPECT_EQ(right.Units[0]->Soldiers[0]->ID, 1000);
  // Reserves stand 10 m further back than their column says.
  Vector2D r = left.UnitStartPosition(3, 0);
  // Columns run away from the enemy, towards smaller x for the left army and larger x for the
  // right. Column 3 is 3 * 8 = 24 m back, and the reserve's extra 10 m makes it 34 m behind the
  // start position.
  EXPECT_EQ(r.x, left.StartPosition.x - Fixed32(3 * 8) - Fixed32::Ten);
  EXPECT_EQ(right.UnitStartPosition(1, 2).x, right.StartPosition.x + Fixed32(8));
  // Lanes are 8 m apart as well, so lane 2 lies 16 m from the start position in y.
  EXPECT_EQ(right.UnitStartPosition(1, 2).y, right.StartPosition.y + Fixed32(16));
}

// In a duel the right army's lane becomes 2 - lane: 0 turns into 2, 2 into 0, and the middle lane
// stays where it is. The left army's lanes, and both armies' lanes outside a duel, are kept as
// written in the text.
TEST(ArmyModelTest, DuelMirrorsTheRightArmysLanesOnly) {
  ManualTime time;
  struct Case {
    bool pvp;
    int32_t lane;
    int32_t leftLane, rightLane;
  } cases[] = {{false, 0, 0, 0}, {true, 0, 0, 2}, {true, 1, 1, 1}, {true, 2, 2, 0}};
  for (const auto& c : cases) {
    SimulationOptions o;
    o.isPVP = c.pvp;
    o.left = ArmyText({{UnitType::Swordsmen, 0, c.lane}});
    o.right = ArmyText({{UnitType::Swordsmen, 0, c.lane}});
    auto sim = MakeSimulation(o);
    // The first unit in the text has id 1 in the left army and 100 in the right one.
    EXPECT_EQ(sim->Battlefield().GetUnit(1)->Y(), c.leftLane) << c.pvp << c.lane;
    EXPECT_EQ(sim->Battlefield().GetUnit(100)->Y(), c.rightLane) << c.pvp << c.lane;
  }
}

// The cases sit on both sides of each step. Saxons start at tier 0 and rise at ranks 14, 20 and
// 24; Picts already start at tier 1 and rise once, at rank 24.
TEST(ArmyModelTest, MercenaryTierByArmyRank) {
  struct Case {
    UnitType type;
    int32_t rank, tier;
  } cases[] = {{UnitType::SaxonMercenaries, 13, 0}, {UnitType::SaxonMercenaries, 14, 1},
               {UnitType::SaxonMercenaries, 19, 1}, {UnitType::SaxonMercenaries, 20, 2},
               {UnitType::SaxonMercenaries, 23, 2}, {UnitType::SaxonMercenaries, 24, 3},
               {UnitType::PictMercenaries, 0, 1},   {UnitType::PictMercenaries, 23, 1},
               {UnitType::PictMercenaries, 24, 2}};
  for (const auto& c : cases) EXPECT_EQ(ArmyModel::MercenaryTier(c.type, c.rank), c.tier) << c.rank;
}

// A march phase lasts its distance divided by the march speed, 20 m for the first and 5 m for the
// second, while the wait before them is a plain 3 s that does not depend on speed.
TEST(ArmyModelTest, PhasesLastTheirMarchDistances) {
  ManualTime time;
  auto sim = MakeSimulation();
  ArmyModel& left = *sim->Battlefield().LeftArmy;
  const Fixed32 speed = sim->GlobalSettings.ArmyMarchSpeed();
  EXPECT_EQ(left.CurrentState.StateDuration, Fixed32(3));
  ASSERT_TRUE(StepUntil(*sim, [&] { return left.IsPhase1Marching(); }));
  EXPECT_EQ(left.CurrentState.StateDuration, Fixed32(20) / speed);
  // Read as the first march begins, so adding that march's 20 m gives the place the front would
  // have reached without stepping back.
  Fixed32 frontBefore = left.CurrentState.FrontLinePositionX;
  ASSERT_TRUE(StepUntil(*sim, [&] { return left.IsPhase2Marching(); }));
  EXPECT_EQ(left.CurrentState.StateDuration, Fixed32(5) / speed);
  EXPECT_LT(left.CurrentState.FrontLinePositionX, frontBefore + Fixed32(20))
      << "the front line steps back one slot distance at the second march";
  ASSERT_TRUE(StepUntil(*sim, [&] { return left.IsFighting(); }));
  // Once fighting, the front line is slot column 1 and no longer column 0. A reserve that steps
  // forward is sent to this column.
  EXPECT_EQ(left.FrontLineSlotX(), 1);
}

// Elapsed time is the duration minus the time left. With 25 s in total, 20.01 s left means 4.99 s
// have passed and the piece still blocks; at exactly 20 s left the five seconds are over and it
// does not. Waiting blocks even with no time left, and the second march does not block even at its
// start.
TEST(ArmyModelTest, ArtilleryBlocksWhileWaitingAndForTheFirstFiveSecondsOfTheMarch) {
  ManualTime time;
  auto sim = MakeSimulation();
  ArmyModel& army = *sim->Battlefield().LeftArmy;
  struct Case {
    ArmyStateType state;
    Fixed32 duration, left;
    bool blocking;
  } cases[] = {
      {ArmyStateType::Wait, Fixed32(3), Fixed32::Zero, true},
      {ArmyStateType::March1, Fixed32(25), Fixed32(25), true},
      {ArmyStateType::March1, Fixed32(25), Fixed32(20) + Fixed32::OneHundreth, true},
      {ArmyStateType::March1, Fixed32(25), Fixed32(20), false},
      {ArmyStateType::March2, Fixed32(6), Fixed32(6), false},
      {ArmyStateType::Fight, Fixed32::MaxValue, Fixed32::MaxValue, false},
  };
  for (const auto& c : cases) {
    army.CurrentState.State = c.state;
    army.CurrentState.StateDuration = c.duration;
    army.CurrentState.StateTimeLeft = c.left;
    EXPECT_EQ(army.ArtilleryIsBlocking(), c.blocking) << static_cast<int>(c.state) << " " << c.left.ToString();
  }
}

// The factor is multiplied by 3 for each full 300 s that has been passed, and a boundary itself
// still belongs to the earlier period. With 0.02 s steps, index 15000 is 300 s and gives 1, 30000
// is 600 s and gives 3, and 30050 is 601 s and gives 3 * 3 = 9.
TEST(ArmyModelTest, PowersTireAfterEachFullTiringTime) {
  // 0.02 has no exact binary fixed-point value, so step index times step is slightly off the
  // decimal time. That is why the cases past a boundary lie a whole second beyond it and not just
  // one step.
  const Fixed32 step = Fixed32(20) / Fixed32::OneThousand;
  struct Case {
    int32_t stepIndex;
    Fixed32 factor;
  } cases[] = {
      {0, Fixed32::One},          {15000, Fixed32::One},  // 300 s: not beyond
      {15050, Fixed32(3)},        {30000, Fixed32(3)},    // 301 s; 600 s exactly
      {30050, Fixed32(9)},        {32767, Fixed32(9)},
      {32768, Fixed32::One},      {65535, Fixed32::One},  // the converted step index is negative
  };
  for (const auto& c : cases)
    EXPECT_EQ(ArmyModel::TirednessFactor(c.stepIndex, step, 300, 3), c.factor) << c.stepIndex;
  EXPECT_EQ(ArmyModel::TirednessFactor(40000, step, 0, 3), Fixed32::One) << "no tiring time: never tired";
}

// The choice is settled in the army's first update. Without a mercenary consumable the reserve
// unit dies; with one it lives and takes the first free lane of the front column, or stays in
// reserve at column 3 when the three front slots are taken.
TEST(ArmyModelTest, ConsumableDecidesTheMercenaryReserve) {
  ManualTime time;
  struct Case {
    const char* what;
    std::vector<battle_test::UnitSlot> units;
    bool choose;
    ConsumableType consumable;
    bool alive;
    int32_t x, y;
  } cases[] = {
      {"never chosen", {{UnitType::Swordsmen, 0, 0}}, false, ConsumableType::None, false, 3, 0},
      {"another consumable", {{UnitType::Swordsmen, 0, 0}}, true, ConsumableType::FlamingArrows, false, 3, 0},
      {"first free front slot", {{UnitType::Swordsmen, 0, 0}}, true, ConsumableType::SaxonMercenaries, true, 0, 1},
      {"all front slots taken",
       {{UnitType::Swordsmen, 0, 0}, {UnitType::Swordsmen, 0, 1}, {UnitType::Swordsmen, 0, 2}},
       true,
       ConsumableType::PictMercenaries,
       true,
       3,
       0},
  };
  for (const auto& c : cases) {
    SimulationOptions o;
    o.left = ArmyText(c.units);
    auto sim = MakeSimulation(o);
    ArmyModel& left = *sim->Battlefield().LeftArmy;
    // Has to happen before the first update, because that update already kills mercenaries nobody
    // asked for.
    if (c.choose) left.Consumable(c.consumable);
    sim->TimestepUpdateOne(nullptr);  // the left army's first update
    UnitModel& merc = *left.GetUnit(50);
    EXPECT_EQ(merc.IsAlive(), c.alive) << c.what;
    EXPECT_EQ(merc.IsDead(), !c.alive) << c.what;
    EXPECT_EQ(merc.X(), c.x) << c.what;
    EXPECT_EQ(merc.Y(), c.y) << c.what;
    // Being alive is not enough to be listed. In the last case the mercenaries live but remain a
    // disabled reserve at column 3, so they must be missing from EnabledAliveUnits.
    bool listed = std::find(left.EnabledAliveUnits.begin(), left.EnabledAliveUnits.end(), &merc) !=
                  left.EnabledAliveUnits.end();
    EXPECT_EQ(listed, c.alive && c.x == 0) << c.what;
  }
}

TEST(ArmyModelTest, RestoringAStateFromBeforeTheConsumableAppliesItAgain) {
  ManualTime time;
  auto sim = MakeSimulation();
  // Taken before any step, while the consumable is still open and the mercenaries are alive.
  const TimelineInfo before = sim->GetTimelineInfo();
  sim->TimestepUpdateOne(nullptr);
  ASSERT_FALSE(sim->Battlefield().LeftArmy->GetUnit(50)->IsAlive());
  uint64_t afterFirst = sim->StateHash();
  // The restored state must also undo the fact that the consumable was settled. If that were
  // remembered, the next update would skip it and the mercenaries would stay alive.
  sim->SetState(before);
  ASSERT_TRUE(sim->Battlefield().LeftArmy->GetUnit(50)->IsAlive());
  sim->TimestepUpdateOne(nullptr);
  EXPECT_FALSE(sim->Battlefield().LeftArmy->GetUnit(50)->IsAlive());
  // Equal hashes show that the replayed step leads to the same state as the first run, not merely
  // to the same dead unit.
  EXPECT_EQ(sim->StateHash(), afterFirst);
}

// The left army has nobody in front in lane 1, only Spearmen in reserve at column 3. They stay
// disabled through both marches and are called up when the fight begins.
TEST(ArmyModelTest, AReserveStepsIntoAnEmptyLaneOnceTheArmyFights) {
  ManualTime time;
  SimulationOptions o;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Spearmen, 3, 1}});
  auto sim = MakeSimulation(o);
  ArmyModel& left = *sim->Battlefield().LeftArmy;
  UnitModel& reserve = *left.GetUnit(2);
  ASSERT_TRUE(reserve.IsReserve());
  ASSERT_FALSE(reserve.IsEnabled());
  ASSERT_TRUE(StepUntil(*sim, [&] { return left.IsFighting(); }));
  sim->TimestepUpdateOne(nullptr);
  EXPECT_TRUE(reserve.IsEnabled());
  // The slot changes at once while the soldiers still have to walk there. Until they arrive the
  // unit is enabled and in a slot change, yet still counts as a reserve.
  EXPECT_EQ(reserve.X(), 1);
  EXPECT_TRUE(reserve.CurrentState.InSlotChange);
  EXPECT_TRUE(reserve.IsReserve()) << "a reserve until it has arrived";
  ASSERT_TRUE(StepUntil(*sim, [&] { return !reserve.IsReserve(); }, 3000));
  EXPECT_FALSE(reserve.CurrentState.InSlotChange);
}

TEST(ArmyModelTest, MarchStartGivesBothFrontsTheSameLaneDelays) {
  ManualTime time;
  SimulationOptions o;
  // The three front lanes are filled on both sides, so GetUnit(0, lane) finds a unit for each lane
  // compared below.
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Swordsmen, 0, 1}, {UnitType::Swordsmen, 0, 2}});
  o.right = o.left;
  auto sim = MakeSimulation(o);
  ArmyModel& left = *sim->Battlefield().LeftArmy;
  ArmyModel& right = *sim->Battlefield().RightArmy;
  // The draw index is compared later because the random series is shared by the simulation. One
  // draw more or less here would shift the numbers that later steps receive.
  int32_t drawIndex = sim->Random.NextIndex();
  ASSERT_TRUE(StepUntil(*sim, [&] { return left.IsPhase1Marching(); }));
  // Two lane-delay draws, and one walk delay for each soldier that set off.
  int32_t walkDelays = 0;
  for (const auto& u : left.Units)
    for (const auto& s : u->Soldiers) walkDelays += s->CurrentState.StartWalkDelay > Fixed32::Zero;
  EXPECT_EQ(sim->Random.NextIndex(), drawIndex + 2 + walkDelays);
  std::vector<Fixed32> delays;
  for (int32_t lane = 0; lane < 3; ++lane) {
    // By the time the left army starts marching, the right army's units already have their delays
    // too, and facing lanes share the same value.
    EXPECT_EQ(left.GetUnit(0, lane)->CurrentState.ChargeStartDelay,
              right.GetUnit(0, lane)->CurrentState.ChargeStartDelay);
    delays.push_back(left.GetUnit(0, lane)->CurrentState.ChargeStartDelay);
  }
  // Which lane gets which delay depends on the draws, so only the set 0, 1 and 2 is checked, after
  // sorting.
  std::sort(delays.begin(), delays.end());
  EXPECT_EQ(delays, (std::vector<Fixed32>{Fixed32::Zero, Fixed32::One, Fixed32::Two}));
}

// The result takes several turns to spread. With the right units killed at step 2, the left army's
// step 2 still sees an unfinished enemy, the right army notes its loss in step 3, and the left
// army finishes alive in step 4.
TEST(ArmyModelTest, ALostArmyFinishesAndTheOtherWinsAtItsNextUpdate) {
  ManualTime time;
  auto sim = MakeSimulation();
  ArmyModel& left = *sim->Battlefield().LeftArmy;
  ArmyModel& right = *sim->Battlefield().RightArmy;
  battle_test::Steps(*sim, 2);  // both armies have settled their consumables
  for (auto& u : right.Units) KillUnit(*u, sim->TimestepIndex());
  // Guards the order the rest of the test needs: an even index means the left army moves next.
  ASSERT_EQ(sim->TimestepIndex() % 2, 0);
  sim->TimestepUpdateOne(nullptr);  // the left army's turn: the right one is not finished yet
  EXPECT_FALSE(left.IsFinished());
  sim->TimestepUpdateOne(nullptr);
  EXPECT_TRUE(right.IsDead());
  sim->TimestepUpdateOne(nullptr);
  EXPECT_EQ(left.CurrentState.State, ArmyStateType::FinishAlive);
  sim->TimestepUpdateOne(nullptr);
  EXPECT_TRUE(left.GetUnit(1)->IsWaiting());
}

TEST(ArmyPowerTest, RechargeClocks) {
  MilitaryConfig::PowerConfig config(PowerType::WarCry, 1);
  // No tuning is needed because StartRecharge is handed its duration directly.
  Power power(config, nullptr);
  EXPECT_EQ(power.RechargeProgress(), Fixed32::One);
  power.ChangeToInstantRecharge();
  EXPECT_EQ(power.CurrentState.RechargeTimeLeft, Fixed32::Zero) << "a ready power stays ready";
  power.StartRecharge(Fixed32(30));
  power.Update(Fixed32(10));
  // After 10 of 30 s there are 20 s left, so progress is about a third. It is written as 1 - 20/30
  // and not as 10/30 because fixed-point rounding can make the two differ in the last bit.
  EXPECT_EQ(power.RechargeProgress(), Fixed32::One - Fixed32(20) / Fixed32(30));
  power.ChangeToInstantRecharge();
  EXPECT_EQ(power.CurrentState.RechargeTime, Fixed32::One);
  EXPECT_EQ(power.CurrentState.RechargeTimeLeft, (Fixed32::One / Fixed32(30)) * Fixed32::One);

  UnitAction action;
  EXPECT_EQ(action.RechargeProgress(), Fixed32::One);
  // Unlike a power, an action that is ready is put on a 1 s wait by this call, so half a second
  // later its progress is one half.
  action.StartInstantRecharge();
  EXPECT_EQ(action.CurrentState.RechargeTimeLeft, Fixed32::One) << "a ready action waits 1 s";
  action.Update(Fixed32::Half);
  EXPECT_EQ(action.RechargeProgress(), Fixed32::Half);
}

TEST(ArmyPowerTest, RefreshDurationWithBonusAndArmyReduction) {
  ManualTime time;
  auto tuning = battle_test::BattleTuning();
  MilitaryConfig::PowerConfig config(PowerType::WarCry, 1);
  config.PowerCooldownBonus(10);
  Power power(config, tuning.get());
  // The bonus is a percentage taken off the tuning's 30 s: 30 * (1 - 10 / 100) = 27 s. None means
  // that no consumable shortens it further.
  EXPECT_EQ(power.GetRefreshDuration(tuning.get(), ConsumableType::None),
            Fixed32(30) * (Fixed32::One - Fixed32(10) / Fixed32::OneHundred));

  SimulationOptions o;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}}, {{PowerType::Overwhelm, 1}, {PowerType::WarCry, 1}});
  auto sim = MakeSimulation(o);
  ArmyModel& left = *sim->Battlefield().LeftArmy;
  EXPECT_TRUE(left.IsPowerRecharging(PowerType::Overwhelm)) << "Overwhelm starts the battle recharging";
  EXPECT_FALSE(left.IsPowerRecharging(PowerType::WarCry));
  // Applying a power has three effects that are checked below: the unit carries it, its recharge
  // starts, and the army remembers that powers were used.
  left.TryApplyPower(PowerType::WarCry, left.GetUnit(1));
  EXPECT_EQ(left.GetUnit(1)->ActivePowerType(), PowerType::WarCry);
  EXPECT_TRUE(left.IsPowerRecharging(PowerType::WarCry));
  EXPECT_TRUE(left.UsedPowers());
}

// The table runs on a battle that has not been stepped, so the armies are still waiting. A refusal
// may come from the target's side, its unit type, its being in reserve, the army's state, or the
// power not being in the army's list.
TEST(ArmyPowerTest, WhoAPowerMayTarget) {
  ManualTime time;
  SimulationOptions o;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::LongbowArchers, 1, 0}},
                    {{PowerType::Reinforce, 1},
                     {PowerType::Scout, 1},
                     {PowerType::ShieldWall, 1},
                     {PowerType::Swarm, 1},
                     {PowerType::TakeAim, 1},
                     {PowerType::WarCry, 1}});
  auto sim = MakeSimulation(o);
  BattlefieldModel& field = sim->Battlefield();
  ArmyModel& left = *field.LeftArmy;
  UnitModel* swords = field.GetUnit(1);
  UnitModel* archers = field.GetUnit(2);
  UnitModel* enemy = field.GetUnit(100);
  UnitModel* merc = field.GetUnit(50);
  struct Case {
    PowerType power;
    UnitModel* target;
    bool allowed;
  } cases[] = {
      {PowerType::WarCry, swords, true},      {PowerType::WarCry, enemy, false},
      {PowerType::WarCry, merc, false},       {PowerType::Scout, enemy, true},
      {PowerType::Scout, swords, false},      {PowerType::ShieldWall, swords, true},
      {PowerType::ShieldWall, archers, false},  // no shields
      {PowerType::TakeAim, archers, true},    {PowerType::TakeAim, swords, false},
      {PowerType::Swarm, enemy, false},        // the army is not fighting yet
      {PowerType::Reinforce, swords, false},  // nobody to bring back
      {PowerType::Overwhelm, swords, false},  {PowerType::LastStand, swords, false},  // not in the army
  };
  for (const auto& c : cases)
    EXPECT_EQ(left.CanApplyPower(c.power, c.target), c.allowed)
        << static_cast<int>(c.power) << " on " << c.target->UniqueID;
  battle_test::KillSoldier(*swords->Soldiers[0], 0);
  EXPECT_TRUE(left.CanApplyPower(PowerType::Reinforce, swords)) << "one dead soldier, Reinforce value 1";
  // Swarm on this same enemy was refused in the table above. Setting the army to Fight is what
  // makes it allowed.
  left.CurrentState.State = ArmyStateType::Fight;
  EXPECT_TRUE(left.CanApplyPower(PowerType::Swarm, enemy));
}

}  // namespace
