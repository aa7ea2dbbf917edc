/*
 * Builds and drives the panels a blacksmith's cell passes through: choosing an item, running its
 * stages, then the outcome as scrap, a unit or bracelet, equipment or a medal, and the sale of the
 * result. An initialiser carries the cell in through SetupFrom, which hands it to Setup. The
 * panels after the menu keep the cell, not the item, and look the CraftingItem up again in the
 * crafting manager whenever they draw or act. Taps issue orders through the realm state or open
 * the next panel through GamePanelManager. The server's answer reaches the stage panel through
 * PostRealmDeserialization, which runs its Setup again.
 */
#include "ui/realm/CraftingPanels.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "base/CompositeFormat.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientCraftingManager.h"
#include "realm/client/ClientRealmState.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/GridCell.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/RealmTuningQueries.h"
#include "shell/Client.h"
#include "shell/ClientDisplaySetup.h"
#include "shell/LanguageManager.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/EquipmentTypeInfo.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/panels/ConfirmationPanels.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/UIManager.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/client/ClientRealm.h"

namespace ZarizadirEzoder {

namespace {

using VorudizovEdade::CraftingItem;
using Q = CraftingQualityType;

// Takes a null root and finds inactive nodes too. Both matter: panels hide parts of their own
// template, and a lookup under a missing parent must end in null instead of a crash, so calls can
// be chained.
engine::Transform* Find(engine::Transform* root, std::string_view name) {
  return root ? TransformHelpers::FindIncludingInactive(root, name) : nullptr;
}

// Null means that either the node or the component on it is missing. Callers treat both cases
// alike and skip the widget.
template <class W>
W* WidgetAt(engine::Transform* root, std::string_view name) {
  engine::Transform* node = Find(root, name);
  return node ? node->scene_object()->get_component<W>() : nullptr;
}

// A failed lookup gives an empty handle, not an error, so code that uses the handle tests get()
// first.
template <class W>
engine::Handle<W> HandleAt(engine::Transform* root, std::string_view name) {
  return engine::Handle<W>(WidgetAt<W>(root, name));
}

engine::Handle<engine::SceneObject> NodeAt(engine::Transform* root, std::string_view name) {
  engine::Transform* node = Find(root, name);
  return engine::Handle<engine::SceneObject>(node ? node->scene_object() : nullptr);
}

// Compares with the node's own active flag before writing, because the frame updates call this
// again and again with an unchanged value. A null node is accepted.
void ShowNode(engine::SceneObject* node, bool active) {
  if (node && node->self_active() != active) node->set_active(active);
}

void ShowNode(engine::Transform* node, bool active) {
  if (node) ShowNode(node->scene_object(), active);
}

// Changes the button's enabled state, not its visibility. A disabled button that is still shown
// can answer a tap through its separate disabled handler, which is how the refusal messages are
// reached.
void SetEnabled(engine::SceneObject* node, bool enabled) {
  if (!node) return;
  if (auto* button = node->get_component<engine::ui::Button>()) button->set_is_enabled(enabled);
}

// Sets the label only when the text differs, so a caller may run this on each frame without
// setting the same text again.
void SetText(engine::ui::Label* label, const std::string& text) {
  if (label && label->text != text) label->set_text(text);
}

// The optional also decides visibility: no name hides the sprite's node, a name shows it again. A
// panel that is set up for a second item therefore recovers a sprite that was hidden for the
// first.
void SetSpriteName(engine::ui::Sprite* sprite, const std::optional<std::string>& name) {
  if (!sprite) return;
  ShowNode(sprite->scene_object(), name.has_value());
  if (name && sprite->sprite_name != *name) sprite->set_sprite_name(*name);
}

// Null when there is no realm state or it has no crafting manager, so one test of the result
// covers both. A non-null result also proves that the state exists.
ClientCraftingManager* CraftingOf(const ::ZarizadirEzoder::ClientRealmState* state) {
  return state ? state->ClientCraftingManagerRecord() : nullptr;
}

const CraftingItem* ItemOf(const ::ZarizadirEzoder::ClientRealmState* state, const VorudizovEdade::GridCell* cell) {
  const ClientCraftingManager* crafting = CraftingOf(state);
  return crafting && cell ? crafting->GetCraftingItem(cell) : nullptr;
}

// Gives write access to the entry in ActiveCraftingItems, where ItemOf gives a read-only one. The
// pointer leads into the map itself, so look it up again after a call that may add or remove items
// instead of holding on to it.
CraftingItem* MutableItemOf(::ZarizadirEzoder::ClientRealmState* state, VorudizovEdade::GridCell* cell) {
  ClientCraftingManager* crafting = CraftingOf(state);
  if (!crafting || !cell) return nullptr;
  auto it = crafting->ActiveCraftingItems.find(cell);
  return it == crafting->ActiveCraftingItems.end() ? nullptr : &it.value();
}

void RealmMessage(::ZarizadirEzoder::ClientRealmState* state, LocalizedStringID id) {
  if (state) state->ShowMessage(Localize(id));
}

// The crafting rules throw without their tuning record; a panel drawn
// before the record arrives shows what it can.
template <class F>
auto OrNone(F&& f) -> std::optional<decltype(f())> {
  // Only std::out_of_range becomes an empty result; other exceptions pass through. Keep the
  // callables down to the rule lookup, or an out_of_range from other code inside them would look
  // like a missing tuning record.
  try {
    return f();
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

// The seen-reward rule of the result panels.
void MarkRewardSeen(::ZarizadirEzoder::ClientRealmState* state, VorudizovEdade::GridCell* cell) {
  // The flag is set on the local item before the order goes out, so a second Setup of a result
  // panel for the same item stops at the test and sends no second order. A found item also means
  // that state is not null, which is why it is used without a test of its own.
  CraftingItem* item = MutableItemOf(state, cell);
  if (!item || item->HasSeenReward) return;
  item->HasSeenReward = true;
  state->IssueCraftingSeenRewardOrder(cell);
}

// Guards the calls that turn an item index into an equipment type: the crafting menu offers the
// four troop equipments under the indexes 0 to 3, and other values are refused here.
bool IsTroopEquipmentIndex(int32_t index) { return index >= 0 && index <= 3; }

// The icon of an item being or having been crafted: troop equipment at the
// given grade, a medal's own sprite, the bracelet; none for a unit.
std::optional<std::string> ItemIcon(const CraftingItem& item, Q troopEquipmentGrade) {
  switch (item.Type) {
    case CraftingItemType::Troopsequipments:
      if (!IsTroopEquipmentIndex(item.ItemIndex)) return std::nullopt;
      // The grade matters for troop equipment only. The stage and sale panels pass Good as a fixed
      // picture, while the equipment result panel asks for the sprite of the grade really reached.
      return ClientCraftingManager::GetEquipmentItemSpriteName(CraftingItem::GetEquipmentType(item.ItemIndex),
                                                               troopEquipmentGrade);
    case CraftingItemType::Medals:
      return EquipmentItemTypeInfo::GetEquipmentItemSpriteName(CraftingItem::GetMedalType(item.ItemIndex));
    case CraftingItemType::BattleConsumable: return EquipmentItemTypeInfo::GetCraftingBraceletSpriteName();
    default: return std::nullopt;
  }
}

// For a military unit, ItemIndex holds the UnitType number itself, not a position in the menu. A
// number outside 0 to Count - 1 gives None, so a bad index is never cast to a unit.
UnitType UnitOfItem(const CraftingItem& item) {
  const int32_t v = item.ItemIndex;
  return v >= 0 && v < static_cast<int32_t>(UnitType::Count) ? static_cast<UnitType>(v) : UnitType::None;
}

}  // namespace

// =====================================================================================================
// The crafting menu
// =====================================================================================================

namespace {

// Ties an item type to the template nodes of its menu section: the item to copy, the grid that
// takes the copies, the header to tap, the arrow on it and the content that folds away.
struct SectionNames {
  CraftingItemType Type;
  const char* Template;
  const char* Grid;
  const char* Header;
  const char* Pip;
  const char* Content;
};

// These strings must match the node names in the panel's template exactly. The constructor finds
// the nodes by them, and OnSectionHeaderClicked compares the tapped node's name with Header to
// tell which section to fold. A name that doesn't match leaves its handle empty and that part of
// the section is skipped.
constexpr std::array<SectionNames, 4> kSections{{
    {CraftingItemType::Troopsequipments, "Equipment", "EquipmentsGrid", "0Equipments", "0EquipmentsPip",
     "1EquipmentOptions"},
    {CraftingItemType::Medals, "Medal", "MedalsGrid", "2Medals", "2MedalsPip", "3MedalsOptions"},
    {CraftingItemType::MilitaryUnit, "Unit", "UnitsGrid", "4Units", "4UnitsPip", "5UnitsOptions"},
    {CraftingItemType::BattleConsumable, "BattleSupport", "BattleSupportGrid", "6BattleSupport", "6BattlePip",
     "7BattleSupportOptions"},
}};

// The position in this table is the index stored with the item. The stage and result panels turn
// that index back into a medal with CraftingItem::GetMedalType, so the two orders have to agree,
// or the menu would offer one medal and the result show another.
constexpr std::array<EquipmentItemType, 4> kMedalsByIndex{EquipmentItemType::StAndrewMedal,
                                                          EquipmentItemType::StDavidMedal,
                                                          EquipmentItemType::StEustaceMedal,
                                                          EquipmentItemType::StGeorgeMedal};

// The padding keeps text order equal to number order from 0 to 99: unpadded, "10" would sort
// before "2", but "02" comes before "10". The buffer has room for any 32-bit value with its sign.
std::string TwoDigits(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// Whether the realm lets the player craft the item now: a military unit
// must be craftable, and a unique one neither in the army already nor
// crafted on another blacksmith.
bool CanCraftItem(const ::ZarizadirEzoder::ClientRealmState* state, CraftingItemType type, int32_t index) {
  // Equipment, medals and battle support are craftable even without a realm state. Only for a unit
  // does a missing state mean no.
  if (type != CraftingItemType::MilitaryUnit) return true;
  return state && VorudizovEdade::RealmTuningQueries::CanCraftItem(*state, type, static_cast<UnitType>(index));
}

}  // namespace

// Runs once per panel and only binds what the template holds: labels, handlers and handles. The
// items to choose from depend on the realm and are made in Setup, each time the panel is opened.
CraftingMenuPanel::CraftingMenuPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::CraftingMenuPanel) {
  engine::Transform* root = Transform();
  InitialiseLabel("PanelTitle", LocalizedStringID::Crafting_Title_ChooseItem);
  InitialiseLabel("0EquipmentsLabel", LocalizedStringID::Crafting_ChooseItem_Equipment);
  InitialiseLabel("2MedalsLabel", LocalizedStringID::Crafting_ChooseItem_Medals);
  InitialiseLabel("4UnitsLabel", LocalizedStringID::Crafting_ChooseItem_UnitBanners);
  InitialiseLabel("6BattleSupportLabel", LocalizedStringID::Crafting_ChooseItem_BattleSupport);
  InitialiseButton("Exit", [this](engine::SceneObject&) { HideCurrentPanel(); }, nullptr, std::nullopt);
  InitialiseButton("CraftingMenuPanel", [this](engine::SceneObject& b) { OnBackgroundClicked(b); }, nullptr,
                   std::nullopt);
  // The start button has two handlers, one for when it is enabled and one for when it is not. The
  // frame update picks between them by switching the button's enabled state.
  if (engine::ui::Button* start = InitialiseButton(
          "Start", [this](engine::SceneObject& b) { OnStartClicked(b); },
          [this](engine::SceneObject& b) { OnStartClickedDisabled(b); }, std::nullopt))
    m_startButton = engine::Handle<engine::SceneObject>(start->scene_object());
  m_selectionTitle = HandleAt<engine::ui::Label>(root, "SelectionTitleLabel");
  m_selectionDescription = HandleAt<engine::ui::Label>(root, "SelectionDescriptionLabel");
  m_selectionNameBackground = NodeAt(root, "SelectionNameBackground");
  m_sectionsGrid = HandleAt<UIGridExtended>(root, "Grid");
  m_container = NodeAt(root, "Container");
  m_scrollBar = HandleAt<engine::ui::ScrollBar>(root, "BarBackground");
  for (const SectionNames& names : kSections) {
    SectionTemplate& section = m_sectionTemplates[names.Type];
    section.Type = names.Type;
    section.Grid = HandleAt<UIGridExtended>(root, names.Grid);
    // The item template is searched for under its own grid, since names like "Unit" or "Medal" are
    // too plain for a search of the whole panel. If the grid is missing, the root is null, the
    // template handle stays empty and AddItem adds nothing to this section.
    engine::Transform* gridNode = section.Grid.get() ? &section.Grid->scene_object()->transform() : nullptr;
    section.ItemTemplate = NodeAt(gridNode, names.Template);
    section.Header = NodeAt(root, names.Header);
    section.Content = NodeAt(root, names.Content);
    section.VisibilityPip = NodeAt(root, names.Pip);
    if (auto* click = section.Header.get() ? section.Header->get_component<UIButtonClick>() : nullptr)
      click->OnClicked = [this](engine::SceneObject& header) { OnSectionHeaderClicked(header); };
    // Sections start open. Setup doesn't touch these flags, so a section that the player folded
    // stays folded when the same panel is set up again.
    m_isSectionOpen[names.Type] = true;
  }
}

// An initialiser of another type is answered with DontShow before anything in the panel changes.
// The same check opens SetupFrom in the other panels here.
bool CraftingMenuPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* request = dynamic_cast<const CraftingMenuPanelInitialiser*>(&initialiser);
  if (!request) return GamePanelInitialiser::DontShow;
  Setup(request->m_cell);
  return GamePanelInitialiser::DoShow;
}

// Uses find, not the index operator, because the selected type is None while nothing is chosen,
// and the operator would add an empty section for it.
const CraftingMenuPanel::SectionTemplate* CraftingMenuPanel::Section(CraftingItemType type) const {
  const auto it = m_sectionTemplates.find(type);
  return it == m_sectionTemplates.end() ? nullptr : &it->second;
}

// The selection is kept as a type and a position, not as a pointer, since Setup refills the item
// lists. With no selection the type is None, Section finds nothing and the result is null. The
// returned pointer leads into the vector and holds only until the next refill.
const CraftingMenuPanel::SectionItem* CraftingMenuPanel::SelectedItem() const {
  const SectionTemplate* section = Section(m_selectedType);
  return section && m_selectedIndex < section->Items.size() ? &section->Items[m_selectedIndex] : nullptr;
}

bool CraftingMenuPanel::IsSectionOpen(CraftingItemType type) const {
  const auto it = m_isSectionOpen.find(type);
  return it != m_isSectionOpen.end() && it->second;
}

// Order matters here. The old copies go first, then the sections are filled, then the selection is
// cleared, because the old position would now point at a different item. The update at the end
// brings the start button and grids in line before the first real frame.
void CraftingMenuPanel::Setup(VorudizovEdade::GridCell* cell) {
  m_cell = cell;
  for (auto& [type, section] : m_sectionTemplates) {
    // Copies are destroyed at once, so that the repositioning at the end of Setup doesn't still
    // find them under the grid. The template itself is only hidden, since AddItem copies it again.
    for (SectionItem& item : section.Items)
      if (engine::SceneObject* node = item.Transform.get()) engine::destroy_now(node);
    section.Items.clear();
    ShowNode(section.ItemTemplate.get(), false);
  }
  for (CraftingItemType type : SectionOrder) {
    SectionTemplate& section = m_sectionTemplates[type];
    FillSection(section);
    // An empty section loses its header as well as its content; this happens to the units when
    // none can be crafted. For a filled one the content is shown first and ApplySectionOpen then
    // hides it again if the section is folded.
    const bool any = !section.Items.empty();
    ShowNode(section.Header.get(), any);
    ShowNode(section.Content.get(), any);
    if (any) ApplySectionOpen(section);
  }
  ClearSelection();
  if (Client::IsSmallScreen())
    if (engine::Transform* root = Transform()) {
      // Only small screens change the scale. Without display settings the scale is 1, which leaves
      // the panel at its normal size.
      const ClientDisplaySetup* display = Client::DisplaySettings();
      const float scale = display ? display->SmallScreenSettings.CraftingMenuPanelScale : 1.0f;
      root->set_local_scale(engine::Vector3{scale, scale, scale});
    }
  // Restarts the count of layout passes in PanelFrameStepUpdate. Without the reset, a panel opened
  // a second time would not lay out its new items.
  m_dirty = 0;
  if (engine::ui::ScrollBar* bar = m_scrollBar.get()) bar->set_value(0);
  PanelFrameStepUpdate(0);
}

// Makes one entry by copying the section's hidden template into its grid. Whether the item is
// craftable is settled here, once: it decides the icon's colour and which handler a tap gets.
void CraftingMenuPanel::AddItem(SectionTemplate& section, int32_t index, LocalizedStringID title,
                                const std::string& icon, bool craftable) {
  engine::SceneObject* original = section.ItemTemplate.get();
  UIGridExtended* grid = section.Grid.get();
  if (!original || !grid) return;
  engine::SceneObject* copy = engine::instantiate(*original, &grid->scene_object()->transform());
  const std::string titleText = Localize(title);
  // The node name does more than label the node: OnItemClicked finds the item by comparing names.
  // The index in front keeps the names in a section distinct even when two titles read the same.
  // Index 2 with the title "Sword" gives "02 Sword".
  copy->set_name(TwoDigits(index) + " " + titleText);
  copy->set_active(true);
  SectionItem item;
  item.Transform = engine::Handle<engine::SceneObject>(copy);
  item.Title = HandleAt<engine::ui::Label>(&copy->transform(), "NameLabel");
  item.Icon = HandleAt<engine::ui::Sprite>(&copy->transform(), "Icon");
  item.Highlight = HandleAt<engine::ui::Sprite>(&copy->transform(), "Frame");
  item.Type = section.Type;
  item.ItemIndex = index;
  item.Craftable = craftable;
  SetText(item.Title.get(), titleText);
  if (engine::ui::Sprite* sprite = item.Icon.get()) {
    if (sprite->sprite_name != icon) sprite->set_sprite_name(icon);
    // Uncraftable items are dimmed to half grey but stay in the list, so a tap on them can explain
    // why they are refused.
    sprite->set_color(craftable ? engine::Color::white() : engine::Color(0.5f, 0.5f, 0.5f, 1));
  }
  if (engine::ui::Sprite* highlight = item.Highlight.get()) ShowNode(highlight->scene_object(), false);
  // An uncraftable item gets only the message handler, so it can't become the selection. The start
  // button still checks again on each frame, as the realm may change while the menu is open.
  if (auto* click = copy->get_component<UIButtonClick>()) {
    if (craftable)
      click->OnClicked = [this](engine::SceneObject& node) { OnItemClicked(node); };
    else
      click->OnClicked = [this](engine::SceneObject& node) { OnItemClickedDisabled(node); };
  }
  section.Items.push_back(std::move(item));
}

// Decides which items a section offers. Equipment and medals are fixed lists of four and battle
// support has a single entry, while the units depend on the realm and on what is being crafted.
void CraftingMenuPanel::FillSection(SectionTemplate& section) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  switch (section.Type) {
    case CraftingItemType::Troopsequipments:
      for (int32_t i = 0; i < 4; ++i) {
        const EquipmentType type = CraftingItem::GetEquipmentTypeFromIndex(i);
        AddItem(section, i, EquipmentTypeInfo::GetEquipmentTypeNameID(type),
                EquipmentItemTypeInfo::GetEquipmentSpriteName(type).value_or(""),
                CanCraftItem(state, section.Type, i));
      }
      break;
    case CraftingItemType::Medals:
      for (int32_t i = 0; i < 4; ++i)
        AddItem(section, i, EquipmentItemTypeInfo::GetMedalNameID(kMedalsByIndex[i]),
                EquipmentItemTypeInfo::GetEquipmentItemSpriteName(kMedalsByIndex[i]).value_or(""),
                CanCraftItem(state, section.Type, i));
      break;
    case CraftingItemType::MilitaryUnit: {
      const ClientCraftingManager* crafting = CraftingOf(state);
      // Here the loop value is the UnitType number and goes to AddItem as the item's index;
      // UnitOfItem relies on that later. Positions in the list would not do, since skipped units
      // leave gaps.
      for (int32_t v = 0; v <= 34; ++v) {
        const auto unit = static_cast<UnitType>(v);
        if (!UnitTypeInfo::IsUserUnit(unit) || !state || !state->IsCraftableMilitaryUnit(unit)) continue;
        // A unit that is already being crafted is left out altogether, unlike one that
        // CanCraftItem refuses, which stays in the list in grey.
        if (crafting && crafting->IsCraftingUnit(unit)) continue;
        AddItem(section, v, UnitTypeInfo::GetNameLocalizedStringID(unit),
                UnitTypeInfo::GetPortraitSpriteName(unit, false).value_or(""), CanCraftItem(state, section.Type, v));
      }
      // Four units to a row.
      const auto* original = section.ItemTemplate.get();
      const auto* widget = original ? original->get_component<engine::ui::Widget>() : nullptr;
      UIGridExtended* grid = section.Grid.get();
      if (widget && grid) {
        // Adding 3 before the division rounds up to full rows: 4 units give 7 / 4 = 1 row, 5 units
        // give 8 / 4 = 2, and none gives 0.
        const int32_t rows = (static_cast<int32_t>(section.Items.size()) + 3) / 4;
        // With no units the product is 0, so the lower limit of 2 keeps the widgets from being
        // given a height of zero. The same height goes to the grid and to its parent, so that both
        // match the rows.
        const int32_t height = std::max(2, widget->height() * rows);
        if (auto* own = grid->scene_object()->get_component<engine::ui::Widget>()) own->set_height(height);
        if (engine::Transform* parent = grid->scene_object()->transform().parent())
          if (auto* parentWidget = parent->scene_object()->get_component<engine::ui::Widget>())
            parentWidget->set_height(height);
      }
      break;
    }
    case CraftingItemType::BattleConsumable:
      AddItem(section, 0, LocalizedStringID::Crafting_ChooseItem_Amulet,
              EquipmentItemTypeInfo::GetCraftingBraceletSpriteName(), true);
      break;
    default: break;
  }
}

// Brings the content node and the arrow in line with the stored flag and changes no flag itself.
// That makes it usable both after a refill in Setup and after a tap on the header.
void CraftingMenuPanel::ApplySectionOpen(SectionTemplate& section) {
  const bool open = IsSectionOpen(section.Type);
  ShowNode(section.Content.get(), open);
  if (engine::SceneObject* pip = section.VisibilityPip.get())
    pip->transform().set_local_rotation(engine::Quaternion::euler(0, 0, open ? -90.0f : 90.0f));
}

std::string CraftingMenuPanel::Description(const SectionItem& item) const {
  switch (item.Type) {
    case CraftingItemType::Troopsequipments:
      return Localize(EquipmentTypeInfo::GetEquipmentTypeDescriptionID(
          CraftingItem::GetEquipmentTypeFromIndex(item.ItemIndex)));
    case CraftingItemType::Medals: {
      // The remainder keeps the index inside the table whatever the item holds; for the indexes 0
      // to 3 that FillSection uses it changes nothing.
      const EquipmentItemType medal = kMedalsByIndex[static_cast<size_t>(item.ItemIndex) % 4];
      const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
      const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
      // The medal's description has a place for its value. Without tuning the text is still shown,
      // with 0 in that place.
      const int32_t value = tuning ? tuning->GetEquipmentValue(medal) : 0;
      return StringFormat(Localize(EquipmentItemTypeInfo::GetMedalDescriptionID(medal)), value);
    }
    case CraftingItemType::MilitaryUnit:
      return Localize(UnitTypeInfo::GetDescriptionLocalizedStringID(static_cast<UnitType>(item.ItemIndex)));
    case CraftingItemType::BattleConsumable: return Localize(LocalizedStringID::Crafting_ChooseItem_Amulet_Description);
    default: return "";
  }
}

// Resets the stored choice together with what shows it: the bright icon, the title, the
// description and the title's background. OnItemClicked depends on this to take the brightness off
// the item chosen before.
void CraftingMenuPanel::ClearSelection() {
  m_selectedType = CraftingItemType::None;
  m_selectedIndex = 0;
  for (auto& [type, section] : m_sectionTemplates)
    for (SectionItem& item : section.Items)
      if (engine::ui::Sprite* icon = item.Icon.get()) icon->set_overbright(0);
  SetText(m_selectionTitle.get(), "");
  SetText(m_selectionDescription.get(), "");
  ShowNode(m_selectionNameBackground.get(), false);
}

// Clears first and selects afterwards, so a tap on a node that matches no item leaves nothing
// selected. The match takes two steps: the node's parent tells the section, its name tells the
// item within it.
void CraftingMenuPanel::OnItemClicked(engine::SceneObject& node) {
  ClearSelection();
  for (auto& [type, section] : m_sectionTemplates) {
    const UIGridExtended* grid = section.Grid.get();
    if (!grid || node.transform().parent() != &grid->scene_object()->transform()) continue;
    for (size_t i = 0; i < section.Items.size(); ++i) {
      const SectionItem& item = section.Items[i];
      if (!item.Transform.get() || item.Transform->name() != node.name()) continue;
      m_selectedType = type;
      m_selectedIndex = i;
      const std::string title = item.Title.get() ? item.Title->text : "";
      SetText(m_selectionTitle.get(), title);
      SetText(m_selectionDescription.get(), Description(item));
      if (engine::ui::Sprite* icon = item.Icon.get()) icon->set_overbright(1);
      ShowNode(m_selectionNameBackground.get(), !title.empty());
      return;
    }
  }
}

void CraftingMenuPanel::OnItemClickedDisabled(engine::SceneObject&) {
  RealmMessage(ClientRealmState(), LocalizedStringID::UnitSelection_Description_Unique);
}

void CraftingMenuPanel::OnBackgroundClicked(engine::SceneObject&) { ClearSelection(); }

// Flips the flag of the section whose header was tapped. The sections are then laid out again,
// because those below have to move up or down when content is hidden or shown.
void CraftingMenuPanel::OnSectionHeaderClicked(engine::SceneObject& header) {
  for (const SectionNames& names : kSections)
    if (header.name() == names.Header) {
      SectionTemplate& section = m_sectionTemplates[names.Type];
      m_isSectionOpen[names.Type] = !IsSectionOpen(names.Type);
      ApplySectionOpen(section);
    }
  RepositionSections();
}

void CraftingMenuPanel::RepositionSections() {
  if (UIGridExtended* grid = m_sectionsGrid.get()) grid->Reposition();
}

// Asks the rules again instead of reading the Craftable flag, which was set when the menu was
// filled and may be out of date by now.
bool CraftingMenuPanel::CanCraftSelectedItem() const {
  const SectionItem* item = SelectedItem();
  return item && CanCraftItem(ClientRealmState(), item->Type, item->ItemIndex);
}

// Puts the chosen item on the cell and goes on to the stage panel. The type and index are copied
// before the crafting manager is called and the cell before the panel is hidden, so nothing after
// those calls depends on the selection or on this panel's members.
void CraftingMenuPanel::OnStartClicked(engine::SceneObject&) {
  const SectionItem* item = SelectedItem();
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  ClientCraftingManager* crafting = CraftingOf(state);
  if (!item || !m_cell || !crafting) return;
  if (const ClientGridCell* client = ClientGridCell::Of(m_cell))
    if (auto* blacksmith = dynamic_cast<ClientBlacksmithStructure*>(client->GetClientStructure()))
      blacksmith->LastQualityBarFlashed = -10;
  const CraftingItemType type = item->Type;
  const int32_t index = item->ItemIndex;
  crafting->SetCraftingItemToCell(m_cell, type, index);
  VorudizovEdade::GridCell* cell = m_cell;
  HideCurrentPanel();
  // The flag true tells the stage panel that crafting has not begun, so its first stage order is
  // preceded by the request that sets the item. The type None keeps its Setup from putting the
  // item on the cell a second time.
  if (auto* panels = dynamic_cast<GamePanelManager*>(&PanelManager()))
    panels->TryShowCraftingItemMenuPanel(cell, true, CraftingItemType::None, 0, nullptr, nullptr);
}

void CraftingMenuPanel::OnStartClickedDisabled(engine::SceneObject&) {
  RealmMessage(ClientRealmState(), LocalizedStringID::UnitSelection_Description_Unique);
}

void CraftingMenuPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  engine::SceneObject* start = m_startButton.get();
  // The button appears once something is selected and is enabled only while that item can be
  // crafted. If the realm changes in between, it stays visible and a tap shows the message from
  // OnStartClickedDisabled.
  ShowNode(start, SelectedItem() != nullptr);
  SetEnabled(start, CanCraftSelectedItem());
  if (engine::SceneObject* container = m_container.get())
    if (auto* panel = container->get_component<engine::ui::Panel>()) {
      // The clipping is switched off and on again on each update. It has to end as soft_clip, or
      // items scrolled past the container's edge would be drawn outside it.
      panel->set_clipping(engine::ui::Clipping::none);
      panel->set_clipping(engine::ui::Clipping::soft_clip);
    }
  // The grids are laid out in ten updates after a Setup, with the counter at 0 to 9, and then left
  // alone. Setup's own update is the first of the ten. The inner grids go before the outer one,
  // since it arranges the sections that contain them.
  if (m_dirty <= 9) {
    ++m_dirty;
    for (auto& [type, section] : m_sectionTemplates)
      if (UIGridExtended* grid = section.Grid.get()) grid->Reposition();
    RepositionSections();
  }
}

