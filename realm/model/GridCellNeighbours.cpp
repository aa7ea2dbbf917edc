/*
 * Keeps a cell's neighbours both by direction and as a list without repeats, with a parallel list
 * of keys. Set appends to the list and the keys together, so the two stay the same length and
 * order, and Contains can scan keys without touching the cells.
 */
#include "realm/model/GridCellNeighbours.h"

#include <algorithm>

#include "realm/model/GridCell.h"

namespace VorudizovEdade {

GridCell* GridCellNeighbours::operator[](int32_t direction) const {
  if (direction < 0 || direction >= 6) return nullptr;
  return m_cellsArray[static_cast<size_t>(direction)];
}

void GridCellNeighbours::Set(int32_t direction, GridCell* cell) {
  if (direction < 0 || direction >= 6) return;
  m_cellsArray[static_cast<size_t>(direction)] = cell;
  if (!cell) return;
  if (std::find(m_cellsList.begin(), m_cellsList.end(), cell) != m_cellsList.end()) return;
  m_cellsList.push_back(cell);
  m_cellsKeys.push_back(cell->Key());
}

bool GridCellNeighbours::Contains(const GridCell* cell) const {
  return cell != nullptr && std::find(m_cellsKeys.begin(), m_cellsKeys.end(), cell->Key()) != m_cellsKeys.end();
}

// Ties go to the neighbour listed first.
GridCell* GridCellNeighbours::FindConstructed(::GridCellType type) const {
  for (GridCell* cell : m_cellsList) {
    if (cell->CellType == type && cell->IsConstructable() && !cell->IsBeingConstructed() && !cell->IsRuined())
      return cell;
  }
  return nullptr;
}

}  // namespace VorudizovEdade
