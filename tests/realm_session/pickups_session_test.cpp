// Pickups in a connected realm scene: taps on two cells of the recorded
// realm take their pickups through the realm state, and once the take
// animation has run its second the scripted realm server receives one
// order naming both cells.
#include <gtest/gtest.h>

#include "realm/display/ClientGridCellPickups.h"
#include "tests/realm_session/realm_session_fixture.h"

namespace realm_session_test {
namespace {

TEST_F(RealmSessionTest, TappedPickupsReachTheServerInOneOrder) {
  ClientRealm& scene = Connected();
  ClientRealmState* state = scene.RealmState();
  ASSERT_NE(state, nullptr);
  auto* pickups = dynamic_cast<ClientGridCellPickups*>(state->Services()->Pickups());
  ASSERT_NE(pickups, nullptr);
  VorudizovEdade::GridCell* harvest = state->HexGrid()->GetCell(5, 7);
  VorudizovEdade::GridCell* tomb = state->HexGrid()->GetCell(6, 8);
  ASSERT_NE(pickups->Pickup(*harvest), nullptr);
  ASSERT_NE(pickups->Pickup(*tomb), nullptr);

  // The recorded harvest and the tomb's gold with its treasure.
  ASSERT_TRUE(state->TryTakePickups(*harvest));
  ASSERT_TRUE(state->TryTakePickups(*tomb));
  EXPECT_TRUE(pickups->IsPickupAnimating(*harvest));
  EXPECT_TRUE(pickups->IsPickupAnimating(*tomb));

  // The frames run the second of the take animation.
  ASSERT_TRUE(RunUntil([&] { return !NewOrders().empty(); }));
  RunFor(100ms);
  EXPECT_EQ(NewOrders(), std::vector<std::string>{"Pickup;5;7;6;8"});
  EXPECT_EQ(pickups->Pickup(*harvest), nullptr);
  EXPECT_EQ(pickups->Pickup(*tomb), nullptr);
}

}  // namespace
}  // namespace realm_session_test
