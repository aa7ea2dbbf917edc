// The battlefield grass batching: how tufts are spread over the 5 × 5
// groups, which groups are built for the camera, what an explosion
// removes, and what the combined camera-facing meshes hold.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/view/BatchingGrass.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/testing/render_test_helper.h"
#include "engine/testing/world.h"

namespace {

using ZarizadirEzoder::BatchingFake;
using ZarizadirEzoder::BatchingGrass;
using ZarizadirEzoder::BatchingGrassGroup;

// A scene parent "grass" with one quad tuft at each position, and a main
// camera at (0, 10, -30) looking along +z, slightly down.
struct GrassScene {
  GrassScene() {
    engine::Screen::set_size(320, 200);
    camera = &engine::testing::RenderTestHelper::add_camera({0, 10, -30}, false);
    camera->far_clip = 200;
    // Headless: the camera's pixels are those of a target of the screen's size.
    camera->target = std::make_shared<engine::RenderTexture>(320, 200);
    camera->transform()->set_euler_angles({15, 0, 0});
    camera->scene_object()->tag = "MainCamera";
    parent = &engine::SceneObject::create("grass");
    material = std::make_shared<engine::Material>(engine::Shader::find("Engine/Unlit"));
  }

  engine::SceneObject& Tuft(engine::Vector3 position) {
    engine::SceneObject& tuft = engine::SceneObject::create("tuft", &parent->transform());
    tuft.transform().set_position(position);
    tuft.add_component<engine::MeshHolder>().shared_mesh = engine::Mesh::quad();
    tuft.add_component<engine::MeshRenderer>().set_shared_material(material);
    return tuft;
  }

  static std::size_t Assigned(const BatchingGrass& grass) {
    std::size_t n = 0;
    for (const auto& group : grass.Groups()) n += group->GrassCount();
    return n;
  }

