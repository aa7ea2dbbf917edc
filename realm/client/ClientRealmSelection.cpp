// What a touch on the realm means: the cell under the finger, the pickups a
// touch collects, the selection a tap makes, and the camera drag and zoom.
#include "realm/client/ClientRealmSelection.h"

#include <cmath>

#include "engine/ui/events.h"
#include "quests/client/GameActionClient.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmCamera.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/client/IRealmPickups.h"
#include "realm/client/IRealmTutorialRunner.h"
#include "realm/model/GridCell.h"
#include "realm/model/Region.h"
#include "realm/rules/CraftingRules.h"
#include "tutorial/client/ClientContextualAdvisor.h"

namespace ZarizadirEzoder {

using T = ::GridCellType;

namespace {

// The action icon a blacksmith shows while a crafted item waits for the player.
constexpr std::string_view CraftingReminderIcon = "CraftingReminder";

// The buildings for which a touch that selects the cell opens the unit selection panel.
bool IsUnitBuilding(::GridCellType type) {
  switch (type) {
    case T::Barracks:
    case T::ArcheryRange:
    case T::Stables:
    case T::KnightsQuarters:
    case T::Workshop:
    case T::VikingBarracks: return true;
    default: return false;
  }
}

// The scene's parts, each none without services.
IRealmCamera* Camera(const ClientRealmState& state) {
  ClientRealmServices* services = state.Services();
  return services ? services->RealmCamera() : nullptr;
}
IRealmPickups* PickupsDisplay(const ClientRealmState& state) {
  ClientRealmServices* services = state.Services();
  return services ? services->Pickups() : nullptr;
}
IRealmDisplays* Displays(const ClientRealmState& state) {
  ClientRealmServices* services = state.Services();
  return services ? services->Displays() : nullptr;
}
IRealmInterfaceManager* InterfaceManager(const ClientRealmState& state) {
  ClientRealmServices* services = state.Services();
  return services ? services->InterfaceManager() : nullptr;
}
IRealmPanelManager* PanelManager(const ClientRealmState& state) {
  ClientRealmServices* services = state.Services();
  return services ? services->PanelManager() : nullptr;
}
IRealmTutorialRunner* TutorialRunner(const ClientRealmState& state) {
  ClientRealmServices* services = state.Services();
  return services ? services->TutorialRunner() : nullptr;
}
// The tutorial's runner while the tutorial is active; none otherwise.
IRealmTutorialRunner* ActiveTutorialRunner(const ClientRealmState& state) {
  return state.TutorialActive() ? TutorialRunner(state) : nullptr;
}
// Without a panel manager nothing counts as modal, so touches are not held back.
bool HasActiveModalPanel(const ClientRealmState& state) {
  const IRealmPanelManager* panels = PanelManager(state);
  return panels && panels->HasActiveModalPanel();
}
bool ActivePanelIsOverlay(const ClientRealmState& state) {
  const IRealmPanelManager* panels = PanelManager(state);
  return panels && panels->ActivePanelIsOverlay();
}

}  // namespace

// ---- the selection ----

bool ClientRealmSelection::TryChangeSelection(const SelectionItem& item) {
  // The item must carry a cell, as the checks below read it without testing for null.
  GridCell* cell = item.Cell();
  if (HasActiveModalPanel(m_state) || ActivePanelIsOverlay(m_state)) return false;
  if (!cell->Region || !cell->Region->IsOpen) return false;
  // The interface is asked last because it may act on the request; by then the other refusals are
  // ruled out. Nothing is stored yet, so its veto leaves the old selection as it was. Without an
  // interface manager the change goes through.
  if (IRealmInterfaceManager* ui = InterfaceManager(m_state); ui && !ui->TryChangeSelection(&item)) return false;

  // Read before the selection is overwritten, so that the test below can tell a new cell from the
  // same one tapped again.
  GridCell* previous = SelectedCell();
  m_currentSelection = item;
  // Rises on every accepted selection, even of the same cell, while ClearSelection leaves it
  // alone.
  ++m_selectionSerial;
  ClientRealmServices* services = m_state.Services();
  if (ClientContextualAdvisor* advisor = services ? services->ContextualAdvisor() : nullptr) {
    const ClientGameActionSelectCell action(cell);
    advisor->HandleGameAction(&action);
  }
  if (IRealmTutorialRunner* runner = ActiveTutorialRunner(m_state)) runner->OnItemSelected(item);
  // The display reacts only when the cell has changed, whereas the advisor and the tutorial above
  // hear of repeated selections too.
  if (cell != previous && cell->HasStructure())
    if (IRealmDisplays* displays = Displays(m_state)) displays->OnStructureSelected(*cell);
  return true;
}

// Skips the panel and region checks and the interface's veto, and tells neither advisor nor
// tutorial. Meant for callers that have already settled that the selection may happen.
void ClientRealmSelection::ForceChangeSelection(const SelectionItem& item) {
  if (IRealmInterfaceManager* ui = InterfaceManager(m_state)) ui->ChangeSelectionActual(item, true);
  m_currentSelection = item;
  ++m_selectionSerial;
}

// The selection is dropped first and the interface's answer is ignored, so it cannot keep the old
// one alive here.
void ClientRealmSelection::ClearSelection() {
  m_currentSelection.reset();
  if (IRealmInterfaceManager* ui = InterfaceManager(m_state)) ui->TryChangeSelection(nullptr);
}

// Reports the selected cell to the interface again, working out anew whether a mobile stands on
// it, since that can change while the cell stays selected. The stored selection is not altered.
void ClientRealmSelection::RefreshSelection() {
  GridCell* cell = SelectedCell();
  if (!cell) return;
  const IRealmDisplays* displays = Displays(m_state);
  const SelectionItem item = displays && displays->HasMobileDisplay(*cell) ? SelectionItem::MobileSelection(*cell)
                                                                           : SelectionItem::CellSelection(*cell);
  if (IRealmInterfaceManager* ui = InterfaceManager(m_state)) ui->OnItemReselected(item);
}

// ---- touches ----

GridCell* ClientRealmSelection::GetFingerCell() const {
  // Uses the position of the last interface event, so the result is only as recent as that event.
  // It is null without a camera or displays.
  const IRealmCamera* camera = Camera(m_state);
  const IRealmDisplays* displays = Displays(m_state);
  if (!camera || !displays) return nullptr;
  return displays->GetCell(camera->ScreenPointToRay(engine::ui::EventCamera::last_event_position));
}

// Tries the selection first and collects pickups only when it is refused. The callback runs before
// this returns, which is why callers can capture their locals by reference.
bool ClientRealmSelection::SelectOrTakePickups(GridCell& cell, const std::function<void()>& onSelected) {
  if (TryChangeSelection(SelectionItem::CellSelection(cell))) {
    onSelected();
    return true;
  }
  return m_state.TryTakePickups(cell);
}

// Handles the press itself, before the finger lifts: it acts on cells with something to collect,
// while ordinary selection waits for FingerUp. The tutorial hears of the press even if a check
// below then refuses it.
void ClientRealmSelection::HandleFingerDownOnCell(GridCell& cell) {
  IRealmTutorialRunner* tutorial = ActiveTutorialRunner(m_state);
  if (tutorial) tutorial->OnFingerDownOnCell(cell);

  const IRealmCamera* camera = Camera(m_state);
  IRealmPanelManager* panels = PanelManager(m_state);
  const IRealmInterfaceManager* ui = InterfaceManager(m_state);
  if (cell.HasInvaderLock()) return;
  if (camera && camera->PanIsBlocking()) return;
  if (tutorial && !tutorial->IsSelectionAllowed(cell)) return;
  if (panels && panels->IsPanelVisible(GamePanelType::ConstructionPopupPanel)) return;
  if (HasActiveModalPanel(m_state)) return;
  // A cell passes with either collectable pickups or the crafting reminder icon; the icon alone is
  // enough.
  if (!m_state.CellHasCollectablePickups(&cell) && !(ui && ui->CellHasActionIcon(cell, CraftingReminderIcon))) return;
  if (ui && ui->IsOptionsPanelShowingActionIcons()) return;

  bool acted = false;
  if (cell.IsChurch()) {
    acted = SelectOrTakePickups(cell, [&] {
      if (panels) panels->TryShowChurchPanel(cell);
    });
  } else if (cell.IsBlacksmith()) {
    const VorudizovEdade::CraftingManager* crafting = m_state.CraftingManager();
    const ResourceType pickup = m_state.CollectablePickupsType(&cell);
    // The selection attempt comes first in this condition, so a blacksmith can end up selected
    // even when the other tests fail and its pickup is collected in the ordinary way. The
    // post-crafting panel needs a crafted item on the cell and a finished or failed one as the
    // pickup.
    if (TryChangeSelection(SelectionItem::CellSelection(cell)) && crafting && crafting->HasCraftingItemOnCell(&cell) &&
        (pickup == ResourceType::CraftedItem || pickup == ResourceType::FailedCraftedItem)) {
      ForceChangeSelection(SelectionItem::CellSelection(cell));
      const IRealmDisplays* displays = Displays(m_state);
      if (displays && displays->IsBlacksmithDisplay(cell)) m_state.TryShowPostCraftingPanel(cell);
      acted = true;
    } else {
      acted = m_state.TryTakePickups(cell);
    }
  } else if (IsUnitBuilding(cell.CellType)) {
    acted = SelectOrTakePickups(cell, [&] {
      if (panels) panels->TryShowUnitSelectionPanel(cell);
    });
  } else {
    acted = m_state.TryTakePickups(cell);
  }
  // The tutorial is told only if the press led to something, which includes a selection that
  // opened a panel.
  if (!acted) return;
  if (tutorial) tutorial->OnPickupCollected(cell);
}

// Completes a tap: a null cell, a blocking camera pan or a cell the tutorial does not allow ends
// it without any change.
void ClientRealmSelection::FingerUp(GridCell* newCell, engine::SceneObject* button) {
  if (const IRealmCamera* camera = Camera(m_state); camera && camera->PanIsBlocking()) return;
  if (!newCell) return;
  if (const IRealmTutorialRunner* runner = m_state.RealmTutorial() ? TutorialRunner(m_state) : nullptr;
      runner && !runner->IsSelectionAllowed(*newCell))
    return;
  // The interface gets the click before the unlock test, so it can also respond to locked cells.
  // If it takes the click, the selection is left alone.
  if (IRealmInterfaceManager* ui = InterfaceManager(m_state); ui && ui->OnGridCellClicked(*newCell, button)) return;
  if (!newCell->IsUnlocked()) return;
  // Tested before the sea, so a mobile on a sea cell is selected, whereas a tap on empty sea
  // clears the selection.
  if (const IRealmDisplays* displays = Displays(m_state); displays && displays->HasMobileDisplay(*newCell)) {
    TryChangeSelection(SelectionItem::MobileSelection(*newCell));
  } else if (newCell->IsSea()) {
    ClearSelection();
  } else {
    TryChangeSelection(SelectionItem::CellSelection(*newCell));
  }
}

// Used by CanDragCamera, so a finger on a pickup does not move the camera.
bool ClientRealmSelection::IsOverPickup() const {
  const IRealmPickups* pickups = PickupsDisplay(m_state);
  if (!pickups) return false;
  const GridCell* cell = GetFingerCell();
  return cell && pickups->Contains(*cell, true);
}

// Besides the permission, a true result guarantees that the services and the camera exist. The
// drag methods rely on this when they dereference Camera(m_state), and the last test here relies
// on the first.
bool ClientRealmSelection::CanDragCamera() const {
  const IRealmCamera* camera = Camera(m_state);
  return camera && camera->Controllable() && !HasActiveModalPanel(m_state) && !ActivePanelIsOverlay(m_state) && !IsOverPickup() &&
         !m_state.Services()->HasCrossDissolveTexture();
}

// Projects a screen position onto the plane stored by StartDrag, which therefore has to run before
// the first use.
engine::Vector3 ClientRealmSelection::DragPlanePoint(const IRealmCamera& camera, engine::Vector2 screenPosition) const {
  const engine::Ray ray = camera.MainCameraRay(screenPosition);
  float enter = 0.0f;
  m_planeDrag.raycast(ray, enter);
  return ray.at(enter);
}

void ClientRealmSelection::StartDrag(engine::Vector3 position) {
  if (!CanDragCamera()) return;
  IRealmCamera& camera = *Camera(m_state);
  m_startDrag2D = engine::ui::EventCamera::last_event_position;
  // The plane passes through the touched point and faces the camera. It has to be set before the
  // next line, which uses it to find the grabbed point.
  m_planeDrag = engine::Plane(-camera.MainCameraForward(), position);
  m_startDrag3D = DragPlanePoint(camera, m_startDrag2D);
  camera.StartDrag();
}

void ClientRealmSelection::FingerDrag(engine::Vector2 delta) {
  if (!CanDragCamera()) return;
  IRealmCamera& camera = *Camera(m_state);
  // The finger's position is built up from the deltas, starting at the point stored by StartDrag.
  m_startDrag2D += delta;
  const engine::Vector3 point = DragPlanePoint(camera, m_startDrag2D);
  const engine::Vector3 cameraPosition = camera.MainCameraPosition();
  // Shifts the camera against the finger so that the grabbed point stays beneath it: grabbed at x
  // = 10 with the finger now over x = 12, the camera moves by -2.
  const engine::Vector3 moved = cameraPosition + (m_startDrag3D - point);
  const engine::Vector3 forward = camera.MainCameraForward();
  // A camera looking along the ground has no ground point on its view axis:
  // there is no look-at point to drag to.
  if (forward.y == 0.0f) return;
  // Follows the view axis down to height 0. With the camera at height 20 and a forward of (0,
  // -0.8, 0.6), the ground point lies 0.6 * 20 / 0.8 = 15 ahead in z. The absolute value keeps the
  // sign of forward.z, so a camera facing the other way looks to the other side.
  const engine::Vector3 lookAt(moved.x, 0.0f, moved.z + forward.z * cameraPosition.y / std::fabs(forward.y));
  camera.Drag(delta, lookAt);
}

void ClientRealmSelection::EndDrag() {
  if (CanDragCamera()) Camera(m_state)->EndDrag();
}

// Less strict than dragging: an overlay panel, a pickup under the finger or a running fade does
// not stop the zoom, only a modal panel or a camera that is not controllable.
void ClientRealmSelection::Zoom(float delta) {
  IRealmCamera* camera = Camera(m_state);
  if (camera && camera->Controllable() && !HasActiveModalPanel(m_state)) camera->Zoom(delta);
}

}  // namespace ZarizadirEzoder
