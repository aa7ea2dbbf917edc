/*
 * Draws the concrete image effects, each of which fetches its material, copies its fields into
 * shader parameters and blits src into dst. When the material or another input is missing, the
 * effect blits the picture unchanged, because the next effect or the screen reads dst either way.
 * Parameters are set on every call, which also covers a material that was just made again. Bloom
 * works through two pooled targets, while ColorCurves keeps a baked lookup texture between frames.
 */
#include "engine/render/image_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"

namespace engine {

ENGINE_COMPONENT(DepthOfFieldFocus, "DepthOfFieldFocus", Behaviour);
ENGINE_COMPONENT(DepthOfFieldScatter, "DepthOfFieldScatter", Behaviour);
// The two bloom variants share Bloom's fields.
ENGINE_COMPONENT(Bloom, "Bloom", Behaviour);
ENGINE_COMPONENT(BloomQuality, "BloomQuality", Bloom);
ENGINE_COMPONENT(BloomFast, "BloomFast", Bloom);
ENGINE_COMPONENT(ScreenOverlayEffect, "ScreenOverlayEffect", Behaviour);
ENGINE_COMPONENT(DistanceFog, "DistanceFog", Behaviour);
ENGINE_COMPONENT(ContrastBoost, "ContrastBoost", Behaviour);
ENGINE_COMPONENT(ColorCurves, "ColorCurves", Behaviour);
ENGINE_COMPONENT(ColorLookup, "ColorLookup", Behaviour);

// ---- bloom --------------------------------------------------------------------------

void Bloom::on_image_effect(RenderTexture& src, RenderTexture* dst) {
  Material* m = check_shader_and_create_material("Hidden/Engine/Bloom", material_);
  if (!m) {
    Graphics::blit(src, dst);
    return;
  }
  // Integer division can reach zero for a tiny source: a height of 3 with a downsample of 4 gives
  // 0, raised here to 1. This also keeps the divisions by w and h below finite.
  const int w = std::max(1, src.width() / downsample()), h = std::max(1, src.height() / downsample());
  RenderTexture* a = RenderTexture::acquire_temporary(w, h, 0);
  RenderTexture* b = RenderTexture::acquire_temporary(w, h, 0);
  // Bright parts, reduced: four bilinear taps a quarter of a reduced texel
  // off its centre average the source texels it covers.
  m->set_vector("_MainTex_TexelSize", {0.25f / static_cast<float>(w), 0.25f / static_cast<float>(h), 0, 0});
  m->set_float("_Threshold", threshold);
  Graphics::blit(src, a, m, 0);
  // Blurred in both directions, as often as asked.
  const float step = std::max(0.0f, blur_size);
  // At least one round runs even when blur_iterations is zero or negative. The spread grows by
  // half a step each round, so a blur_size of 2 gives 2, 3 and 4 reduced texels over three rounds.
  for (int i = 0; i < std::max(1, blur_iterations); ++i) {
    const float spread = step * (1 + static_cast<float>(i) * 0.5f);
    m->set_vector("_BlurStep", {spread / static_cast<float>(w), 0, 0, 0});
    // Horizontal from a to b, then vertical back into a. Two targets are needed because GL leaves
    // reading a texture while drawing into it undefined; each round ends in a, which the final
    // pass reads.
    Graphics::blit(*a, b, m, 1);
    m->set_vector("_BlurStep", {0, spread / static_cast<float>(h), 0, 0});
    Graphics::blit(*b, a, m, 1);
  }
  // Added back to the picture.
  m->set_float("_Intensity", std::max(0.0f, intensity));
  {
    // The inner block ends this binding before a goes back to the pool, so the material is not
    // left pointing at a texture that another user may acquire.
    ScopedTexture bloom(*m, "_Bloom", a);
    Graphics::blit(src, dst, m, 2);
  }
  RenderTexture::release_temporary(a);
  RenderTexture::release_temporary(b);
}

// ---- screen overlay -----------------------------------------------------------------

void ScreenOverlayEffect::on_image_effect(RenderTexture& src, RenderTexture* dst) {
  Material* m = check_shader_and_create_material("Hidden/Engine/ScreenOverlay", material_);
  if (!m || !texture) {
    Graphics::blit(src, dst);
    return;
  }
  m->set_vector("_UV_Transform", {1, 0, 0, 1});
  m->set_float("_Intensity", intensity);
  m->set_texture("_Overlay", texture);
  // The blend mode doubles as the pass index, so the enum order must match the shader's pass
  // order. A value outside the range is clamped, for example 7 to 4.
  Graphics::blit(src, dst, m, std::clamp(static_cast<int>(blend_mode), 0, 4));
}

// ---- distance fog -------------------------------------------------------------------

void DistanceFog::on_image_effect(RenderTexture& src, RenderTexture* dst) {
  Material* m = check_shader_and_create_material("Hidden/Engine/DistanceFog", material_);
  Camera* cam = camera();
  const RenderSettings& rs = RenderSettings::current();
  if (!m || !cam || (!distance_fog && !height_fog)) {
    Graphics::blit(src, dst);
    return;
  }
  const Matrix4x4 view = cam->world_to_camera_matrix();
  const Matrix4x4 to_world = view.inverse();
  // The camera sits at the origin of its own view space, so carrying that point to world space
  // gives the eye position.
  const Vector3 eye = to_world.multiply_point3x4(Vector3::zero());
  // View space looks down negative z, as is usual in GL. Normalizing removes any scale carried by
  // the matrix.
  const Vector3 forward = to_world.multiply_vector({0, 0, -1}).normalized();
  // Projection times view takes world to clip space, so the inverse takes a clip position back to
  // the world. The order of the product matters.
  m->set_matrix("_InverseViewProjection", (cam->projection_matrix() * view).inverse());
  m->set_vector("_CameraWorld", {eye.x, eye.y, eye.z, 1});
  m->set_vector("_CameraForward", {forward.x, forward.y, forward.z, 0});
  // The distance part follows the scene's fog; without scene fog only the
  // height fog is left.
  const bool distance_on = distance_fog && rs.fog;
  // The mode is passed one higher than its enum value, so a mode of 0 reaches the shader as 1.
  m->set_vector("_FogParams", {static_cast<float>(static_cast<int>(rs.fog_mode) + 1), rs.fog_density, rs.fog_start,
                               rs.fog_end});
  m->set_color("_FogColor", rs.fog_color);
  // The last two components are on/off flags. With distance_fog set but the scene's fog off, the
  // third is 0 and only the height part can act.
  m->set_vector("_HeightParams", {height, height_density, distance_on ? 1.0f : 0.0f, height_fog ? 1.0f : 0.0f});
  m->set_vector("_DistanceParams",
                {start_distance, use_radial_distance ? 1.0f : 0.0f, exclude_far_pixels ? 1.0f : 0.0f, 0});
  Graphics::blit(src, dst, m, 0);
}

// ---- colour curves --------------------------------------------------------------------

namespace {
// Exact comparison, in order, of time and value. A NaN never equals itself, so a key holding one
// causes a new bake on every call.
bool same_keys(const std::vector<CurveKey>& a, const std::vector<CurveKey>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].time != b[i].time || a[i].value != b[i].value) return false;
  return true;
}
}  // namespace

