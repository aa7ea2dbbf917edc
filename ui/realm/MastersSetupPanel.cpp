/*
 * Builds a list of masters and keeps it current beside a detail section for the selected one, with
 * buttons to start its demand or locate it. A row's node name is the enum name of its master, and
 * clicks, sorting and redrawing all find the master through it. A refresh compares a fresh
 * snapshot of the client realm state with the one last drawn, repaints rows that differ or are
 * cooling down, then recomputes the order and lays out the grid. The list has to be built before
 * frame steps and realm updates have an effect, which m_initialised guards.
 */
#include "ui/realm/MastersSetupPanel.h"

#include <algorithm>

#include "engine/core/enum_names.h"
#include "engine/ui/controls.h"
#include "engine/ui/layout.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "quests/shared/MasterObjectiveDetails.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/SelectionItem.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/GatedContent.h"
#include "realm/model/MasterRecords.h"
#include "shell/UIButtonClick.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/panels/army/SetupsPanelGroup.h"
#include "ui/realm/MasterHelpers.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using PanelNodes::ComponentAt;
using PanelNodes::Find;
using PanelNodes::SetText;
using PanelNodes::ShowNode;

// Both values go to TryPanCamera when OnLocateClicked moves the view to the master's cell.
constexpr float kLocateSeconds = 1.0f;
constexpr float kLocateZoom = 0.5f;

// Matches on the prefix, so Section1Header and Section2Header both count. A master whose enum name
// began with "Section" would be taken for a header and skipped by UpdateListItems.
bool IsHeader(const engine::Transform* node) {
  return node && node->scene_object()->name().rfind("Section", 0) == 0;
}

// The reverse of EnumNames::to_string, found by trying each value below MasterCount. Headers and
// other nodes give nullopt, which callers use to ignore them.
std::optional<::MasterType> MasterOfName(const std::string& name) {
  for (int32_t i = 0; i < MastersSetupPanel::MasterCount; ++i) {
    const auto master = static_cast<::MasterType>(i);
    if (name == engine::EnumNames<::MasterType>::to_string(master)) return master;
  }
  return std::nullopt;
}

// The copy is renamed at once because the name is the key by which SortPositionOf, ItemNode and
// the click handler recognise it. A null source or parent gives null, so callers test the result.
engine::Transform* Copy(engine::Transform* source, engine::Transform* parent, const std::string& name) {
  if (!source || !parent) return nullptr;
  engine::SceneObject* copy = engine::instantiate(*source->scene_object(), parent);
  if (!copy) return nullptr;
  copy->set_name(name);
  return &copy->transform();
}

// Accepts null, so a row that lacks one of its optional widgets can still be coloured.
void SetColour(engine::ui::Widget* widget, engine::Color colour) {
  if (widget) widget->set_color(colour);
}

}  // namespace

// Finds the sections first and calls BuildList last, because the list needs m_grid for its rows
// and m_panel for the layout that follows.
MastersSetupPanel::MastersSetupPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::MastersSetupPanel) {
  engine::Transform* root = Transform();
  m_leftSection = Find(root, "LeftSection");
  m_rightSection = Find(root, "RightSection");
  m_grid = Find(m_leftSection.get(), "Grid");
  // The grid's parent holds the scroll view and the clipping panel, which LayOut, UpdateListItems
  // and the frame step look up through m_panel.
  if (engine::Transform* grid = m_grid.get()) m_panel = grid->parent();
  // Standing on its own, the panel carries the title its group would show.
  SetTitle(L::Masters_Title);
  InitialiseLabel("Header1", L::Masters_Header_Title);
  InitialiseLabel("Header2", L::Masters_Header_Effect);
  InitialiseLabel("Header3", L::Masters_Header_Status);
  // There is nothing to commit here: starting a demand is sent when its own button is clicked, so
  // Confirm just closes the panel.
  InitialiseButton("Confirm", [this](engine::SceneObject&) { PanelManager().HideCurrentPanel(false); }, {},
                   std::nullopt);
  // The second handler answers a click while the button is disabled and tells the player why
  // nothing can be located. PanelFrameStepUpdate decides which of the two states applies.
  m_locateAssignedButton = InitialiseButton(
      "Locate", [this](engine::SceneObject&) { OnLocateClicked(); },
      [this](engine::SceneObject&) {
        if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
          state->ShowMessage(L::Master_Message_CantLocate);
      },
      L::Masters_Action_Locate);
  m_startObjectiveButton = InitialiseButton(
      "StartObjective", [this](engine::SceneObject&) { OnStartObjectiveClicked(); },
      [this](engine::SceneObject&) { OnStartObjectiveClickedDisabled(); }, L::Masters_Action_FulfilDemand);
  BuildList();
}

