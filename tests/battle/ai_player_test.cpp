// The computer opponent frame: which opponent a tier gets, when its attempts
// come, what stops its clocks, the two-best candidate list and the shared aim
// and charge routines.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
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

// Tiers 0, 1 and 2 each get their own class, and the other numbers tried, 3, 4, 99 and -1, all
// give a Tier3AIPlayer. Tier() still returns the configured number, so 99 is not cut down to 3.
TEST(AIPlayerTest, TheTierChoosesTheOpponent) {
  ManualTime time;
  struct Case {
    int32_t tier;
    std::function<bool(AIPlayer*)> is;
  };
  auto tier0 = [](AIPlayer* p) { return dynamic_cast<Tier0AIPlayer*>(p) != nullptr; };
  auto tier1 = [](AIPlayer* p) { return dynamic_cast<Tier1AIPlayer*>(p) != nullptr; };
  auto tier2 = [](AIPlayer* p) { return dynamic_cast<Tier2AIPlayer*>(p) != nullptr; };
  auto tier3 = [](AIPlayer* p) { return dynamic_cast<Tier3AIPlayer*>(p) != nullptr; };
  for (const Case& c : std::vector<Case>{{0, tier0}, {1, tier1}, {2, tier2}, {3, tier3}, {4, tier3}, {99, tier3},
                                         {-1, tier3}}) {
    AIBattleOptions o;
    o.tier = c.tier;
    auto sim = MakeAIBattle(o);
    AIPlayer* ai = sim->GetAIPlayer(SideType::Right);
    ASSERT_NE(ai, nullptr);
    EXPECT_TRUE(c.is(ai)) << "tier " << c.tier;
    EXPECT_EQ(ai->Tier(), c.tier);
    EXPECT_EQ(ai->Side(), SideType::Right);
    EXPECT_EQ(sim->GetAIPlayer(SideType::Left), nullptr);
    EXPECT_EQ(sim->Battlefield().RightArmy->Consumable(), ConsumableType::None);
  }
}

// A negative tier builds the same class as tier 3, so the class alone does not keep it idle. The
// equal power delay shows that the clock did not even count down.
TEST(AIPlayerTest, TierZeroAndNegativeTiersNeverAct) {
  ManualTime time;
  for (int32_t tier : {0, -1, -7}) {
    AIBattleOptions o;
    o.tier = tier;
    o.right = {{UnitType::LongbowArchers, 0, 0}, {UnitType::Swordsmen, 0, 1}, {UnitType::Mangonel, 2, 1}};
    o.rightPowers = {{PowerType::Overwhelm, 1}, {PowerType::WarCry, 1}};
    auto sim = MakeAIBattle(o);
    AIPlayer& ai = RightAI(*sim);
    const uint64_t before = sim->StateHash();
    const Fixed32 power = ai.DelayToNextPowerUseAttempt();
    // 2000 calls are about 40 s, many times the 2 s power interval, and the army has archers, a
    // mangonel and powers to act with.
    ThinkSteps(*sim, 2000);
    EXPECT_EQ(sim->StateHash(), before) << "tier " << tier;
    EXPECT_EQ(ai.DelayToNextPowerUseAttempt(), power);
  }
}

// The number of the call of TimestepUpdate at which the delay is set again,
// that is, at which the attempt is made.
int32_t CallOfFirstAttempt(BattleSimulation& sim, const std::function<Fixed32()>& delay) {
  for (int32_t call = 1; call <= 2000; ++call) {
    // A running delay falls and a resting one stays equal, so the first rise is the moment it is
    // set again.
    Fixed32 before = delay();
    ThinkSteps(sim, 1);
    if (delay() > before) return call;
  }
  return -1;
}

