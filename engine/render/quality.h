#pragma once
// The drawing quality levels named in the project settings and the values of
// the level in force. The game's per-quality settings decide which level
// runs and may adjust single values; the renderer reads them (texture
// filtering and mip skipping at upload, vertical sync at once; the light
// count, shadows and image-effect switches at every draw).
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace engine {

#define ENGINE_SHADOW_QUALITY_VALUES(V, A) V(off) V(hard) V(all)
ENGINE_ENUM(ShadowQuality, int, ENGINE_SHADOW_QUALITY_VALUES)
#define ENGINE_SHADOW_PROJECTION_VALUES(V, A) V(close_fit) V(stable_fit)
ENGINE_ENUM(ShadowProjection, int, ENGINE_SHADOW_PROJECTION_VALUES)
#define ENGINE_ANISOTROPIC_FILTERING_VALUES(V, A) V(off) V(on) V(forced)
ENGINE_ENUM(AnisotropicFiltering, int, ENGINE_ANISOTROPIC_FILTERING_VALUES)

// Which kinds of camera image effect run; a kind switched off passes the
// picture through. The game writes these from its own quality flags.
struct ImageEffectSwitches {
  bool depth_of_field = true;
  bool bloom = true;
  bool screen_overlay = true;
  bool global_fog = true;
  bool contrast_enhance = true;
  bool color_curves = true;
  bool color_lookup = true;
};

struct QualitySettings {
  std::string name;
  int pixel_light_count = 1;
  ShadowQuality shadows = ShadowQuality::off;
  float shadow_distance = 40;
  ShadowProjection shadow_projection = ShadowProjection::stable_fit;
  int shadow_cascades = 1;
  float cascade_2_split = 1.0f / 3.0f;
  Vector3 cascade_4_split{0.0666667f, 0.2f, 0.466667f};
  int bones_per_vertex = 4;        // 1, 2 or 4
  int texture_mip_skip = 0;        // 0..3 mip levels left out of every mipmapped texture
  AnisotropicFiltering anisotropic = AnisotropicFiltering::off;
  int msaa_samples = 0;            // 0, 2, 4, 8; taken at the next start
  int vsync = 0;                   // 0 or 1
  ImageEffectSwitches image_effects;
};

class Quality {
 public:
  // From the project settings' quality levels (empty without them).
  static std::vector<std::string> level_names();
  // The level in force; -1 before any was set.
  static int level();
  // Takes the values of a named level and applies them; an index outside
  // the levels keeps everything and answers false.
  static bool set_level(int index);
  // The values in force; after changing them, apply() puts them to use.
  static QualitySettings& current();
  static void apply();
  // Back to the defaults and no level (tests).
  static void reset();

  // The values of one level of the project settings; a malformed entry is a
  // std::runtime_error naming the field.
  static QualitySettings level_settings(int index);
};

}  // namespace engine
