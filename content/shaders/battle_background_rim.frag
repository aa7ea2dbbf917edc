#version 300 es
precision mediump float;
#include "engine.glsl"
#include "shadows.glsl"

// The second pass of two-pass background foliage: the soft rim below the
// cut-off, blended over what the first pass drew.
uniform mediump vec4 _Color;
uniform mediump float _Cutoff;
uniform sampler2D _MainTex;

in mediump vec3 v_normal;
in mediump vec4 v_color;
in highp vec2 v_uv;
in highp float v_fog;
in highp vec3 v_world;
out mediump vec4 frag_color;

void main() {
  vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
  if (c.a >= _Cutoff || c.a <= 0.0) discard;
  frag_color = vec4(engine_apply_fog(c.rgb * engine_lighting(v_normal, engine_shadow(v_world)), v_fog), c.a);
}
