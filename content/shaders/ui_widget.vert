#version 300 es
#include "engine.glsl"

// Widget vertices arrive in their panel's space: the clip test runs there.
layout(location = 0) in highp vec3 a_position;
layout(location = 3) in mediump vec4 a_color;
layout(location = 4) in highp vec2 a_uv;
layout(location = 5) in highp vec2 a_uv2;

out mediump vec4 v_color;
out highp vec2 v_uv;
out highp vec2 v_panel;
out mediump float v_overbright;

void main() {
  gl_Position = engine_MatrixP * (engine_MatrixV * (engine_ObjectToWorld * vec4(a_position, 1.0)));
  v_color = a_color;
  v_uv = a_uv;
  v_panel = a_position.xy;
  v_overbright = a_uv2.x;
}
