/*
 * Lets the player fill the power slots on the right from the palette on the left, by clicking or
 * by dragging. The slots' drag items hold the chosen powers. Handlers change those items, the left
 * and right selections and the dragged item, and the frame step derives icons, highlights,
 * colliders and texts from them. Each edit ends in ApplyChanges, which writes the slots into the
 * realm's MilitaryConfig and, when asked, issues the order. The constructor builds the slots once,
 * while Setup rebuilds the palette and reloads the slots, so it has to run before the panel is
 * used.
 */
#include "ui/panels/army/PowerSetupPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/CompositeFormat.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"
#include "shell/UIButtonClick.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/PowerTypeInfo.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/panels/UIArmyLayout.h"
#include "ui/panels/army/SetupsPanelGroup.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(PowerDragDropItem, "PowerDragDropItem", engine::ui::DragDropItem);
ENGINE_COMPONENT(PowerButton, "PowerButton", engine::ui::Button);

namespace {

using L = LocalizedStringID;
using PanelNodes::ComponentAt;
using PanelNodes::Find;
using PanelNodes::ShowNode;

const engine::Color kWhite = engine::Color::white();
const engine::Color kGrey{0.6f, 0.6f, 0.6f, 1};
const engine::Color kLocked{0.2f, 0.2f, 0.2f, 1};
// The order in which palette items are created, stepping through the power indices three at a
// time. Indices 0, 3 and 6 come first and are named Item6, Item7 and Item8 by PaletteItemName.
constexpr std::array<int32_t, 9> kPaletteOrder{0, 3, 6, 1, 4, 7, 2, 5, 8};

// A missing node or one without UIButtonClick is passed over, so an absent piece of the layout
// just has no handler. The disabled handler is replaced only when one is given.
void Hook(engine::Transform* node, UIButtonClick::Clicked clicked, UIButtonClick::Clicked disabled = nullptr) {
  auto* click = node ? node->scene_object()->get_component<UIButtonClick>() : nullptr;
  if (!click) return;
  click->OnClicked = std::move(clicked);
  if (disabled) click->OnClickedDisabled = std::move(disabled);
}

void EnableCollider(engine::Transform* node, bool enable) {
  if (auto* collider = node ? node->scene_object()->get_component<engine::Collider>() : nullptr)
    collider->enabled = enable;
}

void SetColour(engine::ui::Widget* widget, engine::Color colour) {
  if (widget) widget->set_color(colour);
}

void SetDepth(engine::Transform* node, int depth) {
  if (auto* widget = node ? node->scene_object()->get_component<engine::ui::Widget>() : nullptr)
    widget->set_depth(depth);
}

// The stars of a rank index (none below 0), as the army's ranks show them.
std::string RankStars(int32_t rankIndex) { return UIArmyLayout::GetRankString(::UnitType::None, rankIndex, "<RANK0>"); }

}  // namespace

// ---- the drag components ---------------------------------------------------------------------------------

void PowerDragDropItem::on_clone(engine::SceneObject& original) {
  // Copies the panel's own fields to a dragged clone. Without them the clone would carry no power
  // and no panel, and the move and release handlers would ignore it.
  if (const auto* source = original.get_component<PowerDragDropItem>()) {
    Type = source->Type;
    PowerSetupPanel = source->PowerSetupPanel;
    Left = source->Left;
  }
}

void PowerDragDropItem::on_drag_drop_start() {
  if (!PowerSetupPanel) return;
  const ::ZarizadirEzoder::ClientRealmState* state = PowerSetupPanel->ClientRealmState();
  // Nothing is dragged during the tutorial, not even by the toolkit.
  if (state && state->TutorialActive()) return;
  // The panel hears of the drag before the toolkit's own handling, so its state and the item's
  // depths are set by the time the base class starts.
  PowerSetupPanel->OnLeftItemDragStart(*this);
  engine::ui::DragDropItem::on_drag_drop_start();
}

void PowerDragDropItem::on_drag_drop_move(engine::Vector2) {
  // The base class is not called here, because the panel places the item itself. An empty slot has
  // type None and is not moved.
  if (PowerSetupPanel && Type != ::PowerType::None) PowerSetupPanel->OnLeftItemDragMove(*this);
}

void PowerDragDropItem::on_drag_drop_release(engine::SceneObject* surface) {
  // The surface may be null or something other than a power item. The panel is then not told of a
  // drop and just the base class finishes the drag.
  auto* end = surface ? surface->get_component<PowerDragDropItem>() : nullptr;
  if (PowerSetupPanel && end) PowerSetupPanel->OnLeftItemDragRelease(Type, *this, *end);
  engine::ui::DragDropItem::on_drag_drop_release(surface);
}

// Passes the slot number given by Setup, so the panel can pulse the slot under a dragged item;
// on_drag_out ends it.
void PowerButton::on_drag_over(engine::SceneObject* dragged) {
  if (m_powerSetupPanel) m_powerSetupPanel->OnHoverSlot(m_slot, true);
  engine::ui::Button::on_drag_over(dragged);
}

void PowerButton::on_drag_out(engine::SceneObject* dragged) {
  if (m_powerSetupPanel) m_powerSetupPanel->OnHoverSlot(m_slot, false);
  engine::ui::Button::on_drag_out(dragged);
}

