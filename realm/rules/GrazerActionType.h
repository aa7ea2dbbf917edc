#pragma once
// What a sheep or cattle farm does with a herd; None stands for every other
// collection.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// clang-format off
#define GRAZER_ACTION_TYPE_VALUES(V, A) \
  A(None, 0) A(Skin, 1) A(Shear, 2) A(Trade, 3) A(Butcher, 4) A(Clear, 5) A(Count, 6)
// clang-format on
ENGINE_ENUM(GrazerActionType, int32_t, GRAZER_ACTION_TYPE_VALUES)

}  // namespace VorudizovEdade
