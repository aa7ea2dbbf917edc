#pragma once
// The two categories of the hero chronicle.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define HERO_TYPE_VALUES(V, A) \
  V(SaintProtector) V(GreatestDuelist) V(Count)
// clang-format on
ENGINE_ENUM(HeroType, int32_t, HERO_TYPE_VALUES)
