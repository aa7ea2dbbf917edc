// The read-only questions a cell answers about its type, its structure and
// mobile, the actions running on it, its water and its town walls. Every
// query answers false / 0 / null when what it reads is missing.
#include <algorithm>

#include "realm/model/GridCell.h"
#include "realm/model/GridCellTypeInfo.h"
#include "realm/model/HexDirection.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/model/StructureStateView.h"

namespace VorudizovEdade {

using T = ::GridCellType;
using A = ::CellActionType;

// Null either without a realm state or when the state has no structure view for this cell, so
// callers test one pointer for both cases.
const StructureStateView* GridCell::StructureState() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return state ? state->StructureView(*this) : nullptr;
}

const MobileStateView* GridCell::MobileState() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return state ? state->MobileView(*this) : nullptr;
}

// ---- type tests ----

bool GridCell::IsTreeType() const { return IsAnyType({T::PineForest, T::DecidForest}); }
bool GridCell::IsStumpsType() const { return IsAnyType({T::DecidStumps, T::PineStumps}); }
bool GridCell::IsTownVendor() const { return IsAnyType({T::Tavern, T::Market, T::Blacksmith}); }
bool GridCell::IsDeposit() const {
  return IsAnyType({T::StoneDeposit, T::CoalDeposit, T::SilverDeposit, T::GoldDeposit});
}
bool GridCell::IsHuntingPreyType() const {
  return IsAnyType({T::HuntingBears, T::HuntingBoars, T::HuntingWolves});
}
bool GridCell::IsEnemyTower() const { return IsAnyType({T::EnemyTowerBase, T::EnemyTower}); }

// ---- structure components ----

bool GridCell::IsCastle() const {
  const StructureStateView* s = StructureState();
  return s && s->HasTownCastleState();
}
// Covers town buildings as opposed to the castle. It does not look at ruin, unlike IsTown().
bool GridCell::IsNonBaseTown() const {
  const StructureStateView* s = StructureState();
  return s && s->HasTownBuildingState();
}
// A structure with no constructable part cannot be ruined and counts as intact. True also
// guarantees that StructureState() is not null, and several methods below dereference it on that
// basis.
bool GridCell::IsIntact() const {
  const StructureStateView* s = StructureState();
  return s && (!s->HasConstructableState() || !s->IsRuined());
}
bool GridCell::IsTown() const {
  const StructureStateView* s = StructureState();
  // IsIntact() has to come first: it rules out a null structure before the two reads after it.
  return IsIntact() && (s->HasTownBuildingState() || s->HasTownCastleState());
}
bool GridCell::IsConstructable() const {
  const StructureStateView* s = StructureState();
  return s && s->HasConstructableState();
}
bool GridCell::IsProducer() const {
  const StructureStateView* s = StructureState();
  return s && s->HasProducerState();
}
bool GridCell::IsCollector() const {
  const StructureStateView* s = StructureState();
  return s && s->HasCollectorState();
}
bool GridCell::IsPropagator() const {
  const StructureStateView* s = StructureState();
  return s && s->HasPropagatorState();
}
bool GridCell::Active() const {
  const StructureStateView* s = StructureState();
  return s && s->Active();
}
// 0 is also the answer for a missing structure or one without a constructable part, so it does not
// by itself prove a tier 0 building.
int32_t GridCell::Tier() const {
  const StructureStateView* s = StructureState();
  return s && s->HasConstructableState() ? s->Tier() : 0;
}
bool GridCell::IsRuined() const {
  const StructureStateView* s = StructureState();
  return s && s->HasConstructableState() && s->IsRuined();
}
bool GridCell::IsBurnt() const {
  const StructureStateView* s = StructureState();
  // On an enemy tower the same flag means "inspected".
  return s && CellType != T::EnemyTower && s->TowerInspected();
}
bool GridCell::HasPower() const {
  const StructureStateView* s = StructureState();
  return s && CellType == T::Church && s->GetPower() != PowerType::None;
}

