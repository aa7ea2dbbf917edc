#pragma once
// Directional lights and the active scene's render settings (fog, ambient,
// sky).
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/existing.h"
#include "engine/render/layer_mask.h"
#include "engine/render/material.h"

namespace engine {

#define ENGINE_LIGHT_TYPE_VALUES(V, A) V(directional)
ENGINE_ENUM(LightType, int, ENGINE_LIGHT_TYPE_VALUES)
#define ENGINE_LIGHT_SHADOWS_VALUES(V, A) V(none) V(hard) V(soft)
ENGINE_ENUM(LightShadows, int, ENGINE_LIGHT_SHADOWS_VALUES)
#define ENGINE_FOG_MODE_VALUES(V, A) V(linear) V(exponential) V(exponential_squared)
ENGINE_ENUM(FogMode, int, ENGINE_FOG_MODE_VALUES)

// Shines along its object's forward (+z) direction.
class Light : public Behaviour {
 public:
  LightType type = LightType::directional;
  Color color = Color::white();
  float intensity = 1;
  LayerMask culling_mask = kEverythingMask;
  LightShadows shadows = LightShadows::none;
  float shadow_strength = 1;
  float shadow_bias = 0.05f;

  template <class V>
  void visit(V& v) {
    v("type", type);
    v("color", color);
    v("intensity", intensity);
    v("culling_mask", culling_mask);
    v("shadows", shadows);
    v("shadow_strength", shadow_strength);
    v("shadow_bias", shadow_bias);
  }

  // The brightest enabled directional light whose mask has `layer`, or null.
  static Light* main_for_layer(int layer);

 private:
  Existing<Light> existing_{this};
};

struct RenderSettings {
  bool fog = false;
  FogMode fog_mode = FogMode::exponential_squared;
  Color fog_color{0.5f, 0.5f, 0.5f, 1};
  float fog_density = 0.01f;
  float fog_start = 0;
  float fog_end = 300;
  Color ambient_light{0.2f, 0.2f, 0.2f, 1};
  float ambient_intensity = 1;
  // Drawn by skybox-clearing cameras that carry no Skybox of their own.
  AssetRef<Material> skybox;

  // The settings in force (those of the active scene).
  static RenderSettings& current();
  // Reads a scene file's "render_settings"; fields left out keep their
  // values. Bad values are logged and left alone.
  void read(const nlohmann::ordered_json& j);
};

}  // namespace engine
