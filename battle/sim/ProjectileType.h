#pragma once
// What a projectile is: the hand-held weapons' missiles and the artillery's.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VozazaradAderaz {

#define VOZAZARADADERAZ_PROJECTILE_TYPE_VALUES(V, A) \
  V(Arrow) V(FlamingArrow) V(Javelin) V(CrossbowBolt) V(BallistaBolt) V(TrebuchetRock) V(MangonelJar) V(Count) V(None)
ENGINE_ENUM(ProjectileType, int32_t, VOZAZARADADERAZ_PROJECTILE_TYPE_VALUES)

}  // namespace VozazaradAderaz
