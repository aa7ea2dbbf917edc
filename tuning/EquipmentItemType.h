#pragma once
// The equipment items a unit can hold in its tabs.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define EQUIPMENT_ITEM_TYPE_VALUES(V, A) \
  V(None) V(T0SuperiorArmour) V(T1SuperiorArmour) V(T2SuperiorArmour) V(T3SuperiorArmour) \
  V(T0SuperiorShield) V(T1SuperiorShield) V(T2SuperiorShield) V(T3SuperiorShield) \
  V(T0SuperiorWeapon) V(T1SuperiorWeapon) V(T2SuperiorWeapon) V(T3SuperiorWeapon) \
  V(T0SuperiorRangeWeapon) V(T1SuperiorRangeWeapon) V(T2SuperiorRangeWeapon) \
  V(T3SuperiorRangeWeapon) V(StDavidMedal) V(StGeorgeMedal) V(StAndrewMedal) V(StEustaceMedal) \
  V(Count)
// clang-format on
ENGINE_ENUM(EquipmentItemType, int32_t, EQUIPMENT_ITEM_TYPE_VALUES)
