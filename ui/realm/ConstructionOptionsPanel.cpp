/*
 * Offers the buildings, roads, bridges and terrain work that can be started on the selected cell,
 * on tabbed pages that share one fixed set of reusable buttons. Choosing a page copies its list of
 * actions onto those buttons by position, so a tap is traced back from button index to action,
 * which opens the confirmation popup, switches to an arrow mode for roads and bridges, or shows
 * why it is refused. The order to build goes out through the client realm state once the popup is
 * confirmed. The panel also keeps a still copy of each page, taken by running through the pages
 * once during construction.
 */
#include "ui/realm/ConstructionOptionsPanel.h"

#include "audio/SoundEngine.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealmState.h"
#include "realm/model/GatedContent.h"
#include "realm/model/GridCell.h"
#include "realm/model/StructureStateView.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/PlayerActionEvaluator.h"
#include "shell/UIButtonClick.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/ConstructionPopupPanel.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

using C = ::GridCellType;
using L = LocalizedStringID;
using PageType = ConstructionPanelPageType;
using PS = ::ZarizadirEzoder::PanelState;

namespace {

// Gives null both when no node has the name and when the node lacks the component, so callers need
// a single check.
template <class W>
W* Find(engine::Transform* root, std::string_view name) {
  engine::Transform* node = TransformHelpers::FindIncludingInactive(root, name);
  return node ? node->scene_object()->get_component<W>() : nullptr;
}

engine::SceneObject* FindNode(engine::Transform* root, std::string_view name) {
  engine::Transform* node = TransformHelpers::FindIncludingInactive(root, name);
  return node ? node->scene_object() : nullptr;
}

// Locks come only from the realm's gated content. With no state or no gated content every type
// counts as unlocked, so no padlock shows.
bool IsUnlocked(const ::ZarizadirEzoder::ClientRealmState* state, C type) {
  const VorudizovEdade::GatedContent* gated = state ? state->GatedContent() : nullptr;
  return !gated || gated->IsUnlocked(type);
}

// The size check has to come first: for a two-letter text and "_click", 2 - 6 would wrap to a huge
// unsigned position and substr would throw.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Sets the node itself and then its whole subtree, since the layer is held by each scene object
// separately.
void SetLayerRecursive(engine::Transform& node, int layer) {
  node.scene_object()->layer = layer;
  for (int i = 0; i < node.child_count(); ++i) SetLayerRecursive(*node.get_child(i), layer);
}

}  // namespace

// ---- the pages' contents -----------------------------------------------------------------------------

const std::array<std::vector<std::unique_ptr<ButtonAction>>, 4>& ConstructionOptionsPanel::PageButtonActions() {
  // Built once, on the first call, and kept for the life of the program. The pages hold only spans
  // into these vectors, so the vectors must not be changed or moved afterwards.
  static const auto actions = [] {
    std::array<std::vector<std::unique_ptr<ButtonAction>>, 4> pages;
    // The page number is the index the panel's constructor uses: 0 city, 1 rural, 2 military, 3
    // construction. Within a page, the order of the calls is the order of the buttons, because
    // SetPage matches action i with button i.
    auto add = [&](int page, const char* name, C type, L text) {
      pages[page].push_back(std::make_unique<ConstructionButtonAction>(name, type, text));
    };
    add(0, "Keep", C::Base, L::Keep_Name);
    add(0, "Tavern", C::Tavern, L::Tavern_Name);
    add(0, "Market", C::Market, L::Market_Name);
    add(0, "Blacksmith", C::Blacksmith, L::Blacksmith_Name);
    add(0, "Slum", C::Slums, L::Slum_Name);
    add(0, "House", C::Houses, L::House_Name);
    add(0, "Mansion", C::Mansions, L::Mansion_Name);
    add(1, "Farm", C::Farm, L::Farm_Name);
    add(1, "WoodCuttersHut", C::WoodCutter, L::Wood_Cutter_Name);
    add(1, "Quarry", C::Quarry, L::Quarry_Name);
    add(1, "SheepFarm", C::SheepFarm, L::Sheep_Farm_Name);
    add(1, "CattleFarm", C::CattleFarm, L::Cattle_Farm_Name);
    add(1, "Harbour", C::Harbour, L::Fishing_Boat_Name);
    add(2, "Barracks", C::Barracks, L::Barracks_Name);
    add(2, "ArcheryRange", C::ArcheryRange, L::Archery_Range_Name);
    add(2, "Stables", C::Stables, L::Stables_Name);
    add(2, "KnightsQuarters", C::KnightsQuarters, L::Knights_Quarters_Name);
    add(2, "Workshop", C::Workshop, L::Workshop_Name);
    add(2, "Church", C::Church, L::Church_Name);
    add(2, "VikingBarracks", C::VikingBarracks, L::VikingBarracks_Name);
    // Roads and bridges need a direction as well as a cell, so they get action classes of their
    // own whose TryPerform can ask for a neighbour first.
    pages[3].push_back(std::make_unique<PathExtensionButtonAction>("Path", C::Path, L::Path_Name));
    pages[3].push_back(std::make_unique<BridgeConstructionButtonAction>("Bridge", C::Bridge, L::Bridge_Name));
    add(3, "Dam", C::Dam, L::Dam_Name);
    add(3, "RaiseTerrain", C::Raising, L::Raise_Terrain_Name);
    add(3, "LowerTerrain", C::Lowering, L::Lower_Terrain_Name);
    return pages;
  }();
  return actions;
}

