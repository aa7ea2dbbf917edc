#pragma once
// A melee fight between two soldiers. The fight rules arrive with the melee
// model; what is here is the state a saved state copies and the walk the
// battlefield runs every step. A saved state keeps the fight object itself,
// so a fight that ended after the save comes back as the same object.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/sim/StateHash.h"

namespace VozazaradAderaz {

class BattleSimulation;
class SoldierModel;

class MeleeFight {
 public:
  struct TimelineInfo {
    Fixed32 Time;
    Fixed32 Duration = Fixed32::MaxValue;
    int32_t CollisionChecks = 0;
    void HashInto(StateHasher& h) const {
      h.Add(Time);
      h.Add(Duration);
      h.Add(CollisionChecks);
    }
  };

  MeleeFight(int32_t id, SoldierModel* fighter1, SoldierModel* fighter2, BattleSimulation& simulation)
      : ID(id), Fighter1(fighter1), Fighter2(fighter2), Simulation(&simulation) {}

  int32_t ID;
  SoldierModel* Fighter1;
  SoldierModel* Fighter2;
  BattleSimulation* Simulation;
  TimelineInfo CurrentState;

  // False once the fight is over: the battlefield then removes it.
  bool TimestepUpdate(Fixed32 deltaTime) {
    CurrentState.Time += deltaTime;
    return CurrentState.Time < CurrentState.Duration;
  }
  void ResolveCollisions(const std::vector<std::shared_ptr<MeleeFight>>& fights) {
    ++CurrentState.CollisionChecks;
  }

  TimelineInfo GetTimelineInfo() const { return CurrentState; }
  void SetTimelineInfo(const TimelineInfo& info) { CurrentState = info; }
};

}  // namespace VozazaradAderaz
