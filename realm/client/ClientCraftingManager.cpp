#include "realm/client/ClientCraftingManager.h"

#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmPanelManager.h"

namespace ZarizadirEzoder {

ClientCraftingManager::ClientCraftingManager(ClientRealmState* realmState)
    : CraftingManager(realmState), m_clientRealmState(realmState) {}

bool ClientCraftingManager::StartCraftStage(CraftingType, VorudizovEdade::GridCell*, CraftingItemType, int32_t) {
  return true;
}

void ClientCraftingManager::RegisterCraftingItemInGame(VorudizovEdade::GridCell* gridCell,
                                                       const VorudizovEdade::CraftingItem& craftingItem) {
  ActiveCraftingItems.insert_or_assign(gridCell, craftingItem);
}

void ClientCraftingManager::ClearAllCraftingItemsInProgress(VorudizovEdade::RealmState*) {
  const ClientRealmServices* services = m_clientRealmState ? m_clientRealmState->Services() : nullptr;
  const IRealmPanelManager* panels = services ? services->PanelManager() : nullptr;
  if (panels && panels->IsCraftingItemPanelStartingCraft()) return;
  ActiveCraftingItems.clear();
}

void ClientCraftingManager::UnlockCraftingItem(const VorudizovEdade::GridCell* cell) {
  const auto it = ActiveCraftingItems.find(const_cast<VorudizovEdade::GridCell*>(cell));
  if (it == ActiveCraftingItems.end() || it->second.CurrentStageIndex != 0 || IsCellCurrentlyCrafting(cell)) return;
  ActiveCraftingItems.erase(it);
}

bool ClientCraftingManager::IsCellDoneCrafting(const VorudizovEdade::GridCell* cell) const {
  const VorudizovEdade::CraftingItem* item = GetCraftingItem(cell);
  return item && item->IsDoneCrafting();
}

}  // namespace ZarizadirEzoder
