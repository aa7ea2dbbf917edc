/*
 * Runs small battles under a hand-driven clock and checks how the simulation steps, pauses,
 * records orders and goes back in time. Each test declares its ManualTime before its simulations,
 * so the clock is destroyed after them. Battles advance by one step with TimestepUpdateOne, up to
 * a step index with Update(step, callback), or by the clock with Update(callback, strict), which
 * runs nothing while paused. The rollback tests compare StateHash values on MovingBattle, whose
 * hash changes from step to step.
 */
#include "battle/sim/BattleSimulation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/battle/battle_fixture.h"

namespace {

using battle_test::ArmyText;
using battle_test::MakeSimulation;
using battle_test::ManualTime;
using battle_test::SimulationOptions;
using namespace VozazaradAderaz;

TEST(BattleSimulationTest, StartsPausedAtStepZeroWithTheRecordingHeader) {
  ManualTime time;
  SimulationOptions o;
  o.seed = -7;
  auto sim = MakeSimulation(o);
  EXPECT_EQ(sim->ToString(), "0 t");
  EXPECT_TRUE(sim->Paused());
  // The seed places the sequence at 4993; every grid soldier of both armies
  // then takes two draws for its place in the formation.
  int32_t gridSoldiers = 0;
  for (const ArmyModel* army : {sim->Battlefield().LeftArmy.get(), sim->Battlefield().RightArmy.get()})
    for (const auto& u : army->Units) gridSoldiers += u->SoldierCount;
  EXPECT_EQ(gridSoldiers, 32);
  // Seed -7 counts back from the sequence length of 5000. The 32 soldiers take 64 draws, and 4993
  // + 64 = 5057 wraps round to index 57.
  EXPECT_EQ(sim->Random.NextIndex(), (4993 + 2 * gridSoldiers) % 5000);
  EXPECT_EQ(sim->GetInputRecording(), "Seed;-7\nLeft;" + o.left + "\nRight;" + o.right + "\n");
  EXPECT_EQ(sim->UniqueId.substr(sim->UniqueId.find('_')), "_42");
}

TEST(BattleSimulationTest, ComputerOpponentOnlyOutsideDuels) {
  ManualTime time;
  for (bool pvp : {false, true}) {
    SimulationOptions o;
    o.isPVP = pvp;
    auto sim = MakeSimulation(o);
    EXPECT_EQ(sim->IsSideAIControlled(SideType::Right), !pvp) << pvp;
    EXPECT_FALSE(sim->IsSideAIControlled(SideType::Left)) << pvp;
    EXPECT_EQ(sim->GetAIPlayer(SideType::Right) != nullptr, !pvp) << pvp;
  }
}

TEST(BattleSimulationTest, UpdateToAStepRunsTheMissingStepsWithTheCallback) {
  ManualTime time;
  auto sim = MakeSimulation();
  std::vector<int32_t> seen;
  auto callback = [&] { seen.push_back(sim->TimestepIndex()); };
  // The number is the index to reach, not a count of steps, and it is reached although the battle
  // was created paused. The callback sees the index before its step is counted, hence 0 to 4.
  sim->Update(5, callback);
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  sim->Update(5, callback);
  // A target behind the present step neither runs anything nor moves the battle back.
  sim->Update(2, callback);
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(sim->TimestepIndex(), 5);
}

// One step is 0.02 s of battle. After 1.03 s the clock stands at 51.5 steps, which count as 52, or
// 1.04 s; without strict mode a backlog of more than one second is dropped instead of run. Exactly
// 1.0 s is 50 steps and still runs in full.
TEST(BattleSimulationTest, WallClockStepping) {
  struct Case {
    const char* what;
    double elapsed;
    bool strict;
    int32_t steps;
  } cases[] = {
      {"a backlog of 1.04 s is skipped", 1.03, false, 0},
      {"strict mode catches up to step 52", 1.03, true, 52},
      {"0.9 s gives 45 steps", 0.9, false, 45},
      {"exactly one second is no backlog", 1.0, false, 50},
  };
  for (const auto& c : cases) {
    ManualTime time;
    auto sim = MakeSimulation();
    sim->Paused(false);
    time.Advance(c.elapsed);
    int calls = 0;
    sim->Update([&] { ++calls; }, c.strict);
    EXPECT_EQ(sim->TimestepIndex(), c.steps) << c.what;
    EXPECT_EQ(calls, c.steps) << c.what;
  }
}

TEST(BattleSimulationTest, SkippedBacklogMovesTheStartForward) {
  ManualTime time;
  auto sim = MakeSimulation();
  sim->Paused(false);
  time.Advance(1.03);
  sim->Update(nullptr, false);
  EXPECT_EQ(sim->TimestepIndex(), 0);
  // The start now lies 1.04 s later: 0.1 s more is 0.09 s of battle, 5 steps.
  time.Advance(0.1);
  // The clock stands at 1.13 s and the start at 1.04 s, and the 4.5 steps between them count as 5.
  // Had the start stayed where it was, the backlog would again be over one second and would be
  // dropped once more.
  sim->Update(nullptr, false);
  EXPECT_EQ(sim->TimestepIndex(), 5);
}

TEST(BattleSimulationTest, PausingHoldsTheBattleAndResumesWithoutAJump) {
  ManualTime time;
  auto sim = MakeSimulation();
  time.Advance(5.0);
  sim->Update(nullptr, true);
  EXPECT_EQ(sim->TimestepIndex(), 0) << "created paused";

  // Unpausing at step 0 adds the paused time to the start.
  sim->Paused(false);
  time.Advance(0.5);
  sim->Update(nullptr, true);
  EXPECT_EQ(sim->TimestepIndex(), 25);

  // Stepping by index ignores the clock, so the battle is now at step 100 with only 0.5 s played.
  // Unpausing therefore has to place the start by the step index, 100 * 0.02 s = 2 s back; adding
  // just the paused time would leave the battle waiting for the clock to catch up.
  sim->Update(100, nullptr);
  sim->Paused(true);
  sim->Paused(true);  // setting the current value does nothing
  time.Advance(30.0);
  sim->Update(nullptr, true);
  EXPECT_EQ(sim->TimestepIndex(), 100);

  // Unpausing at step 100 puts the start 2 s before now.
  sim->Paused(false);
  sim->Update(nullptr, true);
  EXPECT_EQ(sim->TimestepIndex(), 100);
  time.Advance(0.1);
  sim->Update(nullptr, true);
  EXPECT_EQ(sim->TimestepIndex(), 105);
}

TEST(BattleSimulationTest, ExecutedOrdersAreRecordedAndAnnounced) {
  ManualTime time;
  auto sim = MakeSimulation();
  std::vector<std::string> announced;
  sim->ExecuteOrderEvent.add(
      [&](const std::string& text, bool left) { announced.push_back(text + (left ? " L" : " R")); });
  std::string header = sim->GetInputRecording();
  sim->ExecuteOrder("ChargeBoost 1", true, false);
  sim->Update(3, nullptr);
  // Text that names no order is still recorded with its step and side and still announced.
  sim->ExecuteOrder("not an order", false, false);
  sim->OnConsumablesChosen();
  EXPECT_EQ(sim->GetInputRecording(),
            header + "0;True;ChargeBoost 1\n3;False;not an order\nConsumable;None;None\n");
  EXPECT_EQ(announced, (std::vector<std::string>{"ChargeBoost 1 L", "not an order R"}));
  EXPECT_TRUE(sim->SavedStates().empty());
  // With true as the last argument the order also leaves a saved state at the present step; the
  // calls with false above left none.
  sim->ExecuteOrder("ChargeBoost 1", true, true);
  ASSERT_EQ(sim->SavedStates().size(), 1u);
  EXPECT_EQ(sim->SavedStates()[0].State.TimestepIndex, 3);
}

// A battle that changes on every step: a short wait, so the armies march and
// the left army's march draws from the random sequence.
SimulationOptions MovingBattle() {
  SimulationOptions o;
  o.global.ArmyIdleTime = 1;
  o.left = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Hunters, 0, 1}, {UnitType::Ballista, 2, 1}},
                    {{PowerType::WarCry, 1}});
  o.right = ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Spearmen, 0, 2}});
  return o;
}

