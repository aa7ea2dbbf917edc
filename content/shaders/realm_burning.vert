#version 300 es
// The lit building pass, with the height of each point above the mesh
// node's origin (the building's foot) for the burning.
#include "engine.glsl"

layout(location = 0) in highp vec3 a_position;
layout(location = 1) in mediump vec3 a_normal;
layout(location = 3) in mediump vec4 a_color;

out mediump vec3 v_normal;
out mediump vec4 v_color;
out highp float v_fog;
out highp vec3 v_world;
out highp float v_height;

void main() {
  highp vec4 world = engine_ObjectToWorld * vec4(a_position, 1.0);
  highp vec4 view = engine_MatrixV * world;
  gl_Position = engine_MatrixP * view;
  v_normal = mat3(engine_ObjectToWorld) * a_normal;
  v_color = a_color;
  v_fog = engine_fog_factor(-view.z);
  v_world = world.xyz;
  v_height = world.y - engine_ObjectToWorld[3].y;
}
