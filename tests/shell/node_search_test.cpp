// Finding an interface node by name below a node.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/testing/world.h"
#include "shell/NodeSearch.h"

namespace {

using ZarizadirEzoder::FindBelow;

// Root
//   A
//     Label        (deep)
//   B (inactive)
//     Hidden
//   Label          (a child of the root, after A)
TEST(NodeSearch, ChildrenComeBeforeDeeperNodesInactiveOnesCountTheStartDoesNot) {
  engine::testing::World world;
  // The root bears the searched name itself, so a search that tested its start node would return
  // the root instead of near.
  engine::SceneObject& root = engine::SceneObject::create("Label");
  engine::SceneObject& a = engine::SceneObject::create("A", &root.transform());
  engine::SceneObject& deep = engine::SceneObject::create("Label", &a.transform());
  engine::SceneObject& b = engine::SceneObject::create("B", &root.transform());
  engine::SceneObject& hidden = engine::SceneObject::create("Hidden", &b.transform());
  // Hidden can be reached only through B, so finding it shows that the search goes on into a
  // switched-off branch.
  b.set_active(false);
  // A plain depth-first walk would meet deep, inside A, before this one.
  engine::SceneObject& near = engine::SceneObject::create("Label", &root.transform());

  EXPECT_EQ(FindBelow(&root.transform(), "Label"), &near.transform()) << "a child wins over a deeper node";
  EXPECT_EQ(FindBelow(&a.transform(), "Label"), &deep.transform());
  EXPECT_EQ(FindBelow(&root.transform(), "Hidden"), &hidden.transform()) << "inactive nodes are searched";
  EXPECT_EQ(FindBelow(&deep.transform(), "Label"), nullptr) << "the start node itself is not a match";
  EXPECT_EQ(FindBelow(&root.transform(), "Missing"), nullptr);
  // Null in gives null out, so the result of one search can be passed to the next without a check
  // between them.
  EXPECT_EQ(FindBelow(nullptr, "Label"), nullptr);
}

}  // namespace
