/*
 * Keeps the charge figures as flat integers and picks among them in two stages. Group chooses the
 * four values of one armour class or of the cavalry, and Pick takes one of the four by column
 * number; the phase and speed getters are thin calls to Pick. CommaFields lists the same flat
 * fields in wire order. Adding an armour class therefore means new fields, new lines in that list
 * and a new case in Group.
 */
#pragma once
// The battle server's charge tuning record: the front units' charge delays,
// the charge kill chance's decay, the overcharge overlap, the soldiers' strike
// times, and for each armour class (and for all cavalry) the durations of the
// three boosted charge phases and the boosted top speed. Times are
// milliseconds and speeds centimetres per second on the wire; the getters
// convert them to Fixed32 seconds and metres.
#include <cstdint>
#include <string_view>

#include "battle/sim/Fixed32.h"
#include "tuning/ArmourType.h"
#include "tuning/CommaRecord.h"

namespace VozazaradAderaz {

// A forward declaration is enough, because units are only taken by reference here.
class UnitModel;

// The phases of a unit's charge (UnitModel::ChargePhase).
#define VOZAZARADADERAZ_CHARGE_PHASE_VALUES(V, A) V(Start) V(Faster) V(Optimal) V(Slower) V(End)
// Faster, Optimal and Slower have a tunable length in the record below; Start and End have no
// field of their own.
ENGINE_ENUM(ChargePhaseType, int32_t, VOZAZARADADERAZ_CHARGE_PHASE_VALUES)

class BattleSimulationChargeSetup : public CommaRecord<BattleSimulationChargeSetup> {
 public:
  static constexpr std::string_view Comma = ",";

  // The two delays are chosen by number through GetUnitChargeDelay, 1 for this one and 2 for the
  // next.
  int32_t UnitChargeDelay1Ms = 1000;
  int32_t UnitChargeDelay2Ms = 2000;
  int32_t ChargeKillChanceDecreasePercent = 10;
  // A percentage that may exceed 100: the default 125 becomes a factor of 1.25.
  int32_t OverChargeFactorPercent = 125;
  int32_t InfantryStrikeTimeMs = 530;
  int32_t CavalryStrikeTimeMs = 200;
  // Each group of four follows one pattern: the Start, Max and End durations are the lengths of
  // the Faster, Optimal and Slower phases, and MaxSpeedCm is the speed of the Optimal phase. The
  // field word Start does not mean ChargePhaseType::Start.
  int32_t ClothStartDurationMs = 1000;
  int32_t ClothMaxDurationMs = 1000;
  int32_t ClothEndDurationMs = 1000;
  int32_t ClothMaxSpeedCm = 300;
  int32_t SoftLeatherStartDurationMs = 1000;
  int32_t SoftLeatherMaxDurationMs = 1000;
  int32_t SoftLeatherEndDurationMs = 1000;
  int32_t SoftLeatherMaxSpeedCm = 300;
  int32_t HardLeatherStartDurationMs = 1000;
  int32_t HardLeatherMaxDurationMs = 1000;
  int32_t HardLeatherEndDurationMs = 1000;
  int32_t HardLeatherMaxSpeedCm = 300;
  int32_t ChainMailStartDurationMs = 1000;
  int32_t ChainMailMaxDurationMs = 1000;
  int32_t ChainMailEndDurationMs = 1000;
  int32_t ChainMailMaxSpeedCm = 300;
  int32_t ScaleArmourStartDurationMs = 1000;
  int32_t ScaleArmourMaxDurationMs = 1000;
  int32_t ScaleArmourEndDurationMs = 1000;
  int32_t ScaleArmourMaxSpeedCm = 300;
  int32_t SemiPlateStartDurationMs = 1000;
  int32_t SemiPlateMaxDurationMs = 1000;
  int32_t SemiPlateEndDurationMs = 1000;
  int32_t SemiPlateMaxSpeedCm = 300;
  // Used for every cavalry unit in place of the group of its armour class.
  int32_t CavalryStartDurationMs = 1000;
  int32_t CavalryMaxDurationMs = 1000;
  int32_t CavalryEndDurationMs = 1000;
  int32_t CavalryMaxSpeedCm = 300;

  Fixed32 OverChargeFactor() const { return Fixed32(OverChargeFactorPercent) / Fixed32::OneHundred; }
  Fixed32 ChargeKillChanceDecrease() const {
    return Fixed32(ChargeKillChanceDecreasePercent) / Fixed32::OneHundred;
  }
  // Strike time depends only on whether the soldier is mounted, not on armour: by default 0.2
  // seconds for cavalry and about 0.53 for infantry.
  Fixed32 GetStrikeTime(bool isCavalry) const {
    return Fixed32(isCavalry ? CavalryStrikeTimeMs : InfantryStrikeTimeMs) / Fixed32::OneThousand;
  }
  Fixed32 GetUnitChargeDelay(int32_t delayIndex) const {
    if (delayIndex == 1) return Fixed32(UnitChargeDelay1Ms) / Fixed32::OneThousand;
    if (delayIndex == 2) return Fixed32(UnitChargeDelay2Ms) / Fixed32::OneThousand;
    // Any index other than 1 or 2 means no delay, not an error.
    return Fixed32::Zero;
  }