// =====================================================================================================
// The crafting item panel
// =====================================================================================================

CraftingItemPanel::CraftingItemPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::CraftingItemPanel) {
  // Binds the fixed parts of the template. Several texts set here are only starting values: Setup
  // replaces the item's title and the quality header, and puts bonus texts on the grades where the
  // tuning has them.
  engine::Transform* root = Transform();
  InitialiseLabel("PanelTitle", LocalizedStringID::Crafting_Title_Crafting);
  InitialiseLabel("TitleLabel", LocalizedStringID::Crafting_ItemBeingCrafted);
  InitialiseLabel("QualityHeaderLabel", LocalizedStringID::Crafting_WeaponQuality);
  InitialiseLabel("QualityName0", LocalizedStringID::Crafting_Quality_Scrap);
  InitialiseLabel("QualityName1", LocalizedStringID::Crafting_Quality_Normal);
  InitialiseLabel("QualityName2", LocalizedStringID::Crafting_Quality_Good);
  InitialiseLabel("QualityName3", LocalizedStringID::Crafting_Quality_Perfect);
  InitialiseLabel("CraftingMaterialLabel", LocalizedStringID::Crafting_CraftingMaterial);
  // The node that shows the amount of crafting material is a button as well, so a tap on the
  // number explains how to get more. UpdateButtons writes the amount into the same node.
  InitialiseButton("CraftingMaterialValueLabel", [this](engine::SceneObject& b) { OnCraftingMaterialClicked(b); },
                   nullptr, std::nullopt);
  if (engine::ui::Button* b = InitialiseButton(
          "DestroyButton", [this](engine::SceneObject& n) { OnDestroyClicked(n); },
          [this](engine::SceneObject& n) { OnDestroyClickedDisabled(n); }, "DestroyLabel",
          LocalizedStringID::Crafting_Action_Destroy))
    m_destroyButton = engine::Handle<engine::SceneObject>(b->scene_object());
  if (engine::ui::Button* b = InitialiseButton(
          "CraftButton", [this](engine::SceneObject& n) { OnCraftClicked(n); },
          [this](engine::SceneObject& n) { OnCraftClickedDisabled(n); }, "CraftButtonLabel",
          LocalizedStringID::Crafting_Action_Craft))
    m_craftButton = engine::Handle<engine::SceneObject>(b->scene_object());
  if (engine::ui::Button* b = InitialiseButton(
          "MasterCraftButton", [this](engine::SceneObject& n) { OnMasterCraftClicked(n); },
          [this](engine::SceneObject& n) { OnMasterCraftClickedDisabled(n); }, "MasterCraftLabel",
          LocalizedStringID::Crafting_Action_MasterCraft))
    m_masterCraftButton = engine::Handle<engine::SceneObject>(b->scene_object());
  m_craftValue = HandleAt<engine::ui::Label>(root, "CraftButtonValueLabel");
  m_masterCraftValue = HandleAt<engine::ui::Label>(root, "MasterCraftValueLabel");
  InitialiseButton("Confirm", [this](engine::SceneObject& b) { OnConfirmClicked(b); }, nullptr, std::nullopt);
  if (engine::ui::Button* b =
          InitialiseButton("Back", [this](engine::SceneObject& n) { OnBackClicked(n); }, nullptr, std::nullopt))
    m_backButton = engine::Handle<engine::SceneObject>(b->scene_object());
  m_stageBar = HandleAt<engine::ui::ScrollBar>(root, "StageScrollBar");
  // Segments and timers are found by number, from 0 to StageCount - 1, so the template needs one
  // of each for each stage. A missing one leaves an empty handle, and the display code passes over
  // it.
  for (int32_t j = 0; j < StageCount; ++j) {
    m_qualityBars[j] = HandleAt<engine::ui::Sprite>(root, "QualityBar" + std::to_string(j));
    m_stageTimers[j] = HandleAt<engine::ui::Label>(root, "StageTimer" + std::to_string(j));
  }
}

