#pragma once
// The equipment tabs of a unit.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define EQUIPMENT_TYPE_VALUES(V, A) \
  V(None) V(Weapon) V(Armour) V(Shield) V(RangeWeapon) V(Medal) V(Count)
// clang-format on
ENGINE_ENUM(EquipmentType, int32_t, EQUIPMENT_TYPE_VALUES)
