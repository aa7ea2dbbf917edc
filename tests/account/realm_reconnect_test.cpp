// The realm scene's reconnect through the real login client: the realm
// server goes away, the player reconnects, the login server refreshes the
// session over HTTPS and names the restarted realm server.
#include "tests/realm_session/realm_session_fixture.h"

#include "account/login/MorbekLoginClient.h"
#include "app/RealmAccountServices.h"
#include "shell/RenderTextureInterface.h"
#include "tests/support/login_stand_in.h"

namespace {

using namespace realm_session_test;

// Replaces the scene's login service with the real client, wired to a loopback login server, and
// follows one reconnect from the lost connection to the restarted realm server. The new address
// travels only through the login server's reply, so reaching the restarted server shows that the
// refresh was used. SetUp needs the base fixture first, because it then overwrites the login
// service there.
class RealLoginReconnect : public RealmSessionTest {
 protected:
  void SetUp() override {
    RealmSessionTest::SetUp();
    loginServer = std::make_unique<test_support::LoginServerStandIn>(net_test::authority());
    loginServer->AddSession(kSessionId, "41", "acc-9");
    MorbekLoginClient::Settings settings;
    settings.LoginServerAddress = loginServer->LoginServerAddress();
    settings.Http = std::make_shared<engine::net::HttpClient>(loginServer->ClientTrust(), 1);
    realmAccount.Login =
        std::make_shared<RealmLoginClientAdapter>(std::make_shared<MorbekLoginClient>(std::move(settings)));
  }
  void TearDown() override {
    // The base fixture is torn down while the login server still exists, so a client still in use
    // there does not lose its server first.
    RealmSessionTest::TearDown();
    loginServer.reset();
  }
  std::unique_ptr<test_support::LoginServerStandIn> loginServer;
};

TEST_F(RealLoginReconnect, TheRefreshedSessionLeadsToTheRestartedServer) {
  auto panels = WithPanels();
  panels->OnDisconnectPanel = [] {
    Client::TextureReconnect = std::make_shared<HeadlessRenderTexture>(4, 4);
  };
  ClientRealm& first = Connected();
  // The handle becomes empty when the first realm object is destroyed, which the wait after the
  // reconnect relies on. The plain reference must not be used from then on.
  engine::Handle<ClientRealm> old(&first);
  const std::string firstAddress = server().address();
  server().shut_down();
  const auto start = std::chrono::steady_clock::now();
  while (first.ConnectedToServer() && std::chrono::steady_clock::now() - start < 2s)
    std::this_thread::sleep_for(5ms);
  first.OnApplicationFocus(true);
  ASSERT_TRUE(RunUntil([&] { return panels->Disconnects == 1; }));

  server().restart();
  // A changed address is a precondition: with the same one, a client that ignored the login
  // server's reply would pass too.
  ASSERT_NE(server().address(), firstAddress);
  // The login server has to know the new address before the reconnect flag is set, since the
  // refresh reply carries it.
  loginServer->RealmBox = server().address();
  first.TryReconnectRealm = true;
  ASSERT_TRUE(RunUntil([&] { return !old.get() && realm() && realm()->ConnectCompletedSent(); }));

  const std::string refreshed = Client::ClientSettings()->SessionID;
  EXPECT_NE(refreshed, kSessionId);
  EXPECT_TRUE(loginServer->IsLiveSession(refreshed));
  EXPECT_FALSE(loginServer->IsLiveSession(kSessionId));
  EXPECT_EQ(Client::ClientSettings()->RealmBoxAddress, server().address());
  EXPECT_EQ(ClientComponent::MorbekID, "acc-9");
  const std::vector<test_support::StandInRequest> requests = loginServer->Requests();
  // One request is enough: the refresh brings both the new session and the realm address.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Target, std::string("/vellmoor_login/refresh_session/122/") + kSessionId);
  for (const auto& line : logLines) {
    EXPECT_EQ(line.find(kSessionId), std::string::npos) << line;
    EXPECT_EQ(line.find(refreshed), std::string::npos) << line;
  }
}

}  // namespace
