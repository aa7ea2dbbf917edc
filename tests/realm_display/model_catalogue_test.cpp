// The on-demand model catalogue (a content settings asset), its loaders over
// a small content folder and the generated placeholder models of every
// catalogue name.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/render/model.h"
#include "engine/testing/world.h"
#include "render/scene/ClientBaseLoad.h"
#include "render/scene/OnDemandClientSetup.h"
#include "render/scene/ReferencePositions.h"
#include "tests/realm_display/display_fixture.h"

namespace {

using namespace ZarizadirEzoder;
namespace fs = std::filesystem;
using S = OnDemandClientStructuresSetup;
using P = OnDemandClientPerimetersSetup;
using Town = OnDemandClientTownSetup;

const fs::path kContent = fs::path(HEXMARCH_SOURCE_DIR) / "content";

TEST(ModelCatalogueTest, RecordsFollowTheSeasonAndQualityNamingRules) {
  engine::testing::World world;
  engine::Resources::init(kContent);
  struct Case {
    std::string got, want;
  };
  // The rows pin down the exceptions as well as the rule. Many low quality names end in _LQ_R2T,
  // yet the fishing hut has just _R2T and the fish no ending at all; the high quality autumn
  // workshop has an _LQ name; the spring church takes the summer model.
  const Case cases[] = {
      {P::WinterLQ().SlopeVariationsE[0], "RE_wall_elevation_01_winter_LQ_R2T"},
      {P::WinterHQ().GatehouseWall, "RE_wall_gatehouse_winter"},
      {P::OtherLQ().BarricadeVariationsE[0], "RE_bandit_camp_wall_01_R2T"},
      {P::WinterHQ().BarricadeVariationsE[1], "RE_bandit_camp_wall_02"},
      {P::OtherLQ().BarricadeJoins[2], "RE_bandit_camp_flag_03"},
      {P::OtherHQ().SlopeWallHarbour(), "RE_wall_elevation_05"},
      {S::WinterLQ().GoldDepositModels[0], "RE_boulder_01_winter_gold_LQ"},
      {S::AutumnHQ().GoldDepositModels[1], "RE_boulder_02_autumn_gold"},
      {S::WinterLQ().GenericRandomScaffolding[1], "RE_scaffolding_generic_02_winter_LQ_R2T"},
      {S::WinterHQ().CastleScaffolding, "RE_scaffolding_keep_winter_HQ"},
      {S::SummerLQ().BridgeScaffolding, "RE_scaffolding_bridge_LQ_R2T"},
      {S::SpringLQ().DamModelsTall[0], "RE_dam_tall_01_R2T"},
      {S::WinterLQ().FishModel, "RE_fish"},
      {S::AutumnLQ().FishingHutModel, "RE_fishing_shack_R2T"},
      {S::WinterLQ().HousesModels[2], "RE_houses_block_tier02c_winter_R2T"},
      {S::AutumnHQ().HousesModels[2], "RE_houses_block_tier02c"},
      {S::AutumnHQ().MansionsModels[2], "RE_houses_block_tier03c_autumn"},
      {S::WinterLQ().WaterSourceIsland, "RE_watersource_island_LQ_winter_R2T"},
      {S::SummerLQ().ClearingModel, "RE_boulder_01_LQ_R2T"},
      {S::SummerHQ().ClearingModel, "RE_boulder_02"},
      {S::AutumnLQ().WorkshopModel, "RE_workshop_LQ_R2T"},
      {S::AutumnHQ().WorkshopModel, "RE_workshop_LQ"},
      {S::AutumnHQ().WoodCutterModelTiers[0], "RE_woodcutter_autumn_tier01"},
      {S::WinterHQ().BlacksmithModels[0], "RE_blacksmith_winter_tier01"},
      {S::WinterHQ().KnightsQuarterModelTiers[1], "RE_knight's_quarters_tier02_winter"},
      {S::SpringHQ().ChurchModelTiers[0], "RE_church_tier01_summer"},
      {S::AutumnHQ().ChurchModelTiers[2], "RE_church_tier03_autumn"},
      {S::SpringHQ().TombModel, "RE_tomb_spring"},
      {S::AutumnHQ().IncompleteEnemyTowerModel, "RE_watchtower_construction_autumn"},
      {S::WinterHQ().VikingOutpost, "RE_viking_outpost"},
      {S::WinterLQ().AbbeyModelPledgeLevels[9], "RE_abbey_tier10_winter_LQ_R2T"},
      {S::Ruined().HousesModels[2], "RE_houses_block_tier02a_ruins"},
      {S::Ruined().DamModels[0], "RE_dam_burst"},
      {Town::SummerHQ().SlumsHousesNWSE, "RE_houses_trans_tier01-02_03"},
      {Town::AutumnHQ().SlumsSlumsSWNE, "RE_houses_trans_tier01-01_01_autumn"},
      {Town::AutumnHQ().HousesHousesNWSE, "RE_houses_trans_tier02-02_03"},
      {Town::WinterLQ().MansionsMansionsWE, "RE_houses_trans_tier03-03_02_winter_LQ_R2T"},
      {Town::Ruined().HousesMansionsSWNE, "RE_houses_trans_tier02-03_01_ruins"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  // Lists keep their lengths in every record; the ruins leave some slots empty.
  EXPECT_EQ(S::WinterLQ().AbbeyModelPledgeLevels.size(), 10u);
  EXPECT_EQ(S::AutumnLQ().HousesModels.size(), 4u);
  EXPECT_EQ(P::WinterLQ().BarricadeJoins.size(), 9u);
  EXPECT_TRUE(S::Ruined().QuarryModelTiers.empty());
  EXPECT_TRUE(S::Ruined().ClearingModel.empty());
}

// Every name the catalogue can hand a loader has its generated model in the
// loader's folder, and the models load as prefabs.
TEST(ModelCatalogueTest, EveryCatalogueNameHasItsPlaceholderModel) {
  engine::testing::World world;
  engine::register_model_loaders();
  engine::Resources::init(kContent);
  const SeasonType seasons[] = {SeasonType::Summer, SeasonType::Autumn, SeasonType::Winter, SeasonType::Spring};
  std::vector<std::pair<std::string, std::vector<std::string>>> folders;
  // Quality is the outer loop, so the four HQ folders come first: entry 6 is 4 plus 2, the LQ
  // winter folder checked below, and the ruins come last as entry 8.
  for (const std::string quality : {"HQ", "LQ"})
    for (SeasonType season : seasons) {
      ClientStructuresLoad structures(season, quality);
      ClientTownLoad town(season, quality);
      ClientPerimetersLoad perimeters(season, quality);
      std::vector<std::string> names = structures.Slots().AllNames();
      for (auto& n : town.Slots().AllNames()) names.push_back(n);
      for (auto& n : perimeters.Slots().AllNames()) names.push_back(n);
      folders.emplace_back(structures.ModelsPath(), names);
      // The names of all three loaders are filed under the structures' folder, which is right only
      // if the other two look in the same place.
      EXPECT_EQ(town.ModelsPath(), structures.ModelsPath());
      EXPECT_EQ(perimeters.ModelsPath(), structures.ModelsPath());
    }
  ClientStructuresLoad ruined("Ruined");
  std::vector<std::string> ruinedNames = ruined.Slots().AllNames();
  for (auto& n : OnDemandClientTownSetup::Ruined().AllNames()) ruinedNames.push_back(n);
  folders.emplace_back(ruined.ModelsPath(), ruinedNames);
  EXPECT_EQ(ruined.ModelsPath(), "Realm/OnDemand/Ruined/");
  EXPECT_EQ(folders[6].first, "Realm/OnDemand/LQ/Winter/");

  size_t checked = 0;
  for (const auto& [folder, names] : folders)
    for (const std::string& name : names) {
      EXPECT_TRUE(fs::exists(kContent / "resources" / (folder + name + ".glb"))) << folder << name;
      ++checked;
    }
  // Guards against passing on nothing: with an unread catalogue every list would be empty and the
  // loop above would check no file.
  EXPECT_GT(checked, 1000u);

  ClientStructuresLoad winter(SeasonType::Winter, "LQ");
  // The tier counts from 0, so tier 2 asks for the model named tier03.
  engine::Prefab* castle = winter.GetStructureModel(0, 7, ::GridCellType::Base, 2, SeasonType::Winter, false);
  ASSERT_NE(castle, nullptr);
  EXPECT_EQ(castle->root()->name(), "RE_keep_tier03_winter_LQ_R2T");
  EXPECT_NE(castle->root()->transform().find("RE_keep_tier03_winter_LQ_R2T_flags"), nullptr)
      << "the flags node is a direct child named after the model";
}

// The names are the loaded content's: the loaders read the catalogue asset of
// whatever content the resources point at, and content without one has no
// on-demand models and says so.
TEST(ModelCatalogueTest, LoadersTakeTheirNamesFromTheLoadedContentsCatalogue) {
  engine::testing::World world;
  const std::string path = "resources/Realm/OnDemandClientSettings.prefab.json";
  // Builds a catalogue with one record per group and most slots left out; the fish name alone
  // varies, so a second write shows whether a loader reads anew.
  const auto catalogue = [](const std::string& fish) {
    return R"({"format": "engine.prefab/1", "root": {"name": "OnDemandClientSettings", "components": [
      {"type": "OnDemandClientSetup", "fields": {
        "Perimeters": {"WinterLQ": {"GatehouseWall": "RE_test_gate", "BarricadeJoins": ["RE_test_flag", ""]}},
        "Structures": {"SummerLQ": {"FishModel": ")" +
           fish + R"(", "AbbeyModelPledgeLevels": ["RE_test_abbey"]}},
        "Town": {"Ruined": {"SlumsSlumsWE": "RE_test_filler"}}}}]}})";
  };
  world.write_content(path, catalogue("RE_test_fish"));
  ClientStructuresLoad summer(SeasonType::Summer, "LQ");
  EXPECT_EQ(summer.Slots().FishModel, "RE_test_fish");
  EXPECT_EQ(summer.Slots().AbbeyModelPledgeLevels, std::vector<std::string>{"RE_test_abbey"});
  EXPECT_EQ(summer.Slots().DepotModel, "") << "a slot the catalogue leaves out is empty";
  // A missing record reads as one with all slots empty, and AllNames leaves empty slots out, so
  // the list has no entries.
  EXPECT_TRUE(ClientStructuresLoad(SeasonType::Autumn, "HQ").Slots().AllNames().empty()) << "so is a record";
  ClientPerimetersLoad walls(SeasonType::Winter, "LQ");
  EXPECT_EQ(walls.Slots().GatehouseWall, "RE_test_gate");
  // An empty entry inside a list stays in it: dropping it would move the entries behind it to
  // other indices.
  EXPECT_EQ(walls.Slots().BarricadeJoins, (std::vector<std::string>{"RE_test_flag", ""}));
  EXPECT_EQ(ClientTownLoad("Ruined").Slots().SlumsSlumsWE, "RE_test_filler");
  EXPECT_EQ(world.count_logs(engine::log::Level::Error), 0u);

  // Changed content: the next loader has the new names, the old one keeps its copy.
  world.write_content(path, catalogue("RE_other_fish"));
  // No new Resources::init is needed here, since the file was changed through the world. The
  // loader made before keeps the record it copied when it was built.
  EXPECT_EQ(ClientStructuresLoad(SeasonType::Summer, "LQ").Slots().FishModel, "RE_other_fish");
  EXPECT_EQ(S::SummerLQ().FishModel, "RE_other_fish");
  EXPECT_EQ(summer.Slots().FishModel, "RE_test_fish");

  // No catalogue: no names, no models, one error naming the missing asset.
  fs::remove(world.content_root() / path);
  // This time the file is deleted directly and not through the world, so the resources are pointed
  // at the folder again before the next loader asks.
  engine::Resources::init(world.content_root());
  ClientStructuresLoad none(SeasonType::Summer, "LQ");
  EXPECT_TRUE(none.Slots().AllNames().empty());
  EXPECT_EQ(none.GetStructureModel(0, 5, ::GridCellType::Fish, 0, SeasonType::Summer, false), nullptr);
  EXPECT_TRUE(ClientTownLoad(SeasonType::Summer, "LQ").Slots().AllNames().empty());
  // Two loaders and a model look-up met the missing asset, yet one error is expected: the failure
  // is reported once, not per request.
  EXPECT_EQ(world.count_logs(engine::log::Level::Error, "Realm/OnDemandClientSettings"), 1u);
}

