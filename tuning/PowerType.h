#pragma once
// The battle powers an army can take into battle.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define POWER_TYPE_VALUES(V, A) \
  V(None) V(LastStand) V(Overwhelm) V(Reinforce) V(Scout) V(ShieldWall) V(SlayThemAll) V(Swarm) \
  V(TakeAim) V(WarCry) V(Count)
// clang-format on
ENGINE_ENUM(PowerType, int32_t, POWER_TYPE_VALUES)
