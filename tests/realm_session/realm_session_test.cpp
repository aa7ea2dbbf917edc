/*
 * Drives a ClientRealm against a scripted realm server and checks what crosses the line between
 * them. The tests bring the scene up with Connected or Start, feed it text through server().send
 * or ProcessServerMessage, and run frames until the effect shows. They then read the server's
 * orders, the log lines, the login messages and the client settings. The client settings and
 * ClientComponent::MorbekID are static state shared between tests, so tests that set the account
 * clear it again. Loops that need a fresh scene for each case call TearDown and SetUp themselves
 * at the end of each pass.
 */
#include "tests/realm_session/realm_session_fixture.h"

#include "base/FormatError.h"

namespace {

using namespace realm_session_test;

TEST(ClientRealmDeviceName, KeepsLettersDigitsBracketsDashesAndBlanks) {
  // Multi-byte letters are dropped whole: "Ü" and "ï" leave no stray bytes, so the third name
  // starts at "n". A tab is dropped too, although a blank stays. A name made up of refused
  // characters becomes empty rather than an error.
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
    // Gives a second ConnectCompleted time to arrive; counting straight after the connection could
    // miss it.
    RunFor(150ms);
    const auto orders = server().orders();
    ASSERT_FALSE(orders.empty());
    EXPECT_EQ(orders.front(), kConnectLine);
    EXPECT_EQ(std::count(orders.begin(), orders.end(), "ConnectCompleted"), 1);

    ASSERT_NE(realm.RealmState(), nullptr);
    // The dereference behind << is evaluated only when the comparison fails, which is just when an
    // error text exists.
    EXPECT_EQ(realm.RealmState()->LastStreamError(), std::nullopt) << *realm.RealmState()->LastStreamError();
    const ClientRealmState& state = *realm.RealmState();
    EXPECT_EQ(realm.Grid()->CellCountX, 40);
    // 40 cells across in regions of 8 make 5 by 5 regions.
    EXPECT_EQ(realm.RegionGrid()->RegionCount, 25);
    EXPECT_TRUE(realm.UnlockContent);
    EXPECT_EQ(realm.Tuning().FriendlyDuelRequestTimeout(), 30);
    EXPECT_EQ(state.Season, SeasonType::Autumn);
    EXPECT_EQ(state.GetResourceAmount(ResourceType::Food), 3520);
    EXPECT_TRUE(dynamic_cast<ClientHexGrid*>(realm.Grid()));
    // Ends the realm of this pass, so the reference above must not be used from here on. The SetUp
    // after the last pass leaves a fixture for the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(RealmSessionTest, OrderOfTheRealmStateArrivesUnchangedAndTheSessionIdIsNeverLogged) {
  ClientRealm& realm = Connected();
  realm.RealmState()->IssueSetSeasonOrder(SeasonType::Winter);
  realm.RealmState()->IssueRedeemVoucherCodeOrder("AB-12 cd");
  // Orders reach the server asynchronously, so the test waits for both before comparing. The
  // season travels as a number, while the voucher code keeps its dash, blank and letter case.
  ASSERT_TRUE(server().wait_for_orders(baseline + 2, 10s));
  EXPECT_EQ(NewOrders(), (std::vector<std::string>{"SetSeason;2", "RedeemVoucherCode;AB-12 cd"}));

  // A failed reply is logged with its text, never with the session.
  now += 10;
  realm.OnProcessServerMessageError("General_Message_Disconnected");
  for (const auto& line : logLines) EXPECT_EQ(line.find(kSessionId), std::string::npos) << line;
  // With an empty log the loop above would pass without having checked a line.
  EXPECT_FALSE(logLines.empty());
}

// The realm state's messages reach the scene's message bars, each with the
// options it was given: the message bar's and the live-operations bar's.
TEST_F(RealmSessionTest, TheRealmStatesMessagesShowOnTheScenesMessageBars) {
  // Folds the options of a message into one string, so a single comparison covers them: "Built 2"
  // means no overlay, extra time 2 and no truncation.
  struct Bar : IMessageBar {
    void FramestepUpdate(float) override {}
    void ShowMessage(const std::string& text, bool overlay, float extraTime, bool truncateNumbers) override {
      Shown.push_back(text + (overlay ? " overlay " : " ") + std::to_string(static_cast<int>(extraTime)) +
                      (truncateNumbers ? " truncated" : ""));
    }
    std::vector<std::string> Shown;
  };
  ClientRealm& realm = Connected();
  auto bar = std::make_shared<Bar>();
  auto liveOps = std::make_shared<Bar>();
  realm.MessageBar = bar;
  realm.LiveOpsMessageBar = liveOps;
  realm.RealmState()->ShowMessage("Built", true, 2.0f, false);
  // The caller gives neither a time nor truncation here; the 10 and the truncation expected below
  // are added on the way to the bar.
  realm.RealmState()->OnIncomingOperationsMessage("Doors open", RealmServerMessageType::LiveOpsMessage);
  EXPECT_EQ(bar->Shown, (std::vector<std::string>{"Built 2"}));
  EXPECT_EQ(liveOps->Shown, (std::vector<std::string>{"Doors open 10 truncated"}));
}

TEST_F(RealmSessionTest, RefreshedSessionSetsAddressSessionAndAccountThenReloads) {
  Connected();
  // A value ends at a second '=', so the session is "fresh-session" without "=tail", and blanks
  // around the account id are trimmed. Outpost_SESSION is a key of its own: it must not overwrite
  // the session set by SESSION.
  server().send("REALM_BOX=10.0.0.9:4431\nSESSION=fresh-session=tail\nREALMID=77\nGUID= acc-42 \nOutpost_SESSION=other\n");
  ASSERT_TRUE(RunUntil([] { return Client::ClientSettings()->RealmBoxAddress == "10.0.0.9:4431"; }));
  EXPECT_EQ(Client::ClientSettings()->SessionID, "fresh-session");
  EXPECT_EQ(ClientComponent::MorbekID, "acc-42");
  // The reload waits for the end of the replies and then leaves the scene.
  EXPECT_EQ(TransitionScene::NextSceneName, Client::Instance().RealmSceneName());
  // The account id is static and would otherwise carry over into the Connect line of a later test.
  ClientComponent::MorbekID.clear();
}

TEST_F(RealmSessionTest, BroadcastsAndDuelStartReachTheirReceivers) {
  auto panels = WithPanels();
  Connected(DefaultScript(false, false));
  // Messages are split at line breaks, so a break inside the text travels as [ENDLINE] and is
  // turned back for the panel.
  server().send("MotdMessage\nHello[ENDLINE]World\n");
  // Fields are separated by ';'. The address and the realm information lose their surrounding
  // blanks, but the opponent's name keeps its leading one, as the expectation " Eirik the Red"
  // shows.
  server().send("StartDuelBattle\n10.0.0.5:9000 ; Eirik the Red;v,8,0,1,15,0,-1,10,-1,2;x; realm-info ; 6\n");
  ASSERT_TRUE(RunUntil([&] { return panels->Motds.size() == 1 && panels->Matches.size() == 1; }));
  EXPECT_EQ(panels->Motds[0], "Hello\nWorld");
  EXPECT_EQ(panels->Matches[0], " Eirik the Red");
  EXPECT_EQ(Client::ClientSettings()->Battlefield, BattlefieldType::Village);
  EXPECT_EQ(Client::ClientSettings()->BattleBoxAddress, "10.0.0.5:9000");
  EXPECT_EQ(Client::ClientSettings()->EncryptedRealmInfo, "realm-info");
}

TEST_F(RealmSessionTest, BattleServerAddressIsTakenOnlyOncePerRequest) {
  ClientRealm& realm = Connected();
  ClientSetup& settings = *Client::ClientSettings();
  settings.BattleBoxAddress = "before";
  // No battle has been requested yet, so the address line is ignored and the old address stays.
  realm.ProcessServerMessage("BATTLE_BOX=10.1.1.1:7000=x\n");
  EXPECT_EQ(settings.BattleBoxAddress, "before");
  EXPECT_EQ(realm.BattlefieldToLoad(), BattlefieldType::None);

  // Opens the request that lets the next BATTLE_BOX line count.
  realm.ProcessServerMessage("StartPvEBattle\nM01 ; encrypted-info \n");
  EXPECT_EQ(settings.EncryptedRealmInfo, "encrypted-info");
  // The first line uses up the request, so the second address has no effect. The value again stops
  // at the second '='.
  realm.ProcessServerMessage("BATTLE_BOX=10.1.1.1:7000=x\nBATTLE_BOX=10.2.2.2:7000\n");
  EXPECT_EQ(settings.BattleBoxAddress, "10.1.1.1:7000");
  EXPECT_EQ(realm.BattlefieldToLoad(), settings.Battlefield);
}

TEST_F(RealmSessionTest, PingsOnlyAfterMoreThanTheIntervalAndOnlyWhileConnected) {
  ClientRealm& realm = Connected();
  const double sentAt = realm.LastPingSendTime;
  // Exactly one interval after the last ping is still too early; the limit must be exceeded. Of
  // the two SendKeepalive calls only the one a unit later sends.
  now = sentAt + ClientRealm::PingInterval;
  realm.SendKeepalive();
  now += 1;
  realm.SendKeepalive();
  ASSERT_TRUE(server().wait_for_orders(baseline + 1, 10s));
  // The server having received the ping is not enough: the history entry appears on the client's
  // side, so frames must run until it is there.
  ASSERT_TRUE(RunUntil([&] { return realm.PingTimeHistory().size() == 1; }));
  EXPECT_EQ(NewOrders(), (std::vector<std::string>{"Ping"}));
  EXPECT_EQ(realm.LastPingSendTime, sentAt + ClientRealm::PingInterval + 1);

  // Without a connection only the time is stamped (the pool reports the
  // connection as gone).
  transport.ReportsDisconnected = true;
  ASSERT_FALSE(realm.ConnectedToServer());
  now += ClientRealm::PingInterval + 1;
  realm.SendKeepalive();
  EXPECT_EQ(realm.LastPingSendTime, now);
  // Leaves time for a wrongly sent ping to reach the server before the orders are compared again.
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
    // Lands exactly on the end of the window, which already counts as outside.
    now += ClientRealm::IgnoreServerConnectionErrorTimeout;
    realm.OnProcessServerMessageError(message);
    EXPECT_EQ(loginMessages, (std::vector<std::string>{message}));
    TearDown();
    SetUp();
  }
}

