// The rules of the three acting opponents that decide draws and moves: what
// costs a draw and what does not, the match scores, the swap cooldowns and
// the threat values of the swap view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/sim/AITier1Player.h"
#include "battle/sim/AITier2Player.h"
#include "battle/sim/AITier3Player.h"
#include "tests/battle/ai_fixture.h"
#include "tests/battle/battle_helpers.h"

namespace {

using namespace VozazaradAderaz;
using ai_test::AIBattleOptions;
using ai_test::MakeAIBattle;
using ai_test::RightAI;
using ai_test::ThinkSteps;
using battle_test::ManualTime;

// Draws taken from the sequence since the given position (it reads in a circle).
int32_t DrawsSince(const BattleSimulation& sim, int32_t start) {
  // Adding the length keeps the remainder from going negative when the sequence has wrapped: from
  // two places before the end to position 1 counts 3. A full circle would count as 0.
  return (sim.Random.NextIndex() - start + RandomSequence::SequenceLength) % RandomSequence::SequenceLength;
}

TEST(AITier1Test, APowerAttemptWithoutEnabledUnitsDrawsAndAppliesNothing) {
  ManualTime time;
  AIBattleOptions o;
  o.tier = 1;
  o.right = {};
  o.rightPowers = {{PowerType::WarCry, 1}, {PowerType::Reinforce, 1}};
  auto sim = MakeAIBattle(o);
  const int32_t start = sim->Random.NextIndex();
  // The 2 s power clock runs out at the 101st call. A delay above 1 s after it can only come from
  // setting the clock again, so the attempt was made although the army has no unit to draw.
  ThinkSteps(*sim, 101);
  EXPECT_GT(RightAI(*sim).DelayToNextPowerUseAttempt(), Fixed32::One) << "the attempt was made";
  EXPECT_EQ(DrawsSince(*sim, start), 0);
  EXPECT_FALSE(sim->Battlefield().RightArmy->IsPowerRecharging(PowerType::WarCry));
}

// A score belongs to the first unit against the second and is not symmetric: swordsmen against
// archers give 15 but archers against swordsmen 1, and spears against riders give 9 where the
// reverse gives 1.
TEST(AITier2Test, MatchScoresFollowWeaponsAndMounts) {
  ManualTime time;
  AIBattleOptions o;
  o.tier = 2;
  o.left = {{UnitType::Swordsmen, 0, 0},
            {UnitType::LongbowArchers, 0, 1},
            {UnitType::Spearmen, 0, 2},
            {UnitType::LightCavalry, 1, 1}};
  auto sim = MakeAIBattle(o);
  const ArmyModel& left = *sim->Battlefield().LeftArmy;
  const UnitModel& swords = *left.GetUnit(0, 0);
  const UnitModel& archers = *left.GetUnit(0, 1);
  const UnitModel& spears = *left.GetUnit(0, 2);
  const UnitModel& riders = *left.GetUnit(1, 1);
  struct Case {
    const UnitModel& a;
    const UnitModel& b;
    int32_t score;
  };
  for (const Case& c : std::vector<Case>{{swords, archers, 15},
                                         {archers, swords, 1},
                                         {spears, riders, 9},
                                         {riders, swords, 7},
                                         {swords, spears, 7},
                                         {riders, spears, 1}})
    EXPECT_EQ(Tier2AIPlayer::ScoreUnitMatch(c.a, c.b), c.score) << c.a.ToString() << " vs " << c.b.ToString();
}

TEST(AITier2Test, ARangedAttemptWhileFireRechargesUsesOverwhelmAndRepeatsEveryStep) {
  ManualTime time;
  AIBattleOptions o;
  o.tier = 2;
  o.right = {{UnitType::LongbowArchers, 0, 0}};
  o.rightPowers = {{PowerType::Overwhelm, 1}};
  auto sim = MakeAIBattle(o);
  auto& ai = dynamic_cast<Tier2AIPlayer&>(RightAI(*sim));
  ArmyModel& army = *sim->Battlefield().RightArmy;
  army.GetPower(PowerType::Overwhelm)->CurrentState.RechargeTimeLeft = Fixed32::Zero;  // recharged
  // With Fire already recharging, the first ranged attempt, at call 51, turns to Overwhelm.
  army.StartUnitAction(UnitActionType::Fire);
  ThinkSteps(*sim, 50);
  EXPECT_FALSE(army.IsPowerRecharging(PowerType::Overwhelm));
  ThinkSteps(*sim, 1);
  EXPECT_TRUE(army.IsPowerRecharging(PowerType::Overwhelm)) << "used at the first attempt";
  EXPECT_EQ(army.UnitActions[static_cast<std::size_t>(UnitActionType::Fire)].CurrentState.RechargeTimeTotal,
            Fixed32::One)
      << "its instant recharge";
  // After 51 calls the 1 s clock stands at 65536 - 51 x 1310 = -1274 raw. It is left there, so the
  // next call is due at once and takes off one more step, giving -2584.
  EXPECT_LE(ai.DelayToNextRangeAssignAttempt(), Fixed32::Zero) << "not set again: the attempt repeats";
  const Fixed32 before = ai.DelayToNextRangeAssignAttempt();
  ThinkSteps(*sim, 1);
  EXPECT_EQ(ai.DelayToNextRangeAssignAttempt(), before - ai_test::StepTime(*sim));
}

TEST(AITier2Test, ASidewaysMovePutsBothRowsOnCooldownForTheMovedUnitOnly) {
  ManualTime time;
  AIBattleOptions o;
  o.tier = 2;
  o.right = {{UnitType::Swordsmen, 0, 0}, {UnitType::LightCavalry, 0, 1}};
  o.left = {{UnitType::Spearmen, 0, 1}};
  auto sim = MakeAIBattle(o);
  sim->EnableAIPlayers(false);  // the test makes the moves
  auto& ai = dynamic_cast<Tier2AIPlayer&>(RightAI(*sim));
  ArmyModel& right = *sim->Battlefield().RightArmy;
  UnitModel& riders = *right.GetUnit(0, 1);
  UnitModel& swords = *right.GetUnit(0, 0);
  // The battle must first reach a state in which the riders may change slots; 500 steps are about
  // 10 s.
  ASSERT_TRUE(battle_test::StepUntil(*sim, [&] { return riders.CanChangeSlotTo(0, 0, false); }, 500));

  int32_t start = sim->Random.NextIndex();
  EXPECT_FALSE(ai.DidSwapTo(riders, -1));
  EXPECT_FALSE(ai.DidSwapTo(riders, 3));
  EXPECT_EQ(DrawsSince(*sim, start), 0) << "rows outside the grid cost no draw";

  bool moved = false;
  // A blocked roll costs one draw and moves nobody, so the same move can be tried again without
  // stepping the battle.
  for (int attempt = 0; attempt < 60 && !moved; ++attempt) {
    start = sim->Random.NextIndex();
    moved = ai.DidSwapTo(riders, 0);
    if (!moved) {
      EXPECT_EQ(DrawsSince(*sim, start), 1) << "a move blocked by the chance roll cost its draw";
    }
  }
  ASSERT_TRUE(moved);
  const std::string id = std::to_string(riders.UniqueID);
  const auto& cooldowns = ai.LastSwapList();
  // The keys join the unit's UniqueID and a row: the riders get one for row 0, where they went,
  // and one for row 1, which they left. The swordsmen, whose slot they took, get no entry for row
  // 1.
  ASSERT_EQ(cooldowns.size(), 2u);
  EXPECT_EQ(cooldowns.at(id + "_0").Timer, sim->AISettings.Tier2SwapCooldownTimer());
  EXPECT_EQ(cooldowns.at(id + "_1").Timer, sim->AISettings.Tier2SwapCooldownTimer());
  EXPECT_EQ(cooldowns.count(std::to_string(swords.UniqueID) + "_1"), 0u);
  EXPECT_LT(right.GetUnitActionRechargeProgress(UnitActionType::Move), Fixed32::One);
}

// A charging unit facing its enemy; the charge quality is forced by the chances.
TEST(AIChargeTimingTest, APerfectChargeBoostsWhenItsTimeRunsOutAMissedOneDoesNot) {
  ManualTime time;
  for (bool perfect : {true, false}) {
    AIBattleOptions o;
    o.tier = 2;
    auto sim = MakeAIBattle(o);
    sim->AISettings.Tier2PerfectChargeChance = perfect ? 100 : 0;  // Roll(One) and Roll(Zero) draw nothing
    // With both chances at 0 only the missed charge is left.
    sim->AISettings.Tier2AverageChargeChance = 0;
    UnitModel& u = *sim->Battlefield().RightArmy->AliveUnits.at(0);
    UnitModel& enemy = *sim->Battlefield().LeftArmy->AliveUnits.at(0);
    u.CurrentState.State = UnitStateType::Charge;
    u.CurrentState.ChargePhase = ChargePhaseType::Start;
    u.CurrentState.MoveSpeed = u.CurrentState.TargetMoveSpeed = Fixed32::Two;
    u.SetEnemy(&enemy);
    u.CurrentState.FrontPosition = Vector2D(Fixed32(8), Fixed32::Zero);
    enemy.CurrentState.FrontPosition = Vector2D(Fixed32(-8), Fixed32::Zero);
    ASSERT_TRUE(u.CanChargeBoost());
    const Fixed32 optimal = RightAI(*sim).GetOptimalChargeTimeForUnit(u);
    ASSERT_GT(optimal, Fixed32::Zero);
    // The time is taken at the first call and counts down by a step at each later one.
    int32_t expected = 1;
    // The boost comes when the time falls below zero, not at zero. With an optimal time of 2620
    // raw the loop counts 2620, 1310 and 0, so expected is 4: one call to take the time and three
    // to pass it.
    for (Fixed32 t = optimal; !(t < Fixed32::Zero); t = t - ai_test::StepTime(*sim)) ++expected;
    const int32_t start = sim->Random.NextIndex();
    int32_t boostedAt = 0;
    // The 50 calls beyond the expected one, about 1 s, give a missed charge room to boost late;
    // boostedAt staying 0 means it did not.
    for (int32_t call = 1; call <= expected + 50 && boostedAt == 0; ++call) {
      ThinkSteps(*sim, 1);
      if (u.CurrentState.ChargePhase == ChargePhaseType::Faster) boostedAt = call;
    }
    EXPECT_EQ(boostedAt, perfect ? expected : 0) << (perfect ? "perfect" : "missed");
    EXPECT_EQ(DrawsSince(*sim, start), 0);
  }
}

TEST(AITier3Test, PowersWaitForTheFifteenthSecondThenAnEmptyChoiceCostsADrawPerStep) {
  ManualTime time;
  AIBattleOptions o;
  o.tier = 3;
  o.rightPowers = {{PowerType::WarCry, 1}};  // no unit is in melee: never a candidate
  auto sim = MakeAIBattle(o);
  auto at = [&](int32_t step) {
    // Only the step index is changed. ThinkSteps does not advance it, so the calls that follow all
    // see the same time.
    TimelineInfo info = sim->GetTimelineInfo();
    info.State.TimestepIndex = step;
    sim->SetState(info);
  };
  at(749);  // 14.98 s
  ThinkSteps(*sim, 1);  // the first pauses of ranged targets, taunts and swaps are drawn here
  int32_t start = sim->Random.NextIndex();
  ThinkSteps(*sim, 20);
  EXPECT_EQ(DrawsSince(*sim, start), 0);
  at(750);
  start = sim->Random.NextIndex();
  ThinkSteps(*sim, 20);
  // No power qualifies, and the two-best list tosses its coin even when empty, so each of the 20
  // calls makes an attempt and spends one draw.
  EXPECT_EQ(DrawsSince(*sim, start), 20);
}

TEST(AITier3Test, OnlyAFrightenedUnitCostsADrawWhenTestedForFright) {
  ManualTime time;
  auto sim = MakeAIBattle({});
  auto& ai = dynamic_cast<Tier3AIPlayer&>(RightAI(*sim));
  UnitModel& u = *sim->Battlefield().RightArmy->AliveUnits.at(0);
  struct Case {
    bool frightened;
    Fixed32 delay;
    bool just;
    int32_t draws;
  };
  // The roll is made whenever the unit is frightened, even when a delay of zero makes the answer
  // false. Testing an unfrightened unit must stay free of draws, since one extra draw shifts every
  // later one taken from the sequence.
  for (const Case& c : std::vector<Case>{{false, Fixed32(3), false, 0},
                                         {true, Fixed32(3), true, 1},
                                         {true, Fixed32::Zero, false, 1}}) {
    u.CurrentState.Frightened = c.frightened;
    u.CurrentState.MeleeDelayToNextFleeCheck = c.delay;
    const int32_t start = sim->Random.NextIndex();
    EXPECT_EQ(ai.IsUnitJustFrightened(u), c.just);
    EXPECT_EQ(DrawsSince(*sim, start), c.draws);
  }
}

TEST(AITier3Test, TheSwapViewRatesRangedFrontUnitsDoubleAndTheRearAtAQuarter) {
  ManualTime time;
  AIBattleOptions o;
  o.right = {{UnitType::LongbowArchers, 0, 0}, {UnitType::Swordsmen, 0, 1}, {UnitType::LongbowArchers, 2, 2}};
  o.left = {{UnitType::Swordsmen, 0, 0}, {UnitType::Swordsmen, 0, 1}};
  auto sim = MakeAIBattle(o);
  BattlefieldModel& field = sim->Battlefield();
  Tier3AiBattlefieldView view(*field.RightArmy, *field.LeftArmy, *sim);
  // Melee against Melee gives 80, and a ranged unit doubles it to 160. The front column counts in
  // full, the second by half and the third by a quarter: the archers at (2, 2) get 160 / 4 = 40
  // although no enemy stands in their row, and the empty slot (1, 1) gets 80 / 2 = 40.
  const Fixed32 plain(60 + 13 + 7);  // MeleeDefenceMods[Melee, Melee] of the test tuning
  EXPECT_EQ(view.EvaluateUnitInCurrentSetup(0, 1), plain);
  EXPECT_EQ(view.EvaluateUnitInCurrentSetup(0, 0), plain * Fixed32::Two);
  EXPECT_EQ(view.EvaluateUnitInCurrentSetup(2, 2), (plain * Fixed32::Two) / Fixed32::Four);
  EXPECT_EQ(view.EvaluateUnitInCurrentSetup(1, 1), plain / Fixed32::Two) << "an empty slot faces the row's enemy";
  EXPECT_EQ(view.EvaluateUnitInCurrentSetup(1, 2), Fixed32::Zero) << "nobody on either side";

  // Slot (1, 2) was empty, so its None record ends up at (0, 0). X is not rewritten and still
  // holds the column the archers came from, so it does not tell their place in the view after a
  // swap.
  view.Swap(0, 0, 1, 2);
  EXPECT_EQ(view.Own(1, 2).Type, ::MeleeType::Melee);
  EXPECT_TRUE(view.Own(1, 2).HasRangeAttack);
  EXPECT_EQ(view.Own(1, 2).X, 0) << "the records change places with all their fields";
  EXPECT_EQ(view.Own(0, 0).Type, ::MeleeType::None);
}

}  // namespace
