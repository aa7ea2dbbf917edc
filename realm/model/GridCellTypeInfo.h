#pragma once
// The groups of cell types that the rules and displays ask about. Each
// predicate is true exactly for the types of its group; None and Count belong
// to no group.
#include "tuning/GridCellType.h"
#include "tuning/SeasonType.h"

class GridCellTypeInfo {
 public:
  static bool IsTree(GridCellType type);
  static bool IsVegetation(GridCellType type);
  static bool IsClearType(GridCellType type);
  static bool IsNaturalResource(GridCellType type);
  static bool IsHuntingAnimal(GridCellType type);
  static bool IsTown(GridCellType type);
  static bool IsNonBaseTown(GridCellType type);
  static bool IsTownResidence(GridCellType type);
  static bool IsTownVendor(GridCellType type);
  static bool IsMilitaryTownBuilding(GridCellType type);
  static bool IsMilitaryBuilding(GridCellType type);
  static bool IsConstructable(GridCellType type);
  static bool CanBuildOnSand(GridCellType type);
  static bool CanBuildOnPickups(GridCellType type);
  static bool CanBuildInWater(GridCellType type, SeasonType season);
};
