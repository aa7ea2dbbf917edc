#pragma once
// A computer opponent for one army. It acts directly on the model at the start
// of each step and issues no orders. The opponents' tiers arrive with the
// computer opponent model; this one does nothing.
#include <memory>

#include "battle/sim/BattleTypes.h"
#include "battle/sim/Fixed32.h"

namespace VozazaradAderaz {

class ArmyModel;
class BattleSimulation;

class AIPlayer {
 public:
  AIPlayer(ArmyModel& army, BattleSimulation& simulation) : Army(&army), Simulation(&simulation) {}
  virtual ~AIPlayer() = default;

  static std::unique_ptr<AIPlayer> CreateAIPlayer(ArmyModel& army, BattleSimulation& simulation) {
    return std::make_unique<AIPlayer>(army, simulation);
  }

  SideType Side() const;
  virtual void TimestepUpdate(Fixed32 deltaTime) {}

  ArmyModel* Army;
  BattleSimulation* Simulation;
};

}  // namespace VozazaradAderaz
