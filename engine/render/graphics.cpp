/*
 * Owns the GL context's shared state and carries out the draws of the renderer. One global record
 * holds the current target, the frame counters, the draw context that cameras and lights are read
 * from, and a cache of GL state that lets a draw skip redundant calls. A context must be started
 * first, either on the application's window or on a hidden one made here. Single, instanced and
 * blit draws then meet in one routine, which for each shader pass sets program and state, uploads
 * uniforms and draws the submesh. Code that changes cached GL state by itself must invalidate the
 * cache, or later draws will trust stale values.
 */
#include "engine/render/graphics.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/layer_mask.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/quality.h"
#include "engine/render/render_internal.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

struct GraphicsState {
  bool available = false;
  // Goes up with each started context. GL object names mean nothing in another context, so the
  // objects cached below remember the generation they were made in.
  uint32_t generation = 0;
  std::unique_ptr<platform::Window> own_window;
  // The target as last asked for; null means the screen, which may itself be redirected to
  // screen_override.
  RenderTexture* target = nullptr;
  RenderTexture* screen_override = nullptr;
  bool front_face_inverted = false;
  FrameStats stats;
  uint64_t frames = 0;
  // Starts at 1, so a stored 0 matches no epoch.
  uint64_t skin_epoch = 1;
  bool in_frame = false;
  unsigned identity_bones = 0;
  uint32_t identity_bones_generation = 0;
  // State cache.
  unsigned program = 0;
  // In the cache, -1 or 0 stands for unknown and equals no value a pass can ask for, which forces
  // the next call through to GL.
  int blend = -1;
  unsigned blend_src = 0, blend_dst = 0;
  int zwrite = -1;
  unsigned ztest = 0;
  int cull = -1;
  int front_cw = -1;
  // The per-instance matrices of instanced draws, refilled for each call.
  unsigned instance_buffer = 0;
  uint32_t instance_buffer_generation = 0;
  detail::DrawContext context;
};

GraphicsState& g() {
  static GraphicsState s;
  return s;
}

// The next draw sends its program, depth, cull and blend switches again, whatever GL holds by
// then.
void reset_state_cache() {
  auto& s = g();
  s.program = 0;
  s.blend = -1;
  s.zwrite = -1;
  s.ztest = 0;
  s.cull = -1;
  s.front_cw = -1;
}

