#pragma once
// How hard a mission is for an army of a given rank.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define DIFFICULTY_TYPE_VALUES(V, A) \
  V(Easy) V(Normal) V(Challenging) V(Brutal) V(Insane) V(Count)
// clang-format on
ENGINE_ENUM(DifficultyType, int32_t, DIFFICULTY_TYPE_VALUES)
