#pragma once
// The projectiles and the weapons that throw them.
#include "tuning/ProjectileType.h"
#include "tuning/RangeWeaponType.h"

class ProjectileTypeInfo {
 public:
  // Arrows of either kind count as long-bow arrows.
  static RangeWeaponType GetRangeWeaponType(ProjectileType projectile) {
    switch (projectile) {
      case ProjectileType::Arrow:
      case ProjectileType::FlamingArrow:
        return RangeWeaponType::LongBow;
      case ProjectileType::Javelin:
        return RangeWeaponType::Javelin;
      case ProjectileType::CrossbowBolt:
        return RangeWeaponType::Crossbow;
      default:
        return RangeWeaponType::None;
    }
  }

  static bool IsArtilleryProjectile(ProjectileType projectile) {
    return projectile == ProjectileType::BallistaBolt || projectile == ProjectileType::TrebuchetRock ||
           projectile == ProjectileType::MangonelJar;
  }
};
