// The renderer reads its renderers, lights and listeners from lists of what
// exists rather than walking the scenes: what a walk skips stays undrawn,
// and where order shows it is the walk's.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <typeinfo>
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

// A quad out of the view comes into it in each way a renderer's box can
// change (the camera keeps boxes from frame to frame): it is drawn and told
// it is seen in the very next frame, and goes out of the picture again when
// the change is undone.
TEST_F(RenderTest, ARendererComesIntoViewHoweverItsBoxChanges) {
  RenderTestHelper::add_camera({0, 0, -10}, true, 2);
  auto red = RenderTestHelper::material("Engine/Unlit", {1, 0, 0, 1});
  auto far_quad = [] {
    auto m = Mesh::quad();
    auto v = m->vertices();
    for (auto& p : v) p.x += 500;
    m->set_vertices(v);
    m->recalculate_bounds();
    return m;
  };
  // Each case starts with the quad 300 to the right of the view (or its mesh
  // 500 to the right), its parent at `parent_at`.
  struct Case {
    const char* name;
    float parent_at;
    bool child, far_mesh;
    std::function<void(MeshRenderer&, SceneObject& parent)> into_view, out_of_view;
  };
  auto shift_mesh = [](MeshRenderer& r, float dx) {
    Mesh* m = r.get_component<MeshHolder>()->shared_mesh.get();
    auto v = m->vertices();
    for (auto& p : v) p.x += dx;
    m->set_vertices(v);
    m->recalculate_bounds();
  };
  const std::vector<Case> cases = {
      {"its own position", 0, false, false,
       [](MeshRenderer& r, SceneObject&) { r.transform()->set_local_position({0, 0, 0}); },
       [](MeshRenderer& r, SceneObject&) { r.transform()->set_local_position({300, 0, 0}); }},
      {"its parent's position", 300, true, false,
       [](MeshRenderer&, SceneObject& parent) { parent.transform().set_local_position({0, 0, 0}); },
       [](MeshRenderer&, SceneObject& parent) { parent.transform().set_local_position({300, 0, 0}); }},
      {"its parent", -300, false, false,
       [](MeshRenderer& r, SceneObject& parent) { r.transform()->set_parent(&parent.transform(), false); },
       [](MeshRenderer& r, SceneObject&) { r.transform()->set_parent(nullptr, false); }},
      {"its mesh's vertices", 0, false, true, [&](MeshRenderer& r, SceneObject&) { shift_mesh(r, -500); },
       [&](MeshRenderer& r, SceneObject&) { shift_mesh(r, 500); }},
      // The quad's vertices in view, its box put out of it and back.
      {"its mesh's box", 0, false, false,
       [](MeshRenderer& r, SceneObject&) { r.get_component<MeshHolder>()->shared_mesh->recalculate_bounds(); },
       [](MeshRenderer& r, SceneObject&) {
         r.get_component<MeshHolder>()->shared_mesh->set_bounds(Bounds({500, 0, 0}, {1, 1, 1}));
       }},
      {"its mesh", 0, false, true,
       [](MeshRenderer& r, SceneObject&) { r.get_component<MeshHolder>()->shared_mesh = Mesh::quad(); },
       [&](MeshRenderer& r, SceneObject&) { r.get_component<MeshHolder>()->shared_mesh = far_quad(); }},
      {"its mesh holder", 0, false, true,
       [](MeshRenderer& r, SceneObject&) {
         destroy_now(r.get_component<MeshHolder>());
         r.scene_object()->add_component<MeshHolder>().shared_mesh = Mesh::quad();
       },
       [&](MeshRenderer& r, SceneObject&) { r.get_component<MeshHolder>()->shared_mesh = far_quad(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& parent = SceneObject::create("Parent");
    parent.transform().set_local_position({c.parent_at, 0, 0});
    MeshRenderer& r = RenderTestHelper::add_mesh("Quad", Mesh::quad(), red, {300, 0, 0});
    if (c.child) r.transform()->set_parent(&parent.transform(), false);
    if (c.child) r.transform()->set_local_position({0, 0, 0});
    if (std::string(c.name) == "its mesh's box") {
      r.transform()->set_local_position({0, 0, 0});
      c.out_of_view(r, parent);
    }
    if (c.far_mesh) {
      r.transform()->set_local_position({0, 0, 0});
      r.get_component<MeshHolder>()->shared_mesh = far_quad();
    }
    std::vector<std::string> log;
    r.scene_object()->add_component<OrderRecorder>().log = &log;
    auto centre_red = [&] {
      const Image img = helper().render();
      return img.pixel(img.width / 2, img.height / 2)[0];
    };
    EXPECT_EQ(centre_red(), 0) << "out of view at first";
    c.into_view(r, parent);
    EXPECT_GT(centre_red(), 200) << "drawn once in view";
    EXPECT_TRUE(r.is_visible());
    c.out_of_view(r, parent);
    EXPECT_EQ(centre_red(), 0) << "gone again";
    EXPECT_FALSE(r.is_visible());
    EXPECT_EQ(log, (std::vector<std::string>{"draw Quad", "seen Quad", "unseen Quad"}));
    destroy_now(r.scene_object());
    destroy_now(&parent);
  }
}

// The renderer index against a scan of every mesh renderer: after every
// round of moves, mesh swaps, mesh edits, box changes, holders replaced,
// renderers made and destroyed, the index hands out exactly the renderers
// whose box meets the query box, each with its box as it is now. Among them
// a pile of empty meshes at one point, children of moving parents, boxes
// spanning many cells, boxes far out and one box that is not finite.
TEST_F(RenderTest, TheRendererIndexHandsOutWhatAScanOfEveryRendererWould) {
  std::mt19937 random(87);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  auto sized_quad = [&](float size) {
    auto m = Mesh::quad();
    auto v = m->vertices();
    for (auto& p : v) p = p * size;
    m->set_vertices(v);
    return m;
  };
  std::vector<std::shared_ptr<Mesh>> meshes = {Mesh::quad(), Mesh::cube(), sized_quad(40), sized_quad(900),
                                               std::make_shared<Mesh>()};
  auto unbounded = std::make_shared<Mesh>();
  unbounded->set_bounds(Bounds(Vector3::zero(), Vector3(INFINITY, INFINITY, INFINITY)));
  meshes.push_back(unbounded);

  std::vector<SceneObject*> parents;
  for (int i = 0; i < 6; ++i) {
    parents.push_back(&SceneObject::create("Parent"));
    parents.back()->transform().set_local_position({uniform(-3000, 3000), 0, uniform(-3000, 3000)});
  }
  std::vector<Handle<MeshRenderer>> made;
  auto make = [&](bool piled) {
    const auto& mesh = piled ? meshes[4] : meshes[random() % (meshes.size() - 1)];
    const Vector3 at = piled ? Vector3::zero() : Vector3(uniform(-5000, 5000), uniform(-50, 50), uniform(-5000, 5000));
    MeshRenderer& r = RenderTestHelper::add_mesh("Item", mesh, nullptr, at);
    if (!piled && chance(25)) r.transform()->set_parent(&parents[random() % parents.size()]->transform(), true);
    made.emplace_back(&r);
  };
  for (int i = 0; i < 120; ++i) make(true);
  for (int i = 0; i < 300; ++i) make(false);
  make(false);
  made.back()->get_component<MeshHolder>()->shared_mesh = unbounded;

  struct Query {
    Bounds box;
  };
  auto meets = [](const Bounds& b, const void* q) { return static_cast<const Query*>(q)->box.intersects(b); };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (int k = 0; k < 30; ++k) {
      Handle<MeshRenderer>& h = made[random() % made.size()];
      MeshRenderer* r = h.get();
      if (!r) continue;
      MeshHolder* holder = r->get_component<MeshHolder>();
      switch (random() % 8) {
        case 0: r->transform()->set_local_position({uniform(-5000, 5000), uniform(-50, 50), uniform(-5000, 5000)}); break;
        case 1: parents[random() % parents.size()]->transform().set_local_position({uniform(-3000, 3000), 0, uniform(-3000, 3000)}); break;
        case 2: if (holder) holder->shared_mesh = meshes[random() % meshes.size()]; break;
        case 3: if (holder && holder->shared_mesh && holder->shared_mesh != unbounded) holder->mesh()->set_vertices(sized_quad(uniform(1, 300))->vertices()); break;
        case 4: if (holder && holder->shared_mesh && holder->shared_mesh != unbounded) holder->mesh()->set_bounds(Bounds({uniform(-900, 900), 0, uniform(-900, 900)}, {uniform(0, 60), 1, uniform(0, 60)})); break;
        case 5: destroy_now(r->scene_object()); break;
        case 6:
          if (holder) destroy_now(holder);
          if (chance(70)) r->scene_object()->add_component<MeshHolder>().shared_mesh = meshes[random() % meshes.size()];
          break;
        default: make(chance(30)); break;
      }
    }
    for (int q = 0; q < 4; ++q) {
      Query query{Bounds({uniform(-5000, 5000), 0, uniform(-5000, 5000)}, {uniform(10, 2500), uniform(1, 100), uniform(10, 2500)})};
      if (q == 0) query.box = Bounds(Vector3::zero(), {1, 1, 1});  // the pile
      std::vector<detail::RendererCandidate> candidates;
      detail::renderers_where(meets, &query, candidates);
      std::set<const Renderer*> handed;
      for (const detail::RendererCandidate& c : candidates) {
        if (!c.has_box) continue;
        handed.insert(c.renderer);
        Bounds now;
        ASSERT_TRUE(c.renderer->draw_bounds(now));
        // Bit for bit (the box that is not finite has NaNs).
        EXPECT_EQ(std::memcmp(&now, &c.box, sizeof(Bounds)), 0) << "the box as it is now";
      }
      std::set<const Renderer*> scanned;
      for (Renderer* r : Existing<Renderer>::all()) {
        Bounds b;
        if (typeid(*r) == typeid(MeshRenderer) && r->scene_object() && r->draw_bounds(b) && meets(b, &query))
          scanned.insert(r);
      }
      EXPECT_EQ(handed, scanned) << "query " << q;
    }
  }
}

}  // namespace
}  // namespace render_test
