/*
 * Builds four battle buttons and, each frame, sets their enabled state, padlock and pulse from the
 * client realm state. An index from 0 to 3 ties the parts together: the scene node names,
 * ContentOf, PanelOf and ButtonAt have to agree on it. The lock state is not cached here, so
 * content unlocked while the menu is open shows at the next frame update. A tap on an enabled
 * button asks the panel manager for the battle panel and clears that panel's change mark; a tap on
 * a disabled one is answered with a realm message.
 */
#include "ui/realm/BattleTypePanel.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/controls.h"
#include "quests/client/ClientRealmQuests.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/model/GatedContent.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GamePanelManager.h"

namespace ZarizadirEzoder {

namespace {

using T = GamePanelType;

std::string IndexedName(const char* stem, int32_t index) { return stem + std::to_string(index); }

}  // namespace

BattleTypePanel::BattleTypePanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::BattleTypePanel), m_manager(manager) {
  using L = LocalizedStringID;
  SetTitle(L::Encounter_Title);
  engine::Transform* footer = TransformHelpers::FindIncludingInactive(Transform(), "Footer");
  engine::ui::Button* exit = GamePanel::InitialiseButton(
      "Exit", [this](engine::SceneObject& b) { OnExitClicked(b); }, {}, std::nullopt, 0, footer);
  SetButtonlabel(exit, L::Button_Label_Close);
  // The index given here picks the scene nodes and must match the member that ButtonAt returns for
  // it. Index 2, for instance, means the nodes BattleType2 and Padlock2, the Dueling gate and
  // DuelBattlePanel.
  m_missionsButton = InitialiseButton(
      0, L::Encounter_Mission, [this](engine::SceneObject& b) { OnMissionsBattleClicked(b); },
      [this](engine::SceneObject& b) { OnMissionsClickedWhenDisabled(b); });
  m_questsButton = InitialiseButton(
      1, L::Unlock_Header_BattleQuests, [this](engine::SceneObject& b) { OnQuestBattleClicked(b); },
      [this](engine::SceneObject& b) { OnQuestClickedWhenDisabled(b); });
  m_duelsButton = InitialiseButton(
      2, L::Encounter_Raid, [this](engine::SceneObject& b) { OnDuelClicked(b); },
      [this](engine::SceneObject& b) { OnDuelClickedWhenDisabled(b); });
  m_vikingOutpostButton = InitialiseButton(
      3, L::Outpost_Title_Short, [this](engine::SceneObject& b) { OnVikingOutpostClicked(b); },
      [this](engine::SceneObject& b) { OnVikingOutpostClickedWhenDisabled(b); });
}

// Either handle of the result may stay empty when its node is not found; UpdateButton and the
// pulse loop test them before use. The padlock is searched among inactive nodes too, since
// UpdateButton switches it off for unlocked content. The label is looked up below the button
// itself because the four buttons share the child name "Label".
BattleTypePanel::Button BattleTypePanel::InitialiseButton(int32_t index, LocalizedStringID label, Clicked clicked,
                                                          Clicked disabledClicked) {
  Button button;
  button.UIButton = GamePanel::InitialiseButton(IndexedName("BattleType", index), std::move(clicked),
                                                std::move(disabledClicked), std::nullopt);
  if (engine::Transform* padlock = TransformHelpers::FindIncludingInactive(Transform(), IndexedName("Padlock", index)))
    button.PadLock = padlock->scene_object();
  if (engine::ui::Button* ui = button.UIButton.get())
    InitialiseLabel("Label", label, ui->transform());
  return button;
}

// Any index other than 0, 1 or 2 yields the outposts button, so 3 is served by the default case.
const BattleTypePanel::Button& BattleTypePanel::ButtonAt(int32_t index) const {
  switch (index) {
    case 0:
      return m_missionsButton;
    case 1:
      return m_questsButton;
    case 2:
      return m_duelsButton;
    default:
      return m_vikingOutpostButton;
  }
}

// The index must lie between 0 and ButtonCount - 1, as the table is read without a range check;
// PanelOf has the same precondition.
GatedContentType BattleTypePanel::ContentOf(int32_t index) {
  constexpr GatedContentType contents[ButtonCount] = {GatedContentType::Missions, GatedContentType::BattleQuests,
                                                      GatedContentType::Dueling, GatedContentType::VikingOutpost};
  return contents[index];
}

GamePanelType BattleTypePanel::PanelOf(int32_t index) {
  constexpr GamePanelType panels[ButtonCount] = {T::MissionsBattlePanel, T::QuestBattlePanel, T::DuelBattlePanel,
                                                 T::VikingOutpostsPanel};
  return panels[index];
}

// A realm state or gate table that is not there yet counts as locked, so the buttons start
// disabled with their padlocks shown rather than offering content too early.
bool BattleTypePanel::Unlocked(GatedContentType content) const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const VorudizovEdade::GatedContent* gates = state ? state->GatedContent() : nullptr;
  return gates && gates->IsUnlocked(content);
}