// A step is 1310 raw, slightly less than 0.02 s, so 50 steps do not quite use up a second. For the
// 2 s power clock 131072 - 100 x 1310 leaves 72 raw, and the 101st call takes it below zero. In
// the same way 1 s gives call 51 and 15 s gives call 751.
TEST(AIPlayerTest, FirstAttemptsComeOneIntervalAfterTheStart) {
  ManualTime time;
  for (int32_t tier : {1, 2}) {
    AIBattleOptions o;
    o.tier = tier;
    o.rightPowers = {{PowerType::WarCry, 1}};
    auto power = MakeAIBattle(o);
    ASSERT_EQ(ai_test::StepTime(*power).RawValue(), 1310);
    EXPECT_EQ(CallOfFirstAttempt(*power, [&] { return RightAI(*power).DelayToNextPowerUseAttempt(); }), 101)
        << "tier " << tier;
    auto range = MakeAIBattle(o);
    EXPECT_EQ(CallOfFirstAttempt(*range, [&] { return RightAI(*range).DelayToNextRangeAssignAttempt(); }), 51)
        << "tier " << tier;
  }
  AIBattleOptions o;
  o.tier = 2;
  auto taunt = MakeAIBattle(o);
  EXPECT_EQ(CallOfFirstAttempt(*taunt, [&] { return RightAI(*taunt).DelayToNextTaunt(); }), 751);
}

TEST(AIPlayerTest, EveryActingTierGivesItsArchersTargetsAndOnlyThoseTiers) {
  ManualTime time;
  for (int32_t tier : {0, 1, 2, 3}) {
    AIBattleOptions o;
    o.tier = tier;
    o.left = {{UnitType::Swordsmen, 0, 0}, {UnitType::Spearmen, 0, 1}};
    o.right = {{UnitType::LongbowArchers, 0, 0}, {UnitType::Crossbowmen, 0, 1}};
    auto sim = MakeAIBattle(o);
    bool targeted = false;
    for (int32_t step = 0; step < 1500 && !targeted; ++step) {
      // The whole battle runs here, not the opponent alone, so the armies move between attempts.
      // Tier 0 must go through all 1500 steps, about 30 s, without a target.
      sim->TimestepUpdateOne(nullptr);
      for (const UnitModel* u : sim->Battlefield().RightArmy->AliveUnits) targeted = targeted || u->RangeEnemy();
    }
    EXPECT_EQ(targeted, tier != 0) << "tier " << tier;
  }
}

// The position in the random sequence shows whether a draw happened. The ranged attempt already
// falls due at call 51, but with only swordsmen it draws nothing, so the position holds until call
// 101.
TEST(AIPlayerTest, TheFirstPowerAttemptIsTheFirstDraw) {
  ManualTime time;
  AIBattleOptions o;
  o.tier = 1;
  o.rightPowers = {{PowerType::WarCry, 1}};
  auto sim = MakeAIBattle(o);
  const int32_t start = sim->Random.NextIndex();
  ThinkSteps(*sim, 100);
  EXPECT_EQ(sim->Random.NextIndex(), start);
  ThinkSteps(*sim, 1);
  EXPECT_NE(sim->Random.NextIndex(), start) << "a random own unit is drawn for the power";
}

TEST(AIPlayerTest, AnArmyWithoutPowersLeavesThePowerClockAlone) {
  ManualTime time;
  AIBattleOptions o;
  o.tier = 1;
  auto sim = MakeAIBattle(o);
  const Fixed32 initial = RightAI(*sim).DelayToNextPowerUseAttempt();
  // 300 calls are about 6 s, three times the power interval, yet the delay keeps its starting
  // value: without powers the clock is not counted down at all.
  ThinkSteps(*sim, 300);
  EXPECT_EQ(RightAI(*sim).DelayToNextPowerUseAttempt(), initial);
}

// The limit is inclusive: with exactly 2 s of March1 left the swap clock rests, and with one raw
// unit more it runs. ThinkSteps does not move the battle on, so StateTimeLeft keeps the value set
// here during all ten calls.
TEST(AIPlayerTest, SwapsRestInTheLastTwoSecondsOfTheFirstMarch) {
  ManualTime time;
  AIBattleOptions o;
  o.tier = 2;
  auto sim = MakeAIBattle(o);
  ArmyModel& army = *sim->Battlefield().RightArmy;
  army.CurrentState.State = ArmyStateType::March1;
  army.CurrentState.StateTimeLeft = Fixed32::Two;
  const Fixed32 initial = RightAI(*sim).DelayToNextSwap();
  ThinkSteps(*sim, 10);
  EXPECT_EQ(RightAI(*sim).DelayToNextSwap(), initial);
  army.CurrentState.StateTimeLeft = Fixed32::Two + Fixed32::FromRaw(1);
  ThinkSteps(*sim, 10);
  EXPECT_EQ(RightAI(*sim).DelayToNextSwap(), initial - ai_test::StepTime(*sim) * 10);
}

