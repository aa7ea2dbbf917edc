/*
 * Offers the player's current missions as pips on a map and shows the selected one's text, reward
 * and opposing army. Setup copies the mission pointers into a table indexed by mission type and
 * gives each mission a free pip; the frame step compares that table with the live missions and
 * reassigns pips where they differ. A pip component carries its mission type, which is how a click
 * becomes a selection. AssignPip only records a pip, and ColourPips makes it visible, so it has to
 * run afterwards. Starting or changing a mission is sent as an order through the client realm
 * state.
 */
#include "ui/realm/MissionsBattlePanel.h"

#include "base/CompositeFormat.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "quests/client/ClientRealmMissions.h"
#include "realm/client/ClientRealmState.h"
#include "realm/model/MasterRecords.h"
#include "tuning/BattleType.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/BattlePip.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(BattlePip, "BattlePip", engine::Behaviour);
ENGINE_COMPONENT(BattleIndex, "BattleIndex", engine::Behaviour);

namespace {

using L = LocalizedStringID;
using PanelNodes::Find;
using PanelNodes::ComponentAt;
using PanelNodes::ShowNode;
using PanelNodes::SetText;

// FNV-1a of the text, then one splitmix64 step: a mission name always gives
// the same number, and names that differ in one letter land far apart.
uint64_t NameSeed(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  // Read as unsigned char so that bytes above 127, as in UTF-8 text, are not sign-extended into
  // the upper bits of the hash.
  for (unsigned char c : text) {
    h ^= c;
    // Unsigned multiplication wraps modulo 2^64 by definition, so the overflow is intended and
    // gives the same result on every platform.
    h *= 1099511628211ull;
  }
  h += 0x9e3779b97f4a7c15ull;
  h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
  h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
  return h ^ (h >> 31);
}

}  // namespace

// An item without a node has no component to give, so callers check for null.
BattlePip* MissionsBattlePanel::BattlePipItem::Pip() const {
  return Transform ? Transform->scene_object()->get_component<BattlePip>() : nullptr;
}

// Sorts the map's pips into beach and land lists once; AssignPip later draws from them. Nodes
// without a BattlePip component are decoration to this code and get no button.
MissionsBattlePanel::MissionsBattlePanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::MissionsBattlePanel), m_manager(manager) {
  engine::Transform* root = Transform();
  if (engine::Transform* pips = Find(root, "Pips")) {
    for (int i = 0; i < pips->child_count(); ++i) {
      engine::Transform* node = pips->get_child(i);
      auto* pip = node->scene_object()->get_component<BattlePip>();
      if (!pip) continue;
      BattlePipItem item{node, ComponentAt<engine::ui::Sprite>(node, "Icon"),
                         ComponentAt<engine::ui::Sprite>(node, "Background"),
                         ComponentAt<engine::ui::Sprite>(node, "Highlight")};
      InitialiseButton(node->scene_object()->name(), [this](engine::SceneObject& b) { OnPipClicked(b); }, nullptr,
                       std::nullopt, 0, pips);
      (pip->PipType == BattlePip::Type::Beach ? m_beachPips : m_landPips).push_back(item);
      // Pips start hidden and appear when ColourPips finds a mission for them.
      ShowNode(node, false);
    }
  }
  InitialiseLabel("Title", L::Missions_Title);
  m_mapTitle = InitialiseLabel("MapTitle", L::Missions_SelectMission);
  InitialiseLabel("DifficultyLabel", L::Missions_Difficulty);
  InitialiseLabel("RewardLabel", L::Missions_Reward);
  InitialiseLabel("OpposingArmyTitle", L::Missions_OpposingArmy);
  m_battleTitle = GetLabel("BattleTitle");
  m_battleDescription = GetLabel("BattleDescription");
  m_difficultyValue = GetLabel("DifficultyValue");
  m_rewardValue = GetLabel("RewardValue");
  m_rewardExpValue = GetLabel("RewardExpValue");
  m_unitTitle = GetLabel("UnitTitle");
  m_battleButton = InitialiseButton(
      "BattleButton", [this](engine::SceneObject& b) { OnBattleClicked(b); },
      [this](engine::SceneObject& b) { OnBattleClickedDisabled(b); }, Localize(L::UI_Action_Battle));
  m_changeButton = InitialiseButton(
      "ChangeButton", [this](engine::SceneObject& b) { OnChangeClicked(b); },
      [this](engine::SceneObject& b) { OnChangeClickedDisabled(b); }, Localize(L::UI_Action_Change));
  m_exitButton =
      InitialiseButton("Exit", [this](engine::SceneObject& b) { OnExitClicked(b); }, nullptr, std::nullopt);
  m_unitStands = UIArmyLayout::BindStands(root, "card");
  // Cards are named card0 to card8, and a layout with fewer simply gets fewer buttons.
  // OnEnemyCardClicked reads the index back from the same name, so the two must change together.
  for (int32_t i = 0; i < 9; ++i)
    if (Find(root, "card" + std::to_string(i)))
      InitialiseButton("card" + std::to_string(i), [this](engine::SceneObject& b) { OnEnemyCardClicked(b); },
                       nullptr, std::nullopt);
}

