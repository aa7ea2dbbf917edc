// The warning icon over a structure's cell and the bar of the timed action
// that runs on it.
#include <algorithm>

#include "engine/core/enum_names.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/ClientStructure.h"
#include "realm/display/GridCellProgressBar.h"
#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/SharedMobile.h"

namespace ZarizadirEzoder {

namespace {

// How far the bar moves down while other icons are shown over the cell.
constexpr float kBarDropWhileIcons = 40.0f;
// Warning icons sit this far above the cell's centre.
constexpr float kWarningIconOffset = 32.0f;

// A forest cell is refused before the other tests, so it gets no icon even if one of them would
// match it. A prey cell that nothing else here accepts loses its eligibility as soon as a hunt on
// it begins.
bool IsEligibleForWarning(const VorudizovEdade::GridCell& cell) {
  if (cell.IsForestType() || !cell.IsUnlocked()) return false;
  return cell.IsConstructable() || cell.IsVikingOutpost() || cell.IsTomb() || cell.IsDeposit() || cell.IsDigsite() ||
         cell.IsNaturalResource() || cell.IsCompleteEnemyTower() ||
         (cell.IsHuntingPreyType() && !cell.IsBeingHunted());
}

::IconType HuntingLocationIcon(::GridCellType type) {
  switch (type) {
    case ::GridCellType::HuntingBears: return ::IconType::HuntingBearsLoc;
    case ::GridCellType::HuntingBoars: return ::IconType::HuntingBoarsLoc;
    case ::GridCellType::HuntingWolves: return ::IconType::HuntingWolvesLoc;
    default: return ::IconType::None;
  }
}

}  // namespace

// Null until the client realm state and its services both exist, so callers must test the result
// before use.
IRealmInterfaceManager* ClientStructure::InterfaceManager() const {
  const ClientRealmState* state = GetClientRealmState();
  return state && state->Services() ? state->Services()->InterfaceManager() : nullptr;
}

::IconType ClientStructure::GetRequiredIconType(std::string& id) const {
  // The tests below run from most to least urgent and the first match wins: a raided cell that
  // also lacks workers shows only the raid icon. The id is cleared first, so it is empty whenever
  // the result is None, and each icon type has exactly one id.
  id.clear();
  if (!GridCell || !IsEligibleForWarning(*GridCell)) return ::IconType::None;
  const VorudizovEdade::GridCell& cell = *GridCell;
  if (VorudizovEdade::CellWork::ShowRaidedOrInvadedWarning(cell)) {
    id = "RaidedOrInvadedWarningID";
    return ::IconType::RaidedOrInvaded;
  }
  if (VorudizovEdade::CellWork::ShowDisabledWarning(cell)) {
    id = "DisabledWarningID";
    return ::IconType::Exclamation;
  }
  if (cell.IsHuntingPreyType()) {
    // Location icons take their id from the enum name, which gives each kind of prey its own. Prey
    // without a location icon falls through to the idle and worker tests.
    const ::IconType icon = HuntingLocationIcon(cell.CellType);
    if (icon != ::IconType::None) {
      id = std::string(engine::EnumNames<::IconType>::name(icon));
      return icon;
    }
  }
  if (VorudizovEdade::CellWork::ShowIdle(cell)) {
    id = "IdleWarning";
    return ::IconType::Inactive;
  }
  if (VorudizovEdade::CellWork::ShowWorkersWarning(cell)) {
    id = "WorkerWarning";
    return ::IconType::NoWorker;
  }
  return ::IconType::None;
}

// Brings the shown icon in line with the cell's present state. The id and type of the last icon
// shown are remembered, because removal needs the id it was shown under.
void ClientStructure::UpdateIcons() {
  IRealmInterfaceManager* ui = InterfaceManager();
  if (!ui || !GridCell) return;
  std::string id;
  const ::IconType type = GetRequiredIconType(id);
  if (type != ::IconType::None) {
    // The old icon goes before the new one is shown, since the two have different ids and the
    // remembered id is about to be overwritten. An unchanged type keeps its id and is simply shown
    // again.
    if (!m_cellIconId.empty() && m_cellIconType != type) ui->TryRemoveGridCellIcon(*GridCell, m_cellIconId);
    GridCellIconStyle style;
    style.Sprite = type;
    style.CircularFrame = false;
    style.Interactive = false;
    style.HandlePress = false;
    style.Offset = {0.0f, kWarningIconOffset};
    style.Colour = engine::Color::white();
    style.Scale = engine::Vector3::one();
    style.Angle = 0.0f;
    ui->ShowGridCellIcon(*GridCell, id, style);
    m_cellIconId = id;
    m_cellIconType = type;
    // A raid or invasion takes over the cell: its other icons are hidden and only this one stays.
    if (type == ::IconType::RaidedOrInvaded) ui->HideGridCellIconsExcept(*GridCell, id);
  } else if (!m_cellIconId.empty()) {
    ui->TryRemoveGridCellIcon(*GridCell, m_cellIconId);
    // Forgetting the id keeps later updates from asking for the removal again while there is no
    // warning.
    m_cellIconId.clear();
    m_cellIconType = ::IconType::None;
  }
}

// Polls the action running on the cell and makes, refreshes or removes the bar to match. The
// action may be read from another cell, but the bar stays over this one.
void ClientStructure::UpdateProgressDisplay() {
  if (!GridCell || !RealmState) return;
  // A cell occupied by a grazer shows no bar, whatever action runs there.
  if (GridCell->Mobile && GridCell->Mobile->IsGrazer()) {
    RemoveProgressDisplay();
    return;
  }
  const VorudizovEdade::GridCell* actionCell = GridCell;
  if (GridCell->HasInvaderLock() && GridCell->HexGrid) {
    // The attacker's key rides in the low half of the packed invader value.
    const auto key = static_cast<uint32_t>(GridCell->Invader & 0xffffffffu);
    // For example, an Invader value of 0x0000000500000012 gives key 0x12. Only a raider camp found
    // under that key replaces this cell as the source of the action; otherwise the cell's own
    // action is read.
    const VorudizovEdade::GridCell* attacker = GridCell->HexGrid->GetCell(key);
    if (attacker && attacker->IsRaiderCamp()) actionCell = attacker;
  }
  ::CellActionType type = ::CellActionType::None;
  float remaining = 0.0f;
  const float progress = RealmState->CellActionProgress(actionCell, type, remaining);
  if (type != ::CellActionType::None) {
    // A raider camp draws no bar over itself for its own action; the attacked cell draws it,
    // having switched actionCell to the camp above.
    if (!(actionCell->IsRaiderCamp() && actionCell == GridCell)) CreateCellActionProgressBar(progress, remaining, type);
  } else if (m_progressDisplay) {
    RemoveProgressDisplay();
  }
  // The burning effect belongs to looting and raiding only, so any other action, or none, ends it.
  if (type != ::CellActionType::Looting && type != ::CellActionType::Raiding && m_burningParticles)
    DestroyBurningUnderAttack();
  if (m_progressDisplay) {
    IRealmInterfaceManager* ui = InterfaceManager();
    if (ui && ui->IsOptionsPanelShowingActionIcons())
      m_progressDisplay->SetActive(!ui->CellHasActionIcon(*GridCell, {}));
  }
}

// Decides by action type whether a bar is drawn, removed or left as it is. Looting and raiding
// also update the under-attack display, looting only on a castle.
void ClientStructure::CreateCellActionProgressBar(float progress, float secondsRemaining, ::CellActionType type) {
  using T = ::CellActionType;
  switch (type) {
    case T::Propagate:
    case T::Producing:
    case T::CreatingWorker:
    case T::FireImmune:
    case T::WorkerLifetime:
    case T::SkilledWorkerLifetime:
    case T::Cursing:
    case T::BeingCursed:
      RemoveProgressDisplay();
      return;
    case T::Burning:
      // While the fire is being doused the bar is left untouched, neither advanced nor removed.
      if (GridCell && GridCell->IsBeingDoused()) return;
      SetProgressDisplay(progress, secondsRemaining, type);
      return;
    case T::Looting:
      if (GridCell && GridCell->IsCastle()) SetProgressUnderAttack(progress);
      SetProgressDisplay(progress, secondsRemaining, type);
      return;
    case T::Raiding:
      SetProgressUnderAttack(progress);
      SetProgressDisplay(progress, secondsRemaining, type);
      return;
    // Unlike the first group, these leave an existing bar in place.
    case T::RaidingWall:
    case T::ProducingWool:
      return;
    default: {
      const auto value = static_cast<int32_t>(type);
      // This is a range test on the enum's numeric order, so moving or inserting values between
      // Clearing and Crafting changes which actions get a bar.
      if (value >= static_cast<int32_t>(T::Clearing) && value <= static_cast<int32_t>(T::Crafting))
        SetProgressDisplay(progress, secondsRemaining, type);
      return;
    }
  }
}

void ClientStructure::SetProgressDisplay(float progress, float secondsRemaining, ::CellActionType type) {
  const ClientRealmState* state = GetClientRealmState();
  const ClientRealmUISetup* settings = state && state->Services() ? state->Services()->RealmUISettings() : nullptr;
  if (!settings) return;
  m_progressAction = type;
  // The bar is made on first use and kept for later updates, which only change its width, value,
  // colour and place.
  if (!m_progressDisplay) m_progressDisplay = std::make_unique<GridCellProgressBar>();
  const int32_t width = settings->UIConstructionProgressBarWidth;
  m_progressDisplay->SetPixelWidth(width);
  // At least four pixels show, so a bar that has just started is seen.
  m_progressDisplay->SetValue(width > 0 ? std::max(4.0f / static_cast<float>(width), progress) : progress);
  m_progressDisplay->SetForegroundColour(ClientRealmState::ProgressBarColor(*settings, secondsRemaining, false));
  UpdateProgressBarPosition();
}

void ClientStructure::RemoveProgressDisplay() {
  if (!m_progressDisplay) return;
  // Removing a construction bar is what signals that building has finished, so this must run
  // before the action is reset. The early return above means that without a bar there is no
  // signal.
  if (m_progressAction == ::CellActionType::Construct) OnConstructionComplete();
  m_progressDisplay.reset();
  m_progressAction = ::CellActionType::None;
}

// Works in interface coordinates and flattens z to 0. The bar gives way to pickups or action icons
// on the cell, and also whenever the options panel shows action icons.
void ClientStructure::UpdateProgressBarPosition() {
  if (!m_progressDisplay || !GridCell) return;
  engine::Vector3 position = CellInterfacePosition(*GridCell);
  const ClientRealmState* state = GetClientRealmState();
  IRealmInterfaceManager* ui = InterfaceManager();
  const bool crowded = (state && state->CellHasCollectablePickups(GridCell)) ||
                       (ui && (ui->CellHasActionIcon(*GridCell, {}) || ui->IsOptionsPanelShowingActionIcons()));
  if (crowded) position.y -= kBarDropWhileIcons;
  position.z = 0.0f;
  m_progressDisplay->SetPosition(position);
}

// Drops the icon and bar without going through RemoveProgressDisplay, so tearing down a half-built
// structure does not call OnConstructionComplete.
void ClientStructure::RemoveDisplayParts() {
  if (IRealmInterfaceManager* ui = InterfaceManager(); ui && GridCell && !m_cellIconId.empty())
    ui->TryRemoveGridCellIcon(*GridCell, m_cellIconId);
  m_cellIconId.clear();
  m_cellIconType = ::IconType::None;
  m_progressDisplay.reset();
  m_progressAction = ::CellActionType::None;
}

}  // namespace ZarizadirEzoder
