// The glTF skins of a model: every node with a mesh and a skin gets a
// SkinnedRenderer whose bones are the skin's joints in the file's order (so
// the mesh's bone indices stay as written), whose root bone is the skin's
// skeleton node (or its first joint), and whose mesh carries the skin's
// inverse bind matrices as bind poses, in the engine's axes (M -> S·M·S with
// S = diag(1, 1, -1, 1)). A mesh skinned by two different skins is copied
// for the second.
#include <tiny_gltf.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "engine/anim/skinned_renderer.h"
#include "engine/core/log.h"
#include "engine/render/gltf_import.h"

namespace engine {
namespace {

std::vector<Matrix4x4> bind_poses(const detail::ModelImport& in, const tinygltf::Skin& skin) {
  std::vector<Matrix4x4> poses(skin.joints.size(), Matrix4x4::identity());
  if (skin.inverseBindMatrices < 0) return poses;
  std::vector<float> f;
  size_t count = 0;
  if (!detail::read_gltf_accessor(in.model, skin.inverseBindMatrices, 16, f, count) || count < skin.joints.size()) {
    log::warning("{}: skin {}: unreadable inverse bind matrices; identities used", in.file.string(), skin.name);
    return poses;
  }
  const Matrix4x4 S = Matrix4x4::scale({1, 1, -1});
  for (size_t i = 0; i < poses.size(); ++i) {
    Matrix4x4 m;
    // glTF matrices are column-major, as Matrix4x4's storage.
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) m.m[c][r] = f[i * 16 + static_cast<size_t>(c * 4 + r)];
    poses[i] = S * m * S;
  }
  return poses;
}

std::shared_ptr<Mesh> copy_of(const Mesh& m) {
  auto copy = std::make_shared<Mesh>();
  copy->set_name(m.name());
  copy->set_vertices(m.vertices());
  copy->set_normals(m.normals());
  copy->set_tangents(m.tangents());
  copy->set_colors(m.colors());
  copy->set_uv(m.uv());
  copy->set_uv2(m.uv2());
  copy->set_bone_weights(m.bone_weights());
  copy->set_submesh_count(m.submesh_count());
  for (int i = 0; i < m.submesh_count(); ++i) copy->set_triangles(m.triangles(i), i);
  copy->set_bounds(m.bounds());
  return copy;
}

void import_skins(detail::ModelImport& in) {
  if (in.model.skins.empty()) return;
  // The mesh used for each (mesh, skin) pair, and the skin each mesh first got.
  std::map<std::pair<int, int>, std::shared_ptr<Mesh>> skinned;
  std::map<int, int> first_skin;
  for (size_t ni = 0; ni < in.model.nodes.size(); ++ni) {
    const auto& node = in.model.nodes[ni];
    SceneObject* o = in.node_objects[ni];
    if (!o || node.mesh < 0 || node.skin < 0 || static_cast<size_t>(node.mesh) >= in.meshes.size()) continue;
    if (static_cast<size_t>(node.skin) >= in.model.skins.size()) {
      log::warning("{}: node {}: no skin {}", in.file.string(), o->name(), node.skin);
      continue;
    }
    const auto& skin = in.model.skins[static_cast<size_t>(node.skin)];
    std::shared_ptr<Mesh>& mesh = skinned[{node.mesh, node.skin}];
    if (!mesh) {
      const auto& base = in.meshes[static_cast<size_t>(node.mesh)];
      auto [it, first] = first_skin.emplace(node.mesh, node.skin);
      mesh = first ? base : copy_of(*base);
      mesh->set_bind_poses(bind_poses(in, skin));
    }
    auto& r = o->add_component<SkinnedRenderer>();
    r.shared_mesh = mesh;
    for (int j : skin.joints) {
      SceneObject* joint = j >= 0 && static_cast<size_t>(j) < in.node_objects.size() ? in.node_objects[static_cast<size_t>(j)]
                                                                                     : nullptr;
      if (!joint) log::warning("{}: skin {}: joint {} is not in the scene", in.file.string(), skin.name, j);
      r.bones.emplace_back(joint ? &joint->transform() : nullptr);
    }
    SceneObject* root = skin.skeleton >= 0 && static_cast<size_t>(skin.skeleton) < in.node_objects.size()
                            ? in.node_objects[static_cast<size_t>(skin.skeleton)]
                            : nullptr;
    if (!root && !r.bones.empty() && r.bones.front()) root = r.bones.front()->scene_object();
    if (root) r.root_bone = Handle<Transform>(&root->transform());
    r.set_shared_materials(in.mesh_materials[static_cast<size_t>(node.mesh)]);
  }
}

[[maybe_unused]] const bool registered = (detail::add_model_import_step(import_skins), true);

}  // namespace
}  // namespace engine
