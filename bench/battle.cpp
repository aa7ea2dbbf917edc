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
// BM_FightCollisionPass: the fights' collision pass of one step alone, at 29
//   and 144 fights laid out as a melee lays them (clumps of a few fights
//   along the front, their bounds overlapping, some fighters stealing into
//   the next fight); each timed pass starts from the same places. Goal: at
//   144 fights at most 6 times the cost at 29.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "battle/sim/MeleeFight.h"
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

// The fights of a melee front: clumps of five fights (the last one may be
// smaller), 6 m apart along the front (y), each fight a left fighter about a
// metre before a right one, every third fight with a second left fighter;
// within a clump the fights stand about a metre apart, so their bounds
// overlap. Every eighth fight's first fighter is stealing into the next
// fight. Places come from a fixed sequence, the same at every run.
class MeleeFront {
 public:
  explicit MeleeFront(std::size_t fightCount) {
    battle_test::SimulationOptions o;
    const auto perSide = static_cast<int32_t>(fightCount * 2);
    o.tuning = battle_test::BattleTuning(perSide / 10 + 1, 10);
    m_sim = battle_test::MakeSimulation(o);
    BattlefieldModel& field = m_sim->Battlefield();
    auto& left = field.LeftArmy->Units.front()->Soldiers;
    auto& right = field.RightArmy->Units.front()->Soldiers;
    std::size_t nextLeft = 0;
    uint32_t seed = 2024;
    auto jitter = [&seed](int32_t centimetres) {
      seed = seed * 1664525u + 1013904223u;
      return Fixed32::FromRaw(static_cast<int64_t>(seed >> 8) % (int64_t{centimetres} * 65536 / 100 + 1));
    };
    for (std::size_t i = 0; i < fightCount; ++i) {
      SoldierModel& l = *left[nextLeft++];
      SoldierModel& r = *right[i];
      MeleeFight& fight = field.CreateMeleeFight(l, r);
      const auto clump = static_cast<int32_t>(i / 5);
      const auto place = static_cast<int32_t>(i % 5);
      const Fixed32 x = Fixed32(place % 2) + jitter(60);
      const Fixed32 y = Fixed32(clump * 6 + place) + jitter(50);
      l.CurrentState.Position = Vector2D(x, y);
      r.CurrentState.Position = Vector2D(x + Fixed32::One + jitter(40), y + jitter(30));
      if (i % 3 == 0) {
        SoldierModel& second = *left[nextLeft++];
        second.CurrentState.Position = Vector2D(x + jitter(30), y + Fixed32::Half + jitter(30));
        fight.AddFighter(second);
      }
    }
    const auto& fights = field.MeleeFights();
    for (std::size_t i = 0; i + 1 < fights.size(); i += 8)
      field.GetSoldier(fights[i]->CurrentState.Fighters.front())->CurrentState.MeleeNewFight = fights[i + 1]->ID();
    for (const auto& f : fights) {
      f->UpdateBounds();
      m_centres.push_back(f->CurrentState.BoundsCentre);
      for (int32_t id : f->CurrentState.Fighters) {
        SoldierModel* s = field.GetSoldier(id);
        m_fighters.push_back(s);
        m_positions.push_back(s->CurrentState.Position);
      }
    }
  }

  const std::vector<std::unique_ptr<MeleeFight>>& Fights() const { return m_sim->Battlefield().MeleeFights(); }

  // The places as laid out.
  void Restore() {
    const auto& fights = Fights();
    for (std::size_t i = 0; i < fights.size(); ++i) fights[i]->CurrentState.BoundsCentre = m_centres[i];
    for (std::size_t i = 0; i < m_fighters.size(); ++i) m_fighters[i]->CurrentState.Position = m_positions[i];
  }

  std::size_t OverlappingPairs() const {
    std::size_t pairs = 0;
    const auto& fights = Fights();
    for (std::size_t i = 0; i < fights.size(); ++i)
      for (std::size_t j = i + 1; j < fights.size(); ++j) {
        const auto& a = fights[i]->CurrentState;
        const auto& b = fights[j]->CurrentState;
        const Fixed32 reach = a.BoundsRadius + b.BoundsRadius;
        pairs += (b.BoundsCentre - a.BoundsCentre).MagnitudeSquared() < reach * reach;
      }
    return pairs;
  }

 private:
  battle_test::ManualTime m_time;
  std::unique_ptr<BattleSimulation> m_sim;
  std::vector<SoldierModel*> m_fighters;
  std::vector<Vector2D> m_positions;
  std::vector<Vector2D> m_centres;
};

void BM_FightCollisionPass(benchmark::State& state) {
  MeleeFront front(static_cast<std::size_t>(state.range(0)));
  std::vector<MeleeFight::Bounds> scratch;
  int32_t parity = 0;
  Clock::duration total{};
  for (auto _ : state) {
    front.Restore();
    auto t0 = Clock::now();
    MeleeFight::ResolveCollisionsOfStep(front.Fights(), parity, scratch);
    auto elapsed = Clock::now() - t0;
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    total += elapsed;
    parity ^= 1;
  }
  state.counters["fights"] = static_cast<double>(front.Fights().size());
  state.counters["overlapping_pairs"] = static_cast<double>(front.OverlappingPairs());
  state.counters["us_per_pass"] =
      std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FightCollisionPass)->Arg(29)->Arg(144)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
