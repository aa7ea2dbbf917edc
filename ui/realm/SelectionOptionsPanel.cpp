/*
 * Builds the row of option buttons for a selection and manages the icons placed on cells that an
 * option can act on. The panel's constructor makes one inactive button to suit the screen size,
 * and BuildOptionsButtons fills a row with inactive copies that are later adjusted through the
 * button's setters. The icon cells and their icon type are shared state that must change together,
 * as icons are removed by the sprite name of the stored type. Hiding the panel drops the selection
 * and clears those icons before the base class hides it.
 */
#include "ui/realm/SelectionOptionsPanel.h"

#include <algorithm>
#include <cctype>

#include "engine/core/prefab.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/model/GridCell.h"
#include "realm/rules/PlayerActionEvaluator.h"
#include "shell/Client.h"
#include "shell/ClientDisplaySetup.h"
#include "shell/UIButtonClick.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

using BT = SelectionOptionsButtonType;

namespace {

// Gives null both when no node has the name and when the node lacks the component. The search has
// to include inactive nodes, because the button hides its own labels.
template <class W>
W* FindWidget(engine::SceneObject& node, std::string_view name) {
  engine::Transform* found = TransformHelpers::FindIncludingInactive(&node.transform(), name);
  return found ? found->scene_object()->get_component<W>() : nullptr;
}

engine::SceneObject* FindNode(engine::SceneObject& node, std::string_view name) {
  engine::Transform* found = TransformHelpers::FindIncludingInactive(&node.transform(), name);
  return found ? found->scene_object() : nullptr;
}

// The unsigned char parameter matters: std::tolower is undefined for negative values other than
// EOF, which a plain char may hold.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

// ---- SelectedCellOptionsButton -----------------------------------------------------------------

SelectedCellOptionsButton::SelectedCellOptionsButton(engine::SceneObject& node, SelectionOptionsButtonType type)
    : m_node(&node) {
  // The parts are kept as handles and looked up again with get() before each use, so a missing or
  // vanished part turns the setters into no-ops.
  m_button = engine::Handle<engine::ui::Button>(node.get_component<engine::ui::Button>());
  SetButtonType(type);
  m_nameLabel = engine::Handle<engine::ui::Label>(FindWidget<engine::ui::Label>(node, "Label"));
  m_countLabel = engine::Handle<engine::ui::Label>(FindWidget<engine::ui::Label>(node, "CountLabel"));
  m_costLabel = engine::Handle<engine::ui::Label>(FindWidget<engine::ui::Label>(node, "GoldLabel"));
  // Cost and count start hidden and appear once SetCost or SetCount receives an amount above zero.
  if (engine::ui::Label* cost = m_costLabel.get()) VistraHelpers::SetActive(*cost->scene_object(), false);
  if (engine::ui::Label* count = m_countLabel.get()) {
    count->set_text("");
    VistraHelpers::SetActive(*count->scene_object(), false);
  }
  if (engine::ui::Button* button = m_button.get()) button->update_target_color_and_overbright(button->is_enabled(), true);
}

bool SelectedCellOptionsButton::Active() const {
  const engine::SceneObject* node = m_node.get();
  return node && VistraHelpers::GetActive(*node);
}

// Does nothing when the state already matches, so repeating a call keeps the enabled state.
void SelectedCellOptionsButton::SetActive(bool active) {
  engine::SceneObject* node = m_node.get();
  if (!node || Active() == active) return;
  VistraHelpers::SetActive(*node, active);
  if (auto* widget = node->get_component<engine::ui::Widget>()) widget->mark_as_changed();
  // Each real change disables the button, showing it included. SetEnabled(true) therefore has to
  // come after SetActive(true), or its effect is lost.
  if (engine::ui::Button* button = m_button.get()) button->set_is_enabled(false);
}

bool SelectedCellOptionsButton::Enabled() const {
  const engine::ui::Button* button = m_button.get();
  return button && button->is_enabled();
}

void SelectedCellOptionsButton::SetEnabled(bool enabled) {
  engine::ui::Button* button = m_button.get();
  if (!button || button->is_enabled() == enabled) return;
  // Set before the state changes, so that the colour change that follows can include the button's
  // children.
  button->recursive_child_color_tweening = true;
  if (auto* widget = m_node->get_component<engine::ui::Widget>()) widget->mark_as_changed();
  button->set_is_enabled(enabled);
}

// The flag is stored even when there is no node or padlock to show it. Locking leaves the enabled
// state as it is.
void SelectedCellOptionsButton::SetLocked(bool locked) {
  m_locked = locked;
  if (engine::SceneObject* node = m_node.get())
    if (engine::SceneObject* padlock = FindNode(*node, "Padlock")) VistraHelpers::SetActive(*padlock, locked);
}

void SelectedCellOptionsButton::SetName(const std::string& name) {
  if (engine::ui::Label* label = m_nameLabel.get()) label->set_localised_text(name);
}

void SelectedCellOptionsButton::SetCost(int32_t amount, ResourceType resource, bool smallScreen) {
  // Stored before the label test because the Complete icon is named after this resource. The icon
  // is not refreshed here, so for that type SetCost has to run before SetButtonType.
  m_costResource = resource;
  engine::ui::Label* label = m_costLabel.get();
  if (!label) return;
  // A small screen shows the bare number, such as 50. Otherwise the resource name follows in angle
  // brackets, so 50 gold gives " 50 <Gold>".
  if (smallScreen)
    label->set_text(std::to_string(amount));
  else
    label->set_text(engine::format(" {} <{}>", amount, engine::EnumNames<ResourceType>::name(resource)));
  // A cost of zero or less is written to the label but hidden.
  VistraHelpers::SetActive(*label->scene_object(), amount > 0);
  if (!smallScreen)
    if (engine::ui::Label* name = m_nameLabel.get()) {
      engine::Vector3 p = name->transform()->local_position();
      // The name sits at 100 while a cost is shown and at 78 when the cost is hidden. The small
      // layout keeps the name where it is.
      p.y = amount > 0 ? 100.0f : 78.0f;
      name->transform()->set_local_position(p);
    }
}

void SelectedCellOptionsButton::SetResourceType(ResourceType resource) {
  engine::SceneObject* node = m_node.get();
  if (!node) return;
  if (auto* sprite = FindWidget<engine::ui::Sprite>(*node, "Resource")) {
    sprite->set_enabled(true);
    // The sprite name uses the lower-case resource name, so Gold becomes RE_resource_gold, the
    // same sprite the gold tribute button uses.
    sprite->set_sprite_name("RE_resource_" + Lower(engine::EnumNames<ResourceType>::name(resource)));
  }
}

// The type is remembered even when the node or icon is missing, so ButtonTypeSpriteName still
// answers for it.
void SelectedCellOptionsButton::SetButtonType(SelectionOptionsButtonType type) {
  m_buttonType = type;
  engine::SceneObject* node = m_node.get();
  if (!node) return;
  auto* icon = FindWidget<engine::ui::Sprite>(*node, "IconSprite");
  if (!icon) return;
  // Generic has an empty sprite name, so the old sprite is kept and the icon's parent is hidden
  // instead, along with whatever else it holds.
  if (type != BT::Generic) icon->set_sprite_name(ButtonTypeSpriteName());
  if (engine::Transform* parent = icon->transform()->parent())
    VistraHelpers::SetActive(*parent->scene_object(), type != BT::Generic);
}

void SelectedCellOptionsButton::SetCount(int32_t count) {
  engine::ui::Label* label = m_countLabel.get();
  if (!label) return;
  label->set_text(std::to_string(count));
  VistraHelpers::SetActive(*label->scene_object(), count > 0);
  // The parent is switched only if it is the ring made for the count. Under another parent, hiding
  // it at zero could take unrelated parts of the button with it.
  if (engine::Transform* parent = label->transform()->parent())
    if (parent->scene_object()->name() == "CountRing") VistraHelpers::SetActive(*parent->scene_object(), count > 0);
}

std::string SelectedCellOptionsButton::ButtonTypeSpriteName() const {
  return ButtonTypeSpriteName(m_buttonType, m_costResource);
}

// Maps each type to its icon; the add and replace variants of a worker type share one. Only
// Complete looks at costResource, which other callers can leave at any value.
std::string SelectedCellOptionsButton::ButtonTypeSpriteName(SelectionOptionsButtonType type,
                                                            ResourceType costResource) {
  switch (type) {
    case BT::Generic: return "";
    case BT::AddWorker:
    case BT::ReplaceWorker: return "RE_icon_add_worker";
    case BT::AddSkilledWorker:
    case BT::ReplaceSkilledWorker: return "RE_icon_add_skilled";
    case BT::Exchange: return "RE_icon_exchange";
    case BT::BuildWall: return "RE_icon_wall_build";
    case BT::DestroyWall: return "RE_icon_wall_destroy";
    case BT::Demolish: return "RE_icon_demolish";
    case BT::Complete: return "RE_resource_" + Lower(engine::EnumNames<ResourceType>::name(costResource));
    case BT::Upgrade: return "RE_icon_upgrade";
    case BT::Harvest: return "RE_icon_harvesting";
    case BT::RushedHarvest: return "RE_icon_rushed_harvesting";
    case BT::Fell: return "RE_icon_felling";
    case BT::RushedFelling: return "RE_icon_rushed_felling";
    case BT::Mine: return "RE_icon_mining";
    case BT::Dig: return "RE_icon_rushed_mining";
    case BT::Prospect: return "RE_icon_prospect";
    case BT::BuySheep: return "RE_icon_sheep";
    case BT::Shear: return "RE_icon_shearing";
    case BT::Butcher: return "RE_icon_butchering";
    case BT::BuyCattle: return "RE_icon_cattle";
    case BT::Trade: return "RE_icon_trade";
    case BT::Skin: return "RE_icon_skinning";
    case BT::Connect: return "RE_icon_connect";
    case BT::Clear: return "RE_icon_clear";
    case BT::ExploreTomb: return "RE_icon_tomb_explore";
    case BT::DestroyTomb: return "RE_icon_tomb_destroy";
    case BT::Fish: return "RE_icon_fishing";
    case BT::Trawl: return "RE_icon_trawling";
    case BT::PayTributeFood: return "RE_resource_food";
    case BT::PayTributeWood: return "RE_resource_wood";
    case BT::PayTributeStone: return "RE_resource_stone";
    case BT::PayTributeSilver: return "RE_resource_silver";
    case BT::PayTributeGold: return "RE_resource_gold";
    case BT::Battle: return "RE_icon_battle";
    case BT::Cancel: return "RE_icon_cross";
    case BT::CustomiseUnit: return "RE_icon_soldier";
    case BT::Power: return "RE_icon_church";
    case BT::Advisors: return "RE_advisor_quest";
    case BT::TrainWorkers: return "RE_icon_train_worker";
    case BT::Masters: return "RE_icon_masters";
    case BT::CollectNaturalFood: return "RE_icon_resource_deer_collect";
    case BT::CollectAllNaturalFood: return "RE_icon_resource_deer_collect_all";
    case BT::CollectNaturalSilver: return "RE_icon_resource_merchant_collect";
    case BT::CollectAllNaturalSilver: return "RE_icon_resource_merchant_collect_all";
    case BT::CollectNaturalStone: return "RE_icon_resource_stones_collect";
    case BT::CollectAllNaturalStone: return "RE_icon_resource_stones_collect_all";
    case BT::CollectNaturalWood: return "RE_icon_resource_deadwood_collect";
    case BT::CollectAllNaturalWood: return "RE_icon_resource_deadwood_collect_all";
    case BT::Track: return "RE_icon_hunt_track";
    case BT::Hunt: return "RE_icon_hunt";
    case BT::FillDam: return "RE_icon_land";
    case BT::CraftingMenu: return "RE_icon_blacksmith";
    case BT::PledgingMenu: return "RE_icon_pledge";
    case BT::Cargo: return "RE_icon_harbour";
    case BT::Leaderboard: return "RE_icon_details";
    // These two are listed without an icon, so the switch names them openly. The return after the
    // switch covers values that match no case.
    case BT::UpgradeMenu:
    case BT::Count: return "";
  }
  return "";
}

// ---- SelectionOptionsPanel -----------------------------------------------------------------------

SelectionOptionsPanel::SelectionOptionsPanel(GamePanelManager& manager, GamePanelType type)
    : GamePanel(manager, type), m_manager(manager) {
  const ClientRealmUISetup* settings = ClientRealm::RealmUISettings().get();
  if (!settings) return;
  // The screen size is read once here, so the panel's own button keeps this size for the life of
  // the panel.
  const auto& moldex = SmallScreen() ? settings->OptionsButtonSmall : settings->OptionsButton;
  if (!moldex) return;
  if (engine::SceneObject* copy = engine::instantiate(*moldex)) {
    // Switched off before it joins the panel, as it serves as a pattern for copies and must not
    // show up as an option.
    copy->set_active(false);
    if (engine::Transform* node = Transform()) copy->transform().set_parent(node, false);
    m_optionsButton = engine::Handle<engine::SceneObject>(copy);
  }
}

SelectionOptionsPanel::~SelectionOptionsPanel() = default;

// Fills the named row with MaxOptions inactive buttons that share the same two handlers. A missing
// row ends the call before anything changes, so the previous grid and buttons stay in place.
void SelectionOptionsPanel::BuildOptionsButtons(std::string_view rowName,
                                                std::function<void(engine::SceneObject&)> onClicked,
                                                std::function<void(engine::SceneObject&)> onClickedDisabled) {
  engine::Transform* root = Transform();
  engine::Transform* row = root ? TransformHelpers::FindIncludingInactive(root, rowName) : nullptr;
  if (!row) return;
  m_buttonGrid = engine::Handle<UIGridExtended>(row->scene_object()->get_component<UIGridExtended>());
  engine::SceneObject* moldex = OptionsButtonMoldex();
  if (UIGridExtended* grid = m_buttonGrid.get(); grid && moldex)
    if (const auto* widget = moldex->get_component<engine::ui::Widget>()) {
      // The cell width follows the button's own width, plus the configured spacing on small
      // screens: a width of 120 with a spacing of 10 gives cells of 130.
      grid->cellWidth = static_cast<float>(widget->width());
      if (SmallScreen())
        if (const ClientDisplaySetup* display = Client::DisplaySettings())
          grid->cellWidth += display->SmallScreenSettings.AdditionalOptionsMenusButtonSpacing;
    }
  // Emptied before the moldex test, so without a moldex the panel ends up with no buttons instead
  // of stale ones.
  m_optionsButtons.clear();
  if (!moldex) return;
  for (int32_t i = 0; i < MaxOptions; ++i) {
    engine::SceneObject* copy = engine::instantiate(*moldex, row);
    // A failed copy is skipped without leaving a gap in the list. After that, a node's name and
    // its position in m_optionsButtons no longer agree.
    if (!copy) continue;
    copy->set_name(std::to_string(i));
    copy->set_active(false);
    if (auto* click = copy->get_component<UIButtonClick>()) {
      // The handlers are copied to each button and receive the clicked node, which is how they can
      // tell the buttons apart.
      click->OnClicked = onClicked;
      click->OnClickedDisabled = onClickedDisabled;
    }
    m_optionsButtons.emplace_back(*copy, SelectionOptionsButtonType::Generic);
  }
  // Done after all copies are in the row, so the layout takes them into account.
  if (UIGridExtended* grid = m_buttonGrid.get()) grid->Reposition();
}

// The field order is fixed: capability, primary X and Y, secondary X and Y. A cell at 3, 7 without
// a secondary cell gives the capability, "3", "7", "-1", "-1", so there are five fields either
// way.
std::vector<std::string> SelectionOptionsPanel::CellOrderFields(std::string_view capability,
                                                                const VorudizovEdade::GridCell& primaryCell,
                                                                const VorudizovEdade::GridCell* secondaryCell) {
  return {std::string(capability), std::to_string(primaryCell.X), std::to_string(primaryCell.Y),
          std::to_string(secondaryCell ? secondaryCell->X : -1), std::to_string(secondaryCell ? secondaryCell->Y : -1)};
}

bool SelectionOptionsPanel::SmallScreen() const { return Client::IsSmallScreen(); }

int32_t SelectionOptionsPanel::ActiveButtonCount() const {
  return static_cast<int32_t>(
      std::count_if(m_optionsButtons.begin(), m_optionsButtons.end(), [](const auto& b) { return b.Active(); }));
}

bool SelectionOptionsPanel::IsShowingActionIconOnCell(const VorudizovEdade::GridCell& cell) const {
  // The set holds non-const pointers, so the cast is needed for the lookup; the cell itself is not
  // modified.
  return m_activeActionCells.count(const_cast<VorudizovEdade::GridCell*>(&cell)) != 0;
}

// Copies the traits next to the pointer. They keep the values of this moment when the cell changes
// later, until the method is called again.
void SelectionOptionsPanel::RecordSelectedCell(VorudizovEdade::GridCell& cell) {
  m_selectedCell = &cell;
  m_cellType = cell.CellType;
  m_hasWater = cell.HasWater();
  m_isConnected = cell.HasConnectedPathNeighbours();
  m_isBreakableIce = cell.IsBreakableIce();
}

void SelectionOptionsPanel::HideConstructionPopup() { m_manager.ShowConstructionPopup(false); }

// Each call drops the secondary cell and closes the construction popup, even when the state stays
// the same.
void SelectionOptionsPanel::SetState(::ZarizadirEzoder::PanelState state) {
  m_panelState = state;
  m_secondaryCell = nullptr;
  HideConstructionPopup();
}

void SelectionOptionsPanel::Hide(bool fade) {
  // Keeps a second call from resetting the state and icons of a panel that is already hidden.
  if (State() == StateType::Hidden) return;
  m_panelState = ::ZarizadirEzoder::PanelState::Main;
  if (m_selectedCell) {
    // The last selection is replaced only when there is a current one, so hiding without a
    // selection keeps the earlier value.
    m_lastSelectedCell = m_selectedCell;
    m_selectedCell = nullptr;
  }
  // Works although the selection has just been cleared, because removing icons needs only the
  // stored cells and icon type.
  ShowActionCells(false, ::IconType::None, nullptr);
  HideConstructionPopup();
  GamePanel::Hide(fade);
}

void SelectionOptionsPanel::PanelFrameStepUpdate(float) {
  // Lays out the row on each step, so code that shows or hides buttons does not have to do it.
  if (UIGridExtended* grid = m_buttonGrid.get()) grid->Reposition();
}

// Replaces the current icons with those for the given cells and returns how many cells are now
// marked. A null set counts as empty, and the cells are copied, so the caller's set need not
// outlive the call.
int32_t SelectionOptionsPanel::ShowActionCells(bool show, ::IconType iconType,
                                               const std::set<VorudizovEdade::GridCell*>* cells) {
  // A request to show without a selection leaves the existing icons and their type untouched.
  if (!m_selectedCell && show) return 0;
  // Must run before the icon type changes below, because the old icons are found by the sprite
  // name of the old type.
  ClearActionIcons();
  if (!show) m_actionCellsIconType = ::IconType::None;
  // A selected cell without a structure gets no new icons; the old ones are already gone by now
  // and the result is 0.
  if (show && m_selectedCell && m_selectedCell->HasStructure()) {
    m_activeActionCells = cells ? *cells : std::set<VorudizovEdade::GridCell*>{};
    m_actionCellsIconType = iconType;
    ShowActionIcons();
  }
  return static_cast<int32_t>(m_activeActionCells.size());
}

void SelectionOptionsPanel::ShowActionIcons() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  ::ZarizadirEzoder::UIManager* ui = UIManager();
  for (VorudizovEdade::GridCell* cell : m_activeActionCells) {
    // Path connections are drawn as arrows from the selected cell to each target, so they go
    // through the realm state. Other icon types are placed on the target cell by the UI manager.
    if (m_actionCellsIconType == ::IconType::ConnectPath) {
      if (state) state->ShowArrowIcon(m_selectedCell, cell, ::ZarizadirEzoder::UIManager::IconSpriteName(::IconType::ConnectPath));
    } else if (ui) {
      ui->ShowCellActionIcon(*cell, m_actionCellsIconType);
    }
  }
}

