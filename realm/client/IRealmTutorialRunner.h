#pragma once
// The runner of the realm tutorial as the client realm state uses it: its
// frame step and the interface events it waits for. The tutorial's script
// position is the realm state's ClientRealmTutorial; the runner carries the
// commands out. Every operation has an inert default.
#include <string>

#include "engine/core/math.h"
#include "tutorial/shared/SetupsPanelGroupTabType.h"

namespace engine {
class SceneObject;
}
namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class SelectionItem;

class IRealmTutorialRunner {
 public:
  virtual ~IRealmTutorialRunner() = default;
  virtual void FrameStepUpdate(float /*deltaGameTime*/) {}
  virtual void OnButtonClicked(engine::SceneObject* /*button*/) {}
  virtual void OnAdvicePanelDismissed() {}
  virtual void OnCelebrationPanelDismissed() {}
  // The tutorial waits for the player to touch a grid-cell icon.
  virtual bool IsWaitingForIcon() const { return false; }
  virtual void OnWaitingIconClicked(VorudizovEdade::GridCell& /*cell*/, const std::string& /*iconType*/) {}
  virtual void ClearWaitForAccountPanel() {}
  virtual void ClearWaitForAvatarSetup() {}
  // Whether the tutorial lets the player use the button now.
  virtual bool IsButtonEnabled(engine::SceneObject& /*button*/) const { return true; }

  // ---- touches, selections and the long press ----
  virtual void OnFingerDownOnCell(VorudizovEdade::GridCell& /*cell*/) {}
  virtual bool IsSelectionAllowed(const VorudizovEdade::GridCell& /*cell*/) const { return true; }
  virtual void OnItemSelected(const SelectionItem& /*item*/) {}
  virtual void OnPickupCollected(VorudizovEdade::GridCell& /*cell*/) {}
  // The runner waits for a finger held on a cell.
  virtual bool IsWaitingFingerHeld() const { return false; }
  // The x and z of the first pan-camera command's target cell, with that
  // command's zoom as y.
  virtual engine::Vector3 FirstCameraPosition() const { return {0.0f, 1.0f, 0.0f}; }
  // A long press on the cell completed: when the runner waits for exactly
  // this held cell, the wait and the highlight end and the tutorial goes on.
  virtual void OnCellHeldCompleted(VorudizovEdade::GridCell& /*cell*/) {}

  // ---- what the interface asks while the tutorial runs ----
  // The cell the player is led to (the advisor's focus button pans to it).
  virtual VorudizovEdade::GridCell* FocusCell() const { return nullptr; }
  // A selection, hold, icon or pickup wait is open.
  virtual bool IsWaitingForWorldSelection() const { return false; }
  // No world wait is open, and a button, avatar-setup or battle-results wait is.
  virtual bool IsWaitingForUISelection() const { return false; }
  // The tab the setups panel group opens on.
  virtual ::SetupsPanelGroupTabType SetupsPanelGroupStartPanel() const { return ::SetupsPanelGroupTabType::Army; }
};

}  // namespace ZarizadirEzoder
