// A whole battle built from two army configurations, run from a seed to its
// end, must come out the same every time: run twice, and with saved states
// restored and replayed at random steps.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "engine/core/format.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle/battle_helpers.h"

namespace {

using battle_test::ArmyText;
using battle_test::MakeSimulation;
using battle_test::ManualTime;
using battle_test::SimulationOptions;
using namespace VozazaradAderaz;

constexpr int32_t kMassacreStep = 3200;  // the right army is wiped out here
constexpr int32_t kStepLimit = 4000;

SimulationOptions FullBattle() {
  SimulationOptions o;
  o.seed = 2024;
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

// The orders and scripted deaths of the battle, by step; the same in every run.
void Script(BattleSimulation& sim, int32_t step) {
  switch (step) {
    case 10: sim.ExecuteOrder("RangeAttack 4 101", true, false); break;
    case 60: sim.ExecuteOrder("Power 9 1", true, false); break;
    case 300: sim.ExecuteOrder("ChangeSlot 5 1 2", true, false); break;
    case 900: sim.ExecuteOrder("FireArtillery 6 0_0", true, false); break;
    case 1600: battle_test::KillSoldier(*sim.Battlefield().GetUnit(2)->Soldiers[0], step); break;
    case 1700: sim.ExecuteOrder("Power 3 2", true, false); break;
    case 2000: sim.ExecuteOrder("StartActiveSkill 2", true, false); break;
    case kMassacreStep:
      for (auto& u : sim.Battlefield().RightArmy->Units) battle_test::KillUnit(*u, step);
      break;
    default: break;
  }
  if (step > 1000 && step % 97 == 0) sim.ExecuteOrder(engine::format("ChargeBoost {}", 1 + step % 3), true, false);
}

bool Over(const BattleSimulation& sim) {
  const BattlefieldModel& f = sim.Battlefield();
  return f.LeftArmy->IsFinished() && f.RightArmy->IsFinished();
}

std::vector<uint64_t> RunBattle(BattleSimulation& sim) {
  std::vector<uint64_t> hashes;
  while (!Over(sim) && sim.TimestepIndex() < kStepLimit) {
    Script(sim, sim.TimestepIndex());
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
  ASSERT_TRUE(Over(*a)) << "the battle ends";
  EXPECT_LT(a->TimestepIndex(), kMassacreStep + 10);
  EXPECT_EQ(a->Battlefield().LeftArmy->CurrentState.State, ArmyStateType::FinishAlive);
  EXPECT_EQ(ha, hb);
  // On the way the armies marched, charged and met.
  EXPECT_GT(a->Battlefield().GetUnit(1)->CurrentState.StateStartTimeStep, 0);
}

TEST(BattleDeterminismTest, SavedStatesRestoredAtRandomStepsReplayTheSameBattle) {
  ManualTime time;
  auto reference = MakeSimulation(FullBattle());
  std::vector<uint64_t> expected = RunBattle(*reference);
  ASSERT_FALSE(expected.empty());

  std::mt19937 pick(7);  // chooses the test's restore points only, never battle chances
  for (int round = 0; round < 3; ++round) {
    auto sim = MakeSimulation(FullBattle());
    std::vector<TimelineInfo> saved;
    std::vector<uint64_t> seen(expected.size(), 0);
    int32_t restores = 0;
    while (!Over(*sim) && sim->TimestepIndex() < kStepLimit) {
      int32_t step = sim->TimestepIndex();
      if (pick() % 50 == 0) saved.push_back(sim->GetTimelineInfo());
      if (!saved.empty() && restores < 20 && pick() % 80 == 0) {
        const TimelineInfo& back = saved[pick() % saved.size()];
        sim->SetState(back);
        ++restores;
        continue;
      }
      Script(*sim, step);
      sim->TimestepUpdateOne(nullptr);
      ASSERT_LT(static_cast<std::size_t>(step), expected.size());
      ASSERT_EQ(sim->StateHash(), expected[static_cast<std::size_t>(step)]) << "round " << round << " step " << step;
    }
    EXPECT_GT(restores, 0);
    EXPECT_EQ(sim->StateHash(), expected.back());
  }
}

}  // namespace
