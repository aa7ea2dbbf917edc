#pragma once
// The client's crafting manager: a mirror of the server's crafting. Stages
// run on the server, so starting one only sends its order; the items come
// from the state stream's crafting section, which replaces the items in
// progress, unless the crafting item panel is open to start a craft (its item
// then stays while the player chooses). One manager per normal realm; an
// outpost has none.
#include <cstdint>

#include "realm/rules/CraftingRules.h"

namespace ZarizadirEzoder {

class ClientRealmState;

class ClientCraftingManager final : public VorudizovEdade::CraftingManager {
 public:
  explicit ClientCraftingManager(ClientRealmState* realmState);

  // Does nothing and answers true: the server runs the stage.
  bool StartCraftStage(CraftingType craftingType, VorudizovEdade::GridCell* gridCell,
                       CraftingItemType craftingItemType, int32_t itemIndex) override;
  void RegisterCraftingItemInGame(VorudizovEdade::GridCell* gridCell,
                                  const VorudizovEdade::CraftingItem& craftingItem) override;
  void ClearAllCraftingItemsInProgress(VorudizovEdade::RealmState* realmState) override;

  // Forgets the cell's item while it has run no stage and the cell is not
  // crafting (the player backed out of the choice).
  void UnlockCraftingItem(const VorudizovEdade::GridCell* cell);
  // The cell holds an item that has run all its stages.
  bool IsCellDoneCrafting(const VorudizovEdade::GridCell* cell) const;

 private:
  ClientRealmState* m_clientRealmState;
};

}  // namespace ZarizadirEzoder
