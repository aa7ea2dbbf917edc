#pragma once
// The client grid's terrain model: a TerrainMasterGrid on the realm's loaded
// terrain and water settings.
#include <memory>

#include "realm/grid/ClientGridHooks.h"
#include "render/terrain/TerrainMasterGrid.h"

namespace ZarizadirEzoder {

class TerrainMasterGridFactory final : public ITerrainMasterGridFactory {
 public:
  std::unique_ptr<ITerrainMasterGrid> CreateTerrainMasterGrid() override {
    return std::make_unique<TerrainMasterGrid>();
  }
};

}  // namespace ZarizadirEzoder
