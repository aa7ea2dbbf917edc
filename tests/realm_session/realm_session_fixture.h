#pragma once
// A realm scene against the scripted realm server on loopback, through the
// real transport, with a hand-set clock, the login stand-in, and recording
// doubles of the loading overlay, the panel manager and the controller's
// parts (renderer, sound, sprite batches).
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
#include "engine/core/scene.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmHooks.h"
#include "realm/client/ClientRealmState.h"
#include "realm/display/ClientHexGrid.h"
#include "shell/UIButtonClick.h"
#include "tests/net/transport_fixture.h"
#include "tests/shell/client_fixture.h"
#include "tests/support/login_stand_in.h"
#include "tests/support/scripted_realm_server.h"

namespace realm_session_test {

using namespace std::chrono_literals;
using namespace ZarizadirEzoder;
using test_support::ScriptedRealmServer;
using VorudizovEdade::RealmServerMessageType;

inline constexpr const char* kSessionId = "s3cr3t-session-77";
inline constexpr const char* kConnectLine = "Connect;Android;GooglePlay;None;0;None;UNREGISTERED;Phone;Pixel 7 (x)";

// The one loading overlay: hidden until shown; a shown overlay is fully
// visible at once unless the test holds it fading.
struct RecordingOverlay : ILoadingPanel {
  bool IsHidden() const override { return Hidden; }
  bool IsFullyVisible() const override { return !Hidden && !Fading; }
  void FramestepUpdate(float) override { ++Steps; }
  void Show(LoadingPanelIcon icon, bool fade) override {
    Shows.emplace_back(icon, fade);
    Hidden = false;
    Fading = fade && HoldFading;
  }
  bool Hidden = true;
  bool Fading = false;
  bool HoldFading = false;
  int Steps = 0;
  std::vector<std::pair<LoadingPanelIcon, bool>> Shows;
};

// What the panel managers of a test's realm scenes were asked.
struct PanelLog {
  int Disconnects = 0;
  std::vector<LocalizedStringID> Warnings;
  std::vector<std::string> Matches;
  std::vector<std::string> Motds;
  std::function<void()> OnDisconnectPanel;
};

struct RecordingPanels : IRealmPanelManager {
  explicit RecordingPanels(std::shared_ptr<PanelLog> log) : Log(std::move(log)) {}
  void ShowDisconnectPanel() override {
    ++Log->Disconnects;
    if (Log->OnDisconnectPanel) Log->OnDisconnectPanel();
  }
  void ShowWarningPanel(LocalizedStringID text) override { Log->Warnings.push_back(text); }
  void OnMatchmakingEnded(bool opponentFound, bool, const std::string& opponentName, const PortraitConfig*,
                          const MilitaryConfig*) override {
    Log->Matches.push_back(opponentFound ? opponentName : std::string("<none>"));
  }
  bool TryShowMotdMessage(const std::string& text, ButtonHandler) override {
    Log->Motds.push_back(text);
    return true;
  }
  std::shared_ptr<PanelLog> Log;
};

// The calls of the controller's parts, in order, as "part.call".
struct PartCalls {
  std::vector<std::string> Calls;
  size_t Count(const std::string& call) const { return static_cast<size_t>(std::count(Calls.begin(), Calls.end(), call)); }
};

struct RecordingRenderer : IRealmRenderer {
  explicit RecordingRenderer(std::shared_ptr<PartCalls> calls) : Log(std::move(calls)) {}
  void FrameStep() override { Log->Calls.push_back("renderer.FrameStep"); }
  void Destroy() override { Log->Calls.push_back("renderer.Destroy"); }
  std::shared_ptr<PartCalls> Log;
};

struct RecordingSound : IRealmSound {
  explicit RecordingSound(std::shared_ptr<PartCalls> calls) : Log(std::move(calls)) {}
  void Update(float) override { Log->Calls.push_back("sound.Update"); }
  void Release() override { Log->Calls.push_back("sound.Release"); }
  std::shared_ptr<PartCalls> Log;
};

struct RecordingSprites : IRealmCreatureSprites {
  RecordingSprites(std::shared_ptr<PartCalls> calls, std::string name) : Log(std::move(calls)), Name(std::move(name)) {}
  void Update() override { Log->Calls.push_back(Name + ".Update"); }
  void Destroy() override { Log->Calls.push_back(Name + ".Destroy"); }
  std::shared_ptr<PartCalls> Log;
  std::string Name;
};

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
    hooks.DisconnectAll = [this] {
      ++disconnects;
      pool_->DisconnectAll();
    };
    ClientRealmHooks::Reset();
    auto& realmHooks = ClientRealmHooks::Get();
    realmHooks.CreateGrid = [](int32_t x, int32_t y, VorudizovEdade::RegionGrid& regions) {
      return std::make_unique<ClientHexGrid>(x, y, regions);
    };
    realmHooks.IsConnected = [this](const std::string& url) { return pool_->IsConnected(url); };
    realmHooks.Disconnect = [this](const std::string& hostAndPort) { pool_->Disconnect(hostAndPort); };
    realmHooks.Now = [this] { return now; };
    realmHooks.UnloadUnusedAssets = [this] { ++unloads; };
    login = std::make_shared<test_support::LoginStandIn>();
    login->RealmBoxAddress = [this] { return server_ ? server_->address() : std::string(); };
    realmHooks.CreateLoginClient = [this] { return login; };
    calls = std::make_shared<PartCalls>();
    realmHooks.CreateRenderer = [this](ClientRealm&, SeasonType) { return std::make_unique<RecordingRenderer>(calls); };
    realmHooks.CreateSound = [this](ClientRealm&) { return std::make_unique<RecordingSound>(calls); };
    realmHooks.CreateCreatureSprites = [this](std::string_view modelSet, std::string_view) {
      return std::make_unique<RecordingSprites>(
          calls, modelSet == kCreaturePeopleModelSet ? std::string("people") : std::string("animals"));
    };
    logToken_ = engine::log::add_listener(
        [this](std::string_view message, std::string_view, engine::log::Level) { logLines.emplace_back(message); });
    // The realm scene a reload loads: a new controller.
    engine::Scenes::register_scene(Client::Instance().RealmSceneName(), [](engine::Scene&) {
      engine::SceneObject::create("Realm").add_component<ClientRealm>();
    });
  }

  void TearDown() override {
    engine::log::remove_listener(logToken_);
    if (ClientRealm* current = realm(); current && !current->Destroyed) current->Destroy();
    realm_ = engine::Handle<ClientRealm>();
    engine::Scenes::unregister_scene(Client::Instance().RealmSceneName());
    pool_->DisconnectAll();
    ClientRealmHooks::Reset();
    server_.reset();
    ClientComponent::MorbekID.clear();
    UIButtonClick::WasAnyButtonClicked = false;
    ClientFixture::TearDown();
    pool_.reset();
  }

  // The mid-game realm; without the tutorial its state's tutorial position
  // lies past the script's end, which ends the tutorial.
  static ScriptedRealmServer::Script DefaultScript(bool stateInSeparateReply = false, bool tutorial = true) {
    ScriptedRealmServer::Script script;
    script.Layout = ScriptedRealmServer::fixture("realm/layout_mid_game_realm.txt");
    // Words are written with a blank after each, as the server writes them.
    script.Tuning = "DuelValues\n30 ";
    script.State = ScriptedRealmServer::fixture("realm/mid_game_state.txt");
    if (!tutorial) {
      const std::string running = "\n7\n0 0 10 0\n";
      const size_t at = script.State.find(running);
      EXPECT_NE(at, std::string::npos);
      if (at != std::string::npos) script.State.replace(at, running.size(), "\n7\n0 1000000 10 0\n");
    }
    script.StateInSeparateReply = stateInSeparateReply;
    return script;
  }

  // The panel manager (and an inert interface manager) every realm state
  // of the test gets from now on.
  std::shared_ptr<PanelLog> WithPanels() {
    auto log = std::make_shared<PanelLog>();
    ClientRealmHooks::Get().CreateSceneParts = [log](ClientRealm&, ClientRealmState&) {
      ClientRealmSceneParts parts;
      parts.InterfaceManager = std::make_unique<IRealmInterfaceManager>();
      parts.PanelManager = std::make_unique<RecordingPanels>(log);
      return parts;
    };
    return log;
  }

  // The loading overlay, made from the scene's "LoadingCamera" in the next frame.
  std::shared_ptr<RecordingOverlay> WithOverlay() {
    auto overlay = std::make_shared<RecordingOverlay>();
    engine::SceneObject::create("LoadingCamera");
    ClientHooks::Get().CreateLoadingPanel = [overlay](engine::SceneObject&) { return overlay; };
    return overlay;
  }

  ClientRealm& Start(ScriptedRealmServer::Script script) {
    server_ = std::make_unique<ScriptedRealmServer>(net_test::authority().loopback(), std::move(script));
    Client::ClientSettings()->RealmBoxAddress = server_->address();
    Client::ClientSettings()->SessionID = kSessionId;
    auto& object = engine::SceneObject::create("Realm");
    ClientRealm& started = object.add_component<ClientRealm>();
    realm_ = engine::Handle<ClientRealm>(&started);
    world().frame();  // start-up: Connect
    return started;
  }

  // The realm scene's controller now (a reload makes a new one).
  ClientRealm* realm() {
    if (ClientRealm* kept = realm_.get(); kept && !kept->Destroyed) return kept;
    if (ClientRealm* found = engine::find_first<ClientRealm>(); found && !found->Destroyed) {
      realm_ = engine::Handle<ClientRealm>(found);
      return found;
    }
    return nullptr;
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
  ClientRealm& Connected(bool stateInSeparateReply = false) { return Connected(DefaultScript(stateInSeparateReply)); }
  ClientRealm& Connected(ScriptedRealmServer::Script script) {
    ClientRealm& started = Start(std::move(script));
    EXPECT_TRUE(RunUntil([&] { return started.ConnectCompletedSent(); }));
    EXPECT_TRUE(server().wait_for_orders(2, 10s));
    // The orders the first state makes the realm state send settle first.
    RunFor(100ms);
    baseline = server().orders().size();
    return started;
  }
  // The orders that arrived after Connected.
  std::vector<std::string> NewOrders() const {
    const auto all = server_->orders();
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(baseline, all.size())), all.end());
  }
  size_t baseline = 0;
  ScriptedRealmServer& server() { return *server_; }

  double now = 1.9e9;
  int unloads = 0;
  std::shared_ptr<test_support::LoginStandIn> login;
  std::shared_ptr<PartCalls> calls;
  std::vector<std::string> logLines;

 private:
  std::unique_ptr<ConnectionPool> pool_;
  std::unique_ptr<ScriptedRealmServer> server_;
  // The scene switch of a fatal error frees the controller.
  engine::Handle<ClientRealm> realm_;
  engine::log::ListenerToken logToken_ = 0;
};

}  // namespace realm_session_test