// ---- construction -----------------------------------------------------------------------------------------

std::string PowerSetupPanel::PaletteItemName(int32_t powerIndex) {
  // Turns a power index into a grid place three to a row, with the rows counted from the other
  // end. Index 5 gives 3 * (2 - 2) + 1, so "Item1"; index 0 gives 3 * (2 - 0) + 0, so "Item6".
  return "Item" + std::to_string(3 * (2 - powerIndex % 3) + powerIndex / 3);
}

// Finds the layout's nodes, makes one copy of the slot template per slot and hooks up the clicks.
// Without a root nothing is bound, and the handles stay empty, which is why later code tests them
// before use.
PowerSetupPanel::PowerSetupPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::PowerSetupPanel), m_manager(manager) {
  engine::Transform* root = Transform();
  if (!root) return;
  Hook(Find(root, "PowerSetupPanel"), [this](engine::SceneObject&) { OnBackgroundClicked(); });
  engine::Transform* left = Find(root, "1LeftPanel");
  m_paletteGrid = Find(left, "Grid");
  m_paletteTemplate = Find(m_paletteGrid.get(), "Item");
  // Hidden but kept, because RebuildPalette copies it for each power every time Setup runs.
  ShowNode(m_paletteTemplate.get(), false);
  PanelNodes::SetText(ComponentAt<engine::ui::Label>(left, "LeftHeaderLabel"), Localize(L::OrderSetup_AvailableOrders));

  engine::Transform* right = Find(root, "2RightPanel");
  engine::Transform* slotGrid = Find(right, "Grid");
  engine::Transform* slotTemplate = Find(slotGrid, "Item");
  // Slots are placed one above the panel's own depth. A root without a Panel counts as depth 0.
  const int panelDepth = [&] {
    auto* rect = root->scene_object()->get_component<engine::ui::Panel>();
    return rect ? rect->depth : 0;
  }();
  // Stays at 1 unless the screen is small and display settings exist, so the remove button keeps
  // its normal size elsewhere.
  float removeScale = 1;
  if (Client::IsSmallScreen() && Client::DisplaySettings())
    removeScale = Client::DisplaySettings()->SmallScreenSettings.AdditionalSetupRemoveButtonScale;
  // A missing template ends the loop at once and leaves every slot empty instead of copying from
  // null.
  for (int32_t i = 0; i < SlotCount && slotTemplate; ++i) {
    engine::SceneObject* copy = engine::instantiate(*slotTemplate->scene_object(), slotGrid);
    if (!copy) continue;
    copy->set_name("Item" + std::to_string(i));
    copy->set_active(true);
    if (auto* panel = copy->get_component<engine::ui::Panel>()) panel->set_depth(panelDepth + 1);
    engine::Transform* node = &copy->transform();
    UIPowerItem& slot = m_slots[static_cast<size_t>(i)];
    slot.Transform = node;
    slot.HightlightSprite = ComponentAt<engine::ui::Sprite>(node, "Highlight");
    slot.IconSprite = ComponentAt<engine::ui::Sprite>(node, "Icon");
    slot.RemoveButton = Find(node, "Remove");
    if (engine::Transform* remove = slot.RemoveButton.get()) {
      remove->set_local_scale({removeScale, removeScale, 1});
      // The slot number is captured by value, so each button keeps its own number after the loop
      // has moved on.
      Hook(remove, [this, i](engine::SceneObject&) { OnRemovePowerClicked(i); });
    }
    if (engine::ui::Sprite* icon = slot.IconSprite.get()) icon->set_sprite_name("");
    slot.Item = copy->get_component<PowerDragDropItem>();
    // Left tells palette items from slots: a drop is accepted only on an item where it is false.
    // The type starts as None, meaning an empty slot.
    if (PowerDragDropItem* item = slot.Item.get()) {
      item->Type = ::PowerType::None;
      item->Left = false;
      item->PowerSetupPanel = this;
    }
    Hook(node, [this, i](engine::SceneObject&) { OnIconItemClicked(i); });
    if (auto* button = copy->get_component<PowerButton>()) button->Setup(this, i);
  }
  // The template is hidden after the copies are made and before the grid is laid out.
  ShowNode(slotTemplate, false);
  if (auto* grid = slotGrid ? slotGrid->scene_object()->get_component<UIGridExtended>() : nullptr) grid->Reposition();
  PanelNodes::SetText(ComponentAt<engine::ui::Label>(right, "RightTitleLabel"), Localize(L::OrderSetup_SelectedOrders));
  PanelNodes::SetText(ComponentAt<engine::ui::Label>(right, "RankTitleLabel"), Localize(L::AdvInfoPanel_Header_Rank));
  m_rankSection = Find(right, "RankSection");
  for (int32_t r = 0; r < 3; ++r) {
    m_rankLines[static_cast<size_t>(r)].RankLabel =
        ComponentAt<engine::ui::Label>(right, "RankStarsLabel" + std::to_string(r));
    m_rankLines[static_cast<size_t>(r)].DescriptionLabel =
        ComponentAt<engine::ui::Label>(right, "RankDescriptionLabel" + std::to_string(r));
    PanelNodes::SetText(m_rankLines[static_cast<size_t>(r)].RankLabel.get(), RankStars(r));
  }
  m_infoTitle = ComponentAt<engine::ui::Label>(root, "InfoSection/InfoTitleLabel");
  m_infoDescription = ComponentAt<engine::ui::Label>(root, "InfoSection/InfoDescriptionLabel");
  Hook(Find(root, "Confirm"), [this](engine::SceneObject&) { OnExitClicked(); });
  if (engine::Transform* building = Find(root, "0Building")) {
    m_buildingButton = building->scene_object()->get_component<engine::ui::Button>();
    Hook(building, [this](engine::SceneObject&) { OnBuildingClicked(); },
         [this](engine::SceneObject&) { OnBuildingClickedWhenDisabled(); });
    PanelNodes::SetText(ComponentAt<engine::ui::Label>(building, "Label"), Localize(L::OrderSetup_Action_ShowChurch));
  }
}