bool CraftingItemPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* request = dynamic_cast<const CraftingItemPanelInitialiser*>(&initialiser);
  if (!request) return GamePanelInitialiser::DontShow;
  Setup(request->m_cell, request->m_craftStart, request->m_itemType, request->m_itemIndex, request->m_unit,
        request->m_unitCell);
  return GamePanelInitialiser::DoShow;
}

ClientCraftingManager* CraftingItemPanel::Crafting() const { return CraftingOf(ClientRealmState()); }

const CraftingItem* CraftingItemPanel::Item() const { return ItemOf(ClientRealmState(), m_cell); }

bool CraftingItemPanel::CellCrafting() const {
  const ClientCraftingManager* crafting = Crafting();
  return crafting && m_cell && crafting->IsCellCurrentlyCrafting(m_cell);
}

// Reads the width from the template on each call. The dividers and the quality segments both scale
// to it, so a score and a boundary of the same value end at the same place. A missing frame gives
// 0.
int32_t CraftingItemPanel::QualityFrameWidth() const {
  const auto* frame = WidgetAt<engine::ui::Widget>(Transform(), "QualityFrame");
  return frame ? frame->width() : 0;
}

// Stores the request, puts a starting item on the cell if one is given, and draws the parts that
// stay the same during a stage. It runs when the panel opens and again after each answer from the
// server, so it must be repeatable. Without an item on the cell it stops after storing the
// request.
void CraftingItemPanel::Setup(VorudizovEdade::GridCell* cell, bool craftStart, CraftingItemType startingItemType,
                              int32_t startingItemIndex, const MilitaryConfigUnit* customizingUnit,
                              VorudizovEdade::GridCell* unitSelectionCell) {
  m_cell = cell;
  m_craftStart = craftStart;
  m_startingItemType = startingItemType;
  m_startingItemIndex = startingItemIndex;
  m_customizingUnit = customizingUnit;
  m_unitSelectionCell = unitSelectionCell;
  ClientCraftingManager* crafting = Crafting();
  // The type None means that the cell already has its item, as when the menu has just set it or
  // the panel is refreshed. Only a real type puts an item on the cell.
  if (startingItemType != CraftingItemType::None && crafting && cell)
    crafting->SetCraftingItemToCell(cell, startingItemType, startingItemIndex);
  const CraftingItem* item = Item();
  if (!item) return;
  const ClientGridCell* client = ClientGridCell::Of(cell);
  m_blacksmithStructure = client ? dynamic_cast<ClientBlacksmithStructure*>(client->GetClientStructure()) : nullptr;

  InitialiseLabel("TitleLabel", CraftingItem::GetNameID(item->Type, item->ItemIndex));
  InitialiseLabel("QualityHeaderLabel", ClientCraftingManager::GetQualityTitle(item->Type, item->ItemIndex));
  engine::Transform* root = Transform();
  auto* equipmentSprite = WidgetAt<engine::ui::Sprite>(root, "EquipmentSprite");
  auto* unitSprite = WidgetAt<engine::ui::Sprite>(root, "UnitSprite");
  bool showUpperGrades = true;
  if (item->Type == CraftingItemType::MilitaryUnit) {
    const UnitType unit = UnitOfItem(*item);
    if (equipmentSprite) ShowNode(equipmentSprite->scene_object(), false);
    SetSpriteName(unitSprite, UnitTypeInfo::GetPortraitSpriteName(unit, false));
    // Artillery shows no names for the upper two grades. For every other item they are switched
    // back on, which matters when the panel showed artillery before.
    showUpperGrades = !UnitTypeInfo::IsArtillery(unit);
  } else {
    SetSpriteName(equipmentSprite, ItemIcon(*item, Q::Good));
    if (unitSprite) ShowNode(unitSprite->scene_object(), false);
  }
  ShowNode(Find(root, "QualityName2"), showUpperGrades);
  ShowNode(Find(root, "QualityName3"), showUpperGrades);

  if (auto* scrap = WidgetAt<engine::ui::Label>(root, "QualityName0"))
    scrap->set_color(ClientCraftingManager::GetCraftingQualityColor(Q::Failed));
  for (int32_t q = 1; q <= 3; ++q) {
    auto* grade = WidgetAt<engine::ui::Label>(root, "QualityName" + std::to_string(q));
    if (!grade) continue;
    grade->set_color(engine::Color::white());
    const auto quality = static_cast<Q>(q);
    // Where the bonus is known, the text with the bonus replaces the plain name of the grade. With
    // the tuning missing the label keeps its text.
    const auto bonus = crafting ? OrNone([&] {
      return crafting->GetCraftingQualityBonus(item->Type, item->ItemIndex, quality);
    }) : std::nullopt;
    if (bonus)
      InitialiseLocalisedLabel("QualityName" + std::to_string(q),
                               ClientCraftingManager::GetEquipmentBonusStringForQualityItem(
                                   item->Type, item->ItemIndex, quality, *bonus, LanguageManager()));
  }

  const int32_t width = QualityFrameWidth();
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  const auto* craftingTuning = tuning ? tuning->CraftingSettings.get() : nullptr;
  for (int32_t k = 0; k < 3; ++k) {
    engine::Transform* divider = Find(root, "QualityDivider" + std::to_string(k));
    // A divider is placed only if the template has it and the tuning has a boundary for it;
    // otherwise it stays where it is.
    if (!divider || !craftingTuning || !craftingTuning->CraftResultBoundaries ||
        static_cast<size_t>(k) >= craftingTuning->CraftResultBoundaries->size())
      continue;
    const auto& boundary = (*craftingTuning->CraftResultBoundaries)[static_cast<size_t>(k)];
    if (!boundary) continue;
    // The boundary is scaled to the frame: a value of QualityScale would sit at the right edge and
    // half of it in the middle. The product is formed unsigned because an overflow then wraps,
    // while signed overflow is undefined.
    const auto product = static_cast<int32_t>(static_cast<uint32_t>(width) * static_cast<uint32_t>(boundary->Value));
    divider->set_local_position(
        engine::Vector3{static_cast<float>(product) / static_cast<float>(QualityScale), 0, 0});
  }
  if (engine::ui::ScrollBar* bar = m_stageBar.get()) {
    if (m_craftStart) bar->set_bar_size(0);
    bar->update_visuals();
  }
  PanelFrameStepUpdate(0);
}

