// Whole battles with fight rounds that can kill, from the first step until
// one side has won, must be computed alike by every build and after every
// change that is not meant to change the battle: their state hashes every 50
// steps and at the end are recorded in
// tests/fixtures/battle_hashes/killing_melee.txt, and the duel comes out the
// same when it is rolled back and replayed at depths cycling through 1 to 100.
//
// The battles: two full armies of nine units (a piece of artillery, two
// reserves, three powers each) in a mission played by computer opponents on
// both sides, and in a duel between two players with a stream of generated
// orders; and two smaller armies of six units in a mission.
//
// The recorded hashes come from a release build. After a change to the battle
// model, regenerate them with
//   cmake --preset release && cmake --build build/release --target battle_tests &&
//   HEXMARCH_RECORD_BATTLE_HASHES=$PWD/tests/fixtures/battle_hashes
//     build/release/battle_tests --gtest_filter='KillingMelee.RecordedHashes'
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "tests/battle/ai_fixture.h"

namespace {

using namespace VozazaradAderaz;
using battle_test::ManualTime;
using battle_test::UnitSlot;

constexpr int32_t kStepLimit = 40000;  // a safety net: each battle ends long before
constexpr int32_t kRecordInterval = 50;
constexpr int32_t kMaxDepth = 100;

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

std::string SmallArmy(bool first) {
  std::vector<UnitSlot> units =
      first ? std::vector<UnitSlot>{{UnitType::Swordsmen, 0, 0},      {UnitType::Axemen, 0, 1},
                                    {UnitType::KnightsCavalry, 0, 2}, {UnitType::LongbowArchers, 1, 0},
                                    {UnitType::LightCavalry, 1, 2},   {UnitType::Macemen, 3, 0}}
            : std::vector<UnitSlot>{{UnitType::Spearmen, 0, 0},        {UnitType::Swordsmen, 0, 1},
                                    {UnitType::MediumCavalry, 0, 2},   {UnitType::Crossbowmen, 1, 1},
                                    {UnitType::JavelinThrowers, 1, 0}, {UnitType::Levies, 3, 2}};
  return ai_test::Tiered(battle_test::ArmyText(units, {{PowerType::SlayThemAll, 1}, {PowerType::Reinforce, 2}}),
                         first ? 1 : 3);
}

struct Order {
  bool left = true;
  std::string text;
};

struct Battle {
  std::string name;
  int32_t seed = 0;
  std::string left;
  std::string right;
  bool pvp = false;
  int32_t soldiersX = 10;
  int32_t soldiersY = 4;
  std::multimap<int32_t, Order> orders;  // by step
};

// About one order every 40 steps for a unit of either side (sometimes an id
// that names nothing, or a unit of the other side), from the test's own
// generator (its raw output only, the same everywhere).
std::multimap<int32_t, Order> DuelOrders() {
  std::mt19937 dice(8128);
  auto below = [&](int32_t n) { return static_cast<int32_t>(dice() % static_cast<uint32_t>(n)); };
  std::multimap<int32_t, Order> orders;
  for (int32_t step = 0; step < 12000; ++step) {
    if (below(40) != 0) continue;
    const bool left = below(2) == 0;
    const int32_t ownFirst = left ? 1 : 100, otherFirst = left ? 100 : 1;
    auto own = [&] { return std::to_string(below(12) == 0 ? 777 : ownFirst + below(9)); };
    auto other = [&] { return std::to_string(below(12) == 0 ? -1 : otherFirst + below(9)); };
    std::string text;
    switch (below(6)) {
      case 0: text = "RangeAttack " + own() + " " + other(); break;
      case 1: text = "ChangeSlot " + own() + " " + std::to_string(below(3)) + " " + std::to_string(below(3)); break;
      case 2: text = "ChargeBoost " + own(); break;
      case 3: text = "Power " + std::to_string(1 + below(9)) + " " + (below(2) ? own() : other()); break;
      case 4: text = "Taunt " + own() + " " + other(); break;
      default: text = "StartActiveSkill " + own(); break;
    }
    orders.emplace(step, Order{left, text});
  }
  return orders;
}

const std::vector<Battle>& Battles() {
  static const std::vector<Battle> all = [] {
    std::vector<Battle> v;
    v.push_back({"mission_full", 4242, FullArmy(2, false), FullArmy(3, true), false, 10, 4, {}});
    v.push_back({"duel_full", 4242, FullArmy(0, false), FullArmy(0, true), true, 10, 4, DuelOrders()});
    v.push_back({"mission_small", 777, SmallArmy(true), SmallArmy(false), false, 6, 3, {}});
    return v;
  }();
  return all;
}

std::unique_ptr<BattleSimulation> Build(const Battle& b) {
  battle_test::SimulationOptions o;
  o.seed = b.seed;
  o.left = b.left;
  o.right = b.right;
  o.isPVP = b.pvp;
  o.tuning = ai_test::KillingTuning(b.soldiersX, b.soldiersY);
  auto sim = battle_test::MakeSimulation(o);
  if (!b.pvp) sim->CreateAIPlayer(SideType::Left);
  return sim;
}

void ExecuteDue(BattleSimulation& sim, const Battle& b, int32_t step) {
  auto [from, to] = b.orders.equal_range(step);
  for (auto it = from; it != to; ++it) sim.ExecuteOrder(it->second.text, it->second.left, false);
}

// The hash after every step of the straight run, computed once per test process.
const std::vector<uint64_t>& Straight(const Battle& b) {
  static std::map<std::string, std::vector<uint64_t>> runs;
  auto found = runs.find(b.name);
  if (found != runs.end()) return found->second;
  auto sim = Build(b);
  std::vector<uint64_t> hashes;
  for (int32_t step = 0; !ai_test::BothArmiesFinished(*sim) && step < kStepLimit; ++step) {
    ExecuteDue(*sim, b, step);
    sim->TimestepUpdateOne(nullptr);
    hashes.push_back(sim->StateHash());
  }
  EXPECT_TRUE(ai_test::BothArmiesFinished(*sim)) << b.name << " ends with a winner";
  return runs.emplace(b.name, std::move(hashes)).first->second;
}

std::string HashLine(const Battle& b, std::size_t step, uint64_t hash) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return b.name + " " + std::to_string(step) + " " + hex;
}

