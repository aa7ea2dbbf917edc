// The battle scene against the scripted battle server on loopback TLS,
// through the real transport: the Connect line, the server's messages in
// order, batching while the server holds its acknowledgements, and a server
// that dies mid-battle.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/battle/battle_fixture.h"
#include "tests/battle_client/battle_scene_fixture.h"
#include "tests/net/transport_fixture.h"
#include "tests/support/scripted_battle_server.h"

namespace battle_client_test {
namespace {

using namespace std::chrono_literals;
using test_support::ScriptedBattleServer;

// Runs the battle scene on a real connection pool and checks both ends of the link: what the
// scripted server heard, and what the scene did with what it was sent. StartAgainst makes the
// server, puts its address in the client settings and starts the scene. From then on the test
// thread has to step the frames itself, so results that cross the network are polled for with
// RunUntil instead of being read straight away. The scene side is read from the recorded phase
// calls, the message bars and the login recorder.
class BattleServerTest : public BattleSceneTest {
 protected:
  // The transport gets a bare pointer, while the fixture keeps ownership of the pool. That is why
  // TearDown has to clear the pointer before the pool is freed.
  void SetUp() override {
    BattleSceneTest::SetUp();
    pool_ = std::make_unique<ConnectionPool>(net_test::fast_settings());
    transport.Pool = pool_.get();
  }
  void TearDown() override {
    // Connections are closed while the server is still up, and the transport loses its pool before
    // the base tear-down runs. Server and pool are freed last, when nothing in the scene can reach
    // them through the transport.
    pool_->DisconnectAll();
    transport.Pool = nullptr;
    BattleSceneTest::TearDown();
    server_.reset();
    pool_.reset();
  }

  // The hold is set before the address is published and the scene starts, so with hold true even
  // the Connect message goes unacknowledged.
  TestBattle& StartAgainst(ScriptedBattleServer::Script script, bool recordingPhases = true, bool hold = false) {
    server_ = std::make_unique<ScriptedBattleServer>(net_test::authority().loopback(), std::move(script));
    server_->hold_acknowledgements(hold);
    Client::ClientSettings()->BattleBoxAddress = server_->address();
    return Start(recordingPhases);
  }

  // Steps a frame first and then tests the condition, so effects of that frame are seen at once.
  // Returns false when the limit runs out; a condition that is never true therefore turns this
  // into "run frames for this long". The 1 ms sleep leaves time for the network side.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < limit) {
      world().frame();
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }
  // The phase calls other than the frame updates.
  std::vector<std::string> PhaseMessages() const {
    std::vector<std::string> out;
    // How many frame updates are recorded depends on timing, so they are dropped to make the
    // remaining list comparable as a whole.
    for (const auto& call : phases->Calls)
      if (call.find(".Update") == std::string::npos) out.push_back(call);
    return out;
  }

  // Valid only after StartAgainst, which creates the server.
  ScriptedBattleServer& server() { return *server_; }

