#pragma once
// Game actions that only the client's interface raises (a panel closed, a
// cell selected, the construction popup shown, a low frame rate, a season
// bought). They travel through the same game-action entry as the realm's
// records, reach only the contextual advisor, and are never sent anywhere.
#include "quests/shared/GameAction.h"
#include "ui/framework/GamePanelType.h"

namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class ClientGameAction : public GameAction {
 public:
  bool CellsChanged() const override { return false; }

 protected:
  ClientGameAction() = default;
};

class ClientGameActionPanelClosed : public ClientGameAction {
 public:
  explicit ClientGameActionPanelClosed(::GamePanelType panelType) : PanelType(panelType) {}
  ::GamePanelType PanelType;
};

class ClientGameActionSelectCell : public ClientGameAction {
 public:
  explicit ClientGameActionSelectCell(VorudizovEdade::GridCell* gridCell) : GridCell(gridCell) {}
  // The newly selected cell.
  VorudizovEdade::GridCell* GridCell;
};

class ClientGameActionConstructionPopup : public ClientGameAction {
 public:
  explicit ClientGameActionConstructionPopup(::GridCellType cellType) : m_cellType(cellType) {}
  ::GridCellType CellType() const override { return m_cellType; }

 private:
  ::GridCellType m_cellType;
};

class ClientGameActionLowerQuality : public ClientGameAction {};

class ClientGameActionSeasonBought : public ClientGameAction {};

}  // namespace ZarizadirEzoder
