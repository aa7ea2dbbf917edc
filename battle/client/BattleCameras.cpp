/*
 * Moves the battle's main camera: framing both armies, zooming and panning over the field, playing
 * a chain of camera nodes and following one unit. The framing step restores its own kept view,
 * takes one step towards a fit and stores the result. The zoom-pan step reads that stored
 * position, rotation, field of view and ground directions, so the framing has to run first for the
 * blend to use the same frame's values. Inputs are gathered by separate calls and consumed in the
 * next update. Motion is mostly eased by a share of the remaining gap, with shares scaled by the
 * elapsed time.
 */
#include "battle/client/BattleCameras.h"

#include <algorithm>
#include <cmath>

#include "battle/client/BattleCameraManager.h"
#include "battle/client/ClientBattle.h"
#include "battle/setup/BattlefieldViews.h"
#include "battle/setup/ClientBattleSetup.h"
#include "battle/setup/VectorHelpers.h"
#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "engine/render/shader.h"
#include "shell/Easing.h"
#include "ui/framework/VistraHelpers.h"

namespace ZarizadirEzoder {

using VozazaradAderaz::UnitModel;

// A rotation and its negated quaternion are the same rotation, so flipping b when the dot product
// is negative changes only the way round. Nearly equal rotations are blended linearly and
// normalised, because the sine that the general case divides by goes to zero there.
engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t) {
  float d = engine::dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f)
    return engine::Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
        .normalized();
  const float theta = std::acos(std::min(1.0f, d));
  const float s = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return engine::Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

namespace {

// Drops the height and normalises what is left, so a drag along this direction moves over the
// ground at the same rate however steeply the camera looks down.
engine::Vector3 Flat(engine::Vector3 v) {
  return engine::Vector3{v.x, 0, v.z}.normalized();
}

// A unit's model box in scene coordinates.
void GrowByModelBox(const IBattlefield& view, const UnitModel& model, GrowingBounds& bounds) {
  bounds.Grow(view.GlobalPosition(VectorHelpers::ToVector3(model.CurrentState.BoundingBoxMin)));
  bounds.Grow(view.GlobalPosition(VectorHelpers::ToVector3(model.CurrentState.BoundingBoxMax)));
}

}  // namespace

// ---- framing ------------------------------------------------------------------------------

void BattleCameraMain::UnitsBounds(const IArmyView& army, GrowingBounds& bounds) {
  for (auto& unit : army.UnitViews()) {
    const UnitModel& model = unit->Model();
    if (model.IsAlive() && !model.IsReserve()) GrowByModelBox(army.Field(), model, bounds);
  }
}

// Runs before the first Update, which writes the kept view back to the camera. Without a camera
// the member defaults stay, and the starting box is still computed.
void BattleCameraMain::Initialize() {
  engine::Camera* camera = m_cameraManager->Camera();
  if (camera) {
    m_keepFOV = camera->field_of_view;
    m_keepPosition = m_realCameraPosition = camera->transform()->position();
    m_keepRotation = camera->transform()->rotation();
  }
  m_actualBounds = StartBounds(m_cameraManager->View(), m_cameraManager->Settings());
}

engine::Bounds BattleCameraMain::StartBounds(const IBattlefield& view, const ClientBattleCameraSetup& s) {
  GrowingBounds bounds;
  // Growing by the origin first guarantees that the box exists, so it can be dereferenced below
  // even when neither army contributes a unit.
  bounds.Grow({0, 0, 0});
  UnitsBounds(*view.LeftArmy(), bounds);
  UnitsBounds(*view.RightArmy(), bounds);
  engine::Bounds box = *bounds.Box;
  // A width in the settings replaces the units' depth altogether. With a negative width of 20 and
  // a positive width of 30, z runs from -20 to 30 wherever the units stand.
  if (s.MainCameraWidthNeg + s.MainCameraWidthPos != 0) {
    engine::Vector3 mn = box.min(), mx = box.max();
    mn.z = -s.MainCameraWidthNeg;
    mx.z = s.MainCameraWidthPos;
    box = engine::Bounds::from_min_max(mn, mx);
  }
  return box;
}

