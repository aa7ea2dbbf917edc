#pragma once
// Skinned meshes: vertices moved by bones. Each frame the renderer is drawn
// (by a camera that sees it, or into the shadow map) it computes its palette
// once: bone-to-world times the bind pose of every bone, written into a float
// texture that the SKINNED variant of the vertex shader reads with
// texelFetch, so the palette has no size limit and one renderer can carry the
// bones of many soldiers (a combined mesh whose bone indices were offset per
// soldier). The vertex shader uses Quality::bones_per_vertex weights. Only
// the bones that moved since the last palette (or whose parent bone did) are
// worked out again, and a palette where nothing moved is not uploaded again:
// soldiers resting on their unit's off steps cost only the check.
//
// Skinned vertices come out in world space, so the renderer's own transform
// only places its culling box: local_bounds, around root_bone (or the
// renderer's object without one). A mesh without bone weights, or a renderer
// without bones, is drawn as a plain mesh at the renderer's transform.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/geometry.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class SkinnedRenderer : public Renderer {
 public:
  SkinnedRenderer() = default;
  ~SkinnedRenderer() override;

  // Bone i moves the vertices whose bone index is i.
  std::vector<Handle<Transform>> bones;
  Handle<Transform> root_bone;
  AssetRef<Mesh> shared_mesh;
  // The culling box in the space of root_bone; an empty box uses the mesh's.
  Bounds local_bounds;
  // Off: the box above culls. On: the culling box follows the bones (their
  // positions, grown by the local box's largest half-size), so the renderer
  // is drawn wherever its skeleton has gone.
  bool skin_when_offscreen = false;

  template <class V>
  void visit(V& v) {
    v("bones", bones);
    v("root_bone", root_bone);
    v("shared_mesh", shared_mesh);
    v("local_bounds", local_bounds);
    v("skin_when_offscreen", skin_when_offscreen);
  }

  Bounds bounds() const override;
  bool draw_bounds(Bounds& out) const override;
  void collect_draws(const detail::CameraView& view, std::vector<detail::DrawItem>& out) override;
  bool can_cast_shadows() const override { return true; }
  void collect_shadow_draws(std::vector<detail::DrawItem>& out) override;

  // The palette as of the last draw: per bone, bone-to-world times its bind
  // pose. A bone that is gone keeps the renderer's own matrix.
  const std::vector<Matrix4x4>& palette() const { return palette_; }
  // Computes the palette now (tests and tools; drawing does it by itself).
  // False when the mesh cannot be skinned by these bones (logged once).
  bool update_palette();

 private:
  // True when the mesh is skinned by this renderer's bones.
  bool skinned(const Mesh& m) const;
  void collect(std::vector<detail::DrawItem>& out);
  bool ensure_palette();
  void upload();
  void rebuild_hierarchy();

  std::vector<Matrix4x4> palette_;
  std::vector<Matrix4x4> world_;     // per bone, this epoch's bone-to-world
  std::vector<int> parent_bone_;     // the parent's index among the bones, or -1
  std::vector<int> order_;           // bones with parents before children
  std::vector<Handle<Transform>> hierarchy_of_;  // the bones the two above were made for
  std::vector<Transform*> parents_of_;
  // The last palette's inputs: each bone's local pose, and whether it moved
  // this time; cached_ says they are good for the current mesh and bones.
  struct BoneLocal {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  std::vector<BoneLocal> locals_;
  std::vector<uint8_t> moved_;
  std::vector<Transform*> pointers_;  // this palette's bones
  bool cached_ = false;
  const Mesh* cached_mesh_ = nullptr;
  uint32_t cached_version_ = UINT32_MAX;
  uint64_t epoch_ = 0;
  unsigned texture_ = 0;
  uint32_t texture_generation_ = 0;
  int texture_width_ = 0, texture_height_ = 0;
  const Mesh* checked_mesh_ = nullptr;
  uint32_t checked_version_ = UINT32_MAX;
  size_t checked_bones_ = 0;
  bool checked_ok_ = false;
  // The fewest weights per vertex that draw the checked mesh exactly as four
  // do: 1 when every vertex follows one bone wholly (rigid parts), 2 when no
  // vertex needs more than its first two weights and they sum to one.
  int mesh_weights_ = 4;
  bool bad_logged_ = false;
};

}  // namespace engine