void CraftingItemPanel::PostRealmDeserialization(int32_t) {
  // The server has answered: the stage buttons follow its state again.
  m_awaitingServer = false;
  // Passes None as the type so that the item which just came from the server isn't replaced by the
  // starting one. This also stores None as the starting type, so a later reopening from the
  // destroy question sets no item either.
  Setup(m_cell, m_craftStart, CraftingItemType::None, m_startingItemIndex, m_customizingUnit, m_unitSelectionCell);
}

// Leaving the panel before the first stage gives up the choice: an item at stage 0 on a cell that
// isn't crafting is cleared through a request. The test at the top keeps a second Hide from
// sending it again. state needs no test of its own, because Crafting() is non-null only when it
// exists.
void CraftingItemPanel::Hide(bool fade) {
  if (State() == StateType::Hidden) return;
  GamePanel::Hide(fade);
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const CraftingItem* item = Item();
  if (m_cell && !m_cell->IsCrafting() && Crafting() && item && item->CurrentStageIndex == 0)
    state->IssueClearCraftingItemFromCellRequest(m_cell);
}

// Redraws from the item on each frame, since a running stage moves the progress bar and the timer
// between two answers from the server. Without an item the last picture stays.
void CraftingItemPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const CraftingItem* item = Item();
  if (!item) return;
  InitialiseLabel("PanelTitle", item->IsDoneCrafting()
                                    ? ClientCraftingManager::GetCraftedHeaderTitle(item->Type, item->ItemIndex)
                                    : LocalizedStringID::Crafting_Title_Crafting);
  UpdateButtons();
  UpdateStageDisplay();
  UpdateQualityBar(deltaTime);
}

