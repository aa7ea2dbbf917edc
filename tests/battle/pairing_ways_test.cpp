// The melee pairing finds its pairs closest first where it can (at first
// contact, and for soldiers joining fights whose hosts take anyone); making
// and sorting every pair instead must give the same battle, step by step.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "battle/sim/ClosestPairing.h"
#include "tests/battle/ai_fixture.h"

namespace {

using battle_test::UnitSlot;
using namespace VozazaradAderaz;

struct Battle {
  const char* name;
  std::vector<UnitSlot> left, right;
  bool mirrored;  // the same army on both sides: many equal distances
};

std::vector<uint64_t> StateHashes(const Battle& b, bool everyPair) {
  SetPairingMakesEveryPair(everyPair);
  battle_test::SimulationOptions o;
  o.seed = 99;
  o.left = battle_test::ArmyText(b.left);
  o.right = ai_test::Tiered(battle_test::ArmyText(b.mirrored ? b.left : b.right), 3);
  o.tuning = ai_test::KillingTuning(8, 4);
  auto sim = battle_test::MakeSimulation(o);
  sim->CreateAIPlayer(SideType::Left);
  std::vector<uint64_t> hashes;
  const BattlefieldModel& field = sim->Battlefield();
  for (int32_t step = 0; step < 6000 && !(field.LeftArmy->IsFinished() && field.RightArmy->IsFinished());
       ++step) {
    sim->TimestepUpdateOne(nullptr);
    hashes.push_back(sim->StateHash());
  }
  SetPairingMakesEveryPair(false);
  return hashes;
}

TEST(PairingWaysTest, ClosestFirstAndEveryPairSortedGiveTheSameBattle) {
  const Battle battles[] = {
      {"riders and foot on both sides",
       {{UnitType::KnightsCavalry, 0, 0}, {UnitType::Swordsmen, 0, 1}, {UnitType::LightCavalry, 0, 2}},
       {{UnitType::Spearmen, 0, 0}, {UnitType::LightCavalry, 0, 1}, {UnitType::Axemen, 0, 2}},
       false},
      {"mirrored",
       {{UnitType::LightCavalry, 0, 0}, {UnitType::Macemen, 0, 1}, {UnitType::KnightsCavalry, 0, 2}},
       {},
       true},
  };
  for (const Battle& b : battles) {
    SCOPED_TRACE(b.name);
    const std::vector<uint64_t> closestFirst = StateHashes(b, false);
    const std::vector<uint64_t> everyPair = StateHashes(b, true);
    ASSERT_EQ(closestFirst.size(), everyPair.size());
    for (std::size_t step = 0; step < closestFirst.size(); ++step)
      ASSERT_EQ(closestFirst[step], everyPair[step]) << "step " << step;
  }
}

}  // namespace
