#version 300 es
precision mediump float;
#include "engine.glsl"

// The atlas's shade tinted by the first colour.
uniform sampler2D _MainTex;

in mediump vec4 v_color;
in mediump vec4 v_color2;
in highp vec2 v_uv;
in highp float v_fog;
out mediump vec4 frag_color;

void main() {
  vec4 t = texture(_MainTex, v_uv);
  if (t.a < 0.5) discard;
  frag_color = vec4(engine_apply_fog(t.rgb * v_color.rgb, v_fog), v_color.a);
}