void BattleCameraMain::Update(float deltaTime) {
  engine::Camera* camera = m_cameraManager->Camera();
  if (!camera) return;
  engine::Transform& t = *camera->transform();
  // Another behaviour may have moved the camera since the last frame. Fit measures through the
  // camera itself, so it must start from the framing view or its small steps would never settle.
  camera->field_of_view = m_keepFOV;
  t.set_position(m_keepPosition);
  t.set_rotation(m_keepRotation);

  IBattlefield& view = m_cameraManager->View();
  const ClientBattleCameraSetup& s = m_cameraManager->Settings();
  // Once either army has no alive unit the box stops changing, and the framing holds on the last
  // one instead of jumping to the survivors.
  if (!view.LeftArmy()->Model().AliveUnits.empty() && !view.RightArmy()->Model().AliveUnits.empty()) {
    GrowingBounds target;
    UnitsBounds(*view.LeftArmy(), target);
    UnitsBounds(*view.RightArmy(), target);
    // Alive units can all be in reserve, which leaves the target empty; the box then keeps its old
    // value.
    if (target.Box) {
      engine::Vector3 tmin = target.Box->min(), tmax = target.Box->max();
      if (s.MainCameraWidthNeg + s.MainCameraWidthPos != 0) {
        tmin.z = -s.MainCameraWidthNeg;
        tmax.z = s.MainCameraWidthPos;
      }
      // The share of the gap closed in this frame, capped at 1 so that a long frame cannot
      // overshoot. A speed of 0.02 and a step of 0.02 s give 0.02: x and y close 2 percent, while
      // z closes a hundredth of that, 0.02 percent.
      const float k = std::min(1.0f, s.MainCameraSpeed * deltaTime * 50);
      engine::Vector3 mn = m_actualBounds.min(), mx = m_actualBounds.max();
      auto approach = [k](engine::Vector3 from, engine::Vector3 to) {
        return engine::Vector3{from.x + k * (to.x - from.x), from.y + k * (to.y - from.y),
                               from.z + k * 0.01f * (to.z - from.z)};
      };
      m_actualBounds = engine::Bounds::from_min_max(approach(mn, tmin), approach(mx, tmax));
    }
  }

  Fit(*camera, view, m_actualBounds, s.MainCameraBorder);
  m_keepRotation = t.rotation();
  m_keepPosition = t.position();
  m_realCameraPosition = m_keepPosition;
  TransformUp = Flat(t.up());
  TransformRight = Flat(t.right());
}

