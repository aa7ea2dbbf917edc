// The login scene from its scene file, with the real login client against
// the login server stand-in: a refused guest start, the result lines, the
// panel history, the device checks and the consent that must stand before
// the scene is left.
#include "hexmarch_source_dir.h"
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "account/login/Login.h"
#include "account/login/MorbekHelpers.h"
#include "engine/core/project_settings.h"
#include "engine/core/scene.h"
#include "engine/services/http_client.h"
#include "engine/services/secure_store.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "engine/render/camera.h"
#include "net/HTTPResponse.h"
#include "shell/Benchmark.h"
#include "shell/ClientServices.h"
#include "shell/ClientProfile.h"
#include "shell/LanguageManager.h"
#include "account/legal/LegalPanelFactory.h"
#include "account/legal/TermsOfServicePanel.h"
#include "account/legal/TnCClient.h"
#include "account/login/LoginPanelManager.h"
#include "engine/core/preferences.h"
#include "engine/platform/input.h"
#include "engine/testing/render_test_helper.h"
#include "shell/EngineRenderTexture.h"
#include "shell/NodeSearch.h"
#include "shell/UIButtonClick.h"
#include "tests/support/scripted_social_login.h"
#include "tests/shell/client_fixture.h"
#include "tests/support/login_stand_in.h"
#include "tests/ui_framework/golden_image.h"
#include "ui/panels/GameCreditsPanel.h"
#include "ui/panels/GameMenuPanel.h"
#include "ui/panels/GameOptionsPanel.h"
#include "ui/panels/SystemPanelFactory.h"

namespace account_test {
namespace {

using namespace std::chrono_literals;
using ZarizadirEzoder::Client;
using ZarizadirEzoder::ClientProfile;
using ZarizadirEzoder::Login;
using Panel = ZarizadirEzoder::LoginPanelType;
using L = LocalizedStringID;

// Much of what the scene reads is shared by the whole process: the HTTP client, the secure store,
// the project settings and static fields of Client and Login. SetUp gives each of them a known
// value and TearDown clears them again, so that tests do not depend on the order they run in.
class LoginScene : public client_test::ClientFixture {
 protected:
  // The base fixture goes first because world() supplies the directory for the secure store. The
  // server has to exist before the HTTP client, which is built with the server's trust, and before
  // its address is put into the settings. The memory figures add up to 1000 MB.
  void SetUp() override {
    ClientFixture::SetUp();
    // The scene files name the project's layers.
    engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
    engine::SecureStore::bind_shared(std::make_unique<engine::FileSecureStore>(world().persistent_dir()));
    server = std::make_unique<test_support::LoginServerStandIn>(authority);
    ZarizadirEzoder::MorbekHelpers::SetSharedHttpClient(
        std::make_shared<engine::net::HttpClient>(server->ClientTrust(), 1));
    // A device that takes the low quality without measuring.
    SetDeviceMemory(768, 232);
    // The real login client takes its host from this setting, so its requests end at the local
    // server.
    Client::ClientSettings()->LoginBoxHost = server->LoginServerAddress();
    Client::IsTrialUser = false;
    Login::InitialMessageToShow.reset();
  }
  // The shared HTTP client is released before the server it talks to, and the base fixture is torn
  // down last because the bindings were set up on top of it.
  void TearDown() override {
    ZarizadirEzoder::MorbekHelpers::SetSharedHttpClient(nullptr);
    server.reset();
    Client::IsTrialUser = false;
    Login::InitialMessageToShow.reset();
    engine::SecureStore::bind_shared(nullptr);
    engine::ProjectSettings::reset();
    ClientFixture::TearDown();
  }

  // Loads the scene by name and runs two frames before looking for its controller. What a test
  // wants the scene to see at its start has to be set before this call. The reference belongs to
  // the scene: tests in which the scene may be left keep a Handle instead.
  Login& Start() {
    engine::Scenes::load("Login");
    world().frame();
    world().frame();
    Login* login = engine::find_first<Login>();
    EXPECT_NE(login, nullptr);
    return *login;
  }
  // Replies arrive in real time while the scene moves on by frames, so each round runs one frame
  // and then sleeps 5 ms. At least one frame runs before the condition is first asked. After 1000
  // rounds, about five seconds of sleep, it gives up and returns false, which callers turn into a
  // failure.
  bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
      world().frame();
      if (done()) return true;
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }
  // Expected messages are looked up in the client's own string table, so rewording a text does not
  // break the tests.
  std::string English(L id) { return std::string(Client::Instance().LanguageManager().GetLocalizedString(id)); }

