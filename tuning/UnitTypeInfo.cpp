/*
 * Answers questions about a unit type without keeping any state: names and portraits come from two
 * tables indexed by the type's number, while buildings, descriptions and artillery buttons come
 * from switches. InTable guards each table lookup, and a type without an entry or a case yields
 * None or an empty optional. ParseType goes the other way, from text to type, and reports bad text
 * by throwing. A new unit type needs a row at its own position in both tables, and a case in each
 * switch that is to know it.
 */
#include "tuning/UnitTypeInfo.h"

#include <array>
#include <cstddef>
#include <stdexcept>

#include "engine/core/enum_names.h"

namespace {

using L = LocalizedStringID;

// Sizes both tables. A surplus row fails to compile, but a missing one does not: the rows after
// the gap move up by one type and the last entry is zero-filled, so rows must be added in enum
// order.
constexpr std::size_t kTypeCount = static_cast<std::size_t>(UnitType::Count);

// Must hold before Index is used on a table: a negative value would turn into a huge std::size_t,
// and Count would read one past the last row.
bool InTable(UnitType t) { return t >= UnitType::None && t < UnitType::Count; }
std::size_t Index(UnitType t) { return static_cast<std::size_t>(t); }

// By unit type, None to PictWarriors.
constexpr std::array<L, kTypeCount> kNameIDs = {
    L::UnitNone_Name,          L::PeasantLevies_Name,     L::Hunters_Name,
    L::Mercenaries_Name,       L::PictWarriors_Name,      L::VikingAxemen_Name,
    L::Swordsmen_Name,         L::Macemen_Name,           L::Axemen_Name,
    L::Spearmen_Name,          L::LongswordKnights_Name,  L::GreatswordKnights_Name,
    L::GreataxeKnights_Name,   L::LightCavalry_Name,      L::MediumCavalry_Name,
    L::KnightCavalry_Name,     L::LongbowArchers_Name,    L::CompositeBowArchers_Name,
    L::Crossbowmen_Name,       L::JavelinThrowers_Name,   L::Ballista_Name,
    L::Mangonel_Name,          L::Trebuchet_Name,         L::Marauders_Name,
    L::Poachers_Name,          L::Deserters_Name,         L::Plunderers_Name,
    L::VikingAxemen_Name,      L::VikingSwordsmen_Name,   L::VikingArchers_Name,
    L::VikingHunters_Name,     L::VikingLords_Name,       L::PictHunters_Name,
    L::PictLords_Name,         L::PictWarriors_Name,
};

// Large and Small are kept apart because the two sets of sprites do not share all their stems:
// Mangonel is "mangonel" in the large set and "onager" in the small one.
struct PortraitStems {
  const char* Large;  // null: no portrait
  const char* Small;
  bool Premium;       // has a "_gold" variant
};

// By unit type, None to PictWarriors.
constexpr std::array<PortraitStems, kTypeCount> kPortraits = {{
    {nullptr, nullptr, false},                                   // None
    {"peasant", "peasant", false},                               // Levies
    {"hunter", "hunter", false},                                 // Hunters
    {"mercenary", "mercenary", false},                           // SaxonMercenaries
    {"pict_warrior", "pict_warrior", false},                     // PictMercenaries
    {"viking_axeman", "viking_swordsman", false},                // VikingMercenaries
    {"swordsman", "swordsman", false},                           // Swordsmen
    {"maceman", "maceman", true},                                // Macemen
    {"axeman", "axeman", true},                                  // Axemen
    {"spearman", "spearman", false},                             // Spearmen
    {"long_sword_knight", "longsword_knight", false},            // LongswordKnights
    {"great_sword_knight", "great_sword_knight", true},          // GreatswordKnights
    {"great_axe_knight", "great_axe_knight", true},              // GreataxeKnights
    {"light_cavalry", "light_cavalry", false},                   // LightCavalry
    {"med_cavalry", "medium_cavalry", false},                    // MediumCavalry
    {"knight_cavalry", "knight_cavalry", true},                  // KnightsCavalry
    {"poacher_long_bow_archer", "archerlongbow", false},         // LongbowArchers
    {"poacher_comp_bow_archer", "archercomp", true},             // CompositeBowArchers
    {"crossbowman", "crossbowman", true},                        // Crossbowmen
    {"poacher_javelin_thrower", "javelin_thrower", true},        // JavelinThrowers
    {"ballista", "ballista", false},                             // Ballista
    {"mangonel", "onager", true},                                // Mangonel
    {"trebuchet", "trebuchet", true},                            // Trebuchet
    {"marauder", "marauder", false},                             // Marauders
    {"poacher", "poacher", false},                               // Poachers
    {"deserter", "deserter", false},                             // Deserters
    {"plunderer", "plunderer", false},                           // Plunderers
    {"viking_axeman", "viking_axeman", true},                    // VikingAxemen
    {"viking_swordsman", "viking_swordsman", true},              // VikingSwordsmen
    {"viking_archer", "viking_archer", true},                    // VikingArchers
    {"viking_hunter", "viking_hunter", false},                   // VikingHunters
    {"viking_lord", "viking_lord", true},                        // VikingLords
    {"pict_hunter", "pict_hunter", false},                       // PictHunters
    {"pict_lord", "pict_lord", false},                           // PictLords
    {"pict_warrior", "pict_warrior", false},                     // PictWarriors
}};

}  // namespace

