#pragma once
// The battle server's charge tuning record. Its fields arrive with the
// rules that read them; until then it reads and writes only its marker word.
#include "tuning/CommaRecord.h"

namespace VozazaradAderaz {

class BattleSimulationChargeSetup : public CommaRecord<BattleSimulationChargeSetup> {
 public:
  template <class Self, class Io>
  static void CommaFields(Self&, Io&) {}
};

}  // namespace VozazaradAderaz
