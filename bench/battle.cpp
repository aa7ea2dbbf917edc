// The battle model's speed on one core, on the tuning of the full battle
// tests: fight rounds that can kill (kill chances between 20 % and 60 %), so
// that the melee thins the armies and one side wins.
//
// BM_AIBattleToTheEnd: two full armies (nine units of 40 soldiers each, 722
//   soldiers in all), each played by a computer opponent, from the first step
//   until both armies have finished; the step rate as a multiple of real time
//   (50 steps a second; goal 1,500x).
// BM_Rollback100StepsInMelee: a duel between the same armies, set back by 100
//   steps at the height of the melee and replayed to the present; the cost
//   against the 33 ms frame (goal under 5 %).
// BM_StepCostBySoldiers: the first 60 s of the computer-played battle (the
//   march, the charge and the first melee) with 8, 40, 84, 160 and 308
//   soldiers a unit (146, 722, 1,514, 2,882 and 5,546 soldiers); the cost of
//   one step, and the melee fights in progress on average over those steps,
//   which the cost follows. Goal: from 722 to 2,882 soldiers the cost grows
//   at most 5 times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "tests/battle/ai_fixture.h"

namespace {

using namespace VozazaradAderaz;
using battle_test::UnitSlot;
using Clock = std::chrono::steady_clock;

constexpr double kStepsPerSecond = 50.0;
constexpr double kFrameMs = 33.0;
constexpr int32_t kStepLimit = 40000;  // far beyond the battle's end (about 12,250 steps)
constexpr int32_t kRollbackDepth = 100;
constexpr int32_t kOpeningSteps = 3000;  // 60 s of battle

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

// soldiersX x soldiersY soldiers a unit; a duel between two players, or a
// mission battle with a computer opponent on either side.
std::unique_ptr<BattleSimulation> FullBattle(bool pvp, int32_t soldiersX = 10, int32_t soldiersY = 4) {
  return ai_test::KillingBattle(4242, FullArmy(2, false), FullArmy(3, true), pvp, soldiersX, soldiersY);
}

void BM_AIBattleToTheEnd(benchmark::State& state) {
  battle_test::ManualTime time;
  int64_t steps = 0;
  int32_t battleSteps = 0;
  std::size_t soldiers = 0;
  Clock::duration stepping{};
  for (auto _ : state) {
    auto sim = FullBattle(false);
    soldiers = sim->Battlefield().Soldiers().size();
    auto t0 = Clock::now();
    int32_t n = 0;
    while (!ai_test::BothArmiesFinished(*sim) && n < kStepLimit) {
      sim->TimestepUpdateOne(nullptr);
      ++n;
    }
    auto elapsed = Clock::now() - t0;
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    if (!ai_test::BothArmiesFinished(*sim)) {
      state.SkipWithError("the battle did not end");
      return;
    }
    stepping += elapsed;
    steps += n;
    battleSteps = n;
    benchmark::DoNotOptimize(sim->TimestepIndex());
  }
  const double seconds = std::chrono::duration<double>(stepping).count();
  const double perSecond = seconds > 0 ? static_cast<double>(steps) / seconds : 0.0;
  state.counters["soldiers"] = static_cast<double>(soldiers);
  state.counters["battle_steps"] = battleSteps;
  state.counters["us_per_step"] = perSecond > 0 ? 1e6 / perSecond : 0.0;
  state.counters["x_real_time"] = perSecond / kStepsPerSecond;
}
BENCHMARK(BM_AIBattleToTheEnd)->UseManualTime()->Unit(benchmark::kMillisecond);

// The duel's melee peaks between its 1,875th and 2,050th step at 55 to 73
// fights in progress; the rollback goes back from step 2,000 to step 1,900,
// every replayed step amid 55 or more fights. The counters give the fight
// counts as found, and the run fails when the battle no longer puts the
// rollback amid 40 or more fights.
void BM_Rollback100StepsInMelee(benchmark::State& state) {
  constexpr int32_t kPresent = 2000;
  constexpr std::size_t kMinFights = 40;
  battle_test::ManualTime time;
  auto sim = FullBattle(true);
  sim->Update(kPresent - kRollbackDepth, nullptr);
  const TimelineInfo past = sim->GetTimelineInfo();
  const std::size_t fightsAtPast = sim->Battlefield().MeleeFights().size();
  std::size_t fewestFights = fightsAtPast;
  while (sim->TimestepIndex() < kPresent) {
    sim->TimestepUpdateOne(nullptr);
    fewestFights = std::min(fewestFights, sim->Battlefield().MeleeFights().size());
  }
  const std::size_t fightsAtPresent = sim->Battlefield().MeleeFights().size();
  if (fewestFights < kMinFights) {
    state.SkipWithError("the rollback no longer lies in the thick of the melee");
    return;
  }
  Clock::duration total{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    sim->SetState(past);
    sim->Update(kPresent, nullptr);
    auto elapsed = Clock::now() - t0;
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    total += elapsed;
    benchmark::DoNotOptimize(sim->TimestepIndex());
  }
  const double ms = std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations());
  state.counters["fights_at_rollback"] = static_cast<double>(fightsAtPast);
  state.counters["fights_at_present"] = static_cast<double>(fightsAtPresent);
  state.counters["fewest_fights"] = static_cast<double>(fewestFights);
  state.counters["rollback_ms"] = ms;
  state.counters["frame_percent"] = ms / kFrameMs * 100.0;
}
BENCHMARK(BM_Rollback100StepsInMelee)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StepCostBySoldiers(benchmark::State& state) {
  const auto soldiersX = static_cast<int32_t>(state.range(0));
  const auto soldiersY = static_cast<int32_t>(state.range(1));
  battle_test::ManualTime time;
  Clock::duration stepping{};
  int64_t steps = 0;
  std::size_t soldiers = 0;
  std::size_t fights = 0;  // summed over the steps
  for (auto _ : state) {
    auto sim = FullBattle(false, soldiersX, soldiersY);
    soldiers = sim->Battlefield().Soldiers().size();
    fights = 0;
    auto t0 = Clock::now();
    for (int32_t i = 0; i < kOpeningSteps; ++i) {
      sim->TimestepUpdateOne(nullptr);
      fights += sim->Battlefield().MeleeFights().size();
    }
    auto elapsed = Clock::now() - t0;
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    stepping += elapsed;
    steps += kOpeningSteps;
    benchmark::DoNotOptimize(sim->TimestepIndex());
  }
  state.counters["soldiers"] = static_cast<double>(soldiers);
  state.counters["fights"] = static_cast<double>(fights) / kOpeningSteps;
  state.counters["us_per_step"] =
      steps > 0 ? std::chrono::duration<double, std::micro>(stepping).count() / static_cast<double>(steps) : 0.0;
}
BENCHMARK(BM_StepCostBySoldiers)
    ->Args({4, 2})
    ->Args({10, 4})
    ->Args({14, 6})
    ->Args({20, 8})
    ->Args({28, 11})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
