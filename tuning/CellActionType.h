#pragma once
// The timed actions that run on realm cells. None and All share 0: None marks
// no action or the end of a chain, and queries take 0 as any type.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define CELL_ACTION_TYPE_VALUES(V, A) \
  A(None, 0) A(All, 0) A(Clearing, 1) A(BreakingIce, 2) A(Construct, 3) A(Demolish, 4) \
  A(Propagate, 5) A(Producing, 6) A(CreatingWorker, 7) A(Collecting, 8) A(Digging, 9) A(Decay, 10) \
  A(Ruin, 11) A(Burning, 12) A(Douse, 13) A(FireImmune, 14) A(Extracting, 15) A(WorkerLifetime, 16) \
  A(SkilledWorkerLifetime, 17) A(Pledging, 18) A(Looting, 19) A(Raiding, 20) A(RaidingWall, 21) \
  A(Upgrading, 22) A(Cursing, 23) A(BeingCursed, 24) A(FillDam, 25) A(BuyingSheep, 26) \
  A(BuyingCattle, 27) A(Freezing, 28) A(Shearing, 29) A(Butchering, 30) A(Trading, 31) \
  A(Skinning, 32) A(Grazing, 33) A(ProducingWool, 34) A(ClearingGrazers, 35) A(Tracking, 36) \
  A(Crafting, 37) A(WaitingToCallIdle, 38) A(Migrating, 39) A(Navigating, 40)
// clang-format on
ENGINE_ENUM(CellActionType, int32_t, CELL_ACTION_TYPE_VALUES)
