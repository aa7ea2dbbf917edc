// One directional shadow map per frame: the main camera's main light, fitted
// to the main camera's view up to the quality's shadow distance, drawn from
// every shadow-casting renderer into a depth texture that lit shaders compare
// against (one tap for hard shadows, 3x3 for soft ones). With 2 or 4
// cascades the view is cut into slices at the quality's split fractions of
// the shadow distance; each slice gets its own tile of a map twice the size
// (2x2 tiles), so near shadows keep their detail while far ones still show.
// A receiver takes the first cascade whose tile holds it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>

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

// The side of one cascade's tile, in texels.
constexpr int kShadowMapSize = 1024;

// One draw of the shadow map as its pixels depend on it (a tile's list starts
// with the tile's own matrix and no mesh).
struct ShadowDrawKey {
  const Mesh* mesh = nullptr;
  uint32_t mesh_version = 0;
  int submesh = 0;
  int cull = 0;
  Matrix4x4 matrix = Matrix4x4::identity();
  bool operator==(const ShadowDrawKey& o) const {
    return mesh == o.mesh && mesh_version == o.mesh_version && submesh == o.submesh && cull == o.cull &&
           std::memcmp(matrix.m, o.matrix.m, sizeof matrix.m) == 0;
  }
  bool operator<(const ShadowDrawKey& o) const {
    if (mesh != o.mesh) return std::less<>()(mesh, o.mesh);
    if (mesh_version != o.mesh_version) return mesh_version < o.mesh_version;
    if (submesh != o.submesh) return submesh < o.submesh;
    if (cull != o.cull) return cull < o.cull;
    return std::memcmp(matrix.m, o.matrix.m, sizeof matrix.m) < 0;
  }
};
using ShadowDrawKeys = std::vector<ShadowDrawKey>;  // kept in order

struct ShadowState {
  ShadowInfo info;
  // What each tile was drawn from. The map's tile holds the depth of every
  // caster of map_from; the still layer's tile (a second map) that of the
  // casters that stood still, which a frame with moving casters copies and
  // draws only the moving ones over. Depth keeps the nearest, so the order
  // of draws does not matter.
  struct DrawnTile {
    bool known = false;  // last frame's matrix and casters
    Matrix4x4 matrix;
    ShadowDrawKeys last;
    bool map_valid = false, layer_valid = false;
    ShadowDrawKeys map_from, layer_from;
  };
  std::array<DrawnTile, 4> drawn;
  unsigned fbo = 0, texture = 0;
  unsigned layer_fbo = 0, layer_texture = 0;
  int size = 0;  // texels along each side of the map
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

// A depth texture of size x size and a framebuffer drawing into it; false
// (both freed) when the driver cannot make it.
bool make_depth_target(int size, unsigned& fbo, unsigned& texture) {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  set_compare_sampling();
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  log::error("shadows: the shadow map cannot be made (0x{}); shadows are off", static_cast<unsigned>(status));
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &texture);
  fbo = texture = 0;
  return false;
}

bool ensure_map(int size) {
  auto& s = state();
  if (s.fbo && s.generation == Graphics::context_generation() && s.size == size) return true;
  if (s.fbo && s.generation == Graphics::context_generation()) {
    glDeleteFramebuffers(1, &s.fbo);
    glDeleteTextures(1, &s.texture);
    glDeleteFramebuffers(1, &s.layer_fbo);
    glDeleteTextures(1, &s.layer_texture);
  }
  s.fbo = s.texture = s.layer_fbo = s.layer_texture = 0;
  for (auto& tile : s.drawn) tile = {};
  s.size = size;
  s.generation = Graphics::context_generation();
  if (!make_depth_target(size, s.fbo, s.texture)) return false;
  if (!make_depth_target(size, s.layer_fbo, s.layer_texture)) {
    glDeleteFramebuffers(1, &s.fbo);
    glDeleteTextures(1, &s.texture);
    s.fbo = s.texture = 0;
    return false;
  }
  return true;
}

