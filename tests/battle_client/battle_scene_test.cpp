// The battle scene controller without a network: its outgoing lines and
// their batching, the reading of the battle server's messages, the phase
// hand-over, the way back to the realm through the login server, the error
// paths, pause, touches and the surrender panel.
#include <gtest/gtest.h>

#include "battle/client/ClientBattle.h"
#include "engine/core/time.h"
#include "engine/ui/controls.h"
#include "engine/ui/widget.h"
#include "shell/Client.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle_client/battle_scene_fixture.h"
#include "text/LocalizedStringID.h"

namespace battle_client_test {
namespace {

using PhaseType = ClientBattle::PhaseType;

std::string Text(LocalizedStringID id) {
  // Looks the text up in the language table, so expectations compare with what the table holds,
  // not with a fixed wording.
  return std::string(Client::Instance().LanguageManager().GetLocalizedString(id));
}

// A duel's simulation (no computer player) of two small armies.
std::unique_ptr<VozazaradAderaz::BattleSimulation> DuelSimulation(bool pvp = true) {
  battle_test::SimulationOptions options;
  options.isPVP = pvp;
  return battle_test::MakeSimulation(options);
}

TEST_F(BattleSceneTest, TheFirstLineIsConnectAtStepZeroWithTheRealmInformationUnchanged) {
  TestBattle& b = Start();
  ASSERT_EQ(Packets().size(), 1u);
  EXPECT_EQ(Packets()[0], std::string("Msg 0\n0,Connect,") + kRealmInfo);
  // A search limited to position 0 can match only at the very start, so this checks the address as
  // a prefix.
  EXPECT_EQ(transport.Sent[0].rfind(std::string("http://") + kBattleBox + "/", 0), 0u);
  EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Connecting);
  EXPECT_EQ(b.LocalClientID, -1);
  EXPECT_FALSE(b.IsConnectedToServer());
  EXPECT_TRUE(b.ShowBanners);
  EXPECT_TRUE(b.PlayerZoomEnabled);
  EXPECT_TRUE(b.KeyboardEnabled);
}

// One message may be in flight at a time. Lines issued meanwhile collect in the waiting text and
// leave under a single header once the acknowledgement is in.
TEST_F(BattleSceneTest, LinesQueuedWhileAMessageIsInFlightLeaveTogetherInQueueOrder) {
  TestBattle& b = Start();
  b.IsPvP = true;
  auto simulation = DuelSimulation();
  // Brings the simulation to step 845, the number that then stands in front of both order lines.
  simulation->Update(845, {});
  b.UseSimulation(std::move(simulation));

  b.IssueOrder("RangeAttack 12 30");
  b.IssueChargeBoostOrder(12);
  world().frame();
  EXPECT_EQ(Packets().size(), 1u) << "nothing leaves while Connect awaits its acknowledgement";

  // The id is that of "Msg 0", the Connect message; the frame after it sends what has been
  // waiting.
  Acknowledge(b, 0);
  world().frame();
  ASSERT_EQ(Packets().size(), 2u);
  EXPECT_EQ(Packets()[1], "Msg 1\n845,Order,RangeAttack 12 30\n845,Order,ChargeBoost 12");
  EXPECT_TRUE(b.WaitingClientMessage().empty());
  // A further frame shows that the sent lines are not sent again.
  world().frame();
  EXPECT_EQ(Packets().size(), 2u);
}

TEST_F(BattleSceneTest, EveryIssuerWritesItsOrderText) {
  TestBattle& b = Start();
  b.IsPvP = true;
  // The new simulation has not been stepped, so each line starts with 0. No frame runs either,
  // which keeps all lines in the waiting text to be compared at once.
  b.UseSimulation(DuelSimulation());
  const auto& left = *b.Simulation()->Battlefield().LeftArmy->Units[0];
  const auto& right = *b.Simulation()->Battlefield().RightArmy->Units[0];
  const std::string l = std::to_string(left.UniqueID), r = std::to_string(right.UniqueID);

  b.IssueApplyPowerOrder(PowerType::TakeAim, 7);
  b.IssueApplyPowerOrder(PowerType::Overwhelm);
  b.IssueRangeAttackOrder(left, &right);
  // Without a target the order still has its second field, written as -1, whereas a power without
  // a unit simply ends after the power's number.
  b.IssueRangeAttackOrder(left, nullptr);
  b.IssueChangeSlotOrder(4, 1, 2);
  b.IssueFireArtilleryOrder(9, Vector2D(Fixed32::FromRaw(655360), Fixed32::FromRaw(-65536)));
  b.IssueTauntOrder(left, right);
  b.IssueStartActiveSkillOrder(3);
  // The fixed-point value travels as its raw integer: 196608 goes in and "ArmiesWaitTime 196608"
  // comes out.
  b.IssueSetArmiesWaitTimeOrder(Fixed32::FromRaw(196608));
  b.IssueEnableAIPlayersOrder(false);
  b.IssueInfoMessage("tutorial step 3");
  const std::string expected = "0,Order,Power " + std::to_string(static_cast<int>(PowerType::TakeAim)) + " 7\n" +
                               "0,Order,Power " + std::to_string(static_cast<int>(PowerType::Overwhelm)) + "\n" +
                               "0,Order,RangeAttack " + l + " " + r + "\n" +
                               "0,Order,RangeAttack " + l + " -1\n" +
                               "0,Order,ChangeSlot 4 1 2\n" +
                               "0,Order,FireArtillery 9 " +
                               Vector2D(Fixed32::FromRaw(655360), Fixed32::FromRaw(-65536)).Serialize() + "\n" +
                               "0,Order,Taunt " + l + " " + r + "\n" +
                               "0,Order,StartActiveSkill 3\n" +
                               "0,Order,ArmiesWaitTime 196608\n" +
                               "0,Order,EnableAIPlayers False\n" +
                               "0,Info,tutorial step 3";
  EXPECT_EQ(b.WaitingClientMessage(), expected);
}

TEST_F(BattleSceneTest, AMissionCarriesAnOrderOutAtOnceForTheLocalArmyADuelOnlySendsIt) {
  for (const bool pvp : {false, true}) {
    SCOPED_TRACE(pvp);
    TestBattle& b = Start();
    b.IsPvP = pvp;
    // Client 1 plays the right army, which is why the order carried out locally is reported as
    // "right".
    b.LocalClientID = 1;
    b.UseSimulation(DuelSimulation(pvp));
    std::vector<std::string> executed;
    b.Simulation()->ExecuteOrderEvent.add([&](const std::string& text, bool leftSide) {
      executed.push_back(text + (leftSide ? " left" : " right"));
    });
    b.IssueChargeBoostOrder(3);
    // Only the mission carries the order out at once. The waiting text checked next is the same in
    // both rounds, so the server is told either way.
    EXPECT_EQ(executed, pvp ? std::vector<std::string>{} : std::vector<std::string>{"ChargeBoost 3 right"});
    EXPECT_EQ(b.WaitingClientMessage(), "0,Order,ChargeBoost 3");
    // Releases the simulation, whose listener refers to the local vector, before that vector goes
    // out of scope, and clears the way for the next round's controller.
    b.Destroy();
  }
}

TEST_F(BattleSceneTest, ServerMessageTypesGoToThePhaseAndAnUnhandledOneEndsTheMessage) {
  struct Case {
    const char* name;
    // The answer the recording phase gives for every type it is offered; false makes the
    // controller drop whatever follows in the message.
    bool phaseHandles;
    std::string message;
    std::vector<std::string> calls;
    std::vector<std::string> shown;
  };
  // In the unhandled case the phase reads "0" and declines, so "later" is not shown. The live-ops
  // case declines too, yet its text appears because the controller reads that type itself. A
  // payload that throws has already been consumed, so reading resumes at the next type.
  const std::vector<Case> cases = {
      {"each type's payload is read by the phase", true, "SetupBattle\nsetup\nTimeSync\n50",
       {"connecting.SetupBattle setup", "connecting.TimeSync 50"}, {}},
      {"a line naming no type is skipped", true, "Hello\n7\nTimeSync\n50", {"connecting.TimeSync 50"}, {}},
      {"numbers name no type", true, "3\nTimeSync\n50", {"connecting.TimeSync 50"}, {}},
      {"an unhandled type drops the rest", false, "BattleOrder\n0\nLiveOpsMessage\nlater", {"connecting.BattleOrder 0"}, {}},
      {"a failing payload is swallowed and reading goes on", true, "TimeSync\nthrow\nTimeSync\n9",
       {"connecting.TimeSync throw", "connecting.TimeSync 9"}, {}},
      {"live-ops text is the controller's, in any phase", false, "LiveOpsMessage\nServer restarts soon\nTimeSync\n1",
       {"connecting.TimeSync 1"}, {"live: Server restarts soon +10"}},
      {"a live-ops text id shows its text", true, "LiveOpsMessage\nunable_to_load_realm",
       {}, {"live: " + Text(LocalizedStringID::UNABLE_TO_LOAD_REALM) + " +10"}},
      // The bar shows table texts, where "_" is a no-break space: the
      // server's own text keeps its low line.
      {"a server's live-ops text keeps its low line", true, "LiveOpsMessage\nDouble_XP weekend",
       {}, {"live: Double[_]XP weekend +10"}},
      {"empty lines are skipped", true, "\n\nTimeSync\n2\n", {"connecting.TimeSync 2"}, {}},
  };
  TestBattle& b = Start(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run on one controller and share its logs, so both are emptied before each message.
    phases->Calls.clear();
    bars().Shown.clear();
    phases->Handles = c.phaseHandles;
    EXPECT_FALSE(b.ProcessServerMessage(c.message));
    std::vector<std::string> calls;
    for (const auto& call : phases->Calls)
      if (call.find(".Update") == std::string::npos) calls.push_back(call);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(bars().Shown, c.shown);
  }
}

TEST_F(BattleSceneTest, ABattleOrderInTheConsumablesPhaseDropsTheRestOfItsMessage) {
  TestBattle& b = Start();
  b.StartPhase(PhaseType::Consumables, 30);
  // The real consumables phase does not handle this type, so the live-ops text behind it is lost
  // with the rest of the message.
  b.ProcessServerMessage("BattleOrder\n0\n845\nTrue\nChargeBoost 12\nLiveOpsMessage\nshown only when read");
  EXPECT_TRUE(bars().Shown.empty());
  // The same text sent alone does appear, which shows that the bar stayed empty above because of
  // the order in front of it.
  b.ProcessServerMessage("LiveOpsMessage\nshown only when read");
  EXPECT_EQ(bars().Shown, (std::vector<std::string>{"live: shown only when read +10"}));
}

TEST_F(BattleSceneTest, WithoutASetupWithinTheConnectTimeTheLoginSceneLoads) {
  Start();
  // Nine one-second frames leave the connecting phase running; the tenth uses up its time.
  world().frames(9, 1.0);
  EXPECT_EQ(TransitionScene::NextSceneName, "");
  world().frame(1.0);
  EXPECT_EQ(TransitionScene::NextSceneName, Client::LoginSceneName);
  // Running out of connect time leads to login without a message, unlike a reply error during the
  // battle.
  EXPECT_TRUE(loginMessages.empty());
}

TEST_F(BattleSceneTest, PhasesHandOverInOrderAndTheOutcomeReachesTheVictoryPhase) {
  for (const bool pvp : {false, true}) {
    SCOPED_TRACE(pvp);
    phases->Calls.clear();
    TestBattle& b = Start(true);
    b.IsPvP = pvp;
    b.Connecting->SetConnected(25);
    // With no time left and the setup marked as received, the phase ends in its own Update during
    // the next frame.
    b.Connecting->SetTimeLeft(0);
    world().frame();
    EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Consumables);
    // These are the 25 seconds given to SetConnected above.
    EXPECT_EQ(b.CurrentPhase()->TimeLeft(), 25);
    EXPECT_LT(ClientComponent::TimeSinceConnect(), 0.1f) << "the consumables phase starts the connect clock anew";

    // Calls the controller's end-of-phase step directly instead of waiting the time out; the
    // battle phase has no time limit to wait for.
    b.OnPhaseDurationEnded();
    EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Battle);
    EXPECT_EQ(b.CurrentPhase()->TimeLeft(), ClientBattle::UnlimitedPhaseTime);

