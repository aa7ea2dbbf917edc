/*
 * Checks what game action records report about themselves: cost amounts, collected packages and
 * the defaults of client actions. Costs go through a helper shared by the records, while a pickup
 * record works from a list of packages and treats counting and reporting differently. Counting
 * looks at the whole list, but the metrics describe its first package alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "quests/shared/GameAction.h"
#include "quests/client/GameActionClient.h"
#include "realm/model/MasterRecords.h"
#include "tests/support/grid_builder.h"
#include "tuning/ConstructionCost.h"

namespace {

using namespace testing_realm;
using VorudizovEdade::ResourcePackage;
using R = ResourceType;

// Reaches the cost helper that every record uses for its reports.
struct CostReport : GameAction {
  bool CellsChanged() const override { return false; }
  // Being static, it reaches the inherited helper without a CostReport ever being created.
  static GameActionMetrics Of(const VorudizovEdade::ConstructionCost* cost, std::string_view prefix) {
    GameActionMetrics parameters;
    AddCostParameters(cost, parameters, prefix);
    return parameters;
  }
};

TEST(GameActionCost, ReportsPositiveAmountsInResourceOrder) {
  VorudizovEdade::ConstructionCost cost;
  // Wood is set before gold, yet gold is reported first, because the report follows resource order
  // and not the order of the calls. The negative stone amount is left out, which leaves two
  // entries.
  cost.SetResourceAmount(R::Wood, 3);
  cost.SetResourceAmount(R::Gold, 5);
  cost.SetResourceAmount(R::Stone, -2);
  const GameActionMetrics report = CostReport::Of(&cost, "Cost_");
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(report.begin()->first, "Cost_Gold");
  EXPECT_EQ(std::get<int32_t>(report.begin()->second), 5);
  EXPECT_EQ((report.begin() + 1)->first, "Cost_Wood");
  EXPECT_EQ(std::get<int32_t>(report.at("Cost_Wood")), 3);
  // A null cost is allowed and adds no entries, the same result as a cost with nothing set.
  EXPECT_TRUE(CostReport::Of(nullptr, "Refund_").empty());
  const VorudizovEdade::ConstructionCost zero;
  EXPECT_TRUE(CostReport::Of(&zero, "Cost_").empty());
}

class PickupsTaken : public ::testing::Test {
 protected:
  TestRealm realm = GridBuilder::Blank(4, 4);
  // The cell's coordinates differ from each other, so a mix-up of X and Y would show in the
  // expectations.
  ResourcePackage Package(R type, int32_t count) { return ResourcePackage(GridCellType::None, type, count, realm.Cell(1, 2)); }
};

TEST_F(PickupsTaken, CountsPackagesOfTheTypeAndReportsTheFirst) {
  const std::vector<ResourcePackage> packages{Package(R::Food, 3), Package(R::Food, 2), Package(R::Wood, 4)};
  const GameActionPickupsTaken action(&packages, *realm.Cell(1, 2));
  // Sums both food packages, 3 + 2.
  EXPECT_EQ(action.ResourceCount(R::Food), 5);
  EXPECT_EQ(action.ResourceCount(R::Wood), 4);
  EXPECT_FALSE(action.ContainsResourceType(R::Stone));
  EXPECT_TRUE(action.CellsChanged());
  EXPECT_EQ(action.X(), 1);
  EXPECT_EQ(action.Y(), 2);
  EXPECT_EQ(action.MetricsID(), "Resource_Collect");
  const GameActionMetrics report = action.MetricsValues();
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(std::get<GameActionEnumValue>(report.at("Resource")), GameActionEnumValue::Of(R::Food));
  // The first package's amount, not the total of 5 that ResourceCount gives for food.
  EXPECT_EQ(std::get<int32_t>(report.at("Amount")), 3);
  EXPECT_EQ(action.MetricsValues(), report);  // a fresh, equal report on every read
  EXPECT_EQ(action.CellType(), GridCellType::None);
}

TEST_F(PickupsTaken, UntrackedAndTreasurePackages) {
  // Honour comes first and is not tracked, so the record has no metrics ID even though a gold
  // package follows.
  const std::vector<ResourcePackage> honour{Package(R::Honour, 1), Package(R::Gold, 2)};
  EXPECT_EQ(GameActionPickupsTaken(&honour, *realm.Cell(0, 0)).MetricsID(), std::nullopt);

  // Combines the treasure flag with the gold value. Metrics strip the flag and report plain gold,
  // but counting compares the full value, so these 7 do not count as gold.
  const auto treasureGold = static_cast<R>(static_cast<int32_t>(R::Gold) | static_cast<int32_t>(R::Treasure));
  const std::vector<ResourcePackage> treasure{Package(treasureGold, 7)};
  const GameActionPickupsTaken action(&treasure, *realm.Cell(0, 0));
  EXPECT_EQ(std::get<GameActionEnumValue>(action.MetricsValues().at("Resource")), GameActionEnumValue::Of(R::Gold));
  EXPECT_EQ(action.ResourceCount(R::Gold), 0);
  EXPECT_FALSE(action.ContainsResourceType(R::Gold));

  const std::vector<ResourcePackage> none;
  // An empty list and a null list must behave alike: no ID, no metrics and zero counts.
  for (const auto* list : {&none, static_cast<const std::vector<ResourcePackage>*>(nullptr)}) {
    const GameActionPickupsTaken empty(list, *realm.Cell(0, 0));
    EXPECT_EQ(empty.MetricsID(), std::nullopt);
    EXPECT_TRUE(empty.MetricsValues().empty());
    EXPECT_EQ(empty.ResourceCount(R::Food), 0);
    EXPECT_FALSE(empty.ContainsResourceType(R::Food));
  }
}

TEST(ClientGameActions, ChangeNoCellsAndTheConstructionPopupNamesItsType) {
  const ZarizadirEzoder::ClientGameActionConstructionPopup popup(GridCellType::Church);
  // Read through the base type, as code that knows only GameAction would see the popup.
  const GameAction& base = popup;
  EXPECT_FALSE(base.CellsChanged());
  EXPECT_EQ(base.CellType(), GridCellType::Church);
  EXPECT_EQ(base.MetricsID(), std::nullopt);
  EXPECT_TRUE(base.MetricsValues().empty());
  const ZarizadirEzoder::ClientGameActionPanelClosed closed(GamePanelType::SeasonsPanelGroupPanel);
  // A closed panel concerns no building, so the cell type stays at None.
  EXPECT_EQ(static_cast<const GameAction&>(closed).CellType(), GridCellType::None);
}

}  // namespace
