#pragma once
// The token reader of the realm state stream and the space-separated records.
// Every reader of those texts goes through these static readers, so a
// malformed token always surfaces the same way: a FormatError naming what was
// expected and what was found. ReadWord itself never fails.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/enum_names.h"
#include "base/FormatError.h"
#include "base/TextReader.h"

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

 private:
  static const std::array<char, 2> ms_splitChars;

  [[noreturn]] static void ThrowMissingWord(std::string_view expected);
  static int32_t ParseInt32Fully(std::string_view text);
  static std::string_view TrimNumberSpace(std::string_view text);

  template <engine::NamedEnum E>
  static E ParseEnumName(const std::optional<std::string_view>& word) {
    if (!word) ThrowMissingWord(engine::EnumNames<E>::type_name());
    auto value = engine::EnumNames<E>::parse(
        TrimNumberSpace(*word), {.ignore_case = false, .accept_numbers = true, .allow_undefined = true});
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
