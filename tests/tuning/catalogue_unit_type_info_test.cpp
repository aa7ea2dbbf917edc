/*
 * Compares the answers of UnitTypeInfo and UnitResourceName with one table of expected values, and
 * checks the parser that turns unit text into a type and a tier. The table test walks the rows
 * once, turning the group letters into nine yes/no expectations and comparing the other columns
 * directly. Rows hold raw numbers that are cast to UnitType, so values outside the enumeration
 * pass through the same checks. The parser tests do not use the table; they carry their own lists
 * of accepted and rejected texts.
 */
#include "tuning/UnitTypeInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tuning/UnitResourceName.h"

namespace {

// Group letters: M mercenaries, A artillery, C cavalry, K knight, V vikings,
// L militia, U fielded by players, R ranged, F footman.
struct UnitRow {
  // A plain number instead of an enumerator, so that 35, 99 and -1 can be asked about like any
  // other type.
  int32_t type;
  // A missing letter is an expectation too: the matching function must then answer false. The
  // order of letters has no effect. F stands in exactly the rows that have neither C nor A, which
  // includes type 0 and the out-of-range values.
  const char* groups;
  // None does not mean that players cannot field the unit: types 1 and 2 carry U and still have no
  // building cell.
  GridCellType cell;
  // Not unique, so an id cannot be mapped back to one type: 1843 serves types 5 and 27, and 1850
  // serves types 4 and 34.
  int32_t nameID;
  // Nonzero exactly in the rows that carry U; 0 stands for no description. The ids do not strictly
  // follow the type order: type 7 has 1264 and type 8 has 1263.
  int32_t descriptionID;
  const char* portrait;         // without premium
  // Where a gold variant exists the name gains "_gold", as for type 7; otherwise it repeats the
  // plain portrait, as for type 6. Asking for premium therefore never loses a portrait that the
  // plain call would give.
  const char* premiumPortrait;  // with preferPremium
  // Cannot be built from the portrait name by adding a prefix: type 21 is "portrait_mangonel"
  // there but ends in "onager" here, and type 16 drops the poacher part.
  const char* smallPortrait;
  // Types may share a resource: 5 and 27 both use "axeman_viking", 4 and 34 both use
  // "warrior_pict".
  const char* resource;
  // Set for the three rows with letter A, types 20 to 22, and null for the rest.
  const char* artilleryButton;
};

using G = GridCellType;

// Types 0 to 34 appear without a gap, so a new unit needs a row of its own to be covered. Type 0
// has a name id but no sprites or resource, which sets it apart from the out-of-range rows at the
// end, whose name id is 0 as well.
const std::vector<UnitRow> kUnits = {
    {0, "F", G::None, 1818, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
    {1, "LUF", G::None, 1819, 1260, "portrait_peasant", "portrait_peasant", "RE_panel_unit_portrait_peasant",
     "peasant_generic", nullptr},
    {2, "LURF", G::None, 1820, 1261, "portrait_hunter", "portrait_hunter", "RE_panel_unit_portrait_hunter",
     "hunter_generic", nullptr},
    {3, "MLF", G::None, 1821, 0, "portrait_mercenary", "portrait_mercenary", "RE_panel_unit_portrait_mercenary",
     "mercenary_generic", nullptr},
    {4, "MLRF", G::None, 1850, 0, "portrait_pict_warrior", "portrait_pict_warrior",
     "RE_panel_unit_portrait_pict_warrior", "warrior_pict", nullptr},
    {5, "MVLF", G::None, 1843, 0, "portrait_viking_axeman", "portrait_viking_axeman",
     "RE_panel_unit_portrait_viking_swordsman", "axeman_viking", nullptr},
    {6, "UF", G::Barracks, 1822, 1262, "portrait_swordsman", "portrait_swordsman",
     "RE_panel_unit_portrait_swordsman", "swordsman_generic", nullptr},
    {7, "UF", G::Barracks, 1823, 1264, "portrait_maceman", "portrait_maceman_gold", "RE_panel_unit_portrait_maceman",
     "maceman_generic", nullptr},
    {8, "UF", G::Barracks, 1824, 1263, "portrait_axeman", "portrait_axeman_gold", "RE_panel_unit_portrait_axeman",
     "axeman_generic", nullptr},
    {9, "UF", G::Barracks, 1825, 1265, "portrait_spearman", "portrait_spearman", "RE_panel_unit_portrait_spearman",
     "spearman_generic", nullptr},
    {10, "KUF", G::KnightsQuarters, 1826, 1266, "portrait_long_sword_knight", "portrait_long_sword_knight",
     "RE_panel_unit_portrait_longsword_knight", "lsknight_generic", nullptr},
    {11, "KUF", G::KnightsQuarters, 1827, 1267, "portrait_great_sword_knight", "portrait_great_sword_knight_gold",
     "RE_panel_unit_portrait_great_sword_knight", "gsknight_generic", nullptr},
    {12, "KUF", G::KnightsQuarters, 1828, 1268, "portrait_great_axe_knight", "portrait_great_axe_knight_gold",
     "RE_panel_unit_portrait_great_axe_knight", "gaknight_generic", nullptr},
    {13, "CU", G::Stables, 1829, 1269, "portrait_light_cavalry", "portrait_light_cavalry",
     "RE_panel_unit_portrait_light_cavalry", "lcavalry_generic", nullptr},
    {14, "CU", G::Stables, 1830, 1270, "portrait_med_cavalry", "portrait_med_cavalry",
     "RE_panel_unit_portrait_medium_cavalry", "mcavalry_generic", nullptr},
    {15, "CKU", G::Stables, 1831, 1271, "portrait_knight_cavalry", "portrait_knight_cavalry_gold",
     "RE_panel_unit_portrait_knight_cavalry", "kcavalry_generic", nullptr},
    {16, "URF", G::ArcheryRange, 1832, 1272, "portrait_poacher_long_bow_archer", "portrait_poacher_long_bow_archer",
     "RE_panel_unit_portrait_archerlongbow", "lbarcher_generic", nullptr},
    {17, "URF", G::ArcheryRange, 1833, 1273, "portrait_poacher_comp_bow_archer",
     "portrait_poacher_comp_bow_archer_gold", "RE_panel_unit_portrait_archercomp", "cbarcher_generic", nullptr},
    {18, "URF", G::ArcheryRange, 1834, 1274, "portrait_crossbowman", "portrait_crossbowman_gold",
     "RE_panel_unit_portrait_crossbowman", "crossbowman_generic", nullptr},
    {19, "URF", G::ArcheryRange, 1835, 1275, "portrait_poacher_javelin_thrower",
     "portrait_poacher_javelin_thrower_gold", "RE_panel_unit_portrait_javelin_thrower", "jthrower_generic", nullptr},
    {20, "AU", G::Workshop, 1836, 1276, "portrait_ballista", "portrait_ballista", "RE_panel_unit_portrait_ballista",
     "ballista7_generic", "BA_siege_ballista"},
    {21, "AU", G::Workshop, 1837, 1277, "portrait_mangonel", "portrait_mangonel_gold",
     "RE_panel_unit_portrait_onager", "mangonel_generic", "BA_siege_mangonel"},
    {22, "AU", G::Workshop, 1838, 1278, "portrait_trebuchet", "portrait_trebuchet_gold",
     "RE_panel_unit_portrait_trebuchet", "trebuchet_generic", "BA_siege_trebuchet"},
    {23, "LF", G::None, 1839, 0, "portrait_marauder", "portrait_marauder", "RE_panel_unit_portrait_marauder",
     "marauder_generic", nullptr},
    {24, "LRF", G::None, 1840, 0, "portrait_poacher", "portrait_poacher", "RE_panel_unit_portrait_poacher",
     "poacher_generic", nullptr},
    {25, "LF", G::None, 1841, 0, "portrait_deserter", "portrait_deserter", "RE_panel_unit_portrait_deserter",
     "deserter_generic", nullptr},
    {26, "CL", G::None, 1842, 0, "portrait_plunderer", "portrait_plunderer", "RE_panel_unit_portrait_plunderer",
     "plunderer_generic", nullptr},
    {27, "VUF", G::VikingBarracks, 1843, 3437, "portrait_viking_axeman", "portrait_viking_axeman_gold",
     "RE_panel_unit_portrait_viking_axeman", "axeman_viking", nullptr},
    {28, "VUF", G::VikingBarracks, 1844, 3438, "portrait_viking_swordsman", "portrait_viking_swordsman_gold",
     "RE_panel_unit_portrait_viking_swordsman", "swordsman_viking", nullptr},
    {29, "VURF", G::VikingBarracks, 1845, 3439, "portrait_viking_archer", "portrait_viking_archer_gold",
     "RE_panel_unit_portrait_viking_archer", "archer_viking", nullptr},
    {30, "VURF", G::VikingBarracks, 1846, 3440, "portrait_viking_hunter", "portrait_viking_hunter",
     "RE_panel_unit_portrait_viking_hunter", "hunter_viking", nullptr},
    {31, "VUF", G::VikingBarracks, 1847, 3441, "portrait_viking_lord", "portrait_viking_lord_gold",
     "RE_panel_unit_portrait_viking_lord", "lord_viking", nullptr},
    {32, "LRF", G::None, 1848, 0, "portrait_pict_hunter", "portrait_pict_hunter", "RE_panel_unit_portrait_pict_hunter",
     "hunter_pict", nullptr},
    {33, "LF", G::None, 1849, 0, "portrait_pict_lord", "portrait_pict_lord", "RE_panel_unit_portrait_pict_lord",
     "lord_pict", nullptr},
    {34, "LRF", G::None, 1850, 0, "portrait_pict_warrior", "portrait_pict_warrior",
     "RE_panel_unit_portrait_pict_warrior", "warrior_pict", nullptr},
    // Count and values outside the enumeration.
    {35, "F", G::None, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
    {99, "F", G::None, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
    {-1, "F", G::None, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Lets a null column expect an empty optional. Building a std::string straight from a null pointer
// would be undefined behaviour, hence the test first.
std::optional<std::string> Opt(const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; }

TEST(UnitTypeInfoCatalogue, EveryTypeAnswersItsRow) {
  for (const UnitRow& row : kUnits) {
    const auto t = static_cast<UnitType>(row.type);
    // The checks below print expressions in terms of t and row, so without this trace a failure
    // would not say which unit it belongs to.
    SCOPED_TRACE(testing::Message() << "unit type " << row.type);
    const std::string_view groups = row.groups;
    // Looks for one letter in the row's group string. For type 15, "CKU", both in('C') and in('K')
    // are true, so that unit must answer as cavalry and as knight, while in('F') is false.
    auto in = [&](char g) { return groups.find(g) != std::string_view::npos; };
    EXPECT_EQ(UnitTypeInfo::IsMercenaries(t), in('M'));
    EXPECT_EQ(UnitTypeInfo::IsArtillery(t), in('A'));
    EXPECT_EQ(UnitTypeInfo::IsCavalry(t), in('C'));
    EXPECT_EQ(UnitTypeInfo::IsKnight(t), in('K'));
    EXPECT_EQ(UnitTypeInfo::IsVikings(t), in('V'));
    EXPECT_EQ(UnitTypeInfo::IsMilitia(t), in('L'));
    EXPECT_EQ(UnitTypeInfo::IsUserUnit(t), in('U'));
    EXPECT_EQ(UnitTypeInfo::IsRangedUnit(t), in('R'));
    EXPECT_EQ(UnitTypeInfo::IsFootman(t), in('F'));

    EXPECT_EQ(UnitTypeInfo::GetCellTypeFromUnitType(t), row.cell);
    EXPECT_EQ(static_cast<int32_t>(UnitTypeInfo::GetNameLocalizedStringID(t)), row.nameID);
    EXPECT_EQ(static_cast<int32_t>(UnitTypeInfo::GetDescriptionLocalizedStringID(t)), row.descriptionID);
    EXPECT_EQ(UnitTypeInfo::GetPortraitSpriteName(t, false), Opt(row.portrait));
    EXPECT_EQ(UnitTypeInfo::GetPortraitSpriteName(t, true), Opt(row.premiumPortrait));
    EXPECT_EQ(UnitTypeInfo::GetSmallPortraitSpriteName(t), Opt(row.smallPortrait));
    EXPECT_EQ(UnitResourceName(t), Opt(row.resource));
    EXPECT_EQ(UnitTypeInfo::GetArtilleryButtonSpriteName(t), Opt(row.artilleryButton));

    // The mercenary consumables share their numbers with the mercenary units.
    const ConsumableType expectedConsumable =
        in('M') ? static_cast<ConsumableType>(row.type) : ConsumableType::None;
    // Types 3, 4 and 5 carry M and expect the consumable of the same number. The other rows, -1
    // included, expect None and not a cast of their own number.
    EXPECT_EQ(UnitTypeInfo::MercenariesConsumableType(t), expectedConsumable);
  }
}

// The prefix counts tiers from one and the result counts from zero: "T2Swordsmen" gives tier 1. No
// prefix means the same as T1, namely tier 0.
TEST(UnitTypeInfoCatalogue, ParseTypeReadsTierPrefixAndNameInAnyCase) {
  struct Case {
    const char* text;
    UnitType type;
    int32_t tier;
  };
  // "Mercenaries" is accepted as a name for SaxonMercenaries, with or without a prefix.
  // "PictMercenaries" must still match as a whole name and not be taken for that shorter one.
  const Case cases[] = {
      {"T2Swordsmen", UnitType::Swordsmen, 1},
      {"Swordsmen", UnitType::Swordsmen, 0},
      {"levies", UnitType::Levies, 0},
      {"T1VIKINGLORDS", UnitType::VikingLords, 0},
      {"Mercenaries", UnitType::SaxonMercenaries, 0},
      {"T3Mercenaries", UnitType::SaxonMercenaries, 2},
      {"PictMercenaries", UnitType::PictMercenaries, 0},
  };
  for (const Case& c : cases) {
    // Starts at a value that no case expects, so the check below also fails if ParseType leaves
    // the tier unwritten when the text has no prefix.
    int32_t tier = -7;
    EXPECT_EQ(UnitTypeInfo::ParseType(c.text, tier), c.type) << c.text;
    EXPECT_EQ(tier, c.tier) << c.text;
  }
}

// "T" and "T2" leave no unit name to look up, and "T25" leaves a digit where the name should
// stand. Blanks are not trimmed, neither after the prefix nor at the end.
TEST(UnitTypeInfoCatalogue, ParseTypeRejectsWhatNamesNoType) {
  // The prefix must be an upper-case T; numbers are not names.
  for (const char* text : {"t3levies", "", "T", "T2", "Knights", "5", "T25", "T2 Swordsmen", "Swordsmen "}) {
    // Needed as the output argument; its value after the throw is not part of what is checked.
    int32_t tier = 0;
    // The quotes in the message make the empty text and the trailing blank visible when a case
    // fails.
    EXPECT_THROW(UnitTypeInfo::ParseType(text, tier), std::invalid_argument) << '"' << text << '"';
  }
}

}  // namespace
