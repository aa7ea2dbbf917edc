#pragma once
// The realm's display side as the client realm state drives it once per
// frame: the ambient life (migrating birds, carts), the camera instructor,
// the water source displays, the client cells, structure and mobile
// displays, the realm renderer's clouds and dirty batches, the region grid's
// display flags, the cell positions the icons start from and the progress
// bars of clearing and ice-breaking. Every operation has an inert default, so
// the realm state runs headless until the displays are built.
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
  virtual void PlaceAt(const VorudizovEdade::GridCell& /*cell*/) {}
  // 0 to 1.
  virtual void SetValue(float /*value*/) {}
  virtual void SetForegroundColour(engine::Color /*colour*/) {}
};

class IRealmDisplays {
 public:
  virtual ~IRealmDisplays() = default;

  // ---- ambient life and the camera instructor ----
  virtual void UpdateMigratingBirds() {}
  virtual void UpdateCarts() {}
  virtual void CameraInstructorFrameStep() {}
  // Scripted camera instructions are running: the player may not move the camera.
  virtual bool IsProcessingCameraInstructions() const { return false; }
  // Queue a scripted pan to the cell over the seconds, or a pause, after the
  // instructions already queued.
  virtual void AddCameraPanInstruction(VorudizovEdade::GridCell& /*cell*/, float /*seconds*/) {}
  virtual void AddCameraWaitInstruction(float /*seconds*/) {}

  // ---- water sources ----
  // The per-frame update of every water source display.
  virtual void UpdateWaterSources() {}
  // Every water source display takes the current season.
  virtual void UpdateWaterSourceSeasons() {}

  // ---- cells, structures and mobiles ----
  virtual void CellFrameStep(VorudizovEdade::GridCell& /*cell*/) {}
  // Every structure display, in the order they were made.
  virtual void StructuresFrameStep() {}
  virtual void MobileFrameStep(::SharedMobile& /*mobile*/, float /*deltaGameTime*/) {}
  // The cell display's Position and Position2D; zero without a display.
  virtual engine::Vector3 CellPosition(const VorudizovEdade::GridCell& /*cell*/) const { return {}; }
  virtual engine::Vector3 CellPosition2D(const VorudizovEdade::GridCell& /*cell*/) const { return {}; }
  // The cell under a ray from the main camera; none off the grid.
  virtual VorudizovEdade::GridCell* GetCell(const engine::Ray& /*ray*/) const { return nullptr; }
  virtual bool HasMobileDisplay(const VorudizovEdade::GridCell& /*cell*/) const { return false; }
  // The cell's structure display is a blacksmith display.
  virtual bool IsBlacksmithDisplay(const VorudizovEdade::GridCell& /*cell*/) const { return false; }
  // The cell's structure display's selection hook.
  virtual void OnStructureSelected(VorudizovEdade::GridCell& /*cell*/) {}
  // Every structure display, then every mobile display, moves its progress bar.
  virtual void UpdateProgressBarPositions() {}
  // The world size of one region (x across, y down).
  virtual engine::Vector2 RegionWorldSize() const { return {}; }

  // ---- the region grid's display flags ----
  // The opened regions changed since the flags were last cleared.
  virtual bool RegionGridDirty() const { return false; }
  virtual void ClearRegionGridFlags() {}

  // ---- a season change ----
  // The cell's ambient creatures go (before the old season's rendering is
  // torn down) and come back for the new season (unforced: only where the
  // cell wants them).
  virtual void ClearCellCreatures(VorudizovEdade::GridCell& /*cell*/) {}
  virtual void InitialiseCellCreatures(VorudizovEdade::GridCell& /*cell*/, bool /*force*/) {}
  // Every burnable structure's display is made anew from the new season's
  // loaders.
  virtual void RecreateBurnableStructureDisplays() {}
  // The screen's cross-dissolve is over: every structure display hears it.
  virtual void OnCrossDissolveComplete() {}

  // ---- the realm renderer (nothing before the first season) ----
  virtual void RegenerateClouds() {}
  virtual void UpdateDirtyBatches() {}

  // ---- animated icons (made here, shown by the interface manager) ----
  virtual std::shared_ptr<AnimatedIcon2D> CreatePickupValueIcon(int32_t /*value*/,
                                                                engine::Vector3 /*start*/) {
    return nullptr;
  }
  virtual std::shared_ptr<AnimatedIcon2D> CreateWorkerAdjustmentIcon(int32_t /*amount*/, bool /*skilled*/,
                                                                     engine::Vector3 /*start*/,
                                                                     float /*delay*/) {
    return nullptr;
  }
  // The tutorial's marker of a cell it waits for: a ring on the cell with an
  // arrow bobbing above it; the ring pulses when the cell is to be held.
  virtual std::shared_ptr<AnimatedIcon2D> CreateTutorialCellHighlight(VorudizovEdade::GridCell& /*cell*/,
                                                                     bool /*holdRequired*/) {
    return nullptr;
  }
  virtual std::shared_ptr<AnimatedIcon2D> CreateExtinguishedStructureIcon(
      VorudizovEdade::GridCell& /*cell*/, VorudizovEdade::GridCell* /*water*/) {
    return nullptr;
  }

  // ---- progress bars ----
  // A copy of the construction progress template under the template's
  // parent, its background barWidth wide and its foreground barWidth - 4,
  // active; none without the template.
  virtual std::unique_ptr<ICellProgressDisplay> CreateCellProgressDisplay(int32_t /*barWidth*/) {
    return nullptr;
  }
};

}  // namespace ZarizadirEzoder
