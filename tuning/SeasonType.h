#pragma once
// The seasons, following each other in value order.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define SEASON_TYPE_VALUES(V, A) \
  A(Summer, 0) A(Autumn, 1) A(Winter, 2) A(Spring, 3) A(None, 4) A(Count, 4)
// clang-format on
ENGINE_ENUM(SeasonType, int32_t, SEASON_TYPE_VALUES)