// ---- actions in progress ----

bool GridCell::IsBeingConstructed() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return state && state->CellHasActiveAction(this, A::Construct);
}
bool GridCell::IsBeingDemolished() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return state && state->CellHasActiveAction(this, A::Demolish);
}
// Raising runs as an ordinary Construct action; what sets it apart is that the action's target
// cell has the type Raising.
bool GridCell::IsBeingRaised() const {
  const VorudizovEdade::RealmState* state = RealmState();
  if (!state) return false;
  const CellAction* action = state->GetCellAction(this, A::Construct);
  return action && action->TargetCell() && action->TargetCell()->CellType == T::Raising;
}
// Two forms count as lowering: a Digging action on a cell of any type, or a Construct action on a
// cell whose type is already Lowering.
bool GridCell::IsBeingLowered() const {
  const VorudizovEdade::RealmState* state = RealmState();
  if (!state) return false;
  if (state->GetCellAction(this, A::Digging)) return true;
  return CellType == T::Lowering && state->GetCellAction(this, A::Construct) != nullptr;
}
bool GridCell::IsCursing() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return state && state->GetCellAction(this, A::Cursing) != nullptr;
}

// ---- herds ----

bool GridCell::HasGrazers() const {
  const MobileStateView* m = MobileState();
  return m && m->HasGrazerState();
}
// HasGrazers() is true only with a mobile state, so the second call can be dereferenced without a
// check. HasCattle() relies on the same order.
bool GridCell::HasSheep() const { return HasGrazers() && MobileState()->GrazesSheep(); }
bool GridCell::HasCattle() const { return HasGrazers() && MobileState()->GrazesCattle(); }

// ---- ice, water and land ----

bool GridCell::IsWetLand() const {
  return !HasWater() && IsWetted && IsAnyType({T::Barren, T::Riverbed});
}

bool GridCell::IsIrrigated() const {
  const VorudizovEdade::RealmState* state = RealmState();
  // Winter overrides both sources of irrigation, nearby water and the master.
  if (state && state->Season == SeasonType::Winter) return false;
  // Water at distance 2 irrigates without help; from 3 on, the Irrigation Master must cover the
  // cell. This test needs no realm state.
  if (WaterDistance < 3) return true;
  if (!state || state->AssignedMasters.count(::MasterType::IrrigationMaster) == 0) return false;
  // The master may be assigned without a cell or a structure being found for him, so both pointers
  // are checked before his capability area is asked about this cell.
  const GridCell* masterCell = state->MastersAssignedCell(::MasterType::IrrigationMaster);
  const StructureStateView* s = masterCell ? masterCell->StructureState() : nullptr;
  return s && s->CapabilityAreaHolds(*this);
}

// The sea test runs a search over cells, so it stands last and is reached only in winter on a cell
// with water.
bool GridCell::IsIce() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return state && state->Season == SeasonType::Winter && m_waterCount > 0 && !IsConnectedToSea();
}

// The cheap tests on water and level cut off most searches: a dry cell, or one at level 1 or
// higher, is refused without looking for sea.
bool GridCell::IsConnectedToSea() const {
  return m_waterCount != 0 && Level() < 1 && FindClosestCellType(T::Sea, nullptr, true, true) != nullptr;
}

// Fish cells are left out in both their winter forms, with a hut and without, so neither is
// reported as a frozen structure.
bool GridCell::IsFrozenStructure() const {
  return IsIce() && StructureState() && !IsHiddenFish() && !IsFishingHut();
}

// In winter a fish cell is hidden unless a fishing hut stands on it.
bool GridCell::IsHiddenFish() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return CellType == T::Fish && state && state->Season == SeasonType::Winter && !IsFishingHut();
}

