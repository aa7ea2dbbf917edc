// A picture of a walled town with its gatehouse, the retaining wall of a
// raised town cell and the creatures its cells choose from the generated
// creature settings: crows circling over the houses and the castle, folk and
// soldiers on the castle's and the houses' reference paths, guards on the
// walls, walkers on the road to a second castle, and a cart with its horse on
// that road. Beside it, the shipped reference positions put ducks on still
// water and figures on hunting grounds and filling dams.
// Kept picture: tests/fixtures/ui/realm_walled_town.png;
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
#include "realm/display/ClientCartsManager.h"
#include "realm/display/ClientCreatureBehaviour.h"
#include "realm/display/ClientStructure.h"
#include "render/scene/ClientBaseLoad.h"
#include "render/scene/ClientCreatureSprites.h"
#include "render/scene/ClientPerimeterWalls.h"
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

class AmbientLifePictureTest : public ::testing::Test {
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
    ClientRealm::PositionSettings() = nullptr;
    ClientRealm::StructureSettings().reset();
    ClientRealm::PerimeterSettings().reset();
    CreatureSpriteSets::Clear();
    ClientRealm::ClientCreaturePeopleSettings() = nullptr;
    ClientRealm::ClientCreatureAnimalsSettings() = nullptr;
    ClientRealm::ClientCreaturesMiscSettings() = nullptr;
    ClientRealm::PathSettings() = nullptr;
    helper.reset();
  }

  // The generated creature, road and position settings, as the realm scene
  // loads them, with the people's and the animals' sprite sets.
  void LoadShippedSettings() {
    ClientRealm::ClientCreaturePeopleSettings() = engine::Handle<ClientCreaturesSetup>(
        ClientComponent::CreateSetup<ClientCreaturesSetup>("Realm/ClientCreaturePeopleSettings"));
    ClientRealm::ClientCreatureAnimalsSettings() = engine::Handle<ClientCreaturesSetup>(
        ClientComponent::CreateSetup<ClientCreaturesSetup>("Realm/ClientCreatureAnimalsSettings"));
    ClientRealm::ClientCreaturesMiscSettings() = engine::Handle<ClientCreaturesMiscSetup>(
        ClientComponent::CreateSetup<ClientCreaturesMiscSetup>("Realm/ClientCreaturesMiscSettings"));
    ClientRealm::PathSettings() =
        engine::Handle<ClientPathSetup>(ClientComponent::CreateSetup<ClientPathSetup>("Realm/ClientPathSettings"));
    ClientRealm::PositionSettings() = engine::Handle<ClientPositionSetup>(
        ClientComponent::CreateSetup<ClientPositionSetup>("Realm/ClientPositionSettings"));
    ASSERT_TRUE(ClientRealm::ClientCreaturePeopleSettings() && ClientRealm::ClientCreatureAnimalsSettings() &&
                ClientRealm::ClientCreaturesMiscSettings() && ClientRealm::PathSettings() &&
                ClientRealm::PositionSettings());
    ClientRealm::PositionSettings()->Initialise();
    peopleModels = ClientRealm::ClientCreaturePeopleSettings()->CreatureModels.get();
    animalModels = ClientRealm::ClientCreatureAnimalsSettings()->CreatureModels.get();
    ASSERT_TRUE(peopleModels && animalModels);
    peopleModels->InitMaps();
    animalModels->InitMaps();
    people = std::make_unique<ClientCreatureSprites>(peopleModels, "Tarvo_Battle/UnlitSpriteColour");
    animals = std::make_unique<ClientCreatureSprites>(animalModels, "Tarvo_Battle/UnlitSpriteColorize");
    CreatureSpriteSets::Set(peopleModels, people.get());
    CreatureSpriteSets::Set(animalModels, animals.get());
    CreatureSpriteSets::SetAnimals(animals.get());
  }

  engine::testing::World world;
  std::unique_ptr<RenderTestHelper> helper;
  CreatureModels* peopleModels = nullptr;
  CreatureModels* animalModels = nullptr;
  std::unique_ptr<ClientCreatureSprites> people, animals;
};

// The roaming creatures of a cell's list whose model is `model`, and whether
// each of them draws from the set it was made for.
size_t RoamingOf(const ClientGridCell& cell, const std::string& model) {
  size_t n = 0;
  for (const auto& creature : cell.Creatures()->List())
    if (dynamic_cast<const ClientCreatureBehaviourRoaming*>(creature.get()) && creature->Character() == model) ++n;
  return n;
}

size_t RoamingCount(const ClientGridCell& cell) {
  size_t n = 0;
  for (const auto& creature : cell.Creatures()->List())
    n += dynamic_cast<const ClientCreatureBehaviourRoaming*>(creature.get()) != nullptr;
  return n;
}

