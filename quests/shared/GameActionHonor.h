#pragma once
// The honour that a game action earns in the realm, by the honour objectives
// of the tuning record: battles by experience, fast prey tracking through a
// master, and the constructing, collecting, region and upgrade objectives.
// Records are told apart by exact class here: a town building completed is
// not a construction completed for honour.
#include <cstdint>

#include "tuning/BattleSystemSetup.h"

class GameAction;

namespace VorudizovEdade {
class RealmState;
}

namespace HonorRewards {

// std::out_of_range when an assigned master has no details entry (for a
// tracked prey). A missing action earns the objectives' honour for none: 0.
int32_t CalcHonorRewardForGameAction(const BattleSystemSetup& setup, const VorudizovEdade::RealmState& realmState,
                                     const GameAction* gameAction);
// std::out_of_range for an objective type outside 1..16.
int32_t HandleGameAction(const BattleSystemSetup::HonorObjective& objective, const GameAction* action);

}  // namespace HonorRewards
