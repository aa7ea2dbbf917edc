/*
 * Offers the quests of one king's path stage and passes the player's pick to the realm state. The
 * constructor builds a fixed set of list items once, and Setup refills them for a stage, hiding
 * those without a quest. An item's node name is its quest index within the stage: Setup writes it
 * and OnConfirmClicked reads it back. Clicks on items only move the selection, and the frame
 * update shows the confirm button while there is one.
 */
#include "ui/realm/KingsPathPanel.h"

#include <charconv>
#include <string>

#include "engine/ui/label.h"
#include "quests/shared/MainQuestLineObjectiveSets.h"
#include "realm/client/ClientRealmState.h"
#include "shell/Client.h"
#include "shell/LanguageManager.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"

namespace ZarizadirEzoder {

namespace {

std::string TextByName(const std::string& name) {
  return std::string(Client::Instance().LanguageManager().GetLocalizedString(name));
}

// Compares first, so a node already in the wanted state gets no set_active call. A null node, such
// as the result of a failed search, is skipped.
void SetNodeActive(engine::Transform* node, bool active) {
  if (node && node->scene_object()->self_active() != active) node->scene_object()->set_active(active);
}

}  // namespace

KingsPathPanel::KingsPathPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::KingsPathPanel) {
  engine::Transform* root = Transform();
  engine::Transform* gridNode = root ? TransformHelpers::FindIncludingInactive(root, "Grid") : nullptr;
  if (gridNode) m_grid = engine::Handle<UIGridExtended>(gridNode->scene_object()->get_component<UIGridExtended>());
  InitialiseLabel("Title", LocalizedStringID::Kings_Path_Title);
  InitialiseLabel("Header1", LocalizedStringID::Kings_Path_Header_Objective);
  InitialiseLabel("Header2", LocalizedStringID::Quest_Header_Reward);
  if (engine::ui::Button* confirm =
          InitialiseButton("Confirm", [this](engine::SceneObject& b) { OnConfirmClicked(b); }, nullptr, std::nullopt))
    m_confirmButton = engine::Handle<engine::SceneObject>(confirm->scene_object());
  engine::Transform* item = root ? TransformHelpers::FindIncludingInactive(root, "Item") : nullptr;
  // Without the template or the grid no items are built or wired, and m_listItemTemplate stays
  // unset.
  if (!item || !gridNode) return;
  m_listItemTemplate = engine::Handle<engine::SceneObject>(item->scene_object());
  item->scene_object()->set_active(false);
  // Counts from 1 because the template itself serves as the first item: with ItemCount 3, two
  // copies are made.
  for (int32_t i = 1; i < ItemCount; ++i) engine::instantiate(*item->scene_object(), gridNode);
  for (int32_t i = 0; i < ItemCount; ++i)
    if (engine::SceneObject* each = Item(i))
      if (auto* click = each->get_component<UIButtonClick>())
        click->OnClicked = [this](engine::SceneObject& chosen) { OnItemClicked(chosen); };
}

bool KingsPathPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* request = dynamic_cast<const KingsPathPanelInitialiser*>(&initialiser);
  // The cast gives null for an initialiser of another type, and the panel is then not shown.
  if (!request) return GamePanelInitialiser::DontShow;
  Setup(request->m_stage);
  return GamePanelInitialiser::DoShow;
}

engine::SceneObject* KingsPathPanel::Item(int32_t index) const {
  UIGridExtended* grid = m_grid.get();
  if (!grid || index < 0) return nullptr;
  engine::Transform* child = grid->scene_object()->transform().get_child(index);
  return child ? child->scene_object() : nullptr;
}

void KingsPathPanel::Setup(int32_t stage) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueKingsPathChoiceOfferedOrder();
  m_objectivesSetIndex = stage;
  // Stages count from 0 but the advisor texts from 1, so stage 0 reads Kings_Path_Advisor1.
  InitialiseLocalisedLabel("Text", TextByName("Kings_Path_Advisor" + std::to_string(stage + 1)));
  // This can run before the items are filled because SelectItem compares object pointers, not
  // names.
  SelectItem(Item(0));
  const auto quests = VorudizovEdade::MainQuestLineObjectiveSets::KingsPathStageQuests(stage);
  int32_t filled = 0;
  for (const auto& quest : quests) {
    engine::SceneObject* item = Item(filled);
    if (!item || filled >= ItemCount) break;
    // OnConfirmClicked parses this name as the quest index, so it must stay a plain number.
    item->set_name(std::to_string(filled));
    const std::string key = quest->TitleLabel.value_or("");
    InitialiseLocalisedLabel("Objective", TextByName(key), &item->transform());
    const auto& rewards = quest->Rewards();
    // Only the first reward is read; a quest without rewards shows 0.
    const int32_t gold = rewards && !rewards->empty() ? rewards->front().Amount : 0;
    InitialiseLocalisedLabel("Reward", "<Gold>" + std::to_string(gold), &item->transform());
    item->set_active(true);
    ++filled;
  }
  // Items are reused between stages: after a stage of three quests, one of two must switch the
  // third item off.
  for (int32_t i = filled; i < ItemCount; ++i)
    if (engine::SceneObject* item = Item(i)) item->set_active(false);
  if (UIGridExtended* grid = m_grid.get()) grid->Reposition();
}

// Exactly the given item is highlighted. Null matches no item, so it clears every highlight and
// empties the selection.
void KingsPathPanel::SelectItem(engine::SceneObject* item) {
  for (int32_t i = 0; i < ItemCount; ++i)
    if (engine::SceneObject* each = Item(i))
      SetNodeActive(TransformHelpers::FindIncludingInactive(&each->transform(), "Highlight"), each == item);
  m_selectedItem = engine::Handle<engine::SceneObject>(item);
}

void KingsPathPanel::OnItemClicked(engine::SceneObject& item) { SelectItem(&item); }

void KingsPathPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  if (engine::SceneObject* confirm = m_confirmButton.get()) {
    const bool selected = m_selectedItem.get() != nullptr;
    if (confirm->self_active() != selected) confirm->set_active(selected);
  }
}

void KingsPathPanel::OnConfirmClicked(engine::SceneObject&) {
  engine::SceneObject* item = m_selectedItem.get();
  if (!item) return;
  const std::string& name = item->name();
  int32_t index = 0;
  // The whole name must be a number. An empty name gives an error and "2x" stops before its end;
  // either way nothing is sent and the panel stays open.
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  if (error != std::errc() || end != name.data() + name.size()) return;
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
    state->IssueStartKingsPathQuest(m_objectivesSetIndex, index);
  HideCurrentPanel();
}

}  // namespace ZarizadirEzoder
