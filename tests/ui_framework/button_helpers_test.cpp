// The helpers beside the buttons: the cost label, the fixed pixel size and
// the value callbacks of sliders and toggles.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/screen.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "tests/ui_framework/framework_fixture.h"
#include "ui/framework/ButtonHelpers.h"

namespace framework_test {
namespace {

using ButtonHelpersTest = FrameworkTest;

TEST_F(ButtonHelpersTest, ACostButtonWritesItsValueLabelEvenWhenHidden) {
  engine::SceneObject& node = Node("Buy");
  auto& button = node.add_component<engine::ui::Button>();
  engine::SceneObject& cost = Node("CostLabel", &Node("Cost", &node));
  auto& label = cost.add_component<engine::ui::Label>();
  // The label is a grandchild of the button and its parent is switched off here, so the name
  // lookup must search all the way down and include inactive nodes.
  cost.transform().parent()->scene_object()->set_active(false);
  UICostButton costButton(&button, "CostLabel");
  costButton.SetValue("120 <Gold>");
  EXPECT_EQ(label.text, "120 <Gold>");
  EXPECT_EQ(costButton.Button(), &button);
  UICostButton none(&button, "Missing");
  none.SetValue("x");  // no label: nothing happens
}

TEST_F(ButtonHelpersTest, AFixedScaleNodeUndoesTheRootsScale) {
  engine::SceneObject& node = Node("Badge");
  node.add_component<UIFixedScale>();
  ui().frame();
  ui().frame();
  const int active = ui().root().get_component<engine::ui::Root>()->active_height();
  // The factor is interface units per screen pixel, so one local unit of the node covers one
  // pixel. With an active height of 640 on a screen 320 pixels high it would be 2. Both heights
  // are cast first because integer division would drop the fraction.
  const float expected = static_cast<float>(active) / static_cast<float>(engine::Screen::height());
  EXPECT_NEAR(node.transform().local_scale().x, expected, 1e-5);
  EXPECT_NEAR(node.transform().local_scale().y, expected, 1e-5);
}

TEST_F(ButtonHelpersTest, SliderAndToggleValuesReachTheirCallbacks) {
  engine::SceneObject& s = Node("Volume");
  auto& slider = s.add_component<engine::ui::Slider>();
  auto& handle = s.add_component<UISliderHandle>();
  std::vector<float> values;
  handle.OnSliderChanged = [&](float v) { values.push_back(v); };
  engine::SceneObject& t = Node("Music");
  auto& toggle = t.add_component<engine::ui::Toggle>();
  auto& click = t.add_component<UIToggleClick>();
  std::vector<bool> states;
  click.OnToggleClicked = [&](bool v) { states.push_back(v); };
  // The callbacks are in place before this frame, and the exact lists below show that the frame
  // itself reports no starting value.
  ui().frame();
  slider.set_value(0.25f);
  toggle.set_value(true);
  toggle.set_value(false);
  // 0.25 is exact in binary, so the floats can be compared without a tolerance. Both toggle
  // changes arrive, in the order they were made.
  EXPECT_EQ(values, (std::vector<float>{0.25f}));
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace framework_test
