// The recorded mid-game realm drawn headless through the realm renderer with
// the shipped summer content: terrain, the sea along its southern edge, the
// rivers and lakes, their banks, waterfalls and shore waves, once with the
// planar reflections on and once with the sky texture instead. Kept as
// pictures under tests/fixtures/render_terrain/; with
// HEXMARCH_UPDATE_PICTURES set they are written anew:
//
//   HEXMARCH_UPDATE_PICTURES=1 build/ci/render_terrain_tests --gtest_filter='RealmWaterPicture*'
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/TextReader.h"
#include "engine/core/project_settings.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "engine/testing/golden_picture.h"
#include "engine/testing/render_test_helper.h"
#include "realm/client/ClientRealmState.h"
#include "realm/display/ClientStructure.h"
#include "render/terrain/SurfaceReflection.h"
#include "tests/render_terrain/water_fixture.h"
#include "tests/support/scene_doubles.h"

namespace water_test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 480;
constexpr int kHeight = 320;

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(HEXMARCH_SOURCE_DIR) + "/tests/fixtures/realm/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Pixels differing by more than 24 in a channel from the kept picture.
int DifferingPixels(const engine::Image& image, const std::string& name) {
  return engine::testing::differing_pixels(image, engine::testing::kept_picture("render_terrain", name));
}

class RealmWaterPicture : public WaterRealmTest {
 protected:
  // Reads the recorded realm (40 x 40 cells in 5 x 5 regions of 8, all open),
  // makes the realm renderer and draws the realm from the south: the sea
  // along the near edge, the river across the middle, the lake behind it.
  engine::Image Draw(bool reflections) {
    engine::testing::RenderTestHelper helper(world(), kWidth, kHeight);
    if (!helper.available()) return {};
    EXPECT_TRUE(engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json"));
    Quality().WaterReflection = reflections;
    Quality().WaterReflectionTextureSize = 256;
    ClientRealm::LoadSeasonRenderSettings(SeasonType::Summer);
    engine::RenderSettings::current() = engine::RenderSettings{};
    engine::RenderSettings::current().ambient_light = {0.6f, 0.6f, 0.6f, 1};

    ClientRegionGrid regions(34.0f, 8, 8, 5, 5);
    ClientHexGrid grid(40, 40, regions, ClientTerrainSetup{}, std::make_unique<TerrainMasterGrid>(),
                       std::make_unique<ClientDisplayFactory>());
    realm_client_testing::RecordingServices services;
    ClientRealmState state(&services, ::RealmModeType::Normal, grid);
    grid.RealmState = &state;
    StringTextReader reader(ReadFixture("mid_game_state.txt"));
    state.DeserializeState(reader);
    EXPECT_EQ(state.LastStreamError(), std::nullopt);
    state.Season = SeasonType::Summer;
    regions.DiscoveryOrder.clear();
    for (int32_t i = 0; i < regions.RegionCount; ++i) regions.DiscoveryOrder.push_back(i);
    regions.SetCurrentIndex(regions.RegionCount - 1);
    grid.UpdateCellLocks();

    auto& sun = engine::SceneObject::create("Sun");
    sun.transform().set_rotation(engine::Quaternion::euler(45, 35, 0));
    auto& light = sun.add_component<engine::Light>();
    light.intensity = 0.8f;
    {
      // The cloud shadows are placed by the shared generator: the same draws every run.
      engine::Random::init_state(48);
      RealmRendering rendering(&light, grid, nullptr, nullptr, std::make_unique<RealmSceneRenderers>());
      rendering.DisplayCellsAlreadyRead();
      for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x)
          static_cast<TerrainMasterGrid*>(grid.TerrainMasterGrid())->UpdateBuffers(x, y);
      rendering.Update(nullptr);
      EXPECT_EQ(rendering.Reflections() != nullptr, reflections);

      auto& cameraObject = engine::SceneObject::create("Camera");
      cameraObject.tag = "MainCamera";
      cameraObject.transform().set_position({760, 400, -230});
      cameraObject.transform().set_rotation(engine::Quaternion::euler(38, 8, 0));
      auto& camera = cameraObject.add_component<engine::Camera>();
      camera.field_of_view = 50;
      camera.near_clip = 5;
      camera.far_clip = 4000;
      camera.clear_mode = engine::CameraClear::solid_color;
      camera.background_color = {1, 0, 1, 1};
      rendering.FrameStep();
      engine::Image image = helper.render();
      if (reflections) {
        auto* levels = dynamic_cast<RealmSurfaceReflectionLevels*>(rendering.Reflections());
        int64_t renders = 0;
        for (int32_t i = 0; levels && i < levels->Count(); ++i) renders += levels->GetSurfaceByIndex(i)->RenderCount();
        EXPECT_GE(renders, 1) << "the water levels in view were reflected";
        EXPECT_LE(renders, levels ? levels->Count() : 0) << "at most one render per level and frame";
      }
      rendering.Destroy();
      return image;
    }
  }
};

TEST_F(RealmWaterPicture, SeaRiversAndLakesWithReflections) {
  const engine::Image image = Draw(true);
  if (image.width == 0) GTEST_SKIP() << "no GL ES 3.0 context";
  engine::testing::RenderTestHelper::save(image, "realm_water_reflections");
  EXPECT_LT(DifferingPixels(image, "realm_water_reflections"), kWidth * kHeight / 100);
}

TEST_F(RealmWaterPicture, SeaRiversAndLakesWithoutReflections) {
  const engine::Image image = Draw(false);
  if (image.width == 0) GTEST_SKIP() << "no GL ES 3.0 context";
  engine::testing::RenderTestHelper::save(image, "realm_water_sky");
  EXPECT_LT(DifferingPixels(image, "realm_water_sky"), kWidth * kHeight / 100);
}

}  // namespace
}  // namespace water_test
