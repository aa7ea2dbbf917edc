#pragma once
// The controller of the realm scene's main camera. Two numbers describe the
// whole view, a look-at point on the ground plane and a normalised zoom from
// 0 (nearest, steepest) to 1 (farthest); they become the camera's position
// and pitch. The player's drag (with fling inertia), pinch and zoom steps
// and scripted automatic pans change them; the visible ground is kept inside
// the limits of the opened regions, and the owner hears when the camera
// moved.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"
#include "realm/client/IRealmCamera.h"
#include "realm/model/CameraBorders.h"
#include "shell/Easing.h"

namespace engine {
class Camera;
}

namespace ZarizadirEzoder {

class CameraInfo;
class ClientRealm;
class IRenderTexture;
class ClientRealmState;

class RealmCamera : public IRealmCamera {
 public:
  enum class CameraStateType : int32_t {
    Idle = 0,
    InputLocked = 1,
    AutoPilotBegin = 2,
    AutoPilotLoop = 3,
    AutoPilotEnd = 4,
    InertiaLoop = 5,
    MoveLoop = 6,
  };
  enum class LimitsType : int32_t { Left = 0, Right = 1, Down = 2, Up = 3 };
  using OnCameraMoved = std::function<void()>;
  using OnCameraPanComplete = PanCompleteCallback;

  // The values the camera reads of the camera, realm and client settings.
  struct Settings {
    float OffsetLeft = 0;
    float OffsetTop = 0;
    float OffsetRight = 0;
    float OffsetBottom = 0;
    float CameraVelocityScale = 0;
    float DampScale = 0;
    float MaxVelocity = 0;
    float CameraMinimumDistance = 10;
    float CameraMinimumAngle = 20;
    float MinMoveToDragRealm = 0;
    // From the loaded settings objects (their defaults where one is missing).
    static Settings Loaded();
  };

  // Reads the camera's authored height and pitch as the view at zoom 1. The
  // realm state and controller may be none (the pinch is then ignored and
  // the camera borders are zero unless set).
  RealmCamera(ClientRealmState* realmState, engine::Camera& camera, OnCameraMoved onCameraMoved, ClientRealm* realm,
              const VorudizovEdade::RegionGrid* regionGrid, Settings settings = Settings::Loaded());
  ~RealmCamera() override;

  // The realm camera behind the scene's camera interface; none for none and
  // for a camera of another kind (a test double).
  static const RealmCamera* Of(const IRealmCamera* camera);

  // ---- IRealmCamera ----
  bool Controllable() const override;
  bool PanIsBlocking() const override { return IsPanning() && m_panBlocksSelections; }
  void SetIsInputLocked(bool locked) override;
  bool ZoomUsed() const override { return m_zoomUsed; }
  void ClearZoomUsed() override;
  float NormalisedZoom() const override { return m_normalisedZoom; }
  engine::Vector3 LookAtPos() const override { return m_lookAtPos; }
  void Set(engine::Vector3 lookAt, float zoom) override;
  void SetBoundaries(const VorudizovEdade::RegionGrid& regionGrid) override;
  void UpdateCameraBoundariesWhenRegionGridChanged(const VorudizovEdade::RegionGrid& regionGrid,
                                                   engine::Vector3 position, bool panIntoNewArea) override;
  bool TryBeginPan(engine::Vector3 target, float seconds, float zoom, PanCompleteCallback onComplete,
                   bool blockSelections) override;
  void StartDrag() override;
  void Drag(engine::Vector2 screenDelta, engine::Vector3 lookAt) override;
  void EndDrag() override;
  // A fraction of the zoom range (a wheel notch asks for a tenth), which the
  // smoothing spreads over the next second. A positive delta zooms in.
  void Zoom(float delta) override { m_zoomDelta2 = -delta; }
  // Also releases the ground-depth plane and the season's image effects.
  void Destroy() override;
  void Update() override;
  void SetSeason(SeasonType season, const CameraInfo* info) override;
  void SetParticlesDirty() override { ParticlesDirty = true; }
  void SetParticleNames(const std::string& holder, const std::string& system) override {
    m_nameCameraParticle = holder;
    m_nameCameraParticleSnow = system;
  }
  engine::Vector3 MainCameraPosition() const override;
  engine::Vector3 MainCameraForward() const override;
  engine::Ray MainCameraRay(engine::Vector2 screenPoint) const override;
  engine::Ray ScreenPointToRay(engine::Vector2 screenPoint) const override;
  std::optional<engine::Vector3> WorldToScreenPoint(engine::Vector3 world) const override;
  float ScreenHeight() const override;

  // ---- the rest of the camera's operations ----
  void SetNormalisedZoom(float zoom) { m_normalisedZoom = zoom; }
  void SetLookAtPos(engine::Vector3 position) { m_lookAtPos = {position.x, 0.0f, position.z}; }
  bool IsPanning() const;
  bool IsInputLocked() const { return m_cameraState == CameraStateType::InputLocked; }
  CameraStateType State() const { return m_cameraState; }
  void ChangeState(CameraStateType state);
  void SetZoomUsed(bool used);
  bool IsInsideLimits(engine::Vector3 position, float radius) const override;
  engine::Bounds GetLimits() const { return m_AABBLimits[0]; }
  bool Intersects(const engine::Bounds& box) const;
  // The drag form the realm scene does not use.
  void Drag(float x, float y);
  bool CollideInsideLimits();
  engine::Vector3 CollideReplaceTarget(engine::Vector3 target) const;
  void Pan(float frameTime);
  void UpdateCameraTransform();
  void ControlKeyboard() {}
  // One frame step of that length.
  void Update(float frameTime);

