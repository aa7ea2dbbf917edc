/*
 * Draws the active battle quest as a map of pips and shows the details of one picked mission.
 * Setup binds the map nodes and picks the next open mission; UpdateMaps then colours and locks the
 * pips, works out the selected index and has the mission's texts and enemy army filled in. A pip
 * click changes the selection and runs UpdateMaps again, while the frame step refreshes the texts,
 * the army and the battle button. The quest is fetched from the realm state on each use and never
 * stored.
 */
#include "ui/realm/QuestBattlePanel.h"

#include "engine/physics/collider.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "quests/client/ClientRealmQuests.h"
#include "quests/shared/ActiveQuestObjective.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "tuning/BattleType.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/BattlePip.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using PanelNodes::Find;
using PanelNodes::ComponentAt;
using PanelNodes::ShowNode;
using PanelNodes::SetText;

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

QuestBattlePanel::QuestBattlePanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::QuestBattlePanel), m_manager(manager) {
  SetTitle(L::Unlock_Header_BattleQuests);
  InitialiseLabel("DifficultyLabel", L::Missions_Difficulty);
  InitialiseLabel("RewardLabel", L::Missions_Reward);
  InitialiseLabel("OpposingArmyTitle", L::Missions_OpposingArmy);
  m_battleButton = InitialiseButton(
      "BattleButton", [this](engine::SceneObject& b) { OnBattleClicked(b); },
      [this](engine::SceneObject& b) { OnBattleClickedDisabled(b); }, Localize(L::UI_Action_Battle));
  m_exitButton = InitialiseButton("Exit", [this](engine::SceneObject& b) { OnExitClicked(b); }, nullptr, std::nullopt);
  m_unitStands = UIArmyLayout::BindStands(Transform(), "card");
  // Card names run from card0 to card8, the same range OnEnemyCardClicked accepts; a layout with
  // fewer cards just gets fewer buttons.
  for (int32_t i = 0; i < 9; ++i)
    if (Find(Transform(), "card" + std::to_string(i)))
      InitialiseButton("card" + std::to_string(i), [this](engine::SceneObject& b) { OnEnemyCardClicked(b); },
                       nullptr, std::nullopt);
}

bool QuestBattlePanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* own = dynamic_cast<const QuestBattlePanelInitialiser*>(&initialiser);
  Setup(own && own->m_returnToBattleGrounds);
  return true;
}

// Single-step objectives stay bare: a target of 1 returns the title alone, while counter 1 of
// target 2 appends " 1/2".
std::string QuestBattlePanel::TitleWithProgress(const std::string& title, int32_t counter, int32_t targetCount) {
  if (targetCount < 2) return title;
  return title + " " + std::to_string(counter) + "/" + std::to_string(targetCount);
}

// Null without a realm state, without quests or without an active one. The set is owned elsewhere,
// so callers use the pointer for the current call and don't keep it.
const VorudizovEdade::ActiveQuestObjectivesSet* QuestBattlePanel::ActiveQuest() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const auto* quests = state ? state->BattleQuests() : nullptr;
  return quests ? quests->ActiveBattleQuest.get() : nullptr;
}

// Null when the state, the settings or the name is absent. UpdateMaps compares the returned
// pointers by address, so the same name must give the same object between calls.
const BattleSystemSetup::MissionSetup* QuestBattlePanel::MissionNamed(const std::optional<std::string>& name) const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* settings = state ? state->BattleSystemSettings() : nullptr;
  return settings && name ? settings->GetMission(*name) : nullptr;
}

