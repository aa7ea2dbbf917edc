#pragma once
// The upgradable unit stats.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define STAT_TYPE_VALUES(V, A) \
  A(None, -1) A(Attack, 0) A(Defence, 1) A(RangeAttack, 2) A(Charge, 3) A(Count, 4)
// clang-format on
ENGINE_ENUM(StatType, int32_t, STAT_TYPE_VALUES)
