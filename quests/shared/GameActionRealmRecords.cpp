#include "quests/shared/GameActionRealmRecords.h"

#include "realm/model/GridCell.h"
#include "tuning/ConstructionCost.h"

namespace {

using VorudizovEdade::GridCell;
using VorudizovEdade::GrazerActionType;

template <class E>
GameActionEnumValue Enum(E value) {
  return GameActionEnumValue::Of(value);
}

// "X", "Y" and, under the given key, the cell's type; nothing without a cell.
void AddCell(GameActionMetrics& values, const GridCell* cell, const std::string& prefix = "") {
  if (cell == nullptr) return;
  values.insert_or_assign(prefix + "X", cell->X);
  values.insert_or_assign(prefix + "Y", cell->Y);
  values.insert_or_assign(prefix + "Type", Enum(cell->CellType));
}

// The report of gathered resources.
GameActionMetrics Gathered(int32_t amount, ResourceType resource, const char* activity, GridCellType building) {
  return {{"Amount", amount},
          {"Resource", Enum(resource)},
          {"Activity", std::string(activity)},
          {"Building", Enum(building)}};
}

}  // namespace

GameActionMetrics GameActionStartConstruction::MetricsValues() const {
  GameActionMetrics values{{"Building", Enum(m_type)}};
  AddCostParameters(m_cost, values, "Cost_");
  return values;
}

GameActionMetrics GameActionCancelConstruction::MetricsValues() const {
  GameActionMetrics values;
  if (m_cell != nullptr) {
    values.insert_or_assign("Building", Enum(m_cell->CellType));
    if (m_cell->IsBeingDemolished())
      values.insert_or_assign("Action", std::string("Demolish"));
    else if (m_cell->IsBeingConstructed())
      values.insert_or_assign("Action", std::string("Construction"));
    else if (m_cell->IsBeingCleared())
      values.insert_or_assign("Action", std::string("Clear"));
  }
  AddCostParameters(m_refund, values, "Refund_");
  return values;
}

GameActionMetrics GameActionForceComplete::MetricsValues() const {
  return {{"Building", Enum(m_building)},
          {"Action", Enum(m_cellActionType)},
          {"Cost", m_cost},
          {"Resource", Enum(m_costResource)}};
}

GameActionClearComplete::GameActionClearComplete(const GridCell& cell)
    : m_isRuins(cell.IsRuined()), m_isTrees(cell.IsTreeType()), m_x(cell.X), m_y(cell.Y), m_cellType(cell.CellType) {}

GameActionMetrics GameActionClearComplete::MetricsValues() const {
  return {{"CellType", Enum(m_cellType)},
          {"SubType", std::string(m_isRuins ? "Ruins" : m_isTrees ? "Trees" : "None")}};
}

GameActionClearDepositComplete::GameActionClearDepositComplete(const GridCell& cell) : m_cellType(cell.CellType) {}

GameActionRaiseLowerComplete::GameActionRaiseLowerComplete(const GridCell& cell, bool raised,
                                                           const VorudizovEdade::ConstructionCost* cost)
    : m_raised(raised), m_x(cell.X), m_y(cell.Y), m_cost(cost) {}

GameActionMetrics GameActionRaiseLowerComplete::MetricsValues() const {
  GameActionMetrics values;
  AddCostParameters(m_cost, values, "Cost_");
  return values;
}

GameActionMetrics GameActionRegionOpened::MetricsValues() const {
  GameActionMetrics values{{"Region_Opened", m_regionOpened},
                           {"Unlock_Method", std::string(m_cost != nullptr ? "Tribute" : "Renown")}};
  AddCostParameters(m_cost, values, "Cost_");
  return values;
}

GameActionMetrics GameActionExtraction::MetricsValues() const {
  return Gathered(m_amount, m_resourceType, "Extraction", m_extractorType);
}

GameActionMetrics GameActionCropHarvested::MetricsValues() const {
  return Gathered(m_amount, ResourceType::Food, "Harvesting", GridCellType::Farm);
}

GameActionMetrics GameActionForestChopped::MetricsValues() const {
  return Gathered(m_amount, ResourceType::Wood, "Felling", GridCellType::WoodCutter);
}

GameActionMetrics GameActionFishFished::MetricsValues() const {
  return Gathered(m_amount, m_resource, "Fishing", GridCellType::Harbour);
}

