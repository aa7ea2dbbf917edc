#pragma once
// Enumerations of the battle model that travel as text or index its arrays.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VozazaradAderaz {

// The left army advances toward +x, the right army toward -x.
#define VOZAZARADADERAZ_SIDE_TYPE_VALUES(V, A) V(None) V(Left) V(Right)
ENGINE_ENUM(SideType, int32_t, VOZAZARADADERAZ_SIDE_TYPE_VALUES)

// The first word of every battle order text.
#define VOZAZARADADERAZ_BATTLE_ORDER_TYPE_VALUES(V, A)                                         \
  V(Power)                                                                                     \
  V(RangeAttack)                                                                               \
  V(ChangeSlot) V(ChargeBoost) V(FireArtillery) V(Taunt) V(StartActiveSkill) V(ArmiesWaitTime) \
      V(EnableAIPlayers)
ENGINE_ENUM(BattleOrderType, int32_t, VOZAZARADADERAZ_BATTLE_ORDER_TYPE_VALUES)

// The army's four shared unit actions, in the order of its UnitActions array.
#define VOZAZARADADERAZ_UNIT_ACTION_TYPE_VALUES(V, A) V(Move) V(Fire) V(StopFire) V(Taunt)
ENGINE_ENUM(UnitActionType, int32_t, VOZAZARADADERAZ_UNIT_ACTION_TYPE_VALUES)

#define VOZAZARADADERAZ_BATTLE_METRICS_TRIGGER_TYPE_VALUES(V, A)                               \
  V(Battle_Army_Config)                                                                        \
  V(Battle_Army_Unit_Config)                                                                   \
  V(Battle_Consumable_Purchase) V(Battle_Order) V(Battle_Artillery_KIlls) V(Battle_Unit_Kills) \
      V(Battle_Unit_Charge) V(Battle_Result) V(Battle_Result_Alive_Units) V(Battle_Unit_Dies)  \
          V(Battle_Army_Composition)
ENGINE_ENUM(BattleMetricsTriggerType, int32_t, VOZAZARADADERAZ_BATTLE_METRICS_TRIGGER_TYPE_VALUES)

}  // namespace VozazaradAderaz