// A shop whose information is the test's text.
struct TextShop : test_support::NullRealmShop {
  std::string Info;
  std::string ClientShopInfo() const override { return Info; }
};
// Copies Info into the shop when the scene creates it, so the text has to be set before Start;
// later changes do not reach a shop already made.
struct TextShopFactory : IRealmShopFactory {
  std::string Info;
  std::unique_ptr<IRealmShop> CreateShop(ClientRealm&, const std::string&) override {
    auto shop = std::make_unique<TextShop>();
    shop->Info = Info;
    return shop;
  }
};

TEST_F(RealmSessionTest, AnAccountIdOrShopInformationThatWouldSplitTheConnectLineIsNotSent) {
  struct Case {
    const char* name;
    std::string account;
    std::string shop;
    bool sent;
  };
  // The bytes C0 BB are a two-byte spelling of ';': the low bits 0 and 3B join to 3B. A lenient
  // decoder would read a separator there, so the text is refused although it holds no plain ';'.
  // The byte FF cannot occur in UTF-8 at all.
  const Case cases[] = {
      {"ordinary texts", "acc-42", "Gold Pack", true},
      {"';' in the account id", "acc;Quit", "None", false},
      {"line break in the account id", "acc\nQuit", "None", false},
      {"overlong ';' in the account id", "acc\xC0\xBBQuit", "None", false},
      {"';' in the shop information", "acc-42", "Gold;Quit", false},
      {"invalid UTF-8 in the shop information", "acc-42", "Gold\xFF", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextShopFactory shops;
    shops.Info = c.shop;
    RealmSceneServices::Get().Shop.Use(shops);
    // The account and the shop must both be in place before Start, since the Connect line is built
    // from them as the scene starts.
    ClientComponent::MorbekID = c.account;
    ClientRealm& realm = Start(ScriptedRealmServer::Script{});
    RunFor(100ms);
    const auto orders = server().orders();
    if (c.sent) {
      ASSERT_FALSE(orders.empty());
      EXPECT_EQ(orders.front(), "Connect;Android;GooglePlay;" + c.shop + ";0;None;" + c.account + ";Phone;Pixel 7 (x)");
    } else {
      EXPECT_TRUE(orders.empty());
      // An empty line marks the refusal. This call builds the line anew and logs again, so it has
      // to come before the count below.
      EXPECT_EQ(realm.ConnectLine(), "");
      EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                              [](const std::string& l) { return l.find("Connect not sent") != std::string::npos; }),
                2);  // at the start and for the call above
    }
    ClientComponent::MorbekID.clear();
    // The factory belongs to this pass, so the scene that uses it is taken down before the factory
    // goes out of scope.
    TearDown();
    SetUp();
  }
}