// The const_cast is there for the lookup, which takes a non-const pointer; the cell is not changed
// through it.
bool GridCell::IsFishingHut() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return CellType == T::Fish && state && state->FishingHuts().count(const_cast<GridCell*>(this)) != 0;
}

// Unlike IsIce(), this does not ask about the sea, so a harbour joined to the sea is frozen in
// winter as well.
bool GridCell::IsFrozenHarbour() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return CellType == T::Harbour && m_waterCount != 0 && state && state->Season == SeasonType::Winter;
}

// Dams, fish and harbours belong in water and do not count as flooded. A bridge is exempt only
// when its structure has a path state; without one it is treated like any other cell under water.
bool GridCell::IsFlooded() const {
  if (m_waterCount == 0) return false;
  if (IsAnyType({T::Dam, T::Fish, T::Harbour})) return false;
  if (CellType == T::Bridge) {
    const StructureStateView* s = StructureState();
    if (s && s->HasPathState()) return false;
  }
  return true;
}

// Looks two steps out, so a water cell with one other cell between it and the sea still qualifies.
// Hard-locked cells are included in both steps, because the sea may lie beyond the unlocked area.
bool GridCell::IsSeaEdge() const {
  if (m_waterCount == 0) return false;
  for (const GridCell* n : NeighboursListIncludingHardLocked()) {
    if (n->IsSea()) return true;
    for (const GridCell* nn : n->NeighboursListIncludingHardLocked())
      if (nn->IsSea()) return true;
  }
  return false;
}

bool GridCell::IsAdjacentToWaterfall() const {
  if (m_waterCount == 0) return false;
  for (const GridCell* n : NeighboursList()) {
    int32_t difference = n->GlobalWaterLevel() - GlobalWaterLevel();
    // The neighbour must be higher ground with water, and the water levels must differ by at least
    // 3. Water at 9 next to water at 6 gives a difference of 3 and qualifies; 8 next to 6 gives 2
    // and does not.
    if (n->Level() > Level() && n->HasWater() && (difference > 2 || difference < -2)) return true;
  }
  return false;
}

bool GridCell::HasDryNeighbour() const {
  // begin() and end() come from separate calls, so NeighboursList() has to return a reference to
  // one list; returning a copy would pair iterators of different containers. The same holds for
  // the other scans written this way.
  return std::any_of(NeighboursList().begin(), NeighboursList().end(), [](const GridCell* n) { return !n->HasWater(); });
}

bool GridCell::HasWaterNeighbour() const {
  return std::any_of(NeighboursList().begin(), NeighboursList().end(),
                     [](const GridCell* n) { return n->WaterCount() >= 1; });
}

bool GridCell::IsWaterSource() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return state && state->IsWaterSource(this);
}

bool GridCell::IsTemporaryWaterSource() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return state && state->IsTemporaryWaterSource(this);
}

// The order decides: water rules grass out, stumps then allow it even on wetted ground, and a cell
// under construction allows it whatever its type, provided it is not wetted.
bool GridCell::CanGrowGrass() const {
  if (HasWater()) return false;
  if (IsStumpsType()) return true;
  if (IsWetted) return false;
  if (IsBeingConstructed()) return true;
  return IsAnyType({T::Grass, T::Barren, T::Riverbed});
}

bool GridCell::HasActivePickups() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return state && state->CellHasCollectablePickups(this);
}

bool GridCell::HasHuntingPrey() const {
  const VorudizovEdade::RealmState* state = RealmState();
  return state && state->CellHasHuntingPrey(this);
}

// ---- neighbours ----

bool GridCell::HasUnlockedNeighbour() const {
  return std::any_of(NeighboursList().begin(), NeighboursList().end(),
                     [](const GridCell* n) { return n->IsUnlocked(); });
}

// The flag widens the search to hard-locked neighbours; by default the scan keeps to the list the
// other neighbour tests use.
bool GridCell::HasNeigbouringType(::GridCellType type, bool includeHardLocked) const {
  const auto& list = includeHardLocked ? NeighboursListIncludingHardLocked() : NeighboursList();
  return std::any_of(list.begin(), list.end(), [type](const GridCell* n) { return n->CellType == type; });
}

