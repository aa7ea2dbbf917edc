#include "hexmarch_source_dir.h"
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/skinned_renderer.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/model.h"
#include "engine/render/quality.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

namespace fs = std::filesystem;

// The unit quad with its bottom edge on bone 0 and its top edge shared
// half and half by bones 1 (listed first) and 0. The bones sit at the
// quad's bottom and top edge centres in the bind pose.
std::shared_ptr<Mesh> skinned_quad() {
  auto m = Mesh::quad();  // vertices: bottom left, top left, top right, bottom right
  BoneWeight bottom{{0, 0, 0, 0}, {1, 0, 0, 0}}, top{{1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}};
  m->set_bone_weights({bottom, top, top, bottom});
  m->set_bind_poses({Matrix4x4::translate({0, 0.5f, 0}), Matrix4x4::translate({0, -0.5f, 0})});
  return m;
}

class Skinning : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    Quality::reset();
    RenderTestHelper::add_camera({0, 0, -10});
  }
  void TearDown() override {
    Quality::reset();
    RenderTest::TearDown();
  }
  // A skeleton of two bones under `name` at `at`, and a renderer of `mesh`.
  SkinnedRenderer& add_skinned(const std::string& name, std::shared_ptr<Mesh> mesh, Vector3 at,
                               std::vector<Transform*>* bones_out = nullptr) {
    SceneObject& root = SceneObject::create(name);
    root.transform().set_position(at);
    SceneObject& low = SceneObject::create("Low", &root.transform());
    low.transform().set_local_position({0, -0.5f, 0});
    SceneObject& high = SceneObject::create("High", &root.transform());
    high.transform().set_local_position({0, 0.5f, 0});
    SceneObject& body = SceneObject::create("Body", &root.transform());
    auto& r = body.add_component<SkinnedRenderer>();
    r.shared_mesh = std::move(mesh);
    r.bones = {Handle<Transform>(&low.transform()), Handle<Transform>(&high.transform())};
    r.root_bone = Handle<Transform>(&root.transform());
    r.local_bounds = Bounds({0, 0, 0}, {2, 2, 1});
    r.set_shared_material(RenderTestHelper::material("Engine/Unlit", {1, 0, 0, 1}));
    if (bones_out) *bones_out = {&low.transform(), &high.transform()};
    return r;
  }
  static bool red(const Image& img, int x, int y) { return near_colour(img.pixel(x, y), 255, 0, 0); }
};

TEST_F(Skinning, SkinnedQuadDeformsByItsBonesWithTheQualitysWeightCount) {
  std::vector<Transform*> bones;
  SkinnedRenderer& r = add_skinned("Soldier", skinned_quad(), {}, &bones);
  // In the bind pose the quad covers the middle 32x32 pixels, as unskinned.
  Image rest = helper().render();
  EXPECT_TRUE(red(rest, 17, 17) && red(rest, 46, 46) && !red(rest, 50, 46) && !red(rest, 13, 20));
  EXPECT_TRUE(r.is_visible());

  // The top bone moves one unit right: with four weights the top edge goes
  // half as far (shared with the bottom bone), with one weight all the way.
  bones[1]->set_local_position({1, 0.5f, 0});
  EXPECT_TRUE(r.update_palette());
  EXPECT_EQ(r.palette()[1], bones[1]->local_to_world() * Matrix4x4::translate({0, -0.5f, 0}));
  struct Case {
    int weights;
    // Row 46 is near the top edge, row 17 near the bottom one.
    std::vector<std::pair<int, int>> covered, empty;
  };
  const Case cases[] = {
      {4, {{17, 17}, {40, 46}, {60, 46}}, {{20, 46}, {50, 17}}},
      {2, {{17, 17}, {40, 46}, {60, 46}}, {{20, 46}, {50, 17}}},
      {1, {{17, 17}, {60, 46}}, {{40, 46}, {20, 46}, {50, 17}}},
  };
  for (const Case& c : cases) {
    Quality::current().bones_per_vertex = c.weights;
    Image img = helper().render();
    RenderTestHelper::save(img, "skinned_quad_" + std::to_string(c.weights) + "_weights");
    for (auto [x, y] : c.covered) EXPECT_TRUE(red(img, x, y)) << c.weights << " weights, pixel " << x << "," << y;
    for (auto [x, y] : c.empty) EXPECT_FALSE(red(img, x, y)) << c.weights << " weights, pixel " << x << "," << y;
  }

  // The renderer's own transform does not move skinned vertices; its root
  // bone carries the culling box, so a skeleton moved out of view is culled.
  Quality::current().bones_per_vertex = 4;
  r.transform()->set_local_position({0, 30, 0});
  Image same = helper().render();
  EXPECT_TRUE(red(same, 40, 46));
  bones[0]->parent()->set_position({0, 30, 0});
  Image gone = helper().render();
  EXPECT_FALSE(red(gone, 40, 46) || red(gone, 20, 20));
  EXPECT_FALSE(r.is_visible());
}

