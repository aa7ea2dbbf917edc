#pragma once
// The armour a unit wears.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define ARMOUR_TYPE_VALUES(V, A) \
  V(None) V(Cloth) V(SoftLeather) V(HardLeather) V(ChainMail) V(ScaleArmour) V(SemiPlate) V(Count)
// clang-format on
ENGINE_ENUM(ArmourType, int32_t, ARMOUR_TYPE_VALUES)
