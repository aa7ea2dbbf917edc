#pragma once
// The difficulty grades of a mission. None and Count share one value; None is
// the name written.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define MISSION_TYPE_VALUES(V, A) \
  A(Normal, 0) A(Challenging, 1) A(Brutal, 2) A(None, 3) A(Count, 3)
// clang-format on
ENGINE_ENUM(MissionType, int32_t, MISSION_TYPE_VALUES)
