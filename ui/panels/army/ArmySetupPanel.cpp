/*
 * Drives the screen where units are picked from a sectioned, sortable list and placed in a 3 by 3
 * army grid. The constructor binds the scene nodes and click handlers, while Setup rebuilds the
 * rows and reloads the working grid from the realm's military config. Taps and drags record a
 * selected id and an action type, then ask the working grid to place, swap or remove units;
 * OnSlotCleared, OnUnitSet and OnUnitSlid turn its changes into dirty marks and animations.
 * PanelFrameStepUpdate rebuilds the section lists when something has changed and then repaints
 * rows, slots, buttons and scroll position. The working army reaches the realm through
 * ApplyChanges, so edits must pass through it before Setup runs again.
 */
#include "ui/panels/army/ArmySetupPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "base/TimeHelpers.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/GatedContent.h"
#include "realm/model/HexGrid.h"
#include "base/CompositeFormat.h"
#include "shell/Client.h"
#include "shell/ClientServices.h"
#include "shell/UIButtonClick.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/SkillTypeInfo.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/ConfirmationPanels.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/panels/army/SetupsPanelGroup.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using Unit = ::MilitaryConfig::Unit;
using A = ArmySetupActionType;

// A null root gives a null result, so lookups can be nested without a test at each step. The
// search also covers inactive nodes, which matters here because the row template, popups and icons
// spend much of their time hidden.
engine::Transform* Find(engine::Transform* root, std::string_view name) {
  return root ? TransformHelpers::FindIncludingInactive(root, name) : nullptr;
}
// Tolerates a null node in the same way as Find, so callers test one pointer at the end: null
// means that either the node or the component is absent.
template <class C>
C* On(engine::Transform* node) {
  return node ? node->scene_object()->get_component<C>() : nullptr;
}
template <class C>
C* At(engine::Transform* root, std::string_view name) {
  return On<C>(Find(root, name));
}
// Touches the node only when its own active flag differs, which keeps the repainting in the frame
// step from toggling nodes needlessly. The flag is the node's own, so a node under a hidden parent
// can still be switched for later.
void SetShown(engine::Transform* node, bool show) {
  if (node && node->scene_object()->self_active() != show) node->scene_object()->set_active(show);
}
void SetShown(engine::Component* c, bool show) {
  if (c) SetShown(&c->scene_object()->transform(), show);
}
// Replaces the node's earlier click handler. A node without UIButtonClick is skipped, and leaving
// out the disabled handler keeps whatever disabled handler the component already has.
void Hook(engine::Transform* node, UIButtonClick::Clicked clicked, UIButtonClick::Clicked disabled = nullptr) {
  if (auto* click = On<UIButtonClick>(node)) {
    click->OnClicked = std::move(clicked);
    if (disabled) click->OnClickedDisabled = std::move(disabled);
  }
}
void SetText(engine::ui::Label* label, const std::string& text) {
  if (label) label->set_text(text);
}
void SetLabelOf(engine::Transform* node, const std::string& text) { SetText(At<engine::ui::Label>(node, "Label"), text); }
void Enable(engine::ui::Button* button, bool enable) {
  if (button && button->is_enabled() != enable) button->set_is_enabled(enable);
}
void SetColour(engine::ui::Widget* widget, engine::Color colour) {
  if (widget) widget->set_color(colour);
}
void SetAlpha(engine::ui::Widget* widget, float alpha) {
  if (widget) widget->set_alpha(alpha);
}
void SetOverbright(engine::ui::Widget* widget, float value) {
  if (widget) widget->set_overbright(value);
}
// Converts byte by byte. The cast to unsigned char is needed because toupper has undefined
// behaviour for negative values, which bytes above 127 give where char is signed.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
using TimeHelpers::TwoDigits;
std::string TypeName(::UnitType type) { return std::string(engine::EnumNames<::UnitType>::name(type)); }
void Sound(std::string_view event) { ClientServices::Get().Sound->TriggerUISound(event); }
const engine::Color kGrey{0.6f, 0.6f, 0.6f, 1};

}  // namespace

// ---- construction ------------------------------------------------------------------------------------

ArmySetupPanel::ArmySetupPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::ArmySetupPanel), m_manager(manager) {
  engine::Transform* root = Transform();
  if (!root) return;
  Hook(Find(root, "ArmySetupPanel"), [this](engine::SceneObject& n) { OnBackgroundClicked(n); });
  Hook(Find(root, "Confirm"), [this](engine::SceneObject& n) { OnExitClicked(n); });

  struct HeaderSpec {
    const char* Node;
    L Text;
    UnitListSortType Type;
  };
  // The order of these entries matters: each one's position becomes its index in m_headerButtons,
  // and UpdateHeaderColours compares that index with the numeric value of the current sort type. A
  // new column has to keep both orders in step.
  const HeaderSpec headers[] = {{"Header1", L::ArmySetup_Header_Unit, UnitListSortType::Name},
                                {"Header2", L::ArmySetup_Header_Rank, UnitListSortType::Rank},
                                {"Header3", L::ArmySetup_Header_Statistics, UnitListSortType::Attribs},
                                {"Header3.5", L::UnitCustomise_SubHeader_Skills, UnitListSortType::Skill},
                                {"Header4", L::ArmySetup_Header_EXP, UnitListSortType::XP},
                                {"Header5", L::ArmySetup_Header_Status, UnitListSortType::Status}};
  engine::Transform* headerRoot = Find(root, "Headers");
  for (const HeaderSpec& header : headers) {
    engine::Transform* node = Find(headerRoot, header.Node);
    SetText(On<engine::ui::Label>(node), Localize(header.Text));
    // The handler captures this copy by value. Capturing the loop's reference instead would leave
    // it pointing into the headers array after the constructor has returned.
    const UnitListSortType type = header.Type;
    Hook(node, [this, type](engine::SceneObject&) { OnHeaderClicked(type); });
    // A missing header is stored as a null pointer rather than skipped, so the headers after it
    // keep the right index; UpdateHeaderColours tests for null.
    m_headerButtons.push_back(On<engine::ui::Button>(node));
  }

  m_listGrid = Find(root, "Grid");
  // This row is a pattern and stays hidden. MakeRow clones it for each list entry and activates
  // the clone.
  m_rowTemplate = Find(m_listGrid, "Item");
  SetShown(m_rowTemplate, false);
  if (auto* grid = On<UIGridExtended>(m_listGrid))
    grid->CustomSort = [this](engine::Transform* a, engine::Transform* b) { return SortUnitList(a, b); };
  m_scrollBar = At<engine::ui::ScrollBar>(root, "ScrollBar");
  // The bar moves the list: its value is where the list stands.
  m_scrollView = At<engine::ui::ScrollView>(root, "Container");
  if (m_scrollView && m_scrollBar) {
    if (!m_scrollView->vertical_bar) m_scrollView->vertical_bar = engine::Handle<engine::ui::ScrollBar>(m_scrollBar);
    // The scroll callback keeps a handle instead of a raw pointer and tests it on every change, so
    // the bar may go on firing after the view is gone.
    engine::Handle<engine::ui::ScrollView> view(m_scrollView);
    m_scrollBar->on_change.push_back([view] {
      if (engine::ui::ScrollView* v = view.get()) v->update_position();
    });
  }
  // Standing on its own (without the setups group) the panel shows its own title.
  SetTitle(L::ArmySetup_Title);
  // The first digit of each node name equals the ListSectionType value of its section, which is
  // also the digit that starts the names of that section's rows. SortUnitList reads both, so
  // changing a prefix here moves the separator away from its rows.
  const std::pair<const char*, L> sections[] = {{"000 AttentionSeparator", L::ArmySetup_Categories_RequiresAttention},
                                                {"100 BasicSeparator", L::ArmySetup_Categories_BasicUnits},
                                                {"200 RecruitedSeparator", L::ArmySetup_Categories_RecruitedUnits},
                                                {"300 NonPurchasedSeparator", L::ArmySetup_Categories_NotRecruited}};
  for (int32_t s = 0; s < 4; ++s) {
    engine::Transform* node = Find(m_listGrid, sections[s].first);
    m_sectionHeaders[s] = node;
    SetLabelOf(node, Localize(sections[s].second));
    const auto section = static_cast<ListSectionType>(s);
    Hook(node, [this, section](engine::SceneObject&) { OnSectionHeaderClicked(section); });
  }

  engine::Transform* centre = Find(root, "CenterButtons");
  // Binds one action button: label, click handler and the handler that explains why a disabled
  // button does nothing. The search falls back to the whole panel when there is no CenterButtons
  // node, and the result may be null, which Enable and SetShown accept.
  auto action = [&](const char* name, L text, UIButtonClick::Clicked clicked, UIButtonClick::Clicked disabled) {
    engine::Transform* node = Find(centre ? centre : root, name);
    SetLabelOf(node, Localize(text));
    Hook(node, std::move(clicked), std::move(disabled));
    return On<engine::ui::Button>(node);
  };
  m_upgradeButton = action("0Details", L::UI_Action_Customise, [this](engine::SceneObject& n) { OnUpgradeClicked(n); },
                           [this](engine::SceneObject& n) { OnDetailsClickedWhenDisabled(n); });
  m_locateButton = action("1Locate", L::Masters_Action_Locate, [this](engine::SceneObject& n) { OnLocateClicked(n); },
                          [this](engine::SceneObject& n) { OnLocateClickedWhenDisabled(n); });
  m_healButton = action("2Heal", L::UI_Action_Reinforce, [this](engine::SceneObject& n) { OnHealClicked(n); },
                        [this](engine::SceneObject& n) { OnHealClickedWhenDisabled(n); });
  m_healAllButton = action("3HealAll", L::UI_Action_ReinforceAll,
                           [this](engine::SceneObject& n) { OnHealAllClicked(n); },
                           [this](engine::SceneObject& n) { OnHealAllClickedWhenDisabled(n); });
  m_healValue = At<engine::ui::Label>(root, "HealValue");
  m_healAllValue = At<engine::ui::Label>(root, "HealAllValue");
  const std::string gold = "RE_resource_gold";
  for (const char* icon : {"HealIcon", "HealAllIcon"})
    if (auto* sprite = At<engine::ui::Sprite>(root, icon)) sprite->set_sprite_name(gold);

  m_dragImage = std::make_unique<UIArmyLayout::UnitSlot>(root);

  // The extra scale for remove buttons applies just on small screens with display settings loaded;
  // otherwise the factor is 1.
  const float removeScale =
      Client::IsSmallScreen() && Client::DisplaySettings()
          ? Client::DisplaySettings()->SmallScreenSettings.AdditionalSetupRemoveButtonScale
          : 1.0f;
  for (int32_t i = 0; i < 9; ++i) {
    int32_t x = 0, y = 0;
    // Turns the card number into a column x and a row y. From here on slots are addressed as
    // m_dropButtons[x][y], and the same pair is used with the working grid, so the card numbering
    // matters nowhere else.
    UIArmyLayout::GetCoordinateFromIndex(i, x, y);
    engine::Transform* card = Find(root, "card" + std::to_string(i));
    auto slot = std::make_unique<UIArmyLayout::UnitSlot>(card, i, removeScale);
    if (x == 2) slot->ArtilleryIcon = At<engine::ui::Sprite>(card, "catapult");
    Hook(card, [this](engine::SceneObject& n) { OnDropItemClicked(n); });
    // The button keeps a raw pointer to the slot. It stays valid when the unique_ptr moves into
    // m_dropButtons below, because moving the owner does not move the slot itself.
    if (auto* button = On<MilitaryUnitButton>(card)) button->Setup(this, slot.get());
    if (slot->RemoveButton)
      Hook(&slot->RemoveButton->scene_object()->transform(), [this](engine::SceneObject& n) { OnRemoveClicked(n); });
    if (slot->DropItem) {
      slot->DropItem->ArmySetupPanel = this;
      // An id of -1 stands for an empty card. The ButtonGrid type set below makes StartDrag treat
      // a drag from here as lifting a unit out of this slot, not as taking one from the list.
      slot->DropItem->UnitID = -1;
      slot->DropItem->Type = MilitaryUnitDragDropItem::ItemType::ButtonGrid;
    }
    SetShown(slot->RemoveButton, true);
    m_dropButtons[x][y] = std::move(slot);
    GhostItem ghost;
    ghost.UnitIcon = At<engine::ui::Sprite>(root, "ghost" + std::to_string(i));
    SetShown(ghost.UnitIcon, false);
    // The pool gets its nine ghosts here and should not grow later: m_movingItems holds pointers
    // to its elements, and a reallocation of the vector would leave them dangling.
    m_movingItemsPool.push_back(ghost);
  }
  SetSelectedUnit(-1);
  engine::Transform* disband = Find(root, "4Disband");
  SetLabelOf(disband, Localize(L::UI_Action_Disband));
  Hook(disband, [this](engine::SceneObject& n) { OnDisbandClick(n); },
       [this](engine::SceneObject& n) { OnDisbandClickedWhenDisabled(n); });
  m_disbandButton = On<engine::ui::Button>(disband);
  m_detachedUnitPopup = std::make_unique<DetachedUnitPopup>(*this, Find(root, "DetachedUnitPopup"));
  // The building scene comes from the interface, when it shows buildings.
  auto* layouts = dynamic_cast<IBuildingLayoutMaker*>(&m_manager);
  m_unitRequirementsPopup = std::make_unique<UnitRequirementsPopup>(
      *this, Find(root, "UnitRequirementsPopup"), layouts ? layouts->CreateBuildingLayout(*this) : nullptr);
}

