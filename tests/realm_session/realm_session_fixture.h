#pragma once
// A realm scene against the scripted realm server on loopback, through the
// real transport, with a hand-set clock, the login stand-in, and recording
// doubles of the loading overlay, the panel manager and the controller's
// parts (renderer, sound, sprite batches), installed as the realm scene's
// services.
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
#include "realm/client/ClientRealmState.h"
#include "realm/client/RealmSceneServices.h"
#include "shell/UIButtonClick.h"
#include "tests/net/transport_fixture.h"
#include "tests/shell/client_fixture.h"
#include "tests/support/login_stand_in.h"
#include "tests/support/null_realm_scene.h"
#include "tests/support/scene_doubles.h"
#include "tests/support/scripted_realm_server.h"
#include "tests/support/service_doubles.h"

namespace realm_session_test {

using namespace std::chrono_literals;
using namespace ZarizadirEzoder;
using test_support::ScriptedRealmServer;
using VorudizovEdade::RealmServerMessageType;
using realm_client_testing::PanelLog;
using realm_client_testing::RecordingPanels;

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

// The calls of the controller's parts, in order, as "part.call".
struct PartCalls {
  std::vector<std::string> Calls;
  size_t Count(const std::string& call) const { return static_cast<size_t>(std::count(Calls.begin(), Calls.end(), call)); }
};

struct RecordingRenderer : test_support::NullRealmRenderer {
  explicit RecordingRenderer(std::shared_ptr<PartCalls> calls) : Log(std::move(calls)) {}
  void FrameStep() override { Log->Calls.push_back("renderer.FrameStep"); }
  void Destroy() override { Log->Calls.push_back("renderer.Destroy"); }
  void ClearSeason() override { Log->Calls.push_back("renderer.ClearSeason"); }
  void ChangeSeason(engine::Light*) override { Log->Calls.push_back("renderer.ChangeSeason"); }
  std::shared_ptr<PartCalls> Log;
};

struct RecordingSound : test_support::NullRealmSound {
  explicit RecordingSound(std::shared_ptr<PartCalls> calls) : Log(std::move(calls)) {}
  void Update(float) override { Log->Calls.push_back("sound.Update"); }
  void Release() override { Log->Calls.push_back("sound.Release"); }
  std::shared_ptr<PartCalls> Log;
};

struct RecordingSprites : test_support::NullRealmCreatureSprites {
  RecordingSprites(std::shared_ptr<PartCalls> calls, std::string name) : Log(std::move(calls)), Name(std::move(name)) {}
  void Update() override { Log->Calls.push_back(Name + ".Update"); }
  void Destroy() override { Log->Calls.push_back(Name + ".Destroy"); }
  std::shared_ptr<PartCalls> Log;
  std::string Name;
};

// The controller's parts: a renderer (unless MakesRenderer is off), the two
// sprite batches ("people" and "animals") and the sound, each recording
// into the calls.
struct RecordingRendering : IRealmRendering, IRealmSoundFactory {
  std::unique_ptr<IRealmRenderer> CreateRenderer(RealmSceneContext&, SeasonType) override {
    return MakesRenderer ? std::make_unique<RecordingRenderer>(Calls) : nullptr;
  }
  std::unique_ptr<IRealmCreatureSprites> CreateCreatureSprites(std::string_view modelSet, std::string_view) override {
    return std::make_unique<RecordingSprites>(
        Calls, modelSet == kCreaturePeopleModelSet ? std::string("people") : std::string("animals"));
  }
  std::unique_ptr<IRealmSound> CreateSound(ClientRealm&) override { return std::make_unique<RecordingSound>(Calls); }
  std::unique_ptr<IRealmCamera> CreateCamera(RealmSceneContext&, ClientRealmState&) override { return nullptr; }

