/*
 * Keeps the tuning as the integers that travel on the line and derives the model's units only when
 * asked, so no converted value is stored beside its source. CommaFields hands the fields to a
 * visitor by position, and the getters divide the same fields by 100 or 1000 in fixed point. Until
 * a record is read, the initialisers serve as the values. Fields without a getter, such as the
 * battlefield size and the turning speeds, are used directly as whole numbers.
 */
#pragma once
// The battle model's global tuning, sent by the battle server as one comma
// record line at the start of every battle. Every field is an integer in a
// human unit (centimetres, milliseconds, percent, degrees, seconds); the model
// reads them through the properties below, which convert them to Fixed32
// metres, seconds and fractions on every read.
#include <cstdint>

#include "battle/sim/Fixed32.h"
#include "tuning/CommaRecord.h"

namespace VozazaradAderaz {

// The class names itself as the template argument of its base, so the base can reach the static
// CommaFields without a virtual call.
class BattleSimulationGlobalSetup : public CommaRecord<BattleSimulationGlobalSetup> {
 public:
  // The default of 20 gives TimestepsPerSecond 1000 / 20 = 50. A value that does not divide 1000
  // is rounded down there: 30 gives 33.
  int32_t TimestepMsec = 20;
  int32_t FastVictoryTime = 180;
  int32_t BattlefieldLength = 110;
  int32_t BattlefieldWidth = 50;
  // Full gap between the two armies' starting points. The battlefield puts each army half of it
  // from the centre, so 60 starts them at x = -30 and x = 30.
  int32_t ArmyDistance = 60;
  int32_t ArmyMarchSpeedCm = 80;
  int32_t ArmyIdleTime = 3;
  int32_t ArmyFrontlineMarchDistance = 20;
  int32_t ArmyOtherlineMarchDistance = 25;
  int32_t UnitDistanceX = 8;
  // Besides spacing, this sets the starting line of both armies, which the battlefield places at y
  // = -UnitDistanceY.
  int32_t UnitDistanceY = 8;
  int32_t UnitSizeX = 5;
  int32_t UnitSizeY = 5;
  int32_t UnitChangeSlotMoveSpeed = 4;
  int32_t UnitMoveAccelerationCm = 100;
  int32_t UnitChargeSpeedCm = 160;
  int32_t UnitChargeMinDistanceCm = 300;
  int32_t SoldierRadiusCm = 40;
  int32_t SoldierRadiusSlotChangeCm = 40;
  int32_t SoldierRadiusRegroupCm = 40;
  int32_t SoldierRadiusChargeCm = 40;
  int32_t SoldierRadiusMeleeCm = 40;
  int32_t SoldierRadiusSpeedCm = 40;
  int32_t SoldierRadiusSpeedDyingCm = 40;
  int32_t SoldierRotationSpeed = 120;
  int32_t SoldierMoveAccelerationCm = 100;
  int32_t SoldierJogSpeedCm = 120;
  int32_t SoldierRunSpeedCm = 150;
  int32_t SoldierMeleeFightDistanceCm = 180;
  int32_t SoldierMeleeMaxEnemyCountVsInfantry = 4;
  int32_t SoldierMeleeMoveRotationSpeed = 180;
  int32_t SoldierMeleeFightRotationSpeed = 90;
  int32_t SoldierMeleeKillChanceRollTimeMsec = 2000;
  int32_t SoldierActionShortenTimeMsec = 300;
  int32_t SoldierActionSpeedVariationPercent = 5;
  int32_t SoldierFightenedFleeCheckDelayTime = 5;
  int32_t SoldierMeleeMaxEnemyCountVsCavalry = 3;
  int32_t SoldierDeadKeepChancePercent = 20;
  int32_t CavalryMoveAccelerationCm = 100;
  int32_t CavalryRotationSpeed = 180;
  int32_t CavalryMeleeFightDistanceCm = 150;
  int32_t CavalryMeleeMoveRotationSpeed = 180;
  int32_t CavalryMeleeSlot1Angle = 45;
  int32_t CavalryMeleeSlot2Angle = 120;
  int32_t TimeToTired = 300;
  int32_t TiredPowersTimesSlow = 3;

  // ---- derived values ----
  Fixed32 TimestepAsFixed32() const { return Fixed32(TimestepMsec) / Fixed32::OneThousand; }
  // Floating point, unlike the fixed-point form above. Dividing by 1000.0 rather than 1000 keeps
  // the fraction: 20 gives 0.02, where integer division would give 0.
  double TimestepAsDouble() const { return TimestepMsec / 1000.0; }
  // 0 for a zero step length.
  int32_t TimestepsPerSecond() const { return TimestepMsec == 0 ? 0 : 1000 / TimestepMsec; }

