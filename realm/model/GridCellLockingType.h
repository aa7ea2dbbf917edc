#pragma once
// Lock states of a cell. A manual lock of None counts as no manual lock.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// clang-format off
#define GRID_CELL_LOCKING_TYPE_VALUES(V, A) \
  A(None, 0) A(Unlocked, 1) A(SoftLocked, 2) A(HardLocked, 3)
// clang-format on
ENGINE_ENUM(GridCellLockingType, int32_t, GRID_CELL_LOCKING_TYPE_VALUES)

}  // namespace VorudizovEdade
