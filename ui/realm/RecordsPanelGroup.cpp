/*
 * Holds the heroes and friends panels behind one row of tabs. m_currentTab says which tab is in
 * front, and m_tabs fetches, shows and hides the panels for it. Setup chooses the tab and returns
 * its panel type; a click changes m_currentTab and runs Show again. The state update keeps the
 * friends tab's highlight in step with the news flag in the client realm state.
 */
#include "ui/realm/RecordsPanelGroup.h"

#include "engine/ui/sprite.h"
#include "realm/client/ClientRealmState.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {

// Called from the constructor's initialiser list, before the group is complete, so it relies on
// static functions alone.
std::vector<PanelTabGroup::TabSpec> RecordsTabs() {
  std::vector<PanelTabGroup::TabSpec> tabs;
  for (RecordsPanelGroupTabType tab : {RecordsPanelGroupTabType::Heroes, RecordsPanelGroupTabType::Friends})
    tabs.push_back({RecordsPanelGroup::PanelTypeOf(tab), RecordsPanelGroup::GetIconHighlightSpriteName(tab),
                    RecordsPanelGroup::GetIconSpriteName(tab)});
  return tabs;
}

}  // namespace

RecordsPanelGroup::RecordsPanelGroup(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::RecordsPanelGroupPanel),
      m_tabs(*this, RecordsTabs(), [this](engine::SceneObject& b) { OnTabClicked(b); },
             [](engine::SceneObject&) {}) {
  SetButtonImages();
}

std::string RecordsPanelGroup::GetIconHighlightSpriteName(Tab tab) {
  switch (tab) {
    case Tab::Heroes: return "RE_panel_tab_chronicle";
    case Tab::Friends: return "RE_panel_tab_friends";
    default: return {};
  }
}

std::string RecordsPanelGroup::GetIconSpriteName(Tab tab) {
  // Built from the highlight name: "RE_panel_tab_friends" gives "RE_panel_tab_friends_deselect".
  // An empty name stays empty, so a value without a tab does not yield a bare "_deselect".
  const std::string highlight = GetIconHighlightSpriteName(tab);
  return highlight.empty() ? highlight : highlight + "_deselect";
}

GamePanelType RecordsPanelGroup::PanelTypeOf(Tab tab) {
  switch (tab) {
    case Tab::Heroes: return GamePanelType::HeroesPanel;
    case Tab::Friends: return GamePanelType::FriendsSetupPanel;
    default: return GamePanelType::None;
  }
}

GamePanelType RecordsPanelGroup::Setup(Tab tab) {
  // A value that is no tab of this group leaves the earlier choice in place, and the rest of Setup
  // works with that one.
  if (m_tabs.IsTab(static_cast<int32_t>(tab))) m_currentTab = tab;
  // Called for its effect: the panel is fetched here, and the returned pointer is not needed.
  TabPanel(m_currentTab);
  m_tabs.ShowTabs(true);
  m_tabs.UpdateTabs();
  return PanelTypeOf(m_currentTab);
}

void RecordsPanelGroup::Show(bool fade) {
  m_tabs.ShowCurrent(static_cast<int32_t>(m_currentTab), fade);
  GamePanel::Show(fade);
}

void RecordsPanelGroup::Hide(bool fade) {
  m_tabs.HideFetched(fade);
  GamePanel::Hide(fade);
}

void RecordsPanelGroup::OnTabClicked(engine::SceneObject& icon) {
  const int32_t tab = m_tabs.TabOfIcon(icon);
  // A negative number means the icon belongs to no tab. A click on the tab already in front is
  // dropped too, so its panel is not shown a second time.
  if (tab < 0 || tab == static_cast<int32_t>(m_currentTab)) return;
  m_currentTab = static_cast<Tab>(tab);
  // Must follow the change of m_currentTab, since Show reads it to pick the panel.
  Show(false);
  SetButtonImages();
}

void RecordsPanelGroup::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  m_tabs.CountFrame(static_cast<int32_t>(m_currentTab));
}

bool RecordsPanelGroup::PanelStateUpdate(float deltaTime) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // UpdateFriendsHighlight uses the state without testing it, so the null test here is its
  // precondition.
  if (IsVisible() && state && !state->TutorialActive()) UpdateFriendsHighlight();
  return GamePanel::PanelStateUpdate(deltaTime);
}

void RecordsPanelGroup::UpdateFriendsHighlight() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const PanelTabGroup::TabButton* friends = m_tabs.Button(static_cast<int32_t>(Tab::Friends));
  bool highlight = state->HasPanelChanged(GamePanelType::FriendsSetupPanel);
  // News while the tabs are hidden is dropped, not kept for later.
  if (highlight && (!friends || !friends->Transform.get() || !friends->Transform.get()->scene_object()->self_active())) {
    state->ClearPanelChanges(GamePanelType::FriendsSetupPanel);
    highlight = false;
  }
  m_friendsHighlighted = highlight;
  engine::ui::Sprite* icon = friends ? friends->ButtonSprite.get() : nullptr;
  if (::ZarizadirEzoder::UIManager* ui = UIManager(); ui && icon) ui->HighlightWidget(*icon->scene_object(), highlight, -1.0f, 0.0f, 1.0f);
}

void RecordsPanelGroup::FirstPostRealmDeserialization() {
  m_tabs.ForwardFirstPostRealmDeserialization();
  GamePanel::FirstPostRealmDeserialization();
}

void RecordsPanelGroup::PostRealmDeserialization(int32_t ackID) {
  m_tabs.ForwardPostRealmDeserialization(static_cast<int32_t>(m_currentTab), ackID);
}

}  // namespace ZarizadirEzoder