// Picks the icon for a cell type. SetPage uses it for the buttons, and types without a picture of
// their own are settled after the switch.
std::string ConstructionButtonAction::SpriteName(C type) {
  switch (type) {
    case C::Digsite: return "RE_building_landfill";
    case C::Base: return "RE_building_castle";
    case C::Farm: return "RE_building_farm";
    case C::WoodCutter: return "RE_building_woodcutter";
    case C::Quarry: return "RE_building_quarry";
    case C::Tavern: return "RE_building_tavern";
    case C::Church: return "RE_building_church";
    case C::Market: return "RE_building_market";
    case C::Blacksmith: return "RE_building_blacksmith";
    case C::Slums: return "RE_building_slums";
    case C::Houses: return "RE_building_houses";
    case C::Mansions: return "RE_building_mansion";
    case C::SheepFarm: return "RE_building_sheep";
    case C::CattleFarm: return "RE_building_cattle";
    case C::Barracks: return "RE_building_barracks";
    case C::ArcheryRange: return "RE_building_archery_range";
    case C::Stables: return "RE_building_stable";
    case C::KnightsQuarters: return "RE_building_knights_manor";
    case C::Workshop: return "RE_building_workshop";
    case C::Path: return "RE_building_road";
    case C::Dam: return "RE_building_dam";
    case C::Bridge: return "RE_building_bridge";
    case C::Harbour: return "RE_building_harbour";
    case C::Raising: return "RE_building_raise_terrain";
    case C::Lowering: return "RE_building_lower_terrain";
    case C::VikingBarracks: return "RE_building_viking_barracks";
    default: break;
  }
  // Only types missing from the switch get here. The viking outpost and types numbered above
  // VikingBarracks have no icon; the rest share the normal building picture. The comparison
  // depends on the numeric order of the enum, so a type added at its end yields an empty name
  // until it gets a case above.
  if (type == C::VikingOutpost || static_cast<int32_t>(type) > static_cast<int32_t>(C::VikingBarracks)) return "";
  return "RE_building_normal";
}

// ---- the actions -----------------------------------------------------------------------------------------

bool ConstructionButtonAction::CanPerform(::ZarizadirEzoder::ClientRealmState* state) const {
  // Without a realm state or a selected cell nothing can be built, so the button is disabled
  // rather than the rule check being run on null.
  VorudizovEdade::GridCell* selected = state ? state->SelectedCell() : nullptr;
  return selected && VorudizovEdade::CellWork::CanConstruct(selected, CellType(), 0);
}

// Handles taps on enabled and disabled buttons alike. An enabled button leads to the popup, and
// the order is issued only from the popup's callback; a disabled one closes the popup and shows
// the reason. It returns false on every path, and OnButtonClicked ignores the result.
bool ConstructionButtonAction::TryPerform(ConstructionOptionsPanel& panel, engine::SceneObject& node,
                                          ::ZarizadirEzoder::ClientRealmState* state) const {
  ConstructionPopupPanel* popup = panel.Popup();
  const auto* button = node.get_component<engine::ui::Button>();
  if (button && button->is_enabled()) {
    // Going back to the main state takes down road or bridge arrows left from an earlier choice
    // before the popup opens for this type.
    panel.SetState(PS::Main);
    const C type = CellType();
    if (type == C::Clearing) return false;
    // The None type has nothing to confirm, so the player gets a message and a popup still open
    // for another building is closed.
    if (type == C::None) {
      if (state) state->ShowMessage(L::Building_Message_NotAvailable);
      if (popup) popup->Hide(false);
      return false;
    }
    if (popup && state)
      popup->Show(state->SelectedCell(), type,
                  [state, popup](int32_t confirmed) {
                    // The popup hands back the confirmed cell type as a number, and that value is
                    // what gets ordered, not the type captured at the tap. State and popup are
                    // captured as plain pointers, so both must still exist when the player
                    // confirms.
                    popup->Hide(false);
                    state->IssueConstructStartOrder(static_cast<C>(confirmed), 0, nullptr);
                  },
                  0, nullptr);
    return false;
  }
  if (popup) popup->Hide(false);
  panel.ShowRefusal(node, CellType(), state && state->TutorialActive());
  return false;
}

