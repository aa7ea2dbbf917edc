// The scene-object helpers: node searches by name and path, subtree walks,
// layers, shadows, component copies, and the interface coordinates.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/testing/world.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "tests/ui_framework/framework_fixture.h"
#include "ui/framework/InterfaceToolkit.h"
#include "ui/framework/Localize.h"
#include "ui/framework/ObzetHelpers.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"

namespace framework_test {
namespace {

using engine::SceneObject;
using engine::Transform;

// Plain scene objects in a world of their own, without the interface that FrameworkTest brings.
// Each test gets a new fixture, so trees built by one test do not turn up in the searches of the
// next.
class SceneTest : public ::testing::Test {
 protected:
  SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
    return SceneObject::create(name, parent ? &parent->transform() : nullptr);
  }
  engine::testing::World world_;
};

// Root
//   A (inactive)
//     B
//       C
//   B
//   X
//     A
//       B
TEST_F(SceneTest, PathSearchesEachPartBelowThePreviousOne) {
  SceneObject& root = Make("Root");
  SceneObject& a = Make("A", &root);
  SceneObject& ab = Make("B", &a);
  SceneObject& abc = Make("C", &ab);
  // This B is nearer to the root but comes after A among its children, so no path below is
  // expected to find it: it tells depth first from breadth first.
  Make("B", &root);
  SceneObject& x = Make("X", &root);
  SceneObject& xa = Make("A", &x);
  SceneObject& xab = Make("B", &xa);
  a.set_active(false);
  Transform* r = &root.transform();

  // Each part is looked for anywhere below the node found for the part before it, not just among
  // its direct children: X/B finds X, then goes down through X's own A to reach xab.
  struct Case {
    const char* path;
    SceneObject* expected;
  } cases[] = {
      {"A/B", &ab},                     // B under the first A (inactive nodes are searched too)
      {"A//B", &ab},                    // an empty part is skipped
      {"/A/B/", &ab},                   // and so are leading and trailing separators
      {"B", &ab},                       // depth first: A's subtree comes before the root's second child
      {"A/B/C", &abc},  {"X/B", &xab},  // B searched below X only
      {"C/B", nullptr},                 // nothing named B below C
      {"Q/B", nullptr},                 // a missing part ends the walk
  };
  for (const Case& c : cases)
    EXPECT_EQ(TransformHelpers::FindIncludingInactive(r, c.path),
              c.expected ? &c.expected->transform() : nullptr)
        << c.path;
  EXPECT_EQ(TransformHelpers::FindIncludingInactive(nullptr, "A"), nullptr);
}

TEST_F(SceneTest, SearchNeverReturnsItsStartAndTakesEmptyNamesAsTheyAre) {
  SceneObject& root = Make("Same");
  SceneObject& child = Make("Other", &root);
  SceneObject& same = Make("Same", &child);
  SceneObject& unnamed = Make("", &root);
  EXPECT_EQ(TransformHelpers::FindIncludingInactive(&root.transform(), "Same"), &same.transform());
  EXPECT_EQ(TransformHelpers::FindIncludingInactive(&same.transform(), "Same"), nullptr);
  // No parts at all: one search for the name as written.
  EXPECT_EQ(TransformHelpers::FindIncludingInactive(&root.transform(), ""), &unnamed.transform());
  // A lone separator has no parts either, so the name looked for is the separator itself, and no
  // node is called that.
  EXPECT_EQ(TransformHelpers::FindIncludingInactive(&root.transform(), "/"), nullptr);
}

TEST_F(SceneTest, SearchesReachTheirDepthLimitAndNoFurther) {
  // A chain 1001 levels below the root: "N1" … "N1001".
  SceneObject& root = Make("Root");
  // chain[i] is the node i + 1 levels below the root, so chain[999] is N1000, the last one a
  // single search reaches.
  std::vector<SceneObject*> chain;
  SceneObject* parent = &root;
  for (int level = 1; level <= 1001; ++level) {
    parent = &Make(std::string("N").append(std::to_string(level)), parent);
    chain.push_back(parent);
  }
  Transform* r = &root.transform();
  EXPECT_EQ(TransformHelpers::FindIncludingInactive(r, "N1000"), &chain[999]->transform());
  // One level past the limit. Counted from N1 the same node is just 1000 levels down, which is why
  // the path N1/N1001 does reach it.
  EXPECT_EQ(TransformHelpers::FindIncludingInactive(r, "N1001"), nullptr);
  // The search restarts its count below each part of a path.
  EXPECT_EQ(TransformHelpers::FindIncludingInactive(r, "N1/N1001"), &chain[1000]->transform());

  // Collecting every match stops at 999 levels.
  chain[998]->set_name("Deep");  // level 999
  // One level too deep for the collecting search. The renaming waits until here because the
  // searches above need N1000 under its old name.
  chain[999]->set_name("Deep");  // level 1000
  chain[4]->set_name("Deep");    // level 5
  auto all = TransformHelpers::FindAllIncludingInactive(r, "Deep");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], &chain[4]->transform());
  EXPECT_EQ(all[1], &chain[998]->transform());
}

TEST_F(SceneTest, WalksAndAncestors) {
  SceneObject& root = Make("Root");
  SceneObject& a = Make("A", &root);
  SceneObject& a1 = Make("A1", &a);
  SceneObject& b = Make("B", &root);
  b.add_component<engine::BoxCollider>();
  a1.add_component<engine::BoxCollider>();
  root.add_component<engine::BoxCollider>();
  a.set_active(false);

  std::vector<std::string> seen;
  // Returning false ends the whole walk, not just the branch: B is not visited although it is A's
  // sibling. Visit hands that false on as its own result.
  auto record = [&](Transform& t) {
    seen.push_back(t.scene_object()->name());
    return t.scene_object()->name() != "A1";
  };
  EXPECT_FALSE(TransformHelpers::Visit(&root.transform(), record));
  EXPECT_EQ(seen, (std::vector<std::string>{"Root", "A", "A1"})) << "stops at the first false";
  EXPECT_TRUE(TransformHelpers::Visit(&root.transform(), {}));

  // Children before their parent, inactive nodes included, the parent too.
  auto with = TransformHelpers::FindAllChildrenWithComponent<engine::BoxCollider>(&root.transform());
  EXPECT_EQ(with, (std::vector<Transform*>{&a1.transform(), &b.transform(), &root.transform()}));

  EXPECT_TRUE(TransformHelpers::HasParent(&a1.transform(), &root.transform()));
  EXPECT_FALSE(TransformHelpers::HasParent(&a1.transform(), &a1.transform()))
      << "a node is not its own parent";
  EXPECT_FALSE(TransformHelpers::HasParent(&a1.transform(), &b.transform()));
  EXPECT_FALSE(TransformHelpers::HasParent(&a1.transform(), static_cast<const Transform*>(nullptr)));
  EXPECT_TRUE(TransformHelpers::HasParent(&a1.transform(), "Root"));
  EXPECT_FALSE(TransformHelpers::HasParent(&a1.transform(), "A1"));
}

