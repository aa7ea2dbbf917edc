/*
 * Builds the rules that hold the German table to its wording, typography and form of address.
 * German() fills a TextTableRules from the id tables here and adds two element rules: one for
 * gendered words, and CheckTypography, which decodes a text, walks it by character, then by word,
 * and lets text_rules::CheckSpacing finish. The tables lean on each other: a fixed row skips
 * CheckTypography, and a row that reorders placeholders needs its entry in placeholder_orders. The
 * spelling of an id matters too, since it decides whether the text must use the formal address.
 */
#include <algorithm>
#include <set>
#include <utility>

#include "text/TextRuleHelpers.h"

namespace {

using L = LocalizedStringID;
using text_rules::CodePoint;
using text_rules::Listed;

// IsGermanCharacter lets it through, and the switch in CheckTypography then judges it with a
// message of its own: it passes only as the last character of the texts in kEndsOnNoBreakSpace.
constexpr char32_t kNoBreakSpace = U'\u00A0';
constexpr char32_t kOpenQuote = U'\u201E';   // „
// U+201C closes a German quotation, though the same character opens an English one. An English
// pair “x” is therefore reported twice: U+201C closes no „, and U+201D is not a German character.
constexpr char32_t kCloseQuote = U'\u201C';  // “
constexpr char32_t kEnRule = U'\u2013';
constexpr char32_t kBullet = U'\u2022';
constexpr char32_t kCopyright = U'\u00A9';

// Rows that a format, a separator, a button, a title or a name fixes word for
// word.
constexpr std::pair<L, std::string_view> kFixedTexts[] = {
    {L::None, "None"},
    {L::Group_Title_City, "STADT"},
    {L::Group_Title_Rural, "LAND"},
    {L::Group_Title_Military, "MILIT\u00C4R"},
    {L::Group_Title_Construction, "LANDSCHAFT"},
    {L::Structure_Action_Demolish, "Abrei\u00DFen"},
    {L::Structure_Action_Cancel, "Abbrechen"},
    {L::Structure_Action_HarvestFood, "Ernten"},
    // Split so that the button wraps after the hyphen.
    {L::Structure_Action_OrderSetup, "Befehls- aufstellung"},
    {L::Infopanel_Days_Hours, "{0}t {1}h"},
    {L::Infopanel_Hours_Minutes, "{0}h {1}m"},
    {L::Infopanel_Minutes_Seconds, "{0}m {1}s"},
    {L::Infopanel_Seconds, "{0}s"},
    {L::Infopanel_Minutes, "{0}m"},
    {L::Infopanel_Hours, "{0}h"},
    {L::Infopanel_Days, "{0}t"},
    {L::Infopanel_WorkerLifetime, "h"},
    {L::UnitCustomise_Skill_Enrage_Rank, "Erh\u00F6ht den Angriff der Einheit {1} Sekunden lang um {0}."},
    // The caller writes the castle's demolition question straight after it.
    {L::Demolish_Info_Castle_Warning, "WARNUNG! "},
    {L::Masters_OldSeaCaptain_Name, "Kapit\u00E4n Jack von Grover"},
    {L::Masters_FrenchCarpenter_Name, "Petyr von Castillon"},
    {L::Kings_Path_Title, "Der K\u00F6nigspfad"},
    {L::Kings_Path_Title_Female, "Der K\u00F6niginnenpfad"},
    {L::Registration_Text_TermsOfService_Policies, "[0066FF][u]Diesen Bedingungen[/u][-]"},
    {L::Miscellaneous_ColonSeparator, ": "},
    {L::Miscellaneous_CostFormat, "{1} {0}"},
    {L::Privacy_Policy_Acknowledgement, "Ich akzeptiere [3883CE]Datenschutzerkl\u00E4rung[FFFFFF]."},
    {L::TOS_Policy_Acknowledgement, "Ich akzeptiere [3883CE]Konto-Nutzungsbedingungen[FFFFFF]."},
    {L::EULA_Policy_Acknowledgement, "Ich akzeptiere [3883CE]Endnutzervereinbarung[FFFFFF]."},
    {L::Contacting_Server_Message, "Stelle Verbindung zu Server her\u00A0..."},
    {L::Policy_connection_timeout, "Verbindung zum Server ist fehlgeschlagen. Erneuter Versuch in {0} Sekunden."},
    {L::Button_Label_Close, "Schlie\u00DFen"},
};

// Parts of texts that are fixed while the rest is free: the unbreakable
// blanks, the whole word of the unlock title, the duration before the bonus,
// the new pathfinder as a lord, the path's name, and the names the masters keep.
constexpr std::pair<L, std::string_view> kQuotedParts[] = {
    {L::AdvInfoPanel_Upgrade3_Castle, "Rang_{1}"},
    {L::AdvInfoPanel_Upgrade2_CattleFarm, "{1}_<HonourSmall>"},
    {L::Unlock_Header_OrderSetup, "Befehlsaufstellung"},
    {L::UnitCustomise_Skill_Saviors_Rank, "{1} Sekunden lang"},
    {L::UnitCustomise_Skill_Saviors_Rank, "+{0}"},
    {L::Outpost_Description_PathfinderComplete, "Lord {1}"},
    {L::Outpost_Description_PathfinderComplete, "Wegbereiter"},
    {L::Gold_Message_HowToAcquire, "K\u00F6nigspfad"},
    {L::Gold_Message_HowToAcquire_Female, "K\u00F6niginnenpfad"},
    {L::Kings_Path_Advisor5, "K\u00F6nig"},
    {L::Kings_Path_Advisor5_Female, "K\u00F6nigin"},
    {L::Masters_RecruitingSergeant_Name, "Strong"},
    {L::Masters_MerchantGuildmaster_Name, "Lambert"},
    {L::Masters_Priest_Name, "Anselm"},
    {L::Masters_PictWarchief_Name, "Brom"},
    {L::Masters_PictWarchief_Name, "Rogeric"},
    {L::Masters_Shepherd_Name, "Wat"},
    {L::Masters_KnightInstructor_Name, "Geoffrey"},
    {L::Masters_Bishop_Name, "Osmund"},
};

// Texts that read as in English: names of regions, watchtower lords and other
// people, the crest positions and brand crests, and the neighbour-bonus
// formulas, which hold only icons, signs and placeholders.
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
    L::Watchtower_Grasswell_Name,
    L::Watchtower_Wedgeford_Name,
    L::Watchtower_Brookshire_Name,
    L::Watchtower_Leythorpe_Name,
    L::Watchtower_Avamore_Name,
    L::FortuneTeller_Header_Name,
    L::QT23,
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
    L::CR_Crest_56,
    L::CR_Crest_57,
    L::CR_Crest_58,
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
};