// Turns the two template nodes into two headers and one row per master. If the grid or a template
// is missing it returns before m_initialised is set, and the frame step then does no more than the
// base class work.
void MastersSetupPanel::BuildList() {
  engine::Transform* grid = m_grid.get();
  engine::Transform* item = Find(grid, "Item");
  engine::Transform* header = Find(grid, "SectionHeader");
  if (!grid || !item || !header) return;
  // The templates are hidden before copying; the rows become visible later, when RedrawItem finds
  // their master unlocked.
  ShowNode(item, false);
  ShowNode(header, false);
  const std::pair<const char*, L> headers[] = {{Section1HeaderName, L::Masters_Header_DemandsFulfilled},
                                               {Section2HeaderName, L::Masters_Header_HaveDemands}};
  for (const auto& [name, text] : headers) {
    engine::Transform* copy = Copy(header, grid, name);
    if (!copy) continue;
    SetText(ComponentAt<engine::ui::Label>(copy, "Label"), Localize(text));
    (std::string(name) == Section1HeaderName ? m_section1Header : m_section2Header) = copy;
  }
  // Every master gets a row here, locked ones included, so a later unlock needs a repaint but no
  // new node.
  for (int32_t i = 0; i < MasterCount; ++i) {
    const auto master = static_cast<::MasterType>(i);
    engine::Transform* copy = Copy(item, grid, std::string(engine::EnumNames<::MasterType>::to_string(master)));
    if (!copy) continue;
    if (auto* click = copy->scene_object()->get_component<UIButtonClick>())
      click->OnClicked = [this](engine::SceneObject& o) { OnListItemClicked(o); };
    // The items cover the list: a drag that starts on one scrolls it.
    if (!copy->scene_object()->get_component<engine::ui::DragScrollView>())
      copy->scene_object()->add_component<engine::ui::DragScrollView>();
    if (auto* image = ComponentAt<engine::ui::Sprite>(copy, "Image"))
      image->set_sprite_name(MasterHelpers::GetImageSpriteName(master).value_or(""));
    SetText(ComponentAt<engine::ui::Label>(copy, "Name"), MasterHelpers::GetMasterTitleString(master));
  }
  // The copies are all the list needs.
  engine::destroy_now(item->scene_object());
  // Destroyed immediately rather than later, because a template still under the grid would sort at
  // position 0 and take part in the first layout.
  engine::destroy_now(header->scene_object());
  if (auto* layout = grid->scene_object()->get_component<UIGridExtended>()) {
    layout->sorted = true;
    // The comparison reads the positions at the time of sorting, so a new order needs new
    // positions and a Reposition, not a new callback. Positions 2 and 5 give -1, equal ones give
    // 0.
    layout->CustomSort = [this](engine::Transform* a, engine::Transform* b) {
      const int32_t pa = SortPositionOf(a), pb = SortPositionOf(b);
      return pa < pb ? -1 : (pa > pb ? 1 : 0);
    };
  }
  // The positions must exist before LayOut, since the grid's sort reads them.
  SetItemListOrderAndHeaders();
  LayOut();
  m_initialised = true;
}

// ---- order -------------------------------------------------------------------------------------------

int32_t MastersSetupPanel::PositionOf(::MasterType master) const {
  auto it = m_itemPositions.find(master);
  return it == m_itemPositions.end() ? 0 : it->second;
}

// Maps a grid child to its place in the shared numbering of headers and rows. Hidden headers and
// unplaced masters fall back to 0, the same number the first visible header has, so 0 alone does
// not prove that a node was placed.
int32_t MastersSetupPanel::SortPositionOf(engine::Transform* node) const {
  if (!node) return 0;
  const std::string& name = node->scene_object()->name();
  if (name == Section1HeaderName) return m_section1HeaderPos.value_or(0);
  if (name == Section2HeaderName) return m_section2HeaderPos.value_or(0);
  const std::optional<::MasterType> master = MasterOfName(name);
  return master ? PositionOf(*master) : 0;
}

