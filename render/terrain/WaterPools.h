#pragma once
// The realm's water cells grouped into pools: connected bodies of water whose
// global water levels (five units per terrain level) lie within the water
// settings' tolerance of each other. Every cell of a pool is drawn as one flat
// surface at the pool's level; a pool holding a sea cell is drawn as sea. The
// pool's level reaches its cells as their aligned water level.
#include <cstdint>
#include <memory>
#include <vector>

#include <tsl/ordered_set.h>

namespace ZarizadirEzoder {

class ClientGridCell;

class WaterPool {
 public:
  using CellSet = tsl::ordered_set<ClientGridCell*>;

  // A pool of that one cell; dirty.
  explicit WaterPool(ClientGridCell& cell);

  // Joins the cell when one of its neighbours (hard-locked ones included) is
  // in the pool within the tolerance and no town wall stands between them
  // (a sea cell crosses walls). False, and nothing changed, otherwise.
  bool AddCell(ClientGridCell& cell);
  // Takes every cell of the other pool over and empties it. The height is
  // left for the next re-alignment.
  void AddPool(WaterPool& other);
  void RemoveCell(ClientGridCell& cell);
  bool Contains(const ClientGridCell& cell) const { return m_cells.count(const_cast<ClientGridCell*>(&cell)) != 0; }
  // Recomputes level, height and sea flag from the cells; dirty when any of
  // them changed (the height by 0.1 or more).
  void ReAlignWaterLevel();
  // When dirty: re-aligns and writes the level into every cell's aligned level.
  void AlignWaterLevel();

  const CellSet& Cells() const { return m_cells; }
  bool IsDirty() const { return m_dirty; }

  // Highest global water level among the cells.
  int32_t Level = 0;
  // Highest water surface height among the cells.
  float Height = 0;
  bool IsSea = false;

  // The largest level difference that still lets two cells share a pool
  // (the season's water settings, else their default).
  static int32_t Tolerance();

 private:
  bool m_dirty = true;
  CellSet m_cells;
};

class WaterLevelManager {
 public:
  // Pools are shared so that a caller holding one keeps it readable after it
  // left the list (a merge empties it, a split leaves its old cells in it).
  using PoolPtr = std::shared_ptr<WaterPool>;

  // Joins every pool that accepts the cell; the first of them takes the
  // others over. A cell no pool accepts starts a pool at the list end.
  void AddWater(ClientGridCell& cell);
  // Takes the cell out of its pool; a pool that may have split is dissolved
  // and its cells added again one by one, else it is re-aligned at once.
  void RemoveWater(ClientGridCell& cell);
  // Merges the pool into the first other pool of a close level it touches
  // (at most one merge).
  void JoinPool(const PoolPtr& pool);
  void AlignWaterLevel();

  // The first pool in list order that holds the cell; -1 when none.
  int32_t GetIndexOfWaterpool(const ClientGridCell& cell) const;
  // Indices out of range throw std::out_of_range.
  const PoolPtr& GetPool(int32_t index) const { return m_waterPools.at(static_cast<size_t>(index)); }
  int32_t GetWaterLevel(int32_t index) const { return GetPool(index)->Level; }
  float GetWaterHeight(int32_t index) const { return GetPool(index)->Height; }
  bool IsSea(int32_t index) const { return GetPool(index)->IsSea; }

  const std::vector<PoolPtr>& Pools() const { return m_waterPools; }

 private:
  void Erase(const WaterPool* pool);

  std::vector<PoolPtr> m_waterPools;
};

}  // namespace ZarizadirEzoder
