// The pickups over the realm's cells: the fan of icons, taking them by tap,
// by a collector's or a castle's long press and by the choice of a unit,
// the one-second take animation and the orders sent when it ends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/sprite.h"

#include "tests/realm_display/cell_display_fixture.h"

namespace {

using namespace cell_display_testing;
using R = ::ResourceType;

TEST(CellPickupsTest, APickupsIconsFanOutOverItsCellWithTheMiddleLowest) {
  CellRealm realm;
  // (1, 1): three food; (2, 2): a single gold; (3, 3): two wood and a stone.
  realm.ReadPickups("3 1 1 1 Food 3 -1 -1 Farm 2 2 1 Gold 1 -1 -1 Tomb 3 3 2 Wood 2 -1 -1 WoodCutter Stone 1 -1 -1 Quarry");
  IconBoard& board = realm.Board();

  ASSERT_EQ(board.Ids(*realm.Cell(1, 1)), (std::vector<std::string>{"Pickup0", "Pickup1", "Pickup2"}));
  const auto& left = board.Style(*realm.Cell(1, 1), "Pickup0");
  const auto& middle = board.Style(*realm.Cell(1, 1), "Pickup1");
  const auto& right = board.Style(*realm.Cell(1, 1), "Pickup2");
  // Spacing min(60 / 2, 60 * 1.5 / 3) = 30, centred; the middle hangs half an
  // icon's height low, the ends on the line.
  EXPECT_FLOAT_EQ(left.Offset.x, -30.0f);
  EXPECT_FLOAT_EQ(middle.Offset.x, 0.0f);
  EXPECT_FLOAT_EQ(right.Offset.x, 30.0f);
  EXPECT_FLOAT_EQ(middle.Offset.y, -20.0f);
  EXPECT_NEAR(left.Offset.y, 0.0f, 1e-4f);
  EXPECT_NEAR(right.Offset.y, 0.0f, 1e-4f);
  EXPECT_EQ(left.Sprite, ::IconType::Food);
  EXPECT_TRUE(left.CircularFrame && left.Interactive && left.HandlePress);
  EXPECT_EQ(left.Depth, 101);
  EXPECT_EQ(right.Depth, 105);

  const auto& single = board.Style(*realm.Cell(2, 2), "Pickup0");
  EXPECT_FLOAT_EQ(single.Offset.x, 0.0f);
  EXPECT_FLOAT_EQ(single.Offset.y, 0.0f);

  // Icons are numbered over the packages: 0 and 1 for the wood, 2 the stone.
  const ClientGridCellPickup* mixed = realm.Pickups.Pickup(*realm.Cell(3, 3));
  ASSERT_NE(mixed, nullptr);
  ASSERT_EQ(mixed->PackageIcons().size(), 2u);
  EXPECT_EQ(mixed->PackageIcons()[0].size(), 2u);
  ASSERT_EQ(mixed->PackageIcons()[1].size(), 1u);
  EXPECT_EQ(mixed->PackageIcons()[1][0].Id, "Pickup2");
  EXPECT_EQ(board.Style(*realm.Cell(3, 3), "Pickup2").Sprite, ::IconType::Stone);
  EXPECT_TRUE(realm.Pickups.HasActivePickups(*realm.Cell(3, 3)));
}

TEST(CellPickupsTest, TakingCountsEachPackagesUnitsOnce) {
  CellRealm realm;
  realm.ReadPickups("1 3 3 2 Wood 2 -1 -1 WoodCutter Wood 1 -1 -1 WoodCutter");
  // Two packages of 2 and 1 units: 3 icons taken, not 3 per package.
  EXPECT_EQ(realm.Pickups.TryTakePickups(*realm.Cell(3, 3), nullptr), 3);
  // Taken once: an animating pickup gives nothing more.
  EXPECT_EQ(realm.Pickups.TryTakePickups(*realm.Cell(3, 3), nullptr), 0);
  EXPECT_EQ(realm.Pickups.TryTakePickups(*realm.Cell(4, 4), nullptr), 0);
}

TEST(CellPickupsTest, ACastleGathersItsTownsAndItsOwnPickupsOnly) {
  CellRealm realm;
  // The castle at (5, 5); workers waiting on (1, 1) for it, food on (2, 2)
  // for no one.
  realm.ReadCells("B 5 5 14 0 0 0 0 x 2 0 15 0 M 0 0 0 0 0 E\n");
  ASSERT_TRUE(realm.Cell(5, 5)->IsCastle());
  realm.ReadPickups("2 1 1 1 Worker 1 5 5 Houses 2 2 1 Food 2 -1 -1 Farm");
  EXPECT_EQ(realm.Pickups.TryTakePickups(*realm.Cell(2, 2), realm.Cell(5, 5)), 0);
  EXPECT_FALSE(realm.Pickups.IsPickupAnimating(*realm.Cell(2, 2)));
  EXPECT_EQ(realm.Pickups.TryTakePickups(*realm.Cell(1, 1), realm.Cell(5, 5)), 1);
  EXPECT_TRUE(realm.Pickups.IsPickupAnimating(*realm.Cell(1, 1)));
  EXPECT_EQ(realm.Pickups.Pickup(*realm.Cell(1, 1))->TargetCollector(), realm.Cell(5, 5));
}

TEST(CellPickupsTest, PickupsFinishingInOneFrameSendOneOrder) {
  CellRealm realm;
  realm.ReadPickups("2 1 2 1 Food 3 -1 -1 Farm 4 3 1 Gold 1 -1 -1 Tomb");
  ASSERT_EQ(realm.Pickups.TryTakePickups(*realm.Cell(1, 2), nullptr), 3);
  ASSERT_EQ(realm.Pickups.TryTakePickups(*realm.Cell(4, 3), nullptr), 1);

  realm.Services.Now += 0.5f;
  realm.Pickups.Update();
  EXPECT_TRUE(realm.Services.Lines.empty());
  // Half-way the icons have pulsed up and come back to their size.
  EXPECT_FLOAT_EQ(realm.Board().Style(*realm.Cell(1, 2), "Pickup0").Scale.x, 1.0f);

  realm.Services.Now += 0.5f;
  realm.Pickups.Update();
  ASSERT_EQ(realm.Services.Lines.size(), 1u);
  EXPECT_EQ(realm.Services.Lines[0], "Pickup;1;2;4;3");
  EXPECT_EQ(realm.Pickups.Pickup(*realm.Cell(1, 2)), nullptr);
  EXPECT_TRUE(realm.Board().Ids(*realm.Cell(1, 2)).empty());
  EXPECT_TRUE(realm.Board().Ids(*realm.Cell(4, 3)).empty());
  realm.Pickups.Update();
  EXPECT_EQ(realm.Services.Lines.size(), 1u);
}

TEST(CellPickupsTest, ASoldierGoesToTheChosenUnitAtTheNextUpdate) {
  CellRealm realm;
  realm.ReadPickups("1 6 2 1 Soldier 1 -1 -1 Barracks");
  realm.Pickups.OnPickedUp(*realm.Cell(6, 2), UnitType::Swordsmen);
  EXPECT_TRUE(realm.Pickups.IsPickupAnimating(*realm.Cell(6, 2)));
  realm.Pickups.Update();
  ASSERT_EQ(realm.Services.Lines.size(), 1u);
  EXPECT_EQ(realm.Services.Lines[0], "PickupMilitaryUnit;6;2;Swordsmen");
  EXPECT_EQ(realm.Pickups.Pickup(*realm.Cell(6, 2)), nullptr);
}

TEST(CellPickupsTest, AWorkerForNoTownIsLostWithAMessageAndStillOrdered) {
  CellRealm realm;
  realm.ReadPickups("1 7 7 1 Worker 1 -1 -1 Houses");
  ASSERT_EQ(realm.Pickups.TryTakePickups(*realm.Cell(7, 7), nullptr), 1);
  realm.Services.Now += 1.0f;
  realm.Pickups.Update();
  ASSERT_EQ(realm.Services.Messages.size(), 1u);
  EXPECT_EQ(realm.Services.Messages[0], "Worker lost - Settlement is disconnected.");
  EXPECT_EQ(realm.Services.Lines, (std::vector<std::string>{"Pickup;7;7"}));
}

TEST(CellPickupsTest, AReplacedPickupKeepsItsAnimationAndDropsTheIconsItNoLongerHas) {
  CellRealm realm;
  realm.ReadPickups("1 2 5 1 Food 4 -1 -1 Farm");
  ASSERT_EQ(realm.Board().Ids(*realm.Cell(2, 5)).size(), 4u);
  ASSERT_EQ(realm.Pickups.TryTakePickups(*realm.Cell(2, 5), nullptr), 4);

  realm.ReadPickups("1 2 5 1 Food 2 -1 -1 Farm");
  // Only the two icons of the new pickup stay over the cell.
  EXPECT_EQ(realm.Board().Ids(*realm.Cell(2, 5)), (std::vector<std::string>{"Pickup0", "Pickup1"}));
  EXPECT_TRUE(realm.Pickups.IsPickupAnimating(*realm.Cell(2, 5)));

  // A section naming the cell with no package takes the pickup and its icons.
  realm.ReadPickups("1 2 5 0");
  EXPECT_EQ(realm.Pickups.Pickup(*realm.Cell(2, 5)), nullptr);
  EXPECT_TRUE(realm.Board().Ids(*realm.Cell(2, 5)).empty());
}

TEST(CellPickupsTest, ATapTakesThePickupAndShowsTheTakenValueOnce) {
  CellRealm realm;
  realm.ReadPickups("1 3 3 2 Gold 2 -1 -1 Tomb Gold 1 -1 -1 Tomb");
  // The realm state's tap on the cell: the value icon shows 3 gold.
  ASSERT_TRUE(realm.State.TryTakePickups(*realm.Cell(3, 3)));
  ASSERT_FALSE(realm.Services.Board.Shown.empty());
  const auto* icon = dynamic_cast<const realm_client_testing::TestIcon*>(realm.Services.Board.Shown.back().get());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->What, "Pickup:3");
}

}  // namespace