engine::Transform* MastersSetupPanel::ItemNode(::MasterType master) const {
  // None has the value MasterCount, so this check turns it away along with values outside the enum
  // before a name is looked up.
  if (static_cast<int32_t>(master) < 0 || static_cast<int32_t>(master) >= MasterCount) return nullptr;
  return Find(m_grid.get(), engine::EnumNames<::MasterType>::to_string(master));
}

// Unlike InProgress in ItemDataOf, this does not ask whether the objective is complete. A finished
// objective that is still the active one therefore keeps the start button disabled.
bool MastersSetupPanel::ActiveObjectiveIsFor(::MasterType master) const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ::MasterObjectiveDetails* objective = state ? state->ActiveMasterObjective() : nullptr;
  return objective && objective->MasterType == master;
}

// Numbers headers and masters from one running counter, so a single integer sort yields both
// sections. Example: with A assigned, A and B assignable and A, B, C unlocked, the first header
// gets 0, A 1, B 2, the second header 3 and C 4.
void MastersSetupPanel::SetItemListOrderAndHeaders() {
  m_itemPositions.clear();
  m_section1HeaderPos.reset();
  m_section2HeaderPos.reset();
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const int32_t assignable = state ? static_cast<int32_t>(state->AssignableMasters.size()) : 0;
  int32_t next = 0;
  auto place = [&](::MasterType master) {
    // The first placement wins. An assigned master that is also assignable stays among the
    // assigned ones, and unlocked masters already in the first section are not repeated in the
    // second.
    if (!m_itemPositions.count(master)) m_itemPositions[master] = next++;
  };
  // A positive count also proves that state is not null, which the loops below rely on.
  const bool section1 = assignable > 0;
  ShowNode(m_section1Header.get(), section1);
  if (section1) {
    m_section1HeaderPos = next++;
    // Assigned masters go first so that they stand above those that are free.
    for (const auto& [master, details] : state->AssignedMasters) place(master);
    for (const auto& [master, details] : state->AssignableMasters) place(master);
  }
  const std::vector<::MasterType> unlocked = state ? state->UnlockedMasters() : std::vector<::MasterType>{};
  // The second section disappears once all masters are assignable, as none is left with a demand.
  // A non-empty unlocked list again implies a valid state.
  const bool section2 = !unlocked.empty() && assignable < MasterCount;
  ShowNode(m_section2Header.get(), section2);
  if (section2) {
    m_section2HeaderPos = next++;
    const ::MasterObjectiveDetails* objective = state->ActiveMasterObjective();
    // An unfinished active objective puts its master directly under the header, ahead of the order
    // of the unlocked list.
    if (objective && !objective->IsComplete()) place(objective->MasterType);
    for (::MasterType master : unlocked) place(master);
  }
}

void MastersSetupPanel::LayOut() {
  // Rows are moved before the clipping panel is refreshed, so that the refresh works with their
  // new places.
  if (engine::Transform* grid = m_grid.get())
    if (auto* layout = grid->scene_object()->get_component<UIGridExtended>()) layout->Reposition();
  if (engine::Transform* panel = m_panel.get())
    if (auto* clip = panel->scene_object()->get_component<engine::ui::Panel>()) clip->refresh();
}

// ---- refresh -----------------------------------------------------------------------------------------

MastersSetupPanel::ListItemData MastersSetupPanel::ItemDataOf(::MasterType master) const {
  ListItemData data;
  data.MasterType = master;
  data.Selected = master == m_selectedMaster;
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return data;
  const ::MasterObjectiveDetails* objective = state->ActiveMasterObjective();
  data.InProgress = objective && objective->MasterType == master && !objective->IsComplete();
  const VorudizovEdade::GatedContent* gates = state->GatedContent();
  data.IsUnlocked = gates && gates->IsUnlocked(master);
  data.IsAvailable = state->IsMasterAvailable(master, false);
  data.IsAssigned = state->IsMasterAssigned(master);
  data.IsOnCooldown = state->IsMasterOnCooldown(master);
  // The timer comes from the master's assignable record. It stays null when there is no such
  // record or it holds no timer, and the row then counts 0 seconds.
  if (data.IsOnCooldown)
    if (auto it = state->AssignableMasters.find(master); it != state->AssignableMasters.end() && it->second &&
                                                         it->second->EventTimer)
      data.CooldownTimer = &*it->second->EventTimer;
  return data;
}

