/*
 * Picks the main directional light for a layer and fills the render settings from scene JSON. The
 * light is searched for afresh on each call, so a change to a light's intensity, mask or enabled
 * state counts at the next call. The settings live in one shared object that read changes field by
 * field, so what a scene leaves out carries over from before.
 */
#include "engine/render/light.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/render_internal.h"

namespace engine {

ENGINE_COMPONENT(Light, "Light", Behaviour);

Light* Light::main_for_layer(int layer) {
  Light* best = nullptr;
  for (Light* l : detail::existing_in_scenes<Light>()) {
    if (!l->is_active_and_enabled() || l->type != LightType::directional) continue;
    if (!mask_has_layer(l->culling_mask, layer)) continue;
    // The strict comparison lets the first light found win a tie: with intensities 1, 2 and 2 the
    // second is kept.
    if (!best || l->intensity > best->intensity) best = l;
  }
  return best;
}

RenderSettings& RenderSettings::current() {
  static RenderSettings s;
  return s;
}

void RenderSettings::read(const nlohmann::ordered_json& j) {
  if (!j.is_object()) return;
  auto number = [&](const char* key, float& out) {
    if (!j.contains(key)) return;
    if (j[key].is_number()) out = j[key].get<float>();
    else log::warning("render_settings/{}: expected a number", key);
  };
  auto colour = [&](const char* key, Color& out) {
    if (!j.contains(key)) return;
    const auto& v = j[key];
    if (v.is_string()) {
      if (auto c = Color::from_hex(v.get<std::string>())) out = *c;
      else log::warning("render_settings/{}: not a colour", key);
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
      // Components gather here first, so an array with a bad entry leaves the old colour whole.
      // Alpha starts at 1: [0.2, 0.4, 0.6] gives (0.2, 0.4, 0.6, 1).
      float c[4] = {0, 0, 0, 1};
      for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
          log::warning("render_settings/{}: not a colour", key);
          return;
        }
        c[i] = v[i].get<float>();
      }
      out = {c[0], c[1], c[2], c[3]};
    } else {
      log::warning("render_settings/{}: not a colour", key);
    }
  };
  if (j.contains("fog")) {
    if (j["fog"].is_boolean()) fog = j["fog"].get<bool>();
    else log::warning("render_settings/fog: expected true or false");
  }
  if (j.contains("fog_mode")) {
    // A value that is not a string becomes nullopt, so it shares the warning for unknown names.
    auto m = j["fog_mode"].is_string() ? EnumNames<FogMode>::parse(j["fog_mode"].get<std::string>()) : std::nullopt;
    if (m) fog_mode = *m;
    else log::warning("render_settings/fog_mode: expected linear, exponential or exponential_squared");
  }
  colour("fog_color", fog_color);
  number("fog_density", fog_density);
  number("fog_start", fog_start);
  number("fog_end", fog_end);
  colour("ambient_light", ambient_light);
  number("ambient_intensity", ambient_intensity);
  if (j.contains("skybox")) {
    const auto& v = j["skybox"];
    if (v.is_null()) {
      // An explicit null removes the sky, while a missing key or a failed load keeps the present
      // one.
      skybox = nullptr;
    } else if (v.is_object() && v.contains("asset") && v["asset"].is_string()) {
      const std::string path = v["asset"].get<std::string>();
      if (auto m = Resources::load<Material>(path)) skybox = std::move(m);
      else log::warning("render_settings/skybox: no material {}", path);
    } else {
      log::warning("render_settings/skybox: expected an asset reference or null");
    }
  }
}

}  // namespace engine