namespace {

// The interface puts each icon back over its cell every frame before the
// pickups move it; here the cell is at the origin.
void StepDrawn(CellRealm& realm, float now) {
  for (auto& [key, made] : realm.Board().Objects) made->transform().set_local_position({});
  realm.Services.Now = now;
  realm.Pickups.Update();
}

engine::SceneObject* Drawn(CellRealm& realm, const GridCell& cell, const std::string& id) {
  return realm.Board().Objects.at({&cell, id});
}

}  // namespace

TEST(CellPickupsTest, TakenIconsGlowThenFlyOnABowToTheirResourceBar) {
  CellRealm realm;
  realm.Board().DrawIcons = true;
  realm.Board().BarPositions[R::Gold] = {300.0f, 400.0f, 0.0f};
  realm.ReadPickups("1 2 2 1 Gold 1 -1 -1 Tomb");
  const GridCell& cell = *realm.Cell(2, 2);
  ASSERT_EQ(realm.Pickups.TryTakePickups(*realm.Cell(2, 2), nullptr), 1);
  const float start = realm.Services.Now;

  // An eighth of the way: the halo is shown, half faded in, and the icon
  // brightens by the same pulse; nothing has flown yet.
  StepDrawn(realm, start + 0.125f);
  engine::SceneObject* icon = Drawn(realm, cell, "Pickup0");
  engine::Transform* bright = icon->transform().find("Bright");
  ASSERT_NE(bright, nullptr);
  EXPECT_TRUE(bright->scene_object()->self_active());
  EXPECT_FLOAT_EQ(bright->scene_object()->get_component<engine::ui::Sprite>()->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(icon->get_component<engine::ui::Sprite>()->overbright(), 0.5f);
  EXPECT_FLOAT_EQ(icon->transform().find("Icon")->scene_object()->get_component<engine::ui::Sprite>()->overbright(),
                  0.5f);
  EXPECT_FLOAT_EQ(icon->transform().local_position().x, 0.0f);

  // Half-way through the flight (b = 0.5^4, the flight running from a
  // quarter second at 1.333 per second) the icon is off the straight line
  // to the bar, bowed to its right.
  StepDrawn(realm, start + 0.625f);
  const float f = 0.375f * 1.333f;
  const float b = f * f * f * f, c = 1.0f - b;
  EXPECT_NEAR(icon->transform().local_position().x, (300.0f + 400.0f * 0.5f * c) * b, 1e-2f);
  EXPECT_NEAR(icon->transform().local_position().y, (400.0f - 300.0f * 0.5f * c) * b, 1e-2f);

  // Its last frame ends on the bar.
  StepDrawn(realm, start + 1.0f);
  EXPECT_NEAR(icon->transform().local_position().x, 300.0f, 1.0f);
  EXPECT_NEAR(icon->transform().local_position().y, 400.0f, 1.0f);
  EXPECT_EQ(realm.Services.Lines, (std::vector<std::string>{"Pickup;2;2"}));
}

TEST(CellPickupsTest, HonourFadesWhereItIsAndAResourceWithoutItsBarStays) {
  CellRealm realm;
  realm.Board().DrawIcons = true;
  realm.ReadPickups("2 2 2 1 Honour 1 -1 -1 Tomb 3 3 1 Food 1 -1 -1 Farm");
  ASSERT_EQ(realm.Pickups.TryTakePickups(*realm.Cell(2, 2), nullptr), 1);
  ASSERT_EQ(realm.Pickups.TryTakePickups(*realm.Cell(3, 3), nullptr), 1);
  StepDrawn(realm, realm.Services.Now + 0.625f);
  const auto& honour = realm.Board().Style(*realm.Cell(2, 2), "Pickup0");
  const float f = 0.375f * 1.333f;
  EXPECT_NEAR(honour.Colour.a, 1.0f - f * f * f * f, 1e-5f);
  EXPECT_FLOAT_EQ(Drawn(realm, *realm.Cell(2, 2), "Pickup0")->transform().local_position().x, 0.0f);
  EXPECT_FLOAT_EQ(realm.Board().Style(*realm.Cell(3, 3), "Pickup0").Colour.a, 1.0f);
  EXPECT_FLOAT_EQ(Drawn(realm, *realm.Cell(3, 3), "Pickup0")->transform().local_position().x, 0.0f);
}
