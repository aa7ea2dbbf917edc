// The power, skill and consumable catalogues, one table each.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tuning/ConsumableTypeInfo.h"
#include "tuning/PowerTypeInfo.h"
#include "tuning/SkillTypeInfo.h"

namespace {

// A null table entry means that no name is expected and becomes an empty optional; building a
// std::string from a null pointer would be undefined.
std::optional<std::string> Opt(const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; }
// Without a name there is no prefixed name either, rather than a bare prefix.
std::optional<std::string> Prefixed(const char* prefix, const char* s) {
  return s ? std::optional<std::string>(std::string(prefix) + s) : std::nullopt;
}

// The sprite column holds the name without a prefix; the test derives the battle form with "BA_"
// and the realm form with "RE_" from it.
struct PowerRow {
  int32_t power;
  const char* sprite;
  int32_t nameID;
  int32_t descriptionID;
  int32_t firstRankID;  // 0: no rank texts
  ArtifactType artifact;
};

// The text IDs do not follow the order of the powers: power 1 has name 1928 and power 2 has 1923,
// so no formula over the power number could replace the rows. Power 0 has a name text but no
// sprite, description or rank texts. The last two rows lie outside the real powers and expect
// empty answers throughout.
const std::vector<PowerRow> kPowers = {
    {0, nullptr, 1929, 0, 0, ArtifactType::None},
    {1, "power_last_stand", 1928, 1954, 1965, ArtifactType::Blood},
    {2, "power_overwhelm", 1923, 1961, 1986, ArtifactType::IronCrown},
    {3, "power_reinforce", 1925, 1956, 1971, ArtifactType::Chalice},
    {4, "power_scout", 1927, 1960, 1983, ArtifactType::Veil},
    {5, "power_shield_wall", 1924, 1958, 1977, ArtifactType::Robe},
    {6, "power_slay_them_all", 1926, 1953, 1962, ArtifactType::Nail},
    {7, "power_swarm", 1921, 1957, 1974, ArtifactType::ThornCrown},
    {8, "power_take_aim", 1920, 1959, 1980, ArtifactType::Lance},
    {9, "power_warcry", 1922, 1955, 1968, ArtifactType::Cross},
    {10, nullptr, 0, 0, 0, ArtifactType::None},  // Count
    {-3, nullptr, 0, 0, 0, ArtifactType::None},
};

TEST(PowerTypeInfoCatalogue, EveryPowerAnswersItsRow) {
  for (const PowerRow& row : kPowers) {
    const auto p = static_cast<PowerType>(row.power);
    // All rows share the same checks, so the power number in the trace is what tells which row
    // failed.
    SCOPED_TRACE(testing::Message() << "power " << row.power);
    EXPECT_EQ(PowerTypeInfo::GetPowerSpriteName(p), Opt(row.sprite));
    EXPECT_EQ(PowerTypeInfo::GetBattlePowerSpriteName(p), Prefixed("BA_", row.sprite));
    EXPECT_EQ(PowerTypeInfo::GetRealmPowerSpriteName(p), Prefixed("RE_", row.sprite));
    EXPECT_EQ(static_cast<int32_t>(PowerTypeInfo::GetNameLocalizedStringID(p)), row.nameID);
    EXPECT_EQ(static_cast<int32_t>(PowerTypeInfo::GetDescriptionLocalizedStringID(p)), row.descriptionID);
    for (int32_t rank = 0; rank < 3; ++rank) {
      // The three rank texts have consecutive IDs: Scout starts at 1983, so its ranks give 1983,
      // 1984 and 1985. A first ID of 0 stays 0 for each rank instead of counting up to 1 and 2.
      const int32_t expected = row.firstRankID ? row.firstRankID + rank : 0;
      EXPECT_EQ(static_cast<int32_t>(PowerTypeInfo::GetPowerRankDescriptionLocalizedStringID(p, rank)), expected)
          << "rank index " << rank;
    }
    // Ranks outside the three would name another power's text.
    EXPECT_EQ(PowerTypeInfo::GetPowerRankDescriptionLocalizedStringID(p, 3), LocalizedStringID::None);
    // For Scout, index -1 would land on 1982, the third rank text of power 8, and index 3 on 1986,
    // the first of power 2.
    EXPECT_EQ(PowerTypeInfo::GetPowerRankDescriptionLocalizedStringID(p, -1), LocalizedStringID::None);
    EXPECT_EQ(PowerTypeInfo::GetArtifactType(p), row.artifact);
  }
  // Ties the bare numbers to a named text and shows that rank indices start at 0: index 2 is the
  // third rank.
  EXPECT_EQ(PowerTypeInfo::GetPowerRankDescriptionLocalizedStringID(PowerType::Scout, 2),
            LocalizedStringID::OrderSetup_Scout_Rank3);
}

// The realm sprite has two forms, so each row names both next to the battle sprite.
struct SkillRow {
  int32_t skill;
  const char* battle;
  const char* realm;
  const char* realmArmySetup;
};

// Skill 0 has no battle sprite and uses the same realm sprite in both forms, without the
// "_army_setup" ending the real skills carry. The ending therefore cannot simply be appended for
// every skill. Count and -1 have no sprites at all.
const std::vector<SkillRow> kSkills = {
    {0, nullptr, "RE_skill_none", "RE_skill_none"},
    {1, "BA_skill_rally", "RE_skill_rally", "RE_skill_rally_army_setup"},
    {2, "BA_skill_rider_brotherhood", "RE_skill_rider_brotherhood", "RE_skill_rider_brotherhood_army_setup"},
    {3, "BA_skill_feather_brotherhood", "RE_skill_feather_brotherhood", "RE_skill_feather_brotherhood_army_setup"},
    {4, "BA_skill_precision", "RE_skill_precision", "RE_skill_precision_army_setup"},
    {5, "BA_skill_flurry", "RE_skill_flurry", "RE_skill_flurry_army_setup"},
    {6, "BA_skill_wild_shot", "RE_skill_wild_shot", "RE_skill_wild_shot_army_setup"},
    {7, "BA_skill_enrage", "RE_skill_enrage", "RE_skill_enrage_army_setup"},
    {8, "BA_skill_critical_strike", "RE_skill_critical_strike", "RE_skill_critical_strike_army_setup"},
    {9, "BA_skill_battle_cry", "RE_skill_battle_cry", "RE_skill_battle_cry_army_setup"},
    {10, "BA_skill_invictus", "RE_skill_invictus", "RE_skill_invictus_army_setup"},
    {11, "BA_skill_spear_wall", "RE_skill_spear_wall", "RE_skill_spear_wall_army_setup"},
    {12, "BA_skill_savior", "RE_skill_savior", "RE_skill_savior_army_setup"},
    {13, nullptr, nullptr, nullptr},  // Count
    {-1, nullptr, nullptr, nullptr},
};

TEST(SkillTypeInfoCatalogue, EverySkillAnswersItsRow) {
  for (const SkillRow& row : kSkills) {
    const auto s = static_cast<SkillType>(row.skill);
    SCOPED_TRACE(testing::Message() << "skill " << row.skill);
    EXPECT_EQ(SkillTypeInfo::BattleSpriteName(s), Opt(row.battle));
    EXPECT_EQ(SkillTypeInfo::RealmSpriteName(s, false), Opt(row.realm));
    // The flag selects the army setup form of the realm sprite.
    EXPECT_EQ(SkillTypeInfo::RealmSpriteName(s, true), Opt(row.realmArmySetup));
  }
}

// Both icon names are spelled out in full, so the "_small" ending is checked as part of the data
// and not derived in the test.
struct ConsumableRow {
  int32_t consumable;
  int32_t nameID;
  int32_t descriptionID;
  const char* icon;
  const char* smallIcon;
  bool mercenaries;
};

// Rows 3 to 5 are the mercenaries: each has its own name text, but they share description 2866.
// Row 0 has a name and nothing else. Rows 7 and 40 are past the real consumables and must get zero
// IDs, no icons and false.
const std::vector<ConsumableRow> kConsumables = {
    {0, 2858, 0, nullptr, nullptr, false},
    {1, 2862, 2867, "BA_consumables_flamearrows", "BA_consumables_flamearrows_small", false},
    {2, 2863, 2868, "BA_consumables_blacksmith", "BA_consumables_blacksmith_small", false},
    {3, 2859, 2866, "BA_consumables_saxonmercenaries", "BA_consumables_saxonmercenaries_small", true},
    {4, 2860, 2866, "BA_consumables_pictmercenaries", "BA_consumables_pictmercenaries_small", true},
    {5, 2861, 2866, "BA_consumables_vikingmercenaries", "BA_consumables_vikingmercenaries_small", true},
    {6, 2857, 2865, "BA_consumables_tactician", "BA_consumables_tactician_small", false},
    {7, 0, 0, nullptr, nullptr, false},  // Count
    {40, 0, 0, nullptr, nullptr, false},
};

TEST(ConsumableTypeInfoCatalogue, EveryConsumableAnswersItsRow) {
  for (const ConsumableRow& row : kConsumables) {
    // The cast also yields values outside the real consumables, such as 40, for which the lookups
    // must still have an answer.
    const auto c = static_cast<ConsumableType>(row.consumable);
    SCOPED_TRACE(testing::Message() << "consumable " << row.consumable);
    EXPECT_EQ(static_cast<int32_t>(ConsumableTypeInfo::ConsumableNameStringID(c)), row.nameID);
    EXPECT_EQ(static_cast<int32_t>(ConsumableTypeInfo::ConsumableDescriptionStringID(c)), row.descriptionID);
    EXPECT_EQ(ConsumableTypeInfo::ConsumableBattleIconName(c), Opt(row.icon));
    EXPECT_EQ(ConsumableTypeInfo::ConsumableBattleSmallIconName(c), Opt(row.smallIcon));
    EXPECT_EQ(ConsumableTypeInfo::IsMercenaries(c), row.mercenaries);
  }
}

}  // namespace
