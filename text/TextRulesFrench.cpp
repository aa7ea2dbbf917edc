#include <algorithm>
#include <set>
#include <utility>

#include "text/TextRuleHelpers.h"

namespace {

using L = LocalizedStringID;
using text_rules::CodePoint;
using text_rules::Describe;

// The low line of the French texts: the label draws it as a narrow no-break
// space, which French sets before ":", ";", "?", "!", "%" and "»" and after "«".
constexpr char32_t kNoBreak = U'_';
constexpr char32_t kNoBreakSpace = U'\u00A0';
constexpr char32_t kOpenQuote = U'\u00AB';
constexpr char32_t kCloseQuote = U'\u00BB';
constexpr char32_t kApostrophe = U'\'';
constexpr char32_t kRightQuote = U'\u2019';

// Rows that a format, a separator or a button fixes word for word.
constexpr std::pair<L, std::string_view> kFixedTexts[] = {
    {L::None, "None"},
    {L::Infopanel_Days_Hours, "{0}j {1}h"},
    {L::Infopanel_Hours_Minutes, "{0}h {1}m"},
    {L::Infopanel_Minutes_Seconds, "{0}m {1}s"},
    {L::Infopanel_Seconds, "{0}s"},
    {L::Infopanel_Minutes, "{0}m"},
    {L::Infopanel_Hours, "{0}h"},
    {L::Infopanel_Days, "{0}j"},
    {L::Infopanel_WorkerLifetime, "h"},
    {L::Miscellaneous_CostFormat, "{1} {0}"},
    {L::Miscellaneous_ColonSeparator, " : "},
    {L::Button_Label_Close, "Fermer"},
};

// The consent lines and one login reply write their apostrophes as U+2019;
// every other text writes U+0027.
constexpr L kCurlyApostrophes[] = {
    L::Facebook_Message_Resp_HAS_REALM,
    L::Privacy_Policy_Acknowledgement,
    L::TOS_Policy_Acknowledgement,
    L::EULA_Policy_Acknowledgement,
};

// The two terms that end on a no-break space before the caller's next words.
constexpr L kEndsOnNoBreakSpace[] = {L::MainMenu_ReadAndAccept4, L::MainMenu_ReadAndAcceptUpdated4};
// The two festival names in guillemets, spaced with U+00A0 inside them.
constexpr L kQuotesSpacedWithNoBreakSpace[] = {L::Daily_Realm_Quest18_Objective, L::Daily_Realm_Quest19_Objective};

// Texts that read as in English: names of places and people (the watchtower
// lords and the Pict chieftain among them), the positions of a crest, and the
// neighbour-bonus formulas, which hold only icons, signs and
// numbers (and keep their compact "{0}%").
constexpr L kSameAsEnglish[] = {
    L::Region2_Name,
    L::Region3_Name,
    L::Region4_Name,
    L::Region5_Name,
    L::Region6_Name,
    L::Unlock_Header_Region2,
    L::Unlock_Header_Region3,
    L::Unlock_Header_Region4,
    L::Unlock_Header_Region5,
    L::Unlock_Header_Region6,
    L::CR_Position_01,
    L::CR_Position_02,
    L::CR_Position_03,
    L::CR_Position_04,
    L::CR_Position_05,
    L::CR_Position_06,
    L::CR_Position_07,
    L::CR_Position_08,
    L::CR_Position_09,
    L::CR_Position_10,
    L::CR_Position_11,
    L::CR_Position_12,
    L::CR_Position_13,
    L::CR_Position_14,
    L::CR_Position_15,
    L::CR_Position_16,
    L::CR_Position_17,
    L::CR_Position_18,
    L::CR_Position_19,
    L::CR_Position_20,
    L::CR_Position_21,
    L::CR_Position_22,
    L::CR_Position_23,
    L::CR_Position_24,
    L::CR_Position_25,
    L::CR_Position_26,
    L::CR_Position_27,
    L::CR_Position_28,
    L::CR_Position_29,
    L::CR_Position_30,
    L::CR_Position_31,
    L::CR_Position_32,
    L::CR_Position_33,
    L::CR_Position_34,
    L::Leaderboard_Player1,
    L::Leaderboard_Player2,
    L::Leaderboard_Player3,
    L::Leaderboard_Player4,
    L::Leaderboard_Player5,
    L::Leaderboard_Player6,
    L::Leaderboard_Player7,
    L::Leaderboard_Player8,
    L::Leaderboard_Player9,
    L::Leaderboard_Player10,
    L::Leaderboard_Player11,
    L::Leaderboard_Player12,
    L::Leaderboard_Player13,
    L::Leaderboard_Player14,
    L::Leaderboard_Player15,
    L::Leaderboard_Player16,
    L::Leaderboard_Player17,
    L::Leaderboard_Player18,
    L::Leaderboard_Player19,
    L::Leaderboard_Player20,
    L::FortuneTeller_Header_Name,
    L::Watchtower_Grasswell_Name,
    L::Watchtower_Wedgeford_Name,
    L::Watchtower_Brookshire_Name,
    L::Watchtower_Leythorpe_Name,
    L::Watchtower_Avamore_Name,
    L::QT23,
    L::Masters_Surveyor_Name,
    L::Masters_Overseer_Name,
    L::Masters_IrrigationMaster_Name,
    L::Masters_Hunter_Name,
    L::Masters_Ferryman_Name,
    L::Masters_MasterBrewer_Name,
    L::Masters_Gambler_Name,
    L::AdvInfoPanel_Info_NeighbourBonus_HousingBonus1,
    L::AdvInfoPanel_Info_NeighbourBonus_HousingBonus2,
    L::AdvInfoPanel_Info_NeighbourBonus_HousingBonus3,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonus1,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonus2,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonus3,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonusRanged1,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonusRanged2,
    L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonusRanged3,
    L::AdvInfoPanel_Info_NeighbourBonus_OrderBonus,
    L::AdvInfoPanel_Info_NeighbourBonus_HarbourBonus1,
    L::AdvInfoPanel_Info_NeighbourBonus_HarbourBonus2,
    L::AdvInfoPanel_Info_NeighbourBonus_HarbourBonus3,
};

// Words French writes as English does: game words shared by both languages,
// heraldic and portrait terms, the "XP" abbreviation, a title and a name, and
// the short labels of menus and leaderboards.
constexpr L kMayEqualEnglish[] = {
    L::Terrain_Name,
    L::AdvInfoPanel_Header_Artifact,
    L::AdvInfoPanel_Header_Irrigated,
    L::Unlock_Header_Missions,
    L::Unlock_Header_Raid,
    L::Unlock_Header_Colour_Orange,
    L::ArmySetup_Header_EXP,
    L::UnitCustomise_Stats_Charge,
    L::UnitCustomise_Upgrade_Sprint,
    L::UnitCustomise_Upgrade_Endurance,
    L::UnitCustomise_Skill_Invictus,
    L::Portrait_Title,
    L::Portrait_Hair_Male_05,
    L::Portrait_HairColour_Male_05,
    L::Portrait_FacialHair_Male_03,
    L::Portrait_HairColour_Female_05,
    L::Portrait_Hat_Female_07,
    L::CR_Charge_06,
    L::CR_Charge_11,
    L::CR_Charge_26,
    L::CR_Colour_06,
    L::CR_Crest_07,
    L::CR_Crest_17,
    L::CR_Crest_46,
    L::CR_Crest_52,
    L::Encounter_Mission,
    L::Encounter_Raid,
    L::Missions_Title,
    L::Raid_Title,
    L::Friends_Header_NoFriend,
    L::GameMenu_Title,
    L::GameMenu_Action_Options,
    L::GameMenu_Action_Forums,
    L::Options_Title,
    L::Registration_Email,
    L::Experience_Total,
    L::AIName_Rank1,
    L::MT1010,
    L::MainMenu_Email,
    L::MainMenu_ConnectionErrorOK,
    L::Outpost_Position_Top10,
    L::Outpost_Position_Top35,
    L::Outpost_Place_Top10,
    L::Outpost_Place_Top35,
};

bool Listed(std::span<const L> list, L id) { return std::find(list.begin(), list.end(), id) != list.end(); }

bool IsHighPunctuation(char32_t c) {
  return c == U':' || c == U';' || c == U'?' || c == U'!' || c == U'%' || c == kCloseQuote;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Letters of French words: ASCII letters, the Latin-1 and Latin Extended-A
// letters (accents, ç, œ).
bool IsLetter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
         (c >= U'\u00C0' && c <= U'\u017F' && c != U'\u00D7' && c != U'\u00F7');
}

// The French typography of one text; each kind of fault is reported once.
bool IsFixed(L id) {
  return std::any_of(std::begin(kFixedTexts), std::end(kFixedTexts), [id](const auto& row) { return row.first == id; });
}

void CheckTypography(const TextElement& e) {
  // Fixed rows are checked word for word, and texts that read as in English
  // follow the English forms.
  if (IsFixed(e.id) || Listed(kSameAsEnglish, e.id)) return;
  const std::u32string s = text_rules::Decode(e.text);
  std::set<std::string> said;
  auto fault = [&](const std::string& what) {
    if (said.insert(what).second) e.Fault(TextTableFaultKind::Typography, what);
  };
  const bool curly = Listed(kCurlyApostrophes, e.id);
  const bool quotes_with_nbsp = Listed(kQuotesSpacedWithNoBreakSpace, e.id);
  const bool ends_on_nbsp = Listed(kEndsOnNoBreakSpace, e.id);
  int open_quotes = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    const char32_t before = i > 0 ? s[i - 1] : U'\0';
    const char32_t after = i + 1 < s.size() ? s[i + 1] : U'\0';
    switch (c) {
      case U'"':
      case U'\u201C':
      case U'\u201D':
      case U'\u201E':
        fault("quotes with straight or English quotation marks; French quotes are \u00AB_ and _\u00BB");
        break;
      case U'\u2026':
        fault("holds U+2026; an ellipsis is three full stops");
        break;
      case U'\u2018':
      case U'`':
      case U'\u00B4':
        fault("holds " + CodePoint(c) + " as an apostrophe");
        break;
      case kApostrophe:
        if (curly) fault("writes its apostrophes as U+0027 where they are U+2019");
        break;
      case kRightQuote:
        if (!curly) fault("writes an apostrophe as U+2019 where they are U+0027");
        break;
      case U'\u202F':
        fault("holds U+202F where a no-break space is written \"_\"");
        break;
      case kNoBreakSpace: {
        const bool at_end = ends_on_nbsp && i + 1 == s.size();
        const bool at_quote = quotes_with_nbsp && (before == kOpenQuote || after == kCloseQuote);
        if (!at_end && !at_quote) fault("holds U+00A0 where a no-break space is written \"_\"");
        break;
      }
      case kNoBreak:
        if (!IsHighPunctuation(after) && before != kOpenQuote)
          fault("\"_\" at " + text_rules::Num(i) + " stands neither before : ; ? ! % \u00BB nor after \u00AB");
        if (before == U' ' || after == U' ') fault("a blank beside \"_\"");
        break;
      case kOpenQuote:
        ++open_quotes;
        if (after != kNoBreak && !(quotes_with_nbsp && after == kNoBreakSpace))
          fault("\u00AB without \"_\" after it");
        break;
      default:
        break;
    }
    if (c == kCloseQuote) {
      if (--open_quotes < 0) fault("\u00BB closes no \u00AB");
    }
    if (IsHighPunctuation(c)) {
      const bool spaced = before == kNoBreak || (c == kCloseQuote && quotes_with_nbsp && before == kNoBreakSpace) ||
                          before == U'?' || before == U'!';
      if (!spaced)
        fault(std::string("\"") + text_rules::Encode(std::u32string(1, c)) + "\" without \"_\" before it");
    }
    if (c == U' ' && (after == U' ' || after == U',' || after == U'.' || after == U')')) fault("a misplaced blank");
    if (c == U'(' && after == U' ') fault("a misplaced blank");
    if (c == U'.' && after == U'.') {
      std::size_t run = 1;
      while (i + run < s.size() && s[i + run] == U'.') ++run;
      if (run != 3) fault("a run of " + text_rules::Num(run) + " full stops");
      i += run - 1;
    }
    if (IsDigit(c) && (after == U',' || after == U'.') &&
        i + 4 < s.size() && IsDigit(s[i + 2]) && IsDigit(s[i + 3]) && IsDigit(s[i + 4]) &&
        (i + 5 == s.size() || !IsDigit(s[i + 5])))
      fault("groups digits with " + CodePoint(after) + "; French groups them with a blank, as in 2 000");
    if (IsDigit(c) && (i == 0 || !IsDigit(before))) {
      std::size_t run = 0;
      while (i + run < s.size() && IsDigit(s[i + run])) ++run;
      if (run >= 5) fault("a number of " + text_rules::Num(run) + " digits without a blank between its groups");
    }
    if ((c == U'o' || c == U'O') && after == U'e' && i + 2 < s.size() && (s[i + 2] == U'u' || s[i + 2] == U'i'))
      fault("\"oe\" where French writes \u0153");
  }
  if (open_quotes > 0) fault("\u00AB never closed");
  // Blanks at either end are what callers join texts with: as in English.
  if (e.reference && !e.reference->empty()) {
    const bool starts = !s.empty() && s.front() == U' ';
    const bool ends = !s.empty() && s.back() == U' ';
    if (starts != e.reference->starts_with(' ')) fault("begins with a blank where English does not, or not where it does");
    if (ends != e.reference->ends_with(' ')) fault("ends with a blank where English does not, or not where it does");
  }
}

