// A long French text from the table, drawn by the interface's label into a
// small framebuffer: its no-break spaces before "!", ":" and "%" hold the
// marks to their words, while a player's name beside it keeps its low line.
#include "hexmarch_source_dir.h"
#include <cmath>
#include <filesystem>

#include "engine/render/texture.h"
#include "engine/testing/golden_picture.h"
#include "shell/LanguageManager.h"
#include "shell/LocalizedText.h"
#include "tests/engine_ui/ui_fixture.h"

namespace ui_test {
namespace {

using ZarizadirEzoder::Language;
using ZarizadirEzoder::LanguageManager;
using L = LocalizedStringID;

class FrenchLabelPicture : public UiTest {
 protected:
  void SetUp() override { make(320, 200); }

  Label& AddLabel(Panel& panel, const char* name, Vector3 position, int width) {
    auto& o = ui().add_object(name, panel.scene_object());
    o.transform().set_local_position(position);
    auto& label = o.add_component<Label>();
    label.font = font();
    label.font_size = 16;
    label.alignment = Alignment::left;
    label.overflow = Overflow::grow_height;
    label.set_dimensions(width, 20);
    return label;
  }
};

TEST_F(FrenchLabelPicture, NoBreakSpacesKeepTheMarksWithTheirWords) {
  LanguageManager french(Language::French, nullptr);
  Panel& panel = add_panel("Panel");
  Label& raiders = AddLabel(panel, "Raiders", {0, 45, 0}, 300);
  ZarizadirEzoder::SetLocalizedText(raiders, french, L::Raiders_Description, 25);
  Label& tavern = AddLabel(panel, "Tavern", {0, -30, 0}, 300);
  ZarizadirEzoder::SetLocalizedText(tavern, french, L::AdvInfoPanel_Upgrade2_Tavern, "1h", 5, 10);
  Label& name = AddLabel(panel, "Name", {0, -75, 0}, 300);
  ZarizadirEzoder::SetLocalizedText(name, french, L::PostBattle_DefeatedBy, "Sir_Knight");

  for (Label* label : {&raiders, &tavern, &name}) {
    label->process_text();
    ASSERT_FALSE(label->lines().empty());
    for (const auto& line : label->lines()) {
      ASSERT_FALSE(line.empty());
      for (char32_t mark : {U'!', U':', U'%', U'?'}) EXPECT_NE(line.front(), mark) << "a mark left alone";
    }
  }
  EXPECT_GE(raiders.lines().size(), 3u) << "the text wraps";
  std::u32string all;
  for (const auto& line : raiders.lines()) all += line;
  EXPECT_NE(all.find(U"ch\u00E2teau\u202F!"), std::u32string::npos);
  EXPECT_NE(all.find(U"25\u202F%"), std::u32string::npos);
  EXPECT_EQ(all.find(U'_'), std::u32string::npos);
  // The player's name keeps its low line.
  EXPECT_NE(name.lines().back().find(U"Sir_Knight"), std::u32string::npos);

  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  Image img = ui().render();
  // White text on the dark screen.
  int lit = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) lit += img.pixel(x, y)[0] > 160;
  EXPECT_GT(lit, 400);
  // Compared with the kept picture: small differences in glyph edges between
  // rasteriser versions are allowed, a changed layout is not.
  engine::testing::expect_matches_kept_picture(img, engine::testing::kept_picture("ui", "french_label"));
}

}  // namespace
}  // namespace ui_test
