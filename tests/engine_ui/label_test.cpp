#include "tests/engine_ui/ui_fixture.h"

namespace ui_test {
namespace {

TEST_F(UiTest, MarkupAndSymbolsParse) {
  auto f = font();
  ASSERT_TRUE(f);
  auto items = parse_text("[FF0000]r[80808080]g[-]b[-][u]u[/u]<Gold><Nope>[zz]", f.get(), true, true);
  std::string kinds;
  for (auto& it : items) kinds += it.kind == TextItem::Kind::symbol ? '$' : static_cast<char>(it.codepoint);
  EXPECT_EQ(kinds, "rgbu$<Nope>[zz]") << "unknown tags and symbols stay text";
  EXPECT_EQ(items[0].color, (Color{1, 0, 0, 1}));
  // rgb replaces, alpha multiplies; pops go back one level each.
  EXPECT_NEAR(items[1].color.r, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(items[1].color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(items[2].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(items[3].color, Color::white());
  EXPECT_TRUE(items[3].underline);
  EXPECT_EQ(items[4].symbol->sprite, "RE_resource_gold");
  // Escaped text shows its brackets as written.
  auto plain = parse_text(escape_markup("[FF0000]x"), f.get(), true, true);
  EXPECT_EQ(plain.size(), 9u);
  EXPECT_EQ(plain[0].codepoint, static_cast<uint32_t>('['));
  EXPECT_EQ(plain[0].color, Color::white());
}

TEST_F(UiTest, LabelsWrapShrinkAndGrow) {
  Panel& panel = add_panel("Panel");
  auto& label = ui().add_object("L", panel.scene_object()).add_component<Label>();
  label.font = font();
  label.font_size = 20;
  label.set_dimensions(120, 200);
  label.overflow = Overflow::clamp;
  label.set_text("one two three four five");
  label.process_text();
  ASSERT_GE(label.lines().size(), 2u);
  for (auto& line : label.lines()) EXPECT_NE(line.find(U' '), 0u) << "no line starts with a blank";
  EXPECT_LE(label.printed_size().x, 120.5f);

  label.overflow = Overflow::grow_both;
  label.set_text("wide");
  Vector2 size = label.printed_size();
  EXPECT_EQ(label.lines().size(), 1u);
  EXPECT_EQ(label.width(), static_cast<int>(std::ceil(size.x)));

  label.overflow = Overflow::shrink;
  label.set_dimensions(60, 30);
  label.set_text("a rather long sentence that cannot fit");
  label.process_text();
  EXPECT_LT(label.final_font_size(), 20);
  EXPECT_LE(label.printed_size().y, 30.5f);
}

TEST_F(UiTest, LabelDrawsRedGlyphsAndTheGoldIcon) {
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  Panel& panel = add_panel("Panel");
  auto& label = ui().add_object("L", panel.scene_object()).add_component<Label>();
  label.font = font();
  label.font_size = 32;
  label.overflow = Overflow::grow_both;
  label.set_text("[FF0000]red[-] and <Gold>");
  Image img = ui().render();
  int red = 0, gold = 0, white = 0;
  float red_x = 0, gold_x = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      auto p = img.pixel(x, y);
      if (p[0] > 200 && p[1] < 40 && p[2] < 40) ++red, red_x += static_cast<float>(x);
      if (p[0] > 200 && p[1] > 140 && p[1] < 225 && p[2] < 90) ++gold, gold_x += static_cast<float>(x);
      if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++white;
    }
  EXPECT_GT(red, 40);
  EXPECT_GT(gold, 60);
  EXPECT_GT(white, 40) << "the uncoloured text is white";
  EXPECT_LT(red_x / red, gold_x / gold) << "the red word comes before the icon";
  auto calls = UiTestDriver::draw_calls();
  ASSERT_EQ(calls.size(), 2u) << "the font page, then the atlas";
  EXPECT_EQ(calls[1].texture, atlas()->texture);
}

}  // namespace
}  // namespace ui_test