int32_t GridCell::ForestNeighbourCount() const {
  return static_cast<int32_t>(std::count_if(NeighboursList().begin(), NeighboursList().end(),
                                            [](const GridCell* n) { return n->IsTreeType(); }));
}

// ---- demolition and clearing ----

bool GridCell::CanDemolish() const {
  // Excluding clearable cells keeps the two operations apart: no cell can be both cleared and
  // demolished. A change to IsClearable() therefore also changes what can be demolished.
  return IsConstructable() && !IsBeingConstructed() && !IsClearable() && !IsBeingDemolished();
}

// The rules run from top to bottom and the first that applies decides, so their order is part of
// the result. Ice comes first and can be broken up to a water count of 5, not 6, even when a
// structure or herd is on the cell.
bool GridCell::IsClearable() const {
  // Breakable ice.
  if (m_waterCount <= 5 && IsIce() && !IsBeingDemolished() && !IsWaterSource()) return true;
  // A herd settles the question by itself: the cell is clearable until the herd is being
  // processed, and nothing below is consulted.
  if (HasGrazers()) return !MobileState()->IsBeingProcessed();
  // Pickups block the rules below but not the ice and herd rules above.
  if (HasActivePickups()) return false;
  if (CellType == T::Tomb && !IsCursing()) return true;
  const StructureStateView* s = StructureState();
  if (s && s->HasPathState() && CellType == T::Bridge) return true;
  if (CellType == T::Dam) return true;
  // Fish can be cleared outside winter or where a hut stands. Hidden fish need breakable ice over
  // them; if that fails too, the cell falls through to the structure rules.
  if (CellType == T::Fish) {
    if (!IsHiddenFish()) return true;
    if (m_waterCount <= 5 && IsIce()) return true;
  }
  if (IsAnyType({T::StoneDeposit, T::CoalDeposit, T::SilverDeposit, T::GoldDeposit, T::PineForest,
                       T::DecidForest, T::Crop, T::HuntingBears, T::HuntingBoars, T::HuntingWolves}))
    return true;
  if (s) {
    // Ruins are clearable, including those of an enemy tower, since this is tested before the
    // tower is refused.
    if (!IsIntact()) return true;
    // Must precede the next test: the flag read there marks a burnt building, but on an enemy
    // tower it means inspected and gives no right to clear.
    if (CellType == T::EnemyTower) return false;
    if (s->TowerInspected()) return true;
  }
  return IsAnyType({T::GoldDeposit, T::Path, T::Digsite});
}

// ---- town walls and towns ----

bool GridCell::HasTownWall(const GridCell* neighbour) const {
  // The grid holds the walls, which belong to a pair of cells; a cell outside a grid has none.
  return HexGrid && neighbour && HexGrid->HasTownWall(this, neighbour);
}

bool GridCell::HasTownWall(int32_t direction) const {
  if (direction < 0 || !NeighboursIncludingHardLocked()) return false;
  // An index past the last direction gives a null neighbour, so only negative values need refusing
  // beforehand.
  const GridCell* neighbour = (*NeighboursIncludingHardLocked())[direction];
  return neighbour && HasTownWall(neighbour);
}

int32_t GridCell::TownWallCount() const {
  int32_t count = 0;
  for (const GridCell* n : NeighboursListIncludingHardLocked())
    if (HasTownWall(n)) ++count;
  return count;
}

// A wall can stand on each side that does not face a castle, so a town with one castle beside it
// gets one fewer than the number of directions. Sides with no neighbour are included in the count.
int32_t GridCell::MaximumTownWallCount() const {
  if (!IsNonBaseTown()) return 0;
  int32_t count = 0;
  for (int32_t d = 0; d < HexDirection::Count; ++d) {
    const GridCell* n = Neighbours()[d];
    if (!n || !n->IsCastle()) ++count;
  }
  return count;
}

