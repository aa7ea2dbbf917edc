#pragma once
// The base of every scene controller that talks to a game server (login,
// realm and battle). The base runs the guarded engine entry points, the
// per-frame bookkeeping (real-time delta, interface re-scaling, the loading
// overlay, lost render textures), the scene's message bars, the acknowledged
// message channel to one server, the queue of transport replies and its drain
// on the main thread, the bare keep-alive, the return to the login scene and
// the translation of pointer events into finger events. The subclass supplies
// its start-up, the handling of one server message and its frame step, from
// which it calls the base's frame step and the queue drain itself.
//
// Transport callbacks run on transport threads and only append to the reply
// queue under its lock. The drain takes everything queued so far under that
// lock and dispatches it after releasing it: a handler may then close
// connections or switch scenes while a transport thread waits to deliver,
// without either waiting on the other.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include <tsl/ordered_map.h>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/ui/events.h"
#include "net/AckSendReceive.h"
#include "net/HTTPResponse.h"
#include "net/ReplyQueue.h"
#include "shell/CameraBandsAdjust.h"
#include "shell/ClientServices.h"
#include "shell/DynamicTexture.h"
#include "shell/Language.h"
#include "shell/TermsOfServiceSelectionType.h"

namespace ZarizadirEzoder {

class ClientComponent : public engine::Behaviour, public IFallThroughReceiver, public engine::ui::PointerHandler {
 public:
  // Takes the error text of a reply that carries no usable body.
  using ProcessServerMessageErrorCallback = std::function<void(const std::string& error)>;

  // Which of the controllers this is (the drag threshold depends on it).
  enum class ControllerKind { Other, Realm, Battle };

  ClientComponent();
  ~ClientComponent() override;

  // ---- instance fields
  bool ReloadScene = false;
  std::shared_ptr<IMessageBar> MessageBar;
  std::shared_ptr<IMessageBar> LiveOpsMessageBar;
  float DeltaRealtime = 0;
  bool Destroyed = false;
  std::string AckSendReceiveAddress;

  // ---- shared by all controllers, surviving scene switches
  static inline std::string MorbekID;
  static inline std::string PushNotificationToken;
  static inline int FrameCount = 0;
  static inline const std::string PreferredAlternativeSession = "Normal";
  static constexpr float DuelDisplayTimeoutSeconds = 5;
  static inline float DuelDisplayTimeout = 0;
  static inline engine::Handle<engine::Transform> UIRoot;
  // The height in interface units every controller fixes the interface root
  // to, whatever the screen's height: layouts are made for it.
  static constexpr int UIReferenceHeight = 1080;
  // Fixes the root's heights to UIReferenceHeight through the interface
  // toolkit, as InitialiseUI does for the scene's "UIRoot".
  static void FixInterfaceRoot(engine::Transform& uiRoot);
  // Alternative session identifiers by name; empty in this build.
  static tsl::ordered_map<std::string, std::string>& AlternativeSessions();

  // ---- virtual operations
  virtual void GlobalOnButtonClicked(engine::SceneObject* button) {}
  // The application gained or lost focus (not guarded).
  virtual void OnApplicationFocus(bool focus) {}
  virtual bool IsConnectedToServer() const { return false; }
  virtual void FrameStepPostUpdate() {}
  virtual void FrameStepPostUpdate(float deltaGameTime) {}
  virtual void ApplicationQuit() {}
  // Unloads unused resources, destroys the dynamic textures, sets Destroyed.
  virtual void Destroy();
  // The scene's start-up; calls Initialise (address) before the first frame step.
  virtual void Initialise() = 0;
  // Handles one unpacked server message; true when it completed something
  // the subclass acts on after the whole batch.
  virtual bool ProcessServerMessage(const std::string& message) = 0;
  // Steps the camera bands, the message layer and the message bars.
  virtual void FrameStepUpdate(float deltaRealtime, float addedTime);
  virtual void InitialiseUI();
  virtual void OnFingerDown(engine::Vector2 position, int touchID) {}
  virtual void OnFingerUp(engine::Vector2 position, int touchID, bool drag) {}
  virtual void OnFingerDragged(engine::Vector2 delta, int touchID) {}
  virtual void OnFingerScroll(engine::Vector2 position, float delta) {}
  virtual ControllerKind Kind() const { return ControllerKind::Other; }

