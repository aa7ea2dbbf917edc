/*
 * Builds the rule set that a Spanish text table is checked against. Constant lists pin whole
 * texts, fixed parts of texts and the ids that must or may read as in English, and
 * TextTableRules::Spanish copies them into a TextTableRules value together with pairs of related
 * texts and two per-element rules. TextTableChecker::Check reads those lists and calls the element
 * rules for each non-empty element. CheckTypography, one of the two, decodes a text, walks it
 * character by character, then tests the form of address, the capitals and the spacing. Its
 * findings pass through one local lambda that drops repeated messages before they reach the
 * element's fault list.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "text/TextRuleHelpers.h"

namespace {

using L = LocalizedStringID;
using text_rules::CodePoint;
using text_rules::Listed;

// A different code point from U' ', so a test against the plain blank alone does not see it; rules
// that forbid both have to name both.
constexpr char32_t kNoBreakSpace = U'\u00A0';
constexpr char32_t kOpenQuote = U'\u00AB';   // «
constexpr char32_t kCloseQuote = U'\u00BB';  // »
constexpr char32_t kOpenExclamation = U'\u00A1';
constexpr char32_t kOpenQuestion = U'\u00BF';
constexpr char32_t kOrdinal = U'\u00AA';  // ª
constexpr char32_t kCopyright = U'\u00A9';

// Rows that a format, a separator, a button, a title or a name fixes word for
// word.
constexpr std::pair<L, std::string_view> kFixedTexts[] = {
    {L::None, "None"},
    {L::Group_Title_City, "CIUDAD"},
    {L::Group_Title_Rural, "PA\u00CDS"},
    {L::Group_Title_Military, "EJ\u00C9RCITO"},
    {L::Group_Title_Construction, "PAISAJE"},
    {L::Infopanel_CattleFarm_Progress_Milking, "Orde\u00F1ando"},
    {L::Infopanel_SheepFarm_Progress_Shearing, "Esquilando"},
    {L::Infopanel_Days_Hours, "{0}d {1}h"},
    {L::Infopanel_Hours_Minutes, "{0}h {1}m"},
    {L::Infopanel_Minutes_Seconds, "{0}m {1}s"},
    {L::Infopanel_Seconds, "{0}s"},
    {L::Infopanel_Minutes, "{0}m"},
    {L::Infopanel_Hours, "{0}h"},
    {L::Infopanel_Days, "{0}d"},
    {L::Infopanel_WorkerLifetime, "h"},
    {L::UnitCustomise_Skill_Enrage_Rank, "Aumenta el ataque de la unidad en {0} durante {1} segundos."},
    // The caller writes the castle's demolition question straight after it.
    {L::Demolish_Info_Castle_Warning, "\u00A1ATENCI\u00D3N! "},
    {L::Masters_RecruitingSergeant_Name, "Sargento Strong"},
    {L::Masters_PictWarchief_Name, "Brom, hijo de Rogeric"},
    {L::Masters_FrenchCarpenter_Name, "Petyr de Castillon"},
    {L::Kings_Path_Title, "El camino del Rey"},
    {L::Kings_Path_Title_Female, "El camino de la Reina"},
    {L::Registration_Text_TermsOfService_Policies, "[0066FF][u]Estas pol\u00EDticas[/u][-]"},
    {L::Miscellaneous_ColonSeparator, ": "},
    {L::Miscellaneous_CostFormat, "{1} {0}"},
    {L::Privacy_Policy_Acknowledgement, "Yo acepto [3883CE]pol\u00EDtica de privacidad[FFFFFF]."},
    {L::TOS_Policy_Acknowledgement, "Yo acepto [3883CE]t\u00E9rminos de uso de la cuenta[FFFFFF]."},
    {L::EULA_Policy_Acknowledgement, "Yo acepto [3883CE]acuerdo de licencia de usuario final[FFFFFF]."},
    {L::Contacting_Server_Message, "Conectando con el servidor..."},
    {L::Policy_connection_timeout,
     "No se ha podido conectar con el servidor. Se volver\u00E1 a intentar en {0} segundos."},
    {L::Skip_Registration_Warning,
     "Si no te registras, tu partida se guardar\u00E1 solamente en tu dispositivo y se perder\u00E1 si desinstalas el "
     "juego."},
    {L::Button_Label_Close, "Cerrar"},
};

// Parts of texts that are fixed while the rest is free: the path's name, the
// ruler's title, the two icons of a quarry's yield joined by a slash, the
// formal address of the marketing consent, and the names the masters keep.
constexpr std::pair<L, std::string_view> kQuotedParts[] = {
    {L::Gold_Message_HowToAcquire, "camino del Rey"},
    {L::Gold_Message_HowToAcquire_Female, "camino de la Reina"},
    {L::Kings_Path_Advisor5, "rey"},
    {L::Kings_Path_Advisor5_Female, "reina"},
    {L::Upgrade_Quarry_Benefit2, "<StoneSmall>/<SilverSmall>"},
    {L::Upgrade_Quarry_Benefit3, "<GoldSmall>/<CraftingMaterialSmall>"},
    {L::Receive_Email_Updates, "Marque"},
    {L::Masters_MerchantGuildmaster_Name, "Lambert"},
    {L::Masters_Priest_Name, "Anselm"},
    {L::Masters_Shepherd_Name, "Wat"},
    {L::Masters_OldSeaCaptain_Name, "Jack"},
    {L::Masters_OldSeaCaptain_Name, "Grover"},
    {L::Masters_KnightInstructor_Name, "Geoffrey"},
    {L::Masters_Bishop_Name, "Osmund"},
};

// Texts that read as in English: names of regions, watchtower lords and other
// people, the brand crests, and the time formats and neighbour-bonus formulas,
// which hold only units, icons, signs and placeholders.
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
};

// Words Spanish writes as English does.
constexpr L kMayEqualEnglish[] = {
    L::AdvInfoPanel_Info2_Workshop,
    L::Crafting_Quality_Normal,
    L::Crafting_Crafted_Mangonel,
    L::Unlock_Header_Mangonel,
    L::UnitCustomise_Skill_Invictus,
    L::Portrait_Hat_Female_07,
    L::Missions_Difficulty_Normal,
    L::Missions_Difficulty_Brutal,
    L::Friends_Header_NoFriend,
    L::Mangonel_Name,
    L::Options_VSync,
    L::Daily_Realm_Quest21,
    L::Masters_KnightInstructor_Name,
    L::Experience_Total,
    L::Outpost_Position_Top10,
    L::Outpost_Position_Top35,
    L::Outpost_Place_Top10,
    L::Outpost_Place_Top35,
};

// The one text that addresses the player with "usted".
constexpr L kFormal = L::Receive_Email_Updates;
// Compared as whole words and with case, so each spelling needs its own entry: "Usted" is not
// found through "usted".
constexpr std::u32string_view kFormalWords[] = {U"usted", U"Usted", U"ustedes", U"Ustedes"};
constexpr std::u32string_view kInformalWords[] = {U"tu", U"Tu", U"tus", U"Tus", U"te", U"Te", U"ti"};

// The terms that end on a no-break space before the caller's next words, as in
// English.
constexpr L kEndsOnNoBreakSpace[] = {L::MainMenu_ReadAndAccept4, L::MainMenu_ReadAndAcceptUpdated4};

// ASCII digits only, whatever the locale.
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Game objects, which running text writes in lower case.
constexpr std::u32string_view kGameObjects[] = {
    U"iglesia", U"mercado", U"herrer\u00EDa", U"casuchas", U"taberna", U"casas",   U"mansiones", U"almac\u00E9n",
    U"granja",  U"le\u00F1ador", U"cantera", U"vertedero", U"puerto", U"cuartel", U"establos",  U"taller",
    U"presa",   U"castillo", U"ciudad", U"muralla", U"puente", U"atalaya", U"manantial",
};
// "la Iglesia", the Church as the clergy.
constexpr L kNamesTheChurch[] = {L::FMT430};
// Titles, headers and buttons: sentence case.
bool IsTitleOrButton(L id) {
  // The kind of a text is read from the spelling of its enumerator, so renaming an id can change
  // which rules apply to it. The two prefixes must open the name, while "_Title" and "_Header" may
  // stand anywhere: Kings_Path_Title_Female counts as a title although the word is not last.
  const std::string_view name = engine::EnumNames<L>::name(id);
  return name.starts_with("Structure_Action_") || name.starts_with("UI_Action_") ||
         name.find("_Title") != std::string_view::npos || name.find("_Header") != std::string_view::npos;
}
// A relic's name in a header.
constexpr L kTitlesWithNames[] = {L::Church_Header_Artifact_Cross};

// Covers A to Z and the Latin-1 capitals U+00C0 to U+00DE. U+00D7 lies inside that range but is
// the multiplication sign, and Lower would turn it into the division sign U+00F7.
bool IsCapital(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'\u00C0' && c <= U'\u00DE' && c != U'\u00D7'); }

std::u32string Lower(std::u32string w) {
  // In both ranges of IsCapital the small letter lies 0x20 above the capital: U+0041 becomes
  // U+0061 and U+00C9 becomes U+00E9. Widening IsCapital to letters without that distance would
  // break this step.
  for (auto& c : w)
    if (IsCapital(c)) c += 0x20;
  return w;
}

// Capitalised words inside a sentence (after a small letter, a digit or a
// comma and a blank) that a Spanish text writes in lower case: game objects,
// and any word of a title or button but the names its English text holds.
void CheckCapitals(const TextElement& e, std::u32string_view s, const std::function<void(const std::string&)>& fault) {
  // Being listed in kTitlesWithNames lifts only the sentence-case rule; the game-object rule below
  // still applies to such a header.
  const bool title = IsTitleOrButton(e.id) && !Listed(kTitlesWithNames, e.id);
  // Words of the English text serve as the set of permitted names. Without a reference the set
  // stays empty, and then a title may hold no capitalised word in the tested positions, except one
  // written wholly in capitals.
  std::vector<std::u32string> names;
  if (e.reference) names = text_rules::Words(text_rules::Decode(*e.reference));
  // Starts at 2 because the two characters before k are read. The first word of a text is
  // therefore not tested, and a text shorter than three characters skips the loop.
  for (std::size_t k = 2; k < s.size(); ++k) {
    if (!IsCapital(s[k]) || s[k - 1] != U' ') continue;
    const char32_t p = s[k - 2];
    // Looks at what stands before the blank. In "El Castillo" it is "l", so the word is tested;
    // after a full stop, a colon or a closing mark a new sentence or part may begin, so the
    // capital is left alone. A capital before the blank also ends the test, as in "A Castillo".
    if (!((text_rules::IsLetter(p) && !IsCapital(p)) || IsDigit(p) || p == U',')) continue;
    // Only the word's end is searched and k stays put; later letters of the word fail the test for
    // a preceding blank, so no word is examined twice.
    std::size_t end = k;
    while (end < s.size() && text_rules::IsLetter(s[end])) ++end;
    const std::u32string word(s.substr(k, end - k));
    // Words wholly in capitals, such as abbreviations, pass. So does a single capital letter
    // standing alone.
    if (std::all_of(word.begin(), word.end(), IsCapital)) continue;
    // The lists hold small letters, so the word is lowered for the lookup while the message quotes
    // it as written. The lookup needs the exact form: "Casas" matches "casas", and a further
    // inflected form needs its own entry.
    const std::u32string small = Lower(word);
    if (std::find(std::begin(kGameObjects), std::end(kGameObjects), small) != std::end(kGameObjects) &&
        !Listed(kNamesTheChurch, e.id))
      fault(std::string("\"").append(text_rules::Encode(word)) + "\" capitalised; game objects are lower case in running text");
    else if (title && std::find(names.begin(), names.end(), word) == names.end())
      fault(std::string("\"").append(text_rules::Encode(word)) + "\" capitalised; titles and buttons are in sentence case");
  }
}

// Characters Spanish texts use beyond printable ASCII.
bool IsSpanishCharacter(char32_t c) {
  // Asked only about code points from 0x80 up, so it does not matter that ASCII letters fall to
  // the default. A new character must be added here before a text outside kFixedTexts can use it.
  switch (c) {
    case U'\u00E1':  // á
    case U'\u00E9':  // é
    case U'\u00ED':  // í
    case U'\u00F3':  // ó
    case U'\u00FA':  // ú
    case U'\u00F1':  // ñ
    case U'\u00C1':  // Á
    case U'\u00C9':  // É
    case U'\u00CD':  // Í
    case U'\u00D3':  // Ó
    case U'\u00DA':  // Ú
    case kOpenExclamation:
    case kOpenQuestion:
    case kOpenQuote:
    case kCloseQuote:
    case kOrdinal:
    case kNoBreakSpace:
      return true;
    default:
      return false;
  }
}

bool IsFixed(L id) {
  // A linear scan over the table; one hit is enough, whatever text the row holds.
  return std::any_of(std::begin(kFixedTexts), std::end(kFixedTexts), [id](const auto& row) { return row.first == id; });
}

// True on either bracket of an icon token, so the same test serves the token before a sign and the
// one after it. The caller must make sure that i is inside s.
bool IsToken(std::u32string_view s, std::size_t i) { return s[i] == U'<' || s[i] == U'>'; }

// Spanish typography and address of one text; each kind of fault is reported
// once.
void CheckTypography(const TextElement& e) {
  // These texts are compared byte for byte by ElementChecker::Fixed, so a second opinion on their
  // typography could only contradict the table.
  if (IsFixed(e.id)) return;
  // From here on indices count characters, not bytes. The neighbour tests rely on this, since a
  // character such as U+00AA takes two bytes in UTF-8.
  const std::u32string s = text_rules::Decode(e.text);
  // Keyed by the full message: a repeated apostrophe is reported once, but two different foreign
  // characters give two faults because their code points are part of the message.
  std::set<std::string> said;
  auto fault = [&](const std::string& what) {
    if (said.insert(what).second) e.Fault(TextTableFaultKind::Typography, what);
  };
  const bool legal = e.id == L::Legal_Splash_Info;
  // A name kept from English may keep its apostrophe.
  const bool kept_from_english = Listed(kSameAsEnglish, e.id) || Listed(kMayEqualEnglish, e.id);
  // A stack, because the marks nest and must close in reverse order.
  std::vector<char32_t> open;  // the ¡ ¿ « still open, innermost last
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    // U+0000 stands for "no neighbour" at either end of the text, so the cases below can compare
    // without testing bounds again.
    const char32_t before = i > 0 ? s[i - 1] : U'\0';
    const char32_t after = i + 1 < s.size() ? s[i + 1] : U'\0';
    if (c >= 0x80 && !IsSpanishCharacter(c) && !(legal && c == kCopyright))
      fault("holds " + CodePoint(c) + ", which Spanish texts do not use");
    switch (c) {
      case U'"':
        fault("quotes with straight quotation marks; Spanish quotes are \u00AB and \u00BB");
        break;
      case U'\'':
        // Concerns the straight apostrophe. The curly U+2019 is not in IsSpanishCharacter and is
        // reported above for every text that reaches this loop.
        if (!kept_from_english) fault("holds an apostrophe, which Spanish does not use");
        break;
      case kOpenExclamation:
      case kOpenQuestion:
        open.push_back(c);
        if (after == U' ') fault("a blank after " + text_rules::Encode(std::u32string(1, c)));
        break;
      case U'!':
      case U'?': {
        // The closing mark must match the innermost open one. In "¡¿Qué!?" the "!" finds "¿" on
        // top and is a fault, the "?" then closes "¿", and the "¡" left over is reported after the
        // loop.
        const char32_t opener = c == U'!' ? kOpenExclamation : kOpenQuestion;
        if (open.empty() || open.back() != opener)
          fault(std::string("\"") + static_cast<char>(c) + "\" without its opening " +
                text_rules::Encode(std::u32string(1, opener)));
        else
          open.pop_back();
        break;
      }
      case kOpenQuote:
        open.push_back(c);
        // A no-break space after the mark gives this fault and, when the loop reaches it, that of
        // its own case as well.
        if (after == U' ' || after == kNoBreakSpace) fault("a blank after \u00AB");
        break;
      case kCloseQuote:
        // On a mismatch nothing is popped, so the mark that is still open can be closed later or
        // be reported at the end.
        if (open.empty() || open.back() != kOpenQuote)
          fault("\u00BB closes no \u00AB");
        else
          open.pop_back();
        if (before == U' ' || before == kNoBreakSpace) fault("a blank before \u00BB");
        break;
      case U'_':
        fault("holds \"_\", which Spanish texts do not use");
        break;
      case kNoBreakSpace:
        // Accepted only as the very last character of the two listed texts; elsewhere in those
        // same texts it is still a fault.
        if (!(Listed(kEndsOnNoBreakSpace, e.id) && i + 1 == s.size()))
          fault("holds U+00A0 where a blank or nothing belongs");
        break;
      case U'%':
        if (before == U' ' || before == kNoBreakSpace) fault("a blank before \"%\"");
        break;
      case kOrdinal:
        // For "1.ª" the sign is at index 2, the full stop at 1 and the digit at 0. The test i < 2
        // keeps the index i - 2 from wrapping when a text begins with ".ª".
        if (before != U'.' || i < 2 || !IsDigit(s[i - 2])) fault("an ordinal written otherwise than \"1.\u00AA\"");
        break;
      // The bracket is looked for two characters away, beyond the blank: in "<StoneSmall> /
      // <SilverSmall>" the slash has ">" at i - 2 and "<" at i + 2. A blank beside a sign that
      // joins ordinary words is not reported here.
      case U'/':
      case U'+':
        // Two icons joined by a sign stand without blanks.
        if ((before == U' ' && i >= 2 && IsToken(s, i - 2)) || (after == U' ' && i + 2 < s.size() && IsToken(s, i + 2)))
          fault("a blank between an icon and \"" + text_rules::Encode(std::u32string(1, c)) + "\"");
        break;
      default:
        break;
    }
    // A single full stop does not enter. Two or more are measured as one run, so ".." is reported
    // as 2 and "...." as 4.
    if (c == U'.' && after == U'.') {
      std::size_t run = 1;
      while (i + run < s.size() && s[i + run] == U'.') ++run;
      if (run != 3) fault("a run of " + text_rules::Num(run) + " full stops; an ellipsis is three");
      // Moves to the last full stop of the run, and the loop's own step then leaves it. Without
      // this, the second dot of a correct "..." would start a run of 2 and be reported.
      i += run - 1;
      continue;
    }
    // "2.000" or "2,000": numbers have no thousands separator.
    if (IsDigit(c) && (after == U',' || after == U'.') && i + 4 < s.size() && IsDigit(s[i + 2]) &&
        IsDigit(s[i + 3]) && IsDigit(s[i + 4]) && (i + 5 == s.size() || !IsDigit(s[i + 5])))
      fault("groups digits with " + CodePoint(after) + "; Spanish numbers have no thousands separator");
    // English ordinals: Spanish writes "1.ª".
    if (IsDigit(c) && i + 2 < s.size() && !IsDigit(after)) {
      // The two characters after the digit; i + 2 < s.size() above guarantees that both exist. In
      // "21st" the first digit is passed over because a digit follows it, and the second one sees
      // "st".
      const std::u32string_view suffix = std::u32string_view(s).substr(i + 1, 2);
      // The suffix must end there, so a digit followed by a longer word that merely begins with
      // these letters is no ordinal.
      if ((suffix == U"st" || suffix == U"nd" || suffix == U"rd" || suffix == U"th") &&
          (i + 3 == s.size() || !text_rules::IsLetter(s[i + 3])))
        fault("an English ordinal; Spanish writes \"1.\u00AA\"");
    }
  }
  // Whatever is still on the stack had no closing mark. The same mark left open twice gives one
  // message.
  for (char32_t c : open)
    fault(text_rules::Encode(std::u32string(1, c)) + " never closed");

  const auto words = text_rules::Words(s);
  // Takes a span so that one lambda serves both word lists, although their lengths differ.
  auto holds = [&words](std::span<const std::u32string_view> list) {
    return std::any_of(words.begin(), words.end(), [list](const std::u32string& w) {
      return std::find(list.begin(), list.end(), w) != list.end();
    });
  };
  // The two word lists exclude each other by id: the consent text is searched for informal words
  // only, the remaining texts for formal words only.
  if (e.id == kFormal) {
    if (holds(kInformalWords)) fault("the marketing consent addresses the player with \"t\u00FA\" where it uses \"usted\"");
  } else if (holds(kFormalWords)) {
    fault("addresses the player with \"usted\" where every text but the marketing consent uses \"t\u00FA\"");
  }
  // Gets the same lambda as the checks above, so repeated messages are dropped across all of them.
  // It captures locals by reference and must not be kept after this call.
  CheckCapitals(e, s, fault);
  text_rules::CheckSpacing(e, s, fault);
}

}  // namespace

// Returns a fresh value on each call. The copied rows refer to string literals, which live as long
// as the program.
TextTableRules TextTableRules::Spanish() {
  // Members that are not set below, such as the length limits and the table rules, keep the
  // defaults of the type.
  TextTableRules r;
  // Written as one paragraph.
  r.overrides.push_back(text_rules::WithLineFeeds(L::Water_Sources_Blocked_Confirm_Unblock_Message, 0));

  r.fixed_texts.assign(std::begin(kFixedTexts), std::end(kFixedTexts));
  // An id may have several rows here, each of which must be met; kFixedTexts by contrast counts
  // only the first row of an id.
  r.quoted_parts.assign(std::begin(kQuotedParts), std::end(kQuotedParts));
  // Both registration warnings are the same warning.
  r.same_texts = {{L::Skip_Registration_Warning, L::SkipRegistrationWarning}};

  // Every text keeps the English order but the cost: the amount before the
  // currency.
  r.placeholders_follow_reference = true;
  // The uses are listed in reading order: the fixed text "{1} {0}" yields {1, 0}. Without this row
  // the reference's own order would be demanded, against the fixed text.
  r.placeholder_orders = {{L::Miscellaneous_CostFormat, {1, 0}}};

  // An obligation: these ids must equal the English text byte for byte.
  r.same_as_reference.assign(std::begin(kSameAsEnglish), std::end(kSameAsEnglish));
  // Turns equality with the English text into a fault, except for ids in the fixed, same-as or
  // may-equal lists. The three lists have to be filled for this switch to be usable.
  r.translates_every_text = true;
  // A permission only: these ids may equal the English text or differ from it.
  r.may_equal_reference.assign(std::begin(kMayEqualEnglish), std::end(kMayEqualEnglish));

  // "Mi señor" and "rey" against "mi señora" and "reina"; the two advisor
  // texts without a gendered word read alike.
  r.gender_variants = {
      {L::Gold_Message_HowToAcquire, L::Gold_Message_HowToAcquire_Female, true},
      {L::Kings_Path_Title, L::Kings_Path_Title_Female, true},
      {L::Kings_Path_Advisor1, L::Kings_Path_Advisor1_Female, true},
      {L::Kings_Path_Advisor2, L::Kings_Path_Advisor2_Female, true},
      {L::Kings_Path_Advisor3, L::Kings_Path_Advisor3_Female, false},
      {L::Kings_Path_Advisor4, L::Kings_Path_Advisor4_Female, false},
      {L::Kings_Path_Advisor5, L::Kings_Path_Advisor5_Female, true},
  };

  // Names the five pairs marked true above, in the same order. Advisor3 and Advisor4 read alike
  // for both rulers and so have no place in either list. A new gendered pair needs an entry in
  // gender_variants and in both lists here.
  r.element_rules.push_back(text_rules::KeepsGender({
      .male_texts = {L::Gold_Message_HowToAcquire, L::Kings_Path_Title, L::Kings_Path_Advisor1, L::Kings_Path_Advisor2,
                     L::Kings_Path_Advisor5},
      .female_texts = {L::Gold_Message_HowToAcquire_Female, L::Kings_Path_Title_Female, L::Kings_Path_Advisor1_Female,
                       L::Kings_Path_Advisor2_Female, L::Kings_Path_Advisor5_Female},
      .male_words = {U"se\u00F1or", U"Se\u00F1or"},
      .female_words = {U"se\u00F1ora", U"Se\u00F1ora", U"reina", U"Reina"},
  }));
  // Stored as a callable and run after the shared checks, once for each element that has text.
  r.element_rules.push_back(CheckTypography);
  return r;
}
