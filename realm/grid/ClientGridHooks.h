#pragma once
// What the client grid and its cells drive in the drawing layers: the
// terrain triangle model of the whole realm, the render section that draws a
// cell, the displays a cell owns (its structure, its herd, its ambient
// creatures) and the factory that makes them. The renderer and the display
// classes implement them; until a realm renderer is attached the grid runs
// without a terrain model and sections, and a grid made without a display
// factory has no displays at all.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "realm/model/MobileType.h"
#include "tuning/GridCellType.h"

class SharedMobile;
class TextReader;

namespace VorudizovEdade {
class GridCell;
class RealmState;
class SharedStructure;
}
namespace engine {
class SceneObject;
class Transform;
}

namespace ZarizadirEzoder {

class ClientGridCell;

// The terrain triangles on every point where three cells meet.
class ITerrainMasterGrid {
 public:
  virtual ~ITerrainMasterGrid() = default;
  virtual void GenerateGrid(int32_t cellCountX, int32_t cellCountY, int32_t subdivisions, float borderWidth,
                            float totalWidth, float levelHeight) = 0;
  virtual void UndoRiver(int32_t x, int32_t y) = 0;
  virtual void MakeRiver(int32_t x, int32_t y, uint32_t randomSeed, int32_t direction, bool straight) = 0;
  virtual void UpdateBuffers(int32_t x, int32_t y) = 0;
  // The cell's corners on the terrain, SouthEast first.
  virtual std::vector<engine::Vector3> GetPolygonFromCell(const VorudizovEdade::GridCell& cell) const = 0;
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

// The display of a cell's structure, owned by its cell.
class ICellStructureDisplay {
 public:
  virtual ~ICellStructureDisplay() = default;
  // The structure's rules and states, which the cell's model holds as its
  // Structure.
  virtual VorudizovEdade::SharedStructure& Shared() = 0;
  // Rebuilds the look from the current state.
  virtual void CreateDisplay() = 0;
  // The model at the cell's position.
  virtual void PositionModel() = 0;
  // Removes everything the display made.
  virtual void DestroySelf() = 0;
  // A harbour: the water keeps its opening clear of shore and waves.
  virtual bool IsHarbourDisplay() const = 0;
};

// The display of a cell's herd, owned by its cell.
class ICellMobileDisplay {
 public:
  virtual ~ICellMobileDisplay() = default;
  // The herd's rules and states, which the cell's model holds as its Mobile.
  virtual ::SharedMobile& Shared() = 0;
};

// A cell's ambient creatures, owned by their cell for its whole life.
class ICellCreaturesDisplay {
 public:
  virtual ~ICellCreaturesDisplay() = default;
};

// One ambient creature, stepped by its owner.
class IAmbientCreature {
 public:
  virtual ~IAmbientCreature() = default;
  // alpha: the activity around the creature. False: the owner drops it.
  virtual bool Update(float alpha) = 0;
  // The creature's character (its sprite set's name).
  virtual const std::string& Character() const = 0;
  // Where the creature is anchored in the world.
  virtual engine::Vector3 AnchorPosition() const = 0;
};

// Makes the displays of the cells; none when a type has no display.
class IClientDisplayFactory {
 public:
  virtual ~IClientDisplayFactory() = default;
  virtual std::unique_ptr<ICellStructureDisplay> CreateStructure(ClientGridCell& cell, ::GridCellType type,
                                                                 VorudizovEdade::RealmState* realmState) = 0;
  virtual std::unique_ptr<ICellMobileDisplay> CreateMobile(ClientGridCell& cell, VorudizovEdade::MobileType type,
                                                           VorudizovEdade::RealmState* realmState) = 0;
  // Made with the cell, before the cell has read any line.
  virtual std::unique_ptr<ICellCreaturesDisplay> CreateCreatures(ClientGridCell& cell) = 0;
  // The guard walking on a town wall model, or none.
  virtual std::unique_ptr<IAmbientCreature> CreateWallGuard(engine::SceneObject& wallModel) = 0;

  // ---- checking a cell line, changing nothing ----
  // Whether a cell of the type gets a structure display.
  virtual bool HasStructureDisplay(::GridCellType type) const = 0;
  // Reads the structure states of the rest of the line into a stand-in on
  // the cell; a FormatError when they do not read.
  virtual void CheckStructureStates(ClientGridCell& cell, VorudizovEdade::RealmState* realmState,
                                    TextReader& line) = 0;
  // The same for the herd states of a herd of that type.
  virtual void CheckMobileStates(ClientGridCell& cell, VorudizovEdade::MobileType type,
                                 VorudizovEdade::RealmState* realmState, TextReader& line) = 0;
};

// The factory of a grid without displays: it makes none and reads no states.
class NoClientDisplays final : public IClientDisplayFactory {
 public:
  std::unique_ptr<ICellStructureDisplay> CreateStructure(ClientGridCell&, ::GridCellType,
                                                         VorudizovEdade::RealmState*) override {
    return nullptr;
  }
  std::unique_ptr<ICellMobileDisplay> CreateMobile(ClientGridCell&, VorudizovEdade::MobileType,
                                                   VorudizovEdade::RealmState*) override {
    return nullptr;
  }
  std::unique_ptr<ICellCreaturesDisplay> CreateCreatures(ClientGridCell&) override { return nullptr; }
  std::unique_ptr<IAmbientCreature> CreateWallGuard(engine::SceneObject&) override { return nullptr; }
  bool HasStructureDisplay(::GridCellType) const override { return false; }
  void CheckStructureStates(ClientGridCell&, VorudizovEdade::RealmState*, TextReader&) override {}
  void CheckMobileStates(ClientGridCell&, VorudizovEdade::MobileType, VorudizovEdade::RealmState*,
                         TextReader&) override {}
};

}  // namespace ZarizadirEzoder
