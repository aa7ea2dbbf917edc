#pragma once
// An artillery piece of an army: identity, slot, and the state its fire order
// changes. Aiming, reloading and its projectiles' rules arrive with the
// artillery model.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/sim/StateHash.h"
#include "battle/sim/Vector2D.h"
#include "tuning/UnitType.h"

namespace VozazaradAderaz {

class ArmyModel;

class ArtilleryModel {
 public:
  struct ModelState {
    Fixed32 ReloadTimeLeft;
    int32_t ShotCount = 0;
    Vector2D LastTarget;
    std::vector<int32_t> ActiveProjectileIDs;
    void HashInto(StateHasher& h) const {
      h.Add(ReloadTimeLeft);
      h.Add(ShotCount);
      h.Add(LastTarget);
      h.Count(ActiveProjectileIDs.size());
      for (int32_t id : ActiveProjectileIDs) h.Add(id);
    }
  };

  ArtilleryModel(ArmyModel& army, UnitType type, int32_t id, int32_t slotX, int32_t slotY)
      : Army(&army), Type(type), ID(id), X(slotX), Y(slotY) {}

  ArmyModel* Army;
  UnitType Type;
  int32_t ID;
  int32_t X;
  int32_t Y;
  ModelState CurrentState;

  bool CanFireNow() const { return CurrentState.ReloadTimeLeft <= Fixed32::Zero; }
  void TryFire(Vector2D target) {
    CurrentState.LastTarget = target;
    ++CurrentState.ShotCount;
  }
  void OnProjectileDestroy(int32_t projectileID) {
    auto& ids = CurrentState.ActiveProjectileIDs;
    ids.erase(std::remove(ids.begin(), ids.end(), projectileID), ids.end());
  }
  void Update(Fixed32 deltaTime) {
    CurrentState.ReloadTimeLeft = Fixed32::Max(Fixed32::Zero, CurrentState.ReloadTimeLeft - deltaTime);
  }
};

}  // namespace VozazaradAderaz
