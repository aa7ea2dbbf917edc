#pragma once
// The tabs of the setups panel group (army, portrait, crest, powers, masters).
#include <cstdint>

#include "engine/core/enum_names.h"

#define SETUPS_PANEL_GROUP_TAB_TYPE_VALUES(V, A) \
  A(None, -1) A(Army, 0) A(Portrait, 1) A(Crest, 2) A(Power, 3) A(Masters, 4) A(Count, 5)
ENGINE_ENUM(SetupsPanelGroupTabType, int32_t, SETUPS_PANEL_GROUP_TAB_TYPE_VALUES)
