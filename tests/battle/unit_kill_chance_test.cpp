/*
 * Checks that a unit's melee kill chance matches the pure KillChances formula when that formula
 * gets the same inputs by hand. The tuning tables are filled with decoy values, the simulation is
 * built, and the two cells that apply to this pair are then overwritten, so reading a wrong row or
 * column changes the result.
 */
#include <gtest/gtest.h>

#include "battle/sim/KillChances.h"
#include "tests/battle/battle_fixture.h"

namespace {

using battle_test::BattleTuning;
using battle_test::MakeSimulation;
using battle_test::SimulationOptions;
using namespace VozazaradAderaz;

// The unit reads its modifiers at [own weapon, enemy armour] and
// [own melee type, enemy melee type]; every other cell holds a value that
// would change the result.
TEST(UnitKillChanceTest, UnitReadsItsModifiersAtTheRightCells) {
  auto tuning = BattleTuning();
  tuning->KillChanceMinPercent = 1;
  tuning->KillChanceMaxPercent = 99;
  tuning->ContactWeaponAtttackMods = Array2D<int32_t>(16, 16);
  tuning->MeleeDefenceMods = Array2D<int32_t>(16, 16);
  tuning->RangeWeaponAtttackArmourMods = Array2D<int32_t>(16, 16);
  tuning->RangeWeaponAtttackShieldMods = Array2D<int32_t>(16, 16);
  for (auto& c : tuning->ContactWeaponAtttackMods->Cells) c = -7;
  for (auto& c : tuning->MeleeDefenceMods->Cells) c = 10;
  SimulationOptions o;
  o.tuning = tuning;
  auto sim = MakeSimulation(o);
  const UnitModel& a = *sim->Battlefield().LeftArmy->Units[0];
  const UnitModel& d = *sim->Battlefield().RightArmy->Units[0];
  (*tuning->ContactWeaponAtttackMods)(static_cast<int32_t>(a.ContactWeapon()), static_cast<int32_t>(d.Armour())) = 20;
  (*tuning->MeleeDefenceMods)(static_cast<int32_t>(a.MeleeType()), static_cast<int32_t>(d.MeleeType())) = 100;

  KillChances::MeleeInputs in;
  in.AttackValue = a.AttackValue();
  in.DefenceValue = d.DefenceValue();
  in.WeaponArmourMod = 20;
  in.MeleeTypeMod = 100;
  in.MinPercent = 1;
  in.MaxPercent = 99;
  EXPECT_EQ(a.MeleeKillChance(&d), KillChances::MeleeKillChance(in));
  // Equality alone would also pass if both sides were zero.
  EXPECT_NE(a.MeleeKillChance(&d), Fixed32::Zero);
  // Without an argument, the chance is taken against the current enemy, and having none gives
  // zero.
  if (!a.Enemy()) {
    EXPECT_EQ(a.MeleeKillChance(), Fixed32::Zero);
  }
  if (!a.RangeEnemy()) {
    EXPECT_EQ(a.RangeKillChance(), Fixed32::Zero);
  }
}

}  // namespace
