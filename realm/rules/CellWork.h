#pragma once
// What a cell's building amounts to: its worker places and staff, its
// master's effect, its production, collection and extraction numbers, the
// price to finish its work at once, and the warnings the display shows.
#include <cstdint>
#include <vector>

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

::MasterType AssignedMasterType(const GridCell& cell);
bool HasAssignedMaster(const GridCell& cell);
MasterEffectType AssignedMasterEffectType(const GridCell& cell);
float AssignedMasterEffectValue(const GridCell& cell);

bool ShowRaidedOrInvadedWarning(const GridCell& cell);
bool ShowDisabledWarning(const GridCell& cell);
bool ShowWorkersWarning(const GridCell& cell);

}  // namespace CellWork
}  // namespace VorudizovEdade
