// A picture of a raid and of the buildings whose models carry named nodes:
// a raider camp whose trebuchet and mangonel shoot at the burning houses
// east of it, two neighbouring dams (one wall with its corner), a stone
// deposit a third full, a workshop with its trebuchet and an enemy tower,
// all on the generated models and burning settings.
// Kept picture: tests/fixtures/ui/realm_raid_buildings.png;
// HEXMARCH_UPDATE_PICTURES=1 writes it anew.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/testing/render_test_helper.h"
#include "engine/testing/world.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/ClientStructureDisplays.h"
#include "render/scene/ClientBaseLoad.h"
#include "shell/ClientComponent.h"
#include "tests/realm_display/display_fixture.h"
#include "tests/support/test_realm_state.h"
#include "tests/ui_framework/golden_image.h"
#include "tuning/MilitaryConfig.h"

namespace {

using namespace ZarizadirEzoder;
using engine::testing::RenderTestHelper;
namespace fs = std::filesystem;
using T = ::GridCellType;

const fs::path kSource(HEXMARCH_SOURCE_DIR);

std::string Line(int x, int y, T type, const std::string& states = "") {
  return "B " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(static_cast<int>(type)) +
         " 2 0 0 0 I 2 0 15 0 " + states + "E\n";
}

class RealmRaidPictureTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 480, kHeight = 300;

  void SetUp() override {
    helper = std::make_unique<RenderTestHelper>(world, kWidth, kHeight);
    if (!helper->available()) GTEST_SKIP() << "no GL ES 3.0 context";
    engine::register_model_loaders();
    engine::Resources::init(kSource / "content");
    engine::RenderSettings::current() = engine::RenderSettings{};
    engine::RenderSettings::current().ambient_light = {0.5f, 0.5f, 0.5f, 1};
    engine::SceneObject& sun = engine::SceneObject::create("Sun");
    sun.add_component<engine::Light>().intensity = 0.8f;
    sun.transform().set_euler_angles({55, -30, 0});
  }
  void TearDown() override {
    ClientRealm::StructureSettings().reset();
    ClientRealm::BurningSettings() = nullptr;
    helper.reset();
  }

  engine::testing::World world;
  std::unique_ptr<RenderTestHelper> helper;
};

