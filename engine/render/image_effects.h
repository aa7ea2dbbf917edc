#pragma once
// The camera image effects. Every parameter is a registered field, so the
// game can copy an effect from one camera to another and blend two of them.
// Bloom, screen overlay, distance fog, colour curves and colour lookup work;
// depth of field and contrast boost pass the picture through for now.
#include <memory>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/render/curve.h"
#include "engine/render/image_effect.h"
#include "engine/render/texture.h"

namespace engine {

// ---- depth of field (passes through) ---------------------------------------------

class DepthOfFieldFocus : public ImageEffect {
 public:
  float focal_point = 1;
  float focal_size = 0.5f;

  ImageEffectKind kind() const override { return ImageEffectKind::depth_of_field; }
  template <class V>
  void visit(V& v) {
    v("focal_point", focal_point);
    v("focal_size", focal_size);
  }
};

class DepthOfFieldScatter : public ImageEffect {
 public:
  float focal_length = 10;
  float focal_size = 0.05f;
  float aperture = 11.5f;
  float max_blur_size = 2;
  bool visualize_focus = false;

  ImageEffectKind kind() const override { return ImageEffectKind::depth_of_field; }
  template <class V>
  void visit(V& v) {
    v("focal_length", focal_length);
    v("focal_size", focal_size);
    v("aperture", aperture);
    v("max_blur_size", max_blur_size);
    v("visualize_focus", visualize_focus);
  }
};

// ---- bloom --------------------------------------------------------------------------

// What is brighter than `threshold`, blurred and added back `intensity`
// times. The quality variant works at half the picture's size, the fast one
// at a quarter.
class Bloom : public ImageEffect {
 public:
  float threshold = 0.5f;
  float intensity = 1;
  float blur_size = 1;      // tap spacing, in texels of the reduced picture
  int blur_iterations = 2;  // horizontal and vertical passes, each

  ImageEffectKind kind() const override { return ImageEffectKind::bloom; }
  void on_image_effect(RenderTexture& src, RenderTexture* dst) override;
  template <class V>
  void visit(V& v) {
    v("threshold", threshold);
    v("intensity", intensity);
    v("blur_size", blur_size);
    v("blur_iterations", blur_iterations);
  }

 protected:
  virtual int downsample() const = 0;

 private:
  std::shared_ptr<Material> material_;
};

class BloomQuality : public Bloom {
 protected:
  int downsample() const override { return 2; }
};

class BloomFast : public Bloom {
 protected:
  int downsample() const override { return 4; }
};

// ---- screen overlay -----------------------------------------------------------------

#define ENGINE_OVERLAY_BLEND_MODE_VALUES(V, A) V(add) V(screen) V(multiply) V(overlay) V(alpha_blend)
ENGINE_ENUM(OverlayBlendMode, int, ENGINE_OVERLAY_BLEND_MODE_VALUES)

// A texture laid over the picture; each blend mode is one pass of the
// overlay shader, in the order of OverlayBlendMode.
class ScreenOverlayEffect : public ImageEffect {
 public:
  AssetRef<Texture2D> texture;
  float intensity = 1;
  OverlayBlendMode blend_mode = OverlayBlendMode::overlay;

  ImageEffectKind kind() const override { return ImageEffectKind::screen_overlay; }
  void on_image_effect(RenderTexture& src, RenderTexture* dst) override;
  template <class V>
  void visit(V& v) {
    v("texture", texture);
    v("intensity", intensity);
    v("blend_mode", blend_mode);
  }

 private:
  std::shared_ptr<Material> material_;
};

// ---- distance fog -------------------------------------------------------------------

// Fog from the depth of every pixel, with the active scene's fog colour,
// mode, density and distances (RenderSettings), and a height fog below
// `height`.
class DistanceFog : public ImageEffect {
 public:
  bool distance_fog = true;
  bool exclude_far_pixels = true;
  bool use_radial_distance = false;
  bool height_fog = true;
  float height = 1;
  float height_density = 2;
  float start_distance = 0;

  ImageEffectKind kind() const override { return ImageEffectKind::global_fog; }
  bool needs_depth() const override { return true; }
  void on_image_effect(RenderTexture& src, RenderTexture* dst) override;
  template <class V>
  void visit(V& v) {
    v("distance_fog", distance_fog);
    v("exclude_far_pixels", exclude_far_pixels);
    v("use_radial_distance", use_radial_distance);
    v("height_fog", height_fog);
    v("height", height);
    v("height_density", height_density);
    v("start_distance", start_distance);
  }

 private:
  std::shared_ptr<Material> material_;
};

// ---- contrast boost (passes through) --------------------------------------------------

class ContrastBoost : public ImageEffect {
 public:
  float intensity = 0.5f;
  float threshold = 0;
  float blur_spread = 1;

  ImageEffectKind kind() const override { return ImageEffectKind::contrast_enhance; }
  template <class V>
  void visit(V& v) {
    v("intensity", intensity);
    v("threshold", threshold);
    v("blur_spread", blur_spread);
  }
};

// ---- colour curves --------------------------------------------------------------------

// Each channel mapped through its own curve (input 0..1 to output 0..1),
// baked into a 256x1 lookup whenever a curve changes.
class ColorCurves : public ImageEffect {
 public:
  std::vector<CurveKey> red_curve{{0, 0}, {1, 1}};
  std::vector<CurveKey> green_curve{{0, 0}, {1, 1}};
  std::vector<CurveKey> blue_curve{{0, 0}, {1, 1}};

  ImageEffectKind kind() const override { return ImageEffectKind::color_curves; }
  void on_image_effect(RenderTexture& src, RenderTexture* dst) override;
  template <class V>
  void visit(V& v) {
    v("red_curve", red_curve);
    v("green_curve", green_curve);
    v("blue_curve", blue_curve);
  }

 private:
  void bake();
  std::shared_ptr<Material> material_;
  std::shared_ptr<Texture2D> lookup_;
  std::vector<CurveKey> baked_[3];
};

// ---- colour lookup --------------------------------------------------------------------

// A 3-D colour lookup stored as a 2-D strip: N slices of N x N pixels side
// by side (N*N wide, N high), red across a slice, green up it (the bottom
// row of the image is green 0), blue from slice to slice. `amount` blends
// from the picture (0) to the looked-up colours (1).
class ColorLookup : public ImageEffect {
 public:
  AssetRef<Texture2D> lookup_texture;
  float amount = 1;

  ImageEffectKind kind() const override { return ImageEffectKind::color_lookup; }
  void on_image_effect(RenderTexture& src, RenderTexture* dst) override;
  template <class V>
  void visit(V& v) {
    v("lookup_texture", lookup_texture);
    v("amount", amount);
  }

 private:
  std::shared_ptr<Material> material_;
  bool warned_ = false;
};

}  // namespace engine