bool GridCell::CanHaveTownWalls() const {
  const StructureStateView* s = StructureState();
  return s && s->HasTownBuildingState() && s->CanHaveTownWalls();
}

// Compares counts only. Whether a given side is free, and whether the castle has walls left to
// give, is checked by CanBuildTownWall().
bool GridCell::CanBuildATownWall() const { return CanHaveTownWalls() && TownWallCount() < MaximumTownWallCount(); }

bool GridCell::CanDestroyATownWall() const { return CanHaveTownWalls() && TownWallCount() > 0; }

bool GridCell::CanBuildTownWall(int32_t direction) const {
  // IsIntact() also ensures that the structure pointer fetched next is not null.
  if (direction < 0 || !IsIntact()) return false;
  const StructureStateView* s = StructureState();
  if (!s->HasTownBuildingState() || !s->TownCastleCell() || !s->CanHaveTownWalls()) return false;
  // Walls are drawn from a budget held by the castle the town is connected to, not by the town
  // itself. That is why a town without a castle cell is refused first.
  if (s->TownCastleCell()->TownWallsRemaining() <= 0) return false;
  if (!NeighboursIncludingHardLocked()) return false;
  const GridCell* n = (*NeighboursIncludingHardLocked())[direction];
  // No wall goes between a town and a castle, at the edge of the map, or where one already stands.
  return n && !n->IsCastle() && !HasTownWall(n);
}

int32_t GridCell::GetMaxTownWalls(int32_t tier) const {
  const VorudizovEdade::RealmState* state = RealmState();
  return IsCastle() && state ? state->MaxCityWalls(tier) : 0;
}

int32_t GridCell::TotalTownWallsCount() const { return IsCastle() ? StructureState()->TownWallCount() : 0; }

// Can go below zero when more walls stand than the tier allows: a limit of 10 with 12 walls gives
// -2. Callers should test for <= 0, as CanBuildTownWall() does, and not for equality.
int32_t GridCell::TownWallsRemaining() const {
  return IsCastle() ? GetMaxTownWalls(Tier()) - StructureState()->TownWallCount() : 0;
}

// The height water must overcome to pass towards the neighbour. A wall lifts the cell to the
// higher of the two levels plus one: levels 2 and 3 with a wall give 4. Without a wall, a dam or
// castle at level 2 gives 3. The extra one is added once, however many of these apply.
int32_t GridCell::WaterBlockerCorrectedLevel(const GridCell& neighbour) const {
  bool wall = HasTownWall(&neighbour);
  int32_t height = wall ? std::max(Level(), neighbour.Level()) : Level();
  if (wall || IsActiveDam() || IsCastle()) ++height;
  return height;
}

bool GridCell::IsConnectedTown() const { return TownCastleCell() != nullptr; }

bool GridCell::IsTownThatCanPathToCastle() const { return !IsHarbour() && IsTown(); }

// Reads the town building part of the structure, so a castle without that part gets null for
// itself. Code that means "castle or connected town" has to test IsCastle() separately.
GridCell* GridCell::TownCastleCell() const {
  const StructureStateView* s = StructureState();
  return s && s->HasTownBuildingState() ? s->TownCastleCell() : nullptr;
}

int32_t GridCell::TownBuildingCount() const { return IsCastle() ? StructureState()->TownBuildingCount() : 0; }

int32_t GridCell::TownWorkerCount() const {
  if (!IsCastle()) return 0;
  const StructureStateView* s = StructureState();
  return s->WorkerPool() + s->SkilledWorkerPool();
}

bool GridCell::IsActiveDam() const {
  if (CellType != T::Dam || IsBeingConstructed()) return false;
  const StructureStateView* s = StructureState();
  // A dam with no structure or no constructable part still holds water back; of the finished dams,
  // only a ruined one is inactive.
  return !s || !s->HasConstructableState() || !s->IsRuined();
}

