#include "battle/view/IDecals.h"

#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"

namespace ZarizadirEzoder {

IDecals::IDecals(const engine::Prefab& moldex) {
  engine::SceneObject* instance = engine::instantiate(moldex);
  if (!instance) return;
  m_instance = instance;
  m_Decals = instance->find_component_below<engine::DecalSet>(true);
  m_DecalProjector = instance->find_component_below<engine::DecalProjector>(true);
  // The template's projector only lends its settings; it marks nothing.
  if (m_DecalProjector) m_DecalProjector->set_enabled(false);
}

IDecals::~IDecals() { Destroy(); }

void IDecals::Add(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale) {
  if (!m_Decals || !m_instance) return;
  engine::SceneObject& object = engine::SceneObject::create("DecalProjector", &m_instance->transform());
  object.transform().set_position(position);
  // The engine's projector boxes look along their +z: turned to look down,
  // then by the mark's own rotation. A mark is placed half its size above
  // the ground, which would lie on the box's far face; the box reaches as
  // far again below its centre, so the ground is always inside it.
  object.transform().set_rotation(rotation * engine::Quaternion::euler(90, 0, 0));
  object.transform().set_local_scale({scale.x, scale.z, scale.y * 2});
  auto& projector = object.add_component<engine::DecalProjector>();
  projector.culling_angle = m_DecalProjector ? m_DecalProjector->culling_angle : 90.0f;
  projector.mesh_offset = (m_DecalProjector ? m_DecalProjector->mesh_offset : 0.0f) + 0.1f;
  projector.uv_rectangle_index = m_UVRectangleIndex;
  projector.uv2_rectangle_index = m_UVRectangleIndex;
  m_DecalProjectors.emplace_back(&projector);
  m_DecalsMesh.add_projector(projector);

  const auto hit = engine::Physics::raycast(position + engine::Vector3{0, 1, 0}, {0, -1, 0},
                                            std::numeric_limits<float>::infinity(), m_Decals->affected_layers);
  if (!hit || !hit->collider || hit->collider->kind() != engine::ColliderKind::mesh) return;
  auto* collider = dynamic_cast<engine::MeshCollider*>(hit->collider.get());
  const engine::Mesh* mesh = collider ? collider->mesh() : nullptr;
  if (!mesh) return;
  const engine::Transform* placed = collider->transform();
  if (auto* renderer = collider->scene_object()->get_component<engine::MeshRenderer>()) placed = renderer->transform();
  m_DecalsMesh.add_mesh(*mesh, placed->world_to_local(), placed->local_to_world());
  // Earlier marks were cut when they were made; only the new box cuts the
  // mesh now (cutting by every box again would repeat their triangles).
  engine::DecalProjector* active[] = {&projector};
  m_DecalsMesh.cut(active);
  m_DecalsMesh.offset(projector, projector.mesh_offset);
  m_Decals->update_meshes(m_DecalsMesh);
  NextUVRectangleIndex();
}

void IDecals::NextUVRectangleIndex() {
  ++m_UVRectangleIndex;
  if (!m_Decals || m_UVRectangleIndex >= static_cast<int32_t>(m_Decals->rectangles.size())) m_UVRectangleIndex = 0;
}

void IDecals::Destroy() {
  if (m_instance) engine::destroy(m_instance.get());
  m_instance = nullptr;
  m_Decals = nullptr;
  m_DecalProjector = nullptr;
  m_DecalProjectors.clear();
  m_DecalsMesh.clear();
}

}  // namespace ZarizadirEzoder
