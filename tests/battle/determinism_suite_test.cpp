// Whole battles, from generated armies and order streams, must be computed
// alike however they are reached: replayed from their input recording,
// rolled back and replayed at any depth, with late orders put in through the
// rollback, and by every build of the program.
//
// The battles: mission battles with computer opponents of tiers 1 to 3 on the
// right side and, in most, one of tiers 0 to 3 on the left side as well, and
// duels between two players; each with generated armies, powers and a stream
// of orders (valid and invalid) at random steps.
//
// Rollbacks happen in duels only: a mission executes every order at once. The
// computer opponents keep their clocks and maps outside the saved states (the
// server does the same), so the rollback checks (b) and (c) run on the duels
// and the mission battles are checked by replay (a) and by their recorded
// hashes (d).
//
// Run time: the battles are 50 s (missions) and 40 s (duels) long, which
// takes them through the march and the charge into the melee. The forced
// rollback of (b), at depths cycling through 1 to 100, is made at every step
// of the first duel from its 30th to its 36th second (the charge and the
// first fights) and at every tenth step elsewhere; at every nineteenth step of
// the other duels.
//
// The recorded hashes in tests/fixtures/battle_hashes/battles.txt come from a
// release build. After a change to the battle model, regenerate them with
//   cmake --preset release && cmake --build build/release --target battle_tests &&
//   HEXMARCH_RECORD_BATTLE_HASHES=$PWD/tests/fixtures/battle_hashes build/release/battle_tests
//     --gtest_filter='DeterminismSuite.RecordedHashes'
// and the test then compares every other build (debug, ci) against them.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "tests/battle/ai_fixture.h"
#include "tests/battle/input_recording.h"

namespace {

using namespace VozazaradAderaz;
using battle_test::ManualTime;
using battle_test::UnitSlot;

struct Order {
  int32_t step = 0;
  bool left = true;
  std::string text;
};

struct Scenario {
  std::string name;
  int32_t seed = 0;
  std::string left;
  std::string right;
  bool pvp = false;
  bool leftAI = false;
  int32_t steps = 0;
  std::vector<Order> orders;  // by step
};

constexpr int32_t kMissionSteps = 2500;
constexpr int32_t kDuelSteps = 2000;
constexpr int32_t kRecordInterval = 100;
constexpr int32_t kMaxDepth = 100;

// The test's own generator: mt19937's output is the same everywhere; only
// its raw output is used (the standard distributions differ between
// libraries).
class Dice {
 public:
  explicit Dice(uint32_t seed) : m_engine(seed) {}
  int32_t Below(int32_t n) { return static_cast<int32_t>(m_engine() % static_cast<uint32_t>(n)); }
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(Below(static_cast<int32_t>(v.size())))];
  }

 private:
  std::mt19937 m_engine;
};

const std::vector<UnitType> kFootAndHorse = {
    UnitType::Swordsmen,      UnitType::Macemen,       UnitType::Axemen,         UnitType::Spearmen,
    UnitType::LongswordKnights, UnitType::GreataxeKnights, UnitType::LightCavalry, UnitType::MediumCavalry,
    UnitType::KnightsCavalry, UnitType::LongbowArchers, UnitType::CompositeBowArchers, UnitType::Crossbowmen,
    UnitType::JavelinThrowers, UnitType::Levies};
const std::vector<UnitType> kArtillery = {UnitType::Ballista, UnitType::Mangonel, UnitType::Trebuchet};
const std::vector<PowerType> kPowers = {PowerType::LastStand, PowerType::Overwhelm,   PowerType::Reinforce,
                                        PowerType::Scout,     PowerType::ShieldWall,  PowerType::SlayThemAll,
                                        PowerType::Swarm,     PowerType::TakeAim,     PowerType::WarCry};

// An army of two or three front units, up to three behind them, sometimes a
// piece of artillery and a reserve, and up to three powers. Returns the
// configuration text and the number of ids it takes (units and pieces).
std::string Army(Dice& dice, int32_t tier, int32_t& idCount) {
  std::vector<UnitSlot> units;
  for (int32_t y = 0; y < 3; ++y)
    if (y < 2 || dice.Below(3) > 0) units.push_back({dice.Pick(kFootAndHorse), 0, y});
  for (int32_t y = 0; y < 3; ++y)
    if (dice.Below(2) == 0) units.push_back({dice.Pick(kFootAndHorse), 1, y});
  if (dice.Below(3) > 0) units.push_back({dice.Pick(kArtillery), 2, dice.Below(3)});
  if (dice.Below(3) == 0) units.push_back({dice.Pick(kFootAndHorse), 3, dice.Below(3)});
  std::vector<std::pair<PowerType, int32_t>> powers;
  for (int32_t n = dice.Below(4); n > 0; --n) {
    PowerType p = dice.Pick(kPowers);
    bool known = false;
    for (const auto& [q, rank] : powers) known = known || q == p;
    if (!known) powers.emplace_back(p, 1 + dice.Below(3));
  }
  idCount = static_cast<int32_t>(units.size());
  return ai_test::Tiered(battle_test::ArmyText(units, powers), tier);
}

