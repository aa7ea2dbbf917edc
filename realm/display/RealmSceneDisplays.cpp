#include "realm/display/RealmSceneDisplays.h"

#include "realm/client/ClientRealm.h"
#include "realm/display/ClientGridCell.h"
#include "realm/display/ClientHexGrid.h"
#include "realm/display/ClientRegionGrid.h"

namespace ZarizadirEzoder {

RealmSceneDisplays::RealmSceneDisplays(ClientRealm& realm)
    : m_realm(realm),
      m_grid(dynamic_cast<ClientHexGrid*>(realm.Grid())),
      m_regions(dynamic_cast<VorudizovEdade::ClientRegionGrid*>(realm.RegionGrid())) {}

engine::Vector3 RealmSceneDisplays::CellPosition(const VorudizovEdade::GridCell& cell) const {
  const auto* client = dynamic_cast<const ClientGridCell*>(&cell);
  return client ? client->Position : engine::Vector3();
}

engine::Vector3 RealmSceneDisplays::CellPosition2D(const VorudizovEdade::GridCell& cell) const {
  const auto* client = dynamic_cast<const ClientGridCell*>(&cell);
  return client ? client->Position2D : engine::Vector3();
}

VorudizovEdade::GridCell* RealmSceneDisplays::GetCell(const engine::Ray& ray) const {
  return m_grid ? m_grid->GetCell(ray) : nullptr;
}

engine::Vector2 RealmSceneDisplays::RegionWorldSize() const {
  return m_regions ? m_regions->RegionWorldSize() : engine::Vector2();
}

bool RealmSceneDisplays::RegionGridDirty() const { return m_regions && m_regions->Dirty(); }

void RealmSceneDisplays::ClearRegionGridFlags() {
  if (m_regions) m_regions->SetDirty(false);
}

void RealmSceneDisplays::RegenerateClouds() {
  if (IRealmRenderer* renderer = m_realm.RealmRenderer()) renderer->RegenerateClouds();
}

void RealmSceneDisplays::UpdateDirtyBatches() {
  if (IRealmRenderer* renderer = m_realm.RealmRenderer()) renderer->UpdateDirtyBatches();
}

}  // namespace ZarizadirEzoder
