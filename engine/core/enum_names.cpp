/*
 * Folds A to Z by byte value; other bytes and the locale play no part.
 */
#include "engine/core/enum_names.h"

namespace engine::detail {

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace engine::detail