// Removes both arrows and ordinary icons by sprite name. The set is emptied even without a UI
// manager, so IsShowingActionIconOnCell is false for every cell afterwards.
void SelectionOptionsPanel::ClearActionIcons() {
  if (::ZarizadirEzoder::UIManager* ui = UIManager()) {
    const std::string id = ::ZarizadirEzoder::UIManager::IconSpriteName(m_actionCellsIconType);
    for (VorudizovEdade::GridCell* cell : m_activeActionCells) ui->TryRemoveGridCellIcon(*cell, id);
  }
  m_activeActionCells.clear();
}

void SelectionOptionsPanel::MarkTerrainBlockingCells(const VorudizovEdade::PlayerActionEvaluatorResult& result,
                                                     bool lowering, bool autoEnable) {
  // A result without blocking cells returns here and does not touch any marking set earlier.
  if (!result.BlockingCells) return;
  ::ZarizadirEzoder::UIManager* ui = UIManager();
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!ui || !state) return;
  // The UI manager call takes a set of const pointers, so the cells are copied into one, which
  // also drops duplicates.
  const std::set<const VorudizovEdade::GridCell*> cells(result.BlockingCells->begin(), result.BlockingCells->end());
  ui->SetTerrainChangeBlockingCells(state->SelectedCell(), cells, lowering, autoEnable);
}

// A cell with an action icon is a target of the current option, so selecting it is refused. With
// the construction popup open, any cell may be selected.
bool SelectionOptionsPanel::ChangeSelectionAllowed(const VorudizovEdade::GridCell& cell) const {
  if (m_manager.ConstructionPopupActive()) return true;
  return !IsShowingActionIconOnCell(cell);
}

void SelectionOptionsPanel::SetDarkBackground() {
  if (PanelType() == GamePanelType::ConstructionOptionsPanel) return;
  engine::Transform* node = Transform();
  if (!node || node->child_count() == 0) return;
  // Relies on the panel's first child carrying the background sprite; with another child in first
  // place nothing happens, or the wrong sprite is switched.
  auto* sprite = node->get_child(0)->scene_object()->get_component<engine::ui::Sprite>();
  if (!sprite) return;
  // The background shows only on a small screen with at least one active button, so this has to be
  // called after the buttons are shown or hidden.
  sprite->set_enabled(SmallScreen() && ActiveButtonCount() > 0);
}

}  // namespace ZarizadirEzoder
