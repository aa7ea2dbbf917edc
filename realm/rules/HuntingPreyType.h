#pragma once
// The kinds of hunting prey; None and Count share one value (None is written).
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define HUNTING_PREY_TYPE_VALUES(V, A) A(Bears, 0) A(Boars, 1) A(Wolves, 2) A(None, 3) A(Count, 3)
// clang-format on
ENGINE_ENUM(HuntingPreyType, int32_t, HUNTING_PREY_TYPE_VALUES)
