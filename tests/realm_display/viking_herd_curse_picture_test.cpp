// A picture of a lake shore with a viking barracks and its docked boat, a
// viking outpost with its moored boat, a natural food herd of deer, a
// cursing tomb and the plagued castle it curses, drawn with the generated
// models, boats, effects and sprites. Kept picture:
// tests/fixtures/ui/realm_vikings_herd_curse.png;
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
#include "engine/render/particles.h"
#include "engine/testing/render_test_helper.h"
#include "engine/testing/world.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/ClientNaturalFoodDisplay.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/display/ClientVikingDisplays.h"
#include "realm/display/ModelControl.h"
#include "render/scene/ClientBaseLoad.h"
#include "render/scene/ClientCreatureSprites.h"
#include "shell/ClientComponent.h"
#include "tests/realm_display/display_fixture.h"
#include "tests/support/test_realm_state.h"
#include "tests/ui_framework/golden_image.h"

namespace {

using namespace ZarizadirEzoder;
using engine::testing::RenderTestHelper;
namespace fs = std::filesystem;

const fs::path kSource(HEXMARCH_SOURCE_DIR);

std::string Line(int x, int y, const std::string& rest) {
  return "B " + std::to_string(x) + " " + std::to_string(y) + " " + rest + "\n";
}

class VikingHerdCursePictureTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 480, kHeight = 300;

  void SetUp() override {
    // Made first because everything below is only worth loading with a GL context. A skip here
    // leaves out the test body but still runs TearDown, which therefore has to cope with settings
    // that were never made.
    helper = std::make_unique<RenderTestHelper>(world, kWidth, kHeight);
    if (!helper->available()) GTEST_SKIP() << "no GL ES 3.0 context";
    engine::register_model_loaders();
    engine::Resources::init(kSource / "content");
    // The render settings are global. Starting from their defaults keeps an earlier test's light
    // or fog out of the picture.
    engine::RenderSettings::current() = engine::RenderSettings{};
    engine::RenderSettings::current().ambient_light = {0.5f, 0.5f, 0.5f, 1};
    engine::SceneObject& sun = engine::SceneObject::create("Sun");
    sun.add_component<engine::Light>().intensity = 0.8f;
    sun.transform().set_euler_angles({55, -30, 0});
  }
  void TearDown() override {
    // These settings and the sprites are global pointers into this test's objects, so they are
    // cleared while the world still stands. The helper goes last.
    ClientRealm::StructureSettings().reset();
    ModelControl::SetAnimalSprites(nullptr);
    ClientRealm::ClientCreatureAnimalsSettings() = nullptr;
    ClientRealm::ClientCreaturesMiscSettings() = nullptr;
    ClientRealm::VikingsBoatsSettings() = nullptr;
    ClientRealm::ParticleSettings() = nullptr;
    helper.reset();
  }

  engine::testing::World world;
  // Declared after the world it draws, so it would also be destroyed before it; a pointer because
  // it is only made in SetUp.
  std::unique_ptr<RenderTestHelper> helper;
};

