#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmHooks.h"
#include "realm/client/ClientRealmState.h"
#include "realm/display/ClientHexGrid.h"
#include "shell/FormatError.h"
#include "tests/net/transport_fixture.h"
#include "tests/shell/client_fixture.h"
#include "tests/support/scripted_realm_server.h"

namespace {

using namespace std::chrono_literals;
using namespace ZarizadirEzoder;
using test_support::ScriptedRealmServer;
using VorudizovEdade::RealmServerMessageType;

constexpr const char* kSessionId = "s3cr3t-session-77";
constexpr const char* kConnectLine = "Connect;Android;GooglePlay;None;0;None;UNREGISTERED;Phone;Pixel 7 (x)";

struct RecordingEvents : ClientRealmMessageEvents {
  void OnIncomingOperationsMessage(const std::string& text, RealmServerMessageType type) override {
    Broadcasts.emplace_back(text, type);
  }
  void OnMatchmakingEnded(bool opponentFound, bool, FriendlyDuelResponseType, const std::string* name,
                          const PortraitConfig*, const MilitaryConfig*) override {
    Matches.push_back(opponentFound && name ? *name : std::string("<none>"));
  }
  std::vector<std::pair<std::string, RealmServerMessageType>> Broadcasts;
  std::vector<std::string> Matches;
};

// A realm scene against the scripted realm server on loopback, through the
// real transport, with a hand-set clock.
class RealmSessionTest : public client_test::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    loginMessages.clear();
    logLines.clear();
    engine::DeviceProfile profile;
    profile.system_memory_mb = 8192;
    profile.graphics_memory_mb = 2048;
    profile.dpi = 480;
    profile.language = "English";
    profile.model = "Pixel 7 (x)!";
    engine::Device::set_profile(profile);

    pool_ = std::make_unique<ConnectionPool>(net_test::fast_settings());
    auto& hooks = ClientHooks::Get();
    hooks.Send = [this](const std::string& url, IoCompletedDelegate onError, IoCompletedDelegate onReceive) {
      sent.push_back(url);
      pool_->Send(url, std::move(onError), std::move(onReceive), nullptr);
    };
    hooks.DisconnectAll = [this] { pool_->DisconnectAll(); };
    ClientRealmHooks::Reset();
    auto& realmHooks = ClientRealmHooks::Get();
    realmHooks.CreateGrid = [](int32_t x, int32_t y, VorudizovEdade::RegionGrid& regions) {
      return std::make_unique<ClientHexGrid>(x, y, regions);
    };
    realmHooks.IsConnected = [this](const std::string& url) { return pool_->IsConnected(url); };
    realmHooks.Disconnect = [this](const std::string& hostAndPort) { pool_->Disconnect(hostAndPort); };
    realmHooks.Now = [this] { return now; };
    events = std::make_shared<RecordingEvents>();
    realmHooks.MessageEvents = events;
    logToken_ = engine::log::add_listener(
        [this](std::string_view message, std::string_view, engine::log::Level) { logLines.emplace_back(message); });
  }

  void TearDown() override {
    engine::log::remove_listener(logToken_);
    if (ClientRealm* realm = realm_.get(); realm && !realm->Destroyed) realm->Destroy();
    realm_ = engine::Handle<ClientRealm>();
    pool_->DisconnectAll();
    ClientRealmHooks::Reset();
    server_.reset();
    ClientFixture::TearDown();
    pool_.reset();
  }

  static ScriptedRealmServer::Script DefaultScript(bool stateInSeparateReply = false) {
    ScriptedRealmServer::Script script;
    script.Layout = ScriptedRealmServer::fixture("realm/layout_mid_game_realm.txt");
    // Words are written with a blank after each, as the server writes them.
    script.Tuning = "DuelValues\n30 ";
    script.State = ScriptedRealmServer::fixture("realm/mid_game_state.txt");
    script.StateInSeparateReply = stateInSeparateReply;
    return script;
  }

  ClientRealm& Start(ScriptedRealmServer::Script script) {
    server_ = std::make_unique<ScriptedRealmServer>(net_test::authority().loopback(), std::move(script));
    Client::ClientSettings()->RealmBoxAddress = "127.0.0.1:" + std::to_string(server_->port());
    Client::ClientSettings()->SessionID = kSessionId;
    auto& object = engine::SceneObject::create("Realm");
    ClientRealm& realm = object.add_component<ClientRealm>();
    realm_ = engine::Handle<ClientRealm>(&realm);
    world().frame();  // start-up: Connect
    return realm;
  }

  // Runs frames until done (or the time runs out).
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < limit) {
      world().frame();
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }
  void RunFor(std::chrono::milliseconds span) {
    RunUntil([] { return false; }, span);
  }
  ClientRealm& Connected(bool stateInSeparateReply = false) {
    ClientRealm& realm = Start(DefaultScript(stateInSeparateReply));
    EXPECT_TRUE(RunUntil([&] { return realm.ConnectCompletedSent(); }));
    EXPECT_TRUE(server().wait_for_orders(2, 10s));
    // The orders the first state makes the realm state send settle first.
    RunFor(100ms);
    baseline = server().orders().size();
    return realm;
  }
  // The orders that arrived after Connected.
  std::vector<std::string> NewOrders() const {
    const auto all = server_->orders();
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(baseline, all.size())), all.end());
  }
  size_t baseline = 0;
  ScriptedRealmServer& server() { return *server_; }

  double now = 1.9e9;
  std::shared_ptr<RecordingEvents> events;
  std::vector<std::string> logLines;

 private:
  std::unique_ptr<ConnectionPool> pool_;
  std::unique_ptr<ScriptedRealmServer> server_;
  // The scene switch of a fatal error frees the controller.
  engine::Handle<ClientRealm> realm_;
  engine::log::ListenerToken logToken_ = 0;
};

