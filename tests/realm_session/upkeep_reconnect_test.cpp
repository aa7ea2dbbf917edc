// Losing the realm server mid-session, end to end through the real
// transport: the connection check, the disconnect panel or the login scene,
// the session refresh through the login server and the reloaded realm scene
// on the restarted server.
#include "tests/realm_session/realm_session_fixture.h"

#include "shell/RenderTextureInterface.h"

namespace {

using namespace realm_session_test;

class RealmReconnectTest : public RealmSessionTest {
 protected:
  // The server goes away with one order acknowledged before the cut and one
  // that never was; the application regains focus.
  void LoseTheServer(ClientRealm& realm) {
    realm.RealmState()->IssueSetSeasonOrder(SeasonType::Winter);
    ASSERT_TRUE(server().wait_for_orders(baseline + 1, 10s));
    ASSERT_TRUE(RunUntil([&] { return !realm.HasPendingMessage(); }));
    acknowledgedBeforeCut = NewOrders();
    server().shut_down();
    // The pool notices the cut connection by itself; the check below also
    // covers the case where it has not yet.
    const auto start = std::chrono::steady_clock::now();
    while (realm.ConnectedToServer() && std::chrono::steady_clock::now() - start < 2s) std::this_thread::sleep_for(5ms);
    realm.OnApplicationFocus(true);
    realm.RealmState()->IssueSetSeasonOrder(SeasonType::Spring);
  }
  std::vector<std::string> acknowledgedBeforeCut;
};

TEST_F(RealmReconnectTest, ALostServerIsRecoveredThroughTheLoginServerOnTheRestartedServer) {
  auto panels = WithPanels();
  // The disconnect panel keeps a screenshot for the reload.
  panels->OnDisconnectPanel = [] { Client::TextureReconnect = std::make_shared<HeadlessRenderTexture>(4, 4); };
  login->Guid = "acc-7";
  ClientRealm& first = Connected();
  // The reload frees the first controller with its scene.
  engine::Handle<ClientRealm> old(&first);
  const std::string firstAddress = server().address();
  LoseTheServer(first);
  ASSERT_TRUE(RunUntil([&] { return panels->Disconnects == 1; }));
  EXPECT_FALSE(first.ServerMessageError());
  EXPECT_TRUE(loginMessages.empty());

  // The server is back on a new port; the player asks the panel to
  // reconnect. The next frame asks the login server, whose answer names the
  // restarted server.
  server().restart();
  ASSERT_NE(server().address(), firstAddress);
  first.TryReconnectRealm = true;
  ASSERT_TRUE(RunUntil([&] { return login->RefreshRequests.size() == 1; }));
  EXPECT_EQ(login->RefreshRequests[0], kSessionId);
  ASSERT_TRUE(RunUntil([&] { return !old.get() && realm() && realm()->ConnectCompletedSent(); }));
  EXPECT_EQ(Client::ClientSettings()->RealmBoxAddress, server().address());
  EXPECT_EQ(Client::ClientSettings()->SessionID, login->RefreshedSession);
  EXPECT_EQ(ClientComponent::MorbekID, "acc-7");

  // The restarted server's session starts with Connect; nothing acknowledged
  // before the cut is sent again.
  RunFor(100ms);
  const auto resumed = server().orders_of_session(1);
  ASSERT_FALSE(resumed.empty());
  EXPECT_EQ(resumed.front(), "Connect;Android;GooglePlay;None;0;None;acc-7;Phone;Pixel 7 (x)");
  EXPECT_EQ(std::count(resumed.begin(), resumed.end(), "ConnectCompleted"), 1);
  ASSERT_FALSE(acknowledgedBeforeCut.empty());
  for (const auto& order : acknowledgedBeforeCut)
    EXPECT_EQ(std::count(resumed.begin(), resumed.end(), order), 0) << order;
  // The new queries carry the new session; no session id was ever logged.
  const auto targets = server().targets();
  ASSERT_FALSE(targets.empty());
  EXPECT_NE(targets.back().find("session=" + login->RefreshedSession), std::string::npos);
  for (const auto& line : logLines) {
    EXPECT_EQ(line.find(kSessionId), std::string::npos) << line;
    EXPECT_EQ(line.find(login->RefreshedSession), std::string::npos) << line;
  }
  // The resumed session works: an order reaches the restarted server.
  realm()->RealmState()->IssueRedeemVoucherCodeOrder("XY-1");
  ASSERT_TRUE(RunUntil([&] {
    const auto now = server().orders_of_session(1);
    return std::count(now.begin(), now.end(), "RedeemVoucherCode;XY-1") == 1;
  }));
}

TEST_F(RealmReconnectTest, ALostServerWithoutPanelsLeavesForTheLoginScene) {
  ClientRealm& realm = Connected();
  LoseTheServer(realm);
  ASSERT_TRUE(RunUntil([&] { return !loginMessages.empty(); }));
  EXPECT_EQ(loginMessages, (std::vector<std::string>{""}));
  EXPECT_EQ(TransitionScene::NextSceneName, Client::LoginSceneName);
  EXPECT_TRUE(login->RefreshRequests.empty());
}

}  // namespace
