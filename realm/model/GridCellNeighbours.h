#pragma once
// The neighbours of one cell: a slot per direction and the list in the order
// the slots were filled (directions ascending when the cell builds it). The
// list holds at most six cells, so membership is a short scan of their keys.
#include <array>
#include <cstdint>
#include <vector>

#include "tuning/GridCellType.h"

namespace VorudizovEdade {

class GridCell;

class GridCellNeighbours {
 public:
  // Room for all six from the start: the lists are built once per cell and
  // rebuilt at lock changes, and growing them a cell at a time costs more.
  GridCellNeighbours() {
    m_cellsArray.fill(nullptr);
    m_cellsList.reserve(6);
    m_cellsKeys.reserve(6);
  }

  // Null for an empty slot or a direction outside 0..5.
  GridCell* operator[](int32_t direction) const;
  // Stores the cell in the slot; a cell not yet listed is appended to the
  // list. Setting null, or overwriting a slot, leaves the list as it is (the
  // lists are rebuilt from scratch instead). Directions outside 0..5 are
  // ignored.
  void Set(int32_t direction, GridCell* cell);
  // Empties every slot and both lists, keeping their room.
  void Clear() {
    m_cellsArray.fill(nullptr);
    m_cellsList.clear();
    m_cellsKeys.clear();
  }

  const std::vector<GridCell*>& List() const { return m_cellsList; }
  int32_t Count() const { return static_cast<int32_t>(m_cellsList.size()); }
  bool Contains(const GridCell* cell) const;
  // The first listed cell of that type with a constructable structure that is
  // neither being constructed nor ruined; null when none.
  GridCell* FindConstructed(::GridCellType type) const;

  std::vector<GridCell*>::const_iterator begin() const { return m_cellsList.begin(); }
  std::vector<GridCell*>::const_iterator end() const { return m_cellsList.end(); }

 private:
  std::array<GridCell*, 6> m_cellsArray;
  std::vector<GridCell*> m_cellsList;
  std::vector<uint32_t> m_cellsKeys;
};

}  // namespace VorudizovEdade
