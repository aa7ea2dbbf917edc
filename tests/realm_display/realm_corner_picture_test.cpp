// A picture of a realm corner with what floats over its cells and what
// moves on them: a lake with a harbour whose fishing boats lie at their
// berths or circle the fish, a sheep and a cattle herd on the grass, a
// raided and a flooded tomb with their warning icons, the harbour's upgrade
// bar, and a pickup's fan of food icons over a field. The realm interface
// draws the icons and bars over the view.
// Kept picture: tests/fixtures/ui/realm_corner_life.png;
// HEXMARCH_UPDATE_PICTURES=1 writes it anew.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/testing/render_test_helper.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/ClientCreaturesSetup.h"
#include "realm/client/settings/ClientSceneSetups.h"
#include "realm/display/ClientFishingBoat.h"
#include "realm/display/ClientGrazerMobile.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/ClientStructure.h"
#include "realm/display/ClientGridCellPickups.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/display/ModelControl.h"
#include "render/scene/ClientBaseLoad.h"
#include "render/scene/ClientCreatureSprites.h"
#include "shell/ClientComponent.h"
#include "tests/support/drawn_realm_doubles.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"

namespace {

using namespace realm_ui_test;
using engine::testing::RenderTestHelper;
using A = ::CellActionType;

std::string Line(int x, int y, const std::string& rest) {
  return "B " + std::to_string(x) + " " + std::to_string(y) + " " + rest + "\n";
}

// One exclusive action line: the type on the target from the source, with
// `passed` seconds gone of `length`.
std::string ActionLine(A type, const VorudizovEdade::GridCell& target, const VorudizovEdade::GridCell* source,
                       float passed, float length) {
  return std::to_string(static_cast<int>(type)) + " 1 0 " + std::to_string(target.X) + " " + std::to_string(target.Y) +
         " " + std::to_string(source ? source->X : -1) + " " + std::to_string(source ? source->Y : -1) +
         " 0 0 0 0 " + std::to_string((length - passed) / length) + " " + std::to_string(length) + " 0 0 0 \n";
}

class RealmCornerPictureTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    realm->Services.ViewCamera = &camera;
    engine::Preferences::bind_shared({});
  }
  void TearDown() override {
    ModelControl::SetAnimalSprites(nullptr);
    ClientRealm::StructureSettings().reset();
    ClientRealm::BoatsSettings() = nullptr;
    ClientRealm::ClientCreaturesMiscSettings() = nullptr;
    ClientRealm::ClientCreatureAnimalsSettings() = nullptr;
    realm->Services.ViewCamera = nullptr;
    engine::RenderSettings::current() = engine::RenderSettings{};
    RealmUiTest::TearDown();
  }
  realm_client_testing::ViewCamera camera;
};

