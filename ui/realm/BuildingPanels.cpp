/*
 * Runs three panels that each work on one grid cell: training peasants, choosing a church's
 * artifact and confirming a demolition. They share one path: the constructor finds the widgets by
 * node name, the initialiser hands the cell to Setup, and clicks then change the selection or pass
 * it on. Training and artifact choices leave as orders through the client realm state, while the
 * demolition panel only calls back to whoever supplied its callbacks. The first two are refreshed
 * every frame, the demolition panel is filled once in Setup. Cells are held as plain pointers and
 * not owned, so they must outlive their use here.
 */
#include "ui/realm/BuildingPanels.h"

#include "base/CompositeFormat.h"
#include "engine/core/prefab.h"
#include "text/LocalizedStringIDNames.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealmState.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/GridCell.h"
#include "realm/rules/CellWork.h"
#include "shell/Client.h"
#include "shell/ClientDisplaySetup.h"
#include "shell/ColourHelpers.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/ArtifactTypeInfo.h"
#include "tuning/PowerTypeInfo.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/PanelRealm.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/realm/ConstructionOptionsPanel.h"
#include "ui/realm/IconTypeInfo.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {

::ZarizadirEzoder::ClientRealmState* RealmStateOf(const GamePanel& panel) {
  // Gives null while the panel has no realm, so each caller has to test the result before reading
  // tuning or issuing an order.
  return panel.Realm() ? panel.Realm()->ClientRealmState() : nullptr;
}

// Searches inactive nodes as well, because these panels switch nodes off and must still find them
// later. A missing node gives null, which SetNodeActive accepts.
engine::SceneObject* Node(const GamePanel& panel, std::string_view name) {
  engine::Transform* root = panel.Transform();
  engine::Transform* found = root ? TransformHelpers::FindIncludingInactive(root, name) : nullptr;
  return found ? found->scene_object() : nullptr;
}

// ChurchPanel calls this for its nodes on every frame, so set_active is reached only when the
// node's own flag really changes.
void SetNodeActive(engine::SceneObject* node, bool active) {
  if (node && node->self_active() != active) node->set_active(active);
}

void SetText(engine::ui::Label* label, const std::string& text) {
  if (label) label->set_text(text);
}

// A text of the tables: its "_" draws as the narrow no-break space.
void SetTableText(engine::ui::Label* label, const std::string& text) {
  if (label) label->set_localised_text(text);
}

void SetLabelActive(engine::ui::Label* label, bool active) {
  if (label) SetNodeActive(label->scene_object(), active);
}

}  // namespace

// ---- worker training -----------------------------------------------------------------------------------

TrainWorkersPanel::TrainWorkersPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::TrainWorkersPanel) {
  m_inAmountLabel = GetLabel("InAmountLabel");
  m_outAmountLabel = GetLabel("OutAmountLabel");
  m_peasantCountLabel = GetLabel("PeasantCount");
  using L = LocalizedStringID;
  InitialiseLabel("Title", L::TrainPeasants_Title);
  InitialiseLabel("WorkersAvailableText", L::TrainPeasants_Header_AvailablePeasants);
  InitialiseLabel("SelectText", L::TrainPeasants_Header_SelectPeasants);
  InitialiseLabel("ReceiveText", L::TrainPeasants_Header_YouReceive);
  InitialiseLabel("TrainLabel", L::TrainPeasants_Action_Train);
  m_trainButton = InitialiseButton(
      "TrainButton", [this](engine::SceneObject& b) { OnTrainClicked(b); },
      [this](engine::SceneObject& b) { OnTrainClickedDisabled(b); }, std::nullopt);
  m_lessButton = InitialiseButton(
      "LessButton", [this](engine::SceneObject& b) { OnLessClicked(b); },
      [this](engine::SceneObject& b) { OnLessClickedDisabled(b); }, std::nullopt);
  m_moreButton = InitialiseButton(
      "MoreButton", [this](engine::SceneObject& b) { OnMoreClicked(b); },
      [this](engine::SceneObject& b) { OnMoreClickedDisabled(b); }, std::nullopt);
  InitialiseButton("Exit", [this](engine::SceneObject& b) { OnExitClicked(b); }, nullptr, L::Button_Label_Close);
  // On small screens the inner node, which bears the same name as the panel type, gets one factor
  // on all three axes. The factor replaces the node's local scale and is not multiplied into it.
  if (Client::IsSmallScreen())
    if (engine::SceneObject* inner = Node(*this, "TrainWorkersPanel"))
      if (const ClientDisplaySetup* display = Client::DisplaySettings()) {
        const float s = display->SmallScreenSettings.AdditionalTrainWorkersPanelScale;
        inner->transform().set_local_scale({s, s, s});
      }
}

