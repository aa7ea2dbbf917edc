// The realm renderer drawing a small realm headless: hills, sand and grass
// on the terrain of the open regions, the closed region left undrawn, seen
// through the realm camera. The picture is kept in tests/fixtures/render_scene
// (HEXMARCH_UPDATE_PICTURES=1 writes it anew).
#include "hexmarch_source_dir.h"
#include <cmath>
#include <filesystem>

#include "engine/core/project_settings.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "engine/testing/golden_picture.h"
#include "engine/testing/render_test_helper.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/ClientStructure.h"
#include "render/scene/RealmCamera.h"
#include "render/terrain/RealmSceneRendering.h"
#include "render/terrain/RealmTerrainRenderer.h"
#include "render/terrain/TerrainMasterGrid.h"
#include "tests/render_scene/render_scene_fixture.h"

namespace render_scene_test {
namespace {

constexpr int32_t kBarren = 8, kGrass = 10, kSand = 49;

TEST(RealmPicture, OpenRegionsShowTheirTerrainAndTheClosedOneStaysEmpty) {
  engine::testing::World world;
  constexpr int kWidth = 192, kHeight = 108;
  engine::testing::RenderTestHelper helper(world, kWidth, kHeight);
  if (!helper.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  ASSERT_TRUE(engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json"));
  engine::Screen::set_size(kWidth, kHeight);
  ZarizadirEzoder::ClientRealm::LoadSeasonRenderSettings(SeasonType::Summer);

  // 16 x 16 cells in four regions of 8 x 8; the last region stays closed.
  ClientRegionGrid regions(34.0f, 8, 8, 2, 2);
  regions.DiscoveryOrder = {0, 1, 2, 3};
  regions.SetCurrentIndex(2);
  ClientHexGrid grid(16, 16, regions, ClientTerrainSetup{}, std::make_unique<TerrainMasterGrid>(),
                     std::make_unique<ClientDisplayFactory>());
  display_testing::DisplayRealmState state(grid);
  grid.RealmState = &state;
  engine::SceneObject& sun = engine::SceneObject::create("Sun");
  sun.transform().set_local_euler_angles({50.0f, 30.0f, 0.0f});
  engine::Light& light = sun.add_component<engine::Light>();
  // The cloud shadows are placed by the shared generator: the same draws every run.
  engine::Random::init_state(48);
  RealmRendering rendering(&light, grid, nullptr, nullptr, std::make_unique<RealmSceneRenderers>());

  std::string lines;
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) {
      const int32_t hill = std::max(0, 3 - static_cast<int32_t>(std::hypot(x - 5.0, y - 6.0) / 1.5));
      const int32_t type = hill > 0 ? kBarren : (x + y) % 7 == 0 ? kSand : kGrass;
      lines += RenderRealm::Line(x, y, type, hill, (x * 3 + y) % 5, 0);
    }
  StringTextReader reader(lines + "Q");
  grid.Deserialize(reader, state);
  grid.UpdateCellLocks();
  rendering.Update(nullptr);

  engine::Camera& main = RealmSceneRendering::CreateMainCamera();
  main.background_color = engine::Color(0.1f, 0.1f, 0.2f, 1.0f);
  RealmCamera camera(nullptr, main, nullptr, nullptr, &regions, {});
  camera.CellWidth = grid.CellWidth;
  camera.SetBoundaries(regions);
  camera.Set({regions.WorldRegionSizeX, 0.0f, regions.WorldRegionSizeY}, 0.8f);

  const engine::Image image = helper.render();
  engine::testing::RenderTestHelper::save(image, "realm_open_regions");

  // The closed region's ground (upper right) is the background; the open
  // ones (lower left) are drawn.
  auto isBackground = [&](int x, int y) {
    const auto p = image.pixel(x, y);
    return std::abs(p[0] - 25) < 6 && std::abs(p[1] - 25) < 6 && std::abs(p[2] - 51) < 6;
  };
  // Rows count from the bottom.
  const int boxW = kWidth / 5, boxH = kHeight / 5;
  int drawnLowerLeft = 0, drawnUpperRight = 0;
  for (int y = 0; y < boxH; ++y)
    for (int x = 0; x < boxW; ++x) {
      drawnLowerLeft += !isBackground(x + kWidth / 16, y + kHeight / 10);
      drawnUpperRight += !isBackground(kWidth - kWidth / 16 - boxW + x, kHeight - kHeight / 10 - boxH + y);
    }
  EXPECT_GT(drawnLowerLeft, boxW * boxH * 9 / 10) << "the open regions' terrain is drawn";
  EXPECT_LT(drawnUpperRight, boxW * boxH / 10) << "the closed region is not";

  engine::testing::expect_matches_kept_picture(
      image, engine::testing::kept_picture("render_scene", "realm_open_regions"));
  rendering.Destroy();
}

}  // namespace
}  // namespace render_scene_test
