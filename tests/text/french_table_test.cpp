/*
 * Checks the French text table against the shared rule checker, against rows written out by hand
 * and against the English table. A text is found by the numeric value of its id, so the tests rely
 * on the table having one row for each id, in id order; the size check and the named rows guard
 * that. One test reports what the checker finds, and the others pin single texts and characters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "text/LocalizedStringsEnglish.h"
#include "text/LocalizedStringsFrench.h"
#include "text/TextTableChecker.h"

namespace {

using L = LocalizedStringID;

std::string_view French(L id) { return LocalizedStringsFrench::Strings[static_cast<std::size_t>(static_cast<int>(id))]; }
std::string_view English(L id) {
  return LocalizedStringsEnglish::Strings[static_cast<std::size_t>(static_cast<int>(id))];
}
std::string Name(L id) { return std::string(engine::EnumNames<L>::name(id)); }

std::string Describe(const std::vector<TextTableFault>& faults) {
  std::string out;
  for (const auto& f : faults) out += f.message + "\n";
  return out;
}

// Every rule of the French table, those that compare with English included.
TEST(FrenchTable, KeepsEveryRuleOfTheChecker) {
  const auto faults =
      TextTableChecker::Check(LocalizedStringsFrench::Strings, TextTableRules::French(), LocalizedStringsEnglish::Strings);
  EXPECT_TRUE(faults.empty()) << Describe(faults);
}

TEST(FrenchTable, NamesEveryId) {
  // Asserted first, because French() indexes the table without a bounds check.
  ASSERT_EQ(LocalizedStringsFrench::Strings.size(), LocalizedStringIDCount);
  EXPECT_EQ(French(L::Button_Label_Close), "Fermer");
  EXPECT_EQ(French(L::None), "None");
  for (std::string_view text : LocalizedStringsFrench::Strings) EXPECT_FALSE(text.empty());
}

// Rows that a format, a separator or a button fixes, blanks included.
TEST(FrenchTable, FixedRowsAreVerbatim) {
  const auto rules = TextTableRules::French();
  // An empty rule list would let the loop below pass without checking a row.
  ASSERT_FALSE(rules.fixed_texts.empty());
  for (const auto& [id, text] : rules.fixed_texts) EXPECT_EQ(French(id), text) << Name(id);
  // These rows are spelled out here, apart from the rules, so the same wrong text in both the
  // table and fixed_texts still fails.
  const std::pair<L, std::string_view> rows[] = {
      {L::Infopanel_Days_Hours, "{0}j {1}h"},
      {L::Infopanel_Days, "{0}j"},
      {L::Infopanel_Hours_Minutes, "{0}h {1}m"},
      {L::Miscellaneous_CostFormat, "{1} {0}"},
      {L::Miscellaneous_ColonSeparator, " : "},
      {L::Button_Label_Close, "Fermer"},
  };
  for (const auto& [id, text] : rows) EXPECT_EQ(French(id), text) << Name(id);
}

// The no-break spaces of the texts that carry U+00A0, and the apostrophes of
// the consent lines.
TEST(FrenchTable, SpecialCharactersStandWhereTheyBelong) {
  for (L id : {L::MainMenu_ReadAndAccept4, L::MainMenu_ReadAndAcceptUpdated4})
    EXPECT_TRUE(French(id).ends_with("{3}\u00A0")) << Name(id);
  for (L id : {L::Daily_Realm_Quest18_Objective, L::Daily_Realm_Quest19_Objective}) {
    EXPECT_NE(French(id).find("\u00AB\u00A0"), std::string_view::npos) << Name(id);
    EXPECT_NE(French(id).find("\u00A0\u00BB"), std::string_view::npos) << Name(id);
  }
  for (L id : {L::Facebook_Message_Resp_HAS_REALM, L::Privacy_Policy_Acknowledgement, L::TOS_Policy_Acknowledgement,
               L::EULA_Policy_Acknowledgement})
    EXPECT_NE(French(id).find("\u2019"), std::string_view::npos) << Name(id);
  // Adds one for a text that holds "_" at all, so a text with three of them counts once; 201 such
  // texts pass and 200 fail.
  std::size_t with_no_break = 0;
  for (std::string_view text : LocalizedStringsFrench::Strings) with_no_break += text.find('_') != std::string_view::npos;
  EXPECT_GT(with_no_break, 200u) << "French sets its high punctuation with no-break spaces";
}

// The warning's twin id repeats the French warning, as it does in English.
TEST(FrenchTable, TheWarningsTwinIsTheFrenchWarning) {
  EXPECT_EQ(English(L::SkipRegistrationWarning), English(L::Skip_Registration_Warning));
  // The French text must differ from the English one; otherwise a table that merely copied English
  // would satisfy the twin check below.
  EXPECT_NE(French(L::Skip_Registration_Warning), English(L::Skip_Registration_Warning));
  EXPECT_EQ(French(L::SkipRegistrationWarning), French(L::Skip_Registration_Warning));
}

}  // namespace
