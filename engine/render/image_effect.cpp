/*
 * Gives image effects their shared base behaviour: a pass-through blit, a material made on demand,
 * a texture binding limited to a scope and the lookup of the quality switch. An effect asks for
 * its material at the start of on_image_effect, and null means it has just been disabled but must
 * still write its destination for this frame.
 */
#include "engine/render/image_effect.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/quality.h"
#include "engine/render/shader.h"

namespace engine {

ENGINE_COMPONENT(ImageEffect, "ImageEffect", Behaviour);

void ImageEffect::on_image_effect(RenderTexture& src, RenderTexture* dst) { Graphics::blit(src, dst); }

bool ImageEffect::supported() const { return Graphics::available() && Shader::find("Hidden/Engine/Blit") != nullptr; }

Camera* ImageEffect::camera() const { return get_component<Camera>(); }

void ImageEffect::not_supported(std::string_view why) {
  log::warning("image effect {} on \"{}\" is switched off: {}", component_type_name(*this),
               scene_object() ? scene_object()->path() : std::string(), why);
  // Disabling is what keeps the warning to one line, as nothing here remembers that it was logged;
  // enabling the effect again while the cause remains logs it again.
  set_enabled(false);
}

Material* ImageEffect::check_shader_and_create_material(const std::shared_ptr<Shader>& shader,
                                                        std::shared_ptr<Material>& material) {
  if (!shader) {
    not_supported("its shader is missing");
    return nullptr;
  }
  if (!supported()) {
    not_supported("this device cannot run image effects");
    return nullptr;
  }
  // Shaders are compared by pointer, so another Shader object of the same name gives a new
  // material. Values set on the old one are lost, so callers set their parameters again after this
  // call.
  if (!material || material->shader() != shader) {
    material = std::make_shared<Material>(shader);
    material->set_name(shader->name());
  }
  return material.get();
}

Material* ImageEffect::check_shader_and_create_material(std::string_view shader_name,
                                                        std::shared_ptr<Material>& material) {
  // A material that already matches by name skips the shader lookup and the supported() test on
  // later frames.
  if (material && material->shader() && material->shader()->name() == shader_name) return material.get();
  return check_shader_and_create_material(Shader::find(shader_name), material);
}

ScopedTexture::ScopedTexture(Material& m, std::string_view name, Texture* t) : material_(m), name_(name) {
  // A reference that owns nothing: the texture outlives the blits of this step.
  material_.set_texture(name_, std::shared_ptr<Texture>(std::shared_ptr<Texture>(), t));
}

// Sets the name to null instead of restoring an earlier texture, so scopes on the same name must
// not be nested.
ScopedTexture::~ScopedTexture() { material_.set_texture(name_, nullptr); }

bool image_effect_allowed(ImageEffectKind kind) {
  const ImageEffectSwitches& s = Quality::current().image_effects;
  switch (kind) {
    case ImageEffectKind::depth_of_field: return s.depth_of_field;
    case ImageEffectKind::bloom: return s.bloom;
    case ImageEffectKind::screen_overlay: return s.screen_overlay;
    case ImageEffectKind::global_fog: return s.global_fog;
    case ImageEffectKind::contrast_enhance: return s.contrast_enhance;
    case ImageEffectKind::color_curves: return s.color_curves;
    case ImageEffectKind::color_lookup: return s.color_lookup;
    default: return true;
  }
}

}  // namespace engine
