/*
 * Decides which panels are on screen in the realm scene and keeps that up to date every frame.
 * Modal panels compete for two slots, one normal and one overlay; a request passes through
 * TryShowPanel, which refuses it, parks it for a later frame or gives the panel its slot. The
 * frame step retries parked requests, then works out a filter (allowed) and a state (wanted) for
 * the six status panels, and shows those for which both hold. Panels report the start and end of
 * their transitions back here, and the lists built from these reports drive the modal updates and
 * the check for clicks on a moving panel.
 */
#include "ui/panels/GamePanelManager.h"

#include <algorithm>

#include "account/legal/TermsOfServicePanel.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/ui/layout.h"
#include "quests/client/GameActionClient.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/model/AvatarSettings.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "quests/client/ClientRealmQuests.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "ui/framework/GamePanelInfo.h"
#include "ui/framework/ICellOptionsPanel.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UICameraLayers.h"
#include "ui/panels/AdvisorPanels.h"
#include "ui/panels/ConfirmationPanels.h"
#include "ui/panels/DisconnectPanel.h"
#include "ui/panels/GenericDialogs.h"
#include "ui/panels/army/ArmySetupPanel.h"
#include "ui/panels/army/UnitCustomizationPanel.h"
#include "ui/panels/army/UnitSelectionPanel.h"
#include "ui/panels/army/CrestSetupPanel.h"
#include "ui/panels/army/NameSetupPanel.h"
#include "ui/panels/army/PortraitSetupPanel.h"
#include "ui/panels/army/PowerSetupPanel.h"
#include "ui/panels/army/SetupsPanelGroup.h"

