/*
 * Pins down the English text table from several sides: the general checker, rows that must match
 * to the letter, rows that must agree or differ in pairs, and the bytes a text may contain. The
 * tests read the table through English() and name a failing row through Name(), so a failure
 * points at the string id and not at a bare index. They share no state and can run in any order. A
 * deliberate change of wording may need the matching expectation here changed with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/CompositeFormat.h"
#include "text/LocalizedStringsEnglish.h"
#include "text/TextTableChecker.h"

namespace {

using L = LocalizedStringID;

// Uses the id as the row number without a range check, so the table has to hold a row for each id
// in the order of the enum. The size check in the first test guards the count.
std::string_view English(L id) {
  return LocalizedStringsEnglish::Strings[static_cast<std::size_t>(static_cast<int>(id))];
}

std::string Name(L id) { return std::string(engine::EnumNames<L>::name(id)); }

constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kCopyright = "\u00A9";

TEST(EnglishTable, KeepsEveryRuleOfTheChecker) {
  const auto faults = TextTableChecker::Check(LocalizedStringsEnglish::Strings, TextTableRules::English());
  std::string listed;
  // All messages are gathered first, so one run shows each broken rule and not just the first.
  for (const auto& f : faults) listed += f.message + "\n";
  EXPECT_TRUE(faults.empty()) << listed;
  // A missing or surplus row would shift or cut off the lookups by id, even if each text by itself
  // kept the rules.
  EXPECT_EQ(LocalizedStringsEnglish::Strings.size(), LocalizedStringIDCount);
}

// Rows whose wording the formatting, the layout or a flow of the system
// relies on, blanks included.
TEST(EnglishTable, FixedRowsAreVerbatim) {
  const std::pair<L, std::string_view> rows[] = {
      {L::None, "None"},
      {L::Infopanel_Days_Hours, "{0}d {1}h"},
      {L::Infopanel_Hours_Minutes, "{0}h {1}m"},
      {L::Infopanel_Minutes_Seconds, "{0}m {1}s"},
      {L::Infopanel_Days, "{0}d"},
      {L::Infopanel_Hours, "{0}h"},
      {L::Infopanel_Minutes, "{0}m"},
      {L::Infopanel_Seconds, "{0}s"},
      {L::Infopanel_WorkerLifetime, "h"},
      {L::Demolish_Info_Castle_Warning, "WARNING! "},
      {L::Miscellaneous_CostFormat, "{0} {1}"},
      {L::Miscellaneous_ColonSeparator, ": "},
      {L::Cost_Message_ResourcesRequired, "Resources required: {0}"},
      {L::Castle_UpgradeCondition_Connections, "Must be connected to {0} other Rank {1} Castles."},
      {L::AdvInfoPanel_Upgrade2_Quarry,
       "Mine ({0}): {1}<StoneSmall>, {2}<CraftingMaterialSmall>, {3}<SilverSmall>, {4}<GoldSmall>"},
      {L::AdvInfoPanel_Upgrade2_Farm, "Harvest ({0}): {1}<FoodSmall>"},
      {L::AdvInfoPanel_Info_NeighbourBonus_CraftsmanBonus, " {1} Military buildings = {0}<Soldier>"},
      {L::AdvInfoPanel_Info_NeighbourBonus_OrderBonus, " {1} <Houses> = {0}%"},
      {L::AdvInfoPanel_Info_NeighbourBonus_HousingBonus3, "<Blacksmith>+<Market>+<Tavern> = {0}%"},
      {L::AdvInfoPanel_Herd, "Herd size: {0}/{1}"},
      {L::General_Message_Disconnected, "You have been disconnected from the server, please try again."},
      {L::General_Message_Timeout, "Connection to the server timed out. Please try again."},
      {L::Contacting_Server_Message, "Contacting server"},
      {L::Policy_connection_timeout, "Failed to connect to the server. Retrying in {0} seconds."},
      {L::Registration_Text_TermsOfService_Policies, "[0066FF][u]These Policies[/u][-]"},
      {L::Privacy_Policy_Acknowledgement, "I accept the [3883CE]Privacy Policy[FFFFFF]."},
      {L::Keep_Name, "Castle"},
      {L::Path_Name, "Road"},
      {L::Mud_Name, "Dirt"},
      {L::Middle_Terrain_Name, "Medium"},
      {L::Structure_Action_HarvestWood, "Fell"},
      {L::Structure_Action_Extend, "Connect"},
      {L::Soldier_Message_About, "Garrisoned Soldier - Fills 1 Craftsman position."},
      {L::Market_Message_ExchangesLeft, "Market exchanges left: {0}"},
      {L::Worker_Message_DisconnectedCollection, "Worker lost - Settlement is disconnected."},
      {L::Battle_Consumable_MakeSelection,
       "Purchase additional support for your troops (lasts for a single battle)."},
  };
  // Compares whole strings, so a lost trailing blank, as in "WARNING! ", fails just like a changed
  // word.
  for (const auto& [id, text] : rows) EXPECT_EQ(English(id), text) << Name(id);
}

TEST(EnglishTable, DurationsFormatWithTheirNumbers) {
  // {0} takes the first number and {1} the second, so 2 and 5 become "2d 5h". Swapped placeholders
  // in the row would give "5d 2h".
  EXPECT_EQ(StringFormat(English(L::Infopanel_Days_Hours), 2, 5), "2d 5h");
  EXPECT_EQ(StringFormat(English(L::Infopanel_Minutes_Seconds), 3, 7), "3m 7s");
  // The icon tokens stay for the label renderer.
  EXPECT_EQ(StringFormat(English(L::AdvInfoPanel_Upgrade2_Quarry), "1m", 40, 2, 30, 1),
            "Mine (1m): 40<StoneSmall>, 2<CraftingMaterialSmall>, 30<SilverSmall>, 1<GoldSmall>");
}

// Two ids carry the same warning. Editing only one of them would show players different wording
// depending on which id the caller uses.
TEST(EnglishTable, BothSkipRegistrationWarningsAgree) {
  EXPECT_EQ(English(L::Skip_Registration_Warning), English(L::SkipRegistrationWarning));
}

TEST(EnglishTable, ConsentLinesEndInANoBreakSpace) {
  for (L id : {L::MainMenu_ReadAndAccept4, L::MainMenu_ReadAndAcceptUpdated4}) {
    const std::string_view text = English(id);
    // The blank has to follow the {3} placeholder directly. An ordinary space looks the same in an
    // editor but fails here.
    const std::string tail = std::string("{3}") + std::string(kNoBreakSpace);
    // Without this check a shorter text would make the subtraction below wrap around, and substr
    // would throw.
    ASSERT_GE(text.size(), tail.size()) << Name(id);
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << Name(id);
  }
}

// Everything outside printable ASCII is deliberate: the two no-break spaces,
// the copyright sign of the legal line and the six line feeds. A stray tab,
// typographic quote or control character would slip past the label layout.
TEST(EnglishTable, OnlyTheListedTextsLeavePrintableAscii) {
  // Counted over the whole table and compared once at the end, so a line feed moved from one text
  // to another is not noticed, while an added or lost one is.
  std::size_t line_feeds = 0;
  for (std::size_t i = 0; i < LocalizedStringsEnglish::Strings.size(); ++i) {
    const L id = static_cast<L>(static_cast<int>(i));
    std::string_view text = English(id);
    if (id == L::MainMenu_ReadAndAccept4 || id == L::MainMenu_ReadAndAcceptUpdated4) {
      // The expected sign is demanded before it is cut off. What remains then goes through the
      // same byte check as any other text, so a second no-break space in the row still fails.
      ASSERT_TRUE(text.ends_with(kNoBreakSpace)) << Name(id);
      text.remove_suffix(kNoBreakSpace.size());
    }
    if (id == L::Legal_Splash_Info) {
      // The sign is allowed only at the very start. Anywhere else in the legal line its bytes fail
      // below.
      ASSERT_TRUE(text.starts_with(kCopyright)) << Name(id);
      text.remove_prefix(kCopyright.size());
    }
    for (char c : text) {
      if (c == '\n') {
        ++line_feeds;
        continue;
      }
      // Bytes above 127 fail whether char is signed or not: they are either negative or greater
      // than '~'. The cast through unsigned char makes the message show 194 and not -62.
      EXPECT_TRUE(c >= ' ' && c <= '~') << Name(id) << " holds byte " << static_cast<int>(static_cast<unsigned char>(c));
    }
  }
  EXPECT_EQ(line_feeds, 6u);
}

TEST(EnglishTable, FemaleVariants) {
  struct Case {
    L base;
    L female;
    // True where both forms must be worded alike, false where they must differ. A change to a
    // shared text has to be made in both rows.
    bool same;
  };
  const Case cases[] = {
      {L::Gold_Message_HowToAcquire, L::Gold_Message_HowToAcquire_Female, false},
      {L::Kings_Path_Title, L::Kings_Path_Title_Female, false},
      {L::Kings_Path_Advisor1, L::Kings_Path_Advisor1_Female, false},
      {L::Kings_Path_Advisor2, L::Kings_Path_Advisor2_Female, false},
      {L::Kings_Path_Advisor3, L::Kings_Path_Advisor3_Female, true},
      {L::Kings_Path_Advisor4, L::Kings_Path_Advisor4_Female, true},
      {L::Kings_Path_Advisor5, L::Kings_Path_Advisor5_Female, false},
  };
  // Only equality is tested, so a female variant that differs by a typing error passes as well.
  for (const auto& c : cases) {
    if (c.same)
      EXPECT_EQ(English(c.base), English(c.female)) << Name(c.female);
    else
      EXPECT_NE(English(c.base), English(c.female)) << Name(c.female);
  }
}

// A label the caller writes straight after another text keeps its blank.
TEST(EnglishTable, ConcatenatedTextsKeepTheirBlanks) {
  // The blank belongs to the text because the caller adds none. Trimmed rows would run two words
  // together on screen.
  EXPECT_TRUE(English(L::Unlock_Header_ArmySetup).ends_with(' '));
  EXPECT_TRUE(English(L::Registration_Text_TermsOfService).ends_with(' '));
  EXPECT_TRUE(English(L::AdvInfoPanel_Info_NeighbourBonus_CraftsmanBonus).starts_with(' '));
  // The castle's demolition question follows the warning directly.
  EXPECT_TRUE(English(L::Demolish_Info_Castle_Warning).ends_with(' '));
  // The warning before it already ends in a blank, so one here as well would leave a double gap.
  EXPECT_FALSE(English(L::Demolish_Info_Castle).starts_with(' '));
}

}  // namespace
