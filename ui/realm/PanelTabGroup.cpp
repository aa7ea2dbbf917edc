/*
 * Ties a row of tab buttons to the panels they open, one panel per tab, for the group panel that
 * owns them. The constructor finds the buttons in the group's node tree, while the panels are
 * asked of the panel manager on first use and then kept. ShowCurrent shows the new panel and
 * restarts a frame counter; the previous panel stays up until CountVisibleFrame or CountFrame
 * brings that counter to two and hides the others. Both counting methods share the one counter.
 */
#include "ui/realm/PanelTabGroup.h"

#include "engine/ui/controls.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealmState.h"
#include "shell/UIButtonClick.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/UIGridExtended.h"

namespace ZarizadirEzoder {

namespace {

using PanelNodes::Find;

template <class W>
W* WidgetAt(engine::Transform* node) {
  return node ? node->scene_object()->get_component<W>() : nullptr;
}

// The sprite getters return references, so an out-of-range tab needs a string that outlives the
// call.
const std::string kNoName;

}  // namespace

PanelTabGroup::PanelTabGroup(GamePanel& group, std::vector<TabSpec> tabs, Clicked onTabClicked,
                             Clicked onTabClickedDisabled)
    : m_group(group), m_specs(std::move(tabs)), m_panels(m_specs.size(), nullptr) {
  m_tabGrid = Find(group.Transform(), "TabPanel");
  for (int32_t i = 0; i < Count(); ++i) {
    engine::Transform* node = Find(group.Transform(), "Tab" + std::to_string(i));
    engine::Transform* icon = Find(node, "Icon");
    // A tab without its node or icon is skipped, so a position in m_tabs need not equal the tab
    // number; Button() therefore searches by Type.
    if (!node || !icon) continue;
    if (auto* click = icon->scene_object()->get_component<UIButtonClick>()) {
      // An empty callback leaves the handler already on the icon in place.
      if (onTabClicked) click->OnClicked = onTabClicked;
      if (onTabClickedDisabled) click->OnClickedDisabled = onTabClickedDisabled;
    }
    m_tabs.push_back(TabButton{TabOfNode(node->scene_object()), node,
                               WidgetAt<engine::ui::Sprite>(Find(node, "Background")),
                               WidgetAt<engine::ui::Sprite>(icon), WidgetAt<engine::ui::Button>(icon)});
  }
}

// Compares whole names: with three tabs "Tab2" gives 2, while "Tab3" and a null node give -1.
int32_t PanelTabGroup::TabOfNode(const engine::SceneObject* node) const {
  if (!node) return -1;
  const std::string& name = node->name();
  for (int32_t i = 0; i < Count(); ++i)
    if (name == "Tab" + std::to_string(i)) return i;
  return -1;
}

int32_t PanelTabGroup::TabOfIcon(engine::SceneObject& icon) const {
  engine::Transform* parent = icon.transform().parent();
  return TabOfNode(parent ? parent->scene_object() : nullptr);
}

const std::string& PanelTabGroup::IconHighlightSprite(int32_t tab) const {
  return IsTab(tab) ? m_specs[tab].IconHighlightSprite : kNoName;
}
const std::string& PanelTabGroup::IconSprite(int32_t tab) const {
  return IsTab(tab) ? m_specs[tab].IconSprite : kNoName;
}

GamePanel* PanelTabGroup::Panel(int32_t tab) {
  if (!IsTab(tab)) return nullptr;
  // A reference into m_panels, so the assignment below fills the cache; a null result is asked for
  // again next time.
  GamePanel*& panel = m_panels[tab];
  if (!panel) panel = m_group.PanelManager().GetPanel(m_specs[tab].PanelType);
  return panel;
}

bool PanelTabGroup::HasVisiblePanel() const {
  for (const GamePanel* panel : m_panels)
    if (panel && panel->IsVisible()) return true;
  return false;
}

const PanelTabGroup::TabButton* PanelTabGroup::Button(int32_t tab) const {
  for (const TabButton& button : m_tabs)
    if (button.Type == tab) return &button;
  return nullptr;
}

void PanelTabGroup::SetButtonImages(int32_t current) {
  for (TabButton& button : m_tabs) {
    if (engine::ui::Button* b = button.Button.get()) b->override_sprite_control = true;
    const bool selected = button.Type == current;
    if (engine::ui::Sprite* background = button.BackgroundSprite.get())
      background->set_sprite_name(selected ? SelectedBackground : DeselectedBackground);
    if (engine::ui::Sprite* icon = button.ButtonSprite.get())
      icon->set_sprite_name(selected ? IconHighlightSprite(button.Type) : IconSprite(button.Type));
  }
}

void PanelTabGroup::UpdateTabs() {
  for (TabButton& button : m_tabs) {
    if (engine::Transform* node = button.Transform.get()) PanelNodes::ShowNode(node, true);
    if (engine::ui::Button* b = button.Button.get()) b->set_is_enabled(true);
  }
  // Laid out last, after the loop has shown the tabs.
  if (auto* grid = WidgetAt<UIGridExtended>(m_tabGrid.get())) grid->Reposition();
}

void PanelTabGroup::ShowTabs(bool show) {
  // The group's own "TabNode" first: every group's frame has one, so a look
  // beside the group could find another group's.
  engine::Transform* root = m_group.Transform();
  engine::Transform* tabs = Find(root, "TabNode");
  if (!tabs && root) tabs = Find(root->parent(), "TabNode");
  // Activated even when show is false: hiding the tabs switches off only the buttons' own nodes.
  if (tabs) tabs->scene_object()->set_active(true);
  for (TabButton& button : m_tabs)
    if (engine::Transform* node = button.Transform.get()) node->scene_object()->set_active(show);
}

GamePanel* PanelTabGroup::ShowCurrent(int32_t current, bool fade) {
  SetButtonImages(current);
  GamePanel* panel = Panel(current);
  if (panel) panel->Show(fade);
  if (::ZarizadirEzoder::ClientRealmState* state = m_group.ClientRealmState(); state && panel)
    state->ClearPanelChanges(panel->PanelType());
  // Starts the count again, so the next hiding of the other panels falls on the second counted
  // frame from here.
  m_updatePanelVisibility = 0;
  return panel;
}

void PanelTabGroup::HideOthers(int32_t current) {
  // If this is null, no panel is kept and every visible one is hidden.
  const GamePanel* kept = Fetched(current);
  for (GamePanel* panel : m_panels)
    if (panel && panel != kept && panel->IsVisible()) panel->Hide(false);
}

// Frames in which the current panel is not visible are not counted, so a panel that appears late
// still gets its two frames. Counts past two do nothing.
void PanelTabGroup::CountVisibleFrame(int32_t current) {
  const GamePanel* panel = Fetched(current);
  if (!panel || !panel->IsVisible()) return;
  if (++m_updatePanelVisibility == 2) HideOthers(current);
}

// Counts every call, visible or not. If the current panel is not visible on the second, the others
// stay until ShowCurrent resets the counter.
void PanelTabGroup::CountFrame(int32_t current) {
  if (++m_updatePanelVisibility != 2) return;
  const GamePanel* panel = Fetched(current);
  if (panel && panel->IsVisible()) HideOthers(current);
}

void PanelTabGroup::HideFetched(bool fade) {
  for (GamePanel* panel : m_panels)
    if (panel && panel->State() != GamePanel::StateType::Hidden) panel->Hide(fade);
}

// Reaches only panels already fetched; one fetched later does not get this call from here.
void PanelTabGroup::ForwardFirstPostRealmDeserialization() {
  for (GamePanel* panel : m_panels)
    if (panel) panel->FirstPostRealmDeserialization();
}

void PanelTabGroup::ForwardPostRealmDeserialization(int32_t current, int32_t ackID) {
  if (GamePanel* panel = Fetched(current)) panel->PostRealmDeserialization(ackID);
}

}  // namespace ZarizadirEzoder
