#pragma once
// The word of each season, as battle scene names carry it.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tuning/SeasonType.h"

class SeasonTypeInfo {
 public:
  // Indexed by SeasonType.
  static constexpr std::array<std::string_view, 5> SeasonNames = {"summer", "autumn", "winter", "spring", "none"};

  // None outside the table.
  static std::optional<std::string> SeasonName(SeasonType season) {
    auto i = static_cast<std::size_t>(season);
    if (season < SeasonType::Summer || i >= SeasonNames.size()) return std::nullopt;
    return std::string(SeasonNames[i]);
  }

  // The first season, in value order, whose word the text contains in any
  // case; None when it contains none of them.
  static SeasonType GetSeason(std::string_view text);
};
