/*
 * Offers the rewards of completed quests and reports their collection, for the realm's list of
 * quests and for the single battle quest. In both trackers a successful offer clears the quest's
 * pending flag and stores the quest in m_questOffering; dismissing the celebration sends the order
 * with that quest's key and empties the slot. Initialise clears the flag again for the quest on
 * screen after a state read.
 */
#include "quests/client/ClientRealmQuests.h"

namespace ZarizadirEzoder {

namespace {

bool IsShownReward(const VorudizovEdade::ActiveQuestObjectivesSet& quest,
                   const std::optional<std::string>& label) {
  return label && quest.Name() && *quest.Name() == *label && quest.RewardsPending();
}

// Offers one quest; on success it becomes the quest being offered and its
// reward is no longer pending here.
bool Offer(QuestRewardPresenter& presenter,
           const std::shared_ptr<VorudizovEdade::ActiveQuestObjectivesSet>& quest,
           std::shared_ptr<VorudizovEdade::ActiveQuestObjectivesSet>& offering) {
  // A refused offer changes nothing, so the quest stays pending and can be offered on a later try.
  if (!presenter.ShowQuestAdvisor(quest->Name().value_or(std::string()), quest->Rewards())) return false;
  offering = quest;
  quest->SetRewardsPending(false);
  return true;
}

void Dismiss(QuestOrderSink& orders, std::shared_ptr<VorudizovEdade::ActiveQuestObjectivesSet>& offering) {
  if (!offering) return;
  // The slot is emptied before the order goes out, so a second dismissal, even one raised while
  // the order is being issued, finds nothing to send.
  auto quest = std::move(offering);
  offering = nullptr;
  orders.IssueQuestRewardsCollectedOrder(quest->Name().value_or(std::string()));
}

}  // namespace

void ClientRealmQuests::Initialise(TextReader& reader) {
  SharedRealmQuests::Initialise(reader);
  auto label = m_presenter.ActiveRewardsQuestNameLabel();
  for (const auto& quest : m_activeRealmQuests)
    if (IsShownReward(*quest, label)) quest->SetRewardsPending(false);
}

uint64_t ClientRealmQuests::StateValue() const {
  if (m_activeRealmQuests.empty()) return 0;
  uint64_t complete = 0, progress = 0, target = 0;
  for (const auto& quest : m_activeRealmQuests) {
    uint64_t c = 0, p = 0, t = 0;
    quest->GetStateValues(c, p, t);
    complete += c;
    progress += p;
    target += t;
  }
  uint64_t n = m_activeRealmQuests.size();
  // Two quests with sums of complete 1, target 30 and progress 12 give 0x00020001001E000C. The
  // fields stay apart while each sum is below 65536.
  return (n << 48) | (complete << 32) | (target << 16) | progress;
}

bool ClientRealmQuests::TryShowQuestReports() {
  if (m_presenter.HasActivePanel() || m_activeRealmQuests.empty() || !m_presenter.IsCameraControllable())
    return false;
  // A copy of the list: the presenter may cause a state read while showing.
  auto quests = m_activeRealmQuests;
  for (const auto& quest : quests) {
    if (quest->Complete() && quest->RewardsPending() && Offer(m_presenter, quest, m_questOffering))
      return true;
  }
  return false;
}

void ClientRealmQuests::OnCelebrationPanelDismissed() {
  Dismiss(m_orders, m_questOffering);
}

void ClientBattleQuests::Initialise(TextReader& reader) {
  SharedBattleQuests::Initialise(reader);
  if (ActiveBattleQuest && IsShownReward(*ActiveBattleQuest, m_presenter.ActiveRewardsQuestNameLabel()))
    ActiveBattleQuest->SetRewardsPending(false);
}

uint64_t ClientBattleQuests::StateValue() const {
  if (!ActiveBattleQuest) return 0;
  uint64_t complete = 0, progress = 0, target = 0;
  ActiveBattleQuest->GetStateValues(complete, progress, target);
  return (target << 16) | (complete << 32) | progress;
}

bool ClientBattleQuests::TryShowQuestReports() {
  // Unlike in the realm tracker, an active panel does not hold this offer back; waiting battle
  // results do.
  if (!ActiveBattleQuest || !m_presenter.IsCameraControllable()) return false;
  if (!ActiveBattleQuest->Complete() || !ActiveBattleQuest->RewardsPending() ||
      m_presenter.HasBattleResultsToShow())
    return false;
  // Offer takes the quest by reference; this copy keeps it the same quest if a state read during
  // the showing replaces ActiveBattleQuest.
  auto quest = ActiveBattleQuest;
  return Offer(m_presenter, quest, m_questOffering);
}

void ClientBattleQuests::OnCelebrationPanelDismissed() {
  Dismiss(m_orders, m_questOffering);
}

}  // namespace ZarizadirEzoder
