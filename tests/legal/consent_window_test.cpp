// The consent window drawn over the consent scene's background while it asks
// for the acknowledgements, and its accept button that follows the toggles
// through real taps.
#include <gtest/gtest.h>

#include "account/legal/LegalConstants.h"
#include "account/legal/LegalServicesCheckDevice.h"
#include "engine/core/prefab.h"
#include "engine/core/preferences.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "tests/legal/legal_fixture.h"
#include "tests/ui_framework/framework_fixture.h"
#include "tests/ui_framework/golden_image.h"

namespace legal_test {
namespace {

class ConsentWindowTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    Make(1280, 720);
    terms = std::make_unique<TermsService>();
    auto background = engine::Resources::load<engine::Prefab>("Legal/BootGameLegalBackground");
    ASSERT_TRUE(background);
    engine::instantiate(*background, &ui().root().transform());
    auto prefab = engine::Resources::load<engine::Prefab>(LegalConstants::c_legalServicesCheckDevicePath);
    ASSERT_TRUE(prefab);
    check = engine::instantiate(*prefab)->get_component<LegalServicesCheckDevice>();
    check->TriggerFlow(false, [this](bool a, bool t) { result = {a, t}; });
  }
  void TearDown() override {
    terms.reset();
    FrameworkTest::TearDown();
  }
  bool Asking() {
    UILegalServiceCheck* w = check->Window();
    return w && w->m_buttonsRoot->active_in_tree();
  }
  engine::Vector2 At(engine::ui::Widget& widget) { return ui().screen_point(widget); }

  std::unique_ptr<TermsService> terms;
  LegalServicesCheckDevice* check = nullptr;
  std::optional<std::pair<bool, bool>> result;
};

TEST_F(ConsentWindowTest, TapsOnBothTogglesEnableAcceptAndItsTapCompletes) {
  ASSERT_TRUE(RunUntil([&] { ui().frame(); }, [&] { return Asking(); }));
  UILegalServiceCheck& window = *check->Window();
  EXPECT_EQ(window.m_buttons[0].m_button->get_component<engine::ui::Label>()->text,
            "I accept the [3883CE]Privacy Policy[FFFFFF].");
  auto box = [&](int row) -> engine::ui::Widget& {
    return *window.m_buttons[row].m_toggle->scene_object()->get_component<engine::ui::Sprite>();
  };
  ui().tap(At(box(0)));
  EXPECT_TRUE(window.m_buttons[0].m_toggle->value);
  EXPECT_FALSE(window.AcceptButton()->is_enabled());
  ui().tap(At(box(1)));
  EXPECT_TRUE(window.AcceptButton()->is_enabled());
  ui().tap(At(*window.AcceptButton()->scene_object()->get_component<engine::ui::Sprite>()));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, std::make_pair(true, true));
  EXPECT_EQ(engine::Preferences::shared().get_int(LegalConstants::c_acceptedPrivacyPolicyVersionID), 1);
}

TEST_F(ConsentWindowTest, PictureOfTheConsentWindow) {
  ASSERT_TRUE(RunUntil([&] { ui().frame(); }, [&] { return Asking(); }));
  check->Window()->m_buttons[0].m_toggle->set_value(true);
  for (int i = 0; i < 4; ++i) ui().frame();
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "consent_window");
}

}  // namespace
}  // namespace legal_test
