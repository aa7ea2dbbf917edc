#pragma once
// Renderers: what a camera draws for an object. A renderer's materials are
// shared (the asset everyone uses) until material() makes the renderer its own
// copy, "<name> (Instance)", which the renderer owns from then on.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/existing.h"
#include "engine/render/geometry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class Camera;
class RenderTexture;
namespace detail {
struct CameraView;
struct DrawItem;
struct RendererIndex;
}  // namespace detail

#define ENGINE_SHADOW_CASTING_VALUES(V, A) V(off) V(on) V(two_sided) V(shadows_only)
ENGINE_ENUM(ShadowCasting, int, ENGINE_SHADOW_CASTING_VALUES)

// Behaviours that also derive from this get told about the cameras drawing
// their object's renderers.
class CameraListener {
 public:
  virtual ~CameraListener() = default;
  // After `camera` has culled and before it draws anything, once per camera
  // for each object with a visible renderer; Camera::current() is `camera`.
  virtual void on_before_render(Camera& camera) {}
  // After every camera of the frame: the object's renderer became visible
  // to some camera (true) or to none (false).
  virtual void on_visibility(bool visible) {}

 private:
  Existing<CameraListener> existing_listener_{this};
};

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  bool enabled = true;
  ShadowCasting cast_shadows = ShadowCasting::on;
  bool receive_shadows = true;

  // World-space box around what is drawn.
  virtual Bounds bounds() const = 0;
  // Renderer use: the box to cull with, or false when there is nothing to draw.
  virtual bool draw_bounds(Bounds& out) const {
    out = bounds();
    return true;
  }
  // Seen by a camera in the last frame.
  bool is_visible() const { return visible_; }

  // Whatever is assigned, the instance once one exists.
  AssetRef<Material> shared_material() const;
  std::vector<AssetRef<Material>> shared_materials() const { return materials_; }
  const std::vector<AssetRef<Material>>& materials_ref() const { return materials_; }
  // Drops the instance.
  void set_shared_material(AssetRef<Material> m);
  void set_shared_materials(std::vector<AssetRef<Material>> m);
  // The renderer's own copy of slot 0 (or every slot), made on first access.
  Material* material();
  std::vector<Material*> materials();

  template <class V>
  void visit(V& v) {
    v("enabled", enabled);
    v("cast_shadows", cast_shadows);
    v("receive_shadows", receive_shadows);
    v("materials", materials_);
  }

  // Renderer use: the sub-meshes a camera that culled this renderer in
  // draws of it (the camera fills in queue, distance and order).
  virtual void collect_draws(const detail::CameraView& view, std::vector<detail::DrawItem>& out) {}
  // Renderer use: drawn into the shadow map when it casts.
  virtual bool can_cast_shadows() const { return false; }
  // Renderer use: what it draws into the shadow map (its sub-meshes with
  // their materials, whose shadow-caster pass or the engine's depth pass
  // draws them).
  virtual void collect_shadow_draws(std::vector<detail::DrawItem>& out) {}

  // Renderer use: seen by a camera since the last frame's visibility
  // update; set it with mark_seen, which lists the renderer for that update.
  bool visible_this_frame = false;
  void mark_seen();
  void set_visible(bool v);
  bool has_instance(size_t slot) const { return slot < instanced_.size() && instanced_[slot]; }

 protected:
  // One draw of each sub-mesh with its material slot (the last slot repeats
  // when there are fewer materials than sub-meshes; an empty slot draws
  // nothing); skinned draws add their variant and bone palette.
  void collect_submesh_draws(Mesh& mesh, const Matrix4x4& matrix, std::vector<detail::DrawItem>& out,
                             int skin_variant = 0, unsigned bone_texture = 0);

  std::vector<AssetRef<Material>> materials_;
  std::vector<bool> instanced_;
  bool visible_ = false;
  Existing<Renderer> existing_{this};

 private:
  friend struct detail::RendererIndex;
  Material* instance(size_t slot);
  // Where the renderer index keeps it (see detail::RendererIndex).
  int index_kind_ = 0;
  int32_t index_pos_ = -1;
  int32_t visible_pos_ = -1;
  bool seen_listed_ = false;
};

// Draws the object's MeshHolder mesh: sub-mesh i with material slot i (the
// last slot repeats when there are fewer materials than sub-meshes).
class MeshRenderer : public Renderer {
 public:
  Bounds bounds() const override;
  bool draw_bounds(Bounds& out) const override;
  Mesh* mesh() const;
  void collect_draws(const detail::CameraView& view, std::vector<detail::DrawItem>& out) override;
  bool can_cast_shadows() const override { return true; }
  void collect_shadow_draws(std::vector<detail::DrawItem>& out) override;
};

namespace detail {

// Every renderer in existence, kept so that a camera or a light visits only
// those whose box may meet what it draws. Mesh renderers' boxes are kept in
// a grid of square columns over the ground plane, each column with the box
// around its members' boxes; a box is computed again only when its
// renderer's world matrix changed (the transform tells) or its mesh or the
// mesh's box did (checked at every query). Renderers of other kinds (whose
// boxes change with what they animate or emit) are handed out every time.
// A query hands out renderers only: whoever asks still checks each one as
// before (enabled, layer, findable, its box).
struct RendererCandidate {
  Renderer* renderer;
  // The renderer's draw_bounds, when known (mesh renderers; false: none).
  bool has_box;
  Bounds box;
};
// The mesh renderers in columns and of boxes `column_may_meet` accepts (a
// column's box grown a little), with the boxes; every renderer of another kind.
void renderers_where(bool (*column_may_meet)(const Bounds&, const void*), const void* context,
                     std::vector<RendererCandidate>& out);
// Renderers whose visible_this_frame was set by mark_seen or that are
// visible: the only ones a visibility update can change.
std::vector<Renderer*> renderers_seen_or_visible();
// Forgets the seen list, keeping those whose flag is still set.
void keep_seen(const std::vector<Renderer*>& still_seen);

}  // namespace detail

}  // namespace engine
