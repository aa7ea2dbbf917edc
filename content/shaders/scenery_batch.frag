#version 300 es
// Batched scenery: the atlas colour tinted by the copy's colour variation
// (vertex rgb) and by the batch colour, which holds half the season's light.
precision mediump float;
#include "engine.glsl"

uniform mediump vec4 _Color;
uniform sampler2D _MainTex;

in mediump vec3 v_normal;
in mediump vec4 v_color;
in highp vec2 v_uv;
in highp float v_fog;
out mediump vec4 frag_color;

void main() {
  vec4 t = texture(_MainTex, v_uv);
  vec3 n = normalize(v_normal);
  // A little shape from the sun even without lighting: lit faces brighter.
  float shade = 0.8 + 0.3 * max(dot(n, normalize(engine_LightDir.xyz)), 0.0);
  vec3 c = t.rgb * v_color.rgb * _Color.rgb * 2.0 * shade;
  frag_color = vec4(engine_apply_fog(c, v_fog), 1.0);
}
