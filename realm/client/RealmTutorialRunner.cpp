/*
 * Plays the tutorial's commands on the client, one at a time, and tells the realm state when to
 * advance. FrameStepUpdate takes the pending command once no wait is open and hands it to
 * TryProcessPendingCommand, which acts at once or opens a wait by setting member fields. The
 * player's events (clicks, selections, holds, pickups, dismissed panels) clear those fields, and
 * the next frame step then sees IsWaiting turn false and issues the advance order. FollowTutorial
 * runs ahead of this to drop state left by an earlier tutorial or section. The same fields decide
 * which cells may be selected and which cell carries a marker.
 */
#include "realm/client/RealmTutorialRunner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/DebugHelpers.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/client/SelectionItem.h"
#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "shell/ClientServices.h"
#include "tuning/CompletedBattleInfo.h"
#include "tutorial/shared/TutorialCommand.h"
#include "tutorial/shared/TutorialCommandSequence.h"

namespace ZarizadirEzoder {

using VorudizovEdade::GridCell;
using VorudizovEdade::TutorialCommand;
using VorudizovEdade::TutorialCommandType;
namespace Commands = VorudizovEdade::TutorialCommands;

namespace {

// The hold of a cell completes with the fifth finger-down report on it.
constexpr int32_t kFingerDownsForHold = 4;

// An unchecked downcast: the caller must have matched Type() first, and the type named in the cast
// must be the one that belongs to that case.
template <class T>
const T& As(const TutorialCommand& command) {
  return static_cast<const T&>(command);
}

// Buttons under these nodes stay usable during the tutorial: the avatar,
// name, consent, registration and options dialogs and the game menu.
constexpr std::array<const char*, 9> kAlwaysEnabledParents = {
    "PortraitSetupNode",  "NameSetupNode",   "AcceptConditionsNode",  "RegistrationNode",     "TermsOfServiceNode",
    "GameMenuNode",       "GameOptionsNode", "GameOptionsNodeMobile", "ConfirmResolutionNode"};

// The walk starts at the parent, so an object that itself bears the name does not count as lying
// below it.
bool LiesBelow(const engine::SceneObject& object, const char* name) {
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
    if (t->name() == name) return true;
  return false;
}

// The last part of a "/"-separated path.
std::string LastPathPart(const std::string& path) {
  // "RealmMenuPanel/Battles" has its slash at index 14 and yields "Battles"; a path without a
  // slash is returned whole.
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// m_self is a shared cell holding this pointer. Camera-pan callbacks keep only a weak reference to
// it, so they can outlive the runner.
RealmTutorialRunner::RealmTutorialRunner(ClientRealmState& state)
    : m_state(state), m_self(std::make_shared<RealmTutorialRunner*>(this)) {}

// A callback that has already locked the cell now reads null; one that comes later fails to lock
// it.
RealmTutorialRunner::~RealmTutorialRunner() { *m_self = nullptr; }

// Asked anew on every use and possibly null, since the state may replace its tutorial object.
ClientRealmTutorial* RealmTutorialRunner::Tutorial() const { return m_state.RealmTutorial(); }

GridCell* RealmTutorialRunner::Cell(int32_t x, int32_t y) const {
  const VorudizovEdade::HexGrid* grid = m_state.HexGrid();
  return grid ? grid->GetCell(x, y) : nullptr;
}

// Without services or displays the result is the zero vector, which callers cannot tell from a
// real position.
engine::Vector3 RealmTutorialRunner::WorldPosition(const GridCell& cell) const {
  const IRealmDisplays* displays = m_state.Services() ? m_state.Services()->Displays() : nullptr;
  return displays ? displays->CellPosition(cell) : engine::Vector3{};
}

float RealmTutorialRunner::Now() const { return static_cast<float>(engine::Time::time()); }

// ---- following the position ----

void RealmTutorialRunner::FollowTutorial() {
  // With no tutorial the followed pointer is kept, so the next one is still compared with the last
  // one seen.
  const ClientRealmTutorial* tutorial = Tutorial();
  if (!tutorial) return;
  if (tutorial != m_followed) {
    // A new tutorial object: nothing of the one before carries over.
    if (m_followed) ResetAll();
    m_followed = tutorial;
    // Take the new object's count as the baseline; otherwise the next call would see a difference
    // and drop waits that belong to the new tutorial.
    m_laterSectionsSeen = tutorial->LaterSectionCount();
    return;
  }
  if (tutorial->LaterSectionCount() != m_laterSectionsSeen) {
    m_laterSectionsSeen = tutorial->LaterSectionCount();
    DropPlayerWaits();
  }
}

// Ends the waits a later section makes obsolete. The timed delay and the advisor-story wait are
// not among them and still hold back the next command. The highlighted pickup cell also stays, so
// its highlight lasts until the pickup is collected.
void RealmTutorialRunner::DropPlayerWaits() {
  m_waitingBattleResults = false;
  m_waitingAvatarSetup = false;
  m_waitCameraPan = false;
  m_iconWait = false;
  m_pickupWait = false;
  m_buttonWait = ButtonWait::None;
  m_waitSelectedCell = nullptr;
  m_waitHeldCell = nullptr;
}

// Goes further than DropPlayerWaits: the delay, the story flags, the highlight names and the
// markers also return to their starting values.
void RealmTutorialRunner::ResetAll() {
  DropPlayerWaits();
  RemoveAllTargetCellHighlights();
  m_setupsPanelGroupPanelTab = ::SetupsPanelGroupTabType::Army;
  m_previousHighlightedCell = nullptr;
  m_highlightedIconsCell = nullptr;
  m_highlightedIconsType.clear();
  m_highlightedButtonName.clear();
  m_nextCommandDelay = 0.0f;
  m_showHighlightedCell = false;
  m_advicePanelStoryShown = false;
  m_waitAdvicePanelStory = false;
  m_fingerDownCount = 0;
  m_waitHighlightedPickupCell = nullptr;
}

// ---- the frame step ----

bool RealmTutorialRunner::IsWaiting() const {
  // One open wait is enough to hold the tutorial. The battle wait ends by itself as soon as the
  // state has results, and the story wait counts only while a story is shown. A new kind of wait
  // must be added here, or its command would advance at once.
  return m_nextCommandDelay > 0.0f || m_waitHeldCell || (m_waitingBattleResults && !m_state.BattleResults()) ||
         m_waitingAvatarSetup || m_waitSelectedCell || m_iconWait || m_buttonWait != ButtonWait::None ||
         m_pickupWait || m_waitCameraPan || (m_waitAdvicePanelStory && m_advicePanelStoryShown);
}

// Order matters: stale waits are dropped first, then time is counted down, and only then is a
// command taken or completed. The highlights come last so that they reflect what this frame
// changed.
void RealmTutorialRunner::FrameStepUpdate(float deltaGameTime) {
  FollowTutorial();
  ClientRealmTutorial* tutorial = Tutorial();
  if (!tutorial) return;
  // Clamped at zero. The countdown runs before commands are taken, so a delay of 2.0 set in this
  // frame is intact until the next; with frames of 0.5 it ends on the fourth frame after.
  m_nextCommandDelay = std::max(0.0f, m_nextCommandDelay - deltaGameTime);

  // While a wait is open the pending command stays with the tutorial and is looked at again next
  // frame.
  if (tutorial->PendingCommand() && !IsWaiting()) {
    const auto pending = tutorial->TakePendingCommand();
    // A new position supersedes a command still waiting from before (a
    // later section that dropped its wait): it must not be advanced again.
    tutorial->SetWaitingCommand(std::nullopt);
    // False means that the command is not the client's to carry out, so no advance order is sent
    // from here.
    if (TryProcessPendingCommand(*pending->Command)) {
      // Asked again because the command may have opened a wait. WaitCellSelected on a cell that is
      // already selected opens none, for instance, and advances within this same frame.
      if (IsWaiting()) {
        tutorial->SetWaitingCommand(pending);
      } else {
        m_state.IssueTutorialAdvanceOrder();
      }
    }
  } else if (tutorial->WaitingCommand() && !IsWaiting()) {
    // Cleared before the order is issued, so one finished wait sends one advance and not one per
    // frame.
    tutorial->SetWaitingCommand(std::nullopt);
    m_state.IssueTutorialAdvanceOrder();
  }

  // The pickup highlight comes back when something else cleared it.
  if (IRealmInterfaceManager* ui = m_state.Services() ? m_state.Services()->InterfaceManager() : nullptr) {
    // The pickup being waited for takes precedence over the cell of a highlighted icon. The
    // highlight is restored only when the interface has none, so another highlighted pickup is not
    // overridden.
    GridCell* cell = m_waitHighlightedPickupCell ? m_waitHighlightedPickupCell : m_highlightedIconsCell;
    if (cell && !ui->HighlightedPickupCell()) ui->HighlightPickup(*cell, true);
  }

  if (m_showHighlightedCell) {
    UpdateHighlights();
  } else {
    RemoveAllTargetCellHighlights();
  }
}

// ---- the commands ----

bool RealmTutorialRunner::TryProcessPendingCommand(const TutorialCommand& command) {
  using T = TutorialCommandType;
  // All three may be null. Handled commands still return true without an interface, since
  // returning false would leave the advance to the server.
  ClientRealmServices* services = m_state.Services();
  IRealmInterfaceManager* ui = services ? services->InterfaceManager() : nullptr;
  IRealmPanelManager* panels = services ? services->PanelManager() : nullptr;

  switch (command.Type()) {
    case T::LockCameraInput: m_state.LockCameraInput(As<Commands::LockCameraInput>(command).Lock); return true;
    case T::ClearSelection: m_state.ClearSelection(); return true;
    case T::MoveCameraToCell: {
      const auto& c = As<Commands::MoveCameraToCell>(command);
      // A missing cell moves nothing, yet the command counts as done so that the tutorial goes on.
      if (GridCell* cell = Cell(c.TargetCellX, c.TargetCellY)) m_state.MoveCamera(WorldPosition(*cell));
      return true;
    }
    case T::PanCameraToCell: {
      const auto& c = As<Commands::PanCameraToCell>(command);
      StartCameraPan(c.TargetCellX, c.TargetCellY, c.Zoom, c.PanTime);
      return true;
    }
    case T::ForceSelectCell: {
      const auto& c = As<Commands::ForceSelectCell>(command);
      if (GridCell* cell = Cell(c.X, c.Y)) m_state.TryChangeSelection(SelectionItem::CellSelection(*cell));
      return true;
    }
    case T::WaitSpecifiedTime: m_nextCommandDelay = As<Commands::WaitSpecifiedTime>(command).Seconds; return true;
    case T::WaitAdvisorDismissed: {
      const auto& c = As<Commands::WaitAdvisorDismissed>(command);
      WaitAdvisorDismissed(c.ForRegistration, c.ProxyButtonName);
      return true;
    }
    case T::WaitCellSelected: {
      const auto& c = As<Commands::WaitCellSelected>(command);
      m_showHighlightedCell = true;
      GridCell* cell = Cell(c.X, c.Y);
      // Waiting for a cell that is already selected could stall the tutorial, as no new selection
      // need follow. No wait is opened then, and none for a missing cell.
      if (cell && cell != m_state.SelectedCell()) {
        m_waitSelectedCell = cell;
        ShowAdvisorInstruction(c.AdvisorText);
      }
      return true;
    }
    case T::WaitCellHeld: {
      const auto& c = As<Commands::WaitCellHeld>(command);
      m_showHighlightedCell = true;
      if (GridCell* cell = Cell(c.X, c.Y)) {
        m_waitHeldCell = cell;
        // Finger-down reports from an earlier hold must not count towards this one.
        m_fingerDownCount = 0;
        ShowAdvisorInstruction(c.AdvisorText);
      }
      return true;
    }
    case T::WaitAvatarSetup: m_waitingAvatarSetup = true; return true;
    case T::WaitHighlightedButtonSelected: {
      const auto& c = As<Commands::WaitHighlightedButtonSelected>(command);
      TryHighlightButton(c.ButtonName, c.AdvisorText);
      return true;
    }
    case T::WaitHighlightedArmyPanelSwordsmenSelected: {
      const std::string name = panels ? panels->ArmySetupPanelSwordsmenItemName() : std::string();
      // Without an item name there is no button to wait for, so the command completes at once.
      if (!name.empty())
        TryHighlightButton("ArmySetupPanel/" + name, As<Commands::WaitHighlightedArmyPanelSwordsmenSelected>(command).AdvisorText);
      return true;
    }
    case T::WaitHighlightedIconSelected: {
      const auto& c = As<Commands::WaitHighlightedIconSelected>(command);
      ClientRealmTutorial::SetHighlightTimeStart(Now());
      m_highlightedIconsType = c.Name;
      // With no cell given this is null, and OnWaitingIconClicked then goes by the icon type
      // alone.
      m_highlightedIconsCell = c.CellSpecified ? Cell(c.X, c.Y) : nullptr;
      if (ui) ui->TryHighlightCellIconsOfType(m_highlightedIconsCell, c.Name, true);
      m_iconWait = true;
      ShowAdvisorInstruction(c.AdvisorText);
      return true;
    }
    case T::WaitHighlightedPickupTaken: {
      const auto& c = As<Commands::WaitHighlightedPickupTaken>(command);
      ClientRealmTutorial::SetHighlightTimeStart(Now());
      // Without the cell no wait opens and the tutorial advances, though the instruction below is
      // shown all the same.
      if (GridCell* cell = Cell(c.X, c.Y)) {
        if (ui) ui->HighlightPickup(*cell, true);
        m_waitHighlightedPickupCell = cell;
        m_pickupWait = true;
      }
      ShowAdvisorInstruction(c.AdvisorText);
      return true;
    }
    case T::WaitHighlightedSetupsPanelGroupTabSelected: {
      const auto& c = As<Commands::WaitHighlightedArmyTabSelected>(command);
      const ::SetupsPanelGroupTabType open = panels ? panels->CurrentSetupsPanelGroupTab() : ::SetupsPanelGroupTabType::None;
      // A tab that is already open needs no click. Otherwise the enum's number goes into the path:
      // value 2 gives "SetupsPanelGroupNode/TabPanel/Tab2/Icon", and OnButtonClicked then expects
      // a button named "Icon".
      if (c.TabType != open)
        TryHighlightButton("SetupsPanelGroupNode/TabPanel/Tab" + std::to_string(static_cast<int32_t>(c.TabType)) + "/Icon",
                           c.AdvisorText);
      return true;
    }
    case T::HighlightQuestPanel:
      if (ui) ui->HighlightQuestPanel(As<Commands::HighlightQuestPanel>(command).Highlight);
      return true;
    case T::HighlightWorkerPanel:
      if (ui) ui->HighlightWorkerPanel(As<Commands::HighlightWorkerPanel>(command).Highlight);
      return true;
    case T::HighlightPickup: {
      const auto& c = As<Commands::HighlightPickup>(command);
      if (GridCell* cell = Cell(c.X, c.Y); cell && ui) ui->HighlightPickup(*cell, c.Highlight);
      return true;
    }
    case T::HighlightButton: {
      const auto& c = As<Commands::HighlightButton>(command);
      if (ui) ui->TryHighlightButton(c.Name, c.Highlight);
      return true;
    }
    case T::ShowAvatarPanel:
      m_setupsPanelGroupPanelTab = ::SetupsPanelGroupTabType::Portrait;
      if (panels) panels->TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Portrait);
      return true;
    case T::ShowHighlights: m_showHighlightedCell = As<Commands::ShowHighlights>(command).Show; return true;
    case T::ShowAdvisorStory: {
      const auto& c = As<Commands::ShowAdvisorStoryPanel>(command);
      // A registered player has no use for the registration story; returning true skips it and
      // moves on.
      if (c.AdvisorMode == ::AdvisorPanelMode::Registration && ClientRealm::IsRegistered()) return true;
      ShowAdvisorStory(c.TextID, c.HideDismiss);
      return true;
    }
    case T::ShowAdvisorInstruction: {
      const auto& c = As<Commands::ShowAdvisor>(command);
      if (c.Show && !c.MessageID.empty()) {
        // False leaves a running narration playing, unlike the ShowAdvisorInstruction method,
        // which stops it.
        m_state.ShowAdvisor(AdvisorText(c.MessageID, false), ::AdvisorPanelMode::Instruction);
      } else {
        m_state.HideAdvisor(::AdvisorPanelMode::Instruction);
      }
      return true;
    }
    case T::WaitBattleResults: m_waitingBattleResults = true; return true;
    case T::ShowBattleResults: ShowBattleResults(); return true;
    case T::SetNextArmyPanelPage: m_setupsPanelGroupPanelTab = As<Commands::SetNextArmyPanelPage>(command).PageTab; return true;
    case T::HighlightAdvisorIcon:
      if (ui) ui->HighlightAdvisorIcon(As<Commands::HighlightAdvisorIcon>(command).Highlight);
      return true;
    case T::TutorialComplete:
      // Walks the modes by number from 0 up to and including Registration, so a mode numbered
      // after Registration would not be hidden.
      for (int32_t mode = 0; mode <= static_cast<int32_t>(::AdvisorPanelMode::Registration); ++mode)
        if (panels) panels->HideAdvisor(static_cast<::AdvisorPanelMode>(mode));
      if (ui) ui->TryHighlightButton("RealmMenuPanel/Battles", true);
      m_state.IssueClientTutorialCompleteOrder();
      return true;
    default:
      // The server's kinds: it carries them out and sends the next position.
      return false;
  }
}

// Can leave two waits open: the story until OnAdvicePanelDismissed and the button until its click.
// With no story shown and no button highlighted it opens neither, and the command completes
// immediately.
void RealmTutorialRunner::WaitAdvisorDismissed(bool forRegistration, const std::string& proxyButtonName) {
  if (forRegistration && ClientRealm::IsRegistered()) return;
  ClientRealmTutorial::SetHighlightTimeStart(Now());
  const std::string path = proxyButtonName.empty() ? std::string("AdvisorPanel/Confirm") : proxyButtonName;
  // Wait for the story only if one is on screen; there would be no dismissal to end the wait
  // otherwise.
  m_waitAdvicePanelStory = m_advicePanelStoryShown;
  IRealmInterfaceManager* ui = m_state.Services() ? m_state.Services()->InterfaceManager() : nullptr;
  if (ui && ui->TryHighlightButton(path, true)) {
    m_highlightedButtonName = path;
    // The kind decides what the click does: a proxy button also dismisses the advice panel, while
    // the advisor's own confirm button only ends the button wait.
    m_buttonWait = proxyButtonName.empty() ? ButtonWait::HighlightedButton : ButtonWait::AdvisorProxy;
  }
}

// Recorded results decide the text. Without them the map does: if cell (17, 10) is still a bandit
// camp the battle counts as lost, and in all other cases as won.
void RealmTutorialRunner::ShowBattleResults() {
  const char* text = "Realm_Advisor_BattleWon";
  if (const CompletedBattleInfo* results = m_state.BattleResults()) {
    if (!results->PlayerWon) text = "Realm_Advisor_BattleLost";
  } else if (const GridCell* camp = Cell(17, 10); camp && camp->CellType == ::GridCellType::BanditCamp) {
    text = "Realm_Advisor_BattleLost";
  }
  ShowAdvisorStory(text, false);
}

// Text that begins with "<" is taken as ready to show and returned unchanged; other ids are looked
// up by name. Both that case and an empty id return before the narration is stopped. The empty
// test must come first, as front() on an empty string is undefined.
std::string RealmTutorialRunner::AdvisorText(const std::string& textID, bool stopNarration) const {
  if (textID.empty()) return {};
  if (textID.front() == '<') return textID;
  if (stopNarration) ClientServices::Get().Sound->StopAdvice();
  return m_state.TextByName(textID);
}

void RealmTutorialRunner::ShowAdvisorStory(const std::string& textID, bool hideDismiss) {
  const std::string text = AdvisorText(textID, true);
  if (IRealmPanelManager* panels = m_state.Services() ? m_state.Services()->PanelManager() : nullptr)
    panels->TryShowTutorialAdvisor(::AdvisorPanelMode::Story, text, hideDismiss, false);
  // Read by a later WaitAdvisorDismissed to decide whether there is a story to wait for.
  m_advicePanelStoryShown = true;
}

void RealmTutorialRunner::ShowAdvisorInstruction(const std::string& messageID) {
  // An empty id leaves whatever instruction is showing in place.
  if (messageID.empty()) return;
  m_state.ShowAdvisor(AdvisorText(messageID, true), ::AdvisorPanelMode::Instruction);
}

void RealmTutorialRunner::TryHighlightButton(const std::string& buttonName, const std::string& advisorText) {
  IRealmInterfaceManager* ui = m_state.Services() ? m_state.Services()->InterfaceManager() : nullptr;
  if (ui && ui->IsActiveTabButton(buttonName)) {
    // The tab is open already: the button counts as pressed.
    OnWaitHighlightedButtonSelected(nullptr);
    return;
  }
  if (ui) ui->TryHighlightButton(buttonName, true);
  ClientRealmTutorial::SetHighlightTimeStart(Now());
  m_highlightedButtonName = buttonName;
  m_buttonWait = ButtonWait::HighlightedButton;
  ShowAdvisorInstruction(advisorText);
}

void RealmTutorialRunner::StartCameraPan(int32_t x, int32_t y, float zoom, float time) {
  // Set before the pan is requested: if the callback ran inside TryPanCamera, setting it
  // afterwards would reopen a wait that nothing closes.
  m_waitCameraPan = true;
  GridCell* cell = Cell(x, y);
  const engine::Vector3 target = cell ? WorldPosition(*cell) : engine::Vector3{};
  std::weak_ptr<RealmTutorialRunner*> self = m_self;
  // The callback goes through the weak reference because the runner may be destroyed before the
  // pan ends.
  const bool started = cell && m_state.TryPanCamera(target, time, zoom, [self] {
    if (auto runner = self.lock(); runner && *runner) (*runner)->OnCameraPanComplete();
  });
  // If the pan cannot start, the camera jumps to the target and the wait closes here, since no
  // callback will come. A missing cell skips the jump but still completes.
  if (!started) {
    if (cell) m_state.MoveCamera(target);
    OnCameraPanComplete();
  }
}

void RealmTutorialRunner::OnCameraPanComplete() {
  m_waitCameraPan = false;
  m_state.SaveRealmCamera();
}

// ---- the player's events ----

void RealmTutorialRunner::OnWaitHighlightedButtonSelected(engine::SceneObject* button) {
  IRealmInterfaceManager* ui = m_state.Services() ? m_state.Services()->InterfaceManager() : nullptr;
  // Null stands for a tab that was open already: nothing was highlighted for it, so there is
  // nothing to switch off.
  if (button && ui && ui->IsWidgetHighlighted(*button)) ui->TryHighlightButton(m_highlightedButtonName, false);
  m_buttonWait = ButtonWait::None;
}

void RealmTutorialRunner::OnAdvisorProxyButtonSelected() {
  if (IRealmInterfaceManager* ui = m_state.Services() ? m_state.Services()->InterfaceManager() : nullptr) {
    ui->TryHighlightButton(m_highlightedButtonName, false);
    ui->DismissAdvicePanel();
  }
  m_buttonWait = ButtonWait::None;
}

void RealmTutorialRunner::OnButtonClicked(engine::SceneObject* button) {
  // A click can arrive before the next frame step; waits of a superseded section must be gone
  // before it is matched against them.
  FollowTutorial();
  if (!button || m_buttonWait == ButtonWait::None) return;
  const IRealmInterfaceManager* ui = m_state.Services() ? m_state.Services()->InterfaceManager() : nullptr;
  // The highlight is tested as well as the name, because different panels can hold buttons with
  // the same last path part.
  if (!ui || !ui->IsWidgetHighlighted(*button)) return;
  const std::string expected = LastPathPart(m_highlightedButtonName);
  std::string name = button->name();
  // Interface paths also resolve a name with a one-letter prefix ("A_Fell").
  if (name.size() >= 2 && name[1] == '_') name.erase(0, 2);
  if (name != expected) return;
  if (m_buttonWait == ButtonWait::AdvisorProxy) {
    OnAdvisorProxyButtonSelected();
  } else {
    OnWaitHighlightedButtonSelected(button);
  }
}

void RealmTutorialRunner::OnAdvicePanelDismissed() {
  // Both flags go together, so the story wait ends and a later WaitAdvisorDismissed does not wait
  // for a panel that is gone.
  m_waitAdvicePanelStory = false;
  m_advicePanelStoryShown = false;
  ClientServices::Get().Sound->StopAdvice();
}

void RealmTutorialRunner::OnCelebrationPanelDismissed() { ClientServices::Get().Sound->StopAdvice(); }

void RealmTutorialRunner::OnWaitingIconClicked(GridCell& cell, const std::string& iconType) {
  if (!m_iconWait) return;
  // Either match is enough: the very cell that was asked for, or an icon of the type asked for. An
  // empty type matches nothing, so it cannot accept icons by accident.
  const bool accepted =
      &cell == m_highlightedIconsCell || (!m_highlightedIconsType.empty() && m_highlightedIconsType == iconType);
  if (!accepted) return;
  // Must run before the two fields are cleared, as they tell the interface which icons to switch
  // off.
  if (IRealmInterfaceManager* ui = m_state.Services() ? m_state.Services()->InterfaceManager() : nullptr)
    ui->TryHighlightCellIconsOfType(m_highlightedIconsCell, m_highlightedIconsType, false);
  m_highlightedIconsCell = nullptr;
  m_highlightedIconsType.clear();
  m_iconWait = false;
}

// Does not ask whether a tutorial is running; it only answers which buttons stay usable during
// one. The highlighted button always passes, which keeps the awaited click possible.
bool RealmTutorialRunner::IsButtonEnabled(engine::SceneObject& button) const {
  const IRealmInterfaceManager* ui = m_state.Services() ? m_state.Services()->InterfaceManager() : nullptr;
  if (ui && ui->IsWidgetHighlighted(button)) return true;
  for (const char* parent : kAlwaysEnabledParents)
    if (LiesBelow(button, parent)) return true;
  const std::string& name = button.name();
  if (name == "OptionsButton" && LiesBelow(button, "RealmMenuNode")) return true;
  return name == "ConfirmReconnect" || name == "AdvisorPanelFocus";
}

void RealmTutorialRunner::OnFingerDownOnCell(GridCell& cell) {
  if (m_waitHeldCell != &cell) return;
  // Reports one to four only count up; the fifth makes the counter 5, which exceeds 4, and
  // completes the hold. The wait itself is closed by OnCellHeldCompleted.
  if (++m_fingerDownCount > kFingerDownsForHold) m_state.CellHeldCompleted(cell);
}

// The order of the tests sets the precedence. Without an enabled tutorial every cell is free, and
// during a camera pan none is. After that the awaited cell, the icon's cell or the pickup's cell
// is allowed. With none of these waits open, as during a hold alone, nothing can be selected.
bool RealmTutorialRunner::IsSelectionAllowed(const GridCell& cell) const {
  const ClientRealmTutorial* tutorial = Tutorial();
  if (!tutorial || !tutorial->Enabled()) return true;
  if (m_waitCameraPan) return false;
  if (m_waitSelectedCell) return &cell == m_waitSelectedCell;
  if (m_iconWait) {
    if (m_highlightedIconsCell) return &cell == m_highlightedIconsCell;
    const IRealmInterfaceManager* ui = m_state.Services() ? m_state.Services()->InterfaceManager() : nullptr;
    return ui && ui->CellHasActionIcon(cell, "");
  }
  return m_pickupWait && &cell == m_waitHighlightedPickupCell;
}

// The cell is remembered before the wait is cleared. With the flag off, the next frame step
// removes all markers.
void RealmTutorialRunner::CloseSelectionWait() {
  m_previousHighlightedCell = m_waitSelectedCell;
  m_waitSelectedCell = nullptr;
  m_showHighlightedCell = false;
}

void RealmTutorialRunner::CloseHoldWait() {
  m_previousHighlightedCell = m_waitHeldCell;
  m_waitHeldCell = nullptr;
  m_showHighlightedCell = false;
}

void RealmTutorialRunner::OnItemSelected(const SelectionItem& item) {
  // Selecting anything else leaves the wait open.
  if (m_waitSelectedCell && item.Cell() == m_waitSelectedCell) CloseSelectionWait();
}

void RealmTutorialRunner::OnCellHeldCompleted(GridCell& cell) {
  if (m_waitHeldCell == &cell) CloseHoldWait();
}

void RealmTutorialRunner::OnPickupCollected(GridCell& cell) {
  // Compares the cell and not m_pickupWait, so a pickup whose wait was dropped also loses its
  // highlight here.
  if (&cell != m_waitHighlightedPickupCell) return;
  if (IRealmInterfaceManager* ui = m_state.Services() ? m_state.Services()->InterfaceManager() : nullptr)
    ui->HighlightPickup(cell, false);
  m_pickupWait = false;
  m_waitHighlightedPickupCell = nullptr;
}

// ---- queries ----

engine::Vector3 RealmTutorialRunner::FirstCameraPosition() const {
  for (const auto& command : VorudizovEdade::TutorialCommandSequence::Commands()) {
    if (command->Type() != TutorialCommandType::PanCameraToCell) continue;
    const auto& pan = As<Commands::PanCameraToCell>(*command);
    if (const GridCell* cell = Cell(pan.TargetCellX, pan.TargetCellY)) {
      const engine::Vector3 position = WorldPosition(*cell);
      return {position.x, pan.Zoom, position.z};
    }
  }
  return {};
}

// What the tutorial is asking for comes before what the player has selected; the result is null
// when there is neither.
GridCell* RealmTutorialRunner::FocusCell() const {
  if (m_waitSelectedCell) return m_waitSelectedCell;
  if (m_waitHeldCell) return m_waitHeldCell;
  if (m_waitHighlightedPickupCell) return m_waitHighlightedPickupCell;
  return m_state.SelectedCell();
}

bool RealmTutorialRunner::IsWaitingForWorldSelection() const {
  return m_waitSelectedCell || m_waitHeldCell || m_iconWait || m_pickupWait;
}

bool RealmTutorialRunner::IsWaitingForUISelection() const {
  // A world wait takes precedence, so the two queries are never both true.
  return !IsWaitingForWorldSelection() &&
         (m_waitingAvatarSetup || m_waitingBattleResults || m_buttonWait != ButtonWait::None);
}

// ---- the target-cell markers ----

void RealmTutorialRunner::UpdateHighlights() {
  std::vector<GridCell*> keep;
  // At most one cell keeps its marker. The remembered previous cell is dealt with only when no
  // cell is awaited.
  if (GridCell* cell = m_waitSelectedCell ? m_waitSelectedCell : m_waitHeldCell) {
    keep.push_back(cell);
    TryHighlightTargetCell(*cell, m_waitHeldCell != nullptr);
  } else if (m_previousHighlightedCell) {
    TryRemoveTargetCellHighlight(*m_previousHighlightedCell);
    m_previousHighlightedCell = nullptr;
  }
  // The keys are copied first because removing a marker erases from m_highlights, which would
  // invalidate the iterator of a loop running over it.
  std::vector<GridCell*> shown;
  for (const auto& [cell, icon] : m_highlights) shown.push_back(cell);
  for (GridCell* cell : shown)
    if (std::find(keep.begin(), keep.end(), cell) == keep.end()) TryRemoveTargetCellHighlight(*cell);
}

void RealmTutorialRunner::TryHighlightTargetCell(GridCell& cell, bool holdRequired) {
  // Called every frame while the cell is awaited, so an existing entry must not create a second
  // icon.
  if (m_highlights.count(&cell)) return;
  ClientRealmServices* services = m_state.Services();
  IRealmDisplays* displays = services ? services->Displays() : nullptr;
  std::shared_ptr<AnimatedIcon2D> icon = displays ? displays->CreateTutorialCellHighlight(cell, holdRequired) : nullptr;
  // An icon can only have come from displays, which came from services, so services is not null
  // inside this branch.
  if (icon)
    if (IRealmInterfaceManager* ui = services->InterfaceManager()) ui->ShowAnimatedIcon(icon);
  // Stored even when the icon is null; the entry then keeps the next frames from trying to create
  // it again.
  m_highlights.emplace(&cell, std::move(icon));
}

void RealmTutorialRunner::TryRemoveTargetCellHighlight(GridCell& cell) {
  const auto found = m_highlights.find(&cell);
  if (found == m_highlights.end()) return;
  if (found->second)
    if (IRealmInterfaceManager* ui = m_state.Services() ? m_state.Services()->InterfaceManager() : nullptr)
      ui->RemoveAnimatedIcon(*found->second);
  // Erased last, since the interface call above still uses the icon held by this entry.
  m_highlights.erase(found);
}

void RealmTutorialRunner::RemoveAllTargetCellHighlights() {
  IRealmInterfaceManager* ui = m_state.Services() ? m_state.Services()->InterfaceManager() : nullptr;
  for (const auto& [cell, icon] : m_highlights)
    if (icon && ui) ui->RemoveAnimatedIcon(*icon);
  // Done even without an interface, so no cell pointers or icons are kept beyond this call.
  m_highlights.clear();
}

}  // namespace ZarizadirEzoder
