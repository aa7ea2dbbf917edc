#pragma once
// The realm state's selection and what a touch on the realm means: the cell
// under the finger, the pickups a touch collects, the selection a tap makes,
// and the camera drag and zoom.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "realm/client/SelectionItem.h"

namespace engine {
class SceneObject;
}

namespace ZarizadirEzoder {

class ClientRealmState;
class IRealmCamera;

class ClientRealmSelection {
 public:
  // Asks the state's scene parts (camera, displays, panels, interface,
  // tutorial) through its services.
  explicit ClientRealmSelection(ClientRealmState& state) : m_state(state) {}
  ClientRealmSelection(const ClientRealmSelection&) = delete;
  ClientRealmSelection& operator=(const ClientRealmSelection&) = delete;

  // Changes only through the operations below and the setter.
  const std::optional<SelectionItem>& CurrentSelection() const { return m_currentSelection; }
  void SetCurrentSelection(std::optional<SelectionItem> item) {
    m_currentSelection = item;
    if (item) ++m_selectionSerial;
  }
  // Grows by one with every selection made, also of the cell already
  // selected: two reads with the same number saw the same selection.
  uint64_t SelectionSerial() const { return m_selectionSerial; }
  // The current selection's cell; none without a selection.
  VorudizovEdade::GridCell* SelectedCell() const {
    return m_currentSelection ? m_currentSelection->Cell() : nullptr;
  }
  // Refused (false, nothing changes) under a modal or overlay panel, for a
  // cell in a closed region, or when the interface refuses it.
  bool TryChangeSelection(const SelectionItem& item);
  // The interface applies the item as forced; no check is made.
  void ForceChangeSelection(const SelectionItem& item);
  void ClearSelection();
  // The interface hears the selected cell again (after the cell changed);
  // the selection itself stays.
  void RefreshSelection();

  // The cell under the UI toolkit's last touch position; none off the grid.
  VorudizovEdade::GridCell* GetFingerCell() const;
  // At the start of a touch, after StartDrag, with the cell under the finger:
  // collects the cell's pickups or opens the panel they wait for.
  void HandleFingerDownOnCell(VorudizovEdade::GridCell& cell);
  // The end of a touch that was not a drag (button: none), or a cell icon's
  // click with its button: the selection follows the cell.
  void FingerUp(VorudizovEdade::GridCell* newCell, engine::SceneObject* button);
  // A drag keeps the world point under the finger where the finger is.
  void StartDrag(engine::Vector3 position);
  void FingerDrag(engine::Vector2 delta);
  void EndDrag();
  void Zoom(float delta);
  // The finger's cell holds a pickup (animating ones included).
  bool IsOverPickup() const;
  bool CanDragCamera() const;

 private:
  // A refused selection falls back to collecting: true when pickups were taken.
  bool SelectOrTakePickups(VorudizovEdade::GridCell& cell, const std::function<void()>& onSelected);
  // The point of the drag plane along the main camera's ray through a screen
  // position, at the ray's signed distance to the plane (the ray's origin
  // when it runs parallel to the plane).
  engine::Vector3 DragPlanePoint(const IRealmCamera& camera, engine::Vector2 screenPosition) const;

  ClientRealmState& m_state;
  std::optional<SelectionItem> m_currentSelection;
  uint64_t m_selectionSerial = 0;
  engine::Vector2 m_startDrag2D;
  engine::Vector3 m_startDrag3D;
  engine::Plane m_planeDrag;
};

}  // namespace ZarizadirEzoder
