// The toolkit's extras: text entry, drag and drop, centring a scrolled list
// on a child, and anchored panels.
#include "tests/engine_ui/ui_fixture.h"

#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/ui/center_on_child.h"
#include "engine/ui/drag_drop.h"
#include "engine/ui/input_field.h"

namespace ui_test {
namespace {

// ---- input fields ----------------------------------------------------------------------

class InputFieldTest : public UiTest {
 protected:
  InputField& Field(std::string name = "Field") {
    Sprite& box = add_button(name, {0, 0, 0}, ui().root(), 120, 30);
    auto& label = ui().add_object("Label", box.scene_object()).add_component<Label>();
    label.font = font();
    label.color = Color{0.5f, 0.5f, 0.5f, 1};
    return box.scene_object()->add_component<InputField>();
  }
  void Type(std::string text) {
    Input::inject_text(std::move(text));
    ui().frame();
  }
  void PressKey(engine::Key key) {
    Input::inject_key(key, true);
    ui().frame();
    Input::inject_key(key, false);
    ui().frame();
  }
};

TEST_F(InputFieldTest, TypedTextIsCheckedCharacterByCharacter) {
  struct Case {
    InputValidation validation;
    const char* rejected;
    int limit;
    const char* typed;
    const char* kept;
  } cases[] = {
      // Separators a consumer bars, line breaks of every kind (an overlong
      // encoding of a line feed included) and control characters never get in.
      {InputValidation::none, ";", 0, "ab;c\nd\re\tf\u2028g\u0085h\xC0\x8Ai\x7Fj", "abcdefghij"},
      {InputValidation::none, "", 5, "abcdefgh", "abcde"},
      {InputValidation::none, "", 3, "\u00e9\u00e9\u00e9\u00e9",
       "\u00e9\u00e9\u00e9"},  // characters, not bytes
      {InputValidation::integer, "", 0, "-12-3a4", "-1234"},
      {InputValidation::decimal, "", 0, "3.1.4x", "3.14"},
      {InputValidation::alphanumeric, "", 0, "Ab_9 \u00e9", "Ab9"},
      // Names: single blanks and joiners between letters, no invisible characters.
      {InputValidation::name, "", 0, " Jean--Luc  d'Arc\u200b\u00c9", "Jean-Luc d'Arc\u00c9"},
  };
  for (const Case& c : cases) {
    InputField& field = Field();
    field.validation = c.validation;
    field.rejected_characters = c.rejected;
    field.char_limit = c.limit;
    field.set_selected(true);
    Type(c.typed);
    EXPECT_EQ(field.value(), c.kept) << c.typed;
    // Text set from code passes the same checks.
    field.set_value(c.typed);
    EXPECT_EQ(field.value(), c.kept) << c.typed;
    field.set_selected(false);
    destroy_now(field.scene_object());
  }
}

TEST_F(InputFieldTest, KeysEditSubmitAndDeselect) {
  InputField& field = Field();
  field.default_text = "Your name";
  field.active_text_color = Color::white();
  Label& label = *field.scene_object()->find_component_below<Label>();
  std::vector<std::string> events;
  field.on_change.push_back([&] { events.push_back("change " + InputField::current()->value()); });
  field.on_submit.push_back([&] { events.push_back("submit " + InputField::current()->value()); });
  ui().frame();
  EXPECT_EQ(label.text, "Your name");

  // A tap selects it; what is typed then shows with its markup escaped.
  ui().tap(ui().screen_point(*field.scene_object()->get_component<Widget>()));
  EXPECT_TRUE(field.is_selected());
  EXPECT_TRUE(Input::text_input_active());
  Type("[FF0000]R\u00e9");
  EXPECT_EQ(label.text, "[[]FF0000]R\u00e9|");
  EXPECT_EQ(label.color, Color::white());
  PressKey(engine::Key::Backspace);  // one character, two bytes
  EXPECT_EQ(field.value(), "[FF0000]R");
  PressKey(engine::Key::Return);
  EXPECT_EQ(events,
            (std::vector<std::string>{"change [FF0000]R\u00e9", "change [FF0000]R", "submit [FF0000]R"}));

  field.password = true;
  field.set_value("abc");
  EXPECT_EQ(label.text, "***|");
  PressKey(engine::Key::Escape);
  EXPECT_FALSE(field.is_selected());
  EXPECT_FALSE(Input::text_input_active());
  EXPECT_EQ(label.text, "***");
  Type("more");
  EXPECT_EQ(field.value(), "abc") << "nothing is taken while deselected";

  // Pressing elsewhere deselects too; an empty field shows its default text.
  field.set_value("");
  field.set_selected(true);
  auto& other = ui().add_object("Other").add_component<Recorder>();
  EventCamera::fall_through = other.scene_object();
  ui().tap({5, 5});
  EXPECT_FALSE(field.is_selected());
  EXPECT_EQ(label.text, "Your name");
  EXPECT_EQ(label.color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

// ---- drag and drop ---------------------------------------------------------------------

// Records the stages; on a copy it keeps the name of what it was copied from.
class TestItem : public DragDropItem {
 public:
  std::vector<std::string>* log = nullptr;
  bool refuse_start = false;
  void on_clone(SceneObject& original) override {
    log = original.get_component<TestItem>()->log;
    log->push_back("clone of " + original.name());
  }
  void on_drag_drop_start() override {
    log->push_back("start");
    if (!refuse_start) DragDropItem::on_drag_drop_start();
  }
  void on_drag_drop_release(SceneObject* surface) override {
    log->push_back(std::string("release over ") + (surface ? surface->name() : "nothing"));
    DragDropItem::on_drag_drop_release(surface);
  }
  void on_drag_drop_end() override { log->push_back("end"); }
};
// Registered, so the copy made for a drag carries it.
ENGINE_COMPONENT(TestItem, "test::TestItem", engine::ui::DragDropItem);

class DragDropTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Panel& panel = add_panel("Board");
    board = panel.scene_object();
    board->add_component<DragDropRoot>();
    slot = &ui().add_object("Slot", board);
    slot->transform().set_local_position({-60, 0, 0});
    target = add_button("Target", {60, 0, 0}, *board, 50, 50).scene_object();
    item_sprite = &add_button("Item", {0, 0, 0}, *slot, 40, 40);
    item = &item_sprite->scene_object()->add_component<TestItem>();
    item->log = &log;
    ui().frame();
  }
  Vector2 At(SceneObject& o) { return ui().screen_point(*o.get_component<Widget>()); }

  SceneObject* board = nullptr;
  SceneObject* slot = nullptr;
  SceneObject* target = nullptr;
  Sprite* item_sprite = nullptr;
  TestItem* item = nullptr;
  std::vector<std::string> log;
};

TEST_F(DragDropTest, TheItemFollowsThePointerAndFindsTheSurfaceBelowIt) {
  Vector2 from = At(*item->scene_object()), to = At(*target);
  ui().touch_down(0, from);
  ui().touch_move(0, from + Vector2{0, 50});  // past the touch drag threshold
  EXPECT_EQ(item->transform()->parent(), &board->transform()) << "re-parented under the drag root";
  EXPECT_FALSE(item->get_component<BoxCollider>()->enabled) << "its collider is off while it moves";
  Vector3 before = item->transform()->position();
  ui().touch_move(0, to);
  Vector2 moved = ui().screen_point(item->transform()->position()) - ui().screen_point(before);
  EXPECT_NEAR(moved.x, (to - (from + Vector2{0, 50})).x, 0.5f);
  EXPECT_NEAR(moved.y, -50, 0.5f);
  ui().touch_up(0, to);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "release over Target", "end"}));
  // Back where it came from, touchable again.
  EXPECT_EQ(item->transform()->parent(), &slot->transform());
  EXPECT_EQ(item->transform()->local_position(), Vector3());
  EXPECT_TRUE(item->get_component<BoxCollider>()->enabled);
}

