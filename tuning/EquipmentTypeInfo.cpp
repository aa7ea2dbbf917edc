/*
 * Maps equipment tabs and items to text IDs, craft sections and sprite names, without any state.
 * The tab functions are plain switches. Several item functions work on the enum's number instead:
 * 1 to 16 are four groups of four tiers, followed by the medals. Reordering EquipmentItemType
 * would therefore change their answers without a compile error. Values that fit no case give None,
 * section 0 or no sprite.
 */
#include "tuning/EquipmentTypeInfo.h"

#include <array>

namespace {

using I = EquipmentItemType;

// The grade names of the sprites of each tier, T1..T3.
constexpr std::array<const char*, 3> kGrades{"iron", "steel", "silver"};

// The sprite stem of a superior item's equipment group, by the item's
// number: armour 1..4, shields 5..8, weapons 9..12, range weapons 13..16.
const char* GroupStem(int32_t item) {
  // Each stem ends in an underscore, ready for a grade name to be added. None, the medals and
  // anything beyond give null.
  if (item >= 1 && item <= 4) return "RE_crafting_breastplate_";
  if (item >= 5 && item <= 8) return "RE_crafting_kiteshield_";
  if (item >= 9 && item <= 12) return "RE_crafting_sword_";
  if (item >= 13 && item <= 16) return "RE_crafting_arrows_";
  return nullptr;
}

}  // namespace

LocalizedStringID EquipmentTypeInfo::GetEquipmentTypeNameID(EquipmentType equipmentType) {
  switch (equipmentType) {
    case EquipmentType::Weapon: return LocalizedStringID::Crafting_ChooseItem_Weapon;
    case EquipmentType::Armour: return LocalizedStringID::Crafting_ChooseItem_Armour;
    case EquipmentType::Shield: return LocalizedStringID::Crafting_ChooseItem_Shield;
    case EquipmentType::RangeWeapon: return LocalizedStringID::Crafting_ChooseItem_RangedWeapon;
    case EquipmentType::Medal: return LocalizedStringID::Crafting_ChooseItem_Medals;
    // The None tab and Count end up here, as does any number outside the enum.
    default: return LocalizedStringID::None;
  }
}

LocalizedStringID EquipmentTypeInfo::GetEquipmentTypeDescriptionID(EquipmentType equipmentType) {
  switch (equipmentType) {
    case EquipmentType::Weapon: return LocalizedStringID::Crafting_ChooseItem_Weapon_Description;
    case EquipmentType::Armour: return LocalizedStringID::Crafting_ChooseItem_ArmourWeapon_Description;
    case EquipmentType::Shield: return LocalizedStringID::Crafting_ChooseItem_SheildWeapon_Description;
    case EquipmentType::RangeWeapon: return LocalizedStringID::Crafting_ChooseItem_RangedWeapon_Description;
    case EquipmentType::Medal: return LocalizedStringID::Crafting_ChooseItem_Medals;
    default: return LocalizedStringID::None;
  }
}

CraftingItemType EquipmentItemTypeInfo::GetEquipmentCraftItemType(EquipmentItemType itemType) {
  const auto v = static_cast<int32_t>(itemType);
  // All sixteen superior items count as troop equipment, whatever their group or tier.
  if (v >= 1 && v <= 16) return CraftingItemType::Troopsequipments;
  if (IsMedal(itemType)) return CraftingItemType::Medals;
  return CraftingItemType::None;
}

// Sections do not follow the enum's order: weapons come first, then shields, armour and range
// weapons, so T2SuperiorShield, number 7, gives 1. Medals have their own numbering from 0, in
// alphabetical order. An index thus means something only together with GetEquipmentCraftItemType,
// and 0 is also the answer for an unknown item.
int32_t EquipmentItemTypeInfo::GetEquipmentCraftSectionIndex(EquipmentItemType itemType) {
  const auto v = static_cast<int32_t>(itemType);
  if (v >= 1 && v <= 4) return 2;
  if (v >= 5 && v <= 8) return 1;
  if (v >= 9 && v <= 12) return 0;
  if (v >= 13 && v <= 16) return 3;
  switch (itemType) {
    case I::StAndrewMedal: return 0;
    case I::StDavidMedal: return 1;
    case I::StEustaceMedal: return 2;
    case I::StGeorgeMedal: return 3;
    default: return 0;
  }
}

