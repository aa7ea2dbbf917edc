#include "base/ParsingHelpers.h"

#include <algorithm>
#include <charconv>

const std::array<char, 2> ParsingHelpers::ms_splitChars = {' ', ','};

namespace {

constexpr int32_t kQuote = '"';

bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string Quoted(std::string_view text) {
  std::string out = "'";
  out += text;
  out += "'";
  return out;
}

}  // namespace

std::optional<std::string> ParsingHelpers::ReadWord(TextReader& reader) {
  const std::optional<std::string_view> word = reader.ReadWordView();
  if (!word) return std::nullopt;
  return std::string(*word);
}

void ParsingHelpers::ReadWord(TextReader& reader, std::string_view /*expectedWord*/) { (void)reader.ReadWordView(); }

std::optional<std::vector<std::string>> ParsingHelpers::ReadLine(TextReader& reader) {
  auto line = reader.ReadLine();
  if (!line) return std::nullopt;
  std::vector<std::string> parts;
  std::string_view rest = *line;
  while (!rest.empty()) {
    size_t end = rest.find_first_of(std::string_view(ms_splitChars.data(), ms_splitChars.size()));
    if (end == std::string_view::npos) end = rest.size();
    if (end > 0) parts.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return parts;
}

char32_t ParsingHelpers::ReadChar(TextReader& reader) {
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

std::string_view ParsingHelpers::TrimNumberSpace(std::string_view text) {
  while (!text.empty() && IsNumberSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsNumberSpace(text.back())) text.remove_suffix(1);
  return text;
}

int32_t ParsingHelpers::ParseInt32Fully(std::string_view text) {
  std::string_view digits = TrimNumberSpace(text);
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
    if (tooLarge) continue;
    magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    tooLarge = magnitude > (uint64_t{1} << 31);
  }
  const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  if (tooLarge || magnitude > limit) throw FormatError(Quoted(text) + " is out of the range of a 32-bit integer");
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
  const std::string_view trimmed = TrimNumberSpace(word);
  const auto is = [trimmed](std::string_view lower) {
    return trimmed.size() == lower.size() &&
           std::equal(trimmed.begin(), trimmed.end(), lower.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b; });
  };
  if (is("true")) return true;
  if (is("false")) return false;
  return std::nullopt;
}

bool ParsingHelpers::ParseBool(std::string_view word) {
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
