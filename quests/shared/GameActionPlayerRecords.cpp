/*
 * Builds the metrics reports for records about the player's units, powers, crafting, quests and
 * purchases. Each MetricsValues fills an ordered map, so the order of insertion is the order of
 * the report. The crafting reports share small helpers that add a group of keys, or leave it out
 * when its source is missing. Items and cells are read through pointers at the time of the call,
 * so those objects must still exist then, and the report shows their present state rather than the
 * one at creation.
 */
#include "quests/shared/GameActionPlayerRecords.h"

#include <cstdint>

#include "quests/shared/ActiveQuestObjective.h"
#include "realm/model/GridCell.h"
#include "realm/rules/CraftingRules.h"
#include "tuning/BattleStatsTracker.h"
#include "tuning/ConstructionCost.h"

namespace {

template <class E>
GameActionEnumValue Enum(E value) {
  return GameActionEnumValue::Of(value);
}

// Built once on first use and then shared; the reports only copy it.
const GameActionEnumValue& Gold() {
  static const GameActionEnumValue gold = Enum(ResourceType::Gold);
  return gold;
}

// X and Y appear together or not at all.
void AddCellPosition(GameActionMetrics& values, const VorudizovEdade::GridCell* cell) {
  if (cell == nullptr) return;
  values.insert_or_assign("X", cell->X);
  values.insert_or_assign("Y", cell->Y);
}

// What a crafting report says of its item first: type, sub-type, step and
// whether it is done.
void AddItem(GameActionMetrics& values, const VorudizovEdade::CraftingItem* item, const std::string& subType) {
  // Without an item the sub-type is still reported, since the record holds it apart from the item.
  if (item == nullptr) {
    values.insert_or_assign("ItemSubType", subType);
    return;
  }
  values.insert_or_assign("ItemType", Enum(item->Type));
  values.insert_or_assign("ItemSubType", subType);
  // The step goes out as text, not as a number.
  values.insert_or_assign("Step", std::to_string(item->CurrentStageIndex));
  values.insert_or_assign("Completed", item->IsCompleted());
}

// The stage result of the latest step, when there is one.
void AddLastRoll(GameActionMetrics& values, const VorudizovEdade::CraftingItem* item) {
  if (item == nullptr) return;
  // The index counts finished steps from one while the results count from zero: index 2 reads
  // StageResults[1]. At index 0, or when the results are shorter than the index, no LastRoll is
  // added.
  const int32_t index = item->CurrentStageIndex;
  if (index >= 1 && index <= static_cast<int32_t>(item->StageResults.size()))
    values.insert_or_assign("LastRoll", item->StageResults[static_cast<size_t>(index - 1)]);
}

void AddLastCraftingStepType(GameActionMetrics& values, const VorudizovEdade::CraftingItem* item) {
  if (item != nullptr) values.insert_or_assign("LastCraftingStepType", Enum(item->LastCraftingType));
}

}  // namespace

GameActionBattleRewardsObtained::GameActionBattleRewardsObtained(const BattleStatsTracker& statsTracker,
                                                                 const VorudizovEdade::BattleReward& rewards)
    : m_rewards(rewards) {
  // A slot whose reward type is None keeps the type value 0 set here and gets no total.
  m_totalObtained.Type1 = static_cast<ResourceType>(0);
  m_totalObtained.Type2 = static_cast<ResourceType>(0);
  const auto& table = statsTracker.TotalRewardsObtained();
  auto total = [&](ResourceType type) {
    const auto found = table.find(type);
    // A type the tracker has no entry for counts as 0.
    return found == table.end() ? 0 : found->second;
  };
  if (rewards.Type1 != ResourceType::None) {
    m_totalObtained.Type1 = rewards.Type1;
    // Takes the tracker's total, not the amount of this reward: if the table holds 40 for the
    // type, Amount1 is 40 whatever the reward itself grants.
    m_totalObtained.Amount1 = total(rewards.Type1);
  }
  if (rewards.Type2 != ResourceType::None) {
    m_totalObtained.Type2 = rewards.Type2;
    m_totalObtained.Amount2 = total(rewards.Type2);
  }
}

GameActionMetrics GameActionUnitSkillReset::MetricsValues() const {
  return {{"Unit_Type", Enum(m_unitType)}, {"Cost", m_cost}, {"Resource", Gold()}};
}

GameActionMetrics GameActionUnitTypeBought::MetricsValues() const {
  return {{"Type", Enum(m_type)}, {"Amount", m_goldCost}, {"Resource", Gold()}};
}

GameActionMetrics GameActionEquipUnit::MetricsValues() const {
  return {{"Equipment", Enum(m_type)},
          {"Unit_Type", Enum(m_currentUnitType)},
          {"Cost", m_cost},
          {"Resource", Gold()},
          {"Unit_Rank", m_unitRank}};
}

GameActionMetrics GameActionHealUnit::MetricsValues() const {
  GameActionMetrics values{{"Unit_Type", Enum(m_unitType)}, {"Cost_Gold", m_goldCost}, {"Unit_Rank", m_unitRank}};
  // A non-empty GUID marks the heal as part of a Heal_All; a record without one carries neither
  // key.
  if (!m_guid.empty()) {
    values.insert_or_assign("GUID", m_guid);
    values.insert_or_assign("Type", std::string("Heal_All"));
  }
  return values;
}

std::string GameActionHealUnits::GUID() const {
  // The identifier is the address of the military object written in decimal. Records over the same
  // object therefore agree, but the value has meaning only within this process and while that
  // object lives.
  return std::to_string(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(m_military)));
}