// Drops any selection left from an earlier showing. The label texts only bridge the time until the
// next frame update, which rewrites all three.
void TrainWorkersPanel::Setup(VorudizovEdade::GridCell* castleCell) {
  m_castleCell = castleCell;
  m_trainCount = 0;
  SetText(m_peasantCountLabel, std::to_string(Peasants()));
  SetText(m_inAmountLabel, "0");
  SetText(m_outAmountLabel, "0");
}

int32_t TrainWorkersPanel::Peasants() const {
  return m_castleCell ? VorudizovEdade::CellWork::WorkersAssigned(*m_castleCell) : 0;
}

// Does nothing until Setup has supplied a cell. The counts are read afresh each frame, so the
// labels and buttons follow changes in the castle's workers while the panel is open.
void TrainWorkersPanel::PanelFrameStepUpdate(float) {
  if (!m_castleCell) return;
  // The cell can stop being a castle while the panel is up, and the panel then closes before it
  // offers training there.
  if (!m_castleCell->IsCastle()) {
    HideCurrentPanel();
    return;
  }
  const int32_t w = Peasants();
  const int32_t c = m_trainCount;
  if (m_trainButton) m_trainButton->set_is_enabled(c > 0);
  if (m_lessButton) m_lessButton->set_is_enabled(c > 0);
  // Another step needs a whole batch among the peasants not yet chosen. If a batch were 5, then 12
  // peasants with 5 chosen leave 7, and 7 > 4 allows more; with 10 chosen, 2 are left and the
  // button goes off.
  if (m_moreButton) m_moreButton->set_is_enabled(w - c > PeasantsPerCraftsman - 1);
  SetText(m_peasantCountLabel, std::to_string(w - c));
  SetText(m_inAmountLabel, std::to_string(c));
  // The division leaves no remainder: the count starts at 0 and both step buttons keep it a
  // multiple of PeasantsPerCraftsman.
  SetText(m_outAmountLabel, std::to_string(c / PeasantsPerCraftsman));
}

void TrainWorkersPanel::Message(LocalizedStringID id) {
  if (IPanelRealm* realm = Realm()) realm->ShowMessage(Localize(id), false, 0.0f, true);
}

void TrainWorkersPanel::OnLessClicked(engine::SceneObject&) {
  m_trainCount = std::max(0, m_trainCount - PeasantsPerCraftsman);
}

void TrainWorkersPanel::OnMoreClicked(engine::SceneObject&) {
  // Integer division rounds the current peasants down to whole batches. With batches of 5, 12
  // peasants give 12 / 5 * 5 = 10 as the upper limit.
  const int32_t most = Peasants() / PeasantsPerCraftsman * PeasantsPerCraftsman;
  m_trainCount = std::min(most, m_trainCount + PeasantsPerCraftsman);
}

