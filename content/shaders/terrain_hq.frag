#version 300 es
precision mediump float;
#include "engine.glsl"
#include "terrain.glsl"

uniform mediump vec4 _Color;

in mediump vec3 v_normal;
in mediump vec3 v_weights;
in highp vec3 v_types;
in highp vec3 v_subTypes;
in mediump float v_secondary;
in highp float v_fog;
in highp vec3 v_world;
out mediump vec4 frag_color;

void main() {
  highp vec2 ground = v_world.xz / max(_TileSize, 1e-3);
  vec3 weights = v_weights / max(v_weights.r + v_weights.g + v_weights.b, 1e-4);
  vec3 albedo = vec3(0.0);
  for (int c = 0; c < 3; ++c) {
    if (weights[c] <= 0.0) continue;
    vec3 main = terrain_tile(v_types[c], ground);
    vec3 sub = terrain_tile(v_subTypes[c], ground);
    albedo += weights[c] * mix(main, sub, v_secondary);
  }
  albedo *= _Color.rgb;
  frag_color = vec4(engine_apply_fog(albedo * terrain_lighting(v_normal), v_fog), 1.0);
}