// Words German writes as English does.
constexpr L kMayEqualEnglish[] = {
    L::Slum_Name,
    L::Sand_Name,
    L::InfoPanel_Header_GoldRemaining,
    L::AdvInfoPanel_Header_Info,
    L::AdvInfoPanel_Info2_Workshop,
    L::AdvInfoPanel_SeasonEffect_Winter,
    L::Crafting_Quality_Normal,
    L::Crafting_Crafted_Mangonel,
    L::Unlock_Header_Slums,
    L::Unlock_Header_Mangonel,
    L::Unlock_Header_Gold,
    L::Unlock_Header_Colour_Orange,
    L::Season_Title_Winter,
    L::FortuneTeller_Header_Winter,
    L::ArmySetup_Header_Status,
    L::UnitCustomise_SubHeader_Status,
    L::UnitCustomise_Upgrade_Sprint,
    L::UnitCustomise_Skill_Invictus,
    L::Portrait_Hair_Male_12,
    L::Portrait_HairColour_Male_07,
    L::Portrait_Hat_Female_07,
    L::CR_Colour_06,
    L::CR_Colour_07,
    L::CR_Crest_06,
    L::CR_Crest_17,
    L::CR_Crest_29,
    L::CR_Crest_38,
    L::CR_Crest_41,
    L::CR_Crest_44,
    L::Encounter_Mission,
    L::Missions_Difficulty_Normal,
    L::Missions_Difficulty_Brutal,
    L::Heroes_Action_Details,
    L::Leaderboard_Header_Position,
    L::Friends_Header_NoFriend,
    L::FriendsList_Online,
    L::FriendsList_Offline,
    L::Mangonel_Name,
    L::Options_VSync,
    L::Options_Action_EULA,
    L::Shop_Title,
    L::ShopShortcuts_Title_Shop,
    L::Masters_Header_Status,
    L::Masters_KnightInstructor_Name,
    L::Charge_Okay,
    L::AIName_Rank1,
    L::MainMenu_ConnectionErrorOK,
    L::DailyReward_Header_Gold,
    L::DailyReward_RewardGold,
    L::Outpost_Position_Top10,
    L::Outpost_Position_Top35,
    L::Outpost_Header_Position,
    L::Outpost_Place_Top10,
    L::Outpost_Place_Top35,
};

