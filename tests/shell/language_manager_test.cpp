/*
 * Checks how text ids and id names become displayed strings, and how the chosen language, the
 * avatar's gender and the season change the result. A fake object registered with the shared
 * ClientServices supplies gender, season and stored language and logs sound calls. The fixture
 * resets those services around each of its tests, then builds small English and French tables
 * whose texts are derived from the id names, so an expected string can be worked out from its id.
 * Later tests leave those tables out, so the manager reads the built-in texts and real French
 * wording can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/LanguageManager.h"
#include "shell/LocalizationHelpers.h"
#include "base/CompositeFormat.h"
#include "shell/ClientServices.h"
#include "text/LocalizedStringsEnglish.h"
#include "text/LocalizedStringsFrench.h"

namespace {

using namespace ZarizadirEzoder;
using L = LocalizedStringID;

// The running realm, the account's stored language and the sound facade the
// text lookup and the language manager ask.
class FakeServices : public IActiveRealm, public ILoginAccount, public ISoundFacade {
 public:
  bool IsAvatarFemale() override { return female; }
  bool IsRealmInWinter() override { return winter; }
  Language StoredLanguage() override { return stored; }
  void SetLoginInitialMessage(const std::string&) override {}
  void SetLoggedOutInRealm() override {}
  std::string UserName() override { return {}; }
  void CreateCrossPromoHandler() override {}
  void SetListenerMusicPercent(int) override {}
  void SetListenerSoundPercent(int) override {}
  // The three calls that set up the voice language log to one vector in call order, so a test can
  // compare the whole sequence and not just the fact that each call happened.
  void InitialiseSound() override { sound.push_back("init"); }
  void SetSoundLanguage(std::string_view name) override { sound.push_back("language " + std::string(name)); }
  void LoadGlobalSoundBanks() override { sound.push_back("banks"); }
  void TriggerUISound(std::string_view event) override { sound.push_back("ui:" + std::string(event)); }
  void TriggerOneShotSound(std::string_view, engine::Vector3) override {}
  void StopLoopingSounds(engine::SceneObject&) override {}

  // Registers this one object under three interfaces, so changing a field such as female or winter
  // in a test alters what the code under test is told at its next question.
  void Install() {
    ClientServices& services = ClientServices::Get();
    services.ActiveRealm.Use(*this);
    services.Account.Use(*this);
    services.Sound.Use(*this);
  }

  bool female = false;
  bool winter = false;
  Language stored = Language::None;
  std::vector<std::string> sound;
};

// Offers just the one question SeasonalTranslation asks of a cell. The type is local to this file,
// so that function has to stay generic over the cell type, taken by pointer as well as by
// reference.
struct Cell {
  bool sea = false;
  bool IsConnectedToSea() const { return sea; }
};

// Test tables: English has "<name>" for every id; French has "fr <name>" for
// the first 400 ids except an empty element at 323's female variant and at
// 100; German and Spanish are empty.
class LanguageManagerTest : public ::testing::Test {
 protected:
  // Order matters here. Services are reset before the fake is installed, and the views are taken
  // only once both string vectors have their final size and content: a later push_back could move
  // the strings and leave views dangling, and a later clear() would leave a view with its old
  // length.
  void SetUp() override {
    ClientServices::Reset();
    m_services.Install();
    // Position in this table serves as the id, which relies on the enum's entries being listed in
    // id order without gaps.
    for (const auto& entry : engine::EnumNames<L>::entries()) m_english.emplace_back(entry.name);
    // Covers ids 0 to 399. Element 0 therefore holds a non-empty text too, so an empty answer for
    // None has to come from the lookup and not from the table.
    for (size_t k = 0; k < 400; ++k) m_french.push_back("fr " + m_english[k]);
    m_french[100].clear();
    m_french[static_cast<size_t>(L::Gold_Message_HowToAcquire_Female)].clear();
    for (const auto& s : m_english) m_englishViews.emplace_back(s);
    for (const auto& s : m_french) m_frenchViews.emplace_back(s);
    m_tables = {m_englishViews, m_frenchViews, {}, {}};
  }
  void TearDown() override { ClientServices::Reset(); }

  // Builds a manager on the fixture's tables. Tests that construct LanguageManager directly
  // without the third argument get the built-in tables.
  LanguageManager Make(Language language, LanguageManager::LanguageChangedCallback callback = nullptr) {
    return LanguageManager(language, std::move(callback), m_tables);
  }
  static std::string Name(L id) { return std::string(engine::EnumNames<L>::name(id)); }

  FakeServices m_services;
  std::vector<std::string> m_english, m_french;
  std::vector<std::string_view> m_englishViews, m_frenchViews;
  LanguageManager::TextTables m_tables;
};

TEST_F(LanguageManagerTest, NoneIsEmptyInEveryLanguage) {
  for (Language language : {Language::English, Language::French, Language::German, Language::Spanish}) {
    EXPECT_EQ(Make(language).GetLocalizedString(L::None), "") << engine::EnumNames<Language>::name(language);
  }
}

// The cases sit on both sides of the French table's end: 399 is its last element and 400 the first
// id past it, which must read English without indexing the shorter table.
TEST_F(LanguageManagerTest, CurrentLanguageFallsBackToEnglish) {
  auto french = Make(Language::French);
  struct Case {
    int id;
    std::string text;
  } cases[] = {
      {1, "fr Church_Name"},
      {100, Name(static_cast<L>(100))},   // empty French element
      {399, "fr " + Name(static_cast<L>(399))},
      {400, Name(static_cast<L>(400))},   // beyond the French table
      {3494, "SkipRegistrationWarning"},
  };
  for (const auto& c : cases) EXPECT_EQ(french.GetLocalizedString(static_cast<L>(c.id)), c.text) << c.id;
  EXPECT_EQ(Make(Language::German).GetLocalizedString(static_cast<L>(1)), "Church_Name");
  // Ids that are no value and languages without a table read safely.
  EXPECT_EQ(french.GetLocalizedString(static_cast<L>(5000)), "");
  // A negative id turns into a huge index when cast to an unsigned size, so a check against the
  // table's size has to come before any access.
  EXPECT_EQ(french.GetLocalizedString(static_cast<L>(-3)), "");
  EXPECT_EQ(Make(Language::None).GetLocalizedString(static_cast<L>(1)), "Church_Name");
}

TEST_F(LanguageManagerTest, FemaleAvatarGetsTheFemaleVariants) {
  auto english = Make(Language::English);
  EXPECT_EQ(english.GetLocalizedString(L::Gold_Message_HowToAcquire), "Gold_Message_HowToAcquire");
  // The manager already exists when the gender changes, so the lookups below pass only if gender
  // is asked at each lookup and not remembered from construction.
  m_services.female = true;
  struct Case {
    int id;
    int shown;
  } cases[] = {{323, 324}, {2541, 2542}, {2570, 2575}, {2571, 2576}, {2572, 2572}, {2573, 2578},
               {2574, 2579}, {1, 1}};
  // Variants are not at a fixed distance: 323 goes to the next id, 2570 goes five further to 2575,
  // while 2572 and 1 have none and stay as they are. Checking the text as well shows that the
  // manager's lookup applies the same translation.
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(LocalizationHelpers::GenderTranslation(static_cast<L>(c.id))), c.shown) << c.id;
    EXPECT_EQ(english.GetLocalizedString(static_cast<L>(c.id)), Name(static_cast<L>(c.shown))) << c.id;
  }
  // The female French element is empty: the English female text stands in.
  EXPECT_EQ(Make(Language::French).GetLocalizedString(L::Gold_Message_HowToAcquire), "Gold_Message_HowToAcquire_Female");
}

TEST_F(LanguageManagerTest, LookupByNameIgnoresCaseAndTakesBlanksForUnderscores) {
  auto english = Make(Language::English);
  // With a female avatar set, the first case also shows that lookup by name goes through the
  // gender step, while the second name has no variant. Digits such as "323" are not read as an id,
  // and an unknown or empty name gives empty text.
  m_services.female = true;
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"kings path advisor1", "Kings_Path_Advisor1_Female"},
      {"KINGS_PATH_ADVISOR3", "Kings_Path_Advisor3"},
      {"General_Message_Timeout", "General_Message_Timeout"},
      {"no such id", ""},
      {"323", ""},
      {"", ""},
      {"None", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(english.GetLocalizedString(std::string_view(c.name)), c.text) << c.name;
}

TEST_F(LanguageManagerTest, ChangingLanguageCallsBackOnlyOnChange) {
  int calls = 0;
  auto manager = Make(Language::French, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  manager.SetLanguage(Language::French);
  EXPECT_EQ(calls, 0);
  // Construction has already logged its own sound calls; clearing them leaves only those caused by
  // the switch for the exact comparison below.
  m_services.sound.clear();
  manager.SetLanguage(Language::English);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(manager.GetLanguage(), Language::English);
  EXPECT_EQ(manager.GetLocalizedString(static_cast<L>(1)), "Church_Name");
  EXPECT_EQ(m_services.sound, (std::vector<std::string>{"init", "language English(UK)", "banks"}));
}

TEST_F(LanguageManagerTest, ConstructionSetsTheVoiceLanguage) {
  Make(Language::Spanish);
  // Must stop the test when it fails, because end() - 3 on a shorter vector is undefined
  // behaviour. Only the last three entries are compared, so earlier ones are allowed.
  ASSERT_GE(m_services.sound.size(), 3u);
  EXPECT_EQ((std::vector<std::string>(m_services.sound.end() - 3, m_services.sound.end())),
            (std::vector<std::string>{"init", "language English(UK)", "banks"}));
}

TEST_F(LanguageManagerTest, LanguageCodes) {
  struct Case {
    Language language;
    const char* code;
    const char* shortCode;
  } cases[] = {
      {Language::English, "EN", "en"}, {Language::French, "FR", "fr"}, {Language::German, "DE", "de"},
      {Language::Spanish, "SP", "es"}, {Language::None, "EN", "en"},
  };
  for (const auto& c : cases) {
    // The two codes have different sources: LanguageCode uses the manager's own language,
    // GetShortClientLanguage the account's stored one. Both are set to the same value here.
    // Spanish shows that one is not the lower case of the other: "SP" against "es".
    m_services.stored = c.language;
    EXPECT_EQ(Make(c.language).LanguageCode(), c.code);
    EXPECT_EQ(LocalizationHelpers::GetShortClientLanguage(), c.shortCode);
  }
  struct Named {
    const char* name;
    Language language;
  } names[] = {{"English", Language::English}, {"French", Language::French}, {"German", Language::German},
               {"Spanish", Language::Spanish}, {"spanish", Language::None},  {"", Language::None}};
  // Unlike text id names, language names must match in case: "spanish" gives None.
  for (const auto& n : names) EXPECT_EQ(LanguageManager::GetLanguage(n.name), n.language) << n.name;
}

// A winter variant needs all three conditions at once: winter in the realm, a cell that is given,
// and no connection to the sea. Id 166 becomes 369 only then; on the coast, outside winter or with
// a null cell it stays 166. Id 1 has no variant and never changes.
TEST_F(LanguageManagerTest, WinterVariantsOnInlandCells) {
  const Cell inland{false}, coast{true};
  struct Case {
    bool winter;
    const Cell* cell;
    int id;
    int shown;
  } cases[] = {
      {true, &inland, 166, 369}, {true, &inland, 294, 358}, {true, &inland, 338, 357}, {true, &inland, 1, 1},
      {true, &coast, 166, 166},  {false, &inland, 166, 166}, {true, nullptr, 166, 166},
  };
  for (const auto& c : cases) {
    m_services.winter = c.winter;
    EXPECT_EQ(static_cast<int>(LocalizationHelpers::SeasonalTranslation(static_cast<L>(c.id), c.cell)), c.shown)
        << c.id << " winter " << c.winter;
  }
  m_services.winter = true;
  EXPECT_EQ(LocalizationHelpers::SeasonalTranslation(L::Structure_Condition_ClearHex, inland),
            L::Building_Message_ThickIce);
}

TEST(UnfilledServices, AnswerAsNothingIsRunning) {
  // This test has no fixture, so it clears the services itself. With nothing registered the
  // answers match a male avatar, no winter and English.
  ClientServices::Reset();
  EXPECT_EQ(LocalizationHelpers::GenderTranslation(L::Gold_Message_HowToAcquire), L::Gold_Message_HowToAcquire);
  EXPECT_EQ(LocalizationHelpers::SeasonalTranslation(L::Structure_Condition_ClearHex, Cell{false}),
            L::Structure_Condition_ClearHex);
  EXPECT_EQ(LocalizationHelpers::GetShortClientLanguage(), "en");
  // 5399 seconds are 1 h 29 min 59 s, so the expected "1h 30m" pins that the minutes are rounded
  // up, not cut off. The toolkit answers without having been registered.
  EXPECT_EQ(ClientServices::Get().Toolkit->FormatTimePartial(5399, TimeHelpers::TimeFormat::Dynamic), "1h 30m");
}

TEST(LanguageManagerBuiltInTables, ReadTheTextTables) {
  LanguageManager manager(Language::French, nullptr);
  for (int id : {1, 323, 3494}) {
    auto index = static_cast<size_t>(id);
    std::string_view expected =
        index < LocalizedStringsEnglish::Strings.size() ? LocalizedStringsEnglish::Strings[index] : std::string_view();
    auto text = manager.GetLocalizedString(static_cast<L>(id));
    // Either language is accepted, but a text that differs from the English one must not be empty.
    if (text != expected) {
      EXPECT_FALSE(text.empty()) << id;  // a French text
    }
  }
  EXPECT_EQ(manager.GetLocalizedString(L::None), "");
}

// The French table through the lookup, as a French player meets it: it
// names every id, the warning's twin repeating the French warning.
TEST_F(LanguageManagerTest, FrenchTableAnswersEveryIdInFrench) {
  LanguageManager french(Language::French, nullptr);
  const auto& table = LocalizedStringsFrench::Strings;
  // Equal sizes let the checks below index the table by id; a mismatch stops the test before any
  // such access.
  ASSERT_EQ(table.size(), LocalizedStringIDCount);
  auto english = [](L id) { return LocalizedStringsEnglish::Strings[static_cast<size_t>(id)]; };
  EXPECT_EQ(french.GetLocalizedString(L::None), "") << "never element 0";
  EXPECT_EQ(french.GetLocalizedString(L::Button_Label_Close), "Fermer");
  EXPECT_EQ(french.GetLocalizedString("button label close"), "Fermer");
  const auto warning = french.GetLocalizedString(L::Skip_Registration_Warning);
  EXPECT_EQ(warning, table[static_cast<size_t>(L::Skip_Registration_Warning)]);
  EXPECT_NE(warning, english(L::Skip_Registration_Warning));
  EXPECT_EQ(french.GetLocalizedString(L::SkipRegistrationWarning), warning);
  // Every other id reads its French element.
  for (size_t k = 1; k < table.size(); ++k) {
    const auto id = static_cast<L>(static_cast<int>(k));
    if (LocalizationHelpers::GenderTranslation(id) != id) continue;
    // An empty French element would be replaced by the English text and so fail this comparison,
    // which makes the loop a check for gaps as well. Stopping at the first mismatch avoids a
    // failure for every following id.
    ASSERT_EQ(french.GetLocalizedString(id), table[k]) << Name(id);
  }
}

TEST_F(LanguageManagerTest, FrenchFormatsPlaceTheirArgumentsTheFrenchWay) {
  LanguageManager french(Language::French, nullptr);
  // Looks the text up at each call and fills it in. Arguments go in the same order for every
  // language, so any reordering has to come from the placeholders in the text: the currency is
  // passed first below, yet appears last.
  auto format = [&](L id, auto... args) { return StringFormat(french.GetLocalizedString(id), args...); };
  // The amount, a blank, then the currency.
  EXPECT_EQ(format(L::Miscellaneous_CostFormat, "\u20AC", 25), "25 \u20AC");
  EXPECT_EQ(format(L::Infopanel_Days_Hours, 2, 5), "2j 5h");
  EXPECT_EQ(format(L::Infopanel_Days, 3), "3j");
  EXPECT_EQ(french.GetLocalizedString(L::Miscellaneous_ColonSeparator), " : ");
  // The detached unit's header speaks of its building without naming it.
  const auto detached = format(L::ArmySetup_Header_Detached, "Caserne");
  // Formatting with an argument gives back the raw text, so the French header has no placeholder
  // that would take the building's name.
  EXPECT_EQ(detached, french.GetLocalizedString(L::ArmySetup_Header_Detached));
  EXPECT_EQ(detached.find("Caserne"), std::string::npos) << detached;
  // The next rank comes before the unit's name.
  for (L id : {L::Upgrade_Barracks_Benefit1, L::Upgrade_ArcheryRange_Benefit1, L::Upgrade_Stables_Benefit1,
               L::Upgrade_KnightsQuarters_Benefit1, L::Upgrade_VikingBarracks_Benefit1}) {
    const auto text = format(id, "\u00C9p\u00E9istes", 4);
    const auto rank = text.find('4'), unit = text.find("\u00C9p\u00E9istes");
    ASSERT_NE(rank, std::string::npos) << text;
    // npos is the largest possible position, so without this check a missing unit name would still
    // satisfy the order comparison below.
    ASSERT_NE(unit, std::string::npos) << text;
    EXPECT_LT(rank, unit) << Name(id) << ": " << text;
  }
}

TEST_F(LanguageManagerTest, FrenchFemaleAvatarGetsTheFrenchFemaleTexts) {
  LanguageManager french(Language::French, nullptr);
  // The male texts are kept as strings of their own, so they stay comparable after the avatar's
  // gender changes and the same ids are looked up again.
  const auto male_title = std::string(french.GetLocalizedString(L::Kings_Path_Title));
  const auto male_advisor4 = std::string(french.GetLocalizedString(L::Kings_Path_Advisor4));
  const auto male_advisor3 = std::string(french.GetLocalizedString(L::Kings_Path_Advisor3));
  m_services.female = true;
  const auto female_advisor4 = french.GetLocalizedString(L::Kings_Path_Advisor4);
  EXPECT_EQ(female_advisor4, french.GetLocalizedString(L::Kings_Path_Advisor4_Female));
  EXPECT_NE(female_advisor4, male_advisor4) << "the female text agrees its participle";
  // English writes the two alike.
  EXPECT_EQ(LocalizedStringsEnglish::Strings[static_cast<size_t>(L::Kings_Path_Advisor4)],
            LocalizedStringsEnglish::Strings[static_cast<size_t>(L::Kings_Path_Advisor4_Female)]);
  EXPECT_EQ(french.GetLocalizedString(L::Kings_Path_Title), male_title) << "one path for both";
  EXPECT_EQ(french.GetLocalizedString(L::Kings_Path_Advisor3), male_advisor3) << "no female lookup for it";
  for (L id : {L::Kings_Path_Advisor1, L::Kings_Path_Advisor2, L::Kings_Path_Advisor5}) {
    // The previous round left the avatar female, so it has to be set back before the male text is
    // read; otherwise the female text would be compared with itself.
    m_services.female = false;
    const auto male = std::string(french.GetLocalizedString(id));
    m_services.female = true;
    EXPECT_NE(french.GetLocalizedString(id), male) << Name(id);
  }
}

}  // namespace