// Loaders over a test folder of a few copied models.
class ModelLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::register_model_loaders();
    // The catalogue the loaders take the names from.
    fs::create_directories(world.content_root() / "resources/Realm");
    // copy_file throws when the source is missing or the target exists, so a renamed catalogue or
    // model fails in the set-up, not as an unexplained null later.
    fs::copy_file(kContent / "resources/Realm/OnDemandClientSettings.prefab.json",
                  world.content_root() / "resources/Realm/OnDemandClientSettings.prefab.json");
    // What is left out counts as much as what is here: of the slope walls only variations 01 and
    // 02 are copied, and the tests expect null for the others and for the outer wall.
    Copy("LQ/Summer", {"RE_wall_gatehouse_LQ_R2T", "RE_wall_elevation_01_LQ_R2T", "RE_wall_elevation_02_LQ_R2T",
                       "RE_bandit_camp_flag_01", "RE_bandit_camp_flag_02", "RE_bandit_camp_flag_03",
                       "RE_church_tier02_summer_LQ_R2T", "RE_abbey_tier01_LQ_R2T", "RE_abbey_tier10_LQ_R2T",
                       "RE_cathedral_LQ_R2T", "RE_houses_block_tier02a_LQ_R2T", "RE_houses_block_tier02b_LQ_R2T",
                       "RE_houses_block_tier02c_LQ_R2T", "RE_houses_block_tier02d_LQ_R2T", "RE_fish",
                       "RE_houses_trans_tier02-02_01_LQ_R2T", "RE_houses_trans_tier01-02_03_LQ_R2T"});
    Copy("LQ/Winter", {"RE_fishing_shack_R2T", "RE_houses_block_tier02a_winter_R2T",
                       "RE_houses_block_tier02b_winter_R2T", "RE_houses_block_tier02c_winter_R2T",
                       "RE_houses_block_tier02d_winter_R2T"});
    engine::Resources::init(world.content_root());
  }
  void Copy(const std::string& folder, std::initializer_list<const char*> names) {
    const fs::path to = world.content_root() / "resources/Realm/OnDemand" / folder;
    fs::create_directories(to);
    for (const char* name : names)
      fs::copy_file(kContent / "resources/Realm/OnDemand" / folder / (std::string(name) + ".glb"),
                    to / (std::string(name) + ".glb"));
  }
  // Turns a null into text, so a missing model shows up in the failure message and does not crash
  // the test.
  static std::string NameOf(engine::Prefab* prefab) { return prefab ? prefab->root()->name() : "none"; }

  engine::testing::World world;
};

