#pragma once
// What a quest reward pays out: a resource of the same number, or honour.
#include <cstdint>

#include "engine/core/enum_names.h"

#define QUEST_REWARD_TYPE_VALUES(V, A) \
  A(Gold, 0) A(Silver, 1) A(Food, 2) A(Stone, 3) A(Wood, 4) A(Worker, 5) A(Honor, 6)
ENGINE_ENUM(QuestRewardType, int32_t, QUEST_REWARD_TYPE_VALUES)
