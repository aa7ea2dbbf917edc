// What a touch on the realm means: the cell under the finger, the pickups a
// touch collects, the selection a tap makes, the camera drag and zoom, and
// the camera's placement when the realm is entered or a region opens.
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
#include "realm/model/HexGrid.h"
#include "realm/model/Region.h"
#include "realm/model/RegionGrid.h"
#include "realm/rules/CraftingRules.h"
#include "shell/ClientProfile.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "tutorial/client/ClientRealmTutorial.h"

namespace ZarizadirEzoder {

using T = ::GridCellType;

namespace {

// The action icon a blacksmith shows while a crafted item waits for the player.
constexpr std::string_view CraftingReminderIcon = "CraftingReminder";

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

bool IsPlainResourcePickup(ResourceType type) {
  switch (type) {
    case ResourceType::Gold:
    case ResourceType::Silver:
    case ResourceType::Food:
    case ResourceType::Stone:
    case ResourceType::Wood:
    case ResourceType::Worker:
    case ResourceType::SkilledWorker:
    case ResourceType::CraftingMaterial: return true;
    default: return false;
  }
}

}  // namespace

// ---- the scene's parts ----

IRealmCamera* ClientRealmState::Camera() const { return m_services ? m_services->RealmCamera() : nullptr; }
IRealmPickups* ClientRealmState::PickupsDisplay() const { return m_services ? m_services->Pickups() : nullptr; }

IRealmTutorialRunner* ClientRealmState::ActiveTutorialRunner() const {
  return TutorialActive() ? TutorialRunner() : nullptr;
}

bool ClientRealmState::HasActiveModalPanel() const {
  const IRealmPanelManager* panels = PanelManager();
  return panels && panels->HasActiveModalPanel();
}

bool ClientRealmState::ActivePanelIsOverlay() const {
  const IRealmPanelManager* panels = PanelManager();
  return panels && panels->ActivePanelIsOverlay();
}

// ---- the selection ----

bool ClientRealmState::TryChangeSelection(const SelectionItem& item) {
  GridCell* cell = item.Cell();
  if (HasActiveModalPanel() || ActivePanelIsOverlay()) return false;
  if (!cell->Region || !cell->Region->IsOpen) return false;
  if (IRealmInterfaceManager* ui = InterfaceManager(); ui && !ui->TryChangeSelection(&item)) return false;

  GridCell* previous = SelectedCell();
  m_currentSelection = item;
  ++m_selectionSerial;
  if (ClientContextualAdvisor* advisor = m_services ? m_services->ContextualAdvisor() : nullptr) {
    const ClientGameActionSelectCell action(cell);
    advisor->HandleGameAction(&action);
  }
  if (IRealmTutorialRunner* runner = ActiveTutorialRunner()) runner->OnItemSelected(item);
  if (cell != previous && cell->HasStructure())
    if (IRealmDisplays* displays = Displays()) displays->OnStructureSelected(*cell);
  return true;
}

void ClientRealmState::ForceChangeSelection(const SelectionItem& item) {
  if (IRealmInterfaceManager* ui = InterfaceManager()) ui->ChangeSelectionActual(item, true);
  m_currentSelection = item;
  ++m_selectionSerial;
}

void ClientRealmState::ClearSelection() {
  m_currentSelection.reset();
  if (IRealmInterfaceManager* ui = InterfaceManager()) ui->TryChangeSelection(nullptr);
}

void ClientRealmState::RefreshSelection() {
  GridCell* cell = SelectedCell();
  if (!cell) return;
  const IRealmDisplays* displays = Displays();
  const SelectionItem item = displays && displays->HasMobileDisplay(*cell) ? SelectionItem::MobileSelection(*cell)
                                                                           : SelectionItem::CellSelection(*cell);
  if (IRealmInterfaceManager* ui = InterfaceManager()) ui->OnItemReselected(item);
}

void ClientRealmState::SelectionFramestepUpdate(float /*deltaGameTime*/) {
  // A selection is a record of its cell; its highlight and panels step with
  // the interface.
}

// ---- touches ----

GridCell* ClientRealmState::GetFingerCell() const {
  const IRealmCamera* camera = Camera();
  const IRealmDisplays* displays = Displays();
  if (!camera || !displays) return nullptr;
  return displays->GetCell(camera->ScreenPointToRay(engine::ui::EventCamera::last_event_position));
}

bool ClientRealmState::SelectOrTakePickups(GridCell& cell, const std::function<void()>& onSelected) {
  if (TryChangeSelection(SelectionItem::CellSelection(cell))) {
    onSelected();
    return true;
  }
  return TryTakePickups(cell);
}

void ClientRealmState::HandleFingerDownOnCell(GridCell& cell) {
  IRealmTutorialRunner* tutorial = ActiveTutorialRunner();
  if (tutorial) tutorial->OnFingerDownOnCell(cell);

  const IRealmCamera* camera = Camera();
  IRealmPanelManager* panels = PanelManager();
  const IRealmInterfaceManager* ui = InterfaceManager();
  if (cell.HasInvaderLock()) return;
  if (camera && camera->PanIsBlocking()) return;
  if (tutorial && !tutorial->IsSelectionAllowed(cell)) return;
  if (panels && panels->IsPanelVisible(GamePanelType::ConstructionPopupPanel)) return;
  if (HasActiveModalPanel()) return;
  if (!CellHasCollectablePickups(&cell) && !(ui && ui->CellHasActionIcon(cell, CraftingReminderIcon))) return;
  if (ui && ui->IsOptionsPanelShowingActionIcons()) return;

  bool acted = false;
  if (cell.IsChurch()) {
    acted = SelectOrTakePickups(cell, [&] {
      if (panels) panels->TryShowChurchPanel(cell);
    });
  } else if (cell.IsBlacksmith()) {
    const VorudizovEdade::CraftingManager* crafting = CraftingManager();
    const ResourceType pickup = CollectablePickupsType(&cell);
    if (TryChangeSelection(SelectionItem::CellSelection(cell)) && crafting && crafting->HasCraftingItemOnCell(&cell) &&
        (pickup == ResourceType::CraftedItem || pickup == ResourceType::FailedCraftedItem)) {
      ForceChangeSelection(SelectionItem::CellSelection(cell));
      const IRealmDisplays* displays = Displays();
      if (displays && displays->IsBlacksmithDisplay(cell)) TryShowPostCraftingPanel(cell);
      acted = true;
    } else {
      acted = TryTakePickups(cell);
    }
  } else if (IsUnitBuilding(cell.CellType)) {
    acted = SelectOrTakePickups(cell, [&] {
      if (panels) panels->TryShowUnitSelectionPanel(cell);
    });
  } else {
    acted = TryTakePickups(cell);
  }
  if (!acted) return;
  if (tutorial) tutorial->OnPickupCollected(cell);
}

void ClientRealmState::FingerUp(GridCell* newCell, engine::SceneObject* button) {
  if (const IRealmCamera* camera = Camera(); camera && camera->PanIsBlocking()) return;
  if (!newCell) return;
  if (const IRealmTutorialRunner* runner = m_tutorial ? TutorialRunner() : nullptr;
      runner && !runner->IsSelectionAllowed(*newCell))
    return;
  if (IRealmInterfaceManager* ui = InterfaceManager(); ui && ui->OnGridCellClicked(*newCell, button)) return;
  if (!newCell->IsUnlocked()) return;
  if (const IRealmDisplays* displays = Displays(); displays && displays->HasMobileDisplay(*newCell)) {
    TryChangeSelection(SelectionItem::MobileSelection(*newCell));
  } else if (newCell->IsSea()) {
    ClearSelection();
  } else {
    TryChangeSelection(SelectionItem::CellSelection(*newCell));
  }
}

bool ClientRealmState::IsOverPickup() const {
  const IRealmPickups* pickups = PickupsDisplay();
  if (!pickups) return false;
  const GridCell* cell = GetFingerCell();
  return cell && pickups->Contains(*cell, true);
}

bool ClientRealmState::CanDragCamera() const {
  const IRealmCamera* camera = Camera();
  return camera && camera->Controllable() && !HasActiveModalPanel() && !ActivePanelIsOverlay() && !IsOverPickup() &&
         !m_services->HasCrossDissolveTexture();
}

engine::Vector3 ClientRealmState::DragPlanePoint(const IRealmCamera& camera, engine::Vector2 screenPosition) const {
  const engine::Ray ray = camera.MainCameraRay(screenPosition);
  float enter = 0.0f;
  m_planeDrag.raycast(ray, enter);
  return ray.at(enter);
}

void ClientRealmState::StartDrag(engine::Vector3 position) {
  if (!CanDragCamera()) return;
  IRealmCamera& camera = *Camera();
  m_startDrag2D = engine::ui::EventCamera::last_event_position;
  m_planeDrag = engine::Plane(-camera.MainCameraForward(), position);
  m_startDrag3D = DragPlanePoint(camera, m_startDrag2D);
  camera.StartDrag();
}

void ClientRealmState::FingerDrag(engine::Vector2 delta) {
  if (!CanDragCamera()) return;
  IRealmCamera& camera = *Camera();
  m_startDrag2D += delta;
  const engine::Vector3 point = DragPlanePoint(camera, m_startDrag2D);
  const engine::Vector3 cameraPosition = camera.MainCameraPosition();
  const engine::Vector3 moved = cameraPosition + (m_startDrag3D - point);
  const engine::Vector3 forward = camera.MainCameraForward();
  // A camera looking along the ground has no ground point on its view axis:
  // there is no look-at point to drag to.
  if (forward.y == 0.0f) return;
  const engine::Vector3 lookAt(moved.x, 0.0f, moved.z + forward.z * cameraPosition.y / std::fabs(forward.y));
  camera.Drag(delta, lookAt);
}

void ClientRealmState::EndDrag() {
  if (CanDragCamera()) Camera()->EndDrag();
}

void ClientRealmState::Zoom(float delta) {
  IRealmCamera* camera = Camera();
  if (camera && camera->Controllable() && !HasActiveModalPanel()) camera->Zoom(delta);
}

void ClientRealmState::HandleMagneticPickups() {
  if (!m_services) return;
  float secondsHeld = 0.0f;
  GridCell* cell = m_services->FingerHeldCell(secondsHeld);
  if (!cell || secondsHeld < 0.5f) return;
  CellHeldCompleted(*cell);
  ClearFingerHeldCell();
}

void ClientRealmState::ClearFingerHeldCell() {
  if (m_services) m_services->ClearFingerHeldCell();
}

// ---- pickups ----

bool ClientRealmState::TakePickupsToPlayer(GridCell& cell) {
  IRealmPickups* pickups = PickupsDisplay();
  if (!pickups) return false;
  const ResourceType type = pickups->PickupResourceType(cell);
  if (type == ResourceType::None) return false;
  const int32_t taken = pickups->TryTakePickups(cell, nullptr);
  if (taken < 1) return false;
  ShowPickupValue(type, cell, taken);
  return true;
}

bool ClientRealmState::TryTakePickups(GridCell& cell) {
  if (cell.HasInvaderLock()) return false;
  return TakePickupsToPlayer(cell);
}

bool ClientRealmState::TryTakeResourcePickups(GridCell& cell) {
  return IsPlainResourcePickup(cell.PickupsResourceType()) && TryTakePickups(cell);
}

void ClientRealmState::ShowPickup(GridCell& cell, int32_t value) {
  IRealmPickups* pickups = PickupsDisplay();
  if (pickups && pickups->Contains(cell, false)) pickups->Show(cell, value);
}

void ClientRealmState::TryShowPostCraftingPanel(GridCell& cell) {
  const VorudizovEdade::CraftingManager* crafting = CraftingManager();
  const VorudizovEdade::CraftingItem* item = crafting ? crafting->GetCraftingItem(&cell) : nullptr;
  IRealmPanelManager* panels = PanelManager();
  if (!item || !panels) return;
  if (static_cast<int32_t>(crafting->GetCraftingQuality(*item)) == 0) {
    panels->TryShowCraftingFailedPanel(cell);
  } else if (!item->HasSeenResult) {
    panels->TryShowCraftingItemMenuPanel(cell, false, CraftingItemType::None, 0, nullptr);
  } else if (item->Type == CraftingItemType::Troopsequipments || item->Type == CraftingItemType::Medals) {
    panels->TryShowEquipmentCraftingResultPanel(cell);
  } else if (item->Type == CraftingItemType::MilitaryUnit || item->Type == CraftingItemType::BattleConsumable) {
    panels->TryShowCraftingResultPanel(cell);
  }
}

void ClientRealmState::OnPickedUp(GridCell& cell, UnitType unit) {
  if (IRealmPickups* pickups = PickupsDisplay()) pickups->OnPickedUp(cell, unit);
}

// ---- camera requests ----

bool ClientRealmState::TryPanCamera(engine::Vector3 target, float seconds, float zoom,
                                    IRealmCamera::PanCompleteCallback onComplete) {
  IRealmCamera* camera = Camera();
  return camera && camera->TryBeginPan(target, seconds, zoom, std::move(onComplete), false);
}

void ClientRealmState::MoveCamera(engine::Vector3 target) {
  if (IRealmCamera* camera = Camera()) camera->Set(target, 1.0f);
}

void ClientRealmState::LockCameraInput(bool locked) {
  if (IRealmCamera* camera = Camera()) camera->SetIsInputLocked(locked);
}

void ClientRealmState::SetInitialCamera() {
  IRealmCamera* camera = Camera();
  if (!camera) return;
  const int mode = static_cast<int>(m_realmMode);
  const std::string userName = m_services->UserName();
  const bool stored = ClientProfile::HasRealmCameraInfo(mode, userName);
  const bool tutorialStart = m_tutorial && m_tutorial->Enabled() && m_tutorial->Section().StartIndex == 0;
  const bool newOutpost = m_realmMode == RealmModeType::Outpost && m_isNewlyCreatedOutpost;

  VorudizovEdade::RegionGrid& regions = RegionGrid();
  camera->SetBoundaries(regions);
  const engine::Vector3 centre = UpdateCameraBoundariesAndPosition(regions, !(stored || newOutpost || tutorialStart));

  if (!newOutpost) {
    if (tutorialStart) {
      if (const IRealmTutorialRunner* runner = TutorialRunner()) {
        const engine::Vector3 first = runner->FirstCameraPosition();
        camera->Set({first.x, 0.0f, first.z}, first.y);
      }
    } else if (stored) {
      engine::Vector3 lookAt;
      float zoom = 1.0f;
      ClientProfile::GetRealmCameraInfo(mode, userName, lookAt, zoom);
      camera->Set(lookAt, zoom);
    }
  } else {
    const std::vector<GridCell*> outposts = m_hexGrid->GetAllCellsOfType(T::VikingOutpost);
    const IRealmDisplays* displays = Displays();
    if (!outposts.empty() && displays) camera->Set(displays->CellPosition2D(*outposts.front()), 1.0f);
  }

  if (regions.HasExpanded) {
    TryPanCamera(centre, 2.0f, 1.0f, {});
    regions.HasExpanded = false;
  }
}

void ClientRealmState::SaveRealmCamera() {
  const IRealmCamera* camera = Camera();
  if (!camera) return;
  ClientProfile::SetRealmCameraInfo(static_cast<int>(m_realmMode), m_services->UserName(), camera->LookAtPos(),
                                    camera->NormalisedZoom());
}

engine::Vector3 ClientRealmState::UpdateCameraBoundariesAndPosition(const VorudizovEdade::RegionGrid& regionGrid,
                                                                    bool panIntoNewArea) {
  if (!regionGrid.GetCurrentRegion()) return engine::Vector3::zero();
  const IRealmDisplays* displays = Displays();
  const engine::Vector3 centre =
      LastOpenedRegionCenter(regionGrid, displays ? displays->RegionWorldSize() : engine::Vector2::zero());
  if (IRealmCamera* camera = Camera()) camera->UpdateCameraBoundariesWhenRegionGridChanged(regionGrid, centre, panIntoNewArea);
  return centre;
}

engine::Vector3 ClientRealmState::LastOpenedRegionCenter(const VorudizovEdade::RegionGrid& regionGrid,
                                                         engine::Vector2 regionWorldSize) {
  const VorudizovEdade::Region* region = regionGrid.GetCurrentRegion();
  if (!region) return engine::Vector3::zero();
  return {regionWorldSize.x * (static_cast<float>(region->X) + 0.5f), 0.0f,
          regionWorldSize.y * (static_cast<float>(region->Y) + 0.5f)};
}

void ClientRealmState::OnCameraMoved() {
  if (IRealmDisplays* displays = Displays()) displays->UpdateProgressBarPositions();
}

}  // namespace ZarizadirEzoder
