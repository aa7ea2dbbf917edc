/*
 * Builds quest definitions, from ready parts or from a battle quest's setup, and copies them. The
 * Create overloads all end in the six-argument one, which hands its arguments to the constructor.
 * That constructor takes no icon, so the overloads with an icon and DeepCopy assign it on the
 * finished object.
 */
#include "quests/shared/QuestObjectivesSet.h"

#include "realm/model/RealmState.h"

namespace VorudizovEdade {

// Unique stays false and the flow None here, from the defaults in the class.
QuestObjectivesSet::QuestObjectivesSet() {
  m_objectives.push_back(std::make_shared<QuestObjectiveDummy>("Dummy"));
}

QuestObjectivesSet::QuestObjectivesSet(std::optional<std::string> title, QuestObjectivesSetFlowType flowType,
                                       std::vector<std::shared_ptr<QuestObjective>> objectives,
                                       QuestRewards rewards, QuestUnlockedContent unlockedContent,
                                       bool unique)
    : Unique(unique),
      FlowType(flowType),
      TitleLabel(std::move(title)),
      UnlockedContent(std::move(unlockedContent)),
      m_rewards(std::move(rewards)),
      m_objectives(std::move(objectives)) {}

std::shared_ptr<QuestObjectivesSet> QuestObjectivesSet::Create(
    std::optional<std::string> title, QuestObjectivesSetFlowType flowType,
    std::vector<std::shared_ptr<QuestObjective>> objectives, QuestRewards rewards,
    QuestUnlockedContent unlockedContent, bool unique) {
  return std::make_shared<QuestObjectivesSet>(std::move(title), flowType, std::move(objectives),
                                              std::move(rewards), std::move(unlockedContent), unique);
}

std::shared_ptr<QuestObjectivesSet> QuestObjectivesSet::Create(
    std::optional<std::string> title, QuestObjectivesSetFlowType flowType,
    std::vector<std::shared_ptr<QuestObjective>> objectives, ::IconType iconType) {
  auto set = Create(std::move(title), flowType, std::move(objectives), std::nullopt, std::nullopt, true);
  set->IconType = iconType;
  return set;
}

std::shared_ptr<QuestObjectivesSet> QuestObjectivesSet::Create(
    std::optional<std::string> title, QuestObjectivesSetFlowType flowType,
    std::vector<std::shared_ptr<QuestObjective>> objectives, QuestRewards rewards, ::IconType iconType) {
  auto set =
      Create(std::move(title), flowType, std::move(objectives), std::move(rewards), std::nullopt, true);
  set->IconType = iconType;
  return set;
}

// MissionNames alone decides the number of objectives: repeats beyond its length are ignored, and
// without names the quest has no objectives but still carries its gold reward.
std::shared_ptr<QuestObjectivesSet> QuestObjectivesSet::Create(
    const RealmState& realmState, const BattleSystemSetup::QuestSetup& questSetup,
    QuestUnlockedContent unlockedContent, bool unique) {
  std::vector<QuestReward> rewards{QuestReward(QuestRewardType::Gold, questSetup.CompletionReward)};
  std::vector<std::shared_ptr<QuestObjective>> objectives;
  // Empty lists stand in for absent ones, so names and repeats can bind by reference without
  // copying the setup's lists.
  static const std::vector<CommaString> noNames;
  static const std::vector<int32_t> noRepeats;
  const auto& names = questSetup.MissionNames ? *questSetup.MissionNames : noNames;
  const auto& repeats = questSetup.MissionRepeats ? *questSetup.MissionRepeats : noRepeats;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string missionName = names[i].value_or(std::string());
    const auto* mission = realmState.GetMissionSetup(missionName);
    // A mission that is not found, or has no NameStringID, still yields an objective with an empty
    // instruction, so objective i stays matched to names[i].
    std::string instruction = mission && mission->NameStringID ? *mission->NameStringID : std::string();
    // A setup with fewer repeats than missions asks for one win of the rest.
    int32_t repeat = i < repeats.size() ? repeats[i] : 1;
    // With two missions and repeats {3}, the first objective gets 3 and the second 1.
    std::shared_ptr<QuestObjective> objective =
        QuestObjective::Create(instruction, QuestObjectiveType::WinBattle, std::vector<int32_t>{repeat});
    // Passes names[i] rather than missionName, so a missing name reaches SetName as missing, not
    // as an empty string.
    objective->SetName(names[i]);
    objectives.push_back(std::move(objective));
  }
  return Create(questSetup.NameStringID, QuestObjectivesSetFlowType::Ordered, std::move(objectives),
                std::move(rewards), std::move(unlockedContent), unique);
}

std::shared_ptr<QuestObjectivesSet> QuestObjectivesSet::DeepCopy() const {
  std::vector<std::shared_ptr<QuestObjective>> objectives;
  objectives.reserve(m_objectives.size());
  // A null objective stays null in the copy, which keeps the positions the same.
  for (const auto& o : m_objectives)
    objectives.push_back(o ? std::shared_ptr<QuestObjective>(o->Clone()) : nullptr);
  auto copy = Create(TitleLabel, FlowType, std::move(objectives), m_rewards, UnlockedContent, Unique);
  copy->IconType = IconType;
  return copy;
}

}  // namespace VorudizovEdade
