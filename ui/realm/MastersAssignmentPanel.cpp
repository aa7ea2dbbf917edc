/*
 * Lists the masters that may work in one building and lets the player assign one of them. The data
 * comes from the client realm state: UpdateList reads the available masters again and FillRow
 * rewrites a fixed pool of rows. Each filled row is named after its master, which is how a click
 * finds its way back to a selection. The selected master and the cell together decide, through
 * CanAssign, whether the assign button is enabled. Assigning sends an order and leaves the panel
 * open; the confirm button only closes it.
 */
#include "ui/realm/MastersAssignmentPanel.h"

#include <algorithm>

#include "base/CompositeFormat.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/model/GridCell.h"
#include "realm/model/MasterRecords.h"
#include "realm/model/RealmState.h"
#include "shell/LanguageManager.h"
#include "tuning/BattleSystemSetup.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using M = ::MasterType;
namespace N = PanelNodes;

// OnRowClicked parses this name back into a master and the text ids are built from it, so it must
// be the exact enumerator name.
std::string MasterName(M master) { return std::string(engine::EnumNames<M>::name(master)); }

// An opaque grey for tinting a sprite: 1 leaves the colours as they are, 0.25 gives {0.25, 0.25,
// 0.25, 1}.
engine::Color Scaled(float scale) { return {scale, scale, scale, 1.0f}; }

}  // namespace

MastersAssignmentPanel::MastersAssignmentPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::MastersAssignmentPanel) {
  InitialiseLabel("Title", L::Masters_Title);
  InitialiseLabel("Header1", L::Masters_Header_Title);
  InitialiseLabel("Header2", L::Masters_Header_Effect);
  InitialiseLabel("Header3", L::Masters_Header_Status);
  InitialiseButton("Confirm", [this](engine::SceneObject&) { OnConfirmClicked(); }, nullptr, std::nullopt);
  m_leftSection = N::Find(Transform(), "LeftSection");
  m_grid = N::Find(m_leftSection.get(), "Grid");
  // The button has two handlers: one for a click while enabled, the other to tell the player why a
  // disabled button does nothing.
  m_assignButton = InitialiseButton(
      "Assign", [this](engine::SceneObject&) { OnAssignClicked(); },
      [this](engine::SceneObject&) { OnAssignClickedDisabled(); }, L::Masters_Action_Assign);
  // The five rows are copies of the template row, which then leaves the scene.
  engine::Transform* item = N::Find(Transform(), "Item");
  engine::Transform* grid = m_grid.get();
  if (!item || !grid) return;
  item->scene_object()->set_active(false);
  for (int32_t i = 0; i < MaxListLength; ++i) {
    engine::SceneObject* row = engine::instantiate(*item->scene_object(), grid);
    // A placeholder that names no master; FillRow replaces it when the row is first used.
    row->set_name("Row" + std::to_string(i));
    if (auto* click = row->get_component<UIButtonClick>())
      click->OnClicked = [this](engine::SceneObject& clicked) { OnRowClicked(clicked); };
    m_rows.emplace_back(row);
  }
  engine::destroy_now(item->scene_object());
  if (auto* layout = grid->scene_object()->get_component<UIGridExtended>()) layout->Reposition();
  RefreshClipping();
  // Set only when the rows exist. After the early return above it stays false, and the frame
  // update and PostRealmDeserialization then leave the list and the button alone.
  m_initialised = true;
}

bool MastersAssignmentPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* request = dynamic_cast<const MastersAssignmentPanelInitialiser*>(&initialiser);
  if (!request || !request->m_cell) return GamePanelInitialiser::DontShow;
  Setup(request->m_cell);
  return GamePanelInitialiser::DoShow;
}

void MastersAssignmentPanel::Setup(VorudizovEdade::GridCell* cell) {
  m_cell = cell;
  // Clearing the selection makes UpdateList choose the first master that fits this cell, instead
  // of keeping one chosen for an earlier cell.
  m_selectedMaster = M::None;
  UpdateList();
}