  engine::Vector3 DeltaVelocity() const { return m_deltaVelocity; }
  // The ground the camera sees now, along the axes through the look-at point.
  engine::Bounds VisibleGround() const {
    const View view = ViewBox();
    return engine::Bounds::from_min_max(view.min, view.max);
  }
  // ---- the season's look ----
  // The ambient particles that travel with the camera, one frame of that length.
  void UpdateParticles(float frameTime);
  // The zoom moves the focus of the depth-of-field effects and the fake fog's overlay.
  void DepthOfFieldUpdate();
  // The fog distances at the current zoom, between the near and far pairs.
  void ApplyFog();
  // A flat plane just below the ground drawn with the cloud material (two
  // or more cloud slices only).
  void CreateGroundDepth(engine::Vector3 size, engine::Transform* parent);
  engine::SceneObject* GroundDepth() const { return m_groundDepth.get(); }
  // Routes the camera into a texture of the quality's RealmRenderSize share
  // of the screen, shown full screen by the interface's "Render2Texture"
  // while the interface camera clears to a solid colour. The realm scene
  // itself draws straight to the screen; Destroy releases the texture.
  std::shared_ptr<IRenderTexture> CreateRenderTexture();
  const std::shared_ptr<IRenderTexture>& RenderTexture() const { return m_RenderTexture; }
  // (fog start, fog end) at zoom 1 and at zoom 0.
  engine::Vector2 FogCameraFar() const { return m_fogCameraFar; }
  engine::Vector2 FogCameraNear() const { return m_fogCameraNear; }
  bool ParticlesDirty = true;
  float ParticleTime() const { return m_particleTime; }
  // The roll of the ambient particles, 0 to 100; default: the shared generator.
  std::function<float()> ParticleRoll;

  // The camera borders used by SetBoundaries when no realm controller gives them.
  std::optional<VorudizovEdade::CameraBorders> Borders;
  // The clock of drags, releases and pinches (seconds); default: the
  // engine's unscaled time.
  std::function<double()> Now;
  // The cell width of the limits' borders; default: the realm's client grid.
  std::optional<float> CellWidth;

 protected:
  // A pinch may move the camera: the realm scene is the active scene and its
  // realm state lets the camera be dragged.
  virtual bool PinchAllowed() const;
  // The screen point of the touch that drives the drag.
  virtual engine::Vector2 TouchPosition() const;

 private:
  // The constructor's part: depth texture, HDR, ground-depth plane and the
  // first particle and depth-of-field steps.
  void SetUpSeasonLook(const VorudizovEdade::RegionGrid* regionGrid);
  void DestroySeasonLook();
  void ReleaseRenderTexture();
  struct View {
    engine::Vector3 min;
    engine::Vector3 max;
  };
  View ViewBox() const;
  std::array<View, 2> ShrunkLimits() const;
  // The four pushes against a box; true when one happened.
  bool PushInside(View& view, const View& limits);
  void PushBy(View& view, float amount, engine::Vector3 direction);
  double Clock() const { return Now ? Now() : 0.0; }

  bool m_panBlocksSelections = false;
  OnCameraMoved m_onCameraMoved;
  engine::Handle<engine::Camera> m_camera;
  float m_maximumCameraDistance = 0;
  float m_maximumCameraAngle = 0;
  engine::Vector3 m_lookatPositionLast;
  float m_zoomDelta2 = 0;
  // The zoom still to be taken by the frame steps.
  float m_zoomDelta = 0;
  engine::Vector3 m_panTarget;
  float m_panTimePassed = 0;
  engine::Vector3 m_panStartPos;
  float m_panTime = 0;
  CameraStateType m_cameraState = CameraStateType::Idle;
  engine::Vector3 m_deltaVelocity;
  engine::Vector3 m_velocityDirection;
  CameraStateType m_previousState = CameraStateType::Idle;
  OnCameraPanComplete m_onPanComplete;
  std::array<engine::Bounds, 2> m_AABBLimits;
  bool m_zoomTouch = false;
  float m_zoomTouchDistancePrev = 0;
  int32_t m_lastBBCollide = 0;
  View m_cameraBoundsLast;
  engine::Vector2 m_dragDelta;
  bool m_dragEnable = false;
  float m_damperMod = 0;
  ClientRealmState* m_realmState;
  ClientRealm* m_realm;
  bool m_zoomUsed = false;
  double m_zoomTime = 0;
  double m_dragTime = 0;
  engine::Vector2 m_position;
  float m_normalisedZoom = 1;
  engine::Vector3 m_lookAtPos;
  Settings m_settings;
  // The season's look.
  float m_particleTime = 0;
  std::string m_nameCameraParticle = "Season/Particles Camera";
  std::string m_nameCameraParticleSnow = "Season/Particles Camera/RE_snow/RE_snow";
  engine::Vector2 m_fogCameraFar;
  engine::Vector2 m_fogCameraNear;
  Easing::Equation m_fogEasing = Easing::Equation::Linear;
  engine::Handle<engine::SceneObject> m_groundDepth;
  std::shared_ptr<IRenderTexture> m_RenderTexture;
};

}  // namespace ZarizadirEzoder
