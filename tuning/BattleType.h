#pragma once
// The kinds of battle.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define BATTLE_TYPE_VALUES(V, A) \
  V(None) V(Tutorial) V(Mission) V(Quest) V(Tower) V(PVP) V(Invaders) V(Raiders)
// clang-format on
ENGINE_ENUM(BattleType, int32_t, BATTLE_TYPE_VALUES)