TEST_F(SceneTest, MainColourOfMeshesIsScaledDownToNinetyNineLevels) {
  // The shader is looked up by name, so the content folder has to be set and the shaders loaded
  // before find is called.
  engine::Resources::init(std::string(HEXMARCH_SOURCE_DIR) + "/content");
  engine::Shader::reload();
  auto shader = engine::Shader::find("Engine/Unlit");
  ASSERT_TRUE(shader && shader->has_property("_Color"));
  auto shared = std::make_shared<engine::Material>(shader);
  shared->set_color({0.8f, 0.6f, 0.4f, 1.0f});

  SceneObject& root = Make("Root");
  // chain[i] is i levels below the root, the root itself being chain[0]. Meshes go to levels 0, 99
  // and 100: the two ends of the range that is recoloured and the first level past it.
  std::vector<SceneObject*> chain{&root};
  for (int level = 1; level <= 100; ++level)
    chain.push_back(&Make(std::string("L").append(std::to_string(level)), chain.back()));
  // A node needs both parts to be recoloured: NoHolder below has the renderer alone and keeps its
  // colour. The renderers all start from one shared material.
  auto give_mesh = [&](SceneObject& o) {
    o.add_component<engine::MeshHolder>();
    o.add_component<engine::MeshRenderer>().set_shared_material(shared);
  };
  for (int level : {0, 99, 100}) give_mesh(*chain[level]);
  SceneObject& renderer_only = Make("NoHolder", &root);
  renderer_only.add_component<engine::MeshRenderer>().set_shared_material(shared);

  TransformHelpers::MultiplyMeshMaterialMainColour(&root.transform(), 0.5f);
  // Reads the renderer's own view of its material: 0.8 * 0.5 = 0.4 where the call reached it,
  // while shared keeps 0.8. Scaling the shared material itself would change level 100 as well.
  auto colour = [](SceneObject& o) { return o.get_component<engine::MeshRenderer>()->material()->color(); };
  EXPECT_EQ(colour(*chain[0]), (engine::Color{0.4f, 0.3f, 0.2f, 0.5f})) << "alpha included";
  EXPECT_EQ(colour(*chain[99]), (engine::Color{0.4f, 0.3f, 0.2f, 0.5f}));
  EXPECT_EQ(colour(*chain[100]), (engine::Color{0.8f, 0.6f, 0.4f, 1.0f}))
      << "100 levels below is not touched";
  EXPECT_EQ(colour(renderer_only), (engine::Color{0.8f, 0.6f, 0.4f, 1.0f}))
      << "a renderer without a mesh holder";
  EXPECT_EQ(shared->color(), (engine::Color{0.8f, 0.6f, 0.4f, 1.0f})) << "the shared material is left alone";
}

TEST_F(SceneTest, LayersShadowsAndCopies) {
  engine::Layers::set_name(11, "Particles");
  engine::Layers::set_name(12, "Vistra");
  SceneObject& root = Make("Root");
  SceneObject& particles = Make("Sparks", &root);
  SceneObject& below_particles = Make("Spark", &particles);
  SceneObject& plain = Make("Plain", &root);
  particles.layer = 11;
  // Layer 0 and not 11, so that the check below tells a skipped subtree from a test of each node's
  // own layer.
  below_particles.layer = 0;

  ObzetHelpers::SetLayerRecursivelyExcludeParticles(root, 12);
  EXPECT_EQ(root.layer, 12);
  EXPECT_EQ(plain.layer, 12);
  EXPECT_EQ(particles.layer, 11);
  EXPECT_EQ(below_particles.layer, 0) << "the particles' whole subtree keeps its layers";
  ObzetHelpers::SetLayerRecursively(root, 4);
  EXPECT_EQ(below_particles.layer, 4);

  auto& shown = plain.add_component<engine::MeshRenderer>();
  SceneObject& hidden = Make("Hidden", &root);
  auto& skipped = hidden.add_component<engine::MeshRenderer>();
  hidden.set_active(false);
  ObzetHelpers::RecursiveShadowsOff(root);
  EXPECT_FALSE(shown.receive_shadows);
  EXPECT_TRUE(skipped.receive_shadows) << "inactive objects are not searched";

  EXPECT_EQ(ObzetHelpers::FullHierarchyName(below_particles), "Root/Sparks/Spark");

  auto& box = plain.add_component<engine::BoxCollider>();
  box.size = {3, 4, 5};
  box.center = {1, 2, 3};
  // Given an object, CopyComponent adds a new component to it, here to an inactive one. Given a
  // component, as with other below, it overwrites that one's values and returns the same
  // component.
  auto* copy = dynamic_cast<engine::BoxCollider*>(ObzetHelpers::CopyComponent(box, hidden));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->scene_object(), &hidden);
  EXPECT_EQ(copy->size, (engine::Vector3{3, 4, 5}));
  EXPECT_EQ(copy->center, (engine::Vector3{1, 2, 3}));
  auto& other = root.add_component<engine::BoxCollider>();
  EXPECT_EQ(&ObzetHelpers::CopyComponent(box, other), &other);
  EXPECT_EQ(other.size, (engine::Vector3{3, 4, 5}));
  // The names were set through static calls and would otherwise outlast this test.
  engine::Layers::reset();
}