ConsumableType UnitTypeInfo::MercenariesConsumableType(UnitType t) {
  // Without this test the cast would turn other types into unrelated consumables, as Swordsmen, 6,
  // into whatever consumable has the number 6.
  if (!IsMercenaries(t)) return ConsumableType::None;
  // Relies on both enums giving the three mercenaries the same numbers, so SaxonMercenaries, 3,
  // becomes consumable 3. Renumbering either enum breaks this without a compile error.
  return static_cast<ConsumableType>(static_cast<int32_t>(t));
}

// Grouped by training building, which is not the same as the groups in the header:
// VikingMercenaries counts as IsVikings but has no building, while VikingAxemen to VikingLords map
// to VikingBarracks.
GridCellType UnitTypeInfo::GetCellTypeFromUnitType(UnitType t) {
  switch (t) {
    case UnitType::Swordsmen:
    case UnitType::Macemen:
    case UnitType::Axemen:
    case UnitType::Spearmen:
      return GridCellType::Barracks;
    case UnitType::LongswordKnights:
    case UnitType::GreatswordKnights:
    case UnitType::GreataxeKnights:
      return GridCellType::KnightsQuarters;
    case UnitType::LightCavalry:
    case UnitType::MediumCavalry:
    case UnitType::KnightsCavalry:
      return GridCellType::Stables;
    case UnitType::LongbowArchers:
    case UnitType::CompositeBowArchers:
    case UnitType::Crossbowmen:
    case UnitType::JavelinThrowers:
      return GridCellType::ArcheryRange;
    case UnitType::Ballista:
    case UnitType::Mangonel:
    case UnitType::Trebuchet:
      return GridCellType::Workshop;
    case UnitType::VikingAxemen:
    case UnitType::VikingSwordsmen:
    case UnitType::VikingArchers:
    case UnitType::VikingHunters:
    case UnitType::VikingLords:
      return GridCellType::VikingBarracks;
    default:
      // Reached by Levies, Hunters, the mercenaries, Marauders to Plunderers, the Picts, None,
      // Count and unknown values. A new trainable type left out of the cases lands here silently.
      return GridCellType::None;
  }
}

UnitType UnitTypeInfo::ParseType(std::string_view name, int32_t& tier) {
  // Written before anything can fail, so the caller's tier changes even when the call throws:
  // "T3Foo" leaves 2 in it.
  tier = 0;
  std::string_view rest = name;
  // Takes a capital T and exactly one digit. "Trebuchet" keeps its T because 'r' is no digit, and
  // "T12Axemen" leaves "2Axemen", which is then refused.
  if (rest.size() >= 2 && rest[0] == 'T' && rest[1] >= '0' && rest[1] <= '9') {
    // Turns the digit into a zero-based tier: "T3Swordsmen" gives 2 and "T1Swordsmen" 0, the same
    // as no prefix. The digits 0 to 9 span tiers -1 to 8.
    tier = rest[1] - '0' - 1;
    rest.remove_prefix(2);
  }
  // Compared before the enum names because no unit type is called "Mercenaries". Unlike those
  // names it must match in case.
  if (rest == "Mercenaries") return UnitType::SaxonMercenaries;
  // Numbers are refused so that text such as "7" throws instead of passing as Macemen.
  auto parsed = engine::EnumNames<UnitType>::parse(rest, {.ignore_case = true, .accept_numbers = false});
  if (!parsed) {
    std::string message = "'";
    // Quotes the whole input, tier prefix included, not just the part that failed to parse.
    message += name;
    message += "' is not a unit type";
    throw std::invalid_argument(message);
  }
  return *parsed;
}

