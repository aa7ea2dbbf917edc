#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/model.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

namespace fs = std::filesystem;

class ModelTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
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
  EXPECT_EQ(holder->shared_mesh->vertex_count(), 24);
  auto* renderer = crate->scene_object()->get_component<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_TRUE(renderer->shared_material());
  EXPECT_EQ(renderer->shared_material()->name(), "CrateWood");
  EXPECT_EQ(renderer->shared_material()->color(), Color(1, 0.5f, 0, 1));
  EXPECT_EQ(Resources::load<Prefab>("Placeholder/Crate"), prefab) << "cached";
}

TEST_F(ModelTest, GeneratedModelRendersFrontFacesWithItsMaterials) {
  auto prefab = Resources::load<Prefab>("Placeholder/Crate");
  ASSERT_TRUE(prefab);
  SceneObject* model = instantiate(*prefab);
  ASSERT_NE(model, nullptr);
  EXPECT_NE(find("Crate(Clone)/Crate/Marker"), nullptr);
  RenderSettings::current().ambient_light = Color::white();
  RenderTestHelper::add_camera({0, 0, -10});
  Image img = helper().render();
  RenderTestHelper::save(img, "placeholder_crate");
  // The crate's near face covers the middle half; the textured panel sits in
  // front of its centre. Back-face culling would hide the panel if the
  // winding were not converted.
  EXPECT_TRUE(near_colour(img.pixel(20, 20), 255, 128, 0, 4)) << "crate";
  auto centre = img.pixel(32, 32);
  bool checker = near_colour(centre, 230, 40, 40, 4) || near_colour(centre, 245, 245, 245, 4);
  EXPECT_TRUE(checker) << int(centre[0]) << "," << int(centre[1]) << "," << int(centre[2]);
  EXPECT_TRUE(near_colour(img.pixel(4, 4), 0, 0, 0)) << "background";
}

TEST_F(ModelTest, UnreadableModelIsNullAndLogged) {
  world().write_content("resources/Placeholder/Broken.glb", "not a model");
  Resources::init(world().content_root());
  EXPECT_FALSE(Resources::load<Prefab>("Placeholder/Broken"));
  EXPECT_GE(world().count_logs(log::Level::Error, "Broken.glb"), 1u);
}

}  // namespace
}  // namespace render_test
