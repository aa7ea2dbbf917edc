#pragma once
// The battle consumables; the three mercenaries share their numbers with the
// mercenary unit types.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define CONSUMABLE_TYPE_VALUES(V, A) \
  V(None) V(FlamingArrows) V(FieldBlacksmith) V(SaxonMercenaries) V(PictMercenaries) \
  V(VikingMercenaries) V(TacticalAdvisor) V(Count)
// clang-format on
ENGINE_ENUM(ConsumableType, int32_t, CONSUMABLE_TYPE_VALUES)
