// The structure displays: the factory's classes, and the look a display
// builds from its cell's state with the summer low-quality models.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeinfo>

#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "engine/testing/world.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/model/MasterRecords.h"
#include "realm/model/RecordPtr.h"
#include "render/scene/ClientBaseLoad.h"
#include "tests/realm_display/display_fixture.h"
#include "ui/framework/TransformHelpers.h"

namespace {

using namespace display_testing;
namespace fs = std::filesystem;
using T = ::GridCellType;

// Cells are filled from realm text, which makes the grid create a display through the factory, and
// CreateDisplay then brings model, scaffolding, banner, flags and effects into line with the
// cell's present state. The factory tests need no models, while the fixture loads the content and
// fills the static ClientRealm settings that the displays read. Tests change the state through
// StartAction, ClearActions, the season or an assigned master, and must call CreateDisplay again
// before looking at the result. Colours, names and object pointers show whether something was
// kept, replaced or changed twice.
const fs::path kContent = fs::path(HEXMARCH_SOURCE_DIR) / "content";

// The rest starts with the cell type's number, so "24 2 0 0 0 I 2 0 15 0 E" makes a blacksmith at
// x and y.
std::string Line(int x, int y, const std::string& rest) {
  return "B " + std::to_string(x) + " " + std::to_string(y) + " " + rest + "\n";
}

// Checks the factory in both directions: listed types must give exactly their class, and the
// remaining types must give null. HasStructureDisplay has to agree with the factory in both cases,
// so a new display type needs changes in both places and in this table.
TEST(StructureFactoryTest, CellTypesMapToTheirDisplayClasses) {
  DisplayRealm realm;
  ClientGridCell& cell = *realm.Cell(1, 1);
  struct Case {
    T type;
    // A reference, because std::type_info cannot be copied.
    const std::type_info& cls;
  };
  const Case cases[] = {
      {T::Digsite, typeid(ClientDigsiteStructure)},
      {T::Tomb, typeid(ClientTombStructure)},
      {T::StoneDeposit, typeid(ClientDepositStructure)},
      {T::CoalDeposit, typeid(ClientDepositStructure)},
      {T::SilverDeposit, typeid(ClientDepositStructure)},
      {T::GoldDeposit, typeid(ClientDepositStructure)},
      {T::PineForest, typeid(ClientForestStructure)},
      {T::DecidForest, typeid(ClientForestStructure)},
      {T::Crop, typeid(ClientCropStructure)},
      {T::Base, typeid(ClientCastleStructure)},
      {T::Farm, typeid(ClientFarmStructure)},
      {T::WoodCutter, typeid(ClientWoodCutterStructure)},
      {T::Quarry, typeid(ClientQuarryStructure)},
      {T::Tavern, typeid(ClientTavernStructure)},
      {T::Church, typeid(ClientChurchStructure)},
      {T::Market, typeid(ClientMarketStructure)},
      {T::Blacksmith, typeid(ClientBlacksmithStructure)},
      {T::Slums, typeid(ClientSlumsStructure)},
      {T::Houses, typeid(ClientHousesStructure)},
      {T::Mansions, typeid(ClientMansionStructure)},
      {T::SheepFarm, typeid(ClientSheepFarmStructure)},
      {T::CattleFarm, typeid(ClientCattleFarmStructure)},
      {T::Barracks, typeid(ClientBarrackStructure)},
      {T::ArcheryRange, typeid(ClientArcheryRangeStructure)},
      {T::Stables, typeid(ClientStableStructure)},
      {T::KnightsQuarters, typeid(ClientKnightsQuarterStructure)},
      {T::Workshop, typeid(ClientWorkshopStructure)},
      {T::Path, typeid(ClientPathStructure)},
      {T::Dam, typeid(ClientDamStructure)},
      {T::Bridge, typeid(ClientBridgeStructure)},
      {T::Harbour, typeid(ClientHarbourStructure)},
      {T::Fish, typeid(ClientFishStructure)},
      {T::EnemyTowerBase, typeid(ClientIncompleteEnemyTowerStructure)},
      {T::EnemyTower, typeid(ClientEnemyTowerStructure)},
      {T::BanditCamp, typeid(ClientBanditCampStructure)},
      {T::InvaderCamp, typeid(ClientInvaderCampStructure)},
      {T::RaiderCamp, typeid(ClientRaiderCampStructure)},
      {T::Raising, typeid(ClientRaiseLowerStructure)},
      {T::Lowering, typeid(ClientRaiseLowerStructure)},
      {T::NaturalFood, typeid(ClientNaturalFoodStructure)},
      {T::NaturalWood, typeid(ClientNaturalWoodStructure)},
      {T::NaturalStone, typeid(ClientNaturalStoneStructure)},
      {T::NaturalSilver, typeid(ClientNaturalSilverStructure)},
      {T::HuntingBears, typeid(ClientHuntingBearsStructure)},
      {T::HuntingBoars, typeid(ClientHuntingBoarsStructure)},
      {T::HuntingWolves, typeid(ClientHuntingWolvesStructure)},
      {T::VikingOutpost, typeid(ClientVikingOutpostStructure)},
      {T::VikingBarracks, typeid(ClientVikingBarrackStructure)},
  };
  // The same 48 is subtracted from the type count below, so both numbers change together when a
  // row is added.
  EXPECT_EQ(std::size(cases), 48u);
  for (const Case& c : cases) {
    std::unique_ptr<ClientStructure> display = ClientStructure::Create(cell, c.type, realm.State.get());
    ASSERT_NE(display, nullptr) << engine::EnumNames<T>::name(c.type);
    // Dereferencing a polymorphic object in typeid gives its dynamic class, so a base class or a
    // sibling returned by mistake fails here, which a dynamic_cast to a base would not show.
    EXPECT_EQ(typeid(*display), c.cls) << engine::EnumNames<T>::name(c.type);
    EXPECT_TRUE(HasStructureDisplay(c.type));
  }
  // Every other type has no display.
  int none = 0;
  // Runs over the numeric values from 0 up to Count, so a type added to the enum is tested without
  // being named here.
  for (int32_t v = 0; v < static_cast<int32_t>(T::Count); ++v) {
    const T type = static_cast<T>(v);
    if (ClientStructure::Create(cell, type, realm.State.get())) continue;
    ++none;
    EXPECT_FALSE(HasStructureDisplay(type)) << engine::EnumNames<T>::name(type);
  }
  // This catches a type that has a display but no row in the table: none would then be one too
  // small.
  EXPECT_EQ(none, static_cast<int>(T::Count) - 48);
  for (T type : {T::Grass, T::Sea, T::TownWall, T::FishingBoat, T::Tree})
    EXPECT_EQ(ClientStructure::Create(cell, type, realm.State.get()), nullptr);
}

// Looks at displays straight from their constructors, before any CreateDisplay, so the values seen
// are the starting ones. The static_casts rely on the class mapping proved by the test above.
TEST(StructureFactoryTest, ConstructorsSetTheirStartingValues) {
  DisplayRealm realm;
  auto raising = ClientStructure::Create(*realm.Cell(1, 1), T::Raising, realm.State.get());
  auto lowering = ClientStructure::Create(*realm.Cell(1, 1), T::Lowering, realm.State.get());
  EXPECT_TRUE(static_cast<ClientRaiseLowerStructure&>(*raising).Raising());
  EXPECT_FALSE(static_cast<ClientRaiseLowerStructure&>(*lowering).Raising());
  EXPECT_TRUE(raising->IsRaiseLowerStructure());

  // Fish displays on cells of the same key turn alike; another key may not.
  DisplayRealm other;
  // Two separate realms are used so that the equal rotation can come from the cell's key and not
  // from a shared grid or state.
  auto a = ClientStructure::Create(*realm.Cell(4, 6), T::Fish, realm.State.get());
  auto b = ClientStructure::Create(*other.Cell(4, 6), T::Fish, other.State.get());
  EXPECT_EQ(static_cast<ClientFishStructure&>(*a).Rotation, static_cast<ClientFishStructure&>(*b).Rotation);
  // The rotation is in whole degrees from 0 to 359.
  EXPECT_GE(static_cast<ClientFishStructure&>(*a).Rotation, 0);
  EXPECT_LT(static_cast<ClientFishStructure&>(*a).Rotation, 360);

  auto castle = ClientStructure::Create(*realm.Cell(1, 1), T::Base, realm.State.get());
  EXPECT_EQ(static_cast<ClientCastleStructure&>(*castle).LastGatehouseHeight, -1);
  auto smith = ClientStructure::Create(*realm.Cell(1, 1), T::Blacksmith, realm.State.get());
  EXPECT_EQ(static_cast<ClientBlacksmithStructure&>(*smith).LastQualityBarFlashed, -10);
  EXPECT_EQ(static_cast<ClientTownVendorStructure&>(*smith).ProductionBonus(), 0);
  auto dam = ClientStructure::Create(*realm.Cell(1, 1), T::Dam, realm.State.get());
  EXPECT_EQ(static_cast<ClientDamStructure&>(*dam).Walls.size(), 6u);
  auto deer = ClientStructure::Create(*realm.Cell(1, 1), T::NaturalFood, realm.State.get());
  EXPECT_EQ(static_cast<ClientNaturalFoodStructure&>(*deer).GroupSize, 6);
  EXPECT_EQ(static_cast<ClientNaturalFoodStructure&>(*deer).LastSeason, SeasonType::None);
  // The grid's cells make their displays through the same factory.
  realm.Read(Line(2, 2, "24 2 0 0 0 I 2 0 15 0 E"));
  // dynamic_cast gives null both for a missing display and for one of another class, so this one
  // check covers both.
  EXPECT_NE(dynamic_cast<ClientBlacksmithStructure*>(realm.Cell(2, 2)->GetClientStructure()), nullptr);
}

// A realm whose displays load the summer low-quality models of the content
// folder; the scaffolding, flags and banner are the generated ones.
class StructureDisplayTest : public ::testing::Test {
 protected:
  // The loaders and the content folder are set first, because the banner prefab loaded further
  // down is looked up in that folder.
  void SetUp() override {
    engine::register_model_loaders();
    engine::Resources::init(kContent);
    ClientRealm::StructureSettings() = std::make_unique<ClientStructuresLoad>(SeasonType::Summer, "LQ");
    ClientRealm::RuinedStructureSettings() = std::make_unique<ClientStructuresLoad>("Ruined");
    bannerHolder = &engine::SceneObject::create("Settings");
    auto& banners = bannerHolder->add_component<ClientMasterBannerSetup>();
    banners.MasterBanner = engine::Resources::load<engine::Prefab>("Realm/MasterBanner/RE_master_banner");
    // This static setting points at a component owned by the scene object, so the object must stay
    // alive as long as displays may read it.
    ClientRealm::MasterBannerSettings() = &banners;
    realm.State->Season = SeasonType::Summer;
  }
  // Runs before the fixture's members are destroyed, so the static settings are emptied while the
  // world and the banner object still exist and nothing leaks into the next test.
  void TearDown() override {
    ClientRealm::StructureSettings().reset();
    ClientRealm::RuinedStructureSettings().reset();
    ClientRealm::MasterBannerSettings() = nullptr;
  }
  // Starts an action of that type on the cell (a 100 s timer, half run).
  void StartAction(::CellActionType type, const GridCell& cell) {
    // The leading 1 is the number of entries that follow. Near the end, 0.5 and 100 are the
    // half-run timer and its length in seconds. The display is not told of the action here; it
    // shows after the next CreateDisplay.
    StringTextReader reader("1\n" + std::to_string(static_cast<int>(type)) + " 1 0 " + std::to_string(cell.X) + " " +
                            std::to_string(cell.Y) + " -1 -1 0 0 0 0 0.5 100 0 0 0 \n");
    realm.State->InitialiseExclusiveCellActions(reader, false);
  }
  void ClearActions(const GridCell& cell) {
    // An entry of None for the cell takes the place of its running action, and the next
    // CreateDisplay then treats the work as ended.
    StringTextReader reader("1\nNone " + std::to_string(cell.X) + " " + std::to_string(cell.Y) + "\n");
    realm.State->InitialiseExclusiveCellActions(reader, false);
  }
  void AssignMaster(const GridCell& cell) {
    // The map is keyed by master type, so a second call moves the Overseer to another cell instead
    // of adding one.
    realm.State->AssignedMasters.insert_or_assign(
        ::MasterType::Overseer, VorudizovEdade::MakeRecordPtr(std::make_unique<VorudizovEdade::AssignedMasterDetails>(
                                    cell, ::MasterType::Overseer)));
  }
  // Returns the colour of the first material that is not null, or a default colour if the model
  // has none. Comparisons made with it therefore speak for one material of the model, not for all
  // of them.
  static engine::Color MainColour(engine::SceneObject& model) {
    for (auto* renderer : model.find_components_below<engine::MeshRenderer>(true))
      for (engine::Material* material : renderer->materials())
        if (material) return material->get_color("_Color");
    return {};
  }
  // Inactive nodes count too, so a duplicate that was merely hidden would still be found.
  static int CountNamed(engine::SceneObject& model, const char* name) {
    return static_cast<int>(TransformHelpers::FindAllIncludingInactive(&model.transform(), name).size());
  }

