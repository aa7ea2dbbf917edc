// Ray casts look at the colliders in existence instead of walking every
// object of every scene. Their answers must be what a walk of the scenes
// gives: the same colliders, points and order, with the same colliders left
// out (inactive, disabled, hidden, waiting for destruction, prototypes,
// destroyed, moved to another layer after they were made).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/prefab.h"
#include "engine/physics/physics.h"
#include "engine/testing/world.h"

namespace {

using namespace engine;

// The cast as a search of the scenes does it.
std::vector<RaycastHit> scene_walk_cast(const Ray& ray, float max_distance, uint32_t mask) {
  std::vector<RaycastHit> hits;
  for (Collider* c : find_all<Collider>()) {
    const SceneObject* o = c->scene_object();
    if (!c->enabled || !o || o->is_prototype() || !o->active_in_tree() || c->is_pending_destroy()) continue;
    if (o->layer < 0 || o->layer >= 32 || (mask & (1u << static_cast<unsigned>(o->layer))) == 0) continue;
    float enter = 0;
    Bounds b = c->bounds();
    b.extents += Vector3(1e-4f, 1e-4f, 1e-4f);
    if (!b.intersect_ray(ray, enter) || enter > max_distance) continue;
    if (auto hit = c->raycast(ray, max_distance)) hits.push_back(*hit);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->instance_id() < b.collider->instance_id();
  });
  return hits;
}

struct Lcg {
  uint32_t s = 12345;
  float next(float lo, float hi) {
    s = s * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
};

std::shared_ptr<Mesh> floor_tile() {
  auto mesh = std::make_shared<Mesh>();
  // Facing up: clockwise as seen from above.
  mesh->set_vertices({{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}});
  mesh->set_triangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

TEST(RaycastCandidates, CastsMatchASearchOfTheScenes) {
  engine::testing::World world;
  Layers::set_name(8, "Terrain");
  Layers::set_name(9, "Units");
  const int terrain = 8, units = 9;
  Lcg rng;

  // A field of terrain tiles (mesh colliders) under one parent, boxes and
  // spheres on three layers, some nested under turned, scaled parents.
  auto& field = SceneObject::create("Field");
  field.transform().set_position({0, -1, 0});
  auto tile = floor_tile();
  std::vector<SceneObject*> tiles;
  for (int z = 0; z < 8; ++z)
    for (int x = 0; x < 8; ++x) {
      auto& t = SceneObject::create("Tile", &field.transform());
      t.layer = terrain;
      t.transform().set_local_position({static_cast<float>(x) * 4 - 14, rng.next(-0.5f, 0.5f), static_cast<float>(z) * 4 - 14});
      t.add_component<MeshCollider>().shared_mesh = tile;
      tiles.push_back(&t);
    }
  std::vector<SceneObject*> things;
  for (int i = 0; i < 150; ++i) {
    Transform* parent = nullptr;
    if (i % 5 == 0) {
      auto& holder = SceneObject::create("Holder");
      holder.transform().set_position({rng.next(-14, 14), 0, rng.next(-14, 14)});
      holder.transform().set_euler_angles({0, rng.next(0, 360), 0});
      holder.transform().set_local_scale({1.5f, 1.5f, 1.5f});
      parent = &holder.transform();
    }
    auto& o = SceneObject::create(i % 2 ? "Box" : "Sphere", parent);
    o.layer = i % 3 == 0 ? 0 : i % 3 == 1 ? units : terrain;
    o.transform().set_position({rng.next(-14, 14), rng.next(-0.5f, 3), rng.next(-14, 14)});
    if (i % 2) o.add_component<BoxCollider>().size = {rng.next(0.3f, 2), rng.next(0.3f, 2), rng.next(0.3f, 2)};
    else o.add_component<SphereCollider>().radius = rng.next(0.2f, 1.2f);
    things.push_back(&o);
  }

  // What the cast must leave out, or take in after a change.
  things[1]->set_active(false);
  things[2]->get_component<Collider>()->enabled = false;
  things[5]->transform().parent()->scene_object()->set_active(false);  // an inactive parent
  destroy(things[7], 10);                                               // waiting for destruction
  destroy(things[8]->get_component<Collider>(), 10);
  destroy_now(things[11]);
  destroy_now(tiles[9]);
  things[13]->layer = terrain;  // moved between layers after it was made
  things[14]->layer = units;
  tiles[20]->layer = 0;
  auto& hidden = SceneObject::create("Hidden");
  hidden.flags = ObjectFlags::hidden_transient;
  auto& under_hidden = SceneObject::create("UnderHidden", &hidden.transform());
  under_hidden.layer = terrain;
  under_hidden.transform().set_position({0, 0.5f, 0});
  under_hidden.add_component<BoxCollider>().size = {30, 1, 30};
  auto prefab = Prefab::from_json(Json::parse(R"({"format":"engine.prefab/1","root":{"name":"Proto","layer":"Terrain",
      "components":[{"type":"BoxCollider","fields":{"size":[30,1,30]}}]}})"),
                                  "proto.prefab.json");
  ASSERT_TRUE(prefab && prefab->root()->get_component<BoxCollider>());
  SceneObject* copy = instantiate(*prefab);  // the copy counts, its prototype does not
  copy->transform().set_position({20, 0, 20});

