#pragma once
// Cutting blanks off both ends of a text. Which characters count as blanks is
// the caller's: most texts trim ASCII white space, some only blanks and tabs
// or only blanks and line ends.
#include <cstddef>
#include <string_view>

// Blank, tab, line feed, vertical tab, form feed and carriage return.
inline constexpr std::string_view AsciiWhiteSpace = " \t\n\v\f\r";

// The text without the characters of blanks at its start and at its end; the
// empty text when it holds nothing else.
constexpr std::string_view Trim(std::string_view text, std::string_view blanks = AsciiWhiteSpace) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
