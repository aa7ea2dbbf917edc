#pragma once
// The sky a camera that clears with its skybox draws behind everything, as a
// cube at the far plane. A camera's own Skybox wins over the scene's
// (RenderSettings::skybox).
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/material.h"

namespace engine {

class Skybox : public Behaviour {
 public:
  AssetRef<Material> material;

  template <class V>
  void visit(V& v) {
    v("material", material);
  }
};

}  // namespace engine