// Needs a current context on the calling thread. The comparison covers 11 characters, so any ES
// 3.x version string passes, while desktop GL and ES 2 are refused.
bool start_context() {
  auto& s = g();
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
    log::error("no GL ES 3 context is current (GL_VERSION {})", version ? version : "none");
    return false;
  }
  s.available = true;
  // Raised before anything is drawn, so objects cached from an earlier context are made anew on
  // first use. The state cache is reset as well, because a new context starts with GL's defaults.
  ++s.generation;
  s.target = nullptr;
  reset_state_cache();
  detail::register_render_loaders();
  log::info("graphics: {} on {}", version, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

// The position of a name is its id, and the enum below must list the same uniforms in the same
// order: engine_MatrixP is entry 3, as is kMatrixP. A new uniform goes into both at the same
// place, with a case in upload_engine_uniform.
const char* const kEngineUniforms[] = {
    "engine_ObjectToWorld", "engine_WorldToObject", "engine_MatrixV",      "engine_MatrixP",   "engine_MatrixVP",
    "engine_CameraPos",     "engine_Time",          "engine_ScreenParams", "engine_LightDir",  "engine_LightColor",
    "engine_Ambient",       "engine_FogColor",      "engine_FogParams",    "engine_ShadowMap", "engine_WorldToShadow",
    "engine_ShadowParams",  "_CameraDepthTexture",  "engine_CascadeSplits", "engine_BoneTex",   "engine_Projector",
    "engine_ProjectorClip",
};
enum EngineUniform {
  kObjectToWorld, kWorldToObject, kMatrixV, kMatrixP, kMatrixVP, kCameraPos, kTime, kScreenParams, kLightDir,
  kLightColor, kAmbient, kFogColor, kFogParams, kShadowMap, kWorldToShadow, kShadowParams, kCameraDepthTexture,
  kCascadeSplits, kBoneTex, kProjector, kProjectorClip,
};

// Texture units the engine's own samplers use; material textures count up from 0.
constexpr int kShadowMapUnit = 15;
// ES 3.0 promises at least 16 units to a fragment shader, so 13 to 15 exist on every device, and
// material textures have 0 to 12.
constexpr int kDepthTextureUnit = 14;
constexpr int kBoneTextureUnit = 13;
constexpr int kFirstEngineUnit = kBoneTextureUnit;

// The main light of a draw on `layer`; none while the quality allows no
// pixel lights (read per draw, so a render that sets the count to 0 and back
// affects exactly its own draws).
Light* main_light(int layer) {
  auto& c = g().context;
  // Tested before the cache is read or filled, so a spell without pixel lights never stores a null
  // that would outlast it.
  if (layer < 0 || layer >= 32 || Quality::current().pixel_light_count <= 0) return nullptr;
  const uint32_t bit = 1u << static_cast<unsigned>(layer);
  // One bit per layer tells whether the answer is known, so that "no light" is remembered too.
  // Whoever changes the context's lights must clear main_light_known, or the former choice stays
  // in use.
  if (c.main_light_known & bit) return c.main_light[static_cast<size_t>(layer)];
  Light* best = nullptr;
  // The strongest light that reaches the layer wins; with equal intensities it is the earlier one
  // in the list.
  for (Light* l : c.lights)
    if (mask_has_layer(l->culling_mask, layer) && (!best || l->intensity > best->intensity)) best = l;
  c.main_light[static_cast<size_t>(layer)] = best;
  c.main_light_known |= bit;
  return best;
}

// The pass's program must be in use already, since glUniform calls write to the current program.
// Texture cases also change the active unit, so later binds must select their own.
void upload_engine_uniform(const ShaderPass::Uniform& u, const Matrix4x4& model, const detail::DrawParams& params) {
  auto& c = g().context;
  const int layer = params.layer;
  auto mat = [&](const Matrix4x4& m) { glUniformMatrix4fv(u.location, 1, GL_FALSE, &m.m[0][0]); };
  switch (u.engine_id) {
    case kObjectToWorld: mat(model); break;
    case kWorldToObject: mat(model.inverse()); break;
    case kMatrixV: mat(c.view); break;
    case kMatrixP: mat(c.projection); break;
    case kMatrixVP: mat(c.view_projection); break;
    case kCameraPos: glUniform4f(u.location, c.camera_position.x, c.camera_position.y, c.camera_position.z, 1); break;
    case kTime: {
      auto t = static_cast<float>(Time::time());
      // At 10 seconds this is (0.5, 10, 20, 30).
      glUniform4f(u.location, t / 20, t, t * 2, t * 3);
      break;
    }
    case kScreenParams:
      // A target 800 wide gives 1.00125 in z, so a shader gets the texel size as z - 1 without
      // dividing. The target size must not be zero.
      glUniform4f(u.location, c.target_width, c.target_height, 1 + 1 / c.target_width, 1 + 1 / c.target_height);
      break;
    case kLightDir: {
      // Towards the light.
      Light* l = main_light(layer);
      // Without a light the direction points up, a valid unit vector, and kLightColor sends black
      // so that it adds nothing.
      Vector3 d = l ? -l->transform()->forward() : Vector3(0, 1, 0);
      glUniform4f(u.location, d.x, d.y, d.z, 0);
      break;
    }
    case kLightColor: {
      Light* l = main_light(layer);
      Color col = l ? l->color : Color::black();
      float i = l ? l->intensity : 0;
      glUniform4f(u.location, col.r * i, col.g * i, col.b * i, 1);
      break;
    }
    case kAmbient: {
      auto& rs = RenderSettings::current();
      float i = rs.ambient_intensity;
      glUniform4f(u.location, rs.ambient_light.r * i, rs.ambient_light.g * i, rs.ambient_light.b * i, 1);
      break;
    }
    case kFogColor: {
      auto& f = RenderSettings::current().fog_color;
      glUniform4f(u.location, f.r, f.g, f.b, f.a);
      break;
    }
    case kFogParams: {
      auto& rs = RenderSettings::current();
      // 0 means no fog; the modes are shifted up by one so that the first of them differs from it.
      float mode = rs.fog ? static_cast<float>(static_cast<int>(rs.fog_mode) + 1) : 0.0f;
      glUniform4f(u.location, mode, rs.fog_density, rs.fog_start, rs.fog_end);
      break;
    }
    case kShadowMap: {
      const auto& si = detail::shadow_info();
      glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
      glBindTexture(GL_TEXTURE_2D, si.valid ? si.texture : detail::dummy_shadow_texture());
      glUniform1i(u.location, kShadowMapUnit);
      break;
    }
    case kWorldToShadow:
      // Sends four matrices in one call, so world_to_shadow has to hold them one after another in
      // memory.
      glUniformMatrix4fv(u.location, 4, GL_FALSE, &detail::shadow_info().world_to_shadow[0].m[0][0]);
      break;
    case kCascadeSplits: {
      // The view depths where cascades 0, 1 and 2 end, and the cascade count.
      const auto& si = detail::shadow_info();
      glUniform4f(u.location, si.splits[0], si.splits[1], si.splits[2], static_cast<float>(si.cascades));
      break;
    }
    case kBoneTex:
      glActiveTexture(GL_TEXTURE0 + kBoneTextureUnit);
      // identity_bone_texture() may create and bind its texture during this call. The unit is
      // therefore selected first, so that the bind lands on the bone unit and not on a material's.
      glBindTexture(GL_TEXTURE_2D, params.bone_texture ? params.bone_texture : detail::identity_bone_texture());
      glUniform1i(u.location, kBoneTextureUnit);
      break;
    case kProjector: mat(params.projector ? params.projector->to_texture : Matrix4x4::identity()); break;
    case kProjectorClip: mat(params.projector ? params.projector->to_depth : Matrix4x4::identity()); break;
    case kShadowParams: {
      // x: receives a shadow, y: strength, z: soft (3x3 taps), w: one texel.
      const auto& si = detail::shadow_info();
      const QualitySettings& q = Quality::current();
      Light* l = main_light(layer);
      // The shadow map belongs to one light. A layer whose main light is another one gets no
      // shadow, because the map would darken it from the wrong direction.
      bool on = params.receive_shadows && si.valid && l && l == si.light && l->shadows != LightShadows::none &&
                q.shadows != ShadowQuality::off;
      // Soft edges need both the light and the quality level to ask for them; otherwise the shadow
      // is hard.
      bool soft = on && l->shadows == LightShadows::soft && q.shadows == ShadowQuality::all;
      glUniform4f(u.location, on ? 1.0f : 0.0f, on ? std::clamp(l->shadow_strength, 0.0f, 1.0f) : 0.0f,
                  soft ? 1.0f : 0.0f, si.texel);
      break;
    }
    case kCameraDepthTexture: {
      glActiveTexture(GL_TEXTURE0 + kDepthTextureUnit);
      // Without a depth texture the sampler reads white, which is depth 1, the far plane.
      unsigned t = c.depth_texture ? c.depth_texture : Texture2D::white()->gl_texture();
      glBindTexture(GL_TEXTURE_2D, t);
      glUniform1i(u.location, kDepthTextureUnit);
      break;
    }
    default: break;
  }
}

// Any other name, an empty or misspelt one included, gives white, which leaves a colour multiplied
// by it unchanged.
std::shared_ptr<Texture> builtin_texture(const std::string& name) {
  if (name == "black") return Texture2D::black();
  if (name == "grey" || name == "gray") return Texture2D::grey();
  if (name == "normal" || name == "bump") return Texture2D::normal();
  return Texture2D::white();
}

// Looks for a value in the material, then among the global shader values, then in the shader
// property's default, and last uses a default of the uniform's type. A stored value of the wrong
// type is ignored, so the default stands.
void upload_material_uniform(const ShaderPass::Uniform& u, Material& m, int& unit, const detail::DrawParams& params) {
  const MaterialValue* v = m.value(u.name);
  if (!v) v = detail::global_shader_value(u.name);
  const ShaderProperty* prop = m.shader()->property(u.name);
  switch (u.type) {
    case GL_FLOAT: {
      float f = prop ? prop->value.x : 0;
      if (v) {
        if (auto* p = std::get_if<float>(v)) f = *p;
      }
      glUniform1f(u.location, f);
      break;
    }
    case GL_FLOAT_VEC2:
    case GL_FLOAT_VEC3:
    case GL_FLOAT_VEC4: {
      // A texture's scale and offset default to scale 1 and offset 0; all zeros would collapse its
      // coordinates to one point.
      Vector4 x = prop ? prop->value : (u.name.ends_with("_ST") ? Vector4(1, 1, 0, 0) : Vector4());
      if (v) {
        if (auto* c = std::get_if<Color>(v)) x = {c->r, c->g, c->b, c->a};
        else if (auto* p = std::get_if<Vector4>(v)) x = *p;
        else if (auto* f = std::get_if<float>(v)) x = {*f, 0, 0, 0};
      }
      if (u.type == GL_FLOAT_VEC4) glUniform4f(u.location, x.x, x.y, x.z, x.w);
      else if (u.type == GL_FLOAT_VEC3) glUniform3f(u.location, x.x, x.y, x.z);
      else glUniform2f(u.location, x.x, x.y);
      break;
    }
    case GL_FLOAT_MAT4: {
      Matrix4x4 x = Matrix4x4::identity();
      if (v)
        if (auto* p = std::get_if<Matrix4x4>(v)) x = *p;
      glUniformMatrix4fv(u.location, 1, GL_FALSE, &x.m[0][0]);
      break;
    }
    case GL_SAMPLER_2D: {
      Texture* t = nullptr;
      // The draw's own texture goes before the material's _MainTex. This is how blit() passes its
      // source without changing the material.
      if (params.main_texture && u.name == "_MainTex") t = params.main_texture;
      if (!t && v)
        if (auto* p = std::get_if<std::shared_ptr<Texture>>(v)) t = p->get();
      if (!t) t = builtin_texture(prop ? prop->texture : "white").get();
      // The engine's own units stay free for its samplers.
      if (unit >= kFirstEngineUnit) break;
      glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
      unsigned name = t->gl_texture();
      // A texture that has no GL object is replaced by white.
      if (!name) name = Texture2D::white()->gl_texture();
      glBindTexture(GL_TEXTURE_2D, name);
      // The sampler gets the unit's number, not the texture's name. The counter is shared by all
      // samplers of the pass, so each gets its own unit.
      glUniform1i(u.location, unit);
      ++unit;
      break;
    }
    default:
      break;
  }
}

// Compares each setting with the cache and calls GL only for differences. State set behind its
// back stays unnoticed until invalidate_state_cache().
void apply_pass_state(const ShaderPass& pass, int cull_override) {
  auto& s = g();
  int blend = pass.blend ? 1 : 0;
  if (blend != s.blend) {
    if (blend) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    s.blend = blend;
    ++s.stats.state_changes;
  }
  // Blend factors have no effect while blending is off, so they are compared only for passes that
  // blend.
  if (blend && (pass.blend_src != s.blend_src || pass.blend_dst != s.blend_dst)) {
    glBlendFunc(pass.blend_src, pass.blend_dst);
    s.blend_src = pass.blend_src;
    s.blend_dst = pass.blend_dst;
  }
  int zwrite = pass.zwrite ? 1 : 0;
  if (zwrite != s.zwrite) {
    glDepthMask(zwrite ? GL_TRUE : GL_FALSE);
    s.zwrite = zwrite;
    ++s.stats.state_changes;
  }
  if (pass.ztest != s.ztest) {
    // GL writes depth only while the depth test is enabled, so the test is switched on whatever
    // the comparison is.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(pass.ztest);
    s.ztest = pass.ztest;
    ++s.stats.state_changes;
  }
  // A negative override keeps the pass's own mode; 0 and above are read as a CullMode.
  const CullMode cull_mode = cull_override >= 0 ? static_cast<CullMode>(cull_override) : pass.cull;
  int cull = static_cast<int>(cull_mode);
  if (cull != s.cull) {
    if (cull_mode == CullMode::off) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(cull_mode == CullMode::back ? GL_BACK : GL_FRONT);
    }
    s.cull = cull;
    ++s.stats.state_changes;
  }
  // Front faces are clockwise, unless inverted for mirrored renders.
  int cw = s.front_face_inverted ? 0 : 1;
  // Compared on each draw, so set_front_face_inverted() takes effect at the next one without
  // touching GL itself.
  if (cw != s.front_cw) {
    glFrontFace(cw ? GL_CW : GL_CCW);
    s.front_cw = cw;
  }
}

}  // namespace

