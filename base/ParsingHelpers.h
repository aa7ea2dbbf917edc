#pragma once
// The token reader and word vocabulary of the realm state stream and the
// space-separated records (the realm and player records, the battle records).
// Every reader of those texts goes through these static readers, so a
// malformed token always surfaces the same way: a FormatError naming what was
// expected and what was found. ReadWord itself never fails. Every reader takes
// the next word from the token reader (white space before it skipped, the one
// white-space character after it consumed). Every writer appends its word
// followed by one blank, which is how all of these forms separate their words;
// the Append forms write the bare text of a number, for messages and for the
// records that put something other than a blank after it.
//
// Text forms of numbers never go through the process locale: reading is
// exact (std::from_chars or a quick path that gives the same bits), writing
// uses std::to_chars (the shortest form that reads back to the same value).
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/core/enum_names.h"
#include "base/FormatError.h"
#include "base/TextReader.h"
#include "base/Trim.h"

class ParsingHelpers {
 public:
  // What ReadChar answers at the end of the text.
  static constexpr char32_t EndOfTextChar = 0xFFFF;

  // The next word: white space before it is skipped; an unquoted word ends at
  // (and consumes) the next white space, commas included in the word; a word
  // in double quotes runs to the closing quote, blanks included, and the
  // closing quote is consumed but nothing after it. None at the end of the
  // text, after white space only, and for an empty pair of quotes.
  static std::optional<std::string> ReadWord(TextReader& reader);
  // The same word as a view of the text, valid until the next read from the
  // reader; the number and name readers take their words this way.
  static std::optional<std::string_view> ReadWordView(TextReader& reader) { return reader.ReadWordView(); }
  // Reads and discards the next word; expectedWord only documents what the
  // stream holds there and is not compared.
  static void ReadWord(TextReader& reader, std::string_view expectedWord);

  // The next line cut at blanks and commas, empty parts dropped; none at the
  // end of the text.
  static std::optional<std::vector<std::string>> ReadLine(TextReader& reader);

  // Skips white space, returns the next character and discards the one after
  // it (its separator). EndOfTextChar at the end.
  static char32_t ReadChar(TextReader& reader);

  // The next word as ParseInt32 reads it; none is a FormatError. A plain
  // number ended by ASCII white space is read straight from the reader's
  // window.
  static int32_t ReadInt32(TextReader& reader) {
    const std::string_view window = reader.Buffered();
    const char* p = window.data();
    int32_t value = 0;
    if (!TryReadPlainInt32(p, window.data() + window.size(), value)) return ParseInt32(reader.ReadWordView());
    reader.Skip(static_cast<size_t>(p - window.data()));
    return value;
  }
  // The quick form of ReadInt32 over a window of the text: ASCII white space,
  // an optional minus, one to nine digits and the ASCII white space that
  // ends them. True when p held that form: value is read and p moved past
  // the white space after it. Otherwise p is left where it was.
  static bool TryReadPlainInt32(const char*& p, const char* end, int32_t& value) {
    const char* q = p;
    while (q != end && TextReader::IsAsciiWhiteSpace(static_cast<unsigned char>(*q))) ++q;
    const bool negative = q != end && *q == '-';
    if (negative) ++q;
    const char* const digits = q;
    int32_t magnitude = 0;
    while (q != end && q - digits < 9 && static_cast<unsigned char>(*q - '0') <= 9) magnitude = magnitude * 10 + (*q++ - '0');
    if (q == digits || q == end || !TextReader::IsAsciiWhiteSpace(static_cast<unsigned char>(*q))) return false;
    p = q + 1;
    value = negative ? -magnitude : magnitude;
    return true;
  }

  // The next word as a decimal integer; true exactly when it is 1.
  static bool ReadTokenBool(TextReader& reader);
  // Server data: the next word as "True" or "False" (any case); otherwise as
  // ReadTokenBool (reader).
  static bool ReadTokenBool(TextReader& reader, bool serverData);

  // Server data: the next word as a value name of E (exact case) or a decimal
  // number; otherwise the word as a decimal number taken as a value of E.
  template <engine::NamedEnum E>
  static E ReadToken(TextReader& reader, bool serverData) {
    if (serverData) return ParseEnumName<E>(ReadWordView(reader));
    return ReadToken<E>(reader);
  }
  // The next word as a decimal number taken as a value of E.
  template <class E>
    requires std::is_enum_v<E>
  static E ReadToken(TextReader& reader) {
    return EnumFromNumber<E>(ReadInt32(reader));
  }

  // Server data: the next word as a value name of E; otherwise ReadChar, whose
  // character code is the value.
  template <engine::NamedEnum E>
  static E ReadTokenChar(TextReader& reader, bool serverData) {
    if (serverData) return ParseEnumName<E>(ReadWordView(reader));
    return ReadTokenChar<E>(reader);
  }
  // ReadChar, whose character code is taken as a value of E.
  template <class E>
    requires std::is_enum_v<E>
  static E ReadTokenChar(TextReader& reader) {
    return EnumFromNumber<E>(static_cast<int64_t>(ReadChar(reader)));
  }

