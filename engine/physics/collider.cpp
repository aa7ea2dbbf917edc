#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_COMPONENT(Collider, "Collider", Component);
ENGINE_COMPONENT(BoxCollider, "BoxCollider", Collider);
ENGINE_COMPONENT(SphereCollider, "SphereCollider", Collider);
ENGINE_COMPONENT(MeshCollider, "MeshCollider", Collider);

std::optional<RaycastHit> Collider::raycast(const Ray& ray, float max_distance) const {
  const Transform* tr = transform();
  if (!tr) return std::nullopt;
  Matrix4x4 to_world = tr->local_to_world();
  Matrix4x4 to_local = to_world.inverse();
  // The local ray keeps an unnormalised direction so that its parameter maps
  // straight back to world distance.
  Vector3 lo = to_local.multiply_point3x4(ray.origin);
  Vector3 ld = to_local.multiply_vector(ray.direction);
  if (ld.sqr_magnitude() == 0) return std::nullopt;
  Ray local;
  local.origin = lo;
  local.direction = ld;
  RaycastHit hit;
  float t = 0;
  if (!local_raycast(local, hit, t)) return std::nullopt;
  // World distance equals t because the world direction has unit length.
  if (t < 0 || t > max_distance) return std::nullopt;
  hit.distance = t;
  hit.point = ray.at(t);
  // Normals transform with the inverse transpose.
  Vector3 n = to_local.transpose().multiply_vector(hit.normal);
  hit.normal = n.normalized();
  hit.collider = Handle<Collider>(const_cast<Collider*>(this));
  return hit;
}

// ---- box -----------------------------------------------------------------------------

Bounds BoxCollider::bounds() const { return Bounds(center, size).transformed(transform()->local_to_world()); }

bool BoxCollider::local_raycast(const Ray& r, RaycastHit& hit, float& t) const {
  Vector3 half = size * 0.5f;
  Vector3 mn = center - Vector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z));
  Vector3 mx = center + Vector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z));
  float t0 = -std::numeric_limits<float>::infinity(), t1 = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    float o = r.origin[i], d = r.direction[i];
    if (d == 0) {
      if (o < mn[i] || o > mx[i]) return false;
      continue;
    }
    float a = (mn[i] - o) / d, b = (mx[i] - o) / d;
    float s = -1;
    if (a > b) {
      std::swap(a, b);
      s = 1;
    }
    if (a > t0) {
      t0 = a;
      axis = i;
      sign = s;
    }
    t1 = std::min(t1, b);
  }
  // Hit from outside only: a ray starting inside the box (t0 < 0) does not hit it.
  if (axis < 0 || t0 > t1 || t0 < 0) return false;
  t = t0;
  Vector3 n;
  n[axis] = sign;
  hit.normal = n;
  return true;
}

// ---- sphere --------------------------------------------------------------------------

Bounds SphereCollider::bounds() const {
  return Bounds(center, Vector3::one() * (2 * radius)).transformed(transform()->local_to_world());
}

bool SphereCollider::local_raycast(const Ray& r, RaycastHit& hit, float& t) const {
  Vector3 oc = r.origin - center;
  float a = dot(r.direction, r.direction);
  float b = 2 * dot(oc, r.direction);
  float c = dot(oc, oc) - radius * radius;
  if (c < 0) return false;  // starts inside
  float disc = b * b - 4 * a * c;
  if (disc < 0) return false;
  float s = (-b - std::sqrt(disc)) / (2 * a);
  if (s < 0) return false;
  t = s;
  hit.normal = (r.origin + r.direction * s - center).normalized();
  return true;
}

// ---- mesh ----------------------------------------------------------------------------

Mesh* MeshCollider::mesh() const {
  if (shared_mesh) return shared_mesh.get();
  if (auto* holder = get_component<MeshHolder>()) return holder->shared_mesh.get();
  return nullptr;
}

Bounds MeshCollider::bounds() const {
  Mesh* m = mesh();
  if (!m) return Bounds(transform()->position(), Vector3::zero());
  return m->bounds().transformed(transform()->local_to_world());
}

bool MeshCollider::local_raycast(const Ray& r, RaycastHit& hit, float& t) const {
  Mesh* m = mesh();
  if (!m) return false;
  const auto& v = m->vertices_ref();
  float best = std::numeric_limits<float>::infinity();
  bool found = false;
  int tri_base = 0;
  for (int s = 0; s < m->submesh_count(); ++s) {
    const auto& tris = m->triangles_ref(s);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      uint32_t ia = tris[i], ib = tris[i + 1], ic = tris[i + 2];
      if (ia >= v.size() || ib >= v.size() || ic >= v.size()) continue;
      Vector3 a = v[ia], b = v[ib], c = v[ic];
      Vector3 e1 = b - a, e2 = c - a;
      // Front faces: the face normal cross(e1, e2) points back at the ray.
      Vector3 n = cross(e1, e2);
      if (dot(n, r.direction) >= 0) continue;
      Vector3 p = cross(r.direction, e2);
      float det = dot(e1, p);
      if (std::fabs(det) < 1e-12f) continue;
      float inv = 1.0f / det;
      Vector3 s0 = r.origin - a;
      float u = dot(s0, p) * inv;
      if (u < 0 || u > 1) continue;
      Vector3 q = cross(s0, e1);
      float w = dot(r.direction, q) * inv;
      if (w < 0 || u + w > 1) continue;
      float d = dot(e2, q) * inv;
      if (d < 0 || d >= best) continue;
      best = d;
      found = true;
      hit.triangle_index = tri_base + static_cast<int>(i / 3);
      hit.barycentric = {1 - u - w, u, w};
      hit.normal = n.normalized();
    }
    tri_base += static_cast<int>(tris.size() / 3);
  }
  if (found) t = best;
  return found;
}

}  // namespace engine
