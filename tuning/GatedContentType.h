#pragma once
// The contents that unlock with progress, renown or gold. None and Count share
// one value; None is the name written.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define GATED_CONTENT_TYPE_VALUES(V, A) \
  A(Slums, 0) A(Mansions, 1) A(Tavern, 2) A(ArcheryRange, 3) A(Market, 4) A(Stable, 5) \
  A(Harbour, 6) A(Workshop, 7) A(SheepFarm, 8) A(KnightsManor, 9) A(CattleFarm, 10) \
  A(VikingBarracks, 11) A(FellAll, 12) A(HarvestAll, 13) A(Missions, 14) A(BattleQuests, 15) \
  A(Dueling, 16) A(VikingOutpost, 17) A(Region2Renown, 18) A(Region3Renown, 19) \
  A(Region4Renown, 20) A(Region5Renown, 21) A(Region6Renown, 22) A(RegionUnlock2, 23) \
  A(RegionUnlock3, 24) A(RegionUnlock4, 25) A(RegionUnlock5, 26) A(RegionUnlock6, 27) A(Castle, 28) \
  A(ArmySlot6, 29) A(ArmySlot7, 30) A(ArmySlot8, 31) A(ArmySlot9, 32) A(SkullCap, 33) \
  A(AcornCrest01, 34) A(KeysCrest25, 35) A(ArrowsCrest03, 36) A(SwanCrest34, 37) A(CrowCrest18, 38) \
  A(MacesCrest28, 39) A(StagCrest31, 40) A(AxesCrest04, 41) A(PortraitFaceMale08, 42) \
  A(PortraitFaceMale09, 43) A(PortraitFaceFemale12, 44) A(PortraitFaceFemale13, 45) \
  A(PortraitHelmetMale04, 46) A(PortraitHelmetMale05, 47) A(PortraitHelmetMale07, 48) \
  A(PortraitClothesMale03, 49) A(PortraitClothesMale06, 50) A(PortraitClothesMale12, 51) \
  A(PortraitHatFemale01, 52) A(PortraitHatFemale05, 53) A(PortraitHatFemale07, 54) \
  A(PortraitClothesFemale11, 55) A(PortraitClothesFemale12, 56) A(PortraitClothesFemale18, 57) \
  A(CrestColor04, 58) A(CrestColor07, 59) A(CrestColor08, 60) A(BearStandingCrest06, 61) \
  A(BeaverCrest08, 62) A(CastleCrest11, 63) A(CrossedSwordsCrest17, 64) A(KeyCrest24, 65) \
  A(RoseCrest29, 66) A(WolfStandingCrest36, 67) A(DragonStandingCrest20, 68) \
  A(WolfhoundCrest38, 69) A(HedgehogCrest39, 70) A(HelmetCrest40, 71) A(FoxCrest41, 72) \
  A(SpiderCrest42, 73) A(OwlCrest43, 74) A(GauntletCrest44, 75) A(ChaliceCrest45, 76) \
  A(TowerCrest46, 77) A(ScorpionCrest47, 78) A(SkullCrest48, 79) A(BoatCrest49, 80) \
  A(OctopusCrest50, 81) A(BatCrest51, 82) A(UnicornCrest52, 83) A(GriffinCrest53, 84) \
  A(LightningCrest54, 85) A(BeeCrest55, 86) A(CurseCrest56, 87) A(ThornvaleCrest57, 88) \
  A(BrennickCrest58, 89) A(GoldReward, 90) A(Cathedral, 91) A(Masters, 92) A(MasterOverseer, 93) \
  A(MasterPriest, 94) A(MasterSeaCaptain, 95) A(MasterRecruitingSergeant, 96) A(MasterSurveyor, 97) \
  A(MasterFrenchCarpenter, 98) A(MasterFerryman, 99) A(MasterBrewer, 100) \
  A(MasterPictWarchief, 101) A(MasterGambler, 102) A(MasterKnightInstructor, 103) \
  A(MasterIrrigator, 104) A(MasterBishop, 105) A(MasterHunter, 106) A(MasterShepherd, 107) \
  A(Crafting, 108) A(KingsPath, 109) A(RateUs, 110) A(Tracking, 111) A(CrestSetup, 112) \
  A(None, 113) A(Count, 113)
// clang-format on
ENGINE_ENUM(GatedContentType, int32_t, GATED_CONTENT_TYPE_VALUES)
