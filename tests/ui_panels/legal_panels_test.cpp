// The legal panels from their templates: the terms-of-service panel's link
// buttons, its back button in the realm and its cancel button elsewhere,
// the fetch it keeps, and the accept-conditions panel's buttons; with the
// picture of the terms panel in the realm.
#include <gtest/gtest.h>

#include "account/legal/LegalPanelFactory.h"
#include "account/legal/TermsOfServicePanel.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "shell/UIButtonClick.h"
#include "tests/legal/legal_fixture.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_panels/panels_fixture.h"
#include "ui/framework/VistraHelpers.h"

namespace panels_test {
namespace {

using K = TermsOfServiceSelectionType;

// A panel manager outside the realm (the login scene's kind): no realm side.
class PlainManager : public ::ZarizadirEzoder::PanelManager {
 public:
  PlainManager() : PanelManager(nullptr) {}
  void HideAllPanels() override {}
  // This manager tracks no active panel: a test sets Shown itself, and while it is null the call
  // is just recorded. Hides keeps the flag of each call in order, so {false} means one hide that
  // was not making room for another panel.
  void HideCurrentPanel(bool toOpenAnother) override {
    Hides.push_back(toOpenAnother);
    if (Shown) Shown->Hide(false);
  }
  void ShowGameOptionsPanel() override {}
  bool AreOptionsPanelsVisible() const override { return OptionsVisible; }
  void ShowTermsOfServicePanel(const std::vector<K>&) override {}
  void ShowGameMenuPanel() override {}
  void ShowCreditsPanel() override {}
  void OnAcceptTermsAndConditions() override { ++Accepts; }
  void OnExitTermsAndConditions() override { ++Exits; }
  // The accept-conditions panel is built here directly. Other types go to the base class, which is
  // how the terms panel arrives from the shared factory installed in SetUp().
  std::unique_ptr<GamePanel> CreatePanel(GamePanelType type) override {
    if (type == T::AcceptConditionsPanel) return std::make_unique<AcceptConditionsPanel>(*this);
    return PanelManager::CreatePanel(type);
  }
  GamePanel* Shown = nullptr;
  std::vector<bool> Hides;
  bool OptionsVisible = false;
  int Accepts = 0, Exits = 0;
};

class LegalPanelsTest : public PanelsTest {
 protected:
  // The realm's panel set-up on a screen wide enough for the terms panel.
  void SetUp() override {
    // The base SetUp() is not called; its steps are repeated here with another screen size. The
    // qualified names are needed because Make() in PanelsTest hides the framework's Make(width,
    // height).
    framework_test::FrameworkTest::Make(960, 540);
    Client::Instance();
    SetDeviceMemory(8192, 2048, 10);
    camera = &ui().camera_object();
    render2 = &ui().add_object("Render2Texture", camera);
    PanelsTest::Make();
    terms = std::make_unique<legal_test::TermsService>();
    // The terms panel comes to every manager through the shared factory, as
    // the application installs it.
    PanelManager::SharedPanels().Install(std::make_unique<LegalPanelFactory>());
  }
  // The managers go first, because they own panels that may still be fetching from the terms
  // service. The base TearDown() then resets the already empty manager again, which does nothing,
  // and releases the realm.
  void TearDown() override {
    plain.reset();
    manager.reset();
    terms.reset();
    PanelsTest::TearDown();
  }
  // World and manager advance by the same 0.05 s. After manager.reset() this moves the world
  // alone, so tests with a PlainManager must step their panel themselves.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      world().frame(0.05);
      if (manager) manager->FrameStepUpdate(0.05f);
    }
  }
  TermsOfServicePanel* Terms() { return manager->FindCachedPanelAs<TermsOfServicePanel>(T::TermsOfServicePanel); }
  // Takes a node name or a path such as "0Button/Label" and also finds inactive nodes; null when
  // there is no such node.
  engine::SceneObject* Find(GamePanel& panel, const char* path) {
    engine::Transform* node = TransformHelpers::FindIncludingInactive(panel.Transform(), path);
    return node ? node->scene_object() : nullptr;
  }
  // A missing node counts as not shown, the same as an inactive one.
  bool Shown(GamePanel& panel, const char* path) {
    engine::SceneObject* o = Find(panel, path);
    return o && VistraHelpers::GetActive(*o);
  }
  std::string LabelText(GamePanel& panel, const char* path) {
    engine::SceneObject* o = Find(panel, path);
    auto* label = o ? o->get_component<engine::ui::Label>() : nullptr;
    return label ? label->text : "<none>";
  }
  // Calls the handler directly, so it works on hidden or disabled buttons too. The node must exist
  // and carry a UIButtonClick.
  void Click(GamePanel& panel, const char* path) { Find(panel, path)->get_component<UIButtonClick>()->OnClick(); }

