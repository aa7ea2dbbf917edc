#pragma once
// What the client grid and its cells drive in the drawing layers: the
// terrain triangle model of the whole realm, the render section that draws a
// cell, and the factory of structure and herd displays. The renderer and the
// display classes implement them; until a realm renderer is attached the grid
// runs without them (no terrain model, no sections) and the factory makes
// displays that only hold the server's state.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "realm/model/MobileType.h"
#include "tuning/GridCellType.h"

namespace VorudizovEdade {
class RealmState;
}
namespace engine {
class SceneObject;
class Transform;
}

namespace ZarizadirEzoder {

class ClientGridCell;
class ClientMobile;
class ClientStructure;

// The terrain triangles on every point where three cells meet.
class ITerrainMasterGrid {
 public:
  virtual ~ITerrainMasterGrid() = default;
  virtual void GenerateGrid(int32_t cellCountX, int32_t cellCountY, int32_t subdivisions, float borderWidth,
                            float totalWidth, float levelHeight) = 0;
  virtual void UndoRiver(int32_t x, int32_t y) = 0;
  virtual void MakeRiver(int32_t x, int32_t y, uint32_t randomSeed, int32_t direction, bool straight) = 0;
  virtual void UpdateBuffers(int32_t x, int32_t y) = 0;
};

// Makes the terrain model a new client grid owns (the drawing layer's).
class ITerrainMasterGridFactory {
 public:
  virtual ~ITerrainMasterGridFactory() = default;
  virtual std::unique_ptr<ITerrainMasterGrid> CreateTerrainMasterGrid() = 0;
};

// The block of cells drawn together; reading a cell only sets its flags.
class IClientRenderSection {
 public:
  virtual ~IClientRenderSection() = default;
  // Also clears the cell's Dirty flag.
  virtual void OnCellChanged(ClientGridCell& cell, ::GridCellType oldType, int32_t oldProductionRank,
                             int32_t oldLevel, int32_t oldWaterCount, int32_t oldGrassLevel, bool oldWetLand,
                             bool oldRuined, bool structureChanged) = 0;
  virtual void SetTerrainDirty(ClientGridCell& cell, bool terrainChangeLevel) = 0;
  // Null: the whole section.
  virtual void SetBatchesDirty(ClientGridCell* cell) = 0;
  // The scene node that parents the models of the section's cells; none
  // until the section has one.
  virtual engine::Transform* GroupNode() const { return nullptr; }
  // The water renderer counts the cell as sea (no ducks there).
  virtual bool IsSeaCell(const ClientGridCell& /*cell*/) const { return false; }
  // The world positions of the cell's vegetation points (where workers
  // stand on a cell without trees); none before the vegetation is laid.
  virtual std::vector<engine::Vector3> VegetationPointPositions(const ClientGridCell& /*cell*/) const { return {}; }
  // The town wall model on the edge of a pair key (HexGrid::GetCellsKey);
  // none without a perimeter renderer or wall there.
  virtual engine::SceneObject* WallModel(uint32_t /*wallKey*/) const { return nullptr; }
  // Drops (create false) or makes again the guard walking on that wall.
  virtual void WallResetCreature(uint32_t /*wallKey*/, bool /*create*/) {}
};

// Makes the display of a cell's structure or herd; none when the type has
// no display.
class IClientDisplayFactory {
 public:
  virtual ~IClientDisplayFactory() = default;
  virtual std::unique_ptr<ClientStructure> CreateStructure(ClientGridCell& cell, ::GridCellType type,
                                                           VorudizovEdade::RealmState* realmState) = 0;
  virtual std::unique_ptr<ClientMobile> CreateMobile(ClientGridCell& cell, VorudizovEdade::MobileType type,
                                                     VorudizovEdade::RealmState* realmState) = 0;
};

}  // namespace ZarizadirEzoder
