#pragma once
// The army's unit types.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define UNIT_TYPE_VALUES(V, A) \
  V(None) V(Levies) V(Hunters) V(SaxonMercenaries) V(PictMercenaries) V(VikingMercenaries) \
  V(Swordsmen) V(Macemen) V(Axemen) V(Spearmen) V(LongswordKnights) V(GreatswordKnights) \
  V(GreataxeKnights) V(LightCavalry) V(MediumCavalry) V(KnightsCavalry) V(LongbowArchers) \
  V(CompositeBowArchers) V(Crossbowmen) V(JavelinThrowers) V(Ballista) V(Mangonel) V(Trebuchet) \
  V(Marauders) V(Poachers) V(Deserters) V(Plunderers) V(VikingAxemen) V(VikingSwordsmen) \
  V(VikingArchers) V(VikingHunters) V(VikingLords) V(PictHunters) V(PictLords) V(PictWarriors) \
  V(Count)
// clang-format on
ENGINE_ENUM(UnitType, int32_t, UNIT_TYPE_VALUES)