// Account, login, registration, server, shop and purchase, gift, rating,
// device and legal texts speak to the player with the formal "Sie": ids that
// begin with one of these, and the server's reply codes (names in capitals).
constexpr std::string_view kFormalPrefixes[] = {
    "Login_",        "Facebook_",     "Steam_",          "MainMenu_",        "Registration_", "CreateAccount_",
    "Association_",  "VerifyEmail_",  "Shop_",           "ShopShortcuts_",   "GoldGift_",     "GoldRefund_",
    "RedeemCode_",   "RateTheGame_",  "General_Message", "Benchmarking_",    "Legal_",        "Privacy_",
    "TOS_",          "EULA_",         "Policy_",         "Receive_Email_",   "Contacting_",   "Skip_Registration",
    "SkipRegistration",
};

// Capitals and "_" only: one digit or small letter makes it an ordinary name, so "QT23" is no
// reply code. An empty name would count as one, because all_of over nothing is true.
bool IsServerReplyCode(std::string_view name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; });
}

// Goes by the id's spelling, so renaming an id can change which address its text must use.
// "TOS_Policy_Acknowledgement" fails the capitals test on its small letters and is caught by the
// prefix "TOS_".
bool SpeaksFormally(L id) {
  const std::string_view name = engine::EnumNames<L>::name(id);
  if (IsServerReplyCode(name)) return true;
  return std::any_of(std::begin(kFormalPrefixes), std::end(kFormalPrefixes),
                     [name](std::string_view p) { return name.starts_with(p); });
}

// The capitalised plural of respect of the game texts, and the formal address.
constexpr std::u32string_view kRespectWords[] = {U"Euch", U"Euer", U"Eure", U"Euren", U"Eurem", U"Eurer", U"Eures"};
// Only "Ihnen" marks a text as formal. "Sie" can also mean "she" or "they", with the same capital
// at the start of a sentence; it is not counted, and a text with "Euch" and "Sie" passes the
// mixing check.
constexpr std::u32string_view kFormalWords[] = {U"Ihnen"};
// The familiar address, which no text uses.
constexpr std::u32string_view kFamiliarWords[] = {U"du",    U"dich",   U"dir",    U"dein",   U"deine",
                                                   U"deinen", U"deinem", U"deiner", U"deines"};