// ---- queries ---------------------------------------------------------------------------------------------

::MilitaryConfig* PowerSetupPanel::Config() const {
  // The config belongs to the realm state. The pointer is null when there is no state or no
  // config, and callers have to allow for that.
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return state ? state->MilitaryConfig.get() : nullptr;
}

bool PowerSetupPanel::TutorialActive() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return state && state->TutorialActive();
}

bool PowerSetupPanel::Owned(::PowerType power) const {
  // None is never owned. Without a config nothing is owned, so the whole palette appears locked.
  const ::MilitaryConfig* config = Config();
  return power != ::PowerType::None && config && config->IsPowerUnlocked(power);
}

::PowerType PowerSetupPanel::GetSelectedPower() const {
  // The left selection wins. The right one counts only when no power is picked on the left.
  return m_leftSelection != ::PowerType::None ? m_leftSelection : m_rightSelection;
}

::PowerType PowerSetupPanel::SlotPower(int32_t slot) const {
  // An out-of-range slot and a slot whose drag item is missing both read as empty.
  if (slot < 0 || slot >= SlotCount) return ::PowerType::None;
  const PowerDragDropItem* item = m_slots[static_cast<size_t>(slot)].Item.get();
  return item ? item->Type : ::PowerType::None;
}

bool PowerSetupPanel::IsAllRightSlotsEmpty() const {
  for (int32_t i = 0; i < SlotCount; ++i)
    if (SlotPower(i) != ::PowerType::None) return false;
  return true;
}

bool PowerSetupPanel::IsPowerBeingUsed(::PowerType power) const {
  // Passing None would match an empty slot. The frame step passes palette keys, and RebuildPalette
  // leaves None out of those.
  for (int32_t i = 0; i < SlotCount; ++i)
    if (SlotPower(i) == power) return true;
  return false;
}

PowerSetupPanel::UIPowerItem* PowerSetupPanel::PaletteItem(::PowerType power) {
  // The pointer leads into m_palette, so it must not be kept across RebuildPalette, which clears
  // the map.
  auto it = m_palette.find(power);
  return it == m_palette.end() ? nullptr : &it->second;
}

void PowerSetupPanel::Sound(std::string_view event) const { ClientServices::Get().Sound->TriggerUISound(event); }

std::string PowerSetupPanel::PowerSound(::PowerType power) const {
  std::string name(engine::EnumNames<::PowerType>::name(power));
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  // ShieldWall ends up as "realm_ui_power_shieldwall".
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "realm_ui_power_" + name;
}

// ---- setup -------------------------------------------------------------------------------------------------

void PowerSetupPanel::Setup(::PowerType preselected) {
  // Setup works in a fixed order: a new palette, no selection, slots loaded from the config, and
  // the preselected power last, since ClearSelection would wipe it if it came earlier.
  if (auto* group = dynamic_cast<SetupsPanelGroup*>(m_manager.FindCachedPanel(GamePanelType::SetupsPanelGroupPanel)))
    group->SetHeaderTitle(L::OrderSetup_Title);
  RebuildPalette();
  ClearSelection();
  const bool tutorial = TutorialActive();
  for (auto& [power, item] : m_palette) {
    if (!Owned(power)) {
      LockItem(item);
      continue;
    }
    ShowNode(item.LockSprite.get(), false);
    // Dragging is switched off during the tutorial here, in addition to the check in
    // on_drag_drop_start.
    if (PowerDragDropItem* drag = item.Item.get()) drag->set_enabled(!tutorial);
    SetColour(item.IconSprite.get(), kWhite);
  }
  const ::MilitaryConfig* config = Config();
  for (int32_t i = 0; i < SlotCount; ++i) {
    // Every slot is emptied first, so a shorter list, a null entry or a None entry leaves no power
    // behind from an earlier visit.
    SetSlotPower(i, ::PowerType::None);
    if (PowerDragDropItem* drag = m_slots[static_cast<size_t>(i)].Item.get()) drag->set_enabled(!tutorial);
    if (!config) continue;
    // The list is only read here. It has to be read before UpdateLocalPowers, because ApplyChanges
    // clears it and writes it again from the slots.
    const auto& assigned = const_cast<::MilitaryConfig*>(config)->GetAssignedPowers();
    if (static_cast<size_t>(i) < assigned.size() && assigned[static_cast<size_t>(i)] &&
        assigned[static_cast<size_t>(i)]->Type != ::PowerType::None)
      SetSlotPower(i, assigned[static_cast<size_t>(i)]->Type);
  }
  // Loading the slots is not a change by the player, so the config is brought into the panel's
  // form without issuing an order.
  UpdateLocalPowers(false);
  m_initialLocalPowers = m_localPowers;
  m_leftSelection = preselected;
  PanelFrameStepUpdate(0);
  // Count is not a power the palette can hold, so it differs from any left selection. If the panel
  // carries its changed mark, the next frame therefore refreshes the unlock highlights.
  m_previousLeftSelection = ::PowerType::Count;
  m_updateRightHighlight = false;
}

