/*
 * Stores each tuning value once, as the integer that travels on the wire, and converts it anew at
 * every getter call, so a changed field shows at the next read. CommaFields walks the fields in
 * wire order and hands each to an io object. The defaults below hold for a record that has not
 * been filled in. The charge quality values of tiers 2 and 3 and the overwhelm threshold have no
 * converting getter and are used as raw integers.
 */
#pragma once
// The battle server's computer opponent tuning record: how often the
// opponent tries each kind of decision and, per tier, how likely it is to
// act. Times are milliseconds and chances percent on the wire; the getters
// convert them to Fixed32 seconds and fractions.
#include <cstdint>
#include <string_view>

#include "battle/sim/Fixed32.h"
#include "tuning/CommaRecord.h"

namespace VozazaradAderaz {

// How well a charge boost is timed by tiers 2 and 3.
#define VOZAZARADADERAZ_CHARGE_QUALITY_TYPE_VALUES(V, A) V(Perfect) V(Average) V(Missed)
ENGINE_ENUM(ChargeQualityType, int32_t, VOZAZARADADERAZ_CHARGE_QUALITY_TYPE_VALUES)

class BattleSimulationAISetup : public CommaRecord<BattleSimulationAISetup> {
 public:
  static constexpr std::string_view Comma = ",";

  int32_t AssignRangeTargetTimeMsec = 1000;
  int32_t SwapLaneTimeMsec = 1000;
  int32_t ChargeTimeMsec = 500;
  int32_t UsePowerTimeMsec = 2000;
  int32_t UseArtilleryTimeMsec = 3000;
  int32_t TauntTimeMsec = 1000;
  int32_t FirstTauntTimeMsec = 15000;
  // Fields ending in Percent hold whole percents, so 10 is a chance of one in ten; code that wants
  // a fraction takes the getter.
  int32_t Tier1ChargeChancePercent = 10;
  int32_t Tier1UsePowerChancePercent = 30;
  int32_t Tier1UseArtilleryChancePercent = 30;
  int32_t Tier2UsePowerChancePercent = 30;
  int32_t Tier2UseArtilleryChancePercent = 30;
  int32_t Tier2SwapChancePercent = 30;
  int32_t Tier2SwapCooldownTimeMsec = 15000;
  // Unlike the Percent fields, this and the other charge chances have no getter, so a reader gets
  // 10 and not 0.1.
  int32_t Tier2PerfectChargeChance = 10;
  int32_t Tier2AverageChargeChance = 50;
  int32_t Tier2AverageChargePerturbationMsec = 3000;
  int32_t Tier3OverwhelmThreshold = 55;
  int32_t Tier3PerfectChargeChance = 50;
  int32_t Tier3AverageChargeChance = 90;
  int32_t Tier3AverageChargePerturbationMsec = 1000;

  Fixed32 AssignRangeTargetTime() const { return Seconds(AssignRangeTargetTimeMsec); }
  Fixed32 SwapLaneTime() const { return Seconds(SwapLaneTimeMsec); }
  Fixed32 ChargeTime() const { return Seconds(ChargeTimeMsec); }
  Fixed32 UsePowerTime() const { return Seconds(UsePowerTimeMsec); }
  Fixed32 UseArtilleryTime() const { return Seconds(UseArtilleryTimeMsec); }
  Fixed32 TauntTime() const { return Seconds(TauntTimeMsec); }
  Fixed32 FirstTauntTime() const { return Seconds(FirstTauntTimeMsec); }
  Fixed32 Tier1ChargeChance() const { return Fraction(Tier1ChargeChancePercent); }
  Fixed32 Tier1UsePowerChance() const { return Fraction(Tier1UsePowerChancePercent); }
  Fixed32 Tier1UseArtilleryChance() const { return Fraction(Tier1UseArtilleryChancePercent); }
  Fixed32 Tier2UseArtilleryChance() const { return Fraction(Tier2UseArtilleryChancePercent); }
  Fixed32 Tier2UsePowerChance() const { return Fraction(Tier2UsePowerChancePercent); }
  Fixed32 Tier2SwapChance() const { return Fraction(Tier2SwapChancePercent); }
  // Despite the name, this is the fixed length of the cooldown, 15 seconds by default, and not a
  // running countdown.
  Fixed32 Tier2SwapCooldownTimer() const { return Seconds(Tier2SwapCooldownTimeMsec); }

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    // No names are passed along, so a value is known only by its position. Inserting, removing or
    // swapping a line shifts the meaning of the values after it, and both ends of the wire must
    // change together. Self is a template parameter so that one list can serve const and mutable
    // records.
    io(s.AssignRangeTargetTimeMsec);
    io(s.SwapLaneTimeMsec);
    io(s.ChargeTimeMsec);
    io(s.UsePowerTimeMsec);
    io(s.UseArtilleryTimeMsec);
    io(s.TauntTimeMsec);
    io(s.FirstTauntTimeMsec);
    io(s.Tier1ChargeChancePercent);
    io(s.Tier1UsePowerChancePercent);
    io(s.Tier1UseArtilleryChancePercent);
    io(s.Tier2UsePowerChancePercent);
    io(s.Tier2UseArtilleryChancePercent);
    io(s.Tier2SwapChancePercent);
    io(s.Tier2SwapCooldownTimeMsec);
    io(s.Tier2PerfectChargeChance);
    io(s.Tier2AverageChargeChance);
    io(s.Tier2AverageChargePerturbationMsec);
    io(s.Tier3OverwhelmThreshold);
    io(s.Tier3PerfectChargeChance);
    io(s.Tier3AverageChargeChance);
    io(s.Tier3AverageChargePerturbationMsec);
  }

 private:
  // The integer becomes a Fixed32 before the division, so the fraction survives: 500 gives 0.5,
  // where integer division would give 0.
  static Fixed32 Seconds(int32_t msec) { return Fixed32(msec) / Fixed32::OneThousand; }
  // The result is not clamped: 100 gives 1 and 150 would give 1.5.
  static Fixed32 Fraction(int32_t percent) { return Fixed32(percent) / Fixed32::OneHundred; }
};

}  // namespace VozazaradAderaz
