#pragma once
// The realm's display side as the client realm state drives it once per
// frame: the ambient life (migrating birds, carts), the camera instructor,
// the water source displays, the client cells, structure and mobile
// displays, the realm renderer's clouds and dirty batches, the region grid's
// display flags, the cell positions the icons start from and the progress
// bars of clearing and ice-breaking. Until the displays are built the
// services hand out none and the realm state runs headless.
#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/render/geometry.h"

class SharedMobile;

namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class AnimatedIcon2D;

// One progress bar over a cell (a copy of the interface's construction
// progress template); destroying it removes its scene object.
class ICellProgressDisplay {
 public:
  virtual ~ICellProgressDisplay() = default;
  // Places the bar at the cell's interface position (centre anchor).
  virtual void PlaceAt(const VorudizovEdade::GridCell& cell) = 0;
  // 0 to 1.
  virtual void SetValue(float value) = 0;
  virtual void SetForegroundColour(engine::Color colour) = 0;
};

class IRealmDisplays {
 public:
  virtual ~IRealmDisplays() = default;

  // ---- ambient life and the camera instructor ----
  virtual void UpdateMigratingBirds() = 0;
  virtual void UpdateCarts() = 0;
  virtual void CameraInstructorFrameStep() = 0;
  // Scripted camera instructions are running: the player may not move the camera.
  virtual bool IsProcessingCameraInstructions() const = 0;
  // Queue a scripted pan to the cell over the seconds, or a pause, after the
  // instructions already queued.
  virtual void AddCameraPanInstruction(VorudizovEdade::GridCell& cell, float seconds) = 0;
  virtual void AddCameraWaitInstruction(float seconds) = 0;

  // ---- water sources ----
  // The per-frame update of every water source display.
  virtual void UpdateWaterSources() = 0;
  // Every water source display takes the current season.
  virtual void UpdateWaterSourceSeasons() = 0;

  // ---- cells, structures and mobiles ----
  virtual void CellFrameStep(VorudizovEdade::GridCell& cell) = 0;
  // Every structure display, in the order they were made.
  virtual void StructuresFrameStep() = 0;
  virtual void MobileFrameStep(::SharedMobile& mobile, float deltaGameTime) = 0;
  // The cell display's Position and Position2D; zero without a display.
  virtual engine::Vector3 CellPosition(const VorudizovEdade::GridCell& cell) const = 0;
  virtual engine::Vector3 CellPosition2D(const VorudizovEdade::GridCell& cell) const = 0;
  // The cell under a ray from the main camera; none off the grid.
  virtual VorudizovEdade::GridCell* GetCell(const engine::Ray& ray) const = 0;
  virtual bool HasMobileDisplay(const VorudizovEdade::GridCell& cell) const = 0;
  // The realm renderer's water counts the cell as sea; false before the
  // renderer draws the cell.
  virtual bool IsSeaCell(const VorudizovEdade::GridCell& cell) const = 0;
  // The cell's structure display is a blacksmith display.
  virtual bool IsBlacksmithDisplay(const VorudizovEdade::GridCell& cell) const = 0;
  // The cell's structure display's selection hook.
  virtual void OnStructureSelected(VorudizovEdade::GridCell& cell) = 0;
  // Every structure display, then every mobile display, moves its progress bar.
  virtual void UpdateProgressBarPositions() = 0;
  // The world size of one region (x across, y down).
  virtual engine::Vector2 RegionWorldSize() const = 0;

  // ---- the region grid's display flags ----
  // The opened regions changed since the flags were last cleared.
  virtual bool RegionGridDirty() const = 0;
  virtual void ClearRegionGridFlags() = 0;

  // ---- a season change ----
  // The cell's ambient creatures go (before the old season's rendering is
  // torn down) and come back for the new season (unforced: only where the
  // cell wants them).
  virtual void ClearCellCreatures(VorudizovEdade::GridCell& cell) = 0;
  virtual void InitialiseCellCreatures(VorudizovEdade::GridCell& cell, bool force) = 0;
  // Every burnable structure's display (the realm state's
  // BurnableStructures) is made anew: after a state message and, from the
  // new season's loaders, at a season change.
  virtual void RecreateBurnableStructureDisplays() = 0;
  // The screen's cross-dissolve is over: every structure display hears it.
  virtual void OnCrossDissolveComplete() = 0;

  // ---- the realm renderer (nothing before the first season) ----
  virtual void RegenerateClouds() = 0;
  virtual void UpdateDirtyBatches() = 0;

  // ---- animated icons (made here, shown by the interface manager) ----
  virtual std::shared_ptr<AnimatedIcon2D> CreatePickupValueIcon(int32_t value, engine::Vector3 start) = 0;
  virtual std::shared_ptr<AnimatedIcon2D> CreateWorkerAdjustmentIcon(int32_t amount, bool skilled,
                                                                     engine::Vector3 start, float delay) = 0;
  // The tutorial's marker of a cell it waits for: a ring on the cell with an
  // arrow bobbing above it; the ring pulses when the cell is to be held.
  virtual std::shared_ptr<AnimatedIcon2D> CreateTutorialCellHighlight(VorudizovEdade::GridCell& cell,
                                                                      bool holdRequired) = 0;
  virtual std::shared_ptr<AnimatedIcon2D> CreateExtinguishedStructureIcon(
      VorudizovEdade::GridCell& cell, VorudizovEdade::GridCell* water) = 0;

  // ---- progress bars ----
  // A copy of the construction progress template under the template's
  // parent, its background barWidth wide and its foreground barWidth - 4,
  // active; none without the template.
  virtual std::unique_ptr<ICellProgressDisplay> CreateCellProgressDisplay(int32_t barWidth) = 0;
};

}  // namespace ZarizadirEzoder