std::optional<std::string> UnitTypeInfo::GetArtilleryButtonSpriteName(UnitType t) {
  // Covers the same three types as IsArtillery; a new artillery type has to be added in both
  // places.
  switch (t) {
    case UnitType::Ballista: return std::string("BA_siege_ballista");
    case UnitType::Mangonel: return std::string("BA_siege_mangonel");
    case UnitType::Trebuchet: return std::string("BA_siege_trebuchet");
    default: return std::nullopt;
  }
}

LocalizedStringID UnitTypeInfo::GetNameLocalizedStringID(UnitType t) {
  // None is inside the table and gets the text UnitNone_Name, whereas Count and unknown values get
  // the ID None. Different types may share a name: PictMercenaries and PictWarriors both give
  // PictWarriors_Name.
  return InTable(t) ? kNameIDs[Index(t)] : L::None;
}

// The cases are exactly the types for which IsUserUnit is true, so the two must be changed
// together.
LocalizedStringID UnitTypeInfo::GetDescriptionLocalizedStringID(UnitType t) {
  switch (t) {
    case UnitType::Levies: return L::UnitCustomise_Description_Levies;
    case UnitType::Hunters: return L::UnitCustomise_Description_Hunter;
    case UnitType::Swordsmen: return L::UnitCustomise_Description_Swordsmen;
    case UnitType::Axemen: return L::UnitCustomise_Description_Axemen;
    case UnitType::Macemen: return L::UnitCustomise_Description_Macemen;
    case UnitType::Spearmen: return L::UnitCustomise_Description_Spearmen;
    case UnitType::LongswordKnights: return L::UnitCustomise_Description_LongswordKnights;
    case UnitType::GreatswordKnights: return L::UnitCustomise_Description_GreatswordKnights;
    case UnitType::GreataxeKnights: return L::UnitCustomise_Description_GreataxeKnights;
    case UnitType::LightCavalry: return L::UnitCustomise_Description_LightCavalry;
    case UnitType::MediumCavalry: return L::UnitCustomise_Description_MediumCavalry;
    case UnitType::KnightsCavalry: return L::UnitCustomise_Description_KnightsCavalry;
    case UnitType::LongbowArchers: return L::UnitCustomise_Description_LongbowArchers;
    case UnitType::CompositeBowArchers: return L::UnitCustomise_Description_CompositeBowArchers;
    case UnitType::Crossbowmen: return L::UnitCustomise_Description_Crossbowmen;
    case UnitType::JavelinThrowers: return L::UnitCustomise_Description_JavelinThrowers;
    case UnitType::Ballista: return L::UnitCustomise_Description_Ballista;
    case UnitType::Mangonel: return L::UnitCustomise_Description_Mangonel;
    case UnitType::Trebuchet: return L::UnitCustomise_Description_Trebuchet;
    case UnitType::VikingAxemen: return L::UnitCustomise_Description_VikingAxemen;
    case UnitType::VikingSwordsmen: return L::UnitCustomise_Description_VikingSwordsmen;
    case UnitType::VikingArchers: return L::UnitCustomise_Description_VikingArchers;
    case UnitType::VikingHunters: return L::UnitCustomise_Description_VikingHunters;
    case UnitType::VikingLords: return L::UnitCustomise_Description_VikingLords;
    default: return L::None;
  }
}

std::optional<std::string> UnitTypeInfo::GetPortraitSpriteName(UnitType t, bool preferPremium) {
  // The range test has to come first, since the short circuit keeps a value outside the table from
  // being used as an index. None passes it and is stopped by its null stem.
  if (!InTable(t) || !kPortraits[Index(t)].Large) return std::nullopt;
  const PortraitStems& p = kPortraits[Index(t)];
  std::string name = "portrait_";
  name += p.Large;
  // The preference is only a wish: Macemen become "portrait_maceman_gold", while Swordsmen stay
  // "portrait_swordsman" because their row has no premium variant.
  if (preferPremium && p.Premium) name += "_gold";
  return name;
}

std::optional<std::string> UnitTypeInfo::GetSmallPortraitSpriteName(UnitType t) {
  if (!InTable(t) || !kPortraits[Index(t)].Small) return std::nullopt;
  std::string name = "RE_panel_unit_portrait_";
  // Uses the small stem, so MediumCavalry ends in "medium_cavalry" here but in "med_cavalry" in
  // the large portrait. Premium plays no part in small portraits.
  name += kPortraits[Index(t)].Small;
  return name;
}
