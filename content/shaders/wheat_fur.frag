#version 300 es
// The stalks of one shell: a fixed pattern of stalk spots over the ground,
// thinning towards the top shells, in the field's growth colour; the vertex
// alpha fades the rim out over the field's border.
precision mediump float;
#include "engine.glsl"

uniform mediump vec4 _Colour;
uniform highp float _Offset;

in mediump vec4 v_color;
in highp vec2 v_uv;
in highp vec3 v_world;
in highp float v_fog;
out mediump vec4 frag_color;

highp float hash(highp vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

void main() {
  highp vec2 cell = floor(v_world.xz * 0.9);
  highp float stalk = hash(cell);
  // The higher the shell, the fewer stalks reach it; more as the field grows.
  float height = _Offset / 1.8;
  float reach = stalk * (0.4 + 0.6 * v_uv.x);
  if (height > 0.0 && reach < height) discard;
  vec3 c = v_color.rgb * _Colour.rgb * (0.75 + 0.25 * height);
  float a = v_color.a * _Colour.a;
  if (a < 0.05) discard;
  frag_color = vec4(engine_apply_fog(c, v_fog), a);
}