// Works out the prices and which buttons are shown and enabled. StartStage calls it directly as
// well, so the craft buttons go dead at the tap and not a frame later.
void CraftingItemPanel::UpdateButtons() {
  const CraftingItem* item = Item();
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  ClientCraftingManager* crafting = Crafting();
  if (!item || !state) return;
  if (auto* material = WidgetAt<engine::ui::Label>(Transform(), "CraftingMaterialValueLabel"))
    SetText(material, std::to_string(state->GetResourceAmount(ResourceType::CraftingMaterial)) + " <Craft>");
  const auto craftCost = crafting ? OrNone([&] {
    return crafting->GetCraftingCost(VorudizovEdade::CraftingType::Craft, item->Type, item->ItemIndex,
                                     item->CurrentStageIndex);
  }) : std::nullopt;
  const auto masterCost = crafting ? OrNone([&] {
    return crafting->GetCraftingCost(VorudizovEdade::CraftingType::MasterCraft, item->Type, item->ItemIndex,
                                     item->CurrentStageIndex);
  }) : std::nullopt;
  // Both prices must be known. If either is missing, the old figures stay on the labels and both
  // craft buttons are disabled, even the one whose price was found.
  m_costsKnown = craftCost && masterCost;
  if (m_costsKnown) {
    m_craftingCost = *craftCost;
    m_masterCraftingCost = *masterCost;
    SetText(m_craftValue.get(), VorudizovEdade::RealmState::CreateCostString(m_craftingCost));
    SetText(m_masterCraftValue.get(), VorudizovEdade::RealmState::CreateCostString(m_masterCraftingCost));
  }
  const bool crafting_ = CellCrafting();
  const bool done = item->IsDoneCrafting();
  const bool staffed = m_cell && VorudizovEdade::CellWork::IsFullyStaffed(*m_cell);
  // After a stage order the buttons stay off until the server answers, so a
  // second tap cannot order the stage again.
  const bool ready = staffed && !crafting_ && !done && !m_awaitingServer && m_costsKnown;
  SetEnabled(m_craftButton.get(), ready && state->CanAfford(&m_craftingCost));
  SetEnabled(m_masterCraftButton.get(), ready && state->CanAfford(&m_masterCraftingCost));
  // The craft buttons disappear only while a stage runs. Otherwise they stay visible when
  // disabled, so a tap can reach CraftRefused and give the reason.
  ShowNode(m_craftButton.get(), !crafting_);
  ShowNode(m_masterCraftButton.get(), !crafting_);
  SetEnabled(m_destroyButton.get(), !done);
  // Back and destroy take turns: until the first stage starts the player can go back to the
  // choice, from then on the item can only be destroyed. A finished item still shows the destroy
  // button, but disabled.
  const bool started = crafting_ || item->CurrentStageIndex > 0;
  ShowNode(m_backButton.get(), !started);
  ShowNode(m_destroyButton.get(), started);
}

void CraftingItemPanel::UpdateStageDisplay() {
  const CraftingItem* item = Item();
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!item || !state) return;
  const bool crafting = CellCrafting();
  const int32_t stage = item->CurrentStageIndex;
  // The index counts from 0 and the label from 1. An item that has not been started shows 0, one
  // in its first stage shows 1, and one at index 2 shows 3. The limit keeps a finished item from
  // showing one stage too many.
  const int32_t shown = stage == 0 && !crafting ? 0 : std::min(stage + 1, StageCount);
  InitialiseLocalisedLabel("StageLabel",
                           StringFormat(Localize(LocalizedStringID::Crafting_CraftingStage), shown, StageCount));
  ::CellActionType type = ::CellActionType::Crafting;
  float remaining = 0;
  float progress = 0;
  if (crafting) progress = state->CellActionProgress(m_cell, type, remaining);
  if (engine::ui::ScrollBar* bar = m_stageBar.get()) {
    // Each finished stage fills a fifth of the bar and the running one adds its share: index 2 at
    // half progress gives 0.2 * 0.5 + 0.2 * 2 = 0.5. Between stages only the finished ones count.
    const float size = crafting ? 0.2f * progress + 0.2f * static_cast<float>(stage)
                                : (stage < 1 ? 0.0f : 0.2f * static_cast<float>(stage));
    if (bar->bar_size != size) bar->set_bar_size(size);
  }
  for (int32_t j = 0; j < StageCount; ++j) {
    engine::ui::Label* timer = m_stageTimers[j].get();
    if (!timer) continue;
    // Only the timer of the current stage is shown, and it has text only while time is left. Once
    // the index has passed the last timer, all of them are hidden.
    ShowNode(timer->scene_object(), j == stage);
    SetText(timer, crafting && remaining > 0
                       ? ::ZarizadirEzoder::UIManager::FormatTimePartial(remaining, TimeHelpers::TimeFormat::Dynamic)
                       : "");
  }
}

// Lays the finished stages' scores end to end inside the quality frame, then flashes the newest
// one. Placing and flashing share this method because the flash needs the number of the last
// segment shown.
void CraftingItemPanel::UpdateQualityBar(float deltaTime) {
  const CraftingItem* item = Item();
  if (!item) return;
  const int32_t width = QualityFrameWidth();
  int32_t sum = 0;
  int32_t newest = -1;
  for (int32_t j = 0; j < StageCount; ++j) {
    engine::ui::Sprite* segment = m_qualityBars[j].get();
    if (!segment) continue;
    const auto score = static_cast<int32_t>(item->StageResults[static_cast<size_t>(j)]);
    // A segment needs both a score and a finished stage. One without is hidden, which also clears
    // the segments left over from an item shown before.
    if (score > 0 && j < item->CurrentStageIndex) {
      ShowNode(segment->scene_object(), true);
      // sum is where the previous segments end: after widths of 30 and 20 the third starts at 50.
      // It grows by the width read back from the widget, so the segments still join up if the
      // widget settles on another width than the one asked for.
      segment->scene_object()->transform().set_local_position(engine::Vector3{static_cast<float>(sum), 0, 0});
      const auto product = static_cast<int32_t>(static_cast<uint32_t>(width) * static_cast<uint32_t>(score));
      segment->set_width(static_cast<int32_t>(static_cast<float>(product) / static_cast<float>(QualityScale)));
      // The picture follows the score alone: up to 10 the low segment, 11 to 20 the normal one,
      // from 21 the high one.
      const char* name = score <= 10   ? "RE_crafting_bar_segment_min"
                         : score <= 20 ? "RE_crafting_bar_segment_normal"
                                       : "RE_crafting_bar_segment_max";
      if (segment->sprite_name != name) segment->set_sprite_name(name);
      segment->set_color(engine::Color::white());
      newest = j;
      sum += segment->width();
    } else {
      ShowNode(segment->scene_object(), false);
    }
  }
  // The last flashed number is kept on the blacksmith's structure, not in this panel, so closing
  // and opening the panel doesn't flash the same segment again.
  if (newest >= 0 && m_blacksmithStructure && newest != m_blacksmithStructure->LastQualityBarFlashed) {
    m_blacksmithStructure->LastQualityBarFlashed = newest;
    m_qualityBarFlashing = true;
    m_flashingTimer = 0;
    m_flashingSegment = newest;
    if (engine::ui::Sprite* segment = m_qualityBars[newest].get()) segment->set_overbright(1);
  }
  if (!m_qualityBarFlashing) return;
  const ClientRealmUISetup* ui = ClientRealm::RealmUISettings().get();
  // Without interface settings the length is 0. The test below then ends the flash at once, which
  // also keeps the fade from dividing by zero.
  const float length = ui ? ui->ArmySetupPanelDropHighlightAnimationLength : 0.0f;
  m_flashingTimer += deltaTime;
  engine::ui::Sprite* segment =
      m_flashingSegment >= 0 && m_flashingSegment < StageCount ? m_qualityBars[m_flashingSegment].get() : nullptr;
  if (m_flashingTimer >= length) {
    m_qualityBarFlashing = false;
    if (segment) segment->set_overbright(0);
  } else if (segment) {
    // The brightness falls in a straight line from 1 to 0. With a length of 0.5 seconds, 0.1
    // seconds after the start it is 1 - 0.1 / 0.5 = 0.8.
    segment->set_overbright(1.0f - m_flashingTimer / length);
  }
}

