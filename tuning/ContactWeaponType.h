#pragma once
// The hand weapons of units.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define CONTACT_WEAPON_TYPE_VALUES(V, A) \
  V(None) V(Dagger) V(ShortSword) V(LongSword) V(Axe) V(Mace) V(Staff) V(Spear) V(GreatAxe) \
  V(GreatMace) V(GreatSword) V(Count)
// clang-format on
ENGINE_ENUM(ContactWeaponType, int32_t, CONTACT_WEAPON_TYPE_VALUES)
