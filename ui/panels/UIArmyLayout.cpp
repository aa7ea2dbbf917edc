#include "ui/panels/UIArmyLayout.h"

#include <algorithm>

#include "tuning/UnitTypeInfo.h"

namespace ZarizadirEzoder {

std::string UIArmyLayout::GetRankString(::UnitType unitType, int32_t rankIndex, const std::string& starSymbol) {
  if (rankIndex < 0 || UnitTypeInfo::IsArtillery(unitType)) return "";
  std::string stars;
  for (int32_t i = 0; i <= std::min(rankIndex, 2); ++i) stars += starSymbol;
  return stars;
}

}  // namespace ZarizadirEzoder
