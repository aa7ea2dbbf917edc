#pragma once
// The melee class of a unit, which picks its row of the melee defence table.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define MELEE_TYPE_VALUES(V, A) \
  V(None) V(Melee) V(Cavalry) V(Spear) V(HeavyMelee) V(Count)
// clang-format on
ENGINE_ENUM(MeleeType, int32_t, MELEE_TYPE_VALUES)
