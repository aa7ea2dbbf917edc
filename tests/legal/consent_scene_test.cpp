// The boot scene "LegalServiceCheck" against the terms service stand-in: the
// privacy window on a first boot and the version it records, a newer version
// asked again, a stored version of the same document skipped, a reply that
// comes after the message's minimum time, a failed check that never lets
// the player in unasked, and the remembered account that skips the check.
#include <gtest/gtest.h>

#include "account/legal/BootGameLegals.h"
#include "account/legal/LegalConstants.h"
#include "shell/Encryption.h"
#include "engine/core/layers.h"
#include "engine/core/preferences.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "shell/ClientProfile.h"
#include "shell/UIButtonClick.h"
#include "tests/account/account_fixture.h"
#include "tests/legal/legal_fixture.h"
#include "tests/shell/client_fixture.h"

namespace legal_test {
namespace {

namespace LC = LegalConstants;

class ConsentSceneTest : public client_test::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The interface layer the project settings name.
    if (engine::Layers::index("Vistra") < 0) engine::Layers::set_name(12, "Vistra");
    Encryption::SetKeyAndIV(account_test::kTestKey, account_test::kTestIV);
    terms = std::make_unique<TermsService>();
    RegisterLegalScenes();
    engine::Scenes::register_scene(Client::LoginSceneName, [](engine::Scene&) {});
  }
  void TearDown() override {
    engine::Scenes::unregister_scene(Client::LoginSceneName);
    terms.reset();
    Encryption::ResetKeyAndIV();
    ClientFixture::TearDown();
  }

  engine::Preferences& Prefs() { return engine::Preferences::shared(); }
  void Frame() { world().frame(0.05); }
  bool InLogin() { return engine::Scenes::active().name() == Client::LoginSceneName; }
  UILegalServiceCheck* Window() { return engine::find_first<UILegalServiceCheck>(); }
  bool Asking() {
    UILegalServiceCheck* w = Window();
    return w && w->m_buttonsRoot && w->m_buttonsRoot->active_in_tree();
  }
  bool OfferingRetry() {
    UILegalServiceCheck* w = Window();
    return w && w->m_messageBox.m_retryButton && w->m_messageBox.m_retryButton->active_in_tree();
  }
  std::string MessageText() {
    UILegalServiceCheck* w = Window();
    return w && w->m_messageBox.m_text ? w->m_messageBox.m_text->text : "";
  }
  // The scene is built at the end of one frame and starts in the next.
  void Boot() {
    engine::Scenes::load(Client::GDPRCheckScene);
    Frame();
    Frame();
  }
  void Click(engine::SceneObject& object) { object.get_component<UIButtonClick>()->OnClick(); }
  void AcknowledgeAll() {
    for (auto& row : Window()->m_buttons) row.m_toggle->set_value(true);
  }
  int StoredVersion() { return Prefs().get_int(LC::c_acceptedPrivacyPolicyVersionID, -1); }
  size_t Fetches() {
    size_t n = 0;
    for (const auto& r : terms->server.Requests()) n += r.Method == "GET";
    return n;
  }

  std::unique_ptr<TermsService> terms;
};

TEST_F(ConsentSceneTest, FirstBootAsksAndRecordsTheAcceptedVersionThenLoadsLogin) {
  terms->server.SetDocuments(test_support::TermsServiceStandIn::StandardDocuments("4"));
  Boot();
  EXPECT_EQ(Prefs().get_int(LC::c_acceptedLegalServicesThisSession, -1), 0);
  ASSERT_TRUE(RunUntil([&] { Frame(); }, [&] { return Asking(); }));
  EXPECT_FALSE(InLogin());
  // The rows carry their texts; accept waits for every acknowledgement.
  ASSERT_EQ(Window()->m_buttons.size(), 2u);
  EXPECT_EQ(engine::find_first<UILegalServiceCheck>()->AcceptButton()->is_enabled(), false);
  Window()->m_buttons[0].m_toggle->set_value(true);
  EXPECT_FALSE(Window()->AcceptButton()->is_enabled());
  Click(*Window()->AcceptButton()->scene_object());  // refused while disabled
  Frame();
  EXPECT_FALSE(InLogin());
  EXPECT_EQ(StoredVersion(), -1);

  AcknowledgeAll();
  EXPECT_TRUE(Window()->AcceptButton()->is_enabled());
  Click(*Window()->AcceptButton()->scene_object());
  EXPECT_EQ(StoredVersion(), 4);
  EXPECT_EQ(Prefs().get_string(LC::c_privacyPolicyURL), "https://legal.stand-in/privacy/4");
  EXPECT_EQ(Prefs().get_int(LC::c_acceptedLegalServicesThisSession), 1);
  Frame();
  EXPECT_TRUE(InLogin());
  EXPECT_EQ(Window(), nullptr);
  // The device check records consent on the device only.
  EXPECT_TRUE(terms->server.Acceptances().empty());
}

