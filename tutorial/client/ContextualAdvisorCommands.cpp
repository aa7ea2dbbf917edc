/*
 * Carries out the steps of an advice page against the host and the realm. Each command's return
 * value tells the caller whether to wait for an event, such as a finished camera pan, before going
 * on. Commands that show the advisor or the confirmation panel, or pan the camera, also set the
 * running event's IsProcessingCommand. Highlight commands instead record in that event what they
 * lit and skip what the player already clicked.
 */
#include "tutorial/client/ContextualAdvisorCommands.h"

#include <algorithm>

#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "tutorial/client/ContextualAdvisorHost.h"

namespace ZarizadirEzoder {

namespace {

bool ShowText(AdviceContext& context, ClientContextualAdvisorEvent& advisorEvent, LocalizedStringID label) {
  const std::string text = context.Host.LocalizedText(label);
  // The flag takes the host's answer, so it is false when the advisor could not be shown, while
  // the wait value is returned either way.
  advisorEvent.IsProcessingCommand = context.Host.TryShowContextualAdvisor(text);
  return ContextualAdvisorCommand::WaitForReturnEvent;
}

// Highlights last with no limit, start at once and pulse once a second.
constexpr float HighlightLifetime = -1.0f;
constexpr float HighlightStart = 0.0f;
constexpr float HighlightCycleSeconds = 1.0f;

}  // namespace

bool ContextualAdvisorCommandShowAdvisor::Execute(AdviceContext& context, ClientContextualAdvisorEvent& advisorEvent) {
  return ShowText(context, advisorEvent, m_textLabel);
}

bool ContextualAdvisorCommandShowAdvisorForRushedCollections::Execute(AdviceContext& context,
                                                                       ClientContextualAdvisorEvent& advisorEvent) {
  // The selection is read when the page runs, not when it is built, so two pages of one advice can
  // show different texts.
  const VorudizovEdade::GridCell* selected = context.Host.SelectedCell();
  const bool farm = selected != nullptr && selected->CellType == ::GridCellType::Farm;
  return ShowText(context, advisorEvent, farm ? m_farmLabel : m_woodcutterLabel);
}

bool ContextualAdvisorCommandShowConfirmLowerQuality::Execute(AdviceContext& context,
                                                              ClientContextualAdvisorEvent& advisorEvent) {
  advisorEvent.IsProcessingCommand = context.Host.TryShowConfirmLowerQualityPanel();
  return WaitForReturnEvent;
}

bool ContextualAdvisorCommandLowerQuality::Execute(AdviceContext& context, ClientContextualAdvisorEvent&) {
  // The settings are copied before the reload is requested, and the lowered copy is handed over
  // after it. Index 2 becomes 1, and 0 stays 0.
  OptionsSettings options = context.Host.CurrentOptions();
  context.Host.ReloadScene();
  // The lowest quality has index 0; a lower index names no quality level.
  options.QualityIndex = std::max(0, options.QualityIndex - 1);
  context.Host.SetPendingOptions(options);
  context.Host.ResetAndroidFramerateTimer();
  return DontWaitForReturnEvent;
}

bool ContextualAdvisorCommandHighlightItems::Execute(AdviceContext& context, ClientContextualAdvisorEvent& advisorEvent) {
  for (const std::string& path : m_itemPaths) {
    engine::Transform* item = context.Host.FindTransformInHierachicalPosition(path);
    // An unresolved path is skipped, so one list can name items of which only some exist at the
    // moment.
    if (item == nullptr) continue;
    const auto& clicked = advisorEvent.ClickedHighlightedItems;
    if (std::find(clicked.begin(), clicked.end(), item) != clicked.end()) continue;
    context.Host.HighlightWidget(item, true, HighlightLifetime, HighlightStart, HighlightCycleSeconds);
    advisorEvent.HighlightedItems.emplace(path, item);  // an existing entry stays
  }
  return DontWaitForReturnEvent;
}

// Unlike Execute, this keeps clicked items and leaves nulls in place, so entry i belongs to path
// i.
std::vector<engine::Transform*> ContextualAdvisorCommandHighlightItems::GetItems(const AdviceContext& context) const {
  std::vector<engine::Transform*> items;
  items.reserve(m_itemPaths.size());
  for (const std::string& path : m_itemPaths) items.push_back(context.Host.FindTransformInHierachicalPosition(path));
  return items;
}

bool ContextualAdvisorCommandSelectAndHighlightBattleTab::Execute(AdviceContext& context,
                                                                  ClientContextualAdvisorEvent& advisorEvent) {
  // The qualified call runs the base version; an unqualified Execute would call this override
  // again without end.
  ContextualAdvisorCommandHighlightItems::Execute(context, advisorEvent);
  context.Host.ShowBattleQuestsPage();
  return DontWaitForReturnEvent;
}

bool ContextualAdvisorCommandShowConstructionPopup::Execute(AdviceContext& context, ClientContextualAdvisorEvent&) {
  context.Host.ShowConstructionPopup(m_show);
  return DontWaitForReturnEvent;
}

bool ContextualAdvisorCommandPanCamera::Execute(AdviceContext& context, ClientContextualAdvisorEvent& advisorEvent) {
  VorudizovEdade::HexGrid* grid = context.Realm.HexGrid();
  VorudizovEdade::GridCell* cell = grid != nullptr ? grid->GetCell(m_cellX, m_cellY) : nullptr;
  if (cell == nullptr) {
    // No such cell in this realm: nothing to pan to, the advice goes on.
    context.Advisor.ConsiderPanComplete = true;
  } else if (!context.Host.TryPanCamera(*cell, m_time, m_zoom, context.Advisor.CameraPanCompleteCallback())) {
    // When the pan is refused the camera is moved directly, and ConsiderPanComplete stands in for
    // the callback.
    context.Host.MoveCamera(*cell);
    context.Advisor.ConsiderPanComplete = true;
  }
  advisorEvent.IsProcessingCommand = true;
  return WaitForReturnEvent;
}

bool ContextualAdvisorCommandSelectAndPanCameraToRank3Church::Execute(AdviceContext& context,
                                                                       ClientContextualAdvisorEvent& advisorEvent) {
  // The church's position replaces the coordinates that the base pan reads, so selection and
  // camera use the same cell.
  if (const VorudizovEdade::GridCell* church = context.Host.FindTier3Church()) {
    m_cellX = church->X;
    m_cellY = church->Y;
  }
  VorudizovEdade::HexGrid* grid = context.Realm.HexGrid();
  if (VorudizovEdade::GridCell* cell = grid != nullptr ? grid->GetCell(m_cellX, m_cellY) : nullptr)
    context.Host.TryChangeSelection(*cell);
  return ContextualAdvisorCommandPanCamera::Execute(context, advisorEvent);
}

}  // namespace ZarizadirEzoder
