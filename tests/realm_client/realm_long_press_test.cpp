/*
 * Checks that the object behind State.LongPress() works on the services' held cell: a press of 0.5
 * seconds, the shortest that counts, collects the neighbouring pickup and clears the held cell.
 */
#include <gtest/gtest.h>

#include "realm/client/ClientRealmLongPress.h"
#include "tests/support/scene_doubles.h"

namespace realm_client_testing {
namespace {

using T = ::GridCellType;
using R = ResourceType;

TEST(ClientRealmLongPress, TheStatesHeldCellIsCollectedThroughIt) {
  SceneRealm realm;
  GridCell* woodcutter = realm.Typed(6, 6, T::WoodCutter);
  realm.Build(woodcutter).MakeCollector(R::Wood, 1);
  realm.Services.PickupsDisplay.Put(realm.Cell(7, 6), R::Wood);
  realm.Services.HeldCell = woodcutter;
  realm.Services.HeldSeconds = 0.5f;
  realm.State.LongPress().HandleMagneticPickups();
  EXPECT_EQ(realm.Services.PickupsDisplay.Taken, std::vector<std::string>{"7,6->6,6"});
  EXPECT_EQ(realm.Services.HeldCell, nullptr);
}

}  // namespace
}  // namespace realm_client_testing