std::string Decimal(int64_t v) {
  return std::to_string(v);
}

// One order of a random kind for a unit of the side (sometimes an id that
// names nothing, or a unit of the other side).
std::string RandomOrder(Dice& dice, int32_t ownFirst, int32_t ownCount, int32_t otherFirst, int32_t otherCount) {
  auto own = [&] { return dice.Below(12) == 0 ? 777 : ownFirst + dice.Below(ownCount); };
  auto other = [&] { return dice.Below(12) == 0 ? -1 : otherFirst + dice.Below(otherCount); };
  switch (dice.Below(7)) {
    case 0: return "RangeAttack " + Decimal(own()) + " " + Decimal(other());
    case 1: return "ChangeSlot " + Decimal(own()) + " " + Decimal(dice.Below(3)) + " " + Decimal(dice.Below(3));
    case 2: return "ChargeBoost " + Decimal(own());
    case 3:
      return "Power " + Decimal(1 + dice.Below(9)) +
             (dice.Below(4) == 0 ? std::string() : " " + Decimal(dice.Below(2) ? own() : other()));
    case 4: return "Taunt " + Decimal(own()) + " " + Decimal(other());
    case 5: return "StartActiveSkill " + Decimal(own());
    default: {
      Fixed32 x(dice.Below(60) - 30);
      Fixed32 y(dice.Below(20) - 10);
      return "FireArtillery " + Decimal(own()) + " " + Decimal(x.RawValue()) + "_" + Decimal(y.RawValue());
    }
  }
}

Scenario MakeScenario(uint32_t n, bool pvp) {
  Dice dice(n * 7919u + (pvp ? 104729u : 1u));
  Scenario s;
  s.name = std::string(pvp ? "duel" : "mission") + Decimal(n);
  s.seed = dice.Below(100000);
  s.pvp = pvp;
  const int32_t rightTier = pvp ? 0 : 1 + static_cast<int32_t>(n % 3) + (n % 5 == 4 ? 96 : 0);
  const int32_t leftTier = pvp ? 0 : static_cast<int32_t>((n + 1) % 4);
  s.leftAI = !pvp && n % 4 != 3;
  int32_t leftIds = 0;
  int32_t rightIds = 0;
  s.left = Army(dice, s.leftAI ? leftTier : 0, leftIds);
  s.right = Army(dice, rightTier, rightIds);
  s.steps = pvp ? kDuelSteps : kMissionSteps;
  for (int32_t step = 0; step < s.steps; ++step) {
    if (dice.Below(20) != 0) continue;
    const bool left = !pvp || dice.Below(2) == 0;
    if (!left && !pvp) continue;
    s.orders.push_back({step, left,
                        left ? RandomOrder(dice, 1, leftIds, 100, rightIds)
                             : RandomOrder(dice, 100, rightIds, 1, leftIds)});
  }
  return s;
}

const std::vector<Scenario>& Missions() {
  static const std::vector<Scenario> all = [] {
    std::vector<Scenario> v;
    for (uint32_t n = 0; n < 6; ++n) v.push_back(MakeScenario(n, false));
    return v;
  }();
  return all;
}

const std::vector<Scenario>& Duels() {
  static const std::vector<Scenario> all = [] {
    std::vector<Scenario> v;
    for (uint32_t n = 0; n < 4; ++n) v.push_back(MakeScenario(n, true));
    return v;
  }();
  return all;
}

std::unique_ptr<BattleSimulation> Build(const Scenario& s, int32_t seed, const std::string& left,
                                        const std::string& right) {
  battle_test::SimulationOptions o;
  o.seed = seed;
  o.left = left;
  o.right = right;
  o.isPVP = s.pvp;
  o.tuning = ai_test::AITuning(6, 3);
  auto sim = battle_test::MakeSimulation(o);
  if (s.leftAI) sim->CreateAIPlayer(SideType::Left);
  return sim;
}

