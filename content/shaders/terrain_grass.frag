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

float luminance(vec3 c) { return dot(c, vec3(0.3, 0.59, 0.11)); }

void main() {
  highp vec2 ground = v_world.xz / max(_TileSize, 1e-3);
  highp vec2 detail = mat2(0.8, -0.6, 0.6, 0.8) * ground * max(_GrassDetailScale, 1.0);
  vec3 weights = v_weights / max(v_weights.r + v_weights.g + v_weights.b, 1e-4);

  // The six tiles under the fragment (three blended types and their
  // secondary types), and the grass tile of the greatest share among them.
  vec3 tiles[6];
  float shares[6];
  highp float leadType = -1.0;
  vec3 leadTile = vec3(0.0);
  float leadShare = 0.0;
  for (int c = 0; c < 3; ++c) {
    shares[2 * c] = weights[c] * (1.0 - v_secondary);
    shares[2 * c + 1] = weights[c] * v_secondary;
    for (int k = 0; k < 2; ++k) {
      int i = 2 * c + k;
      highp float type = k == 0 ? v_types[c] : v_subTypes[c];
      tiles[i] = weights[c] > 0.0 ? terrain_tile(type, ground) : vec3(0.0);
      if (shares[i] > leadShare && is_grass(type)) {
        leadShare = shares[i];
        leadType = type;
        leadTile = tiles[i];
      }
    }
  }

  // The grass is broken up by the detail's brightness relative to its tile,
  // around 1. One detail sample, of the leading grass tile, serves every
  // grass layer: neighbouring grass tiles differ in colour more than in the
  // pattern of their detail, and a sample per layer doubled the cost of the
  // ground.
  float grassShade = 1.0;
  if (leadType >= 0.0) {
    vec3 d = terrain_tile(leadType, detail);
    grassShade = 0.7 + 0.3 * luminance(d) / max(luminance(leadTile), 0.05);
  }

  vec3 albedo = vec3(0.0);
  for (int c = 0; c < 3; ++c) {
    for (int k = 0; k < 2; ++k) {
      int i = 2 * c + k;
      highp float type = k == 0 ? v_types[c] : v_subTypes[c];
      albedo += shares[i] * tiles[i] * (is_grass(type) ? grassShade : 1.0);
    }
  }
  albedo *= _Color.rgb;
  frag_color = vec4(engine_apply_fog(albedo * terrain_lighting(v_normal), v_fog), 1.0);
}
