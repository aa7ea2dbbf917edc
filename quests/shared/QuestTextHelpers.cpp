#include "quests/shared/QuestTextHelpers.h"

#include <charconv>

#include "base/TextReader.h"

namespace VorudizovEdade::QuestText {

std::string RequiredWord(TextReader& reader, std::string_view what) {
  auto word = ParsingHelpers::ReadWord(reader);
  if (!word) throw FormatError("end of text where " + std::string(what) + " was expected");
  return *word;
}

std::optional<int32_t> TryParseInt32(std::string_view word) {
  if (word.empty()) return std::nullopt;
  const char* end = word.data() + word.size();
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

uint64_t ParseUInt64(std::string_view word) {
  uint64_t value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (word.empty() || ec != std::errc() || ptr != end) {
    throw FormatError("'" + std::string(word) + "' is not an unsigned 64-bit number");
  }
  return value;
}

}  // namespace VorudizovEdade::QuestText