// ---- Image ---------------------------------------------------------------------------

std::array<uint8_t, 4> Image::pixel(int x, int y) const {
  // Points outside the image read as transparent black.
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. Row 0 is the bottom row
  // in images from read_pixels().
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// GL delivers the bottom row first and PNG stores the top row first, so the rows are reversed in a
// copy. The image must hold width * height * 4 bytes; an empty one returns false without creating
// a file.
bool Image::write_png(const std::filesystem::path& file) const {
  if (width <= 0 || height <= 0) return false;
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> flipped(rgba.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba.data() + static_cast<size_t>(y) * row, row, flipped.data() + static_cast<size_t>(height - 1 - y) * row);
  return stbi_write_png(file.string().c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) != 0;
}

// ---- layer masks ---------------------------------------------------------------------

uint32_t layer_mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names) {
    // An unknown name is logged and adds no bit, so the other names still count. Layers 3 and 5
    // together give 8 + 32 = 40.
    int i = Layers::index(n);
    if (i < 0) {
      log::warning("layer mask: no layer named \"{}\"", n);
      continue;
    }
    mask |= 1u << static_cast<unsigned>(i);
  }
  return mask;
}

// ---- Graphics ------------------------------------------------------------------------

bool Graphics::init() {
  // A repeated call does nothing, which keeps the generation and with it all cached GL objects.
  if (g().available) return true;
  return start_context();
}

