#pragma once
// What the player has selected in the realm: a cell, or the herd (mobile)
// standing on a cell. Either way the selection answers its cell; the
// interface builds its panels and highlights from it.
#include "realm/model/GridCell.h"

namespace ZarizadirEzoder {

class SelectionItem {
 public:
  static SelectionItem CellSelection(VorudizovEdade::GridCell& cell) { return SelectionItem(cell, false); }
  // The selection of the mobile on the cell.
  static SelectionItem MobileSelection(VorudizovEdade::GridCell& cell) { return SelectionItem(cell, true); }

  VorudizovEdade::GridCell* Cell() const { return m_cell; }
  bool IsMobileSelection() const { return m_mobile; }

  friend bool operator==(const SelectionItem&, const SelectionItem&) = default;

 private:
  SelectionItem(VorudizovEdade::GridCell& cell, bool mobile) : m_cell(&cell), m_mobile(mobile) {}

  VorudizovEdade::GridCell* m_cell;
  bool m_mobile;
};

}  // namespace ZarizadirEzoder
