#pragma once
// A battle of one unit a side (swordsmen unless told otherwise) for the
// soldier and projectile tests, which drive single soldiers directly.
#include <cstdint>
#include <memory>

#include "battle/sim/BattleSimulation.h"
#include "tests/battle/battle_fixture.h"

namespace battle_test {

// The time a unit gives its soldiers per update: two 20 ms steps.
inline const Fixed32 kUnitStep = Fixed32(4) / Fixed32(100);

struct UnitsField {
  ManualTime time;
  std::unique_ptr<VozazaradAderaz::BattleSimulation> sim;
  VozazaradAderaz::UnitModel* left = nullptr;
  VozazaradAderaz::UnitModel* right = nullptr;

  explicit UnitsField(SimulationOptions o = {}) {
    sim = MakeSimulation(o);
    left = sim->Battlefield().LeftArmy->Units[0].get();
    right = sim->Battlefield().RightArmy->Units[0].get();
  }
  VozazaradAderaz::BattlefieldModel& field() { return sim->Battlefield(); }
  int32_t Draws() const { return sim->Random.NextIndex(); }
};

}  // namespace battle_test
