// The client realm state's frame step: the timer countdown between two
// realm-state streams, the per-frame work of the displays, cameras and
// interface it drives, the progress bars of clearing and ice-breaking, the
// frame-rate watchdog and the found duel's countdown.
#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "quests/client/ClientRealmQuests.h"
#include "quests/client/GameActionClient.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmCamera.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/client/IRealmPickups.h"
#include "realm/client/IRealmTutorialRunner.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/model/CellAction.h"
#include "realm/model/HexGrid.h"
#include "realm/model/MasterRecords.h"
#include "realm/model/RegionGrid.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "tutorial/client/ClientRealmTutorial.h"

namespace ZarizadirEzoder {

namespace {
// The advisor does not judge the frame rate in the first seconds after the
// scene was loaded, while everything is still being built.
constexpr double kWatchdogSceneSettleSeconds = 10.0;
// Bars show at least this many pixels, so that a just-begun action is seen.
constexpr float kMinimumBarPixels = 4.0f;
}  // namespace

// This and the accessors below give null when there are no services, so callers check a single
// pointer. A non-null result also proves that m_services is set.
IRealmInterfaceManager* ClientRealmState::InterfaceManager() const {
  return m_services ? m_services->InterfaceManager() : nullptr;
}
IRealmPanelManager* ClientRealmState::PanelManager() const {
  return m_services ? m_services->PanelManager() : nullptr;
}
IRealmDisplays* ClientRealmState::Displays() const {
  return m_services ? m_services->Displays() : nullptr;
}
bool ClientRealmState::IsProcessingCameraInstructions() const {
  const IRealmDisplays* displays = Displays();
  return displays && displays->IsProcessingCameraInstructions();
}
IRealmTutorialRunner* ClientRealmState::TutorialRunner() const {
  return m_services ? m_services->TutorialRunner() : nullptr;
}

// Runs one frame. Work under timeRuns stops when the time scale is 0, while carts, birds,
// interface, advisor, magnetic pickups and the duel countdown go on. Timers and simulation steps
// use deltaGameTime; the frame-rate watchdog and the duel use deltaRealtime.
void ClientRealmState::FramestepUpdate(float deltaRealtime, float deltaGameTime, float addedTime) {
  IRealmDisplays* displays = Displays();
  IRealmCamera* camera = m_services ? m_services->RealmCamera() : nullptr;
  const bool timeRuns = engine::Time::time_scale() > 0.0;

  if (displays) {
    displays->UpdateMigratingBirds();
    displays->UpdateCarts();
  }
  WaterSourcesUpdate();
  if (displays) displays->CameraInstructorFrameStep();

  if (timeRuns) {
    // Timers advance before the tutorial, the interface and the progress bars are stepped, so
    // these see this frame's remaining times.
    UpdateTimers(deltaGameTime, addedTime);
    if (TutorialActive())
      if (IRealmTutorialRunner* runner = TutorialRunner()) runner->FrameStepUpdate(deltaGameTime);
    if (m_battleQuestsSystem) m_battleQuestsSystem->FrameStepUpdate();
    // The camera holds still while a season cross-dissolve or the reconnect
    // picture covers the realm.
    if (camera && !m_services->HasCrossDissolveTexture() && Client::TextureReconnect == nullptr)
      camera->Update();
  }

  // m_services needs no check of its own here, since an interface manager can only come from it.
  if (IRealmInterfaceManager* ui = InterfaceManager())
    ui->FrameStepUpdate(deltaGameTime, m_services->HasBlockingPendingOrder());

  if (ClientContextualAdvisor* advisor = m_services ? m_services->ContextualAdvisor() : nullptr) {
    advisor->FrameStepUpdate();
    // Frames are counted only once the scene has settled.
    if (engine::Time::time_since_scene_load() > kWatchdogSceneSettleSeconds &&
        UpdateAndroidFrameRate(deltaRealtime)) {
      // The action lives on the stack and is passed by address, so it is valid only during the
      // HandleGameAction call.
      const ClientGameActionLowerQuality lowerQuality;
      advisor->HandleGameAction(&lowerQuality);
    }
  }

  HandleMagneticPickups();

  if (timeRuns) {
    ShowCellsActionProgress();
    if (displays) {
      // The grid is walked by its full width and height; coordinates without a cell give null and
      // are skipped. m_hexGrid itself must be set by the time displays exist.
      for (int32_t x = 0; x < m_hexGrid->CellCountX; ++x)
        for (int32_t y = 0; y < m_hexGrid->CellCountY; ++y)
          if (GridCell* cell = m_hexGrid->GetCell(x, y)) displays->CellFrameStep(*cell);
      displays->StructuresFrameStep();
      // A mobile display's step may remove its mobile from the list.
      for (size_t i = 0; i < m_mobiles.size(); ++i) displays->MobileFrameStep(*m_mobiles[i], deltaGameTime);
    }
    if (IRealmPickups* pickups = m_services ? m_services->Pickups() : nullptr) pickups->Update();
    SelectionFramestepUpdate(deltaGameTime);
    // Order matters here: the camera update reads HasExpanded, so the flag may only be cleared
    // afterwards. Clearing both flags makes this block run once per change and not each frame.
    if (displays && displays->RegionGridDirty()) {
      UpdateCameraBoundariesAndPosition(RegionGrid(), RegionGrid().HasExpanded);
      displays->ClearRegionGridFlags();
      RegionGrid().HasExpanded = false;
      RegenerateClouds();
      ClearSelection();
    }
  }

  // Comes after the cell, structure and mobile steps, so batches they mark dirty are rebuilt in
  // the same frame. It also runs while time stands still.
  if (displays) displays->UpdateDirtyBatches();
  CheckDuelTimerAndStartBattleIfNecessary(deltaRealtime);
}

// Null stands for "no timer running", which lets UpdateTimers pass on the optional timers of the
// realm unchecked.
void ClientRealmState::TryUpdateEventTimer(VorudizovEdade::EventTimer* timer, float timePassed,
                                           float addedTime) {
  if (timer) timer->CountDown(timePassed, addedTime);
}

// Counts down the realm's timers locally by one frame. A kind of timer that is missing here would
// stand still between two streams.
void ClientRealmState::UpdateTimers(float delta, float addedTime) {
  TryUpdateEventTimer(m_advisorTimer, delta, addedTime);
  if (RealmMissions) {
    for (int32_t slot = 0; slot < static_cast<int32_t>(RealmMissions->Timers().size()); ++slot) {
      const auto mission = static_cast<::MissionType>(slot);
      // GetTimer fills a local optional, so the countdown changes only this local value; without
      // SetTimer afterwards the mission's time would never move.
      std::optional<VorudizovEdade::EventTimer> timer = RealmMissions->GetTimer(mission);
      if (!timer) continue;
      TryUpdateEventTimer(timer, delta, addedTime);
      RealmMissions->SetTimer(mission, timer);
    }
  }
  // Masters that are not on cooldown are left out, so their timers do not move.
  for (auto& [master, details] : AssignableMasters)
    if (details && details->OnCooldown()) TryUpdateEventTimer(details->EventTimer, delta, addedTime);
  TryUpdateEventTimer(m_seasonTimer, delta, addedTime);
  for (const auto& [cell, action] : ExclusiveCellActions())
    if (action) TryUpdateEventTimer(action->Timer(), delta, addedTime);
  for (const auto& [cell, actions] : NonExclusiveCellActions())
    for (const auto& action : actions)
      if (action) TryUpdateEventTimer(action->Timer(), delta, addedTime);
  for (auto it = m_treeTimers.begin(); it != m_treeTimers.end(); ++it)
    TryUpdateEventTimer(it.value(), delta, addedTime);
  for (auto it = m_regrowGrassTimers.begin(); it != m_regrowGrassTimers.end(); ++it)
    TryUpdateEventTimer(it.value(), delta, addedTime);
  for (auto it = UnitsHealingTimers.begin(); it != UnitsHealingTimers.end(); ++it)
    TryUpdateEventTimer(it.value(), delta, addedTime);
}

// Collects frame times until a sample is full and returns true only on the frame that completes a
// slow one. A negative m_androidFramerateLastTime means "start a new sample". The open
// lower-quality panel restarts the sample on each call, so frames from before or during the
// question do not count towards the next verdict.
bool ClientRealmState::UpdateAndroidFrameRate(float frameSeconds) {
  IRealmPanelManager* panels = PanelManager();
  if (m_androidFramerateLastTime < 0.0f ||
      (panels && panels->ActivePanelType() == GamePanelType::ConfirmLowerQualityPanel)) {
    m_androidFramerateLastTime = static_cast<float>(engine::Time::real_time());
    m_androidFramerateTotal = 0.0f;
    m_androidFramerateTestTicks = 0;
    return false;
  }
  // A frame that took too long is left out entirely, in time and in count, so a single hitch does
  // not drag the average down.
  if (frameSeconds > AndroidFramerateMaxFrameSeconds) return false;
  m_androidFramerateTotal += frameSeconds;
  m_androidFramerateTestTicks += 1;
  if (m_androidFramerateTotal < AndroidFramerateSampleSeconds) return false;
  // Marks the sample as finished. The next call only resets the counters; its own frame is not
  // counted.
  m_androidFramerateLastTime = -1.0f;
  // The average is frames over time: 300 frames in 10 seconds give 1 / (10 / 300) = 30. At least
  // one frame has been added by now, so the count is not zero.
  const float averageFps = 1.0f / (m_androidFramerateTotal / static_cast<float>(m_androidFramerateTestTicks));
  engine::log::info("Time passed: {}. Average FPS: {}", m_androidFramerateTotal, averageFps);
  // Quality index 0 never reports, however slow the frames are.
  return averageFps < static_cast<float>(AndroidFramerateMinThresholdFPS) && m_services &&
         m_services->QualityOptionIndex() > 0;
}

// Gives the finished share of an action. With 30 of 120 seconds left it is 1 - 30 / 120 = 0.75. A
// bar 80 pixels wide has a minimum of 4 / 80 = 0.05, which also applies when there is no timer or
// its initial time is 0.
float ClientRealmState::CellProgressValue(const VorudizovEdade::CellAction& action, int32_t barWidth) {
  const VorudizovEdade::EventTimer* timer = action.Timer();
  float progress = 0.0f;
  if (timer && timer->InitialSeconds > 0.0f) progress = 1.0f - timer->Seconds / timer->InitialSeconds;
  // A bar without a width has no minimum.
  const float minimum = barWidth > 0 ? kMinimumBarPixels / static_cast<float>(barWidth) : 0.0f;
  return std::max(minimum, progress);
}

// Chooses the colour by the time left, with each limit belonging to the shorter range: 3600
// seconds are exactly 1 hour and get the first colour, 30000 seconds are about 8.3 hours and get
// the one-day colour. Frozen overrides the time.
engine::Color ClientRealmState::ProgressBarColor(const ClientRealmUISetup& uiSettings, float secondsRemaining,
                                                 bool frozen) {
  if (frozen) return uiSettings.FrozenProgressBarColour;
  const float hours = secondsRemaining / 3600.0f;
  if (hours <= 1.0f) return uiSettings.UIConstructionProgressBarColourUpto1Hour;
  if (hours <= 8.0f) return uiSettings.UIConstructionProgressBarColourUpto8Hours;
  if (hours <= 24.0f) return uiSettings.UIConstructionProgressBarColourUpto1Day;
  return uiSettings.UIConstructionProgressBarColourInfinite;
}

// Keeps one bar per running clearing or ice-breaking action. It gathers the actions, drops bars
// whose action is gone, then creates missing bars and updates all of them.
void ClientRealmState::ShowCellsActionProgress() {
  std::vector<VorudizovEdade::CellAction*> actions;
  for (const ::CellActionType type : {::CellActionType::Clearing, ::CellActionType::BreakingIce})
    for (const auto& [cell, action] : ExclusiveCellActions())
      if (action && action->CellActionType == type) actions.push_back(action.get());

  // The keys are plain pointers to actions that may no longer exist; here they are only compared,
  // never dereferenced. This runs before the check for displays, so outdated bars go even when
  // none can be drawn.
  for (auto it = m_cellProgressDisplays.begin(); it != m_cellProgressDisplays.end();) {
    const bool kept = std::find(actions.begin(), actions.end(), it->first) != actions.end();
    it = kept ? std::next(it) : m_cellProgressDisplays.erase(it);
  }

  IRealmDisplays* displays = Displays();
  const ClientRealmUISetup* ui = m_services ? m_services->RealmUISettings() : nullptr;
  if (!displays || !ui) return;
  for (VorudizovEdade::CellAction* action : actions) {
    auto found = m_cellProgressDisplays.find(action);
    if (found == m_cellProgressDisplays.end()) {
      std::unique_ptr<ICellProgressDisplay> created =
          displays->CreateCellProgressDisplay(ui->UIConstructionProgressBarWidth);
      // Without a bar nothing is stored, so creation is tried again next frame.
      if (!created) continue;
      found = m_cellProgressDisplays.emplace(action, std::move(created)).first;
    }
    ICellProgressDisplay& bar = *found.value();
    if (const GridCell* target = action->TargetCell()) bar.PlaceAt(*target);
    bar.SetValue(CellProgressValue(*action, ui->UIConstructionProgressBarWidth));
    const VorudizovEdade::EventTimer* timer = action->Timer();
    // An action without a timer counts as 0 seconds left and gets the colour for up to one hour.
    bar.SetForegroundColour(ProgressBarColor(*ui, timer ? timer->Seconds : 0.0f, false));
  }
}

// Counts the found duel's display time down in real time and loads the battle once it runs out.
// With 0.02 seconds left and a frame of 0.03 the value falls to -0.01 and the load starts.
void ClientRealmState::CheckDuelTimerAndStartBattleIfNecessary(float deltaRealTime) {
  float& timeout = ClientComponent::DuelDisplayTimeout;
  if (timeout <= 0.0f) return;
  timeout -= deltaRealTime;
  if (timeout > 0.0f) return;
  // A value of 0 or less means "no duel pending", so the early return above keeps the level from
  // being loaded again next frame.
  timeout = -1.0f;
  if (m_services) m_services->LoadPvPBattleLevel();
}

bool ClientRealmState::HasPendingDuel() {
  return ClientComponent::DuelDisplayTimeout > 0.0f;
}

// Starts or restarts the countdown, replacing any time still left. A value of 0 or less leaves no
// duel pending, and no battle is loaded.
void ClientRealmState::StartDuelTimer(float timeLeft) {
  ClientComponent::DuelDisplayTimeout = timeLeft;
}

void ClientRealmState::WaterSourcesUpdate() {
  // Water sources are stepped each frame only in the outpost mode; UpdateSeason reaches them in
  // any mode.
  if (m_realmMode != RealmModeType::Outpost) return;
  if (IRealmDisplays* displays = Displays()) displays->UpdateWaterSources();
}

void ClientRealmState::UpdateSeason() {
  if (IRealmDisplays* displays = Displays()) displays->UpdateWaterSourceSeasons();
}

void ClientRealmState::RegenerateClouds() {
  if (IRealmDisplays* displays = Displays()) displays->RegenerateClouds();
}

}  // namespace ZarizadirEzoder