TEST(AIPlayerTest, AFinishedArmyOrADisabledOpponentDoesNothing) {
  ManualTime time;
  AIBattleOptions o;
  o.tier = 1;
  auto sim = MakeAIBattle(o);
  const Fixed32 initial = RightAI(*sim).DelayToNextRangeAssignAttempt();
  sim->Battlefield().RightArmy->CurrentState.State = ArmyStateType::FinishAlive;
  ThinkSteps(*sim, 10);
  EXPECT_EQ(RightAI(*sim).DelayToNextRangeAssignAttempt(), initial);

  // The options are unchanged, so this battle's clock starts at the same initial value.
  // EnableAIPlayers belongs to the simulation, so the whole battle is stepped instead of calling
  // the opponent directly.
  auto off = MakeAIBattle(o);
  off->EnableAIPlayers(false);
  battle_test::Steps(*off, 10);
  EXPECT_EQ(RightAI(*off).DelayToNextRangeAssignAttempt(), initial);
  off->EnableAIPlayers(true);
  battle_test::Steps(*off, 10);
  EXPECT_LT(RightAI(*off).DelayToNextRangeAssignAttempt(), initial);
}

TEST(AIPlayerTest, OptimalChargeTimeWithoutAnEnemyIsOneHundred) {
  ManualTime time;
  auto sim = MakeAIBattle({});
  const UnitModel& unit = *sim->Battlefield().RightArmy->AliveUnits.at(0);
  ASSERT_EQ(unit.Enemy(), nullptr);
  EXPECT_EQ(RightAI(*sim).GetOptimalChargeTimeForUnit(unit), Fixed32::OneHundred);
}

// ---- the two-best list ----

TEST(AITargetListTest, ScoresCloseToTheBestTossACoinOthersDoNot) {
  ManualTime time;
  auto sim = MakeAIBattle({});
  int32_t a = 1;
  int32_t b = 2;
  struct Case {
    std::vector<std::pair<int32_t, int32_t*>> adds;  // score, entry
    int32_t draws;
    std::optional<int32_t*> only;  // the result when no coin is tossed
  };
  // A coin is tossed unless the second score is below (best x OneTenth) x 8. For a best of 10 that
  // limit is 524240 raw: 8 is 524288 and tosses, 7 is 458752 and does not. An empty list compares
  // 0 with 0, which is not below, so it spends a draw although both entries are null.
  const std::vector<Case> cases = {
      {{{10, &a}, {8, &b}}, 1, std::nullopt},  // 8 is not below (10 x OneTenth) x 8
      {{{10, &a}, {7, &b}}, 0, &a},
      {{{5, &a}}, 0, &a},                      // one entry: the second score is 0
      {{}, 1, std::nullopt},                   // nothing added: a toss between two empties
      {{{-3, &a}}, 1, std::nullopt},           // negative scores are never kept
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Tier3AiPossibleTargetList<int32_t*> list(*sim);
    for (auto [score, entry] : cases[i].adds) list.Add(Fixed32(score), entry);
    const int32_t start = sim->Random.NextIndex();
    int32_t* got = list.GetTarget();
    EXPECT_EQ(sim->Random.NextIndex() - start, cases[i].draws) << "case " << i;
    if (cases[i].only) {
      EXPECT_EQ(got, *cases[i].only) << "case " << i;
    }
    if (cases[i].adds.empty() || cases[i].adds[0].first < 0) {
      EXPECT_EQ(got, nullptr) << "case " << i;
    }
  }
  EXPECT_EQ(((Fixed32(10) * Fixed32::OneTenth) * 8).RawValue(), 524240);
}

