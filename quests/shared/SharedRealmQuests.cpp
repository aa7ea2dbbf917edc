#include "quests/shared/SharedRealmQuests.h"

#include <algorithm>

#include "quests/shared/MainQuestLineObjectiveSets.h"
#include "quests/shared/QuestTextHelpers.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"

namespace VorudizovEdade {

namespace {

using QuestText::RequiredWord;

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
}

// The progress of a quest whose key has no definition: read with the
// placeholder definition and dropped, so the stream stays in step.
void SkipUnknownQuestProgress(TextReader& reader, int32_t version) {
  ActiveQuestObjectivesSet dropped(std::make_shared<QuestObjectivesSet>(), &reader, version);
}

// Keeps a player's progress across a changed definition: when the writer's
// first objective had the same type and differed only in the low 16 bits of
// its target, the counter is kept below the new target; otherwise it starts
// again from 0. The complete flag is left as read.
void KeepCounter(ActiveQuestObjective& progress, QuestObjectiveType writtenType, uint64_t writtenCheckSum,
                 const QuestObjective& definition) {
  uint64_t checkSum = definition.ParamatersCheckSum();
  if (writtenType == definition.Type() && writtenCheckSum == checkSum) return;
  if (writtenType == definition.Type() && (writtenCheckSum ^ checkSum) < 65536u) {
    int64_t limit = static_cast<int64_t>(definition.TargetCount()) - 1;
    int64_t counter = std::max<int64_t>(0, std::min<int64_t>(limit, progress.Counter()));
    progress.SetCounter(static_cast<int32_t>(counter));
  } else {
    progress.SetCounter(0);
  }
}

}  // namespace

int32_t SharedRealmQuests::QuestIndex(std::string_view questKey) {
  return MainQuestLineObjectiveSets::QuestIndex(questKey);
}

std::shared_ptr<QuestObjectivesSet> SharedRealmQuests::GetQuestObjectivesSetByName(
    std::string_view questKey) {
  return MainQuestLineObjectiveSets::GetQuestObjectivesSetByName(questKey);
}

int32_t SharedRealmQuests::GetActiveQuestIndexByName(std::string_view questKey) const {
  for (size_t i = 0; i < m_activeRealmQuests.size(); ++i) {
    const auto& name = m_activeRealmQuests[i]->Name();
    if (name && *name == questKey) return static_cast<int32_t>(i);
  }
  return -1;
}

std::string SharedRealmQuests::ExpandQuestKey(std::string key) {
  if (key.empty() || (key[0] != 'L' && key[0] != 'P')) return key;
  if (key[0] == 'L')
    ReplaceAll(key, "L", "Realm_Level");
  else
    ReplaceAll(key, "P", "Kings_Path");
  ReplaceAll(key, "Q", "_Quest");
  return key;
}

void SharedRealmQuests::Store(int32_t position, std::shared_ptr<ActiveQuestObjectivesSet> record) {
  if (position >= 0 && static_cast<size_t>(position) < m_activeRealmQuests.size())
    m_activeRealmQuests[static_cast<size_t>(position)] = std::move(record);
  else
    m_activeRealmQuests.push_back(std::move(record));
}

void SharedRealmQuests::Initialise(TextReader& reader) {
  std::string first = RequiredWord(reader, "the realm quest section");
  if (first.rfind("Version", 0) == 0) {
    // Only the one character after "Version" counts.
    if (first.size() < 8 || first[7] < '0' || first[7] > '9')
      throw FormatError("'" + first + "' names no realm quest version");
    ReadVersioned(reader, first[7] - '0');
  } else {
    ReadLegacy(reader, first);
  }
}

void SharedRealmQuests::ReadVersioned(TextReader& reader, int32_t version) {
  Enabled = ParsingHelpers::ReadBool(reader);
  KingsPathAdvanced = ParsingHelpers::ReadBool(reader);
  m_kingsPathStage = ParsingHelpers::ReadInt(reader);
  int32_t count = ParsingHelpers::ReadInt(reader);
  for (int32_t entry = 0; entry < count; ++entry) {
    std::string key = ExpandQuestKey(RequiredWord(reader, "a quest key"));
    int32_t position = GetActiveQuestIndexByName(key);
    auto definition = GetQuestObjectivesSetByName(key);

    std::string word = RequiredWord(reader, "the quest's progress");
    if (word == "DELETE") {
      // Nothing to remove when the quest is not active.
      if (position >= 0) m_activeRealmQuests.erase(m_activeRealmQuests.begin() + position);
      continue;
    }
    auto writtenType = engine::EnumNames<QuestObjectiveType>::parse(
        word, {.ignore_case = false, .accept_numbers = true, .allow_undefined = true});
    uint64_t writtenCheckSum = 0;
    bool rewardsPending;
    if (writtenType) {
      writtenCheckSum = ParsingHelpers::ParseUInt64(RequiredWord(reader, "an objective checksum"));
      rewardsPending = ParsingHelpers::ReadBool(reader);
    } else {
      rewardsPending = ParsingHelpers::ParseBool(word);
    }

    if (!definition || definition->Objectives().empty()) {
      SkipUnknownQuestProgress(reader, version);
      continue;
    }
    // Version 0 carries the objectives' text forms; they are read into a
    // private copy so that the shared main quest line stays as built.
    auto used = version == 0 ? definition->DeepCopy() : definition;
    auto record = std::make_shared<ActiveQuestObjectivesSet>(used, &reader, version);
    record->SetRewardsPending(rewardsPending);
    if (writtenType && !record->Objectives().empty())
      KeepCounter(record->Objectives()[0], *writtenType, writtenCheckSum, *used->Objectives()[0]);
    Store(position, std::move(record));
  }
}

