/*
 * Hosts the two season pages in one window and hands nearly all the work to a PanelTabGroup. The
 * enum value of the current tab doubles as the index passed to that group, so the order of the tab
 * list and the enum must agree. Changing tabs stores the new value first, then shows its page and
 * updates the icons.
 */
#include "ui/realm/SeasonsPanelGroup.h"

namespace ZarizadirEzoder {

namespace {

// Uses only static functions, so it can run while the group's members are still being constructed.
std::vector<PanelTabGroup::TabSpec> SeasonsTabs() {
  std::vector<PanelTabGroup::TabSpec> tabs;
  for (SeasonsPanelGroupTabType tab : {SeasonsPanelGroupTabType::SeasonInfo, SeasonsPanelGroupTabType::SetSeason})
    tabs.push_back({SeasonsPanelGroup::PanelTypeOf(tab), SeasonsPanelGroup::GetIconHighlightSpriteName(tab),
                    SeasonsPanelGroup::GetIconSpriteName(tab)});
  return tabs;
}

}  // namespace

SeasonsPanelGroup::SeasonsPanelGroup(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::SeasonsPanelGroupPanel),
      m_tabs(*this, SeasonsTabs(), [this](engine::SceneObject& b) { OnTabClicked(b); },
             [](engine::SceneObject&) {}) {
  SetButtonImages();
}

std::string SeasonsPanelGroup::GetIconHighlightSpriteName(Tab tab) {
  switch (tab) {
    case Tab::SeasonInfo: return "RE_panel_tab_season";
    case Tab::SetSeason: return "RE_panel_tab_season_cards";
    default: return {};
  }
}

// An unknown tab stays an empty name instead of becoming a bare "_deselect".
std::string SeasonsPanelGroup::GetIconSpriteName(Tab tab) {
  const std::string highlight = GetIconHighlightSpriteName(tab);
  return highlight.empty() ? highlight : highlight + "_deselect";
}

GamePanelType SeasonsPanelGroup::PanelTypeOf(Tab tab) {
  switch (tab) {
    case Tab::SeasonInfo: return GamePanelType::SeasonInfoPanel;
    case Tab::SetSeason: return GamePanelType::SetSeasonPanel;
    default: return GamePanelType::None;
  }
}

void SeasonsPanelGroup::Show(bool fade) {
  m_tabs.ShowCurrent(static_cast<int32_t>(m_currentTab), fade);
  GamePanel::Show(fade);
}

void SeasonsPanelGroup::Hide(bool fade) {
  m_tabs.HideFetched(fade);
  // Makes the next opening start on the information tab, whichever was last in use.
  m_currentTab = Tab::SeasonInfo;
  GamePanel::Hide(fade);
}

void SeasonsPanelGroup::OnTabClicked(engine::SceneObject& icon) {
  const int32_t tab = m_tabs.TabOfIcon(icon);
  // A negative index means the icon belongs to no tab; a click on the current tab changes nothing.
  if (tab < 0 || tab == static_cast<int32_t>(m_currentTab)) return;
  // Stored before the next two calls because both read it.
  m_currentTab = static_cast<Tab>(tab);
  Show(false);
  SetButtonImages();
}

bool SeasonsPanelGroup::PanelStateUpdate(float deltaTime) {
  m_tabs.UpdateTabs();
  return GamePanel::PanelStateUpdate(deltaTime);
}

void SeasonsPanelGroup::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  m_tabs.CountVisibleFrame(static_cast<int32_t>(m_currentTab));
}

void SeasonsPanelGroup::FirstPostRealmDeserialization() {
  m_tabs.ForwardFirstPostRealmDeserialization();
  GamePanel::FirstPostRealmDeserialization();
}

void SeasonsPanelGroup::PostRealmDeserialization(int32_t ackID) {
  m_tabs.ForwardPostRealmDeserialization(static_cast<int32_t>(m_currentTab), ackID);
}

}  // namespace ZarizadirEzoder