LocalizedStringID EquipmentItemTypeInfo::GetMedalNameID(EquipmentItemType medalType) {
  switch (medalType) {
    case I::StDavidMedal: return LocalizedStringID::UnitCustomise_Equipment_StDavidMedal;
    case I::StGeorgeMedal: return LocalizedStringID::UnitCustomise_Equipment_StGeorgeMedal;
    case I::StAndrewMedal: return LocalizedStringID::UnitCustomise_Equipment_StAndrewMedal;
    case I::StEustaceMedal: return LocalizedStringID::UnitCustomise_Equipment_StEustaceMedal;
    default: return LocalizedStringID::None;
  }
}

LocalizedStringID EquipmentItemTypeInfo::GetMedalDescriptionID(EquipmentItemType medalType) {
  switch (medalType) {
    case I::StDavidMedal: return LocalizedStringID::UnitCustomise_Equipment_StDavidMedal_Effect;
    case I::StGeorgeMedal: return LocalizedStringID::UnitCustomise_Equipment_StGeorgeMedal_Effect;
    case I::StAndrewMedal: return LocalizedStringID::UnitCustomise_Equipment_StAndrewMedal_Effect;
    case I::StEustaceMedal: return LocalizedStringID::UnitCustomise_Equipment_StEustaceMedal_Effect;
    default: return LocalizedStringID::None;
  }
}

// Tests an inclusive range, so the medals must stay adjacent in the enum, with StDavidMedal first
// and StEustaceMedal last.
bool EquipmentItemTypeInfo::IsMedal(EquipmentItemType itemType) {
  const auto v = static_cast<int32_t>(itemType);
  return v >= static_cast<int32_t>(I::StDavidMedal) && v <= static_cast<int32_t>(I::StEustaceMedal);
}

// A tab shows the silver sprite of its group, the same one GetEquipmentItemSpriteName gives for
// tier T3. Medals have no tab sprite.
std::optional<std::string> EquipmentItemTypeInfo::GetEquipmentSpriteName(EquipmentType equipmentType) {
  switch (equipmentType) {
    case EquipmentType::Weapon: return "RE_crafting_sword_silver";
    case EquipmentType::Armour: return "RE_crafting_breastplate_silver";
    case EquipmentType::Shield: return "RE_crafting_kiteshield_silver";
    case EquipmentType::RangeWeapon: return "RE_crafting_arrows_silver";
    default: return std::nullopt;
  }
}

std::optional<std::string> EquipmentItemTypeInfo::GetEquipmentItemSpriteName(EquipmentItemType itemType) {
  // Medals have no tiers, so they are settled by name before the tier arithmetic.
  switch (itemType) {
    case I::StDavidMedal: return "RE_crafting_medal_david";
    case I::StGeorgeMedal: return "RE_crafting_medal_george";
    case I::StAndrewMedal: return "RE_crafting_medal_andrew";
    case I::StEustaceMedal: return "RE_crafting_medal_eustace";
    default: break;
  }
  const auto v = static_cast<int32_t>(itemType);
  const char* stem = GroupStem(v);
  // For T2SuperiorShield, number 7, the tier is 6 % 4 = 2 and the grade is kGrades[1], giving
  // "RE_crafting_kiteshield_steel".
  const int32_t tier = (v - 1) % 4;  // 0 for T0 .. 3 for T3
  // T0 items have no grade name, and tier 0 would index before the array. For None the remainder
  // is -1, but its null stem already ends the call here.
  if (!stem || tier == 0) return std::nullopt;
  return std::string(stem) + kGrades[tier - 1];
}
