#include "shell/ClientServices.h"

#include "engine/core/device.h"
#include "engine/core/object.h"
#include "engine/ui/events.h"
#include "net/WebRequest.h"
#include "shell/StringHelpers.h"

namespace ZarizadirEzoder {

namespace {

// The engine toolkit as it is: pointer events that hit no widget go to the
// engine's fall-through object, the pointer state is the engine's event
// state, durations are written in the unlocalised short form.
class EngineToolkitFallback final : public IInterfaceToolkit {
 public:
  void ResetUIScale() override {}
  void SetFallThroughReceiver(engine::SceneObject& receiver) override {
    // The fall-through object is a static of the engine's event camera, so there is one for the
    // whole process and a later call replaces the earlier receiver. It is kept as an engine
    // handle, not as a raw pointer.
    engine::ui::EventCamera::fall_through = engine::Handle<engine::SceneObject>(&receiver);
  }
  void FixUIRootHeight(engine::Transform&, int) override {}
  // No height at all, rather than 0, tells the caller that the root is not scaled, so it cannot be
  // mistaken for a real height.
  std::optional<float> UIRootActiveHeight(engine::Transform&) override { return std::nullopt; }
  PointerState CurrentPointer() override {
    using engine::ui::EventCamera;
    // The values fill PointerState by position: touch id, mouse scheme, last position. Reordering
    // that struct's fields means reordering them here.
    return {EventCamera::current_touch_id, EventCamera::current_scheme == engine::ui::ControlScheme::mouse,
            EventCamera::last_event_position};
  }
  std::string FormatTimePartial(float seconds, TimeHelpers::TimeFormat format) override {
    return StringHelpers::FormatTimePartialUnlocalized(seconds, format);
  }
};

// Both creators answer null, so code that asks for an overlay or a message bar has to cope with
// getting none.
class NoOverlays final : public IOverlays {
 public:
  std::shared_ptr<ILoadingPanel> CreateLoadingPanel(engine::SceneObject&) override { return nullptr; }
  std::shared_ptr<IMessageBar> CreateMessageBar(engine::Transform&) override { return nullptr; }
};

// Render textures that hold no picture; nothing is drawn.
class NoGraphicsDevice final : public IGraphicsDevice {
 public:
  void ApplyGraphicsQuality(const GraphicsQualitySettings&) override {}
  void SetVSync(bool) override {}
  std::shared_ptr<IRenderTexture> CreateRenderTexture(int width, int height) override {
    // Returns a real object of the requested size instead of null, so code that asks for a texture
    // can go on without a special case.
    return std::make_shared<HeadlessRenderTexture>(width, height);
  }
  void ClearRenderTarget() override {}
};

// Overrides only the pure virtual call; the interface's own defaults cover the rest, such as 0
// attribute variations and white for both crest colours.
class NoCrestCompositor final : public ICrestCompositor {
 public:
  void RenderCrest(IRenderTexture&, const std::vector<int32_t>&, CrestPreviewType) override {}
};

class NoPortraitCompositor final : public IPortraitCompositor {
 public:
  void RenderPortrait(IRenderTexture&, const std::vector<int32_t>&) override {}
};

// Swallows the sound calls, so callers need no check for a sound system. The advice, listener and
// menu music calls do nothing through the interface's defaults.
class Silence final : public ISoundFacade {
 public:
  void SetListenerMusicPercent(int) override {}
  void SetListenerSoundPercent(int) override {}
  void InitialiseSound() override {}
  void SetSoundLanguage(std::string_view) override {}
  void LoadGlobalSoundBanks() override {}
  void TriggerUISound(std::string_view) override {}
  void TriggerOneShotSound(std::string_view, engine::Vector3) override {}
  void StopLoopingSounds(engine::SceneObject&) override {}
};

class NoLoginAccount final : public ILoginAccount {
 public:
  void SetLoginInitialMessage(const std::string&) override {}
  void SetLoggedOutInRealm() override {}
  std::string UserName() override { return {}; }
  // None is the same answer as for a player who has not chosen a language yet, so callers handle
  // both cases alike.
  Language StoredLanguage() override { return Language::None; }
  void CreateCrossPromoHandler() override {}
};

// The engine's own device facts.
class EngineDeviceFallback final : public IDeviceInfo {
 public:
  std::string DeviceText(std::string_view method) override {
    if (method == "DeviceManufacturer") return engine::Device::manufacturer();
    if (method == "Device") return engine::Device::name();
    // Any name other than the two above gets the model, not only "DeviceModel".
    return engine::Device::model();
  }
};

// Both answers are false, which is what selects the male and non-winter text variants.
class NoActiveRealm final : public IActiveRealm {
 public:
  bool IsAvatarFemale() override { return false; }
  bool IsRealmInWinter() override { return false; }
};

}  // namespace

void WebRequestTransport::Send(const std::string& url, IoCompletedDelegate onError, IoCompletedDelegate onReceive) {
  // The delegates arrive by value and are moved on, which spares a second copy; the last argument
  // is left at its empty value.
  WebRequest::Send(url, std::move(onError), std::move(onReceive), {});
}

void WebRequestTransport::DisconnectAll() { WebRequest::DisconnectAll(); }

bool WebRequestTransport::IsConnected(const std::string& url) { return WebRequest::IsConnected(url); }

void WebRequestTransport::Disconnect(const std::string& hostAndPort) { WebRequest::Disconnect(hostAndPort); }

// The order follows the declaration order of the slots in the class, which is the order they are
// initialised in. Transport alone gets no text, since its default does the real work and nothing
// is missing.
ClientServices::ClientServices()
    : Toolkit(std::make_unique<EngineToolkitFallback>(),
              "No interface toolkit installed: the interface is not scaled and durations are not localised"),
      Overlays(std::make_unique<NoOverlays>(), "No loading overlay installed: loading and message bars are not shown"),
      Graphics(std::make_unique<NoGraphicsDevice>(),
               "No graphics device installed: render textures hold no picture and quality settings are not applied"),
      Crests(std::make_unique<NoCrestCompositor>(), "No crest compositor installed: crest textures stay blank"),
      Portraits(std::make_unique<NoPortraitCompositor>(),
                "No portrait compositor installed: portrait textures stay blank"),
      Sound(std::make_unique<Silence>(), "No sound facade installed: the client is silent"),
      Account(std::make_unique<NoLoginAccount>(),
              "No login scene or account installed: no user name, stored language or login message"),
      Device(std::make_unique<EngineDeviceFallback>(),
             "No device plug-in installed: device texts come from the engine's device"),
      Transport(std::make_unique<WebRequestTransport>()),
      ActiveRealm(std::make_unique<NoActiveRealm>(),
                  "No active realm installed: texts take their male and non-winter variants") {}

ClientServices& ClientServices::Get() {
  // Built on the first call, which C++ guarantees happens once even with several threads. The
  // constructor is private, so other code cannot make a second registry.
  static ClientServices services;
  return services;
}

void ClientServices::Reset() { Get() = ClientServices(); }

}  // namespace ZarizadirEzoder
