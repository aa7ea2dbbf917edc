#pragma once
// The kinds of quest objective. The names are also the words of the quest
// text forms and of the analytics quest names.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define QUEST_OBJECTIVE_TYPE_VALUES(V, A) \
  V(WinBattle) V(WinNumberOfBattles) V(CraftItems) V(Construct) V(MobileConstruction) V(TakePickup) \
  V(AssignWorker) V(FellTrees) V(ExpandRealm) V(ConnectWatchTower) V(RecruitUnitFrom) V(AssignUnitFrom) \
  V(MineRocks) V(RushCollection) V(RecruitWorkers) V(RecruitSkilledWorkers) V(StaffBuilding) \
  V(PerformExchange) V(PurchaseGrazers) V(ShearSheep) V(ButcherSheep) V(TradeCattle) V(SkinCattle) \
  V(CatchFish) V(TrawlFish) V(GatherBoulders) V(GatherDeadWood) V(ConnectTowns) V(UpgradeBuilding) \
  V(HarvestCrops) V(CollectResources) V(UpgradeUnitRank) V(UpgradeUnitStat) V(ChooseUnitSkill) \
  V(BeginMasterObjective) V(OpenRegion) V(Challenge) V(DiscoverAllRegions) V(UnlockPower) \
  V(AssignPower) V(WinThroneWar) V(Clear) V(PlayMissions) V(WinBattleQuest) V(PlayDuel) V(FillArmy) \
  V(WinMissionsOfDifficultyType) V(WinConsecutiveBattlesOfDifficultyType) V(WinBattlesWithoutCavalry) \
  V(WinBattlesWithoutKnights) V(WinBattlesWithoutRanged) V(WinBattlesWithoutOrders) \
  V(PayRaiderInvaderTributes) V(SlayUnits) V(FillLandfill) V(BuyBattleConsumable) V(SetupAvatar) \
  V(PlayTutorialBattle) V(ReplaceWorker) V(TrainWorkers) V(TrackHuntingPrey) \
  V(TrackHuntingPreyLimitedAttempts) V(ObtainBattleRewards) V(HaveUnitWithSkillRank) \
  V(CompleteMasterDemands) V(WinBattlesWithArtillery) V(DiscoverTomb) V(FillDam) V(HaveBuildings) \
  V(HaveActiveBuildings) V(HaveBuildingsFullOfCraftsmen) V(HaveUnitsInArmy) V(HaveUnitOfRank) \
  V(HaveBridgeOfLength) V(HaveBuildingsOfRank) V(HaveResources) V(HaveTownBuildingsOfRank) \
  V(HaveConnectedTowns) V(HaveFullHerds) V(HaveOpenedRegion) V(HaveReachedLevel) \
  V(HaveCompletedBattleQuests) V(HaveCompletedAllMasterDemands) V(HaveReachedPVPRank) V(HaveWalls) \
  V(FindDeposits) V(PerformProspects) V(HaveBuildingsWithNeighboursBonus) V(HaveIrrigatedCells) \
  V(MakePerfectCharges) V(KillUnitsWithArtillery)
// clang-format on
ENGINE_ENUM(QuestObjectiveType, int32_t, QUEST_OBJECTIVE_TYPE_VALUES)
