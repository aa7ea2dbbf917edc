#version 300 es
// Realm ground, low-quality packing: colour = the weights of the four
// texture slots, tangent = (ground tint r, g, b, secondary weight).
#include "engine.glsl"

layout(location = 0) in highp vec3 a_position;
layout(location = 1) in mediump vec3 a_normal;
layout(location = 2) in highp vec4 a_tangent;
layout(location = 3) in mediump vec4 a_color;

out mediump vec3 v_normal;
out mediump vec4 v_slots;
out mediump vec3 v_tint;
out highp float v_fog;
out highp vec3 v_world;

void main() {
  highp vec4 world = engine_ObjectToWorld * vec4(a_position, 1.0);
  highp vec4 view = engine_MatrixV * world;
  gl_Position = engine_MatrixP * view;
  v_normal = mat3(engine_ObjectToWorld) * a_normal;
  v_slots = a_color;
  v_tint = a_tangent.rgb;
  v_fog = engine_fog_factor(-view.z);
  v_world = world.xyz;
}
