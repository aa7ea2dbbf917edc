// A small realm drawn headless in each of the four seasons, with the cloud
// bank around its open regions: the renderer is torn down and rebuilt for
// every season as a season change does, under the season's light, render
// settings and camera look, with the season's cloud shadows. Winter is drawn once more in the middle of the
// cross-dissolve from the autumn screenshot, shown by the realm scene's
// full-screen widget as a season change shows it. The pictures are written
// for looking at; the test checks that each season draws its ground, that
// the seasons differ and that the dissolve lies between its two pictures.
#include "hexmarch_source_dir.h"
#include <cmath>

#include "engine/core/layers.h"
#include "engine/core/project_settings.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/screenshot.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "engine/testing/render_test_helper.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/CameraInfo.h"
#include "realm/display/ClientStructure.h"
#include "render/scene/RealmCamera.h"
#include "render/terrain/RealmSceneRendering.h"
#include "render/scene/RealmSeasonScene.h"
#include "render/terrain/RealmTerrainRenderer.h"
#include "shell/EngineRenderTexture.h"
#include "render/terrain/TerrainMasterGrid.h"
#include "tests/render_scene/render_scene_fixture.h"
#include "tuning/SeasonTypeInfo.h"

namespace render_scene_test {
namespace {

constexpr int32_t kBarren = 8, kGrass = 10, kSand = 49;

// Only the season's light is lit, and the season's render settings apply.
engine::Light* LightSeason(SeasonType season) {
  engine::Light* lit = nullptr;
  for (const char* name : {"summer", "autumn", "winter", "spring"}) {
    engine::Light* light = engine::find(std::string("Directional light ") + name)->get_component<engine::Light>();
    const bool on = SeasonTypeInfo::SeasonName(season) == std::string(name);
    light->set_enabled(on);
    if (on) lit = light;
  }
  ZarizadirEzoder::ClientRealm::RealmRenderSettings()->ApplySettings(true);
  return lit;
}

// The realm scene's interface camera: orthographic, drawing the interface
// layer over the realm view.
void MakeInterfaceCamera() {
  const int layer = engine::Layers::index("Vistra");
  engine::SceneObject& root = engine::SceneObject::create("UIRoot");
  root.layer = layer;
  root.add_component<engine::ui::Root>();
  engine::SceneObject& object = engine::SceneObject::create("UICamera", &root.transform());
  object.layer = layer;
  auto& camera = object.add_component<engine::Camera>();
  camera.orthographic = true;
  camera.ortho_size = 1;
  camera.near_clip = -10;
  camera.far_clip = 10;
  camera.clear_mode = engine::CameraClear::depth_only;
  camera.depth = 10;
  camera.culling_mask = engine::LayerMask(1u << layer);
}

double Brightness(const engine::Image& image) {
  double sum = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      for (size_t c = 0; c < 3; ++c) sum += image.pixel(x, y)[c];
  return sum / (image.width * image.height);
}

TEST(RealmSeasonPicture, EachSeasonDrawsTheRealmUnderItsOwnLookWithTheCloudBank) {
  engine::testing::World world;
  constexpr int kWidth = 512, kHeight = 288;
  engine::testing::RenderTestHelper helper(world, kWidth, kHeight);
  if (!helper.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  ASSERT_TRUE(LoadRealmSkyContent(kWidth, kHeight));
  MakeInterfaceCamera();
  ZarizadirEzoder::CreateScreenTextureWidgets();
  engine::SceneObject* dissolve = engine::find_including_inactive("UIRoot/UICamera/CrossDissolve/Texture");
  ASSERT_NE(dissolve, nullptr);
  auto* widget = dissolve->get_component<engine::ui::TextureWidget>();
  std::unique_ptr<engine::RenderTexture> autumnShot;
  engine::Image autumnImage;

  // 24 x 16 cells in six regions of 8 x 8; the upper right ones stay closed.
  ClientRegionGrid regions(34.0f, 8, 8, 3, 2);
  regions.DiscoveryOrder = {0, 1, 3, 2, 4, 5};
  regions.SetCurrentIndex(2);
  ClientHexGrid grid(24, 16, regions, ClientTerrainSetup{}, std::make_unique<TerrainMasterGrid>(),
                     std::make_unique<ClientDisplayFactory>());
  display_testing::DisplayRealmState state(grid);
  grid.RealmState = &state;
  ClientRealm::LoadSeasonRenderSettings(SeasonType::Summer);
  RealmRendering rendering(LightSeason(SeasonType::Summer), grid, nullptr, nullptr,
                           std::make_unique<RealmSceneRenderers>());
  std::string lines;
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 24; ++x) {
      const int32_t hill = std::max(0, 3 - static_cast<int32_t>(std::hypot(x - 5.0, y - 6.0) / 1.5));
      const int32_t type = hill > 0 ? kBarren : (x + y) % 7 == 0 ? kSand : kGrass;
      lines += RenderRealm::Line(x, y, type, hill, (x * 3 + y) % 5, 0);
    }
  StringTextReader reader(lines + "Q");
  grid.Deserialize(reader, state);
  grid.UpdateCellLocks();
  rendering.Update(nullptr);
  rendering.CloudRenderer().Regenerate();

  engine::Camera& main = RealmSceneRendering::CreateMainCamera();
  RealmCamera camera(nullptr, main, nullptr, nullptr, &regions, {});
  camera.CellWidth = grid.CellWidth;
  camera.SetBoundaries(regions);

  std::vector<std::array<double, 3>> means;
  for (const SeasonType season : {SeasonType::Summer, SeasonType::Autumn, SeasonType::Winter, SeasonType::Spring}) {
    const std::string name = SeasonTypeInfo::SeasonName(season).value_or("");
    SCOPED_TRACE(name);
    if (season != SeasonType::Summer) {
      rendering.ClearSeason();
      ClientRealm::LoadSeasonRenderSettings(season);
      rendering.ChangeSeason(LightSeason(season));
      rendering.Update(nullptr);
    }
    engine::Light* light = LightSeason(season);
    camera.SetSeason(season, light->scene_object()->get_component<CameraInfo>());
    camera.Set({regions.WorldRegionSizeX * 1.2f, 0.0f, regions.WorldRegionSizeY * 0.9f}, 0.9f);
    // As every frame step does: the fake fog's haze follows the zoom.
    camera.DepthOfFieldUpdate();
    const engine::Image image = helper.render();
    engine::testing::RenderTestHelper::save(image, "realm_season_" + name);
    if (season == SeasonType::Autumn) {
      // The screenshot a season change hides behind is the picture just
      // drawn, and the camera keeps drawing to the screen afterwards.
      std::unique_ptr<engine::RenderTexture> shot = engine::take_screenshot({&main});
      ASSERT_NE(shot, nullptr);
      EXPECT_EQ(main.target, nullptr);
      const engine::Image picture = engine::Graphics::read_pixels(shot.get());
      ASSERT_EQ(picture.width, image.width);
      ASSERT_EQ(picture.height, image.height);
      int off = 0;
      for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
          for (size_t c = 0; c < 3; ++c) off += std::abs(picture.pixel(x, y)[c] - image.pixel(x, y)[c]) > 8;
      EXPECT_LT(off, image.width * image.height / 50);
      autumnShot = std::move(shot);
      autumnImage = image;
    }
    if (season == SeasonType::Winter && autumnShot) {
      // Half-way through the fade the old season still shows through the new.
      widget->set_main_texture(engine::AssetRef<engine::Texture>(std::shared_ptr<void>(), autumnShot.get()));
      widget->set_color(engine::Color::white());
      widget->set_alpha(0.5f);
      dissolve->set_active(true);
      world.frame();
      const engine::Image halfway = helper.render();
      engine::testing::RenderTestHelper::save(halfway, "realm_season_cross_dissolve");
      const double autumnLight = Brightness(autumnImage), winterLight = Brightness(image);
      const double halfwayLight = Brightness(halfway);
      EXPECT_NEAR(halfwayLight, (autumnLight + winterLight) / 2, std::abs(winterLight - autumnLight) * 0.25 + 2);
      int changed = 0;
      for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) changed += std::abs(halfway.pixel(x, y)[2] - image.pixel(x, y)[2]) > 8;
      EXPECT_GT(changed, image.width * image.height / 4) << "the screenshot is drawn over the realm";
      widget->set_main_texture(nullptr);
      dissolve->set_active(false);
      // The interface lets go of the texture at its next layout, as in a frame.
      world.frame();
      autumnShot.reset();
    }
    std::array<double, 3> mean{0, 0, 0};
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        for (int c = 0; c < 3; ++c) mean[static_cast<size_t>(c)] += image.pixel(x, y)[static_cast<size_t>(c)];
    for (double& m : mean) m /= image.width * image.height;
    means.push_back(mean);
  }
  // Winter's ground is the brightest of the four.
  auto brightness = [](const std::array<double, 3>& m) { return m[0] + m[1] + m[2]; };
  EXPECT_GT(brightness(means[2]), brightness(means[0]));
  EXPECT_GT(brightness(means[2]), brightness(means[1]));
  rendering.Destroy();
  ClientRealm::DestroySeasonRenderSettings();
  ClientRealm::CloudSettings() = nullptr;
}

}  // namespace
}  // namespace render_scene_test
