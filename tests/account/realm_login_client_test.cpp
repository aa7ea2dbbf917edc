// The realm scene's login client as the application installs it: the
// account's login client behind the realm scene's interface.
#include <gtest/gtest.h>

#include "app/RealmAccountServices.h"
#include "shell/LanguageManager.h"
#include "tests/account/login_client_fixture.h"

namespace account_test {
namespace {

using ZarizadirEzoder::LoginOperationType;
using ZarizadirEzoder::LoginResult;
using ZarizadirEzoder::RealmLoginClientAdapter;

// Drives the account's login client through the adapter that the realm scene uses and checks the
// records that come out. The fixture's test calls a login server and polls Update until a result
// arrives. The second test builds a result by hand and converts it directly, so it needs no
// server.
class RealmLoginClient : public LoginClientFixture {};

TEST_F(RealmLoginClient, RefreshAndBattleAddressReachTheRealmSceneAsItsRecords) {
  std::shared_ptr<ZarizadirEzoder::LoginClient> shared = MakeClient();
  RealmLoginClientAdapter adapter(shared);
  const std::string session = server->IssueSession("41", "guid-1");

  adapter.RefreshSession(session);
  std::optional<LoginResult> refreshed = AwaitResult([&] { return adapter.Update(); });
  ASSERT_TRUE(refreshed);
  EXPECT_EQ(refreshed->Result, 0);
  EXPECT_EQ(refreshed->LastOperation, LoginOperationType::RefreshSession);
  // The prefix "REALM_BOX=" is 10 characters long, so the cut covers just it and the address.
  // Whatever follows in the return value stays unchecked.
  EXPECT_EQ(refreshed->ReturnValue.substr(0, 10 + server->RealmBox.size()), "REALM_BOX=" + server->RealmBox);
  EXPECT_TRUE(refreshed->ErrorTexts.empty());

  adapter.GetBattleServerAddress("expired-session");
  std::optional<LoginResult> failed = AwaitResult([&] { return adapter.Update(); });
  ASSERT_TRUE(failed);
  EXPECT_NE(failed->Result, 0);
  // This failure reports None instead of the operation asked for, unlike the timeout in the next
  // test, whose record keeps RefreshSession.
  EXPECT_EQ(failed->LastOperation, LoginOperationType::None);
  EXPECT_EQ(failed->FirstError, L::Login_Message_Resp_SESSION_TIMEOUT);
  ASSERT_EQ(failed->ErrorTexts.size(), 1u);
  EXPECT_FALSE(failed->ErrorMessage().empty());
}

TEST(RealmLoginRecord, ErrorTextsAreInThePlayersLanguage) {
  ZarizadirEzoder::LoginClient::LoginCallResult result(
      ZarizadirEzoder::LoginClient::ReturnCode::TimeOut,
      ZarizadirEzoder::LoginClient::OperationType::RefreshSession);
  // The order of these two calls matters: the first ID becomes FirstError, and the texts are
  // joined with ", " in the order added.
  result.AddErrorID(LocalizedStringID::Login_Message_Timeout);
  result.AddErrorID(LocalizedStringID::OFFLINE_CHECK_CONNECTION);
  ZarizadirEzoder::LanguageManager english(ZarizadirEzoder::Language::English, nullptr);
  LoginResult record = RealmLoginClientAdapter::Convert(result, &english);
  EXPECT_EQ(record.Result, 7);
  EXPECT_EQ(record.LastOperation, LoginOperationType::RefreshSession);
  EXPECT_EQ(record.FirstError, LocalizedStringID::Login_Message_Timeout);
  EXPECT_EQ(record.ErrorMessage(), result.GetErrorMessage(english));
  EXPECT_EQ(
      record.ErrorMessage(),
      "Logging in took too long. Please try again., You are offline. Please check your internet connection.");
  // Without a language manager the conversion still gives one text per error, using the names of
  // the IDs.
  LoginResult nameOnly = RealmLoginClientAdapter::Convert(result, nullptr);
  EXPECT_EQ(nameOnly.ErrorTexts,
            (std::vector<std::string>{"Login_Message_Timeout", "OFFLINE_CHECK_CONNECTION"}));
}

}  // namespace
}  // namespace account_test
