#include "render/scene/OnDemandClientSetup.h"

#include <initializer_list>
#include <type_traits>
#include <string_view>

namespace ZarizadirEzoder {

namespace {

using Names = std::vector<std::string>;

std::string SeasonWord(SeasonType season) {
  switch (season) {
    case SeasonType::Autumn: return "autumn";
    case SeasonType::Winter: return "winter";
    case SeasonType::Spring: return "spring";
    default: return "summer";
  }
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

void Append(std::string& name, std::string_view suffix) {
  if (!name.empty()) name += suffix;
}
void Append(Names& names, std::string_view suffix) {
  for (std::string& name : names) Append(name, suffix);
}
// Puts `text` in front of the first `marker` of the name.
void InsertBefore(std::string& name, std::string_view marker, std::string_view text) {
  const size_t at = name.find(marker);
  if (at != std::string::npos) name.insert(at, text);
}
void InsertBefore(Names& names, std::string_view marker, std::string_view text) {
  for (std::string& name : names) InsertBefore(name, marker, text);
}

Names Numbered(const std::string& prefix, int count, const std::string& suffix = "") {
  Names names;
  for (int i = 1; i <= count; ++i) names.push_back(prefix + (i < 10 ? "0" : "") + std::to_string(i) + suffix);
  return names;
}
Names Repeat(const std::string& name, int count) { return Names(static_cast<size_t>(count), name); }

// ---- buildings -------------------------------------------------------------------------

OnDemandClientStructuresSetupSlots SummerStructures() {
  OnDemandClientStructuresSetupSlots r;
  r.ClearingModel = "RE_boulder_02";
  r.RocksModels = {"RE_boulder_01", "RE_boulder_02"};
  r.GoldDepositModels = {"RE_boulder_01_gold", "RE_boulder_02_gold"};
  r.SilverDepositModels = {"RE_boulder_01_silver", "RE_boulder_02_silver"};
  r.CoalDepositModels = {"RE_boulder_01_coal", "RE_boulder_02_coal"};
  r.TombModel = "RE_tomb_summer";
  r.DepotModel = "RE_depot";
  r.BlacksmithModels = Numbered("RE_blacksmith_tier", 3);
  r.MarketModel = "RE_market";
  r.MansionsModels = {"RE_houses_block_tier03a", "RE_houses_block_tier03b", "RE_houses_block_tier03c"};
  r.SlumsModels = {"RE_houses_block_tier01a", "RE_houses_block_tier01b"};
  r.HousesModels = {"RE_houses_block_tier02a", "RE_houses_block_tier02b", "RE_houses_block_tier02c",
                    "RE_houses_block_tier02d"};
  r.FishModel = "RE_fish";
  r.DamModels = {"RE_dam_01", "RE_dam_01"};
  r.DamModelsTall = {"RE_dam_tall_01", "RE_dam_tall_02"};
  r.DamCornerModels = {"RE_dam_corner_01", "RE_dam_corner_01"};
  r.DamCornerModelsTall = {"RE_dam_tall_corner_01", "RE_dam_tall_corner_01"};
  r.CastleScaffolding = "RE_scaffolding_keep_HQ";
  r.PathScaffolding = "RE_scaffolding_road_HQ";
  r.BridgeScaffolding = "RE_scaffolding_bridge_HQ";
  r.VikingScaffolding = "RE_scaffolding_generic_viking";
  r.GenericRandomScaffolding = Numbered("RE_scaffolding_generic_", 3, "_HQ");
  r.RaiseLowerScaffolding = "RE_ground_scaffolding";
  r.GeneralScaffoldingHigh = "RE_generic_scaffolding";
  r.GeneralScaffoldingLow = "RE_generic_scaffolding_low";
  r.EnemyTowerModel = "RE_watchtower_summer";
  r.IncompleteEnemyTowerModel = "RE_watchtower_construction_summer";
  r.BanditCampModel = "RE_bandit_camp";
  r.InvaderCampModel = "RE_bandit_camp";
  r.RaiderCampModel = "RE_raiders_camp";
  r.WorkshopModel = "RE_workshop";
  r.FishingHutModel = "RE_fishing_shack";
  r.TavernModelTiers = Numbered("RE_tavern_tier", 3);
  r.CastleModelTiers = Numbered("RE_keep_tier", 3);
  r.FarmModelTiers = Numbered("RE_farm_crop_tier", 3);
  r.SheepFarmModelTiers = Numbered("RE_farm_sheep_tier", 3);
  r.CattleFarmModelTiers = Numbered("RE_farm_cattle_tier", 3);
  r.WoodCutterModelTiers = Numbered("RE_woodcutter_tier", 3);
  r.QuarryModelTiers = Numbered("RE_quarry_tier", 3);
  r.HarbourModelTiers = Repeat("RE_harbour", 3);
  r.BarrackModelTiers = Numbered("RE_barracks_tier", 3);
  r.ArcheryRangeModelTiers = Numbered("RE_archery_range_tier", 3);
  r.StablesModelTiers = Numbered("RE_stables_tier", 3);
  r.KnightsQuarterModelTiers = Numbered("RE_knight's_quarters_tier", 3, "_summer");
  r.ChurchModelTiers = Numbered("RE_church_tier", 3, "_summer");
  r.AbbeyModelPledgeLevels = Numbered("RE_abbey_tier", 10);
  r.CathedralModel = "RE_cathedral";
  r.NaturalSilver = "RE_travelling_market";
  r.NaturalStone = "RE_stone_pile";
  r.NaturalWood = {"RE_wood_pile_01", "RE_wood_pile_02"};
  r.VikingBarracksTiers = Numbered("RE_viking_barracks_tier", 3);
  r.VikingOutpost = "RE_viking_outpost";
  r.WaterSourceIsland = "RE_watersource_island";
  return r;
}

OnDemandClientStructuresSetupSlots HighQualityStructures(SeasonType season) {
  OnDemandClientStructuresSetupSlots r = SummerStructures();
  if (season != SeasonType::Autumn && season != SeasonType::Winter && season != SeasonType::Spring) return r;
  const std::string s = SeasonWord(season);
  const std::string suffix = "_" + s;
  r.TombModel = "RE_tomb_" + s;
  r.EnemyTowerModel = "RE_watchtower_" + s;
  r.IncompleteEnemyTowerModel = "RE_watchtower_construction_" + s;
  r.KnightsQuarterModelTiers = Numbered("RE_knight's_quarters_tier", 3, suffix);
  if (season != SeasonType::Spring) r.ChurchModelTiers = Numbered("RE_church_tier", 3, suffix);
  r.ClearingModel = season == SeasonType::Spring ? "RE_boulder_01" : "RE_boulder_01" + suffix;

  if (season == SeasonType::Autumn) {
    for (Names* names : {&r.RocksModels, &r.SlumsModels, &r.FarmModelTiers, &r.SheepFarmModelTiers,
                         &r.CattleFarmModelTiers, &r.NaturalWood})
      Append(*names, suffix);
    for (std::string* name : {&r.BanditCampModel, &r.InvaderCampModel, &r.NaturalStone}) Append(*name, suffix);
    Append(r.MansionsModels[0], suffix);
    Append(r.MansionsModels[2], suffix);
    Append(r.HousesModels[0], suffix);
    Append(r.HousesModels[1], suffix);
    Append(r.HousesModels[3], suffix);
    for (Names* names : {&r.GoldDepositModels, &r.SilverDepositModels, &r.CoalDepositModels}) {
      InsertBefore(*names, "_gold", suffix);
      InsertBefore(*names, "_silver", suffix);
      InsertBefore(*names, "_coal", suffix);
    }
    InsertBefore(r.WoodCutterModelTiers, "_tier", suffix);
    InsertBefore(r.QuarryModelTiers, "_tier", suffix);
    r.WorkshopModel = "RE_workshop_LQ";
  } else if (season == SeasonType::Winter) {
    for (Names* names :
         {&r.RocksModels, &r.MansionsModels, &r.SlumsModels, &r.HousesModels, &r.TavernModelTiers,
          &r.CastleModelTiers, &r.FarmModelTiers, &r.SheepFarmModelTiers, &r.CattleFarmModelTiers,
          &r.HarbourModelTiers, &r.BarrackModelTiers, &r.ArcheryRangeModelTiers, &r.StablesModelTiers,
          &r.AbbeyModelPledgeLevels, &r.NaturalWood})
      Append(*names, suffix);
    for (std::string* name : {&r.DepotModel, &r.MarketModel, &r.BanditCampModel, &r.InvaderCampModel,
                              &r.WorkshopModel, &r.CathedralModel, &r.NaturalStone, &r.WaterSourceIsland})
      Append(*name, suffix);
    for (Names* names : {&r.GoldDepositModels, &r.SilverDepositModels, &r.CoalDepositModels}) {
      InsertBefore(*names, "_gold", suffix);
      InsertBefore(*names, "_silver", suffix);
      InsertBefore(*names, "_coal", suffix);
    }
    for (Names* names : {&r.BlacksmithModels, &r.WoodCutterModelTiers, &r.QuarryModelTiers})
      InsertBefore(*names, "_tier", suffix);
    InsertBefore(r.CastleScaffolding, "_HQ", suffix);
    InsertBefore(r.PathScaffolding, "_HQ", suffix);
    InsertBefore(r.GenericRandomScaffolding, "_HQ", suffix);
  }
  return r;
}

// The season's high-quality names turned into the low-quality ones.
OnDemandClientStructuresSetupSlots LowQualityStructures(SeasonType season) {
  OnDemandClientStructuresSetupSlots r = HighQualityStructures(season);
  const bool winter = season == SeasonType::Winter;
  auto lower = [winter](std::string_view slot, std::string& name) {
    if (name.empty()) return;
    if (slot == "GoldDepositModels" || slot == "SilverDepositModels" || slot == "CoalDepositModels") {
      name += "_LQ";
    } else if (slot == "FishModel") {
    } else if (slot == "DamModels" || slot == "DamModelsTall" || slot == "DamCornerModels" ||
               slot == "DamCornerModelsTall") {
      name += "_R2T";
    } else if (EndsWith(name, "_HQ")) {
      name.replace(name.size() - 3, 3, "_LQ_R2T");
    } else if (slot == "RaiseLowerScaffolding" || slot == "GeneralScaffoldingHigh" ||
               slot == "GeneralScaffoldingLow" || slot == "FishingHutModel") {
      name += "_R2T";
    } else if (winter && (slot == "MansionsModels" || slot == "SlumsModels" || slot == "HousesModels")) {
      name += "_R2T";
    } else {
      name += "_LQ_R2T";
    }
  };
  r.ForEachSlot([&](std::string_view slot, auto& field) {
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) {
      lower(slot, field);
    } else {
      for (std::string& name : field) lower(slot, name);
    }
  });
  if (winter) r.WaterSourceIsland = "RE_watersource_island_LQ_winter_R2T";
  if (season == SeasonType::Summer) r.ClearingModel = "RE_boulder_01_LQ_R2T";
  if (season == SeasonType::Autumn) r.WorkshopModel = "RE_workshop_LQ_R2T";
  return r;
}

OnDemandClientStructuresSetupSlots RuinedStructures() {
  OnDemandClientStructuresSetupSlots r;
  r.TombModel = "RE_tomb_summer";
  r.DepotModel = "RE_generic_ruin";
  r.BlacksmithModels = Repeat("RE_blacksmith_ruins", 3);
  r.MarketModel = "RE_market_ruins";
  r.MansionsModels = Repeat("RE_generic_ruin", 2);
  r.SlumsModels = {"RE_houses_block_tier01a_ruins", "RE_houses_block_tier01b_ruins"};
  r.HousesModels = {"RE_houses_block_tier02a_ruins", "RE_houses_block_tier02b_ruins",
                    "RE_houses_block_tier02a_ruins", "RE_houses_block_tier02b_ruins"};
  r.DamModels = {"RE_dam_burst"};
  r.RaiseLowerScaffolding = "RE_ground_scaffolding";
  r.GeneralScaffoldingHigh = "RE_generic_scaffolding";
  r.GeneralScaffoldingLow = "RE_generic_scaffolding_low";
  r.EnemyTowerModel = "RE_watchtower";
  r.BanditCampModel = "RE_bandit_camp";
  r.WorkshopModel = "RE_workshop_ruins";
  r.TavernModelTiers = Repeat("RE_generic_ruin", 3);
  r.FarmModelTiers = Repeat("RE_farm_crop_ruin", 3);
  r.SheepFarmModelTiers = Repeat("RE_farm_sheep_ruin", 3);
  r.CattleFarmModelTiers = Repeat("RE_farm_cattle_ruin", 3);
  r.WoodCutterModelTiers = Repeat("RE_woodcutter_ruins", 3);
  r.HarbourModelTiers = Repeat("RE_generic_ruin", 3);
  r.BarrackModelTiers = Repeat("RE_barracks_ruins", 3);
  r.ArcheryRangeModelTiers = Repeat("RE_archery_range_ruins", 3);
  r.StablesModelTiers = Repeat("RE_stables_ruins", 3);
  r.KnightsQuarterModelTiers = Repeat("RE_knight's_quarters_ruins", 3);
  r.ChurchModelTiers = Repeat("RE_church_ruin", 3);
  r.AbbeyModelPledgeLevels = Repeat("RE_church_ruin", 10);
  r.CathedralModel = "RE_church_ruin";
  return r;
}

// ---- perimeter walls -------------------------------------------------------------------

OnDemandClientPerimetersSetupSlots Perimeters(std::string_view suffix, std::string_view barricadeSuffix) {
  OnDemandClientPerimetersSetupSlots r;
  r.SlopeVariationsE = Numbered("RE_wall_elevation_", 6);
  r.SlopeJoinTier1NW = "RE_wall_elevation_hexjoin_out";
  r.SlopeJoinTier1NWInverted = "RE_wall_elevation_hexjoin_in";
  r.InnerWallVariationsE = Numbered("RE_walls_inner_", 2);
  r.InnerWallJoinTier1NW = "RE_walls_inner_tower";
  r.OuterWallVariationsE = Numbered("RE_wall_outer_", 4);
  r.OuterWallJoinTier1NW = "RE_wall_outer_tower";
  r.GatehouseWall = "RE_wall_gatehouse";
  r.SlopeWallBridge = "RE_wall_elevation_bridge";
  r.BarricadeVariationsE = Numbered("RE_bandit_camp_wall_", 2);
  r.BarricadeJoins = Numbered("RE_bandit_camp_flag_", 3);
  r.BarricadeJoins.resize(9);
  for (Names* names : {&r.SlopeVariationsE, &r.InnerWallVariationsE, &r.OuterWallVariationsE})
    Append(*names, suffix);
  for (std::string* name : {&r.SlopeJoinTier1NW, &r.SlopeJoinTier1NWInverted, &r.InnerWallJoinTier1NW,
                            &r.OuterWallJoinTier1NW, &r.GatehouseWall, &r.SlopeWallBridge})
    Append(*name, suffix);
  Append(r.BarricadeVariationsE, barricadeSuffix);
  return r;
}

// ---- town fillers ----------------------------------------------------------------------

OnDemandClientTownSetupSlots TownBase() {
  auto name = [](const char* a, const char* b, const char* d) {
    return std::string("RE_houses_trans_tier") + a + "-" + b + "_" + d;
  };
  OnDemandClientTownSetupSlots r;
  r.HousesHousesNWSE = name("02", "02", "03");
  r.HousesHousesSWNE = name("02", "02", "01");
  r.HousesHousesWE = name("02", "02", "02");
  r.HousesMansionsNWSE = name("02", "03", "03");
  r.HousesMansionsSWNE = name("02", "03", "01");
  r.HousesMansionsWE = name("02", "03", "02");
  r.MansionsMansionsNWSE = name("03", "03", "03");
  r.MansionsMansionsSWNE = name("03", "03", "01");
  r.MansionsMansionsWE = name("03", "03", "02");
  r.SlumsHousesNWSE = name("01", "02", "03");
  r.SlumsHousesSWNE = name("01", "02", "01");
  r.SlumsHousesWE = name("01", "02", "02");
  r.SlumsSlumsNWSE = name("01", "01", "03");
  r.SlumsSlumsSWNE = name("01", "01", "01");
  r.SlumsSlumsWE = name("01", "01", "02");
  return r;
}

OnDemandClientTownSetupSlots HighQualityTown(SeasonType season) {
  OnDemandClientTownSetupSlots r = TownBase();
  if (season == SeasonType::Autumn) {
    for (std::string* name : {&r.HousesHousesWE, &r.HousesMansionsNWSE, &r.MansionsMansionsNWSE,
                              &r.MansionsMansionsWE, &r.SlumsHousesNWSE, &r.SlumsSlumsNWSE, &r.SlumsSlumsSWNE})
      Append(*name, "_autumn");
  } else if (season == SeasonType::Winter) {
    r.ForEachSlot([](std::string_view, std::string& name) { Append(name, "_winter"); });
  }
  return r;
}

OnDemandClientTownSetupSlots LowQualityTown(SeasonType season) {
  OnDemandClientTownSetupSlots r = HighQualityTown(season);
  r.ForEachSlot([](std::string_view, std::string& name) { Append(name, "_LQ_R2T"); });
  return r;
}

OnDemandClientTownSetupSlots RuinedTown() {
  OnDemandClientTownSetupSlots r = TownBase();
  r.ForEachSlot([](std::string_view, std::string& name) { Append(name, "_ruins"); });
  return r;
}

void AddNames(Names& out, const std::string& name) {
  if (!name.empty()) out.push_back(name);
}
void AddNames(Names& out, const Names& names) {
  for (const std::string& name : names) AddNames(out, name);
}

}  // namespace

// ---- records ---------------------------------------------------------------------------

std::vector<std::string> OnDemandClientPerimetersSetupSlots::AllNames() const {
  Names out;
  for (const Names* names : {&SlopeVariationsE, &InnerWallVariationsE, &OuterWallVariationsE,
                             &BarricadeVariationsE, &BarricadeJoins})
    AddNames(out, *names);
  for (const std::string* name : {&SlopeJoinTier1NW, &SlopeJoinTier1NWInverted, &InnerWallJoinTier1NW,
                                  &OuterWallJoinTier1NW, &GatehouseWall, &SlopeWallBridge})
    AddNames(out, *name);
  return out;
}

std::vector<std::string> OnDemandClientStructuresSetupSlots::AllNames() const {
  Names out;
  auto copy = *this;
  copy.ForEachSlot([&out](std::string_view, const auto& field) { AddNames(out, field); });
  return out;
}

std::vector<std::string> OnDemandClientTownSetupSlots::AllNames() const {
  Names out;
  auto copy = *this;
  copy.ForEachSlot([&out](std::string_view, const std::string& name) { AddNames(out, name); });
  return out;
}

const OnDemandClientPerimetersSetupSlots& OnDemandClientPerimetersSetup::OtherHQ() {
  static const auto record = Perimeters("", "");
  return record;
}
const OnDemandClientPerimetersSetupSlots& OnDemandClientPerimetersSetup::WinterHQ() {
  static const auto record = Perimeters("_winter", "");
  return record;
}
const OnDemandClientPerimetersSetupSlots& OnDemandClientPerimetersSetup::OtherLQ() {
  static const auto record = Perimeters("_LQ_R2T", "_R2T");
  return record;
}
const OnDemandClientPerimetersSetupSlots& OnDemandClientPerimetersSetup::WinterLQ() {
  static const auto record = Perimeters("_winter_LQ_R2T", "_R2T");
  return record;
}

#define ON_DEMAND_RECORD_(cls, type, name, make) \
  const type& cls::name() {                      \
    static const type record = make;             \
    return record;                               \
  }
ON_DEMAND_RECORD_(OnDemandClientStructuresSetup, OnDemandClientStructuresSetupSlots, AutumnHQ,
                  HighQualityStructures(SeasonType::Autumn))
ON_DEMAND_RECORD_(OnDemandClientStructuresSetup, OnDemandClientStructuresSetupSlots, SpringHQ,
                  HighQualityStructures(SeasonType::Spring))
ON_DEMAND_RECORD_(OnDemandClientStructuresSetup, OnDemandClientStructuresSetupSlots, SummerHQ,
                  HighQualityStructures(SeasonType::Summer))
ON_DEMAND_RECORD_(OnDemandClientStructuresSetup, OnDemandClientStructuresSetupSlots, WinterHQ,
                  HighQualityStructures(SeasonType::Winter))
ON_DEMAND_RECORD_(OnDemandClientStructuresSetup, OnDemandClientStructuresSetupSlots, AutumnLQ,
                  LowQualityStructures(SeasonType::Autumn))
ON_DEMAND_RECORD_(OnDemandClientStructuresSetup, OnDemandClientStructuresSetupSlots, SpringLQ,
                  LowQualityStructures(SeasonType::Spring))
ON_DEMAND_RECORD_(OnDemandClientStructuresSetup, OnDemandClientStructuresSetupSlots, SummerLQ,
                  LowQualityStructures(SeasonType::Summer))
ON_DEMAND_RECORD_(OnDemandClientStructuresSetup, OnDemandClientStructuresSetupSlots, WinterLQ,
                  LowQualityStructures(SeasonType::Winter))
ON_DEMAND_RECORD_(OnDemandClientStructuresSetup, OnDemandClientStructuresSetupSlots, Ruined, RuinedStructures())
ON_DEMAND_RECORD_(OnDemandClientTownSetup, OnDemandClientTownSetupSlots, AutumnHQ, HighQualityTown(SeasonType::Autumn))
ON_DEMAND_RECORD_(OnDemandClientTownSetup, OnDemandClientTownSetupSlots, SpringHQ, HighQualityTown(SeasonType::Spring))
ON_DEMAND_RECORD_(OnDemandClientTownSetup, OnDemandClientTownSetupSlots, SummerHQ, HighQualityTown(SeasonType::Summer))
ON_DEMAND_RECORD_(OnDemandClientTownSetup, OnDemandClientTownSetupSlots, WinterHQ, HighQualityTown(SeasonType::Winter))
ON_DEMAND_RECORD_(OnDemandClientTownSetup, OnDemandClientTownSetupSlots, AutumnLQ, LowQualityTown(SeasonType::Autumn))
ON_DEMAND_RECORD_(OnDemandClientTownSetup, OnDemandClientTownSetupSlots, SpringLQ, LowQualityTown(SeasonType::Spring))
ON_DEMAND_RECORD_(OnDemandClientTownSetup, OnDemandClientTownSetupSlots, SummerLQ, LowQualityTown(SeasonType::Summer))
ON_DEMAND_RECORD_(OnDemandClientTownSetup, OnDemandClientTownSetupSlots, WinterLQ, LowQualityTown(SeasonType::Winter))
ON_DEMAND_RECORD_(OnDemandClientTownSetup, OnDemandClientTownSetupSlots, Ruined, RuinedTown())
#undef ON_DEMAND_RECORD_

const OnDemandClientStructuresSetupSlots& OnDemandClientStructuresSetup::For(SeasonType season,
                                                                             const std::string& quality) {
  const bool high = quality == "HQ";
  switch (season) {
    case SeasonType::Autumn: return high ? AutumnHQ() : AutumnLQ();
    case SeasonType::Winter: return high ? WinterHQ() : WinterLQ();
    case SeasonType::Spring: return high ? SpringHQ() : SpringLQ();
    default: return high ? SummerHQ() : SummerLQ();
  }
}

const OnDemandClientTownSetupSlots& OnDemandClientTownSetup::For(SeasonType season, const std::string& quality) {
  const bool high = quality == "HQ";
  switch (season) {
    case SeasonType::Autumn: return high ? AutumnHQ() : AutumnLQ();
    case SeasonType::Winter: return high ? WinterHQ() : WinterLQ();
    case SeasonType::Spring: return high ? SpringHQ() : SpringLQ();
    default: return high ? SummerHQ() : SummerLQ();
  }
}

}  // namespace ZarizadirEzoder