// Called on every frame step as well as on clicks and realm updates, so unchanged rows have to be
// cheap: they cost a snapshot and a comparison.
void MastersSetupPanel::UpdateListItems() {
  engine::Transform* grid = m_grid.get();
  if (!grid) return;
  bool redrawn = false;
  for (int i = 0; i < grid->child_count(); ++i) {
    engine::Transform* item = grid->get_child(i);
    if (IsHeader(item)) continue;
    const std::optional<::MasterType> master = MasterOfName(item->scene_object()->name());
    if (!master) continue;
    const ListItemData data = ItemDataOf(*master);
    // Indexed by the enum value. An empty entry means the row has not been drawn yet and forces
    // the first draw.
    std::optional<ListItemData>& last = m_lastMastersData[static_cast<size_t>(*master)];
    // A master cooling down is drawn every time, so its timer runs.
    if (!data.IsOnCooldown && last && *last == data) continue;
    RedrawItem(*item, data);
    last = data;
    redrawn = true;
  }
  if (redrawn) {
    // Any repaint may mean that a master changed section, so the order is rebuilt even if only a
    // colour or a timer changed.
    SetItemListOrderAndHeaders();
    if (engine::Transform* panel = m_panel.get())
      if (auto* scroll = panel->scene_object()->get_component<engine::ui::ScrollView>()) {
        engine::ui::ScrollBar* bar = scroll->vertical_bar.get();
        // The list jumps to its start only if it is already there or has no bar. A player who has
        // scrolled to 0.4 keeps that place while a cooldown repaints the list.
        if (!bar || bar->value <= 0.0f) scroll->reset_position();
      }
    LayOut();
  }
  if (m_selectedMaster != ::MasterType::None) return;
  auto* layout = grid->scene_object()->get_component<UIGridExtended>();
  // Entry 0 is expected to be a section header, so the first master is looked for at entry 1, and
  // fewer than two entries leave nothing to select.
  if (!layout || layout->OrderedItems.size() < 2) return;
  // If entry 1 turns out to be a header, no name matches and the selection stays None;
  // PanelFrameStepUpdate then picks a master itself.
  if (const std::optional<::MasterType> master = MasterOfName(layout->OrderedItems[1]->scene_object()->name())) {
    SelectMaster(*master);
  }
}

