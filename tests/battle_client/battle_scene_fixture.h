/*
 * Runs a battle controller inside a test world whose surroundings are recorders, so a test steps
 * frames, feeds replies and then reads logs. SetUp registers the login and overlay factories and
 * creates the named interface nodes; Start then adds the controller and runs one frame. The
 * message bars, overlay, login client and phase log are shared objects: the controller's side
 * writes to them while the test reads the same ones through the fixture. Given a phase log, the
 * controller's CreatePhase builds phases that note their calls there; without one the ordinary
 * phases run. TearDown destroys a controller that is still alive before it resets the services.
 */
#pragma once
// A battle scene without a network: the client shell's test world (its
// transport records every query), an interface root with the battle
// interface's nodes and message bars, a recording loading overlay, a login
// client whose answers the test gives, and a battle controller whose phases
// a test may replace with recording ones.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/TextReader.h"
#include "battle/client/BattleSceneServices.h"
#include "battle/client/ClientBattle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "net/HTTPResponse.h"
#include "tests/shell/client_fixture.h"
#include "tests/support/server_codec.h"

namespace battle_client_test {

using namespace ZarizadirEzoder;

inline constexpr const char* kSession = "battle-session-31";
inline constexpr const char* kBattleBox = "battle.test:4431";
// Plus, slash and equals signs are characters that form encoding changes, so finding this text
// intact after decoding shows that the information survived the trip.
inline constexpr const char* kRealmInfo = "opaque+realm/info==";

// What the message bars were asked to show and hide, "name: text +extra".
struct BarLog {
  std::vector<std::string> Shown;
  // Both bars write to one log, so this is their joint count and does not tell which of them was
  // hidden.
  int Hides = 0;
};

struct RecordingBar : IMessageBar {
  RecordingBar(std::shared_ptr<BarLog> log, std::string name) : Log(std::move(log)), Name(std::move(name)) {}
  void FramestepUpdate(float) override {}
  void ShowMessage(const std::string& text, bool, float extraTime, bool) override {
    // The cast drops the fraction and spares the expected strings the six decimals of a printed
    // float: 10.0f gives "live: Server restarts soon +10".
    Log->Shown.push_back(Name + ": " + text + " +" + std::to_string(static_cast<int>(extraTime)));
  }
  void Hide() override { ++Log->Hides; }
  std::shared_ptr<BarLog> Log;
  std::string Name;
};

struct RecordingOverlay : ILoadingPanel {
  bool IsHidden() const override { return Hidden; }
  bool IsFullyVisible() const override { return !Hidden && !Fading; }
  void FramestepUpdate(float) override {}
  void Show(LoadingPanelIcon icon, bool fade) override {
    Shows.push_back(fade ? "fade" : "at once");
    Hidden = false;
    // Without HoldFading a fading Show counts as finished at once. With it the overlay stays
    // neither hidden nor fully visible until the test clears Fading, because nothing here ends the
    // fade.
    Fading = fade && HoldFading;
  }
  bool Hidden = true;
  bool Fading = false;
  bool HoldFading = false;
  std::vector<std::string> Shows;
};

struct BattleOverlays : IOverlays {
  // Hands out the same overlay on each call, so the test can set HoldFading and read Shows without
  // knowing when the panel was asked for.
  std::shared_ptr<ILoadingPanel> CreateLoadingPanel(engine::SceneObject&) override { return Overlay; }
  std::shared_ptr<IMessageBar> CreateMessageBar(engine::Transform& node) override {
    // The node's name alone decides the prefix in the log, so the node names made in SetUp have to
    // match the one tested here.
    return std::make_shared<RecordingBar>(Bars, node.scene_object()->name() == "LiveOpsMessageBarNode" ? "live" : "bar");
  }
  std::shared_ptr<RecordingOverlay> Overlay = std::make_shared<RecordingOverlay>();
  std::shared_ptr<BarLog> Bars = std::make_shared<BarLog>();
};

// A login client that answers the realm-address request with what the test
// queued, one answer per Update; every other request is unexpected.
class ScriptedLoginClient : public LoginClient {
 public:
  std::unique_ptr<LoginCallResult> Update() override {
    // Null means that no answer has arrived yet; a request stays open over as many frames as the
    // test likes.
    if (Answers.empty()) return nullptr;
    auto result = std::move(Answers.front());
    Answers.pop_front();
    return result;
  }
  void GetRealmServerAddress(const std::string& session) override { RealmAddressRequests.push_back(session); }
  // Queues the answer of a realm-address request: the reply text, or a
  // failure when none.
  void Answer(std::optional<std::string> reply,
              OperationType operation = OperationType::GetRealmServerAddress) {
    // The return code has to be chosen before the reply is moved from below. An empty text is
    // still a Success; only a missing one gives TimeOut.
    auto result = std::make_unique<LoginCallResult>(reply ? ReturnCode::Success : ReturnCode::TimeOut, operation);
    result->ReturnValue = std::move(reply);
    Answers.push_back(std::move(result));
  }
  std::vector<std::string> RealmAddressRequests;
  std::deque<std::unique_ptr<LoginCallResult>> Answers;

