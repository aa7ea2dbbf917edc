/*
 * Loads glTF models as prefabs and checks the node tree, meshes, materials, axis conversion and
 * animation clips, then renders or plays an instance. ModelTest gives each test its own copy of
 * the committed placeholder models, so sidecars can be replaced and broken files added without
 * touching the source tree. A test that changes a file calls Resources::init again before loading
 * it. Prefabs are inspected directly, and instantiate makes the copy that is drawn or animated.
 */
#include "hexmarch_source_dir.h"
#include "engine/anim/animation.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/model.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

namespace fs = std::filesystem;

class ModelTest : public RenderTest {
 protected:
  // The base fixture goes first because the copy needs its world and content root.
  void SetUp() override {
    RenderTest::SetUp();
    // A skip inside the base SetUp returns from that function only, so without this check the
    // setup would carry on in a skipped test.
    if (IsSkipped()) return;
    // The generator's output, as committed under content/.
    fs::copy(fs::path(HEXMARCH_SOURCE_DIR) / "content" / "resources" / "Placeholder",
             world().content_root() / "resources" / "Placeholder", fs::copy_options::recursive);
    Resources::init(world().content_root());
  }
};

TEST_F(ModelTest, GeneratedModelLoadsAsPrefabWithNodeNamesAndConvertedAxes) {
  auto prefab = Resources::load<Prefab>("Placeholder/Crate");
  ASSERT_TRUE(prefab);
  SceneObject* root = prefab->root();
  EXPECT_EQ(root->name(), "Crate") << "the root is named after the file stem";
  // Paths start below the root, so this finds the child node called Crate and not the root of the
  // same name.
  Transform* crate = root->transform().find("Crate");
  ASSERT_NE(crate, nullptr);
  Transform* marker = root->transform().find("Crate/Marker");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->local_position(), Vector3(0, 0, -1)) << "glTF (0,0,1) lands at (0,0,-1)";
  ASSERT_NE(root->transform().find("Crate/Panel"), nullptr);

  auto* holder = crate->scene_object()->get_component<MeshHolder>();
  ASSERT_NE(holder, nullptr);
  ASSERT_TRUE(holder->shared_mesh);
  EXPECT_EQ(holder->shared_mesh->name(), "CrateMesh");
  // A box with four separate corners on each of its six faces has 24 vertices.
  EXPECT_EQ(holder->shared_mesh->vertex_count(), 24);
  auto* renderer = crate->scene_object()->get_component<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_TRUE(renderer->shared_material());
  EXPECT_EQ(renderer->shared_material()->name(), "CrateWood");
  EXPECT_EQ(renderer->shared_material()->color(), Color(1, 0.5f, 0, 1));
  // The second load returns the same shared pointer, not an equal copy.
  EXPECT_EQ(Resources::load<Prefab>("Placeholder/Crate"), prefab) << "cached";
}

TEST_F(ModelTest, GeneratedModelRendersFrontFacesWithItsMaterials) {
  auto prefab = Resources::load<Prefab>("Placeholder/Crate");
  ASSERT_TRUE(prefab);
  SceneObject* model = instantiate(*prefab);
  ASSERT_NE(model, nullptr);
  EXPECT_NE(find("Crate(Clone)/Crate/Marker"), nullptr);
  // With no light in the scene, full white ambient shows the material's colour unchanged: (1, 0.5,
  // 0) reads as 255, 128, 0.
  RenderSettings::current().ambient_light = Color::white();
  RenderTestHelper::add_camera({0, 0, -10});
  Image img = helper().render();
  RenderTestHelper::save(img, "placeholder_crate");
  // The crate's near face covers the middle half; the textured panel sits in
  // front of its centre. Back-face culling would hide the panel if the
  // winding were not converted.
  EXPECT_TRUE(near_colour(img.pixel(20, 20), 255, 128, 0, 4)) << "crate";
  auto centre = img.pixel(32, 32);
  // Either checker colour will do, since the test is about the panel being visible and not about
  // which square lies at the centre.
  bool checker = near_colour(centre, 230, 40, 40, 4) || near_colour(centre, 245, 245, 245, 4);
  EXPECT_TRUE(checker) << int(centre[0]) << "," << int(centre[1]) << "," << int(centre[2]);
  EXPECT_TRUE(near_colour(img.pixel(4, 4), 0, 0, 0)) << "background";
}

// The file exists but its bytes are no model, so the load has to end in null and an error naming
// the file, not in a half-built prefab.
TEST_F(ModelTest, UnreadableModelIsNullAndLogged) {
  world().write_content("resources/Placeholder/Broken.glb", "not a model");
  Resources::init(world().content_root());
  EXPECT_FALSE(Resources::load<Prefab>("Placeholder/Broken"));
  EXPECT_GE(world().count_logs(log::Level::Error, "Broken.glb"), 1u);
}

