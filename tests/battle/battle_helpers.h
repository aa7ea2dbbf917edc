#pragma once
// Helpers for the model tests: stepping, scripted soldier deaths and lookups.
#include <cstdint>

#include "battle/sim/BattleSimulation.h"

namespace battle_test {

// A soldier that dies at once (the unit hears of its dying and its death).
inline void KillSoldier(VozazaradAderaz::SoldierModel& soldier, int32_t step) {
  soldier.CurrentState.State = VozazaradAderaz::SoldierStateType::Dead;
  soldier.CurrentState.TimestepOfDeath = step;
  soldier.Unit->OnSoldierDying(soldier);
  soldier.Unit->OnSoldierDead();
}

inline void KillUnit(VozazaradAderaz::UnitModel& unit, int32_t step) {
  for (auto& s : unit.Soldiers)
    if (s->IsAlive()) KillSoldier(*s, step);
}

inline void Steps(VozazaradAderaz::BattleSimulation& sim, int32_t n) {
  for (int32_t i = 0; i < n; ++i) sim.TimestepUpdateOne(nullptr);
}

// Steps until the predicate holds, at most limit steps; whether it came to hold.
template <class P>
bool StepUntil(VozazaradAderaz::BattleSimulation& sim, P done, int32_t limit = 20000) {
  for (int32_t i = 0; i < limit; ++i) {
    if (done()) return true;
    sim.TimestepUpdateOne(nullptr);
  }
  return done();
}

}  // namespace battle_test