// Orders the next stage, as plain or master craft. The first order after a fresh choice is
// preceded by the request that puts the item on the cell, and m_craftStart is cleared so that
// later stages don't send it again. From then on m_awaitingServer blocks further orders until
// PostRealmDeserialization clears it.
void CraftingItemPanel::StartStage(bool master) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const CraftingItem* item = Item();
  if (!state || !item || m_awaitingServer) return;
  const CraftingItemType type = item->Type;
  const int32_t index = item->ItemIndex;
  if (m_craftStart) {
    state->IssueSetCraftingItemToCellRequest(m_cell, type, index);
    m_craftStart = false;
  }
  if (master)
    state->IssueMasterCraftRequest(m_cell, type, index);
  else
    state->IssueCraftRequest(m_cell, type, index);
  m_awaitingServer = true;
  UpdateButtons();
}

void CraftingItemPanel::OnCraftClicked(engine::SceneObject&) { StartStage(false); }
void CraftingItemPanel::OnMasterCraftClicked(engine::SceneObject&) { StartStage(true); }

// Explains why a disabled craft button refuses, and gives one reason only: first that the item is
// finished, then the resources, then the workers. While an order is pending or the prices are
// unknown it says nothing.
void CraftingItemPanel::CraftRefused(engine::SceneObject& button, bool master) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const CraftingItem* item = Item();
  if (!state || !item || m_awaitingServer) return;
  if (item->IsDoneCrafting()) {
    RealmMessage(state, master ? LocalizedStringID::Crafting_Message_CantMasterCraft
                               : LocalizedStringID::Crafting_Message_CantCraft);
    return;
  }
  if (!m_costsKnown) return;
  const VorudizovEdade::ConstructionCost& cost = master ? m_masterCraftingCost : m_craftingCost;
  if (!state->CanAfford(&cost)) {
    // Finds out whether crafting material is the only thing lacking, by testing the price with the
    // material set to 0. For a price of 50 gold and 3 material in a realm with 80 gold and 1
    // material, that test passes and the message names just the 3 material. If gold is short too,
    // it gets the whole price.
    VorudizovEdade::ConstructionCost withoutMaterial = cost;
    withoutMaterial.SetResourceAmount(ResourceType::CraftingMaterial, 0);
    const VorudizovEdade::ConstructionCost shortage =
        state->CanAfford(&withoutMaterial)
            ? VorudizovEdade::ConstructionCost(ResourceType::CraftingMaterial, cost.Amount(ResourceType::CraftingMaterial))
            : cost;
    ShowInsufficientResourcesMessage(&button, shortage, false, false);
    return;
  }
  if (m_cell && !VorudizovEdade::CellWork::IsFullyStaffed(*m_cell)) RealmMessage(state, LocalizedStringID::Infopanel_RequiresWorkers);
}

void CraftingItemPanel::OnCraftClickedDisabled(engine::SceneObject& button) { CraftRefused(button, false); }
void CraftingItemPanel::OnMasterCraftClickedDisabled(engine::SceneObject& button) { CraftRefused(button, true); }

void CraftingItemPanel::OnCraftingMaterialClicked(engine::SceneObject&) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  state->ShowMessage(StringFormat(Localize(LocalizedStringID::CraftingMaterial_Message_HowToAcquire),
                                  state->GetResourceAmount(ResourceType::CraftingMaterial)));
}

// Nothing is destroyed here; the confirmation panel gets two callbacks and the order waits for the
// player's answer. Both callbacks capture this panel, so it has to exist until the question is
// answered.
void CraftingItemPanel::OnDestroyClicked(engine::SceneObject&) {
  const CraftingItem* item = Item();
  auto* panels = dynamic_cast<GamePanelManager*>(&PanelManager());
  if (!item || !panels) return;
  panels->TryShowConfirmDestroyCraftItemPanel(std::make_shared<ConfirmDestroyCraftingItemPanelInitialiser>(
      Localize(LocalizedStringID::Crafting_Title_DestroyItemConfirm), Localize(LocalizedStringID::Crafting_Destroy),
      Localize(LocalizedStringID::Crafting_Action_Destroy), [this](engine::SceneObject& b) { OnDestroyAccepted(b); },
      [this](engine::SceneObject& b) { OnDestroyCancelled(b); }, *item));
}

// The destroy button is disabled only for a finished item, so that is the one case with a message.
void CraftingItemPanel::OnDestroyClickedDisabled(engine::SceneObject&) {
  const CraftingItem* item = Item();
  if (item && item->IsDoneCrafting()) RealmMessage(ClientRealmState(), LocalizedStringID::Crafting_Message_CantDestroy);
}

void CraftingItemPanel::OnDestroyAccepted(engine::SceneObject&) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // The cell's reminder icon is removed together with the item, otherwise it would go on pointing
  // at crafting that has been given up.
  if (::ZarizadirEzoder::UIManager* ui = UIManager(); ui && m_cell) ui->TryRemoveGridCellIcon(*m_cell, "CraftingReminder");
  if (state) state->IssueCraftDestroyRequest(m_cell);
  HideCurrentPanel();
}

// Opens the stage panel again with the values it was set up with. The flag for a fresh start is
// false, because the destroy button is shown only once a stage is running or finished, when the
// item has already been sent.
void CraftingItemPanel::OnDestroyCancelled(engine::SceneObject&) {
  if (auto* panels = dynamic_cast<GamePanelManager*>(&PanelManager()))
    panels->TryShowCraftingItemMenuPanel(m_cell, false, m_startingItemType, m_startingItemIndex, m_customizingUnit,
                                         m_unitSelectionCell);
}

// Returns to wherever the choice came from: the unit selection if there is a unit cell, else the
// customisation if there is a unit, else the crafting menu. The members are copied before hiding
// so that the rest doesn't depend on them, and the item is unlocked before the next panel opens.
void CraftingItemPanel::OnBackClicked(engine::SceneObject&) {
  VorudizovEdade::GridCell* cell = m_cell;
  VorudizovEdade::GridCell* unitCell = m_unitSelectionCell;
  const MilitaryConfigUnit* unit = m_customizingUnit;
  HideCurrentPanel();
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->UnlockCraftingItem(cell);
  auto* panels = dynamic_cast<GamePanelManager*>(&PanelManager());
  if (!panels) return;
  if (unitCell)
    panels->TryShowUnitSelectionPanel(*unitCell);
  else if (unit)
    panels->TryShowUnitCustomizationPanel(unit, false);
  else
    panels->TryShowCraftingMenuPanel(cell);
}

// Hides first and looks the item up afterwards, because Hide can itself give up an item that was
// not started. If the item is gone by then, nothing more happens.
void CraftingItemPanel::OnConfirmClicked(engine::SceneObject&) {
  HideCurrentPanel();
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  CraftingItem* item = MutableItemOf(state, m_cell);
  if (!state || !item) return;
  if (item->IsDoneCrafting()) {
    // The flag is set on the local item as well as sent as an order, so it already holds when the
    // result panel is asked for on the next lines.
    item->HasSeenResult = true;
    state->IssueCraftingSeenResultOrder(m_cell);
    state->TryShowPostCraftingPanel(*m_cell);
  } else if (m_craftStart) {
    state->IssueCraftDestroyRequest(m_cell);
  }
}

// =====================================================================================================
// The outcome panels
// =====================================================================================================

CraftingFailedPanel::CraftingFailedPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::CraftingFailedPanel) {
  SetTitle(LocalizedStringID::Crafting_Title_ScrapCrafted);
  InitialiseButton("Confirm", [this](engine::SceneObject& b) { OnConfirmClicked(b); }, nullptr, std::nullopt);
}

bool CraftingFailedPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* request = dynamic_cast<const CraftingFailedPanelInitialiser*>(&initialiser);
  if (!request) return GamePanelInitialiser::DontShow;
  Setup(request->m_cell);
  return GamePanelInitialiser::DoShow;
}

// Showing the panel already counts as seeing the reward; the player doesn't have to confirm for
// that. Without an item on the cell the old texts stay and no order is sent.
void CraftingFailedPanel::Setup(VorudizovEdade::GridCell* cell) {
  m_cell = cell;
  const CraftingItem* item = ItemOf(ClientRealmState(), cell);
  if (!item) return;
  InitialiseLabel("CraftingType", CraftingItem::GetNameID(item->Type, item->ItemIndex));
  InitialiseLabel("FailedCraftingMessage", LocalizedStringID::Crafting_Crafted_Scrap);
  MarkRewardSeen(ClientRealmState(), cell);
}

// Scrap can't be equipped or sold from this panel, so confirming removes the item from the cell
// with the same request that the destroy button uses.
void CraftingFailedPanel::OnConfirmClicked(engine::SceneObject&) {
  HideCurrentPanel();
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueCraftDestroyRequest(m_cell);
}

CraftingResultPanel::CraftingResultPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::CraftingResultPanel) {
  InitialiseButton("Confirm", [this](engine::SceneObject& b) { OnConfirmClicked(b); }, nullptr, std::nullopt);
}

bool CraftingResultPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* request = dynamic_cast<const CraftingResultPanelInitialiser*>(&initialiser);
  if (!request) return GamePanelInitialiser::DontShow;
  Setup(request->m_cell);
  return GamePanelInitialiser::DoShow;
}