void PowerSetupPanel::RebuildPalette() {
  // The flashing list holds pointers to palette items, so it has to be emptied together with the
  // map; the next frame would otherwise follow dangling pointers.
  m_palette.clear();
  m_flashingItems.clear();
  engine::Transform* grid = m_paletteGrid.get();
  engine::Transform* templateNode = m_paletteTemplate.get();
  if (!grid || !templateNode) return;
  // Runs backwards because destroy_now removes a child at once. Going forwards, the indices would
  // shift and children would be skipped.
  for (int i = grid->child_count() - 1; i >= 0; --i) {
    engine::Transform* child = grid->get_child(i);
    if (child != templateNode) engine::destroy_now(child->scene_object());
  }
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  if (!tuning) return;
  for (int32_t index : kPaletteOrder) {
    const ::PowerType power = tuning->GetPowerType(index);
    // Places without a real power are left out, so the palette may hold fewer than nine items.
    if (power == ::PowerType::None || power == ::PowerType::Count) continue;
    engine::SceneObject* copy = engine::instantiate(*templateNode->scene_object(), grid);
    if (!copy) continue;
    copy->set_name(PaletteItemName(index));
    copy->set_active(true);
    engine::Transform* node = &copy->transform();
    UIPowerItem& item = m_palette[power];
    item.Transform = node;
    item.HightlightSprite = ComponentAt<engine::ui::Sprite>(node, "Highlight");
    item.IconSprite = ComponentAt<engine::ui::Sprite>(node, "Icon");
    item.LockSprite = ComponentAt<engine::ui::Sprite>(node, "Lock");
    item.Item = copy->get_component<PowerDragDropItem>();
    if (PowerDragDropItem* drag = item.Item.get()) {
      // A palette item keeps its power for its whole life, whereas a slot's type changes with each
      // assignment.
      drag->Type = power;
      drag->PowerSetupPanel = this;
      drag->Left = true;
    }
    // A power without a sprite name gets an empty one instead of keeping the template's picture.
    if (engine::ui::Sprite* icon = item.IconSprite.get())
      icon->set_sprite_name(PowerTypeInfo::GetRealmPowerSpriteName(power).value_or(""));
    Hook(node, [this, power](engine::SceneObject&) { OnLeftItemClicked(power); });
  }
  if (auto* gridWidget = grid->scene_object()->get_component<UIGridExtended>()) gridWidget->Reposition();
}

// Disables dragging but leaves the click handler in place, so clicking a locked power can still
// explain how to get it.
void PowerSetupPanel::LockItem(UIPowerItem& item) {
  ShowNode(item.LockSprite.get(), true);
  ShowNode(item.HightlightSprite.get(), false);
  if (PowerDragDropItem* drag = item.Item.get()) drag->set_enabled(false);
  SetColour(item.IconSprite.get(), kLocked);
}

void PowerSetupPanel::SetSlotPower(int32_t slot, ::PowerType power) {
  // The slot number is not checked here; callers loop over the slots or test it first. Just the
  // type changes, and the icon follows in the next frame step.
  if (PowerDragDropItem* item = m_slots[static_cast<size_t>(slot)].Item.get()) item->Type = power;
}

void PowerSetupPanel::ClearSelection() {
  m_leftSelection = m_rightSelection = ::PowerType::None;
  // The dragged item may be a real palette item or slot instead of a clone, and destroying that
  // would take it out of the layout. Hence the is_copy test.
  if (m_draggedItem && m_draggedItem->is_copy()) engine::destroy(m_draggedItem->scene_object());
  m_draggedItem = nullptr;
}

void PowerSetupPanel::UpdateLocalPowers(bool send) {
  // m_localPowers lists filled slots only, so powers in slots 0 and 2 give two entries.
  // ApplyChanges still writes an entry for the empty slot between them, which keeps the slot
  // positions.
  m_localPowers.clear();
  const ::MilitaryConfig* config = Config();
  for (int32_t i = 0; i < SlotCount; ++i)
    if (const ::PowerType power = SlotPower(i); power != ::PowerType::None)
      m_localPowers.emplace_back(power, config ? config->GetPowerRank(power) : 0);
  ApplyChanges(send);
}

