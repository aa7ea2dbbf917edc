/*
 * Checks what Physics::raycast and raycast_all answer in small worlds: which collider is hit, how
 * far away, and with what normal, triangle and kind. Most tests place simple shapes at round
 * coordinates, so the expected distances can be worked out by hand. The large terrain test has no
 * such figures; it compares the answers with scan, a plain loop over the triangles of the mesh
 * from rolling_ground, and also inspects the collider's tree. The last test starts from files
 * instead: it writes models and their sidecars, initialises Resources and casts at the
 * instantiated prefabs.
 */
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/testing/world.h"

namespace {

using namespace engine;

class RaycastTest : public ::testing::Test {
 protected:
  engine::testing::World world;
};

// The box is centred on p and the object keeps its default scale, so a size of 1 reaches half a
// unit to each side: at z = -2 it spans -2.5 to -1.5. Expected distances in the tests are counted
// to that near face, not to p.
SceneObject& box_at(Vector3 p, Vector3 size = Vector3::one(), const char* name = "Box") {
  auto& o = SceneObject::create(name);
  o.transform().set_position(p);
  o.add_component<BoxCollider>().size = size;
  return o;
}

TEST_F(RaycastTest, ScreenCentreRayHitsBoxInFrontAndSkipsExcludedLayer) {
  Layers::set_name(8, "Terrain");
  auto& cam_object = SceneObject::create("Camera");
  cam_object.transform().set_position({0, 0, -10});
  auto& cam = cam_object.add_component<Camera>();
  // Screen positions are relative to the camera's target; no GL is needed for that.
  cam.target = std::make_shared<RenderTexture>(96, 64);
  auto& near_box = box_at({0, 0, -2}, Vector3::one(), "Near");
  near_box.layer = Layers::index("Terrain");
  auto& far_box = box_at({0, 0, 3}, Vector3::one(), "Far");

  // Pixel (48, 32) is the centre of the 96 x 64 target, so the ray must run straight along the
  // camera's forward axis, +z.
  Ray ray = cam.screen_ray({48, 32, 0});
  EXPECT_NEAR(ray.direction.z, 1.0f, 1e-4f);

  // The near box stands in the way but its layer is not in the mask, so the ray has to pass
  // through it and stop at the far box's front face, 3 - 0.5 = 2.5.
  auto hit = Physics::raycast(ray, Physics::infinity, layer_mask({"Default"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->scene_object(), &far_box);
  EXPECT_NEAR(hit->point.z, 2.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);

  auto both = Physics::raycast(ray, Physics::infinity, layer_mask({"Default", "Terrain"}));
  ASSERT_TRUE(both);
  EXPECT_EQ(both->collider->scene_object(), &near_box);
  EXPECT_EQ(Physics::raycast_all(ray, Physics::infinity, layer_mask({"Default", "Terrain"})).size(), 2u);
}

TEST_F(RaycastTest, ColliderShapesUnderScaledAndRotatedParents) {
  auto& parent = SceneObject::create("Parent");
  parent.transform().set_position({5, 0, 0});
  parent.transform().set_local_scale({2, 2, 2});
  // A quarter turn maps the cube onto itself, so its world faces stay square to the axes, at x = 4
  // and x = 6.
  parent.transform().set_euler_angles({0, 90, 0});

  auto& box = SceneObject::create("Box", &parent.transform());
  box.add_component<BoxCollider>().size = {1, 1, 1};  // 2 units wide in the world

  auto& sphere = SceneObject::create("Sphere");
  sphere.transform().set_position({0, 10, 0});
  sphere.transform().set_local_scale({3, 3, 3});
  sphere.add_component<SphereCollider>().radius = 0.5f;  // radius 1.5 in the world

  auto& ground = SceneObject::create("Ground");
  auto mesh = std::make_shared<Mesh>();
  // A floor facing up, clockwise as seen from above.
  mesh->set_vertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
  mesh->set_triangles({0, 1, 2, 0, 2, 3});
  ground.transform().set_position({0, -5, 0});
  // Stretches the 2 x 2 square to 20 x 20, from -10 to 10 in x and z at y = -5.
  ground.transform().set_local_scale({10, 1, 10});
  ground.add_component<MeshHolder>().shared_mesh = mesh;
  // This collider is given no mesh of its own; the terrain cases can hit only through the mesh
  // held by the MeshHolder on the same object.
  auto& terrain = ground.add_component<MeshCollider>();
  terrain.terrain = true;

  // The sphere's lowest point is at 10 - 1.5 = 8.5. The terrain rays use x = 3 to stay clear of
  // both the box (4 to 6) and the sphere (-1.5 to 1.5). A maximum distance of exactly 4 still
  // hits, so the limit is inclusive, and a ray that starts inside the box does not hit it.
  struct Case {
    const char* what;
    Vector3 origin, direction;
    float max_distance;
    const SceneObject* expected;
    float distance;
    ColliderKind kind;
  } cases[] = {
      {"box from the left", {0, 0, 0}, {1, 0, 0}, Physics::infinity, &box, 4.0f, ColliderKind::box},
      {"box from above", {5, 5, 0}, {0, -1, 0}, Physics::infinity, &box, 4.0f, ColliderKind::box},
      {"box at max distance exactly", {0, 0, 0}, {1, 0, 0}, 4.0f, &box, 4.0f, ColliderKind::box},
      {"box just beyond max distance", {0, 0, 0}, {1, 0, 0}, 3.99f, nullptr, 0, ColliderKind::box},
      {"from inside the box", {5, 0, 0}, {1, 0, 0}, Physics::infinity, nullptr, 0, ColliderKind::box},
      {"sphere from below", {0, 0, 0}, {0, 1, 0}, Physics::infinity, &sphere, 8.5f, ColliderKind::sphere},
      {"terrain front face", {3, 0, 2}, {0, -1, 0}, Physics::infinity, &ground, 5.0f, ColliderKind::terrain},
      {"terrain back face", {3, -10, 2}, {0, 1, 0}, Physics::infinity, nullptr, 0, ColliderKind::terrain},
      {"terrain outside its extent", {30, 0, 0}, {0, -1, 0}, Physics::infinity, nullptr, 0, ColliderKind::terrain},
  };
  for (const Case& c : cases) {
    auto hit = Physics::raycast(c.origin, c.direction, c.max_distance);
    // A null expected object means a miss; the distance and kind in that row are then not looked
    // at.
    if (!c.expected) {
      EXPECT_FALSE(hit) << c.what;
      continue;
    }
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->collider->scene_object(), c.expected) << c.what;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.what;
    EXPECT_EQ(hit->collider->kind(), c.kind) << c.what;
    // Each ray that hits meets its surface head-on, so a unit normal facing the ray gives a dot
    // product of -1. A normal left unscaled by the parent's or object's scale would show up here.
    EXPECT_NEAR(dot(hit->normal, c.direction), -1.0f, 1e-3f) << c.what;
  }
  auto floor_hit = Physics::raycast({3, 0, 2}, {0, -1, 0});
  ASSERT_TRUE(floor_hit);
  EXPECT_GE(floor_hit->triangle_index, 0);
  Vector3 b = floor_hit->barycentric;
  // The three weights place the hit point within its triangle, so they must add up to one.
  EXPECT_NEAR(b.x + b.y + b.z, 1.0f, 1e-4f);
}

TEST_F(RaycastTest, SkipsDisabledInactivePendingAndIgnoreRaycast) {
  Layers::set_name(2, "Ignore Raycast");
  const Ray ray({0, 0, -10}, {0, 0, 1});
  struct Case {
    const char* what;
    std::function<void(SceneObject&)> spoil;
  } cases[] = {
      {"disabled collider", [](SceneObject& o) { o.get_component<BoxCollider>()->enabled = false; }},
      {"inactive object", [](SceneObject& o) { o.set_active(false); }},
      {"waiting for destruction", [](SceneObject& o) { destroy(o); }},
      {"Ignore Raycast layer", [](SceneObject& o) { o.layer = Layers::index("Ignore Raycast"); }},
  };
  for (const Case& c : cases) {
    auto& o = box_at({0, 0, 0});
    // Shows first that the untouched box is hit, so the miss after spoil can only come from that
    // one change. No mask is passed, which means the default mask itself has to leave out the
    // Ignore Raycast layer.
    ASSERT_TRUE(Physics::raycast(ray)) << c.what;
    c.spoil(o);
    EXPECT_FALSE(Physics::raycast(ray)) << c.what;
    // Removes the object at once, even the one that destroy has only marked, so the next case
    // starts without it.
    destroy_now(&o);
  }
}

TEST_F(RaycastTest, EqualDistancesGoToLowerInstanceIdAndAllAreSorted) {
  auto& first = box_at({0, 0, 0});
  auto& second = box_at({0, 0, 0});
  auto& farther = box_at({0, 0, 5});
  // The two boxes at the origin are both met at 9.5 and the third at 14.5. Distance cannot
  // separate the first two, so the lower instance id decides, which here is the object made first.
  // The single raycast must choose the same one.
  auto hits = Physics::raycast_all(Ray({0, 0, -10}, {0, 0, 1}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->scene_object(), &first);
  EXPECT_EQ(hits[1].collider->scene_object(), &second);
  EXPECT_EQ(hits[2].collider->scene_object(), &farther);
  EXPECT_EQ(Physics::raycast(Ray({0, 0, -10}, {0, 0, 1}))->collider->scene_object(), &first);
}

TEST_F(RaycastTest, MeshEditsAreSeenByTheNextQuery) {
  auto& o = SceneObject::create("Wall");
  auto mesh = std::make_shared<Mesh>();
  mesh->set_vertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
  mesh->set_triangles({0, 1, 2, 0, 2, 3});
  o.add_component<MeshCollider>().shared_mesh = mesh;
  // This first query matters: it gives the collider the chance to prepare data from the old
  // vertices, which the second query must not reuse.
  EXPECT_TRUE(Physics::raycast({0, 0, -5}, {0, 0, 1}));
  // Only the vertices change, from z = 0 to z = 4; the triangles stay and the collider is not
  // told. The distance from z = -5 must grow from 5 to 9.
  mesh->set_vertices({{-1, -1, 4}, {-1, 1, 4}, {1, 1, 4}, {1, -1, 4}});
  auto hit = Physics::raycast({0, 0, -5}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
}

// A 50 x 100 grid of quads (10,000 triangles) over rolling ground, clockwise
// seen from above.
std::shared_ptr<Mesh> rolling_ground(float lift = 0) {
  auto m = std::make_shared<Mesh>();
  // 50 x 100 quads need 51 x 101 vertices. Rows in z are half a unit apart, so the ground covers 0
  // to 50 both ways, with heights within 2 of lift.
  const int nx = 50, nz = 100;
  std::vector<Vector3> v;
  for (int z = 0; z <= nz; ++z)
    for (int x = 0; x <= nx; ++x)
      v.push_back({x * 1.0f, lift + std::sin(x * 0.3f) * std::cos(z * 0.2f) * 2.0f, z * 0.5f});
  std::vector<uint32_t> t;
  // Vertices were pushed row by row, so one step in z skips nx + 1 = 51 entries: at(2, 1) is 53.
  auto at = [&](int x, int z) { return static_cast<uint32_t>(z * (nx + 1) + x); };
  // Both triangles of a quad share the diagonal from (x, z) to (x + 1, z + 1). Six indices for
  // each of 5,000 quads make the 30,000 that the terrain test expects.
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x)
      t.insert(t.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
  m->set_vertices(std::move(v));
  m->set_triangles(std::move(t));
  m->recalculate_bounds();
  return m;
}

// Every triangle tested in order: what the hierarchy must agree with.
std::optional<std::pair<float, int>> scan(const Mesh& m, const Ray& r) {
  const auto& v = m.vertices_ref();
  const auto& t = m.triangles_ref(0);
  std::optional<std::pair<float, int>> best;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Vector3 a = v[t[i]], e1 = v[t[i + 1]] - a, e2 = v[t[i + 2]] - a;
    // Skips triangles seen from behind or edge-on. The same product with its sign turned is the
    // divisor in inv, so this also keeps a zero divisor out.
    if (dot(cross(e1, e2), r.direction) >= 0) continue;
    Vector3 p = cross(r.direction, e2);
    float inv = 1 / dot(e1, p);
    Vector3 s = r.origin - a;
    // The hit point is a + u * e1 + w * e2. It lies in the triangle when neither weight is
    // negative and their sum is at most 1; points right on an edge are kept.
    float u = dot(s, p) * inv;
    Vector3 q = cross(s, e1);
    float w = dot(r.direction, q) * inv;
    float d = dot(e2, q) * inv;
    if (u < 0 || w < 0 || u + w > 1 || d < 0) continue;
    // The strict comparison keeps the lower triangle number when two are equally far. Three
    // indices make one triangle, so i = 6 is number 2.
    if (!best || d < best->first) best = std::pair(d, static_cast<int>(i / 3));
  }
  return best;
}

TEST_F(RaycastTest, LargeTerrainMeshIsSearchedThroughItsHierarchy) {
  Layers::set_name(8, "Terrain");
  auto& ground = SceneObject::create("Ground");
  ground.layer = Layers::index("Terrain");
  auto mesh = rolling_ground();
  ASSERT_EQ(mesh->triangles_ref(0).size(), 30000u);
  auto& collider = ground.add_component<MeshCollider>();
  collider.shared_mesh = mesh;
  collider.terrain = true;

  // Every triangle sits in exactly one leaf of at most four, inside its box.
  const auto* tree = collider.tree();
  ASSERT_NE(tree, nullptr);
  // With at most four triangles to a leaf, 10,000 triangles need at least 2,500 leaves, and the
  // inner nodes come on top.
  EXPECT_GT(tree->nodes.size(), 2500u);
  std::vector<int> seen(10000, 0);
  for (const auto& node : tree->nodes) {
    // A count of zero marks an inner node, which holds no triangles itself.
    if (node.count == 0) continue;
    EXPECT_LE(node.count, 4u);
    // first and count select a run in the tree's own triangle order; tri.index leads back to the
    // triangle's number in the mesh, which is what a hit reports.
    for (uint32_t i = node.first; i < node.first + node.count; ++i) {
      const auto& tri = tree->triangles[i];
      ++seen[static_cast<size_t>(tri.index)];
      for (uint32_t k : {tri.a, tri.b, tri.c})
        for (int axis = 0; axis < 3; ++axis) {
          // Compared without tolerance: a box even slightly too small could make a ray skip a
          // triangle it should hit.
          EXPECT_GE(mesh->vertices_ref()[k][axis], node.min[axis]);
          EXPECT_LE(mesh->vertices_ref()[k][axis], node.max[axis]);
        }
    }
  }
  // Counts the entries that are exactly 1, so a triangle left out and one stored twice both lower
  // the total.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 10000);

  // Rays from above at many angles agree with testing every triangle.
  RandomGenerator random(7);
  int hits = 0;
  for (int i = 0; i < 300; ++i) {
    // Starting at y = 3 or more keeps each origin above the highest ground, 2. The x and z ranges
    // go 5 past the mesh on each side, so misses get compared as well.
    Vector3 from(random.range(-5.0f, 55.0f), random.range(3.0f, 30.0f), random.range(-5.0f, 55.0f));
    Vector3 dir = Vector3(random.range(-1.0f, 1.0f), random.range(-1.0f, -0.05f), random.range(-1.0f, 1.0f)).normalized();
    const Ray ray(from, dir);
    // The ground object is never moved, turned or scaled, so mesh and world coordinates agree and
    // scan can take the world ray as it is.
    auto expected = scan(*mesh, ray);
    auto hit = Physics::raycast(ray, Physics::infinity, layer_mask({"Terrain"}));
    ASSERT_EQ(hit.has_value(), expected.has_value()) << "ray " << i;
    if (!hit) continue;
    ++hits;
    EXPECT_NEAR(hit->distance, expected->first, 1e-3f) << "ray " << i;
    EXPECT_EQ(hit->triangle_index, expected->second) << "ray " << i;
    EXPECT_EQ(hit->collider->kind(), ColliderKind::terrain);
  }
  // Keeps the loop from passing on misses alone.
  EXPECT_GT(hits, 60);
  // From below the ground shows only back faces; other masks skip it.
  EXPECT_FALSE(Physics::raycast({20, -10, 20}, {0, 1, 0}, Physics::infinity, layer_mask({"Terrain"})));
  EXPECT_FALSE(Physics::raycast({20, 10, 20}, {0, -1, 0}, Physics::infinity, layer_mask({"Default"})));

  // An edit rebuilds the hierarchy before the next query.
  const uint32_t built = tree->version;
  // Both grids have the same layout, so the old triangles still fit the new vertices. The ground
  // now lies between -102 and -98, at least 108 below the ray's start at y = 10; a stale tree
  // would still answer with about 8 to 12.
  mesh->set_vertices(rolling_ground(-100)->vertices());
  auto low = Physics::raycast({20.3f, 10, 20.1f}, {0, -1, 0}, Physics::infinity, layer_mask({"Terrain"}));
  ASSERT_TRUE(low);
  EXPECT_GT(low->distance, 100);
  // Asks the collider for its tree again and compares with the version number copied before the
  // edit, since the earlier pointer need not describe the current tree.
  EXPECT_NE(collider.tree()->version, built);
}

TEST_F(RaycastTest, ModelSidecarGivesImportedMeshesColliders) {
  namespace fs = std::filesystem;
  const fs::path dir = world.content_root() / "resources" / "Models";
  fs::create_directories(dir);
  struct Case {
    const char* stem;
    const char* sidecar;  // null: none
    std::optional<ColliderKind> kind;
  };
  const Case cases[] = {
      {"CrateTerrain", R"({"format": "engine.model/1", "colliders": "terrain"})", ColliderKind::terrain},
      {"CrateMesh", R"({"format": "engine.model/1", "colliders": "mesh"})", ColliderKind::mesh},
      {"CrateNone", R"({"format": "engine.model/1", "colliders": "none"})", std::nullopt},
      {"CratePlain", nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    // Each name gets a copy of the same model, so the sidecar is the only thing that can change
    // the outcome. All files are written before Resources::init runs on that root.
    fs::copy_file(fs::path(HEXMARCH_SOURCE_DIR) / "content" / "resources" / "Placeholder" / "Crate.glb",
                  dir / (std::string(c.stem) + ".glb"));
    // The temporary stream is closed at the end of this statement, so the sidecar is complete on
    // disk before anything loads it.
    if (c.sidecar) std::ofstream(dir / (std::string(c.stem) + ".model.json")) << c.sidecar;
  }
  Resources::init(world.content_root());
  float x = 0;
  for (const Case& c : cases) {
    auto prefab = Resources::load<Prefab>(std::string("Models/") + c.stem);
    ASSERT_TRUE(prefab) << c.stem;
    SceneObject* crate = instantiate(*prefab);
    crate->transform().set_position({x, 0, 0});
    // The crate is a unit box at its root; its top face is at y = 0.5.
    auto hit = Physics::raycast({x, 5, 0.1f}, {0, -1, 0});
    // A case without a kind expects no collider at all, so the ray must go through the crate.
    ASSERT_EQ(hit.has_value(), c.kind.has_value()) << c.stem;
    if (hit) {
      EXPECT_EQ(hit->collider->kind(), *c.kind) << c.stem;
      EXPECT_NEAR(hit->distance, 4.5f, 1e-4f) << c.stem;
    }
    // Earlier crates stay in the world; steps of 10 keep each ray on its own unit-wide crate.
    x += 10;
  }
}

}  // namespace