TEST_F(DragDropTest, ACopyIsDraggedWhenAskedAndDestroyedAfterwards) {
  item->clone_on_drag = true;
  Vector2 from = At(*item->scene_object());
  ui().drag(from, from + Vector2{0, -90}, 3);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "clone of Item");
  EXPECT_EQ(log[1], "start");
  EXPECT_EQ(log.back(), "end");
  EXPECT_EQ(item->transform()->parent(), &slot->transform()) << "the original stays";
  EXPECT_EQ(item->transform()->local_position(), Vector3());
  EXPECT_TRUE(item->get_component<BoxCollider>()->enabled);
  ui().frame();
  EXPECT_EQ(find_including_inactive("UIRoot/Board/Item(Clone)"), nullptr) << "the copy is gone";
}

TEST_F(DragDropTest, RefusedDragsMoveNothingOrScrollTheListInstead) {
  // A start the subclass refuses: no drag, no release.
  item->refuse_start = true;
  Vector2 from = At(*item->scene_object());
  ui().drag(from, from + Vector2{60, 60}, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  EXPECT_EQ(item->transform()->local_position(), Vector3());
  item->refuse_start = false;
  log.clear();

  // Only horizontal drags move the item; a vertical one scrolls the list.
  auto& view = slot->add_component<Panel>();
  view.clipping = Clipping::soft_clip;
  view.clip_region = {0, 0, 100, 100};
  auto& scroll = slot->add_component<ScrollView>();
  scroll.movement = Movement::vertical;
  scroll.drag_effect = DragEffect::none;
  scroll.restrict_within_panel = false;
  item->restriction = DragRestriction::horizontal;
  ui().frame();
  Vector3 list_before = slot->transform().local_position();
  from = At(*item->scene_object());
  ui().drag(from, from + Vector2{5, 60}, 3);
  EXPECT_TRUE(log.empty());
  EXPECT_NEAR(slot->transform().local_position().y - list_before.y, 60, 0.5f);

  // Press and hold: a quick drag goes to the list, one after a long press
  // moves the item.
  item->restriction = DragRestriction::press_and_hold;
  scroll.move_relative({0, -60, 0});  // the item back inside the window
  ui().frame();
  from = At(*item->scene_object());
  ui().drag(from, from + Vector2{70, 0}, 3);
  EXPECT_TRUE(log.empty());
  ui().touch_down(0, from);
  world().clock().advance(0.6);
  ui().touch_move(0, from + Vector2{70, 0});
  ui().touch_up(0, from + Vector2{70, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"start", "release over nothing", "end"}));
}

