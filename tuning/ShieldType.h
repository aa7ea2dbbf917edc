#pragma once
// The shields of units.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define SHIELD_TYPE_VALUES(V, A) \
  V(None) V(Small) V(Medium) V(Large) V(Count)
// clang-format on
ENGINE_ENUM(ShieldType, int32_t, SHIELD_TYPE_VALUES)