// The rollback tests below would prove little with a hash that stands still, so neighbouring steps
// of MovingBattle have to differ.
TEST(BattleSimulationTest, StepsChangeTheStateHash) {
  ManualTime time;
  auto sim = MakeSimulation(MovingBattle());
  uint64_t previous = sim->StateHash();
  int32_t drawsBefore = sim->Random.NextIndex();
  for (int32_t step = 0; step < 200; ++step) {
    sim->TimestepUpdateOne(nullptr);
    uint64_t h = sim->StateHash();
    ASSERT_NE(h, previous) << step;
    previous = h;
  }
  EXPECT_NE(sim->Random.NextIndex(), drawsBefore) << "the march start draws the lane order";
}

TEST(BattleSimulationTest, SameSeedAndOrdersGiveTheSameBattle) {
  ManualTime time;
  auto a = MakeSimulation(MovingBattle());
  auto b = MakeSimulation(MovingBattle());
  auto run = [](BattleSimulation& sim, std::vector<uint64_t>& hashes) {
    for (int32_t step = 0; step < 300; ++step) {
      if (step == 10) sim.ExecuteOrder("ChargeBoost 1", true, false);
      if (step == 120) sim.ExecuteOrder("Power 9 2", true, false);
      sim.TimestepUpdateOne(nullptr);
      hashes.push_back(sim.StateHash());
    }
  };
  std::vector<uint64_t> ha, hb;
  run(*a, ha);
  run(*b, hb);
  EXPECT_EQ(ha, hb);
  auto other = MovingBattle();
  other.seed = 18;
  auto c = MakeSimulation(other);
  std::vector<uint64_t> hc;
  run(*c, hc);
  EXPECT_NE(ha.back(), hc.back()) << "the seed reaches the state";
}

