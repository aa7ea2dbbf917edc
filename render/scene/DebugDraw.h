#pragma once
// A developer aid: coloured lines collected by group (lines, rays, boxes,
// circles, spheres), handed once per frame to a line drawer, and the few
// scene components that animate the object they sit on. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "shell/Easing.h"

namespace ZarizadirEzoder {

class DebugDraw {
 public:
  struct Point {
    Point(engine::Vector3 position, engine::Vector4 colour) : Pos(position), Colour(colour) {}
    engine::Vector3 Pos;
    engine::Vector4 Colour;
  };
  // Draws one line in a colour; none set: Draw only empties the frame's list.
  using LineDrawer = std::function<void(engine::Vector3 start, engine::Vector3 end, engine::Vector4 colour)>;
  static void SetLineDrawer(LineDrawer drawer) { ms_drawer = std::move(drawer); }

  static bool Enabled() { return ms_enabled; }
  static void SetEnabled(bool enabled) { ms_enabled = enabled; }
  static void EnableGroup(int32_t group, bool enable);
  static bool IsEnabled(int32_t group);

  // ---- this frame's lines (only for enabled groups) ----
  static void AddLine(engine::Vector3 start, engine::Vector3 end, engine::Vector4 colour, int32_t group = 0);
  static void AddRay(engine::Vector3 start, engine::Vector3 delta, engine::Vector4 colour, int32_t group = 0);
  static void AddBox(engine::Vector3 min, engine::Vector3 max, engine::Vector4 colour, int32_t group = 0);
  static void AddCircle(engine::Vector3 position, float radius, engine::Vector4 colour, int32_t group = 0);
  static void AddSphere(engine::Vector3 position, float radius, engine::Vector4 colour, int32_t group = 0);

  // ---- lines drawn every frame from now on ----
  // Kept whenever drawing is enabled, whatever the groups.
  static void AddForeverLine(engine::Vector3 start, engine::Vector3 end, engine::Vector4 colour);
  static void AddForeverRay(engine::Vector3 start, engine::Vector3 delta, engine::Vector4 colour, int32_t group = 0);
  static void AddForeverBox(engine::Vector3 min, engine::Vector3 max, engine::Vector4 colour, int32_t group = 0);
  static void AddForeverCircle(engine::Vector3 position, float radius, engine::Vector4 colour, int32_t group = 0);
  static void AddForeverSphere(engine::Vector3 position, float radius, engine::Vector4 colour, int32_t group = 0);

  // Each pair of points becomes one line in its first point's colour; the
  // frame's list is emptied, the permanent one kept.
  static void Draw();

  static const std::vector<Point>& FrameLines() { return ms_templines; }
  static const std::vector<Point>& ForeverLines() { return ms_foreverlines; }
  // Back to the start-up state (tests).
  static void Reset();

 private:
  static void AddLine(std::vector<Point>& list, engine::Vector3 start, engine::Vector3 end, engine::Vector4 colour);
  static void AddBox(std::vector<Point>& list, engine::Vector3 min, engine::Vector3 max, engine::Vector4 colour);
  static void AddCircle(std::vector<Point>& list, engine::Vector3 position, float radius, engine::Vector4 colour,
                        bool horizontal);

  static inline bool ms_enabled = true;
  static inline std::vector<int32_t> ms_enabledGroups{0};
  static inline std::vector<Point> ms_templines;
  static inline std::vector<Point> ms_foreverlines;
  static inline LineDrawer ms_drawer;
};

// The matchmaking spinner: its sprite shows while an opponent search runs,
// turning clockwise once per RotateTime seconds.
class SearchRotate : public engine::Behaviour {
 public:
  float RotateTime = 2.0f;

  void on_start() override;
  void on_update() override;
  // One frame: searching or not, seconds since the start.
  void Step(bool searching, float secondsSinceStart);
  // The local z angle after that many seconds; 0 when RotateTime is not
  // above 0.
  float Angle(float secondsSinceStart) const;

  template <class V>
  void visit(V& v) {
    v("RotateTime", RotateTime);
  }