TEST_F(RealmRaidPictureTest, ACampShellsBurningHousesBesideDamsADepositAWorkshopAndATower) {
  auto regions = std::make_unique<testing_realm::TestRegionGrid>(8, 8, 5, 5);
  regions->InitialiseDefaultValues();
  auto grid = std::make_unique<ClientHexGrid>(40, 40, *regions, ClientTerrainSetup{}, nullptr,
                                              std::make_unique<ClientDisplayFactory>());
  auto state = std::make_unique<display_testing::DisplayRealmState>(*grid);
  grid->RealmState = state.get();
  state->Season = SeasonType::Summer;
  ClientRealm::StructureSettings() = std::make_unique<ClientStructuresLoad>(SeasonType::Summer, "LQ");
  ClientRealm::BurningSettings() =
      engine::Handle<ClientBurningSetup>(ClientComponent::CreateSetup<ClientBurningSetup>("Realm/ClientBurningSettings"));
  ASSERT_TRUE(ClientRealm::BurningSettings());
  for (int32_t y = 0; y < grid->CellCountY; ++y)
    for (int32_t x = 0; x < grid->CellCountX; ++x) {
      grid->Cell(x, y)->SetNeighbours();
      grid->Cell(x, y)->SetNeighboursIncludingHardLocked();
    }
  // A trebuchet stationed in the workshop.
  state->MilitaryConfig = std::make_unique<::MilitaryConfig>();
  auto trebuchet = std::make_unique<MilitaryConfig::Unit>();
  trebuchet->Type(::UnitType::Trebuchet);
  trebuchet->GridCellX(15);
  trebuchet->GridCellY(18);
  state->MilitaryConfig->AddUnitToAvailableUnits(std::move(trebuchet));

  // Back row: the camp, the houses it raids, the tower. Front row: two dams,
  // the deposit (35 of 100 left) and the workshop.
  const std::string deposit = "H Stone " + std::to_string((100u << 16) | 35u) + " 0 ";
  std::string section = Line(13, 20, T::RaiderCamp) + Line(14, 20, T::Houses) + Line(15, 20, T::EnemyTower) +
                        Line(11, 18, T::Dam) + Line(12, 18, T::Dam) + Line(13, 18, T::StoneDeposit, deposit) +
                        Line(15, 18, T::Workshop);
  StringTextReader reader(section + "Q\n");
  auto changed = grid->Deserialize(reader, *state);
  ClientGridCell* camp = grid->Cell(13, 20);
  ClientGridCell* houses = grid->Cell(14, 20);
  // The camp faces east, where the houses stand.
  camp->Invader = 150;
  houses->Invader = camp->Key();
  engine::Random::init_state(49);
  for (VorudizovEdade::GridCell* cell : changed)
    if (auto* structure = static_cast<ClientGridCell*>(cell)->GetClientStructure()) structure->CreateDisplay();

  auto& raiders = dynamic_cast<ClientRaiderCampStructure&>(*camp->GetClientStructure());
  ASSERT_EQ(raiders.Target(), houses);
  ASSERT_EQ(raiders.SiegeEngines().size(), 2u);
  ClientStructure& burning = *houses->GetClientStructure();
  auto& dam = dynamic_cast<ClientDamStructure&>(*grid->Cell(11, 18)->GetClientStructure());
  for (const auto& wall : dam.Walls) ASSERT_TRUE(wall) << "six wall pieces";
  auto& stone = dynamic_cast<ClientDepositStructure&>(*grid->Cell(13, 18)->GetClientStructure());
  EXPECT_EQ(stone.PileLevel(), 3);

  // Seconds of the raid at two thirds: the houses burn, the engines swing
  // and their shots fly.
  size_t shots = 0;
  for (int frame = 0; frame < 24; ++frame) {
    world.frame(0.1);
    burning.SetProgressUnderAttack(0.66f);
    raiders.UpdateProgressDisplay();
    shots = std::max(shots, raiders.Projectiles().size());
  }
  ASSERT_NE(burning.BurningParticles(), nullptr);
  EXPECT_EQ(burning.BurningParticles()->size(), 4u) << "every fire point burns";
  ASSERT_NE(burning.BurningMaterial(), nullptr) << "the houses' main mesh burns";
  EXPECT_GE(shots, 2u);
  EXPECT_FALSE(raiders.Projectiles().empty()) << "shots in the air";

  const engine::Vector3 middle = (grid->Cell(13, 20)->Position + grid->Cell(13, 18)->Position) * 0.5f;
  RenderTestHelper::add_mesh("Ground", engine::Mesh::cube(),
                             RenderTestHelper::material("Engine/VertexColorLit", {0.35f, 0.55f, 0.3f, 1}),
                             {middle.x, 19.5f, middle.z}, {400, 1, 400});
  engine::Camera& camera = RenderTestHelper::add_camera({middle.x + 10, middle.y + 75, middle.z - 125}, false);
  camera.field_of_view = 45;
  camera.near_clip = 1;
  camera.far_clip = 2000;
  camera.background_color = {0.55f, 0.7f, 0.9f, 1};
  camera.transform()->look_at(middle + engine::Vector3(10, 2, 0));

  engine::Image image = helper->render();
  RenderTestHelper::save(image, "realm_raid_buildings");
  framework_test::ExpectMatchesKeptPicture(image, "realm_raid_buildings");

  // The raid ends: the houses get their own material back.
  burning.DestroyBurningUnderAttack();
  EXPECT_EQ(burning.BurningParticles(), nullptr);
  for (VorudizovEdade::GridCell* cell : changed)
    if (auto* structure = static_cast<ClientGridCell*>(cell)->GetClientStructure()) structure->DestroySelf();
  grid.reset();
}

}  // namespace
