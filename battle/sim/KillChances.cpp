/*
 * Works out the chance of a kill as a fixed-point fraction in which 1 is certain. The Get
 * functions for melee, range and artillery gather stats and active bonuses from the models and
 * modifiers from the tuning record, then hand plain values to the matching function that does the
 * arithmetic. Melee and range work in percent and divide by 100 last. The charge chance instead
 * scales a chance that has already been computed. Nothing is kept between calls.
 */
#include "battle/sim/KillChances.h"

#include "battle/sim/ArmyModel.h"
#include "battle/sim/ArtilleryModel.h"
#include "battle/sim/MathHelpers.h"
#include "battle/sim/SoldierModel.h"
#include "battle/sim/TuningAccess.h"
#include "battle/sim/UnitModel.h"
#include "tuning/BattleSystemSetup.h"

namespace VozazaradAderaz {

namespace {

// Sums of server-sent integers: wrapped instead of overflowing.
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

int32_t ConsumableValue(const BattleSystemSetup* settings, ConsumableType type) {
  return TuningRead(settings, [type](const BattleSystemSetup& t) {
    const auto& c = t.Consumables.value().at(static_cast<std::size_t>(type));
    // An entry that is not set counts as a bonus of 0.
    return c ? c->Value : 0;
  });
}

}  // namespace

// Attack 50, bonus 10, armour mod -20, defence 25 and type mod 150: the attack is 40, defence
// leaves 30, the type mod makes it 45, and limits of 5 and 95 give about 0.45. CriticalStrike
// drops only a negative armour mod, so the attack would start from 60.
Fixed32 KillChances::MeleeKillChance(const MeleeInputs& in) {
  int32_t mod = in.WeaponArmourMod;
  if (in.CriticalStrike && mod < 0) mod = 0;
  Fixed32 attack(Add(Add(in.AttackValue, in.AttackBonus), mod));
  // Held to 0..100 so that the factor below stays between 0 and 1: defence can cancel an attack,
  // but not enlarge it or turn its sign.
  int32_t defence = MathHelpers::Clamp(Add(in.DefenceValue, in.DefenceBonus), 0, 100);
  Fixed32 k = attack * ((Fixed32::OneHundred - Fixed32(defence)) / Fixed32::OneHundred);
  k = k * (Fixed32(in.MeleeTypeMod) / Fixed32::OneHundred);
  // The maximum is applied last, so it wins if the two limits cross.
  k = Fixed32::Max(k, Fixed32(in.MinPercent));
  k = Fixed32::Min(k, Fixed32(in.MaxPercent));
  return k / Fixed32::OneHundred;
}

Fixed32 KillChances::RangeKillChance(const RangeInputs& in) {
  // Precision leaves out a shield mod only when it is positive; a negative one lowers the
  // reduction and so still helps the attacker. With attack 50, armour 20 and shield 30 the chance
  // is about 0.25, and with Precision about 0.4.
  int32_t reduction = in.Precision && in.ShieldMod > 0 ? in.ArmourMod : Add(in.ArmourMod, in.ShieldMod);
  Fixed32 k = Fixed32(Add(in.Bonus, in.RangeAttackValue)) *
              ((Fixed32::OneHundred - Fixed32(reduction)) / Fixed32::OneHundred);
  // The reduction itself is not limited, so one above 100 makes the factor negative; the clamp
  // turns that into 0 for a positive attack.
  k = Fixed32::Clamp(k, Fixed32::Zero, Fixed32::OneHundred);
  return k / Fixed32::OneHundred;
}

Fixed32 KillChances::ArtilleryKillChance(UnitType artilleryType, int32_t jarArmourMod) {
  if (artilleryType != UnitType::Mangonel) return Fixed32::One;
  return Fixed32::One - Fixed32(jarArmourMod) / Fixed32::OneHundred;
}

// MeleeFight::RollKillChances passes false for all three flags to get a base chance, and credits
// the power or skill with a kill whose roll lies between that and the boosted chance. The
// consumable and the defender's bonuses do not depend on the flags, so they count in the base too.
Fixed32 KillChances::GetMeleeKillChance(const BattleSystemSetup* settings, const UnitModel& attackingUnit,
                                        const UnitModel& defendingUnit, bool attackerSlayThemAllPowerActive,
                                        bool skillEnrageActive, bool skillCriticalStrikeActive) {
  MeleeInputs in;
  in.AttackValue = attackingUnit.AttackValue();
  if (attackerSlayThemAllPowerActive) in.AttackBonus = attackingUnit.ActivePowerValue();
  if (skillEnrageActive) in.AttackBonus = Add(in.AttackBonus, attackingUnit.ActiveSkillValue());
  if (attackingUnit.Army && attackingUnit.Army->Consumable() == ConsumableType::FieldBlacksmith)
    in.AttackBonus = Add(in.AttackBonus, ConsumableValue(settings, ConsumableType::FieldBlacksmith));
  in.DefenceValue = defendingUnit.DefenceValue();
  if (defendingUnit.ActivePowerType() == PowerType::SlayThemAll) in.DefenceBonus = defendingUnit.ActivePowerValue();
  if (defendingUnit.ActiveSkillType == SkillType::Saviors && defendingUnit.HasActiveActiveSkill())
    in.DefenceBonus = Add(in.DefenceBonus, defendingUnit.ActiveSkillValue());
  in.CriticalStrike = skillCriticalStrikeActive;
  // Without settings both percent limits stay 0, which makes the chance 0.
  if (settings) {
    in.WeaponArmourMod = TuningTableValue(settings->ContactWeaponAtttackMods, attackingUnit.ContactWeapon(),
                                  defendingUnit.Armour());
    in.MeleeTypeMod = TuningTableValue(settings->MeleeDefenceMods, attackingUnit.MeleeType(), defendingUnit.MeleeType());
    in.MinPercent = settings->KillChanceMinPercent;
    in.MaxPercent = settings->KillChanceMaxPercent;
  }
  return MeleeKillChance(in);
}

Fixed32 KillChances::GetRangeKillChance(const BattleSystemSetup* settings, const UnitModel& attackingUnit,
                                        const UnitModel& defendingUnit, bool scoutPowerActive,
                                        bool takeAimPowerActive, bool precisionActive) {
  RangeInputs in;
  const ArmyModel* army = attackingUnit.Army;
  if (attackingUnit.HasFlamingRangeAttack() && army && army->Consumable() == ConsumableType::FlamingArrows)
    in.Bonus = ConsumableValue(settings, ConsumableType::FlamingArrows);
  if (takeAimPowerActive && army)
    in.Bonus = Add(in.Bonus, army->GetPowerValue(attackingUnit.ActivePowerType(), UnitType::None));
  // Compared by address: the bonus applies to the one unit scouted, not to others like it.
  if (scoutPowerActive && army && army->ScoutPowerTargetUnit() == &defendingUnit)
    in.Bonus = Add(in.Bonus, army->GetPowerValue(PowerType::Scout, UnitType::None));
  in.RangeAttackValue = attackingUnit.RangeAttackValue();
  in.Precision = precisionActive;
  if (settings) {
    in.ShieldMod = TuningTableValue(settings->RangeWeaponAtttackShieldMods, attackingUnit.RangeWeapon(),
                            defendingUnit.Shield());
    in.ArmourMod = TuningTableValue(settings->RangeWeaponAtttackArmourMods, attackingUnit.RangeWeapon(),
                            defendingUnit.Armour());
  }
  return RangeKillChance(in);
}

// Multiplies by 2 to the power of minus the count: a chance of 0.5 stays 0.5 at count 0, and
// becomes 0.25 at 1 and 0.125 at 2.
Fixed32 KillChances::GetChargeKillChance(Fixed32 unitKillChance, int32_t chargeAttemptCount) {
  // Negated in 64 bits so a count of INT32_MIN stays defined.
  int64_t exponent = -static_cast<int64_t>(chargeAttemptCount);
  if (exponent > INT32_MAX) exponent = INT32_MAX;
  return unitKillChance * Fixed32::Pow(2, static_cast<int32_t>(exponent));
}

Fixed32 KillChances::GetArtilleryKillChance(const BattleSystemSetup* settings, const ArtilleryModel& artillery,
                                            const SoldierModel& defendingSoldier) {
  // Stays 0 without settings or a unit, and the chance is then 1 for every artillery type.
  int32_t mod = 0;
  if (settings && defendingSoldier.Unit)
    mod = TuningTableValue(settings->RangeWeaponAtttackArmourMods, RangeWeaponType::Jar, defendingSoldier.Unit->Armour());
  return ArtilleryKillChance(artillery.Type, mod);
}

}  // namespace VozazaradAderaz