// Makes a small hidden window only to have a context. If the window or the context fails, the
// window is dropped again, so a later call can retry and the screen size does not come from a dead
// window.
bool Graphics::init_headless() {
  auto& s = g();
  if (s.available) return true;
  s.own_window = std::make_unique<platform::Window>();
  platform::WindowConfig config;
  config.title = "Hexmarch (headless)";
  config.width = 64;
  config.height = 64;
  config.resizable = false;
  config.video = "offscreen";
  config.gl_context = true;
  if (!s.own_window->open(config)) {
    s.own_window.reset();
    return false;
  }
  if (!start_context()) {
    s.own_window.reset();
    return false;
  }
  // The context and its window go before the process ends, so the driver
  // frees what it holds. The render texture list is touched first so that it
  // outlives the handler.
  static const bool exit_handler = [] {
    (void)RenderTexture::all();
    return std::atexit([] { Graphics::shutdown(); }) == 0;
  }();
  (void)exit_handler;
  return true;
}

void Graphics::shutdown() {
  auto& s = g();
  if (!s.available) return;
  // Must come before the window goes: deleting GL objects needs their context, which own_window
  // holds in a headless run.
  for (RenderTexture* rt : RenderTexture::all()) rt->release();
  s.available = false;
  s.target = nullptr;
  s.screen_override = nullptr;
  s.own_window.reset();
}

