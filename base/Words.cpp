#include "base/Words.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "base/FormatError.h"

namespace Words {

namespace {

// The plain decimal forms the texts mostly hold ("0.479", "-12", "3600"):
// with at most seven digits both the digits and the power of ten are exact
// floats, so one division rounds exactly as a full conversion would.
// Anything else is left to from_chars.
std::optional<float> ParseShortDecimal(std::string_view text) {
  static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  if (end - p > 8) return std::nullopt;  // more than seven digits and a point
  uint32_t mantissa = 0;
  const char* digitsStart = p;
  for (; p != end && static_cast<unsigned char>(*p - '0') <= 9; ++p) mantissa = mantissa * 10 + static_cast<uint32_t>(*p - '0');
  size_t digits = static_cast<size_t>(p - digitsStart);
  size_t decimals = 0;
  if (p != end && *p == '.') {
    const char* fractionStart = ++p;
    for (; p != end && static_cast<unsigned char>(*p - '0') <= 9; ++p) mantissa = mantissa * 10 + static_cast<uint32_t>(*p - '0');
    decimals = static_cast<size_t>(p - fractionStart);
    digits += decimals;
  }
  if (p != end || digits == 0 || digits > 7) return std::nullopt;
  float value = static_cast<float>(mantissa);
  if (decimals > 0) value /= kPowers[decimals];
  return negative ? -value : value;
}

// Any form from_chars reads.
float ParseFloatFully(std::string_view text) {
  std::string_view digits = text;
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
  float value = 0.0f;
  const char* begin = digits.data();
  const char* end = begin + digits.size();
  auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  if (digits.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
    std::string message = "'";
    message += text;
    message += "' is not a number";
    throw FormatError(message);
  }
  return value;
}

}  // namespace

int32_t ReadIntInRange(TextReader& reader, int32_t minimum, int32_t maximum, std::string_view what) {
  const int32_t value = ReadInt(reader);
  if (value < minimum || value > maximum) {
    std::string message(what);
    message += " out of range: ";
    AppendInt(message, value);
    throw FormatError(message);
  }
  return value;
}

uint32_t ReadUInt32(TextReader& reader) {
  const std::optional<std::string_view> word = reader.ReadWordView();
  if (!word) throw FormatError("missing unsigned number");
  uint32_t value = 0;
  const char* begin = word->data();
  const char* end = begin + word->size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (begin == end || ec != std::errc() || ptr != end) {
    throw FormatError("'" + std::string(*word) + "' is not an unsigned 32-bit number");
  }
  return value;
}

float ParseFloat(std::string_view text) {
  if (const auto value = ParseShortDecimal(text)) return *value;
  return ParseFloatFully(text);
}

float ParseFloat(const std::optional<std::string>& word) {
  if (!word) throw FormatError("expected a number, found the end of the text");
  return ParseFloat(std::string_view(*word));
}

float ReadFloat(TextReader& reader) {
  // A plain decimal ended by ASCII white space is read straight from the
  // reader's window; anything else goes the long way from the same place.
  const std::string_view window = reader.Buffered();
  const char* p = window.data();
  float value = 0.0f;
  if (TryReadShortDecimal(p, window.data() + window.size(), value)) {
    reader.Skip(static_cast<size_t>(p - window.data()));
    return value;
  }
  const std::optional<std::string_view> word = reader.ReadWordView();
  if (!word) throw FormatError("expected a number, found the end of the text");
  if (const auto parsed = ParseShortDecimal(*word)) return *parsed;
  return ParseFloatFully(*word);
}

void AppendInt(std::string& out, int64_t value) {
  char buffer[24];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) ptr = buffer;  // cannot happen with this buffer size
  out.append(buffer, ptr);
}

void AppendFloat(std::string& out, float value) {
  char buffer[32];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) ptr = buffer;  // cannot happen with this buffer size
  out.append(buffer, ptr);
}

void WriteInt(std::string& out, int64_t value) {
  AppendInt(out, value);
  out += ' ';
}

void WriteFloat(std::string& out, float value) {
  AppendFloat(out, value);
  out += ' ';
}

void WriteBool(std::string& out, bool value) { out += value ? "True " : "False "; }

void WriteWord(std::string& out, std::string_view word) {
  out += word;
  out += ' ';
}

}  // namespace Words
