#pragma once
// The interface sprites of the unit skills.
#include <optional>
#include <string>

#include "tuning/SkillType.h"

class SkillTypeInfo {
 public:
  // "BA_skill_" + the skill's stem for Rally to Saviors; none otherwise.
  static std::optional<std::string> BattleSpriteName(SkillType skill);
  // "RE_skill_" + the stem, with "_army_setup" when armySetupVersion is set;
  // "RE_skill_none" (never suffixed) for None; none outside the skills.
  static std::optional<std::string> RealmSpriteName(SkillType skill, bool armySetupVersion);
};
