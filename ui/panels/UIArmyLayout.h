#pragma once
// What the army panels share with the generic dialogs: a unit's rank as stars.
#include <cstdint>
#include <string>

#include "tuning/UnitType.h"

namespace ZarizadirEzoder {

class UIArmyLayout {
 public:
  // One to three star symbols for ranks 0, 1 and 2 or more; empty for a
  // negative rank and for artillery, which has no ranks.
  static std::string GetRankString(::UnitType unitType, int32_t rankIndex, const std::string& starSymbol);
};

}  // namespace ZarizadirEzoder
