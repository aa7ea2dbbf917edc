#pragma once
// The progress of one player on one objective and of one player on one
// quest. The objective and the quest definition are shared, never copied;
// the records hold only the complete flags, counters and change flags.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quests/shared/QuestObjective.h"
#include "quests/shared/QuestObjectivesSet.h"

class TextReader;

namespace VorudizovEdade {

class RealmState;
class GridCell;

class ActiveQuestObjective {
 public:
  // With a reader, reads the progress (Initialise) at once.
  ActiveQuestObjective(std::shared_ptr<QuestObjective> objective, TextReader* reader, int32_t version);

  // Version 0: the objective's text form first (into the referenced
  // objective); then the complete flag and the counter.
  void Initialise(TextReader& reader, int32_t version);
  std::string Serialize(int32_t version) const;

  // Asks the objective whether it is already complete and keeps the answer.
  bool OnBecameActive(RealmState& realmState);
  // The objective's rule applied to this progress; answers Complete.
  bool HandleGameAction(const ::GameAction* action, ActiveQuestObjectivesSet* questState, RealmState& realmState);
  GridCell* ActionCell(const RealmState& realmState) const;

  const std::optional<std::string>& Name() const { return m_objective->Name(); }
  QuestObjectiveType Type() const { return m_objective->Type(); }
  const std::string& Instruction() const { return m_objective->Instruction(); }
  int32_t TargetCount() const { return m_objective->TargetCount(); }
  uint64_t CheckSum() const { return m_objective->ParamatersCheckSum(); }

  const std::shared_ptr<QuestObjective>& Objective() const { return m_objective; }
  void SetObjectiveData(std::shared_ptr<QuestObjective> objective) { m_objective = std::move(objective); }

  bool Complete() const { return m_complete; }
  void SetComplete(bool value);
  int32_t Counter() const { return m_counter; }
  void SetCounter(int32_t value);

  bool Dirty = false;

 private:
  std::shared_ptr<QuestObjective> m_objective;
  bool m_complete = false;
  int32_t m_counter = 0;
};

class ActiveQuestObjectivesSet {
 public:
  // One progress entry per objective of the definition, each read from the
  // reader when one is given.
  ActiveQuestObjectivesSet(std::shared_ptr<QuestObjectivesSet> definition, TextReader* reader,
                           int32_t version);
  // Over progress entries already read, one per objective of the definition
  // in the same order (the battle quest reader reads them before it builds
  // the definition).
  ActiveQuestObjectivesSet(std::shared_ptr<QuestObjectivesSet> definition,
                           std::vector<ActiveQuestObjective> progress);

  // Counts over the objectives: complete ones, the counters, the targets.
  void GetStateValues(uint64_t& complete, uint64_t& progress, uint64_t& target) const;
  bool HasObjective(QuestObjectiveType type) const;
  // The analytics name; none for a quest without a key.
  std::optional<std::string> GetUniqueQuestName() const;
  // The quest's number within its chain (Realm_Level7_Quest2 gives 2); -1
  // when the key does not have that shape.
  int32_t GetStepNumberInChain() const;

  const std::optional<std::string>& Name() const { return m_objectivesSet->TitleLabel; }
  bool IsKingsPathQuest() const;
  QuestObjectivesSetFlowType FlowType() const { return m_objectivesSet->FlowType; }
  void SetFlowType(QuestObjectivesSetFlowType flow) { m_objectivesSet->FlowType = flow; }
  ::IconType IconType() const { return m_objectivesSet->IconType; }
  bool Unique() const { return m_objectivesSet->Unique; }
  void SetUnique(bool unique) { m_objectivesSet->Unique = unique; }
  const QuestUnlockedContent& UnlockedContent() const { return m_objectivesSet->UnlockedContent; }
  const QuestRewards& Rewards() const { return m_objectivesSet->Rewards(); }
  const std::shared_ptr<QuestObjectivesSet>& Definition() const { return m_objectivesSet; }

  std::vector<ActiveQuestObjective>& Objectives() { return m_activeObjectives; }
  const std::vector<ActiveQuestObjective>& Objectives() const { return m_activeObjectives; }

  bool RewardsPending() const { return m_rewardsPending; }
  void SetRewardsPending(bool value);
  bool NeedsToBeDeleted() const { return m_needsToBeDeleted; }
  void SetNeedsToBeDeleted(bool value);

  // True when the set's own flag or any objective's is set. Writing false
  // clears them all; writing true sets only the set's own flag.
  bool Dirty() const;
  void SetDirty(bool value);

  // Every objective complete (true without objectives).
  bool Complete() const;
  // The first objective not complete, or none.
  const ActiveQuestObjective* FirstIncomplete() const;

 private:
  std::shared_ptr<QuestObjectivesSet> m_objectivesSet;
  std::vector<ActiveQuestObjective> m_activeObjectives;
  bool m_rewardsPending = false;
  bool m_dirty = true;
  bool m_needsToBeDeleted = false;
};

}  // namespace VorudizovEdade