  // Declared before the server, which is constructed from it, so that it is also destroyed after
  // the server.
  test_support::TestCertificateAuthority authority;
  std::unique_ptr<test_support::LoginServerStandIn> server;
};

TEST_F(LoginScene, ARefusedGuestStartShowsTheErrorAndForgetsTheGuest) {
  ClientProfile::SetTrialUserName("guest-old");
  // Set before the scene starts, so that the guest start further down is answered with this code.
  server->RefuseWith = "DEPRECATED_ACCOUNT";
  Login& login = Start();
  EXPECT_EQ(login.CurrentPanel(), Panel::StartGame);
  EXPECT_EQ(Client::ClientSettings()->Quality, QualityType::Android3Low) << "1000 MB: no benchmark";
  EXPECT_FALSE(login.IsRunningBenchmark());

  login.OnStartGameButtonClicked();
  EXPECT_TRUE(Client::IsTrialUser);
  // Panel::None is the state of waiting: the press sets the guest flag and clears the panel at
  // once, and the error panel comes some frames later with the server's reply.
  EXPECT_EQ(login.CurrentPanel(), Panel::None);
  ASSERT_TRUE(RunUntil([&] { return login.CurrentPanel() == Panel::Error; }));
  EXPECT_TRUE(login.IsMessageBoxVisible());
  // The code in the server's refusal selects the localized message; the code itself is not shown.
  EXPECT_EQ(login.MessageBoxText(), English(L::Login_Message_Resp_DEPRECATED_ACCOUNT));
  EXPECT_EQ(login.MessageBoxHeader(), English(L::MainMenu_ConnectionError));
  EXPECT_EQ(ClientProfile::TrialUserName(), "") << "the refused guest is forgotten";
  EXPECT_FALSE(login.IsLoginSuccess());
  // OK goes back to the start panel.
  login.OnOKButtonClicked();
  EXPECT_EQ(login.CurrentPanel(), Panel::StartGame);
  EXPECT_FALSE(login.IsMessageBoxVisible());
}

TEST_F(LoginScene, ResultLinesAreReadUntilTheFirstUnknownKey) {
  Login& login = Start();
  // What a row expects after its text has been read. An empty realmId means that the realm id is
  // not compared for that row.
  struct Case {
    const char* text;
    const char* session;
    const char* trialUser;
    const char* realmId;
    bool crest;
    bool crestQuery;
  };
  // All rows run against the same login, so values carry over: "ab=cd" from the second row and
  // "s3" from the third still stand in the rows after them, although their texts do not repeat
  // them.
  const Case cases[] = {
      // An unknown third line stops the reading: the crest after it is not read.
      {"SESSION=s1\nREALMID=77\nWHAT=1\nCREST=v,6,1,2,3,4,5,0", "s1", "", "77", false, false},
      // The guest user name keeps the whole rest of the line.
      {"SAVE_TRIAL_USERNAME=ab=cd\nSESSION=s2", "s2", "ab=cd", "", false, false},
      // A realm address asks the realm server for the crest.
      {"REALM_BOX=127.0.0.1:9\nSESSION=s3\nREALMID= 5 ", "s3", "ab=cd", "5", false, true},
      {"CREST=v,6,1,2,3,4,5,0", "s3", "ab=cd", "5", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Emptied for each row, so that a crest query sent by an earlier row is not counted for this
    // one.
    sent.clear();
    login.ProcessServerMessage(c.text);
    EXPECT_EQ(Client::ClientSettings()->SessionID, c.session);
    EXPECT_EQ(ClientProfile::TrialUserName(), c.trialUser);
    // The third row sends " 5 " and expects "5": the realm id is trimmed when it is read.
    if (*c.realmId) {
      EXPECT_EQ(login.RealmID(), c.realmId);
    }
    // A session or a realm id alone does not complete the login; the crest line does.
    EXPECT_EQ(login.IsLoginSuccess(), c.crest);
    // The session is fixed to s3 because the third row is the one that expects a query. That row
    // sends its REALM_BOX line before its SESSION line, and the query still carries the session.
    const bool queried = !sent.empty() && sent.back().find("/?send.c&order=getcrestsetup&session=s3") != std::string::npos;
    EXPECT_EQ(queried, c.crestQuery);
  }
  ASSERT_TRUE(login.Crest());
  // The leading "v" and the 6 are not among the values, which are the six numbers after them.
  EXPECT_EQ(login.Crest()->AttributeValues, (std::vector<int32_t>{1, 2, 3, 4, 5, 0}));
  EXPECT_EQ(ClientProfile::LastSession(), "s3");
}

TEST_F(LoginScene, TheCrestQueryCarriesAServerSentSessionEncoded) {
  Login& login = Start();
  sent.clear();
  login.ProcessServerMessage("REALM_BOX=127.0.0.1:9\nSESSION=s&order#frag?x y");
  ASSERT_FALSE(sent.empty());
  const std::string& query = sent.back();
  // Left as it is, the ampersand would start another parameter and the hash sign would end the
  // query. This encoder writes lower-case hex and a plus for the space, unlike
  // PercentEncodeSegment, which gives upper-case hex and %20.
  EXPECT_NE(query.find("/?send.c&order=getcrestsetup&session=s%26order%23frag%3fx+y"), std::string::npos) << query;
}

TEST_F(LoginScene, ShowingAPanelEarlierInTheHistoryCutsItBack) {
  Login& login = Start();
  // With the start panel the history now holds five entries. Showing LoginQuery again, the third
  // of them, drops the two above it instead of adding a sixth.
  for (Panel p : {Panel::Login, Panel::LoginQuery, Panel::Error, Panel::StartGameQuery}) login.TryShowPanel(p);
  login.TryShowPanel(Panel::LoginQuery);
  EXPECT_EQ(login.PanelHistory(), (std::vector<Panel>{Panel::StartGame, Panel::Login, Panel::LoginQuery}));
  // Hiding the top goes back past the waits (None) below it.
  login.HideCurrentPanel(true);
  login.TryShowPanel(Panel::None);
  login.TryShowPanel(Panel::LoginQuery);
  // The history is StartGame, Login, None, LoginQuery at this point. Removing the top uncovers
  // None, which is skipped as well, so Login is current again.
  login.HideCurrentPanel(true);
  EXPECT_EQ(login.PanelHistory(), (std::vector<Panel>{Panel::StartGame, Panel::Login}));
  EXPECT_EQ(login.CurrentPanel(), Panel::Login);
}

TEST_F(LoginScene, ADeviceBelow896MBIsRefusedAtEveryGuestStartAndItsReportGoesOverHttps) {
  // 600 and 200 add up to 800 MB, below the limit of 896.
  SetDeviceMemory(600, 200);
  // Nothing listens there: the reports fail at once, unnoticed.
  Client::ClientSettings()->MetricsHost = "127.0.0.1:9";
  Login& login = Start();
  // Two rounds, because this refusal must come back on each press, unlike the warning for a slow
  // device, which is given once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    login.OnStartGameButtonClicked();
    EXPECT_EQ(login.CurrentPanel(), Panel::Error);
    EXPECT_EQ(login.MessageBoxText(), English(L::Device_Not_Supported));
    EXPECT_EQ(login.MessageBoxHeader(), English(L::Warning_Title)) << "the device, not the connection";
    // The refusal comes before the guest start does anything, so the guest flag stays false.
    EXPECT_FALSE(Client::IsTrialUser);
    login.OnOKButtonClicked();
  }
  login.OnLoginPanelButtonClicked();
  EXPECT_EQ(login.CurrentPanel(), Panel::Error) << "the login panel is refused too";
  // The address is built from the settings alone and can be checked without sending a report. Its
  // arguments come back at the end of the path in reverse order, the 30 before the reason.
  const auto url = Login::NotSupportedDeviceReportURL("android_low_memory", 30);
  ASSERT_TRUE(url);
  // rfind with position 0 is a test for the beginning of the string. The setting holds a bare host
  // and port, so the https scheme is added by the function.
  EXPECT_EQ(url->rfind("https://127.0.0.1:9/metricsproxy/excluded/", 0), 0u) << *url;
  EXPECT_TRUE(url->ends_with("/GooglePlay/30/android_low_memory")) << *url;
  Client::ClientSettings()->MetricsHost.clear();
  EXPECT_FALSE(Login::NotSupportedDeviceReportURL("android_low_memory", 30)) << "no host, no report";
}

// A device that the first-run benchmark found slow is warned once, under a
// warning's heading: nothing is wrong with its connection. The next press
// goes on, and a later failure of the login service is a connection error
// again.
TEST_F(LoginScene, ASlowDeviceIsWarnedOnceUnderAWarningHeading) {
  // 5120 MB together with the Default quality makes the scene measure the device at its start.
  // With the fixture's 1000 MB the measurement would be skipped.
  SetDeviceMemory(4096, 1024);
  Client::ClientSettings()->Quality = QualityType::Default;
  // Not needed for the warning. It serves the second press, whose guest start has to reach the
  // server and fail there.
  server->RefuseWith = "DEPRECATED_ACCOUNT";
  Login& login = Start();
  ASSERT_TRUE(login.IsRunningBenchmark());
  // The benchmark's camera is looked up one frame after the scene has started measuring.
  world().frame();
  engine::SceneObject* camera = engine::find("Benchmark Camera");
  ASSERT_NE(camera, nullptr);
  auto* benchmark = camera->get_component<ZarizadirEzoder::Benchmark>();
  ASSERT_NE(benchmark, nullptr);
  // 15 frames over the measured seconds: 6 frames per second.
  for (int i = 0; i < 14; ++i) benchmark->MeasureFrame(3);
  // A time of 6 ends the measurement and is still counted as a frame: 14 and 1 make 15, and 15 * 2
  // / 5 gives the 6 frames per second expected below.
  benchmark->MeasureFrame(6);
  ASSERT_TRUE(benchmark->IsDone());
  // The benchmark being done is not enough: the login picks up the result in a later frame, and
  // BenchmarkFPS is read after that.
  ASSERT_TRUE(RunUntil([&] { return !login.IsRunningBenchmark(); }));
  ASSERT_EQ(login.BenchmarkFPS(), 6);

  login.OnStartGameButtonClicked();
  EXPECT_EQ(login.CurrentPanel(), Panel::Error);
  EXPECT_EQ(login.MessageBoxText(), English(L::Device_Not_Supported_Slow_Performance));
  EXPECT_EQ(login.MessageBoxHeader(), English(L::Warning_Title));
  EXPECT_FALSE(Client::IsTrialUser) << "the press that warned does nothing else";
  login.OnOKButtonClicked();
  EXPECT_EQ(login.CurrentPanel(), Panel::StartGame);

  // The same press as before, now without the warning. The guest flag shows that the start went
  // ahead.
  login.OnStartGameButtonClicked();
  EXPECT_TRUE(Client::IsTrialUser) << "warned once: the next press goes on";
  ASSERT_TRUE(RunUntil([&] { return login.CurrentPanel() == Panel::Error; }));
  EXPECT_EQ(login.MessageBoxText(), English(L::Login_Message_Resp_DEPRECATED_ACCOUNT));
  // The heading was the warning's a moment ago, so this also shows that it is set anew for each
  // message.
  EXPECT_EQ(login.MessageBoxHeader(), English(L::MainMenu_ConnectionError));
}

// A consent check that answers at once that the consent does not stand.
class RefusedConsent : public ZarizadirEzoder::ILoginConsentCheck {
 public:
  // The answer is given inside Start, before it returns, so the login has to cope with a
  // completion that arrives while it is still making the call.
  void Start(Flow, const std::string&, Completed completed) override { completed(false); }
};

// Replaces the consent check and nothing else; the rest of the login runs as it does in the game.
class LoginWithRefusedConsent : public Login {
 protected:
  std::unique_ptr<ZarizadirEzoder::ILoginConsentCheck> CreateConsentCheck() override {
    return std::make_unique<RefusedConsent>();
  }
};

// A status-200 reply that carries the text.
std::shared_ptr<ZarizadirEzoder::HTTPResponse> HTTPResponseOf(const std::string& text) {
  // The third argument gives the size of the reply's buffer, which must hold the whole text
  // because the copy below does not check it.
  auto reply = ZarizadirEzoder::HTTPResponse::CreateResponse(200, "OK", text.size());
  std::copy(text.begin(), text.end(), reply->Bytes.begin());
  // The number of bytes read is kept apart from the buffer's size and has to be set by hand, since
  // nothing was received through a transport.
  reply->BytesRead = static_cast<int32_t>(text.size());
  return reply;
}

// A consent check that is still asking the player.
class PendingConsent : public ZarizadirEzoder::ILoginConsentCheck {
 public:
  // Completed is not called, so a login that has its crest stays in the scene, waiting. That
  // leaves a test time to look at the frames that follow.
  void Start(Flow, const std::string&, Completed) override {}
};

class LoginWithPendingConsent : public Login {
 protected:
  std::unique_ptr<ZarizadirEzoder::ILoginConsentCheck> CreateConsentCheck() override {
    return std::make_unique<PendingConsent>();
  }
};

TEST_F(LoginScene, TheCrestPacketIsTakenWithoutAConnectionErrorOverTheRealTransport) {
  // The realm server answers the crest query with a packet numbered on its
  // own; the login scene's message layer, which has no server, must not
  // hand its acknowledgement to the transport (an address-less query there
  // is an "Invalid query" error, shown as a connection error).
  ZarizadirEzoder::ClientServices::Get().Transport.Install(std::make_unique<ZarizadirEzoder::WebRequestTransport>());
  // The controller from the scene file is removed while the rest of the scene stays. One frame
  // lets the removal take effect, and then the subclass is added on an object of its own and gets
  // two frames to start.
  engine::destroy(Start().scene_object());
  world().frame();
  Login& login = engine::SceneObject::create("Login").add_component<LoginWithPendingConsent>();
  world().frames(2);
  ASSERT_EQ(login.CurrentPanel(), Panel::StartGame);
  // The first line numbers the packet; the result lines follow it in the form that
  // ProcessServerMessage reads.
  const std::string packet = "Msg 0\nCREST=v,6,1,2,3,4,5,0";
  // Handed in directly and with an empty address, so no realm server is needed.
  login.OnReceive("", HTTPResponseOf(packet));
  // An acknowledgement would go out in a later frame, and its error would show as a message box.
  // Each frame is checked, so the failure names the one in which the box appeared.
  for (int i = 0; i < 5; ++i) {
    world().frame();
    ASSERT_FALSE(login.IsMessageBoxVisible()) << "frame " << i << ": " << login.MessageBoxText();
  }
  EXPECT_TRUE(login.IsLoginSuccess());
  ASSERT_TRUE(login.Crest());
  EXPECT_EQ(login.Crest()->AttributeValues, (std::vector<int32_t>{1, 2, 3, 4, 5, 0}));
}

TEST_F(LoginScene, WithoutConsentTheLoginShowsWhyAndStaysInTheScene) {
  // The scene's controller replaced by one whose consent check refuses.
  engine::destroy(Start().scene_object());
  world().frame();
  Login& login = engine::SceneObject::create("Login").add_component<LoginWithRefusedConsent>();
  world().frames(2);
  // The crest completes the login within this call. The refused consent takes effect in a later
  // frame, which is why success can still be seen on the next line.
  login.ProcessServerMessage("CREST=v,6,1,2,3,4,5,0");
  ASSERT_TRUE(login.IsLoginSuccess());
  ASSERT_TRUE(RunUntil([&] { return login.CurrentPanel() == Panel::Error; }));
  EXPECT_EQ(login.MessageBoxText(), English(L::MainMenu_MustAccept));
  EXPECT_EQ(login.MessageBoxHeader(), English(L::Warning_Title)) << "a refusal is no connection error";
  // The refusal takes the success back; otherwise the login would still count as complete behind
  // the message.
  EXPECT_FALSE(login.IsLoginSuccess());
  // Thirty more frames give a late scene change the chance to show itself.
  world().frames(30);
  EXPECT_EQ(engine::Scenes::active().name(), "Login");
  EXPECT_TRUE(ZarizadirEzoder::TransitionScene::NextSceneName.empty());
}

TEST(Benchmark, FramesCountedGiveTheFigureAndTheQuality) {
  using ZarizadirEzoder::Benchmark;
  struct Case {
    int frames;
    bool lowMemory;
    int fps;
    QualityType quality;
  };
  // The figure is frames * 2 / 5 rounded down: 69 frames give 27.6 and so 27, one short of the 28
  // that still earns high quality. 50 gives very high quality. Low memory overrides the figure: 80
  // frames per second still end at low.
  for (const Case& c : {Case{120, false, 48, QualityType::Android1High}, Case{45, false, 18, QualityType::Android3Low},
                        Case{200, true, 80, QualityType::Android3Low}, Case{70, false, 28, QualityType::Android1High},
                        Case{69, false, 27, QualityType::Android2Middle}, Case{125, false, 50, QualityType::Android0VeryHigh}}) {
    const int fps = Benchmark::FramesPerSecondFor(c.frames, 5);
    EXPECT_EQ(fps, c.fps) << c.frames;
    EXPECT_EQ(Benchmark::QualityFor(fps, c.lowMemory), c.quality) << c.frames;
  }
}

TEST_F(LoginScene, TheBenchmarkCountsOnlyFramesAfterTheWarmUp) {
  engine::SceneObject& object = engine::SceneObject::create("Benchmark Camera");
  // The component stands alone here, without the benchmark scene, and is driven by the times
  // passed to MeasureFrame.
  auto& benchmark = object.add_component<ZarizadirEzoder::Benchmark>();
  for (int i = 0; i < 50; ++i) benchmark.MeasureFrame(1);  // warm-up: not counted
  for (int i = 0; i < 119; ++i) benchmark.MeasureFrame(3);
  EXPECT_FALSE(benchmark.IsDone());
  // This last frame counts too: 119 and 1 make 120, and 120 * 2 / 5 is 48. With the 50 warm-up
  // frames included, the figure would be 68.
  benchmark.MeasureFrame(6);
  EXPECT_TRUE(benchmark.IsDone());
  EXPECT_EQ(benchmark.FramesPerSecond(), 48);
  // 48 frames per second would earn high quality on a device with more memory; the fixture's
  // memory decides here.
  EXPECT_EQ(benchmark.QualityType(), QualityType::Android3Low) << "1000 MB of memory";
}

// A first start on a device of enough memory measures it with the packaged
// units: the scene builds (the unit model and its clip are among the
// resources) and the login waits for it with its panels hidden.
TEST_F(LoginScene, AFirstStartMeasuresTheDeviceWithThePackagedUnits) {
  SetDeviceMemory(4096, 1024);
  Client::ClientSettings()->Quality = QualityType::Default;
  Login& login = Start();
  ASSERT_TRUE(login.IsRunningBenchmark());
  world().frame();
  engine::SceneObject* camera = engine::find("Benchmark Camera");
  ASSERT_NE(camera, nullptr);
  auto* benchmark = camera->get_component<ZarizadirEzoder::Benchmark>();
  ASSERT_NE(benchmark, nullptr);
  // Failed is asked as well as IsDone, because a benchmark that could not load its units is not
  // done either.
  EXPECT_FALSE(benchmark->Failed()) << "the benchmark's unit model and clip load";
  EXPECT_FALSE(benchmark->IsDone());
  EXPECT_TRUE(login.IsRunningBenchmark());
}

// A measurement that cannot run must not keep the player waiting: the
// device gets its class's quality, no figure is stored or reported, and the
// login's panels come back.
TEST_F(LoginScene, AMeasurementThatNeverRunsGivesTheDeviceClassQuality) {
  SetDeviceMemory(4096, 1024);
  // Set to zero first, so that the zero found at the end means that nothing was reported.
  Client::MetricsBenchmarkFPS = 0;
  Client::ClientSettings()->Quality = QualityType::Default;
  Login& login = Start();
  ASSERT_TRUE(login.IsRunningBenchmark());
  // The benchmark scene is gone before it measured anything.
  if (engine::SceneObject* camera = engine::find("Benchmark Camera")) engine::destroy_now(*camera);
  // Thirty frames of ordinary length stay within the time the login is willing to wait.
  world().frames(30);
  EXPECT_TRUE(login.IsRunningBenchmark()) << "a slow start is waited for";
  // The second argument is the length of a frame in seconds: twenty seconds of game time pass
  // without any real waiting and use up the login's patience.
  world().frames(20, 1.0);
  EXPECT_FALSE(login.IsRunningBenchmark());
  EXPECT_EQ(Client::ClientSettings()->Quality, QualityType::Android2Middle);
  // -1 marks a device without a figure, and no stored or reported value is derived from it.
  EXPECT_EQ(login.BenchmarkFPS(), -1);
  EXPECT_EQ(ClientProfile::BenchmarkFPS(), 0) << "no figure is stored";
  EXPECT_EQ(Client::MetricsBenchmarkFPS, 0) << "nor reported";
}

TEST(Benchmark, AnUnmeasuredDeviceTakesItsMemoryClassQuality) {
  EXPECT_EQ(ZarizadirEzoder::Benchmark::UnmeasuredQualityFor(false), QualityType::Android2Middle);
  EXPECT_EQ(ZarizadirEzoder::Benchmark::UnmeasuredQualityFor(true), QualityType::Android3Low);
}

// ---- the game menu, options and credits before logging in --------------------------------------

class LoginMenus : public LoginScene {
 protected:
  using T = GamePanelType;
  // The factory is installed before a test starts the scene, so that the login can make its game
  // panels; the system factory takes the legal one for the terms panels. The confirmation flag is
  // cleared because a scene that starts with it set opens the resolution dialog over the start
  // panel.
  void SetUp() override {
    LoginScene::SetUp();
    ZarizadirEzoder::PanelManager::SharedPanels().Install(std::make_unique<ZarizadirEzoder::SystemPanelFactory>(
        std::make_unique<ZarizadirEzoder::LegalPanelFactory>()));
    Client::ResolutionConfirmRequired = false;
  }
  void TearDown() override {
    Client::ResolutionConfirmRequired = false;
    LoginScene::TearDown();
  }
  // Gives null while the login has no panel manager. Callers assert the pointer after the step
  // that should have made the panel, and may keep it, since showing the panel again uses the same
  // object.
  template <class P>
  static P* Cached(Login& login, T type) {
    return login.LoginPanels() ? login.LoginPanels()->FindCachedPanelAs<P>(type) : nullptr;
  }
  // Looks for the parent in the scene first and then beneath it, because plain node names such as
  // "Options" are not enough to pick out one node. Null when the parent is not there.
  static engine::Transform* Below(std::string_view parent, std::string_view name) {
    engine::SceneObject* root = engine::find(std::string(parent));
    return root ? ZarizadirEzoder::FindBelow(&root->transform(), name) : nullptr;
  }
  // Asks whether the node and its parents are active, which is what the player gets to see.
  static bool ActiveNode(engine::Transform* node) { return node && node->scene_object()->active_in_tree(); }
  // Asks for the node's own flag. It suits buttons that a panel switches on or off, whatever the
  // state of the nodes above them.
  static bool Shown(engine::Transform* node) { return node && node->scene_object()->self_active(); }
  // Calls the button's handler directly, without camera or input, so it proves the wiring but not
  // that the button can be reached; ClickOnScreen checks that. A failed assertion leaves this
  // helper, not the calling test.
  static void Click(engine::Transform* node) {
    ASSERT_NE(node, nullptr);
    auto* click = node->scene_object()->get_component<ZarizadirEzoder::UIButtonClick>();
    ASSERT_NE(click, nullptr);
    ASSERT_TRUE(click->OnClicked);
    click->OnClicked(*node->scene_object());
  }
  // The key is down for one frame and up for the next, so a second call counts as a new press and
  // not as one that is held.
  void PressEscape() {
    engine::Input::inject_key(engine::Key::Escape, true);
    world().frame();
    engine::Input::inject_key(engine::Key::Escape, false);
    world().frame();
  }
};

TEST_F(LoginMenus, TheSettingsButtonAndEscapeOpenTheGameMenuWithoutItsRealmButtons) {
  Login& login = Start();
  ASSERT_EQ(login.CurrentPanel(), Panel::StartGame);
  engine::Transform* settings = Below("SettingsButtonNode", "Options");
  ASSERT_TRUE(ActiveNode(settings)) << "the settings button shows over the start panel";

  Click(settings);
  EXPECT_EQ(login.PanelHistory(), (std::vector<Panel>{Panel::StartGame, Panel::Menu}));
  auto* menu = Cached<ZarizadirEzoder::GameMenuPanel>(login, T::GameMenuPanel);
  ASSERT_NE(menu, nullptr);
  world().frame();
  EXPECT_TRUE(menu->Active());
  EXPECT_TRUE(login.AreOptionsPanelsVisible());
  // The start panel stays in the history beneath the menu, but its node is switched off while the
  // menu is on top.
  EXPECT_FALSE(ActiveNode(Below("UIRoot", "StartGameNode")));
  EXPECT_FALSE(ActiveNode(settings)) << "no settings button over the menu";
  engine::Transform* node = menu->Transform();
  // Registering, logging out and rating do not apply before a login. The node has to exist for the
  // second list, while a missing node would count as hidden in this one.
  for (const char* hidden : {"20Register", "70LogOut", "60RateUs"})
    EXPECT_FALSE(Shown(ZarizadirEzoder::FindBelow(node, hidden))) << hidden;
  for (const char* shown : {"30Options", "50Help", "80ExitGame"})
    EXPECT_TRUE(Shown(ZarizadirEzoder::FindBelow(node, shown))) << shown;

  // The menu's own close button goes back to the start panel.
  Click(ZarizadirEzoder::FindBelow(node, "Exit"));
  EXPECT_EQ(login.PanelHistory(), (std::vector<Panel>{Panel::StartGame}));
  EXPECT_FALSE(menu->Active());
  EXPECT_TRUE(ActiveNode(Below("UIRoot", "StartGameNode")));

  // Escape opens the menu over the start panel, and closes it again.
  PressEscape();
  EXPECT_EQ(login.CurrentPanel(), Panel::Menu);
  EXPECT_TRUE(menu->Active());
  // The same key closes the menu it opened and returns to a history that holds the start panel
  // alone.
  PressEscape();
  EXPECT_EQ(login.PanelHistory(), (std::vector<Panel>{Panel::StartGame}));
  EXPECT_FALSE(menu->Active());
  EXPECT_FALSE(login.AreOptionsPanelsVisible());
}

TEST_F(LoginMenus, TheMenuLeadsToTheOptionsAndTheCreditsAndEachBackButtonReturns) {
  Login& login = Start();
  login.OnSettingsButtonClicked();
  auto* menu = Cached<ZarizadirEzoder::GameMenuPanel>(login, T::GameMenuPanel);
  ASSERT_NE(menu, nullptr);
  Click(ZarizadirEzoder::FindBelow(menu->Transform(), "30Options"));
  auto* options = Cached<ZarizadirEzoder::GameOptionsPanel>(login, T::GameOptionsPanel);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(login.PanelHistory(), (std::vector<Panel>{Panel::StartGame, Panel::Menu, Panel::Options}));
  EXPECT_TRUE(options->Active());
  EXPECT_FALSE(menu->Active());
  // The panel edits its own copy of the settings. While the copy equals the client's there is
  // nothing to apply, and the apply button stays disabled.
  EXPECT_EQ(options->NewSettings(), Client::Instance().OptionsSettings()) << "set up from the client's options";
  world().frame();
  ASSERT_NE(options->ApplyButton(), nullptr);
  EXPECT_FALSE(options->ApplyButton()->is_enabled()) << "nothing changed yet";

  // The handler takes the clicked object; the panel's own node serves for it here.
  options->OnCreditsClicked(*options->Transform()->scene_object());
  auto* credits = Cached<ZarizadirEzoder::GameCreditsPanel>(login, T::GameCreditsPanel);
  ASSERT_NE(credits, nullptr);
  EXPECT_EQ(login.CurrentPanel(), Panel::Credits);
  EXPECT_TRUE(credits->Active());
  EXPECT_FALSE(options->Active());
  // Escape on the credits goes back to the options, and no further.
  PressEscape();
  // One press removes one entry. Going back twice would leave the menu on top instead of the
  // options.
  EXPECT_EQ(login.PanelHistory(), (std::vector<Panel>{Panel::StartGame, Panel::Menu, Panel::Options}));
  EXPECT_FALSE(credits->Active());
  EXPECT_TRUE(options->Active());

  options->OnBackClicked(*options->Transform()->scene_object());
  EXPECT_EQ(login.PanelHistory(), (std::vector<Panel>{Panel::StartGame, Panel::Menu}));
  EXPECT_TRUE(menu->Active());
  EXPECT_FALSE(options->Active());
}

TEST_F(LoginMenus, ApplyTakesVolumesAtOnceAndReloadsTheSceneForALanguage) {
  Login& login = Start();
  login.OnSettingsButtonClicked();
  login.ShowGameOptionsPanel();
  auto* options = Cached<ZarizadirEzoder::GameOptionsPanel>(login, T::GameOptionsPanel);
  ASSERT_NE(options, nullptr);
  // Picks a value that differs from the current one whatever that is, 41 in place of 40, so that
  // applying it is a real change.
  const int music = Client::Instance().OptionsSettings().MusicPercent == 40 ? 41 : 40;
  options->MusicPercent(music);
  options->OnApplyClicked(*options->Transform()->scene_object());
  EXPECT_EQ(Client::Instance().OptionsSettings().MusicPercent, music);
  // A volume takes effect in the running scene, so no reload is asked for.
  EXPECT_FALSE(login.ReloadScene);
  EXPECT_EQ(login.CurrentPanel(), Panel::Menu) << "the options close to the menu";

  login.ShowGameOptionsPanel();
  // Again a value that is sure to differ: 2 if the language is 1, otherwise 1.
  const int language = Client::Instance().OptionsSettings().LanguageIndex == 1 ? 2 : 1;
  options->LanguageIndex(language);
  options->OnApplyClicked(*options->Transform()->scene_object());
  EXPECT_TRUE(login.ReloadScene);
  // The language is not applied yet. The new settings are set aside together with this flag until
  // the scene has been loaded again.
  EXPECT_TRUE(Client::Instance().OptionsSettingsPendient);
  EXPECT_EQ(Client::Instance().OptionsSettingsNew.LanguageIndex, language);
  EXPECT_FALSE(Client::ResolutionConfirmRequired) << "a language asks for no confirmation";
}

TEST_F(LoginMenus, AResolutionAppliedByTheReloadIsAskedForAndRevertedUnanswered) {
  // Set before Start, because the login looks at the flag when its scene begins and clears it once
  // it has asked.
  Client::ResolutionConfirmRequired = true;
  // A handle instead of a reference: the revert at the end has the scene loaded again, and the
  // controller may be gone by then.
  engine::Handle<Login> login(&Start());
  ASSERT_TRUE(login);
  EXPECT_EQ(login->PanelHistory(), (std::vector<Panel>{Panel::StartGame, Panel::ConfirmChanges}));
  EXPECT_FALSE(Client::ResolutionConfirmRequired) << "asked once";
  auto* confirm = Cached<ZarizadirEzoder::ConfirmResolutionPanel>(*login, T::ConfirmResolutionPanel);
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(confirm->Active());
  EXPECT_FALSE(ActiveNode(Below("UIRoot", "StartGameNode")));
  // 28 frames of half a second are 14 seconds, one short of the limit.
  world().frames(28, 0.5);
  ASSERT_TRUE(login) << "not reverted before 15 s";
  EXPECT_EQ(login->CurrentPanel(), Panel::ConfirmChanges);
  EXPECT_FALSE(login->ReloadScene);
  // Two more frames bring the time to 15 seconds, and the unanswered question counts as a no.
  world().frames(2, 0.5);
  // Reverted: the stored options wait for the login scene, which is loaded again.
  EXPECT_EQ(ZarizadirEzoder::TransitionScene::NextSceneName, "Login");
  EXPECT_TRUE(Client::Instance().OptionsSettingsPendient);
  // The index to go back to comes from the stored profile, which still holds the resolution from
  // before the change.
  EXPECT_EQ(Client::Instance().OptionsSettingsNew.ResolutionIndex, ClientProfile::ResolutionIndex());
}

TEST_F(LoginMenus, PicturesOfTheGameMenuAndTheOptionsOverTheLogin) {
  engine::testing::RenderTestHelper render(world(), 1280, 720);
  if (!render.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  // The screen gets the size of the render target before the scene starts, so that the layout fits
  // the picture it is compared with.
  engine::Screen::set_size(1280, 720);
  ZarizadirEzoder::ClientServices::Get().Graphics.Install(std::make_unique<ZarizadirEzoder::EngineGraphicsDevice>());
  Login& login = Start();
  login.OnSettingsButtonClicked();
  // Two frames let the panel appear and settle before the picture is taken.
  world().frames(2);
  framework_test::ExpectMatchesKeptPicture(render.render(), "login_game_menu");
  login.ShowGameOptionsPanel();
  world().frames(2);
  framework_test::ExpectMatchesKeptPicture(render.render(), "login_game_options");
}

// ---- the documents the terms service still lists for the user -------------------------------------

// A terms service that lists the documents the user has not accepted; an
// accept it is told to drop is not recorded. Called off the frame loop.
class PendingTerms : public ZarizadirEzoder::TnCClient {
 public:
  using Document = ZarizadirEzoder::LegalDocument;
  // The attempt is recorded even when the accept is dropped, so a test can tell an accept that was
  // not sent from one that did not stick.
  void AcceptLegalDocument(const std::string& userId, const Document& document) override {
    std::lock_guard lock(m_lock);
    Accepts.emplace_back(userId, document.ID);
    if (!DropAccepts) m_accepted.insert(document.ID);
  }
  void GetLatestTnCForUser(const std::string& userId, ZarizadirEzoder::TncRequestCallback callback) override {
    std::vector<Document> pending;
    bool answer;
    {
      // The lock covers building the list and ends before the callback runs. A callback that
      // called back into this object with the lock held would wait for itself, since the mutex is
      // not recursive.
      std::lock_guard lock(m_lock);
      // Recorded before the answer is decided, so a request that gets no answer counts as a fetch
      // too.
      FetchedFor.push_back(userId);
      answer = Answer;
      for (const Document& d : Documents)
        if (!m_accepted.count(d.ID)) pending.push_back(d);
    }
    // Without an answer the list is empty as well, so nothing in it can be taken for a pending
    // document.
    callback(answer, answer ? pending : std::vector<Document>{});
  }
  void GetLatestTnCForClient(ZarizadirEzoder::TncRequestCallback callback) override { callback(true, Documents); }

  static Document Make(const std::string& id, const std::string& type) {
    Document d;
    d.ID = id;
    d.DocumentType = type;
    d.Version = "2";
    d.Url = "https://legal.example/" + id;
    return d;
  }
  // Returns a copy made under the lock, so the test can compare it while the service is still
  // being called from another thread.
  std::vector<std::pair<std::string, std::string>> AcceptsSeen() {
    std::lock_guard lock(m_lock);
    return Accepts;
  }
  std::vector<std::string> FetchesSeen() {
    std::lock_guard lock(m_lock);
    return FetchedFor;
  }

  // The three fields below are the service's settings. Tests change them before logging in, while
  // no request is running.
  std::vector<Document> Documents = {Make("tos-2", "ONDEK_TOS"), Make("eula-2", "SORVEL_EULA")};
  bool Answer = true;
  bool DropAccepts = false;

 private:
  std::mutex m_lock;
  // Keyed by the document alone: an accept by one user would take the document off the list for
  // another.
  std::set<std::string> m_accepted;
  std::vector<std::pair<std::string, std::string>> Accepts;
  std::vector<std::string> FetchedFor;
};

// A consent check that answers at once that the consent stands.
class GivenConsent : public ZarizadirEzoder::ILoginConsentCheck {
 public:
  void Start(Flow, const std::string&, Completed completed) override { completed(true); }
};

class LoginWithGivenConsent : public Login {
 protected:
  std::unique_ptr<ZarizadirEzoder::ILoginConsentCheck> CreateConsentCheck() override {
    return std::make_unique<GivenConsent>();
  }
};

class LoginTerms : public LoginMenus {
 protected:
  void SetUp() override {
    LoginMenus::SetUp();
    // The factory captures this fixture and returns what terms points to when it is called, so a
    // test can put a new service in place between two logins.
    terms = std::make_shared<PendingTerms>();
    ZarizadirEzoder::TnCClient::SetFactory([this] { return terms; });
    // A 1 left here by another test would make the login skip the terms service altogether.
    engine::Preferences::shared().set_int(Login::AcceptedLegalServicesThisSession, 0);
    // Left() judges by this name, which stays set once a scene change has been asked for.
    ZarizadirEzoder::TransitionScene::NextSceneName.clear();
  }
  void TearDown() override {
    // The factory refers to this fixture and has to be gone before the fixture is.
    ZarizadirEzoder::TnCClient::SetFactory(nullptr);
    engine::Preferences::shared().set_int(Login::AcceptedLegalServicesThisSession, 0);
    LoginMenus::TearDown();
  }
  // The scene's controller replaced by one whose consent stands, logged in
  // as the realm's user 77. The handle: leaving the scene ends the controller.
  engine::Handle<Login> LogIn() {
    engine::destroy(Start().scene_object());
    world().frame();
    Login& login = engine::SceneObject::create("Login").add_component<LoginWithGivenConsent>();
    world().frames(2);
    // The lines are read in order: the realm id is known by the time the crest completes the
    // login, and the terms are then fetched for user 77.
    login.ProcessServerMessage("REALMID=77\nCREST=v,6,1,2,3,4,5,0");
    EXPECT_TRUE(login.IsLoginSuccess());
    return engine::Handle<Login>(&login);
  }
  // Stays true after the first scene change, so a test that logs in again has to clear the name
  // first.
  static bool Left() { return !ZarizadirEzoder::TransitionScene::NextSceneName.empty(); }
  // Left the scene, or waiting on the accept dialog with no request out.
  static bool Settled(const engine::Handle<Login>& login) {
    // Leaving is asked first because the handle is empty once the controller has gone. A running
    // request does not count as settled, even if the dialog is the current panel.
    return Left() || (login && !login->IsTermsRequestRunning() && login->CurrentPanel() == Panel::AcceptConditions);
  }
  static bool OnTheDialog(const engine::Handle<Login>& login) {
    return login && login->CurrentPanel() == Panel::AcceptConditions;
  }
  // A mouse click on the middle of the node's widget, as the interface
  // camera sees it: only what the camera draws and lets take touches gets it.
  void ClickOnScreen(engine::Transform* node) {
    ASSERT_NE(node, nullptr);
    auto* widget = node->scene_object()->get_component<engine::ui::Widget>();
    engine::Transform* cameraNode = Below("UIRoot", "UICamera");
    ASSERT_TRUE(widget && cameraNode);
    auto* camera = cameraNode->scene_object()->get_component<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // Corners 0 and 2 lie opposite each other, so half their sum is the middle of the widget.
    const auto corners = widget->corners_world();
    const engine::Vector3 at = camera->world_to_screen((corners[0] + corners[2]) * 0.5f);
    // Moving, pressing and releasing get a frame each: the pointer is over the widget before the
    // button goes down, and the release is seen as an event of its own.
    engine::Input::inject_mouse_move({at.x, at.y});
    world().frame();
    engine::Input::inject_mouse_button(0, true);
    world().frame();
    engine::Input::inject_mouse_button(0, false);
    world().frame();
  }

  std::shared_ptr<PendingTerms> terms;
};

TEST_F(LoginTerms, PendingDocumentsHoldTheLoginOnTheAcceptDialogUntilTheyAreAccepted) {
  // A screen for the clicks to land on: the interface camera maps points
  // through the window's size.
  engine::testing::RenderTestHelper screen(world(), 1280, 720);
  if (!screen.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  engine::Handle<Login> handle = LogIn();
  // Good until the scene is left; after the last wait below, the test asks the terms service and
  // no longer the login.
  Login& login = *handle;
  auto* accept = Cached<ZarizadirEzoder::AcceptConditionsPanel>(login, T::AcceptConditionsPanel);
  ASSERT_NE(accept, nullptr) << "made with the scene";
  ASSERT_TRUE(RunUntil([&] { return Settled(handle); }));
  ASSERT_EQ(login.CurrentPanel(), Panel::AcceptConditions);
  EXPECT_EQ(terms->FetchesSeen(), (std::vector<std::string>{"77"}));
  // The dialog has to hold the login, so a few frames pass before checking that the scene has not
  // been left.
  world().frames(3);
  EXPECT_FALSE(Left()) << "the login waits for the player";
  EXPECT_TRUE(accept->Active());
  engine::Transform* node = accept->Transform();
  EXPECT_FALSE(Shown(ZarizadirEzoder::FindBelow(node, "ExitButton"))) << "only accepting leaves it";
  EXPECT_TRUE(ActiveNode(ZarizadirEzoder::FindBelow(node, "Background")));
  EXPECT_FALSE(ActiveNode(Below("SettingsButtonNode", "Options")));
  auto* button = ZarizadirEzoder::FindBelow(node, "AcceptButton")->scene_object()->get_component<engine::ui::Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->is_enabled());
  // Escape leaves the dialog where it is.
  PressEscape();
  EXPECT_EQ(login.CurrentPanel(), Panel::AcceptConditions);

  // A real click on the screen: it also shows that the dialog is drawn on top and receives the
  // pointer.
  ClickOnScreen(ZarizadirEzoder::FindBelow(node, "AcceptButton"));
  EXPECT_FALSE(accept->Active());
  EXPECT_EQ(login.CurrentPanel(), Panel::None) << "the spinner while the terms service answers";
  EXPECT_TRUE(login.IsTermsRequestRunning());
  ASSERT_TRUE(RunUntil([&] { return Left(); })) << "nothing pending: the login goes on";
  // One accept for each listed document, in the order of the list and under the realm's user id.
  EXPECT_EQ(terms->AcceptsSeen(),
            (std::vector<std::pair<std::string, std::string>>{{"77", "tos-2"}, {"77", "eula-2"}}));
  // The login does not take its own accepts for granted. It asks again and goes on when the second
  // list is empty.
  EXPECT_EQ(terms->FetchesSeen(), (std::vector<std::string>{"77", "77"})) << "fetched again after accepting";
}

TEST_F(LoginTerms, TheDialogComesOnlyForDocumentsTheTermsServiceStillLists) {
  struct Case {
    const char* name;
    bool answer;           // the terms service answers
    bool dropAccepts;      // ... but does not record an accept
    bool givenThisRun;     // the player agreed at this run's start
    bool nothingPending;
    bool dialog;           // the accept dialog is shown
    // The total number of fetches, the one before the dialog included; it is compared in the rows
    // that show the dialog.
    int fetchesAfterAccept;
  };
  // In the second row the accepts are dropped, so the second fetch lists both documents again, the
  // dialog returns and the scene is not left. In the third the service gives no answer, which does
  // not hold the login up.
  const Case cases[] = {
      {"pending", true, false, false, false, true, 2},
      {"an accept that did not stick asks again", true, true, false, false, true, 2},
      {"no answer: the login goes on", false, false, false, false, false, 0},
      {"nothing pending", true, false, false, true, false, 0},
      {"agreed at this run's start", true, false, true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new service for each row, with no accepts or fetches left from the row before. The factory
    // hands it to the next login.
    terms = std::make_shared<PendingTerms>();
    terms->Answer = c.answer;
    terms->DropAccepts = c.dropAccepts;
    if (c.nothingPending) terms->Documents.clear();
    engine::Preferences::shared().set_int(Login::AcceptedLegalServicesThisSession, c.givenThisRun ? 1 : 0);
    ZarizadirEzoder::TransitionScene::NextSceneName.clear();
    engine::Handle<Login> login = LogIn();
    ASSERT_TRUE(RunUntil([&] { return Settled(login); }));
    EXPECT_EQ(OnTheDialog(login), c.dialog);
    EXPECT_EQ(Left(), !c.dialog);
    // The agreement at the start of the run is the one reason not to ask at all; a row without an
    // answer still has its fetch.
    EXPECT_EQ(terms->FetchesSeen().empty(), c.givenThisRun);
    if (c.dialog) {
      // Calls the handler directly and runs one frame before waiting, so that the wait looks for
      // the outcome of this accept.
      login->OnAcceptTermsAndConditions();
      world().frame();
      ASSERT_TRUE(RunUntil([&] { return Settled(login); }));
      EXPECT_EQ(static_cast<int>(terms->FetchesSeen().size()), c.fetchesAfterAccept);
      EXPECT_EQ(OnTheDialog(login), c.dropAccepts) << "shown again while still pending";
      EXPECT_EQ(Left(), !c.dropAccepts);
    }
    // The handle is empty if the login left the scene. Where the dialog is still up, the
    // controller is removed before the next row starts its own.
    if (login) engine::destroy(login->scene_object());
    world().frame();
  }
}

TEST_F(LoginTerms, TheTermsOfServicePageOpensFromTheOptionsAndHidesTheAcceptDialogsShade) {
  // A screen for the clicks to land on: the interface camera maps points
  // through the window's size.
  engine::testing::RenderTestHelper screen(world(), 1280, 720);
  if (!screen.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  Login& login = Start();
  login.OnSettingsButtonClicked();
  login.ShowGameOptionsPanel();
  auto* options = Cached<ZarizadirEzoder::GameOptionsPanel>(login, T::GameOptionsPanel);
  ASSERT_NE(options, nullptr);
  // The button named EULA opens the page with all three documents, as the buttons checked below
  // show.
  Click(ZarizadirEzoder::FindBelow(options->Transform(), "EULA"));
  EXPECT_EQ(login.PanelHistory(), (std::vector<Panel>{Panel::StartGame, Panel::Menu, Panel::Options, Panel::TermsOfService}));
  auto* page = Cached<ZarizadirEzoder::TermsOfServicePanel>(login, T::TermsOfServicePanel);
  ASSERT_NE(page, nullptr);
  world().frame();
  EXPECT_TRUE(page->Active());
  EXPECT_FALSE(options->Active());
  EXPECT_TRUE(login.AreOptionsPanelsVisible());
  for (const char* shown : {"0Button", "1Button", "2Button"})
    EXPECT_TRUE(Shown(ZarizadirEzoder::FindBelow(page->Transform(), shown))) << shown;
  auto* accept = Cached<ZarizadirEzoder::AcceptConditionsPanel>(login, T::AcceptConditionsPanel);
  ASSERT_NE(accept, nullptr);
  // The accept dialog is made with the scene and sits there unseen, so its background has its own
  // flag, which must be off while the page is open.
  EXPECT_FALSE(Shown(ZarizadirEzoder::FindBelow(accept->Transform(), "Background")))
      << "the page is not shaded by the accept dialog";
  // Its cancel button, drawn over the scene and taking the pointer, goes
  // back to the options.
  ClickOnScreen(ZarizadirEzoder::FindBelow(page->Transform(), "Back"));
  // Going back removes the page alone; the options and the menu beneath it keep their places.
  EXPECT_EQ(login.PanelHistory(), (std::vector<Panel>{Panel::StartGame, Panel::Menu, Panel::Options}));
  EXPECT_TRUE(options->Active());
  EXPECT_FALSE(page->Active());
}

TEST_F(LoginTerms, PicturesOfTheTermsPageAndTheAcceptDialogOverTheLogin) {
  engine::testing::RenderTestHelper render(world(), 1280, 720);
  if (!render.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  engine::Screen::set_size(1280, 720);
  ZarizadirEzoder::ClientServices::Get().Graphics.Install(std::make_unique<ZarizadirEzoder::EngineGraphicsDevice>());
  Login& start = Start();
  start.OnSettingsButtonClicked();
  start.ShowGameOptionsPanel();
  // Opened with the three documents named, and not through the options' button, so the picture
  // depends on this list.
  start.ShowTermsOfServicePanel({ZarizadirEzoder::TermsOfServiceSelectionType::TermsOfService,
                                 ZarizadirEzoder::TermsOfServiceSelectionType::EndUserLicenseAgreement,
                                 ZarizadirEzoder::TermsOfServiceSelectionType::PrivacyPolicy});
  world().frames(2);
  framework_test::ExpectMatchesKeptPicture(render.render(), "login_terms_of_service");
  // LogIn loads the scene afresh, so the start reference above must not be used from here on.
  engine::Handle<Login> login = LogIn();
  ASSERT_TRUE(RunUntil([&] { return Settled(login); }));
  ASSERT_TRUE(OnTheDialog(login));
  world().frames(2);
  framework_test::ExpectMatchesKeptPicture(render.render(), "login_accept_conditions");
}

TEST_F(LoginScene, StartingTheSceneLogsOutOfTheSocialNetwork) {
  auto sdk = std::make_shared<test_support::ScriptedSocialLogin>();
  sdk->LogInNow();
  // Installed before the scene starts, already logged in, so that the logout made by the start can
  // be seen. Exactly one is expected.
  engine::set_social_login(sdk);
  Start();
  EXPECT_EQ(sdk->Logouts, 1);
  EXPECT_FALSE(sdk->is_logged_in());
  // The social login is shared by the whole process and is removed again for the tests that
  // follow.
  engine::set_social_login(nullptr);
}

}  // namespace
}  // namespace account_test
