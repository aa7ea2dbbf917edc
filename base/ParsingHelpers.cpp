/*
 * Turns the text that a TextReader delivers into words, characters, numbers and booleans, and
 * appends such values to strings in forms the readers take back. A read takes the reader's next
 * word and hands it to a parser; ReadFloat and ReadChar first try the bytes already in the window
 * and consume them only when the quick form fits. A missing or malformed value ends in a
 * FormatError, while the plain word, line and character reads report the end of the text through
 * their result. The only state carried from call to call is the reader's position, and a word view
 * must be parsed before the next read from that reader.
 */
#include "base/ParsingHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

const std::array<char, 2> ParsingHelpers::ms_splitChars = {' ', ','};

namespace {

constexpr int32_t kQuote = '"';

std::string Quoted(std::string_view text) {
  std::string out = "'";
  out += text;
  out += "'";
  return out;
}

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
  // This bound also keeps the mantissa from overflowing: eight digits reach at most 99999999,
  // which fits 32 bits, so the digits can be counted after the loops.
  if (end - p > 8) return std::nullopt;  // more than seven digits and a point
  uint32_t mantissa = 0;
  const char* digitsStart = p;
  for (; p != end && static_cast<unsigned char>(*p - '0') <= 9; ++p)
    mantissa = mantissa * 10 + static_cast<uint32_t>(*p - '0');
  size_t digits = static_cast<size_t>(p - digitsStart);
  size_t decimals = 0;
  if (p != end && *p == '.') {
    const char* fractionStart = ++p;
    for (; p != end && static_cast<unsigned char>(*p - '0') <= 9; ++p)
      mantissa = mantissa * 10 + static_cast<uint32_t>(*p - '0');
    decimals = static_cast<size_t>(p - fractionStart);
    digits += decimals;
  }
  // Leftover characters (an exponent, a blank, a second point) and words without a digit such as
  // "-" or "." end here. Eight digits without a point pass the length test above and are turned
  // away here, which also keeps the index into kPowers at 7 or below.
  if (p != end || digits == 0 || digits > 7) return std::nullopt;
  float value = static_cast<float>(mantissa);
  // "0.479" arrives here as mantissa 479 with three decimals, giving 479 / 1000.
  if (decimals > 0) value /= kPowers[decimals];
  // The sign is applied to the float, not the unsigned mantissa, so "-0" keeps its negative zero.
  return negative ? -value : value;
}

// Any form from_chars reads.
float ParseFloatFully(std::string_view text) {
  std::string_view digits = text;
  // from_chars takes no leading '+', so it is dropped here. "+-5" keeps its plus and therefore
  // fails instead of reading as -5.
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
  float value = 0.0f;
  const char* begin = digits.data();
  const char* end = begin + digits.size();
  auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  // from_chars succeeds on a valid beginning, so ptr must be compared with end to refuse "1.5x".
  // It also reads "inf" and "nan", which the isfinite test refuses.
  if (digits.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
    std::string message = "'";
    message += text;
    message += "' is not a number";
    throw FormatError(message);
  }
  return value;
}

}  // namespace

std::optional<std::string> ParsingHelpers::ReadWord(TextReader& reader) {
  const std::optional<std::string_view> word = reader.ReadWordView();
  if (!word) return std::nullopt;
  // The copy lets the caller keep the word past the next read, which ends the life of the view.
  return std::string(*word);
}

void ParsingHelpers::ReadWord(TextReader& reader, std::string_view /*expectedWord*/) { (void)reader.ReadWordView(); }

