#pragma once
// How the advisor panel shows a text: a tutorial instruction in a small
// strip, a story or registration text in the large advisor, or a quest
// completion through the celebration panel.
#include <cstdint>

#include "engine/core/enum_names.h"

#define ADVISOR_PANEL_MODE_VALUES(V, A) A(None, 0) A(Instruction, 1) A(Story, 2) A(Quest, 3) A(Registration, 4)
ENGINE_ENUM(AdvisorPanelMode, int32_t, ADVISOR_PANEL_MODE_VALUES)
