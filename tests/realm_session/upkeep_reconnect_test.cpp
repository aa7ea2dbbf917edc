// Losing the realm server mid-session, end to end through the real
// transport: the connection check, the disconnect panel or the login scene,
// the session refresh through the login server and the reloaded realm scene
// on the restarted server.
#include "tests/realm_session/realm_session_fixture.h"

#include "tests/support/realm_panels_factory.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "shell/Client.h"
#include "shell/RenderTextureInterface.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GamePanelManager.h"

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
  EXPECT_NE(Client::TextureReconnect, nullptr) << "the screenshot the reloaded realm fades from";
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

// With the realm's own panels: the lost server brings up the disconnect
// panel, which stops the game; its button reconnects through the login
// server to the restarted server.
TEST_F(RealmReconnectTest, ALostServerShowsTheDisconnectPanelWhoseButtonReconnects) {
  struct TimeScaleBack {
    ~TimeScaleBack() {
      engine::Time::set_time_scale(1);
      Client::TextureReconnect = nullptr;
    }
  } timeScaleBack;
  // The interface layers of the project's settings.
  engine::Layers::set_name(12, "Vistra");
  engine::Layers::set_name(13, "Vistra2");
  // The interface root the scene controller finds, with the panel roots.
  engine::SceneObject& uiRoot = engine::SceneObject::create("UIRoot");
  engine::SceneObject& uiCamera = engine::SceneObject::create("UICamera", &uiRoot.transform());
  engine::SceneObject::create("ModalPanels", &uiCamera.transform());
  engine::SceneObject::create("NonModalPanels", &uiCamera.transform());
  RealmPanelsFactory panelsFactory;
  RealmSceneServices::Get().Interface.Use(panelsFactory);
  ClientRealm& first = Connected();
  engine::Handle<ClientRealm> old(&first);
  // The realm state's parts, whichever realm state is current.
  auto panels = [&] { return dynamic_cast<GamePanelManager*>(first.PanelManager()); };
  ASSERT_NE(panels(), nullptr);
  ASSERT_EQ(engine::find("DisconnectNode"), nullptr);

  // The server goes away with nothing pending (a pending order holds every
  // button click back until it is answered).
  server().shut_down();
  const auto start = std::chrono::steady_clock::now();
  while (first.ConnectedToServer() && std::chrono::steady_clock::now() - start < 2s)
    std::this_thread::sleep_for(5ms);
  first.OnApplicationFocus(true);
  ASSERT_TRUE(RunUntil([&] {
    const GamePanel* panel = panels() ? panels()->ActivePanel() : nullptr;
    return panel && panel->PanelType() == GamePanelType::DisconnectPanel && panel->IsVisible();
  }));
  engine::SceneObject* node = engine::find("DisconnectNode");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(panels()->ActivePanel()->Obzet(), node);
  EXPECT_EQ(panels()->ExclusivePanel(), 1);
  EXPECT_EQ(engine::Time::time_scale(), 0);
  EXPECT_FALSE(first.ServerMessageError());
  EXPECT_TRUE(loginMessages.empty());
  EXPECT_FALSE(first.Destroyed);
  auto find = [&](const char* name) { return TransformHelpers::FindIncludingInactive(&node->transform(), name); };
  ASSERT_NE(find("ConfirmReconnect"), nullptr);
  EXPECT_EQ(find("ConfirmReconnect/Label")->scene_object()->get_component<engine::ui::Label>()->text,
            Localize(LocalizedStringID::Continue_Action_Realm));
  EXPECT_TRUE(VistraHelpers::GetActive(*find("Background")->scene_object()));
  // The lost connection is reported once.
  RunFor(200ms);
  EXPECT_EQ(panels()->ExclusivePanel(), 1);

  server().restart();
  find("ConfirmReconnect")->scene_object()->get_component<UIButtonClick>()->OnClick();
  EXPECT_EQ(engine::Time::time_scale(), 1);
  ASSERT_TRUE(RunUntil([&] { return login->RefreshRequests.size() == 1; }));
  EXPECT_EQ(login->RefreshRequests[0], kSessionId);
  if (old.get()) {
    EXPECT_FALSE(VistraHelpers::GetActive(*find("Background")->scene_object()));
  }
  ASSERT_TRUE(RunUntil([&] { return !old.get() && realm() && realm()->ConnectCompletedSent(); }));
  EXPECT_EQ(Client::ClientSettings()->RealmBoxAddress, server().address());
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
