// hexmarch-battle-training
//
// The training run of the release build's profile-guided battle model. Built
// on an instrumented copy of the battle library, it plays battles through the
// paths a game takes: computer-played battles from the march to their end at
// several army sizes, and a duel that is set back and replayed again and
// again, as the lockstep does when an order arrives late. The counts it leaves
// tell the compiler which branches and calls of the step are hot.
//
// Its battles are its own: other armies, seeds and sizes than the battle
// benchmark's, so that the optimised build is not fitted to what is timed.
// Exits 0 once every battle has run; the rules are the tests' business.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "tests/battle/ai_fixture.h"

namespace {

using namespace VozazaradAderaz;
using battle_test::UnitSlot;

constexpr int32_t kStepLimit = 30000;

// An army of eight or nine slots, heavy on foot or on horse and bows.
std::string Army(int32_t tier, bool mounted) {
  std::vector<UnitSlot> units;
  if (mounted)
    units = {{UnitType::MediumCavalry, 0, 0},   {UnitType::LightCavalry, 0, 2},
             {UnitType::Spearmen, 0, 1},        {UnitType::CompositeBowArchers, 1, 0},
             {UnitType::Hunters, 1, 2},         {UnitType::Ballista, 2, 1},
             {UnitType::GreataxeKnights, 3, 0}, {UnitType::Levies, 3, 2}};
  else
    units = {{UnitType::LongswordKnights, 0, 0}, {UnitType::Macemen, 0, 1},
             {UnitType::Axemen, 0, 2},           {UnitType::Crossbowmen, 1, 0},
             {UnitType::JavelinThrowers, 1, 2},  {UnitType::Trebuchet, 2, 1},
             {UnitType::Swordsmen, 3, 0},        {UnitType::Spearmen, 3, 1},
             {UnitType::KnightsCavalry, 3, 2}};
  std::vector<std::pair<PowerType, int32_t>> powers = {
      {PowerType::ShieldWall, 1},
      {PowerType::TakeAim, 3},
      {mounted ? PowerType::Overwhelm : PowerType::WarCry, 1}};
  return ai_test::Tiered(battle_test::ArmyText(units, powers), tier);
}

std::unique_ptr<BattleSimulation> Battle(int32_t seed, bool pvp, int32_t soldiersX, int32_t soldiersY) {
  return ai_test::KillingBattle(seed, Army(1, seed % 2 == 0), Army(3, seed % 2 != 0), pvp, soldiersX,
                                soldiersY);
}

void PlayToTheEnd(BattleSimulation& sim, int32_t stepLimit) {
  while (!ai_test::BothArmiesFinished(sim) && sim.TimestepIndex() < stepLimit) sim.TimestepUpdateOne(nullptr);
}

// Every `every` steps the duel goes back `depth` steps and replays to where it was.
void DuelWithRollbacks(BattleSimulation& sim, int32_t every, int32_t depth, int32_t stepLimit) {
  while (!ai_test::BothArmiesFinished(sim) && sim.TimestepIndex() < stepLimit) {
    const TimelineInfo past = sim.GetTimelineInfo();
    const int32_t present = sim.TimestepIndex() + depth;
    sim.Update(present, nullptr);
    sim.SetState(past);
    sim.Update(present, nullptr);
    sim.Update(present + every - depth, nullptr);
  }
}

}  // namespace

int main() {
  battle_test::ManualTime time;
  for (auto [seed, x, y] : {std::tuple{11, 5, 2}, {12, 8, 4}, {13, 12, 5}}) {
    auto sim = Battle(seed, false, x, y);
    PlayToTheEnd(*sim, kStepLimit);
  }
  // The opening of a battle of about 2,000 soldiers: march, charge, first melee.
  PlayToTheEnd(*Battle(14, false, 16, 7), 2500);
  auto duel = Battle(15, true, 9, 4);
  DuelWithRollbacks(*duel, 150, 60, 6000);
  return 0;
}
