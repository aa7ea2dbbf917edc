#pragma once
// Checks a text table against the rules every interface text must keep, so that
// a table written by hand or converted from data can be trusted by the lookup,
// by string formatting and by the label renderer:
//   - the table's length for its language;
//   - no null or empty element, and element 0 (None) holding "None";
//   - well-formed UTF-8;
//   - placeholders: only "{0}" to "{4}", no other brace, and exactly the
//     argument numbers that the callers of the id pass;
//   - markup: colour and underline tags only in the texts that carry them, in
//     their fixed order; icon tokens only from the interface font's list and only
//     in the texts that carry them; line feeds only where a text breaks;
//   - the rows a language fixes word for word.
// Each language adds its own rules (text/TextRules<Language>.cpp): where its
// contracts differ from English, and checks of its own wording and typography,
// some of which compare a text with the English one of its id.
// Tests run it over every table that exists.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "text/LocalizedStringID.h"

#define TEXT_TABLE_FAULT_KIND_VALUES(V, A) \
  V(Length)                                \
  V(Empty)                                 \
  V(NoneText)                              \
  V(Encoding)                              \
  V(Placeholder)                           \
  V(Markup)                                \
  V(IconToken)                             \
  V(LineFeed)                              \
  V(FixedText)                             \
  V(Untranslated)                          \
  V(Variant)                               \
  V(Typography)
ENGINE_ENUM(TextTableFaultKind, int, TEXT_TABLE_FAULT_KIND_VALUES)

// The tag sequence a text carries: none, the acceptance line of a legal
// document ("[3883CE]" around the document's name, then "[FFFFFF]"), or the
// underlined policies link ("[0066FF][u]...[/u][-]").
#define TEXT_MARKUP_VALUES(V, A) \
  V(None)                        \
  V(AcceptanceLine)              \
  V(PolicyLink)
ENGINE_ENUM(TextMarkup, int, TEXT_MARKUP_VALUES)

// What the text of one id must hold, in one language.
struct TextContract {
  uint8_t arguments = 0;   // bit n set: the text uses "{n}"; no other number
  uint8_t line_feeds = 0;  // exact number of line feeds
  bool icon_tokens = false;  // holds at least one icon token; without it, none
  TextMarkup markup = TextMarkup::None;

  bool operator==(const TextContract&) const = default;
};

struct TextTableFault {
  TextTableFaultKind kind;
  std::size_t index;  // the element; for Length, the table's length
  std::string message;
};

// One element as a language's own checks see it.
struct TextElement {
  std::size_t index;
  LocalizedStringID id;
  std::string_view text;
  // The English text of the id, when the check has a reference table.
  std::optional<std::string_view> reference;
  // What the text must hold in this language.
  TextContract contract;
  std::vector<TextTableFault>* faults;

  void Fault(TextTableFaultKind kind, const std::string& what) const;
};

// The rules of one language's table: its length, where its texts differ from
// the English contract, the rows it fixes word for word, and its own checks.
struct TextTableRules {
  struct Override {
    LocalizedStringID id;
    TextContract contract;
  };
  // A check of each element (neither null nor empty) after the shared ones.
  using ElementRule = std::function<void(const TextElement&)>;
  // A check of the whole table at once; the reference is empty without one.
  using TableRule = std::function<void(std::span<const std::string_view> table,
                                       std::span<const std::string_view> reference,
                                       std::vector<TextTableFault>& faults)>;

  // The female form of a text beside the base one.
  struct GenderPair {
    LocalizedStringID base;
    LocalizedStringID female;
    bool differs;  // the two texts differ; without it they are equal
  };
  // The placeholders of a text in the order in which they stand, once per use.
  struct PlaceholderOrder {
    LocalizedStringID id;
    std::vector<int> uses;
  };

  std::size_t min_length = LocalizedStringIDCount;
  std::size_t max_length = LocalizedStringIDCount;
  std::vector<Override> overrides;
  // Rows whose wording the language fixes (formats, fixed words).
  std::vector<std::pair<LocalizedStringID, std::string_view>> fixed_texts;

  // Compared with the reference table (English), when the check has one:
  // - the placeholders stand in the reference text's order and as often as
  //   there (only those the contract keeps), except where an order is given;
  bool placeholders_follow_reference = false;
  std::vector<PlaceholderOrder> placeholder_orders;
  // - these texts equal the reference text;
  std::vector<LocalizedStringID> same_as_reference;
  // - no other text equals its reference text, but for these (a language with
  //   its own words for everything still writes some alike).
  bool translates_every_text = false;
  std::vector<LocalizedStringID> may_equal_reference;

  std::vector<GenderPair> gender_variants;

  std::vector<ElementRule> element_rules;
  std::vector<TableRule> table_rules;

  // The contract of an id in this language.
  TextContract ContractOf(LocalizedStringID id) const;
  // The exact text of an id whose row this language fixes.
  std::optional<std::string_view> FixedTextOf(LocalizedStringID id) const;
  // The given order of an id's placeholders, if any.
  const std::vector<int>* PlaceholderOrderOf(LocalizedStringID id) const;

  static TextTableRules English();
  static TextTableRules French();
  static TextTableRules German();
  static TextTableRules Spanish();
};

class TextTableChecker {
 public:
  // The English contract of an id, which every language shares unless its
  // rules override it.
  static TextContract EnglishContractOf(LocalizedStringID id);

  // The interface font's icon names, which tokens must be spelled as.
  static std::span<const std::string_view> IconNames();

  // Every fault of the table, in element order (a length fault first), then
  // those of the language's table rules. With a reference table (the English
  // one), each text must also hold the same icon tokens as the reference text
  // of its id, in any order, and the language's rules that compare with English
  // run too.
  static std::vector<TextTableFault> Check(std::span<const std::string_view> table,
                                           const TextTableRules& rules,
                                           std::span<const std::string_view> reference = {});
};