void PowerSetupPanel::ApplyChanges(bool send) {
  RemoveUnlockHighlight();
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // The changed mark is cleared whether or not an order is sent.
  if (state) state->ClearPanelChanges(GamePanelType::PowerSetupPanel);
  ::MilitaryConfig* config = Config();
  // Without a config there is nothing to write, and no order is issued either.
  if (!config) return;
  // Three entries, one per slot in slot order; an empty slot is None at rank 0.
  config->ClearAssignedPowers();
  for (int32_t i = 0; i < SlotCount; ++i) {
    const ::PowerType power = SlotPower(i);
    config->AddPowerToAssignedPowers(std::make_unique<::MilitaryConfig::PowerConfig>(
        power, power == ::PowerType::None ? 0 : config->GetPowerRank(power)));
  }
  // The order is given no powers of its own, so it is issued after the assigned list is complete.
  if (send && state) state->IssuePowerConfigOrder();
}

void PowerSetupPanel::StartFlash(UIPowerItem& item) {
  item.FlashTimer = 0;
  // An item already flashing just has its timer restarted. A second entry would advance that timer
  // twice per frame and halve the flash.
  if (std::find(m_flashingItems.begin(), m_flashingItems.end(), &item) == m_flashingItems.end())
    m_flashingItems.push_back(&item);
}

// ---- the frame -------------------------------------------------------------------------------------------

void PowerSetupPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  engine::Transform* root = Transform();
  if (!root) return;
  if (m_draggedItem) {
    // OnLeftItemDragMove sets a local position, so the item has to hang directly under the panel's
    // root for it to be measured from there.
    engine::Transform* node = &m_draggedItem->scene_object()->transform();
    if (node->parent() != root) node->set_parent(root, false);
  }
  const ::PowerType selected = GetSelectedPower();
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const bool tutorial = TutorialActive();

  // Unlock highlights while the panel carries its changed mark.
  if (state && state->HasPanelChanged(GamePanelType::PowerSetupPanel)) {
    // Highlights are touched only when the left selection changes. With all slots empty, the owned
    // palette powers are highlighted first; once one is picked, the highlight moves from the
    // palette to the slots.
    if (m_leftSelection != m_previousLeftSelection) {
      const bool highlight = m_leftSelection == ::PowerType::None && IsAllRightSlotsEmpty();
      for (auto& [power, item] : m_palette)
        if (Owned(power) && item.Transform.get()) HighlightUnlock(item.Transform->scene_object(), highlight);
      m_updateRightHighlight = true;
      m_previousLeftSelection = m_leftSelection;
    }
    if (m_updateRightHighlight) {
      const bool highlight = m_leftSelection != ::PowerType::None && IsAllRightSlotsEmpty();
      for (UIPowerItem& slot : m_slots)
        if (slot.Transform.get()) HighlightUnlock(slot.Transform->scene_object(), highlight);
      m_updateRightHighlight = false;
    }
  }

  for (auto& [power, item] : m_palette) {
    engine::Transform* node = item.Transform.get();
    // Outside the tutorial even locked powers keep their collider, because their click shows a
    // message. In the tutorial the manager decides which buttons respond.
    EnableCollider(node, tutorial ? !(node && m_manager.IsButtonDisabled(*node->scene_object())) : true);
    if (!Owned(power)) {
      LockItem(item);
      continue;
    }
    // A power already in a slot is greyed, unless it is the one being picked now.
    SetColour(item.IconSprite.get(), IsPowerBeingUsed(power) && power != m_leftSelection ? kGrey : kWhite);
    ShowNode(item.HightlightSprite.get(), power == m_leftSelection);
  }

  const bool dragging = m_draggedItem != nullptr;
  for (UIPowerItem& slot : m_slots) {
    engine::Transform* node = slot.Transform.get();
    const ::PowerType power = slot.Item.get() ? slot.Item->Type : ::PowerType::None;
    if (tutorial) {
      const bool enabled = !(node && m_manager.IsButtonDisabled(*node->scene_object()));
      EnableCollider(node, enabled);
      EnableCollider(slot.RemoveButton.get(), enabled);
    } else {
      // An empty slot reacts only while a palette power is waiting to be placed. Its remove button
      // needs a power in the slot.
      EnableCollider(node, power != ::PowerType::None || m_leftSelection != ::PowerType::None);
      EnableCollider(slot.RemoveButton.get(), power != ::PowerType::None);
    }
    if (power != ::PowerType::None && Owned(power)) {
      if (engine::ui::Sprite* icon = slot.IconSprite.get()) {
        icon->set_sprite_name(PowerTypeInfo::GetRealmPowerSpriteName(power).value_or(""));
        icon->set_color(kWhite);
      }
      // Compared by type, so the slot's icon also disappears when the same power is dragged from
      // the palette, not just when it is dragged from this slot.
      const bool draggingThis = dragging && m_draggedItem->Type == power;
      ShowNode(slot.IconSprite.get(), !draggingThis);
      ShowNode(slot.RemoveButton.get(), !draggingThis);
      ShowNode(slot.HightlightSprite.get(), power == m_rightSelection);
    } else {
      ShowNode(slot.IconSprite.get(), false);
      ShowNode(slot.RemoveButton.get(), false);
      ShowNode(slot.HightlightSprite.get(), false);
    }
  }
  // Overrides the highlights set in the loop above: while a power is being placed, all slots are
  // lit as possible targets, not just the selected one.
  if (dragging || m_leftSelection != ::PowerType::None)
    for (UIPowerItem& slot : m_slots) ShowNode(slot.HightlightSprite.get(), selected != ::PowerType::None);

  UpdateInfo(selected);
  if (engine::ui::Button* building = m_buildingButton.get()) {
    // The button needs an owned power as well as the tutorial's consent. When it is disabled,
    // OnBuildingClickedWhenDisabled answers the click.
    const bool enabled = TutorialEnabled(*building->scene_object()) && selected != ::PowerType::None && Owned(selected);
    if (building->is_enabled() != enabled) building->set_is_enabled(enabled);
  }
  UpdateRanks(selected);

  const ClientRealmUISetup* settings = ClientRealm::RealmUISettings().get();
  // Without settings the length is 0, so a flash ends in its first step with its brightness at 0.
  const float length = settings ? settings->ArmySetupPanelDropHighlightAnimationLength : 0.0f;
  for (auto it = m_flashingItems.begin(); it != m_flashingItems.end(); ++it) {
    UIPowerItem* item = *it;
    item->FlashTimer += deltaTime;
    // Brightness falls evenly from 1 to 0. With a length of 0.5 and 0.125 elapsed, the value is 1
    // - 0.25 = 0.75.
    const float value = length > 0 ? std::clamp(1 - item->FlashTimer / length, 0.0f, 1.0f) : 0.0f;
    if (engine::ui::Sprite* icon = item->IconSprite.get()) icon->set_overbright(value);
    if (item->FlashTimer >= length) {
      // Erasing invalidates the iterator, so the loop stops here. Items further along the list
      // take their step in the next frame.
      m_flashingItems.erase(it);
      break;
    }
  }
  // Comes after the flashes, so the pulse wins on the slot under the pointer. The absolute sine
  // keeps the value between 0 and 1, starting from 0 because OnHoverSlot resets the timer.
  if (dragging && m_hoveredSlot >= 0) {
    m_hoveringTimer += deltaTime;
    const float frequency = settings ? settings->ArmySetupPanelDropHighlightFrequency : 0.0f;
    const float pulse = std::fabs(std::sin(m_hoveringTimer * frequency));
    UIPowerItem& slot = m_slots[static_cast<size_t>(m_hoveredSlot)];
    if (engine::ui::Sprite* highlight = slot.HightlightSprite.get()) highlight->set_overbright(pulse);
    if (engine::ui::Sprite* icon = slot.IconSprite.get()) icon->set_overbright(pulse);
  }
}