ArmySetupPanel::~ArmySetupPanel() = default;

// ---- helpers -----------------------------------------------------------------------------------------

::MilitaryConfig* ArmySetupPanel::Config() const {
  // The config is fetched from the realm state on each call and is null when there is no state.
  // The pointer is borrowed; the state owns the object.
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return state ? state->MilitaryConfig.get() : nullptr;
}

const ClientRealmUISetup* ArmySetupPanel::Settings() const { return ClientRealm::RealmUISettings().get(); }

bool ArmySetupPanel::IsWounded(int32_t id) const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return state && state->IsUnitWounded(id);
}

// A unit can battle when it is neither wounded nor disconnected and the realm supports it. Without
// a realm state the support test counts as passed. The warning icon, the injured tint and the
// m_unitsInWoundedList membership all follow this result.
bool ArmySetupPanel::UnitCanBattle(const Unit& unit) const {
  if (IsWounded(unit.ID()) || unit.IsDisconnected()) return false;
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return !state || state->IsUnitSupported(unit);
}

bool ArmySetupPanel::IsTutorialActive() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return state && state->TutorialActive();
}

// Builds the name that places a row in the list. Section 2, id 12 and type Swordsmen give "212
// Swordsmen": the leading digit drives section visibility and sorting, so renaming a row is what
// moves it to another section.
std::string ArmySetupPanel::RowName(int32_t section, int32_t id, ::UnitType type) {
  return std::to_string(section) + TwoDigits(id) + " " + TypeName(type);
}

// Maps a row's local y to a scroll bar value, ignoring the sign of y. A row at -1400 gives (1400 -
// 325) / 2150 = 0.5, and rows from 2475 down are capped at 1.
float ArmySetupPanel::ScrollValueFor(float position) {
  return std::min(1.0f, (std::fabs(position) - 325.0f) / 2150.0f);
}

// Looks the unit up again by id rather than keeping a pointer, so a unit that has left the config
// yields null instead of a stale object. Callers must handle null.
const Unit* ArmySetupPanel::SelectedUnit() const {
  const ::MilitaryConfig* config = Config();
  return config && m_selectedUnitID >= 0 ? config->GetUnit(m_selectedUnitID) : nullptr;
}

// Keeps two ids. m_currentSelectedId takes the requested id as it is and steers placement, while
// m_selectedUnitID takes it only if the config knows the unit and steers the action buttons. The
// call also clears the slot in the air, so whoever needs that slot must set it afterwards.
void ArmySetupPanel::SetSelectedUnit(int32_t id) {
  m_currentSelectedId = id;
  m_grid.ClearSlotInTheAir();
  if (id < 0) {
    m_selectedUnitID = -1;
    return;
  }
  const ::MilitaryConfig* config = Config();
  m_selectedUnitID = config && config->GetUnit(id) ? id : -1;
  OpenSectionOf(id);
}

void ArmySetupPanel::ClearSelection() {
  SetSelectedUnit(-1);
  m_actionType = A::Idle;
}

// SetSelectedUnit has to come first, because it clears the slot in the air that the next line
// records as the origin of a possible move.
void ArmySetupPanel::SelectFromGrid(int32_t x, int32_t y, int32_t id) {
  SetSelectedUnit(id);
  m_grid.SetSlotInTheAir(x, y);
  m_actionType = A::TappingButtonGrid;
}

// Returns the scene name of the first Swordsmen row found, or an empty string when there is no
// such unit or its row was not created.
std::string ArmySetupPanel::SwordsmenItemName() const {
  for (const auto& [id, item] : m_unitDictionary) {
    const ::MilitaryConfig* config = Config();
    const Unit* unit = config ? config->GetUnit(id) : nullptr;
    if (unit && unit->Type() == ::UnitType::Swordsmen && item.Transform) return item.Transform->scene_object()->name();
  }
  return {};
}

bool ArmySetupPanel::PopupActive() const {
  return (m_detachedUnitPopup && m_detachedUnitPopup->Active()) ||
         (m_unitRequirementsPopup && m_unitRequirementsPopup->Active());
}

void ArmySetupPanel::HidePopupPanels() {
  if (m_detachedUnitPopup) m_detachedUnitPopup->Hide();
  if (m_unitRequirementsPopup) m_unitRequirementsPopup->Hide();
}

void ArmySetupPanel::ShowDetachedUnitPopup(const Unit& unit) {
  // Both popups are hidden first so that one opened earlier does not stay up behind the new one.
  HidePopupPanels();
  if (m_detachedUnitPopup) m_detachedUnitPopup->Show(unit, ClientRealmState());
}

// ---- setup -------------------------------------------------------------------------------------------

void ArmySetupPanel::Setup() {
  // As the setups group's army tab the group's header carries the title.
  auto* group = dynamic_cast<SetupsPanelGroup*>(m_manager.FindCachedPanel(GamePanelType::SetupsPanelGroupPanel));
  // A cached group is not enough: this panel must actually sit below it in the scene. Otherwise
  // the panel stands alone and has to show its own header.
  const bool inGroup = group && TransformHelpers::HasParent(Transform(), group->Transform());
  if (inGroup) group->SetHeaderTitle(L::ArmySetup_Title);
  SetShown(Find(Transform(), "Header"), !inGroup);
  m_animatingScrollView = false;
  m_reinitialised = false;
  m_animatedScrollTimeLenght = 0.3f;
  m_hoveringTimer = 0;
  m_animatedScrollNewPosition = m_animatedScrollOldPosition = 0;
  // A timer of 1 lies beyond the length of 0.3 set above, so the scroll animation counts as
  // finished rather than about to start.
  m_animatedScrollTimer = 1;
  m_dirty = true;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  ::MilitaryConfig* config = Config();
  // Binding comes before the locks and before LoadFrom below, since it gives the grid its config,
  // its battle settings and this panel as the receiver of slot changes. With no realm state the
  // settings pointer is null and no slots are passed as locked.
  m_grid.Bind(config, state ? state->BattleSystemSettings() : nullptr, this);
  m_grid.SetLockedSlots(state ? state->LockedArmySlots() : std::vector<IntVector2>{});
  m_actionType = A::Idle;

  // The dictionaries hold plain pointers to the row nodes, so the nodes have to be destroyed
  // before the maps are cleared; otherwise the old rows would remain in the list with nothing
  // tracking them.
  for (auto& [id, item] : m_unitDictionary)
    if (item.Transform) engine::destroy_now(item.Transform->scene_object());
  for (auto& [type, item] : m_nonPurchasedUnitDictionary)
    if (item.Transform) engine::destroy_now(item.Transform->scene_object());
  m_unitDictionary.clear();
  m_nonPurchasedUnitDictionary.clear();
  m_grid.Army().clear();
  m_unitsInAssignedList.clear();
  m_unitsInMilitiaList.clear();
  m_unitsInAvailableList.clear();
  m_unitsInNonPurchasedList.clear();
  m_unitsCache.clear();
  if (config) {
    for (const auto& unit : config->GetAvailableUnits())
      if (unit) AddUnitToList(*unit);
    m_grid.LoadFrom(*config);
  }
  // Adds a greyed row for every user unit type with no unit in the working army. Types that are
  // owned but not assigned get one too, and BuildUnitsList removes those rows again during the
  // frame step that follows.
  for (int32_t t = 0; t <= 34; ++t) {
    const auto type = static_cast<::UnitType>(t);
    if (!UnitTypeInfo::IsUserUnit(type)) continue;
    bool inArmy = false;
    for (const auto& entry : m_grid.Army())
      if (const Unit* unit = m_grid.GetUnit(entry.ID); unit && unit->Type() == type) inArmy = true;
    if (!inArmy) AddUnitTypeToList(type);
  }
  // A step of zero length, run because m_dirty is set: it calls BuildUnitsList, which fills the
  // section lists that the code below reads to choose open sections and visible headers.
  PanelFrameStepUpdate(0);

  for (int32_t x = 0; x < 3; ++x)
    for (int32_t y = 0; y < 3; ++y) {
      UIArmyLayout::UnitSlot& slot = *m_dropButtons[x][y];
      SetColour(slot.Background, engine::Color::white());
      Enable(slot.Button, true);
      // Buttons the panel manager reports as disabled lose their colliders as well, so neither the
      // card nor its remove button takes input while the block lasts.
      const bool disabled = slot.Button && m_manager.IsButtonDisabled(*slot.Button->scene_object());
      if (slot.Collider) slot.Collider->enabled = !disabled;
      if (slot.RemoveButton)
        if (auto* c = slot.RemoveButton->scene_object()->get_component<engine::Collider>()) c->enabled = !disabled;
      const bool unlocked = m_grid.IsSlotUnlocked(x, y);
      SetShown(slot.Frame, unlocked);
      SetShown(slot.PadLockIcon, !unlocked);
      if (x == 2) SetShown(slot.ArtilleryIcon, unlocked);
    }

  bool ranked = false;
  if (config)
    for (const auto& unit : config->GetAvailableUnits())
      if (unit && unit->RankIndex() > 0) ranked = true;
  // Once some unit has gained a rank and there are recruited units outside the army, the militia
  // section starts folded. This needs m_unitsInAvailableList, so it has to stay after the frame
  // step above.
  if (ranked && !m_unitsInAvailableList.empty()) m_unitsListMilitiaSectionOpen = false;
  for (int32_t s = 0; s < 4; ++s) ApplySectionVisibility(static_cast<ListSectionType>(s));
  SetShown(m_sectionHeaders[0], !m_unitsInAssignedList.empty());
  SetShown(m_sectionHeaders[2], !m_unitsInAvailableList.empty());
  SetShown(m_sectionHeaders[3], !m_unitsInNonPurchasedList.empty());

  Enable(m_upgradeButton, false);
  Enable(m_healAllButton, false);
  Enable(m_healButton, false);
  if (m_dragImage) SetShown(m_dragImage->Background, false);
  if (auto* grid = On<UIGridExtended>(m_listGrid)) grid->animateSmoothly = false;
  RepositionUnitGrid();
  PanelFrameStepUpdate(0);
  // Zero makes the next frame step count to 1, which is when the saved scroll value is written
  // back to the bar. It is reset here because the two steps run by Setup itself have already
  // advanced the counter.
  m_absoluteScrolling = 0;
  m_animatedScrollTimer = 1;
}

