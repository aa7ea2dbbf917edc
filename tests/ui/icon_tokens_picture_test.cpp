// German table texts that between them hold every icon token the tables use,
// drawn by the interface's label: each token lays out as one inline picture
// (no letter of its name is left in a line), and the picture looks as kept.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/label.h"
#include "shell/LanguageManager.h"
#include "shell/LocalizedText.h"
#include "tests/engine_ui/ui_fixture.h"
#include "tests/ui_framework/golden_image.h"

namespace ui_test {
namespace {

using ZarizadirEzoder::Language;
using ZarizadirEzoder::LanguageManager;
using L = LocalizedStringID;

// Counts each '<' that has a '>' somewhere after it, so "a <b> c <d" gives 1. The comparison
// yields a bool, which adds 0 or 1.
std::size_t TokenCount(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1))
    n += text.find('>', i) != std::string_view::npos;
  return n;
}

class IconTokensPicture : public UiTest {
 protected:
  // The surface size is part of the kept picture; another size would no longer match it.
  void SetUp() override { make(400, 300); }
};

TEST_F(IconTokensPicture, EveryTokenOfTheTablesDrawsInline) {
  // The language manager is built here for German and handed to each call, so the texts do not
  // depend on a language set elsewhere.
  LanguageManager german(Language::German, nullptr);
  Panel& panel = add_panel("Panel");
  struct Row {
    L id;
    std::vector<int> arguments;
  };
  const Row rows[] = {
      {L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonus3, {3}},
      {L::AdvInfoPanel_Info_NeighbourBonus_MilitaryBonusRanged1, {1}},
      {L::AdvInfoPanel_Info_NeighbourBonus_HarbourBonus2, {4}},
      {L::AdvInfoPanel_Info_NeighbourBonus_HousingBonus1, {10}},
      {L::AdvInfoPanel_Info_NeighbourBonus_CraftsmanBonus, {2, 3}},
      {L::AdvInfoPanel_Upgrade2_Quarry, {1, 5, 2, 3, 1}},
      {L::Upgrade_WoodCutter_Benefit2, {2}},
      {L::Upgrade_CattleFarm_Benefit2, {6}},
  };
  std::vector<Label*> labels;
  // Rows go down in steps of 34, which puts the eighth at 125 - 7 * 34 = -113.
  float y = 125;
  for (const Row& row : rows) {
    auto& o = ui().add_object(std::string(engine::EnumNames<L>::name(row.id)), panel.scene_object());
    o.transform().set_local_position({0, y, 0});
    y -= 34;
    auto& label = o.add_component<Label>();
    label.font = font();
    label.font_size = 20;
    label.alignment = Alignment::left;
    // The label may grow in height, so a text too long for the 380 width would wrap into a second
    // line and be caught by the line count below.
    label.overflow = Overflow::grow_height;
    label.set_dimensions(380, 24);
    const auto& a = row.arguments;
    // A row must have one, two or five arguments, because the default branch reads a[0] to a[4]. A
    // row with another count needs its own case.
    switch (a.size()) {
      case 1:
        ZarizadirEzoder::SetLocalizedText(label, german, row.id, a[0]);
        break;
      case 2:
        ZarizadirEzoder::SetLocalizedText(label, german, row.id, a[0], a[1]);
        break;
      default:
        ZarizadirEzoder::SetLocalizedText(label, german, row.id, a[0], a[1], a[2], a[3], a[4]);
        break;
    }
    labels.push_back(&label);
  }
  for (Label* label : labels) {
    SCOPED_TRACE(label->text);
    // The lines are read further down, so the text has to be laid out first.
    label->process_text();
    const auto items = engine::ui::parse_text(label->text, label->font.get(), true, true, true);
    std::size_t symbols = 0;
    for (const auto& item : items) symbols += item.kind == engine::ui::TextItem::Kind::symbol;
    // Both counts come from the same text: a token the parser does not know yields no symbol item
    // and leaves the left side smaller.
    EXPECT_EQ(symbols, TokenCount(label->text));
    ASSERT_EQ(label->lines().size(), 1u) << "fits one line";
    EXPECT_EQ(label->lines()[0].find(U'<'), std::u32string::npos);
  }

  // The layout checks above need no graphics context and have already run when the picture part is
  // skipped.
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "german_icon_tokens");
}

}  // namespace
}  // namespace ui_test
