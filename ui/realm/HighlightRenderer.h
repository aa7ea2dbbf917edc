#pragma once
// The marks that single out cells in the realm view: the selection
// highlight standing over the selected cell (a model with a floating
// diamond marker, carrying the height levels of the cells around it), the
// registry that makes and destroys such highlights, and two area
// highlights over a set of cells: a fill of one cell highlight per cell and
// an outline of low walls along the set's border.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "realm/client/SelectionItem.h"
#include "ui/realm/HeightLevelDisplay.h"

namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class ClientGridCell;
struct HighlightColorSequence;

class CellHighlight {
 public:
  // Keeps the object and hides it.
  explicit CellHighlight(engine::SceneObject* obzet);
  engine::SceneObject* Obzet() const { return m_obzet.get(); }
  engine::SceneObject* Diamond() const { return m_diamond.get(); }
  HeightLevelDisplay* HeightLevels() const { return m_heightLevelDisplay.get(); }
  const std::optional<SelectionItem>& Item() const { return m_selectionItem; }

  // Marks the item (it must have a cell) and places the object over it.
  void Show(const SelectionItem& item);
  void Hide();
  void FrameStepUpdate(const HeightLevelDisplay::BlockingCells* blockingCells, bool lowering);
  void EnableInfoHeightLevels(bool enable);
  void ShowBlockingCells(const ClientGridCell* forCell);
  void UpdatePosition();
  // Destroys the height levels and the object; a second call does nothing.
  void Destroy();

 private:
  engine::Handle<engine::SceneObject> m_obzet;
  std::optional<SelectionItem> m_selectionItem;
  engine::Handle<engine::SceneObject> m_diamond;
  std::unique_ptr<HeightLevelDisplay> m_heightLevelDisplay;
};

class AreaFillHighlight {
 public:
  std::vector<VorudizovEdade::GridCell*> Cells;
  std::vector<CellHighlight*> CellHighlights;
};

class AreaOutlineHighlight {
 public:
  std::vector<VorudizovEdade::GridCell*> Cells;
  engine::Handle<engine::SceneObject> Obzet;
};

class HighlightRenderer {
 public:
  using CellDistances = tsl::ordered_map<VorudizovEdade::GridCell*, int32_t>;

  // The unit wall quad: bottom-left, top-left, top-right, bottom-right.
  static const std::array<engine::Vector3, 4> MasterVerts;
  static const std::array<uint32_t, 6> MasterTris;
  static const std::array<engine::Vector2, 4> MasterUVs;

  // A hidden highlight made from the settings' highlight model (the cell
  // is not used).
  static CellHighlight* CreateCellHighlight();
  static CellHighlight* CreateCellHighlight(const ClientGridCell* cell);
  static void RemoveCellHighlight(CellHighlight* highlight);
  // Destroys every cell highlight and forgets them; the outlines stay.
  static void Destroy();

  // One hidden, unplaced highlight per cell; the colour is not applied.
  static std::unique_ptr<AreaFillHighlight> CreateAreaFillHighlight(const std::vector<VorudizovEdade::GridCell*>& cells,
                                                                    engine::Color colour);
  static void RemoveAreaFillHighlight(AreaFillHighlight& fill);
  // The outline around the map's cells (the numbers are not used).
  static AreaOutlineHighlight* CreateAreaOutlineHighlight(const CellDistances& cellDistancePairs);
  // One wall per bit of each cell's edge mask (bit d: no neighbour of the
  // set in direction d).
  static AreaOutlineHighlight* BuildGeometry(const CellDistances& cellDistancePairs,
                                             const std::vector<int32_t>& edgeMasks);
  static void RemoveAreaOutlineHighlight(AreaOutlineHighlight* outline);

  static const std::vector<std::unique_ptr<CellHighlight>>& CellHighlights() { return ms_cellHighlights; }
  static const std::vector<std::unique_ptr<AreaOutlineHighlight>>& AreaHighlights() { return ms_areaHighlights; }

  // The tutorial's cell highlight colour at a time: the sequence's steps one
  // after another, each blending from its first colour to its second.
  static engine::Color TutorialHighlightColour(const std::vector<HighlightColorSequence>& sequence, float time);

 private:
  static inline std::vector<std::unique_ptr<AreaOutlineHighlight>> ms_areaHighlights;
  static inline std::vector<std::unique_ptr<CellHighlight>> ms_cellHighlights;
};

}  // namespace ZarizadirEzoder
