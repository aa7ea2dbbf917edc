// One directional shadow map per frame: the main camera's main light, fitted
// to the main camera's view up to the quality's shadow distance, drawn from
// every shadow-casting mesh renderer into a depth texture that lit shaders
// compare against (one tap for hard shadows, 3x3 for soft ones).
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/quality.h"
#include "engine/render/render_internal.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

namespace engine::detail {
namespace {

constexpr int kShadowMapSize = 1024;

struct ShadowState {
  ShadowInfo info;
  unsigned fbo = 0, texture = 0;
  uint32_t generation = 0;
  unsigned dummy = 0;
  uint32_t dummy_generation = 0;
};

ShadowState& state() {
  static ShadowState s;
  return s;
}

void set_compare_sampling() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

bool ensure_map() {
  auto& s = state();
  if (s.fbo && s.generation == Graphics::context_generation()) return true;
  s.fbo = s.texture = 0;
  s.generation = Graphics::context_generation();
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenTextures(1, &s.texture);
  glBindTexture(GL_TEXTURE_2D, s.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  set_compare_sampling();
  glGenFramebuffers(1, &s.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.texture, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log::error("shadows: the shadow map cannot be made (0x{}); shadows are off", static_cast<unsigned>(status));
    glDeleteFramebuffers(1, &s.fbo);
    glDeleteTextures(1, &s.texture);
    s.fbo = s.texture = 0;
    return false;
  }
  return true;
}

bool casts(const MeshRenderer& r) {
  const SceneObject* o = r.scene_object();
  return r.enabled && r.cast_shadows != ShadowCasting::off && o && !o->is_prototype() && o->active_in_tree() &&
         !o->is_pending_destroy() && !r.is_pending_destroy() && r.mesh();
}

// The main camera's main light: the brightest enabled directional light
// that lights some layer the camera draws.
Light* shadow_light(const Camera& camera) {
  Light* best = nullptr;
  for (Light* l : find_all<Light>()) {
    if (!l->is_active_and_enabled() || l->type != LightType::directional) continue;
    if ((l->culling_mask & camera.culling_mask) == 0) continue;
    if (!best || l->intensity > best->intensity) best = l;
  }
  return best;
}

struct Box {
  float min[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::max()};
  float max[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                  std::numeric_limits<float>::lowest()};
  void add(float u, float v, float w) {
    const float p[3] = {u, v, w};
    for (int i = 0; i < 3; ++i) {
      min[i] = std::min(min[i], p[i]);
      max[i] = std::max(max[i], p[i]);
    }
  }
};

}  // namespace

const ShadowInfo& shadow_info() { return state().info; }

unsigned dummy_shadow_texture() {
  auto& s = state();
  if (s.dummy && s.dummy_generation == Graphics::context_generation()) return s.dummy;
  s.dummy_generation = Graphics::context_generation();
  glGenTextures(1, &s.dummy);
  glBindTexture(GL_TEXTURE_2D, s.dummy);
  const uint32_t farthest = 0xFFFFFFFFu;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &farthest);
  set_compare_sampling();
  return s.dummy;
}

bool draw_depth_only(Mesh& mesh, int submesh, const Matrix4x4& model, Material& material, int cull) {
  DrawParams params;
  params.cull_override = cull;
  if (auto& shader = material.shader()) {
    auto& passes = shader->passes();
    for (size_t p = 0; p < passes.size(); ++p)
      if (passes[p].light_mode == LightMode::shadow_caster)
        return draw(mesh, submesh, model, material, static_cast<int>(p), params);
  }
  static std::shared_ptr<Material> depth;
  if (!depth) {
    auto shader = Shader::find("Hidden/Engine/DepthOnly");
    if (!shader) return false;
    depth = std::make_shared<Material>(shader);
    depth->set_name("DepthOnly");
  }
  return draw(mesh, submesh, model, *depth, 0, params);
}

void render_shadow_map() {
  auto& s = state();
  s.info.valid = false;
  s.info.light = nullptr;
  const QualitySettings& quality = Quality::current();
  if (quality.shadows == ShadowQuality::off) return;
  Camera* camera = Camera::main();
  if (!camera) return;
  Light* light = shadow_light(*camera);
  if (!light || light->shadows == LightShadows::none) return;

  // The part of the view that receives shadows: the camera's frustum from the
  // near plane to the shadow distance.
  const float near_d = camera->near_clip;
  const float far_d = std::max(near_d + 0.01f, std::min(quality.shadow_distance, camera->far_clip));
  Vector3 corners[8];
  int n = 0;
  for (float z : {near_d, far_d})
    for (float y : {0.0f, 1.0f})
      for (float x : {0.0f, 1.0f}) corners[n++] = camera->viewport_to_world({x, y, z});

  const Quaternion rotation = light->transform()->rotation();
  const Vector3 right = rotation * Vector3::right(), up = rotation * Vector3::up(),
                forward = rotation * Vector3::forward();
  auto project = [&](Vector3 p) { return Vector3(dot(p, right), dot(p, up), dot(p, forward)); };

  Box receivers;
  float half_u = 0, half_v = 0, centre_u = 0, centre_v = 0;
  if (quality.shadow_projection == ShadowProjection::stable_fit) {
    // A sphere around the slice: its size does not change as the camera
    // turns, and its centre moves in whole texels, so edges do not shimmer.
    Vector3 centre;
    for (const Vector3& c : corners) centre += c;
    centre = centre / 8.0f;
    float radius = 0;
    for (const Vector3& c : corners) radius = std::max(radius, distance(c, centre));
    radius = std::ceil(radius * 16.0f) / 16.0f;
    const Vector3 lc = project(centre);
    const float texel = 2 * radius / static_cast<float>(kShadowMapSize);
    centre_u = std::floor(lc.x / texel) * texel;
    centre_v = std::floor(lc.y / texel) * texel;
    half_u = half_v = radius;
    receivers.add(centre_u, centre_v, lc.z - radius);
    receivers.add(centre_u, centre_v, lc.z + radius);
  } else {
    for (const Vector3& c : corners) {
      Vector3 lc = project(c);
      receivers.add(lc.x, lc.y, lc.z);
    }
    centre_u = (receivers.min[0] + receivers.max[0]) * 0.5f;
    centre_v = (receivers.min[1] + receivers.max[1]) * 0.5f;
    half_u = (receivers.max[0] - receivers.min[0]) * 0.5f;
    half_v = (receivers.max[1] - receivers.min[1]) * 0.5f;
  }
  if (half_u <= 0 || half_v <= 0) return;

  // Casters inside the box's sides, however far towards the light they are.
  std::vector<MeshRenderer*> casters;
  float nearest = receivers.min[2];
  for (MeshRenderer* r : find_all<MeshRenderer>()) {
    if (!casts(*r) || !mask_has_layer(light->culling_mask, r->scene_object()->layer)) continue;
    Bounds b;
    if (!r->draw_bounds(b)) continue;
    Box box;
    const Vector3 mn = b.min(), mx = b.max();
    for (int i = 0; i < 8; ++i) {
      Vector3 p((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
      Vector3 lp = project(p);
      box.add(lp.x, lp.y, lp.z);
    }
    if (box.max[0] < centre_u - half_u || box.min[0] > centre_u + half_u || box.max[1] < centre_v - half_v ||
        box.min[1] > centre_v + half_v || box.min[2] > receivers.max[2])
      continue;
    nearest = std::min(nearest, box.min[2]);
    casters.push_back(r);
  }
  if (!ensure_map()) return;

  const float start = nearest - 0.5f, end = receivers.max[2] + 0.5f;
  const Vector3 origin = right * centre_u + up * centre_v + forward * start;
  const Matrix4x4 view =
      Matrix4x4::scale({1, 1, -1}) * Matrix4x4::trs(origin, rotation, Vector3::one()).inverse();
  const float depth_range = end - start;
  const Matrix4x4 projection = ortho(-half_u, half_u, -half_v, half_v, 0, depth_range);

  // Draw the casters.
  auto& ctx = draw_context();
  const DrawContext saved = ctx;
  RenderTexture* saved_target = Graphics::render_target();
  const bool saved_inverted = Graphics::front_face_inverted();
  Graphics::set_front_face_inverted(false);
  ctx.view = view;
  ctx.projection = projection;
  ctx.view_projection = projection * view;
  ctx.camera_position = origin;
  ctx.camera = nullptr;
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  Graphics::clear(true, false, Color::clear());
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  for (MeshRenderer* r : casters) {
    Mesh* mesh = r->mesh();
    const Matrix4x4 model = r->transform()->local_to_world();
    const auto& mats = r->materials_ref();
    const int cull = r->cast_shadows == ShadowCasting::two_sided ? static_cast<int>(CullMode::off) : -1;
    for (int sm = 0; sm < mesh->submesh_count(); ++sm) {
      Material* m = mats.empty() ? nullptr : mats[std::min(static_cast<size_t>(sm), mats.size() - 1)].get();
      if (m) draw_depth_only(*mesh, sm, model, *m, cull);
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  ctx = saved;
  Graphics::set_front_face_inverted(saved_inverted);
  Graphics::set_render_target(saved_target);

  // World to shadow-map uv and depth, with the light's bias taken off the
  // receiver's depth.
  const Matrix4x4 to_uv = Matrix4x4::translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::scale({0.5f, 0.5f, 0.5f});
  const float bias = light->shadow_bias / depth_range;
  s.info.world_to_shadow = Matrix4x4::translate({0, 0, -bias}) * to_uv * projection * view;
  s.info.valid = true;
  s.info.light = light;
  s.info.texture = s.texture;
  s.info.texel = 1.0f / static_cast<float>(kShadowMapSize);
  s.info.depth_bias = bias;
}

}  // namespace engine::detail