  // ADD_FAILURE marks the test as failed but lets it run on, so an unexpected request shows up by
  // name next to the later expectations.
  void StartTrial() override { ADD_FAILURE() << "StartTrial"; }
  void ContinueTrial(const std::string&) override { ADD_FAILURE() << "ContinueTrial"; }
  void Login(const AccountDetails&, bool) override { ADD_FAILURE() << "Login"; }
  void Validate(const std::string&, const std::string&) override { ADD_FAILURE() << "Validate"; }
  void GetBattleServerAddress(const std::string&) override { ADD_FAILURE() << "GetBattleServerAddress"; }
  void RefreshSession(const std::string&) override { ADD_FAILURE() << "RefreshSession"; }
  void ResendActivationEmail(const std::string&) override { ADD_FAILURE() << "ResendActivationEmail"; }
  void LoginAndLink(OperationType, const std::string&, const std::string&, const std::string&, bool) override {
    ADD_FAILURE() << "LoginAndLink";
  }
  void RegisterAndLink(OperationType, const std::string&, const std::string&, const std::string&, bool) override {
    ADD_FAILURE() << "RegisterAndLink";
  }
};

struct ScriptedLoginFactory : IBattleLoginClientFactory {
  // Returns one client however often it is asked, which keeps queued answers and recorded requests
  // in a single place.
  std::shared_ptr<LoginClient> CreateLoginClient() override { return Client; }
  std::shared_ptr<ScriptedLoginClient> Client = std::make_shared<ScriptedLoginClient>();
};

// The calls a recording phase saw, "phase.call".
struct PhaseLog {
  std::vector<std::string> Calls;
  // Whether ProcessServerMessage reports the type handled; it reads one
  // payload line of every type it handles.
  bool Handles = true;
};

// A phase of any type that records its calls; the connecting one can say
// the setup arrived, the battle one can leave an outcome.
template <class Base>
class RecordingPhase : public Base {
 public:
  template <class... Args>
  RecordingPhase(std::shared_ptr<PhaseLog> log, std::string name, Args&&... args)
      : Base(std::forward<Args>(args)...), Log(std::move(log)), Name(std::move(name)) {}
  void Update(float deltaRealtime, float deltaGameTime) override {
    // Game time is reduced to 1 or 0, so the entry does not depend on the frame's length; a paused
    // frame gives "Update 0".
    Note("Update " + std::to_string(deltaGameTime > 0 ? 1 : 0));
    // Comes after the note and last in the method: the base's Update may end the phase, so its
    // entry precedes those of the next phase and no member is used afterwards.
    Base::Update(deltaRealtime, deltaGameTime);
  }
  // Only notes the call. In this template Update is the one override that passes its call on to
  // the base class.
  void Destroy() override { Note("Destroy"); }
  void OnFingerUp(engine::Vector2) override { Note("OnFingerUp"); }
  void OnFingerDown() override { Note("OnFingerDown"); }
  void OnSurrenderPanelAction(bool surrendered) override {
    Note(std::string("OnSurrenderPanelAction ") + (surrendered ? "true" : "false"));
  }
  bool ProcessServerMessage(BattleServerMessageType type, TextReader& reader) override {
    // Exactly one line is taken, handled or not, so the reader then stands at the next type:
    // "TimeSync", "50" is logged as "connecting.TimeSync 50".
    std::string payload = reader.ReadLine().value_or("<none>");
    Note(std::string(engine::EnumNames<BattleServerMessageType>::name(type)) + " " + payload);
    if (payload == "throw") throw std::runtime_error("bad payload");
    return Log->Handles;
  }
  void OnZoomButtonClicked() override { Note("OnZoomButtonClicked"); }
  void Note(const std::string& call) { Log->Calls.push_back(Name + "." + call); }
  std::shared_ptr<PhaseLog> Log;
  std::string Name;
};

class RecordingConnectingPhase : public RecordingPhase<ClientBattleConnectingPhase> {
 public:
  using RecordingPhase::RecordingPhase;
  // Puts the phase in its connected state without parsing a setup message; the seconds given
  // become the time of the consumables phase that follows.
  void SetConnected(int consumablesSeconds) {
    m_connected = true;
    m_consumablesDuration = consumablesSeconds;
  }
};

class RecordingBattlePhase : public RecordingPhase<ClientBattleBattlePhase> {
 public:
  using RecordingPhase::RecordingPhase;
  void OnButtonClicked(engine::SceneObject& button) override { Note("OnButtonClicked " + button.name()); }
  void SetOutcome(int32_t step, int32_t winner, int32_t surrenderer, bool sendOutcome) {
    m_pveVictoryTimestep = step;
    m_winningClientID = winner;
    m_surrenderClientID = surrenderer;
    m_sendPvEOutcomeMessage = sendOutcome;
  }
};

// The controller with its protected parts reachable; with a phase log it
// makes recording phases.
class TestBattle : public ClientBattle {
 public:
  // Replaces and releases any earlier simulation, so references obtained through Simulation()
  // before this call must not be used after it.
  void UseSimulation(std::unique_ptr<VozazaradAderaz::BattleSimulation> simulation) {
    m_simulation = std::move(simulation);
  }
  // The panel stays the caller's. A test that passes a local one has to set null again before it
  // goes out of scope.
  void UseSurrenderPanel(BattlePanel* panel) { m_surrenderPanel = panel; }
  // Has to be set before the first frame, in which the connecting phase is created; while it is
  // null, CreatePhase leaves everything to the base class.
  std::shared_ptr<PhaseLog> Phases;
  // Points into a phase that the controller owns, so it may be used only while that phase is
  // alive; the same holds for Fight.
  RecordingConnectingPhase* Connecting = nullptr;
  RecordingBattlePhase* Fight = nullptr;

