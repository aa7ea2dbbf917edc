/*
 * Carries image effect settings and linear fog distances from scene objects onto the battle
 * camera, either at once or blended. The constructor records the starting fog and copies the
 * camera's permitted effects onto a separate defaults object, so it has to run before anything
 * else changes them. Blending mixes from those defaults, not from the camera's current values, so
 * repeated calls do not accumulate. Effects are paired by exact type, and the quality settings
 * decide which kinds take part.
 */
#include "battle/client/BattleCameraEffects.h"

#include <typeinfo>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/image_effects.h"
#include "engine/render/light.h"
#include "realm/client/settings/CameraInfo.h"
#include "realm/client/settings/ClientRenderSetups.h"
#include "shell/Client.h"
#include "shell/PlatformQualitySettings.h"

namespace ZarizadirEzoder {

namespace {

// Falls back to default settings when there is no client or it has none; they are static so that
// the returned reference stays valid.
const PlatformQualitySettings& Quality() {
  static const PlatformQualitySettings defaults;
  const PlatformQualitySettings* quality = Client::HasInstance() ? Client::PlatformQualitySettings() : nullptr;
  return quality ? *quality : defaults;
}

// The quality flag of each kind the battle camera knows.
bool KindAllowed(engine::ImageEffectKind kind, const PlatformQualitySettings& q) {
  // Kinds not listed are refused, which makes the constructor remove them from the camera.
  switch (kind) {
    case engine::ImageEffectKind::depth_of_field: return q.PostProDepthOfField;
    case engine::ImageEffectKind::bloom: return q.PostProBloom;
    case engine::ImageEffectKind::screen_overlay: return q.PostProScreenOverlay;
    case engine::ImageEffectKind::global_fog: return q.PostProGlobalFog;
    case engine::ImageEffectKind::contrast_enhance: return q.PostProContrastEnhance;
    case engine::ImageEffectKind::color_curves: return q.PostProColorCorrectionCurves;
    case engine::ImageEffectKind::color_lookup: return q.PostProColorCorrectionLut;
    default: return false;
  }
}

// Returns a list of its own, so callers can destroy or add effects on the object while looping
// over it.
std::vector<engine::ImageEffect*> LiveEffects(const engine::SceneObject& object) {
  std::vector<engine::ImageEffect*> out;
  for (engine::ImageEffect* effect : object.get_components<engine::ImageEffect>())
    if (!effect->is_pending_destroy()) out.push_back(effect);
  return out;
}

// The live effect of exactly that type on the object.
engine::ImageEffect* SameType(const engine::SceneObject* object, const engine::ImageEffect& like) {
  // An exact type match, not a dynamic_cast, because the field-by-field copy and blend that follow
  // need both sides to have the same fields.
  if (!object) return nullptr;
  for (engine::ImageEffect* effect : LiveEffects(*object))
    if (typeid(*effect) == typeid(like)) return effect;
  return nullptr;
}

// The focus is never shown in a battle.
void NoFocusVisualisation(engine::ImageEffect& effect) {
  if (auto* scatter = dynamic_cast<engine::DepthOfFieldScatter*>(&effect)) scatter->visualize_focus = false;
}

// Fog distances of go's camera information, when it gives any.
const CameraInfo* FogOf(const engine::SceneObject* go) {
  const CameraInfo* info = go ? go->get_component<CameraInfo>() : nullptr;
  // Both distances at 0 mean that no fog is given. One nonzero value is enough, and then both are
  // applied, including a 0.
  return info && (info->FogNear != 0 || info->FogFar != 0) ? info : nullptr;
}

}  // namespace

// Colour lookup is excluded even where its quality flag allows it: the constructor leaves it on
// the camera but makes no default copy to blend from.
bool BattleCameraEffects::Blendable(const engine::ImageEffect& effect, const PlatformQualitySettings& quality) {
  const engine::ImageEffectKind kind = effect.kind();
  return kind != engine::ImageEffectKind::color_lookup && kind != engine::ImageEffectKind::other &&
         KindAllowed(kind, quality);
}

void BattleCameraEffects::BlendComponent(const engine::Component& from, const engine::Component& to,
                                         engine::Component& dest, float t) {
  // With one exact type on all three sides, index i names the same field in each list below.
  if (typeid(from) != typeid(dest) || typeid(to) != typeid(dest)) return;
  // The const_cast only serves the signature of fields(); a and b are read and not written.
  std::vector<engine::FieldRef> a = engine::ComponentRegistry::fields(const_cast<engine::Component&>(from));
  std::vector<engine::FieldRef> b = engine::ComponentRegistry::fields(const_cast<engine::Component&>(to));
  std::vector<engine::FieldRef> out = engine::ComponentRegistry::fields(dest);
  for (size_t i = 0; i < out.size() && i < a.size() && i < b.size(); ++i) {
    // Only float and Color fields are mixed, for example 2 and 6 at t = 0.25 give 3. Fields of
    // other types keep the value dest already has. t is not clamped, so values outside 0 to 1
    // extrapolate.
    const std::type_info& type = *out[i].ops->type;
    if (type == typeid(float)) {
      *static_cast<float*>(out[i].ptr) =
          *static_cast<const float*>(a[i].ptr) * (1 - t) + *static_cast<const float*>(b[i].ptr) * t;
    } else if (type == typeid(engine::Color)) {
      const auto& x = *static_cast<const engine::Color*>(a[i].ptr);
      const auto& y = *static_cast<const engine::Color*>(b[i].ptr);
      *static_cast<engine::Color*>(out[i].ptr) = {x.r * (1 - t) + y.r * t, x.g * (1 - t) + y.g * t,
                                                  x.b * (1 - t) + y.b * t, x.a * (1 - t) + y.a * t};
    }
  }
}

BattleCameraEffects::BattleCameraEffects(engine::Camera* main) : m_camera(main) {
  const PlatformQualitySettings& q = Quality();
  // Applied before the fog is read, so that the recorded distances are those of this setup.
  if (engine::SceneObject* settings = engine::find("RenderSettings"))
    if (const auto* setup = settings->get_component<ClientRenderSetup>()) setup->ApplySettings(q.BattleFog);
  const engine::RenderSettings& fog = engine::RenderSettings::current();
  // Stored without the aspect scale, which is applied on each use and so follows a changed screen
  // size.
  m_linearFogStart = fog.fog_start;
  m_linearFogEnd = fog.fog_end;

  engine::SceneObject& defaults = engine::SceneObject::create(DefaultCameraName);
  m_defaultCamera = engine::Handle<engine::SceneObject>(&defaults);
  // Without a camera the defaults object receives no effect copies.
  if (!main) return;
  for (engine::ImageEffect* effect : LiveEffects(*main->scene_object())) {
    const engine::ImageEffectKind kind = effect->kind();
    if (!KindAllowed(kind, q)) {
      // Destroyed rather than disabled, so a later setup finds no matching effect on the camera to
      // switch on again.
      engine::destroy(*effect);
    } else if (kind != engine::ImageEffectKind::color_lookup) {
      // Keeps one live copy per type, since SameType returns only the first match; a later effect
      // of the same type replaces the earlier copy.
      if (engine::ImageEffect* old = SameType(&defaults, *effect)) engine::destroy(*old);
      if (auto* copy = dynamic_cast<engine::Behaviour*>(engine::copy_component(*effect, defaults)))
        copy->set_enabled(effect->enabled());
    }
  }
  // The zoomed view starts from a sharp picture.
  for (engine::ImageEffect* effect : LiveEffects(defaults))
    if (auto* dof = dynamic_cast<engine::DepthOfFieldScatter*>(effect)) {
      dof->set_enabled(true);
      dof->focal_length = dof->focal_size = dof->aperture = dof->max_blur_size = 0;
      break;
    }
  if (auto* camera = defaults.get_component<engine::Camera>()) camera->set_enabled(false);
}

BattleCameraEffects::~BattleCameraEffects() {
  // The object may already be gone or on its way out, for instance when its scene ends first, so
  // both cases are checked.
  if (engine::SceneObject* defaults = m_defaultCamera.get())
    if (!defaults->is_pending_destroy()) engine::destroy(*defaults);
}

float BattleCameraEffects::FogScale() const {
  // The scale is 1 at an aspect of 1.6, and 1920 x 1080 gives 1.6 / 1.78 = 0.9, drawing the fog
  // closer on wider screens. A zero height counts as aspect 1 and a zero width gives 1.6, so
  // nothing is divided by zero.
  const int height = engine::Screen::height();
  const float aspect = height > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(height) : 1.0f;
  return aspect > 0 ? 1.6f / aspect : 1.6f;
}

void BattleCameraEffects::SetupPostProcessing(const engine::SceneObject* go) {
  engine::RenderSettings& fog = engine::RenderSettings::current();
  const float scale = FogScale();
  // Done before the null test: a call without an object brings back the recorded fog but leaves
  // the camera's effects as they are.
  fog.fog_start = m_linearFogStart * scale;
  fog.fog_end = m_linearFogEnd * scale;
  if (!go) return;
  engine::Camera* camera = m_camera.get();
  const PlatformQualitySettings& q = Quality();
  for (engine::ImageEffect* source : LiveEffects(*go)) {
    if (!Blendable(*source, q)) continue;
    engine::ImageEffect* dest = SameType(camera ? camera->scene_object() : nullptr, *source);
    // Effects the camera lacks are skipped, not added.
    if (!dest) continue;
    engine::copy_fields(*source, *dest);
    dest->set_enabled(source->enabled());
    // Has to follow copy_fields, which could bring the flag over from the source.
    NoFocusVisualisation(*dest);
  }
  if (const CameraInfo* info = FogOf(go)) {
    // The object's own distances replace the scaled ones and are used as given, without the aspect
    // scale.
    fog.fog_start = info->FogNear;
    fog.fog_end = info->FogFar;
  }
}

// time is the share of the object's settings: 0 gives the recorded defaults, 1 the object's
// values.
void BattleCameraEffects::SetupPostProcessingBlend(const engine::SceneObject* go, float time) {
  if (!go) return;
  engine::Camera* camera = m_camera.get();
  const PlatformQualitySettings& q = Quality();
  for (engine::ImageEffect* source : LiveEffects(*go)) {
    if (!Blendable(*source, q)) continue;
    engine::ImageEffect* dest = SameType(camera ? camera->scene_object() : nullptr, *source);
    engine::ImageEffect* from = SameType(m_defaultCamera.get(), *source);
    if (!dest || !from) continue;
    BlendComponent(*from, *source, *dest, time);
    // The enabled state cannot be mixed, so it switches to the source's state at once, even at
    // time 0.
    dest->set_enabled(source->enabled());
  }
  // Without fog distances on the object the current fog stays, unlike in SetupPostProcessing,
  // which resets it first.
  if (const CameraInfo* info = FogOf(go)) {
    engine::RenderSettings& fog = engine::RenderSettings::current();
    const float scale = FogScale();
    // Only the recorded share is scaled. FogNear 20, a recorded start of 10, scale 0.9 and time
    // 0.25 give 5 + 0.75 * 10 * 0.9 = 11.75.
    fog.fog_start = info->FogNear * time + (1 - time) * m_linearFogStart * scale;
    fog.fog_end = info->FogFar * time + (1 - time) * m_linearFogEnd * scale;
  }
}

}  // namespace ZarizadirEzoder