// Meshes that need fewer weights per vertex than the quality allows are
// drawn with fewer, which must not change the picture: a top edge shared
// by three weights (bone 1 half, bone 0 twice a quarter) lands where the
// two-weight sharing puts it, and a two-weight reading of it would not.
TEST_F(Skinning, AMeshDrawnWithFewerWeightsLooksAsWithAllFour) {
  auto three = skinned_quad();
  BoneWeight bottom{{0, 0, 0, 0}, {1, 0, 0, 0}}, top{{1, 0, 0, 0}, {0.5f, 0.25f, 0.25f, 0}};
  three->set_bone_weights({bottom, top, top, bottom});
  std::vector<Transform*> bones;
  SkinnedRenderer& r = add_skinned("Soldier", skinned_quad(), {}, &bones);
  bones[1]->set_local_position({1, 0.5f, 0});
  const Image two_weights = helper().render();
  r.shared_mesh = three;
  const Image three_weights = helper().render();
  EXPECT_EQ(two_weights.rgba, three_weights.rgba);

  // Every vertex wholly on one bone: the same picture as four weights.
  auto rigid = skinned_quad();
  rigid->set_bone_weights({bottom, BoneWeight{{1, 0, 0, 0}, {1, 0, 0, 0}}, BoneWeight{{1, 0, 0, 0}, {1, 0, 0, 0}}, bottom});
  r.shared_mesh = rigid;
  const Image one_weight = helper().render();
  EXPECT_TRUE(red(one_weight, 60, 46) && !red(one_weight, 40, 46));
}

TEST_F(Skinning, MeshWithBoneIndicesBeyondItsBonesIsNotDrawn) {
  auto mesh = skinned_quad();
  auto weights = mesh->bone_weights();
  weights[2].index[1] = 7;
  mesh->set_bone_weights(weights);
  SkinnedRenderer& r = add_skinned("Soldier", mesh, {});
  Image img = helper().render();
  EXPECT_FALSE(red(img, 32, 32));
  EXPECT_FALSE(r.update_palette());
}

