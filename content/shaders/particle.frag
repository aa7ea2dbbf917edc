#version 300 es
precision mediump float;
#include "engine.glsl"

uniform mediump vec4 _TintColor;
uniform sampler2D _MainTex;

in mediump vec4 v_color;
in highp vec2 v_uv;
in highp float v_fog;
out mediump vec4 frag_color;

void main() {
  vec4 c = texture(_MainTex, v_uv) * v_color * _TintColor;
  frag_color = vec4(engine_apply_fog(c.rgb, v_fog), c.a);
}
