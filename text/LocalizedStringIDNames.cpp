/*
 * Turns a name into an id by replacing blanks in a private copy, then asking the enum's name
 * table.
 */
#include "text/LocalizedStringIDNames.h"

#include <algorithm>
#include <string>

std::optional<LocalizedStringID> LocalizedStringIDFromName(std::string_view name) {
  std::string key(name);
  std::replace(key.begin(), key.end(), ' ', '_');
  return engine::EnumNames<LocalizedStringID>::parse(key, {.ignore_case = true, .accept_numbers = false});
}
