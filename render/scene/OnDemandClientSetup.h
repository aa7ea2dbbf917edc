#pragma once
// The catalogue of on-demand model names: perimeter walls, building models
// and town fillers, one record per season and quality (and one for ruins).
// The names are content: the settings asset "Realm/OnDemandClientSettings"
// holds every record, and the placeholder model generator reads the same
// file. The records come from the catalogue of the loaded content (read again
// when the resources are pointed at other content); loaders copy the record
// they need.
#include <cstdint>
#include <string>
#include <vector>

#include "tuning/SeasonType.h"

namespace ZarizadirEzoder {

// Wall kinds of the perimeter renderer.
enum class PerimeterType : int32_t {
  None = 0,
  InnerWall = 1,
  OuterWall = 2,
  GatehouseWall = 3,
  BarricadeWall = 4,
  SlopeWallBridge = 5,
  SlopeWallCastle = 6,
  SlopeWallHarbour = 7,
  SlopeWallRiver = 8,
  SlopeWallGeneric = 9,
};

// Joints between two wall pieces.
enum class PerimeterJointType : int32_t {
  None = 0,
  SlopeOutsideAngle = 1,
  SlopeInsideAngle = 2,
  TownWallInner = 3,
  TownWallOuter = 4,
  BarricadeFlag = 5,
};

struct OnDemandClientPerimetersSetupSlots {
  std::vector<std::string> SlopeVariationsE;
  std::string SlopeJoinTier1NW;
  std::string SlopeJoinTier1NWInverted;
  std::vector<std::string> InnerWallVariationsE;
  std::string InnerWallJoinTier1NW;
  std::vector<std::string> OuterWallVariationsE;
  std::string OuterWallJoinTier1NW;
  std::string GatehouseWall;
  std::string SlopeWallBridge;
  std::vector<std::string> BarricadeVariationsE;
  std::vector<std::string> BarricadeJoins;

  const std::string& SlopeWallCastle() const { return SlopeVariationsE[0]; }
  const std::string& SlopeWallRiver() const { return SlopeVariationsE[0]; }
  const std::string& SlopeWallHarbour() const { return SlopeVariationsE[4]; }

  template <class V>
  void visit(V& v) {
    v("SlopeVariationsE", SlopeVariationsE);
    v("SlopeJoinTier1NW", SlopeJoinTier1NW);
    v("SlopeJoinTier1NWInverted", SlopeJoinTier1NWInverted);
    v("InnerWallVariationsE", InnerWallVariationsE);
    v("InnerWallJoinTier1NW", InnerWallJoinTier1NW);
    v("OuterWallVariationsE", OuterWallVariationsE);
    v("OuterWallJoinTier1NW", OuterWallJoinTier1NW);
    v("GatehouseWall", GatehouseWall);
    v("SlopeWallBridge", SlopeWallBridge);
    v("BarricadeVariationsE", BarricadeVariationsE);
    v("BarricadeJoins", BarricadeJoins);
  }

  // Every name of the record, empty entries left out (content checks).
  std::vector<std::string> AllNames() const;
};

class OnDemandClientPerimetersSetup {
 public:
  static const OnDemandClientPerimetersSetupSlots& OtherHQ();
  static const OnDemandClientPerimetersSetupSlots& WinterHQ();
  static const OnDemandClientPerimetersSetupSlots& OtherLQ();
  static const OnDemandClientPerimetersSetupSlots& WinterLQ();
};

// The 53 building model slots, in declaration order; S names a single name,
// L a list of names.
#define ON_DEMAND_STRUCTURE_SLOTS(S, L)                                                                          \
  S(ClearingModel) L(RocksModels) L(GoldDepositModels) L(SilverDepositModels) L(CoalDepositModels) S(TombModel) \
  S(DepotModel) L(BlacksmithModels) S(MarketModel) L(MansionsModels) L(SlumsModels) L(HousesModels)             \
  S(FishModel) L(DamModels) L(DamModelsTall) L(DamCornerModels) L(DamCornerModelsTall) S(CastleScaffolding)      \
  S(PathScaffolding) S(BridgeScaffolding) S(VikingScaffolding) L(GenericRandomScaffolding)                      \
  S(RaiseLowerScaffolding) S(GeneralScaffoldingHigh) S(GeneralScaffoldingLow) S(EnemyTowerModel)                \
  S(IncompleteEnemyTowerModel) S(BanditCampModel) S(InvaderCampModel) S(RaiderCampModel) S(WorkshopModel)       \
  S(FishingHutModel) L(TavernModelTiers) L(CastleModelTiers) L(FarmModelTiers) L(SheepFarmModelTiers)           \
  L(CattleFarmModelTiers) L(WoodCutterModelTiers) L(QuarryModelTiers) L(HarbourModelTiers)                      \
  L(BarrackModelTiers) L(ArcheryRangeModelTiers) L(StablesModelTiers) L(KnightsQuarterModelTiers)               \
  L(ChurchModelTiers) L(AbbeyModelPledgeLevels) S(CathedralModel) S(NaturalSilver) S(NaturalStone)              \
  L(NaturalWood) L(VikingBarracksTiers) S(VikingOutpost) S(WaterSourceIsland)

struct OnDemandClientStructuresSetupSlots {
#define ON_DEMAND_SINGLE_(name) std::string name;
#define ON_DEMAND_LIST_(name) std::vector<std::string> name;
  ON_DEMAND_STRUCTURE_SLOTS(ON_DEMAND_SINGLE_, ON_DEMAND_LIST_)
#undef ON_DEMAND_SINGLE_
#undef ON_DEMAND_LIST_

