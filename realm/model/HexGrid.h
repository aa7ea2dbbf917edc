#pragma once
// The realm's board: a rectangle of cells in offset rows of hexagons, keys for
// cells and for the edge between two cells, the town-wall edges and the locks
// the server imposes. The grid is abstract: a derived grid supplies its own
// cell class through CreateGridCell and calls Build() at the end of its
// constructor (a base constructor cannot reach the derived factory).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "realm/model/GridCell.h"
#include "realm/model/GridCellLockingType.h"
#include "tuning/GridCellType.h"

class TextReader;

namespace VorudizovEdade {

class RealmState;
class RegionGrid;

class HexGrid {
 public:
  static constexpr int32_t NormalModeMaxCellLevel = 4;
  static constexpr int32_t EditModeMaxCellLevel = 5;
  // Cell and edge keys hold each coordinate in 8 bits.
  static constexpr int32_t MaxCellCount = 256;

  // Counts outside 0..256 are a FormatError (they come with the realm layout).
  HexGrid(int32_t cellCountX, int32_t cellCountY, VorudizovEdade::RegionGrid& regionGrid);
  HexGrid(const HexGrid&) = delete;
  HexGrid& operator=(const HexGrid&) = delete;
  virtual ~HexGrid();

  static constexpr int32_t MaxCellLevel() { return NormalModeMaxCellLevel; }

  // Creates every cell through CreateGridCell (rows, then columns), files it
  // in its region, builds the neighbour sets and computes the locks. A cell
  // position outside the region grid is a FormatError. Runs once; later calls
  // do nothing.
  void Build();
  bool IsBuilt() const { return m_built; }

  // Null outside the grid; never fails.
  GridCell* GetCell(int32_t x, int32_t y) const {
    if (!IsValidCell(x, y)) return nullptr;
    return m_cells[CellIndex(x, y)].get();
  }
  GridCell* GetCell(CellCoord cell) const { return GetCell(cell.X, cell.Y); }
  // The cell whose Key is given.
  GridCell* GetCell(uint32_t key) const { return GetCell(CellKeys::FromKey(key)); }
  bool IsValidCell(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < CellCountX && y < CellCountY; }
  int32_t GetCellTypeCount(::GridCellType type) const;
  // Column by column (x outer, y inner).
  std::vector<GridCell*> GetAllCellsOfType(::GridCellType type) const;

  void UpdateCellLocks();
  void SetManualCellLock(GridCell* cell, GridCellLockingType lock);
  GridCellLockingType ManualLockType(const GridCell* cell) const;

  // The edge key of the two cells (CellKeys::EdgeKey): the smaller ShortKey
  // in the low 16 bits, the larger in the high 16 bits.
  static uint32_t GetCellsKey(const GridCell* cell0, const GridCell* cell1);
  bool HasTownWall(const GridCell* cell0, const GridCell* cell1) const;
  void AddTownWall(const GridCell* cell0, const GridCell* cell1);
  void RemoveTownWall(const GridCell* cell0, const GridCell* cell1);
  void GetCellPairFromKey(uint32_t key, GridCell*& cell0, GridCell*& cell1) const;

  // The manual-lock list after its opening "{": entries of x y or x y name,
  // up to and including the closing "}". The whole list is read and checked
  // before any lock is set; a malformed list is a FormatError and changes no
  // lock.
  void DeserializeManualCellLocks(TextReader& reader);
  // The same list read and checked, nothing set.
  std::vector<std::pair<GridCell*, GridCellLockingType>> ReadManualCellLocks(TextReader& reader) const;

  VorudizovEdade::RealmState* RealmState = nullptr;
  int32_t CellCountX = 0;
  int32_t CellCountY = 0;
  VorudizovEdade::RegionGrid& RegionGrid;
  std::vector<uint32_t> TownWallKeys;
  tsl::ordered_map<const GridCell*, GridCellLockingType> ManualCellLocks;

 protected:
  // The derived grid's cell for (x, y), belonging to this grid. Build files it
  // in its region afterwards.
  virtual std::unique_ptr<GridCell> CreateGridCell(int32_t x, int32_t y, HexGrid& grid) = 0;

 private:
  // Column by column: the cell (x, y) at x * CellCountY + y.
  size_t CellIndex(int32_t x, int32_t y) const {
    return static_cast<size_t>(x) * static_cast<size_t>(CellCountY) + static_cast<size_t>(y);
  }
  std::vector<std::unique_ptr<GridCell>> m_cells;
  bool m_built = false;
};

}  // namespace VorudizovEdade