void ArmySetupPanel::PostRealmDeserialization(int32_t) {
  const ::MilitaryConfig* config = Config();
  // Rebuilds at most once between calls of Setup, and only when the incoming config reports itself
  // dirty, so repeated realm updates do not keep destroying rows and resetting the selection
  // state.
  if (!m_reinitialised && config && config->Dirty()) {
    Setup();
    // Must follow Setup, which clears this flag; set before the call, it would be lost and the
    // next dirty update would rebuild again.
    m_reinitialised = true;
    m_dirtyTimes = 2;
  }
}

// ---- the unit list -----------------------------------------------------------------------------------

ArmySetupPanel::ListItem ArmySetupPanel::MakeRow(const std::string& name) {
  // An item whose Transform is null signals failure, and both callers return before storing it.
  // The other pointers may be null when the template lacks a node, which the helpers at the top of
  // the file accept.
  ListItem item;
  if (!m_rowTemplate || !m_listGrid) return item;
  engine::SceneObject* copy = engine::instantiate(*m_rowTemplate->scene_object(), m_listGrid);
  if (!copy) return item;
  copy->set_name(name);
  // The template is inactive and a clone takes over that state, so the copy has to be switched on
  // explicitly.
  copy->set_active(true);
  engine::Transform* row = &copy->transform();
  item.Transform = row;
  item.Background = At<engine::ui::Sprite>(row, "Color");
  item.UnitIcon = At<engine::ui::Sprite>(row, "Unit");
  item.Name = At<engine::ui::Label>(row, "NameLabel");
  item.Experience = At<engine::ui::Label>(row, "ExperienceLabel");
  item.Stats = At<engine::ui::Label>(row, "Stats");
  item.Skill = At<engine::ui::Sprite>(row, "Skill");
  item.Status = At<engine::ui::Label>(row, "StatusLabel");
  item.DragItem = On<MilitaryUnitDragDropItem>(row);
  item.RankLabel = At<engine::ui::Label>(row, "RankLabel");
  return item;
}

void ArmySetupPanel::AddUnitToList(const Unit& unit) {
  // A unit has at most one row. An existing one is destroyed and forgotten first, because
  // overwriting the map entry alone would leave its node in the grid.
  if (auto it = m_unitDictionary.find(unit.ID()); it != m_unitDictionary.end()) {
    if (it->second.Transform) engine::destroy_now(it->second.Transform->scene_object());
    m_unitDictionary.erase(it);
  }
  // Section 2 is provisional. UpdateItemInList renames the row to section 0, 1 or 2 once army
  // membership and militia status are looked at.
  ListItem item = MakeRow(RowName(2, unit.ID(), unit.Type()));
  if (!item.Transform) return;
  Hook(item.Transform, [this](engine::SceneObject& n) { OnListUnitClicked(n); });
  if (item.DragItem) {
    item.DragItem->ArmySetupPanel = this;
    item.DragItem->UnitID = unit.ID();
    item.DragItem->Type = MilitaryUnitDragDropItem::ItemType::ScrollList;
    // Dragging from the list is offered on desktop outside the tutorial. The component stays
    // useful when disabled, since OnListUnitClicked reads the unit id from it.
    item.DragItem->set_enabled(Client::IsDesktop && !IsTutorialActive());
  }
  m_unitDictionary.insert_or_assign(unit.ID(), item);
}

void ArmySetupPanel::AddUnitTypeToList(::UnitType type) {
  // The name starts with section digit 3 and the type's number, as there is no unit id to use.
  // SortUnitList orders these rows by the type name after the blank.
  ListItem item =
      MakeRow(std::string("3").append(TwoDigits(static_cast<int32_t>(type))).append(" ").append(TypeName(type)));
  if (!item.Transform) return;
  Hook(item.Transform, [this](engine::SceneObject& n) { OnListUnitTypeClicked(n); });
  if (auto sprite = UnitTypeInfo::GetSmallPortraitSpriteName(type); sprite && item.UnitIcon)
    item.UnitIcon->set_sprite_name(*sprite);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  SetText(item.Name, state ? state->GetUnitNameString(type) : TypeName(type));
  SetText(item.Experience, "~");
  SetColour(item.Experience, engine::Color::white());
  for (engine::ui::Label* label : {item.Stats, item.Status, item.RankLabel}) SetText(label, "");
  for (engine::Component* c : std::initializer_list<engine::Component*>{item.Stats, item.Skill, item.Experience,
                                                                         item.RankLabel})
    SetShown(c, false);
  for (engine::ui::Widget* w : std::initializer_list<engine::ui::Widget*>{item.UnitIcon, item.Name, item.Background})
    SetAlpha(w, 0.5f);
  if (item.DragItem) {
    item.DragItem->set_enabled(false);
    // No unit stands behind this row, so it carries -1 and cannot be dragged; a tap finds the type
    // through m_nonPurchasedUnitDictionary instead.
    item.DragItem->UnitID = -1;
    item.DragItem->UnitType = type;
    item.DragItem->Type = MilitaryUnitDragDropItem::ItemType::ScrollList;
  }
  m_nonPurchasedUnitDictionary.insert_or_assign(type, item);
}

void ArmySetupPanel::UpdateItemInList(ListItem& item, const Unit& unit) {
  if (!item.Transform) return;
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const bool inArmy = m_grid.IsUnitInArmy(unit.ID());
  // Being in the army outranks being militia: an assigned militia unit belongs to section 0 and
  // returns to section 1 when it is removed. OpenSectionOf and BuildUnitsList use the same order,
  // so the three must change together.
  const int32_t section = inArmy ? 0 : unit.IsMilitia() ? 1 : 2;
  item.Transform->scene_object()->set_name(RowName(section, unit.ID(), unit.Type()));
  if (auto sprite = UnitTypeInfo::GetSmallPortraitSpriteName(unit.Type()); sprite && item.UnitIcon)
    item.UnitIcon->set_sprite_name(*sprite);
  SetText(item.Name, state ? state->GetUnitNameString(unit.Type()) : TypeName(unit.Type()));
  SetText(item.Experience, unit.Experience() == 0 ? std::string("~") : std::to_string(unit.Experience()));
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  const ClientRealmUISetup* settings = Settings();
  // The cap wins over the upgrade hint: a unit at or above ExperienceCap is shown in red even if
  // it could still be upgraded, and white is left for units to which neither applies.
  engine::Color xpColour = engine::Color::white();
  if (tuning && unit.Experience() >= tuning->ExperienceCap)
    xpColour = engine::Color{1, 0, 0, 1};
  else if (settings && CanUpgradeUnit(unit))
    xpColour = settings->UnitCustomizationUpgradeAvalableColor;
  SetColour(item.Experience, xpColour);
  SetText(item.Stats, state ? state->GetUnitStatsString(unit) : std::string());
  if (item.Skill && tuning)
    if (auto sprite = SkillTypeInfo::RealmSpriteName(unit.GetActiveSkillType(*tuning), true))
      item.Skill->set_sprite_name(*sprite);
  const bool artillery = unit.IsArtillery();
  for (engine::Component* c :
       std::initializer_list<engine::Component*>{item.Stats, item.Skill, item.Experience, item.RankLabel})
    SetShown(c, !artillery);
  // A wounded unit shows its remaining healing time, or the time for 0 seconds if it has no timer.
  // Other units show their status text in upper case, empty for L::None. Sorting by status
  // compares this displayed text, so its form affects the order.
  std::string status;
  if (state && IsWounded(unit.ID())) {
    auto timer = state->UnitsHealingTimers.find(unit.ID());
    const float seconds = timer != state->UnitsHealingTimers.end() && timer->second ? timer->second->Seconds : 0;
    status = ClientServices::Get().Toolkit->FormatTimePartial(seconds, TimeHelpers::TimeFormat::Dynamic);
  } else if (state) {
    const L id = state->GetUnitStatusStringID(unit, false);
    status = id == L::None ? std::string() : Upper(Localize(id));
  }
  SetText(item.Status, status);
  SetText(item.RankLabel, artillery || !state ? std::string() : state->GetUnitRankString(unit));
}

// Returns true at the first possible upgrade: rank, then one of four stats, then one of three
// skills. The zero value of CanUpgradeMessageType is taken as the answer "nothing prevents it".
// Artillery cannot be upgraded.
bool ArmySetupPanel::CanUpgradeUnit(const Unit& unit) const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  if (unit.IsArtillery() || !state || !tuning) return false;
  if (state->CanUnitUpgradeRank(unit) == BattleSystemSetup::CanUpgradeMessageType{}) return true;
  for (int32_t s = 0; s < 4; ++s)
    if (tuning->CanUnitUpgradeStat(unit, static_cast<StatType>(s)) == BattleSystemSetup::CanUpgradeMessageType{}) return true;
  for (int32_t k = 0; k < 3; ++k)
    if (tuning->CanUnitUpgradeSkill(unit, k) == BattleSystemSetup::CanUpgradeMessageType{}) return true;
  return false;
}

// Removes the unit from the panel's own records, not from the military config. It erases from
// m_unitDictionary, so a caller looping over that map must stop at once, and it edits the army
// entries directly, so a caller wanting the card cleared through the grid does that beforehand.
void ArmySetupPanel::ClearUnitEverywhere(int32_t id) {
  if (auto it = m_unitDictionary.find(id); it != m_unitDictionary.end()) {
    if (it->second.Transform) engine::destroy_now(it->second.Transform->scene_object());
    m_unitDictionary.erase(it);
  }
  m_unitsInAssignedList.erase(id);
  std::erase(m_unitsInAvailableList, id);
  std::erase_if(m_grid.Army(), [id](const ArmyWorkingGrid::Entry& e) { return e.ID == id; });
  RepositionUnitGrid();
  ScrollTo(0, true);
  m_dirty = true;
}