TEST_F(ConsentSceneTest, ANewerVersionIsAskedAgainAndAStoredOneOfTheSameDocumentIsNot) {
  const struct {
    const char* name;
    int stored;
    const char* server;
    bool asks;
  } cases[] = {
      {"newer version", 1, "2", true},
      {"same version", 2, "2", false},
      {"stored version above the server's", 3, "2", false},
  };
  for (const auto& c : cases) {
    Prefs().set_int(LC::c_acceptedPrivacyPolicyVersionID, c.stored);
    terms->server.SetDocuments(test_support::TermsServiceStandIn::StandardDocuments(c.server));
    Boot();
    ASSERT_TRUE(RunUntil([&] { Frame(); }, [&] { return Asking() || InLogin(); })) << c.name;
    EXPECT_EQ(Asking(), c.asks) << c.name;
    if (c.asks) {
      AcknowledgeAll();
      Click(*Window()->AcceptButton()->scene_object());
      Frame();
      EXPECT_EQ(StoredVersion(), std::stoi(c.server)) << c.name;
      EXPECT_EQ(Prefs().get_int(LC::c_acceptedLegalServicesThisSession), 1) << c.name;
    } else {
      EXPECT_EQ(StoredVersion(), c.stored) << c.name;
      EXPECT_EQ(Prefs().get_int(LC::c_acceptedLegalServicesThisSession), 0) << c.name;
    }
    EXPECT_TRUE(InLogin()) << c.name;
  }
}

TEST_F(ConsentSceneTest, TheContactingMessageStaysUpForTheMinimumDelay) {
  Boot();
  EXPECT_EQ(MessageText(), "Contacting server");
  // Frames of 0.05 s: the reply comes quickly, the message stays 0.75 s.
  ASSERT_TRUE(RunUntil([&] { Frame(); }, [&] { return Asking(); }));
  EXPECT_GE(engine::Time::time_since_scene_load(), 0.75 - 1e-6);
}

TEST_F(ConsentSceneTest, AReplyAfterTheMinimumDelayCompletesTheCheckAtOnce) {
  Prefs().set_int(LC::c_acceptedPrivacyPolicyVersionID, 2);
  terms->server.SetDocuments(test_support::TermsServiceStandIn::StandardDocuments("2"));
  Boot();
  // Whole seconds a frame: the message's minimum time is over before the
  // reply is read, so its handler completes the check while the wait for
  // the reply still runs.
  engine::Time::set_max_delta_time(1.0);
  ASSERT_TRUE(RunUntil([&] { world().frame(1.0); }, [&] { return InLogin(); }));
  EXPECT_EQ(StoredVersion(), 2);
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(ConsentSceneTest, AFailedCheckNeverEntersTheGameAndRetriesWhenThePlayerAsks) {
  const struct {
    const char* name;
    test_support::StandInReply reply;
  } failures[] = {
      {"error status", test_support::StandInReply::Text(503, "busy")},
      {"broken reply", test_support::StandInReply::Xml(200, "<documents><document>")},
      {"no privacy policy", test_support::StandInReply::Xml(200, test_support::TermsServiceStandIn::DocumentListXml(
                                                                     {{"tos-1", "1", "ONDEK_TOS", "https://t"}}))},
      {"privacy policy without a version",
       test_support::StandInReply::Xml(200, test_support::TermsServiceStandIn::DocumentListXml(
                                                {{"priv-x", "", "ONDEK_PRIV", "https://p"}}))},
  };
  for (const auto& f : failures) {
    terms->server.QueueReply(f.reply);
    Boot();
    ASSERT_TRUE(RunUntil([&] { Frame(); }, [&] { return OfferingRetry(); })) << f.name;
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FALSE(InLogin()) << f.name;
    EXPECT_FALSE(Asking()) << f.name;
    EXPECT_EQ(MessageText(), "Unable to connect to the server. Please check your internet connection and try again.")
        << f.name;
    EXPECT_EQ(StoredVersion(), -1) << f.name;
    const size_t before = Fetches();
    Click(*Window()->m_messageBox.m_retryButton.get());
    ASSERT_TRUE(RunUntil([&] { Frame(); }, [&] { return Asking(); })) << f.name;
    EXPECT_EQ(Fetches(), before + 1) << f.name;
    AcknowledgeAll();
    Click(*Window()->AcceptButton()->scene_object());
    Frame();
    EXPECT_TRUE(InLogin()) << f.name;
    EXPECT_EQ(StoredVersion(), 1) << f.name;
    Prefs().delete_key(LC::c_acceptedPrivacyPolicyVersionID);
  }
}

TEST_F(ConsentSceneTest, ARememberedAccountGoesToLoginInTheSameFrameWithoutARequest) {
  ClientProfile::SetLoginData("lord@example.org", "secret", true);
  Boot();  // the starting frame already asks for "Login"
  EXPECT_EQ(Prefs().get_int(LC::c_acceptedLegalServicesThisSession, -1), 0);
  EXPECT_TRUE(InLogin());
  EXPECT_TRUE(terms->server.Requests().empty());
}

}  // namespace
}  // namespace legal_test