void PowerSetupPanel::UpdateInfo(::PowerType selected) {
  if (selected == ::PowerType::None) {
    PanelNodes::SetText(m_infoTitle.get(), Localize(L::OrderSetup_SelectOrder));
    PanelNodes::SetText(m_infoDescription.get(), "");
    return;
  }
  const ::MilitaryConfig* config = Config();
  const int32_t rank = config ? config->GetPowerRank(selected) : 0;
  // Ranks count from 1 and star indices from 0. Rank 2 asks for index 1, and rank 0 asks for -1,
  // which has no stars; the title then gets no trailing space.
  const std::string stars = RankStars(rank - 1);
  PanelNodes::SetText(m_infoTitle.get(), GamePanelManager::GetPowerName(selected) + (stars.empty() ? "" : " " + stars));
  PanelNodes::SetText(m_infoDescription.get(), GamePanelManager::GetPowerDescriptionText(selected));
  if (engine::ui::Label* title = m_infoTitle.get()) ShowNode(title->transform()->parent(), true);
}

void PowerSetupPanel::UpdateRanks(::PowerType selected) {
  ShowNode(m_rankSection.get(), selected != ::PowerType::None);
  if (selected == ::PowerType::None) return;
  const ::MilitaryConfig* config = Config();
  const int32_t owned = config ? config->GetPowerRank(selected) : 0;
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  for (int32_t r = 1; r <= 3; ++r) {
    RankLine& line = m_rankLines[static_cast<size_t>(r - 1)];
    const engine::Color colour = r == owned ? kWhite : kGrey;
    SetColour(line.RankLabel.get(), colour);
    SetColour(line.DescriptionLabel.get(), colour);
    int32_t value = 0;
    if (tuning) {
      // The number shown depends on the power: Overwhelm shows its refresh duration, ShieldWall
      // and Swarm their active duration, and the rest their general value. Without tuning it stays
      // 0.
      if (selected == ::PowerType::Overwhelm) value = tuning->GetPowerRefreshDuration(selected, r);
      else if (selected == ::PowerType::ShieldWall || selected == ::PowerType::Swarm)
        value = tuning->GetPowerActiveDuration(selected, r);
      else value = tuning->GetPowerValue(selected, r, nullptr, ::UnitType::None);
    }
    PanelNodes::SetText(line.DescriptionLabel.get(),
                        StringFormat(Localize(PowerTypeInfo::GetPowerRankDescriptionLocalizedStringID(selected, r - 1)),
                                     value));
  }
}

// ---- dragging --------------------------------------------------------------------------------------------