TEST(BattleSimulationTest, RestoringAndReplayingRepeatsTheSameStates) {
  ManualTime time;
  auto sim = MakeSimulation(MovingBattle());
  sim->Update(40, nullptr);
  const TimelineInfo saved = sim->GetTimelineInfo();
  StateHasher savedDigest;
  saved.HashInto(savedDigest);
  ASSERT_EQ(savedDigest.Digest(), sim->StateHash());

  auto replay = [&] {
    std::vector<uint64_t> hashes;
    for (int32_t step = 40; step < 260; ++step) {
      if (step == 45) sim->ExecuteOrder("ChargeBoost 2", true, false);
      if (step == 150) sim->ExecuteOrder("Power 9 1", true, false);
      sim->TimestepUpdateOne(nullptr);
      hashes.push_back(sim->StateHash());
    }
    return hashes;
  };
  std::vector<uint64_t> first = replay();
  // If the run ended in the state it began with, a SetState that did nothing could pass the next
  // check.
  ASSERT_NE(first.back(), savedDigest.Digest());
  // Several rounds show that a restore neither uses up the saved state nor leaves anything of the
  // last run behind that alters the next.
  for (int round = 0; round < 3; ++round) {
    sim->SetState(saved);
    EXPECT_EQ(sim->StateHash(), savedDigest.Digest()) << round;
    EXPECT_EQ(sim->TimestepIndex(), 40) << round;
    EXPECT_EQ(replay(), first) << round;
  }
  // The saved state is a copy: running on did not change it.
  StateHasher after;
  saved.HashInto(after);
  EXPECT_EQ(after.Digest(), savedDigest.Digest());
}

