#pragma once
// The realm quest state of one player: whether realm quests are on, the
// King's Path stage and whether it has just advanced, and the active realm
// quests, read from section '5' of the realm state. The server chooses the
// active quests; their definitions come from the main quest line by key, so
// the text carries only keys and progress.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quests/shared/ActiveQuestObjective.h"

class TextReader;

namespace VorudizovEdade {

class RealmState;

class SharedRealmQuests {
 public:
  virtual ~SharedRealmQuests() = default;

  // Section '5', in the versioned form ("Version" and a digit first) or the
  // legacy form. FormatError on a malformed word; entries read before it
  // stay applied.
  virtual void Initialise(TextReader& reader);

  int32_t KingsPathStage() const { return m_kingsPathStage; }
  const std::vector<std::shared_ptr<ActiveQuestObjectivesSet>>& ActiveQuests() const {
    return m_activeRealmQuests;
  }

  static int32_t QuestIndex(std::string_view questKey);
  static std::shared_ptr<QuestObjectivesSet> GetQuestObjectivesSetByName(std::string_view questKey);
  int32_t GetActiveQuestIndexByName(std::string_view questKey) const;

  // L12Q2 -> Realm_Level12_Quest2, P3Q1 -> Kings_Path3_Quest1; other keys
  // unchanged.
  static std::string ExpandQuestKey(std::string key);

  bool Dirty = false;
  bool Enabled = false;
  bool KingsPathAdvanced = false;

 protected:
  explicit SharedRealmQuests(RealmState* realmState) : m_realmState(realmState) {}

  RealmState* m_realmState;
  std::vector<std::shared_ptr<ActiveQuestObjectivesSet>> m_activeRealmQuests;
  int32_t m_kingsPathStage = -1;

 private:
  void ReadVersioned(TextReader& reader, int32_t version);
  void ReadLegacy(TextReader& reader, const std::string& firstWord);
  void Store(int32_t position, std::shared_ptr<ActiveQuestObjectivesSet> record);
};

}  // namespace VorudizovEdade