std::optional<std::vector<std::string>> ParsingHelpers::ReadLine(TextReader& reader) {
  auto line = reader.ReadLine();
  if (!line) return std::nullopt;
  std::vector<std::string> parts;
  // rest points into line, so line must stay unchanged during the loop; the parts are copies. An
  // empty line gives an empty vector, not none.
  std::string_view rest = *line;
  while (!rest.empty()) {
    size_t end = rest.find_first_of(std::string_view(ms_splitChars.data(), ms_splitChars.size()));
    if (end == std::string_view::npos) end = rest.size();
    // In "a, b" the comma ends "a", then the blank is found at position 0 and adds nothing, then
    // "b" follows.
    if (end > 0) parts.emplace_back(rest.substr(0, end));
    // The last part has no separator after it, so end + 1 would pass the end of rest, which
    // remove_prefix does not allow.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return parts;
}

char32_t ParsingHelpers::ReadChar(TextReader& reader) {
  // The usual case in the window: ASCII white space, then an ASCII character
  // and the ASCII separator after it.
  const std::string_view window = reader.Buffered();
  const char* p = window.data();
  const char* const end = p + window.size();
  while (p != end && TextReader::IsAsciiWhiteSpace(static_cast<unsigned char>(*p))) ++p;
  if (end - p >= 2 && static_cast<unsigned char>(p[0]) < 0x80 && static_cast<unsigned char>(p[1]) < 0x80) {
    // The count runs from the window's start, so the skipped white space is included: " A "
    // consumes three bytes.
    reader.Skip(static_cast<size_t>(p + 2 - window.data()));
    return static_cast<char32_t>(static_cast<unsigned char>(p[0]));
  }
  // Nothing has been consumed yet, so this path starts again at the leading white space. Read
  // refills the window and decodes characters beyond ASCII.
  int32_t c = reader.Read();
  while (c != TextReader::EndOfText && TextReader::IsWhiteSpace(c)) c = reader.Read();
  reader.Read();
  if (c == TextReader::EndOfText) return EndOfTextChar;
  return static_cast<char32_t>(c);
}

bool ParsingHelpers::ReadTokenBool(TextReader& reader) { return ReadInt32(reader) == 1; }

bool ParsingHelpers::ReadTokenBool(TextReader& reader, bool serverData) {
  if (serverData) return ParseBool(ReadWordView(reader));
  return ReadTokenBool(reader);
}

// ParseInt32 comes here with the whole text when its quick loop does not fit: a '+', surrounding
// white space, ten or more digits, no digits or a stray character.
int32_t ParsingHelpers::ParseInt32Fully(std::string_view text) {
  std::string_view digits = Trim(text);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // Only digits may follow the sign; the magnitude stops growing once it is
  // past the range, but every character is still checked.
  if (digits.empty()) throw FormatError(Quoted(text) + " is not an integer");
  uint64_t magnitude = 0;
  bool tooLarge = false;
  for (const char c : digits) {
    if (c < '0' || c > '9') throw FormatError(Quoted(text) + " is not an integer");
    // Skipping only the arithmetic makes "99999999999x" fail as not an integer rather than as out
    // of range.
    if (tooLarge) continue;
    magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    // The magnitude is at most 2^31 before each further digit, so the next step stays far below
    // the 64-bit limit.
    tooLarge = magnitude > (uint64_t{1} << 31);
  }
  // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is refused.
  const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  if (tooLarge || magnitude > limit) throw FormatError(Quoted(text) + " is out of the range of a 32-bit integer");
  // The negation is done in 64 bits because a magnitude of 2^31 has no positive int32_t form.
  if (negative) return static_cast<int32_t>(-static_cast<int64_t>(magnitude));
  return static_cast<int32_t>(magnitude);
}

int32_t ParsingHelpers::ParseInt32(const std::optional<std::string>& word) {
  if (!word) ThrowMissingWord("an integer");
  return ParseInt32(std::string_view(*word));
}

int32_t ParsingHelpers::ParseInt32(const std::optional<std::string_view>& word) {
  if (!word) ThrowMissingWord("an integer");
  return ParseInt32(*word);
}

std::optional<bool> ParsingHelpers::TryParseBool(std::string_view word) {
  const std::string_view trimmed = Trim(word);
  const auto is = [trimmed](std::string_view lower) {
    // The sizes must be compared first, since std::equal reads as many characters from lower as
    // trimmed holds. Only the word is folded, so lower must be given in lower case.
    return trimmed.size() == lower.size() &&
           std::equal(trimmed.begin(), trimmed.end(), lower.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b; });
  };
  if (is("true")) return true;
  if (is("false")) return false;
  return std::nullopt;
}

bool ParsingHelpers::ParseBool(std::string_view word) {
  // The condition tests whether a value was found, not the value, so "false" returns here too.
  if (const auto value = TryParseBool(word)) return *value;
  throw FormatError(Quoted(word) + " is not a boolean");
}

bool ParsingHelpers::ParseBool(const std::optional<std::string>& word) {
  if (!word) ThrowMissingWord("a boolean");
  return ParseBool(std::string_view(*word));
}

