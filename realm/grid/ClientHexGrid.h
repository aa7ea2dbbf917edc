#pragma once
// The client's realm grid: the model's HexGrid with world geometry (cell
// size and positions in the x-z ground plane, y up, +z away from the
// viewer), picking by point and by camera ray, the reader of the grid section
// of the realm state stream, and the upkeep of the terrain's river shapes
// when cells change level or water.
#include <cstdint>
#include <memory>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "realm/client/settings/ClientTerrainSetup.h"
#include "realm/grid/ClientGridHooks.h"
#include "realm/model/GridSectionReader.h"
#include "realm/model/HexGrid.h"

namespace ZarizadirEzoder {

class ClientGridCell;
class ClientRealmState;

class ClientHexGrid : public VorudizovEdade::HexGrid, public VorudizovEdade::GridSectionReader {
 public:
  // Builds every cell and places it; the terrain model, when given, is
  // generated over the whole grid. The cells' displays come from the display
  // factory (none without one).
  ClientHexGrid(int32_t cellCountX, int32_t cellCountY, VorudizovEdade::RegionGrid& regionGrid,
                const ClientTerrainSetup& terrain = {},
                std::unique_ptr<ITerrainMasterGrid> terrainMasterGrid = nullptr,
                std::unique_ptr<IClientDisplayFactory> displayFactory = nullptr);
  ~ClientHexGrid() override;

  using HexGrid::GetCell;
  using HexGrid::GetCellsKey;

  // The distance between two opposite corners: 2 x CellHeightSide.
  float CellHeightMiddle = 0.0f;
  // One side of the hexagon: CellWidth x 0.5 / 0.8660254.
  float CellHeightSide = 0.0f;
  // Between two opposite flat sides.
  float CellWidth = 0.0f;

  const ClientTerrainSetup& TerrainSetup() const { return m_terrain; }
  ITerrainMasterGrid* TerrainMasterGrid() const { return m_terrainMasterGrid.get(); }
  void Destroy() { m_terrainMasterGrid.reset(); }

  IClientDisplayFactory& DisplayFactory() const { return *m_displayFactory; }

  ClientGridCell* Cell(int32_t x, int32_t y) const;
  // A cell of this grid as the client cell the grid made; null for null and
  // for a cell of any other grid.
  ClientGridCell* Cell(VorudizovEdade::GridCell* cell) const;
  const ClientGridCell* Cell(const VorudizovEdade::GridCell* cell) const;

  // The client's realm state the grid belongs to; none before one is set and
  // for a state of the model's own (a test state).
  ClientRealmState* ClientState() const;

  // The client grid a model grid is; null for null and for a grid of the
  // model's own (a test grid, a scratch grid).
  static ClientHexGrid* Of(VorudizovEdade::HexGrid* grid);
  static const ClientHexGrid* Of(const VorudizovEdade::HexGrid* grid);

  // Centre of a cell on the ground; even rows are shifted half a cell to +x.
  engine::Vector3 Cell2DPosition(int32_t x, int32_t y) const;
  // The same without the shift of even rows (region sizes and corners).
  static engine::Vector3 Cell2DPosition(float cellWidth, int32_t x, int32_t y);

  // The cell whose hexagon holds the point (x and z only); null outside.
  ClientGridCell* GetCell(const engine::Vector3& worldPosition) const;
  // The cell under a camera ray, refined against the surface heights.
  ClientGridCell* GetCell(const engine::Ray& ray) const;

  // The joint key of the three cells (CellKeys::JointKey): their ShortKeys
  // sorted ascending in bits 0-15, 16-31 and 32-47.
  static uint64_t GetCellsKey(const VorudizovEdade::GridCell* a, const VorudizovEdade::GridCell* b,
                              const VorudizovEdade::GridCell* c);

  // One grid section: manual locks, cell lines and town walls up to "Q" or
  // the end of the text. Answers the changed cells in the order first
  // changed. Coordinates and wall keys outside the grid are a FormatError.
  CellSet Deserialize(TextReader& reader, VorudizovEdade::RealmState& realmState);
  CellSet DeserializeGridSection(TextReader& reader, VorudizovEdade::RealmState& realmState) override {
    return Deserialize(reader, realmState);
  }
  void CheckGridSection(TextReader& reader, VorudizovEdade::RealmState& realmState) const override;

  // Queues a cell whose level or water changed for the next UpdateTerrain.
  void AddDirtyTerrainCells(ClientGridCell& cell);
  // Re-detects rivers and refreshes the terrain of the queued cells.
  void UpdateTerrain();

  bool HasDirtyTerrain() const { return !m_dirtyGeometryCells.empty() || !m_dirtyRiverCells.empty(); }

 protected:
  // Every cell is a ClientGridCell: Cell(GridCell*) relies on it.
  std::unique_ptr<VorudizovEdade::GridCell> CreateGridCell(int32_t x, int32_t y, HexGrid& grid) final;

 private:
  bool CarriesRiver(const ClientGridCell& cell) const;
  // A town-wall key names two cells of the grid, or it is a FormatError.
  void CheckWallKey(uint32_t key) const;

  ClientTerrainSetup m_terrain;
  std::unique_ptr<ITerrainMasterGrid> m_terrainMasterGrid;
  std::unique_ptr<IClientDisplayFactory> m_displayFactory;
  tsl::ordered_set<ClientGridCell*> m_dirtyGeometryCells;
  tsl::ordered_set<ClientGridCell*> m_dirtyRiverCells;
};

}  // namespace ZarizadirEzoder
