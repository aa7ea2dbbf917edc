/*
 * Runs a strip of tabs over a set of setup panels and brings up the panel of the current tab.
 * Panels are fetched from the panel manager on first need and kept in an array indexed by tab,
 * next to flags for those that could not be had. Setup picks the tab, RunTabSetup fills its panel
 * with data and Show makes it visible; a click on a tab icon goes through the same steps. The
 * current tab decides which panel Show, Hide and the realm updates address, so it has to be set
 * before they run. Each state update works out again from the client realm state which tabs are
 * shown and which are locked.
 */
#include "ui/panels/army/SetupsPanelGroup.h"

#include <algorithm>

#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "quests/shared/PortraitConfig.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/model/AvatarSettings.h"
#include "realm/model/GatedContent.h"
#include "realm/model/GridCell.h"
#include "realm/rules/SharedStructure.h"
#include "shell/UIButtonClick.h"
#include "tuning/CrestConfig.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/panels/army/ArmySetupPanel.h"
#include "ui/panels/army/CrestSetupPanel.h"
#include "ui/panels/army/PortraitSetupPanel.h"
#include "ui/panels/army/PowerSetupPanel.h"

namespace ZarizadirEzoder {

namespace {

using PanelNodes::ComponentAt;
using PanelNodes::Find;
using PanelNodes::ShowNode;

// The tab strip's nodes in strip order.
constexpr std::array<std::pair<std::string_view, ::SetupsPanelGroupTabType>, 5> kTabNameTypePairs{{
    {"Tab0", ::SetupsPanelGroupTabType::Army},
    {"Tab1", ::SetupsPanelGroupTabType::Power},
    {"Tab2", ::SetupsPanelGroupTabType::Portrait},
    {"Tab3", ::SetupsPanelGroupTabType::Crest},
    {"Tab4", ::SetupsPanelGroupTabType::Masters},
}};

// Gives the position in the per-tab arrays. It checks nothing, so a tab of unknown origin must
// pass IsTab first.
size_t Index(::SetupsPanelGroupTabType tab) { return static_cast<size_t>(tab); }

}  // namespace

// Binds the strip to the node tree. A tab without its node or its "Icon" child gets no entry in
// the tab map, so later code has to look tabs up and expect a miss.
SetupsPanelGroup::SetupsPanelGroup(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::SetupsPanelGroupPanel), m_manager(manager) {
  engine::Transform* root = Transform();
  m_headerLabel = ComponentAt<engine::ui::Label>(root, "HeaderTitle");
  m_tabGrid = Find(root, "TabPanel");
  for (int32_t n = 0; n < 5; ++n) {
    // Without the "TabPanel" node the tabs are searched for from the panel's root instead.
    engine::Transform* node = Find(m_tabGrid.get() ? m_tabGrid.get() : root, "Tab" + std::to_string(n));
    engine::Transform* icon = Find(node, "Icon");
    if (!node || !icon) continue;
    const Tab tab = TabOfNodeName(node->scene_object()->name());
    // The handlers sit on the icon, not on the tab node, which is why OnTabClicked and
    // OnTabClickedDisabled climb to the parent to learn the tab. They capture this, so the group
    // must outlive the icons' clicks.
    if (auto* click = icon->scene_object()->get_component<UIButtonClick>()) {
      click->OnClicked = [this](engine::SceneObject& b) { OnTabClicked(b); };
      click->OnClickedDisabled = [this](engine::SceneObject& b) { OnTabClickedDisabled(b); };
    }
    m_tabs[tab] = TabButton{tab,
                            node,
                            ComponentAt<engine::ui::Sprite>(node, "Background"),
                            icon->scene_object()->get_component<engine::ui::Sprite>(),
                            icon->scene_object()->get_component<engine::ui::Button>(),
                            icon};
  }
  SetButtonImages();
}

// ---- the tables ---------------------------------------------------------------------------------------

std::string SetupsPanelGroup::TabName(Tab tab) {
  for (const auto& [name, type] : kTabNameTypePairs)
    if (type == tab) return std::string(name);
  return {};
}

// Maps a node name back to its tab; a name outside the table gives None, which the click handlers
// treat as no tab.
SetupsPanelGroup::Tab SetupsPanelGroup::TabOfNodeName(std::string_view name) {
  for (const auto& [node, type] : kTabNameTypePairs)
    if (node == name) return type;
  return Tab::None;
}

// The range check that guards the per-tab arrays: Count itself is already outside.
bool SetupsPanelGroup::IsTab(Tab tab) {
  return static_cast<int32_t>(tab) >= 0 && static_cast<int32_t>(tab) < static_cast<int32_t>(Tab::Count);
}

GamePanelType SetupsPanelGroup::PanelTypeOf(Tab tab) {
  switch (tab) {
    case Tab::Army: return GamePanelType::ArmySetupPanel;
    case Tab::Portrait: return GamePanelType::PortraitSetupPanel;
    case Tab::Crest: return GamePanelType::CrestSetupPanel;
    case Tab::Power: return GamePanelType::PowerSetupPanel;
    case Tab::Masters: return GamePanelType::MastersSetupPanel;
    default: return GamePanelType::None;
  }
}

std::string SetupsPanelGroup::GetIconHighlightSpriteName(Tab tab, bool female) {
  switch (tab) {
    case Tab::Army: return "RE_panel_tab_army_setup_select";
    case Tab::Portrait: return female ? "RE_panel_tab_portrait_select_female" : "RE_panel_tab_portrait_select";
    case Tab::Crest: return "RE_panel_tab_coat_of_arms_select";
    case Tab::Power: return "RE_panel_tab_battle_orders_select";
    case Tab::Masters: return "RE_panel_tab_master_setup";
    default: return {};
  }
}

std::string SetupsPanelGroup::GetIconSpriteName(Tab tab, bool female) {
  switch (tab) {
    case Tab::Army: return "RE_panel_tab_army_setup_deselect";
    case Tab::Portrait: return female ? "RE_panel_tab_portrait_deselect_female" : "RE_panel_tab_portrait_deselect";
    case Tab::Crest: return "RE_panel_tab_coat_of_arms_deselect";
    case Tab::Power: return "RE_panel_tab_battle_orders_deselect";
    case Tab::Masters: return "RE_panel_tab_master_setup_deselect";
    default: return {};
  }
}

// ---- the tab panels ------------------------------------------------------------------------------------

GamePanel* SetupsPanelGroup::CachedTabPanel(Tab tab) const { return IsTab(tab) ? m_panels[Index(tab)] : nullptr; }

// Returns the tab's panel, asking the manager for it the first time. A failed request is
// remembered in m_unavailable, so the manager is asked once and later calls return null straight
// away. Use CachedTabPanel where a mere query must not create a panel.
GamePanel* SetupsPanelGroup::TabPanel(Tab tab) {
  if (!IsTab(tab)) return nullptr;
  // A reference to the array element, so the assignment below fills the cache itself.
  GamePanel*& panel = m_panels[Index(tab)];
  if (!panel && !m_unavailable[Index(tab)]) {
    panel = PanelManager().GetPanel(PanelTypeOf(tab));
    m_unavailable[Index(tab)] = panel == nullptr;
  }
  return panel;
}

// Null when the panel cannot be had or is of another type. The cast needs the fully qualified
// class name because inside this class the plain name means the method.
ArmySetupPanel* SetupsPanelGroup::ArmySetupPanel() {
  return dynamic_cast<::ZarizadirEzoder::ArmySetupPanel*>(TabPanel(Tab::Army));
}
PowerSetupPanel* SetupsPanelGroup::PowerSetupPanel() {
  return dynamic_cast<::ZarizadirEzoder::PowerSetupPanel*>(TabPanel(Tab::Power));
}
PortraitSetupPanel* SetupsPanelGroup::PortraitSetupPanel() {
  return dynamic_cast<::ZarizadirEzoder::PortraitSetupPanel*>(TabPanel(Tab::Portrait));
}
CrestSetupPanel* SetupsPanelGroup::CrestSetupPanel() {
  return dynamic_cast<::ZarizadirEzoder::CrestSetupPanel*>(TabPanel(Tab::Crest));
}

// Chooses the tab and returns the type of its panel, but neither fills nor shows it. None or an
// out-of-range tab keeps the current one. For example, Setup(Crest) with no crest panel to be had
// switches to Army and returns the army panel's type, or None if that is missing too.
GamePanelType SetupsPanelGroup::Setup(Tab tab, bool hideTabs) {
  m_hideTabs = hideTabs;
  if (tab != Tab::None && IsTab(tab)) m_currentTab = tab;
  // A tab whose panel cannot be made falls back to the army.
  if (!TabPanel(m_currentTab)) m_currentTab = Tab::Army;
  GamePanel* panel = TabPanel(m_currentTab);
  // The masters' panel comes with the masters; learn once whether it can be made.
  if (!m_panels[Index(Tab::Masters)]) TabPanel(Tab::Masters);
  // Comes after the panel requests above, since it hides the tabs they marked as unavailable.
  UpdateTabVisibility();
  return panel ? panel->PanelType() : GamePanelType::None;
}

void SetupsPanelGroup::SetupArmySetupPanel() {
  SetHeaderTitle(LocalizedStringID::ArmySetup_Title);
  if (auto* panel = ArmySetupPanel()) panel->Setup();
}

void SetupsPanelGroup::SetupPortraitSetupPanel() {
  auto* panel = PortraitSetupPanel();
  if (!panel) return;
  panel->Setup(ClientRealm::AvatarPortraitConfig());
  if (IsVisible()) {
    Show(false);
    m_currentTab = Tab::Portrait;
  }
}

void SetupsPanelGroup::SetupCrestSetupPanel() {
  if (auto* panel = CrestSetupPanel()) panel->Setup(ClientRealm::AvatarCrestConfig());
}

void SetupsPanelGroup::SetupMastersSetupPanel() {
  if (auto* panel = dynamic_cast<IMastersSetupPanel*>(TabPanel(Tab::Masters))) panel->Setup();
}

// Preselects the power of the given cell's structure, but only if the cell is a church holding a
// town building. Otherwise, as with the null cell passed on a tab click, the panel starts with
// None.
void SetupsPanelGroup::SetupPowerSetupPanel(GridCell* cell) {
  auto* panel = PowerSetupPanel();
  if (!panel) return;
  PowerType power = PowerType::None;
  if (cell && cell->IsChurch() && cell->Structure && cell->Structure->TownBuilding())
    power = cell->Structure->GetPower();
  panel->Setup(power);
}

void SetupsPanelGroup::RunTabSetup(Tab tab, GridCell* cell) {
  switch (tab) {
    case Tab::Army: SetupArmySetupPanel(); break;
    case Tab::Power: SetupPowerSetupPanel(cell); break;
    case Tab::Portrait: SetupPortraitSetupPanel(); break;
    case Tab::Crest: SetupCrestSetupPanel(); break;
    case Tab::Masters: SetupMastersSetupPanel(); break;
    default: break;
  }
}

// ---- the header and the tabs -----------------------------------------------------------------------------

void SetupsPanelGroup::SetHeaderTitle(LocalizedStringID text) { SetHeaderTitle(Localize(text)); }

void SetupsPanelGroup::SetHeaderTitle(const std::string& text) { PanelNodes::SetText(m_headerLabel.get(), text); }

std::string SetupsPanelGroup::HeaderTitle() const {
  const engine::ui::Label* label = m_headerLabel.get();
  return label ? label->text : std::string();
}

engine::Transform* SetupsPanelGroup::TabNode(Tab tab) const {
  auto it = m_tabs.find(tab);
  return it == m_tabs.end() ? nullptr : it->second.Transform.get();
}

void SetupsPanelGroup::ShowTabs(bool show) {
  // The portrait and crest tabs hide the strip while their first choice is made.
  m_hideTabs = !show;
  // Showing turns on every tab node first; UpdateTabVisibility then hides those that must stay
  // out. When hiding, the stored m_hideTabs keeps later state updates from bringing the strip
  // back.
  for (auto& [tab, button] : m_tabs) ShowNode(button.Transform.get(), show);
  if (!show) return;
  UpdateTabVisibility();
}

// Gender counts only once the portrait has attribute values; with none or an empty set the answer
// is false and the default icons are used.
bool SetupsPanelGroup::PortraitIsFemale() const {
  const auto& values = ClientRealm::AvatarPortraitConfig().AttributeValues;
  return values && !values->empty() && ClientRealm::AvatarPortraitConfig().Gender() != 0;
}

// Derives each tab's background and icon from m_currentTab, so it has to run again after that
// changes.
void SetupsPanelGroup::SetButtonImages() {
  const bool female = PortraitIsFemale();
  for (auto& [tab, button] : m_tabs) {
    if (engine::ui::Button* b = button.Button.get()) b->override_sprite_control = true;
    const bool current = tab == m_currentTab;
    if (engine::ui::Sprite* background = button.BackgroundSprite.get())
      background->set_sprite_name(current ? "RE_panel_tab_select" : "RE_panel_tab_deselect");
    if (engine::ui::Sprite* icon = button.ButtonSprite.get())
      icon->set_sprite_name(current ? GetIconHighlightSpriteName(tab, female) : GetIconSpriteName(tab, female));
  }
}

// Decides two separate things per tab. A tab that is not shown leaves the strip, while a locked
// one stays with its "Lock" node on and its button disabled, so that a click can still explain the
// requirement. Without a realm state the portrait tab is shown, and crest and masters are locked.
void SetupsPanelGroup::UpdateTabVisibility() {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const VorudizovEdade::GatedContent* gates = state ? state->GatedContent() : nullptr;
  const VorudizovEdade::AvatarSettings* avatar = state ? state->AvatarSettings() : nullptr;
  for (auto& [tab, button] : m_tabs) {
    bool shown = true;
    bool locked = false;
    switch (tab) {
      case Tab::Portrait:
        // Hidden only while all of these hold: the tutorial runs, content is not unlocked
        // wholesale, and the avatar still reports its initial portrait selection.
        shown = !(state && state->TutorialActive() && !state->UnlockContent() && avatar &&
                  avatar->InitialPortraitSelection());
        break;
      case Tab::Crest: locked = !gates || !gates->IsUnlocked(GatedContentType::CrestSetup); break;
      case Tab::Masters: {
        locked = true;
        // One unlocked master among the values 0 to 14 is enough to open the tab. Without gates
        // the loop does not run and the tab stays locked.
        for (int32_t m = 0; m <= 14 && gates; ++m)
          if (gates->IsUnlocked(static_cast<::MasterType>(m))) locked = false;
        break;
      }
      default: break;
    }
    // A tab whose panel is not part of this build stays out of the strip.
    if (m_unavailable[Index(tab)]) shown = false;
    ShowNode(button.Transform.get(), shown && !m_hideTabs);
    ShowNode(Find(button.Transform.get(), "Lock"), locked);
    // Enabled must be the opposite of locked, so equal values mean the button is out of date. An
    // enabled button on a locked tab (true == true) is disabled; a disabled one on a locked tab
    // (false == true) is left alone, which avoids setting the state on every update.
    if (engine::ui::Button* b = button.Button.get(); b && b->is_enabled() == locked) b->set_is_enabled(!locked);
  }
  // The grid is laid out last, once the loop has settled which tabs are active.
  if (auto* grid = m_tabGrid.get() ? m_tabGrid->scene_object()->get_component<UIGridExtended>() : nullptr)
    grid->Reposition();
}

void SetupsPanelGroup::UpdateTabHighlighting() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  // The army tab is not in this list and so gets no highlight here.
  for (Tab tab : {Tab::Power, Tab::Masters, Tab::Crest, Tab::Portrait}) {
    auto it = m_tabs.find(tab);
    if (it == m_tabs.end() || !it->second.Icon.get()) continue;
    const GamePanelType type = PanelTypeOf(tab);
    bool highlight = state->HasPanelChanged(type);
    engine::Transform* node = it->second.Transform.get();
    // A change on a tab that is not in the strip is dropped, so it does not light up later when
    // the tab appears.
    if (highlight && (!node || !node->scene_object()->self_active())) {
      state->ClearPanelChanges(type);
      highlight = false;
    }
    // Also called with false, so that a highlight goes out once its change has been cleared.
    m_manager.HighlightWidget(*it->second.Icon->scene_object(), highlight, 0, 0, 1);
  }
}

