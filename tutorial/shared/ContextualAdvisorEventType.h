#pragma once
// The kinds of one-off advice, shared with the server's advisor record.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define CONTEXTUAL_ADVISOR_EVENT_TYPE_VALUES(V, A) \
  A(None, 0) V(CraftingUnlocked) V(InitialAdvisorExpired) V(SeasonPanelClosed) V(DuelsUnlocked) \
  V(TrackingAvailable) V(TownBuildingConstruct) V(TrainPeasants) V(ConquerRegions) V(Pledges) V(Friends) \
  V(MultiPartBattleQuests) V(CollectAll) V(TownWallBuilt) V(BuildingFlooded) V(LowerQuality)
// clang-format on
ENGINE_ENUM(ContextualAdvisorEventType, int32_t, CONTEXTUAL_ADVISOR_EVENT_TYPE_VALUES)
