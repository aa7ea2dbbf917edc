#pragma once
// How the server ranks exclusive actions that meet on one cell.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// clang-format off
#define CELL_ACTION_PRIORITY_VALUES(V, A) A(None, 0) A(Pause, 1) A(Insertable, 2) A(Top, 3)
// clang-format on
ENGINE_ENUM(CellActionPriority, int32_t, CELL_ACTION_PRIORITY_VALUES)

}  // namespace VorudizovEdade
