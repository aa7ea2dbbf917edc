#pragma once
// The level of a target cell compared with its source cell.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// clang-format off
#define RELATIVE_LEVEL_VALUES(V, A) A(None, 0) A(Same, 1) A(Higher, 2) A(Lower, 3)
// clang-format on
ENGINE_ENUM(RelativeLevel, int32_t, RELATIVE_LEVEL_VALUES)

}  // namespace VorudizovEdade
