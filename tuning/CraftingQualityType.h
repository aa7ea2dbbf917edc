#pragma once
// The result classes of a craft.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define CRAFTING_QUALITY_TYPE_VALUES(V, A) \
  V(Failed) V(Normal) V(Good) V(Perfect)
// clang-format on
ENGINE_ENUM(CraftingQualityType, int32_t, CRAFTING_QUALITY_TYPE_VALUES)
