/*
 * Checks the German and Spanish text tables in two ways: by reading rows directly through At(),
 * and by asking a LanguageManager, which adds the lookup by id and the avatar's gender. Tongues()
 * pairs each language with its table and rules, so that a check written once runs for both. A test
 * that makes a LanguageManager first makes a LanguageServices, because the lookups reach their
 * services through global state that this object fills and its destructor clears. The formatting
 * test then feeds the manager's texts to StringFormat.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/CompositeFormat.h"
#include "shell/LanguageManager.h"
#include "shell/LocalizationHelpers.h"
#include "tests/text/language_services_fake.h"
#include "text/LocalizedStringsEnglish.h"
#include "text/LocalizedStringsGerman.h"
#include "text/LocalizedStringsSpanish.h"
#include "text/TextTableChecker.h"

namespace {

using ZarizadirEzoder::Language;
using ZarizadirEzoder::LanguageManager;
using ZarizadirEzoder::LocalizationHelpers;
using L = LocalizedStringID;

std::size_t At(L id) { return static_cast<std::size_t>(static_cast<int>(id)); }
std::string Name(L id) { return std::string(engine::EnumNames<L>::name(id)); }

// One language under test. The table is a view of rows owned elsewhere, while the rules are held
// by value; Tongues() builds a fresh list at each call, which lives as long as the loop that walks
// it.
struct Tongue {
  const char* name;
  Language language;
  std::span<const std::string_view> table;
  TextTableRules rules;
};

std::vector<Tongue> Tongues() {
  return {{"German", Language::German, LocalizedStringsGerman::Strings, TextTableRules::German()},
          {"Spanish", Language::Spanish, LocalizedStringsSpanish::Strings, TextTableRules::Spanish()}};
}

std::string Describe(const std::vector<TextTableFault>& faults) {
  std::string out;
  for (const auto& f : faults) out += f.message + "\n";
  return out;
}

TEST(GermanAndSpanishTables, KeepEveryRuleOfTheChecker) {
  for (const auto& t : Tongues()) {
    const auto faults = TextTableChecker::Check(t.table, t.rules, LocalizedStringsEnglish::Strings);
    EXPECT_TRUE(faults.empty()) << t.name << ":\n" << Describe(faults);
  }
}

// Every id has a text of the language's own, so the English fallback never
// answers; None still gives the empty text.
TEST(GermanAndSpanishTables, AnswerEveryIdInTheirLanguage) {
  // Declared before the managers so that it outlives them, with female left false, so the lookups
  // answer for a male avatar.
  text_tests::LanguageServices services;
  for (const auto& t : Tongues()) {
    ASSERT_EQ(t.table.size(), LocalizedStringIDCount) << t.name;
    EXPECT_EQ(t.table[0], "None") << t.name;
    LanguageManager manager(t.language, nullptr);
    EXPECT_EQ(manager.GetLocalizedString(L::None), "") << t.name;
    for (std::size_t k = 1; k < t.table.size(); ++k) {
      const auto id = static_cast<L>(static_cast<int>(k));
      ASSERT_FALSE(t.table[k].empty()) << t.name << " " << Name(id);
      // Where GenderTranslation gives another id, the text has a variant by gender and the answer
      // may come from the other row, so the address check below would not hold.
      if (LocalizationHelpers::GenderTranslation(id) != id) continue;
      // Compares addresses, not characters: the answer has to be the very row of this table, and
      // an equal text stored elsewhere is not enough.
      ASSERT_EQ(manager.GetLocalizedString(id).data(), t.table[k].data()) << t.name << " " << Name(id);
    }
  }
}

// The rows that the game's flows and layout fix, as they read.
TEST(GermanAndSpanishTables, FixedRowsAreVerbatim) {
  struct Row {
    const char* language;
    std::span<const std::string_view> table;
    L id;
    std::string_view text;
  };
  const auto& de = LocalizedStringsGerman::Strings;
  const auto& es = LocalizedStringsSpanish::Strings;
  const Row rows[] = {
      {"German", de, L::Infopanel_Days_Hours, "{0}t {1}h"},
      {"German", de, L::Infopanel_Days, "{0}t"},
      {"German", de, L::Infopanel_WorkerLifetime, "h"},
      {"German", de, L::Group_Title_Construction, "LANDSCHAFT"},
      {"German", de, L::Structure_Action_OrderSetup, "Befehls- aufstellung"},
      {"German", de, L::Demolish_Info_Castle_Warning, "WARNUNG! "},
      {"German", de, L::Registration_Text_TermsOfService_Policies, "[0066FF][u]Diesen Bedingungen[/u][-]"},
      {"German", de, L::Miscellaneous_ColonSeparator, ": "},
      {"German", de, L::Privacy_Policy_Acknowledgement, "Ich akzeptiere [3883CE]Datenschutzerkl\u00E4rung[FFFFFF]."},
      {"German", de, L::Contacting_Server_Message, "Stelle Verbindung zu Server her\u00A0..."},
      {"German", de, L::Button_Label_Close, "Schlie\u00DFen"},
      {"German", de, L::Masters_FrenchCarpenter_Name, "Petyr von Castillon"},
      {"German", de, L::Masters_OldSeaCaptain_Name, "Kapit\u00E4n Jack von Grover"},
      {"Spanish", es, L::Infopanel_Days_Hours, "{0}d {1}h"},
      {"Spanish", es, L::Infopanel_WorkerLifetime, "h"},
      {"Spanish", es, L::Group_Title_Rural, "PA\u00CDS"},
      {"Spanish", es, L::Demolish_Info_Castle_Warning, "\u00A1ATENCI\u00D3N! "},
      {"Spanish", es, L::Registration_Text_TermsOfService_Policies, "[0066FF][u]Estas pol\u00EDticas[/u][-]"},
      {"Spanish", es, L::EULA_Policy_Acknowledgement, "Yo acepto [3883CE]acuerdo de licencia de usuario final[FFFFFF]."},
      {"Spanish", es, L::Contacting_Server_Message, "Conectando con el servidor..."},
      {"Spanish", es, L::Button_Label_Close, "Cerrar"},
      {"Spanish", es, L::Masters_RecruitingSergeant_Name, "Sargento Strong"},
      {"Spanish", es, L::Masters_FrenchCarpenter_Name, "Petyr de Castillon"},
      {"Spanish", es, L::Masters_PictWarchief_Name, "Brom, hijo de Rogeric"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.table[At(r.id)], r.text) << r.language << " " << Name(r.id);
}

// Formatted with the arguments that their callers pass, the texts put each
// value where the language wants it.
TEST(GermanAndSpanishTables, FormatsPlaceTheirArguments) {
  text_tests::LanguageServices services;
  LanguageManager german(Language::German, nullptr);
  LanguageManager spanish(Language::Spanish, nullptr);
  struct Case {
    const char* what;
    // A call to make later, not a finished string; the lambdas refer to the managers above, so
    // they must run while those live, as the loop below does.
    std::function<std::string()> format;
    std::string expected;
  };
  // The index in braces picks the argument, so the caller fixes the order of arguments and the
  // text fixes the order on screen. The cost takes the currency sign first and the amount second,
  // yet reads "25 €"; the rage takes 10 as the bonus and 5 as the seconds, and German writes the 5
  // first.
  const Case cases[] = {
      {"German days and hours", [&] { return StringFormat(german.GetLocalizedString(L::Infopanel_Days_Hours), 2, 5); },
       "2t 5h"},
      {"German days", [&] { return StringFormat(german.GetLocalizedString(L::Infopanel_Days), 3); }, "3t"},
      {"German cost",
       [&] { return StringFormat(german.GetLocalizedString(L::Miscellaneous_CostFormat), "\u20AC", 25); },
       "25 \u20AC"},
      {"German rage: the seconds before the bonus",
       [&] { return StringFormat(german.GetLocalizedString(L::UnitCustomise_Skill_Enrage_Rank), 10, 5); },
       "Erh\u00F6ht den Angriff der Einheit 5 Sekunden lang um 10."},
      {"Spanish days and hours",
       [&] { return StringFormat(spanish.GetLocalizedString(L::Infopanel_Days_Hours), 2, 5); }, "2d 5h"},
      {"Spanish cost",
       [&] { return StringFormat(spanish.GetLocalizedString(L::Miscellaneous_CostFormat), "\u20AC", 25); },
       "25 \u20AC"},
      {"Spanish rage: the bonus before the seconds",
       [&] { return StringFormat(spanish.GetLocalizedString(L::UnitCustomise_Skill_Enrage_Rank), 10, 5); },
       "Aumenta el ataque de la unidad en 10 durante 5 segundos."},
      {"German retry",
       [&] { return StringFormat(german.GetLocalizedString(L::Policy_connection_timeout), 7); },
       "Verbindung zum Server ist fehlgeschlagen. Erneuter Versuch in 7 Sekunden."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.format(), c.expected) << c.what;

  // The saviours' duration stands before their bonus in German, after it in
  // Spanish as in English.
  const auto de_saviours = StringFormat(german.GetLocalizedString(L::UnitCustomise_Skill_Saviors_Rank), 12, 8);
  EXPECT_LT(de_saviours.find("8 Sekunden lang"), de_saviours.find("+12")) << de_saviours;
  const auto es_saviours = StringFormat(spanish.GetLocalizedString(L::UnitCustomise_Skill_Saviors_Rank), 12, 8);
  EXPECT_LT(es_saviours.find("+12"), es_saviours.find("8 segundos")) << es_saviours;

  // The island once, the winner as the new lord.
  const auto pathfinder =
      StringFormat(german.GetLocalizedString(L::Outpost_Description_PathfinderComplete), "Nebelinsel", "Aldric");
  // Equal first and last positions mean that the name does not occur twice. They are also equal,
  // both npos, when it does not occur at all, so the next line is needed to require one
  // occurrence.
  EXPECT_EQ(pathfinder.find("Nebelinsel"), pathfinder.rfind("Nebelinsel")) << pathfinder;
  EXPECT_NE(pathfinder.find("Nebelinsel"), std::string::npos) << pathfinder;
  // The argument is "Aldric" alone, so "Lord" has to come from the German text.
  EXPECT_NE(pathfinder.find("Lord Aldric"), std::string::npos) << pathfinder;
}

// The gender is changed on the fake between two lookups of one manager, so the manager has to ask
// for it at each lookup and must not keep the first answer.
TEST(GermanAndSpanishTables, FemaleAvatarGetsTheQueensPath) {
  text_tests::LanguageServices services;
  struct Case {
    Language language;
    // queens_path is the queen's title without its leading article, since it is searched for
    // inside a longer sentence: "Königinnenpfad" from "Der Königinnenpfad".
    std::string_view king, queen, queens_path;
  };
  const Case cases[] = {
      {Language::German, "Der K\u00F6nigspfad", "Der K\u00F6niginnenpfad", "K\u00F6niginnenpfad"},
      {Language::Spanish, "El camino del Rey", "El camino de la Reina", "camino de la Reina"},
  };
  for (const auto& c : cases) {
    LanguageManager manager(c.language, nullptr);
    services.female = false;
    EXPECT_EQ(manager.GetLocalizedString(L::Kings_Path_Title), c.king);
    services.female = true;
    EXPECT_EQ(manager.GetLocalizedString(L::Kings_Path_Title), c.queen);
    const auto gold = manager.GetLocalizedString(L::Gold_Message_HowToAcquire);
    EXPECT_NE(gold.find(c.queens_path), std::string_view::npos) << gold;
    // No female lookup for the third advisor text.
    EXPECT_EQ(manager.GetLocalizedString(L::Kings_Path_Advisor3),
              manager.GetLocalizedString(L::Kings_Path_Advisor3_Female));
  }
}

// The caller writes the warning straight before the castle's demolition
// question: one blank between them. Both registration warnings agree.
TEST(GermanAndSpanishTables, JoinedAndTwinTexts) {
  for (const auto& t : Tongues()) {
    const std::string joined =
        std::string(t.table[At(L::Demolish_Info_Castle_Warning)]) + std::string(t.table[At(L::Demolish_Info_Castle)]);
    const auto mark = joined.find("! ");
    // Stops here when the mark is not found: npos + 2 wraps round to 1, and the next line would
    // test an unrelated character.
    ASSERT_NE(mark, std::string::npos) << t.name << ": " << joined;
    // mark + 2 is the first character after the blank. With "WARNUNG! " the mark is at 7, so index
    // 9 is the start of the question; a question that began with a blank of its own would fail. If
    // the question were empty, index 9 would be the string's end, where std::string gives a null
    // character.
    EXPECT_NE(joined[mark + 2], ' ') << t.name << ": " << joined;
    EXPECT_EQ(t.table[At(L::Skip_Registration_Warning)], t.table[At(L::SkipRegistrationWarning)]) << t.name;
    EXPECT_NE(t.table[At(L::Skip_Registration_Warning)], LocalizedStringsEnglish::Strings[At(L::Skip_Registration_Warning)])
        << t.name;
  }
}

}  // namespace