// Capitals sit 0x20 below their small letters in ASCII and in U+00C0 to U+00DE, so "Ä" (U+00C4)
// becomes "ä" (U+00E4). U+00D7, the multiplication sign inside that range, stays as it is.
std::u32string Lower(std::u32string w) {
  for (auto& c : w)
    if ((c >= U'A' && c <= U'Z') || (c >= U'\u00C0' && c <= U'\u00DE' && c != U'\u00D7')) c += 0x20;
  return w;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Characters German texts use beyond printable ASCII.
bool IsGermanCharacter(char32_t c) {
  // The quotes, the en rule and U+00A0 pass here and are then tested by position in
  // CheckTypography; the bullet has no further test. Accented letters other than the umlauts are
  // missing, so "é" in a borrowed word is reported.
  switch (c) {
    case U'\u00E4':  // ä
    case U'\u00F6':  // ö
    case U'\u00FC':  // ü
    case U'\u00C4':  // Ä
    case U'\u00DC':  // Ü
    case U'\u00DF':  // ß
    case kOpenQuote:
    case kCloseQuote:
    case kBullet:
    case kEnRule:
    case kNoBreakSpace:
      return true;
    default:
      return false;
  }
}

bool IsFixed(L id) {
  return std::any_of(std::begin(kFixedTexts), std::end(kFixedTexts), [id](const auto& row) { return row.first == id; });
}

// The two texts whose "_" holds a number and its unit together.
constexpr L kWithUnbreakableBlank[] = {L::AdvInfoPanel_Upgrade3_Castle, L::AdvInfoPanel_Upgrade2_CattleFarm};
// The terms that end on a no-break space before the caller's next words, as in
// English.
constexpr L kEndsOnNoBreakSpace[] = {L::MainMenu_ReadAndAccept4, L::MainMenu_ReadAndAcceptUpdated4};

// German typography and address of one text; each kind of fault is reported
// once.
void CheckTypography(const TextElement& e) {
  // Fixed rows may break the rules below: Contacting_Server_Message has U+00A0 before its "...",
  // which would be reported both as a stray no-break space and as an ellipsis without a blank.
  // Texts in kSameAsEnglish are not skipped and must pass these checks too.
  if (IsFixed(e.id)) return;
  const std::u32string s = text_rules::Decode(e.text);
  std::set<std::string> said;
  auto fault = [&](const std::string& what) {
    // Keyed by the whole message: three straight quotes give one fault, but "é" and "è" give two,
    // since CodePoint puts the character into the message.
    if (said.insert(what).second) e.Fault(TextTableFaultKind::Typography, what);
  };
  const bool legal = e.id == L::Legal_Splash_Info;
  bool quote_open = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    // U'\0' stands for a missing neighbour at either end. It is neither a blank nor a digit, so a
    // "%" that opens the text passes, while an en rule that opens or ends it is reported.
    const char32_t before = i > 0 ? s[i - 1] : U'\0';
    const char32_t after = i + 1 < s.size() ? s[i + 1] : U'\0';
    if (c >= 0x80 && !IsGermanCharacter(c) && !(legal && c == kCopyright))
      fault("holds " + CodePoint(c) + ", which German texts do not use");
    switch (c) {
      case U'"':
        fault("quotes with straight quotation marks; German quotes are \u201E and \u201C");
        break;
      case kOpenQuote:
        // A second „ is reported but the quotation simply stays open, so a single “ closes it. The
        // flag keeps no depth.
        if (quote_open) fault("\u201E inside a quotation");
        quote_open = true;
        if (after == U' ') fault("a blank after \u201E");
        break;
      case kCloseQuote:
        if (!quote_open) fault("\u201C closes no \u201E");
        quote_open = false;
        if (before == U' ') fault("a blank before \u201C");
        break;
      case U'_':
        // The same two ids have their "_" demanded by kQuotedParts, as in "Rang_{1}", so the
        // tables must agree.
        if (!Listed(kWithUnbreakableBlank, e.id)) fault("holds \"_\", which only holds a number and its unit together");
        break;
      case kNoBreakSpace:
        // Both the id and the last place must match; inside such a text U+00A0 is reported as it
        // is elsewhere.
        if (!(Listed(kEndsOnNoBreakSpace, e.id) && i + 1 == s.size()))
          fault("holds U+00A0 where a blank or nothing belongs");
        break;
      case kEnRule:
        // Only a range of numbers: "{1}–{2}", "3–5".
        if (!(IsDigit(before) || before == U'}') || !(IsDigit(after) || after == U'{'))
          fault("an en rule outside a range of numbers; an aside is \" - \"");
        break;
      case U'%':
        if (before == U' ' || before == kNoBreakSpace || before == U'_') fault("a blank before \"%\"");
        break;
      default:
        break;
    }
    if (c == U'.' && after == U'.') {
      // Counts the run from its first stop: "Warte ...." has four and is reported for its length,
      // while "Warte ..." passes.
      std::size_t run = 1;
      while (i + run < s.size() && s[i + run] == U'.') ++run;
      if (run != 3) fault("a run of " + text_rules::Num(run) + " full stops; an ellipsis is \" ...\"");
      if (i > 0 && before != U' ') fault("an ellipsis without a blank before it");
      // Lands on the last stop of the run, and the loop's ++i then steps past it. Without the
      // jump, a run of three would be met again as a run of two and reported.
      i += run - 1;
      continue;
    }
    // "2.000" or "2,000": numbers have no thousands separator.
    if (IsDigit(c) && (after == U',' || after == U'.') && i + 4 < s.size() && IsDigit(s[i + 2]) &&
        IsDigit(s[i + 3]) && IsDigit(s[i + 4]) && (i + 5 == s.size() || !IsDigit(s[i + 5])))
      fault("groups digits with " + CodePoint(after) + "; German numbers have no thousands separator");
    // English ordinals: German writes "1.".
    if (IsDigit(c) && i + 2 < s.size() && !IsDigit(after)) {
      // "1st" at i = 0 gives the suffix "st" with nothing after it and is reported. "21st" is
      // reported at its "1", since the "2" has a digit after it. A letter after the suffix makes a
      // longer word, which passes.
      const std::u32string_view suffix = std::u32string_view(s).substr(i + 1, 2);
      if ((suffix == U"st" || suffix == U"nd" || suffix == U"rd" || suffix == U"th") &&
          (i + 3 == s.size() || !text_rules::IsLetter(s[i + 3])))
        fault("an English ordinal; German writes \"1.\"");
    }
  }
  if (quote_open) fault("\u201E never closed");

  bool respect = false, formal = false;
  for (const auto& w : text_rules::Words(s)) {
    // Lowered first, so "Du" and "Dein" at the start of a sentence are found too; "Dutzend" is a
    // word of its own and passes.
    if (std::find(std::begin(kFamiliarWords), std::end(kFamiliarWords), Lower(w)) != std::end(kFamiliarWords))
      fault("addresses the player with \"" + text_rules::Encode(w) + "\"; the familiar \"du\" is never used");
    // A word is compared with the exact form and the all-small form: "Euch" sets respect, "euch"
    // is a fault, and "EUCH" is neither.
    for (std::u32string_view r : kRespectWords) {
      if (w == r) respect = true;
      if (w != r && w == Lower(std::u32string(r)))
        fault(std::string("\"").append(text_rules::Encode(w)) + "\" in lower case; the plural of respect is capitalised");
    }
    for (std::u32string_view f : kFormalWords)
      if (w == f) formal = true;
  }
  if (respect && formal) fault("mixes the plural of respect with the formal \"Sie\"");
  // Independent of the check above: a login text with "Euch" and "Ihnen" gets both faults, one
  // with "Euch" alone gets this one.
  if (respect && SpeaksFormally(e.id)) fault("speaks to the player with \"Ihr\" where its text uses the formal \"Sie\"");
  // Shares the fault function, so its findings are Typography faults too and pass the same filter
  // against repeats.
  text_rules::CheckSpacing(e, s, fault);
}

}  // namespace

