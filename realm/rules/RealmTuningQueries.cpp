/*
 * Answers realm-wide rule questions by combining the realm's structure, season and battle tuning
 * with the current state of its cells. The functions keep no state of their own and take the realm
 * as const. Where a setup is absent they fall back to a neutral result, such as an empty cost, 0
 * seconds or a factor of 1. The grass total is built on the time per rank and the crafting check
 * on the unit limit, so a change in either of those reaches both answers.
 */
#include "realm/rules/RealmTuningQueries.h"

#include <algorithm>

#include "realm/model/CellAction.h"
#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/model/RegionGrid.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/CraftingRules.h"
#include "realm/rules/NeighbourBonuses.h"
#include "realm/rules/RuleNumbers.h"
#include "realm/rules/StructureSetup.h"
#include "realm/rules/SystemManagerSetup.h"

namespace VorudizovEdade::RealmTuningQueries {

namespace {

// Without a table, or for a season outside it, the factor is 1 and the value stays unscaled; an
// entry of 150 gives 1.5.
float SeasonPercent(const CommaArray<int32_t>& table, SeasonType season) {
  const auto index = static_cast<int32_t>(season);
  if (!table || index < 0 || static_cast<size_t>(index) >= table->size()) return 1.0f;
  return static_cast<float>((*table)[static_cast<size_t>(index)]) / 100.0f;
}

// Adds up the timers of all actions of one type on the cell: two with 30 and 50 seconds left give
// 80. An action without a timer adds nothing.
float RemainingSeconds(const RealmState& realm, const GridCell& cell, ::CellActionType type) {
  float seconds = 0.0f;
  for (const CellAction* action : realm.GetCellActions(&cell, type))
    if (const EventTimer* timer = action->Timer()) seconds += timer->Seconds;
  return seconds;
}

}  // namespace

ConstructionCost GetEnemyTowerTributeCost(const RealmState& realm) {
  const StructureSetup* setup = realm.GetStructureSetup(::GridCellType::EnemyTower);
  const ConstructionCost* tribute = setup ? setup->GetTributeCost(realm.RegionGrid().ProgressIndex) : nullptr;
  if (!tribute) return ConstructionCost();
  float factor = 1.0f;
  const BattleSystemSetup* settings = realm.BattleSystemSettings();
  // The advisor's effect is a percentage taken off the tribute: 25 gives a factor of 0.75.
  if (realm.HasActiveAdvisor() && settings)
    factor = 1.0f - static_cast<float>(settings->GetAdvisorEffectPercent(AdvisorEffectType::Political)) / 100.0f;
  return *tribute * factor;
}

int32_t DigsiteConstructionSeconds(const RealmState& realm, SeasonType season) {
  const StructureSetup* quarry = realm.GetStructureSetup(::GridCellType::Quarry);
  if (!quarry) return 0;
  // The fraction is dropped after scaling, not before: 45 seconds at a modifier of 1.5 give 67.
  return RuleNumbers::TruncateToInt(realm.SeasonalExtractionTimeModifier(season, ::GridCellType::Quarry) *
                                  static_cast<float>(quarry->ProspectTimeSeconds()));
}

float GrassRankGrowthTime(const RealmState& realm, const GridCell& cell, int32_t grassLevel) {
  const float modifier = realm.SeasonalProductionTimeModifier(::GridCellType::Grass);
  // Stumps use the decay time of their own structure; neither the season modifier nor the rank
  // enters into it.
  if (cell.IsStumpsType()) {
    const StructureSetup* own = realm.GetStructureSetup(cell.CellType);
    return own ? static_cast<float>(own->DecaySeconds()) : 0.0f;
  }
  const SystemManagerSetup* grass = realm.GetSystemManagerSetup(SystemManagerType::Grass);
  if (!grass) return 0.0f;
  float seconds = grass->GrassRankGrowthSeconds();
  // Only the growth out of rank 0 takes the extra scalar.
  if (grassLevel == 0) seconds *= grass->FirstGrassRankGrowthScalar();
  seconds = static_cast<float>(RuleNumbers::TruncateToInt(seconds * modifier));
  // Truncation could turn 0.6 seconds into 0, so a positive modifier yields at least one second. A
  // modifier of 0 keeps its result of 0.
  return modifier > 0.0f ? std::max(1.0f, seconds) : seconds;
}

int32_t TotalGrassRegrowthSeconds(const RealmState& realm, const GridCell& cell) {
  const SystemManagerSetup* grass = realm.GetSystemManagerSetup(SystemManagerType::Grass);
  if (!grass) return 0;
  float total = 0.0f;
  // Each rank of grass is truncated before it is added: three ranks of 10.6 seconds give 30, not
  // 31.
  for (int32_t level = 0; level < grass->NumGrassRanks(); ++level) total += GrassRankGrowthTime(realm, cell, level);
  return RuleNumbers::TruncateToInt(total);
}

float SeasonalGrazerActionRewardModifier(const RealmState& realm, GrazerActionType action) {
  const auto* modifiers = realm.SeasonModifiersSetup();
  // Butchering is the only action with a seasonal reward here; the others keep a factor of 1.
  if (action != GrazerActionType::Butcher || !modifiers) return 1.0f;
  return SeasonPercent(modifiers->ButcherCattleModifiers, realm.Season);
}

GridCell* GetBestCraftingBlacksmith(const RealmState& realm) {
  std::vector<GridCell*> candidates;
  for (GridCell* castle : realm.CastleCells()) {
    if (!castle) continue;
    for (GridCell* cell : castle->FindCastlesTownBuildingCells(true))
      if (cell->IsBlacksmith() && !cell->IsBeingConstructed() && cell->Active() && CellWork::IsFullyStaffed(*cell))
        candidates.push_back(cell);
  }
  const bool anyMilitary = std::any_of(candidates.begin(), candidates.end(),
                                       [](const GridCell* c) { return CellWork::MilitaryWorkerCount(*c) > 0; });
  GridCell* best = nullptr;
  float bestScore = 0.0f;
  for (GridCell* cell : candidates) {
    const int32_t military = CellWork::MilitaryWorkerCount(*cell);
    if (anyMilitary && military == 0) continue;
    // A military worker weighs a million, so the count decides before the lifetimes do, and a
    // second of skilled life counts ten times an ordinary one. One military worker, 600 ordinary
    // and 50 skilled seconds score 1,001,100.
    const float score = static_cast<float>(military) * 1000000.0f +
                        RemainingSeconds(realm, *cell, ::CellActionType::WorkerLifetime) +
                        10.0f * RemainingSeconds(realm, *cell, ::CellActionType::SkilledWorkerLifetime);
    // The null test lets the first candidate win even with a score of 0; on a tie the one found
    // earlier stays.
    if (!best || score > bestScore) {
      best = cell;
      bestScore = score;
    }
  }
  return best;
}

int32_t TownBuildingsWithNeighbourBonusesCount(const RealmState& realm) {
  const HexGrid* grid = realm.HexGrid();
  if (!grid) return 0;
  int32_t count = 0;
  for (int32_t x = 0; x < grid->CellCountX; ++x)
    for (int32_t y = 0; y < grid->CellCountY; ++y) {
      const GridCell* cell = grid->GetCell(x, y);
      if (!cell->IsUnlocked() || !cell->IsTown() || cell->IsCastle()) continue;
      int32_t value = 0;
      NeighboursBonus::Calculate(*cell, value);
      if (value > 0) ++count;
    }
  return count;
}

GridCell* ActiveCraftingCell(const RealmState& realm) {
  const CraftingManager* manager = realm.CraftingManager();
  return manager ? manager->ActiveCraftingCell() : nullptr;
}

bool MilitaryUnitLimitReached(const RealmState& realm, ::UnitType unitType) {
  const BattleSystemSetup* settings = realm.BattleSystemSettings();
  const BattleSystemSetup::UnitSetup* setup = settings ? settings->GetUnitSetup(unitType, 0) : nullptr;
  // Only a unit marked unique has a limit; one without tuning counts as unlimited.
  if (!setup || !setup->Unique) return false;
  if (realm.MilitaryConfig && realm.MilitaryConfig->HasUnit(unitType)) return true;
  const CraftingManager* manager = realm.CraftingManager();
  return manager && manager->IsCraftingUnit(unitType);
}

// The unit type matters only for the military item; for the others it is ignored.
bool CanCraftItem(const RealmState& realm, ::CraftingItemType itemType, ::UnitType unitType) {
  if (itemType != ::CraftingItemType::MilitaryUnit) return true;
  return realm.IsCraftableMilitaryUnit(unitType) && !MilitaryUnitLimitReached(realm, unitType);
}

}  // namespace VorudizovEdade::RealmTuningQueries