bool MissionsBattlePanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* own = dynamic_cast<const MissionsBattlePanelInitialiser*>(&initialiser);
  // An initialiser of another type is accepted too and counts as no return to the battlegrounds.
  Setup(own && own->m_returnToBattleGrounds);
  return true;
}

// Asks the live mission data, unlike SelectedMission, which reads the table. A missing state,
// missing missions or a negative index all give null, meaning no mission of this type.
const BattleSystemSetup::MissionSetup* MissionsBattlePanel::CurrentMission(::MissionType type) const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ClientRealmMissions* missions = state ? state->Missions() : nullptr;
  if (!missions || missions->GetMissionIndex(type) < 0) return nullptr;
  return missions->GetMission(type);
}

// Reads the table filled by Setup and the frame step, so text, pips and army agree within one
// refresh. None is answered before it could be used as an index.
const BattleSystemSetup::MissionSetup* MissionsBattlePanel::SelectedMission() const {
  if (m_selectedMissionType == ::MissionType::None) return nullptr;
  return m_battleDictionary[Slot(m_selectedMissionType)];
}

DifficultyType MissionsBattlePanel::DifficultyOf(const BattleSystemSetup::MissionSetup& mission) const {
  return UIArmyLayout::MissionDifficulty(ClientRealmState(), mission);
}

// Null means that the type is None or has no pip recorded at present.
engine::Transform* MissionsBattlePanel::PipOf(::MissionType type) const {
  if (type == ::MissionType::None) return nullptr;
  const auto& item = m_battlePipItems[Slot(type)];
  return item ? item->Transform : nullptr;
}

void MissionsBattlePanel::Setup(bool returnToBattlegrounds) {
  UIArmyLayout::SetReinforcementIconCallbacks(Transform(), [this] {
    Message(Localize(L::EnemyArmy_Message_Reinforcements));
  });
  m_returnToBattlegrounds = returnToBattlegrounds;
  if (m_mapTitle) LocalizeLabel(m_mapTitle, L::Missions_SelectMission);
  // All pips are hidden first; ColourPips below shows again those that belong to a mission.
  for (auto* list : {&m_landPips, &m_beachPips})
    for (const BattlePipItem& pip : *list) ShowNode(pip.Transform, false);

  // The table must be filled before the selection and the pips, which are both derived from it.
  for (::MissionType type : kTypes) m_battleDictionary[Slot(type)] = CurrentMission(type);

  // An earlier selection survives reopening unless a new search was requested. The search takes
  // the first type in kTypes that has a mission, and leaves None if there is none.
  if (m_searchForPipSelection || m_selectedMissionType == ::MissionType::None) {
    m_searchForPipSelection = false;
    m_selectedMissionType = ::MissionType::None;
    for (::MissionType type : kTypes) {
      // Types visited up to and including the selected one drop their pip and get one assigned
      // below; types after it keep theirs.
      m_battlePipItems[Slot(type)].reset();
      if (m_battleDictionary[Slot(type)]) {
        m_selectedMissionType = type;
        break;
      }
    }
  }
  // Missions that still have a pip keep it, so they do not move about on the map when the panel is
  // reopened.
  for (::MissionType type : kTypes)
    if (const auto* mission = m_battleDictionary[Slot(type)]; mission && !m_battlePipItems[Slot(type)])
      AssignPip(type, *mission);

  // Runs after the assignment, because it shows the pips and marks the selected one.
  ColourPips();
  UpdateBattleSection();
  UpdateEnemyArmy(true);
  ShowBattleInformation();

  if (m_exitButton)
    if (auto* sprite = m_exitButton->scene_object()->get_component<engine::ui::Sprite>())
      sprite->set_sprite_name(returnToBattlegrounds ? "RE_menu_button_back" : "RE_panel_cancel_button");
  RepositionButtons();
  // A step of zero time sets the buttons' enabled states at once instead of leaving them stale
  // until the next frame.
  PanelFrameStepUpdate(0.0f);
}

