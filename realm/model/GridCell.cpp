/*
 * Links hex cells to their neighbours, measures direction and distance between them, and works out
 * each cell's lock. Both neighbour sets are filled by stepping through GetNeighbourPosition and
 * asking the grid for the cell there. The set that includes hard-locked cells has to be built
 * before locks are computed, because the region test and UpdateLock both walk it. UpdateLock
 * writes LockType and SetNeighbours reads it, which is how a lock change reaches the adjacent
 * cells.
 */
#include "realm/model/GridCell.h"

#include <algorithm>
#include <array>

#include "realm/model/HexDirection.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/model/Region.h"
#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

namespace {
// Diagonal steps from a row with even y keep x or add 1; from an odd row they keep x or subtract
// 1. Direction 1 leads from (2, 2) to (3, 3), and direction 4 leads back.
constexpr std::array<int32_t, 6> kEvenIncrementsX = {1, 1, 0, -1, 0, 1};
constexpr std::array<int32_t, 6> kOddIncrementsX = {1, 0, -1, -1, -1, 0};
constexpr std::array<int32_t, 6> kIncrementsY = {0, 1, 1, 0, -1, -1};

const std::vector<GridCell*>& EmptyCellList() {
  static const std::vector<GridCell*> empty;
  return empty;
}
}  // namespace

// The set without hard-locked cells exists from here on, so Neighbours() can dereference it; the
// other stays null until built.
GridCell::GridCell(int32_t x, int32_t y, VorudizovEdade::HexGrid* hexGrid, VorudizovEdade::Region* region)
    : X(x), Y(y), HexGrid(hexGrid), Region(region), m_neighbours(std::make_unique<GridCellNeighbours>()) {}

GridCell::~GridCell() = default;

std::string GridCell::ToString() const {
  std::string text;
  ParsingHelpers::AppendInt(text, X);
  text += ", ";
  ParsingHelpers::WriteInt(text, Y);
  ParsingHelpers::WriteInt(text, Level());
  text += engine::EnumNames<::GridCellType>::to_string(CellType);
  return text;
}

const std::vector<GridCell*>& GridCell::NeighboursListIncludingHardLocked() const {
  return m_neighboursIncludingHardLocked ? m_neighboursIncludingHardLocked->List() : EmptyCellList();
}

// The lists are refilled where they are, so a list being walked while a lock
// change rebuilds it stays valid memory.
void GridCell::SetNeighboursIncludingHardLocked() {
  if (m_neighboursIncludingHardLocked)
    m_neighboursIncludingHardLocked->Clear();
  else
    m_neighboursIncludingHardLocked = std::make_unique<GridCellNeighbours>();
  for (int32_t d = 0; d < HexDirection::Count; ++d) {
    int32_t x = X, y = Y;
    GetNeighbourPosition(d, x, y);
    if (GridCell* cell = HexGrid ? HexGrid->GetCell(x, y) : nullptr) m_neighboursIncludingHardLocked->Set(d, cell);
  }
}

void GridCell::SetNeighbours() {
  m_neighbours->Clear();
  for (int32_t d = 0; d < HexDirection::Count; ++d) {
    int32_t x = X, y = Y;
    GetNeighbourPosition(d, x, y);
    GridCell* cell = HexGrid ? HexGrid->GetCell(x, y) : nullptr;
    if (cell && cell->LockType != GridCellLockingType::HardLocked) m_neighbours->Set(d, cell);
  }
}

int32_t GridCell::RandomSeed() const {
  // Wrapping arithmetic: the seed only varies the display.
  uint32_t countX = HexGrid ? static_cast<uint32_t>(HexGrid->CellCountX) : 0u;
  uint32_t countY = HexGrid ? static_cast<uint32_t>(HexGrid->CellCountY) : 0u;
  // A flattened index over type, y and x: on a 10 by 10 grid, cell (4, 2) with type value 3 gives
  // 4 + 10 * (2 + 10 * 3) = 324. Without a grid only x remains.
  uint32_t seed = static_cast<uint32_t>(X) +
                  countX * (static_cast<uint32_t>(Y) + countY * static_cast<uint32_t>(static_cast<int32_t>(CellType)));
  return static_cast<int32_t>(seed);
}

VorudizovEdade::RealmState* GridCell::RealmState() const { return HexGrid ? HexGrid->RealmState : nullptr; }

void GridCell::SetGrassLevel(int32_t grassLevel) {
  if (grassLevel == m_grassLevel) return;
  m_grassLevel = grassLevel;
  SetDirty(true);
}