GameActionNaturalResourceCollected::GameActionNaturalResourceCollected(const GridCell& cell,
                                                                       ::ResourceType resourceType, int32_t amount)
    : m_resourceType(resourceType), m_amount(amount), m_cell(&cell), m_cellType(cell.CellType) {}

int32_t GameActionNaturalResourceCollected::X() const { return m_cell->X; }
int32_t GameActionNaturalResourceCollected::Y() const { return m_cell->Y; }

GameActionMetrics GameActionNaturalResourceCollected::MetricsValues() const {
  return Gathered(m_amount, m_resourceType, "Collecting", m_cellType);
}

std::optional<std::string> GameActionRushCollection::MetricsID() const {
  if (m_collector == GridCellType::Farm) return "Wheat_RushedHarvest";
  if (m_collector == GridCellType::WoodCutter) return "Trees_RushedFelling";
  return std::nullopt;
}

GameActionMetrics GameActionRushCollection::MetricsValues() const {
  const bool farm = m_collector == GridCellType::Farm;
  const bool woodCutter = m_collector == GridCellType::WoodCutter;
  return {{"Amount", m_resourcesProduced},
          {"Resource", Enum(woodCutter ? ResourceType::Wood : ResourceType::Food)},
          {"Building", Enum(m_collector)},
          {"Activity", std::string(farm ? "Harvesting" : woodCutter ? "Felling" : "Unspecified")}};
}

namespace {

struct CollectionReport {
  const char* Event;
  ResourceType Resource;
};

CollectionReport ReportOf(GrazerActionType action) {
  switch (action) {
    case GrazerActionType::Skin: return {"Cattle_Skin", ResourceType::CraftingMaterial};
    case GrazerActionType::Shear: return {"Sheep_Shear", ResourceType::CraftingMaterial};
    case GrazerActionType::Trade: return {"Cattle_Trade", ResourceType::Honour};
    case GrazerActionType::Butcher: return {"Sheep_Butcher", ResourceType::Food};
    default: return {"None", ResourceType::None};
  }
}

}  // namespace

std::optional<std::string> GameActionMobileCollection::MetricsID() const { return ReportOf(m_collectionAction).Event; }

GameActionMetrics GameActionMobileCollection::MetricsValues() const {
  return {{"Amount", m_amount},
          {"Activity", Enum(m_collectionAction)},
          {"Building", Enum(m_collectorType)},
          {"Resource", Enum(ReportOf(m_collectionAction).Resource)}};
}

GameActionMetrics GameActionPurchaseGrazers::MetricsValues() const {
  GameActionMetrics values;
  AddCostParameters(m_cost, values, "Cost_");
  return values;
}

GameActionAssignWorker::GameActionAssignWorker(const GridCell& cell, bool skilled)
    : m_x(cell.X), m_y(cell.Y), m_skilled(skilled), m_cellType(cell.CellType) {}

GameActionMetrics GameActionCreateInvaders::MetricsValues() const {
  GameActionMetrics values{{"Mission", m_missionName}};
  if (m_cell != nullptr) {
    values.insert_or_assign("X", m_cell->X);
    values.insert_or_assign("Y", m_cell->Y);
    values.insert_or_assign("Type", m_type);
  }
  return values;
}

GameActionMetrics GameActionInvaderTributePaid::MetricsValues() const {
  GameActionMetrics values;
  AddCostParameters(m_cost, values, "Cost_");
  AddCell(values, m_cell);
  return values;
}

GameActionMetrics GameActionInvadersAtCell::MetricsValues() const {
  GameActionMetrics values;
  AddCell(values, m_cell);
  return values;
}

GameActionMetrics GameActionInvadersRaidedCityCell::MetricsValues() const {
  GameActionMetrics values;
  AddCell(values, m_cell);
  AddCell(values, m_targetCell, "Target_");
  values.insert_or_assign("Destroyed", std::string(m_onlyWallsWereDestroyed ? "Wall" : "Structure"));
  return values;
}

GameActionMetrics GameActionInvaderBattleResult::MetricsValues() const {
  GameActionMetrics values{{"Type", Enum(m_battleType)}, {"PlayerWon", m_playerWon}};
  if (m_cell != nullptr) {
    values.insert_or_assign("X", m_cell->X);
    values.insert_or_assign("Y", m_cell->Y);
  }
  return values;
}
