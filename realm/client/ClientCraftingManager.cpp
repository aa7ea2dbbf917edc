/*
 * Keeps the crafting item of each grid cell on the client and turns crafting results into coloured
 * text, sprite names and title ids. RegisterCraftingItemInGame fills ActiveCraftingItems, while
 * UnlockCraftingItem and ClearAllCraftingItemsInProgress take entries out under conditions. The
 * presentation methods leave that map alone: they choose by item type and, for troop equipment, by
 * the equipment type behind the item index. GetBonusStringForQuality links the two halves by
 * working out an item's quality and number and handing them to the formatter.
 */
#include "realm/client/ClientCraftingManager.h"

#include <cstdio>

#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "shell/LanguageManager.h"
#include "tuning/EquipmentTypeInfo.h"

namespace ZarizadirEzoder {

ClientCraftingManager::ClientCraftingManager(ClientRealmState* realmState)
    : CraftingManager(realmState), m_clientRealmState(realmState) {}

// Accepts any request and changes nothing; the cell's entry is made by RegisterCraftingItemInGame.
bool ClientCraftingManager::StartCraftStage(CraftingType, VorudizovEdade::GridCell*, CraftingItemType, int32_t) {
  return true;
}

void ClientCraftingManager::RegisterCraftingItemInGame(VorudizovEdade::GridCell* gridCell,
                                                       const VorudizovEdade::CraftingItem& craftingItem) {
  // Replaces an item already held for the cell, where a plain insert would keep the old one.
  ActiveCraftingItems.insert_or_assign(gridCell, craftingItem);
}

void ClientCraftingManager::ClearAllCraftingItemsInProgress(VorudizovEdade::RealmState*) {
  const ClientRealmServices* services = m_clientRealmState ? m_clientRealmState->Services() : nullptr;
  const IRealmPanelManager* panels = services ? services->PanelManager() : nullptr;
  // While the panel is starting a craft the whole map is kept, not just one cell's entry. Without
  // a realm state, services or panel manager nothing holds the clearing back.
  if (panels && panels->IsCraftingItemPanelStartingCraft()) return;
  ActiveCraftingItems.clear();
}

void ClientCraftingManager::UnlockCraftingItem(const VorudizovEdade::GridCell* cell) {
  // The cast only serves the lookup, as the map is keyed by non-const pointers; the cell itself is
  // not modified.
  const auto it = ActiveCraftingItems.find(const_cast<VorudizovEdade::GridCell*>(cell));
  // An item is dropped only while it is still at stage 0 and its cell is not crafting; one that
  // has reached a later stage stays.
  if (it == ActiveCraftingItems.end() || it->second.CurrentStageIndex != 0 || IsCellCurrentlyCrafting(cell)) return;
  ActiveCraftingItems.erase(it);
}

bool ClientCraftingManager::IsCellDoneCrafting(const VorudizovEdade::GridCell* cell) const {
  const VorudizovEdade::CraftingItem* item = GetCraftingItem(cell);
  return item && item->IsDoneCrafting();
}

// ---- presentation ----

namespace {

// Guards the calls to GetEquipmentTypeFromIndex, so an index outside 0 to 3 gets an empty string
// or a None title instead of a lookup.
bool IsTroopEquipmentIndex(int32_t itemIndex) { return itemIndex >= 0 && itemIndex <= 3; }

int32_t ColourByte(float channel) {
  const float scaled = channel * 255.0f;
  // Written as a negated comparison so that NaN also gives 0; converting NaN to an integer would
  // be undefined. Fractions are cut off: 0.5 scales to 127.5 and gives 127.
  if (!(scaled > 0.0f)) return 0;
  return scaled >= 255.0f ? 255 : static_cast<int32_t>(scaled);
}

}  // namespace

// Until the interface settings are loaded, the four known qualities use a default-constructed
// colour. Any other value gives magenta, loaded or not.
engine::Color ClientCraftingManager::GetCraftingQualityColor(CraftingQualityType quality) {
  const ClientRealmUISetup* ui = ClientRealm::RealmUISettings().get();
  switch (quality) {
    case CraftingQualityType::Failed: return ui ? ui->CraftingFailedColor : engine::Color{};
    case CraftingQualityType::Normal: return ui ? ui->CraftingNormalColor : engine::Color{};
    case CraftingQualityType::Good: return ui ? ui->CraftingGoodColor : engine::Color{};
    case CraftingQualityType::Perfect: return ui ? ui->CraftingPerfectColor : engine::Color{};
    default: return engine::Color(1, 0, 1, 1);
  }
}

std::string ClientCraftingManager::StartUIColor(const engine::Color& colour) {
  // The code takes eight characters and a terminator, since ColourByte keeps each channel to two
  // hex digits. Red 1, green 0.5 and blue 0 give [FF7F00].
  char text[16];
  std::snprintf(text, sizeof text, "[%02X%02X%02X]", ColourByte(colour.r), ColourByte(colour.g), ColourByte(colour.b));
  return text;
}

// The leading blank is part of the result, so callers can append it straight after the number;
// with no suffix nothing is left dangling.
std::string ClientCraftingManager::GetWeaponString(int32_t itemIndex) {
  if (!IsTroopEquipmentIndex(itemIndex)) return "";
  switch (VorudizovEdade::CraftingItem::GetEquipmentTypeFromIndex(itemIndex)) {
    case EquipmentType::Weapon: return " <Attack>";
    case EquipmentType::Armour:
    case EquipmentType::Shield: return " <Defence>";
    case EquipmentType::RangeWeapon: return " <Ranged>";
    default: return "";
  }
}

std::string ClientCraftingManager::GetEquipmentBonusStringForQualityItem(CraftingItemType type, int32_t itemIndex,
                                                                         CraftingQualityType quality, int32_t bonus,
                                                                         const LanguageManager& language) {
  const std::string c = StartUIColor(GetCraftingQualityColor(quality));
  const std::string n = std::to_string(bonus);
  const std::string e = EndUIColor();
  // Only troop equipment gets a plus sign and a suffix: a weapon with bonus 5 reads +5 <Attack>
  // between the colour codes. Types not listed give the codes alone, without the number.
  switch (type) {
    case CraftingItemType::Troopsequipments: return c + "+" + n + e + GetWeaponString(itemIndex) + e;
    case CraftingItemType::Medals: return c + n + e + e;
    case CraftingItemType::MilitaryUnit:
      return c + n + " " + std::string(language.GetLocalizedString(LocalizedStringID::ArmySetup_Header_EXP)) + e + e;
    case CraftingItemType::BattleConsumable: return c + n + e;
    default: return c + e;
  }
}

// Needs no LanguageManager, and so has no case for MilitaryUnit or BattleConsumable: both give
// only the colour codes, unlike in GetEquipmentBonusStringForQualityItem.
std::string ClientCraftingManager::GetEquipmentBonusStringForQuality(CraftingItemType type, int32_t itemIndex,
                                                                     CraftingQualityType quality, int32_t bonus) {
  const std::string c = StartUIColor(GetCraftingQualityColor(quality));
  const std::string e = EndUIColor();
  switch (type) {
    case CraftingItemType::Troopsequipments:
      return c + "+" + std::to_string(bonus) + e + GetWeaponString(itemIndex) + c + e;
    case CraftingItemType::Medals: return c + std::to_string(bonus) + e + e;
    default: return c + e;
  }
}

std::string ClientCraftingManager::GetBonusStringForQuality(const VorudizovEdade::CraftingItem& item) const {
  const CraftingQualityType quality = GetCraftingQuality(item);
  // Medals show the amount held in the item itself; other types show the bonus worked out from the
  // item by GetCraftingQualityBonus.
  const int32_t shown = item.Type == CraftingItemType::Medals ? item.BonusLeft : GetCraftingQualityBonus(item);
  return GetEquipmentBonusStringForQuality(item.Type, item.ItemIndex, quality, shown);
}

std::optional<std::string> ClientCraftingManager::GetEquipmentItemSpriteName(EquipmentType equipmentType,
                                                                              CraftingQualityType quality) {
  const auto q = static_cast<int32_t>(quality);
  // Only quality values 1 to 3 have a sprite here, and the number is passed on as it is to pick
  // the crafted item type. An empty result means there is no sprite to show.
  if (q < 1 || q > 3) return std::nullopt;
  switch (equipmentType) {
    case EquipmentType::Weapon:
    case EquipmentType::Armour:
    case EquipmentType::Shield:
    case EquipmentType::RangeWeapon:
      return EquipmentItemTypeInfo::GetEquipmentItemSpriteName(
          CraftingManager::GetCraftedEquipmentItemTypeForQuality(equipmentType, q));
    default: return std::nullopt;
  }
}

// Pairs with GetTroopsEquipmentQualityTitle: a new equipment type needs a case in both, or its
// titles come out as None.
LocalizedStringID ClientCraftingManager::GetCraftedTroopsEquipmentHeaderTitle(int32_t itemIndex) {
  if (!IsTroopEquipmentIndex(itemIndex)) return LocalizedStringID::None;
  switch (VorudizovEdade::CraftingItem::GetEquipmentTypeFromIndex(itemIndex)) {
    case EquipmentType::Weapon: return LocalizedStringID::Crafting_Title_WeaponCrafted;
    case EquipmentType::Shield: return LocalizedStringID::Crafting_Title_ShieldCrafted;
    case EquipmentType::Armour: return LocalizedStringID::Crafting_Title_ArmourCrafted;
    case EquipmentType::RangeWeapon: return LocalizedStringID::Crafting_Title_RangedWeaponCrafted;
    default: return LocalizedStringID::None;
  }
}

LocalizedStringID ClientCraftingManager::GetTroopsEquipmentQualityTitle(int32_t itemIndex) {
  if (!IsTroopEquipmentIndex(itemIndex)) return LocalizedStringID::None;
  switch (VorudizovEdade::CraftingItem::GetEquipmentTypeFromIndex(itemIndex)) {
    case EquipmentType::Weapon: return LocalizedStringID::Crafting_WeaponQuality;
    case EquipmentType::Shield: return LocalizedStringID::Crafting_ShieldQuality;
    case EquipmentType::Armour: return LocalizedStringID::Crafting_ArmourQuality;
    case EquipmentType::RangeWeapon: return LocalizedStringID::Crafting_RangedWeaponQuality;
    default: return LocalizedStringID::None;
  }
}

// itemIndex matters only for troop equipment; the other types have one title each.
LocalizedStringID ClientCraftingManager::GetCraftedHeaderTitle(CraftingItemType type, int32_t itemIndex) {
  switch (type) {
    case CraftingItemType::Troopsequipments: return GetCraftedTroopsEquipmentHeaderTitle(itemIndex);
    case CraftingItemType::Medals: return LocalizedStringID::Crafting_Title_MedalCrafted;
    case CraftingItemType::MilitaryUnit: return LocalizedStringID::Crafting_Title_UnitBannerCrafted;
    case CraftingItemType::BattleConsumable: return LocalizedStringID::Crafting_Title_AmuletCrafted;
    default: return LocalizedStringID::None;
  }
}

LocalizedStringID ClientCraftingManager::GetQualityTitle(CraftingItemType type, int32_t itemIndex) {
  switch (type) {
    case CraftingItemType::Troopsequipments: return GetTroopsEquipmentQualityTitle(itemIndex);
    // Medals are titled by quantity rather than quality, in line with the bonus strings, which
    // show their number without a plus sign.
    case CraftingItemType::Medals: return LocalizedStringID::Crafting_MedalQuantity;
    case CraftingItemType::MilitaryUnit: return LocalizedStringID::Crafting_UnitBannerQuality;
    case CraftingItemType::BattleConsumable: return LocalizedStringID::Crafting_AmuletQuality;
    default: return LocalizedStringID::None;
  }
}

}  // namespace ZarizadirEzoder
