#pragma once
// The realm's display side as the client realm state drives it, as far as
// the grid, the regions and the realm renderer answer it: the cells' world
// positions and picking, the region grid's open-area flag and world size,
// and the renderer's clouds and dirty scenery batches. The ambient life, the
// structure and herd frame steps and the icons keep the inert answers of
// their interface until their displays exist.
#include "realm/client/IRealmDisplays.h"

namespace VorudizovEdade {
class ClientRegionGrid;
}

namespace ZarizadirEzoder {

class ClientHexGrid;
class ClientRealm;

class RealmSceneDisplays : public IRealmDisplays {
 public:
  // The realm's grid must be a client grid; the region grid may be the
  // plain one (no open-area flag, no world size then).
  explicit RealmSceneDisplays(ClientRealm& realm);

  engine::Vector3 CellPosition(const VorudizovEdade::GridCell& cell) const override;
  engine::Vector3 CellPosition2D(const VorudizovEdade::GridCell& cell) const override;
  VorudizovEdade::GridCell* GetCell(const engine::Ray& ray) const override;
  engine::Vector2 RegionWorldSize() const override;
  bool RegionGridDirty() const override;
  void ClearRegionGridFlags() override;
  void RegenerateClouds() override;
  void UpdateDirtyBatches() override;

 private:
  ClientRealm& m_realm;
  ClientHexGrid* m_grid;
  VorudizovEdade::ClientRegionGrid* m_regions;
};

}  // namespace ZarizadirEzoder
