/*
 * Splits decoded texts into words and builds checks on them. Positions count code points, so a
 * text is decoded first and an umlaut is one step, not two bytes. HoldsWord rests on Words, and
 * KeepsGender on HoldsWord; CheckSpacing stands apart and hands its findings to the caller's
 * function instead of recording them.
 */
#include "text/TextRuleHelpers.h"

#include <algorithm>

namespace text_rules {

namespace {

using L = LocalizedStringID;

}  // namespace

bool Listed(std::span<const L> list, L id) { return std::find(list.begin(), list.end(), id) != list.end(); }

bool IsLetter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
         (c >= U'\u00C0' && c <= U'\u017F' && c != U'\u00D7' && c != U'\u00F7');
}

// Whatever is not a letter ends a word, digits, hyphens and "_" included: "Befehls- aufstellung"
// gives "Befehls" and "aufstellung".
std::vector<std::u32string> Words(std::u32string_view text) {
  std::vector<std::u32string> out;
  for (std::size_t k = 0; k < text.size();) {
    if (!IsLetter(text[k])) {
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < text.size() && IsLetter(text[end])) ++end;
    out.emplace_back(text.substr(k, end - k));
    k = end;
  }
  return out;
}

// Matches whole words, with case: "Königinnenpfad" does not hold "Königin".
bool HoldsWord(std::u32string_view text, std::u32string_view word) {
  for (const auto& w : Words(text))
    if (w == word) return true;
  return false;
}

TextTableRules::ElementRule KeepsGender(GenderWords words) {
  // The lists move into the returned rule, which runs after this function has ended.
  return [words = std::move(words)](const TextElement& e) {
    const bool male = Listed(words.male_texts, e.id);
    const bool female = Listed(words.female_texts, e.id);
    if (!male && !female) return;
    const std::u32string s = Decode(e.text);
    // An id in both lists is judged as female.
    for (std::u32string_view w : female ? words.male_words : words.female_words)
      if (HoldsWord(s, w))
        e.Fault(TextTableFaultKind::Variant, std::string(female ? "a female text with the male \"" : "a male text with the female \"") +
                                                 Encode(w) + "\"");
  };
}

// Does not drop repeats: three blanks in a row call fault twice with the same words, so a caller
// that wants one report filters them.
void CheckSpacing(const TextElement& e, std::u32string_view s, const std::function<void(const std::string&)>& fault) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    const char32_t after = i + 1 < s.size() ? s[i + 1] : U'\0';
    if (c == U' ' && after == U' ') fault("two blanks in a row");
    if (c == U' ' && (after == U',' || after == U';' || after == U':' || after == U'!' || after == U'?' ||
                      after == U')'))
      fault("a blank before \"" + Encode(std::u32string(1, after)) + "\"");
    // A blank before a full stop is the German ellipsis " ..."; a lone one is not.
    if (c == U' ' && after == U'.' && s.substr(i + 1, 3) != U"...")
      fault("a blank before \".\"");
    if (c == U'(' && after == U' ') fault("a blank after \"(\"");
  }
  // Blanks at either end are what callers join texts with: as in the reference.
  if (e.reference && !e.reference->empty() && !s.empty()) {
    if ((s.front() == U' ') != e.reference->starts_with(' '))
      fault("begins with a blank where English does not, or not where it does");
    if ((s.back() == U' ') != e.reference->ends_with(' '))
      fault("ends with a blank where English does not, or not where it does");
  }
}

}  // namespace text_rules