TEST_F(VikingHerdCursePictureTest, ALakeShoreWithVikingsDeerAndACurse) {
  // Eight by eight regions of five by five cells cover the 40 x 40 grid made next. The grid takes
  // them by reference, so they are declared before it.
  auto regions = std::make_unique<testing_realm::TestRegionGrid>(8, 8, 5, 5);
  regions->InitialiseDefaultValues();
  auto grid = std::make_unique<ClientHexGrid>(40, 40, *regions, ClientTerrainSetup{}, nullptr,
                                              std::make_unique<ClientDisplayFactory>());
  auto state = std::make_unique<display_testing::DisplayRealmState>(*grid);
  // The state is made from the grid and the grid then points back at it, which is why the end of
  // the test fixes the order in which they go.
  grid->RealmState = state.get();
  state->Season = SeasonType::Summer;
  ClientRealm::StructureSettings() = std::make_unique<ClientStructuresLoad>(SeasonType::Summer, "LQ");
  ClientRealm::ClientCreatureAnimalsSettings() = engine::Handle<ClientCreaturesSetup>(
      ClientComponent::CreateSetup<ClientCreaturesSetup>("Realm/ClientCreatureAnimalsSettings"));
  ClientRealm::ClientCreaturesMiscSettings() = engine::Handle<ClientCreaturesMiscSetup>(
      ClientComponent::CreateSetup<ClientCreaturesMiscSetup>("Realm/ClientCreaturesMiscSettings"));
  ClientRealm::VikingsBoatsSettings() = engine::Handle<ClientVikingsBoatsSetup>(
      ClientComponent::CreateSetup<ClientVikingsBoatsSetup>("Realm/ClientVikingsBoatsSettings LQ"));
  ClientRealm::ParticleSettings() = engine::Handle<ClientParticleSetup>(
      ClientComponent::CreateSetup<ClientParticleSetup>("Realm/ClientParticleSettings LQ"));
  // A setup that could not be made stops the test here, before the lines below follow its handle.
  ASSERT_TRUE(ClientRealm::ClientCreatureAnimalsSettings() && ClientRealm::ClientCreaturesMiscSettings() &&
              ClientRealm::VikingsBoatsSettings() && ClientRealm::ParticleSettings());
  CreatureModels* animalModels = ClientRealm::ClientCreatureAnimalsSettings()->CreatureModels.get();
  ASSERT_NE(animalModels, nullptr);
  // The maps are filled before the sprites are made from these models.
  animalModels->InitMaps();
  ClientCreatureSprites animals(animalModels, "Tarvo_Battle/UnlitSpriteColorize");
  ModelControl::SetAnimalSprites(&animals);

  // A lake of water count 2 over rows 16 to 18; the shore at level 1 behind
  // it: the barracks and the outpost on the water's edge, the tomb, the
  // deer and the castle further back.
  std::string section;
  // Fifteen columns: rows 14 to 18 are water at level 0, rows 19 to 24 land at level 1.
  for (int x = 6; x <= 20; ++x) {
    for (int y = 14; y <= 18; ++y) section += Line(x, y, "10 0 0 0 2 I 2 0 15 0");
    for (int y = 19; y <= 24; ++y) section += Line(x, y, "10 1 0 0 0 I 2 0 15 0");
  }
  // These lines name cells already listed above as plain land. They come later in the section, so
  // the structures replace it.
  section += Line(11, 19, std::to_string(static_cast<int>(::GridCellType::VikingBarracks)) + " 1 0 0 0 I 2 0 15 0 E");
  section += Line(15, 19, std::to_string(static_cast<int>(::GridCellType::VikingOutpost)) + " 1 0 0 0 I 2 0 15 0 E");
  section += Line(10, 21, "3 1 0 0 0 I 2 0 15 0 E");
  section += Line(13, 21, std::to_string(static_cast<int>(::GridCellType::NaturalFood)) + " 1 0 0 0 I 2 0 15 0 E");
  section += Line(16, 21, "14 1 0 0 0 I 2 0 15 0 F 0 False M 1 2 3 4 65541 E");
  StringTextReader reader(section + "Q\n");
  auto changed = grid->Deserialize(reader, *state);
  // Set before any display is made, so that the docked boat is built against the lake's final
  // water.
  for (int32_t y = 14; y <= 18; ++y)
    for (int32_t x = 6; x <= 20; ++x) grid->Cell(x, y)->GlobalWaterLevelAlign = 2;
  // The tomb curses the castle.
  const std::string cursing = std::to_string(static_cast<int>(::CellActionType::Cursing)) + " 1 0 10 21 16 21";
  const std::string cursed = std::to_string(static_cast<int>(::CellActionType::BeingCursed)) + " 1 0 16 21 10 21";
  StringTextReader actions("2\n1\n" + cursing + " 0 0 0 0 0.5 100 0 0 0 \n1\n" + cursed + " 0 0 0 0 0.5 100 0 0 0 \n");
  state->InitialiseNonExclusiveCellActions(actions, false);
  // The displays are made only now, with the water and the curse in place, since they choose boat
  // and effects from them. Cells without a structure are passed over.
  for (VorudizovEdade::GridCell* cell : changed)
    if (auto* structure = static_cast<ClientGridCell*>(cell)->GetClientStructure()) structure->CreateDisplay();

  auto& barracks = dynamic_cast<ClientVikingBarrackStructure&>(*grid->Cell(11, 19)->GetClientStructure());
  ASSERT_NE(barracks.Boat(), nullptr) << "docked beside the barracks";
  auto& herd = dynamic_cast<ClientNaturalFoodStructure&>(*grid->Cell(13, 21)->GetClientStructure());
  EXPECT_EQ(herd.Herd().size(), 6u);
  auto& tomb = dynamic_cast<ClientTombStructure&>(*grid->Cell(10, 21)->GetClientStructure());
  auto& castle = dynamic_cast<ClientCastleStructure&>(*grid->Cell(16, 21)->GetClientStructure());
  ASSERT_NE(tomb.CurseEffect(), nullptr);
  ASSERT_NE(castle.CurseEffect(), nullptr);
  // The effects a few seconds into their play.
  for (engine::SceneObject* effect : {tomb.CurseEffect(), castle.CurseEffect()})
    for (auto* particles : effect->find_components_below<engine::ParticleSystem>(true)) particles->advance(2.5f);

  // Land at level 1 behind the lake's blue surface.
  const engine::Vector3 middle = (grid->Cell(13, 19)->Position2D + grid->Cell(13, 20)->Position2D) * 0.5f;
  // The shore close in front of the level-1 row, where the docked boat lies.
  const float shoreZ = grid->Cell(13, 19)->Position2D.z - 10.0f;
  // The cube is 400 deep and centred 200 behind the shore, so its front edge lies exactly at
  // shoreZ, and its top is at 5 + 10 / 2 = 10.
  RenderTestHelper::add_mesh("Land", engine::Mesh::cube(),
                             RenderTestHelper::material("Engine/VertexColorLit", {0.35f, 0.55f, 0.3f, 1}),
                             {middle.x, 5.0f, shoreZ + 200.0f}, {400, 10, 400});
  // It ends where the land begins, with its surface at 0.8 + 1.67 / 2, about 1.6.
  RenderTestHelper::add_mesh("Lake", engine::Mesh::cube(),
                             RenderTestHelper::material("Engine/VertexColorLit", {0.25f, 0.45f, 0.75f, 1}),
                             {middle.x, 0.8f, shoreZ - 200.0f}, {400, 1.67f, 400});
  engine::Camera& camera = RenderTestHelper::add_camera({middle.x, 150, middle.z - 170}, false);
  camera.field_of_view = 45;
  camera.near_clip = 1;
  camera.far_clip = 2000;
  camera.background_color = {0.55f, 0.7f, 0.9f, 1};
  camera.transform()->look_at(middle + engine::Vector3(0, 6, -10));

  // The deer settle into their idle animations.
  for (int frame = 0; frame < 10; ++frame) {
    // Every frame gathers the deer anew, so Reset has to drop the previous frame's first, or ten
    // frames of them would pile up. Update after the loop then makes the batches from the last
    // frame.
    animals.Reset();
    herd.FrameStepUpdate(0.1f);
  }
  animals.Update();
  EXPECT_GT(animals.BatchCount(), 0u) << "the deer are drawn";

  engine::Image image = helper->render();
  // Saved before the checks, so that a failing picture can be looked at.
  RenderTestHelper::save(image, "realm_vikings_herd_curse");
  // The lake in front, the green shore behind it (rows count from the
  // bottom of the picture).
  auto lake = image.pixel(kWidth / 2, 10);
  auto shore = image.pixel(kWidth / 2, kHeight * 3 / 4);
  // These rough colour checks also hold when the kept picture is being written anew and the
  // comparison below has nothing to compare with.
  EXPECT_GT(lake[2], lake[0] + 60) << "blue water";
  EXPECT_GT(shore[1], shore[0]) << "green land";
  framework_test::ExpectMatchesKeptPicture(image, "realm_vikings_herd_curse");
  animals.Destroy();
  // Released by hand because the state was declared later and would otherwise be destroyed first,
  // while the grid still points at it.
  grid.reset();
}

}  // namespace
