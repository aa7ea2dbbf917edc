#pragma once
// The icons shown over cells and in panels, by sprite. Quest definitions carry
// one as the icon of the quest in the quest lists.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define ICON_TYPE_VALUES(V, A) \
  A(None, 0) A(RegionPlateGrasswell, 1) A(RegionPlateWedgeford, 2) A(RegionPlateBrookshire, 3) \
  A(RegionPlateCastamire, 4) A(RegionPlateAvamore, 5) A(QuarryFull, 6) A(AddSkilled, 7) \
  A(AddTree, 8) A(AddWorker, 9) A(Battle, 10) A(Smithing, 11) A(Building, 12) A(BuildingRuin, 13) \
  A(BuildingScaffolding, 14) A(Burning, 15) A(Cattle, 16) A(CattleMax, 17) A(Clear, 18) \
  A(Cross, 19) A(Demolish, 20) A(Exchange, 21) A(Exclamation, 22) A(RaidedOrInvaded, 23) \
  A(Fishing, 24) A(FishingHut, 25) A(Flood, 26) A(Grass, 27) A(Mud, 28) A(NoWorker, 29) \
  A(OakTree, 30) A(PineTree, 31) A(Pledge, 32) A(QuestionMark, 33) A(Sheep, 34) A(SheepMax, 35) \
  A(SheepSheard, 36) A(Soldier, 37) A(TerrainLower, 38) A(TerrainRaise, 39) A(Tick, 40) \
  A(TreeSprout, 41) A(TreeStump, 42) A(UdderEmpty, 43) A(UdderFull, 44) A(Wetlands, 45) \
  A(Wheat, 46) A(WheatDecayed, 47) A(WheatSprout, 48) A(Worker, 49) A(WorkerSkilled, 50) \
  A(WorkerSlashSkilled, 51) A(Irrigated, 52) A(WetlandsSmall, 53) A(Food, 54) A(Gold, 55) \
  A(Stone, 56) A(Silver, 57) A(Wood, 58) A(ChurchPickup, 59) A(Tomb, 60) A(GoldDeposit, 61) \
  A(WaterSource, 62) A(Water, 63) A(Ice, 64) A(Rocks, 65) A(Base, 66) A(Farm, 67) \
  A(WoodCutter, 68) A(Digsite, 69) A(Quarry, 70) A(Tavern, 71) A(Church, 72) A(Market, 73) \
  A(Slums, 74) A(Houses, 75) A(Mansions, 76) A(SheepFarm, 77) A(CattleFarm, 78) \
  A(FishingBoat, 79) A(Barracks, 80) A(VikingBarracks, 81) A(ArcheryRange, 82) A(Stables, 83) \
  A(KnightsQuarters, 84) A(Workshop, 85) A(Path, 86) A(Dam, 87) A(DamBurst, 88) A(Bridge, 89) \
  A(Harbour, 90) A(EnemyTowerBase, 91) A(EnemyTower, 92) A(BanditCamp, 93) A(Looting, 94) \
  A(UnderSiege, 95) A(Sand, 96) A(Sea, 97) A(NaturalFood, 98) A(NaturalWood, 99) \
  A(NaturalStone, 100) A(NaturalSilver, 101) A(HuntingBears, 102) A(HuntingBoars, 103) \
  A(HuntingWolves, 104) A(HuntingBearsLoc, 105) A(HuntingBoarsLoc, 106) A(HuntingWolvesLoc, 107) \
  A(Tracking0, 108) A(Tracking1, 109) A(Tracking2, 110) A(Tracking3, 111) A(Tracking4, 112) \
  A(Tracking5, 113) A(Tracking6, 114) A(Tracking7, 115) A(Tracking8, 116) A(Tracking9, 117) \
  A(TrackingOutOfRange, 118) A(Upgrade, 119) A(Inactive, 120) A(XP, 121) A(NormalBattle, 122) \
  A(ChallengingBattle, 123) A(BrutalBattle, 124) A(TrainWorker, 125) A(RegionAvamore, 126) \
  A(RegionBrookshire, 127) A(RegionGrasswell, 128) A(RegionLeythorpe, 129) \
  A(RegionWedgeford, 130) A(Masters, 131) A(Honour, 132) A(CraftingMaterial, 133) \
  A(CraftingReminder, 134) A(CraftedItem, 135) A(FailedCraftedItem, 136) A(Treasure, 137) \
  A(Raider, 138) A(Invader, 139) A(CoalDeposit, 140) A(SilverDeposit, 141) A(StoneDeposit, 142) \
  A(SilverBracelet, 143) A(Details, 144) A(WaterSourcesBlocked, 145) A(NeighbourBonus, 146) \
  A(Arrow, 147) A(ConnectPath, 148) A(ConnectBridge, 149) A(Butchering, 150) A(Felling, 151) \
  A(RushedFelling, 152) A(Harvesting, 153) A(RushedHarvesting, 154) A(Trading, 155) \
  A(Mining, 156) A(Excavating, 157) A(Shearing, 158) A(Skinning, 159) A(WallBuild, 160) \
  A(WallDestroy, 161) A(Tracking, 162) A(Prospect, 163)
// clang-format on
ENGINE_ENUM(IconType, int32_t, ICON_TYPE_VALUES)
