/*
 * Pins the kill chance formulas to exact raw fixed-point results, where 65536 is a chance of one.
 * Each table row feeds one set of modifiers to a KillChances function and names the rule it
 * isolates. Comparing raw values rather than rounded ones makes a change in the order of
 * multiplying, dividing and truncating show up, even when it moves a chance by a single unit.
 */
#include "battle/sim/KillChances.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {


using VozazaradAderaz::KillChances;

// The weapon modifier joins the attack sum before defence reduces it: (50 - 20) * 0.7 is 21
// percent, raw 13762. The melee type modifier scales next and the 5 to 95 percent limits come
// last, so a modifier of 0 still ends at 5 percent, raw 3276.
TEST(KillChancesTest, MeleeChanceKeepsTheFixedPointOrderAndBounds) {
  struct Case {
    const char* what;
    int32_t attack, attackBonus, defence, defenceBonus, weaponMod;
    bool critical;
    int32_t meleeMod;
    int64_t raw;
  } cases[] = {
      {"truncates to 0.34999 instead of 0.35", 50, 0, 30, 0, 0, false, 100, 22937},
      {"defence of 100 leaves only the minimum", 50, 0, 100, 0, 0, false, 100, 3276},
      {"defence bonus past 100 leaves only the minimum", 50, 0, 60, 70, 0, false, 100, 3276},
      {"negative defence sum counts as 0", 50, 0, 10, -30, 0, false, 100, 32768},
      {"bad weapon without critical strike", 50, 0, 30, 0, -20, false, 100, 13762},
      {"critical strike ignores a bad weapon", 50, 0, 30, 0, -20, true, 100, 22937},
      {"critical strike keeps a good weapon", 50, 0, 30, 0, 10, true, 100, 27525},
      {"attack bonus adds before the defence factor", 40, 10, 30, 0, 0, false, 100, 22937},
      {"melee type modifier scales", 50, 0, 30, 0, 0, false, 50, 11468},
      {"large attack stops at the maximum", 1000, 500, 0, 0, 0, false, 100, 62259},
      {"zero melee type modifier leaves the minimum", 50, 0, 0, 0, 0, false, 0, 3276},
  };
  for (const auto& c : cases) {
    KillChances::MeleeInputs in;
    in.AttackValue = c.attack;
    in.AttackBonus = c.attackBonus;
    in.DefenceValue = c.defence;
    in.DefenceBonus = c.defenceBonus;
    in.WeaponArmourMod = c.weaponMod;
    in.CriticalStrike = c.critical;
    in.MeleeTypeMod = c.meleeMod;
    in.MinPercent = 5;
    in.MaxPercent = 95;
    EXPECT_EQ(KillChances::MeleeKillChance(in).RawValue(), c.raw) << c.what;
  }
}

// Added as 32-bit integers these pairs would overflow, so the result has to stay between zero and
// one even for the widest operands.
TEST(KillChancesTest, MeleeChanceSurvivesExtremeInputs) {
  KillChances::MeleeInputs in;
  in.AttackValue = INT32_MAX;
  in.AttackBonus = INT32_MAX;
  in.DefenceValue = INT32_MIN;
  in.DefenceBonus = INT32_MIN;
  in.WeaponArmourMod = INT32_MAX;
  in.MeleeTypeMod = INT32_MAX;
  in.MinPercent = 0;
  in.MaxPercent = 100;
  Fixed32 k = KillChances::MeleeKillChance(in);
  EXPECT_GE(k, Fixed32::Zero);
  EXPECT_LE(k, Fixed32::One);
}

// Shield and armour are summed before they reduce the attack: 40 percent * (1 - 0.1 - 0.2) is
// 0.28, raw 18350, whereas reducing by one after the other would give 0.288. Precision drops a
// shield modifier only when it is positive, so -10 still helps: 0.4 * 0.9 is raw 23592. The result
// is held between 0 and 65536.
TEST(KillChancesTest, RangeChance) {
  struct Case {
    const char* what;
    int32_t attack, bonus, shield, armour;
    bool precision;
    int64_t raw;
  } cases[] = {
      {"shield and armour both reduce", 40, 0, 10, 20, false, 18350},
      {"precision ignores a positive shield modifier", 40, 0, 10, 20, true, 20971},
      {"precision keeps a negative shield modifier", 40, 0, -10, 20, true, 23592},
      {"precision keeps a zero shield modifier", 40, 0, 0, 20, true, 20971},
      {"bonus adds to the attack", 30, 10, 10, 20, false, 18350},
      {"large bonus never exceeds one", 40, 500, 0, 0, false, 65536},
      {"helping modifiers never exceed one", 40, 0, -100, -100, false, 65536},
      {"full reduction gives zero", 40, 0, 50, 50, false, 0},
      {"over-full reduction stops at zero", 40, 0, 100, 100, false, 0},
  };
  for (const auto& c : cases) {
    KillChances::RangeInputs in;
    in.RangeAttackValue = c.attack;
    in.Bonus = c.bonus;
    in.ShieldMod = c.shield;
    in.ArmourMod = c.armour;
    in.Precision = c.precision;
    EXPECT_EQ(KillChances::RangeKillChance(in).RawValue(), c.raw) << c.what;
  }
}

// Enough halvings reach exactly 0. The INT32_MAX row requires that a huge attempt count is handled
// too, although shifting by the bit width or more is undefined in C++.
TEST(KillChancesTest, ChargeChanceHalvesPerEarlierAttempt) {
  struct Case {
    int64_t unitRaw;
    int32_t attempts;
    int64_t raw;
  } cases[] = {
      {65536, 0, 65536}, {65536, 1, 32768}, {65536, 2, 16384}, {19660, 1, 9830}, {19660, 2, 4915},
      {65536, 40, 0},    {65536, INT32_MAX, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KillChances::GetChargeKillChance(Fixed32::FromRaw(c.unitRaw), c.attempts).RawValue(), c.raw)
        << c.unitRaw << " after " << c.attempts;
}

// The reduction is subtracted from one: 30 percent truncates to 19660, leaving 45876. Computing 70
// percent directly would truncate to 45875 and fail.
TEST(KillChancesTest, OnlyMangonelImpactsAreReducedByArmour) {
  using ::UnitType;
  struct Case {
    UnitType type;
    int32_t jarMod;
    int64_t raw;
  } cases[] = {
      {UnitType::Ballista, 30, 65536},  {UnitType::Trebuchet, 30, 65536}, {UnitType::Ballista, 100, 65536},
      {UnitType::Mangonel, 0, 65536},   {UnitType::Mangonel, 30, 45876},  {UnitType::Mangonel, 100, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KillChances::ArtilleryKillChance(c.type, c.jarMod).RawValue(), c.raw)
        << static_cast<int>(c.type) << " mod " << c.jarMod;
}

}  // namespace
