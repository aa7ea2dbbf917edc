/*
 * Drives one scene controller through its engine hooks: creation builds the interface, start runs
 * the subclass's Initialise, and each update measures real time and steps the frame. Outgoing text
 * passes from SendClientMessage through the message layer to AckSendReceiveSendFunction and on to
 * the transport. Replies collect in m_replies until ProcessServerMessages drains them, unpacks
 * each body and hands text to the subclass. Pointer events take a separate path, where OnPress and
 * OnDrag share the drag flag and the press position. The loading overlay, the debug step and the
 * connect timer are static, so they outlive a single controller.
 */
#include "shell/ClientComponent.h"

#include <algorithm>
#include <exception>

#include "engine/core/application_info.h"
#include "engine/core/device.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "net/HttpHelpers.h"
#include "net/ZLIBW.h"
#include "shell/Client.h"
#include "base/DebugHelpers.h"
#include "shell/SimpleProfiler.h"
#include "base/TimeHelpers.h"
#include "text/LocalizedStringID.h"

namespace ZarizadirEzoder {

namespace {

constexpr int kTargetFrameRate = 30;
constexpr int kMaximumSearchDepth = 999;

// Matches the two capitals anywhere in the name and is case-sensitive: "X_BA1" matches, "Battle"
// does not.
bool IsBattleSceneName(std::string_view name) {
  return name.find("BA") != std::string_view::npos;
}

// Depth-first below `root` (inactive objects included, each child before its
// own subtree, at most 999 levels down) for an object of that name.
engine::Transform* FindDescendant(engine::Transform& root, std::string_view name, int depth) {
  if (depth > kMaximumSearchDepth) return nullptr;
  for (int i = 0; i < root.child_count(); ++i) {
    engine::Transform* child = root.get_child(i);
    // The name is tested before descending, yet an earlier sibling's whole subtree comes before a
    // later sibling. With children A (holding an X) and X, the search for X returns the one under
    // A.
    if (child && child->scene_object()->name() == name) return child;
    if (child)
      if (engine::Transform* found = FindDescendant(*child, name, depth + 1)) return found;
  }
  return nullptr;
}

// Follows the "/"-separated parts of `path` downwards from `root`, each part
// found by FindDescendant; a path without parts is searched as a whole.
engine::Transform* FindIncludingInactive(engine::Transform* root, std::string_view path) {
  if (!root) return nullptr;
  std::vector<std::string_view> parts;
  size_t start = 0;
  // The bound includes path.size() so that a last part without a slash is still taken; start then
  // becomes size + 1 and ends the loop. Empty parts are dropped: "A//B/" gives A and B.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  if (parts.empty()) return FindDescendant(*root, path, 0);
  engine::Transform* current = root;
  for (auto part : parts) {
    // There is no backtracking: each part is searched only below the first match of the part
    // before it. If that match lacks the next part, the result is null even when another object of
    // the same name has it.
    current = FindDescendant(*current, part, 0);
    if (!current) return nullptr;
  }
  return current;
}

// ASCII decoding where the bytes lie: every byte above 0x7F becomes '?'.
// Every byte is written, so the loop compiles to wide vector operations.
std::string_view DecodeAsciiInPlace(std::span<uint8_t> bytes) {
  for (uint8_t& b : bytes) b = b < 0x80 ? b : static_cast<uint8_t>('?');
  // The view points into the caller's buffer and holds good only until that buffer is written
  // again.
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string DevicePluginText(std::string_view method) {
  return ClientServices::Get().Device->DeviceText(method);
}

}  // namespace

ClientComponent::ClientComponent() = default;
ClientComponent::~ClientComponent() = default;

tsl::ordered_map<std::string, std::string>& ClientComponent::AlternativeSessions() {
  // Created on the first call and shared from then on; callers get a reference, so a change made
  // through it is seen by later callers.
  static tsl::ordered_map<std::string, std::string> sessions;
  return sessions;
}

void ClientComponent::ResetStatics() {
  ms_loadingPanel.reset();
  ms_debugBigStepTime = 0;
  ms_timeSinceConnect = 0;
  FrameCount = 0;
  // DebugHelpers keeps its own frame number, so it is reset along with FrameCount, just as
  // on_update sets both.
  DebugHelpers::SetFrameCount(0);
  UIRoot = nullptr;
}

std::string ClientComponent::WithoutSession(std::string text) {
  std::string session;
  try {
    if (const ClientSetup* settings = Client::ClientSettings()) session = settings->SessionID;
  } catch (const std::exception&) {
    // No client settings: there is no session to mask either.
  }
  // An empty search text is found at every position, so the loop below would insert masks without
  // end.
  if (session.empty()) return text;
  // The search resumes behind the three asterisks just written, so a mask is not scanned again.
  // With the session "s1", "a=s1&b=s1" becomes "a=***&b=***".
  for (size_t at = text.find(session); at != std::string::npos; at = text.find(session, at + 3))
    text.replace(at, session.size(), "***");
  return text;
}

template <class Fn>
void ClientComponent::Guarded(const char* entryPoint, Fn&& fn) {
  // After a catch this method returns normally. When guards are nested, the code after the inner
  // one in the outer function therefore still runs.
  try {
    fn();
  } catch (const std::exception& e) {
    // Exceptions from reading server replies may quote them, session id and all.
    engine::log::exception("{} of {}: {}", entryPoint, engine::component_type_name(*this), WithoutSession(e.what()));
    engine::FrameLoop::quit();
  } catch (...) {
    engine::log::exception("{} of {}: unknown exception", entryPoint, engine::component_type_name(*this));
    engine::FrameLoop::quit();
  }
}

// ---- engine hooks ----------------------------------------------------------------

void ClientComponent::on_create() {
  Guarded("Creation", [this] {
    engine::Time::set_time_scale(1);
    Client& client = Client::Instance();
    client.ActiveComponent = engine::Handle<ClientComponent>(this);
    // Options changed earlier wait under the pending flag and are applied here. The flag is
    // cleared only after the quality settings are made, so an exception in between leaves it set.
    if (client.OptionsSettingsPendient) client.SetOptionsSettings(client.OptionsSettingsNew);
    Client::SetQualitySettings(IsBattleSceneName(engine::Scenes::active().name()));
    client.OptionsSettingsPendient = false;
    ReloadScene = false;
    // on_update compares against this size; recording it here keeps the first frame from
    // rebuilding an interface that was just built.
    m_screenWidth = engine::Screen::width();
    m_screenHeight = engine::Screen::height();
    ClientServices::Get().Toolkit->ResetUIScale();
    InitialiseUI();
    ClientServices::Get().Graphics->SetVSync(false);
    engine::ApplicationInfo::set_target_frame_rate(kTargetFrameRate);
  });
}

void ClientComponent::on_start() {
  Guarded("Start", [this] {
    // The drag thresholds are settings given as a share of the screen height: 0.02 on a 1000 pixel
    // high screen gives 20 pixels. For ControllerKind::Other the threshold stays 0, so any
    // movement counts as a drag.
    const float height = static_cast<float>(engine::Screen::height());
    if (Kind() == ControllerKind::Battle)
      m_minMoveDrag = Client::ClientSettings()->MinMoveToDragBattle * height;
    else if (Kind() == ControllerKind::Realm)
      m_minMoveDrag = Client::ClientSettings()->MinMoveToDragRealm * height;
    Initialise();
    SimpleProfiler::FrameCountForAverage = 1;
    // Read after Initialise, so the time spent starting up does not count towards the first
    // frame's delta.
    m_realtimeSinceStartup = static_cast<float>(engine::Time::real_time());
  });
}

void ClientComponent::on_update() {
  Guarded("Frame", [this] {
    FrameCount = static_cast<int>(engine::Time::frame_count());
    DebugHelpers::SetFrameCount(FrameCount);
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // In a battle scene a new size neither rebuilds the interface nor is recorded.
    if ((width != m_screenWidth || height != m_screenHeight) &&
        !IsBattleSceneName(engine::Scenes::active().name())) {
      m_screenWidth = width;
      m_screenHeight = height;
      ClientServices::Get().Toolkit->ResetUIScale();
      InitialiseUI();
    }
    // Destroy has already released the dynamic textures by then, so nothing below may step them.
    if (Destroyed) return;
    // The overlay's camera may not be there yet, so the search repeats each frame until the panel
    // is made.
    if (!ms_loadingPanel)
      if (engine::SceneObject* camera = engine::find("LoadingCamera"))
        ms_loadingPanel = ClientServices::Get().Overlays->CreateLoadingPanel(*camera);
    const float now = static_cast<float>(engine::Time::real_time());
    // The stored clock below excludes the debug step, so added time counts once. With 12.0 stored,
    // 12.5 now and 2 added, the delta is 2.5, and the next frame measures from 12.5.
    DeltaRealtime = now - m_realtimeSinceStartup + ms_debugBigStepTime;
    m_realtimeSinceStartup = now;
    m_dynamicTextureManager.FramestepUpdate(false);
    // The step has its own guard, so a failure is logged under its own name and the connect timer
    // below still advances.
    Guarded("Frame step", [this] {
      FrameStepUpdate(DeltaRealtime, ms_debugBigStepTime);
      ms_debugBigStepTime = 0;
    });
    ms_timeSinceConnect += DeltaRealtime;
  });
}

void ClientComponent::on_after_update() {
  Guarded("After frame", [this] { FrameStepPostUpdate(); });
}

void ClientComponent::on_focus(bool focused) {
  OnApplicationFocus(focused);
}

void ClientComponent::on_quit() {
  // The message is handed over before DisconnectAll; the subclass's ApplicationQuit runs after it,
  // when the connections have been dropped.
  if (IsConnectedToServer()) SendClientMessage("Quit");
  ClientServices::Get().Transport->DisconnectAll();
  ApplicationQuit();
  Destroy();
}

// ---- virtual operations -------------------------------------------------------

void ClientComponent::Destroy() {
  engine::Resources::unload_unused();
  m_dynamicTextureManager.Destroy();
  Destroyed = true;
}

// The helpers exist only after Initialise, and the bars only where the scene has their nodes,
// hence the null checks. The delta includes time from AddTime, so a debug step also advances the
// message layer.
void ClientComponent::FrameStepUpdate(float deltaRealtime, float /*addedTime*/) {
  if (m_cameraBandsAdjust) m_cameraBandsAdjust->Update();
  if (m_ackSendReceive) m_ackSendReceive->Update(deltaRealtime);
  if (MessageBar) MessageBar->FramestepUpdate(deltaRealtime);
  if (LiveOpsMessageBar) LiveOpsMessageBar->FramestepUpdate(deltaRealtime);
}

void ClientComponent::FixInterfaceRoot(engine::Transform& uiRoot) {
  ClientServices::Get().Toolkit->FixUIRootHeight(uiRoot, UIReferenceHeight);
}

// Runs at creation and again after a change of screen size, so it must bear repetition: the root
// is looked up and fixed anew, while existing bars and the overlay are kept.
void ClientComponent::InitialiseUI() {
  ClientServices& services = ClientServices::Get();
  if (scene_object()) services.Toolkit->SetFallThroughReceiver(*scene_object());
  engine::SceneObject* root = engine::find("UIRoot");
  // Without a "UIRoot" the handle is empty, FindIncludingInactive returns null for it, and no bars
  // are made.
  UIRoot = root ? engine::Handle<engine::Transform>(&root->transform()) : engine::Handle<engine::Transform>();
  if (root) FixInterfaceRoot(root->transform());
  // The scene "Loading" holds the "LoadingCamera" from which the overlay is
  // made; it is loaded once while there is no overlay.
  if (!ms_loadingPanel && !engine::Scenes::find_loaded("Loading") && engine::Scenes::exists("Loading"))
    engine::Scenes::load("Loading", engine::LoadMode::additive);
  if (!MessageBar)
    if (engine::Transform* node = FindIncludingInactive(UIRoot.get(), "MessageBarNode"))
      MessageBar = services.Overlays->CreateMessageBar(*node);
  if (!LiveOpsMessageBar)
    if (engine::Transform* node = FindIncludingInactive(UIRoot.get(), "LiveOpsMessageBarNode"))
      LiveOpsMessageBar = services.Overlays->CreateMessageBar(*node);
}

// ---- the message channel ------------------------------------------------------

void ClientComponent::Initialise(const std::string& ackSendReceiveAddress) {
  AckSendReceiveAddress = ackSendReceiveAddress;
  // The callback captures this, which holds because the layer is a member of the same object.
  // Calling Initialise again replaces the layer together with its state.
  m_ackSendReceive = std::make_unique<AckSendReceive>(
      0, m_resendMessageSeconds,
      [this](int id, const std::string& message) { AckSendReceiveSendFunction(id, message); });
  m_cameraBandsAdjust = std::make_unique<CameraBandsAdjust>();
}

int ClientComponent::SendClientMessage(const std::string& message,
                                       AckSendReceive::SendCompleteCallback sendCompleteCallback) {
  // Stays -1 when there is no message layer yet; the text is then not sent and the callback is not
  // run.
  int messageID = -1;
  if (m_ackSendReceive) m_ackSendReceive->SendMessage(message, messageID, std::move(sendCompleteCallback));
  return messageID;
}

void ClientComponent::AckSendReceiveSendFunction(int /*id*/, const std::string& message) {
  // A layer without a server (the login scene's) has nowhere to send: its
  // only traffic is the acknowledgement of the crest packet, which the realm
  // server numbers on its own and does not wait for. Handed to the transport,
  // the address-less query would come back as an "Invalid query" error and
  // be shown to the player as a connection error.
  if (AckSendReceiveAddress.empty()) return;
  SendHTTPMessage(AckSendReceiveAddress,
                  GameServerQuery::Packet(Client::ClientSettings()->SessionID, message));
}

void ClientComponent::SendHTTPMessage(const std::string& serverAddress, const std::string& message) {
  // No separator is inserted, so the message must begin with its own path or query part.
  ClientServices::Get().Transport->Send("http://" + serverAddress + message, m_replies.ErrorCallback(),
                                        m_replies.ReceiveCallback());
}

// The ping bypasses the message layer, so it gets no number there. The comparison is strict: after
// a ping at second 100 nothing goes out at 105, and the next is possible at 106.
void ClientComponent::KeepMobileConnectionsAlive() {
  const int32_t now = TimeHelpers::GetUnixTime();
  // Compared in 64 bits: the stored time plus the interval cannot overflow.
  if (static_cast<int64_t>(now) >
      static_cast<int64_t>(m_lastMobileConnectionKeepAlive) + m_mobileConnectionKeepAliveInterval) {
    SendHTTPMessage(AckSendReceiveAddress, GameServerQuery::Ping(Client::ClientSettings()->SessionID));
    m_lastMobileConnectionKeepAlive = now;
  }
}

void ClientComponent::OnReceive(const std::string& message, std::shared_ptr<HTTPResponse> response) {
  m_replies.ReceiveCallback()(message, std::move(response));
}

void ClientComponent::OnError(const std::string& message, std::shared_ptr<HTTPResponse> response) {
  m_replies.ErrorCallback()(message, std::move(response));
}

bool ClientComponent::ProcessServerMessages(const ProcessServerMessageErrorCallback& errorCallback) {
  // The queue is taken once, so replies arriving during the drain wait for the next call. Those
  // left over from a drain that threw stay in front of the newer ones.
  for (auto& response : m_replies.TakeAll()) m_pendingServerMessages.push_back(std::move(response));
  bool result = false;
  // Each reply leaves the queue before it is handled: a handler that throws
  // loses only its own reply, and the rest wait for the next drain.
  while (!m_pendingServerMessages.empty()) {
    // This local pointer keeps the reply alive while the handler reads the span into its bytes.
    std::shared_ptr<HTTPResponse> response = std::move(m_pendingServerMessages.front());
    m_pendingServerMessages.pop_front();
    if (response->Code == 200 && response->BytesRead >= 1) {
      // The buffer may be longer than what was received: with 4096 bytes of buffer and 120 read,
      // only 120 are passed on.
      const size_t count = std::min(response->Bytes.size(), static_cast<size_t>(response->BytesRead));
      const bool handled =
          ProcessServerMessage(response->Request, std::span<const uint8_t>(response->Bytes.data(), count));
      result = result || handled;
    } else if (errorCallback) {
      errorCallback(response->Message);
    }
  }
  return result;
}

bool ClientComponent::ProcessServerMessage(const std::string& /*request*/,
                                           std::span<const uint8_t> inputBytes) {
  // The marker test below reads two bytes, so anything shorter is ignored, even a single plain
  // character.
  if (inputBytes.size() < 2) return false;
  // A compressed reply is inflated into the reused buffer and decoded there;
  // the only copy made is the text handed on (a failed inflation is an
  // empty text).
  std::string_view text;
  // Declared outside the branch because text may point into it until the end of the method.
  std::string decoded;
  if (inputBytes[0] == 'Z' && inputBytes[1] == '|') {
    if (std::optional<std::span<uint8_t>> inflated = ZLIBW::DecompressInPlace(inputBytes.subspan(2)))
      text = DecodeAsciiInPlace(*inflated);
  } else {
    decoded = HttpHelpers::DecodeUtf8(
        std::string_view(reinterpret_cast<const char*>(inputBytes.data()), inputBytes.size()));
    text = decoded;
  }
  if (text.starts_with("Msg") || text.starts_with("Ack")) {
    if (!m_ackSendReceive) return false;
    std::optional<std::string_view> payload = m_ackSendReceive->ReceiveMessageBody(text);
    // A packet for which the message layer yields no body does not reach the subclass.
    if (!payload) return false;
    // The body is copied before the handler runs, so the handler does not depend on the reused
    // buffer.
    return ProcessServerMessage(std::string(*payload));
  }
  // Text without a packet prefix skips the message layer. An empty text also arrives here, so
  // subclasses must accept one.
  return ProcessServerMessage(std::string(text));
}

void ClientComponent::ResetAcksendReceive() {
  if (m_ackSendReceive) m_ackSendReceive->Reset();
}

bool ClientComponent::HasPendingMessage() const {
  return m_ackSendReceive && m_ackSendReceive->HasMessageInProgress();
}

bool ClientComponent::HasBlockingPendingMessage() const {
  return m_ackSendReceive && m_ackSendReceive->HasBlockingMessageInProgress();
}

// ---- scene switching and state ------------------------------------------------

void ClientComponent::ReturnToLogin(const std::string& message) {
  std::string text = message;
  // Numbers are refused so that a message such as "12" stays text instead of turning into an
  // identifier.
  auto id =
      engine::EnumNames<LocalizedStringID>::parse(message, {.ignore_case = true, .accept_numbers = false});
  Client& client = Client::Instance();
  if (id && *id != LocalizedStringID::None)
    text = std::string(client.LanguageManager().GetLocalizedString(*id));
  // The message is stored before the switch, so that it is in place when the login scene starts.
  ClientServices::Get().Account->SetLoginInitialMessage(text);
  client.GotoLogin();
}

bool ClientComponent::IsLoading() {
  return (ms_loadingPanel && !ms_loadingPanel->IsHidden()) || Client::TextureReconnect != nullptr;
}

engine::SceneObject& ClientComponent::InstantiateSetup(std::string_view resourceName) {
  return Client::Instance().InstantiateUnderHolder(std::string(resourceName));
}

std::string ClientComponent::ClientFullDeviceInfo() {
  return DevicePluginText("DeviceManufacturer") + "@" + DevicePluginText("Device") + "@" +
         DevicePluginText("DeviceModel");
}

std::string ClientComponent::ClientDevice() {
  return engine::Device::model();
}

// ---- pointer events -----------------------------------------------------------

namespace {
PointerState CurrentPointer() {
  return ClientServices::Get().Toolkit->CurrentPointer();
}
bool TakesPointer(const PointerState& p) {
  // Touch -1 passes under either scheme, any other id only outside the mouse scheme: id 2 is taken
  // for touch and ignored for the mouse.
  return p.TouchID == -1 || !p.MouseScheme;
}
}  // namespace

void ClientComponent::OnPress(bool isDown) {
  if (IsLoading()) return;
  const PointerState p = CurrentPointer();
  if (!TakesPointer(p)) return;
  if (isDown) {
    // Each press restarts the drag decision; the release then reports whether the threshold was
    // passed in between.
    m_fingerDrag = false;
    m_fingerDownPosition = p.LastPosition;
    OnFingerDown(p.LastPosition, p.TouchID);
  } else {
    OnFingerUp(p.LastPosition, p.TouchID, m_fingerDrag);
  }
}

void ClientComponent::OnDrag(engine::Vector2 delta) {
  if (IsLoading()) return;
  const PointerState p = CurrentPointer();
  if (!TakesPointer(p)) return;
  // Once set, the flag holds until the next press, even if the finger returns to its start. With a
  // threshold of 20, an event 15 away is swallowed; one 25 away starts the drag and passes on its
  // own delta, without the swallowed ones.
  if (!m_fingerDrag) {
    if ((m_fingerDownPosition - p.LastPosition).magnitude() > m_minMoveDrag)
      m_fingerDrag = true;
    else
      return;
  }
  OnFingerDragged(delta, p.TouchID);
}

void ClientComponent::OnScroll(float delta) {
  // Three notches arrive as 0.3 at the current pointer position.
  OnFingerScroll(CurrentPointer().LastPosition, delta * ScrollPerWheelNotch);
}

}  // namespace ZarizadirEzoder
