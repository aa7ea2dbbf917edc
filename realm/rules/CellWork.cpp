/*
 * Works out the numbers and verdicts for the building on a cell, recomputing them on each call
 * from components, setups and realm actions. Staffing is the base layer: the tier picks the
 * skilled places, the rest of the fixed places go to ordinary workers, and assigned staff are
 * counted from lifetime actions or, for a castle, from its pools. Crafting time and the worker
 * warning build on those counts. Idle state and speed-up price combine the cell's running actions
 * with its component state, and the worker warning gives way to the disabled one.
 */
#include "realm/rules/CellWork.h"

#include <algorithm>
#include <cmath>

#include "realm/model/CellAction.h"
#include "realm/model/GridCell.h"
#include "realm/model/GridCellTypeInfo.h"
#include "realm/model/RealmState.h"
#include "realm/rules/CellQueries.h"
#include "realm/rules/NeighbourBonuses.h"
#include "realm/rules/PlayerActionEvaluator.h"
#include "realm/rules/RuleNumbers.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/SharedStructure.h"
#include "realm/rules/StructureSetup.h"

namespace VorudizovEdade::CellWork {

using namespace CellQueries;

namespace {

// A cell without a constructable reads as tier 0, the same as a real tier 0, so callers that must
// tell them apart check the component themselves.
int32_t Tier(const GridCell& cell) {
  const auto* c = Constructable(cell);
  return c ? c->Tier : 0;
}

int32_t ActionCount(const GridCell& cell, ::CellActionType type) {
  const RealmState* realm = Realm(cell);
  return realm ? realm->CellActionCount(&cell, type) : 0;
}

std::vector<CellAction*> Involving(const GridCell& cell, ::CellActionType type) {
  const RealmState* realm = Realm(cell);
  return realm ? realm->GetCellActionsInvolving(&cell, type) : std::vector<CellAction*>{};
}

// Replacement is offered only once every place is filled; until then a newcomer takes a free place
// instead.
bool HasReplaceable(const GridCell& cell, ::CellActionType type) {
  if (!RequiresPopulating(cell) || !IsFullyStaffed(cell)) return false;
  const RealmState* realm = Realm(cell);
  if (!realm) return false;
  for (const CellAction* action : realm->GetCellActions(&cell, type)) {
    const EventTimer* timer = action->Timer();
    // True once a quarter of a lifetime has passed: with 100 seconds initially and 75 left, 1 -
    // 0.75 reaches 0.25. A zero initial time is skipped because it would divide by zero.
    if (timer && timer->InitialSeconds != 0.0f && 1.0f - timer->Seconds / timer->InitialSeconds >= 0.25f) return true;
  }
  return false;
}

// Picks the lifetime with the least time left among the first limit entries; an action without a
// timer counts as 0 seconds left. For 40, 10, 10 the result is index 1, since the strict
// comparison keeps the earlier of equals, but with a limit of 1 it is index 0.
int32_t NextRetiring(const std::vector<CellAction*>& lifetimes, size_t limit) {
  int32_t best = -1;
  float bestSeconds = 0.0f;
  const size_t count = std::min(limit, lifetimes.size());
  for (size_t i = 0; i < count; ++i) {
    const EventTimer* timer = lifetimes[i]->Timer();
    const float seconds = timer ? timer->Seconds : 0.0f;
    if (best < 0 || seconds < bestSeconds) {
      best = static_cast<int32_t>(i);
      bestSeconds = seconds;
    }
  }
  return best;
}

const StructureSetup* SetupOf(const GridCell& cell) {
  const RealmState* realm = Realm(cell);
  return realm ? realm->GetStructureSetup(cell.CellType) : nullptr;
}

}  // namespace

// ---- workers ----

int32_t SkilledWorkersRequired(const GridCell& cell) {
  if (!cell.IsTownVendor()) return 0;
  const auto* building = TownBuilding(cell);
  if (!building) return 0;
  const int32_t tier = Tier(cell);
  // The tier indexes the table directly, so tier 0 reads the first entry and a tier outside the
  // table asks for no skilled workers.
  if (tier < 0 || tier >= static_cast<int32_t>(building->SkilledWorkersRequired.size())) return 0;
  return building->SkilledWorkersRequired[static_cast<size_t>(tier)];
}

int32_t WorkersRequired(const GridCell& cell) {
  if (!cell.IsTownVendor() || !TownBuilding(cell)) return 0;
  // Skilled and ordinary places share one total: with 2 skilled places, 3 of the 5 are left for
  // ordinary workers.
  return TownVendorWorkerPlaces - SkilledWorkersRequired(cell);
}

// The second test matters when all 5 places are skilled: WorkersRequired is then 0, yet the vendor
// still needs people.
bool RequiresPopulating(const GridCell& cell) {
  return cell.IsTownVendor() && (WorkersRequired(cell) >= 1 || SkilledWorkersRequired(cell) > 0);
}

// A castle keeps unplaced staff as a number in its pool; elsewhere each worker is a lifetime
// action, so the count drops when such an action goes away.
int32_t WorkersAssigned(const GridCell& cell) {
  if (const auto* castle = TownCastle(cell)) return castle->WorkerPool;
  return ActionCount(cell, ::CellActionType::WorkerLifetime);
}

int32_t SkilledWorkersAssigned(const GridCell& cell) {
  if (const auto* castle = TownCastle(cell)) return castle->SkilledWorkerPool;
  return ActionCount(cell, ::CellActionType::SkilledWorkerLifetime);
}

std::vector<CellAction*> WorkerLifetimes(const GridCell& cell) {
  return Involving(cell, ::CellActionType::WorkerLifetime);
}

std::vector<CellAction*> SkilledWorkerLifetimes(const GridCell& cell) {
  return Involving(cell, ::CellActionType::SkilledWorkerLifetime);
}

int32_t MilitaryWorkerCount(const GridCell& cell) {
  if (!RequiresPopulating(cell)) return 0;
  int32_t value = 0;
  const NeighboursBonusType kind = NeighboursBonus::Calculate(cell, value);
  int32_t military = 0;
  for (const GridCell* n : cell.NeighboursList()) {
    if (GridCellTypeInfo::IsMilitaryTownBuilding(n->CellType)) ++military;
  }
  // The bonus is capped by the military buildings that are really adjacent: a bonus of 3 with 1
  // such neighbour gives 1. Another kind of bonus gives 0.
  return std::min(kind == NeighboursBonusType::MilitaryWorkerBonus ? value : 0, military);
}

bool IsFullyStaffed(const GridCell& cell) {
  const int64_t skilled = SkilledWorkersAssigned(cell);
  const int64_t military = MilitaryWorkerCount(cell);
  const int64_t skilledRequired = SkilledWorkersRequired(cell);
  // Both tests are needed, because ordinary workers cannot fill skilled places while surplus
  // skilled ones can fill ordinary places. With 2 skilled and 3 ordinary places, 1 skilled plus 4
  // ordinary fails the first test, but 1 skilled, 1 military and 3 ordinary passes both.
  return skilled + military >= skilledRequired &&
         WorkersAssigned(cell) + skilled + military >= WorkersRequired(cell) + skilledRequired;
}

// Full skill means skilled and military workers cover the ordinary places too, so a vendor needs 5
// of them whatever its tier.
bool IsFullySkilled(const GridCell& cell) {
  return static_cast<int64_t>(SkilledWorkerLifetimes(cell).size()) + MilitaryWorkerCount(cell) >=
         static_cast<int64_t>(SkilledWorkersRequired(cell)) + WorkersRequired(cell);
}

bool CanAssignWorker(const GridCell& cell) {
  const int64_t skilledRequired = SkilledWorkersRequired(cell);
  const int64_t skilledAssigned = SkilledWorkersAssigned(cell);
  // The last term reserves places for skilled workers still missing. With 2 skilled and 3 ordinary
  // places and 3 ordinary workers present, 5 - 0 - 3 - 2 leaves 0, so a fourth is refused although
  // two places stand empty.
  const int64_t free = skilledRequired + WorkersRequired(cell) - skilledAssigned - WorkersAssigned(cell) -
                       std::max<int64_t>(0, skilledRequired - skilledAssigned);
  return free > 0;
}

// Skilled workers may take an ordinary place, so only the total matters here and nothing is held
// back.
bool CanAssignSkilledWorker(const GridCell& cell) {
  return static_cast<int64_t>(SkilledWorkersAssigned(cell)) + WorkersAssigned(cell) <
         static_cast<int64_t>(SkilledWorkersRequired(cell)) + WorkersRequired(cell);
}

bool HasReplaceableWorkers(const GridCell& cell) { return HasReplaceable(cell, ::CellActionType::WorkerLifetime); }

bool HasReplaceableSkilledWorkers(const GridCell& cell) {
  return HasReplaceable(cell, ::CellActionType::SkilledWorkerLifetime);
}

int32_t NextRetiringWorkerTimerIndex(const GridCell& cell) {
  const auto lifetimes = WorkerLifetimes(cell);
  return NextRetiring(lifetimes, lifetimes.size());
}

int32_t NextRetiringSkilledWorkerTimerIndex(const GridCell& cell) {
  const auto lifetimes = SkilledWorkerLifetimes(cell);
  const int32_t assigned = SkilledWorkersAssigned(cell);
  // The search stops at the assigned count, so entries beyond it are never offered; a count of
  // zero or less gives -1.
  return NextRetiring(lifetimes, assigned > 0 ? static_cast<size_t>(assigned) : 0);
}

// ---- production, collection and extraction ----

int32_t ProductionRank(const GridCell& cell) {
  const auto* p = Producer(cell);
  return p ? RuleNumbers::TruncateToInt(p->Rank) : 0;
}

int32_t MaxProductionRank(const GridCell& cell) {
  const auto* p = Producer(cell);
  return p ? RuleNumbers::TruncateToInt(p->MaxRank) : 0;
}

// A zero MaxRank reads as no progress instead of dividing by zero.
float ProductionProgress(const GridCell& cell) {
  const auto* p = Producer(cell);
  return p && p->MaxRank != 0.0f ? p->Rank / p->MaxRank : 0.0f;
}

float DecayNormal(const GridCell& cell) {
  if (!IsBeingDecayed(cell)) return 0.0f;
  bool active = false;
  const CellAction* decay = Realm(cell)->GetCellActionActiveOrInactive(&cell, ::CellActionType::Decay, active);
  const EventTimer* timer = decay ? decay->Timer() : nullptr;
  if (!timer || timer->InitialSeconds == 0.0f) return 0.0f;
  // Converts time left into the share elapsed: 50 seconds left of 200 gives 0.75, and the value
  // rises towards 1 as decay completes.
  return 1.0f - timer->Seconds / timer->InitialSeconds;
}

ResourceType ProducedResource(const GridCell& cell) {
  const auto* p = Producer(cell);
  return p ? p->ProducedResource : ResourceType::None;
}

ResourceType CollectedResource(const GridCell& cell) {
  const auto* c = Collector(cell);
  return c ? c->CollectedResource : ResourceType::None;
}

// GetSpeedupCost relies on this to price production that has no action of its own on the cell.
bool CanHaveCompletableProductionAction(const GridCell& cell) {
  return (IsTownBuilding(cell) || IsCastle(cell)) && IsIntact(cell) && Producer(cell) != nullptr &&
         cell.CellType != ::GridCellType::Market;
}

bool IsExtractable(const GridCell& cell) {
  return IsExtractableType(cell) && cell.Structure && cell.Structure->Active() && !cell.HasActivePickups();
}

// The type test comes on top of the component test, so a component on a cell that is not of an
// extractable type is ignored, here and in the two counts below.
ResourceType ExtractableResource(const GridCell& cell) {
  const auto* e = Extractable(cell);
  return IsExtractableType(cell) && e ? e->ExtractableResource : ResourceType::None;
}

int32_t ExtractableCount(const GridCell& cell) {
  const auto* e = Extractable(cell);
  return IsExtractableType(cell) && e ? e->ExtractableResourceValue() : 0;
}

int32_t MaxExtractableResourceValue(const GridCell& cell) {
  const auto* e = Extractable(cell);
  return IsExtractableType(cell) && e ? e->MaxExtractableResourceValue() : 0;
}

int32_t CollectionRange(const GridCell& cell) {
  const auto* c = Collector(cell);
  if (!c) return 0;
  // The sum is made in 64 bits and clamped, so a large master bonus cannot wrap the range. A bonus
  // of 1.9 adds 1.
  int64_t range = c->CollectionRange();
  if (cell.AssignedMasterEffectType() == MasterEffectType::IncreasedGrazerFarmRange) {
    range += RuleNumbers::TruncateToInt(cell.AssignedMasterEffectValue());
  }
  return static_cast<int32_t>(std::clamp<int64_t>(range, INT32_MIN, INT32_MAX));
}

int32_t ActiveActionsLimit(const GridCell& cell) { return GetActiveActionsLimit(cell, Tier(cell)); }

int32_t GetActiveActionsLimit(const GridCell& cell, int32_t tier) {
  if (!Constructable(cell)) return 0;
  // One action is allowed at tier 0 and one more for each tier; the largest tier is returned
  // unchanged because adding 1 would overflow.
  return tier < INT32_MAX ? tier + 1 : tier;
}

// Grazer farms take their list from the cell's farm-specific lookups. GetActiveCollectionCount
// looks at plain Collecting actions only, so on farms the two need not agree.
std::vector<CellAction*> ActiveCollections(const GridCell& cell) {
  if (cell.CellType == ::GridCellType::SheepFarm) return cell.ActiveSheepFarmCollections();
  if (cell.CellType == ::GridCellType::CattleFarm) return cell.ActiveCattleFarmCollections();
  return Involving(cell, ::CellActionType::Collecting);
}

std::vector<CellAction*> ActiveExtractions(const GridCell& cell) { return Involving(cell, ::CellActionType::Extracting); }

int32_t GetActiveCollectionCount(const GridCell& cell, bool rushed) {
  int32_t count = 0;
  for (const CellAction* a : Involving(cell, ::CellActionType::Collecting)) count += a->Rushed == rushed;
  return count;
}

int32_t GetActiveMiningCount(const GridCell& cell, bool rushed) {
  int32_t count = 0;
  for (const CellAction* a : Involving(cell, ::CellActionType::Extracting)) count += a->Rushed == rushed;
  return count;
}

int32_t TierExtractionValue(const GridCell& cell, int32_t extractorTier) {
  const auto* setup = SetupOf(cell);
  return setup ? setup->TierExtractionValue(extractorTier) : 0;
}

int32_t TierCollectionValue(const GridCell& cell, int32_t collectorTier, bool rushed) {
  const auto* setup = SetupOf(cell);
  return setup ? setup->TierCollectionValue(collectorTier, rushed) : 0;
}

int32_t TierCollectionValue(const GridCell& cell, GrazerActionType actionType, int32_t collectorTier) {
  if (!cell.Mobile) return 0;
  const RealmState* realm = Realm(cell);
  const auto* grazer = cell.Mobile->Grazer();
  // Whatever is not sheep, including a mobile without a grazer component, is priced from the
  // cattle setup.
  const MobileType kind = grazer && grazer->GrazerType == GrazerType::Sheep ? MobileType::Sheep : MobileType::Cattle;
  const MobileSetup* setup = realm ? realm->GetMobileSetup(kind) : nullptr;
  return setup ? setup->TierCollectionValue(actionType, collectorTier) : 0;
}

// The speed-up of several craftsmen adds up linearly: 2 hours at 25 percent with 2 craftsmen is
// 7200 + (50 / -100) * 7200 = 3600 seconds. Both products are formed in 64 bits and clamped before
// the float step.
int32_t CraftingSeconds(int32_t productionHours, int32_t craftsmanSpeedupPercent, int32_t craftsmen) {
  const int64_t seconds64 = static_cast<int64_t>(productionHours) * 3600;
  const auto t = static_cast<int32_t>(std::clamp<int64_t>(seconds64, INT32_MIN, INT32_MAX));
  const int64_t sw64 = static_cast<int64_t>(craftsmanSpeedupPercent) * craftsmen;
  const auto sw = static_cast<int32_t>(std::clamp<int64_t>(sw64, INT32_MIN, INT32_MAX));
  const float tf = static_cast<float>(t);
  const float result = tf + (static_cast<float>(sw) / -100.0f) * tf;
  return RuleNumbers::TruncateToInt(result);
}

int32_t CraftingSeconds(const GridCell& cell) {
  const RealmState* realm = Realm(cell);
  const BattleSystemSetup* settings = realm ? realm->BattleSystemSettings() : nullptr;
  if (!settings || !settings->CraftingSettings) return 0;
  const auto& crafting = *settings->CraftingSettings;
  // Military neighbours work as craftsmen too, and on a castle the skilled pool is what gets
  // counted.
  const int64_t craftsmen = static_cast<int64_t>(SkilledWorkersAssigned(cell)) + MilitaryWorkerCount(cell);
  return CraftingSeconds(crafting.ProductionTime, crafting.CraftsmanSpeedup,
                         static_cast<int32_t>(std::clamp<int64_t>(craftsmen, INT32_MIN, INT32_MAX)));
}

int32_t PledgeCount(const GridCell& cell) {
  const auto* c = Constructable(cell);
  return c ? c->PledgeCount : 0;
}

bool ShowIdle(const GridCell& cell) {
  const auto* c = Collector(cell);
  return c && !cell.IsBeingDemolished() && c->ShowIdle();
}

// Idle means that nothing is running and something could be started now; a building with no
// possible work is not idle.
bool IsIdle(const GridCell& cell) {
  SharedStructure* structure = cell.Structure;
  if (!structure) return false;
  // Cells left to propagate to rule out idleness before anything else is asked.
  if (structure->CanPropagate() &&
      !structure->GetPropagationCellsAndDistances(structure->PropagationLimitedToSameLevel()).empty()) {
    return false;
  }
  // The out value is ignored on purpose: a stacked upgrade blocks idleness just as an active one
  // does.
  bool upgradeActive = false;
  if (!Collector(cell) || cell.IsBeingConstructed() || cell.IsBeingDemolished() || IsBeingUpgraded(cell, upgradeActive) ||
      IsProspecting(cell) || IsTracking(cell) || !ActiveCollections(cell).empty() || !ActiveExtractions(cell).empty()) {
    return false;
  }
  if (structure->CanBeginCollecting(false, GrazerActionType::None) ||
      structure->CanBeginCollecting(true, GrazerActionType::None) || CanCattleFarmStartTrading(cell) ||
      CanCattleFarmStartSkinning(cell) || CanSheepFarmStartShearing(cell) || CanSheepFarmStartButchering(cell) ||
      CanBeginBuyingGrazer(cell)) {
    return true;
  }
  // Tracking is the last chance to count as idle. The evaluator takes a mutable cell, hence the
  // cast.
  return PlayerActionEvaluator::EvaluateStructureAction(Realm(cell), const_cast<GridCell*>(&cell),
                                                        StructureCapability::Track, false)
      .CanPerform;
}

// A mobile on the cell takes over the pricing completely. Otherwise the work must first qualify as
// finishable, and then the cell's exclusive action supplies the type and remaining time to price.
int32_t GetSpeedupCost(const GridCell& cell, ResourceType& costResource) {
  if (cell.Mobile) return cell.Mobile->GetSpeedupCost(costResource);
  // Set before the early returns, so the caller finds a defined resource even when the cost is 0.
  costResource = ResourceType::None;
  RealmState* realm = Realm(cell);
  if (!realm) return 0;
  const bool completable = CanHaveCompletableProductionAction(cell);
  bool upgradeActive = false;
  // Only an upgrade already under way can be bought out, not a stacked one.
  const bool upgrading = IsBeingUpgraded(cell, upgradeActive) && upgradeActive;
  const bool constructionFinishable =
      (IsCastle(cell) || cell.CellType == ::GridCellType::Digsite) && cell.IsBeingConstructed() &&
      !GridCellTypeInfo::IsNaturalResource(cell.CellType) && !IsBeingTracked(cell) &&
      cell.CellType != ::GridCellType::Tavern && !(realm->CellHasHuntingPrey(&cell) && IsBeingExtracted(cell));
  // Rushed collecting, like rushed extracting below, does not make the cell finishable.
  const bool massCollected = [&] {
    const CellAction* a = realm->GetCellAction(&cell, ::CellActionType::Collecting);
    return a && a->Rushed;
  }();
  const bool massExtracted = [&] {
    const CellAction* a = realm->GetCellAction(&cell, ::CellActionType::Extracting);
    return a && a->Rushed;
  }();
  const bool finishable = constructionFinishable || cell.IsBeingDemolished() || upgrading ||
                          (IsBeingCollected(cell) && !massCollected) || (IsBeingExtracted(cell) && !massExtracted) ||
                          IsBeingRaisedOrLowered(cell) || IsBeingDug(cell) ||
                          HasActive(cell, ::CellActionType::CreatingWorker) || IsBeingTracked(cell) || completable;
  if (!finishable) return 0;
  ::CellActionType actionType = ::CellActionType::None;
  int32_t remaining = 0;
  if (const CellAction* head = realm->GetExclusiveCellAction(&cell, ::CellActionType::None)) {
    actionType = head->CellActionType;
    remaining = head->Timer() ? RuleNumbers::TruncateToInt(head->Timer()->Seconds) : 0;
    if (actionType == ::CellActionType::None) return 0;
  } else if (completable) {
    // Production without an exclusive action is priced as Producing with 0 seconds remaining.
    actionType = ::CellActionType::Producing;
  } else {
    return 0;
  }
  // During the tutorial a price of 0 becomes 1; outside it the floor is 0.
  const int32_t minimum = realm->TutorialActive() ? 1 : 0;
  return std::max(minimum, realm->GetSpeedupCost(remaining, costResource, cell.CellType, actionType));
}

// ---- warnings ----

bool ShowRaidedOrInvadedWarning(const GridCell& cell) {
  switch (cell.CellType) {
    case ::GridCellType::InvaderCamp:
    case ::GridCellType::RaiderCamp:
    case ::GridCellType::PineForest:
    case ::GridCellType::DecidForest:
      return false;
    default:
      // A ruined building shows no raid warning even while an invader is set.
      return cell.Structure && cell.Invader != 0 && IsIntact(cell);
  }
}

bool ShowDisabledWarning(const GridCell& cell) {
  if (!cell.Structure) return false;
  switch (cell.CellType) {
    case ::GridCellType::PineForest:
    case ::GridCellType::DecidForest:
    case ::GridCellType::Fish:
    case ::GridCellType::InvaderCamp:
    case ::GridCellType::RaiderCamp:
      return false;
    default:
      break;
  }
  if (!IsIntact(cell) || cell.IsBeingDemolished() || cell.IsBeingConstructed()) return false;
  const RealmState* realm = Realm(cell);
  const bool frozenHarbour =
      cell.CellType == ::GridCellType::Harbour && cell.HasWater() && realm && realm->Season == SeasonType::Winter;
  if (frozenHarbour) {
    // A frozen harbour skips the general checks below: it warns only when an upgrade has been
    // paused, not merely because winter stops it. The realm is non-null here, as frozenHarbour
    // requires it.
    const CellAction* upgrade = realm->GetExclusiveCellAction(&cell, ::CellActionType::Upgrading);
    return upgrade && upgrade->Timer() && upgrade->Timer()->PausedTime > 0.0f;
  }
  const auto* building = TownBuilding(cell);
  // Water works both ways: a harbour is disabled without it, while IsFlooded reports buildings
  // disabled by it. A town building also warns while it has no castle cell.
  return !cell.Structure->Active() || (building && !building->TownCastleCell) ||
         (cell.CellType == ::GridCellType::Harbour && !cell.HasWater()) || IsFlooded(cell);
}

// The disabled warning wins, so a cell never shows both at once. Buildings under construction,
// ruined or being demolished are not expected to have staff.
bool ShowWorkersWarning(const GridCell& cell) {
  return !ShowDisabledWarning(cell) && IsTownBuilding(cell) && !cell.IsBeingConstructed() && !IsFullyStaffed(cell) &&
         IsIntact(cell) && !cell.IsBeingDemolished();
}

}  // namespace VorudizovEdade::CellWork
