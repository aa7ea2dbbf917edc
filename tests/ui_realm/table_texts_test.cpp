// Table texts on the realm's panels as the player's language writes them: the
// French demolition dialog draws each "_" of its texts as the narrow no-break
// space, in letters of 12 px or more.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/enum_names.h"
#include "shell/Client.h"
#include "shell/LanguageManager.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_framework/layout_checks.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/realm/BuildingPanels.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;

using layout_checks::LowLinesDrawn;
using layout_checks::NoBreakSpacesDrawn;

class TableTextsTest : public RealmUiTest {
 protected:
  void TearDown() override {
    Client::Instance().LanguageManager().SetLanguage(Language::English);
    RealmUiTest::TearDown();
  }
  // The demolition dialog the structure options open for the cell, in
  // French: every text of the dialog comes from the table, none draws a low
  // line, none is drawn below 12 px.
  GamePanel* ShowFrenchDemolition(VorudizovEdade::GridCell* cell) {
    Client::Instance().LanguageManager().SetLanguage(Language::French);
    EXPECT_TRUE(
        panels->TryShowDemolishPanel(std::make_shared<DemolishPanelInitialiser>(cell, nullptr, nullptr)));
    Frames(6, 0.1);
    GamePanel* dialog = panels->GetPanel(T::DemolishPanel);
    EXPECT_TRUE(Up(dialog));
    if (!Up(dialog)) return nullptr;
    engine::Transform& node = *dialog->Transform();
    EXPECT_EQ(LowLinesDrawn(node), Strings{});
    // The question and the two refund lines.
    EXPECT_GE(NoBreakSpacesDrawn(node), 2);
    for (engine::ui::Label* label : layout_checks::ShownLabels(node))
      EXPECT_TRUE(label->localised || label->text.find_first_not_of("0123456789") == std::string::npos)
          << layout_checks::Name(*label);
    EXPECT_EQ(layout_checks::SmallLabels(node, 12), Strings{});
    return dialog;
  }
};

TEST_F(TableTextsTest, TheFrenchDemolitionDialogOfAFarmDrawsItsNoBreakSpaces) {
  realm->Build(realm->Cell(6, 6), C::Farm);
  ShowFrenchDemolition(realm->Cell(6, 6));
}

// A castle's dialog opens with its red warning ("ATTENTION_!").
TEST_F(TableTextsTest, PictureOfTheFrenchDemolitionDialogOfACastle) {
  realm->Build(realm->Cell(9, 6), C::Base).MakeCastle();
  ASSERT_TRUE(realm->Cell(9, 6)->IsCastle());
  GamePanel* dialog = ShowFrenchDemolition(realm->Cell(9, 6));
  ASSERT_NE(dialog, nullptr);
  EXPECT_GE(NoBreakSpacesDrawn(*dialog->Transform()), 2);
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "french_demolish_dialog");
}

// Buttons whose panel code names their label: in French each shows its
// table text (localised), never the English text of the panel template.
TEST_F(TableTextsTest, FrenchButtonLabelsComeFromTheTables) {
  Client::Instance().LanguageManager().SetLanguage(Language::French);
  struct Case {
    GamePanelType panel;
    const char* button;
    L id;
    const char* templateText;
  };
  const Case cases[] = {
      {T::TrainWorkersPanel, "Exit", L::Button_Label_Close, "Close"},
      {T::ChurchPanel, "Confirm", L::UI_Action_Confirm, "Confirm"},
      {T::ChurchPanel, "Cancel", L::Structure_Action_Cancel, "Cancel"},
      {T::AcceptConditionsPanel, "ExitButton", L::Button_Label_Close, "Exit"},
      {T::ReturnToRealmPanel, "Confirm", L::UI_Action_Confirm, "Return"},
      {T::ReturnToRealmPanel, "Cancel", L::Structure_Action_Cancel, "Stay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EnumNames<GamePanelType>::to_string(c.panel)) + "/" + c.button);
    GamePanel* panel = panels->GetPanel(c.panel);
    ASSERT_NE(panel, nullptr);
    engine::Transform* button = TransformHelpers::FindIncludingInactive(panel->Transform(), c.button);
    ASSERT_NE(button, nullptr);
    engine::Transform* labelNode = TransformHelpers::FindIncludingInactive(button, "Label");
    ASSERT_NE(labelNode, nullptr);
    auto* label = labelNode->scene_object()->get_component<engine::ui::Label>();
    ASSERT_NE(label, nullptr);
    const std::string french(Localize(c.id));
    EXPECT_NE(french, c.templateText);
    EXPECT_EQ(label->text, french);
    EXPECT_TRUE(label->localised);
  }
}

}  // namespace
}  // namespace realm_ui_test
