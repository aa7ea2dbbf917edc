#pragma once
// One hexagonal cell of the realm grid: what the server tells about it (kind,
// position, terrain level, water, grass, lock, wetness, the attacking camp),
// links to its grid, region, structure and mobile, and the two neighbour sets
// every search walks. The client's cell class derives from it; the grid
// creates cells through HexGrid::CreateGridCell.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "realm/model/GridCellLockingType.h"
#include "realm/model/GridCellNeighbours.h"
#include "tuning/GridCellType.h"

class SharedMobile;

namespace VorudizovEdade {

class HexGrid;
class Region;
class RealmState;
class SharedStructure;

class GridCell {
 public:
  static constexpr int32_t PathLevel = 2;
  static constexpr int32_t LevelWaterCount = 5;
  static constexpr int32_t SeaWaterCount = 3;
  static constexpr int32_t DestroyBridgeWaterCount = 7;
  static constexpr int32_t DestroyHarbourWaterCount = 6;
  static constexpr int32_t DestroyStructureWaterCount = 3;
  static constexpr int32_t DestroyTownWallWaterCount = 4;
  static constexpr int32_t DestroyCastleWallWaterCount = 9;
  static constexpr int32_t DestroyDamWaterCount = 4;
  static constexpr int32_t MaxPropagationWaterDistance = 2;
  static constexpr int32_t MaxIceChipWaterLevels = 5;

  GridCell(int32_t x, int32_t y, VorudizovEdade::HexGrid* hexGrid, VorudizovEdade::Region* region);
  GridCell(const GridCell&) = delete;
  GridCell& operator=(const GridCell&) = delete;
  virtual ~GridCell();

  // "x, y level CellTypeName".
  virtual std::string ToString() const;
  virtual bool Dirty() const { return false; }
  virtual void SetDirty(bool /*dirty*/) {}
  virtual int32_t Level() const { return m_level; }
  virtual void SetLevel(int32_t level) { m_level = level; }

  // What the server says the cell is; plain fields, none of them marks the
  // cell dirty when written.
  ::GridCellType CellType = ::GridCellType::None;
  int32_t X = 0;
  int32_t Y = 0;
  VorudizovEdade::HexGrid* HexGrid = nullptr;
  VorudizovEdade::Region* Region = nullptr;
  // Not owned: whoever creates a structure or mobile keeps it alive while it
  // stands on the cell.
  SharedStructure* Structure = nullptr;
  ::SharedMobile* Mobile = nullptr;
  int32_t WaterDistance = 0;
  GridCellLockingType LockType = GridCellLockingType::None;
  // Low 32 bits: the Key of the attacking camp's cell; a camp's own cell
  // carries the camp's data here instead.
  uint64_t Invader = 0;
  bool IsWetted = false;

  // Neighbours that are not hard-locked; never null.
  const GridCellNeighbours& Neighbours() const { return *m_neighbours; }
  // Every existing neighbour; null until the grid has built it.
  const GridCellNeighbours* NeighboursIncludingHardLocked() const { return m_neighboursIncludingHardLocked.get(); }
  const std::vector<GridCell*>& NeighboursList() const { return m_neighbours->List(); }
  // Empty until the grid has built the set.
  const std::vector<GridCell*>& NeighboursListIncludingHardLocked() const;
  void SetNeighboursIncludingHardLocked();
  void SetNeighbours();

  uint32_t Key() const { return static_cast<uint32_t>(Y) | (static_cast<uint32_t>(X) << 16); }
  uint32_t ShortKey() const { return static_cast<uint32_t>(X) | (static_cast<uint32_t>(Y) << 8); }
  int32_t RandomSeed() const;
  VorudizovEdade::RealmState* RealmState() const;

  int32_t WaterCount() const { return m_waterCount; }
  int32_t LocalWaterLevel() const { return m_waterCount; }
  int32_t GlobalWaterLevel() const { return Level() * LevelWaterCount + m_waterCount; }
  bool HasWater() const { return m_waterCount != 0; }
  bool IsUnlocked() const { return LockType == GridCellLockingType::Unlocked; }
  bool HasStructure() const { return Structure != nullptr; }
  bool HasMobile() const { return Mobile != nullptr; }

  int32_t GrassLevel() const { return m_grassLevel; }
  // Marks the cell dirty when the value changes.
  void SetGrassLevel(int32_t grassLevel);

  // Steps (x, y) one cell in the direction; the row parity is taken from the
  // y passed in. Directions outside 0..5 leave (x, y) as they are.
  static void GetNeighbourPosition(int32_t direction, int32_t& x, int32_t& y);
  // The first direction whose slot holds the cell (null finds the first empty
  // slot); -1 when none.
  int32_t DirectionTo(const GridCell* neighbour, bool includeHardLocked) const;
  // The direction from the neighbour to this cell; HexDirection::None when
  // the cell is not a neighbour.
  int32_t DirectionFrom(const GridCell* neighbour) const;
  bool Is(int32_t x, int32_t y) const { return X == x && Y == y; }
  // Steps between the two cells in this layout; 0 to itself, 1 to a neighbour.
  int32_t DistanceTo(const GridCell& other) const;

  void Raise();
  void Lower();

  void UpdateLock();
  GridCellLockingType GetLockTypeConsideringRegionCorners(const GridCell& cell) const;

 protected:
  static constexpr std::string_view IsWettedSymbol = "F";
  static constexpr std::string_view IsDrySymbol = "I";

  // Written only by the derived cell's record reader.
  int32_t m_waterCount = 0;

 private:
  std::unique_ptr<GridCellNeighbours> m_neighbours;
  std::unique_ptr<GridCellNeighbours> m_neighboursIncludingHardLocked;
  int32_t m_level = 0;
  int32_t m_grassLevel = 0;
};

}  // namespace VorudizovEdade
