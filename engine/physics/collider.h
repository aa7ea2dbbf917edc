#pragma once
// Colliders for ray casts: boxes, spheres and triangle meshes, in their
// object's space under any transform.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/geometry.h"
#include "engine/render/mesh.h"

namespace engine {

class Collider;

#define ENGINE_COLLIDER_KIND_VALUES(V, A) V(box) V(sphere) V(mesh) V(terrain)
ENGINE_ENUM(ColliderKind, int, ENGINE_COLLIDER_KIND_VALUES)

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  int triangle_index = -1;  // mesh colliders only
  Vector3 barycentric;
  Handle<Collider> collider;
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;
  bool enabled = true;

  virtual ColliderKind kind() const = 0;
  // World-space box around the collider.
  virtual Bounds bounds() const = 0;
  // The nearest hit at a distance in [0, max_distance]. A ray that starts
  // inside a box or sphere does not hit it.
  std::optional<RaycastHit> raycast(const Ray& ray, float max_distance) const;

  template <class V>
  void visit(V& v) {
    v("enabled", enabled);
  }

  // Ray cast use: every collider in existence, in no particular order
  // (prototypes, inactive and disabled ones included), so that a cast looks
  // at the colliders instead of walking every object of every scene.
  static const std::vector<Collider*>& existing();

 protected:
  // In the collider's local space; `t` is local-space ray parameter.
  virtual bool local_raycast(const Ray& local, RaycastHit& hit, float& t) const = 0;

 private:
  size_t existing_index_ = 0;  // its place in existing()
};

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();
  ColliderKind kind() const override { return ColliderKind::box; }
  Bounds bounds() const override;
  template <class V>
  void visit(V& v) {
    v("center", center);
    v("size", size);
  }

 protected:
  bool local_raycast(const Ray& local, RaycastHit& hit, float& t) const override;
};

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  ColliderKind kind() const override { return ColliderKind::sphere; }
  Bounds bounds() const override;
  template <class V>
  void visit(V& v) {
    v("center", center);
    v("radius", radius);
  }

 protected:
  bool local_raycast(const Ray& local, RaycastHit& hit, float& t) const override;
};

namespace physics_detail {
// A bounding-volume hierarchy over a mesh's triangles, in the mesh's space:
// boxes split at the median of the longer side until a few triangles remain.
struct TriangleTree {
  struct Node {
    float min[3], max[3];
    // Leaves: first and count in `triangles`; inner nodes: count 0 and the
    // children at first and first + 1.
    uint32_t first = 0, count = 0;
  };
  struct Triangle {
    uint32_t a, b, c;
    int index;  // across all sub-meshes, in order
  };
  std::vector<Node> nodes;
  std::vector<Triangle> triangles;
  const Mesh* mesh = nullptr;
  uint32_t version = 0;
  size_t vertex_count = 0;

  void build(const Mesh& m);
  bool current(const Mesh& m) const {
    return mesh == &m && version == m.version() && vertex_count == m.vertices_ref().size();
  }
};
}  // namespace physics_detail

// One-sided: triangles are hit from their front (clockwise as seen from the
// ray's origin). The triangles are searched through a hierarchy of boxes,
// built at the first ray cast and again after the mesh changes.
class MeshCollider : public Collider {
 public:
  // Null: the object's MeshHolder mesh.
  AssetRef<Mesh> shared_mesh;
  // Reports kind terrain instead of mesh.
  bool terrain = false;
  ColliderKind kind() const override { return terrain ? ColliderKind::terrain : ColliderKind::mesh; }
  Bounds bounds() const override;
  Mesh* mesh() const;
  template <class V>
  void visit(V& v) {
    v("shared_mesh", shared_mesh);
    v("terrain", terrain);
  }
  // Ray cast use and tests: the hierarchy for the current mesh (built or
  // rebuilt as needed); null without a mesh.
  const physics_detail::TriangleTree* tree() const;

 protected:
  bool local_raycast(const Ray& local, RaycastHit& hit, float& t) const override;

 private:
  mutable physics_detail::TriangleTree tree_;
};

}  // namespace engine
