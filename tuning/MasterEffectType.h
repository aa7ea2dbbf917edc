#pragma once
// The effects a master brings to the realm or the army.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define MASTER_EFFECT_TYPE_VALUES(V, A) \
  V(None) V(IncreasedBuildingRank) V(PowerCooldownReduction) V(SuperiorPowerCooldownReduction) \
  V(IncreasedCollectionBasedOnProximity) V(AdditionalMilitaryWorkers) V(IncreasedFindRocksChance) \
  V(IncreasedFoodFromFishing) V(IncreasedReinforcePower) \
  V(RemoveHousingHeightRestrictionsInProximity) V(ChanceToGatherSilverInsteadOfWood) \
  V(ConnectedHarboursAlsoConnectCities) V(SkilledWorkerChanceInAdjacentHousing) \
  V(SaxonMercsToPictWarriors) V(DoubleGoldForAdjacentTaverns) V(NewRecruitsStartWithXP) \
  V(LifeExtendedForAdjacentWorkers) V(FasterGatheringWithin5Hexes) \
  V(ChurchProximityHealCostReduction) V(GoldPercentageGiftedToFriends) \
  V(FarmsCropConsideredAtWater) V(HonourGainForFastAnimalTracking) V(BonusCraftingMaterials) \
  V(GoldFindChanceWhenFishing) V(GamblingReset) V(AdjacentWorkersLiveLonger) \
  V(IncreaseTavernGoldChance) V(IncreaseQuarryLimit) V(IncreaseFarmLimit) \
  V(IncreaseWoodcutterLimit) V(IncreaseSheepAndCattleFarmLimit) V(SilverChanceWhenFishing) \
  V(IncreaseUnitXPFromBattles) V(IncreaseAdjacentProducerOutput) V(IncreasedCoalSilverGoldChance) \
  V(AllWheatFieldsConsideredFertile) V(IncreasedFoodFromDeer) V(IncreasedGrazerFarmRange)
// clang-format on
ENGINE_ENUM(MasterEffectType, int32_t, MASTER_EFFECT_TYPE_VALUES)
