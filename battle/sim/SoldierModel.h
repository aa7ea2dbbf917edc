#pragma once
// A soldier of a unit: its saved state, the parts of its update the unit model
// needs (walking to its slot position, slot changes, being brought back), and
// the battlefield's per-step update of fleeing soldiers. Melee, charge strikes,
// fleeing and projectile hits arrive with the full soldier model.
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
    Vector2D LocalSlotPosition;  // relative to the unit's front position
    bool InSlotChange = false;
    bool RangeKillTarget = false;  // the chosen victim of a ranged shot in flight
    bool SinkAtDeath = true;
    bool DroppedWeapons = false;
    int32_t DeathTimestep = -10000;
    Fixed32 MoveSpeed;
    void HashInto(StateHasher& h) const {
      h.Add(State);
      h.Add(Position);
      h.Add(MeleeFleeState);
      h.Add(LocalSlotPosition);
      h.Add(InSlotChange);
      h.Add(RangeKillTarget);
      h.Add(SinkAtDeath);
      h.Add(DroppedWeapons);
      h.Add(DeathTimestep);
      h.Add(MoveSpeed);
    }
  };
  struct TimelineInfo {
    ModelState State;
    void HashInto(StateHasher& h) const { State.HashInto(h); }
  };

  SoldierModel(UnitModel& unit, int32_t id) : Unit(&unit), ID(id) {}
  // A soldier of a unit's formation (alive) or one of its reserve soldiers (dead).
  SoldierModel(UnitModel& unit, int32_t id, Vector2D localSlotPosition, bool alive);

  UnitModel* Unit;
  int32_t ID;
  ModelState CurrentState;

  bool IsAlive() const {
    return CurrentState.State != SoldierStateType::Dying && CurrentState.State != SoldierStateType::Dead;
  }
  bool IsDead() const { return CurrentState.State == SoldierStateType::Dead; }
  bool IsFleeing() const { return CurrentState.MeleeFleeState != MeleeFleeStateType::None; }
  MeleeFleeStateType MeleeFleeState() const { return CurrentState.MeleeFleeState; }
  Vector2D Position() const { return CurrentState.Position; }
  Fixed32 Radius() const;
  Vector2D SlotPosition() const;
  bool InSlotChange() const { return CurrentState.InSlotChange; }

  void Update(Fixed32 deltaTime);
  void StartSlotChange() { CurrentState.InSlotChange = true; }
  void AbortSlotChange() { CurrentState.InSlotChange = false; }
  void PutOnSlotPosition() { CurrentState.Position = SlotPosition(); }
  void SetDeadDirectly() { CurrentState.State = SoldierStateType::Dead; }
  // Brings a dead or fled soldier back into its unit at a free formation point.
  void Resurrect();
  // Left to the full soldier model: collisions, flee rolls and volleys.
  void ResolveCollisions(const UnitModel& collidingUnit, Fixed32 strength) {}
  void TryToFlee() {}
  void FireVolley() {}
  void SetFlurry(Fixed32 fireDelay, int32_t volleys) {}
  void OnAOEProjectileImpact(ProjectileModel& projectile) {}
  void OnProjectileHit(Vector2D direction, ProjectileModel& projectile) {}

  TimelineInfo GetTimelineInfo() const { return {CurrentState}; }
  void SetTimelineInfo(const TimelineInfo& info) { CurrentState = info.State; }
};

}  // namespace VozazaradAderaz
