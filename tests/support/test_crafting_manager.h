#pragma once
// A crafting manager for tests: registering keeps the item on its cell,
// starting a stage always succeeds, and the clears are counted.
#include <cstdint>

#include "realm/rules/CraftingRules.h"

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

}  // namespace testing_realm
