#pragma once
// A trail behind a moving object: the positions it passed through in the
// last `time` seconds (of game time), drawn as a strip that faces the camera
// and narrows and fades from its head to its tail. Positions are taken once
// per frame, before the cameras draw.
#include <deque>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/render/renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  float time = 5;  // how long a point stays, seconds
  float start_width = 1;
  float end_width = 0;
  Color start_color = Color::white();
  Color end_color{1, 1, 1, 0};
  float min_vertex_distance = 0.1f;
  bool emitting = true;  // new points are taken

  template <class V>
  void visit(V& v) {
    v("time", time);
    v("start_width", start_width);
    v("end_width", end_width);
    v("start_color", start_color);
    v("end_color", end_color);
    v("min_vertex_distance", min_vertex_distance);
    v("emitting", emitting);
  }

  // Forgets every point.
  void clear() { points_.clear(); }
  int point_count() const { return static_cast<int>(points_.size()); }

  Bounds bounds() const override;
  bool draw_bounds(Bounds& out) const override;
  void collect_draws(const detail::CameraView& view, std::vector<detail::DrawItem>& out) override;

  // Renderer use: takes this frame's position and drops points older than `time`.
  void sample(double now);

 private:
  struct Point {
    Vector3 position;
    double time;
  };
  std::deque<Point> points_;  // oldest first
  double now_ = 0;
  std::shared_ptr<Mesh> mesh_;
  Existing<TrailRenderer> existing_trail_{this};
};

}  // namespace engine
