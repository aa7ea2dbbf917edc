#pragma once
// Layer names: index 0 is "Default"; the project settings name the others.
#include <string>
#include <string_view>

namespace engine {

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