void MastersAssignmentPanel::Show(bool fade) {
  GamePanel::Show(fade);
  UpdateList();
}

void MastersAssignmentPanel::PostRealmDeserialization(int32_t) {
  if (m_initialised) UpdateList();
}

void MastersAssignmentPanel::SelectMaster(M master) {
  m_selectedMaster = master;
  UpdateList();
}

// A master is listed if it has details, is not assigned anywhere and its tuning allows the cell's
// type. Masters on cooldown stay in the list, where their row shows the time left. The order is
// that of the AssignableMasters container, so it also decides which master is selected by default.
std::vector<M> MastersAssignmentPanel::GetAvailableMasters(const VorudizovEdade::RealmState& realm,
                                                           const VorudizovEdade::GridCell& cell) {
  std::vector<M> masters;
  for (const auto& [type, details] : realm.AssignableMasters) {
    if (!details || realm.AssignedMasters.contains(type)) continue;
    const BattleSystemSetup::MasterDetails* tuning = realm.MasterTypeDetails(type);
    if (tuning && tuning->CanOccupyBuilding(cell.CellType)) masters.push_back(type);
  }
  return masters;
}

std::vector<M> MastersAssignmentPanel::GetAvailableMasters() const {
  const VorudizovEdade::RealmState* realm = ClientRealmState();
  return realm && m_cell ? GetAvailableMasters(*realm, *m_cell) : std::vector<M>{};
}

// None never counts as assigned. Without a realm state the answer is false, as it is in
// OnCooldown.
bool MastersAssignmentPanel::IsAssigned(M master) const {
  const VorudizovEdade::RealmState* realm = ClientRealmState();
  return realm && master != M::None && realm->AssignedMasters.contains(master);
}

bool MastersAssignmentPanel::OnCooldown(M master) const {
  const VorudizovEdade::RealmState* realm = ClientRealmState();
  if (!realm) return false;
  const auto it = realm->AssignableMasters.find(master);
  return it != realm->AssignableMasters.end() && it->second && it->second->OnCooldown();
}

// Gives 0 when the realm, the master's entry or its timer is absent, so callers can format the
// result without a check.
float MastersAssignmentPanel::CooldownSeconds(M master) const {
  const VorudizovEdade::RealmState* realm = ClientRealmState();
  if (!realm) return 0;
  const auto it = realm->AssignableMasters.find(master);
  if (it == realm->AssignableMasters.end() || !it->second || !it->second->EventTimer) return 0;
  return it->second->EventTimer->Seconds;
}

bool MastersAssignmentPanel::IsSelectedItem(const engine::SceneObject& row) const {
  return m_selectedMaster != M::None && row.name() == MasterName(m_selectedMaster);
}

void MastersAssignmentPanel::UpdateList() {
  const std::vector<M> masters = GetAvailableMasters();
  // Rows past the end of the list are given None, which hides them: with two masters, rows 0 and 1
  // are filled and the rest disappear.
  for (size_t i = 0; i < m_rows.size(); ++i)
    if (engine::SceneObject* row = m_rows[i].get()) FillRow(*row, i < masters.size() ? masters[i] : M::None);
  if (engine::Transform* grid = m_grid.get())
    if (auto* layout = grid->scene_object()->get_component<UIGridExtended>()) layout->Reposition();
  RefreshClipping();
  // SelectMaster calls UpdateList again to draw the highlight. The nested call finds a selection
  // and stops there, so the recursion goes one level deep. An empty list leaves the selection at
  // None.
  if (m_selectedMaster == M::None && !masters.empty()) SelectMaster(masters.front());
}