TEST(ClientRealmDeviceName, KeepsLettersDigitsBracketsDashesAndBlanks) {
  const std::pair<std::string, std::string> cases[] = {
      {"Pixel 7 (x)!", "Pixel 7 (x)"},
      {"SM-G991B/DS", "SM-G991BDS"},
      {"Ünïcode;Phone\t2", "ncodePhone2"},
      {";;;", ""},
  };
  for (const auto& [raw, clean] : cases) EXPECT_EQ(ClientRealm::SanitiseDeviceName(raw), clean) << raw;
}

// The layout and the state are read into the realm whether they come in one
// reply or in two; ConnectCompleted follows once, after both.
TEST_F(RealmSessionTest, ConnectReadsTheRealmAndCompletesOnce) {
  for (const bool separate : {false, true}) {
    SCOPED_TRACE(separate ? "state in a reply of its own" : "one reply");
    ClientRealm& realm = Connected(separate);
    RunFor(150ms);
    const auto orders = server().orders();
    ASSERT_FALSE(orders.empty());
    EXPECT_EQ(orders.front(), kConnectLine);
    EXPECT_EQ(std::count(orders.begin(), orders.end(), "ConnectCompleted"), 1);

    ASSERT_NE(realm.RealmState(), nullptr);
    EXPECT_EQ(realm.RealmState()->LastStreamError(), std::nullopt) << *realm.RealmState()->LastStreamError();
    const ClientRealmState& state = *realm.RealmState();
    EXPECT_EQ(realm.Grid()->CellCountX, 40);
    EXPECT_EQ(realm.RegionGrid()->RegionCount, 25);
    EXPECT_TRUE(realm.UnlockContent);
    EXPECT_EQ(realm.Tuning().FriendlyDuelRequestTimeout(), 30);
    EXPECT_EQ(state.Season, SeasonType::Autumn);
    EXPECT_EQ(state.GetResourceAmount(ResourceType::Food), 3520);
    EXPECT_TRUE(dynamic_cast<ClientHexGrid*>(realm.Grid()));
    TearDown();
    SetUp();
  }
}

