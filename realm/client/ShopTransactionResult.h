#pragma once
// The outcome of a store purchase as the realm server reports it, and the
// shop's item and state types.
//
// Comma form: "x" for no record, else "v", the amount, the item index,
// "True"/"False", the store's name and the failure text's name, e.g.
// "v,950,2,True,GooglePlay,None".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "shell/Client.h"
#include "text/LocalizedStringID.h"

namespace ZarizadirEzoder {

#define ZARIZADIR_SHOP_STATE_VALUES(V, A) A(Unavailable, 0) A(Idle, 1) A(Waiting, 2) A(Busy, 3)
ENGINE_ENUM(ShopState, int32_t, ZARIZADIR_SHOP_STATE_VALUES)

// The shop's items, in the order of the tuning record's shop packages.
#define ZARIZADIR_SHOP_ITEM_TYPE_VALUES(V, A)                                                             \
  A(StarterPack, 0) A(GoldPack0, 1) A(GoldPack1, 2) A(GoldPack2, 3) A(GoldPack3, 4) A(GoldPack4, 5) \
  A(SteamDLCPack0, 6) A(SteamDLCPack1, 7) A(SteamDLCPack2, 8) A(None, 9) A(Count, 9)
ENGINE_ENUM(ShopItemType, int32_t, ZARIZADIR_SHOP_ITEM_TYPE_VALUES)

struct ShopTransactionResult {
  ShopTransactionResult() = default;
  ShopTransactionResult(bool succeeded, int32_t amount, int32_t itemIndex, ::ZarizadirEzoder::ShopType shopType,
                        LocalizedStringID message)
      : Amount(amount), ItemIndex(itemIndex), Succeeded(succeeded), ShopType(shopType), Message(message) {}

  int32_t Amount = 0;
  int32_t ItemIndex = 0;
  bool Succeeded = false;
  ::ZarizadirEzoder::ShopType ShopType = ::ZarizadirEzoder::ShopType::None;
  LocalizedStringID Message = LocalizedStringID::None;

  static std::string Serialize(const ShopTransactionResult* result);
  // None for "x"; a FormatError for words that do not read.
  static std::optional<ShopTransactionResult> Deserialize(std::string_view text);
};

}  // namespace ZarizadirEzoder