void TrainWorkersPanel::OnLessClickedDisabled(engine::SceneObject&) {
  Message(LocalizedStringID::TrainPeasants_Message_CantSetLower);
}
void TrainWorkersPanel::OnMoreClickedDisabled(engine::SceneObject&) {
  Message(LocalizedStringID::TrainPeasants_Message_InsufficientPeasants);
}
void TrainWorkersPanel::OnTrainClickedDisabled(engine::SceneObject&) {
  Message(LocalizedStringID::TrainPeasants_Message_InsufficientPeasants);
}

// The order carries the number of peasants given up, not the number of craftsmen received. Without
// a realm state no order goes out, but the selection is still cleared and the panel closed.
void TrainWorkersPanel::OnTrainClicked(engine::SceneObject&) {
  if (::ZarizadirEzoder::ClientRealmState* state = RealmStateOf(*this))
    state->IssueTrainWorkersOrder(m_castleCell, m_trainCount);
  m_trainCount = 0;
  HideCurrentPanel();
}

void TrainWorkersPanel::OnExitClicked(engine::SceneObject&) { HideCurrentPanel(); }

// The cell is handed over only if the panel really is a TrainWorkersPanel; the returned DoShow
// does not depend on that.
bool TrainWorkersPanelInitialiser::Initialise(GamePanel& panel) {
  if (auto* train = dynamic_cast<TrainWorkersPanel*>(&panel)) train->Setup(m_castleCell);
  return DoShow;
}

// ---- the church's relics -----------------------------------------------------------------------------------

::PowerType ChurchPanel::ArtifactPower(::ArtifactType artifact) { return ArtifactTypeInfo::GetPowerType(artifact); }

ChurchPanel::ChurchPanel(::ZarizadirEzoder::PanelManager& manager) : GamePanel(manager, GamePanelType::ChurchPanel) {
  SetTitle(LocalizedStringID::Church_Title);
  static constexpr std::array<std::string_view, OptionsCount> kOptions = {"Option1", "Option2", "Option3"};
  for (size_t k = 0; k < kOptions.size(); ++k) {
    engine::SceneObject* option = Node(*this, kOptions[k]);
    m_optionButtons[k] = engine::Handle<engine::SceneObject>(option);
    m_optionSprites[k] = GetSprite("Icon", option ? &option->transform() : nullptr);
    m_optionBorderSprites[k] = option ? option->get_component<engine::ui::Sprite>() : nullptr;
    InitialiseButton(kOptions[k], [this](engine::SceneObject& b) { OptionClicked(b); }, nullptr, std::nullopt);
  }
  if (engine::SceneObject* grid = Node(*this, "1Thumbs")) m_optionsGrid = &grid->transform();
  m_optionName = GetLabel("1NameLabel");
  m_optionFlavor = GetLabel("2FlavorTextLabel");
  m_powerName = GetLabel("3PowerNameLabel");
  m_powerFlavor = GetLabel("6PowerFlavorTextLabel");
  m_powerSprite = GetSprite("5PowerSprite");
  InitialiseButton(
      "Cancel", [this](engine::SceneObject& b) { OnCancel(b); }, nullptr,
      LocalizedStringID::Structure_Action_Cancel);
  m_confirmButton = InitialiseButton(
      "Confirm", [this](engine::SceneObject& b) { OnConfirmed(b); }, nullptr,
      LocalizedStringID::UI_Action_Confirm);
}

// An index of -1 together with ArtifactType::None stands for "nothing chosen". The immediate
// update draws that state at once, so that the previous church's choice is not seen until the next
// frame.
void ChurchPanel::Setup(VorudizovEdade::GridCell* churchCell) {
  m_currentCell = churchCell;
  m_currentOptionIndex = -1;
  m_currentArtifact = ::ArtifactType::None;
  PanelFrameStepUpdate(0.0f);
}

