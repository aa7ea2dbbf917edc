/*
 * Keeps a queue of timed positions for each trail and turns it into a strip mesh for the camera
 * being drawn. update_trails() samples first; collect_draws() then uses the points and the time of
 * that sample, rebuilding the trail's one mesh on each call.
 */
#include "engine/render/trail.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_internal.h"

namespace engine {

ENGINE_COMPONENT(TrailRenderer, "TrailRenderer", Renderer);

// Old points go before the emitting check, so a trail that stops emitting still runs out.
void TrailRenderer::sample(double now) {
  now_ = now;
  while (!points_.empty() && now - points_.front().time >= static_cast<double>(std::max(0.0f, time))) points_.pop_front();
  if (!emitting) return;
  const Vector3 p = transform()->position();
  if (points_.empty() || distance(points_.back().position, p) >= min_vertex_distance) {
    points_.push_back({p, now});
  } else if (points_.size() >= 2) {
    // The head follows the object between points far enough apart.
    points_.back() = {p, now};
  }
}

// Two points make the shortest strip. The box grows by half the larger width because the strip
// reaches that far from its path.
bool TrailRenderer::draw_bounds(Bounds& out) const {
  if (points_.size() < 2) return false;
  out = Bounds(points_.front().position, Vector3::zero());
  for (const Point& p : points_) out.grow_to_include(p.position);
  out.extents += Vector3::one() * (0.5f * std::max(start_width, end_width));
  return true;
}

Bounds TrailRenderer::bounds() const {
  Bounds b;
  if (!draw_bounds(b)) b = Bounds(transform()->position(), Vector3::zero());
  return b;
}

void TrailRenderer::collect_draws(const detail::CameraView& view, std::vector<detail::DrawItem>& out) {
  Material* material = materials_.empty() ? nullptr : materials_[0].get();
  if (!material || points_.size() < 2) return;
  // Keeps the division for age away from zero.
  const float life = std::max(time, 1e-4f);
  std::vector<Vector3> vertices;
  std::vector<Color> colours;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> triangles;
  const size_t n = points_.size();
  for (size_t i = 0; i < n; ++i) {
    // From the head (newest, i = n - 1) back to the tail.
    const Point& p = points_[i];
    // The newest point has no successor and takes the direction of the segment before it.
    const Vector3 along = i + 1 < n ? points_[i + 1].position - p.position : p.position - points_[i - 1].position;
    Vector3 side = cross(along, p.position - view.eye).normalized();
    // The cross product vanishes when the path points straight at the eye or two points coincide.
    if (side == Vector3::zero()) side = view.right;
    const float age = std::clamp(static_cast<float>(now_ - p.time) / life, 0.0f, 1.0f);
    // With widths 1 and 0, age 0.25 gives 0.375 to each side.
    const float half = 0.5f * (start_width + (end_width - start_width) * age);
    vertices.push_back(p.position - side * half);
    vertices.push_back(p.position + side * half);
    const Color c = lerp(start_color, end_color, age);
    colours.push_back(c);
    colours.push_back(c);
    // Runs from 0 at the head to 1 at the tail by point count, not distance.
    const float u = static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
    uvs.push_back({u, 0});
    uvs.push_back({u, 1});
    if (i + 1 < n) {
      // Point i owns vertices 2i and 2i + 1; i = 3 gives triangles 6, 7, 9 and 6, 9, 8.
      const auto b = static_cast<uint32_t>(i * 2);
      triangles.insert(triangles.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
  }
  if (!mesh_) {
    mesh_ = std::make_shared<Mesh>();
    mesh_->set_name("Trail");
    mesh_->set_dynamic(true);
  }
  mesh_->clear();
  mesh_->set_vertices(std::move(vertices));
  mesh_->set_colors(std::move(colours));
  mesh_->set_uv(std::move(uvs));
  mesh_->set_triangles(std::move(triangles));
  detail::DrawItem item;
  item.mesh = mesh_.get();
  item.material = material;
  item.renderer = this;
  out.push_back(item);
}

namespace detail {
// Skipped trails keep their points until they are sampled again.
void update_trails() {
  const double now = Time::time();
  for (TrailRenderer* t : Existing<TrailRenderer>::all())
    if (t->enabled && findable(*t)) t->sample(now);
}
}  // namespace detail

}  // namespace engine
