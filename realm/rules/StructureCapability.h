#pragma once
// What the player may do with the structure on a cell: menus, work orders,
// completion, cancellation, walls, workers and demolition. The structure
// dialog sends the value by name.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// clang-format off
#define STRUCTURE_CAPABILITY_VALUES(V, A) \
  V(AdvisorsMenu) V(TrainWorkersMenu) V(PowersSetupMenu) V(CustomiseUnitMenu) V(Battle) V(BuySheep) \
  V(BuyCattle) V(ShearSheep) V(ButcherSheep) V(TradeCattle) V(SkinCattle) V(AssignSkilledWorker) \
  V(ReplaceSkilledWorker) V(AssignWorker) V(ReplaceWorker) V(ExchangeMenu) V(Complete) V(CraftMenu) \
  V(UnitCraftMenu) V(PledgeMenu) V(Harvest) V(RushedHarvest) V(Fell) V(RushedFell) V(Mine) V(Dig) \
  V(Prospect) V(Track) V(UpgradeBuildingMenu) V(Upgrade) V(Hunt) V(FillDam) V(ExtractFish) \
  V(ExtractTombTreasure) V(ExtractNaturalFood) V(ExtractNaturalWood) V(ExtractNaturalStone) \
  V(ExtractNaturalSilver) V(ConnectPath) V(Clear) V(CancelBuySheep) V(CancelBuyCattle) V(CancelDemolish) \
  V(CancelConstruction) V(CancelFillDam) V(CancelClear) V(CancelUpgrade) V(CancelCollect) V(CancelExtract) \
  V(CancelDigging) V(CancelTracking) V(CancelHunting) V(AssignMasterMenu) V(UnassignMaster) V(BuildWall) \
  V(DestroyWall) V(ModifyWalls) V(CancelAllHarvesting) V(CancelAllFelling) V(Demolish) V(OutpostCargoMenu) \
  V(OutpostLeaderboardMenu) V(None) A(Count, None)
// clang-format on
ENGINE_ENUM(StructureCapability, int32_t, STRUCTURE_CAPABILITY_VALUES)

}  // namespace VorudizovEdade