bool SetupsPanelGroup::HasVisiblePanel() const {
  return std::any_of(m_panels.begin(), m_panels.end(), [](const GamePanel* p) { return p && p->IsVisible(); });
}

std::string SetupsPanelGroup::ArmySetupPanelSwordsmenItemName() const {
  // Looks only in the cache, as a query should not create the army panel. The name is empty unless
  // that panel is active in the node tree.
  const auto* army = dynamic_cast<const ::ZarizadirEzoder::ArmySetupPanel*>(CachedTabPanel(Tab::Army));
  if (!army || !army->Transform() || !army->Transform()->scene_object()->active_in_tree()) return {};
  return army->SwordsmenItemName();
}

// ---- the panel base ------------------------------------------------------------------------------------

bool SetupsPanelGroup::UserMustClose() const {
  const GamePanel* panel = CachedTabPanel(m_currentTab);
  return panel && panel->UserMustClose();
}

void SetupsPanelGroup::FirstPostRealmDeserialization() {
  // Reaches only the panels created so far.
  for (GamePanel* panel : m_panels)
    if (panel) panel->FirstPostRealmDeserialization();
  GamePanel::FirstPostRealmDeserialization();
}

void SetupsPanelGroup::PostRealmDeserialization(int32_t ackID) {
  // Only the current tab's panel is told; the other cached panels are not updated here.
  if (GamePanel* panel = CachedTabPanel(m_currentTab)) panel->PostRealmDeserialization(ackID);
}

