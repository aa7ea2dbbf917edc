#include "realm/rules/CellQueries.h"

#include "realm/model/CellAction.h"
#include "realm/model/GridCell.h"
#include "realm/model/GridCellTypeInfo.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/rules/SharedMobile.h"
#include "realm/rules/SharedStructure.h"

namespace VorudizovEdade::CellQueries {

RealmState* Realm(const GridCell& cell) { return cell.HexGrid ? cell.HexGrid->RealmState : nullptr; }

bool HasActive(const GridCell& cell, ::CellActionType type) {
  const RealmState* realm = Realm(cell);
  return realm && realm->CellHasActiveAction(&cell, type);
}

bool HasActiveOrStacked(const GridCell& cell, ::CellActionType type) {
  const RealmState* realm = Realm(cell);
  return realm && realm->CellHasActionActiveOrInactive(&cell, type);
}

const ConstructableState* Constructable(const GridCell& cell) {
  return cell.Structure ? cell.Structure->Constructable() : nullptr;
}
const CollectorState* Collector(const GridCell& cell) { return cell.Structure ? cell.Structure->Collector() : nullptr; }
const ProducerState* Producer(const GridCell& cell) { return cell.Structure ? cell.Structure->Producer() : nullptr; }
const PropagatorState* Propagator(const GridCell& cell) {
  return cell.Structure ? cell.Structure->Propagator() : nullptr;
}
const TownBuildingState* TownBuilding(const GridCell& cell) {
  return cell.Structure ? cell.Structure->TownBuilding() : nullptr;
}
const TownCastleState* TownCastle(const GridCell& cell) {
  return cell.Structure ? cell.Structure->TownCastle() : nullptr;
}
const ExtractableState* Extractable(const GridCell& cell) {
  return cell.Structure ? cell.Structure->Extractable() : nullptr;
}
const GrazerState* Grazer(const GridCell& cell) { return cell.Mobile ? cell.Mobile->Grazer() : nullptr; }

bool IsRuined(const GridCell& cell) {
  const auto* c = Constructable(cell);
  return c && c->IsRuined;
}

bool IsIntact(const GridCell& cell) { return !IsRuined(cell); }

bool IsBurnt(const GridCell& cell) {
  return cell.Structure && cell.CellType != ::GridCellType::EnemyTower && cell.Structure->Common().EnemyTowerInspected();
}

bool IsFlooded(const GridCell& cell) {
  if (!cell.HasWater()) return false;
  switch (cell.CellType) {
    case ::GridCellType::Dam:
    case ::GridCellType::Fish:
    case ::GridCellType::Harbour:
      return false;
    case ::GridCellType::Bridge:
      return !(cell.Structure && cell.Structure->Path());
    default:
      return true;
  }
}



bool HasGrazers(const GridCell& cell) { return Grazer(cell) != nullptr; }
bool HasSheep(const GridCell& cell) {
  const auto* g = Grazer(cell);
  return g && g->GrazerType == GrazerType::Sheep;
}
bool HasCattle(const GridCell& cell) {
  const auto* g = Grazer(cell);
  return g && g->GrazerType == GrazerType::Cattle;
}

bool IsCastle(const GridCell& cell) { return TownCastle(cell) != nullptr; }
bool IsTownBuilding(const GridCell& cell) { return TownBuilding(cell) != nullptr; }
bool IsExtractableType(const GridCell& cell) {
  return cell.IsDeposit() || cell.CellType == ::GridCellType::Tomb || cell.CellType == ::GridCellType::Fish ||
         GridCellTypeInfo::IsNaturalResource(cell.CellType) || GridCellTypeInfo::IsHuntingAnimal(cell.CellType);
}

bool IsCollectable(const GridCell& cell) {
  const auto* p = Producer(cell);
  return p && p->Rank >= p->MaxRank && cell.Structure->Active() && !cell.HasActivePickups();
}




bool CanLower(const GridCell& cell) {
  if (cell.Level() <= 0 || cell.HasWater() || !cell.IsUnlocked() || HasGrazers(cell)) return false;
  if (cell.Structure && cell.CellType != ::GridCellType::Digsite && !cell.IsRaiseLower()) return false;
  const auto* all = cell.NeighboursIncludingHardLocked();
  if (!all) return true;
  for (const GridCell* n : *all) {
    int32_t level = n->Level();
    if (HasActive(*n, ::CellActionType::Construct) && n->CellType == ::GridCellType::Raising) ++level;
    if (level > cell.Level()) return false;
  }
  return true;
}

bool IsBeingBurnt(const GridCell& cell) { return HasActive(cell, ::CellActionType::Burning); }
bool IsBeingRuined(const GridCell& cell) { return HasActiveOrStacked(cell, ::CellActionType::Ruin); }
bool IsBeingDecayed(const GridCell& cell) { return HasActiveOrStacked(cell, ::CellActionType::Decay); }
bool IsBeingCleared(const GridCell& cell) {
  return HasActive(cell, ::CellActionType::Clearing) || HasActive(cell, ::CellActionType::ClearingGrazers) ||
         HasActive(cell, ::CellActionType::BreakingIce);
}
bool IsBeingTracked(const GridCell& cell) { return HasActive(cell, ::CellActionType::Tracking); }
bool IsBeingCollected(const GridCell& cell) { return HasActive(cell, ::CellActionType::Collecting); }
bool IsBeingExtracted(const GridCell& cell) { return HasActive(cell, ::CellActionType::Extracting); }
bool IsBeingDug(const GridCell& cell) { return HasActive(cell, ::CellActionType::Digging); }
bool IsBeingRaisedOrLowered(const GridCell& cell) {
  if (HasActive(cell, ::CellActionType::Digging)) return true;
  return HasActive(cell, ::CellActionType::Construct) && cell.IsRaiseLower();
}

bool IsBeingUpgraded(const GridCell& cell, bool& active) {
  active = false;
  const RealmState* realm = Realm(cell);
  return realm && realm->GetCellActionActiveOrInactive(&cell, ::CellActionType::Upgrading, active) != nullptr;
}

bool IsTracking(const GridCell& cell) {
  const RealmState* realm = Realm(cell);
  return realm && realm->IsCellInvolvedInAction(&cell, ::CellActionType::Tracking);
}

bool IsProspecting(const GridCell& cell) {
  const RealmState* realm = Realm(cell);
  if (!realm) return false;
  for (const SharedStructure* structure : realm->Structures()) {
    if (!structure || !structure->GridCell || structure->GridCell->CellType != ::GridCellType::Digsite) continue;
    const auto* propagator = structure->Propagator();
    if (!propagator) continue;
    const auto word = static_cast<uint32_t>(propagator->PropagationRange);
    const auto x = static_cast<int32_t>((word >> 24) & 0xFFu);
    const auto y = static_cast<int32_t>((word >> 16) & 0xFFu);
    if (cell.Is(x, y)) return true;
  }
  return false;
}

}  // namespace VorudizovEdade::CellQueries
