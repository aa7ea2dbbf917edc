#pragma once
// A soldier of a unit: its saved state and the battlefield's per-step update
// of fleeing soldiers. The soldier rules (movement, melee, projectiles) arrive
// with the soldier model; this is the part the battlefield walks already.
#include <cstdint>

#include "battle/sim/StateHash.h"
#include "battle/sim/Vector2D.h"
#include "engine/core/enum_names.h"

namespace VozazaradAderaz {

class UnitModel;
class ProjectileModel;

#define VOZAZARADADERAZ_SOLDIER_STATE_TYPE_VALUES(V, A) \
  V(Init)                                               \
  V(Unit) V(Charge) V(MeleeRange) V(MeleeWait) V(MeleeMove) V(MeleeFight) V(MeleeFlee) V(Dying) V(Dead)
ENGINE_ENUM(SoldierStateType, int32_t, VOZAZARADADERAZ_SOLDIER_STATE_TYPE_VALUES)

#define VOZAZARADADERAZ_MELEE_FLEE_STATE_VALUES(V, A) V(None) V(Flee)
ENGINE_ENUM(MeleeFleeStateType, int32_t, VOZAZARADADERAZ_MELEE_FLEE_STATE_VALUES)

class SoldierModel {
 public:
  struct ModelState {
    SoldierStateType State = SoldierStateType::Unit;
    Vector2D Position;
    MeleeFleeStateType MeleeFleeState = MeleeFleeStateType::None;
    void HashInto(StateHasher& h) const {
      h.Add(State);
      h.Add(Position);
      h.Add(MeleeFleeState);
    }
  };
  struct TimelineInfo {
    ModelState State;
    void HashInto(StateHasher& h) const { State.HashInto(h); }
  };

  SoldierModel(UnitModel& unit, int32_t id) : Unit(&unit), ID(id) {}

  UnitModel* Unit;
  int32_t ID;
  ModelState CurrentState;

  bool IsAlive() const {
    return CurrentState.State != SoldierStateType::Dying && CurrentState.State != SoldierStateType::Dead;
  }
  MeleeFleeStateType MeleeFleeState() const { return CurrentState.MeleeFleeState; }
  Vector2D Position() const { return CurrentState.Position; }

  void Update(Fixed32 deltaTime) {}
  void OnAOEProjectileImpact(ProjectileModel& projectile) {}
  void OnProjectileHit(Vector2D direction, ProjectileModel& projectile) {}

  TimelineInfo GetTimelineInfo() const { return {CurrentState}; }
  void SetTimelineInfo(const TimelineInfo& info) { CurrentState = info.State; }
};

}  // namespace VozazaradAderaz
