#pragma once
// Reads of the game tuning record from inside the battle. A battle whose
// record lacks an entry (or has none at all) must still run alike on every
// machine, so a missing entry reads as 0 instead of ending the battle.
#include <exception>
#include <type_traits>

#include "tuning/BattleSystemSetup.h"

namespace VozazaradAderaz {

template <class F>
auto TuningRead(const BattleSystemSetup* tuning, F&& read) -> std::invoke_result_t<F, const BattleSystemSetup&> {
  using R = std::invoke_result_t<F, const BattleSystemSetup&>;
  if (!tuning) return R{};
  try {
    return read(*tuning);
  } catch (const std::exception&) {
    return R{};
  }
}

}  // namespace VozazaradAderaz
