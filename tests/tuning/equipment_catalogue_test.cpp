/*
 * Pins the fixed tables that tie equipment items and equipment types to crafting sections, sprites
 * and text identifiers. Two of the tests walk a local table of rows and put the same key to
 * several lookup functions, with the key's name as the failure label. The middle test calls the
 * medal text lookups directly. The lookups are called on the class with no object or settings
 * record, so the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tuning/EquipmentTypeInfo.h"

namespace {

using I = EquipmentItemType;
using L = LocalizedStringID;
using std::nullopt;

// Every item: its crafting section, its index there and its sprite.
TEST(EquipmentCatalogue, ItemsNameTheirSectionIndexAndSprite) {
  // The sprite is optional so that an item without one stays distinct from an item whose sprite
  // name is an empty string.
  struct Row {
    I item;
    CraftingItemType section;
    int32_t index;
    std::optional<std::string> sprite;
  };
  // The index belongs to the kind of item, not to its tier: armour is 2 at T0, T1 and T3 alike. T0
  // items keep their section and index but have no sprite. The medals' indexes do not follow the
  // order of these rows, with Andrew at 0 and George at 3, so an index cannot be worked out from
  // an item's place in a list.
  const Row rows[] = {
      {I::None, CraftingItemType::None, 0, nullopt},
      {I::T0SuperiorArmour, CraftingItemType::Troopsequipments, 2, nullopt},
      {I::T1SuperiorArmour, CraftingItemType::Troopsequipments, 2, "RE_crafting_breastplate_iron"},
      {I::T3SuperiorArmour, CraftingItemType::Troopsequipments, 2, "RE_crafting_breastplate_silver"},
      {I::T0SuperiorShield, CraftingItemType::Troopsequipments, 1, nullopt},
      {I::T2SuperiorShield, CraftingItemType::Troopsequipments, 1, "RE_crafting_kiteshield_steel"},
      {I::T3SuperiorShield, CraftingItemType::Troopsequipments, 1, "RE_crafting_kiteshield_silver"},
      {I::T0SuperiorWeapon, CraftingItemType::Troopsequipments, 0, nullopt},
      {I::T1SuperiorWeapon, CraftingItemType::Troopsequipments, 0, "RE_crafting_sword_iron"},
      {I::T2SuperiorWeapon, CraftingItemType::Troopsequipments, 0, "RE_crafting_sword_steel"},
      {I::T0SuperiorRangeWeapon, CraftingItemType::Troopsequipments, 3, nullopt},
      {I::T1SuperiorRangeWeapon, CraftingItemType::Troopsequipments, 3, "RE_crafting_arrows_iron"},
      {I::T3SuperiorRangeWeapon, CraftingItemType::Troopsequipments, 3, "RE_crafting_arrows_silver"},
      {I::StDavidMedal, CraftingItemType::Medals, 1, "RE_crafting_medal_david"},
      {I::StGeorgeMedal, CraftingItemType::Medals, 3, "RE_crafting_medal_george"},
      {I::StAndrewMedal, CraftingItemType::Medals, 0, "RE_crafting_medal_andrew"},
      {I::StEustaceMedal, CraftingItemType::Medals, 2, "RE_crafting_medal_eustace"},
      {I::Count, CraftingItemType::None, 0, nullopt},
  };
  for (const Row& row : rows) {
    const auto name = std::string(engine::EnumNames<I>::name(row.item));
    EXPECT_EQ(EquipmentItemTypeInfo::GetEquipmentCraftItemType(row.item), row.section) << name;
    EXPECT_EQ(EquipmentItemTypeInfo::GetEquipmentCraftSectionIndex(row.item), row.index) << name;
    EXPECT_EQ(EquipmentItemTypeInfo::GetEquipmentItemSpriteName(row.item), row.sprite) << name;
    // The expected value comes from the section column, which tests both directions: an item in
    // the Medals section must be a medal, and an item in another section must not be.
    EXPECT_EQ(EquipmentItemTypeInfo::IsMedal(row.item), row.section == CraftingItemType::Medals) << name;
  }
}

TEST(EquipmentCatalogue, MedalsHaveANameAndAnEffectTextOtherItemsNone) {
  EXPECT_EQ(EquipmentItemTypeInfo::GetMedalNameID(I::StGeorgeMedal), L::UnitCustomise_Equipment_StGeorgeMedal);
  EXPECT_EQ(EquipmentItemTypeInfo::GetMedalDescriptionID(I::StGeorgeMedal),
            L::UnitCustomise_Equipment_StGeorgeMedal_Effect);
  EXPECT_EQ(EquipmentItemTypeInfo::GetMedalDescriptionID(I::StAndrewMedal),
            L::UnitCustomise_Equipment_StAndrewMedal_Effect);
  // Asking for the medal text of a weapon or of no item is allowed and gives L::None, so callers
  // need no IsMedal test first.
  EXPECT_EQ(EquipmentItemTypeInfo::GetMedalNameID(I::T3SuperiorWeapon), L::None);
  EXPECT_EQ(EquipmentItemTypeInfo::GetMedalDescriptionID(I::None), L::None);
}

TEST(EquipmentCatalogue, EquipmentTypesHaveTheirSilverSpriteNameAndDescription) {
  struct Row {
    EquipmentType type;
    std::optional<std::string> sprite;
    L name, description;
  };
  // The description identifiers do not follow from the name identifiers by one rule (Armour goes
  // with ArmourWeapon_Description), so each pair is spelled out. Medal uses one identifier for
  // both texts and has no sprite, while None yields empty answers instead of an error.
  const Row rows[] = {
      {EquipmentType::Weapon, "RE_crafting_sword_silver", L::Crafting_ChooseItem_Weapon,
       L::Crafting_ChooseItem_Weapon_Description},
      {EquipmentType::Armour, "RE_crafting_breastplate_silver", L::Crafting_ChooseItem_Armour,
       L::Crafting_ChooseItem_ArmourWeapon_Description},
      {EquipmentType::Shield, "RE_crafting_kiteshield_silver", L::Crafting_ChooseItem_Shield,
       L::Crafting_ChooseItem_SheildWeapon_Description},
      {EquipmentType::RangeWeapon, "RE_crafting_arrows_silver", L::Crafting_ChooseItem_RangedWeapon,
       L::Crafting_ChooseItem_RangedWeapon_Description},
      {EquipmentType::Medal, nullopt, L::Crafting_ChooseItem_Medals, L::Crafting_ChooseItem_Medals},
      {EquipmentType::None, nullopt, L::None, L::None},
  };
  for (const Row& row : rows) {
    const auto name = std::string(engine::EnumNames<EquipmentType>::name(row.type));
    // The sprite lookup by type sits in EquipmentItemTypeInfo, next to the one by item, while the
    // two text lookups below belong to EquipmentTypeInfo.
    EXPECT_EQ(EquipmentItemTypeInfo::GetEquipmentSpriteName(row.type), row.sprite) << name;
    EXPECT_EQ(EquipmentTypeInfo::GetEquipmentTypeNameID(row.type), row.name) << name;
    EXPECT_EQ(EquipmentTypeInfo::GetEquipmentTypeDescriptionID(row.type), row.description) << name;
  }
  EXPECT_EQ(EquipmentItemTypeInfo::GetCraftingBraceletSpriteName(), "RE_crafting_bracelet");
  EXPECT_EQ(EquipmentItemTypeInfo::GetCraftingBraceletPortraitSpriteName(), "RE_crafting_bracelet_portrait");
}

}  // namespace
