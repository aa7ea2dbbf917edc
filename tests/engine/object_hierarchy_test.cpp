#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/testing/hook_recorder.h"
#include "engine/testing/world.h"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using engine::testing::HookRecorder;

struct Marker : engine::Component {};
struct SpecialMarker : Marker {};

void expect_near(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class ObjectHierarchy : public ::testing::Test {
 protected:
  engine::testing::World world;
};

TEST_F(ObjectHierarchy, LookupByPathNameTagAndVisibility) {
  SceneObject& root = SceneObject::create("UIRoot");
  SceneObject& camera = SceneObject::create("UICamera", &root.transform());
  SceneObject& panel = SceneObject::create("Panel", &camera.transform());
  SceneObject& button = SceneObject::create("Button", &panel.transform());
  panel.set_active(false);
  SceneObject& hidden = SceneObject::create("Hidden");
  hidden.flags = engine::ObjectFlags::hidden_transient;
  SceneObject& player = SceneObject::create("Hero");
  player.tag = "Player";
  SceneObject& other = SceneObject::create("Hero2", &root.transform());
  other.tag = "Player";

  struct Case {
    const char* query;
    SceneObject* found;
    SceneObject* found_including_inactive;
  } cases[] = {
      {"UIRoot", &root, &root},
      {"UIRoot/UICamera", &camera, &camera},
      {"/UIRoot", &root, &root},
      {"UICamera", &camera, &camera},
      {"UIRoot/UICamera/Panel/Button", nullptr, &button},
      {"Button", nullptr, &button},
      {"UICamera/Panel", nullptr, nullptr},  // a path starts at a root
      {"UIRoot//UICamera", nullptr, nullptr},
      {"Hidden", nullptr, nullptr},
      {"Missing", nullptr, nullptr},
  };
  for (auto& c : cases) {
    EXPECT_EQ(engine::find(c.query), c.found) << c.query;
    EXPECT_EQ(engine::find_including_inactive(c.query), c.found_including_inactive) << c.query;
  }
  EXPECT_EQ(root.transform().find("UICamera/Panel/Button"), &button.transform());
  EXPECT_EQ(camera.transform().find("Panel"), &panel.transform());
  EXPECT_EQ(root.transform().find("Panel"), nullptr);
  EXPECT_EQ(engine::find_by_tag("Player"), &other);  // pre-order from the first root
  EXPECT_EQ(engine::find_all_by_tag("Player"), (std::vector<SceneObject*>{&other, &player}));
  EXPECT_EQ(engine::find_by_tag("MainCamera"), nullptr);
}

TEST_F(ObjectHierarchy, ComponentQueriesWalkTheTree) {
  SceneObject& root = SceneObject::create("R");
  SceneObject& a = SceneObject::create("A", &root.transform());
  SceneObject& b = SceneObject::create("B", &a.transform());
  auto& m_root = root.add_component<Marker>();
  auto& m_b = b.add_component<SpecialMarker>();
  auto& m_b2 = b.add_component<Marker>();
  EXPECT_EQ(b.get_component<Marker>(), &m_b);  // first of the type or derived
  EXPECT_EQ(b.get_components<Marker>(), (std::vector<Marker*>{&m_b, &m_b2}));
  EXPECT_EQ(b.get_component<SpecialMarker>(), &m_b);
  EXPECT_EQ(a.get_component<Marker>(), nullptr);
  EXPECT_EQ(root.find_component_below<Marker>(), &m_root);
  EXPECT_EQ(a.find_component_below<Marker>(), &m_b);
  EXPECT_EQ(b.find_component_above<Marker>(), &m_b);
  EXPECT_EQ(a.find_component_above<Marker>(), &m_root);
  EXPECT_EQ(root.find_components_below<Marker>(), (std::vector<Marker*>{&m_root, &m_b, &m_b2}));
  a.set_active(false);
  EXPECT_EQ(a.find_component_below<SpecialMarker>(), nullptr);
  EXPECT_EQ(a.find_component_below<SpecialMarker>(true), &m_b);
  EXPECT_EQ(root.find_components_below<Marker>().size(), 1u);
  EXPECT_EQ(engine::find_all<Marker>(), (std::vector<Marker*>{&m_root}));
  EXPECT_EQ(engine::find_all<Marker>(true).size(), 3u);
  EXPECT_EQ(engine::find_first<SpecialMarker>(), nullptr);
  a.set_active(true);
  EXPECT_EQ(engine::find_first<SpecialMarker>(), &m_b);
  EXPECT_EQ(m_b.scene_object(), &b);
  EXPECT_EQ(m_b.transform(), &b.transform());
  EXPECT_EQ(m_b.name(), "B");
}

TEST_F(ObjectHierarchy, SetParentKeepsOrResetsTheWorldPose) {
  SceneObject& p = SceneObject::create("P");
  p.transform().set_position({10, 0, 0});
  p.transform().set_rotation(Quaternion::euler(0, 90, 0));
  p.transform().set_local_scale({2, 2, 2});
  SceneObject& c = SceneObject::create("C");
  c.transform().set_position({10, 0, 5});

  c.transform().set_parent(&p.transform(), true);
  expect_near(c.transform().position(), {10, 0, 5});
  expect_near(c.transform().world_scale(), {1, 1, 1});
  // +90 about y takes +z to +x: world +z offset 5 is local -x 2.5 at scale 2.
  expect_near(c.transform().local_position(), {-2.5f, 0, 0});
  expect_near(c.transform().forward(), Vector3::forward());

  SceneObject& d = SceneObject::create("D");
  d.transform().set_local_position({1, 0, 0});
  d.transform().set_parent(&p.transform(), false);
  expect_near(d.transform().local_position(), {1, 0, 0});
  expect_near(d.transform().position(), {10, 0, -2});
  expect_near(p.transform().transform_point({1, 0, 0}), {10, 0, -2});
  expect_near(p.transform().inverse_transform_point({10, 0, -2}), {1, 0, 0});
  expect_near(p.transform().transform_direction({0, 0, 1}), {1, 0, 0});
  expect_near(p.transform().transform_vector({0, 0, 1}), {2, 0, 0});
  expect_near(p.transform().inverse_transform_vector({2, 0, 0}), {0, 0, 1});
  expect_near(p.transform().inverse_transform_direction({1, 0, 0}), {0, 0, 1});
  expect_near(p.transform().world_to_local().multiply_point(d.transform().position()), {1, 0, 0});

  d.transform().set_parent(nullptr, true);
  expect_near(d.transform().position(), {10, 0, -2});
  EXPECT_EQ(d.transform().parent(), nullptr);
}

TEST_F(ObjectHierarchy, ChildOrderAndHierarchyQueries) {
  SceneObject& p = SceneObject::create("P");
  SceneObject& a = SceneObject::create("A", &p.transform());
  SceneObject& b = SceneObject::create("B", &p.transform());
  SceneObject& c = SceneObject::create("C", &p.transform());
  SceneObject& g = SceneObject::create("G", &b.transform());
  auto names = [&] {
    std::string s;
    for (int i = 0; i < p.transform().child_count(); ++i) s += p.transform().get_child(i)->scene_object()->name();
    return s;
  };
  EXPECT_EQ(names(), "ABC");
  c.transform().move_to_first();
  EXPECT_EQ(names(), "CAB");
  c.transform().move_to_last();
  EXPECT_EQ(names(), "ABC");
  a.transform().set_child_index(1);
  EXPECT_EQ(names(), "BAC");
  EXPECT_EQ(a.transform().child_index(), 1);
  EXPECT_EQ(p.transform().get_child(7), nullptr);
  EXPECT_EQ(&g.transform().root(), &p.transform());
  EXPECT_TRUE(g.transform().is_descendant_of(&p.transform()));
  EXPECT_TRUE(g.transform().is_descendant_of(&g.transform()));
  EXPECT_FALSE(p.transform().is_descendant_of(&g.transform()));
  EXPECT_EQ(g.path(), "P/B/G");

  // A cycle is refused and changes nothing.
  p.transform().set_parent(&g.transform());
  EXPECT_EQ(p.transform().parent(), nullptr);
  EXPECT_EQ(world.count_logs(engine::log::Level::Warning, "descendant"), 1u);

  p.transform().unparent_children();
  EXPECT_EQ(p.transform().child_count(), 0);
  EXPECT_EQ(engine::Scenes::active().root_count(), 4);
  EXPECT_EQ(g.transform().parent(), &b.transform());
}

TEST_F(ObjectHierarchy, MovingUnderAnInactiveParentDisablesBehaviours) {
  SceneObject& off = SceneObject::create("Off");
  off.set_active(false);
  SceneObject& o = SceneObject::create("O");
  auto& r = o.add_component<HookRecorder>();
  engine::testing::hook_log().clear();
  o.transform().set_parent(&off.transform());
  EXPECT_FALSE(r.is_active_and_enabled());
  o.transform().set_parent(nullptr);
  EXPECT_TRUE(r.is_active_and_enabled());
  EXPECT_EQ(engine::testing::hook_log().entries(), (std::vector<std::string>{"O.disable", "O.enable"}));
}

TEST_F(ObjectHierarchy, MotionHelpers) {
  Transform& t = SceneObject::create("T").transform();
  t.translate({0, 0, 1});
  expect_near(t.position(), {0, 0, 1});
  t.rotate({0, 90, 0});
  expect_near(t.forward(), {1, 0, 0});
  t.translate({0, 0, 1});  // along its own forward
  expect_near(t.position(), {1, 0, 1});
  t.translate({0, 0, 1}, engine::Space::world);
  expect_near(t.position(), {1, 0, 2});
  t.rotate({90, 0, 0}, engine::Space::world);
  expect_near(t.up(), {0, 0, 1});

  Transform& u = SceneObject::create("U").transform();
  u.set_position({1, 0, 0});
  u.rotate_around({0, 0, 0}, {0, 1, 0}, 90);
  expect_near(u.position(), {0, 0, -1});
  u.look_at({0, 0, 10});
  expect_near(u.forward(), {0, 0, 1});
  expect_near(u.up(), {0, 1, 0});
  u.set_local_euler_angles({0, 270, 0});
  expect_near(u.local_euler_angles(), {0, 270, 0}, 1e-3f);
}

// The world matrix is kept between calls; after every kind of change above
// or at an object it is still exactly the product of the poses up its chain.
TEST_F(ObjectHierarchy, WorldMatrixIsThePoseChainAfterEveryChange) {
  auto& a = SceneObject::create("A");
  auto& b = SceneObject::create("B", &a.transform());
  auto& c = SceneObject::create("C", &b.transform());
  auto& other = SceneObject::create("Other");
  // The parent's product times the object's own pose, from the root down.
  std::function<engine::Matrix4x4(const Transform&)> chain = [&](const Transform& t) {
    const engine::Matrix4x4 local = engine::Matrix4x4::trs(t.local_position(), t.local_rotation(), t.local_scale());
    return t.parent() ? chain(*t.parent()) * local : local;
  };
  b.transform().set_local_position({1, 2, 3});
  c.transform().set_local_rotation(Quaternion::euler({10, 20, 30}));
  other.transform().set_local_scale({2, 2, 2});
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"none", [] {}},
      {"root position", [&] { a.transform().set_local_position({5, 0, -1}); }},
      {"middle rotation", [&] { b.transform().set_local_euler_angles({0, 45, 0}); }},
      {"middle scale", [&] { b.transform().set_local_scale({1, 3, 1}); }},
      {"leaf world position", [&] { c.transform().set_position({7, 7, 7}); }},
      {"root world rotation", [&] { a.transform().set_rotation(Quaternion::euler({0, 0, 90})); }},
      {"re-parent keeping the world pose", [&] { b.transform().set_parent(&other.transform()); }},
      {"re-parent keeping the local pose", [&] { b.transform().set_parent(&a.transform(), false); }},
      {"to a root", [&] { c.transform().set_parent(nullptr); }},
      {"back under", [&] { c.transform().set_parent(&b.transform(), false); }},
      {"translate and rotate", [&] {
         a.transform().translate({1, 0, 0});
         b.transform().rotate({0, 30, 0});
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // Read every level first, so that what is kept is what the change must drop.
    for (auto* o : {&a, &b, &c, &other}) (void)o->transform().local_to_world();
    change();
    for (auto* o : {&a, &b, &c, &other}) {
      EXPECT_EQ(o->transform().local_to_world(), chain(o->transform())) << o->name();
      const Transform* p = o->transform().parent();
      EXPECT_EQ(o->transform().position(),
                p ? chain(*p).multiply_point3x4(o->transform().local_position()) : o->transform().local_position())
          << o->name();
    }
  }
}

}  // namespace
