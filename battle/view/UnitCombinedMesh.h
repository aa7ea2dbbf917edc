#pragma once
// One unit's soldiers drawn as one skinned mesh (two for cavalry: riders
// and horses), built once when the unit view is made. Every soldier's mesh
// is merged with its bone indices moved past the bones of the soldiers
// before it, so each soldier's vertices stay bound to that soldier's own
// skeleton: the soldier views keep animating their skeletons and their
// part of the combined mesh follows. The soldiers' own renderer objects are
// destroyed, or only switched off when an effect may show a soldier again.
//
// The frame step places the culling box on the unit, widens it once the
// unit starts to move, and with half-frame animation lets the soldiers'
// skeletons rest on alternate view steps, odd and even units interleaved.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ZarizadirEzoder {

class UnitView;

class UnitCombinedMesh {
 public:
  static constexpr float DefaultBoundsHeight = 4;

  // After the unit's soldier views exist. With keepSoldierRenderers the
  // merged renderer objects are switched off instead of destroyed.
  UnitCombinedMesh(UnitView& unit, bool keepSoldierRenderers);
  ~UnitCombinedMesh();
  UnitCombinedMesh(const UnitCombinedMesh&) = delete;
  UnitCombinedMesh& operator=(const UnitCombinedMesh&) = delete;

  // The combined part of the unit's frame step; true on an off step, on
  // which the soldiers got only their ground sampling and the unit's frame
  // step ends.
  bool FramestepUpdate(bool timeLineJumpOccurred);
  void SetActive(bool active);
  // Pins the mesh at the position (local, turned to global when `rotate`);
  // the frame step no longer moves it.
  void CameraActualizePos(engine::Vector3 position, bool rotate);
  void Destroy();

  engine::SceneObject* Mesh() const { return m_goMesh.get(); }
  engine::SceneObject* SubMesh() const { return m_goSubMesh.get(); }
  int32_t UnitIndex() const { return m_unitIndex; }
  bool HasDefaultBounds() const { return m_hasDefaultBounds; }
  bool IsCameraPos() const { return m_isCameraPos; }
  const std::vector<engine::Handle<engine::SceneObject>>& DisableObjects() const { return m_disableObjects; }
  // The running number the next unit gets; never reset.
  static int32_t UnitIndexCount() { return ms_unitIndexCount; }

 private:
  // The index-th skinned mesh of every soldier, merged; none when no
  // soldier has one.
  engine::SceneObject* CreateUniqueMesh(int index);
  void CreateUniqueMeshDisableSoldiers(bool keepSoldierRenderers);
  void SetEnlargedBounds(engine::SceneObject* mesh);

  UnitView* m_unit;
  engine::Handle<engine::SceneObject> m_goMesh, m_goSubMesh;
  std::vector<engine::Handle<engine::SceneObject>> m_disableObjects;
  int32_t m_unitIndex = 0;
  float m_defaultBoundsX = 0, m_defaultBoundsY = 0;
  bool m_hasDefaultBounds = true;
  bool m_isCameraPos = false;

  static inline int32_t ms_unitIndexCount = 0;
};

}  // namespace ZarizadirEzoder
