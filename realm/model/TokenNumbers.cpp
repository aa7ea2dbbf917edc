/*
 * Converts between numbers and text for the token stream. The read functions take one word from
 * the reader and parse it strictly, throwing FormatError for a bad float or a value out of range,
 * while the append functions add digits to a string without a separator.
 */
#include "realm/model/TokenNumbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "shell/FormatError.h"
#include "shell/ParsingHelpers.h"
#include "shell/TextReader.h"

namespace VorudizovEdade::TokenNumbers {

float ParseFloat(std::string_view text) {
  std::string_view digits = text;
  // std::from_chars rejects a leading plus, so it is removed here. In "+-5" the plus stays, which
  // makes the conversion fail instead of reading -5.
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
  float value = 0.0f;
  const char* begin = digits.data();
  const char* end = begin + digits.size();
  auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  // The end pointer test refuses leftovers as in "1.5x"; the finite test refuses "inf" and "nan",
  // which std::from_chars accepts.
  if (digits.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
    std::string message = "'";
    message += text;
    message += "' is not a number";
    throw FormatError(message);
  }
  return value;
}

float ParseFloat(const std::optional<std::string>& word) {
  if (!word) throw FormatError("expected a number, found the end of the text");
  return ParseFloat(std::string_view(*word));
}

float ReadFloat(TextReader& reader) { return ParseFloat(ParsingHelpers::ReadWord(reader)); }

int32_t ReadInt(TextReader& reader) { return ParsingHelpers::ParseInt32(ParsingHelpers::ReadWord(reader)); }

int32_t ReadIntInRange(TextReader& reader, int32_t minimum, int32_t maximum, std::string_view what) {
  int32_t value = ReadInt(reader);
  if (value < minimum || value > maximum) {
    std::string message(what);
    message += " out of range: ";
    AppendInt(message, value);
    throw FormatError(message);
  }
  return value;
}

void AppendFloat(std::string& out, float value) {
  char buffer[32];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) ptr = buffer;  // cannot happen with this buffer size
  out.append(buffer, ptr);
}

void AppendInt(std::string& out, int64_t value) {
  // The longest 64-bit value, the minimum with its sign, takes 20 characters.
  char buffer[24];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) ptr = buffer;
  out.append(buffer, ptr);
}

}  // namespace VorudizovEdade::TokenNumbers
