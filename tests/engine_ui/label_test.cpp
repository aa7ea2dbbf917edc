/*
 * Follows text from markup to pixels. The parser tests turn a string into a list of items, each a
 * character or a symbol with its colour and underline. The layout tests set a label's font,
 * dimensions and overflow before its text, then read back the lines, the printed size or the final
 * font size. The drawing test renders one label and counts pixels by colour, and skips itself
 * where no graphics context exists.
 */
#include <algorithm>

#include "tests/engine_ui/ui_fixture.h"

namespace ui_test {
namespace {

TEST_F(UiTest, MarkupAndSymbolsParse) {
  auto f = font();
  ASSERT_TRUE(f);
  // Known tags yield no items of their own, so r, g, b and u take indexes 0 to 3 and the gold
  // symbol 4. The unknown ones yield one item for each character.
  auto items = parse_text("[FF0000]r[80808080]g[-]b[-][u]u[/u]<Gold><Nope>[zz]", f.get(), true, true);
  std::string kinds;
  for (auto& it : items) kinds += it.kind == TextItem::Kind::symbol ? '$' : static_cast<char>(it.codepoint);
  EXPECT_EQ(kinds, "rgbu$<Nope>[zz]") << "unknown tags and symbols stay text";
  EXPECT_EQ(items[0].color, (Color{1, 0, 0, 1}));
  // rgb replaces, alpha multiplies; pops go back one level each.
  EXPECT_NEAR(items[1].color.r, 128 / 255.0f, 1e-6);
  // Alpha 80 hex is 128; on the red's full alpha that gives 1 * 128 / 255, about 0.5.
  EXPECT_NEAR(items[1].color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(items[2].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(items[3].color, Color::white());
  EXPECT_TRUE(items[3].underline);
  EXPECT_EQ(items[4].symbol->sprite, "RE_resource_gold");
  // Escaped text shows its brackets as written.
  auto plain = parse_text(escape_markup("[FF0000]x"), f.get(), true, true);
  // Eight characters for the bracketed code and one for x: whatever escaping adds must be gone
  // again after parsing.
  EXPECT_EQ(plain.size(), 9u);
  EXPECT_EQ(plain[0].codepoint, static_cast<uint32_t>('['));
  EXPECT_EQ(plain[0].color, Color::white());
}

// In a text from a table "_" is the narrow no-break space that French sets
// before ":", "?", "!" and "%" and inside guillemets; elsewhere, and in an
// escaped name, it stays a low line.
TEST_F(UiTest, LocalisedTextsDrawTheLowLineAsANarrowNoBreakSpace) {
  auto f = font();
  ASSERT_TRUE(f);
  auto codepoints = [&](std::string_view text, bool markup, bool localised) {
    std::u32string out;
    for (auto& it : parse_text(text, f.get(), markup, true, localised)) out += static_cast<char32_t>(it.codepoint);
    return out;
  };
  struct Case {
    const char* what;
    std::string text;
    bool markup;
    bool localised;
    std::u32string shown;
  };
  const Case cases[] = {
      {"a table text", "Victoire_!", true, true, U"Victoire\u202F!"},
      {"a table text without markup", "Co\u00FBt_: 5", false, true, U"Co\u00FBt\u202F: 5"},
      {"a player's text", "Sir_Knight", true, false, U"Sir_Knight"},
      {"an escaped name in a table text", escape_markup("Sir_Knight") + " a vaincu_!", true, true,
       U"Sir_Knight a vaincu\u202F!"},
      {"the escape in a plain text", escape_markup("a_[b]"), true, false, U"a_[b]"},
      {"guillemets", "\u00AB_Grand Festin_\u00BB", true, true, U"\u00AB\u202FGrand Festin\u202F\u00BB"},
  };
  for (const auto& c : cases) EXPECT_EQ(codepoints(c.text, c.markup, c.localised), c.shown) << c.what;
  // The font draws it, narrower than a blank.
  const Glyph* narrow = f->glyph(kLocalisedNoBreakSpace, 28);
  const Glyph* blank = f->glyph(' ', 28);
  ASSERT_TRUE(narrow && blank);
  const float narrow_advance = narrow->advance, blank_advance = blank->advance;
  EXPECT_GT(narrow_advance, 0.0f);
  EXPECT_LT(narrow_advance, blank_advance);
}

TEST_F(UiTest, LocalisedLabelsNeverBreakAtTheNoBreakSpace) {
  Panel& panel = add_panel("Panel");
  auto& label = ui().add_object("L", panel.scene_object()).add_component<Label>();
  label.font = font();
  label.font_size = 20;
  label.set_dimensions(150, 400);
  label.overflow = Overflow::clamp;
  // Five low lines, each before a mark, in a text that needs several lines at 150 units; without
  // breaks the checks below would prove little.
  label.set_localised_text("Attention_! Vos r\u00E9serves sont pleines_! Co\u00FBt_: 5_% de plus_?");
  EXPECT_TRUE(label.localised);
  label.process_text();
  ASSERT_GE(label.lines().size(), 3u);
  std::u32string all;
  for (auto& line : label.lines()) {
    ASSERT_FALSE(line.empty());
    // A break at the narrow space would show in one of two ways: the mark begins the next line, or
    // the space ends this one.
    for (char32_t mark : {U'!', U':', U'%', U'?'}) EXPECT_NE(line.front(), mark) << "a line begins with its mark";
    EXPECT_NE(line.back(), U'\u202F') << "a line ends on the no-break space";
    all += line;
  }
  // Five low lines went in, so five spaces must come out: wrapping may not drop one.
  EXPECT_EQ(std::count(all.begin(), all.end(), U'\u202F'), 5);
  EXPECT_EQ(all.find(U'_'), std::u32string::npos);
  // A player's name in the same label shows its low line.
  label.set_text("Sir_Knight");
  // set_text clears the flag that set_localised_text set, so one label can show both kinds of text
  // in turn.
  EXPECT_FALSE(label.localised);
  label.process_text();
  ASSERT_EQ(label.lines().size(), 1u);
  EXPECT_EQ(label.lines()[0], U"Sir_Knight");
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
  // The size is asked for straight after set_text, with no process_text between, and must already
  // be that of the new text. Rounded up it is the label's width: 41.3 would give 42.
  Vector2 size = label.printed_size();
  EXPECT_EQ(label.lines().size(), 1u);
  EXPECT_EQ(label.width(), static_cast<int>(std::ceil(size.x)));

  label.overflow = Overflow::shrink;
  // At size 20 the sentence needs more room than 60 by 30 units, so the label has to settle on a
  // smaller final size.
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
      // No pixel counts twice: red needs green below 40 and gold above 140, while gold needs blue
      // below 90 and white above 220. Red and gold also sum their x, which divided by the count
      // gives the mean column.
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
