#pragma once
// One rectangular region of the realm: its cells and its four neighbours
// (slot 0 to the right, 1 the next row, 2 the left, 3 the previous row; null
// at the edge of the region grid). The client's region class derives from it.
#include <array>
#include <cstdint>
#include <vector>

namespace VorudizovEdade {

class GridCell;

class Region {
 public:
  Region(int32_t x, int32_t y, bool isOpen) : X(x), Y(y), IsOpen(isOpen) { Neighbours.fill(nullptr); }
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;
  virtual ~Region() = default;

  void AddGridCell(GridCell* cell) { Cells.push_back(cell); }

  int32_t X = 0;
  int32_t Y = 0;
  bool IsOpen = false;
  // In the order the grid created them (rows, then columns). Not owned.
  std::vector<GridCell*> Cells;
  std::array<Region*, 4> Neighbours;
};

}  // namespace VorudizovEdade
