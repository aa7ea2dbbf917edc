/*
 * Builds sprite names by joining a screen's prefix to a stem that both public methods look up in
 * one table through Stem.
 */
#include "tuning/SkillTypeInfo.h"

#include <array>
#include <cstddef>

namespace {

// By skill type, Rally to Saviors.
constexpr std::array<const char*, 12> kStems = {
    "rally",           "rider_brotherhood", "feather_brotherhood", "precision", "flurry",     "wild_shot",
    "enrage",          "critical_strike",   "battle_cry",          "invictus",  "spear_wall", "savior",
};

const char* Stem(SkillType skill) {
  // Turns away None, Count and stray values before the subtraction below: Rally, 1, reads entry 0
  // and Saviors, 12, reads entry 11.
  if (skill < SkillType::Rally || skill > SkillType::Saviors) return nullptr;
  return kStems[static_cast<std::size_t>(skill) - 1];
}

}  // namespace

std::optional<std::string> SkillTypeInfo::BattleSpriteName(SkillType skill) {
  const char* stem = Stem(skill);
  if (!stem) return std::nullopt;
  return std::string("BA_skill_") + stem;
}

std::optional<std::string> SkillTypeInfo::RealmSpriteName(SkillType skill, bool armySetupVersion) {
  // Handled before the lookup because Stem gives null for None, which would end in no name at all.
  if (skill == SkillType::None) return std::string("RE_skill_none");
  const char* stem = Stem(skill);
  if (!stem) return std::nullopt;
  std::string name = std::string("RE_skill_") + stem;
  if (armySetupVersion) name += "_army_setup";
  return name;
}
