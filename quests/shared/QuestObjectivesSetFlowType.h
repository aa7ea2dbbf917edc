#pragma once
// How the objectives of a quest are worked through: one after the other, in
// any order, or (after a grazer purchase completed the quest) neither.
#include <cstdint>

#include "engine/core/enum_names.h"

#define QUEST_OBJECTIVES_SET_FLOW_TYPE_VALUES(V, A) A(None, 0) A(Ordered, 1) A(Unordered, 2)
ENGINE_ENUM(QuestObjectivesSetFlowType, int32_t, QUEST_OBJECTIVES_SET_FLOW_TYPE_VALUES)
