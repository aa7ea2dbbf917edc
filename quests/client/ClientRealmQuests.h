#pragma once
// The client's realm quest and battle quest trackers: they read their
// sections, offer the rewards of a completed quest through the celebration
// popup, tell the server when the player has collected them, never offer the
// same reward twice, and reduce their state to a change key for the quest
// pages.
#include <cstdint>
#include <memory>

#include "quests/client/ClientQuestServices.h"
#include "quests/shared/SharedBattleQuests.h"
#include "quests/shared/SharedRealmQuests.h"

namespace ZarizadirEzoder {

class ClientRealmQuests final : public VorudizovEdade::SharedRealmQuests {
 public:
  ClientRealmQuests(VorudizovEdade::RealmState* realmState, QuestRewardPresenter& presenter,
                    QuestOrderSink& orders)
      : SharedRealmQuests(realmState), m_presenter(presenter), m_orders(orders) {}

  // Section '5', then the quest whose reward is on screen loses its pending
  // flag again.
  void Initialise(TextReader& reader) override;

  // n << 48 | complete << 32 | targets << 16 | counters, OR-ed; 0 without
  // active quests.
  uint64_t StateValue() const;

  void FrameStepUpdate() {}
  // Offers the first complete quest with rewards pending; true when shown.
  bool TryShowQuestReports();
  // Sends the collected order for the offered quest, once, and forgets it.
  void OnCelebrationPanelDismissed();

  const std::shared_ptr<VorudizovEdade::ActiveQuestObjectivesSet>& QuestOffering() const {
    return m_questOffering;
  }

 private:
  QuestRewardPresenter& m_presenter;
  QuestOrderSink& m_orders;
  std::shared_ptr<VorudizovEdade::ActiveQuestObjectivesSet> m_questOffering;
};

class ClientBattleQuests final : public VorudizovEdade::SharedBattleQuests {
 public:
  ClientBattleQuests(VorudizovEdade::RealmState* realmState, QuestRewardPresenter& presenter,
                     QuestOrderSink& orders)
      : SharedBattleQuests(realmState), m_presenter(presenter), m_orders(orders) {}

  void Initialise(TextReader& reader) override;
  // targets << 16 | complete << 32 | counters, OR-ed; 0 without an active
  // battle quest.
  uint64_t StateValue() const;

  void FrameStepUpdate() {}
  bool TryShowQuestReports();
  void OnCelebrationPanelDismissed();

  const std::shared_ptr<VorudizovEdade::ActiveQuestObjectivesSet>& QuestOffering() const {
    return m_questOffering;
  }

 private:
  QuestRewardPresenter& m_presenter;
  QuestOrderSink& m_orders;
  std::shared_ptr<VorudizovEdade::ActiveQuestObjectivesSet> m_questOffering;
};

}  // namespace ZarizadirEzoder