TEST(BattleSimulationTest, PastOrderTakesEffectAtItsOwnStep) {
  ManualTime time;
  // Reference: the order executed at step 30 as it happens.
  auto reference = MakeSimulation(MovingBattle());
  reference->Update(30, nullptr);
  reference->ExecuteOrder("ChargeBoost 1", true, true);
  reference->Update(80, nullptr);

  // The same order arriving late, at step 80, stamped 30.
  auto late = MakeSimulation(MovingBattle());
  late->SaveState();
  late->Update(20, nullptr);
  late->SaveState();
  late->Update(50, nullptr);
  late->SaveState();
  late->Update(80, nullptr);
  // The saved states lie at 0, 20 and 50. The one at 50 is already past the order, so 20 is the
  // latest that can serve. Afterwards a single state at 30 remains, since the one at 50 lacks the
  // order.
  ASSERT_TRUE(late->ProcessPastOrder({true, 30, "ChargeBoost 1"}));
  EXPECT_EQ(late->TimestepIndex(), 80);
  EXPECT_EQ(late->StateHash(), reference->StateHash());
  ASSERT_EQ(late->SavedStates().size(), 1u);
  EXPECT_EQ(late->SavedStates()[0].State.TimestepIndex, 30);
  EXPECT_EQ(late->GetInputRecording(), reference->GetInputRecording());
}

TEST(BattleSimulationTest, PastOrderAtTheCurrentStepAndTwoOrdersForOneStep) {
  ManualTime time;
  auto sim = MakeSimulation(MovingBattle());
  sim->Update(10, nullptr);
  sim->SaveState();
  sim->Update(25, nullptr);
  // The order's step is the present one, so there is nothing to replay: the index stays at 25, and
  // the one saved state is now at 25 instead of 10.
  ASSERT_TRUE(sim->ProcessPastOrder({true, 25, "ChargeBoost 1"}));
  EXPECT_EQ(sim->TimestepIndex(), 25);
  ASSERT_EQ(sim->SavedStates().size(), 1u);
  EXPECT_EQ(sim->SavedStates()[0].State.TimestepIndex, 25);

  sim->Update(60, nullptr);
  ASSERT_TRUE(sim->ProcessPastOrder({true, 40, "ChargeBoost 2"}));
  // The second order for step 40 must not undo the first. The final hash has to match a battle
  // that took both at step 40, in the same sequence.
  ASSERT_TRUE(sim->ProcessPastOrder({true, 40, "ChargeBoost 3"}));

  auto reference = MakeSimulation(MovingBattle());
  reference->Update(25, nullptr);
  reference->ExecuteOrder("ChargeBoost 1", true, true);
  reference->Update(40, nullptr);
  reference->ExecuteOrder("ChargeBoost 2", true, true);
  reference->ExecuteOrder("ChargeBoost 3", true, true);
  reference->Update(60, nullptr);
  EXPECT_EQ(sim->StateHash(), reference->StateHash());
}

TEST(BattleSimulationTest, OrderOlderThanEverySavedStateIsReportedAndChangesNothing) {
  ManualTime time;
  // In the second round a state exists, but at step 50, which is after the order's step 20, so it
  // helps no more than having none.
  for (bool anySaved : {false, true}) {
    auto sim = MakeSimulation(MovingBattle());
    sim->Update(50, nullptr);
    if (anySaved) sim->SaveState();
    sim->Update(70, nullptr);
    uint64_t before = sim->StateHash();
    std::string recording = sim->GetInputRecording();
    std::size_t saved = sim->SavedStates().size();
    EXPECT_FALSE(sim->ProcessPastOrder({true, 20, "ChargeBoost 1"})) << anySaved;
    EXPECT_EQ(sim->StateHash(), before) << anySaved;
    EXPECT_EQ(sim->GetInputRecording(), recording) << anySaved;
    EXPECT_EQ(sim->SavedStates().size(), saved) << anySaved;
    EXPECT_EQ(sim->TimestepIndex(), 70) << anySaved;
  }
}

}  // namespace