void SetupsPanelGroup::Show(bool fade) {
  SetButtonImages();
  GamePanel* panel = TabPanel(m_currentTab);
  if (panel) panel->Show(fade);
  // Opening a tab counts as seeing its changes, so its highlight is cleared.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState(); state && panel)
    state->ClearPanelChanges(panel->PanelType());
  // Restarts the count with which PanelFrameStepUpdate hides the previous tab's panel.
  m_updatePanelVisibility = 0;
  GamePanel::Show(fade);
}

void SetupsPanelGroup::Hide(bool fade) {
  // The current panel goes first; the loop below then skips it if it already reports Hidden.
  if (GamePanel* panel = CachedTabPanel(m_currentTab); panel && panel->State() != StateType::Hidden)
    panel->Hide(fade);
  // A tab left up for the switch goes with the group.
  for (GamePanel* panel : m_panels)
    if (panel && panel->State() != StateType::Hidden) panel->Hide(fade);
  GamePanel::Hide(fade);
}

bool SetupsPanelGroup::PanelStateUpdate(float deltaTime) {
  UpdateTabVisibility();
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // Highlights are held back during the tutorial and while the group is not visible.
  if (IsVisible() && !(state && state->TutorialActive())) UpdateTabHighlighting();
  return GamePanel::PanelStateUpdate(deltaTime);
}