namespace ZarizadirEzoder {

namespace {

using T = GamePanelType;

// The six status panels, in the order the frame step applies them.
constexpr T kStatusPanels[] = {T::UserInfoPanel, T::OutpostUserInfoPanel, T::TopPanel,
                               T::RealmMenuPanel, T::QuestsInfoPanel,     T::CellInfoPanel};

// Without display settings the default-constructed values apply. They are static so that the
// returned reference stays valid after the call.
const SmallScreenSettings& SmallScreenSetup() {
  static const SmallScreenSettings defaults;
  const ClientDisplaySetup* display = Client::DisplaySettings();
  return display ? display->SmallScreenSettings : defaults;
}

template <class C, class V>
bool Contains(const C& c, const V& v) {
  return std::find(c.begin(), c.end(), v) != c.end();
}

// Erases every element equal to v and keeps the order of the rest. A value that is absent changes
// nothing, so callers need no check first.
template <class C, class V>
void Remove(C& c, const V& v) {
  c.erase(std::remove(c.begin(), c.end(), v), c.end());
}

}  // namespace

GamePanelManager::GamePanelManager(IRealmInterfaceManager* uiManager, ::ZarizadirEzoder::ClientRealm* realm,
                                   ::ZarizadirEzoder::ClientRealmState* state,
                                   DynamicTextureManager* dynamicTextureManager)
    : PanelManager(dynamicTextureManager), m_uiManager(uiManager), m_clientRealm(realm), m_clientRealmState(state) {
  // Filters start open and states closed. The frame step computes four of the states itself, but
  // those of UserInfoPanel and OutpostUserInfoPanel are left alone there, so both bars stay hidden
  // until PostRealmDeserialization sets them. The filter of CellInfoPanel is likewise not touched
  // by the frame step and keeps the value given here.
  for (T type : kStatusPanels) m_nonModalPanelShowFilters[type] = true;
  for (T type : kStatusPanels) m_nonModalPanelShowStates[type] = false;
  if (SmallScreen()) SetModalPanelsOffset(SmallScreenSetup().ModalPanelsYOffsetAvoidingTopPanel);
  // The result is dropped on purpose: the call is made for its effect of having the panel made now
  // instead of at the first request.
  GetPanel(T::ConstructionOptionsPanel);
  // A static pointer shared by all buttons, so the manager constructed last is the one that
  // answers for clicks.
  UIButtonClick::ButtonClickRealm = this;
  // If the root, the camera node or its child is not found, the handle stays empty and
  // MoveRenderTexture does nothing.
  if (engine::Transform* root = ClientComponent::UIRoot.get()) {
    engine::Transform* camera = root->find("UICamera");
    if (engine::Transform* node = camera ? camera->find("Render2Texture") : nullptr)
      m_goRender2Texture = node->scene_object();
  }
}

GamePanelManager::~GamePanelManager() {
  // Clears the pointer only if it is still this manager's. If a newer manager was constructed
  // before this one went, it has registered itself already and must stay registered.
  if (UIButtonClick::ButtonClickRealm == this) UIButtonClick::ButtonClickRealm = nullptr;
}

// ---- helpers ----------------------------------------------------------------------------

bool GamePanelManager::TutorialActive() const {
  return m_clientRealmState && m_clientRealmState->TutorialActive();
}

bool GamePanelManager::SmallScreen() const { return Client::IsSmallScreen(); }

// Moves the common root of the modal panels, so one call shifts them all. The x offset is set to 0
// along with the new y. The search includes inactive nodes, so it also works while the root is
// switched off.
void GamePanelManager::SetModalPanelsOffset(float y) {
  engine::Transform* modal =
      TransformHelpers::FindIncludingInactive(ClientComponent::UIRoot.get(), ModalPanelsRootName);
  if (!modal) return;
  if (auto* anchor = modal->scene_object()->get_component<engine::ui::SideAnchor>())
    anchor->pixel_offset = engine::Vector2{0, y};
}

void GamePanelManager::MoveRenderTexture(const char* layerName) {
  if (engine::SceneObject* node = m_goRender2Texture.get()) node->layer = engine::Layers::index(layerName);
}

// Counts a panel as up from the moment it is being shown, not just once it is visible, so
// per-frame callers do not start the same show twice. Null gives false, which HideWithoutFade
// relies on.
bool GamePanelManager::IsUp(const GamePanel* panel) {
  return panel && (panel->IsBeingShown() || panel->IsVisible());
}

void GamePanelManager::ShowWithoutFade(GamePanel* panel) {
  if (panel && !IsUp(panel)) panel->Show(false);
}

void GamePanelManager::HideWithoutFade(GamePanel* panel) {
  if (IsUp(panel)) panel->Hide(false);
}

// ---- queries ----------------------------------------------------------------------------

GamePanel* GamePanelManager::ActivePanel() const {
  // The overlay takes precedence; the normal panel is the active one only while the overlay slot
  // is empty. HideCurrentPanel therefore closes the overlay first.
  return m_activeOverlayPanel ? m_activeOverlayPanel : m_activeNormalPanel;
}

GamePanelType GamePanelManager::ActivePanelType() const {
  const GamePanel* active = ActivePanel();
  return active ? active->PanelType() : T::None;
}

// Ignores the overlay slot, so it still names the normal panel while an overlay covers it.
GamePanelType GamePanelManager::ActiveNonOverlayPanelType() const {
  return m_activeNormalPanel ? m_activeNormalPanel->PanelType() : T::None;
}

// TryShowPanel refuses a type that is already active, so an open group panel is closed first and
// then shown afresh.
bool GamePanelManager::TryShowSeasonsPanelGroupPanel() {
  if (!CanAutoDismissPanel()) return false;
  if (ActivePanelType() == GamePanelType::SeasonsPanelGroupPanel) HideCurrentPanel(false);
  return TryShowPanel(GamePanelType::SeasonsPanelGroupPanel);
}

// The season is not used: the season change is shown through the same group panel.
bool GamePanelManager::TryShowSeasonChangePanel(SeasonType) { return TryShowSeasonsPanelGroupPanel(); }

// False only if a modal panel is active and reports UserMustClose. With nothing active the answer
// is true, so callers can use it directly as "a new panel may come".
bool GamePanelManager::CanAutoDismissPanel() const {
  const GamePanel* active = ActivePanel();
  if (!HasActiveModalPanel() || !active) return true;
  return !active->UserMustClose();
}

bool GamePanelManager::IsPanelVisible(GamePanelType type) const {
  // With nothing active, ActivePanelType is None as well, so a question about None would match
  // without the second test.
  if (ActivePanelType() == type && type != T::None) return true;
  const GamePanel* cached = FindCachedPanel(type);
  return cached && cached->IsVisible();
}

// Tries the made panels, then the remembered failures, and only then GetPanel, which may make the
// panel as a side effect. ApplyStatusPanels asks this every frame, so without the remembered
// failures a missing panel would be searched for again each time.
bool GamePanelManager::CanMakePanel(GamePanelType type) {
  if (FindCachedPanel(type)) return true;
  if (m_unmakeablePanels.contains(type)) return false;
  if (GetPanel(type)) return true;
  NoteUnmakeable(type);
  return false;
}

void GamePanelManager::NoteUnmakeable(GamePanelType type) {
  // Values that are no panel, and pages that belong to a group panel, are not remembered as
  // failures, so CanMakePanel tries them again on the next call.
  if (!GamePanelInfo::IsPanelValue(type) || GamePanelInfo::GroupPanelOf(type) != T::None) return;
  // The insertion fails for a type already in the set, which limits the warning to one per type.
  if (!m_unmakeablePanels.insert(type).second) return;
  engine::log::warning("Panel {}: no node \"{}\" in the interface, no template or no panel class; not looked for "
                       "again in this scene",
                       engine::EnumNames<GamePanelType>::to_string(type), GamePanel::PanelNodeName(type));
}

bool GamePanelManager::WaitingForCelebration() {
  if (!m_clientRealmState) return false;
  if (!m_clientRealmState->HasPendingQuestRewards() && !m_clientRealmState->HasPendingUnlockedContent()) return false;
  // Rewards that no panel can present must not count as waiting; otherwise they would keep
  // CellInfoPanel closed for as long as they are pending.
  return CanMakePanel(T::CelebrationPanel);
}

// True if the button lies beneath the node of a panel that is showing or hiding at the moment. A
// button that is inactive in the tree gives false without a search.
bool GamePanelManager::IsButtonPanelTransitioning(const engine::SceneObject& button) const {
  if (!button.active_in_tree()) return false;
  for (const GamePanel* panel : m_transitioningPanels)
    if (engine::Transform* node = panel->Transform())
      if (TransformHelpers::HasParent(&button.transform(), node)) return true;
  return false;
}

// Looks through all panels made so far, whether they are visible or not.
bool GamePanelManager::IsPanelButton(const engine::SceneObject& object) const {
  for (const auto& [type, panel] : m_panels)
    if (engine::Transform* node = panel->Transform())
      if (TransformHelpers::HasParent(&object.transform(), node)) return true;
  return false;
}

bool GamePanelManager::AreOptionsPanelsVisible() const {
  const T type = ActivePanelType();
  return type == T::GameMenuPanel || type == T::GameOptionsPanel;
}

bool GamePanelManager::IsSetupsPanelGroupVisible() const {
  // The group's pages belong to the army panels; the group counts as showing
  // one while its own panel is visible.
  const GamePanel* group = FindCachedPanel(T::SetupsPanelGroupPanel);
  return group && group->IsVisible();
}

bool GamePanelManager::IsRecordsPanelGroupVisible() const {
  const GamePanel* group = FindCachedPanel(T::RecordsPanelGroupPanel);
  return group && group->IsVisible();
}

bool GamePanelManager::IsBattlePanelVisible() const {
  const T type = ActivePanelType();
  return type == T::BattleTypePanel || type == T::MissionsBattlePanel || type == T::QuestBattlePanel;
}

bool GamePanelManager::ConstructionPopupActive() const {
  return IsUp(FindCachedPanel(T::ConstructionPopupPanel));
}

// A type without an entry reads as false, here and in NonModalPanelShowState, and the lookup does
// not add an entry as operator[] would.
bool GamePanelManager::NonModalPanelShowFilter(GamePanelType type) const {
  auto it = m_nonModalPanelShowFilters.find(type);
  return it != m_nonModalPanelShowFilters.end() && it->second;
}

bool GamePanelManager::NonModalPanelShowState(GamePanelType type) const {
  auto it = m_nonModalPanelShowStates.find(type);
  return it != m_nonModalPanelShowStates.end() && it->second;
}

std::vector<GamePanelType> GamePanelManager::PendingModalPanels() const {
  std::vector<GamePanelType> types;
  for (const auto& [type, initialiser] : m_pendingModalPanels) types.push_back(type);
  return types;
}

// ---- showing and hiding -------------------------------------------------------------------

bool GamePanelManager::TryShowPanel(GamePanelType type, std::shared_ptr<GamePanelInitialiser> initialiser) {
  // The result is true only if this call gave the panel its slot or uncovered it. False covers
  // several cases: refused, cancelled, parked for later, or already active. A caller that must
  // tell them apart has to ask further, as ShowDisconnectPanel does.
  GamePanel* active = ActivePanel();
  // 1. The active panel's own type: at most a fresh initialisation.
  if (active && active->PanelType() == type) {
    if (initialiser && active->CanInitialiseWhilstActive()) {
      initialiser->Initialise(*active);
      KeepInitialiser(*active, initialiser);
    }
    // False even when the active panel has just been initialised afresh, since no panel was
    // opened.
    return false;
  }

  // 2. The panel, made on the first request.
  bool wasLoaded = false;
  GamePanel* panel = GetPanel(type, wasLoaded);
  if (panel && wasLoaded && type == T::AdvisorPanel && SmallScreen())
    if (engine::Transform* node = TransformHelpers::FindIncludingInactive(panel->Transform(), "AdvisorPanel")) {
      // The offset is added to the current position, so this must run once per panel, which
      // wasLoaded ensures. Applied on every request, an offset of 20 would move the node by 20,
      // then 40, then 60. The scale is absolute and would not add up.
      engine::Vector3 position = node->local_position();
      position.y += SmallScreenSetup().LargeAdvisorYOffset;
      node->set_local_position(position);
      const float scale = SmallScreenSetup().AdditionalAdvisorScale;
      node->set_local_scale({scale, scale, scale});
    }

  // 3. Refusal: only an overlay over a normal panel, and the disconnect and
  // terms panels, pass an undismissable panel.
  const bool requestedOverlay = panel ? panel->IsOverlay() : GamePanelInfo::IsOverlayPanelType(type);
  // Say the active panel must be closed by the player. If it is a normal panel, another normal one
  // is refused but an overlay passes; if it is an overlay, both are refused. For a panel that
  // could not be made, the overlay question is answered from its type, so a refused request is not
  // parked in step 4.
  if (active && type != T::DisconnectPanel && type != T::TermsOfServicePanel &&
      (active->IsOverlay() || !requestedOverlay) && !CanAutoDismissPanel())
    return false;

  // 4. A modal panel that cannot be made yet waits for a later frame.
  if (!panel) {
    // Parks a request only while nothing is active, and keeps the first one per type: a later
    // request of the same type does not replace the waiting initialiser. FrameStepUpdate retries
    // it.
    if (!active && GamePanelInfo::IsModal(type) && m_pendingModalPanels.count(type) == 0)
      m_pendingModalPanels.insert({type, std::move(initialiser)});
    return false;
  }

  // 5. Asking for the normal panel under the overlay uncovers it.
  if (active && active->IsOverlay() && !requestedOverlay && m_activeNormalPanel &&
      m_activeNormalPanel->PanelType() == type) {
    // The active panel is the overlay here, so that is what closes. The normal panel never left
    // its slot and keeps the contents it had, because this path returns before step 6.
    HideCurrentPanel(true);
    return true;
  }

  // 6. The initialiser may cancel the request.
  // The initialiser that set the panel up lives as long as the panel may
  // use it (until the next one that sets it up); one that declines must not
  // leave itself with the panel.
  if (initialiser) {
    // Runs before step 7 closes anything, so a cancelled request leaves the current panel where it
    // was.
    if (!initialiser->Initialise(*panel)) return false;
    KeepInitialiser(*panel, initialiser);
  }

  // 7. Make room on the layer.
  if (active && (!requestedOverlay || active->IsOverlay())) HideCurrentPanel(true);

  // 8. The construction popup gives way to normal panels outside the tutorial.
  if (!TutorialActive() && !requestedOverlay && type != T::AdvisorPanel && IsPanelVisible(T::ConstructionPopupPanel))
    if (GamePanel* popup = FindCachedPanel(T::ConstructionPopupPanel)) popup->Hide(false);

  // 9. A modal panel still fading out starts afresh.
  if (panel->IsModal()) Remove(m_modalUpdatables, panel);

  // 10. The panel takes its layer's slot.
  if (requestedOverlay) {
    // The normal slot is left as it is, so the panel underneath can be uncovered later. The
    // overlay's layer is added to the visible ones and takes the input; the normal layer is
    // removed only for overlays that ask for it.
    m_activeOverlayPanel = panel;
    UICameraLayers::InputLayer(OverlayLayerName);
    UICameraLayers::AddVisibleLayer(OverlayLayerName);
    if (panel->OverlayHidesNormalLayer()) {
      UICameraLayers::RemoveVisibleLayer(NormalLayerName);
      if (SmallScreen()) SetModalPanelsOffset(0);
    }
    MoveRenderTexture(OverlayLayerName);
  } else {
    // VisibleLayer is used here instead of AddVisibleLayer, the same call with which HidePanel
    // returns to the normal layer.
    m_activeNormalPanel = panel;
    UICameraLayers::InputLayer(NormalLayerName);
    UICameraLayers::VisibleLayer(NormalLayerName);
    if (SmallScreen()) SetModalPanelsOffset(SmallScreenSetup().ModalPanelsYOffsetAvoidingTopPanel);
    MoveRenderTexture(NormalLayerName);
  }

  // 11. Show it.
  panel->Show(false);
  if (m_clientRealmState) m_clientRealmState->ClearPanelChanges(type);

  // 12. A waiting request is answered.
  m_pendingModalPanels.erase(type);
  return true;
}

// Keyed by the panel's address, so there is at most one initialiser per panel. Storing a new one
// releases this manager's share of the one before.
void GamePanelManager::KeepInitialiser(GamePanel& panel, std::shared_ptr<GamePanelInitialiser> initialiser) {
  m_keptInitialisers[&panel] = std::move(initialiser);
}

// Closes the active panel and reports it. Pass true for toOpenAnother when the panel has to make
// way for another one, false when it simply closes; only the first is passed on to the advisor as
// a forced close, and not during the tutorial.
void GamePanelManager::HideCurrentPanel(bool toOpenAnother) {
  GamePanel* active = ActivePanel();
  if (!active) return;
  // Taken before HidePanel empties the slot, because ActivePanelType would then name a different
  // panel or None.
  const T type = active->PanelType();
  HidePanel(*active);
  if (!TutorialActive() && toOpenAnother && m_clientRealmState && m_clientRealmState->Services())
    if (ClientContextualAdvisor* advisor = m_clientRealmState->Services()->ContextualAdvisor())
      advisor->OnPanelForceClosed(type);
  if (m_clientRealmState) {
    // Lives on the stack, so the pointer handed over is good only for the duration of the call.
    const ClientGameActionPanelClosed closed(type);
    m_clientRealmState->HandleGameAction(&closed);
  }
}

void GamePanelManager::HidePanel(GamePanel& panel) {
  // Must be tested before the slots are emptied below, since ActivePanel reads them. The input and
  // the render texture go back to the normal layer only if the panel was the one in front.
  if (&panel == ActivePanel()) {
    UICameraLayers::InputLayer(NormalLayerName);
    UICameraLayers::VisibleLayer(NormalLayerName);
    MoveRenderTexture(NormalLayerName);
  }
  if (panel.PanelType() == T::NewRegistrationPanel && m_clientRealmState)
    m_clientRealmState->OnRegistrationPanelClosed();
  if (!Contains(m_transitioningPanels, &panel)) m_transitioningPanels.push_back(&panel);
  // The slot is emptied before Hide is called, so whatever Hide sets off already finds the panel
  // inactive.
  if (panel.IsOverlay())
    m_activeOverlayPanel = nullptr;
  else
    m_activeNormalPanel = nullptr;
  panel.RemoveUnlockHighlight();
  panel.Hide(false);
}

// The active panel is closed through HideCurrentPanel, so the close is reported. Otherwise the
// type is looked for among the normal modal panels being updated; a type found in neither place is
// left alone.
void GamePanelManager::HidePanel(GamePanelType type) {
  if (ActivePanelType() == type) {
    HideCurrentPanel(false);
    return;
  }
  for (GamePanel* panel : m_modalUpdatables)
    if (panel->PanelType() == type) {
      // The return after this call matters: hiding can remove the panel from m_modalUpdatables,
      // and the loop must not go on over a changed list.
      HidePanel(*panel);
      return;
    }
}

void GamePanelManager::HideAllPanels() {
  // Two passes for the two slots: the overlay first, then the normal panel. The fixed bound also
  // ends the loop if a handler reacts to a close by opening another panel.
  for (int i = 0; i < 2 && ActivePanel(); ++i) HideCurrentPanel(false);
}

void GamePanelManager::ShowPreviousPanel() {
  // Read before the close, so that closing cannot change the answer. If the following request is
  // refused, no panel is reopened.
  const T previous = PreviousPanelType();
  HideCurrentPanel(false);
  TryShowPanel(previous);
}

// ---- transition reports --------------------------------------------------------------------

void GamePanelManager::OnPanelStartShowing(GamePanel& panel) {
  if (!Contains(m_transitioningPanels, &panel)) m_transitioningPanels.push_back(&panel);
  // Overlays are left out because UpdateActivePanels updates them in its first loop. The test here
  // mirrors the skip there, so that no panel is updated in both loops.
  if (panel.IsModal() && !panel.IsOverlay() && !Contains(m_modalUpdatables, &panel))
    m_modalUpdatables.push_back(&panel);
  if (m_uiManager) m_uiManager->OnPanelShowing(panel);
}

void GamePanelManager::OnPanelFinishedShowing(GamePanel& panel) { Remove(m_transitioningPanels, &panel); }

void GamePanelManager::OnPanelStartHiding(GamePanel& panel) {
  // HidePanel has listed its panel already, hence the check. Panels hidden directly, such as the
  // status panels, enter the list here.
  if (!Contains(m_transitioningPanels, &panel)) m_transitioningPanels.push_back(&panel);
  if (m_uiManager) m_uiManager->OnPanelHidden(panel);
}

void GamePanelManager::OnPanelFinishedHiding(GamePanel& panel) {
  Remove(m_transitioningPanels, &panel);
  if (panel.IsModal()) {
    // Tells the modal loop of UpdateActivePanels to stop, because the list it walks has just
    // changed.
    m_breakModalUpdates = true;
    Remove(m_modalUpdatables, &panel);
  }
}

// ---- the frame step ---------------------------------------------------------------------------

void GamePanelManager::FrameStepUpdate(float deltaTime) {
  // 1. One waiting modal request per frame.
  if (!HasActiveModalPanel() && !m_pendingModalPanels.empty()) {
    // Type and initialiser are copied out because a successful TryShowPanel erases this entry,
    // which invalidates the iterator. If the panel still cannot be made, the entry keeps its own
    // share of the initialiser and is tried again next frame.
    auto first = m_pendingModalPanels.begin();
    const T type = first->first;
    std::shared_ptr<GamePanelInitialiser> initialiser = first->second;
    TryShowPanel(type, std::move(initialiser));
  }

  // 2. What the active panel leaves of the screen.
  const GamePanel* active = ActivePanel();
  const T activeType = ActivePanelType();
  const bool small = SmallScreen();
  // On a small screen any active panel except AdvisorPanel covers the rest; on a large one only
  // those listed as big do.
  const bool covering = active && activeType != T::AdvisorPanel && (small || GamePanelInfo::IsBigPanel(activeType));
  const bool exclusive =
      m_exclusivePanel != 0 || activeType == T::ConfirmResolutionPanel || activeType == T::DailyRewardPanel;
  const bool outpost = m_clientRealmState && m_clientRealmState->RealmMode() == RealmModeType::Outpost;

  // 3. Filters: what the situation allows. While the season change still
  // blends the old season's picture away, the side bars stay out of it.
  const bool fadingSeason = m_clientRealm && m_clientRealm->IsFadingSeason();
  // The top panel is not held back by the filter; it is hidden through its state alone, in step 4.
  m_nonModalPanelShowFilters[T::TopPanel] = true;
  // An exclusive panel closes the side bars on any screen, a covering one only on a small screen.
  // With a big panel on a large screen the bars therefore stay, while CellInfoPanel still goes,
  // because its state tests covering without the screen size.
  if (exclusive || (covering && small) || fadingSeason) {
    m_nonModalPanelShowFilters[T::UserInfoPanel] = false;
    m_nonModalPanelShowFilters[T::OutpostUserInfoPanel] = false;
    m_nonModalPanelShowFilters[T::RealmMenuPanel] = false;
  } else {
    m_nonModalPanelShowFilters[T::RealmMenuPanel] = true;
    // The two filters are opposites, so at most one of the user bars can show, whatever their
    // states say.
    m_nonModalPanelShowFilters[T::UserInfoPanel] = !outpost;
    m_nonModalPanelShowFilters[T::OutpostUserInfoPanel] = outpost;
  }
  // On a large screen this filter stays open, and the state below closes the panel under an
  // exclusive or covering one. A fading season has no effect on it.
  m_nonModalPanelShowFilters[T::QuestsInfoPanel] = !(small && (exclusive || covering));

  // 4. States: what is wanted.
  const GamePanel* smallAdvisor = AdvisorSmallPanel();
  const GamePanel* verySmallAdvisor = AdvisorVerySmallPanel();
  // The top panel gives way while either of the two smaller advisors is visible.
  m_nonModalPanelShowStates[T::TopPanel] =
      !((smallAdvisor && smallAdvisor->IsVisible()) || (verySmallAdvisor && verySmallAdvisor->IsVisible()));
  m_nonModalPanelShowStates[T::RealmMenuPanel] = CanAutoDismissPanel();
  // WaitingForCelebration comes last since it may have to make the celebration panel; with no cell
  // selected it is not called.
  m_nonModalPanelShowStates[T::CellInfoPanel] = !exclusive && !covering && m_clientRealmState &&
                                                m_clientRealmState->SelectedCell() && !WaitingForCelebration();
  bool quests = false;
  if (!exclusive && !covering) {
    // In an outpost the panel is wanted even with no active quest. In the other modes at least one
    // quest or objective must be active.
    if (outpost) {
      quests = true;
    } else if (m_clientRealmState) {
      const ClientRealmQuests* realmQuests = m_clientRealmState->RealmQuests();
      const ClientBattleQuests* battleQuests = m_clientRealmState->BattleQuests();
      const bool anyQuest = m_clientRealmState->ActiveMasterObjective() ||
                            (realmQuests && !realmQuests->ActiveQuests().empty()) ||
                            (battleQuests && battleQuests->ActiveBattleQuest);
      // With a panel open that the player must close, the quests stay during the tutorial and are
      // hidden outside it.
      quests = anyQuest && (TutorialActive() || CanAutoDismissPanel());
    }
  }
  m_nonModalPanelShowStates[T::QuestsInfoPanel] = quests;

  // 5. Apply them.
  ApplyStatusPanels();
  // 6. The selected cell's options panel.
  UpdateOptionsPanel();
  // 7. Fades and per-frame work.
  UpdateActivePanels(deltaTime);
}

// Needs the filters and states of the current frame, so it runs after both are computed. If the
// quests are wanted but a panel covers a small screen, the state is true and the filter false, and
// the panel is hidden. Panels already as they should be are left alone.
void GamePanelManager::ApplyStatusPanels() {
  for (T type : kStatusPanels) {
    if (!CanMakePanel(type)) continue;
    GamePanel* panel = FindCachedPanel(type);
    if (!panel) continue;
    if (NonModalPanelShowFilter(type) && NonModalPanelShowState(type))
      ShowWithoutFade(panel);
    else
      HideWithoutFade(panel);
  }
}

// Hides the cell's options panel while a normal panel asks for that, and brings it back once no
// panel is active. The pointer is kept while the panel is hidden, which is how the later frame
// knows what to restore.
void GamePanelManager::UpdateOptionsPanel() {
  if (m_activeNormalPanel && !m_activeNormalPanel->IsOverlay() && m_activeNormalPanel->HideOptionsPanel() &&
      m_activeOptionsPanel && m_activeOptionsPanel->IsVisible()) {
    m_activeOptionsPanel->Hide(false);
    return;
  }
  if (ActivePanel() || !m_activeOptionsPanel) return;
  if (m_activeOptionsPanel->IsBeingShown() || m_activeOptionsPanel->IsVisible()) return;
  // Newly unlocked content goes first: the options wait until it has been presented, unless there
  // is no celebration panel to present it.
  if (!m_clientRealmState || (m_clientRealmState->HasPendingUnlockedContent() && CanMakePanel(T::CelebrationPanel)))
    return;
  VorudizovEdade::GridCell* cell = m_clientRealmState->SelectedCell();
  if (!cell) return;
  // A panel that does not implement the interface cannot be set up for a cell and stays hidden.
  if (auto* options = dynamic_cast<ICellOptionsPanel*>(m_activeOptionsPanel)) options->SetupAndShow(*cell);
}

void GamePanelManager::UpdateActivePanels(float deltaTime) {
  // An update may cause further panels to be made, which changes m_panels. The loop therefore runs
  // over a copy of the types and looks each panel up again.
  std::vector<T> types;
  types.reserve(m_panels.size());
  for (const auto& [type, panel] : m_panels) types.push_back(type);
  for (T type : types) {
    GamePanel* panel = FindCachedPanel(type);
    if (!panel || (panel->IsModal() && !panel->IsOverlay())) continue;
    if (panel->PanelStateUpdate(deltaTime)) panel->PanelFrameStepUpdate(deltaTime);
  }
  // Updates can show or hide modal panels and so change the list; the copy keeps the iteration
  // valid.
  const std::vector<GamePanel*> modal = m_modalUpdatables;
  for (GamePanel* panel : modal) {
    // A panel removed from the live list by an earlier update in this loop is skipped, although
    // the copy still has it.
    if (!Contains(m_modalUpdatables, panel)) continue;
    if (panel->PanelStateUpdate(deltaTime)) panel->PanelFrameStepUpdate(deltaTime);
    // Once a modal panel has finished hiding, the remaining ones wait for the next frame. The flag
    // is cleared so that the next loop runs in full.
    if (m_breakModalUpdates) {
      m_breakModalUpdates = false;
      break;
    }
  }
}

// The first data only sets the user bar's state and gives every made panel its first-time call.
// Later data goes to the active panel, the cell's options panel and the visible non-modal panels.
void GamePanelManager::PostRealmDeserialization(int32_t ackID, bool first) {
  const bool outpost = m_clientRealmState && m_clientRealmState->RealmMode() == RealmModeType::Outpost;
  if (first) {
    if (outpost)
      ShowOutpostUserInfoPanel();
    else
      TryShowUserInfoPanel();
    for (auto& [type, panel] : m_panels) panel->FirstPostRealmDeserialization();
    return;
  }
  TryShowUserInfoPanel();
  GamePanel* active = ActivePanel();
  if (active) active->PostRealmDeserialization(ackID);
  if (m_activeOptionsPanel) m_activeOptionsPanel->PostRealmDeserialization(ackID);
  for (auto& [type, panel] : m_panels) {
    GamePanel* p = panel.get();
    // The options panel and the active panel have had their call above, so they are excluded from
    // a second one here.
    if (p->IsModal() || !p->IsVisible() || p == m_activeOptionsPanel || p == active) continue;
    p->PostRealmDeserialization(ackID);
  }
}

// Sets only the state; the bar appears in the next frame step if the filter allows it. It is held
// back while the tutorial is active and the avatar still reports its initial portrait selection.
void GamePanelManager::TryShowUserInfoPanel() {
  bool noPortraitYet = false;
  if (m_clientRealmState && TutorialActive())
    if (const VorudizovEdade::AvatarSettings* avatar = m_clientRealmState->AvatarSettings())
      noPortraitYet = avatar->InitialPortraitSelection();
  m_nonModalPanelShowStates[T::UserInfoPanel] = !noPortraitYet;
}

void GamePanelManager::ShowOutpostUserInfoPanel() { m_nonModalPanelShowStates[T::OutpostUserInfoPanel] = true; }

// True means that the cell may be selected. A modal panel is closed to make way for the selection,
// unless the player has to close it himself, in which case the selection is refused.
bool GamePanelManager::OnAttemptedCellSelection() {
  if (!HasActiveModalPanel()) return true;
  if (!CanAutoDismissPanel()) return false;
  HideCurrentPanel(false);
  return true;
}

// Drops the pointer as well as hiding the panel; otherwise UpdateOptionsPanel would bring it back
// as soon as no panel is active.
void GamePanelManager::HideSelectedCellOptionsPanel() {
  if (!m_activeOptionsPanel) return;
  m_activeOptionsPanel->Hide(false);
  m_activeOptionsPanel = nullptr;
}

// ---- entry points -------------------------------------------------------------------------------

void GamePanelManager::TryShowSimpleConfirmationPanel(const std::string& title, const std::string& message,
                                                      std::function<void()> onConfirmed,
                                                      std::function<void()> onCancelled) {
  // The callbacks move into the initialiser, which KeepInitialiser then holds for as long as the
  // panel may still need them.
  TryShowPanel(T::SimpleConfirmationPanel, std::make_shared<SimpleConfirmationPanelInitialiser>(
                                               title, message, std::move(onConfirmed), std::move(onCancelled)));
}

bool GamePanelManager::TryShowConfirmDisbandUnitPanel(
    std::shared_ptr<ConfirmDisbandUnitPanelInitialiser> initialiser) {
  return TryShowPanel(T::AdvanceConfirmationPanel, std::move(initialiser));
}

// Uses the same panel type as the disband question, and the initialiser makes the difference.
// While one of the two is open, a request for the other can only initialise the open panel afresh,
// and it returns false.
bool GamePanelManager::TryShowConfirmDestroyCraftItemPanel(
    std::shared_ptr<ConfirmDestroyCraftingItemPanelInitialiser> initialiser) {
  return TryShowPanel(T::AdvanceConfirmationPanel, std::move(initialiser));
}

bool GamePanelManager::TryShowWarningPanel(LocalizedStringID text, Clicked onAccept, Clicked onCancel,
                                           LocalizedStringID message) {
  return TryShowPanel(T::WarningPanel, std::make_shared<WarningPanelInitialiser>(text, std::move(onAccept),
                                                                                 std::move(onCancel), message));
}

bool GamePanelManager::TryShowWarningPanel(const std::string& text, Clicked onAccept, Clicked onCancel,
                                           LocalizedStringID message) {
  return TryShowPanel(T::WarningPanel, std::make_shared<WarningPanelInitialiser>(text, std::move(onAccept),
                                                                                 std::move(onCancel), message));
}

void GamePanelManager::ShowWarningPanel(LocalizedStringID text) { TryShowWarningPanel(text, {}, {}); }

void GamePanelManager::ShowDisconnectPanel() {
  if (TryShowPanel(T::DisconnectPanel)) return;
  // Without a disconnect panel in this interface the player could neither
  // reconnect nor leave: go back to the login scene, as the realm scene does
  // when it has no panels at all.
  if (!GetPanel(T::DisconnectPanel)) {
    // A false result above can also mean that the panel is already up. The second question makes
    // sure that only a panel that cannot be made sends the player to the login scene.
    engine::log::warning("No disconnect panel: returning to the login scene");
    ClientComponent::ReturnToLogin("");
  }
}

void GamePanelManager::ShowGameOptionsPanel() {
  TryShowPanel(T::GameOptionsPanel, std::make_shared<GameOptionsPanelInitialiser>());
}

void GamePanelManager::ShowTermsOfServicePanel(const std::vector<TermsOfServiceSelectionType>& documents) {
  // This type is exempt from the refusal in TryShowPanel, so the documents can appear even over a
  // panel the player must close.
  TryShowPanel(T::TermsOfServicePanel, std::make_shared<TermsOfServicePanelInitialiser>(documents));
}

void GamePanelManager::ShowGameMenuPanel() {
  // Registering is offered to a guest in a normal realm once the tutorial is over.
  const bool canRegister = !::ZarizadirEzoder::ClientRealm::IsRegistered() && !TutorialActive() &&
                           (!m_clientRealmState || m_clientRealmState->RealmMode() == RealmModeType::Normal);
  TryShowPanel(T::GameMenuPanel, std::make_shared<GameMenuPanelInitialiser>(canRegister));
}

void GamePanelManager::ShowCreditsPanel() { TryShowPanel(T::GameCreditsPanel); }

// ---- panel classes --------------------------------------------------------------------------------

std::unique_ptr<GamePanel> GamePanelManager::CreatePanel(GamePanelType type) {
  // Each panel receives this manager by reference and must not outlive it. A type without a case
  // goes to the base class.
  switch (type) {
    case T::WarningPanel:
      return std::make_unique<WarningPanel>(*this);
    case T::DisconnectPanel:
      return std::make_unique<::ZarizadirEzoder::DisconnectPanel>(*this);
    case T::SimpleConfirmationPanel:
      return std::make_unique<SimpleConfirmationPanel>(*this);
    case T::AdvanceConfirmationPanel:
      return std::make_unique<AdvanceConfirmationPanel>(*this);
    case T::ReturnToRealmPanel:
      return std::make_unique<::ZarizadirEzoder::ReturnToRealmPanel>(*this);
    case T::AdvisorPanel:
      return std::make_unique<AdvisorPanel>(*this);
    case T::AdvisorSmallPanel:
      // The qualified name is needed: inside this class the plain name finds the member function
      // AdvisorSmallPanel() and not the panel class.
      return std::make_unique<::ZarizadirEzoder::AdvisorSmallPanel>(*this);
    case T::AdvisorVerySmallPanel:
      return std::make_unique<::ZarizadirEzoder::AdvisorVerySmallPanel>(*this);
    case T::AcceptConditionsPanel:
      return std::make_unique<::ZarizadirEzoder::AcceptConditionsPanel>(*this);
    case T::ArmySetupPanel:
      return std::make_unique<::ZarizadirEzoder::ArmySetupPanel>(*this);
    case T::UnitCustomizationPanel:
      return std::make_unique<::ZarizadirEzoder::UnitCustomizationPanel>(*this);
    case T::UnitSelectionPanel:
      return std::make_unique<::ZarizadirEzoder::UnitSelectionPanel>(*this);
    case T::SetupsPanelGroupPanel:
      return std::make_unique<::ZarizadirEzoder::SetupsPanelGroup>(*this);
    case T::PowerSetupPanel:
      return std::make_unique<::ZarizadirEzoder::PowerSetupPanel>(*this);
    case T::PortraitSetupPanel:
      return std::make_unique<::ZarizadirEzoder::PortraitSetupPanel>(*this);
    case T::CrestSetupPanel:
      return std::make_unique<::ZarizadirEzoder::CrestSetupPanel>(*this);
    case T::NameSetupPanel:
      return std::make_unique<::ZarizadirEzoder::NameSetupPanel>(*this);
    default:
      return PanelManager::CreatePanel(type);
  }
}

// ---- the realm side of the panels -------------------------------------------------------------------

VorudizovEdade::RealmState* GamePanelManager::RealmModel() const { return m_clientRealmState; }

void GamePanelManager::ShowMessage(const std::string& message, bool showInTutorial, float extraTime,
                                   bool truncateNumbers) {
  if (m_clientRealmState) m_clientRealmState->ShowMessage(message, showInTutorial, extraTime, truncateNumbers);
}

bool GamePanelManager::TryShowShopShortcutsPanel(engine::SceneObject*, const VorudizovEdade::ConstructionCost&) {
  // The shop shortcuts belong to the economy panels, which are not part of
  // this interface; the caller then tells the player on the message bar.
  return false;
}

void GamePanelManager::HighlightWidget(engine::SceneObject& widget, bool highlight, float lifetime, float startTime,
                                       float cycleTime) {
  if (m_uiManager) m_uiManager->HighlightWidget(widget, highlight, lifetime, startTime, cycleTime);
}

// Without a realm state there is no tutorial to ask, and every button is allowed.
bool GamePanelManager::TutorialAllowsButton(engine::SceneObject& button) const {
  return !m_clientRealmState || !m_clientRealmState->TutorialBlocksButton(&button);
}

}  // namespace ZarizadirEzoder

