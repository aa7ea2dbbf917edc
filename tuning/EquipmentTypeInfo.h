#pragma once
// The text identifiers of the equipment types and of the medals, as the
// crafting panels name them.
#include "text/LocalizedStringID.h"
#include "tuning/EquipmentItemType.h"
#include "tuning/EquipmentType.h"

class EquipmentTypeInfo {
 public:
  // None for a type without a crafting name.
  static LocalizedStringID GetEquipmentTypeNameID(EquipmentType equipmentType);
};

class EquipmentItemTypeInfo {
 public:
  // None for an item that is no medal.
  static LocalizedStringID GetMedalNameID(EquipmentItemType medalType);
};
