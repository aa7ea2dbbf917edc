// Pictures of the realm's buildings drawn with the placeholder models on a
// plain ground from a fixed camera: the recorded mid-game realm, and two
// rows of many kinds of building. Kept pictures: tests/fixtures/ui/realm_*.png;
// HEXMARCH_UPDATE_PICTURES=1 writes them anew.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/testing/render_test_helper.h"
#include "engine/testing/world.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/ClientStructure.h"
#include "render/scene/ClientBaseLoad.h"
#include "tests/realm_display/display_fixture.h"
#include "tests/support/test_realm_state.h"
#include "tests/ui_framework/golden_image.h"

namespace {

using namespace ZarizadirEzoder;
using engine::testing::RenderTestHelper;
namespace fs = std::filesystem;

const fs::path kSource(HEXMARCH_SOURCE_DIR);

// The grid section ("O" up to its "Q") of the recorded mid-game state.
std::string RecordedGridSection() {
  std::ifstream in(kSource / "tests/fixtures/realm/mid_game_state.txt");
  std::string line, section;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!inside && line == "O") {
      inside = true;
      continue;
    }
    if (!inside) continue;
    section += line + "\n";
    if (line == "Q") break;
  }
  return section;
}

class RealmBuildingsPictureTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 200;

  void SetUp() override {
    helper = std::make_unique<RenderTestHelper>(world, kWidth, kHeight);
    if (!helper->available()) GTEST_SKIP() << "no GL ES 3.0 context";
    engine::register_model_loaders();
    engine::Resources::init(kSource / "content");
    engine::RenderSettings::current() = engine::RenderSettings{};
    engine::RenderSettings::current().ambient_light = {0.5f, 0.5f, 0.5f, 1};
    // From high in the south-east: bright roofs, lit fronts, shaded west walls.
    engine::SceneObject& sun = engine::SceneObject::create("Sun");
    sun.add_component<engine::Light>().intensity = 0.8f;
    sun.transform().set_euler_angles({55, -30, 0});
  }
  void TearDown() override {
    ClientRealm::StructureSettings().reset();
    helper.reset();
  }

  // A 40 x 40 realm of 8 x 8 regions in one season, its displays on the season's models.
  void MakeRealm(SeasonType season) {
    regions = std::make_unique<testing_realm::TestRegionGrid>(8, 8, 5, 5);
    regions->InitialiseDefaultValues();
    grid = std::make_unique<ClientHexGrid>(40, 40, *regions, ClientTerrainSetup{}, nullptr,
                                           std::make_unique<ClientDisplayFactory>());
    state = std::make_unique<display_testing::DisplayRealmState>(*grid);
    grid->RealmState = state.get();
    state->Season = season;
    ClientRealm::StructureSettings() = std::make_unique<ClientStructuresLoad>(season, "LQ");
  }
  void Read(const std::string& section) {
    StringTextReader reader(section);
    for (VorudizovEdade::GridCell* cell : grid->Deserialize(reader, *state))
      if (auto* structure = static_cast<ClientGridCell*>(cell)->GetClientStructure()) structure->CreateDisplay();
  }
  // Plain grass-green ground at the height of level 2 under the cells drawn.
  void Ground(engine::Vector3 centre) {
    RenderTestHelper::add_mesh("Ground", engine::Mesh::cube(),
                               RenderTestHelper::material("Engine/VertexColorLit", {0.35f, 0.55f, 0.3f, 1}),
                               {centre.x, 19.5f, centre.z}, {400, 1, 400});
  }
  // A camera south of the point, above it, looking north and down.
  static void LookAt(engine::Vector3 target, float distance) {
    engine::Camera& camera = RenderTestHelper::add_camera({target.x, target.y + distance, target.z - distance}, false);
    camera.field_of_view = 35;
    camera.near_clip = 1;
    camera.far_clip = 2000;
    camera.background_color = {0.55f, 0.7f, 0.9f, 1};
    camera.transform()->look_at(target);
  }

  engine::testing::World world;
  std::unique_ptr<RenderTestHelper> helper;
  std::unique_ptr<testing_realm::TestRegionGrid> regions;
  std::unique_ptr<ClientHexGrid> grid;
  std::unique_ptr<display_testing::DisplayRealmState> state;
};

TEST_F(RealmBuildingsPictureTest, RecordedRealmShowsItsBlacksmithOnItsCell) {
  MakeRealm(SeasonType::Autumn);
  Read(RecordedGridSection());
  ClientGridCell& smithCell = *grid->Cell(12, 14);
  ClientStructure* smith = smithCell.GetClientStructure();
  ASSERT_NE(smith, nullptr);
  ASSERT_NE(smith->Model(), nullptr);
  EXPECT_EQ(smith->Model()->name(), "RE_blacksmith_tier01_LQ_R2T");
  for (auto [x, y] : {std::pair{11, 14}, {13, 14}, {12, 13}, {12, 15}})
    EXPECT_EQ(grid->Cell(x, y)->GetClientStructure(), nullptr) << "grass";

  Ground(smithCell.Position);
  LookAt(smithCell.Position + engine::Vector3(0, 4, 0), 45);
  engine::Image image = helper->render();
  RenderTestHelper::save(image, "realm_recorded_buildings");
  // The building stands in the middle of the picture, the ground below and
  // around it, the sky above.
  auto centre = image.pixel(kWidth / 2, kHeight / 2);
  auto ground = image.pixel(10, kHeight - 10);
  EXPECT_FALSE(centre[1] > centre[0] + 30 && centre[1] > centre[2]) << "not ground in the middle";
  EXPECT_GT(ground[1], ground[0]) << "green ground";
  framework_test::ExpectMatchesKeptPicture(image, "realm_recorded_buildings");
}

TEST_F(RealmBuildingsPictureTest, BuildingKindsStandInRowsWithShapesOfTheirOwn) {
  MakeRealm(SeasonType::Summer);
  // Two rows of five neighbouring buildings: castle, tavern, church, market,
  // blacksmith behind; houses, mansions, barracks, farm, woodcutter in front.
  const int types[] = {14, 21, 22, 23, 24, 26, 27, 31, 15, 16};
  std::string section;
  for (int i = 0; i < 10; ++i)
    section += "B " + std::to_string(12 + i % 5) + " " + std::to_string(i < 5 ? 21 : 19) + " " +
               std::to_string(types[i]) + " 2 0 0 0 I 2 0 15 0 E\n";
  Read(section + "Q\n");
  for (int i = 0; i < 10; ++i) {
    ClientStructure* display = grid->Cell(12 + i % 5, i < 5 ? 21 : 19)->GetClientStructure();
    ASSERT_NE(display, nullptr) << types[i];
    EXPECT_NE(display->Model(), nullptr) << types[i];
  }
  const engine::Vector3 middle = (grid->Cell(14, 21)->Position + grid->Cell(14, 19)->Position) * 0.5f;
  Ground(middle);
  LookAt(middle + engine::Vector3(0, 4, 0), 135);
  engine::Image image = helper->render();
  RenderTestHelper::save(image, "realm_building_kinds");
  framework_test::ExpectMatchesKeptPicture(image, "realm_building_kinds");
}

}  // namespace
