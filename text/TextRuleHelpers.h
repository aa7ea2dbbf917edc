#pragma once
// Building blocks of the languages' text rules (text/TextRules<Language>.cpp):
// contract overrides, and the small text helpers their own checks share.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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

bool Listed(std::span<const LocalizedStringID> list, LocalizedStringID id);

// Letters of the Latin languages' words: ASCII letters and the letters of
// Latin-1 and Latin Extended-A (accents, ß, ñ, œ).
bool IsLetter(char32_t c);
// The words of a text (runs of letters), in order.
std::vector<std::u32string> Words(std::u32string_view text);
// Whether the text holds the word, as a whole word and with its case.
bool HoldsWord(std::u32string_view text, std::u32string_view word);

// Words that one text of a gender pair must not hold: the female texts none of
// the male forms of address, the male texts none of the female ones.
struct GenderWords {
  std::vector<LocalizedStringID> male_texts, female_texts;
  std::vector<std::u32string_view> male_words, female_words;
};
TextTableRules::ElementRule KeepsGender(GenderWords words);

// The spacing every language shares, reported through `fault`: blanks at either
// end as in the reference text (callers join some texts directly), no two
// blanks in a row, no blank before ",", "." or ")" nor after "(".
void CheckSpacing(const TextElement& e, std::u32string_view text, const std::function<void(const std::string&)>& fault);

}  // namespace text_rules
