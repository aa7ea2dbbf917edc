/*
 * Sorts cell types into groups and answers from the type alone, without looking at a cell or
 * keeping state. Most questions compare the type with a fixed list, and a type missing from the
 * list gets false, so a new type must be added to each group it belongs to. Some groups build on
 * others, such as the town and military ones, and pass an addition on. Only building in water also
 * depends on the season.
 */
#include "realm/model/GridCellTypeInfo.h"

#include <initializer_list>

namespace {

using T = GridCellType;

bool OneOf(GridCellType type, std::initializer_list<GridCellType> group) {
  for (GridCellType member : group)
    if (member == type) return true;
  return false;
}

}  // namespace

bool GridCellTypeInfo::IsTree(GridCellType type) { return OneOf(type, {T::PineForest, T::DecidForest}); }

bool GridCellTypeInfo::IsVegetation(GridCellType type) {
  return OneOf(type, {T::Grass, T::PineForest, T::DecidForest, T::Crop, T::DecidStumps, T::PineStumps});
}

bool GridCellTypeInfo::IsClearType(GridCellType type) {
  return OneOf(type, {T::Barren, T::Riverbed, T::Grass, T::DecidStumps, T::PineStumps, T::Sand});
}

bool GridCellTypeInfo::IsNaturalResource(GridCellType type) {
  return OneOf(type, {T::NaturalFood, T::NaturalWood, T::NaturalStone, T::NaturalSilver});
}

bool GridCellTypeInfo::IsHuntingAnimal(GridCellType type) {
  return OneOf(type, {T::HuntingBears, T::HuntingBoars, T::HuntingWolves});
}

// Base is the one town type outside IsNonBaseTown, so a new town building belongs in that list and
// counts here by itself.
bool GridCellTypeInfo::IsTown(GridCellType type) { return type == T::Base || IsNonBaseTown(type); }

bool GridCellTypeInfo::IsNonBaseTown(GridCellType type) {
  return OneOf(type, {T::Tavern, T::Church, T::Market, T::Blacksmith, T::Slums, T::Houses, T::Mansions, T::Barracks,
                      T::ArcheryRange, T::Stables, T::KnightsQuarters, T::Workshop, T::Harbour});
}

bool GridCellTypeInfo::IsTownResidence(GridCellType type) { return OneOf(type, {T::Slums, T::Houses, T::Mansions}); }

bool GridCellTypeInfo::IsTownVendor(GridCellType type) { return OneOf(type, {T::Tavern, T::Market, T::Blacksmith}); }

bool GridCellTypeInfo::IsMilitaryTownBuilding(GridCellType type) {
  return OneOf(type, {T::Church, T::Barracks, T::ArcheryRange, T::Stables, T::KnightsQuarters, T::Workshop});
}

bool GridCellTypeInfo::IsMilitaryBuilding(GridCellType type) {
  return IsMilitaryTownBuilding(type) || type == T::VikingBarracks;
}

// Contains every type that IsTown accepts, but nothing enforces this: a new town building has to
// be added here too.
bool GridCellTypeInfo::IsConstructable(GridCellType type) {
  return OneOf(type, {T::Base,         T::Farm,     T::WoodCutter,      T::Quarry,   T::Tavern,   T::Church,
                      T::Market,       T::Blacksmith, T::Slums,         T::Houses,   T::Mansions, T::SheepFarm,
                      T::CattleFarm,   T::Barracks, T::ArcheryRange,    T::Stables,  T::KnightsQuarters,
                      T::Workshop,     T::Path,     T::Dam,             T::Bridge,   T::Harbour,  T::Raising,
                      T::Lowering,     T::VikingBarracks});
}

// Of the residences only Slums may stand on sand.
bool GridCellTypeInfo::CanBuildOnSand(GridCellType type) {
  return OneOf(type, {T::Digsite, T::Slums, T::Path, T::Dam, T::Bridge, T::Raising, T::Lowering, T::VikingBarracks});
}

bool GridCellTypeInfo::CanBuildOnPickups(GridCellType type) { return type == T::TownWall; }

bool GridCellTypeInfo::CanBuildInWater(GridCellType type, SeasonType season) {
  // These four are allowed in water all year, so they are answered before the season matters;
  // Bridge and Harbour are refused in winter.
  if (OneOf(type, {T::Grass, T::Dam, T::Raising, T::Lowering})) return true;
  return OneOf(type, {T::Bridge, T::Harbour}) && season != SeasonType::Winter;
}
