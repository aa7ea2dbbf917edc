#pragma once
// Crafting on a blacksmith: one item at a time runs through five stages,
// each paid for and giving a whole-number result; the sum of the results
// decides the item's quality, and the quality its bonus or its selling
// gold. The manager keeps the item in progress on each blacksmith cell and
// holds the cost, quality and bonus rules of the crafting tuning. The server
// runs the stages; the client reads the items from the state stream.
#include <array>
#include <cstdint>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/core/enum_names.h"
#include "text/LocalizedStringID.h"
#include "tuning/ConstructionCost.h"
#include "tuning/CraftingItemType.h"
#include "tuning/CraftingQualityType.h"
#include "tuning/EquipmentItemType.h"
#include "tuning/EquipmentType.h"
#include "tuning/UnitType.h"

class BattleSystemSetup;
class TextReader;

namespace VorudizovEdade {

class GridCell;
class RealmState;

#define CRAFTING_TYPE_VALUES(V, A) V(Craft) V(MasterCraft)
ENGINE_ENUM(CraftingType, int32_t, CRAFTING_TYPE_VALUES)

class CraftingItem {
 public:
  static constexpr int32_t StageCount = 5;

  CraftingItem() = default;
  CraftingItem(CraftingItemType type, int32_t itemIndex) : Type(type), ItemIndex(itemIndex) {}

  // Throws std::out_of_range for an index outside 0..3.
  static EquipmentType GetEquipmentTypeFromIndex(int32_t index);
  static EquipmentType GetEquipmentType(int32_t itemIndex) { return GetEquipmentTypeFromIndex(itemIndex); }
  // None for an index outside 0..3.
  static EquipmentItemType GetMedalType(int32_t index);
  static LocalizedStringID GetNameID(CraftingItemType craftingItemType, int32_t index);

  bool IsCompleted() const { return CurrentStageIndex + 1 > StageCount; }
  bool IsDoneCrafting() const { return IsCompleted(); }

  CraftingItemType Type = CraftingItemType::None;
  int32_t ItemIndex = 0;
  int32_t CurrentStageIndex = 0;
  std::array<float, StageCount> StageResults{};
  bool HasSeenResult = false;
  bool HasSeenReward = false;
  int32_t BonusLeft = 0;
  VorudizovEdade::CraftingType LastCraftingType = VorudizovEdade::CraftingType::Craft;
};

class CraftingManager {
 public:
  using CraftingType = VorudizovEdade::CraftingType;

  explicit CraftingManager(VorudizovEdade::RealmState* realmState) : m_realmState(realmState) {}
  CraftingManager(const CraftingManager&) = delete;
  CraftingManager& operator=(const CraftingManager&) = delete;
  virtual ~CraftingManager() = default;

  // ---- virtual operations, in slot order ----
  virtual bool StartCraftStage(CraftingType craftingType, GridCell* gridCell, CraftingItemType craftingItemType,
                               int32_t itemIndex) = 0;
  // Makes the item the cell's item, replacing any previous one.
  virtual void RegisterCraftingItemInGame(GridCell* gridCell, const CraftingItem& craftingItem) = 0;
  virtual void ClearAllCraftingItemsInProgress(VorudizovEdade::RealmState* realmState) = 0;

  void SetBattleSystemSettings(const ::BattleSystemSetup* settings) { m_battleSystemSettings = settings; }

  // ---- items on cells ----
  const CraftingItem* GetCraftingItem(const GridCell* cell) const;
  bool HasCraftingItemOnCell(const GridCell* cell) const { return GetCraftingItem(cell) != nullptr; }
  bool IsCraftingItem() const { return !ActiveCraftingItems.empty(); }
  // The cell of the first item; null when there is none.
  GridCell* ActiveCraftingCell() const;
  bool IsCellCurrentlyCrafting(const GridCell* cell) const;
  bool IsCraftingUnit(::UnitType unitType) const;
  void SetCraftingItemToCell(GridCell* gridCell, CraftingItemType craftingItemType, int32_t itemIndex);
  void ClearCraftingItemFromCell(const GridCell* gridCell);

  // ---- costs; the tuning missing or an index outside it throws std::out_of_range ----
  int32_t GetCraftingItemGoldCost(CraftingItemType craftingItemType, int32_t itemIndex) const;
  int32_t GetEquipmentTypeCost(EquipmentType equipmentType) const;
  int32_t GetCraftingMaterialCostValue(CraftingType craftingType, CraftingItemType craftingItemType) const;
  ConstructionCost GetCraftingCost(CraftingType craftingType, CraftingItemType craftingItemType, int32_t itemIndex,
                                   int32_t stage) const;

  // ---- quality and value ----
  CraftingQualityType GetCraftingQuality(const CraftingItem& item) const;
  int32_t GetCraftingQualityBonus(const CraftingItem& item) const;
  int32_t GetCraftingQualityBonus(CraftingItemType itemType, int32_t itemIndex, CraftingQualityType quality) const;
  int32_t GetGoldSellingValue(CraftingQualityType resultType) const;
  static EquipmentItemType GetCraftedEquipmentItemTypeForQuality(EquipmentType equipmentType, int32_t quality);

  // ---- state section 'L' ----
  // A count, then per item the cell's x y and the item's words. Items on
  // cells that are no blacksmith are read and dropped.
  void DeserializeCraftingManager(VorudizovEdade::RealmState* realmState, TextReader& reader);
  std::string SerializeCraftingManager() const;

  tsl::ordered_map<GridCell*, CraftingItem> ActiveCraftingItems;

 protected:
  const ::BattleSystemSetup& Settings() const;

  VorudizovEdade::RealmState* m_realmState;
  const ::BattleSystemSetup* m_battleSystemSettings = nullptr;
};

}  // namespace VorudizovEdade