TEST_F(RealmSessionTest, UnknownMessagesAndFrameStepExceptionsNeverLogTheSession) {
  ClientRealm& realm = Start(ScriptedRealmServer::Script{});
  // The text of an unknown message is quoted, with the session masked.
  try {
    realm.ProcessServerMessage(std::string("Bogus ") + kSessionId + "\n");
    ADD_FAILURE() << "an unknown message is an error";
  } catch (const FormatError& e) {
    EXPECT_EQ(std::string(e.what()).find(kSessionId), std::string::npos) << e.what();
    // Needed beside the check above, which would also pass if the message text were left out
    // entirely.
    EXPECT_NE(std::string(e.what()).find("Bogus ***"), std::string::npos) << e.what();
  }
  // The same reply from the server ends in the frame step's exception log.
  server().send(std::string("Bogus ") + kSessionId + "\n");
  // On this path the exception does not reach the test: the frame step catches it, so the log is
  // the place to look for it.
  ASSERT_TRUE(RunUntil([&] {
    return std::any_of(logLines.begin(), logLines.end(),
                       [](const std::string& l) { return l.find("Unknown realm server message") != std::string::npos; });
  }));
  for (const auto& line : logLines) EXPECT_EQ(line.find(kSessionId), std::string::npos) << line;
}