// Rebuilds the map list from the current realm state. The mission is chosen here but its index is
// left to UpdateMaps, which therefore has to come last.
void QuestBattlePanel::Setup(bool returnToBattlegrounds) {
  UIArmyLayout::SetReinforcementIconCallbacks(Transform(), [this] {
    if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
      state->ShowMessage(Localize(L::EnemyArmy_Message_Reinforcements), false, 0.0f, true);
  });
  m_returnToBattlegrounds = returnToBattlegrounds;
  m_maps.clear();
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const auto setups = state ? state->BattleQuestsSetup() : std::span<const std::unique_ptr<BattleSystemSetup::QuestSetup>>{};
  // One entry is added per quest setup even if its node is absent, because UpdateMaps pairs
  // m_maps[i] with setups[i].
  for (size_t i = 0; i < setups.size(); ++i) {
    Map map;
    map.MapTransform = Find(Transform(), "Map" + std::to_string(i));
    for (int32_t j = 0; map.MapTransform && j < MaxPipShown; ++j) {
      engine::Transform* pip = Find(map.MapTransform, "Pip" + std::to_string(j));
      // Stopping at the first gap keeps a pip's place in the list equal to its objective's index.
      if (!pip) break;
      BattlePipItem item{pip, ComponentAt<engine::ui::Sprite>(pip, "Icon"),
                         ComponentAt<engine::ui::Sprite>(pip, "Background"),
                         ComponentAt<engine::ui::Sprite>(pip, "Highlight"), {}};
      // Arrow0 leads to Pip1, Arrow1 to Pip2 and so on; Pip0 has no road before it. Several nodes
      // may share one arrow name, hence a list.
      if (j > 0) item.Roads = TransformHelpers::FindAllIncludingInactive(map.MapTransform, "Arrow" + std::to_string(j - 1));
      if (auto* click = pip->scene_object()->get_component<UIButtonClick>())
        click->OnClicked = [this](engine::SceneObject& b) { OnPipClicked(b); };
      map.Pips.push_back(std::move(item));
    }
    m_maps.push_back(std::move(map));
  }
  if (m_exitButton)
    if (auto* sprite = m_exitButton->scene_object()->get_component<engine::ui::Sprite>())
      sprite->set_sprite_name(returnToBattlegrounds ? "RE_menu_button_back" : "RE_panel_cancel_button");
  const VorudizovEdade::ActiveQuestObjectivesSet* quest = ActiveQuest();
  SetText(GetLabel("QuestTitleLabel"), quest ? UIArmyLayout::TextNamed(quest->Name().value_or("")) : "");
  const VorudizovEdade::ActiveQuestObjective* next = quest ? quest->FirstIncomplete() : nullptr;
  // With every objective complete there is no next one, so nothing is selected and the info and
  // army updates return early.
  m_selectedMission = next ? MissionNamed(next->Name()) : nullptr;
  UpdateMaps();
}

