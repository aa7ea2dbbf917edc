/*
 * Casts a ray against the colliders in existence and gathers at most one hit from each, nearest
 * first. raycast_all does the work and runs its tests from cheap to costly: layer bit, usability,
 * world box, then the collider's own shape. The raycast overloads return the front of that sorted
 * list. The configured mask is shared by the whole process.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/core/scene_lookup.h"

namespace engine {
namespace {

std::optional<uint32_t>& configured_default() {
  static std::optional<uint32_t> mask;
  return mask;
}

// Cast against: enabled, and what a search of the scenes would find.
bool usable(const Collider& c) { return c.enabled && detail::findable(c); }

}  // namespace

// Until a mask has been set, the layer name is looked up again on each call. With the layer at
// index 2 the result is 0xfffffffb; a negative index leaves all 32 bits set.
uint32_t Physics::default_mask() {
  if (configured_default()) return *configured_default();
  uint32_t mask = 0xffffffffu;
  int ignore = Layers::index("Ignore Raycast");
  if (ignore >= 0) mask &= ~(1u << static_cast<unsigned>(ignore));
  return mask;
}

void Physics::set_default_mask(uint32_t mask) { configured_default() = mask; }

std::vector<RaycastHit> Physics::raycast_all(const Ray& ray, float max_distance, std::optional<uint32_t> mask) {
  uint32_t m = mask ? *mask : default_mask();
  std::vector<RaycastHit> hits;
  if (ray.direction.sqr_magnitude() == 0) return hits;
  // The layer first: it rules out most colliders for the price of a read.
  for (Collider* c : Collider::existing()) {
    const SceneObject* o = c->scene_object();
    if (!o) continue;
    const int layer = o->layer;
    // The range check must come before the shift, which is undefined for a negative count or one
    // of 32 and more.
    if (layer < 0 || layer >= 32 || (m & (1u << static_cast<unsigned>(layer))) == 0) continue;
    if (!usable(*c)) continue;
    // Broad phase: the collider's world box.
    float enter = 0;
    Bounds b = c->bounds();
    // Gives a flat box, such as that of a level plane, some thickness, so rounding does not reject
    // it here before the exact test.
    b.extents += Vector3(1e-4f, 1e-4f, 1e-4f);
    if (!b.intersect_ray(ray, enter) || enter > max_distance) continue;
    if (auto hit = c->raycast(ray, max_distance)) hits.push_back(*hit);
  }
  // existing() has no fixed order, so the id decides ties and keeps results repeatable.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->instance_id() < b.collider->instance_id();
  });
  return hits;
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float max_distance, std::optional<uint32_t> mask) {
  auto hits = raycast_all(ray, max_distance, mask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::optional<RaycastHit> Physics::raycast(Vector3 origin, Vector3 direction, float max_distance,
                                           std::optional<uint32_t> mask) {
  return raycast(Ray(origin, direction), max_distance, mask);
}

}  // namespace engine