void SetupsPanelGroup::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  // Dimming while the army tab has a popup up.
  const auto* army = dynamic_cast<const ::ZarizadirEzoder::ArmySetupPanel*>(CachedTabPanel(Tab::Army));
  const float target = m_currentTab == Tab::Army && army && army->PopupActive() ? PopupOverbright : 0.0f;
  if (engine::ui::RectBase* rect =
          Transform() ? Transform()->scene_object()->get_component<engine::ui::RectBase>() : nullptr) {
    // Only the sign of target matters: negative moves the value down, zero moves it up, and the
    // clamp stops it at either end. If PopupOverbright were -0.5 and the step 0.2, an opening
    // popup would give -0.2, -0.4, then -0.5. PopupOverbright must not be above zero, or the
    // clamp's bounds would be reversed.
    const float step = PopupOverbrightSpeed * deltaTime;
    const float moved = target < 0 ? rect->overbright() - step : rect->overbright() + step;
    rect->set_overbright(std::clamp(moved, PopupOverbright, 0.0f));
  }
  // The previous tab's panel goes on the second frame step after the switch.
  GamePanel* current = CachedTabPanel(m_currentTab);
  // Steps are not counted until the new panel is visible, so the old one stays up meanwhile.
  if (!current || !current->IsVisible()) return;
  // After Show sets the counter to 0, the first step makes it 1 and returns, the second makes it 2
  // and hides the others, and from 3 on it returns again until the next Show.
  if (++m_updatePanelVisibility != 2) return;
  for (GamePanel* panel : m_panels)
    if (panel && panel != current && panel->IsVisible()) panel->Hide(false);
}