void QuestBattlePanel::UpdateMaps() {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const VorudizovEdade::ActiveQuestObjectivesSet* quest = ActiveQuest();
  const auto setups = state ? state->BattleQuestsSetup() : std::span<const std::unique_ptr<BattleSystemSetup::QuestSetup>>{};
  const auto& settings = ClientRealm::RealmUISettings();
  for (size_t i = 0; i < m_maps.size(); ++i) {
    Map& map = m_maps[i];
    // Both names are optional, so each is tested before the comparison dereferences it.
    const bool shown = quest && i < setups.size() && setups[i] && setups[i]->NameStringID && quest->Name() &&
                       *setups[i]->NameStringID == *quest->Name();
    ShowNode(map.MapTransform, shown);
    if (!shown) continue;
    const auto& objectives = quest->Objectives();
    const VorudizovEdade::ActiveQuestObjective* first = quest->FirstIncomplete();
    // Turns true after the first incomplete objective has been handled, so it affects later pips
    // only. With objectives done, open, open: pips 0 and 1 stay clickable, while pip 2 loses its
    // collider and its roads are hidden.
    bool locked = false;
    for (size_t j = 0; j < map.Pips.size(); ++j) {
      BattlePipItem& pip = map.Pips[j];
      // More pips than objectives: a quest of 3 leaves the pip at index 3 hidden together with its
      // roads.
      if (objectives.size() < j + 1) {
        ShowNode(pip.Transform, false);
        for (engine::Transform* road : pip.Roads) ShowNode(road, false);
        continue;
      }
      const VorudizovEdade::ActiveQuestObjective& objective = objectives[j];
      const BattleSystemSetup::MissionSetup* mission = MissionNamed(objective.Name());
      ShowNode(pip.Transform, true);
      ShowNode(pip.Highlight, mission && mission == m_selectedMission);
      if (auto* collider = pip.Transform->scene_object()->get_component<engine::Collider>()) collider->enabled = !locked;
      for (engine::Transform* road : pip.Roads) ShowNode(road, !locked);
      if (pip.Icon)
        pip.Icon->set_sprite_name(objective.Complete() ? "RE_battle_quest_complete" : "RE_panel_battle_quest_icon_2");
      const DifficultyType difficulty =
          mission ? UIArmyLayout::MissionDifficulty(state, *mission) : DifficultyType::Count;
      const engine::Color colour = UIArmyLayout::GetColorForDifficulty(difficulty);
      engine::Color background, foreground = engine::Color::white();
      if (&objective == first) {
        background = colour;
        locked = true;
      } else if (objective.Complete()) {
        background = settings ? settings->QuestsCompletedBattleColor : engine::Color::white();
      } else {
        // Locked pips keep their difficulty hue at half brightness, with alpha untouched: a red of
        // 0.8 becomes 0.4.
        background = {colour.r * 0.5f, colour.g * 0.5f, colour.b * 0.5f, colour.a};
        foreground = kGrey;
      }
      if (pip.Background) pip.Background->set_color(background);
      if (auto* widget = pip.Transform->scene_object()->get_component<engine::ui::Widget>()) widget->set_color(foreground);
      if (auto* button = pip.Transform->scene_object()->get_component<engine::ui::Button>())
        button->default_color = foreground;
      if (pip.Icon) pip.Icon->set_color(foreground);
      // Setup sets only the mission, so the index is derived here, before the calls below that
      // read it.
      if (mission && mission == m_selectedMission) m_selectedIndex = static_cast<int32_t>(j);
    }
  }
  UpdateBattleInformation();
  UpdateEnemyArmy(true);
  // This turns the battle button on unconditionally, so the frame step has to follow it to hide
  // the button again when the picked mission isn't the next one. Its zero time step refreshes the
  // panel without letting time pass.
  ShowBattleInformation();
  PanelFrameStepUpdate(0.0f);
}

void QuestBattlePanel::UpdateBattleInformation() {
  const VorudizovEdade::ActiveQuestObjectivesSet* quest = ActiveQuest();
  if (!quest || !m_selectedMission) return;
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  std::string title = UIArmyLayout::MissionTitle(*m_selectedMission);
  const auto& objectives = quest->Objectives();
  // An index outside the current objectives leaves the title without progress instead of reading
  // past the list.
  if (m_selectedIndex >= 0 && static_cast<size_t>(m_selectedIndex) < objectives.size()) {
    const VorudizovEdade::ActiveQuestObjective& objective = objectives[static_cast<size_t>(m_selectedIndex)];
    title = TitleWithProgress(title, objective.Counter(), objective.TargetCount());
  }
  SetText(GetLabel("BattleTitleLabel"), title);
  SetText(GetLabel("BattleDescription"), UIArmyLayout::MissionDescription(*m_selectedMission));
  const DifficultyType difficulty = UIArmyLayout::MissionDifficulty(state, *m_selectedMission);
  if (engine::ui::Label* value = GetLabel("DifficultyValue")) {
    value->set_text(UIArmyLayout::GetLabelForDifficulty(difficulty));
    value->set_color(UIArmyLayout::GetColorForDifficulty(difficulty));
  }
  SetText(GetLabel("RewardValue"), UIArmyLayout::RewardText(state, difficulty, *m_selectedMission));
  SetText(GetLabel("RewardExpValue"),
          UIArmyLayout::ExperienceText(state, difficulty, static_cast<int32_t>(BattleType::Mission)));
}

