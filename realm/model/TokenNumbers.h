#pragma once
// Numbers inside the realm state stream and the model's text records. Text
// forms never go through the process locale: reading uses std::from_chars,
// writing std::to_chars (shortest form that reads back to the same value).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/TextReader.h"

namespace VorudizovEdade::TokenNumbers {

// A finite decimal single-precision number ("0.5", "-1", "3600", "1E-05"); an
// optional leading '+' is accepted. Anything else is a FormatError.
float ParseFloat(std::string_view text);
float ParseFloat(const std::optional<std::string>& word);

// The next word of the token stream as a float or a 32-bit integer.
float ReadFloat(TextReader& reader);

// The quick form of ReadFloat over a window of the text: ASCII white space,
// an optional sign and a decimal of one to seven digits with an optional
// point, ended by ASCII white space. True when p held that form: value is
// read, bit for bit as a full conversion gives it, and p moved past the
// white space after it. Otherwise p is left where it was.
inline bool TryReadShortDecimal(const char*& p, const char* end, float& value) {
  // Up to seven digits and the power of ten are exact floats, so one
  // division rounds exactly as a full conversion would.
  static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
  const auto isBlank = [](char c) { return TextReader::IsAsciiWhiteSpace(static_cast<unsigned char>(c)); };
  const char* q = p;
  while (q != end && isBlank(*q)) ++q;
  const bool negative = q != end && *q == '-';
  if (q != end && (*q == '-' || *q == '+')) ++q;
  const char* const digitsStart = q;
  uint32_t mantissa = 0;
  // Eight digits cannot overflow; more than seven are left to the long way.
  while (q != end && q - digitsStart < 8 && static_cast<unsigned char>(*q - '0') <= 9)
    mantissa = mantissa * 10 + static_cast<uint32_t>(*q++ - '0');
  ptrdiff_t digits = q - digitsStart;
  ptrdiff_t decimals = 0;
  if (q != end && *q == '.') {
    const char* const fractionStart = ++q;
    while (q != end && q - fractionStart < 8 && static_cast<unsigned char>(*q - '0') <= 9)
      mantissa = mantissa * 10 + static_cast<uint32_t>(*q++ - '0');
    decimals = q - fractionStart;
    digits += decimals;
  }
  if (digits == 0 || digits > 7 || q == end || !isBlank(*q)) return false;
  float read = static_cast<float>(mantissa);
  if (decimals > 0) read /= kPowers[decimals];
  value = negative ? -read : read;
  p = q + 1;
  return true;
}
int32_t ReadInt(TextReader& reader);
// The next word as an integer in [minimum, maximum]; what names the value in
// the error message when it is outside.
int32_t ReadIntInRange(TextReader& reader, int32_t minimum, int32_t maximum, std::string_view what);

void AppendFloat(std::string& out, float value);
void AppendInt(std::string& out, int64_t value);

}  // namespace VorudizovEdade::TokenNumbers
