#include "engine/render/camera.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "engine/core/object_world.h"
#include "engine/render/gl.h"
#include "engine/render/graphics.h"
#include "engine/render/image_effect.h"
#include "engine/render/light.h"
#include "engine/render/projector.h"
#include "engine/render/render_internal.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/skybox.h"

namespace engine {

ENGINE_COMPONENT(Camera, "Camera", Behaviour);

namespace {

Camera* g_current = nullptr;

bool drawable(const Renderer& r) {
  const SceneObject* o = r.scene_object();
  return r.enabled && o && !o->is_prototype() && o->active_in_tree() && !o->is_pending_destroy() &&
         !r.is_pending_destroy();
}

template <class F>
void guarded_hook(Behaviour& b, const char* hook, F&& f) {
  call_hook(b, hook, [](Behaviour&, void* arg) { (*static_cast<F*>(arg))(); }, &f);
}

// Everything a render changes, put back when it returns (renders nest).
struct SavedRenderState {
  RenderTexture* target;
  Camera* camera;
  detail::DrawContext context;
  GLint viewport[4];
  bool front_face_inverted;

  SavedRenderState()
      : target(Graphics::render_target()),
        camera(g_current),
        context(detail::draw_context()),
        front_face_inverted(Graphics::front_face_inverted()) {
    glGetIntegerv(GL_VIEWPORT, viewport);
  }
  ~SavedRenderState() {
    detail::draw_context() = context;
    g_current = camera;
    Graphics::set_front_face_inverted(front_face_inverted);
    Graphics::set_render_target(target);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  }
};

// A draw that may share one instanced call: unskinned, no projector's, and
// every pass its material draws can take its object matrix per instance.
bool batchable(const detail::DrawItem& it) {
  if (it.projector || it.skin_variant != 0 || it.bone_texture != 0 || !it.material->shader()) return false;
  Shader& shader = *it.material->shader();
  auto& passes = shader.passes();
  for (size_t p = 0; p < passes.size(); ++p)
    if (passes[p].light_mode != LightMode::shadow_caster && !shader.instancable(p)) return false;
  return true;
}

// Draws that go in one call: one mesh, sub-mesh and material, and the same
// layer (the main light) and shadow reception.
bool same_batch(const detail::DrawItem& a, const detail::DrawItem& b) {
  return b.batchable && a.mesh == b.mesh && a.submesh == b.submesh && a.material == b.material &&
         a.renderer->scene_object()->layer == b.renderer->scene_object()->layer &&
         a.renderer->receive_shadows == b.renderer->receive_shadows;
}

std::shared_ptr<Mesh>& sky_cube() {
  static std::shared_ptr<Mesh> cube = Mesh::cube();
  return cube;
}

}  // namespace

Rect Camera::pixel_rect() const {
  float w = target ? static_cast<float>(target->width()) : static_cast<float>(Graphics::screen_width());
  float h = target ? static_cast<float>(target->height()) : static_cast<float>(Graphics::screen_height());
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
  Rect r = pixel_rect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::world_to_camera_matrix() const {
  if (view_override_) return *view_override_;
  const Transform* t = transform();
  Matrix4x4 pose = Matrix4x4::trs(t->position(), t->rotation(), Vector3::one());
  return Matrix4x4::scale({1, 1, -1}) * pose.inverse();
}

Matrix4x4 Camera::camera_to_world_matrix() const { return world_to_camera_matrix().inverse(); }

Matrix4x4 Camera::projection_matrix() const {
  if (projection_override_) return *projection_override_;
  float a = aspect();
  if (orthographic) return ortho(-ortho_size * a, ortho_size * a, -ortho_size, ortho_size, near_clip, far_clip);
  return perspective(field_of_view, a, near_clip, far_clip);
}

Vector3 Camera::world_to_viewport(Vector3 world) const {
  Matrix4x4 view = world_to_camera_matrix();
  Vector4 c = view * Vector4(world.x, world.y, world.z, 1);
  Vector4 clip = projection_matrix() * c;
  float w = clip.w != 0 ? clip.w : 1.0f;
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -c.z};
}

Vector3 Camera::world_to_screen(Vector3 world) const {
  Vector3 v = world_to_viewport(world);
  Rect r = pixel_rect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::viewport_to_world(Vector3 v) const {
  Matrix4x4 inv_p = projection_matrix().inverse();
  Vector4 n = inv_p * Vector4(v.x * 2 - 1, v.y * 2 - 1, -1, 1);
  Vector3 near_point = n.w != 0 ? Vector3(n.x / n.w, n.y / n.w, n.z / n.w) : Vector3(n.x, n.y, n.z);
  Vector3 camera_point;
  if (orthographic || near_point.z == 0) {
    camera_point = {near_point.x, near_point.y, -v.z};
  } else {
    camera_point = near_point * (v.z / -near_point.z);
  }
  return camera_to_world_matrix().multiply_point(camera_point);
}

Vector3 Camera::screen_to_world(Vector3 s) const {
  Rect r = pixel_rect();
  float w = r.width > 0 ? r.width : 1, h = r.height > 0 ? r.height : 1;
  return viewport_to_world({(s.x - r.x) / w, (s.y - r.y) / h, s.z});
}

Ray Camera::viewport_ray(Vector3 v) const {
  Vector3 a = viewport_to_world({v.x, v.y, near_clip});
  Vector3 b = viewport_to_world({v.x, v.y, near_clip + 1});
  return Ray(a, b - a);
}

Ray Camera::screen_ray(Vector3 s) const {
  Rect r = pixel_rect();
  float w = r.width > 0 ? r.width : 1, h = r.height > 0 ? r.height : 1;
  return viewport_ray({(s.x - r.x) / w, (s.y - r.y) / h, 0});
}

Camera* Camera::current() { return g_current; }

Camera* Camera::main() {
  for (Camera* c : all())
    if (c->scene_object()->tag == "MainCamera") return c;
  return nullptr;
}

std::vector<Camera*> Camera::all() {
  std::vector<Camera*> out;
  for (Camera* c : Existing<Camera>::all())
    if (c->is_active_and_enabled() && detail::findable(*c)) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->instance_id() < b->instance_id();
  });
  return out;
}

