#pragma once
// What a projectile is: the missiles of the hand-held ranged weapons and of
// the artillery. None follows Count.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define PROJECTILE_TYPE_VALUES(V, A) \
  V(Arrow) V(FlamingArrow) V(Javelin) V(CrossbowBolt) V(BallistaBolt) V(TrebuchetRock) V(MangonelJar) \
  V(Count) V(None)
// clang-format on
ENGINE_ENUM(ProjectileType, int32_t, PROJECTILE_TYPE_VALUES)
