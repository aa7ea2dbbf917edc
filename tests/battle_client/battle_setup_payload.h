#pragma once
// The battle server's SetupBattle payload (tests/support) for the battle
// scene tests, and a copy of the battle it describes for tests that replay a
// battle beside the client.
#include <memory>

#include "battle/sim/BattleSimulation.h"
#include "tests/support/battle_setup_payload.h"

namespace battle_client_test {

using test_support::SetupOptions;
using test_support::SetupPayload;
using test_support::Tuning;

// The battle of the payload, as a simulation of its own (paused at step 0).
inline std::unique_ptr<VozazaradAderaz::BattleSimulation> SimulationOf(const SetupOptions& o) {
  battle_test::SimulationOptions s;
  s.seed = o.Seed;
  s.global = o.Global;
  s.left = o.LeftArmy;
  s.right = o.RightArmy;
  s.isTutorial = o.Tutorial;
  s.isPVP = o.Players > 1;
  s.animations = battle_test::AnimTable();
  s.tuning = o.System ? o.System : Tuning();
  return battle_test::MakeSimulation(s);
}

}  // namespace battle_client_test
