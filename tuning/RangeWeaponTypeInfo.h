#pragma once
// The ranged weapons and what they shoot.
#include "tuning/ProjectileType.h"
#include "tuning/RangeWeaponType.h"

class RangeWeaponTypeInfo {
 public:
  // The crossbow counts as a bow.
  static bool IsBow(RangeWeaponType weapon) {
    return weapon == RangeWeaponType::LongBow || weapon == RangeWeaponType::CompositeBow ||
           weapon == RangeWeaponType::Crossbow;
  }

  // Bows shoot flaming arrows when flaming; the crossbow's bolt never burns.
  static ProjectileType GetProjectileType(RangeWeaponType weapon, bool flaming) {
    switch (weapon) {
      case RangeWeaponType::LongBow:
      case RangeWeaponType::CompositeBow:
        return flaming ? ProjectileType::FlamingArrow : ProjectileType::Arrow;
      case RangeWeaponType::Javelin:
        return ProjectileType::Javelin;
      case RangeWeaponType::Crossbow:
        return ProjectileType::CrossbowBolt;
      default:
        return ProjectileType::None;
    }
  }
};
