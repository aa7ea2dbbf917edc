#pragma once
// The church relics; each one grants a battle power.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define ARTIFACT_TYPE_VALUES(V, A) \
  V(None) V(Blood) V(Chalice) V(Cross) V(IronCrown) V(Lance) V(Nail) V(Robe) V(ThornCrown) V(Veil)
// clang-format on
ENGINE_ENUM(ArtifactType, int32_t, ARTIFACT_TYPE_VALUES)