// A harbour has one boat more than its tier, less one for each extracting or navigating action
// that involves it. Tier 2 with one of each leaves 3 - 2 = 1. The signed 64-bit sum lets the
// result drop below zero before it is clamped, where unsigned sizes would wrap.
int32_t GridCell::AvailableBoats() const {
  if (CellType != T::Harbour || IsBeingConstructed() || !Active()) return 0;
  const VorudizovEdade::RealmState* state = RealmState();
  int64_t boats = static_cast<int64_t>(Tier()) + 1;
  if (state) {
    boats -= static_cast<int64_t>(state->GetCellActionsInvolving(this, A::Extracting).size());
    boats -= static_cast<int64_t>(state->GetCellActionsInvolving(this, A::Navigating).size());
  }
  return static_cast<int32_t>(std::max<int64_t>(0, boats));
}

int32_t GridCell::PathDirection() const {
  const StructureStateView* s = StructureState();
  return s && IsPathType() ? s->Direction() : HexDirection::None;
}

bool GridCell::HasExplicitConnection(int32_t direction) const {
  const StructureStateView* s = StructureState();
  if (!s || !s->HasPathState() || !IsPathType() || direction < 0 || direction >= 8) return false;
  // Bit d of the mask stands for direction d. With mask 9 (binary 1001), direction 3 shifts down
  // to 1 and is connected, while direction 1 shifts to 4, whose lowest bit is 0.
  return (s->ExplicitConnectionMask() >> direction) & 1u;
}

int32_t GridCell::PathConnectionCount() const {
  const StructureStateView* s = StructureState();
  if (!s || !s->HasPathState() || !IsPathType()) return 0;
  int32_t count = 0;
  for (int32_t d = 0; d < HexDirection::Count; ++d) count += (s->ExplicitConnectionMask() >> d) & 1u;
  return count;
}

bool GridCell::IsBridge() const {
  const StructureStateView* s = StructureState();
  return s && s->HasPathState() && CellType == T::Bridge;
}

// The castle's tier sets the search radius. Ruined buildings are left out, and with connectedOnly
// so are those that have no castle cell. The result is empty for a cell that is not a castle.
std::vector<GridCell*> GridCell::FindCastlesTownBuildingCells(bool connectedOnly) const {
  std::vector<GridCell*> cells;
  const VorudizovEdade::RealmState* state = RealmState();
  if (!IsCastle() || !state) return cells;
  for (const auto& [cell, ring] : GetCellsInRange(state->MaxCityRange(Tier()), false)) {
    if (!cell->IsNonBaseTown() || !cell->IsIntact()) continue;
    if (connectedOnly && !cell->TownCastleCell()) continue;
    cells.push_back(cell);
  }
  return cells;
}

// ---- more towns and harbours ----

namespace {

bool IsCastleConnectedTown(const GridCell& cell) { return cell.IsCastle() || cell.TownCastleCell() != nullptr; }

}  // namespace

// A castle under construction does not count, but a town building with a castle cell does, even
// while it is being built.
bool GridCell::HasConnectedTownNeighbour() const {
  for (const GridCell* n : NeighboursList())
    if ((n->IsCastle() && !n->IsBeingConstructed()) || n->TownCastleCell()) return true;
  return false;
}

std::vector<GridCell*> GridCell::GetTownNeighboursThatCanPathBackToCastle() const {
  std::vector<GridCell*> cells;
  for (GridCell* n : NeighboursList())
    if (n->TownCastleCell() && !n->IsBeingConstructed() && n->IsIntact() && !n->IsHarbour()) cells.push_back(n);
  return cells;
}