// A road needs a neighbour to connect to. With exactly one possible direction the choice is
// skipped and the popup opens at once; otherwise the panel enters the path mode and arrows mark
// the candidates until OnGridCellClicked receives the player's pick.
bool PathExtensionButtonAction::TryPerform(ConstructionOptionsPanel& panel, engine::SceneObject& node,
                                           ::ZarizadirEzoder::ClientRealmState* state) const {
  const auto* button = node.get_component<engine::ui::Button>();
  if (!button || !button->is_enabled()) {
    if (ConstructionPopupPanel* popup = panel.Popup()) popup->Hide(false);
    panel.ShowRefusal(node, C::Path, false);
    return false;
  }
  VorudizovEdade::GridCell* selected = state ? state->SelectedCell() : nullptr;
  if (!selected) return false;
  const std::vector<int32_t> directions = selected->CalculatePossiblePathConnectionDirections(false);
  // The single entry is a direction index into the neighbour list. That slot can be empty at the
  // edge of the map, and then the tap has no effect.
  if (directions.size() == 1) {
    if (VorudizovEdade::GridCell* neighbour = selected->Neighbours()[directions[0]]) panel.BuildPathDirectly(*neighbour);
    return false;
  }
  panel.SetState(PS::PathExtension);
  panel.ShowPathArrowHighlights(true);
  return false;
}

// Unlike a road, a bridge goes through the arrow mode even when only one direction is possible.
bool BridgeConstructionButtonAction::TryPerform(ConstructionOptionsPanel& panel, engine::SceneObject& node,
                                                ::ZarizadirEzoder::ClientRealmState*) const {
  const auto* button = node.get_component<engine::ui::Button>();
  if (!button || !button->is_enabled()) {
    panel.ShowRefusal(node, C::Bridge, false);
    return false;
  }
  panel.SetState(PS::BridgeExtension);
  panel.ShowBridgeArrowHighlights(true);
  return false;
}

// ---- a page --------------------------------------------------------------------------------------------------

std::string ConstructionMenuPanelPage::GetTabStringFromType(ConstructionPanelPageType type) {
  using P = ConstructionPanelPageType;
  // These are the names of the tab nodes in the panel's hierarchy, including their leading digits.
  // The page finds its tab by them, and ShowCellHeights tests the end of the same name, so a
  // renamed node must be changed here too.
  switch (type) {
    case P::CityTab: return "0CityTab";
    case P::RuralTab: return "1RuralTab";
    case P::MilitaryTab: return "2MilitaryTab";
    case P::ConstructionTab: return "3ConstructionTab";
    case P::DebugEditTabLeft: return "DebugEditTabLeft";
    case P::DebugEditTabRight: return "DebugEditTabRight";
    default: return "";
  }
}

// Ties a page to its tab node. The widgets are held through handles, and the other methods test
// each handle before use, so a tab that lacks a widget still works with the rest.
ConstructionMenuPanelPage::ConstructionMenuPanelPage(ConstructionOptionsPanel& panel, ConstructionPanelPageType pageType,
                                                     LocalizedStringID tabTitle,
                                                     std::span<const std::unique_ptr<ButtonAction>> actions)
    : m_actions(actions), m_pageType(pageType) {
  engine::Transform* root = panel.Transform();
  m_constructionPanel = engine::Handle<engine::ui::Sprite>(Find<engine::ui::Sprite>(root, "ConstructionOptionsPanel"));
  engine::SceneObject* tab = FindNode(root, GetTabStringFromType(pageType));
  // A page without a tab keeps its actions and can still be selected through SetPage; only the tab
  // widgets stay unset.
  if (!tab) return;
  m_tabNode = engine::Handle<engine::SceneObject>(tab);
  m_tabButton = engine::Handle<engine::ui::Button>(tab->get_component<engine::ui::Button>());
  m_tabBackgroundSprite = engine::Handle<engine::ui::Sprite>(tab->get_component<engine::ui::Sprite>());
  m_tabForegroundSprite = engine::Handle<engine::ui::Sprite>(Find<engine::ui::Sprite>(&tab->transform(), "Foreground"));
  m_tabLabel = engine::Handle<engine::ui::Label>(Find<engine::ui::Label>(&tab->transform(), "Label"));
  if (engine::ui::Label* label = m_tabLabel.get()) label->set_localised_text(Localize(tabTitle));
  // Show picks the tab's sprites from whether the page is selected, so the button's own sprite
  // control is overridden.
  if (engine::ui::Button* button = m_tabButton.get()) button->override_sprite_control = true;
}

// Draws the tab as selected or not. SetPage calls it on every page with true for just one of them,
// so it has to give the same result when repeated with the same value.
void ConstructionMenuPanelPage::Show(bool shown) {
  if (engine::ui::Sprite* foreground = m_tabForegroundSprite.get()) {
    std::string name = foreground->sprite_name;
    // "_click" is six characters long. The suffix marks an unselected tab, and testing for it
    // first keeps repeated calls from cutting the name short or stacking suffixes.
    if (shown && EndsWith(name, "_click")) name.resize(name.size() - 6);
    if (!shown && !EndsWith(name, "_click")) name += "_click";
    foreground->set_sprite_name(name);
  }
  engine::ui::Sprite* background = m_tabBackgroundSprite.get();
  if (background) background->set_sprite_name(std::string("RE_construction_tab") + (shown ? "_pressed" : "_click"));
  // Depths are relative to the panel's own sprite. At panel depth 10, the selected tab draws its
  // background at 11 and foreground at 12, the others at 10 and 11, so the selected tab lies in
  // front of its neighbours. Without the panel sprite the base is 0.
  const int d = m_constructionPanel.get() ? m_constructionPanel->depth : 0;
  if (background) background->set_depth(shown ? d + 1 : d);
  if (engine::ui::Sprite* foreground = m_tabForegroundSprite.get()) foreground->set_depth(shown ? d + 2 : d + 1);
  if (engine::ui::Label* label = m_tabLabel.get()) {
    // The tab's picture names the page; its label only carries the text.
    engine::Color c = label->color;
    c.a = 0;
    label->set_color(c);
  }
}

