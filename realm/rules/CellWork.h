#pragma once
// What a cell's building amounts to: its worker places and staff, its
// master's effect, its production, collection and extraction numbers, the
// price to finish its work at once, and the warnings the display shows.
#include <cstdint>
#include <vector>

#include "realm/model/MobileType.h"
#include "tuning/GridCellType.h"
#include "realm/rules/GrazerActionType.h"
#include "tuning/MasterEffectType.h"
#include "tuning/MasterType.h"
#include "tuning/ResourceType.h"

namespace VorudizovEdade {

class CellAction;
class GridCell;

namespace CellWork {

// Every town vendor has this many worker places.
constexpr int32_t TownVendorWorkerPlaces = 5;

bool RequiresPopulating(const GridCell& cell);
int32_t SkilledWorkersRequired(const GridCell& cell);
int32_t WorkersRequired(const GridCell& cell);
int32_t WorkersAssigned(const GridCell& cell);
int32_t SkilledWorkersAssigned(const GridCell& cell);
std::vector<CellAction*> WorkerLifetimes(const GridCell& cell);
std::vector<CellAction*> SkilledWorkerLifetimes(const GridCell& cell);
int32_t MilitaryWorkerCount(const GridCell& cell);
bool IsFullyStaffed(const GridCell& cell);
bool IsFullySkilled(const GridCell& cell);
// An ordinary worker may only take a place no missing skilled worker is owed.
bool CanAssignWorker(const GridCell& cell);
bool CanAssignSkilledWorker(const GridCell& cell);
bool HasReplaceableWorkers(const GridCell& cell);
bool HasReplaceableSkilledWorkers(const GridCell& cell);
// -1 for no lifetime; the lower index on a tie.
int32_t NextRetiringWorkerTimerIndex(const GridCell& cell);
int32_t NextRetiringSkilledWorkerTimerIndex(const GridCell& cell);

int32_t ProductionRank(const GridCell& cell);
int32_t MaxProductionRank(const GridCell& cell);
float ProductionProgress(const GridCell& cell);
float DecayNormal(const GridCell& cell);
ResourceType ProducedResource(const GridCell& cell);
ResourceType CollectedResource(const GridCell& cell);
bool CanHaveCompletableProductionAction(const GridCell& cell);
bool IsExtractable(const GridCell& cell);
ResourceType ExtractableResource(const GridCell& cell);
int32_t ExtractableCount(const GridCell& cell);
int32_t MaxExtractableResourceValue(const GridCell& cell);
int32_t CollectionRange(const GridCell& cell);
int32_t ActiveActionsLimit(const GridCell& cell);
int32_t GetActiveActionsLimit(const GridCell& cell, int32_t tier);
std::vector<CellAction*> ActiveCollections(const GridCell& cell);
std::vector<CellAction*> ActiveExtractions(const GridCell& cell);
int32_t GetActiveCollectionCount(const GridCell& cell, bool rushed);
int32_t GetActiveMiningCount(const GridCell& cell, bool rushed);
int32_t TierExtractionValue(const GridCell& cell, int32_t extractorTier);
int32_t TierCollectionValue(const GridCell& cell, int32_t collectorTier, bool rushed);
int32_t TierCollectionValue(const GridCell& cell, GrazerActionType actionType, int32_t collectorTier);
// T + (S * W / -100) * T in single precision, truncated: T the crafting
// time in seconds, S the craftsman speed-up percent, W the craftsmen.
int32_t CraftingSeconds(int32_t productionHours, int32_t craftsmanSpeedupPercent, int32_t craftsmen);
// The same for the cell's blacksmith, from the realm's crafting tuning.
int32_t CraftingSeconds(const GridCell& cell);
int32_t PledgeCount(const GridCell& cell);
bool ShowIdle(const GridCell& cell);
bool IsIdle(const GridCell& cell);
int32_t GetSpeedupCost(const GridCell& cell, ResourceType& costResource);

// ---- farm start checks and tracking ----
// The farm's collector may begin that grazer work now and collects that herd.
bool CanSheepFarmStartShearing(const GridCell& cell);
bool CanSheepFarmStartButchering(const GridCell& cell);
bool CanCattleFarmStartSkinning(const GridCell& cell);
bool CanCattleFarmStartTrading(const GridCell& cell);
bool CanCattleFarmStartBuyingCattle(const GridCell& cell);
// The farm may start buying a herd: pasture next to it, no exclusive work,
// a way to bring the herd, the price at hand and, for cattle, cattle for sale.
bool CanBeginBuyingGrazer(const GridCell& cell);
// The realm-wide test of bringing a herd of that kind to the farm.
bool CanConstructVia(const GridCell& farm, MobileType type);
// The hunting tuning's tracking radius for the cell's tier or a given tier.
int32_t TrackingDistance(const GridCell& cell);
int32_t GetTierTrackingDistance(const GridCell& cell, int32_t tier);

// ---- construction ----
// The player may change the cell to that type (the construction evaluator's
// verdict); a cell already of that type only when it is a road.
bool CanChangeToByPlayer(GridCell& cell, ::GridCellType type, int32_t direction);
// The realm-wide test: a cell, the player's verdict and the price at hand.
bool CanConstruct(GridCell* cell, ::GridCellType type, int32_t direction);

// ---- setters ----
// Each writes the structure's component when the cell has it and does
// nothing otherwise. The values the server keeps for the cell (tier, pledges,
// idle flag, extractable amount, road connections, castle connection counts,
// the master) mark the cell dirty; the display-only flags do not.
void SetTier(GridCell& cell, int32_t tier);
void SetIsRuined(GridCell& cell, bool ruined);
void SetIsBurnt(GridCell& cell, bool burnt);
// On an enemy tower only.
void SetEnemyTowerInspected(GridCell& cell, bool inspected);
void SetEnemyTowerIndex(GridCell& cell, int32_t index);
void SetStructureOrientation(GridCell& cell, int32_t direction);
// On a digsite only: the quarry's position goes into the high half of the
// propagation word.
void SetDigsitesQuarry(GridCell& cell, const GridCell& quarry);
void SetPathDirection(GridCell& cell, int32_t direction);
void AddPathConnection(GridCell& cell, int32_t direction);
// Marks the cell dirty even when there was nothing to remove.
void RemovePathConnection(GridCell& cell, int32_t direction);
void SetIsActivePathType(GridCell& cell, bool connected);
void SetTownCastleCell(GridCell& cell, GridCell* castle);
void SetCastleConnectionCountTotal(GridCell& cell, int32_t count);
void SetCastleConnectionCountForTier(GridCell& cell, int32_t count);
// On a church only.
void SetPledgeCount(GridCell& cell, int32_t count);
void SetShowIdle(GridCell& cell, bool showIdle);
// The amount left; the full amount stays.
void SetExtractableCount(GridCell& cell, int32_t count);
// Places (or with None removes) the cell's master and tells the structure.
// Nothing changes when the master may not stand here, is already here, or is
// already placed on another cell.
void SetAssignedMasterType(GridCell& cell, ::MasterType master);

bool ShowRaidedOrInvadedWarning(const GridCell& cell);
bool ShowDisabledWarning(const GridCell& cell);
bool ShowWorkersWarning(const GridCell& cell);

}  // namespace CellWork
}  // namespace VorudizovEdade