void GridCell::GetNeighbourPosition(int32_t direction, int32_t& x, int32_t& y) {
  if (!HexDirection::IsValid(direction)) return;
  // Picked before y changes, since the parity is that of the row being left.
  const auto& incrementsX = (y & 1) ? kOddIncrementsX : kEvenIncrementsX;
  x += incrementsX[static_cast<size_t>(direction)];
  y += kIncrementsY[static_cast<size_t>(direction)];
}

int32_t GridCell::DirectionTo(const GridCell* neighbour, bool includeHardLocked) const {
  const GridCellNeighbours* neighbours = includeHardLocked ? m_neighboursIncludingHardLocked.get() : m_neighbours.get();
  if (!neighbours) return -1;
  for (int32_t d = 0; d < HexDirection::Count; ++d)
    if ((*neighbours)[d] == neighbour) return d;
  return -1;
}

// Searches this cell's own set, so a hard-locked neighbour counts as no neighbour.
int32_t GridCell::DirectionFrom(const GridCell* neighbour) const {
  return HexDirection::Opposite(DirectionTo(neighbour, false));
}

int32_t GridCell::DistanceTo(const GridCell& other) const {
  // Integer division truncating toward zero, as the layout's formula has it.
  int64_t dy = static_cast<int64_t>(other.Y) - Y;
  // The y / 2 terms take out the row shift. From (2, 2) to (0, 4), dx is -1 and dy is 2; the signs
  // differ, so no single step serves both and the distance is 1 + 2 = 3. To (3, 3) both are 1,
  // which is one diagonal step.
  int64_t dx = static_cast<int64_t>(other.X) + other.Y / 2 - Y / 2 - X;
  int64_t adx = dx < 0 ? -dx : dx;
  int64_t ady = dy < 0 ? -dy : dy;
  bool sameSign = (dx >= 0) == (dy >= 0);
  return static_cast<int32_t>(sameSign ? std::max(adx, ady) : adx + ady);
}

void GridCell::Raise() {
  SetLevel(Level() + 1);
  SetDirty(true);
}

void GridCell::Lower() {
  SetLevel(Level() - 1);
  SetDirty(true);
}

GridCellLockingType GridCell::LockFromState() const {
  GridCellLockingType lock = HexGrid ? HexGrid->ManualLockType(this) : GridCellLockingType::None;
  if (lock != GridCellLockingType::None) return lock;
  VorudizovEdade::RealmState* realm = RealmState();
  if (CellType == ::GridCellType::Sea || Level() > HexGrid::MaxCellLevel()) return GridCellLockingType::HardLocked;
  // Comes before the region and border rules, so a water source there is not hard-locked by them.
  if (realm && realm->IsWaterSource(this))
    return realm->IsTemporaryWaterSource(this) ? GridCellLockingType::SoftLocked : GridCellLockingType::Unlocked;
  lock = GetLockTypeConsideringRegionCorners(*this);
  // For cells that get this far, rows 0 and 1 are hard-locked and row 2 is at best soft-locked.
  if (Y < 2) return GridCellLockingType::HardLocked;
  if (lock == GridCellLockingType::Unlocked && Y == 2) return GridCellLockingType::SoftLocked;
  return lock;
}

void GridCell::UpdateLock() {
  GridCellLockingType previous = LockType;
  GridCellLockingType lock = LockFromState();
  LockType = lock;
  if (lock == previous) return;
  // Switching between the other lock types leaves the neighbours' sets unchanged. LockType must
  // already hold the new value here, as SetNeighbours reads it.
  if (previous == GridCellLockingType::HardLocked || lock == GridCellLockingType::HardLocked) {
    for (GridCell* neighbour : NeighboursListIncludingHardLocked()) neighbour->SetNeighbours();
  }
  SetDirty(true);
}

GridCellLockingType GridCell::GetLockTypeConsideringRegionCorners(const GridCell& cell) const {
  if (!cell.Region || !cell.Region->IsOpen) return GridCellLockingType::HardLocked;
  int32_t countX = HexGrid ? HexGrid->CellCountX : 0;
  int32_t countY = HexGrid ? HexGrid->CellCountY : 0;
  // Without a grid both counts are 0, so every cell ends here as hard-locked.
  if (cell.X < 1 || cell.Y < 1 || cell.X >= countX - 1 || cell.Y >= countY - 1) return GridCellLockingType::HardLocked;
  // An empty set passes this loop, so the neighbours must be linked first for a closed region next
  // door to count.
  for (const GridCell* neighbour : cell.NeighboursListIncludingHardLocked())
    if (!neighbour->Region || !neighbour->Region->IsOpen) return GridCellLockingType::HardLocked;
  return GridCellLockingType::Unlocked;
}

}  // namespace VorudizovEdade
