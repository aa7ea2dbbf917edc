#pragma once
// The ranged weapons of units.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define RANGE_WEAPON_TYPE_VALUES(V, A) \
  V(None) V(LongBow) V(CompositeBow) V(Crossbow) V(Javelin) V(Jar) V(Count)
// clang-format on
ENGINE_ENUM(RangeWeaponType, int32_t, RANGE_WEAPON_TYPE_VALUES)
