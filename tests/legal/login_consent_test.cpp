// The account's consent check and the automatic updater against the terms
// service stand-in: what is shown, what accepting records at the service,
// the callback once, failures that are no consent, and the updater that
// records only what was accepted on this device.
#include <gtest/gtest.h>

#include "account/legal/LegalConstants.h"
#include "account/legal/LegalServicesCheckLogin.h"
#include "app/RealmAccountServices.h"
#include "engine/core/layers.h"
#include "engine/core/preferences.h"
#include "engine/core/prefab.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "shell/UIButtonClick.h"
#include "tests/legal/legal_fixture.h"
#include "tests/shell/client_fixture.h"

namespace legal_test {
namespace {

namespace LC = LegalConstants;

template <class T>
T* Instantiate(const char* path) {
  auto prefab = engine::Resources::load<engine::Prefab>(path);
  if (!prefab) return nullptr;
  engine::SceneObject* copy = engine::instantiate(*prefab);
  return copy ? copy->get_component<T>() : nullptr;
}

class LoginConsentTest : public client_test::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    if (engine::Layers::index("Vistra") < 0) engine::Layers::set_name(12, "Vistra");
    terms = std::make_unique<TermsService>();
  }
  void TearDown() override {
    terms.reset();
    ClientFixture::TearDown();
  }
  void Frame() { world().frame(0.05); }
  bool Asking(LegalServicesCheckLogin& check) {
    UILegalServiceCheck* w = check.Window();
    return w && w->m_buttonsRoot && w->m_buttonsRoot->active_in_tree();
  }
  void Accept(LegalServicesCheckLogin& check) {
    for (auto& row : check.Window()->m_buttons) row.m_toggle->set_value(true);
    check.Window()->AcceptButton()->scene_object()->get_component<UIButtonClick>()->OnClick();
  }
  std::vector<std::string> AcceptedIds(const std::string& user) {
    std::vector<std::string> ids;
    for (const auto& a : terms->server.Acceptances())
      if (a.UserId == user) ids.push_back(a.DocumentId);
    return ids;
  }

  std::unique_ptr<TermsService> terms;
  int calls = 0;
  bool accepted = false, thisRun = false;
  LegalServicesCheckLogin::CheckLoginCompleted Record() {
    return [this](bool a, bool t) { ++calls, accepted = a, thisRun = t; };
  }
};

