#pragma once
// Layer names: index 0 is "Default"; the project settings name the others.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A set of layers, one bit per layer index. Converts to and from its bits, so
// code tests it with `mask & (1u << layer)`; in content it is written as a
// list of layer names (["Default", "Terrain"]) or, where a bit has no name, a
// number.
struct LayerMask {
  uint32_t bits = 0xFFFFFFFFu;
  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t b) : bits(b) {}
  constexpr operator uint32_t() const { return bits; }
  constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};

class Layers {
 public:
  static constexpr int count = 32;
  // -1 when no layer has that name.
  static int index(std::string_view name);
  // Empty for an unnamed layer.
  static std::string_view name(int index);
  static void set_name(int index, std::string name);
  // Back to "Default" alone.
  static void reset();
};

}  // namespace engine
