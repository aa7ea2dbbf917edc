#version 300 es
precision mediump float;

uniform vec4 _ClearColor;

in highp vec2 v_uv;
out mediump vec4 frag_color;

void main() { frag_color = _ClearColor; }
