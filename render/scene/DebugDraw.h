#pragma once
// A developer aid: coloured lines collected by group (lines, rays, boxes,
// circles, spheres), handed once per frame to a line drawer, and the few
// scene components that animate the object they sit on. Main thread only.
#include <cstdint>
#include <functional>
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

}  // namespace ZarizadirEzoder
