#pragma once
// The effects of the court advisors.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define ADVISOR_EFFECT_TYPE_VALUES(V, A) \
  A(None, -1) A(Military, 0) A(Economic, 1) A(Political, 2) A(Count, 3)
// clang-format on
ENGINE_ENUM(AdvisorEffectType, int32_t, ADVISOR_EFFECT_TYPE_VALUES)