void Camera::render() {
  if (!Graphics::available()) return;
  // A render on demand outside the frame's drawing poses skinned meshes afresh.
  if (!g_current && !detail::in_frame_render()) detail::begin_skin_epoch();
  SavedRenderState saved;

  g_current = this;
  const Matrix4x4 view = world_to_camera_matrix();
  const Matrix4x4 projection = projection_matrix();
  const Matrix4x4 vp = projection * view;
  const Frustum frustum = Frustum::from_matrix(vp);
  const Matrix4x4 camera_to_world = view.inverse();
  const Vector3 eye = camera_to_world.multiply_point3x4(Vector3::zero());

  // Cull. Handles, because a hook may destroy what was culled; the boxes
  // serve the drawing too unless a hook ran.
  // Only the renderers of the index's columns that meet the frustum are
  // looked at.
  std::vector<Handle<Renderer>> visible;
  std::vector<Bounds> visible_bounds;
  std::vector<detail::RendererCandidate> candidates;
  detail::renderers_where(
      [](const Bounds& b, const void* f) { return static_cast<const Frustum*>(f)->intersects_bounds(b); }, &frustum,
      candidates);
  for (const detail::RendererCandidate& c : candidates) {
    Renderer* r = c.renderer;
    const SceneObject* o = r->scene_object();
    if (!r->enabled || !o || !mask_has_layer(culling_mask, o->layer)) continue;
    if (r->cast_shadows == ShadowCasting::shadows_only) continue;
    Bounds b = c.box;
    if (c.has_box) {
      if (!frustum.intersects_bounds(b) || !detail::findable(*r)) continue;
    } else if (!detail::findable(*r) || !r->draw_bounds(b) || !frustum.intersects_bounds(b)) {
      continue;
    }
    visible.emplace_back(r);
    visible_bounds.push_back(b);
    r->mark_seen();
  }

  // The hooks run before anything is drawn, and may render other cameras;
  // objects are told in the order a walk of the scenes finds them.
  bool hooks_ran = false;
  if (Existing<CameraListener>::count() > 0) {
    std::unordered_set<const SceneObject*> listening;
    for (CameraListener* l : Existing<CameraListener>::all())
      if (auto* b = dynamic_cast<Behaviour*>(l); b && b->scene_object()) listening.insert(b->scene_object());
    std::unordered_set<const SceneObject*> notified;
    std::vector<SceneObject*> told;
    for (const auto& h : visible) {
      Renderer* r = h.get();
      if (r && listening.count(r->scene_object()) && notified.insert(r->scene_object()).second)
        told.push_back(r->scene_object());
    }
    std::stable_sort(told.begin(), told.end(),
                     [](const SceneObject* a, const SceneObject* b) { return detail::before_in_scenes(*a, *b); });
    std::vector<Handle<SceneObject>> objects(told.begin(), told.end());
    for (const auto& oh : objects) {
      SceneObject* o = oh.get();
      if (!o || o->is_pending_destroy()) continue;
      std::vector<Handle<Behaviour>> listeners;
      for (Behaviour* b : o->get_components<Behaviour>())
        if (dynamic_cast<CameraListener*>(b)) listeners.emplace_back(b);
      for (const auto& lh : listeners) {
        Behaviour* b = lh.get();
        if (!b || !b->is_active_and_enabled()) continue;
        g_current = this;
        hooks_ran = true;
        guarded_hook(*b, "on_before_render", [&] { dynamic_cast<CameraListener*>(b)->on_before_render(*this); });
      }
    }
  }
  g_current = this;

  // What to draw, after the hooks (which may have moved, changed or
  // destroyed what was culled).
  detail::CameraView cv;
  cv.view = view;
  cv.projection = projection;
  cv.view_projection = vp;
  cv.eye = eye;
  // Camera space looks along -z; its +z column is the backward direction.
  cv.right = camera_to_world.multiply_vector({1, 0, 0}).normalized();
  cv.up = camera_to_world.multiply_vector({0, 1, 0}).normalized();
  cv.forward = camera_to_world.multiply_vector({0, 0, -1}).normalized();
  cv.camera = this;
  // Projectors in force, with the matrices their draws are given (kept in
  // place while the items point at them).
  struct ActiveProjector {
    Projector* projector;
    Frustum frustum;
    detail::ProjectorMatrices matrices;
  };
  std::vector<ActiveProjector> projectors;
  for (Projector* p : detail::existing_in_scenes<Projector>())
    if (p->is_active_and_enabled() && p->material && p->material->shader() && !p->scene_object()->is_pending_destroy())
      projectors.push_back({p, p->frustum(), p->matrices()});

  std::vector<detail::DrawItem> items;
  items.reserve(visible.size());
  for (size_t v = 0; v < visible.size(); ++v) {
    Renderer* r = visible[v].get();
    if (!r || (hooks_ran && !drawable(*r))) continue;
    size_t first = items.size();
    r->collect_draws(cv, items);
    const size_t own_end = items.size();
    Bounds b = visible_bounds[v];
    if (hooks_ran && !r->draw_bounds(b)) b = Bounds(r->transform()->position(), Vector3::zero());
    // Each projector that reaches the renderer draws its sub-meshes again.
    for (const ActiveProjector& ap : projectors) {
      if (mask_has_layer(ap.projector->ignore_layers, r->scene_object()->layer) || !ap.frustum.intersects_bounds(b))
        continue;
      for (size_t i = first; i < own_end; ++i) {
        detail::DrawItem again = items[i];
        again.material = ap.projector->material.get();
        again.projector = &ap.matrices;
        items.push_back(again);
      }
    }
    float d = distance(eye, b.center);
    for (size_t i = first; i < items.size(); ++i) {
      items[i].queue = items[i].material->queue();
      items[i].distance = d;
      items[i].order = r->instance_id();
    }
  }
  // Opaque queues draw by material and mesh, so that draws of one mesh and
  // material meet and go as one instanced call, and nearest first within
  // that; a material that blends keeps the near-to-far order (after the
  // batched ones of its queue). Later queues draw far to near.
  // Sorted as small keys (the items are large), then put in that order.
  struct SortKey {
    int queue;
    bool batchable;
    uint64_t material;
    const Mesh* mesh;
    int submesh;
    float distance;
    int32_t order;
    uint32_t index;
  };
  std::vector<SortKey> keys;
  keys.reserve(items.size());
  {
    // Whether a material's draws may be instanced, once per material.
    const Material* known = nullptr;
    bool known_batchable = false;
    for (size_t i = 0; i < items.size(); ++i) {
      auto& it = items[i];
      if (it.queue > 2500) {
        it.batchable = false;
      } else {
        if (it.material != known) {
          known = it.material;
          detail::DrawItem plain;
          plain.material = it.material;
          known_batchable = batchable(plain);
        }
        it.batchable = known_batchable && !it.projector && it.skin_variant == 0 && it.bone_texture == 0;
      }
      keys.push_back({it.queue, it.batchable, it.material->id(), it.mesh, it.submesh, it.distance, it.order,
                      static_cast<uint32_t>(i)});
    }
  }
  std::stable_sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue <= 2500) {
      if (a.batchable != b.batchable) return a.batchable;
      if (a.batchable) {
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return std::less<>()(a.mesh, b.mesh);
        if (a.submesh != b.submesh) return a.submesh < b.submesh;
      }
      if (a.distance != b.distance) return a.distance < b.distance;
      if (a.material != b.material) return a.material < b.material;
    } else if (a.distance != b.distance) {
      return a.distance > b.distance;
    }
    return a.order < b.order;
  });
  {
    std::vector<detail::DrawItem> sorted;
    sorted.reserve(items.size());
    for (const SortKey& k : keys) sorted.push_back(items[k.index]);
    items = std::move(sorted);
  }

  auto& ctx = detail::draw_context();
  ctx.view = view;
  ctx.projection = projection;
  ctx.view_projection = vp;
  ctx.camera_position = eye;
  ctx.camera = this;
  ctx.lights.clear();
  ctx.main_light_known = 0;
  ctx.depth_texture = 0;
  ctx.final_blit_set = false;
  for (Light* l : detail::existing_in_scenes<Light>())
    if (l->is_active_and_enabled() && l->type == LightType::directional) ctx.lights.push_back(l);

  // Image effects that will run, in component order.
  std::vector<ImageEffect*> effects;
  bool effects_need_depth = false;
  for (ImageEffect* e : scene_object()->get_components<ImageEffect>())
    if (e->is_active_and_enabled() && image_effect_allowed(e->kind())) {
      effects.push_back(e);
      effects_need_depth = effects_need_depth || e->needs_depth();
    }

  const Rect px = pixel_rect();
  const int pw = std::max(1, static_cast<int>(px.width)), ph = std::max(1, static_cast<int>(px.height));
  ctx.target_width = static_cast<float>(pw);
  ctx.target_height = static_cast<float>(ph);

  auto draw_item = [](const detail::DrawItem& it) {
    detail::DrawParams params;
    params.layer = it.renderer->scene_object()->layer;
    params.receive_shadows = it.renderer->receive_shadows;
    params.skin_variant = it.skin_variant;
    params.bone_texture = it.bone_texture;
    params.projector = it.projector;
    detail::draw(*it.mesh, it.submesh, it.matrix, *it.material, -1, params);
  };

  // A depth pre-pass of the opaque queues, for shaders and effects that read
  // depth. A camera that asks for the depth texture draws it only when some
  // shader of this view samples it: nothing else sees it, and the pre-pass
  // costs a second drawing of every opaque item.
  bool draws_read_depth = false;
  if (wants_depth_texture)
    for (const detail::DrawItem& it : items)
      if (const Shader* shader = it.material->shader().get(); shader && shader->reads_camera_depth()) {
        draws_read_depth = true;
        break;
      }
  RenderTexture* depth_rt = nullptr;
  if (draws_read_depth || effects_need_depth) {
    depth_rt = RenderTexture::acquire_temporary(pw, ph, 24, RenderTextureFormat::Depth);
    Graphics::set_render_target(depth_rt);
    Graphics::clear(true, false, Color::clear());
    std::vector<detail::DepthDraw> depth_draws;
    for (const auto& it : items)
      if (it.queue <= 2500 && !it.projector) depth_draws.push_back({&it, -1});
    detail::draw_depth_only_batched(depth_draws);
    ctx.depth_texture = depth_rt->gl_texture();
  }

  // With effects the camera draws into a temporary of its pixel size first.
  RenderTexture* scene_rt = effects.empty() ? nullptr : RenderTexture::acquire_temporary(pw, ph, 24);
  GLint ix = 0, iy = 0;
  if (scene_rt) {
    Graphics::set_render_target(scene_rt);
  } else {
    Graphics::set_render_target(target.get());
    ix = static_cast<GLint>(px.x);
    iy = static_cast<GLint>(px.y);
  }
  glViewport(ix, iy, pw, ph);
  if (scene_rt && (clear_mode == CameraClear::depth_only || clear_mode == CameraClear::nothing)) {
    // A camera that draws over what is there hands its effects the picture
    // below it too: the target's viewport is copied into the temporary. (Its
    // depth cannot be copied, so it is cleared.)
    RenderTexture* below = target.get();
    RenderTexture* bound = below ? below : Graphics::screen_override();
    const GLuint read = bound ? bound->gl_framebuffer() : 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_rt->gl_framebuffer());
    glBlitFramebuffer(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLint>(px.x) + pw,
                      static_cast<GLint>(px.y) + ph, 0, 0, pw, ph, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    Graphics::set_render_target(scene_rt);
    Graphics::clear(true, false, Color::clear());
  } else if (clear_mode != CameraClear::nothing) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(ix, iy, pw, ph);
    Graphics::clear(true, clear_mode != CameraClear::depth_only, background_color);
    glDisable(GL_SCISSOR_TEST);
  }

  // The sky draws after the opaque queues and before the rest.
  Material* sky = nullptr;
  if (clear_mode == CameraClear::skybox) {
    if (auto* box = scene_object()->get_component<Skybox>(); box && box->is_active_and_enabled() && box->material)
      sky = box->material.get();
    else if (RenderSettings::current().skybox)
      sky = RenderSettings::current().skybox.get();
  }
  bool sky_drawn = sky == nullptr;
  std::vector<Matrix4x4> batch;
  for (size_t i = 0; i < items.size();) {
    const detail::DrawItem& it = items[i];
    if (!sky_drawn && it.queue > 2500) {
      detail::draw(*sky_cube(), 0, Matrix4x4::identity(), *sky, -1, {});
      sky_drawn = true;
    }
    size_t end = i + 1;
    if (it.batchable)
      while (end < items.size() && same_batch(it, items[end])) ++end;
    if (end - i == 1) {
      draw_item(it);
    } else {
      batch.clear();
      for (size_t k = i; k < end; ++k) batch.push_back(items[k].matrix);
      detail::DrawParams params;
      params.layer = it.renderer->scene_object()->layer;
      params.receive_shadows = it.renderer->receive_shadows;
      detail::draw_instanced(*it.mesh, it.submesh, batch, *it.material, params);
    }
    i = end;
  }
  if (!sky_drawn) detail::draw(*sky_cube(), 0, Matrix4x4::identity(), *sky, -1, {});

  if (scene_rt) {
    ctx.final_blit_set = true;
    ctx.final_target = target.get();
    ctx.final_viewport = {px.x, px.y, static_cast<float>(pw), static_cast<float>(ph)};
    RenderTexture* src = scene_rt;
    for (size_t i = 0; i < effects.size(); ++i) {
      const bool last = i + 1 == effects.size();
      RenderTexture* dst = last ? target.get() : RenderTexture::acquire_temporary(pw, ph, 0);
      ImageEffect* e = effects[i];
      bool done = false;
      guarded_hook(*e, "on_image_effect", [&] {
        e->on_image_effect(*src, dst);
        done = true;
      });
      // A step that failed still hands the picture on.
      if (!done) Graphics::blit(*src, dst);
      RenderTexture::release_temporary(src);
      src = dst;
    }
    ctx.final_blit_set = false;
  }
  if (depth_rt) RenderTexture::release_temporary(depth_rt);
}