  // Members are destroyed in reverse order, so the realm with its displays goes before the world
  // that holds their scene objects. Keep world declared first.
  engine::testing::World world;
  DisplayRealm realm;
  engine::SceneObject* bannerHolder = nullptr;
};

// Takes one blacksmith through four rebuilds: idle, under construction, unchanged, and idle again.
// The third must change nothing, and the fourth must undo what the second did.
TEST_F(StructureDisplayTest, RepeatedRebuildsKeepOneModelScaffoldingAndBannerAndDarkenOnce) {
  ClientGridCell& cell = *realm.Cell(3, 4);
  realm.Read(Line(3, 4, "24 2 0 0 0 I 2 0 15 0 E"));
  ClientStructure& smith = *cell.GetClientStructure();
  smith.CreateDisplay();
  ASSERT_NE(smith.Model(), nullptr);
  EXPECT_EQ(smith.Model()->name(), "RE_blacksmith_tier01_LQ_R2T");
  EXPECT_EQ(smith.Model()->transform().position(), cell.Position);
  EXPECT_FALSE(smith.Dirty);
  EXPECT_EQ(smith.Scaffolding(), nullptr);
  // Read before any work starts, this is the reference for both the darkened and the restored
  // colour.
  const engine::Color bright = MainColour(*smith.Model());

  StartAction(::CellActionType::Construct, cell);
  // Assigned between two rebuilds, so the banner appears on a model that already exists.
  AssignMaster(cell);
  smith.CreateDisplay();
  engine::SceneObject* model = smith.Model();
  engine::SceneObject* scaffolding = smith.Scaffolding();
  ASSERT_NE(scaffolding, nullptr);
  // rfind with position 0 is a prefix test, which leaves the number of the scaffolding variant
  // open.
  EXPECT_EQ(scaffolding->name().rfind("RE_scaffolding_generic_0", 0), 0u) << scaffolding->name();
  EXPECT_EQ(scaffolding->transform().position(), cell.Position);
  EXPECT_TRUE(smith.Darkened());
  EXPECT_NEAR(MainColour(*model).r, bright.r * ClientStructure::ConstructionDarkenFactor, 1e-4f);
  EXPECT_EQ(CountNamed(*model, "MastersBanner"), 1);

  smith.CreateDisplay();
  EXPECT_EQ(smith.Model(), model) << "the same template keeps the model";
  EXPECT_EQ(smith.Scaffolding(), scaffolding);
  EXPECT_EQ(CountNamed(*model, "MastersBanner"), 1);
  // A second darkening would multiply by the factor again and give bright.r times its square,
  // which this comparison would reject.
  EXPECT_NEAR(MainColour(*model).r, bright.r * ClientStructure::ConstructionDarkenFactor, 1e-4f) << "darkened once";

  // The work ends: the scaffolding goes and the colours come back.
  const engine::Handle<engine::SceneObject> scaffoldingHandle(scaffolding);
  ClearActions(cell);
  smith.CreateDisplay();
  EXPECT_EQ(smith.Scaffolding(), nullptr);
  EXPECT_FALSE(smith.Darkened());
  EXPECT_NEAR(MainColour(*model).r, bright.r, 1e-4f);
  // Destruction may wait for a frame to run, so the handle is tested only after one.
  world.frame();
  EXPECT_FALSE(scaffoldingHandle) << "destroyed";

  smith.DestroySelf();
  EXPECT_EQ(smith.Model(), nullptr);
}

// Follows the height of the keep's flag node. CreateDisplay lowers it by FlagMoveDistance while
// scaffolding stands, and FrameStepUpdate raises it over time once the scaffolding is gone.
TEST_F(StructureDisplayTest, FlagsSinkUnderScaffoldingAndRiseAfterwards) {
  ClientGridCell& cell = *realm.Cell(5, 5);
  realm.Read(Line(5, 5, "14 2 0 0 0 I 2 0 15 0 E"));
  ClientStructure& castle = *cell.GetClientStructure();
  StartAction(::CellActionType::Construct, cell);
  castle.CreateDisplay();
  ASSERT_NE(castle.Model(), nullptr);
  EXPECT_EQ(castle.Model()->name(), "RE_keep_tier01_LQ_R2T");
  ASSERT_NE(castle.Scaffolding(), nullptr);
  EXPECT_EQ(castle.Scaffolding()->name(), "RE_scaffolding_keep_LQ_R2T");
  engine::Transform* flags = castle.Model()->transform().find("RE_keep_tier01_LQ_R2T_flags");
  ASSERT_NE(flags, nullptr);
  EXPECT_FLOAT_EQ(flags->local_position().y, -ClientStructure::FlagMoveDistance);
  // A full second would lift the flags by 7 units if they were free to rise, so the unchanged -6
  // shows that the scaffolding holds them down.
  castle.FrameStepUpdate(1.0f);
  EXPECT_FLOAT_EQ(flags->local_position().y, -6.0f) << "still scaffolded";

  ClearActions(cell);
  castle.CreateDisplay();
  // Half a second at 7 units a second lifts them by 3.5, from -6 to -2.5.
  castle.FrameStepUpdate(0.5f);
  EXPECT_FLOAT_EQ(flags->local_position().y, -2.5f) << "7 units a second";
  // The first of these steps goes from -2.5 to 1.0, and the second starts above 0 and leaves them
  // there. The height is not clamped to 0, so the end position depends on the step length.
  castle.FrameStepUpdate(0.5f);
  castle.FrameStepUpdate(0.5f);
  EXPECT_FLOAT_EQ(flags->local_position().y, 1.0f) << "the last step may pass 0, then they stop";
}

// Unlike the blacksmith, whose model is darkened and stays in view, a dam has its model made
// during construction but switched off until the work ends.
TEST_F(StructureDisplayTest, ADamUnderConstructionKeepsItsModelInactive) {
  ClientGridCell& cell = *realm.Cell(2, 6);
  realm.Read(Line(2, 6, "38 2 0 0 0 I 2 0 15 0 E"));
  ClientStructure& dam = *cell.GetClientStructure();
  StartAction(::CellActionType::Construct, cell);
  dam.CreateDisplay();
  ASSERT_NE(dam.Model(), nullptr);
  EXPECT_EQ(dam.Model()->name(), "RE_dam_01_R2T");
  // self_active is the model's own flag, so an inactive parent could not make this pass.
  EXPECT_FALSE(dam.Model()->self_active());
  ClearActions(cell);
  dam.CreateDisplay();
  EXPECT_TRUE(dam.Model()->self_active());
}

TEST_F(StructureDisplayTest, MissingTemplatesAreSkippedAndAForestGetsNoScaffolding) {
  // A winter fish cell that is no fishing hut has no template: no model is
  // made, and an existing one stays as it was.
  realm.State->Season = SeasonType::Winter;
  ClientGridCell& fish = *realm.Cell(1, 2);
  realm.Read(Line(1, 2, "41 2 0 0 3 I 2 0 15 0 E"));
  ClientStructure& fishDisplay = *fish.GetClientStructure();
  fishDisplay.CreateDisplay();
  EXPECT_EQ(fishDisplay.Model(), nullptr);
  // The rebuild counts as done even though no model was made, so Dirty cannot be used to tell that
  // a template was absent.
  EXPECT_FALSE(fishDisplay.Dirty);
  realm.State->Season = SeasonType::Summer;
  fishDisplay.CreateDisplay();
  ASSERT_NE(fishDisplay.Model(), nullptr);
  engine::SceneObject* summerFish = fishDisplay.Model();
  realm.State->Season = SeasonType::Winter;
  fishDisplay.CreateDisplay();
  // Comparing pointers proves that the summer model itself was kept, not replaced by an equal one.
  EXPECT_EQ(fishDisplay.Model(), summerFish);

  // Forests have no model of their own in the catalogue, and never scaffolding.
  ClientGridCell& forest = *realm.Cell(6, 2);
  realm.Read(Line(6, 2, "11 2 0 0 0 I 2 0 15 0 E"));
  // With construction running, the missing scaffolding must come from the cell being a forest and
  // not from a lack of work.
  StartAction(::CellActionType::Construct, forest);
  forest.GetClientStructure()->CreateDisplay();
  EXPECT_EQ(forest.GetClientStructure()->Scaffolding(), nullptr);
  EXPECT_EQ(forest.GetClientStructure()->Model(), nullptr);
}

// Darkening belongs to a particular model, so a swap has to reset the display's record of it.
// Otherwise the end of the work would divide the new model's colours by a factor they were never
// multiplied by.
TEST_F(StructureDisplayTest, AModelReplacedUnderScaffoldingStartsUndarkened) {
  ClientGridCell& cell = *realm.Cell(4, 2);
  realm.Read(Line(4, 2, "24 2 0 0 0 I 2 0 15 0 E"));
  ClientStructure& display = *cell.GetClientStructure();
  StartAction(::CellActionType::Construct, cell);
  display.CreateDisplay();
  ASSERT_TRUE(display.Darkened());
  // The cell becomes a tavern while the scaffolding stands.
  engine::Prefab* tavern = engine::Resources::load<engine::Prefab>("Realm/OnDemand/LQ/Summer/RE_tavern_tier01_LQ_R2T").get();
  ASSERT_NE(tavern, nullptr);
  engine::SceneObject* replacement = engine::instantiate(*tavern);
  // Named as the cell's template, so the next rebuild keeps it.
  replacement->set_name("RE_blacksmith_tier01_LQ_R2T");
  // Taken before the swap, so it is the replacement's untouched colour.
  const engine::Color bright = MainColour(*replacement);
  display.ChangeModel(replacement);
  EXPECT_FALSE(display.Darkened());
  ClearActions(cell);
  display.CreateDisplay();
  EXPECT_EQ(display.Scaffolding(), nullptr);
  EXPECT_NEAR(MainColour(*replacement).r, bright.r, 1e-4f) << "not lightened";
}

TEST_F(StructureDisplayTest, MarkersGetTheFirstTemplateOfTheirEffectAndAreReplaced) {
  // The particle infos name the model's second part (its roof) as a marker.
  ParticleEffectInfo info;
  // The name matches both the key in the map and the node in the model; that match makes the node
  // a marker.
  info.Name = "Part01";
  info.Moldexs = {engine::Resources::load<engine::Prefab>("Realm/MasterBanner/RE_master_banner"),
                  engine::Resources::load<engine::Prefab>("Realm/OnDemand/LQ/Summer/RE_fish")};
  ClientRealm::ParticleEffectsInfo().insert_or_assign("Part01", info);
  ClientGridCell& cell = *realm.Cell(7, 7);
  realm.Read(Line(7, 7, "24 2 0 0 0 I 2 0 15 0 E"));
  ClientStructure& display = *cell.GetClientStructure();
  // Dropping the model makes each round build its effects afresh. The size of 1 shows that old
  // effects are replaced and do not pile up, and repeating the round makes a random choice between
  // the two templates likely to show.
  for (int i = 0; i < 3; ++i) {
    display.ChangeModel(nullptr);
    display.CreateDisplay();
    const auto* effects = display.Effects(ShowCondition::None);
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(effects->size(), 1u);
    EXPECT_EQ((*effects)[0]->name(), "RE_master_banner(Clone)") << "of two templates, always the first";
  }
  // From here the model is kept, so the rebuild should find its marker already served and return
  // the same object.
  engine::SceneObject* effect = (*display.Effects(ShowCondition::None))[0].get();
  display.CreateDisplay();
  EXPECT_EQ((*display.Effects(ShowCondition::None))[0].get(), effect) << "made once, then reactivated";
  // The map is static and would otherwise carry the test's marker into later tests.
  ClientRealm::ParticleEffectsInfo().clear();
}

}  // namespace
