#pragma once
// The realm's display side as the client realm state drives it, as far as
// the grid, the regions and the realm renderer answer it: the cells' world
// positions and picking, the region grid's open-area flag and world size,
// the renderer's clouds and dirty scenery batches, the structure and herd
// frame steps with their progress bars, and the animated icons over cells.
// It also owns the realm's ambient life: the migrating birds, the carts, the
// scripted camera instructions and the cells' creatures.
#include <memory>

#include "realm/client/IRealmDisplays.h"
#include "realm/display/BridMigratoryManager.h"
#include "realm/display/CameraInstructor.h"
#include "realm/display/ClientCartsManager.h"
#include "realm/display/ClientWaterSource.h"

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

  // ---- ambient life and the camera instructor ----
  void UpdateMigratingBirds() override;
  void UpdateCarts() override;
  void CameraInstructorFrameStep() override;
  bool IsProcessingCameraInstructions() const override;
  void AddCameraPanInstruction(VorudizovEdade::GridCell& cell, float seconds) override;
  void AddCameraWaitInstruction(float seconds) override;
  // The cell's creatures, while the cell is near the camera's view.
  void CellFrameStep(VorudizovEdade::GridCell& cell) override;
  // A season change clears every cell's creatures and decides them anew.
  void ClearCellCreatures(VorudizovEdade::GridCell& cell) override;
  void InitialiseCellCreatures(VorudizovEdade::GridCell& cell, bool force) override;
  // The selected structure's hook (birds rise from a selected forest).
  void OnStructureSelected(VorudizovEdade::GridCell& cell) override;
  CameraInstructor* Instructor() const { return m_instructor.get(); }
  ClientCartsManager* CartsManager() const { return m_carts.get(); }
  BridMigratoryManager* MigratingBirds() const { return m_birds.get(); }

  // ---- the water sources' islands (outpost realms) ----
  void UpdateWaterSources() override;
  void UpdateWaterSourceSeasons() override;
  const ClientWaterSources& WaterSources() const { return m_waterSources; }

  // ---- structures, herds and their bars and icons ----
  // Every structure display of the grid, in grid order, with the frame's
  // game time step.
  void StructuresFrameStep() override;
  void MobileFrameStep(::SharedMobile& mobile, float deltaGameTime) override;
  bool HasMobileDisplay(const VorudizovEdade::GridCell& cell) const override;
  // Asks the render section that draws the cell.
  bool IsSeaCell(const VorudizovEdade::GridCell& cell) const override;
  bool IsBlacksmithDisplay(const VorudizovEdade::GridCell& cell) const override;
  // After a state message and at a season change: the display of every
  // structure the realm state counts burnable is made anew, in the order
  // the structures were made.
  void RecreateBurnableStructureDisplays() override;
  // The season's cross-dissolve is over: every structure display, in the
  // order the structures were made, takes the realm state as after a state
  // message.
  void OnCrossDissolveComplete() override;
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
  // The scene's sprite sets where the creatures find them.
  void ShareSpriteSets();

  ClientRealm& m_realm;
  ClientHexGrid* m_grid;
  VorudizovEdade::ClientRegionGrid* m_regions;
  std::unique_ptr<CameraInstructor> m_instructor;
  std::unique_ptr<BridMigratoryManager> m_birds;
  std::unique_ptr<ClientCartsManager> m_carts;
  ClientWaterSources m_waterSources;
};

}  // namespace ZarizadirEzoder
