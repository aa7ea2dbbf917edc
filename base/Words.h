#pragma once
// The word vocabulary of the space-separated text forms: the realm state
// stream, the realm and player records, the battle records. Every reader
// takes the next word from the token reader (white space before it skipped,
// the one white-space character after it consumed); a missing or malformed
// word is a FormatError. Every writer appends its word followed by one blank,
// which is how all of these forms separate their words; the Append forms
// write the bare text of a number, for messages and for the records that put
// something other than a blank after it.
//
// Text forms of numbers never go through the process locale: reading is
// exact (std::from_chars or a quick path that gives the same bits), writing
// uses std::to_chars (the shortest form that reads back to the same value).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"

namespace Words {

// ---- readers ----

// A decimal 32-bit integer, as ParsingHelpers::ParseInt32 reads it.
inline int32_t ReadInt(TextReader& reader) { return ParsingHelpers::ReadInt32(reader); }
// An integer in [minimum, maximum]; what names the value in the error
// message when it is outside.
int32_t ReadIntInRange(TextReader& reader, int32_t minimum, int32_t maximum, std::string_view what);
// A decimal number in 0 .. 2^32 - 1; an optional leading '+' is accepted.
uint32_t ReadUInt32(TextReader& reader);
// A finite single-precision number (or an integer), read exactly.
float ReadFloat(TextReader& reader);
// "True" or "False" in any case.
inline bool ReadBool(TextReader& reader) { return ParsingHelpers::ParseBool(reader.ReadWordView()); }
// A value name of E (exact case); a number is accepted too.
template <engine::NamedEnum E>
E ReadEnum(TextReader& reader) {
  return ParsingHelpers::ReadToken<E>(reader, true);
}

// A finite decimal single-precision number ("0.5", "-1", "3600", "1E-05"); an
// optional leading '+' is accepted. Anything else is a FormatError.
float ParseFloat(std::string_view text);
float ParseFloat(const std::optional<std::string>& word);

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

// ---- writers: the word and one blank ----

void WriteInt(std::string& out, int64_t value);
void WriteFloat(std::string& out, float value);
// "True" or "False".
void WriteBool(std::string& out, bool value);
void WriteWord(std::string& out, std::string_view word);
// The value's name; a value without a name (read as a number) is written as
// its number, so that it reads back the same.
template <engine::NamedEnum E>
void WriteEnum(std::string& out, E value) {
  const std::string_view name = engine::EnumNames<E>::name(value);
  if (name.empty()) {
    WriteInt(out, static_cast<int64_t>(value));
  } else {
    WriteWord(out, name);
  }
}

// ---- the bare text of a number, nothing after it ----

void AppendInt(std::string& out, int64_t value);
void AppendFloat(std::string& out, float value);

}  // namespace Words
