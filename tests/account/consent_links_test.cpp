// The consent window's document links as a player taps them: a page opens
// in the system's opener, and a page that cannot open says so in the window
// (with its address when one is known) until OK brings the rows back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "account/legal/LegalConstants.h"
#include "account/legal/LegalServicesCheckDevice.h"
#include "engine/core/prefab.h"
#include "engine/services/url_opener.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "shell/Client.h"
#include "tests/legal/legal_fixture.h"
#include "tests/ui_framework/framework_fixture.h"
#include "tests/ui_framework/golden_image.h"

namespace account_test {
namespace {

using ZarizadirEzoder::Client;
namespace LegalConstants = ZarizadirEzoder::LegalConstants;
using ZarizadirEzoder::LegalServicesCheckDevice;
using ZarizadirEzoder::UILegalServiceCheck;

// The search path of the process, emptied for a test and put back after it:
// the system opener then cannot be started.
class NoProgramsOnPath {
 public:
  explicit NoProgramsOnPath(const std::filesystem::path& emptyFolder) {
    if (const char* path = ::getenv("PATH")) m_saved = path;
    ::setenv("PATH", emptyFolder.c_str(), 1);
  }
  ~NoProgramsOnPath() {
    if (m_saved) ::setenv("PATH", m_saved->c_str(), 1);
    else ::unsetenv("PATH");
  }

 private:
  std::optional<std::string> m_saved;
};

class ConsentLinks : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    Make(1280, 720);
    terms = std::make_unique<legal_test::TermsService>();
    auto background = engine::Resources::load<engine::Prefab>("Legal/BootGameLegalBackground");
    ASSERT_TRUE(background);
    engine::instantiate(*background, &ui().root().transform());
    auto prefab = engine::Resources::load<engine::Prefab>(LegalConstants::c_legalServicesCheckDevicePath);
    ASSERT_TRUE(prefab);
    check = engine::instantiate(*prefab)->get_component<LegalServicesCheckDevice>();
    check->TriggerFlow(false, [](bool, bool) {});
    ASSERT_TRUE(legal_test::RunUntil([&] { ui().frame(); }, [&] { return Asking(); }));
    window = check->Window();
  }
  void TearDown() override {
    terms.reset();
    FrameworkTest::TearDown();
  }
  bool Asking() {
    UILegalServiceCheck* w = check->Window();
    return w && w->m_buttonsRoot->active_in_tree();
  }
  bool NoticeShown() const { return window->m_messageBox.m_root->active_in_tree(); }
  std::string NoticeText() const { return window->m_messageBox.m_text->text; }
  void TapPrivacyLink() {
    auto* text = window->m_buttons[0].m_button->get_component<engine::ui::Label>();
    ui().tap(ui().screen_point(*text));
    ui().frame();
  }
  void TapOK() {
    auto* sprite = window->m_messageBox.m_retryButton->get_component<engine::ui::Sprite>();
    ui().tap(ui().screen_point(*sprite));
    ui().frame();
  }

  std::unique_ptr<legal_test::TermsService> terms;
  LegalServicesCheckDevice* check = nullptr;
  UILegalServiceCheck* window = nullptr;
};

TEST_F(ConsentLinks, TheAcceptButtonOfAFirstLaunchReadsContinue) {
  // The window asks before the player has any realm to go back to.
  auto* label = window->AcceptButton()->scene_object()->find_component_below<engine::ui::Label>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Continue");
}

TEST_F(ConsentLinks, APageThatOpensLeavesTheWindowAsItIs) {
  Client::ClientSettings()->LegalSiteEnglish = "https://legal.example.org";
  TapPrivacyLink();
  EXPECT_EQ(terms->Opened, (std::vector<std::string>{"https://legal.example.org/Privacy"}));
  EXPECT_FALSE(NoticeShown());
  EXPECT_TRUE(Asking());
}

TEST_F(ConsentLinks, WithoutASystemOpenerTheWindowSaysSoWithTheAddressAndOKBringsTheRowsBack) {
  Client::ClientSettings()->LegalSiteEnglish = "https://legal.example.org";
  engine::set_url_opener(nullptr);
  window->m_buttons[0].m_toggle->set_value(true);
  {
    NoProgramsOnPath noOpener(world().persistent_dir());
    TapPrivacyLink();
  }
  ASSERT_TRUE(NoticeShown()) << "a tap that opens nothing must not pass unnoticed";
  EXPECT_FALSE(Asking());
  EXPECT_NE(NoticeText().find("No program on this device opens web pages"), std::string::npos) << NoticeText();
  EXPECT_NE(NoticeText().find("https://legal.example.org/Privacy"), std::string::npos) << NoticeText();
  EXPECT_TRUE(window->m_messageBox.m_retryButton->active_in_tree()) << "OK leads back";

  if (ui().can_render()) {
    // The notice's text, address included, stays inside the window.
    ui().frame();
    framework_test::ExpectMatchesKeptPicture(ui().render(), "consent_link_not_opened");
  }

  TapOK();
  EXPECT_FALSE(NoticeShown());
  EXPECT_TRUE(Asking());
  EXPECT_TRUE(window->m_buttons[0].m_toggle->value) << "the toggles stay as the player left them";
}

TEST_F(ConsentLinks, APageWithoutAnAddressSaysSo) {
  // The shipped settings name no legal site.
  Client::ClientSettings()->LegalSiteEnglish.clear();
  TapPrivacyLink();
  ASSERT_TRUE(NoticeShown());
  EXPECT_EQ(NoticeText(), "The address of this page is not known on this device.");
  EXPECT_TRUE(terms->Opened.empty());
}

}  // namespace
}  // namespace account_test