  // A decimal 32-bit integer: optional white space around it and an optional
  // leading sign; anything else, or a value out of range, is a FormatError.
  static int32_t ParseInt32(std::string_view text) {
    // Up to nine digits with an optional minus cannot leave the range: the
    // common case is read here, everything else by the full reader.
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    if (p == end || end - p > 9) return ParseInt32Fully(text);
    int32_t value = 0;
    for (; p != end; ++p) {
      const auto digit = static_cast<unsigned char>(*p - '0');
      if (digit > 9) return ParseInt32Fully(text);
      value = value * 10 + digit;
    }
    return negative ? -value : value;
  }
  static int32_t ParseInt32(const char* text) { return ParseInt32(std::string_view(text)); }
  static int32_t ParseInt32(const std::string& text) { return ParseInt32(std::string_view(text)); }
  // A word from ReadWord; none (the end of the text) is a FormatError too.
  static int32_t ParseInt32(const std::optional<std::string>& word);
  static int32_t ParseInt32(const std::optional<std::string_view>& word);
  // "True" or "False" in any case, with optional white space around it.
  static bool ParseBool(std::string_view word);
  // The same reading without the error: none when the word is not a boolean.
  static std::optional<bool> TryParseBool(std::string_view word);
  static bool ParseBool(const char* word) { return ParseBool(std::string_view(word)); }
  static bool ParseBool(const std::string& word) { return ParseBool(std::string_view(word)); }
  static bool ParseBool(const std::optional<std::string>& word);
  static bool ParseBool(const std::optional<std::string_view>& word);

  // ---- readers ----

  // A decimal 32-bit integer, as ParseInt32 reads it.
  static int32_t ReadInt(TextReader& reader) { return ReadInt32(reader); }
  // An integer in [minimum, maximum]; what names the value in the error
  // message when it is outside.
  static int32_t ReadIntInRange(TextReader& reader, int32_t minimum, int32_t maximum, std::string_view what);
  // A decimal number in 0 .. 2^32 - 1; an optional leading '+' is accepted.
  static uint32_t ReadUInt32(TextReader& reader);
  // A decimal number in 0 .. 2^64 - 1: digits only, no sign.
  static uint64_t ReadUInt64(TextReader& reader);
  // The same number from a whole word.
  static uint64_t ParseUInt64(std::string_view word);
  // A finite single-precision number (or an integer), read exactly.
  static float ReadFloat(TextReader& reader);
  // "True" or "False" in any case.
  static bool ReadBool(TextReader& reader) { return ParseBool(reader.ReadWordView()); }
  // A value name of E (exact case); a number is accepted too.
  template <engine::NamedEnum E>
  static E ReadEnum(TextReader& reader) {
    return ReadToken<E>(reader, true);
  }

  // A finite decimal single-precision number ("0.5", "-1", "3600", "1E-05"); an
  // optional leading '+' is accepted. Anything else is a FormatError.
  static float ParseFloat(std::string_view text);
  static float ParseFloat(const std::optional<std::string>& word);

  // The quick form of ReadFloat over a window of the text: ASCII white space,
  // an optional sign and a decimal of one to seven digits with an optional
  // point, ended by ASCII white space. True when p held that form: value is
  // read, bit for bit as a full conversion gives it, and p moved past the
  // white space after it. Otherwise p is left where it was.
  static bool TryReadShortDecimal(const char*& p, const char* end, float& value) {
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

  // The whole word as a T, as std::from_chars reads it: decimal digits with a
  // leading minus only where T is signed, or for a floating T any decimal or
  // exponent form that is finite. No '+' and no white space. None for any
  // other word and for a value outside [minimum, maximum].
  template <class T>
    requires(std::integral<T> || std::floating_point<T>)
  static std::optional<T> TryParseNumber(std::string_view word, T minimum = std::numeric_limits<T>::lowest(),
                                         T maximum = std::numeric_limits<T>::max()) {
    T value{};
    const char* const end = word.data() + word.size();
    std::from_chars_result read{};
    if constexpr (std::floating_point<T>) {
      read = std::from_chars(word.data(), end, value, std::chars_format::general);
      if (read.ec == std::errc() && !std::isfinite(value)) return std::nullopt;
    } else {
      read = std::from_chars(word.data(), end, value);
    }
    if (word.empty() || read.ec != std::errc() || read.ptr != end || value < minimum || value > maximum)
      return std::nullopt;
    return value;
  }

  // ---- writers: the word and one blank ----

  static void WriteInt(std::string& out, int64_t value);
  static void WriteFloat(std::string& out, float value);
  // "True" or "False".
  static void WriteBool(std::string& out, bool value);
  static void WriteWord(std::string& out, std::string_view word);
  // The value's name; a value without a name (read as a number) is written as
  // its number, so that it reads back the same.
  template <engine::NamedEnum E>
  static void WriteEnum(std::string& out, E value) {
    const std::string_view name = engine::EnumNames<E>::name(value);
    if (name.empty()) {
      WriteInt(out, static_cast<int64_t>(value));
    } else {
      WriteWord(out, name);
    }
  }

  // ---- the bare text of a number, nothing after it ----

  static void AppendInt(std::string& out, int64_t value);
  static void AppendFloat(std::string& out, float value);

 private:
  static const std::array<char, 2> ms_splitChars;

  [[noreturn]] static void ThrowMissingWord(std::string_view expected);
  static int32_t ParseInt32Fully(std::string_view text);

  template <engine::NamedEnum E>
  static E ParseEnumName(const std::optional<std::string_view>& word) {
    if (!word) ThrowMissingWord(engine::EnumNames<E>::type_name());
    auto value = engine::EnumNames<E>::parse(
        Trim(*word), {.ignore_case = false, .accept_numbers = true, .allow_undefined = true});
    if (!value) {
      std::string message = "'";
      message += *word;
      message += "' is not a value of ";
      message += engine::EnumNames<E>::type_name();
      throw FormatError(message);
    }
    return *value;
  }

  template <class E>
  static E EnumFromNumber(int64_t number) {
    using U = std::underlying_type_t<E>;
    if (number < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
        number > static_cast<int64_t>(std::numeric_limits<U>::max())) {
      std::string message = "enumeration value out of range: ";
      message += std::to_string(number);
      throw FormatError(message);
    }
    return static_cast<E>(static_cast<U>(number));
  }
};