// Runs on every frame but evaluates the curves only on the first call or when a key differs from
// the copies in baked_.
void ColorCurves::bake() {
  const std::vector<CurveKey>* curves[3] = {&red_curve, &green_curve, &blue_curve};
  bool changed = !lookup_;
  for (int c = 0; c < 3; ++c) changed = changed || !same_keys(*curves[c], baked_[c]);
  if (!changed) return;
  if (!lookup_) {
    lookup_ = std::make_shared<Texture2D>(256, 1);
    lookup_->set_name("ColorCurves lookup");
    // Clamping keeps bilinear reads at 0 and 1 from mixing in the opposite end of the strip.
    lookup_->wrap = WrapMode::clamp;
    lookup_->filter = FilterMode::bilinear;
  }
  for (int x = 0; x < 256; ++x) {
    // Dividing by 255 puts both curve ends exactly on a texel: x = 0 gives 0, x = 51 gives 0.2 and
    // x = 255 gives 1.
    const float t = static_cast<float>(x) / 255.0f;
    lookup_->set_pixel(x, 0,
                       {std::clamp(evaluate_curve(red_curve, t), 0.0f, 1.0f),
                        std::clamp(evaluate_curve(green_curve, t), 0.0f, 1.0f),
                        std::clamp(evaluate_curve(blue_curve, t), 0.0f, 1.0f), 1});
  }
  lookup_->apply();
  // The keys are copied, not referenced, so a curve edited in place is still noticed on the next
  // call.
  for (int c = 0; c < 3; ++c) baked_[c] = *curves[c];
}

void ColorCurves::on_image_effect(RenderTexture& src, RenderTexture* dst) {
  Material* m = check_shader_and_create_material("Hidden/Engine/ColorCurves", material_);
  if (!m) {
    Graphics::blit(src, dst);
    return;
  }
  bake();
  m->set_texture("_RgbTex", lookup_);
  Graphics::blit(src, dst, m, 0);
}

// ---- colour lookup --------------------------------------------------------------------

void ColorLookup::on_image_effect(RenderTexture& src, RenderTexture* dst) {
  Material* m = check_shader_and_create_material("Hidden/Engine/ColorLookup", material_);
  const int n = lookup_texture ? lookup_texture->height() : 0;
  // The height gives the slice count: 256x16 passes as 16 * 16 = 256, while 512x16 does not. A
  // missing texture makes n zero, so the test stops before width() is read through a null pointer.
  if (!m || n < 2 || lookup_texture->width() != n * n) {
    // Logged once per component, since this runs every frame and the flag is not cleared here.
    // Having no texture at all passes the picture through without a warning.
    if (m && lookup_texture && !warned_) {
      warned_ = true;
      log::warning("ColorLookup on \"{}\": {} is {}x{}, not a strip of N slices of N x N; the picture passes through",
                   scene_object()->path(), lookup_texture->name(), lookup_texture->width(), lookup_texture->height());
    }
    Graphics::blit(src, dst);
    return;
  }
  m->set_texture("_LookupTex", lookup_texture);
  m->set_vector("_LookupParams", {static_cast<float>(n), amount, 0, 0});
  Graphics::blit(src, dst, m, 0);
}

}  // namespace engine
