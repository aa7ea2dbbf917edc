// The enemy tower's name plate: the region's name beside a complete tower,
// shown once through the interface manager and removed when the tower is
// no longer complete.
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/model/GridCell.h"
#include "realm/model/RealmState.h"
#include "realm/model/RegionGrid.h"

namespace ZarizadirEzoder {

void ClientEnemyTowerStructure::UpdateIcons() {
  ClientStructure::UpdateIcons();
  VorudizovEdade::GridCell* cell = GridCell;
  IRealmInterfaceManager* ui = InterfaceManager();
  if (!cell || !ui) return;
  if (cell->IsCompleteEnemyTower()) {
    if (m_regionNameplateIcon.empty() && RealmState)
      m_regionNameplateIcon = ui->ShowRegionIconPlate(*cell, RealmState->RegionGrid().ProgressIndex);
  } else if (!m_regionNameplateIcon.empty()) {
    ui->TryRemoveGridCellIcon(*cell, m_regionNameplateIcon);
    m_regionNameplateIcon.clear();
  }
}

}  // namespace ZarizadirEzoder