void ArmySetupPanel::BuildUnitsList() {
  ::MilitaryConfig* config = Config();
  m_unitsCache.clear();
  m_unitsInWoundedList.clear();
  m_unitsInAssignedList.clear();
  m_unitsInMilitiaList.clear();
  m_unitsInAvailableList.clear();
  m_unitsInNonPurchasedList.clear();
  if (!config) return;
  // Takes a snapshot in the order of the config's units. PanelFrameStepUpdate compares against it
  // index by index to notice units that were added, wounded, cut off or no longer supported.
  for (const auto& unit : config->GetAvailableUnits())
    if (unit) m_unitsCache.push_back({unit->ID(), IsWounded(unit->ID()), unit->IsDisconnected(), UnitCanBattle(*unit)});

  std::set<::UnitType> owned;
  for (const auto& unit : config->GetAvailableUnits())
    if (unit) owned.insert(unit->Type());
  for (int32_t t = 0; t <= 34; ++t) {
    const auto type = static_cast<::UnitType>(t);
    if (UnitTypeInfo::IsUserUnit(type) && !owned.contains(type)) m_unitsInNonPurchasedList.insert(type);
  }
  // When the first unit of a type appears, that type's greyed row is destroyed here, since the
  // unit's own row takes its place.
  if (!owned.empty())
    for (::UnitType type : owned)
      if (auto it = m_nonPurchasedUnitDictionary.find(type); it != m_nonPurchasedUnitDictionary.end()) {
        if (it->second.Transform) engine::destroy_now(it->second.Transform->scene_object());
        m_nonPurchasedUnitDictionary.erase(it);
      }

  // ClearUnitEverywhere erases from the map being walked, which would break the loop's iterator.
  // So each pass removes one row whose unit is gone and starts over, until a pass finds none.
  // Three vanished units take four passes.
  for (bool found = true; found;) {
    found = false;
    for (const auto& [id, item] : m_unitDictionary)
      if (!config->GetUnit(id)) {
        ClearUnitEverywhere(id);
        found = true;
        break;
      }
  }
  for (const auto& unit : config->GetAvailableUnits()) {
    if (!unit) continue;
    // This list is independent of the three below: a unit can be here and in one of them as well.
    // Despite its name it also holds disconnected and unsupported units, because the test is
    // UnitCanBattle.
    if (!UnitCanBattle(*unit)) m_unitsInWoundedList.push_back(unit->ID());
    if (m_grid.IsUnitInArmy(unit->ID()))
      m_unitsInAssignedList.insert(unit->ID());
    else if (unit->IsMilitia())
      m_unitsInMilitiaList.push_back(unit->ID());
    else
      m_unitsInAvailableList.push_back(unit->ID());
  }
  for (int32_t s = 0; s < 4; ++s) ApplySectionVisibility(static_cast<ListSectionType>(s));
  SetShown(m_sectionHeaders[0], !m_unitsInAssignedList.empty());
  SetShown(m_sectionHeaders[1], !m_unitsInMilitiaList.empty());
  SetShown(m_sectionHeaders[2], !m_unitsInAvailableList.empty());
  SetShown(m_sectionHeaders[3], !m_unitsInNonPurchasedList.empty());
  for (auto& [id, item] : m_unitDictionary)
    if (const Unit* unit = config->GetUnit(id)) UpdateItemInList(m_unitDictionary.at(id), *unit);
  RepositionUnitGrid();
}

// Returns a reference to the section's flag, so callers both read and change the state through it.
// Values without a case of their own fall to the non-purchased section.
bool& ArmySetupPanel::SectionOpen(ListSectionType section) {
  switch (section) {
    case ListSectionType::RequiresAttention: return m_unitsListAssignedSectionOpen;
    case ListSectionType::MilitiaUnits: return m_unitsListMilitiaSectionOpen;
    case ListSectionType::RecruitedUnits: return m_unitsListAvailableSectionOpen;
    default: return m_unitsListNonPurchasedSectionOpen;
  }
}

// Shows or hides the rows of one section according to its open flag. Unit rows are matched by the
// first character of their names, so section 2 finds "212 Swordsmen"; rows of unowned types live
// in their own map and need no name test.
void ArmySetupPanel::ApplySectionVisibility(ListSectionType section) {
  const bool open = SectionOpen(section);
  const char digit = static_cast<char>('0' + static_cast<int32_t>(section));
  auto inSection = [&](const ListItem& item) {
    return item.Transform && !item.Transform->scene_object()->name().empty() &&
           item.Transform->scene_object()->name()[0] == digit;
  };
  for (auto& [id, item] : m_unitDictionary)
    if (inSection(item)) SetShown(item.Transform, open);
  if (section == ListSectionType::NonPurchasedUnits)
    for (auto& [type, item] : m_nonPurchasedUnitDictionary) SetShown(item.Transform, open);
  // The arrow in the section header turns a quarter one way for open and the other way for closed.
  if (engine::Transform* pip = Find(m_sectionHeaders[static_cast<int32_t>(section)], "Pip"))
    pip->set_local_euler_angles({0, 0, open ? -90.0f : 90.0f});
}

// Unfolds the section that holds a unit so that selecting it on the grid also brings its row into
// view. Nothing happens for an unknown id or an already open section, which spares a new layout.
void ArmySetupPanel::OpenSectionOf(int32_t id) {
  const ::MilitaryConfig* config = Config();
  const Unit* unit = config ? config->GetUnit(id) : nullptr;
  if (!unit) return;
  const ListSectionType section = m_grid.IsUnitInArmy(id) ? ListSectionType::RequiresAttention
                                  : unit->IsMilitia()     ? ListSectionType::MilitiaUnits
                                                          : ListSectionType::RecruitedUnits;
  if (SectionOpen(section)) return;
  SectionOpen(section) = true;
  ApplySectionVisibility(section);
  RepositionUnitGrid();
}

void ArmySetupPanel::RepositionUnitGrid() {
  // The rows are laid out before the scroll bars are updated, so the bar is worked out from the
  // new arrangement rather than the old one.
  if (auto* grid = On<UIGridExtended>(m_listGrid)) grid->Reposition();
  if (m_scrollView) m_scrollView->update_scrollbars(true);
}

// Estimates the list's height as 90 per row plus 70 per section, counting open, non-empty sections
// of owned units. Five assigned and three militia rows give 450 + 70 + 270 + 70 = 860, which
// passes the limit of 800 in OnDropItemClicked.
float ArmySetupPanel::ListHeight() const {
  float height = 0;
  auto add = [&](size_t count, bool open) {
    if (open && count > 0) height += static_cast<float>(count) * 90 + 70;
  };
  add(m_unitsInAssignedList.size(), m_unitsListAssignedSectionOpen);
  add(m_unitsInMilitiaList.size(), m_unitsListMilitiaSectionOpen);
  add(m_unitsInAvailableList.size(), m_unitsListAvailableSectionOpen);
  return height;
}

// Records a scroll for the frame step to carry out; the bar does not move within this call. The
// duration is 0.75 for the full range, so going from 0.2 to 0.6 takes 0.3.
void ArmySetupPanel::ScrollTo(float position, bool instant) {
  const float target = ScrollValueFor(position);
  const float old = m_scrollBar ? m_scrollBar->value : 0.0f;
  if (instant) {
    m_animatedScrollNewPosition = target;
    m_animatedScrollOldPosition = old;
    m_animatedScrollTimeLenght = std::fabs(target - old) * 0.75f;
    // An infinite timer is past any duration, so the next frame step writes the target value and
    // ends the animation in one go.
    m_animatedScrollTimer = std::numeric_limits<float>::infinity();
    m_animatingScrollView = true;
    return;
  }
  if (std::fabs(target - old) <= 0.01f) return;
  m_animatedScrollNewPosition = target;
  m_animatedScrollOldPosition = old;
  m_animatedScrollTimeLenght = std::fabs(target - old) * 0.75f;
  m_animatedScrollTimer = 0;
  m_animatingScrollView = true;
}

// Comparison used by the list grid: negative puts a before b. Section comes first, then the
// separator, then the chosen column, so changing the sort column never mixes sections.
int ArmySetupPanel::SortUnitList(engine::Transform* a, engine::Transform* b) const {
  const std::string& an = a->scene_object()->name();
  const std::string& bn = b->scene_object()->name();
  // Reads up to three leading digits and keeps the hundreds: "212 Swordsmen" gives 212 / 100 = 2
  // and "000 AttentionSeparator" gives 0. A name without digits falls into section 0.
  auto sectionOf = [](const std::string& name) {
    int32_t value = 0;
    for (size_t i = 0; i < std::min<size_t>(3, name.size()) && std::isdigit(static_cast<unsigned char>(name[i])); ++i)
      value = value * 10 + (name[i] - '0');
    return value / 100;
  };
  const int32_t as = sectionOf(an), bs = sectionOf(bn);
  if (as != bs) return as < bs ? -1 : 1;
  // The separator leads its section whatever the sort direction, which is why this is settled
  // before the direction is looked at.
  auto separator = [](const std::string& name) { return name.ends_with("Separator"); };
  if (separator(an) || separator(bn)) return separator(an) == separator(bn) ? 0 : separator(an) ? -1 : 1;
  const bool descending = m_unitListSortMode == UnitListSortMode::Decending;
  auto word = [](const std::string& name) {
    const size_t blank = name.find(' ');
    return blank == std::string::npos ? std::string() : name.substr(blank + 1);
  };
  auto sign = [](int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; };
  // Unowned types have no rank, experience or status to compare, so they are ordered by type name
  // whichever column is chosen; only the direction has an effect.
  if (!an.empty() && an[0] == '3') {
    const int c = sign(word(an).compare(word(bn)));
    return descending ? c : -c;
  }
  const ::MilitaryConfig* config = Config();
  auto unitOf = [&](engine::Transform* node) -> const Unit* {
    for (const auto& [id, item] : m_unitDictionary)
      if (item.Transform == node) return config ? config->GetUnit(id) : nullptr;
    return nullptr;
  };
  const Unit* ua = unitOf(a);
  const Unit* ub = unitOf(b);
  // Rows that cannot be traced to a unit compare as equal, which also protects the lookups below
  // from null units.
  if (!ua || !ub) return 0;
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  // Puts the larger key first: h(5, 3) is -1, so a precedes b. That is the descending order; the
  // return at the end negates it for ascending.
  auto h = [](int64_t ka, int64_t kb) { return ka < kb ? 1 : ka > kb ? -1 : 0; };
  // Reads the text shown in the row, so sorting by name or status follows the player's language
  // rather than internal names.
  auto text = [&](const Unit& u, const char* node) {
    const ListItem& item = m_unitDictionary.at(u.ID());
    engine::ui::Label* label = At<engine::ui::Label>(item.Transform, node);
    return label ? label->text : std::string();
  };
  int r = 0;
  switch (m_unitListSortType) {
    case UnitListSortType::Name: {
      const int c = sign(text(*ub, "NameLabel").compare(text(*ua, "NameLabel")));
      return descending ? c : -c;
    }
    case UnitListSortType::Rank:
      // Artillery has no rank to show and gets -1, which places it below units of rank 0 in
      // descending order. The skill and experience columns do the same.
      r = h(ua->IsArtillery() ? -1 : ua->RankIndex(), ub->IsArtillery() ? -1 : ub->RankIndex());
      break;
    case UnitListSortType::Attribs:
      r = state ? h(state->GetUnitStatsValue(*ua), state->GetUnitStatsValue(*ub)) : 0;
      break;
    case UnitListSortType::Skill: {
      if (!tuning) break;
      auto rank = [&](const Unit& u) { return u.IsArtillery() ? -1 : u.GetActiveSkillRank(*tuning); };
      auto value = [&](const Unit& u) { return u.IsArtillery() ? -1 : u.GetActiveSkillValue(*tuning); };
      // Ties are broken in steps: active skill rank, then skill value, then having a skill over
      // having none, then the skill's name. Without battle settings the result stays 0 and the
      // units count as equal.
      r = h(rank(*ua), rank(*ub));
      if (r == 0) r = h(value(*ua), value(*ub));
      if (r == 0) {
        const SkillType sa = ua->GetActiveSkillType(*tuning), sb = ub->GetActiveSkillType(*tuning);
        if (sa == SkillType::None && sb != SkillType::None) r = 1;
        else if (sa != SkillType::None && sb == SkillType::None) r = -1;
        else {
          auto name = [](const Unit& u, SkillType s) {
            return u.IsArtillery() ? std::string("ZZ") : std::string(engine::EnumNames<SkillType>::name(s));
          };
          r = sign(name(*ub, sb).compare(name(*ua, sa)));
        }
      }
      break;
    }
    case UnitListSortType::XP:
      r = h(ua->IsArtillery() ? -1 : ua->Experience(), ub->IsArtillery() ? -1 : ub->Experience());
      break;
    case UnitListSortType::Status: {
      auto status = [&](const Unit& u) {
        // "Z" and "ZZ" stand in for missing texts, so ascending order normally lists units with a
        // status first, then those with a blank one, then artillery.
        if (u.IsArtillery()) return std::string("ZZ");
        std::string s = text(u, "StatusLabel");
        return s.empty() ? std::string("Z") : s;
      };
      const int c = sign(status(*ub).compare(status(*ua)));
      return descending ? c : -c;
    }
  }
  return descending ? r : -r;
}

