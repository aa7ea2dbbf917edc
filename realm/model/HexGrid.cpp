/*
 * Owns the cells in one flat vector and answers lookups, counts, town walls and locks from it. The
 * constructor only sizes the vector; Build then creates the cells and, in separate passes, their
 * neighbour sets, locks and neighbour lists, each pass relying on the one before. Walls are a list
 * of edge keys and manual locks a map by cell, both kept beside the cells. A lock list from the
 * stream is parsed in full before SetManualCellLock applies it.
 */
#include "realm/model/HexGrid.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "realm/model/RegionGrid.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

HexGrid::HexGrid(int32_t cellCountX, int32_t cellCountY, VorudizovEdade::RegionGrid& regionGrid)
    : CellCountX(cellCountX), CellCountY(cellCountY), RegionGrid(regionGrid) {
  // Checked before the multiplication below, where a negative count cast to size_t would become a
  // huge size.
  if (cellCountX < 0 || cellCountY < 0 || cellCountX > MaxCellCount || cellCountY > MaxCellCount)
    throw FormatError("grid dimensions out of range");
  // The slots are null until Build fills them, which is why the scans further down test each cell
  // before using it.
  m_cells.resize(static_cast<size_t>(cellCountX) * static_cast<size_t>(cellCountY));
}

HexGrid::~HexGrid() = default;

void HexGrid::Build() {
  if (m_built) return;
  m_built = true;
  for (int32_t y = 0; y < CellCountY; ++y) {
    for (int32_t x = 0; x < CellCountX; ++x) {
      Region* region = RegionGrid.GetRegionFromCellCoordinates(x, y);
      if (!region) {
        std::string message = "cell ";
        ParsingHelpers::AppendInt(message, x);
        message += ',';
        ParsingHelpers::AppendInt(message, y);
        message += " lies outside the region grid";
        throw FormatError(message);
      }
      std::unique_ptr<GridCell> cell = CreateGridCell(x, y, *this);
      if (!cell) throw std::logic_error("CreateGridCell returned no cell");
      // Grid and region are set before AddGridCell sees the cell. The region gets a plain pointer,
      // which stays valid after the move below because the cell itself does not move; ownership
      // stays with the grid.
      cell->HexGrid = this;
      cell->Region = region;
      region->AddGridCell(cell.get());
      // Creation runs row by row but storage is by column: with 8 rows, cell (2, 3) lands at 2 * 8
      // + 3 = 19.
      m_cells[CellIndex(x, y)] = std::move(cell);
    }
  }
  // Every lock first, then each cell's list of neighbours that are not
  // hard-locked once: the lists taking the locks one by one would leave
  // (every change to or from a hard lock rebuilds the neighbours' lists),
  // without building most of them several times over.
  for (auto& cell : m_cells) cell->SetNeighboursIncludingHardLocked();
  for (auto& cell : m_cells) {
    const GridCellLockingType previous = cell->LockType;
    cell->LockType = cell->LockFromState();
    if (cell->LockType != previous) cell->SetDirty(true);
  }
  for (auto& cell : m_cells) cell->SetNeighbours();
}

int32_t HexGrid::GetCellTypeCount(::GridCellType type) const {
  int32_t count = 0;
  for (const auto& cell : m_cells)
    if (cell && cell->CellType == type) ++count;
  return count;
}

std::vector<GridCell*> HexGrid::GetAllCellsOfType(::GridCellType type) const {
  std::vector<GridCell*> cells;
  for (const auto& cell : m_cells)
    if (cell && cell->CellType == type) cells.push_back(cell.get());
  return cells;
}

void HexGrid::UpdateCellLocks() {
  for (auto& cell : m_cells)
    if (cell) cell->UpdateLock();
}

void HexGrid::SetManualCellLock(GridCell* cell, GridCellLockingType lock) {
  if (!cell) return;
  // Stored before UpdateLock runs, so ManualLockType already answers the new lock during that
  // call. Setting None keeps an entry, which reads the same as having no entry.
  ManualCellLocks[cell] = lock;
  cell->UpdateLock();
}

