/*
 * Drives controllers derived from ClientComponent through replies, errors, pointer events, screen
 * changes and quitting, with a recording transport in place of the network. OnReceive and OnError
 * only queue what arrives; Drain then runs ProcessServerMessages, and the controller notes each
 * handled entry in events. What the client sends appears in sent as whole URLs, which PacketQuery
 * rebuilds for comparison. Tests that use MakeController get a controller that has already had its
 * first frame and an empty sent list.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/application_info.h"
#include "engine/core/frame.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "net/HttpHelpers.h"
#include "net/ZLIBW.h"
#include "tests/shell/client_fixture.h"

namespace client_test {
namespace {

using ZarizadirEzoder::Client;
using ZarizadirEzoder::ClientComponent;
using ZarizadirEzoder::ClientServices;
using ZarizadirEzoder::HTTPResponse;

// A controller that records what reaches it.
class RecordingController : public ClientComponent {
 public:
  std::vector<std::string> events;  // "msg:<text>" and "err:<text>" in order of handling
  bool connected = false;
  bool throwInFrameStep = false;
  ControllerKind kind = ControllerKind::Other;
  // Counted outside the controller: the quit frame frees it.
  struct Counters {
    int quitCalls = 0;
    int destroyCalls = 0;
  };
  // Null unless a test sets it. The target must outlive the controller, because the quit and
  // destroy overrides write through it.
  Counters* counters = nullptr;

  // Fixes the server address, which is why the URLs expected from PacketQuery begin with
  // realm.test:4430.
  void Initialise() override { ClientComponent::Initialise("realm.test:4430"); }
  bool ProcessServerMessage(const std::string& message) override {
    events.push_back("msg:" + message);
    // Only the text "done" answers true, which lets a test steer the result of Drain.
    return message == "done";
  }
  using ClientComponent::ProcessServerMessage;
  bool IsConnectedToServer() const override { return connected; }
  void ApplicationQuit() override {
    if (counters) ++counters->quitCalls;
  }
  void Destroy() override {
    if (counters) ++counters->destroyCalls;
    ClientComponent::Destroy();
  }
  ControllerKind Kind() const override { return kind; }
  void FrameStepUpdate(float deltaRealtime, float addedTime) override {
    // Thrown before the base class step, so none of that step runs in such a frame.
    if (throwInFrameStep) throw std::runtime_error("frame step failed");
    ClientComponent::FrameStepUpdate(deltaRealtime, addedTime);
  }
  // Errors go into the same list as messages, so the order between the two kinds can be checked as
  // well.
  bool Drain() {
    return ProcessServerMessages([this](const std::string& error) { events.push_back("err:" + error); });
  }
  float MinMoveDrag() const { return m_minMoveDrag; }
};

// Builds a zlib stream with the preset dictionary of ZLIBW, so the reader must supply the same
// dictionary to inflate it. The dictionary has to be set after deflateInit and before the first
// deflate call.
std::vector<uint8_t> DeflateWithDictionary(const std::string& text) {
  z_stream s{};
  EXPECT_EQ(deflateInit(&s, Z_BEST_COMPRESSION), Z_OK);
  auto dict = ZarizadirEzoder::ZLIBW::Dictionary();
  EXPECT_EQ(deflateSetDictionary(&s, dict.data(), static_cast<uInt>(dict.size())), Z_OK);
  // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH can end the
  // stream.
  std::vector<uint8_t> out(deflateBound(&s, text.size()) + 16);
  // zlib's next_in may be declared without const; deflate only reads from it, so the cast does not
  // let the text change.
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  s.avail_in = static_cast<uInt>(text.size());
  s.next_out = out.data();
  s.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
  // Cuts the buffer to the bytes actually written; total_out is read while the stream is still
  // open.
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

// Makes a finished response as if the whole body had been read. std::copy does not check for room,
// so this relies on CreateResponse having sized Bytes for the body, and BytesRead is set by hand
// because copying does not touch it.
std::shared_ptr<HTTPResponse> Reply(int code, const std::vector<uint8_t>& body,
                                    const std::string& message = "OK") {
  auto r = HTTPResponse::CreateResponse(code, message, body.size());
  std::copy(body.begin(), body.end(), r->Bytes.begin());
  r->BytesRead = static_cast<int32_t>(body.size());
  return r;
}

std::shared_ptr<HTTPResponse> TextReply(const std::string& text) {
  return Reply(200, std::vector<uint8_t>(text.begin(), text.end()));
}

// The body of a compressed reply is the two bytes "Z|" followed by the zlib stream. TextReply
// bodies have no such prefix and are read as plain text.
std::vector<uint8_t> Compressed(const std::string& packet) {
  std::vector<uint8_t> body{'Z', '|'};
  auto z = DeflateWithDictionary(packet);
  body.insert(body.end(), z.begin(), z.end());
  return body;
}

class ClientComponentTest : public ClientFixture {
 protected:
  RecordingController& MakeController() {
    auto& object = engine::SceneObject::create("Controller");
    auto& c = object.add_component<RecordingController>();
    world().frame();  // on_start: Initialise
    // Drops whatever the start itself sent, so a test counts only its own requests.
    sent.clear();
    return c;
  }
  // Reads the session id at the time of the call, so a test that changes SessionID must do so
  // before it sends and before it builds the expected URL.
  std::string PacketQuery(const std::string& packet) const {
    return "http://realm.test:4430/?send.c&compression=1&session=" + Client::ClientSettings()->SessionID +
           "&order=" + ZarizadirEzoder::HttpHelpers::FormEncode(packet);
  }
};

TEST_F(ClientComponentTest, CompressedMessageIsAcknowledgedAndHandedOnOnce) {
  auto& c = MakeController();
  Client::ClientSettings()->SessionID = "s1";
  // The first line, "Msg 3", is the header and the text after the line break is what the
  // controller gets. The first number received need not be 0: 3 is accepted and answered with "Ack
  // 3".
  c.OnReceive("", Reply(200, Compressed("Msg 3\nhello")));
  EXPECT_FALSE(c.Drain());
  EXPECT_EQ(c.events, (std::vector<std::string>{"msg:hello"}));
  EXPECT_EQ(sent, (std::vector<std::string>{PacketQuery("Ack 3")}));

  // A repeat is acknowledged again and not handed on.
  c.OnReceive("", Reply(200, Compressed("Msg 3\nhello")));
  c.Drain();
  EXPECT_EQ(c.events.size(), 1u);
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent.back(), PacketQuery("Ack 3"));
}

// All three replies carry code 200, so it is the body and its header that decide what becomes of
// them.
TEST_F(ClientComponentTest, UnusableBodiesAreDroppedOrReportedAsErrors) {
  auto& c = MakeController();
  c.OnReceive("", Reply(200, {'x'}));                                                     // one byte: ignored
  c.OnReceive("", HTTPResponse::CreateResponse(200, "General_Message_Disconnected", 0));  // no body: an error
  c.OnReceive("", TextReply("Msg x\nbroken"));  // no message number: dropped
  EXPECT_FALSE(c.Drain());
  EXPECT_EQ(c.events, (std::vector<std::string>{"err:General_Message_Disconnected"}));
}

TEST_F(ClientComponentTest, RepliesAndErrorsAreHandledInArrivalOrder) {
  auto& c = MakeController();
  c.OnReceive("", TextReply("first"));
  c.OnError("", nullptr);
  c.OnReceive("", TextReply("done"));
  c.OnError("", HTTPResponse::CreateResponse(0, "General_Message_Timeout", 0));
  // A failing code is reported by its status message and the body "no" is left out. An error
  // without a response, as above, becomes the text "ERROR".
  c.OnReceive("", Reply(503, {'n', 'o'}, "Service Unavailable"));
  // Handled after "done" and answered with false, yet Drain still returns true: one true answer is
  // enough, and it does not stop the queue.
  c.OnReceive("", TextReply("last"));
  EXPECT_TRUE(c.Drain());  // "done" answered true
  EXPECT_EQ(c.events,
            (std::vector<std::string>{"msg:first", "err:ERROR", "msg:done", "err:General_Message_Timeout",
                                      "err:Service Unavailable", "msg:last"}));
  // With the queue empty the result is false; the earlier true is not remembered.
  EXPECT_FALSE(c.Drain());
}

TEST_F(ClientComponentTest, CompressedRepliesReadAsAsciiAndACorruptOneAsEmptyText) {
  auto& c = MakeController();
  // Bytes above 0x7F read as '?' in the header and the body alike.
  c.OnReceive("", Reply(200, Compressed("Msg 0\ncaf\xC3\xA9 \xFF!")));
  c.OnReceive("", Reply(200, Compressed("plain \x80")));
  std::vector<uint8_t> corrupt = Compressed("Msg 1\nlost");
  // A zlib stream ends in a four-byte checksum, so without the last three bytes it cannot be
  // completed. The reply then reads as empty text; its header is lost too, so no acknowledgement
  // goes out for number 1.
  corrupt.resize(corrupt.size() - 3);
  c.OnReceive("", Reply(200, corrupt));
  c.Drain();
  EXPECT_EQ(c.events, (std::vector<std::string>{"msg:caf?? ?!", "msg:plain ?", "msg:"}));
  EXPECT_EQ(sent.size(), 1u);  // only the numbered message is acknowledged
}

TEST_F(ClientComponentTest, TransportCallbacksFromAnotherThreadReachTheQueue) {
  auto& c = MakeController();
  c.SendHTTPMessage("realm.test:4430", "/?x");
  ASSERT_TRUE(lastOnReceive);
  // The delegates are copied into the thread. Joining before Drain makes sure both entries are
  // queued, and handling them happens on the test's own thread.
  std::thread t([cb = lastOnReceive, err = lastOnError] {
    cb("", TextReply("from thread"));
    err("", nullptr);
  });
  t.join();
  c.Drain();
  EXPECT_EQ(c.events, (std::vector<std::string>{"msg:from thread", "err:ERROR"}));
}

TEST_F(ClientComponentTest, AHandlerThatThrowsKeepsTheRestForTheNextDrain) {
  auto& c = MakeController();
  c.OnError("", nullptr);
  c.OnReceive("", TextReply("after"));
  // The error entry has left the queue by the time its handler throws: the next drain yields only
  // "after", so the failed entry is not tried again.
  EXPECT_THROW(c.ProcessServerMessages([](const std::string&) { throw std::runtime_error("handler"); }),
               std::runtime_error);
  c.Drain();
  EXPECT_EQ(c.events, (std::vector<std::string>{"msg:after"}));
}

TEST_F(ClientComponentTest, KeepAliveGoesOutAtMostOnceInFiveWholeSeconds) {
  auto& c = MakeController();
  Client::ClientSettings()->SessionID = "s2";
  // The first call sends straight away and the second, at the same clock time, sends nothing. The
  // order is a bare "ping" without a message number.
  c.KeepMobileConnectionsAlive();
  c.KeepMobileConnectionsAlive();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "http://realm.test:4430/?send.c&compression=1&session=s2&order=ping");
  world().clock().advance(5.0);
  c.KeepMobileConnectionsAlive();
  EXPECT_EQ(sent.size(), 1u);  // strictly greater than 5 s is needed
  world().clock().advance(1.0);
  c.KeepMobileConnectionsAlive();
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_FALSE(c.HasPendingMessage());  // outside the message layer
}

TEST_F(ClientComponentTest, SentMessagesAreNumberedAndPendingUntilAcknowledged) {
  auto& c = MakeController();
  EXPECT_EQ(c.SendClientMessage("Order A"), 0);
  // Numbers count up from 0 and are returned to the caller. A message beginning with "Metrics" is
  // pending like the others but does not count as blocking.
  EXPECT_EQ(c.SendClientMessage("Metrics x"), 1);
  EXPECT_EQ(sent.front(), PacketQuery("Msg 0\nOrder A"));
  EXPECT_TRUE(c.HasPendingMessage());
  EXPECT_TRUE(c.HasBlockingPendingMessage());
  // Removes number 0 from the pending messages, which leaves number 1, the metrics message.
  c.OnReceive("", TextReply("Ack 0"));
  c.Drain();
  EXPECT_TRUE(c.HasPendingMessage());
  EXPECT_FALSE(c.HasBlockingPendingMessage());  // the oldest left is a metrics message
  // Forgets the unacknowledged message and restarts the numbering, so the next one sent is 0
  // again.
  c.ResetAcksendReceive();
  EXPECT_FALSE(c.HasPendingMessage());
  EXPECT_EQ(c.SendClientMessage("again"), 0);
}

TEST_F(ClientComponentTest, QuitSendsQuitOnlyWhenConnectedAndAlwaysClosesAndDestroys) {
  for (bool connected : {false, true}) {
    SCOPED_TRACE(connected);
    // Lives on the test's stack so that the counts can still be read after the controller is gone.
    RecordingController::Counters counters;
    auto& c = MakeController();
    c.connected = connected;
    c.counters = &counters;
    disconnects = 0;
    engine::FrameLoop::quit();
    // The quit is carried out in this frame, which frees the controller, so c must not be used
    // after it.
    world().frame();
    // The quit order goes through the numbered message layer and is this controller's first
    // message, hence "Msg 0". The test for emptiness comes first because front() needs an element.
    const bool quitSent = !sent.empty() && sent.front() == PacketQuery("Msg 0\nQuit");
    EXPECT_EQ(quitSent, connected);
    EXPECT_EQ(sent.size(), connected ? 1u : 0u);
    EXPECT_GE(disconnects, 1);
    EXPECT_EQ(counters.quitCalls, 1);
    EXPECT_EQ(counters.destroyCalls, 1);
    Client::DestroyInstance();
    // The quit has stopped the frame loop, so the engine state is reset before the second pass
    // creates its controller.
    engine::testing::reset_engine_state();
    sent.clear();
  }
}

// Identifiers are found whatever their case, and a text that is not translated, the empty one
// included, is passed on unchanged.
TEST_F(ClientComponentTest, ReturnToLoginTranslatesTextIdentifiers) {
  struct Case {
    std::string message;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"general_message_timeout", "Connection to the server timed out. Please try again."},
      {"General_Message_Timeout", "Connection to the server timed out. Please try again."},
      {"Invalid query", "Invalid query"},
      {"ERROR", "ERROR"},
      {"None", "None"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Cleared for each case, so the single entry checked below belongs to this call.
    loginMessages.clear();
    ClientComponent::ReturnToLogin(c.message);
    ASSERT_EQ(loginMessages.size(), 1u);
    EXPECT_EQ(loginMessages[0], c.expected);
    EXPECT_EQ(ZarizadirEzoder::TransitionScene::NextSceneName, "Login");
  }
}

TEST_F(ClientComponentTest, CreationRegistersTheControllerAndPacesTheFrames) {
  // The starting values differ from the expected 30 and 1.0, so the checks can only pass if the
  // controller changes them.
  engine::ApplicationInfo::set_target_frame_rate(-1);
  engine::Time::set_time_scale(0.5);
  auto& c = MakeController();
  EXPECT_EQ(Client::Instance().ActiveComponent.get(), &c);
  EXPECT_EQ(engine::ApplicationInfo::target_frame_rate(), 30);
  world().frame();
  EXPECT_EQ(engine::Time::time_scale(), 1.0);
}

TEST_F(ClientComponentTest, AnExceptionInTheFrameStepIsLoggedQuitsAndTheFrameGoesOn) {
  auto& c = MakeController();
  const float before = ClientComponent::TimeSinceConnect();
  c.throwInFrameStep = true;
  world().frame(0.25);
  EXPECT_FALSE(engine::FrameLoop::is_running());  // the quit was carried out at the end of that frame
  EXPECT_GE(world().count_logs(engine::log::Level::Exception, "frame step failed"), 1u);
  // The full 0.25 s is counted although the base class FrameStepUpdate was never reached, so this
  // time is kept outside that step.
  EXPECT_NEAR(ClientComponent::TimeSinceConnect() - before, 0.25f, 1e-3f);
}

TEST_F(ClientComponentTest, DragThresholdFollowsTheControllerKind) {
  Client::ClientSettings();  // loads the shipped settings: realm 0.02, battle 0.03 of the screen height
  struct Case {
    ClientComponent::ControllerKind kind;
    float expected;
  };
  // The threshold is a share of the screen height in pixels: at 720 it is 14.4 for the realm, 21.6
  // for battle and 0 for other controllers.
  for (const Case& k : {Case{ClientComponent::ControllerKind::Other, 0.0f},
                        Case{ClientComponent::ControllerKind::Realm, 0.02f * 720},
                        Case{ClientComponent::ControllerKind::Battle, 0.03f * 720}}) {
    auto& object = engine::SceneObject::create("Controller");
    auto& c = object.add_component<RecordingController>();
    // Set after the component is added but before its first frame, because the threshold is worked
    // out from the kind after this point.
    c.kind = k.kind;
    world().frame();
    EXPECT_NEAR(c.MinMoveDrag(), k.expected, 1e-4f);
  }
}

// Records which finger callback ran instead of acting on it. The drag flag of a release is kept in
// the text, as "up-drag" or "up".
class FingerController : public RecordingController {
 public:
  void OnFingerDown(engine::Vector2 p, int id) override { events.push_back("down"); }
  void OnFingerUp(engine::Vector2 p, int id, bool drag) override {
    events.push_back(drag ? "up-drag" : "up");
  }
  void OnFingerDragged(engine::Vector2 d, int id) override { events.push_back("drag"); }
  void OnFingerScroll(engine::Vector2 p, float d) override {
    events.push_back("scroll");
    scrolled = d;
  }
  float scrolled = 0;
};

TEST_F(ClientComponentTest, PointerEventsBecomeFingerEvents) {
  test_support::RecordingToolkit toolkit;
  ClientServices::Get().Toolkit.Use(toolkit);
  // A reference to the state held by the installed toolkit, so writing to it changes what the
  // controller sees at its next pointer event.
  ZarizadirEzoder::PointerState& pointer = toolkit.Pointer;
  auto& object = engine::SceneObject::create("Controller");
  auto& c = object.add_component<FingerController>();
  world().frame();

  pointer.LastPosition = {10, 10};
  c.OnPress(true);
  c.OnDrag({0, 0});  // no movement yet: below a threshold of 0
  pointer.LastPosition = {10, 11};
  c.OnDrag({0, 1});
  // The movement just before passed the threshold, so the release is reported as the end of a
  // drag.
  c.OnPress(false);
  c.OnScroll(2);
  EXPECT_EQ(c.events, (std::vector<std::string>{"down", "drag", "up-drag", "scroll"}));
  EXPECT_FLOAT_EQ(c.scrolled, 0.2f) << "the wheel's two notches reach the scene as the scroll axis gives them";

  // A non-left mouse button is not taken; a touch is.
  c.events.clear();
  pointer.TouchID = 1;
  c.OnPress(true);
  pointer.MouseScheme = false;
  c.OnPress(true);
  EXPECT_EQ(c.events, (std::vector<std::string>{"down"}));

  // While loading (a reconnect screenshot is held) presses and releases give nothing.
  c.events.clear();
  // Held in a static member, so it would outlast this test if the fixture did not clear it.
  Client::TextureReconnect = std::make_shared<ZarizadirEzoder::HeadlessRenderTexture>(4, 4);
  c.OnPress(true);
  c.OnPress(false);
  c.OnDrag({5, 5});
  EXPECT_TRUE(c.events.empty());
}

TEST_F(ClientComponentTest, ScreenSizeChangesRescaleTheInterfaceOutsideBattleScenes) {
  test_support::RecordingToolkit toolkit;
  test_support::TestOverlays overlays;
  ClientServices::Get().Toolkit.Use(toolkit);
  ClientServices::Get().Overlays.Use(overlays);
  int& resets = toolkit.Resets;
  int& barSteps = overlays.BarSteps;
  std::vector<std::string>& barNodes = overlays.BarNodes;
  struct Case {
    std::string scene;
    bool rescales;
  };
  // The two cases build the same objects and differ only in the scene name, so the name alone
  // decides whether the interface is re-scaled.
  for (const Case& c : {Case{"RealmTestScene", true}, Case{"BA_grassland_summer_HQ", false}}) {
    SCOPED_TRACE(c.scene);
    engine::Scenes::register_scene(c.scene, [](engine::Scene&) {
      auto& root = engine::SceneObject::create("UIRoot");
      auto& panels = engine::SceneObject::create("Panels", &root.transform());
      auto& node = engine::SceneObject::create("MessageBarNode", &panels.transform());
      node.set_active(false);
      engine::SceneObject::create("Controller").add_component<RecordingController>();
    });
    engine::Scenes::load(c.scene);
    world().frame();
    world().frame();
    // Loading and starting may already have counted something; from here on only the effects of
    // the size change are measured.
    resets = 0;
    barNodes.clear();
    barSteps = 0;
    auto* controller = engine::find_first<RecordingController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->MessageBar, nullptr);  // found below the interface root although inactive
    // Dropped on purpose, so that a bar being created again can be seen in barNodes.
    controller->MessageBar.reset();
    engine::Screen::set_size(1920, 1080);
    world().frame();
    EXPECT_EQ(resets, c.rescales ? 1 : 0);
    // Re-scaling re-creates a missing bar, which the same frame steps; in
    // battle scenes nothing changes.
    EXPECT_EQ(barNodes, c.rescales ? std::vector<std::string>{"MessageBarNode"} : std::vector<std::string>{});
    EXPECT_EQ(barSteps, c.rescales ? 1 : 0);
    // Puts the size back, or the next case would set the size already in force and see no change.
    engine::Screen::set_size(1280, 720);
  }
}

// The created settings hang below the shared holder and are inactive in the tree. A name without
// an asset throws instead of returning null.
TEST_F(ClientComponentTest, CreateSetupPlacesTheSettingsUnderTheHolder) {
  auto* setup = ClientComponent::CreateSetup<ZarizadirEzoder::ClientDisplaySetup>("ClientDisplaySettings");
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->transform()->parent(), Client::Instance().SetupsGroup());
  EXPECT_FALSE(setup->scene_object()->active_in_tree());
  EXPECT_THROW(ClientComponent::CreateSetup<ZarizadirEzoder::ClientSetup>("Battle/NoSuchSettings"),
               std::runtime_error);
}

TEST_F(ClientComponentTest, DeviceTextsJoinThePluginAnswers) {
  struct EchoingDevice : ZarizadirEzoder::IDeviceInfo {
    // Answers with the name it was asked for plus "!", so the joined text shows which values were
    // requested and in what order.
    std::string DeviceText(std::string_view method) override { return std::string(method) + "!"; }
  } device;
  ClientServices::Get().Device.Use(device);
  EXPECT_EQ(ClientComponent::ClientFullDeviceInfo(), "DeviceManufacturer!@Device!@DeviceModel!");
  // The answer has no "!" at the end, so it does not come from the installed device service.
  EXPECT_EQ(ClientComponent::PushNotificationClientDeviceType(), "Android");
  EXPECT_EQ(ClientComponent::ClientDevice(), engine::Device::model());
}

}  // namespace
}  // namespace client_test