// The list keeps two entries, and an equal score goes in front. After a and b with 4 each the
// order is b, a; the scores 2 and 0 are below the second and fall away; c with 4 then goes first,
// moves b to second place and drops a.
TEST(AITargetListTest, ALaterEqualScoreTakesThePlace) {
  ManualTime time;
  auto sim = MakeAIBattle({});
  int32_t a = 1, b = 2, c = 3;
  Tier3AiPossibleTargetList<int32_t*> list(*sim);
  list.Add(Fixed32(4), &a);
  list.Add(Fixed32(4), &b);
  EXPECT_EQ(list.GetAllEntries()[0], &b);
  EXPECT_EQ(list.GetAllEntries()[1], &a);
  list.Add(Fixed32(2), &c);
  list.Add(Fixed32::Zero, &a);
  EXPECT_EQ(list.GetAllEntries()[1], &a) << "lower scores do not displace the second";
  list.Add(Fixed32(4), &c);
  EXPECT_EQ(list.GetAllEntries()[0], &c);
  EXPECT_EQ(list.GetAllEntries()[1], &b);
}

// ---- the area aim ----

TEST(AIAreaAimTest, TheEarliestOfEquallyLargeClustersWinsAndAnEmptyUnitIsAimedAtItsCentre) {
  ManualTime time;
  AIBattleOptions o;
  o.tier = 2;
  o.left = {{UnitType::Swordsmen, 0, 0}};
  o.right = {{UnitType::Swordsmen, 0, 0}, {UnitType::Mangonel, 2, 1}};
  auto sim = MakeAIBattle(o);
  auto& ai = dynamic_cast<Tier2AIPlayer&>(RightAI(*sim));
  const ArtilleryModel& mangonel = *sim->Battlefield().RightArmy->Artilleries.at(0);
  UnitModel& target = *sim->Battlefield().LeftArmy->AliveUnits.at(0);
  ASSERT_GE(target.AliveSoldiers.size(), 4u);
  // The candidate points are drawn inside this box, so fixing it to 0..10 on both axes lets the
  // test repeat the draws below and makes the centre (5, 5).
  target.CurrentState.AliveBoundingBoxMin = Vector2D(Fixed32(0), Fixed32(0));
  target.CurrentState.AliveBoundingBoxMax = Vector2D(Fixed32(10), Fixed32(10));

  // No soldier near any candidate: the alive centre.
  std::vector<SoldierModel*> alive = target.AliveSoldiers;
  target.AliveSoldiers.clear();
  int32_t start = sim->Random.NextIndex();
  Vector2D aim = ai.GetBestArtilleryTarget(mangonel, target);
  EXPECT_TRUE(aim.Equals(Vector2D(Fixed32(5), Fixed32(5))));
  EXPECT_EQ(sim->Random.NextIndex() - start, 12) << "six points, x then y";
  target.AliveSoldiers = alive;

  // Two clusters of equal size on the second and fourth distinct candidates.
  RandomSequence replay = sim->Random;
  std::vector<Vector2D> points;
  for (int i = 0; i < 6; ++i) {
    // The copied sequence yields the same numbers as the coming call, so it reproduces the six
    // points as long as x is drawn before y.
    Fixed32 x = replay.Next(Fixed32(0), Fixed32(10));
    Fixed32 y = replay.Next(Fixed32(0), Fixed32(10));
    bool known = false;
    for (const Vector2D& p : points) known = known || p.Equals(Vector2D(x, y));
    if (!known) points.emplace_back(x, y);
  }
  ASSERT_GE(points.size(), 4u);
  // At least four soldiers make each cluster at least two strong, so an odd soldier left over on
  // points[0] does not outnumber them.
  const std::size_t half = target.AliveSoldiers.size() / 2;
  // The first soldiers stand on the later candidate, points[3], so a win for points[1] shows that
  // ties go by the order of the candidates and not of the soldiers. The two-best list settles ties
  // the other way round, in favour of the later entry.
  for (std::size_t i = 0; i < 2 * half; ++i)
    target.AliveSoldiers[i]->CurrentState.Position = i < half ? points[3] : points[1];
  for (std::size_t i = 2 * half; i < target.AliveSoldiers.size(); ++i)
    target.AliveSoldiers[i]->CurrentState.Position = points[0];
  aim = ai.GetBestArtilleryTarget(mangonel, target);
  EXPECT_TRUE(aim.Equals(points[1])) << aim.x.RawValue() << " " << aim.y.RawValue();
}

}  // namespace
