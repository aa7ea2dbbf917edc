/*
 * Builds the fixed table of main quest line quests once and answers lookups on it. The rows are
 * turned into shared QuestObjectivesSet objects on the first access, and the accessor hands out
 * that one table from then on. The lookups by name, by index and by King's Path stage are linear
 * scans that compare title labels, so the label text is what ties a request to its quest. Row
 * order matters as well: a quest's index is its position, and a stage's quests are found as one
 * unbroken run of rows.
 */
#include "quests/shared/MainQuestLineObjectiveSets.h"

#include "tuning/BattleType.h"
#include "tuning/DifficultyType.h"
#include "tuning/GridCellType.h"
#include "tuning/ResourceType.h"

namespace VorudizovEdade {

namespace {

using T = QuestObjectiveType;

// One row of the table as plain data, kept apart from the quest objects so that a quest can be
// added as a single entry. The braces in the table fill the members by position, so a change to
// the member order here must be made in all the rows too.
struct MainQuestLineEntry {
  // Points at a string literal, which lives as long as the program. The key is passed on to both
  // the objective and its set, and its prefix tells which King's Path stage a quest belongs to.
  const char* Key;
  QuestObjectiveType Type;
  // Everything is flattened to integers, enum values included, so this struct cannot tell an
  // amount from a type and the order has to suit the objective type. CollectResources rows put the
  // amount first, as in 10, Stone, StoneDeposit, while ObtainBattleRewards rows put the resource
  // first, as in Silver, 250. Rows of one type may differ in length: CollectResources leaves out
  // the cell type for crafting material, and WinNumberOfBattles names no battle type, one or two.
  // Rows such as FillDam have an empty list.
  std::vector<int32_t> Parameters;
  ::IconType Icon;
  // Set by hand and not derived from the key, so a new row whose key starts with Kings_Path needs
  // true here to get the reward. The stage lookup goes by the label alone and ignores this flag.
  bool KingsPath;  // King's Path quests carry the reward Gold 20
};

// Lays out the rows as a local array, then turns each row into a set with exactly one objective.
// The output keeps the row order, which gives a quest its index and keeps the quests of a stage
// together.
std::vector<std::shared_ptr<QuestObjectivesSet>> BuildTable() {
  // The first 13 rows are the King's Path: Kings_Path1 to Kings_Path5 with 2, 3, 3, 3 and 2
  // quests. The realm level rows start at index 13, with three quests for each of levels 2 to 24
  // and two for each of levels 25 to 59, which makes 13 + 69 + 70 = 152 rows. Keys must stay
  // unique, as the name lookup stops at the first match. A row inserted in the middle shifts the
  // index of each row after it, whereas one added at the end leaves the existing indices alone.
  const MainQuestLineEntry entries[] = {
      {"Kings_Path1_Quest1", T::HaveOpenedRegion, QuestParams(1), IconType::EnemyTower, true},
      {"Kings_Path1_Quest2", T::HaveReachedLevel, QuestParams(5), IconType::Honour, true},
      {"Kings_Path2_Quest1", T::HaveOpenedRegion, QuestParams(2), IconType::EnemyTower, true},
      {"Kings_Path2_Quest2", T::HaveReachedLevel, QuestParams(20), IconType::Honour, true},
      {"Kings_Path2_Quest3", T::HaveCompletedBattleQuests, QuestParams(3), IconType::Battle, true},
      {"Kings_Path3_Quest1", T::HaveOpenedRegion, QuestParams(3), IconType::EnemyTower, true},
      {"Kings_Path3_Quest2", T::HaveCompletedBattleQuests, QuestParams(6), IconType::Battle, true},
      {"Kings_Path3_Quest3", T::HaveReachedLevel, QuestParams(40), IconType::Honour, true},
      {"Kings_Path4_Quest1", T::HaveOpenedRegion, QuestParams(5), IconType::EnemyTower, true},
      {"Kings_Path4_Quest2", T::HaveCompletedBattleQuests, QuestParams(7), IconType::Battle, true},
      {"Kings_Path4_Quest3", T::HaveReachedLevel, QuestParams(60), IconType::Honour, true},
      {"Kings_Path5_Quest1", T::HaveCompletedAllMasterDemands, QuestParams(), IconType::Masters, true},
      {"Kings_Path5_Quest2", T::HaveReachedPVPRank, QuestParams(1), IconType::Battle, true},
      {"Realm_Level2_Quest1", T::WinMissionsOfDifficultyType, QuestParams(DifficultyType::Normal, 1),
       IconType::NormalBattle, false},
      {"Realm_Level2_Quest2", T::HarvestCrops, QuestParams(1), IconType::Harvesting, false},
      {"Realm_Level2_Quest3", T::HaveActiveBuildings, QuestParams(GridCellType::Blacksmith, 3),
       IconType::Smithing, false},
      {"Realm_Level3_Quest1", T::RecruitUnitFrom, QuestParams(GridCellType::ArcheryRange),
       IconType::ArcheryRange, false},
      {"Realm_Level3_Quest2", T::FellTrees, QuestParams(1), IconType::Felling, false},
      {"Realm_Level3_Quest3", T::HaveBuildings, QuestParams(GridCellType::Church, 3), IconType::Church,
       false},
      {"Realm_Level4_Quest1", T::HaveBuildings, QuestParams(GridCellType::Slums, 3), IconType::Slums, false},
      {"Realm_Level4_Quest2", T::CollectResources,
       QuestParams(10, ResourceType::Stone, GridCellType::StoneDeposit), IconType::Mining, false},
      {"Realm_Level4_Quest3", T::RecruitWorkers, QuestParams(1), IconType::WorkerSlashSkilled, false},
      {"Realm_Level5_Quest1", T::RecruitUnitFrom, QuestParams(GridCellType::Stables), IconType::Stables,
       false},
      {"Realm_Level5_Quest2", T::BuyBattleConsumable, QuestParams(1), IconType::Battle, false},
      {"Realm_Level5_Quest3", T::WinMissionsOfDifficultyType, QuestParams(DifficultyType::Normal, 3),
       IconType::NormalBattle, false},
      {"Realm_Level6_Quest1", T::HaveOpenedRegion, QuestParams(1), IconType::RegionGrasswell, false},
      {"Realm_Level6_Quest2", T::HaveUnitsInArmy, QuestParams(6), IconType::Soldier, false},
      {"Realm_Level6_Quest3", T::ChooseUnitSkill, QuestParams(), IconType::Soldier, false},
      {"Realm_Level7_Quest1", T::HaveBuildings, QuestParams(GridCellType::Base, 2), IconType::Base, false},
      {"Realm_Level7_Quest2", T::HaveConnectedTowns, QuestParams(2), IconType::Path, false},
      {"Realm_Level7_Quest3", T::MakePerfectCharges, QuestParams(1), IconType::Battle, false},
      {"Realm_Level8_Quest1", T::WinBattleQuest, QuestParams(), IconType::Battle, false},
      {"Realm_Level8_Quest2", T::HaveBuildingsFullOfCraftsmen, QuestParams(3), IconType::WorkerSlashSkilled,
       false},
      {"Realm_Level8_Quest3", T::CollectResources,
       QuestParams(200, ResourceType::Food, GridCellType::NaturalFood), IconType::NaturalFood, false},
      {"Realm_Level9_Quest1", T::HaveBuildings, QuestParams(GridCellType::Mansions, 3), IconType::Mansions,
       false},
      {"Realm_Level9_Quest2", T::WinMissionsOfDifficultyType, QuestParams(DifficultyType::Challenging, 1),
       IconType::ChallengingBattle, false},
      {"Realm_Level9_Quest3", T::SlayUnits, QuestParams(25), IconType::Battle, false},
      {"Realm_Level10_Quest1", T::HaveActiveBuildings, QuestParams(GridCellType::Tavern, 2), IconType::Tavern,
       false},
      {"Realm_Level10_Quest2", T::FindDeposits, QuestParams(GridCellType::StoneDeposit, 1),
       IconType::StoneDeposit, false},
      {"Realm_Level10_Quest3", T::HaveWalls, QuestParams(15), IconType::WallBuild, false},
      {"Realm_Level11_Quest1", T::FillDam, QuestParams(), IconType::Dam, false},
      {"Realm_Level11_Quest2", T::TrainWorkers, QuestParams(), IconType::TrainWorker, false},
      {"Realm_Level11_Quest3", T::CollectResources,
       QuestParams(200, ResourceType::Wood, GridCellType::NaturalWood), IconType::NaturalWood, false},
      {"Realm_Level12_Quest1", T::RecruitUnitFrom, QuestParams(GridCellType::Workshop), IconType::Workshop,
       false},
      {"Realm_Level12_Quest2", T::KillUnitsWithArtillery, QuestParams(25), IconType::Workshop, false},
      {"Realm_Level12_Quest3", T::WinConsecutiveBattlesOfDifficultyType,
       QuestParams(DifficultyType::Normal, 5, BattleType::Mission), IconType::NormalBattle, false},
      {"Realm_Level13_Quest1", T::DiscoverTomb, QuestParams(), IconType::Tomb, false},
      {"Realm_Level13_Quest2", T::FindDeposits, QuestParams(GridCellType::CoalDeposit, 1),
       IconType::CoalDeposit, false},
      {"Realm_Level13_Quest3", T::TrackHuntingPrey, QuestParams(), IconType::Tracking, false},
      {"Realm_Level14_Quest1", T::RecruitUnitFrom, QuestParams(GridCellType::KnightsQuarters),
       IconType::KnightsQuarters, false},
      {"Realm_Level14_Quest2", T::HarvestCrops, QuestParams(15), IconType::Harvesting, false},
      {"Realm_Level14_Quest3", T::ObtainBattleRewards, QuestParams(ResourceType::Silver, 250),
       IconType::Battle, false},
      {"Realm_Level15_Quest1", T::PlayDuel, QuestParams(), IconType::Battle, false},
      {"Realm_Level15_Quest2", T::FindDeposits, QuestParams(GridCellType::SilverDeposit, 1),
       IconType::SilverDeposit, false},
      {"Realm_Level15_Quest3", T::CollectResources,
       QuestParams(200, ResourceType::Stone, GridCellType::NaturalStone), IconType::NaturalStone, false},
      {"Realm_Level16_Quest1", T::Construct, QuestParams(GridCellType::Harbour), IconType::Harbour, false},
      {"Realm_Level16_Quest2", T::CollectResources, QuestParams(100, ResourceType::Food, GridCellType::Fish),
       IconType::Fishing, false},
      {"Realm_Level16_Quest3", T::WinMissionsOfDifficultyType, QuestParams(DifficultyType::Challenging, 3),
       IconType::ChallengingBattle, false},
      {"Realm_Level17_Quest1", T::HaveOpenedRegion, QuestParams(2), IconType::RegionWedgeford, false},
      {"Realm_Level17_Quest2", T::FellTrees, QuestParams(15), IconType::Felling, false},
      {"Realm_Level17_Quest3", T::WinNumberOfBattles, QuestParams(1, BattleType::Invaders), IconType::Invader,
       false},
      {"Realm_Level18_Quest1", T::PerformExchange, QuestParams(1), IconType::Exchange, false},
      {"Realm_Level18_Quest2", T::WinBattlesWithoutOrders, QuestParams(1), IconType::Battle, false},
      {"Realm_Level18_Quest3", T::FindDeposits, QuestParams(GridCellType::GoldDeposit, 1),
       IconType::GoldDeposit, false},
      {"Realm_Level19_Quest1", T::Construct, QuestParams(GridCellType::CattleFarm), IconType::Cattle, false},
      {"Realm_Level19_Quest2", T::HaveFullHerds, QuestParams(MobileType::Cattle, 3), IconType::CattleMax,
       false},
      {"Realm_Level19_Quest3", T::SkinCattle, QuestParams(3), IconType::Skinning, false},
      {"Realm_Level20_Quest1", T::Construct, QuestParams(GridCellType::SheepFarm), IconType::Sheep, false},
      {"Realm_Level20_Quest2", T::HaveFullHerds, QuestParams(MobileType::Sheep, 3), IconType::SheepMax,
       false},
      {"Realm_Level20_Quest3", T::ShearSheep, QuestParams(3), IconType::Shearing, false},
      {"Realm_Level21_Quest1", T::CraftItems, QuestParams(1), IconType::CraftedItem, false},
      {"Realm_Level21_Quest2", T::HaveWalls, QuestParams(30), IconType::WallBuild, false},
      {"Realm_Level21_Quest3", T::CollectResources,
       QuestParams(200, ResourceType::Silver, GridCellType::NaturalSilver), IconType::NaturalSilver, false},
      {"Realm_Level22_Quest1", T::FillArmy, QuestParams(), IconType::Soldier, false},
      {"Realm_Level22_Quest2", T::HaveActiveBuildings, QuestParams(GridCellType::Market, 3), IconType::Market,
       false},
      {"Realm_Level22_Quest3", T::SlayUnits, QuestParams(75), IconType::Battle, false},
      {"Realm_Level23_Quest1", T::WinNumberOfBattles, QuestParams(3, BattleType::PVP), IconType::Battle,
       false},
      {"Realm_Level23_Quest2", T::PerformProspects, QuestParams(5), IconType::Prospect, false},
      {"Realm_Level23_Quest3", T::WinConsecutiveBattlesOfDifficultyType,
       QuestParams(DifficultyType::Challenging, 3), IconType::ChallengingBattle, false},
      {"Realm_Level24_Quest1", T::HaveBridgeOfLength, QuestParams(3), IconType::Bridge, false},
      {"Realm_Level24_Quest2", T::WinNumberOfBattles, QuestParams(1, BattleType::Raiders), IconType::Raider,
       false},
      {"Realm_Level24_Quest3", T::RecruitWorkers, QuestParams(25), IconType::WorkerSlashSkilled, false},
      {"Realm_Level25_Quest1", T::CompleteMasterDemands, QuestParams(1), IconType::Masters, false},
      {"Realm_Level25_Quest2", T::WinMissionsOfDifficultyType, QuestParams(DifficultyType::Brutal, 1),
       IconType::BrutalBattle, false},
      {"Realm_Level26_Quest1", T::WinBattlesWithoutRanged, QuestParams(1), IconType::Battle, false},
      {"Realm_Level26_Quest2", T::HaveBuildingsWithNeighboursBonus, QuestParams(25), IconType::Houses, false},
      {"Realm_Level27_Quest1", T::FindDeposits, QuestParams(GridCellType::GoldDeposit, 3),
       IconType::GoldDeposit, false},
      {"Realm_Level27_Quest2", T::TrackHuntingPrey, QuestParams(5), IconType::Tracking, false},
      {"Realm_Level28_Quest1", T::HarvestCrops, QuestParams(25), IconType::Harvesting, false},
      {"Realm_Level28_Quest2", T::ButcherSheep, QuestParams(6), IconType::Butchering, false},
      {"Realm_Level29_Quest1", T::HaveOpenedRegion, QuestParams(3), IconType::RegionBrookshire, false},
      {"Realm_Level29_Quest2", T::HaveBuildingsOfRank, QuestParams(GridCellType::Base, 1), IconType::Upgrade,
       false},
      {"Realm_Level30_Quest1", T::SlayUnits, QuestParams(125), IconType::Battle, false},
      {"Realm_Level30_Quest2", T::FellTrees, QuestParams(25), IconType::Felling, false},
      {"Realm_Level31_Quest1", T::WinNumberOfBattles, QuestParams(5, BattleType::PVP), IconType::Battle,
       false},
      {"Realm_Level31_Quest2", T::HaveBuildingsOfRank, QuestParams(GridCellType::WoodCutter, 1),
       IconType::Upgrade, false},
      {"Realm_Level32_Quest1", T::HaveWalls, QuestParams(60), IconType::WallBuild, false},
      {"Realm_Level32_Quest2", T::TradeCattle, QuestParams(6), IconType::Trading, false},
      {"Realm_Level33_Quest1", T::HaveIrrigatedCells, QuestParams(GridCellType::Crop, 30), IconType::Wheat,
       false},
      {"Realm_Level33_Quest2", T::UpgradeUnitRank, QuestParams(2), IconType::Upgrade, false},
      {"Realm_Level34_Quest1", T::WinBattlesWithoutKnights, QuestParams(1), IconType::Battle, false},
      {"Realm_Level34_Quest2", T::CollectResources,
       QuestParams(500, ResourceType::Food, GridCellType::NaturalFood), IconType::NaturalFood, false},
      {"Realm_Level35_Quest1", T::ObtainBattleRewards, QuestParams(ResourceType::Silver, 500),
       IconType::Battle, false},
      {"Realm_Level35_Quest2", T::HaveTownBuildingsOfRank, QuestParams(1, 10), IconType::Building, false},
      {"Realm_Level36_Quest1", T::WinBattlesWithArtillery, QuestParams(3), IconType::Battle, false},
      {"Realm_Level36_Quest2", T::CollectResources,
       QuestParams(500, ResourceType::Wood, GridCellType::NaturalWood), IconType::NaturalWood, false},
      {"Realm_Level37_Quest1", T::CollectResources, QuestParams(500, ResourceType::Food, GridCellType::Fish),
       IconType::Fishing, false},
      {"Realm_Level37_Quest2", T::CollectResources, QuestParams(10, ResourceType::CraftingMaterial),
       IconType::CraftingMaterial, false},
      {"Realm_Level38_Quest1", T::PerformProspects, QuestParams(15), IconType::Prospect, false},
      {"Realm_Level38_Quest2", T::HaveBuildingsOfRank, QuestParams(GridCellType::Quarry, 1),
       IconType::Upgrade, false},
      {"Realm_Level39_Quest1", T::HarvestCrops, QuestParams(50), IconType::Harvesting, false},
      {"Realm_Level39_Quest2", T::WinConsecutiveBattlesOfDifficultyType,
       QuestParams(DifficultyType::Challenging, 5), IconType::ChallengingBattle, false},
      {"Realm_Level40_Quest1", T::HaveOpenedRegion, QuestParams(4), IconType::RegionLeythorpe, false},
      {"Realm_Level40_Quest2", T::HaveUnitWithSkillRank, QuestParams(2), IconType::Upgrade, false},
      {"Realm_Level41_Quest1", T::ShearSheep, QuestParams(15), IconType::Shearing, false},
      {"Realm_Level41_Quest2", T::CollectResources,
       QuestParams(500, ResourceType::Stone, GridCellType::NaturalStone), IconType::NaturalStone, false},
      {"Realm_Level42_Quest1", T::TrackHuntingPreyLimitedAttempts, QuestParams(5), IconType::Tracking, false},
      {"Realm_Level42_Quest2", T::HaveBuildingsOfRank, QuestParams(GridCellType::Farm, 1), IconType::Upgrade,
       false},
      {"Realm_Level43_Quest1", T::FellTrees, QuestParams(50), IconType::Felling, false},
      {"Realm_Level43_Quest2", T::PayRaiderInvaderTributes, QuestParams(1), IconType::Silver, false},
      {"Realm_Level44_Quest1", T::CollectResources,
       QuestParams(500, ResourceType::Silver, GridCellType::NaturalSilver), IconType::NaturalSilver, false},
      {"Realm_Level44_Quest2", T::HaveWalls, QuestParams(150), IconType::WallBuild, false},
      {"Realm_Level45_Quest1", T::WinNumberOfBattles,
       QuestParams(3, BattleType::Raiders, BattleType::Invaders), IconType::Battle, false},
      {"Realm_Level45_Quest2", T::HaveIrrigatedCells, QuestParams(GridCellType::Tree, 50),
       IconType::TreeSprout, false},
      {"Realm_Level46_Quest1", T::WinNumberOfBattles, QuestParams(10, BattleType::PVP), IconType::Battle,
       false},
      {"Realm_Level46_Quest2", T::TradeCattle, QuestParams(9), IconType::Trading, false},
      {"Realm_Level47_Quest1", T::WinBattlesWithoutCavalry, QuestParams(1), IconType::Battle, false},
      {"Realm_Level47_Quest2", T::CompleteMasterDemands, QuestParams(5), IconType::Masters, false},
      {"Realm_Level48_Quest1", T::SlayUnits, QuestParams(200), IconType::Battle, false},
      {"Realm_Level48_Quest2", T::WinMissionsOfDifficultyType, QuestParams(DifficultyType::Brutal, 6),
       IconType::BrutalBattle, false},
      {"Realm_Level49_Quest1", T::CollectResources, QuestParams(25, ResourceType::CraftingMaterial),
       IconType::CraftingMaterial, false},
      {"Realm_Level49_Quest2", T::HaveBuildingsOfRank, QuestParams(GridCellType::Base, 2), IconType::Upgrade,
       false},
      {"Realm_Level50_Quest1", T::CollectResources,
       QuestParams(750, ResourceType::Stone, GridCellType::StoneDeposit), IconType::Stone, false},
      {"Realm_Level50_Quest2", T::HaveBuildingsOfRank, QuestParams(GridCellType::WoodCutter, 2),
       IconType::Upgrade, false},
      {"Realm_Level51_Quest1", T::HarvestCrops, QuestParams(100), IconType::Harvesting, false},
      {"Realm_Level51_Quest2", T::UpgradeUnitRank, QuestParams(3), IconType::Upgrade, false},
      {"Realm_Level52_Quest1", T::TrainWorkers, QuestParams(15), IconType::TrainWorker, false},
      {"Realm_Level52_Quest2", T::PerformExchange, QuestParams(2000), IconType::Exchange, false},
      {"Realm_Level53_Quest1", T::HaveOpenedRegion, QuestParams(5), IconType::RegionAvamore, false},
      {"Realm_Level53_Quest2", T::TrackHuntingPrey, QuestParams(10), IconType::Tracking, false},
      {"Realm_Level54_Quest1", T::HaveBuildingsOfRank, QuestParams(GridCellType::Quarry, 2),
       IconType::Upgrade, false},
      {"Realm_Level54_Quest2", T::TradeCattle, QuestParams(15), IconType::Trading, false},
      {"Realm_Level55_Quest1", T::FellTrees, QuestParams(100), IconType::Felling, false},
      {"Realm_Level55_Quest2", T::WinNumberOfBattles, QuestParams(20, BattleType::PVP), IconType::Battle,
       false},
      {"Realm_Level56_Quest1", T::HaveIrrigatedCells, QuestParams(GridCellType::Crop, 75), IconType::Wheat,
       false},
      {"Realm_Level56_Quest2", T::WinConsecutiveBattlesOfDifficultyType,
       QuestParams(DifficultyType::Challenging, 10), IconType::ChallengingBattle, false},
      {"Realm_Level57_Quest1", T::HaveBuildingsOfRank, QuestParams(GridCellType::Farm, 2), IconType::Upgrade,
       false},
      {"Realm_Level57_Quest2", T::HaveUnitWithSkillRank, QuestParams(3), IconType::Upgrade, false},
      {"Realm_Level58_Quest1", T::SlayUnits, QuestParams(500), IconType::Battle, false},
      {"Realm_Level58_Quest2", T::WinNumberOfBattles,
       QuestParams(10, BattleType::Raiders, BattleType::Invaders), IconType::Battle, false},
      {"Realm_Level59_Quest1", T::HaveTownBuildingsOfRank, QuestParams(2, 25), IconType::Building, false},
      {"Realm_Level59_Quest2", T::WinNumberOfBattles, QuestParams(75), IconType::Battle, false},
  };
  std::vector<std::shared_ptr<QuestObjectivesSet>> table;
  // The final size is known, so one allocation is enough and the shared pointers are not moved
  // while the table grows.
  table.reserve(std::size(entries));
  for (const auto& e : entries) {
    std::vector<std::shared_ptr<QuestObjective>> objectives;
    objectives.push_back(QuestObjective::Create(e.Key, e.Type, e.Parameters));
    if (e.KingsPath) {
      // The reward is the same for each King's Path quest; a different amount for one stage would
      // need a value in the row in place of the flag. With a single objective in the set,
      // Unordered has no order to relax.
      table.push_back(QuestObjectivesSet::Create(
          e.Key, QuestObjectivesSetFlowType::Unordered, std::move(objectives),
          std::vector<QuestReward>{QuestReward(QuestRewardType::Gold, 20)}, e.Icon));
    } else {
      table.push_back(QuestObjectivesSet::Create(e.Key, QuestObjectivesSetFlowType::Unordered,
                                                 std::move(objectives), e.Icon));
    }
  }
  return table;
}

}  // namespace

// The other methods go through this accessor, so none of them can meet a table that is not built
// yet. The vector is const but the sets behind its pointers are not: a change made through one
// pointer is seen by everyone who looks that quest up, so per-player state does not belong in
// them.
const std::vector<std::shared_ptr<QuestObjectivesSet>>& MainQuestLineObjectiveSets::ObjectivesSets() {
  // A function-local static is initialised on the first call, exactly once even when several
  // threads arrive together. It also keeps the table from depending on the start-up order of
  // globals in other source files.
  static const std::vector<std::shared_ptr<QuestObjectivesSet>> table = BuildTable();
  return table;
}

// Compares whole title labels, case included, and returns the position in the table. With the rows
// above, Realm_Level2_Quest1 gives 13, because the 13 King's Path rows come before it. An empty or
// unknown key gives -1, so a caller must check the sign before using the result as an index.
int32_t MainQuestLineObjectiveSets::QuestIndex(std::string_view key) {
  const auto& table = ObjectivesSets();
  for (size_t i = 0; i < table.size(); ++i) {
    // A set without a title label is skipped; that check has to come first, since the label is
    // dereferenced right after it. The cast loses nothing with a table of this size.
    if (table[i]->TitleLabel && *table[i]->TitleLabel == key) return static_cast<int32_t>(i);
  }
  return -1;
}

// Builds on the index lookup, so both agree on what counts as a match. The result shares ownership
// of the table's own object and is not a copy of the quest; it is null for an unknown key.
std::shared_ptr<QuestObjectivesSet> MainQuestLineObjectiveSets::GetQuestObjectivesSetByName(
    std::string_view key) {
  int32_t index = QuestIndex(key);
  // The sign check comes before the cast: -1 as size_t would be a huge index far outside the
  // table.
  return index < 0 ? nullptr : ObjectivesSets()[static_cast<size_t>(index)];
}

// The stage counts from 0 while the keys count from 1, so stage 0 stands for Kings_Path1. The
// method skips rows until the first one of the stage and then collects the run that follows, at
// most three quests. Stage 1, for example, skips indices 0 and 1 and returns the quests at 2, 3
// and 4; stage 4 returns only those at 11 and 12. A stage without rows, such as 5, gives an empty
// list.
std::vector<std::shared_ptr<QuestObjectivesSet>> MainQuestLineObjectiveSets::KingsPathStageQuests(
    int32_t stage) {
  std::vector<std::shared_ptr<QuestObjectivesSet>> quests;
  // Checked before the addition below, where the largest int32_t plus 1 would overflow, which is
  // undefined for signed numbers. The upper limit is only a generous bound: stages from 5 to 1000
  // pass it and simply find no rows.
  if (stage < 0 || stage > 1000) return quests;
  // The closing underscore ends the number, so that Kings_Path1_ would not match a key such as
  // Kings_Path10_Quest1.
  const std::string prefix = "Kings_Path" + std::to_string(stage + 1) + "_";
  const auto& table = ObjectivesSets();
  auto hasPrefix = [&](const QuestObjectivesSet& set) {
    // Compares only as many characters of the label as the prefix has. A label shorter than the
    // prefix is compared as it stands and comes out unequal, so it needs no length check of its
    // own.
    return set.TitleLabel && set.TitleLabel->compare(0, prefix.size(), prefix) == 0;
  };
  size_t i = 0;
  while (i < table.size() && !hasPrefix(*table[i])) ++i;
  // The bounds check must stay first, as it guards the access to the row. If no row matched, i
  // already equals the table size and the loop does not run. Collecting ends at the first row of
  // another stage, so a quest of this stage placed elsewhere in the table would be left out, as
  // would a fourth one.
  for (; i < table.size() && quests.size() < 3 && hasPrefix(*table[i]); ++i) quests.push_back(table[i]);
  return quests;
}

}  // namespace VorudizovEdade
