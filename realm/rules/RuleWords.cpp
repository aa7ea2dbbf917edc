/*
 * Reads and writes single words of the rules' text forms, mostly through the shared parsing and
 * token helpers. The writers end each word with a blank, so calls can follow one another directly,
 * and the words must be read back in the order they were written.
 */
#include "realm/rules/RuleWords.h"

#include <charconv>
#include <cstdint>

#include "realm/model/TokenNumbers.h"
#include "base/FormatError.h"

namespace VorudizovEdade::RuleWords {

int32_t ReadInt(TextReader& reader) { return ParsingHelpers::ReadInt32(reader); }

uint32_t ReadUInt32(TextReader& reader) {
  auto word = ParsingHelpers::ReadWord(reader);
  if (!word) throw FormatError("missing unsigned number");
  uint32_t value = 0;
  const char* begin = word->data();
  const char* end = begin + word->size();
  // from_chars accepts no plus sign, so one is skipped here; a minus still fails.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole word has to be used up: "12x", a lone "+" and 4294967296 all throw.
  if (begin == end || ec != std::errc() || ptr != end) {
    throw FormatError("'" + *word + "' is not an unsigned 32-bit number");
  }
  return value;
}

float ReadFloat(TextReader& reader) { return TokenNumbers::ReadFloat(reader); }

bool ReadBool(TextReader& reader) { return ParsingHelpers::ParseBool(ParsingHelpers::ReadWordView(reader)); }

int32_t TruncateToInt(float value) {
  if (value != value) return 0;
  // The range is tested before the cast because casting a float outside it is undefined.
  if (value >= 2147483648.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(value);
}

void WriteInt(std::string& out, int64_t value) {
  TokenNumbers::AppendInt(out, value);
  out += ' ';
}

void WriteFloat(std::string& out, float value) {
  TokenNumbers::AppendFloat(out, value);
  out += ' ';
}

void WriteBool(std::string& out, bool value) { out += value ? "True " : "False "; }

void WriteWord(std::string& out, std::string_view word) {
  out += word;
  out += ' ';
}

}  // namespace VorudizovEdade::RuleWords