bool Graphics::available() { return g().available; }
uint32_t Graphics::context_generation() { return g().generation; }

std::string Graphics::renderer_name() {
  if (!available()) return {};
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return r ? r : "";
}

// The override comes first, then the headless window, then the application's. The height must
// follow the same order, or the two would describe different surfaces.
int Graphics::screen_width() {
  auto& s = g();
  if (s.screen_override) return s.screen_override->width();
  if (s.own_window) return s.own_window->width();
  return Application::window().width();
}

int Graphics::screen_height() {
  auto& s = g();
  if (s.screen_override) return s.screen_override->height();
  if (s.own_window) return s.own_window->height();
  return Application::window().height();
}

RenderTexture* Graphics::render_target() { return g().target; }

// Also resets the viewport to the whole target, so a smaller viewport has to be set after this
// call.
void Graphics::set_render_target(RenderTexture* rt) {
  auto& s = g();
  if (!s.available) return;
  RenderTexture* bind = rt ? rt : s.screen_override;
  GLuint fbo = 0;
  if (bind) fbo = bind->gl_framebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  // Stores what was asked for, not the override, so render_target() still says null for the screen
  // while it is redirected.
  s.target = rt;
  int w = bind ? bind->width() : screen_width(), h = bind ? bind->height() : screen_height();
  glViewport(0, 0, w, h);
}

