/*
 * Puts the shell's render-texture and graphics-device interfaces on top of the engine. The device
 * hands out textures that are created at once, and it writes quality values into the engine's
 * current settings, which take effect through Quality::apply. Each wrapper shares ownership of its
 * engine texture, so Destroy gives up only the wrapper's share, and the other methods check for
 * null because they may be called afterwards.
 */
#include "shell/EngineRenderTexture.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/render/graphics.h"
#include "engine/render/quality.h"

namespace ZarizadirEzoder {

EngineRenderTexture::EngineRenderTexture(int width, int height, int depthBits)
    : m_texture(std::make_shared<engine::RenderTexture>(width, height, depthBits)) {
  m_texture->create();
}

// Unlike the constructor above, this one does not call create(): the texture keeps the state it
// arrives in.
EngineRenderTexture::EngineRenderTexture(std::unique_ptr<engine::RenderTexture> texture)
    : m_texture(std::move(texture)) {}

bool EngineRenderTexture::IsCreated() const { return m_texture && m_texture->is_created(); }

void EngineRenderTexture::Release() {
  if (m_texture) m_texture->release();
}

void EngineRenderTexture::Destroy() {
  if (!m_texture) return;
  // The target is compared as a raw pointer, which does not keep the texture alive, so it is unset
  // before this share is dropped.
  if (engine::Graphics::render_target() == m_texture.get()) engine::Graphics::set_render_target(nullptr);
  m_texture.reset();
}

void EngineRenderTexture::SetName(std::string name) {
  m_name = std::move(name);
  if (m_texture) m_texture->set_name(m_name);
}

// The level is chosen first and the single values are written over it; the other way round, the
// level would undo them. An unknown level is only logged, and the values below are still written.
void EngineGraphicsDevice::ApplyGraphicsQuality(const GraphicsQualitySettings& g) {
  if (!engine::Quality::set_level(g.QualityLevel))
    engine::log::warning("no drawing quality level {}; the values in force are kept", g.QualityLevel);
  engine::QualitySettings& q = engine::Quality::current();
  q.bones_per_vertex = g.BlendWeights;
  q.texture_mip_skip = g.MasterTextureLimit;
  // 0 and below mean off, 1 means on, 2 and above mean forced.
  q.anisotropic = g.Anisotropic >= 2 ? engine::AnisotropicFiltering::forced
                  : g.Anisotropic == 1 ? engine::AnisotropicFiltering::on
                                       : engine::AnisotropicFiltering::off;
  q.msaa_samples = g.AntiAliasing;
  q.shadow_distance = g.ShadowDistance;
  q.shadow_projection = g.ShadowProjection == 0 ? engine::ShadowProjection::close_fit : engine::ShadowProjection::stable_fit;
  q.shadow_cascades = g.ShadowCascades;
  q.cascade_2_split = g.ShadowCascade2Split;
  q.cascade_4_split = g.ShadowCascade4Split;
  // After set_level, which puts every effect back on.
  q.image_effects.bloom = g.PostProBloom;
  q.image_effects.screen_overlay = g.PostProScreenOverlay;
  q.image_effects.depth_of_field = g.PostProDepthOfField;
  q.image_effects.color_curves = g.PostProColorCorrectionCurves;
  q.image_effects.color_lookup = g.PostProColorCorrectionLut;
  q.image_effects.contrast_enhance = g.PostProContrastEnhance;
  q.image_effects.global_fog = g.PostProGlobalFog;
  engine::Quality::apply();
}

void EngineGraphicsDevice::SetVSync(bool on) {
  engine::Quality::current().vsync = on ? 1 : 0;
  engine::Quality::apply();
}

std::shared_ptr<IRenderTexture> EngineGraphicsDevice::CreateRenderTexture(int width, int height) {
  return std::make_shared<EngineRenderTexture>(width, height);
}

void EngineGraphicsDevice::ClearRenderTarget() { engine::Graphics::set_render_target(nullptr); }

}  // namespace ZarizadirEzoder
