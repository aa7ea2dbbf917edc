#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/object_world.h"
#include "engine/core/scene.h"
#include "engine/render/render_internal.h"

namespace engine {

ENGINE_COMPONENT(Renderer, "Renderer", Component);
ENGINE_COMPONENT(MeshRenderer, "MeshRenderer", Renderer);

AssetRef<Material> Renderer::shared_material() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::set_shared_material(AssetRef<Material> m) {
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = std::move(m);
  if (!instanced_.empty()) instanced_[0] = false;
}

void Renderer::set_shared_materials(std::vector<AssetRef<Material>> m) {
  materials_ = std::move(m);
  instanced_.assign(materials_.size(), false);
}

Material* Renderer::instance(size_t slot) {
  if (slot >= materials_.size() || !materials_[slot]) return nullptr;
  if (instanced_.size() < materials_.size()) instanced_.resize(materials_.size(), false);
  if (!instanced_[slot]) {
    auto copy = std::make_shared<Material>(*materials_[slot]);
    copy->set_name(materials_[slot]->name() + " (Instance)");
    materials_[slot] = std::move(copy);
    instanced_[slot] = true;
  }
  return materials_[slot].get();
}

Material* Renderer::material() { return instance(0); }

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < materials_.size(); ++i) out.push_back(instance(i));
  return out;
}

Mesh* MeshRenderer::mesh() const {
  auto* holder = get_component<MeshHolder>();
  return holder && holder->shared_mesh ? holder->shared_mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  Mesh* m = mesh();
  if (!m) return Bounds(transform()->position(), Vector3::zero());
  return m->bounds().transformed(transform()->local_to_world());
}

}  // namespace engine

namespace engine {

bool MeshRenderer::draw_bounds(Bounds& out) const {
  Mesh* m = mesh();
  if (!m) return false;
  out = m->bounds().transformed(transform()->local_to_world());
  return true;
}

void MeshRenderer::collect_shadow_draws(std::vector<detail::DrawItem>& out) {
  collect_draws(detail::CameraView{}, out);
}

void Renderer::collect_submesh_draws(Mesh& mesh, const Matrix4x4& matrix, std::vector<detail::DrawItem>& out,
                                     int skin_variant, unsigned bone_texture) {
  if (materials_.empty()) return;
  for (int s = 0; s < mesh.submesh_count(); ++s) {
    Material* mat = materials_[std::min(static_cast<size_t>(s), materials_.size() - 1)].get();
    if (!mat) continue;
    detail::DrawItem item;
    item.mesh = &mesh;
    item.submesh = s;
    item.matrix = matrix;
    item.material = mat;
    item.renderer = this;
    item.skin_variant = skin_variant;
    item.bone_texture = bone_texture;
    out.push_back(item);
  }
}

void MeshRenderer::collect_draws(const detail::CameraView&, std::vector<detail::DrawItem>& out) {
  if (Mesh* m = mesh()) collect_submesh_draws(*m, transform()->local_to_world(), out);
}

}  // namespace engine

namespace engine::detail {

bool before_in_scenes(const SceneObject& a, const SceneObject& b) {
  if (&a == &b) return false;
  // Root first.
  std::vector<const Transform*> pa, pb;
  for (const Transform* t = &a.transform(); t; t = t->parent()) pa.push_back(t);
  for (const Transform* t = &b.transform(); t; t = t->parent()) pb.push_back(t);
  std::reverse(pa.begin(), pa.end());
  std::reverse(pb.begin(), pb.end());
  if (pa.front() != pb.front()) {
    const Scene* sa = pa.front()->scene_object()->scene();
    const Scene* sb = pb.front()->scene_object()->scene();
    if (sa != sb) {
      for (const Scene* s : ObjectWorld::scenes_in_search_order()) {
        if (s == sa) return true;
        if (s == sb) return false;
      }
      return false;
    }
    return pa.front()->child_index() < pb.front()->child_index();
  }
  size_t i = 1;
  while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
  if (i == pa.size()) return true;  // `a` is above `b`
  if (i == pb.size()) return false;
  return pa[i]->child_index() < pb[i]->child_index();
}

}  // namespace engine::detail