TEST_F(RealmCornerPictureTest, HarbourBoatsHerdsIconsBarsAndAPickup) {
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  ClientRealm::StructureSettings() = std::make_unique<ClientStructuresLoad>(SeasonType::Summer, "HQ");
  ClientRealm::BoatsSettings() =
      engine::Handle<ClientBoatsSetup>(ClientComponent::CreateSetup<ClientBoatsSetup>("Realm/ClientBoatsSettings"));
  ClientRealm::ClientCreaturesMiscSettings() = engine::Handle<ClientCreaturesMiscSetup>(
      ClientComponent::CreateSetup<ClientCreaturesMiscSetup>("Realm/ClientCreaturesMiscSettings"));
  ClientRealm::ClientCreatureAnimalsSettings() = engine::Handle<ClientCreaturesSetup>(
      ClientComponent::CreateSetup<ClientCreaturesSetup>("Realm/ClientCreatureAnimalsSettings"));
  ASSERT_TRUE(ClientRealm::BoatsSettings() && ClientRealm::ClientCreaturesMiscSettings() &&
              ClientRealm::ClientCreatureAnimalsSettings());
  ASSERT_EQ(ClientRealm::BoatsSettings()->FishingBoatModels.size(), 3u);
  CreatureModels* animalModels = ClientRealm::ClientCreatureAnimalsSettings()->CreatureModels.get();
  ASSERT_NE(animalModels, nullptr);
  animalModels->InitMaps();
  ClientCreatureSprites animals(animalModels, "Tarvo_Battle/UnlitSpriteColorize");
  ModelControl::SetAnimalSprites(&animals);
  ASSERT_TRUE(animals.HasAnimation("RE_sheep01", "Breathe"));
  ASSERT_TRUE(animals.HasAnimation("RE_cow01", "Walk"));

  // A 10 x 10 open grid: a lake over rows 0 to 3 (the south) with a tier-3
  // harbour at (2, 3) and fish at (5, 2) and (3, 1); grass to the north with
  // the herds, two tombs and a field.
  testing_realm::TestRegionGrid regions(10, 10, 1, 1);
  regions.InitialiseDefaultValues();
  regions.SetCurrentIndex(0);
  ClientHexGrid grid(10, 10, regions, ClientTerrainSetup{}, nullptr, std::make_unique<ClientDisplayFactory>());
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x) grid.Cell(x, y)->LockType = VorudizovEdade::GridCellLockingType::Unlocked;
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x) grid.Cell(x, y)->SetNeighbours();
  // The corner's own realm state over the client grid, with the interface
  // under test as its services' interface.
  ClientRealmState state(&realm->Services, ::RealmModeType::Normal, grid);
  state.Season = SeasonType::Summer;
  grid.RealmState = &state;
  std::string lines;
  for (int y = 0; y <= 3; ++y)
    for (int x = 0; x <= 9; ++x) {
      const bool harbour = x == 2 && y == 3, fish = (x == 5 && y == 2) || (x == 3 && y == 1);
      lines += Line(x, y, std::string(harbour ? "40" : fish ? "41" : "10") + " 0 0 0 2 x 2 0 15 0" +
                              (harbour ? " I 2 0 0 False E" : fish ? " E" : ""));
    }
  lines += Line(2, 5, "10 1 0 0 0 x 0 0 15 0 F -1 -1 P Sheep 12 20 E");
  lines += Line(5, 5, "10 1 0 0 0 x 1 0 15 0 F -1 -1 P Cattle 12 20 E");
  lines += Line(1, 6, "3 1 0 0 2 x 2 5 15 0 E");
  lines += Line(5, 6, "3 1 0 0 2 x 2 0 15 0 E");
  StringTextReader reader(lines);
  grid.Deserialize(reader, state);
  ClientGridCell& harbourCell = *grid.Cell(2, 3);
  auto* harbour = dynamic_cast<ClientHarbourStructure*>(harbourCell.GetClientStructure());
  ASSERT_NE(harbour, nullptr);
  EXPECT_EQ(harbourCell.Tier(), 2);
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x) {
      if (ClientStructure* structure = grid.Cell(x, y)->GetClientStructure()) structure->CreateDisplay();
      if (ClientMobile* mobile = grid.Cell(x, y)->GetClientMobile()) mobile->CreateDisplay();
    }

  // A sun, and the view looking north over the grass to the lake.
  engine::RenderSettings::current().ambient_light = {0.5f, 0.5f, 0.5f, 1};
  engine::SceneObject& sun = engine::SceneObject::create("Sun");
  sun.add_component<engine::Light>().intensity = 0.8f;
  sun.transform().set_euler_angles({55, -30, 0});
  const engine::Vector3 middle = grid.Cell(3, 4)->Position;
  RenderTestHelper::add_mesh("Ground", engine::Mesh::cube(),
                             RenderTestHelper::material("Engine/Unlit", {0.36f, 0.56f, 0.3f, 1}),
                             {middle.x, grid.Cell(4, 6)->Height() - 0.5f, middle.z}, {600, 1, 600});
  const float water = harbourCell.WaterPoolHeight();
  const engine::Vector3 lake = (grid.Cell(0, 0)->Position + grid.Cell(9, 3)->Position) * 0.5f;
  RenderTestHelper::add_mesh("Lake", engine::Mesh::cube(),
                             RenderTestHelper::material("Engine/Unlit", {0.25f, 0.45f, 0.7f, 1}),
                             {lake.x, water - 0.5f, lake.z},
                             {grid.Cell(9, 0)->Position.x - grid.Cell(0, 0)->Position.x + 30, 1,
                              grid.Cell(0, 3)->Position.z - grid.Cell(0, 0)->Position.z + 22});
  engine::Camera& view = RenderTestHelper::add_camera({middle.x, middle.y + 140, middle.z - 135}, false);
  view.field_of_view = 45;
  view.near_clip = 1;
  view.far_clip = 2000;
  view.background_color = {0.55f, 0.7f, 0.9f, 1};
  view.transform()->look_at(middle + engine::Vector3(0, 0, -2));
  view.scene_object()->tag = "MainCamera";
  for (engine::Camera* other : engine::find_all<engine::Camera>())
    if (other != &view) other->clear_mode = engine::CameraClear::depth_only;

  // The realm state's bar rule reads the interface settings through its services.
  ClientRealmUISetup& bars = realm->Services.UISettings;
  bars.UIConstructionProgressBarWidth = ClientRealm::RealmUISettings()->UIConstructionProgressBarWidth;
  bars.UIConstructionProgressBarColourUpto1Hour =
      ClientRealm::RealmUISettings()->UIConstructionProgressBarColourUpto1Hour;
  bars.UIConstructionProgressBarColourUpto8Hours =
      ClientRealm::RealmUISettings()->UIConstructionProgressBarColourUpto8Hours;
  bars.UIConstructionProgressBarColourUpto1Day =
      ClientRealm::RealmUISettings()->UIConstructionProgressBarColourUpto1Day;
  bars.UIConstructionProgressBarColourInfinite =
      ClientRealm::RealmUISettings()->UIConstructionProgressBarColourInfinite;

  // Boat 0 circles the far fish, boat 1 is on its way to the near one, boat
  // 2 lies at its berth; the harbour is being upgraded.
  std::string actions = "3\n";
  actions += ActionLine(A::Extracting, *grid.Cell(5, 2), &harbourCell, 60.0f, 600.0f);
  actions += ActionLine(A::Extracting, *grid.Cell(3, 1), &harbourCell, 3.0f, 600.0f);
  actions += ActionLine(A::Upgrading, harbourCell, nullptr, 1800.0f, 3600.0f * 3);
  StringTextReader actionReader(actions);
  state.InitialiseExclusiveCellActions(actionReader, false);
  harbour->AssignBoatActions();
  const auto& boats = harbour->FishingBoats();
  ASSERT_EQ(boats.size(), 3u);
  EXPECT_EQ(boats[0]->CurrentState(), ClientFishingBoat::State::Circling);
  EXPECT_EQ(boats[1]->CurrentState(), ClientFishingBoat::State::Navigating);
  EXPECT_EQ(boats[2]->CurrentState(), ClientFishingBoat::State::Docked);

  // A field's pickup of three food, over the cell between the herds.
  ClientGridCell& field = *grid.Cell(3, 6);
  std::vector<VorudizovEdade::ResourcePackage> packages{
      VorudizovEdade::ResourcePackage(::GridCellType::Farm, ::ResourceType::Food, 3, nullptr)};
  ClientGridCellPickup pickup(realmUi.get(), field, packages, nullptr);

  auto* sheep = dynamic_cast<ClientGrazerMobile*>(grid.Cell(2, 5)->GetClientMobile());
  auto* cattle = dynamic_cast<ClientGrazerMobile*>(grid.Cell(5, 5)->GetClientMobile());
  ASSERT_TRUE(sheep && cattle);
  EXPECT_EQ(sheep->Units().size(), 6u);
  EXPECT_EQ(cattle->Units().size(), 4u);
  for (int frame = 0; frame < 4; ++frame) {
    animals.Reset();
    Frames(1, 0.1);
    harbour->FrameStepUpdate(0.1f);
    harbour->UpdateProgressBarPosition();
    sheep->FrameStepUpdate(0.1f);
    cattle->FrameStepUpdate(0.1f);
    for (int32_t x : {1, 5}) grid.Cell(x, 6)->GetClientStructure()->UpdateIcons();
  }
  animals.Update();
  EXPECT_GT(animals.BatchCount(), 0u);
  ASSERT_NE(harbour->ProgressDisplay(), nullptr);
  EXPECT_NE(realmUi->GetCellActionIcon(*grid.Cell(1, 6), "RaidedOrInvadedWarningID"), nullptr);
  EXPECT_NE(realmUi->GetCellActionIcon(*grid.Cell(5, 6), "DisabledWarningID"), nullptr);
  EXPECT_NE(realmUi->GetCellActionIcon(field, "Pickup1"), nullptr);

  engine::Image image = ui().render();
  RenderTestHelper::save(image, "realm_corner_life");
  framework_test::ExpectMatchesKeptPicture(image, "realm_corner_life");

  pickup.Destroy();
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x) {
      if (ClientMobile* mobile = grid.Cell(x, y)->GetClientMobile()) mobile->DestroySelf();
      if (ClientStructure* structure = grid.Cell(x, y)->GetClientStructure()) structure->DestroySelf();
    }
  grid.RealmState = nullptr;
}

}  // namespace
