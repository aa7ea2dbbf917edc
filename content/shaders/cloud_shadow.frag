#version 300 es
precision mediump float;

// A cloud's shadow: a darkening whose strength the texture's alpha carries.
// No fog: the shadow darkens the ground the fog has already been laid on.
uniform mediump vec4 _Color;
uniform sampler2D _MainTex;

in highp vec2 v_uv;
out mediump vec4 frag_color;

void main() {
  frag_color = vec4(_Color.rgb, texture(_MainTex, v_uv).a * _Color.a);
}
