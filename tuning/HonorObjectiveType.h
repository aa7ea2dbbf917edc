#pragma once
// The ways of earning honour in the realm.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define HONOR_OBJECTIVE_TYPE_VALUES(V, A) \
  V(None) V(ConstructBuilding) V(CollectResource) V(OpenRegion2) V(OpenRegion3) V(OpenRegion4) \
  V(OpenRegion5) V(UpgradeBuildingToTier2) V(UpgradeBuildingToTier3) V(CollectPeasant) \
  V(CollectCraftsman) V(CollectGold) V(ConquerRegion2) V(ConquerRegion3) V(ConquerRegion4) \
  V(ConquerRegion5) V(ConquerRegion6)
// clang-format on
ENGINE_ENUM(HonorObjectiveType, int32_t, HONOR_OBJECTIVE_TYPE_VALUES)
