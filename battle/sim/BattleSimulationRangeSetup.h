#pragma once
// The battle server's ranged attack tuning record: one settings record per
// hand-held range weapon (range, projectile speed, volley and fire delays) and
// the artillery projectile speeds and distances. Sent as one comma line; the
// battle reads the fields through the getters below, which convert
// centimetres and milliseconds with fixed-point division.
#include <cstdint>
#include <memory>

#include "battle/sim/Fixed32.h"
#include "battle/sim/ProjectileType.h"
#include "tuning/CommaRecord.h"
#include "tuning/RangeWeaponType.h"
#include "tuning/UnitType.h"

namespace VozazaradAderaz {

class BattleSimulationRangeSetup : public CommaRecord<BattleSimulationRangeSetup> {
 public:
  class RangeTypeSetup : public CommaRecord<RangeTypeSetup> {
   public:
    int32_t Range = 50;  // metres
    int32_t ProjectileSpeed = 30;  // metres per second
    int32_t VolleyDelayMinMsec = 4000;
    int32_t VolleyDelayMaxMsec = 5000;
    int32_t FireDelayRandomMsec = 400;
    int32_t FlurrySkillFireDelayMsec = 2000;

    Fixed32 VolleyDelayMin() const { return Fixed32(VolleyDelayMinMsec) / Fixed32::OneThousand; }
    Fixed32 VolleyDelayMax() const { return Fixed32(VolleyDelayMaxMsec) / Fixed32::OneThousand; }

    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.Range);
      io(s.ProjectileSpeed);
      io(s.VolleyDelayMinMsec);
      io(s.VolleyDelayMaxMsec);
      io(s.FireDelayRandomMsec);
      io(s.FlurrySkillFireDelayMsec);
    }
  };

  BattleSimulationRangeSetup() = default;
  BattleSimulationRangeSetup(const BattleSimulationRangeSetup& o);
  BattleSimulationRangeSetup& operator=(const BattleSimulationRangeSetup& o);
  BattleSimulationRangeSetup(BattleSimulationRangeSetup&&) noexcept = default;
  BattleSimulationRangeSetup& operator=(BattleSimulationRangeSetup&&) noexcept = default;
  // The record with a default settings record for each of the four weapons.
  static BattleSimulationRangeSetup WithDefaultWeapons();

  std::unique_ptr<RangeTypeSetup> LongbowSettings;
  std::unique_ptr<RangeTypeSetup> CompositebowSettings;
  std::unique_ptr<RangeTypeSetup> CrossbowSettings;
  std::unique_ptr<RangeTypeSetup> JavelinSettings;
  int32_t BallistaArrowSpeed = 20;
  int32_t MangonelJarSpeed = 10;
  int32_t TrebuchetRockSpeed = 10;
  int32_t BallistaFireAnimationLengthMsec = 2333;
  int32_t BallistaFireAnimationBoltTimeMsec = 1000;
  int32_t BallistaArrowKillRadiusInCm = 50;
  int32_t BallistaArrowMinDistanceInCm = 100;
  int32_t ScoutRadiusInCm = 400;

  Fixed32 BallistaArrowKillRadius() const { return Fixed32(BallistaArrowKillRadiusInCm) / Fixed32::OneHundred; }
  Fixed32 ScoutRadius() const { return Fixed32(ScoutRadiusInCm) / Fixed32::OneHundred; }
  // Null for a weapon that is not a hand-held range weapon, or whose record
  // the server left out.
  const RangeTypeSetup* GetRangeSettings(RangeWeaponType rangeWeapon) const;
  // The weapon getters below read a weapon whose record is missing with the
  // default settings record rather than failing mid-battle.
  Fixed32 GetFireRandomDelay(RangeWeaponType rangeWeapon) const;
  Fixed32 GetFlurrySkillFireDelay(RangeWeaponType rangeWeapon) const;
  int32_t GetWeaponRange(RangeWeaponType rangeWeapon) const;  // integer metres
  Fixed32 VolleyDelayMin(RangeWeaponType rangeWeapon) const { return WeaponSettings(rangeWeapon).VolleyDelayMin(); }
  Fixed32 VolleyDelayMax(RangeWeaponType rangeWeapon) const { return WeaponSettings(rangeWeapon).VolleyDelayMax(); }
  int32_t GetProjectileSpeed(ProjectileType projectileType) const;  // integer metres per second
  Fixed32 MinProjectileDistance(UnitType unitType) const;

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.LongbowSettings);
    io(s.CompositebowSettings);
    io(s.CrossbowSettings);
    io(s.JavelinSettings);
    io(s.BallistaArrowSpeed);
    io(s.MangonelJarSpeed);
    io(s.TrebuchetRockSpeed);
    io(s.BallistaFireAnimationLengthMsec);
    io(s.BallistaFireAnimationBoltTimeMsec);
    io(s.BallistaArrowKillRadiusInCm);
    io(s.BallistaArrowMinDistanceInCm);
    io(s.ScoutRadiusInCm);
  }

 private:
  const RangeTypeSetup& WeaponSettings(RangeWeaponType rangeWeapon) const;
};

}  // namespace VozazaradAderaz
