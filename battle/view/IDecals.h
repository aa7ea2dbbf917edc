#pragma once
// The scorch marks of trebuchet rocks and mangonel jars: one decal set made
// from the battle settings' template, a projector box per explosion cut into
// the mesh below it, the marks taking the pictures of the set's texture
// atlas in turn. Marks stay until the scene ends.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/render/decals.h"

namespace ZarizadirEzoder {

class IDecals {
 public:
  // An instance of the template, which holds a decal set and a projector
  // whose culling angle and mesh offset every mark takes.
  explicit IDecals(const engine::Prefab& moldex);
  ~IDecals();
  IDecals(const IDecals&) = delete;
  IDecals& operator=(const IDecals&) = delete;

  // A mark at the position (the centre of its box), turned by the rotation
  // about the vertical, of that size. Only a mark over a mesh collider of
  // the set's layers is cut (and takes up an atlas picture); terrain
  // colliders take none.
  void Add(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale);
  void NextUVRectangleIndex();
  void Destroy();

  // ---- read
  int32_t UVRectangleIndex() const { return m_UVRectangleIndex; }
  engine::DecalSet* Decals() const { return m_Decals.get(); }
  const std::vector<engine::Handle<engine::DecalProjector>>& Projectors() const { return m_DecalProjectors; }
  const engine::DecalMeshBuilder& DecalsMesh() const { return m_DecalsMesh; }

 private:
  engine::Handle<engine::SceneObject> m_instance;
  engine::Handle<engine::DecalSet> m_Decals;
  engine::Handle<engine::DecalProjector> m_DecalProjector;
  engine::DecalMeshBuilder m_DecalsMesh;
  std::vector<engine::Handle<engine::DecalProjector>> m_DecalProjectors;
  int32_t m_UVRectangleIndex = 0;
};

}  // namespace ZarizadirEzoder