// IsTown() guarantees a structure for the call that follows. The first match in list order wins,
// so the result depends on how the neighbours are listed.
GridCell* GridCell::FindExpandableTownNeighbour() const {
  for (GridCell* n : NeighboursList()) {
    if (!n->IsTown() || n->IsBeingConstructed()) continue;
    if (n->StructureState()->CanExpandInto(*this)) return n;
  }
  return nullptr;
}

GridCell* GridCell::CastlesTownTavern() const {
  if (!IsCastle()) return nullptr;
  // Passing false lets a tavern in range count even if it is not connected to the castle.
  for (GridCell* cell : FindCastlesTownBuildingCells(false))
    if (cell->IsTavern() && cell->IsIntact()) return cell;
  return nullptr;
}

// Support must come from ground at least as high as the harbour, and one harbour cannot hold up
// another.
bool GridCell::CanSupportHarbour(const GridCell& harbourCell) const {
  if (Level() < harbourCell.Level() || IsHarbour() || !IsIntact()) return false;
  if (!IsCastleConnectedTown(*this)) return false;
  // A burnt building gives no support; enemy towers are exempt because the flag does not mean
  // burnt for them.
  return CellType == T::EnemyTower || !StructureState()->TowerInspected();
}

bool GridCell::HasHarbourSupportNeighbour() const {
  for (const GridCell* n : NeighboursList())
    if (n->CanSupportHarbour(*this)) return true;
  return false;
}

// True only when there are connected towns beside the cell and all of them lie lower. For a cell
// at level 2, neighbours at 1 and 1 prevent building, 1 and 2 do not, and having no such town
// gives false, since height is then not the obstacle.
bool GridCell::HarbourHeightPreventsConstruction() const {
  bool any = false;
  for (const GridCell* n : NeighboursList()) {
    if (n->IsHarbour() || !IsCastleConnectedTown(*n)) continue;
    if (n->Level() >= Level()) return false;
    any = true;
  }
  return any;
}

bool GridCell::CanConnectTownsOverWater() const {
  const VorudizovEdade::RealmState* state = RealmState();
  // Actions that are not currently active count too, so a harbour about to be ruined stops
  // connecting towns at once.
  bool beingRuined = state && state->CellHasActionActiveOrInactive(this, A::Ruin);
  return IsHarbour() && HasWater() && IsIntact() && !beingRuined;
}

bool GridCell::CanFillDam() const {
  return Level() < HexGrid::MaxCellLevel() && !HasWater() && GetLowerNeighbourCount(true) == 0;
}

// ---- roads and bridges ----

bool GridCell::HasExplicitConnection(const GridCell* cell) const {
  // The direction is worked out only for a known neighbour.
  if (!cell || !Neighbours().Contains(cell)) return false;
  return HasExplicitConnection(DirectionTo(cell, false));
}

// Castles and connected towns join a path without any bit in its connection mask, so this looks at
// the neighbour and not at this cell's own structure.
bool GridCell::HasImplicitConnection(int32_t direction) const {
  if (direction < 0 || direction == HexDirection::None) return false;
  const GridCell* n = Neighbours()[direction];
  return n && (n->IsCastle() || n->TownCastleCell() != nullptr);
}

bool GridCell::IsConnectedPathType() const {
  const StructureStateView* s = StructureState();
  return s && IsPathType() && s->HasPathState() && s->PathConnected();
}

bool GridCell::HasPathNeighbour() const {
  return std::any_of(NeighboursList().begin(), NeighboursList().end(), [](const GridCell* n) { return n->IsPath(); });
}