void MastersSetupPanel::RedrawItem(engine::Transform& item, const ListItemData& data) {
  // The row is hidden first and shown again on the last line, so the early return leaves a locked
  // master invisible.
  ShowNode(&item, false);
  if (!data.IsUnlocked) return;
  ShowNode(Find(&item, "InProgressIcon"), data.InProgress);
  ShowNode(Find(&item, "AssignedIcon"), data.IsAssigned);
  std::string status;
  // A cooldown outranks the other states, since the remaining time is what the player needs then.
  // A master that is neither cooling down, available nor in progress gets an empty status, which
  // also clears the earlier text.
  if (data.IsOnCooldown) {
    const float seconds = data.CooldownTimer ? data.CooldownTimer->Seconds : 0.0f;
    status = Localize(L::Masters_Status_AvailableIn) + "\n" + UIManager::FormatTimePartial(seconds, TimeHelpers::TimeFormat::Dynamic);
  } else if (data.IsAvailable) {
    status = Localize(data.InProgress ? L::Masters_Status_InProgress
                                      : (data.IsAssigned ? L::Masters_Status_Assigned : L::Masters_Status_Unassigned));
  } else if (data.InProgress) {
    status = Localize(L::Masters_Status_InProgress);
  }
  auto* statusLabel = ComponentAt<engine::ui::Label>(&item, "Status");
  SetText(statusLabel, status);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup::MasterDetails* details = state ? state->MasterTypeDetails(data.MasterType) : nullptr;
  auto* effects = ComponentAt<engine::ui::Label>(&item, "Effects");
  SetText(effects, details ? MasterHelpers::GetEffectsDescription(*details) : std::string());
  if (const ClientRealmUISetup* ui = ClientRealm::RealmUISettings().get()) {
    // The first match wins: selected, assigned, in progress, available, then unfulfilled. A
    // selected master that is also assigned thus gets the highlight colour.
    const engine::Color background = data.Selected      ? ui->ArmySetupPanelListHighlightColor
                                     : data.IsAssigned  ? ui->MastersListItemAssigned
                                     : data.InProgress  ? ui->MastersListItemFulfilling
                                     : data.IsAvailable ? ui->MastersListItemFulfilledButUnassigned
                                                        : ui->MastersListItemUnfulfilled;
    SetColour(ComponentAt<engine::ui::Sprite>(&item, "Color"), background);
    // White goes with the three strongest backgrounds; the remaining rows use the configured font
    // colour.
    const engine::Color font = data.Selected || data.IsAssigned || data.InProgress
                                   ? engine::Color::white()
                                   : ui->ArmySetupPanelListUsedFontColor;
    SetColour(ComponentAt<engine::ui::Label>(&item, "Name"), font);
    SetColour(effects, font);
    SetColour(statusLabel, font);
  }
  // Being in progress does not brighten the portrait, although it does whiten the text. Other
  // portraits are tinted to a quarter of their brightness.
  const bool bright = data.Selected || data.IsAssigned;
  SetColour(ComponentAt<engine::ui::Sprite>(&item, "Image"),
            bright ? engine::Color::white() : engine::Color{0.25f, 0.25f, 0.25f, 1.0f});
  ShowNode(&item, true);
}

// ---- details -----------------------------------------------------------------------------------------

void MastersSetupPanel::SelectMaster(::MasterType master) { ShowMasterDetails(master); }

// Stores the selection and fills the right section, but leaves the list rows alone. Their
// highlight follows at the next UpdateListItems, where Selected differs for both the old and the
// new row.
void MastersSetupPanel::ShowMasterDetails(::MasterType master) {
  // Refreshes pass None while nothing is selected yet; the section then keeps what it shows.
  if (master == ::MasterType::None || static_cast<int32_t>(master) >= MasterCount) return;
  m_selectedMaster = master;
  engine::Transform* right = m_rightSection.get();
  SetText(ComponentAt<engine::ui::Label>(right, "NameLabel"), MasterHelpers::GetMasterNameString(master));
  if (auto* image = ComponentAt<engine::ui::Sprite>(right, "Image"))
    image->set_sprite_name(MasterHelpers::GetImageSpriteName(master).value_or(""));
  SetText(ComponentAt<engine::ui::Label>(right, "Flavour"), MasterHelpers::GetMasterFlavourText(master));
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup::MasterDetails* details = state ? state->MasterTypeDetails(master) : nullptr;
  // Either being assignable or being placed counts as having met the demand. This one flag picks
  // both the title and the text below it, so the two cannot disagree.
  const bool working = state && (state->AssignableMasters.count(master) || state->IsMasterAssigned(master));
  SetText(ComponentAt<engine::ui::Label>(right, "DemandsTitle"),
          Localize(working ? L::Masters_Header_TargetBuildings : L::Masters_Header_Demands));
  std::string demands;
  if (details)
    demands = working ? MasterHelpers::GetApplicableBuildingsDescription(*details)
                      : MasterHelpers::GetDemandsDescription(*details);
  SetText(ComponentAt<engine::ui::Label>(right, "DemandsDesc"), demands);
}

// ---- showing and stepping ----------------------------------------------------------------------------

void MastersSetupPanel::Setup() {
  // The list comes first because it may choose the initial selection, which the next line then
  // shows.
  UpdateListItems();
  ShowMasterDetails(m_selectedMaster);
}

