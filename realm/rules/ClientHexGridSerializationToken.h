#pragma once
// The token characters of the grid section of the realm state stream: the
// value of each is the character code that introduces an entry.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace VorudizovEdade {

// clang-format off
#define CLIENT_HEX_GRID_SERIALIZATION_TOKEN_VALUES(V, A) \
  A(ManualLocks, 65) A(Cell, 66) A(TownWall, 67) A(StatesBegin, 68) A(StatesEnd, 69) A(Common, 70) \
  A(Collectable, 71) A(Extractable, 72) A(Constructable, 73) A(Collector, 74) A(Producer, 75) \
  A(Propagator, 76) A(TownCastle, 77) A(TownBuilding, 78) A(Path, 79) A(Grazer, 80) A(HexGridEnd, 81)
// clang-format on
ENGINE_ENUM(ClientHexGridSerializationToken, int32_t, CLIENT_HEX_GRID_SERIALIZATION_TOKEN_VALUES)

}  // namespace VorudizovEdade
