#pragma once
// Armour groups; metal armour rings differently when struck.
#include "tuning/ArmourType.h"

class ArmourTypeInfo {
 public:
  static bool IsMetalArmour(ArmourType armour) {
    return armour == ArmourType::ChainMail || armour == ArmourType::ScaleArmour || armour == ArmourType::SemiPlate;
  }
};