  std::unique_ptr<legal_test::TermsService> terms;
  std::unique_ptr<PlainManager> plain;
};

TEST_F(LegalPanelsTest, TheRealmShowsOneLinkPerDocumentKindAndTheBackButton) {
  // Buttons are filled by position in this list: entry 0 goes to "0Button" and entry 1 to
  // "1Button", which leaves 2 to 4 hidden.
  manager->ShowTermsOfServicePanel({K::TermsOfService, K::PrivacyPolicy});
  ASSERT_NE(Terms(), nullptr);
  TermsOfServicePanel& panel = *Terms();
  EXPECT_TRUE(panel.UserMustClose());
  EXPECT_TRUE(panel.IsOverlay());
  EXPECT_EQ(manager->ActivePanel(), &panel);
  EXPECT_TRUE(Shown(panel, "0Button"));
  EXPECT_TRUE(Shown(panel, "1Button"));
  for (const char* hidden : {"2Button", "3Button", "4Button"}) EXPECT_FALSE(Shown(panel, hidden)) << hidden;
  EXPECT_EQ(LabelText(panel, "0Button/Label"), "[0066FF][u]Terms of Service[/u]");
  EXPECT_EQ(LabelText(panel, "1Button/Label"), "[0066FF][u]" + TermsOfServicePanel::GetTitle(K::PrivacyPolicy, panel.LanguageManager()) + "[/u]");
  EXPECT_EQ(LabelText(panel, "Header/Title"), std::string(panel.LanguageManager().GetLocalizedString(LocalizedStringID::Options_Action_Legal)));
  EXPECT_TRUE(panel.RealmInvoked());
  EXPECT_EQ(Find(panel, "Back")->get_component<engine::ui::Sprite>()->sprite_name, "RE_menu_button_back");

  // The current documents arrive off the frame loop and are kept.
  ASSERT_TRUE(legal_test::RunUntil([&] { Frames(1); }, [&] { return !panel.Fetching(); }));
  // Three documents are kept although two links were asked for, so the fetch does not follow the
  // list of links.
  EXPECT_EQ(panel.DocumentsToAccept().size(), 3u);
  EXPECT_EQ(terms->server.Requests().at(0).Target, "/tnc/retrieve-latest/sorvel/en");

  // A link opens its legal page; no address set opens nothing.
  Click(panel, "0Button");
  const auto address = ClientComponent::GetLegalPageURL(K::TermsOfService);
  // Whether an address is set depends on the client's configuration, so the expected list has one
  // entry or none accordingly.
  EXPECT_EQ(terms->Opened, address ? std::vector<std::string>{*address} : std::vector<std::string>{});
}

TEST_F(LegalPanelsTest, ItFetchesOnlyUntilItHoldsDocuments) {
  manager->ShowTermsOfServicePanel({K::PrivacyPolicy});
  TermsOfServicePanel& panel = *Terms();
  // The first fetch has to finish, so that the next Setup() meets documents already held and not a
  // fetch still under way.
  ASSERT_TRUE(legal_test::RunUntil([&] { Frames(1); }, [&] { return !panel.Fetching(); }));
  panel.Setup({K::TermsOfService, K::EndUserLicenseAgreement, K::PrivacyPolicy});
  EXPECT_FALSE(panel.Fetching());
  // The links were rebuilt for three kinds, yet the server still counts the one request made when
  // the panel was first shown.
  EXPECT_EQ(terms->server.Requests().size(), 1u);
  EXPECT_TRUE(Shown(panel, "2Button"));
  EXPECT_FALSE(Shown(panel, "3Button"));
}

TEST_F(LegalPanelsTest, AFailedFetchKeepsNothingAndTheNextSetupFetchesAgain) {
  // Queued before the panel is shown, because showing it starts the fetch. One failing reply is
  // queued, so the second fetch gets the server's normal answer and ends with three documents.
  terms->server.QueueReply(test_support::StandInReply::Text(500, "down"));
  manager->ShowTermsOfServicePanel({K::PrivacyPolicy});
  TermsOfServicePanel& panel = *Terms();
  ASSERT_TRUE(legal_test::RunUntil([&] { Frames(1); }, [&] { return !panel.Fetching(); }));
  EXPECT_TRUE(panel.DocumentsToAccept().empty());
  panel.Setup({K::PrivacyPolicy});
  ASSERT_TRUE(legal_test::RunUntil([&] { Frames(1); }, [&] { return !panel.Fetching(); }));
  EXPECT_EQ(panel.DocumentsToAccept().size(), 3u);
}