std::unique_ptr<BattleSimulation> Build(const Scenario& s) {
  return Build(s, s.seed, s.left, s.right);
}

// The orders of the scenario by step.
std::multimap<int32_t, const Order*> ByStep(const Scenario& s) {
  std::multimap<int32_t, const Order*> m;
  for (const Order& o : s.orders) m.emplace(o.step, &o);
  return m;
}

void ExecuteDue(BattleSimulation& sim, const std::multimap<int32_t, const Order*>& orders, int32_t step,
                bool clearAndSave) {
  auto [from, to] = orders.equal_range(step);
  for (auto it = from; it != to; ++it) sim.ExecuteOrder(it->second->text, it->second->left, clearAndSave);
}

struct StraightRun {
  std::vector<uint64_t> hashes;  // after every step
  std::string recording;
};

// The straight run of a scenario, computed once per test process.
const StraightRun& Straight(const Scenario& s) {
  static std::map<std::string, StraightRun> runs;
  auto found = runs.find(s.name);
  if (found != runs.end()) return found->second;
  auto sim = Build(s);
  const auto orders = ByStep(s);
  StraightRun run;
  for (int32_t step = 0; step < s.steps; ++step) {
    ExecuteDue(*sim, orders, step, false);
    sim->TimestepUpdateOne(nullptr);
    run.hashes.push_back(sim->StateHash());
  }
  run.recording = sim->GetInputRecording();
  return runs.emplace(s.name, std::move(run)).first->second;
}

// ---- (a) replay of the input recording ----

void ExpectReplayMatches(const Scenario& s) {
  const StraightRun& straight = Straight(s);
  const battle_test::InputRecording r = battle_test::ReadInputRecording(straight.recording);
  ASSERT_EQ(r.orders.size(), s.orders.size()) << s.name;
  auto sim = Build(s, r.seed, r.left, r.right);
  for (int32_t step = 0; step < s.steps; ++step) {
    auto [from, to] = r.orders.equal_range(step);
    for (auto it = from; it != to; ++it) sim->ExecuteOrder(it->second.text, it->second.left, false);
    sim->TimestepUpdateOne(nullptr);
    ASSERT_EQ(sim->StateHash(), straight.hashes[static_cast<std::size_t>(step)]) << s.name << " step " << step;
  }
}

TEST(DeterminismSuite, MissionsReplayedFromTheirRecordingMatchAtEveryStep) {
  ManualTime time;
  for (const Scenario& s : Missions()) ExpectReplayMatches(s);
}

TEST(DeterminismSuite, DuelsReplayedFromTheirRecordingMatchAtEveryStep) {
  ManualTime time;
  for (const Scenario& s : Duels()) ExpectReplayMatches(s);
}

// ---- (b) forced rollback and replay ----

// Before every chosen step the battle is set back by the next depth of the
// cycle 1..100 (as far as the battle has run) and replayed to the present,
// every replayed step checked against the straight run.
template <class When>
void ExpectRollbacksMatch(const Scenario& s, When rollbackAt) {
  const StraightRun& straight = Straight(s);
  auto sim = Build(s);
  const auto orders = ByStep(s);
  std::vector<TimelineInfo> ring(kMaxDepth + 1);  // the state at the start of each recent step
  int32_t cycle = 0;
  for (int32_t step = 0; step < s.steps; ++step) {
    ring[static_cast<std::size_t>(step % (kMaxDepth + 1))] = sim->GetTimelineInfo();
    if (step > 0 && rollbackAt(step)) {
      const int32_t depth = std::min(step, 1 + cycle++ % kMaxDepth);
      const int32_t back = step - depth;
      sim->SetState(ring[static_cast<std::size_t>(back % (kMaxDepth + 1))]);
      for (int32_t k = back; k < step; ++k) {
        ExecuteDue(*sim, orders, k, false);
        sim->TimestepUpdateOne(nullptr);
        ASSERT_EQ(sim->StateHash(), straight.hashes[static_cast<std::size_t>(k)])
            << s.name << " replaying step " << k << " after a rollback of " << depth << " at " << step;
      }
      ring[static_cast<std::size_t>(step % (kMaxDepth + 1))] = sim->GetTimelineInfo();
    }
    ExecuteDue(*sim, orders, step, false);
    sim->TimestepUpdateOne(nullptr);
    ASSERT_EQ(sim->StateHash(), straight.hashes[static_cast<std::size_t>(step)]) << s.name << " step " << step;
  }
  EXPECT_GE(cycle, kMaxDepth) << "every depth was tried";
}

