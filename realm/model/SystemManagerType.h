#pragma once
// The world systems whose tuning the realm state hands out.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// clang-format off
#define SYSTEM_MANAGER_TYPE_VALUES(V, A) \
  A(Fish, 0) A(Forest, 1) A(NaturalResources, 2) A(Hunting, 3) A(Grass, 4) A(Count, 5) A(None, 5)
// clang-format on
ENGINE_ENUM(SystemManagerType, int32_t, SYSTEM_MANAGER_TYPE_VALUES)

}  // namespace VorudizovEdade
