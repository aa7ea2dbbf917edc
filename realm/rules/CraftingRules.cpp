/*
 * Prices crafting stages, rates the finished item and turns the rating into a bonus or gold, with
 * the numbers taken from the battle system settings. The items in progress live in one ordered map
 * keyed by cell, which the lookups, the setters and the state stream share.
 * SetBattleSystemSettings has to be called before a price or rating that needs the tuning, since
 * Settings throws without it. Running stages, registering and clearing items are left to the
 * derived class, and reading the stream goes through those overrides. The reader and the writer
 * must keep the same order of fields.
 */
#include "realm/rules/CraftingRules.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/model/RealmState.h"
#include "realm/model/StreamWords.h"
#include "base/TextReader.h"
#include "base/ParsingHelpers.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/EquipmentTypeInfo.h"
#include "tuning/UnitTypeInfo.h"

namespace VorudizovEdade {

namespace {

// Turns a missing array or a bad index in the tuning into an exception that names the setting. The
// signed 64-bit index lets a negative value be recognised before the conversion to an unsigned
// size.
template <class T>
const T& Entry(const CommaArray<T>& array, int64_t index, const char* what) {
  if (!array) throw std::out_of_range(std::string(what) + " is missing");
  if (index < 0 || static_cast<uint64_t>(index) >= array->size())
    throw std::out_of_range(std::string(what) + " index out of range");
  return (*array)[static_cast<size_t>(index)];
}

// Complements Entry: an index can be within the array while the slot it points to holds null.
template <class T>
const T& Present(const std::unique_ptr<T>& entry, const char* what) {
  if (!entry) throw std::out_of_range(std::string(what) + " entry is missing");
  return *entry;
}

const BattleSystemSetup::CraftingSetup& Crafting(const BattleSystemSetup& settings) {
  return Present(settings.CraftingSettings, "CraftingSettings");
}

// The percent value of the crafting type's chance entry.
int32_t ChanceValue(const BattleSystemSetup::CraftingSetup& crafting, CraftingType craftingType) {
  return Present(Entry(crafting.CraftingChanceValues, static_cast<int32_t>(craftingType), "CraftingChanceValues"),
                 "CraftingChanceValues")
      .Value;
}

}  // namespace

// ---- items ----

EquipmentType CraftingItem::GetEquipmentTypeFromIndex(int32_t index) {
  // This is the order of the crafting choices and must not be replaced by a cast to EquipmentType.
  // Stored item indexes depend on it.
  switch (index) {
    case 0: return EquipmentType::Weapon;
    case 1: return EquipmentType::Shield;
    case 2: return EquipmentType::Armour;
    case 3: return EquipmentType::RangeWeapon;
    default: throw std::out_of_range("index");
  }
}

EquipmentItemType CraftingItem::GetMedalType(int32_t index) {
  switch (index) {
    case 0: return EquipmentItemType::StAndrewMedal;
    case 1: return EquipmentItemType::StDavidMedal;
    case 2: return EquipmentItemType::StEustaceMedal;
    case 3: return EquipmentItemType::StGeorgeMedal;
    default: return EquipmentItemType::None;
  }
}

LocalizedStringID CraftingItem::GetNameID(CraftingItemType craftingItemType, int32_t index) {
  // The meaning of the index follows the item type: a position in the equipment or medal list, or
  // directly a UnitType value. For the consumable it is ignored.
  switch (craftingItemType) {
    case CraftingItemType::Troopsequipments:
      return EquipmentTypeInfo::GetEquipmentTypeNameID(GetEquipmentTypeFromIndex(index));
    case CraftingItemType::Medals: return EquipmentItemTypeInfo::GetMedalNameID(GetMedalType(index));
    case CraftingItemType::MilitaryUnit: return UnitTypeInfo::GetNameLocalizedStringID(static_cast<UnitType>(index));
    case CraftingItemType::BattleConsumable: return LocalizedStringID::Crafting_ChooseItem_Amulet;
    default: return LocalizedStringID::None;
  }
}

// ---- items on cells ----

const CraftingItem* CraftingManager::GetCraftingItem(const GridCell* cell) const {
  // The map is keyed by non-const pointers, so the const is cast away for the lookup; the cell
  // serves as a key and is not changed.
  auto it = ActiveCraftingItems.find(const_cast<GridCell*>(cell));
  return it == ActiveCraftingItems.end() ? nullptr : &it->second;
}

GridCell* CraftingManager::ActiveCraftingCell() const {
  // The ordered map keeps insertion order, so this is the item that was added earliest among those
  // still present.
  return ActiveCraftingItems.empty() ? nullptr : ActiveCraftingItems.begin()->first;
}

bool CraftingManager::IsCellCurrentlyCrafting(const GridCell* cell) const {
  // An item alone is not enough: it stays on the cell while no crafting action is running, for
  // example between two stages. Without a realm the answer is false.
  return HasCraftingItemOnCell(cell) && m_realmState && m_realmState->CellHasActiveAction(cell, ::CellActionType::Crafting);
}

bool CraftingManager::IsCraftingUnit(::UnitType unitType) const {
  return std::any_of(ActiveCraftingItems.begin(), ActiveCraftingItems.end(), [&](const auto& entry) {
    // The type has to be tested along with the index, because the same number means something else
    // for other items: index 2 of a medal is not unit 2.
    return entry.second.Type == CraftingItemType::MilitaryUnit &&
           entry.second.ItemIndex == static_cast<int32_t>(unitType);
  });
}

void CraftingManager::SetCraftingItemToCell(GridCell* gridCell, CraftingItemType craftingItemType,
                                            int32_t itemIndex) {
  // A fresh item starts at stage 0 with zeroed results, so calling this for a cell in the middle
  // of crafting discards its progress. A cell already in the map keeps its place in the order.
  ActiveCraftingItems.insert_or_assign(gridCell, CraftingItem(craftingItemType, itemIndex));
}

void CraftingManager::ClearCraftingItemFromCell(const GridCell* gridCell) {
  // Does nothing when the cell has no item.
  ActiveCraftingItems.erase(const_cast<GridCell*>(gridCell));
}

// ---- costs ----

const BattleSystemSetup& CraftingManager::Settings() const {
  // The settings are held by a plain pointer and not owned, so they must outlive their use here.
  if (!m_battleSystemSettings) throw std::out_of_range("crafting needs the battle system settings");
  return *m_battleSystemSettings;
}

int32_t CraftingManager::GetCraftingItemGoldCost(CraftingItemType craftingItemType, int32_t itemIndex) const {
  switch (craftingItemType) {
    case CraftingItemType::Troopsequipments:
      return GetEquipmentTypeCost(CraftingItem::GetEquipmentType(itemIndex));
    case CraftingItemType::Medals: return Settings().GetEquipmentCost(CraftingItem::GetMedalType(itemIndex));
    case CraftingItemType::MilitaryUnit: {
      const BattleSystemSetup::UnitSetup* unit = Settings().GetUnitSetup(static_cast<UnitType>(itemIndex), 0);
      // A unit without a setup costs 0 and does not throw.
      return unit ? unit->PurchaseCost : 0;
    }
    case CraftingItemType::BattleConsumable: return Settings().GetConsumableCost(ConsumableType::FieldBlacksmith);
    default: return 0;
  }
}

// The price is that of the T1Superior item of the kind, whatever quality the crafting later
// yields.
int32_t CraftingManager::GetEquipmentTypeCost(EquipmentType equipmentType) const {
  EquipmentItemType item = EquipmentItemType::None;
  switch (equipmentType) {
    case EquipmentType::Weapon: item = EquipmentItemType::T1SuperiorWeapon; break;
    case EquipmentType::Armour: item = EquipmentItemType::T1SuperiorArmour; break;
    case EquipmentType::Shield: item = EquipmentItemType::T1SuperiorShield; break;
    case EquipmentType::RangeWeapon: item = EquipmentItemType::T1SuperiorRangeWeapon; break;
    default: break;
  }
  return Settings().GetEquipmentCost(item);
}

int32_t CraftingManager::GetCraftingMaterialCostValue(CraftingType craftingType,
                                                      CraftingItemType craftingItemType) const {
  const auto& crafting = Crafting(Settings());
  // Missing tables give 0 here, whereas GetCraftingCost throws for them.
  if (!crafting.Crafts || !crafting.CraftingChanceValues) return 0;
  // Looks at the first four entries at most and finds the craft by its Type field, not by its
  // position; null entries are skipped.
  const size_t count = std::min<size_t>(4, crafting.Crafts->size());
  for (size_t i = 0; i < count; ++i) {
    const auto& craft = (*crafting.Crafts)[i];
    if (!craft || craft->Type != craftingItemType) continue;
    const float value = static_cast<float>(ChanceValue(crafting, craftingType));
    // The fraction is cut off: a chance value of 50 and a material count of 5 give 2.5 and so cost
    // 2.
    return static_cast<int32_t>(value / 100.0f * static_cast<float>(craft->CraftingMaterialCount));
  }
  return 0;
}

// A stage costs two things: an amount of the resource assigned to that stage, and crafting
// material. Here the craft is found by position, so the order of Crafts has to follow
// CraftingItemType.
ConstructionCost CraftingManager::GetCraftingCost(CraftingType craftingType, CraftingItemType craftingItemType,
                                                  int32_t itemIndex, int32_t stage) const {
  const int32_t gold = GetCraftingItemGoldCost(craftingItemType, itemIndex);
  const auto& crafting = Crafting(Settings());
  const auto& craft = Present(Entry(crafting.Crafts, static_cast<int32_t>(craftingItemType), "Crafts"), "Crafts");
  // Stages run from 0 to 4, and a higher number uses the entry of the last one. The clamp works
  // upwards only; a negative stage throws in Entry.
  const ::ResourceType resource = Entry(crafting.StageResources, std::min(stage, 4), "StageResources");
  const float value = static_cast<float>(ChanceValue(crafting, craftingType));
  // Multiplying as unsigned makes an overflow wrap around, where signed overflow would be
  // undefined behaviour. As an example, gold 200 with a multiplier of 3 gives 600, and a chance
  // value of 50 makes the amount 300.
  const auto product = static_cast<int32_t>(static_cast<uint32_t>(craft.GoldCostMulitplier) * static_cast<uint32_t>(gold));
  const auto amount = static_cast<int32_t>(value / 100.0f * static_cast<float>(product));
  return ConstructionCost(resource, amount, ::ResourceType::CraftingMaterial,
                          GetCraftingMaterialCostValue(craftingType, craftingItemType));
}

// ---- quality and value ----

CraftingQualityType CraftingManager::GetCraftingQuality(const CraftingItem& item) const {
  // Stages not yet played hold 0, so an unfinished item is rated by what it has gathered so far.
  float sum = 0.0f;
  for (float result : item.StageResults) sum += result;
  const auto& crafting = Crafting(Settings());
  for (int32_t i = 0; i < 3; ++i) {
    const auto& boundary = Present(Entry(crafting.CraftResultBoundaries, i, "CraftResultBoundaries"),
                                   "CraftResultBoundaries");
    // The first boundary above the sum decides, so the boundaries need to ascend. With 10, 20 and
    // 30, a sum of 19 gives index 1, while 20 is no longer below the second boundary and gives
    // index 2. The index is cast to the quality, which ties the boundaries to the order of that
    // enum. A sum that reaches the third boundary is Perfect.
    if (sum < static_cast<float>(boundary.Value)) return static_cast<CraftingQualityType>(i);
  }
  return CraftingQualityType::Perfect;
}

int32_t CraftingManager::GetCraftingQualityBonus(const CraftingItem& item) const {
  // The quality is worked out anew from the stage results at each call and is not stored in the
  // item.
  return GetCraftingQualityBonus(item.Type, item.ItemIndex, GetCraftingQuality(item));
}

int32_t CraftingManager::GetCraftingQualityBonus(CraftingItemType itemType, int32_t itemIndex,
                                                 CraftingQualityType quality) const {
  // A failed item has no bonus, and this is answered before the settings are needed.
  if (quality == CraftingQualityType::Failed) return 0;
  // Other values are rejected here, so the default case of the last switch can only mean Perfect.
  if (quality != CraftingQualityType::Normal && quality != CraftingQualityType::Good &&
      quality != CraftingQualityType::Perfect)
    throw std::out_of_range("unknown craft result type: " +
                            std::string(engine::EnumNames<CraftingQualityType>::name(quality)));
  // Equipment takes its bonus from the value of the concrete item of that quality; the other kinds
  // read it from their craft entry.
  if (itemType == CraftingItemType::Troopsequipments)
    return Settings().GetEquipmentValue(BattleSystemSetup::GetEquipmentItemType(
        CraftingItem::GetEquipmentType(itemIndex), static_cast<int32_t>(quality)));
  const auto& crafting = Crafting(Settings());
  const auto& craft = Present(Entry(crafting.Crafts, static_cast<int32_t>(itemType), "Crafts"), "Crafts");
  switch (quality) {
    case CraftingQualityType::Normal: return craft.Quality1;
    case CraftingQualityType::Good: return craft.Quality2;
    default: return craft.Quality3;
  }
}

// Failed throws here, unlike in the bonus lookup, so a caller has to rule it out first. With a
// base of 50 gold, Normal brings 50, Good 100 and Perfect 150.
int32_t CraftingManager::GetGoldSellingValue(CraftingQualityType resultType) const {
  const int32_t gold = Crafting(Settings()).Gold;
  int32_t factor = 0;
  switch (resultType) {
    case CraftingQualityType::Normal: factor = 1; break;
    case CraftingQualityType::Good: factor = 2; break;
    case CraftingQualityType::Perfect: factor = 3; break;
    default: throw std::out_of_range("resultType");
  }
  return static_cast<int32_t>(static_cast<uint32_t>(gold) * static_cast<uint32_t>(factor));
}

EquipmentItemType CraftingManager::GetCraftedEquipmentItemTypeForQuality(EquipmentType equipmentType,
                                                                         int32_t quality) {
  // The offsets rest on the numbering of EquipmentItemType, where the three qualities of a kind
  // stand in a row: armour 2 to 4, shields 6 to 8, weapons 10 to 12, range weapons 14 to 16.
  // Renumbering that enum would return wrong items without an error. A bad quality and a bad kind
  // throw the same exception.
  if (quality >= 1 && quality <= 3) {
    switch (equipmentType) {
      case EquipmentType::Weapon: return static_cast<EquipmentItemType>(quality + 9);
      case EquipmentType::Armour: return static_cast<EquipmentItemType>(quality + 1);
      case EquipmentType::Shield: return static_cast<EquipmentItemType>(quality + 5);
      case EquipmentType::RangeWeapon: return static_cast<EquipmentItemType>(quality + 13);
      default: break;
    }
  }
  throw std::out_of_range("equipmentType");
}

// ---- state section 'L' ----

void CraftingManager::DeserializeCraftingManager(VorudizovEdade::RealmState* realmState, TextReader& reader) {
  // Clears first, so the stream replaces the items in progress and does not add to them.
  ClearAllCraftingItemsInProgress(realmState);
  const int32_t count = StreamWords::ReadCount(reader, "crafting items");
  // Without a realm or a grid the loop still runs, so that the words are consumed, but no item is
  // registered.
  const VorudizovEdade::HexGrid* grid = realmState ? realmState->HexGrid() : nullptr;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t x = ParsingHelpers::ReadInt(reader);
    const int32_t y = ParsingHelpers::ReadInt(reader);
    CraftingItem item;
    item.Type = StreamWords::ReadValue<CraftingItemType>(reader, 0, static_cast<int32_t>(CraftingItemType::None),
                                                         "crafting item type");
    item.ItemIndex = ParsingHelpers::ReadInt(reader);
    item.CurrentStageIndex = ParsingHelpers::ReadInt(reader);
    item.HasSeenResult = ParsingHelpers::ReadBool(reader);
    item.HasSeenReward = ParsingHelpers::ReadBool(reader);
    item.LastCraftingType = StreamWords::ReadValue<CraftingType>(
        reader, 0, static_cast<int32_t>(CraftingType::MasterCraft), "crafting type");
    for (float& result : item.StageResults) result = static_cast<float>(ParsingHelpers::ReadInt(reader));
    item.BonusLeft = ParsingHelpers::ReadInt(reader);
    GridCell* cell = grid ? grid->GetCell(x, y) : nullptr;
    // Tested only after the last word of the item is read, so a dropped item leaves the reader at
    // the start of the next one. The item goes in through the virtual call, which lets the derived
    // class take part.
    if (cell && cell->IsBlacksmith()) RegisterCraftingItemInGame(cell, item);
  }
}

