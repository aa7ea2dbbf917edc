/*
 * Runs the realm screen's interface from frame to frame: the popups, the options panel of the
 * selected cell, the selection highlight and the interface's scale. The realm state owns the
 * selection, and the frame step compares it with what is shown and brings the panels into line, so
 * a selection made elsewhere is picked up too. Popups are offered through an ordered list of
 * checks, at most one opening per frame. A waiting flag or result is mostly dropped only once its
 * popup was accepted, so a refused one is offered again.
 */
#include "ui/realm/UIManager.h"

#include "ui/realm/ConstructionPanelUnlockAnimator.h"

#include <algorithm>
#include <cmath>

#include "base/CompositeFormat.h"
#include "engine/core/layers.h"
#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "quests/client/ClientRealmQuests.h"
#include "realm/client/ClientGatedContent.h"
#include "realm/client/ClientRealmState.h"
#include "tuning/GatedContentTypeInfo.h"
#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RegionGrid.h"
#include "shell/ClientComponent.h"
#include "ui/framework/Localize.h"
#include "ui/panels/AdvisorPanels.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/CellInfoPanel.h"
#include "ui/realm/ConstructionOptionsPanel.h"
#include "ui/realm/ConstructionPopupPanel.h"
#include "ui/realm/GrazerOptionsPanel.h"
#include "ui/realm/RealmMenuPanel.h"
#include "ui/realm/RealmPopupInitialisers.h"
#include "ui/realm/TopPanel.h"
#include "ui/realm/GridCellIcon.h"
#include "ui/realm/HexSelection.h"
#include "ui/realm/HighlightRenderer.h"
#include "quests/shared/HeroesCategoriesDetails.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientGatedContent.h"
#include "tuning/GatedContentTypeInfo.h"
#include "quests/shared/Gift.h"
#include "tuning/BattleSystemSetup.h"
#include "ui/panels/PanelInitialisers.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "ui/realm/SelectionItems.h"
#include "ui/realm/ShopPanels.h"