  engine::testing::World world;
  engine::Camera* camera = nullptr;
  engine::SceneObject* parent = nullptr;
  std::shared_ptr<engine::Material> material;
};

TEST(GrassBatching, TuftsAreSpreadOverTwentyFiveCellsFromTheBoxCorner) {
  GrassScene scene;
  // A 40 × 20 field: cells of 40 × 1.25 / 5 + 0.1 = 10.1 by 5.1, centred on
  // the grid points from the box's minimum corner.
  scene.Tuft({-20, 0, -10});
  scene.Tuft({20, 0, 10});
  scene.Tuft({-14.9f, 0, -10});  // just past the first cell's edge at −14.95
  scene.Tuft({0, 150, 0});       // above every cell's vertical extent
  BatchingGrass grass;
  grass.AddGrass(scene.parent);
  ASSERT_EQ(grass.Groups().size(), 25u);
  const auto& groups = grass.Groups();
  EXPECT_NEAR(groups[0]->Bounds().size().x, 10.1f, 1e-4f);
  EXPECT_NEAR(groups[0]->Bounds().size().z, 5.1f, 1e-4f);
  EXPECT_FLOAT_EQ(groups[0]->Bounds().min().y, -100);
  EXPECT_FLOAT_EQ(groups[0]->Bounds().max().y, 100);
  EXPECT_NEAR(groups[6]->Bounds().center.x, -20 + 10.1f, 1e-4f) << "row 1, column 1";
  EXPECT_NEAR(groups[6]->Bounds().center.z, -10 + 5.1f, 1e-4f);
  EXPECT_EQ(groups[0]->GrassCount(), 1u);
  EXPECT_EQ(groups[1]->GrassCount(), 1u);
  // (20, 10): column (20 + 20) / 10.1 ≈ 3.96, row 20 / 5.1 ≈ 3.92 → cell (4, 4).
  EXPECT_EQ(groups[24]->GrassCount(), 1u);
  EXPECT_EQ(GrassScene::Assigned(grass), 3u) << "the tuft at height 150 belongs to no group";
  for (const auto& group : groups) EXPECT_TRUE(group->Dirty());
}

TEST(GrassBatching, TuftsAtOnePointFallIntoTheFirstCell) {
  GrassScene scene;
  for (int i = 0; i < 4; ++i) scene.Tuft({3, 0, 7});
  BatchingGrass grass;
  grass.AddGrass(scene.parent);
  ASSERT_EQ(grass.Groups().size(), 25u);
  EXPECT_NEAR(grass.Groups()[0]->Bounds().size().x, 0.1f, 1e-6f);
  EXPECT_NEAR(grass.Groups()[0]->Bounds().size().z, 0.1f, 1e-6f);
  EXPECT_EQ(grass.Groups()[0]->GrassCount(), 4u);
  EXPECT_EQ(GrassScene::Assigned(grass), 4u);
}

TEST(GrassBatching, NoParentAndAnEmptyGroupBuildNothing) {
  GrassScene scene;
  BatchingGrass grass;
  grass.AddGrass(nullptr);
  EXPECT_TRUE(grass.Groups().empty());
  BatchingGrassGroup empty(engine::Bounds({0, 0, 0}, {10, 200, 10}));
  empty.CreateGrassMesh(*scene.camera, {0, 2, 0});
  EXPECT_FALSE(empty.Dirty()) << "an empty group is clean";
  EXPECT_EQ(empty.LastObject(), nullptr);
}

TEST(GrassBatching, ExplosionRemovesTuftsStrictlyInsideItsRadius) {
  struct Case {
    float distance;
    bool removed;
  };
  for (const Case c : {Case{1.9f, true}, Case{2.0f, false}, Case{2.5f, false}, Case{0, true}}) {
    GrassScene scene;
    scene.Tuft({0, 0, 0});
    scene.Tuft({10, 0, 10});  // gives the field its size
    BatchingGrass grass;
    grass.AddGrass(scene.parent);
    grass.RemoveGrassInRadius({c.distance, 0, 0}, 2);
    EXPECT_EQ(GrassScene::Assigned(grass), c.removed ? 1u : 2u) << "tuft at distance " << c.distance;
  }
}

TEST(GrassBatching, ExplosionRemovesNeighboursWhateverTheirOrderAndRebuildsAtOnce) {
  GrassScene scene;
  // Three tufts in a row inside one group; the last moves into the first's
  // place when that goes, and must be tested too.
  scene.Tuft({0, 0, 0});
  scene.Tuft({20, 0, 20});
  scene.Tuft({0.5f, 0, 0});
  scene.Tuft({-0.5f, 0, 0.2f});
  BatchingGrass grass;
  grass.AddGrass(scene.parent);
  const BatchingGrassGroup& first = *grass.Groups()[0];
  ASSERT_EQ(first.GrassCount(), 3u);
  grass.RemoveGrassInRadius({0, 0, 0}, 1);
  EXPECT_EQ(first.GrassCount(), 0u);
  EXPECT_FALSE(first.Dirty()) << "rebuilt at once, visible or not";
  // A group the explosion's widened box touches is rebuilt even when it
  // lost nothing; the far ones are left dirty.
  std::size_t rebuilt = 0;
  for (const auto& group : grass.Groups()) rebuilt += !group->Dirty();
  EXPECT_GE(rebuilt, 1u);
  EXPECT_LT(rebuilt, 25u);
  EXPECT_EQ(GrassScene::Assigned(grass), 1u);
}

TEST(GrassBatching, UpdateBuildsDirtyGroupsInViewAndLeavesThoseBehindTheCamera) {
  GrassScene scene;
  // The field runs from z = −80 (behind the camera at z = −30) to z = 20.
  scene.Tuft({0, 0, -80});
  scene.Tuft({0, 0, 20});
  scene.Tuft({0, 0, 10});
  BatchingGrass grass;
  grass.AddGrass(scene.parent);
  grass.CreateGrassMesh({0, 2, 0});
  grass.Update();
  const auto& groups = grass.Groups();
  // Row 0 (around z = −80) lies behind the camera.
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(groups[static_cast<std::size_t>(i)]->Dirty()) << "cell " << i;
    EXPECT_EQ(groups[static_cast<std::size_t>(i)]->LastObject(), nullptr);
  }
  const BatchingGrassGroup* front = nullptr;
  for (const auto& group : groups)
    if (group->GrassCount() == 2) front = group.get();
  ASSERT_NE(front, nullptr);
  EXPECT_FALSE(front->Dirty());
  ASSERT_NE(front->LastObject(), nullptr);
  EXPECT_EQ(front->LastObject()->name(), "Grass_Camera");
  EXPECT_EQ(front->ExtraUp(), (engine::Vector3{0, 2, 0}));
  // A new camera mode dirties and drops every built mesh.
  grass.CreateGrassMesh({0, 1, 0});
  EXPECT_TRUE(front->Dirty());
  EXPECT_EQ(front->LastObject(), nullptr);
  grass.Update();
  EXPECT_EQ(front->ExtraUp(), (engine::Vector3{0, 1, 0}));
}

