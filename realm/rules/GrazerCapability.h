#pragma once
// What the player may do with the herd on a cell: clear it away, finish its
// processing at once, or cancel what runs on it. The herd dialog sends the
// value by name.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// clang-format off
#define GRAZER_CAPABILITY_VALUES(V, A) \
  V(Clear) V(Complete) V(CancelClear) V(CancelShearing) V(CancelButchering) V(CancelSkinning) \
  V(CancelTrading) V(None) A(Count, None)
// clang-format on
ENGINE_ENUM(GrazerCapability, int32_t, GRAZER_CAPABILITY_VALUES)

}  // namespace VorudizovEdade
