// The extended grid's arrangements on small trees of widgets, and the two
// small components beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "tests/ui_framework/framework_fixture.h"
#include "ui/framework/UIGridExtended.h"

namespace framework_test {
namespace {

using A = UIGridExtended::Arrangement;

// Builds a small grid for each call to Grid and reads the outcome back from the children's local
// positions. Xs and Ys list them in the order of creation, held in items, which can differ from
// the grid's own OrderedItems.
class GridExtendedTest : public FrameworkTest {
 protected:
  // A grid node (with a widget of the given size when it is not 0) and one
  // child sprite per width.
  UIGridExtended& Grid(const std::vector<int>& widths, int parentWidth = 0, int parentHeight = 0) {
    engine::SceneObject& node = Node("Grid");
    if (parentWidth) {
      auto& w = node.add_component<engine::ui::Sprite>();
      w.set_width(parentWidth);
      w.set_height(parentHeight);
    }
    int i = 0;
    for (int width : widths) {
      engine::SceneObject& child = Node("Item" + std::to_string(i++), &node);
      auto& sprite = child.add_component<engine::ui::Sprite>();
      sprite.set_width(width);
      sprite.set_height(40);
      items.push_back(&child);
    }
    return node.add_component<UIGridExtended>();
  }
  std::vector<float> Xs() const {
    std::vector<float> xs;
    for (auto* item : items) xs.push_back(item->transform().local_position().x);
    return xs;
  }
  std::vector<float> Ys() const {
    std::vector<float> ys;
    for (auto* item : items) ys.push_back(item->transform().local_position().y);
    return ys;
  }
  std::vector<engine::SceneObject*> items;
};

TEST_F(GridExtendedTest, VariableSizedItemsFollowEachOtherAndInvertRunsNegative) {
  UIGridExtended& grid = Grid({100, 50, 80});
  grid.arrangement = A::HorizontalVariableSizedItems;
  grid.Reposition();
  // Each item starts where the widths before it end: 0, 100, 100 + 50 = 150. The bounds are the
  // sum of the widths, 230, by the sprites' height of 40.
  EXPECT_EQ(Xs(), (std::vector<float>{0, 100, 150}));
  EXPECT_EQ(grid.Bounds, (engine::Vector2{230, 40}));
  grid.invertOrder = true;
  grid.Reposition();
  EXPECT_EQ(Xs(), (std::vector<float>{0, -100, -150})) << "unsorted: the order stays";
  EXPECT_EQ(grid.OrderedItems.front(), &items[0]->transform());
}

TEST_F(GridExtendedTest, FixedCellsWrapAfterMaxPerLine) {
  UIGridExtended& grid = Grid({10, 10, 10, 10, 10});
  grid.maxPerLine = 2;
  grid.Reposition();
  EXPECT_EQ(Xs(), (std::vector<float>{0, 200, 0, 200, 0}));
  EXPECT_EQ(Ys(), (std::vector<float>{0, 0, -200, -200, -400}));
  grid.arrangement = A::Vertical;
  grid.Reposition();
  EXPECT_EQ(Xs(), (std::vector<float>{0, 0, 200, 200, 400}));
  EXPECT_EQ(Ys(), (std::vector<float>{0, -200, 0, -200, 0}));
}

TEST_F(GridExtendedTest, CentredAndSpreadArrangements) {
  struct Case {
    const char* what;
    A arrangement;
    std::vector<int> widths;
    int parentWidth, parentHeight, maxPerLine;
    float cellWidth;
    std::vector<float> xs, ys;
  };
  // In a parent 300 wide, two items 50 wide sit flush with its edges, (300 - 50) / 2 = 125 to
  // either side. Three items in a height of 100 are 25 apart, a quarter of it. The reward spread
  // steps by 300 / 3 = 100, not by its cellWidth of 200. Without a widget there is no width to
  // spread over, and the items stay at 0.
  const std::vector<Case> cases = {
      {"centred row", A::HorizontalCentered, {10, 10, 10}, 0, 0, 0, 100, {-100, 0, 100}, {0, 0, 0}},
      {"uniform, one item", A::HorizontalUniformDistribution, {50}, 300, 100, 0, 200, {0}, {0}},
      {"uniform, two items", A::HorizontalUniformDistribution, {50, 50}, 300, 100, 0, 200, {-125, 125}, {0, 0}},
      {"vertical uniform", A::VerticalUniformDistribution, {10, 10, 10}, 300, 100, 0, 200, {0, 0, 0}, {25, 0, -25}},
      {"reward spread", A::CelebrationVoucherRewardsDistribution, {10, 10, 10}, 300, 100, 3, 200,
       {-100, 0, 100}, {0, 0, 0}},
      {"uniform without a widget", A::HorizontalUniformDistribution, {50, 50}, 0, 0, 0, 200, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    // Grid appends to this list. The nodes of earlier cases stay in the scene, but Xs and Ys must
    // see just the new ones.
    items.clear();
    UIGridExtended& grid = Grid(c.widths, c.parentWidth, c.parentHeight);
    grid.arrangement = c.arrangement;
    grid.maxPerLine = c.maxPerLine;
    grid.cellWidth = c.cellWidth;
    grid.Reposition();
    EXPECT_EQ(Xs(), c.xs) << c.what;
    EXPECT_EQ(Ys(), c.ys) << c.what;
  }
}

TEST_F(GridExtendedTest, InactiveChildrenSortingAndTheRepositionCallback) {
  UIGridExtended& grid = Grid({10, 10, 10});
  items[0]->set_active(false);
  int calls = 0;
  grid.onReposition = [&] { ++calls; };
  grid.Reposition();
  EXPECT_EQ(grid.OrderedItems.size(), 2u);
  // The inactive item takes no cell, so the second item moves into the first one.
  EXPECT_EQ(items[1]->transform().local_position().x, 0);
  EXPECT_EQ(items[2]->transform().local_position().x, 200);
  grid.hideInactive = false;
  grid.Reposition();
  EXPECT_EQ(Xs(), (std::vector<float>{0, 200, 400})) << "placed like the others";
  // Sorted by name, then reversed.
  items[0]->set_name("C");
  items[1]->set_name("A");
  items[2]->set_name("B");
  grid.sorted = true;
  grid.Reposition();
  // In name order the cells go to items[1] (A), items[2] (B) and items[0] (C), which puts items[0]
  // at 2 * 200 = 400.
  EXPECT_EQ(Xs(), (std::vector<float>{400, 0, 200}));
  grid.invertOrder = true;
  grid.Reposition();
  // With sorted set, invertOrder does reverse OrderedItems, so C comes first.
  EXPECT_EQ(grid.OrderedItems.front(), &items[0]->transform());
  EXPECT_EQ(calls, 4);
}

TEST_F(GridExtendedTest, BetterShadowLeavesAnUnchangedColourAlone) {
  engine::SceneObject& node = Node("Text");
  auto& label = node.add_component<engine::ui::Label>();
  auto& shadow = node.add_component<BetterShadow>();
  // A frame clears the label's changed mark; with the mark still set from the setup, the check on
  // the unchanged colour could not pass.
  ui().frame();
  ASSERT_FALSE(label.changed());
  shadow.setBetterEffectColor(label.effect_color);
  EXPECT_FALSE(label.changed());
  shadow.setBetterEffectColor(engine::Color::white());
  EXPECT_TRUE(label.changed());
  EXPECT_EQ(shadow.betterEffectColor(), engine::Color::white());
}

TEST_F(GridExtendedTest, DelayedDestroyCountsGameTimeAndWaitsWhilePaused) {
  engine::SceneObject& node = Node("Spark");
  node.add_component<DelayedDestroy>();
  engine::Handle<engine::SceneObject> handle(&node);
  engine::Time::set_time_scale(0);
  world().frames(100, 0.1);
  EXPECT_TRUE(handle.get()) << "paused: ten real seconds and it is still there";
  engine::Time::set_time_scale(1);
  // 55 frames make 5.5 seconds of game time and ten more make 6.5; the node has to go between the
  // two. The wide gap keeps rounding in the summed steps out of the result.
  world().frames(55, 0.1);
  EXPECT_TRUE(handle.get());
  world().frames(10, 0.1);
  EXPECT_FALSE(handle.get());
}

}  // namespace
}  // namespace framework_test
