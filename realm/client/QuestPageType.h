#pragma once
// The pages of the quest information panel, which carry change badges.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define QUEST_PAGE_TYPE_VALUES(V, A) \
  A(Realm, 0) A(Battle, 1) A(Master, 2) A(Outpost, 3)
// clang-format on
ENGINE_ENUM(QuestPageType, int32_t, QUEST_PAGE_TYPE_VALUES)
