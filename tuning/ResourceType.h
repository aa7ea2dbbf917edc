#pragma once
// The resources and currencies of the realm. None, Count and Any share one
// value, which records use for "no resource" (None is the name written).
// Treasure is a flag bit combined with a resource in a pickup package, never a
// resource of its own.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define RESOURCE_TYPE_VALUES(V, A) \
  A(Gold, 0) A(Silver, 1) A(Food, 2) A(Stone, 3) A(Wood, 4) A(Worker, 5) A(SkilledWorker, 6) \
  A(Soldier, 7) A(Church, 8) A(Honour, 9) A(CraftingMaterial, 10) A(SilverBracelets, 11) \
  A(CraftedItem, 12) A(FailedCraftedItem, 13) A(None, 14) A(Count, 14) A(Any, 14) \
  A(Treasure, 32768)
// clang-format on
ENGINE_ENUM(ResourceType, int32_t, RESOURCE_TYPE_VALUES)
