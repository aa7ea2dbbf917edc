#pragma once
// What a gift element gives: a crest emblem, a resource or a prize.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define GIFT_ELEMENT_TYPE_VALUES(V, A) \
  V(DragonCrestEmblem) V(WolfhoundCrestEmblem) V(HedgehogCrestEmblem) V(HelmetCrestEmblem) \
  V(FoxCrestEmblem) V(SpiderCrestEmblem) V(OwlCrestEmblem) V(GauntletCrestEmblem) \
  V(ChaliceCrestEmblem) V(TowerCrestEmblem) V(ScorpionCrestEmblem) V(SkullCrestEmblem) \
  V(BoatCrestEmblem) V(OctopusCrestEmblem) V(BatCrestEmblem) V(UnicornCrestEmblem) \
  V(GriffinCrestEmblem) V(LightningCrestEmblem) V(BeeCrestEmblem) V(CurseCrestEmblem) \
  V(TessalyCrestEmblem) V(HarnwickCrestEmblem) V(Food) V(Gold) V(Silver) V(Stone) V(Wood) \
  V(CraftingMaterial) V(SilverBracelets) V(ZEVAPledgePrize) V(ZEVADuelPrize) \
  V(VikingOutpostPrize1) V(VikingOutpostPrize2) V(VikingOutpostPrize3) V(VikingOutpostPrize4) \
  V(VikingOutpostPrize5)
// clang-format on
ENGINE_ENUM(GiftElementType, int32_t, GIFT_ELEMENT_TYPE_VALUES)
