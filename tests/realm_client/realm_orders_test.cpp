/*
 * Checks that ClientRealmOrders reads and updates the realm state's own selection and reward
 * bookkeeping, and that its lines leave through the state's services. A second test runs it with
 * no services.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "realm/client/ClientRealmOrders.h"
#include "tests/realm_client/realm_client_fixture.h"

namespace realm_client_testing {
namespace {

using Order = VorudizovEdade::RealmClientOrderType;
using Strings = std::vector<std::string>;

TEST(ClientRealmOrders, ReadTheStatesSelectionAndBookkeepingAndSendThroughItsServices) {
  ClientRealm realm;
  ClientRealmOrders& orders = realm.State.Orders();
  orders.IssueBattleOrder();  // nothing selected yet: no line
  realm.State.SetCurrentSelection(SelectionItem::CellSelection(*realm.Grid.GetCell(3, 4)));
  orders.IssueBattleOrder();
  realm.State.ActiveCompleteMasterType = ::MasterType::Hunter;
  realm.State.LastCompletedMasters.insert(::MasterType::Hunter);
  orders.IssueCompleteMasterAcceptedOrder(::MasterType::Hunter);
  // Two lines for three calls: the battle order issued before the selection left no trace.
  EXPECT_EQ(realm.Services.Lines, (Strings{"Battle;3;4", "CompleteMasterAccepted;Hunter"}));
  EXPECT_EQ(realm.State.ActiveCompleteMasterType, ::MasterType::None);
  EXPECT_EQ(realm.State.LastCompletedMasters.count(::MasterType::Hunter), 0u);

  // The state's own calls are the same sender.
  realm.State.IssueHealAllUnits();
  EXPECT_EQ(realm.Services.Lines.back(), "HealAllUnits");
}

TEST(ClientRealmOrders, WithoutServicesNothingIsSentAndARefusedTextIsOnlyLogged) {
  testing_realm::TestRegionGrid regions(4, 4, 1, 1);
  testing_realm::TestHexGrid grid(4, 4, regions);
  ClientRealmState state(nullptr, ::RealmModeType::Normal, grid);
  ClientRealmOrders orders(state);
  // An empty result means that no order went out.
  EXPECT_EQ(orders.SendOrder(Order::HealAllUnits), std::nullopt);
  // The text check gives its verdict even with nobody to show a message to.
  EXPECT_FALSE(orders.CheckOrderText("a;b"));
  EXPECT_TRUE(orders.CheckOrderText("Rider"));
  // Valid text gets past the check and reaches the sending step, which has to cope with null
  // services.
  orders.IssueAddFriendOrder("Rider");
  orders.IssueArmyConfigOrder();
}

}  // namespace
}  // namespace realm_client_testing