// ---- the panel ------------------------------------------------------------------------------------------------

ConstructionOptionsPanel::ConstructionOptionsPanel(GamePanelManager& manager)
    : SelectionOptionsPanel(manager, GamePanelType::ConstructionOptionsPanel) {
  engine::Transform* root = Transform();
  if (!root) return;
  // Both debug nodes are destroyed at once rather than hidden, so the lookups, clones and page
  // snapshots below no longer meet them.
  if (engine::SceneObject* debug = FindNode(root, "Debug")) engine::destroy_now(debug);
  if (engine::SceneObject* debugTab = FindNode(root, "DebugEditTab")) engine::destroy_now(debugTab);

  m_buttonGrid = engine::Handle<UIGridExtended>(Find<UIGridExtended>(root, "Buttons"));
  engine::SceneObject* moldex = FindNode(root, "Button");
  UIGridExtended* grid = m_buttonGrid.get();
  if (moldex && grid) {
    // The template's fade time is kept here because PanelFrameStepUpdate overwrites the duration
    // of the copies and needs the original value to restore it.
    if (const auto* button = moldex->get_component<engine::ui::Button>()) m_buttonColourChangeTime = button->duration;
    // The template only serves for cloning and stays hidden. Its copies are switched on by
    // SetPage, as many as the page has actions.
    moldex->set_active(false);
    for (int32_t i = 0; i < MaxReusableButtonCount; ++i) {
      engine::SceneObject* copy = engine::instantiate(*moldex, &grid->scene_object()->transform());
      if (!copy) continue;
      if (engine::SceneObject* tower = FindNode(&copy->transform(), "EnemyTower")) engine::destroy_now(tower);
      // A placeholder name, such as "0Button (unused)". SetPage replaces it with the name of the
      // cell type once the button is in use.
      copy->set_name(std::to_string(i) + "Button (unused)");
      if (auto* click = copy->get_component<UIButtonClick>()) {
        // Both click events lead to the same handler, because a tap on a disabled button must
        // still reach TryPerform, which explains the refusal. The handlers hold a plain pointer to
        // the panel, so the copies must not outlive it.
        click->OnClicked = [this](engine::SceneObject& node) { OnButtonClicked(node); };
        click->OnClickedDisabled = [this](engine::SceneObject& node) { OnButtonClicked(node); };
      }
      ButtonItem& item = m_reusableButtonSet[static_cast<size_t>(i)];
      item.Node = engine::Handle<engine::SceneObject>(copy);
      item.Button = engine::Handle<engine::ui::Button>(copy->get_component<engine::ui::Button>());
      item.Label = engine::Handle<engine::ui::Label>(Find<engine::ui::Label>(&copy->transform(), "Label"));
      item.Icon = engine::Handle<engine::ui::Sprite>(Find<engine::ui::Sprite>(&copy->transform(), "Icon"));
      if (engine::SceneObject* lock = FindNode(&copy->transform(), "Lock"))
        item.PadLock = engine::Handle<engine::SceneObject>(lock);
      copy->set_active(false);
    }
    grid->Reposition();
  }

  const auto& actions = PageButtonActions();
  m_pages.push_back(std::make_unique<ConstructionMenuPanelPage>(*this, PageType::CityTab, L::Group_Title_City, actions[0]));
  m_pages.push_back(std::make_unique<ConstructionMenuPanelPage>(*this, PageType::RuralTab, L::Group_Title_Rural, actions[1]));
  m_pages.push_back(
      std::make_unique<ConstructionMenuPanelPage>(*this, PageType::MilitaryTab, L::Group_Title_Military, actions[2]));
  // An outpost realm has no military buildings to offer: its tab goes, its page stays.
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // The last page at this point is the military one. This step has to stay between adding that
  // page and adding the construction page, or it would hide the wrong tab.
  if (state && state->RealmMode() == ::RealmModeType::Outpost)
    if (engine::SceneObject* tab = m_pages.back()->TabNode()) tab->set_active(false);
  m_pages.push_back(std::make_unique<ConstructionMenuPanelPage>(*this, PageType::ConstructionTab,
                                                                L::Group_Title_Construction, actions[3]));
  // Runs after all pages exist, so that each tab present gets the handler. The handler finds its
  // page again by comparing tab nodes.
  for (auto& page : m_pages)
    if (engine::SceneObject* tab = page->TabNode())
      if (auto* click = tab->get_component<UIButtonClick>())
        click->OnClicked = [this](engine::SceneObject& node) { OnTabButtonClicked(node); };

  if (moldex) moldex->set_active(false);
  root->scene_object()->set_active(false);
  // Taking the snapshots needs the pages and buttons in place and leaves the construction page
  // selected, which is why the city page is chosen only afterwards.
  SnapshotConstructionPages();
  SetPage(PageType::CityTab);
  if (UIGridExtended* first = Find<UIGridExtended>(root, "Buttons")) first->Reposition();
}