TEST_F(ModelTest, ModelClipsImportWithNodePathsAndConvertedAxesAndPlay) {
  auto prefab = Resources::load<Prefab>("Placeholder/Door");
  ASSERT_TRUE(prefab);
  auto* anim = prefab->get_component<Animation>();
  ASSERT_NE(anim, nullptr) << "the sidecar asks for an Animation";
  ASSERT_EQ(anim->clips.size(), 2u);
  ASSERT_TRUE(anim->clip);
  EXPECT_EQ(anim->clip->name(), "open") << "the first clip is the default";
  const AnimationClip& open = *anim->clips[0];
  const AnimationClip& bob = *anim->clips[1];
  EXPECT_EQ(bob.name(), "bob");
  EXPECT_EQ(open.wrap_mode, AnimationWrap::loop);
  EXPECT_FLOAT_EQ(open.length, 1);
  ASSERT_EQ(open.curves.size(), 1u);
  EXPECT_EQ(open.curves[0].path, "Frame/Hinge") << "relative to the root, its own name left out";
  EXPECT_EQ(open.curves[0].property, TransformProperty::rotation);
  ASSERT_EQ(bob.curves.size(), 1u);
  // Step keys hold their value until the next key instead of blending, which the playback check on
  // bob relies on.
  EXPECT_EQ(bob.curves[0].interpolation, CurveInterpolation::step);
  // glTF (0, 0, 1) is (0, 0, -1) here; a turn about glTF +y is one about -y.
  EXPECT_EQ(bob.curves[0].values[1], Vector4(0, 0, -1, 0));
  const Vector4 end = open.curves[0].values[1];
  // A quarter turn has sin 45 and cos 45 degrees as its y and w; the minus sign comes from the
  // flipped axis, making it -90 degrees.
  EXPECT_NEAR(end.y, -std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(end.w, std::sqrt(0.5f), 1e-6f);

  // An instance plays its default clip by itself and poses the hinge.
  SceneObject* door = instantiate(*prefab);
  auto* playing = door->get_component<Animation>();
  EXPECT_TRUE(playing->is_playing("open"));
  // Three steps of 1/6 s reach the middle of the one-second clip, so the hinge should be at -45 of
  // its -90 degrees.
  world().frames(3, 1.0 / 6);  // half a second: half way open
  Transform* hinge = door->transform().find("Frame/Hinge");
  ASSERT_NE(hinge, nullptr);
  const Quaternion half = Quaternion::angle_axis(-45, Vector3::up());
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(dot(hinge->local_rotation(), half)), 1, 1e-4f);
  EXPECT_EQ(hinge->local_position(), Vector3(-0.5f, 0, 0)) << "position is not animated";
  // A second clip on another node plays beside it when asked for all layers apart.
  playing->state("bob")->layer = 1;
  // Bob was moved to layer 1 first, because playing it on the same layer as open would stop open.
  playing->play("bob");
  world().frames(4, 1.0 / 6);  // 0.66 s into bob: its second key holds
  EXPECT_EQ(door->transform().find("Frame/Flag")->local_position(), Vector3(0, 0, -1));
  // Seven steps add up to about 1.17 s, past the clip's one-second length, so open is still
  // playing because it loops.
  EXPECT_TRUE(playing->is_playing("open"));
}

TEST_F(ModelTest, SidecarsMakeTheOnlyNodeTheRootAndGiveNamedNodesTheirOwnClips) {
  // The crate's one scene node becomes the root: it keeps its mesh and children.
  world().write_content("resources/Placeholder/Crate.model.json",
                        R"({"format": "engine.model/1", "root_node": true})");
  Resources::init(world().content_root());
  auto crate = Resources::load<Prefab>("Placeholder/Crate");
  ASSERT_TRUE(crate);
  SceneObject* root = crate->root();
  // File stem and node are both called Crate, so the name alone proves nothing; the mesh found on
  // the root below does.
  EXPECT_EQ(root->name(), "Crate");
  ASSERT_NE(root->get_component<MeshHolder>(), nullptr);
  ASSERT_TRUE(root->get_component<MeshHolder>()->shared_mesh);
  EXPECT_EQ(root->get_component<MeshHolder>()->shared_mesh->name(), "CrateMesh");
  ASSERT_TRUE(root->get_component<MeshRenderer>()->shared_material());
  EXPECT_EQ(root->get_component<MeshRenderer>()->shared_material()->name(), "CrateWood");
  // With the node merged into the root, the path loses its first part: Crate/Marker becomes
  // Marker.
  EXPECT_NE(root->transform().find("Marker"), nullptr);
  EXPECT_NE(root->transform().find("Panel"), nullptr);

  // The door's frame gets the clips of its subtree, keyed below it; the
  // root gets none.
  world().write_content("resources/Placeholder/Door.model.json",
                        R"({"format": "engine.model/1", "animation": {"add": true, "wrap": "once", "on": ["Frame", "Nowhere"]}})");
  Resources::init(world().content_root());
  auto door = Resources::load<Prefab>("Placeholder/Door");
  // The sidecar also lists "Nowhere", which names no node found here, and the door must load all
  // the same.
  ASSERT_TRUE(door);
  EXPECT_EQ(door->get_component<Animation>(), nullptr);
  Transform* frame = door->root()->transform().find("Frame");
  ASSERT_NE(frame, nullptr);
  auto* anim = frame->scene_object()->get_component<Animation>();
  ASSERT_NE(anim, nullptr);
  ASSERT_EQ(anim->clips.size(), 2u);
  // Paths are counted from the object that holds the Animation, so Frame/Hinge shortens to Hinge
  // once Frame owns the clips.
  EXPECT_EQ(anim->clips[0]->curves[0].path, "Hinge");
  EXPECT_EQ(anim->clips[1]->curves[0].path, "Flag");
  EXPECT_EQ(anim->clips[0]->wrap_mode, AnimationWrap::once);
}

}  // namespace
}  // namespace render_test