    // Step 812, winner 0 and no surrendering client, written as -1; the victory phase has to
    // receive these same values.
    b.Fight->SetOutcome(812, 0, -1, true);
    b.OnPhaseDurationEnded();
    EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Victory);
    EXPECT_EQ(b.CurrentPhase()->TimeLeft(), ClientBattleVictoryPhase::Duration);
    // A duel never sends a mission's outcome line.
    EXPECT_EQ(phases->Calls.back(), std::string("victory.created 812 0 -1") + (pvp ? " nosend" : " send"));
    EXPECT_NE(std::find(phases->Calls.begin(), phases->Calls.end(), "connecting.Destroy"), phases->Calls.end());

    // The end of the victory phase starts the way back: the realm's address is requested with the
    // current session.
    b.OnPhaseDurationEnded();
    EXPECT_TRUE(b.RequestingRealmServerAddress());
    EXPECT_EQ(login().RealmAddressRequests, std::vector<std::string>{kSession});
    b.Destroy();
    // The login client outlives the round, so a request left here would be counted in the next
    // one.
    login().RealmAddressRequests.clear();
  }
}

TEST_F(BattleSceneTest, APhaseThatEndsItselfInItsOwnUpdateIsReplacedSafely) {
  TestBattle& b = Start(true);
  b.Connecting->SetConnected(5);
  // So little time that the next frame uses it up while the phase's own Update is still running.
  b.Connecting->SetTimeLeft(0.01f);
  world().frame();  // the connecting phase's own Update starts the consumables phase
  EXPECT_EQ(b.CurrentPhaseType(), PhaseType::Consumables);
  world().frame();
  // The new phase gets its updates from the next frame on, with game time running.
  EXPECT_EQ(phases->Calls.back(), "consumables.Update 1");
}

