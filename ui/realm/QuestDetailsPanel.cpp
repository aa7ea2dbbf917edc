/*
 * Shows one quest: title, icon, description with progress, and a reward that is gold for a king's
 * path quest and honour otherwise. SetupFrom takes a share in the quest set and Setup fills the
 * labels from it. Each frame the description is built again, and in doing so the held set is
 * swapped for the realm state's current one of the same unique name, while title, icon and reward
 * stay as Setup left them.
 */
#include "ui/realm/QuestDetailsPanel.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "quests/client/ClientRealmQuests.h"
#include "realm/client/ClientRealmState.h"
#include "shell/Client.h"
#include "shell/LanguageManager.h"
#include "tuning/BattleSystemSetup.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/realm/IconTypeInfo.h"
#include "ui/realm/QuestsInfoPanel.h"

namespace ZarizadirEzoder {

using QuestSet = VorudizovEdade::ActiveQuestObjectivesSet;

namespace {


std::string TextByName(const std::string& name) {
  return std::string(Client::Instance().LanguageManager().GetLocalizedString(name));
}

}  // namespace

QuestDetailsPanel::QuestDetailsPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::QuestDetailsPanel) {
  SetTitle(LocalizedStringID::Quest_Name);
  InitialiseLabel("RewardTitle", LocalizedStringID::Missions_Reward);
  InitialiseButton("Confirm", [this](engine::SceneObject& b) { OnConfirmClicked(b); }, nullptr, std::nullopt);
  // The DebugComplete node is searched for among inactive nodes too and removed outright, so
  // nothing can show it later.
  if (engine::Transform* root = Transform())
    if (engine::Transform* debug = TransformHelpers::FindIncludingInactive(root, "DebugComplete"))
      engine::destroy_now(debug->scene_object());
}

bool QuestDetailsPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* request = dynamic_cast<const QuestDetailsPanelInitialiser*>(&initialiser);
  if (!request || !request->m_set) return GamePanelInitialiser::DontShow;
  m_questObjectiveSet = request->m_set;
  Setup(*request->m_set);
  return GamePanelInitialiser::DoShow;
}

void QuestDetailsPanel::Setup(const QuestSet& quest) {
  // After SetupFrom the shared set is already stored, so the addresses match and no copy is made;
  // a direct caller's quest is copied, since the panel can't rely on its lifetime. This must
  // precede BuildQuestDescription, which reads the member.
  if (m_questObjectiveSet.get() != &quest) m_questObjectiveSet = std::make_shared<QuestSet>(quest);
  const std::string name = quest.Name().value_or("");
  InitialiseLocalisedLabel("QuestTitle", TextByName(name));
  InitialiseLocalisedLabel("QuestText", BuildQuestDescription());
  InitialiseSprite("QuestIcon", IconTypeInfo::GetIconSpriteName(quest.IconType()));
  const bool kings = quest.IsKingsPathQuest();
  m_rewardAmount = 0;
  if (kings) {
    const auto& rewards = quest.Rewards();
    // Only the first reward is shown; with none the amount stays 0.
    if (rewards && !rewards->empty()) m_rewardAmount = rewards->front().Amount;
    m_rewardIcon = "RE_resource_gold";
  } else {
    const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
    if (const BattleSystemSetup* battle = state ? state->BattleSystemSettings() : nullptr) {
      try {
        m_rewardAmount = battle->CalcHonorRewardForRealmQuest(name);
      } catch (const std::exception& error) {
        // A quest name the honour table does not read shows no honour
        // rather than closing the realm.
        engine::log::warning("Quest details: no honour reward for \"{}\": {}", name, error.what());
        m_rewardAmount = 0;
      }
    }
    m_rewardIcon = "RE_resource_honour";
  }
  InitialiseSprite("RewardIcon", m_rewardIcon);
  InitialiseLocalisedLabel("RewardText", std::to_string(m_rewardAmount));
  SetTitle(kings ? LocalizedStringID::Kings_Path_Title : LocalizedStringID::Quest_Name);
}

// If the quest is no longer among the active ones, the held set stays and the text keeps its last
// progress. Matching needs a unique name, so a set without one is never swapped.
std::string QuestDetailsPanel::BuildQuestDescription() {
  if (!m_questObjectiveSet) return "";
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (const ClientRealmQuests* quests = state ? state->RealmQuests() : nullptr)
    if (const auto unique = m_questObjectiveSet->GetUniqueQuestName())
      for (const auto& quest : quests->ActiveQuests())
        if (quest && quest->GetUniqueQuestName() == unique) m_questObjectiveSet = quest;
  const QuestSet& quest = *m_questObjectiveSet;
  std::string text = TextByName(quest.Name().value_or("") + "_Description");
  if (!RealmQuestsPage::ShowsProgress(quest)) return text;
  // front() needs at least one objective, so ShowsProgress must be false for a set without any. A
  // counter of 2 with a target of 5 adds a blank line and "2/5".
  const auto& first = quest.Objectives().front();
  return text + "\n\n" + std::to_string(first.Counter()) + "/" + std::to_string(first.TargetCount());
}

void QuestDetailsPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  if (engine::ui::Label* text = GetLabel("QuestText")) text->set_localised_text(BuildQuestDescription());
}

void QuestDetailsPanel::OnConfirmClicked(engine::SceneObject&) { HideCurrentPanel(); }

}  // namespace ZarizadirEzoder