 protected:
  std::unique_ptr<ClientBattlePhase> CreatePhase(PhaseType type, float duration) override {
    if (!Phases) return ClientBattle::CreatePhase(type, duration);
    BattlePanelManager& panels = GetBattlePanelManager();
    switch (type) {
      case PhaseType::Connecting: {
        auto phase = std::make_unique<RecordingConnectingPhase>(Phases, "connecting", *this, panels, duration);
        Connecting = phase.get();
        return phase;
      }
      case PhaseType::Consumables:
        return std::make_unique<RecordingPhase<ClientBattleConsumablesPhase>>(Phases, "consumables", *this, panels,
                                                                              duration, 0, 0, true);
      case PhaseType::Battle: {
        auto phase = std::make_unique<RecordingBattlePhase>(Phases, "battle", *this, panels, duration);
        Fight = phase.get();
        return phase;
      }
      case PhaseType::Victory: {
        // The victory phase is built by the controller's own code, so the logged values are the
        // ones it really handed over. An outcome of 812, 0, -1 in a mission gives "victory.created
        // 812 0 -1 send".
        std::unique_ptr<ClientBattlePhase> made = ClientBattle::CreatePhase(type, duration);
        if (auto* victory = dynamic_cast<ClientBattleVictoryPhase*>(made.get()))
          Phases->Calls.push_back("victory.created " + std::to_string(victory->PveVictoryTimeStep()) + " " +
                                  std::to_string(victory->WinningClientID()) + " " +
                                  std::to_string(victory->SurrenderClientID()) +
                                  (victory->SendPvEOutcomeMessage() ? " send" : " nosend"));
        return made;
      }
    }
    return nullptr;
  }

};

class BattleSceneTest : public client_test::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    BattleSceneServices::Reset();
    BattleSceneServices::Get().Login.Use(login_);
    ClientServices::Get().Overlays.Use(overlays_);
    ClientSetup& settings = *Client::ClientSettings();
    settings.SessionID = kSession;
    settings.BattleBoxAddress = kBattleBox;
    settings.EncryptedRealmInfo = kRealmInfo;
    // A known earlier address lets a test tell whether a reply has replaced it.
    settings.RealmBoxAddress = "realm.before:4430";
    UIRoot = &engine::SceneObject::create("UIRoot");
    engine::SceneObject::create("MessageBarNode", &UIRoot->transform());
    engine::SceneObject::create("LiveOpsMessageBarNode", &UIRoot->transform());
    auto& camera = engine::SceneObject::create("UICamera", &UIRoot->transform());
    GameUI = &engine::SceneObject::create("GameUI", &camera.transform());
    Modal = &engine::SceneObject::create("Modal", &GameUI->transform());
    NonModal = &engine::SceneObject::create("NonModal", &GameUI->transform());
    engine::SceneObject::create("LoadingCamera");
  }

  void TearDown() override {
    // The handle yields null once the object is gone, and Destroyed covers a test that ended the
    // controller itself, so Destroy is not run a second time.
    if (TestBattle* b = battle_.get(); b && !b->Destroyed) b->Destroy();
    battle_ = {};
    BattleSceneServices::Reset();
    ClientFixture::TearDown();
  }

  // A battle scene's controller after its first frame (the Connect line is
  // then in flight); with recording phases when asked.
  TestBattle& Start(bool recordingPhases = false) {
    auto& object = engine::SceneObject::create("Battle");
    TestBattle& created = object.add_component<TestBattle>();
    if (recordingPhases) created.Phases = phases;
    // Only the latest controller is remembered for TearDown; a test that calls Start in a loop
    // destroys each one before the next.
    battle_ = engine::Handle<TestBattle>(&created);
    world().frame();
    return created;
  }

  // The message bodies sent through the message layer, in order ("Msg N" framing kept).
  std::vector<std::string> Packets() const {
    std::vector<std::string> out;
    for (const std::string& url : transport.Sent) {
      // The sent queries carry their message form-encoded after this seven-character marker;
      // queries without it, and orders not framed as "Msg N", are left out.
      const size_t at = url.find("&order=");
      if (at == std::string::npos) continue;
      std::string packet = test_support::form_decode(url.substr(at + 7));
      if (packet.starts_with("Msg ")) out.push_back(packet);
    }
    return out;
  }

  // Feeds a reply to the controller as the transport would.
  static std::shared_ptr<HTTPResponse> Reply(const std::string& text) {
    auto r = HTTPResponse::CreateResponse(200, "OK", text.size());
    std::copy(text.begin(), text.end(), r->Bytes.begin());
    // The buffer is filled by hand, so the count of bytes read has to be set as well: "Ack 0"
    // gives 5.
    r->BytesRead = static_cast<int32_t>(text.size());
    return r;
  }
  void Acknowledge(TestBattle& b, int id) { b.OnReceive("", Reply("Ack " + std::to_string(id))); }
  void FailReply(TestBattle& b, const std::string& message) {
    // A failed exchange is a response with code 0, no body and a text id where the status text
    // would be.
    b.OnReceive("", HTTPResponse::CreateResponse(0, message, 0));
  }

  ScriptedLoginClient& login() { return *login_.Client; }
  RecordingOverlay& overlay() { return *overlays_.Overlay; }
  BarLog& bars() { return *overlays_.Bars; }

  std::shared_ptr<PhaseLog> phases = std::make_shared<PhaseLog>();
  engine::SceneObject* UIRoot = nullptr;
  engine::SceneObject* GameUI = nullptr;
  engine::SceneObject* Modal = nullptr;
  engine::SceneObject* NonModal = nullptr;

 private:
  ScriptedLoginFactory login_;
  BattleOverlays overlays_;
  engine::Handle<TestBattle> battle_;
};

}  // namespace battle_client_test
