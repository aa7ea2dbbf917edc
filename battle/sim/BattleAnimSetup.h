#pragma once
// The soldier animation groups a unit's set is built from, and the battle
// server's soldier animation tuning record. The record's fields arrive with
// the animation tables; until then it reads and writes only its marker word.
#include <cstdint>

#include "engine/core/enum_names.h"
#include "tuning/CommaRecord.h"

namespace VozazaradAderaz {

#define VOZAZARADADERAZ_BATTLE_ANIM_GROUP_TYPE_VALUES(V, A)                                              \
  V(AxeAttack)                                                                                           \
  V(AxeDefend) V(AxedoubleAttack) V(AxedoubleDefend) V(AxedoubleLocomo) V(AxedoubleMeleeLocomo)          \
      V(BowRanged) V(BowLocomo) V(CrossbowRanged) V(CrossbowLocomo) V(LongswordAttack) V(LongswordDefend) \
          V(LongswordLocomo) V(LongswordMeleeLocomo) V(SpearAttack) V(SpearDefend) V(SpearLocomo)        \
              V(SpearMeleeLocomo) V(SpearRanged) V(SwordAttack) V(SwordDefend) V(SwordLocomo)            \
                  V(SwordMeleeLocomo) V(SworddoubleAttack) V(SworddoubleDefend) V(SworddoubleLocomo)     \
                      V(SworddoubleMeleeLocomo) V(CavalryLocomo) V(CavalryLightMeleeLocomo)              \
                          V(CavalryLightAttack) V(CavalryLightDefend) V(CavalryHeavyMeleeLocomo)         \
                              V(CavalryHeavyAttack) V(CavalryHeavyDefend) V(InfantryFlee) V(CavalryFlee) \
                                  V(Count) V(None)
ENGINE_ENUM(BattleAnimGroupType, int32_t, VOZAZARADADERAZ_BATTLE_ANIM_GROUP_TYPE_VALUES)

class BattleAnimSetup : public CommaRecord<BattleAnimSetup> {
 public:
  template <class Self, class Io>
  static void CommaFields(Self&, Io&) {}
};

}  // namespace VozazaradAderaz
