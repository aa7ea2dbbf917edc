// A whole battle built from two army configurations, run from a seed to its
// end, must come out the same every time: run twice, and with saved states
// restored and replayed at random steps.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "engine/core/format.h"
#include "tests/battle/ai_fixture.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle/battle_helpers.h"

namespace {

using battle_test::ArmyText;
using battle_test::MakeSimulation;
using battle_test::ManualTime;
using battle_test::SimulationOptions;
using namespace VozazaradAderaz;

constexpr int32_t kStepLimit = 40000;  // a safety net: every battle here ends long before

using ScriptFn = std::function<void(BattleSimulation&, int32_t)>;

SimulationOptions FullBattle() {
  SimulationOptions o;
  o.seed = 2024;
  auto tuning = battle_test::BattleTuning();
  tuning->KillChanceMinPercent = 20;  // fight rounds that can kill
  tuning->KillChanceMaxPercent = 60;
  o.tuning = tuning;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0},
                     {UnitType::Spearmen, 0, 1},
                     {UnitType::LightCavalry, 0, 2},
                     {UnitType::LongbowArchers, 1, 1},
                     {UnitType::Crossbowmen, 1, 0},
                     {UnitType::Ballista, 2, 1},
                     {UnitType::Macemen, 3, 2}},
                    {{PowerType::Reinforce, 1}, {PowerType::WarCry, 1}, {PowerType::Overwhelm, 1}});
  o.right = ArmyText({{UnitType::Swordsmen, 0, 0},
                      {UnitType::Axemen, 0, 1},
                      {UnitType::Spearmen, 0, 2},
                      {UnitType::JavelinThrowers, 1, 1},
                      {UnitType::Mangonel, 2, 1}},
                     {{PowerType::ShieldWall, 1}});
  return o;
}

// The orders of the battle and one scripted death, by step; the same in every
// run. The battle then ends by itself.
void Script(BattleSimulation& sim, int32_t step) {
  switch (step) {
    case 10: sim.ExecuteOrder("RangeAttack 4 101", true, false); break;
    case 60: sim.ExecuteOrder("Power 9 1", true, false); break;
    case 300: sim.ExecuteOrder("ChangeSlot 5 1 2", true, false); break;
    case 900: sim.ExecuteOrder("FireArtillery 6 0_0", true, false); break;
    case 1600: battle_test::KillSoldier(*sim.Battlefield().GetUnit(2)->Soldiers[0], step); break;
    case 1700: sim.ExecuteOrder("Power 3 2", true, false); break;
    case 2000: sim.ExecuteOrder("StartActiveSkill 2", true, false); break;
    default: break;
  }
  if (step > 1000 && step % 97 == 0) sim.ExecuteOrder(engine::format("ChargeBoost {}", 1 + step % 3), true, false);
}

// Archers, crossbowmen and javelin throwers on both sides. The left shoots
// at the units in its lanes and, once they meet, frightens them with war
// cries that always make soldiers flee; nothing is removed by the test, the
// battle must end by itself.
SimulationOptions RangedBattle() {
  SimulationOptions o;
  o.seed = 99;
  auto tuning = battle_test::BattleTuning();
  (*tuning->Powers)[static_cast<std::size_t>(PowerType::WarCry)]->RankValues = std::vector<int32_t>{100, 100, 100};
  o.tuning = tuning;
  o.left = ArmyText({{UnitType::LongbowArchers, 0, 0}, {UnitType::Crossbowmen, 0, 1}, {UnitType::LongbowArchers, 0, 2}},
                    {{PowerType::WarCry, 1}});
  o.right =
      ArmyText({{UnitType::JavelinThrowers, 0, 0}, {UnitType::LongbowArchers, 0, 1}, {UnitType::Crossbowmen, 0, 2}});
  return o;
}

void RangedScript(BattleSimulation& sim, int32_t step) {
  if (step == 10)
    for (int32_t lane = 0; lane < 3; ++lane)
      sim.ExecuteOrder(engine::format("RangeAttack {} {}", 1 + lane, 100 + lane), true, false);
  if (step > 1000 && step % 50 == 0)
    for (const auto& u : sim.Battlefield().LeftArmy->Units)
      if (u->IsMeleeFighting()) sim.ExecuteOrder(engine::format("Power 9 {}", u->UniqueID), true, false);
}