ConstructionOptionsPanel::~ConstructionOptionsPanel() = default;

// Looked up anew on each call instead of being stored. The result can be null, and the callers
// here check for that.
ConstructionPopupPanel* ConstructionOptionsPanel::Popup() const {
  return Manager().GetPanelAs<ConstructionPopupPanel>(GamePanelType::ConstructionPopupPanel);
}

// Without a UI manager no button counts as disabled by the realm; the building rules in CanPerform
// still apply.
bool ConstructionOptionsPanel::IsRealmButtonDisabled(const engine::SceneObject& node) const {
  const ::ZarizadirEzoder::UIManager* ui = UIManager();
  return ui && ui->IsRealmButtonDisabled(node);
}

// Evaluates the construction again on the selected cell, because the button only knows that it is
// disabled, not why. The result drives both the message at the button and the marking of blocking
// terrain cells, where lowering is told apart from other work. Nothing shows without a selected
// cell.
void ConstructionOptionsPanel::ShowRefusal(engine::SceneObject& node, C cellType, bool showInTutorial) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  VorudizovEdade::GridCell* selected = state ? state->SelectedCell() : nullptr;
  if (!selected) return;
  const VorudizovEdade::PlayerActionEvaluatorResult result =
      VorudizovEdade::PlayerActionEvaluator::EvaluateConstructionAction(state, selected, cellType, 0);
  ShowPlayerActionEvaluatorBlocker(&node, result, showInTutorial, false);
  MarkTerrainBlockingCells(result, cellType == C::Lowering, false);
}

// ---- snapshots ----------------------------------------------------------------------------------------------------

void ConstructionOptionsPanel::SnapshotConstructionPages() {
  m_pageSnapshots.clear();
  engine::Transform* node = Transform();
  engine::Transform* parent = node ? node->parent() : nullptr;
  if (!node || !parent) return;
  if (engine::Transform* old = parent->find("Snapshots")) engine::destroy_now(old->scene_object());
  // The copies are gathered under a separate node that later becomes a sibling of the panel. Below
  // the panel itself, each new clone would also contain the snapshots taken before it.
  engine::SceneObject& snapshots = engine::SceneObject::create("Snapshots");
  // ShowSnapshot uses the numeric page type as the index into the stored copies, so this order has
  // to follow the values of the enum.
  for (PageType type : {PageType::CityTab, PageType::RuralTab, PageType::MilitaryTab, PageType::ConstructionTab}) {
    SetPage(type);
    engine::SceneObject* copy = engine::instantiate(*node->scene_object(), &snapshots.transform());
    if (!copy) continue;
    // A snapshot is only a picture: its colliders and click handlers are turned off so that it
    // neither blocks taps nor starts actions.
    for (engine::Transform* t : TransformHelpers::FindAllChildrenWithComponent<engine::BoxCollider>(&copy->transform()))
      t->scene_object()->get_component<engine::BoxCollider>()->enabled = false;
    for (engine::Transform* t : TransformHelpers::FindAllChildrenWithComponent<UIButtonClick>(&copy->transform()))
      t->scene_object()->get_component<UIButtonClick>()->set_enabled(false);
    if (engine::SceneObject* debug = FindNode(&copy->transform(), "Debug")) engine::destroy_now(debug);
    if (engine::SceneObject* debugTab = FindNode(&copy->transform(), "DebugEditTab")) engine::destroy_now(debugTab);
    copy->set_name(std::string(engine::EnumNames<PageType>::name(type)) + " Snapshot");
    copy->set_active(false);
    m_pageSnapshots.emplace_back(copy);
  }
  // The layer is set once over the finished tree, which covers all the copies, and only then is
  // the tree attached beside the panel.
  SetLayerRecursive(snapshots.transform(), ::ZarizadirEzoder::UIManager::UIBaseLayer());
  snapshots.transform().set_parent(parent, false);
}

// Replaces the live panel with the still copy of a page and returns the copy, or null if there is
// none. The live panel and the other snapshots are hidden even when null comes back.
engine::SceneObject* ConstructionOptionsPanel::ShowSnapshot(PageType type) {
  Hide(false);
  HideSnapshots();
  // A negative page type turns into a huge index in this cast, so the one range check below
  // rejects it as well.
  const auto index = static_cast<size_t>(type);
  if (index >= m_pageSnapshots.size()) return nullptr;
  engine::SceneObject* snapshot = m_pageSnapshots[index].get();
  if (!snapshot) return nullptr;
  snapshot->set_active(true);
  // Full opacity is set on each showing, so a copy that was faded earlier does not reappear
  // transparent.
  if (auto* rect = snapshot->get_component<engine::ui::RectBase>()) rect->set_alpha(1);
  return snapshot;
}

void ConstructionOptionsPanel::HideSnapshots() {
  for (auto& snapshot : m_pageSnapshots)
    if (engine::SceneObject* s = snapshot.get()) s->set_active(false);
}

// ---- pages -----------------------------------------------------------------------------------------------------------