TEST_F(Skinning, CombinedMeshOfTwoSkeletonsKeepsEachPartOnItsOwnBones) {
  // Two soldiers' quads, side by side, merged into one mesh as a unit merges
  // its soldiers: the second soldier's bone indices are offset by 2.
  auto quad = skinned_quad();
  const MeshPart parts[] = {{quad.get(), -1, Matrix4x4::translate({-0.5f, 0, 0}), 0},
                            {quad.get(), -1, Matrix4x4::translate({0.5f, 0, 0}), 2}};
  auto merged = Mesh::combine(parts);
  ASSERT_EQ(merged->vertex_count(), 8);
  ASSERT_EQ(merged->submesh_count(), 1);
  EXPECT_EQ(merged->triangles(0), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  EXPECT_EQ(merged->vertices()[4], Vector3(0, -0.5f, 0));
  EXPECT_EQ(merged->bone_weights()[5].index, (std::array<int32_t, 4>{3, 2, 2, 2}));
  EXPECT_EQ(merged->bone_weights()[5].weight, (std::array<float, 4>{0.5f, 0.5f, 0, 0}));
  ASSERT_EQ(merged->bind_poses().size(), 4u);
  // The parts' vertices were moved by their matrices, so their bind poses
  // first undo that move: bind × placement⁻¹.
  EXPECT_EQ(merged->bind_poses()[2],
            Matrix4x4::translate({0, 0.5f, 0}) * Matrix4x4::translate({0.5f, 0, 0}).inverse());

  // Drawn by one renderer with both skeletons' bones (each skeleton placed
  // where its part was combined): lifting the second soldier's top bone
  // moves only the right quad's top edge.
  std::vector<Transform*> left, right;
  SkinnedRenderer& a = add_skinned("Left", quad, {-0.5f, 0, 0}, &left);
  SkinnedRenderer& b = add_skinned("Right", quad, {0.5f, 0, 0}, &right);
  a.enabled = b.enabled = false;
  SkinnedRenderer& unit = add_skinned("Unit", merged, {});
  unit.bones = {Handle<Transform>(left[0]), Handle<Transform>(left[1]), Handle<Transform>(right[0]),
                Handle<Transform>(right[1])};
  Image rest = helper().render();
  EXPECT_TRUE(red(rest, 2, 40) && red(rest, 62, 40) && red(rest, 32, 20));
  right[1]->set_local_position({0, 0.9f, 0});
  Image lifted = helper().render();
  RenderTestHelper::save(lifted, "skinned_combined_two_soldiers");
  EXPECT_TRUE(red(lifted, 48, 53)) << "the right quad's top edge rose by 0.2 (half of 0.4)";
  EXPECT_FALSE(red(lifted, 16, 53)) << "the left quad stayed";
  EXPECT_TRUE(red(lifted, 16, 46));
}


// The palette is worked out again only for bones that moved; after every
// kind of change it must still equal bone-to-world times bind pose for
// every bone, computed from scratch.
TEST_F(Skinning, PaletteFollowsEveryChangeOfItsBonesAndTheirAncestors) {
  // A chain of three bones below a plain ancestor: Arm > Fore > Hand.
  SceneObject& holder = SceneObject::create("Holder");
  SceneObject& arm = SceneObject::create("Arm", &holder.transform());
  SceneObject& fore = SceneObject::create("Fore", &arm.transform());
  SceneObject& hand = SceneObject::create("Hand", &fore.transform());
  fore.transform().set_local_position({0, 1, 0});
  hand.transform().set_local_position({0, 1, 0});
  auto mesh = Mesh::quad();
  const BoneWeight w{{0, 1, 2, 0}, {0.5f, 0.25f, 0.25f, 0}};
  mesh->set_bone_weights({w, w, w, w});
  mesh->set_bind_poses({Matrix4x4::identity(), Matrix4x4::translate({0, -1, 0}), Matrix4x4::translate({0, -2, 0})});
  SceneObject& body = SceneObject::create("Body", &holder.transform());
  auto& r = body.add_component<SkinnedRenderer>();
  r.shared_mesh = mesh;
  // Children listed before their parents.
  r.bones = {Handle<Transform>(&hand.transform()), Handle<Transform>(&arm.transform()),
             Handle<Transform>(&fore.transform())};
  r.set_shared_material(RenderTestHelper::material("Engine/Unlit", {1, 0, 0, 1}));

  auto expect_fresh = [&](const char* step) {
    ASSERT_TRUE(r.update_palette()) << step;
    const auto binds = r.shared_mesh->bind_poses();
    for (size_t i = 0; i < r.bones.size(); ++i) {
      const Transform* t = r.bones[i].get();
      const Matrix4x4 want = t ? t->local_to_world() * binds[i] : body.transform().local_to_world();
      for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c)
          EXPECT_NEAR(r.palette()[i].at(row, c), want.at(row, c), 1e-5f) << step << ": bone " << i;
    }
  };
  expect_fresh("first");
  expect_fresh("nothing moved");
  hand.transform().set_local_position({0.5f, 1, 0});
  expect_fresh("the last bone moved");
  arm.transform().set_local_euler_angles({0, 0, 30});
  expect_fresh("the first bone turned: the two below follow");
  holder.transform().set_position({3, 0, 1});
  expect_fresh("the plain ancestor moved");
  fore.transform().set_local_scale({1, 2, 1});
  expect_fresh("the middle bone grew");
  hand.transform().set_parent(&arm.transform(), true);
  hand.transform().set_local_position({1, 0, 0});
  expect_fresh("a bone changed parents");
  r.bones = {Handle<Transform>(&fore.transform()), Handle<Transform>(&hand.transform()),
             Handle<Transform>(&arm.transform())};
  expect_fresh("the bones were listed anew");
  destroy_now(&hand);
  body.transform().set_local_position({0, 0, 2});
  expect_fresh("a bone is gone: it takes the renderer's own matrix");
}
TEST(MeshCombine, ArraysSubmeshesAndMatrices) {
  // A part with colours and two sub-meshes, and a plain part without.
  auto coloured = std::make_shared<Mesh>();
  coloured->set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  coloured->set_normals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  coloured->set_colors({Color(1, 0, 0, 1), Color(1, 0, 0, 1), Color(1, 0, 0, 1), Color(1, 0, 0, 1)});
  coloured->set_submesh_count(2);
  coloured->set_triangles({0, 2, 1}, 0);
  coloured->set_triangles({1, 2, 3}, 1);
  auto plain = std::make_shared<Mesh>();
  plain->set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  plain->set_triangles({0, 1, 2});

  // Scaled by 2 along x and turned 90 degrees about y: the normal turns too.
  const Matrix4x4 place = Matrix4x4::trs({10, 0, 0}, Quaternion::euler(0, 90, 0), {2, 1, 1});
  const MeshPart parts[] = {{coloured.get(), -1, place, 0}, {plain.get(), 0, Matrix4x4::identity(), 0}};

  struct Case {
    bool merge, matrices;
    int submeshes;
    Vector3 second_vertex;
  };
  for (const Case& c : {Case{true, true, 1, place.multiply_point3x4({1, 0, 0})}, Case{false, true, 3, place.multiply_point3x4({1, 0, 0})},
                        Case{false, false, 3, {1, 0, 0}}}) {
    auto m = Mesh::combine(parts, c.merge, c.matrices);
    ASSERT_EQ(m->vertex_count(), 7);
    EXPECT_EQ(m->submesh_count(), c.submeshes);
    const Vector3 v = m->vertices()[1];
    EXPECT_NEAR(v.x, c.second_vertex.x, 1e-5f);
    EXPECT_NEAR(v.z, c.second_vertex.z, 1e-5f);
    ASSERT_EQ(m->colors().size(), 7u) << "colours filled in for the part without";
    EXPECT_EQ(m->colors()[0], Color(1, 0, 0, 1));
    EXPECT_EQ(m->colors()[5], Color::white());
    ASSERT_EQ(m->normals().size(), 7u);
    const Vector3 n = m->normals()[0];
    if (c.matrices) EXPECT_NEAR(n.x, -1, 1e-5f) << "(0,0,-1) turned 90 degrees about y";
    else EXPECT_NEAR(n.z, -1, 1e-5f);
    EXPECT_TRUE(m->bone_weights().empty() && m->bind_poses().empty());
    if (!c.merge) EXPECT_EQ(m->triangles(2), (std::vector<uint32_t>{4, 5, 6}));
    else EXPECT_EQ(m->triangles(0).size(), 9u);
  }
}

