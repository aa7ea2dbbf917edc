// The realm menu bar's buttons over the real interface manager and the
// realm's own panel manager: what a click opens.
#include <gtest/gtest.h>

#include "engine/ui/controls.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/realm/RealmMenuPanel.h"

namespace realm_ui_test {
namespace {

class MenuBarTest : public RealmUiTest {
 protected:
  RealmMenuPanel* Menu() { return panels->GetPanelAs<RealmMenuPanel>(T::RealmMenuPanel); }
  static void Click(const engine::Component* widget) {
    ASSERT_NE(widget, nullptr);
    auto* click = widget->scene_object()->get_component<UIButtonClick>();
    ASSERT_NE(click, nullptr);
    click->Execute();
  }
  std::string LabelText(T type, const std::string& node) {
    GamePanel* panel = panels->GetPanel(type);
    engine::Transform* found = panel ? TransformHelpers::FindIncludingInactive(panel->Transform(), node) : nullptr;
    const auto* label = found ? found->scene_object()->get_component<engine::ui::Label>() : nullptr;
    return label ? label->text : "<no label " + node + ">";
  }
};

// In an outpost the player's way home is the back-to-realm button: it asks
// whether to return, and cancelling closes the question.
TEST_F(MenuBarTest, InAnOutpostBackToRealmAsksWhetherToReturnHome) {
  MakeInterface(::RealmModeType::Outpost);
  Frames();
  RealmMenuPanel* menu = Menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Up(menu));
  ASSERT_NE(menu->BackToRealmButton(), nullptr);
  ASSERT_TRUE(menu->BackToRealmButton()->scene_object()->active_in_tree());

  Click(menu->BackToRealmButton());
  Frames();
  EXPECT_EQ(panels->ActivePanelType(), T::ReturnToRealmPanel);
  EXPECT_TRUE(Up(panels->GetPanel(T::ReturnToRealmPanel)));
  EXPECT_EQ(LabelText(T::ReturnToRealmPanel, "Title"), Localize(LocalizedStringID::Outpost_Title_ReturnToRealm));
  EXPECT_EQ(LabelText(T::ReturnToRealmPanel, "Message"),
            Localize(LocalizedStringID::Outpost_Description_ReturnToRealm));
  // No notice of a missing dialog came instead.
  EXPECT_FALSE(Up(panels->FindCachedPanel(T::WarningPanel)));

  GamePanel* dialog = panels->GetPanel(T::ReturnToRealmPanel);
  engine::Transform* cancel = TransformHelpers::FindIncludingInactive(dialog->Transform(), "Cancel");
  ASSERT_NE(cancel, nullptr);
  cancel->scene_object()->get_component<UIButtonClick>()->Execute();
  Frames(10, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::None);
}

}  // namespace
}  // namespace realm_ui_test