  std::shared_ptr<PartCalls> Calls = std::make_shared<PartCalls>();
  bool MakesRenderer = true;
};

// The login stand-in and, when a test sets one up, the legal updaters.
struct TestAccountServices : IRealmAccountServices {
  std::shared_ptr<IRealmLoginClient> CreateLoginClient() override { return Login; }
  std::unique_ptr<ILegalServiceUpdater> CreateLegalServiceUpdater() override {
    return LegalUpdaters ? LegalUpdaters() : nullptr;
  }
  std::shared_ptr<IRealmLoginClient> Login;
  std::function<std::unique_ptr<ILegalServiceUpdater>()> LegalUpdaters;
};

// The scene parts once a test asks for panels: an inert interface manager
// and the recording panel manager.
struct TestSceneParts : IRealmInterfaceFactory {
  ClientRealmSceneParts CreateSceneParts(RealmSceneContext&, ClientRealmState&) override {
    ClientRealmSceneParts parts;
    parts.InterfaceManager = std::make_unique<test_support::NullRealmInterfaceManager>();
    parts.PanelManager = std::make_unique<RecordingPanels>(Log);
    return parts;
  }
  std::shared_ptr<PanelLog> Log;
};

// Counts the unloading of unused assets.
struct CountingUnloader : IAssetUnloader {
  void UnloadUnusedAssets() override { ++Unloads; }
  int Unloads = 0;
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
    transport.Pool = pool_.get();
    transport.ReportsDisconnected = false;
    RealmSceneServices::Reset();
    RealmSceneServices& services = RealmSceneServices::Get();
    services.Displays.Use(displays_);
    services.Clock.Use(clock_);
    services.Assets.Use(assets_);
    login = std::make_shared<test_support::LoginStandIn>();
    login->RealmBoxAddress = [this] { return server_ ? server_->address() : std::string(); };
    realmAccount = TestAccountServices{};
    realmAccount.Login = login;
    services.Account.Use(realmAccount);
    rendering = RecordingRendering{};
    calls = rendering.Calls;
    services.Rendering.Use(rendering);
    services.Sound.Use(rendering);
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
    RealmSceneServices::Reset();
    transport.Pool = nullptr;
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

  // A new player's realm: the tutorial's starting land with nothing built,
  // and the tutorial where the server leaves it for the client first.
  static ScriptedRealmServer::Script TutorialStartScript() {
    ScriptedRealmServer::Script script = DefaultScript();
    script.State = ScriptedRealmServer::fixture("realm/tutorial_start_state.txt");
    return script;
  }

  // The panel manager (and an inert interface manager) every realm state
  // of the test gets from now on.
  std::shared_ptr<PanelLog> WithPanels() {
    sceneParts_.Log = std::make_shared<PanelLog>();
    RealmSceneServices::Get().Interface.Use(sceneParts_);
    return sceneParts_.Log;
  }

  // The loading overlay, made from the scene's "LoadingCamera" in the next frame.
  std::shared_ptr<RecordingOverlay> WithOverlay() {
    auto overlay = std::make_shared<RecordingOverlay>();
    engine::SceneObject::create("LoadingCamera");
    overlays_.LoadingPanel = overlay;
    ClientServices::Get().Overlays.Use(overlays_);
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

  test_support::ManualClock clock_{1.9e9};
  CountingUnloader assets_;
  double& now = clock_.Seconds;
  int& unloads = assets_.Unloads;
  std::shared_ptr<test_support::LoginStandIn> login;
  TestAccountServices realmAccount;
  RecordingRendering rendering;
  std::shared_ptr<PartCalls> calls;
  std::vector<std::string> logLines;

 private:
  test_support::TestDisplayFactory displays_;
  TestSceneParts sceneParts_;
  test_support::TestOverlays overlays_;

  std::unique_ptr<ConnectionPool> pool_;
  std::unique_ptr<ScriptedRealmServer> server_;
  // The scene switch of a fatal error frees the controller.
  engine::Handle<ClientRealm> realm_;
  engine::log::ListenerToken logToken_ = 0;
};

}  // namespace realm_session_test