TEST_F(ModelLoaderTest, EnsureModelLooksEachNameUpOnceAndRemembersMissingOnes) {
  ClientStructuresLoad loader(SeasonType::Summer, "LQ");
  EXPECT_EQ(loader.Bundle(), "Summer");
  EXPECT_EQ(loader.ModelsPath(), "Realm/OnDemand/LQ/Summer/");
  EXPECT_EQ(loader.EnsureModel(""), nullptr);
  EXPECT_EQ(loader.CachedCount(), 0u) << "an empty name does not touch the cache";

  engine::Prefab* fish = loader.EnsureModel("RE_fish");
  ASSERT_NE(fish, nullptr);
  EXPECT_EQ(loader.EnsureModel("RE_fish"), fish);
  // The miss is stored as well, which is what the count of 2 below measures: RE_fish and the
  // failed RE_late, however often each is asked for.
  EXPECT_EQ(loader.EnsureModel("RE_late"), nullptr);
  // The model turns up after the first look-up: this loader keeps its none,
  // a new loader finds it.
  fs::copy_file(world.content_root() / "resources/Realm/OnDemand/LQ/Summer/RE_fish.glb",
                world.content_root() / "resources/Realm/OnDemand/LQ/Summer/RE_late.glb");
  engine::Resources::init(world.content_root());
  EXPECT_EQ(loader.EnsureModel("RE_late"), nullptr);
  EXPECT_EQ(loader.CachedCount(), 2u);
  ClientStructuresLoad fresh(SeasonType::Summer, "LQ");
  EXPECT_NE(fresh.EnsureModel("RE_late"), nullptr);
}