 private:
  std::unique_ptr<ConnectionPool> pool_;
  std::unique_ptr<ScriptedBattleServer> server_;
};

TEST_F(BattleServerTest, TheServerHearsConnectAndItsMessagesReachThePhaseInOrder) {
  TestBattle& b = StartAgainst({.Setup = "True 2 0 100 5 1234\n(the rest of the setup)"});
  // Waits on the server without stepping frames from the test, so the Connect line must arrive
  // without them.
  ASSERT_TRUE(server().wait_for_lines(1, 10s));
  EXPECT_EQ(server().lines()[0], std::string("0,Connect,") + kRealmInfo);
  ASSERT_TRUE(RunUntil([&] { return !PhaseMessages().empty(); }));
  // The set-up text has two lines, and the recorded call holds just the first.
  EXPECT_EQ(PhaseMessages()[0], "connecting.SetupBattle True 2 0 100 5 1234");

  server().send_start_consumables(20, true);
  server().send_battle_order(845, true, "ChargeBoost 12");
  server().send_time_sync(900);
  server().send_start_victory(1, -1, "(experience)");
  server().send_live_ops("Battle_Victory");
  // The live-ops message ends up in the bars and not among the phase calls, so waiting for five
  // calls alone could stop too early.
  ASSERT_TRUE(RunUntil([&] { return PhaseMessages().size() >= 5 && !bars().Shown.empty(); }));
  const std::vector<std::string> expected = {"connecting.SetupBattle True 2 0 100 5 1234",
                                             "connecting.StartConsumables 20 True",
                                             "connecting.BattleOrder 0",
                                             "connecting.TimeSync 900",
                                             "connecting.StartVictory 1"};
  EXPECT_EQ(PhaseMessages(), expected);
  EXPECT_EQ(bars().Shown, std::vector<std::string>{"live: Victory +10"});
  // Six is the set-up message plus the five sent above. It is polled for because an
  // acknowledgement can reach the server after the scene has already handled the message.
  EXPECT_TRUE(RunUntil([&] { return server().acknowledged() == 6; }));
  EXPECT_FALSE(b.ServerMessageError());
}

TEST_F(BattleServerTest, OrdersGivenWhileTheServerHoldsItsAcknowledgementTravelAsOneMessage) {
  TestBattle& b = StartAgainst({}, true, true);
  b.IsPvP = true;
  battle_test::SimulationOptions options;
  options.isPVP = true;
  auto simulation = battle_test::MakeSimulation(options);
  // Puts the simulation at step 845, the number that both orders carry at the front of their lines
  // below.
  simulation->Update(845, {});
  b.UseSimulation(std::move(simulation));
  b.IssueOrder("RangeAttack 12 30");
  b.IssueChargeBoostOrder(12);
  // Runs frames for 300 ms with the acknowledgement withheld; the result is false by design and
  // not looked at.
  RunUntil([] { return false; }, 300ms);
  EXPECT_TRUE(b.HasPendingMessage());
  server().hold_acknowledgements(false);
  ASSERT_TRUE(RunUntil([&] { return server().messages().size() >= 2; }));
  EXPECT_EQ(server().messages()[0], std::string("0,Connect,") + kRealmInfo);
  // Both orders share one message, separated by a newline and in the order they were given. Sent
  // one by one, the second message would hold the RangeAttack line alone.
  EXPECT_EQ(server().messages()[1], "845,Order,RangeAttack 12 30\n845,Order,ChargeBoost 12");
  EXPECT_TRUE(RunUntil([&] { return !b.HasPendingMessage(); }));
}

TEST_F(BattleServerTest, AServerThatDiesMidBattleSendsThePlayerToLogin) {
  TestBattle& b = StartAgainst({.Setup = "False 2 0 0 0 7"});
  // Waits until nothing is pending, so the order given after the shutdown is the first thing the
  // server leaves unanswered.
  ASSERT_TRUE(RunUntil([&] { return !PhaseMessages().empty() && !b.HasPendingMessage(); }));
  b.StartPhase(ClientBattle::PhaseType::Battle, ClientBattle::UnlimitedPhaseTime);
  server().shut_down();
  b.IssueChargeBoostOrder(3);
  // The switch to the login scene ends the battle scene and its controller.
  ASSERT_TRUE(RunUntil([&] { return TransitionScene::NextSceneName == Client::LoginSceneName; }, 20s));
  // The controller may be gone by now, so the checks from here on read the recorders and leave b
  // alone.
  EXPECT_EQ(loginMessages.size(), 1u);
  EXPECT_TRUE(login().RealmAddressRequests.empty()) << "no error before the server died";
}

TEST_F(BattleServerTest, AServerThatDiesWhileConnectingSendsThePlayerBackToTheRealm) {
  TestBattle& b = StartAgainst({});
  // The handle tells whether the controller still exists. The wait below also ends when it is
  // gone, so the assertion after it reports that at once instead of after 20 s.
  engine::Handle<TestBattle> handle(&b);
  ASSERT_TRUE(server().wait_for_lines(1, 10s));
  server().shut_down();
  b.IssueInfoMessage("still there?");
  ASSERT_TRUE(RunUntil([&] { return !handle.get() || handle->RequestingRealmServerAddress(); }, 20s));
  ASSERT_NE(handle.get(), nullptr);
  // The dead server's later failures change nothing.
  RunUntil([] { return false; }, 300ms);
  ASSERT_NE(handle.get(), nullptr);
  EXPECT_FALSE(b.ServerMessageError());
  EXPECT_TRUE(loginMessages.empty());
  // A single request, for this session: another failure handled as a new one would add a second
  // entry.
  EXPECT_EQ(login().RealmAddressRequests, std::vector<std::string>{kSession});
}

}  // namespace
}  // namespace battle_client_test
