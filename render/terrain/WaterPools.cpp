/*
 * Groups water cells into shared pools and gives all cells of a pool one level. WaterLevelManager
 * offers a new cell to the pools and merges those that accept it; on removal it looks at the cells
 * around the gap and, where the pool may have split, adds the rest again. These steps change the
 * cell sets and mark pools dirty. The new level reaches GlobalWaterLevelAlign only when
 * AlignWaterLevel runs on the dirty pool, so that call has to come before the aligned levels are
 * read.
 */
#include "render/terrain/WaterPools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "realm/client/ClientRealm.h"
#include "realm/grid/ClientGridCell.h"

namespace ZarizadirEzoder {

namespace {

using VorudizovEdade::GridCell;

bool IsSeaCell(const GridCell& cell) { return cell.CellType == ::GridCellType::Sea; }

}  // namespace

int32_t WaterPool::Tolerance() {
  const ClientWaterSetup* water = ClientRealm::WaterSettings().get();
  return water ? water->WaterToleranceBetweenPlanes : ClientWaterSetup().WaterToleranceBetweenPlanes;
}

WaterPool::WaterPool(ClientGridCell& cell)
    : Level(cell.GlobalWaterLevel()), Height(cell.WaterHeight()), IsSea(IsSeaCell(cell)) {
  m_cells.insert(&cell);
}

bool WaterPool::AddCell(ClientGridCell& cell) {
  const int32_t tolerance = Tolerance();
  const bool sea = IsSeaCell(cell);
  for (GridCell* neighbour : cell.NeighboursListIncludingHardLocked()) {
    auto* n = static_cast<ClientGridCell*>(neighbour);
    if (!Contains(*n)) continue;
    if (!sea && cell.HasTownWall(n)) continue;
    // Compares the two touching cells, not the pool's Level, so levels can step along a chain:
    // with a tolerance of 1, neighbouring cells at 5, 6 and 7 end up in one pool of Level 7.
    if (std::abs(n->GlobalWaterLevel() - cell.GlobalWaterLevel()) > tolerance) continue;
    IsSea |= sea;
    Level = std::max(Level, cell.GlobalWaterLevel());
    Height = std::max(Height, cell.WaterHeight());
    m_cells.insert(&cell);
    m_dirty = true;
    return true;
  }
  return false;
}

void WaterPool::AddPool(WaterPool& other) {
  Level = std::max(Level, other.Level);
  for (ClientGridCell* cell : other.m_cells) {
    m_cells.insert(cell);
    IsSea |= IsSeaCell(*cell);
  }
  other.m_cells.clear();
  m_dirty = true;
}

void WaterPool::RemoveCell(ClientGridCell& cell) {
  m_cells.erase(&cell);
  m_dirty = true;
}

void WaterPool::ReAlignWaterLevel() {
  const int32_t oldLevel = Level;
  const float oldHeight = Height;
  const bool oldSea = IsSea;
  Level = 0;
  Height = 0;
  IsSea = false;
  for (const ClientGridCell* cell : m_cells) {
    Level = std::max(Level, cell->GlobalWaterLevel());
    Height = std::max(Height, cell->WaterHeight());
    IsSea |= IsSeaCell(*cell);
  }
  // The flag is raised here but not cleared, so a pool whose cells changed still writes its level
  // out even when the maximum stayed the same.
  if (Level != oldLevel || IsSea != oldSea || std::abs(Height - oldHeight) >= 0.1f) m_dirty = true;
}

void WaterPool::AlignWaterLevel() {
  if (!m_dirty) return;
  ReAlignWaterLevel();
  // Cleared after the re-alignment, which may itself raise the flag.
  m_dirty = false;
  const std::vector<ClientGridCell*> cells(m_cells.begin(), m_cells.end());
  for (ClientGridCell* cell : cells) cell->GlobalWaterLevelAlign = Level;
}

// ---- the pools ------------------------------------------------------------------------------

void WaterLevelManager::Erase(const WaterPool* pool) {
  const auto at = std::find_if(m_waterPools.begin(), m_waterPools.end(),
                               [pool](const PoolPtr& p) { return p.get() == pool; });
  if (at != m_waterPools.end()) m_waterPools.erase(at);
}

void WaterLevelManager::AddWater(ClientGridCell& cell) {
  std::vector<PoolPtr> accepted;
  // The search does not stop at the first match: a cell that bridges two pools enters both, and
  // the merge below keeps it once because a set holds no duplicates.
  for (const PoolPtr& pool : m_waterPools)
    if (pool->AddCell(cell)) accepted.push_back(pool);
  if (accepted.empty()) {
    m_waterPools.push_back(std::make_shared<WaterPool>(cell));
    return;
  }
  for (size_t i = 1; i < accepted.size(); ++i) {
    accepted.front()->AddPool(*accepted[i]);
    Erase(accepted[i].get());
  }
}

void WaterLevelManager::RemoveWater(ClientGridCell& cell) {
  const int32_t index = GetIndexOfWaterpool(cell);
  if (index < 0) return;
  const PoolPtr pool = m_waterPools[static_cast<size_t>(index)];
  pool->RemoveCell(cell);
  if (pool->Cells().empty()) {
    Erase(pool.get());
    return;
  }
  // One cell cannot split; its pool stays dirty and is aligned by the next AlignWaterLevel.
  if (pool->Cells().size() == 1) return;

  std::vector<ClientGridCell*> touching;
  for (GridCell* neighbour : cell.NeighboursListIncludingHardLocked()) {
    auto* n = static_cast<ClientGridCell*>(neighbour);
    if (pool->Contains(*n)) touching.push_back(n);
  }
  auto key = [](const GridCell& c) { return c.X + 256 * c.Y; };
  for (ClientGridCell* a : touching)
    for (ClientGridCell* b : touching) {
      // The key lets each pair through in one order: cells (3, 2) and (4, 2) have keys 515 and
      // 516. Two touching cells that are not neighbours themselves may have been linked through
      // the removed cell alone.
      if (a == b || key(*b) >= key(*a)) continue;
      const auto& around = b->NeighboursListIncludingHardLocked();
      if (std::find(around.begin(), around.end(), a) != around.end()) continue;
      // The pool may have split: its cells find their pools anew.
      Erase(pool.get());
      const std::vector<ClientGridCell*> remaining(pool->Cells().begin(), pool->Cells().end());
      for (ClientGridCell* other : remaining)
        if (other != &cell) AddWater(*other);
      return;
    }
  pool->AlignWaterLevel();
}

void WaterLevelManager::JoinPool(const PoolPtr& joining) {
  const int32_t tolerance = WaterPool::Tolerance();
  // Walks a copy, since Erase changes the list.
  const std::vector<PoolPtr> pools = m_waterPools;
  for (const PoolPtr& pool : pools) {
    if (pool == joining || std::abs(pool->Level - joining->Level) > tolerance) continue;
    for (const ClientGridCell* c : joining->Cells())
      for (GridCell* neighbour : c->NeighboursList()) {
        auto* n = static_cast<ClientGridCell*>(neighbour);
        if (!pool->Contains(*n) || std::abs(n->GlobalWaterLevel() - c->GlobalWaterLevel()) > tolerance) continue;
        pool->AddPool(*joining);
        Erase(joining.get());
        return;
      }
  }
}

void WaterLevelManager::AlignWaterLevel() {
  const std::vector<PoolPtr> pools = m_waterPools;
  for (const PoolPtr& pool : pools) pool->AlignWaterLevel();
}

int32_t WaterLevelManager::GetIndexOfWaterpool(const ClientGridCell& cell) const {
  for (size_t i = 0; i < m_waterPools.size(); ++i)
    if (m_waterPools[i]->Contains(cell)) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace ZarizadirEzoder
