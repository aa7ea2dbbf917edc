/*
 * Casts rays against box, sphere and mesh colliders and keeps a list of every collider that
 * exists. Collider::raycast() moves the ray into local space, lets the shape's local_raycast()
 * find the hit parameter and local normal, and converts the result back to world space. Meshes are
 * searched through a tree of bounding boxes that is built on demand and kept until it no longer
 * matches the mesh. Shapes are hit from outside or from the front only.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

ENGINE_COMPONENT(Collider, "Collider", Component);
ENGINE_COMPONENT(BoxCollider, "BoxCollider", Collider);
ENGINE_COMPONENT(SphereCollider, "SphereCollider", Collider);
ENGINE_COMPONENT(MeshCollider, "MeshCollider", Collider);

namespace {
// Never destroyed: colliders of cached prefabs are destroyed during exit,
// after a function-local list would have gone.
std::vector<Collider*>& existing_colliders() {
  static auto* all = new std::vector<Collider*>();
  return *all;
}
}  // namespace

Collider::Collider() {
  auto& all = existing_colliders();
  // Each collider remembers its slot, so removal needs no search.
  existing_index_ = all.size();
  all.push_back(this);
}

Collider::~Collider() {
  // The last one takes the leaving one's place.
  auto& all = existing_colliders();
  // Removing A from [A, B, C] leaves [C, B] with C's index set to 0, so the list keeps no fixed
  // order. When the leaving one is last, it just overwrites itself before the pop.
  Collider* last = all.back();
  all[existing_index_] = last;
  last->existing_index_ = existing_index_;
  all.pop_back();
}

const std::vector<Collider*>& Collider::existing() { return existing_colliders(); }

std::optional<RaycastHit> Collider::raycast(const Ray& ray, float max_distance) const {
  const Transform* tr = transform();
  if (!tr) return std::nullopt;
  Matrix4x4 to_world = tr->local_to_world();
  Matrix4x4 to_local = to_world.inverse();
  // The local ray keeps an unnormalised direction so that its parameter maps
  // straight back to world distance.
  Vector3 lo = to_local.multiply_point3x4(ray.origin);
  // On an object scaled by 2, direction (1, 0, 0) becomes (0.5, 0, 0); a face 1 local unit ahead
  // is met at t = 2, which is also its world distance.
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
  // The absolute values let a negative size describe the same box as a positive one.
  Vector3 mn = center - Vector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z));
  Vector3 mx = center + Vector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z));
  // t0 is the latest entry into the three pairs of faces and t1 the earliest exit; the ray meets
  // the box only if entry does not come after exit.
  float t0 = -std::numeric_limits<float>::infinity(), t1 = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    float o = r.origin[i], d = r.direction[i];
    if (d == 0) {
      // Parallel to this pair of faces, the ray either stays between them throughout or never gets
      // there.
      if (o < mn[i] || o > mx[i]) return false;
      continue;
    }
    float a = (mn[i] - o) / d, b = (mx[i] - o) / d;
    // Moving up the axis, the ray enters by the low face, whose normal points down; a swap means
    // it moves down and enters by the high face.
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
  // For a box of size 2 at the origin and a ray from (-3, 0, 0) along +x, t0 is 2, t1 is 4 and the
  // normal is (-1, 0, 0).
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

// Solves a quadratic for the nearer crossing. The direction need not have unit length, so `a`
// stays in the formula. Radius 1 at the origin and a ray from (-3, 0, 0) along +x give a = 1, b =
// -6, c = 8, a discriminant of 4 and s = 2.
bool SphereCollider::local_raycast(const Ray& r, RaycastHit& hit, float& t) const {
  Vector3 oc = r.origin - center;
  float a = dot(r.direction, r.direction);
  float b = 2 * dot(oc, r.direction);
  float c = dot(oc, oc) - radius * radius;
  if (c < 0) return false;  // starts inside
  float disc = b * b - 4 * a * c;
  if (disc < 0) return false;
  float s = (-b - std::sqrt(disc)) / (2 * a);
  // The sphere lies behind the ray's start.
  if (s < 0) return false;
  t = s;
  hit.normal = (r.origin + r.direction * s - center).normalized();
  return true;
}

// ---- mesh ----------------------------------------------------------------------------

Mesh* MeshCollider::mesh() const {
  // The collider's own mesh wins over the one held by a MeshHolder on the object.
  if (shared_mesh) return shared_mesh.get();
  if (auto* holder = get_component<MeshHolder>()) return holder->shared_mesh.get();
  return nullptr;
}

Bounds MeshCollider::bounds() const {
  Mesh* m = mesh();
  // Without a mesh the bounds shrink to a point at the object's position.
  if (!m) return Bounds(transform()->position(), Vector3::zero());
  return m->bounds().transformed(transform()->local_to_world());
}

namespace physics_detail {

namespace {

constexpr uint32_t kLeafSize = 4;

// Box and centre of one triangle, kept at the same position as its entry in `triangles` throughout
// the build.
struct Item {
  float min[3], max[3], centre[3];
};

}  // namespace

void TriangleTree::build(const Mesh& m) {
  nodes.clear();
  triangles.clear();
  mesh = &m;
  version = m.version();
  const auto& v = m.vertices_ref();
  vertex_count = v.size();
  std::vector<Item> items;
  int index = 0;
  for (int s = 0; s < m.submesh_count(); ++s) {
    const auto& tris = m.triangles_ref(s);
    // `index` advances even for triangles skipped below, so a stored index still gives the
    // triangle's place in the mesh, counted across submeshes. One or two leftover indices at the
    // end are ignored.
    for (size_t i = 0; i + 2 < tris.size(); i += 3, ++index) {
      const uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
      if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
      Item it;
      for (int k = 0; k < 3; ++k) {
        it.min[k] = std::min({v[a][k], v[b][k], v[c][k]});
        it.max[k] = std::max({v[a][k], v[b][k], v[c][k]});
        it.centre[k] = (it.min[k] + it.max[k]) * 0.5f;
      }
      items.push_back(it);
      triangles.push_back({a, b, c, index});
    }
  }
  // The node list stays empty, which local_raycast() treats as a miss.
  if (triangles.empty()) return;
  nodes.reserve(2 * triangles.size() / kLeafSize + 1);
  // Builds the node at `at` over triangles [first, first + count).
  struct Job {
    uint32_t node, first, count;
  };
  std::vector<Job> jobs{{0, 0, static_cast<uint32_t>(triangles.size())}};
  nodes.emplace_back();
  while (!jobs.empty()) {
    const Job job = jobs.back();
    jobs.pop_back();
    // The first box bounds whole triangles and is stored in the node; the second bounds only their
    // centres and guides the split.
    float mn[3] = {INFINITY, INFINITY, INFINITY}, mx[3] = {-INFINITY, -INFINITY, -INFINITY};
    float cmn[3] = {INFINITY, INFINITY, INFINITY}, cmx[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (uint32_t i = job.first; i < job.first + job.count; ++i)
      for (int k = 0; k < 3; ++k) {
        mn[k] = std::min(mn[k], items[i].min[k]);
        mx[k] = std::max(mx[k], items[i].max[k]);
        cmn[k] = std::min(cmn[k], items[i].centre[k]);
        cmx[k] = std::max(cmx[k], items[i].centre[k]);
      }
    // Not to be used after the emplace_back calls below, which may move the nodes.
    Node& node = nodes[job.node];
    for (int k = 0; k < 3; ++k) {
      node.min[k] = mn[k];
      node.max[k] = mx[k];
    }
    int axis = 0;
    for (int k = 1; k < 3; ++k)
      if (cmx[k] - cmn[k] > cmx[axis] - cmn[axis]) axis = k;
    // When all centres coincide no split could separate them, so such a leaf may hold more than
    // kLeafSize triangles.
    if (job.count <= kLeafSize || cmx[axis] <= cmn[axis]) {
      node.first = job.first;
      node.count = job.count;
      continue;
    }
    // Median split along the longer side of the centres' box; the items and
    // their triangles are reordered together.
    const uint32_t half = job.count / 2;
    std::vector<uint32_t> order(job.count);
    for (uint32_t i = 0; i < job.count; ++i) order[i] = job.first + i;
    // Only the two halves matter, not the order inside them, so a full sort is not needed. Indices
    // are permuted because the comparison reads `items`, which must stay put until it ends.
    std::nth_element(order.begin(), order.begin() + half, order.end(),
                     [&](uint32_t a, uint32_t b) { return items[a].centre[axis] < items[b].centre[axis]; });
    std::vector<Item> it2(job.count);
    std::vector<Triangle> tr2(job.count);
    for (uint32_t i = 0; i < job.count; ++i) {
      it2[i] = items[order[i]];
      tr2[i] = triangles[order[i]];
    }
    std::copy(it2.begin(), it2.end(), items.begin() + job.first);
    std::copy(tr2.begin(), tr2.end(), triangles.begin() + job.first);
    // The two children are stored side by side, so the parent needs only the first index; count 0
    // marks it as an inner node.
    const auto children = static_cast<uint32_t>(nodes.size());
    nodes[job.node].first = children;
    nodes[job.node].count = 0;
    nodes.emplace_back();
    nodes.emplace_back();
    // A split node has more than kLeafSize triangles, so neither half is empty and no leaf can
    // have count 0. Ten triangles split into 5 and 5, then each 5 into 2 and 3.
    jobs.push_back({children, job.first, half});
    jobs.push_back({children + 1, job.first + half, job.count - half});
  }
}

}  // namespace physics_detail

const physics_detail::TriangleTree* MeshCollider::tree() const {
  Mesh* m = mesh();
  if (!m) return nullptr;
  // Checked at each call, so the first query after a mesh change pays for the rebuild.
  if (!tree_.current(*m)) tree_.build(*m);
  return &tree_;
}

namespace {

// The ray's entry into a box, if before `limit`.
bool ray_meets_box(const Ray& r, const Vector3& inverse, const float* mn, const float* mx, float limit) {
  // Starting at 0 ignores what lies behind the origin and lets a box around the origin count as
  // met.
  float t0 = 0, t1 = limit;
  for (int k = 0; k < 3; ++k) {
    const float o = r.origin[k], d = r.direction[k];
    if (d == 0) {
      if (o < mn[k] || o > mx[k]) return false;
      continue;
    }
    float a = (mn[k] - o) * inverse[k], b = (mx[k] - o) * inverse[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

bool MeshCollider::local_raycast(const Ray& r, RaycastHit& hit, float& t) const {
  const physics_detail::TriangleTree* tree = this->tree();
  if (!tree || tree->nodes.empty()) return false;
  const auto& v = tree->mesh->vertices_ref();
  // The 0 stored for a zero component is never used, since ray_meets_box() handles that axis
  // separately.
  const Vector3 inverse(r.direction.x != 0 ? 1 / r.direction.x : 0, r.direction.y != 0 ? 1 / r.direction.y : 0,
                        r.direction.z != 0 ? 1 / r.direction.z : 0);
  float best = std::numeric_limits<float>::infinity();
  int best_index = -1;
  bool found = false;
  std::vector<uint32_t> stack{0};
  while (!stack.empty()) {
    const auto& node = tree->nodes[stack.back()];
    stack.pop_back();
    // Boxes beyond the best hit are skipped, but one that starts exactly at it is still searched,
    // which the tie rule below relies on.
    if (!ray_meets_box(r, inverse, node.min, node.max, best)) continue;
    if (node.count == 0) {
      stack.push_back(node.first);
      stack.push_back(node.first + 1);
      continue;
    }
    for (uint32_t i = node.first; i < node.first + node.count; ++i) {
      const auto& tri = tree->triangles[i];
      Vector3 a = v[tri.a], b = v[tri.b], c = v[tri.c];
      Vector3 e1 = b - a, e2 = c - a;
      // Front faces: the face normal cross(e1, e2) points back at the ray.
      Vector3 n = cross(e1, e2);
      // This also drops edge-on triangles and those without area, whose normal is zero.
      if (dot(n, r.direction) >= 0) continue;
      Vector3 p = cross(r.direction, e2);
      float det = dot(e1, p);
      if (std::fabs(det) < 1e-12f) continue;
      float inv = 1.0f / det;
      Vector3 s0 = r.origin - a;
      // `u` and `w` are the hit's weights for corners b and c; a negative one, or a sum above 1,
      // puts the point outside the triangle.
      float u = dot(s0, p) * inv;
      if (u < 0 || u > 1) continue;
      Vector3 q = cross(s0, e1);
      float w = dot(r.direction, q) * inv;
      if (w < 0 || u + w > 1) continue;
      float d = dot(e2, q) * inv;
      // Of two triangles at one distance the first in the mesh wins, as a
      // scan in order would give.
      if (d < 0 || d > best || (d == best && tri.index > best_index)) continue;
      best = d;
      best_index = tri.index;
      found = true;
      hit.triangle_index = tri.index;
      // The weights follow the order a, b, c: u = 0.25 and w = 0.25 give 0.5, 0.25, 0.25.
      hit.barycentric = {1 - u - w, u, w};
      hit.normal = n.normalized();
    }
  }
  if (found) t = best;
  return found;
}

}  // namespace engine