void PowerSetupPanel::OnLeftItemDragStart(PowerDragDropItem& item) {
  // Called for slots as well as palette items, since both carry the same drag component.
  m_draggedItem = &item;
  engine::Transform* node = &item.scene_object()->transform();
  // Raises the dragged item and its parts so that it is drawn over the rest of the panel.
  SetDepth(Find(node, "Icon"), 512);
  if (auto* panel = item.scene_object()->get_component<engine::ui::Panel>()) panel->set_depth(999);
  SetDepth(Find(node, "Highlight"), 513);
  SetDepth(node, 514);
  // A palette icon may be grey because its power is in use; the item under the pointer is shown in
  // full colour.
  SetColour(ComponentAt<engine::ui::Sprite>(node, "Icon"), kWhite);
  ShowNode(Find(node, "Highlight"), false);
  ShowNode(Find(node, "Remove"), false);
  // A dragged power counts as the left selection, so the info text and the slot highlights follow
  // it just as after a click.
  m_leftSelection = item.Type;
  Sound("realm_ui_power_drag");
}

void PowerSetupPanel::OnLeftItemDragMove(PowerDragDropItem& item) {
  float scale = 1;
  if (engine::Transform* gameUi =
          TransformHelpers::FindIncludingInactive(ClientComponent::UIRoot.get(), "UICamera/GameUI"))
    scale = gameUi->local_scale().x;
  // Avoids dividing by zero below. Otherwise the pointer is converted to unscaled UI units: at
  // scale 2, a pointer x of 300 becomes 150.
  if (scale == 0) scale = 1;
  const engine::Vector2 pointer = VistraHelpers::MousePos();
  item.scene_object()->transform().set_local_position({pointer.x / scale, pointer.y / scale, 0});
}

void PowerSetupPanel::OnLeftItemDragRelease(::PowerType type, PowerDragDropItem& start, PowerDragDropItem& end) {
  if (auto* panel = start.scene_object()->get_component<engine::ui::Panel>()) {
    auto* own = Transform() ? Transform()->scene_object()->get_component<engine::ui::Panel>() : nullptr;
    // Undoes the raised depth from the start of the drag; the value is the one the constructor
    // gives the slots.
    panel->set_depth((own ? own->depth : 0) + 1);
  }
  // Drops on the palette, onto the same power or of a power not owned change no slot and send
  // nothing. The left selection is kept, so the power can still be placed with a click.
  if (end.Left || end.Type == type || !Owned(type)) {
    m_draggedItem = nullptr;
    return;
  }
  int32_t endSlot = -1, startSlot = -1;
  for (int32_t i = 0; i < SlotCount; ++i) {
    if (m_slots[static_cast<size_t>(i)].Item.get() == &end) endSlot = i;
    // The item released may be a clone, so its original is compared too in order to find the slot
    // the drag began in. A drag from the palette leaves startSlot at -1.
    if (m_slots[static_cast<size_t>(i)].Item.get() == &start ||
        (start.original() && m_slots[static_cast<size_t>(i)].Item.get() == start.original()))
      startSlot = i;
  }
  if (endSlot < 0) return;
  m_leftSelection = m_rightSelection = ::PowerType::None;
  m_draggedItem = nullptr;
  m_rightSelection = type;
  // From a slot onto a filled slot: the two swap.
  const ::PowerType displaced = SlotPower(endSlot);
  // With A, B and C in the slots, dragging A onto C puts C in slot 0 here, and A goes to slot 2
  // below, giving C, B, A. A drag from the palette skips this and replaces what was in the slot.
  if (!start.Left && displaced != ::PowerType::None)
    for (int32_t i = 0; i < SlotCount; ++i)
      if (SlotPower(i) == type) {
        SetSlotPower(i, displaced);
        StartFlash(m_slots[static_cast<size_t>(i)]);
        startSlot = i;
      }
  // Keeps a power in one slot at most. If A is in slot 0 and is dragged from the palette to slot
  // 2, startSlot is -1 and slot 0 is emptied here.
  for (int32_t i = 0; i < SlotCount; ++i)
    if (SlotPower(i) == type && i != startSlot) SetSlotPower(i, ::PowerType::None);
  // After a move to an empty slot the starting slot still holds the power and is cleared. After a
  // swap it already holds the displaced power, so the test leaves it alone.
  if (startSlot >= 0 && SlotPower(startSlot) == type) SetSlotPower(startSlot, ::PowerType::None);
  // Written last, because the clearing steps above would otherwise empty the target slot too.
  SetSlotPower(endSlot, type);
  StartFlash(m_slots[static_cast<size_t>(endSlot)]);
  Sound("realm_ui_power_drop");
  UpdateLocalPowers(true);
}

void PowerSetupPanel::OnHoverSlot(int32_t slot, bool over) {
  // Hovering matters only during a drag; a plain pointer leaves the slots alone.
  if (!m_draggedItem || slot < 0 || slot >= SlotCount) return;
  m_hoveringTimer = 0;
  UIPowerItem& item = m_slots[static_cast<size_t>(slot)];
  // Brightness is reset on entering and on leaving, so a slot left in mid-pulse does not stay
  // bright.
  if (engine::ui::Sprite* highlight = item.HightlightSprite.get()) highlight->set_overbright(0);
  if (engine::ui::Sprite* icon = item.IconSprite.get()) icon->set_overbright(0);
  m_hoveredSlot = over ? slot : -1;
}

