#pragma once
// Geometry the renderer and the ray casts share: rectangles, axis-aligned
// boxes, rays, planes, view frustums and GL-style projection matrices.
#include <array>

#include "engine/core/math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  float x_max() const { return x + width; }
  float y_max() const { return y + height; }
  bool contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  friend constexpr bool operator==(Rect a, Rect b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

struct Ray {
  Vector3 origin;
  Vector3 direction;  // normalised
  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 at(float t) const { return origin + direction * t; }
};

// An axis-aligned box; intersection and containment include the boundary.
struct Bounds {
  Vector3 center;
  Vector3 extents;
  Bounds() = default;
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
  static Bounds from_min_max(Vector3 mn, Vector3 mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void grow_to_include(Vector3 p);
  void grow_to_include(const Bounds& b);
  bool contains(Vector3 p) const;
  bool intersects(const Bounds& b) const;
  // Slab test; `distance` is where the ray enters (0 when it starts inside).
  bool intersect_ray(const Ray& ray, float& distance) const;
  // The world box around this box transformed by m.
  Bounds transformed(const Matrix4x4& m) const;

  template <class V>
  void visit(V& v) {
    v("center", center);
    v("extents", extents);
  }
};

struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;  // normal · p + distance = 0 on the plane
  Plane() = default;
  Plane(Vector3 n, Vector3 point) : normal(n.normalized()), distance(-dot(normal, point)) {}
  float signed_distance(Vector3 p) const { return dot(normal, p) + distance; }
  // False with a negative `enter` when the plane is behind the ray, false
  // with enter = 0 when the ray runs parallel to it.
  bool raycast(const Ray& ray, float& enter) const;
};

// Six planes facing inwards: left, right, bottom, top, near, far.
struct Frustum {
  std::array<Plane, 6> planes;
  // From a GL-style view-projection matrix.
  static Frustum from_matrix(const Matrix4x4& view_projection);
  bool intersects_bounds(const Bounds& b) const;
};

// GL-style projections: near maps to -1, far to +1. fov is vertical, degrees.
Matrix4x4 perspective(float fov_degrees, float aspect, float near_clip, float far_clip);
Matrix4x4 ortho(float left, float right, float bottom, float top, float near_clip, float far_clip);

}  // namespace engine