  // Phase times by armour class, or the cavalry's; 0 for no armour.
  int32_t GetFasterDurationMs(bool isCavalry, ArmourType armour) const { return Pick(isCavalry, armour, 0); }
  // Returns raw milliseconds, as do its two neighbours, while OptimalSpeed and GetDuration return
  // Fixed32 values.
  int32_t GetOptimalDurationMs(bool isCavalry, ArmourType armour) const { return Pick(isCavalry, armour, 1); }
  int32_t GetSlowerDurationMs(bool isCavalry, ArmourType armour) const { return Pick(isCavalry, armour, 2); }
  // Centimetres are divided by 100, so the default 300 becomes 3 metres per second. A class
  // without a group gives 0, so a caller must not divide by the result unchecked.
  Fixed32 OptimalSpeed(bool isCavalry, ArmourType armour) const {
    return Fixed32(Pick(isCavalry, armour, 3)) / Fixed32::OneHundred;
  }
  Fixed32 GetDuration(bool isCavalry, ArmourType armour, ChargePhaseType phase) const;
  Fixed32 GetDuration(const UnitModel& unit, ChargePhaseType phase) const;
  Fixed32 OptimalSpeed(const UnitModel& unit) const;

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    // The position in this list is the wire format: six general values, then seven groups of four,
    // 34 in all. The order inside a group, three durations and then the speed, must stay as it is,
    // or a speed would be read as a duration.
    io(s.UnitChargeDelay1Ms);
    io(s.UnitChargeDelay2Ms);
    io(s.ChargeKillChanceDecreasePercent);
    io(s.OverChargeFactorPercent);
    io(s.InfantryStrikeTimeMs);
    io(s.CavalryStrikeTimeMs);
    io(s.ClothStartDurationMs);
    io(s.ClothMaxDurationMs);
    io(s.ClothEndDurationMs);
    io(s.ClothMaxSpeedCm);
    io(s.SoftLeatherStartDurationMs);
    io(s.SoftLeatherMaxDurationMs);
    io(s.SoftLeatherEndDurationMs);
    io(s.SoftLeatherMaxSpeedCm);
    io(s.HardLeatherStartDurationMs);
    io(s.HardLeatherMaxDurationMs);
    io(s.HardLeatherEndDurationMs);
    io(s.HardLeatherMaxSpeedCm);
    io(s.ChainMailStartDurationMs);
    io(s.ChainMailMaxDurationMs);
    io(s.ChainMailEndDurationMs);
    io(s.ChainMailMaxSpeedCm);
    io(s.ScaleArmourStartDurationMs);
    io(s.ScaleArmourMaxDurationMs);
    io(s.ScaleArmourEndDurationMs);
    io(s.ScaleArmourMaxSpeedCm);
    io(s.SemiPlateStartDurationMs);
    io(s.SemiPlateMaxDurationMs);
    io(s.SemiPlateEndDurationMs);
    io(s.SemiPlateMaxSpeedCm);
    io(s.CavalryStartDurationMs);
    io(s.CavalryMaxDurationMs);
    io(s.CavalryEndDurationMs);
    io(s.CavalryMaxSpeedCm);
  }

 private:
  // One row of the table, copied out of the flat fields. The members are filled by position in
  // Group, so their order must match the braces there.
  struct PhaseGroup {
    int32_t FasterMs, OptimalMs, SlowerMs, MaxSpeedCm;
  };
  PhaseGroup Group(bool isCavalry, ArmourType armour) const {
    // Tested before the armour, so cavalry gets its own row even when its armour has no group.
    if (isCavalry)
      return {CavalryStartDurationMs, CavalryMaxDurationMs, CavalryEndDurationMs, CavalryMaxSpeedCm};
    switch (armour) {
      case ArmourType::Cloth:
        return {ClothStartDurationMs, ClothMaxDurationMs, ClothEndDurationMs, ClothMaxSpeedCm};
      case ArmourType::SoftLeather:
        return {SoftLeatherStartDurationMs, SoftLeatherMaxDurationMs, SoftLeatherEndDurationMs,
                SoftLeatherMaxSpeedCm};
      case ArmourType::HardLeather:
        return {HardLeatherStartDurationMs, HardLeatherMaxDurationMs, HardLeatherEndDurationMs,
                HardLeatherMaxSpeedCm};
      case ArmourType::ChainMail:
        return {ChainMailStartDurationMs, ChainMailMaxDurationMs, ChainMailEndDurationMs, ChainMailMaxSpeedCm};
      case ArmourType::ScaleArmour:
        return {ScaleArmourStartDurationMs, ScaleArmourMaxDurationMs, ScaleArmourEndDurationMs,
                ScaleArmourMaxSpeedCm};
      case ArmourType::SemiPlate:
        return {SemiPlateStartDurationMs, SemiPlateMaxDurationMs, SemiPlateEndDurationMs, SemiPlateMaxSpeedCm};
      // No armour, or a class without fields here, gives zero durations and zero speed.
      default:
        return {0, 0, 0, 0};
    }
  }
  // Columns 0, 1 and 2 are the phase durations in milliseconds. For example, infantry in Cloth
  // with column 1 yields ClothMaxDurationMs, 1000 by default.
  int32_t Pick(bool isCavalry, ArmourType armour, int column) const {
    PhaseGroup g = Group(isCavalry, armour);
    switch (column) {
      case 0: return g.FasterMs;
      case 1: return g.OptimalMs;
      case 2: return g.SlowerMs;
      // The speed is column 3, but any other number outside 0 to 2 lands here too, so a new column
      // needs a case of its own.
      default: return g.MaxSpeedCm;
    }
  }
};

}  // namespace VozazaradAderaz