::ArtifactType ChurchPanel::GetCurrentArtifactForColumn(int32_t column) const {
  const ::ZarizadirEzoder::ClientRealmState* state = RealmStateOf(*this);
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  const ::MilitaryConfig* army = state ? state->MilitaryConfig.get() : nullptr;
  if (!tuning) return ::ArtifactType::None;
  // Each column owns three consecutive power indices, so column 1 covers 3, 4 and 5. The first
  // power not yet unlocked decides the artifact: with 3 unlocked and 4 not, the artifact of 4 is
  // returned. Empty entries are skipped without ending the search, and ArtifactType::None means
  // that the column has nothing left to offer.
  for (int32_t index = 3 * column; index < 3 * column + 3; ++index) {
    const ::PowerType power = tuning->GetPowerType(index);
    if (power == ::PowerType::None) continue;
    // Without a military configuration no power counts as unlocked, so the column offers its first
    // real power.
    if (!army || !army->IsPowerUnlocked(power)) return PowerTypeInfo::GetArtifactType(power);
  }
  return ::ArtifactType::None;
}

// Works out the columns anew each frame, so an option moves on to its next artifact, or
// disappears, once a power is unlocked. The details below the options are drawn from
// m_currentArtifact, which changes only in Setup and OptionClicked.
void ChurchPanel::PanelFrameStepUpdate(float) {
  for (int32_t k = 0; k < OptionsCount; ++k) {
    engine::SceneObject* option = m_optionButtons[static_cast<size_t>(k)].get();
    const ::ArtifactType artifact = GetCurrentArtifactForColumn(k);
    if (artifact != ::ArtifactType::None) {
      if (engine::ui::Sprite* icon = m_optionSprites[static_cast<size_t>(k)])
        icon->set_sprite_name(ArtifactTypeInfo::GetArtifactSpriteName(artifact).value_or(""));
      SetNodeActive(option, true);
    } else {
      SetNodeActive(option, false);
    }
    if (option)
      if (engine::Transform* highlight = TransformHelpers::FindIncludingInactive(&option->transform(), "Highlight"))
        SetNodeActive(highlight->scene_object(), k == m_currentOptionIndex && m_currentArtifact != ::ArtifactType::None);
    if (auto* button = option ? option->get_component<engine::ui::Button>() : nullptr) button->set_is_enabled(true);
  }
  // The layout has to run after the loop, when it is settled which options are active.
  if (m_optionsGrid)
    if (auto* grid = m_optionsGrid->scene_object()->get_component<UIGridExtended>()) grid->Reposition();
  if (m_currentOptionIndex < 0 || m_currentArtifact == ::ArtifactType::None) {
    HideInfo();
    return;
  }
  const ::PowerType power = ArtifactPower(m_currentArtifact);
  SetTableText(m_optionName, Localize(ArtifactTypeInfo::GetArtifactNameStringID(m_currentArtifact)));
  SetTableText(m_optionFlavor, Localize(ArtifactTypeInfo::GetArtifactFlavourStringID(m_currentArtifact)));
  SetTableText(m_powerName, Localize(PowerTypeInfo::GetNameLocalizedStringID(power)));
  SetTableText(m_powerFlavor, Localize(PowerTypeInfo::GetDescriptionLocalizedStringID(power)));
  if (m_powerSprite) m_powerSprite->set_sprite_name(PowerTypeInfo::GetRealmPowerSpriteName(power).value_or(""));
  // Switches back on exactly what HideInfo switched off. The name label is not in the list because
  // it stays visible in both states.
  for (engine::ui::Label* label : {m_optionFlavor, m_powerName, m_powerFlavor}) SetLabelActive(label, true);
  if (m_powerSprite) SetNodeActive(m_powerSprite->scene_object(), true);
  if (m_confirmButton) SetNodeActive(m_confirmButton->scene_object(), true);
}

// Reuses the name label for the prompt to choose an artifact. Hiding Confirm along with the
// details keeps the player from confirming before a choice is made.
void ChurchPanel::HideInfo() {
  SetTableText(m_optionName, Localize(LocalizedStringID::Church_ChooseArtifact));
  for (engine::ui::Label* label : {m_optionFlavor, m_powerName, m_powerFlavor}) SetLabelActive(label, false);
  if (m_powerSprite) SetNodeActive(m_powerSprite->scene_object(), false);
  if (m_confirmButton) SetNodeActive(m_confirmButton->scene_object(), false);
}

