#pragma once
// The kind of realm being played: the player's own, or the realm of the
// outpost event.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define REALM_MODE_TYPE_VALUES(V, A) \
  A(Normal, 0) A(Outpost, 1) A(Count, 2)
// clang-format on
ENGINE_ENUM(RealmModeType, int32_t, REALM_MODE_TYPE_VALUES)
