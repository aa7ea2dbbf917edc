#pragma once
// Realm-wide questions whose answer lies in the structure and world-system
// tuning of the rules layer: the enemy tower tribute, digsite and grass
// times, the seasonal reward of grazer work, the best blacksmith for crafting
// and the towns that enjoy a neighbour bonus, and what may be crafted.
#include <cstdint>

#include "realm/rules/GrazerActionType.h"
#include "tuning/ConstructionCost.h"
#include "tuning/CraftingItemType.h"
#include "tuning/SeasonType.h"
#include "tuning/UnitType.h"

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

// ---- crafting of units ----
// The crafting manager's active crafting cell; null without a manager.
GridCell* ActiveCraftingCell(const RealmState& realm);
// A unique unit type that the army already holds or the blacksmiths are
// already crafting.
bool MilitaryUnitLimitReached(const RealmState& realm, ::UnitType unitType);
// Every item but a military unit; a military unit when it is craftable and
// its limit is still open.
bool CanCraftItem(const RealmState& realm, ::CraftingItemType itemType, ::UnitType unitType);

}  // namespace RealmTuningQueries
}  // namespace VorudizovEdade