TEST_F(AmbientLifePictureTest, AWalledTownWithItsGatehouseAndCreatures) {
  auto regions = std::make_unique<testing_realm::TestRegionGrid>(8, 8, 5, 5);
  regions->InitialiseDefaultValues();
  auto grid = std::make_unique<ClientHexGrid>(40, 40, *regions, ClientTerrainSetup{}, nullptr,
                                              std::make_unique<ClientDisplayFactory>());
  auto state = std::make_unique<display_testing::DisplayRealmState>(*grid);
  grid->RealmState = state.get();
  state->Season = SeasonType::Summer;
  ClientRealm::StructureSettings() = std::make_unique<ClientStructuresLoad>(SeasonType::Summer, "LQ");
  ClientRealm::PerimeterSettings() = std::make_unique<ClientPerimetersLoad>(SeasonType::Summer, "LQ");
  LoadShippedSettings();
  ASSERT_FALSE(HasFatalFailure());
  // Every copy of the creature settings and every reference path share one
  // model set per kind, the one the sprite sets are keyed by.
  const ClientPositionSetup& positions = *ClientRealm::PositionSettings();
  const int32_t keep = positions.GetIndexRef("RE_keep_tier01_LQ_R2T(Clone)");
  ASSERT_GE(keep, 0);
  const auto& keepPaths = positions.PositionPath[static_cast<size_t>(keep)];
  ASSERT_TRUE(keepPaths.contains("PathA"));
  const engine::Transform* pathNode = keepPaths.at("PathA").front()->transform().parent();
  EXPECT_EQ(pathNode->scene_object()->get_component<PathBehaviour>()->CreatureModels.get(), peopleModels);
  ClientCreaturesSetup* secondCopy = ClientComponent::CreateSetup<ClientCreaturesSetup>("Realm/ClientCreaturePeopleSettings");
  EXPECT_EQ(secondCopy->CreatureModels.get(), peopleModels);
  ClientCartsManager carts(animals.get());
  ClientCartsManager::SetCurrent(&carts);
  state->CityRanges = std::vector<int32_t>(12, 2);
  // A town of four houses and a castle at level 2, one raised house at
  // level 3, grass around, and a road leading west out of the gatehouse to
  // a second castle.
  std::string section;
  for (int x = 5; x <= 17; ++x)
    for (int y = 17; y <= 23; ++y) section += Line(x, y, "10 2 0 0 0 I 2 0 15 0");
  const int town[][2] = {{13, 20}, {14, 20}, {12, 20}, {13, 21}, {13, 19}};
  const int types[] = {14, 26, 26, 27, 26};
  const std::string houseState = " F 0 False N -1 -1 None True 0 0 0 0 0 E";
  const std::string castleState = " F 0 False M 1 2 3 4 65541 E";
  for (int i = 0; i < 5; ++i)
    section += Line(town[i][0], town[i][1],
                    std::to_string(types[i]) + " 2 0 0 0 I 2 0 15 0" + (types[i] == 14 ? castleState : houseState));
  section += Line(14, 21, "26 3 0 0 0 I 2 0 15 0" + houseState);
  section += Line(11, 20, "36 2 0 0 0 I 2 0 15 0 F 0 False O True 9 E");
  section += Line(10, 20, "36 2 0 0 0 I 2 0 15 0 F 0 False O True 9 E");
  section += Line(9, 20, "14 2 0 0 0 I 2 0 15 0" + castleState);
  StringTextReader reader(section + "Q\n");
  auto changed = grid->Deserialize(reader, *state);
  for (VorudizovEdade::GridCell* cell : changed)
    if (auto* structure = static_cast<ClientGridCell*>(cell)->GetClientStructure()) structure->CreateDisplay();
  for (VorudizovEdade::GridCell* cell : changed)
    if (auto* structure = static_cast<ClientGridCell*>(cell)->GetClientStructure()) structure->OnPostRealmDeserialize();
  // Town walls between the town and the country around it.
  for (auto [x, y] : town) {
    ClientGridCell* cell = grid->Cell(x, y);
    for (VorudizovEdade::GridCell* n : cell->NeighboursListIncludingHardLocked())
      if (!n->IsTown()) grid->AddTownWall(cell, n);
  }
  ClientPerimeterWalls walls(*grid);
  engine::Random::init_state(50);
  walls.UpdatePerimeters(nullptr);
  EXPECT_GT(walls.WallCount(), 8u);
  // About half of the town's outer walls carry a guard walking their top.
  size_t outerWalls = 0, guards = 0;
  for (auto [x, y] : town)
    for (VorudizovEdade::GridCell* n : grid->Cell(x, y)->NeighboursListIncludingHardLocked()) {
      const auto* wall = walls.Wall(ClientHexGrid::GetCellsKey(grid->Cell(x, y), n));
      if (!wall || wall->Type != PerimeterType::OuterWall) continue;
      ++outerWalls;
      if (!wall->Creature) continue;
      ++guards;
      EXPECT_EQ(wall->Creature->Character(), "RE_soldier");
      EXPECT_EQ(wall->Creature->AnchorPosition(), wall->Model->transform().position()) << "anchored to its wall";
    }
  EXPECT_GT(outerWalls, 4u);
  EXPECT_GT(guards, 0u);
  EXPECT_LT(guards, outerWalls);
  const uint32_t gate = ClientHexGrid::GetCellsKey(grid->Cell(12, 20), grid->Cell(11, 20));
  ASSERT_NE(walls.Wall(gate), nullptr);
  EXPECT_EQ(walls.Wall(gate)->Type, PerimeterType::GatehouseWall);
  const uint32_t slope = ClientHexGrid::GetCellsKey(grid->Cell(14, 21), grid->Cell(15, 21));
  ASSERT_NE(walls.Wall(slope), nullptr);
  EXPECT_TRUE(PerimeterTypeInfo::IsSlopeWall(walls.Wall(slope)->Type));

  const engine::Vector3 middle = grid->Cell(11, 20)->Position;
  RenderTestHelper::add_mesh("Ground", engine::Mesh::cube(),
                             RenderTestHelper::material("Engine/VertexColorLit", {0.35f, 0.55f, 0.3f, 1}),
                             {middle.x, 19.5f, middle.z}, {400, 1, 400});
  engine::Camera& camera = RenderTestHelper::add_camera({middle.x, middle.y + 75, middle.z - 85}, false);
  camera.field_of_view = 45;
  camera.near_clip = 1;
  camera.far_clip = 2000;
  camera.background_color = {0.55f, 0.7f, 0.9f, 1};
  camera.transform()->look_at(middle + engine::Vector3(0, 4, 0));

  // The cells choose their creatures, as after a realm state message.
  engine::Random::init_state(47);
  for (VorudizovEdade::GridCell* cell : changed) {
    auto* client = static_cast<ClientGridCell*>(cell);
    client->Creatures()->CreatureInit(*client, false);
  }
  size_t birds = 0, walkers = 0;
  for (VorudizovEdade::GridCell* cell : changed)
    for (const auto& creature : static_cast<ClientGridCell*>(cell)->Creatures()->List()) {
      birds += dynamic_cast<const ClientCreatureBehaviourBirdFlapCell*>(creature.get()) != nullptr;
      walkers += dynamic_cast<const ClientCreatureBehaviourPath*>(creature.get()) != nullptr;
    }
  EXPECT_GT(birds, 3u) << "crows over the houses and the castle";
  EXPECT_GT(walkers, 2u) << "walkers on the road";
  // Folk round the keep, a guard before it and the soldier at its door.
  const ClientGridCell& castle = *grid->Cell(13, 20);
  EXPECT_EQ(RoamingOf(castle, "RE_peasant"), 1u);
  EXPECT_EQ(RoamingOf(castle, "RE_soldier"), 2u);
  size_t castleFigures = 0;
  for (const auto& creature : castle.Creatures()->List())
    castleFigures += dynamic_cast<const ClientCreatureBehaviourRoamingCastle*>(creature.get()) != nullptr;
  EXPECT_EQ(castleFigures, 3u);
  // Each house shows one or two of its three paths.
  for (auto [x, y] : {std::pair{14, 20}, {12, 20}, {13, 19}, {14, 21}}) {
    EXPECT_GE(RoamingCount(*grid->Cell(x, y)), 1u) << x << "," << y;
    EXPECT_LE(RoamingCount(*grid->Cell(x, y)), 2u) << x << "," << y;
  }
  carts.Create(grid->Cell(9, 20)->GetClientStructure());
  EXPECT_EQ(carts.Carts().size(), 1u) << "a cart from the west castle to the town";
  // A few seconds of life: the creatures fade in and move along.
  for (int frame = 0; frame < 40; ++frame) {
    world.frame(0.1);
    people->Reset();
    animals->Reset();
    walls.Update();
    for (int32_t y = 17; y <= 23; ++y)
      for (int32_t x = 5; x <= 17; ++x) grid->Cell(x, y)->Creatures()->CreatureUpdate(0);
    carts.Update(0.1f);
  }
  people->Update();
  animals->Update();
  EXPECT_GT(people->BatchCount(), 0u);

  engine::Image image = helper->render();
  RenderTestHelper::save(image, "realm_walled_town");
  framework_test::ExpectMatchesKeptPicture(image, "realm_walled_town");
  // A season change leaves no wall until the next full update.
  walls.ChangeSeason();
  EXPECT_EQ(walls.WallCount(), 0u);
  EXPECT_EQ(walls.JointCount(), 0u);
  EXPECT_EQ(walls.GetWallModel(gate), nullptr);
  walls.UpdatePerimeters(nullptr);
  EXPECT_NE(walls.GetWallModel(gate), nullptr);
  walls.Destroy();
  ClientCartsManager::SetCurrent(nullptr);
  for (int32_t y = 0; y < grid->CellCountY; ++y)
    for (int32_t x = 0; x < grid->CellCountX; ++x) grid->Cell(x, y)->Creatures()->ClearCreatures();
  people->Destroy();
  animals->Destroy();
  grid.reset();
}

