/*
 * Pairs shared quest definitions with changeable progress and tracks when that progress differs
 * from what was last stored. An objective record forwards each rule to its QuestObjective and
 * hands itself along, so the result can come back through SetComplete and SetCounter, which raise
 * the change flag only when the value differs. The set keeps its records in definition order and
 * works out totals, completion and its change state from them on every call, with no cached sums.
 * Once flagged, a set stays dirty until SetDirty(false) clears it and its records.
 */
#include "quests/shared/ActiveQuestObjective.h"


#include "base/ParsingHelpers.h"
#include "base/TextReader.h"

namespace VorudizovEdade {

ActiveQuestObjective::ActiveQuestObjective(std::shared_ptr<QuestObjective> objective, TextReader* reader,
                                           int32_t version)
    : m_objective(std::move(objective)) {
  // Reading goes through the setters, so a record read as complete or with a nonzero counter
  // starts Dirty. Without a reader it starts incomplete, at 0 and not Dirty.
  if (reader) Initialise(*reader, version);
}

void ActiveQuestObjective::Initialise(TextReader& reader, int32_t version) {
  // Writes into the shared objective, so every holder of that objective sees the data read here.
  // The order of the three reads must match Serialize.
  if (version == 0) m_objective->Initialise(reader, version);
  SetComplete(ParsingHelpers::ReadBool(reader));
  SetCounter(ParsingHelpers::ReadInt(reader));
}

std::string ActiveQuestObjective::Serialize(int32_t version) const {
  std::string out;
  if (version == 0) {
    out += m_objective->Serialize(version);
    out += ' ';
  }
  // The space after the flag separates it from the counter that follows.
  out += m_complete ? "True " : "False ";
  ParsingHelpers::WriteInt(out, m_counter);
  return out;
}

bool ActiveQuestObjective::OnBecameActive(RealmState& realmState) {
  // Activation counts as a change even when neither the flag nor the counter moves.
  Dirty = true;
  bool complete = m_objective->OnBecameActive(realmState, *this);
  if (complete != m_complete) SetComplete(complete);
  return m_complete;
}

bool ActiveQuestObjective::HandleGameAction(const ::GameAction* action, ActiveQuestObjectivesSet* questState,
                                            RealmState& realmState) {
  return m_objective->HandleGameAction(action, realmState, *this, questState);
}

GridCell* ActiveQuestObjective::ActionCell(const RealmState& realmState) const {
  return m_objective->ActionCell(realmState);
}

void ActiveQuestObjective::SetComplete(bool value) {
  if (value != m_complete) Dirty = true;
  m_complete = value;
}

void ActiveQuestObjective::SetCounter(int32_t value) {
  if (value != m_counter) Dirty = true;
  m_counter = value;
}

ActiveQuestObjectivesSet::ActiveQuestObjectivesSet(std::shared_ptr<QuestObjectivesSet> definition,
                                                   TextReader* reader, int32_t version)
    : m_objectivesSet(std::move(definition)) {
  // All records read from the same reader, one after another, so the text must hold them in
  // definition order.
  for (const auto& objective : m_objectivesSet->Objectives())
    m_activeObjectives.emplace_back(objective, reader, version);
}

ActiveQuestObjectivesSet::ActiveQuestObjectivesSet(std::shared_ptr<QuestObjectivesSet> definition,
                                                   std::vector<ActiveQuestObjective> progress)
    : m_objectivesSet(std::move(definition)), m_activeObjectives(std::move(progress)) {}

void ActiveQuestObjectivesSet::GetStateValues(uint64_t& complete, uint64_t& progress,
                                              uint64_t& target) const {
  complete = 0;
  progress = 0;
  target = 0;
  for (const auto& o : m_activeObjectives) {
    if (o.Complete()) ++complete;
    // Unsigned sums: a negative counter wraps instead of overflowing.
    progress += static_cast<uint64_t>(static_cast<int64_t>(o.Counter()));
    // Widening through int64_t keeps the sign: a target of -1 becomes 2^64-1, and adding it to 3
    // gives 2.
    target += static_cast<uint64_t>(static_cast<int64_t>(o.TargetCount()));
  }
}

bool ActiveQuestObjectivesSet::HasObjective(QuestObjectiveType type) const {
  for (const auto& o : m_activeObjectives)
    if (o.Type() == type) return true;
  return false;
}

std::optional<std::string> ActiveQuestObjectivesSet::GetUniqueQuestName() const {
  const auto& key = Name();
  if (!key || key->empty()) return std::nullopt;
  // Keeps the key up to its first underscore, or the whole key without one. Realm_Level7_Quest2
  // with one objective gives Realm_, the flow type, then type, instruction and target count, each
  // followed by an underscore, and ID at the end.
  std::string name = key->substr(0, key->find('_'));
  name += '_';
  name += engine::EnumNames<QuestObjectivesSetFlowType>::to_string(FlowType());
  name += '_';
  for (const auto& o : m_activeObjectives) {
    name += engine::EnumNames<QuestObjectiveType>::to_string(o.Type());
    name += '_';
    name += o.Instruction();
    name += '_';
    name += std::to_string(o.TargetCount());
    name += '_';
  }
  name += "ID";
  return name;
}

int32_t ActiveQuestObjectivesSet::GetStepNumberInChain() const {
  const auto& key = Name();
  if (!key || key->empty()) return -1;
  // The third part between underscores, from its sixth character on.
  size_t first = key->find('_');
  if (first == std::string::npos) return -1;
  size_t second = key->find('_', first + 1);
  if (second == std::string::npos) return -1;
  size_t third = key->find('_', second + 1);
  std::string_view part(*key);
  // For Realm_Level7_Quest2 the underscores are at 5 and 12, so the part is Quest2 and the text
  // parsed below is 2.
  part = part.substr(second + 1, third == std::string::npos ? std::string_view::npos : third - second - 1);
  // Five leading characters are skipped without being compared, so at least one more must follow;
  // a bare Quest gives -1, as does a remainder that is no number.
  if (part.size() < 6) return -1;
  return ParsingHelpers::TryParseNumber<int32_t>(part.substr(5)).value_or(-1);
}

bool ActiveQuestObjectivesSet::IsKingsPathQuest() const {
  const auto& key = Name();
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  return key && key->rfind("Kings_", 0) == 0;
}

void ActiveQuestObjectivesSet::SetRewardsPending(bool value) {
  if (value != m_rewardsPending) m_dirty = true;
  m_rewardsPending = value;
}

void ActiveQuestObjectivesSet::SetNeedsToBeDeleted(bool value) {
  if (value != m_needsToBeDeleted) m_dirty = true;
  m_needsToBeDeleted = value;
}

bool ActiveQuestObjectivesSet::Dirty() const {
  if (m_dirty) return true;
  for (const auto& o : m_activeObjectives)
    if (o.Dirty) return true;
  return false;
}

void ActiveQuestObjectivesSet::SetDirty(bool value) {
  m_dirty = value;
  if (!value)
    for (auto& o : m_activeObjectives) o.Dirty = false;
}

bool ActiveQuestObjectivesSet::Complete() const {
  for (const auto& o : m_activeObjectives)
    if (!o.Complete()) return false;
  return true;
}

// The pointer refers into the set's own vector, so it holds only while that vector is neither
// resized nor replaced. It is null exactly when Complete is true.
const ActiveQuestObjective* ActiveQuestObjectivesSet::FirstIncomplete() const {
  for (const auto& o : m_activeObjectives)
    if (!o.Complete()) return &o;
  return nullptr;
}

}  // namespace VorudizovEdade
