#include "engine/render/camera.h"

#include <algorithm>
#include <unordered_set>

#include "engine/render/gl.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/render_internal.h"
#include "engine/render/renderer.h"

namespace engine {

ENGINE_COMPONENT(Camera, "Camera", Behaviour);

namespace {

Camera* g_current = nullptr;

struct DrawItem {
  int queue;
  float distance;
  uint64_t material_id;
  int32_t order;
  int submesh;
  size_t visible_index;
  MeshRenderer* renderer;
  Mesh* mesh;
  Material* material;
};

bool drawable(const Renderer& r) {
  const SceneObject* o = r.scene_object();
  return r.enabled && o && !o->is_prototype() && o->active_in_tree() && !o->is_pending_destroy() &&
         !r.is_pending_destroy();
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
  for (Camera* c : find_all<Camera>())
    if (c->is_active_and_enabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->instance_id() < b->instance_id();
  });
  return out;
}

void Camera::render() {
  if (!Graphics::available()) return;
  // Everything a nested render may change is put back afterwards.
  RenderTexture* saved_target = Graphics::render_target();
  Camera* saved_camera = g_current;
  detail::DrawContext saved_context = detail::draw_context();
  GLint saved_viewport[4];
  glGetIntegerv(GL_VIEWPORT, saved_viewport);

  g_current = this;
  const Matrix4x4 view = world_to_camera_matrix();
  const Matrix4x4 projection = projection_matrix();
  const Matrix4x4 vp = projection * view;
  const Frustum frustum = Frustum::from_matrix(vp);
  const Vector3 eye = camera_to_world_matrix().multiply_point3x4(Vector3::zero());

  // Cull.
  struct Visible {
    MeshRenderer* renderer;
    Matrix4x4 matrix;
    Bounds bounds;
  };
  std::vector<Visible> visible_list;
  std::vector<MeshRenderer*> visible;
  for (Renderer* r : find_all<Renderer>()) {
    auto* mr = dynamic_cast<MeshRenderer*>(r);
    if (!mr || !drawable(*mr) || !mask_has_layer(culling_mask, mr->scene_object()->layer)) continue;
    Mesh* mesh = mr->mesh();
    if (!mesh) continue;
    Matrix4x4 m = mr->transform()->local_to_world();
    Bounds b = mesh->bounds().transformed(m);
    if (!frustum.intersects_bounds(b)) continue;
    visible_list.push_back({mr, m, b});
    visible.push_back(mr);
    mr->visible_this_frame = true;
  }

  // The hooks run before anything is drawn, and may render other cameras.
  std::unordered_set<const SceneObject*> notified, hooked;
  for (MeshRenderer* r : visible) {
    SceneObject* o = r->scene_object();
    if (!notified.insert(o).second) continue;
    for (Behaviour* b : o->get_components<Behaviour>())
      if (auto* l = dynamic_cast<CameraListener*>(b); l && b->is_active_and_enabled()) {
        g_current = this;
        hooked.insert(o);
        l->on_before_render(*this);
      }
  }
  // A hook may have moved its object.
  if (!hooked.empty())
    for (auto& v : visible_list)
      if (hooked.count(v.renderer->scene_object()) && !v.renderer->is_pending_destroy())
        v.matrix = v.renderer->transform()->local_to_world();
  g_current = this;

  auto& ctx = detail::draw_context();
  ctx.view = view;
  ctx.projection = projection;
  ctx.view_projection = vp;
  ctx.camera_position = eye;
  ctx.camera = this;
  ctx.lights.clear();
  ctx.main_light_known = 0;
  for (Light* l : find_all<Light>())
    if (l->is_active_and_enabled() && l->type == LightType::directional) ctx.lights.push_back(l);

  Graphics::set_render_target(target.get());
  Rect px = pixel_rect();
  ctx.target_width = px.width;
  ctx.target_height = px.height;
  auto ix = static_cast<GLint>(px.x), iy = static_cast<GLint>(px.y);
  auto iw = static_cast<GLsizei>(px.width), ih = static_cast<GLsizei>(px.height);
  glViewport(ix, iy, iw, ih);
  if (clear_mode != CameraClear::nothing) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(ix, iy, iw, ih);
    Graphics::clear(true, clear_mode != CameraClear::depth_only, background_color);
    glDisable(GL_SCISSOR_TEST);
  }

  std::vector<DrawItem> items;
  for (size_t i = 0; i < visible_list.size(); ++i) {
    MeshRenderer* r = visible_list[i].renderer;
    // A hook may have destroyed or changed what was culled.
    if (r->is_pending_destroy() || !r->mesh()) continue;
    Mesh* mesh = r->mesh();
    const auto& mats = r->materials_ref();
    if (mats.empty()) continue;
    float d = distance(eye, visible_list[i].bounds.center);
    for (int s = 0; s < mesh->submesh_count(); ++s) {
      Material* m = mats[std::min(static_cast<size_t>(s), mats.size() - 1)].get();
      if (!m) continue;
      items.push_back({m->queue(), d, m->id(), r->instance_id(), s, i, r, mesh, m});
    }
  }
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue <= 2500) {
      if (a.distance != b.distance) return a.distance < b.distance;
      if (a.material_id != b.material_id) return a.material_id < b.material_id;
    } else if (a.distance != b.distance) {
      return a.distance > b.distance;
    }
    return a.order < b.order;
  });
  for (const DrawItem& it : items)
    detail::draw(*it.mesh, it.submesh, visible_list[it.visible_index].matrix, *it.material, -1,
                 it.renderer->scene_object()->layer);

  // Put back what was in force before.
  detail::draw_context() = saved_context;
  g_current = saved_camera;
  Graphics::set_render_target(saved_target);
  glViewport(saved_viewport[0], saved_viewport[1], saved_viewport[2], saved_viewport[3]);
}

void Camera::render_all() {
  if (!Graphics::available()) return;
  auto renderers = find_all<Renderer>();
  for (Renderer* r : renderers) r->visible_this_frame = false;
  for (Camera* c : all()) c->render();
  Graphics::set_render_target(nullptr);
  for (Renderer* r : find_all<Renderer>()) {
    bool now = r->visible_this_frame;
    if (now == r->is_visible()) continue;
    r->set_visible(now);
    if (SceneObject* o = r->scene_object())
      for (Behaviour* b : o->get_components<Behaviour>())
        if (auto* l = dynamic_cast<CameraListener*>(b); l && b->is_active_and_enabled()) l->on_visibility(now);
  }
}

}  // namespace engine
