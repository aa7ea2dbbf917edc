#pragma once
// Why a unit's skills may or may not be reset.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define CAN_RESET_UNIT_SKILL_MESSAGE_TYPE_VALUES(V, A) \
  A(Possible, 0) A(InsufficientGold, 1) A(Unskilled, 2)
// clang-format on
ENGINE_ENUM(CanResetUnitSkillMessageType, int32_t, CAN_RESET_UNIT_SKILL_MESSAGE_TYPE_VALUES)