GridCellLockingType HexGrid::ManualLockType(const GridCell* cell) const {
  auto it = ManualCellLocks.find(cell);
  return it == ManualCellLocks.end() ? GridCellLockingType::None : it->second;
}

// Both cells must be non-null. The key does not depend on the argument order, so a wall between
// two cells is found from either side.
uint32_t HexGrid::GetCellsKey(const GridCell* cell0, const GridCell* cell1) {
  return CellKeys::EdgeKey(cell0->Coord(), cell1->Coord());
}

bool HexGrid::HasTownWall(const GridCell* cell0, const GridCell* cell1) const {
  if (!cell0 || !cell1) return false;
  uint32_t key = GetCellsKey(cell0, cell1);
  return std::find(TownWallKeys.begin(), TownWallKeys.end(), key) != TownWallKeys.end();
}

void HexGrid::AddTownWall(const GridCell* cell0, const GridCell* cell1) {
  // Refusing a wall that exists keeps each key in the list once, so RemoveTownWall need erase just
  // one match.
  if (!cell0 || !cell1 || HasTownWall(cell0, cell1)) return;
  TownWallKeys.push_back(GetCellsKey(cell0, cell1));
}

void HexGrid::RemoveTownWall(const GridCell* cell0, const GridCell* cell1) {
  if (!cell0 || !cell1) return;
  auto it = std::find(TownWallKeys.begin(), TownWallKeys.end(), GetCellsKey(cell0, cell1));
  if (it != TownWallKeys.end()) TownWallKeys.erase(it);
}

void HexGrid::GetCellPairFromKey(uint32_t key, GridCell*& cell0, GridCell*& cell1) const {
  // The key does not record which cell was passed first when it was made, so callers must not read
  // a meaning into the order of the pair.
  const auto [first, second] = CellKeys::FromEdgeKey(key);
  cell0 = GetCell(first);
  cell1 = GetCell(second);
}

namespace {
bool IsInteger(const std::string& word) {
  try {
    ParsingHelpers::ParseInt32(word);
    return true;
  } catch (const FormatError&) {
    return false;
  }
}
}  // namespace

void HexGrid::DeserializeManualCellLocks(TextReader& reader) {
  // Entries are applied in list order, so a cell named twice ends with its last lock. Cells that
  // are not listed keep the manual lock they had.
  for (auto& [cell, lock] : ReadManualCellLocks(reader)) SetManualCellLock(cell, lock);
}

std::vector<std::pair<GridCell*, GridCellLockingType>> HexGrid::ReadManualCellLocks(TextReader& reader) const {
  // The list is read to its closing word whatever its length, so the stream
  // stays in step for the sections after it.
  std::vector<std::string> words;
  for (;;) {
    std::optional<std::string> word = ParsingHelpers::ReadWord(reader);
    if (!word) throw FormatError("manual cell locks: missing closing '}'");
    if (*word == "}") break;
    words.push_back(std::move(*word));
  }

  std::vector<std::pair<GridCell*, GridCellLockingType>> locks;
  size_t j = 0;
  while (j < words.size()) {
    if (j + 1 >= words.size()) throw FormatError("manual cell locks: missing y coordinate");
    int32_t x = ParsingHelpers::ParseInt32(words[j]);
    int32_t y = ParsingHelpers::ParseInt32(words[j + 1]);
    GridCell* cell = GetCell(x, y);
    if (!cell) throw FormatError("manual cell locks: cell outside the grid");
    GridCellLockingType lock = GridCellLockingType::HardLocked;
    size_t next = j + 2;
    // An optional name and the next entry's x stand in the same place, and being an integer or not
    // tells them apart. In "3 4 5 6 None", the 5 after "3 4" starts a new entry, so (3, 4) is
    // hard-locked, while (5, 6) takes None.
    if (next < words.size() && !IsInteger(words[next])) {
      auto named = engine::EnumNames<GridCellLockingType>::parse(words[next], {.accept_numbers = false});
      if (!named) throw FormatError("manual cell locks: '" + words[next] + "' is not a lock");
      lock = *named;
      ++next;
    }
    locks.emplace_back(cell, lock);
    j = next;
  }
  return locks;
}

}  // namespace VorudizovEdade
