#pragma once
// What the client shell needs of subsystems built above it: the interface
// framework's widget toolkit, the loading overlay and message bars, the
// graphics device, the crest compositor, the sound facade, the login scene
// and account, the device plug-in, the game-server transport and the running
// realm. Each subsystem implements one interface; the application installs
// them at start-up in one place (app/). Until one is installed its slot
// answers with a stand-in that does without, and says so once in the log;
// the transport's stand-in is the process-wide connection pool itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/TimeHelpers.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "net/HTTPResponse.h"
#include "shell/CrestPreviewType.h"
#include "shell/Language.h"
#include "shell/RenderTextureInterface.h"
#include "shell/ServiceSlot.h"
#include "tuning/AvatarTypes.h"

namespace engine {
class Material;
class SceneObject;
class Transform;
}  // namespace engine

namespace ZarizadirEzoder {

// ---- what the services hand out ------------------------------------------------------

// A message bar of the scene (stepped by the scene controller every frame).
class IMessageBar {
 public:
  virtual ~IMessageBar() = default;
  virtual void FramestepUpdate(float deltaRealtime) = 0;
  // Shows the text on the overlay or the base interface layer for its time
  // plus the extra seconds.
  virtual void ShowMessage(const std::string& /*message*/, bool /*overlay*/, float /*extraTime*/,
                           bool /*truncateNumbers*/) {}
  // After the text shown now, or at once when the bar is hidden.
  virtual void QueueMessage(const std::string& /*message*/) {}
  virtual bool IsVisible() const { return false; }
  virtual void Hide() {}
};

// The icon the loading overlay shows.
#define ZARIZADIR_LOADING_PANEL_ICON_VALUES(V, A) A(Banner, 0) A(RoundShield, 1) A(KiteShield, 2)
ENGINE_ENUM(LoadingPanelIcon, int32_t, ZARIZADIR_LOADING_PANEL_ICON_VALUES)

// The application's one loading overlay.
class ILoadingPanel {
 public:
  virtual ~ILoadingPanel() = default;
  virtual bool IsHidden() const = 0;
  virtual void FramestepUpdate(float deltaRealtime) = 0;
  // Shows the overlay with the icon, fading in, or fully visible at once
  // when fade is false.
  virtual void Show(LoadingPanelIcon /*icon*/, bool /*fade*/) {}
  // Shown and done fading in.
  virtual bool IsFullyVisible() const { return !IsHidden(); }
  // Starts fading out after the delay (at once for none).
  virtual void Hide(float /*delay*/) {}
  // The overlay's opacity, 0 to 1; set directly by a scene that fades it itself.
  virtual float Alpha() const { return IsHidden() ? 0.0f : 1.0f; }
  virtual void SetAlpha(float /*value*/) {}
  // Puts the client's current crest textures on the overlay's icons.
  virtual void SetTextures() {}
};

// The object that receives the pointer events that hit no widget.
class IFallThroughReceiver {
 public:
  virtual ~IFallThroughReceiver() = default;
  virtual void OnPress(bool isDown) = 0;
  virtual void OnDrag(engine::Vector2 delta) = 0;
  virtual void OnScroll(float delta) = 0;
};

// The widget toolkit's pointer state of the event being dispatched.
struct PointerState {
  // -1 for the left mouse button.
  int TouchID = -1;
  // The current control scheme is the mouse.
  bool MouseScheme = true;
  // Screen pixels.
  engine::Vector2 LastPosition;
};

// The engine graphics settings a quality record sets.
struct GraphicsQualitySettings {
  int QualityLevel = 0;
  int BlendWeights = 1;  // bones per vertex
  int MasterTextureLimit = 0;
  int Anisotropic = 0;  // 0 off, 1 on, 2 forced
  int AntiAliasing = 0;
  float ShadowDistance = 0;
  int ShadowProjection = 0;  // 0 close fit, 1 stable fit
  int ShadowCascades = 0;
  float ShadowCascade2Split = 0;
  engine::Vector3 ShadowCascade4Split;
  // Which camera image effects may run; one switched off passes the picture through.
  bool PostProBloom = true;
  bool PostProScreenOverlay = true;
  bool PostProDepthOfField = true;
  bool PostProColorCorrectionCurves = true;
  bool PostProColorCorrectionLut = true;
  bool PostProContrastEnhance = true;
  bool PostProGlobalFog = true;
};

// ---- the services --------------------------------------------------------------------

// The interface framework's widget toolkit.
class IInterfaceToolkit {
 public:
  virtual ~IInterfaceToolkit() = default;
  virtual void ResetUIScale() = 0;
  // The object gets the pointer events that hit no widget.
  virtual void SetFallThroughReceiver(engine::SceneObject& receiver) = 0;
  // Fixes the interface root's minimum, maximum and manual height.
  virtual void FixUIRootHeight(engine::Transform& uiRoot, int height) = 0;
  // The interface root's active height in interface units; none when the
  // toolkit does not scale the root.
  virtual std::optional<float> UIRootActiveHeight(engine::Transform& uiRoot) = 0;
  virtual PointerState CurrentPointer() = 0;
  // The interface's localised duration text (the realm interface manager's).
  virtual std::string FormatTimePartial(float seconds, TimeHelpers::TimeFormat format) = 0;
};

// The loading overlay and the message bars of the boot scenes.
class IOverlays {
 public:
  virtual ~IOverlays() = default;
  // The overlay made from the loading scene's camera; none when it cannot be made.
  virtual std::shared_ptr<ILoadingPanel> CreateLoadingPanel(engine::SceneObject& loadingCamera) = 0;
  virtual std::shared_ptr<IMessageBar> CreateMessageBar(engine::Transform& node) = 0;
};

// The graphics device.
class IGraphicsDevice {
 public:
  virtual ~IGraphicsDevice() = default;
  virtual void ApplyGraphicsQuality(const GraphicsQualitySettings& settings) = 0;
  virtual void SetVSync(bool on) = 0;
  virtual std::shared_ptr<IRenderTexture> CreateRenderTexture(int width, int height) = 0;
  // Makes the screen the render target again.
  virtual void ClearRenderTarget() = 0;
};

// The heraldry's crest compositor.
class ICrestCompositor {
 public:
  virtual ~ICrestCompositor() = default;
  // Draws a crest's six attribute values in the shape into the target.
  virtual void RenderCrest(IRenderTexture& target, const std::vector<int32_t>& attributes,
                           CrestPreviewType shape) = 0;
  // Draws the realm flag of the crest into the "_MainTex" of the flags
  // material, through a copy of the composite material.
  virtual void RenderFlag(const std::vector<int32_t>& /*attributes*/, engine::Material& /*flagsMaterial*/,
                          engine::Material* /*compositeMaterial*/) {}
  // The number of choices of a crest attribute (0 without a compositor).
  virtual int32_t AttributeVariationCount(VorudizovEdade::CrestAttributeType /*attribute*/) { return 0; }
  // The palette colours of the crest's first and second tone.
  virtual engine::Color PrimaryColour(const std::vector<int32_t>& /*attributes*/) { return engine::Color::white(); }
  virtual engine::Color SecondaryColour(const std::vector<int32_t>& /*attributes*/) { return engine::Color::white(); }
};

// The avatar portrait compositor.
class IPortraitCompositor {
 public:
  virtual ~IPortraitCompositor() = default;
  // Draws a portrait's attribute values (gender, face, hair, ...) into the target.
  virtual void RenderPortrait(IRenderTexture& target, const std::vector<int32_t>& attributes) = 0;
  // The number of choices of a portrait attribute for the gender (0 without
  // a compositor).
  virtual int32_t AttributeVariationCount(VorudizovEdade::GenderType /*gender*/,
                                          VorudizovEdade::PortraitAttributeType /*attribute*/) {
    return 0;
  }
};

// The sound facade.
class ISoundFacade {
 public:
  virtual ~ISoundFacade() = default;
  virtual void SetListenerMusicPercent(int percent) = 0;
  virtual void SetListenerSoundPercent(int percent) = 0;
  // Initialises the sound system (once).
  virtual void InitialiseSound() = 0;
  virtual void SetSoundLanguage(std::string_view name) = 0;
  // Loads the global banks (once).
  virtual void LoadGlobalSoundBanks() = 0;
  // Plays an interface sound event (not placed in the world).
  virtual void TriggerUISound(std::string_view event) = 0;
  // Plays a sound event once at a world position (realm and battlefield effects).
  virtual void TriggerOneShotSound(std::string_view event, engine::Vector3 position) = 0;
  // Stops and removes every looping sound on the object and below it.
  virtual void StopLoopingSounds(engine::SceneObject& root) = 0;
  // Puts the listener on the camera object, not moved forward (interface scenes).
  virtual void SetUIListener(engine::SceneObject& /*camera*/) {}
  // The advice voice-over "play_" + name, and its stop.
  virtual void TriggerAdvice(std::string_view /*name*/) {}
  virtual void StopAdvice() {}
  virtual void PlayMainMenuMusic() {}
};

// The login scene and the player's account.
class ILoginAccount {
 public:
  virtual ~ILoginAccount() = default;
  // Keeps the text the login scene shows first when it starts.
  virtual void SetLoginInitialMessage(const std::string& message) = 0;
  // The login scene's flag that the player logged out in the realm.
  virtual void SetLoggedOutInRealm() = 0;
  // The registered user name when the stored start panel is the login
  // panel, else the guest user name.
  virtual std::string UserName() = 0;
  // The language stored in the player's preferences (None when not chosen).
  virtual Language StoredLanguage() = 0;
  virtual void CreateCrossPromoHandler() = 0;
};

// The platform's device plug-in.
class IDeviceInfo {
 public:
  virtual ~IDeviceInfo() = default;
  // The plug-in's answer to "DeviceManufacturer", "Device" or "DeviceModel".
  virtual std::string DeviceText(std::string_view method) = 0;
};

// The game-server transport.
class ITransport {
 public:
  virtual ~ITransport() = default;
  // Sends the url; the reply or the error reaches one of the delegates, on a
  // transport thread.
  virtual void Send(const std::string& url, IoCompletedDelegate onError, IoCompletedDelegate onReceive) = 0;
  virtual void DisconnectAll() = 0;
  // The pooled connection for the url exists and is connected.
  virtual bool IsConnected(const std::string& url) = 0;
  // Drops the pooled connection of "host:port".
  virtual void Disconnect(const std::string& hostAndPort) = 0;
};

// What the text lookup asks of the running realm.
class IActiveRealm {
 public:
  virtual ~IActiveRealm() = default;
  // The realm controller's avatar portrait is known and its gender is Female.
  virtual bool IsAvatarFemale() = 0;
  // The active scene controller is the realm controller and its realm's
  // season is Winter.
  virtual bool IsRealmInWinter() = 0;
  // The realm scene's interface settings are loaded (message bars scale by them).
  virtual bool RealmUISettingsLoaded() { return false; }
};

// The transport over the process-wide connection pool.
class WebRequestTransport final : public ITransport {
 public:
  void Send(const std::string& url, IoCompletedDelegate onError, IoCompletedDelegate onReceive) override;
  void DisconnectAll() override;
  bool IsConnected(const std::string& url) override;
  void Disconnect(const std::string& hostAndPort) override;
};

// ---- the registry ----------------------------------------------------------------------

class ClientServices {
 public:
  ServiceSlot<IInterfaceToolkit> Toolkit;
  ServiceSlot<IOverlays> Overlays;
  ServiceSlot<IGraphicsDevice> Graphics;
  ServiceSlot<ICrestCompositor> Crests;
  ServiceSlot<IPortraitCompositor> Portraits;
  ServiceSlot<ISoundFacade> Sound;
  ServiceSlot<ILoginAccount> Account;
  ServiceSlot<IDeviceInfo> Device;
  // Default: the WebRequestTransport.
  ServiceSlot<ITransport> Transport;
  ServiceSlot<IActiveRealm> ActiveRealm;

  static ClientServices& Get();
  // Every slot empty again, each of them logging anew (tests).
  static void Reset();

 private:
  ClientServices();
};

}  // namespace ZarizadirEzoder
