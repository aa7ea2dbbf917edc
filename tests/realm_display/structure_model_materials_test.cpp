// A building's new model takes the device's alpha form of its cut-out
// materials and the player's crest on its flags, through the realm
// controller's material pass, whenever the building display swaps models.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/testing/render_test_helper.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/ClientStructure.h"
#include "shell/Client.h"
#include "tests/realm_display/display_fixture.h"
#include "tests/shell/client_fixture.h"

namespace {

using namespace ZarizadirEzoder;
using T = ::GridCellType;

// Small models are put together by hand from quads, given to a house display through ChangeModel,
// and the materials on their renderers are read back. The house comes from a line of realm text,
// the device's abilities from the client's quality settings and the crest from a settings
// component on a scene object. Materials are compared by pointer where sharing matters and by
// shader name where a changed copy is expected.
std::string HouseLine(int x, int y) {
  return "B " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(static_cast<int>(T::Houses)) +
         " 2 0 0 0 I 2 0 15 0 E\n";
}

// A missing material or shader gives an empty string, so the caller's comparison fails with a
// readable message instead of dereferencing null.
std::string ShaderOf(const std::shared_ptr<engine::Material>& material) {
  return material && material->shader() ? material->shader()->name() : std::string();
}

// The material is set as the shared one, so the caller's pointer can later tell whether the
// renderer still uses it. The returned reference is owned by the new scene object.
engine::MeshRenderer& Part(const std::string& name, engine::Transform* parent,
                           const std::shared_ptr<engine::Material>& material) {
  engine::SceneObject& object = engine::SceneObject::create(name, parent);
  object.add_component<engine::MeshHolder>().shared_mesh = engine::Mesh::quad();
  auto& renderer = object.add_component<engine::MeshRenderer>();
  renderer.set_shared_material(material);
  return renderer;
}

class StructureModelMaterialsTest : public client_test::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    Client::Instance().SetQuality(QualityType::Android1High);
    // The tests write into these settings through the pointer, so the fixture stops here if they
    // are null.
    ASSERT_NE(Client::PlatformQualitySettings(), nullptr);
    settingsObject = &engine::SceneObject::create("RealmSettings");
    auto& settings = settingsObject->add_component<ClientRealmSetup>();
    crest = engine::testing::RenderTestHelper::material("Engine/TexturedLit", engine::Color::white());
    crest->set_name("Crest Flags");
    settings.CrestFlagsMaterial = crest;
    ClientRealm::RealmSettings() = engine::Handle<ClientRealmSetup>(&settings);
  }
  void TearDown() override {
    // Cleared before the base fixture takes the client down, so the static handle does not outlast
    // this test.
    ClientRealm::RealmSettings() = nullptr;
    ClientFixture::TearDown();
  }

  engine::SceneObject* settingsObject = nullptr;
  std::shared_ptr<engine::Material> crest;
};

TEST_F(StructureModelMaterialsTest, ANewModelTakesTheAlphaFormOfTheDeviceAndTheCrestOnItsFlags) {
  const std::string cutout = "Battle/BackgroundCutout", twoPass = "Hidden/Battle/Background2Pass";
  // Checked first, so that a shader that cannot be found is not mistaken for a wrong choice of
  // material.
  ASSERT_TRUE(engine::Shader::find(cutout) && engine::Shader::find(twoPass));
  struct Case {
    bool high, twoPasses;
    // In the first row a high-quality device with two passes turns the cut-out into the two-pass
    // shader. In the second, one pass turns the two-pass shader into the hidden cut-out. In the
    // third, low quality leaves the shader alone although two passes are allowed.
    std::string from, to;
  } cases[] = {
      {true, true, cutout, twoPass},
      {true, false, twoPass, "Hidden/Battle/BackgroundCutout"},
      {false, true, cutout, cutout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + (c.high ? " high" : " low") + (c.twoPasses ? " two passes" : " one pass"));
    PlatformQualitySettings& quality = *Client::PlatformQualitySettings();
    quality.HighQuality = c.high;
    quality.Alpha2Passes = c.twoPasses;
    display_testing::DisplayRealm realm;
    realm.Read(HouseLine(3, 3) + "Q");
    ClientStructure* house = realm.Cell(3, 3)->GetClientStructure();
    ASSERT_NE(house, nullptr);

    // A model whose parts share materials with every other copy of it.
    auto foliage = engine::testing::RenderTestHelper::material(c.from, engine::Color::white());
    foliage->set_float("_Cutoff", 0.2f);
    auto wall = engine::testing::RenderTestHelper::material("Engine/TexturedLit", engine::Color::white());
    auto flag = engine::testing::RenderTestHelper::material("Engine/TexturedLit", engine::Color::white());
    flag->set_name("RE_flags_banner");
    engine::SceneObject& model = engine::SceneObject::create("RE_house_tier01_summer");
    engine::MeshRenderer& walls = Part("Walls", &model.transform(), wall);
    // The tree hangs below the walls and not directly below the model, so the pass must reach
    // deeper than the first level.
    engine::MeshRenderer& tree = Part("Tree", &walls.scene_object()->transform(), foliage);
    engine::MeshRenderer& flags = Part("Flags", &model.transform(), flag);

    house->ChangeModel(&model);
    EXPECT_EQ(ShaderOf(tree.shared_material()), c.to);
    // On high quality the cutoff rises from 0.2 to 0.5 along with the shader; on low quality the
    // 0.2 set above remains.
    EXPECT_FLOAT_EQ(tree.shared_material()->get_float("_Cutoff"), c.high ? 0.5f : 0.2f);
    // The renderer got a material of its own. Editing the shared one in place would have changed
    // the shader here too.
    EXPECT_EQ(ShaderOf(foliage), c.from) << "the shared material stays as other models use it";
    EXPECT_EQ(walls.shared_material(), wall) << "a material without alpha forms stays shared";
    EXPECT_EQ(flags.shared_material(), crest) << "flags show the player's crest";
  }
}

TEST_F(StructureModelMaterialsTest, WithoutACrestMaterialTheFlagsKeepTheirOwnAndNoModelIsHarmless) {
  // Only the crest is removed; the settings component stays, so this covers an empty field and not
  // missing settings.
  ClientRealm::RealmSettings()->CrestFlagsMaterial = nullptr;
  display_testing::DisplayRealm realm;
  realm.Read(HouseLine(3, 3) + "Q");
  ClientStructure* house = realm.Cell(3, 3)->GetClientStructure();
  ASSERT_NE(house, nullptr);
  auto flag = engine::testing::RenderTestHelper::material("Engine/TexturedLit", engine::Color::white());
  flag->set_name("RE_flags_banner");
  engine::SceneObject& model = engine::SceneObject::create("RE_house_tier01_summer");
  engine::MeshRenderer& flags = Part("Flags", &model.transform(), flag);
  house->ChangeModel(&model);
  EXPECT_EQ(flags.shared_material(), flag);
  // A null model takes the old one away, and the material pass must cope with having nothing to
  // walk through.
  house->ChangeModel(nullptr);
  EXPECT_EQ(house->Model(), nullptr);
}

}  // namespace