TEST_F(LoginConsentTest, APendingPrivacyPolicyIsAskedAndAcceptingRecordsWhatWasAcknowledged) {
  auto* check = Instantiate<LegalServicesCheckLogin>(LC::c_legalServicesCheckLoginPath);
  ASSERT_NE(check, nullptr);
  check->TriggerFlow(true, std::string("lord@example.org"), Record());
  ASSERT_TRUE(RunUntil([&] { Frame(); }, [&] { return Asking(*check); }));
  EXPECT_EQ(calls, 0);
  Accept(*check);
  ASSERT_TRUE(RunUntil([&] { Frame(); }, [&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(accepted);
  EXPECT_TRUE(thisRun);
  // The privacy policy and the licence had rows; the terms of service had
  // none and stays pending.
  EXPECT_EQ(AcceptedIds("lord@example.org"), (std::vector<std::string>{"priv-1", "eula-1"}));
  ASSERT_EQ(terms->server.PendingFor("lord@example.org").size(), 1u);
  EXPECT_EQ(terms->server.PendingFor("lord@example.org")[0].Id, "tos-1");
  EXPECT_EQ(check->State, LegalServiceState::UpdatedPolicies);
  Frame();
  EXPECT_EQ(engine::find_first<UILegalServiceCheck>(), nullptr);
  // Nothing is stored on the device.
  EXPECT_FALSE(engine::Preferences::shared().has_key(LC::c_acceptedPrivacyPolicyVersionID));
}

TEST_F(LoginConsentTest, WithoutAPendingPrivacyPolicyTheCheckCompletesUnasked) {
  terms->server.SetDocuments({{"tos-1", "1", "ONDEK_TOS", "https://t"}, {"eula-1", "1", "SORVEL_EULA", "https://e"}});
  auto* check = Instantiate<LegalServicesCheckLogin>(LC::c_legalServicesCheckLoginPath);
  check->TriggerFlow(false, std::string("u1"), Record());
  ASSERT_TRUE(RunUntil([&] { Frame(); }, [&] { return calls > 0; }));
  EXPECT_TRUE(accepted);
  EXPECT_FALSE(thisRun);
  EXPECT_TRUE(terms->server.Acceptances().empty());
  check->TriggerCompleted(true, true);  // the callback runs once
  EXPECT_EQ(calls, 1);
}

TEST_F(LoginConsentTest, NoUserCompletesAtOnceAndAFailedCheckIsNoConsent) {
  auto* check = Instantiate<LegalServicesCheckLogin>(LC::c_legalServicesCheckLoginPath);
  check->TriggerFlow(false, std::nullopt, Record());  // no remembered account either
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(accepted);
  EXPECT_TRUE(terms->server.Requests().empty());

  calls = 0;
  terms->server.QueueReply(test_support::StandInReply::Text(500, "down"));
  check->TriggerFlow(false, std::string("u2"), Record());
  ASSERT_TRUE(RunUntil([&] { Frame(); }, [&] {
    UILegalServiceCheck* w = check->Window();
    return w && w->m_messageBox.m_retryButton->active_in_tree();
  }));
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(calls, 0);
  check->Window()->m_messageBox.m_retryButton->get_component<UIButtonClick>()->OnClick();
  ASSERT_TRUE(RunUntil([&] { Frame(); }, [&] { return Asking(*check); }));
  Accept(*check);
  ASSERT_TRUE(RunUntil([&] { Frame(); }, [&] { return calls > 0; }));
  EXPECT_TRUE(accepted && thisRun);
}

TEST_F(LoginConsentTest, TheBlockingSettingRetriesByItselfAfterTheConfiguredWait) {
  auto* check = Instantiate<LegalServicesCheckLogin>(LC::c_legalServicesCheckLoginPath);
  auto settings = std::make_shared<LegalServiceVinx_scriptableObj>();
  settings->m_blockOnTimeout = true;
  settings->m_timeoutReconnectionTime = 2;
  check->m_connectionData = settings;
  terms->server.QueueReply(test_support::StandInReply::Closed());
  check->TriggerFlow(false, std::string("u3"), Record());
  ASSERT_TRUE(RunUntil([&] { Frame(); }, [&] {
    return check->Window() && check->Window()->m_messageBox.m_text->text.find("Retrying in 2 seconds") !=
                                  std::string::npos;
  }));
  ASSERT_TRUE(RunUntil([&] { Frame(); }, [&] { return Asking(*check); }));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(terms->server.Requests().size(), 2u);
}

TEST_F(LoginConsentTest, TheUpdaterRecordsOnlyThePrivacyVersionAcceptedOnThisDevice) {
  const struct {
    const char* name;
    int storedVersion;  // -1: none stored
    std::vector<std::string> accepted;
  } cases[] = {
      {"the version accepted here", 1, {"priv-1"}},
      {"an older version accepted here", 0, {}},
      {"nothing accepted here", -1, {}},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string user = "device-" + std::to_string(n++);
    if (c.storedVersion >= 0) engine::Preferences::shared().set_int(LC::c_acceptedPrivacyPolicyVersionID, c.storedVersion);
    else engine::Preferences::shared().delete_key(LC::c_acceptedPrivacyPolicyVersionID);
    auto* updater = Instantiate<AutomaticLegalServiceUpdater>(LC::c_legalServiceUpdatersPath);
    ASSERT_NE(updater, nullptr);
    int finished = 0;
    updater->AutomaticUpdateLegalDocumentation(user, [&] { ++finished; });
    ASSERT_TRUE(RunUntil([&] { Frame(); }, [&] { return finished > 0; })) << c.name;
    EXPECT_EQ(finished, 1) << c.name;
    EXPECT_EQ(AcceptedIds(user), c.accepted) << c.name;
  }
}

TEST_F(LoginConsentTest, TheRealmScenesUpdaterFinishesAndIsDestroyed) {
  engine::Preferences::shared().set_int(LC::c_acceptedPrivacyPolicyVersionID, 1);
  RealmAccountServices services;
  std::unique_ptr<ILegalServiceUpdater> updater = services.CreateLegalServiceUpdater();
  ASSERT_NE(updater, nullptr);
  bool finished = false;
  updater->AutomaticUpdateLegalDocumentation("device-id", [&] { finished = true; });
  ASSERT_TRUE(RunUntil([&] { Frame(); }, [&] { return finished; }));
  EXPECT_EQ(AcceptedIds("device-id"), std::vector<std::string>{"priv-1"});
  updater->Destroy();
  Frame();
  EXPECT_EQ(engine::find_first<AutomaticLegalServiceUpdater>(), nullptr);

  // With an empty user id it finishes without asking.
  const size_t before = terms->server.Requests().size();
  std::unique_ptr<ILegalServiceUpdater> second = services.CreateLegalServiceUpdater();
  bool done = false;
  second->AutomaticUpdateLegalDocumentation("", [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(terms->server.Requests().size(), before);
}

}  // namespace
}  // namespace legal_test
