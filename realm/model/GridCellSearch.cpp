// Walks over the grid from a cell: rings outwards, each cell's neighbours in
// direction order (E, NE, NW, W, SW, SE), so that which of several equally
// near cells is found first is fixed.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "realm/model/GridCell.h"
#include "realm/model/HexDirection.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/model/StructureStateView.h"

namespace VorudizovEdade {

using T = ::GridCellType;

namespace {

// Returns a reference to the cell's list rather than a copy, so the walks can keep iterating it
// without allocating.
const std::vector<GridCell*>& NeighbourList(const GridCell& cell, bool includeHardLocked) {
  return includeHardLocked ? cell.NeighboursListIncludingHardLocked() : cell.NeighboursList();
}

// Compares water surfaces, not terrain levels, with a tolerance of one: 7 and 8 count as the same,
// 7 and 9 do not.
bool SameWaterLevel(const GridCell& a, const GridCell& b) {
  return std::abs(a.GlobalWaterLevel() - b.GlobalWaterLevel()) <= 1;
}

// The shared ring walk; `enter` decides, from ring 2 on, whether a cell may
// join the map (and be walked through).
template <class Enter>
GridCell::RangeMap RingWalk(const GridCell& origin, int32_t range, bool includeHardLocked, Enter enter) {
  GridCell::RangeMap map;
  GridCell* self = const_cast<GridCell*>(&origin);
  // The origin goes in at 0 so that no later ring can step back onto it; it is taken out again
  // before the map is returned.
  map.emplace(self, 0);
  std::vector<GridCell*> ring = NeighbourList(origin, includeHardLocked);
  for (GridCell* cell : ring) map.emplace(cell, 1);
  std::vector<GridCell*> next;
  for (int32_t i = 2; i <= range; ++i) {
    next.clear();
    for (const GridCell* cell : ring)
      for (GridCell* n : NeighbourList(*cell, includeHardLocked))
        if (map.find(n) == map.end() && enter(*n)) next.push_back(n);
    // A cell that borders two cells of the ring is in next twice. emplace keeps the first entry,
    // so it counts once.
    for (GridCell* cell : next) map.emplace(cell, i);
    ring.swap(next);
    if (ring.empty()) break;
  }
  map.erase(self);
  return map;
}

}  // namespace

GridCell::RangeMap GridCell::GetCellsInRange(int32_t range, bool includeLocked) const {
  return RingWalk(*this, range, includeLocked, [](const GridCell&) { return true; });
}

// From ring 2 on, a cell with water is neither returned nor walked through, so dry land behind it
// is found only if a way round fits in the range.
GridCell::RangeMap GridCell::GetDryCellsInRange(int32_t range) const {
  return RingWalk(*this, range, true, [](const GridCell& cell) { return !cell.HasWater(); });
}

// The types filter the result and not the walk, so a match behind cells of another type is still
// found with its ring number. An empty type list means no filter and returns the whole range.
GridCell::RangeMap GridCell::GetCellTypesInRange(int32_t range, const std::vector<::GridCellType>& types) const {
  RangeMap map = GetCellsInRange(range, false);
  if (types.empty()) return map;
  RangeMap kept;
  for (const auto& [cell, ring] : map)
    if (std::find(types.begin(), types.end(), cell->CellType) != types.end()) kept.emplace(cell, ring);
  return kept;
}

GridCell::RangeMap GridCell::GetCellTypesInRange(int32_t range, ::GridCellType type) const {
  return GetCellTypesInRange(range, std::vector<::GridCellType>{type});
}

// Gives the fewest steps to the target, or NoDistance when it is null or out of reach within
// maxDistance. canVisit judges the target like any other cell, while the start is entered without
// asking.
int32_t GridCell::DistanceToCell(const GridCell* target, int32_t maxDistance,
                                 const DistanceToCellCanVisitCallback& canVisit) const {
  if (!target) return NoDistance;
  // A target that is not Unlocked switches the whole walk to the lists with hard-locked cells,
  // since the plain lists might not lead to it.
  const bool hardLocked = target->LockType != GridCellLockingType::Unlocked;
  std::unordered_map<const GridCell*, int32_t> best;
  // Depth-first with an explicit stack; a cell is walked again only when it
  // is reached by a shorter way.
  std::vector<std::pair<const GridCell*, int32_t>> stack{{this, 0}};
  while (!stack.empty()) {
    auto [cell, d] = stack.back();
    stack.pop_back();
    auto it = best.find(cell);
    // Depth-first order can meet a long way first. A cell recorded at 5 and popped again at 3 is
    // walked again, but popped at 5 or more it is dropped, which also ends cycles.
    if (it != best.end() && it->second <= d) continue;
    best[cell] = d;
    // A way through the target cannot shorten the way to it. With maxDistance 2, cells at 1 still
    // push their neighbours, while cells at 2 are only recorded.
    if (cell == target || d + 1 > maxDistance) continue;
    const auto& list = NeighbourList(*cell, hardLocked);
    // Pushed in reverse so the first direction is walked first.
    for (auto n = list.rbegin(); n != list.rend(); ++n)
      if (!canVisit || canVisit(*n)) stack.emplace_back(*n, d + 1);
  }
  auto it = best.find(target);
  return it == best.end() ? NoDistance : it->second;
}

// The limit is inclusive: a town cell exactly maxDistance steps away gives true, and this cell
// itself counts at 0. Although the first hit ends the search, cells must still be walked again
// when reached by a shorter way, because that leaves more steps to spend beyond them.
bool GridCell::DistanceToTownCellCloserThan(int32_t maxDistance) const {
  std::unordered_map<const GridCell*, int32_t> best;
  std::vector<std::pair<const GridCell*, int32_t>> stack{{this, 0}};
  while (!stack.empty()) {
    auto [cell, d] = stack.back();
    stack.pop_back();
    auto it = best.find(cell);
    if (it != best.end() && it->second <= d) continue;
    best[cell] = d;
    // A path-type cell does not count as a hit, but the walk goes on through it.
    if (cell->IsTown() && !cell->IsPathType()) return true;
    if (d + 1 > maxDistance) continue;
    const auto& list = cell->NeighboursList();
    for (auto n = list.rbegin(); n != list.rend(); ++n) stack.emplace_back(*n, d + 1);
  }
  return false;
}

// Spreads breadth-first from this cell, so the path has the fewest steps the filters allow. The
// result runs from the target back to this cell, both included, and is empty when the target is
// null, is this cell or cannot be reached.
std::vector<GridCell*> GridCell::GeneratePathFrom(GridCell* target, bool overWater, bool sameWaterLevel) const {
  if (!target || target == this) return {};
  tsl::ordered_map<GridCell*, GridCell*> parents;
  parents.emplace(const_cast<GridCell*>(this), nullptr);
  std::vector<GridCell*> ring{const_cast<GridCell*>(this)};
  std::vector<GridCell*> next;
  while (!ring.empty()) {
    next.clear();
    for (GridCell* cell : ring) {
      for (GridCell* n : cell->NeighboursList()) {
        if (parents.find(n) != parents.end()) continue;
        if (overWater && !n->HasWater()) continue;
        // Each cell is compared with the start, not with the cell before it, so small differences
        // cannot add up along the way: from a level of 5, only 4 to 6 pass. The target must pass
        // the filters too.
        if (sameWaterLevel && !SameWaterLevel(*n, *this)) continue;
        // The parent has to be stored before the target test below, because the path is read back
        // from this map.
        parents.emplace(n, cell);
        next.push_back(n);
        if (n == target) return GeneratePathFromSet(target, parents);
      }
    }
    ring.swap(next);
  }
  return {};
}

// Follows the parents until a null one, which marks the start. With A: null, B: A and C: B, target
// C gives C, B, A. A cell with no entry ends the path but stays in it.
std::vector<GridCell*> GridCell::GeneratePathFromSet(GridCell* target,
                                                     const tsl::ordered_map<GridCell*, GridCell*>& parents) {
  std::vector<GridCell*> path;
  GridCell* cell = target;
  while (cell) {
    path.push_back(cell);
    auto it = parents.find(cell);
    if (it == parents.end()) break;
    cell = it->second;
    if (path.size() > parents.size()) break;  // a malformed map cannot loop forever
  }
  return path;
}

GridCell* GridCell::FindClosestCellType(::GridCellType type, const CellSet* excluded, bool pathRequiresWater,
                                        bool sameWaterLevel) const {
  // Only a search for Sea may step onto hard-locked cells.
  const bool hardLocked = type == T::Sea;
  CellSet visited{const_cast<GridCell*>(this)};
  std::vector<GridCell*> ring{const_cast<GridCell*>(this)};
  std::vector<GridCell*> next;
  while (!ring.empty()) {
    next.clear();
    for (const GridCell* cell : ring) {
      for (GridCell* n : NeighbourList(*cell, hardLocked)) {
        if (pathRequiresWater) {
          if (!n->HasWater()) continue;
          // A dam blocks a way over water unless it is ruined; one without a constructable state
          // blocks as well.
          if (n->CellType == T::Dam) {
            const StructureStateView* s = n->StructureState();
            if (!s || !s->HasConstructableState() || !s->IsRuined()) continue;
          }
        }
        if (sameWaterLevel && !SameWaterLevel(*n, *this)) continue;
        if (visited.count(n)) continue;
        // An excluded cell is not returned but is still walked through, so matches behind it can
        // be found. The start is already in visited and is never the answer.
        if (n->CellType == type && (!excluded || !excluded->count(n))) return n;
        visited.insert(n);
        next.push_back(n);
      }
    }
    ring.swap(next);
  }
  return nullptr;
}

// Repeats the nearest-harbour search over level water, adding each unsuitable harbour to the set
// so that the next round must give another one; this is what ends the loop. A set passed in keeps
// those additions after the call, but the harbour returned is not among them.
GridCell* GridCell::ClosestHarbourExtractor(bool availableBoatsOnly, CellSet* excluded) const {
  CellSet own;
  CellSet* set = excluded ? excluded : &own;
  while (true) {
    GridCell* harbour = FindClosestCellType(T::Harbour, set, true, true);
    if (!harbour) return nullptr;
    if ((!availableBoatsOnly || harbour->AvailableBoats() > 0) && !harbour->IsBeingConstructed() &&
        harbour->Active())
      return harbour;
    set->insert(harbour);
  }
}

// The distance is the ring in which water was found: 0 for this cell, 1 for a neighbour. When
// there is none, the result is null and the distance is the largest int32_t, so a comparison for
// the nearest still works.
GridCell* GridCell::FindClosestWater(int32_t& distance) const {
  if (HasWater()) {
    distance = 0;
    return const_cast<GridCell*>(this);
  }
  CellSet visited{const_cast<GridCell*>(this)};
  std::vector<GridCell*> ring{const_cast<GridCell*>(this)};
  std::vector<GridCell*> next;
  distance = 0;
  while (!ring.empty()) {
    ++distance;
    next.clear();
    for (const GridCell* cell : ring) {
      for (GridCell* n : cell->NeighboursList()) {
        if (visited.count(n)) continue;
        if (n->WaterCount() > 0) return n;
        visited.insert(n);
        next.push_back(n);
      }
    }
    ring.swap(next);
  }
  distance = std::numeric_limits<int32_t>::max();
  return nullptr;
}

bool GridCell::IsConnectedToWaterSource() const {
  // Depth first with an explicit stack of (cell, next neighbour index), so a
  // long river cannot exhaust the call stack.
  CellSet visited;
  std::vector<std::pair<const GridCell*, size_t>> stack;
  visited.insert(const_cast<GridCell*>(this));
  stack.emplace_back(this, 0);
  while (!stack.empty()) {
    // This must be a reference: index++ then advances the stored entry, and the cell resumes at
    // its next neighbour later. The emplace_back below may move the entries, so neither name may
    // be used after it.
    auto& [cell, index] = stack.back();
    const auto& list = cell->NeighboursList();
    if (index >= list.size()) {
      stack.pop_back();
      continue;
    }
    GridCell* n = list[index++];
    if (n->IsWaterSource()) return true;
    if (visited.count(n)) continue;
    // The walk goes on where the two waters touch, or upstream to a higher wet cell with no town
    // wall between. From level 1 it may climb to a wet level 2, but it comes down only where the
    // waters overlap.
    bool enter = cell->HasWaterOverlapWith(*n) ||
                 (n->HasWater() && n->Level() > cell->Level() && !cell->HasTownWall(n));
    if (enter) {
      visited.insert(n);
      stack.emplace_back(n, 0);
    }
  }
  return false;
}

// Each surface must stand above the other cell's floor. If LevelWaterCount were 4, a neighbour at
// level 1 would have its floor at 4: a surface of 5 here reaches over it, one of exactly 4 does
// not.
bool GridCell::HasWaterOverlapWith(const GridCell& neighbour) const {
  return HasWater() && neighbour.HasWater() && !HasTownWall(&neighbour) &&
         neighbour.Level() * LevelWaterCount < GlobalWaterLevel() &&
         Level() * LevelWaterCount < neighbour.GlobalWaterLevel();
}

// With transitions, a neighbour being raised already counts one level higher: next to a cell at
// level 2, a level 2 neighbour on its way up counts as 3.
int32_t GridCell::GetHigherNeighbourCount(bool includeTransitions) const {
  int32_t count = 0;
  for (const GridCell* n : NeighboursListIncludingHardLocked()) {
    int32_t level = n->Level() + (includeTransitions && n->IsBeingRaised() ? 1 : 0);
    if (level > Level()) ++count;
  }
  return count;
}

int32_t GridCell::GetLowerNeighbourCount(bool includeTransitions) const {
  int32_t count = 0;
  for (const GridCell* n : NeighboursListIncludingHardLocked()) {
    int32_t level = n->Level() - (includeTransitions && n->IsBeingLowered() ? 1 : 0);
    if (level < Level()) ++count;
  }
  return count;
}

int32_t GridCell::DryEqualLevelNeighbourCount() const {
  int32_t count = 0;
  for (const GridCell* n : NeighboursListIncludingHardLocked())
    if (!n->HasWater() && n->Level() == Level()) ++count;
  return count;
}

// No neighbour may be lower, counting those being lowered as already down, so raising never widens
// an existing step. A structure forbids it unless the cell is itself of type Raising or Lowering.
bool GridCell::CanRaise() const {
  if (Level() >= HexGrid::MaxCellLevel() || HasWater() || !IsUnlocked() || HasGrazers()) return false;
  if (StructureState() && CellType != T::Raising && CellType != T::Lowering) return false;
  return GetLowerNeighbourCount(true) == 0;
}

// Mirrors CanRaise with higher neighbours, except that a Digsite may also be lowered.
bool GridCell::CanLower() const {
  if (Level() <= 0 || HasWater() || !IsUnlocked() || HasGrazers()) return false;
  if (StructureState() && CellType != T::Digsite && CellType != T::Raising && CellType != T::Lowering) return false;
  return GetHigherNeighbourCount(true) == 0;
}

// nullopt means the change is possible. A list, even an empty one, means it is not: water or
// grazers, for instance, block it without adding a cell. The cell lists itself when it is at the
// height limit.
std::optional<std::vector<GridCell*>> GridCell::GetRaiseLowerBlockingCells(bool raise) const {
  if (raise ? CanRaise() : CanLower()) return std::nullopt;
  std::vector<GridCell*> cells;
  if (raise ? Level() >= HexGrid::MaxCellLevel() : Level() <= 0) cells.push_back(const_cast<GridCell*>(this));
  for (GridCell* n : NeighboursList()) {
    if (raise && n->Level() < Level() && !IsBeingLowered()) cells.push_back(n);
    if (!raise && n->Level() > Level() && !IsBeingRaised()) cells.push_back(n);
  }
  return cells;
}

// Looks for water here and then down the SW and SE sides, one row per depth step. Depth 1 covers
// this cell and two below; each further step can double the calls, so keep the depth small.
bool GridCell::CanReflection(int32_t depth) const {
  if (HasWater()) return true;
  if (depth < 1) return false;
  for (int32_t direction : {HexDirection::SW, HexDirection::SE}) {
    const GridCell* n = Neighbours()[direction];
    if (n && n->CanReflection(depth - 1)) return true;
  }
  return false;
}

}  // namespace VorudizovEdade
