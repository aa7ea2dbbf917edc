#pragma once
// A small field for melee tests: one unit on each side, soldiers placed by
// hand, fights made the way soldiers make them.
#include <cstdint>
#include <memory>

#include "battle/sim/BattleSimulation.h"
#include "battle/sim/MeleeFight.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle/battle_helpers.h"

namespace battle_test {

class MeleeField {
 public:
  explicit MeleeField(SimulationOptions o = {}) : sim(MakeSimulation(o)) {}

  ManualTime time;
  std::unique_ptr<VozazaradAderaz::BattleSimulation> sim;

  VozazaradAderaz::BattlefieldModel& Field() { return sim->Battlefield(); }
  VozazaradAderaz::UnitModel& LeftUnit(std::size_t i = 0) { return *Field().LeftArmy->Units[i]; }
  VozazaradAderaz::UnitModel& RightUnit(std::size_t i = 0) { return *Field().RightArmy->Units[i]; }
  VozazaradAderaz::SoldierModel& L(std::size_t i, std::size_t unit = 0) { return *LeftUnit(unit).Soldiers[i]; }
  VozazaradAderaz::SoldierModel& R(std::size_t i, std::size_t unit = 0) { return *RightUnit(unit).Soldiers[i]; }

  // Puts a soldier at (x, y) metres; left soldiers face +x, right ones -x.
  static void Place(VozazaradAderaz::SoldierModel& s, int32_t x, int32_t y) {
    s.CurrentState.Position = Vector2D(Fixed32(x), Fixed32(y));
  }

  // Keeps only the first n soldiers of a unit alive.
  static void KeepAlive(VozazaradAderaz::UnitModel& unit, std::size_t n) {
    for (std::size_t i = n; i < unit.Soldiers.size(); ++i)
      if (unit.Soldiers[i]->IsAlive()) KillSoldier(*unit.Soldiers[i], 0);
  }

  // The attacker walks up and starts a fight with the enemy, as on arrival.
  static VozazaradAderaz::MeleeFight& Engage(VozazaradAderaz::SoldierModel& attacker,
                                             VozazaradAderaz::SoldierModel& enemy) {
    attacker.ChangeState(VozazaradAderaz::SoldierStateType::MeleeFight, &enemy);
    return *attacker.CurrentMeleeFight();
  }
};

}  // namespace battle_test