TEST(KillingMelee, RecordedHashes) {
  ManualTime time;
  std::vector<std::string> lines;
  for (const Battle& b : Battles()) {
    const std::vector<uint64_t>& run = Straight(b);
    ASSERT_FALSE(run.empty());
    for (std::size_t step = kRecordInterval; step <= run.size(); step += kRecordInterval)
      lines.push_back(HashLine(b, step, run[step - 1]));
    if (run.size() % kRecordInterval != 0) lines.push_back(HashLine(b, run.size(), run.back()));
  }
  const std::string path = "/killing_melee.txt";
  if (const char* dir = std::getenv("HEXMARCH_RECORD_BATTLE_HASHES")) {
    std::ofstream out(std::string(dir) + path, std::ios::trunc);
    ASSERT_TRUE(out) << "cannot write to " << dir;
    out << "# battle step state-hash, written by KillingMelee.RecordedHashes (see its source)\n";
    for (const std::string& line : lines) out << line << "\n";
    return;
  }
  std::ifstream in(std::string(HEXMARCH_SOURCE_DIR) + "/tests/fixtures/battle_hashes" + path);
  ASSERT_TRUE(in) << "the recorded hashes are missing";
  std::vector<std::string> recorded;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') recorded.push_back(line);
  ASSERT_EQ(recorded.size(), lines.size()) << "the battles changed; regenerate the recorded hashes";
  for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i], recorded[i]);
}

// Before every 37th step the duel is set back by the next depth of the cycle
// 1..100 and replayed to the present, every replayed step checked against the
// straight run. (The missions' computer opponents keep state outside the saved
// states, so only the duel is rolled back.)
TEST(KillingMelee, DuelRolledBackAtEveryDepthReplaysTheStraightRun) {
  ManualTime time;
  const Battle& b = Battles()[1];
  ASSERT_TRUE(b.pvp);
  const std::vector<uint64_t>& straight = Straight(b);
  auto sim = Build(b);
  std::vector<TimelineInfo> ring(kMaxDepth + 1);
  int32_t cycle = 0;
  for (int32_t step = 0; step < static_cast<int32_t>(straight.size()); ++step) {
    ring[static_cast<std::size_t>(step % (kMaxDepth + 1))] = sim->GetTimelineInfo();
    if (step > 0 && step % 37 == 0) {
      const int32_t depth = std::min(step, 1 + cycle++ % kMaxDepth);
      const int32_t back = step - depth;
      sim->SetState(ring[static_cast<std::size_t>(back % (kMaxDepth + 1))]);
      for (int32_t k = back; k < step; ++k) {
        ExecuteDue(*sim, b, k);
        sim->TimestepUpdateOne(nullptr);
        ASSERT_EQ(sim->StateHash(), straight[static_cast<std::size_t>(k)])
            << "replaying step " << k << " after a rollback of " << depth << " at " << step;
      }
      ring[static_cast<std::size_t>(step % (kMaxDepth + 1))] = sim->GetTimelineInfo();
    }
    ExecuteDue(*sim, b, step);
    sim->TimestepUpdateOne(nullptr);
    ASSERT_EQ(sim->StateHash(), straight[static_cast<std::size_t>(step)]) << "step " << step;
  }
  EXPECT_TRUE(ai_test::BothArmiesFinished(*sim));
  EXPECT_GE(cycle, kMaxDepth) << "every depth was tried";
}

}  // namespace