// Takes one corrective step per call rather than solving the fit, so the view converges over
// repeated calls that each start from the previous result.
void BattleCameraMain::Fit(engine::Camera& camera, const IBattlefield& view, const engine::Bounds& box,
                           float b) {
  engine::Transform& t = *camera.transform();
  const engine::Quaternion rotation = t.rotation();
  auto onGround = [&view](engine::Vector3 p) { return view.GetTerrainPosition(false, p); };
  const engine::Vector3 a0 = box.min(), a1 = box.max();
  const engine::Vector3 corners[4] = {
      {a0.x - b, 0, a0.z - b}, {a1.x + b, 0, a0.z - b}, {a0.x - b, 0, a1.z + b}, {a1.x + b, 0, a1.z + b}};
  engine::Vector3 average;
  for (const auto& c : corners) average = average + c;
  average = average / 4.0f;
  const engine::Vector3 lift{0, 2, 0};
  engine::Vector3 centre = camera.world_to_viewport(onGround(average) + lift);
  // Only the place on the screen matters here, so the viewport depth is dropped from the centre
  // and from each corner.
  centre.z = 0;
  engine::Bounds v(centre, {});
  for (const auto& c : corners) {
    engine::Vector3 p = camera.world_to_viewport(onGround(c) + lift);
    p.z = 0;
    v.grow_to_include(p);
  }
  // The larger of the box's width and height as a share of the screen: 1 just fills it, more means
  // the camera is too close, less that it is too far away.
  const float size = std::max(2 * v.extents.x, 2 * v.extents.y);

  const float nearClip = camera.near_clip;
  const engine::Vector3 origin = camera.viewport_to_world({v.center.x, v.center.y, 10 * nearClip});
  float depth = 10;
  const engine::Vector3 back = t.forward() * -1.0f;
  const engine::Plane ground(engine::Vector3::up(), {0, -1, 0});
  const float denominator = engine::dot(ground.normal, back);
  if (denominator != 0) {
    const float e = -(engine::dot(ground.normal, origin) + ground.distance) / denominator;
    // A negative e means that the plane at height -1 lies ahead of the probe point rather than
    // behind it, and the full depth of 10 near clips is kept. Otherwise the step shrinks, but
    // never below one near clip.
    if (e >= 0) depth = std::max(1.0f, 10 - e);
  }
  // Goes forward to the box's centre on the screen, then back by the same depth times the size.
  // With a near clip of 0.3, a depth of 10 and a centred box of size 1.2, that is 3 forward and
  // 3.6 back, a net retreat of 0.6. At size 0.8 it advances 0.6, and at size 1 it rests.
  t.set_position(camera.viewport_to_world({v.center.x, v.center.y, depth * nearClip}));
  t.translate({0, 0, -(depth * nearClip * size)});
  t.set_rotation(rotation);
}

// ---- zoom and pan ------------------------------------------------------------------------------

void BattleCameraZoomPan::UnitsBounds(const IArmyView& army, GrowingBounds& bounds) {
  for (auto& unit : army.UnitViews()) {
    const UnitModel& model = unit->Model();
    if (model.IsDead() || model.IsReserve()) continue;
    // One point per unit, in the model's coordinates; Update converts the corners of the finished
    // box to the scene.
    bounds.Grow(VectorHelpers::ToVector3(model.AliveCentrePosition()));
  }
}

BattleCameraZoomPan::BattleCameraZoomPan(BattleCameraManager& manager, BattleCameraMain& main)
    : m_cameraManager(&manager), m_cameraMain(&main) {
  const ClientBattleCameraSetup& s = manager.Settings();
  m_zoomDistance = s.ZoomCameraDistance + 1;
  if (engine::Camera* camera = manager.Camera()) m_keepRotation = camera->transform()->rotation();
  m_cameraObject = engine::find_including_inactive("CinematicCameras/Zoom");
  GrowingBounds bounds;
  // The origin makes sure that the box exists before its corners are read, even with no unit on
  // the field.
  bounds.Grow({0, 0, 0});
  UnitsBounds(*manager.View().LeftArmy(), bounds);
  UnitsBounds(*manager.View().RightArmy(), bounds);
  const engine::Vector3 mn = bounds.Box->min(), mx = bounds.Box->max();
  // Stretches the depth to at least a quarter of the configured width on each side: a negative
  // width of 40 lets the pan reach z -10.
  bounds.Grow({mn.x, mn.y, -0.25f * s.MainCameraWidthNeg});
  bounds.Grow({mx.x, mx.y, 0.25f * s.MainCameraWidthPos});
  m_actualBounds = *bounds.Box;
  m_cameraPanLimits = m_actualBounds;
  engine::Vector3 hit;
  // The ground height at the origin is the starting height and also the fallback where a later
  // terrain ray misses. If this ray misses too, all three stay 0.
  if (manager.TerrainRay({0, 10, 0}, {0, -1, 0}, 1000, hit)) m_hightOut = m_hight2 = m_hight = hit.y;
  const engine::Vector3 point{-1.5f * s.MainCameraWidthNeg, 0, 0};
  // A vertical plane across the negative x side, facing away from the origin. Update raises the
  // camera as it passes beyond it.
  m_extraHeight = engine::Plane(point.normalized(), point);
}

