#pragma once
// The skills of unit types.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define SKILL_TYPE_VALUES(V, A) \
  V(None) V(Rally) V(RiderBrotherhood) V(FeatherBrotherhood) V(Precision) V(Flurry) V(WildShot) \
  V(Enrage) V(CriticalStrike) V(BattleCry) V(Invictus) V(SpearWall) V(Saviors) V(Count)
// clang-format on
ENGINE_ENUM(SkillType, int32_t, SKILL_TYPE_VALUES)