std::vector<int32_t> GridCell::CalculatePossiblePathConnectionDirections(bool includeFlooded) const {
  std::vector<int32_t> directions;
  for (const GridCell* n : NeighboursList()) {
    int32_t d = DirectionTo(n, false);
    // A link recorded on just one side does not count as complete, so that direction is still
    // offered between roads and towards bridges.
    bool bothWays = n->HasExplicitConnection(this) && HasExplicitConnection(d);
    // A town occupied by an invader is no target unless it is a camp, and flooded towns are
    // accepted only on request. Harbours are not joined by road.
    bool town = n->IsTown() && !n->IsBeingConstructed() &&
                (n->IsInvaderCamp() || n->IsRaiderCamp() || n->Invader == 0) && !n->IsHarbour() &&
                (includeFlooded || !n->IsFlooded()) && !HasExplicitConnection(d);
    bool roadToRoad = IsPath() && n->IsPath() && !bothWays;
    bool ontoRoad = !IsPath() && n->IsPath();
    // A bridge can be entered only along its own axis, from either end.
    bool bridgeEnd = n->IsBridge() && (n->PathDirection() == d || n->PathDirection() == HexDirection::Opposite(d)) &&
                     !bothWays;
    if ((town || roadToRoad || ontoRoad || bridgeEnd) &&
        std::find(directions.begin(), directions.end(), d) == directions.end())
      directions.push_back(d);
  }
  return directions;
}

std::vector<int32_t> GridCell::CalculatePossibleBridgeDirections() const {
  std::vector<int32_t> directions;
  auto add = [&directions](int32_t d) {
    if (std::find(directions.begin(), directions.end(), d) == directions.end()) directions.push_back(d);
  };
  for (const GridCell* n : NeighboursList()) {
    int32_t d = DirectionTo(n, false);
    // A bridge is level, so a town or castle can hold its end only at exactly this cell's path
    // level.
    bool townEnd = n->Level() == PathLevel && ((n->IsTown() && !n->IsHarbour()) || n->IsCastle());
    bool alignedBridge = n->IsBridge() && (n->PathDirection() == d || n->PathDirection() == n->DirectionTo(this, false));
    if (townEnd || n->IsPath() || alignedBridge) add(d);
  }
  // A bridge may run on from an existing connection straight into one tower.
  for (const GridCell* n : NeighboursList()) {
    int32_t d = DirectionTo(n, false);
    // Uses the directions gathered by the first loop: a tower qualifies only if the opposite side
    // already has something to connect to. The loops cannot be merged, since that side might not
    // have been visited yet.
    if (n->Level() == PathLevel && n->IsCompleteEnemyTower() &&
        std::find(directions.begin(), directions.end(), HexDirection::Opposite(d)) != directions.end()) {
      add(d);
      // Stops after the first match, so at most one tower is added.
      break;
    }
  }
  return directions;
}

bool GridCell::CanPlaceOrExtendPath() const {
  return (GridCellTypeInfo::IsClearType(CellType) || IsPath()) && !CalculatePossiblePathConnectionDirections(false).empty();
}

// Walks in a straight line and leaves the starting cell out of the count. A link recorded on
// either side is enough for a segment to count; a bridge cell with no link is passed over
// uncounted and the walk goes on.
int32_t GridCell::CountBridgeSegments(int32_t direction, bool constructedOnly) const {
  int32_t count = 0;
  const GridCell* cell = this;
  // A bridge can be no longer than the grid is wide; the bound also stops a
  // malformed ring of bridges.
  for (int32_t steps = 0; steps < 512; ++steps) {
    const GridCell* n = HexDirection::IsValid(direction) ? cell->Neighbours()[direction] : nullptr;
    if (!n || !n->IsBridge()) break;
    if (constructedOnly && n->IsBeingConstructed()) break;
    if (cell->HasExplicitConnection(direction) || n->HasExplicitConnection(HexDirection::Opposite(direction))) ++count;
    cell = n;
  }
  return count;
}

int32_t GridCell::BridgeLength() const {
  if (!IsBridge()) return 0;
  int32_t direction = PathDirection();
  // The cell itself plus the finished segments on both sides: from the middle of a bridge of five
  // this is 1 + 2 + 2 = 5.
  return 1 + CountBridgeSegments(direction, true) + CountBridgeSegments(HexDirection::Opposite(direction), true);
}

}  // namespace VorudizovEdade
