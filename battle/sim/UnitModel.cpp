#include "battle/sim/UnitModel.h"

#include "battle/sim/ArmyModel.h"

namespace VozazaradAderaz {

SideType UnitModel::Side() const {
  return Army->Side;
}

}  // namespace VozazaradAderaz
