// A battle between two melee armies runs to its own end: the units charge,
// pair their soldiers, fight rounds kill with the kill chances, a war cry and
// a taunt take effect, soldiers flee, and one side is gone. It comes out the
// same twice and through saved states restored at random steps, fights that
// ended after the save included.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "battle/sim/BattleSimulation.h"
#include "tests/battle/ai_fixture.h"
#include "tests/battle/battle_fixture.h"

namespace {

using battle_test::ArmyText;
using battle_test::MakeSimulation;
using battle_test::ManualTime;
using battle_test::SimulationOptions;
using namespace VozazaradAderaz;

constexpr int32_t kStepLimit = 40000;

SimulationOptions MeleeBattle() {
  SimulationOptions o;
  o.seed = 4711;
  auto t = battle_test::BattleTuning();
  t->KillChanceMinPercent = 20;
  t->KillChanceMaxPercent = 60;
  (*t->Powers)[static_cast<std::size_t>(PowerType::WarCry)]->RankValues = std::vector<int32_t>{40, 40, 40};
  o.tuning = t;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0},
                     {UnitType::Axemen, 0, 1},
                     {UnitType::LightCavalry, 0, 2},
                     {UnitType::Macemen, 1, 1}},
                    {{PowerType::WarCry, 1}});
  o.right = ArmyText({{UnitType::Swordsmen, 0, 0},
                      {UnitType::Spearmen, 0, 1},
                      {UnitType::MediumCavalry, 0, 2},
                      {UnitType::Axemen, 1, 0}});
  return o;
}

// The orders, by the state of the battle, so that every run gives the same ones.
void Orders(BattleSimulation& sim) {
  BattlefieldModel& field = sim.Battlefield();
  UnitModel* axemen = field.GetUnit(2);
  if (axemen && axemen->IsMeleeFighting() && axemen->ActivePowerType() == PowerType::None &&
      axemen->CurrentState.UsedPowerCount == 0)
    sim.ExecuteOrder("Power 9 2", true, false);
  // Taunts in the first minute, whenever the army's taunt has recharged.
  ArmyModel& left = *field.LeftArmy;
  if (sim.TimestepIndex() > 3000 || left.GetUnitActionRechargeProgress(UnitActionType::Taunt) < Fixed32::One)
    return;
  for (UnitModel* u : left.EnabledAliveUnits)
    for (UnitModel* t : field.RightArmy->EnabledAliveUnits)
      if (u->CanTaunt(*t)) {
        sim.ExecuteOrder("Taunt " + std::to_string(u->UniqueID) + " " + std::to_string(t->UniqueID), true, false);
        return;
      }
}

struct Seen {
  std::set<int32_t> fights;
  bool fled = false;
  bool frightened = false;
  bool taunted = false;
};

void Observe(const BattleSimulation& sim, Seen& seen) {
  const BattlefieldModel& field = sim.Battlefield();
  for (const auto& f : field.MeleeFights()) seen.fights.insert(f->ID());
  for (const SoldierModel* s : field.Soldiers()) seen.fled |= s->IsFleeing();
  for (const ArmyModel* army : {field.LeftArmy.get(), field.RightArmy.get()})
    for (const auto& u : army->Units) {
      seen.frightened |= u->Frightened();
      seen.taunted |= u->IsTaunted();
    }
}

std::vector<uint64_t> RunBattle(BattleSimulation& sim, Seen* seen = nullptr) {
  std::vector<uint64_t> hashes;
  while (!ai_test::BothArmiesFinished(sim) && sim.TimestepIndex() < kStepLimit) {
    Orders(sim);
    sim.TimestepUpdateOne(nullptr);
    hashes.push_back(sim.StateHash());
    if (seen) Observe(sim, *seen);
  }
  return hashes;
}

TEST(MeleeBattleTest, TwoMeleeArmiesFightToTheEndAlikeTwice) {
  ManualTime time;
  auto a = MakeSimulation(MeleeBattle());
  auto b = MakeSimulation(MeleeBattle());
  Seen seen;
  std::vector<uint64_t> ha = RunBattle(*a, &seen);
  std::vector<uint64_t> hb = RunBattle(*b);
  ASSERT_TRUE(ai_test::BothArmiesFinished(*a)) << "the battle ends by itself";
  EXPECT_EQ(ha, hb);
  bool leftWon = false;
  EXPECT_TRUE(a->Battlefield().DoWeHaveAWinner(leftWon));
  EXPECT_GT(seen.fights.size(), 10u) << "soldiers fought";
  EXPECT_TRUE(seen.frightened) << "the war cry frightened its enemy";
  EXPECT_TRUE(seen.fled);
  EXPECT_TRUE(seen.taunted);
  for (const ArmyModel* army : {a->Battlefield().LeftArmy.get(), a->Battlefield().RightArmy.get()}) {
    int32_t dead = 0;
    for (const auto& u : army->Units) dead += u->DeadSoldierCount();
    EXPECT_GT(dead, 0) << "both sides lost soldiers";
  }
}

TEST(MeleeBattleTest, RestoresAtRandomStepsReplayTheSameBattleAndBringBackEndedFights) {
  ManualTime time;
  auto reference = MakeSimulation(MeleeBattle());
  const std::vector<uint64_t> expected = RunBattle(*reference);
  ASSERT_FALSE(expected.empty());

  std::mt19937 pick(11);  // chooses restore points only, never battle chances
  auto sim = MakeSimulation(MeleeBattle());
  std::vector<TimelineInfo> saved;
  int32_t restores = 0, revived = 0;
  while (!ai_test::BothArmiesFinished(*sim) && sim->TimestepIndex() < kStepLimit) {
    const int32_t step = sim->TimestepIndex();
    if (pick() % 40 == 0) saved.push_back(sim->GetTimelineInfo());
    // Restores while soldiers fight, where a saved fight may have ended since.
    if (!saved.empty() && step >= 1800 && restores < 40 && pick() % 50 == 0) {
      const TimelineInfo& back = saved[pick() % saved.size()];
      for (const auto& f : back.BattlefieldInfo.MeleeFights)
        if (!sim->Battlefield().GetMeleeFight(f.State.ID)) ++revived;
      sim->SetState(back);
      ++restores;
      continue;
    }
    Orders(*sim);
    sim->TimestepUpdateOne(nullptr);
    ASSERT_LT(static_cast<std::size_t>(step), expected.size());
    ASSERT_EQ(sim->StateHash(), expected[static_cast<std::size_t>(step)]) << "step " << step;
  }
  EXPECT_EQ(sim->StateHash(), expected.back());
  EXPECT_GT(restores, 10);
  EXPECT_GT(revived, 0) << "some restore brought back a fight that had ended";
}

}  // namespace
