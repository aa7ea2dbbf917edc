#version 300 es
precision mediump float;
#include "engine.glsl"
#include "terrain.glsl"

// The high-quality ground with grass detail: grass tiles (types 8 to 12) are
// broken up by a finer, turned second sample of themselves.
uniform mediump vec4 _Color;
uniform highp float _GrassDetailScale;

in mediump vec3 v_normal;
in mediump vec3 v_weights;
in highp vec3 v_types;
in highp vec3 v_subTypes;
in mediump float v_secondary;
in highp float v_fog;
in highp vec3 v_world;
out mediump vec4 frag_color;

bool is_grass(highp float type) {
  highp float t = floor(type + 0.5);
  return t >= 8.0 && t <= 12.0;
}

vec3 layer(highp float type, highp vec2 ground, highp vec2 detail) {
  vec3 c = terrain_tile(type, ground);
  if (is_grass(type)) {
    // The detail's brightness relative to the tile's, around 1.
    vec3 d = terrain_tile(type, detail);
    float ratio = dot(d, vec3(0.3, 0.59, 0.11)) / max(dot(c, vec3(0.3, 0.59, 0.11)), 0.05);
    c *= 0.7 + 0.3 * ratio;
  }
  return c;
}

void main() {
  highp vec2 ground = v_world.xz / max(_TileSize, 1e-3);
  highp vec2 detail = mat2(0.8, -0.6, 0.6, 0.8) * ground * max(_GrassDetailScale, 1.0);
  vec3 weights = v_weights / max(v_weights.r + v_weights.g + v_weights.b, 1e-4);
  vec3 albedo = vec3(0.0);
  for (int c = 0; c < 3; ++c) {
    if (weights[c] <= 0.0) continue;
    albedo += weights[c] * mix(layer(v_types[c], ground, detail), layer(v_subTypes[c], ground, detail), v_secondary);
  }
  albedo *= _Color.rgb;
  frag_color = vec4(engine_apply_fog(albedo * terrain_lighting(v_normal), v_fog), 1.0);
}
