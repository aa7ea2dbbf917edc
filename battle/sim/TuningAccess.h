#pragma once
// Reads of the game tuning record from inside the battle. A battle whose
// record lacks an entry (or has none at all) must still run alike on every
// machine, so a missing entry reads as 0 instead of ending the battle.
#include <cstdint>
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

// One cell of a server-sent percentage table, indexed by two enumerations;
// 0 when the table is missing or the cell lies outside it.
template <class A, class B>
int32_t TuningTableValue(const CommaArray2D<int32_t>& table, A row, B col) {
  if (!table) return 0;
  auto r = static_cast<int32_t>(row);
  auto c = static_cast<int32_t>(col);
  return table->InRange(r, c) ? (*table)(r, c) : 0;
}

}  // namespace VozazaradAderaz
