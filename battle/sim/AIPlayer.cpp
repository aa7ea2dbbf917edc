#include "battle/sim/AIPlayer.h"

#include "battle/sim/ArmyModel.h"

namespace VozazaradAderaz {

SideType AIPlayer::Side() const {
  return Army->Side;
}

}  // namespace VozazaradAderaz