// ---- interface coordinates -----------------------------------------------------------

class VistraTest : public FrameworkTest {
 protected:
  // The scale is cached outside the fixture, so a value left by an earlier test has to be dropped
  // once Make has set up the 400 by 200 screen.
  void SetUp() override {
    Make(400, 200);
    VistraHelpers::ResetUIScale();
  }
};

TEST_F(VistraTest, ScreenPositionsMeasuredFromEachAnchor) {
  // One interface unit per pixel: w = 200, h = 100.
  const engine::Vector3 p{10, 20, 3};
  // For left and bottom the half size is added, 10 + 200 = 210 and 20 + 100 = 120; for right and
  // top the coordinate is taken from it, 200 - 10 = 190 and 100 - 20 = 80. Left, Right, Top and
  // Bottom change one axis only, z is passed on, and a value that names no side acts like Center.
  struct Case {
    AnchorSide side;
    engine::Vector3 expected;
  } cases[] = {
      {AnchorSide::BottomLeft, {210, 120, 3}},
      {AnchorSide::Left, {210, 20, 3}},
      {AnchorSide::TopLeft, {210, 80, 3}},
      {AnchorSide::Top, {10, 80, 3}},
      {AnchorSide::TopRight, {190, 80, 3}},
      {AnchorSide::Right, {190, 20, 3}},
      {AnchorSide::BottomRight, {190, 120, 3}},
      {AnchorSide::Bottom, {10, 120, 3}},
      {AnchorSide::Center, p},
      {static_cast<AnchorSide>(42), p},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VistraHelpers::ScreenPositionToAnchor(p, c.side), c.expected)
        << engine::EnumNames<AnchorSide>::to_string(c.side);
  EXPECT_EQ(VistraHelpers::ScreenPositionToAnchor({0, 0, 0}, AnchorSide::TopRight),
            (engine::Vector3{200, 100, 0}));
}

TEST_F(VistraTest, InterfaceScaleIsCachedUntilTheScreenChangesOrItIsReset) {
  EXPECT_FLOAT_EQ(VistraHelpers::UIScale(), 1.0f);
  EXPECT_EQ(VistraHelpers::UIHeight(), 200);
  // The root keeps 200 units while the screen doubles: two pixels a unit.
  engine::Screen::set_size(800, 400);
  EXPECT_FLOAT_EQ(VistraHelpers::UIScale(), 2.0f);
  // A change of the camera's viewport alone is not seen until a reset.
  ui().camera().rect.height = 0.5f;
  // A fresh scale would be 1 by now: half of 400 pixels is 200, over the root's 200 units. The old
  // 2 shows that the cache is still in use.
  EXPECT_FLOAT_EQ(VistraHelpers::UIScale(), 2.0f);
  VistraHelpers::ResetUIScale();
  EXPECT_FLOAT_EQ(VistraHelpers::UIScale(), 1.0f);
  // At scale 1 the anchor distances are half the screen in units.
  ui().camera().rect.height = 1;
  VistraHelpers::ResetUIScale();
  // With the whole viewport back the scale is 400 / 200 = 2, so 800 by 400 pixels make 400 by 200
  // units. Half of that is (200, 100), the same as on the smaller screen.
  EXPECT_EQ(VistraHelpers::ScreenPositionToAnchor({0, 0, 0}, AnchorSide::TopRight),
            (engine::Vector3{200, 100, 0}));
}

TEST_F(VistraTest, TheShellsToolkitFixesTheRootAndResetsTheScale) {
  InterfaceToolkit toolkit;
  // Fills the cache before the root changes; otherwise the check after FixUIRootHeight would work
  // out a new scale, 200 / 100 = 2.
  EXPECT_FLOAT_EQ(VistraHelpers::UIScale(), 1.0f);
  toolkit.FixUIRootHeight(ui().root().transform(), 100);
  EXPECT_EQ(toolkit.UIRootActiveHeight(ui().root().transform()), 100.0f);
  EXPECT_FLOAT_EQ(VistraHelpers::UIScale(), 1.0f) << "still the cached scale";
  toolkit.ResetUIScale();
  EXPECT_FLOAT_EQ(VistraHelpers::UIScale(), 2.0f);
  EXPECT_EQ(toolkit.UIRootActiveHeight(Node("Bare").transform()), std::nullopt);
}

