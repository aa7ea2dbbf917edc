// The battlefields the battle scenes are built on: which asset a scene's name
// loads, that the content holds every one whole (and that a content tree
// without them is reported), and what a built battlefield puts in the scene:
// a camera looking down at a ground the terrain rays hit, the season's
// camera rig, the sun, the sky and the field's ambient light.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "battle/view/BattlefieldScenery.h"
#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/project_settings.h"
#include "engine/core/resources.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/testing/world.h"

namespace battle_view_test {
namespace {

using ZarizadirEzoder::BattlefieldScenery;

// A scene name splits into a field, a season and an optional quality suffix, and the suffix plays
// no part in the asset: BA_grassland_autumn_LQ gives BA_grassland_autumn, and BA_beach_spring is
// accepted with no suffix at all. An unknown field, an unknown season or a name of another form
// gives nullopt, not a nearest match.
TEST(BattlefieldScenery, EachBattleSceneNameLoadsItsFieldInItsSeasonAtEveryQuality) {
  struct Case {
    const char* scene;
    std::optional<std::string> asset;
  };
  const Case cases[] = {
      {"BA_grassland_summer_HQ", "Battle/Battlefields/BA_grassland_summer"},
      {"BA_grassland_autumn_LQ", "Battle/Battlefields/BA_grassland_autumn"},
      {"BA_woodland_winter_MQ", "Battle/Battlefields/BA_woodland_winter"},
      {"BA_beach_spring", "Battle/Battlefields/BA_beach_spring"},
      {"BA_village_summer_HQ", "Battle/Battlefields/BA_village_summer"},
      {"BA_grassland_none_HQ", std::nullopt},
      {"BA_<none>_summer_HQ", std::nullopt},
      {"BA_grass_summer_HQ", std::nullopt},
      {"Realm", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(BattlefieldScenery::AssetName(c.scene), c.asset) << c.scene;
  EXPECT_EQ(BattlefieldScenery::AssetNames().size(), 16u) << "four fields in four seasons";
}

// The order matters here, because Problems reports on the content root set last: the real content
// is checked first, then the root is moved to an empty directory and the same call is made again.
TEST(BattlefieldScenery, TheContentHoldsEveryBattlefieldWholeAndAnEmptyTreeIsReported) {
  engine::testing::World world;
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
  EXPECT_EQ(BattlefieldScenery::Problems(), std::vector<std::string>{});

  const auto empty = std::filesystem::temp_directory_path() / "hexmarch_no_battlefields";
  // The tree gets its resources folder but nothing in it, so what is reported is the lack of
  // battlefields and not the lack of the folder.
  std::filesystem::create_directories(empty / "resources");
  engine::Resources::init(empty);
  const std::vector<std::string> problems = BattlefieldScenery::Problems();
  // One problem for each asset, four fields times four seasons. The size is asserted before
  // front() is read, since front() on an empty vector is undefined.
  ASSERT_EQ(problems.size(), 16u);
  EXPECT_EQ(problems.front(), "Battle/Battlefields/BA_woodland_summer: the battlefield is missing");
  std::filesystem::remove_all(empty);
}

TEST(BattlefieldScenery, ABuiltBattlefieldLooksDownAtItsGroundUnderItsSkyAndSun) {
  engine::testing::World world;
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
  // The render settings are shared state, so they are reset before the build; otherwise ambient
  // light left by an earlier test could satisfy the check at the end.
  engine::RenderSettings::current() = {};
  ASSERT_TRUE(BattlefieldScenery::Build("BA_grassland_autumn_HQ"));
  world.frame();

  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->scene_object()->name(), "Main Camera");
  EXPECT_EQ(camera->scene_object()->transform().parent(), nullptr) << "a root: the battle finds it there";
  const engine::Vector3 forward = camera->transform()->forward();
  // For a unit vector, y below -0.4 means a pitch of more than about 23.6 degrees under the
  // horizon, and z above 0.5 keeps that pitch under 60 degrees and the heading towards positive z.
  EXPECT_LT(forward.y, -0.4f) << "the camera looks down at the field, not level";
  EXPECT_GT(forward.z, 0.5f) << "across the field, from the players' side";
  // What the camera looks at is ground: a terrain ray along its view hits it.
  const uint32_t terrain = 1u << engine::Layers::index("Terrain");
  auto hit = engine::Physics::raycast(camera->transform()->position(), forward, 1000, terrain);
  ASSERT_TRUE(hit) << "the ground lies under the camera's view";
  EXPECT_NEAR(hit->point.y, 0, 0.01f) << "the fighting ground is flat at height 0";
  // The second ray drops straight down from height 200 at the origin, so it checks the ground at a
  // point that does not depend on the camera's pose.
  auto edge = engine::Physics::raycast({0, 200, 0}, {0, -1, 0}, 1000, terrain);
  ASSERT_TRUE(edge);
  EXPECT_NEAR(edge->point.y, 0, 0.01f);

  EXPECT_NE(engine::find("BA_Camera_autumn"), nullptr) << "the wind reads the season from the camera rig";
  engine::SceneObject* sun = engine::find("Directional light");
  ASSERT_NE(sun, nullptr);
  EXPECT_NE(sun->get_component<engine::Light>(), nullptr);
  engine::SceneObject* sky = engine::find("Sky");
  ASSERT_NE(sky, nullptr);
  EXPECT_NE(sky->find_component_below<engine::MeshRenderer>(true), nullptr);
  EXPECT_NE(engine::find("RenderSettings"), nullptr);
  EXPECT_GT(engine::RenderSettings::current().ambient_light.r, 0.5f) << "the field's ambient light is applied";
  // Realm has no battlefield asset, so the build returns false even though another field was built
  // just before.
  EXPECT_FALSE(BattlefieldScenery::Build("Realm"));
}

}  // namespace
}  // namespace battle_view_test