TEST(GrassBatching, GroupMeshFacesTheCameraSortsFarthestFirstAndShades) {
  GrassScene scene;
  // Face on: the camera looks straight along +z.
  scene.camera->transform()->set_euler_angles({0, 0, 0});
  scene.Tuft({0, 0, 5});
  scene.Tuft({0, 0, 8});
  scene.Tuft({100, 0, 100});  // widens the cells so the first two share one
  BatchingGrass grass;
  grass.AddGrass(scene.parent);
  grass.EnableShadows(true);
  grass.CreateGrassMesh({0, 0, 0});
  grass.Update();
  const BatchingGrassGroup* built = nullptr;
  for (const auto& group : grass.Groups())
    if (group->GrassCount() == 2) built = group.get();
  ASSERT_NE(built, nullptr);
  ASSERT_NE(built->LastObject(), nullptr);
  engine::SceneObject& object = *built->LastObject();
  const engine::Mesh& mesh = *object.get_component<engine::MeshHolder>()->shared_mesh;
  const auto& vertices = mesh.vertices_ref();
  const std::vector<engine::Color> colours = mesh.colors();
  ASSERT_EQ(vertices.size(), 8u);
  ASSERT_EQ(colours.size(), 8u);
  const std::vector<engine::Vector3> quad = engine::Mesh::quad()->vertices();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const engine::Vector3 local = quad[i % quad.size()];
    EXPECT_EQ(colours[i], local.y > 0 ? engine::Color::white() : engine::Color::black()) << i;
  }
  // The second tuft (farther) is drawn first.
  const std::vector<uint32_t> indices = mesh.triangles(0);
  ASSERT_EQ(indices.size(), 12u);
  for (int k = 0; k < 6; ++k) EXPECT_GE(indices[static_cast<std::size_t>(k)], 4u) << k;
  for (int k = 6; k < 12; ++k) EXPECT_LT(indices[static_cast<std::size_t>(k)], 4u) << k;
  const auto* renderer = object.get_component<engine::MeshRenderer>();
  EXPECT_EQ(renderer->cast_shadows, engine::ShadowCasting::off);
  EXPECT_TRUE(renderer->receive_shadows);
  ASSERT_NE(renderer->shared_material(), nullptr);
  EXPECT_NE(renderer->shared_material(), scene.material) << "each group draws with its own copy";
  // Centre of the combined vertices at depth 6.5 + 30 = 36.5 from the camera.
  EXPECT_EQ(renderer->shared_material()->render_queue, 4036);
  grass.EnableShadows(false);
  EXPECT_FALSE(renderer->receive_shadows);
}

TEST(GrassBatching, FakeGrassIsOneMeshShiftedDownRebuiltOnRequest) {
  GrassScene scene;
  scene.camera->transform()->set_euler_angles({0, 0, 0});
  engine::SceneObject& fakes = engine::SceneObject::create("fake");
  scene.parent = &fakes;
  scene.Tuft({2, 0, 0});
  scene.Tuft({-2, 0, 4});
  BatchingFake fake;
  fake.AddFake(nullptr);
  EXPECT_EQ(fake.FakeCount(), 0u);
  fake.AddFake(&fakes);
  ASSERT_EQ(fake.FakeCount(), 2u);
  fake.CreateFakeMesh(*scene.camera, {0, 5, 0});
  engine::SceneObject* built = fake.LastObject();
  ASSERT_NE(built, nullptr);
  const engine::Mesh& mesh = *built->get_component<engine::MeshHolder>()->shared_mesh;
  EXPECT_TRUE(mesh.colors().empty());
  // Up is (camera up + (0, 1, 0)) normalised = (0, 1, 0) whatever the
  // caller asks; every vertex sits 1.5 lower than the tuft's own.
  const std::vector<engine::Vector3> quad = engine::Mesh::quad()->vertices();
  EXPECT_NEAR(mesh.vertices_ref()[0].y, quad[0].y - 1.5f, 1e-5f);
  const std::vector<engine::Vector3> firstVertices = mesh.vertices_ref();
  const engine::Handle<engine::SceneObject> firstObject(built);
  // The fake meshes in the scene: the one current object, never a leftover.
  const std::string meshName = "Grass_" + scene.camera->scene_object()->name();
  auto fakeMeshes = [&] {
    std::size_t n = 0;
    for (const engine::MeshHolder* holder : engine::find_all<engine::MeshHolder>(true))
      n += holder->scene_object()->name() == meshName;
    return n;
  };
  EXPECT_EQ(fakeMeshes(), 1u);
  // A rebuild destroys the old object (its handle no longer resolves, which
  // a reused address cannot fake) and makes one new mesh, the same whatever
  // up the caller asks for.
  fake.CreateFakeMesh(*scene.camera, {0, 1, 0});
  EXPECT_EQ(firstObject.get(), nullptr) << "a rebuild replaces the object";
  engine::SceneObject* rebuilt = fake.LastObject();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->get_component<engine::MeshHolder>()->shared_mesh->vertices_ref(), firstVertices);
  EXPECT_EQ(fakeMeshes(), 1u);
  fake.Destroy();
  EXPECT_EQ(fakeMeshes(), 0u);
  EXPECT_EQ(fake.LastObject(), nullptr);
}

}  // namespace
