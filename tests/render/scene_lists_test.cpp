// The renderer reads its renderers, lights and listeners from lists of what
// exists rather than walking the scenes: what a walk skips stays undrawn,
// and where order shows it is the walk's.
#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

struct OrderRecorder : Behaviour, CameraListener {
  std::vector<std::string>* log = nullptr;
  void on_before_render(Camera&) override { log->push_back("draw " + scene_object()->name()); }
  void on_visibility(bool v) override { log->push_back(std::string(v ? "seen " : "unseen ") + scene_object()->name()); }
};

// Four red quads side by side, each left out of the picture in its own way
// (the first stays drawn): its area of the picture is the background.
TEST_F(RenderTest, RenderersAWalkOfTheScenesWouldSkipAreNotDrawn) {
  RenderTestHelper::add_camera({0, 0, -10}, true, 2);
  auto red = RenderTestHelper::material("Engine/Unlit", {1, 0, 0, 1});
  std::vector<MeshRenderer*> quads;
  for (int i = 0; i < 4; ++i)
    quads.push_back(&RenderTestHelper::add_mesh("Quad", Mesh::quad(), red, {static_cast<float>(i) - 1.5f, 0, 0}));
  auto& holder = SceneObject::create("Holder");
  quads[1]->transform()->set_parent(&holder.transform());
  holder.set_active(false);                                       // an inactive parent
  quads[2]->scene_object()->flags = ObjectFlags::hidden_transient;  // hidden from lookups
  destroy(quads[3]->scene_object(), 10);                          // waiting for destruction
  // A prefab's prototype of a quad over the whole picture is never drawn.
  auto prefab = Prefab::from_json(Json::parse(R"({"format":"engine.prefab/1","root":{"name":"Proto",
      "components":[{"type":"MeshHolder"},{"type":"MeshRenderer"}]}})"),
                                  "proto.prefab.json");
  ASSERT_TRUE(prefab && prefab->root()->get_component<MeshRenderer>());
  prefab->root()->get_component<MeshHolder>()->shared_mesh = Mesh::quad();
  prefab->root()->get_component<MeshRenderer>()->set_shared_material(red);
  prefab->root()->transform().set_local_scale({8, 8, 1});

  const Image img = helper().render();
  const int row = img.height / 2;
  EXPECT_GT(img.pixel(img.width / 8, row)[0], 200) << "the first quad is drawn";
  for (int i = 1; i < 4; ++i) EXPECT_EQ(img.pixel((2 * i + 1) * img.width / 8, row)[0], 0) << "quad " << i;
  EXPECT_FALSE(quads[1]->is_visible());
  EXPECT_FALSE(quads[2]->is_visible());
}

// Listeners made in one order and arranged in another are told in the
// arrangement's order (the scene's roots, then each object before its
// children), for the drawing and for the visibility changes.
TEST_F(RenderTest, ListenersAreToldInTheOrderOfTheScenes) {
  RenderTestHelper::add_camera({0, 0, -10}, true, 2);
  auto red = RenderTestHelper::material("Engine/Unlit", {1, 0, 0, 1});
  std::vector<std::string> log;
  auto add = [&](const char* name, Vector3 at) {
    MeshRenderer& r = RenderTestHelper::add_mesh(name, Mesh::quad(), red, at, {0.3f, 0.3f, 1});
    r.scene_object()->add_component<OrderRecorder>().log = &log;
    return r.scene_object();
  };
  SceneObject* c = add("C", {0.5f, 0, 0});
  SceneObject* a = add("A", {-0.5f, 0, 0});
  SceneObject* b = add("B", {0, 0.5f, 0});
  SceneObject* a_child = add("A1", {-0.5f, 0.5f, 0});
  a->transform().move_to_first();
  a_child->transform().set_parent(&a->transform());
  c->transform().move_to_last();  // roots: A (with A1), B, C

  helper().render();
  EXPECT_EQ(log, (std::vector<std::string>{"draw A", "draw A1", "draw B", "draw C", "seen A", "seen A1", "seen B",
                                           "seen C"}));
  log.clear();
  b->transform().set_position({0, 40, 0});
  c->transform().set_position({0, -40, 0});
  helper().render();
  EXPECT_EQ(log, (std::vector<std::string>{"draw A", "draw A1", "unseen B", "unseen C"}));
}

}  // namespace
}  // namespace render_test
