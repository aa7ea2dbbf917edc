#pragma once
// The battlefields a battle can be fought on.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define BATTLEFIELD_TYPE_VALUES(V, A) \
  V(Forest) V(Grassland) V(Village) V(Beach) V(None)
// clang-format on
ENGINE_ENUM(BattlefieldType, int32_t, BATTLEFIELD_TYPE_VALUES)