Image Graphics::read_pixels(RenderTexture* rt) {
  Image img;
  auto& s = g();
  if (!s.available) return img;
  RenderTexture* source = rt ? rt : s.screen_override;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint fbo = source ? source->gl_framebuffer() : 0;
  // A render texture without a framebuffer gives an empty image of size 0 by 0.
  if (source && !fbo) return img;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  img.width = source ? source->width() : screen_width();
  img.height = source ? source->height() : screen_height();
  img.rgba.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  // Puts back the framebuffer found on entry, so a capture in the middle of a frame does not
  // redirect the draws after it.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return img;
}

// Releases the render textures but keeps the context and its generation, so other GL objects stay
// valid.
void Graphics::simulate_device_loss() {
  for (RenderTexture* rt : RenderTexture::all()) rt->release();
}

void Graphics::set_front_face_inverted(bool inverted) { g().front_face_inverted = inverted; }
bool Graphics::front_face_inverted() { return g().front_face_inverted; }

// glClear ignores the viewport, so this covers the whole bound target unless a scissor is set.
void Graphics::clear(bool clear_depth, bool clear_color, Color color) {
  if (!available()) return;
  GLbitfield bits = 0;
  if (clear_color) {
    glClearColor(color.r, color.g, color.b, color.a);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (clear_depth) {
    // Depth writes must be on for the clear to reach the depth buffer.
    glDepthMask(GL_TRUE);
    // Keeps the cache true to the call above; otherwise a following pass without depth writes
    // could be taken as already set and would write depth.
    g().zwrite = 1;
    glClearDepthf(1.0f);
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (bits) glClear(bits);
}

void Graphics::draw_mesh(Mesh& mesh, const Matrix4x4& matrix, Material& material, int submesh, int pass) {
  detail::draw(mesh, submesh, matrix, material, pass, {});
}

void Graphics::blit(RenderTexture& src, RenderTexture* dst, Material* material, int pass) {
  auto& s = g();
  if (!s.available) return;
  if (!material) {
    static std::shared_ptr<Material> copy;
    // The default material is made once and again if it has lost its shader. While the shader
    // cannot be found nothing is stored, so each later blit looks for it again.
    if (!copy || !copy->shader()) {
      auto shader = Shader::find("Hidden/Engine/Blit");
      if (!shader) {
        log::error("graphics: the blit shader Hidden/Engine/Blit is missing");
        return;
      }
      copy = std::make_shared<Material>(shader);
      copy->set_name("Blit");
    }
    material = copy.get();
  }
  if (!material->shader()) return;
  // Reading and writing one texture at once is undefined; such a blit is refused.
  if (dst == &src) {
    log::warning("graphics: a blit from a render texture into itself is skipped");
    return;
  }
  auto& c = s.context;
  // Comes before the viewport below, because setting the target resets the viewport to its full
  // size.
  Graphics::set_render_target(dst);
  if (c.final_blit_set && dst == c.final_target) {
    // The last step of a camera's image effects lands in the camera's viewport.
    glViewport(static_cast<GLint>(c.final_viewport.x), static_cast<GLint>(c.final_viewport.y),
               static_cast<GLsizei>(c.final_viewport.width), static_cast<GLsizei>(c.final_viewport.height));
  }
  detail::DrawParams params;
  params.main_texture = &src;
  detail::draw(detail::fullscreen_quad(), 0, Matrix4x4::identity(), *material, pass, params);
}

void Graphics::render_frame() {
  if (!available()) return;
  auto& s = g();
  ++s.frames;
  // Opens the epoch before anything is drawn, so skinning results tagged with it can be shared by
  // the shadow pass and the cameras of this frame.
  detail::begin_skin_epoch();
  s.in_frame = true;
  detail::update_trails();
  // The cameras' draws read the shadow map and its matrices through shadow_info(), so it is
  // rendered before them.
  detail::render_shadow_map();
  Camera::render_all();
  s.in_frame = false;
  // Runs after all cameras are done, when none of this frame's draws needs a temporary any more.
  RenderTexture::release_unused_temporaries(s.frames);
}

bool Graphics::attach_to_application() {
  if (!Application::window().gl_context()) {
    log::error("graphics: the application window has no GL context");
    return false;
  }
  if (!init()) return false;
  Application::set_renderer([] { Graphics::render_frame(); });
  // Fog and ambient follow the scene that a single load makes active.
  Scenes::on_loaded().add([](Scene& scene, LoadMode mode) {
    if (mode != LoadMode::single) return;
    // Back to the defaults first, so a setting the new scene leaves out does not carry over from
    // the last one. Additive loads return above and leave fog and ambient as they are.
    RenderSettings::current() = RenderSettings{};
    RenderSettings::current().read(scene.render_settings());
  });
  return true;
}

FrameStats& Graphics::stats() { return g().stats; }
void Graphics::reset_stats() { g().stats = {}; }
uint64_t Graphics::frame_count() { return g().frames; }

// Only stores the pointer. It is used from the next set_render_target(nullptr) on, and must be
// cleared before the texture is destroyed.
void Graphics::set_screen_override(RenderTexture* rt) { g().screen_override = rt; }
RenderTexture* Graphics::screen_override() { return g().screen_override; }

// ---- drawing -------------------------------------------------------------------------

namespace detail {

DrawContext& draw_context() { return g().context; }

// A result of -1 sends a uniform down the material path in draw_passes, unless its name starts
// with engine_, in which case it is skipped.
int engine_uniform_id(const std::string& name) {
  for (size_t i = 0; i < std::size(kEngineUniforms); ++i)
    if (name == kEngineUniforms[i]) return static_cast<int>(i);
  return -1;
}

namespace {

// Every pass of one draw (or the one pass `pass_index`); with more than one
// model matrix, each pass is one instanced call whose object matrices come
// from the instance buffer.
bool draw_passes(Mesh& mesh, int submesh, std::span<const Matrix4x4> models, Material& material, int pass_index,
                 const DrawParams& params) {
  auto& s = g();
  if (!s.available || !material.shader() || models.empty()) return false;
  Shader& shader = *material.shader();
  auto& passes = shader.passes();
  const bool instanced = models.size() > 1;
  // The instanced variant replaces any skinning variant in the parameters, so several matrices
  // draw the mesh unskinned.
  const int variant = instanced ? kInstancedVariant : params.skin_variant;
  bool drew = false;
  for (size_t p = 0; p < passes.size(); ++p) {
    if (pass_index >= 0 && static_cast<size_t>(pass_index) != p) continue;
    // Shadow casters draw only when asked for by index; a draw of all passes leaves them out.
    if (pass_index < 0 && passes[p].light_mode == LightMode::shadow_caster) continue;
    unsigned program = shader.program(p, variant);
    // Program 0 means this variant cannot be used, and the pass is passed over while the others
    // still draw.
    if (!program) continue;
    if (!mesh.bind()) return drew;
    const ShaderPass& pass = passes[p];
    if (program != s.program) {
      glUseProgram(program);
      s.program = program;
      ++s.stats.state_changes;
    }
    apply_pass_state(pass, params.cull_override);
    // Restarts for each pass, since the units are assigned anew in the order of that pass's
    // uniforms.
    int unit = 0;
    for (const auto& u : shader.uniforms(p, variant)) {
      if (u.location < 0) continue;
      // For an instanced call the object matrix uniforms hold the first instance's; the shader
      // takes each instance's own from the attributes below.
      if (u.engine_id >= 0) upload_engine_uniform(u, models.front(), params);
      else if (u.name.starts_with("engine_")) continue;
      else upload_material_uniform(u, material, unit, params);
    }
    int tris = 0;
    if (instanced) {
      // The four columns of each matrix, at attribute locations 8 to 11 of
      // the mesh's vertex array, advancing once per instance.
      if (s.instance_buffer_generation != s.generation || !s.instance_buffer) {
        glGenBuffers(1, &s.instance_buffer);
        s.instance_buffer_generation = s.generation;
      }
      // glVertexAttribPointer records the buffer bound at that moment, so this bind has to come
      // before the loop.
      glBindBuffer(GL_ARRAY_BUFFER, s.instance_buffer);
      // Gives the buffer a new store on each call, so the driver need not wait for an earlier draw
      // that still reads the old one.
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size_bytes()), models.data(), GL_STREAM_DRAW);
      for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(8 + c);
        // The stride is one whole matrix of 64 bytes and column c starts at c * 16, so location 9
        // reads from byte 16.
        glVertexAttribPointer(8 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                              reinterpret_cast<const void*>(c * 4 * sizeof(float)));
        glVertexAttribDivisor(8 + c, 1);
      }
      tris = mesh.draw_submesh_instanced(submesh, static_cast<int>(models.size()));
      // The mesh's vertex array is left as other draws expect it.
      for (GLuint c = 0; c < 4; ++c) glDisableVertexAttribArray(8 + c);
    } else {
      tris = mesh.draw_submesh(submesh);
    }
    if (tris > 0) {
      ++s.stats.draw_calls;
      // The count is taken as one instance's: 12 triangles drawn with 5 matrices add 60, but only
      // one draw call.
      s.stats.triangles += tris * static_cast<int>(models.size());
      drew = true;
    }
  }
  return drew;
}

}  // namespace