TEST_F(ModelLoaderTest, PerimeterModelsTurnByDirectionAndPickVariationsBySeed) {
  ClientPerimetersLoad loader(SeasonType::Summer, "LQ");
  // Takes type, direction, seed and whether to randomize, and returns a new scene object, not the
  // shared prefab, hence the (Clone) in its name.
  engine::SceneObject* gate = loader.GetPerimeterModel(PerimeterType::GatehouseWall, 2, 0, true);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->name(), "RE_wall_gatehouse_LQ_R2T(Clone)");
  EXPECT_LT(engine::angle(gate->transform().rotation(), engine::Quaternion::euler(0, -30, 0)), 0.01f)
      << "-120 for direction 2, then 90 more for a gatehouse";
  engine::SceneObject* wall = loader.GetPerimeterModel(PerimeterType::SlopeWallGeneric, 1, 0, true);
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->name(), "RE_wall_elevation_01_LQ_R2T(Clone)") << "seed 0: variation 0";
  // Each direction turns by -60 degrees and a slope wall gets no extra quarter turn, so direction
  // 1 gives -60.
  EXPECT_LT(engine::angle(wall->transform().rotation(), engine::Quaternion::euler(0, -60, 0)), 0.01f);
  EXPECT_EQ(loader.GetPerimeterModel(PerimeterType::None, 0, 0, true), nullptr);
  EXPECT_EQ(loader.GetPerimeterModel(PerimeterType::OuterWall, 0, 0, true), nullptr) << "no model in the folder";

  // A seed that varies picks from entry 1 on, the same every time.
  for (uint32_t seed = 1; seed < 40; ++seed) {
    engine::RandomGenerator first(seed);
    // Follows the loader's own draws. A first draw of 0 keeps variation 0 and is skipped here;
    // otherwise a fresh generator with the same seed, not the one already used, picks the index.
    // Another order or number of draws in the loader would break this match.
    if (first.range(0, 2) == 0) continue;
    engine::SceneObject* varied = loader.GetPerimeterModel(PerimeterType::SlopeWallGeneric, 0, seed, true);
    engine::RandomGenerator pick(seed);
    const int index = pick.range(1, 6);
    // Indices count from 0 and file names from 01, so index 1 is RE_wall_elevation_02, the last
    // one copied. A higher index finds no file and must give null.
    if (index == 1) {
      ASSERT_NE(varied, nullptr);
      EXPECT_EQ(varied->name(), "RE_wall_elevation_02_LQ_R2T(Clone)");
    } else {
      EXPECT_EQ(varied, nullptr) << "variation " << index + 1 << " is not in the test folder";
    }
    EXPECT_NE(loader.GetPerimeterModel(PerimeterType::SlopeWallGeneric, 0, seed, false), nullptr)
        << "without randomize: variation 0";
  }
}

