/*
 * Answers questions about one grid cell by reading its structure, its mobile and the realm's
 * actions, without storing anything itself. The component getters yield null when the structure or
 * mobile is absent, and the state questions build on them, so an absent part mostly reads as
 * false; IsIntact is the exception and reads true. Action questions go to the realm through the
 * cell's hex grid, or to the cell.
 */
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

// Unlike HasActive, this uses the lookup that also counts inactive actions, so work that is still
// waiting answers true.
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

// Ruin lives on the constructable component, so a cell without one is never ruined.
bool IsRuined(const GridCell& cell) {
  const auto* c = Constructable(cell);
  return c && c->IsRuined;
}

bool IsIntact(const GridCell& cell) { return !IsRuined(cell); }

// Burnt shares one stored flag with the inspected mark of enemy towers; SetIsBurnt and
// SetEnemyTowerInspected both write it. The type test keeps an inspected tower from reading as
// burnt.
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
      // A bridge is spared only while its structure has a path component; without one, water
      // floods it.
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
bool IsExtractableType(const GridCell& cell) { return cell.IsExtractableType(); }

// Rank has to reach MaxRank, so 3 of 4 is not collectable and 4 of 4 is. The producer comes from
// the structure, so a non-null p means cell.Structure is set.
bool IsCollectable(const GridCell& cell) {
  const auto* p = Producer(cell);
  return p && p->Rank >= p->MaxRank && cell.Structure->Active() && !cell.HasActivePickups();
}




bool CanLower(const GridCell& cell) { return cell.CanLower(); }

// The action questions are the cell's own.
bool IsBeingBurnt(const GridCell& cell) { return cell.IsBeingBurnt(); }
bool IsBeingRuined(const GridCell& cell) { return cell.IsBeingRuined(); }
bool IsBeingDecayed(const GridCell& cell) { return cell.IsBeingDecayed(); }
bool IsBeingCleared(const GridCell& cell) { return cell.IsBeingCleared(); }
bool IsBeingTracked(const GridCell& cell) { return cell.IsBeingTracked(); }
bool IsBeingCollected(const GridCell& cell) { return cell.IsBeingCollected(); }
bool IsBeingExtracted(const GridCell& cell) { return cell.IsBeingExtracted(); }
bool IsBeingDug(const GridCell& cell) { return cell.IsBeingDug(); }
// Construction counts only when the cell reports raising or lowering, which keeps ordinary
// building work out.
bool IsBeingRaisedOrLowered(const GridCell& cell) {
  if (HasActive(cell, ::CellActionType::Digging)) return true;
  return HasActive(cell, ::CellActionType::Construct) && cell.IsRaiseLower();
}

bool IsBeingUpgraded(const GridCell& cell, bool& active) { return cell.IsBeingUpgraded(active); }

bool IsTracking(const GridCell& cell) { return cell.IsTracking(); }

// The link is read from the digsite's side, so the realm's structures are scanned until a digsite
// names this cell as its quarry.
bool IsProspecting(const GridCell& cell) {
  const RealmState* realm = Realm(cell);
  if (!realm) return false;
  for (const SharedStructure* structure : realm->Structures()) {
    if (!structure || !structure->GridCell || structure->GridCell->CellType != ::GridCellType::Digsite) continue;
    const auto* propagator = structure->Propagator();
    if (!propagator) continue;
    // The upper half of the propagation word holds the quarry position that SetDigsitesQuarry
    // stores; the unsigned cast passes its bits on unchanged, even with the top bit set.
    if (cell.Coord() == CellKeys::FromQuarryBits(static_cast<uint32_t>(propagator->PropagationRange))) return true;
  }
  return false;
}

}  // namespace VorudizovEdade::CellQueries
