#pragma once
// Realm-wide questions whose answer lies in the structure and world-system
// tuning of the rules layer: the enemy tower tribute, digsite and grass
// times, the seasonal reward of grazer work, the best blacksmith for crafting
// and the towns that enjoy a neighbour bonus.
#include <cstdint>

#include "realm/rules/GrazerActionType.h"
#include "tuning/ConstructionCost.h"
#include "tuning/SeasonType.h"

namespace VorudizovEdade {

class GridCell;
class RealmState;

namespace RealmTuningQueries {

// The tower tribute for the realm's region progress, lessened by the
// political advisor while one is active; an empty cost without tuning.
ConstructionCost GetEnemyTowerTributeCost(const RealmState& realm);
// The quarry's prospecting time stretched by the season's quarry modifier.
int32_t DigsiteConstructionSeconds(const RealmState& realm, SeasonType season);
// The seconds one grass rank takes to grow back on the cell this season.
float GrassRankGrowthTime(const RealmState& realm, const GridCell& cell, int32_t grassLevel);
int32_t TotalGrassRegrowthSeconds(const RealmState& realm, const GridCell& cell);
float SeasonalGrazerActionRewardModifier(const RealmState& realm, GrazerActionType action);
// Among the connected towns' active, fully staffed blacksmiths: the one with
// the most military workers, then the longest worker lives; null when none.
GridCell* GetBestCraftingBlacksmith(const RealmState& realm);
// Unlocked town buildings (castles aside) whose neighbour bonus is above 0.
int32_t TownBuildingsWithNeighbourBonusesCount(const RealmState& realm);

}  // namespace RealmTuningQueries
}  // namespace VorudizovEdade
