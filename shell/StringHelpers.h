#pragma once
#include <string>
#include <string_view>

#include "base/TimeHelpers.h"

class StringHelpers {
 public:
  // The text without its blanks (U+0020 only).
  static std::string RemoveSpaces(std::string_view text);
  // The text count times; "" for count <= 0.
  static std::string Repeat(std::string_view text, int count);
  // Splits a camel-case name into words with one blank at each boundary:
  // before an upper-case letter that starts a capitalised word after
  // capitals, before an upper-case letter that follows anything but an
  // upper-case letter, and between a letter and a non-letter
  // ("HTMLParser2" -> "HTML Parser 2"). Only ASCII letters count as letters.
  static std::string SplitCamel(std::string_view text);
  // "1d 2h", "3h", "4m 5s", "6s": the largest non-zero unit, with the next
  // smaller one for Pair, or for Dynamic when it is above 0.
  static std::string FormatTimePartialUnlocalized(float seconds, TimeHelpers::TimeFormat format);
};