TEST_F(VistraTest, WorldPositionsInInterfaceUnits) {
  // The interface camera stands in as the main camera: world units map to
  // the screen as the interface root scales them.
  ui().camera_object().tag = "MainCamera";
  // Starts from interface units so that the answer is known beforehand: turned into world space
  // here, the point should come back as (50.4, -30.5).
  engine::Vector3 world = ui().root().transform().transform_point({50.4f, -30.5f, 0});
  engine::Vector3 p = VistraHelpers::WorldToScreenPosition(world, false);
  EXPECT_NEAR(p.x, 50.4f, 1e-3f);
  EXPECT_NEAR(p.y, -30.5f, 1e-3f);
  engine::Vector3 rounded = VistraHelpers::WorldToScreenPosition(world, true);
  EXPECT_EQ(rounded.x, 50);
  EXPECT_EQ(rounded.y, -30) << "halves round to even";
  EXPECT_TRUE(VistraHelpers::IsWorldPositionOnScreen(world));
  // The screen reaches 200 units to either side and 100 up and down from the root's centre, so x =
  // 200 fails while (199, 99) below still passes.
  EXPECT_FALSE(VistraHelpers::IsWorldPositionOnScreen(ui().root().transform().transform_point({200, 0, 0})))
      << "the edge itself is outside";
  EXPECT_TRUE(VistraHelpers::IsWorldPositionOnScreen(ui().root().transform().transform_point({199, 99, 0})));
  // Takes pixels, not interface units: (200, 100) is the middle of the 400 by 200 screen, so the
  // ray starts at the root's own x.
  auto ray = VistraHelpers::ScreenPointToRay({200, 100, 0});
  ASSERT_TRUE(ray);
  EXPECT_NEAR(ray->origin.x, ui().root().transform().position().x, 1e-4f);
}

TEST_F(VistraTest, ButtonLabelsSpritesAndActivation) {
  engine::SceneObject& button = Node("Button");
  auto& sprite = button.add_component<engine::ui::Sprite>();
  engine::SceneObject& label_node = Node("Label", &button);
  auto& label = label_node.add_component<engine::ui::Label>();
  label.text = "kept";
  // Inactive until SetActive below, so the label lookups in between have to get through to an
  // inactive node.
  label_node.set_active(false);

  VistraHelpers::SetLocalizedName(sprite, LocalizedStringID::None, "!");
  EXPECT_EQ(label.text, "kept") << "id 0 leaves the label alone";
  VistraHelpers::SetLocalizedName(sprite, LocalizedStringID::Warning_Title, " (2)");
  EXPECT_EQ(label.text, Localize(LocalizedStringID::Warning_Title) + " (2)");
  EXPECT_EQ(VistraHelpers::GetLabel(sprite), &label) << "inactive nodes are searched";
  // The sprite passed in is where the search starts and does not count as a find; SetSprite, in
  // contrast, changes that very sprite.
  EXPECT_EQ(VistraHelpers::GetSprite(sprite), nullptr);
  VistraHelpers::SetSprite(sprite, "UI_button");
  EXPECT_EQ(sprite.sprite_name, "UI_button");

  // Activation goes through the toolkit only when the flag changes.
  VistraHelpers::SetActive(label_node, true);
  EXPECT_TRUE(VistraHelpers::GetActive(label_node));
  // Just the parent is switched off: the label's own flag stays true, while GetActive also depends
  // on the nodes above it.
  button.set_active(false);
  EXPECT_TRUE(label_node.self_active());
  EXPECT_FALSE(VistraHelpers::GetActive(label_node)) << "active means active in the hierarchy";
}

}  // namespace
}  // namespace framework_test