// Capitals keep their accents: a word that begins with an unaccented capital
// where the same word elsewhere begins with an accented small letter lost its
// accent ("Ecurie" beside "écurie"); a lone "A" is always "À".
void CheckAccentedCapitals(std::span<const std::string_view> table, std::vector<TextTableFault>& faults) {
  struct Word {
    std::size_t index;
    std::u32string text;
  };
  std::vector<Word> words;
  std::set<std::u32string> known;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::u32string s = text_rules::Decode(table[i]);
    for (std::size_t k = 0; k < s.size();) {
      if (!IsLetter(s[k])) {
        ++k;
        continue;
      }
      std::size_t end = k;
      while (end < s.size() && IsLetter(s[end])) ++end;
      words.push_back({i, s.substr(k, end - k)});
      known.insert(words.back().text);
      k = end;
    }
  }
  // An unaccented capital and the accented small letters that may begin the
  // same word.
  const std::pair<char32_t, std::u32string_view> accents[] = {
      {U'A', U"\u00E0\u00E2"}, {U'E', U"\u00E9\u00E8\u00EA"}, {U'I', U"\u00EE"},
      {U'O', U"\u00F4"},       {U'U', U"\u00FB\u00F9"},       {U'C', U"\u00E7"},
  };
  std::set<std::pair<std::size_t, std::u32string>> said;
  for (const auto& w : words) {
    bool lost = w.text == U"A";
    for (const auto& [capital, smalls] : accents) {
      if (lost || w.text.size() < 2 || w.text.front() != capital) continue;
      for (char32_t small : smalls)
        if (known.contains(std::u32string(1, small).append(w.text, 1))) lost = true;
    }
    if (lost && said.insert({w.index, w.text}).second)
      faults.push_back({TextTableFaultKind::Typography, w.index,
                        Describe(w.index) + "\"" + text_rules::Encode(w.text) + "\" lost the accent of its capital"});
  }
}

}  // namespace