// Clamps the pan point to the limits on the ground axes and leaves the height alone. While ZoomIn
// has the limits switched off, points pass through unchanged.
engine::Vector3 BattleCameraZoomPan::CollideLimits(engine::Vector3 p) const {
  if (!m_collideLimits) return p;
  const engine::Vector3 mn = m_cameraPanLimits.min(), mx = m_cameraPanLimits.max();
  return {std::clamp(p.x, mn.x, mx.x), p.y, std::clamp(p.z, mn.z, mx.z)};
}

// After a rest the finger must first leave the last applied drag position by the threshold; with a
// setting of 0.05 and a screen 1080 high that is 27 pixels. The call that crosses it only restarts
// the clock, so movement begins with the next call.
void BattleCameraZoomPan::Drag(engine::Vector2 delta, engine::Vector2 pointer, float now) {
  if (now - m_dragTime > DragRestTime) {
    m_dragDelta = {};
    const float threshold = m_cameraManager->MinMoveToDrag * static_cast<float>(engine::Screen::height()) * 0.5f;
    if ((pointer - m_position).magnitude() > threshold) m_dragTime = now;
  } else {
    m_dragDelta = delta;
    m_dragTime = now;
    m_position = pointer;
  }
  // Set even while the drag is still held back. Update then takes the zero delta as the velocity,
  // so a resting finger stops a running glide.
  m_dragEnable = true;
}

// Aims the pan at a spot on the terrain and lets it leave the limits until the view is zoomed out
// again or ResetSpeed is called. It does not change the zoom itself, which comes from the manager.
// If the ray misses, the old pan target stays.
void BattleCameraZoomPan::ZoomIn(engine::Vector3 position, float speed) {
  m_speed = speed;
  m_collideLimits = false;
  engine::Vector3 hit;
  if (m_cameraManager->TerrainRay(position + engine::Vector3{0, 100, 0}, {0, -1, 0}, 1000, hit)) {
    m_posZoom2 = m_finalPosZoomIn = {hit.x, 0, hit.z};
    m_posZoom = m_offsetPan;
  }
}

void BattleCameraZoomPan::UpdateZoom(float deltaTime) {
  BattleCameraManager& manager = *m_cameraManager;
  // A new target is picked only while zooming in, short of the closest view, with the banners not
  // fully faded, and either once the zoom has settled or after a zoom out. Otherwise every scroll
  // step would pull the pan to a new point in mid-zoom.
  if (manager.CanChangeZoomTarget && manager.ZoomDelta() > 0.001f && m_zoom < 0.99f &&
      (std::fabs(m_zoom - manager.Zoom) < 0.01f || m_canChangeTargetZoom) && m_alpha != 0) {
    const engine::Vector2 pointer = engine::Input::mouse_position();
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    const float height = static_cast<float>(std::max(1, engine::Screen::height()));
    const engine::Vector3 v{pointer.x / width, pointer.y / height, 0};
    // The pointer has to move by 0.035 in screen shares before it counts as a new aim, so small
    // jitters during a scroll keep the target.
    if ((m_mouseLast - v).magnitude() > 0.035f || m_canChangeTargetZoom) {
      m_canChangeTargetZoom = false;
      m_mouseLast = v;
      if (std::optional<engine::Ray> ray = VistraHelpers::ScreenPointToRay({pointer.x, pointer.y, 0})) {
        engine::Vector3 hit;
        if (manager.TerrainRay(ray->origin, ray->direction, 1000, hit)) {
          m_posZoom2 = CollideLimits({hit.x, 0, hit.z});
          m_posZoom = m_offsetPan;
        }
      }
    }
  }
  if (manager.ZoomDelta() < 0) m_canChangeTargetZoom = true;
  if (!m_collideLimits)
    if (engine::Camera* camera = manager.Camera()) {
      engine::Vector3 hit;
      // The camera looks at a slant, so the spot it sees differs from the pan point. While that
      // spot is more than 10 away from the wanted one, the target is pushed by the difference.
      if (manager.TerrainRay(camera->transform()->position(), camera->transform()->forward(), 1000, hit) &&
          (m_finalPosZoomIn - hit).magnitude() > 10)
        m_posZoom2 = m_posZoom2 + (m_finalPosZoomIn - hit) * deltaTime;
    }
  m_posZoom = m_posZoom + (m_posZoom2 - m_posZoom) * std::min(8 * deltaTime, 1.0f);
  m_offsetPan.x = m_posZoom.x;
  m_offsetPan.z = m_posZoom.z;
}

