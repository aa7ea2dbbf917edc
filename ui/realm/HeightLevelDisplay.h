#pragma once
// The terrain levels of the cells around the selected cell: one flat square
// over each cell within a radius, showing the digit of the cell's level
// from a 3 by 3 atlas, all in one mesh rebuilt only when something shown
// changed. It also shows animated up or down arrows over the cells that
// blocked a terrain change the player just tried, for as long as their
// material's animation lasts. The selection highlight owns one.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "realm/model/GridCellLockingType.h"

namespace engine {
class Material;
class Mesh;
}
namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class ClientGridCell;

class HeightLevelDisplay {
 public:
  struct Spot {
    const ClientGridCell* m_cell = nullptr;
    float m_heightLast = 0;
    VorudizovEdade::GridCellLockingType m_lastLockState{};
  };
  struct AssignedArrow {
    bool Down = false;
    engine::Handle<engine::SceneObject> Obzet;
  };
  using BlockingCells = std::set<const VorudizovEdade::GridCell*>;

  HeightLevelDisplay();
  ~HeightLevelDisplay();
  void Destroy();

  bool Enable() const;
  void SetEnable(bool enable);

  // Starts showing arrows for a new focus cell (none: no focus).
  void ShowBlockingCells(const ClientGridCell* forCell);
  // The frame step around the selected cell; blocking cells only in the
  // frame after a refused terrain change.
  void Update(const ClientGridCell& cell, const BlockingCells* blockingCells, bool lowering);
  void ShowArrow(bool show, const ClientGridCell& cell, bool down, int32_t level);

  // The texture coordinates of a level's digit, in vertex order.
  static std::array<engine::Vector2, 4> LevelUVs(int32_t level);
  // The atlas tile (row, column) of a level.
  static std::pair<int32_t, int32_t> LevelTile(int32_t level);
  // The top of a cell's square: 1 above the cell, or above its water.
  static engine::Vector3 SquareTop(const ClientGridCell& cell);

  engine::SceneObject* Obzet() const { return m_obzet.get(); }
  engine::Mesh* Mesh() const { return m_mesh.get(); }
  const std::vector<Spot>& Spots() const { return m_listSpots; }
  const std::map<const ClientGridCell*, AssignedArrow>& AssignedArrows() const { return m_assignedArrows; }
  const ClientGridCell* FocusCell() const { return m_focusCell; }
  size_t PooledArrows(bool down) const { return (down ? m_downArrowPool : m_upArrowPool).size(); }

 private:
  void MakeSquare(engine::Vector3 top, float lx, float ly, int32_t level, std::vector<engine::Vector3>& vertices,
                  std::vector<engine::Vector2>& uvs, std::vector<uint32_t>& indices);
  void UpdateArrows(const ClientGridCell& selectedCell);
  void TryAssignArrow(const ClientGridCell& cell, bool down, int32_t level);
  void TryUnassignArrow(const ClientGridCell* cell);
  engine::SceneObject* CreateArrow(bool down);
  // The arrow's own materials, one per renderer of its tree (the first is
  // read for the animation's length; all are written).
  static std::vector<engine::Material*> ArrowMaterials(engine::SceneObject& arrow);
  static float Now();

  engine::Handle<engine::SceneObject> m_obzet;
  std::shared_ptr<engine::Mesh> m_mesh;
  std::shared_ptr<engine::Material> m_material;
  bool m_enable = false;
  const ClientGridCell* m_cellLast = nullptr;
  bool m_blockedLast = false;
  std::vector<Spot> m_listSpots;
  const ClientGridCell* m_focusCell = nullptr;
  float m_blockingCellsLastSetTime = 0;
  bool m_showBlockingCellsNextUpdate = false;
  std::vector<engine::Handle<engine::SceneObject>> m_upArrowPool;
  std::vector<engine::Handle<engine::SceneObject>> m_downArrowPool;
  std::map<const ClientGridCell*, AssignedArrow> m_assignedArrows;
};

}  // namespace ZarizadirEzoder