// A reply error: back to the login scene, or (while connecting or after
// the fight) back to the realm.
struct ReplyErrorCase {
  PhaseType phase;
  bool toLogin;
};
class BattleReplyErrorTest : public BattleSceneTest, public ::testing::WithParamInterface<ReplyErrorCase> {};

TEST_P(BattleReplyErrorTest, GoesToLoginInBattleAndConsumablesAndToTheRealmInConnectingAndVictory) {
  const ReplyErrorCase c = GetParam();
  TestBattle& b = Start();
  // Turns null when the controller is destroyed, so the test can ask whether the scene is gone
  // without touching the reference.
  engine::Handle<TestBattle> handle(&b);
  if (c.phase != PhaseType::Connecting) b.StartPhase(c.phase, 100);
  // A side other than -1, so that the reset on the way to the realm can be seen.
  b.LocalClientID = 0;
  // The failure is only noted here; the controller acts on it in the next frame.
  FailReply(b, "General_Message_Timeout");
  world().frame();
  if (c.toLogin) {
    EXPECT_EQ(loginMessages, std::vector<std::string>{Text(LocalizedStringID::General_Message_Timeout)});
    EXPECT_EQ(TransitionScene::NextSceneName, Client::LoginSceneName);
    EXPECT_TRUE(login().RealmAddressRequests.empty());
    EXPECT_EQ(handle.get(), nullptr) << "the battle scene is gone";
  } else {
    // Stops the test before the reference is read if the controller has gone after all.
    ASSERT_NE(handle.get(), nullptr);
    EXPECT_EQ(b.LocalClientID, -1);
    EXPECT_FALSE(b.ServerMessageError());
    EXPECT_TRUE(loginMessages.empty());
    EXPECT_EQ(login().RealmAddressRequests, std::vector<std::string>{kSession});
    EXPECT_EQ(TransitionScene::NextSceneName, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Phases, BattleReplyErrorTest,
                         ::testing::Values(ReplyErrorCase{PhaseType::Connecting, false},
                                           ReplyErrorCase{PhaseType::Consumables, true},
                                           ReplyErrorCase{PhaseType::Battle, true},
                                           ReplyErrorCase{PhaseType::Victory, false}));

TEST_F(BattleSceneTest, BattleServerErrorsOnTheWayBackToTheRealmDoNotSendThePlayerToLogin) {
  TestBattle& b = Start();
  b.StartPhase(PhaseType::Victory);
  // After the fight the first failure is itself the start of the way back to the realm, so a
  // request is open after one frame.
  FailReply(b, "General_Message_Disconnected");
  world().frame();
  ASSERT_TRUE(b.RequestingRealmServerAddress());
  // The dead battle server's next failures (resends, keep-alive).
  FailReply(b, "General_Message_Disconnected");
  FailReply(b, "General_Message_Timeout");
  world().frame();
  EXPECT_TRUE(loginMessages.empty());
  EXPECT_FALSE(b.ServerMessageError());
  login().Answer("REALM_BOX=realm.test:4430");
  // One frame takes the answer and the next one loads the scene, hence two.
  world().frame();
  world().frame();
  EXPECT_EQ(TransitionScene::NextSceneName, Client::Instance().RealmSceneName());
}

TEST_F(BattleSceneTest, NothingMoreIsSentAfterAnErrorThatGoesToLogin) {
  TestBattle& b = Start();
  b.StartPhase(PhaseType::Battle, 100);
  // Without this acknowledgement the order below would be held back anyway, and its absence from
  // the packets would prove nothing.
  Acknowledge(b, 0);
  FailReply(b, "General_Message_Disconnected");
  // Queued before the error is read: it must not leave either.
  b.IssueChargeBoostOrder(2);
  world().frame();
  world().frame();
  EXPECT_EQ(TransitionScene::NextSceneName, Client::LoginSceneName);
  // The single packet is the Connect line sent by Start.
  EXPECT_EQ(Packets().size(), 1u);
}

TEST_F(BattleSceneTest, TheRealmAddressComesOnlyFromTheReplyToTheScenesOwnRequest) {
  TestBattle& b = Start();
  // No request under way: a login reply changes nothing.
  b.ParseLoginClientResult([] {
    LoginClient::LoginCallResult r(LoginClient::ReturnCode::Success, LoginClient::OperationType::GetRealmServerAddress);
    r.ReturnValue = "REALM_BOX=x";
    return r;
  }());
  EXPECT_EQ(Client::ClientSettings()->RealmBoxAddress, "realm.before:4430");
  EXPECT_FALSE(b.MustExitToRealm());

  b.StartPhase(PhaseType::Victory);
  b.OnPhaseDurationEnded();
  ASSERT_TRUE(b.RequestingRealmServerAddress());
  // The battle server's stream never sets the session or the address.
  b.ProcessServerMessage("SESSION=stolen\nx_SESSION=other\nREALM_BOX=evil.example:1");
  EXPECT_EQ(Client::ClientSettings()->SessionID, kSession);
  EXPECT_EQ(Client::ClientSettings()->RealmBoxAddress, "realm.before:4430");
  EXPECT_TRUE(b.RequestingRealmServerAddress());
  // Nor does the answer to another login operation.
  login().Answer("REALM_BOX=other.example:2", LoginClient::OperationType::RefreshSession);
  world().frame();
  EXPECT_EQ(Client::ClientSettings()->RealmBoxAddress, "realm.before:4430");

  // The reply holds one setting per line; both the renewed session and the address are taken over.
  login().Answer("SESSION=renewed-session\nREALM_BOX=realm.test:4430");
  world().frame();
  EXPECT_EQ(Client::ClientSettings()->SessionID, "renewed-session");
  EXPECT_EQ(Client::ClientSettings()->RealmBoxAddress, "realm.test:4430");
  EXPECT_FALSE(b.RequestingRealmServerAddress());
  EXPECT_TRUE(b.MustExitToRealm());
  // Once the realm is known, the queries to the battle server are dropped and no message is left
  // pending.
  EXPECT_EQ(transport.Dropped, std::vector<std::string>{kBattleBox});
  EXPECT_FALSE(b.HasPendingMessage());
  // A second StartRealm asks nothing more.
  b.StartRealm();
  EXPECT_EQ(login().RealmAddressRequests.size(), 1u);
}

TEST_F(BattleSceneTest, TheRealmSceneLoadsBehindTheOverlayOnceItIsFullyShown) {
  TestBattle& b = Start();
  b.StartPhase(PhaseType::Victory);
  b.StartRealm();
  // Set before the answer arrives, because the answer is what makes the overlay show.
  overlay().HoldFading = true;
  login().Answer("REALM_BOX=realm.test:4430");
  world().frame();
  EXPECT_EQ(overlay().Shows, std::vector<std::string>{"fade"});
  // The address is known by now, but the overlay is still fading, so the scene change waits.
  world().frame();
  EXPECT_EQ(TransitionScene::NextSceneName, "");
  overlay().Fading = false;
  world().frame();
  EXPECT_EQ(TransitionScene::NextSceneName, Client::Instance().RealmSceneName());
}

struct RetryCase {
  const char* name;
  int failures;
  bool thenSuccess;
  // A reply that names no realm server counts as a failure.
  bool repliesWithoutAddress;
};
class BattleRealmAddressRetryTest : public BattleSceneTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(BattleRealmAddressRetryTest, SixFailuresLeadToLoginAndASuccessInBetweenLeadsToTheRealm) {
  const RetryCase c = GetParam();
  TestBattle& b = Start();
  b.StartPhase(PhaseType::Victory);
  b.StartRealm();
  // StartRealm made the first request. Each failed answer leads to another until the sixth failure
  // gives up, so five and six failures both end with 6 requests: the first and 5 retries.
  for (int i = 0; i < c.failures; ++i) {
    // The session alone makes a successful reply without an address; no text at all makes a failed
    // call.
    login().Answer(c.repliesWithoutAddress ? std::optional<std::string>("SESSION=" + std::string(kSession))
                                           : std::nullopt);
    world().frame();
  }
  EXPECT_EQ(login().RealmAddressRequests.size(), 6u);
  if (c.thenSuccess) {
    EXPECT_EQ(b.RealmServerAddressRetries(), 5);
    login().Answer("REALM_BOX=realm.test:4430");
    world().frame();
    // A usable address sets the count of retries back to zero.
    EXPECT_EQ(b.RealmServerAddressRetries(), 0);
    world().frame();
    EXPECT_EQ(TransitionScene::NextSceneName, Client::Instance().RealmSceneName());
    EXPECT_TRUE(loginMessages.empty());
  } else {
    EXPECT_EQ(loginMessages, std::vector<std::string>{Text(LocalizedStringID::UNABLE_TO_LOAD_REALM)});
    EXPECT_EQ(TransitionScene::NextSceneName, Client::LoginSceneName);
  }
}

// The tests are named by index because the case names contain spaces and commas, which GoogleTest
// does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(Answers, BattleRealmAddressRetryTest,
                         ::testing::Values(RetryCase{"six failures", 6, false, false},
                                           RetryCase{"five failures, then the address", 5, true, false},
                                           RetryCase{"six replies without an address", 6, false, true}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(BattleSceneTest, PauseStopsGameTimeForThePhaseAndTheSimulationClock) {
  TestBattle& b = Start(true);
  b.UseSimulation(DuelSimulation());
  b.Pause(true);
  EXPECT_TRUE(b.Paused());
  EXPECT_TRUE(b.Simulation()->Paused());
  EXPECT_EQ(engine::Time::time_scale(), 0);
  world().frame();
  // A paused phase is still updated, only with no game time.
  EXPECT_EQ(phases->Calls.back(), "connecting.Update 0");
  b.Pause(false);
  EXPECT_FALSE(b.Simulation()->Paused());
  EXPECT_EQ(engine::Time::time_scale(), 1);
  world().frame();
  EXPECT_EQ(phases->Calls.back(), "connecting.Update 1");
}

TEST_F(BattleSceneTest, TouchesReachThePhaseOnlyWhereTheyShould) {
  TestBattle& b = Start(true);
  auto ups = [&] { return std::count(phases->Calls.begin(), phases->Calls.end(), std::string("battle.OnFingerUp")); };
  b.OnFingerUp({1, 1}, 0, false);  // connecting: nothing
  b.OnFingerDown({1, 1}, 0);
  EXPECT_EQ(phases->Calls.back(), "connecting.OnFingerDown");
  // The touch came down once, and only one of the two bars that share the log was hidden.
  EXPECT_EQ(bars().Hides, 1) << "the message bar hides on every touch";

  b.StartPhase(PhaseType::Battle, 100);
  // The last argument marks the end of a drag, which the battle phase is not told about.
  b.OnFingerUp({1, 1}, 0, true);  // the end of a drag
  EXPECT_EQ(ups(), 0);
  b.OnFingerUp({1, 1}, 0, false);
  EXPECT_EQ(ups(), 1);

  engine::SceneObject& button = engine::SceneObject::create("TakeAimButton");
  b.GlobalOnButtonClicked(&button);
  EXPECT_EQ(phases->Calls.back(), "battle.OnButtonClicked TakeAimButton");
  auto& disabled = engine::SceneObject::create("Disabled");
  disabled.add_component<engine::ui::Button>().set_is_enabled(false);
  // Neither a disabled button nor a null one reaches the phase, so the last entry is still that of
  // the first button.
  b.GlobalOnButtonClicked(&disabled);
  b.GlobalOnButtonClicked(nullptr);
  EXPECT_EQ(phases->Calls.back(), "battle.OnButtonClicked TakeAimButton");

  b.OnZoomButtonClicked(button);
  EXPECT_EQ(phases->Calls.back(), "battle.OnZoomButtonClicked");
}

TEST_F(BattleSceneTest, TheSurrenderPanelTogglesWithTheRestOfTheInterface) {
  TestBattle& b = Start(true);
  b.StartPhase(PhaseType::Battle, 100);
  engine::SceneObject& panelObject = engine::SceneObject::create("SurrenderPanel", &GameUI->transform());
  panelObject.add_component<engine::ui::Panel>();
  // Starts hidden, so the first toggle opens it.
  panelObject.set_active(false);
  BattlePanel panel(panelObject);
  b.UseSurrenderPanel(&panel);
  ASSERT_NE(b.NonModalUIRoot(), nullptr);

  b.ToggleSurrenderPanel();
  EXPECT_TRUE(b.IsSurrenderPanelVisible());
  // Opening the panel turns off the non-modal interface and the 3D interface group; the panel's
  // action turns both on again before the phase's entry is checked.
  EXPECT_FALSE(NonModal->self_active());
  EXPECT_FALSE(ClientBattle::UI3DGroup->self_active());

  b.OnSurrenderPanelAction(true);
  EXPECT_FALSE(b.IsSurrenderPanelVisible());
  EXPECT_TRUE(NonModal->self_active());
  EXPECT_TRUE(ClientBattle::UI3DGroup->self_active());
  EXPECT_EQ(phases->Calls.back(), "battle.OnSurrenderPanelAction true");
  // The panel is a local variable and the controller outlives the test body, so the pointer is
  // taken back before TearDown destroys the controller.
  b.UseSurrenderPanel(nullptr);
}

TEST_F(BattleSceneTest, DestroyEndsThePhaseAndReleasesTheSimulation) {
  TestBattle& b = Start(true);
  b.UseSimulation(DuelSimulation());
  engine::SceneObject& buttonObject = engine::SceneObject::create("Button");
  BattleButton& button = buttonObject.add_component<BattleButton>();
  b.AddButton(button);
  // Adding the same button again has no effect; the list keeps it once.
  b.AddButton(button);
  EXPECT_EQ(b.BattleButtons().size(), 1u);
  b.Destroy();
  EXPECT_EQ(phases->Calls.back(), "connecting.Destroy");
  EXPECT_EQ(b.Simulation(), nullptr);
  EXPECT_TRUE(b.BattleButtons().empty());
  // TearDown reads this flag and then leaves the controller alone.
  EXPECT_TRUE(b.Destroyed);
}

TEST_F(BattleSceneTest, TheBattleInterfaceIsScaledOnSmallScreensAndTheSettingsLoadOnce) {
  for (const bool small : {false, true}) {
    SCOPED_TRACE(small);
    // Only the last value differs between the rounds, and it has to be set before Start, during
    // which the scale is applied.
    SetDeviceMemory(8192, 2048, small ? 480.0f : 96.0f);
    TestBattle& b = Start();
    const float expected = small ? Client::DisplaySettings()->SmallScreenSettings.BattleUIGlobalScale : 1.0f;
    EXPECT_EQ(Client::ShouldUseSmallScreenScaling(), small);
    EXPECT_EQ(Modal->transform().local_scale().x, expected);
    EXPECT_EQ(NonModal->transform().local_scale().y, expected);
    ASSERT_NE(ClientBattle::BattleSettings.get(), nullptr);
    const ClientBattleSetup* loaded = ClientBattle::BattleSettings.get();
    // A second call keeps the settings already loaded: the pointer is the same before and after.
    ClientBattle::CreateSetup();
    EXPECT_EQ(ClientBattle::BattleSettings.get(), loaded);
    b.Destroy();
  }
}

}  // namespace
}  // namespace battle_client_test
