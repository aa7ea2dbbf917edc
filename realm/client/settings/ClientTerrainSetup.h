#pragma once
// The terrain measures the client grid is laid out with (the resource
// "Realm/ClientTerrainSettings"). The realm scene controller loads it once
// per run and sets the border subdivisions from the quality settings.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace ZarizadirEzoder {

class ClientTerrainSetup : public engine::Component {
 public:
  static constexpr float Cos30 = 0.8660254f;

  ClientTerrainSetup() = default;
  // A free-standing copy of the values (the grid keeps one): the registered
  // fields only, on no scene object.
  ClientTerrainSetup(const ClientTerrainSetup& other);
  ClientTerrainSetup& operator=(const ClientTerrainSetup& other);

  engine::AssetRef<engine::Prefab> TempCellModel;
  // Height of one terrain level, in world units.
  float CellLevelHeight = 10;
  // Width of a cell between two opposite flat sides, border included.
  float CellTotalWidth = 34;
  float CellBorderWidth = 10;
  int32_t CellBorderSubdivisions = 3;
  float SlopePower = 3;
  bool SlopeDoubleCurve = true;
  engine::Color HardLockColor{0.5f, 0.5f, 0.5f, 1};
  engine::Color SoftLockColor{0.6f, 0.6f, 0.6f, 1};

  // Centre to corner.
  float CellRadius() const { return CellTotalWidth * 0.5f / Cos30; }
  // Corner radius of the flat inner hexagon.
  float CellInnerRadius() const { return (CellTotalWidth - CellBorderWidth) * 0.5f / Cos30; }

  template <class V>
  void visit(V& v) {
    v("TempCellModel", TempCellModel);
    v("CellLevelHeight", CellLevelHeight);
    v("CellTotalWidth", CellTotalWidth);
    v("CellBorderWidth", CellBorderWidth);
    v("CellBorderSubdivisions", CellBorderSubdivisions);
    v("SlopePower", SlopePower);
    v("SlopeDoubleCurve", SlopeDoubleCurve);
    v("HardLockColor", HardLockColor);
    v("SoftLockColor", SoftLockColor);
  }
};

}  // namespace ZarizadirEzoder