TEST_F(LegalPanelsTest, OutsideTheRealmItShowsTheCancelButtonAndHidesItself) {
  manager.reset();
  plain = std::make_unique<PlainManager>();
  auto* panel = plain->GetPanelAs<TermsOfServicePanel>(T::TermsOfServicePanel);
  ASSERT_NE(panel, nullptr);
  // Lets the click on "Back" reach this panel: the manager's HideCurrentPanel() hides whatever
  // Shown points to.
  plain->Shown = panel;
  panel->Setup({K::EndUserLicenseAgreement});
  panel->Show(false);
  EXPECT_FALSE(panel->RealmInvoked());
  EXPECT_EQ(Find(*panel, "Back")->get_component<engine::ui::Sprite>()->sprite_name, "RE_panel_cancel_button");
  Click(*panel, "Back");
  EXPECT_EQ(plain->Hides, std::vector<bool>{false});
  // The panel is already hidden here, but its fetch is still allowed to end before the test does.
  // Both the world and the panel are stepped by hand, as no manager is doing it.
  ASSERT_TRUE(legal_test::RunUntil([&] { world().frame(0.05), panel->PanelFrameStepUpdate(0.05f); },
                                   [&] { return !panel->Fetching(); }));
}

TEST_F(LegalPanelsTest, TheAcceptConditionsPanelOpenedThroughItsInitialiserHasNoExit) {
  manager.reset();
  plain = std::make_unique<PlainManager>();
  auto* panel = plain->GetPanelAs<AcceptConditionsPanel>(T::AcceptConditionsPanel);
  ASSERT_NE(panel, nullptr);
  plain->Shown = panel;
  AcceptConditionsPanelInitialiser initialiser({K::TermsOfService});
  // The initialiser prepares the panel and answers whether it may be shown; showing it is a
  // separate step.
  EXPECT_TRUE(initialiser.Initialise(*panel));
  panel->Show(false);
  EXPECT_FALSE(Shown(*panel, "ExitButton"));
  // Alone, the accept button and its label stand in the middle.
  const auto x = [&](const char* name) { return Find(*panel, name)->transform().local_position().x; };
  EXPECT_EQ(x("AcceptButton"), 0.0f);
  EXPECT_EQ(x("AcceptButtonLabel"), 0.0f);
  EXPECT_EQ(LabelText(*panel, "AcceptTermsTitle"), "Please read and accept our terms:");
  EXPECT_EQ(LabelText(*panel, "AcceptButtonLabel"),
            std::string(panel->LanguageManager().GetLocalizedString(LocalizedStringID::Structure_Action_Accept)));
  // The third link is the privacy policy although the initialiser was given the terms of service
  // alone, so this link does not come from that list.
  EXPECT_EQ(LabelText(*panel, "AcceptTermsLink3"),
            "[0066FF][u]" + TermsOfServicePanel::GetTitle(K::PrivacyPolicy, panel->LanguageManager()) + "[/u][-]");
  // The buttons follow the options panels.
  plain->OptionsVisible = true;
  // The button's state is worked out in the panel's frame step, so each change of OptionsVisible
  // needs a step before it can be seen.
  panel->PanelFrameStepUpdate(0.05f);
  EXPECT_FALSE(Find(*panel, "AcceptButton")->get_component<engine::ui::Button>()->is_enabled());
  plain->OptionsVisible = false;
  panel->PanelFrameStepUpdate(0.05f);
  EXPECT_TRUE(Find(*panel, "AcceptButton")->get_component<engine::ui::Button>()->is_enabled());
  Click(*panel, "AcceptButton");
  EXPECT_EQ(plain->Hides, std::vector<bool>{false});
  EXPECT_EQ(plain->Accepts, 1);
  panel->Show(false);
  // The same panel is set up a second time, now with an exit. The centred layout from before must
  // be undone: the accept button leaves x = 0 and its label moves with it.
  panel->Setup(true, {});
  EXPECT_TRUE(Shown(*panel, "ExitButton"));
  EXPECT_LT(x("AcceptButton"), x("ExitButton")) << "beside the exit again";
  EXPECT_EQ(x("AcceptButtonLabel"), x("AcceptButton"));
  Click(*panel, "ExitButton");
  EXPECT_EQ(plain->Exits, 1);
}

TEST_F(LegalPanelsTest, PictureOfTheTermsOfServicePanel) {
  manager->ShowTermsOfServicePanel({K::TermsOfService, K::EndUserLicenseAgreement, K::PrivacyPolicy});
  ASSERT_TRUE(legal_test::RunUntil([&] { Frames(1); }, [&] { return !Terms()->Fetching(); }));
  // The fetch above takes a varying number of frames, so the picture waits for its end and then
  // for six more frames, 0.3 s, to let the panel settle.
  Frames(6);
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "terms_of_service");
}

}  // namespace
}  // namespace panels_test
