// The realm renderer drawing a small realm with all its scenery headless:
// forests, wheat fields, grass features, a town with fillers between its
// houses, a road and a bridge over a river with reeds along its banks, seen
// through the realm camera. Kept picture: tests/fixtures/ui/realm_scenery.png
// (HEXMARCH_UPDATE_PICTURES=1 writes it anew).
#include "hexmarch_source_dir.h"
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/project_settings.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/model.h"
#include "engine/testing/render_test_helper.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/ClientStructure.h"
#include "render/scene/ClientBaseLoad.h"
#include "render/scene/RealmCamera.h"
#include "render/terrain/RealmSceneRendering.h"
#include "render/terrain/RealmTerrainRenderer.h"
#include "render/terrain/TerrainMasterGrid.h"
#include "tests/render_scene/render_scene_fixture.h"
#include "tests/ui_framework/golden_image.h"

namespace render_scene_test {
namespace {

// Builds a 16 x 16 realm as text, reads it into a client grid and renders it through the realm
// camera, checking first what was placed and then the picture. Cell writes one line and
// SceneryRealm chooses each cell's kind. The season, structure, town and path settings are loaded
// before the grid is read, because the displays and the renderer are built after them. Those
// settings sit in ClientRealm's shared slots, so the test empties them again at its end.
constexpr int32_t kBarren = 8, kGrass = 10, kPine = 11, kDecid = 12, kCrop = 13, kCastle = 14, kHouses = 26,
                  kMansions = 27, kPath = 36, kBridge = 39;

// Only the type, level, grass, water count and trailing states vary; the other fields are fixed.
// Cell(2, 11, kDecid, 2, 8, 0, " E") gives "B 2 11 12 2 8 0 0 I 2 0 15 0 E". The states must bring
// their own leading space, since none is added before them.
std::string Cell(int32_t x, int32_t y, int32_t type, int32_t level, int32_t grass, int32_t water,
                 const std::string& states = "") {
  return "B " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(type) + " " +
         std::to_string(level) + " " + std::to_string(grass) + " 0 " + std::to_string(water) + " I 2 0 15 0" +
         states + "\n";
}

// 16 x 16 cells: a river down column 10 crossed by a bridge, a road from the
// west to the town in the north-east, forests in the north-west, fields in
// the south-west, grass everywhere else.
std::string SceneryRealm() {
  std::string lines;
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) {
      // The river is tested first because the road's range, x from 5 to 13 in row 7, also covers
      // column 10. Were the road first, cell (10, 7) would become a path and the realm would have
      // no bridge.
      if (x == 10) {
        lines += y == 7 ? Cell(x, y, kBridge, 1, 0, 3, " F 0 False O True 9 E") : Cell(x, y, kBarren, 1, 0, 3);
      } else if (y == 7 && x >= 5 && x <= 13) {
        lines += Cell(x, y, kPath, 2, 0, 0, " F 0 False O True 9 E");
      } else if (x >= 11 && x <= 14 && y >= 9 && y <= 12) {
        // The castle takes (12, 11); elsewhere in the town a coordinate sum divisible by 3 gives
        // mansions, so (11, 10) with 21 is a mansion and (11, 9) with 20 is houses.
        const int32_t type = x == 12 && y == 11 ? kCastle : (x + y) % 3 == 0 ? kMansions : kHouses;
        lines += Cell(x, y, type, 2, 0, 0, " E");
      } else if (x <= 4 && y >= 9) {
        lines += Cell(x, y, kDecid, 2, 8, 0, " E");
      } else if (x >= 5 && x <= 8 && y >= 10) {
        lines += Cell(x, y, kPine, 2, 8, 0, " E");
      } else if (x >= 1 && x <= 5 && y >= 1 && y <= 4) {
        lines += Cell(x, y, kCrop, 2, 8, 0, " E");
      } else {
        // The grass value runs from 6 to 9 in a fixed pattern, for instance 6 at (0, 0) and 9 at
        // (1, 0), so the picture is the same on each run.
        lines += Cell(x, y, kGrass, 2, (x * 3 + y) % 4 + 6, 0);
      }
    }
  return lines;
}

TEST(RealmSceneryPicture, ForestsFieldsTownRoadAndBridgeAreDrawn) {
  engine::testing::World world;
  constexpr int kWidth = 320, kHeight = 200;
  engine::testing::RenderTestHelper helper(world, kWidth, kHeight);
  if (!helper.available()) GTEST_SKIP() << "no GL ES 3.0 context";
  engine::register_model_loaders();
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  ASSERT_TRUE(engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json"));
  engine::Screen::set_size(kWidth, kHeight);
  ClientRealm::LoadSeasonRenderSettings(SeasonType::Summer);
  ASSERT_NE(ClientRealm::VegetationSettingsQuality().get(), nullptr) << "the season's scenery settings";
  ClientRealm::StructureSettings() = std::make_unique<ClientStructuresLoad>(SeasonType::Summer, "HQ");
  ClientRealm::TownSettings() = std::make_unique<ClientTownLoad>(SeasonType::Summer, "HQ");
  engine::SceneObject* paths = engine::instantiate(*engine::Resources::load<engine::Prefab>("Realm/ClientPathSettings"));
  ClientRealm::PathSettings() = engine::Handle<ClientPathSetup>(paths->get_component<ClientPathSetup>());

  ClientRegionGrid regions(34.0f, 8, 8, 2, 2);
  regions.DiscoveryOrder = {0, 1, 2, 3};
  // Two by two regions of 8 x 8 cells cover the whole grid, and index 3 is the last place in the
  // discovery order, so all four regions are open.
  regions.SetCurrentIndex(3);
  ClientHexGrid grid(16, 16, regions, ClientTerrainSetup{}, std::make_unique<TerrainMasterGrid>(),
                     std::make_unique<ClientDisplayFactory>());
  display_testing::DisplayRealmState state(grid);
  // The state is made from the grid and the grid then points back at it, so this link has to be
  // set before Deserialize and both must live as long as the grid is in use.
  grid.RealmState = &state;
  state.Season = SeasonType::Summer;
  engine::SceneObject& sun = engine::SceneObject::create("Sun");
  sun.transform().set_local_euler_angles({50.0f, 30.0f, 0.0f});
  engine::Light& light = sun.add_component<engine::Light>();
  RealmRendering rendering(&light, grid, nullptr, nullptr, std::make_unique<RealmSceneRenderers>());

  // The closing "Q" ends the grid section, as in RenderRealm::Read.
  StringTextReader reader(SceneryRealm() + "Q");
  // Reading hands back the cells it read; displays are made here by hand for those that carry a
  // structure, and before the renderer's update below.
  for (VorudizovEdade::GridCell* cell : grid.Deserialize(reader, state))
    if (auto* structure = static_cast<ClientGridCell*>(cell)->GetClientStructure()) structure->CreateDisplay();
  grid.UpdateCellLocks();
  rendering.Update(nullptr);

  // What the scenery placed: trees in the forests, sheaves on the fields,
  // fillers between the houses, a road piece and a bridge.
  EXPECT_GE(grid.Cell(2, 11)->PositionTrees.size(), 3u);
  ASSERT_NE(grid.Cell(7, 7)->GetClientStructure(), nullptr);
  ASSERT_NE(grid.Cell(7, 7)->GetClientStructure()->Model(), nullptr) << "the road piece";
  // rfind with start 0 can only match at the very beginning, so this is a prefix test and the
  // model's name may go on after it.
  EXPECT_EQ(grid.Cell(7, 7)->GetClientStructure()->Model()->name().rfind("RE_road_001001", 0), 0u);
  ASSERT_NE(grid.Cell(10, 7)->GetClientStructure()->Model(), nullptr) << "the bridge";
  // Adds up the combined objects of every batcher in every section. Only a total above zero is
  // asked for, so a different section size or grouping does not fail the test.
  int32_t batches = 0;
  for (int32_t y = 0; y < rendering.Rows(); ++y)
    for (int32_t x = 0; x < rendering.Columns(); ++x)
      for (const auto& [name, batcher] : rendering.GetSection(x, y).BatchersByName())
        batches += static_cast<int32_t>(batcher->Obzets().size());
  EXPECT_GT(batches, 0) << "combined scenery meshes";

  engine::Camera& main = RealmSceneRendering::CreateMainCamera();
  main.background_color = engine::Color(0.1f, 0.1f, 0.2f, 1.0f);
  RealmCamera camera(nullptr, main, nullptr, nullptr, &regions, {});
  camera.CellWidth = grid.CellWidth;
  camera.SetBoundaries(regions);
  // Cell (7, 7) is a road cell near the middle of the grid, which keeps the road in the centre of
  // the view with the bridge three columns away.
  camera.Set({grid.Cell(7, 7)->Position.x, 0.0f, grid.Cell(7, 7)->Position.z}, 0.7f);

  const engine::Image image = helper.render();
  engine::testing::RenderTestHelper::save(image, "realm_scenery");
  framework_test::ExpectMatchesKeptPicture(image, "realm_scenery");
  // The renderer goes first, while the grid and the settings it was built over still exist. The
  // slots cleared after it outlive this test, and the path handle refers to an object of this
  // test's world.
  rendering.Destroy();
  ClientRealm::StructureSettings().reset();
  ClientRealm::TownSettings().reset();
  ClientRealm::PathSettings() = nullptr;
  ClientRealm::DestroySeasonRenderSettings();
}

}  // namespace
}  // namespace render_scene_test
