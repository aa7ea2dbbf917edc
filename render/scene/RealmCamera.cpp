/*
 * Keeps a look-at point on the ground and a zoom value, and turns them into the camera's position
 * and pitch. Requests such as a drag, a zoom or a scripted pan mostly store targets, deltas and a
 * state. Update then spends them once a frame: zoom first, then pinch input, then the step of the
 * current state, and last the collision with the region limits. That collision step moves the
 * look-at point back inside, writes the transform and records the last view that needed no push.
 * Later collisions, pan targets and visibility tests all read that recorded view.
 */
#include "render/scene/RealmCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/events.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/grid/ClientRegionGrid.h"
#include "render/scene/RealmRendering.h"
#include "shell/Client.h"
#include "shell/ClientSetup.h"
#include "shell/Easing.h"

namespace ZarizadirEzoder {

using engine::Vector3;

namespace {

// Zoom change per pixel of finger distance. It is negative because a smaller zoom is nearer:
// spreading two fingers by 20 pixels asks for -0.1.
constexpr float kPinchZoomScale = -0.005f;
// A drag without an accepted movement for longer than this counts as a resting finger.
constexpr float kRestSeconds = 0.25f;
// A release sooner than this after the last accepted drag movement becomes a fling.
constexpr float kFlingSeconds = 0.1f;
constexpr float kZoomUsedSeconds = 0.3f;
// Frames longer than this advance an automatic pan by only 1/30 s, so a loading hitch doesn't
// swallow the pan.
constexpr float kLongFrameSeconds = 0.5f;
constexpr float kInertiaStepsPerSecond = 15.0f;
constexpr float kDragWorldPerPixelAndHeight = 0.00075f;

// Inward directions for the left, right, down and up sides, in the order of LimitsType. ViewBox
// and PushInside index this array by side, so the order must match theirs.
const Vector3 kPushDirections[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};

// Compares on the ground axes only, and touching edges count as contained.
bool ContainsXZ(const Vector3& min, const Vector3& max, const Vector3& innerMin, const Vector3& innerMax) {
  return innerMin.x >= min.x && innerMax.x <= max.x && innerMin.z >= min.z && innerMax.z <= max.z;
}

// The plane through three points, as a normal and a point on it.
struct ThreePointPlane {
  // Not of unit length. Its scale and sign appear in both the numerator and denominator of Along
  // and cancel out, so the winding of the three points doesn't matter either.
  Vector3 normal;
  Vector3 point;
  // The signed distance along the unit direction from the origin to the
  // plane; 0 when the line runs parallel to it.
  float Along(Vector3 origin, Vector3 direction) const {
    const float denominator = engine::dot(normal, direction);
    if (denominator == 0.0f) return 0.0f;
    return engine::dot(normal, point - origin) / denominator;
  }
};

ThreePointPlane PlaneThrough(Vector3 a, Vector3 b, Vector3 c) { return {engine::cross(b - a, c - a), a}; }

}  // namespace

RealmCamera::Settings RealmCamera::Settings::Loaded() {
  Settings settings;
  if (const ClientCameraSetup* camera = ClientRealm::CameraSettings().get()) {
    settings.OffsetLeft = camera->OffsetLeft;
    settings.OffsetTop = camera->OffsetTop;
    settings.OffsetRight = camera->OffsetRight;
    settings.OffsetBottom = camera->OffsetBottom;
    settings.CameraVelocityScale = camera->CameraVelocityScale;
    settings.DampScale = camera->DampScale;
    settings.MaxVelocity = camera->MaxVelocity;
  }
  if (const ClientRealmSetup* realm = ClientRealm::RealmSettings().get()) {
    settings.CameraMinimumDistance = realm->CameraMinimumDistance;
    settings.CameraMinimumAngle = realm->CameraMinimumAngle;
  }
  if (const ClientSetup* client = Client::ClientSettings()) settings.MinMoveToDragRealm = client->MinMoveToDragRealm;
  return settings;
}

RealmCamera::RealmCamera(ClientRealmState* realmState, engine::Camera& camera, OnCameraMoved onCameraMoved,
                         ClientRealm* realm, const VorudizovEdade::RegionGrid* regionGrid, Settings settings)
    : m_onCameraMoved(std::move(onCameraMoved)),
      m_camera(&camera),
      m_realmState(realmState),
      m_realm(realm),
      m_settings(settings) {
  Now = [] { return engine::Time::unscaled_time(); };
  camera.clear_mode = engine::CameraClear::solid_color;
  engine::Transform& transform = camera.scene_object()->transform();
  const Vector3 position = transform.position();
  const Vector3 forward = transform.forward();
  const float down = std::fabs(forward.y);
  // The distance along the view ray down to the ground: at height 10 with forward.y at -0.5 it is
  // 20. The authored transform has to be read here, before anything calls UpdateCameraTransform,
  // which overwrites it. A level camera never meets the ground and gets 0.
  m_maximumCameraDistance = down > 0.0f ? transform.local_position().y / down : 0.0f;
  float pitch = transform.local_euler_angles().x;
  // Euler angles may come back in the range 0 to 360. An upward tilt read as 350 becomes -10, so
  // that interpolating the pitch takes the short way.
  if (pitch > 180.0f) pitch -= 360.0f;
  m_maximumCameraAngle = pitch;
  m_normalisedZoom = 1.0f;
  // Where the view ray meets the ground. Only z shifts, because the camera is pitched but not
  // turned: height 10 and forward (0, -0.5, 0.866) put the point 17.32 ahead. A level camera looks
  // at the point straight below itself.
  m_lookAtPos = down > 0.0f ? Vector3(position.x, 0.0f, position.z + forward.z * position.y / down)
                            : Vector3(position.x, 0.0f, position.z);
  m_lookatPositionLast = m_lookAtPos;
  if (regionGrid) SetBoundaries(*regionGrid);
  m_cameraState = CameraStateType::Idle;
  SetUpSeasonLook(regionGrid);
}

RealmCamera::~RealmCamera() = default;

const RealmCamera* RealmCamera::Of(const IRealmCamera* camera) { return dynamic_cast<const RealmCamera*>(camera); }

// ---- state ------------------------------------------------------------------------------

bool RealmCamera::IsPanning() const {
  // AutoPilotEnd is left out because the movement is over by then, although Controllable still
  // refuses input until the next frame step has closed the pan.
  return m_cameraState == CameraStateType::AutoPilotBegin || m_cameraState == CameraStateType::AutoPilotLoop;
}

bool RealmCamera::Controllable() const {
  if (m_realmState && m_realmState->IsProcessingCameraInstructions()) return false;
  switch (m_cameraState) {
    case CameraStateType::InputLocked:
    case CameraStateType::AutoPilotBegin:
    case CameraStateType::AutoPilotLoop:
    case CameraStateType::AutoPilotEnd: return false;
    default: return true;
  }
}

// Overwrites whatever state is current, a running pan or fling included. Unlocking goes to Idle
// and does not bring the earlier state back.
void RealmCamera::SetIsInputLocked(bool locked) {
  m_cameraState = locked ? CameraStateType::InputLocked : CameraStateType::Idle;
}

void RealmCamera::ChangeState(CameraStateType state) {
  if (m_cameraState != state) m_cameraState = state;
}

// Setting the flag restarts its timer. Clearing is only a request: it has no effect until more
// than kZoomUsedSeconds have passed since the last zoom, so callers have to repeat it.
void RealmCamera::SetZoomUsed(bool used) {
  if (used) {
    m_zoomTime = Clock();
    m_zoomUsed = true;
  } else if (Clock() - m_zoomTime > kZoomUsedSeconds) {
    m_zoomUsed = false;
  }
}

void RealmCamera::ClearZoomUsed() { SetZoomUsed(false); }

// Tests against the ground seen at the last frame that needed no push, not against the region
// limits. The radius widens that box, so an object whose centre lies just outside the view still
// counts.
bool RealmCamera::IsInsideLimits(Vector3 pos, float radius) const {
  const View& view = m_cameraBoundsLast;
  return !(pos.x < view.min.x - radius || pos.z < view.min.z - radius || pos.x > view.max.x + radius ||
           pos.z > view.max.z + radius);
}

bool RealmCamera::Intersects(const engine::Bounds& box) const {
  for (const engine::Bounds& limit : m_AABBLimits) {
    const Vector3 a0 = limit.min(), a1 = limit.max(), b0 = box.min(), b1 = box.max();
    // The comparisons include equality, which matters because the limit boxes are flat at y = 0
    // and would otherwise have no height to overlap.
    if (a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z) return true;
  }
  return false;
}

// ---- requests ---------------------------------------------------------------------------

void RealmCamera::Set(Vector3 lookAt, float zoom) {
  m_normalisedZoom = zoom;
  m_lookAtPos = {lookAt.x, 0.0f, lookAt.z};
  CollideInsideLimits();
  UpdateCameraTransform();
}

// Spans the whole region grid from the origin and trims each side by its border, counted in cells.
// With 4 columns of width 10, a cell width of 1, Left 2 and Right 3, x runs from 2 to 37.
void RealmCamera::SetBoundaries(const VorudizovEdade::RegionGrid& regionGrid) {
  engine::Vector2 regionSize;
  if (const auto* regions = VorudizovEdade::ClientRegionGrid::Of(&regionGrid))
    regionSize = regions->RegionWorldSize();
  const float width = regionSize.x * static_cast<float>(regionGrid.RegionCountX);
  const float depth = regionSize.y * static_cast<float>(regionGrid.RegionCountY);
  Vector3 min(0.0f, 0.0f, 0.0f);
  Vector3 max(width, 0.0f, depth);
  float cell = 0.0f;
  // An explicit CellWidth wins, then the rendered hex grid, then the realm's own grid. If none is
  // there the width stays 0 and the borders trim nothing.
  if (CellWidth) cell = *CellWidth;
  else if (const ClientHexGrid* grid = RealmRendering::HexGrid()) cell = grid->CellWidth;
  else if (m_realm)
    if (const auto* grid = ClientHexGrid::Of(m_realm->Grid())) cell = grid->CellWidth;
  VorudizovEdade::CameraBorders borders;
  // Borders, when set, takes precedence over the realm's tuning.
  if (Borders) borders = *Borders;
  else if (m_realm && m_realm->Tuning().CameraBorders()) borders = *m_realm->Tuning().CameraBorders();
  min.x += cell * static_cast<float>(borders.Left);
  max.x -= cell * static_cast<float>(borders.Right);
  min.z += cell * static_cast<float>(borders.Down);
  max.z -= cell * static_cast<float>(borders.Up);
  m_AABBLimits[0] = engine::Bounds::from_min_max(min, max);
  // Both boxes are the same here, but the collision code walks through the pair and remembers
  // which one it last pushed against.
  m_AABBLimits[1] = m_AABBLimits[0];
}

void RealmCamera::UpdateCameraBoundariesWhenRegionGridChanged(const VorudizovEdade::RegionGrid& regionGrid,
                                                              Vector3 position, bool panIntoNewArea) {
  // The limits have to be replaced first, because the pan corrects its target against them on
  // every step. If another pan is already running, the request below is refused and that pan goes
  // on under the new limits.
  SetBoundaries(regionGrid);
  if (panIntoNewArea) TryBeginPan(position, 2.0f, 1.0f, {}, true);
}

bool RealmCamera::TryBeginPan(Vector3 target, float seconds, float zoom, PanCompleteCallback onComplete,
                              bool blockSelections) {
  if (m_cameraState == CameraStateType::AutoPilotBegin || m_cameraState == CameraStateType::AutoPilotLoop ||
      m_cameraState == CameraStateType::AutoPilotEnd)
    return false;
  // Pan vectors carry the zoom in y, so one interpolation moves the look-at point and the zoom
  // together.
  m_panStartPos = {m_lookAtPos.x, m_normalisedZoom, m_lookAtPos.z};
  // A negative zoom means the farthest view, not 0: -1 becomes 1, while 1.5 is clamped to 1.
  m_panTarget = {target.x, zoom < 0.0f ? 1.0f : std::clamp(zoom, 0.0f, 1.0f), target.z};
  m_panTime = seconds;
  m_panTimePassed = 0.0f;
  m_onPanComplete = std::move(onComplete);
  m_panBlocksSelections = blockSelections;
  // Kept so that a pan begun while input was locked hands back a locked camera.
  m_previousState = m_cameraState;
  m_cameraState = CameraStateType::AutoPilotBegin;
  return true;
}

// Leaving InertiaLoop stops a fling that is still running, and the fresh time keeps the first
// movement from being taken for a resting finger.
void RealmCamera::StartDrag() {
  m_cameraState = CameraStateType::Idle;
  m_dragTime = Clock();
}

engine::Vector2 RealmCamera::TouchPosition() const { return engine::ui::EventCamera::last_event_position; }

void RealmCamera::Drag(engine::Vector2 screenDelta, Vector3 lookAt) {
  // With two or more fingers down the gesture belongs to the pinch in Update.
  if (engine::Input::touch_count() > 1) return;
  const double now = Clock();
  const engine::Vector2 touch = TouchPosition();
  if (now - m_dragTime > kRestSeconds) {
    // The finger rested: only a movement beyond the threshold re-arms it.
    const float threshold = m_settings.MinMoveToDragRealm * ScreenHeight() * 0.5f;
    // m_position changes only on accepted movements, so a slow creep adds up from the resting
    // point until it passes the threshold. With a setting of 0.02 and a 1080 pixel screen that is
    // 10.8 pixels. The camera itself moves from the next call on.
    if ((touch - m_position).magnitude() > threshold) m_dragTime = now;
    m_deltaVelocity = Vector3();
    m_damperMod = 0.25f;
    return;
  }
  m_lookAtPos = {lookAt.x, 0.0f, lookAt.z};
  // Only the latest delta is kept, since the look-at point already follows the finger. It is the
  // speed sample that Pan turns into a fling after EndDrag; jitter up to 0.1 pixel counts as no
  // movement.
  m_dragDelta = screenDelta.magnitude() > 0.1f ? screenDelta : engine::Vector2();
  m_deltaVelocity = Vector3();
  m_dragTime = now;
  m_position = touch;
}

// Unlike the other form, this one adds up its deltas and leaves the look-at point alone. The
// movement comes entirely from the velocity that Pan derives in the next frame step, damped six
// times as strongly as a fling.
void RealmCamera::Drag(float x, float y) {
  m_dragDelta = m_dragDelta + engine::Vector2(x, y);
  m_damperMod = 1.5f;
  m_dragEnable = true;
  m_cameraState = CameraStateType::InertiaLoop;
}

void RealmCamera::EndDrag() {
  m_dragEnable = true;
  // A quick release keeps the last drag delta for Pan to use. After a longer hold the delta is
  // cleared, so the camera stays where the finger left it.
  if (Clock() - m_dragTime < kFlingSeconds) {
    m_deltaVelocity = Vector3();
    m_damperMod = 0.25f;
  } else {
    m_dragDelta = engine::Vector2();
    m_damperMod = 0.0f;
  }
  m_cameraState = CameraStateType::InertiaLoop;
}

void RealmCamera::Destroy() {
  // Dropped so that later transform updates no longer call back into the owner.
  m_onCameraMoved = nullptr;
  DestroySeasonLook();
}

// ---- the main camera --------------------------------------------------------------------

Vector3 RealmCamera::MainCameraPosition() const {
  const engine::Camera* camera = m_camera.get();
  return camera ? camera->scene_object()->transform().position() : Vector3();
}

Vector3 RealmCamera::MainCameraForward() const {
  const engine::Camera* camera = m_camera.get();
  return camera ? camera->scene_object()->transform().forward() : Vector3::forward();
}

engine::Ray RealmCamera::MainCameraRay(engine::Vector2 screenPoint) const {
  const engine::Camera* camera = m_camera.get();
  if (!camera) return {MainCameraPosition(), MainCameraForward()};
  return camera->screen_ray({screenPoint.x, screenPoint.y, 0.0f});
}

engine::Ray RealmCamera::ScreenPointToRay(engine::Vector2 screenPoint) const {
  // A camera drawing into a render texture measures its rays in the
  // texture's pixels: the screen point is scaled to the texture first.
  const engine::Camera* camera = m_camera.get();
  if (camera && camera->target) {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // Without a valid screen size the point stays unscaled, which avoids a division by zero.
    // Otherwise x = 960 on a 1920 wide screen becomes 640 in a 1280 wide texture.
    if (width > 0 && height > 0) {
      screenPoint.x *= static_cast<float>(camera->target->width()) / static_cast<float>(width);
      screenPoint.y *= static_cast<float>(camera->target->height()) / static_cast<float>(height);
    }
  }
  return MainCameraRay(screenPoint);
}

std::optional<Vector3> RealmCamera::WorldToScreenPoint(Vector3 world) const {
  const engine::Camera* camera = m_camera.get();
  if (!camera) return std::nullopt;
  return camera->world_to_screen(world);
}

float RealmCamera::ScreenHeight() const { return static_cast<float>(engine::Screen::height()); }

// ---- placing the camera -----------------------------------------------------------------

void RealmCamera::UpdateCameraTransform() {
  engine::Camera* camera = m_camera.get();
  if (!camera) return;
  engine::Transform& transform = camera->scene_object()->transform();
  const Vector3 before = transform.position();
  const engine::Quaternion rotationBefore = transform.rotation();
  // Runs from the minimum angle at zoom 0 to the authored pitch at zoom 1: with 20 and 50, zoom
  // 0.5 gives 35 degrees.
  const float pitch =
      engine::lerp(m_settings.CameraMinimumAngle, m_maximumCameraAngle, engine::clamp01(m_normalisedZoom));
  // The rotation has to be set before the position, which steps back from the look-at point along
  // the new forward direction.
  transform.set_local_rotation(engine::Quaternion::euler({pitch, 0.0f, 0.0f}));
  const float distance = m_settings.CameraMinimumDistance +
                         m_normalisedZoom * (m_maximumCameraDistance - m_settings.CameraMinimumDistance);
  transform.set_local_position(m_lookAtPos - transform.forward() * distance);
  ApplyFog();
  if (!m_onCameraMoved) return;
  const Vector3 after = transform.position();
  const engine::Quaternion rotationAfter = transform.rotation();
  // An exact comparison, so a still camera raises no callback. CollideInsideLimits updates the
  // transform twice, so one frame can notify twice when a push follows a movement.
  const bool moved = after.x != before.x || after.y != before.y || after.z != before.z ||
                     rotationAfter.x != rotationBefore.x || rotationAfter.y != rotationBefore.y ||
                     rotationAfter.z != rotationBefore.z || rotationAfter.w != rotationBefore.w;
  if (moved) m_onCameraMoved();
}

// ---- the frame step ---------------------------------------------------------------------

bool RealmCamera::PinchAllowed() const {
  if (!m_realmState) return false;
  const ClientComponent* active = Client::Instance().ActiveComponent.get();
  return active && active->Kind() == ClientComponent::ControllerKind::Realm && m_realmState->CanDragCamera();
}

void RealmCamera::Update() { Update(static_cast<float>(engine::Time::delta_time())); }

void RealmCamera::Update(float frameTime) {
  // 1. Zoom smoothing. The zoom input joins what is still to be zoomed, and
  // each frame takes the share k of it. At a steady frame rate this is the
  // curve of easing the zoom speed towards the input; unlike that, the whole
  // input is taken at any frame rate (eased, a short frame followed by long
  // ones took a third of a wheel notch, a long one followed by short ones
  // ten times it).
  const float k = std::min(1.0f, 3.0f * frameTime);
  m_zoomDelta += m_zoomDelta2;
  m_zoomDelta2 = 0.0f;
  // With a frame of 0.1 s, k is 0.3: of 0.1 still to zoom, 0.03 is taken now and 0.07 stays for
  // later frames.
  const float zoomStep = m_zoomDelta * k;
  m_zoomDelta -= zoomStep;
  m_normalisedZoom += zoomStep;
  if (m_normalisedZoom > 1.0f) {
    m_normalisedZoom = 1.0f;
    // The rest is discarded at either end. Otherwise it would first have to be worked off before a
    // zoom the other way showed.
    m_zoomDelta = 0.0f;
  } else if (m_normalisedZoom < 0.0f) {
    m_normalisedZoom = 0.0f;
    m_zoomDelta = 0.0f;
  }
  // 3. Pinch: consumed by the smoothing of the next frame.
  if (engine::Input::touch_count() >= 2 && PinchAllowed()) {
    SetZoomUsed(true);
    const float distance = (engine::Input::touch(0).position - engine::Input::touch(1).position).magnitude();
    // The first frame of a pinch only records the distance, giving a change of 0. Without this the
    // zoom would jump by the difference from the previous pinch.
    if (!m_zoomTouch) {
      m_zoomTouch = true;
      m_zoomTouchDistancePrev = distance;
    }
    m_zoomDelta2 = (distance - m_zoomTouchDistancePrev) * kPinchZoomScale;
    m_zoomTouchDistancePrev = distance;
  } else {
    m_zoomTouch = false;
  }
  // 4. The state's step.
  switch (m_cameraState) {
    case CameraStateType::AutoPilotBegin:
      m_panTimePassed = 0.0f;
      m_cameraState = CameraStateType::AutoPilotLoop;
      break;
    case CameraStateType::AutoPilotLoop: {
      const float step = frameTime > kLongFrameSeconds ? 1.0f / 30.0f : frameTime;
      m_panTimePassed += step;
      // A pan without a duration counts as finished and reaches its target in this single step.
      const float t = m_panTime > 0.0f ? m_panTimePassed / m_panTime : 1.0f;
      const float e = Easing::Function(Easing::Equation::CubicInOut, std::clamp(t, 0.0f, 1.0f), 0.0f, 1.0f, 1.0f);
      const Vector3 corrected = CollideReplaceTarget({m_panTarget.x, 0.0f, m_panTarget.z});
      // Interpolates from the stored start each time, not from the current position, so pushes by
      // the limits don't build up along the way. The resulting zoom also replaces what the
      // smoothing did earlier in this frame.
      const Vector3 value =
          engine::lerp_unclamped(m_panStartPos, Vector3(corrected.x, m_panTarget.y, corrected.z), e);
      m_normalisedZoom = value.y;
      m_lookAtPos = {value.x, 0.0f, value.z};
      if (t >= 1.0f) m_cameraState = CameraStateType::AutoPilotEnd;
      break;
    }
    case CameraStateType::AutoPilotEnd: {
      m_cameraState =
          m_previousState == CameraStateType::InputLocked ? CameraStateType::InputLocked : CameraStateType::Idle;
      m_deltaVelocity = Vector3();
      // The state is already settled and the member emptied before the call, so the callback may
      // begin another pan with a callback of its own without losing either.
      OnCameraPanComplete complete = std::move(m_onPanComplete);
      m_onPanComplete = nullptr;
      if (complete) complete();
      break;
    }
    case CameraStateType::InertiaLoop: {
      // Pan has already moved the look-at point by the whole velocity, and the candidate adds a
      // time-scaled part. With a velocity of 2 and a frame of 1/30 s, that is 2 and then 1 more.
      Pan(frameTime);
      const Vector3 candidate = m_lookAtPos + m_deltaVelocity * (kInertiaStepsPerSecond * frameTime);
      const bool sameWay = engine::dot(m_deltaVelocity, m_velocityDirection) >= 0.0f;
      if (sameWay && Intersects(engine::Bounds(candidate, Vector3(0.1f, 0.1f, 0.1f)))) {
        m_lookAtPos = candidate;
        // The share taken off is capped at 1, so a long frame can stop the movement but never
        // reverse it.
        m_deltaVelocity =
            m_deltaVelocity - m_deltaVelocity * std::min(m_settings.DampScale * m_damperMod * frameTime, 1.0f);
      } else {
        m_deltaVelocity = Vector3();
        m_cameraState = CameraStateType::Idle;
      }
      break;
    }
    default: break;
  }
  // 5.
  CollideInsideLimits();
  UpdateParticles(frameTime);
  DepthOfFieldUpdate();
}

// Turns a waiting drag delta into velocity once, then moves the look-at point by the current
// velocity.
void RealmCamera::Pan(float frameTime) {
  if (m_dragEnable) {
    const float height = MainCameraPosition().y;
    // Negative because the ground follows the finger while the camera goes the other way. The
    // height factor makes a higher camera move farther for the same pixels: 100 pixels at height
    // 20 give -1.5 units.
    const Vector3 u(-m_dragDelta.x * height * kDragWorldPerPixelAndHeight, 0.0f,
                    -m_dragDelta.y * height * kDragWorldPerPixelAndHeight);
    Vector3 w = (frameTime > 0.0f ? u / frameTime : Vector3()) * m_settings.CameraVelocityScale + m_deltaVelocity;
    const float cap = m_settings.MaxVelocity * 0.5f;
    // Shortens the vector as a whole, so the cap keeps the direction of the fling.
    if (w.magnitude() > cap) w = w.normalized() * cap;
    m_deltaVelocity = w;
    m_velocityDirection = w.normalized();
    m_dragDelta = engine::Vector2();
  }
  m_lookAtPos = m_lookAtPos + m_deltaVelocity;
  m_dragEnable = false;
}

// ---- limits -----------------------------------------------------------------------------

RealmCamera::View RealmCamera::ViewBox() const {
  const engine::Camera* camera = m_camera.get();
  View view{m_lookAtPos, m_lookAtPos};
  if (!camera) return view;
  const float nearClip = camera->near_clip;
  const float farClip = camera->far_clip;
  auto at = [&](float x, float y, float distance) { return camera->viewport_to_world({x, y, distance}); };
  const ThreePointPlane planes[4] = {
      PlaneThrough(at(0, 1, nearClip), at(0, 1, farClip), at(0, 0, farClip)),  // Left
      PlaneThrough(at(1, 0, nearClip), at(1, 0, farClip), at(1, 1, farClip)),  // Right
      PlaneThrough(at(0, 0, nearClip), at(0, 0, farClip), at(1, 0, farClip)),  // Down
      PlaneThrough(at(1, 1, nearClip), at(1, 1, farClip), at(0, 1, farClip)),  // Up
  };
  bool first = true;
  for (int side = 0; side < 4; ++side) {
    const float d = planes[side].Along(m_lookAtPos, kPushDirections[side]);
    const Vector3 point = m_lookAtPos + kPushDirections[side] * d;
    if (first) {
      view = {point, point};
      first = false;
    } else {
      view.min = {std::min(view.min.x, point.x), std::min(view.min.y, point.y), std::min(view.min.z, point.z)};
      view.max = {std::max(view.max.x, point.x), std::max(view.max.y, point.y), std::max(view.max.z, point.z)};
    }
  }
  return view;
}

std::array<RealmCamera::View, 2> RealmCamera::ShrunkLimits() const {
  std::array<View, 2> limits;
  for (size_t k = 0; k < 2; ++k) {
    const Vector3 min = m_AABBLimits[k].min();
    const Vector3 max = m_AABBLimits[k].max();
    const Vector3 a(min.x + m_settings.OffsetLeft, 0.0f, min.z + m_settings.OffsetBottom);
    const Vector3 b(max.x - m_settings.OffsetRight, 0.0f, max.z - m_settings.OffsetTop);
    // Offsets larger than the box would swap its corners; sorting them keeps min at or below max
    // for the pushes.
    limits[k] = {{std::min(a.x, b.x), 0.0f, std::min(a.z, b.z)}, {std::max(a.x, b.x), 0.0f, std::max(a.z, b.z)}};
  }
  return limits;
}

// Shifts the measured view together with the look-at point, so it stays valid without asking the
// camera again.
void RealmCamera::PushBy(View& view, float amount, Vector3 direction) {
  const Vector3 move = direction * amount;
  m_lookAtPos = m_lookAtPos + move;
  view.min = view.min + move;
  view.max = view.max + move;
  // Cancels only the velocity along the pushed axis, which lets a fling slide along the border.
  m_deltaVelocity.x *= 1.0f - std::fabs(direction.x);
  m_deltaVelocity.z *= 1.0f - std::fabs(direction.z);
}

// The checks run in sequence on the view as already shifted. If the view is wider than the limits,
// the later push decides, so the right and upper edges end up aligned.
bool RealmCamera::PushInside(View& view, const View& limits) {
  bool pushed = false;
  if (view.min.x < limits.min.x) {
    PushBy(view, limits.min.x - view.min.x, kPushDirections[0]);
    pushed = true;
  }
  if (view.max.x > limits.max.x) {
    PushBy(view, view.max.x - limits.max.x, kPushDirections[1]);
    pushed = true;
  }
  if (view.min.z < limits.min.z) {
    PushBy(view, limits.min.z - view.min.z, kPushDirections[2]);
    pushed = true;
  }
  if (view.max.z > limits.max.z) {
    PushBy(view, view.max.z - limits.max.z, kPushDirections[3]);
    pushed = true;
  }
  return pushed;
}

bool RealmCamera::CollideInsideLimits() {
  // ViewBox reads the camera, so the transform first has to match the current look-at point and
  // zoom.
  UpdateCameraTransform();
  View view = ViewBox();
  const std::array<View, 2> limits = ShrunkLimits();
  // The box around both limits is the outer bound; the passes below then settle the view into one
  // of them.
  const View both{{std::min(limits[0].min.x, limits[1].min.x), 0.0f, std::min(limits[0].min.z, limits[1].min.z)},
                  {std::max(limits[0].max.x, limits[1].max.x), 0.0f, std::max(limits[0].max.z, limits[1].max.z)}};
  bool pushed = PushInside(view, both);
  for (int pass = 0; pass < 2; ++pass) {
    // Tries the box of the last collision first. The view is pushed into a box only if it isn't
    // wholly inside the other one and the last recorded view lay in this box.
    const int32_t i = pass == 0 ? m_lastBBCollide : 1 - m_lastBBCollide;
    const View& other = limits[static_cast<size_t>(1 - i)];
    const View& own = limits[static_cast<size_t>(i)];
    if (!ContainsXZ(other.min, other.max, view.min, view.max) &&
        ContainsXZ(own.min, own.max, m_cameraBoundsLast.min, m_cameraBoundsLast.max)) {
      pushed = PushInside(view, own) || pushed;
      if (pushed) m_lastBBCollide = i;
    }
  }
  if (!pushed) {
    // These two are recorded as a pair, and only when nothing was pushed: CollideReplaceTarget
    // uses their difference as the extent of the view around its look-at point.
    m_cameraBoundsLast = view;
    m_lookatPositionLast = m_lookAtPos;
  }
  UpdateCameraTransform();
  return pushed;
}

// Shifts a pan target so that the view around it fits the limits with a margin of 0.5. For limits
// 0 to 100 and a view reaching 10 to each side, x = 5 would show -5 and becomes 10.5. A target
// outside the reduced box is returned unchanged.
Vector3 RealmCamera::CollideReplaceTarget(Vector3 target) const {
  const std::array<View, 2> limits = ShrunkLimits();
  for (const View& limit : limits) {
    const View box{{limit.min.x + 0.5f, 0.0f, limit.min.z + 0.5f}, {limit.max.x - 0.5f, 0.0f, limit.max.z - 0.5f}};
    if (!(target.x > box.min.x && target.x < box.max.x && target.z > box.min.z && target.z < box.max.z)) continue;
    const Vector3 lo = m_cameraBoundsLast.min - m_lookatPositionLast + target;
    const Vector3 hi = m_cameraBoundsLast.max - m_lookatPositionLast + target;
    if (lo.x < box.min.x) target.x += box.min.x - lo.x;
    if (hi.x > box.max.x) target.x -= hi.x - box.max.x;
    if (lo.z < box.min.z) target.z += box.min.z - lo.z;
    if (hi.z > box.max.z) target.z -= hi.z - box.max.z;
  }
  return target;
}

}  // namespace ZarizadirEzoder
