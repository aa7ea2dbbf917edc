#pragma once
// The runner of the realm tutorial as the client realm state uses it: its
// frame step and the interface events it waits for. The tutorial's script
// position is the realm state's ClientRealmTutorial; the runner carries the
// commands out.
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
  virtual void FrameStepUpdate(float deltaGameTime) = 0;
  virtual void OnButtonClicked(engine::SceneObject* button) = 0;
  virtual void OnAdvicePanelDismissed() = 0;
  virtual void OnCelebrationPanelDismissed() = 0;
  // The tutorial waits for the player to touch a grid-cell icon.
  virtual bool IsWaitingForIcon() const = 0;
  virtual void OnWaitingIconClicked(VorudizovEdade::GridCell& cell, const std::string& iconType) = 0;
  virtual void ClearWaitForAccountPanel() = 0;
  virtual void ClearWaitForAvatarSetup() = 0;
  // Whether the tutorial lets the player use the button now.
  virtual bool IsButtonEnabled(engine::SceneObject& button) const = 0;

  // ---- touches, selections and the long press ----
  virtual void OnFingerDownOnCell(VorudizovEdade::GridCell& cell) = 0;
  virtual bool IsSelectionAllowed(const VorudizovEdade::GridCell& cell) const = 0;
  virtual void OnItemSelected(const SelectionItem& item) = 0;
  virtual void OnPickupCollected(VorudizovEdade::GridCell& cell) = 0;
  // The runner waits for a finger held on a cell.
  virtual bool IsWaitingFingerHeld() const = 0;
  // The x and z of the first pan-camera command's target cell, with that
  // command's zoom as y.
  virtual engine::Vector3 FirstCameraPosition() const = 0;
  // A long press on the cell completed: when the runner waits for exactly
  // this held cell, the wait and the highlight end and the tutorial goes on.
  virtual void OnCellHeldCompleted(VorudizovEdade::GridCell& cell) = 0;

  // ---- what the interface asks while the tutorial runs ----
  // The cell the player is led to (the advisor's focus button pans to it).
  virtual VorudizovEdade::GridCell* FocusCell() const = 0;
  // A selection, hold, icon or pickup wait is open.
  virtual bool IsWaitingForWorldSelection() const = 0;
  // No world wait is open, and a button, avatar-setup or battle-results wait is.
  virtual bool IsWaitingForUISelection() const = 0;
  // The tab the setups panel group opens on.
  virtual ::SetupsPanelGroupTabType SetupsPanelGroupStartPanel() const = 0;
};

}  // namespace ZarizadirEzoder