// Builds a new rule set at each call; a field not set here keeps its default from TextTableRules.
// Unlike French(), it leaves min_length and max_length alone, as the German table may end before
// the last id.
TextTableRules TextTableRules::German() {
  TextTableRules r;
  // Written as one paragraph each.
  r.overrides.push_back(text_rules::WithLineFeeds(L::Water_Sources_Blocked, 0));
  r.overrides.push_back(text_rules::WithLineFeeds(L::Water_Sources_Blocked_Confirm_Unblock_Message, 0));

  r.fixed_texts.assign(std::begin(kFixedTexts), std::end(kFixedTexts));
  r.quoted_parts.assign(std::begin(kQuotedParts), std::end(kQuotedParts));
  // Both registration warnings are the same warning.
  r.same_texts = {{L::Skip_Registration_Warning, L::SkipRegistrationWarning}};

  // German word order puts the duration before the bonus, and the amount
  // before the currency.
  r.placeholders_follow_reference = true;
  // The numbers as they stand in the German text: the fixed row "{1} {0}" of
  // Miscellaneous_CostFormat gives 1, 0, as listed. A new wording that swaps them has to change
  // both tables.
  r.placeholder_orders = {
      {L::UnitCustomise_Skill_Enrage_Rank, {1, 0}},
      {L::UnitCustomise_Skill_Saviors_Rank, {1, 0}},
      {L::Miscellaneous_CostFormat, {1, 0}},
  };

  // This list names the ids that read as in English, while may_equal_reference names those that
  // are merely allowed to. A new word that German shares with English belongs in the second list.
  r.same_as_reference.assign(std::begin(kSameAsEnglish), std::end(kSameAsEnglish));
  r.translates_every_text = true;
  r.may_equal_reference.assign(std::begin(kMayEqualEnglish), std::end(kMayEqualEnglish));

  // "Mylord" and "König" against "Mylady" and "Königin"; the two advisor texts
  // without a gendered word read alike.
  r.gender_variants = {
      {L::Gold_Message_HowToAcquire, L::Gold_Message_HowToAcquire_Female, true},
      {L::Kings_Path_Title, L::Kings_Path_Title_Female, true},
      {L::Kings_Path_Advisor1, L::Kings_Path_Advisor1_Female, true},
      {L::Kings_Path_Advisor2, L::Kings_Path_Advisor2_Female, true},
      {L::Kings_Path_Advisor3, L::Kings_Path_Advisor3_Female, false},
      {L::Kings_Path_Advisor4, L::Kings_Path_Advisor4_Female, false},
      {L::Kings_Path_Advisor5, L::Kings_Path_Advisor5_Female, true},
  };

  // The five pairs are those marked true in gender_variants, so the two lists change together.
  // Words match whole: "Königin" does not find "Königinnenpfad", which has its own entry, and
  // "König" is no male word here, so this rule accepts it in a female text.
  r.element_rules.push_back(text_rules::KeepsGender({
      .male_texts = {L::Gold_Message_HowToAcquire, L::Kings_Path_Title, L::Kings_Path_Advisor1, L::Kings_Path_Advisor2,
                     L::Kings_Path_Advisor5},
      .female_texts = {L::Gold_Message_HowToAcquire_Female, L::Kings_Path_Title_Female, L::Kings_Path_Advisor1_Female,
                       L::Kings_Path_Advisor2_Female, L::Kings_Path_Advisor5_Female},
      .male_words = {U"Mylord", U"K\u00F6nigspfad"},
      .female_words = {U"Mylady", U"K\u00F6nigin", U"K\u00F6niginnenpfad"},
  }));
  // Skips the fixed rows, which the gender rule does not: both Kings_Path_Title texts are still
  // searched for words of the other gender.
  r.element_rules.push_back(CheckTypography);
  return r;
}
