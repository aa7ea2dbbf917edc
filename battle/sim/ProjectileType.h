#pragma once
// The battle names the shared projectile enumeration of the tuning records.
#include "tuning/ProjectileType.h"

namespace VozazaradAderaz {
using ::ProjectileType;
}  // namespace VozazaradAderaz
