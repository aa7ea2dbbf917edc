#pragma once
// What the client shell needs of subsystems that are built above it or
// outside it: the widget toolkit, the loading overlay and message bars, the
// graphics quality settings, the sound facade, the login scene, the account
// preferences, the device plug-in and the game-server transport. Each is a
// separate callback, so every subsystem fills in its own part at start-up;
// an empty callback means "not there", and the shell then does without it
// (the transport callbacks default to the process-wide connection pool).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "net/HTTPResponse.h"
#include "shell/CrestPreviewType.h"
#include "shell/RenderTextureInterface.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace ZarizadirEzoder {

// A message bar of the scene (stepped by the scene controller every frame).
class IMessageBar {
 public:
  virtual ~IMessageBar() = default;
  virtual void FramestepUpdate(float deltaRealtime) = 0;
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
};

struct ClientHooks {
  // ---- widget toolkit
  std::function<void()> ResetUIScale;
  std::function<void(engine::SceneObject& receiver)> SetFallThroughReceiver;
  // Fixes the interface root's minimum, maximum and manual height.
  std::function<void(engine::Transform& uiRoot, int height)> FixUIRootHeight;
  // The interface root's active height in interface units.
  std::function<float(engine::Transform& uiRoot)> UIRootActiveHeight;
  std::function<PointerState()> CurrentPointer;

  // ---- loading overlay and message bars
  std::function<std::shared_ptr<ILoadingPanel>(engine::SceneObject& loadingCamera)> CreateLoadingPanel;
  std::function<std::shared_ptr<IMessageBar>(engine::Transform& node)> CreateMessageBar;

  // ---- graphics
  std::function<void(const GraphicsQualitySettings&)> ApplyGraphicsQuality;
  std::function<void(bool on)> SetVSync;
  // A render texture on the graphics device (default: one that holds no
  // picture, where nothing is drawn).
  std::function<std::shared_ptr<IRenderTexture>(int width, int height)> CreateRenderTexture;

  // ---- crest compositor: draws a crest's six attribute values in a shape
  std::function<void(IRenderTexture& target, const std::vector<int32_t>& attributes, CrestPreviewType shape)>
      RenderCrest;

  // ---- sound facade
  std::function<void(int percent)> SetListenerMusicPercent;
  std::function<void(int percent)> SetListenerSoundPercent;

  // ---- login scene and account
  // Keeps the text the login scene shows first when it starts.
  std::function<void(const std::string& message)> SetLoginInitialMessage;
  // The registered user name when the stored start panel is the login
  // panel, else the guest user name.
  std::function<std::string()> UserName;
  std::function<void()> CreateCrossPromoHandler;

  // ---- platform helper plug-in: "DeviceManufacturer", "Device", "DeviceModel"
  std::function<std::string(std::string_view method)> DeviceInfo;

  // ---- game-server transport (default: the process-wide connection pool)
  std::function<void(const std::string& url, IoCompletedDelegate onError, IoCompletedDelegate onReceive)>
      Send;
  std::function<void()> DisconnectAll;

  static ClientHooks& Get();
  // Every callback back to "not there" (tests).
  static void Reset();
};

}  // namespace ZarizadirEzoder
