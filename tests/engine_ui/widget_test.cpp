#include "engine/core/log.h"
#include "tests/engine_ui/ui_fixture.h"

namespace ui_test {
namespace {

TEST_F(UiTest, PanelAlphaAndOverbrightCombineDownTheChain) {
  Panel& panel = add_panel("Panel");
  Sprite& s = add_button("S", {0, 0, 0}, *panel.scene_object());
  ui().frame();
  panel.set_alpha(0.5f);
  ui().render();
  EXPECT_FLOAT_EQ(s.final_alpha(), 0.5f);
  ASSERT_FALSE(s.geometry().empty());
  for (const UIVertex& v : s.geometry()[0].vertices) EXPECT_FLOAT_EQ(v.color.a, 0.5f);

  // 0.3 under 0.2 gives 0.5, written into the second uv of sprite fills.
  panel.set_overbright(0.2f);
  s.set_overbright(0.3f);
  ui().render();
  EXPECT_NEAR(s.final_overbright(), 0.5f, 1e-6);
  EXPECT_NEAR(s.geometry()[0].vertices[0].uv2.x, 0.5f, 1e-6);
  // A panel set to 2 stores 1; a widget at alpha 0 has 0 and builds nothing more.
  panel.set_overbright(2);
  EXPECT_FLOAT_EQ(panel.overbright(), 1);
  s.set_alpha(0);
  ui().render();
  EXPECT_FLOAT_EQ(s.final_overbright(), 0);
  uint64_t version = s.geometry_version();
  s.set_overbright(0.9f);
  ui().render();
  EXPECT_EQ(s.geometry_version(), version) << "an invisible widget is not rebuilt";
}

TEST_F(UiTest, HalfAlphaPanelDrawsHalfBrightWhite) {
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  Panel& panel = add_panel("Panel");
  add_button("S", {0, 0, 0}, *panel.scene_object(), 100, 100);
  panel.set_alpha(0.5f);
  Image img = ui().render();
  EXPECT_TRUE(near_rgb(img.pixel(128, 128), 128, 128, 128, 4));
  EXPECT_TRUE(near_rgb(img.pixel(10, 10), 0, 0, 0, 2));
  // Overbright below 0 darkens, above 0 brightens a grey sprite.
  Sprite& grey = add_button("Grey", {0, 0, 0}, *panel.scene_object(), 40, 40);
  grey.depth = 1;
  grey.set_color({0.5f, 0.5f, 0.5f, 1});
  panel.set_alpha(1);
  grey.set_overbright(-0.5f);
  img = ui().render();
  EXPECT_TRUE(near_rgb(img.pixel(128, 128), 64, 64, 64, 4));
  grey.set_overbright(0.5f);
  img = ui().render();
  EXPECT_TRUE(near_rgb(img.pixel(128, 128), 191, 191, 191, 4));
}

TEST_F(UiTest, CornersPivotsAndDepthOrderedDrawCalls) {
  Panel& panel = add_panel("Panel");
  auto& o = ui().add_object("W", panel.scene_object());
  auto& w = o.add_component<Widget>();
  w.set_dimensions(100, 40);
  struct Case {
    Pivot pivot;
    float x0, y0;
  } cases[] = {{Pivot::bottom_left, 0, 0}, {Pivot::center, -50, -20}, {Pivot::top_right, -100, -40}, {Pivot::top, -50, -40}};
  for (auto& c : cases) {
    w.set_pivot(c.pivot);
    auto k = w.corners_local();
    EXPECT_EQ(k[0], (Vector3{c.x0, c.y0, 0})) << EnumNames<Pivot>::name(c.pivot);
    EXPECT_EQ(k[2], (Vector3{c.x0 + 100, c.y0 + 40, 0}));
  }

  // Two sprites of one atlas batch into one draw call; a texture widget
  // between them by depth splits it into three, in depth order.
  Sprite& a = add_button("A", {0, 0, 0}, *panel.scene_object());
  Sprite& b = add_button("B", {10, 0, 0}, *panel.scene_object());
  a.depth = 1;
  b.depth = 3;
  ui().render();
  auto calls = UiTestDriver::draw_calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].widgets.size(), 2u);
  auto& t = ui().add_object("T", panel.scene_object()).add_component<TextureWidget>();
  t.depth = 2;
  ui().render();
  calls = UiTestDriver::draw_calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].widgets[0], &a);
  EXPECT_EQ(calls[1].widgets[0], &t);
  EXPECT_EQ(calls[2].widgets[0], &b);
  EXPECT_LT(calls[0].queue, calls[1].queue);
  EXPECT_LT(calls[1].queue, calls[2].queue);
  // The texture widget's material copy is made once.
  Material* m = t.material_instance();
  EXPECT_EQ(t.material_instance(), m);
  EXPECT_NE(m->name().find("(Instance)"), std::string::npos);
}