  const uint32_t masks[] = {0xffffffffu, 1u << terrain, 1u << units, 1u, (1u << terrain) | (1u << units), 0u};
  int with_hits = 0, several = 0;
  for (int i = 0; i < 400; ++i) {
    // Mostly straight down (ground samples), some slanted and sideways.
    Vector3 origin{rng.next(-18, 24), 20, rng.next(-18, 24)};
    Vector3 direction{0, -1, 0};
    if (i % 4 == 1) direction = Vector3(rng.next(-1, 1), -1, rng.next(-1, 1)).normalized();
    if (i % 4 == 2) {
      origin.y = rng.next(0, 2);
      direction = Vector3(rng.next(-1, 1), 0, rng.next(-1, 1)).normalized();
    }
    const float max_distance = i % 7 == 0 ? 20.5f : i % 7 == 1 ? Physics::infinity : 40;
    const Ray ray(origin, direction);
    const uint32_t mask = masks[static_cast<size_t>(i) % std::size(masks)];
    const auto expected = scene_walk_cast(ray, max_distance, mask);
    const auto got = Physics::raycast_all(ray, max_distance, mask);
    ASSERT_EQ(got.size(), expected.size()) << "cast " << i;
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].collider, expected[k].collider) << "cast " << i << " hit " << k;
      EXPECT_EQ(got[k].distance, expected[k].distance) << "cast " << i << " hit " << k;
      EXPECT_EQ(got[k].point, expected[k].point) << "cast " << i << " hit " << k;
      EXPECT_EQ(got[k].triangle_index, expected[k].triangle_index) << "cast " << i << " hit " << k;
    }
    const auto nearest = Physics::raycast(ray, max_distance, mask);
    ASSERT_EQ(nearest.has_value(), !expected.empty()) << "cast " << i;
    if (nearest) {
      EXPECT_EQ(nearest->collider, expected.front().collider) << "cast " << i;
    }
    with_hits += !expected.empty();
    several += expected.size() > 1;
  }
  // The table reaches the cases it is for: casts that hit, and casts whose
  // hits must come in order.
  EXPECT_GT(with_hits, 100);
  EXPECT_GT(several, 30);

  // Nothing left out by mistake: the hidden object and the prototype are
  // under every downward cast at the middle, yet never hit.
  const auto middle = Physics::raycast_all(Ray({0, 20, 0}, {0, -1, 0}), Physics::infinity, 1u << terrain);
  for (const RaycastHit& h : middle) {
    EXPECT_NE(h.collider->scene_object(), &under_hidden);
    EXPECT_NE(h.collider->scene_object(), prefab->root());
  }
}

}  // namespace
