#include <gtest/gtest.h>

#include <functional>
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
    texts_.resize(length);
    for (std::size_t k = 0; k < length; ++k) texts_[k] = Conforming(rules, k);
    if (length > 0) texts_[0] = "None";
    for (L id : rules.same_as_reference)
      if (At(id) < length && At(id) < reference.size()) texts_[At(id)] = std::string(reference[At(id)]);
    for (const auto& pair : rules.gender_variants) {
      if (At(pair.female) >= length || At(pair.base) >= length) continue;
      texts_[At(pair.female)] = texts_[At(pair.base)];
      if (pair.differs) texts_[At(pair.female)] += " her";
    }
    Publish();
  }

  void Set(L id, std::string text) {
    texts_.at(At(id)) = std::move(text);
    Publish();
  }
  void SetNull(L id) { views_.at(At(id)) = std::string_view(); }
  std::span<const std::string_view> view() const { return views_; }

 private:
  std::string Conforming(const TextTableRules& rules, std::size_t k) const {
    if (k >= LocalizedStringIDCount) return "Extra";
    const auto id = static_cast<L>(static_cast<int>(k));
    if (auto fixed = rules.FixedTextOf(id)) return std::string(*fixed);
    const TextContract c = rules.ContractOf(id);
    std::string s = word_;
    if (const auto* order = rules.PlaceholderOrderOf(id)) {
      for (int n : *order) s += " {" + std::to_string(n) + "}";
    } else {
      for (int n = 0; n < 5; ++n)
        if (c.arguments & (1u << n)) s += " {" + std::to_string(n) + "}";
    }
    if (c.icon_tokens) s += " 5<FoodSmall>";
    if (c.markup == TextMarkup::AcceptanceLine) s += " I accept the [3883CE]Policy[FFFFFF].";
    if (c.markup == TextMarkup::PolicyLink) s += "[0066FF][u]These Policies[/u][-]";
    for (int n = 0; n < c.line_feeds; ++n) s += "\nmore";
    return s;
  }

  void Publish() { views_.assign(texts_.begin(), texts_.end()); }

  std::string word_;
  std::vector<std::string> texts_;
  std::vector<std::string_view> views_;
};

std::string Describe(const std::vector<TextTableFault>& faults) {
  std::string out;
  for (const auto& f : faults)
    out += std::string(engine::EnumNames<Kind>::name(f.kind)) + " " + f.message + "\n";
  return out;
}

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
  for (const auto& [id, text] : rows) table.Set(id, text);
  const auto faults = TextTableChecker::Check(table.view(), rules);
  EXPECT_TRUE(faults.empty()) << Describe(faults);
}

TEST(TextTableChecker, ContractsOfSingleIds) {
  struct Case {
    L id;
    TextContract expected;
  };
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

TEST(TextTableChecker, ContractTotals) {
  std::size_t by_arguments[6] = {};
  std::size_t with_icons = 0, with_line_feeds = 0, with_tags = 0;
  for (std::size_t k = 0; k < LocalizedStringIDCount; ++k) {
    const auto c = TextTableChecker::EnglishContractOf(static_cast<L>(static_cast<int>(k)));
    int n = 0;
    while (c.arguments & (1u << n)) ++n;
    ASSERT_EQ(c.arguments, (1u << n) - 1) << "value " << k << ": arguments with a gap";
    ++by_arguments[n];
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
    TextTableRules rules = TextTableRules::English();
  };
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
      {"Spanish writes one paragraph", L::Water_Sources_Blocked_Confirm_Unblock_Message, "Sure?\nYes.",
       Kind::LineFeed, TextTableRules::Spanish()},
  };
  for (const auto& c : cases) {
    FixtureTable table(c.rules, c.rules.max_length);
    if (c.text)
      table.Set(c.id, c.text);
    else
      table.SetNull(c.id);
    const auto faults = TextTableChecker::Check(table.view(), c.rules);
    ASSERT_FALSE(faults.empty()) << c.what;
    EXPECT_EQ(faults.size(), 1u) << c.what << ":\n" << Describe(faults);
    EXPECT_EQ(faults[0].kind, c.kind) << c.what << ":\n" << Describe(faults);
    EXPECT_EQ(faults[0].index, At(c.id)) << c.what;
    EXPECT_NE(faults[0].message.find(engine::EnumNames<L>::name(c.id)), std::string::npos) << faults[0].message;
  }
}