void MastersSetupPanel::Show(bool fade) {
  // As the setups group's masters tab the group's header carries the title;
  // the panel's own header shows only when it stands on its own.
  auto* group = dynamic_cast<SetupsPanelGroup*>(PanelManager().FindCachedPanel(GamePanelType::SetupsPanelGroupPanel));
  // The group can be cached while this panel stands elsewhere, so its existence is not enough: the
  // panel must really sit below it.
  const bool inGroup = group && TransformHelpers::HasParent(Transform(), group->Transform());
  if (inGroup) group->SetHeaderTitle(L::Masters_Title);
  ShowNode(Find(Transform(), "Header"), !inGroup);
  GamePanel::Show(fade);
  UpdateListItems();
  ShowMasterDetails(m_selectedMaster);
}

void MastersSetupPanel::PostRealmDeserialization(int32_t) {
  // Realm data can arrive when the list could not be built, and there are no rows to update then.
  if (!m_initialised) return;
  UpdateListItems();
  ShowMasterDetails(m_selectedMaster);
}

void MastersSetupPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  if (!m_initialised) return;
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  // The buttons are judged by the selection as it was at the start of the step. A master selected
  // further down sets them on the next step.
  const ::MasterType selected = m_selectedMaster;
  const bool known = selected != ::MasterType::None;
  if (engine::ui::Button* start = m_startObjectiveButton.get())
    start->set_is_enabled(known && !state->IsMasterAvailable(selected, false) && !state->IsMasterOnCooldown(selected) &&
                          !ActiveObjectiveIsFor(selected));
  if (engine::ui::Button* locate = m_locateAssignedButton.get())
    locate->set_is_enabled(known && state->IsMasterAvailable(selected, false) &&
                           state->MastersAssignedCell(selected) != nullptr);
  // Clipping off and on again, so the clipped list redraws.
  if (engine::Transform* panel = m_panel.get())
    if (auto* clip = panel->scene_object()->get_component<engine::ui::Panel>()) {
      clip->set_clipping(engine::ui::Clipping::none);
      clip->set_clipping(engine::ui::Clipping::soft_clip);
    }
  UpdateListItems();
  // Still None here means the sorted list offered no master. The first assignable one is taken, or
  // Priest if there is none, so the details are not left without a master.
  if (m_selectedMaster == ::MasterType::None) {
    const ::MasterType first =
        state->AssignableMasters.empty() ? ::MasterType::Priest : state->AssignableMasters.begin()->first;
    ShowMasterDetails(first);
  }
}

// ---- handlers ----------------------------------------------------------------------------------------

void MastersSetupPanel::OnListItemClicked(engine::SceneObject& item) {
  // A name that is no master's, such as a header's, is ignored.
  if (const std::optional<::MasterType> master = MasterOfName(item.name())) {
    // The selection is changed before the refresh so that the old row loses its highlight and the
    // clicked one gains it in the same pass.
    ShowMasterDetails(*master);
    UpdateListItems();
  }
}

void MastersSetupPanel::OnStartObjectiveClicked() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state || m_selectedMaster == ::MasterType::None) return;
  // The refresh right after the order shows whatever the local state already reflects; later
  // changes arrive through PostRealmDeserialization or the frame step.
  state->IssueStartMasterObjectiveOrder(m_selectedMaster);
  UpdateListItems();
  ShowMasterDetails(m_selectedMaster);
}

void MastersSetupPanel::OnStartObjectiveClickedDisabled() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  // An objective already running for this master gives one message; every other reason for the
  // disabled button, a cooldown included, gives the other.
  state->ShowMessage(ActiveObjectiveIsFor(m_selectedMaster) ? L::Master_Message_AlreadyFulfilling
                                                            : L::Master_Message_DemandsFulfilled);
}

void MastersSetupPanel::OnLocateClicked() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  // Looked up before the panel closes, so a master without a cell leaves the panel open and the
  // selection untouched.
  VorudizovEdade::GridCell* cell = state->MastersAssignedCell(m_selectedMaster);
  if (!cell) return;
  PanelManager().HideCurrentPanel(false);
  state->TryChangeSelection(SelectionItem::CellSelection(*cell));
  // The pan needs the client-side cell for its position. If there is none, the cell is still
  // selected but the camera stays where it is.
  if (const auto* shown = ClientGridCell::Of(cell)) state->TryPanCamera(shown->Position, kLocateSeconds, kLocateZoom, {});
}

}  // namespace ZarizadirEzoder
