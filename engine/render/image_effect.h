#pragma once
// Image effects: behaviours on a camera's object that work on the finished
// picture. A camera with enabled effects draws into a temporary target of its
// pixel size and hands it down the effects in component order; each writes
// its destination, the last one the camera's own target (null: the screen).
// Which kinds run is decided by the quality switches (Quality::current().
// image_effects); a kind that is switched off passes the picture through.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;

#define ENGINE_IMAGE_EFFECT_KIND_VALUES(V, A) \
  V(depth_of_field) V(bloom) V(screen_overlay) V(global_fog) V(contrast_enhance) V(color_curves) V(color_lookup) V(other)
ENGINE_ENUM(ImageEffectKind, int, ENGINE_IMAGE_EFFECT_KIND_VALUES)

class ImageEffect : public Behaviour {
 public:
  // Writes `dst` from `src`. The default passes the picture through.
  virtual void on_image_effect(RenderTexture& src, RenderTexture* dst);
  // The quality switch that decides whether the effect runs.
  virtual ImageEffectKind kind() const { return ImageEffectKind::other; }
  // The camera fills "_CameraDepthTexture" for effects that read depth.
  virtual bool needs_depth() const { return false; }

  // The device can run image effects (render textures and a blit shader).
  bool supported() const;
  // A material of `shader`, made once and kept in `material` (made again
  // when the shader changed). Without the shader, or on a device that cannot
  // run effects, the effect disables itself with one log line and gives null.
  Material* check_shader_and_create_material(const std::shared_ptr<Shader>& shader,
                                             std::shared_ptr<Material>& material);
  // The same with the shader looked up by name.
  Material* check_shader_and_create_material(std::string_view shader_name, std::shared_ptr<Material>& material);

  // The camera on this object (the one whose picture the effect works on).
  Camera* camera() const;

 protected:
  // Disables the effect, logging why once.
  void not_supported(std::string_view why);
};

// Binds a render texture as a material's texture for the blits of one step
// and takes it away again, so no material keeps a pooled temporary.
class ScopedTexture {
 public:
  ScopedTexture(Material& m, std::string_view name, Texture* t);
  ~ScopedTexture();
  ScopedTexture(const ScopedTexture&) = delete;
  ScopedTexture& operator=(const ScopedTexture&) = delete;

 private:
  Material& material_;
  std::string name_;
};

// Whether the quality switches let this kind run.
bool image_effect_allowed(ImageEffectKind kind);

}  // namespace engine
