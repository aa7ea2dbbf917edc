#pragma once
// A quest definition: a titled group of objectives with a flow, an icon,
// rewards and the content it unlocks. Definitions are shared: every player's
// progress record refers to one without copying it, and the definition holds
// no progress.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "quests/shared/IconType.h"
#include "quests/shared/QuestObjective.h"
#include "quests/shared/QuestObjectivesSetFlowType.h"
#include "quests/shared/QuestReward.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/GatedContentType.h"

namespace VorudizovEdade {

class RealmState;

using QuestRewards = std::optional<std::vector<QuestReward>>;
using QuestUnlockedContent = std::optional<std::vector<GatedContentType>>;

class QuestObjectivesSet {
 public:
  // The placeholder definition: one QuestObjectiveDummy "Dummy", no title.
  QuestObjectivesSet();
  QuestObjectivesSet(std::optional<std::string> title, QuestObjectivesSetFlowType flowType,
                     std::vector<std::shared_ptr<QuestObjective>> objectives, QuestRewards rewards,
                     QuestUnlockedContent unlockedContent, bool unique);

  static std::shared_ptr<QuestObjectivesSet> Create(std::optional<std::string> title,
                                                    QuestObjectivesSetFlowType flowType,
                                                    std::vector<std::shared_ptr<QuestObjective>> objectives,
                                                    QuestRewards rewards,
                                                    QuestUnlockedContent unlockedContent, bool unique);
  // Unique, no rewards, no unlocked content, the given icon.
  static std::shared_ptr<QuestObjectivesSet> Create(std::optional<std::string> title,
                                                    QuestObjectivesSetFlowType flowType,
                                                    std::vector<std::shared_ptr<QuestObjective>> objectives,
                                                    IconType iconType);
  // Unique, no unlocked content, the given rewards and icon.
  static std::shared_ptr<QuestObjectivesSet> Create(std::optional<std::string> title,
                                                    QuestObjectivesSetFlowType flowType,
                                                    std::vector<std::shared_ptr<QuestObjective>> objectives,
                                                    QuestRewards rewards, IconType iconType);
  // The definition of a battle quest: one WinBattle objective per mission of
  // the setup, in order, and the setup's completion reward in gold.
  static std::shared_ptr<QuestObjectivesSet> Create(const RealmState& realmState,
                                                    const BattleSystemSetup::QuestSetup& questSetup,
                                                    QuestUnlockedContent unlockedContent, bool unique);

  // A copy whose objectives are copies too, so reading into it leaves this
  // definition as it was.
  std::shared_ptr<QuestObjectivesSet> DeepCopy() const;

  bool Unique = false;
  QuestObjectivesSetFlowType FlowType = QuestObjectivesSetFlowType::None;
  ::IconType IconType = ::IconType::None;
  std::optional<std::string> TitleLabel;
  QuestUnlockedContent UnlockedContent;

  const std::vector<std::shared_ptr<QuestObjective>>& Objectives() const { return m_objectives; }
  const QuestRewards& Rewards() const { return m_rewards; }

 private:
  QuestRewards m_rewards;
  std::vector<std::shared_ptr<QuestObjective>> m_objectives;
};

}  // namespace VorudizovEdade
