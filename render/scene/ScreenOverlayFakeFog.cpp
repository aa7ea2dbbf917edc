/*
 * Blits the picture through the overlay material, which CheckResources builds before first use,
 * and copies it unchanged when that material cannot be had.
 */
#include "render/scene/ScreenOverlayFakeFog.h"

#include <algorithm>

#include "engine/render/graphics.h"
#include "engine/render/material.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(ScreenOverlayFakeFog, "ScreenOverlayFakeFog", engine::Behaviour);

bool ScreenOverlayFakeFog::CheckResources() {
  return check_shader_and_create_material(overlayShader, overlayMaterial) != nullptr;
}

void ScreenOverlayFakeFog::on_image_effect(engine::RenderTexture& src, engine::RenderTexture* dst) {
  if (!CheckResources()) {
    engine::Graphics::blit(src, dst);
    return;
  }
  // amount is clamped, so the offset stays between both ends: offsetMin 0.2, offsetMax 0.6 and
  // amount 0.5 give 0.4.
  const float o = offsetMin + (offsetMax - offsetMin) * std::clamp(amount, 0.0f, 1.0f);
  engine::Material& m = *overlayMaterial;
  m.set_vector("_UV_Transform", {1, o, 0, 1 + o});
  m.set_float("_Intensity", intensity);
  m.set_texture("_Overlay", texture);
  engine::Graphics::blit(src, dst, &m, std::clamp(static_cast<int>(blendMode), 0, 4));
}

}  // namespace ZarizadirEzoder