TEST_F(ModelLoaderTest, BarricadeFlagJointsHaveNoModelForTheLastTwoOfFive) {
  ClientPerimetersLoad loader(SeasonType::Summer, "LQ");
  std::set<int> seen;
  for (uint32_t seed = 0; seed < 64; ++seed) {
    engine::RandomGenerator generator(seed);
    // Mirrors the loader's draw: the shift drops the lowest bit, then the remainder picks 0 to 4.
    // Three flags exist, so 3 and 4 mean a joint without a flag, not an error.
    const int index = static_cast<int>((generator.next_u32() >> 1) % 5);
    seen.insert(index);
    engine::Prefab* flag = loader.GetPerimeterJointMoldex(PerimeterJointType::BarricadeFlag, seed);
    if (index < 3)
      EXPECT_EQ(NameOf(flag), "RE_bandit_camp_flag_0" + std::to_string(index + 1)) << seed;
    else
      EXPECT_EQ(flag, nullptr) << seed;
  }
  // Without this, seeds that all landed on 0 to 2 would leave the joint without a flag untested.
  EXPECT_EQ(seen.size(), 5u) << "the seeds reach every index";
  EXPECT_EQ(loader.GetPerimeterJointMoldex(PerimeterJointType::None, 1), nullptr);
}

TEST_F(ModelLoaderTest, StructureModelsByTypeTierPledgeSeasonAndKey) {
  ClientStructuresLoad summer(SeasonType::Summer, "LQ");
  // The tier counts from 0 and matters only without pledges: 0 pledges at tier 1 give church
  // tier02, while 1 pledge at the same tier gives abbey tier01.
  const auto church = [&](int pledges, int tier) {
    return NameOf(summer.GetStructureModel(pledges, 5, ::GridCellType::Church, tier, SeasonType::Summer, false));
  };
  EXPECT_EQ(church(0, 1), "RE_church_tier02_summer_LQ_R2T");
  EXPECT_EQ(church(1, 1), "RE_abbey_tier01_LQ_R2T") << "the first pledge: the first abbey";
  EXPECT_EQ(church(40, 1), "RE_abbey_tier10_LQ_R2T") << "beyond the list: the last abbey";
  // 999 is not held at the last abbey as 40 is; it selects the cathedral, a model outside the
  // pledge list.
  EXPECT_EQ(church(999, 1), "RE_cathedral_LQ_R2T");
  EXPECT_EQ(summer.GetStructureModel(0, 5, ::GridCellType::Grass, 0, SeasonType::Summer, false), nullptr);

  // Fish: the fish outside winter, in winter the hut only on a fishing hut.
  ClientStructuresLoad winter(SeasonType::Winter, "LQ");
  EXPECT_EQ(NameOf(summer.GetStructureModel(0, 5, ::GridCellType::Fish, 0, SeasonType::Summer, false)), "RE_fish");
  // The last argument says whether the cell has a fishing hut. In winter it decides between the
  // hut and nothing.
  EXPECT_EQ(winter.GetStructureModel(0, 5, ::GridCellType::Fish, 0, SeasonType::Winter, false), nullptr);
  EXPECT_EQ(NameOf(winter.GetStructureModel(0, 5, ::GridCellType::Fish, 0, SeasonType::Winter, true)),
            "RE_fishing_shack_R2T");

  // A houses cell keeps its variant, in every season.
  for (uint32_t key : {0x00030004u, 0x00100007u, 0x00200011u}) {
    // The same key is asked twice on one loader and once on another, so the choice must come from
    // the key and not from a running random state.
    const std::string a = NameOf(summer.GetStructureModel(0, key, ::GridCellType::Houses, 0, SeasonType::Summer, false));
    const std::string b = NameOf(summer.GetStructureModel(0, key, ::GridCellType::Houses, 0, SeasonType::Summer, false));
    const std::string w = NameOf(winter.GetStructureModel(0, key, ::GridCellType::Houses, 0, SeasonType::Winter, false));
    // Needed before the comparison: two missing models would both read "none" and count as equal.
    ASSERT_NE(a, "none");
    EXPECT_EQ(a, b);
    // 24 characters reach through "RE_houses_block_tier02a_", so the variant letter is compared
    // while the season and quality endings are not.
    EXPECT_EQ(a.substr(0, 24), w.substr(0, 24)) << a << " / " << w;
  }
}