// ---- clicks ------------------------------------------------------------------------------------------------

void PowerSetupPanel::OnLeftItemClicked(::PowerType power) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!Owned(power)) {
    // The locked power goes into the right selection: its description is shown, but it cannot be
    // placed, because placing takes the left selection.
    m_leftSelection = ::PowerType::None;
    m_rightSelection = power;
    if (state) state->ShowMessage(L::OrderSetup_Message_BuildChurch);
    Sound("realm_ui_power_locked");
    return;
  }
  // Clicking the power already picked stays silent.
  if (power != m_leftSelection) Sound(PowerSound(power));
  m_leftSelection = power;
  m_rightSelection = ::PowerType::None;
  if (state && state->HasPanelChanged(GamePanelType::PowerSetupPanel)) {
    // Picking an owned power counts as having seen the new unlocks, so their highlight and the
    // panel's changed mark both end here.
    RemoveUnlockHighlight();
    state->ClearPanelChanges(GamePanelType::PowerSetupPanel);
  }
}

void PowerSetupPanel::OnIconItemClicked(int32_t slot) {
  if (slot < 0 || slot >= SlotCount) return;
  // A waiting palette power is placed in the clicked slot and replaces what was there. With A, B,
  // C and A picked, clicking slot 2 gives empty, B, A; unlike a drag between slots, nothing is
  // swapped.
  if (m_leftSelection != ::PowerType::None && Owned(m_leftSelection)) {
    const ::PowerType power = m_leftSelection;
    for (int32_t i = 0; i < SlotCount; ++i)
      if (SlotPower(i) == power) SetSlotPower(i, ::PowerType::None);
    SetSlotPower(slot, power);
    // The selection moves from the palette to the slot, so the info text keeps showing the power
    // and a second click does not place it again.
    m_leftSelection = ::PowerType::None;
    m_rightSelection = power;
    StartFlash(m_slots[static_cast<size_t>(slot)]);
    UpdateLocalPowers(true);
    RemoveUnlockHighlight();
    Sound("realm_ui_power_drop");
    return;
  }
  // With nothing waiting on the left, the click selects the slot's own power for the info and rank
  // sections.
  const ::PowerType power = SlotPower(slot);
  const ::PowerType previous = m_rightSelection;
  m_rightSelection = power;
  m_leftSelection = ::PowerType::None;
  if (power != previous) Sound(PowerSound(power));
}

void PowerSetupPanel::OnRemovePowerClicked(int32_t slot) {
  const ::PowerType power = SlotPower(slot);
  if (power == ::PowerType::None) return;
  for (int32_t i = 0; i < SlotCount; ++i)
    if (SlotPower(i) == power) {
      SetSlotPower(i, ::PowerType::None);
      Sound("realm_ui_power_clear");
    }
  // Written without sending first; the one order goes out through ApplyChanges at the end, once
  // the selection and any dragged clone are gone.
  UpdateLocalPowers(false);
  ClearSelection();
  ApplyChanges(true);
}

void PowerSetupPanel::OnBackgroundClicked() {
  // The selection is left alone during the tutorial, so a click beside the items cannot undo a
  // pick.
  if (!TutorialActive()) ClearSelection();
}

void PowerSetupPanel::OnExitClicked() {
  RemoveUnlockHighlight();
  m_manager.HideCurrentPanel(true);
}

void PowerSetupPanel::OnBuildingClicked() {
  // Read before the panel is hidden, so the lookup below does not depend on the selection
  // surviving that.
  const ::PowerType power = GetSelectedPower();
  if (power == ::PowerType::None) return;
  m_manager.HideCurrentPanel(true);
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  VorudizovEdade::GridCell* cell = state ? state->GetCellWithPower(power) : nullptr;
  // If no cell grants the power, the panel has been closed all the same and the camera stays where
  // it is.
  if (!cell) return;
  // The camera moves only when the new selection is accepted and the cell has its client
  // counterpart.
  if (state->TryChangeSelection(SelectionItem::CellSelection(*cell)))
    if (const auto* client = ClientGridCell::Of(cell)) state->TryPanCamera(client->Position, 0.5f, -1.0f, {});
}

void PowerSetupPanel::OnBuildingClickedWhenDisabled() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  const ::PowerType power = GetSelectedPower();
  // Nothing selected: pick a power first, unless no church grants one yet.
  bool ownsAny = false;
  // One owned power in the palette is enough to choose the advice to pick one over the notice that
  // there is no church.
  for (const auto& [type, item] : m_palette) ownsAny = ownsAny || Owned(type);
  // An owned power that is selected gets no message here, as when the tutorial is what keeps the
  // button disabled.
  if (power == ::PowerType::None)
    state->ShowMessage(ownsAny ? L::OrderSetup_Message_ShowChurch : L::ChurchLocation_Message_NoChurch);
  else if (!Owned(power))
    state->ShowMessage(L::ChurchLocation_Message_NoChurch);
}

}  // namespace ZarizadirEzoder