TEST_F(AmbientLifePictureTest, TheShippedPositionsPutDucksHuntersAndDamDiggersOnTheirCells) {
  auto regions = std::make_unique<testing_realm::TestRegionGrid>(2, 2, 5, 5);
  regions->InitialiseDefaultValues();
  auto grid = std::make_unique<ClientHexGrid>(10, 10, *regions, ClientTerrainSetup{}, nullptr,
                                              std::make_unique<ClientDisplayFactory>());
  auto state = std::make_unique<display_testing::DisplayRealmState>(*grid);
  grid->RealmState = state.get();
  state->Season = SeasonType::Summer;
  LoadShippedSettings();
  ASSERT_FALSE(HasFatalFailure());
  ClientRealm::ClientCreaturesMiscSettings()->DucksPercentage = 100;
  // Still water with four water neighbours: ducks.
  std::string section;
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) section += Line(x, y, "10 2 0 0 0 I 2 0 15 0");
  section += Line(4, 4, "8 1 0 0 3 I 2 0 15 0");
  StringTextReader first(section + "Q\n");
  grid->Deserialize(first, *state);
  std::string water;
  const auto& neighbours = grid->Cell(4, 4)->NeighboursList();
  for (size_t i = 0; i < 4; ++i) water += Line(neighbours[i]->X, neighbours[i]->Y, "8 1 0 0 3 I 2 0 15 0");
  StringTextReader second(water + "Q\n");
  grid->Deserialize(second, *state);
  ClientGridCell& pond = *grid->Cell(4, 4);
  ASSERT_EQ(ClientCellCreatures::DecideKind(pond), ClientCellCreatures::KindDucks);
  engine::Random::init_state(54);
  pond.Creatures()->CreatureInit(pond, true);
  const size_t ducks = RoamingOf(pond, "RE_duck");
  EXPECT_GE(ducks, 2u);
  EXPECT_LE(ducks, 3u);
  // The ducks draw from the animals' sprites, on the water.
  animals->Reset();
  for (int frame = 0; frame < 10; ++frame) {
    world.frame(0.1);
    pond.Creatures()->CreatureUpdate(0);
  }
  EXPECT_GT(animals->QueuedCount(), 0u);
  for (const auto& creature : pond.Creatures()->List())
    EXPECT_NEAR(creature->AnchorPosition().y, pond.WaterPoolHeight() + 1, 0.01f);

  // Hunters on a hunting ground and diggers at a filling dam, as the cells
  // of those kinds ask for them.
  ClientGridCell& ground = *grid->Cell(7, 7);
  ground.Creatures()->AddRoamingCreatures(ground, "RE_hunting", ClientCellCreatures::RoamingDefault);
  EXPECT_EQ(RoamingOf(ground, "RE_peasant") + RoamingOf(ground, "RE_soldier"), 2u);
  ClientGridCell& dam = *grid->Cell(2, 7);
  dam.Creatures()->AddRoamingCreatures(dam, "RE_dam_filling", ClientCellCreatures::RoamingDefault);
  EXPECT_EQ(RoamingOf(dam, "RE_worker"), 2u);
  EXPECT_EQ(RoamingOf(dam, "RE_peasant"), 1u);
  // Ice breakers show only while the work goes on.
  ClientGridCell& ice = *grid->Cell(2, 2);
  ice.Creatures()->AddRoamingCreatures(ice, "RE_scaffolding_road", ClientCellCreatures::RoamingActivable);
  size_t breakers = 0;
  for (const auto& creature : ice.Creatures()->List())
    breakers += dynamic_cast<const ClientCreatureBehaviourRoamingActivable*>(creature.get()) != nullptr;
  EXPECT_EQ(breakers, 2u);

  for (int32_t y = 0; y < grid->CellCountY; ++y)
    for (int32_t x = 0; x < grid->CellCountX; ++x) grid->Cell(x, y)->Creatures()->ClearCreatures();
  people->Destroy();
  animals->Destroy();
  grid.reset();
}

}  // namespace
