/*
 * Copies the ranged tuning record deeply and answers the battle's questions about weapons and
 * projectiles. The per-weapon getters go through WeaponSettings, which asks GetRangeSettings for
 * the record and falls back to shared defaults when there is none. Artillery projectiles take
 * their speeds from plain fields, while other projectiles are first mapped to the weapon that
 * fires them.
 */
#include "battle/sim/BattleSimulationRangeSetup.h"

#include "tuning/ProjectileTypeInfo.h"

namespace VozazaradAderaz {

namespace {

// A null record stays null in the copy, so the copy still shows which weapons had no record.
std::unique_ptr<BattleSimulationRangeSetup::RangeTypeSetup> Copy(
    const std::unique_ptr<BattleSimulationRangeSetup::RangeTypeSetup>& p) {
  return p ? std::make_unique<BattleSimulationRangeSetup::RangeTypeSetup>(*p) : nullptr;
}

}  // namespace

// The owning pointers rule out a generated copy constructor, so the members are listed by hand. A
// field added to the class must be added here too, or copies silently get its default.
BattleSimulationRangeSetup::BattleSimulationRangeSetup(const BattleSimulationRangeSetup& o)
    : LongbowSettings(Copy(o.LongbowSettings)),
      CompositebowSettings(Copy(o.CompositebowSettings)),
      CrossbowSettings(Copy(o.CrossbowSettings)),
      JavelinSettings(Copy(o.JavelinSettings)),
      BallistaArrowSpeed(o.BallistaArrowSpeed),
      MangonelJarSpeed(o.MangonelJarSpeed),
      TrebuchetRockSpeed(o.TrebuchetRockSpeed),
      BallistaFireAnimationLengthMsec(o.BallistaFireAnimationLengthMsec),
      BallistaFireAnimationBoltTimeMsec(o.BallistaFireAnimationBoltTimeMsec),
      BallistaArrowKillRadiusInCm(o.BallistaArrowKillRadiusInCm),
      BallistaArrowMinDistanceInCm(o.BallistaArrowMinDistanceInCm),
      ScoutRadiusInCm(o.ScoutRadiusInCm) {}

// The temporary selects the move assignment, so this does not call itself. The copy is complete
// before the old records are released, so a failed allocation leaves the target unchanged.
BattleSimulationRangeSetup& BattleSimulationRangeSetup::operator=(const BattleSimulationRangeSetup& o) {
  if (this != &o) *this = BattleSimulationRangeSetup(o);
  return *this;
}

// A default-constructed record has four null weapon pointers; this fills them.
BattleSimulationRangeSetup BattleSimulationRangeSetup::WithDefaultWeapons() {
  BattleSimulationRangeSetup s;
  s.LongbowSettings = std::make_unique<RangeTypeSetup>();
  s.CompositebowSettings = std::make_unique<RangeTypeSetup>();
  s.CrossbowSettings = std::make_unique<RangeTypeSetup>();
  s.JavelinSettings = std::make_unique<RangeTypeSetup>();
  return s;
}

// The pointer is borrowed from this record and is valid only while that weapon's record stays in
// place.
const BattleSimulationRangeSetup::RangeTypeSetup* BattleSimulationRangeSetup::GetRangeSettings(
    RangeWeaponType rangeWeapon) const {
  switch (rangeWeapon) {
    case RangeWeaponType::LongBow:
      return LongbowSettings.get();
    case RangeWeaponType::CompositeBow:
      return CompositebowSettings.get();
    case RangeWeaponType::Crossbow:
      return CrossbowSettings.get();
    case RangeWeaponType::Javelin:
      return JavelinSettings.get();
    default:
      return nullptr;
  }
}

const BattleSimulationRangeSetup::RangeTypeSetup& BattleSimulationRangeSetup::WeaponSettings(
    RangeWeaponType rangeWeapon) const {
  // Built once and shared by every instance, so the returned reference stays valid after the call.
  // A missing record therefore reads as range 50 and projectile speed 30.
  static const RangeTypeSetup defaults;
  const RangeTypeSetup* s = GetRangeSettings(rangeWeapon);
  return s ? *s : defaults;
}

Fixed32 BattleSimulationRangeSetup::GetFireRandomDelay(RangeWeaponType rangeWeapon) const {
  return Fixed32(WeaponSettings(rangeWeapon).FireDelayRandomMsec) / Fixed32::OneThousand;
}

Fixed32 BattleSimulationRangeSetup::GetFlurrySkillFireDelay(RangeWeaponType rangeWeapon) const {
  return Fixed32(WeaponSettings(rangeWeapon).FlurrySkillFireDelayMsec) / Fixed32::OneThousand;
}

int32_t BattleSimulationRangeSetup::GetWeaponRange(RangeWeaponType rangeWeapon) const {
  return WeaponSettings(rangeWeapon).Range;
}

// A projectile whose weapon has no settings record gets the default speed of 30.
int32_t BattleSimulationRangeSetup::GetProjectileSpeed(ProjectileType projectileType) const {
  switch (projectileType) {
    case ProjectileType::MangonelJar:
      return MangonelJarSpeed;
    case ProjectileType::TrebuchetRock:
      return TrebuchetRockSpeed;
    case ProjectileType::BallistaBolt:
      return BallistaArrowSpeed;
    default:
      return WeaponSettings(ProjectileTypeInfo::GetRangeWeaponType(projectileType)).ProjectileSpeed;
  }
}

// The default 100 gives a ballista a minimum of 1 metre; other unit types have none.
Fixed32 BattleSimulationRangeSetup::MinProjectileDistance(UnitType unitType) const {
  return unitType == UnitType::Ballista ? Fixed32(BallistaArrowMinDistanceInCm) / Fixed32::OneHundred
                                        : Fixed32::Zero;
}

}  // namespace VozazaradAderaz
