#pragma once
// Group tests over unit types.
#include "tuning/UnitType.h"

struct UnitTypeInfo {
  static bool IsArtillery(UnitType t) {
    return t == UnitType::Ballista || t == UnitType::Mangonel || t == UnitType::Trebuchet;
  }
  static bool IsCavalry(UnitType t) {
    return t == UnitType::LightCavalry || t == UnitType::MediumCavalry || t == UnitType::KnightsCavalry ||
           t == UnitType::Plunderers;
  }
  static bool IsKnight(UnitType t) {
    return t == UnitType::LongswordKnights || t == UnitType::GreatswordKnights || t == UnitType::GreataxeKnights ||
           t == UnitType::KnightsCavalry;
  }
  static bool IsMilitia(UnitType t) {
    switch (t) {
      case UnitType::Levies:
      case UnitType::Hunters:
      case UnitType::SaxonMercenaries:
      case UnitType::PictMercenaries:
      case UnitType::VikingMercenaries:
      case UnitType::Marauders:
      case UnitType::Poachers:
      case UnitType::Deserters:
      case UnitType::Plunderers:
      case UnitType::PictHunters:
      case UnitType::PictLords:
      case UnitType::PictWarriors:
        return true;
      default:
        return false;
    }
  }
  static bool IsRangedUnit(UnitType t) {
    switch (t) {
      case UnitType::Hunters:
      case UnitType::PictMercenaries:
      case UnitType::LongbowArchers:
      case UnitType::CompositeBowArchers:
      case UnitType::Crossbowmen:
      case UnitType::JavelinThrowers:
      case UnitType::Poachers:
      case UnitType::VikingArchers:
      case UnitType::VikingHunters:
      case UnitType::PictHunters:
      case UnitType::PictWarriors:
        return true;
      default:
        return false;
    }
  }
  // Every value (None and Count included) but cavalry, Plunderers and artillery.
  static bool IsFootman(UnitType t) { return !IsCavalry(t) && !IsArtillery(t); }
};
