#pragma once
// The terrain measures the client grid is laid out with. The realm scene's
// terrain settings component supplies them; the defaults are those of the
// shipped terrain settings.
#include <cstdint>

namespace ZarizadirEzoder {

struct ClientTerrainSetup {
  // Width of a cell between two opposite flat sides, in world units.
  float CellTotalWidth = 34.0f;
  int32_t CellBorderSubdivisions = 2;
  float CellBorderWidth = 4.0f;
  // Height of one terrain level, in world units.
  float CellLevelHeight = 10.0f;
};

}  // namespace ZarizadirEzoder