TEST_F(ModelLoaderTest, TownFillersJoinResidencesAndLeaveSlumsBesideMansionsWithout) {
  ClientTownLoad town(SeasonType::Summer, "LQ");
  // Residence classes are 0 for slums, 1 for houses and 2 for mansions, so 1 and 2 give tier02-03.
  // The lower class comes first in the name whatever the argument order.
  EXPECT_EQ(town.FillerName(1, 2, 1), "RE_houses_trans_tier02-03_01_LQ_R2T");
  EXPECT_EQ(town.FillerName(2, 1, 1), town.FillerName(1, 2, 1));
  // Slums beside mansions have no joining model: the name is empty, and the models asked for below
  // come back null in either order.
  EXPECT_EQ(town.FillerName(0, 2, 0), "");
  EXPECT_EQ(town.GetFillerMoldex(::GridCellType::Slums, ::GridCellType::Mansions, 2), nullptr);
  EXPECT_EQ(town.GetFillerMoldex(::GridCellType::Mansions, ::GridCellType::Slums, 0), nullptr);
  EXPECT_EQ(NameOf(town.GetFillerMoldex(::GridCellType::Houses, ::GridCellType::Tavern, 1)),
            "RE_houses_trans_tier02-02_01_LQ_R2T")
      << "a tavern counts as houses";
  // Direction 2 ends in _03 while direction 1 ends in _01, so the ending is not simply the
  // direction's number.
  EXPECT_EQ(NameOf(town.GetFillerMoldex(::GridCellType::Houses, ::GridCellType::Slums, 2)),
            "RE_houses_trans_tier01-02_03_LQ_R2T");
  EXPECT_EQ(town.GetFillerMoldex(::GridCellType::Base, ::GridCellType::Houses, 0), nullptr);
  // The catalogue knows three axes, WE, NWSE and SWNE, so direction 3 is out of range.
  EXPECT_EQ(town.GetFillerMoldex(::GridCellType::Houses, ::GridCellType::Houses, 3), nullptr);
  EXPECT_EQ(ClientTownLoad::GetFillerType(::GridCellType::Workshop), ::GridCellType::Houses);
  EXPECT_EQ(ClientTownLoad::GetFillerType(::GridCellType::Market), ::GridCellType::Houses);
  EXPECT_EQ(ClientTownLoad::GetFillerType(::GridCellType::Mansions), ::GridCellType::Mansions);
  EXPECT_EQ(ClientTownLoad::GetFillerType(::GridCellType::Path), ::GridCellType::Path);
}

