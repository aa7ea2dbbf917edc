/*
 * Runs TextTableChecker against tables whose faults are known, first synthetic ones and then the
 * four shipped ones. FixtureTable turns the TextTableRules of a language into a table that should
 * yield no faults; a test then overwrites a text, hands view() to Check and compares the kind and
 * index of what comes back. Texts are planted after construction, because the constructor derives
 * some texts from others. Rules that compare a language with English are exercised by passing an
 * English table as the third argument of Check, and the remaining tests leave that argument out.
 * Check works on views into strings that the caller owns, so the table has to outlive the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "text/LocalizedStringsEnglish.h"
#include "text/LocalizedStringsFrench.h"
#include "text/LocalizedStringsGerman.h"
#include "text/LocalizedStringsSpanish.h"
#include "text/TextTableChecker.h"

namespace {

using L = LocalizedStringID;
using Kind = TextTableFaultKind;

// The numeric value of an id is the position of its text in a table, and also the index that a
// fault on that text reports. Church_Name, for instance, is element 1.
std::size_t At(L id) { return static_cast<std::size_t>(static_cast<int>(id)); }

// A table whose every text keeps the rules of a language: its fixed rows as
// they read, else a word, the placeholders (in the language's order where it
// gives one), an icon, the tags and the line feeds that its contract asks for,
// and the female variants equal to or differing from their base texts.
class FixtureTable {
 public:
  // With a reference table, the texts that must read as the reference ones
  // are taken from it.
  explicit FixtureTable(const TextTableRules& rules, std::size_t length = LocalizedStringIDCount,
                        std::string word = "Text", std::span<const std::string_view> reference = {})
      : word_(std::move(word)) {
    // The length may be smaller or larger than the number of ids, which the length cases rely on.
    // Each later step that writes by id therefore compares the index with length first.
    texts_.resize(length);
    for (std::size_t k = 0; k < length; ++k) texts_[k] = Conforming(rules, k);
    // Element 0 has to read "None" whatever the fixture word is. A table of length 0 has no such
    // element, hence the guard.
    if (length > 0) texts_[0] = "None";
    // Copied before the variants and the paired texts are settled, so that those pick up the
    // reference wording of their base. With the default empty reference no index passes the second
    // test, and these ids keep the text that Conforming gave them.
    for (L id : rules.same_as_reference)
      if (At(id) < length && At(id) < reference.size()) texts_[At(id)] = std::string(reference[At(id)]);
    // Both texts of a pair start from the same word and can come out identical. Where the rules
    // want them to differ, " her" is then added to the female one, so "Texte" becomes "Texte her";
    // where they must agree, the female text is overwritten with its base. A pair that reaches
    // beyond a shortened table is skipped, even if one of its two ids is present.
    for (const auto& pair : rules.gender_variants) {
      if (At(pair.female) >= length || At(pair.base) >= length) continue;
      std::string& female = texts_[At(pair.female)];
      if (!pair.differs)
        female = texts_[At(pair.base)];
      else if (female == texts_[At(pair.base)])
        female += " her";
    }
    // Comes after the variants so that the second text copies the first in its final form. The
    // direction matters: the first text is the source and stays as it is.
    for (const auto& [first, second] : rules.same_texts)
      if (At(first) < length && At(second) < length) texts_[At(second)] = texts_[At(first)];
    // views_ is empty up to here. Publishing once at the end is enough, since no step of the
    // constructor reads the table through its views.
    Publish();
  }

  // Replaces one text in a finished table without touching the texts derived from it: a female
  // variant or the twin of a pair keeps its old wording, which is how the variant cases create a
  // mismatch. at() throws for an id beyond the table instead of writing past its end.
  void Set(L id, std::string text) {
    texts_.at(At(id)) = std::move(text);
    Publish();
  }
  // Changes the view alone, to one with a null data pointer, and leaves the owned string as it
  // was. Set cannot produce this state, because the view of an empty std::string still has a valid
  // pointer. Call it last: the next Set rebuilds the views and the null is gone.
  void SetNull(L id) { views_.at(At(id)) = std::string_view(); }
  // Reads the owned string, so it still returns the earlier text after SetNull. The reference
  // points into the table and sees later calls to Set.
  const std::string& Text(L id) const { return texts_.at(At(id)); }
  // The span borrows views_, which in turn borrow texts_. Whoever reads it, a checker or another
  // fixture that takes it as reference, needs this table to be alive.
  std::span<const std::string_view> view() const { return views_; }

 private:
  // Builds one text from the rules alone. With the word "Text", arguments 0b11, no order or parts
  // of the language's own and an icon required, the result is "Text {0} {1} 5<FoodSmall>".
  std::string Conforming(const TextTableRules& rules, std::size_t k) const {
    // Elements past the last id occur in a table that was built too long on purpose. They are
    // answered before the cast below, so the rules are never asked about a value that is no id.
    if (k >= LocalizedStringIDCount) return "Extra";
    const auto id = static_cast<L>(static_cast<int>(k));
    // A fixed row is returned untouched: adding the word, a placeholder or an icon to it would
    // change the very wording that the rules prescribe.
    if (auto fixed = rules.FixedTextOf(id)) return std::string(*fixed);
    const TextContract c = rules.ContractOf(id);
    std::string s = word_;
    std::vector<int> order;
    // A null pointer means that the language gives no order of its own for this id. The argument
    // bits then supply ascending numbers: 0b111 becomes 0, 1, 2.
    if (const auto* given = rules.PlaceholderOrderOf(id)) {
      order = *given;
    } else {
      for (int n = 0; n < 5; ++n)
        if (c.arguments & (1u << n)) order.push_back(n);
    }
    // The parts the language fixes stand where their first placeholder
    // falls, the others at the end.
    auto parts = rules.QuotedPartsOf(id);
    // These two lists keep the text free of repetition: placed marks the parts already written,
    // covered holds the placeholder numbers that came in with them.
    std::vector<bool> placed(parts.size(), false);
    std::vector<int> covered;
    // With the order 0, 1 and the single part "Rang_{1}", the number 0 is found in no part and is
    // written bare, then 1 brings in the whole part. The word "Wort" thus grows to "Wort {0}
    // Rang_{1}", which keeps both the order and the fixed wording.
    for (int n : order) {
      const std::string item = "{" + std::to_string(n) + "}";
      bool by_part = false;
      for (std::size_t p = 0; p < parts.size(); ++p) {
        // A part that is already in the text is passed over, even if it holds this placeholder
        // too. The covered list then decides whether anything is still to be written.
        if (placed[p] || parts[p].find(item) == std::string_view::npos) continue;
        s += " " + std::string(parts[p]);
        placed[p] = by_part = true;
        // A part can hold several placeholders. If it has {0} and {1}, meeting 0 writes the part
        // and records both numbers, so that 1 is not appended a second time when its turn comes.
        for (int m = 0; m < 5; ++m)
          if (parts[p].find(std::string("{").append(std::to_string(m)).append("}")) != std::string_view::npos)
            covered.push_back(m);
        // One part per placeholder will do. Another part with the same placeholder waits for a
        // later number, or for the loop that appends what is left.
        break;
      }
      if (!by_part && std::find(covered.begin(), covered.end(), n) == covered.end()) s += " " + item;
    }
    bool part_icons = false;
    // Parts without a placeholder are never reached by the loop above, yet the rules still ask for
    // them, so they go at the end. The same pass notes whether any part, placed early or late,
    // brings an icon along.
    for (std::size_t p = 0; p < parts.size(); ++p) {
      if (!placed[p]) s += " " + std::string(parts[p]);
      part_icons = part_icons || parts[p].find('<') != std::string_view::npos;
    }
    // The sample icon is left out when a part already has one. A further token would make the text
    // differ from the English text of the same id, whose icon tokens are compared with it when a
    // reference is given.
    if (c.icon_tokens && !part_icons) s += " 5<FoodSmall>";
    // The order of the tags is part of the rule: the same pair swapped around is one of the
    // planted Markup faults.
    if (c.markup == TextMarkup::AcceptanceLine) s += " I accept the [3883CE]Policy[FFFFFF].";
    if (c.markup == TextMarkup::PolicyLink) s += "[0066FF][u]These Policies[/u][-]";
    // A word follows each line feed, so the text neither ends in a line feed nor has two of them
    // side by side.
    for (int n = 0; n < c.line_feeds; ++n) s += "\nmore";
    return s;
  }

  // Has to run after every change to texts_. A string_view holds an address and a length, and
  // assigning to a string can change both; short strings may even keep their characters inside the
  // string object itself. All views are rebuilt, including any that SetNull had replaced.
  void Publish() { views_.assign(texts_.begin(), texts_.end()); }

  std::string word_;
  // Owns the characters. Its size is fixed by the constructor; later calls replace single
  // elements.
  std::vector<std::string> texts_;
  // Runs parallel to texts_: element k views texts_[k], unless SetNull has put a null view there.
  std::vector<std::string_view> views_;
};

// Feeds the failure messages, one line per fault. The index is not printed, so the reader depends
// on the message to name the id, which FindsEachKindOfFault verifies.
std::string Describe(const std::vector<TextTableFault>& faults) {
  std::string out;
  for (const auto& f : faults)
    out += std::string(engine::EnumNames<Kind>::name(f.kind)) + " " + f.message + "\n";
  return out;
}

// Checks the fixture as much as the checker. The tests that plant a single text assume that an
// untouched table yields no faults, so if this one fails, look here before reading the failures
// further down.
TEST(TextTableChecker, ConformingTablesPass) {
  struct Case {
    const char* language;
    TextTableRules rules;
  };
  const Case cases[] = {
      {"English", TextTableRules::English()},
      {"French", TextTableRules::French()},
      {"German", TextTableRules::German()},
      {"Spanish", TextTableRules::Spanish()},
  };
  for (const auto& c : cases) {
    FixtureTable table(c.rules, c.rules.max_length);
    EXPECT_TRUE(TextTableChecker::Check(table.view(), c.rules).empty())
        << c.language << ":\n" << Describe(TextTableChecker::Check(table.view(), c.rules));
  }
}

// The English rows whose wording the system relies on keep the contract of
// their ids.
TEST(TextTableChecker, FixedEnglishRowsKeepTheirContract) {
  // The fixture meets the contracts with made-up texts; these rows replace them with real wording,
  // to show that the contract of each id fits the sentence it was written for.
  const auto rules = TextTableRules::English();
  FixtureTable table(rules);
  const std::pair<L, const char*> rows[] = {
      {L::Infopanel_Days_Hours, "{0}d {1}h"},
      {L::Infopanel_Hours_Minutes, "{0}h {1}m"},
      {L::Infopanel_Minutes_Seconds, "{0}m {1}s"},
      {L::Infopanel_Days, "{0}d"},
      {L::Infopanel_Hours, "{0}h"},
      {L::Infopanel_Minutes, "{0}m"},
      {L::Infopanel_Seconds, "{0}s"},
      {L::Miscellaneous_CostFormat, "{0} {1}"},
      {L::Miscellaneous_ColonSeparator, ": "},
      {L::Cost_Message_ResourcesRequired, "Resources required: {0}"},
      {L::Castle_UpgradeCondition_Connections, "Must be connected to {0} other Rank {1} Castles."},
      {L::AdvInfoPanel_Upgrade2_Quarry,
       "Mine ({0}): {1}<StoneSmall>, {2}<CraftingMaterialSmall>, {3}<SilverSmall>, {4}<GoldSmall>"},
      {L::AdvInfoPanel_Upgrade2_Farm, "Harvest ({0}): {1}<FoodSmall>"},
      {L::General_Message_Disconnected, "You have been disconnected from the server, please try again."},
      {L::General_Message_Timeout, "Connection to the server timed out. Please try again."},
      {L::Contacting_Server_Message, "Contacting server"},
      {L::Policy_connection_timeout, "Failed to connect to the server. Retrying in {0} seconds."},
      {L::Registration_Text_TermsOfService_Policies, "[0066FF][u]These Policies[/u][-]"},
      {L::Privacy_Policy_Acknowledgement, "I accept the [3883CE]Privacy Policy[FFFFFF]."},
  };
  // All rows go in before the one check, so a failure lists every row that breaks its contract and
  // not just the first.
  for (const auto& [id, text] : rows) table.Set(id, text);
  const auto faults = TextTableChecker::Check(table.view(), rules);
  EXPECT_TRUE(faults.empty()) << Describe(faults);
}

TEST(TextTableChecker, ContractsOfSingleIds) {
  struct Case {
    L id;
    TextContract expected;
  };
  // Bit n of arguments stands for the placeholder {n}: 0b1 asks for {0}, 0b11111 for {0} to {4}.
  // Fields that a case does not name keep their defaults, so the comparison also proves that the
  // id asks for nothing more. Church_Name with its empty contract must have no placeholder, icon,
  // tag or line feed.
  const Case cases[] = {
      {L::None, {}},
      {L::Church_Name, {}},
      {L::Infopanel_WorkerLifetime, {}},
      {L::Policy_connection_timeout, {.arguments = 0b1}},
      {L::Gold_Message_HowToAcquire_Female, {.arguments = 0b1, .icon_tokens = true}},
      {L::Miscellaneous_CostFormat, {.arguments = 0b11}},
      {L::GoldGift_Description_GoldBonus, {.arguments = 0b111}},
      {L::MainMenu_ReadAndAcceptUpdated4, {.arguments = 0b1111}},
      {L::AdvInfoPanel_Upgrade2_Quarry, {.arguments = 0b11111, .icon_tokens = true}},
      {L::AdvInfoPanel_Info_PineTrees, {.icon_tokens = true}},
      {L::UnitCustomise_ResetSkill_Confirm_Description, {.line_feeds = 1}},
      {L::EULA_Policy_Acknowledgement, {.markup = TextMarkup::AcceptanceLine}},
      {L::Registration_Text_TermsOfService_Policies, {.markup = TextMarkup::PolicyLink}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TextTableChecker::EnglishContractOf(c.id), c.expected) << engine::EnumNames<L>::name(c.id);
}

// Guards the contracts as a whole, where the cases above sample single ids. An id that goes from
// one placeholder to two, for example, would turn the first totals from 339 and 67 into 338 and
// 68, so a deliberate change of a contract has to be repeated in these numbers.
TEST(TextTableChecker, ContractTotals) {
  // The index is the number of placeholders, from 0 to 5. The bucket for none is filled but not
  // compared, so a new id with an empty contract leaves the expected totals alone.
  std::size_t by_arguments[6] = {};
  std::size_t with_icons = 0, with_line_feeds = 0, with_tags = 0;
  for (std::size_t k = 0; k < LocalizedStringIDCount; ++k) {
    const auto c = TextTableChecker::EnglishContractOf(static_cast<L>(static_cast<int>(k)));
    // Counts the unbroken run of set bits from bit 0 upwards. For 0b111 the run is 3 and (1 << 3)
    // - 1 is 7, the same value. For 0b101 the run ends at 1, the mask is 1 and the comparison with
    // 5 fails, which reveals the gap at {1}.
    int n = 0;
    while (c.arguments & (1u << n)) ++n;
    ASSERT_EQ(c.arguments, (1u << n) - 1) << "value " << k << ": arguments with a gap";
    ++by_arguments[n];
    // A bool adds 0 or 1, so the icon and tag totals count ids. line_feeds is a number, so its
    // total counts the line feeds themselves, and an id that asks for two would add 2.
    with_icons += c.icon_tokens;
    with_line_feeds += c.line_feeds;
    with_tags += c.markup != TextMarkup::None;
  }
  EXPECT_EQ(by_arguments[1], 339u);
  EXPECT_EQ(by_arguments[2], 67u);
  EXPECT_EQ(by_arguments[3], 6u);
  EXPECT_EQ(by_arguments[4], 2u);
  EXPECT_EQ(by_arguments[5], 1u);
  EXPECT_EQ(with_icons, 96u);
  EXPECT_EQ(with_line_feeds, 6u);
  EXPECT_EQ(with_tags, 4u);
  EXPECT_EQ(TextTableChecker::IconNames().size(), 18u);
}

// Each fault, planted in an otherwise conforming table, is found at its element
// and is the only one found.
TEST(TextTableChecker, FindsEachKindOfFault) {
  struct Case {
    const char* what;
    L id;
    const char* text;  // nullptr: a null element
    Kind kind;
    // English unless a case says otherwise; the cases at the end name the language whose form
    // departs from it.
    TextTableRules rules = TextTableRules::English();
  };
  // Each text breaks one rule and keeps the others. "Retrying in {0:D2} s {0}" has a plain {0} as
  // well, so that the format part is not joined by a missing placeholder. "{0} {2}" lacks {1} and
  // adds {2}, yet must count as one fault. The empty last element is one of two warnings that have
  // to read alike, and still gives Empty alone, with no Variant beside it.
  const Case cases[] = {
      {"empty element", L::Church_Name, "", Kind::Empty},
      {"null element", L::Button_Label_Close, nullptr, Kind::Empty},
      {"empty last element", L::SkipRegistrationWarning, "", Kind::Empty},
      {"element 0 is not None", L::None, "none", Kind::NoneText},
      {"truncated sequence", L::Church_Name, "Caf\xC3", Kind::Encoding},
      {"stray continuation byte", L::Church_Name, "Caf\xA9", Kind::Encoding},
      {"overlong two-byte form", L::Church_Name, "\xC0\xAF", Kind::Encoding},
      {"overlong three-byte form", L::Church_Name, "\xE0\x80\xAF", Kind::Encoding},
      {"beyond the last code point", L::Church_Name, "\xF4\x90\x80\x80", Kind::Encoding},
      {"surrogate", L::Church_Name, "\xED\xA0\x80", Kind::Encoding},
      {"missing placeholder", L::Policy_connection_timeout, "Retrying soon.", Kind::Placeholder},
      {"placeholder the callers do not pass", L::Policy_connection_timeout, "Retrying in {0} or {1}.",
       Kind::Placeholder},
      {"placeholder gap", L::Miscellaneous_CostFormat, "{0} {2}", Kind::Placeholder},
      {"placeholder in a text without arguments", L::Church_Name, "Church {0}", Kind::Placeholder},
      {"placeholder beyond {4}", L::Church_Name, "Church {5}", Kind::Placeholder},
      {"format part", L::Policy_connection_timeout, "Retrying in {0:D2} s {0}", Kind::Placeholder},
      {"lone closing brace", L::Church_Name, "Church }", Kind::Placeholder},
      {"lone opening brace", L::Church_Name, "Church {", Kind::Placeholder},
      {"acceptance line without tags", L::TOS_Policy_Acknowledgement, "I accept the policy.", Kind::Markup},
      {"acceptance tags swapped", L::TOS_Policy_Acknowledgement, "I accept [FFFFFF]the policy[3883CE].",
       Kind::Markup},
      {"policy link without its closing tag", L::Registration_Text_TermsOfService_Policies,
       "[0066FF][u]These Policies[/u]", Kind::Markup},
      {"colour tag in a plain text", L::Church_Name, "[FF0000]Church", Kind::Markup},
      {"unclosed bracket", L::Church_Name, "Church [", Kind::Markup},
      {"stray closing bracket", L::Church_Name, "Church ]", Kind::Markup},
      {"unknown icon", L::AdvInfoPanel_Info_PineTrees, "Wood 5<Wood>", Kind::IconToken},
      {"icon text without icon", L::AdvInfoPanel_Info_PineTrees, "Wood 5", Kind::IconToken},
      {"icon in a plain text", L::Church_Name, "Church <GoldSmall>", Kind::IconToken},
      {"line feed in a plain text", L::Church_Name, "Chu\nrch", Kind::LineFeed},
      {"missing line feed", L::Water_Sources_Blocked, "Blocked.", Kind::LineFeed},
      {"two line feeds", L::Water_Sources_Blocked, "Blocked.\n\nUnblock it.", Kind::LineFeed},
      // Where a language differs from English, the English form is a fault.
      {"French leaves out the building", L::ArmySetup_Header_Detached, "Detached from {0}", Kind::Placeholder,
       TextTableRules::French()},
      {"French gives the rank as {1}", L::Upgrade_Base_Requirement1, "{0} castles of rank {0}",
       Kind::Placeholder, TextTableRules::French()},
      {"German writes one paragraph", L::Water_Sources_Blocked, "Blocked.\nUnblock it.", Kind::LineFeed,
       TextTableRules::German()},
      {"Spanish writes one paragraph", L::Water_Sources_Blocked_Confirm_Unblock_Message, "\u00BFSeguro?\nS\u00ED.",
       Kind::LineFeed, TextTableRules::Spanish()},
  };
  for (const auto& c : cases) {
    FixtureTable table(c.rules, c.rules.max_length);
    // An empty text and a null one both have length 0 and differ in the data pointer. Either must
    // be reported as Empty.
    if (c.text)
      table.Set(c.id, c.text);
    else
      table.SetNull(c.id);
    const auto faults = TextTableChecker::Check(table.view(), c.rules);
    // Stops the test before faults[0] is read from an empty vector. A wrong count, by contrast, is
    // only noted, so that the first fault is still compared.
    ASSERT_FALSE(faults.empty()) << c.what;
    EXPECT_EQ(faults.size(), 1u) << c.what << ":\n" << Describe(faults);
    EXPECT_EQ(faults[0].kind, c.kind) << c.what << ":\n" << Describe(faults);
    // The index places the fault for code, and the name of the id inside the message places it for
    // whoever reads the output. Both are required here.
    EXPECT_EQ(faults[0].index, At(c.id)) << c.what;
    EXPECT_NE(faults[0].message.find(engine::EnumNames<L>::name(c.id)), std::string::npos) << faults[0].message;
  }
}

// Counterpart to the last cases above: what is a fault under the rules of one language has to pass
// under those of the language that writes it that way.
TEST(TextTableChecker, LanguageFormsPassUnderTheirOwnRules) {
  struct Case {
    const char* what;
    L id;
    const char* text;
    TextTableRules rules;
  };
  // "{0} castles of rank {0}" passes in English, which asks for {0} alone there and lets it
  // repeat, while French also wants {1}. "1 < 2 > 0 <>" shows that angle brackets without a name
  // between them are not icon tokens. The last literal is split after \x9F because a hex escape
  // swallows every hex digit that follows, and the e of "en" is one.
  const Case cases[] = {
      {"French without the building", L::ArmySetup_Header_Detached, "Detached", TextTableRules::French()},
      {"French rank as {1}", L::Upgrade_Base_Requirement1, "{0} castles of rank {1}", TextTableRules::French()},
      {"French reorders arguments", L::Miscellaneous_CostFormat, "{1} {0}", TextTableRules::French()},
      {"a placeholder used twice", L::Upgrade_Base_Requirement1, "{0} castles of rank {0}",
       TextTableRules::English()},
      {"German one paragraph", L::Water_Sources_Blocked, "Blocked.", TextTableRules::German()},
      {"Spanish one paragraph", L::Water_Sources_Blocked_Confirm_Unblock_Message, "\u00BFSeguro? S\u00ED.",
       TextTableRules::Spanish()},
      {"Spanish keeps the other line feed", L::Water_Sources_Blocked, "Blocked.\nUnblock it.",
       TextTableRules::Spanish()},
      {"icons that touch words", L::AdvInfoPanel_Upgrade2_CattleFarm, "{0}<GoldSmall>{1}_<HonourSmall>{2}",
       TextTableRules::German()},
      {"angle brackets around no name", L::Church_Name, "1 < 2 > 0 <>", TextTableRules::English()},
      {"non-ASCII text", L::Button_Label_Close, "Schlie\xC3\x9F" "en \xE2\x80\x9E\xF0\x9F\x8F\xB0\xE2\x80\x9C",
       TextTableRules::English()},
  };
  for (const auto& c : cases) {
    FixtureTable table(c.rules, c.rules.max_length);
    table.Set(c.id, c.text);
    const auto faults = TextTableChecker::Check(table.view(), c.rules);
    EXPECT_TRUE(faults.empty()) << c.what << ":\n" << Describe(faults);
  }
}

TEST(TextTableChecker, TableLength) {
  struct Case {
    const char* what;
    TextTableRules rules;
    std::size_t length;
    bool fault;
  };
  const std::size_t all = LocalizedStringIDCount;
  // The cases differ from the full length by a single element, in both directions for English, so
  // a bound that is off by one shows up. The empty table is the extreme case, where not even
  // element 0 exists.
  const Case cases[] = {
      {"English complete", TextTableRules::English(), all, false},
      {"English one short", TextTableRules::English(), all - 1, true},
      {"English one over", TextTableRules::English(), all + 1, true},
      {"French with every id", TextTableRules::French(), all, false},
      {"French without the last id", TextTableRules::French(), all - 1, true},
      {"German one short", TextTableRules::German(), all - 1, true},
      {"empty table", TextTableRules::Spanish(), 0, true},
  };
  for (const auto& c : cases) {
    FixtureTable table(c.rules, c.length);
    const auto faults = TextTableChecker::Check(table.view(), c.rules);
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << c.what << ":\n" << Describe(faults);
      continue;
    }
    // One fault stands for the whole difference in length. The absent ids are not reported one by
    // one, and an empty table gets no extra complaint about its missing "None". The index of the
    // fault is the length of the table itself: 0 for the empty one.
    ASSERT_EQ(faults.size(), 1u) << c.what << ":\n" << Describe(faults);
    EXPECT_EQ(faults[0].kind, Kind::Length) << c.what;
    EXPECT_EQ(faults[0].index, c.length) << c.what;
  }
}

TEST(TextTableChecker, ComparesIconTokensWithTheReferenceTable) {
  const auto english_rules = TextTableRules::English();
  FixtureTable english(english_rules);
  // Planted before the French tables are built, since they take this table as their reference. The
  // five placeholders and four icons make it possible to lose, move and change a token
  // independently.
  english.Set(L::AdvInfoPanel_Upgrade2_Quarry,
              "Mine ({0}): {1}<StoneSmall>, {2}<CraftingMaterialSmall>, {3}<SilverSmall>, {4}<GoldSmall>");
  const auto french_rules = TextTableRules::French();

  struct Case {
    const char* what;
    const char* text;
    bool fault;
  };
  // What has to agree is which tokens occur and how often, not where they stand. Moving gold and
  // silver to the front passes. Putting <GoldSmall> in the place of <SilverSmall> fails although
  // both are known icons, because gold then occurs twice and silver not at all.
  const Case cases[] = {
      {"same tokens", "Extraire ({0})_: {1}<StoneSmall>, {2}<CraftingMaterialSmall>, {3}<SilverSmall>, {4}<GoldSmall>",
       false},
      {"tokens moved", "<GoldSmall><SilverSmall> ({0})_: {1}<StoneSmall>, {2}<CraftingMaterialSmall>, {3}, {4}", false},
      {"token lost", "Extraire ({0})_: {1}<StoneSmall>, {2}<CraftingMaterialSmall>, {3}, {4}<GoldSmall>", true},
      {"token changed", "Extraire ({0})_: {1}<StoneSmall>, {2}<CraftingMaterialSmall>, {3}<GoldSmall>, {4}<GoldSmall>",
       true},
  };
  for (const auto& c : cases) {
    // "Texte" is not the "Text" of the English fixture; with the same word in both, rows would be
    // reported as left untranslated. The English view also supplies the ids whose text has to be
    // the same in both tables.
    FixtureTable french(french_rules, french_rules.max_length, "Texte", english.view());
    french.Set(L::AdvInfoPanel_Upgrade2_Quarry, c.text);
    const auto faults = TextTableChecker::Check(french.view(), french_rules, english.view());
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << c.what << ":\n" << Describe(faults);
      continue;
    }
    ASSERT_EQ(faults.size(), 1u) << c.what << ":\n" << Describe(faults);
    EXPECT_EQ(faults[0].kind, Kind::IconToken) << c.what;
    EXPECT_EQ(faults[0].index, At(L::AdvInfoPanel_Upgrade2_Quarry)) << c.what;
  }
}

TEST(TextTableChecker, ReportsEveryFaultOfATable) {
  const auto rules = TextTableRules::English();
  // One element short on purpose. A wrong length must not keep the checker from examining the
  // elements that are there.
  FixtureTable table(rules, LocalizedStringIDCount - 1);
  table.Set(L::Church_Name, "");
  // The contract of this id asks for {0} and {1} and nothing else. The text lacks {1} and ends in
  // a brace that is never closed, which makes two Placeholder faults; the colour tag, the icon and
  // the line feed add one fault each, five in all.
  table.Set(L::Miscellaneous_CostFormat, "{0}<Gold> [FF0000]\n{");
  const auto faults = TextTableChecker::Check(table.view(), rules);
  std::vector<std::pair<Kind, std::size_t>> got;
  for (const auto& f : faults) got.emplace_back(f.kind, f.index);
  const std::size_t cost = At(L::Miscellaneous_CostFormat);
  // The order is part of the comparison: the length first, then the elements by index, and within
  // the cost row placeholders, markup, icons and line feeds. The absent last id adds no entry of
  // its own, nor does the warning that would be its pair.
  const std::vector<std::pair<Kind, std::size_t>> expected = {
      {Kind::Length, LocalizedStringIDCount - 1},
      {Kind::Empty, 1},
      {Kind::Placeholder, cost},
      {Kind::Placeholder, cost},
      {Kind::Markup, cost},
      {Kind::IconToken, cost},
      {Kind::LineFeed, cost},
  };
  EXPECT_EQ(got, expected) << Describe(faults);
}

// The French rules that compare a text with the English one of its id.
TEST(TextTableChecker, FrenchTextsAgainstEnglish) {
  struct Case {
    const char* what;
    L id;
    const char* english;
    const char* french;
    std::vector<Kind> faults;
  };
  // With a reference the checks go further than the contract. {0} twice in "Nouvel essai" fails
  // because English has it once. The cost format in English order fails twice, for its fixed
  // wording and for its placeholders. "Church" left as it is counts as untranslated, while
  // "Options" and the fixed "{0}h" may equal the English text. Blanks at either end have to match
  // those of the English text.
  const Case cases[] = {
      {"amount before the currency", L::Miscellaneous_CostFormat, "{0} {1}", "{1} {0}", {}},
      {"currency before the amount", L::Miscellaneous_CostFormat, "{0} {1}", "{0} {1}",
       {Kind::FixedText, Kind::Placeholder}},
      {"rank before the unit", L::Upgrade_Barracks_Benefit1, "{0} can reach Rank {1}",
       "Rang {1} possible pour les {0}", {}},
      {"unit before the rank", L::Upgrade_VikingBarracks_Benefit1, "{0} can reach Rank {1}",
       "Les {0} peuvent atteindre le rang {1}", {Kind::Placeholder}},
      {"other texts keep the English order", L::AdvInfoPanel_Herd, "Herd size: {0}/{1}", "Troupeau_: {1}/{0}",
       {Kind::Placeholder}},
      {"a placeholder used once more than in English", L::Policy_connection_timeout, "Retrying in {0} seconds.",
       "Nouvel essai dans {0} secondes ({0})", {Kind::Placeholder}},
      {"the rank as {1}", L::Upgrade_Base_Requirement1, "{0} connected Rank {0} Castles",
       "{0} ch\u00E2teaux de rang {1} reli\u00E9s", {}},
      {"the building in general words", L::ArmySetup_Header_Detached, "Detached from {0}",
       "D\u00E9tach\u00E9e de son b\u00E2timent", {}},
      {"an English word left untranslated", L::Church_Name, "Church", "Church", {Kind::Untranslated}},
      {"a word both languages write alike", L::Options_Title, "Options", "Options", {}},
      {"a fixed row may read as in English", L::Infopanel_Hours, "{0}h", "{0}h", {}},
      {"a name translated where it stays", L::Region2_Name, "Grasswell", "Herbepuits", {Kind::FixedText}},
      {"a name kept", L::Region2_Name, "Grasswell", "Grasswell", {}},
      {"the trailing blank lost", L::Unlock_Header_ArmySetup, "Army Setup ", "Organisation de l'arm\u00E9e",
       {Kind::Typography}},
      {"the trailing blank kept", L::Unlock_Header_ArmySetup, "Army Setup ", "Organisation de l'arm\u00E9e ", {}},
      {"a leading blank added", L::Church_Name, "Church", " \u00C9glise", {Kind::Typography}},
  };
  const auto rules = TextTableRules::French();
  for (const auto& c : cases) {
    // Fresh tables for each case keep one planted text from reaching the next. The English one is
    // changed first, so the French fixture is built from the reference that it will later be
    // checked against.
    FixtureTable english(TextTableRules::English());
    english.Set(c.id, c.english);
    FixtureTable french(rules, rules.max_length, "Texte", english.view());
    french.Set(c.id, c.french);
    const auto faults = TextTableChecker::Check(french.view(), rules, english.view());
    std::vector<Kind> kinds;
    for (const auto& f : faults) {
      kinds.push_back(f.kind);
      EXPECT_EQ(f.index, At(c.id)) << c.what << ":\n" << Describe(faults);
    }
    // The kinds are compared in the order in which they were found. An empty list states that the
    // text must pass.
    EXPECT_EQ(kinds, c.faults) << c.what << ":\n" << Describe(faults);
  }
}

// French typography, planted in one text: each case finds one fault or none.
TEST(TextTableChecker, FrenchTypography) {
  struct Case {
    const char* what;
    L id;
    const char* text;
    bool fault;
  };
  const Case cases[] = {
      {"no-break space before !", L::Church_Name, "Attention_!", false},
      {"blank before !", L::Church_Name, "Attention !", true},
      {"nothing before !", L::Church_Name, "Attention!", true},
      {"no-break space before ?!", L::Church_Name, "Quoi_?!", false},
      {"no-break space before :", L::Church_Name, "Co\u00FBt_: 5", false},
      {"blank before :", L::Church_Name, "Co\u00FBt : 5", true},
      {"blank and no-break space before :", L::Church_Name, "Co\u00FBt _: 5", true},
      {"no-break space before ;", L::Church_Name, "Un_; deux", false},
      {"nothing before ;", L::Church_Name, "Un; deux", true},
      {"no-break space before %", L::Church_Name, "+10_%", false},
      {"nothing before %", L::Church_Name, "+10%", true},
      {"guillemets with no-break spaces", L::Church_Name, "Le \u00AB_Grand Festin_\u00BB", false},
      {"opening guillemet with a blank", L::Church_Name, "Le \u00AB Grand Festin_\u00BB", true},
      {"closing guillemet with a blank", L::Church_Name, "Le \u00AB_Grand Festin \u00BB", true},
      {"guillemet never closed", L::Church_Name, "Le \u00AB_Grand Festin", true},
      {"straight quotes", L::Church_Name, "Le \"Grand Festin\"", true},
      {"English quotes", L::Church_Name, "Le \u201CGrand Festin\u201D", true},
      {"low line inside a word", L::Church_Name, "Ch\u00E2teau_fort", true},
      {"three full stops", L::Church_Name, "Chargement...", false},
      {"the ellipsis character", L::Church_Name, "Chargement\u2026", true},
      {"two full stops", L::Church_Name, "Chargement..", true},
      {"four full stops", L::Church_Name, "Chargement....", true},
      {"plain apostrophe", L::Church_Name, "L'\u00C9glise", false},
      {"curly apostrophe in a plain text", L::Church_Name, "L\u2019\u00C9glise", true},
      {"curly apostrophe in a consent line", L::Privacy_Policy_Acknowledgement,
       "J\u2019accepte la [3883CE]Politique de confidentialit\u00E9[FFFFFF].", false},
      {"plain apostrophe in a consent line", L::Privacy_Policy_Acknowledgement,
       "J'accepte la [3883CE]Politique de confidentialit\u00E9[FFFFFF].", true},
      {"digits grouped with a blank", L::Church_Name, "2 000 pi\u00E8ces", false},
      {"four digits alone", L::Church_Name, "2000 pi\u00E8ces", false},
      {"digits grouped with a comma", L::Church_Name, "2,000 pi\u00E8ces", true},
      {"digits grouped with U+00A0", L::Church_Name, "2\u00A0000 pi\u00E8ces", true},
      {"five digits alone", L::Church_Name, "20000 pi\u00E8ces", true},
      {"a decimal comma", L::Church_Name, "1,5 fois", false},
      {"oe for the ligature", L::Church_Name, "Le coeur", true},
      {"the ligature", L::Church_Name, "Le c\u0153ur", false},
      {"two blanks", L::Church_Name, "Deux  blancs", true},
      {"blank before a comma", L::Church_Name, "Un , deux", true},
      {"U+00A0 in a plain text", L::Church_Name, "\u00C9glise\u00A0Saint", true},
      {"U+00A0 inside the festival's guillemets", L::Daily_Realm_Quest18_Objective,
       "Collectez de la nourriture pour le \u00AB\u00A0Grand Festin\u00A0\u00BB", false},
      {"U+00A0 elsewhere in the festival text", L::Daily_Realm_Quest18_Objective,
       "Collectez\u00A0de la nourriture pour le \u00AB\u00A0Grand Festin\u00A0\u00BB", true},
      {"U+00A0 closing the terms", L::MainMenu_ReadAndAccept4, "Vous acceptez_: {0}, {1}, {2} et {3}\u00A0", false},
      {"the separator's blank before its colon", L::Miscellaneous_ColonSeparator, " : ", false},
  };
  const auto rules = TextTableRules::French();
  for (const auto& c : cases) {
    // Checked without a reference, so the planted text is judged by the French rules alone and its
    // blanks are not measured against an English text.
    FixtureTable table(rules, rules.max_length, "Texte");
    table.Set(c.id, c.text);
    const auto faults = TextTableChecker::Check(table.view(), rules);
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << c.what << ":\n" << Describe(faults);
      continue;
    }
    // Exactly one fault, even where the text breaks a rule in two places, as with the straight
    // quotes on both sides of Grand Festin.
    ASSERT_EQ(faults.size(), 1u) << c.what << ":\n" << Describe(faults);
    EXPECT_EQ(faults[0].kind, Kind::Typography) << c.what;
    EXPECT_EQ(faults[0].index, At(c.id)) << c.what;
  }
}

TEST(TextTableChecker, FrenchCapitalsKeepTheirAccents) {
  struct Case {
    const char* what;
    std::vector<std::pair<L, const char*>> texts;
    std::vector<std::size_t> faults;  // elements with a fault
  };
  const Case cases[] = {
      {"accented capital", {{L::Stables_Name, "\u00C9curies"}, {L::Structure_Build, "Les \u00E9curies"}}, {}},
      {"capital without its accent", {{L::Stables_Name, "Ecuries"}, {L::Structure_Build, "Les \u00E9curies"}},
       {At(L::Stables_Name)}},
      {"a word without an accented form", {{L::Stables_Name, "Ecuries"}}, {}},
      {"a lone A", {{L::Structure_Build, "A vous de jouer"}}, {At(L::Structure_Build)}},
      {"the accented lone A", {{L::Structure_Build, "\u00C0 vous de jouer"}}, {}},
      {"the circumflex", {{L::Stables_Name, "Etre"}, {L::Structure_Build, "peut \u00EAtre"}}, {At(L::Stables_Name)}},
  };
  const auto rules = TextTableRules::French();
  for (const auto& c : cases) {
    FixtureTable table(rules, rules.max_length, "Texte");
    // All texts of a case go into the same table before the check, because the accented form and
    // the bare capital are found by comparing texts with each other.
    for (const auto& [id, text] : c.texts) table.Set(id, text);
    const auto faults = TextTableChecker::Check(table.view(), rules);
    std::vector<std::size_t> at;
    for (const auto& f : faults) {
      EXPECT_EQ(f.kind, Kind::Typography) << c.what;
      at.push_back(f.index);
    }
    // Lists the elements at fault, which proves that the bare capital is reported and the text
    // that supplied the accented form is not.
    EXPECT_EQ(at, c.faults) << c.what << ":\n" << Describe(faults);
  }
}

TEST(TextTableChecker, FrenchFixedRowsAndGenderVariants) {
  struct Case {
    const char* what;
    L id;
    const char* text;
    Kind kind;
  };
  // The advisor's female text has to differ from the male one, which the fixture leaves as
  // "Texte", so planting "Texte" makes them equal. The path title and the gold hint have to equal
  // their base instead. The planted hint keeps {0} and an icon, so it still meets its contract and
  // only the comparison with the base fails. In each pair the fault is reported at the female id.
  const Case cases[] = {
      {"the close button", L::Button_Label_Close, "Close", Kind::FixedText},
      {"the English separator", L::Miscellaneous_ColonSeparator, ": ", Kind::FixedText},
      {"the English day letter", L::Infopanel_Days, "{0}d", Kind::FixedText},
      {"the hour unit", L::Infopanel_WorkerLifetime, "heures", Kind::FixedText},
      {"a female advisor text like the male one", L::Kings_Path_Advisor4_Female, "Texte", Kind::Variant},
      {"a female path title of its own", L::Kings_Path_Title_Female, "La Voie de la Reine", Kind::Variant},
      {"a female gold hint of its own", L::Gold_Message_HowToAcquire_Female, "Texte {0} 5<FoodSmall> ma dame",
       Kind::Variant},
  };
  const auto rules = TextTableRules::French();
  for (const auto& c : cases) {
    FixtureTable table(rules, rules.max_length, "Texte");
    table.Set(c.id, c.text);
    const auto faults = TextTableChecker::Check(table.view(), rules);
    ASSERT_EQ(faults.size(), 1u) << c.what << ":\n" << Describe(faults);
    EXPECT_EQ(faults[0].kind, c.kind) << c.what;
    EXPECT_EQ(faults[0].index, At(c.id)) << c.what;
  }
}

// One text planted in a table that keeps a language's rules: each case finds
// the faults of its kind at that text, or none. "_" is written for the
// language's own letters where it does not matter.
struct PlantedCase {
  const char* what;
  L id;
  const char* text;
  std::optional<Kind> kind;  // none: the text keeps the rules
};

// Tests texts against the rules of their own language, with no reference table. Unlike the French
// typography cases, one planted text may give several faults, provided that they share the
// expected kind and all lie at that text; a stray quotation mark on each side is then no problem.
// The word fills the other rows and has to keep the language's rules itself.
void CheckPlanted(const TextTableRules& rules, const char* word, std::span<const PlantedCase> cases) {
  for (const auto& c : cases) {
    FixtureTable table(rules, rules.max_length, word);
    table.Set(c.id, c.text);
    const auto faults = TextTableChecker::Check(table.view(), rules);
    // An absent kind demands a table without any fault, not merely one without a fault at the
    // planted text.
    if (!c.kind) {
      EXPECT_TRUE(faults.empty()) << c.what << ":\n" << Describe(faults);
      continue;
    }
    // Without this a case that finds nothing would pass, since the loop below would have nothing
    // to compare. A fatal assertion returns from this helper, so the cases after the failing one
    // are not run.
    ASSERT_FALSE(faults.empty()) << c.what;
    for (const auto& f : faults) {
      EXPECT_EQ(f.kind, *c.kind) << c.what << ":\n" << Describe(faults);
      EXPECT_EQ(f.index, At(c.id)) << c.what << ":\n" << Describe(faults);
    }
  }
}

TEST(TextTableChecker, GermanRows) {
  // Many cases come in pairs that mark the edge of a rule. "Rang_{1}" is demanded in the castle
  // text, while "Rang_5" elsewhere is a fault. "1,5-fache" passes and "5.000" does not. "Deine" is
  // the familiar address, but "Deinstalliert" merely starts like it, so whole words are what
  // counts. Ordinary texts use the plural of respect with a capital letter, whereas legal texts
  // and server replies take the formal address and reject that plural. Among the advisor texts
  // only some pairs may differ between lord and lady.
  const PlantedCase cases[] = {
      {"the German day letter", L::Infopanel_Days_Hours, "{0}t {1}h", std::nullopt},
      {"the English day letter", L::Infopanel_Days_Hours, "{0}d {1}h", Kind::FixedText},
      {"the hour unit", L::Infopanel_WorkerLifetime, "Std.", Kind::FixedText},
      {"the close button", L::Button_Label_Close, "Schliessen", Kind::FixedText},
      {"a group title not in capitals", L::Group_Title_Military, "Milit\u00E4r", Kind::FixedText},
      {"the order button whole", L::Structure_Action_OrderSetup, "Befehlsaufstellung", Kind::FixedText},
      {"the unlock title split", L::Unlock_Header_OrderSetup, "Befehls- aufstellung", Kind::FixedText},
      {"the rank without its unbreakable blank", L::AdvInfoPanel_Upgrade3_Castle, "{0} Burgen mit Rang {1}",
       Kind::FixedText},
      {"the rank with it", L::AdvInfoPanel_Upgrade3_Castle, "{0} Burgen mit Rang_{1}", std::nullopt},
      {"the honour with its unbreakable blank", L::AdvInfoPanel_Upgrade2_CattleFarm,
       "Verkaufen ({0}): {1}_<HonourSmall> ({2}% Chance auf 3<GoldSmall>)", std::nullopt},
      {"the pathfinder without his title", L::Outpost_Description_PathfinderComplete,
       "{0} wurde zuerst von {1} erreicht, dem Wegbereiter.", Kind::FixedText},
      {"the warning without its blank", L::Demolish_Info_Castle_Warning, "WARNUNG!", Kind::FixedText},
      {"a master's name translated", L::Masters_RecruitingSergeant_Name, "Feldwebel Stark", Kind::FixedText},
      {"a master's title translated", L::Masters_RecruitingSergeant_Name, "Feldwebel Strong", std::nullopt},
      {"the carpenter in English", L::Masters_FrenchCarpenter_Name, "Petyr of Castillon", Kind::FixedText},
      {"the path's name in the gold hint", L::Gold_Message_HowToAcquire,
       "Ihr habt {0}<GoldSmall>. Mehr Gold gibt es im Shop, Mylord.", Kind::FixedText},
      {"quoted in German quotes", L::Church_Name, "Tippt auf \u201EBest\u00E4tigen\u201C.", std::nullopt},
      {"straight quotes", L::Church_Name, "Tippt auf \"Best\u00E4tigen\".", Kind::Typography},
      {"English quotes", L::Church_Name, "Tippt auf \u201CBest\u00E4tigen\u201D.", Kind::Typography},
      {"a quotation never closed", L::Church_Name, "Tippt auf \u201EBest\u00E4tigen.", Kind::Typography},
      {"guillemets", L::Church_Name, "Tippt auf \u00BBBest\u00E4tigen\u00AB.", Kind::Typography},
      {"the ellipsis with its blank", L::Church_Name, "Bitte wartet ...", std::nullopt},
      {"the ellipsis without it", L::Church_Name, "Bitte wartet...", Kind::Typography},
      {"the ellipsis character", L::Church_Name, "Bitte wartet \u2026", Kind::Typography},
      {"two full stops", L::Church_Name, "Bitte wartet ..", Kind::Typography},
      {"an aside with a hyphen", L::Church_Name, "Arbeiter verloren - Baut Eure Burg aus.", std::nullopt},
      {"an aside with an en rule", L::Church_Name, "Arbeiter verloren \u2013 Baut Eure Burg aus.", Kind::Typography},
      {"a range with an en rule", L::AdvInfoPanel_Upgrade1_Tomb, "Erkunden ({0}): {1}\u2013{2}<GoldSmall>",
       std::nullopt},
      {"a compact percentage", L::Church_Name, "+10% Ernte", std::nullopt},
      {"a blank before %", L::Church_Name, "+10 % Ernte", Kind::Typography},
      {"a thousands separator", L::Church_Name, "5.000 Gold", Kind::Typography},
      {"a decimal comma", L::Church_Name, "1,5-fache Ernte", std::nullopt},
      {"a German ordinal", L::Church_Name, "1. Platz", std::nullopt},
      {"an English ordinal", L::Church_Name, "1st Platz", Kind::Typography},
      {"a low line elsewhere", L::Church_Name, "Rang_5", Kind::Typography},
      {"a no-break space elsewhere", L::Church_Name, "Rang\u00A05", Kind::Typography},
      {"umlauts and sharp s", L::Church_Name, "\u00C4rger \u00FCber Stra\u00DFen", std::nullopt},
      {"a letter German texts do not use", L::Church_Name, "Caf\u00E9", Kind::Typography},
      {"a capital \u00D6", L::Church_Name, "\u00D6ffnet das Tor", Kind::Typography},
      {"the copyright sign outside the legal notice", L::Church_Name, "\u00A9 Kirche", Kind::Typography},
      {"the plural of respect", L::Church_Name, "Baut Euch eine Kirche.", std::nullopt},
      {"the familiar address", L::Church_Name, "Baust du eine Kirche?", Kind::Typography},
      {"a familiar possessive", L::Church_Name, "Deine Kirche", Kind::Typography},
      {"a word that starts like one", L::Church_Name, "Deinstalliert das Spiel.", std::nullopt},
      {"the plural of respect in lower case", L::Church_Name, "Baut euch eine Kirche.", Kind::Typography},
      {"two forms of address", L::Church_Name, "Euer Reich gefällt Ihnen.", Kind::Typography},
      {"the plural of respect in a legal text", L::Legal_Splash_Info, "Euer Reich geh\u00F6rt Euch.",
       Kind::Typography},
      {"the plural of respect in a server reply", L::USERNAME_IS_TAKEN, "Euer Name ist vergeben.",
       Kind::Typography},
      {"the formal address in a legal text", L::Legal_Splash_Info, "Sie akzeptieren die Bedingungen.",
       std::nullopt},
      {"two blanks", L::Church_Name, "Zwei  Blanks", Kind::Typography},
      {"a blank before a comma", L::Church_Name, "Eins , zwei", Kind::Typography},
      {"a blank before an exclamation mark", L::Church_Name, "Achtung !", Kind::Typography},
      {"the lord in a female text", L::Kings_Path_Advisor2_Female, "Euer Volk singt Euer Lob, Mylord.",
       Kind::Variant},
      {"the queen in a male text", L::Kings_Path_Advisor5, "Ihr werdet K\u00F6nigin!", Kind::Variant},
      {"the old king in a female text", L::Kings_Path_Advisor1_Female, "Mylady, der alte K\u00F6nig stirbt.",
       std::nullopt},
      {"an advisor text without a gendered word apart", L::Kings_Path_Advisor3_Female, "Macht weiter so!",
       Kind::Variant},
      {"the two warnings apart", L::SkipRegistrationWarning, "Eine andere Warnung.", Kind::Variant},
  };
  CheckPlanted(TextTableRules::German(), "Wort", cases);
}

TEST(TextTableChecker, SpanishRows) {
  const PlantedCase cases[] = {
      {"the Spanish day letter", L::Infopanel_Days, "{0}d", std::nullopt},
      {"the German day letter", L::Infopanel_Days, "{0}t", Kind::FixedText},
      {"the close button", L::Button_Label_Close, "Cierra", Kind::FixedText},
      {"a group title without its accent", L::Group_Title_Rural, "PAIS", Kind::FixedText},
      {"a progress label not a gerund", L::Infopanel_SheepFarm_Progress_Shearing, "Esquilar", Kind::FixedText},
      {"the server message without its dots", L::Contacting_Server_Message, "Conectando con el servidor",
       Kind::FixedText},
      {"the warning without its blank", L::Demolish_Info_Castle_Warning, "\u00A1ATENCI\u00D3N!", Kind::FixedText},
      {"the quarry's icons apart", L::Upgrade_Quarry_Benefit2, "+{0}<StoneSmall> y <SilverSmall>",
       Kind::FixedText},
      {"the quarry's icons joined", L::Upgrade_Quarry_Benefit2, "+{0}<StoneSmall>/<SilverSmall> por extracci\u00F3n",
       std::nullopt},
      {"a master's name translated", L::Masters_OldSeaCaptain_Name, "Capit\u00E1n Juan de Grover", Kind::FixedText},
      {"the path's name in the gold hint", L::Gold_Message_HowToAcquire_Female,
       "Tienes {0}<GoldSmall>. Compra m\u00E1s oro en la tienda, mi se\u00F1ora.", Kind::FixedText},
      {"an exclamation", L::Church_Name, "\u00A1Cuidado!", std::nullopt},
      {"an exclamation without its opening mark", L::Church_Name, "Cuidado!", Kind::Typography},
      {"an opening mark never closed", L::Church_Name, "\u00A1Cuidado", Kind::Typography},
      {"a question", L::Church_Name, "\u00BFSeguro?", std::nullopt},
      {"a question without its opening mark", L::Church_Name, "Seguro?", Kind::Typography},
      {"a question closed as an exclamation", L::Church_Name, "\u00BFSeguro!", Kind::Typography},
      {"a quoted button inside an exclamation", L::Church_Name, "\u00A1Toca \u00ABConfirmar\u00BB!", std::nullopt},
      {"a blank inside the guillemets", L::Church_Name, "Toca \u00AB Confirmar \u00BB.", Kind::Typography},
      {"a guillemet never closed", L::Church_Name, "Toca \u00ABConfirmar.", Kind::Typography},
      {"straight quotes", L::Church_Name, "Toca \"Confirmar\".", Kind::Typography},
      {"an apostrophe", L::Church_Name, "Gamer's Crest", Kind::Typography},
      {"an apostrophe in a name kept from English", L::CR_Crest_57, "Gamer's Crest", std::nullopt},
      {"three full stops", L::Church_Name, "Cargando el reino...", std::nullopt},
      {"the ellipsis character", L::Church_Name, "Cargando el reino\u2026", Kind::Typography},
      {"four full stops", L::Church_Name, "Cargando el reino....", Kind::Typography},
      {"a compact percentage", L::Church_Name, "+10% de cosecha", std::nullopt},
      {"a blank before %", L::Church_Name, "+10 % de cosecha", Kind::Typography},
      {"a thousands separator", L::Church_Name, "5.000 de plata", Kind::Typography},
      {"a feminine ordinal", L::Church_Name, "1.\u00AA posici\u00F3n", std::nullopt},
      {"an ordinal without its full stop", L::Church_Name, "1\u00AA posici\u00F3n", Kind::Typography},
      {"the masculine ordinal", L::Church_Name, "1.\u00BA puesto", Kind::Typography},
      {"an English ordinal", L::Church_Name, "1st posici\u00F3n", Kind::Typography},
      {"a low line", L::Church_Name, "Iglesia_mayor", Kind::Typography},
      {"accents, tildes and inverted marks", L::Church_Name, "\u00BFD\u00F3nde est\u00E1 el ca\u00F1\u00F3n?",
       std::nullopt},
      {"a letter Spanish texts do not use", L::Church_Name, "ping\u00FCino", Kind::Typography},
      {"a capital \u00D1", L::Church_Name, "\u00D1U", Kind::Typography},
      {"icons joined by a sign", L::Season_Spring_Effect5, "<FoodSmall>+<WoodSmall>: {0}", std::nullopt},
      {"icons and a sign apart", L::Season_Spring_Effect5, "<FoodSmall> + <WoodSmall>: {0}", Kind::Typography},
      {"the player addressed with usted", L::Church_Name, "Construya usted una iglesia.", Kind::Typography},
      {"the marketing consent with usted", L::Receive_Email_Updates,
       "Marque esta casilla si usted desea recibir noticias.", std::nullopt},
      {"the marketing consent with t\u00FA", L::Receive_Email_Updates,
       "Marque esta casilla si quieres recibir noticias en tu correo.", Kind::Typography},
      {"the marketing consent without its formal imperative", L::Receive_Email_Updates,
       "Acepto recibir noticias.", Kind::FixedText},
      {"a game object in lower case", L::Church_Name, "Construye una cantera.", std::nullopt},
      {"a game object capitalised in running text", L::Church_Name, "Construye una Cantera.", Kind::Typography},
      {"a game object opening a sentence", L::Church_Name, "Cantera llena. Castillo en obras.", std::nullopt},
      {"a title in sentence case", L::Missions_Title, "Misiones de batalla", std::nullopt},
      {"a title in title case", L::Missions_Title, "Misiones De Batalla", Kind::Typography},
      {"a button in title case", L::UI_Action_DiscardChanges, "Descartar Cambios", Kind::Typography},
      {"two blanks", L::Church_Name, "Dos  blancos", Kind::Typography},
      {"a blank before a colon", L::Church_Name, "Coste : 5", Kind::Typography},
      {"my lord in a female text", L::Kings_Path_Advisor2_Female, "Tu pueblo canta tus alabanzas, mi se\u00F1or.",
       Kind::Variant},
      {"the queen in a male text", L::Kings_Path_Advisor5, "\u00A1Un \u00FAltimo paso y ser\u00E1s reina y rey!",
       Kind::Variant},
      {"the two warnings apart", L::SkipRegistrationWarning, "Otra advertencia.", Kind::Variant},
  };
  CheckPlanted(TextTableRules::Spanish(), "Palabra", cases);
}

// The German and Spanish rules that compare a text with the English one of its
// id: the order of the placeholders, and the texts that read as in English.
TEST(TextTableChecker, GermanAndSpanishTextsAgainstEnglish) {
  struct Case {
    const char* what;
    TextTableRules rules;
    L id;
    const char* english;
    const char* text;
    std::vector<Kind> faults;
  };
  // The same English sentence separates the two languages: for the saviour bonus German has to put
  // {1} before {0}, while Spanish has to keep the English order. Where no order of its own is
  // given, as in the German herd size, the English order holds. A formula that has to read as in
  // English fails even when only its equals sign becomes a colon.
  const Case cases[] = {
      {"German: the duration before the bonus", TextTableRules::German(), L::UnitCustomise_Skill_Saviors_Rank,
       "Gains +{0} defence for {1} seconds.", "Erh\u00E4lt {1} Sekunden lang +{0} Verteidigung.", {}},
      {"German: the bonus before the duration", TextTableRules::German(), L::UnitCustomise_Skill_Saviors_Rank,
       "Gains +{0} defence for {1} seconds.", "Erh\u00E4lt +{0} Verteidigung, {1} Sekunden lang.",
       {Kind::Placeholder}},
      {"German: other texts keep the English order", TextTableRules::German(), L::AdvInfoPanel_Herd,
       "Herd size: {0}/{1}", "Herdengr\u00F6\u00DFe: {1}/{0}", {Kind::Placeholder}},
      {"German: an English word left", TextTableRules::German(), L::Church_Name, "Church", "Church",
       {Kind::Untranslated}},
      {"German: a word written alike", TextTableRules::German(), L::Slum_Name, "Slums", "Slums", {}},
      {"German: a watchtower lord renamed", TextTableRules::German(), L::Watchtower_Grasswell_Name, "Edric Thorne",
       "Edric Dorn", {Kind::FixedText}},
      {"German: the chieftain translated", TextTableRules::German(), L::QT23, "Drust", "Der H\u00E4uptling",
       {Kind::FixedText}},
      {"German: the trailing blank lost", TextTableRules::German(), L::Unlock_Header_ArmySetup, "Army Setup ",
       "Armeeaufstellung", {Kind::Typography}},
      {"Spanish: the English order", TextTableRules::Spanish(), L::UnitCustomise_Skill_Saviors_Rank,
       "Gains +{0} defence for {1} seconds.", "Obtiene +{0} de defensa durante {1} segundos.", {}},
      {"Spanish: the German order", TextTableRules::Spanish(), L::UnitCustomise_Skill_Saviors_Rank,
       "Gains +{0} defence for {1} seconds.", "Durante {1} segundos obtiene +{0} de defensa.",
       {Kind::Placeholder}},
      {"Spanish: the amount before the currency", TextTableRules::Spanish(), L::Miscellaneous_CostFormat, "{0} {1}",
       "{1} {0}", {}},
      {"Spanish: the time format as in English", TextTableRules::Spanish(), L::Infopanel_Days_Hours, "{0}d {1}h",
       "{0}d {1}h", {}},
      {"Spanish: a neighbour-bonus formula changed", TextTableRules::Spanish(),
       L::AdvInfoPanel_Info_NeighbourBonus_HousingBonus1, "<Blacksmith> = {0}%", "<Blacksmith>: {0}%",
       {Kind::FixedText}},
      {"Spanish: an English word left", TextTableRules::Spanish(), L::Church_Name, "Church", "Church",
       {Kind::Untranslated}},
      {"Spanish: the leading blank lost", TextTableRules::Spanish(), L::AdvInfoPanel_Info_NeighbourBonus_CraftsmanBonus,
       " {1} Military buildings = {0}<Soldier>", "{1} edificios militares = {0}<Soldier>", {Kind::Typography}},
  };
  for (const auto& c : cases) {
    FixtureTable english(TextTableRules::English());
    // Built without a reference, since here the English table borrows from this one first. The ids
    // that have to read as in English are filled in by hand further down, once the English texts
    // are final.
    FixtureTable language(c.rules, c.rules.max_length, "Wort");
    // The texts whose parts the language fixes carry their icons in English
    // too, and the rows that read as in English read as in this English.
    for (const auto& [id, part] : c.rules.quoted_parts) english.Set(id, "English" + language.Text(id));
    // Follows the loop above, which may have written the same id; the wording of the case has to
    // win. The "English" put in front of the borrowed texts keeps them from being equal to the
    // language's own and so counting as untranslated.
    english.Set(c.id, c.english);
    for (L id : c.rules.same_as_reference) language.Set(id, std::string(english.view()[At(id)]));
    // Last of all, because the id of the case can be among those just copied. The renamed
    // watchtower lord, for example, would otherwise be overwritten with his English name and the
    // fault would vanish.
    language.Set(c.id, c.text);
    const auto faults = TextTableChecker::Check(language.view(), c.rules, english.view());
    std::vector<Kind> kinds;
    for (const auto& f : faults) {
      kinds.push_back(f.kind);
      EXPECT_EQ(f.index, At(c.id)) << c.what << ":\n" << Describe(faults);
    }
    // Every fault, in the order found, has to be expected. This also shows that the preparation
    // above left the two tables in agreement everywhere else.
    EXPECT_EQ(kinds, c.faults) << c.what << ":\n" << Describe(faults);
  }
}

// The tables that the client ships: every language has its texts, and each
// keeps its rules, those that compare with English included.
TEST(TextTableChecker, ShippedTablesKeepTheRules) {
  struct Case {
    const char* language;
    std::span<const std::string_view> table;
    TextTableRules rules;
  };
  const Case cases[] = {
      {"English", LocalizedStringsEnglish::Strings, TextTableRules::English()},
      {"French", LocalizedStringsFrench::Strings, TextTableRules::French()},
      {"German", LocalizedStringsGerman::Strings, TextTableRules::German()},
      {"Spanish", LocalizedStringsSpanish::Strings, TextTableRules::Spanish()},
  };
  for (const auto& c : cases) {
    // An empty table stops the test with a message that says so, before the rules are applied to
    // it.
    ASSERT_FALSE(c.table.empty()) << c.language << " has no texts";
    // English is passed as the reference for itself as well. Its rules must therefore accept texts
    // that equal the reference, which the other languages report as untranslated unless an
    // exception applies.
    const auto faults = TextTableChecker::Check(c.table, c.rules, LocalizedStringsEnglish::Strings);
    EXPECT_TRUE(faults.empty()) << c.language << ":\n" << Describe(faults);
  }
}

// A shipped table with one row broken the way an edit could break it: the
// language's rules find that row, and nothing else.
TEST(TextTableChecker, ShippedTablesWithOneRowBroken) {
  struct Case {
    const char* what;
    std::span<const std::string_view> table;
    TextTableRules rules;
    L id;
    // Takes the shipped text and returns the broken one, so a case describes an edit and need not
    // repeat the whole row.
    std::function<std::string(std::string)> breaks;
    Kind kind;
  };
  // Returns an edit that replaces the first occurrence of from and leaves later ones alone. The
  // inner lambda keeps its own copies of both strings, because the parameters are gone by the time
  // the edit runs. A text without from comes back unchanged, which the loop below treats as a
  // failure of the case.
  auto replace = [](std::string from, std::string to) {
    return [from, to](std::string text) {
      const auto at = text.find(from);
      if (at != std::string::npos) text.replace(at, from.size(), to);
      return text;
    };
  };
  const auto& en = LocalizedStringsEnglish::Strings;
  const auto& fr = LocalizedStringsFrench::Strings;
  const auto& de = LocalizedStringsGerman::Strings;
  const auto& es = LocalizedStringsSpanish::Strings;
  // Each edit is small enough to touch one rule. "{1}{0}" keeps the placeholder order that Spanish
  // expects and loses only the blank between them, so the fault is FixedText and not Placeholder.
  // Swapping the German workers to "{1}/{0}" leaves both placeholders in place and breaks their
  // order.
  const Case cases[] = {
      {"English loses the seconds", en, TextTableRules::English(), L::Policy_connection_timeout,
       replace("{0} ", ""), Kind::Placeholder},
      {"the English warnings drift apart", en, TextTableRules::English(), L::SkipRegistrationWarning,
       replace("device", "phone"), Kind::Variant},
      {"French sets a plain blank before \"!\"", fr, TextTableRules::French(), L::Demolish_Info_Castle_Warning,
       replace("_!", " !"), Kind::Typography},
      {"German loses an icon", de, TextTableRules::German(), L::AdvInfoPanel_Upgrade2_Quarry,
       replace("<GoldSmall>", ""), Kind::IconToken},
      {"German quotes straight", de, TextTableRules::German(), L::AdvInfoPanel_Upgrade3_Farm,
       [](std::string t) {
         // Replaces the opening mark first and the closing one second, each at its first
         // occurrence. A word between German quotes ends up between two straight ones, with the
         // rest of the sentence as it was.
         for (std::string q : {"\u201E", "\u201C"})
           t = std::string(t, 0, t.find(q)).append("\"").append(t, t.find(q) + q.size());
         return t;
       },
       Kind::Typography},
      {"German swaps the workers", de, TextTableRules::German(), L::Infopanel_Castle_TotalWorkers,
       [](std::string) { return std::string("{1}/{0} Arbeiter"); }, Kind::Placeholder},
      {"German breaks the blank before the dots", de, TextTableRules::German(), L::Contacting_Server_Message,
       replace("\u00A0", " "), Kind::FixedText},
      {"German loses the unbreakable blank", de, TextTableRules::German(), L::AdvInfoPanel_Upgrade3_Castle,
       replace("Rang_", "Rang "), Kind::FixedText},
      {"Spanish forgets the opening question mark", es, TextTableRules::Spanish(), L::Warning_Description,
       replace("\u00BF", ""), Kind::Typography},
      {"Spanish keeps a line feed it drops", es, TextTableRules::Spanish(),
       L::Water_Sources_Blocked_Confirm_Unblock_Message, replace("? ", "?\n"), Kind::LineFeed},
      {"Spanish puts the currency first", es, TextTableRules::Spanish(), L::Miscellaneous_CostFormat,
       [](std::string) { return std::string("{1}{0}"); }, Kind::FixedText},
      {"Spanish renames a watchtower lord", es, TextTableRules::Spanish(), L::Watchtower_Wedgeford_Name,
       [](std::string) { return std::string("Matilde Grulla"); }, Kind::FixedText},
  };
  for (const auto& c : cases) {
    // The shipped tables are constant views, so the texts are copied into strings that can be
    // edited. Every case starts from the shipped wording again.
    std::vector<std::string> texts(c.table.begin(), c.table.end());
    const std::string before = texts.at(At(c.id));
    texts[At(c.id)] = c.breaks(before);
    // Makes sure that the edit took effect. If the shipped row is reworded and no longer contains
    // what a case replaces, this points to the outdated case instead of letting it look like a
    // fault the checker missed.
    ASSERT_NE(texts[At(c.id)], before) << c.what;
    // Taken only after the edit, since views made earlier could point at characters that the
    // assignment has replaced.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const auto faults = TextTableChecker::Check(views, c.rules, LocalizedStringsEnglish::Strings);
    ASSERT_FALSE(faults.empty()) << c.what;
    // Several faults are accepted as long as they share the row and the kind. A fault at any other
    // index would mean that the edit affected a second row or that the shipped table had a fault
    // of its own.
    for (const auto& f : faults) {
      EXPECT_EQ(f.index, At(c.id)) << c.what << ":\n" << Describe(faults);
      EXPECT_EQ(f.kind, c.kind) << c.what << ":\n" << Describe(faults);
    }
  }
}

}  // namespace
