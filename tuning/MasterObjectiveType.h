#pragma once
// The demands a master makes before joining the realm.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define MASTER_OBJECTIVE_TYPE_VALUES(V, A) \
  V(None) V(HaveFullGrownWheatFields) V(HaveActiveBuildings) V(HaveSimutaneousRushActions) \
  V(HaveActiveTownBuildings) V(HaveBridgeOfLength) V(HaveDeepWaters) V(HaveMilitaryWorkers) \
  V(HaveVeryHighAndVeryLowCells) V(HaveMatureTrees) V(HaveWaterfrontBuildings) V(DefeatPictUnits) \
  V(HaveConnectedCities) V(HaveWheatFieldsAdjacentToWater) V(ConvertWorkersToCraftsmen) \
  V(HaveLivestock) V(WinBrutalMissionsWith6Level3Units) V(Have2Regions) V(UpgradeQuarrysToTier2) \
  V(WinConsecutiveDuelsAtRank15) V(WinConsecutiveDuelsAtRank18) V(WinXMissionsChallengingOrHarder) \
  V(HaveActiveMarketsMannedByCraftsmen) V(HaveActiveProducersAdjacentToMilitaryBuilding) \
  V(HaveRank2Churches) V(TrackdownXbeasts) V(HaveXRocks) V(HaveSilverDeposits) \
  V(HaveTownBuildingsWithNeighbourBonuses) V(HaveWetlands)
// clang-format on
ENGINE_ENUM(MasterObjectiveType, int32_t, MASTER_OBJECTIVE_TYPE_VALUES)