namespace ZarizadirEzoder {

// ---- the click guards' questions ------------------------------------------------------------------

bool GamePanelManager::HasBlockingPendingOrder() const {
  // Over a lost connection no answer will come: an order sent just before
  // the cut must not keep the disconnect panel's button from reconnecting.
  if (ActivePanelType() == GamePanelType::DisconnectPanel) return false;
  return m_clientRealmState && m_clientRealmState->Services() &&
         m_clientRealmState->Services()->HasBlockingPendingOrder();
}

bool GamePanelManager::IsButtonDisabled(const engine::SceneObject& button) const {
  return m_uiManager && m_uiManager->IsButtonDisabled(button);
}

void GamePanelManager::OnPress(bool down) {
  if (m_clientRealm) m_clientRealm->OnPress(down);
}

// ---- the panels this manager does not make ---------------------------------------------------------

void GamePanelManager::ShowConstructionPopup(bool) {}
// False tells the caller that nothing was opened, as with TryShowPanel. The arguments are not
// used.
bool GamePanelManager::TryShowChurchPanel(VorudizovEdade::GridCell&) {
  return false;
}
bool GamePanelManager::TryShowMarketExchangePanel(VorudizovEdade::GridCell*) {
  return false;
}
bool GamePanelManager::TryShowChurchPledgePanel(VorudizovEdade::GridCell*) {
  return false;
}
void GamePanelManager::SetTopPanelResource(ResourceType, int32_t) {}
void GamePanelManager::OnAddFriendStatusChanged(const std::string&, const std::string&) {}
void GamePanelManager::ShowBattleQuestsPage() {}
void GamePanelManager::UpdateUserAvatar(const PortraitConfig&) {}
bool GamePanelManager::IsCraftingItemPanelStartingCraft() const {
  return false;
}

void GamePanelManager::OnEscapeHandled() {
  if (m_uiManager) m_uiManager->OnEscapeHandled();
}

}  // namespace ZarizadirEzoder
