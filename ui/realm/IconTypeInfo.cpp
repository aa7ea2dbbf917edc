/*
 * Turns resources, quest rewards and grid cells into icon types, and icon types into sprite names.
 * The sprite lookups for resources and cells first pick an IconType in a switch and then index one
 * table with its number; a reward goes through the resource path or gets a fixed sprite. Two
 * further lookups stand apart: one gives a text tag for a resource, the other a rank for an icon.
 * Nothing is stored between calls, so the order of calls does not matter.
 */
#include "ui/realm/IconTypeInfo.h"

#include <array>

#include "realm/model/GridCell.h"

namespace ZarizadirEzoder {

namespace {

// Indexed by the numeric value of IconType, so the position of a row is what counts and the label
// behind it is just a reading aid. A row inserted in the middle shifts all later icons by one. If
// the size is raised without adding a row, the last entry is a null pointer, and building a
// std::string from that is undefined behaviour. Rows may share a sprite, as the ten from Tracking0
// to Tracking9 do.
constexpr std::array<const char*, 164> kSprites = {
    "RE_realm_unlock_acorn",  // 0 None
    "RE_realm_unlock_acorn",  // 1 RegionPlateGrasswell
    "RE_realm_unlock_swan",  // 2 RegionPlateWedgeford
    "RE_realm_unlock_stag",  // 3 RegionPlateBrookshire
    "RE_realm_unlock_keys",  // 4 RegionPlateCastamire
    "RE_realm_unlock_crow",  // 5 RegionPlateAvamore
    "RE_icon_landfill_full",  // 6 QuarryFull
    "RE_icon_add_skilled",  // 7 AddSkilled
    "RE_icon_add_tree",  // 8 AddTree
    "RE_icon_add_worker",  // 9 AddWorker
    "RE_icon_battle",  // 10 Battle
    "RE_icon_blacksmith",  // 11 Smithing
    "RE_icon_building",  // 12 Building
    "RE_icon_building_ruin",  // 13 BuildingRuin
    "RE_icon_building_scaffolding",  // 14 BuildingScaffolding
    "RE_icon_burning",  // 15 Burning
    "RE_icon_cattle",  // 16 Cattle
    "RE_icon_cattle_max",  // 17 CattleMax
    "RE_icon_clear",  // 18 Clear
    "RE_icon_cross",  // 19 Cross
    "RE_icon_demolish",  // 20 Demolish
    "RE_icon_exchange",  // 21 Exchange
    "RE_icon_exclamation",  // 22 Exclamation
    "RE_icon_exclamation",  // 23 RaidedOrInvaded
    "RE_icon_fishing",  // 24 Fishing
    "RE_icon_fishing_shack",  // 25 FishingHut
    "RE_icon_flood",  // 26 Flood
    "RE_icon_grass",  // 27 Grass
    "RE_icon_mud",  // 28 Mud
    "RE_icon_no_worker",  // 29 NoWorker
    "RE_icon_oak_tree",  // 30 OakTree
    "RE_icon_pine_tree",  // 31 PineTree
    "RE_icon_pledge",  // 32 Pledge
    "RE_icon_question_mark",  // 33 QuestionMark
    "RE_icon_sheep",  // 34 Sheep
    "RE_icon_sheep_max",  // 35 SheepMax
    "RE_icon_sheep_sheard",  // 36 SheepSheard
    "RE_icon_soldier",  // 37 Soldier
    "RE_icon_terrain_lower",  // 38 TerrainLower
    "RE_icon_terrain_raise",  // 39 TerrainRaise
    "RE_icon_tick",  // 40 Tick
    "RE_icon_tree_sprout",  // 41 TreeSprout
    "RE_icon_tree_stump",  // 42 TreeStump
    "RE_icon_udder_empty",  // 43 UdderEmpty
    "RE_icon_udder_full",  // 44 UdderFull
    "RE_icon_wetlands",  // 45 Wetlands
    "RE_icon_wheat",  // 46 Wheat
    "RE_icon_wheat_decayed",  // 47 WheatDecayed
    "RE_icon_wheat_sprout",  // 48 WheatSprout
    "RE_icon_worker",  // 49 Worker
    "RE_icon_worker_skilled",  // 50 WorkerSkilled
    "RE_icon_worker_slash_skilled",  // 51 WorkerSlashSkilled
    "RE_icon_irrigated",  // 52 Irrigated
    "RE_icon_wetlands_small",  // 53 WetlandsSmall
    "RE_resource_food",  // 54 Food
    "RE_resource_gold",  // 55 Gold
    "RE_resource_stone",  // 56 Stone
    "RE_resource_silver",  // 57 Silver
    "RE_resource_wood",  // 58 Wood
    "RE_icon_church",  // 59 ChurchPickup
    "RE_icon_tomb",  // 60 Tomb
    "RE_icon_gold_deposit",  // 61 GoldDeposit
    "RE_icon_water_source",  // 62 WaterSource
    "RE_icon_water",  // 63 Water
    "RE_icon_ice",  // 64 Ice
    "RE_icon_rocks",  // 65 Rocks
    "RE_icon_keep",  // 66 Base
    "RE_icon_farm",  // 67 Farm
    "RE_icon_woodcutter",  // 68 WoodCutter
    "RE_icon_landfill_site",  // 69 Digsite
    "RE_icon_quarry",  // 70 Quarry
    "RE_icon_tavern",  // 71 Tavern
    "RE_icon_church_building",  // 72 Church
    "RE_icon_market",  // 73 Market
    "RE_icon_slums",  // 74 Slums
    "RE_icon_houses",  // 75 Houses
    "RE_icon_mansions",  // 76 Mansions
    "RE_icon_farm",  // 77 SheepFarm
    "RE_icon_keep",  // 78 CattleFarm
    "RE_icon_keep",  // 79 FishingBoat
    "RE_icon_barracks",  // 80 Barracks
    "RE_icon_viking_barracks",  // 81 VikingBarracks
    "RE_icon_archery_range",  // 82 ArcheryRange
    "RE_icon_stable",  // 83 Stables
    "RE_icon_knights_manor",  // 84 KnightsQuarters
    "RE_icon_workshop",  // 85 Workshop
    "RE_icon_road",  // 86 Path
    "RE_icon_dam",  // 87 Dam
    "RE_icon_dam_burst",  // 88 DamBurst
    "RE_icon_bridge",  // 89 Bridge
    "RE_icon_harbour",  // 90 Harbour
    "RE_icon_watchtower_incomplete",  // 91 EnemyTowerBase
    "RE_icon_watchtower",  // 92 EnemyTower
    "RE_icon_bandit_camp",  // 93 BanditCamp
    "RE_icon_looting",  // 94 Looting
    "RE_icon_under_seige",  // 95 UnderSiege
    "RE_icon_sand",  // 96 Sand
    "RE_icon_sea",  // 97 Sea
    "RE_icon_resource_deer",  // 98 NaturalFood
    "RE_icon_resource_deadwood",  // 99 NaturalWood
    "RE_icon_resource_stones",  // 100 NaturalStone
    "RE_icon_resource_merchant",  // 101 NaturalSilver
    "RE_icon_hunt_bear",  // 102 HuntingBears
    "RE_icon_hunt_boar",  // 103 HuntingBoars
    "RE_icon_hunt_wolf",  // 104 HuntingWolves
    "RE_icon_hunt_bear_location",  // 105 HuntingBearsLoc
    "RE_icon_hunt_boar_location",  // 106 HuntingBoarsLoc
    "RE_icon_hunt_wolf_location",  // 107 HuntingWolvesLoc
    "RE_icon_hunt_track_count",  // 108 Tracking0
    "RE_icon_hunt_track_count",  // 109 Tracking1
    "RE_icon_hunt_track_count",  // 110 Tracking2
    "RE_icon_hunt_track_count",  // 111 Tracking3
    "RE_icon_hunt_track_count",  // 112 Tracking4
    "RE_icon_hunt_track_count",  // 113 Tracking5
    "RE_icon_hunt_track_count",  // 114 Tracking6
    "RE_icon_hunt_track_count",  // 115 Tracking7
    "RE_icon_hunt_track_count",  // 116 Tracking8
    "RE_icon_hunt_track_count",  // 117 Tracking9
    "RE_icon_hunt_track_out_of_range",  // 118 TrackingOutOfRange
    "RE_icon_upgrade",  // 119 Upgrade
    "RE_icon_inactive",  // 120 Inactive
    "RE_resource_xp",  // 121 XP
    "RE_icon_battle_normal",  // 122 NormalBattle
    "RE_icon_battle_challenging",  // 123 ChallengingBattle
    "RE_icon_battle_brutal",  // 124 BrutalBattle
    "RE_icon_train_worker",  // 125 TrainWorker
    "RE_icon_region_Avamore",  // 126 RegionAvamore
    "RE_icon_region_brookshire",  // 127 RegionBrookshire
    "RE_icon_region_grasswell",  // 128 RegionGrasswell
    "RE_icon_region_leythorpe",  // 129 RegionLeythorpe
    "RE_icon_region_wedgeford",  // 130 RegionWedgeford
    "RE_icon_masters",  // 131 Masters
    "RE_icon_honour",  // 132 Honour
    "RE_icon_crafting_materials",  // 133 CraftingMaterial
    "RE_blacksmith_exclamation",  // 134 CraftingReminder
    "RE_icon_crafting_results",  // 135 CraftedItem
    "RE_icon_exclamation",  // 136 FailedCraftedItem
    "RE_icon_treasure",  // 137 Treasure
    "RE_icon_raider",  // 138 Raider
    "RE_icon_invader",  // 139 Invader
    "RE_icon_coal_deposit",  // 140 CoalDeposit
    "RE_icon_silver_deposit",  // 141 SilverDeposit
    "RE_icon_rocks",  // 142 StoneDeposit
    "BA_bracelet_consumables",  // 143 SilverBracelet
    "RE_icon_details",  // 144 Details
    "RE_icon_cross",  // 145 WaterSourcesBlocked
    "RE_icon_placement_bonus",  // 146 NeighbourBonus
    "RE_icon_arrow",  // 147 Arrow
    "pathArrow",  // 148 ConnectPath
    "bridgeArrow",  // 149 ConnectBridge
    "RE_icon_butchering",  // 150 Butchering
    "RE_icon_felling",  // 151 Felling
    "RE_icon_rushed_felling",  // 152 RushedFelling
    "RE_icon_harvesting",  // 153 Harvesting
    "RE_icon_rushed_harvesting",  // 154 RushedHarvesting
    "RE_icon_trade",  // 155 Trading
    "RE_icon_mining",  // 156 Mining
    "RE_icon_rushed_mining",  // 157 Excavating
    "RE_icon_shearing",  // 158 Shearing
    "RE_icon_skinning",  // 159 Skinning
    "RE_icon_wall_build",  // 160 WallBuild
    "RE_icon_wall_destroy",  // 161 WallDestroy
    "RE_icon_hunt_track",  // 162 Tracking
    "RE_icon_prospect",  // 163 Prospect
};

}  // namespace

// The final step of the resource and cell lookups. None is a valid index with a sprite of its own:
// 0 gives "RE_realm_unlock_acorn". A resource or cell type without a mapping therefore shows the
// acorn and not a blank.
std::string IconTypeInfo::GetIconSpriteName(::IconType type) {
  const auto value = static_cast<int32_t>(type);
  // operator[] does not check its index, so values outside the table have to be turned away first:
  // 163 still reads "RE_icon_prospect", while 164 and -1 leave here. The comparison is signed so
  // that a negative value is caught before the cast to size_t would make it huge.
  if (value < 0 || value >= static_cast<int32_t>(kSprites.size())) return "";
  return kSprites[static_cast<size_t>(value)];
}

// Two steps: Gold becomes the icon Gold, whose row holds "RE_resource_gold".
std::string IconTypeInfo::GetIconSpriteName(::ResourceType resource) { return GetIconSpriteName(GetIconType(resource)); }

// Relies on reward values up to 5 having the same numbers as the matching ResourceType.
// Renumbering either enum changes the icons without a compile error.
std::string IconTypeInfo::GetIconSpriteName(::QuestRewardType reward) {
  const auto value = static_cast<int32_t>(reward);
  // A reward of 5 still goes through the cast below, while 6 and everything above it shows honour,
  // including reward values added later.
  if (value > 5) return "RE_icon_honour";
  return GetIconSpriteName(static_cast<::ResourceType>(value));
}

// The two flags come from the caller because the choice of icon does not ask the cell about water.
// They matter for Riverbed and Barren cells and are ignored for the rest.
std::string IconTypeInfo::GetIconSpriteName(const VorudizovEdade::GridCell& cell, bool hasWater, bool isWetted) {
  return GetIconSpriteName(GetIconType(cell, hasWater, isWetted));
}

::IconType IconTypeInfo::GetIconType(::ResourceType resource) {
  using R = ::ResourceType;
  using I = ::IconType;
  // A new resource needs a case here, or it falls to None and ends up with the acorn sprite.
  switch (resource) {
    case R::Gold: return I::Gold;
    case R::Silver: return I::Silver;
    case R::Food: return I::Food;
    case R::Stone: return I::Stone;
    case R::Wood: return I::Wood;
    case R::Worker: return I::Worker;
    case R::SkilledWorker: return I::WorkerSkilled;
    case R::Soldier: return I::Soldier;
    // The resource Church has the pickup icon, "RE_icon_church"; the cell type of the same name
    // maps to the icon Church, "RE_icon_church_building". The two are easily mixed up when
    // editing.
    case R::Church: return I::ChurchPickup;
    case R::Honour: return I::Honour;
    case R::CraftingMaterial: return I::CraftingMaterial;
    case R::SilverBracelets: return I::SilverBracelet;
    // Both outcomes of crafting share one icon, so a caller that has to tell them apart cannot do
    // it by the result of this method.
    case R::CraftedItem:
    case R::FailedCraftedItem: return I::CraftedItem;
    default: return I::None;
  }
}

::IconType IconTypeInfo::GetIconType(const VorudizovEdade::GridCell& cell, bool hasWater, bool isWetted) {
  using C = ::GridCellType;
  using I = ::IconType;
  // Several cell types can share an icon, so the result cannot be turned back into a cell type.
  // Among the icons returned here, WallBuild and RaidedOrInvaded are the two that
  // GridCellIconPriority ranks above 0.
  switch (cell.CellType) {
    case C::Clearing: return I::Clear;
    case C::Digsite: return I::Digsite;
    case C::Tomb: return I::Tomb;
    case C::StoneDeposit: return I::StoneDeposit;
    case C::CoalDeposit: return I::CoalDeposit;
    case C::SilverDeposit: return I::SilverDeposit;
    case C::GoldDeposit: return I::GoldDeposit;
    case C::Riverbed:
      // Water wins over isWetted. A riverbed without water goes on to the Barren case, so the
      // order of these two labels matters: hasWater true gives Water, hasWater false with isWetted
      // true gives Wetlands, and both false give Mud.
      if (hasWater) return I::Water;
      [[fallthrough]];
    // For a Barren cell hasWater has no effect; with hasWater true and isWetted false it is still
    // Mud.
    case C::Barren: return isWetted ? I::Wetlands : I::Mud;
    case C::Grass: return I::Grass;
    case C::PineForest: return I::PineTree;
    case C::DecidForest: return I::OakTree;
    case C::Crop: return I::Wheat;
    case C::Base: return I::Base;
    case C::Farm: return I::Farm;
    // Shows the wood resource icon, so a woodcutter cell and the resource Wood look the same.
    case C::WoodCutter: return I::Wood;
    case C::Quarry: return I::Quarry;
    // The two kinds of stumps share one icon, although the standing forests above have one each.
    case C::DecidStumps:
    case C::PineStumps: return I::TreeStump;
    case C::Ruins: return I::BuildingRuin;
    case C::Tavern: return I::Tavern;
    case C::Church: return I::Church;
    case C::Market: return I::Market;
    case C::Blacksmith: return I::Smithing;
    case C::Slums: return I::Slums;
    case C::Houses: return I::Houses;
    case C::Mansions: return I::Mansions;
    // Sheep and cattle farms take the icon of the animal; the table rows labelled SheepFarm and
    // CattleFarm are not reached through this switch.
    case C::SheepFarm: return I::Sheep;
    case C::CattleFarm: return I::Cattle;
    case C::FishingBoat:
    case C::VikingOutpost: return I::FishingBoat;
    case C::Barracks: return I::Barracks;
    case C::ArcheryRange: return I::ArcheryRange;
    case C::Stables: return I::Stables;
    case C::KnightsQuarters: return I::KnightsQuarters;
    case C::Workshop: return I::Workshop;
    case C::Path: return I::Path;
    // A standing wall uses the same icon as the action of building one, and so gets rank 2 from
    // GridCellIconPriority.
    case C::TownWall: return I::WallBuild;
    case C::Dam: return I::Dam;
    case C::Bridge: return I::Bridge;
    case C::Harbour: return I::Harbour;
    case C::Fish:
      // Tested before the hut, so a cell for which both calls return true shows Ice. With neither,
      // the plain Fishing icon is used.
      if (cell.IsHiddenFish()) return I::Ice;
      return cell.IsFishingHut() ? I::FishingHut : I::Fishing;
    case C::EnemyTowerBase: return I::EnemyTowerBase;
    case C::EnemyTower: return I::EnemyTower;
    case C::BanditCamp: return I::BanditCamp;
    // Both kinds of camp share one icon, the single one with rank 1 in GridCellIconPriority.
    case C::InvaderCamp:
    case C::RaiderCamp: return I::RaidedOrInvaded;
    case C::Raising: return I::TerrainRaise;
    case C::Lowering: return I::TerrainLower;
    case C::Sand: return I::Sand;
    case C::Sea: return I::Sea;
    case C::NaturalFood: return I::NaturalFood;
    case C::NaturalWood: return I::NaturalWood;
    case C::NaturalStone: return I::NaturalStone;
    case C::NaturalSilver: return I::NaturalSilver;
    case C::HuntingBears: return I::HuntingBears;
    case C::HuntingBoars: return I::HuntingBoars;
    case C::HuntingWolves: return I::HuntingWolves;
    case C::VikingBarracks: return I::VikingBarracks;
    // Cell types without a case get None, which still has a sprite, so a forgotten type shows up
    // as an acorn on screen.
    default: return I::None;
  }
}

// The tag cannot be built from the name of the resource: Honour gives "<HonourSmall>" and
// CraftingMaterial gives "<Craft>".
std::string IconTypeInfo::GetResourceEmoticon(::ResourceType resource) {
  using R = ::ResourceType;
  switch (resource) {
    case R::Gold: return "<Gold>";
    case R::Silver: return "<Silver>";
    case R::Food: return "<Food>";
    case R::Stone: return "<Stone>";
    case R::Wood: return "<Wood>";
    case R::Worker: return "<Worker>";
    case R::Honour: return "<HonourSmall>";
    case R::CraftingMaterial: return "<Craft>";
    // Fewer resources have a tag than have an icon: SkilledWorker, Soldier, Church,
    // SilverBracelets and the two crafted item results end here although GetIconType maps them.
    default: return "";
  }
}

// Returns a rank of 0, 1 or 2 and leaves comparing ranks to the caller. Icons with the same rank
// are not ordered among themselves.
int32_t IconTypeInfo::GridCellIconPriority(::IconType type) {
  using I = ::IconType;
  switch (type) {
    case I::Arrow:
    case I::Felling:
    case I::RushedFelling:
    case I::Harvesting:
    case I::RushedHarvesting:
    case I::Mining:
    case I::Excavating:
    case I::WallBuild:
    case I::WallDestroy: return 2;
    case I::RaidedOrInvaded: return 1;
    // Takes in the terrain, building and resource icons and any type added later, so a new work
    // icon has to be listed above to get rank 2.
    default: return 0;
  }
}

}  // namespace ZarizadirEzoder