  // ---- operations
  // Stores the address, creates the message layer (channel 0) and the
  // camera-band helper.
  void Initialise(const std::string& ackSendReceiveAddress);
  // Numbers, frames and sends the body through the message layer; returns
  // its number. The callback runs when the acknowledgement arrives.
  int SendClientMessage(const std::string& message,
                        AckSendReceive::SendCompleteCallback sendCompleteCallback = {});
  // The message layer's send function: the packet as a game-server query;
  // nothing is sent on a channel without an address.
  void AckSendReceiveSendFunction(int id, const std::string& message);
  // Sends "http://" + serverAddress + message; replies and errors reach the reply queue.
  void SendHTTPMessage(const std::string& serverAddress, const std::string& message);
  // The bare keep-alive, at most once every 5 whole Unix seconds.
  void KeepMobileConnectionsAlive();
  // Transport callbacks (any thread): queue the reply; a missing one becomes
  // status 404 "ERROR" without a body.
  void OnReceive(const std::string& message, std::shared_ptr<HTTPResponse> response);
  void OnError(const std::string& message, std::shared_ptr<HTTPResponse> response);
  // Main thread: handles every queued reply in arrival order. A status-200
  // reply with a body is unpacked and dispatched; anything else goes to the
  // error callback with its message. Returns the OR of the subclass's results.
  bool ProcessServerMessages(const ProcessServerMessageErrorCallback& errorCallback);
  // Unpacks one reply body ("Z|" compressed, "Msg"/"Ack" packets through the
  // message layer) and hands the text to ProcessServerMessage (string).
  bool ProcessServerMessage(const std::string& request, std::span<const uint8_t> inputBytes);
  // Drops every unacknowledged message and restarts the numbering.
  void ResetAcksendReceive();
  bool HasPendingMessage() const;
  bool HasBlockingPendingMessage() const;
  // The message layer (none before Initialise), for what waits on its numbers.
  const AckSendReceive* MessageLayer() const { return m_ackSendReceive.get(); }

  static void ResetTimeSinceConnect() { ms_timeSinceConnect = 0; }
  static float TimeSinceConnect() { return ms_timeSinceConnect; }
  // Debug: time added to the next frame.
  static void AddTime(float secondsToAdd) { ms_debugBigStepTime += secondsToAdd; }

  // Replaces a text naming a text identifier (any case) with that text in
  // the current language, leaves it for the login scene and goes there.
  static void ReturnToLogin(const std::string& message);

  static ILoadingPanel* LoadingPanel() { return ms_loadingPanel.get(); }
  // The overlay exists and is not hidden, or a reconnect screenshot is held.
  static bool IsLoading();

  // Instantiates the settings resource under the client's settings holder
  // and returns its T (null when it has none). A missing resource is a
  // std::runtime_error; a resource that is no scene object a std::bad_cast.
  template <class T>
  static T* CreateSetup(std::string_view resourceName) {
    engine::SceneObject& object = InstantiateSetup(resourceName);
    return object.get_component<T>();
  }

  // ---- device texts
  static std::string PushNotificationClientDeviceType() { return "Android"; }
  // Manufacturer, device and model joined with "@".
  static std::string ClientFullDeviceInfo();
  static std::string ClientDevice();
  static void EnsureWebGLFooterVisibility() {}

  // ---- account and legal links
  // The account service's forgot-password page; empty while no account
  // service address is configured.
  static std::string ForgotPasswordURL();
  // The legal page in the device's language (French, German and Spanish have
  // their own sites, every other language gets the English one); none for a
  // type without a page or a language without a configured site.
  static std::optional<std::string> GetLegalPageURL(TermsOfServiceSelectionType type);
  static std::optional<std::string> GetLegalPageURL(TermsOfServiceSelectionType type, Language language);

  // ---- pointer events that hit no widget
  void OnPress(bool isDown) override;
  void OnDrag(engine::Vector2 delta) override;
  // The toolkit reports the wheel in notches; the scenes take a scroll as the
  // platform's scroll axis gives it, a tenth per notch, so one notch zooms the
  // realm or the battle a tenth of its range.
  void OnScroll(float delta) override;
  static constexpr float ScrollPerWheelNotch = 0.1f;
  // The toolkit delivers them here once the controller is the fall-through object.
  void on_press(bool down) override { OnPress(down); }
  void on_drag(engine::Vector2 delta) override { OnDrag(delta); }
  void on_scroll(float delta) override { OnScroll(delta); }

  // ---- engine hooks
  void on_create() override;
  void on_start() override;
  void on_update() override;
  void on_after_update() override;
  void on_focus(bool focused) override;
  void on_quit() override;

  // Forgets the overlay and the shared timers (tests).
  static void ResetStatics();

  // The text with every occurrence of the current session id masked: server
  // and transport texts may quote it, and it is never logged.
  static std::string WithoutSession(std::string text);

 protected:
  float m_resendMessageSeconds = 5;
  std::unique_ptr<AckSendReceive> m_ackSendReceive;
  int32_t m_lastMobileConnectionKeepAlive = 0;
  // Replies taken from the transport queue, waiting for dispatch.
  std::deque<std::shared_ptr<HTTPResponse>> m_pendingServerMessages;
  DynamicTextureManager m_dynamicTextureManager;
  bool m_fingerDrag = false;
  engine::Vector2 m_fingerDownPosition;
  float m_realtimeSinceStartup = 0;
  float m_minMoveDrag = 0;
  int m_screenWidth = 0;
  int m_screenHeight = 0;
  std::unique_ptr<CameraBandsAdjust> m_cameraBandsAdjust;

  static inline std::shared_ptr<ILoadingPanel> ms_loadingPanel;
  static inline float ms_debugBigStepTime = 0;
  static inline float ms_timeSinceConnect = 0;
  static constexpr int m_mobileConnectionKeepAliveInterval = 5;

 private:
  static engine::SceneObject& InstantiateSetup(std::string_view resourceName);
  // Runs fn; an exception escaping it is logged and ends the application.
  template <class Fn>
  void Guarded(const char* entryPoint, Fn&& fn);

  HTTPReplyQueue m_replies;
};

}  // namespace ZarizadirEzoder
