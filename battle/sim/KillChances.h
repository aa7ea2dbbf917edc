#pragma once
// The chance that a blow, hit, charge strike or artillery impact kills. The
// order of the fixed-point operations is part of the battle's rules: the
// server computes the same from the same stats, so each step below truncates
// and rounds exactly as written.
#include <cstdint>

#include "battle/sim/Fixed32.h"
#include "tuning/ArmourType.h"
#include "tuning/ContactWeaponType.h"
#include "tuning/MeleeType.h"
#include "tuning/RangeWeaponType.h"
#include "tuning/ShieldType.h"
#include "tuning/UnitType.h"

class BattleSystemSetup;

namespace VozazaradAderaz {

class UnitModel;
class SoldierModel;
class ArtilleryModel;

class KillChances {
 public:
  // The integers a melee chance is computed from, already gathered from the
  // two units and the tuning record.
  struct MeleeInputs {
    int32_t AttackValue = 0;
    int32_t AttackBonus = 0;   // power, skill and consumable bonuses of the attacker
    int32_t DefenceValue = 0;
    int32_t DefenceBonus = 0;  // power and skill bonuses of the defender
    int32_t WeaponArmourMod = 0;
    bool CriticalStrike = false;
    int32_t MeleeTypeMod = 0;
    int32_t MinPercent = 0;
    int32_t MaxPercent = 0;
  };
  struct RangeInputs {
    int32_t RangeAttackValue = 0;
    int32_t Bonus = 0;  // consumable and power bonuses
    int32_t ShieldMod = 0;
    int32_t ArmourMod = 0;
    bool Precision = false;
  };

  static Fixed32 MeleeKillChance(const MeleeInputs& in);
  static Fixed32 RangeKillChance(const RangeInputs& in);
  // Jar against the defender's armour, percent.
  static Fixed32 ArtilleryKillChance(UnitType artilleryType, int32_t jarArmourMod);

  static Fixed32 GetMeleeKillChance(const BattleSystemSetup* settings, const UnitModel& attackingUnit,
                                    const UnitModel& defendingUnit, bool attackerSlayThemAllPowerActive,
                                    bool skillEnrageActive, bool skillCriticalStrikeActive);
  static Fixed32 GetRangeKillChance(const BattleSystemSetup* settings, const UnitModel& attackingUnit,
                                    const UnitModel& defendingUnit, bool scoutPowerActive, bool takeAimPowerActive,
                                    bool precisionActive);
  // Halved for each earlier strike attempt of the same soldier in the charge.
  static Fixed32 GetChargeKillChance(Fixed32 unitKillChance, int32_t chargeAttemptCount);
  static Fixed32 GetArtilleryKillChance(const BattleSystemSetup* settings, const ArtilleryModel& artillery,
                                        const SoldierModel& defendingSoldier);
};

}  // namespace VozazaradAderaz
