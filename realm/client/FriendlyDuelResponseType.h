#pragma once
// The answers to a friendly duel request; the name is the wire word.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define FRIENDLY_DUEL_RESPONSE_TYPE_VALUES(V, A) \
  A(None, 0) A(Error, 1) A(Timedout, 2) A(Accept, 3) A(Decline, 4) A(Postpone, 5)
// clang-format on
ENGINE_ENUM(FriendlyDuelResponseType, int32_t, FRIENDLY_DUEL_RESPONSE_TYPE_VALUES)
