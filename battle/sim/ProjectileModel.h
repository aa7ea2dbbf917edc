#pragma once
// A projectile in flight. Its flight and impact rules arrive with the range
// model; what is here is the state a saved state copies and the walk the
// battlefield runs every step.
#include <cstdint>

#include "battle/sim/StateHash.h"
#include "battle/sim/Vector2D.h"

namespace VozazaradAderaz {

class ArtilleryModel;
class SoldierModel;

class ProjectileModel {
 public:
  struct ModelState {
    int32_t ID = 0;
    int32_t Type = 0;
    Vector2D StartPosition;
    Vector2D TargetPosition;
    int32_t SourceArtilleryID = -1;  // -1 when a soldier shot it
    int32_t TargetSoldierID = -1;
    int32_t SourceSoldierID = -1;
    int32_t VolleyID = 0;
    bool Miss = false;
    bool ScoutBonus = false;
    int32_t StartTimestep = 0;
    int32_t EndTimestep = 0;
    void HashInto(StateHasher& h) const {
      h.Add(ID);
      h.Add(Type);
      h.Add(StartPosition);
      h.Add(TargetPosition);
      h.Add(SourceArtilleryID);
      h.Add(TargetSoldierID);
      h.Add(SourceSoldierID);
      h.Add(VolleyID);
      h.Add(Miss);
      h.Add(ScoutBonus);
      h.Add(StartTimestep);
      h.Add(EndTimestep);
    }
  };
  using TimeLineInfo = ModelState;

  explicit ProjectileModel(const ModelState& state) : CurrentState(state) {}

  int32_t ID() const { return CurrentState.ID; }
  bool FromArtillery() const { return CurrentState.SourceArtilleryID >= 0; }
  ModelState CurrentState;

  // False once the projectile has landed: the battlefield then drops it.
  bool Update(int32_t timestepIndex) { return timestepIndex < CurrentState.EndTimestep; }
  TimeLineInfo GetTimelineInfo() const { return CurrentState; }
  void SetTimelineInfo(const TimeLineInfo& info) { CurrentState = info; }
};

}  // namespace VozazaradAderaz
