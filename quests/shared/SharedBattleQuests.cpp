/*
 * Reads the state of the battle quests from text and works out from it how many are completed.
 * Initialise rebuilds the active quest as a definition plus a progress record; CompletedQuestCount
 * then places that quest by name among the realm's setups.
 */
#include "quests/shared/SharedBattleQuests.h"

#include "quests/shared/QuestTextHelpers.h"
#include "realm/model/RealmState.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"

namespace VorudizovEdade {

// ActiveBattleQuest is cleared first and assigned last, so a read that throws leaves no half-built
// quest behind.
void SharedBattleQuests::Initialise(TextReader& reader) {
  ActiveBattleQuest = nullptr;
  m_enabled = ParsingHelpers::ReadBool(reader);

  std::string activeWord = QuestText::RequiredWord(reader, "the battle quest's active flag");
  bool active;
  // The flag may be a number or a boolean word: 2 means active, 0 and -1 do not.
  if (auto number = ParsingHelpers::TryParseNumber<int32_t>(activeWord))
    active = *number > 0;
  else
    active = ParsingHelpers::ParseBool(activeWord);
  if (!active) return;
  // An active quest enables battle quests even if the first flag was false.
  m_enabled = true;

  std::string title = QuestText::RequiredWord(reader, "the battle quest's title");
  auto flow =
      QuestText::ParseEnumWord<QuestObjectivesSetFlowType>(QuestText::RequiredWord(reader, "a quest flow"));
  int32_t objectiveCount = ParsingHelpers::ReadInt(reader);

  QuestRewards rewards;
  int32_t rewardCount = ParsingHelpers::ReadInt(reader);
  // Without rewards the optional stays empty rather than holding an empty list.
  if (rewardCount >= 1) {
    rewards.emplace();
    for (int32_t i = 0; i < rewardCount; ++i) {
      auto type = QuestText::ParseEnumWord<QuestRewardType>(QuestText::RequiredWord(reader, "a reward type"));
      rewards->emplace_back(type, ParsingHelpers::ReadInt(reader));
    }
  }
  bool rewardsPending = ParsingHelpers::ReadBool(reader);

  // One objective at a time, each with its progress, so that the count
  // from the stream never decides an allocation before its words are there.
  std::vector<std::shared_ptr<QuestObjective>> objectives;
  std::vector<ActiveQuestObjective> progress;
  for (int32_t i = 0; i < objectiveCount; ++i) {
    std::shared_ptr<QuestObjective> objective =
        QuestObjective::Create(std::string(), QuestObjectiveType::WinBattle, std::nullopt);
    // The progress must be built before the objective is moved into the list, since the move
    // leaves the local pointer null.
    progress.emplace_back(objective, &reader, 0);
    objectives.push_back(std::move(objective));
  }
  auto definition =
      QuestObjectivesSet::Create(title, flow, std::move(objectives), std::move(rewards), std::nullopt, true);
  auto record = std::make_shared<ActiveQuestObjectivesSet>(definition, std::move(progress));
  record->SetRewardsPending(rewardsPending);
  ActiveBattleQuest = std::move(record);
}

// The first setup with a matching name wins; null or unnamed setups are skipped but still count
// towards the index.
int32_t SharedBattleQuests::GetQuestIndex(std::string_view questKey) const {
  if (!m_realmState) return -1;
  auto setups = m_realmState->BattleQuestsSetup();
  for (size_t i = 0; i < setups.size(); ++i) {
    if (setups[i] && setups[i]->NameStringID && *setups[i]->NameStringID == questKey)
      return static_cast<int32_t>(i);
  }
  return -1;
}

// The index of the active quest equals the number of setups before it: at index 2, two are
// completed. With no active quest, all setups count as completed.
int32_t SharedBattleQuests::CompletedQuestCount() const {
  if (!m_enabled) return 0;
  if (ActiveBattleQuest) {
    const auto& name = ActiveBattleQuest->Name();
    return name ? GetQuestIndex(*name) : -1;
  }
  return m_realmState ? static_cast<int32_t>(m_realmState->BattleQuestsSetup().size()) : 0;
}

}  // namespace VorudizovEdade
