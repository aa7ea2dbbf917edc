#pragma once
// The fixed catalogue of the realm's quests: the King's Path (five stages of
// two or three long-term goals) and the realm level quests (two or three per
// lord level from 2 to 59). Built once on first use and never changed: every
// progress record refers to these definitions by quest key.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "quests/shared/QuestObjectivesSet.h"

namespace VorudizovEdade {

class MainQuestLineObjectiveSets {
 public:
  // The 152 definitions in table order.
  static const std::vector<std::shared_ptr<QuestObjectivesSet>>& ObjectivesSets();

  // The index of the definition with that key, or -1.
  static int32_t QuestIndex(std::string_view key);
  // The definition with that key, or none.
  static std::shared_ptr<QuestObjectivesSet> GetQuestObjectivesSetByName(std::string_view key);

  // The choices of King's Path stage s (counted from 0): the quests whose
  // keys start "Kings_Path" s + 1, as they stand together in the table, at
  // most three.
  static std::vector<std::shared_ptr<QuestObjectivesSet>> KingsPathStageQuests(int32_t stage);
};

}  // namespace VorudizovEdade
