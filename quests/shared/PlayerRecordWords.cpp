/*
 * Reads and writes names and integer lists as blank-separated words. Each writer produces the
 * layout its reader expects, so the two must change together.
 */
#include "quests/shared/PlayerRecordWords.h"

#include <optional>

#include "base/FormatError.h"
#include "base/ParsingHelpers.h"

namespace PlayerRecordWords {

std::string ReadName(TextReader& reader) {
  std::optional<std::string> word = ParsingHelpers::ReadWord(reader);
  if (!word) throw FormatError("expected a name, found the end of the text");
  // Done after the word is split off, since a blank inside a name would have ended it early.
  for (char& c : *word)
    if (c == '_') c = ' ';
  return *word;
}

std::vector<int32_t> ReadIntArray(TextReader& reader) {
  const int32_t count = ParsingHelpers::ReadInt(reader);
  if (count < 0) {
    throw FormatError("expected a value count of at least 0, found " + std::to_string(count));
  }
  std::vector<int32_t> values;
  for (int32_t i = 0; i < count; ++i) values.push_back(ParsingHelpers::ReadInt(reader));
  return values;
}

void WriteName(std::string& out, std::string_view name) {
  for (char c : name) out += c == ' ' ? '_' : c;
  out += ' ';
}

void WriteIntArray(std::string& out, const std::vector<int32_t>& values) {
  // The count goes first so that ReadIntArray knows where the list ends: {4, 7} becomes "2 4 7 ",
  // an empty list "0 ".
  ParsingHelpers::WriteInt(out, static_cast<int64_t>(values.size()));
  for (int32_t v : values) ParsingHelpers::WriteInt(out, v);
}

}  // namespace PlayerRecordWords
