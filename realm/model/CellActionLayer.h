#pragma once
// Whether a cell action concerns the cell's structure or its mobile. None and
// All share 0; queries take 0 as any layer.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// clang-format off
#define CELL_ACTION_LAYER_VALUES(V, A) A(None, 0) A(All, 0) A(Structure, 1) A(Mobile, 2)
// clang-format on
ENGINE_ENUM(CellActionLayer, int32_t, CELL_ACTION_LAYER_VALUES)

}  // namespace VorudizovEdade
