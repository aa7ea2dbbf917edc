#include "engine/render/projector.h"

#include <algorithm>

namespace engine {

ENGINE_COMPONENT(Projector, "Projector", Behaviour);

Matrix4x4 Projector::view_projection() const {
  const Transform* t = transform();
  const Matrix4x4 pose = Matrix4x4::trs(t->position(), t->rotation(), Vector3::one());
  const Matrix4x4 view = Matrix4x4::scale({1, 1, -1}) * pose.inverse();
  const float n = std::max(1e-4f, near_clip), f = std::max(n + 1e-4f, far_clip);
  const float a = aspect_ratio > 0 ? aspect_ratio : 1;
  const Matrix4x4 projection =
      orthographic ? ortho(-ortho_size * a, ortho_size * a, -ortho_size, ortho_size, n, f) : perspective(field_of_view, a, n, f);
  return projection * view;
}

detail::ProjectorMatrices Projector::matrices() const {
  detail::ProjectorMatrices m;
  // Clip space x and y (-w..w) to 0..w, so that u and v come out 0..1 after the division.
  const Matrix4x4 to_uv = Matrix4x4::translate({0.5f, 0.5f, 0}) * Matrix4x4::scale({0.5f, 0.5f, 1});
  m.to_texture = to_uv * view_projection();
  // Depth along the view: x = (distance in front - near) / (far - near).
  const Transform* t = transform();
  const Vector3 forward = t->forward(), eye = t->position();
  const float n = std::max(1e-4f, near_clip), f = std::max(n + 1e-4f, far_clip);
  const float k = 1.0f / (f - n);
  Matrix4x4 d;
  d.at(0, 0) = forward.x * k;
  d.at(0, 1) = forward.y * k;
  d.at(0, 2) = forward.z * k;
  d.at(0, 3) = (-dot(forward, eye) - n) * k;
  d.at(3, 3) = 1;
  m.to_depth = d;
  return m;
}

}  // namespace engine
