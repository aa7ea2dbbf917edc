#version 300 es
precision mediump float;

uniform sampler2D _MainTex;

in highp vec2 v_uv;
out mediump vec4 frag_color;

void main() { frag_color = texture(_MainTex, v_uv); }
