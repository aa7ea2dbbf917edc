#pragma once
// The enumerations and direction constants of the realm's terrain: the corner
// and side directions of the corner triangles (not the neighbour numbering of
// HexDirection), the ground texture kinds, the ground classes of cell types
// and the displacement kinds the render sections pass.
#include <cstdint>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace ZarizadirEzoder {

// clang-format off
#define ZARIZADIR_HEXAGONAL_DIRECTION_VALUES(V, A) \
  V(North) V(NorthEast) V(NorthWest) V(South) V(SouthWest) V(SouthEast)
// clang-format on
ENGINE_ENUM(HexagonalDirection, int32_t, ZARIZADIR_HEXAGONAL_DIRECTION_VALUES)

// clang-format off
#define ZARIZADIR_TEXTURE_TYPE_VALUES(V, A) \
  V(Dirt1) V(Dirt2) V(Dirt3) V(Dirt4) V(Dirt5) V(DirtDark) V(Sand) V(Cobbles) \
  V(Grass1) V(Grass2) V(Grass3) V(Grass4) V(Grass5) V(Highest) V(Mud) V(unused_3) \
  A(DirtLight, Dirt3)
// clang-format on
ENGINE_ENUM(TextureType, int32_t, ZARIZADIR_TEXTURE_TYPE_VALUES)

// clang-format off
#define ZARIZADIR_TERRAIN_TYPE_VALUES(V, A) \
  V(None) V(Grass) V(DirtLight) V(DirtDark) V(Rock) V(Cobbles) V(Sand) V(Count)
// clang-format on
ENGINE_ENUM(TerrainType, int32_t, ZARIZADIR_TERRAIN_TYPE_VALUES)

// The shape does not depend on it; the render sections pass Power.
// clang-format off
#define ZARIZADIR_DISPLACEMENT_TYPE_VALUES(V, A) V(Sine) V(Convex) V(Concave) V(Linear) V(Power)
// clang-format on
ENGINE_ENUM(DisplacementType, int32_t, ZARIZADIR_DISPLACEMENT_TYPE_VALUES)

// TerrainUtilities (realm/grid/TerrainUtilities.h) holds the unit
// directions on the ground plane.

}  // namespace ZarizadirEzoder