bool casts(const Renderer& r) {
  const SceneObject* o = r.scene_object();
  return r.enabled && r.can_cast_shadows() && r.cast_shadows != ShadowCasting::off && o && !o->is_prototype() &&
         o->active_in_tree() && !o->is_pending_destroy() && !r.is_pending_destroy();
}

// The main camera's main light: the brightest enabled directional light
// that lights some layer the camera draws.
Light* shadow_light(const Camera& camera) {
  Light* best = nullptr;
  for (Light* l : existing_in_scenes<Light>()) {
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

bool draw_depth_only(const DrawItem& item, int cull) {
  return draw_depth_only(*item.mesh, item.submesh, item.matrix, *item.material, cull, item.skin_variant,
                         item.bone_texture);
}

namespace {

// The material and pass a depth-only draw of `material` goes through: its own
// shadow-caster pass, else the engine's depth pass. Null when neither exists.
std::pair<Material*, int> depth_pass(Material& material) {
  if (auto& shader = material.shader()) {
    auto& passes = shader->passes();
    for (size_t p = 0; p < passes.size(); ++p)
      if (passes[p].light_mode == LightMode::shadow_caster) return {&material, static_cast<int>(p)};
  }
  static std::shared_ptr<Material> depth;
  if (!depth) {
    auto shader = Shader::find("Hidden/Engine/DepthOnly");
    if (!shader) return {nullptr, 0};
    depth = std::make_shared<Material>(shader);
    depth->set_name("DepthOnly");
  }
  return {depth.get(), 0};
}

}  // namespace

bool draw_depth_only(Mesh& mesh, int submesh, const Matrix4x4& model, Material& material, int cull, int skin_variant,
                     unsigned bone_texture) {
  DrawParams params;
  params.cull_override = cull;
  params.skin_variant = skin_variant;
  params.bone_texture = bone_texture;
  auto [depth, pass] = depth_pass(material);
  return depth && draw(mesh, submesh, model, *depth, pass, params);
}

void draw_depth_only_batched(std::span<const DepthDraw> draws) {
  struct Entry {
    const DrawItem* item;
    Material* material;  // the depth pass's
    int pass, cull;
    bool grouped;
  };
  std::vector<Entry> entries;
  entries.reserve(draws.size());
  // Whether a depth pass may be grouped, once per material and pass.
  Material* known_material = nullptr;
  int known_pass = -1;
  bool known_groupable = false;
  for (const DepthDraw& d : draws) {
    const DrawItem& it = *d.item;
    if (!it.mesh || !it.material) continue;
    auto [material, pass] = depth_pass(*it.material);
    if (!material) continue;
    if (material != known_material || pass != known_pass) {
      known_material = material;
      known_pass = pass;
      Shader& shader = *material->shader();
      const ShaderPass& sp = shader.passes()[static_cast<size_t>(pass)];
      known_groupable = sp.zwrite && (sp.ztest == GL_LESS || sp.ztest == GL_LEQUAL) &&
                        shader.instancable(static_cast<size_t>(pass));
    }
    const bool grouped = known_groupable && it.skin_variant == 0 && it.bone_texture == 0 && !it.projector;
    entries.push_back({&it, material, pass, d.cull, grouped});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.grouped != b.grouped) return a.grouped;
    if (!a.grouped) return false;
    if (a.material != b.material) return a.material->id() < b.material->id();
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.item->mesh != b.item->mesh) return std::less<>()(a.item->mesh, b.item->mesh);
    if (a.item->submesh != b.item->submesh) return a.item->submesh < b.item->submesh;
    return a.cull < b.cull;
  });
  std::vector<Matrix4x4> models;
  for (size_t i = 0; i < entries.size();) {
    const Entry& e = entries[i];
    size_t end = i + 1;
    if (e.grouped)
      while (end < entries.size() && entries[end].grouped && entries[end].material == e.material &&
             entries[end].pass == e.pass && entries[end].item->mesh == e.item->mesh &&
             entries[end].item->submesh == e.item->submesh && entries[end].cull == e.cull)
        ++end;
    DrawParams params;
    params.cull_override = e.cull;
    if (end - i == 1) {
      params.skin_variant = e.item->skin_variant;
      params.bone_texture = e.item->bone_texture;
      draw(*e.item->mesh, e.item->submesh, e.item->matrix, *e.material, e.pass, params);
    } else {
      models.clear();
      for (size_t k = i; k < end; ++k) models.push_back(entries[k].item->matrix);
      draw_instanced(*e.item->mesh, e.item->submesh, models, *e.material, params, e.pass);
    }
    i = end;
  }
}

