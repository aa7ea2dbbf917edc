#pragma once
// Word readers of the realm records beyond the common ones of base/ParsingHelpers.h:
// a named value (name or number) that must lie in a range, and a count that
// must be small enough to allocate.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"

namespace VorudizovEdade::StreamWords {

// Counts in the realm records never come near this; a larger one is a
// malformed stream, not something to allocate for.
inline constexpr int32_t MaxCount = 100000;

template <class E>
E ReadValue(TextReader& reader, int32_t minimum, int32_t maximum, std::string_view what) {
  const std::optional<std::string_view> word = ParsingHelpers::ReadWordView(reader);
  if (!word) throw FormatError(std::string(what) + ": expected a value, found the end of the text");
  auto value = engine::EnumNames<E>::parse(*word, {.ignore_case = false, .accept_numbers = true, .allow_undefined = true});
  if (!value) throw FormatError(std::string(what) + ": '" + std::string(*word) + "' is not a value");
  auto number = static_cast<int64_t>(*value);
  if (number < minimum || number > maximum)
    throw FormatError(std::string(what) + ": '" + std::string(*word) + "' out of range");
  return *value;
}

inline int32_t ReadCount(TextReader& reader, std::string_view what) {
  const int32_t count = ParsingHelpers::ReadInt(reader);
  if (count < 0 || count > MaxCount) throw FormatError(std::string(what) + ": bad count");
  return count;
}

}  // namespace VorudizovEdade::StreamWords
