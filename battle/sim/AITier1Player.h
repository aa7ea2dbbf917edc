#pragma once
// The computer opponent of tier 1: at fixed intervals it gives ranged units
// random targets, boosts charges, uses powers on random own units and fires
// artillery at random enemy units, each with a fixed chance.
#include "battle/sim/AIPlayer.h"

namespace VozazaradAderaz {

class Tier1AIPlayer final : public AIPlayer {
 public:
  Tier1AIPlayer(ArmyModel& army, BattleSimulation& simulation)
      : AIPlayer(army, simulation, ConsumableType::None) {}

  // A random enemy unit that the attacker (when given) can target; fighting
  // units only when asked for. None, without a draw, when nothing qualifies.
  UnitModel* GetRandomRangeTarget(const UnitModel* attacker, bool includeFightingTargets) const;
  // A random enabled alive own unit; none, without a draw, when there is none.
  UnitModel* RandomFriendlyUnit() const;

 protected:
  void UpdateAssignRangeTargets(Fixed32 deltaTime) override;
  void UpdateCharge(Fixed32 deltaTime) override;
  void UpdateUsePowers(Fixed32 deltaTime) override;
  void UpdateUseArtillery(Fixed32 deltaTime) override;
};

}  // namespace VozazaradAderaz