void ArmySetupPanel::OnHeaderClicked(UnitListSortType type) {
  auto toggle = [this] {
    m_unitListSortMode = m_unitListSortMode == UnitListSortMode::Ascending ? UnitListSortMode::Decending
                                                                             : UnitListSortMode::Ascending;
  };
  // A second click on the same header reverses the order. A new column starts in its natural
  // direction: names and statuses ascending, the numeric columns descending so that the highest
  // values come first.
  if (m_unitListSortType == type) {
    toggle();
  } else {
    m_unitListSortType = type;
    m_unitListSortMode = type == UnitListSortType::Name || type == UnitListSortType::Status
                             ? UnitListSortMode::Ascending
                             : UnitListSortMode::Decending;
  }
  RepositionUnitGrid();
}

void ArmySetupPanel::OnSectionHeaderClicked(ListSectionType section) {
  bool& open = SectionOpen(section);
  // The local variable is a reference to the panel's flag, and ApplySectionVisibility reads that
  // same flag, so the flip has to happen before the call.
  open = !open;
  ApplySectionVisibility(section);
  RepositionUnitGrid();
  if (!open) ScrollTo(0, true);
}

// ---- taps --------------------------------------------------------------------------------------------

void ArmySetupPanel::OnBackgroundClicked(engine::SceneObject&) {
  // In the tutorial a tap on the background keeps the current selection. A tap on a locked slot
  // ends up here too and follows the same rule.
  if (IsTutorialActive()) return;
  ClearSelection();
}

void ArmySetupPanel::OnExitClicked(engine::SceneObject&) {
  // The position is kept across closing: the frame step after the next Setup puts it back into the
  // bar.
  if (m_scrollBar) m_lastScrollValue = m_scrollBar->value;
  RemoveUnlockHighlight();
  HideCurrentPanel();
}

void ArmySetupPanel::OnListUnitClicked(engine::SceneObject& row) {
  auto* drag = row.get_component<MilitaryUnitDragDropItem>();
  if (!drag) return;
  SetSelectedUnit(drag->UnitID);
  // Marks that the chosen unit comes from the list, so the next tap on an unlocked slot places it
  // there, occupied or not.
  m_actionType = A::TappingScrollList;
  const ::MilitaryConfig* config = Config();
  const Unit* unit = config ? config->GetUnit(drag->UnitID) : nullptr;
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // The popup explains a unit that is cut off or unsupported. A wounded unit does not open it,
  // since its row already shows the healing time.
  if (unit && (unit->IsDisconnected() || (state && !state->IsUnitSupported(*unit)))) ShowDetachedUnitPopup(*unit);
}

void ArmySetupPanel::OnListUnitTypeClicked(engine::SceneObject& row) {
  // These rows carry no unit id, so the tapped type is found by comparing the row's transform with
  // the stored ones.
  for (const auto& [type, item] : m_nonPurchasedUnitDictionary)
    if (item.Transform == &row.transform()) {
      HidePopupPanels();
      m_currentSelectedId = m_selectedUnitID = -1;
      m_grid.ClearSlotInTheAir();
      if (m_unitRequirementsPopup) m_unitRequirementsPopup->Show(type, ClientRealmState());
    }
}

void ArmySetupPanel::OnDropItemClicked(engine::SceneObject& card) {
  auto* surface = card.get_component<MilitaryUnitDragDropSurface>();
  if (!surface) return;
  const int32_t x = surface->X, y = surface->Y;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // A locked slot reports what unlocks it, if the realm has such a text, and then acts as a tap on
  // the background, dropping the selection.
  if (!m_grid.IsSlotUnlocked(x, y)) {
    const GatedContentType gate = ::MilitaryConfig::GetGatedContentTypeForSlot(x, y);
    if (state && state->GatedContent())
      if (auto text = state->GatedContent()->UnlockRequirementsText(gate)) state->ShowMessage(*text);
    OnBackgroundClicked(card);
    return;
  }
  // The tap's meaning depends on the earlier one. A unit chosen on the grid moves to an empty
  // slot; a unit chosen in the list goes to any unlocked slot, swapping if needed; otherwise a tap
  // on an occupied slot selects its unit. The placement runs before ClearSelection, which resets
  // the id and action type it uses.
  const Unit* occupant = m_grid.GetUnitInSlot(x, y);
  bool gridTap = false;
  if (m_actionType == A::TappingButtonGrid && !occupant) {
    if (m_currentSelectedId >= 0) {
      m_grid.TryPlaceOrSwapItemsAtSlot(m_currentSelectedId, x, y, m_actionType);
      ClearSelection();
    }
  } else if (m_actionType == A::TappingScrollList) {
    m_grid.TryPlaceOrSwapItemsAtSlot(m_currentSelectedId, x, y, m_actionType);
    ClearSelection();
  } else if ((m_actionType == A::TappingButtonGrid || m_actionType == A::Idle) && occupant) {
    SelectFromGrid(x, y, occupant->ID());
    gridTap = true;
  }
  // The list follows a grid selection just when it is tall enough to need it and no other scroll
  // is running. Here occupant cannot be null, as gridTap is set only in the branch that tested it.
  if (gridTap && !m_animatingScrollView && ListHeight() > 800)
    if (auto it = m_unitDictionary.find(occupant->ID()); it != m_unitDictionary.end() && it->second.Transform)
      ScrollTo(it->second.Transform->local_position().y, false);
}

void ArmySetupPanel::OnRemoveClicked(engine::SceneObject& button) {
  // The remove button is a child of the card, and the slot position and unit id sit on the card's
  // components, hence the step up to the parent.
  engine::Transform* card = button.transform().parent();
  auto* surface = card ? On<MilitaryUnitDragDropSurface>(card) : nullptr;
  auto* drag = card ? On<MilitaryUnitDragDropItem>(card) : nullptr;
  if (!surface || !drag) return;
  m_grid.RemoveUnitfromDropButtons(drag->UnitID, surface->Y, true);
  ClearSelection();
  // The removal goes to the realm straight away rather than waiting for the panel to close.
  ApplyChanges();
}

// ---- the working army's changes ----------------------------------------------------------------------

void ArmySetupPanel::ApplyChanges() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // Without a realm state or config there is nowhere to store the army, and the call does nothing.
  // The assignment is written into the config before the order is issued, so the order goes out
  // with the config already up to date.
  if (!state || !state->MilitaryConfig) return;
  state->MilitaryConfig->SetAssignedUnits(m_grid.AssignmentCopy());
  state->IssueArmyConfigOrder();
}

void ArmySetupPanel::OnSlotCleared(int32_t x, int32_t y, bool animate) {
  m_dirty = true;
  UIArmyLayout::UnitSlot* slot = m_dropButtons[x][y].get();
  if (animate) {
    slot->RemovalTimer = 0;
    // A slot may appear in this list once. Clearing it again during the fade just restarts the
    // timer, while a second entry would advance the same timer twice per step.
    if (std::find(m_clearingItems.begin(), m_clearingItems.end(), slot) == m_clearingItems.end())
      m_clearingItems.push_back(slot);
  } else {
    SetAlpha(slot->UnitIcon, 0);
    SetAlpha(slot->WarningIcon, 0);
    SetAlpha(slot->RankLabel, 0);
    SetShown(slot->Highlight, false);
  }
}

void ArmySetupPanel::OnUnitSet(int32_t id, int32_t x, int32_t y, bool animate) {
  m_dirty = true;
  // The slot is fetched for the unit's new position; an id unknown to the grid leaves the card
  // unchanged, although the panel is already marked dirty.
  UIArmyLayout::UnitSlot* slot = m_dropButtons[x][y].get();
  if (!m_grid.GetUnit(id)) return;
  if (slot->DropItem) slot->DropItem->UnitID = id;
  // Stops a fade still running on this slot. Left in place, it would keep lowering the alpha of
  // the new unit and make UpdateDropButtons skip the card.
  std::erase(m_clearingItems, slot);
  SetAlpha(slot->UnitIcon, 1);
  SetAlpha(slot->RankLabel, 1);
  if (animate) {
    slot->FlashingTimer = 0;
    if (std::find(m_highlightingSurfaces.begin(), m_highlightingSurfaces.end(), slot) == m_highlightingSurfaces.end())
      m_highlightingSurfaces.push_back(slot);
  } else {
    std::erase(m_highlightingSurfaces, slot);
  }
  // Rebuilds now instead of at the next frame step, so the unit's row changes section together
  // with the card.
  BuildUnitsList();
}