// Works in the Main state only. The close view is built around the origin, moved to the pan point
// and then blended with the framing view, so zoom 0 gives exactly the framing view.
void BattleCameraZoomPan::Update(float deltaTime) {
  BattleCameraManager& manager = *m_cameraManager;
  if (manager.State() != BattleCameraManager::StateType::Main) return;
  engine::Camera* camera = manager.Camera();
  if (!camera) return;
  const ClientBattleCameraSetup& s = manager.Settings();
  IBattlefield& view = manager.View();

  m_zoom += (manager.Zoom - m_zoom) * std::min(m_speed * deltaTime, 1.0f);
  // Tests both the eased and the requested zoom, so the start of a ZoomIn, where the eased value
  // is still near 0, does not cancel its speed and free pan once a higher zoom has been requested.
  if (m_zoom < 0.01f && manager.Zoom < 0.01f) {
    m_speed = 10;
    m_collideLimits = true;
  }

  GrowingBounds units;
  units.Grow({0, 0, 0});
  UnitsBounds(*view.LeftArmy(), units);
  UnitsBounds(*view.RightArmy(), units);
  GrowingBounds target;
  target.Grow({0, 0, 0});
  // Growing by both converted corners keeps the minimum and maximum in order, whichever way the
  // conversion turns the axes.
  target.Grow(view.GlobalPosition(units.Box->min()));
  target.Grow(view.GlobalPosition(units.Box->max()));
  const float k = std::min(1.0f, s.MainCameraSpeed * deltaTime * 15);
  auto approach = [k](engine::Vector3 from, engine::Vector3 to) {
    return engine::Vector3{from.x + k * (to.x - from.x), from.y + k * (to.y - from.y),
                           from.z + k * 0.01f * (to.z - from.z)};
  };
  m_actualBounds = engine::Bounds::from_min_max(approach(m_actualBounds.min(), target.Box->min()),
                                                approach(m_actualBounds.max(), target.Box->max()));
  const engine::Vector3 border{s.ZoomPanExtraBorder, 0, s.ZoomPanExtraBorder};
  m_cameraPanLimits = engine::Bounds::from_min_max(m_actualBounds.min() - border, m_actualBounds.max() + border);

  const float pace = std::min(1.0f, 35 * deltaTime);
  if (m_dragEnable) {
    const engine::Vector3 u = m_cameraMain->TransformRight * m_dragDelta.x + m_cameraMain->TransformUp * m_dragDelta.y;
    // Panning slows as the view closes in, down to half speed at zoom 1. The velocity is
    // subtracted so that the ground follows the finger.
    m_dragVelocity = u * (s.ZoomPanCameraSpeed * (1 - 0.5f * m_zoom));
    m_offsetPan = m_offsetPan - m_dragVelocity * pace;
  } else {
    m_dragVelocity = m_dragVelocity - m_dragVelocity * std::min(s.ZoomCameraPanDamp * deltaTime, 1.0f);
    if (m_dragVelocity.magnitude() < 0.01f) m_dragVelocity = {};
    else m_offsetPan = m_offsetPan - m_dragVelocity * pace;
  }
  // Each Drag call counts for one update; without a new one the next frame glides and damps.
  m_dragEnable = false;
  m_offsetPan = CollideLimits(m_offsetPan);
  // UpdateZoom overwrites the pan from these two points, so they must follow a drag or glide, or
  // the view would be pulled back to the old zoom target.
  if (m_dragVelocity.magnitude() >= 0.01f) m_posZoom = m_posZoom2 = m_offsetPan;

  engine::Transform& t = *camera->transform();
  t.set_position({0, 0, 0});
  t.set_rotation(m_keepRotation);
  t.rotate({-s.ZoomCameraAngle, 0, 0});
  t.rotate_around({0, 0, 0}, engine::Vector3::up(), s.ZoomCameraTurn);
  t.translate({0, 0, -m_zoomDistance});
  t.translate({0, s.ZoomPanExtraHeight, s.ZoomCameraOffsetZ}, engine::Space::world);

  // The fifth power delays the turn and the lens change: at zoom 0.5 it is about 0.03, while the
  // position below is already blended half and half.
  const float n = Easing::Function(Easing::Equation::QuintIn, m_zoom, 0, 1, 1);
  camera->field_of_view = n * s.ZoomCameraFOV + (1 - n) * m_cameraMain->FOV();
  t.set_rotation(Slerp(m_cameraMain->Rotation(), t.rotation(), n));
  engine::Vector3 position = t.position() + m_offsetPan;

  const float dist = engine::dot(m_extraHeight.normal, position) + m_extraHeight.distance;
  // Extra height rising with the distance behind the plane, and 0 elsewhere. With a width of 40
  // the plane stands at x -60, so at x -80 the distance is 20 and the camera gains 2.
  const float extra = dist > 0 && dist < s.MainCameraWidthNeg ? dist / s.MainCameraWidthNeg * 4 : 0;
  engine::Vector3 hit;
  if (manager.TerrainRay(position + engine::Vector3{0, 10, 0}, {0, -1, 0}, 1000, hit))
    m_hight2 = m_zoom * (extra + hit.y);
  else
    m_hight2 = m_zoom * (extra + m_hightOut);
  m_hight += (m_hight2 - m_hight) * std::min(1.0f, 6 * deltaTime);
  position.y += m_hight;
  position = position * m_zoom + m_cameraMain->Position() * (1 - m_zoom);
  t.set_position(position);
  // The close view's look comes in with the zoom.
  manager.SetupPostProcessingBlend(m_cameraObject.get(), n);

  // The soldiers' rim glow widens (a lower fresnel power) as the camera closes in.
  const ClientBattleSetup& glow = manager.View().Settings();
  engine::Shader::set_global_float("_FresnelPower", glow.FresnelEffectMin * m_zoom + glow.FresnelEffectMax * (1 - m_zoom));

  Easing::Equation curve;
  if (position.y < s.ZoomPanFlagsDisappear) {
    // A full fade takes a third of a second. The banners are switched off only after the fade has
    // run out, but switched on before fading in, so both fades stay visible.
    m_alpha -= 3 * deltaTime;
    if (m_alpha < 0) {
      m_alpha = 0;
      manager.Battle().ShowBanners = false;
    }
    curve = Easing::Equation::QuadraticOut;
  } else {
    manager.Battle().ShowBanners = true;
    m_alpha = std::min(m_alpha + 3 * deltaTime, 1.0f);
    curve = Easing::Equation::QuadraticIn;
  }
  manager.AlphaFlag = Easing::Function(curve, m_alpha, 0, 1, 1);
  engine::Shader::set_global_float("_FlagAlpha", manager.AlphaFlag);
}

