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

bool HasInvaderLock(const GridCell& cell) {
  return cell.CellType != ::GridCellType::InvaderCamp && cell.CellType != ::GridCellType::RaiderCamp &&
         cell.Invader != 0;
}

bool HasActivePickups(const GridCell& cell) {
  const RealmState* realm = Realm(cell);
  return realm && realm->CellHasCollectablePickups(&cell);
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

bool IsRaiseLower(const GridCell& cell) {
  return cell.CellType == ::GridCellType::Raising || cell.CellType == ::GridCellType::Lowering;
}
bool IsCastle(const GridCell& cell) { return TownCastle(cell) != nullptr; }
bool IsTownBuilding(const GridCell& cell) { return TownBuilding(cell) != nullptr; }
bool IsTownVendor(const GridCell& cell) { return GridCellTypeInfo::IsTownVendor(cell.CellType); }
bool IsCropType(const GridCell& cell) { return cell.CellType == ::GridCellType::Crop; }
bool IsForestType(const GridCell& cell) {
  return cell.CellType == ::GridCellType::PineForest || cell.CellType == ::GridCellType::DecidForest;
}
bool IsDeposit(const GridCell& cell) {
  switch (cell.CellType) {
    case ::GridCellType::StoneDeposit:
    case ::GridCellType::CoalDeposit:
    case ::GridCellType::SilverDeposit:
    case ::GridCellType::GoldDeposit:
      return true;
    default:
      return false;
  }
}
bool IsExtractableType(const GridCell& cell) {
  return IsDeposit(cell) || cell.CellType == ::GridCellType::Tomb || cell.CellType == ::GridCellType::Fish ||
         GridCellTypeInfo::IsNaturalResource(cell.CellType) || GridCellTypeInfo::IsHuntingAnimal(cell.CellType);
}

bool IsCollectable(const GridCell& cell) {
  const auto* p = Producer(cell);
  return p && p->Rank >= p->MaxRank && cell.Structure->Active() && !HasActivePickups(cell);
}

bool IsFertile(const GridCell& cell) {
  if (cell.IsWetted) return true;
  const RealmState* realm = Realm(cell);
  if (realm && realm->Season == SeasonType::Winter) return false;
  return cell.WaterDistance < 3;
}

bool IsStumps(const GridCell& cell) {
  return cell.CellType == ::GridCellType::DecidStumps || cell.CellType == ::GridCellType::PineStumps;
}

bool IsEnemyTowerType(const GridCell& cell) {
  return cell.CellType == ::GridCellType::EnemyTower || cell.CellType == ::GridCellType::EnemyTowerBase;
}

bool CanLower(const GridCell& cell) {
  if (cell.Level() <= 0 || cell.HasWater() || !cell.IsUnlocked() || HasGrazers(cell)) return false;
  if (cell.Structure && cell.CellType != ::GridCellType::Digsite && !IsRaiseLower(cell)) return false;
  const auto* all = cell.NeighboursIncludingHardLocked();
  if (!all) return true;
  for (const GridCell* n : *all) {
    int32_t level = n->Level();
    if (HasActive(*n, ::CellActionType::Construct) && n->CellType == ::GridCellType::Raising) ++level;
    if (level > cell.Level()) return false;
  }
  return true;
}

bool IsBeingConstructed(const GridCell& cell) { return HasActive(cell, ::CellActionType::Construct); }
bool IsBeingDemolished(const GridCell& cell) { return HasActive(cell, ::CellActionType::Demolish); }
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
  return HasActive(cell, ::CellActionType::Construct) && IsRaiseLower(cell);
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

tsl::ordered_map<GridCell*, int32_t> GetCellsInRange(const GridCell& cell, int32_t range, bool includeLocked) {
  auto neighbours = [includeLocked](const GridCell& c) -> const std::vector<GridCell*>& {
    return includeLocked ? c.NeighboursListIncludingHardLocked() : c.NeighboursList();
  };
  tsl::ordered_map<GridCell*, int32_t> map;
  auto* self = const_cast<GridCell*>(&cell);
  map.emplace(self, 0);
  std::vector<GridCell*> ring = neighbours(cell);
  for (GridCell* n : ring) map.emplace(n, 1);
  for (int32_t i = 2; i <= range && !ring.empty(); ++i) {
    std::vector<GridCell*> next;
    for (GridCell* r : ring) {
      for (GridCell* n : neighbours(*r)) {
        if (map.count(n) == 0) next.push_back(n);
      }
    }
    for (GridCell* n : next) map.emplace(n, i);
    ring = std::move(next);
  }
  map.erase(self);
  return map;
}

}  // namespace VorudizovEdade::CellQueries
