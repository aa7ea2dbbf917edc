// A full battle between two full-strength armies, each played by a computer
// opponent, on one core: the step rate as a multiple of real time (50 steps a
// second; goal 1000x), and the cost of one rollback of 100 steps with the
// replay back to the present against the 33 ms frame (goal under 5 %).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "tests/battle/ai_fixture.h"

namespace {

using namespace VozazaradAderaz;
using battle_test::UnitSlot;

constexpr double kStepsPerSecond = 50.0;
constexpr double kFrameMs = 33.0;
constexpr int32_t kBattleSteps = 3000;  // 60 s of battle
constexpr int32_t kRollbackDepth = 100;

// Nine slots filled: six units in the front ranks, a piece of artillery, two
// reserves; three powers.
std::string FullArmy(int32_t tier, bool ranged) {
  std::vector<UnitSlot> units = {
      {UnitType::Swordsmen, 0, 0},
      {ranged ? UnitType::Spearmen : UnitType::Axemen, 0, 1},
      {UnitType::KnightsCavalry, 0, 2},
      {UnitType::LongbowArchers, 1, 0},
      {ranged ? UnitType::Crossbowmen : UnitType::JavelinThrowers, 1, 1},
      {UnitType::LightCavalry, 1, 2},
      {ranged ? UnitType::Mangonel : UnitType::Trebuchet, 2, 1},
      {UnitType::Macemen, 3, 0},
      {UnitType::Levies, 3, 2},
  };
  std::vector<std::pair<PowerType, int32_t>> powers = {
      {PowerType::WarCry, 2}, {PowerType::Overwhelm, 2}, {ranged ? PowerType::TakeAim : PowerType::ShieldWall, 2}};
  return ai_test::Tiered(battle_test::ArmyText(units, powers), tier);
}

std::unique_ptr<BattleSimulation> FullBattle(bool pvp) {
  battle_test::SimulationOptions o;
  o.seed = 4242;
  o.left = FullArmy(2, false);
  o.right = FullArmy(3, true);
  o.isPVP = pvp;
  o.tuning = ai_test::AITuning(10, 4);  // 40 soldiers a unit
  auto sim = battle_test::MakeSimulation(o);
  if (!pvp) sim->CreateAIPlayer(SideType::Left);
  return sim;
}

void BM_AIBattleSteps(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  battle_test::ManualTime time;
  int64_t steps = 0;
  Clock::duration stepping{};
  for (auto _ : state) {
    state.PauseTiming();
    auto sim = FullBattle(false);
    state.ResumeTiming();
    auto t0 = Clock::now();
    for (int32_t i = 0; i < kBattleSteps; ++i) sim->TimestepUpdateOne(nullptr);
    stepping += Clock::now() - t0;
    steps += kBattleSteps;
    benchmark::DoNotOptimize(sim->StateHash());
    state.PauseTiming();
    sim.reset();
    state.ResumeTiming();
  }
  const double seconds = std::chrono::duration<double>(stepping).count();
  const double perSecond = seconds > 0 ? static_cast<double>(steps) / seconds : 0.0;
  state.counters["steps_per_s"] = perSecond;
  state.counters["x_real_time"] = perSecond / kStepsPerSecond;
}
BENCHMARK(BM_AIBattleSteps)->Unit(benchmark::kMillisecond);

// A duel well into its fight: back by 100 steps and replayed to the present.
void BM_Rollback100Steps(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  battle_test::ManualTime time;
  auto sim = FullBattle(true);
  const int32_t present = 1500;
  sim->Update(present - kRollbackDepth, nullptr);
  const TimelineInfo past = sim->GetTimelineInfo();
  sim->Update(present, nullptr);
  Clock::duration total{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    sim->SetState(past);
    sim->Update(present, nullptr);
    total += Clock::now() - t0;
    benchmark::DoNotOptimize(sim->TimestepIndex());
  }
  const double ms = std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations());
  state.counters["rollback_ms"] = ms;
  state.counters["frame_percent"] = ms / kFrameMs * 100.0;
}
BENCHMARK(BM_Rollback100Steps)->Unit(benchmark::kMillisecond);

}  // namespace