TEST(DeterminismSuite, DuelsRolledBackAtEveryDepthReplayTheStraightRun) {
  ManualTime time;
  const auto& duels = Duels();
  ExpectRollbacksMatch(duels[0], [](int32_t step) { return (step >= 1500 && step < 1800) || step % 10 == 0; });
  for (std::size_t i = 1; i < duels.size(); ++i)
    ExpectRollbacksMatch(duels[i], [](int32_t step) { return step % 19 == 0; });
}

// ---- (c) late orders through the rollback ----

// The duel client saves a state at step 0 and every 100 steps; an order
// arrives 1 to 100 steps after its stamp, in the order of the stamps.
TEST(DeterminismSuite, LateOrdersEndInTheStateOfTheSameOrdersOnTime) {
  ManualTime time;
  constexpr int32_t kSaveInterval = 100;
  for (const Scenario& s : Duels()) {
    auto onTime = Build(s);
    auto late = Build(s);
    const auto orders = ByStep(s);
    Dice dice(static_cast<uint32_t>(s.seed));
    std::multimap<int32_t, const Order*> arrivals;
    int32_t lastArrival = 0;
    for (const Order& o : s.orders) {
      lastArrival = std::max(lastArrival, o.step + 1 + dice.Below(kMaxDepth));
      arrivals.emplace(lastArrival, &o);
    }
    std::size_t processed = 0;
    int32_t compared = 0;
    const int32_t end = std::max(s.steps, lastArrival + 1);
    for (int32_t step = 0; step < end; ++step) {
      if (step % kSaveInterval == 0) {
        onTime->SaveState();
        late->SaveState();
      }
      ExecuteDue(*onTime, orders, step, true);
      auto [from, to] = arrivals.equal_range(step);
      for (auto it = from; it != to; ++it, ++processed) {
        const Order& o = *it->second;
        ASSERT_TRUE(late->ProcessPastOrder(BattleOrder{o.left, o.step, o.text})) << s.name << " step " << step;
        ASSERT_EQ(late->TimestepIndex(), step);
      }
      onTime->TimestepUpdateOne(nullptr);
      late->TimestepUpdateOne(nullptr);
      // Compared whenever no order of a past or the present step is still on its way.
      const bool pending = processed < s.orders.size() && s.orders[processed].step <= step;
      if (!pending) {
        ASSERT_EQ(late->StateHash(), onTime->StateHash()) << s.name << " step " << step;
        ++compared;
      }
    }
    EXPECT_EQ(processed, s.orders.size());
    EXPECT_EQ(late->StateHash(), onTime->StateHash()) << s.name;
    EXPECT_GT(compared, 0);
  }
}

// ---- (d) the same hashes in every build ----

std::string HashLine(const Scenario& s, int32_t step, uint64_t hash) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return s.name + " " + Decimal(step) + " " + hex;
}

// Every 100th step's hash and the last one, of every battle of the suite.
std::vector<std::string> HashLines() {
  std::vector<std::string> lines;
  for (const auto* group : {&Missions(), &Duels()})
    for (const Scenario& s : *group) {
      const StraightRun& run = Straight(s);
      for (int32_t step = kRecordInterval; step <= s.steps; step += kRecordInterval)
        lines.push_back(HashLine(s, step, run.hashes[static_cast<std::size_t>(step - 1)]));
      if (s.steps % kRecordInterval != 0) lines.push_back(HashLine(s, s.steps, run.hashes.back()));
    }
  return lines;
}

TEST(DeterminismSuite, RecordedHashes) {
  ManualTime time;
  const std::vector<std::string> lines = HashLines();
  if (const char* dir = std::getenv("HEXMARCH_RECORD_BATTLE_HASHES")) {
    std::ofstream out(std::string(dir) + "/battles.txt", std::ios::trunc);
    ASSERT_TRUE(out) << "cannot write to " << dir;
    out << "# battle step state-hash, written by DeterminismSuite.RecordedHashes (see its source)\n";
    for (const std::string& line : lines) out << line << "\n";
    return;
  }
  std::ifstream in(std::string(HEXMARCH_SOURCE_DIR) + "/tests/fixtures/battle_hashes/battles.txt");
  ASSERT_TRUE(in) << "the recorded hashes are missing";
  std::vector<std::string> recorded;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') recorded.push_back(line);
  ASSERT_EQ(recorded.size(), lines.size()) << "the suite's battles changed; regenerate the recorded hashes";
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], recorded[i]);
}

}  // namespace