TEST(ReferencePositionsTest, DirectionsBridgePiecesAndRandomHelpers) {
  // Directions step by 60 degrees in the ground plane: 1 lies at 60 degrees from +x, which is
  // (0.5, 0.866), and 3 at 180. 6 is past the last one and gives the zero vector.
  EXPECT_EQ(ClientHexDirection::HexDirectionVector(1), engine::Vector3(0.5f, 0, 0.866f));
  EXPECT_EQ(ClientHexDirection::HexDirectionVector(3), engine::Vector3(-1, 0, 0));
  EXPECT_EQ(ClientHexDirection::HexDirectionVector(6), engine::Vector3(0, 0, 0));
  EXPECT_EQ(ClientHexDirection::ToTerrainRendererDirection(5), 5);
  EXPECT_EQ(ClientHexDirection::ToTerrainRendererDirection(-1), 0);

  engine::RandomGenerator a(9), b(9);
  EXPECT_EQ(RandomExtensions::Next(a, 0), 0.0f);
  // b takes one plain draw to match the one a spent on the range of 0; if a had skipped it, the
  // next numbers would differ.
  b.next_u32();
  EXPECT_EQ(a.next_u32(), b.next_u32()) << "a draw of 0 still consumes one";
  for (int i = 0; i < 200; ++i) {
    const float v = RandomExtensions::Next(a, 2.5f);
    EXPECT_GE(v, -2.5f);
    EXPECT_LT(v, 2.5f);
  }

  ClientPathSetupQuality bridges;
  // DoubleDisconnected asks for the sixth section, index 5; with four sections that must give null
  // and not read past the end.
  bridges.BridgeSections.resize(4);
  EXPECT_EQ(bridges.GetBridgeMoldex(BridgePieceType::None), nullptr);
  EXPECT_EQ(bridges.GetBridgeMoldex(BridgePieceType::DoubleDisconnected), nullptr) << "missing sixth entry";
}

}  // namespace

