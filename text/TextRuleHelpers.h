#pragma once
// Building blocks of the languages' text rules (text/TextRules<Language>.cpp):
// contract overrides, and the small text helpers their own checks share.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextTableChecker.h"

namespace text_rules {

// The English contract of an id with other argument numbers.
TextTableRules::Override WithArguments(LocalizedStringID id, uint8_t arguments);
// The English contract of an id with another number of line feeds.
TextTableRules::Override WithLineFeeds(LocalizedStringID id, uint8_t line_feeds);

// "Name (value): ", the start of every fault message about an element.
std::string Describe(std::size_t index);
std::string Num(std::size_t n);
// "U+00A0".
std::string CodePoint(char32_t c);

// The code points of a text; a malformed byte reads as U+FFFD (the encoding
// check reports it).
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);

// The placeholder numbers of a text in the order in which they stand, once per
// use: "{1} of {0} and {1}" gives 1, 0, 1.
std::vector<int> PlaceholderUses(std::string_view text);

}  // namespace text_rules