void ArmySetupPanel::OnUnitSlid(int32_t fromX, int32_t toX, int32_t y, bool animate) {
  if (!animate) return;
  UIArmyLayout::UnitSlot* from = m_dropButtons[fromX][y].get();
  UIArmyLayout::UnitSlot* to = m_dropButtons[toX][y].get();
  // Takes the first idle ghost. If none is free or an icon is missing, the slide is simply not
  // shown; the move itself does not depend on it.
  auto ghost = std::find_if(m_movingItemsPool.begin(), m_movingItemsPool.end(), [](const GhostItem& g) { return !g.Used; });
  if (ghost == m_movingItemsPool.end() || !ghost->UnitIcon || !from->UnitIcon || !to->UnitIcon) return;
  ghost->Used = true;
  ghost->AnimationTimer = 0;
  ghost->UnitIcon->set_sprite_name(from->UnitIcon->sprite_name);
  auto parentPosition = [](engine::ui::Sprite* icon) {
    engine::Transform* parent = icon->scene_object()->transform().parent();
    return parent ? parent->position() : icon->scene_object()->transform().position();
  };
  ghost->StartPosition = parentPosition(from->UnitIcon);
  ghost->EndPosition = parentPosition(to->UnitIcon);
  ghost->UnitIcon->scene_object()->transform().set_position(ghost->StartPosition);
  SetShown(ghost->UnitIcon, true);
  std::erase_if(m_movingItems, [to](const auto& entry) { return entry.first == to; });
  // While this entry exists UpdateDropButtons treats the target as receiving and keeps its card
  // empty, so the unit appears there once the ghost has arrived and not twice.
  m_movingItems.emplace_back(to, &*ghost);
}

// ---- dragging ----------------------------------------------------------------------------------------

void ArmySetupPanel::StartDrag(int32_t unitId, engine::Transform* itemTransfrom, MilitaryUnitDragDropItem::ItemType type) {
  // Comes first because it clears the slot in the air, which the grid branch below sets to the
  // card the drag started from.
  SetSelectedUnit(unitId);
  // Counts what the drag took out of the army. ReleaseDrag uses it to decide whether a drop
  // outside the slots has something to put back.
  m_deletedItemsInDropSurface = 0;
  if (type == MilitaryUnitDragDropItem::ItemType::ScrollList) {
    m_actionType = A::DraggingScrollList;
    m_deletedItemsInDropSurface = m_grid.ClearUnitInDropButtons(unitId, true);
  } else {
    m_actionType = A::DraggingButtonGrid;
    if (auto* surface = On<MilitaryUnitDragDropSurface>(itemTransfrom)) {
      m_grid.SetSlotInTheAir(surface->X, surface->Y);
      m_deletedItemsInDropSurface = m_grid.ClearUnitInGrid(surface->X, surface->Y, false);
    }
  }
  // Hides the contents of the dragged row or card, so that the unit is seen at the pointer and not
  // in both places.
  if (itemTransfrom)
    for (int i = 0; i < itemTransfrom->child_count(); ++i) itemTransfrom->get_child(i)->scene_object()->set_active(false);
  const Unit* unit = m_grid.GetUnit(unitId);
  if (m_dragImage) {
    SetShown(m_dragImage->Background, true);
    SetShown(m_dragImage->Highlight, true);
    SetShown(m_dragImage->WarningIcon, false);
    if (unit) {
      m_dragImage->SetRankText(unit->Type(), unit->RankIndex());
      SetShown(m_dragImage->RankLabel, !unit->IsArtillery());
      if (auto sprite = UnitTypeInfo::GetPortraitSpriteName(unit->Type(), false); sprite && m_dragImage->UnitIcon)
        m_dragImage->UnitIcon->set_sprite_name(*sprite);
    }
  }
  Sound("realm_ui_army_drag");
}

void ArmySetupPanel::UpdateDrag() {
  if (!m_dragImage || !m_dragImage->Background) return;
  float scale = 1;
  if (engine::Transform* gameUi = TransformHelpers::FindIncludingInactive(ClientComponent::UIRoot.get(), "GameUI"))
    scale = gameUi->local_scale().x;
  if (Client::IsSmallScreen() && Client::DisplaySettings())
    scale *= Client::DisplaySettings()->SmallScreenSettings.ModalPanelsScale;
  // Avoids a division by zero when the interface is scaled to nothing. In the normal case a scale
  // of 0.5 turns a pointer x of 300 into a local x of 600, which appears at 300 again after
  // scaling.
  if (scale == 0) scale = 1;
  const engine::Vector2 pointer = VistraHelpers::MousePos();
  m_dragImage->Background->scene_object()->transform().set_local_position({pointer.x / scale, pointer.y / scale, 0});
}

void ArmySetupPanel::ReleaseDrag(int32_t unitId, MilitaryUnitDragDropSurface* surface) {
  // On a slot the unit is placed or swapped. Elsewhere a unit that was lifted from a remembered
  // slot goes back to it. Both need the action type or the slot in the air, so ClearSelection has
  // to wait until afterwards.
  if (surface) {
    m_grid.TryPlaceOrSwapItemsAtSlot(unitId, surface->X, surface->Y, m_actionType);
  } else if (m_deletedItemsInDropSurface > 0 && m_grid.HasSlotInTheAir()) {
    const IntVector2 origin = m_grid.SlotInTheAir();
    m_grid.SetUnitInSlot(unitId, origin.X, origin.Y, true);
  }
  ClearSelection();
  if (m_dragImage) SetShown(m_dragImage->Background, false);
  Sound("realm_ui_army_drop");
}

void ArmySetupPanel::OnHoverSlot(MilitaryUnitButton*, UIArmyLayout::UnitSlot* unitSlot, bool isOver) {
  if (m_actionType == A::Idle || m_currentSelectedId < 0 || !unitSlot || !unitSlot->DropSurface) return;
  const Unit* selected = m_grid.GetUnit(m_currentSelectedId);
  const int32_t x = unitSlot->DropSurface->X, y = unitSlot->DropSurface->Y;
  // Hovering a non-artillery unit over column 2 is ignored while column 1 of that row is empty.
  // The exception is a unit lifted from column 1 of the same row: it left that slot empty itself,
  // so origin.X + 1 == 2 lets it through.
  if (isOver && x == 2 && selected && !selected->IsArtillery() && !m_grid.GetUnitInSlot(1, y)) {
    const IntVector2 origin = m_grid.SlotInTheAir();
    if (!(origin.Y == y && origin.X + 1 == x)) return;
  }
  m_hoveringTimer = 0;
  SetOverbright(unitSlot->Highlight, 0);
  SetOverbright(unitSlot->UnitIcon, 0);
  // Leaving a slot clears the hover only if that slot is still the current one, so a late leave
  // event from the old slot does not cancel the new one.
  m_hoveringSurface = isOver ? unitSlot : (m_hoveringSurface == unitSlot ? nullptr : m_hoveringSurface);
}

// ---- the frame step ----------------------------------------------------------------------------------

void ArmySetupPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  if (m_unitRequirementsPopup && m_unitRequirementsPopup->Active()) m_unitRequirementsPopup->FramestepUpdate();
  ApplySectionVisibility(ListSectionType::RecruitedUnits);
  const ::MilitaryConfig* config = Config();
  // Healing times run down without making the panel dirty, so the rows of units that cannot battle
  // are refreshed on every step.
  if (config)
    for (int32_t id : m_unitsInWoundedList)
      if (const Unit* unit = config->GetUnit(id))
        if (auto it = m_unitDictionary.find(id); it != m_unitDictionary.end()) UpdateItemInList(it.value(), *unit);
  if (config) {
    const auto& units = const_cast<::MilitaryConfig*>(config)->GetAvailableUnits();
    // The size is compared first, and a difference sets m_dirty, which keeps the loop below from
    // running. Indexing m_unitsCache therefore stays within its bounds.
    if (units.size() != m_unitsCache.size()) m_dirty = true;
    for (size_t i = 0; !m_dirty && i < units.size(); ++i) {
      const Unit* unit = units[i].get();
      const CachedUnit& cached = m_unitsCache[i];
      if (!unit || unit->ID() != cached.Id || IsWounded(unit->ID()) != cached.Wounded ||
          unit->IsDisconnected() != cached.Disconnected || UnitCanBattle(*unit) != cached.Supported)
        m_dirty = true;
    }
  }
  if (m_dirty) {
    // m_dirtyTimes stretches one dirty mark over further steps. With 2, the lists are rebuilt on
    // this step and the next two: the count goes 2, 1, 0, and the step that finds 0 clears the
    // mark.
    if (m_dirtyTimes < 1) m_dirty = false;
    else --m_dirtyTimes;
    BuildUnitsList();
  }
  UpdateRowColours();
  UpdateDropButtons();
  UpdateButtons();
  m_absoluteScrolling = (m_absoluteScrolling + 1) % 10000;
  // Restores the saved scroll position once Setup has reset the counter to zero. It runs before
  // the scroll animation below, which has the last word on the bar's value if one is active.
  if (m_scrollBar && m_absoluteScrolling <= 1) m_scrollBar->set_value(m_lastScrollValue);
  UpdateAnimations(deltaTime);
  if (m_animatingScrollView) {
    m_animatedScrollTimer += deltaTime;
    // A duration of zero counts as finished, which avoids dividing by it. The sine below makes the
    // movement slow down at the end: at half time, t = 0.5 has already covered about 0.71 of the
    // way.
    const float t = m_animatedScrollTimeLenght > 0 ? std::clamp(m_animatedScrollTimer / m_animatedScrollTimeLenght, 0.0f, 1.0f) : 1.0f;
    const float value = m_animatedScrollOldPosition +
                        (m_animatedScrollNewPosition - m_animatedScrollOldPosition) * std::sin(t * 3.14159265f / 2);
    if (m_scrollBar) m_scrollBar->set_value(value);
    if (m_animatedScrollTimer >= m_animatedScrollTimeLenght) {
      m_animatingScrollView = false;
      // Writes the exact target at the end, so rounding in the sine leaves no remainder.
      if (m_scrollBar) m_scrollBar->set_value(m_animatedScrollNewPosition);
    }
  }
  UpdateHeaderColours();
}

void ArmySetupPanel::UpdateRowColours() {
  const ClientRealmUISetup* settings = Settings();
  if (!settings) return;
  for (auto& [id, item] : m_unitDictionary) {
    const bool inArmy = m_grid.IsUnitInArmy(id);
    // Selection outranks army membership, which outranks the plain colour. The font uses
    // m_selectedUnitID instead, so its highlight needs a unit the config knows.
    SetColour(item.Background, id == m_currentSelectedId ? settings->ArmySetupPanelListHighlightColor
                               : inArmy                  ? settings->ArmySetupPanelListUsedColor
                                                         : settings->ArmySetupPanelListUnusedColor);
    const engine::Color font =
        id == m_selectedUnitID || !inArmy ? engine::Color::white() : settings->ArmySetupPanelListUsedFontColor;
    for (engine::ui::Widget* w : std::initializer_list<engine::ui::Widget*>{item.Name, item.Stats, item.Skill,
                                                                             item.RankLabel, item.Status})
      SetColour(w, font);
  }
}

void ArmySetupPanel::UpdateSlotHighlight(UIArmyLayout::UnitSlot& slot, const Unit* unit) {
  // Starts by hiding the highlight, so callers that want one must show it after this call. What
  // remains is the tint on units that cannot battle.
  SetShown(slot.Highlight, false);
  const ClientRealmUISetup* settings = Settings();
  if (unit && !UnitCanBattle(*unit) && settings) SetColour(slot.UnitIcon, settings->ArmySetupPanelInjuredColor);
}

