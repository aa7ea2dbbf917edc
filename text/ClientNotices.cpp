/*
 * Keeps the notice texts as constant string views and finds one by notice and language. The
 * notice's value is the row in every table and the language number is the position in Tables, so
 * both orders must stay in step with their callers. Text checks the notice first, then tries the
 * language's table, and falls back to the English row. The views it returns point at string
 * literals, so they stay valid for the whole run, and a {0} comes back unfilled.
 */
#include "text/ClientNotices.h"

namespace {

// Each table names its notices in the order of ClientNotice. The page-link
// texts carry the page's address as {0}.
constexpr std::array<std::string_view, static_cast<int>(ClientNotice::Count)> kEnglish = {
    "The battle menu cannot be opened yet: this version of Hexmarch does not have it.",
    "The army setups cannot be opened yet: this version of Hexmarch does not have it.",
    "The records cannot be opened yet: this version of Hexmarch does not have it.",
    "The treasury cannot be opened yet: this version of Hexmarch does not have it.",
    "The game menu cannot be opened yet: this version of Hexmarch does not have it.",
    "The address of this page is not known on this device.",
    "No program on this device opens web pages. The page is at {0}",
    "The text is not valid UTF-8.",
    "The text may not hold a \";\".",
    "The text may not hold a line break.",
    "The text may not hold control characters.",
};

constexpr std::array<std::string_view, static_cast<int>(ClientNotice::Count)> kFrench = {
    "Le menu des batailles ne peut pas encore \u00eatre ouvert. Cette version d'Hexmarch ne le propose pas.",
    "L'organisation de l'arm\u00e9e ne peut pas encore \u00eatre ouverte. Cette version d'Hexmarch ne la propose "
    "pas.",
    "Les registres ne peuvent pas encore \u00eatre ouverts. Cette version d'Hexmarch ne les propose pas.",
    "Le tr\u00e9sor ne peut pas encore \u00eatre ouvert. Cette version d'Hexmarch ne le propose pas.",
    "Le menu du jeu ne peut pas encore \u00eatre ouvert. Cette version d'Hexmarch ne le propose pas.",
    "L'adresse de cette page n'est pas connue sur cet appareil.",
    "Aucun programme de cet appareil n'ouvre les pages web. La page se trouve \u00e0 l'adresse {0}",
    "Le texte n'est pas en UTF-8 valide.",
    "Le texte ne peut pas contenir de \u00ab\u00a0;\u00a0\u00bb.",
    "Le texte ne peut pas contenir de saut de ligne.",
    "Le texte ne peut pas contenir de caract\u00e8res de contr\u00f4le.",
};

// The closing pronoun agrees with the subject, "es" for the menus and "sie" for the others, so
// these sentences cannot be copied from row to row.
constexpr std::array<std::string_view, static_cast<int>(ClientNotice::Count)> kGerman = {
    "Das Schlachtenmen\u00fc kann noch nicht ge\u00f6ffnet werden. Diese Version von Hexmarch enth\u00e4lt es "
    "nicht.",
    "Die Armeeaufstellung kann noch nicht ge\u00f6ffnet werden. Diese Version von Hexmarch enth\u00e4lt sie nicht.",
    "Die Aufzeichnungen k\u00f6nnen noch nicht ge\u00f6ffnet werden. Diese Version von Hexmarch enth\u00e4lt sie "
    "nicht.",
    "Die Schatzkammer kann noch nicht ge\u00f6ffnet werden. Diese Version von Hexmarch enth\u00e4lt sie nicht.",
    "Das Spielmen\u00fc kann noch nicht ge\u00f6ffnet werden. Diese Version von Hexmarch enth\u00e4lt es nicht.",
    "Die Adresse dieser Seite ist auf diesem Ger\u00e4t nicht bekannt.",
    "Auf diesem Ger\u00e4t \u00f6ffnet kein Programm Webseiten. Die Seite finden Sie unter {0}",
    "Der Text ist kein g\u00fcltiges UTF-8.",
    "Der Text darf kein \u201e;\u201c enthalten.",
    "Der Text darf keinen Zeilenumbruch enthalten.",
    "Der Text darf keine Steuerzeichen enthalten.",
};

constexpr std::array<std::string_view, static_cast<int>(ClientNotice::Count)> kSpanish = {
    "El men\u00fa de batallas a\u00fan no se puede abrir: esta versi\u00f3n de Hexmarch no lo incluye.",
    "La preparaci\u00f3n del ej\u00e9rcito a\u00fan no se puede abrir: esta versi\u00f3n de Hexmarch no la "
    "incluye.",
    "Los registros a\u00fan no se pueden abrir: esta versi\u00f3n de Hexmarch no los incluye.",
    "El tesoro a\u00fan no se puede abrir: esta versi\u00f3n de Hexmarch no lo incluye.",
    "El men\u00fa del juego a\u00fan no se puede abrir: esta versi\u00f3n de Hexmarch no lo incluye.",
    "La direcci\u00f3n de esta p\u00e1gina no se conoce en este dispositivo.",
    "Ning\u00fan programa de este dispositivo abre p\u00e1ginas web. La p\u00e1gina est\u00e1 en {0}",
    "El texto no es UTF-8 v\u00e1lido.",
    "El texto no puede contener \u00ab;\u00bb.",
    "El texto no puede contener saltos de l\u00ednea.",
    "El texto no puede contener caracteres de control.",
};

}  // namespace

// Position is the language number. The spans refer to the arrays above without copying them.
const std::array<std::span<const std::string_view>, 4> ClientNotices::Tables = {kEnglish, kFrench, kGerman, kSpanish};

std::string_view ClientNotices::Text(ClientNotice notice, int language) {
  const auto index = static_cast<std::size_t>(notice);
  // A negative value turns into a huge index in the cast, so this one comparison rejects both
  // ends. Count itself also gets an empty view.
  if (index >= kEnglish.size()) return {};
  if (language >= 0 && language < static_cast<int>(Tables.size())) {
    const std::span<const std::string_view> table = Tables[static_cast<std::size_t>(language)];
    // A row left out at the end of a table is an empty view, which is passed over here in favour
    // of English.
    if (index < table.size() && !table[index].empty()) return table[index];
  }
  // Text(ClientNotice::RecordsMissing, 7) ends here with row 2. The index was checked against this
  // table at the top.
  return kEnglish[index];
}
