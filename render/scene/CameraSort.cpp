/*
 * Gives each renderer with a material on an active object its own material copy, then sorts the
 * copies and numbers their render queues in that order. An object with several renderers gets one
 * entry, and one queue, for each.
 */
#include "render/scene/CameraSort.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/render/renderer.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(CameraSort, "CameraSort", engine::Behaviour);

void CameraSort::on_start() { Sort(); }

void CameraSort::Sort() {
  materials.clear();
  for (engine::Renderer* renderer : engine::find_all<engine::Renderer>(false)) {
    engine::SceneObject* object = renderer->scene_object();
    const std::shared_ptr<engine::Material> shared = renderer->shared_material();
    if (!object || !object->active_in_tree() || !shared) continue;
    // The queue is stored in the material, so renderers that shared one could not be ordered
    // apart.
    auto copy = std::make_shared<engine::Material>(*shared);
    renderer->set_shared_material(copy);
    materials.emplace_back(object, std::move(copy));
  }
  if (ByName) {
    std::stable_sort(materials.begin(), materials.end(), [](const auto& a, const auto& b) {
      return a.first->name() < b.first->name();
    });
  } else {
    // Farthest along the forward direction first; objects within a
    // thousandth of a unit of each other keep the order they were found in.
    const engine::Vector3 forward = transform()->forward();
    // Comparing whole thousandths keeps the order consistent, as the sort requires; a "nearly
    // equal" test on floats would not be transitive.
    auto depth = [&](const auto& pair) {
      return static_cast<long long>(engine::dot(forward, pair.first->transform().position()) * 1000.0f);
    };
    std::stable_sort(materials.begin(), materials.end(),
                     [&](const auto& a, const auto& b) { return depth(a) > depth(b); });
  }
  for (size_t i = 0; i < materials.size(); ++i) materials[i].second->render_queue = FirstQueue + static_cast<int>(i);
}

}  // namespace ZarizadirEzoder
