#version 300 es
// Creature sprites: positions arrive in world space relative to the batch
// object; the vertex colour is the creature's first colour and the tangent
// its second.
#include "engine.glsl"

layout(location = 0) in highp vec3 a_position;
layout(location = 2) in mediump vec4 a_tangent;
layout(location = 3) in mediump vec4 a_color;
layout(location = 4) in highp vec2 a_uv;

out mediump vec4 v_color;
out mediump vec4 v_color2;
out highp vec2 v_uv;
out highp float v_fog;

void main() {
  highp vec4 world = engine_ObjectToWorld * vec4(a_position, 1.0);
  highp vec4 view = engine_MatrixV * world;
  gl_Position = engine_MatrixP * view;
  v_color = a_color;
  v_color2 = a_tangent;
  v_uv = a_uv;
  v_fog = engine_fog_factor(-view.z);
}
