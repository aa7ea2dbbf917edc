/*
 * Gives the shared cost report for metrics and the record of collected pickups. The pickup record
 * looks at its packages in two ways: the metrics methods describe only the first package, with the
 * Treasure flag removed, while the counting methods go through the whole list and compare stored
 * types unchanged.
 */
#include "quests/shared/GameAction.h"

#include "realm/model/GridCell.h"
#include "realm/model/MasterRecords.h"
#include "tuning/ConstructionCost.h"

void GameAction::AddCostParameters(const VorudizovEdade::ConstructionCost* cost, GameActionMetrics& parameters, std::string_view name) {
  if (cost == nullptr) return;
  // Walks the enumeration by number, so it relies on the order of ResourceType. With the prefix
  // Cost_ and 50 Gold it adds Cost_Gold = 50; amounts of zero or less leave no key.
  for (int32_t type = static_cast<int32_t>(ResourceType::Gold); type <= static_cast<int32_t>(ResourceType::FailedCraftedItem);
       ++type) {
    const auto resource = static_cast<ResourceType>(type);
    const int32_t amount = cost->Amount(resource);
    if (amount > 0) parameters.insert_or_assign(std::string(name) + std::string(engine::EnumNames<ResourceType>::name(resource)), amount);
  }
}

GameActionPickupsTaken::GameActionPickupsTaken(const std::vector<VorudizovEdade::ResourcePackage>* packages,
                                               const VorudizovEdade::GridCell& cell)
    : m_x(cell.X), m_y(cell.Y), m_packages(packages) {}

::ResourceType GameActionPickupsTaken::GetResourcePackageType(const VorudizovEdade::ResourcePackage& package) {
  // Clears the Treasure bits, so a Gold package flagged Treasure is reported as Gold.
  return static_cast<ResourceType>(static_cast<int32_t>(package.Type) & ~static_cast<int32_t>(ResourceType::Treasure));
}

bool GameActionPickupsTaken::IsResourceTypeTracked() const {
  if (m_packages == nullptr || m_packages->empty()) return false;
  // The first package alone decides whether the pickup is tracked, the same one that MetricsValues
  // reports.
  switch (GetResourcePackageType(m_packages->front())) {
    case ResourceType::Soldier:
    case ResourceType::Church:
    case ResourceType::Honour: return false;
    default: return true;
  }
}

std::optional<std::string> GameActionPickupsTaken::MetricsID() const {
  if (!IsResourceTypeTracked()) return std::nullopt;
  return "Resource_Collect";
}

GameActionMetrics GameActionPickupsTaken::MetricsValues() const {
  GameActionMetrics values;
  // Only an empty list gives an empty report; an untracked type still gets its values here,
  // although MetricsID names no event for it.
  if (m_packages == nullptr || m_packages->empty()) return values;
  const VorudizovEdade::ResourcePackage& first = m_packages->front();
  values.insert_or_assign("Resource", GameActionEnumValue::Of(GetResourcePackageType(first)));
  values.insert_or_assign("Amount", first.UnitCount);
  return values;
}

int32_t GameActionPickupsTaken::ResourceCount(::ResourceType resourceType) const {
  if (m_packages == nullptr) return 0;
  uint32_t total = 0;  // wraps like the server's sum instead of overflowing
  for (const auto& package : *m_packages) {
    if (package.Type == resourceType) total += static_cast<uint32_t>(package.UnitCount);
  }
  return static_cast<int32_t>(total);
}

bool GameActionPickupsTaken::ContainsResourceType(::ResourceType resourceType) const {
  if (m_packages == nullptr) return false;
  for (const auto& package : *m_packages) {
    if (package.Type == resourceType) return true;
  }
  return false;
}
