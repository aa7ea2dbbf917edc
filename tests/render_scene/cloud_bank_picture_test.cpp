// The cloud bank beside the open land, drawn headless as the realm draws it:
// the shipped cloud settings, material and shader, the realm renderer's own
// bank and the realm camera looking across the edge of the opened regions.
// Above the land's edge the picture shows the empty ground (the camera's
// background) and then the clouds; the clouds must thicken gradually, not
// start at a straight line at their full strength.
#include "hexmarch_source_dir.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/project_settings.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/testing/render_test_helper.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/CameraInfo.h"
#include "realm/display/ClientStructure.h"
#include "render/scene/RealmCamera.h"
#include "render/terrain/RealmSceneRendering.h"
#include "render/scene/RealmSeasonScene.h"
#include "render/terrain/RealmTerrainRenderer.h"
#include "render/terrain/TerrainMasterGrid.h"
#include "tests/render_scene/render_scene_fixture.h"
#include "tuning/SeasonTypeInfo.h"

namespace render_scene_test {
namespace {

constexpr int32_t kGrass = 10;

int Distance(const std::array<uint8_t, 4>& pixel, const engine::Color& background) {
  const float channels[3] = {background.r, background.g, background.b};
  int d = 0;
  for (size_t c = 0; c < 3; ++c)
    d += std::abs(static_cast<int>(pixel[c]) - static_cast<int>(std::lround(channels[c] * 255.0f)));
  return d;
}

// Along one pixel column, upwards from the first stretch of bare background
// above the land: the clouds' distance from the background, row by row.
std::vector<int> CloudProfile(const engine::Image& image, int x, const engine::Color& background) {
  int y = 0;
  while (y < image.height && Distance(image.pixel(x, y), background) <= 3) ++y;  // below the land, if any
  while (y < image.height && Distance(image.pixel(x, y), background) > 3) ++y;   // the land
  std::vector<int> profile;
  for (; y < image.height; ++y) profile.push_back(Distance(image.pixel(x, y), background));
  return profile;
}

TEST(CloudBankPicture, TheBankBesideTheOpenLandThickensGraduallyInsteadOfAtAStraightEdge) {
  engine::testing::World world;
  constexpr int kWidth = 512, kHeight = 288;
  engine::testing::RenderTestHelper helper(world, kWidth, kHeight);
  if (!helper.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  ASSERT_TRUE(LoadRealmSkyContent(kWidth, kHeight));
  // The season's fog and ambient light go back as they were for the tests after this one.
  const engine::RenderSettings before = engine::RenderSettings::current();

  // 3 x 3 regions of 8 x 8 cells: the two lower rows open, the top row closed.
  ClientRegionGrid regions(34.0f, 8, 8, 3, 3);
  regions.DiscoveryOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  regions.SetCurrentIndex(5);
  ClientHexGrid grid(24, 24, regions, ClientTerrainSetup{}, std::make_unique<TerrainMasterGrid>(),
                     std::make_unique<ClientDisplayFactory>());
  display_testing::DisplayRealmState state(grid);
  grid.RealmState = &state;
  ClientRealm::LoadSeasonRenderSettings(SeasonType::Summer);
  engine::Light* light = engine::find("Directional light summer")->get_component<engine::Light>();
  for (const char* name : {"autumn", "winter", "spring"})
    engine::find(std::string("Directional light ") + name)->get_component<engine::Light>()->set_enabled(false);
  ClientRealm::RealmRenderSettings()->ApplySettings(true);
  RealmRendering rendering(light, grid, nullptr, nullptr, std::make_unique<RealmSceneRenderers>());
  std::string lines;
  for (int32_t y = 0; y < 24; ++y)
    for (int32_t x = 0; x < 24; ++x) lines += RenderRealm::Line(x, y, kGrass, 0, 1, 0);
  StringTextReader reader(lines + "Q");
  grid.Deserialize(reader, state);
  grid.UpdateCellLocks();
  rendering.Update(nullptr);
  rendering.CloudRenderer().Regenerate();

  engine::Camera& main = RealmSceneRendering::CreateMainCamera();
  RealmCamera camera(nullptr, main, nullptr, nullptr, &regions, {});
  camera.CellWidth = grid.CellWidth;
  camera.SetBoundaries(regions);
  camera.SetSeason(SeasonType::Summer, light->scene_object()->get_component<CameraInfo>());
  // Looking north across the top edge of the open rows.
  camera.Set({regions.WorldRegionSizeX * 1.5f, 0.0f, regions.WorldRegionSizeY * 2.0f}, 0.6f);
  camera.DepthOfFieldUpdate();
  const engine::Image image = helper.render();
  engine::testing::RenderTestHelper::save(image, "cloud_bank_edge");

  // Along columns across the middle: the steepest rise over two rows, as a
  // share of the clouds' full strength. A bank that starts at a line shows
  // most of its strength within two rows (about 0.5 to 0.75 here).
  const engine::Color background = main.background_color;
  int columns = 0;
  double worstShare = 0;
  int worstColumn = -1;
  for (int x = kWidth / 4; x < kWidth * 3 / 4; x += 8) {
    const std::vector<int> profile = CloudProfile(image, x, background);
    if (profile.size() < 20) continue;
    const int strongest = *std::max_element(profile.begin(), profile.end());
    if (strongest < 30) continue;
    int steepest = 0;
    for (size_t i = 0; i + 2 < profile.size(); ++i) steepest = std::max(steepest, profile[i + 2] - profile[i]);
    const double share = static_cast<double>(steepest) / strongest;
    if (share > worstShare) {
      worstShare = share;
      worstColumn = x;
    }
    ++columns;
  }
  ASSERT_GT(columns, 10) << "the clouds stand above the land across the middle of the picture";
  EXPECT_LT(worstShare, 0.3) << "column " << worstColumn << " (see cloud_bank_edge.png)";

  rendering.Destroy();
  ClientRealm::DestroySeasonRenderSettings();
  ClientRealm::CloudSettings() = nullptr;
  engine::RenderSettings::current() = before;
}

}  // namespace
}  // namespace render_scene_test
