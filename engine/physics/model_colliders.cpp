// Colliders for imported models: with "colliders": "mesh" or "terrain" in a
// model's sidecar, every node that draws a mesh gets a MeshCollider over it
// (reporting kind terrain for "terrain"); "none", or no entry, adds none.
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/gltf_import.h"

namespace engine {
namespace {

void preorder(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  Transform& t = o.transform();
  for (int i = 0; i < t.child_count(); ++i) preorder(*t.get_child(i)->scene_object(), out);
}

void add_colliders(detail::ModelImport& in) {
  const auto entry = in.sidecar.find("colliders");
  if (entry == in.sidecar.end()) return;
  const std::string kind = entry->is_string() ? entry->get<std::string>() : std::string();
  if (kind == "none") return;
  if (kind != "mesh" && kind != "terrain") {
    log::warning("{}: colliders: expected none, mesh or terrain", in.file.string());
    return;
  }
  std::vector<SceneObject*> objects;
  preorder(*in.prefab.root(), objects);
  for (SceneObject* o : objects)
    if (auto* holder = o->get_component<MeshHolder>(); holder && holder->shared_mesh)
      o->add_component<MeshCollider>().terrain = kind == "terrain";
}

[[maybe_unused]] const bool registered = (detail::add_model_import_step(add_colliders), true);

}  // namespace
}  // namespace engine