void SharedRealmQuests::ReadLegacy(TextReader& reader, const std::string& firstWord) {
  Enabled = ParsingHelpers::ParseBool(firstWord);
  KingsPathAdvanced = ParsingHelpers::ReadBool(reader);
  m_kingsPathStage = ParsingHelpers::ReadInt(reader);
  int32_t count = ParsingHelpers::ReadInt(reader);
  for (int32_t entry = 0; entry < count; ++entry) {
    std::string key = RequiredWord(reader, "a quest key");
    auto mainDefinition = GetQuestObjectivesSetByName(key);

    std::string word = RequiredWord(reader, "the quest's flow");
    if (word == "DELETE") {
      int32_t position = GetActiveQuestIndexByName(key);
      if (position >= 0) m_activeRealmQuests.erase(m_activeRealmQuests.begin() + position);
      continue;
    }
    auto flow = QuestText::ParseEnumWord<QuestObjectivesSetFlowType>(word);
    auto icon = QuestText::ParseEnumWord<::IconType>(RequiredWord(reader, "the quest's icon"));

    QuestUnlockedContent unlocked;
    std::string contentWord = RequiredWord(reader, "the quest's unlocked content");
    if (auto contentCount = ParsingHelpers::TryParseNumber<int32_t>(contentWord)) {
      if (*contentCount >= 1) {
        unlocked.emplace();
        for (int32_t i = 0; i < *contentCount; ++i)
          unlocked->push_back(
              QuestText::ParseEnumWord<GatedContentType>(RequiredWord(reader, "a content name")));
      }
    } else {
      // An old writer put one content name after a word that is no count.
      unlocked.emplace();
      unlocked->push_back(QuestText::ParseEnumWord<GatedContentType>(RequiredWord(reader, "a content name")));
    }

    int32_t objectiveCount = ParsingHelpers::ReadInt(reader);
    std::vector<std::shared_ptr<QuestObjective>> objectives;
    for (int32_t i = 0; i < objectiveCount; ++i) {
      std::string typeWord = RequiredWord(reader, "an objective type");
      if (typeWord == "UpgradeUnit") typeWord = "UpgradeUnitRank";
      auto type = QuestText::ParseEnumWord<QuestObjectiveType>(typeWord);
      std::shared_ptr<QuestObjective> objective = QuestObjective::Create(std::string(), type, std::nullopt);
      // A type the factory builds nothing for still has its text form in
      // the stream; a placeholder reads it.
      if (!objective) objective = std::make_shared<QuestObjectiveDummy>(std::string());
      objectives.push_back(std::move(objective));
    }

    QuestRewards rewards;
    int32_t rewardCount = ParsingHelpers::ReadInt(reader);
    if (rewardCount >= 1) {
      rewards.emplace();
      for (int32_t i = 0; i < rewardCount; ++i) {
        auto type = QuestText::ParseEnumWord<QuestRewardType>(RequiredWord(reader, "a reward type"));
        rewards->emplace_back(type, ParsingHelpers::ReadInt(reader));
      }
    }
    bool rewardsPending = ParsingHelpers::ReadBool(reader);

    if (!mainDefinition || mainDefinition->Objectives().empty()) {
      SkipUnknownQuestProgress(reader, 0);
      continue;
    }
    auto definition = QuestObjectivesSet::Create(key, flow, std::move(objectives), std::move(rewards),
                                                 std::move(unlocked), true);
    definition->IconType = icon;
    auto record = std::make_shared<ActiveQuestObjectivesSet>(definition, &reader, 0);
    record->SetRewardsPending(rewardsPending);
    if (!record->Objectives().empty()) {
      // The progress follows the main quest line's objective; the rest of
      // the definition is the one the text gave.
      auto& first = record->Objectives()[0];
      QuestObjectiveType writtenType = first.Type();
      uint64_t writtenCheckSum = first.CheckSum();
      const auto& mainObjective = mainDefinition->Objectives()[0];
      first.SetObjectiveData(mainObjective);
      KeepCounter(first, writtenType, writtenCheckSum, *mainObjective);
    }
    Store(GetActiveQuestIndexByName(key), std::move(record));
  }
}

}  // namespace VorudizovEdade