// ---- cinematic paths ----------------------------------------------------------------------------

void BattleCameraPath::Initialize(engine::SceneObject* go) {
  m_nodeIndex = 0;
  m_nodeTime = 0;
  CreatePath(go);
  m_setupPostProcessing = true;
  m_dirty = false;
  AllowTransitions = true;
}

void BattleCameraPath::CreatePath(engine::SceneObject* go) {
  m_nodes.clear();
  if (!go) return;
  for (int i = 0; i < go->transform().child_count(); ++i) {
    engine::SceneObject* child = go->transform().get_child(i)->scene_object();
    if (child->get_component<engine::Camera>()) m_nodes.emplace_back(child);
  }
  // Names are compared as text, so "10" comes before "2"; numbered nodes need leading zeros to
  // play in order.
  std::stable_sort(m_nodes.begin(), m_nodes.end(),
                   [](const auto& a, const auto& b) { return a->name() < b->name(); });
}

void BattleCameraPath::Update(float deltaTime) {
  // A node change is reported to the manager at the start of the following update, the one that
  // first places the camera at the new node.
  if (m_dirty) {
    m_cameraManager->Dirty = true;
    m_dirty = false;
  }
  if (m_nodes.empty()) return;
  engine::SceneObject* node = m_nodes[static_cast<std::size_t>(m_nodeIndex)].get();
  if (!node) return;
  m_grassShadows = node->name().find("03") == std::string::npos;
  m_cameraManager->View().EnableGrassShadows(m_grassShadows);
  const CameraInfo* info = node->get_component<CameraInfo>();
  if (!info) return;
  engine::Camera* camera = m_cameraManager->Camera();
  const engine::Camera* nodeCamera = node->get_component<engine::Camera>();
  const bool hasNext = m_nodeIndex + 1 < static_cast<int32_t>(m_nodes.size());
  if (camera) {
    engine::Transform& t = *camera->transform();
    // The move starts only after the wait, and a zero move time is excluded because it is the
    // divisor. With a wait of 2 and a time of 4, second 3 gives 0.25 before the curve is applied.
    if (m_nodeTime > info->WaitTime && info->Time != 0 && hasNext && m_nodes[m_nodeIndex + 1].get()) {
      engine::SceneObject* next = m_nodes[static_cast<std::size_t>(m_nodeIndex + 1)].get();
      const float a = Easing::Function(info->Curve, std::min(1.0f, (m_nodeTime - info->WaitTime) / info->Time), 0, 1, 1);
      t.set_position(node->transform().position() * (1 - a) + next->transform().position() * a);
      t.set_rotation(Slerp(node->transform().rotation(), next->transform().rotation(), a));
      const engine::Camera* nextCamera = next->get_component<engine::Camera>();
      camera->field_of_view = (1 - a) * nodeCamera->field_of_view + a * (nextCamera ? nextCamera->field_of_view : 60);
    } else {
      t.set_position(node->transform().position());
      t.set_rotation(node->transform().rotation());
      camera->field_of_view = nodeCamera->field_of_view;
    }
    if (info->AutoHeight) t.set_position(m_cameraManager->Ground(t.position()) + engine::Vector3{0, info->Height, 0});
  }
  if (m_setupPostProcessing) {
    m_cameraManager->SetupPostProcessing(node);
    m_setupPostProcessing = false;
  }

  m_nodeTime += deltaTime;
  const float span = info->Time + info->WaitTime;
  if (m_nodeTime < span) return;
  if (!AllowTransitions) {
    // Pins the clock to the end of the segment, so the camera holds there and the path moves on in
    // the first update after transitions are allowed.
    m_nodeTime = span;
    return;
  }
  // The last node normally serves only as the end of the final move. With three nodes the index
  // goes from 0 to 1 and stays there, and the blend, capped at 1, rests on the third.
  if (m_nodeIndex + 1 < static_cast<int32_t>(m_nodes.size()) - 1) {
    m_dirty = true;
    // The time beyond the segment carries over, so the path's pace does not depend on the frame
    // length.
    m_nodeTime -= span;
    ++m_nodeIndex;
    m_setupPostProcessing = true;
    // Nodes with neither wait nor move time are passed over at once instead of each taking a
    // frame.
    while (m_nodeIndex + 1 < static_cast<int32_t>(m_nodes.size())) {
      const engine::SceneObject* reached = m_nodes[static_cast<std::size_t>(m_nodeIndex)].get();
      const CameraInfo* reachedInfo = reached ? reached->get_component<CameraInfo>() : nullptr;
      if (!reachedInfo || reachedInfo->Time + reachedInfo->WaitTime != 0) break;
      ++m_nodeIndex;
    }
  }
}