 private:
  engine::Handle<engine::Component> m_clientRealm;
  double m_startTime = 0.0;
};

// Moves and turns its object once from where it starts by Move and Angle
// over Time seconds along an easing curve.
class AnimationTransform : public engine::Behaviour {
 public:
  float Time = 1.0f;
  Easing::Equation Curve = Easing::Equation::Linear;
  engine::Vector3 Move{};
  engine::Vector3 Angle{};

  void on_start() override;
  void on_update() override;
  void Step(float deltaTime);

  template <class V>
  void visit(V& v) {
    v("Time", Time);
    v("Curve", Curve);
    v("Move", Move);
    v("Angle", Angle);
  }

 private:
  float m_time = 0.0f;
  engine::Vector3 m_positionBegin{}, m_positionEnd{}, m_rotationBegin{}, m_rotationEnd{};
};

// Turns its object by rotationSpeed (Euler degrees, local) every frame while
// enabled.
class RotateTransform : public engine::Behaviour {
 public:
  engine::Vector3 rotationSpeed{};

  void on_update() override;

  template <class V>
  void visit(V& v) {
    v("rotationSpeed", rotationSpeed);
  }
};

// Turns its object about the vertical axis by Angle degrees per cycle of
// the object's first animation, which it sets looping.
class RotationTest : public engine::Behaviour {
 public:
  float Angle = 0.0f;

  void on_start() override;
  void on_update() override;
  // One frame of that many seconds.
  void Step(float deltaTime);
  float AnimationLength() const { return m_animationLength; }

  template <class V>
  void visit(V& v) {
    v("Angle", Angle);
  }

 private:
  float m_animationLength = 0.0f;
};

// Named groups of scene objects, every group as long as Items, edited by an
// editor tool. An empty list stands for one not made yet.
struct ReplaceAssetsGroup {
  std::string Name;
  std::vector<engine::Handle<engine::SceneObject>> Objects;

  template <class V>
  void visit(V& v) {
    v("Name", Name);
    v("Objects", Objects);
  }
};

class ReplaceAssets : public engine::Behaviour {
 public:
  std::vector<::ZarizadirEzoder::ReplaceAssetsGroup> ReplaceAssetsGroup;
  int32_t Items = 0;

  // Every group's list made or resized to Items, keeping its leading entries.
  void AlingItems();
  void AddGroup();
  // The last group goes (nothing without one).
  void SubGroup();
  void AddItems();
  // Never below 0.
  void SubItems();
  void Destroy() {}

  template <class V>
  void visit(V& v) {
    v("ReplaceAssetsGroup", ReplaceAssetsGroup);
    v("Items", Items);
  }
};

// The same with a list of objects per entry.
struct ReplaceAssetsGroupObject2 {
  std::vector<engine::Handle<engine::SceneObject>> Objects;

  template <class V>
  void visit(V& v) {
    v("Objects", Objects);
  }
};

struct ReplaceAssetsGroup2 {
  std::string Name;
  std::vector<ReplaceAssetsGroupObject2> Objects;

  template <class V>
  void visit(V& v) {
    v("Name", Name);
    v("Objects", Objects);
  }
};

class ReplaceAssets2 : public engine::Behaviour {
 public:
  std::vector<ReplaceAssetsGroup2> ReplaceAssetsGroup;
  int32_t Items = 0;
  int32_t Seed = 0;

  // Every group's list made or resized to Items; each empty entry gets a
  // new object list of one.
  void AlingItems();
  void AddGroup();
  // The last group goes; the list of groups goes with its last group.
  void SubGroup();
  void AddItems();
  void SubItems();
  // Entry k of group i gets one more (or one fewer) object; indices outside
  // the lists do nothing.
  void AddItems(int32_t i, int32_t k);
  void SubItems(int32_t i, int32_t k);
  void Destroy() {}

  template <class V>
  void visit(V& v) {
    v("ReplaceAssetsGroup", ReplaceAssetsGroup);
    v("Items", Items);
    v("Seed", Seed);
  }
};

}  // namespace ZarizadirEzoder