namespace {

// A null parent makes the object a root of the scene; otherwise it goes below the parent, which is
// how the nested groups below are built.
engine::SceneObject& Node(const char* name, engine::SceneObject* parent) {
  return engine::SceneObject::create(name, parent ? &parent->transform() : nullptr);
}

TEST(ReferencePositionsTest, ModelsFindTheFirstReferenceAndWaterfallsTheGroupOfTheirWater) {
  engine::testing::World world;
  engine::register_model_loaders();
  engine::Resources::init(kContent);
  // A model name holding the names of two references belongs to the first.
  engine::SceneObject& holder = Node("Positions", nullptr);
  auto& positions = holder.add_component<ClientPositionSetup>();
  positions.PositionRef = {&Node("RE_bridge_01_ref", &holder), &Node("RE_bridge_ref", &holder)};
  EXPECT_EQ(positions.GetIndexRef("RE_bridge_01_LQ_R2T"), 0);
  // Both names, taken without _ref, are part of the model's name. The order in the list decides,
  // not the longer match, so the same model gives 0 both times.
  positions.PositionRef = {&Node("RE_bridge_ref", &holder), &Node("RE_bridge_01_ref", &holder)};
  EXPECT_EQ(positions.GetIndexRef("RE_bridge_01_LQ_R2T"), 0);
  EXPECT_EQ(positions.GetIndexRef("RE_keep_tier01"), -1);

  // A cell that is no bridge has its own position as its high point.
  display_testing::DisplayRealm realm;
  engine::SceneObject& model = Node("RE_bridge_01_LQ_R2T", nullptr);
  EXPECT_EQ(HighPosition(positions, *realm.Cell(2, 2), &model, {1, 2, 3}), engine::Vector3(1, 2, 3));

  // Falling water: the group of the cell's water count, 5 for any other count.
  engine::SceneObject& settingsObject = Node("Waterfalls", nullptr);
  auto& settings = settingsObject.add_component<ClientWaterfallParticlesSetup>();
  settings.WaterfallParticle = engine::Resources::load<engine::Prefab>("Realm/MasterBanner/RE_master_banner");
  engine::SceneObject& reference = Node("RE_particle_fall_straight", &settingsObject);
  // lv02 gets one child at the origin, lv05 two at x 1 and -1, and there is no lv03. Count and x
  // thus tell which group was used.
  Node("a", &Node("RE_water_lv02", &reference));
  engine::SceneObject& five = Node("RE_water_lv05", &reference);
  Node("a", &five).transform().set_local_position({1, 0, 0});
  Node("b", &five).transform().set_local_position({-1, 0, 0});
  settings.WaterfallParticlesRef = {&reference, &Node("RE_particle_fall_corner", &settingsObject)};
  struct Case {
    int water;
    int particles;
  };
  // Counts 0 and 7 have no group of their own and fall back to lv05 with its 2 particles. 3 does
  // have its own, but this scene lacks that node, so nothing is made and lv05 is not used instead.
  for (const Case c : {Case{0, 2}, Case{2, 1}, Case{7, 2}, Case{3, 0}}) {
    // A new waterfall per case, so the children counted are those of this call. Its name matches
    // the straight reference, not the corner one.
    engine::SceneObject& waterfall = Node("RE_waterfall_fall_straight_01", nullptr);
    waterfall.transform().set_position({0, 5, 0});
    realm.Read("B 2 2 10 2 0 0 " + std::to_string(c.water) + " I 2 0 15 0\n");
    SetParticle(settings, waterfall, *realm.Cell(2, 2), 12.0f);
    EXPECT_EQ(waterfall.transform().child_count(), c.particles) << c.water;
    if (c.particles > 0) {
      // The waterfall itself stands at y 5, so 12 can come from the height argument alone.
      EXPECT_FLOAT_EQ(waterfall.transform().get_child(0)->position().y, 12.0f) << "at the water's height";
      EXPECT_FLOAT_EQ(waterfall.transform().get_child(0)->position().x, c.water == 2 ? 0.0f : 1.0f);
    }
  }
}

}  // namespace
