// The realm frame's order and gates, the login-server results, pings after
// clicks, failed replies and the device orders, against the scripted realm
// server.
#include "tests/realm_session/realm_session_fixture.h"

#include "shell/ClientProfile.h"

namespace {

using namespace realm_session_test;

// The calls of one frame of a drawn realm, after the frame's replies.
std::vector<std::string> DrawnFrameCalls() {
  return {"renderer.FrameStep", "people.Update", "animals.Update", "sound.Update"};
}

TEST_F(RealmSessionTest, FirstFrameUnloadsUnusedAssetsThenEveryNineHundredSeconds) {
  Start(ScriptedRealmServer::Script{});
  world().frame();  // the first frame step
  EXPECT_EQ(unloads, 1);
  world().frame(890);
  EXPECT_EQ(unloads, 1);
  world().frame(20);
  EXPECT_EQ(unloads, 2);
}

TEST_F(RealmSessionTest, DrawnRealmStepsRendererSpritesAndSoundInOrderAndTearsThemDown) {
  ClientRealm& realm = Connected();
  ASSERT_NE(realm.RealmRenderer(), nullptr);
  ASSERT_NE(realm.RealmSound(), nullptr);
  EXPECT_EQ(realm.ClientSpritesMap().size(), 2u);
  calls->Calls.clear();
  world().frame();
  EXPECT_EQ(calls->Calls, DrawnFrameCalls());

  calls->Calls.clear();
  realm.Destroy();
  EXPECT_EQ(calls->Calls,
            (std::vector<std::string>{"renderer.Destroy", "sound.Release", "people.Destroy", "animals.Destroy"}));
  EXPECT_TRUE(realm.ClientSpritesMap().empty());
  EXPECT_EQ(realm.RealmState(), nullptr);
}

TEST_F(RealmSessionTest, DisplayGroupNodesAreMadeOnFirstUseAndKept) {
  ClientRealm& realm = Connected();
  engine::SceneObject& mobiles = realm.MobilesGroupNode();
  EXPECT_EQ(mobiles.name(), "Mobiles");
  EXPECT_EQ(mobiles.transform().parent(), nullptr);
  EXPECT_EQ(&realm.MobilesGroupNode(), &mobiles);
  EXPECT_EQ(realm.EffectsGroupNode().name(), "Effects");
  EXPECT_NE(&realm.EffectsGroupNode(), &mobiles);
}

// The push-notification token follows ConnectCompleted in the frame the realm
// is known; the realm parts wait for the renderer the first season makes.
TEST_F(RealmSessionTest, ConnectCompletedCarriesThePushTokenOnce) {
  ClientComponent::PushNotificationToken = "push-token-1";
  Connected(true);
  RunFor(100ms);
  ClientComponent::PushNotificationToken.clear();
  const auto orders = server().orders();
  const auto completed = std::find(orders.begin(), orders.end(), "ConnectCompleted");
  ASSERT_NE(completed, orders.end());
  ASSERT_NE(completed + 1, orders.end());
  EXPECT_EQ(*(completed + 1), "PushNotificationToken;push-token-1;Android;en");
  EXPECT_EQ(std::count(orders.begin(), orders.end(), "PushNotificationToken;push-token-1;Android;en"), 1);
}

TEST_F(RealmSessionTest, PendingBattleShowsTheOverlayFirstAndLeavesOnceItIsFullyVisible) {
  struct Case {
    bool pvp;
    LoadingPanelIcon icon;
  };
  for (const Case c : {Case{false, LoadingPanelIcon::RoundShield}, Case{true, LoadingPanelIcon::KiteShield}}) {
    SCOPED_TRACE(c.pvp ? "duel" : "battle");
    auto overlay = WithOverlay();
    overlay->HoldFading = true;
    ClientRealm& realm = Connected();
    Client::ClientSettings()->Battlefield = BattlefieldType::Beach;
    const int disconnectsBefore = disconnects;
    if (c.pvp)
      realm.LoadPvPBattleLevel();
    else
      realm.LoadBattleLevel();
    EXPECT_EQ(realm.BattlefieldToLoad(), BattlefieldType::Beach);
    EXPECT_EQ(disconnects - disconnectsBefore, c.pvp ? 1 : 0);

    // Hidden: shown fading in, and the rest of the frame runs.
    calls->Calls.clear();
    world().frame();
    EXPECT_EQ(overlay->Shows, (std::vector<std::pair<LoadingPanelIcon, bool>>{{c.icon, true}}));
    EXPECT_EQ(calls->Calls, DrawnFrameCalls());
    // Still fading in: the frame goes on.
    calls->Calls.clear();
    world().frame();
    EXPECT_EQ(calls->Calls, DrawnFrameCalls());
    EXPECT_TRUE(TransitionScene::NextSceneName.empty());
    // Fully visible: the battle scene, and the frame ends.
    overlay->Fading = false;
    calls->Calls.clear();
    world().frame();
    EXPECT_EQ(calls->Count("renderer.FrameStep"), 0u);
    EXPECT_EQ(TransitionScene::NextSceneName, Client::BattleSceneName(BattlefieldType::Beach, SeasonType::Autumn));
    TearDown();
    SetUp();
  }
}

TEST_F(RealmSessionTest, LogOutClearsTheStoredSessionAndASceneReloadKeepsIt) {
  // The login scene's flag, counted across both scenes of the test.
  int& loggedOut = account.LoggedOutInRealm;
  ClientRealm& realm = Connected();
  ClientProfile::SetLastSession("resume-me");
  const std::string scene = engine::Scenes::active().name();
  realm.ReloadScene = true;
  world().frame();
  EXPECT_EQ(ClientProfile::LastSession(), "resume-me");
  EXPECT_EQ(engine::Scenes::active().name(), Client::TransitionSceneName);
  EXPECT_EQ(TransitionScene::NextSceneName, scene);
  EXPECT_EQ(loggedOut, 0);
  TearDown();
  SetUp();

  auto overlay = WithOverlay();
  ClientRealm& again = Connected();
  ClientProfile::SetLastSession("resume-me");
  again.Logout = true;
  world().frame();
  EXPECT_EQ(overlay->Shows, (std::vector<std::pair<LoadingPanelIcon, bool>>{{LoadingPanelIcon::Banner, true}}));
  EXPECT_EQ(ClientProfile::LastSession(), "resume-me");
  world().frame();
  EXPECT_EQ(ClientProfile::LastSession(), "");
  EXPECT_EQ(loggedOut, 1);
  EXPECT_EQ(loginMessages, (std::vector<std::string>{""}));
  EXPECT_EQ(TransitionScene::NextSceneName, Client::LoginSceneName);
}

// A reconnect asks the login server and ends the frame: the reply that came
// meanwhile waits for the next frame. A failed refresh leaves for the login
// scene with the error texts.
TEST_F(RealmSessionTest, ReconnectEndsTheFrameBeforeRepliesAndAFailedRefreshLeaves) {
  auto panels = WithPanels();
  ClientRealm& realm = Connected(DefaultScript(false, false));
  server().send("MotdMessage\nwaiting\n");
  std::this_thread::sleep_for(300ms);
  realm.TryReconnectRealm = true;
  world().frame();
  EXPECT_EQ(login->RefreshRequests, (std::vector<std::string>{kSessionId}));
  EXPECT_FALSE(realm.TryReconnectRealm);
  EXPECT_TRUE(panels->Motds.empty());
  // (The refresh's answer is taken away here, so that the frame goes on.)
  ASSERT_TRUE(login->Update().has_value());
  world().frame();
  EXPECT_EQ(panels->Motds, (std::vector<std::string>{"waiting"}));

  login->FailNextWith = std::vector<std::string>{"Session expired", "Try again"};
  realm.TryReconnectRealm = true;
  world().frame();
  engine::Handle<ClientRealm> handle(&realm);
  world().frame();
  EXPECT_EQ(loginMessages, (std::vector<std::string>{"Session expired, Try again"}));
  EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(RealmSessionTest, BattleServerAddressComesFromTheLoginServerAndItsFailureShowsAWarning) {
  auto panels = WithPanels();
  ClientRealm& realm = Connected(DefaultScript(false, false));
  login->FailNextWith = std::vector<std::string>{"No battle server"};
  login->FailureId = LocalizedStringID::General_Message_Disconnected;
  realm.StartPvEBattle("M01", "info-1");
  EXPECT_TRUE(realm.RequestingBattleServerAddress());
  EXPECT_FALSE(realm.BattleIsPVP());
  EXPECT_EQ(login->BattleServerRequests, (std::vector<std::string>{kSessionId}));
  world().frame();
  EXPECT_EQ(panels->Warnings, (std::vector<LocalizedStringID>{LocalizedStringID::General_Message_Disconnected}));
  EXPECT_TRUE(loginMessages.empty());
  // The request stays open: the next answer is taken.
  EXPECT_TRUE(realm.RequestingBattleServerAddress());
  login->BattleBoxAddress = "10.3.3.3:7100";
  realm.StartPvEBattle("M01", "info-2");
  Client::ClientSettings()->Battlefield = BattlefieldType::Forest;
  world().frame();
  EXPECT_EQ(Client::ClientSettings()->BattleBoxAddress, "10.3.3.3:7100");
  EXPECT_EQ(Client::ClientSettings()->EncryptedRealmInfo, "info-2");
  // No overlay: the battle gate leaves in the same frame.
  EXPECT_EQ(TransitionScene::NextSceneName, Client::BattleSceneName(BattlefieldType::Forest, SeasonType::Autumn));
}

// While the tutorial runs, any failed login-server call leaves the scene.
TEST_F(RealmSessionTest, AFailedLoginServerCallDuringTheTutorialLeavesForTheLoginScene) {
  auto panels = WithPanels();
  ClientRealm& realm = Connected();
  ASSERT_TRUE(realm.RealmState()->TutorialActive());
  login->FailNextWith = std::vector<std::string>{"No battle server", "Later"};
  realm.StartPvEBattle("M01", "info-1");
  world().frame();
  EXPECT_TRUE(panels->Warnings.empty());
  EXPECT_EQ(loginMessages, (std::vector<std::string>{"No battle server, Later"}));
}

TEST_F(RealmSessionTest, AButtonClickPingsOnlyAfterTheIntervalAndClearsTheFlag) {
  ClientRealm& realm = Connected();
  UIButtonClick::WasAnyButtonClicked = true;
  world().frame();
  EXPECT_FALSE(UIButtonClick::WasAnyButtonClicked);
  now = realm.LastPingSendTime + ClientRealm::PingInterval + 1;
  UIButtonClick::WasAnyButtonClicked = true;
  world().frame();
  EXPECT_FALSE(UIButtonClick::WasAnyButtonClicked);
  ASSERT_TRUE(server().wait_for_orders(baseline + 1, 10s));
  RunFor(100ms);
  EXPECT_EQ(NewOrders(), (std::vector<std::string>{"Ping"}));
}

TEST_F(RealmSessionTest, SessionTimeoutShowsTheDisconnectPanelWhenThereIsOne) {
  auto panels = WithPanels();
  ClientRealm& realm = Connected();
  realm.OnProcessServerMessageError(std::string("SESSION_TIMEOUT ") + kSessionId);
  EXPECT_EQ(panels->Disconnects, 1);
  EXPECT_FALSE(realm.ServerMessageError());
  EXPECT_TRUE(loginMessages.empty());
  EXPECT_FALSE(realm.Destroyed);
  // Neither the message's session id nor the id itself reaches the log.
  ASSERT_FALSE(logLines.empty());
  for (const auto& line : logLines) EXPECT_EQ(line.find(kSessionId), std::string::npos) << line;
}

// A fatal failure shows the overlay at once and leaves for the login scene
// once, however many failures the batch holds.
TEST_F(RealmSessionTest, AFatalReplyFailureShowsTheOverlayAtOnceAndLeavesOnce) {
  auto overlay = WithOverlay();
  ClientRealm& realm = Connected();
  engine::Handle<ClientRealm> handle(&realm);
  server().shut_down();
  realm.RealmState()->IssueSetSeasonOrder(SeasonType::Winter);
  realm.RealmState()->IssueRedeemVoucherCodeOrder("AB-1");
  ASSERT_TRUE(RunUntil([&] { return !handle.get(); }));
  ASSERT_FALSE(overlay->Shows.empty());
  EXPECT_EQ(overlay->Shows.back(), std::make_pair(LoadingPanelIcon::Banner, false));
  EXPECT_EQ(loginMessages.size(), 1u);
  EXPECT_EQ(TransitionScene::NextSceneName, Client::LoginSceneName);
}

TEST_F(RealmSessionTest, DeviceIdentifierOrderSaysWhetherItChangedAndStartsOneLegalUpdate) {
  struct Updater : test_support::NullLegalServiceUpdater {
    explicit Updater(std::vector<std::string>& log) : Log(log) {}
    void AutomaticUpdateLegalDocumentation(const std::string& userId, std::function<void()> finished) override {
      Log.push_back("update " + userId);
      Finished = std::move(finished);
    }
    void Destroy() override { Log.push_back("destroy"); }
    std::vector<std::string>& Log;
    std::function<void()> Finished;
  };
  std::vector<std::string> log;
  Updater* last = nullptr;
  realmAccount.LegalUpdaters = [&] {
    auto made = std::make_unique<Updater>(log);
    last = made.get();
    return made;
  };
  ClientRealm::UserDeviceIdentifier() = "old-device";
  ClientRealm& realm = Connected();
  realm.SetUserDeviceIdentifier("");
  // An identifier that would split the order line is refused.
  realm.SetUserDeviceIdentifier("device;9");
  EXPECT_EQ(ClientRealm::UserDeviceIdentifier(), "old-device");
  realm.SetUserDeviceIdentifier("device-9");
  realm.SetUserDeviceIdentifier("device-9");
  ASSERT_TRUE(server().wait_for_orders(baseline + 2, 10s));
  EXPECT_EQ(NewOrders(), (std::vector<std::string>{"TrakoraDeviceID;device-9;True", "TrakoraDeviceID;device-9;False"}));
  EXPECT_EQ(ClientRealm::UserDeviceIdentifier(), "device-9");
  ASSERT_NE(last, nullptr);
  last->Finished();
  EXPECT_EQ(log, (std::vector<std::string>{"update device-9", "destroy"}));
  ClientRealm::UserDeviceIdentifier().clear();
}

TEST_F(RealmSessionTest, TransactionAuthorisationIsSentWhileConnectedElseQueuedForTheNextConnect) {
  ClientRealm& realm = Connected();
  Client::Instance().QueueTransactionAuthorizationMessage(TransactionAuthorizationType::UserDeclined);
  realm.QueueTransactionAuthorizationResultMessage(true);
  ASSERT_TRUE(server().wait_for_orders(baseline + 1, 10s));
  EXPECT_EQ(NewOrders(), (std::vector<std::string>{"ShopTransactionAuthorizationResult;True"}));
  EXPECT_EQ(Client::Instance().GetPendingQueuedAuthorizationMessage(), TransactionAuthorizationType::None);

  transport.ReportsDisconnected = true;
  for (const bool authorised : {true, false}) {
    realm.QueueTransactionAuthorizationResultMessage(authorised);
    const auto queued = authorised ? TransactionAuthorizationType::UserValidated : TransactionAuthorizationType::UserDeclined;
    EXPECT_EQ(Client::Instance().GetPendingQueuedAuthorizationMessage(), queued);
    EXPECT_NE(realm.ConnectLine().find(authorised ? ";UserValidated;" : ";UserDeclined;"), std::string::npos);
  }
  RunFor(100ms);
  EXPECT_EQ(NewOrders().size(), 1u);
}

}  // namespace

namespace {

// Until a renderer is installed the realm counts as drawn once it exists.
TEST_F(RealmSessionTest, WithoutARendererInstalledTheRealmStillRunsItsFrame) {
  rendering.MakesRenderer = false;
  ClientRealm& realm = Connected();
  EXPECT_EQ(realm.RealmRenderer(), nullptr);
  EXPECT_TRUE(realm.ConnectCompletedSent());
  calls->Calls.clear();
  world().frame();
  EXPECT_EQ(calls->Calls, (std::vector<std::string>{"people.Update", "animals.Update", "sound.Update"}));
}

}  // namespace

namespace {

TEST_F(RealmSessionTest, ANewCrestRebuildsTheApplicationsCrestTextures) {
  ClientRealm& realm = Connected();
  CrestConfig crest;
  crest.AttributeValues = std::vector<int32_t>{3, 1, 4, 1, 5, 9};
  realm.RealmState()->SetCrestSetup(crest);
  EXPECT_EQ(Client::Instance().CrestAttributes(), (std::vector<int32_t>{3, 1, 4, 1, 5, 9}));
  EXPECT_NE(Client::Instance().ClientCrestBannerTexture, nullptr);
}

}  // namespace

namespace realm_session_test {
namespace {

// The stand-ins' realm server answers the mission order with the mission's
// battle: the realm then asks the login server for a battle server, with the
// realm information the server gave for this battle.
TEST_F(RealmSessionTest, TheStandInRealmAnswersAMissionOrderWithItsBattle) {
  ScriptedRealmServer::Script script = DefaultScript(false, false);
  script.Mission = "M01";
  ClientRealm& realm = Connected(script);
  ASSERT_NE(realm.RealmState(), nullptr);
  realm.RealmState()->IssueStartMission(::MissionType::Challenging);
  ASSERT_TRUE(RunUntil([&] { return !login->BattleServerRequests.empty(); }));
  EXPECT_EQ(NewOrders(), (std::vector<std::string>{"StartMission;1"}));
  EXPECT_EQ(Client::ClientSettings()->EncryptedRealmInfo, "stand-in-mission-1");
  EXPECT_EQ(login->BattleServerRequests, (std::vector<std::string>{kSessionId}));
}

// So does it a bandit camp's Battle: the camp's structure action is the way
// a player in the stand-ins' realm reaches a battle.
TEST_F(RealmSessionTest, TheStandInRealmAnswersACampsBattleWithTheMission) {
  ScriptedRealmServer::Script script = DefaultScript(false, false);
  script.Mission = "M01";
  ClientRealm& realm = Connected(script);
  realm.SendClientMessage("StructureAction;Battle;8;6;-1;-1");
  ASSERT_TRUE(RunUntil([&] { return !login->BattleServerRequests.empty(); }));
  EXPECT_EQ(Client::ClientSettings()->EncryptedRealmInfo, "stand-in-mission-1");
}

}  // namespace
}  // namespace realm_session_test
