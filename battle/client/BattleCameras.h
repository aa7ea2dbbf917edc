#pragma once
// The four behaviours that move the battle's main camera, each stepped by
// the camera manager: the main camera frames both armies and keeps that
// framing view every frame; the zoom-pan camera blends from the framing view
// (zoom 0) to a close view over a pan point (zoom 1) that the player pinches,
// scrolls and drags; the path camera plays a group of camera nodes of the
// scene in name order; the zoom camera follows one unit until it dies.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/geometry.h"
#include "realm/client/settings/CameraInfo.h"

namespace ZarizadirEzoder {

class BattleCameraManager;
class ClientBattleCameraSetup;
class IArmyView;
class IBattlefield;
class IUnitView;

// A box that starts empty and takes the first point it grows by.
struct GrowingBounds {
  std::optional<engine::Bounds> Box;
  void Grow(engine::Vector3 p) {
    if (Box) Box->grow_to_include(p);
    else Box = engine::Bounds(p, engine::Vector3{});
  }
};

// Spherical interpolation between two rotations along the shorter arc.
engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t);

class BattleCameraMain {
 public:
  explicit BattleCameraMain(BattleCameraManager& manager) : m_cameraManager(&manager) {}
  void Initialize();
  void Update(float deltaTime);
  // Grows the box by the bounding box of every alive unit of the army that is
  // not in reserve (scene coordinates).
  static void UnitsBounds(const IArmyView& army, GrowingBounds& bounds);
  // The box the framing starts from: the origin and both armies' units, its
  // depth (z) the settings' width when they give one.
  static engine::Bounds StartBounds(const IBattlefield& view, const ClientBattleCameraSetup& settings);
  // Moves the camera along its own view, keeping its rotation, until the
  // box's ground corners (widened by the border) fill the view.
  static void Fit(engine::Camera& camera, const IBattlefield& view, const engine::Bounds& box, float border);

  engine::Vector3 TransformUp;
  engine::Vector3 TransformRight;
  float FOV() const { return m_keepFOV; }
  engine::Vector3 Position() const { return m_keepPosition; }
  engine::Quaternion Rotation() const { return m_keepRotation; }
  const engine::Bounds& ActualBounds() const { return m_actualBounds; }

 private:
  BattleCameraManager* m_cameraManager;
  float m_keepFOV = 60;
  engine::Vector3 m_keepPosition;
  engine::Quaternion m_keepRotation;
  engine::Vector3 m_realCameraPosition;
  engine::Bounds m_actualBounds;
};

class BattleCameraZoomPan {
 public:
  // How long a finger may rest before a drag has to travel again.
  static constexpr float DragRestTime = 0.25f;

  BattleCameraZoomPan(BattleCameraManager& manager, BattleCameraMain& main);
  void UpdateZoom(float deltaTime);
  void Update(float deltaTime);
  // A one-finger drag; pointer is the finger's screen position, now the game
  // time in seconds.
  void Drag(engine::Vector2 delta, engine::Vector2 pointer, float now);
  void ResetSpeed() {
    m_speed = 10;
    m_collideLimits = true;
  }
  void ZoomIn(engine::Vector3 position, float speed);
  // The grown alive centres of the units that are neither dead nor in reserve.
  static void UnitsBounds(const IArmyView& army, GrowingBounds& bounds);

  float Zoom() const { return m_zoom; }
  engine::Vector2 DragDelta() const { return m_dragDelta; }
  engine::Vector3 OffsetPan() const { return m_offsetPan; }
  float Alpha() const { return m_alpha; }

 private:
  engine::Vector3 CollideLimits(engine::Vector3 position) const;

  BattleCameraManager* m_cameraManager;
  BattleCameraMain* m_cameraMain;
  engine::Handle<engine::SceneObject> m_cameraObject;
  engine::Quaternion m_keepRotation;
  float m_zoomDistance = 0;
  engine::Vector2 m_dragDelta;
  bool m_dragEnable = false;
  float m_zoom = 0;
  float m_alpha = 1;
  engine::Bounds m_actualBounds;
  engine::Vector3 m_finalPosZoomIn;
  engine::Vector3 m_offsetPan;
  engine::Vector3 m_dragVelocity;
  engine::Vector3 m_posZoom, m_posZoom2;
  engine::Vector3 m_mouseLast;
  engine::Bounds m_cameraPanLimits;
  bool m_canChangeTargetZoom = true;
  float m_hightOut = 0, m_hight2 = 0, m_hight = 0;
  float m_speed = 10;
  bool m_collideLimits = true;
  engine::Plane m_extraHeight;
  float m_dragTime = 0;
  engine::Vector2 m_position;
};

class BattleCameraPath {
 public:
  explicit BattleCameraPath(BattleCameraManager& manager) : m_cameraManager(&manager) {}
  void Initialize(engine::SceneObject* go);
  void Update(float deltaTime);

  bool AllowTransitions = true;
  const std::vector<engine::Handle<engine::SceneObject>>& Nodes() const { return m_nodes; }
  int32_t NodeIndex() const { return m_nodeIndex; }
  float NodeTime() const { return m_nodeTime; }
  // Grass shadows are wanted while the current node's name has no "03".
  bool GrassShadows() const { return m_grassShadows; }

 private:
  void CreatePath(engine::SceneObject* go);

  BattleCameraManager* m_cameraManager;
  std::vector<engine::Handle<engine::SceneObject>> m_nodes;
  int32_t m_nodeIndex = 0;
  float m_nodeTime = 0;
  bool m_setupPostProcessing = false;
  bool m_dirty = false;
  bool m_grassShadows = true;
};

class BattleCameraZoom {
 public:
  explicit BattleCameraZoom(BattleCameraManager& manager) : m_cameraManager(&manager) {}
  void Initialize(IUnitView* unit);
  void Update(float deltaTime);
  IUnitView* ZoomUnit() const { return m_zoomUnit; }
  float ZoomDistance() const { return m_zoomDistance; }

 private:
  BattleCameraManager* m_cameraManager;
  IUnitView* m_zoomUnit = nullptr;
  engine::Vector3 m_zoomCenter;
  float m_zoomDistance = 0;
  engine::Quaternion m_keepRotation;
  engine::Vector2 m_angleExtra;
};

}  // namespace ZarizadirEzoder
