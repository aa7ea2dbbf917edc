#pragma once
// The client's crafting manager: a mirror of the server's crafting. Stages
// run on the server, so starting one only sends its order; the items come
// from the state stream's crafting section, which replaces the items in
// progress, unless the crafting item panel is open to start a craft (its item
// then stays while the player chooses). One manager per normal realm; an
// outpost has none.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "realm/rules/CraftingRules.h"

namespace ZarizadirEzoder {

class ClientRealmState;
class LanguageManager;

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

  // ---- presentation, shared by the crafting panels ----
  // The realm interface settings' colour of the quality; magenta outside
  // Failed..Perfect (black for the four without settings).
  static engine::Color GetCraftingQualityColor(CraftingQualityType quality);
  // The label markup that opens a colour ("[RRGGBB]") and closes it ("[-]").
  static std::string StartUIColor(const engine::Color& colour);
  static std::string EndUIColor() { return "[-]"; }
  // The stat tag of a troop equipment item (" <Attack>", " <Defence>",
  // " <Ranged>"), empty for an index outside 0..3.
  static std::string GetWeaponString(int32_t itemIndex);
  // The bonus text of one grade of an item, as the crafting item panel and
  // the crafted unit result show it; the language names the experience.
  static std::string GetEquipmentBonusStringForQualityItem(CraftingItemType type, int32_t itemIndex,
                                                           CraftingQualityType quality, int32_t bonus,
                                                           const LanguageManager& language);
  // The bonus text of a finished item, as the equipment result and sell
  // panels show it.
  static std::string GetEquipmentBonusStringForQuality(CraftingItemType type, int32_t itemIndex,
                                                       CraftingQualityType quality, int32_t bonus);
  // The finished item at its reached quality; a medal shows the uses it has left.
  std::string GetBonusStringForQuality(const VorudizovEdade::CraftingItem& item) const;
  // The crafted item of the grade: Normal, Good, Perfect give the iron,
  // steel, silver sprite; anything else none.
  static std::optional<std::string> GetEquipmentItemSpriteName(EquipmentType equipmentType,
                                                               CraftingQualityType quality);
  static LocalizedStringID GetCraftedHeaderTitle(CraftingItemType type, int32_t itemIndex);
  static LocalizedStringID GetQualityTitle(CraftingItemType type, int32_t itemIndex);
  static LocalizedStringID GetCraftedTroopsEquipmentHeaderTitle(int32_t itemIndex);
  static LocalizedStringID GetTroopsEquipmentQualityTitle(int32_t itemIndex);

 private:
  ClientRealmState* m_clientRealmState;
};

}  // namespace ZarizadirEzoder