// ---- following a unit -------------------------------------------------------------------------------

void BattleCameraZoom::Initialize(IUnitView* unit) {
  m_zoomUnit = unit;
  if (!unit) return;
  m_cameraManager->SetupPostProcessing(engine::find_including_inactive("CinematicCameras/Zoom"));
  const float f = static_cast<float>(unit->Model().AliveFraction());
  const float d = m_cameraManager->Settings().ZoomCameraDistance;
  m_zoomCenter = m_cameraManager->Ground(unit->AliveCentrePositionGlobal());
  // The distance shrinks with the losses, down to half the setting plus 1. With a setting of 20
  // and half the soldiers alive it is 10 + 5 + 1 = 16.
  m_zoomDistance = f * d + (1 - f) * 0.5f * d + 1;
  if (engine::Camera* camera = m_cameraManager->Camera()) m_keepRotation = camera->transform()->rotation();
}

void BattleCameraZoom::Update(float deltaTime) {
  if (!m_zoomUnit) return;
  engine::Camera* camera = m_cameraManager->Camera();
  const ClientBattleCameraSetup& s = m_cameraManager->Settings();
  const engine::Vector3 ground = m_cameraManager->Ground(m_zoomUnit->AliveCentrePositionGlobal());
  m_zoomCenter = m_zoomCenter + (ground - m_zoomCenter) * std::min(1.0f, s.ZoomCameraSpeed * deltaTime * 50);
  const float f = static_cast<float>(m_zoomUnit->Model().AliveFraction());
  const float d = s.ZoomCameraDistance;
  m_zoomDistance += std::min(1.0f, 2 * deltaTime) * (f * d + (1 - f) * 0.5f * d - m_zoomDistance);
  if (camera) {
    camera->field_of_view = s.ZoomCameraFOV;
    engine::Transform& t = *camera->transform();
    // The view is rebuilt from the centre and the rotation kept at the start, so the tilt and turn
    // do not add up from frame to frame.
    t.set_position(m_zoomCenter);
    t.set_rotation(m_keepRotation);
    t.rotate({m_angleExtra.x - s.ZoomCameraAngle, 0, 0});
    t.rotate_around(m_zoomCenter, engine::Vector3::up(), s.ZoomCameraTurn);
    t.translate({0, 0, -m_zoomDistance});
    t.translate({0, 0, s.ZoomCameraOffsetZ}, engine::Space::world);
    // In this pair y is the wanted extra tilt and x the current one. The wish is cleared each
    // frame and set to 10 only while the camera stands inside the ground outline of another
    // left-army unit, whatever its height.
    m_angleExtra.y = 0;
    const engine::Vector3 at = t.position();
    for (auto& unit : m_cameraManager->View().LeftArmy()->UnitViews()) {
      if (unit == m_zoomUnit) continue;
      GrowingBounds box;
      GrowByModelBox(m_cameraManager->View(), unit->Model(), box);
      const engine::Vector3 mn = box.Box->min(), mx = box.Box->max();
      if (at.x > mn.x && at.x < mx.x && at.z > mn.z && at.z < mx.z) {
        m_angleExtra.y = 10;
        break;
      }
    }
  }
  // Closes a quarter of the gap per second, so brushing past a unit hardly tilts the view.
  m_angleExtra.x += (m_angleExtra.y - m_angleExtra.x) * deltaTime * 0.25f;
  if (m_zoomUnit->Model().IsDead()) {
    // The unit is dropped before the state changes, so further updates return at once and no
    // longer touch it.
    m_zoomUnit = nullptr;
    m_cameraManager->SetState(BattleCameraManager::StateType::Main);
  }
}

}  // namespace ZarizadirEzoder
