#pragma once
// The kinds of mobile (herd) a cell can carry. The realm state asks the
// tuning by this type, so it lives with the model.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// clang-format off
#define MOBILE_TYPE_VALUES(V, A) \
  A(Sheep, 0) A(Cattle, 1) A(None, 2) A(Count, 2)
// clang-format on
ENGINE_ENUM(MobileType, int32_t, MOBILE_TYPE_VALUES)

}  // namespace VorudizovEdade
