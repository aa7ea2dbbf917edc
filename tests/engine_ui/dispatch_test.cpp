#include "tests/engine_ui/ui_fixture.h"

#include "engine/platform/input.h"

namespace ui_test {
namespace {

using Events = std::vector<std::string>;

TEST_F(UiTest, ButtonGetsPressReleaseClickAndIgnoredLayerGetsNothing) {
  Panel& panel = add_panel("Panel");
  Sprite& a = add_button("A", {-60, 0, 0}, *panel.scene_object());
  Sprite& b = add_button("B", {60, 0, 0}, *panel.scene_object());
  b.scene_object()->layer = Layers::index("Vistra2");
  auto& ra = a.scene_object()->add_component<Recorder>();
  auto& rb = b.scene_object()->add_component<Recorder>();
  auto& fall = ui().add_object("Controller").add_component<Recorder>();
  EventCamera::fall_through = fall.scene_object();
  ui().frame();

  ui().tap(ui().screen_point(a), 2);
  EXPECT_EQ(ra.events, (Events{"press", "release", "click"}));
  EXPECT_EQ(ra.touch_ids, (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(EventCamera::current_scheme, ControlScheme::touch);

  // B's layer is not in the camera's receiver mask: the press falls through.
  ui().tap(ui().screen_point(b));
  EXPECT_TRUE(rb.events.empty());
  EXPECT_EQ(fall.events, (Events{"press", "release"}));

  // Switching the mask to the overlay layer moves input to B only.
  ui().event_camera().event_receiver_mask = 1u << Layers::index("Vistra2");
  ra.events.clear();
  ui().tap(ui().screen_point(b));
  ui().tap(ui().screen_point(a));
  EXPECT_EQ(rb.events, (Events{"press", "release", "click"}));
  EXPECT_TRUE(ra.events.empty());
}

TEST_F(UiTest, FallThroughGetsWhatHitsNothingWithTheTouchId) {
  add_panel("Panel");
  auto& fall = ui().add_object("Controller").add_component<Recorder>();
  EventCamera::fall_through = fall.scene_object();
  ui().frame();

  // A touch drag on empty screen: press, the drag (after 40 px, the first
  // delta carrying the whole movement), release; no click.
  ui().drag({20, 20}, {110, 20}, 3, 5);
  EXPECT_EQ(fall.events, (Events{"press", "drag_start", "drag", "drag", "release", "drag_end"}));
  EXPECT_EQ(fall.touch_ids.front(), 5);
  EXPECT_FLOAT_EQ(fall.drag_total.x, 90);
  EXPECT_FALSE(EventCamera::is_over_ui());

  // The wheel over nothing goes there too, as the mouse.
  fall.events.clear();
  ui().mouse_move({30, 30});
  ui().scroll(1);
  EXPECT_EQ(fall.events, (Events{"scroll"}));
  EXPECT_EQ(EventCamera::current_scheme, ControlScheme::mouse);
}

TEST_F(UiTest, MouseButtonsThresholdsAndHiddenOrClippedWidgets) {
  Panel& panel = add_panel("Panel");
  Sprite& s = add_button("S", {0, 0, 0}, *panel.scene_object(), 100, 100);
  auto& r = s.scene_object()->add_component<Recorder>();
  ui().frame();
  Vector2 c = ui().screen_point(s);

  // A right-button click reports touch id -2; hover comes first with the mouse.
  ui().click(c, 1);
  EXPECT_EQ(r.events, (Events{"hover", "press", "release", "click"}));
  EXPECT_EQ(r.touch_ids.back(), -2);

  // A touch moved 30 px is neither a drag nor a lost click (40 px with touch);
  // a mouse moved 12 px loses its click (10 px with the mouse) and drags (4 px).
  r.events.clear();
  ui().drag(c, c + Vector2{30, 0}, 2);
  EXPECT_EQ(r.events, (Events{"press", "release", "click"}));
  r.events.clear();
  ui().mouse_move(c);
  ui().mouse_button(0, true);
  ui().mouse_move(c + Vector2{12, 0});
  ui().mouse_button(0, false);
  EXPECT_EQ(r.events, (Events{"press", "drag_start", "drag", "release", "drag_end"}));

  // An invisible widget and a clipped-out point take no touches.
  r.events.clear();
  s.set_alpha(0);
  ui().tap(c);
  s.set_alpha(1);
  panel.set_clipping(Clipping::soft_clip);
  panel.set_clip_region({-40, 0, 40, 100});  // covers the left part only
  ui().tap(c + Vector2{30, 0});
  EXPECT_TRUE(r.events.empty());
  ui().tap(c - Vector2{30, 0});
  EXPECT_EQ(r.events, (Events{"press", "release", "click"}));
}

TEST_F(UiTest, HigherRankWinsAndDoubleClicks) {
  Panel& low = add_panel("Low", 0);
  Panel& high = add_panel("High", 2);
  Sprite& under = add_button("Under", {0, 0, 0}, *low.scene_object(), 80, 80);
  under.depth = 50;
  Sprite& over = add_button("Over", {0, 0, 0}, *high.scene_object(), 80, 80);
  auto& ru = under.scene_object()->add_component<Recorder>();
  auto& ro = over.scene_object()->add_component<Recorder>();
  ui().frame();
  // Panel depth 2 outranks widget depth 50 on a panel of depth 0.
  ui().tap(ui().screen_point(over));
  ui().tap(ui().screen_point(over));
  EXPECT_TRUE(ru.events.empty());
  EXPECT_EQ(ro.events, (Events{"press", "release", "click", "press", "release", "click", "double"}));
}

TEST_F(UiTest, InputShowsEventsInTheNextFrameOneChangePerFrame) {
  Input::inject_touch(0, TouchPhase::down, {5, 5});
  Input::inject_touch(0, TouchPhase::up, {5, 5});
  Input::inject_key(Key::Escape, true);
  EXPECT_EQ(Input::touch_count(), 0);
  Input::begin_frame();
  ASSERT_EQ(Input::touch_count(), 1);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::down);
  EXPECT_FALSE(Input::key_down(Key::Escape)) << "later events wait behind the held-back release";
  Input::begin_frame();
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::up);
  EXPECT_TRUE(Input::key_down(Key::Escape));
  Input::begin_frame();
  EXPECT_EQ(Input::touch_count(), 0);
  EXPECT_TRUE(Input::key(Key::Escape));
  EXPECT_FALSE(Input::key_down(Key::Escape));
  EXPECT_EQ(Input::touch(7).finger_id, 0) << "out of range gives a default touch";
}

}  // namespace
}  // namespace ui_test