TEST_F(RealmSessionTest, OrderOfTheRealmStateArrivesUnchangedAndTheSessionIdIsNeverLogged) {
  ClientRealm& realm = Connected();
  realm.RealmState()->IssueSetSeasonOrder(SeasonType::Winter);
  realm.RealmState()->IssueRedeemVoucherCodeOrder("AB-12 cd");
  ASSERT_TRUE(server().wait_for_orders(baseline + 2, 10s));
  EXPECT_EQ(NewOrders(), (std::vector<std::string>{"SetSeason;2", "RedeemVoucherCode;AB-12 cd"}));

  // A failed reply is logged with its text, never with the session.
  now += 10;
  realm.OnProcessServerMessageError("General_Message_Disconnected");
  for (const auto& line : logLines) EXPECT_EQ(line.find(kSessionId), std::string::npos) << line;
  EXPECT_FALSE(logLines.empty());
}

TEST_F(RealmSessionTest, RefreshedSessionSetsAddressSessionAndAccountThenReloads) {
  Connected();
  server().send("REALM_BOX=10.0.0.9:4431\nSESSION=fresh-session=tail\nREALMID=77\nGUID= acc-42 \nOutpost_SESSION=other\n");
  ASSERT_TRUE(RunUntil([] { return Client::ClientSettings()->RealmBoxAddress == "10.0.0.9:4431"; }));
  EXPECT_EQ(Client::ClientSettings()->SessionID, "fresh-session");
  EXPECT_EQ(ClientComponent::MorbekID, "acc-42");
  // The reload waits for the end of the replies and then leaves the scene.
  EXPECT_EQ(TransitionScene::NextSceneName, Client::Instance().RealmSceneName());
  ClientComponent::MorbekID.clear();
}

TEST_F(RealmSessionTest, BroadcastsAndDuelStartReachTheirReceivers) {
  Connected();
  server().send("MotdMessage\nHello[ENDLINE]World\nLiveOpsMessage\nSale [ENDLINE] now\n");
  server().send("StartDuelBattle\n10.0.0.5:9000 ; Eirik the Red;v,8,0,1,15,0,-1,10,-1,2;x; realm-info ; 6\n");
  ASSERT_TRUE(RunUntil([&] { return events->Broadcasts.size() == 2 && events->Matches.size() == 1; }));
  EXPECT_EQ(events->Broadcasts[0], std::make_pair(std::string("Hello\nWorld"), RealmServerMessageType::MotdMessage));
  EXPECT_EQ(events->Broadcasts[1],
            std::make_pair(std::string("Sale [ENDLINE] now"), RealmServerMessageType::LiveOpsMessage));
  EXPECT_EQ(events->Matches[0], " Eirik the Red");
  EXPECT_EQ(Client::ClientSettings()->Battlefield, BattlefieldType::Village);
  EXPECT_EQ(Client::ClientSettings()->BattleBoxAddress, "10.0.0.5:9000");
  EXPECT_EQ(Client::ClientSettings()->EncryptedRealmInfo, "realm-info");
}

TEST_F(RealmSessionTest, BattleServerAddressIsTakenOnlyOncePerRequest) {
  ClientRealm& realm = Connected();
  ClientSetup& settings = *Client::ClientSettings();
  settings.BattleBoxAddress = "before";
  realm.ProcessServerMessage("BATTLE_BOX=10.1.1.1:7000=x\n");
  EXPECT_EQ(settings.BattleBoxAddress, "before");
  EXPECT_EQ(realm.BattlefieldToLoad(), BattlefieldType::None);

  realm.ProcessServerMessage("StartPvEBattle\nM01 ; encrypted-info \n");
  EXPECT_EQ(settings.EncryptedRealmInfo, "encrypted-info");
  realm.ProcessServerMessage("BATTLE_BOX=10.1.1.1:7000=x\nBATTLE_BOX=10.2.2.2:7000\n");
  EXPECT_EQ(settings.BattleBoxAddress, "10.1.1.1:7000");
  EXPECT_EQ(realm.BattlefieldToLoad(), settings.Battlefield);
}