// Serves two kinds of result, a unit and the silver bracelet, and an item that isn't a unit gets
// the bracelet's texts. As the panel is reused, both branches set the info, type and bonus texts
// and the bonus node's visibility.
void CraftingResultPanel::Setup(VorudizovEdade::GridCell* cell) {
  m_cell = cell;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const CraftingItem* item = ItemOf(state, cell);
  if (!item) return;
  engine::Transform* root = Transform();
  InitialiseLabel("Title", ClientCraftingManager::GetCraftedHeaderTitle(item->Type, item->ItemIndex));
  const bool unit = item->Type == CraftingItemType::MilitaryUnit;
  ShowNode(Find(root, "UnitPortrait"), unit);
  ShowNode(Find(root, "BraceletIcon"), item->Type == CraftingItemType::BattleConsumable);
  if (unit) {
    const UnitType type = UnitOfItem(*item);
    // The text is found by name: the identifier is the fixed prefix followed by the unit's
    // enumerator. Renaming either enumeration would break the link without a compile error, and
    // the lookup would then fall back to None.
    const auto info = engine::EnumNames<LocalizedStringID>::parse(
        "Crafting_Crafted_" + std::string(engine::EnumNames<UnitType>::name(type)),
        engine::EnumParseOptions{.ignore_case = true, .accept_numbers = false});
    // A unit without a text of its own is named, not described.
    InitialiseLabel("InfoText", info.value_or(LocalizedStringID::None));
    InitialiseLabel("CraftingItemType", UnitTypeInfo::GetNameLocalizedStringID(type));
    InitialiseLabel("BonusText", LocalizedStringID::Crafting_Crafted_StartingXP);
    InitialiseSprite("UnitPortrait", UnitTypeInfo::GetPortraitSpriteName(type, false).value_or(""));
    // Artillery gains no starting bonus to show, so its bonus node is hidden; the other branch
    // turns it on again.
    ShowNode(Find(root, "CraftingResultBonus"), !UnitTypeInfo::IsArtillery(type));
  } else {
    InitialiseLabel("InfoText", LocalizedStringID::Crafting_Result_SilverBraceletInfo);
    InitialiseLabel("CraftingItemType", LocalizedStringID::Crafting_Item_SilverBracelet);
    InitialiseLabel("BonusText", LocalizedStringID::Crafting_Result_SilverBraceletCount);
    InitialiseSprite("UnitPortrait", EquipmentItemTypeInfo::GetCraftingBraceletPortraitSpriteName());
    ShowNode(Find(root, "CraftingResultBonus"), true);
  }
  if (const ClientCraftingManager* crafting = CraftingOf(state)) {
    const auto quality = OrNone([&] { return crafting->GetCraftingQuality(*item); });
    const auto bonus = OrNone([&] { return crafting->GetCraftingQualityBonus(*item); });
    // The bonus text needs the grade and the amount, so if either can't be worked out the label is
    // left as it is.
    if (quality && bonus)
      InitialiseLocalisedLabel("BonusAmount", ClientCraftingManager::GetEquipmentBonusStringForQualityItem(
                                                  item->Type, item->ItemIndex, *quality, *bonus, LanguageManager()));
  }
  MarkRewardSeen(state, cell);
}

void CraftingResultPanel::OnConfirmClicked(engine::SceneObject&) {
  HideCurrentPanel();
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssuePickupCraftedUnitOrder();
}

// ---- equipment result ----

EquipmentCraftingResultPanel::EquipmentCraftingResultPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::EquipmentCraftingResultPanel) {
  engine::Transform* root = Transform();
  InitialiseLabel("BonusText", LocalizedStringID::Crafting_WeaponQuality);
  InitialiseLabel("Header1", LocalizedStringID::ArmySetup_Header_Unit);
  InitialiseLabel("Header2", LocalizedStringID::ArmySetup_Header_Rank);
  InitialiseLabel("Header3", LocalizedStringID::ArmySetup_Header_Statistics);
  InitialiseLabel("SelectUnit", LocalizedStringID::Crafting_Crafted_SelectAUnit);
  InitialiseLabel("NoValidUnitsLabel", LocalizedStringID::Crafting_NoValidUnits);
  m_noValidUnits = NodeAt(root, "NoValidUnitsLabel");
  m_itemGrid = HandleAt<UIGridExtended>(root, "Grid");
  m_gridPanel = NodeAt(root, "Container");
  m_scrollBar = HandleAt<engine::ui::ScrollBar>(root, "BarBackground");
  m_itemTemplate = NodeAt(root, "Item");
  InitialiseButton("Sell", [this](engine::SceneObject& b) { OnSellClicked(b); }, nullptr,
                   Localize(LocalizedStringID::Crafting_Action_Sell));
  if (engine::ui::Button* equip = InitialiseButton(
          "Equip", [this](engine::SceneObject& b) { OnEquipClicked(b); },
          [this](engine::SceneObject& b) { OnEquipClickedDisabled(b); },
          Localize(LocalizedStringID::Crafting_Action_Equip)))
    m_equipButton = engine::Handle<engine::SceneObject>(equip->scene_object());
  InitialiseButton("Confirm", [this](engine::SceneObject& b) { OnConfirmClicked(b); }, nullptr, std::nullopt);
}

bool EquipmentCraftingResultPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* request = dynamic_cast<const EquipmentCraftingResultPanelInitialiser*>(&initialiser);
  if (!request) return GamePanelInitialiser::DontShow;
  Setup(request->m_cell);
  return GamePanelInitialiser::DoShow;
}

// Shows the finished equipment or medal and lists the units that can take it. The rows have to be
// built before the label for an empty list is decided, and the reward is marked as seen once
// everything is in place.
void EquipmentCraftingResultPanel::Setup(VorudizovEdade::GridCell* cell) {
  m_cell = cell;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ClientCraftingManager* crafting = CraftingOf(state);
  const CraftingItem* item = ItemOf(state, cell);
  if (!item || !crafting) return;
  // Without tuning the grade falls back to Failed, the lowest, so the panel still opens.
  const Q quality = OrNone([&] { return crafting->GetCraftingQuality(*item); }).value_or(Q::Failed);
  const bool medal = item->Type == CraftingItemType::Medals;
  InitialiseLabel("Title", ClientCraftingManager::GetCraftedHeaderTitle(item->Type, item->ItemIndex));
  if (medal) {
    const EquipmentItemType type = CraftingItem::GetMedalType(item->ItemIndex);
    InitialiseLabel("EquipmentTitle", EquipmentItemTypeInfo::GetMedalNameID(type));
    SetSpriteName(WidgetAt<engine::ui::Sprite>(Transform(), "EquipmentSprite"),
                  EquipmentItemTypeInfo::GetEquipmentItemSpriteName(type));
  } else if (IsTroopEquipmentIndex(item->ItemIndex)) {
    const EquipmentType type = CraftingItem::GetEquipmentType(item->ItemIndex);
    InitialiseLabel("EquipmentTitle", EquipmentTypeInfo::GetEquipmentTypeNameID(type));
    SetSpriteName(WidgetAt<engine::ui::Sprite>(Transform(), "EquipmentSprite"),
                  ClientCraftingManager::GetEquipmentItemSpriteName(type, quality));
  }
  InitialiseLabel("BonusText", ClientCraftingManager::GetQualityTitle(item->Type, item->ItemIndex));
  if (auto text = OrNone([&] { return crafting->GetBonusStringForQuality(*item); }))
    InitialiseLocalisedLabel("BonusAmount", *text);
  m_bonusLeft = item->BonusLeft;
  RebuildUnitRows(*item);
  ShowNode(m_noValidUnits.get(), m_units.empty());
  // The selection holds plain pointers to row nodes, and RebuildUnitRows has just destroyed the
  // old rows. It must be emptied before the frame update below compares it with the new ones.
  m_unitsSelected.clear();
  // Only a medal with a bonus above 1 can go to several units at once. Equipment, and a medal with
  // a bonus of 1, go to a single unit.
  m_multipleSelectionsAllowed = medal && OrNone([&] { return crafting->GetCraftingQualityBonus(*item); }).value_or(0) > 1;
  MarkRewardSeen(state, cell);
  PanelFrameStepUpdate(0);
}

// Replaces the list with one row for each unit that can use the item. If the realm, its army
// record, the tuning or the template is missing, the list stays empty and Setup shows the label
// for no valid units.
void EquipmentCraftingResultPanel::RebuildUnitRows(const CraftingItem& item) {
  for (ListItemTemplate& row : m_units)
    if (engine::SceneObject* node = row.Transform.get()) engine::destroy_now(node);
  m_units.clear();
  ShowNode(m_itemTemplate.get(), false);
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ClientCraftingManager* crafting = CraftingOf(state);
  UIGridExtended* grid = m_itemGrid.get();
  engine::SceneObject* original = m_itemTemplate.get();
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  if (!state || !crafting || !grid || !original || !state->MilitaryConfig || !tuning) return;
  const Q quality = OrNone([&] { return crafting->GetCraftingQuality(item); }).value_or(Q::Failed);
  const bool medal = item.Type == CraftingItemType::Medals;
  const bool equipment = item.Type == CraftingItemType::Troopsequipments && IsTroopEquipmentIndex(item.ItemIndex);
  for (const auto& unitRecord : state->MilitaryConfig->GetAvailableUnits()) {
    const MilitaryConfigUnit* unit = unitRecord.get();
    if (!unit || UnitTypeInfo::IsArtillery(unit->Type())) continue;
    // Troop equipment suits a unit that has a slot for its type and wears something of a lower
    // number there. The comparison relies on better grades having higher numbers in
    // EquipmentItemType, so an equal or better piece rules the unit out. A medal suits a unit that
    // doesn't have it paid for yet. Missing tuning counts as no.
    const bool qualifies = OrNone([&] {
      if (equipment) {
        const EquipmentType type = CraftingItem::GetEquipmentType(item.ItemIndex);
        const int32_t tab = tuning->GetTabWithEquipmentItemType(unit->Type(), type);
        if (tab < 0) return false;
        const EquipmentItemType crafted = VorudizovEdade::CraftingManager::GetCraftedEquipmentItemTypeForQuality(
            type, static_cast<int32_t>(quality));
        return static_cast<int32_t>(unit->GetEquipmentItemTypeForSlot(tab)) < static_cast<int32_t>(crafted);
      }
      return medal && !BattleSystemSetup::IsMedalPaidFor(*unit, CraftingItem::GetMedalType(item.ItemIndex));
    }).value_or(false);
    if (!qualifies) continue;
    engine::SceneObject* copy = engine::instantiate(*original, &grid->scene_object()->transform());
    char number[16];
    // The number comes from the rows made so far, not from the position in the army, so skipped
    // units leave no gaps: the third unit that qualifies gets "002". The padding keeps text order
    // equal to list order up to 999.
    std::snprintf(number, sizeof number, "%03d", static_cast<int>(m_units.size()));
    copy->set_name(std::string(number) + " " + std::string(engine::EnumNames<UnitType>::name(unit->Type())));
    copy->set_active(true);
    InitialiseLocalisedLabel("NameLabel", state->GetUnitNameString(unit->Type()), &copy->transform());
    InitialiseSprite("Unit", UnitTypeInfo::GetSmallPortraitSpriteName(unit->Type()).value_or(""), &copy->transform());
    InitialiseLocalisedLabel("Stats", state->GetUnitStatsString(*unit), &copy->transform());
    InitialiseLocalisedLabel("RankLabel", state->GetUnitRankString(*unit), &copy->transform());
    if (auto* click = copy->get_component<UIButtonClick>())
      click->OnClicked = [this](engine::SceneObject& row) { OnUnitClicked(row); };
    ListItemTemplate row;
    // The row borrows the unit's record from the army; it doesn't own it. OnEquipClicked reads the
    // ID through this pointer, so the record has to live as long as the row.
    row.Unit = unit;
    row.Transform = engine::Handle<engine::SceneObject>(copy);
    row.Background = HandleAt<engine::ui::Sprite>(&copy->transform(), "Color");
    m_units.push_back(std::move(row));
  }
  m_dirty = 0;
}