std::optional<std::string> ConstructionOptionsPanel::GetActiveTabName() const {
  if (!m_currentPage || !m_currentPage->TabNode()) return std::nullopt;
  return m_currentPage->TabNode()->name();
}

bool ConstructionOptionsPanel::IsActivePageTab(std::string_view name) const {
  const auto tab = GetActiveTabName();
  return tab && *tab == name;
}

// Compares only the end of the name, so the digit in "3ConstructionTab" does not matter. Cell
// heights are thus tied to the tab that holds the terrain work.
bool ConstructionOptionsPanel::ShowCellHeights() const {
  const auto tab = GetActiveTabName();
  return tab && EndsWith(*tab, "ConstructionTab");
}

// A type that no page has leaves the current page as it is.
void ConstructionOptionsPanel::SetPage(PageType type) {
  for (auto& page : m_pages)
    if (page->PageType() == type) {
      SetPage(*page);
      return;
    }
}

// Makes a page current and loads its actions onto the shared buttons: name, icon, padlock and text
// are overwritten for each button in use. Button i then stands for action i of this page, which
// PanelFrameStepUpdate and OnButtonClicked rely on.
void ConstructionOptionsPanel::SetPage(ConstructionMenuPanelPage& page) {
  m_currentPage = &page;
  for (auto& p : m_pages) p->Show(p.get() == &page);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const auto actions = page.ButtonActions();
  for (size_t i = 0; i < m_reusableButtonSet.size(); ++i) {
    ButtonItem& item = m_reusableButtonSet[i];
    engine::SceneObject* node = item.Node.get();
    if (!node) continue;
    // Buttons beyond the page's actions are hidden. The construction page has five actions, so its
    // buttons from index 5 on are switched off.
    if (i >= actions.size()) {
      node->set_active(false);
      continue;
    }
    node->set_active(true);
    const ButtonAction& action = *actions[i];
    const C type = action.CellType();
    // The node takes the name of the cell type, not the name the action was created with.
    // ToggleUnlockHighlights and FindButtonsPageType use the same enum names, so all three have to
    // agree.
    node->set_name(std::string(engine::EnumNames<C>::name(type)));
    if (engine::ui::Sprite* icon = item.Icon.get()) icon->set_sprite_name(ConstructionButtonAction::SpriteName(type));
    if (engine::SceneObject* lock = item.PadLock.get()) VistraHelpers::SetActive(*lock, !IsUnlocked(state, type));
    if (engine::ui::Label* label = item.Label.get()) {
      label->set_localised_text(Localize(action.ButtonTextID));
      label->set_color(engine::Color::black());
    }
  }
  // The grid is laid out after buttons were switched on or off. The update with zero time then
  // sets the enabled states at once, so the buttons do not keep those of the previous page until
  // the next frame.
  if (UIGridExtended* grid = m_buttonGrid.get()) grid->Reposition();
  PanelFrameStepUpdate(0);
}

// Searches all pages, not just the current one, and compares with the enum name of the cell type.
// PageType::None means no page has such a button.
ConstructionPanelPageType ConstructionOptionsPanel::FindButtonsPageType(std::string_view buttonName) const {
  for (const auto& page : m_pages)
    for (const auto& action : page->ButtonActions())
      if (engine::EnumNames<C>::name(action->CellType()) == buttonName) return page->PageType();
  return PageType::None;
}

bool ConstructionOptionsPanel::TryShowButtonsPage(std::string_view buttonName) {
  const PageType type = FindButtonsPageType(buttonName);
  if (type == PageType::None) return false;
  SetPage(type);
  return true;
}

// ---- the options panel's operations ------------------------------------------------------------------------------------

bool ConstructionOptionsPanel::CanHandle(VorudizovEdade::GridCell& cell) {
  return VorudizovEdade::PlayerActionEvaluator::EvaluateConstructionAction(ClientRealmState(), &cell, C::None, 0)
      .Capable;
}

void ConstructionOptionsPanel::SetupAndShow(VorudizovEdade::GridCell& cell) {
  // Compares with the previously recorded cell, so it must run before RecordSelectedCell. Setting
  // up the same cell again while the panel is visible keeps the current mode and popup, such as a
  // road direction being chosen; another cell starts from the main state.
  if (!IsVisible() || &cell != m_selectedCell) {
    SetPanelStateDirect(PS::Main);
    HideConstructionPopup();
  }
  Show(false);
  RecordSelectedCell(cell);
  m_instantButtonColourChange = !IsVisible();
  ToggleUnlockHighlights();
}

// The highlights are handled first, while the current page is still the one the player was looking
// at.
void ConstructionOptionsPanel::Hide(bool fade) {
  ToggleUnlockHighlights();
  SelectionOptionsPanel::Hide(fade);
}

// Runs on showing, hiding and changing tabs, and passes each button of the current page to the UI
// manager by its cell type name. It does nothing during the tutorial.
void ConstructionOptionsPanel::ToggleUnlockHighlights() {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if ((state && state->TutorialActive()) || !m_currentPage) return;
  ::ZarizadirEzoder::UIManager* ui = UIManager();
  if (!ui) return;
  for (const auto& action : m_currentPage->ButtonActions())
    ui->TryHighlightButton(engine::EnumNames<C>::name(action->CellType()), false);
}