TEST_F(RealmSessionTest, BeforeTheLayoutOnlyKeyLinesAreReadAndUnknownMessagesAreErrors) {
  auto panels = WithPanels();
  ClientRealm& realm = Start(ScriptedRealmServer::Script{});
  // Reading stops at the first line that is not a key line: "GUID=early" is taken, MotdMessage
  // ends the pass, and "GUID=late" after it has no effect.
  EXPECT_FALSE(realm.ProcessServerMessage("GUID=early\nMotdMessage\nignored\nGUID=late\n"));
  EXPECT_EQ(ClientComponent::MorbekID, "early");
  EXPECT_TRUE(panels->Motds.empty());
  EXPECT_THROW(realm.ProcessServerMessage("NoSuchMessage\n"), FormatError);
  // A malformed layout is refused before any realm is made.
  EXPECT_THROW(realm.ProcessServerMessage("ClientRealm\nNormal False\nv,8,0\nv,6\n300 12 4 4 None\n"), FormatError);
  EXPECT_EQ(realm.RealmState(), nullptr);
  ClientComponent::MorbekID.clear();
}

}  // namespace

// The realm layout's crest becomes the realm flag: a 256-pixel texture with
// mip maps, named "RT Flag", drawn from the crest at once and again after
// the device lost it.
struct RecordingFlags : ZarizadirEzoder::ICrestCompositor {
  void RenderCrest(ZarizadirEzoder::IRenderTexture&, const std::vector<int32_t>&,
                   ZarizadirEzoder::CrestPreviewType) override {}
  void RenderFlag(const std::vector<int32_t>& attributes, engine::Material&, engine::Material* composite) override {
    // Stores a copy for each draw, so the size of Flags is also the number of draws.
    Flags.push_back(attributes);
    HadComposite = composite != nullptr;
  }
  std::vector<std::vector<int32_t>> Flags;
  bool HadComposite = false;
};

TEST_F(RealmSessionTest, TheLayoutsCrestDrawsTheRealmFlagAndRedrawsItWhenLost) {
  // Outlives the scene's teardown, which may still draw.
  static RecordingFlags flags;
  // A static object keeps its records when the test is repeated in one process, so they are reset
  // first.
  flags = RecordingFlags{};
  // Has to be installed before Connected, because the flag is drawn while the realm's layout is
  // taken in.
  ZarizadirEzoder::ClientServices::Get().Crests.Use(flags);
  ClientRealm& realm = Connected();
  ASSERT_NE(realm.FlagRenderTexture(), nullptr);
  const auto& crest = ClientRealm::AvatarCrestConfig().AttributeValues;
  ASSERT_TRUE(crest.has_value());
  // Stops the test here if nothing was drawn, as the next line reads the first element.
  ASSERT_EQ(flags.Flags.size(), 1u);
  EXPECT_EQ(flags.Flags[0], *crest);
  EXPECT_TRUE(flags.HadComposite);
  // The cast reaches LoseContents, which lets the test imitate a lost device.
  auto* texture = dynamic_cast<ZarizadirEzoder::HeadlessRenderTexture*>(realm.FlagRenderTexture()->RenderTexture().get());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Name(), "RT Flag");
  EXPECT_EQ(texture->Width(), 256);
  EXPECT_TRUE(texture->Mipmaps());

  texture->LoseContents();
  RunFor(200ms);
  // One draw from the layout plus one after the loss; a redraw on every frame would give more.
  EXPECT_EQ(flags.Flags.size(), 2u);
}