class SoldierModel : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    Quality::reset();
    fs::copy(fs::path(HEXMARCH_SOURCE_DIR) / "content" / "resources" / "Placeholder",
             world().content_root() / "resources" / "Placeholder", fs::copy_options::recursive);
    Resources::init(world().content_root());
  }
  void TearDown() override {
    Quality::reset();
    RenderTest::TearDown();
  }
};

TEST_F(SoldierModel, GeneratedSoldierImportsItsSkinBonesAndClips) {
  auto prefab = Resources::load<Prefab>("Placeholder/Soldier");
  ASSERT_TRUE(prefab);
  Transform& root = prefab->root()->transform();
  EXPECT_EQ(prefab->root()->name(), "Soldier");
  ASSERT_NE(root.find("Reference/Hips/Spine/Spine1/Spine2"), nullptr);
  Transform* weapon = root.find("Reference/Hips/Spine/Spine1/Spine2/RightArm/RightForeArm/RightHand/RightHandWeapon");
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->local_position(), Vector3(0, -0.1f, -0.05f)) << "glTF z 0.05 becomes -0.05";

  Transform* body = root.find("Body");
  ASSERT_NE(body, nullptr);
  auto* skin = body->scene_object()->get_component<SkinnedRenderer>();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(body->scene_object()->get_component<MeshRenderer>(), nullptr);
  // Bones in the skin's joint order.
  const std::vector<std::string> names = {"Hips",      "Spine",       "Spine1",   "Spine2",    "Neck",    "Head",
                                          "LeftArm",   "LeftForeArm", "LeftHand", "RightArm",  "RightForeArm",
                                          "RightHand", "LeftUpLeg",   "LeftLeg",  "RightUpLeg", "RightLeg"};
  ASSERT_EQ(skin->bones.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(skin->bones[i]->scene_object()->name(), names[i]);
  EXPECT_EQ(skin->root_bone.get(), root.find("Reference"));
  const Mesh& mesh = *skin->shared_mesh;
  EXPECT_EQ(mesh.submesh_count(), 2);
  ASSERT_EQ(mesh.bind_poses_ref().size(), names.size());
  ASSERT_EQ(mesh.bone_weights_ref().size(), mesh.vertices_ref().size());
  // In the bind pose each bind pose undoes its bone's place: skinning gives
  // back the mesh as stored.
  SceneObject* soldier = instantiate(*prefab);
  ASSERT_NE(soldier, nullptr);
  auto* placed = soldier->transform().find("Body")->scene_object()->get_component<SkinnedRenderer>();
  ASSERT_TRUE(placed->update_palette());
  EXPECT_EQ(placed->bones[0].get(), soldier->transform().find("Reference/Hips")) << "bones follow the copy";
  for (const Matrix4x4& m : placed->palette())
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_NEAR(m.at(r, c), r == c ? 1 : 0, 1e-5f);
  // The left leg's boxes lie at glTF z + 0.02, here - 0.02.
  bool found_leg = false;
  for (size_t i = 0; i < mesh.vertices_ref().size(); ++i)
    if (mesh.bone_weights_ref()[i].index[0] == 13) {
      found_leg = true;
      EXPECT_LT(mesh.vertices_ref()[i].z, 0.07f);
      EXPECT_GT(mesh.vertices_ref()[i].z, -0.11f);
    }
  EXPECT_TRUE(found_leg);

  auto* anim = soldier->get_component<Animation>();
  ASSERT_NE(anim, nullptr);
  for (const char* clip : {"LocomoIdle", "LocomoWalk", "LocomoRun", "LocomoMeleeIdle", "AttackHitMidCentre",
                           "DefendBlockMidCentre", "RangeAim", "DefendDieMid"})
    EXPECT_NE(anim->state(clip), nullptr) << clip;
  bool leg_curve = false;
  for (const auto& c : anim->state("LocomoWalk")->clip()->curves) leg_curve |= c.path == "Reference/Hips/LeftUpLeg";
  EXPECT_TRUE(leg_curve) << "clip paths are relative to the root, whose own name is left out";
}

