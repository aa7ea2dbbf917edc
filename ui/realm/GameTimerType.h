#pragma once
// What kind of timed state a selection shows: the cell information panel
// picks its progress icons and texts by it. The values 17 to 27 that are odd
// are the frozen forms of the growth timers before them.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace ZarizadirEzoder {

// clang-format off
#define ZARIZADIR_GAME_TIMER_TYPE_VALUES(V, A) \
  V(None) V(BuyingSheep) V(BuyingCattle) V(Constructing) V(Demolishing) V(Upgrading) V(Disrupted) V(Clearing) \
  V(BreakingIce) V(Ruining) V(Burning) V(BeingExtinguished) V(PlantingCrops) V(PlantingTrees) V(BreedingSheep) \
  V(BreedingCattle) V(DirtToGrass) V(DirtFrozen) V(StumpsToGrass) V(StumpsFrozen) V(GrassGrowing) V(GrassFrozen) \
  V(OakGrowing) V(OakFrozen) V(PineGrowing) V(PineFrozen) V(CropGrowing) V(CropFrozen) V(CropDecaying) \
  V(SlumProducingWorker) V(HouseProducingWorker) V(MansionProducingWorker) V(Smithing) V(Taverning) V(Looting) \
  V(Raiding) V(Lowering) V(Raising) V(Digging) V(Prospecting) V(ExtractingStone) V(ExtractingSilver) \
  V(ExtractingCraftingMaterial) V(ExtractingGold) V(ExploringTomb) V(TreesBeingFelled) V(CattleBeingSkinned) \
  V(SheepBeingSheared) V(CattleBeingTraded) V(SheepBeingButchered) V(FarmSowing) V(FarmHarvesting) \
  V(CattleFarmSkinning) V(CattleFarmButchering) V(CattleFarmTrading) V(SheepFarmShearing) V(SheepFarmButchering) \
  V(WoodcutterFelling) V(QuarryMining) V(ChurchPledging) V(CropBeingHarvested) V(FishBeingFished) \
  V(FishBeingTrawled) V(FullyGrownGrass) V(FullyGrownOak) V(FullyGrownPine) V(ReadyToHarvest) V(ReadyToFish) \
  V(ReadyToStockSheep) V(ReadyToStockCattle) V(CattleGrazing) V(SheepGrazing) V(ClearingCattle) V(ClearingSheep) \
  V(SheepFreezing) V(SheepProducingWool) V(ExtractingNaturalFood) V(ExtractingNaturalSilver) \
  V(ExtractingNaturalStone) V(ExtractingNaturalWood) V(Tracking) V(HuntingBears) V(HuntingBoars) V(HuntingWolves) \
  V(FillingDam) V(CraftingItem) V(Count)
// clang-format on
ENGINE_ENUM(GameTimerType, int32_t, ZARIZADIR_GAME_TIMER_TYPE_VALUES)

}  // namespace ZarizadirEzoder