  // Computed from the integer field at each call, so a change to the field shows at the next read.
  // The default 80 becomes 0.8.
  Fixed32 ArmyMarchSpeed() const { return Centimetres(ArmyMarchSpeedCm); }
  Fixed32 UnitMoveAcceleration() const { return Centimetres(UnitMoveAccelerationCm); }
  Fixed32 UnitChargeSpeed() const { return Centimetres(UnitChargeSpeedCm); }
  Fixed32 UnitChargeMinDistance() const { return Centimetres(UnitChargeMinDistanceCm); }
  Fixed32 SoldierRadius() const { return Centimetres(SoldierRadiusCm); }
  Fixed32 SoldierRadiusSlotChange() const { return Centimetres(SoldierRadiusSlotChangeCm); }
  Fixed32 SoldierRadiusRegroup() const { return Centimetres(SoldierRadiusRegroupCm); }
  Fixed32 SoldierRadiusCharge() const { return Centimetres(SoldierRadiusChargeCm); }
  Fixed32 SoldierRadiusMelee() const { return Centimetres(SoldierRadiusMeleeCm); }
  Fixed32 SoldierRadiusSpeed() const { return Centimetres(SoldierRadiusSpeedCm); }
  Fixed32 SoldierRadiusSpeedDying() const { return Centimetres(SoldierRadiusSpeedDyingCm); }
  Fixed32 SoldierRunSpeed() const { return Centimetres(SoldierRunSpeedCm); }
  Fixed32 SoldierJogSpeed() const { return Centimetres(SoldierJogSpeedCm); }
  Fixed32 SoldierMeleeFightDistance() const { return Centimetres(SoldierMeleeFightDistanceCm); }
  Fixed32 CavalryMeleeFightDistance() const { return Centimetres(CavalryMeleeFightDistanceCm); }
  // Milliseconds to seconds: the default 2000 becomes 2.
  Fixed32 SoldierMeleeKillChanceRollTime() const {
    return Fixed32(SoldierMeleeKillChanceRollTimeMsec) / Fixed32::OneThousand;
  }
  Fixed32 SoldierActionShortenTime() const {
    return Fixed32(SoldierActionShortenTimeMsec) / Fixed32::OneThousand;
  }
  // Percent to a fraction: the default 5 becomes 0.05.
  Fixed32 SoldierActionSpeedVariation() const {
    return Fixed32(SoldierActionSpeedVariationPercent) / Fixed32::OneHundred;
  }
  Fixed32 DeadSoldierKeepChance() const {
    return Fixed32(SoldierDeadKeepChancePercent) / Fixed32::OneHundred;
  }
  // Picks the field by troop kind before converting. Both defaults are 100, so the two kinds
  // differ only once a record gives them different values.
  Fixed32 MoveAcceleration(bool isCavalry) const {
    return Centimetres(isCavalry ? CavalryMoveAccelerationCm : SoldierMoveAccelerationCm);
  }

  // The order of the calls is the record's layout, because no call carries a field name. A field
  // inserted, dropped or moved here shifts the meaning of the values after it, so the order must
  // match the sender's. Self is deduced, so one list can serve a const record as well as one being
  // filled.
  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.TimestepMsec);
    io(s.FastVictoryTime);
    io(s.BattlefieldLength);
    io(s.BattlefieldWidth);
    io(s.ArmyDistance);
    io(s.ArmyMarchSpeedCm);
    io(s.ArmyIdleTime);
    io(s.ArmyFrontlineMarchDistance);
    io(s.ArmyOtherlineMarchDistance);
    io(s.UnitDistanceX);
    io(s.UnitDistanceY);
    io(s.UnitSizeX);
    io(s.UnitSizeY);
    io(s.UnitChangeSlotMoveSpeed);
    io(s.UnitMoveAccelerationCm);
    io(s.UnitChargeSpeedCm);
    io(s.UnitChargeMinDistanceCm);
    io(s.SoldierRadiusCm);
    io(s.SoldierRadiusSlotChangeCm);
    io(s.SoldierRadiusRegroupCm);
    io(s.SoldierRadiusChargeCm);
    io(s.SoldierRadiusMeleeCm);
    io(s.SoldierRadiusSpeedCm);
    io(s.SoldierRadiusSpeedDyingCm);
    io(s.SoldierRotationSpeed);
    io(s.SoldierMoveAccelerationCm);
    // Jog speed comes before run speed here, although the getters above list them the other way
    // round; only this order affects the record.
    io(s.SoldierJogSpeedCm);
    io(s.SoldierRunSpeedCm);
    io(s.SoldierMeleeFightDistanceCm);
    io(s.SoldierMeleeMaxEnemyCountVsInfantry);
    io(s.SoldierMeleeMoveRotationSpeed);
    io(s.SoldierMeleeFightRotationSpeed);
    io(s.SoldierMeleeKillChanceRollTimeMsec);
    io(s.SoldierActionShortenTimeMsec);
    io(s.SoldierActionSpeedVariationPercent);
    io(s.SoldierFightenedFleeCheckDelayTime);
    // The cavalry count is the 37th value, seven places after the infantry count, and must not be
    // moved up beside it.
    io(s.SoldierMeleeMaxEnemyCountVsCavalry);
    io(s.SoldierDeadKeepChancePercent);
    io(s.CavalryMoveAccelerationCm);
    io(s.CavalryRotationSpeed);
    io(s.CavalryMeleeFightDistanceCm);
    io(s.CavalryMeleeMoveRotationSpeed);
    io(s.CavalryMeleeSlot1Angle);
    io(s.CavalryMeleeSlot2Angle);
    io(s.TimeToTired);
    io(s.TiredPowersTimesSlow);
  }

 private:
  // The integer becomes Fixed32 before the division, which keeps the part below one metre: 150
  // gives 1.5, where integer division would give 1.
  static Fixed32 Centimetres(int32_t cm) { return Fixed32(cm) / Fixed32::OneHundred; }
};

}  // namespace VozazaradAderaz