void SetupsPanelGroup::OnTabClicked(engine::SceneObject& icon) {
  engine::Transform* parent = icon.transform().parent();
  const Tab tab = parent ? TabOfNodeName(parent->scene_object()->name()) : Tab::None;
  // A click on the current tab does nothing, and one whose panel cannot be had leaves the present
  // tab in place.
  if (tab == Tab::None || tab == m_currentTab || !TabPanel(tab)) return;
  // Set before the setup and Show, because Show brings up whichever panel m_currentTab names.
  m_currentTab = tab;
  RunTabSetup(tab, nullptr);
  Show(false);
  SetButtonImages();
}

void SetupsPanelGroup::OnTabClickedDisabled(engine::SceneObject& icon) {
  engine::Transform* parent = icon.transform().parent();
  const Tab tab = parent ? TabOfNodeName(parent->scene_object()->name()) : Tab::None;
  GatedContentType content;
  // Only masters and crest are ever locked by UpdateTabVisibility, so only they have a requirement
  // to explain.
  if (tab == Tab::Masters) content = GatedContentType::Masters;
  else if (tab == Tab::Crest) content = GatedContentType::CrestSetup;
  else return;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const VorudizovEdade::GatedContent* gates = state ? state->GatedContent() : nullptr;
  if (!gates) return;
  // Gates come from the state, so a non-null gates means state can be used here. If there is no
  // requirement text, no message appears.
  if (std::optional<std::string> text = gates->UnlockRequirementsText(content)) state->ShowMessage(*text);
}

}  // namespace ZarizadirEzoder
