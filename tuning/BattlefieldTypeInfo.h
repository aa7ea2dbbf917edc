#pragma once
// The scene word of each battlefield; a battle scene is named
// "BA_" + scene word + "_" + season word + quality suffix.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tuning/BattlefieldType.h"

class BattlefieldTypeInfo {
 public:
  // Indexed by BattlefieldType.
  static constexpr std::array<std::string_view, 5> SceneNames = {"woodland", "grassland", "village", "beach",
                                                                 "<none>"};

  // None outside the table.
  static std::optional<std::string> SceneName(BattlefieldType type) {
    auto i = static_cast<std::size_t>(type);
    if (type < BattlefieldType::Forest || i >= SceneNames.size()) return std::nullopt;
    return std::string(SceneNames[i]);
  }
};