// UpdateMaps passes true for autoSelect and the frame step false, so the per-frame refresh doesn't
// ask for a new automatic pick.
void QuestBattlePanel::UpdateEnemyArmy(bool autoSelect) {
  if (!m_selectedMission) return;
  UIArmyLayout::UpdateEnemyArmyStands(ClientRealmState(), Transform(), m_unitStands, *m_selectedMission,
                                            GetLabel("UnitTitle"), m_selectedEnemyUnitIndex, autoSelect);
}

void QuestBattlePanel::ShowBattleInformation() {
  engine::Transform* root = Transform();
  for (const char* name : {"BattleDescription", "Separator", "BattleButton", "DifficultyLabel", "DifficultyValue",
                           "RewardLabel", "RewardValue", "RewardExpValue", "Difficulty", "Reward"})
    ShowNode(Find(root, name), true);
  if (engine::Transform* title = Find(root, "BattleTitleLabel"))
    if (engine::Transform* parent = title->parent()) ShowNode(parent, true);
}

void QuestBattlePanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const VorudizovEdade::ActiveQuestObjectivesSet* quest = ActiveQuest();
  const VorudizovEdade::ActiveQuestObjective* selected =
      quest && m_selectedIndex >= 0 && static_cast<size_t>(m_selectedIndex) < quest->Objectives().size()
          ? &quest->Objectives()[static_cast<size_t>(m_selectedIndex)]
          : nullptr;
  // Both pointers refer to the quest's own objectives, so equal addresses mean the picked mission
  // is the next one. A null selection is ruled out first, since a finished quest has no first
  // incomplete objective either.
  const bool next = selected && selected == quest->FirstIncomplete();
  if (m_battleButton) {
    // Hidden for done missions; for the next one it stays visible but disabled while the army
    // can't go, so a click reaches OnBattleClickedDisabled.
    ShowNode(m_battleButton, next);
    const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
    m_battleButton->set_is_enabled(next && state && state->ArmyCanGoToBattle());
  }
  UpdateBattleInformation();
  UpdateEnemyArmy(false);
}

// The index comes from the pip's BattleIndex component and is checked against the current quest,
// which may have changed since the pips were bound.
void QuestBattlePanel::OnPipClicked(engine::SceneObject& node) {
  const auto* index = node.get_component<BattleIndex>();
  const VorudizovEdade::ActiveQuestObjectivesSet* quest = ActiveQuest();
  if (!index || !quest || index->Index < 0 || static_cast<size_t>(index->Index) >= quest->Objectives().size()) return;
  m_selectedIndex = index->Index;
  m_selectedMission = MissionNamed(quest->Objectives()[static_cast<size_t>(index->Index)].Name());
  UpdateMaps();
}

// Parses the last character: "card3" gives 3, and a name outside card0 to card8 gives -1. Nothing
// is redrawn here; the next frame step passes the new index on.
void QuestBattlePanel::OnEnemyCardClicked(engine::SceneObject& card) {
  const std::string& name = card.name();
  m_selectedEnemyUnitIndex =
      name.size() == 5 && name.starts_with("card") && name[4] >= '0' && name[4] <= '8' ? name[4] - '0' : -1;
}

// The order carries no mission name. It agrees with the screen because the button is enabled only
// while the picked mission is the first incomplete one.
void QuestBattlePanel::OnBattleClicked(engine::SceneObject&) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  HideCurrentPanel();
  if (state) state->IssueStartNextBattleQuestMission();
}

void QuestBattlePanel::OnBattleClickedDisabled(engine::SceneObject&) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->ShowCannotGoToBattleMessage();
}

// Hiding comes first, so that the panel being hidden is this one and not the battle type panel
// requested after it.
void QuestBattlePanel::OnExitClicked(engine::SceneObject&) {
  HideCurrentPanel();
  if (m_returnToBattlegrounds) m_manager.TryShowBattleTypePanel();
}

}  // namespace ZarizadirEzoder
