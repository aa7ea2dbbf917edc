#version 300 es
precision mediump float;
#include "engine.glsl"

// A flat dark copy of the sprite's outline.
uniform sampler2D _MainTex;
uniform mediump vec4 _Color;

in mediump vec4 v_color;
in mediump vec4 v_color2;
in highp vec2 v_uv;
in highp float v_fog;
out mediump vec4 frag_color;

void main() {
  if (texture(_MainTex, v_uv).a < 0.5) discard;
  frag_color = vec4(_Color.rgb, _Color.a * v_color.a);
}