std::string CraftingManager::SerializeCraftingManager() const {
  std::string text;
  // The count has to match the number of items that follow, since the reader loops by it. Map
  // order is kept, so the first item stays first when the items are registered again in turn.
  ParsingHelpers::WriteInt(text, static_cast<int64_t>(ActiveCraftingItems.size()));
  for (const auto& [cell, item] : ActiveCraftingItems) {
    ParsingHelpers::WriteInt(text, cell->X);
    ParsingHelpers::WriteInt(text, cell->Y);
    // Enums are written by name, so renaming an enumerator changes the stream.
    ParsingHelpers::WriteWord(text, engine::EnumNames<CraftingItemType>::name(item.Type));
    ParsingHelpers::WriteInt(text, item.ItemIndex);
    ParsingHelpers::WriteInt(text, item.CurrentStageIndex);
    ParsingHelpers::WriteBool(text, item.HasSeenResult);
    ParsingHelpers::WriteBool(text, item.HasSeenReward);
    ParsingHelpers::WriteWord(text, engine::EnumNames<CraftingType>::name(item.LastCraftingType));
    // Results are written as whole numbers with the fraction cut off, 7.9 as 7. The clamp keeps
    // them within 32 bits; its upper bound is the largest float below 2 to the power of 31, as
    // 2147483647 itself has no exact float.
    for (float result : item.StageResults)
      ParsingHelpers::WriteInt(text, static_cast<int64_t>(std::clamp(result, -2147483648.0f, 2147483520.0f)));
    ParsingHelpers::WriteInt(text, item.BonusLeft);
  }
  return text;
}

}  // namespace VorudizovEdade
