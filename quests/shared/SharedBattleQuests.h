#pragma once
// The battle quest state of one player: whether battle quests are on and the
// one battle quest in progress, read from section '6' of the realm state.
// Unlike realm quests, the active battle quest's definition travels whole in
// the text: title, flow, one objective per mission and the rewards.
#include <cstdint>
#include <memory>
#include <string_view>

#include "quests/shared/ActiveQuestObjective.h"

class TextReader;

namespace VorudizovEdade {

class RealmState;

class SharedBattleQuests {
 public:
  virtual ~SharedBattleQuests() = default;

  // Section '6'; each read replaces the active battle quest entirely.
  // FormatError on a malformed word, with no active quest left.
  virtual void Initialise(TextReader& reader);

  bool Enabled() const { return m_enabled; }
  // 0 when not enabled; with an active quest, its index among the realm's
  // battle quest setups (-1 when none matches); without one, the number of
  // setups (all are done).
  int32_t CompletedQuestCount() const;
  // The index of the first battle quest setup with that name string id, or -1.
  int32_t GetQuestIndex(std::string_view questKey) const;

  bool Dirty = false;
  std::shared_ptr<ActiveQuestObjectivesSet> ActiveBattleQuest;

 protected:
  explicit SharedBattleQuests(RealmState* realmState) : m_realmState(realmState) {}

  bool m_enabled = false;
  RealmState* m_realmState;
};

}  // namespace VorudizovEdade
