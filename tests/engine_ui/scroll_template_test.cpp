/*
 * Exercises clipped scrolling, child placement, content loading and a dialog built from a
 * template. The scroll tests share one list, whose rows pass drags on to the view, and compare
 * positions, touches and pixels at the window's edge. The loader tests feed in bad JSON and expect
 * an error that points to the faulty value. The template test clones a prefab, taps its button and
 * compares the rendered result with a kept picture.
 */
#include "hexmarch_source_dir.h"
#include "tests/engine_ui/ui_fixture.h"

#include <filesystem>

#include "engine/core/prefab.h"
#include "engine/render/texture.h"
#include "engine/testing/golden_picture.h"

namespace ui_test {
namespace {

// A vertical list of six 40-unit rows in a 100-unit-tall clipped window.
struct ListFixture {
  Panel* panel;
  ScrollView* view;
  std::vector<Sprite*> rows;
};

class ScrollTest : public UiTest {
 protected:
  ListFixture build() {
    ListFixture f;
    f.panel = &add_panel("List", 1);
    f.panel->clipping = Clipping::soft_clip;
    f.panel->clip_region = {0, 0, 120, 100};
    f.panel->clip_softness = {0, 0};
    f.view = &f.panel->scene_object()->add_component<ScrollView>();
    f.view->movement = Movement::vertical;
    f.view->drag_effect = DragEffect::none;
    for (int i = 0; i < 6; ++i) {
      // Row centres lie at y = 30, -10, -50, -90, -130 and -170, and the window spans -50 to 50.
      // With a height of 36, rows 0 and 1 are fully inside, row 2 is cut in half and the others
      // start outside.
      Sprite& row = add_button("Row" + std::to_string(i), {0, 30.0f - 40.0f * i, 0}, *f.panel->scene_object(), 100, 36);
      row.scene_object()->add_component<DragScrollView>();
      f.rows.push_back(&row);
    }
    ui().frame();
    return f;
  }
};

TEST_F(ScrollTest, DragMovesTheContentsUnderAFixedClip) {
  ListFixture f = build();
  Vector3 start = f.rows[0]->transform()->position();
  // Drag a row upwards by 60 screen pixels (one unit is one pixel here).
  Vector2 p = ui().screen_point(*f.rows[1]);
  ui().drag(p, p + Vector2{0, 60}, 3);
  Vector3 moved = f.rows[0]->transform()->position();
  // 128 pixels make one world unit, so 60 pixels are about 0.47. The panel itself moves up while
  // its clip shifts down by as much in panel space: -110 + 60 = -50.
  EXPECT_NEAR((moved.y - start.y) * 128, 60, 0.5f);
  // The clip stays where it was on screen.
  EXPECT_NEAR(f.panel->clip_rect().y + f.panel->transform()->local_position().y, -50, 0.01f);
  // Dragging far past the end is held back within the contents' bounds.
  p = ui().screen_point(*f.rows[3]);
  // Row 3 is now at -90 + 60 = -30, inside the window, so it can be grabbed. Only 78 of the 400
  // pixels take effect: the last row's lower edge starts at -188 and needs a shift of 138 to reach
  // -50, of which 60 are done.
  ui().drag(p, p + Vector2{0, 400}, 4);
  Vector4 b = f.view->bounds(), c = f.panel->clip_rect();
  EXPECT_NEAR(b.y, c.y, 0.01f) << "the last row rests at the window's bottom";
}

TEST_F(ScrollTest, ClippedRowsAreNotDrawnOrTouched) {
  ListFixture f = build();
  auto& hidden = f.rows[4]->scene_object()->add_component<Recorder>();
  auto& fall = ui().add_object("Controller").add_component<Recorder>();
  EventCamera::fall_through = fall.scene_object();
  ui().tap(ui().screen_point(*f.rows[4]));
  EXPECT_TRUE(hidden.events.empty());
  EXPECT_EQ(fall.events.front(), "press");
  // The touch checks stand above the skip, so they also run without a graphics context.
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  Image img = ui().render();
  Vector2 in = ui().screen_point(*f.rows[0]), out = ui().screen_point(*f.rows[4]);
  EXPECT_TRUE(near_rgb(img.pixel(static_cast<int>(in.x), static_cast<int>(in.y)), 255, 255, 255, 3));
  EXPECT_TRUE(near_rgb(img.pixel(static_cast<int>(out.x), static_cast<int>(out.y)), 0, 0, 0, 3));
  // Row 2 straddles the bottom edge of the window: cut at the edge.
  int edge_y = static_cast<int>(ui().screen_point(f.panel->transform()->transform_point({0, -50, 0})).y);
  // Row 2 spans -68 to -32, so the pixels at about -48 and -52 both lie on it; only the clip can
  // make the lower one black.
  EXPECT_TRUE(near_rgb(img.pixel(128, edge_y + 2), 255, 255, 255, 3));
  EXPECT_TRUE(near_rgb(img.pixel(128, edge_y - 2), 0, 0, 0, 3));
  // With a soft edge of 10 units the row fades in over them: half way at 5.
  f.panel->clip_softness = {0, 10};
  f.panel->refresh();
  img = ui().render();
  auto half = img.pixel(128, edge_y + 5);
  EXPECT_NEAR(half[0], 128, 20);
  // 12 units up is past the 10-unit fade and still on the row, whose top is 18 above the edge.
  EXPECT_TRUE(near_rgb(img.pixel(128, edge_y + 12), 255, 255, 255, 3));
}

// Grids place children in cells; tables size columns to their widest cell.
TEST_F(UiTest, GridAndTablePlaceChildren) {
  auto& g = ui().add_object("Grid").add_component<Grid>();
  g.cell_width = 50;
  g.cell_height = 30;
  g.max_per_line = 2;
  for (int i = 0; i < 5; ++i) ui().add_object(std::string("C").append(std::to_string(i)), g.scene_object());
  g.reposition();
  auto pos = [&](int i) { return g.transform()->get_child(i)->local_position(); };
  EXPECT_EQ(pos(3), (Vector3{50, -30, 0}));
  EXPECT_EQ(pos(4), (Vector3{0, -60, 0}));

  auto& t = ui().add_object("Table").add_component<Table>();
  t.columns = 2;
  int sizes[][2] = {{40, 10}, {20, 20}, {60, 10}, {20, 30}};
  for (auto& s : sizes) {
    auto& w = ui().add_object("Cell", t.scene_object()).add_component<Widget>();
    w.pivot = Pivot::top_left;
    w.set_dimensions(s[0], s[1]);
  }
  t.reposition();
  // Column 0 is as wide as its widest cell, max(40, 60) = 60, and row 0 as high as its tallest,
  // max(10, 20) = 20. With the top-left pivot a child's position is its cell's corner.
  EXPECT_EQ(t.transform()->get_child(1)->local_position(), (Vector3{60, 0, 0}));
  EXPECT_EQ(t.transform()->get_child(3)->local_position(), (Vector3{60, -20, 0}));
}

TEST(UiContent, AtlasAndFontFilesAreCheckedStrictly) {
  engine::testing::World world;
  Resources::init(std::string(HEXMARCH_SOURCE_DIR) + "/content");
  struct Case {
    const char* json;
    const char* pointer;
  } cases[] = {
      {R"({"format":"engine.atlas/1","texture":"AtlasAndFontMoldexs/UI_Atlas_tex","sprites":[{"name":"x","rect":[250,0,10,10]}]})",
       "/sprites/0/rect"},
      {R"({"format":"engine.atlas/1","sprites":[{"name":"x","size":[1,1]}]})", "/sprites/0/size"},
      {R"({"format":"engine.atlas/1","sprites":[{"rect":[0,0,-1,4]}]})", "/sprites/0/rect/2"},
      {R"({"format":"engine.atlas/2"})", "/format"},
  };
  for (auto& c : cases) {
    try {
      Atlas::from_json(Json::parse(c.json), "t.atlas.json");
      ADD_FAILURE() << c.json;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.pointer(), c.pointer) << c.json;
    }
  }
  try {
    // A face name with a path and a size of zero stand together here, and the error must point to
    // the size.
    Font::from_json(Json::parse(R"({"format":"engine.font/1","faces":["../etc/passwd"],"default_size":0})"), "t.font.json");
    ADD_FAILURE();
  } catch (const ContentError& e) {
    EXPECT_EQ(e.pointer(), "/default_size");
  }
  EXPECT_TRUE(Font::find_face_file("../DejaVuSans.ttf").empty()) << "face names cannot leave the font folders";
  // The same name without the path is found, so the empty result above is due to the path and not
  // to a missing font.
  EXPECT_FALSE(Font::find_face_file("DejaVuSans.ttf").empty());
}

class TemplateTest : public UiTest {
 protected:
  void SetUp() override { make(480, 360); }
};

TEST_F(TemplateTest, SamplePanelTemplateResolvesItsNodesAndLooksLikeAPanel) {
  auto prefab = Resources::load<Prefab>("UI/Samples/SampleDialogNode");
  ASSERT_TRUE(prefab);
  SceneObject* node = add_child(ui().root(), *prefab);
  ASSERT_TRUE(node);
  EXPECT_EQ(node->name(), "SampleDialogNode(Clone)");
  for (const char* path : {"Header/Title", "Body", "Icons/GoldSlot/GoldAmount", "Icons/WoodSlot/Icon", "Accept/Label",
                           "Cancel/Label"})
    EXPECT_NE(node->transform().find(path), nullptr) << path;
  for (const char* name : {"Accept", "Cancel"}) {
    SceneObject* b = node->transform().find(name)->scene_object();
    EXPECT_NE(b->get_component<BoxCollider>(), nullptr);
    EXPECT_NE(b->get_component<Button>(), nullptr);
    // The event camera passes over layers that are not in its mask, so on another layer the
    // buttons would miss the tap below.
    EXPECT_EQ(b->layer, ui().layer());
  }
  ui().frame();
  ui().frame();
  // The buttons take touches.
  int clicks = 0;
  node->transform().find("Accept")->scene_object()->get_component<Button>()->on_click_callbacks.push_back([&] { ++clicks; });
  ui().tap(ui().screen_point(*node->transform().find("Accept")->scene_object()->get_component<Widget>()));
  EXPECT_EQ(clicks, 1);
  // Ten frames of 0.1 put one second between the tap and the picture.
  world().frames(10, 0.1);

  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  Image img = ui().render();
  // Compared with the kept picture: small differences in glyph edges between
  // rasteriser versions are allowed, a changed layout is not.
  engine::testing::expect_matches_kept_picture(img, engine::testing::kept_picture("ui", "sample_panel"));
}

}  // namespace
}  // namespace ui_test
