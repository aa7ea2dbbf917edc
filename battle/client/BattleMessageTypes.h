#pragma once
// The first word of every line between the battle client and the battle
// server: the client's message types (after the step and a comma) and the
// server's message types (a line of their own, before the payload lines).
// Both travel by name.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace ZarizadirEzoder {

// clang-format off
#define ZARIZADIR_BATTLE_CLIENT_MESSAGE_TYPE_VALUES(V, A) \
  V(Connect) V(SetupBattleDone) V(ConsumableChosen) V(ConsumablesEnd) V(Order) V(Surrender) V(BattleEnd) V(Info)
#define ZARIZADIR_BATTLE_SERVER_MESSAGE_TYPE_VALUES(V, A) \
  V(SetupBattle) V(StartConsumables) V(StartBattle) V(BattleOrder) V(TimeSync) V(StartVictory) V(LiveOpsMessage)
// clang-format on
ENGINE_ENUM(BattleClientMessageType, int32_t, ZARIZADIR_BATTLE_CLIENT_MESSAGE_TYPE_VALUES)
ENGINE_ENUM(BattleServerMessageType, int32_t, ZARIZADIR_BATTLE_SERVER_MESSAGE_TYPE_VALUES)

}  // namespace ZarizadirEzoder