std::vector<engine::SceneObject*> EquipmentCraftingResultPanel::Rows() const {
  std::vector<engine::SceneObject*> rows;
  for (const ListItemTemplate& row : m_units) rows.push_back(row.Transform.get());
  return rows;
}

std::vector<engine::SceneObject*> EquipmentCraftingResultPanel::SelectedRows() const { return m_unitsSelected; }

// In multiple mode a tap on a selected row takes it out again. In single mode the new row replaces
// the old one, and tapping the selected row leaves it selected. A node that belongs to no row is
// ignored.
void EquipmentCraftingResultPanel::OnUnitClicked(engine::SceneObject& row) {
  const bool known = std::any_of(m_units.begin(), m_units.end(),
                                 [&](const ListItemTemplate& each) { return each.Transform.get() == &row; });
  if (!known) return;
  if (m_multipleSelectionsAllowed) {
    const auto it = std::find(m_unitsSelected.begin(), m_unitsSelected.end(), &row);
    if (it != m_unitsSelected.end()) {
      m_unitsSelected.erase(it);
      return;
    }
    // When the uses left are all assigned, the latest choice makes room: with 2 left and A and B
    // selected, a tap on C gives A and C. The test for more than 0 matters too, since with 0 left
    // and nothing selected the sizes would match and pop_back would run on an empty list.
    if (static_cast<int32_t>(m_unitsSelected.size()) == m_bonusLeft && m_bonusLeft > 0) m_unitsSelected.pop_back();
    m_unitsSelected.push_back(&row);
  } else {
    m_unitsSelected = {&row};
  }
}

void EquipmentCraftingResultPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  if (engine::SceneObject* container = m_gridPanel.get())
    if (auto* panel = container->get_component<engine::ui::Panel>()) {
      panel->set_clipping(engine::ui::Clipping::none);
      panel->set_clipping(engine::ui::Clipping::soft_clip);
    }
  // The equip button is hidden when no unit qualifies and only disabled when none has been
  // selected, so in the second case a tap still brings up the message.
  ShowNode(m_equipButton.get(), !m_units.empty());
  SetEnabled(m_equipButton.get(), !m_unitsSelected.empty());
  const ClientRealmUISetup* ui = ClientRealm::RealmUISettings().get();
  for (const ListItemTemplate& row : m_units) {
    engine::ui::Sprite* background = row.Background.get();
    if (!background || !ui) continue;
    // The row colours are worked out again from the selection on each frame, so OnUnitClicked
    // changes just the list and touches no sprite.
    const bool selected =
        std::find(m_unitsSelected.begin(), m_unitsSelected.end(), row.Transform.get()) != m_unitsSelected.end();
    background->set_color(selected ? ui->ArmySetupPanelListHighlightColor : ui->ArmySetupPanelListUsedColor);
  }
  // For the ten updates after a rebuild the list is laid out again and held at its top. After that
  // the scroll bar is left to the player.
  if (m_dirty <= 9) {
    if (engine::ui::ScrollBar* bar = m_scrollBar.get()) bar->set_value(0);
    ++m_dirty;
    if (UIGridExtended* grid = m_itemGrid.get()) grid->Reposition();
  }
}

// The selection consists of nodes, while the order needs unit IDs, so each selected node is
// matched with its row. The IDs go out in the order in which the units were tapped. Hiding comes
// first, so it must not clear the rows or the selection.
void EquipmentCraftingResultPanel::OnEquipClicked(engine::SceneObject&) {
  HideCurrentPanel();
  if (m_unitsSelected.empty()) return;
  std::vector<int32_t> ids;
  for (engine::SceneObject* selected : m_unitsSelected)
    for (const ListItemTemplate& row : m_units)
      if (row.Transform.get() == selected && row.Unit) ids.push_back(row.Unit->ID());
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueEquipCraftedItemOrder(ids);
}

void EquipmentCraftingResultPanel::OnEquipClickedDisabled(engine::SceneObject&) {
  RealmMessage(ClientRealmState(), LocalizedStringID::Crafting_CantEquip);
}

// The item stays as it is here; the sale is settled in the panel that opens next, and cancelling
// there leads back to the item's result.
void EquipmentCraftingResultPanel::OnSellClicked(engine::SceneObject&) {
  VorudizovEdade::GridCell* cell = m_cell;
  HideCurrentPanel();
  if (auto* panels = dynamic_cast<GamePanelManager*>(&PanelManager()); panels && cell)
    panels->TryShowSellCraftingItemPanel(*cell);
}

void EquipmentCraftingResultPanel::OnConfirmClicked(engine::SceneObject&) { HideCurrentPanel(); }

// ---- sell ----

SellCraftingItemPanel::SellCraftingItemPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::SellCraftingItemPanel) {
  InitialiseLabel("Title", LocalizedStringID::Crafting_Title_SellItemConfirm);
  InitialiseLabel("Label", LocalizedStringID::Action_Confirmation);
  InitialiseLabel("SellValueText", LocalizedStringID::Crafting_Sell_YouReceive);
  InitialiseLabel("ConfirmMessageQuestion", LocalizedStringID::Crafting_Sell);
  InitialiseButton("Confirm", [this](engine::SceneObject& b) { OnConfirmClicked(b); }, nullptr, std::nullopt);
  InitialiseButton("Cancel", [this](engine::SceneObject& b) { OnCancelClicked(b); }, nullptr, std::nullopt);
}

bool SellCraftingItemPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* request = dynamic_cast<const SellCraftingItemPanelInitialiser*>(&initialiser);
  if (!request) return GamePanelInitialiser::DontShow;
  Setup(request->m_cell);
  return GamePanelInitialiser::DoShow;
}

// Shows the item with its bonus and the gold it would bring. Without an item or a crafting
// manager, the texts and the price of the previous sale are left in place.
void SellCraftingItemPanel::Setup(VorudizovEdade::GridCell* cell) {
  m_cell = cell;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ClientCraftingManager* crafting = CraftingOf(state);
  const CraftingItem* item = ItemOf(state, cell);
  if (!item || !crafting) return;
  InitialiseLabel("CraftingName", CraftingItem::GetNameID(item->Type, item->ItemIndex));
  if (item->Type != CraftingItemType::MilitaryUnit)
    SetSpriteName(WidgetAt<engine::ui::Sprite>(Transform(), "CraftingItemSprite"), ItemIcon(*item, Q::Good));
  InitialiseLabel("BonusText", ClientCraftingManager::GetQualityTitle(item->Type, item->ItemIndex));
  if (auto text = OrNone([&] { return crafting->GetBonusStringForQuality(*item); }))
    InitialiseLocalisedLabel("BonusAmount", *text);
  // A medal is priced by the uses it has left; the price rule knows 1 to 3
  // only, so any other count (a stale or odd state) shows no price.
  const auto grade = item->Type == CraftingItemType::Medals
                         ? std::optional<Q>(static_cast<Q>(item->BonusLeft))
                         : OrNone([&] { return crafting->GetCraftingQuality(*item); });
  const auto g = grade ? static_cast<int32_t>(*grade) : 0;
  // The medal's count of uses is cast to a grade before this check, so the range test is what
  // keeps other numbers away from the price rule. A medal with 2 uses left is priced like grade 2,
  // while 0 uses, a failed grade or an unknown one leave the value label empty.
  m_price = g >= 1 && g <= 3 ? OrNone([&] { return crafting->GetGoldSellingValue(*grade); }) : std::nullopt;
  InitialiseLocalisedLabel("Value", m_price ? std::to_string(*m_price) + " <Gold>" : std::string());
}

void SellCraftingItemPanel::OnConfirmClicked(engine::SceneObject&) {
  HideCurrentPanel();
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueSellCraftedItemOrder();
}

// Backing out returns to the result panel for the same cell, so the item can still be equipped.
// The cell is copied first, since the panel is hidden before the result is asked for.
void SellCraftingItemPanel::OnCancelClicked(engine::SceneObject&) {
  VorudizovEdade::GridCell* cell = m_cell;
  HideCurrentPanel();
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState(); state && cell)
    state->TryShowPostCraftingPanel(*cell);
}

}  // namespace ZarizadirEzoder