bool draw(Mesh& mesh, int submesh, const Matrix4x4& model, Material& material, int pass_index,
          const DrawParams& params) {
  // A span of one matrix keeps this on the uniform path, where the skinning variant applies.
  return draw_passes(mesh, submesh, std::span<const Matrix4x4>(&model, 1), material, pass_index, params);
}

// With a single matrix this becomes an ordinary draw, and with none it draws nothing and returns
// false.
bool draw_instanced(Mesh& mesh, int submesh, std::span<const Matrix4x4> models, Material& material,
                    const DrawParams& params, int pass) {
  return draw_passes(mesh, submesh, models, material, pass, params);
}

Mesh& fullscreen_quad() {
  static std::shared_ptr<Mesh> quad = [] {
    auto m = std::make_shared<Mesh>();
    m->set_name("Fullscreen");
    // The corners are already in clip space, -1 to 1, and run clockwise, which apply_pass_state
    // treats as the front. The uv origin is at the bottom left, as in GL textures, so a copy is
    // not flipped.
    m->set_vertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    m->set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m->set_triangles({0, 1, 2, 0, 2, 3});
    return m;
  }();
  return *quad;
}

void invalidate_state_cache() { reset_state_cache(); }

uint64_t skin_epoch() { return g().skin_epoch; }
void begin_skin_epoch() { ++g().skin_epoch; }
bool in_frame_render() { return g().in_frame; }

unsigned identity_bone_texture() {
  auto& s = g();
  // Made again when the context has changed, since the old name belongs to the context that is
  // gone.
  if (s.identity_bones && s.identity_bones_generation == s.generation) return s.identity_bones;
  s.identity_bones_generation = s.generation;
  // One bone: the three rows of the identity matrix.
  const float rows[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  glGenTextures(1, &s.identity_bones);
  glBindTexture(GL_TEXTURE_2D, s.identity_bones);
  // One texel per matrix row, as floats. ES 3.0 does not filter 32-bit float textures, and the
  // default minifying filter expects mipmaps, so without the nearest filters below the texture
  // would be incomplete and read as black.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 3, 1, 0, GL_RGBA, GL_FLOAT, rows);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return s.identity_bones;
}

}  // namespace detail

}  // namespace engine
