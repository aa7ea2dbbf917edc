#pragma once
// The kind of a realm cell: terrain, deposits, ambient resources, hunting grounds,
// enemy camps, terraforming states and every building. Count is the number of
// real types and also serves where no type is meant.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define GRID_CELL_TYPE_VALUES(V, A) \
  V(None) V(Clearing) V(Digsite) V(Tomb) V(StoneDeposit) V(CoalDeposit) V(SilverDeposit) \
  V(GoldDeposit) V(Barren) V(Riverbed) V(Grass) V(PineForest) V(DecidForest) V(Crop) V(Base) \
  V(Farm) V(WoodCutter) V(Quarry) V(DecidStumps) V(PineStumps) V(Ruins) V(Tavern) V(Church) \
  V(Market) V(Blacksmith) V(Slums) V(Houses) V(Mansions) V(SheepFarm) V(CattleFarm) V(FishingBoat) \
  V(Barracks) V(ArcheryRange) V(Stables) V(KnightsQuarters) V(Workshop) V(Path) V(TownWall) V(Dam) \
  V(Bridge) V(Harbour) V(Fish) V(EnemyTowerBase) V(EnemyTower) V(BanditCamp) V(InvaderCamp) \
  V(RaiderCamp) V(Raising) V(Lowering) V(Sand) V(Sea) V(Tree) V(NaturalFood) V(NaturalWood) \
  V(NaturalStone) V(NaturalSilver) V(HuntingBears) V(HuntingBoars) V(HuntingWolves) \
  V(VikingOutpost) V(VikingBarracks) V(Count)
// clang-format on
ENGINE_ENUM(GridCellType, int32_t, GRID_CELL_TYPE_VALUES)
