/*
 * Builds the reported values of the construction, upgrade and battle records, and settles the cell
 * type that a finished construction is stored under. Each report starts from fixed keys; upgrades
 * add their cost and battles add rewards where there are any.
 */
#include "quests/shared/GameActionRecords.h"

#include <algorithm>

#include "realm/model/MasterRecords.h"
#include "tuning/CompletedBattleInfo.h"
#include "tuning/ConstructionCost.h"

namespace {

::GridCellType NormalisedConstruction(::GridCellType type) {
  // PineForest and DecidForest both become Tree; other types pass unchanged.
  return type == ::GridCellType::PineForest || type == ::GridCellType::DecidForest ? ::GridCellType::Tree : type;
}

// Works on its own copy, so the battle's strings stay as they are.
std::string Underscored(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '_');
  return text;
}

}  // namespace

GameActionConstructionComplete::GameActionConstructionComplete(::GridCellType cellType, int32_t x, int32_t y,
                                                               int32_t realmCellTypeCount, int32_t length)
    : m_x(x), m_y(y), m_length(length), m_realmCellTypeCount(realmCellTypeCount),
      m_cellType(NormalisedConstruction(cellType)) {}

GameActionMetrics GameActionConstructionComplete::MetricsValues() const {
  return {{"Building", GameActionEnumValue::Of(m_cellType)}, {"X", m_x}, {"Y", m_y}};
}

GameActionMetrics GameActionBuildingUpgraded::MetricsValues() const {
  GameActionMetrics values{{"Building", GameActionEnumValue::Of(CellType())}, {"Upgrade_Rank", m_newRank}};
  AddCostParameters(m_cost, values, "Cost_");
  return values;
}

GameActionMetrics GameActionBattleResult::MetricsValues() const {
  GameActionMetrics values;
  // A friendly battle is called Duel whatever its BattleID; otherwise an id such as "a b" becomes
  // "a_b".
  values.insert_or_assign("Battle_Name", Underscored(m_battleInfo.Friendly ? "Duel" : m_battleInfo.BattleID));
  values.insert_or_assign("Battle_ID", m_battleInfo.NameStringID());
  values.insert_or_assign("Result", std::string(m_battleInfo.PlayerWon ? "win" : "lost"));
  if (Rewards != nullptr) {
    const std::pair<ResourceType, int32_t> slots[] = {{Rewards->Type1, Rewards->Amount1},
                                                      {Rewards->Type2, Rewards->Amount2}};
    for (const auto& [type, amount] : slots) {
      // Unused slots and amounts of 0 or less are left out, so a reward key implies a positive
      // amount.
      if (type != ResourceType::None && amount > 0)
        values.insert_or_assign("Reward_" + engine::EnumNames<ResourceType>::to_string(type), amount);
    }
  }
  return values;
}
