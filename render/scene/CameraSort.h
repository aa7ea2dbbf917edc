#pragma once
// Orders transparent objects once, before the first frame: every active
// object with a renderer gets its own copy of its material, and the copies
// take render queues 2000, 2001, ... by the objects' names or, without
// ByName, by depth along the component's forward direction, farthest first.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"

namespace ZarizadirEzoder {

class CameraSort : public engine::Behaviour {
 public:
  // The queue of the first object in the order.
  static constexpr int FirstQueue = 2000;

  bool ByName = false;
  // The objects and their own material copies, in queue order.
  std::vector<std::pair<engine::Handle<engine::SceneObject>, std::shared_ptr<engine::Material>>> materials;

  void on_start() override;
  // The sorting itself (what the first frame runs).
  void Sort();

  template <class V>
  void visit(V& v) {
    v("ByName", ByName);
  }
};

}  // namespace ZarizadirEzoder
