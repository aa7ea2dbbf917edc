#pragma once
// Projectors: a material thrown onto whatever lies in a frustum, as the
// selection rings and range markers on the battlefield are. A camera draws
// every renderer it sees whose layer the projector does not ignore and whose
// box meets the projector's frustum a second time, with the projector's
// material, in that material's queue. Those draws get engine_Projector
// (world to the picture's coordinates: u and v run 0..1 across it after the
// division by w) and engine_ProjectorClip (world to depth: x runs 0 at the
// near plane to 1 at the far plane).
//
// The projector looks along its object's forward (+z) axis; its picture's u
// runs along the object's right and v along its up. A ground marker turned
// (90, yaw, 0) looks straight down with v pointing north at yaw 0.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/existing.h"
#include "engine/render/geometry.h"
#include "engine/render/layer_mask.h"
#include "engine/render/material.h"
#include "engine/render/render_internal.h"

namespace engine {

class Projector : public Behaviour {
 public:
  float near_clip = 0.1f;
  float far_clip = 100;
  float field_of_view = 60;  // vertical, degrees
  float aspect_ratio = 1;
  bool orthographic = false;
  float ortho_size = 10;  // half the picture's height
  AssetRef<Material> material;
  LayerMask ignore_layers = 0;

  template <class V>
  void visit(V& v) {
    v("near_clip", near_clip);
    v("far_clip", far_clip);
    v("field_of_view", field_of_view);
    v("aspect_ratio", aspect_ratio);
    v("orthographic", orthographic);
    v("ortho_size", ortho_size);
    v("material", material);
    v("ignore_layers", ignore_layers);
  }

  // World to the projector's clip space (as a camera's view-projection).
  Matrix4x4 view_projection() const;
  Frustum frustum() const { return Frustum::from_matrix(view_projection()); }
  // The matrices its draws are given.
  detail::ProjectorMatrices matrices() const;

 private:
  Existing<Projector> existing_{this};
};

}  // namespace engine