// Brings tabs and buttons up to date on each step, as what can be built may change while the panel
// is open. It is also called with zero time from SetPage to refresh a page that was just loaded.
void ConstructionOptionsPanel::PanelFrameStepUpdate(float deltaTime) {
  SelectionOptionsPanel::PanelFrameStepUpdate(deltaTime);
  for (auto& page : m_pages)
    if (engine::ui::Button* tab = page->TabButton()) tab->set_is_enabled(!IsRealmButtonDisabled(*tab->scene_object()));
  if (!m_currentPage) return;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const auto actions = m_currentPage->ButtonActions();
  // Limited by both lists, since a page may have fewer actions than there are buttons, and the
  // index has to be valid in each.
  for (size_t i = 0; i < actions.size() && i < m_reusableButtonSet.size(); ++i) {
    ButtonItem& item = m_reusableButtonSet[i];
    engine::SceneObject* node = item.Node.get();
    engine::ui::Button* button = item.Button.get();
    if (!node || !button || !VistraHelpers::GetActive(*node)) continue;
    // A duration of zero makes the colour follow the enabled state immediately; otherwise the
    // template's own fade time is used.
    button->duration = m_instantButtonColourChange ? 0.0f : m_buttonColourChangeTime;
    // Two separate conditions: the realm's UI must not have disabled the button, and the action
    // must be possible on the selected cell. The padlock below depends on neither, only on the
    // gated content.
    button->set_is_enabled(!IsRealmButtonDisabled(*node) && actions[i]->CanPerform(state));
    if (engine::SceneObject* lock = item.PadLock.get())
      VistraHelpers::SetActive(*lock, !IsUnlocked(state, actions[i]->CellType()));
  }
}

void ConstructionOptionsPanel::SetState(::ZarizadirEzoder::PanelState state) {
  // Every return to the main state made through here takes down both kinds of arrows, so callers
  // need not do it themselves. Hiding a kind that is not showing does nothing.
  if (state == PS::Main) {
    ShowPathArrowHighlights(false);
    ShowBridgeArrowHighlights(false);
  }
  SelectionOptionsPanel::SetState(state);
}

// ---- taps ----------------------------------------------------------------------------------------------------------------

void ConstructionOptionsPanel::OnTabButtonClicked(engine::SceneObject& node) {
  for (auto& page : m_pages) {
    if (page->TabNode() != &node) continue;
    if (page.get() == m_currentPage) return;
    SetPage(*page);
    ToggleUnlockHighlights();
    return;
  }
}

int32_t ConstructionOptionsPanel::GetButtonIndex(const engine::SceneObject& node) const {
  for (size_t i = 0; i < m_reusableButtonSet.size(); ++i)
    if (m_reusableButtonSet[i].Node.get() == &node) return static_cast<int32_t>(i);
  return -1;
}

// Turns a tapped node into the action at the same position of the current page. A button disabled
// by the realm's UI is ignored silently, while one disabled because its action is impossible goes
// on to TryPerform, which shows the reason.
void ConstructionOptionsPanel::OnButtonClicked(engine::SceneObject& node) {
  if (IsRealmButtonDisabled(node)) return;
  // Clears cell marks left by an earlier action or refusal before the new action puts up its own.
  ShowActionCells(false, ::IconType::None, nullptr);
  const int32_t index = GetButtonIndex(node);
  if (index < 0 || !m_currentPage) return;
  const auto actions = m_currentPage->ButtonActions();
  if (static_cast<size_t>(index) >= actions.size()) return;
  actions[static_cast<size_t>(index)]->TryPerform(*this, node, ClientRealmState());
}

// Takes a map tap while a direction is being chosen. It returns true only if the tap hit a marked
// neighbour, which then becomes the secondary cell for the popup. Outside the two arrow modes the
// tap is left alone.
bool ConstructionOptionsPanel::OnGridCellClicked(VorudizovEdade::GridCell& cell, engine::SceneObject*) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (&cell != m_selectedCell && state) state->DismissNextFingerUp = false;
  const PS current = PanelState();
  if (current != PS::PathExtension && current != PS::BridgeExtension) return false;
  if (IsShowingActionIconOnCell(cell)) {
    m_secondaryCell = &cell;
    const bool bridge = current == PS::BridgeExtension;
    OpenDirectionPopup(bridge ? C::Bridge : C::Path);
    // By now the popup has both cells, so the arrows can go. The panel stays in its arrow mode
    // until the popup is confirmed or another tap ends it.
    SoundEngine::TriggerUISound(std::string_view("realm_ui_action_build_road"));
    if (bridge)
      ShowBridgeArrowHighlights(false);
    else
      ShowPathArrowHighlights(false);
    return true;
  }
  // A tap beside the arrows cancels the choice, except in the tutorial, where the mode and its
  // arrows stay up.
  if (!(state && state->TutorialActive())) {
    SetState(PS::Main);
    ShowActionCells(false, ::IconType::None, nullptr);
  }
  return false;
}