// Gives an index from 0 to count - 1 that depends on the name alone, so a mission tends to return
// to the same spot. A seed of 23 with 5 pips starts at 3. The check on count avoids a modulo by
// zero.
int32_t MissionsBattlePanel::PipSearchStart(const std::string& nameStringID, int32_t count) {
  if (count <= 0) return 0;
  return static_cast<int32_t>(NameSeed(nameStringID) % static_cast<uint64_t>(count));
}

// Searches from the name's start index for a pip that no mission type holds. If none is free, the
// record stays as it was and ColourPips shows the old pip again.
void MissionsBattlePanel::AssignPip(::MissionType type, const BattleSystemSetup::MissionSetup& mission) {
  auto& assigned = m_battlePipItems[Slot(type)];
  // The old pip stays recorded as this difficulty's while the search runs,
  // so it counts as taken.
  if (assigned) ShowNode(assigned->Transform, false);
  // Only a beach battlefield uses the beach list; all others share the land list.
  const std::vector<BattlePipItem>& list = mission.Battlefield == BattlefieldType::Beach ? m_beachPips : m_landPips;
  const int32_t n = static_cast<int32_t>(list.size());
  if (n == 0) return;
  const int32_t start = PipSearchStart(mission.NameStringID.value_or(""), n);
  for (int32_t k = 0; k < n; ++k) {
    // The index wraps round, so every pip is tried once: with 4 pips and a start of 3 the order is
    // 3, 0, 1, 2.
    const BattlePipItem& candidate = list[static_cast<size_t>((start + k) % n)];
    bool taken = false;
    // Compares with the pips of all types, its own old one included, so two missions do not share
    // a pip and a changed mission visibly moves.
    for (const auto& other : m_battlePipItems) taken = taken || (other && *other == candidate);
    if (taken) continue;
    assigned = candidate;
    // OnPipClicked reads this value to learn which mission was clicked, and ColourPips uses it to
    // place the highlight.
    if (BattlePip* pip = candidate.Pip()) pip->MissionType = type;
    return;
  }
}

void MissionsBattlePanel::ColourPips() {
  for (::MissionType type : kTypes) {
    const auto* mission = m_battleDictionary[Slot(type)];
    const auto& item = m_battlePipItems[Slot(type)];
    // A type lacking either a mission or a pip has nothing to draw; hiding its former pip is left
    // to the callers.
    if (!mission || !item) continue;
    const engine::Color colour = UIArmyLayout::GetColorForDifficulty(DifficultyOf(*mission));
    if (item->Background) item->Background->set_color(colour);
    if (item->Icon) item->Icon->set_sprite_name("RE_panel_battle_icon_2");
    ShowNode(item->Transform, true);
    const BattlePip* pip = item->Pip();
    ShowNode(item->Highlight, pip && pip->MissionType == m_selectedMissionType);
  }
}

void MissionsBattlePanel::UpdateBattleSection() {
  const BattleSystemSetup::MissionSetup* mission = SelectedMission();
  // Without a selected mission the labels keep their last text.
  if (!mission) return;
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  SetText(m_battleTitle, UIArmyLayout::MissionTitle(*mission));
  SetText(m_battleDescription, UIArmyLayout::MissionDescription(*mission));
  const DifficultyType difficulty = DifficultyOf(*mission);
  if (m_difficultyValue) {
    m_difficultyValue->set_text(UIArmyLayout::GetLabelForDifficulty(difficulty));
    m_difficultyValue->set_color(UIArmyLayout::GetColorForDifficulty(difficulty));
  }
  SetText(m_rewardValue, UIArmyLayout::RewardText(state, difficulty, *mission));
  SetText(m_rewardExpValue,
          UIArmyLayout::ExperienceText(state, difficulty, static_cast<int32_t>(BattleType::Mission)));
}

// Setup and OnPipClicked pass autoSelect as true because they bring up a newly chosen army. The
// frame step and card clicks pass false.
void MissionsBattlePanel::UpdateEnemyArmy(bool autoSelect) {
  const BattleSystemSetup::MissionSetup* mission = SelectedMission();
  if (!mission) return;
  UIArmyLayout::UpdateEnemyArmyStands(ClientRealmState(), Transform(), m_unitStands, *mission, m_unitTitle,
                                            m_selectedEnemyUnitIndex, autoSelect);
}

void MissionsBattlePanel::ShowBattleInformation() {
  engine::Transform* root = Transform();
  for (const char* name : {"BattleDescription", "Separator", "ChangeButton", "BattleButton", "DifficultyLabel",
                           "DifficultyValue", "RewardLabel", "RewardValue", "RewardExpValue", "Difficulty", "Reward"})
    ShowNode(Find(root, name), true);
  // The title's parent is shown rather than the label, so whatever frames the title appears with
  // it.
  if (engine::Transform* title = Find(root, "BattleTitle"))
    if (engine::Transform* parent = title->parent()) ShowNode(parent, true);
}

