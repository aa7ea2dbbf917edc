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
//     in the texts that carry them; line feeds only where a text breaks.
// Tests run it over every table that exists.
#include <cstddef>
#include <cstdint>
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
  V(LineFeed)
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

// The rules of one language's table: its length and where its texts differ
// from the English contract.
struct TextTableRules {
  struct Override {
    LocalizedStringID id;
    TextContract contract;
  };

  std::size_t min_length = LocalizedStringIDCount;
  std::size_t max_length = LocalizedStringIDCount;
  std::vector<Override> overrides;

  // The contract of an id in this language.
  TextContract ContractOf(LocalizedStringID id) const;

  static TextTableRules English();
  static TextTableRules French();
  static TextTableRules German();
  static TextTableRules Spanish();
};

struct TextTableFault {
  TextTableFaultKind kind;
  std::size_t index;  // the element; for Length, the table's length
  std::string message;
};

class TextTableChecker {
 public:
  // The English contract of an id, which every language shares unless its
  // rules override it.
  static TextContract EnglishContractOf(LocalizedStringID id);

  // The interface font's icon names, which tokens must be spelled as.
  static std::span<const std::string_view> IconNames();

  // Every fault of the table, in element order (a length fault first). With a
  // reference table (the English one), each text must also hold the same icon
  // tokens as the reference text of its id, in any order.
  static std::vector<TextTableFault> Check(std::span<const std::string_view> table,
                                           const TextTableRules& rules,
                                           std::span<const std::string_view> reference = {});
};