  // Calls visit(slot name, std::string&) or visit(slot name, std::vector<std::string>&) for every slot in order.
  template <class Visit>
  void ForEachSlot(Visit&& visit) {
#define ON_DEMAND_VISIT_(name) visit(#name, name);
    ON_DEMAND_STRUCTURE_SLOTS(ON_DEMAND_VISIT_, ON_DEMAND_VISIT_)
#undef ON_DEMAND_VISIT_
  }
  // The fields as content reads them: the slot names.
  template <class V>
  void visit(V& v) {
    ForEachSlot([&v](const char* name, auto& field) { v(name, field); });
  }
  std::vector<std::string> AllNames() const;
};

class OnDemandClientStructuresSetup {
 public:
  static const OnDemandClientStructuresSetupSlots& AutumnHQ();
  static const OnDemandClientStructuresSetupSlots& SpringHQ();
  static const OnDemandClientStructuresSetupSlots& SummerHQ();
  static const OnDemandClientStructuresSetupSlots& WinterHQ();
  static const OnDemandClientStructuresSetupSlots& AutumnLQ();
  static const OnDemandClientStructuresSetupSlots& SpringLQ();
  static const OnDemandClientStructuresSetupSlots& SummerLQ();
  static const OnDemandClientStructuresSetupSlots& WinterLQ();
  static const OnDemandClientStructuresSetupSlots& Ruined();
  // The record of a season and quality ("HQ", anything else counts as low quality).
  static const OnDemandClientStructuresSetupSlots& For(SeasonType season, const std::string& quality);
};

#define ON_DEMAND_TOWN_SLOTS(S)                                                                                  \
  S(HousesHousesNWSE) S(HousesHousesSWNE) S(HousesHousesWE) S(HousesMansionsNWSE) S(HousesMansionsSWNE)          \
  S(HousesMansionsWE) S(MansionsMansionsNWSE) S(MansionsMansionsSWNE) S(MansionsMansionsWE) S(SlumsHousesNWSE) \
  S(SlumsHousesSWNE) S(SlumsHousesWE) S(SlumsSlumsNWSE) S(SlumsSlumsSWNE) S(SlumsSlumsWE)

struct OnDemandClientTownSetupSlots {
#define ON_DEMAND_TOWN_FIELD_(name) std::string name;
  ON_DEMAND_TOWN_SLOTS(ON_DEMAND_TOWN_FIELD_)
#undef ON_DEMAND_TOWN_FIELD_

  template <class Visit>
  void ForEachSlot(Visit&& visit) {
#define ON_DEMAND_TOWN_VISIT_(name) visit(#name, name);
    ON_DEMAND_TOWN_SLOTS(ON_DEMAND_TOWN_VISIT_)
#undef ON_DEMAND_TOWN_VISIT_
  }
  template <class V>
  void visit(V& v) {
    ForEachSlot([&v](const char* name, std::string& field) { v(name, field); });
  }
  std::vector<std::string> AllNames() const;
};

class OnDemandClientTownSetup {
 public:
  static const OnDemandClientTownSetupSlots& AutumnHQ();
  static const OnDemandClientTownSetupSlots& SpringHQ();
  static const OnDemandClientTownSetupSlots& SummerHQ();
  static const OnDemandClientTownSetupSlots& WinterHQ();
  static const OnDemandClientTownSetupSlots& AutumnLQ();
  static const OnDemandClientTownSetupSlots& SpringLQ();
  static const OnDemandClientTownSetupSlots& SummerLQ();
  static const OnDemandClientTownSetupSlots& WinterLQ();
  static const OnDemandClientTownSetupSlots& Ruined();
  static const OnDemandClientTownSetupSlots& For(SeasonType season, const std::string& quality);
};

}  // namespace ZarizadirEzoder
