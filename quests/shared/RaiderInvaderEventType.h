#pragma once
// What a raider or invader army has just done.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define RAIDER_INVADER_EVENT_TYPE_VALUES(V, A) \
  V(StartsRaiding) V(StartsInvading) V(StartsLooting) V(CompletesLooting)
// clang-format on
ENGINE_ENUM(RaiderInvaderEventType, int32_t, RAIDER_INVADER_EVENT_TYPE_VALUES)
