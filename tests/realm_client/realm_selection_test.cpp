/*
 * Exercises the realm selection in two settings. In the first, the state hands out its selection
 * object, so a cell chosen through that object shows in the state and a clear made on the state
 * shows in the object. In the second, a selection built by hand on a state with null services
 * takes drag, zoom and tap calls, and the tap must still select.
 */
#include <gtest/gtest.h>

#include "realm/client/ClientRealmSelection.h"
#include "tests/support/scene_doubles.h"

namespace realm_client_testing {
namespace {

TEST(ClientRealmSelection, TheStatesSelectionIsTheOneItMakes) {
  SceneRealm realm;
  ClientRealmSelection& selection = realm.State.Selection();
  ASSERT_TRUE(selection.TryChangeSelection(SelectionItem::CellSelection(*realm.Cell(2, 3))));
  EXPECT_EQ(realm.State.SelectedCell(), realm.Cell(2, 3));
  EXPECT_EQ(realm.State.SelectionSerial(), 1u);
  // Orders on the selected cell read it.
  realm.State.IssueBattleOrder();
  EXPECT_EQ(realm.Services.Lines, std::vector<std::string>{"Battle;2;3"});
  realm.State.ClearSelection();
  EXPECT_EQ(selection.SelectedCell(), nullptr);
  // Clearing does not advance the serial: it keeps the 1 that selecting (2, 3) gave it.
  EXPECT_EQ(selection.SelectionSerial(), 1u);
}

TEST(ClientRealmSelection, WithoutServicesTouchesSelectAndNeverMoveACamera) {
  testing_realm::TestRegionGrid regions(4, 4, 1, 1);
  testing_realm::TestHexGrid grid(4, 4, regions);
  regions.InitialiseDefaultValues();
  // Cells need unlocking first, because a tap on a locked cell leaves the selection as it was.
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) grid.Cell(x, y)->LockType = VorudizovEdade::GridCellLockingType::Unlocked;
  ClientRealmState state(nullptr, ::RealmModeType::Normal, grid);
  ClientRealmSelection selection(state);
  EXPECT_EQ(selection.GetFingerCell(), nullptr);
  EXPECT_FALSE(selection.CanDragCamera());
  EXPECT_FALSE(selection.IsOverPickup());
  selection.StartDrag(engine::Vector3(1.0f, 0.0f, 1.0f));
  selection.FingerDrag(engine::Vector2(3.0f, 4.0f));
  selection.EndDrag();
  selection.Zoom(0.5f);
  selection.HandleFingerDownOnCell(*grid.Cell(1, 1));
  selection.FingerUp(grid.Cell(1, 1), nullptr);
  EXPECT_EQ(selection.SelectedCell(), grid.Cell(1, 1));
  selection.RefreshSelection();
  selection.ClearSelection();
  EXPECT_EQ(selection.SelectedCell(), nullptr);
}

}  // namespace
}  // namespace realm_client_testing