void Camera::render_all() {
  if (!Graphics::available()) return;
  std::vector<Handle<Camera>> cameras;
  for (Camera* c : all()) cameras.emplace_back(c);
  for (const auto& h : cameras)
    if (Camera* c = h.get(); c && c->is_active_and_enabled()) c->render();
  Graphics::set_render_target(nullptr);
  // Visibility counts every render since the last frame's, on-demand ones
  // included. A hook may destroy other renderers: handles.
  // Only renderers seen since or visible before can change; one that cannot
  // be found keeps its flag and its state.
  std::vector<Renderer*> changed_now;
  std::vector<Renderer*> still_seen;
  for (Renderer* r : detail::renderers_seen_or_visible()) {
    if (!detail::findable(*r)) {
      if (r->visible_this_frame) still_seen.push_back(r);
      continue;
    }
    const bool now = r->visible_this_frame;
    r->visible_this_frame = false;
    if (now == r->is_visible()) continue;
    r->set_visible(now);
    changed_now.push_back(r);
  }
  detail::keep_seen(still_seen);
  // Only objects with a listener are told, in the order a walk of the scenes finds them.
  if (changed_now.empty() || Existing<CameraListener>::count() == 0) return;
  std::unordered_set<const SceneObject*> listening;
  for (CameraListener* l : Existing<CameraListener>::all())
    if (auto* b = dynamic_cast<Behaviour*>(l); b && b->scene_object()) listening.insert(b->scene_object());
  std::erase_if(changed_now, [&](const Renderer* r) { return !listening.count(r->scene_object()); });
  std::stable_sort(changed_now.begin(), changed_now.end(), [](const Renderer* a, const Renderer* b) {
    if (a->scene_object() != b->scene_object())
      return detail::before_in_scenes(*a->scene_object(), *b->scene_object());
    return a->instance_id() < b->instance_id();
  });
  std::vector<Handle<Renderer>> changed(changed_now.begin(), changed_now.end());
  for (const auto& h : changed) {
    Renderer* r = h.get();
    if (!r || !r->scene_object()) continue;
    const bool now = r->is_visible();
    std::vector<Handle<Behaviour>> listeners;
    for (Behaviour* b : r->scene_object()->get_components<Behaviour>())
      if (dynamic_cast<CameraListener*>(b)) listeners.emplace_back(b);
    for (const auto& lh : listeners)
      if (Behaviour* b = lh.get(); b && b->is_active_and_enabled())
        guarded_hook(*b, "on_visibility", [&] { dynamic_cast<CameraListener*>(b)->on_visibility(now); });
  }
}

}  // namespace engine