GameActionMetrics GameActionHealUnits::MetricsValues() const {
  return {{"Amount", m_goldCost}, {"Resource", Gold()}};
}

GameActionMetrics GameActionUnlockPower::MetricsValues() const {
  return {{"Power", Enum(m_powerType)}, {"Rank", m_rank}};
}

GameActionMetrics GameActionAssignPower::MetricsValues() const { return {{"Power_Type", Enum(m_powerType)}}; }

bool GameActionCraftingStepCompleted::IsCompleted() const { return m_item != nullptr && m_item->IsCompleted(); }

GameActionMetrics GameActionCraftingStepCompleted::MetricsValues() const {
  GameActionMetrics values;
  AddItem(values, m_item, m_itemSubType);
  AddLastRoll(values, m_item);
  AddLastCraftingStepType(values, m_item);
  // Adds one key per positive amount, such as Cost_Gold, and none when the cost is null.
  AddCostParameters(m_cost, values, "Cost_");
  // An unfinished item has no Quality key, so a reader of the report must not expect it at every
  // step.
  if (IsCompleted()) values.insert_or_assign("Quality", Enum(m_quality));
  AddCellPosition(values, m_gridCell);
  return values;
}

GameActionMetrics GameActionCraftedItemDestroyed::MetricsValues() const {
  GameActionMetrics values;
  AddItem(values, m_item, m_itemSubType);
  // The step type comes before the last roll here, the reverse of the completed-step report; the
  // ordered map makes that visible.
  AddLastCraftingStepType(values, m_item);
  AddLastRoll(values, m_item);
  if (m_item != nullptr && m_item->IsCompleted()) values.insert_or_assign("Quality", Enum(m_quality));
  AddCellPosition(values, m_gridCell);
  return values;
}

GameActionMetrics GameActionCraftedItemSold::MetricsValues() const {
  GameActionMetrics values;
  // Only the item type depends on the item. Sub-type, reward and quality come from the record
  // itself and are reported even without one.
  if (m_item != nullptr) values.insert_or_assign("ItemType", Enum(m_item->Type));
  values.insert_or_assign("ItemSubType", m_itemSubType);
  values.insert_or_assign("GoldReward", m_goldReward);
  values.insert_or_assign("Quality", Enum(m_quality));
  AddCellPosition(values, m_gridCell);
  return values;
}

GameActionMetrics GameActionQuestAvailable::MetricsValues() const {
  GameActionMetrics values{{"Quest", m_quest}};
  // Without an objectives list the report names the quest alone.
  if (m_objectives == nullptr) return values;
  for (size_t i = 0; i < m_objectives->size(); ++i) {
    const VorudizovEdade::ActiveQuestObjective& objective = (*m_objectives)[i];
    // Keys are numbered from zero in list order, so the first objective gives Objective_Type_0 and
    // Objective_Target_0. The target is reported, not the progress made.
    values.insert_or_assign("Objective_Type_" + std::to_string(i), Enum(objective.Type()));
    values.insert_or_assign("Objective_Target_" + std::to_string(i), objective.TargetCount());
  }
  return values;
}

GameActionMetrics GameActionMissionChanged::MetricsValues() const {
  // The mission type is sent as plain text, unlike the enum values of most reports here, which
  // also carry their type name and number.
  return {{"Mission_Type", engine::EnumNames<::MissionType>::to_string(m_changedMissionType)},
          {"Mission_Name", m_missionName},
          {"Mission_ID", m_missionID}};
}

GameActionMetrics GameActionCurrencyExchange::MetricsValues() const {
  return {{"Source_Resource", Enum(m_sourceResource)},
          {"Source_Amount", m_sourceAmount},
          {"Target_Resource", Enum(m_resourceTarget)},
          {"Target_Amount", m_targetAmount}};
}

GameActionMetrics GameActionDailyRewardPickedUp::MetricsValues() const {
  return {{"Resource", Enum(m_resourceType)}, {"Amount", m_amount}, {"Day", m_currentDay}};
}

GameActionMetrics GameActionInitialResources::MetricsValues() const {
  // Every amount is reported, even zero, unlike the keys from AddCostParameters. First_Time is the
  // number 1 or 0 rather than a bool.
  return {{"Resource_Gold", m_golAmount},     {"Resource_Silver", m_silver}, {"Resource_Stone", m_stone},
          {"Resource_Wood", m_wood},          {"Resource_Food", m_food},
          {"First_Time", static_cast<int32_t>(m_calledOnTutorialFinished ? 1 : 0)}};
}

GameActionMetrics GameActionPlayerSetSeason::MetricsValues() const {
  return {{"Old_Season", Enum(m_oldSeason)},
          {"New_Season", Enum(m_newSeason)},
          {"Cost", m_goldCost},
          {"Resource", Gold()}};
}

GameActionMetrics GameActionCourtAdvisorBought::MetricsValues() const {
  return {{"Duration", m_duration}, {"Amount", m_goldCost}, {"Resource", Gold()}};
}

GameActionMetrics GameActionSuccessfulPayment::MetricsValues() const {
  // The currency is sent as its name in plain text, without the enum's type and number.
  return {{"Gold_Bought", m_goldAmount},
          {"Honor_Level", m_honorLevel},
          {"PVPRank", m_pvpRank},
          {"Currency", engine::EnumNames<::CurrencyType>::to_string(m_currency)},
          {"ItemIndex", m_itemIndex},
          {"Price", m_price}};
}

GameActionMetrics GameActionOutpostTicketBought::MetricsValues() const {
  return {{"Island", m_islandName}, {"Index", m_index}, {"Cost", m_cost}, {"Resource", Gold()}};
}