void ChurchPanel::OptionClicked(engine::SceneObject& option) {
  // The option is recognised by its node name, so these strings must stay equal to kOptions in the
  // constructor. The click only records the choice; the highlight and the details follow at the
  // next frame update.
  const std::string& name = option.name();
  if (name == "Option1") m_currentOptionIndex = 0;
  if (name == "Option2") m_currentOptionIndex = 1;
  if (name == "Option3") m_currentOptionIndex = 2;
  m_currentArtifact = GetCurrentArtifactForColumn(m_currentOptionIndex);
}

// The order names the power behind the chosen artifact, not the artifact. With no choice or no
// realm state the panel just closes.
void ChurchPanel::OnConfirmed(engine::SceneObject&) {
  if (m_currentArtifact != ::ArtifactType::None)
    if (::ZarizadirEzoder::ClientRealmState* state = RealmStateOf(*this))
      state->IssueUnlockPowerType(m_currentCell, ArtifactPower(m_currentArtifact));
  HideCurrentPanel();
}

void ChurchPanel::OnCancel(engine::SceneObject&) { HideCurrentPanel(); }

bool ChurchPanelInitialiser::Initialise(GamePanel& panel) {
  if (auto* church = dynamic_cast<ChurchPanel*>(&panel)) church->Setup(m_churchCell);
  return DoShow;
}

// ---- the demolition confirmation -------------------------------------------------------------------------------

DemolishPanel::DemolishPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::DemolishPanel) {
  SetTitle(LocalizedStringID::Structure_Action_Demolish);
  InitialiseLabel("Refund", LocalizedStringID::Demolish_Header_Refund);
  InitialiseButton("DemolishButton", [this](engine::SceneObject& b) { OnDemolishClicked(b); }, nullptr,
                   LocalizedStringID::Structure_Action_Demolish);
  InitialiseButton(
      "Cancel", [this](engine::SceneObject& b) { OnCancelClicked(b); }, nullptr,
      LocalizedStringID::Structure_Action_Cancel);
  if (engine::SceneObject* item = Node(*this, "Item")) {
    // Detached with its own local scale, so that its copies in the grid are
    // drawn at the template's size, not at the interface root's world scale.
    item->transform().set_parent(nullptr, false);
    // The template stays inactive so that it is never drawn itself; Setup copies it once per
    // refunded resource.
    item->set_active(false);
    m_resourceItem = engine::Handle<engine::SceneObject>(item);
  }
}

DemolishPanel::~DemolishPanel() {
  // The detached template has no parent to take it along.
  if (engine::SceneObject* item = m_resourceItem.get()) engine::destroy(item);
}

