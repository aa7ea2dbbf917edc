#pragma once
// What the crafting and army panels call the equipment types and items,
// how they describe them and which sprite shows them. Constant tables only:
// values outside a table give None, no sprite or false.
#include <optional>
#include <string>

#include "text/LocalizedStringID.h"
#include "tuning/CraftingItemType.h"
#include "tuning/EquipmentItemType.h"
#include "tuning/EquipmentType.h"

class EquipmentTypeInfo {
 public:
  // None for a type without a crafting name.
  static LocalizedStringID GetEquipmentTypeNameID(EquipmentType equipmentType);
  static LocalizedStringID GetEquipmentTypeDescriptionID(EquipmentType equipmentType);
};

class EquipmentItemTypeInfo {
 public:
  // The crafting menu section an item is crafted in: the superior items are
  // troop equipment, the medals medals.
  static CraftingItemType GetEquipmentCraftItemType(EquipmentItemType itemType);
  // The item's index in its crafting menu section (0 outside the items).
  static int32_t GetEquipmentCraftSectionIndex(EquipmentItemType itemType);
  // None for an item that is no medal.
  static LocalizedStringID GetMedalNameID(EquipmentItemType medalType);
  // The medal's effect text; its {0} takes the medal's value.
  static LocalizedStringID GetMedalDescriptionID(EquipmentItemType medalType);
  static bool IsMedal(EquipmentItemType itemType);
  // The silver item of the equipment type.
  static std::optional<std::string> GetEquipmentSpriteName(EquipmentType equipmentType);
  // The iron, steel and silver items of the T1..T3 tiers and the medals; the
  // T0 items have no sprite.
  static std::optional<std::string> GetEquipmentItemSpriteName(EquipmentItemType itemType);
  static std::string GetCraftingBraceletSpriteName() { return "RE_crafting_bracelet"; }
  static std::string GetCraftingBraceletPortraitSpriteName() { return "RE_crafting_bracelet_portrait"; }
};