TEST_F(SoldierModel, GeneratedSoldierRendersAndWalks) {
  auto prefab = Resources::load<Prefab>("Placeholder/Soldier");
  ASSERT_TRUE(prefab);
  SceneObject* soldier = instantiate(*prefab);
  ASSERT_NE(soldier, nullptr);
  RenderSettings::current().ambient_light = Color::white();
  // Looking at the soldier's side from +x, so the legs' swing shows.
  Camera& cam = RenderTestHelper::add_camera({5, 0.9f, 0}, true, 1.0f);
  cam.transform()->set_euler_angles({0, -90, 0});
  auto* anim = soldier->get_component<Animation>();
  ASSERT_NE(anim, nullptr);
  anim->play("LocomoIdle");
  world().frame(0);
  Image idle = helper().render();
  RenderTestHelper::save(idle, "soldier_idle");
  anim->play("LocomoWalk");
  world().frame(0.25);
  Image walk = helper().render();
  RenderTestHelper::save(walk, "soldier_walk");
  // Something is drawn around the torso, and the walk moves the legs.
  auto lit = [](const Image& img, int x, int y) { auto p = img.pixel(x, y); return p[0] + p[1] + p[2] > 60; };
  Vector3 torso = cam.world_to_screen({0, 1.2f, 0});
  EXPECT_TRUE(lit(idle, static_cast<int>(torso.x), static_cast<int>(torso.y)));
  int changed = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 64; ++x) changed += lit(idle, x, y) != lit(walk, x, y);
  EXPECT_GT(changed, 20) << "the legs swing in the lower third of the picture";
}

}  // namespace
}  // namespace render_test
