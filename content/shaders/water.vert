#version 300 es
// Realm water surfaces (lakes, sea, wetland): colour = surface colour with
// its opacity, uv = (reflection strength, shallowness), uv2 = (water count /
// 5, shore direction term). The reflection is looked up through _ProjMatrix
// when the planar reflection has set it.
#include "engine.glsl"

layout(location = 0) in highp vec3 a_position;
layout(location = 3) in mediump vec4 a_color;
layout(location = 4) in highp vec2 a_uv;
layout(location = 5) in highp vec2 a_uv2;

uniform highp mat4 _ProjMatrix;

out mediump vec4 v_color;
out mediump vec2 v_surface;
out mediump vec2 v_depth;
out highp vec3 v_world;
out highp vec4 v_proj;
out highp float v_fog;

void main() {
  highp vec4 world = engine_ObjectToWorld * vec4(a_position, 1.0);
  highp vec4 view = engine_MatrixV * world;
  gl_Position = engine_MatrixP * view;
  v_color = a_color;
  v_surface = a_uv;
  v_depth = a_uv2;
  v_world = world.xyz;
  v_proj = _ProjMatrix * vec4(a_position, 1.0);
  v_fog = engine_fog_factor(-view.z);
}
