// The writes a cell makes to its structure's components and to the realm's
// master map.
#include "realm/model/GridCell.h"
#include "realm/model/HexDirection.h"
#include "realm/model/MasterRecords.h"
#include "realm/model/RealmState.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/SharedStructure.h"

namespace VorudizovEdade::CellWork {

namespace {

// Guards the shifts below, since shifting by a negative or too large amount is undefined. The mask
// has eight bits, so the direction count must not exceed 8.
bool IsMaskDirection(int32_t direction) { return direction >= 0 && direction < HexDirection::Count; }

// Stricter than asking for the path component alone: the cell must also be of a path type.
// AddPathConnection does not make that demand.
PathState* RoadState(const GridCell& cell) {
  return cell.Structure && cell.IsPathType() ? cell.Structure->Path() : nullptr;
}

}  // namespace

// The tier is stored unchecked. It drives the skilled places and the action limit, and a value
// outside the skilled table reads there as 0 places.
void SetTier(GridCell& cell, int32_t tier) {
  ConstructableState* c = cell.Structure ? cell.Structure->Constructable() : nullptr;
  if (!c) return;
  c->Tier = tier;
  cell.SetDirty(true);
}

// The flag feeds IsIntact, so setting it also silences the warnings and stops completable
// production on the cell.
void SetIsRuined(GridCell& cell, bool ruined) {
  if (ConstructableState* c = cell.Structure ? cell.Structure->Constructable() : nullptr) c->IsRuined = ruined;
}

// Writes the same flag as SetEnemyTowerInspected; the cell's type decides which meaning a reader
// takes from it.
void SetIsBurnt(GridCell& cell, bool burnt) {
  if (cell.Structure) cell.Structure->Common().SetEnemyTowerInspected(burnt);
}

void SetEnemyTowerInspected(GridCell& cell, bool inspected) {
  if (cell.Structure && cell.IsCompleteEnemyTower()) cell.Structure->Common().SetEnemyTowerInspected(inspected);
}

void SetEnemyTowerIndex(GridCell& cell, int32_t index) {
  if (cell.Structure) cell.Structure->Common().SetTowerIndex(index);
}

void SetStructureOrientation(GridCell& cell, int32_t direction) {
  if (cell.Structure) cell.Structure->Common().SetDirection(direction);
}

void SetDigsitesQuarry(GridCell& cell, const GridCell& quarry) {
  PropagatorState* p = cell.Structure && cell.IsDigsite() ? cell.Structure->Propagator() : nullptr;
  if (!p) return;
  // The low 16 bits are kept and the rest is replaced: a stored 0x00340007 combined with quarry
  // bits 0x00120000 becomes 0x00120007. IsProspecting later decodes the upper half.
  const uint32_t low = static_cast<uint32_t>(p->PropagationRange) & 0xFFFFu;
  p->PropagationRange = static_cast<int32_t>(CellKeys::QuarryBits(quarry.Coord()) | low);
}

void SetPathDirection(GridCell& cell, int32_t direction) {
  if (cell.Structure) cell.Structure->Common().SetDirection(direction);
}

// Also turns the structure to face the newest connection. Adding direction 2 to mask 000001 gives
// 000101; adding it again leaves the mask alone but still marks the cell dirty.
void AddPathConnection(GridCell& cell, int32_t direction) {
  PathState* path = cell.Structure ? cell.Structure->Path() : nullptr;
  if (!path || !IsMaskDirection(direction)) return;
  cell.Structure->Common().SetDirection(direction);
  path->ExplicitConnectionMask = static_cast<uint8_t>(path->ExplicitConnectionMask | (1u << direction));
  cell.SetDirty(true);
}

void RemovePathConnection(GridCell& cell, int32_t direction) {
  PathState* path = RoadState(cell);
  // Clears just the one bit, so removing direction 0 from 000101 leaves 000100. The structure's
  // facing is not changed back.
  if (path && cell.PathConnectionCount() > 0 && IsMaskDirection(direction))
    path->ExplicitConnectionMask = static_cast<uint8_t>(path->ExplicitConnectionMask & ~(1u << direction));
  cell.SetDirty(true);
}

void SetIsActivePathType(GridCell& cell, bool connected) {
  if (PathState* path = RoadState(cell)) path->Connected = connected;
}

// Only the pointer is stored, so the castle cell has to outlive the link. A null detaches the
// building, which ShowDisabledWarning then takes as a reason to warn.
void SetTownCastleCell(GridCell& cell, GridCell* castle) {
  if (TownBuildingState* b = cell.Structure ? cell.Structure->TownBuilding() : nullptr) b->TownCastleCell = castle;
}

void SetCastleConnectionCountTotal(GridCell& cell, int32_t count) {
  TownCastleState* c = cell.Structure ? cell.Structure->TownCastle() : nullptr;
  if (!c) return;
  c->SetConnectionCountTotal(count);
  cell.SetDirty(true);
}

void SetCastleConnectionCountForTier(GridCell& cell, int32_t count) {
  TownCastleState* c = cell.Structure ? cell.Structure->TownCastle() : nullptr;
  if (!c) return;
  c->SetConnectionCountForTier(count);
  cell.SetDirty(true);
}

// The church test comes first because other buildings have a constructable as well, and their
// pledge count must stay untouched.
void SetPledgeCount(GridCell& cell, int32_t count) {
  ConstructableState* c = cell.Structure && cell.IsChurch() ? cell.Structure->Constructable() : nullptr;
  if (!c) return;
  c->PledgeCount = count;
  cell.SetDirty(true);
}

void SetShowIdle(GridCell& cell, bool showIdle) {
  CollectorState* c = cell.Structure ? cell.Structure->Collector() : nullptr;
  // An unchanged flag returns early, so repeating the same value does not mark the cell dirty.
  if (!c || c->ShowIdle() == showIdle) return;
  c->SetShowIdle(showIdle);
  cell.SetDirty(true);
}

void SetExtractableCount(GridCell& cell, int32_t count) {
  ExtractableState* e = cell.Structure && cell.IsExtractableType() ? cell.Structure->Extractable() : nullptr;
  if (!e) return;
  e->SetExtractableResourceValue(count);
  cell.SetDirty(true);
}

void SetAssignedMasterType(GridCell& cell, ::MasterType master) {
  RealmState* realm = cell.RealmState();
  const ::MasterType current = cell.AssignedMasterType();
  // Removing a master from a cell that has none ends here too, because None then equals the
  // current value.
  if (!realm || !cell.CanAssignMasterType(master) || master == current) return;
  // The map holds one entry per master: a master placed elsewhere must be
  // taken off there first.
  if (master != ::MasterType::None && realm->AssignedMasters.count(master) != 0) return;
  // Reached only once the change is certain, so a refused assignment leaves the cell's dirty state
  // as it was.
  cell.SetDirty(true);
  if (master == ::MasterType::None) {
    // The map is keyed by master, so removal needs the one read at the start. It cannot be None
    // here, as that case has already returned.
    realm->AssignedMasters.erase(current);
    if (cell.Structure) cell.Structure->OnMasterUnassigned(current);
    return;
  }
  // The check above ensures this master has no entry yet, so no other cell's record is replaced.
  // The map is updated before the structure is told, so a handler that reads it finds the new
  // entry.
  realm->AssignedMasters.insert_or_assign(
      master, MakeRecordPtr(std::make_unique<AssignedMasterDetails>(cell, master)));
  if (cell.Structure) cell.Structure->OnMasterAssigned(master);
}

}  // namespace VorudizovEdade::CellWork
