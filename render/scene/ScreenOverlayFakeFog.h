#pragma once
// An overlay that fakes distance fog: a texture laid over the picture whose
// vertical offset follows an amount (the realm camera writes its normalised
// zoom into it every frame), so the haze climbs the screen as the camera
// pulls back.
#include <memory>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/render/image_effect.h"

namespace ZarizadirEzoder {

// The overlay shader's pass of each blend.
#define ZARIZADIR_FAKE_FOG_BLEND_MODE_VALUES(V, A) \
  A(Additive, 0) A(ScreenBlend, 1) A(Multiply, 2) A(Overlay, 3) A(AlphaBlend, 4)
ENGINE_ENUM(FakeFogBlendMode, int, ZARIZADIR_FAKE_FOG_BLEND_MODE_VALUES)

class ScreenOverlayFakeFog : public engine::ImageEffect {
 public:
  using OverlayBlendMode = FakeFogBlendMode;

  OverlayBlendMode blendMode = OverlayBlendMode::Overlay;
  float intensity = 1;
  engine::AssetRef<engine::Texture2D> texture;
  float offsetMin = 0;
  float offsetMax = 0;
  // 0 to 1.
  float amount = 0;
  // The overlay shader, looked up by name.
  std::string overlayShader = "Hidden/Engine/ScreenOverlay";
  std::shared_ptr<engine::Material> overlayMaterial;

  engine::ImageEffectKind kind() const override { return engine::ImageEffectKind::screen_overlay; }
  // The material is made from the shader on first use; false (the effect
  // disabled, once logged) when the device or the shader cannot run it.
  bool CheckResources();
  // Passes the picture through unchanged when the resources are missing.
  void on_image_effect(engine::RenderTexture& src, engine::RenderTexture* dst) override;

  template <class V>
  void visit(V& v) {
    v("blendMode", blendMode);
    v("intensity", intensity);
    v("texture", texture);
    v("offsetMin", offsetMin);
    v("offsetMax", offsetMax);
    v("amount", amount);
    v("overlayShader", overlayShader);
  }
};

}  // namespace ZarizadirEzoder
