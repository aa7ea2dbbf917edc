// Every unit type fights every unit type, both armies at rank 0 and both at
// the highest rank, with computer opponents commanding both sides, until one
// side is destroyed or has fled. Each battle is then replayed from its input
// recording in a fresh simulation and must give the same state hash after
// every step.
//
// An army whose only unit is a piece of artillery has no soldiers to fight
// or to lose, so artillery types take the field beside a unit of swordsmen.
//
// Armies are one unit each, of 2 x 2 soldiers (one more row per rank), so
// that all pairs at both ranks fit the time of a sanitizer build; one test
// instance per left-hand unit type and rank lets CTest run them side by side.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "engine/core/enum_names.h"
#include "tests/battle/ai_fixture.h"
#include "tests/battle/input_recording.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/UnitTypeInfo.h"

namespace {

using battle_test::ManualTime;
using namespace VozazaradAderaz;

// Far beyond the longest battle seen; reaching it is a battle that never ends.
constexpr int32_t kStepLimit = 30000;
constexpr int32_t kAITier = 3;
constexpr int32_t kMaxRank = BattleSystemSetup::UnitRankCount - 1;

// The army of one unit type at a rank, computer-commanded at the top tier.
std::string Army(UnitType type, int32_t rank) {
  std::vector<battle_test::UnitSlot> slots;
  if (UnitTypeInfo::IsArtillery(type)) {
    slots = {{UnitType::Swordsmen, 0, 1}, {type, 2, 1}};
  } else {
    slots = {{type, 0, 1}};
  }
  auto config = MilitaryConfig::Deserialize(battle_test::ArmyText(slots));
  for (auto& unit : config->GetAvailableUnits()) unit->RankIndex(rank);
  config->AITier(kAITier);
  return MilitaryConfig::Serialize(*config);
}

const std::shared_ptr<const BattleSystemSetup>& Tuning() {
  static const std::shared_ptr<const BattleSystemSetup> tuning = [] {
    auto t = ai_test::AITuning(2, 2);
    // Fight rounds that can kill, as in the other full battles.
    t->KillChanceMinPercent = 20;
    t->KillChanceMaxPercent = 60;
    return t;
  }();
  return tuning;
}

std::unique_ptr<BattleSimulation> Build(int32_t seed, const std::string& left, const std::string& right) {
  battle_test::SimulationOptions o;
  o.seed = seed;
  o.left = left;
  o.right = right;
  o.tuning = Tuning();
  auto sim = battle_test::MakeSimulation(o);
  sim->CreateAIPlayer(SideType::Left);
  return sim;
}

// Orders a player gives on top of the computer's, so that the recording
// carries some: charge boosts in the march.
void PlayerOrders(BattleSimulation& sim) {
  const int32_t step = sim.TimestepIndex();
  if (step == 40) sim.ExecuteOrder("ChargeBoost 1", true, false);
  if (step == 90) sim.ExecuteOrder("ChargeBoost 2", true, false);
}

struct Pair {
  UnitType left;
  UnitType right;
  int32_t rank;
};

std::string Name(const Pair& p) {
  return std::string(engine::EnumNames<UnitType>::to_string(p.left)) + " vs " +
         std::string(engine::EnumNames<UnitType>::to_string(p.right)) + " at rank " + std::to_string(p.rank);
}

void ExpectBattleEndsAndReplays(const Pair& p) {
  SCOPED_TRACE(Name(p));
  const int32_t seed = 1000 + 37 * static_cast<int32_t>(p.left) + static_cast<int32_t>(p.right) + 5 * p.rank;
  auto sim = Build(seed, Army(p.left, p.rank), Army(p.right, p.rank));
  std::vector<uint64_t> hashes;
  while (!ai_test::BothArmiesFinished(*sim) && sim->TimestepIndex() < kStepLimit) {
    PlayerOrders(*sim);
    sim->TimestepUpdateOne(nullptr);
    hashes.push_back(sim->StateHash());
  }
  ASSERT_TRUE(ai_test::BothArmiesFinished(*sim)) << "no end within " << kStepLimit << " steps";
  const BattlefieldModel& field = sim->Battlefield();
  EXPECT_TRUE(field.LeftArmy->IsDead() || field.RightArmy->IsDead()) << "one side destroyed or fled";

  const battle_test::InputRecording r = battle_test::ReadInputRecording(sim->GetInputRecording());
  ASSERT_EQ(r.orders.size(), 2u);
  auto replay = Build(r.seed, r.left, r.right);
  for (std::size_t step = 0; step < hashes.size(); ++step) {
    auto [from, to] = r.orders.equal_range(static_cast<int32_t>(step));
    for (auto it = from; it != to; ++it) replay->ExecuteOrder(it->second.text, it->second.left, false);
    replay->TimestepUpdateOne(nullptr);
    ASSERT_EQ(replay->StateHash(), hashes[step]) << "replay step " << step;
  }
  EXPECT_TRUE(ai_test::BothArmiesFinished(*replay));
  EXPECT_EQ(replay->GetInputRecording(), sim->GetInputRecording());
}

struct Side {
  UnitType type;
  int32_t rank;
};

void PrintTo(const Side& side, std::ostream* os) {
  *os << engine::EnumNames<UnitType>::to_string(side.type) << " rank " << side.rank;
}

class UnitPairsTest : public ::testing::TestWithParam<Side> {};

TEST_P(UnitPairsTest, BattlesAgainstEveryTypeEndAndReplayFromTheirRecording) {
  ManualTime time;
  for (int32_t right = 1; right < static_cast<int32_t>(UnitType::Count); ++right)
    ExpectBattleEndsAndReplays({GetParam().type, static_cast<UnitType>(right), GetParam().rank});
}

std::vector<Side> AllSides() {
  std::vector<Side> sides;
  for (int32_t rank : {0, kMaxRank})
    for (int32_t t = 1; t < static_cast<int32_t>(UnitType::Count); ++t) sides.push_back({static_cast<UnitType>(t), rank});
  return sides;
}

INSTANTIATE_TEST_SUITE_P(AllTypes, UnitPairsTest, ::testing::ValuesIn(AllSides()),
                         [](const ::testing::TestParamInfo<Side>& info) {
                           return std::string(engine::EnumNames<UnitType>::to_string(info.param.type)) + "_Rank" +
                                  std::to_string(info.param.rank);
                         });

}  // namespace