namespace ZarizadirEzoder {

using T = GamePanelType;

int32_t UIManager::UIBaseLayer() { return engine::Layers::index("Vistra"); }
int32_t UIManager::UIOverlayLayer() { return engine::Layers::index("Vistra2"); }

UIManager::UIManager(::ZarizadirEzoder::ClientRealmState* clientRealmState) : m_clientRealmState(clientRealmState) {
  // The popups that open one at a time, in the order they are offered.
  m_orderedPopupPanels = {
      [this] { return TryShowPostBattlePanel(); },
      [this] { return TryShowRegistrationOrCrossPlatformGoldReward(); },
      [this] { return TryShowRealmResetCompensationGoldReward(); },
      [this] { return TryShowShopTransactionResult(); },
      [this] { return TryShowEndOfDecade(); },
      [this] { return TryShowGiftResult(); },
      [this] { return TryShowUnlockedGatedContent(); },
      [this] { return TryShowQuestReports(); },
      [this] { return TryShowCompletedMasters(); },
      [this] { return TryShowKingsPathOptions(); },
      [this] { return TryShowRaiderInvaderEvent(); },
      [this] { return TryShowRegistrationPanel(); },
      [this] { return TryShowWaterSourcesBlockedPopupWithCameraPan(); },
  };
  // Without the interface's root the handle stays empty, and AspectSizeAdjustment then does
  // nothing.
  if (engine::Transform* root = ClientComponent::UIRoot.get())
    m_goGameUI = engine::Handle<engine::Transform>(root->find("UICamera/GameUI"));
  AspectSizeAdjustment();
  m_selectionHighlight = HighlightRenderer::CreateCellHighlight();
  // The marker's first drawn part tells when the view has left the selection.
  if (engine::SceneObject* marker = m_selectionHighlight ? m_selectionHighlight->Obzet() : nullptr) {
    // Inactive parts are searched too, since the marker may be hidden at this point. The component
    // is added only where it is not there yet.
    std::vector<engine::Renderer*> drawn = marker->find_components_below<engine::Renderer>(true);
    if (!drawn.empty() && !drawn.front()->scene_object()->get_component<HexSelection>())
      drawn.front()->scene_object()->add_component<HexSelection>().RealmState = m_clientRealmState;
  }
}

UIManager::~UIManager() {
  // A manager that goes without the scene's end takes its highlight along.
  if (m_selectionHighlight)
    for (const auto& kept : HighlightRenderer::CellHighlights())
      if (kept.get() == m_selectionHighlight) {
        // The pointer is only compared with the registry's entries, so a highlight the registry
        // has already dropped is not touched. The loop ends right after the removal because the
        // collection being walked has changed.
        HighlightRenderer::RemoveCellHighlight(m_selectionHighlight);
        break;
      }
  m_selectionHighlight = nullptr;
  for (auto& [cell, list] : m_gridCellIconLists)
    for (auto& [id, shown] : list)
      if (shown.Icon) shown.Icon->Destroy();
}

bool UIManager::TutorialActive() const { return m_clientRealmState && m_clientRealmState->TutorialActive(); }

// ---- the frame and realm updates ----------------------------------------------------------------

void UIManager::FrameStepUpdate(float deltaTime, bool) {
  // Repeated every frame so that the scale follows a resized window.
  AspectSizeAdjustment();
  // A new selection (made by a tap, a panel or the tutorial) gets its item
  // for the cell information panel.
  if (m_clientRealmState && m_clientRealmState->CurrentSelection() != m_detailsSelection) SetupCellInfo(false);
  // Popups come first: one that opens clears the selection, and the highlight and the options
  // panel below then follow within the same frame.
  ShowOrderedPopupPanels();
  if (m_unlockAnimator) m_unlockAnimator->FrameStepUpdate();
  UpdateHighlightedItems(deltaTime);
  UpdateSelectionHighlight();
  if (m_gamePanelManager) {
    m_gamePanelManager->FrameStepUpdate(deltaTime);
    m_gamePanelManager->UpdateAdvisorPanel();
    // Called every frame without a forced refresh; it returns early unless the cell, its panel or
    // the cell's condition has changed.
    SetSelectionOptionsPanel(m_clientRealmState ? m_clientRealmState->SelectedCell() : nullptr, false);
  }
  UpdateCellIcons();
  if (m_shopShortcutsPopup && m_shopShortcutsPopup->IsVisible()) m_shopShortcutsPopup->FrameStepUpdate();
  UpdateSelectionMarks();
  HandleEscape();
  // Cleared after HandleEscape has read it, so a press handled elsewhere earlier in the frame
  // keeps the menu shut once and does not block the next press.
  EscapeHandled = false;
  m_ignoreButtonClickForShortcutsPanel = false;
}

void UIManager::HandleEscape() {
  if (!m_gamePanelManager || !engine::Input::key_down(engine::Key::Escape)) return;
  auto* menu = m_gamePanelManager->FindCachedPanelAs<RealmMenuPanel>(T::RealmMenuPanel);
  // Escape counts only while the realm's menu bar is shown or on its way in, and not while a mouse
  // button is held.
  if (!menu || !(menu->IsVisible() || menu->IsBeingShown())) return;
  for (int button = 0; button < 3; ++button)
    if (engine::Input::mouse_button(button)) return;
  // Hiding the shortcuts may use up the press, so EscapeHandled is read only after this call.
  TryHideVisibleShopShortcutsPanel(nullptr);
  if (EscapeHandled || m_gamePanelManager->ActivePanelIsOverlay()) return;
  // The first Escape lets the selected cell go, with its options.
  if (m_clientRealmState && m_clientRealmState->SelectedCell()) {
    m_clientRealmState->ClearSelection();
    return;
  }
  // A request for a panel the client cannot make would wait in the queue
  // for ever: without the game menu the menu bar says so instead.
  if (m_gamePanelManager->CanMakePanel(T::GameMenuPanel))
    m_gamePanelManager->ShowGameMenuPanel();
  else
    menu->OnEscape();
}

void UIManager::UpdateSelectionMarks() {
  VorudizovEdade::GridCell* selected = m_clientRealmState ? m_clientRealmState->SelectedCell() : nullptr;
  // The height levels show on the construction menu's terrain page, and
  // after a refused terrain change asked for them until the selection moves.
  if (m_selectionHighlight && m_selectionHighlight->HeightLevels()) {
    const auto* construction =
        m_gamePanelManager
            ? m_gamePanelManager->FindCachedPanelAs<const ConstructionOptionsPanel>(T::ConstructionOptionsPanel)
            : nullptr;
    // Worked out afresh every frame, and switched only on a difference. UpdateSelectionHighlight
    // runs earlier in the frame and drops the automatic flag when the selection moves, so the
    // levels go off in that same frame.
    const bool heights =
        (construction && construction->IsVisible() && construction->ShowCellHeights()) || m_heightLevelsAutoEnabled;
    if (m_selectionHighlight->HeightLevels()->Enable() != heights) m_selectionHighlight->EnableInfoHeightLevels(heights);
  }
  if (!selected) {
    // The test for an empty list avoids clearing again in every frame without a selection.
    if (!m_neighbourBonusIcons.empty()) ClearNeighbourBonusIcons();
    return;
  }
  ::GridCellType changeType = ::GridCellType::None;
  // Without a construction popup the type stays None and the icons show. With one, the type it
  // offers is used, but an upgrade or a confirmation hides the icons.
  bool show = true;
  if (m_gamePanelManager && m_gamePanelManager->ConstructionPopupActive())
    if (const auto* popup =
            m_gamePanelManager->FindCachedPanelAs<const ConstructionPopupPanel>(T::ConstructionPopupPanel)) {
      changeType = popup->CellType();
      show = !popup->ShownForUpgrade() && !popup->IsConfirmAction();
    }
  ShowNeighbourBonusIcons(selected, changeType, show);
}

void UIManager::PostRealmDeserialization(int32_t ackID, bool first) {
  if (m_gamePanelManager) m_gamePanelManager->PostRealmDeserialization(ackID, first);
  if (::ZarizadirEzoder::CellInfoPanel* info = CellInfo()) info->RealmChanged();
}

::ZarizadirEzoder::CellInfoPanel* UIManager::CellInfo() const {
  return m_gamePanelManager
             ? m_gamePanelManager->GetPanelAs<::ZarizadirEzoder::CellInfoPanel>(T::CellInfoPanel)
             : nullptr;
}

// Brings the selection's details and the information panel into line with the realm state. The
// frame step calls it when the selection differs from the one last handled, OnItemReselected when
// the same item is tapped again.
void UIManager::SetupCellInfo(bool reselected) {
  if (!m_clientRealmState) return;
  const std::optional<SelectionItem>& current = m_clientRealmState->CurrentSelection();
  if (!current) {
    m_selectionDetails.reset();
    // Emptied as well, so it equals the empty selection and the frame step does not call here
    // again every frame.
    m_detailsSelection.reset();
    return;
  }
  // The details are kept only for a reselection of the item they were made for; the panel is then
  // set up again with the same object. In the other cases new ones are made.
  if (!reselected || !m_selectionDetails || m_detailsSelection != current) {
    m_selectionDetails = SelectionItemDetails::Make(current, m_clientRealmState);
    m_detailsSelection = current;
  }
  if (::ZarizadirEzoder::CellInfoPanel* info = CellInfo()) info->Setup(m_selectionDetails);
}

void UIManager::UpdateTutorialComponents() {
  if (m_gamePanelManager) m_gamePanelManager->UpdateAdvisorPanel();
}

// ---- the selection ----------------------------------------------------------------------------------

SelectionOptionsPanel* UIManager::ActiveOptionsPanel() const {
  // Null without a panel manager, without an active options panel, or when that panel is of
  // another class; callers test for it.
  return m_gamePanelManager ? dynamic_cast<SelectionOptionsPanel*>(m_gamePanelManager->ActiveOptionsPanel()) : nullptr;
}

bool UIManager::IsShowingContructionOptions() const {
  const SelectionOptionsPanel* active = ActiveOptionsPanel();
  return active && active->PanelType() == T::ConstructionOptionsPanel;
}

// Asks whether the selection may change and, if so, applies the change to the panels. A null item
// stands for selecting nothing and skips the question to the active options panel. False means
// that nothing was changed here.
bool UIManager::TryChangeSelection(const SelectionItem* item) {
  if (m_gamePanelManager && !m_gamePanelManager->CanAutoDismissPanel()) return false;
  if (item)
    if (const SelectionOptionsPanel* active = ActiveOptionsPanel();
        active && !active->ChangeSelectionAllowed(*item->Cell()))
      return false;
  // Swallows one tap. The flag is used up only when the checks above let the tap through, so a tap
  // they refuse leaves it set for the next one.
  if (m_clientRealmState && m_clientRealmState->DismissNextFingerUp) {
    m_clientRealmState->DismissNextFingerUp = false;
    return false;
  }
  ChangeSelectionActual(item, false);
  return true;
}

void UIManager::ChangeSelectionActual(const SelectionItem& item, bool forced) { ChangeSelectionActual(&item, forced); }

// Offers the panel of an enemy tower or camp, then updates the options panel. A null item, or an
// item without a cell, closes the options panel.
void UIManager::ChangeSelectionActual(const SelectionItem* item, bool forced) {
  VorudizovEdade::GridCell* cell = item ? item->Cell() : nullptr;
  if (cell) {
    if (cell->IsCompleteEnemyTower())
      HandleEnemyTowerSelection(*cell);
    else if ((cell->IsInvaderCamp() || cell->IsRaiderCamp()) && m_gamePanelManager)
      m_gamePanelManager->TryShowEnemyInvaderPanel(cell);
    // A forced change takes no resource pickups. It rebuilds the panel even for the same cell if
    // the cell's type is no longer the one the panel was set up with.
    if (forced) {
      const SelectionOptionsPanel* active = ActiveOptionsPanel();
      SetSelectionOptionsPanel(cell, active && active->CellType() != cell->CellType);
      return;
    }
    if (m_clientRealmState) m_clientRealmState->TryTakeResourcePickups(*cell);
  }
  SetSelectionOptionsPanel(cell, false);
}

// Leads to the tower's panel or to a message saying why it cannot open. The road to the castle is
// checked first, so an unconnected tower that is also frozen reports the missing road.
void UIManager::HandleEnemyTowerSelection(VorudizovEdade::GridCell& cell) {
  if (!m_clientRealmState) return;
  auto message = [this](LocalizedStringID id) { m_clientRealmState->ShowMessage(Localize(id), false, 0.0f, true); };
  if (!cell.IsPathOrEnemyTowerConnectedToCastle()) {
    message(LocalizedStringID::EnemyTower_Condition_BuildRoad);
    return;
  }
  if (!m_gamePanelManager) return;
  // With the tower panel already open, a tap closes it if the tapped tower is no longer active and
  // otherwise leaves it as it is.
  if (m_gamePanelManager->ActivePanelType() == T::EnemyTowerPanel) {
    if (!cell.Active()) m_gamePanelManager->HidePanel(T::EnemyTowerPanel);
    return;
  }
  if (!m_gamePanelManager->CanAutoDismissPanel()) return;
  // An inactive tower that is neither frozen nor flooded gives no message. A cell without a grid
  // passes 0 as the region's progress.
  if (cell.Active())
    m_gamePanelManager->TryShowEnemyTowerPanel(&cell, cell.HexGrid ? cell.HexGrid->RegionGrid.ProgressIndex : 0);
  else if (cell.IsIce())
    message(LocalizedStringID::EnemyTower_Message_Frozen);
  else if (cell.IsFlooded())
    message(LocalizedStringID::EnemyTower_Message_Flooded);
}

void UIManager::OnItemReselected(const SelectionItem&) {
  // The options panel follows the cell in the frame step.
  SetupCellInfo(true);
}

// Makes the options panel match the cell: finds the panel that should serve it, compares that with
// the active one and swaps them if needed. Called every frame, so the usual case has to end
// without touching a panel. Null means no cell and closes the active panel.
void UIManager::SetSelectionOptionsPanel(VorudizovEdade::GridCell* cell, bool forceRefresh) {
  if (!m_gamePanelManager) return;
  GamePanelManager& panels = *m_gamePanelManager;

  // 1. The first panel that serves the cell.
  SelectionOptionsPanel* candidate = nullptr;
  // A locked cell, or one held by an invader lock, gets no candidate; the comparison below then
  // sees a change and closes whatever is active.
  if (cell && cell->IsUnlocked() && !cell->HasInvaderLock()) {
    // The order decides when more than one panel can handle the cell: the first that accepts it
    // wins.
    for (T type : {T::ConstructionOptionsPanel, T::StructureOptionsPanel, T::GrazerOptionsPanel}) {
      auto* panel = panels.GetPanelAs<SelectionOptionsPanel>(type);
      if (panel && panel->CanHandle(*cell)) {
        candidate = panel;
        break;
      }
    }
  }
  SelectionOptionsPanel* active = ActiveOptionsPanel();

  // 3. Under a modal panel only the advisor lets an options panel show.
  bool allowShow = true;
  if (panels.HasActiveModalPanel()) allowShow = panels.ActivePanelType() == T::AdvisorPanel;
  // The active panel is left standing here and only menus that no longer fit the cell are closed.
  // Without a candidate the code goes on, so an outdated panel is still hidden under a modal one.
  if (candidate && !allowShow) {
    candidate->CloseInvalidCapabilityMenuPanels(*cell);
    return;
  }

  // 4, 5. What changed against the active panel.
  bool changed = candidate != active;
  if (active) {
    // Example: when another cell of the same kind is selected, candidate and active are one panel,
    // but its cell differs, so it is hidden and set up again.
    changed = changed || active->Cell() != cell;
    if (candidate == active && cell) {
      // The panel keeps the type, water and path connection it was set up with; a difference from
      // the live cell means its contents are out of date.
      const bool typeChanged = cell->CellType != active->CellType();
      const bool waterChanged =
          cell->IsBreakableIce() != active->IsBreakableIce() || cell->HasWater() != active->HasWater();
      // While the popup is placing a path or a bridge, a changed connection does not count, so the
      // options panel is not rebuilt beneath the popup.
      bool connectionChanged = cell->HasConnectedPathNeighbours() != active->IsConnected();
      if (panels.ConstructionPopupActive())
        if (auto* popup = panels.FindCachedPanelAs<ConstructionPopupPanel>(T::ConstructionPopupPanel);
            popup && (popup->CellType() == ::GridCellType::Path || popup->CellType() == ::GridCellType::Bridge))
          connectionChanged = false;
      changed = changed || typeChanged || waterChanged || connectionChanged;
    }
  }

  // 6. Nothing to do.
  if (!(active && !allowShow) && !forceRefresh && !changed) return;

  // 7, 8. The old panel goes, the new one comes.
  if (active) {
    // Hiding has to come first: candidate and active can be the same panel, and the reverse order
    // would hide what was just shown.
    active->Hide(false);
    panels.SetActiveOptionsPanel(nullptr);
  }
  if (allowShow && candidate) {
    candidate->SetupAndShow(*cell);
    panels.SetActiveOptionsPanel(candidate);
  }
}

// ---- clicks and touches ------------------------------------------------------------------------------

void UIManager::OnAdvicePanelFocus() {
  // Pans to the tutorial's focus cell, but only while the player could move the camera too. The
  // cast also covers a missing focus cell.
  if (!m_clientRealmState) return;
  const IRealmCamera* camera = m_clientRealmState->RealmCamera();
  if (!camera || !camera->Controllable()) return;
  if (const auto* cell = dynamic_cast<const ClientGridCell*>(m_clientRealmState->TutorialFocusCell()))
    m_clientRealmState->TryPanCamera(cell->Position, 1.0f, 1.0f, {});
}

bool UIManager::OnGridCellClicked(VorudizovEdade::GridCell& cell, engine::SceneObject* button) {
  // Tells the caller whether the active options panel took the click; without a panel the answer
  // is false.
  SelectionOptionsPanel* active = ActiveOptionsPanel();
  return active && active->OnGridCellClicked(cell, button);
}

bool UIManager::IsOptionsPanelShowingActionIcons() const {
  const SelectionOptionsPanel* active = ActiveOptionsPanel();
  return active && active->IsShowingActionIcons();
}

// ---- the interface's scale -------------------------------------------------------------------------------

float UIManager::ScaleForAspect(float width, float height) {
  // Screens at least as wide as the minimum aspect keep scale 1; narrower ones shrink in
  // proportion, so half the minimum aspect gives 0.5. A height of zero or less gives 1 and avoids
  // the division.
  if (height <= 0) return 1.0f;
  const float aspect = width / height;
  return aspect < MinAspect ? aspect / MinAspect : 1.0f;
}

void UIManager::AspectSizeAdjustment() {
  engine::Transform* gameUI = m_goGameUI.get();
  if (!gameUI) return;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const float s = ScaleForAspect(w, h);
  m_scaleAspect = s;
  // The same factor on all three axes keeps the interface's proportions.
  gameUI->set_local_scale(engine::Vector3{s, s, s});
  m_scaleAdjustmentRequired = h > 0 && w / h < MinAspect;
}

// ---- the popups opened one at a time -------------------------------------------------------------------------

bool UIManager::ShowOrderedPopupPanels() {
  if (!m_gamePanelManager) return false;
  // A modal panel normally ends the round here. Among the exceptions are a shop result waiting to
  // be shown and an open voucher tab, which let the checks run; each check and the panel manager
  // then still decide for themselves.
  if (m_gamePanelManager->HasActiveModalPanel()) {
    const bool registrationReward =
        m_clientRealmState && m_gamePanelManager->ActivePanelType() == T::NewRegistrationPanel &&
        m_clientRealmState->ShowRegistrationGoldReward && m_clientRealmState->RealmResetCompensationGoldReward != 0;
    const bool shopResult = m_clientRealmState && m_clientRealmState->LastShopTransactionResult.has_value();
    const bool voucherTab = m_gamePanelManager->CurrentFinancePanelGroupTab() == FinancesPanelGroupTabType::Voucher;
    if (!registrationReward && !shopResult && !voucherTab) return false;
  }
  // The position in the list is the priority, and the first success ends the round, so later
  // checks wait for another frame. The checks use the panel manager without testing it, relying on
  // the test at the top.
  for (const PopupCheck& check : m_orderedPopupPanels) {
    if (!check()) continue;
    if (m_clientRealmState) m_clientRealmState->ClearSelection();
    HideSelectionHighlight();
    return true;
  }
  return false;
}

bool UIManager::TryShowPostBattlePanel() {
  if (!m_clientRealmState || m_clientRealmState->TutorialActive() || !m_clientRealmState->BattleResults()) return false;
  // The panel keeps its copy; the realm state drops its results once the
  // player confirms them.
  return m_gamePanelManager->TryShowPostBattlePanel(m_clientRealmState->BattleResults());
}

bool UIManager::TryShowEndOfDecade() {
  if (!m_clientRealmState || m_clientRealmState->TutorialActive()) return false;
  const ::HeroesCategoriesDetails* heroes = m_clientRealmState->HeroesDetails();
  if (!heroes || !heroes->DecadeEnded()) return false;
  // A decade panel already on screen is hidden first, so the request below opens it anew.
  if (m_gamePanelManager->ActivePanelType() == T::DecadeEndPanel) m_gamePanelManager->HideCurrentPanel(false);
  return m_gamePanelManager->TryShowDecadeEndPanel();
}

bool UIManager::TryShowQuestReports() {
  // Reports wait until unlocked content has been dealt with. The realm's quests go first; the
  // battle quests are asked only if those show nothing.
  if (!m_clientRealmState || m_clientRealmState->HasPendingUnlockedContent()) return false;
  if (ClientRealmQuests* quests = m_clientRealmState->RealmQuests(); quests && quests->TryShowQuestReports())
    return true;
  ClientBattleQuests* battle = m_clientRealmState->BattleQuests();
  return battle && battle->TryShowQuestReports();
}

// Plays the unlock of the given types on a copy of the construction menu, leaving the real menu
// untouched. Any earlier copy is removed first, so at most one exists, and an empty list merely
// removes it.
void UIManager::ShowConstructionPanelUnlocks(const std::vector<::GridCellType>& types) {
  HideConstructionPanelUnlocks();
  if (!m_clientRealmState || !m_gamePanelManager || types.empty()) return;
  GamePanel* menu = m_gamePanelManager->GetPanel(T::ConstructionOptionsPanel);
  engine::Transform* node = menu ? menu->Transform() : nullptr;
  if (!node) return;
  // A still copy of the menu: its buttons take no touches while it plays.
  engine::SceneObject* copy = engine::instantiate(*node->scene_object(), node->parent());
  if (!copy) return;
  copy->set_name(node->scene_object()->name() + "UnlockSnapshot");
  // Switched on explicitly, since the menu it was copied from may be hidden at the time.
  copy->set_active(true);
  m_unlockSnapshot = engine::Handle<engine::SceneObject>(copy);
  m_unlockAnimator = std::make_unique<ConstructionPanelUnlockAnimator>(*m_clientRealmState, *copy, types);
}

void UIManager::HideConstructionPanelUnlocks() {
  // The animator works on the copy, so it is finished and released before the copy is destroyed.
  // Calling this with nothing playing is harmless.
  if (m_unlockAnimator) m_unlockAnimator->Finish();
  m_unlockAnimator.reset();
  if (engine::SceneObject* copy = m_unlockSnapshot.get()) engine::destroy_now(copy);
  m_unlockSnapshot = {};
}

// ---- the celebrations of rewards, gifts and unlocks

namespace {

// A gift of gold from the celebration type's name, which the panel manager
// reads as the gift's kind.
std::shared_ptr<const ::Gift> GoldGift(CelebrationType from, int32_t amount) {
  auto gift = std::make_shared<::Gift>();
  gift->GifterName = std::string(engine::EnumNames<CelebrationType>::name(from));
  gift->GifterValue = amount;
  // Elements is optional and has to be created before anything can be added to it.
  gift->Elements.emplace();
  gift->Elements->push_back(std::make_unique<::Gift::GiftElement>(GiftElementType::Gold, amount));
  return gift;
}

}  // namespace

bool UIManager::TryShowGiftCelebration(std::shared_ptr<const ::Gift> gift) {
  // Kept here: a request the panel manager defers reads the gift later.
  m_celebratedGift = std::move(gift);
  return m_gamePanelManager->TryShowGiftCelebrationPanel(*m_celebratedGift);
}

bool UIManager::TryShowGoldReward(int32_t rewardType, bool crossPlatform) {
  if (!m_clientRealmState || TutorialActive()) return false;
  const BattleSystemSetup* settings = m_clientRealmState->BattleSystemSettings();
  // The cast turns a negative reward type into a huge index, so the single upper bound test
  // rejects it as well.
  const auto index = static_cast<std::size_t>(rewardType);
  if (!settings || !settings->GoldAwardedToPlayers || index >= settings->GoldAwardedToPlayers->size()) return false;
  const int32_t amount = (*settings->GoldAwardedToPlayers)[index];
  if (amount <= 0) return false;
  return TryShowGiftCelebration(
      GoldGift(crossPlatform ? CelebrationType::CrossPlatformGift : CelebrationType::RegistrationGift, amount));
}

bool UIManager::TryShowRegistrationOrCrossPlatformGoldReward() {
  if (!m_clientRealmState || TutorialActive()) return false;
  using R = BattleSystemSetupPlayerGoldRewardTypes;
  // A waiting registration reward comes before the cross-platform one: if it cannot be shown now,
  // the method gives up for this frame and leaves the other waiting. Each flag falls only after
  // its celebration was accepted.
  if (m_clientRealmState->ShowRegistrationGoldReward) {
    if (!TryShowGoldReward(static_cast<int32_t>(R::RegistrationGold), false)) return false;
    m_clientRealmState->ShowRegistrationGoldReward = false;
    return true;
  }
  if (!m_clientRealmState->ShowCrossPlatformGoldReward) return false;
  if (!TryShowGoldReward(static_cast<int32_t>(R::CrossPlatformGold), true)) return false;
  m_clientRealmState->ShowCrossPlatformGoldReward = false;
  return true;
}

bool UIManager::TryShowRealmResetCompensationGoldReward() {
  if (!m_clientRealmState || TutorialActive()) return false;
  const int32_t amount = m_clientRealmState->RealmResetCompensationGoldReward;
  if (amount <= 0) return false;
  if (!TryShowGiftCelebration(GoldGift(CelebrationType::RealmResetCompensationGift, amount))) return false;
  // Zeroing the amount marks the compensation as shown; until then it is offered again in later
  // rounds.
  m_clientRealmState->RealmResetCompensationGoldReward = 0;
  return true;
}

bool UIManager::TryShowGiftResult() {
  if (!m_clientRealmState || TutorialActive() || !m_clientRealmState->LastGiftResult) return false;
  if (!TryShowGiftCelebration(m_clientRealmState->LastGiftResult)) return false;
  // Only the realm state's reference is dropped; m_celebratedGift still holds the gift for the
  // panel.
  m_clientRealmState->LastGiftResult.reset();
  return true;
}

// Works through the unlocked contents from the front. Some are accepted without a popup, and the
// first that needs one ends the loop. It can therefore send orders and still return false, when
// the list runs empty or the rating panel is refused.
bool UIManager::TryShowUnlockedGatedContent() {
  if (!m_clientRealmState || !m_clientRealmState->HasPendingUnlockedContent()) return false;
  ClientGatedContent* gates = m_clientRealmState->ClientGatedContentRecord();
  if (!gates) return false;
  // Acceptance takes a content off the list, so each pass sees a shorter one.
  while (!gates->LastUnlocked().empty()) {
    const GatedContentType content = gates->LastUnlocked().front();
    if (content == GatedContentType::FellAll || content == GatedContentType::HarvestAll ||
        GatedContentTypeInfo::IsRenown(content)) {
      const std::size_t before = gates->LastUnlocked().size();
      m_clientRealmState->IssueUnlockRewardsAcceptedOrder(content);
      // If the order did not shorten the list, the entry is taken off here; otherwise the loop
      // would meet the same front entry for ever.
      if (gates->LastUnlocked().size() >= before) gates->RemoveLastUnlocked(content);
      continue;
    }
    if (content == GatedContentType::RateUs) {
      // A refusal leaves the entry in the list, so the rating panel is offered again later.
      if (!m_gamePanelManager->TryShowRateUsPanel(false)) return false;
      m_clientRealmState->IssueUnlockRewardsAcceptedOrder(content);
      return true;
    }
    // No acceptance is sent from here, so the content stays at the front of the list for now. The
    // first master unlock is celebrated as Masters in general instead of under its own content.
    return m_gamePanelManager->TryShowCelebrationPanel(
        content == gates->FirstMasterUnlock() ? GatedContentType::Masters : content);
  }
  return false;
}

bool UIManager::TryShowCompletedMasters() {
  if (!m_clientRealmState || m_clientRealmState->LastCompletedMasters.empty()) return false;
  // Copied out of the set, because the entry is erased below while the value is still in use.
  const ::MasterType master = *m_clientRealmState->LastCompletedMasters.begin();
  if (!m_gamePanelManager->TryShowPanel(T::CelebrationPanel, std::make_shared<MastersCompleteInitialiser>(master)))
    return false;
  m_clientRealmState->LastCompletedMasters.erase(master);
  return true;
}

bool UIManager::TryShowKingsPathOptions() {
  // Waits until the completed masters have all been celebrated, so the choice does not come before
  // them.
  if (!m_clientRealmState || !m_clientRealmState->LastCompletedMasters.empty()) return false;
  ClientRealmQuests* quests = m_clientRealmState->RealmQuests();
  if (!quests || !quests->KingsPathAdvanced) return false;
  const int32_t stage = quests->KingsPathStage();
  // A stage whose choice was already shown is not shown twice, even if KingsPathAdvanced is set
  // again for it.
  if (m_displayedKingsPathCoices.count(stage)) return false;
  if (!m_gamePanelManager->TryShowKingsPathPanel(stage)) return false;
  quests->KingsPathAdvanced = false;
  m_displayedKingsPathCoices.insert(stage);
  return true;
}

bool UIManager::TryShowRaiderInvaderEvent() {
  if (!m_clientRealmState || m_clientRealmState->TutorialActive()) return false;
  const auto& events = m_clientRealmState->RaiderInvaderEvents();
  if (events.empty() || !m_gamePanelManager->TryShowRaidersInvadersPanel(events.front().get())) return false;
  m_clientRealmState->RemoveFirstRaiderInvaderEvent();
  return true;
}

bool UIManager::TryShowRegistrationPanel() {
  if (!m_clientRealmState || !m_clientRealmState->ShowRegistration) return false;
  if (!m_gamePanelManager->TryShowPanel(T::NewRegistrationPanel)) return false;
  m_clientRealmState->ShowRegistration = false;
  return true;
}

engine::SceneObject* UIManager::UnblockWaterButton() const {
  auto* top = m_gamePanelManager ? m_gamePanelManager->FindCachedPanelAs<TopPanel>(T::TopPanel) : nullptr;
  return top ? top->UnblockWaterButtonObject() : nullptr;
}

// Tells the player once that the water sources are blocked and brings up the unblock button. The
// visible button also serves as the memory of having told: while it shows, the popup is not
// repeated, and hiding it when the sources are free again allows the next warning.
bool UIManager::TryShowWaterSourcesBlockedPopupWithCameraPan() {
  if (!m_clientRealmState) return false;
  auto* top = m_gamePanelManager->GetPanelAs<TopPanel>(T::TopPanel);
  if (!top) return false;
  if (!m_clientRealmState->WaterSourcesBlocked) {
    top->ShowUnblockWater(false);
    return false;
  }
  if (top->IsShowingUnblockWater()) return false;
  if (!m_gamePanelManager->TryShowPanel(
          T::AdvisorPanel, std::make_shared<AdvisorPanelInitialiser>(Localize(LocalizedStringID::Water_Sources_Blocked),
                                                                     false, [this] { OnWatersourceBlockedAdvice1Closed(); })))
    return false;
  // The button appears only once the advisor has accepted the message; a refused message is tried
  // again in a later round. The highlight stays on until the second piece of advice is closed.
  top->ShowUnblockWater(true);
  if (engine::SceneObject* button = top->UnblockWaterButtonObject()) HighlightWidget(*button, true, -1, 0, 1);
  return true;
}

// Second step of the chain: closing the first message opens one about the highlighted button, and
// closing that one ends the highlight.
void UIManager::OnWatersourceBlockedAdvice1Closed() {
  if (!m_gamePanelManager) return;
  m_gamePanelManager->TryShowPanel(
      T::AdvisorPanel,
      std::make_shared<AdvisorPanelInitialiser>(Localize(LocalizedStringID::Water_Sources_Blocked_Highlight_Message),
                                                false, [this] { OnWatersourceBlockedAdvice2Closed(); }));
}

void UIManager::OnWatersourceBlockedAdvice2Closed() {
  if (engine::SceneObject* button = UnblockWaterButton()) HighlightWidget(*button, false, -1, 0, 1);
}

// ---- texts ------------------------------------------------------------------------------------------------------

UIManager::TimeText UIManager::TimePartial(float timeSeconds, TimeHelpers::TimeFormat format) {
  // Picks the largest unit that is not zero and, depending on the format, the next smaller one
  // beside it. Only that neighbour is considered: 1 day, 0 hours and 50 minutes in the Dynamic
  // format gives just the day.
  int32_t days = 0, hours = 0, minutes = 0, seconds = 0;
  TimeHelpers::GetTimeFractions(timeSeconds, days, hours, minutes, seconds);
  const bool pair = format == TimeHelpers::TimeFormat::Pair;
  const bool dynamic = format == TimeHelpers::TimeFormat::Dynamic;
  auto pick = [&](int32_t big, int32_t small, LocalizedStringID pairId, LocalizedStringID singleId) {
    // Pair keeps a zero, Dynamic drops it: 2 days and 0 hours gives (2, 0) with the paired text
    // for Pair, but the text for days alone for Dynamic. Formats other than these two take the
    // single unit.
    if (pair || (dynamic && small > 0)) return TimeText{pairId, big, small};
    return TimeText{singleId, big, 0};
  };
  using L = LocalizedStringID;
  if (days >= 1) return pick(days, hours, L::Infopanel_Days_Hours, L::Infopanel_Days);
  if (hours >= 1) return pick(hours, minutes, L::Infopanel_Hours_Minutes, L::Infopanel_Hours);
  if (minutes >= 1) return pick(minutes, seconds, L::Infopanel_Minutes_Seconds, L::Infopanel_Minutes);
  // Below a minute the seconds stand alone in every format, zero included.
  return TimeText{L::Infopanel_Seconds, seconds, 0};
}

std::string UIManager::FormatTimePartial(float timeSeconds, TimeHelpers::TimeFormat format) {
  const TimeText text = TimePartial(timeSeconds, format);
  // Both numbers are passed even for a text with a single unit, where the second is 0.
  return StringFormat(Localize(text.Id), text.First, text.Second);
}

std::string UIManager::GetRankString(int32_t rankIndex, const std::string& starSymbol) {
  // Ranks count from zero and stop at three stars: 0 gives one, 1 gives two, 2 and above give
  // three. A negative index stands for no rank and gives an empty text.
  if (rankIndex < 0) return "";
  std::string stars;
  for (int32_t i = 0; i < std::min(rankIndex, 2) + 1; ++i) stars += starSymbol;
  return stars;
}

// ---- panel hooks --------------------------------------------------------------------------------------------------

// The realm interface settings pick where the height levels show: with
// HeightLevelsVisiblePanel off they come on as the construction menu opens on
// a construction page; with it on they go off as the menu closes. The frame
// step sets them again from the menu's page every frame.
void UIManager::OnPanelShowing(GamePanel& panel) {
  const ClientRealmUISetup* settings = ClientRealm::RealmUISettings().get();
  if (!settings || settings->HeightLevelsVisiblePanel || !m_selectionHighlight) return;
  const auto* construction = dynamic_cast<const ConstructionOptionsPanel*>(&panel);
  if (!construction) return;
  const std::optional<std::string> tab = construction->GetActiveTabName();
  // The tab's name only has to contain the word, so several construction pages can match; without
  // an active tab nothing is switched on.
  if (tab && tab->find("ConstructionTab") != std::string::npos) m_selectionHighlight->EnableInfoHeightLevels(true);
}

void UIManager::OnPanelHidden(GamePanel& panel) {
  const ClientRealmUISetup* settings = ClientRealm::RealmUISettings().get();
  if (!settings || !settings->HeightLevelsVisiblePanel || !m_selectionHighlight) return;
  if (dynamic_cast<const ConstructionOptionsPanel*>(&panel)) m_selectionHighlight->EnableInfoHeightLevels(false);
}

// ---- the selection highlight --------------------------------------------------------------------------------

void UIManager::HideSelectionHighlight() {
  if (m_selectionHighlight) m_selectionHighlight->Hide();
}

void UIManager::DestroySelectionHighlight() {
  // Every cell highlight goes with the registry, the selection's among them:
  // it is destroyed once.
  HighlightRenderer::Destroy();
  // Cleared so that the frame step, the panel hooks and the destructor, which test this pointer,
  // leave the destroyed highlight alone.
  m_selectionHighlight = nullptr;
}

// Stores the cells that stood in the way of a terrain change until the next highlight update shows
// them. A new call replaces the earlier set, and an empty set shows none. autoEnable also turns
// the height levels on, whether or not there are such cells.
void UIManager::SetTerrainChangeBlockingCells(VorudizovEdade::GridCell* forCell,
                                              std::set<const VorudizovEdade::GridCell*> cells, bool lowering,
                                              bool autoEnable) {
  if (autoEnable && m_selectionHighlight) {
    m_heightLevelsAutoEnabled = true;
    m_selectionHighlight->EnableInfoHeightLevels(true);
  }
  m_terrainBlockingCells = std::move(cells);
  if (m_terrainBlockingCells.empty()) return;
  m_terrainBlockingLowering = lowering;
  // The stored direction is changed only together with a set that is not empty, so it belongs to
  // the cells waiting to be shown.
  if (m_selectionHighlight) m_selectionHighlight->ShowBlockingCells(ClientGridCell::Of(forCell));
}

void UIManager::UpdateSelectionHighlight() {
  if (!m_selectionHighlight) return;
  const std::optional<SelectionItem> current =
      m_clientRealmState ? m_clientRealmState->CurrentSelection() : std::optional<SelectionItem>{};
  if (!current || !current->Cell()) {
    // The highlight is hidden only while it still has an item, so this does not repeat in every
    // frame without a selection.
    if (m_selectionHighlight->Item()) m_selectionHighlight->Hide();
    return;
  }
  // Only a different selection shows the highlight anew; it also ends the height levels that a
  // refused terrain change had turned on.
  if (m_selectionHighlight->Item() != current) {
    m_selectionHighlight->Show(*current);
    m_heightLevelsAutoEnabled = false;
  }
  // The cells that blocked a refused terrain change are shown once.
  const bool blocked = !m_terrainBlockingCells.empty();
  m_selectionHighlight->FrameStepUpdate(blocked ? &m_terrainBlockingCells : nullptr, m_terrainBlockingLowering);
  // Emptied right after the update has used them, so the next frame passes null instead of the
  // set.
  m_terrainBlockingCells.clear();
}

}  // namespace ZarizadirEzoder