TEST_F(UiTest, SlicedSpriteKeepsItsBordersAndFilledSpriteShrinks) {
  Panel& panel = add_panel("Panel");
  Sprite& s = add_button("Frame", {0, 0, 0}, *panel.scene_object(), 200, 100, "UI_panel_frame");
  s.set_type(SpriteType::sliced);
  ui().render();
  const auto& v = s.geometry()[0].vertices;
  ASSERT_EQ(v.size(), 9u * 4u);
  // The bottom-left patch is the border's size (18 px) in interface units.
  EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, 18);
  EXPECT_FLOAT_EQ(v[1].position.y - v[0].position.y, 18);
  s.fill_center = false;
  s.mark_as_changed();
  ui().render();
  EXPECT_EQ(s.geometry()[0].vertices.size(), 8u * 4u);

  Sprite& bar = add_button("Bar", {0, 0, 0}, *panel.scene_object(), 100, 20);
  bar.set_type(SpriteType::filled);
  bar.fill_direction = FillDirection::horizontal;
  bar.set_fill_amount(0.25f);
  ui().render();
  float x_max = -1e9f;
  for (auto& vv : bar.geometry()[0].vertices) x_max = std::max(x_max, vv.position.x);
  EXPECT_FLOAT_EQ(x_max, -25);
}

TEST_F(UiTest, ASpriteItsAtlasDoesNotHoldDrawsNothingAndIsReportedOnce) {
  std::vector<std::string> warnings;
  auto token = engine::log::add_listener([&](std::string_view message, std::string_view, engine::log::Level level) {
    if (level == engine::log::Level::Warning && message.find("RE_icon_not_drawn") != std::string_view::npos)
      warnings.emplace_back(message);
  });
  Panel& panel = add_panel("Panel");
  Sprite& first = add_button("First", {0, 0, 0}, *panel.scene_object(), 60, 40, "RE_icon_not_drawn");
  Sprite& second = add_button("Second", {80, 0, 0}, *panel.scene_object(), 60, 40, "RE_icon_not_drawn");
  for (int frame = 0; frame < 3; ++frame) {
    first.mark_as_changed();
    second.mark_as_changed();
    ui().render();
  }
  engine::log::remove_listener(token);
  EXPECT_TRUE(first.geometry().empty() || first.geometry()[0].vertices.empty());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(atlas()->name()), std::string::npos) << warnings[0];
}

TEST_F(UiTest, AnchorsFollowTheirTarget) {
  Panel& panel = add_panel("Panel");
  Sprite& box = add_button("Box", {20, 10, 0}, *panel.scene_object(), 100, 60);
  auto& o = ui().add_object("Inner", panel.scene_object());
  auto& w = o.add_component<Widget>();
  w.pivot = Pivot::bottom_left;
  w.left_anchor = {&box.scene_object()->transform(), 0, 5};
  w.right_anchor = {&box.scene_object()->transform(), 1, -5};
  w.bottom_anchor = {&box.scene_object()->transform(), 0.5f, 0};
  w.top_anchor = {&box.scene_object()->transform(), 1, 0};
  w.anchor_refresh = AnchorRefresh::every_frame;
  ui().frame();
  EXPECT_EQ(w.width(), 90);
  EXPECT_EQ(w.height(), 30);
  EXPECT_EQ(o.transform().local_position(), (Vector3{-25, 10, 0}));
  box.set_width(200);
  ui().frame();
  EXPECT_EQ(w.width(), 190);
}