// ---- centring on a child ---------------------------------------------------------------

TEST_F(UiTest, AScrolledListCentresOnTheChildNearestItsMiddle) {
  Panel& window = add_panel("Window", 1);
  window.clipping = Clipping::soft_clip;
  window.clip_region = {0, 0, 200, 60};
  auto& scroll = window.scene_object()->add_component<ScrollView>();
  scroll.movement = Movement::horizontal;
  scroll.drag_effect = DragEffect::none;
  scroll.restrict_within_panel = false;
  SceneObject& list = ui().add_object("List", window.scene_object());
  auto& centre = list.add_component<CenterOnChild>();
  std::vector<Sprite*> items;
  for (int i = 0; i < 5; ++i) {
    items.push_back(&add_button("Item" + std::to_string(i), {100.0f * i, 0, 0}, list, 80, 40));
    items.back()->scene_object()->add_component<DragScrollView>();
  }
  int centred = 0;
  centre.on_center.push_back([&] { ++centred; });
  ui().frame();

  // Drag item 0 left by 170 px: item 2 ends nearest the middle (30 px off).
  Vector2 p = ui().screen_point(*items[0]);
  ui().drag(p, p + Vector2{-170, 0}, 4);
  EXPECT_EQ(centre.centered_object(), items[2]->scene_object());
  EXPECT_EQ(centred, 1);
  world().frames(60, 1.0 / 30);
  auto offset = [&](Sprite& s) {
    return window.transform()->inverse_transform_point(s.transform()->position()).x -
           (window.clip_rect().x + window.clip_rect().z * 0.5f);
  };
  EXPECT_NEAR(offset(*items[2]), 0, 0.5f);
  EXPECT_FALSE(centre.is_moving());
  // The clip stays on screen where it was while the contents move.
  EXPECT_NEAR(window.transform()->position().x + window.clip_rect().x * window.transform()->world_scale().x,
              -100 * window.transform()->world_scale().x, 0.01f);

  // Asked to centre another without a spring, it is there at once.
  centre.spring_strength = 0;
  centre.center_on(items[4]->transform());
  EXPECT_NEAR(offset(*items[4]), 0, 0.01f);
  EXPECT_EQ(centred, 2);
}

// ---- anchored panels -------------------------------------------------------------------

TEST_F(UiTest, PanelsFollowTheirAnchors) {
  // A clipping panel keeps 10 units from the sides and 20 from top and bottom.
  Panel& framed = add_panel("Framed");
  framed.clipping = Clipping::soft_clip;
  framed.anchor_refresh = AnchorRefresh::on_enable;
  framed.left_anchor = {{}, 0, 10};
  framed.right_anchor = {{}, 1, -10};
  framed.bottom_anchor = {{}, 0, 20};
  framed.top_anchor = {{}, 1, -20};
  framed.transform()->set_local_position({5, 0, 0});
  // A plain panel sits 50 and 30 units in from the top-right corner.
  Panel& corner = add_panel("Corner");
  corner.anchor_refresh = AnchorRefresh::every_frame;
  corner.left_anchor = corner.right_anchor = {{}, 1, -50};
  corner.bottom_anchor = corner.top_anchor = {{}, 1, -30};
  // A panel inside the clipping one follows its clip region.
  Panel& inner = add_panel("Inner", 0, framed.scene_object());
  inner.anchor_refresh = AnchorRefresh::on_enable;
  inner.left_anchor = inner.right_anchor = {{}, 0, 0};
  inner.bottom_anchor = inner.top_anchor = {{}, 1, 0};
  ui().frame();

  // The screen is 256 units square around the root's origin.
  Vector4 clip = framed.clip_region;
  EXPECT_NEAR(clip.x + framed.transform()->local_position().x, 0, 0.01f);
  EXPECT_NEAR(clip.z, 236, 0.01f);
  EXPECT_NEAR(clip.w, 216, 0.01f);
  EXPECT_NEAR(corner.transform()->local_position().x, 78, 0.01f);
  EXPECT_NEAR(corner.transform()->local_position().y, 98, 0.01f);
  EXPECT_NEAR(inner.transform()->local_position().x, -123, 0.01f)
      << "the clip's left edge, in Framed's space";
  EXPECT_NEAR(inner.transform()->local_position().y, 108, 0.01f);

  // Every-frame anchors follow a screen change.
  Screen::set_size(300, 256);
  ui().root().get_component<Root>()->update_scale();
  ui().frame();
  EXPECT_NEAR(corner.transform()->local_position().x, 100, 0.01f);
}

}  // namespace
}  // namespace ui_test
