#pragma once
// What a craft produces.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define CRAFTING_ITEM_TYPE_VALUES(V, A) \
  V(Troopsequipments) V(Medals) V(MilitaryUnit) V(BattleConsumable) V(None)
// clang-format on
ENGINE_ENUM(CraftingItemType, int32_t, CRAFTING_ITEM_TYPE_VALUES)
