#pragma once
// The battle server's ranged attack tuning record. Its fields arrive with the
// ranged fire rules; until then it reads and writes only its marker word and
// its getters answer with the record's default values, which the unit and
// artillery models already read.
#include <cstdint>

#include "battle/sim/Fixed32.h"
#include "tuning/CommaRecord.h"
#include "tuning/RangeWeaponType.h"
#include "tuning/UnitType.h"

namespace VozazaradAderaz {

class BattleSimulationRangeSetup : public CommaRecord<BattleSimulationRangeSetup> {
 public:
  // Integer metres.
  int32_t GetWeaponRange(RangeWeaponType) const { return 50; }
  Fixed32 VolleyDelayMin(RangeWeaponType) const { return Fixed32(4000) / Fixed32::OneThousand; }
  Fixed32 VolleyDelayMax(RangeWeaponType) const { return Fixed32(5000) / Fixed32::OneThousand; }
  Fixed32 GetFlurrySkillFireDelay(RangeWeaponType) const { return Fixed32(2000) / Fixed32::OneThousand; }
  Fixed32 BallistaArrowKillRadius() const { return Fixed32(50) / Fixed32::OneHundred; }
  Fixed32 MinProjectileDistance(UnitType type) const {
    return type == UnitType::Ballista ? Fixed32(100) / Fixed32::OneHundred : Fixed32::Zero;
  }

  template <class Self, class Io>
  static void CommaFields(Self&, Io&) {}
};

}  // namespace VozazaradAderaz