// ---- roads and bridges ------------------------------------------------------------------------------------------------------

void ConstructionOptionsPanel::OpenDirectionPopup(C type) {
  ConstructionPopupPanel* popup = Popup();
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!popup || !m_selectedCell || !m_secondaryCell) return;
  const int32_t direction = m_selectedCell->DirectionTo(m_secondaryCell, false);
  auto callback = type == C::Bridge ? ConstructionPopupPanel::BuildClickedCallback(
                                          [this](int32_t t) { OnBridgePopUpClicked(t); })
                                    : ConstructionPopupPanel::BuildClickedCallback(
                                          [this](int32_t t) { OnPathPopUpClicked(t); });
  popup->Show(m_selectedCell, m_selectedCell, type, std::move(callback), direction,
              state ? state->SelectedCell() : nullptr, nullptr);
}

// Despite its name it places no order yet: it records the neighbour and opens the same popup that
// a tap on an arrow would.
void ConstructionOptionsPanel::BuildPathDirectly(VorudizovEdade::GridCell& neighbour) {
  m_secondaryCell = &neighbour;
  OpenDirectionPopup(C::Path);
}

// Puts up or takes down the arrows of one kind. Roads and bridges have a flag each but share one
// set of marked cells, so one kind should be taken down before the other goes up.
void ConstructionOptionsPanel::ShowArrows(bool show, bool bridge) {
  bool& showing = bridge ? m_showingBridgeArrows : m_showingPathArrows;
  const ::IconType iconType = bridge ? ::IconType::ConnectBridge : ::IconType::ConnectPath;
  const std::string iconName = ::ZarizadirEzoder::UIManager::IconSpriteName(iconType);
  if (show) {
    if (!m_selectedCell) return;
    m_activeActionCells.clear();
    ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
    const std::vector<int32_t> directions = bridge ? m_selectedCell->CalculatePossibleBridgeDirections()
                                                   : m_selectedCell->CalculatePossiblePathConnectionDirections(false);
    for (int32_t direction : directions) {
      VorudizovEdade::GridCell* neighbour = m_selectedCell->Neighbours()[direction];
      if (!neighbour) continue;
      if (state) state->ShowArrowIcon(m_selectedCell, neighbour, iconName);
      m_activeActionCells.insert(neighbour);
      // Set only when an arrow was really placed, so with no possible direction a later hide finds
      // nothing to do.
      showing = true;
    }
    m_actionCellsIconType = iconType;
    return;
  }
  if (!showing) return;
  // Icons are removed by cell and sprite name, so the name must be the one they were shown with;
  // both branches take it from the same icon type.
  if (::ZarizadirEzoder::UIManager* ui = UIManager())
    for (VorudizovEdade::GridCell* cell : m_activeActionCells) ui->TryRemoveGridCellIcon(*cell, iconName);
  m_activeActionCells.clear();
  showing = false;
  m_actionCellsIconType = ::IconType::None;
}

void ConstructionOptionsPanel::ShowPathArrowHighlights(bool show) { ShowArrows(show, false); }
void ConstructionOptionsPanel::ShowBridgeArrowHighlights(bool show) { ShowArrows(show, true); }

// Issues the road order after confirmation. The number from the popup is ignored; the direction is
// worked out again from the cell selected now and the stored neighbour.
void ConstructionOptionsPanel::OnPathPopUpClicked(int32_t) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  VorudizovEdade::GridCell* selected = state ? state->SelectedCell() : nullptr;
  if (!selected || !m_secondaryCell) return;
  const int32_t direction = selected->DirectionTo(m_secondaryCell, false);
  // A cell has six directions, 0 to 5. Anything else means the two cells are not neighbours, and a
  // negative value must not reach the shift below.
  if (direction < 0 || direction > 5) return;
  // One bit stands for each direction. Direction 3 gives 1 << 3 = 8, and a road that already
  // connects in direction 0 (mask 1) is ordered with 8 | 1 = 9.
  int32_t mask = 1 << direction;
  // A road that grows keeps the connections it has.
  if (selected->IsPath())
    if (const VorudizovEdade::StructureStateView* view = state->StructureView(*selected); view && view->HasPathState())
      mask |= view->ExplicitConnectionMask();
  state->IssueConstructStartOrder(C::Path, mask, selected);
  SetState(PS::Main);
  // Set after the order is issued; OnGridCellClicked clears it again when a cell other than the
  // recorded one is tapped.
  state->DismissNextFingerUp = true;
}

void ConstructionOptionsPanel::OnBridgePopUpClicked(int32_t) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  VorudizovEdade::GridCell* selected = state ? state->SelectedCell() : nullptr;
  if (!selected || !m_secondaryCell) return;
  const int32_t direction = selected->DirectionTo(m_secondaryCell, false);
  if (direction < 0 || direction > 5) return;
  // A bridge order carries the plain direction from 0 to 5, not a bit mask as for a road:
  // direction 3 is passed as 3, where a road would pass 8.
  state->IssueConstructStartOrder(C::Bridge, direction, selected);
  SetState(PS::Main);
  state->DismissNextFingerUp = true;
}

}  // namespace ZarizadirEzoder
