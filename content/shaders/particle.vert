#version 300 es
#include "engine.glsl"

layout(location = 0) in highp vec3 a_position;
layout(location = 3) in mediump vec4 a_color;
layout(location = 4) in highp vec2 a_uv;

uniform highp vec4 _MainTex_ST;

out mediump vec4 v_color;
out highp vec2 v_uv;
out highp float v_fog;

// Particle and trail quads arrive in world space.
void main() {
  highp vec4 world = engine_ObjectToWorld * vec4(a_position, 1.0);
  highp vec4 view = engine_MatrixV * world;
  gl_Position = engine_MatrixP * view;
  v_color = a_color;
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  v_fog = engine_fog_factor(-view.z);
}
