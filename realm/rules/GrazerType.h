#pragma once
// The herd kinds a grazer component and a sheep or cattle farm work on.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// clang-format off
#define GRAZER_TYPE_VALUES(V, A) A(None, 0) A(Sheep, 1) A(Cattle, 2)
// clang-format on
ENGINE_ENUM(GrazerType, int32_t, GRAZER_TYPE_VALUES)

}  // namespace VorudizovEdade