namespace {

// One cascade: the part of the view it covers, seen from the light.
struct Cascade {
  float centre_u = 0, centre_v = 0, half_u = 0, half_v = 0;
  Box receivers;
};

// A caster's box seen from the light inside the cascade's sides, however
// far towards the light it is.
bool meets_cascade(const Box& box, const Cascade& c) {
  return !(box.max[0] < c.centre_u - c.half_u || box.min[0] > c.centre_u + c.half_u ||
           box.max[1] < c.centre_v - c.half_v || box.min[1] > c.centre_v + c.half_v ||
           box.min[2] > c.receivers.max[2]);
}

// Fits a cascade around the slice of the camera's view from depth near_d to far_d.
bool fit_cascade(const Camera& camera, float near_d, float far_d, ShadowProjection projection,
                 const std::function<Vector3(Vector3)>& project, Cascade& c) {
  Vector3 corners[8];
  int n = 0;
  for (float z : {near_d, far_d})
    for (float y : {0.0f, 1.0f})
      for (float x : {0.0f, 1.0f}) corners[n++] = camera.viewport_to_world({x, y, z});
  if (projection == ShadowProjection::stable_fit) {
    // A sphere around the slice: its size does not change as the camera
    // turns, and its centre moves in whole texels, so edges do not shimmer.
    Vector3 centre;
    for (const Vector3& p : corners) centre += p;
    centre = centre / 8.0f;
    float radius = 0;
    for (const Vector3& p : corners) radius = std::max(radius, distance(p, centre));
    radius = std::ceil(radius * 16.0f) / 16.0f;
    const Vector3 lc = project(centre);
    const float texel = 2 * radius / static_cast<float>(kShadowMapSize);
    c.centre_u = std::floor(lc.x / texel) * texel;
    c.centre_v = std::floor(lc.y / texel) * texel;
    c.half_u = c.half_v = radius;
    c.receivers.add(c.centre_u, c.centre_v, lc.z - radius);
    c.receivers.add(c.centre_u, c.centre_v, lc.z + radius);
  } else {
    for (const Vector3& p : corners) {
      Vector3 lc = project(p);
      c.receivers.add(lc.x, lc.y, lc.z);
    }
    c.centre_u = (c.receivers.min[0] + c.receivers.max[0]) * 0.5f;
    c.centre_v = (c.receivers.min[1] + c.receivers.max[1]) * 0.5f;
    c.half_u = (c.receivers.max[0] - c.receivers.min[0]) * 0.5f;
    c.half_v = (c.receivers.max[1] - c.receivers.min[1]) * 0.5f;
  }
  return c.half_u > 0 && c.half_v > 0;
}

}  // namespace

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
  // near plane to the shadow distance, cut into slices for the cascades.
  const float near_d = camera->near_clip;
  const float far_d = std::max(near_d + 0.01f, std::min(quality.shadow_distance, camera->far_clip));
  const int count = quality.shadow_cascades >= 4 ? 4 : quality.shadow_cascades >= 2 ? 2 : 1;
  std::array<float, 5> bounds{near_d, far_d, far_d, far_d, far_d};
  auto split = [&](float fraction) { return std::clamp(far_d * fraction, near_d + 0.01f, far_d); };
  if (count == 2) {
    bounds[1] = split(quality.cascade_2_split);
  } else if (count == 4) {
    bounds[1] = split(quality.cascade_4_split.x);
    bounds[2] = std::max(bounds[1], split(quality.cascade_4_split.y));
    bounds[3] = std::max(bounds[2], split(quality.cascade_4_split.z));
  }
  bounds[static_cast<size_t>(count)] = far_d;

  const Quaternion rotation = light->transform()->rotation();
  const Vector3 right = rotation * Vector3::right(), up = rotation * Vector3::up(),
                forward = rotation * Vector3::forward();
  auto project = [&](Vector3 p) { return Vector3(dot(p, right), dot(p, up), dot(p, forward)); };

  std::array<Cascade, 4> cascades;
  for (int i = 0; i < count; ++i)
    if (!fit_cascade(*camera, bounds[static_cast<size_t>(i)], bounds[static_cast<size_t>(i) + 1],
                     quality.shadow_projection, project, cascades[static_cast<size_t>(i)]))
      return;

  // Every caster the light reaches, with its box seen from the light.
  struct Caster {
    Renderer* renderer;
    Box box;
  };
  auto light_box = [&](const Bounds& b) {
    Box box;
    const Vector3 mn = b.min(), mx = b.max();
    for (int i = 0; i < 8; ++i) {
      Vector3 p((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
      Vector3 lp = project(p);
      box.add(lp.x, lp.y, lp.z);
    }
    return box;
  };
  // Only the renderer index's columns that some cascade may take are looked
  // at: a caster no cascade takes draws nothing.
  struct Reach {
    const std::array<Cascade, 4>* cascades;
    int count;
    Vector3 right, up, forward;
  } reach{&cascades, count, right, up, forward};
  std::vector<RendererCandidate> candidates;
  renderers_where(
      [](const Bounds& b, const void* context) {
        const Reach& r = *static_cast<const Reach*>(context);
        // A column without a finite box is always looked at.
        const Vector3 mn = b.min(), mx = b.max();
        if (!std::isfinite(mn.x + mn.y + mn.z + mx.x + mx.y + mx.z)) return true;
        Box box;
        for (int i = 0; i < 8; ++i) {
          Vector3 p((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
          box.add(dot(p, r.right), dot(p, r.up), dot(p, r.forward));
        }
        for (int i = 0; i < r.count; ++i)
          if (meets_cascade(box, (*r.cascades)[static_cast<size_t>(i)])) return true;
        return false;
      },
      &reach, candidates);
  std::vector<Caster> casters;
  for (const RendererCandidate& candidate : candidates) {
    Renderer* r = candidate.renderer;
    if (!r->enabled || !r->scene_object() || !mask_has_layer(light->culling_mask, r->scene_object()->layer)) continue;
    if (!casts(*r) || !findable(*r)) continue;
    Bounds b = candidate.box;
    if (!candidate.has_box && !r->draw_bounds(b)) continue;
    casters.push_back({r, light_box(b)});
  }
  const int map_size = count == 1 ? kShadowMapSize : 2 * kShadowMapSize;
  if (!ensure_map(map_size)) return;

  // Draws are collected once per caster and reused by every cascade it meets.
  std::vector<std::vector<DrawItem>> draws(casters.size());
  std::vector<bool> collected(casters.size(), false);
  struct TileDraws {
    Matrix4x4 view, projection;
    Vector3 origin;
    int tile_x = 0, tile_y = 0;
    std::vector<DepthDraw> draws;
  };
  std::array<TileDraws, 4> tiles;
  const Matrix4x4 to_uv = Matrix4x4::translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::scale({0.5f, 0.5f, 0.5f});
  float bias = 0;
  for (int i = 0; i < count; ++i) {
    const Cascade& c = cascades[static_cast<size_t>(i)];
    TileDraws& t = tiles[static_cast<size_t>(i)];
    // Casters inside the cascade's sides, however far towards the light they are.
    std::vector<size_t> inside;
    float nearest = c.receivers.min[2];
    for (size_t k = 0; k < casters.size(); ++k) {
      const Box& box = casters[k].box;
      if (!meets_cascade(box, c)) continue;
      nearest = std::min(nearest, box.min[2]);
      inside.push_back(k);
    }
    const float start = nearest - 0.5f, end = c.receivers.max[2] + 0.5f;
    t.origin = right * c.centre_u + up * c.centre_v + forward * start;
    t.view = Matrix4x4::scale({1, 1, -1}) * Matrix4x4::trs(t.origin, rotation, Vector3::one()).inverse();
    const float depth_range = end - start;
    t.projection = ortho(-c.half_u, c.half_u, -c.half_v, c.half_v, 0, depth_range);

    // The cascade's tile of the map.
    t.tile_x = count == 1 ? 0 : (i % 2);
    t.tile_y = count == 1 ? 0 : (i / 2);
    const float tile = count == 1 ? 1.0f : 0.5f;
    for (size_t k : inside) {
      if (!collected[k]) {
        casters[k].renderer->collect_shadow_draws(draws[k]);
        collected[k] = true;
      }
      const int cull =
          casters[k].renderer->cast_shadows == ShadowCasting::two_sided ? static_cast<int>(CullMode::off) : -1;
      for (const DrawItem& item : draws[k])
        if (item.mesh && item.material) t.draws.push_back({&item, cull});
    }

    // World to the tile's uv and depth, with the light's bias taken off the
    // receiver's depth.
    bias = light->shadow_bias / depth_range;
    const Matrix4x4 to_tile =
        Matrix4x4::translate({t.tile_x * tile, t.tile_y * tile, 0}) * Matrix4x4::scale({tile, tile, 1});
    s.info.world_to_shadow[static_cast<size_t>(i)] =
        Matrix4x4::translate({0, 0, -bias}) * to_tile * to_uv * t.projection * t.view;
  }

  // What each tile is drawn from. A tile drawn from what last frame's was
  // drawn from is kept, so a realm under a still camera draws its shadows
  // once; while a cart drives along a road, the still casters' layer is
  // copied and only the cart drawn over it. Skinned casters (their palettes
  // move) and casters with a shadow pass of their own shader (its properties
  // may change) draw the whole tile every frame.
  auto& ctx = draw_context();
  const DrawContext saved = ctx;
  RenderTexture* saved_target = Graphics::render_target();
  const bool saved_inverted = Graphics::front_face_inverted();
  bool drawing = false;
  // Binds `fbo` with the tile's viewport and matrices for depth draws.
  auto begin_tile = [&](unsigned fbo, const TileDraws& t) {
    if (!drawing) {
      drawing = true;
      Graphics::set_front_face_inverted(false);
      ctx.camera = nullptr;
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.5f, 2.0f);
      glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(t.tile_x * kShadowMapSize, t.tile_y * kShadowMapSize, kShadowMapSize, kShadowMapSize);
    glScissor(t.tile_x * kShadowMapSize, t.tile_y * kShadowMapSize, kShadowMapSize, kShadowMapSize);
    ctx.view = t.view;
    ctx.projection = t.projection;
    ctx.view_projection = t.projection * t.view;
    ctx.camera_position = t.origin;
  };
  // The draws whose keys `keep` takes.
  auto draws_where = [](const std::vector<std::pair<ShadowDrawKey, DepthDraw>>& keyed, auto&& keep) {
    std::vector<DepthDraw> out;
    for (const auto& [key, draw] : keyed)
      if (keep(key)) out.push_back(draw);
    return out;
  };
  for (int i = 0; i < count; ++i) {
    TileDraws& t = tiles[static_cast<size_t>(i)];
    ShadowState::DrawnTile& drawn = s.drawn[static_cast<size_t>(i)];
    const Matrix4x4 matrix = t.projection * t.view;
    bool keepable = true;
    std::vector<std::pair<ShadowDrawKey, DepthDraw>> keyed;
    keyed.reserve(t.draws.size());
    for (const DepthDraw& d : t.draws) {
      const DrawItem& it = *d.item;
      if (it.skin_variant != 0 || it.bone_texture != 0 || depth_pass(*it.material).first == it.material) {
        keepable = false;
        break;
      }
      keyed.push_back({{it.mesh, it.mesh->version(), it.submesh, d.cull, it.matrix}, d});
    }
    if (!keepable) {
      drawn = {};
      begin_tile(s.fbo, t);
      Graphics::clear(true, false, Color::clear());
      draw_depth_only_batched(t.draws);
      continue;
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ShadowDrawKeys now;
    now.reserve(keyed.size());
    for (const auto& entry : keyed) now.push_back(entry.first);
    const bool same_matrix = drawn.known && std::memcmp(drawn.matrix.m, matrix.m, sizeof matrix.m) == 0;
    if (!same_matrix) drawn.map_valid = drawn.layer_valid = false;
    auto in = [](const ShadowDrawKeys& set) {
      return [&set](const ShadowDrawKey& k) { return std::binary_search(set.begin(), set.end(), k); };
    };
    if (drawn.map_valid && now == drawn.map_from) {
      // Kept as it is.
    } else if (same_matrix) {
      // The casters that stood still since last frame make the layer (drawn
      // again when they are not the ones it holds); the map's tile is the
      // layer with the others drawn over it.
      ShadowDrawKeys still;
      std::set_intersection(now.begin(), now.end(), drawn.last.begin(), drawn.last.end(), std::back_inserter(still));
      if (!drawn.layer_valid || still != drawn.layer_from) {
        begin_tile(s.layer_fbo, t);
        Graphics::clear(true, false, Color::clear());
        draw_depth_only_batched(draws_where(keyed, in(still)));
        drawn.layer_from = std::move(still);
        drawn.layer_valid = true;
      }
      glDisable(GL_SCISSOR_TEST);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, s.layer_fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.fbo);
      const GLint x0 = t.tile_x * kShadowMapSize, y0 = t.tile_y * kShadowMapSize;
      glBlitFramebuffer(x0, y0, x0 + kShadowMapSize, y0 + kShadowMapSize, x0, y0, x0 + kShadowMapSize,
                        y0 + kShadowMapSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
      glEnable(GL_SCISSOR_TEST);
      begin_tile(s.fbo, t);
      const auto layered = in(drawn.layer_from);
      draw_depth_only_batched(draws_where(keyed, [&](const ShadowDrawKey& k) { return !layered(k); }));
      drawn.map_from = now;
      drawn.map_valid = true;
    } else {
      begin_tile(s.fbo, t);
      Graphics::clear(true, false, Color::clear());
      draw_depth_only_batched(t.draws);
      drawn.map_from = now;
      drawn.map_valid = true;
    }
    drawn.known = true;
    drawn.matrix = matrix;
    drawn.last = std::move(now);
  }
  for (int i = count; i < 4; ++i) s.drawn[static_cast<size_t>(i)] = {};
  if (drawing) {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    ctx = saved;
    Graphics::set_front_face_inverted(saved_inverted);
    Graphics::set_render_target(saved_target);
  }

  s.info.cascades = count;
  s.info.splits = {bounds[1], bounds[2], bounds[3]};
  for (int i = count; i < 4; ++i) s.info.world_to_shadow[static_cast<size_t>(i)] = s.info.world_to_shadow[0];
  s.info.valid = true;
  s.info.light = light;
  s.info.texture = s.texture;
  s.info.texel = 1.0f / static_cast<float>(map_size);
  s.info.depth_bias = bias;
}

}  // namespace engine::detail
