/*
 * Implements the box, ray, plane and frustum tests and the projection matrices. Boxes are stored
 * as centre and half size, so the corner-based tests derive minimum and maximum first, while
 * transforming and frustum culling work on centre and extents directly. The frustum takes its
 * planes from a matrix of the kind the projection functions build, with their -1..1 depth range.
 */
#include "engine/render/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// A default box is the point at the origin and stays included, so begin with a box around the
// first point.
void Bounds::grow_to_include(Vector3 p) {
  Vector3 mn = min(), mx = max();
  mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
  mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
  *this = from_min_max(mn, mx);
}

void Bounds::grow_to_include(const Bounds& b) {
  grow_to_include(b.min());
  grow_to_include(b.max());
}

bool Bounds::contains(Vector3 p) const {
  Vector3 mn = min(), mx = max();
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::intersects(const Bounds& b) const {
  Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

bool Bounds::intersect_ray(const Ray& ray, float& distance) const {
  float t0 = 0, t1 = std::numeric_limits<float>::infinity();
  Vector3 mn = min(), mx = max();
  for (int i = 0; i < 3; ++i) {
    float o = ray.origin[i], d = ray.direction[i];
    // A ray parallel to this slab either stays between its planes or misses; dividing by d would
    // give infinities or NaN.
    if (std::fabs(d) < 1e-12f) {
      if (o < mn[i] || o > mx[i]) return false;
      continue;
    }
    float inv = 1.0f / d;
    float near_t = (mn[i] - o) * inv, far_t = (mx[i] - o) * inv;
    if (near_t > far_t) std::swap(near_t, far_t);
    // The ray is inside all slabs between t0 and t1. From x = -3 along +x, a box of -1..1 gives 2
    // and 4. Because t0 starts at 0, a box wholly behind the ray is rejected.
    t0 = std::max(t0, near_t);
    t1 = std::min(t1, far_t);
    if (t0 > t1) return false;
  }
  distance = t0;
  return true;
}

// Absolute matrix entries add up each axis's largest reach, so a rotated box gets a larger box
// around it.
Bounds Bounds::transformed(const Matrix4x4& m) const {
  Vector3 c = m.multiply_point3x4(center);
  Vector3 e;
  for (int r = 0; r < 3; ++r)
    e[r] = std::fabs(m.at(r, 0)) * extents.x + std::fabs(m.at(r, 1)) * extents.y + std::fabs(m.at(r, 2)) * extents.z;
  Bounds b;
  b.center = c;
  b.extents = e;
  return b;
}

bool Plane::raycast(const Ray& ray, float& enter) const {
  float vdot = dot(ray.direction, normal);
  float ndot = -dot(ray.origin, normal) - distance;
  if (std::fabs(vdot) < 1e-12f) {
    enter = 0;
    return false;
  }
  enter = ndot / vdot;
  return enter > 0;
}

Frustum Frustum::from_matrix(const Matrix4x4& m) {
  Frustum f;
  auto row = [&](int r) { return Vector4(m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)); };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // A point is inside when -w <= x, y, z <= w; r3 + r0 is the plane for x >= -w, r3 - r0 the one
  // for x <= w.
  Vector4 eq[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) {
    Vector3 n(eq[i].x, eq[i].y, eq[i].z);
    float len = n.magnitude();
    if (len <= 0) len = 1;
    f.planes[static_cast<size_t>(i)].normal = n / len;
    f.planes[static_cast<size_t>(i)].distance = eq[i].w / len;
  }
  return f;
}

// Rejects a box only when it lies wholly behind one plane, so some boxes just outside the
// frustum's edges still pass.
bool Frustum::intersects_bounds(const Bounds& b) const {
  for (const Plane& p : planes) {
    float r = b.extents.x * std::fabs(p.normal.x) + b.extents.y * std::fabs(p.normal.y) +
              b.extents.z * std::fabs(p.normal.z);
    if (p.signed_distance(b.center) < -r) return false;
  }
  return true;
}

Matrix4x4 perspective(float fov_degrees, float aspect, float n, float f) {
  Matrix4x4 m;
  float t = 1.0f / std::tan(fov_degrees * kDeg2Rad * 0.5f);
  m.at(0, 0) = t / aspect;
  m.at(1, 1) = t;
  // With n = 1 and f = 3 the depth entries are -2 and -3: z = -1 gives -1 / 1 = -1 and z = -3
  // gives 3 / 3 = 1.
  m.at(2, 2) = -(f + n) / (f - n);
  m.at(2, 3) = -2.0f * f * n / (f - n);
  m.at(3, 2) = -1.0f;
  return m;
}

Matrix4x4 ortho(float l, float r, float b, float t, float n, float f) {
  Matrix4x4 m = Matrix4x4::identity();
  m.at(0, 0) = 2.0f / (r - l);
  m.at(1, 1) = 2.0f / (t - b);
  m.at(2, 2) = -2.0f / (f - n);
  m.at(0, 3) = -(r + l) / (r - l);
  m.at(1, 3) = -(t + b) / (t - b);
  m.at(2, 3) = -(f + n) / (f - n);
  return m;
}

}  // namespace engine
