#pragma once
// A crafting manager for tests: registering keeps the item on its cell,
// starting a stage always succeeds, and the clears are counted.
#include <cstdint>
#include <memory>
#include <vector>

#include "realm/rules/CraftingRules.h"
#include "tuning/BattleSystemSetup.h"

namespace testing_realm {

class TestCraftingManager : public VorudizovEdade::CraftingManager {
 public:
  using CraftingManager::CraftingManager;
  bool StartCraftStage(CraftingType, VorudizovEdade::GridCell*, CraftingItemType, int32_t) override { return true; }
  void RegisterCraftingItemInGame(VorudizovEdade::GridCell* cell, const VorudizovEdade::CraftingItem& item) override {
    ActiveCraftingItems.insert_or_assign(cell, item);
  }
  void ClearAllCraftingItemsInProgress(VorudizovEdade::RealmState*) override {
    ++Clears;
    ActiveCraftingItems.clear();
  }
  int32_t Clears = 0;
};

// Crafting tuning: boundaries 10, 20, 30; crafting chances 100 and 150
// percent; stage resources Food, Stone, Wood, Silver, Gold; selling gold 40;
// each item type with material count 8 and gold multiplier 2.
inline std::unique_ptr<BattleSystemSetup> CraftingTuning() {
  using namespace VorudizovEdade;
  using Setup = BattleSystemSetup::CraftingSetup;
  auto settings = std::make_unique<BattleSystemSetup>();
  auto crafting = std::make_unique<Setup>();
  std::vector<std::unique_ptr<Setup::Craft>> crafts;
  for (int32_t type = 0; type < 4; ++type) {
    auto craft = std::make_unique<Setup::Craft>();
    craft->Type = static_cast<CraftingItemType>(type);
    craft->CraftingMaterialCount = 8;
    craft->GoldCostMulitplier = 2;
    craft->Quality1 = 11;
    craft->Quality2 = 22;
    craft->Quality3 = 33;
    crafts.push_back(std::move(craft));
  }
  crafting->Crafts = std::move(crafts);
  crafting->StageResources = std::vector<ResourceType>{ResourceType::Food, ResourceType::Stone, ResourceType::Wood,
                                                       ResourceType::Silver, ResourceType::Gold};
  std::vector<std::unique_ptr<Setup::CraftingChances>> chances;
  for (int32_t value : {100, 150}) {
    chances.push_back(std::make_unique<Setup::CraftingChances>());
    chances.back()->Value = value;
  }
  crafting->CraftingChanceValues = std::move(chances);
  std::vector<std::unique_ptr<Setup::ResultBoundaries>> boundaries;
  for (int32_t value : {10, 20, 30}) {
    boundaries.push_back(std::make_unique<Setup::ResultBoundaries>());
    boundaries.back()->Value = value;
  }
  crafting->CraftResultBoundaries = std::move(boundaries);
  crafting->Gold = 40;
  settings->CraftingSettings = std::move(crafting);
  std::vector<std::unique_ptr<BattleSystemSetup::ConsumableSetup>> consumables;
  for (int32_t i = 0; i < static_cast<int32_t>(ConsumableType::Count); ++i)
    consumables.push_back(std::make_unique<BattleSystemSetup::ConsumableSetup>());
  consumables[static_cast<size_t>(ConsumableType::FieldBlacksmith)]->Cost = 25;
  settings->Consumables = std::move(consumables);
  return settings;
}

}  // namespace testing_realm