TextTableRules TextTableRules::French() {
  TextTableRules r;
  r.min_length = r.max_length = LocalizedStringIDCount;

  // These speak of the unit's military building in general words and leave
  // out its name.
  for (L id : {L::ArmySetup_Header_Detached, L::ArmySetup_Description_Detached, L::ArmySetup_Header_Unsupported,
               L::ArmySetup_Description_Unsupported})
    r.overrides.push_back(text_rules::WithArguments(id, 0));
  // Counts the castles with {0} and gives their rank with {1}, where English
  // uses {0} for both.
  r.overrides.push_back(text_rules::WithArguments(L::Upgrade_Base_Requirement1, 0b11));

  r.fixed_texts.assign(std::begin(kFixedTexts), std::end(kFixedTexts));

  // The amount before the currency; the next rank before the unit's name; the
  // number of castles, then their rank.
  r.placeholders_follow_reference = true;
  r.placeholder_orders = {
      {L::Miscellaneous_CostFormat, {1, 0}},
      {L::Upgrade_Barracks_Benefit1, {1, 0}},
      {L::Upgrade_ArcheryRange_Benefit1, {1, 0}},
      {L::Upgrade_Stables_Benefit1, {1, 0}},
      {L::Upgrade_KnightsQuarters_Benefit1, {1, 0}},
      {L::Upgrade_VikingBarracks_Benefit1, {1, 0}},
      {L::Upgrade_Base_Requirement1, {0, 1}},
  };

  r.same_as_reference.assign(std::begin(kSameAsEnglish), std::end(kSameAsEnglish));
  r.translates_every_text = true;
  r.may_equal_reference.assign(std::begin(kMayEqualEnglish), std::end(kMayEqualEnglish));

  // The ruler's title, the agreement of a past participle or a reworded
  // sentence set four female texts apart; the other three read alike.
  r.gender_variants = {
      {L::Gold_Message_HowToAcquire, L::Gold_Message_HowToAcquire_Female, false},
      {L::Kings_Path_Title, L::Kings_Path_Title_Female, false},
      {L::Kings_Path_Advisor1, L::Kings_Path_Advisor1_Female, true},
      {L::Kings_Path_Advisor2, L::Kings_Path_Advisor2_Female, true},
      {L::Kings_Path_Advisor3, L::Kings_Path_Advisor3_Female, false},
      {L::Kings_Path_Advisor4, L::Kings_Path_Advisor4_Female, true},
      {L::Kings_Path_Advisor5, L::Kings_Path_Advisor5_Female, true},
  };

  r.element_rules.push_back(CheckTypography);
  r.table_rules.push_back([](std::span<const std::string_view> table, std::span<const std::string_view>,
                             std::vector<TextTableFault>& faults) { CheckAccentedCapitals(table, faults); });
  return r;
}
