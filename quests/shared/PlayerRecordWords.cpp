#include "quests/shared/PlayerRecordWords.h"

#include <charconv>
#include <optional>

#include "base/FormatError.h"
#include "base/ParsingHelpers.h"

namespace PlayerRecordWords {

int32_t ReadInt(TextReader& reader) { return ParsingHelpers::ReadInt32(reader); }

bool ReadBool(TextReader& reader) { return ParsingHelpers::ParseBool(ParsingHelpers::ReadWordView(reader)); }

std::string ReadName(TextReader& reader) {
  std::optional<std::string> word = ParsingHelpers::ReadWord(reader);
  if (!word) throw FormatError("expected a name, found the end of the text");
  for (char& c : *word)
    if (c == '_') c = ' ';
  return *word;
}

std::vector<int32_t> ReadIntArray(TextReader& reader) {
  const int32_t count = ReadInt(reader);
  if (count < 0) {
    throw FormatError("expected a value count of at least 0, found " + std::to_string(count));
  }
  std::vector<int32_t> values;
  for (int32_t i = 0; i < count; ++i) values.push_back(ReadInt(reader));
  return values;
}

void AppendWord(std::string& out, std::string_view word) {
  out += word;
  out += ' ';
}

void AppendInt(std::string& out, int64_t value) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, end);
  out += ' ';
}

void AppendBool(std::string& out, bool value) { AppendWord(out, value ? "True" : "False"); }

void AppendName(std::string& out, std::string_view name) {
  for (char c : name) out += c == ' ' ? '_' : c;
  out += ' ';
}

void AppendIntArray(std::string& out, const std::vector<int32_t>& values) {
  AppendInt(out, static_cast<int64_t>(values.size()));
  for (int32_t v : values) AppendInt(out, v);
}

}  // namespace PlayerRecordWords
