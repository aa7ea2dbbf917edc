// The option buttons' names in every language on a real option button: each
// fits above its ring at a readable size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "shell/Client.h"
#include "shell/LanguageManager.h"
#include "tests/ui_framework/layout_checks.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/realm/StructureOptionsPanel.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;

class OptionLabelsTest : public RealmUiTest {
 protected:
  void TearDown() override {
    Client::Instance().LanguageManager().SetLanguage(Language::English);
    RealmUiTest::TearDown();
  }
};

// Every Structure_Action_ text of every language on a real option button:
// it wraps onto the lines the label has and is drawn at 12 px or more on a
// 720-line screen, never wider than the label.
TEST_F(OptionLabelsTest, EveryOptionButtonNameFitsAtAReadableSizeInEveryLanguage) {
  realm->Build(realm->Cell(8, 5), C::Farm);
  ASSERT_TRUE(Select(8, 5));
  Frames(6, 0.1);
  auto* options = panels->GetPanelAs<StructureOptionsPanel>(T::StructureOptionsPanel);
  ASSERT_TRUE(Up(options));
  engine::ui::Label* name = nullptr;
  for (const SelectedCellOptionsButton& button : options->OptionsButtons())
    if (button.Active()) {
      engine::Transform* node =
          TransformHelpers::FindIncludingInactive(&button.Obzet()->transform(), "Label");
      if (node) name = node->scene_object()->get_component<engine::ui::Label>();
      break;
    }
  ASSERT_NE(name, nullptr);
  std::vector<L> ids;
  for (std::size_t k = 0; k < LocalizedStringIDCount; ++k) {
    const auto id = static_cast<L>(k);
    if (engine::EnumNames<L>::name(id).starts_with("Structure_Action_")) ids.push_back(id);
  }
  ASSERT_GT(ids.size(), 50u);
  LanguageManager& texts = Client::Instance().LanguageManager();
  Strings faults;
  float smallest = 1e9f;
  for (Language language : {Language::English, Language::French, Language::German, Language::Spanish}) {
    texts.SetLanguage(language);
    for (L id : ids) {
      const std::string text = Localize(id);
      name->set_localised_text(text);
      const float px = layout_checks::FontPixels(*name);
      smallest = std::min(smallest, px);
      const engine::Vector2 printed = name->printed_size();
      std::string fault;
      if (px + 0.01f < 12) fault += " drawn at " + std::to_string(px) + " px";
      if (printed.x > static_cast<float>(name->width()) + 0.5f) fault += " wider than its label";
      if (printed.y > static_cast<float>(name->height()) + 0.5f) fault += " taller than its label";
      for (const std::u32string& line : name->lines())
        if (line.find(U'_') != std::u32string::npos) fault += " draws a low line";
      if (!fault.empty())
        faults.push_back(std::string(engine::EnumNames<Language>::name(language)) + " " +
                         std::string(engine::EnumNames<L>::name(id)) + " \"" + text + "\"" + fault);
    }
  }
  EXPECT_EQ(faults, Strings{});
  EXPECT_GE(smallest, 12.0f);
}

}  // namespace
}  // namespace realm_ui_test