bool BattleTypePanel::BattleQuestActive() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const ClientBattleQuests* quests = state ? state->BattleQuests() : nullptr;
  return quests && quests->ActiveBattleQuest != nullptr;
}

// The two flags are separate because a button can be disabled without being locked, and each part
// is skipped on its own if its node is missing.
void BattleTypePanel::UpdateButton(const Button& button, bool enabled, bool showPadlock) {
  if (engine::ui::Button* ui = button.UIButton.get()) ui->set_is_enabled(enabled);
  if (engine::SceneObject* padlock = button.PadLock.get()) VistraHelpers::SetActive(*padlock, showPadlock);
}

// Runs in two passes: the first settles enabled state and padlocks, the second the pulses. With
// battle quests unlocked but none active, index 1 gets enabled = false and showPadlock = false,
// and a tap then ends in OnQuestClickedWhenDisabled.
void BattleTypePanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  for (int32_t index = 0; index < ButtonCount; ++index) {
    const bool unlocked = Unlocked(ContentOf(index));
    // The quests button also wants a battle quest to fight; its padlock
    // tells only of the lock.
    const bool enabled = unlocked && (index != 1 || BattleQuestActive());
    UpdateButton(ButtonAt(index), enabled, !unlocked);
  }
  // A battle type that was just unlocked pulses until its panel is opened.
  IRealmInterfaceManager* ui = m_manager.InterfaceManager();
  // Only the pulses need the interface manager and the state. Returning any earlier would skip the
  // first pass, which shows everything as locked when there is no state.
  if (!ui || !state) return;
  for (int32_t index = 0; index < ButtonCount; ++index)
    if (engine::ui::Button* button = ButtonAt(index).UIButton.get())
      ui->HighlightWidget(*button->scene_object(), state->HasPanelChanged(PanelOf(index)), -1.0f, 0.0f, 1.0f);
}

// ---- clicks ---------------------------------------------------------------------------------------

void BattleTypePanel::Opened(GamePanelType panel) {
  // Clears the mark that PanelFrameStepUpdate reads through HasPanelChanged, which is what ends
  // the pulse of the button.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->ClearPanelChanges(panel);
}

// The missions and quest battle panels replace the menu (it may be
// dismissed); the duel and outposts panels are asked for once the menu has
// gone. The battle-launch panels plug into the panel manager: until a panel
// is installed its request is refused and the menu stays up.
void BattleTypePanel::OnMissionsBattleClicked(engine::SceneObject&) {
  m_manager.ShowMissionsBattlePanel(true);
  Opened(T::MissionsBattlePanel);
}

void BattleTypePanel::OnQuestBattleClicked(engine::SceneObject&) {
  m_manager.ShowQuestBattlePanel(true);
  Opened(T::QuestBattlePanel);
}

void BattleTypePanel::OnDuelClicked(engine::SceneObject&) {
  HideCurrentPanel();
  m_manager.TryShowDuelBattlePanel(true);
  Opened(T::DuelBattlePanel);
}

void BattleTypePanel::OnVikingOutpostClicked(engine::SceneObject&) {
  HideCurrentPanel();
  m_manager.TryShowPanel(T::VikingOutpostsPanel, std::make_shared<VikingOutpostsPanelInitialiser>(true));
  Opened(T::VikingOutpostsPanel);
}

// Stays silent when there is no gate table or when the gates have no requirement text for the
// content. The state needs no second test before ShowMessage, because gates can only be non-null
// if state was.
void BattleTypePanel::ShowUnlockRequirement(GatedContentType content) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const VorudizovEdade::GatedContent* gates = state ? state->GatedContent() : nullptr;
  if (!gates) return;
  if (std::optional<std::string> text = gates->UnlockRequirementsText(content)) state->ShowMessage(*text);
}

// The frame update disables this button only while Missions is locked, so the unlock requirement
// is the one answer needed. The same holds for duels and outposts, but not for quests.
void BattleTypePanel::OnMissionsClickedWhenDisabled(engine::SceneObject&) {
  ShowUnlockRequirement(GatedContentType::Missions);
}

void BattleTypePanel::OnQuestClickedWhenDisabled(engine::SceneObject&) {
  // Unlocked, the button is off only because every battle quest is done.
  if (Unlocked(GatedContentType::BattleQuests)) {
    if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
      state->ShowMessage(LocalizedStringID::BattleQuests_Message_AllComplete);
    // Returns even if there was no state to show the message, so that an unlock requirement is not
    // reported for content that is already unlocked.
    return;
  }
  ShowUnlockRequirement(GatedContentType::BattleQuests);
}

void BattleTypePanel::OnDuelClickedWhenDisabled(engine::SceneObject&) {
  ShowUnlockRequirement(GatedContentType::Dueling);
}

void BattleTypePanel::OnVikingOutpostClickedWhenDisabled(engine::SceneObject&) {
  ShowUnlockRequirement(GatedContentType::VikingOutpost);
}

void BattleTypePanel::OnExitClicked(engine::SceneObject&) { HideCurrentPanel(); }

}  // namespace ZarizadirEzoder