void ArmySetupPanel::UpdateDropButtons() {
  const ClientRealmUISetup* settings = Settings();
  const bool tutorial = IsTutorialActive();
  // A busy slot is still fading out a removed unit; a receiving slot is the target of a sliding
  // ghost. The first pass below paints card contents around these two states, and the second sets
  // input and highlights.
  auto busy = [this](UIArmyLayout::UnitSlot* slot) {
    return std::find(m_clearingItems.begin(), m_clearingItems.end(), slot) != m_clearingItems.end();
  };
  auto receiving = [this](UIArmyLayout::UnitSlot* slot) {
    return std::any_of(m_movingItems.begin(), m_movingItems.end(), [slot](const auto& e) { return e.first == slot; });
  };
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 3; ++x) {
      UIArmyLayout::UnitSlot& slot = *m_dropButtons[x][y];
      const Unit* unit = m_grid.GetUnitInSlot(x, y);
      if (!unit || busy(&slot) || receiving(&slot)) {
        // A fading card is left alone because the animation still needs its icon. Empty cards and
        // cards waiting for a ghost are wiped.
        if (!busy(&slot)) slot.CleanCard();
        continue;
      }
      const bool canBattle = UnitCanBattle(*unit);
      if (slot.UnitIcon) {
        if (auto sprite = UnitTypeInfo::GetPortraitSpriteName(unit->Type(), false)) slot.UnitIcon->set_sprite_name(*sprite);
        slot.UnitIcon->set_color(canBattle || !settings ? engine::Color::white() : settings->ArmySetupPanelInjuredColor);
      }
      slot.SetRankText(unit->Type(), unit->RankIndex());
      SetAlpha(slot.WarningIcon, canBattle ? 0.0f : 1.0f);
      SetShown(slot.WarningIcon, !canBattle);
      SetShown(slot.UnitIcon, true);
      SetShown(slot.RankLabel, !unit->IsArtillery());
    }

  // State of a slot with no drop on offer. An empty unlocked card takes no clicks, while a locked
  // one stays clickable so that a tap can show its unlock requirement. The anyDrag flag permits
  // dragging even during the tutorial.
  auto plain = [&](UIArmyLayout::UnitSlot& slot, const Unit* unit, bool unlocked, bool anyDrag) {
    const bool emptyOpen = !unit && unlocked;
    Enable(slot.Button, !emptyOpen);
    const bool disabled = slot.Button && m_manager.IsButtonDisabled(*slot.Button->scene_object());
    if (slot.Collider) slot.Collider->enabled = !emptyOpen && !disabled;
    if (slot.RemoveButton)
      if (auto* c = slot.RemoveButton->scene_object()->get_component<engine::Collider>()) c->enabled = !disabled;
    if (slot.DropItem) {
      slot.DropItem->set_enabled(unit && (anyDrag || !tutorial));
      slot.DropItem->UnitID = unit ? unit->ID() : -1;
    }
  };
  // Requires both a list row and a unit known to the grid, so a selection whose unit has vanished
  // is treated as no selection at all.
  const Unit* selected = m_currentSelectedId >= 0 && m_unitDictionary.contains(m_currentSelectedId)
                             ? m_grid.GetUnit(m_currentSelectedId)
                             : nullptr;
  const bool dragging = m_actionType == A::DraggingScrollList || m_actionType == A::DraggingButtonGrid;
  const IntVector2 air = m_grid.SlotInTheAir();
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 3; ++x) {
      UIArmyLayout::UnitSlot& slot = *m_dropButtons[x][y];
      const Unit* unit = m_grid.GetUnitInSlot(x, y);
      const bool unlocked = m_grid.IsSlotUnlocked(x, y);
      if (!selected) {
        plain(slot, unit, unlocked, false);
        SetShown(slot.RemoveButton, unit && !busy(&slot) && !receiving(&slot));
        UpdateSlotHighlight(slot, unit);
        continue;
      }
      // The card of the selected unit, or the one it was lifted from: during a drag it just loses
      // its remove button, otherwise it gets the selection highlight.
      if ((unit && unit->ID() == m_currentSelectedId) || (air.X == x && air.Y == y)) {
        if (dragging) {
          SetShown(slot.RemoveButton, false);
        } else {
          if (settings) SetColour(slot.Highlight, settings->ArmySetupPanelDropHighlightColor);
          SetShown(slot.Highlight, true);
        }
        continue;
      }
      UpdateSlotHighlight(slot, unit);
      if (m_actionType == A::Idle || m_actionType == A::TappingButtonGrid) {
        plain(slot, unit, unlocked, true);
        UpdateSlotHighlight(slot, unit);
        continue;
      }
      bool available = false;
      // A unit tapped in the list that already stands in the army is offered no slots; the other
      // cases ask the working grid, which knows the placement rules.
      if (m_actionType == A::TappingScrollList && m_grid.IsUnitInArmy(m_currentSelectedId))
        available = false;
      else
        available = m_grid.IsSlotAvailableForAction(m_actionType, m_currentSelectedId, x, y);
      if (available) {
        Enable(slot.Button, true);
        const bool disabled = slot.Button && m_manager.IsButtonDisabled(*slot.Button->scene_object());
        if (slot.Collider) slot.Collider->enabled = !disabled;
        if (slot.RemoveButton)
          if (auto* c = slot.RemoveButton->scene_object()->get_component<engine::Collider>()) c->enabled = !disabled;
        if (slot.DropItem) slot.DropItem->set_enabled(unit && !tutorial);
        if (settings) SetColour(slot.Highlight, settings->ArmySetupPanelDropUsedColor);
        SetShown(slot.Highlight, true);
      } else {
        // A slot that cannot take the unit is closed completely, collider included, so taps do not
        // reach it while the selection lasts.
        Enable(slot.Button, false);
        if (slot.Collider) slot.Collider->enabled = false;
        if (slot.DropItem) slot.DropItem->set_enabled(false);
        SetShown(slot.Highlight, false);
      }
    }
}

int32_t ArmySetupPanel::HealAllCost() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  // The state pointer may be used here because tuning is non-null only when it came from a state.
  // Missing heal settings give a cost of 0.
  return tuning && tuning->HealSettings ? state->GetHealAllUnitsGoldCost(*tuning->HealSettings) : 0;
}

int32_t ArmySetupPanel::HealOneCost(int32_t id) const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  return tuning && tuning->HealSettings ? state->GetHealSingleUnitGoldCost(*tuning->HealSettings, id) : 0;
}

void ArmySetupPanel::UpdateButtons() {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  // True means that state, tuning and its HealSettings all exist, so it has to stand before the
  // calls below that dereference them.
  const bool healSettings = tuning && tuning->HealSettings;
  auto allowed = [this](engine::ui::Button* b) { return b && TutorialEnabled(*b->scene_object()); };
  Enable(m_healAllButton, allowed(m_healAllButton) && healSettings && state->CanHealAllUnits(*tuning->HealSettings));
  SetText(m_healAllValue, std::to_string(HealAllCost()));
  const Unit* selected = SelectedUnit();
  if (selected) {
    Enable(m_upgradeButton, allowed(m_upgradeButton) && !selected->IsArtillery());
    Enable(m_healButton,
           allowed(m_healButton) && healSettings && state->CanHealUnit(*tuning->HealSettings, selected->ID()));
    SetText(m_healValue, std::to_string(HealOneCost(selected->ID())));
    // Militia and disconnected units have no locate button, and it is also hidden throughout the
    // tutorial.
    if (m_locateButton)
      SetShown(m_locateButton, !selected->IsMilitia() && !selected->IsDisconnected() && !IsTutorialActive());
  } else {
    Enable(m_upgradeButton, false);
    Enable(m_healButton, false);
    if (m_locateButton) SetShown(m_locateButton, false);
    SetText(m_healValue, "0");
  }
  if (m_disbandButton) {
    SetShown(m_disbandButton, selected && !selected->IsMilitia());
    Enable(m_disbandButton, allowed(m_disbandButton));
  }
  // Buttons may have appeared or vanished above, so the row is laid out again to close or open the
  // gaps.
  if (engine::Transform* centre = Find(Transform(), "CenterButtons"))
    if (auto* grid = On<UIGridExtended>(centre)) grid->Reposition();
}

void ArmySetupPanel::UpdateAnimations(float deltaTime) {
  const ClientRealmUISetup* settings = Settings();
  // Every duration and the pulse frequency come from these settings, so without them no timer
  // advances.
  if (!settings) return;
  auto busy = [this](UIArmyLayout::UnitSlot* slot) {
    return std::find(m_clearingItems.begin(), m_clearingItems.end(), slot) != m_clearingItems.end() ||
           std::any_of(m_movingItems.begin(), m_movingItems.end(), [slot](const auto& e) { return e.first == slot; });
  };
  if (m_hoveringSurface && m_actionType != A::Idle) {
    m_hoveringTimer += deltaTime;
    // The absolute value turns the sine into a pulse between 0 and 1, with no negative half.
    const float v = std::fabs(std::sin(m_hoveringTimer * settings->ArmySetupPanelDropHighlightFrequency));
    SetOverbright(m_hoveringSurface->Highlight, v);
    SetOverbright(m_hoveringSurface->UnitIcon, v);
  }
  for (auto it = m_highlightingSurfaces.begin(); it != m_highlightingSurfaces.end(); ++it) {
    UIArmyLayout::UnitSlot* slot = *it;
    // The flash waits for a running fade or slide: its timer does not advance meanwhile, so it
    // plays in full once the unit is really on the card.
    if (busy(slot)) continue;
    slot->FlashingTimer += deltaTime;
    const float length = settings->ArmySetupPanelDropHighlightAnimationLength;
    // Starts at full glow and fades evenly: with a length of 0.4 and a timer of 0.1 the value is 1
    // - 0.25 = 0.75.
    SetOverbright(slot->UnitIcon, length > 0 ? std::clamp(1 - slot->FlashingTimer / length, 0.0f, 1.0f) : 0.0f);
    SetAlpha(slot->RankLabel, 1);
    if (slot->DropSurface)
      if (const Unit* unit = m_grid.GetUnitInSlot(slot->DropSurface->X, slot->DropSurface->Y)) {
        const bool cannot = !UnitCanBattle(*unit);
        SetShown(slot->Highlight, cannot);
        SetShown(slot->WarningIcon, cannot);
        SetAlpha(slot->WarningIcon, 1);
      }
    if (slot->FlashingTimer >= length) {
      // Erasing invalidates the iterator, so the loop ends here and the entries behind it continue
      // on the next step. The two loops below work the same way.
      m_highlightingSurfaces.erase(it);
      break;
    }
  }
  for (auto it = m_clearingItems.begin(); it != m_clearingItems.end(); ++it) {
    UIArmyLayout::UnitSlot* slot = *it;
    const float length = settings->ArmySetupPanelDropHidingAnimationLength;
    // Worked out before the timer advances, so the first step of a removal still shows the card at
    // full strength.
    const float v = length > 0 ? std::clamp(1 - slot->RemovalTimer / length, 0.0f, 1.0f) : 0.0f;
    slot->RemovalTimer += deltaTime;
    SetAlpha(slot->UnitIcon, v);
    SetAlpha(slot->WarningIcon, v);
    SetAlpha(slot->RankLabel, v);
    SetShown(slot->Highlight, false);
    if (slot->RemovalTimer >= length) {
      m_clearingItems.erase(it);
      break;
    }
  }
  for (auto it = m_movingItems.begin(); it != m_movingItems.end(); ++it) {
    GhostItem* ghost = it->second;
    ghost->AnimationTimer += deltaTime;
    const float length = settings->ArmySetupPanelDropMovingAnimationLength;
    const float t = length > 0 ? std::sin(std::min(1.0f, ghost->AnimationTimer / length) * 3.14159265f / 2) : 1.0f;
    if (ghost->UnitIcon)
      ghost->UnitIcon->scene_object()->transform().set_position(ghost->StartPosition +
                                                                (ghost->EndPosition - ghost->StartPosition) * t);
    if (ghost->AnimationTimer >= length) {
      // Hands the ghost back to the pool. With the entry gone the target slot no longer counts as
      // receiving, and the next frame step paints the unit on its card.
      ghost->Used = false;
      SetShown(ghost->UnitIcon, false);
      m_movingItems.erase(it);
      break;
    }
  }
}