TEST_F(UiTest, TweensReachTheirEndAtTheirDuration) {
  Panel& panel = add_panel("Panel");
  Sprite& s = add_button("S", {0, 0, 0}, *panel.scene_object());
  SceneObject& o = *s.scene_object();
  ui().frame();
  Time::set_time_scale(0);  // tweens run on the unscaled clock by default
  int finished = 0;
  auto& alpha = AlphaTween::begin(o, 0.5f, 0);
  alpha.on_finished.push_back([&] { ++finished; });
  auto& colour = ColorTween::begin(o, 0.5f, {1, 0, 0, 0});
  auto& pos = PositionTween::begin(o, 0.5f, {30, 40, 0});
  auto& scale = ScaleTween::begin(o, 0.5f, {2, 2, 2});
  // Tweens first advance in the frame after they began; each frame is 0.1 s.
  world().frames(3, 0.1);
  EXPECT_GT(o.transform().local_position().x, 0);
  EXPECT_LT(o.transform().local_position().x, 30);
  world().frames(3, 0.1);
  EXPECT_FLOAT_EQ(s.color.a, 0);
  EXPECT_FLOAT_EQ(s.color.g, 0);
  EXPECT_EQ(o.transform().local_position(), (Vector3{30, 40, 0}));
  EXPECT_EQ(o.transform().local_scale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(finished, 1);
  for (Tween* t : std::initializer_list<Tween*>{&alpha, &colour, &pos, &scale}) EXPECT_FALSE(t->enabled());

  // A duration of 0 lands at once and leaves the tween disabled; the
  // overbright tween is never added on demand.
  AlphaTween::begin(o, 0, 1);
  EXPECT_FLOAT_EQ(s.color.a, 1);
  EXPECT_FALSE(o.get_component<AlphaTween>()->enabled());
  EXPECT_EQ(OverbrightTween::begin(o, 1, 0.5f), nullptr);
  o.add_component<OverbrightTween>().set_enabled(false);
  ASSERT_NE(OverbrightTween::begin(o, 0, 0.5f), nullptr);
  EXPECT_FLOAT_EQ(s.overbright(), 0.5f);

  // The spring gets there and stops.
  auto& spring = PositionSpring::begin(o, {-50, 0, 0}, 15);
  world().frames(60, 0.1);
  EXPECT_EQ(o.transform().local_position(), (Vector3{-50, 0, 0}));
  EXPECT_FALSE(spring.enabled());
  Time::set_time_scale(1);
}

TEST_F(UiTest, ButtonColoursFollowStatesAndDisabledButtonsStillClick) {
  Panel& panel = add_panel("Panel");
  Sprite& s = add_button("B", {0, 0, 0}, *panel.scene_object());
  auto& button = s.scene_object()->add_component<Button>();
  button.pressed_color = {0.25f, 0.25f, 0.25f, 1};
  button.duration = 0.2f;
  auto& r = s.scene_object()->add_component<Recorder>();
  int clicks = 0;
  button.on_click_callbacks.push_back([&] {
    ++clicks;
    EXPECT_EQ(Button::current(), &button);
  });
  ui().frame();
  Vector2 c = ui().screen_point(s);
  ui().touch_down(0, c);
  EXPECT_EQ(button.state(), ButtonState::pressed);
  world().frames(10, 0.1);
  EXPECT_EQ(s.color, button.pressed_color) << "the colour tween reached the pressed colour";
  ui().touch_up(0, c);
  EXPECT_EQ(clicks, 1);

  button.set_is_enabled(false);
  world().frames(3, 0.1);
  EXPECT_EQ(s.color, button.disabled_color);
  r.events.clear();
  ui().tap(c);
  EXPECT_EQ(clicks, 1) << "a disabled button's own callbacks stay quiet";
  EXPECT_EQ(r.events, (std::vector<std::string>{"press", "release", "click"})) << "other handlers still get the click";
}

TEST_F(UiTest, TogglesInAGroupAndSlidersFollowThePointer) {
  Panel& panel = add_panel("Panel");
  Sprite& a = add_button("A", {-60, 60, 0}, *panel.scene_object(), 40, 40);
  Sprite& b = add_button("B", {60, 60, 0}, *panel.scene_object(), 40, 40);
  auto& ta = a.scene_object()->add_component<Toggle>();
  auto& tb = b.scene_object()->add_component<Toggle>();
  ta.group = tb.group = 1;
  ta.starts_active = true;
  int changes = 0;
  tb.on_change.push_back([&] {
    ++changes;
    EXPECT_EQ(Toggle::current(), &tb);
  });
  ui().frame();
  EXPECT_TRUE(ta.value);
  ui().tap(ui().screen_point(b));
  EXPECT_TRUE(tb.value);
  EXPECT_FALSE(ta.value);
  ui().tap(ui().screen_point(b));
  EXPECT_TRUE(tb.value) << "a radio button stays on";
  EXPECT_EQ(changes, 1);

  Sprite& track = add_button("Track", {0, -40, 0}, *panel.scene_object(), 200, 20);
  auto& slider = track.scene_object()->add_component<Slider>();
  slider.background = &track;
  slider.number_of_steps = 5;
  ui().frame();
  // A quarter along the track.
  ui().tap(ui().screen_point(track.transform()->transform_point({-50, 0, 0})));
  EXPECT_FLOAT_EQ(slider.value, 0.25f);
}

// The layout takes anchors parent first, whatever order the widgets were made
// in: a chain of anchors settles within one frame, and a widget under an
// inactive object is left alone.
TEST_F(UiTest, AnchorChainsSettleInOneFrameWhateverTheOrderTheyWereMade) {
  Panel& panel = add_panel("Panel");
  Sprite& box = add_button("Box", {0, 0, 0}, *panel.scene_object(), 100, 60);
  auto& outer_object = ui().add_object("Outer", panel.scene_object());
  auto& inner_object = ui().add_object("Inner", &outer_object);
  auto& hidden_parent = ui().add_object("Hidden", panel.scene_object());
  auto& hidden_object = ui().add_object("HiddenInner", &hidden_parent);
  // Made child first, so a list in the order of making meets it first.
  auto& inner = inner_object.add_component<Widget>();
  auto& outer = outer_object.add_component<Widget>();
  auto& hidden = hidden_object.add_component<Widget>();
  auto span = [](Widget& w, Transform& target, float inset) {
    w.pivot = Pivot::bottom_left;
    w.left_anchor = {&target, 0, inset};
    w.right_anchor = {&target, 1, -inset};
    w.bottom_anchor = {&target, 0, 0};
    w.top_anchor = {&target, 1, 0};
    w.anchor_refresh = AnchorRefresh::every_frame;
  };
  span(outer, box.scene_object()->transform(), 10.0f);
  span(inner, outer_object.transform(), 10.0f);
  span(hidden, box.scene_object()->transform(), 0.0f);
  ui().frame();
  EXPECT_EQ(outer.width(), 80);
  EXPECT_EQ(inner.width(), 60);
  hidden_parent.set_active(false);
  const int hidden_width = hidden.width();
  box.set_width(200);
  ui().frame();
  EXPECT_EQ(outer.width(), 180);
  EXPECT_EQ(inner.width(), 160);
  EXPECT_EQ(hidden.width(), hidden_width);
}

// A panel that keeps queues free draws its widgets after them, and the
// panels above it start after both: a model given the panel's first queue
// draws over the panels below and under every widget of it and above.
TEST_F(UiTest, APanelsReservedQueuesLieBetweenThePanelsBelowAndItsOwnDrawCalls) {
  Panel& below = add_panel("Below", 1);
  Panel& middle = add_panel("Middle", 2);
  Panel& above = add_panel("Above", 3);
  middle.reserved_queues = 2;
  add_button("A", {0, 0, 0}, *below.scene_object());
  add_button("B", {0, 0, 0}, *middle.scene_object());
  add_button("C", {0, 0, 0}, *above.scene_object());
  ui().render();
  ASSERT_EQ(below.draw_calls().size(), 1u);
  ASSERT_EQ(middle.draw_calls().size(), 1u);
  ASSERT_EQ(above.draw_calls().size(), 1u);
  const int free = middle.first_queue();
  EXPECT_EQ(free, below.draw_calls()[0].queue + 1);
  EXPECT_EQ(middle.draw_calls()[0].queue, free + 2);
  EXPECT_EQ(above.draw_calls()[0].queue, free + 3);
}

}  // namespace
}  // namespace ui_test
