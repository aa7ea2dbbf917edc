#pragma once
// The difficulty number of a mission grade, used to pick tuning values and
// texts.
#include <cstdint>

#include "tuning/MissionType.h"

class MissionTypeInfo {
 public:
  static int32_t GetDifficulty(MissionType mission) {
    switch (mission) {
      case MissionType::Brutal: return 3;
      case MissionType::Challenging: return 2;
      default: return 1;
    }
  }
};
