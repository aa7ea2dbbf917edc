#pragma once
// The fifteen realm masters.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define MASTER_TYPE_VALUES(V, A) \
  A(Priest, 0) A(Overseer, 1) A(OldSeaCaptain, 2) A(RecruitingSergeant, 3) A(Surveyor, 4) \
  A(FrenchCarpenter, 5) A(Ferryman, 6) A(MasterBrewer, 7) A(PictWarchief, 8) A(Gambler, 9) \
  A(KnightInstructor, 10) A(IrrigationMaster, 11) A(Bishop, 12) A(Hunter, 13) A(Shepherd, 14) \
  A(None, 15) A(Count, 15)
// clang-format on
ENGINE_ENUM(MasterType, int32_t, MASTER_TYPE_VALUES)