TEST(TextTableChecker, LanguageFormsPassUnderTheirOwnRules) {
  struct Case {
    const char* what;
    L id;
    const char* text;
    TextTableRules rules;
  };
  const Case cases[] = {
      {"French without the building", L::ArmySetup_Header_Detached, "Detached", TextTableRules::French()},
      {"French rank as {1}", L::Upgrade_Base_Requirement1, "{0} castles of rank {1}", TextTableRules::French()},
      {"French reorders arguments", L::Miscellaneous_CostFormat, "{1} {0}", TextTableRules::French()},
      {"a placeholder used twice", L::Upgrade_Base_Requirement1, "{0} castles of rank {0}",
       TextTableRules::English()},
      {"German one paragraph", L::Water_Sources_Blocked, "Blocked.", TextTableRules::German()},
      {"Spanish one paragraph", L::Water_Sources_Blocked_Confirm_Unblock_Message, "Sure?",
       TextTableRules::Spanish()},
      {"Spanish keeps the other line feed", L::Water_Sources_Blocked, "Blocked.\nUnblock it.",
       TextTableRules::Spanish()},
      {"icons that touch words", L::AdvInfoPanel_Upgrade2_CattleFarm, "{0}_<HonourSmall>{1}<GoldSmall>{2}",
       TextTableRules::German()},
      {"angle brackets around no name", L::Church_Name, "1 < 2 > 0 <>", TextTableRules::English()},
      {"non-ASCII text", L::Button_Label_Close, "Schlie\xC3\x9F" "en \xE2\x80\x9E\xF0\x9F\x8F\xB0\xE2\x80\x9C",
       TextTableRules::German()},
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
  const Case cases[] = {
      {"English complete", TextTableRules::English(), 3495, false},
      {"English one short", TextTableRules::English(), 3494, true},
      {"English one over", TextTableRules::English(), 3496, true},
      {"French without the last id", TextTableRules::French(), 3494, false},
      {"French with every id", TextTableRules::French(), 3495, true},
      {"German one short", TextTableRules::German(), 3494, true},
      {"empty table", TextTableRules::Spanish(), 0, true},
  };
  for (const auto& c : cases) {
    FixtureTable table(c.rules, c.length);
    const auto faults = TextTableChecker::Check(table.view(), c.rules);
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << c.what << ":\n" << Describe(faults);
      continue;
    }
    ASSERT_EQ(faults.size(), 1u) << c.what << ":\n" << Describe(faults);
    EXPECT_EQ(faults[0].kind, Kind::Length) << c.what;
    EXPECT_EQ(faults[0].index, c.length) << c.what;
  }
}

TEST(TextTableChecker, ComparesIconTokensWithTheReferenceTable) {
  const auto english_rules = TextTableRules::English();
  FixtureTable english(english_rules);
  english.Set(L::AdvInfoPanel_Upgrade2_Quarry,
              "Mine ({0}): {1}<StoneSmall>, {2}<CraftingMaterialSmall>, {3}<SilverSmall>, {4}<GoldSmall>");
  const auto french_rules = TextTableRules::French();

  struct Case {
    const char* what;
    const char* text;
    bool fault;
  };
  const Case cases[] = {
      {"same tokens", "Extraire ({0})_: {1}<StoneSmall>, {2}<CraftingMaterialSmall>, {3}<SilverSmall>, {4}<GoldSmall>",
       false},
      {"tokens moved", "<GoldSmall><SilverSmall> ({0})_: {1}<StoneSmall>, {2}<CraftingMaterialSmall>, {3}, {4}", false},
      {"token lost", "Extraire ({0})_: {1}<StoneSmall>, {2}<CraftingMaterialSmall>, {3}, {4}<GoldSmall>", true},
      {"token changed", "Extraire ({0})_: {1}<StoneSmall>, {2}<CraftingMaterialSmall>, {3}<GoldSmall>, {4}<GoldSmall>",
       true},
  };
  for (const auto& c : cases) {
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
  FixtureTable table(rules, 3494);
  table.Set(L::Church_Name, "");
  table.Set(L::Miscellaneous_CostFormat, "{0}<Gold> [FF0000]\n{");
  const auto faults = TextTableChecker::Check(table.view(), rules);
  std::vector<std::pair<Kind, std::size_t>> got;
  for (const auto& f : faults) got.emplace_back(f.kind, f.index);
  const std::size_t cost = At(L::Miscellaneous_CostFormat);
  const std::vector<std::pair<Kind, std::size_t>> expected = {
      {Kind::Length, 3494},          {Kind::Empty, 1},          {Kind::Placeholder, cost},
      {Kind::Placeholder, cost},     {Kind::Markup, cost},      {Kind::IconToken, cost},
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
    FixtureTable table(rules, rules.max_length, "Texte");
    table.Set(c.id, c.text);
    const auto faults = TextTableChecker::Check(table.view(), rules);
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << c.what << ":\n" << Describe(faults);
      continue;
    }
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
    for (const auto& [id, text] : c.texts) table.Set(id, text);
    const auto faults = TextTableChecker::Check(table.view(), rules);
    std::vector<std::size_t> at;
    for (const auto& f : faults) {
      EXPECT_EQ(f.kind, Kind::Typography) << c.what;
      at.push_back(f.index);
    }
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

// The tables that the client ships. A table whose texts are not written yet has
// no elements and is skipped.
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
  std::string skipped;
  for (const auto& c : cases) {
    if (c.table.empty()) {
      skipped += std::string(" ") + c.language;
      continue;
    }
    const auto faults = TextTableChecker::Check(c.table, c.rules, LocalizedStringsEnglish::Strings);
    EXPECT_TRUE(faults.empty()) << c.language << ":\n" << Describe(faults);
  }
  if (!skipped.empty()) GTEST_SKIP() << "no texts yet:" << skipped;
}

}  // namespace
