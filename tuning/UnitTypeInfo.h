#pragma once
// What the client knows about each unit type: its groups, the building that
// trains it, its texts and its interface sprites. Values outside a table give
// none, 0 or None.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/LocalizedStringID.h"
#include "tuning/ConsumableType.h"
#include "tuning/GridCellType.h"
#include "tuning/UnitType.h"

struct UnitTypeInfo {
  static bool IsMercenaries(UnitType t) {
    return t == UnitType::SaxonMercenaries || t == UnitType::PictMercenaries || t == UnitType::VikingMercenaries;
  }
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
  static bool IsVikings(UnitType t) {
    return t == UnitType::VikingMercenaries || (t >= UnitType::VikingAxemen && t <= UnitType::VikingLords);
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
  // The types a player may field.
  static bool IsUserUnit(UnitType t) {
    return t == UnitType::Levies || t == UnitType::Hunters ||
           (t >= UnitType::Swordsmen && t <= UnitType::Trebuchet) ||
           (t >= UnitType::VikingAxemen && t <= UnitType::VikingLords);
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

  // The consumable with the same number for the three mercenaries, else None.
  static ConsumableType MercenariesConsumableType(UnitType t);
  // The building that trains the unit; None for the types no building trains.
  static GridCellType GetCellTypeFromUnitType(UnitType t);

  // A unit type name with an optional tier prefix: "T" and a digit d give
  // tier d - 1, no prefix tier 0. The rest is "Mercenaries" (the Saxon ones)
  // or a type name in any case. std::invalid_argument for any other text.
  static UnitType ParseType(std::string_view name, int32_t& tier);

  static std::optional<std::string> GetArtilleryButtonSpriteName(UnitType t);

  static LocalizedStringID GetNameLocalizedStringID(UnitType t);
  static LocalizedStringID GetDescriptionLocalizedStringID(UnitType t);

  // "portrait_" + the type's stem; the premium types get "_gold" appended
  // when preferPremium is set. None for None, Count and unknown values.
  static std::optional<std::string> GetPortraitSpriteName(UnitType t, bool preferPremium);
  // "RE_panel_unit_portrait_" + the type's small stem.
  static std::optional<std::string> GetSmallPortraitSpriteName(UnitType t);
};
