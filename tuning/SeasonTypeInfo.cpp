/*
 * Finds a season word anywhere in a text by lowering its ASCII letters and searching in table
 * order, so "Winter_Autumn" gives Autumn.
 */
#include "tuning/SeasonTypeInfo.h"

#include <cstdint>

SeasonType SeasonTypeInfo::GetSeason(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (std::size_t i = 0; i < SeasonNames.size(); ++i) {
    if (lower.find(SeasonNames[i]) != std::string::npos) return static_cast<SeasonType>(static_cast<int32_t>(i));
  }
  return SeasonType::None;
}