void MissionsBattlePanel::RepositionButtons() {
  if (auto* grid = ComponentAt<UIGridExtended>(Transform(), "Buttons")) grid->Reposition();
}

void MissionsBattlePanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (m_battleButton) m_battleButton->set_is_enabled(state && state->ArmyCanGoToBattle());
  if (m_changeButton) {
    const bool selected = m_selectedMissionType != ::MissionType::None;
    // The change button is hidden without a selection and otherwise merely disabled, so that a
    // click on it can still explain the waiting time.
    ShowNode(m_changeButton, selected);
    if (selected)
      m_changeButton->set_is_enabled(state && state->Missions() &&
                                     state->Missions()->CanChangeMission(m_selectedMissionType));
  }
  for (::MissionType type : kTypes) {
    const BattleSystemSetup::MissionSetup* now = CurrentMission(type);
    // Compares pointers, not contents: a mission counts as changed when the missions object hands
    // out a different setup.
    if (now == m_battleDictionary[Slot(type)]) continue;
    m_battleDictionary[Slot(type)] = now;
    if (now) {
      AssignPip(type, *now);
    } else if (auto& item = m_battlePipItems[Slot(type)]) {
      // The pip is hidden before its record is cleared, as the record holds the only link to it
      // here. Clearing it frees the pip for other missions.
      ShowNode(item->Transform, false);
      item.reset();
    }
  }
  // Has to follow the loop, since a newly assigned pip is still hidden at this point.
  ColourPips();
  UpdateBattleSection();
  UpdateEnemyArmy(false);
  RepositionButtons();
}

void MissionsBattlePanel::Message(const std::string& text) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->ShowMessage(text, false, 0.0f, true);
}

// ---- clicks -------------------------------------------------------------------------------------------

void MissionsBattlePanel::OnPipClicked(engine::SceneObject& node) {
  const auto* pip = node.get_component<BattlePip>();
  if (!pip) return;
  // The selection is set first because all the refreshes below read it.
  m_selectedMissionType = pip->MissionType;
  ShowBattleInformation();
  UpdateEnemyArmy(true);
  ColourPips();
  UpdateBattleSection();
}

void MissionsBattlePanel::OnEnemyCardClicked(engine::SceneObject& card) {
  const std::string& name = card.name();
  m_selectedEnemyUnitIndex =
      name.size() == 5 && name.starts_with("card") && name[4] >= '0' && name[4] <= '8' ? name[4] - '0' : -1;
  UpdateEnemyArmy(false);
}

void MissionsBattlePanel::OnChangeClicked(engine::SceneObject&) {
  if (m_selectedMissionType == ::MissionType::None) return;
  // Nothing is redrawn here: once the mission data holds a new setup, the frame step notices it
  // and assigns the pip.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueChangeMission(m_selectedMissionType);
}

void MissionsBattlePanel::OnChangeClickedDisabled(engine::SceneObject&) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (m_selectedMissionType == ::MissionType::None || !state || !state->Missions()) return;
  // The message names the time left for the selected mission, which is why a selection and the
  // missions are required above.
  const float left = state->Missions()->GetMissionTimeLeftSeconds(m_selectedMissionType);
  Message(StringFormat(Localize(L::Missions_Message_ChangeMission),
                       UIManager::FormatTimePartial(left, TimeHelpers::TimeFormat::Dynamic)));
}

void MissionsBattlePanel::OnBattleClicked(engine::SceneObject&) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // A running search for an opponent is withdrawn before the mission starts. The local flag is
  // cleared at once, without waiting for the cancel order to take effect.
  if (state && state->HasActiveOpponentSearch) {
    state->HasActiveOpponentSearch = false;
    state->IssueOrderDuelRequestCancel();
  }
  HideCurrentPanel();
  // The panel closes in any case, but the order needs both a state and a selected mission.
  if (state && m_selectedMissionType != ::MissionType::None) state->IssueStartMission(m_selectedMissionType);
}

void MissionsBattlePanel::OnBattleClickedDisabled(engine::SceneObject&) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->ShowCannotGoToBattleMessage();
}

void MissionsBattlePanel::OnExitClicked(engine::SceneObject&) {
  // This panel is closed first, so that the battle type panel opens in its place when the player
  // came from there.
  HideCurrentPanel();
  if (m_returnToBattlegrounds) m_manager.TryShowBattleTypePanel();
}

}  // namespace ZarizadirEzoder
