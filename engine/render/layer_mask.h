#pragma once
// Layer masks: one bit per layer, built from layer names.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/core/layers.h"

namespace engine {

inline constexpr uint32_t kEverythingMask = 0xffffffffu;

// Unknown names are left out (with a warning).
uint32_t layer_mask(std::initializer_list<std::string_view> names);
inline bool mask_has_layer(uint32_t mask, int layer) {
  return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
}

}  // namespace engine
