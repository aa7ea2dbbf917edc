#pragma once
// The realm's display side as the client realm state drives it, as far as
// the grid, the regions and the realm renderer answer it: the cells' world
// positions and picking, the region grid's open-area flag and world size,
// the renderer's clouds and dirty scenery batches, the structure and herd
// frame steps with their progress bars, and the animated icons over cells.
// The ambient life keeps the inert answers of its interface until its
// displays exist.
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
  // The herds' sprite creatures stop drawing into the scene's sprite sets.
  ~RealmSceneDisplays() override;

  engine::Vector3 CellPosition(const VorudizovEdade::GridCell& cell) const override;
  engine::Vector3 CellPosition2D(const VorudizovEdade::GridCell& cell) const override;
  VorudizovEdade::GridCell* GetCell(const engine::Ray& ray) const override;
  engine::Vector2 RegionWorldSize() const override;
  bool RegionGridDirty() const override;
  void ClearRegionGridFlags() override;
  void RegenerateClouds() override;
  void UpdateDirtyBatches() override;

  // ---- structures, herds and their bars and icons ----
  // Every structure display of the grid, in grid order, with the frame's
  // game time step.
  void StructuresFrameStep() override;
  void MobileFrameStep(::SharedMobile& mobile, float deltaGameTime) override;
  bool HasMobileDisplay(const VorudizovEdade::GridCell& cell) const override;
  void UpdateProgressBarPositions() override;
  std::shared_ptr<AnimatedIcon2D> CreatePickupValueIcon(int32_t value, engine::Vector3 start) override;
  std::shared_ptr<AnimatedIcon2D> CreateWorkerAdjustmentIcon(int32_t amount, bool skilled, engine::Vector3 start,
                                                             float delay) override;
  std::shared_ptr<AnimatedIcon2D> CreateExtinguishedStructureIcon(VorudizovEdade::GridCell& cell,
                                                                  VorudizovEdade::GridCell* water) override;
  std::unique_ptr<ICellProgressDisplay> CreateCellProgressDisplay(int32_t barWidth) override;
  // The ring and arrow in the interface settings' highlight colours.
  std::shared_ptr<AnimatedIcon2D> CreateTutorialCellHighlight(VorudizovEdade::GridCell& cell,
                                                             bool holdRequired) override;

 private:
  float Now() const;

  ClientRealm& m_realm;
  ClientHexGrid* m_grid;
  VorudizovEdade::ClientRegionGrid* m_regions;
};

}  // namespace ZarizadirEzoder