void ArmySetupPanel::UpdateHeaderColours() {
  for (size_t i = 0; i < m_headerButtons.size(); ++i) {
    engine::ui::Button* header = m_headerButtons[i];
    if (!header) continue;
    const engine::Color colour = static_cast<int32_t>(i) == static_cast<int32_t>(m_unitListSortType)
                                     ? engine::Color::white()
                                     : kGrey;
    // The button's default colour is changed along with the widget's present colour, so the two
    // agree.
    header->default_color = colour;
    if (auto* widget = header->scene_object()->get_component<engine::ui::Widget>()) widget->set_color(colour);
  }
}

// ---- actions -----------------------------------------------------------------------------------------

void ArmySetupPanel::OnHealClicked(engine::SceneObject&) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (const Unit* unit = SelectedUnit(); unit && state) state->IssueHealUnit(unit);
}

void ArmySetupPanel::OnHealAllClicked(engine::SceneObject&) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueHealAllUnits();
}

void ArmySetupPanel::OnUpgradeClicked(engine::SceneObject&) {
  const Unit* unit = SelectedUnit();
  if (!unit) return;
  // The working army is stored before the panel closes, because the next Setup empties it and
  // reloads it from the config; unsent moves would be lost.
  ApplyChanges();
  if (m_scrollBar) m_lastScrollValue = m_scrollBar->value;
  RemoveUnlockHighlight();
  HideCurrentPanel();
  m_manager.TryShowUnitCustomizationPanel(unit, true);
}

void ArmySetupPanel::OnLocateClicked(engine::SceneObject&) {
  HideCurrentPanel();
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const Unit* unit = SelectedUnit();
  if (!state || !unit) return;
  VorudizovEdade::GridCell* cell = state->HexGrid() ? state->HexGrid()->GetCell(unit->GridCellX(), unit->GridCellY()) : nullptr;
  if (!cell) return;
  // The camera pans only if the realm accepts the new selection, so the view does not drift to a
  // cell that is not selected.
  if (state->TryChangeSelection(SelectionItem::CellSelection(*cell)))
    if (const auto* client = ClientGridCell::Of(cell)) state->TryPanCamera(client->Position, 0.5f, -1.0f, {});
}

void ArmySetupPanel::OnDisbandClick(engine::SceneObject&) {
  const Unit* unit = SelectedUnit();
  if (!unit) return;
  // The selected id must survive this hide: OnDisbandConfirmed looks the unit up again through
  // SelectedUnit once the player has agreed.
  HideCurrentPanel();
  m_manager.TryShowConfirmDisbandUnitPanel(std::make_shared<ConfirmDisbandUnitPanelInitialiser>(
      Localize(L::ArmySetup_Disband_Title),
      Localize(unit->IsArtillery() ? L::ArmySetup_DisbandArtillery_Confirm : L::ArmySetup_Disband_Confirm),
      Localize(L::UI_Action_Confirm), unit->Type(), unit->RankIndex(), [this](engine::SceneObject&) { OnDisbandConfirmed(); },
      [this](engine::SceneObject&) { OnDisbandCanceled(); }));
}

void ArmySetupPanel::OnDisbandConfirmed() {
  RemoveUnlockHighlight();
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const Unit* unit = SelectedUnit();
  if (!state || !unit) return;
  // The id is copied for the clean-up steps below, which work on the panel's records and leave the
  // unit in the config; the pointer is still needed for the disband order.
  const int32_t id = unit->ID();
  // A unit outside the army has no entry and skips this. For an assigned one the grid clears the
  // card without a fade, before the entry disappears in ClearUnitEverywhere.
  if (const ArmyWorkingGrid::Entry* entry = m_grid.GetSlotWithUnit(id))
    m_grid.RemoveUnitfromDropButtons(id, entry->SlotY, false);
  ClearUnitEverywhere(id);
  // The army without the unit is sent first and the disband order second, so the assignment no
  // longer names the unit when it is disbanded.
  ApplyChanges();
  m_manager.HidePanel(GamePanelType::AdvanceConfirmationPanel);
  SetSelectedUnit(-1);
  state->IssueDisbandUnitFromBuilding(unit);
  HideCurrentPanel();
  m_manager.TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Army, nullptr);
  m_dirtyTimes = 2;
}

void ArmySetupPanel::OnDisbandCanceled() {
  m_manager.HidePanel(GamePanelType::AdvanceConfirmationPanel);
  // Cancelling changes no data. The army tab was hidden when the question was asked, so it is
  // opened again through the setups group.
  HideCurrentPanel();
  m_manager.TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Army, nullptr);
}

// ---- disabled clicks ---------------------------------------------------------------------------------

void ArmySetupPanel::OnHealClickedWhenDisabled(engine::SceneObject& button) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  const Unit* unit = SelectedUnit();
  // The checks run from the general reason to the particular one, and the first that fits is the
  // one shown: nobody is wounded, nothing is selected, this unit is healthy, too little gold. If
  // none fits, no message appears.
  if (!state->HasWoundedUnits()) return state->ShowMessage(L::ArmySetup_Message_NoHealUnits);
  if (!unit) return state->ShowMessage(L::ArmySetup_Message_NoUnitSelected);
  if (!IsWounded(unit->ID())) return state->ShowMessage(L::ArmySetup_Message_NoHealUnit);
  const int32_t cost = HealOneCost(unit->ID());
  if (state->GetResourceAmount(ResourceType::Gold) < cost) ShowInsufficientResourcesMessage(&button, cost, false);
}

void ArmySetupPanel::OnHealAllClickedWhenDisabled(engine::SceneObject& button) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  if (!state->HasWoundedUnits()) return state->ShowMessage(L::ArmySetup_Message_NoHealUnits);
  // This is the same figure the panel displays, so the missing amount in the message agrees with
  // the price beside the button.
  const int32_t cost = HealAllCost();
  if (state->GetResourceAmount(ResourceType::Gold) < cost) ShowInsufficientResourcesMessage(&button, cost, false);
}

void ArmySetupPanel::OnDisbandClickedWhenDisabled(engine::SceneObject&) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
    state->ShowMessage(SelectedUnit() ? L::ArmySetup_Message_DisbandBasic : L::ArmySetup_Message_NoUnitSelected);
}

void ArmySetupPanel::OnDetailsClickedWhenDisabled(engine::SceneObject&) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  const Unit* unit = SelectedUnit();
  if (!unit) return state->ShowMessage(L::ArmySetup_Message_NoUnitSelected);
  // Militia is tested before artillery, so a unit that is both would get the message about basic
  // units.
  if (unit->IsMilitia()) return state->ShowMessage(L::ArmySetup_Message_CustomiseBasic);
  if (unit->IsArtillery()) return state->ShowMessage(L::ArmySetup_Message_CustomiseArtillery);
}

void ArmySetupPanel::OnLocateClickedWhenDisabled(engine::SceneObject&) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
    state->ShowMessage(L::ArmySetup_Message_NoBuilding);
}

// ---- the detached-unit popup -------------------------------------------------------------------------

DetachedUnitPopup::DetachedUnitPopup(ArmySetupPanel& parentPanel, engine::Transform* transform)
    : m_transform(transform), m_parentPanel(parentPanel) {
  Hook(Find(m_transform, "Confirm"), [this](engine::SceneObject&) { OnConfirmClicked(); });
  // The popup starts hidden and waits for Show, whatever state the scene was saved in.
  SetShown(m_transform, false);
}

// Looks at the popup's own flag, so it still counts as active while a parent above it is hidden.
bool DetachedUnitPopup::Active() const { return m_transform && m_transform->scene_object()->self_active(); }

void DetachedUnitPopup::Hide() { SetShown(m_transform, false); }

// Closing goes through the parent panel, which hides the unit requirements popup together with
// this one.
void DetachedUnitPopup::OnConfirmClicked() { m_parentPanel.HidePopupPanels(); }

void DetachedUnitPopup::Show(const Unit& unit, const ::ZarizadirEzoder::ClientRealmState* state) {
  if (!m_transform) return;
  const std::string building =
      Localize(ClientGridCell::GetLocalizedNameID(UnitTypeInfo::GetCellTypeFromUnitType(unit.Type()), false,
                                                  ResourceType::Count));
  // Picks between two sets of texts. Disconnection takes precedence: a unit that is both cut off
  // and unsupported is described as detached. Both sets are filled with the name of the building
  // belonging to the unit's type.
  const bool detached = unit.IsDisconnected();
  SetText(At<engine::ui::Label>(m_transform, "DetachedLabel"),
          StringFormat(Localize(detached ? L::ArmySetup_Header_Detached : L::ArmySetup_Header_Unsupported), building));
  SetText(At<engine::ui::Label>(m_transform, "UnitDesc"),
          StringFormat(Localize(detached ? L::ArmySetup_Description_Detached : L::ArmySetup_Description_Unsupported),
                       building));
  SetText(At<engine::ui::Label>(Find(m_transform, "UnitName"), "NameLabel"),
          Localize(UnitTypeInfo::GetNameLocalizedStringID(unit.Type())));
  if (auto* portrait = At<engine::ui::Sprite>(Find(m_transform, "Unit"), "Portrait"))
    if (auto sprite = UnitTypeInfo::GetPortraitSpriteName(unit.Type(), false)) portrait->set_sprite_name(*sprite);
  engine::ui::Label* stats = At<engine::ui::Label>(m_transform, "StatsLabel");
  SetText(stats, state ? state->GetUnitStatsString(unit) : std::string());
  if (stats)
    if (engine::Transform* parent = stats->scene_object()->transform().parent()) SetShown(parent, !unit.IsArtillery());
  // Shown last, after the texts and the portrait have been set, so the previous unit's details do
  // not appear first.
  SetShown(m_transform, true);
  if (auto* panel = m_transform->scene_object()->get_component<engine::ui::Panel>()) panel->set_overbright(0.33f);
}

}  // namespace ZarizadirEzoder