// The callbacks are stored before the null check, so both buttons still answer when there is no
// cell. In that case the texts and the resource grid are left as they were.
void DemolishPanel::Setup(VorudizovEdade::GridCell* cell, Clicked onAccept, Clicked onCancel) {
  m_cell = cell;
  m_onAccept = std::move(onAccept);
  m_onCancel = std::move(onCancel);
  if (!cell) return;
  using L = LocalizedStringID;
  const engine::Color red{1, 0, 0, 1};
  if (engine::ui::Label* top = GetLabel("TopText")) {
    top->set_localised_text(cell->IsCastle()
                                ? HTMLHelpers::Colour(Localize(L::Demolish_Info_Castle_Warning), red) +
                                      Localize(L::Demolish_Info_Castle)
                                : Localize(L::Demolish_Info));
    top->set_color(engine::Color::white());
  }
  if (engine::ui::Sprite* icon = GetSprite("Icon")) icon->set_sprite_name(ConstructionButtonAction::SpriteName(cell->CellType));
  std::string building = Localize(ClientGridCell::GetLocalizedNameID(*cell)) + " ";
  if (cell->IsUpgradableType()) building += UIManager::GetRankString(cell->Tier(), "<RANK0>");
  if (engine::ui::Label* label = GetLabel("BuildingLabel")) label->set_localised_text(building);

  const ::ZarizadirEzoder::ClientRealmState* state = RealmStateOf(*this);
  const BattleSystemSetup* tuning = state ? state->BattleSystemSettings() : nullptr;
  int32_t advisorExtra = 0;
  // Entry 1 of the table is added to the base percentage for the advisor line. If the base were 50
  // and the entry 10, the two lines would read 50 and 60; without the entry both show the base.
  if (tuning && tuning->AdvisorEffectPercentages && tuning->AdvisorEffectPercentages->size() > 1)
    advisorExtra = (*tuning->AdvisorEffectPercentages)[1];
  const bool advisor = state && state->HasActiveAdvisor();
  const engine::Color white = engine::Color::white(), grey{0.5f, 0.5f, 0.5f, 1.0f};
  const std::string noAdvisor = "<BULLET> " + StringFormat(Localize(L::Demolish_Refund_NoAdvisor), BaseRefundPercent);
  const std::string withAdvisor =
      "<BULLET> " + StringFormat(Localize(L::Demolish_Refund_Advisor), BaseRefundPercent + advisorExtra);
  // Both refund lines are always written, and the colour tells which applies: white for the
  // current advisor state, grey for the other.
  if (engine::ui::Label* refund = GetLabel("RefundText"))
    refund->set_localised_text(HTMLHelpers::Colour(noAdvisor, advisor ? grey : white) + "\n" +
                               HTMLHelpers::Colour(withAdvisor, advisor ? white : grey));

  engine::SceneObject* grid = Node(*this, "Resources");
  engine::SceneObject* item = m_resourceItem.get();
  // Copies from an earlier Setup are removed before new ones are added. The loop ends only when
  // child_count reaches zero, so it needs destroy_now; a deferred destruction could leave the
  // count unchanged and the loop running.
  if (!grid) return;
  while (grid->transform().child_count() > 0) engine::destroy_now(grid->transform().get_child(0)->scene_object());
  // The amounts come from the realm state's own refund calculation, not from the percentages
  // printed above.
  if (item && state)
    for (const auto& [resource, amount] : state->GetDemolishRefund(*cell).Items()) {
      engine::SceneObject* copy = engine::instantiate(*item, &grid->transform());
      if (!copy) continue;
      if (auto* sprite = copy->get_component<engine::ui::Sprite>())
        sprite->set_sprite_name(IconTypeInfo::GetIconSpriteName(resource));
      if (engine::ui::Label* label = GetLabel("Label", &copy->transform())) label->set_text(std::to_string(amount));
      // A copy starts inactive like its template, so it is switched on here, once its icon and
      // amount are set.
      copy->set_active(true);
    }
  if (auto* layout = grid->get_component<UIGridExtended>()) layout->Reposition();
}

// Hides first and calls back second, so that a panel opened by the callback is not the one this
// hide closes. An empty callback is skipped; OnCancelClicked follows the same order.
void DemolishPanel::OnDemolishClicked(engine::SceneObject& button) {
  HideCurrentPanel();
  if (m_onAccept) m_onAccept(button);
}

void DemolishPanel::OnCancelClicked(engine::SceneObject& button) {
  HideCurrentPanel();
  if (m_onCancel) m_onCancel(button);
}

bool DemolishPanelInitialiser::Initialise(GamePanel& panel) {
  // Setup takes the callbacks by value, so the initialiser keeps its own copies after the panel
  // has been set up.
  if (auto* demolish = dynamic_cast<DemolishPanel*>(&panel)) demolish->Setup(m_cell, m_onAccept, m_onCancel);
  return DoShow;
}

}  // namespace ZarizadirEzoder