TEST_F(RealmSessionTest, PingsOnlyAfterMoreThanTheIntervalAndOnlyWhileConnected) {
  ClientRealm& realm = Connected();
  const double sentAt = realm.LastPingSendTime;
  now = sentAt + ClientRealm::PingInterval;
  realm.SendKeepalive();
  now += 1;
  realm.SendKeepalive();
  ASSERT_TRUE(server().wait_for_orders(baseline + 1, 10s));
  ASSERT_TRUE(RunUntil([&] { return realm.PingTimeHistory().size() == 1; }));
  EXPECT_EQ(NewOrders(), (std::vector<std::string>{"Ping"}));
  EXPECT_EQ(realm.LastPingSendTime, sentAt + ClientRealm::PingInterval + 1);

  // Without a connection only the time is stamped (the pool reports the
  // connection as gone).
  ClientRealmHooks::Get().IsConnected = [](const std::string&) { return false; };
  ASSERT_FALSE(realm.ConnectedToServer());
  now += ClientRealm::PingInterval + 1;
  realm.SendKeepalive();
  EXPECT_EQ(realm.LastPingSendTime, now);
  RunFor(100ms);
  EXPECT_EQ(NewOrders(), (std::vector<std::string>{"Ping"}));
  EXPECT_EQ(realm.PingTimeHistory().size(), 1u);
}

TEST_F(RealmSessionTest, AnErrorRightAfterRegainingFocusIsForgivenOnce) {
  ClientRealm& realm = Connected();
  realm.OnApplicationFocus(true);
  now += 1;
  realm.OnProcessServerMessageError("Connection lost");
  EXPECT_FALSE(realm.ServerMessageError());
  EXPECT_TRUE(loginMessages.empty());
  // Fatal: the scene is left for the login scene with the message.
  realm.OnProcessServerMessageError("Connection lost");
  EXPECT_EQ(loginMessages, (std::vector<std::string>{"Connection lost"}));
}

TEST_F(RealmSessionTest, ErrorsOutsideTheFocusWindowAndSessionTimeoutsLeaveTheScene) {
  for (const std::string message : {"Connection lost", "ERROR SESSION_TIMEOUT"}) {
    SCOPED_TRACE(message);
    ClientRealm& realm = Connected();
    realm.OnApplicationFocus(true);
    now += ClientRealm::IgnoreServerConnectionErrorTimeout;
    realm.OnProcessServerMessageError(message);
    EXPECT_EQ(loginMessages, (std::vector<std::string>{message}));
    TearDown();
    SetUp();
  }
}

TEST_F(RealmSessionTest, BeforeTheLayoutOnlyKeyLinesAreReadAndUnknownMessagesAreErrors) {
  ClientRealm& realm = Start(ScriptedRealmServer::Script{});
  EXPECT_FALSE(realm.ProcessServerMessage("GUID=early\nMotdMessage\nignored\nGUID=late\n"));
  EXPECT_EQ(ClientComponent::MorbekID, "early");
  EXPECT_TRUE(events->Broadcasts.empty());
  EXPECT_THROW(realm.ProcessServerMessage("NoSuchMessage\n"), FormatError);
  // A malformed layout is refused before any realm is made.
  EXPECT_THROW(realm.ProcessServerMessage("ClientRealm\nNormal False\nv,8,0\nv,6\n300 12 4 4 None\n"), FormatError);
  EXPECT_EQ(realm.RealmState(), nullptr);
  ClientComponent::MorbekID.clear();
}

}  // namespace
