// Transparent objects ordered once before the first frame: each active
// object with a renderer takes its own material copy with a queue from 2000
// on, by name or by depth.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/testing/world.h"
#include "render/scene/CameraSort.h"

namespace {

using ZarizadirEzoder::CameraSort;

// Both pointers are borrowed from the scene, so a Drawn is of use only while the test's World
// lives.
struct Drawn {
  engine::SceneObject* object;
  engine::MeshRenderer* renderer;
};

Drawn MakeDrawn(const std::string& name, engine::Vector3 position, const std::shared_ptr<engine::Material>& shared) {
  engine::SceneObject& object = engine::SceneObject::create(name);
  object.transform().set_position(position);
  auto& renderer = object.add_component<engine::MeshRenderer>();
  renderer.set_shared_material(shared);
  return {&object, &renderer};
}

TEST(CameraSortTest, ByNameGivesQueuesInAlphabeticalOrder) {
  engine::testing::World world;
  auto shared = std::make_shared<engine::Material>(nullptr);
  // Made in the order C, A, B and with depths that would sort B, A, C, so neither creation order
  // nor depth can pass for the order by name.
  const Drawn c = MakeDrawn("Cloud C", {0, 0, 0}, shared);
  const Drawn a = MakeDrawn("Cloud A", {0, 0, 5}, shared);
  const Drawn b = MakeDrawn("Cloud B", {0, 0, 9}, shared);
  const Drawn hidden = MakeDrawn("Cloud 0", {0, 0, 1}, shared);
  // "Cloud 0" sorts before "Cloud A"; if inactive objects counted, it would take 2000 and push the
  // others up by one.
  hidden.object->set_active(false);
  // An object without a renderer has no material to queue and must not add an entry.
  engine::SceneObject::create("Bare");

  engine::SceneObject& sorter = engine::SceneObject::create("Sorter");
  auto& sort = sorter.add_component<CameraSort>();
  // The choice has to be made before the first frame, which does the ordering.
  sort.ByName = true;
  world.frame();

  ASSERT_EQ(sort.materials.size(), 3u);
  EXPECT_EQ(a.renderer->shared_material()->render_queue, 2000);
  EXPECT_EQ(b.renderer->shared_material()->render_queue, 2001);
  EXPECT_EQ(c.renderer->shared_material()->render_queue, 2002);
  // Each object has its own copy; the inactive one keeps the shared material.
  EXPECT_NE(a.renderer->shared_material(), shared);
  EXPECT_NE(a.renderer->shared_material(), b.renderer->shared_material());
  EXPECT_EQ(hidden.renderer->shared_material(), shared);
  // The shared material's queue is untouched, which shows that the numbers went to the copies.
  EXPECT_EQ(shared->render_queue, -1);
}

TEST(CameraSortTest, ByDepthTheFarthestAlongTheViewComesFirst) {
  engine::testing::World world;
  auto shared = std::make_shared<engine::Material>(nullptr);
  const Drawn near = MakeDrawn("Near", {0, 0, 1}, shared);
  const Drawn far = MakeDrawn("Far", {0, 0, 30}, shared);
  const Drawn middle = MakeDrawn("Middle", {0, 0, 12}, shared);
  engine::SceneObject& sorter = engine::SceneObject::create("Sorter");
  // ByName stays at its default here, which orders by depth: z = 30 gets 2000, 12 gets 2001 and 1
  // gets 2002.
  auto& sort = sorter.add_component<CameraSort>();
  world.frame();
  EXPECT_EQ(far.renderer->shared_material()->render_queue, 2000);
  EXPECT_EQ(middle.renderer->shared_material()->render_queue, 2001);
  EXPECT_EQ(near.renderer->shared_material()->render_queue, 2002);
  // The list itself is in drawing order too, with the object first in each pair.
  EXPECT_EQ(sort.materials.front().first.get(), far.object);
}

}  // namespace