void MastersAssignmentPanel::FillRow(engine::SceneObject& row, M master) {
  N::ShowNode(&row.transform(), master != M::None);
  if (master == M::None) return;
  // From here on the row stands for this master, both for clicks and for IsSelectedItem.
  row.set_name(MasterName(master));
  engine::Transform* root = &row.transform();
  const ::ZarizadirEzoder::LanguageManager& texts = LanguageManager();
  const bool selected = master == m_selectedMaster;
  const bool assigned = IsAssigned(master);
  const bool cooling = OnCooldown(master);
  if (auto* name = N::ComponentAt<engine::ui::Label>(root, "Name"))
    name->set_localised_text(std::string(texts.GetLocalizedString(GetMasterTitleName(master))));
  N::ShowNode(N::Find(root, "AssignedIcon"), assigned);
  std::string status;
  // Cooldown is tested first, so its remaining time takes the place of the assigned or unassigned
  // text.
  if (cooling)
    status = Localize(L::Masters_Status_AvailableIn) + "\n" +
             UIManager::FormatTimePartial(CooldownSeconds(master), TimeHelpers::TimeFormat::Dynamic);
  else
    status = Localize(assigned ? L::Masters_Status_Assigned : L::Masters_Status_Unassigned);
  if (auto* label = N::ComponentAt<engine::ui::Label>(root, "Status")) label->set_localised_text(status);
  // Stays 0 if the realm or the master's tuning is absent, and the effect text is then formatted
  // with 0.
  int32_t effectValue = 0;
  if (const VorudizovEdade::RealmState* realm = ClientRealmState())
    if (const BattleSystemSetup::MasterDetails* details = realm->MasterTypeDetails(master))
      effectValue = details->EffectValue;
  if (auto* label = N::ComponentAt<engine::ui::Label>(root, "Effects"))
    label->set_localised_text(StringFormat(texts.GetLocalizedString(GetEffectsName(master)), effectValue));
  auto* image = N::ComponentAt<engine::ui::Sprite>(root, "Image");
  if (image) image->set_sprite_name(GetImageSpriteName(master));

  const ClientRealmUISetup* ui = ClientRealm::RealmUISettings().get();
  const bool used = assigned || cooling;
  if (auto* colour = N::ComponentAt<engine::ui::Sprite>(root, "Color"); colour && ui)
    colour->set_color(selected ? ui->ArmySetupPanelListHighlightColor
                               : used ? ui->ArmySetupPanelListUsedColor : ui->ArmySetupPanelListUnusedColor);
  const bool plain = !selected && !used;
  // Only a row that is neither selected nor used takes the font colour from the setup; the others
  // are white, as are all rows when there is no setup.
  const engine::Color font = plain && ui ? ui->ArmySetupPanelListUsedFontColor : engine::Color::white();
  for (const char* name : {"Name", "Effects", "Status"})
    if (auto* label = N::ComponentAt<engine::ui::Label>(root, name)) label->set_color(font);
  if (image) image->set_color(Scaled(selected || used ? 1.0f : 0.25f));
}

void MastersAssignmentPanel::RefreshClipping() {
  engine::Transform* section = m_leftSection.get();
  auto* clip = section ? section->scene_object()->get_component<engine::ui::Panel>() : nullptr;
  if (!clip) return;
  // Clipping passes through none so that the second call is a change of value even when soft
  // clipping was already on.
  clip->set_clipping(engine::ui::Clipping::none);
  clip->set_clipping(engine::ui::Clipping::soft_clip);
}

bool MastersAssignmentPanel::CanAssign() const {
  // Nothing selected (no master fits the building): nothing to send. The
  // server would be asked to assign no master at all.
  if (m_selectedMaster == M::None || !m_cell) return false;
  // The master must be free, the cell must have no master yet and must accept this type, and the
  // cooldown must be over. With no realm state IsAssigned and OnCooldown both answer false, so a
  // caller that sends an order has to check the state itself.
  return !IsAssigned(m_selectedMaster) && !m_cell->HasAssignedMaster() &&
         m_cell->CanAssignMasterType(m_selectedMaster) && !OnCooldown(m_selectedMaster);
}

void MastersAssignmentPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  if (!m_initialised) return;
  // Checked every frame because the answer can change without a click, for example when a cooldown
  // runs out.
  if (engine::ui::Button* assign = m_assignButton.get()) assign->set_is_enabled(CanAssign());
  RefreshClipping();
}

void MastersAssignmentPanel::OnRowClicked(engine::SceneObject& row) {
  const std::optional<M> master = engine::EnumNames<M>::parse(row.name());
  // A name that is no master, such as the initial "Row0", leaves the selection unchanged.
  if (!master) return;
  SelectMaster(*master);
}

void MastersAssignmentPanel::OnAssignClicked() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // CanAssign is asked again because the button's enabled state dates from the last frame update.
  if (!state || !CanAssign()) return;
  state->IssueAssignMasterOrder(m_cell, m_selectedMaster);
  const std::vector<M> masters = GetAvailableMasters();
  // Moves on to the first master of the newly read list, or to None when nothing is left to
  // assign.
  m_selectedMaster = masters.empty() ? M::None : masters.front();
  UpdateList();
}

// The first matching reason wins, so the order of the tests matters: an Overseer on cooldown at a
// tier 2 building gets the maximum rank message, not the remaining time. Cases that match none of
// the tests end in the already assigned message.
void MastersAssignmentPanel::OnAssignClickedDisabled() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  if (m_selectedMaster == M::None) {
    state->ShowMessage(L::AssignMaster_Message_NoMaster, false, 0.0f, true);
    return;
  }
  if (m_selectedMaster == M::Overseer && !IsAssigned(M::Overseer) && m_cell && m_cell->Tier() >= 2) {
    state->ShowMessage(L::Master_Overseer_Message_MaxRank, false, 0.0f, true);
    return;
  }
  if (OnCooldown(m_selectedMaster)) {
    state->ShowMessage(Localize(L::Masters_Status_AvailableIn) + " " +
                           UIManager::FormatTimePartial(CooldownSeconds(m_selectedMaster),
                                                        TimeHelpers::TimeFormat::Dynamic),
                       false, 0.0f, true);
    return;
  }
  state->ShowMessage(L::Master_Message_AlreadyAssigned, false, 0.0f, true);
}

void MastersAssignmentPanel::OnConfirmClicked() {
  // No order is sent here. With the selection cleared, the next UpdateList starts again from the
  // first available master.
  m_selectedMaster = M::None;
  HideCurrentPanel();
}

// Returns the id name, not the text; FillRow looks it up in the language manager. Hunter gives
// Masters_Hunter_Title.
std::string MastersAssignmentPanel::GetMasterTitleName(M master) { return "Masters_" + MasterName(master) + "_Title"; }

std::string MastersAssignmentPanel::GetEffectsName(M master) { return "Masters_" + MasterName(master) + "_Effect"; }

// Holds the same pairs as MasterHelpers::GetImageSpriteName, so a new master has to be added to
// both. Here a value without a portrait gives an empty string instead of no value.
std::string MastersAssignmentPanel::GetImageSpriteName(M master) {
  switch (master) {
    case M::Priest: return "RE_master_priest";
    case M::Overseer: return "RE_master_overseer";
    case M::OldSeaCaptain: return "RE_master_old_sea_captain";
    case M::RecruitingSergeant: return "RE_master_recruiting_sergent";
    case M::Surveyor: return "RE_master_townplanner";
    case M::FrenchCarpenter: return "RE_master_carpenter";
    case M::Ferryman: return "RE_master_ferryman";
    case M::MasterBrewer: return "RE_master_master_brewer";
    case M::PictWarchief: return "RE_master_pict";
    case M::Gambler: return "RE_master_gambler";
    case M::KnightInstructor: return "RE_master_knight_instructor";
    case M::IrrigationMaster: return "RE_master_irrigation";
    case M::Bishop: return "RE_master_bishop";
    case M::Hunter: return "RE_hunter";
    case M::Shepherd: return "RE_shepherd";
    default: return {};
  }
}

}  // namespace ZarizadirEzoder
