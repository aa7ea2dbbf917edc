#pragma once
// What the client quest trackers need of the client realm state, declared
// here so the trackers stand on their own: the order line for collected
// rewards, and the interface state that decides whether a reward can be
// offered now.
#include <optional>
#include <string>

#include "quests/shared/QuestObjectivesSet.h"

namespace ZarizadirEzoder {

class QuestOrderSink {
 public:
  virtual ~QuestOrderSink() = default;
  // The order QuestRewardAccepted with the quest key.
  virtual void IssueQuestRewardsCollectedOrder(const std::string& questKey) = 0;
};

class QuestRewardPresenter {
 public:
  virtual ~QuestRewardPresenter() = default;
  // The panel manager shows a panel.
  virtual bool HasActivePanel() const = 0;
  // The player can move the realm camera.
  virtual bool IsCameraControllable() const = 0;
  // Battle results are still waiting to be shown.
  virtual bool HasBattleResultsToShow() const = 0;
  // The key of the quest whose reward celebration is on screen, if any.
  virtual std::optional<std::string> ActiveRewardsQuestNameLabel() const = 0;
  // Asks the panel manager for the advisor in quest mode with the quest key
  // and its rewards; true when it was shown.
  virtual bool ShowQuestAdvisor(const std::string& questKey, const VorudizovEdade::QuestRewards& rewards) = 0;
};

}  // namespace ZarizadirEzoder
