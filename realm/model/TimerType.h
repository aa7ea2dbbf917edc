#pragma once
// Whether a cell action's timer runs once or repeats.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// clang-format off
#define TIMER_TYPE_VALUES(V, A) A(Single, 0) A(Recurring, 1)
// clang-format on
ENGINE_ENUM(TimerType, int32_t, TIMER_TYPE_VALUES)

}  // namespace VorudizovEdade