std::vector<uint64_t> RunBattle(BattleSimulation& sim, const ScriptFn& script = Script,
                                int32_t limit = kStepLimit) {
  std::vector<uint64_t> hashes;
  while (!ai_test::BothArmiesFinished(sim) && sim.TimestepIndex() < limit) {
    script(sim, sim.TimestepIndex());
    sim.TimestepUpdateOne(nullptr);
    hashes.push_back(sim.StateHash());
  }
  return hashes;
}

TEST(BattleDeterminismTest, ABattleRunsToItsEndAlikeTwice) {
  ManualTime time;
  auto a = MakeSimulation(FullBattle());
  auto b = MakeSimulation(FullBattle());
  std::vector<uint64_t> ha = RunBattle(*a);
  std::vector<uint64_t> hb = RunBattle(*b);
  ASSERT_TRUE(ai_test::BothArmiesFinished(*a))
      << "the battle ends by itself within " << kStepLimit << " steps";
  const BattlefieldModel& f = a->Battlefield();
  EXPECT_TRUE(f.LeftArmy->IsDead() || f.RightArmy->IsDead()) << "one side destroyed or fled";
  EXPECT_NE(f.LeftArmy->IsDead(), f.RightArmy->IsDead()) << "the other side is left standing";
  EXPECT_EQ(ha, hb);
  // On the way the armies marched, charged and met.
  EXPECT_GT(a->Battlefield().GetUnit(1)->CurrentState.StateStartTimeStep, 0);
}

// Runs the battle again and again, restoring saved states at random steps,
// and checks every step's hash against the reference run.
void ExpectReplaysMatch(const SimulationOptions& options, const ScriptFn& script, int32_t limit,
                        const std::vector<uint64_t>& expected) {
  ASSERT_FALSE(expected.empty());
  std::mt19937 pick(7);  // chooses the test's restore points only, never battle chances
  for (int round = 0; round < 3; ++round) {
    auto sim = MakeSimulation(options);
    std::vector<TimelineInfo> saved;
    int32_t restores = 0;
    while (!ai_test::BothArmiesFinished(*sim) && sim->TimestepIndex() < limit) {
      int32_t step = sim->TimestepIndex();
      if (pick() % 50 == 0) saved.push_back(sim->GetTimelineInfo());
      if (!saved.empty() && restores < 20 && pick() % 80 == 0) {
        const TimelineInfo& back = saved[pick() % saved.size()];
        sim->SetState(back);
        ++restores;
        continue;
      }
      script(*sim, step);
      sim->TimestepUpdateOne(nullptr);
      ASSERT_LT(static_cast<std::size_t>(step), expected.size());
      ASSERT_EQ(sim->StateHash(), expected[static_cast<std::size_t>(step)]) << "round " << round << " step " << step;
    }
    EXPECT_GT(restores, 0);
    EXPECT_EQ(sim->StateHash(), expected.back());
  }
}

TEST(BattleDeterminismTest, SavedStatesRestoredAtRandomStepsReplayTheSameBattle) {
  ManualTime time;
  auto reference = MakeSimulation(FullBattle());
  ExpectReplaysMatch(FullBattle(), Script, kStepLimit, RunBattle(*reference));
}

TEST(BattleDeterminismTest, RangedArmiesFightToANaturalEndAlikeEveryTime) {
  ManualTime time;
  auto a = MakeSimulation(RangedBattle());
  auto b = MakeSimulation(RangedBattle());
  std::vector<uint64_t> ha = RunBattle(*a, RangedScript, kStepLimit);
  ASSERT_TRUE(ai_test::BothArmiesFinished(*a))
      << "the battle ends by itself within " << kStepLimit << " steps";
  const BattlefieldModel& f = a->Battlefield();
  EXPECT_TRUE(f.LeftArmy->IsDead() || f.RightArmy->IsDead()) << "one side destroyed or fled";
  int32_t projectileKills = 0;
  for (const ArmyModel* army : {f.LeftArmy.get(), f.RightArmy.get()})
    for (const auto& u : army->Units)
      for (const auto& s : u->Soldiers) projectileKills += s->CurrentState.ProjectileInChest != ProjectileType::None;
  EXPECT_GT(projectileKills, 0) << "shots killed";
  EXPECT_EQ(RunBattle(*b, RangedScript, kStepLimit), ha);
  ExpectReplaysMatch(RangedBattle(), RangedScript, kStepLimit, ha);
}

}  // namespace