bool ParsingHelpers::ParseBool(const std::optional<std::string_view>& word) {
  if (!word) ThrowMissingWord("a boolean");
  return ParseBool(*word);
}

void ParsingHelpers::ThrowMissingWord(std::string_view expected) {
  std::string message = "expected ";
  message += expected;
  message += ", found the end of the text";
  throw FormatError(message);
}

int32_t ParsingHelpers::ReadIntInRange(TextReader& reader, int32_t minimum, int32_t maximum,
                                       std::string_view what) {
  // The word is consumed before the range test, so after a FormatError the reader already stands
  // behind it.
  const int32_t value = ReadInt(reader);
  if (value < minimum || value > maximum) {
    std::string message(what);
    message += " out of range: ";
    AppendInt(message, value);
    throw FormatError(message);
  }
  return value;
}

uint32_t ParsingHelpers::ReadUInt32(TextReader& reader) {
  const std::optional<std::string_view> word = reader.ReadWordView();
  if (!word) throw FormatError("missing unsigned number");
  uint32_t value = 0;
  const char* begin = word->data();
  const char* end = begin + word->size();
  // from_chars accepts no sign for an unsigned type, so '+' is stepped over here and "-1" still
  // fails. A lone "+" leaves an empty range and fails below.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (begin == end || ec != std::errc() || ptr != end) {
    throw FormatError("'" + std::string(*word) + "' is not an unsigned 32-bit number");
  }
  return value;
}

uint64_t ParsingHelpers::ParseUInt64(std::string_view word) {
  const std::optional<uint64_t> value = TryParseNumber<uint64_t>(word);
  if (!value) throw FormatError("'" + std::string(word) + "' is not an unsigned 64-bit number");
  return *value;
}

uint64_t ParsingHelpers::ReadUInt64(TextReader& reader) {
  const std::optional<std::string_view> word = reader.ReadWordView();
  if (!word) throw FormatError("missing unsigned number");
  return ParseUInt64(*word);
}

float ParsingHelpers::ParseFloat(std::string_view text) {
  if (const auto value = ParseShortDecimal(text)) return *value;
  return ParseFloatFully(text);
}

float ParsingHelpers::ParseFloat(const std::optional<std::string>& word) {
  if (!word) throw FormatError("expected a number, found the end of the text");
  return ParseFloat(std::string_view(*word));
}

float ParsingHelpers::ReadFloat(TextReader& reader) {
  // A plain decimal ended by ASCII white space is read straight from the
  // reader's window; anything else goes the long way from the same place.
  const std::string_view window = reader.Buffered();
  const char* p = window.data();
  float value = 0.0f;
  // On failure p has not moved and nothing is skipped, so the word read below starts at the same
  // place.
  if (TryReadShortDecimal(p, window.data() + window.size(), value)) {
    reader.Skip(static_cast<size_t>(p - window.data()));
    return value;
  }
  const std::optional<std::string_view> word = reader.ReadWordView();
  if (!word) throw FormatError("expected a number, found the end of the text");
  // A short decimal can still arrive here, for example in quotes or cut off by the end of the
  // window.
  if (const auto parsed = ParseShortDecimal(*word)) return *parsed;
  return ParseFloatFully(*word);
}

void ParsingHelpers::AppendInt(std::string& out, int64_t value) {
  // The longest value, "-9223372036854775808", takes 20 characters.
  char buffer[24];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) ptr = buffer;  // cannot happen with this buffer size
  // to_chars writes no terminating zero, so ptr marks where the text ends.
  out.append(buffer, ptr);
}

void ParsingHelpers::AppendFloat(std::string& out, float value) {
  char buffer[32];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) ptr = buffer;  // cannot happen with this buffer size
  out.append(buffer, ptr);
}

void ParsingHelpers::WriteInt(std::string& out, int64_t value) {
  AppendInt(out, value);
  out += ' ';
}

void ParsingHelpers::WriteFloat(std::string& out, float value) {
  AppendFloat(out, value);
  out += ' ';
}

// These words are read back by ReadBool; ReadTokenBool without server data expects a number
// instead.
void ParsingHelpers::WriteBool(std::string& out, bool value) { out += value ? "True " : "False "; }

// The word is written without quotes or escapes, so it must hold no white space: "a b" would read
// back as two words.
void ParsingHelpers::WriteWord(std::string& out, std::string_view word) {
  out += word;
  out += ' ';
}
