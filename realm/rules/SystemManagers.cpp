/*
 * Works out where fish, growing forests and natural resources stand, where new ones may appear and
 * with what chance per cell type. Queries scan the grid or the open regions afresh and cache
 * nothing, so an answer holds only until the realm changes. Fish and forest numbers come from the
 * tuning record that Setup finds, while natural resources use fixed numbers and the region
 * progress. For forests, GetPropagationCellChances does the main work and GetSpawnLocations merely
 * reduces its pairs to their target cells.
 */
#include "realm/rules/SystemManagers.h"

#include "realm/model/GridCell.h"
#include "realm/model/GridCellTypeInfo.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/model/RegionGrid.h"
#include "realm/rules/CellQueries.h"
#include "realm/rules/RuleNumbers.h"
#include "realm/rules/SharedStructure.h"
#include "realm/rules/SystemManagerSetup.h"

namespace VorudizovEdade {

namespace {

// Column by column: all x, then every y within each x.
template <class F>
void ForEachCell(const RealmState* realm, F&& f) {
  // A missing realm or grid visits nothing, so callers return empty sets without a check of their
  // own. The visiting order also becomes the order of the resulting CellSet, which keeps insertion
  // order.
  const HexGrid* grid = realm ? realm->HexGrid() : nullptr;
  if (!grid) return;
  for (int32_t x = 0; x < grid->CellCountX; ++x) {
    for (int32_t y = 0; y < grid->CellCountY; ++y) {
      if (GridCell* cell = grid->GetCell(x, y)) f(cell);
    }
  }
}

// Ranks are compared after TruncateToInt: rank 3.2 with maximum 3.7 becomes 3 < 3, so that forest
// counts as grown. A cell without a producer is not growing either.
bool IsGrowingForest(const GridCell& cell) {
  const auto* producer = CellQueries::Producer(cell);
  return producer && RuleNumbers::TruncateToInt(producer->Rank) < RuleNumbers::TruncateToInt(producer->MaxRank);
}

// Crop is let in beside the clear types. Sand is refused by its own test, whatever IsClearType
// answers for it.
bool CanStartForest(const GridCell& cell) {
  return cell.IsFertile() && !CellQueries::HasGrazers(cell) && !cell.HasWater() &&
         cell.CellType != ::GridCellType::Sand &&
         (GridCellTypeInfo::IsClearType(cell.CellType) || cell.CellType == ::GridCellType::Crop) &&
         !cell.HasActivePickups();
}

}  // namespace

const SystemManagerSetup* SystemManager::Setup(SystemManagerType systemType) const {
  return m_realmState ? m_realmState->GetSystemManagerSetup(systemType) : nullptr;
}

// ---- FishManager ----

int32_t FishManager::CurrentSpawnLimit() const {
  // Without a tuning record the answer is -1, so a caller must test for that value before
  // comparing a count with the limit.
  const auto* setup = Setup(SystemManagerType::Fish);
  return setup ? setup->SpawnLimit() : SystemManagerSetup::SpawnsUnlimited;
}

CellSet FishManager::GetActiveLocations() const {
  CellSet result;
  ForEachCell(RealmState(), [&](GridCell* cell) {
    if (cell->CellType == ::GridCellType::Fish) result.insert(cell);
  });
  return result;
}

CellSet FishManager::GetSpawnLocations() const {
  CellSet result;
  const auto* setup = Setup(SystemManagerType::Fish);
  // The bound is inclusive: with a minimum of 3, a water count of 3 passes and 2 fails. Without a
  // record it is 0, which a dry cell with count 0 meets too.
  const int32_t minimum = setup ? setup->MinSpawnWaterLevel() : 0;
  ForEachCell(RealmState(), [&](GridCell* cell) {
    if (cell->IsUnlocked() && !cell->HasStructure() && cell->WaterCount() >= minimum) result.insert(cell);
  });
  return result;
}

SpawnChanceMap FishManager::SpawnChances(VorudizovEdade::RelativeLevel /*relativeLevel*/) const {
  const auto* setup = Setup(SystemManagerType::Fish);
  SpawnChanceMap result;
  // The Fish entry is present even without a record, then with chance 0, so a lookup by that type
  // finds a value.
  result.emplace(::GridCellType::Fish, setup ? static_cast<float>(setup->SpawnChance(::GridCellType::Fish)) : 0.0f);
  return result;
}

// ---- ForestManager ----

RelativeLevel ForestManager::PropagationChance::RelativeLevel() const {
  // The level is seen from the source: a forest on level 3 spreading to level 2 gives Lower, the
  // downhill case.
  if (To->Level() == From->Level()) return RelativeLevel::Same;
  return To->Level() < From->Level() ? RelativeLevel::Lower : RelativeLevel::Higher;
}

CellSet ForestManager::PropagationChances::Locations() const {
  CellSet result;
  // A cell bordered by several grown forests occurs in several pairs; the set keeps it once, at
  // the place of its first pair.
  for (const auto& chance : m_chances) result.insert(chance.To);
  return result;
}

CellSet ForestManager::GetActiveLocations() const {
  CellSet result;
  ForEachCell(RealmState(), [&](GridCell* cell) {
    // Only forests still gaining rank are active here. Grown ones are the sources in
    // GetPropagationCellChances instead.
    if (cell->IsForestType() && cell->Structure && IsGrowingForest(*cell)) result.insert(cell);
  });
  return result;
}

// Pairs with chance 0 count as well, so without a tuning record the locations are still listed.
CellSet ForestManager::GetSpawnLocations() const { return GetPropagationCellChances().Locations(); }

SpawnChanceMap ForestManager::SpawnChances(VorudizovEdade::RelativeLevel relativeLevel) const {
  SpawnChanceMap result;
  const auto* setup = Setup(SystemManagerType::Forest);
  // None yields an empty map, whereas the other levels yield an entry for both forest types. These
  // are base chances, without the water and stumps adjustments made per pair.
  if (relativeLevel == RelativeLevel::None) return result;
  for (auto type : {::GridCellType::PineForest, ::GridCellType::DecidForest}) {
    float chance = 0.0f;
    if (setup) {
      chance = relativeLevel == RelativeLevel::Lower    ? setup->DownHillPropagationChance(type)
               : relativeLevel == RelativeLevel::Higher ? setup->UpHillPropagationChance(type)
                                                        : setup->FlatPropagationChance(type);
    }
    result.emplace(type, chance);
  }
  return result;
}

ForestManager::PropagationChances ForestManager::GetPropagationCellChances() const {
  std::vector<PropagationChance> chances;
  const auto* setup = Setup(SystemManagerType::Forest);
  ForEachCell(RealmState(), [&](GridCell* source) {
    // Only forests that have stopped growing spread. The test is the negation of IsGrowingForest,
    // so a forest cell without a producer is a source too.
    if (!source->IsForestType() || IsGrowingForest(*source)) return;
    const ::GridCellType type = source->CellType;
    for (GridCell* neighbour : source->NeighboursList()) {
      if (!CanStartForest(*neighbour)) continue;
      float chance = 0.0f;
      if (setup) {
        if (neighbour->Level() == source->Level()) {
          chance = setup->FlatPropagationChance(type);
        } else if (neighbour->Level() > source->Level()) {
          chance = setup->UpHillPropagationChance(type);
        } else {
          chance = setup->DownHillPropagationChance(type);
        }
        // The water increase is added before the stumps multiplier, which therefore scales it too.
        // For example 0.10 flat + 0.05 for water = 0.15, times 0.5 on stumps = 0.075; the other
        // order would give 0.10.
        if (neighbour->WaterDistance == 1) chance += setup->WaterPropagationChanceIncrease(type);
        if (neighbour->IsStumpsType()) chance *= setup->PropagationToStumpsChanceMuliplier();
      }
      chances.emplace_back(source, neighbour, chance);
    }
  });
  return PropagationChances(std::move(chances));
}

// ---- NaturalResourceManager ----

int32_t NaturalResourceManager::CurrentSpawnLimit() const {
  // The limit grows with the region progress: index 0 allows 3, index 4 allows 7. Without a realm
  // it is 2.
  return RealmState() ? RealmState()->RegionGrid().ProgressIndex + 3 : 2;
}

CellSet NaturalResourceManager::GetOpenCells() const {
  CellSet result;
  if (!RealmState()) return result;
  for (const auto& region : RealmState()->RegionGrid().Regions) {
    if (!region || !region->IsOpen) continue;
    for (GridCell* cell : region->Cells) {
      if (IsValidCellForResource(cell)) result.insert(cell);
    }
  }
  return result;
}

bool NaturalResourceManager::IsValidCellForResource(const GridCell* cell) {
  if (!cell) return false;
  const bool free = !cell->HasActivePickups() && !cell->HasWater() &&
                    (cell->CellType == ::GridCellType::Barren || cell->CellType == ::GridCellType::Grass ||
                     cell->IsForestType()) &&
                    !cell->HasMobile() && cell->Invader == 0;
  if (!free) return false;
  // The hard-locked neighbours must be in this list so that the loop below can see them and refuse
  // the cell. Fewer than six entries, as at the rim of the grid, also refuses it.
  const auto& all = cell->NeighboursListIncludingHardLocked();
  if (all.size() < 6) return false;
  for (const GridCell* n : all) {
    if (!n->IsUnlocked()) return false;
  }
  return true;
}

CellSet NaturalResourceManager::GetActiveLocations() const {
  CellSet result;
  if (!RealmState()) return result;
  for (const auto& region : RealmState()->RegionGrid().Regions) {
    // Resources in closed regions are left out, matching GetOpenCells, which offers no cells
    // there.
    if (!region || !region->IsOpen) continue;
    for (GridCell* cell : region->Cells) {
      if (GridCellTypeInfo::IsNaturalResource(cell->CellType)) result.insert(cell);
    }
  }
  return result;
}

SpawnChanceMap NaturalResourceManager::SpawnChances(VorudizovEdade::RelativeLevel /*relativeLevel*/) const {
  SpawnChanceMap result;
  // Four equal shares of 25 add up to 100. Neither the level nor a tuning record changes them.
  for (auto type : {::GridCellType::NaturalFood, ::GridCellType::NaturalStone, ::GridCellType::NaturalWood,
                    ::GridCellType::NaturalSilver}) {
    result.emplace(type, 25.0f);
  }
  return result;
}

}  // namespace VorudizovEdade
