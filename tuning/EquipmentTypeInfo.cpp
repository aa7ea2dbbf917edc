#include "tuning/EquipmentTypeInfo.h"

LocalizedStringID EquipmentTypeInfo::GetEquipmentTypeNameID(EquipmentType equipmentType) {
  switch (equipmentType) {
    case EquipmentType::Weapon: return LocalizedStringID::Crafting_ChooseItem_Weapon;
    case EquipmentType::Armour: return LocalizedStringID::Crafting_ChooseItem_Armour;
    case EquipmentType::Shield: return LocalizedStringID::Crafting_ChooseItem_Shield;
    case EquipmentType::RangeWeapon: return LocalizedStringID::Crafting_ChooseItem_RangedWeapon;
    case EquipmentType::Medal: return LocalizedStringID::Crafting_ChooseItem_Medals;
    default: return LocalizedStringID::None;
  }
}

LocalizedStringID EquipmentItemTypeInfo::GetMedalNameID(EquipmentItemType medalType) {
  switch (medalType) {
    case EquipmentItemType::StDavidMedal: return LocalizedStringID::UnitCustomise_Equipment_StDavidMedal;
    case EquipmentItemType::StGeorgeMedal: return LocalizedStringID::UnitCustomise_Equipment_StGeorgeMedal;
    case EquipmentItemType::StAndrewMedal: return LocalizedStringID::UnitCustomise_Equipment_StAndrewMedal;
    case EquipmentItemType::StEustaceMedal: return LocalizedStringID::UnitCustomise_Equipment_StEustaceMedal;
    default: return LocalizedStringID::None;
  }
}
