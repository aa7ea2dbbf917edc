/*
 * Merges the skinned meshes of a unit's soldiers into one or two renderers, then moves them and
 * thins out the soldiers' updates during the frame step. The constructor's order matters: the
 * default bounds come first because CreateUniqueMesh puts them into the renderer, and the merges
 * come before the soldiers' own objects are switched off or destroyed, because they read from
 * those objects. CreateUniqueMesh gathers these objects in m_disableObjects, which the following
 * pass works through. After that FramestepUpdate keeps the mesh on the unit until
 * CameraActualizePos pins it.
 */
#include "battle/view/UnitCombinedMesh.h"

#include <algorithm>
#include <memory>
#include <string>

#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattleSimulation.h"
#include "battle/sim/UnitModel.h"
#include "battle/view/ArmyView.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/SoldierView.h"
#include "battle/view/UnitView.h"
#include "engine/anim/animation.h"
#include "engine/anim/skinned_renderer.h"
#include "engine/render/mesh.h"
#include "shell/PlatformQualitySettings.h"

namespace ZarizadirEzoder {

using namespace VozazaradAderaz;

UnitCombinedMesh::UnitCombinedMesh(UnitView& unit, bool keepSoldierRenderers) : m_unit(&unit) {
  const BattleSimulationGlobalSetup& global = unit.Model().Army->Battlefield->Simulation->GlobalSettings;
  m_defaultBoundsX = static_cast<float>(global.UnitSizeX) + 4;
  m_defaultBoundsY = static_cast<float>(global.UnitSizeY) + 2;
  m_unitIndex = ms_unitIndexCount++;
  m_goMesh = CreateUniqueMesh(0);
  if (unit.Model().IsCavalry()) {
    m_goSubMesh = CreateUniqueMesh(1);
    // With the second mesh hanging under the first, FramestepUpdate, SetActive and
    // CameraActualizePos need to touch only m_goMesh.
    if (m_goSubMesh && m_goMesh) m_goSubMesh->transform().set_parent(&m_goMesh->transform(), true);
  }
  CreateUniqueMeshDisableSoldiers(keepSoldierRenderers);
}

UnitCombinedMesh::~UnitCombinedMesh() { Destroy(); }

engine::SceneObject* UnitCombinedMesh::CreateUniqueMesh(int index) {
  std::vector<engine::SkinnedRenderer*> collected;
  for (const auto& soldier : m_unit->Soldiers()) {
    engine::Transform* node = soldier->TransformSkin();
    if (!node) continue;
    // A soldier dead when the unit is built is merged out of sight below its unit.
    if (!node->scene_object()->self_active()) node->set_local_position({0, -10, 0});
    const auto skins = node->scene_object()->find_components_below<engine::SkinnedRenderer>(true);
    // A soldier with too few skins, or with no mesh on this one, is left out of the merge and its
    // object is not added to m_disableObjects.
    if (static_cast<std::size_t>(index) < skins.size() && skins[static_cast<std::size_t>(index)]->shared_mesh)
      collected.push_back(skins[static_cast<std::size_t>(index)]);
  }
  if (collected.empty()) return nullptr;

  std::vector<engine::MeshPart> parts;
  std::vector<engine::Handle<engine::Transform>> bones;
  std::vector<int> submeshCounts;
  for (engine::SkinnedRenderer* skin : collected) {
    engine::MeshPart part;
    part.mesh = skin->shared_mesh.get();
    part.matrix = skin->transform()->local_to_world();
    // The bones gathered so far are this part's offset: with 20 bones for each soldier the third
    // part starts at 40.
    part.bone_offset = static_cast<int>(bones.size());
    parts.push_back(part);
    submeshCounts.push_back(std::max(1, part.mesh->submesh_count()));
    // A mesh with more bind poses than bones still takes its own share of indices.
    const std::size_t count = std::max(skin->bones.size(), part.mesh->bind_poses_ref().size());
    // Missing bones are filled with null entries, so the list grows by exactly the share that the
    // next part's offset counts on.
    for (std::size_t b = 0; b < count; ++b) bones.push_back(b < skin->bones.size() ? skin->bones[b] : nullptr);
    m_disableObjects.emplace_back(skin->scene_object());
  }

  // Placed by each soldier's matrix, bone weights offset, bind poses made to
  // fit the placed vertices. The sub-meshes come out one per part and
  // sub-mesh; sub-mesh k of every part is joined again, so each keeps the
  // first soldier's material of its slot.
  std::shared_ptr<engine::Mesh> mesh = engine::Mesh::combine(parts, false, true);
  // The first soldier's mesh fixes the number of slots, matching the materials taken from that
  // same soldier below.
  const int slots = submeshCounts.front();
  std::vector<std::vector<uint32_t>> joined(static_cast<std::size_t>(slots));
  int at = 0;
  for (int count : submeshCounts)
    for (int k = 0; k < count; ++k, ++at) {
      const auto& tris = mesh->triangles_ref(at);
      // Surplus sub-meshes fall into the last slot. With counts 2 and 3, the five combined
      // sub-meshes go to slots 0, 1, 0, 1, 1.
      auto& into = joined[static_cast<std::size_t>(std::min(k, slots - 1))];
      into.insert(into.end(), tris.begin(), tris.end());
    }
  // The triangle lists were copied out above, so the sub-mesh count can now be cut down without
  // losing any.
  mesh->set_submesh_count(slots);
  for (int k = 0; k < slots; ++k) mesh->set_triangles(std::move(joined[static_cast<std::size_t>(k)]), k);
  mesh->recalculate_bounds();

  engine::SceneObject& object =
      engine::SceneObject::create(m_unit->Node()->scene_object()->name() + "SingleMesh");
  auto& renderer = object.add_component<engine::SkinnedRenderer>();
  renderer.skin_when_offscreen = false;
  renderer.local_bounds = engine::Bounds({0, 1, 0}, {m_defaultBoundsX, DefaultBoundsHeight, m_defaultBoundsY});
  renderer.set_shared_materials(collected.front()->shared_materials());
  renderer.bones = std::move(bones);
  renderer.shared_mesh = std::move(mesh);
  return &object;
}

void UnitCombinedMesh::CreateUniqueMeshDisableSoldiers(bool keepSoldierRenderers) {
  for (auto& object : m_disableObjects) {
    // A handle may already be empty here, so it is tested before use.
    if (!object) continue;
    if (keepSoldierRenderers) object->set_active(false);
    else engine::destroy(object.get());
  }
  if (!keepSoldierRenderers) m_disableObjects.clear();
}

// Sizes are worked from the defaults and not from the current box, so a second call gives the same
// result. A default width of 14 becomes 210; centre and height stay.
void UnitCombinedMesh::SetEnlargedBounds(engine::SceneObject* mesh) {
  if (!mesh) return;
  if (auto* renderer = mesh->get_component<engine::SkinnedRenderer>())
    renderer->local_bounds = engine::Bounds(renderer->local_bounds.center,
                                            {m_defaultBoundsX * 15, DefaultBoundsHeight, m_defaultBoundsY * 10});
}

bool UnitCombinedMesh::FramestepUpdate(bool timeLineJumpOccurred) {
  // Without a mesh, or once pinned, the unit never reports an off step, so its soldiers are
  // updated in full.
  if (!m_goMesh || m_isCameraPos) return false;
  const UnitModel& model = m_unit->Model();
  m_goMesh->transform().set_position(m_unit->AliveCentrePositionGlobal());
  // The comparison relies on the order of StateType: states declared after Wait count as movement.
  // The widening happens once and is not undone when the unit stops.
  if (m_hasDefaultBounds && (model.CurrentState.State > UnitModel::StateType::Wait || model.CurrentState.InSlotChange)) {
    SetEnlargedBounds(m_goMesh.get());
    SetEnlargedBounds(m_goSubMesh.get());
    m_hasDefaultBounds = false;
  }
  BattlefieldView& battlefield = m_unit->Battlefield();
  if (!battlefield.Quality().BattleAnimationHalfFrames) return false;
  const int32_t divisor = UnitView::AnimationDivisor(model);
  if (!UnitView::IsOffStep(m_unitIndex, battlefield.StepCount(), divisor)) return false;
  for (const auto& soldier : m_unit->Soldiers()) {
    // The merged soldiers have no renderers of their own that could be seen.
    if (engine::Animation* animation = soldier->Animation())
      animation->culling = engine::AnimationCulling::based_on_renderers;
    soldier->FramestepUpdateMinimum(timeLineJumpOccurred);
  }
  return true;
}

void UnitCombinedMesh::SetActive(bool active) {
  if (m_goMesh) m_goMesh->set_active(active);
}

void UnitCombinedMesh::CameraActualizePos(engine::Vector3 position, bool rotate) {
  // Set even when there is no mesh; no method of this class clears it again.
  m_isCameraPos = true;
  if (!m_goMesh) return;
  m_goMesh->transform().set_position(rotate ? m_unit->Battlefield().GlobalPosition(position) : position);
}

// The child goes before its parent, and the handles are emptied so that the destructor can follow
// an explicit call. Soldier objects that were only switched off are let go here, not destroyed.
void UnitCombinedMesh::Destroy() {
  if (m_goSubMesh) engine::destroy(m_goSubMesh.get());
  m_goSubMesh = nullptr;
  if (m_goMesh) engine::destroy(m_goMesh.get());
  m_goMesh = nullptr;
  m_disableObjects.clear();
}

}  // namespace ZarizadirEzoder
