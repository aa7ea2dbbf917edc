/*
 * Declares the piece with its changing state gathered in CurrentState, apart from its identity,
 * slot and links to the army and simulation. The constructor moves it from Init to Reload, Update
 * brings it to Idle, and TryFire launches a volley and returns it to Reload. Launched projectiles
 * stay listed by id until OnProjectileDestroy takes them out.
 */
#pragma once
// An artillery piece of an army: a ballista, mangonel or trebuchet standing
// at a slot behind its army. It reloads, and when fired at a point of the
// field it chooses where its projectiles land and launches one volley of
// them through the battlefield.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/sim/BattleTypes.h"
#include "battle/sim/ProjectileType.h"
#include "battle/sim/StateHash.h"
#include "battle/sim/Vector2D.h"
#include "engine/core/enum_names.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/ConsumableType.h"
#include "tuning/UnitType.h"

namespace VozazaradAderaz {

// Only pointers and references to these are used here, so the full types are needed just in the
// .cpp.
class ArmyModel;
class BattleSimulation;

#define VOZAZARADADERAZ_ARTILLERY_STATE_TYPE_VALUES(V, A) V(Init) V(Idle) V(Reload)
ENGINE_ENUM(ArtilleryStateType, int32_t, VOZAZARADADERAZ_ARTILLERY_STATE_TYPE_VALUES)

class ArtilleryModel {
 public:
  using StateType = ArtilleryStateType;

  struct ModelState {
    StateType State = StateType::Init;
    Vector2D TargetPosition;
    int32_t TargetSoldierID = -1;  // soldier id, -1 for none
    Fixed32 ReloadTime;
    Fixed32 ReloadTimeLeft;
    std::vector<int32_t> ActiveProjectileIDs;
    // Covers each field of the state; a field added to ModelState must be added here too, or
    // differences in it go unnoticed by the hash.
    void HashInto(StateHasher& h) const {
      h.Add(State);
      h.Add(TargetPosition);
      h.Add(TargetSoldierID);
      h.Add(ReloadTime);
      h.Add(ReloadTimeLeft);
      h.Count(ActiveProjectileIDs.size());
      for (int32_t id : ActiveProjectileIDs) h.Add(id);
    }
  };

  ArtilleryModel(UnitType type, int32_t id, int32_t rankIndex, ArmyModel& army, int32_t slotX, int32_t slotY,
                 BattleSimulation& simulation);

  ModelState CurrentState;
  UnitType Type;
  int32_t RankIndex;
  int32_t ID;
  ArmyModel* Army;
  int32_t X;
  int32_t Y;
  Vector2D Position;

  SideType Side() const;
  bool CanFireNow() const { return CurrentState.State == StateType::Idle; }
  // Runs from 0 to 1: a time of 10 with 4 left gives 0.6. Testing the remainder first also avoids
  // dividing by a ReloadTime of zero.
  Fixed32 ReloadProgress() const {
    if (CurrentState.ReloadTimeLeft == Fixed32::Zero) return Fixed32::One;
    return Fixed32::One - CurrentState.ReloadTimeLeft / CurrentState.ReloadTime;
  }
  ProjectileType Projectile() const;
  Fixed32 DamageRadius(bool scoutBonus) const;
  Fixed32 ProjectileKillRadius(bool scoutBonus) const;
  Fixed32 GetReloadDuration(ConsumableType consumable) const;

  void Update(Fixed32 deltaTime);
  void ChangeState(StateType newState);
  void SetReloadSpeedup(Fixed32 speedup);
  void TryFire(Vector2D targetPosition);
  void FireProjectile();
  // An id not in the list is ignored. Erasing keeps the order of the rest, which matters because
  // HashInto adds the ids in list order.
  void OnProjectileDestroy(int32_t projectileID) {
    auto& ids = CurrentState.ActiveProjectileIDs;
    auto it = std::find(ids.begin(), ids.end(), projectileID);
    if (it != ids.end()) ids.erase(it);
  }

  const BattleSystemSetup::UnitSetup& Settings() const;

 private:
  Fixed32 ScoutBonusFraction(bool scoutBonus) const;

  BattleSimulation* m_simulation;
  // Points at a settings record the piece does not own; null makes Settings return the empty one.
  const BattleSystemSetup::UnitSetup* m_settings = nullptr;
};

}  // namespace VozazaradAderaz
